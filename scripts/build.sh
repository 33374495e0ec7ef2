#!/usr/bin/env bash
# Configures and builds everything into ./build (./build-emu with VELTA_EMULATE=1).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/build_tree.sh
scripts/setup.sh
cmake -S . -B "$build_dir" -DVELTA_EMULATE="$emulate" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
