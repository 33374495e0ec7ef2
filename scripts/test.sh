#!/usr/bin/env bash
# Builds everything and runs every test (in ./build-emu, every 32-bit program
# through the user-mode emulator, with VELTA_EMULATE=1).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/build_tree.sh
scripts/build.sh
cd "$build_dir"
ctest --output-on-failure -j"$(nproc)"
