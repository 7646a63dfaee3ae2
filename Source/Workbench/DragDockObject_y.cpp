#include "Workbench/DragDockObject_y.h"

#include "Drawing/ThemeColors_y.h"
#include "Workbench/ElbowEventHandler_y.h"
#include "Workbench/Elbow_y.h"
#include "Workbench/ToolWindow_y.h"
#include "Workbench/WindowLocation_y.h"
#include "Workbench/WindowManager_y.h"

#include <QApplication>
#include <QPainter>

TTransparentForm::TTransparentForm()
    : TyForm(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput |
                          Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAlphaBlendValue(0);
}

void TTransparentForm::setAlphaBlendValue(int32_t Value) {
    _AlphaBlendValue = Value;
    setWindowOpacity(Value / 255.0);
}

void TTransparentForm::paintEvent(QPaintEvent *) {
    QPainter Painter(this);
    Painter.fillRect(rect(), palette().color(QPalette::Highlight));
    Painter.setBrush(Qt::NoBrush);
    Painter.setPen(ToQColor(Theme().WorkbenchBackground));
    QRect R = rect().adjusted(0, 0, -1, -1);
    for (int i = 0; i < 5; ++i) {
        Painter.drawRect(R);
        R.adjust(1, 1, -1, -1);
    }
}

namespace {

bool IsInside(QWidget *W, QWidget *Ancestor) {
    for (; W; W = W->parentWidget())
        if (W == Ancestor)
            return true;
    return false;
}

int32_t NestingDepth(QWidget *W) {
    int32_t Depth = 0;
    for (; W; W = W->parentWidget())
        if (qobject_cast<TyElbow *>(W))
            ++Depth;
    return Depth;
}

} // namespace

TyDockHost *FindDropTarget(TyWindow *Window, const QPoint &Global, QRect &DockRect) {
    TyDockHost *Best = nullptr;
    int32_t BestDepth = -1;
    for (QWidget *Top : QApplication::topLevelWidgets()) {
        if (!Top->isVisible() || qobject_cast<TTransparentForm *>(Top) || IsInside(Top, Window))
            continue;
        for (TyDockHost *Host : Top->findChildren<TyDockHost *>()) {
            if (!Host->isVisible() || IsInside(Host, Window) || !qobject_cast<TyElbow *>(Host->parentWidget()))
                continue;
            QRect Influence(Host->mapToGlobal(QPoint(0, 0)), Host->size());
            bool CanDock = false;
            Host->GetSiteInfoEvent(Host->getPanel(), Window, Influence, Global, CanDock);
            if (!CanDock || !Influence.contains(Global))
                continue;
            const int32_t Depth = NestingDepth(Host);
            if (Depth > BestDepth) {
                Best = Host;
                BestDepth = Depth;
                DockRect = Influence;
            }
        }
    }
    return Best;
}

TDragDockObjectTransparent::TDragDockObjectTransparent(TyWindow *Control, const QPoint &HotSpot)
    : _Control(Control), _HotSpot(HotSpot), _TransparentForm(new TTransparentForm) {
    // A window floated by this drag keeps the size it has now.
    Control->setUndockSize(Control->size());
}

TDragDockObjectTransparent::~TDragDockObjectTransparent() { delete _TransparentForm; }

void TDragDockObjectTransparent::AdjustDockRect() {
    if (_Control && _Control->parentWidget())
        if (auto *Tool = qobject_cast<TyToolWindow *>(_Control.data()))
            _DockRect.setTop(_DockRect.top() - Tool->getCaptionHeightIfSizeable());
}

void TDragDockObjectTransparent::DragTo(const QPoint &Global) {
    if (!_Control)
        return;
    QRect Target;
    _DropTarget = FindDropTarget(_Control, Global, Target);
    if (_DropTarget) {
        _DockRect = Target;
    } else {
        const QSize Size = _Control->parentWidget() ? _Control->getUndockSize() : _Control->size();
        _DockRect = QRect(Global - _HotSpot, Size);
        AdjustDockRect();
        if (_Control->parentWidget())
            _DockRect.setHeight(Size.height());
    }
    DrawDragDockImage();
}

void TDragDockObjectTransparent::DrawDragDockImage() {
    _TransparentForm->setGeometry(_DockRect);
    _TransparentForm->show();
    _TransparentForm->update();
    ++_TransparentFormCount;
    if (_TransparentFormCount == 2)
        _TransparentForm->setAlphaBlendValue(100);
}

void TDragDockObjectTransparent::EndDrag() {
    const QPointer<TyWindow> Window = _Control;
    if (!Window)
        return;
    _TransparentForm->hide();
    const QPointer<TyDockHost> OldHost = Window->parentWidget() ? DockHostOf(Window) : nullptr;
    if (_DropTarget) {
        if (OldHost)
            OldHost->UndockControl(Window);
        if (_DropTarget && Window)
            _DropTarget->DockControl(Window);
    } else if (!_DockRect.isNull()) {
        if (OldHost)
            OldHost->UndockControl(Window);
        // Let go at a screen's edge, it comes wholly onto the screen it
        // covers most: a caption off the screen could not be taken again.
        if (Window) {
            Window->setGeometry(RectKeptOnMonitors(_DockRect));
            Window->show();
        }
    }
    if (!Window)
        return;
    const QPointer<TyDockHost> NewHost = Window->parentWidget() ? DockHostOf(Window) : nullptr;
    if (OldHost)
        ElbowEventListener()->DoneUndockEvent(nullptr, OldHost);
    if (NewHost && Window)
        ElbowEventListener()->DoneDockEvent(nullptr, NewHost, Window);
    WindowManager()->getWindows()->DestroyDisposableWindows();
    if (Window) {
        Window->activateWindow();
        Window->setFocus();
    }
}
