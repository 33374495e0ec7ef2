// The kernel's result stack, scratch stack and temporaries arena.
//
// The two stacks are byte stacks in one fixed memory region each: a block
// never moves while it lives, and a pop simply lowers the top. Temporaries
// (qel_alloca, qel_calloca and the results of concatenation, integer image and
// bit-vector shifts) are never released by the library; they live until the
// scheduler calls reclaim_temporaries() at the end of the current process run
// or net update call.
#pragma once

#include <cstdint>

#include "kernel/velta_kernel.h"

namespace velta::kernel {

constexpr uint32_t kResultStackSize = 4u << 20;   // bytes
constexpr uint32_t kScratchStackSize = 4u << 20;  // bytes
constexpr uint32_t kStackAlign = 8;               // qel_align rounds up to this
constexpr uint32_t kTemporaryChunkSize = 64u << 10;

// Bytes currently pushed on each stack.
VELTA_KERNEL_API uint32_t result_stack_depth();
VELTA_KERNEL_API uint32_t scratch_stack_depth();

// Empties both stacks, for example after a fatal error ended a call chain.
VELTA_KERNEL_API void reset_stacks();

// Takes n bytes of temporary memory, 8-byte aligned, zeroed when asked.
VELTA_KERNEL_API void* temporary(uint32_t n, bool zeroed = false);

// Ends the life of every temporary. The first chunk of the arena is kept for
// reuse, larger growth is given back, so memory stays bounded by what one
// process run or update call needs.
VELTA_KERNEL_API void reclaim_temporaries();

// Bytes of temporaries handed out since the last reclaim, and bytes the arena
// holds from the system.
VELTA_KERNEL_API uint32_t temporaries_in_use();
VELTA_KERNEL_API uint32_t temporaries_reserved();

}  // namespace velta::kernel
