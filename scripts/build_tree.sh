# Sourced by build.sh, test.sh and run.sh: the build tree they use.
# build/ as a rule; with VELTA_EMULATE=1, build-emu/, configured to run every
# 32-bit program (design writers, tests, velta-sim) through the user-mode
# emulator, which tries that path on a machine that runs them natively.
if [ "${VELTA_EMULATE:-}" = 1 ]; then
  build_dir=build-emu
  emulate=ON
else
  build_dir=build
  emulate=OFF
fi
