# Copies velta-sim, the kernel library and the test snapshot from the build
# tree BUILD to COPY, runs the copy, then runs it again without its kernel
# library: it must not start, which shows that it never looked for the kernel
# in BUILD. RUN_32: the emulator that runs 32-bit programs (empty: none).
file(REMOVE_RECURSE ${COPY})
file(COPY ${BUILD}/bin/velta-sim DESTINATION ${COPY}/bin)
file(COPY ${BUILD}/lib/libmarl_simulator_kernel.so DESTINATION ${COPY}/lib)
file(COPY ${BUILD}/velta.dir/mTESTDSGN_topH DESTINATION ${COPY}/velta.dir)
file(WRITE ${COPY}/script.vsim "force chain_in 1\nrun 1 ns\nexamine chain_out\n")

execute_process(COMMAND ${RUN_32} ${COPY}/bin/velta-sim --dir ${COPY} sim_design ${COPY}/script.vsim
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "chain_out = 1\n")
  message(FATAL_ERROR "the copied tree does not run (${status}):\n${out}${err}")
endif()

file(REMOVE ${COPY}/lib/libmarl_simulator_kernel.so)
execute_process(COMMAND ${RUN_32} ${COPY}/bin/velta-sim --dir ${COPY} sim_design ${COPY}/script.vsim
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "the copied tree ran without its kernel library, on another tree's:\n${out}")
endif()
string(FIND "${err}" "libmarl_simulator_kernel.so" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the copied tree failed, but not for want of its kernel library:\n${err}")
endif()
file(REMOVE_RECURSE ${COPY})
