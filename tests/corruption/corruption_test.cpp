// Seeded corruption of the three snapshot files of the test design.
//
// Damage: thousands of mutations per file (truncations, appended bytes,
// flipped bits, overwritten bytes, fields of every table set to nearby,
// extreme or borrowed values, records copied or swapped, the file of another
// snapshot). Each must end as a refusal that names the file, or as a load
// whose run gives exactly the intact design's results.
//
// Rule-breaking tables: edits that the loader's own checks must refuse, with
// the checksum made valid again so that it does not stop them first: changed
// counts, names outside the string area, duplicated records, unknown flags,
// bindings of the wrong kind or to the wrong record, reader links and
// time-zero entries that name nothing.
//
// Every open and run happens in a child process: a crash or a hang fails the
// mutation that caused it, which the failure message describes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "kernel/velta_host.h"
#include "tests/common/child_process.h"
#include "tests/common/snapshot_copy.h"
#include "tests/common/snapshot_edit.h"

using namespace velta::image_format;
using velta::test::Bytes;
using velta::test::get_at;
using velta::test::put_at;

namespace {

constexpr uint32_t kSeed = 20240617;
constexpr int kDamagePerFile = 2500;
constexpr int kRuleBreaksPerFile = 1000;

// ---- The run -----------------------------------------------------------------

// A force (and, with run_ps, a run after it).
struct Step {
    const char* port;
    const char* levels;
    uint64_t run_ps;
};

// Stimulus that moves most of the design: the counter, the chain, the
// resolved and partly driven signals, the pulses through the delays, the
// child instances, the inout port. After every run all ports are read.
const Step kStimulus[] = {
    {"rst", "1", 0},       {"clk", "0", 0},     {"chain_in", "0", 0}, {"d0", "0", 0},       {"d1", "1", 0},
    {"pulse_in", "0", 0},  {"part_in", "0101", 0}, {"ck2", "0", 0},   {"step", "0", 0},     {"g_in", "01", 0},
    {"osc_en", "0", 0},    {"lap_a", "010", 0}, {"lap_b", "110", 0},  {"late_in", "0", 0},  {"pad_en", "0", 0},
    {"taps", "00", 5000},  {"clk", "1", 5000},  {"rst", "0", 0},      {"clk", "0", 5000},   {"clk", "1", 5000},
    {"chain_in", "1", 0},  {"pulse_in", "1", 1000}, {"pulse_in", "0", 200000}, {"ck2", "1", 1000},
    {"taps", "10", 1000},  {"taps", "11", 1000}, {"step", "1", 1000}, {"step", "0", 1000},  {"d0", "1", 1000},
    {"pad_en", "1", 1000}, {"late_in", "1", 500000}, {"part_in", "1010", 1000}, {"g_in", "10", 1000},
    {"clk", "0", 5000},    {"clk", "1", 5000},  {"clk", "0", 5000},   {"clk", "1", 5000},
};

std::string all_ports(velta_host_design* d) {
    std::string s;
    for (uint32_t i = 0; i < velta_host_port_count(d); ++i) {
        velta_host_port p;
        velta_host_port_info(d, i, &p);
        std::vector<uint8_t> v(p.width);
        char error[256];
        if (velta_host_examine(d, p.name, v.data(), p.width, error, sizeof error)) return s + "examine failed: " + error;
        s += p.name;
        s += '=';
        for (uint8_t b : v) s += b < 9 ? "UX01ZWLH-"[b] : '?';
        s += ' ';
    }
    return s;
}

// Opens the snapshot under dir and runs the stimulus: "refused: <message>",
// or "ran: <every port after every run>", or how a force or run failed.
std::string open_and_run(const std::string& dir) {
    char error[1024] = "";
    velta_host_design* d = velta_host_open(dir.c_str(), "sim_design", nullptr, error, sizeof error);
    if (!d) return std::string("refused: ") + error;
    std::string out = "ran: ";
    for (const Step& s : kStimulus) {
        std::vector<uint8_t> v;
        for (const char* c = s.levels; *c; ++c) v.push_back(static_cast<uint8_t>(strchr("UX01ZWLH-", *c) - "UX01ZWLH-"));
        if (velta_host_force(d, s.port, v.data(), static_cast<uint32_t>(v.size()), error, sizeof error)) {
            out += std::string("force failed: ") + error;
            break;
        }
        if (!s.run_ps) continue;
        if (velta_host_run(d, s.run_ps, error, sizeof error)) {
            out += std::string("run failed: ") + error;
            break;
        }
        out += std::to_string(velta_host_time(d)) + ": " + all_ports(d) + "\n";
    }
    velta_host_close(d);
    return out;
}

// ---- Where the fields and records of a file lie --------------------------------

// A table of fixed records in a file.
struct Table {
    const char* name;
    size_t first;      // offset of record 0
    uint32_t count;
    uint32_t size;     // bytes per record
    size_t record(uint32_t i) const { return first + size_t{i} * size; }
};

// A file's header words and tables.
struct Layout {
    std::vector<std::pair<std::string, size_t>> header_words;  // name, offset
    std::vector<Table> tables;
    size_t strings = 0;
    uint32_t string_size = 0;
};

Layout layout_of(const std::string& kind, const Bytes& b) {
    Layout l;
    for (const char* w : {"version", "body size", "identity low", "identity high", "checksum"}) {
        l.header_words.push_back({w, l.header_words.size() * 4 + 8});
    }
    auto header_fields = [&](size_t at, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            l.header_words.push_back({n, at});
            at += 4;
        }
    };
    if (kind == "velta.mem") {
        auto t = velta::test::mem_tables(b);
        header_fields(t.header, {"image size", "net count", "slot count", "process count", "buffer count",
                                 "top-port count", "resolution package", "string size"});
        l.tables = {{"net", t.nets, t.h.net_count, sizeof(NetEntry)},
                    {"slot", t.slots, t.h.slot_count, sizeof(SlotEntry)},
                    {"process", t.processes, t.h.process_count, sizeof(ProcessEntry)},
                    {"buffer", t.buffers, t.h.buffer_count, sizeof(BufferEntry)},
                    {"top port", t.ports, t.h.top_port_count, sizeof(TopPortEntry)}};
        l.strings = t.strings;
        l.string_size = t.h.string_size;
    } else if (kind == "velta.reloc") {
        auto t = velta::test::reloc_tables(b);
        header_fields(t.header, {"binding count", "reader count", "start count", "string size"});
        l.tables = {{"binding", t.bindings, t.h.binding_count, sizeof(Binding)},
                    {"reader", t.readers, t.h.reader_count, sizeof(ReaderEntry)},
                    {"start", t.start, t.h.start_count, 4}};
        l.strings = t.strings;
        l.string_size = t.h.string_size;
    } else {
        auto t = velta::test::type_tables(b);
        header_fields(t.header, {"type count", "string size"});
        l.tables = {{"type", t.entries, t.h.count, sizeof(TypeEntry)}};
        l.strings = t.strings;
        l.string_size = t.h.string_size;
    }
    return l;
}

// ---- Mutations -----------------------------------------------------------------

class Mutator {
public:
    Mutator(const std::string& kind, const Bytes& intact, const Bytes& other_snapshots, uint32_t seed)
        : kind_(kind), intact_(intact), other_(other_snapshots), layout_(layout_of(kind, intact)), rng_(seed) {}

    // A damaged copy of the file and what was done to it; never the intact
    // file itself (an edit that writes the value already there is tried again).
    Bytes damage(std::string& what) {
        for (;;) {
            Bytes b = damage_once(what);
            if (b != intact_) return b;
        }
    }

    // A copy whose tables break a rule the loader checks, resealed.
    Bytes break_rule(std::string& what) {
        Bytes b = intact_;
        if (kind_ == "velta.mem") {
            break_mem(b, what);
        } else if (kind_ == "velta.reloc") {
            break_reloc(b, what);
        } else {
            break_types(b, what);
        }
        velta::test::reseal(b);
        return b;
    }

private:
    Bytes damage_once(std::string& what) {
        Bytes b = intact_;
        switch (pick(9)) {
        case 0: {
            const size_t n = pick(b.size());
            what = "cut to " + std::to_string(n) + " bytes";
            b.resize(n);
            break;
        }
        case 1: {
            const size_t n = 1 + pick(16);
            what = std::to_string(n) + " bytes appended";
            for (size_t i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(rng_()));
            break;
        }
        case 2:
        case 3: {
            const size_t flips = 1 + pick(3);
            what = "bits flipped at";
            for (size_t i = 0; i < flips; ++i) {
                const size_t at = pick(b.size());
                b[at] ^= static_cast<uint8_t>(1u << pick(8));
                what += " " + std::to_string(at);
            }
            break;
        }
        case 4: {
            const size_t at = pick(b.size()), n = 1 + pick(std::min<size_t>(8, b.size() - at));
            what = std::to_string(n) + " bytes overwritten at " + std::to_string(at);
            for (size_t i = 0; i < n; ++i) b[at + i] = static_cast<uint8_t>(rng_());
            break;
        }
        case 5:
        case 6:
        case 7:
            edit_field(b, what);
            break;
        default:
            edit_records(b, what);
            break;
        }
        return b;
    }

    size_t pick(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }
    uint32_t word() { return static_cast<uint32_t>(rng_()); }

    const Table& table(const std::string& name) const {
        for (const Table& t : layout_.tables) {
            if (name == t.name) return t;
        }
        throw std::logic_error("no table " + name);
    }
    const Table& any_table() {
        for (;;) {
            const Table& t = layout_.tables[pick(layout_.tables.size())];
            if (t.count) return t;
        }
    }
    // A value aimed at a field: nearby, extreme, or another record's.
    uint32_t aimed(uint32_t old, const Table* t, size_t field_offset) {
        switch (pick(7)) {
        case 0: return old + 1;
        case 1: return old - 1;
        case 2: return 0;
        case 3: return 0xFFFFFFFFu;
        case 4: return old ^ (1u << pick(32));
        case 5:
            if (t && t->count > 1) return get_at<uint32_t>(intact_, t->record(static_cast<uint32_t>(pick(t->count))) + field_offset);
            return word();
        default: return word();
        }
    }

    void edit_field(Bytes& b, std::string& what) {
        if (pick(4) == 0) {
            const auto& [name, at] = layout_.header_words[pick(layout_.header_words.size())];
            const uint32_t v = aimed(get_at<uint32_t>(b, at), nullptr, 0);
            put_at(b, at, v);
            what = "header word " + name + " set to " + std::to_string(v);
            return;
        }
        const Table& t = any_table();
        const uint32_t r = static_cast<uint32_t>(pick(t.count));
        const size_t field = 4 * pick(t.size / 4);
        const uint32_t v = aimed(get_at<uint32_t>(b, t.record(r) + field), &t, field);
        put_at(b, t.record(r) + field, v);
        what = std::string(t.name) + " " + std::to_string(r) + " word " + std::to_string(field / 4) + " set to " +
               std::to_string(v);
    }

    void edit_records(Bytes& b, std::string& what) {
        const Table& t = any_table();
        if (t.count < 2 || pick(8) == 0) {
            what = "the file of another snapshot";
            b = other_;
            return;
        }
        const uint32_t i = static_cast<uint32_t>(pick(t.count)), j = static_cast<uint32_t>(pick(t.count - 1));
        const uint32_t k = j >= i ? j + 1 : j;
        Bytes a(b.begin() + t.record(i), b.begin() + t.record(i) + t.size);
        if (pick(2)) {
            std::copy(b.begin() + t.record(k), b.begin() + t.record(k) + t.size, b.begin() + t.record(i));
            what = std::string(t.name) + " " + std::to_string(k) + " and " + std::to_string(i) + " swapped";
        } else {
            what = std::string(t.name) + " " + std::to_string(i) + " copied onto " + std::to_string(k);
        }
        std::copy(a.begin(), a.end(), b.begin() + t.record(k));
    }

    // A count or string size changed: every table after it moves.
    void change_count(Bytes& b, std::string& what) {
        // The header words after the file header and the image size (velta.mem).
        std::vector<std::pair<std::string, size_t>> counts;
        for (const auto& w : layout_.header_words) {
            if (w.second >= sizeof(FileHeader) && w.first != "image size" && w.first != "resolution package") {
                counts.push_back(w);
            }
        }
        const auto& [name, at] = counts[pick(counts.size())];
        const uint32_t old = get_at<uint32_t>(b, at);
        uint32_t v = old;
        while (v == old) v = pick(2) ? old + static_cast<uint32_t>(pick(5)) - 2 : word();
        put_at(b, at, v);
        what = name + " changed from " + std::to_string(old) + " to " + std::to_string(v);
    }
    // A name beyond the string area.
    void name_outside(Bytes& b, std::string& what, const Table& t, size_t name_field) {
        const uint32_t r = static_cast<uint32_t>(pick(t.count));
        const uint32_t v = layout_.string_size + static_cast<uint32_t>(pick(2) ? pick(8) : word() % 0x7FFFFFFF);
        put_at(b, t.record(r) + name_field, v);
        what = std::string(t.name) + " " + std::to_string(r) + " named at string offset " + std::to_string(v);
    }
    // A whole record copied onto another of its table.
    void copy_record(Bytes& b, std::string& what, const Table& t) {
        const uint32_t i = static_cast<uint32_t>(pick(t.count)), j = static_cast<uint32_t>(pick(t.count - 1));
        const uint32_t k = j >= i ? j + 1 : j;
        std::copy(intact_.begin() + t.record(i), intact_.begin() + t.record(i) + t.size, b.begin() + t.record(k));
        what = std::string(t.name) + " " + std::to_string(i) + " copied onto " + std::to_string(k);
    }
    // One field of a random record set to `value`.
    template <typename Entry>
    void set_field(Bytes& b, std::string& what, const Table& t, uint32_t Entry::*field, const char* field_name,
                   const std::function<uint32_t(const Entry&)>& value) {
        const uint32_t r = static_cast<uint32_t>(pick(t.count));
        auto e = get_at<Entry>(b, t.record(r));
        e.*field = value(e);
        put_at(b, t.record(r), e);
        what = std::string(t.name) + " " + std::to_string(r) + " " + field_name + " set to " + std::to_string(e.*field);
    }

    void break_mem(Bytes& b, std::string& what) {
        const Table &nets = table("net"), &slots = table("slot"), &procs = table("process"),
                    &buffers = table("buffer"), &ports = table("top port");
        auto beyond = [&](uint32_t count) { return count + static_cast<uint32_t>(pick(2) ? pick(4) : word() % 0x10000000); };
        switch (pick(14)) {
        case 0: change_count(b, what); break;
        case 1: {
            const size_t at = sizeof(FileHeader);  // the image size, moved by whole words
            const uint32_t old = get_at<uint32_t>(b, at), v = old + 4 * static_cast<uint32_t>(1 + pick(64)) * (pick(2) ? 1 : -1u);
            put_at(b, at, v);
            what = "image size changed from " + std::to_string(old) + " to " + std::to_string(v);
            break;
        }
        case 2: {
            const std::pair<const Table*, size_t> named[] = {{&nets, offsetof(NetEntry, name)},
                                                             {&slots, offsetof(SlotEntry, name)},
                                                             {&procs, offsetof(ProcessEntry, name)},
                                                             {&ports, offsetof(TopPortEntry, name)}};
            const auto& [t, field] = named[pick(4)];
            name_outside(b, what, *t, field);
            break;
        }
        case 3: {
            const Table* records[] = {&nets, &slots, &procs, &buffers, &ports};
            copy_record(b, what, *records[pick(5)]);
            break;
        }
        case 4:
            set_field<NetEntry>(b, what, nets, &NetEntry::flags, "flags",
                                [&](const NetEntry& e) { return e.flags | 8u << pick(29); });
            break;
        case 5:
            set_field<NetEntry>(b, what, nets, &NetEntry::value, "value",
                                [&](const NetEntry& e) { return e.value + 1 + static_cast<uint32_t>(pick(0x100)); });
            break;
        case 6:
            set_field<NetEntry>(b, what, nets, &NetEntry::header, "header",
                                [&](const NetEntry& e) { return e.header + 1 + static_cast<uint32_t>(pick(0x100)); });
            break;
        case 7:
            set_field<TopPortEntry>(b, what, ports, &TopPortEntry::dir, "direction",
                                    [&](const TopPortEntry&) { return 3 + static_cast<uint32_t>(pick(100)); });
            break;
        case 8:
            set_field<TopPortEntry>(b, what, ports, &TopPortEntry::size, "size", [](const TopPortEntry&) { return 0u; });
            break;
        case 9:
            set_field<BufferEntry>(b, what, buffers, &BufferEntry::process, "process",
                                   [&](const BufferEntry&) { return beyond(procs.count); });
            break;
        case 10:
            set_field<BufferEntry>(b, what, buffers, &BufferEntry::slot, "slot",
                                   [&](const BufferEntry&) { return beyond(slots.count); });
            break;
        case 11:
            set_field<SlotEntry>(b, what, slots, &SlotEntry::net, "net",
                                 [&](const SlotEntry&) { return beyond(nets.count); });
            break;
        case 12:
            set_field<ProcessEntry>(b, what, procs, &ProcessEntry::object, "object",
                                    [&](const ProcessEntry& e) { return e.record + static_cast<uint32_t>(pick(32)); });
            break;
        default:
            set_field<TopPortEntry>(b, what, ports, &TopPortEntry::net, "net",
                                    [&](const TopPortEntry&) { return beyond(nets.count); });
            break;
        }
    }

    void break_reloc(Bytes& b, std::string& what) {
        const Table &bindings = table("binding"), &readers = table("reader"), &start = table("start");
        switch (pick(10)) {
        case 0: change_count(b, what); break;
        case 1: name_outside(b, what, bindings, offsetof(Binding, name)); break;
        case 2: copy_record(b, what, bindings); break;
        case 3:
            set_field<Binding>(b, what, bindings, &Binding::kind, "kind", [&](const Binding&) {
                const uint32_t k = word();
                return k >= 1 && k <= 3 ? 0 : k;
            });
            break;
        case 4: {
            // Bound to another record of its kind, which its own binding names too.
            const uint32_t r = static_cast<uint32_t>(pick(bindings.count));
            auto e = get_at<Binding>(b, bindings.record(r));
            std::vector<uint32_t> others;
            for (uint32_t i = 0; i < bindings.count; ++i) {
                auto o = get_at<Binding>(b, bindings.record(i));
                if (o.kind == e.kind && o.index != e.index) others.push_back(o.index);
            }
            e.index = others.empty() ? 1 + e.index : others[pick(others.size())];
            put_at(b, bindings.record(r), e);
            what = "binding " + std::to_string(r) + " moved to index " + std::to_string(e.index);
            break;
        }
        case 5: {
            // Named as a binding of another kind names its record.
            const uint32_t r = static_cast<uint32_t>(pick(bindings.count));
            auto e = get_at<Binding>(b, bindings.record(r));
            std::vector<uint32_t> names;
            for (uint32_t i = 0; i < bindings.count; ++i) {
                auto o = get_at<Binding>(b, bindings.record(i));
                if (o.kind != e.kind) names.push_back(o.name);
            }
            e.name = names[pick(names.size())];
            put_at(b, bindings.record(r), e);
            what = "binding " + std::to_string(r) + " renamed to another kind's export";
            break;
        }
        case 6:  // the time-zero list names every process once: its count is theirs
            set_field<ReaderEntry>(b, what, readers, &ReaderEntry::process, "process",
                                   [&](const ReaderEntry&) { return start.count + static_cast<uint32_t>(pick(1000)); });
            break;
        case 7:
            set_field<ReaderEntry>(b, what, readers, &ReaderEntry::low, "low",
                                   [&](const ReaderEntry& e) { return e.high + 1 + static_cast<uint32_t>(pick(8)); });
            break;
        case 8: copy_record(b, what, start); break;
        default: {
            const uint32_t r = static_cast<uint32_t>(pick(start.count));
            const uint32_t v = start.count + static_cast<uint32_t>(pick(2) ? pick(4) : word() % 0x7FFFFFFF);
            put_at(b, start.record(r), v);
            what = "time-zero entry " + std::to_string(r) + " set to " + std::to_string(v);
            break;
        }
        }
    }

    void break_types(Bytes& b, std::string& what) {
        const Table& types = table("type");
        switch (pick(4)) {
        case 0: change_count(b, what); break;
        case 1: name_outside(b, what, types, offsetof(TypeEntry, name)); break;
        case 2:
            set_field<TypeEntry>(b, what, types, &TypeEntry::kind, "kind", [&](const TypeEntry&) {
                const uint32_t k = word();
                return k == 1 || k == 2 ? 3 : k;
            });
            break;
        default:
            set_field<TypeEntry>(b, what, types, &TypeEntry::element_size, "element size",
                                 [&](const TypeEntry& e) { return e.element_size + 1 + static_cast<uint32_t>(pick(1000)); });
            break;
        }
    }

    std::string kind_;
    const Bytes& intact_;
    Bytes other_;
    Layout layout_;
    std::mt19937 rng_;
};

// ---- The test ------------------------------------------------------------------

// What refusals said, by the phrase that tells their reason.
const char* const kReasons[] = {
    "is damaged", "truncated", "stray bytes", "wrong magic", "format version", "too short for its header",
    "belongs to another snapshot", "cut short or malformed", "outside the string area", "overlap", "out of range",
    "unknown flags", "keeps a previous value", "has no elements", "two top ports", "does not fit its place",
    "twice", "which is not a", "which the kernel updates", "names no", "unknown kind", "binds no",
    "time-zero list", "is not the kernel's record", "does not export", "is an input", "image too small",
    "does not have",
};

struct Tally {
    int refused = 0;
    int same_run = 0;
    std::map<std::string, int> reasons;

    void refusal(const std::string& message) {
        ++refused;
        for (const char* reason : kReasons) {
            if (message.find(reason) != std::string::npos) {
                ++reasons[reason];
                return;
            }
        }
        ++reasons["other: " + message.substr(0, 60)];
    }
};

// The mutations of one file, several checked at once: each worker has its
// own copy of the snapshot, which its child opens.
class Corruption : public ::testing::Test {
protected:
    // One worker per processor, from two to eight.
    const size_t kWorkers = std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 8);

    Corruption() {
        for (size_t w = 0; w < kWorkers; ++w) {
            copies_.push_back(std::make_unique<velta::test::SnapshotCopy>("mTESTDSGN_topH", "corruption" + std::to_string(w)));
        }
    }

    std::string intact_run() {
        const std::string dir = copies_[0]->dir().string();
        auto outcome = velta::test::run_in_child([&] { return open_and_run(dir); });
        EXPECT_TRUE(outcome.finished) << outcome.how();
        EXPECT_EQ(outcome.result.rfind("ran: ", 0), 0u) << outcome.result;
        return outcome.result;
    }

    // Puts each mutation of `name` in place and checks its open and run:
    // refused with a message that names the file, or (when `may_run`) run
    // with exactly the intact results.
    void check(const std::string& name, int count, const std::function<Bytes(std::string&)>& mutate,
               const std::string& intact, bool may_run, Tally& tally) {
        struct Pending {
            velta::test::RunningChild child;
            int index;
            std::string what;
            size_t worker;
        };
        std::deque<Pending> running;
        int failures = 0;
        auto finish = [&] {
            Pending p = std::move(running.front());
            running.pop_front();
            auto outcome = velta::test::finish_child(p.child);
            const std::string path = copies_[p.worker]->file(name).string();
            const std::string& r = outcome.result;
            std::string problem;
            if (!outcome.finished) {
                problem = "the open or run " + outcome.how();
            } else if (r.rfind("refused: ", 0) == 0) {
                if (r.find(path) == std::string::npos) problem = "the refusal does not name " + path;
                tally.refusal(r);
            } else if (!may_run) {
                problem = "the loader took it";
            } else if (r != intact) {
                problem = "it ran with other results";
            } else {
                ++tally.same_run;
            }
            if (!problem.empty() && ++failures <= 10) {
                ADD_FAILURE() << name << ", mutation " << p.index << " (" << p.what << "): " << problem << "\n"
                              << r.substr(0, 2000);
            }
            return p.worker;
        };
        for (int i = 0; i < count; ++i) {
            const size_t worker = running.size() < kWorkers ? running.size() : finish();
            std::string what;
            velta::test::write_bytes(copies_[worker]->file(name), mutate(what));
            const std::string dir = copies_[worker]->dir().string();
            running.push_back({velta::test::start_child([dir] { return open_and_run(dir); }), i, what, worker});
        }
        while (!running.empty()) finish();
        for (auto& copy : copies_) copy->reset();
    }

    static void report(const std::string& name, const char* kind, int count, const Tally& t) {
        printf("%s, %d %s: %d refused, %d loaded and ran exactly as the intact design\n", name.c_str(), count,
               kind, t.refused, t.same_run);
        for (const auto& [reason, n] : t.reasons) printf("    %5d %s\n", n, reason.c_str());
    }

    std::vector<std::unique_ptr<velta::test::SnapshotCopy>> copies_;
};

TEST_F(Corruption, DamagedFilesAreRefusedByNameOrRunAsTheIntactDesign) {
    const std::string intact = intact_run();
    for (const std::string name : {"velta.mem", "velta.svtype", "velta.reloc"}) {
        SCOPED_TRACE(name);
        const Bytes bytes = velta::test::read_bytes(copies_[0]->file(name));
        Mutator m(name, bytes, velta::test::read_bytes("velta.dir/mTESTDSGB_topH/" + name), kSeed);
        Tally tally;
        check(name, kDamagePerFile, [&](std::string& what) { return m.damage(what); }, intact, true, tally);
        report(name, "damaged copies", kDamagePerFile, tally);
    }
}

TEST_F(Corruption, TablesThatBreakTheRulesAreRefusedByName) {
    for (const std::string name : {"velta.mem", "velta.svtype", "velta.reloc"}) {
        SCOPED_TRACE(name);
        const Bytes bytes = velta::test::read_bytes(copies_[0]->file(name));
        Mutator m(name, bytes, bytes, kSeed + 1);
        Tally tally;
        check(name, kRuleBreaksPerFile, [&](std::string& what) { return m.break_rule(what); }, "", false, tally);
        report(name, "resealed rule breaks", kRuleBreaksPerFile, tally);
    }
}

}  // namespace
