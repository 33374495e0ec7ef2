#!/usr/bin/env bash
# Builds everything and runs the main job: opens a snapshot with velta-sim,
# drives its ports and prints what it computed. Until the first deliverable
# simulates, the snapshot is the test design sim_design: a clocked counter,
# its reader, a three-process delta chain and a resolved signal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cd build
echo "velta-sim sim_design: reset, then five clock cycles of 10 ns"
bin/velta-sim sim_design <<'SCRIPT'
force rst 1
force clk 0
run 5 ns
force clk 1
run 5 ns
force rst 0
force clk 0
run 5 ns
force clk 1
run 5 ns
force clk 0
run 5 ns
force clk 1
run 5 ns
force clk 0
run 5 ns
force clk 1
run 5 ns
force clk 0
run 5 ns
force clk 1
run 5 ns
force clk 0
run 5 ns
force clk 1
run 5 ns
examine count
examine count_odd
force d0 0
force d1 1
force chain_in 1
run 0 ps
examine wired
examine chain_out
time
quit
SCRIPT
