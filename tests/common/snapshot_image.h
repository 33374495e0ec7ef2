// The design image a snapshot's velta.mem holds, as its design description
// wrote it, for tests that call a built library's exports on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velta::test {

// The image bytes of velta.dir/<snapshot>/velta.mem (relative to the
// current directory); empty when the file is missing or malformed.
std::vector<uint8_t> described_image(const std::string& snapshot);

// The described image as the loader hands it to a library's subprograms:
// the word at kTypeTableWord points at the kernel's type table, which the
// concatenations in report texts read. Empty like described_image.
std::vector<uint8_t> subprogram_image(const std::string& snapshot);

// The same image with each signal slot's value base and offset pointing at
// the signal's value in its net inside the returned buffer, as the kernel's
// loader links them: library processes can run on it without the kernel.
// The buffer must not be resized. Empty when the file is missing or
// malformed.
std::vector<uint8_t> linked_image(const std::string& snapshot);

}  // namespace velta::test
