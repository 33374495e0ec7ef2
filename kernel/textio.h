// LINE access variables, the textio string WRITE, and the objects that a
// snapshot registers at relocation.
//
// A LINE variable is one 32-bit word holding 0 (null) or the address of a
// kernel Line block: the line's range descriptor {1, n, n, +1} followed by
// its n characters. A write may replace the block (the word is updated);
// deallocation frees it and writes 0.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/velta_kernel.h"

namespace velta::kernel {

// Objects registered by qel_vhdl_access_variable_register and
// qel_vhdl_file_variable_register, in registration order.
VELTA_KERNEL_API const std::vector<void*>& registered_access_variables();
VELTA_KERNEL_API const std::vector<void*>& registered_file_variables();

// When the design closes, while its image still exists: frees the LINE held
// by every registered access variable (leaving it null) and forgets all
// registrations.
VELTA_KERNEL_API void release_registered_objects();

// Line blocks currently allocated.
VELTA_KERNEL_API uint32_t live_lines();

}  // namespace velta::kernel
