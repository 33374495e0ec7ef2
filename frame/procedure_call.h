// The process of a concurrent procedure call.
//
// Every concurrent procedure call compiles to one process function that builds
// the procedure's frame record in its own local storage, calls the procedure,
// then sets its waiting flag and its resume address and returns to the kernel.
// The update functions of the nets the procedure reads wake the process only
// while its waiting flag is 1. On each later run it continues at its resume
// point, clears the waiting flag and calls again with a freshly built frame.
//
//   using namespace velta::proc;
//   VELTA_PROCEDURE_CALL(5237, ProcedureCall<&handshake, kPackageArea, kProcess5237, kFrameSize,
//                                            integer(3), integer(0), in_signal(kSlotEnable), ...,
//                                            out_signal(kSlotReady, kBufferReady)>)
//
// Slot, buffer and process-object offsets are relative to the instance record
// that the kernel passes, so instances of one unit share the process function.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "frame/export.h"
#include "frame/records.h"

namespace velta::proc {

enum class ParamKind : uint8_t { Integer, SignalIn, SignalOut };

// One actual of the call, in the procedure's declaration order.
struct Param {
    ParamKind kind;
    int32_t value;    // integer: the literal value
    uint32_t slot;    // signal: the actual's slot, relative to the instance record
    uint32_t buffer;  // out signal: the process's transaction buffer, relative to the instance record
    bool has_range;   // array signal: the actual's range is written into the descriptor
    Range range;
};

constexpr Param integer(int32_t value) { return {ParamKind::Integer, value, 0, 0, false, {}}; }
constexpr Param in_signal(uint32_t slot) { return {ParamKind::SignalIn, 0, slot, 0, false, {}}; }
constexpr Param in_signal(uint32_t slot, Range range) { return {ParamKind::SignalIn, 0, slot, 0, true, range}; }
constexpr Param out_signal(uint32_t slot, uint32_t buffer) {
    return {ParamKind::SignalOut, 0, slot, buffer, false, {}};
}
constexpr Param out_signal(uint32_t slot, uint32_t buffer, Range range) {
    return {ParamKind::SignalOut, 0, slot, buffer, true, range};
}

// (left downto right); left below right is a null range of length 0.
constexpr Range downto(int32_t left, int32_t right) {
    return {left, right, left >= right ? left - right + 1 : 0, -1};
}

// Parameters follow the procedure's frame header, each aligned to its size:
// an integer takes one word, a signal parameter a descriptor aligned to 8.
constexpr uint32_t param_size(const Param& p) {
    return p.kind == ParamKind::Integer ? 4u : static_cast<uint32_t>(sizeof(SignalParam));
}
constexpr uint32_t param_align(const Param& p) { return p.kind == ParamKind::Integer ? 4u : 8u; }

template <size_t N>
constexpr std::array<uint32_t, N + 1> frame_layout(const std::array<Param, N>& params) {
    std::array<uint32_t, N + 1> at{};
    uint32_t offset = frame_off::kProcFirstParam;
    for (size_t i = 0; i < N; ++i) {
        uint32_t a = param_align(params[i]);
        offset = (offset + a - 1) / a * a;
        at[i] = offset;
        offset += param_size(params[i]);
    }
    at[N] = offset;  // end of the parameters
    return at;
}

// Procedure: the compiled procedure, called directly with (image base, package
// area, frame record). PackageArea: image offset of its package's area.
// Process: the process object, relative to the instance record.
// FrameSize: the procedure's frame record size (parameters and locals).
template <auto Procedure, uint32_t PackageArea, uint32_t Process, uint32_t FrameSize, Param... Params>
struct ProcedureCall {
    static constexpr std::array<Param, sizeof...(Params)> params{Params...};
    static constexpr auto layout = frame_layout(params);
    static_assert(layout[sizeof...(Params)] <= FrameSize, "the frame record is smaller than the parameters");

    // Fills the parameter area; the frame header is left to the procedure.
    template <size_t I>
    [[gnu::always_inline]] static void place(uint8_t* frame, uint8_t* instance) {
        constexpr Param p = params[I];
        uint8_t* at = frame + layout[I];
        if constexpr (p.kind == ParamKind::Integer) {
            int32_t v = p.value;
            memcpy(at, &v, sizeof v);
        } else {
            auto* d = reinterpret_cast<SignalParam*>(at);
            d->tx_buffer = p.kind == ParamKind::SignalOut ? instance + p.buffer : nullptr;
            memcpy(d->slot_copy, instance + p.slot, sizeof d->slot_copy);
            if constexpr (p.has_range) d->range = p.range;
        }
    }

    template <size_t... I>
    [[gnu::always_inline]] static void build(uint8_t* frame, uint8_t* instance, std::index_sequence<I...>) {
        (place<I>(frame, instance), ...);
    }

    // The resume address holds the address of the resume point inside this
    // function, so the function must stay one copy: never inlined or cloned.
    // The address outlives the call on purpose: the next run jumps to it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
    [[gnu::noinline, gnu::noclone]] static void run(uint8_t* image, uint8_t* instance) {
        auto* process = reinterpret_cast<ProcessObject*>(instance + Process);
        alignas(8) uint8_t frame[FrameSize];
        if (process->resume != nullptr) goto *process->resume;
        goto call;
    resumed:
        process->waiting_flag = 0;
    call:
        build(frame, instance, std::make_index_sequence<sizeof...(Params)>{});
        Procedure(image, image + PackageArea, frame);
        process->waiting_flag = 1;
        process->resume = &&resumed;
    }
#pragma GCC diagnostic pop
};

}  // namespace velta::proc

// Defines the exported process function execute_<n> of one concurrent
// procedure call from a ProcedureCall instance (the instance may contain
// commas). The parameter names are prefixed so that they cannot hide names used
// in the instance's arguments.
#define VELTA_PROCEDURE_CALL(n, ...)                                               \
    VELTA_EXPORT void execute_##n(uint8_t* velta_image, uint8_t* velta_instance) { \
        __VA_ARGS__::run(velta_image, velta_instance);                             \
    }
