#pragma once
// A lock between threads of this process, passed around as an interface.
// Re-entrant for the thread that holds it.

#include "Collections/Quintle_y.h"
#include "Collections/ScopeGuard_y.h"

#include <mutex>
#include <utility>

class IyCriticalSection : public virtual IyObject {
public:
    // Blocks until the calling thread holds the section.
    virtual void Enter() = 0;
    // True when the section was entered; false at once when another thread holds it.
    virtual bool EnterOrSkip() = 0;
    virtual void Leave() = 0;
};

class CyCriticalSection : public CyObject, public virtual IyCriticalSection {
public:
    CyCriticalSection() = default;
    void Enter() override { _CriticalSection.lock(); }
    bool EnterOrSkip() override { return _CriticalSection.try_lock(); }
    void Leave() override { _CriticalSection.unlock(); }

private:
    std::recursive_mutex _CriticalSection;
};
