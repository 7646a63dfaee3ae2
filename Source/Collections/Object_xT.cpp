#include "Collections/Object_xT.h"

int32_t TxObject::_AddRef() {
    if (!_RefUse.load(std::memory_order_acquire))
        return -1;
    return _RefCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

int32_t TxObject::_Release() {
    if (!_RefUse.load(std::memory_order_acquire))
        return -1;
    const int32_t n = _RefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (n == 0) {
        // Counting stops before any destructor runs, so references taken and
        // dropped by the destructors never destroy the object twice.
        _RefUse.store(false, std::memory_order_release);
        delete this;
    }
    return n;
}
