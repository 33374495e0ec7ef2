// The kernel's type table: type-information records that the libraries read
// at fixed table offsets (velta::type_table) and pass to qel_vhdl_concat as
// the result array type and its element type. The loader writes the table's
// address into the design image word at velta::kTypeTableWord.
#pragma once

#include <cstdint>

#include "frame/records.h"
#include "kernel/velta_kernel.h"

namespace velta::kernel {

enum TypeKind : uint32_t {
    kElementType = 1,  // a scalar element type (CHARACTER, std_ulogic, ...)
    kArrayType = 2,    // a one-dimensional array type of such elements
};

// For an array type, element_size is the size of its elements.
struct TypeInfo {
    uint32_t element_size;
    uint32_t kind;
};
static_assert(sizeof(TypeInfo) <= 12, "records lie 12 bytes apart in the table");

constexpr uint32_t kTypeTableSize = type_table::kStdLogic + 12;

// The table's base address; the records lie at the velta::type_table offsets.
VELTA_KERNEL_API const uint8_t* type_table_base();

}  // namespace velta::kernel
