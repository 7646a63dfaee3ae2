#pragma once
// The nestable wait cursor of the UI thread: a wait that lasts longer than
// WAIT_CURSOR_DELAY_MS shows the wait cursor until the outermost EndWait.
// While a modal box is open the cursor waits for it to close.
//
// The cursor itself belongs to the GUI, which installs it at start-up
// (SetWaitCursorHook); until then waits are counted and timed, and nothing
// shows.

#include <functional>

constexpr int WAIT_CURSOR_DELAY_MS = 500;

class CyWait {
public:
    // Starts a wait; only the outermost call starts the delay, after letting
    // pending repaints happen when Repaint is true.
    static void BeginWait(bool Repaint);
    // Ends one level; the outermost call takes the wait cursor away.
    static void EndWait();
    // Restarts the delay of a running wait (after a message box, so that the
    // cursor does not come back at once). May be called from any thread.
    static void Update();

    static int getDepth();
    static bool getIsCursorShown();
};

// A wait for the length of a scope, its repaints let happen first.
class TyWaitScope {
public:
    TyWaitScope() { CyWait::BeginWait(true); }
    ~TyWaitScope() { CyWait::EndWait(); }
    TyWaitScope(const TyWaitScope &) = delete;
    TyWaitScope &operator=(const TyWaitScope &) = delete;
};

// What puts the cursor on the screen, called on the UI thread. Show answers
// false when it cannot show it yet (a modal box is open, which the cursor
// would cover); the wait then tries again after another delay. Installing
// another hook (or an empty one) first takes a shown cursor away.
struct TyWaitCursorHook {
    std::function<bool()> Show;
    std::function<void()> Hide;
};
void SetWaitCursorHook(TyWaitCursorHook Hook);
