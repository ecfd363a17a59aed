#!/bin/sh
# Builds the benchmark in release mode into ./build-bench and prints its table of medians
# for both editions. Its figures are for developers; no test judges them.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVANTORA_BENCH=ON >/dev/null
cmake --build build-bench -j "$(nproc)" --target vantora_bench
# The web engine refuses its sandbox as root; flags already set are kept.
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:+$QTWEBENGINE_CHROMIUM_FLAGS }--no-sandbox"
fi
QT_QPA_PLATFORM=offscreen exec build-bench/bench/vantora_bench
