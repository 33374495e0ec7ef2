// Pool traits taken from a generated layout header's literal names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frame/ieee/literals.h"

namespace fake_layout {
// What a layout header would hold for a description that adds the entries
// under pool_slot_name() in code order from 0x100.
#define VELTA_TEST_LITERAL(name, slot) \
    constexpr uint32_t name = velta::ieee::SequentialPool<0x100, velta::ieee::PoolFlavour::Fkern>::offset(slot);
using velta::ieee::PoolSlot;
// Each name is set to the offset that SequentialPool gives its slot from base 0x100, so this
// namespace holds what a generated header would hold for a pool laid out in this order.
VELTA_TEST_LITERAL(resolution_table, PoolSlot::Resolution)
VELTA_TEST_LITERAL(and_table, PoolSlot::And)
VELTA_TEST_LITERAL(or_table, PoolSlot::Or)
VELTA_TEST_LITERAL(xor_table, PoolSlot::Xor)
VELTA_TEST_LITERAL(xnor_not_table, PoolSlot::XnorNot)
VELTA_TEST_LITERAL(xnor_xor_table, PoolSlot::XnorXor)
VELTA_TEST_LITERAL(not_table, PoolSlot::Not)
VELTA_TEST_LITERAL(and_length_message, PoolSlot::AndText)
VELTA_TEST_LITERAL(and_vector_table, PoolSlot::AndVector)
VELTA_TEST_LITERAL(or_length_message, PoolSlot::OrText)
VELTA_TEST_LITERAL(or_vector_table, PoolSlot::OrVector)
VELTA_TEST_LITERAL(xor_length_message, PoolSlot::XorText)
VELTA_TEST_LITERAL(xor_vector_table, PoolSlot::XorVector)
VELTA_TEST_LITERAL(not_slv_table, PoolSlot::NotLogicVector)
VELTA_TEST_LITERAL(not_sulv_table, PoolSlot::NotUlogicVector)
VELTA_TEST_LITERAL(to_x01_table, PoolSlot::ToX01)
VELTA_TEST_LITERAL(make_binary_block, PoolSlot::MakeBinary)
VELTA_TEST_LITERAL(make_binary_vector1_block, PoolSlot::MakeBinaryVector1)
VELTA_TEST_LITERAL(make_binary_vector2_block, PoolSlot::MakeBinaryVector2)
VELTA_TEST_LITERAL(make_binary_vector3_block, PoolSlot::MakeBinaryVector3)
#undef VELTA_TEST_LITERAL
}  // namespace fake_layout

// Both pool types take their offsets from the literal names in fake_layout; the test below checks
// the Fkern one against the sequential offsets and the Ikern one against pool_order.
VELTA_IEEE_LAYOUT_POOL_FKERN(FkernLayoutPool, fake_layout)
VELTA_IEEE_LAYOUT_POOL_IKERN(IkernLayoutPool, fake_layout)

namespace velta::ieee {
namespace {

// The test loops over this list, so a slot left out here is never checked.
const PoolSlot kAllSlots[] = {
    PoolSlot::Resolution, PoolSlot::And, PoolSlot::Or, PoolSlot::Xor, PoolSlot::XnorNot, PoolSlot::XnorXor,
    PoolSlot::Not, PoolSlot::AndText, PoolSlot::AndVector, PoolSlot::OrText, PoolSlot::OrVector, PoolSlot::XorText,
    PoolSlot::XorVector, PoolSlot::NotLogicVector, PoolSlot::NotUlogicVector, PoolSlot::ToX01, PoolSlot::MakeBinary,
    PoolSlot::MakeBinaryVector1, PoolSlot::MakeBinaryVector2, PoolSlot::MakeBinaryVector3,
};

// Linear scan of the flavour's order; returns false when order.count is zero or when slot is not
// among the first count entries.
bool in_order(PoolFlavour flavour, PoolSlot slot) {
    PoolOrder order = pool_order(flavour);
    for (uint32_t i = 0; i < order.count; ++i) {
        if (order.slots[i] == slot) return true;
    }
    return false;
}

TEST(PoolLayout, LayoutTraitsFollowTheLiteralNames) {
    using Sequential = SequentialPool<0x100, PoolFlavour::Fkern>;
    std::set<std::string> names;
    for (PoolSlot slot : kAllSlots) {
        // A slot whose literal name is missing or differs from the sequential offset fails here,
        // and its name is streamed with the failure.
        EXPECT_EQ(FkernLayoutPool::offset(slot), Sequential::offset(slot)) << pool_slot_name(slot);
        // The integer builds hold only the entries of their order.
        EXPECT_EQ(IkernLayoutPool::offset(slot) != kNoSlot, in_order(PoolFlavour::Ikern, slot)) << pool_slot_name(slot);
        // set::insert returns second as false for a value already present, so two slots with the
        // same pool_slot_name fail this check.
        EXPECT_TRUE(names.insert(pool_slot_name(slot)).second) << pool_slot_name(slot);
    }
}

}  // namespace
}  // namespace velta::ieee
