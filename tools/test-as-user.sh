#!/bin/sh
# Runs every test program of a build as an ordinary user, as a user's desktop runs the programs
# (the administrator, whom CI runs the tests as, reads and writes any file whatever its permissions).
# Run it as the administrator once the tests are built:
#
#     tools/test-as-user.sh [build folder, default build-test] [user id, default 65534]
#
# The user must reach the build folder: ./test.sh, run by the administrator in a folder closed to
# others, builds in a folder of the system's temporary folder for that reason, and names it. The
# files of the build folder are made readable by everyone (the build folder's own modes only: nothing
# outside it is changed); the few source files the tests read are copied into the build. Each test
# program then runs as that user, from the folder CTest runs it in, with a home and a temporary
# folder of that user's own. Not part of CI.
set -eu

build=$(cd "${1:-build-test}" && pwd)
uid=${2:-65534}
[ "$(id -u)" = 0 ] || { echo "À lancer en administrateur (root)." >&2; exit 2; }
[ -f "$build/CMakeCache.txt" ] && [ -d "$build/tests" ] || {
    echo "$build n'est pas un dossier de construction des tests (CMakeCache.txt ou tests/ manque)." >&2
    exit 2
}
as_user() { setpriv --reuid="$uid" --regid="$uid" --clear-groups "$@"; }
# The folders that lead to the build are not ours to open.
as_user test -x "$(dirname "$build")" || {
    echo "L'utilisateur $uid ne peut pas atteindre $build (un dossier qui y mène lui est fermé) :" \
        "construisez les tests avec ./test.sh, qui les construit alors dans un dossier qu'il peut atteindre," \
        "puis relancez ce script avec ce dossier." >&2
    exit 2
}
# The build folder traversable, and inside it everything readable, folders traversable (a build made
# with a stricter umask).
chmod a+x "$build"
find "$build" -mindepth 1 ! -type l -exec chmod a+rX {} +

work=$(mktemp -d /tmp/tests-as-user-XXXXXX)
mkdir -p "$work/home" "$work/tmp"
chown -R "$uid:$uid" "$work"

failed=""
for program in "$build"/tests/test_*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    name=$(basename "$program")
    # From the folder CTest runs them in.
    if ( cd "$build/tests" && as_user env -i PATH=/usr/bin:/bin HOME="$work/home" TMPDIR="$work/tmp" \
            QT_QPA_PLATFORM=offscreen LANG="${LANG:-C.UTF-8}" "$program" --gtest_brief=1 ) > "$work/$name.log" 2>&1; then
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
