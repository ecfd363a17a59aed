#!/bin/sh
# Configures and builds into ./build (warnings as errors).
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORA_WERROR=ON >/dev/null
cmake --build build -j "$(nproc)"
