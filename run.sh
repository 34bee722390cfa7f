#!/usr/bin/env bash
# Installs what is missing, builds, lays out the program folder dist/ and starts Tavelin.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake -S . -B build -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$(nproc)"
tools/layout.sh build/dist dist
exec ./dist/Tavelin
