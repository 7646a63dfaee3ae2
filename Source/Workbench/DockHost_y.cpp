/*
 * Lets a docking area show a docked window with a caption band above it and a tab row below,
 * neither of which is a widget: both are painted on, and hit-tested in, the inner panel around the
 * window. The panel hands its paint and mouse events to the dock manager, which repaints bands,
 * closes, floats or drags windows, or passes the mouse on to the host's callbacks. Band positions
 * are computed from the window's geometry, so Layout must have placed the window before they mean
 * anything. Closing, floating or dropping a window can re-enter this code, so press and drag state
 * is cleared first.
 */
#include "Workbench/DockHost_y.h"

#include "Collections/Exception_y.h"
#include "Drawing/ThemeColors_y.h"
#include "Workbench/DragDockObject_y.h"
#include "Workbench/FontManager_y.h"
#include "Workbench/ToolWindow_y.h"
#include "Workbench/WindowRenderer_y.h"

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

QColor Color(TColor C) { return ToQColor(C); }

// The window's Tag: 0 shows the caption buttons.
int32_t TagOf(QWidget *Window) { return Window->property("Tag").toInt(); }

} // namespace

// ---------------------------------------------------------------------------
// Inner panel.

TyDockHostPanel::TyDockHostPanel(TyDockHost *DockHost) : QWidget(DockHost) {
    // Without tracking, Qt reports moves only while a button is held, and the band and its buttons
    // could not light up under a resting hand.
    setMouseTracking(true);
    // PaintSite fills the whole panel itself, so a background fill by Qt beforehand would be
    // wasted.
    setAutoFillBackground(false);
}

// The manager pointer is null until the manager's constructor registers itself and again after its
// destructor, while the panel lives on; every handler here therefore tests it.
void TyDockHostPanel::paintEvent(QPaintEvent *) {
    QPainter Painter(this);
    if (_DockManager)
        _DockManager->PaintSite(&Painter);
}

void TyDockHostPanel::mousePressEvent(QMouseEvent *Event) {
    if (_DockManager)
        _DockManager->MousePress(Event);
}
void TyDockHostPanel::mouseMoveEvent(QMouseEvent *Event) {
    if (_DockManager)
        _DockManager->MouseMove(Event);
}
void TyDockHostPanel::mouseReleaseEvent(QMouseEvent *Event) {
    if (_DockManager)
        _DockManager->MouseRelease(Event);
}
void TyDockHostPanel::mouseDoubleClickEvent(QMouseEvent *Event) {
    if (_DockManager)
        _DockManager->MouseDoubleClick(Event);
}
void TyDockHostPanel::leaveEvent(QEvent *Event) {
    if (_DockManager)
        _DockManager->MouseLeave();
    QWidget::leaveEvent(Event);
}

// Looks at the event first and then passes it on in every case, so the bookkeeping never swallows
// anything. Deactivation, hiding or a lost grab counts as a lost capture only while a mouse button
// is down.
bool TyDockHostPanel::event(QEvent *Event) {
    // A window that leaves the site (closed, floated, dragged away) is no
    // longer the band's: its geometry says nothing about this site.
    if (Event->type() == QEvent::ChildRemoved && _DockManager)
        if (auto *Window = qobject_cast<TyWindow *>(static_cast<QChildEvent *>(Event)->child()))
            _DockManager->ClientRemoved(Window);
    // The mouse is lost while a button is held: the window lost the
    // activation or the panel went away.
    if ((Event->type() == QEvent::WindowDeactivate || Event->type() == QEvent::Hide ||
         Event->type() == QEvent::UngrabMouse) &&
        QApplication::mouseButtons() != Qt::NoButton)
        if (auto *Host = qobject_cast<TyDockHost *>(parentWidget()))
            Host->MouseCaptureLostEvent(this);
    // The base class dispatches to the paint, mouse and leave handlers above; returning early
    // would cut them off.
    return QWidget::event(Event);
}

// ---------------------------------------------------------------------------
// Dock manager.

TyDockManager::TyDockManager(TyDockHostPanel *DockSite, TyDockHost *DockHost)
    : _DockSite(DockSite), _DockHost(DockHost) {
    DockSite->setDockManager(this);
}

// A drag still under way ends with the manager, which owns the drag object. The panel is told to
// forget the manager only if it still points to this one, so a manager set later stays in place.
// The panel must still exist here.
TyDockManager::~TyDockManager() {
    delete _Drag;
    if (_DockSite->getDockManager() == this)
        _DockSite->setDockManager(nullptr);
}

// A height of 0 makes the caption rectangle empty. Such a window gets no room above it in
// AdjustDockRect, and HitTest can never find it.
int32_t TyDockManager::getCaptionHeight(TyWindow *Window) {
    if (auto *Tool = qobject_cast<TyToolWindow *>(Window))
        return Tool->getCaptionHeightIfSizeable();
    return 0;
}

// Rect is in the window's client coordinates. For coDockSite the window must be a descendant of
// the panel, as mapTo requires; callers that may hold a window which has left check its parent
// first.
QRect TyDockManager::Convert(TyWindow *Window, const QRect &Rect, TyCoordinates Coordinates) {
    switch (Coordinates) {
    case TyCoordinates::coWindow:
        return Rect;
    case TyCoordinates::coScreen:
        return Rect.translated(Window->mapToGlobal(QPoint(0, 0)));
    case TyCoordinates::coDockSite:
        return Rect.translated(Window->mapTo(_DockSite, QPoint(0, 0)));
    }
    // Each enumerator returns above, so this is reached only by a value cast from outside the
    // enum.
    throw CyShouldNeverHappenException();
}

// The band lies above the window, so its rows are mostly negative in client coordinates. With h =
// 20 the rectangle covers rows -19 to 0; painting and button placement shift it up by one to -20
// to -1, which ends exactly where the window begins.
QRect TyDockManager::getCaptionRect(TyWindow *Window, TyCoordinates Coordinates) {
    const int32_t h = getCaptionHeight(Window);
    return Convert(Window, QRect(0, 1 - h, Window->width(), h), Coordinates);
}

// Right-aligns the button with a scaled margin of 8 and centres it vertically in the band. Right
// is left plus width, one past the last pixel, since QRect::right() would be one less. For an
// unscaled window 200 wide and a 16 wide button, Left is 200 - 8 - 16 = 176, and the button covers
// 176 to 191.
QRect TyDockManager::getCloseButtonRect(TyWindow *Window, TyCoordinates Coordinates) {
    const QRect R = getCaptionRect(Window, Coordinates).translated(0, -1);
    const QSize C = WindowRenderer()->GetCloseButtonSize();
    const int32_t cx = Window->AdjustDPIValue(C.width()), cy = Window->AdjustDPIValue(C.height());
    const int32_t Right = R.left() + R.width();
    const int32_t Left = Right - Window->AdjustDPIValue(8) - cx;
    const int32_t Top = R.top() + (R.height() - cy) / 2;
    return QRect(Left, Top, cx, cy);
}

// Sits flush against the left edge of the close button and takes over its top and height; only the
// width comes from the float glyph. Continuing the example of a close button at 176, a 16 wide
// float button starts at 160.
QRect TyDockManager::getFloatButtonRect(TyWindow *Window, TyCoordinates Coordinates) {
    const QRect C = getCloseButtonRect(Window, Coordinates);
    const int32_t fx = Window->AdjustDPIValue(WindowRenderer()->GetFloatButtonSize().width());
    return QRect(C.left() - fx, C.top(), fx, C.height());
}

QRect TyDockManager::getTextRect(TyWindow *Window, TyCoordinates Coordinates) {
    QRect R = getCaptionRect(Window, Coordinates).translated(0, -1);
    const int32_t g = FontManager()->getSmallGlyphSizes(BarFontGUID);
    R.setLeft(R.left() + Window->AdjustDPIValue(8));
    R.setRight(R.right() - Window->AdjustDPIValue(g) - Window->AdjustDPIValue(8));
    return R;
}

// A window that never had the Tag property set reads as 0, so both buttons show by default.
// Painting and HitTest both ask these two methods, which keeps an invisible button from being
// clickable.
bool TyDockManager::getHasCloseButton(TyWindow *Window) { return TagOf(Window) == 0; }
bool TyDockManager::getHasFloatButton(TyWindow *Window) { return TagOf(Window) == 0; }

// Climbs from the focused widget to the top, so focus in any child of the docked window counts.
// With no focused widget the loop does not run and the band is inactive.
bool TyDockManager::getIsActive() {
    for (QWidget *W = QApplication::focusWidget(); W; W = W->parentWidget())
        if (W == _DockSite)
            return true;
    return false;
}

// Compares in screen coordinates, because the bands lie outside their windows' own areas. HTFlag
// is set on every path. A button hit overrides HTCAPTION, so HTCAPTION means the band apart from
// its visible buttons.
TyWindow *TyDockManager::HitTest(const QPoint &MousePos, int32_t &HTFlag) {
    const QPoint Screen = _DockSite->mapToGlobal(MousePos);
    for (QObject *Child : _DockSite->children()) {
        auto *Window = qobject_cast<TyWindow *>(Child);
        if (!Window || Window->isHidden())
            continue;
        if (!getCaptionRect(Window, TyCoordinates::coScreen).contains(Screen))
            continue;
        HTFlag = HTCAPTION;
        if (getHasCloseButton(Window) && getCloseButtonRect(Window, TyCoordinates::coScreen).contains(Screen))
            HTFlag = HTCLOSE;
        if (getHasFloatButton(Window) && getFloatButtonRect(Window, TyCoordinates::coScreen).contains(Screen))
            HTFlag = HTSIZE;
        return Window;
    }
    HTFlag = HTNOWHERE;
    return nullptr;
}

// Shrinks the panel's rectangle to what the window may cover. A panel 300 high, with a band of 20
// and a tab row of 24, goes from rows 0 to 299 to rows 20 to 275, and the tab row begins at 276. A
// window without a title gets no band, matching the test in PaintSite.
void TyDockManager::AdjustDockRect(TyWindow *Window, QRect &Rect) {
    if (!Window->getCaptionW().isEmpty())
        Rect.setTop(Rect.top() + getCaptionHeight(Window));
    Rect.setBottom(Rect.bottom() - _DockHost->getTabRowHeight());
}

QRect TyDockManager::getTabRowRect() {
    const int32_t h = _DockHost->getTabRowHeight();
    return h == 0 ? QRect() : QRect(0, _DockSite->height() - h, _DockSite->width(), h);
}

// Multiplying before dividing spreads the rounding, and each tab ends where the next begins. A row
// 100 wide with 3 tabs splits at 0, 33, 66 and 100, giving widths of 33, 33 and 34 with no gap and
// no leftover pixel.
QRect TyDockManager::getTabRect(int32_t Index) {
    const QRect Row = getTabRowRect();
    const int32_t n = int32_t(_DockHost->getTabs().size());
    if (Row.isEmpty() || Index < 0 || Index >= n)
        return QRect();
    const int32_t Left = Row.left() + Row.width() * Index / n, Right = Row.left() + Row.width() * (Index + 1) / n;
    return QRect(Left, Row.top(), Right - Left, Row.height());
}

// Indexes are shared with getTabRect, so both must take their list from the host's getTabs, which
// leaves out destroyed windows.
void TyDockManager::PaintTabs(QPainter *Canvas) {
    const std::vector<TyWindow *> Tabs = _DockHost->getTabs();
    if (Tabs.empty())
        return;
    const TyManagedFont Bar = FontManager()->getFonts(BarFontGUID);
    QFont Font = _DockSite->font();
    if (!Bar.Name.isEmpty())
        Font.setFamily(Bar.Name);
    // QFont does not accept a pixel size of 0 or less, hence the lower bound of 1.
    Font.setPixelSize(std::max(1, CyDPIExpert::AdjustFontHeight(_DockSite, Bar.Height)));
    Canvas->setFont(Font);
    const TyWindow *Front = WindowOf(_DockHost);
    const int32_t Pad = CyDPIExpert::AdjustValue(_DockSite, 6);
    // Each tab is painted one pixel narrower than its hit area, so a line of the site's background
    // separates neighbours while a click on that line still chooses a tab.
    for (int32_t i = 0; i < int32_t(Tabs.size()); ++i) {
        // The window shown is the tab joined to it, in the band's colours;
        // the others lie behind in the inactive band's.
        const QRect R = getTabRect(i).adjusted(0, 0, -1, 0);
        const bool IsFront = Tabs[i] == Front;
        Canvas->fillRect(
            R, Color(IsFront ? Theme().ToolWindowCaptionHotBackground : Theme().ToolWindowCaptionInactiveBackground));
        Canvas->setPen(Color(IsFront ? Theme().ToolWindowCaptionHotText : Theme().ToolWindowCaptionInactiveText));
        const QRect Text = R.adjusted(Pad, 0, -Pad, 0);
        Canvas->drawText(Text, Qt::AlignCenter | Qt::TextSingleLine,
                         QFontMetrics(Font).elidedText(Tabs[i]->getCaptionW(), Qt::ElideRight, Text.width()));
    }
}

// Draws the entire site each time and relies on Qt to clip to the updated region. The look stored
// by RepaintCaption serves a single paint: _PaintWindow is cleared at the end, and a later paint
// for another reason draws every band without hover or pressed buttons.
void TyDockManager::PaintSite(QPainter *Canvas) {
    Canvas->fillRect(_DockSite->rect(), Color(Theme().WorkbenchBackground));
    for (QObject *Child : _DockSite->children())
        if (auto *Window = qobject_cast<TyWindow *>(Child);
            Window && !Window->isHidden() && !Window->getCaptionW().isEmpty()) {
            if (Window == _PaintWindow)
                PaintCaption(Canvas, Window, _PaintHot, _PaintClose, _PaintFloat);
            else
                PaintCaption(Canvas, Window, false, TyButtonState(), TyButtonState());
        }
    PaintTabs(Canvas);
    _PaintWindow = nullptr;
}

// The background fills the whole band and so must come first; text and buttons are drawn over it.
void TyDockManager::PaintCaption(QPainter *Canvas, TyWindow *Window, bool IsCaptionHot,
                                 const TyButtonState &CloseButtonState, const TyButtonState &FloatButtonState) {
    PaintCaptionBackground(Canvas, Window, IsCaptionHot);
    PaintCaptionImage(Canvas, Window);
    PaintCaptionText(Canvas, Window, IsCaptionHot);
    PaintCaptionCloseButton(Canvas, Window, CloseButtonState);
    PaintCaptionFloatButton(Canvas, Window, FloatButtonState);
}

// Focus outranks hover: while the site is active, the mouse over the band does not change its
// colour. PaintCaptionText chooses in the same order, so text and background always come from the
// same pair.
void TyDockManager::PaintCaptionBackground(QPainter *Canvas, TyWindow *Window, bool IsCaptionHot) {
    const QRect R = getCaptionRect(Window, TyCoordinates::coDockSite).translated(0, -1);
    const TColor Background = getIsActive()  ? Theme().ToolWindowCaptionActiveBackground
                              : IsCaptionHot ? Theme().ToolWindowCaptionHotBackground
                                             : Theme().ToolWindowCaptionInactiveBackground;
    Canvas->fillRect(R, Color(Background));
}

// Starts from the window's own font but strips its styles and takes size and, if named, family
// from the bar font, so bands look alike whatever font a window uses. The title is shortened with
// the metrics of that final font.
void TyDockManager::PaintCaptionText(QPainter *Canvas, TyWindow *Window, bool IsCaptionHot) {
    const QRect R = getTextRect(Window, TyCoordinates::coDockSite);
    const TyManagedFont Bar = FontManager()->getFonts(BarFontGUID);
    QFont Font = Window->font();
    Font.setBold(false);
    Font.setItalic(false);
    Font.setUnderline(false);
    if (!Bar.Name.isEmpty())
        Font.setFamily(Bar.Name);
    Font.setPixelSize(std::max(1, CyDPIExpert::AdjustFontHeight(_DockSite, Bar.Height)));
    Canvas->setFont(Font);
    const TColor Text = getIsActive()  ? Theme().ToolWindowCaptionActiveText
                        : IsCaptionHot ? Theme().ToolWindowCaptionHotText
                                       : Theme().ToolWindowCaptionInactiveText;
    Canvas->setPen(Color(Text));
    const QString Caption = QFontMetrics(Font).elidedText(Window->getCaptionW(), Qt::ElideRight, R.width());
    Canvas->drawText(R, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Caption);
}

void TyDockManager::PaintCaptionCloseButton(QPainter *Canvas, TyWindow *Window, const TyButtonState &State) {
    if (getHasCloseButton(Window))
        WindowRenderer()->PaintCloseButton(Canvas, getCloseButtonRect(Window, TyCoordinates::coDockSite), getIsActive(),
                                           State.IsHot, State.IsPressed);
}

void TyDockManager::PaintCaptionFloatButton(QPainter *Canvas, TyWindow *Window, const TyButtonState &State) {
    if (getHasFloatButton(Window))
        WindowRenderer()->PaintFloatButton(Canvas, getFloatButtonRect(Window, TyCoordinates::coDockSite), getIsActive(),
                                           State.IsHot, State.IsPressed);
}

// Paints nothing itself: it records the look and asks for an update, and PaintSite reads the
// record later. There is one record, so a second call before the paint replaces the first. The
// parent check also keeps getCaptionRect from mapping a window that is not inside the panel.
void TyDockManager::RepaintCaption(TyWindow *Window, bool IsCaptionHot, const TyButtonState &CloseButtonState,
                                   const TyButtonState &FloatButtonState) {
    // Only a window on this site has a band here.
    if (!Window || Window->parentWidget() != _DockSite)
        return;
    _PaintWindow = Window;
    _PaintHot = IsCaptionHot;
    _PaintClose = CloseButtonState;
    _PaintFloat = FloatButtonState;
    _DockSite->update(getCaptionRect(Window, TyCoordinates::coDockSite).translated(0, -1));
}

// Global is the point of the press, and the drag object receives its offset from the window's
// origin. The band lies above that origin, so y is normally negative: a press at (150, 190) on a
// window at (100, 200) gives (50, -10).
void TyDockManager::BeginDrag(TyWindow *Window, const QPoint &Global) {
    delete _Drag;
    _Drag = new TDragDockObjectTransparent(Window, Global - Window->mapToGlobal(QPoint(0, 0)));
}

void TyDockManager::MouseMove(QMouseEvent *Event) {
    const QPoint Pos = Event->position().toPoint();
    int32_t Hit = HTNOWHERE;
    TyWindow *Window = HitTest(Pos, Hit);
    // While a button is captured, neither hover nor drag handling runs. The button looks pressed
    // only while the mouse is over it, which shows the user that releasing elsewhere cancels.
    if (_CapturedWindow) {
        RepaintCaption(
            _CapturedWindow, true,
            {_CapturedByCloseButton, _CapturedByCloseButton && Hit == HTCLOSE,
             _CapturedByCloseButton && Hit == HTCLOSE},
            {_CapturedByFloatButton, _CapturedByFloatButton && Hit == HTSIZE, _CapturedByFloatButton && Hit == HTSIZE});
        return;
    }
    // _HotWindow still names the window of the previous move here, so a band the mouse has just
    // left is repainted without its hover colour. It must be updated after this, not before.
    if (_HotWindow)
        RepaintCaption(_HotWindow, Window == _HotWindow, {false, Hit == HTCLOSE, false}, {false, Hit == HTSIZE, false});
    _HotWindow = Window;
    const QPoint Global = Event->globalPosition().toPoint();
    // A drag starts once the mouse has gone far enough from the press, counting horizontal and
    // vertical distance together: with a start distance of 10, a move by 6 and 4 suffices. Passing
    // the press point instead of the current one keeps the window from jumping by that distance.
    if (_PressedWindow && !_Drag && (Global - _PressGlobal).manhattanLength() >= QApplication::startDragDistance())
        BeginDrag(_PressedWindow, _PressGlobal);
    if (_Drag) {
        _Drag->DragTo(Global);
        return;
    }
    if (!Window && !_PressedWindow)
        _DockHost->MouseMoveEvent(_DockSite, Event->modifiers(), Pos.x(), Pos.y());
}

void TyDockManager::MousePress(QMouseEvent *Event) {
    const QPoint Pos = Event->position().toPoint();
    // The tab row is tested before the bands, and a left press in it is consumed even if no tab is
    // hit.
    if (Event->button() == Qt::LeftButton && getTabRowRect().contains(Pos)) {
        const std::vector<TyWindow *> Tabs = _DockHost->getTabs();
        for (int32_t i = 0; i < int32_t(Tabs.size()); ++i)
            if (getTabRect(i).contains(Pos)) {
                _DockHost->TabChosenEvent(Tabs[i]);
                // The callback may have changed the host's tabs, and getTabRect computes from the
                // current ones, so the loop must not go on with the old list.
                break;
            }
        return;
    }
    int32_t Hit = HTNOWHERE;
    TyWindow *Window = HitTest(Pos, Hit);
    // A press on a button only captures it; the action waits for the release. Exactly one of the
    // two flags is set, and they have meaning only together with _CapturedWindow.
    if (Event->button() == Qt::LeftButton && (Hit == HTSIZE || Hit == HTCLOSE)) {
        _CapturedByFloatButton = Hit == HTSIZE;
        _CapturedByCloseButton = Hit == HTCLOSE;
        _CapturedWindow = Window;
        RepaintCaption(Window, true, {_CapturedByCloseButton, false, _CapturedByCloseButton},
                       {_CapturedByFloatButton, false, _CapturedByFloatButton});
        return;
    }
    // Focus moves to the window on a band press, which is what can turn the band active. The press
    // is remembered as a possible drag only for a window that allows docking drags.
    if (Window && Hit == HTCAPTION) {
        Window->setFocus();
        if (Window->getDragDock()) {
            _PressedWindow = Window;
            _PressGlobal = Event->globalPosition().toPoint();
        }
        return;
    }
    _DockHost->MouseDownEvent(_DockSite, Event->button(), Event->modifiers(), Pos.x(), Pos.y());
}

void TyDockManager::MouseRelease(QMouseEvent *Event) {
    const QPoint Pos = Event->position().toPoint();
    int32_t Hit = HTNOWHERE;
    TyWindow *Window = HitTest(Pos, Hit);
    if (_CapturedWindow) {
        // Closing or toggling can take the window off the site or destroy it, and may take this
        // manager along. The window is therefore held in a local guarded pointer, all capture
        // state is reset beforehand, and no member is touched after the call.
        const QPointer<TyWindow> Captured = _CapturedWindow;
        const bool Close = Hit == HTCLOSE && _CapturedByCloseButton && Window == Captured;
        const bool Float = Hit == HTSIZE && _CapturedByFloatButton && Window == Captured;
        _CapturedByCloseButton = _CapturedByFloatButton = false;
        _CapturedWindow = nullptr;
        _DockSite->update();
        if (Close)
            Captured->close();
        else if (Float)
            Captured->ToggleDockOrFloat();
        return;
    }
    if (_Drag) {
        // The drag object moves to a local before EndDrag, since dropping the window can change
        // the site. Were _Drag still set and the manager destroyed during the call, its destructor
        // would delete the object and the line below would delete it again.
        TDragDockObjectTransparent *Drag = _Drag;
        _Drag = nullptr;
        _PressedWindow = nullptr;
        Drag->EndDrag();
        delete Drag;
        return;
    }
    // A press in the band that never became a drag ends here; the host was not told of the press
    // and so hears nothing of the release.
    if (_PressedWindow) {
        _PressedWindow = nullptr;
        return;
    }
    _DockHost->MouseUpEvent(_DockSite, Event->button(), Event->modifiers(), Pos.x(), Pos.y());
}

// Qt sends the double click in place of a second press. Forgetting the pressed window keeps a
// small move afterwards from starting a drag.
void TyDockManager::MouseDoubleClick(QMouseEvent *Event) {
    int32_t Hit = HTNOWHERE;
    TyWindow *Window = HitTest(Event->position().toPoint(), Hit);
    _PressedWindow = nullptr;
    // Toggling the window may destroy the host and this manager with it, so the host is watched
    // through a guarded local and no member is read afterwards. ManualFloatEvent is raised for a
    // double click anywhere on the panel, not just in a band.
    const QPointer<TyDockHost> Host = _DockHost;
    if (Window && Hit == HTCAPTION && Window->getDragDock())
        Window->ToggleDockOrFloat();
    if (Host)
        Host->ManualFloatEvent();
}

void TyDockManager::MouseLeave() {
    if (!_HotWindow)
        return;
    RepaintCaption(_HotWindow, false, TyButtonState(), TyButtonState());
    _HotWindow = nullptr;
}

// A new layout is needed as well as a repaint, because a title that becomes empty or stops being
// empty removes or adds the band, and the window must move up or down accordingly.
void TyDockManager::ClientTitleChanged(TyWindow *Window) {
    _DockSite->update(getCaptionRect(Window, TyCoordinates::coDockSite).translated(0, -1));
    _DockHost->Layout();
}

void TyDockManager::ClientHidden(TyWindow *) { _DockHost->ChangedEvent(); }

// Called while the window is leaving its parent, through the panel's event handler. A window that
// is being destroyed clears these guarded pointers by itself; this covers the one that lives on
// elsewhere, where a stale press could still drag or close it.
void TyDockManager::ClientRemoved(TyWindow *Window) {
    for (QPointer<TyWindow> *Held : {&_CapturedWindow, &_HotWindow, &_PressedWindow, &_PaintWindow})
        if (*Held == Window)
            *Held = nullptr;
    // Keeps the rule that the two button flags are set only while a window is captured.
    if (!_CapturedWindow)
        _CapturedByCloseButton = _CapturedByFloatButton = false;
}

// ---------------------------------------------------------------------------
// Dock host.

TyDockHost::TyDockHost(QWidget *Owner) : QWidget(Owner) {
    _Panel = new TyDockHostPanel(this);
    _DockManager = new TyDockManager(_Panel, this);
    // Activation of the program repaints the captions.
    if (qApp)
        _ApplicationState = connect(qApp, &QGuiApplication::applicationStateChanged, _Panel,
                                    [this](Qt::ApplicationState) { _Panel->update(); });
}

TyDockHost::~TyDockHost() {
    // The connection is tied to the panel, which outlives this destructor body, but its lambda
    // reads a member of the host. It has to be cut before the host is gone.
    disconnect(_ApplicationState);
    // The manager goes before its panel: it serves the panel to the end.
    delete _DockManager;
    // eventFilter tests this pointer, so events of a docked window that arrive during the rest of
    // the destruction are ignored.
    _DockManager = nullptr;
    // A window still docked here leaves with the host's panel; it no longer
    // reports to this host.
    for (QObject *Child : _Panel->children())
        if (auto *Window = qobject_cast<TyWindow *>(Child))
            Window->removeEventFilter(this);
}

// The order matters: Layout finds the window through the panel's children, so it must be placed
// there first, and the drop callback runs last so that it sees the window at its final position.
void TyDockHost::DockControl(TyWindow *Window) {
    Window->PlaceDocked(_Panel);
    Window->installEventFilter(this);
    Layout();
    DockDropEvent(_Panel, Window);
}

// The callback can veto through Allow; without a callback the window is undocked. The filter comes
// off before the window moves, so that hiding or retitling it during the move is not reported as a
// change of this host.
void TyDockHost::UndockControl(TyWindow *Window) {
    bool Allow = true;
    UndockEvent(_Panel, Window, nullptr, Allow);
    if (!Allow)
        return;
    Window->removeEventFilter(this);
    Window->PlaceFloating(
        QRect(QPoint(0, 0), Window->getUndockSize().isEmpty() ? Window->size() : Window->getUndockSize()));
    _Panel->update();
}

// Places the first window among the panel's children, hidden or not; an empty host has nothing to
// do.
void TyDockHost::Layout() {
    if (TyWindow *Window = WindowOf(this)) {
        QRect R = _Panel->rect();
        _DockManager->AdjustDockRect(Window, R);
        Window->setGeometry(R);
    }
}

// An unchanged list costs no layout or repaint. Otherwise a layout is needed because going from
// one tab to two, or back, makes the tab row appear or vanish and changes the window's height.
void TyDockHost::setTabs(const std::vector<TyWindow *> &Tabs) {
    std::vector<QPointer<TyWindow>> Held(Tabs.begin(), Tabs.end());
    if (Held == _Tabs)
        return;
    _Tabs = std::move(Held);
    Layout();
    _Panel->update();
}

// Windows destroyed since setTabs drop out here, so callers get no null entries and may use the
// result's size as the number of tabs.
std::vector<TyWindow *> TyDockHost::getTabs() const {
    std::vector<TyWindow *> Tabs;
    for (const QPointer<TyWindow> &W : _Tabs)
        if (W)
            Tabs.push_back(W);
    return Tabs;
}

// A single tab would offer no choice, so the row appears from two windows on.
int32_t TyDockHost::getTabRowHeight() { return getTabs().size() < 2 ? 0 : TabRowHeightIn(_Panel); }

int32_t TyDockHost::TabRowHeightIn(QWidget *Context) {
    const TyManagedFont Bar = FontManager()->getFonts(BarFontGUID);
    return CyDPIExpert::AdjustFontHeight(Context, Bar.Height) + CyDPIExpert::AdjustValue(Context, 10);
}

// The callbacks are optional, and calling an empty std::function throws, so each of these event
// methods tests its callback first.
void TyDockHost::TabChosenEvent(TyWindow *Window) {
    if (OnTabChosen)
        OnTabChosen(this, Window);
}

// No Qt layout manages the panel, so it must be sized by hand, and before Layout, which reads the
// panel's rectangle. Calling setGeometry on the host alone would leave panel and window at their
// old size.
void TyDockHost::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
    setGeometry(Left, Top, Width, Height);
    _Panel->setGeometry(0, 0, Width, Height);
    Layout();
}

void TyDockHost::ChangedEvent() {
    if (OnChanged)
        OnChanged(this);
}
void TyDockHost::ManualFloatEvent() {
    if (OnManualFloat)
        OnManualFloat(this);
}
void TyDockHost::DockDropEvent(QWidget *Sender, TyWindow *Source) {
    if (OnDockDrop)
        OnDockDrop(Sender, Source);
}
// InfluenceRect and CanDock go in and out: the callback may change them, and without one the
// caller's values stand.
void TyDockHost::GetSiteInfoEvent(QWidget *Sender, TyWindow *DockClient, QRect &InfluenceRect, const QPoint &MousePos,
                                  bool &CanDock) {
    if (OnGetSiteInfo)
        OnGetSiteInfo(Sender, DockClient, InfluenceRect, MousePos, CanDock);
}
void TyDockHost::MouseDownEvent(QWidget *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X,
                                int32_t Y) {
    if (OnMouseDown)
        OnMouseDown(Sender, Button, Shift, X, Y);
}
void TyDockHost::MouseMoveEvent(QWidget *Sender, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y) {
    if (OnMouseMove)
        OnMouseMove(Sender, Shift, X, Y);
}
void TyDockHost::MouseUpEvent(QWidget *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X,
                              int32_t Y) {
    if (OnMouseUp)
        OnMouseUp(Sender, Button, Shift, X, Y);
}
void TyDockHost::UndockEvent(QWidget *Sender, TyWindow *Client, QWidget *NewTarget, bool &Allow) {
    if (OnUndock)
        OnUndock(Sender, Client, NewTarget, Allow);
}
void TyDockHost::MouseCaptureLostEvent(QWidget *Sender) {
    if (OnMouseCaptureLost)
        OnMouseCaptureLost(Sender);
}

// Watches the docked windows without consuming their events. HideToParent is sent when the window
// itself is hidden, not when a parent is, so hiding the whole program does not count as a change.
// The parent check ignores a window that has already left the panel.
bool TyDockHost::eventFilter(QObject *Watched, QEvent *Event) {
    auto *Window = qobject_cast<TyWindow *>(Watched);
    if (Window && _DockManager && Window->parentWidget() == _Panel) {
        if (Event->type() == QEvent::WindowTitleChange)
            _DockManager->ClientTitleChanged(Window);
        else if (Event->type() == QEvent::HideToParent)
            _DockManager->ClientHidden(Window);
    }
    return QWidget::eventFilter(Watched, Event);
}

// Climbs at most from form to panel to host. A floating form without a parent ends in a null
// pointer, which qobject_cast passes through; a plain control nested inside a form is not traced
// up to its host.
TyDockHost *DockHostOf(QWidget *Control) {
    if (!Control)
        return nullptr;
    if (qobject_cast<TyForm *>(Control))
        Control = Control->parentWidget();
    if (qobject_cast<TyDockHostPanel *>(Control))
        Control = Control->parentWidget();
    return qobject_cast<TyDockHost *>(Control);
}

// Goes the other way, from host to panel to the first window among its children. Clearing Control
// before the search makes an empty panel give null.
TyWindow *WindowOf(QWidget *Control) {
    if (!Control)
        return nullptr;
    if (auto *Host = qobject_cast<TyDockHost *>(Control))
        Control = Host->getPanel();
    if (auto *Panel = qobject_cast<TyDockHostPanel *>(Control)) {
        Control = nullptr;
        for (QObject *Child : Panel->children())
            if (auto *W = qobject_cast<TyWindow *>(Child)) {
                Control = W;
                break;
            }
    }
    return qobject_cast<TyWindow *>(Control);
}
