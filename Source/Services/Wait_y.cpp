#include "Services/Wait_y.h"

#include "Collections/Assert_y.h"
#include "Services/XYZ30_y.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

// The cursor is switched by a timer of the UI thread: Qt lets only that
// thread change the cursor, so it appears once the thread handles events.

namespace {

int gDepth = 0;
bool gShown = false;
QPointer<QTimer> gTimer;

QTimer *Timer();

void ShowCursor() {
    // Qt's wait cursor would cover a modal box too; it waits for the box.
    if (gDepth > 0 && qobject_cast<QApplication *>(QCoreApplication::instance()) && QApplication::activeModalWidget()) {
        Timer()->start();
        return;
    }
    if (gDepth > 0 && !gShown && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        gShown = true;
    }
}

void HideCursor() {
    if (gShown) {
        QGuiApplication::restoreOverrideCursor();
        gShown = false;
    }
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
    Timer()->start();
}

int CyWait::getDepth() { return gDepth; }

bool CyWait::getIsCursorShown() { return gShown; }
