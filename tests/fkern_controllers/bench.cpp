/*
 * Plays the controller's children around a test design: each clock period samples what the
 * controller drives, advances the simulated add/subtract cores and the six-state table kernel at
 * the rising edge, and drives their outputs back. cycle orders everything: settle the
 * combinational outputs, sample before the edge, raise clk, clock the children from the sample,
 * then settle again. force_if_changed sits under every output so a port is forced only when its
 * word changes. The cores, the table state and the last forced words persist across cycles in the
 * Bench.
 */
#include "tests/fkern_controllers/bench.h"

#include <gtest/gtest.h>

#include "tests/fp_reference/fp_reference.h"

namespace fkern_ctl_test {

namespace binding = velta::fkern::binding;
using fkern_test::known;

namespace {

// Word given whenever an operand carries a metavalue, and for a core's result before it has one.
const std::string kUnknown(32, 'X');

std::string product(const std::string& a, const std::string& b) {
    const auto x = known(a), y = known(b);
    return x && y ? levels(velta::fp_ref::mul_f32(*x, *y)) : kUnknown;
}

}  // namespace

std::string deliverable(const Build& b) { return std::string(b.name) + "_ctl"; }

// Worked case: x = 0 gives mixed = 0, so a = 0x3F000000 and b = 0x3E800000.
TableResults table_stand_in(uint32_t x) {
    const uint32_t mixed = x * 0x9E3779B1u;
    const uint32_t a = (x & 0x80000000u) | 0x3F000000u | (x & 0x007FFFFFu);
    const uint32_t b = (mixed & 0x80000000u) | 0x3E800000u | ((mixed >> 7) & 0x007FFFFFu);
    return {a, b};
}

// k must lie in 1..n; for example n = 4 and k = 1 gives "0001".
std::string state_code(uint32_t n, uint32_t k) {
    std::string s(n, '0');
    s[n - k] = '1';
    return s;
}

Bench::Bench(const Build& b) : Driver(b, deliverable(b).c_str()), plan_(binding::plan(b.variant)) {}

// Returns 0 when no code matches, as with the all-'U' vector before the first reset.
uint32_t Bench::branch() {
    const std::string s = state();
    for (uint32_t k = 1; k <= info().states; ++k)
        if (s == code(k)) return k;
    return 0;
}

void Bench::cycle() {
    // Sampling a step before the edge lets the combinational answers to the inputs set before the
    // cycle settle first.
    run(kHalfPeriod - kStep);
    update_combinational();
    run(kStep);
    const Sample s = sample();
    set("clk", '1');
    run(kStep);
    // The children see only the pre-edge sample, so changes the edge causes in the controller
    // cannot feed back into this edge.
    clock_children(s);
    // Runs again because the table state and the controller's outputs moved at the edge.
    update_combinational();
    run(kHalfPeriod - kStep);
    set("clk", '0');
}

Bench::Sample Bench::sample() {
    Sample s;
    s.rst = get("rst");
    for (size_t i = 0; i < 2; ++i) {
        const binding::AddSub& c = plan_.cores[i];
        s.core_ce[i] = get(c.ce);
        s.core_a[i] = examine(c.a);
        s.core_b[i] = examine(c.b);
        if (c.op) s.core_op[i] = examine(c.op);
    }
    s.table_ce = get(plan_.table.ce);
    s.table_start = get(plan_.table.start);
    s.table_operand = examine(plan_.table.operand);
    return s;
}

void Bench::clock_children(const Sample& s) {
    for (size_t i = 0; i < 2; ++i) {
        Core& core = cores_[i];
        if (s.core_ce[i] != '1') continue;
        // The result comes from the operands registered at the previous enabled edge, then the new
        // ones are registered: two enabled edges from operand to result.
        if (core.loaded) {
            const binding::AddSub& c = plan_.cores[i];
            bool subtract = c.operation == binding::AddSub::FixedSubtract;
            bool op_known = true;
            if (c.operation == binding::AddSub::Selected) {
                const char last = core.op.back();
                op_known = last == '0' || last == '1';
                subtract = last == '1';
            }
            const auto a = known(core.a), b = known(core.b);
            core.out = a && b && op_known ? levels(velta::fp_ref::add_f32(*a, *b, subtract)) : kUnknown;
            if (core.override_next) {
                core.out = levels(*core.override_next);
                core.override_next.reset();
            }
        }
        core.a = s.core_a[i];
        core.b = s.core_b[i];
        core.op = s.core_op[i];
        core.loaded = true;
        ++core.loads;
        // A core that has loaded only once has no result yet, so it shows all 'X'.
        force_if_changed(plan_.cores[i].result, core.out.empty() ? kUnknown : core.out);
    }

    Table& t = table_;
    // Reset wins over ce, and state 0 (never reset) ignores ce until a reset.
    if (s.rst == '1') {
        t.state = 1;
    } else if (s.table_ce == '1' && t.state != 0) {
        if (t.state == 1) {
            if (s.table_start != '0') {
                const auto x = known(s.table_operand);
                t.operand_known = x.has_value();
                t.operand = x.value_or(0);
                t.state = 2;
            }
        } else {
            t.state = t.state == 6 ? 1 : t.state + 1;
        }
    }
}

void Bench::update_combinational() {
    for (const binding::Lane& lane : plan_.lanes) force_if_changed(lane.result, product(examine(lane.a), examine(lane.b)));

    const binding::Table& p = plan_.table;
    const bool ce = get(p.ce) == '1', start_one = get(p.start) == '1';
    const bool first = table_.state == 1, sixth = table_.state == 6;
    auto bit = [](bool b) { return std::string(1, b ? '1' : '0'); };
    // done is idle or ready.
    force_if_changed(p.done, bit((!start_one && first) || (ce && sixth)));
    force_if_changed(p.idle, bit(!start_one && first));
    force_if_changed(p.ready, bit(ce && sixth));
    std::string a = kUnknown, b = kUnknown;
    if (sixth && table_.operand_known) {
        const TableResults r = table_stand_in(table_.operand);
        a = levels(r.c);
        b = levels(r.s);
    }
    force_if_changed(p.cosine, a);
    force_if_changed(p.sine, b);
}

void Bench::force_if_changed(const char* port, const std::string& v) {
    // Forces a port only when its word differs from the last one forced there; the first value is
    // always forced.
    for (auto& [name, last] : forced_) {
        if (name == port) {
            if (last == v) return;
            last = v;
            force(port, v);
            return;
        }
    }
    forced_.emplace_back(port, v);
    force(port, v);
}

}  // namespace fkern_ctl_test
