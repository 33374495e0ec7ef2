// The kernel's type table.
#include "kernel/types.h"

#include <cstring>

namespace velta::kernel {
namespace {

struct TypeTable {
    alignas(8) uint8_t bytes[kTypeTableSize];

    // Zeroes the whole table first, so any byte between or after the six records reads as 0; each
    // array type and its element type are recorded with an element size of 1.
    TypeTable() : bytes{} {
        put(type_table::kString, {1, kArrayType});
        put(type_table::kCharacter, {1, kElementType});
        put(type_table::kStdUlogicArray2, {1, kArrayType});
        put(type_table::kStdUlogic2, {1, kElementType});
        put(type_table::kStdLogicVector, {1, kArrayType});
        put(type_table::kStdLogic, {1, kElementType});
    }

    // Copies by memcpy so the record can be written at any byte offset, aligned or not.
    void put(uint32_t offset, TypeInfo info) { memcpy(bytes + offset, &info, sizeof info); }
};

// Built once during static initialization and never changed afterwards.
const TypeTable g_table;

}  // namespace

const uint8_t* type_table_base() { return g_table.bytes; }

}  // namespace velta::kernel
