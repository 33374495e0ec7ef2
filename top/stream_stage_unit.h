// Description of the stream stage unit, shared by every deliverable.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/design/description.h"

namespace velta::top {

// Export names of the stage's six processes, in process order.
struct StreamStageExports {
    std::string flag_register;   // flag, on the rising edge of clk
    std::string copy_data;       // data_out <= data_in
    std::string make_s13;        // s13 <= s6 and not s4 and flag
    std::string make_flag_next;  // flag_next <= s7 or (not s6 and flag) or s4
    std::string copy_s10;        // s10 <= flag_next
    std::string copy_s9;         // s9 <= s13
};

// Adds the unit "stream_stage" with a bus of bus_width elements. Its ports,
// in order: clk, rst, enable, s4, data_in, s6, s7, data_out, s9, s10; its
// signals flag, flag_next, s13. The process labels are the member names of
// StreamStageExports.
void describe_stream_stage(design::Design& d, uint32_t bus_width, const StreamStageExports& exports);

}  // namespace velta::top
