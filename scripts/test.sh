#!/bin/sh
# Installs what is needed, builds, checks the formatting and runs every test headless.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
cmake --build build --target format-check
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j 4 "$@"
