// Result stack, scratch stack, temporaries arena and array fills.
#include "kernel/stacks.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

#include "kernel/kernel.h"

namespace velta::kernel {

namespace stack_state {
// The region is not mapped here: a null base and a room of 0 send the very first push to
// make_room, which reserves it.
ByteStack result{"result stack", kResultStackSize, nullptr, 0, 0};
ByteStack scratch{"scratch stack", kScratchStackSize, nullptr, 0, 0};
// Aligned bytes handed out by temporary since the last reclaim_temporaries, which sets it back to
// 0.
uint32_t temporaries_in_use = 0;
}  // namespace stack_state

namespace {

using stack_state::ByteStack;

// Kept out of line and cold so that push's fast path stays a single compare; it reports the
// request against the current depth.
[[noreturn, gnu::noinline, gnu::cold]] void overflow(const ByteStack& s, uint32_t n) {
    fatal("%s overflow: %u bytes requested with %u of %u in use", s.name, n, s.top, s.size);
}

// A push that reaches the end of the room: the first push reserves the
// region; one that fits exactly goes on; any other overflows.
[[gnu::noinline, gnu::cold]] void make_room(ByteStack& s, uint32_t n) {
    if (!s.base) {
        // MAP_NORESERVE asks only for address space: pages are committed as they are first
        // touched, so a large stack costs little until it is used.
        void* p = mmap(nullptr, s.size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) fatal("cannot reserve %u bytes for the %s", s.size, s.name);
        s.base = static_cast<uint8_t*>(p);
        s.room = s.size;
    }
    // The exact test is made only here. Push tests with >=, so a push that fills the region
    // exactly also arrives here, e.g. top 1000 of 1024 with n 24, and passes because 24 is not
    // above 24.
    if (n > s.room - s.top) overflow(s, n);
}

[[noreturn, gnu::noinline, gnu::cold]] void underflow(const ByteStack& s, uint32_t n) {
    fatal("%s underflow: %u bytes released with %u in use", s.name, n, s.top);
}

inline uint8_t* push(ByteStack& s, uint32_t n) {
    // Before the first push room is 0, so any n, even 0, takes this path.
    if (n >= s.room - s.top) [[unlikely]]
        make_room(s, n);
    uint8_t* block = s.base + s.top;
    s.top += n;
    return block;
}

inline void pop(ByteStack& s, uint32_t n) {
    if (n > s.top) [[unlikely]]
        underflow(s, n);
    s.top -= n;
}

// Temporaries arena: a list of chunks; allocation bumps within the newest.
struct Chunk {
    Chunk* next;  // the chunk filled before this one
    uint32_t size;
    uint32_t used;
    alignas(8) uint8_t data[];
};

Chunk* g_chunks = nullptr;  // newest first; the last one is the kept first chunk
// The capacity of every live chunk, as temporaries_reserved reports it; unlike temporaries_in_use
// it drops only when chunks are freed.
uint32_t g_temp_reserved = 0;

Chunk* new_chunk(uint32_t size, Chunk* next) {
    auto c = static_cast<Chunk*>(malloc(sizeof(Chunk) + size));
    if (!c) fatal("out of memory: %u bytes for kernel temporaries", size);
    c->next = next;
    c->size = size;
    c->used = 0;
    g_temp_reserved += size;
    return c;
}

// Rounds up with a mask, which needs kStackAlign to be a power of two; with an alignment of 8, 13
// becomes 20 & ~7 = 16.
uint32_t align_up(uint32_t n) { return (n + (kStackAlign - 1)) & ~(kStackAlign - 1); }

}  // namespace

uint32_t result_stack_depth() { return stack_state::result.top; }
uint32_t scratch_stack_depth() { return stack_state::scratch.top; }

void reset_stacks() {
    // Only the depths go back to 0; the mapped regions stay for reuse.
    stack_state::result.top = 0;
    stack_state::scratch.top = 0;
}

VELTA_HOT void* temporary(uint32_t n, bool zeroed) {
    // Caps n so that align_up cannot wrap past 32 bits.
    if (n > 0x7FFFFFFFu - kStackAlign) fatal("kernel temporary of %u bytes is too large", n);
    uint32_t size = align_up(n);
    // When a request does not fit, whatever is left in the newest chunk is abandoned; the new
    // chunk has kTemporaryChunkSize bytes, or exactly the rounded request when that is larger.
    if (!g_chunks || size > g_chunks->size - g_chunks->used) {
        uint32_t chunk = size > kTemporaryChunkSize ? size : kTemporaryChunkSize;
        g_chunks = new_chunk(chunk, g_chunks);
    }
    uint8_t* block = g_chunks->data + g_chunks->used;
    g_chunks->used += size;
    stack_state::temporaries_in_use += size;
    // Only the n requested bytes are cleared, not the padding that rounding added.
    if (zeroed) memset(block, 0, n);
    return block;
}

VELTA_HOT void reclaim_temporaries() {
    if (!g_chunks) return;
    // Frees every chunk but the oldest, so only the first chunk is ever reused.
    while (g_chunks->next) {
        Chunk* older = g_chunks->next;
        g_temp_reserved -= g_chunks->size;
        free(g_chunks);
        g_chunks = older;
    }
    // An oldest chunk without the standard size means the first request was oversized, so it is
    // freed too and the next temporary starts a new chunk.
    if (g_chunks->size != kTemporaryChunkSize) {  // a single oversized block
        g_temp_reserved -= g_chunks->size;
        free(g_chunks);
        g_chunks = nullptr;
    } else {
        g_chunks->used = 0;
    }
    stack_state::temporaries_in_use = 0;
}

uint32_t temporaries_in_use() { return stack_state::temporaries_in_use; }
uint32_t temporaries_reserved() { return g_temp_reserved; }

}  // namespace velta::kernel

using namespace velta::kernel;

extern "C" {

VELTA_HOT void* qel_dpush(uint32_t n) { return push(stack_state::result, n); }

VELTA_HOT void qel_dpop(uint32_t n) { pop(stack_state::result, n); }

VELTA_HOT void* qel_spush(uint32_t n) { return push(stack_state::scratch, n); }

VELTA_HOT void* qel_spushz(uint32_t n) {
    // A request beyond the stack's size fails as an overflow before rounding.
    uint32_t size = n > kScratchStackSize ? n : align_up(n);
    uint8_t* block = push(stack_state::scratch, size);
    if (size == kStackAlign) {
        // The usual block: one short variable.
        constexpr uint64_t kZero = 0;
        memcpy(block, &kZero, sizeof kZero);
    } else {
        memset(block, 0, size);
    }
    return block;
}

VELTA_HOT void qel_spop(uint32_t n) { pop(stack_state::scratch, n); }

VELTA_HOT uint32_t qel_align(uint32_t n) { return align_up(n); }

VELTA_HOT void* qel_alloca(uint32_t n) { return temporary(n); }

VELTA_HOT void* qel_calloca(uint32_t n) { return temporary(n, true); }

void qel_memset_data(void* target, const void* element, uint32_t element_size, uint32_t count) {
    auto out = static_cast<uint8_t*>(target);
    for (uint32_t i = 0; i < count; ++i) {
        // Writes count copies of the element back to back, element_size bytes each; a count of 0
        // writes nothing.
        memcpy(out + i * element_size, element, element_size);
    }
}

void qel_memset_double(void* target, uint32_t low, uint32_t high, uint32_t count) {
    // high gives the upper 32 bits and low the lower 32; the eight bytes go out in the host's byte
    // order.
    const uint64_t bits = (uint64_t{high} << 32) | low;
    auto out = static_cast<uint8_t*>(target);
    for (uint32_t i = 0; i < count; ++i) {
        memcpy(out + i * 8, &bits, 8);  // the target need not be 8-aligned
    }
}

}  // extern "C"
