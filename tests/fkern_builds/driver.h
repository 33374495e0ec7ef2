// A floating-point build's top level driven through the host interface, one
// transaction at a time: the protocol every build shares (reset, the clock,
// the input channels with their valids, start, done and the output
// channels), for the builds' end-to-end tests and, with the controller's
// children played, the controllers' tests (tests/fkern_controllers).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/fkern_build.h"
#include "tests/fkern_reference/fkern_reference.h"
#include "tests/support/host_design.h"

namespace fkern_test {

using velta::fkern::Variant;
using velta::fkern_ref::TableKernel;
using velta::fkern_ref::TableResults;

// What a test needs of one build.
struct Build {
    Variant variant;
    const char* name;         // the deliverable
    uint32_t states;          // N, the controller's states
    uint32_t waiting_branch;  // the branch that waits for the table kernel
    uint32_t inputs, outputs;
    // The outputs of one transaction, from the composed reference.
    std::vector<uint32_t> (*reference)(const std::vector<uint32_t>& in, const TableKernel& table);
};
extern const Build kBuildA, kBuildB, kBuildC;

// The cycles the table kernel takes from its start to its ready: the
// controller's waiting state lasts this long, and a transaction whose inputs
// are there takes N + kTableCycles - 1 cycles.
constexpr uint32_t kTableCycles = 6;

// The 32 characters of a word, bit 31 first; and back (nothing unless every
// character is '0' or '1').
std::string levels(uint32_t word);
std::optional<uint32_t> known(const std::string& levels);

class Driver : public velta::test_host::HostDesign {
public:
    static constexpr uint64_t kHalfPeriod = 5000;  // ps
    static constexpr uint64_t kStep = 10;          // ps

    // Opens `deliverable` (the build itself, or a test design holding its
    // top level) under the working directory.
    Driver(const Build& b, const char* deliverable);
    virtual ~Driver() = default;

    const Build& info() const { return build_; }

    // A reset edge with everything idle: rst, then rst '0', ce '1', start
    // '0', every valid '0' and every input word 0.
    void reset();
    // One clock period: the low phase, the rising edge, the high phase;
    // returns with everything the edge caused settled and the falling edge
    // pending.
    virtual void cycle();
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

private:
    const Build& build_;
};

// Random inputs: mostly words of the kinds where cores go wrong, some
// anything.
std::vector<std::vector<uint32_t>> random_inputs(const Build& b, uint64_t seed, int count);

// The transactions back to back, each presented while the last one's
// results are shown, after a reset; the number of those whose results differ
// from the reference with this table kernel (the first few reported).
int mismatches(Driver& d, const std::vector<std::vector<uint32_t>>& cases, const TableKernel& table);

}  // namespace fkern_test
