#pragma once
// The closing half of a bracket (Leave of an Enter, End of a Begin), written
// once, for every layer.

#include <utility>

// The normal path calls Done, which runs the action there, so that its
// failure is raised to the caller; when the scope is left any other way (an
// exception, an early return) the destructor runs it, and what it raises
// then is dropped, because the exception in flight is the one to report.
template <class F> class TyScopeGuard {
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
