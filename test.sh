#!/usr/bin/env bash
# Installs what is missing, builds, lays out a program folder of its own and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake -S . -B build-test -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-test -j"$(nproc)"
tools/layout.sh build-test/dist build-test/program build-test/laid-out
cd build-test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 300
