// Records shared between the snapshot libraries and the kernel.
//
// Every layout here is a binary contract: generated-style code in the libraries
// reads and writes these fields at fixed offsets, and the kernel fills the
// kernel-owned parts. All offsets are for the 32-bit x86 target.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velta {

// std_ulogic encoding: one byte per element.
enum StdUlogic : uint8_t {
    SL_U = 0, SL_X = 1, SL_0 = 2, SL_1 = 3, SL_Z = 4, SL_W = 5, SL_L = 6, SL_H = 7, SL_DC = 8
};
constexpr int kStdUlogicCount = 9;
constexpr char kStdUlogicChars[] = "UX01ZWLH-";

// Severity codes passed with every report.
enum Severity : int32_t { SEV_NOTE = 0, SEV_WARNING = 1, SEV_ERROR = 2, SEV_FAILURE = 3 };

// INTEGER'LEFT and REAL'LEFT, the initial values of locals without an initialiser.
constexpr int32_t kIntegerLeft = INT32_MIN;
constexpr double kRealLeft = -1.7014111e+308;

// {left, right, length, direction}; direction +1 for "to", -1 for "downto".
struct Range {
    int32_t left;
    int32_t right;
    int32_t length;
    int32_t dir;
};
static_assert(sizeof(Range) == 16);

// A data pointer followed by the value's range (array parameters and results).
struct ArrayRef {
    uint8_t* data;
    Range range;
};
static_assert(sizeof(ArrayRef) == 20);
static_assert(offsetof(ArrayRef, range) == 4);

// Signal slot inside an instance record. The slot's address is the signal handle.
struct SignalSlot {
    uint32_t kernel0;
    uint8_t* value_base;   // absolute address of the storage holding the value
    uint32_t value_offset; // byte offset of the value from value_base
    uint32_t kernel1;
    Range range;           // array signals: the subtype's range; scalars: kernel-owned
};
static_assert(sizeof(SignalSlot) == 32);
static_assert(offsetof(SignalSlot, value_base) == 4);
static_assert(offsetof(SignalSlot, value_offset) == 8);
static_assert(offsetof(SignalSlot, range) == 0x10);

// A scalar signal's slot carries 16 more kernel-owned bytes.
struct ScalarSignalSlot {
    SignalSlot head;
    uint32_t kernel2[4];
};
static_assert(sizeof(ScalarSignalSlot) == 48);

constexpr uint32_t kArraySlotSize = 32;
constexpr uint32_t kScalarSlotSize = 48;
constexpr uint32_t kInstanceHeadSize = 32;

inline uint8_t* slot_value(const void* slot) {
    auto s = static_cast<const SignalSlot*>(slot);
    return s->value_base + s->value_offset;
}

// Head of every process block, the handle the kernel takes to wake a process.
struct ProcessObject {
    uint8_t kernel0[0x20];
    void* resume;             // 0 = start at the top
    uint8_t kernel1[0x28];
    uint8_t immediate_flag;   // set to 1 by copy processes after each run
    uint8_t waiting_flag;     // 1 while a procedure-call process waits
    uint8_t kernel2[2];
};
static_assert(sizeof(ProcessObject) == 80);
static_assert(offsetof(ProcessObject, resume) == 0x20);
static_assert(offsetof(ProcessObject, immediate_flag) == 0x4C);
static_assert(offsetof(ProcessObject, waiting_flag) == 0x4D);

// Transaction buffer: 16 kernel bytes, then the value, padded to 4 bytes.
constexpr uint32_t kTxHeaderSize = 16;
constexpr uint32_t tx_buffer_size(uint32_t value_bytes) { return (kTxHeaderSize + value_bytes + 3u) & ~3u; }
static_assert(tx_buffer_size(1) == 20);
static_assert(tx_buffer_size(12) == 28);
static_assert(tx_buffer_size(48) == 64);
inline uint8_t* tx_value(void* buffer) { return static_cast<uint8_t*>(buffer) + kTxHeaderSize; }

// Frame record offsets (subprogram calls).
namespace frame_off {
constexpr uint32_t kLink = 0x00;            // caller's frame when the caller is a subprogram
constexpr uint32_t kResultRange = 0x2C;     // functions with an unconstrained array result
constexpr uint32_t kFirstParam = 0x2C;      // functions with any other result
constexpr uint32_t kFirstParamAfterRange = 0x3C;
constexpr uint32_t kCompletion = 0x60;      // procedures: set to 1 just before returning
constexpr uint32_t kProcFirstParam = 0x78;  // procedures
}  // namespace frame_off

// Signal-parameter descriptor, built by the caller inside the frame record.
struct SignalParam {
    void* tx_buffer;          // caller's transaction buffer (out/inout) or 0 (in)
    uint32_t unused0;
    uint32_t slot_copy[4];    // the actual's slot words: kernel, value base, value offset, kernel
    Range range;              // array signals: the actual's range
    uint32_t unused1[4];
};
static_assert(sizeof(SignalParam) == 56);
static_assert(offsetof(SignalParam, slot_copy) == 0x08);
static_assert(offsetof(SignalParam, range) == 0x18);

inline uint8_t* signal_param_value(const SignalParam* d) {
    return reinterpret_cast<uint8_t*>(d->slot_copy[1]) + d->slot_copy[2];
}

// Net records (see docs/image-format.md).
constexpr uint32_t kNetHeaderSize = 0x74;      // signal nets: value at header + 0x74
constexpr uint32_t kPortNetHeaderSize = 0x58;  // port nets: value at record + 0x58

// The image header: the first bytes of every design image, the kernel's.
constexpr uint32_t kImageHeaderSize = 0x200;
// The word of the image header holding the address of the kernel's type table.
constexpr uint32_t kTypeTableWord = 0x138;
// Table offsets of the type-information records concatenation takes.
namespace type_table {
constexpr uint32_t kString = 0xFA0;
constexpr uint32_t kCharacter = 0xFAC;
constexpr uint32_t kStdUlogicArray2 = 0x106C;
constexpr uint32_t kStdUlogic2 = 0x1078;
constexpr uint32_t kStdLogicVector = 0x10C0;
constexpr uint32_t kStdLogic = 0x10CC;
}  // namespace type_table

// Operand tags of the concatenation operation.
constexpr int32_t kConcatArray = 'a';
constexpr int32_t kConcatChar = 'c';
constexpr int32_t kConcatEnd = 'e';

}  // namespace velta
