#pragma once
// A lock between threads of this process, passed around as an interface.
// Re-entrant for the thread that holds it.

#include "Collections/Quintle_y.h"

#include <mutex>
#include <utility>

// The closing half of a bracket (Leave of an Enter, End of a Begin), written
// once. The normal path calls Done, which runs it there, so that its failure
// is raised to the caller; when the scope is left any other way (an
// exception, an early return) the destructor runs it, and what it raises
// then is dropped, because the exception in flight is the one to report.
template <class F>
class TyScopeGuard {
public:
    explicit TyScopeGuard(F Action) : _Action(std::move(Action)) {}
    TyScopeGuard(const TyScopeGuard &) = delete;
    TyScopeGuard &operator=(const TyScopeGuard &) = delete;
    ~TyScopeGuard() {
        if (!_Armed)
            return;
        try {
            _Action();
        } catch (...) {
            // See above: the exception already in flight wins.
        }
    }
    void Done() {
        _Armed = false;
        _Action();
    }
    // The bracket is closed elsewhere (or handed on): nothing to run.
    void Dismiss() { _Armed = false; }

private:
    F _Action;
    bool _Armed = true;
};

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
