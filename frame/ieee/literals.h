// The literal-pool entries that the compiled ieee package subprograms read:
// the IEEE 1164 tables, the length-mismatch texts of the vector logic
// operators and the tables and warning text of std_logic_arith's MAKE_BINARY.
//
// Each subprogram reads its own copy of a table, so one table content can
// occupy several pool entries (the xor table, for instance, is there four
// times). A PoolSlot names one entry; pool_literal() gives its bytes, exactly
// as a snapshot's design description puts them into its image. A pool traits
// type (see SequentialPool) maps every slot to its image offset in one
// snapshot.
//
// Nothing here is read at run time by a snapshot library: the libraries only
// use the offsets, and find the bytes in the image.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace velta::ieee {

// The std_ulogic byte of one of the characters "UX01ZWLH-".
constexpr uint8_t ulogic_code(char c) {
    switch (c) {
    case 'U': return 0;
    case 'X': return 1;
    case '0': return 2;
    case '1': return 3;
    case 'Z': return 4;
    case 'W': return 5;
    case 'L': return 6;
    case 'H': return 7;
    default: return 8;  // '-'
    }
}

// A table spelled in std_ulogic characters, row by row.
template <size_t N>
constexpr std::array<uint8_t, N - 1> ulogic_table(const char (&chars)[N]) {
    std::array<uint8_t, N - 1> t{};
    for (size_t i = 0; i + 1 < N; ++i) t[i] = ulogic_code(chars[i]);
    return t;
}

// A message text without its terminating NUL.
template <size_t N>
constexpr std::array<uint8_t, N - 1> text_bytes(const char (&chars)[N]) {
    std::array<uint8_t, N - 1> t{};
    for (size_t i = 0; i + 1 < N; ++i) t[i] = static_cast<uint8_t>(chars[i]);
    return t;
}

// 9x9 tables: row = first operand, column = second operand, in the order
// U X 0 1 Z W L H -.
inline constexpr auto kResolutionTable = ulogic_table(
    "UUUUUUUUU"
    "UXXXXXXXX"
    "UX0X0000X"
    "UXX11111X"
    "UX01ZWLHX"
    "UX01WWWWX"
    "UX01LWLWX"
    "UX01HWWHX"
    "UXXXXXXXX");

inline constexpr auto kAndTable = ulogic_table(
    "UU0UUU0UU"
    "UX0XXX0XX"
    "000000000"
    "UX01XX01X"
    "UX0XXX0XX"
    "UX0XXX0XX"
    "000000000"
    "UX01XX01X"
    "UX0XXX0XX");

inline constexpr auto kOrTable = ulogic_table(
    "UUU1UUU1U"
    "UXX1XXX1X"
    "UX01XX01X"
    "111111111"
    "UXX1XXX1X"
    "UXX1XXX1X"
    "UX01XX01X"
    "111111111"
    "UXX1XXX1X");

inline constexpr auto kXorTable = ulogic_table(
    "UUUUUUUUU"
    "UXXXXXXXX"
    "UX01XX01X"
    "UX10XX10X"
    "UXXXXXXXX"
    "UXXXXXXXX"
    "UX01XX01X"
    "UX10XX10X"
    "UXXXXXXXX");

// 9-entry tables, indexed by the operand.
inline constexpr auto kNotTable = ulogic_table("UX10XX10X");
inline constexpr auto kToX01Table = ulogic_table("XX01XX01X");

// Failure texts of the vector and, or and xor on operands of unequal lengths.
inline constexpr auto kAndLengthText = text_bytes("arguments of overloaded 'and' operator are not of the same length");
inline constexpr auto kOrLengthText = text_bytes("arguments of overloaded 'or' operator are not of the same length");
inline constexpr auto kXorLengthText = text_bytes("arguments of overloaded 'xor' operator are not of the same length");
static_assert(kAndLengthText.size() == 65 && kOrLengthText.size() == 64 && kXorLengthText.size() == 65);

// MAKE_BINARY's entries, in pool order: the metavalue test (BOOLEAN bytes,
// true for 'U', 'X', 'Z', 'W', '-'), the warning text, the conversion table.
inline constexpr std::array<uint8_t, 9> kMetavalueTable = {1, 1, 0, 0, 1, 1, 0, 0, 1};
inline constexpr auto kMakeBinaryText =
    text_bytes("There is an 'U'|'X'|'W'|'Z'|'-' in an arithmetic operand, the result will be 'X'(es).");
inline constexpr auto kBinaryTable = ulogic_table("XX01XX01X");
static_assert(kMakeBinaryText.size() == 85);

// Offsets within one MAKE_BINARY block.
constexpr uint32_t kMakeBinaryMetavalueAt = 0;
constexpr uint32_t kMakeBinaryTextAt = kMetavalueTable.size();
constexpr uint32_t kMakeBinaryTableAt = kMakeBinaryTextAt + kMakeBinaryText.size();
constexpr uint32_t kMakeBinaryBlockSize = kMakeBinaryTableAt + kBinaryTable.size();

inline constexpr auto kMakeBinaryBlock = [] {
    std::array<uint8_t, kMakeBinaryBlockSize> b{};
    for (size_t i = 0; i < kMetavalueTable.size(); ++i) b[kMakeBinaryMetavalueAt + i] = kMetavalueTable[i];
    for (size_t i = 0; i < kMakeBinaryText.size(); ++i) b[kMakeBinaryTextAt + i] = kMakeBinaryText[i];
    for (size_t i = 0; i < kBinaryTable.size(); ++i) b[kMakeBinaryTableAt + i] = kBinaryTable[i];
    return b;
}();

// The pool entries, named after the subprogram that reads them.
enum class PoolSlot : uint8_t {
    Resolution,       // resolved
    And,              // and on std_ulogic (also read by ADD_UNSIGNED and ADD_SIGNED)
    Or,               // or on std_ulogic (idem)
    Xor,              // xor on std_ulogic (idem)
    XnorNot,          // xnor on std_ulogic: its not table
    XnorXor,          // xnor on std_ulogic: its xor table
    Not,              // not on std_ulogic (also read by SIGNED_LESS and SIGNED_LESS_OR_EQUAL)
    AndText,          // and on vectors: length-mismatch text
    AndVector,        // and on vectors: table
    OrText,           // or on vectors
    OrVector,
    XorText,          // xor on vectors
    XorVector,
    NotLogicVector,   // not on std_logic_vector
    NotUlogicVector,  // not on std_ulogic_vector
    ToX01,            // To_X01 on std_ulogic, and rising_edge
    MakeBinary,       // MAKE_BINARY on std_ulogic: one block (tables and text)
    MakeBinaryVector1,  // MAKE_BINARY on the three vector types, in export order
    MakeBinaryVector2,
    MakeBinaryVector3,
};

struct PoolLiteral {
    const uint8_t* bytes;
    uint32_t size;
};

template <size_t N>
constexpr PoolLiteral literal_of(const std::array<uint8_t, N>& a) {
    return {a.data(), static_cast<uint32_t>(N)};
}

// The bytes of one pool entry.
constexpr PoolLiteral pool_literal(PoolSlot slot) {
    switch (slot) {
    case PoolSlot::Resolution: return literal_of(kResolutionTable);
    case PoolSlot::And:
    case PoolSlot::AndVector: return literal_of(kAndTable);
    case PoolSlot::Or:
    case PoolSlot::OrVector: return literal_of(kOrTable);
    case PoolSlot::Xor:
    case PoolSlot::XnorXor:
    case PoolSlot::XorVector: return literal_of(kXorTable);
    case PoolSlot::XnorNot:
    case PoolSlot::Not:
    case PoolSlot::NotLogicVector:
    case PoolSlot::NotUlogicVector: return literal_of(kNotTable);
    case PoolSlot::AndText: return literal_of(kAndLengthText);
    case PoolSlot::OrText: return literal_of(kOrLengthText);
    case PoolSlot::XorText: return literal_of(kXorLengthText);
    case PoolSlot::ToX01: return literal_of(kToX01Table);
    case PoolSlot::MakeBinary:
    case PoolSlot::MakeBinaryVector1:
    case PoolSlot::MakeBinaryVector2:
    case PoolSlot::MakeBinaryVector3: return literal_of(kMakeBinaryBlock);
    }
    return {nullptr, 0};
}

// The name of each entry in a design description's literal pool (and so in
// its generated layout header), as X(slot, name) pairs: first the entries of
// the std_logic_1164 functions that every build compiles, in the integer
// builds' code order, then those that only the floating-point builds compile.
// pool_slot_name(), the integer builds' order and the layout pool traits
// below are all expanded from these two lists.
#define VELTA_IEEE_POOL_NAMES_ALL_BUILDS(X)         \
    X(Resolution, resolution_table)                \
    X(And, and_table)                              \
    X(Or, or_table)                                \
    X(Xor, xor_table)                              \
    X(Not, not_table)                              \
    X(AndText, and_length_message)                 \
    X(AndVector, and_vector_table)                 \
    X(OrText, or_length_message)                   \
    X(OrVector, or_vector_table)                   \
    X(XorText, xor_length_message)                 \
    X(XorVector, xor_vector_table)                 \
    X(NotLogicVector, not_slv_table)               \
    X(ToX01, to_x01_table)

#define VELTA_IEEE_POOL_NAMES_FKERN_ONLY(X)         \
    X(XnorNot, xnor_not_table)                     \
    X(XnorXor, xnor_xor_table)                     \
    X(NotUlogicVector, not_sulv_table)             \
    X(MakeBinary, make_binary_block)               \
    X(MakeBinaryVector1, make_binary_vector1_block) \
    X(MakeBinaryVector2, make_binary_vector2_block) \
    X(MakeBinaryVector3, make_binary_vector3_block)

#define VELTA_IEEE_POOL_NAME_CASE(slot, name) \
    case ::velta::ieee::PoolSlot::slot: return #name;

constexpr const char* pool_slot_name(PoolSlot slot) {
    switch (slot) {
        VELTA_IEEE_POOL_NAMES_ALL_BUILDS(VELTA_IEEE_POOL_NAME_CASE)
        VELTA_IEEE_POOL_NAMES_FKERN_ONLY(VELTA_IEEE_POOL_NAME_CASE)
    }
    return "";
}
#undef VELTA_IEEE_POOL_NAME_CASE

// The ieee entries of a snapshot's pool in code order. The floating-point
// builds compile every std_logic_1164 subprogram and std_logic_arith;
// the integer builds compile neither xnor nor not on std_ulogic_vector, and
// no std_logic_arith.
enum class PoolFlavour { Fkern, Ikern };

inline constexpr PoolSlot kFkernPoolOrder[] = {
    PoolSlot::Resolution,     PoolSlot::And,           PoolSlot::Or,
    PoolSlot::Xor,            PoolSlot::XnorNot,       PoolSlot::XnorXor,
    PoolSlot::Not,            PoolSlot::AndText,       PoolSlot::AndVector,
    PoolSlot::OrText,         PoolSlot::OrVector,      PoolSlot::XorText,
    PoolSlot::XorVector,      PoolSlot::NotLogicVector, PoolSlot::NotUlogicVector,
    PoolSlot::ToX01,          PoolSlot::MakeBinary,    PoolSlot::MakeBinaryVector1,
    PoolSlot::MakeBinaryVector2, PoolSlot::MakeBinaryVector3,
};

#define VELTA_IEEE_POOL_SLOT(slot, name) PoolSlot::slot,
inline constexpr PoolSlot kIkernPoolOrder[] = {VELTA_IEEE_POOL_NAMES_ALL_BUILDS(VELTA_IEEE_POOL_SLOT)};
#undef VELTA_IEEE_POOL_SLOT

struct PoolOrder {
    const PoolSlot* slots;
    uint32_t count;

    constexpr const PoolSlot* begin() const { return slots; }
    constexpr const PoolSlot* end() const { return slots + count; }
};

constexpr PoolOrder pool_order(PoolFlavour flavour) {
    if (flavour == PoolFlavour::Fkern) {
        return {kFkernPoolOrder, static_cast<uint32_t>(std::size(kFkernPoolOrder))};
    }
    return {kIkernPoolOrder, static_cast<uint32_t>(std::size(kIkernPoolOrder))};
}

// The std_logic_1164 entries of the floating-point builds alone: their order
// up to To_X01's table, before std_logic_arith's MAKE_BINARY blocks.
constexpr PoolOrder std_logic_1164_order() { return {kFkernPoolOrder, 16}; }
static_assert(kFkernPoolOrder[15] == PoolSlot::ToX01 && kFkernPoolOrder[16] == PoolSlot::MakeBinary);

// Marks a slot that a flavour's pool does not hold.
constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

// Pool traits for a pool that holds a flavour's entries back to back in code
// order from image offset Base. Every pool traits type offers the same
// member: offset(slot), the image offset of the slot's entry.
template <uint32_t Base, PoolFlavour Flavour>
struct SequentialPool {
    static constexpr uint32_t offset(PoolSlot slot) {
        uint32_t at = Base;
        for (PoolSlot entry : pool_order(Flavour)) {
            if (entry == slot) return at;
            at += pool_literal(entry).size;
        }
        return kNoSlot;
    }
};

}  // namespace velta::ieee

// Pool traits from a generated layout header. VELTA_IEEE_LAYOUT_POOL_FKERN(Name, L)
// and VELTA_IEEE_LAYOUT_POOL_IKERN(Name, L) define the traits type Name; L is
// the header's literal namespace (layout::literals), which holds the entries
// under the names of pool_slot_name(). The floating-point builds hold every
// entry, the integer builds those of the std_logic_1164 functions they compile.
#define VELTA_IEEE_LAYOUT_POOL_CASE(slot, name) \
    case ::velta::ieee::PoolSlot::slot: return velta_pool_literals::name;

// The traits type Name: the slots of CASES (VELTA_IEEE_LAYOUT_POOL_CASE
// expansions) at L's entries, every other slot nowhere.
#define VELTA_IEEE_LAYOUT_POOL(Name, L, CASES)                           \
    struct Name {                                                        \
        static constexpr uint32_t offset(::velta::ieee::PoolSlot slot) { \
            namespace velta_pool_literals = L;                           \
            switch (slot) {                                              \
                CASES                                                    \
            default: return ::velta::ieee::kNoSlot;                      \
            }                                                            \
        }                                                                \
    };

#define VELTA_IEEE_LAYOUT_POOL_FKERN(Name, L)                                       \
    VELTA_IEEE_LAYOUT_POOL(Name, L,                                                 \
                           VELTA_IEEE_POOL_NAMES_ALL_BUILDS(VELTA_IEEE_LAYOUT_POOL_CASE) \
                           VELTA_IEEE_POOL_NAMES_FKERN_ONLY(VELTA_IEEE_LAYOUT_POOL_CASE))

#define VELTA_IEEE_LAYOUT_POOL_IKERN(Name, L) \
    VELTA_IEEE_LAYOUT_POOL(Name, L, VELTA_IEEE_POOL_NAMES_ALL_BUILDS(VELTA_IEEE_LAYOUT_POOL_CASE))
