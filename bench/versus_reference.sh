#!/bin/sh
# ikern_small against the same design in plain VHDL on the reference VHDL
# simulator, in one run on one machine:
#   bench/versus_reference.sh [BUILD_DIR] [CYCLES] [ROUNDS]
# Builds the VHDL model (the reference simulator's llvm back end when it is
# installed, else its mcode back end) and bench_ikern_small, times CYCLES
# clock cycles of each (default 200000) with a new random transaction every
# two cycles, and prints both rates and their ratio. The VHDL model runs
# ROUNDS times (default 3) without its result check and its best run counts;
# ikern_small's figure is its benchmark's best of three rounds of the same
# pattern, driven through the host interface. The VHDL sources lie in
# VHDL_DIR (default ../shared/bench/ikern_small beside the source tree, or
# beside the main checkout of a git worktree).
# When 32-bit code runs under emulation the figures mean nothing: the script
# says so and prints no ratio.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
[ -f "$build/CMakeCache.txt" ] || {
    echo "no build tree in $build (scripts/build.sh makes one)" >&2
    exit 1
}
build=$(cd "$build" && pwd)
cycles=${2:-200000}
rounds=${3:-3}
# Without VHDL_DIR: beside this source tree, or beside the main checkout
# when this tree is one of its worktrees (found through git's common folder).
has_vhdl() { [ -f "$1/ikern_small.vhd" ] && [ -f "$1/tb.vhd" ]; }
if [ -n "${VHDL_DIR:-}" ]; then
    vhdl_dir=$VHDL_DIR
else
    vhdl_dir=$here/../../shared/bench/ikern_small
    if ! has_vhdl "$vhdl_dir"; then
        common=$(git -C "$here" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
        [ -n "$common" ] && vhdl_dir=$(dirname "$common")/../shared/bench/ikern_small
    fi
fi
has_vhdl "$vhdl_dir" || {
    echo "no ikern_small.vhd and tb.vhd in $vhdl_dir (set VHDL_DIR)" >&2
    exit 1
}
vhdl_dir=$(cd "$vhdl_dir" && pwd)

# The reference simulator's two back ends, by their command names.
if command -v ghdl-llvm >/dev/null 2>&1; then
    reference=ghdl-llvm back_end=llvm
elif command -v ghdl >/dev/null 2>&1; then
    reference=ghdl back_end=mcode
else
    echo "the reference VHDL simulator is not installed (scripts/setup.sh installs it)" >&2
    exit 1
fi

echo "$(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), load $(cut -d' ' -f1-3 /proc/loadavg)"

# ikern_small.
cmake --build "$build" --target bench_ikern_small -j"$(nproc)" >/dev/null
. "$here/../scripts/build_tree.sh"
ours=$(cd "$build" && $(run32 .) bin/bench_ikern_small "$cycles")
emulated=$(printf '%s\n' "$ours" | grep '^EMULATED' || true)
ns=$(printf '%s\n' "$ours" | awk '/new operands every 2nd/ { print $(NF-3) }')
[ -n "$ns" ] || { printf '%s\n' "$ours" >&2; echo "bench_ikern_small printed no figure" >&2; exit 1; }

# The VHDL model, built in a scratch directory.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
if [ "$back_end" = llvm ]; then
    $reference -a --std=08 -O3 "$vhdl_dir/ikern_small.vhd" "$vhdl_dir/tb.vhd"
    $reference -e --std=08 -O3 tb
    run_reference() { ./tb -gCYCLES="$cycles" -gCHECK=false; }
else
    $reference -a --std=08 "$vhdl_dir/ikern_small.vhd" "$vhdl_dir/tb.vhd"
    run_reference() { $reference -r --std=08 tb -gCYCLES="$cycles" -gCHECK=false; }
fi
best=""
i=0
while [ "$i" -lt "$rounds" ]; do
    start=$(date +%s%N)
    run_reference >/dev/null 2>&1
    took=$(( $(date +%s%N) - start ))
    if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
    i=$((i + 1))
done

awk -v n="$cycles" -v ns="$ns" -v best="$best" -v back_end="$back_end" -v emulated="$emulated" 'BEGIN {
    ours = 1e9 / ns
    theirs = n / (best / 1e9)
    printf "ikern_small through the host interface   %10.0f cycles/s (%.2f us per cycle)\n", ours, ns / 1000
    printf "reference VHDL simulator, %-5s back end %10.0f cycles/s (%.2f us per cycle)\n", back_end, theirs, best / n / 1000
    if (emulated != "") {
        print emulated
        print "no ratio: 32-bit code runs under emulation here"
    } else {
        printf "ratio: ikern_small runs %.1f times as many cycles per second\n", ours / theirs
    }
}'
