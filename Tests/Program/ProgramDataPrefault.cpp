// The library the program needs first makes the program's relocated data
// writable in one call before the loader relocates it (Source/TarnwickPrefault.cpp).
// This program needs it the same way and carries 2 MB of pointers that the
// loader relocates: the call must have run on them and succeeded, and the
// relocated pointers must be right.
#include <cerrno>
#include <cstddef>
#include <cstdio>

extern "C" long TarnwickPrefaultResult();

namespace {

constexpr std::size_t cPointers = 262144;
int gTargets[64];

struct Table {
    const int *Entries[cPointers];
};

constexpr Table MakeTable() {
    Table table{};
    for (std::size_t i = 0; i < cPointers; ++i)
        table.Entries[i] = &gTargets[i % 64];
    return table;
}

} // namespace

// Kept whole: a table the compiler could see through would be folded away.
[[gnu::used]] constinit const Table gPrefaultTable = MakeTable();

int main() {
    const long result = TarnwickPrefaultResult();
    if (result == -EINVAL) {
        std::puts("the kernel cannot populate pages for writing (before Linux 5.14): nothing to check");
        return 77;
    }
    if (result != 0) {
        std::fprintf(stderr, "the relocated data was not made writable beforehand: %ld\n", result);
        return 1;
    }
    volatile std::size_t stride = 509;
    for (std::size_t i = 0; i < cPointers; i += stride)
        if (gPrefaultTable.Entries[i] != &gTargets[i % 64]) {
            std::fprintf(stderr, "relocated pointer %zu is wrong\n", i);
            return 1;
        }
    return 0;
}
