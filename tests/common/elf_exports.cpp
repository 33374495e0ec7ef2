#include "tests/common/elf_exports.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace velta::test {

namespace {

// A copy of the T at `offset` of `file`, or false when it lies outside.
template <class T>
bool read_at(const std::vector<char>& file, size_t offset, T& out) {
    if (offset > file.size() || file.size() - offset < sizeof out) return false;
    memcpy(&out, file.data() + offset, sizeof out);
    return true;
}

}  // namespace

std::set<std::string> defined_function_exports(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Elf32_Ehdr header;
    if (!read_at(file, 0, header) || memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS32) {
        return {};
    }
    std::set<std::string> names;
    for (uint32_t i = 0; i < header.e_shnum; ++i) {
        Elf32_Shdr symbols;
        if (!read_at(file, header.e_shoff + size_t{i} * header.e_shentsize, symbols) ||
            symbols.sh_type != SHT_DYNSYM) {
            continue;
        }
        Elf32_Shdr strings;
        if (!read_at(file, header.e_shoff + size_t{symbols.sh_link} * header.e_shentsize, strings) ||
            strings.sh_offset > file.size() || file.size() - strings.sh_offset < strings.sh_size) {
            return {};
        }
        for (uint32_t s = 0; s < symbols.sh_size / sizeof(Elf32_Sym); ++s) {
            Elf32_Sym sym;
            if (!read_at(file, symbols.sh_offset + size_t{s} * sizeof sym, sym)) return {};
            const int bind = ELF32_ST_BIND(sym.st_info);
            if (sym.st_shndx == SHN_UNDEF || ELF32_ST_TYPE(sym.st_info) != STT_FUNC ||
                (bind != STB_GLOBAL && bind != STB_WEAK) || sym.st_name >= strings.sh_size) {
                continue;
            }
            const char* name = file.data() + strings.sh_offset + sym.st_name;
            names.insert(std::string(name, strnlen(name, strings.sh_size - sym.st_name)));
        }
    }
    return names;
}

}  // namespace velta::test
