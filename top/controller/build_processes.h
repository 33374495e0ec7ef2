// What the three builds' controller process files share, included by each
// after its generated "layout.h": the names of the controller unit's slots,
// buffers and literals, the process target, the sequencer's next-state rule,
// and the process families every controller has in the same shape (the
// state register and handshake gates, a decoded state position, an input
// channel, an output channel). The families expand against the including
// file's one-hot sequencer `kSeq`.
#pragma once

#include "frame/named_exports.h"
#include "top/controller/controller.h"

namespace velta::fkern::ctl::build {

namespace L = layout::units::controller;
namespace S = L::slot;
namespace lit = layout::literals;

inline bool on(uint8_t* record, uint32_t slot) { return is_one(record, slot); }

// The next state of a build's sequencer, from the image's codes q and go: the
// first branch leaves while enabled with no input channel missing (else
// `stay_first`), branch `waiting` (counted from 0) while enabled and the
// table kernel's `ready` is not '0' (else `stay_waiting`), every other branch
// at once.
template <uint32_t N>
void sequencer_next_state(uint8_t* image, uint8_t* record, const OneHot<N>& seq, const uint32_t (&q)[N],
                          const uint32_t (&go)[N], uint32_t stay_first, uint32_t waiting, uint32_t ready,
                          uint32_t stay_waiting, Target t) {
    one_hot_next_state<N>(
        image, record, seq.state, q, lit::ctl_others,
        [&](uint32_t b) {
            if (b == 0) return on(record, seq.ce) && !is_true(record, seq.stall) ? go[0] : stay_first;
            if (b == waiting) return on(record, seq.ce) && !is_zero(record, ready) ? go[b] : stay_waiting;
            return go[b];
        },
        t);
}

}  // namespace velta::fkern::ctl::build

// The one target of a process: the signal's slot and the process's buffer.
#define TARGET(label, signal) (Target{S::signal, L::buffer::label::signal})

// The state register and the handshake gates: done and ready while the last
// state presents, idle in the first state without start.
#define VELTA_CTL_SEQUENCER_GATES                                                                                 \
    VELTA_PROCESS(controller, reg_state) {                                                                       \
        state_register(image, record, kSeq, lit::ctl_state_reset, TARGET(reg_state, state));                     \
    }                                                                                                            \
    VELTA_PROCESS(controller, drive_done) { presenting_gate(record, kSeq, TARGET(drive_done, done)); }           \
    VELTA_PROCESS(controller, drive_idle) { idle_gate(record, kSeq, TARGET(drive_idle, idle)); }                 \
    VELTA_PROCESS(controller, drive_ready) { presenting_gate(record, kSeq, TARGET(drive_ready, ready)); }

// Position p of the state vector: is_p<p> compares it with '1', dec_p<p>
// copies that as a std_logic.
#define VELTA_CTL_DECODE(p)                                                                                       \
    VELTA_PROCESS(controller, decode_p##p) {                                                                     \
        decode(image, record, S::state, p, lit::ctl_one_p##p, TARGET(decode_p##p, is_p##p));                   \
    }                                                                                                            \
    VELTA_PROCESS(controller, copy_p##p) { boolean(record, S::is_p##p, TARGET(copy_p##p, dec_p##p)); }

// Input channel k: its seen flag and hold register, the take gate, whether it
// has a word (live or held) and the word it gives.
#define VELTA_CTL_CHANNEL(k)                                                                                      \
    VELTA_PROCESS(controller, reg_in##k##_seen) {                                                                \
        valid_flag_register(record, kSeq, S::in##k##_take, S::in##k##_valid, TARGET(reg_in##k##_seen, in##k##_seen)); \
    }                                                                                                            \
    VELTA_PROCESS(controller, reg_in##k##_hold) {                                                                \
        input_register(image, record, kSeq, S::in##k##_valid, S::in##k##_data, lit::ctl_in##k##_reset, 32,        \
                       TARGET(reg_in##k##_hold, in##k##_hold));                                                  \
    }                                                                                                            \
    VELTA_PROCESS(controller, drive_in##k##_take) {                                                              \
        take_gate(record, kSeq, S::in##k##_valid, TARGET(drive_in##k##_take, in##k##_take));                     \
    }                                                                                                            \
    VELTA_PROCESS(controller, drive_in##k##_have) {                                                              \
        hold(record, S::in##k##_valid, S::in##k##_seen, TARGET(drive_in##k##_have, in##k##_have));               \
    }                                                                                                            \
    VELTA_PROCESS(controller, drive_in##k##_cur) {                                                               \
        mux(record, S::in##k##_valid, S::in##k##_data, S::in##k##_hold, 32, TARGET(drive_in##k##_cur, in##k##_cur)); \
    }

// Output channel k: the word of signal `source`, valid while the last state
// presents.
#define VELTA_CTL_OUTPUT(k, source)                                                                               \
    VELTA_PROCESS(controller, drive_out##k##_data) {                                                             \
        slice(record, S::source, 0, 32, TARGET(drive_out##k##_data, out##k##_data));                             \
    }                                                                                                            \
    VELTA_PROCESS(controller, drive_out##k##_valid) {                                                            \
        presenting_gate(record, kSeq, TARGET(drive_out##k##_valid, out##k##_valid));                             \
    }
