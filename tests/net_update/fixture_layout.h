// A small made-up design image shared by the fixture functions and the tests:
// where each fixture net, port net, process object and instance record lies.
// The fixtures are named after the nets whose shape they copy.
#pragma once

#include <cstdint>

#include "frame/records.h"

namespace fixture {

constexpr uint32_t kImageSize = 0x10000;

// Signal net i: header at header(i), value right after it, previous value
// (callback nets) right after the value.
constexpr uint32_t header(uint32_t i) { return 0x1000 + i * 0x100; }
constexpr uint32_t value(uint32_t i) { return header(i) + velta::kNetHeaderSize; }

// Port net i: record at port(i), value at port_value(i).
constexpr uint32_t port(uint32_t i) { return 0x8000 + i * 0x80; }
constexpr uint32_t port_value(uint32_t i) { return port(i) + velta::kPortNetHeaderSize; }

// Process object i.
constexpr uint32_t proc(uint32_t i) { return 0xA000 + i * 0x50; }

// ---- Port nets ----
namespace f713 { constexpr uint32_t value = port_value(0), size = 4; }
namespace f712 { constexpr uint32_t value = port_value(1), size = 1, reader = proc(1); }
namespace f1000 { constexpr uint32_t value = port_value(2), size = 1, reader1 = proc(2), reader2 = proc(3); }

// ---- Signal nets without ranges or callbacks ----
namespace f951 { constexpr uint32_t net = 0, size = 16, reader = proc(4); }
namespace f666 { constexpr uint32_t net = 1, size = 1, target = port(3); }
namespace f662 { constexpr uint32_t net = 2, size = 1, target = port(4), reader = proc(5); }
namespace f670 { constexpr uint32_t net = 3, size = 1, target = port(5), first = 6, count = 2; }
namespace f1732 { constexpr uint32_t net = 4, size = 1, target = port(6), first = 8, count = 4; }
namespace f1731 { constexpr uint32_t net = 5, size = 1, target = port(7), first = 12, count = 5; }
namespace f963 { constexpr uint32_t net = 6, size = 1, target1 = port(8), target2 = port(9); }
namespace f923 { constexpr uint32_t net = 7, size = 1, target1 = port(10), target2 = port(11), target3 = port(12); }
namespace f5435 { constexpr uint32_t net = 8, size = 1, target1 = port(13), target2 = port(14), reader = proc(17); }

// ---- Range-wake nets ----
namespace f1360 { constexpr uint32_t net = 9, size = 27, reader = proc(18), r0_15 = proc(19); }
namespace f3576 { constexpr uint32_t net = 10, size = 8, target = port(15), reader = proc(20); }
namespace f3570 { constexpr uint32_t net = 11, size = 2, target = port(16), reader = proc(21); }
namespace f1784 { constexpr uint32_t net = 12, size = 6, target = port(19), r0_3 = proc(22), r0 = proc(23); }
namespace f1888 { constexpr uint32_t net = 13, size = 20, target = port(20), r0_15 = proc(24), r0 = proc(25); }
namespace f3568 {
constexpr uint32_t net = 14, size = 26, target = port(21), reader = proc(26);
// Ranges 0..0, 1..22, 23..25 holding 23..23 and 24..24; 23..23 is read by the reader of 1..22.
constexpr uint32_t r0 = proc(27), r1_22 = proc(28), r23_25 = proc(29), r23 = r1_22, r24 = proc(30);
}  // namespace f3568

// ---- Callback nets ----
// Clock nets: plain readers only, consecutive process objects from `first`.
namespace f11 { constexpr uint32_t net = 15, size = 1, first = 40, count = 29; }
namespace f780 { constexpr uint32_t net = 16, size = 1, first = 70, count = 18; }
namespace f1182 { constexpr uint32_t net = 17, size = 1, first = 90, count = 15; }
namespace f536 { constexpr uint32_t net = 18, size = 1, reader = proc(31); }
namespace f857 { constexpr uint32_t net = 19, size = 32, reader = proc(32); }
namespace f589 { constexpr uint32_t net = 20, size = 64, reader = proc(33); }
namespace f603 { constexpr uint32_t net = 21, size = 0, reader = proc(32); }
namespace f577 { constexpr uint32_t net = 22, size = 1, target = port(17), reader = proc(32); }
namespace f609 { constexpr uint32_t net = 23, size = 1, reader = proc(31), plain = proc(34); }
namespace f1788 { constexpr uint32_t net = 24, size = 1; }
// A made-up callback net of 4 bytes with a plain reader and one target, to show
// how a partial span is kept, handed on and forwarded (transaction_9001).
namespace fspan { constexpr uint32_t net = 25, size = 4, target = port(18), reader = proc(35); }

// ---- Concurrent procedure calls ----
// One instance record holding the actuals' slots and the three processes, each
// process object followed by its transaction buffers.
constexpr uint32_t kInstance = 0xE000;
constexpr uint32_t kPackageArea = 0xD000;
constexpr uint32_t slot(uint32_t i) { return 0x20 + i * velta::kScalarSlotSize; }  // instance-relative

namespace handshake {
constexpr uint32_t process = 0x800, frame = 0x1D0;
constexpr uint32_t buffer1 = process + 0x50, buffer2 = buffer1 + velta::tx_buffer_size(1);
}  // namespace handshake
namespace pack {
constexpr uint32_t process = 0x900, frame = 0x2D0, buffer = process + 0x50;
}  // namespace pack
namespace unpack {
constexpr uint32_t process = 0xA00, frame = 0x190;
constexpr uint32_t buffer_data = process + 0x50, buffer_side = buffer_data + velta::tx_buffer_size(32),
                   buffer_last = buffer_side + velta::tx_buffer_size(1);
}  // namespace unpack

// A callback net read by the handshake process (transaction_3483).
namespace f3483 { constexpr uint32_t net = 26, size = 1, reader = kInstance + handshake::process; }

}  // namespace fixture
