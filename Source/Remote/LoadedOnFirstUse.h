// Entry points of a C library the program calls without linking it: the
// library is opened at the first call of any of them and never closed (its
// handles and callbacks live to the end of the process), so a start that
// never reaches it does not load and relocate it and what it brings.
#pragma once

#include <dlfcn.h>

namespace loadedonfirstuse {

// The library of this run-time name; null when it cannot be opened.
template <const char *SOName> void *Library() {
    static void *const Handle = ::dlopen(SOName, RTLD_NOW | RTLD_LOCAL);
    return Handle;
}

// The library's entry point of this name, typed as the program declares it;
// null without the library or the entry point.
template <const char *SOName, typename F> F *Resolve(F *, const char *Name) {
    void *handle = Library<SOName>();
    return handle ? reinterpret_cast<F *>(::dlsym(handle, Name)) : nullptr;
}

} // namespace loadedonfirstuse

// The entry point Name of the library SOName, resolved once.
#define TW_LOADED_ON_FIRST_USE(SOName, Name)                                                                           \
    ([]() {                                                                                                            \
        static auto *const F = loadedonfirstuse::Resolve<SOName>(&::Name, #Name);                                      \
        return F;                                                                                                      \
    }())
