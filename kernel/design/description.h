// Design descriptions: one elaborated design, described in C++, from which the
// build lays out the design image, writes the snapshot files (velta.mem,
// velta.svtype, velta.reloc) and generates the layout header that the snapshot
// library compiles against. docs/design-description.md explains its use.
//
// Everything is reached by name. Names of units, signals, fields, processes,
// instances, nets, packages and literals are C++ identifiers, because the
// layout header uses them as names. A reference to "the net behind a signal"
// is written "<instance>.<signal>".
//
// Mistakes (an unknown name, a name given twice, a connection that does not
// fit, objects that overlap in the image) are reported by throwing
// DescriptionError with a message naming the objects.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/ieee/literals.h"
#include "frame/records.h"

namespace velta::design {

using Bytes = std::vector<uint8_t>;

struct DescriptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---- Values ---------------------------------------------------------------

// std_logic bytes from a literal such as "0101UX" (left element first).
Bytes sl(const std::string& literal);
// n copies of one std_logic character.
Bytes sl_fill(uint32_t n, char c);
// A two's-complement value as `width` std_logic elements '0'/'1', leftmost
// (most significant) first.
Bytes bits(int64_t value, uint32_t width);
// The 4 little-endian bytes of a 32-bit integer.
Bytes int_bytes(int32_t value);
// The characters of a text, without a terminating zero.
Bytes text(const std::string& s);

// ---- Types ----------------------------------------------------------------

// The type of a signal. Scalars (std_logic, boolean, integer) have 48-byte
// slots; arrays have 32-byte slots holding their range descriptor.
struct Type {
    enum Kind : uint8_t { StdLogic, Boolean, Integer, Array };
    Kind kind = StdLogic;
    uint32_t element_size = 1;  // arrays: bytes per element
    Range range{0, 0, 0, 0};    // arrays: the subtype's range

    static Type std_logic() { return {StdLogic, 1, {}}; }
    static Type boolean() { return {Boolean, 1, {}}; }
    static Type integer() { return {Integer, 4, {}}; }
    // std_logic_vector (hi downto lo) and (lo to hi); a null range is allowed.
    static Type downto(int32_t left, int32_t right);
    static Type to(int32_t left, int32_t right);
    // Any array: range and element size.
    static Type array(int32_t left, int32_t right, int32_t dir, uint32_t element_size);

    bool scalar() const { return kind != Array; }
    uint32_t bytes() const;      // size of a value
    uint32_t slot_size() const;  // 48 for scalars, 32 for arrays
    Bytes default_value() const; // the type's leftmost value: 'U', false, INTEGER'LEFT
};

// ---- Units ----------------------------------------------------------------

struct Signal {
    std::string name;
    Type type;
    bool port = false;
    Bytes initial;  // the value the signal's own net starts with
};

struct Field {
    std::string name;
    uint32_t size = 0;
    uint32_t align = 4;
    Bytes initial;  // zero-filled to size when shorter
};

struct Target {
    std::string signal;       // a signal of the unit
    uint32_t value_size = 0;  // bytes of the transaction buffer's value; 0: the driven part
    uint32_t first = 0;       // first driven element, counted from the left
    int64_t elements = -1;    // driven elements; -1: all
};

// A signal whose changes wake a process: all of it, or elements first ..
// first+elements-1 (counted from the left). A range read on a net with a
// generated update function makes the process a range reader of those bytes.
struct Read {
    std::string signal;
    uint32_t first = 0;
    int64_t elements = -1;  // -1: the whole signal
    bool range = false;     // declared with reads_range
};

// How the update functions of the nets a process reads wake it.
enum class WakeKind : uint8_t {
    Plain,      // on every change
    Immediate,  // through the immediate operation, while its immediate-wake flag is 1
    Waiting,    // a concurrent procedure call: while its waiting flag is 1
};

class Process {
public:
    // Adds a transaction buffer for a signal the process drives, in order: the
    // process drives the whole signal. value_size 0 means the whole value.
    Process& drives(const std::string& signal, uint32_t value_size = 0);
    // The same for a process that drives only elements first .. first+elements-1
    // (counted from the left) of an array signal: its driver covers those
    // elements alone, so other processes may drive the others without
    // resolution. value_size 0 means the driven part's bytes.
    Process& drives_part(const std::string& signal, uint32_t first, uint32_t elements, uint32_t value_size = 0);
    // Signals whose changes wake the process (its sensitivity). On a net the
    // kernel updates itself each becomes a reader link; a net with a
    // generated update function (Design::net_function) wakes the process in
    // that function instead.
    Process& reads(const std::vector<std::string>& signals);
    // Part of a signal whose changes wake the process: elements first ..
    // first+elements-1 (counted from the left). On a net with a generated
    // update function this is a range reader, woken after the store when
    // the change touches those bytes and differs there.
    Process& reads_range(const std::string& signal, uint32_t first, uint32_t elements);
    // A concurrent procedure call: generated update functions wake it only
    // while its waiting flag is 1.
    Process& waits_in_call();
    // A process that sets its immediate-wake flag after every run: generated
    // update functions wake it through the immediate operation, while the
    // flag is 1.
    Process& wakes_immediately();
    // A package-level signal whose changes wake the process, for every
    // instance of the unit: the process reads it through the image base, not
    // through a slot of its own record. Same rule as reads() for nets with an
    // update function.
    Process& reads_package(const std::string& package_signal);

    std::string label;        // the name in the layout header
    std::string export_name;  // execute_<n>
    std::vector<Target> targets;
    std::vector<Read> sensitivity;
    std::vector<std::string> package_sensitivity;
    WakeKind wake = WakeKind::Plain;
};

// An architecture subprogram a unit's code exports (no image object of its
// own): listed so that the build names it, per build, in one place.
struct Subprogram {
    std::string label;
    std::string export_name;
};

// Room in a unit's signal area that holds no slot of the description: where
// the elaborated unit keeps signals that no process of the model touches, so
// that the slots after it keep their offsets in the record.
struct Gap {
    size_t before_signal = 0;  // index of the signal that follows it
    uint32_t bytes = 0;
};

class Unit {
public:
    explicit Unit(std::string name) : name_(std::move(name)) {}

    // Ports first, then internal signals, each in declaration order. The
    // initial value defaults to the type's leftmost value.
    Unit& port(const std::string& name, Type type);
    Unit& port(const std::string& name, Type type, Bytes initial);
    Unit& signal(const std::string& name, Type type);
    Unit& signal(const std::string& name, Type type, Bytes initial);
    // Leaves `bytes` of the signal area unused after the signals declared so far.
    Unit& gap(uint32_t bytes);
    // A data-area field (constant or variable), in order.
    Unit& field(const std::string& name, uint32_t size, uint32_t align = 4, Bytes initial = {});
    // A process, in process order. The label names it in the layout header;
    // without one the export name does.
    Process& process(const std::string& export_name);
    Process& process(const std::string& label, const std::string& export_name);
    // An exported architecture subprogram of the unit.
    Unit& subprogram(const std::string& label, const std::string& export_name);

    const std::string& name() const { return name_; }
    const std::vector<Signal>& signals() const { return signals_; }
    const std::vector<Field>& fields() const { return fields_; }
    const std::vector<Gap>& gaps() const { return gaps_; }
    const std::deque<Process>& processes() const { return processes_; }
    const std::vector<Subprogram>& subprograms() const { return subprograms_; }
    const Signal& signal_named(const std::string& name) const;
    const Process& process_named(const std::string& label) const;

private:
    void add_signal(Signal s);
    void check_new_name(const std::string& name) const;

    std::string name_;
    std::vector<Signal> signals_;
    std::vector<Gap> gaps_;
    std::vector<Field> fields_;
    std::deque<Process> processes_;
    std::vector<Subprogram> subprograms_;
};

// ---- Nets -----------------------------------------------------------------

struct NetReader {
    std::string instance;
    std::string process;  // label
};

class Net {
public:
    Net& init(Bytes value);                 // default: all 'U' (zero bytes)
    Net& update(const std::string& fn);     // transaction_<n>: the library updates the net
    Net& keep_previous();                   // the previous value follows the value
    Net& reader(const std::string& instance, const std::string& process);  // wakes on any change
    Net& at(uint32_t image_offset);         // fixed place in the image

    std::string name;
    uint32_t size = 0;
    bool port_net = false;  // a port-net record (0x58-byte header), a propagation target
    std::string source;     // port nets made by port_net_of: the net they mirror
    Bytes initial;
    std::string update_fn;
    bool keeps_previous = false;
    std::vector<NetReader> readers;
    int64_t fixed_offset = -1;
    bool implicit = false;  // made for a signal that no connection names
};

// ---- Generated net update functions ---------------------------------------

// The templates of a net update function (docs/net-update.md).
enum class NetTemplate : uint8_t {
    PortStore,          // port net: compare, store
    PortWake,           // port net: compare, wake its readers, store
    ImmediateWake,      // compare, wake one immediate reader, store
    Propagate,          // compare, store, forward to one port net
    WakeAndPropagate,   // compare, wake, store, forward to one port net
    MultiplePropagate,  // compare, wake (if any), store, forward to a table of port nets
    RangeWake,          // old copy, compare, wake, store, forward (if any), range readers
    Callback,           // compare, wake, event callbacks, previous value, store, forward (if any)
};
const char* template_name(NetTemplate t);

// The update function transaction_<number> of one net, generated by the
// build from the description: its readers are the processes whose reads
// resolve to the net (through any chain of connections), its targets the
// port nets made from it with port_net_of, its reader ranges the range
// reads. The declared template and any expected readers are checked against
// what the description gives; a mismatch fails the build.
class NetFunction {
public:
    // The readers this function must wake, in wake order: each names a
    // process as "<instance>.<label>" or by its export name (execute_<n>,
    // matching any instance's process of that export).
    NetFunction& expect(std::vector<std::string> readers);
    // The number of readers (plain, immediate and waiting, plus range
    // readers) it must wake.
    NetFunction& expect_count(uint32_t readers);
    // The wake order of the plain readers: each entry a reader
    // "<instance>.<label>", or an instance, which stands for its plain readers
    // in process order; together they must name each plain reader once.
    // Without it plain readers are woken in process order: by the number of
    // their export execute_<n>, then by process-object offset.
    NetFunction& wake_order(std::vector<std::string> readers);

    std::string net;  // a net name or "<instance>.<signal>"
    uint32_t number = 0;
    NetTemplate kind = NetTemplate::PortStore;
    std::vector<std::string> expected;
    int64_t expected_count = -1;
    std::vector<std::string> order;
};

// ---- Instances, packages, literals, top ports -----------------------------

struct Instance {
    std::string name;
    std::string unit;
    std::string parent;  // empty for the root
    int64_t fixed_offset = -1;
    std::map<std::string, Bytes> fields;    // data-area fields whose value differs from the unit's
    std::map<std::string, Bytes> initials;  // signals (with nets of their own) starting elsewhere
    Instance& at(uint32_t image_offset) {
        fixed_offset = image_offset;
        return *this;
    }
    // This instance's value of a data-area field (a per-instance constant),
    // zero-filled to the field's size.
    Instance& field(const std::string& name, Bytes value) {
        fields[name] = std::move(value);
        return *this;
    }
    // The initial value of a signal of this instance that no connection
    // names (its own net starts with it) instead of the unit's.
    Instance& initial(const std::string& signal, Bytes value) {
        initials[signal] = std::move(value);
        return *this;
    }
};

struct Connection {
    std::string instance;
    std::string signal;
    std::string target;  // a net name, or "<instance>.<signal>"
    uint32_t element_offset = 0;
};

struct Package {
    std::string name;
    uint32_t size = 0;
    Bytes initial;
    int64_t fixed_offset = -1;
    Package& at(uint32_t image_offset) {
        fixed_offset = image_offset;
        return *this;
    }
};

struct PackageSignal {
    std::string name;
    Type type;
    std::string target;  // the net its slot reads
    int64_t fixed_offset = -1;
    PackageSignal& at(uint32_t image_offset) {
        fixed_offset = image_offset;
        return *this;
    }
};

struct Literal {
    std::string name;
    Bytes bytes;
    int64_t fixed_offset = -1;
    Literal& at(uint32_t image_offset) {
        fixed_offset = image_offset;
        return *this;
    }
};

enum class Dir : uint8_t { In = 0, Out = 1, InOut = 2 };

struct TopPort {
    std::string name;
    Dir dir = Dir::In;
    std::string target;  // a net name, or "<instance>.<signal>"
};

// A record of the kernel's type table that the library's code names.
struct TypeRecord {
    uint32_t table_offset = 0;
    std::string name;
    uint32_t kind = 0;  // 1 element type, 2 array type
    uint32_t element_size = 1;
};

// An image-resident object that the library's relocate registers with the
// kernel after the binding: a file object inside a package area, or an access
// variable in a data-area field of an instance record.
struct Registered {
    std::string owner;    // package or instance name
    std::string field;    // access variables: the data-area field
    uint32_t offset = 0;  // file objects: byte offset in the package area
};

// ---- The design -----------------------------------------------------------

class Layout;

class Design {
public:
    Design(std::string deliverable, std::string snapshot);
    ~Design();
    Design(const Design&) = delete;
    Design& operator=(const Design&) = delete;

    // A new unit; describe its signals, fields and processes on the result.
    Unit& unit(const std::string& name);
    // An instance of a unit; the parent is another instance, or "" for the root.
    Instance& instance(const std::string& name, const std::string& unit, const std::string& parent = "");
    // A signal net of size bytes, and a port-net record (a propagation target).
    Net& net(const std::string& name, uint32_t size);
    Net& port_net(const std::string& name, uint32_t size);
    // A port-net record that mirrors the net behind `source` (a net, or
    // "<instance>.<signal>"): the same size, forwarded every change of it by
    // the source net's generated update function. Children's ports connect to
    // it with connect(), at the element offset of the part they take.
    Net& port_net_of(const std::string& name, const std::string& source);
    // The generated update function transaction_<number> of a net (a net
    // name or "<instance>.<signal>").
    NetFunction& net_function(const std::string& net, uint32_t number, NetTemplate kind);
    // The instance's signal takes its value from target (a net, or another
    // instance's signal given as "<instance>.<signal>"), starting element_offset
    // elements into it. A signal that no connection names gets a net of its own.
    void connect(const std::string& instance, const std::string& signal, const std::string& target,
                 uint32_t element_offset = 0);
    Package& package(const std::string& name, uint32_t size, Bytes initial = {});
    // The package-level signal slot, placed among the package areas.
    PackageSignal& package_signal(const std::string& name, Type type, const std::string& target);
    Literal& literal(const std::string& name, Bytes bytes);
    // The resolution function applied to bytes with several drivers, and the
    // package whose area it takes.
    void resolution(const std::string& export_name, const std::string& package);
    void top_port(const std::string& name, Dir dir, const std::string& target);
    void type_record(uint32_t table_offset, const std::string& name, uint32_t kind, uint32_t element_size);
    // Objects that relocate registers: a file object at `offset` in a
    // package's area (registered in the order given), and an access variable
    // held in a data-area field of an instance (registered in ascending image
    // order). The layout header lists their image offsets.
    void file_object(const std::string& package, uint32_t offset);
    void access_variable(const std::string& instance, const std::string& field);

    const std::string& deliverable() const { return deliverable_; }
    const std::string& snapshot() const { return snapshot_; }
    const std::deque<Unit>& units() const { return units_; }
    const std::deque<Instance>& instances() const { return instances_; }
    const std::deque<Net>& nets() const { return nets_; }
    const std::deque<NetFunction>& net_functions() const { return net_functions_; }
    const std::vector<Connection>& connections() const { return connections_; }
    const std::deque<Package>& packages() const { return packages_; }
    const std::deque<PackageSignal>& package_signals() const { return package_signals_; }
    const std::deque<Literal>& literals() const { return literals_; }
    const std::vector<TopPort>& top_ports() const { return top_ports_; }
    const std::vector<TypeRecord>& type_records() const { return type_records_; }
    const std::vector<Registered>& file_objects() const { return file_objects_; }
    const std::vector<Registered>& access_variables() const { return access_variables_; }
    const std::string& resolution_export() const { return resolution_export_; }
    const std::string& resolution_package() const { return resolution_package_; }

    const Unit& unit_named(const std::string& name) const;
    const Instance& instance_named(const std::string& name) const;

    // The layout of the image, computed from the description on first use.
    // Throws DescriptionError for unknown names and overlapping objects.
    const Layout& layout() const;

private:
    void claim(const std::string& kind, const std::string& name);

    std::string deliverable_;
    std::string snapshot_;
    std::deque<Unit> units_;
    std::deque<Instance> instances_;
    std::deque<Net> nets_;
    std::deque<NetFunction> net_functions_;
    std::vector<Connection> connections_;
    std::deque<Package> packages_;
    std::deque<PackageSignal> package_signals_;
    std::deque<Literal> literals_;
    std::vector<TopPort> top_ports_;
    std::vector<TypeRecord> type_records_;
    std::vector<Registered> file_objects_;
    std::vector<Registered> access_variables_;
    std::string resolution_export_;
    std::string resolution_package_;
    std::map<std::string, std::string> names_;  // "kind:name" already used
    mutable Layout* layout_ = nullptr;
};

// ---- Standard contents ------------------------------------------------------

// The ieee entries of the literal pool with their IEEE 1164 contents, in
// `order` and under their pool names (velta::ieee::pool_slot_name). By
// default the std_logic tables: resolution_table, and_table, or_table,
// xor_table, xnor_not_table, xnor_xor_table, not_table, and_length_message,
// and_vector_table, or_length_message, or_vector_table, xor_length_message,
// xor_vector_table, not_slv_table, not_sulv_table, to_x01_table. A snapshot
// whose library compiles another set passes its order (velta::ieee::pool_order).
void add_std_logic_tables(Design& d, ieee::PoolOrder order = ieee::std_logic_1164_order());

// The six type records the libraries pass to concatenation (STRING, CHARACTER,
// the second std_ulogic array type and its element, std_logic_vector,
// std_logic) at their table offsets.
void add_type_records(Design& d);

}  // namespace velta::design
