// The snapshot files: design image (velta.mem), type file (velta.svtype),
// relocation file (velta.reloc), and the record of the library's size and
// checksum (velta.libsum). The writer and the kernel's loader share these
// definitions; docs/image-format.md describes the formats.
//
// Every file starts with a 52-byte header: an 8-byte magic naming the kind of
// file, the format version, the byte count of the body that follows, the
// 32-byte snapshot identity the files and the library share and a checksum
// of the file. All numbers are little-endian 32-bit words; strings are
// offsets into the file's string area, zero-terminated there.
#pragma once

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>
#endif

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/design/sha256.h"

namespace velta::image_format {

constexpr uint32_t kVersion = 3;
constexpr char kMemMagic[8] = {'V', 'E', 'L', 'T', 'A', 'M', 'E', 'M'};
constexpr char kTypeMagic[8] = {'V', 'E', 'L', 'T', 'A', 'T', 'Y', 'P'};
constexpr char kRelocMagic[8] = {'V', 'E', 'L', 'T', 'A', 'R', 'E', 'L'};
constexpr char kLibMagic[8] = {'V', 'E', 'L', 'T', 'A', 'L', 'I', 'B'};

// The snapshot identity: a SHA-256 digest (snapshot_identity below).
using Identity = sha256::Digest;
constexpr size_t kIdentitySize = sizeof(Identity);

struct FileHeader {
    char magic[8];
    uint32_t version;
    uint32_t body_size;                // bytes after this header
    uint8_t identity[kIdentitySize];   // the snapshot identity: equal in the four files
    uint32_t checksum;                 // CRC-32 of the header's bytes before this word, then of the body
};
static_assert(sizeof(FileHeader) == 52 && offsetof(FileHeader, checksum) == 48);
constexpr size_t kCheckedHeaderBytes = offsetof(FileHeader, checksum);

// ---- Checksum and identity ------------------------------------------------------

// CRC-32 (the reflected polynomial 0xEDB88320, as zlib and PNG use): any
// change of up to 32 consecutive bits, and any odd number of flipped bits,
// changes it. `crc` continues an earlier call (0 to start). A library of
// megabytes is checked at every open, so long runs are folded 64 bytes a
// step with carry-less multiplication where the processor has it; the rest,
// and every run on a processor without it, goes eight bytes a step through
// eight tables. Both give the same checksum.
namespace detail {

inline constexpr auto kCrcTables = [] {
    std::array<std::array<uint32_t, 256>, 8> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    // t[s][i]: the remainder of byte i followed by s zero bytes.
    for (size_t s = 1; s < 8; ++s) {
        for (uint32_t i = 0; i < 256; ++i) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    }
    return t;
}();

// The CRC register (not complemented) after the bytes, by the tables.
inline uint32_t crc32_tables(const uint8_t* p, size_t n, uint32_t crc) {
    const auto& t = kCrcTables;
    for (; n >= 8; p += 8, n -= 8) {
        uint32_t a, b;
        memcpy(&a, p, 4);
        memcpy(&b, p + 4, 4);
        a ^= crc;
        crc = t[7][a & 0xFF] ^ t[6][(a >> 8) & 0xFF] ^ t[5][(a >> 16) & 0xFF] ^ t[4][a >> 24] ^
              t[3][b & 0xFF] ^ t[2][(b >> 8) & 0xFF] ^ t[1][(b >> 16) & 0xFF] ^ t[0][b >> 24];
    }
    for (; n > 0; ++p, --n) crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return crc;
}

#if defined(__i386__) || defined(__x86_64__)
// The CRC register after n bytes (n a multiple of 16, at least 64): four
// 128-bit lanes, each folded onto the data 64 bytes on by carry-less
// multiplication of its halves with powers of x modulo the polynomial (all
// bit-reflected), then the lanes folded into one 16 bytes at a time, reduced
// to 64 bits and by Barrett reduction to the 32-bit register.
__attribute__((target("pclmul,sse4.1"))) inline uint32_t crc32_folded(const uint8_t* p, size_t n, uint32_t crc) {
#define VELTA_LOAD(at) _mm_loadu_si128(reinterpret_cast<const __m128i*>(at))
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596ll, 0x0154442bd4ll);
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009ell, 0x01751997d0ll);
    const __m128i k5k0 = _mm_set_epi64x(0, 0x0163cd6124ll);
    const __m128i poly = _mm_set_epi64x(0x01f7011641ll, 0x01db710641ll);
    const __m128i low32 = _mm_setr_epi32(-1, 0, -1, 0);

    __m128i x1 = VELTA_LOAD(p), x2 = VELTA_LOAD(p + 16), x3 = VELTA_LOAD(p + 32), x4 = VELTA_LOAD(p + 48);
    x1 = _mm_xor_si128(x1, _mm_cvtsi32_si128(static_cast<int>(crc)));
    p += 64;
    n -= 64;
    // x moved on by the distance of k: its high half times k's high
    // constant, its low half times k's low one, added to what lies there.
#define VELTA_FOLD(x, k, next)                                                                              \
    _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x11), _mm_clmulepi64_si128(x, k, 0x00)), next)
    for (; n >= 64; p += 64, n -= 64) {
        x1 = VELTA_FOLD(x1, k1k2, VELTA_LOAD(p));
        x2 = VELTA_FOLD(x2, k1k2, VELTA_LOAD(p + 16));
        x3 = VELTA_FOLD(x3, k1k2, VELTA_LOAD(p + 32));
        x4 = VELTA_FOLD(x4, k1k2, VELTA_LOAD(p + 48));
    }
    // The four lanes into one, then the remaining 16-byte blocks.
    x1 = VELTA_FOLD(x1, k3k4, x2);
    x1 = VELTA_FOLD(x1, k3k4, x3);
    x1 = VELTA_FOLD(x1, k3k4, x4);
    for (; n >= 16; p += 16, n -= 16) x1 = VELTA_FOLD(x1, k3k4, VELTA_LOAD(p));
#undef VELTA_FOLD
#undef VELTA_LOAD
    // 128 bits to 64, then Barrett reduction to 32.
    x2 = _mm_clmulepi64_si128(x1, k3k4, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
    x2 = _mm_srli_si128(x1, 4);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), k5k0, 0x00), x2);
    x2 = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), poly, 0x10);
    x2 = _mm_clmulepi64_si128(_mm_and_si128(x2, low32), poly, 0x00);
    return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, x2), 1));
}

inline bool has_folding() {
    static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return has;
}
#endif

}  // namespace detail

inline uint32_t crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    crc = ~crc;
#if defined(__i386__) || defined(__x86_64__)
    if (n >= 256 && detail::has_folding()) {
        const size_t folded = n & ~size_t{15};
        crc = detail::crc32_folded(p, folded, crc);
        p += folded;
        n -= folded;
    }
#endif
    return ~detail::crc32_tables(p, n, crc);
}

// The checksum a file's header must carry: over the header up to the
// checksum word, then the body.
inline uint32_t file_checksum(const FileHeader& h, const uint8_t* body, size_t body_size) {
    return crc32(body, body_size, crc32(reinterpret_cast<const uint8_t*>(&h), kCheckedHeaderBytes));
}

inline Identity identity_of(const FileHeader& h) {
    Identity id;
    memcpy(id.data(), h.identity, kIdentitySize);
    return id;
}

// An identity as text: its 32 bytes in order, two hex digits each.
inline std::string identity_text(const Identity& id) {
    static const char kDigits[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : id) {
        s += kDigits[b >> 4];
        s += kDigits[b & 15];
    }
    return s;
}

// The snapshot identity: the SHA-256 digest of the deliverable's and the
// snapshot's names (each with its terminating zero), then of the size (a
// 32-bit word) and body of velta.mem, velta.svtype and velta.reloc in this
// order. Every bit of the input reaches every bit of the digest, so a
// changed byte of any body or name gives another identity, whatever else
// is changed with it, short of a forgery made on purpose. The writer seals
// the three files and the library with it; the kernel computes it again
// from the files it reads.
struct Body {
    const uint8_t* data;
    size_t size;
};
inline Identity snapshot_identity(const std::string& deliverable, const std::string& snapshot, Body mem, Body type,
                                  Body reloc) {
    sha256::Hasher h;
    for (const std::string* name : {&deliverable, &snapshot}) h.update(name->c_str(), name->size() + 1);
    for (const Body& b : {mem, type, reloc}) {
        const uint32_t size = static_cast<uint32_t>(b.size);
        h.update(&size, 4);
        h.update(b.data, b.size);
    }
    return h.finish();
}

constexpr uint32_t kNone = 0xFFFFFFFFu;

// ---- velta.mem ----------------------------------------------------------------
// Body: MemHeader, image bytes (image_size, padded to 4), NetEntry[], SlotEntry[],
// ProcessEntry[], BufferEntry[], TopPortEntry[], string area.

struct MemHeader {
    uint32_t image_size;
    uint32_t net_count;
    uint32_t slot_count;
    uint32_t process_count;
    uint32_t buffer_count;
    uint32_t top_port_count;
    uint32_t resolution_package;  // image offset of the resolution function's package area, or kNone
    uint32_t string_size;
};

enum NetFlags : uint32_t {
    kNetPort = 1,          // a port-net record (0x58-byte header)
    kNetUpdateFn = 2,      // updated by the library's transaction_<n>
    kNetKeepsPrevious = 4, // the previous value follows the value in the image
};

struct NetEntry {
    uint32_t header;    // image offset of the net header / port-net record
    uint32_t value;     // image offset of the value
    uint32_t previous;  // image offset of the previous value, or kNone
    uint32_t size;      // bytes
    uint32_t flags;     // NetFlags
    uint32_t name;      // string
};

struct SlotEntry {
    uint32_t slot;        // image offset of the signal slot
    uint32_t net;         // net index
    uint32_t net_offset;  // byte offset of the signal's value in the net
    uint32_t size;        // bytes of the signal's value
    uint32_t name;        // string: "<instance>.<signal>" or the package signal's name
};

struct ProcessEntry {
    uint32_t object;  // image offset of the process object
    uint32_t record;  // image offset of the instance record
    uint32_t name;    // string: "<instance>.<label>"
};

struct BufferEntry {
    uint32_t buffer;       // image offset of the transaction buffer
    uint32_t process;      // process index
    uint32_t slot;         // slot index of the target
    uint32_t value_size;   // bytes of the buffer's value
    uint32_t span_offset;  // first byte of the signal the process drives
    uint32_t span_size;    // bytes it drives
};

struct TopPortEntry {
    uint32_t name;        // string
    uint32_t dir;         // 0 in, 1 out, 2 inout
    uint32_t net;         // net index
    uint32_t net_offset;  // byte offset in the net
    uint32_t size;        // bytes (elements of std_logic)
};

// ---- velta.svtype ---------------------------------------------------------------
// Body: TypeHeader, TypeEntry[], string area.

struct TypeHeader {
    uint32_t count;
    uint32_t string_size;
};

struct TypeEntry {
    uint32_t table_offset;
    uint32_t kind;          // 1 element type, 2 array type
    uint32_t element_size;
    uint32_t name;          // string
};

// ---- velta.reloc ------------------------------------------------------------------
// Body: RelocHeader, Binding[], ReaderEntry[], uint32 start[] (process indices),
// string area.

struct RelocHeader {
    uint32_t binding_count;
    uint32_t reader_count;
    uint32_t start_count;
    uint32_t string_size;
};

enum BindingKind : uint32_t {
    kBindProcess = 1,     // index: process; the address goes to process object + 4
    kBindNetUpdate = 2,   // index: net; the address goes to net header + 4
    kBindResolution = 3,  // index unused; the address goes to image word kResolutionWord
};

struct Binding {
    uint32_t kind;
    uint32_t index;
    uint32_t name;  // string: the exported name
};

struct ReaderEntry {
    uint32_t net;
    uint32_t process;
    uint32_t low;   // first byte of the net the reader reads
    uint32_t high;  // last byte (inclusive)
};

// ---- velta.libsum -----------------------------------------------------------------
// Body: LibRecord. Written after the library is linked; its header carries
// the identity the library was built with.

struct LibRecord {
    uint32_t library_size;      // bytes of <deliverable>.dll
    uint32_t library_checksum;  // CRC-32 of all of them
};

// The library carries its snapshot identity in an ELF note of a PT_NOTE
// segment: name "velta", type kIdentityNote, the identity's 32 bytes as its
// descriptor (docs/image-format.md).
constexpr char kNoteName[] = "velta";
constexpr uint32_t kIdentityNote = 1;

// Kernel-owned words of the image header and of kernel records in the image.
constexpr uint32_t kResolutionWord = 0x13C;   // bound resolution function
constexpr uint32_t kIndexWord = 0x00;         // in slots, process objects, buffers, net headers: the kernel's index
constexpr uint32_t kFunctionWord = 0x04;      // in process objects and net headers: the bound function

// ---- Writing ---------------------------------------------------------------------

// Builds a body: fixed records appended in order, strings collected at the end.
class BodyWriter {
public:
    template <typename T>
    void put(const T& record) {
        const auto* p = reinterpret_cast<const uint8_t*>(&record);
        body_.insert(body_.end(), p, p + sizeof(T));
    }
    void put_bytes(const uint8_t* p, size_t n) { body_.insert(body_.end(), p, p + n); }
    void pad4() {
        while (body_.size() % 4) body_.push_back(0);
    }
    uint32_t string(const std::string& s) {
        uint32_t at = static_cast<uint32_t>(strings_.size());
        strings_.insert(strings_.end(), s.begin(), s.end());
        strings_.push_back(0);
        return at;
    }
    uint32_t string_size() const { return static_cast<uint32_t>(strings_.size()); }
    // The body as it goes into the file: the records, then the strings.
    std::vector<uint8_t> finished() const {
        std::vector<uint8_t> out(body_);
        out.insert(out.end(), strings_.begin(), strings_.end());
        return out;
    }
    std::vector<uint8_t>& body() { return body_; }

private:
    std::vector<uint8_t> body_;
    std::vector<uint8_t> strings_;
};

// A whole file: the header, with its identity and checksum, then the body.
inline std::vector<uint8_t> sealed_file(const char (&magic)[8], const Identity& identity,
                                        const std::vector<uint8_t>& body) {
    FileHeader h{};
    memcpy(h.magic, magic, 8);
    h.version = kVersion;
    h.body_size = static_cast<uint32_t>(body.size());
    memcpy(h.identity, identity.data(), kIdentitySize);
    h.checksum = file_checksum(h, body.data(), body.size());
    std::vector<uint8_t> out(sizeof h + body.size());
    memcpy(out.data(), &h, sizeof h);
    if (!body.empty()) memcpy(out.data() + sizeof h, body.data(), body.size());
    return out;
}

// ---- Reading ---------------------------------------------------------------------

// Reads a body with bounds checks. A read past the end sets failed() and
// yields zeros, so a caller checks once after reading a section.
class BodyReader {
public:
    BodyReader(const uint8_t* body, size_t size) : p_(body), size_(size) {}
    template <typename T>
    T get() {
        T t{};
        if (pos_ + sizeof(T) > size_) {
            failed_ = true;
            pos_ = size_;
            return t;
        }
        memcpy(&t, p_ + pos_, sizeof(T));
        pos_ += sizeof(T);
        return t;
    }
    const uint8_t* take(size_t n) {
        if (pos_ + n > size_) {
            failed_ = true;
            pos_ = size_;
            return nullptr;
        }
        const uint8_t* at = p_ + pos_;
        pos_ += n;
        return at;
    }
    // The string area is the rest of the body once the records are read.
    void begin_strings(uint32_t string_size) {
        if (pos_ + string_size != size_) failed_ = true;
        strings_ = p_ + pos_;
        string_size_ = string_size;
    }
    // A string of the string area, or "" when the offset is out of range or
    // not terminated (which also sets failed()).
    std::string string(uint32_t at) {
        if (at >= string_size_) {
            failed_ = true;
            return "";
        }
        const void* end = memchr(strings_ + at, 0, string_size_ - at);
        if (!end) {
            failed_ = true;
            return "";
        }
        return std::string(reinterpret_cast<const char*>(strings_ + at));
    }
    bool failed() const { return failed_; }

private:
    const uint8_t* p_;
    size_t size_;
    size_t pos_ = 0;
    const uint8_t* strings_ = nullptr;
    uint32_t string_size_ = 0;
    bool failed_ = false;
};

}  // namespace velta::image_format
