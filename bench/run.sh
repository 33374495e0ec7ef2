#!/bin/sh
# Builds and runs the benchmarks of a configured build tree:
#   bench/run.sh [BUILD_DIR] [ITERATIONS]
# BUILD_DIR defaults to build/ beside this folder. ITERATIONS, if given,
# replaces each benchmark's own count. The benchmarks run from the build
# tree's root, where the snapshot directories lie.
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
cmake --build "$build" --target benchmarks -j"$(nproc)" >/dev/null
cd "$build"
echo "$(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
. "$here/../scripts/build_tree.sh"
for b in kernel_ops sim_design ikern_small ikern_shift ikern_table fkern_a fkern_b fkern_c ip_packages open; do
    $(run32 .) "bin/bench_$b" $2
done
