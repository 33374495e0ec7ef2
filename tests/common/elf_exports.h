// The names a built 32-bit shared library defines in its dynamic symbol
// table, read from the file itself: what a loader binding by name can find
// there, whether or not a test expects it.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace velta::test {

// The defined, globally visible function symbols of the ELF32 shared object
// at `path`. Empty when the file cannot be read or is not such an object.
std::set<std::string> defined_function_exports(const std::string& path);

// The names the ELF32 shared object at `path` imports: the global or weak
// symbols of its dynamic symbol table that it leaves undefined, for the
// loader to bind from its dependencies. Empty when the file cannot be read.
std::set<std::string> undefined_symbols(const std::string& path);

// The libraries the ELF32 shared object at `path` names as its dependencies
// (its DT_NEEDED entries). Empty when the file cannot be read.
std::set<std::string> needed_libraries(const std::string& path);

// The folders the ELF32 object at `path` names for its dependencies to be
// searched in (its DT_RUNPATH and DT_RPATH entries, split at ':'), in order.
std::vector<std::string> library_search_paths(const std::string& path);

}  // namespace velta::test
