/*
 * Draws and runs a tool window's own border and caption band while it floats, and lays out its
 * content controls in both states. _Sizeable, set by BorderStyleChanged, chooses between them:
 * docked, the border widths and caption height are 0, so the client area is the whole widget. The
 * mouse handlers store the cursor position first; hit tests, hover colours and button states are
 * then computed from it when asked. The press flags live in the window, where both caption buttons
 * read them. A caption press turns into a docking drag once the mouse has moved far enough.
 */
#include "Workbench/ToolWindow_y.h"

#include "Coloring/ColorManager_y.h"
#include "Drawing/ThemeColors_y.h"
#include "Workbench/DragDockObject_y.h"
#include "Workbench/FontManager_y.h"
#include "Workbench/WindowRenderer_y.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

QColor ColorToolWindow(TColor C) { return ToQColor(C); }

} // namespace

// ---------------------------------------------------------------------------
// Caption buttons.

CyCaptionButton::CyCaptionButton(TyToolWindow *ToolWindow, TyButtonType ButtonType)
    : _ButtonType(ButtonType), _ToolWindow(ToolWindow) {
    _ToolWindow->setCaptionButtonsPressed(ButtonType, false);
}

// Placed from the caption's right end, close button outermost, each centred vertically. With a
// caption from x = 4, 242 wide, and both buttons 16 wide at 96 DPI, R is 246, the close button
// starts at 222 and the dock button at 206.
QRect CyCaptionButton::getArea() {
    const QRect C = _ToolWindow->getCaptionArea();
    const QSize Close = WindowRenderer()->GetCloseButtonSize();
    const QSize Dock = WindowRenderer()->GetDockButtonSize();
    auto s = [this](int32_t V) { return _ToolWindow->AdjustDPIValue(V); };
    const int32_t R = C.left() + C.width(), T = C.top(), H = C.height();
    if (_ButtonType == TyButtonType::btClose) {
        const int32_t Left = R - s(8) - s(Close.width());
        return QRect(Left, T + (H - s(Close.height())) / 2, s(Close.width()), s(Close.height()));
    }
    const int32_t Left = R - s(8) - s(Close.width()) - s(Dock.width());
    return QRect(Left, T + (H - s(Dock.height())) / 2, s(Dock.width()), s(Dock.height()));
}

bool CyCaptionButton::getIsActive() { return _ToolWindow->getIsActive(); }

bool CyCaptionButton::getIsDown() { return _ToolWindow->getCaptionButtonsPressed(_ButtonType); }

// A button is not hot while the other one is held down, so dragging a press from one button onto
// its neighbour neither lights nor clicks the neighbour.
bool CyCaptionButton::getIsHot() {
    QPoint Pos;
    if (!_ToolWindow->getCursorPos(Pos) || !getArea().contains(Pos))
        return false;
    const TyButtonType Other = _ButtonType == TyButtonType::btClose ? TyButtonType::btDock : TyButtonType::btClose;
    return !_ToolWindow->getCaptionButtonsPressed(Other);
}

// The window sends a press to both buttons; the one that is not under the cursor stores false
// here.
void CyCaptionButton::NCLButtonDownEvent() { _ToolWindow->setCaptionButtonsPressed(_ButtonType, getIsHot()); }

void CyCaptionButton::NCLButtonUpEvent() {
    // Read before the flag is cleared, since getIsPressed needs it. The flag is cleared before the
    // click is acted on, because that may close or dock the window. A release away from the button
    // is no click.
    const bool Clicked = getIsPressed();
    _ToolWindow->setCaptionButtonsPressed(_ButtonType, false);
    if (Clicked)
        _ToolWindow->ButtonWasClicked(_ButtonType);
}

void CyCaptionButton::NCMouseLeaveEvent() { _ToolWindow->setCaptionButtonsPressed(_ButtonType, false); }

void CyCaptionButton::Paint(QPainter *NCCanvas) {
    if (_ButtonType == TyButtonType::btClose)
        WindowRenderer()->PaintCloseButton(NCCanvas, getArea(), getIsActive(), getIsHot(), getIsPressed());
    else
        WindowRenderer()->PaintDockButton(NCCanvas, getArea(), getIsActive(), getIsHot(), getIsPressed());
}

// ---------------------------------------------------------------------------
// Tool window.

TyToolWindow::TyToolWindow(QWidget *Owner) : TyWindow(Owner) {
    _CaptionButtons[int(TyButtonType::btClose)] = New<CyCaptionButton>(this, TyButtonType::btClose);
    _CaptionButtons[int(TyButtonType::btDock)] = New<CyCaptionButton>(this, TyButtonType::btDock);
    // Without tracking, Qt sends moves only while a mouse button is held, and the hover state
    // would not follow the cursor.
    setMouseTracking(true);
    resize(250, 300);
}

void TyToolWindow::CreateWindowEvent() {
    TyWindow::CreateWindowEvent();
    // At creation, having a parent widget counts as docked.
    BorderStyleChanged(parentWidget() != nullptr);
}

// The system draws no frame, so moving and resizing are started by the mouse handlers below.
Qt::WindowFlags TyToolWindow::FloatingWindowFlags() { return Qt::Tool | Qt::FramelessWindowHint; }

void TyToolWindow::BorderStyleChanged(bool Docked) {
    // Must be set before UpdateMargins, which reads it through getCaptionHeight.
    _Sizeable = !Docked;
    _dXBorderNODPI = _dYBorderNODPI = _Sizeable ? 4 : 0;
    UpdateMargins();
}

void TyToolWindow::UpdateMargins() {
    const int32_t dX = AdjustDPIValue(_dXBorderNODPI), dY = AdjustDPIValue(_dYBorderNODPI);
    setContentsMargins(dX, dY + getCaptionHeight(), dX, dY);
    AlignControls();
    update();
}

void TyToolWindow::ButtonWasClicked(TyButtonType ButtonType) {
    if (ButtonType == TyButtonType::btClose)
        close();
    else
        ToggleDockOrFloat();
}

void TyToolWindow::setCaptionW(const QString &Text) {
    setWindowTitle(Text);
    update();
}

// Active means the focus is on this window or on a widget below it. The walk follows parentWidget
// past window borders, so a focused dialog owned by one of its controls counts too.
bool TyToolWindow::getIsActive() {
    for (QWidget *W = QApplication::focusWidget(); W; W = W->parentWidget())
        if (W == this)
            return true;
    return false;
}

bool TyToolWindow::getCursorPos(QPoint &Pos) const {
    // Pos is written even when the result is false; it then holds the last known position, so
    // callers must test the result.
    Pos = _CursorPos;
    return _HasCursor;
}

bool TyToolWindow::getIsCaptionHot() {
    QPoint Pos;
    return getCursorPos(Pos) && getCaptionArea().contains(Pos);
}

int32_t TyToolWindow::getCaptionHeight() { return _Sizeable ? getCaptionHeightIfSizeable() : 0; }

// Gives the floating height even while docked, when getCaptionHeight returns 0.
int32_t TyToolWindow::getCaptionHeightIfSizeable() {
    // The bar font's line at the window's DPI and 12 pixels (at 96 DPI).
    const TyManagedFont Bar = FontManager()->getFonts(BarFontGUID);
    return AdjustDPIFontHeight(Bar.Height) + AdjustDPIFontHeight(12);
}

QRect TyToolWindow::getCaptionArea() {
    const int32_t dX = AdjustDPIValue(_dXBorderNODPI), dY = AdjustDPIValue(_dYBorderNODPI);
    return QRect(dX, dY, width() - 2 * dX, getCaptionHeight());
}

QRect TyToolWindow::getClientArea() {
    const int32_t dX = AdjustDPIValue(_dXBorderNODPI), dY = AdjustDPIValue(_dYBorderNODPI);
    return QRect(dX, dY + getCaptionHeight(), width() - 2 * dX, height() - 2 * dY - getCaptionHeight());
}

QRect TyToolWindow::getTextArea() {
    QRect R = getCaptionArea();
    const int32_t g = FontManager()->getSmallGlyphSizes(BarFontGUID);
    // setLeft and setRight move one edge and leave the other, so the area shrinks: with a glyph
    // size of 16 at 96 DPI, a caption 242 wide leaves 242 - 8 - 24 = 210 for the text.
    R.setLeft(R.left() + AdjustDPIValue(8));
    R.setRight(R.right() - (AdjustDPIValue(g) + AdjustDPIValue(8)));
    return R;
}

// The three setters keep only a guarded pointer and do not reparent. The control should be a child
// of this window, as AlignControls places it in window coordinates; a deleted one reads as null
// and is skipped.
void TyToolWindow::setToolbar(QWidget *Control) {
    _Toolbar = Control;
    AlignControls();
}
void TyToolWindow::setTopControl(QWidget *Control) {
    _TopControl = Control;
    AlignControls();
}
void TyToolWindow::setClientControl(QWidget *Control) {
    _ClientControl = Control;
    AlignControls();
}

// Toolbar and top control keep their heights and the client control gets the rest: in a client
// area 200 high, 30 and 20 leave it 150, starting 50 down. isHidden, unlike isVisible, does not
// depend on the parents, so this also works before the window is shown.
void TyToolWindow::AlignControls() {
    const QRect C = getClientArea();
    int32_t y = 0;
    if (_Toolbar && !_Toolbar->isHidden()) {
        _Toolbar->setGeometry(C.left(), C.top(), C.width(), _Toolbar->height());
        y = _Toolbar->height();
    }
    if (_TopControl && !_TopControl->isHidden()) {
        _TopControl->setGeometry(C.left(), C.top() + y, C.width(), _TopControl->height());
        y += _TopControl->height();
    }
    if (_ClientControl && !_ClientControl->isHidden())
        _ClientControl->setGeometry(C.left(), C.top() + y, C.width(), C.height() - y);
}

void TyToolWindow::PaintBorder(QPainter *NCCanvas) {
    QRegion Ring(getWindowArea());
    // The ring includes the caption band, so the caption background has to be painted after the
    // border.
    Ring -= QRegion(getClientArea());
    NCCanvas->save();
    NCCanvas->setClipRegion(Ring);
    NCCanvas->fillRect(getWindowArea(), ColorToolWindow(Theme().WorkbenchBackground));
    NCCanvas->restore();
}

void TyToolWindow::PaintCaptionBackground(QPainter *NCCanvas) {
    const TColor Background = getIsActive()       ? Theme().ToolWindowCaptionActiveBackground
                              : getIsCaptionHot() ? Theme().ToolWindowCaptionHotBackground
                                                  : Theme().ToolWindowCaptionInactiveBackground;
    NCCanvas->fillRect(getCaptionArea(), ColorToolWindow(Background));
}

void TyToolWindow::PaintCaptionText(QPainter *NCCanvas) {
    const TyManagedFont Bar = FontManager()->getFonts(BarFontGUID);
    QFont Font = font();
    if (!Bar.Name.isEmpty())
        Font.setFamily(Bar.Name);
    // Qt refuses a pixel size of 0 or less, hence the minimum of 1.
    Font.setPixelSize(std::max(1, AdjustDPIFontHeight(Bar.Height)));
    NCCanvas->setFont(Font);
    const TColor Text = getIsActive()       ? Theme().ToolWindowCaptionActiveText
                        : getIsCaptionHot() ? Theme().ToolWindowCaptionHotText
                                            : Theme().ToolWindowCaptionInactiveText;
    NCCanvas->setPen(ColorToolWindow(Text));
    const QRect R = getTextArea();
    NCCanvas->drawText(R, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       QFontMetrics(Font).elidedText(getCaptionW(), Qt::ElideRight, R.width()));
}

void TyToolWindow::PaintBorderAndCaption(QPainter *NCCanvas) {
    PaintBorder(NCCanvas);
    PaintCaptionBackground(NCCanvas);
    PaintCaptionImage(NCCanvas);
    PaintCaptionText(NCCanvas);
    // The buttons come after the text, so they lie on top where the two meet.
    _CaptionButtons[int(TyButtonType::btDock)]->Paint(NCCanvas);
    _CaptionButtons[int(TyButtonType::btClose)]->Paint(NCCanvas);
}

void TyToolWindow::paintEvent(QPaintEvent *) {
    QPainter Painter(this);
    Painter.fillRect(getClientArea(),
                     ColorToolWindow(ColorManager()->getGroups(TyColorGroup::colGroupB)->getNormalBackgroundColor()));
    if (_Sizeable)
        PaintBorderAndCaption(&Painter);
}

void TyToolWindow::resizeEvent(QResizeEvent *Event) {
    TyWindow::resizeEvent(Event);
    AlignControls();
}

void TyToolWindow::changeEvent(QEvent *Event) {
    TyWindow::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange || Event->type() == QEvent::WindowTitleChange)
        update();
}

// Two edges together mean a corner: with a 4-pixel border, (2, 1) gives left and top. Docked, or
// inside the caption or client area, the result is empty and no resize starts.
Qt::Edges TyToolWindow::BorderEdges(const QPoint &Pos) {
    Qt::Edges Edges;
    if (!_Sizeable || getClientArea().contains(Pos) || getCaptionArea().contains(Pos))
        return Edges;
    const int32_t dX = AdjustDPIValue(_dXBorderNODPI), dY = AdjustDPIValue(_dYBorderNODPI);
    if (Pos.x() < dX)
        Edges |= Qt::LeftEdge;
    if (Pos.x() >= width() - dX)
        Edges |= Qt::RightEdge;
    if (Pos.y() < dY)
        Edges |= Qt::TopEdge;
    if (Pos.y() >= height() - dY)
        Edges |= Qt::BottomEdge;
    return Edges;
}

void TyToolWindow::mousePressEvent(QMouseEvent *Event) {
    _CursorPos = Event->position().toPoint();
    _HasCursor = true;
    // The docked case must leave here: with a caption height of 0 the button areas still reach
    // into the top rows of the widget and could be hit.
    if (Event->button() != Qt::LeftButton || !_Sizeable) {
        TyWindow::mousePressEvent(Event);
        return;
    }
    const Ref<IyCaptionButton> Close = getCaptionButton(TyButtonType::btClose);
    const Ref<IyCaptionButton> Dock = getCaptionButton(TyButtonType::btDock);
    // Tested before the caption, because the buttons lie inside it and a press on them must not
    // begin a drag.
    if (Close->getIsHot() || Dock->getIsHot()) {
        Close->NCLButtonDownEvent();
        Dock->NCLButtonDownEvent();
        update();
        return;
    }
    if (getCaptionArea().contains(_CursorPos)) {
        setFocus();
        // Only noted for now; the drag begins in mouseMoveEvent, so a plain click just takes the
        // focus.
        _CaptionPressed = true;
        _PressGlobal = Event->globalPosition().toPoint();
        return;
    }
    if (const Qt::Edges Edges = BorderEdges(_CursorPos); Edges && windowHandle())
        windowHandle()->startSystemResize(Edges);
}

void TyToolWindow::mouseMoveEvent(QMouseEvent *Event) {
    _CursorPos = Event->position().toPoint();
    _HasCursor = true;
    const QPoint Global = Event->globalPosition().toPoint();
    // The distance is the sum of both axes: 6 across and 4 down reach a limit of 10. The drag
    // object gets the press point relative to the window's corner, not the current cursor
    // position.
    if (_CaptionPressed && !_Drag && (Global - _PressGlobal).manhattanLength() >= QApplication::startDragDistance())
        _Drag = new TDragDockObjectTransparent(this, _PressGlobal - mapToGlobal(QPoint(0, 0)));
    if (_Drag)
        _Drag->DragTo(Global);
    // Hover colours depend on the cursor position, so each move repaints the band.
    if (_Sizeable)
        update(getCaptionArea());
}

void TyToolWindow::mouseReleaseEvent(QMouseEvent *Event) {
    _CursorPos = Event->position().toPoint();
    _HasCursor = true;
    _CaptionPressed = false;
    if (_Drag) {
        TDragDockObjectTransparent *Drag = _Drag;
        // Cleared before EndDrag, so that a handler of this window running meanwhile finds no drag
        // to continue or delete.
        _Drag = nullptr;
        Drag->EndDrag();
        delete Drag;
        return;
    }
    getCaptionButton(TyButtonType::btClose)->NCLButtonUpEvent();
    getCaptionButton(TyButtonType::btDock)->NCLButtonUpEvent();
    update();
}

void TyToolWindow::mouseDoubleClickEvent(QMouseEvent *Event) {
    _CursorPos = Event->position().toPoint();
    _HasCursor = true;
    // A double click on a floating window's caption (not on its buttons)
    // docks it back where it was, as one on its docked band floats it.
    const bool OnButton = getCaptionButton(TyButtonType::btClose)->getIsHot() ||
                          getCaptionButton(TyButtonType::btDock)->getIsHot();
    if (Event->button() != Qt::LeftButton || !_Sizeable || OnButton || !getCaptionArea().contains(_CursorPos) ||
        !getDragDock()) {
        TyWindow::mouseDoubleClickEvent(Event);
        return;
    }
    // The press state and any drag are dropped before the toggle, without EndDrag, so a later move
    // cannot resume them.
    _CaptionPressed = false;
    delete _Drag;
    _Drag = nullptr;
    ToggleDockOrFloat();
}

void TyToolWindow::leaveEvent(QEvent *Event) {
    // With no cursor position neither button is hot, and dropping the press flags means a later
    // release does not click.
    _HasCursor = false;
    getCaptionButton(TyButtonType::btClose)->NCMouseLeaveEvent();
    getCaptionButton(TyButtonType::btDock)->NCMouseLeaveEvent();
    update();
    TyWindow::leaveEvent(Event);
}
