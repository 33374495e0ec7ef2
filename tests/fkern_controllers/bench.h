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

#include "frame/fkern_build.h"
#include "tests/fkern_reference/fkern_reference.h"
#include "tests/support/host_design.h"
#include "top/controller/binding.h"

namespace fkern_ctl_test {

using velta::fkern::Variant;
using velta::fkern_ref::TableKernel;
using velta::fkern_ref::TableResults;

// What a test needs of one build's controller.
struct Build {
    Variant variant;
    const char* deliverable;
    uint32_t states;          // N
    uint32_t waiting_branch;  // the branch that waits for the table kernel
    uint32_t inputs, outputs;
    // The outputs of one transaction, from the composed reference.
    std::vector<uint32_t> (*reference)(const std::vector<uint32_t>& in, const TableKernel& table);
};
extern const Build kBuildA, kBuildB, kBuildC;
const Build& build(Variant v);

// The table kernel stand-in: results that depend on every bit of the
// operand: result_a in [0.5, 1) and result_b in [0.25, 0.5), each with a
// sign of its own.
TableResults table_stand_in(uint32_t operand);

// The cycles the table kernel takes from its start to its ready: the
// controller's waiting state lasts this long.
constexpr uint32_t kTableCycles = 6;

// The one-hot code of branch k's state: '1' at position N - k.
std::string state_code(uint32_t n, uint32_t k);

// The 32 characters of a word, bit 31 first.
std::string levels(uint32_t word);

class Bench : public velta::test_host::HostDesign {
public:
    static constexpr uint64_t kHalfPeriod = 5000;  // ps
    static constexpr uint64_t kStep = 10;          // ps: the children answer this long after a change

    explicit Bench(const Build& b);

    const Build& info() const { return build_; }

    // A reset edge with everything idle: rst, then rst '0', ce '1', start
    // '0', every valid '0'; the controller in its first state.
    void reset();
    // One clock period with the children played: the low phase (the inputs
    // set before it settle), the rising edge, the high phase; returns with
    // everything the edge caused settled and the falling edge pending.
    void cycle();
    // in<k> := words[k] with every valid '1'.
    void present(const std::vector<uint32_t>& words);
    // Every valid '0'.
    void withdraw();
    // Cycles until done is '1' (at most `limit`); the number of cycles, or
    // 0 when done did not come.
    uint32_t run_to_done(uint32_t limit = 100);
    // Presents the words, waits for done and returns the outputs; start is
    // '1' from then on.
    std::vector<uint32_t> transaction(const std::vector<uint32_t>& words);
    // The outputs as words (out<k>), and their valids.
    std::vector<uint32_t> outputs();
    std::string valids();

    char get(const char* port) { return examine(port).at(0); }
    // A 32-element port as a word; fails the test unless every element is
    // '0' or '1'.
    uint32_t word(const char* port);
    // The state vector.
    std::string state() { return examine("state"); }
    // Branch k's state code, and which branch the state is in (0: none).
    std::string code(uint32_t k) const { return state_code(build_.states, k); }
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

    const Build& build_;
    const velta::fkern::binding::Plan& plan_;
    std::array<Core, 2> cores_;
    Table table_;
    std::vector<std::pair<std::string, std::string>> forced_;
};

}  // namespace fkern_ctl_test
