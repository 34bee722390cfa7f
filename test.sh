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
# administrator's home, say), the build goes to a folder of its own in the system's temporary folder.
if [ "$(id -u)" = 0 ] && ! setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$PWD"; then
    build="/tmp/tavelin-build-test-$(printf '%s' "$PWD" | sha256sum | cut -c1-12)"
    mkdir -p "$build"
    chmod 755 "$build"
    echo "Construction des tests dans $build (le dossier $PWD est fermé aux autres utilisateurs)."
fi
cmake -S . -B "$build" -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j"$(nproc)"
tools/layout.sh "$build/dist" dist
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 300
