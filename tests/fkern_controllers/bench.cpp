#include "tests/fkern_controllers/bench.h"

#include <gtest/gtest.h>

#include "tests/fp_reference/fp_reference.h"

namespace fkern_ctl_test {

namespace binding = velta::fkern::binding;
namespace ref = velta::fkern_ref;

namespace {

void fail(const char* what, const char* message) { ADD_FAILURE() << what << ": " << message; }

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

const std::string kUnknown(32, 'X');

// A word of '0'/'1' characters, or nothing.
std::optional<uint32_t> known(const std::string& v) {
    if (v.size() != 32) return std::nullopt;
    uint32_t w = 0;
    for (char c : v) {
        if (c != '0' && c != '1') return std::nullopt;
        w = (w << 1) | (c == '1');
    }
    return w;
}

std::string product(const std::string& a, const std::string& b) {
    const auto x = known(a), y = known(b);
    return x && y ? levels(velta::fp_ref::mul_f32(*x, *y)) : kUnknown;
}

}  // namespace

const Build kBuildA{Variant::A, "fkern_a_ctl", 12, 8, 4, 4, reference_a};
const Build kBuildB{Variant::B, "fkern_b_ctl", 10, 2, 3, 5, reference_b};
const Build kBuildC{Variant::C, "fkern_c_ctl", 6, 2, 3, 2, reference_c};

const Build& build(Variant v) { return v == Variant::A ? kBuildA : v == Variant::B ? kBuildB : kBuildC; }

TableResults table_stand_in(uint32_t x) {
    const uint32_t mixed = x * 0x9E3779B1u;
    const uint32_t a = (x & 0x80000000u) | 0x3F000000u | (x & 0x007FFFFFu);
    const uint32_t b = (mixed & 0x80000000u) | 0x3E800000u | ((mixed >> 7) & 0x007FFFFFu);
    return {a, b};
}

std::string state_code(uint32_t n, uint32_t k) {
    std::string s(n, '0');
    s[n - k] = '1';
    return s;
}

std::string levels(uint32_t word) { return velta::test_host::binary(word, 32); }

Bench::Bench(const Build& b)
    : HostDesign(b.deliverable, ".", fail), build_(b), plan_(binding::plan(b.variant)) {}

void Bench::reset() {
    set("clk", '0');
    set("rst", '1');
    set("ce", '1');
    set("start", '0');
    withdraw();
    cycle();
    set("rst", '0');
}

void Bench::withdraw() {
    for (uint32_t k = 0; k < build_.inputs; ++k) set(("in" + std::to_string(k) + "_valid").c_str(), '0');
}

void Bench::present(const std::vector<uint32_t>& words) {
    for (uint32_t k = 0; k < build_.inputs; ++k) {
        const std::string n = std::to_string(k);
        set_word(("in" + n).c_str(), words.at(k));
        set(("in" + n + "_valid").c_str(), '1');
    }
}

uint32_t Bench::run_to_done(uint32_t limit) {
    for (uint32_t n = 1; n <= limit; ++n) {
        cycle();
        if (get("done") == '1') return n;
    }
    return 0;
}

std::vector<uint32_t> Bench::transaction(const std::vector<uint32_t>& words) {
    present(words);
    set("start", '1');
    if (run_to_done() == 0) ADD_FAILURE() << "no done";
    return outputs();
}

std::vector<uint32_t> Bench::outputs() {
    std::vector<uint32_t> out;
    for (uint32_t k = 0; k < build_.outputs; ++k) out.push_back(word(("out" + std::to_string(k)).c_str()));
    return out;
}

std::string Bench::valids() {
    std::string v;
    for (uint32_t k = 0; k < build_.outputs; ++k) v += get(("out" + std::to_string(k) + "_valid").c_str());
    return v;
}

uint32_t Bench::word(const char* port) {
    const std::string v = examine(port);
    const auto w = known(v);
    if (!w) {
        ADD_FAILURE() << port << " is " << v;
        return 0xDEADBEEF;
    }
    return *w;
}

uint32_t Bench::branch() {
    const std::string s = state();
    for (uint32_t k = 1; k <= build_.states; ++k)
        if (s == code(k)) return k;
    return 0;
}

void Bench::cycle() {
    run(kHalfPeriod - kStep);
    update_combinational();
    run(kStep);
    const Sample s = sample();
    set("clk", '1');
    run(kStep);
    clock_children(s);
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
        force_if_changed(plan_.cores[i].result, core.out.empty() ? kUnknown : core.out);
    }

    Table& t = table_;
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
    force_if_changed(p.done, bit((!start_one && first) || (ce && sixth)));
    force_if_changed(p.idle, bit(!start_one && first));
    force_if_changed(p.ready, bit(ce && sixth));
    std::string a = kUnknown, b = kUnknown;
    if (sixth && table_.operand_known) {
        const TableResults r = table_stand_in(table_.operand);
        a = levels(r.a);
        b = levels(r.b);
    }
    force_if_changed(p.result_a, a);
    force_if_changed(p.result_b, b);
}

void Bench::force_if_changed(const char* port, const std::string& v) {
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
