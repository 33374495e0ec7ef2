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

#if defined(VELTA_BUILDING_KERNEL)
// Inside the kernel the same figures are read inline: the scheduler checks
// the stacks around every call into library code, and most calls leave no
// temporary to reclaim.
namespace stack_state {
// One byte stack in a region reserved at its first use, so blocks never move.
// `room` is 0 until then and `size` after, so that a push tests one bound.
struct ByteStack {
    const char* name;
    uint32_t size;
    uint8_t* base;
    uint32_t top;
    uint32_t room;
};
extern ByteStack result;
extern ByteStack scratch;
extern uint32_t temporaries_in_use;
}  // namespace stack_state

inline uint32_t result_depth() { return stack_state::result.top; }
inline uint32_t scratch_depth() { return stack_state::scratch.top; }
// reclaim_temporaries(), when any temporary lives.
inline void end_temporaries() {
    if (stack_state::temporaries_in_use) reclaim_temporaries();
}
#endif

}  // namespace velta::kernel
