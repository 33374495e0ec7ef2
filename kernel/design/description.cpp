// Building a design description: units, instances, nets, connections,
// packages, literals and top-level ports, each checked as it is added.
#include "kernel/design/description.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "kernel/design/layout.h"

namespace velta::design {
namespace {

// Throws instead of returning, and its [[noreturn]] lets lookups such as signal_named end on a
// call to it without a return statement.
[[noreturn]] void fail(const std::string& message) { throw DescriptionError(message); }

void check_identifier(const std::string& kind, const std::string& name) {
    // A name must be non-empty and start with a letter or underscore, so "_x1" passes while "9a"
    // and "" fail; the casts to unsigned char keep negative chars out of isalpha and isalnum.
    bool ok = !name.empty() && (isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
    for (char c : name) ok = ok && (isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!ok) fail(kind + " name '" + name + "' is not an identifier");
}

Range make_range(int32_t left, int32_t right, int32_t dir) {
    // The length is computed in 64 bits so that extreme bounds cannot overflow int32. With dir -1,
    // downto(7, 0) gives (0 - 7) * -1 + 1 = 8. A null range such as to(3, 0) gives (0 - 3) * 1 + 1
    // = -2, which is clamped to 0.
    int64_t length = (int64_t{right} - left) * dir + 1;
    return Range{left, right, static_cast<int32_t>(std::max<int64_t>(length, 0)), dir};
}

Bytes sized(Bytes b, uint32_t size, const std::string& what) {
    // A value longer than the object fails. A shorter one is zero-padded, so an empty value
    // becomes all zero bytes, and 2 bytes for a size of 4 gain two zeros.
    if (b.size() > size) fail(what + ": initial value has " + std::to_string(b.size()) + " bytes, more than " +
                              std::to_string(size));
    b.resize(size, 0);
    return b;
}

}  // namespace

// ---- Values ----------------------------------------------------------------

Bytes sl(const std::string& literal) {
    Bytes out;
    for (char c : literal) {
        // Each character becomes its index in kStdUlogicChars. toupper makes lowercase letters
        // match as well.
        const char* at = strchr(kStdUlogicChars, toupper(static_cast<unsigned char>(c)));
        // The '\0' test is needed because strchr finds the string's terminator for '\0', which
        // would yield an index past the table.
        if (c == '\0' || !at) fail(std::string("'") + c + "' is not a std_logic character in \"" + literal + "\"");
        out.push_back(static_cast<uint8_t>(at - kStdUlogicChars));
    }
    return out;
}

Bytes sl_fill(uint32_t n, char c) { return sl(std::string(n, c)); }

Bytes bits(int64_t value, uint32_t width) {
    Bytes out(width);
    for (uint32_t i = 0; i < width; ++i) {
        uint32_t bit = width - 1 - i;
        // out[0] holds the most significant bit. Positions 64 and above take the sign, which also
        // keeps the shift below 64. For example, bits(5, 3) gives 1,0,1 and bits(-2, 4) gives
        // 1,1,1,0.
        out[i] = (bit < 64 && ((value >> bit) & 1)) || (bit >= 64 && value < 0) ? SL_1 : SL_0;
    }
    return out;
}

Bytes int_bytes(int32_t value) {
    Bytes out(4);
    // Copies the int's in-memory representation byte for byte.
    memcpy(out.data(), &value, 4);
    return out;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// ---- Types -----------------------------------------------------------------

Type Type::downto(int32_t left, int32_t right) { return {Array, 1, make_range(left, right, -1)}; }
// Both std_logic_vector forms have 1-byte elements and differ only in direction: -1 for downto, 1
// for to.
Type Type::to(int32_t left, int32_t right) { return {Array, 1, make_range(left, right, 1)}; }
Type Type::array(int32_t left, int32_t right, int32_t dir, uint32_t element_size) {
    // Only the two directions that make_range understands are accepted.
    if (dir != 1 && dir != -1) fail("array direction must be 1 or -1");
    return {Array, element_size, make_range(left, right, dir)};
}

uint32_t Type::bytes() const {
    // Arrays take length times element size, so array(0, 3, 1, 4) is 16 bytes and downto(7, 0) is
    // 8. Scalars take their element_size: 1, or 4 for integer.
    return kind == Array ? static_cast<uint32_t>(range.length) * element_size : element_size;
}

uint32_t Type::slot_size() const { return scalar() ? kScalarSlotSize : kArraySlotSize; }

Bytes Type::default_value() const {
    // An integer starts at kIntegerLeft. Every other kind starts as bytes() zero bytes.
    if (kind == Integer) return int_bytes(kIntegerLeft);
    return Bytes(bytes(), 0);  // 'U' and false are byte 0
}

// ---- Units -----------------------------------------------------------------

Process& Process::drives(const std::string& signal, uint32_t value_size) {
    // drives_part also goes through this loop, so one process cannot name a signal twice, whether
    // whole or in part.
    for (const auto& t : targets) {
        if (t.signal == signal) fail("process " + label + " drives " + signal + " twice");
    }
    // first 0 and elements -1 mean the target covers the whole signal.
    targets.push_back({signal, value_size, 0, -1});
    return *this;
}

Process& Process::drives_part(const std::string& signal, uint32_t first, uint32_t elements, uint32_t value_size) {
    // The part is written into the target that drives() has just appended, after its duplicate
    // check has passed.
    drives(signal, value_size);
    targets.back().first = first;
    targets.back().elements = elements;
    return *this;
}

Process& Process::reads(const std::vector<std::string>& signals) {
    for (const auto& s : signals) sensitivity.push_back({s, 0, -1, false});
    return *this;
}

Process& Process::reads_range(const std::string& signal, uint32_t first, uint32_t elements) {
    // Only a zero count is refused here. first is stored as given.
    if (elements == 0) fail("process " + label + " reads an empty range of " + signal);
    sensitivity.push_back({signal, first, elements, true});
    return *this;
}

Process& Process::waits_in_call() {
    // Both setters overwrite wake, so the last call decides.
    wake = WakeKind::Waiting;
    return *this;
}

Process& Process::wakes_immediately() {
    wake = WakeKind::Immediate;
    return *this;
}

Process& Process::reads_package(const std::string& package_signal) {
    package_sensitivity.push_back(package_signal);
    return *this;
}

void Unit::check_new_name(const std::string& name) const {
    check_identifier("unit " + name_ + ":", name);
    // Signals, fields, subprogram labels and process labels share one namespace per unit. A field
    // named like a process label therefore fails. Export names are not compared.
    auto same = [&](const auto& x) { return x.name == name; };
    bool taken = std::any_of(signals_.begin(), signals_.end(), same) ||
                 std::any_of(fields_.begin(), fields_.end(), same) ||
                 std::any_of(subprograms_.begin(), subprograms_.end(),
                             [&](const Subprogram& p) { return p.label == name; }) ||
                 std::any_of(processes_.begin(), processes_.end(), [&](const Process& p) { return p.label == name; });
    if (taken) fail("unit " + name_ + ": name '" + name + "' is used twice");
}

void Unit::add_signal(Signal s) {
    check_new_name(s.name);
    // Ports must come before internal signals: port a, signal b, port c fails on c.
    if (s.port && !signals_.empty() && !signals_.back().port) {
        fail("unit " + name_ + ": port " + s.name + " declared after an internal signal");
    }
    // An empty initial value takes the type's default. Either value is then fitted to bytes(), so
    // sl("01") for downto(3, 0) is padded with two zero bytes.
    s.initial = sized(s.initial.empty() ? s.type.default_value() : s.initial, s.type.bytes(),
                      "unit " + name_ + " signal " + s.name);
    signals_.push_back(std::move(s));
}

Unit& Unit::port(const std::string& name, Type type) { return port(name, type, {}); }
Unit& Unit::port(const std::string& name, Type type, Bytes initial) {
    add_signal({name, type, true, std::move(initial)});
    return *this;
}
Unit& Unit::signal(const std::string& name, Type type) { return signal(name, type, {}); }
Unit& Unit::signal(const std::string& name, Type type, Bytes initial) {
    add_signal({name, type, false, std::move(initial)});
    return *this;
}

Unit& Unit::gap(uint32_t bytes) {
    // The index of the next signal to be declared is stored, so the gap precedes it. A gap added
    // after the last signal holds the signal count.
    gaps_.push_back({signals_.size(), bytes});
    return *this;
}

Unit& Unit::field(const std::string& name, uint32_t size, uint32_t align, Bytes initial) {
    check_new_name(name);
    // align & (align - 1) is zero only for powers of two. An alignment of 6 gives 6 & 5 = 4 and
    // fails, as do 0 and values above kRecordAlign.
    if (align == 0 || (align & (align - 1)) || align > kRecordAlign) {
        fail("unit " + name_ + " field " + name + ": alignment " + std::to_string(align) + " is not 1, 2, 4 or 8");
    }
    fields_.push_back({name, size, align, sized(std::move(initial), size, "unit " + name_ + " field " + name)});
    return *this;
}

// Without a label, the export name serves as the label.
Process& Unit::process(const std::string& export_name) { return process(export_name, export_name); }
Process& Unit::process(const std::string& label, const std::string& export_name) {
    check_new_name(label);
    check_identifier("process export", export_name);
    // processes_ is a deque, so adding at its end keeps earlier Process references valid while
    // callers keep chaining on them.
    processes_.emplace_back();
    processes_.back().label = label;
    processes_.back().export_name = export_name;
    return processes_.back();
}

Unit& Unit::subprogram(const std::string& label, const std::string& export_name) {
    check_new_name(label);
    check_identifier("subprogram export", export_name);
    subprograms_.push_back({label, export_name});
    return *this;
}

const Signal& Unit::signal_named(const std::string& name) const {
    for (const auto& s : signals_) {
        if (s.name == name) return s;
    }
    fail("unit " + name_ + " has no signal '" + name + "'");
}

const Process& Unit::process_named(const std::string& label) const {
    for (const auto& p : processes_) {
        if (p.label == label) return p;
    }
    fail("unit " + name_ + " has no process '" + label + "'");
}

// ---- Nets ------------------------------------------------------------------

Net& Net::init(Bytes value) {
    // The value is fitted to the net's size. A port net from port_net_of has size 0, so any
    // non-empty value fails.
    initial = sized(std::move(value), size, "net " + name);
    return *this;
}
Net& Net::update(const std::string& fn) {
    check_identifier("update function", fn);
    update_fn = fn;
    return *this;
}
Net& Net::keep_previous() {
    // Design::port_net sets port_net right after creating the net, so keep_previous on a port net
    // always fails.
    if (port_net) fail("port net " + name + " cannot keep a previous value");
    keeps_previous = true;
    return *this;
}
Net& Net::reader(const std::string& instance, const std::string& process) {
    readers.push_back({instance, process});
    return *this;
}
Net& Net::at(uint32_t image_offset) {
    fixed_offset = image_offset;
    return *this;
}

// ---- Generated net update functions -------------------------------------------

const char* template_name(NetTemplate t) {
    switch (t) {
        case NetTemplate::PortStore: return "port-store";
        case NetTemplate::PortWake: return "port-wake";
        case NetTemplate::ImmediateWake: return "immediate-wake";
        case NetTemplate::Propagate: return "propagate";
        case NetTemplate::WakeAndPropagate: return "wake-and-propagate";
        case NetTemplate::MultiplePropagate: return "multiple-propagate";
        case NetTemplate::RangeWake: return "range-wake";
        case NetTemplate::Callback: return "callback";
    }
    // Reached only for a value outside the enumerators, which a cast to the uint8_t base can
    // produce.
    return "?";
}

NetFunction& NetFunction::expect(std::vector<std::string> readers) {
    expected = std::move(readers);
    return *this;
}

NetFunction& NetFunction::expect_count(uint32_t readers) {
    // The default of -1 in the field means no count is expected.
    expected_count = readers;
    return *this;
}

NetFunction& NetFunction::wake_order(std::vector<std::string> readers) {
    order = std::move(readers);
    return *this;
}

// ---- Design ----------------------------------------------------------------

Design::Design(std::string deliverable, std::string snapshot)
    : deliverable_(std::move(deliverable)), snapshot_(std::move(snapshot)) {}

// The design owns the cached layout. Copying is deleted so that two designs never delete the same
// one.
Design::~Design() { delete layout_; }

void Design::claim(const std::string& kind, const std::string& name) {
    check_identifier(kind, name);
    // The key joins kind and name, so a unit and an instance may share a name, but two nets may
    // not. A failing claim throws before the caller adds anything.
    if (!names_.emplace(kind + ":" + name, name).second) fail(kind + " '" + name + "' is described twice");
    // Every new named object invalidates the cached layout, so the next layout() rebuilds it from
    // the whole description.
    delete layout_;
    layout_ = nullptr;
}

Unit& Design::unit(const std::string& name) {
    claim("unit", name);
    // A deque keeps the returned Unit reference valid while more units are added.
    return units_.emplace_back(name);
}

Instance& Design::instance(const std::string& name, const std::string& unit, const std::string& parent) {
    // The unit and parent names are only stored here; they are resolved when the layout is built.
    claim("instance", name);
    Instance& i = instances_.emplace_back();
    i.name = name;
    i.unit = unit;
    i.parent = parent;
    return i;
}

Net& Design::net(const std::string& name, uint32_t size) {
    claim("net", name);
    Net& n = nets_.emplace_back();
    n.name = name;
    n.size = size;
    // A new net starts as size zero bytes, which is all 'U' according to the Net comments.
    n.initial.assign(size, 0);
    return n;
}

Net& Design::port_net(const std::string& name, uint32_t size) {
    Net& n = net(name, size);
    n.port_net = true;
    return n;
}

Net& Design::port_net_of(const std::string& name, const std::string& source) {
    // The size starts at 0 and the net records only which source it mirrors.
    Net& n = port_net(name, 0);
    n.source = source;
    return n;
}

NetFunction& Design::net_function(const std::string& net, uint32_t number, NetTemplate kind) {
    // The function's name transaction_<number> is claimed, so two functions with one number fail,
    // and the loop below refuses a second function for the same net string.
    claim("update function", "transaction_" + std::to_string(number));
    for (const auto& f : net_functions_) {
        if (f.net == net) fail("net " + net + " has two update functions");
    }
    NetFunction& f = net_functions_.emplace_back();
    f.net = net;
    f.number = number;
    f.kind = kind;
    return f;
}

void Design::connect(const std::string& instance, const std::string& signal, const std::string& target,
                     uint32_t element_offset) {
    for (const auto& c : connections_) {
        // A signal may take its value from one target only. Connections are not named, so this
        // check replaces claim, and the cache is dropped explicitly below.
        if (c.instance == instance && c.signal == signal) fail("signal " + instance + "." + signal + " is connected twice");
    }
    connections_.push_back({instance, signal, target, element_offset});
    delete layout_;
    layout_ = nullptr;
}

Package& Design::package(const std::string& name, uint32_t size, Bytes initial) {
    claim("package", name);
    // A fixed_offset of -1 means no fixed place until at() is called. The initial value is fitted
    // to size.
    return packages_.emplace_back(Package{name, size, sized(std::move(initial), size, "package " + name), -1});
}

PackageSignal& Design::package_signal(const std::string& name, Type type, const std::string& target) {
    claim("package signal", name);
    return package_signals_.emplace_back(PackageSignal{name, type, target, -1});
}

Literal& Design::literal(const std::string& name, Bytes bytes) {
    claim("literal", name);
    return literals_.emplace_back(Literal{name, std::move(bytes), -1});
}

// Not claimed, so a later call replaces the earlier export and package.
void Design::resolution(const std::string& export_name, const std::string& package) {
    check_identifier("resolution function", export_name);
    resolution_export_ = export_name;
    resolution_package_ = package;
}

void Design::top_port(const std::string& name, Dir dir, const std::string& target) {
    claim("top port", name);
    top_ports_.push_back({name, dir, target});
}

void Design::type_record(uint32_t table_offset, const std::string& name, uint32_t kind, uint32_t element_size) {
    type_records_.push_back({table_offset, name, kind, element_size});
}

void Design::file_object(const std::string& package, uint32_t offset) {
    // File objects leave the field name empty; access variables below leave the offset 0.
    file_objects_.push_back({package, "", offset});
}

void Design::access_variable(const std::string& instance, const std::string& field) {
    access_variables_.push_back({instance, field, 0});
}

const Unit& Design::unit_named(const std::string& name) const {
    for (const auto& u : units_) {
        // Both lookups scan in declaration order and throw when nothing matches.
        if (u.name() == name) return u;
    }
    fail("unknown unit '" + name + "'");
}

const Instance& Design::instance_named(const std::string& name) const {
    for (const auto& i : instances_) {
        if (i.name == name) return i;
    }
    fail("unknown instance '" + name + "'");
}

const Layout& Design::layout() const {
    // layout_ is mutable so a const design can build its layout lazily. The pointer stays valid
    // until the next claim or connect.
    if (!layout_) layout_ = new Layout(*this);
    return *layout_;
}

// ---- Standard contents -------------------------------------------------------

void add_std_logic_tables(Design& d, ieee::PoolOrder order) {
    for (ieee::PoolSlot slot : order) {
        const ieee::PoolLiteral bytes = ieee::pool_literal(slot);
        // Each slot becomes a literal under its pool name. Because literal() claims the name, a
        // repeated slot or a second call fails.
        d.literal(ieee::pool_slot_name(slot), Bytes(bytes.bytes, bytes.bytes + bytes.size));
    }
}

void add_type_records(Design& d) {
    // Kind 2 marks an array type and kind 1 an element type, each with 1-byte elements.
    d.type_record(type_table::kString, "STRING", 2, 1);
    d.type_record(type_table::kCharacter, "CHARACTER", 1, 1);
    d.type_record(type_table::kStdUlogicArray2, "STD_ULOGIC_VECTOR", 2, 1);
    d.type_record(type_table::kStdUlogic2, "STD_ULOGIC", 1, 1);
    d.type_record(type_table::kStdLogicVector, "STD_LOGIC_VECTOR", 2, 1);
    d.type_record(type_table::kStdLogic, "STD_LOGIC", 1, 1);
}

}  // namespace velta::design
