// Seeded corruption of snapshots: the three files and the library.
//
// Damage: thousands of mutations per file (truncations, appended bytes,
// flipped bits, overwritten bytes, fields of every table set to nearby,
// extreme or borrowed values, records copied or swapped, the file of another
// snapshot). Each must end as a refusal that names the file, or as a load
// whose run gives exactly the intact design's results.
//
// Resealed edits: every table and record kind edited (fields, records moved,
// copied, dropped, initial values outside std_logic, the image cut at its
// end with its tables kept, names), then sealed again with checksums and
// the identity the edited bodies give, as a tool that rewrote the files
// would. The library still carries the identity it was built with, so each
// must be refused, naming the files; in the test design and the three
// integer kernels.
//
// Edits aimed at the former identity, each file's checksum made to fit
// again and nothing else: two top bits of body words 0x20 bytes apart
// flipped, and one body word changed with the next chosen to restore the
// former fold's state. The former fold kept its value under both; the
// identity must not, so each must be refused for it, naming the files.
//
// Damaged libraries: cuts, appended bytes, flipped bytes in each section,
// fields of the ELF header, the program headers and the dynamic section,
// another design's library under this name (with and without its record), a
// damaged record. Each must be refused, naming the library or its record,
// or run exactly as the intact design.
//
// Rule-breaking tables: edits that the loader's own checks must refuse, the
// snapshot rebuilt whole around them (identity, checksums, the library's
// identity and record) so that nothing else stops them first: changed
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

#include <elf.h>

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
constexpr int kResealedEditsPerFile = 200;  // per file of each snapshot
constexpr int kLibraryDamage = 300;         // per snapshot
constexpr int kFormerFoldEdits = 20;        // of each kind, per file of each snapshot

// The snapshots the resealed edits and library damage are tried on.
struct Snapshot {
    const char* deliverable;
    const char* name;
};
const Snapshot kTestDesign{"sim_design", "mTESTDSGN_topH"};
const Snapshot kSnapshots[] = {
    kTestDesign,
    {"ikern_small", "mA06321D5_topH"},
    {"ikern_shift", "m6F7E973C_topH"},
    {"ikern_table", "m64AB1948_topH"},
};
// Other designs' libraries, for one under another's name.
const Snapshot kOtherLibraries[] = {
    {"sim_design_b", "mTESTDSGB_topH"},
    {"ikern_small", "mA06321D5_topH"},
    {"ikern_shift", "m6F7E973C_topH"},
    {"ikern_table", "m64AB1948_topH"},
};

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

// Stimulus for any design: every input port driven by a pattern of '0' and
// '1' that changes with each step, then a run; all ports read after it.
std::string any_stimulus(velta_host_design* d) {
    std::string out;
    char error[1024] = "";
    for (uint32_t step = 0; step < 12; ++step) {
        for (uint32_t i = 0; i < velta_host_port_count(d); ++i) {
            velta_host_port p;
            velta_host_port_info(d, i, &p);
            if (p.dir == VELTA_HOST_OUT) continue;
            std::vector<uint8_t> v(p.width);
            for (uint32_t k = 0; k < p.width; ++k) v[k] = (step * 7 + i * 3 + k) % 5 < 2 ? 3 : 2;
            if (velta_host_force(d, p.name, v.data(), p.width, error, sizeof error)) return out + "force failed: " + error;
        }
        if (velta_host_run(d, 5000, error, sizeof error)) return out + "run failed: " + error;
        out += std::to_string(velta_host_time(d)) + ": " + all_ports(d) + "\n";
    }
    return out;
}

// Opens the snapshot of `deliverable` under dir and runs its stimulus (the
// test design's own, or any_stimulus): "refused: <message>", or "ran:
// <every port after every run>", or how a force or run failed.
std::string open_and_run(const std::string& dir, const std::string& deliverable = kTestDesign.deliverable) {
    char error[1024] = "";
    velta_host_design* d = velta_host_open(dir.c_str(), deliverable.c_str(), nullptr, error, sizeof error);
    if (!d) return std::string("refused: ") + error;
    std::string out = "ran: ";
    if (deliverable != kTestDesign.deliverable) {
        out += any_stimulus(d);
        velta_host_close(d);
        return out;
    }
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
    l.header_words = {{"version", offsetof(FileHeader, version)}, {"body size", offsetof(FileHeader, body_size)},
                      {"checksum", offsetof(FileHeader, checksum)}};
    for (size_t i = 0; i < kIdentitySize / 4; ++i) {
        l.header_words.push_back({"identity word " + std::to_string(i), offsetof(FileHeader, identity) + 4 * i});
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

    // A copy with one edit of a table, a record, the image or the names, its
    // body size fitted to it; the caller seals it again. Never the intact file.
    Bytes edit(std::string& what) {
        for (;;) {
            Bytes b = intact_;
            edit_once(b, what);
            auto h = get_at<FileHeader>(b, 0);
            h.body_size = static_cast<uint32_t>(b.size() - sizeof h);
            put_at(b, 0, h);
            if (b != intact_) return b;
        }
    }

private:
    void edit_once(Bytes& b, std::string& what) {
        switch (pick(10)) {
        case 0: {  // a word of the body's header: a count, a size, the resolution package
            std::vector<std::pair<std::string, size_t>> words;
            for (const auto& w : layout_.header_words) {
                if (w.second >= sizeof(FileHeader)) words.push_back(w);
            }
            const auto& [name, at] = words[pick(words.size())];
            const uint32_t v = aimed(get_at<uint32_t>(b, at), nullptr, 0);
            put_at(b, at, v);
            what = "header word " + name + " set to " + std::to_string(v);
            break;
        }
        case 1:
        case 2:
            edit_field(b, what, false);
            break;
        case 3:
            if (any_table().count > 1) {
                edit_records(b, what);
            } else {
                edit_field(b, what, false);
            }
            break;
        case 4: {  // a record dropped, its count lowered
            const Table& t = any_table();
            const uint32_t r = static_cast<uint32_t>(pick(t.count));
            b.erase(b.begin() + static_cast<std::ptrdiff_t>(t.record(r)),
                    b.begin() + static_cast<std::ptrdiff_t>(t.record(r) + t.size));
            const size_t count = count_word(t);
            put_at(b, count, get_at<uint32_t>(b, count) - 1);
            what = std::string(t.name) + " " + std::to_string(r) + " dropped";
            break;
        }
        case 5:
        case 6:
            if (kind_ == "velta.mem") {
                edit_image(b, what);
            } else {
                edit_names(b, what);
            }
            break;
        case 7:
            edit_names(b, what);
            break;
        default:
            borrow_index(b, what);
            break;
        }
    }

    // The offset of the header word that counts a table's records.
    size_t count_word(const Table& t) const {
        const std::string name = (t.name == std::string("top port") ? std::string("top-port") : std::string(t.name)) + " count";
        for (const auto& [word, at] : layout_.header_words) {
            if (word == name) return at;
        }
        throw std::logic_error("no count of " + std::string(t.name));
    }

    // The design image: an initial value byte outside std_logic, any byte
    // changed, or the image cut at its end with the tables after it kept.
    void edit_image(Bytes& b, std::string& what) {
        const auto t = velta::test::mem_tables(b);
        const Table& nets = table("net");
        switch (pick(3)) {
        case 0: {
            const auto e = get_at<NetEntry>(b, nets.record(static_cast<uint32_t>(pick(nets.count))));
            const size_t at = t.image + e.value + pick(e.size);
            b[at] = static_cast<uint8_t>(9 + pick(247));
            what = "initial value byte at image offset " + std::to_string(at - t.image) + " set to " + std::to_string(b[at]);
            break;
        }
        case 1: {
            const size_t at = t.image + pick(t.h.image_size);
            b[at] ^= static_cast<uint8_t>(1 + pick(255));
            what = "image byte " + std::to_string(at - t.image) + " changed";
            break;
        }
        default: {
            const uint32_t cut = 4 * static_cast<uint32_t>(1 + pick(std::min<uint32_t>(t.h.image_size / 4, 256)));
            const size_t end = t.image + ((t.h.image_size + 3) & ~3u);
            b.erase(b.begin() + static_cast<std::ptrdiff_t>(end - cut), b.begin() + static_cast<std::ptrdiff_t>(end));
            put_at(b, t.header, get_at<uint32_t>(b, t.header) - cut);
            what = "image cut by " + std::to_string(cut) + " bytes at its end, its tables kept";
            break;
        }
        }
    }

    // A byte of a name changed, or the string area cut at its end.
    void edit_names(Bytes& b, std::string& what) {
        if (layout_.string_size == 0) return;
        if (pick(4) == 0) {
            b.pop_back();
            for (const auto& [word, at] : layout_.header_words) {
                if (word == "string size") put_at(b, at, layout_.string_size - 1);
            }
            what = "string area cut by one byte";
            return;
        }
        const size_t at = layout_.strings + pick(layout_.string_size);
        b[at] = b[at] ? static_cast<uint8_t>(b[at] ^ (1 + pick(127))) : 'x';
        what = "string area byte " + std::to_string(at - layout_.strings) + " changed";
    }

    // An index or offset taken from another record of its table: a process
    // bound to another's function, a slot or port on another net, a process
    // with another's instance record, a reader link on another process or
    // net, a slot moved onto another.
    void borrow_index(Bytes& b, std::string& what) {
        struct Field {
            const char* table;
            size_t offset;
            const char* name;
        };
        static const Field mem_fields[] = {
            {"slot", offsetof(SlotEntry, net), "net"},          {"slot", offsetof(SlotEntry, slot), "place"},
            {"slot", offsetof(SlotEntry, net_offset), "offset"}, {"top port", offsetof(TopPortEntry, net), "net"},
            {"process", offsetof(ProcessEntry, record), "instance record"},
            {"buffer", offsetof(BufferEntry, slot), "slot"},    {"buffer", offsetof(BufferEntry, process), "process"},
        };
        static const Field reloc_fields[] = {
            {"binding", offsetof(Binding, name), "name"},      {"binding", offsetof(Binding, index), "record"},
            {"reader", offsetof(ReaderEntry, process), "process"}, {"reader", offsetof(ReaderEntry, net), "net"},
            {"start", 0, "process"},
        };
        static const Field type_fields[] = {{"type", offsetof(TypeEntry, table_offset), "table offset"}};
        const Field* fields = kind_ == "velta.mem" ? mem_fields : kind_ == "velta.reloc" ? reloc_fields : type_fields;
        const size_t n = kind_ == "velta.mem" ? std::size(mem_fields) : kind_ == "velta.reloc" ? std::size(reloc_fields) : 1;
        const Field& f = fields[pick(n)];
        const Table& t = table(f.table);
        if (t.count < 2) return;
        const uint32_t i = static_cast<uint32_t>(pick(t.count)), j = static_cast<uint32_t>(pick(t.count - 1));
        const uint32_t k = j >= i ? j + 1 : j;
        put_at(b, t.record(i) + f.offset, get_at<uint32_t>(b, t.record(k) + f.offset));
        what = std::string(t.name) + " " + std::to_string(i) + " given the " + f.name + " of " + std::to_string(k);
    }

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

    // A header word (with `header`) or a field of a record.
    void edit_field(Bytes& b, std::string& what, bool header = true) {
        if (header && pick(4) == 0) {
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

// ---- Damage to a library ----------------------------------------------------------

class LibraryDamage {
public:
    LibraryDamage(const Bytes& intact, uint32_t seed) : intact_(intact), rng_(seed) {
        const auto eh = get_at<Elf32_Ehdr>(intact, 0);
        for (uint32_t i = 0; i < eh.e_phnum; ++i) {
            phdrs_.push_back(eh.e_phoff + i * sizeof(Elf32_Phdr));
            const auto ph = get_at<Elf32_Phdr>(intact, phdrs_.back());
            if (ph.p_type == PT_DYNAMIC) dynamic_ = {ph.p_offset, ph.p_filesz / sizeof(Elf32_Dyn)};
        }
        const auto names = get_at<Elf32_Shdr>(intact, eh.e_shoff + eh.e_shstrndx * sizeof(Elf32_Shdr));
        for (uint32_t i = 1; i < eh.e_shnum; ++i) {
            const auto sh = get_at<Elf32_Shdr>(intact, eh.e_shoff + i * sizeof(Elf32_Shdr));
            if (sh.sh_type == SHT_NOBITS || sh.sh_size == 0 || uint64_t{sh.sh_offset} + sh.sh_size > intact.size()) continue;
            sections_.push_back({velta::test::string_at(intact, names.sh_offset, sh.sh_name), sh.sh_offset, sh.sh_size});
        }
    }

    // A damaged copy of the library and what was done to it; never the
    // intact library.
    Bytes damage(std::string& what) {
        for (;;) {
            Bytes b = intact_;
            damage_once(b, what);
            if (b != intact_) return b;
        }
    }

    // A damaged copy of the library's record: cut, extended, a bit flipped,
    // a word overwritten.
    Bytes damage_record(const Bytes& record, std::string& what) {
        for (;;) {
            Bytes b = record;
            switch (pick(4)) {
            case 0:
                b.resize(pick(b.size()));
                what = "record cut to " + std::to_string(b.size()) + " bytes";
                break;
            case 1:
                b.push_back(static_cast<uint8_t>(rng_()));
                what = "a byte appended to the record";
                break;
            case 2: {
                const size_t at = pick(b.size());
                b[at] ^= static_cast<uint8_t>(1u << pick(8));
                what = "a bit of the record flipped at " + std::to_string(at);
                break;
            }
            default: {
                const size_t at = 4 * pick(b.size() / 4);
                put_at(b, at, static_cast<uint32_t>(rng_()));
                what = "record word " + std::to_string(at / 4) + " overwritten";
                break;
            }
            }
            if (b != record) return b;
        }
    }

private:
    struct Section {
        std::string name;
        size_t offset, size;
    };

    void damage_once(Bytes& b, std::string& what) {
        switch (pick(8)) {
        case 0: {
            const size_t n = pick(b.size());
            b.resize(n);
            what = "cut to " + std::to_string(n) + " bytes";
            break;
        }
        case 1: {
            const size_t n = 1 + pick(64);
            for (size_t i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(rng_()));
            what = std::to_string(n) + " bytes appended";
            break;
        }
        case 2:
        case 3:
        case 4: {  // bytes of one section
            const Section& s = sections_[pick(sections_.size())];
            const size_t flips = 1 + pick(4);
            what = "bytes of " + s.name + " changed at";
            for (size_t i = 0; i < flips; ++i) {
                const size_t at = s.offset + pick(s.size);
                b[at] ^= static_cast<uint8_t>(1 + pick(255));
                what += " " + std::to_string(at);
            }
            break;
        }
        case 5: {  // a field of the ELF header
            static const std::pair<size_t, const char*> fields[] = {
                {offsetof(Elf32_Ehdr, e_type), "type"},       {offsetof(Elf32_Ehdr, e_machine), "machine"},
                {offsetof(Elf32_Ehdr, e_entry), "entry"},     {offsetof(Elf32_Ehdr, e_phoff), "program header offset"},
                {offsetof(Elf32_Ehdr, e_shoff), "section header offset"}, {offsetof(Elf32_Ehdr, e_phnum), "program header count"},
                {offsetof(Elf32_Ehdr, e_ident) + EI_CLASS, "class"},     {offsetof(Elf32_Ehdr, e_shstrndx), "section name index"},
            };
            const auto& [at, name] = fields[pick(std::size(fields))];
            b[at] ^= static_cast<uint8_t>(1 + pick(255));
            what = "ELF header field " + std::string(name) + " changed";
            break;
        }
        case 6: {  // a word of a program header
            const size_t i = pick(phdrs_.size()), word = pick(8);
            put_at(b, phdrs_[i] + 4 * word, aimed(get_at<uint32_t>(b, phdrs_[i] + 4 * word)));
            what = "program header " + std::to_string(i) + " word " + std::to_string(word) + " changed";
            break;
        }
        default: {  // an entry of the dynamic section: its tag or its value
            const size_t i = pick(dynamic_.second), word = pick(2);
            const size_t at = dynamic_.first + i * sizeof(Elf32_Dyn) + 4 * word;
            put_at(b, at, aimed(get_at<uint32_t>(b, at)));
            what = "dynamic entry " + std::to_string(i) + (word ? " value" : " tag") + " changed";
            break;
        }
        }
    }

    uint32_t aimed(uint32_t old) {
        switch (pick(5)) {
        case 0: return old + 1;
        case 1: return old - 1;
        case 2: return 0;
        case 3: return old ^ (1u << pick(32));
        default: return static_cast<uint32_t>(rng_());
        }
    }
    size_t pick(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }

    const Bytes& intact_;
    std::mt19937 rng_;
    std::vector<size_t> phdrs_;
    std::pair<size_t, size_t> dynamic_{0, 0};  // offset, entries
    std::vector<Section> sections_;
};

// ---- Edits aimed at the former identity -----------------------------------------

// The fold the snapshot identity used to be, kept here only to aim edits at
// it: FNV-1a's step with a 64-bit state (xor the piece in, multiply by the
// prime) over the two names with their zeros, then each body after its size
// word; each piece eight bytes at a time as little-endian words, its last
// up to seven bytes one at a time. Two kinds of edit kept its value: a top
// bit flipped in one word (the product moves by 2^63 and the difference
// stays there) cancelled by another flipped later, and any change of one
// word undone in the state by a chosen next word.
struct FormerFold {
    static constexpr uint64_t kStart = 0xCBF29CE484222325ull, kPrime = 0x100000001B3ull;

    static uint64_t fold(uint64_t h, const uint8_t* p, size_t n) {
        for (; n >= 8; p += 8, n -= 8) h = (h ^ get_word(p)) * kPrime;
        for (; n > 0; ++p, --n) h = (h ^ *p) * kPrime;
        return h;
    }
    static uint64_t get_word(const uint8_t* p) {
        uint64_t w;
        memcpy(&w, p, 8);
        return w;
    }

    // The state after the names, the bodies of the files before `file`, and
    // the first `at` bytes (a multiple of 8) of its body; with file 3, the
    // former identity of all three.
    static uint64_t state(const std::string& deliverable, const std::string& snapshot, const Bytes* const files[3],
                          int file, size_t at) {
        uint64_t h = kStart;
        for (const std::string* name : {&deliverable, &snapshot}) {
            h = fold(h, reinterpret_cast<const uint8_t*>(name->c_str()), name->size() + 1);
        }
        for (int i = 0; i < 3 && i <= file; ++i) {
            const uint8_t* body = files[i]->data() + sizeof(FileHeader);
            const uint32_t size = static_cast<uint32_t>(files[i]->size() - sizeof(FileHeader));
            h = fold(h, reinterpret_cast<const uint8_t*>(&size), 4);
            h = fold(h, body, i == file ? at : size);
        }
        return h;
    }
};

// Edits of one file of a snapshot that keep the former fold of the three,
// the file's checksum fitted again.
class FormerFoldEdits {
public:
    FormerFoldEdits(const Snapshot& s, const Bytes* const files[3], int file, uint32_t seed)
        : s_(s), files_(files), file_(file), rng_(seed) {}

    // Whole words of the body, which the former fold took eight bytes at a time.
    size_t words() const { return (files_[file_]->size() - sizeof(FileHeader)) / 8; }

    // Bit 7 of the body bytes 8k + 7 and 8k + 7 + 0x20 flipped: the top bits of
    // two words four apart.
    Bytes top_bits(std::string& what) {
        Bytes b = *files_[file_];
        const size_t k = pick(words() - 4), at = sizeof(FileHeader) + 8 * k + 7;
        b[at] ^= 0x80;
        b[at + 0x20] ^= 0x80;
        what = "bit 7 of body bytes " + std::to_string(8 * k + 7) + " and " + std::to_string(8 * k + 7 + 0x20) +
               " flipped";
        return sealed(b);
    }

    // Body word k changed, word k + 1 chosen so that the former fold's state
    // after it is the intact file's.
    Bytes steered_word(std::string& what) {
        Bytes b = *files_[file_];
        const size_t k = pick(words() - 1), at = sizeof(FileHeader) + 8 * k;
        const uint64_t before = FormerFold::state(s_.deliverable, s_.name, files_, file_, 8 * k);
        const uint64_t word = FormerFold::get_word(&b[at]), next = FormerFold::get_word(&b[at + 8]);
        uint64_t changed = word;
        while (changed == word) changed = word ^ (uint64_t{rng_()} << 32 | rng_());
        const uint64_t steered =
            ((before ^ changed) * FormerFold::kPrime) ^ ((before ^ word) * FormerFold::kPrime) ^ next;
        put_at(b, at, changed);
        put_at(b, at + 8, steered);
        what = "body word " + std::to_string(k) + " changed, word " + std::to_string(k + 1) + " steered";
        return sealed(b);
    }

private:
    // The edited file with its checksum fitted; the former fold of the three
    // files must be the intact one's, or the edit misses its aim.
    Bytes sealed(Bytes& b) {
        velta::test::reseal(b);
        const Bytes* edited[3] = {files_[0], files_[1], files_[2]};
        edited[file_] = &b;
        EXPECT_EQ(FormerFold::state(s_.deliverable, s_.name, edited, 3, 0),
                  FormerFold::state(s_.deliverable, s_.name, files_, 3, 0));
        return b;
    }
    size_t pick(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }

    const Snapshot& s_;
    const Bytes* const* files_;
    int file_;
    std::mt19937 rng_;
};

// ---- The test ------------------------------------------------------------------

// What refusals said, by the phrase that tells their reason.
const char* const kReasons[] = {
    "is damaged", "truncated", "stray bytes", "wrong magic", "format version", "too short for its header",
    "belongs to another snapshot", "are not as the build", "was built with other snapshot files",
    "is not the library built", "belongs to another library", "cannot load", "library record is malformed",
    "cut short or malformed", "outside the string area", "overlap", "out of range",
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

// What a mutation did, and the file it damaged (which a refusal must name).
struct Mutation {
    std::string what;
    std::string file;
};
// Puts one damaged snapshot in place in a worker's copy.
using Mutate = std::function<Mutation(const velta::test::SnapshotCopy&)>;

// The mutations of one snapshot, several checked at once: each worker has
// its own copy of the snapshot, which its child opens.
class Corruption : public ::testing::Test {
protected:
    // One worker per processor, from two to eight.
    const size_t kWorkers = std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 8);

    // The workers' copies of a snapshot, made on first use.
    const std::vector<std::unique_ptr<velta::test::SnapshotCopy>>& copies(const Snapshot& s) {
        auto& list = copies_[s.name];
        for (size_t w = list.size(); w < kWorkers; ++w) {
            list.push_back(std::make_unique<velta::test::SnapshotCopy>(
                s.name, "corruption_" + std::string(s.deliverable) + std::to_string(w)));
        }
        return list;
    }

    std::string intact_run(const Snapshot& s) {
        const std::string dir = copies(s)[0]->dir().string(), deliverable = s.deliverable;
        auto outcome = velta::test::run_in_child([&] { return open_and_run(dir, deliverable); });
        EXPECT_TRUE(outcome.finished) << outcome.how();
        EXPECT_EQ(outcome.result.rfind("ran: ", 0), 0u) << outcome.result;
        return outcome.result;
    }

    // Puts each mutation in place and checks its open and run: refused with
    // a message that names the damaged file, or (when `may_run`) run with
    // exactly the intact results. The copies are made afresh afterwards.
    void check(const Snapshot& s, int count, const Mutate& mutate, const std::string& intact, bool may_run,
               Tally& tally) {
        const auto& workers = copies(s);
        struct Pending {
            velta::test::RunningChild child;
            int index;
            Mutation mutation;
            size_t worker;
        };
        std::deque<Pending> running;
        int failures = 0;
        auto finish = [&] {
            Pending p = std::move(running.front());
            running.pop_front();
            auto outcome = velta::test::finish_child(p.child);
            const std::string path = workers[p.worker]->file(p.mutation.file).string();
            const std::string& r = outcome.result;
            std::string problem;
            if (!outcome.finished) {
                problem = "the open or run " + outcome.how();
            } else if (r.rfind("refused: ", 0) == 0) {
                if (r.find(path) == std::string::npos) problem = "the refusal does not name " + path;
                tally.refusal(r);
            } else if (!may_run) {
                problem = "the kernel took it";
            } else if (r != intact) {
                problem = "it ran with other results";
            } else {
                ++tally.same_run;
            }
            if (!problem.empty() && ++failures <= 10) {
                ADD_FAILURE() << s.deliverable << ", " << p.mutation.file << ", mutation " << p.index << " ("
                              << p.mutation.what << "): " << problem << "\n"
                              << r.substr(0, 2000);
            }
            return p.worker;
        };
        for (int i = 0; i < count; ++i) {
            const size_t worker = running.size() < kWorkers ? running.size() : finish();
            Mutation m = mutate(*workers[worker]);
            const std::string dir = workers[worker]->dir().string(), deliverable = s.deliverable;
            running.push_back(
                {velta::test::start_child([dir, deliverable] { return open_and_run(dir, deliverable); }), i, m, worker});
        }
        while (!running.empty()) finish();
        for (auto& copy : workers) copy->reset();
    }

    static void report(const std::string& name, const char* kind, int count, const Tally& t) {
        printf("%s, %d %s: %d refused, %d loaded and ran exactly as the intact design\n", name.c_str(), count,
               kind, t.refused, t.same_run);
        for (const auto& [reason, n] : t.reasons) printf("    %5d %s\n", n, reason.c_str());
    }

    std::map<std::string, std::vector<std::unique_ptr<velta::test::SnapshotCopy>>> copies_;
};

const char* const kFiles[] = {"velta.mem", "velta.svtype", "velta.reloc"};

TEST_F(Corruption, DamagedFilesAreRefusedByNameOrRunAsTheIntactDesign) {
    const std::string intact = intact_run(kTestDesign);
    for (const std::string name : kFiles) {
        SCOPED_TRACE(name);
        const Bytes bytes = velta::test::read_bytes(copies(kTestDesign)[0]->file(name));
        Mutator m(name, bytes, velta::test::read_bytes("velta.dir/mTESTDSGB_topH/" + name), kSeed);
        Tally tally;
        check(kTestDesign, kDamagePerFile,
              [&](const velta::test::SnapshotCopy& copy) {
                  Mutation done{"", name};
                  velta::test::write_bytes(copy.file(name), m.damage(done.what));
                  return done;
              },
              intact, true, tally);
        report(name, "damaged copies", kDamagePerFile, tally);
    }
}

TEST_F(Corruption, EditsResealedWithChecksumAndIdentityAreRefusedByName) {
    uint32_t seed = kSeed + 2;
    for (const Snapshot& s : kSnapshots) {
        for (const std::string name : kFiles) {
            SCOPED_TRACE(std::string(s.deliverable) + " " + name);
            const auto& workers = copies(s);
            std::map<std::string, Bytes> intact;
            for (const std::string file : kFiles) intact[file] = velta::test::read_bytes(workers[0]->file(file));
            Mutator m(name, intact[name], intact[name], seed++);
            Tally tally;
            check(s, kResealedEditsPerFile,
                  [&](const velta::test::SnapshotCopy& copy) {
                      Mutation done{"", name};
                      for (const std::string file : kFiles) {
                          velta::test::write_bytes(copy.file(file), file == name ? m.edit(done.what) : intact[file]);
                      }
                      velta::test::reseal_files(copy.folder().string(), s.deliverable);
                      return done;
                  },
                  "", false, tally);
            report(std::string(s.deliverable) + " " + name, "edits resealed", kResealedEditsPerFile, tally);
        }
    }
}

TEST_F(Corruption, EditsThatKeepTheFormerFoldAreRefusedForTheIdentity) {
    uint32_t seed = kSeed + 200;
    for (const Snapshot& s : kSnapshots) {
        const auto& workers = copies(s);
        Bytes intact[3];
        for (int i = 0; i < 3; ++i) intact[i] = velta::test::read_bytes(workers[0]->file(kFiles[i]));
        const Bytes* const files[3] = {&intact[0], &intact[1], &intact[2]};
        for (int file = 0; file < 3; ++file) {
            const std::string name = kFiles[file];
            SCOPED_TRACE(std::string(s.deliverable) + " " + name);
            FormerFoldEdits edits(s, files, file, seed++);
            using Edit = Bytes (FormerFoldEdits::*)(std::string&);
            struct Kind {
                const char* name;
                Edit edit;
                size_t words;  // the fewest whole words of the body it needs
            };
            const Kind kinds[] = {{"top bits 0x20 bytes apart", &FormerFoldEdits::top_bits, 5},
                                  {"steered words", &FormerFoldEdits::steered_word, 2}};
            for (const Kind& kind : kinds) {
                if (edits.words() < kind.words) continue;
                Tally tally;
                check(s, kFormerFoldEdits,
                      [&](const velta::test::SnapshotCopy& copy) {
                          Mutation done{"", name};
                          for (int i = 0; i < 3; ++i) {
                              velta::test::write_bytes(copy.file(kFiles[i]),
                                                       i == file ? (edits.*kind.edit)(done.what) : intact[i]);
                          }
                          return done;
                      },
                      "", false, tally);
                EXPECT_EQ(tally.reasons["are not as the build"], kFormerFoldEdits) << kind.name;
                report(std::string(s.deliverable) + " " + name, kind.name, kFormerFoldEdits, tally);
            }
        }
    }
}

TEST_F(Corruption, DamagedLibrariesAreRefusedByNameOrRunAsTheIntactDesign) {
    uint32_t seed = kSeed + 100;
    for (const Snapshot& s : kSnapshots) {
        SCOPED_TRACE(s.deliverable);
        const std::string intact = intact_run(s);
        const std::string library = std::string(s.deliverable) + ".dll";
        const Bytes bytes = velta::test::read_bytes(copies(s)[0]->file(library));
        const Bytes record = velta::test::read_bytes(copies(s)[0]->file("velta.libsum"));
        // Whole libraries put in its place: another design's, alone or with
        // its record; and its record damaged.
        std::vector<std::function<Mutation(const velta::test::SnapshotCopy&)>> fixed;
        for (const Snapshot& o : kOtherLibraries) {
            if (std::string(o.deliverable) == s.deliverable) continue;
            const std::string folder = std::string("velta.dir/") + o.name + "/";
            const Bytes other = velta::test::read_bytes(folder + o.deliverable + ".dll");
            const Bytes other_record = velta::test::read_bytes(folder + "velta.libsum");
            for (bool with_record : {false, true}) {
                fixed.push_back([=](const velta::test::SnapshotCopy& copy) {
                    velta::test::write_bytes(copy.file(library), other);
                    velta::test::write_bytes(copy.file("velta.libsum"), with_record ? other_record : record);
                    return Mutation{std::string("the library of ") + o.deliverable + (with_record ? " with its record" : ""),
                                    library};
                });
            }
        }
        LibraryDamage damage(bytes, seed++);
        int index = 0;
        Tally tally;
        check(s, kLibraryDamage,
              [&](const velta::test::SnapshotCopy& copy) {
                  const int i = index++;
                  if (i < static_cast<int>(fixed.size())) return fixed[i](copy);
                  Mutation done;
                  const bool library_damage = i % 10 != 0;
                  done.file = library_damage ? library : "velta.libsum";
                  velta::test::write_bytes(copy.file(library), library_damage ? damage.damage(done.what) : bytes);
                  velta::test::write_bytes(copy.file("velta.libsum"),
                                           library_damage ? record : damage.damage_record(record, done.what));
                  return done;
              },
              intact, true, tally);
        report(s.deliverable, "damaged libraries", kLibraryDamage, tally);
    }
}

TEST_F(Corruption, TablesThatBreakTheRulesAreRefusedByName) {
    for (const std::string name : kFiles) {
        SCOPED_TRACE(name);
        const Bytes bytes = velta::test::read_bytes(copies(kTestDesign)[0]->file(name));
        Mutator m(name, bytes, bytes, kSeed + 1);
        Tally tally;
        check(kTestDesign, kRuleBreaksPerFile,
              [&](const velta::test::SnapshotCopy& copy) {
                  Mutation done{"", name};
                  velta::test::write_bytes(copy.file(name), m.break_rule(done.what));
                  velta::test::reseal_snapshot(copy.folder().string(), kTestDesign.deliverable);
                  return done;
              },
              "", false, tally);
        report(name, "resealed rule breaks", kRuleBreaksPerFile, tally);
    }
}

}  // namespace
