/*
 * Keeps one borderless elbow exactly as large as the window.
 */
#include "Workbench/WindowBox_y.h"

#include "Workbench/WindowManager_y.h"

#include <QResizeEvent>

TyWindowBox::TyWindowBox(QWidget *Owner) : TyWindow(Owner) {
    _Elbow = new TyElbow(this);
    _Elbow->setBorder(false);
    _Elbow->setDirection(TyDockHostDirection::dirHorizontal);
    _Elbow->setGeometry(rect());
    // The elbow takes this size through resizeEvent, which Qt sends at the latest when the window
    // is shown.
    resize(300, 200);
}

void TyWindowBox::resizeEvent(QResizeEvent *Event) {
    _Elbow->setGeometry(rect());
    TyWindow::resizeEvent(Event);
}

TyWindowClass TyWindowBox::WindowClass() {
    return {QStringLiteral("TyWindowBox"), [] { return static_cast<TyWindow *>(new TyWindowBox); }};
}
