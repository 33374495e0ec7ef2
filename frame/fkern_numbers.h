// The export numbers of the code the three floating-point builds share.
//
// fkern_a's numbers are the base. The builds elaborate the same units in the
// same order, but what lies before a unit differs, so each region of the
// design runs its code under numbers shifted by a fixed amount per build:
//
//   region                                   fkern_b   fkern_c
//   table ROM units                             0        -2
//   table kernel                                0        -3
//   conversion core                             0        -3
//   add/subtract cores                         -2        -5
//   add/subtract cores' registered 1-element
//   pipeline unit                              -4        -7
//   multiplier lanes                            0        -7
//
// Architecture subprograms keep their number in fkern_b and are two lower in
// fkern_c, which compiles two package subprograms fewer before them. Net
// numbers of the operator cores are ours to give in fkern_b and fkern_c (only
// the global clock's are fixed): every core net is two lower in fkern_b and
// three lower in fkern_c, like the global clock of fkern_c (transaction_8
// against fkern_a's transaction_11); fkern_b's global clock keeps 11.
//
// A design description names each process, subprogram and net function from
// these; the libraries take the names from the generated exports.h, so every
// number is written once.
#pragma once

#include <cstdint>
#include <string>

#include "frame/fkern_build.h"

namespace velta::fkern {

enum class Region : uint8_t {
    TableRom,
    TableKernel,
    Conversion,
    AddSub,
    AddSubBitRegister,
    Lane,
};

constexpr int32_t process_shift(Variant v, Region r) {
    if (v == Variant::A) return 0;
    const bool b = v == Variant::B;
    switch (r) {
        case Region::TableRom: return b ? 0 : -2;
        case Region::TableKernel: return b ? 0 : -3;
        case Region::Conversion: return b ? 0 : -3;
        case Region::AddSub: return b ? -2 : -5;
        case Region::AddSubBitRegister: return b ? -4 : -7;
        case Region::Lane: return b ? 0 : -7;
    }
    return 0;
}

// A process's number in build v, from its number in fkern_a.
constexpr int32_t process_number(Variant v, Region r, int32_t a_number) { return a_number + process_shift(v, r); }

// An architecture subprogram's number in build v, from its number in fkern_a.
constexpr int32_t subprogram_number(Variant v, int32_t a_number) {
    return v == Variant::C ? a_number - 2 : a_number;
}

// An operator-core net's number in build v, from its number in fkern_a.
constexpr int32_t core_net_number(Variant v, int32_t a_number) {
    return v == Variant::A ? a_number : v == Variant::B ? a_number - 2 : a_number - 3;
}

// The global clock net's number in build v.
constexpr int32_t global_clock_net_number(Variant v) { return v == Variant::C ? 8 : 11; }

// "execute_<n>" for a process numbered a_number in fkern_a.
inline std::string execute_name(Variant v, Region r, int32_t a_number) {
    return "execute_" + std::to_string(process_number(v, r, a_number));
}

// "<prefix>_sub_<n>" for an architecture subprogram numbered a_number in fkern_a.
inline std::string subprogram_name(Variant v, const std::string& prefix, int32_t a_number) {
    return prefix + "_sub_" + std::to_string(subprogram_number(v, a_number));
}

}  // namespace velta::fkern
