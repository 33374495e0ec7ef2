// The kernel library exports every operation the snapshot libraries import,
// and every snapshot library is a 32-bit ELF object exporting its entry points.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/common/elf_exports.h"

namespace {

// This is the full set of operations the kernel library must export; the floating-point snapshot
// libraries import all of them, less what their designs leave out.
const char* const kKernelOperations[] = {
    // design life cycle
    "qel_create_design", "qel_set_sv_type_file_path_name", "qel_heap_initialize", "qel_relocate",
    "qel_sensitize", "qel_schedule_processes_at_time_zero", "qel_execute_processes",
    // wake-up
    "qel_schedule_process", "qel_schedule_process_immediate",
    // signal assignment
    "qel_vhdl_schedule_transaction_signal_fast", "qel_vhdl_schedule_transaction_signal_fast_size1",
    "qel_vhdl_schedule_transaction_signal_fast_setback0", "qel_vhdl_schedule_transaction_signal_fast_setback0_size1",
    "qel_vhdl_schedule_transaction_signal_slow", "qel_vhdl_schedule_transaction_signal_slow_aggregate",
    "qel_vhdl_schedule_transaction_signal_parameter", "qel_vhdl_inertial_reject",
    // net updates
    "qel_vhdl_propagate_transaction", "qel_vhdl_propagate_transaction_multiple", "qel_dynamic_transaction_vhdl",
    "qel_vhdl_event_callback", "qel_vhdl_cmp_overlapping_netrange",
    // attributes
    "qel_vhdl_event", "qel_vhdl_rising_edge", "qel_vhdl_event_signal_parameter",
    "qel_vhdl_last_value_signal_parameter",
    // stacks, temporaries, fills
    "qel_dpush", "qel_dpop", "qel_spush", "qel_spushz", "qel_spop", "qel_align", "qel_alloca", "qel_calloca",
    "qel_memset_data", "qel_memset_double",
    // checks
    "qel_vhdl_check_range_of_index_op", "qel_vhdl_check_range_of_slice_op", "qel_vhdl_array_compare_size",
    // arrays
    "qel_vhdl_array_compare_equal", "qel_vhdl_array_compare_nequal", "qel_vhdl_array_compare_gthan",
    "qel_vhdl_array_compare_sthan", "qel_vhdl_array_compare_sequal", "qel_vhdl_concat", "qel_vhdl_image_int",
    "qel_vhdl_bit_vector_shift_op",
    // arithmetic
    "qel_vhdl_mod", "qel_vhdl_pow", "qel_vhdl_pow_double", "qel_vhdl_round",
    // reports, access and file objects
    "qel_vhdl_report", "qel_vhdl_init_access_variable", "qel_vhdl_access_variable_all",
    "qel_vhdl_access_variable_constraints", "qel_vhdl_access_variable_deallocate",
    "qel_vhdl_access_variable_register", "qel_vhdl_file_variable_register",
    // package operators
    "qel_ieee_numeric_std_unsigned_add", "qel_ieee_numeric_std_unsigned_subtract",
    "qel_ieee_numeric_std_signed_add", "qel_ieee_numeric_std_signed_subtract",
    "qel_ieee_numeric_std_signed_multiply", "qel_ieee_numeric_std_unsigned_resize",
    "qel_ieee_numeric_std_signed_resize", "qel_ieee_numeric_std_unsigned_shift_left",
    "qel_ieee_numeric_std_signed_shift_right", "qel_ieee_numeric_std_unsigned_greater",
    "qel_ieee_numeric_std_unsigned_less", "qel_ieee_numeric_std_signed_greater",
    "qel_ieee_numeric_std_signed_less", "qel_ieee_numeric_std_unsigned_to_integer",
    "qel_std_logic_arith_signed_signed_plus", "qel_std_logic_arith_signed_signed_minus",
    "qel_std_logic_arith_signed_signed_mult", "qel_std_logic_arith_signed_ulogic_plus",
    "qel_std_logic_arith_signed_signed_is_equal", "qel_std_logic_arith_signed_signed_is_not_equal",
    "qel_std_logic_arith_ext", "qel_std_logic_arith_sxt", "qel_std_logic_arith_unsigned_shl",
    "qel_std_logic_arith_unsigned_shr", "qel_std_logic_arith_conv_integer_to_unsigned",
    "qel_std_logic_arith_conv_integer_to_vector", "qel_std_logic_arith_conv_unsigned_to_integer",
    "qel_ieee_math_real_ceil", "qel_ieee_math_real_log2", "qel_std_textio_write7",
};
// The count is pinned at 88 so that the totals in kImports, such as 88 and 87, stay in step with
// this list.
static_assert(std::size(kKernelOperations) == 88);

// The operations every integer kernel imports: the life cycle, wake-up, the
// zero-delay assignments at offset 0, the clock net's callback and
// dynamic readers, the attributes, the byte stacks, the checks, the equality
// compare, concatenation and reports.
const char* const kIntegerKernelOperations[] = {
    "qel_create_design", "qel_set_sv_type_file_path_name", "qel_heap_initialize", "qel_relocate", "qel_sensitize",
    "qel_schedule_processes_at_time_zero", "qel_execute_processes", "qel_schedule_process",
    "qel_dynamic_transaction_vhdl", "qel_vhdl_event_callback", "qel_vhdl_event", "qel_vhdl_rising_edge",
    "qel_vhdl_event_signal_parameter", "qel_vhdl_last_value_signal_parameter",
    "qel_vhdl_schedule_transaction_signal_fast_setback0", "qel_vhdl_schedule_transaction_signal_fast_setback0_size1",
    "qel_dpush", "qel_dpop", "qel_spush", "qel_spushz", "qel_spop", "qel_align", "qel_vhdl_check_range_of_index_op",
    "qel_vhdl_check_range_of_slice_op", "qel_vhdl_array_compare_size", "qel_vhdl_array_compare_equal",
    "qel_vhdl_concat", "qel_vhdl_report",
};

// Each library's imports: its design's operators on top of a common set, or
// the whole list less what its design has no use for.
struct Imports {
    // The library is given by its path relative to the test's working directory, the same form the
    // needed-library and dladdr checks use.
    const char* library;
    size_t count;  // how many operations that makes
    bool all;      // the whole list of kernel operations, else the integer kernels' set
    // with adds operations to the chosen base set and without removes them; std::set ignores a
    // duplicate insert, and erasing a missing name does nothing.
    std::vector<std::string> with, without;
};
// The counts follow from the lists: the integer set has 28 names, so ikern_table and ikern_shift
// reach 28 + 7 = 35 and ikern_small 28 + 6 = 34, while fkern_c has 88 - 1 = 87.
const Imports kImports[] = {
    {"velta.dir/mD8AF89DA_topH/fkern_a.dll", 88, true, {}, {}},
    {"velta.dir/mEFAF5939_topH/fkern_b.dll", 88, true, {}, {}},
    // fkern_c has no post-processing step, whose underflow test is the one
    // signed less-than.
    {"velta.dir/m7575ED77_topH/fkern_c.dll", 87, true, {}, {"qel_ieee_numeric_std_signed_less"}},
    {"velta.dir/m64AB1948_topH/ikern_table.dll",
     35,
     false,
     {"qel_ieee_numeric_std_signed_add", "qel_ieee_numeric_std_signed_multiply", "qel_ieee_numeric_std_signed_resize",
      "qel_ieee_numeric_std_signed_subtract", "qel_ieee_numeric_std_unsigned_add",
      "qel_ieee_numeric_std_unsigned_resize", "qel_std_logic_arith_conv_unsigned_to_integer"},
     {}},
    {"velta.dir/m6F7E973C_topH/ikern_shift.dll",
     35,
     false,
     {"qel_ieee_numeric_std_signed_multiply", "qel_ieee_numeric_std_signed_resize",
      "qel_ieee_numeric_std_signed_subtract", "qel_ieee_numeric_std_unsigned_add",
      "qel_ieee_numeric_std_unsigned_resize", "qel_ieee_numeric_std_unsigned_shift_left",
      "qel_ieee_numeric_std_unsigned_to_integer"},
     {}},
    {"velta.dir/mA06321D5_topH/ikern_small.dll",
     34,
     false,
     {"qel_ieee_numeric_std_signed_multiply", "qel_ieee_numeric_std_signed_resize",
      "qel_ieee_numeric_std_signed_subtract", "qel_ieee_numeric_std_unsigned_add",
      "qel_ieee_numeric_std_unsigned_resize", "qel_ieee_numeric_std_unsigned_subtract"},
     {}},
};

// std::set iterates in sorted order, so the listed names come out alphabetically, each preceded by
// a space.
std::string listed(const std::set<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += " " + n;
    return s;
}

// True when the file at path is a 32-bit little-endian x86 ELF shared object.
bool is_elf32_i386_shared(const std::string& path) {
    // Only the first 20 header bytes are read: the 16 identification bytes, then the two-byte type
    // and machine fields; a shorter file fails the read and returns false.
    std::ifstream in(path, std::ios::binary);
    unsigned char h[20] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    bool magic = h[0] == 0x7f && h[1] == 'E' && h[2] == 'L' && h[3] == 'F';
    // Byte 4 is the class, where 1 means 32-bit, and byte 5 is the data encoding, where 1 means
    // little-endian.
    bool elf32 = h[4] == 1, little = h[5] == 1;
    // The type and machine fields are 16-bit little-endian values, so the high bytes at 17 and 19
    // must be zero.
    bool shared = h[16] == 3 && h[17] == 0;  // ET_DYN
    bool i386 = h[18] == 3 && h[19] == 0;    // EM_386
    return magic && elf32 && little && shared && i386;
}

TEST(KernelLibrary, ExportsEveryOperation) {
    // The kernel library is loaded by a relative path, so the test must run from the build layout
    // that contains lib/.
    void* kernel = dlopen("lib/libmarl_simulator_kernel.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(kernel, nullptr) << dlerror();
    for (const char* name : kKernelOperations) {
        EXPECT_NE(dlsym(kernel, name), nullptr) << "kernel library does not export " << name;
    }
    // The kernel itself must also be a 32-bit x86 shared object, matching the snapshot libraries
    // that link against it.
    EXPECT_TRUE(is_elf32_i386_shared("lib/libmarl_simulator_kernel.so"));
    dlclose(kernel);
}

TEST(SnapshotLibraries, ImportTheKernelOperationsTheirDesignsUse) {
    const std::set<std::string> every(std::begin(kKernelOperations), std::end(kKernelOperations));
    for (const Imports& lib : kImports) {
        // The library's base set is either every kernel operation or the 28-name integer set,
        // before its own additions and removals are applied.
        std::set<std::string> expected = lib.all ? every
                                                 : std::set<std::string>(std::begin(kIntegerKernelOperations),
                                                                         std::end(kIntegerKernelOperations));
        expected.insert(lib.with.begin(), lib.with.end());
        for (const std::string& name : lib.without) expected.erase(name);
        // This checks the table against itself, so a typo in with or without shows up as a count
        // mismatch before any symbols are compared.
        EXPECT_EQ(expected.size(), lib.count) << lib.library;
        std::set<std::string> imported;
        // Only undefined symbols starting with qel_ are kept, so imports from the C library do not
        // count as extra.
        for (const std::string& name : velta::test::undefined_symbols(lib.library)) {
            if (name.rfind("qel_", 0) == 0) imported.insert(name);
        }
        // Both differences are taken, so a missing import and an unexpected one are reported
        // separately; std::set_difference needs sorted ranges, which std::set provides.
        std::set<std::string> missing, extra;
        std::set_difference(expected.begin(), expected.end(), imported.begin(), imported.end(),
                            std::inserter(missing, missing.end()));
        std::set_difference(imported.begin(), imported.end(), expected.begin(), expected.end(),
                            std::inserter(extra, extra.end()));
        EXPECT_TRUE(missing.empty()) << lib.library << " does not import" << listed(missing);
        EXPECT_TRUE(extra.empty()) << lib.library << " imports" << listed(extra);
    }
}

TEST(SnapshotLibraries, AreElf32AndExportTheEntryPoints) {
    const char* const libraries[] = {
        "velta.dir/mD8AF89DA_topH/fkern_a.dll",     "velta.dir/mEFAF5939_topH/fkern_b.dll",
        "velta.dir/m7575ED77_topH/fkern_c.dll",     "velta.dir/m64AB1948_topH/ikern_table.dll",
        "velta.dir/m6F7E973C_topH/ikern_shift.dll", "velta.dir/mA06321D5_topH/ikern_small.dll",
    };
    for (const char* path : libraries) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(is_elf32_i386_shared(path));
        // Linked against the kernel library and the C library only.
        const std::set<std::string> allowed{"libmarl_simulator_kernel.so", "libc.so.6"};
        const std::set<std::string> needed = velta::test::needed_libraries(path);
        EXPECT_TRUE(needed.count("libmarl_simulator_kernel.so"));
        for (const std::string& lib : needed) EXPECT_TRUE(allowed.count(lib)) << "depends on " << lib;
        void* lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        // All four entry points must be defined in the library itself, not merely reachable
        // through a dependency.
        for (const char* entry : {"kesh_open", "relocate", "sensitize", "simulate"}) {
            void* sym = dlsym(lib, entry);
            ASSERT_NE(sym, nullptr) << entry;
            // The symbol must be the library's own, not found in a dependency.
            Dl_info info{};
            // dladdr reports the file of the object that contains the address, and that file name
            // must contain the library's own path.
            ASSERT_NE(dladdr(sym, &info), 0);
            EXPECT_NE(std::string(info.dli_fname).find(path), std::string::npos) << entry;
        }
        // No kernel operation is re-exported by a snapshot library.
        Dl_info info{};
        // dlsym on the library handle also searches its dependencies, so qel_dpush resolves, but
        // dladdr must place it in the kernel library, which shows the snapshot library does not
        // export a copy of it.
        void* op = dlsym(lib, "qel_dpush");
        ASSERT_NE(op, nullptr);
        ASSERT_NE(dladdr(op, &info), 0);
        EXPECT_NE(std::string(info.dli_fname).find("libmarl_simulator_kernel"), std::string::npos);
        dlclose(lib);
    }
}

}  // namespace
