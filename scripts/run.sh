#!/usr/bin/env bash
# Builds everything and runs the main job: opens the three integer-kernel
# snapshots (ikern_small, ikern_shift, ikern_table) with velta-sim, drives
# each one's ports through a short stimulus (reset, then a few transactions)
# and prints what it computed.
# Each 32-element value is shown as velta-sim prints it (a std_logic string)
# followed by its signed decimal value.
# Where 32-bit programs do not run natively (or with VELTA_EMULATE=1),
# velta-sim runs through the user-mode emulator the build tree names.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/build_tree.sh
scripts/build.sh
cd "$build_dir"
for design in ikern_small ikern_shift ikern_table; do
  echo "velta-sim $design int_kernels/$design/demo.vsim"
  $(run32 .) bin/velta-sim "$design" "../int_kernels/$design/demo.vsim" | awk '
    $2 == "=" && length($3) == 32 && $3 ~ /^[01]+$/ {
      v = 0
      for (i = 1; i <= 32; i++) v = v * 2 + substr($3, i, 1)
      if (substr($3, 1, 1) == "1") v -= 4294967296
      printf "%-10s = %s  (%.0f)\n", $1, $3, v
      next
    }
    { print }'
done
