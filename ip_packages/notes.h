// Reports whose text is built piece by piece: literal-pool texts, string
// arguments, integer images and single characters, joined left to right by
// one kernel concatenation per piece after the first (as `a & b & c` is
// evaluated), then reported whole. The joined texts are kernel temporaries
// and are never released.
//
//   (Note(image) << POOL_PIECE(image, x_text) << image_of(n) << character('\r'))
//       .report(SEV_NOTE);
//
// The pieces are evaluated in the order written (an integer image, or a
// function call whose value an image shows, runs when its piece is added).
#pragma once

#include "ip_packages/common.h"

namespace velta::ip {

// One piece: a text (data and range) or one character.
struct Piece {
    int32_t tag;  // kConcatArray or kConcatChar
    Text text;
    int32_t character;
};

inline Piece piece(const Text& t) { return {kConcatArray, t, 0}; }
inline Piece piece(const Array& a) { return {kConcatArray, text(a), 0}; }
inline Piece character(char c) { return {kConcatChar, {}, static_cast<uint8_t>(c)}; }

// The text integer'image(v) gives, from the kernel.
inline Piece image_of(int32_t v) { return piece(integer_image(v)); }

#define POOL_PIECE(image, name) ::velta::ip::piece(POOL_TEXT(image, name))

class Note {
public:
    explicit Note(const void* image) : image_(image) {}

    Note& operator<<(const Piece& p) {
        if (count_ == kMaxPieces) __builtin_trap();  // a note longer than any the packages make
        pieces_[count_++] = p;
        return *this;
    }

    // Joins the pieces (the first one a text) and reports the result.
    void report(int32_t severity) const {
        const uint8_t* joined = pieces_[0].text.data;
        Range range = pieces_[0].text.range;
        for (uint32_t i = 1; i < count_; ++i) {
            const Piece& p = pieces_[i];
            Range next;
            void* out = p.tag == kConcatArray
                            ? qel_vhdl_concat(&next, string_type(image_), character_type(image_), 1, kConcatArray,
                                              joined, &range, kConcatArray, p.text.data, &p.text.range, kConcatEnd)
                            : qel_vhdl_concat(&next, string_type(image_), character_type(image_), 1, kConcatArray,
                                              joined, &range, kConcatChar, p.character, kConcatEnd);
            joined = static_cast<const uint8_t*>(out);
            range = next;
        }
        qel_vhdl_report(reinterpret_cast<const char*>(joined), range.length, severity);
    }

private:
    static constexpr uint32_t kMaxPieces = 24;
    const void* image_;
    Piece pieces_[kMaxPieces];
    uint32_t count_ = 0;
};

}  // namespace velta::ip
