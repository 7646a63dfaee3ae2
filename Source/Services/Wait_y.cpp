/*
 * Counts nested waits and lets a single-shot timer show the cursor once the outermost wait has
 * lasted long enough. BeginWait starts the timer, its time-out tries the hook and starts it again
 * on a false answer, and EndWait stops it and hides the cursor. The shared state has no lock:
 * BeginWait and EndWait assert the main thread, and Update queues itself there.
 */
#include "Services/Wait_y.h"

#include "Collections/Assert_y.h"
#include "Services/XYZ30_y.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <utility>

// The cursor is switched by a timer of the UI thread: Qt lets only that
// thread change the cursor, so it appears once the thread handles events.

namespace {

int gDepth = 0;
bool gShown = false;
// Owned by the application object, so it reads null once that is gone and Timer() then makes
// another.
QPointer<QTimer> gTimer;
TyWaitCursorHook gCursor;

QTimer *Timer();

void ShowCursor() {
    if (gDepth == 0 || gShown || !gCursor.Show)
        return;
    if (gCursor.Show())
        gShown = true;
    else
        Timer()->start();
}

void HideCursor() {
    if (!gShown)
        return;
    gShown = false;
    if (gCursor.Hide)
        gCursor.Hide();
}

QTimer *Timer() {
    if (!gTimer) {
        gTimer = new QTimer(QCoreApplication::instance());
        gTimer->setSingleShot(true);
        gTimer->setInterval(WAIT_CURSOR_DELAY_MS);
        QObject::connect(gTimer, &QTimer::timeout, [] { ShowCursor(); });
    }
    return gTimer;
}

} // namespace

void CyWait::BeginWait(bool Repaint) {
    yAssert(CyXYZ30::IsMainThread(), "Source/Services/Wait_y", __LINE__);
    if (gDepth++ != 0)
        return;
    if (Repaint)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    Timer()->start();
}

void CyWait::EndWait() {
    yAssert(CyXYZ30::IsMainThread() && gDepth > 0, "Source/Services/Wait_y", __LINE__);
    if (--gDepth != 0)
        return;
    if (gTimer)
        gTimer->stop();
    HideCursor();
}

void CyWait::Update() {
    if (!CyXYZ30::IsMainThread()) {
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [] { CyWait::Update(); }, Qt::QueuedConnection);
        return;
    }
    if (gDepth == 0)
        return;
    HideCursor();
    // Starting a running timer begins its delay anew: Update 300 ms into a wait moves the cursor
    // to 800 ms at the earliest.
    Timer()->start();
}

int CyWait::getDepth() { return gDepth; }

bool CyWait::getIsCursorShown() { return gShown; }

void SetWaitCursorHook(TyWaitCursorHook Hook) {
    // The hook that showed the cursor has to hide it, so this comes before the exchange.
    HideCursor();
    gCursor = std::move(Hook);
}
