#!/bin/sh
# Runs every test program of a build as an ordinary user, as a user's desktop runs the programs
# (the administrator, whom CI runs the tests as, reads and writes any file whatever its permissions).
# Run it as the administrator once the tests are built:
#
#     tools/test-as-user.sh [build folder, default build-test] [user id, default 65534]
#
# The build folder and the sources are made readable by everyone (the test programs find their
# support files through the paths of the build), then each test program runs as that user, from the
# folder CTest runs it in, with a home and a temporary folder of that user's own. Not part of CI.
set -eu

build=$(cd "${1:-build-test}" && pwd)
uid=${2:-65534}
[ "$(id -u)" = 0 ] || { echo "À lancer en administrateur (root)." >&2; exit 2; }

work=$(mktemp -d /tmp/tests-as-user-XXXXXX)
mkdir -p "$work/home" "$work/tmp"
chown -R "$uid:$uid" "$work"
# The build tree and the sources it points to, readable and traversable by everyone.
for folder in "$build" "$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")"; do
    chmod -R a+rX "$folder"
    up=$folder
    while [ "$up" != / ]; do chmod a+x "$up"; up=$(dirname "$up"); done
done

failed=""
for program in "$build"/tests/test_*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    name=$(basename "$program")
    # From the folder CTest runs them in.
    if ( cd "$build/tests" && setpriv --reuid="$uid" --regid="$uid" --clear-groups \
            env -i PATH=/usr/bin:/bin HOME="$work/home" TMPDIR="$work/tmp" QT_QPA_PLATFORM=offscreen \
            LANG="${LANG:-C.UTF-8}" "$program" --gtest_brief=1 ) > "$work/$name.log" 2>&1; then
        echo "réussi : $name"
    else
        echo "ÉCHEC : $name (voir $work/$name.log)"
        failed="$failed $name"
    fi
done
if [ -n "$failed" ]; then
    echo "Programmes de test en échec :$failed"
    exit 1
fi
rm -rf "$work"
echo "Tous les tests passent en utilisateur $uid."
