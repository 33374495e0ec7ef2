# Running the build's 32-bit programs on a machine whose kernel cannot run them.
#
# The design writers, the tests (and their discovery) and velta-sim are 32-bit
# x86 programs. Where one does not run here (a 64-bit kernel without 32-bit
# support, and no user-mode emulator registered with binfmt_misc by
# scripts/setup.sh), the build runs each of them through the user-mode
# emulator qemu-i386-static. VELTA_EMULATE=ON does so on any machine, to try
# that path where 32-bit programs run natively.
#
# VELTA_RUN_32 is the command prefix that runs a 32-bit program: empty when
# they run natively, else the emulator. Tests whose command is a target get it
# from CMAKE_CROSSCOMPILING_EMULATOR; a command that names a program by path
# puts ${VELTA_RUN_32} before it. It is also in the cache, for scripts/run.sh
# and bench/run.sh.
option(VELTA_EMULATE "Run every 32-bit program of the build through the user-mode emulator" OFF)

set(need_emulator ${VELTA_EMULATE})
if(NOT VELTA_EMULATE)
  set(probe ${CMAKE_BINARY_DIR}/CMakeFiles/velta_run32)
  file(WRITE ${probe}/probe.c "int main(void) { return 0; }\n")
  try_run(VELTA_32BIT_RUN_RESULT VELTA_32BIT_COMPILES ${probe} ${probe}/probe.c
          COMPILE_DEFINITIONS -m32 LINK_OPTIONS -m32)
  if(NOT VELTA_32BIT_COMPILES)
    message(FATAL_ERROR "cannot build a 32-bit program: scripts/setup.sh installs the 32-bit toolchain")
  endif()
  if(NOT VELTA_32BIT_RUN_RESULT EQUAL 0)
    set(need_emulator ON)
  endif()
endif()

set(run32 "")
if(need_emulator)
  find_program(VELTA_EMULATOR NAMES qemu-i386-static qemu-i386 DOC "The user-mode emulator of 32-bit x86 programs")
  if(NOT VELTA_EMULATOR)
    message(FATAL_ERROR "32-bit programs do not run on this machine and qemu-i386-static is not installed: "
                        "scripts/setup.sh installs it")
  endif()
  if(VELTA_EMULATE)
    message(STATUS "VELTA_EMULATE: every 32-bit program runs through ${VELTA_EMULATOR}")
  else()
    message(STATUS "32-bit programs do not run on this machine: they run through ${VELTA_EMULATOR}")
  endif()
  set(run32 ${VELTA_EMULATOR})
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELTA_EMULATOR})
endif()
set(VELTA_RUN_32 "${run32}" CACHE INTERNAL "The command prefix that runs a 32-bit program")
