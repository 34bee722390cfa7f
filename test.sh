#!/usr/bin/env bash
# Installs what is missing, builds, lays out the program folder dist/ as run.sh does and runs every
# test. The tests work in temporary folders and on the build's own copy of the shipped files
# (build-test/dist), never on the program folder or its data.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
# What the build writes is readable by everyone, the ordinary user of the tests included.
umask 022
build=build-test
# Run by the administrator, the cases about permissions run again as an ordinary user (65534), who
# must reach the test programs and their files: when this folder is closed to others (a clone in the
# administrator's home, say), the build goes to a folder of the administrator's own in the system's
# temporary folder. Any local user may make a folder or a link under that name before this run: one
# the administrator did not make is refused, never built into (its programs would run as root).
if [ "$(id -u)" = 0 ] && ! setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$PWD"; then
    build="/tmp/tavelin-build-test-$(printf '%s' "$PWD" | sha256sum | cut -c1-12)"
    # Made now (mkdir fails on any name already there, a link included), or made by an earlier run:
    # a folder, no link, of the administrator's, that no one else may write.
    if ! mkdir -m 700 "$build" 2>/dev/null; then
        if [ -L "$build" ] || [ ! -d "$build" ] || [ "$(stat -c %u "$build")" != 0 ] ||
            [ -n "$(find "$build" -maxdepth 0 -perm /022)" ]; then
            echo "Le dossier $build existe déjà, mais ce n'est pas un dossier de l'administrateur fermé aux" \
                "autres (un lien, ou un dossier qu'un autre utilisateur a pu préparer) : les tests n'y sont pas" \
                "construits. Examinez-le, supprimez-le, puis relancez ./test.sh." >&2
            exit 1
        fi
    fi
    # Its own mode only: the others may pass through it to the test programs, not list or write it.
    chmod 711 "$build"
    echo "Construction des tests dans $build (le dossier $PWD est fermé aux autres utilisateurs)."
fi
cmake -S . -B "$build" -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j"$(nproc)"
tools/layout.sh "$build/dist" dist
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 300
