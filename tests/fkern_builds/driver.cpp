/*
 * Implements the shared driver: the three builds' descriptions with their reference adapters,
 * conversion between words and 32-character level strings, and the Driver's protocol steps built
 * on HostDesign's set, run and examine. A reset comes first. Presenting inputs, raising start and
 * running to done make one transaction, and transaction() chains these so mismatches() can run
 * cases back to back, each presented while the previous results are shown. A word read back must
 * be all '0' or '1', or the test fails.
 */
#include "tests/fkern_builds/driver.h"

#include <gtest/gtest.h>

#include "tests/fp_reference/fp_random.h"

namespace fkern_test {

namespace ref = velta::fkern_ref;

namespace {

// The reporting hook handed to HostDesign records a failure without aborting the test.
void fail(const char* what, const char* message) { ADD_FAILURE() << what << ": " << message; }

// Each adapter takes the inputs by position (at() throws if there are too few) and copies the
// reference's result into a vector.
std::vector<uint32_t> reference_a(const std::vector<uint32_t>& in, const TableKernel& t) {
    const auto r = ref::fkern_a(in.at(0), in.at(1), in.at(2), in.at(3), t);
    return {r.begin(), r.end()};
}
std::vector<uint32_t> reference_b(const std::vector<uint32_t>& in, const TableKernel& t) {
    const auto r = ref::fkern_b(in.at(0), in.at(1), in.at(2), t);
    return {r.begin(), r.end()};
}
std::vector<uint32_t> reference_c(const std::vector<uint32_t>& in, const TableKernel& t) {
    const auto r = ref::fkern_c(in.at(0), in.at(1), in.at(2), t);
    return {r.begin(), r.end()};
}

}  // namespace

// The fields are, in order: variant, deliverable, states, waiting branch, inputs, outputs and
// reference. For example, fkern_a's 12 states give 12 + 6 - 1 = 17 cycles to done with its inputs
// present.
const Build kBuildA{Variant::A, "fkern_a", 12, 8, 4, 4, reference_a};
const Build kBuildB{Variant::B, "fkern_b", 10, 2, 3, 5, reference_b};
const Build kBuildC{Variant::C, "fkern_c", 6, 2, 3, 2, reference_c};

std::string levels(uint32_t word) { return velta::test_host::binary(word, 32); }

// Bit 31 comes first, and each '1' shifts in a one; a 'U', 'X' or 'H', or a wrong length, gives
// nothing.
std::optional<uint32_t> known(const std::string& v) {
    if (v.size() != 32) return std::nullopt;
    uint32_t w = 0;
    for (char c : v) {
        if (c != '0' && c != '1') return std::nullopt;
        w = (w << 1) | (c == '1');
    }
    return w;
}

Driver::Driver(const Build& b, const char* deliverable) : HostDesign(deliverable, ".", fail), build_(b) {}

void Driver::reset() {
    set("clk", '0');
    set("rst", '1');
    set("ce", '1');
    set("start", '0');
    withdraw();
    // Defined words behind the dropped valids: a word forced together with
    // its valid reaches the controller a few delta cycles after the valid,
    // and an input never forced would meanwhile be all 'U' there.
    for (uint32_t k = 0; k < build_.inputs; ++k) set_word(("in" + std::to_string(k)).c_str(), 0);
    // This rising edge, with rst '1', performs the reset; rst drops only after it.
    cycle();
    set("rst", '0');
}

// Both half-periods are in ps; clk rises mid-period, so the edge's effects have settled before
// returning.
void Driver::cycle() {
    run(kHalfPeriod);
    set("clk", '1');
    run(kHalfPeriod);
    set("clk", '0');
}

void Driver::withdraw() {
    for (uint32_t k = 0; k < build_.inputs; ++k) set(("in" + std::to_string(k) + "_valid").c_str(), '0');
}

void Driver::present(const std::vector<uint32_t>& words) {
    for (uint32_t k = 0; k < build_.inputs; ++k) {
        const std::string n = std::to_string(k);
        set_word(("in" + n).c_str(), words.at(k));
        set(("in" + n + "_valid").c_str(), '1');
    }
}

// Counting starts at 1, so a returned 0 means only that done never came within the limit.
uint32_t Driver::run_to_done(uint32_t limit) {
    for (uint32_t n = 1; n <= limit; ++n) {
        cycle();
        if (get("done") == '1') return n;
    }
    return 0;
}

std::vector<uint32_t> Driver::transaction(const std::vector<uint32_t>& words) {
    present(words);
    set("start", '1');
    // start stays '1' afterwards, so the next call's present() lands while these results are still
    // out.
    if (run_to_done() == 0) ADD_FAILURE() << "no done";
    return outputs();
}

std::vector<uint32_t> Driver::outputs() {
    std::vector<uint32_t> out;
    for (uint32_t k = 0; k < build_.outputs; ++k) out.push_back(word(("out" + std::to_string(k)).c_str()));
    return out;
}

std::string Driver::valids() {
    std::string v;
    for (uint32_t k = 0; k < build_.outputs; ++k) v += get(("out" + std::to_string(k) + "_valid").c_str());
    return v;
}

uint32_t Driver::word(const char* port) {
    const std::string v = examine(port);
    const auto w = known(v);
    if (!w) {
        ADD_FAILURE() << port << " is " << v;
        // After the failure, a sentinel is returned so that outputs() still yields a full vector.
        return 0xDEADBEEF;
    }
    return *w;
}

std::vector<std::vector<uint32_t>> random_inputs(const Build& b, uint64_t seed, int count) {
    velta::fp_ref::Rng rng(seed);
    std::vector<std::vector<uint32_t>> cases;
    for (int n = 0; n < count; ++n) {
        std::vector<uint32_t> in;
        // About one word in eight is fully random (below(8) == 0); the rest come from
        // interesting_word.
        for (uint32_t k = 0; k < b.inputs; ++k)
            in.push_back(rng.below(8) == 0 ? velta::fp_ref::random_word(rng) : velta::fp_ref::interesting_word(rng));
        cases.push_back(in);
    }
    return cases;
}

int mismatches(Driver& d, const std::vector<std::vector<uint32_t>>& cases, const TableKernel& table) {
    d.reset();
    int count = 0;
    for (const auto& in : cases) {
        const auto got = d.transaction(in);
        EXPECT_EQ(d.valids(), std::string(d.info().outputs, '1'));
        const auto want = d.info().reference(in, table);
        // Every mismatch is counted, but only the first five are reported with their inputs.
        if (got != want && ++count <= 5) {
            std::string text;
            for (uint32_t w : in) text += " " + levels(w);
            ADD_FAILURE() << "inputs" << text;
            EXPECT_EQ(got, want);
        }
    }
    return count;
}

}  // namespace fkern_test
