/*
 * Declares the unit "stream_stage" in a Design: ten ports and three internal signals, then six
 * processes. Each process is bound to the export name that StreamStageExports gives it and is told
 * which signal it drives and which signals it reads. Only the two data buses depend on bus_width.
 */
#include "top/stream_stage_unit.h"

namespace velta::top {

void describe_stream_stage(design::Design& d, uint32_t bus_width, const StreamStageExports& exports) {
    using design::Type;
    // top is the highest element index of the buses, so a bus_width of 8 gives data_in and
    // data_out the range 7 downto 0.
    const int32_t top = static_cast<int32_t>(bus_width) - 1;
    design::Unit& u = d.unit("stream_stage");
    u.port("clk", Type::std_logic());
    u.port("rst", Type::std_logic());
    u.port("enable", Type::std_logic());
    u.port("s4", Type::std_logic());
    u.port("data_in", Type::downto(top, 0));
    u.port("s6", Type::std_logic());
    u.port("s7", Type::std_logic());
    u.port("data_out", Type::downto(top, 0));
    u.port("s9", Type::std_logic());
    u.port("s10", Type::std_logic());
    u.signal("flag", Type::std_logic());
    u.signal("flag_next", Type::std_logic());
    u.signal("s13", Type::std_logic());

    u.process("flag_register", exports.flag_register).drives("flag").reads({"clk"});
    u.process("copy_data", exports.copy_data).drives("data_out").reads({"data_in"});
    u.process("make_s13", exports.make_s13).drives("s13").reads({"s6", "s4", "flag"});
    u.process("make_flag_next", exports.make_flag_next).drives("flag_next").reads({"s7", "s6", "flag", "s4"});
    u.process("copy_s10", exports.copy_s10).drives("s10").reads({"flag_next"});
    u.process("copy_s9", exports.copy_s9).drives("s9").reads({"s13"});
}

}  // namespace velta::top
