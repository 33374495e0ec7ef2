// Defining a unit's exported processes and subprograms under the names its
// design description gives them.
//
// The description names every process and architecture subprogram of a unit
// with its export (execute_<n>, or a subprogram's generated name), per build,
// and the build writes them into the generated header exports.h as
// VELTA_PROC_<unit>__<label> and VELTA_SUB_<unit>__<label>. Library code names
// a function by its unit and label and gets the build's export name:
//
//   #include "exports.h"
//   #include "frame/named_exports.h"
//   VELTA_PROCESS(pipe_w23, pass) { ... image, record ... }
//   VELTA_EXPORT int32_t VELTA_SUBPROGRAM_NAME(pipe_w23, selector)(uint8_t* image, uint8_t* record, uint8_t* frame);
//
// so the number of an export is written once, in the description.
#pragma once

#include <cstdint>

#include "frame/export.h"

#define VELTA_NAMED_EXPORT_PASTE(prefix, unit, label) prefix##unit##__##label
#define VELTA_NAMED_EXPORT(prefix, unit, label) VELTA_NAMED_EXPORT_PASTE(prefix, unit, label)

// The export name of a unit's process or subprogram.
#define VELTA_PROCESS_NAME(unit, label) VELTA_NAMED_EXPORT(VELTA_PROC_, unit, label)
#define VELTA_SUBPROGRAM_NAME(unit, label) VELTA_NAMED_EXPORT(VELTA_SUB_, unit, label)

// Fails to compile when the description names no such process or
// subprogram (the generated header declares VELTA_KNOWN_<unit>__<label>).
#define VELTA_ASSERT_DESCRIBED(unit, label) \
    static_assert(VELTA_NAMED_EXPORT(VELTA_KNOWN_, unit, label), "described by the design description")

// The head of a process body: an exported function (image base, instance record).
#define VELTA_PROCESS(unit, label)         \
    VELTA_ASSERT_DESCRIBED(unit, label); \
    VELTA_EXPORT void VELTA_PROCESS_NAME(unit, label)([[maybe_unused]] uint8_t* image, [[maybe_unused]] uint8_t* record)

// The head of an exported architecture subprogram's definition (or
// declaration): its result type, then its name.
#define VELTA_SUBPROGRAM(result, unit, label) \
    VELTA_ASSERT_DESCRIBED(unit, label);      \
    VELTA_EXPORT result VELTA_SUBPROGRAM_NAME(unit, label)
