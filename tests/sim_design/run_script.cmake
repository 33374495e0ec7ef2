# Runs velta-sim from the build root and checks what it does.
#
#   SIM, RUN_32   velta-sim, and the emulator that runs it (empty: none)
#   ARGS          its arguments, separated by '|'; default: sim_design SCRIPT
#   SCRIPT        the script; written first when one of these is given:
#     LINE          one command, ended by a line feed
#     LINES         commands separated by '|', each ended by EOL: LF (the
#                   default), CR or CRLF
#     ZEROS         in LINE or LINES, "{zeros}" stands for this many '0's
#     MAKE          "dangling": a symbolic link to a file that does not exist;
#                   "fifo": a FIFO no one writes; "unreadable": a file no one
#                   may read (when run as root, velta-sim, its kernel library
#                   and the script are staged in a folder of their own under
#                   /tmp and velta-sim runs there as user 65534, who may not
#                   be able to enter the build tree; where it cannot run
#                   there either, the test says it cannot check);
#                   "dangling_library": the script "time" and, as the
#                   snapshot folder (--dir), SCRIPT.dir whose only
#                   snapshot's sim_design.dll is a dangling symbolic link;
#                   "long_line": one line of LENGTH letters; "nul": the line
#                   NUL_BEFORE, a NUL byte, NUL_AFTER; "endless": no script,
#                   standard input an endless stream of zero bytes;
#                   "out_of_memory": a line of 4 MB, read with the address
#                   space limited to what a one-command script needs plus
#                   4 MiB (where limits cannot be set on velta-sim alone, as
#                   under the emulator, the test says it cannot check)
#   EXPECTED        a file: velta-sim must succeed and print exactly that
#   EXPECTED_LINES  the same, as lines separated by '|'
#   OUTPUT_HAS      velta-sim must succeed and print this among its output
#   EXPECTED_ERROR  velta-sim must fail and say that on standard error
#                   ("{script}" stands for the script's path)
# A test that cannot check what it should prints "cannot check: <why>" and
# succeeds; CTest counts it as skipped (SKIP_REGULAR_EXPRESSION).
#   EXPECTED_STATUS its exit status (with EXPECTED_ERROR; default: any but 0)
set(prefix ${RUN_32})
if(DEFINED ZEROS)
  string(REPEAT "0" ${ZEROS} zeros)
  foreach(var LINE LINES)
    if(DEFINED ${var})
      string(REPLACE "{zeros}" "${zeros}" ${var} "${${var}}")
    endif()
  endforeach()
endif()
if(DEFINED LINE)
  file(WRITE ${SCRIPT} "${LINE}\n")
elseif(DEFINED LINES)
  string(ASCII 13 cr)
  set(eol "\n")
  if(EOL STREQUAL "CR")
    set(eol "${cr}")
  elseif(EOL STREQUAL "CRLF")
    set(eol "${cr}\n")
  endif()
  string(REPLACE "|" "${eol}" text "${LINES}")
  file(WRITE ${SCRIPT} "${text}${eol}")
elseif(MAKE STREQUAL "dangling")
  file(REMOVE ${SCRIPT})
  file(CREATE_LINK ${SCRIPT}.missing ${SCRIPT} SYMBOLIC)
elseif(MAKE STREQUAL "fifo")
  file(REMOVE ${SCRIPT})
  execute_process(COMMAND mkfifo ${SCRIPT} RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "cannot make the FIFO ${SCRIPT}")
  endif()
elseif(MAKE STREQUAL "unreadable")
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(uid STREQUAL "0")
    find_program(setpriv setpriv)
    if(NOT setpriv)
      message("cannot check: running as root without setpriv, every file is readable")
      return()
    endif()
    # User 65534 may not enter the build tree (a clone under /root, or in a
    # folder only its owner may enter): velta-sim and its kernel library go
    # where that user can run them.
    execute_process(COMMAND mktemp -d /tmp/velta_unreadable.XXXXXX OUTPUT_VARIABLE stage
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE made)
    if(NOT made EQUAL 0)
      message("cannot check: no folder for user 65534 under /tmp")
      return()
    endif()
    get_filename_component(bin_dir ${SIM} DIRECTORY)
    file(MAKE_DIRECTORY ${stage}/bin ${stage}/lib)
    file(COPY ${SIM} DESTINATION ${stage}/bin)
    file(COPY ${bin_dir}/../lib/libmarl_simulator_kernel.so DESTINATION ${stage}/lib)
    file(CHMOD_RECURSE ${stage} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
         WORLD_READ WORLD_EXECUTE FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
         WORLD_READ WORLD_EXECUTE)
    get_filename_component(name ${SIM} NAME)
    set(SIM ${stage}/bin/${name})
    get_filename_component(name ${SCRIPT} NAME)
    set(SCRIPT ${stage}/${name})
    set(prefix ${setpriv} --reuid=65534 --regid=65534 --clear-groups ${RUN_32})
    execute_process(COMMAND ${prefix} ${SIM} --help RESULT_VARIABLE runs OUTPUT_QUIET ERROR_QUIET)
    if(NOT runs EQUAL 0)
      file(REMOVE_RECURSE ${stage})
      message("cannot check: user 65534 cannot run velta-sim even from ${stage}")
      return()
    endif()
  endif()
  file(REMOVE ${SCRIPT})
  file(WRITE ${SCRIPT} "time\n")
  file(CHMOD ${SCRIPT} PERMISSIONS OWNER_WRITE)
elseif(MAKE STREQUAL "long_line")
  string(REPEAT "a" ${LENGTH} text)
  file(WRITE ${SCRIPT} "${text}\n")
elseif(MAKE STREQUAL "nul")
  execute_process(COMMAND printf "%s\\000%s\\n" "${NUL_BEFORE}" "${NUL_AFTER}" OUTPUT_FILE ${SCRIPT})
elseif(MAKE STREQUAL "endless")
  set(input INPUT_FILE /dev/zero)
  set(ARGS sim_design)
elseif(MAKE STREQUAL "out_of_memory")
  if(RUN_32)
    message("cannot check: the emulator's own address space would be limited, not velta-sim's")
    return()
  endif()
  file(WRITE ${SCRIPT}.small "time\n")
  string(REPEAT "a" 4000000 text)
  file(WRITE ${SCRIPT} "examine ${text}\n")
  # The smallest address space, in steps of 2 MiB, in which velta-sim opens
  # the design and runs one command.
  set(limited sh -c "ulimit -v \"$1\" && shift && exec \"$@\"" sh)
  foreach(kib RANGE 4096 262144 2048)
    execute_process(COMMAND ${limited} ${kib} ${SIM} sim_design ${SCRIPT}.small RESULT_VARIABLE ran
                    OUTPUT_QUIET ERROR_QUIET)
    if(ran EQUAL 0)
      math(EXPR kib "${kib} + 4096")
      set(prefix ${limited} ${kib})
      break()
    endif()
  endforeach()
  if(NOT ran EQUAL 0)
    message("cannot check: velta-sim does not run under any address-space limit up to 256 MiB")
    return()
  endif()
elseif(MAKE STREQUAL "dangling_library")
  file(WRITE ${SCRIPT} "time\n")
  set(folder ${SCRIPT}.dir/velta.dir/mLINKED_topH)
  file(REMOVE_RECURSE ${SCRIPT}.dir)
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK missing.dll ${folder}/sim_design.dll SYMBOLIC)
  set(ARGS "--dir|${SCRIPT}.dir|sim_design|${SCRIPT}")
endif()
if(DEFINED ARGS)
  string(REPLACE "|" ";" ARGS "${ARGS}")
else()
  set(ARGS sim_design ${SCRIPT})
endif()
execute_process(COMMAND ${prefix} ${SIM} ${ARGS} ${input}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(DEFINED stage)
  file(REMOVE_RECURSE ${stage})
endif()
string(REPLACE "{script}" "${SCRIPT}" EXPECTED_ERROR "${EXPECTED_ERROR}")
if(DEFINED EXPECTED)
  file(READ ${EXPECTED} want)
elseif(DEFINED EXPECTED_LINES)
  string(REPLACE "|" "\n" want "${EXPECTED_LINES}\n")
endif()
if(DEFINED want OR DEFINED OUTPUT_HAS)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "velta-sim failed (${status}):\n${err}")
  endif()
  if(DEFINED want AND NOT out STREQUAL want)
    message(FATAL_ERROR "velta-sim printed:\n${out}\nexpected:\n${want}")
  endif()
  if(DEFINED OUTPUT_HAS)
    string(FIND "${out}" "${OUTPUT_HAS}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "velta-sim printed:\n${out}\nexpected it to contain: ${OUTPUT_HAS}")
    endif()
  endif()
else()
  if(status EQUAL 0)
    message(FATAL_ERROR "velta-sim accepted a bad script:\n${out}")
  endif()
  if(DEFINED EXPECTED_STATUS AND NOT status EQUAL EXPECTED_STATUS)
    message(FATAL_ERROR "velta-sim ended with status ${status}, expected ${EXPECTED_STATUS}:\n${err}")
  endif()
  string(FIND "${err}" "${EXPECTED_ERROR}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "velta-sim said:\n${err}\nexpected a message with: ${EXPECTED_ERROR}")
  endif()
endif()
