// The description API: record layouts, placement, the files it writes and
// the mistakes it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "kernel/design/image_format.h"
#include "kernel/design/layout.h"
#include "kernel/design/writer.h"

namespace {

using namespace velta::design;

// Each expected offset follows from the sizes asserted here: a 0x20-byte head, 48 bytes per scalar
// slot and 32 per array slot. So clk, ce, data, q and flag fall at 0x20, 0x50, 0x80, 0xA0 and
// 0xC0, and the signal area ends at 0xF0.
TEST(Description, UnitRecordFollowsTheSharedRecordLayout) {
    Design d("x", "mX_topH");
    Unit& u = d.unit("cell");
    u.port("clk", Type::std_logic())       // 48-byte slot at the end of the 32-byte head
        .port("ce", Type::std_logic())     // the next scalar 48 bytes later
        .port("data", Type::downto(47, 0)) // 32-byte array slot
        .signal("q", Type::downto(11, 0))
        .signal("flag", Type::boolean());
    // Fields start where the signal area ends. Mode takes 0xF0, width rounds 0xF1 up to 0xF4, big
    // sits at 0xF8, and the fields end at 0x100, where the first process block begins.
    u.field("mode", 1, 1).field("width", 4, 4).field("big", 8, 8);
    // reg drives flag before data, and its buffers keep that order: flag's buffer comes first,
    // data's second.
    u.process("reg").drives("flag").drives("data").reads({"clk"});
    u.process("small").drives("q");

    // layout_unit computes offsets within one unit record, relative to the record's start,
    // independent of any instance.
    UnitLayout l = layout_unit(u);
    EXPECT_EQ(l.slots.at("clk"), 0x20u);
    EXPECT_EQ(l.slots.at("ce"), 0x20u + 48);
    EXPECT_EQ(l.slots.at("data"), 0x20u + 96);
    EXPECT_EQ(l.slots.at("q"), 0x20u + 128);
    EXPECT_EQ(l.slots.at("flag"), 0x20u + 160);
    EXPECT_EQ(l.data_area, 0x20u + 208);
    EXPECT_EQ(l.fields.at("mode"), 0xF0u);
    EXPECT_EQ(l.fields.at("width"), 0xF4u);  // aligned to 4
    EXPECT_EQ(l.fields.at("big"), 0xF8u);
    // Process blocks: an 80-byte object, then buffers of 16 + value padded to 4.
    uint32_t reg = l.processes.at("reg");
    EXPECT_EQ(reg, 0x100u);
    EXPECT_EQ(l.buffers.at("reg")[0].offset, reg + 0x50);  // one std_logic: 20 bytes
    EXPECT_EQ(l.buffers.at("reg")[1].offset, reg + 0x64);  // 48 elements: 64 bytes
    uint32_t small = l.processes.at("small");
    // small begins exactly where reg's data buffer ends. So a process block holds buffers only for
    // the signals it drives; reading clk adds no bytes.
    EXPECT_EQ(small, reg + 0x64 + 64);
    EXPECT_EQ(l.buffers.at("small")[0].offset, small + 0x50);  // 12 elements: 28 bytes
    // Worked through: small = 0x100 + 0x64 + 0x40 = 0x1A4, and the size is 0x1A4 + 0x50 + 0x1C =
    // 0x210.
    EXPECT_EQ(l.size, small + 0x50 + 28);
}

TEST(Description, GapsLeaveRoomInTheSignalArea) {
    Design d("x", "mX_topH");
    Unit& u = d.unit("cell");
    // Consecutive gaps add up. 0x10 before a puts it at 0x30, 0x20 + 0x8 separates a's 48-byte
    // slot from b, and 0x30 after b's 32-byte array slot is still counted inside the signal area.
    u.gap(0x10).port("a", Type::std_logic()).gap(0x20).gap(0x8).signal("b", Type::downto(3, 0)).gap(0x30);
    u.field("f", 1, 1);
    UnitLayout l = layout_unit(u);
    EXPECT_EQ(l.slots.at("a"), 0x30u);
    EXPECT_EQ(l.slots.at("b"), 0x30u + 48 + 0x28);
    EXPECT_EQ(l.data_area, 0x30u + 48 + 0x28 + 32 + 0x30);
    // A one-byte field with alignment 1 starts exactly at data_area, so the trailing gap stays
    // ahead of the fields.
    EXPECT_EQ(l.fields.at("f"), l.data_area);
}

// A process that reads a package-level signal is linked to its net for every
// instance of its unit; a net with an update function takes no link.
TEST(Description, PackageSignalReadersAreLinkedPerInstance) {
    using namespace velta::image_format;
    // Builds the same design twice, once with a plain net and once with a net that has an update
    // function, so that both sides of the rule above are checked.
    for (bool library_net : {false, true}) {
        Design d("x", "mX_topH");
        Unit& u = d.unit("cell");
        u.port("q", Type::std_logic());
        u.process("copy").drives("q").reads_package("gsr");
        d.instance("c1", "cell");
        d.instance("c2", "cell");
        Net& n = d.net("gsr_net", 1);
        if (library_net) n.update("transaction_1");
        d.package_signal("gsr", Type::std_logic(), "gsr_net");
        std::vector<uint8_t> reloc = reloc_file(d);
        // The relocation body starts right after the file header.
        BodyReader r(reloc.data() + sizeof(FileHeader), reloc.size() - sizeof(FileHeader));
        auto rh = r.get<RelocHeader>();
        // Bindings come before the reader entries in the body, so they are read past before the
        // readers are reached.
        for (uint32_t b = 0; b < rh.binding_count; ++b) r.get<Binding>();
        if (library_net) {
            EXPECT_EQ(rh.reader_count, 0u);
            continue;
        }
        // Two instances of a one-process unit give two reader entries, with process indices 0 and
        // 1.
        ASSERT_EQ(rh.reader_count, 2u);
        for (uint32_t process = 0; process < 2; ++process) {
            auto reader = r.get<ReaderEntry>();
            EXPECT_EQ(reader.net, d.layout().net_index.at("gsr_net"));
            EXPECT_EQ(reader.process, process);
            // gsr_net has one element, so each reader covers element 0 alone; low and high are
            // inclusive element bounds.
            EXPECT_EQ(reader.low, 0u);
            EXPECT_EQ(reader.high, 0u);
        }
    }
}

// The image and tables of a small design with a child, an explicit callback
// net, a connection at an element offset and a partial driver.
struct Small {
    Design d{"small", "mSMALL_topH"};
    Small() {
        Unit& top = d.unit("top");
        // bus runs ascending from 0 to 7 (eight elements), with an explicit initial value that the
        // image test reads back from its net.
        top.port("clk", Type::std_logic()).signal("bus", Type::to(0, 7), sl("01010101"));
        Unit& leaf = d.unit("leaf");
        leaf.port("a", Type::downto(1, 0)).port("clk", Type::std_logic());
        // drives_part takes the signal, the first element and the count. p drives element 1 of a
        // only, while its sensitivity covers all of a.
        leaf.process("p").drives_part("a", 1, 1).reads({"a"});
        d.instance("top", "top");
        // leaf is placed under top, which lets its ports connect to names such as top.clk and
        // top.bus.
        d.instance("leaf", "leaf", "top");
        // keep_previous gives clk a previous-value byte after its value. The update function turns
        // the net into a binding in the relocation file.
        d.net("clk", 1).init(sl("0")).update("transaction_1").keep_previous();
        d.connect("top", "clk", "clk");
        d.connect("leaf", "clk", "top.clk");
        // The trailing 3 is an element offset: leaf.a's two elements map onto top.bus elements 3
        // and 4. This is why leaf.p's reader covers 3..4.
        d.connect("leaf", "a", "top.bus", 3);
        d.package("pkg", 12, {1, 2, 3});
        // Supplies the std_logic literals that the image and header tests look up by name.
        add_std_logic_tables(d);
        d.top_port("clk", Dir::In, "clk");
        d.top_port("bus", Dir::Out, "top.bus");
    }
};

// bits(value, width) yields width std_logic elements in two's complement, most significant first.
// A width of 0 yields no bytes.
TEST(Description, BitsSpellTwosComplementValuesMostSignificantFirst) {
    EXPECT_EQ(bits(5, 4), sl("0101"));
    EXPECT_EQ(bits(-2, 4), sl("1110"));
    EXPECT_EQ(bits(-1, 0), Bytes{});
    // Wider than 64 elements: the sign extends.
    EXPECT_EQ(bits(INT64_MIN, 66), sl("111" + std::string(63, '0')));
    EXPECT_EQ(bits(1, 66), sl(std::string(65, '0') + "1"));
}

TEST(Description, ImageHoldsInitialValuesRangesAndLiterals) {
    Small s;
    const Layout& l = s.d.layout();
    std::vector<uint8_t> image = image_bytes(s.d);
    // The built image has exactly the size the layout computed.
    ASSERT_EQ(image.size(), l.image_size);

    const NetPlace& clk = l.nets.at(l.net_index.at("clk"));
    EXPECT_EQ(clk.value, clk.header + velta::kNetHeaderSize);
    // With one element, the previous-value byte sits right after the value byte.
    EXPECT_EQ(clk.previous, clk.value + 1);
    EXPECT_EQ(image[clk.value], velta::SL_0);
    // Both the value and its previous copy start from the net's initial value, 0.
    EXPECT_EQ(image[clk.previous], velta::SL_0);

    const NetPlace& bus = l.nets.at(l.net_index.at("top.bus"));
    // top.bus has a net of its own, which holds the initial value declared in the top unit.
    EXPECT_EQ(0, memcmp(&image[bus.value], sl("01010101").data(), 8));
    // leaf.a reads elements 3 and 4 of top.bus; leaf.clk the clock net.
    EXPECT_EQ(l.bindings.at("leaf.a").net, l.net_index.at("top.bus"));
    EXPECT_EQ(l.bindings.at("leaf.a").offset, 3u);
    EXPECT_EQ(l.bindings.at("leaf.clk").net, l.net_index.at("clk"));

    velta::Range r;
    // Each array slot holds a velta::Range 0x10 bytes in. to(0,7) gives left 0, right 7, length 8
    // and dir 1; downto(1,0) gives left 1 and dir -1.
    memcpy(&r, &image[l.slot("top", "bus") + 0x10], sizeof r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 7);
    EXPECT_EQ(r.length, 8);
    EXPECT_EQ(r.dir, 1);
    memcpy(&r, &image[l.slot("leaf", "a") + 0x10], sizeof r);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.dir, -1);

    // The package was given the bytes {1, 2, 3}, so its byte 2 is 3.
    EXPECT_EQ(image[l.packages.at("pkg") + 2], 3);
    EXPECT_EQ(0, memcmp(&image[l.literals.at("to_x01_table")], velta::ieee::kToX01Table.data(), 9));
    // and_table follows resolution_table directly: 81 bytes, nine by nine for the nine std_logic
    // values.
    EXPECT_EQ(l.literals.at("and_table"), l.literals.at("resolution_table") + 81);
    const std::string message = "arguments of overloaded 'or' operator are not of the same length";
    // The message is exactly 64 characters long, so the whole text is compared with no terminator.
    EXPECT_EQ(0, memcmp(&image[l.literals.at("or_length_message")], message.data(), 64));
}

TEST(Description, FilesCarryTheirHeadersAndTables) {
    using namespace velta::image_format;
    Small s;
    // The mem file is a FileHeader followed by a body; body_size counts only the bytes after the
    // header.
    std::vector<uint8_t> mem = mem_file(s.d);
    FileHeader h;
    memcpy(&h, mem.data(), sizeof h);
    EXPECT_EQ(0, memcmp(h.magic, kMemMagic, 8));
    EXPECT_EQ(h.version, kVersion);
    EXPECT_EQ(h.body_size, mem.size() - sizeof h);

    std::vector<uint8_t> reloc = reloc_file(s.d);
    // The body is read in order: relocation header, bindings, reader entries, a start table of 4
    // bytes per entry, then string_size bytes of strings. failed() is checked once all of these
    // are read.
    BodyReader r(reloc.data() + sizeof h, reloc.size() - sizeof h);
    auto rh = r.get<RelocHeader>();
    EXPECT_EQ(rh.binding_count, 2u);  // the process and the net's update function
    EXPECT_EQ(rh.reader_count, 1u);   // leaf.p on top.bus bytes 3..4
    std::vector<Binding> bindings{r.get<Binding>(), r.get<Binding>()};
    auto reader = r.get<ReaderEntry>();
    r.take(4 * rh.start_count);
    r.begin_strings(rh.string_size);
    EXPECT_FALSE(r.failed());
    // Binding names are positions in the string table, which r.string resolves.
    EXPECT_EQ(r.string(bindings[0].name), "p");
    EXPECT_EQ(r.string(bindings[1].name), "transaction_1");
    EXPECT_EQ(reader.low, 3u);
    EXPECT_EQ(reader.high, 4u);
}

// The files' checksum is zlib's CRC-32 on every path: long runs folded by
// carry-less multiplication where the processor has it, the rest by tables,
// each against the polynomial division done bit by bit.
TEST(Description, ChecksumIsTheCrc32OfZlib) {
    using velta::image_format::crc32;
    // Reference CRC bit by bit with the reflected polynomial 0xEDB88320. The register is inverted
    // on entry and on exit, so passing an earlier result as crc continues that sum.
    auto bitwise = [](const uint8_t* p, size_t n, uint32_t crc) {
        crc = ~crc;
        for (size_t i = 0; i < n; ++i) {
            crc ^= p[i];
            for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
        return ~crc;
    };
    // 0xCBF43926 is the well-known CRC-32 check value for the nine ASCII digits.
    EXPECT_EQ(crc32(reinterpret_cast<const uint8_t*>("123456789"), 9), 0xCBF43926u);
    // The fixed seed keeps every round repeatable.
    std::mt19937 rng(7);
    std::vector<uint8_t> bytes(70000);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    for (int i = 0; i < 400; ++i) {
        // Starting offsets of 0 to 31 vary the alignment. The first 300 rounds try each length
        // from 0 to 299; the last 100 take random lengths up to the end of the buffer.
        const size_t at = rng() % 32, n = i < 300 ? static_cast<size_t>(i) : rng() % (bytes.size() - at);
        // Rounds where i is divisible by 3 start from a random earlier sum; the others start from
        // 0.
        const uint32_t before = i % 3 ? 0 : static_cast<uint32_t>(rng());  // continuing an earlier sum
        ASSERT_EQ(crc32(bytes.data() + at, n, before), bitwise(bytes.data() + at, n, before)) << n << " bytes at " << at;
    }
}

TEST(Description, LayoutHeaderNamesEveryOffset) {
    Small s;
    const Layout& l = s.d.layout();
    // layout_header renders the layout as C++ text of nested namespaces with constexpr offsets.
    // The checks search for fragments of it.
    std::string h = layout_header(s.d);
    auto has = [&](const std::string& text) { return h.find(text) != std::string::npos; };
    char line[128];
    snprintf(line, sizeof line, "constexpr uint32_t record = 0x%x;", l.instances.at("leaf"));
    EXPECT_TRUE(has("namespace instances::leaf {\n    " + std::string(line)));
    EXPECT_TRUE(has("namespace units::leaf {"));
    // leaf's first port sits at the end of the 0x20-byte record head.
    EXPECT_TRUE(has("constexpr uint32_t a = 0x20;"));
    snprintf(line, sizeof line, "constexpr uint32_t previous = 0x%x;", l.nets[l.net_index.at("clk")].previous);
    EXPECT_TRUE(has(line));
    EXPECT_TRUE(has("namespace signal_nets::top::bus {"));
    EXPECT_TRUE(has("namespace buffer {\nnamespace p {"));
    EXPECT_TRUE(has("constexpr uint32_t to_x01_table = "));
}

TEST(Description, RegisteredObjectsAreListedByImageOffset) {
    Design d("x", "mX_topH");
    d.package("textio", 0x68);
    Unit& u = d.unit("slice");
    // slice has no signals, so its fields start at 0x20: first at 0x20, pad at 0x24, and second at
    // 0x24 + 0x134 = 0x158.
    u.field("first", 4).field("pad", 0x134).field("second", 4);
    d.instance("top", "slice");
    // low is fixed at 0x8000, which puts its fields at 0x8020 and 0x8158.
    d.instance("low", "slice", "top").at(0x8000);
    d.file_object("textio", 0x44);
    d.file_object("textio", 0x20);
    // Access variables named in any order are registered in ascending image
    // order; file objects in the order given.
    d.access_variable("top", "second");
    d.access_variable("low", "second");
    d.access_variable("top", "first");
    d.access_variable("low", "first");
    const Layout& l = d.layout();
    uint32_t textio = l.packages.at("textio"), top = l.instances.at("top");
    // Guards the expected order below: top must lie below low for its two variables to be listed
    // first.
    ASSERT_LT(top, 0x8000u);
    // File objects keep the order they were declared in, 0x44 before 0x20.
    EXPECT_EQ(l.file_objects, (std::vector<uint32_t>{textio + 0x44, textio + 0x20}));
    EXPECT_EQ(l.access_variables, (std::vector<uint32_t>{top + 0x20, top + 0x158, 0x8020, 0x8158}));
    char line[160];
    snprintf(line, sizeof line, "inline constexpr std::array<uint32_t, 2> file_objects{0x%x, 0x%x};", textio + 0x44,
             textio + 0x20);
    EXPECT_NE(layout_header(d).find(line), std::string::npos) << layout_header(d);
}

TEST(Description, MistakesAreRefusedWithTheirNames) {
    struct Case {
        const char* what;
        std::function<void(Design&)> add;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"unknown unit", [](Design& d) { d.instance("x", "nounit"); }, "unknown unit 'nounit'"},
        {"unknown parent", [](Design& d) { d.instance("x", "top", "nobody"); }, "unknown instance 'nobody'"},
        {"unknown net", [](Design& d) { d.connect("top", "clk", "nonet"); }, "unknown net 'nonet'"},
        {"unknown signal", [](Design& d) { d.connect("top", "nosig", "clk"); }, "unit top has no signal 'nosig'"},
        {"unknown target signal", [](Design& d) { d.connect("top", "clk", "top.nosig"); },
         "unit top has no signal 'nosig'"},
        {"unknown sensitivity", [](Design& d) { d.unit("u").process("p").reads({"ghost"}); },
         "unit u has no signal 'ghost'"},
        {"unknown package signal", [](Design& d) { d.unit("u").process("p").reads_package("ghost"); },
         "unit u process p reads unknown package signal 'ghost'"},
        {"unknown driven signal", [](Design& d) { d.unit("u").process("p").drives("ghost"); },
         "unit u has no signal 'ghost'"},
        {"unknown top port net", [](Design& d) { d.top_port("o", Dir::Out, "top.none"); },
         "unit top has no signal 'none'"},
        {"unknown reader", [](Design& d) { d.net("n", 1).reader("top", "ghost"); }, "unit top has no process 'ghost'"},
        {"unknown resolution package", [](Design& d) { d.resolution("f", "nopkg"); },
         "resolution function's package 'nopkg' is unknown"},
        {"connection past the end", [](Design& d) {
             d.unit("u").port("w", Type::downto(3, 0));
             d.instance("c", "u", "top");
             // w has 4 elements; starting at element 6 of the 8-element bus, it would need
             // elements 6 to 9.
             d.connect("c", "w", "top.bus", 6);
         },
         "connection of c.w (4 bytes at 6) runs past the end of top.bus (8 bytes)"},
        {"connection loop",
         [](Design& d) {
             d.unit("u").port("a", Type::std_logic()).port("b", Type::std_logic());
             d.instance("c", "u", "top");
             // c.a and c.b are connected to each other, so neither reaches a net.
             d.connect("c", "a", "c.b");
             d.connect("c", "b", "c.a");
         },
         "form a loop"},
        {"two drivers without resolution",
         [](Design& d) {
             Unit& u = d.unit("u");
             u.port("o", Type::std_logic());
             // With p1 and p2 both driving o, and no resolution in the base design, c.o has two
             // drivers.
             u.process("p1").drives("o");
             u.process("p2").drives("o");
             d.instance("c", "u", "top");
         },
         "net c.o has several drivers (c.p2 among them) but the design names no resolution function"},
        {"overlap", [](Design& d) { d.package("pkg", 64).at(0x100); },
         "objects overlap in the image: image header [0x0, 0x200) and package pkg [0x100, 0x140)"},
        {"fixed objects overlap",
         [](Design& d) {
             // a covers 0x4000 up to 0x4040; the five-byte literal at 0x403c overlaps its last
             // four bytes.
             d.package("a", 64).at(0x4000);
             d.literal("b", text("hello")).at(0x403c);
         },
         "package a [0x4000, 0x4040) and literal b [0x403c, 0x4041)"},
        {"buffer larger than its part", [](Design& d) { d.unit("u").port("w", Type::downto(3, 0)).process("p").drives_part("w", 2, 2, 3); },
         "unit u process p target w: buffer holds 3 bytes, the driven part only 2"},
        {"part past the end", [](Design& d) { d.unit("u").port("w", Type::downto(3, 0)).process("p").drives_part("w", 3, 2); },
         "driven elements run past the signal's end"},
        {"file object in no package", [](Design& d) { d.file_object("nopkg", 0); },
         "file object in unknown package 'nopkg'"},
        {"file object past its package",
         [](Design& d) {
             d.package("pkg", 0x20);
             // 0x1C lies inside the 0x20-byte package; 0x20 is one past its end and is refused.
             d.file_object("pkg", 0x1C);
             d.file_object("pkg", 0x20);
         },
         "file object at 0x20 does not lie in package pkg"},
        {"access variable in no field", [](Design& d) { d.access_variable("top", "line"); },
         "access variable: unit top has no field 'line'"},
        {"access variable twice",
         [](Design& d) {
             d.unit("u").field("line", 4);
             d.instance("c", "u", "top");
             d.access_variable("c", "line");
             // The second registration of the same field of the same instance is the one refused.
             d.access_variable("c", "line");
         },
         "an access variable is registered twice"},
    };
    // Each case starts from a fresh design whose top unit has clk and an 8-element bus; the cases
    // refer to these names.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Design d("x", "mX_topH");
        d.unit("top").port("clk", Type::std_logic()).signal("bus", Type::downto(7, 0));
        d.instance("top", "top");
        try {
            c.add(d);
            // Both layout and reloc_file run because some mistakes are found only while the layout
            // is computed or the relocation file is built. A case that gets through both fails the
            // test.
            d.layout();
            reloc_file(d);
            ADD_FAILURE() << "accepted";
        } catch (const DescriptionError& e) {
            // Only a substring has to match, so each expected message is the part naming the
            // offending objects.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(Description, NamesAreIdentifiersUsedOnce) {
    const std::vector<std::pair<std::function<void(Design&)>, std::string>> cases = {
        {[](Design& d) { d.unit("top"); }, "unit 'top' is described twice"},
        {[](Design& d) { d.unit("u").port("a", Type::std_logic()).signal("a", Type::std_logic()); },
         "unit u: name 'a' is used twice"},
        {[](Design& d) { d.unit("u").signal("s", Type::std_logic()).port("p", Type::std_logic()); },
         "unit u: port p declared after an internal signal"},
        {[](Design& d) { d.net("my-net", 1); }, "net name 'my-net' is not an identifier"},
        {[](Design& d) { d.unit("u").port("a", Type::std_logic(), sl("01")); },
         "unit u signal a: initial value has 2 bytes, more than 1"},
        {[](Design& d) { sl("01Q"); (void)d; }, "'Q' is not a std_logic character"},
    };
    // These mistakes are refused by the call itself with no layout step. top is described before
    // each case, so describing it again is refused.
    for (const auto& [add, message] : cases) {
        Design d("x", "mX_topH");
        d.unit("top");
        try {
            add(d);
            ADD_FAILURE() << "accepted: " << message;
        } catch (const DescriptionError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(Description, FileThatCannotBeWrittenIsAnErrorWithItsReason) {
    // The open fails, or the data cannot be stored (a full device refuses it
    // when the buffered bytes are flushed at the close).
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent-folder/velta.mem", "cannot write /nonexistent-folder/velta.mem: No such file or directory"},
        {"/dev/full", "cannot write /dev/full: No space left on device"},
    };
    // The expected message is the path followed by the system's error text for the failure.
    for (const auto& [path, message] : cases) {
        try {
            write_file(path, "bytes");
            ADD_FAILURE() << "no error writing " << path;
        } catch (const DescriptionError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

}  // namespace

namespace {

TEST(Description, InstancesMayHoldTheirOwnConstantsAndInitialValues) {
    Design d("x", "mX_topH");
    Unit& u = d.unit("cmp");
    u.port("x", Type::downto(3, 0), sl("0000")).signal("k_sig", Type::downto(1, 0), sl("01"));
    // Field k has 4 bytes and alignment 1, with an initial value used by every instance that does
    // not override it.
    u.field("k", 4, 1, sl("0101"));
    d.instance("a", "cmp");
    // b overrides k with only two bytes and gives k_sig an initial value of its own.
    d.instance("b", "cmp").field("k", sl("11")).initial("k_sig", sl("10"));
    const Layout& l = d.layout();
    const auto image = image_bytes(d);
    auto at = [&](uint32_t offset, size_t n) { return Bytes(image.begin() + offset, image.begin() + offset + n); };
    const uint32_t field = l.units.at("cmp").fields.at("k");
    EXPECT_EQ(at(l.instances.at("a") + field, 4), sl("0101"));
    // A shorter override fills the start of the field; the remaining bytes are zero.
    EXPECT_EQ(at(l.instances.at("b") + field, 4), (Bytes{velta::SL_1, velta::SL_1, 0, 0}));  // zero-filled
    EXPECT_EQ(at(l.nets[l.net_index.at("a.k_sig")].value, 2), sl("01"));
    // Each instance's k_sig is a separate net, so each holds its own instance's initial value.
    EXPECT_EQ(at(l.nets[l.net_index.at("b.k_sig")].value, 2), sl("10"));

    // A field override may be shorter than the field, but a signal's initial value must match the
    // signal's size exactly.
    for (auto [what, add, message] : std::vector<std::tuple<const char*, std::function<void(Design&)>, std::string>>{
             {"unknown field", [](Design& d) { d.instance("c", "cmp").field("nope", sl("1")); },
              "instance c: unit cmp has no field 'nope'"},
             {"field too long", [](Design& d) { d.instance("c", "cmp").field("k", sl("00000")); },
              "instance c field k: value has 5 bytes, more than 4"},
             {"initial of the wrong size", [](Design& d) { d.instance("c", "cmp").initial("k_sig", sl("1")); },
              "instance c signal k_sig: initial value has 1 bytes, the signal 2"},
             {"initial of a connected signal",
              [](Design& d) {
                  // x is connected to a.x, so its value comes from that net and it may not take an
                  // initial value of its own.
                  d.instance("c", "cmp").initial("x", sl("1111"));
                  d.connect("c", "x", "a.x");
              },
              "instance c signal x is connected"},
         }) {
        SCOPED_TRACE(what);
        Design e("x", "mX_topH");
        e.unit("cmp").port("x", Type::downto(3, 0)).signal("k_sig", Type::downto(1, 0)).field("k", 4, 1);
        e.instance("a", "cmp");
        // add runs outside the try, so in these cases the calls themselves must not throw; the
        // mistake has to be found by layout().
        add(e);
        try {
            e.layout();
            ADD_FAILURE() << "accepted";
        } catch (const DescriptionError& err) {
            EXPECT_NE(std::string(err.what()).find(message), std::string::npos) << err.what();
        }
    }
}

}  // namespace
