// The program file: everything happens in the program body.
#include "App/Startup_y.h"

#include <cstdio>
#include <exception>

// Every abstract class's vtable points its pure slots here. Defined in the
// program, the some 80,000 such slots are plain relative relocations, packed
// and applied without a symbol lookup, instead of symbol relocations that the
// dynamic loader resolves one by one against the C++ library at every start.
// It does what the C++ library's own does: say so and terminate.
extern "C" [[noreturn]] void __cxa_pure_virtual() {
    std::fputs("pure virtual method called\n", stderr);
    std::terminate();
}

int main(int argc, char **argv) { return RunTarnwick(argc, argv); }
