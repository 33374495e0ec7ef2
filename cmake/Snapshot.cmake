# velta_add_snapshot(<deliverable> <snapshot> SOURCES ... [LIBS ...] [INTEGER])
#
# Builds one snapshot library as velta.dir/<snapshot>/<deliverable>.dll in the
# build tree, and after linking it the record of its size and checksum,
# velta.dir/<snapshot>/velta.libsum. The library's sources must give it the
# identity of its snapshot files (velta_add_design does). The library exports only the names its code marks for export
# (hidden visibility by default), binds its own names to itself (-Bsymbolic)
# so that two snapshots can be loaded side by side, and links against the
# kernel library and the C library only (it is linked as C: no C++ runtime).
# It reaches the kernel's operations through its global offset table, not a
# jump table (-fno-plt).
#
# INTEGER: the library holds no floating-point code. Optimized builds then
# compile it with -O3 and link-time optimization, which inlines across its
# sources (the ieee subprograms into the processes that call them); where
# x87 results are rounded would otherwise depend on those choices. They copy
# vectors in 16-byte SSE2 blocks (their floating point, had they any, would
# stay on the x87 unit), so that the kernel's 16-byte reads of a value just
# stored need not wait for four separate stores to reach the cache; the
# kernel needs SSE2 already.
set(VELTA_SNAPSHOT_ROOT ${CMAKE_BINARY_DIR})

set(VELTA_SNAPSHOT_FLAGS -fvisibility=hidden -fvisibility-inlines-hidden -fno-exceptions -fno-rtti
    -fno-threadsafe-statics -fno-asynchronous-unwind-tables -fno-plt)

set(optimized $<NOT:$<CONFIG:Debug>>)
set(VELTA_SNAPSHOT_INTEGER_FLAGS -msse2 -mfpmath=387 $<${optimized}:-O3> $<${optimized}:-flto=auto> $<${optimized}:-fno-semantic-interposition>)
unset(optimized)

function(velta_add_snapshot deliverable snapshot)
  cmake_parse_arguments(S "INTEGER" "" "SOURCES;LIBS" ${ARGN})
  add_library(${deliverable} SHARED ${S_SOURCES})
  set_target_properties(${deliverable} PROPERTIES
    PREFIX "" SUFFIX ".dll" OUTPUT_NAME ${deliverable}
    LIBRARY_OUTPUT_DIRECTORY ${VELTA_SNAPSHOT_ROOT}/velta.dir/${snapshot}
    LINKER_LANGUAGE C)
  target_compile_options(${deliverable} PRIVATE ${VELTA_SNAPSHOT_FLAGS})
  target_include_directories(${deliverable} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_options(${deliverable} PRIVATE -Wl,-Bsymbolic -Wl,--no-undefined -Wl,--as-needed)
  target_link_libraries(${deliverable} PRIVATE ${S_LIBS} marl_simulator_kernel c)
  if(S_INTEGER)
    target_compile_options(${deliverable} PRIVATE ${VELTA_SNAPSHOT_INTEGER_FLAGS})
    target_link_options(${deliverable} PRIVATE ${VELTA_SNAPSHOT_INTEGER_FLAGS})
  endif()
  # The record of the library's size and checksum, which the kernel checks
  # before it loads the library (docs/image-format.md).
  add_dependencies(${deliverable} velta-libsum)
  add_custom_command(TARGET ${deliverable} POST_BUILD
    COMMAND ${VELTA_RUN_32} $<TARGET_FILE:velta-libsum> $<TARGET_FILE:${deliverable}>
            ${VELTA_SNAPSHOT_ROOT}/velta.dir/${snapshot}/velta.libsum
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY VELTA_SNAPSHOTS ${deliverable})
endfunction()

# An object library of code shared by several snapshot libraries, compiled
# with the same flags. Linking it into a snapshot library takes every object,
# so exported functions that nothing in the library calls are still there.
function(velta_add_snapshot_code name)
  add_library(${name} OBJECT ${ARGN})
  target_compile_options(${name} PRIVATE ${VELTA_SNAPSHOT_FLAGS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# The design description library (docs/design-description.md): describing a
# design, laying out its image, writing the snapshot files and the layout
# header. Host-side; the kernel shares only its file-format header.
set(VELTA_DESIGN_DIR ${PROJECT_SOURCE_DIR}/kernel/design)
add_library(velta_description STATIC
  ${VELTA_DESIGN_DIR}/description.cpp
  ${VELTA_DESIGN_DIR}/layout.cpp
  ${VELTA_DESIGN_DIR}/net_functions.cpp
  ${VELTA_DESIGN_DIR}/unit_helpers.cpp
  ${VELTA_DESIGN_DIR}/writer.cpp)
target_include_directories(velta_description PUBLIC ${PROJECT_SOURCE_DIR})
# Writes a snapshot library's record (velta.libsum) after it is linked.
add_executable(velta-libsum ${VELTA_DESIGN_DIR}/libsum_main.cpp)
target_link_libraries(velta-libsum PRIVATE velta_description)
set_target_properties(velta-libsum PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/writers)

# velta_add_design(<deliverable> <snapshot> DESCRIPTION ... SOURCES ... [LIBS ...] [INTEGER])
#
# A snapshot library whose design files come from a design description. The
# DESCRIPTION sources (one of them defines velta_describe) become the writer
# velta-write-<deliverable>, which the build runs to write velta.mem,
# velta.svtype and velta.reloc into velta.dir/<snapshot>/ and, into
# generated/<deliverable>/, the layout header layout.h, the export-name header
# exports.h, net_functions.cpp, the generated net update functions, and
# identity.cpp, the identity of the snapshot files as an ELF note (through the
# emulator where 32-bit programs do not run natively, see Emulation.cmake).
# The library (SOURCES, LIBS as for velta_add_snapshot) includes "layout.h"
# and "exports.h", compiles net_functions.cpp and identity.cpp, and is
# rebuilt when they change.
function(velta_add_design deliverable snapshot)
  cmake_parse_arguments(S "INTEGER" "" "DESCRIPTION;SOURCES;LIBS" ${ARGN})
  set(writer velta-write-${deliverable})
  add_executable(${writer} ${S_DESCRIPTION} ${VELTA_DESIGN_DIR}/write_main.cpp)
  target_link_libraries(${writer} PRIVATE velta_description)
  set_target_properties(${writer} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/writers)
  set(snapdir ${VELTA_SNAPSHOT_ROOT}/velta.dir/${snapshot})
  set(gendir ${CMAKE_BINARY_DIR}/generated/${deliverable})
  set(files ${snapdir}/velta.mem ${snapdir}/velta.svtype ${snapdir}/velta.reloc
    ${gendir}/layout.h ${gendir}/exports.h ${gendir}/net_functions.cpp ${gendir}/identity.cpp)
  add_custom_command(OUTPUT ${files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${snapdir} ${gendir}
    COMMAND ${VELTA_RUN_32} $<TARGET_FILE:${writer}> ${deliverable} ${snapshot} ${snapdir} ${gendir}
    DEPENDS ${writer}
    COMMENT "Writing the design files of ${deliverable}"
    VERBATIM)
  if(S_INTEGER)
    set(integer INTEGER)
  endif()
  velta_add_snapshot(${deliverable} ${snapshot} SOURCES ${S_SOURCES} ${files} LIBS ${S_LIBS} ${integer})
  target_include_directories(${deliverable} PRIVATE ${gendir})
endfunction()

# The three floating-point builds share most of their code and description.
# A folder that contributes to all three (the IP configuration packages, the
# primitive cells, the operator cores, ...) calls, before top/ and variants/
# are read,
#
#   velta_add_fkern_code(SOURCES <library sources> DESCRIPTION <writer sources>)
#
# and every fkern library then compiles those sources with its own layout
# header and VELTA_FKERN_VARIANT (frame/fkern_variant.h), and its writer links
# the description sources. Paths are taken relative to the calling folder.
function(velta_add_fkern_code)
  cmake_parse_arguments(F "" "" "SOURCES;DESCRIPTION" ${ARGN})
  foreach(kind SOURCES DESCRIPTION)
    foreach(source ${F_${kind}})
      get_filename_component(path ${source} ABSOLUTE)
      set_property(GLOBAL APPEND PROPERTY VELTA_FKERN_${kind} ${path})
    endforeach()
  endforeach()
endfunction()

# velta_add_fkern(<deliverable> <snapshot> <A|B|C> DESCRIPTION ... SOURCES ...)
#
# One floating-point build: its own description and sources, plus the shared
# ones (the common description in top/, the ieee subprograms and everything
# added with velta_add_fkern_code), compiled for this variant.
function(velta_add_fkern deliverable snapshot variant)
  cmake_parse_arguments(S "" "" "DESCRIPTION;SOURCES" ${ARGN})
  get_property(shared_sources GLOBAL PROPERTY VELTA_FKERN_SOURCES)
  get_property(shared_description GLOBAL PROPERTY VELTA_FKERN_DESCRIPTION)
  velta_add_design(${deliverable} ${snapshot}
    DESCRIPTION ${S_DESCRIPTION} ${PROJECT_SOURCE_DIR}/top/fkern_design.cpp ${shared_description}
    SOURCES ${S_SOURCES} ${PROJECT_SOURCE_DIR}/frame/ieee/fkern_ieee.cpp ${shared_sources})
  target_compile_definitions(${deliverable} PRIVATE VELTA_FKERN_VARIANT=${variant})
endfunction()
