// The image values of the basic-IP utility package: the family tree's 49
// names, the root-name table, the two root groups, the six-name tests'
// names, the fill constants and the report texts (docs/ip-packages.md gives
// the reasons for each choice). The design description writes them into
// the literal pool; the package's code takes only their lengths and places
// from here, and finds the bytes in the image.
#pragma once

#include <cstdint>

namespace velta::ip::basic_ip {

constexpr uint32_t length(const char* s) {
    uint32_t n = 0;
    while (s[n]) ++n;
    return n;
}

// Byte offset of string k in a list stored back to back.
template <uint32_t N>
constexpr uint32_t offset_in(const char* const (&list)[N], uint32_t k) {
    uint32_t at = 0;
    for (uint32_t i = 0; i < k; ++i) at += length(list[i]);
    return at;
}

template <uint32_t N>
constexpr uint32_t total_length(const char* const (&list)[N]) {
    return offset_in(list, N);
}

// ---- The family tree --------------------------------------------------------------

// Each entry is a string (1 to 20): the name, then blanks.
constexpr uint32_t kNameWidth = 20;
constexpr uint32_t kFamilyCount = 49;
constexpr char kFill = ' ';

// C0 .. C48. Four device lines hang below the generic root C0: rova (C1),
// silvane (C5), moravel (C13) and dunmar (C21); their members and grade
// variants below them.
inline constexpr const char* kFamilies[kFamilyCount] = {
    "generic",                                                                   // C0
    "rova",      "rovalta",   "rovamed",   "rovane",                             // C1 .. C4
    "silvane",   "silvane2",  "silvane3",  "silvane4",  "silvane5",              // C5 .. C9
    "silvane6",  "silvane7",  "silvane8",                                        // C10 .. C12
    "moravel",   "moravel1",  "moravel2",  "moravel3",  "moravel4",              // C13 .. C17
    "moravel5",  "moravel6",  "moravel7",                                        // C18 .. C20
    "dunmar",    "dunmara",   "dunmarb",   "dunmarc",                            // C21 .. C24
    "rovalp",    "rovaltaq",  "rovamedq",  "rovaneq",                            // C25 .. C28
    "rovahs",    "rovasx",    "rovadx",    "rovaxm",                             // C29 .. C32
    "silvanelp", "silvane2q", "silvane3q", "silvane4q",                          // C33 .. C36
    "silvanehs", "silvanesx", "silvanedx", "silvanexm",                          // C37 .. C40
    "moravellp", "moravel1q", "moravel2q", "moravel3q", "moravelhs",             // C41 .. C45
    "moravel5q", "moravel6q", "moravel7q",                                       // C46 .. C48
};

// The parent of each entry (C0 has none: -1).
inline constexpr int8_t kParent[kFamilyCount] = {
    -1,                            // C0
    0, 1, 1, 1,                    // C1 .. C4
    0, 5, 5, 5, 5, 5, 5, 5,        // C5 .. C12
    0, 13, 13, 13, 13, 13, 13, 13, // C13 .. C20
    0, 21, 21, 21,                 // C21 .. C24
    1, 2, 3, 4, 1, 1, 1, 1,        // C25 .. C32
    5, 6, 7, 8, 5, 5, 5, 5,        // C33 .. C40
    13, 14, 15, 16, 13, 18, 19, 20 // C41 .. C48
};

// ---- Root names and groups -------------------------------------------------------------

// The root-name table: the reference names N1 .. N7, tried in order; each
// result text Rk equals Nk. A member of a line is tried before its line.
inline constexpr const char* kRootNames[] = {"rovalta", "rovamed", "rovane", "moravel", "silvane", "dunmar", "rova"};
inline constexpr const char kRootDefault[] = "unknown root family";

// Root group 1 (generation code 1): the rova line. Root group 2 (generation
// code 2): the moravel and silvane lines. dunmar, generic and unknown
// names are in neither.
inline constexpr const char* kGroup1[] = {"rovalta", "rovamed", "rovane", "rova"};
inline constexpr const char* kGroup2[] = {"moravel", "silvane"};

// The six reference names each six-name test holds: the families of both
// groups (the lines whose slices have 6-input lookup tables).
inline constexpr const char* kSixNames[] = {"rovalta", "rovamed", "rovane", "rova", "moravel", "silvane"};

// ---- Report texts of the string-to-vector conversion -----------------------------------

inline constexpr const char kWidthText[] = "string to vector conversion: width 0 or less gives an empty vector.";
inline constexpr const char kLongText[] = "string to vector conversion: the string is longer than the width";
inline constexpr const char kCharacterText[] =
    "string to vector conversion: a character other than 0, 1, U, u, X, x takes the fill value: ";

// The lengths the package's subprograms are written for.
static_assert(length(kRootNames[0]) == 7 && length(kRootNames[1]) == 7 && length(kRootNames[2]) == 6 &&
              length(kRootNames[3]) == 7 && length(kRootNames[4]) == 7 && length(kRootNames[5]) == 6 &&
              length(kRootNames[6]) == 4);
static_assert(length(kRootDefault) == 19);
static_assert(length(kGroup1[0]) == 7 && length(kGroup1[1]) == 7 && length(kGroup1[2]) == 6 &&
              length(kGroup1[3]) == 4);
static_assert(length(kGroup2[0]) == 7 && length(kGroup2[1]) == 7);
static_assert(length(kSixNames[0]) == 7 && length(kSixNames[1]) == 7 && length(kSixNames[2]) == 6 &&
              length(kSixNames[3]) == 4 && length(kSixNames[4]) == 7 && length(kSixNames[5]) == 7);
static_assert(length(kWidthText) == 67 && length(kLongText) == 64 && length(kCharacterText) == 91);

constexpr bool names_fit() {
    for (const char* name : kFamilies) {
        if (length(name) == 0 || length(name) > kNameWidth) return false;
    }
    return true;
}
static_assert(names_fit());

}  // namespace velta::ip::basic_ip
