// A built library opened from the build tree's root for the time a test
// needs it, with its exports looked up by name.
#pragma once

#include <dlfcn.h>

namespace velta::test_support {

class Library {
public:
    explicit Library(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
    ~Library() {
        if (handle_) dlclose(handle_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    bool ok() const { return handle_ != nullptr; }
    // An exported function, or null.
    template <class F>
    F function(const char* export_name) const {
        return handle_ ? reinterpret_cast<F>(dlsym(handle_, export_name)) : nullptr;
    }

private:
    void* handle_;
};

}  // namespace velta::test_support
