// The update function of a slice's internal clock net: the callback
// template with the slice's fifteen register processes as plain readers, in
// process order. Every slice instance has its own:
//
//   VELTA_NET_UPDATE(1182, velta::prim::SliceClockNet<layout::nets::slice1_clk::value,
//                                                     layout::instances::slice1::record>)
#pragma once

#include "frame/net_update.h"
#include "layout.h"

namespace velta::prim {

// Value: image offset of the net's value; Record: image offset of the
// slice instance's record.
template <uint32_t Value, uint32_t Record>
using SliceClockNet = net::Callback<
    Value, 1,
    net::Readers<net::plain(Record + ::layout::units::slice_c2775ebf::process::a_registers),
                 net::plain(Record + ::layout::units::slice_c2775ebf::process::b_registers),
                 net::plain(Record + ::layout::units::slice_c2775ebf::process::c_register),
                 net::plain(Record + ::layout::units::slice_c2775ebf::process::d_register),
                 net::plain(Record + ::layout::units::slice_c2775ebf::process::preadd_register),
                 net::plain(Record + ::layout::units::slice_c2775ebf::process::in_mode_register),
                 net::plain(Record + ::layout::units::slice_c2775ebf::process::product_register),
                 net::plain(Record + ::layout::units::slice_c2775ebf::process::op_mode_register),
                 net::plain(Record + ::layout::units::slice_c2775ebf::process::alu_mode_register),
                 net::plain(Record + ::layout::units::slice_c2775ebf::process::carry_select_register),
                 net::plain(Record + ::layout::units::slice_c2775ebf::process::carry_in_register),
                 net::plain(Record + ::layout::units::slice_c2775ebf::process::multsign_carry_register),
                 net::plain(Record + ::layout::units::slice_c2775ebf::process::carry_out_registers),
                 net::plain(Record + ::layout::units::slice_c2775ebf::process::result_registers),
                 net::plain(Record + ::layout::units::slice_c2775ebf::process::pattern_registers)>>;

}  // namespace velta::prim
