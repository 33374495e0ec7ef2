// A controller test design driven through the host interface, with the
// controller's children played by the test: the binding plan of
// top/controller/binding.h says which top-level port is which child's port,
// and the children behave as the full design's children do:
// - a multiplier lane: its result is the product of its two operands
//   (tests/fp_reference), without a clock edge;
// - an add/subtract core: at each rising edge with its ce '1' it registers
//   its operands (and operation) and shows the result of the operands it
//   registered at the previous such edge: two enabled edges from operands
//   to result; with ce not '1' it holds;
// - the table kernel: its six-state handshake (a rising edge with rst '1'
//   puts it into its first state; with ce '1' it leaves the first state when
//   start is not '0', registering its operand, and every other state at once,
//   the sixth back to the first); its results are the stand-in's for the
//   operand it registered, shown in its sixth state only (all 'X' in the
//   others, so that a controller that takes them at another time shows it);
//   done, idle and ready as the table kernel drives them.
// Words the children cannot compute (an operand with a metavalue) give all
// 'X'.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/fkern_builds/driver.h"
#include "top/controller/binding.h"

namespace fkern_ctl_test {

using fkern_test::Build;
using fkern_test::kBuildA;
using fkern_test::kBuildB;
using fkern_test::kBuildC;
using fkern_test::kTableCycles;
using fkern_test::levels;
using fkern_test::TableKernel;
using fkern_test::TableResults;
using velta::fkern::Variant;

// The controller test design of a build (its name with "_ctl").
std::string deliverable(const Build& b);

// The table kernel stand-in: results that depend on every bit of the
// operand: C in [0.5, 1) and S in [0.25, 0.5), each with a
// sign of its own.
TableResults table_stand_in(uint32_t operand);

// The one-hot code of branch k's state: '1' at position N - k.
std::string state_code(uint32_t n, uint32_t k);

class Bench : public fkern_test::Driver {
public:
    static constexpr uint64_t kStep = 10;  // ps: the children answer this long after a change

    explicit Bench(const Build& b);

    // One clock period with the children played: the low phase (the inputs
    // set before it settle), the rising edge, the high phase; returns with
    // everything the edge caused settled and the falling edge pending.
    void cycle() override;

    // The state vector.
    std::string state() { return examine("state"); }
    // Branch k's state code, and which branch the state is in (0: none).
    std::string code(uint32_t k) const { return state_code(info().states, k); }
    uint32_t branch();

    // The table kernel's state (0 before its first reset).
    int table_state() const { return table_.state; }
    // The next result the core takes from its registered operands is this
    // word instead (once), for tests that need a particular word there.
    void override_core(size_t core, uint32_t result) { cores_[core].override_next = result; }
    // How often each core registered operands (edges with ce '1').
    uint32_t core_loads(size_t core) const { return cores_[core].loads; }

private:
    struct Core {
        bool loaded = false;
        std::string a, b, op;
        std::string out;
        std::optional<uint32_t> override_next;
        uint32_t loads = 0;
    };
    struct Table {
        int state = 0;
        uint32_t operand = 0;
        bool operand_known = false;
    };
    struct Sample {
        char rst;
        std::array<char, 2> core_ce;
        std::array<std::string, 2> core_a, core_b, core_op;
        char table_ce, table_start;
        std::string table_operand;
    };

    Sample sample();
    void clock_children(const Sample& s);
    // Lane results and the table kernel's combinational outputs from what
    // the controller drives now.
    void update_combinational();
    void force_if_changed(const char* port, const std::string& v);

    const velta::fkern::binding::Plan& plan_;
    std::array<Core, 2> cores_;
    Table table_;
    std::vector<std::pair<std::string, std::string>> forced_;
};

}  // namespace fkern_ctl_test
