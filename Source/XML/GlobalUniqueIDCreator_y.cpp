#include "XML/GlobalUniqueIDCreator_y.h"

#include <atomic>

int64_t CreateGlobalUniqueID() {
    // One atomic counter does what a lock around an increment would.
    static std::atomic<int64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}
