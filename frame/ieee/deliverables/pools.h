// Pool traits of the six snapshot libraries: where each library finds the
// ieee entries of its literal pool (see frame/ieee/literals.h).
//
// Until a snapshot's design description lays out its own image, its traits
// use the provisional layout of the fkern_a image: the entries back to back in code order
// from 0x2D7F6C. This is provisional for every deliverable; a description
// that places the entries elsewhere replaces the snapshot's traits with its
// generated layout (any type with a constexpr offset(PoolSlot) will do).
#pragma once

#include "frame/ieee/literals.h"

namespace velta::ieee {

constexpr uint32_t kFkernAPoolBase = 0x2D7F6C;
using FkernAPool = SequentialPool<kFkernAPoolBase, PoolFlavour::Fkern>;

// The std_logic tables of the fkern_a image, as processes also read them inline.
static_assert(FkernAPool::offset(PoolSlot::Resolution) == 0x2D7F6C);
static_assert(FkernAPool::offset(PoolSlot::And) == 0x2D7FBD);
static_assert(FkernAPool::offset(PoolSlot::Or) == 0x2D800E);
static_assert(FkernAPool::offset(PoolSlot::Xor) == 0x2D805F);
static_assert(FkernAPool::offset(PoolSlot::XnorNot) == 0x2D80B0);
static_assert(FkernAPool::offset(PoolSlot::XnorXor) == 0x2D80B9);
static_assert(FkernAPool::offset(PoolSlot::Not) == 0x2D810A);
static_assert(FkernAPool::offset(PoolSlot::AndText) == 0x2D8113);
static_assert(FkernAPool::offset(PoolSlot::AndVector) == 0x2D8154);
static_assert(FkernAPool::offset(PoolSlot::OrText) == 0x2D81A5);
static_assert(FkernAPool::offset(PoolSlot::OrVector) == 0x2D81E5);
static_assert(FkernAPool::offset(PoolSlot::XorText) == 0x2D8236);
static_assert(FkernAPool::offset(PoolSlot::XorVector) == 0x2D8277);
static_assert(FkernAPool::offset(PoolSlot::NotLogicVector) == 0x2D82C8);
static_assert(FkernAPool::offset(PoolSlot::NotUlogicVector) == 0x2D82D1);
static_assert(FkernAPool::offset(PoolSlot::ToX01) == 0x2D82DA);

// Provisional: the fkern_a layout (see above).
using IkernTablePool = FkernAPool;

}  // namespace velta::ieee
