# Runs velta-sim on SCRIPT from the build root. With EXPECTED: it must succeed
# and print exactly that file. With EXPECTED_ERROR: it must fail and say that.
# With LINE, SCRIPT is first written with that one command. RUN_32, if not
# empty, is the emulator that runs velta-sim.
if(DEFINED LINE)
  file(WRITE ${SCRIPT} "${LINE}\n")
endif()
execute_process(COMMAND ${RUN_32} ${SIM} sim_design ${SCRIPT}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(DEFINED EXPECTED)
  file(READ ${EXPECTED} want)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "velta-sim failed (${status}):\n${err}")
  endif()
  if(NOT out STREQUAL want)
    message(FATAL_ERROR "velta-sim printed:\n${out}\nexpected:\n${want}")
  endif()
else()
  if(status EQUAL 0)
    message(FATAL_ERROR "velta-sim accepted a bad script:\n${out}")
  endif()
  string(FIND "${err}" "${EXPECTED_ERROR}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "velta-sim said:\n${err}\nexpected a message with: ${EXPECTED_ERROR}")
  endif()
endif()
