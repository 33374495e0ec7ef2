# velta_add_snapshot(<deliverable> <snapshot> SOURCES ... [LIBS ...])
#
# Builds one snapshot library as velta.dir/<snapshot>/<deliverable>.dll in the
# build tree. The library exports only the names its code marks for export
# (hidden visibility by default), binds its own names to itself (-Bsymbolic)
# so that two snapshots can be loaded side by side, and links against the
# kernel library and the C library only (it is linked as C: no C++ runtime).
set(VELTA_SNAPSHOT_ROOT ${CMAKE_BINARY_DIR})

set(VELTA_SNAPSHOT_FLAGS -fvisibility=hidden -fvisibility-inlines-hidden -fno-exceptions -fno-rtti
    -fno-threadsafe-statics -fno-asynchronous-unwind-tables)

function(velta_add_snapshot deliverable snapshot)
  cmake_parse_arguments(S "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${deliverable} SHARED ${S_SOURCES})
  set_target_properties(${deliverable} PROPERTIES
    PREFIX "" SUFFIX ".dll" OUTPUT_NAME ${deliverable}
    LIBRARY_OUTPUT_DIRECTORY ${VELTA_SNAPSHOT_ROOT}/velta.dir/${snapshot}
    LINKER_LANGUAGE C)
  target_compile_options(${deliverable} PRIVATE ${VELTA_SNAPSHOT_FLAGS})
  target_include_directories(${deliverable} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_options(${deliverable} PRIVATE -Wl,-Bsymbolic -Wl,--no-undefined -Wl,--as-needed)
  target_link_libraries(${deliverable} PRIVATE ${S_LIBS} marl_simulator_kernel c)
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
