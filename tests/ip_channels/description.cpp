// Description of the test design ip_channels: one unit whose processes are
// concurrent procedure calls of the streaming-channel procedures, with the
// settings the operator wrappers use and with side bits, tails and the
// other selections. Every input is a top-level port, so the test drives the
// procedures' in parameters and reads what they drive.
//
// - hs_a .. hs_d: the handshake with (c1, c2) = (1, 1), (3, 1), (1, 0), (3, 0)
//   on the inputs hs_en, hs_spare, hs_rdy, hs_vld.
// - pack_plain: data width = channel width = 32, no flags, no tail (the
//   wrappers' setting). pack_side: data 8, flags 1, 3, 5, 6, a 4-element
//   tail, channel 16. pack_all: data 4, all six flags, channel 10. pack_56:
//   data 4, flags 5 and 6, channel 6.
// - unpack_plain: signed, width 32, no side band, no last bit (the
//   wrappers' setting); unpack_wide: the same into 64 elements; unpack_side:
//   unsigned field code 7, side widths (2, 0, 1, 0, 0, 0, 3), last bit;
//   unpack_bit: unsigned field code 3, one side width 2, no last bit.
#include "kernel/design/description.h"

using namespace velta::design;

void velta_describe(Design& d) {
    Unit& top = d.unit("top");
    top.port("hs_en", Type::std_logic())
        .port("hs_spare", Type::std_logic())
        .port("hs_rdy", Type::std_logic())
        .port("hs_vld", Type::std_logic())
        .port("d32", Type::downto(31, 0))
        .port("d8", Type::downto(7, 0))
        .port("d4", Type::downto(3, 0));
    for (const char* b : {"b1", "b2", "b3", "b4", "b5", "b6"}) top.port(b, Type::std_logic());
    top.port("tail4", Type::downto(3, 0)).port("uin32", Type::downto(31, 0)).port("uin16", Type::downto(15, 0));
    for (const char* k : {"a", "b", "c", "d"}) {
        top.port(std::string("ready_") + k, Type::std_logic()).port(std::string("valid_") + k, Type::std_logic());
    }
    top.port("chan32", Type::downto(31, 0))
        .port("chan16", Type::downto(15, 0))
        .port("chan10", Type::downto(9, 0))
        .port("chan6", Type::downto(5, 0))
        .port("u_data32", Type::downto(31, 0))
        .port("u_data64", Type::downto(63, 0))
        .port("u_data8", Type::downto(7, 0))
        .port("u_side6", Type::downto(5, 0))
        .port("u_last", Type::std_logic())
        .port("u_data4", Type::downto(3, 0))
        .port("u_side2", Type::downto(1, 0))
        .port("plain_side", Type::downto(0, 0))
        .port("plain_last", Type::std_logic())
        .port("wide_side", Type::downto(0, 0))
        .port("wide_last", Type::std_logic())
        .port("bit_last", Type::std_logic());

    const std::vector<std::string> handshake_in = {"hs_en", "hs_spare", "hs_rdy", "hs_vld"};
    const std::vector<std::string> bits = {"b1", "b2", "b3", "b4", "b5", "b6", "tail4"};
    auto with = [](std::vector<std::string> v, const char* s) {
        v.push_back(s);
        return v;
    };
    top.process("hs_a", "execute_1").drives("ready_a").drives("valid_a").reads(handshake_in);
    top.process("hs_b", "execute_2").drives("ready_b").drives("valid_b").reads(handshake_in);
    top.process("hs_c", "execute_3").drives("ready_c").drives("valid_c").reads(handshake_in);
    top.process("hs_d", "execute_4").drives("ready_d").drives("valid_d").reads(handshake_in);
    top.process("pack_plain", "execute_5").drives("chan32").reads(with(bits, "d32"));
    top.process("pack_side", "execute_6").drives("chan16").reads(with(bits, "d8"));
    top.process("pack_all", "execute_7").drives("chan10").reads(with(bits, "d4"));
    top.process("pack_56", "execute_8").drives("chan6").reads(with(bits, "d4"));
    top.process("unpack_plain", "execute_9").drives("u_data32").drives("plain_side").drives("plain_last").reads({"uin32"});
    top.process("unpack_wide", "execute_10").drives("u_data64").drives("wide_side").drives("wide_last").reads({"uin32"});
    top.process("unpack_side", "execute_11").drives("u_data8").drives("u_side6").drives("u_last").reads({"uin16"});
    top.process("unpack_bit", "execute_12").drives("u_data4").drives("u_side2").drives("bit_last").reads({"uin16"});

    d.instance("top", "top");
    d.package("ieee_std_logic_1164", 0x260);
    d.package("ieee_numeric_std", 0xF0);
    d.package("fp_config", 0x648);
    add_std_logic_tables(d);
    add_type_records(d);

    for (const char* in : {"hs_en", "hs_spare", "hs_rdy", "hs_vld", "d32", "d8", "d4", "b1", "b2", "b3", "b4", "b5",
                           "b6", "tail4", "uin32", "uin16"}) {
        d.top_port(in, Dir::In, std::string("top.") + in);
    }
    for (const char* out : {"ready_a", "valid_a", "ready_b", "valid_b", "ready_c", "valid_c", "ready_d", "valid_d",
                            "chan32", "chan16", "chan10", "chan6", "u_data32", "u_data64", "u_data8", "u_side6",
                            "u_last", "u_data4", "u_side2", "plain_side", "plain_last", "wide_side", "wide_last",
                            "bit_last"}) {
        d.top_port(out, Dir::Out, std::string("top.") + out);
    }
}
