/*
 * Two file-local functions, one setting Qt's wait cursor and one restoring the previous one, are
 * handed to the wait as a pair; an empty pair takes them out.
 */
#include "Dialogs/WaitCursor_y.h"

#include "Services/Wait_y.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace {

bool ShowWaitCursor() {
    // Qt's wait cursor would cover a modal box too; it waits for the box.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) && QApplication::activeModalWidget())
        return false;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // Without a GUI application nothing is set, and HideWaitCursor then does nothing either.
    return true;
}

void HideWaitCursor() {
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

} // namespace

void InstallWaitCursor() { SetWaitCursorHook({&ShowWaitCursor, &HideWaitCursor}); }

void UninstallWaitCursor() { SetWaitCursorHook({}); }
