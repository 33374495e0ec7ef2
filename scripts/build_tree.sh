# Sourced by build.sh, test.sh, run.sh and the benchmark scripts: the build
# tree the scripts use, and how to run its 32-bit programs. The tree is build/
# as a rule; with VELTA_EMULATE=1 it is build-emu/, configured to run every
# 32-bit program (design writers, tests, velta-sim) through the user-mode
# emulator, which tries that path on a machine that runs them natively.
if [ "${VELTA_EMULATE:-}" = 1 ]; then
  build_dir=build-emu
  emulate=ON
else
  build_dir=build
  emulate=OFF
fi

# run32 DIR: the command prefix that runs the 32-bit programs of build tree
# DIR: empty where they run natively, else the emulator its configuration
# chose (cmake/Emulation.cmake).
run32() { sed -n 's/^VELTA_RUN_32:INTERNAL=//p' "$1/CMakeCache.txt"; }
