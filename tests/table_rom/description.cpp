// Description of the test design table_rom_bench: two variants of the table
// ROM unit of top/, each port's address, enable and data and the clock on a
// signal of the root unit, and so on a top-level port.
#include "kernel/design/description.h"
#include "tests/table_rom/contents.h"
#include "top/table_rom_unit.h"

using namespace velta::design;

void velta_describe(Design& d) {
    Unit& bench = d.unit("bench");
    bench.port("clk", Type::std_logic());
    for (const char* rom : {"a", "b"}) {
        for (const char* k : {"0", "1"}) {
            const std::string p = std::string(rom) + "_";
            bench.port(p + "addr" + k, Type::downto(10, 0), sl_fill(11, '0'));
            bench.port(p + "ce" + k, Type::std_logic());
            bench.port(p + "q" + k, Type::downto(15, 0));
        }
    }
    velta::top::describe_table_rom(
        d, {"table_rom_a", table_rom_bench::words_a(), table_rom_bench::kSubstituteA, "execute_1", "execute_2",
            "execute_3"});
    velta::top::describe_table_rom(
        d, {"table_rom_b", table_rom_bench::words_b(), table_rom_bench::kSubstituteB, "execute_4", "execute_5",
            "execute_6"});
    d.package("ieee_std_logic_arith", 0x40);

    d.instance("bench", "bench");
    d.instance("rom_a", "table_rom_a", "bench");
    d.instance("rom_b", "table_rom_b", "bench");
    d.top_port("clk", Dir::In, "bench.clk");
    for (const char* rom : {"a", "b"}) {
        const std::string instance = std::string("rom_") + rom;
        d.connect(instance, "clk", "bench.clk");
        for (const char* port : {"addr0", "ce0", "q0", "addr1", "ce1", "q1"}) {
            const std::string signal = std::string(rom) + "_" + port;
            d.connect(instance, port, "bench." + signal);
            const bool output = port[0] == 'q';
            d.top_port(signal, output ? Dir::Out : Dir::In, "bench." + signal);
        }
    }
}
