#pragma once
// One process-wide colour set: made on first request, dropped by its reset,
// so the next request reads the scheme active then. Holders of a dropped set
// keep it (and its colours) until they let go.

#include "Collections/Quintle_y.h"

#include <functional>
#include <mutex>

template <class T> class TyColorSetHolder {
public:
    Ref<T> Get(const std::function<Ref<T>()> &Make) {
        std::unique_lock lock(_Lock);
        if (_Set)
            return _Set;
        // Made outside the lock: making a set may ask for another set.
        lock.unlock();
        const Ref<T> made = Make();
        lock.lock();
        if (!_Set)
            _Set = made;
        return _Set;
    }
    void Reset() {
        Ref<T> old;
        std::lock_guard lock(_Lock);
        old.swap(_Set);
    }

private:
    std::mutex _Lock;
    Ref<T> _Set;
};
