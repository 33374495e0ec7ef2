// The snapshot identity a library carries, read from its ELF file: the note
// "velta" of type kIdentityNote in a PT_NOTE segment (docs/image-format.md).
// The kernel reads it before it loads a library; the build's record tool and
// the tests read it the same way.
#pragma once

#include <elf.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kernel/design/image_format.h"

namespace velta::image_format {

// Reads n bytes at `offset` of the library file; false when it cannot.
using ReadAt = std::function<bool(void* into, size_t n, uint64_t offset)>;

// The identity a library carries and where its bytes lie in the file.
struct LibraryIdentity {
    Identity identity{};
    uint64_t offset = 0;
};

// Checks that the file of `size` bytes is a 32-bit x86 shared library whose
// program headers and loadable segments lie inside it (a copy cut short
// would otherwise fault inside the dynamic loader), and finds its identity
// note. "" or why not, in words that follow "cannot load <library>: ".
inline std::string read_library_identity(const ReadAt& read, uint64_t size, LibraryIdentity& out) {
    Elf32_Ehdr eh;
    if (size < sizeof eh || !read(&eh, sizeof eh, 0) || memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 ||
        eh.e_ident[EI_CLASS] != ELFCLASS32 || eh.e_ident[EI_DATA] != ELFDATA2LSB || eh.e_type != ET_DYN ||
        eh.e_machine != EM_386 || eh.e_phentsize != sizeof(Elf32_Phdr)) {
        return "it is not a 32-bit x86 shared library";
    }
    const uint64_t table_end = uint64_t{eh.e_phoff} + uint64_t{eh.e_phnum} * sizeof(Elf32_Phdr);
    std::vector<Elf32_Phdr> headers(eh.e_phnum);
    if (table_end > size || !read(headers.data(), headers.size() * sizeof(Elf32_Phdr), eh.e_phoff)) {
        return "it is cut short: its program headers need " + std::to_string(table_end) + " bytes, the file has " +
               std::to_string(size);
    }
    uint64_t needed = table_end;
    for (const Elf32_Phdr& ph : headers) {
        if (ph.p_type == PT_LOAD || ph.p_type == PT_DYNAMIC || ph.p_type == PT_NOTE) {
            needed = std::max(needed, uint64_t{ph.p_offset} + ph.p_filesz);
        }
    }
    if (needed > size) {
        return "it is cut short: its loadable segments need " + std::to_string(needed) + " bytes, the file has " +
               std::to_string(size);
    }
    // Each note: name size, descriptor size, type, then the name and the
    // descriptor, each padded to a multiple of 4.
    for (const Elf32_Phdr& ph : headers) {
        if (ph.p_type != PT_NOTE) continue;
        std::vector<uint8_t> notes(ph.p_filesz);
        if (!read(notes.data(), notes.size(), ph.p_offset)) return "its notes cannot be read";
        for (uint64_t at = 0; at + 12 <= notes.size();) {
            uint32_t word[3];
            memcpy(word, notes.data() + at, 12);
            const uint64_t name = at + 12, desc = name + ((uint64_t{word[0]} + 3) & ~uint64_t{3});
            const uint64_t next = desc + ((uint64_t{word[1]} + 3) & ~uint64_t{3});
            if (next > notes.size()) break;
            if (word[0] == sizeof kNoteName && memcmp(notes.data() + name, kNoteName, sizeof kNoteName) == 0 &&
                word[2] == kIdentityNote && word[1] == kIdentitySize) {
                memcpy(out.identity.data(), notes.data() + desc, kIdentitySize);
                out.offset = ph.p_offset + desc;
                return "";
            }
            at = next;
        }
    }
    return "it carries no snapshot identity (it was not built from a design description)";
}

// The same for a library read whole.
inline std::string read_library_identity(const std::vector<uint8_t>& file, LibraryIdentity& out) {
    return read_library_identity(
        [&](void* into, size_t n, uint64_t offset) {
            if (offset > file.size() || n > file.size() - offset) return false;
            memcpy(into, file.data() + offset, n);
            return true;
        },
        file.size(), out);
}

}  // namespace velta::image_format
