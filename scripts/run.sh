#!/usr/bin/env bash
# Builds everything and runs the main job: opens the three integer-kernel
# snapshots (ikern_small, ikern_shift, ikern_table) and the three
# floating-point builds (fkern_a, fkern_b, fkern_c) with velta-sim, drives
# each one's ports through its demonstration script (reset, then a few
# transactions) and prints what it computed.
# Each 32-element value is shown as velta-sim prints it (a std_logic string)
# followed by its signed decimal value for the integer kernels; for the
# floating-point builds, whose words are IEEE 754 binary32, as hex followed
# by the number the word stands for, decoded exactly (every digit of its
# decimal expansion; "inf", "-inf", "NaN", "-0" by name).
# Where 32-bit programs do not run natively (or with VELTA_EMULATE=1),
# velta-sim runs through the user-mode emulator the build tree names.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/build_tree.sh
scripts/build.sh
cd "$build_dir"
for design in ikern_small ikern_shift ikern_table fkern_a fkern_b fkern_c; do
  case "$design" in
    ikern_*) script=int_kernels/$design/demo.vsim words=signed ;;
    fkern_a) script=top/fkern_a/demo.vsim words=binary32 ;;
    fkern_*) script=variants/$design/demo.vsim words=binary32 ;;
  esac
  echo "velta-sim $design $script"
  $(run32 .) bin/velta-sim "$design" "../$script" | awk -v words="$words" '
    # The word of 32 characters 0/1 as 8 hex digits.
    function hex(bits,    i, j, d, h) {
      h = ""
      for (i = 1; i <= 32; i += 4) {
        d = 0
        for (j = i; j < i + 4; j++) d = d * 2 + substr(bits, j, 1)
        h = h substr("0123456789ABCDEF", d + 1, 1)
      }
      return h
    }
    # The binary32 number of the word: sign, 8 exponent bits, 23 fraction
    # bits; the integer significand is scaled by powers of two one at a
    # time, which a double holds exactly, and printed with every digit.
    function binary32(bits,    s, e, m, i, v) {
      s = substr(bits, 1, 1) == "1" ? "-" : ""
      e = 0
      for (i = 2; i <= 9; i++) e = e * 2 + substr(bits, i, 1)
      m = 0
      for (i = 10; i <= 32; i++) m = m * 2 + substr(bits, i, 1)
      if (e == 255) return m ? "NaN" : s "inf"
      if (m == 0 && e == 0) return s "0"
      if (e == 0) e = 1; else m += 8388608
      v = m
      for (i = e - 150; i > 0; i--) v *= 2
      for (; i < 0; i++) v /= 2
      return sprintf("%s%.120g", s, v)
    }
    $2 == "=" && length($3) == 32 && $3 ~ /^[01]+$/ {
      if (words == "binary32") {
        printf "%-10s = 0x%s  %s\n", $1, hex($3), binary32($3)
        next
      }
      v = 0
      for (i = 1; i <= 32; i++) v = v * 2 + substr($3, i, 1)
      if (substr($3, 1, 1) == "1") v -= 4294967296
      printf "%-10s = %s  (%.0f)\n", $1, $3, v
      next
    }
    { print }'
done
