// Recording stand-ins for the kernel operations that net update functions and
// procedure-call processes make, over a fake design image. Each call appends
// one line to the trace, naming image addresses by their image offset and the
// value pointers by their role.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mock {

// The fake design image, fixture::kImageSize bytes.
uint8_t* image();
uint8_t* at(uint32_t image_offset);

// Clears the trace and the image; the event callback hands back its incoming pointer.
void reset();
const std::vector<std::string>& trace();

// The pointer that the trace names "new": the bytes handed to the function under test.
void name_new(const uint8_t* bytes);
// From now on the event callback returns these bytes (named "ret") instead of its argument.
void callback_returns(const std::vector<uint8_t>& bytes);

// Expected trace lines, in the format the stand-ins write. Pointers are
// "new", "ret", "old" (the block from qel_alloca) or an image offset.
std::string wake(uint32_t process);
std::string wake_immediate(uint32_t process);
std::string temporary(uint32_t length);
std::string callback(uint32_t header, const char* bytes, uint32_t offset, uint32_t length);
std::string dynamic(uint32_t header, const char* bytes, uint32_t offset, uint32_t length);
std::string propagate(uint32_t header, const char* bytes, uint32_t offset, uint32_t length, uint32_t target);
std::string propagate_multiple(uint32_t header, uint32_t offset, uint32_t length, std::vector<uint32_t> targets);
// The old-value copy as it is at the call, then the call's arguments.
std::string cmp(std::vector<uint8_t> old, uint32_t length, uint32_t offset, uint32_t last, uint32_t low, uint32_t high);

}  // namespace mock
