// The operator top wrapper's unit for each variant.
#include <algorithm>
#include <functional>
#include <vector>

#include "fp_cores/blocks/top_wrapper.h"

namespace velta::fp {

using namespace design;

// The lane variant has width 32, a handshake second integer of 0 and operation flag 3. It gets no
// length function, because its length is 0. Each number is the process number of one role or
// special process, in the numbers struct's order. A 0 in a role's place makes describe_top_wrapper
// leave that process out.
const TopWrapperSpec kLaneTopWrapper{
    TopWrapperKind::Lane, "lane_top_wrapper", Region::Lane, 32, 0, 3, "", 0,
    {5223, 5225, 5226, 5230, 5231, 0, 0, 5237, 5239, 5240, 5241, 5242, 5243, 5244, 5245, 5246, 5247, 5248,
     5249, 5250, 5251, 5252, 5253, 5254, 5255, 5258, 5261, 5263, 5264, 5265, 5266, 5274, 5278, 5281, 0,
     6546, 6548, 6549, 6551, 6553, 6554, 6555, 6556, 6557}};

// The conversion wrapper has width 64, so r_data and the result-path signals are 63 downto 0, and
// operation flag 9. Its length of 278 is nonzero, so describe_top_wrapper adds a length function
// with the given hash. Its zero entries leave out processes this variant does not have.
const TopWrapperSpec kConversionTopWrapper{
    TopWrapperKind::Conversion, "conv_interface_wrapper", Region::Conversion, 64, 0, 9, "a3b9947a", 278,
    {347, 349, 350, 0, 0, 0, 0, 357, 359, 360, 361, 362, 363, 364, 365, 366, 367, 368,
     369, 370, 371, 372, 373, 374, 375, 378, 381, 383, 384, 385, 386, 394, 398, 401, 597,
     655, 657, 658, 660, 662, 663, 664, 665, 666}};

namespace {

// Initial values are all-'0' vectors of n elements; zeros(1) is a single '0'.
Bytes zeros(uint32_t n) { return sl_fill(n, '0'); }

}  // namespace

void describe_top_wrapper(Design& d, Variant build, const TopWrapperSpec& s) {
    const uint32_t w = s.width;
    // Only the add/subtract variant with an operation channel gets the op_valid and op_data ports.
    // Its op_valid_i starts at '0', so all_valid waits on that channel. In every other variant
    // nothing drives op_valid_i, and it stays at its initial '1'.
    const bool operation_channel = s.kind == TopWrapperKind::AddSub;
    // vec(32) is 31 downto 0; the cast keeps the lower bound arithmetic signed.
    auto vec = [](uint32_t n) { return Type::downto(static_cast<int32_t>(n) - 1, 0); };
    auto sl1 = Type::std_logic();
    Unit& u = d.unit(s.unit);

    // en and r_ready start at '1'; every other port starts at zeros of its width.
    u.port("clk", sl1, zeros(1)).port("en", sl1, sl("1")).port("rst", sl1, zeros(1));
    u.port("a_valid", sl1, zeros(1))
        .port("a_ready", sl1, zeros(1))
        .port("a_data", vec(32), zeros(32))
        .port("a_aux", vec(1), zeros(1))
        .port("a_mark", sl1, zeros(1))
        .port("b_valid", sl1, zeros(1))
        .port("b_ready", sl1, zeros(1))
        .port("b_data", vec(32), zeros(32))
        .port("c_ready", sl1, zeros(1));
    // Declared only with an operation channel, at this point of the port sequence, between c_ready
    // and op_ready.
    if (operation_channel) u.port("op_valid", sl1, zeros(1));
    u.port("op_ready", sl1, zeros(1));
    if (operation_channel) u.port("op_data", vec(8), zeros(8));
    u.port("r_valid", sl1, zeros(1))
        .port("r_ready", sl1, sl("1"))
        .port("r_data", vec(w), zeros(w))
        .port("r_aux", vec(1), zeros(1))
        .port("r_mark", sl1, zeros(1));

    // Internal signals. The channels this design never drives are valid
    // ('1') with zero data, so all_valid follows a_valid and b_valid alone.
    u.signal("hs_enable", sl1, zeros(1))
        .signal("a_valid_i", sl1, zeros(1))
        .signal("a_data_i", vec(32), zeros(32))
        .signal("a_data_j", vec(32), zeros(32))
        .signal("a_aux_i", sl1, zeros(1))
        .signal("a_mark_i", sl1, zeros(1))
        .signal("b_valid_i", sl1, s.kind == TopWrapperKind::Conversion ? sl("1") : zeros(1))
        .signal("b_data_i", vec(32), zeros(32))
        .signal("b_data_j", vec(32), zeros(32))
        .signal("b_aux_src", vec(1), zeros(1))
        .signal("b_aux_i", sl1, zeros(1))
        .signal("b_mark_src", sl1, zeros(1))
        .signal("b_mark_i", sl1, zeros(1))
        .signal("c_valid_i", sl1, sl("1"))
        .signal("c_data_src", vec(32), zeros(32))
        .signal("c_data_i", vec(32), zeros(32))
        .signal("c_aux_src", vec(1), zeros(1))
        .signal("c_aux_i", sl1, zeros(1))
        .signal("c_mark_src", sl1, zeros(1))
        .signal("c_mark_i", sl1, zeros(1))
        .signal("op_valid_i", sl1, operation_channel ? zeros(1) : sl("1"))
        .signal("op_data_src", vec(8), zeros(8))
        .signal("op_data_i", vec(8), zeros(8))
        .signal("op_aux_src", vec(1), zeros(1))
        .signal("op_aux_i", sl1, zeros(1))
        .signal("op_mark_src", sl1, zeros(1))
        .signal("op_mark_i", sl1, zeros(1))
        .signal("side1", sl1, zeros(1))
        .signal("side2", sl1, zeros(1));
    // zero_side exists only in the conversion wrapper. There drive_zero_side holds it at '0', and
    // place_conversion_core connects it to the datapath's sel.
    if (s.kind == TopWrapperKind::Conversion) u.signal("zero_side", sl1, zeros(1));
    u.signal("side3", sl1, zeros(1))
        .signal("side4", sl1, zeros(1))
        .signal("side5", sl1, zeros(1))
        .signal("side6", sl1, zeros(1))
        .signal("r_data_core", vec(w), zeros(w))
        .signal("op_code", vec(6), zeros(6))
        .signal("all_valid_q", sl1, zeros(1))
        .signal("a_opnd", vec(32), zeros(32))
        .signal("b_opnd", vec(32), zeros(32))
        .signal("c_opnd", vec(32), zeros(32))
        .signal("op_field", vec(6), zeros(6))
        .signal("hs_ready", sl1, zeros(1))
        .signal("hs_valid", sl1, zeros(1))
        .signal("hs_spare", sl1, zeros(1))
        .signal("pack_ext", Type::downto(-1, 0))
        .signal("r_chan", vec(w), zeros(w))
        .signal("r_chan_i", vec(w), zeros(w))
        .signal("all_valid", sl1, zeros(1))
        .signal("r_valid_core", sl1, zeros(1))
        .signal("one", sl1, zeros(1))
        .signal("r_valid_i", sl1, zeros(1))
        .signal("r_valid_j", sl1, zeros(1))
        .signal("r_data_u", vec(w), zeros(w))
        .signal("r_aux_u", vec(1), zeros(1))
        .signal("r_mark_u", sl1, zeros(1))
        .signal("ready_all", sl1, zeros(1));
    // Only a nonzero length adds the length function: the conversion wrapper's 278 does, the
    // lane's 0 does not.
    if (s.length) add_length_function(u, build, s.length_hash, s.length);
    // A three-element zero literal named after the unit. The op_code_low process copies it from
    // the image into op_code(0..2), so that half of op_code is '000' in every variant.
    d.literal(std::string(s.unit) + "_op_code_low", zeros(3));

    // With own_numbers the export is execute_<number>, so 5223 gives execute_5223. Otherwise
    // fkern::execute_name builds the name from the build and the variant's region.
    auto execute = [&](int number) {
        return s.own_numbers ? "execute_" + std::to_string(number) : fkern::execute_name(build, s.region, number);
    };
    // Every process of a variant, in process-number order.
    struct Role {
        // A role numbered 0 produces no process.
        int number;
        // Matches the VELTA_PROCESS label the code header gives the same process.
        const char* label;
        std::vector<const char*> drives;
        std::vector<const char*> reads;
    };
    const TopWrapperNumbers& n = s.numbers;
    // The two add/subtract variants copy en into hs_enable, so their drive_hs_enable reads en. The
    // lane and conversion wrappers drive hs_enable with a constant and read nothing.
    const bool copies_enable = s.kind == TopWrapperKind::AddSub || s.kind == TopWrapperKind::AddSubFixed;
    // Only the variant with an operation channel copies one into op_ready; the others drive it
    // with a constant.
    const bool ready_from_one = s.kind == TopWrapperKind::AddSub;
    std::vector<Role> roles = {
        {n.hs_enable, "drive_hs_enable", {"hs_enable"}, copies_enable ? std::vector<const char*>{"en"}
                                                                      : std::vector<const char*>{}},
        {n.a_valid, "copy_a_valid", {"a_valid_i"}, {"a_valid"}},
        {n.a_data, "copy_a_data", {"a_data_i"}, {"a_data"}},
        {n.b_valid, "copy_b_valid", {"b_valid_i"}, {"b_valid"}},
        {n.b_data, "copy_b_data", {"b_data_i"}, {"b_data"}},
        {n.op_valid, "copy_op_valid", {"op_valid_i"}, {"op_valid"}},
        {n.op_data, "copy_op_data", {"op_data_src"}, {"op_data"}},
        {n.a_data_j, "copy_a_data_j", {"a_data_j"}, {"a_data"}},
        {n.a_aux, "copy_a_aux", {"a_aux_i"}, {"a_aux"}},
        {n.a_mark, "copy_a_mark", {"a_mark_i"}, {"a_mark"}},
        {n.b_data_j, "copy_b_data_j", {"b_data_j"}, {"b_data_i"}},
        {n.b_aux, "copy_b_aux", {"b_aux_i"}, {"b_aux_src"}},
        {n.b_mark, "copy_b_mark", {"b_mark_i"}, {"b_mark_src"}},
        {n.c_data, "copy_c_data", {"c_data_i"}, {"c_data_src"}},
        {n.c_aux, "copy_c_aux", {"c_aux_i"}, {"c_aux_src"}},
        {n.c_mark, "copy_c_mark", {"c_mark_i"}, {"c_mark_src"}},
        {n.op_data_i, "copy_op_data_i", {"op_data_i"}, {"op_data_src"}},
        {n.op_aux, "copy_op_aux", {"op_aux_i"}, {"op_aux_src"}},
        {n.op_mark, "copy_op_mark", {"op_mark_i"}, {"op_mark_src"}},
        {n.all_valid, "and_valid", {"all_valid"}, {"one", "a_valid_i", "b_valid_i", "c_valid_i", "op_valid_i"}},
        {n.ready_all, "copy_ready_all", {"ready_all"}, {"one"}},
        {n.b_ready, "drive_b_ready", {"b_ready"},
         s.kind == TopWrapperKind::Conversion ? std::vector<const char*>{} : std::vector<const char*>{"one"}},
        {n.c_ready, "drive_c_ready", {"c_ready"}, {}},
        {n.op_ready, "drive_op_ready", {"op_ready"}, ready_from_one ? std::vector<const char*>{"one"}
                                                                     : std::vector<const char*>{}},
        {n.all_valid_q, "copy_all_valid_q", {"all_valid_q"}, {"all_valid"}},
        {n.one, "drive_one", {"one"}, {}},
        {n.a_opnd, "copy_a_opnd", {"a_opnd"}, {"a_data_j"}},
        {n.b_opnd, "copy_b_opnd", {"b_opnd"}, {"b_data_j"}},
        {n.c_opnd, "copy_c_opnd", {"c_opnd"}, {"c_data_i"}},
        {n.op_field, "slice_op_field", {"op_field"}, {"op_data_i"}},
        {n.r_valid_i, "copy_r_valid_i", {"r_valid_i"}, {"r_valid_core"}},
        {n.zero_side, "drive_zero_side", {"zero_side"}, {}},
        {n.r_chan_i, "copy_r_chan_i", {"r_chan_i"}, {"r_chan"}},
        {n.r_valid_j, "copy_r_valid_j", {"r_valid_j"}, {"r_valid_i"}},
        {n.r_valid, "copy_r_valid", {"r_valid"}, {"r_valid_j"}},
        {n.r_data, "copy_r_data", {"r_data"}, {"r_data_u"}},
        {n.r_aux, "copy_r_aux", {"r_aux"}, {"r_aux_u"}},
        {n.r_mark, "copy_r_mark", {"r_mark"}, {"r_mark_u"}},
        {n.a_ready, "copy_a_ready", {"a_ready"}, {"ready_all"}},
    };
    // stable_sort keeps list order among equal numbers. The zero-numbered roles therefore move to
    // the front, in their listed order, and are then skipped.
    std::stable_sort(roles.begin(), roles.end(), [](const Role& a, const Role& b) { return a.number < b.number; });
    // The processes with a part target or a procedure call, merged in order.
    auto describe_role = [&](const Role& r) {
        // Each role becomes a process under its export name, driving its signals whole. The reads
        // call is left out for constant drivers, whose read list is empty.
        Process& p = u.process(r.label, execute(r.number));
        for (const char* t : r.drives) p.drives(t);
        if (!r.reads.empty()) p.reads(std::vector<std::string>(r.reads.begin(), r.reads.end()));
    };
    struct Special {
        int number;
        std::function<void()> add;
    };
    std::vector<Special> special = {
        {n.handshake,
         [&] {
             // The read list matches the four in_signal arguments of the handshake's procedure
             // call in the code header. The three procedure-call processes are the only ones
             // marked waits_in_call.
             u.process("handshake", execute(n.handshake))
                 .waits_in_call()
                 .drives("hs_ready")
                 .drives("hs_valid")
                 .reads({"hs_enable", "hs_spare", "r_ready", "r_valid_i"});
         }},
        {n.op_code_high,
         [&] {
             // op_code_high drives three elements from element 3. Only the variant whose operation
             // flag is 0 reads op_field; the others take the code from the configuration function
             // for a fixed flag and read no signal.
             Process& p = u.process("op_code_high", execute(n.op_code_high)).drives_part("op_code", 3, 3);
             if (s.operation_flag == 0) p.reads({"op_field"});
         }},
        {n.op_code_low, [&] { u.process("op_code_low", execute(n.op_code_low)).drives_part("op_code", 0, 3); }},
        {n.pack,
         [&] {
             // pack reads the core's result data, the six side signals and pack_ext, whose range
             // -1 downto 0 holds no elements.
             u.process("pack", execute(n.pack))
                 .waits_in_call()
                 .drives("r_chan")
                 .reads({"r_data_core", "side1", "side2", "side3", "side4", "side5", "side6", "pack_ext"});
         }},
        {n.unpack,
         [&] {
             // unpack splits r_chan_i into the data, aux and mark signals that copy_r_data,
             // copy_r_aux and copy_r_mark forward to the ports.
             u.process("unpack", execute(n.unpack))
                 .waits_in_call()
                 .drives("r_data_u")
                 .drives("r_aux_u")
                 .drives("r_mark_u")
                 .reads({"r_chan_i"});
         }},
    };
    // Sorted like the roles, so the merge below can walk both lists once.
    std::stable_sort(special.begin(), special.end(),
                     [](const Special& a, const Special& b) { return a.number < b.number; });
    size_t k = 0;
    for (const auto& r : roles) {
        // Before each role, every special with a smaller number is added, so a special that ties
        // with a role comes after it. With roles 349 and 359 and a special 357, the processes come
        // out as 349, 357, 359.
        for (; k < special.size() && special[k].number < r.number; ++k) special[k].add();
        // A zero-numbered role adds no process of its own.
        if (r.number) describe_role(r);
    }
    // Specials numbered above every role are added last, still in number order.
    for (; k < special.size(); ++k) special[k].add();
}

}  // namespace velta::fp
