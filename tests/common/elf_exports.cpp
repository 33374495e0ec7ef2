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

// The file at `path` and its header, or false when it is no ELF32 object.
bool read_elf32(const std::string& path, std::vector<char>& file, Elf32_Ehdr& header) {
    std::ifstream in(path, std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return read_at(file, 0, header) && memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
           header.e_ident[EI_CLASS] == ELFCLASS32;
}

// Calls visit(section, its linked string table) for each section of `type`;
// false when a section header or string table lies outside the file.
template <class Visit>
bool each_section(const std::vector<char>& file, const Elf32_Ehdr& header, uint32_t type, Visit visit) {
    for (uint32_t i = 0; i < header.e_shnum; ++i) {
        Elf32_Shdr section;
        if (!read_at(file, header.e_shoff + size_t{i} * header.e_shentsize, section)) return false;
        if (section.sh_type != type) continue;
        Elf32_Shdr strings;
        if (!read_at(file, header.e_shoff + size_t{section.sh_link} * header.e_shentsize, strings) ||
            strings.sh_offset > file.size() || file.size() - strings.sh_offset < strings.sh_size) {
            return false;
        }
        if (!visit(section, strings)) return false;
    }
    return true;
}

// The zero-terminated string at `at` of a string table, cut at its end.
std::string string_at(const std::vector<char>& file, const Elf32_Shdr& strings, uint32_t at) {
    const char* name = file.data() + strings.sh_offset + at;
    return std::string(name, strnlen(name, strings.sh_size - at));
}

}  // namespace

namespace {

// The names of the global or weak symbols of the dynamic symbol table that
// `keep` accepts; empty when the file is no ELF32 object or its tables lie
// outside it.
template <class Keep>
std::set<std::string> dynamic_symbols(const std::string& path, Keep keep) {
    std::vector<char> file;
    Elf32_Ehdr header;
    if (!read_elf32(path, file, header)) return {};
    std::set<std::string> names;
    bool ok = each_section(file, header, SHT_DYNSYM, [&](const Elf32_Shdr& symbols, const Elf32_Shdr& strings) {
        for (uint32_t s = 0; s < symbols.sh_size / sizeof(Elf32_Sym); ++s) {
            Elf32_Sym sym;
            if (!read_at(file, symbols.sh_offset + size_t{s} * sizeof sym, sym)) return false;
            const int bind = ELF32_ST_BIND(sym.st_info);
            if ((bind != STB_GLOBAL && bind != STB_WEAK) || sym.st_name == 0 || sym.st_name >= strings.sh_size ||
                !keep(sym)) {
                continue;
            }
            names.insert(string_at(file, strings, sym.st_name));
        }
        return true;
    });
    return ok ? names : std::set<std::string>{};
}

}  // namespace

std::set<std::string> defined_function_exports(const std::string& path) {
    return dynamic_symbols(path, [](const Elf32_Sym& sym) {
        return sym.st_shndx != SHN_UNDEF && ELF32_ST_TYPE(sym.st_info) == STT_FUNC;
    });
}

std::set<std::string> undefined_symbols(const std::string& path) {
    return dynamic_symbols(path, [](const Elf32_Sym& sym) { return sym.st_shndx == SHN_UNDEF; });
}

namespace {

// The strings of the dynamic section's entries with tag `tag`, in order;
// false when the file is no ELF32 object or its tables lie outside it.
bool dynamic_strings(const std::string& path, Elf32_Sword tag, std::vector<std::string>& out) {
    std::vector<char> file;
    Elf32_Ehdr header;
    if (!read_elf32(path, file, header)) return false;
    return each_section(file, header, SHT_DYNAMIC, [&](const Elf32_Shdr& dynamic, const Elf32_Shdr& strings) {
        for (uint32_t e = 0; e < dynamic.sh_size / sizeof(Elf32_Dyn); ++e) {
            Elf32_Dyn entry;
            if (!read_at(file, dynamic.sh_offset + size_t{e} * sizeof entry, entry)) return false;
            if (entry.d_tag == DT_NULL) break;
            if (entry.d_tag == tag && entry.d_un.d_val < strings.sh_size) {
                out.push_back(string_at(file, strings, entry.d_un.d_val));
            }
        }
        return true;
    });
}

}  // namespace

std::set<std::string> needed_libraries(const std::string& path) {
    std::vector<std::string> names;
    if (!dynamic_strings(path, DT_NEEDED, names)) return {};
    return std::set<std::string>(names.begin(), names.end());
}

std::vector<std::string> library_search_paths(const std::string& path) {
    std::vector<std::string> lists, paths;
    if (!dynamic_strings(path, DT_RUNPATH, lists) || !dynamic_strings(path, DT_RPATH, lists)) return {};
    for (const std::string& list : lists) {
        for (size_t at = 0; at <= list.size();) {
            size_t end = list.find(':', at);
            if (end == std::string::npos) end = list.size();
            if (end > at) paths.push_back(list.substr(at, end - at));
            at = end + 1;
        }
    }
    return paths;
}

}  // namespace velta::test
