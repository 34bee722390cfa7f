#!/usr/bin/env bash
# Installs what is missing, builds, lays out the program folder dist/ as run.sh does and runs every
# test. The tests work in temporary folders and on the build's own copy of the shipped files
# (build-test/dist), never on the program folder or its data.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake -S . -B build-test -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-test -j"$(nproc)"
tools/layout.sh build-test/dist dist
cd build-test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 300
