// One net of every update-function variant the floating-point snapshots use,
// described with the description API and written: each becomes a net or port
// net of its size, with its update function bound by name, its previous value
// right after its value where it keeps one (at the value itself for width 0),
// its readers reading it through ports of their own but linked by nobody (its
// function wakes them), and its port nets beside it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kernel/design/image_format.h"
#include "kernel/design/writer.h"

namespace {

using namespace velta::design;
using namespace velta::image_format;

enum class Shape {
    Port,                // port-store, port-wake
    Signal,              // immediate-wake, propagate, wake-and-propagate, multiple-propagate, range-wake
    Callback,            // keeps its previous value
    CallbackNoPrevious,  // the guarded-wake callback that keeps none
};

struct Variant {
    const char* name;  // of the net; its port nets are <name>_t0, <name>_t1, ...
    uint32_t size;
    Shape shape;
    uint32_t readers;  // processes reading it through a port of their own
    uint32_t targets;  // port nets it forwards to: none, one, or a table of 2 or 3
};

const Variant kVariants[] = {
    {"port_store", 32, Shape::Port, 0, 0},
    {"port_wake", 1, Shape::Port, 1, 0},
    {"port_wake_two", 32, Shape::Port, 2, 0},
    {"immediate_wake", 1, Shape::Signal, 1, 0},
    {"propagate", 32, Shape::Signal, 0, 1},
    {"wake_and_propagate", 1, Shape::Signal, 1, 1},
    {"wake_and_propagate_two", 24, Shape::Signal, 2, 1},
    {"wake_and_propagate_four", 1, Shape::Signal, 4, 1},
    {"wake_and_propagate_five", 1, Shape::Signal, 5, 1},
    {"table_of_two", 1, Shape::Signal, 0, 2},
    {"table_of_three", 1, Shape::Signal, 0, 3},
    {"table_with_reader", 48, Shape::Signal, 1, 2},
    {"range_immediate", 16, Shape::Signal, 2, 0},   // an immediate reader, one range reader of 0..15
    {"range_same_reader", 8, Shape::Signal, 1, 1},  // plain reader and reader of 1..7 in one
    {"range_bits", 2, Shape::Signal, 1, 1},         // 0..0 and 1..1, one reader
    {"range_nested", 4, Shape::Signal, 2, 1},       // 0..3 holding 0..0
    {"range_nested_wide", 16, Shape::Signal, 2, 1}, // 0..15 holding 0..0
    {"range_forest", 26, Shape::Signal, 5, 1},      // 0..0, 1..22, 23..25 holding 23..23 and 24..24
    {"root_clock", 1, Shape::Callback, 29, 0},
    {"core_clock", 1, Shape::Callback, 18, 0},
    {"slice_clock", 1, Shape::Callback, 15, 0},
    {"waiting", 1, Shape::Callback, 1, 0},
    {"waiting_32", 32, Shape::Callback, 1, 0},
    {"waiting_64", 64, Shape::Callback, 1, 0},
    {"waiting_null", 0, Shape::Callback, 1, 0},
    {"waiting_and_target", 1, Shape::Callback, 1, 1},
    {"waiting_and_plain", 1, Shape::Callback, 2, 0},
    {"no_static_reader", 1, Shape::Callback, 0, 0},
    {"waiting_no_previous", 1, Shape::CallbackNoPrevious, 1, 0},
};

std::string reader_unit(uint32_t size) { return "reader_" + std::to_string(size); }
Type vector_of(uint32_t size) { return Type::downto(static_cast<int32_t>(size) - 1, 0); }

// The design: each variant's net with its function, port nets and reader
// instances, and a net the kernel updates, with two readers, for contrast.
void describe(Design& d) {
    d.unit("root");
    d.instance("root", "root");
    std::set<uint32_t> sizes = {1};
    for (const Variant& v : kVariants) sizes.insert(v.size);
    for (uint32_t size : sizes) {
        Unit& u = d.unit(reader_unit(size));
        u.port("x", vector_of(size));
        u.process("p", "execute_" + std::to_string(size)).reads({"x"});
    }
    uint32_t fn = 1;
    auto readers = [&](const std::string& net, uint32_t size, uint32_t count) {
        for (uint32_t r = 0; r < count; ++r) {
            std::string instance = net + "_r" + std::to_string(r);
            d.instance(instance, reader_unit(size), "root");
            d.connect(instance, "x", net);
        }
    };
    for (const Variant& v : kVariants) {
        Net& n = v.shape == Shape::Port ? d.port_net(v.name, v.size) : d.net(v.name, v.size);
        n.init(sl_fill(v.size, '0')).update("transaction_" + std::to_string(fn++));
        if (v.shape == Shape::Callback) n.keep_previous();
        readers(v.name, v.size, v.readers);
        for (uint32_t t = 0; t < v.targets; ++t) {
            std::string target = std::string(v.name) + "_t" + std::to_string(t);
            d.port_net(target, v.size).update("transaction_" + std::to_string(fn++));
            readers(target, v.size, 1);
        }
    }
    d.net("control", 1).init(sl("0"));
    readers("control", 1, 2);
}

// The written files, read back.
struct Written {
    std::vector<NetEntry> nets;
    std::map<std::string, uint32_t> net_index;
    std::vector<std::string> net_names;
    std::map<uint32_t, std::string> update_fn;  // net index -> bound name
    std::vector<ReaderEntry> readers;
    std::vector<uint8_t> image;

    explicit Written(const Design& d) {
        std::vector<uint8_t> mem = mem_file(d);
        BodyReader m(mem.data() + sizeof(FileHeader), mem.size() - sizeof(FileHeader));
        auto h = m.get<MemHeader>();
        const uint8_t* bytes = m.take((h.image_size + 3) & ~3u);
        if (bytes) image.assign(bytes, bytes + h.image_size);
        for (uint32_t i = 0; i < h.net_count; ++i) nets.push_back(m.get<NetEntry>());
        m.take(sizeof(SlotEntry) * h.slot_count + sizeof(ProcessEntry) * h.process_count +
               sizeof(BufferEntry) * h.buffer_count + sizeof(TopPortEntry) * h.top_port_count);
        m.begin_strings(h.string_size);
        for (uint32_t i = 0; i < h.net_count; ++i) {
            net_names.push_back(m.string(nets[i].name));
            net_index[net_names.back()] = i;
        }
        EXPECT_FALSE(m.failed());

        std::vector<uint8_t> reloc = reloc_file(d);
        BodyReader r(reloc.data() + sizeof(FileHeader), reloc.size() - sizeof(FileHeader));
        auto rh = r.get<RelocHeader>();
        std::vector<Binding> bindings;
        for (uint32_t i = 0; i < rh.binding_count; ++i) bindings.push_back(r.get<Binding>());
        for (uint32_t i = 0; i < rh.reader_count; ++i) readers.push_back(r.get<ReaderEntry>());
        r.take(4ull * rh.start_count);
        r.begin_strings(rh.string_size);
        for (const Binding& b : bindings) {
            if (b.kind == kBindNetUpdate) update_fn[b.index] = r.string(b.name);
        }
        EXPECT_FALSE(r.failed());
    }

    uint32_t links(uint32_t net) const {
        uint32_t n = 0;
        for (const ReaderEntry& e : readers) n += e.net == net;
        return n;
    }
};

TEST(NetVariants, EveryVariantIsDescribedAndWritten) {
    Design d("variants", "mVARIANTS_topH");
    describe(d);
    Written w(d);

    uint32_t fn = 1;
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        ASSERT_EQ(w.net_index.count(v.name), 1u);
        const uint32_t index = w.net_index.at(v.name);
        const NetEntry& e = w.nets[index];
        const bool port = v.shape == Shape::Port;
        const bool keeps = v.shape == Shape::Callback;
        EXPECT_EQ(e.size, v.size);
        EXPECT_EQ(e.flags, kNetUpdateFn | (port ? kNetPort : 0u) | (keeps ? kNetKeepsPrevious : 0u));
        EXPECT_EQ(e.value, e.header + (port ? velta::kPortNetHeaderSize : velta::kNetHeaderSize));
        EXPECT_EQ(e.previous, keeps ? e.value + v.size : kNone);
        if (keeps) {
            // The previous value starts as the value does.
            EXPECT_EQ(std::vector<uint8_t>(w.image.begin() + e.previous, w.image.begin() + e.previous + v.size),
                      sl_fill(v.size, '0'));
        }
        EXPECT_EQ(w.update_fn[index], "transaction_" + std::to_string(fn++));
        // Its readers read it, but its function wakes them: no reader link.
        EXPECT_EQ(w.links(index), 0u);
        for (uint32_t t = 0; t < v.targets; ++t) {
            const uint32_t target = w.net_index.at(std::string(v.name) + "_t" + std::to_string(t));
            EXPECT_EQ(w.nets[target].flags, kNetUpdateFn | kNetPort);
            EXPECT_EQ(w.nets[target].size, v.size);
            EXPECT_EQ(w.nets[target].value, w.nets[target].header + velta::kPortNetHeaderSize);
            EXPECT_EQ(w.update_fn[target], "transaction_" + std::to_string(fn++));
            EXPECT_EQ(w.links(target), 0u);
        }
    }
    // A width-0 net keeps its previous value at its value's own offset.
    const NetEntry& null_net = w.nets[w.net_index.at("waiting_null")];
    EXPECT_EQ(null_net.previous, null_net.value);
    // The net the kernel updates: no function, and a link for each reader.
    const uint32_t control = w.net_index.at("control");
    EXPECT_EQ(w.nets[control].flags, 0u);
    EXPECT_EQ(w.update_fn.count(control), 0u);
    EXPECT_EQ(w.links(control), 2u);
}

// A reader named on a net with an update function cannot be linked: the
// function wakes its readers itself.
TEST(NetVariants, ReaderLinkOnANetWithAFunctionIsRefused) {
    Design d("variants", "mVARIANTS_topH");
    describe(d);
    d.net("linked", 1).update("transaction_9999").reader("port_wake_r0", "p");
    try {
        reloc_file(d);
        FAIL() << "the reader link was written";
    } catch (const DescriptionError& e) {
        EXPECT_NE(std::string(e.what()).find("net linked has an update function"), std::string::npos) << e.what();
    }
}

}  // namespace
