// The library code of the test designs prim_cells and prim_cells_alt beside
// the primitives' own: its entry points and the carry chain's probe (the
// update functions of the five slices' clock nets are generated).
#include "frame/entry_points.h"
#include "layout.h"
#include "tests/support/design_code.h"

using namespace velta;

namespace {

// The build names the deliverable and its snapshot (the design is built twice).
constexpr frame::Snapshot kSnapshot{VELTA_SNAPSHOT_PATHS(PRIM_DELIVERABLE, PRIM_SNAPSHOT), nullptr, 0,
                                    layout::registered::access_variables.data(),
                                    static_cast<uint32_t>(layout::registered::access_variables.size())};

}  // namespace

VELTA_SNAPSHOT_ENTRY_POINTS(kSnapshot)

// probe: counts its runs; each carry with an event in this cycle gets the
// count as its 8-element "seen" value.
VELTA_EXPORT void execute_1(uint8_t*, uint8_t* record) {
    namespace C = layout::units::chain;
    int32_t runs;
    memcpy(&runs, record + C::field::runs, 4);
    ++runs;
    memcpy(record + C::field::runs, &runs, 4);
    const uint32_t carries[4] = {C::slot::c1, C::slot::c2, C::slot::c3, C::slot::c4};
    const uint32_t seen[4] = {C::slot::seen1, C::slot::seen2, C::slot::seen3, C::slot::seen4};
    const uint32_t buffers[4] = {C::buffer::probe::seen1, C::buffer::probe::seen2, C::buffer::probe::seen3,
                                 C::buffer::probe::seen4};
    for (int i = 0; i < 4; ++i) {
        if (qel_vhdl_event(record + carries[i], 0, 1) != 1) continue;
        test_design::put_number(tx_value(record + buffers[i]), 8, static_cast<uint32_t>(runs));
        qel_vhdl_schedule_transaction_signal_fast_setback0(record + seen[i], record + buffers[i], 8);
    }
}
