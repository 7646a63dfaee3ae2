/*
 * Implements a window that can stand docked inside another window's docking area or float on its
 * own, and that remembers both places. Two helper objects hold the memory: one keeps the docked
 * parent and the siblings on both sides, the other the monitor, state and rectangle of the
 * floating place. Move, resize and show events refresh the memory of the state the window is in,
 * and ShowDockOrFloat later realizes the one that _IsFloating selects. Show and hide events also
 * drive the opening steps, which run once until the window is closed. Read and Write carry the
 * same data to and from the layout, going down recursively through docked windows.
 */
#include "Workbench/Window_y.h"

#include "Collections/Exception_y.h"
#include "Workbench/DockHostWrapper_y.h"
#include "Workbench/Elbow_y.h"
#include "Workbench/FontManager_y.h"
#include "Workbench/ImageListManager_y.h"
#include "Workbench/ToolWindow_y.h"
#include "Workbench/WindowBox_y.h"
#include "Workbench/WindowLocation_y.h"
#include "Workbench/WindowManager_y.h"
#include "XML/XMLDOMNodeList_y.h"

#include <QApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

// ---------------------------------------------------------------------------
// Layout file helpers.

namespace {

// The namespace given to new elements whose parent has none; other elements inherit their
// parent's.
QString LayoutNamespace() { return QStringLiteral("http://tarnwick.example/settings/Windows"); }

Ref<IyWindowManagerWindowID> WindowIDOf(const QString &Text) { return New<CyWindowManagerWindowID>(New<CyGUID>(Text)); }

// Read compares the floating attribute with exactly "true", so these spellings are part of the
// layout format.
QString BoolText(bool Value) { return Value ? QStringLiteral("true") : QStringLiteral("false"); }

// The default stands in both for a missing attribute and for text that is no whole number: "12px"
// with default -1 gives -1.
int32_t IntAttribute(const Ref<IyDOMNode> &Element, const QString &Name, int32_t Default) {
    bool Present = false;
    const QString Text = LayoutAttribute(Element, Name, Present);
    if (!Present)
        return Default;
    bool Ok = false;
    const int32_t Value = Text.toInt(&Ok);
    return Ok ? Value : Default;
}

// The least size a floated tool window opens at: its caption, tool bar and
// a few rows. One whose layout remembered less (or dragged out of a
// crowded docking area) would otherwise show its caption alone.
QSize LeastFloatingSize(TyWindow *Window) {
    // The empty QSize is -1 by -1, so expandedTo and std::max leave the main window's own size as
    // it is.
    if (Window->getIsMainWindow())
        return QSize();
    return QSize(Window->AdjustDPIValue(150), Window->AdjustDPIValue(120));
}

// The least size of a tool window's first float, which starts from its
// docked size: a window sharing a docking area with many others is only a
// caption band high there. It opens at least as large as a tool window is
// made.
QSize LeastFirstFloatingSize(TyWindow *Window) {
    if (Window->getIsMainWindow())
        return QSize();
    return QSize(Window->AdjustDPIValue(250), Window->AdjustDPIValue(300));
}

} // namespace

// The node is created by the parent's document and takes the parent's namespace. Returns the
// appended element, ready to take attributes.
Ref<IyDOMNode> AppendLayoutElement(const Ref<IyDOMNode> &Parent, const QString &Name) {
    const Ref<IyDOMNode> Element = Parent->getOwnerDocument()->createNode(
        TyDOMNodeType::ntElement, Name,
        Parent->getNamespaceURI().isEmpty() ? LayoutNamespace() : Parent->getNamespaceURI());
    return Parent->appendChild(Element);
}

// Finds the first direct child element of that name. Text and comments between elements are passed
// over, and comparing the base name ignores a prefix. Returns none when there is no match.
Ref<IyDOMNode> LayoutChild(const Ref<IyDOMNode> &Element, const QString &Name) {
    for (Ref<IyDOMNode> Child = Element->getFirstChild(); Child; Child = Child->getNextSibling())
        if (Child->getNodeType() == TyDOMNodeType::ntElement && Child->getBaseName() == Name)
            return Child;
    return nullptr;
}

// Present tells a missing attribute from an empty one, since both give an empty text. A node that
// is not an element counts as having no attribute.
QString LayoutAttribute(const Ref<IyDOMNode> &Element, const QString &Name, bool &Present) {
    const Ref<IyDOMElement> E = Element.as<IyDOMElement>();
    Present = E && E->hasAttribute(Name);
    return Present ? E->getAttribute(Name) : QString();
}

// Does nothing for a node that is not an element.
void SetLayoutAttribute(const Ref<IyDOMNode> &Element, const QString &Name, const QString &Value) {
    if (const Ref<IyDOMElement> E = Element.as<IyDOMElement>())
        E->setAttribute(Name, Value);
}

// ---------------------------------------------------------------------------
// Docked and floating state.

namespace {

// The remembered docked place: the parent window and the identifiers of the siblings before and
// after. Siblings are kept by identifier and not by index, so the place can be found again after
// other windows came or went. The memory outlives the docking: it stays while the window floats.
class CyDocked : public CyObject, public virtual IyDocked {
public:
    explicit CyDocked(TyWindow *Window) : _Window(Window) {}

    // Takes the window's element and looks for its "docked" child, whereas Write gets that child
    // itself. Old data is dropped first, so a missing child leaves no parent and Realize will
    // float the window.
    void Read(const Ref<IyDOMNode> &XMLDOMNode) override {
        _Data = TyWindowDockedData();
        const Ref<IyDOMNode> Docked = LayoutChild(XMLDOMNode, QStringLiteral("docked"));
        if (!Docked)
            return;
        bool Present = false;
        const QString Parent = LayoutAttribute(Docked, QStringLiteral("parent_window_id"), Present);
        if (Present)
            _Data.ParentWindowID = WindowIDOf(Parent);
        // An attribute that is absent leaves its list none; DockPosition treats a missing list
        // like an empty one.
        for (const auto &[Name, Field] :
             {std::pair{QStringLiteral("previous_sibling_window_ids"), &_Data.PreviousSiblingWindowIDs},
              std::pair{QStringLiteral("next_sibling_window_ids"), &_Data.NextSiblingWindowIDs}}) {
            const QString Text = LayoutAttribute(Docked, Name, Present);
            if (!Present)
                continue;
            const Ref<IyWindowManagerWindowIDs> IDs = New<CyWindowManagerWindowIDs>();
            IDs->setText(QStringLiteral(";"), Text);
            *Field = IDs;
        }
    }

    // Without a parent no attribute is written, so reading the element back gives no parent
    // either.
    void Write(const Ref<IyDOMNode> &XMLDOMNode) override {
        if (!_Data.ParentWindowID)
            return;
        SetLayoutAttribute(XMLDOMNode, QStringLiteral("parent_window_id"), _Data.ParentWindowID->getToStr());
        SetLayoutAttribute(XMLDOMNode, QStringLiteral("previous_sibling_window_ids"),
                           _Data.PreviousSiblingWindowIDs ? _Data.PreviousSiblingWindowIDs->getText(QStringLiteral(";"))
                                                          : QString());
        SetLayoutAttribute(XMLDOMNode, QStringLiteral("next_sibling_window_ids"),
                           _Data.NextSiblingWindowIDs ? _Data.NextSiblingWindowIDs->getText(QStringLiteral(";"))
                                                      : QString());
    }

    // Docks the window at its remembered place, bringing back a hidden parent as well. The
    // parent's docking area takes the window, so both the parent and its area must exist.
    void Realize() override {
        TyWindow *P = _Data.ParentWindowID ? WindowManager()->getWindows()->getWindows(_Data.ParentWindowID) : nullptr;
        TyElbow *A = P ? P->getElbow() : nullptr;
        // Reached when no parent is remembered, when the parent is not there, or when it has no
        // docking area.
        if (!A) {
            // The remembered parent is gone: the window floats instead.
            _Window->setIsFloating(true);
            _Window->getFloating()->Realize();
            return;
        }
        // A hidden parent that stands nowhere but remembers a docked place is put back first. This
        // recurs upwards, so a chain of nested hidden windows is rebuilt from the outside in.
        if (!P->getParentWindow() && P->isHidden() && P->getDockedParentWindowID())
            P->getDocked()->Realize();
        A->DockWindow(_Window, DockPosition(A));
        // Still hidden after the docking, the parent is shown too, since a child cannot be seen
        // inside a hidden window. It does not take the focus.
        if (P->isHidden())
            WindowManager()->getWindows()->Show(P->getWindowID(), false);
    }

    // Takes the present place as the one to remember. The undock size comes from the last floating
    // rectangle, converted from monitor pixels to 96 DPI units: 450 pixels at 144 DPI become 300.
    // A window that never floated uses its current size.
    void Update() override {
        const TyWindowFloatingData Floating = _Window->getFloating()->Data();
        if (!Floating.Monitor.isEmpty())
            _Window->setUndockSize(QSize(MulDiv(Floating.WindowWidth, 96, CyDPIExpert::GetDPI(_Window)),
                                         MulDiv(Floating.WindowHeight, 96, CyDPIExpert::GetDPI(_Window))));
        else
            _Window->setUndockSize(_Window->size());
        TyWindow *Parent = _Window->getParentWindow();
        const Ref<IyWindowManagerWindowID> ParentID = Parent ? Parent->getWindowID() : nullptr;
        // Just the height side is replaced by the group's; the window keeps its width geometry.
        // This has to run before _Data.ParentWindowID is overwritten below, because the old and
        // new parent are compared.
        if (!_Data.ParentWindowID || !SameWindowID(_Data.ParentWindowID, ParentID)) {
            // Moved to another docking area: the group's height preferences.
            const Ref<IyWindowManagerGroup> Group = _Window->getGroupID()
                                                        ? WindowManager()->getGroups()->getGroups(_Window->getGroupID())
                                                        : nullptr;
            if (Group)
                _Window->setGeometry2D(New<CyDockHostGeometry2D>(_Window->getGeometry2D()->getGeometryX(),
                                                                 Group->getGeometry2D()->getGeometryY()));
        }
        _Data.ParentWindowID = ParentID;
        _Data.PreviousSiblingWindowIDs = _Window->getPreviousSiblingWindowIDs();
        _Data.NextSiblingWindowIDs = _Window->getNextSiblingWindowIDs();
    }

    TyWindowDockedData Data() override { return _Data; }

private:
    // Turns remembered neighbours into an index in the present docking area. The nearest neighbour
    // that is still docked decides: one before it gives the index just after, one behind it the
    // index just in front.
    int32_t DockPosition(TyElbow *A) {
        const Ref<IyDockHostWrappers> W = A->getDockHostWrappers();
        // Gives the index of the wrapper that holds the window, or -1. Wrappers without a window
        // are passed over.
        auto Find = [&W](const Ref<IyWindowManagerWindowID> &ID) {
            for (int32_t j = 0; j < W->getCount(); ++j)
                if (TyWindow *Docked = W->getDockHostWrappers(j)->getWindow())
                    if (SameWindowID(Docked->getWindowID(), ID))
                        return j;
            return -1;
        };
        const Ref<IyWindowManagerWindowIDs> Previous = _Data.PreviousSiblingWindowIDs;
        const Ref<IyWindowManagerWindowIDs> Next = _Data.NextSiblingWindowIDs;
        // Nothing stood before this window, so it goes first again, whatever follows now.
        if (!Previous || Previous->getCount() == 0)
            return 0;
        // Runs backwards because the last entry is the nearest sibling. With A and B remembered
        // and B found at index 3, the result is 4; if B is gone, A decides.
        for (int32_t k = Previous->getCount() - 1; k >= 0; --k)
            if (const int32_t j = Find(Previous->getWindowIDs(k)); j >= 0)
                return j + 1;
        // None of the earlier siblings is left and nothing followed: the window was last and goes
        // to the end.
        if (!Next || Next->getCount() == 0)
            return W->getCount() - 1;
        // Runs forwards, since the first entry is the nearest sibling on this side. Found at index
        // 3, it gives 2.
        for (int32_t k = 0; k < Next->getCount(); ++k)
            if (const int32_t j = Find(Next->getWindowIDs(k)); j >= 0)
                return j - 1;
        // No neighbour of either side is docked here any more; the front is the fallback.
        return 0;
    }

    // Points back to the window that holds this object; not owned.
    TyWindow *_Window;
    TyWindowDockedData _Data;
};

// A window that has a native handle but is not visible is asked through the handle, others through
// the widget. StepPastFloatingWindows sets the position by the same choice, so reading and writing
// agree.
QPoint FramePositionOf(const QWidget *Window) {
    const QWindow *Handle = Window->testAttribute(Qt::WA_WState_Created) ? Window->windowHandle() : nullptr;
    return Handle && !Window->isVisible() ? Handle->framePosition() : Window->frameGeometry().topLeft();
}

// A tool window floated for the first time is centred; one already floating
// there would hide it, or it that one: it steps down and right, a caption's
// height at a time, past every floating tool window it would cover.
void StepPastFloatingWindows(QWidget *Window) {
    // Two windows collide when their corners are less than 28 apart in both directions. With
    // another at (410, 310), a window at (400, 300) steps to (428, 328), still 18 away, and then
    // to (456, 356), which is free.
    constexpr int32_t Step = 28;
    QPoint At = FramePositionOf(Window);
    std::vector<QPoint> Taken;
    // Collected once before stepping; the window itself, hidden windows and the main window do not
    // count as obstacles.
    for (QWidget *Other : QApplication::topLevelWidgets()) {
        auto *W = qobject_cast<TyWindow *>(Other);
        if (W && W != Window && W->isVisible() && !W->getIsMainWindow())
            Taken.push_back(FramePositionOf(W));
    }
    const auto covers = [&Taken](const QPoint &P) {
        return std::any_of(Taken.begin(), Taken.end(), [&P](const QPoint &T) {
            return std::abs(T.x() - P.x()) < Step && std::abs(T.y() - P.y()) < Step;
        });
    };
    bool Moved = false;
    // At most 32 steps, so 896 pixels each way: on a crowded screen the search ends and the last
    // position is taken.
    for (int32_t i = 0; i < 32 && covers(At); ++i) {
        At += QPoint(Step, Step);
        Moved = true;
    }
    if (!Moved)
        return;
    QWindow *Handle = Window->testAttribute(Qt::WA_WState_Created) ? Window->windowHandle() : nullptr;
    if (Handle && !Window->isVisible())
        Handle->setFramePosition(At);
    else
        Window->move(At);
}

// The remembered floating place. An empty Monitor means that the window has never floated;
// Realize, Write and the docked side's Update all test for that.
class CyFloating : public CyObject, public virtual IyFloating {
public:
    explicit CyFloating(TyWindow *Window) : _Window(Window) {}

    void Read(const Ref<IyDOMNode> &XMLDOMNode) override {
        // Starts from "never floated", with -1 for each unknown number, so nothing from an earlier
        // layout survives.
        _Data = TyWindowFloatingData{QString(), QString(), -1, -1, -1, -1};
        const Ref<IyDOMNode> Floating = LayoutChild(XMLDOMNode, QStringLiteral("floating"));
        if (!Floating)
            return;
        bool Present = false;
        _Data.Monitor = LayoutAttribute(Floating, QStringLiteral("monitor"), Present);
        _Data.State = LayoutAttribute(Floating, QStringLiteral("state"), Present);
        _Data.WindowLeft = IntAttribute(Floating, QStringLiteral("window_left"), -1);
        _Data.WindowTop = IntAttribute(Floating, QStringLiteral("window_top"), -1);
        _Data.WindowWidth = IntAttribute(Floating, QStringLiteral("window_width"), -1);
        _Data.WindowHeight = IntAttribute(Floating, QStringLiteral("window_height"), -1);
    }

    void Write(const Ref<IyDOMNode> &XMLDOMNode) override {
        // Never floated: the element stays without attributes and reads back as never floated.
        if (_Data.Monitor.isEmpty())
            return;
        SetLayoutAttribute(XMLDOMNode, QStringLiteral("monitor"), _Data.Monitor);
        SetLayoutAttribute(XMLDOMNode, QStringLiteral("state"), _Data.State);
        SetLayoutAttribute(XMLDOMNode, QStringLiteral("window_left"), QString::number(_Data.WindowLeft));
        SetLayoutAttribute(XMLDOMNode, QStringLiteral("window_top"), QString::number(_Data.WindowTop));
        SetLayoutAttribute(XMLDOMNode, QStringLiteral("window_width"), QString::number(_Data.WindowWidth));
        SetLayoutAttribute(XMLDOMNode, QStringLiteral("window_height"), QString::number(_Data.WindowHeight));
    }

    // Makes the window a visible top-level window at its remembered place, or at a fresh centred
    // one, and records where it ended up.
    void Realize() override {
        // The size it had docked when dragging out gave it none.
        const QSize Size = _Window->getUndockSize().isEmpty() ? _Window->size() : _Window->getUndockSize();
        // Still inside a docking panel, the window must become top-level before a screen position
        // means anything. The corner (0, 0) is provisional; the steps below set the real place.
        if (_Window->parentWidget())
            _Window->PlaceFloating(QRect(QPoint(0, 0), Size));
        // While held, the resizing and moving below do not overwrite _Data, whose values are still
        // needed for SetWindowLocation.
        _Window->BeginIgnoreFloatingUpdate();
        if (_Data.Monitor.isEmpty() && !_Window->getIsMainWindow()) {
            // A tool window never floated: kept above the main one, it would
            // cover it whole if maximised as the main window is on its first
            // start. It keeps its size, within the work area, centred.
            if (QScreen *Primary = GetPrimaryMonitor())
                _Window->resize(Size.expandedTo(LeastFirstFloatingSize(_Window))
                                    .boundedTo(Primary->availableGeometry().size() * 3 / 4));
            // Minimised and maximised are cleared and other state bits kept. This comes before
            // centring, so that the window is placed with its normal size.
            _Window->setWindowState(_Window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
            CenterFormOnMainMonitor(_Window);
            StepPastFloatingWindows(_Window);
        } else {
            // The remembered size is in the monitor's pixels.
            const QSize Least = LeastFloatingSize(_Window);
            const int32_t DPI = CyDPIExpert::GetDPI(_Window);
            // The least size is in 96 DPI units and is scaled before comparing: a least width of
            // 150 at 144 DPI becomes 225. A remembered width of -1 is raised by the same
            // comparison.
            SetWindowLocation(_Window, _Data.Monitor, _Data.State, _Data.WindowLeft, _Data.WindowTop,
                              std::max(_Data.WindowWidth, MulDiv(Least.width(), DPI, 96)),
                              std::max(_Data.WindowHeight, MulDiv(Least.height(), DPI, 96)));
        }
        // Released before showing, so the show event may record the place again. The explicit
        // Update below also covers a window that was already visible and gets no show event.
        _Window->EndIgnoreFloatingUpdate();
        _Window->show();
        Update();
    }

    // Reads the place back from the window itself, so _Data holds what was really reached and not
    // what was asked for.
    void Update() override {
        GetWindowLocation(_Window, _Data.Monitor, _Data.State, _Data.WindowLeft, _Data.WindowTop, _Data.WindowWidth,
                          _Data.WindowHeight);
    }

    TyWindowFloatingData Data() override { return _Data; }

private:
    TyWindow *_Window;
    TyWindowFloatingData _Data;
};

} // namespace

// ---------------------------------------------------------------------------
// The window.

TyWindow::TyWindow(QWidget *Owner)
    : TyForm(Owner, Qt::Window),
      _Geometry2D(New<CyDockHostGeometry2D>(New<CyDockHostGeometry>(0, -1), New<CyDockHostGeometry>(0, -1))) {
    // The helpers keep a plain pointer to this window and are held by it. The geometry starts with
    // minimum 0 and preferred length -1, which means no length of its own.
    _Docked = New<CyDocked>(this);
    _Floating = New<CyFloating>(this);
    // While no main window exists, getIsMainWindow answers true, so a window constructed that
    // early gets no drag docking.
    _DragDock = !getIsMainWindow();
}

// The flag is set first so that late move and resize events no longer record a place. The dock
// host stops watching this window before the closing steps run.
TyWindow::~TyWindow() {
    _Destroying = true;
    if (TyDockHost *Host = DockHostOf(this))
        removeEventFilter(Host);
    CloseWindow();
    DestroyWindowEvent();
}

// Runs the opening steps once until the next CloseWindow. The flag is set before the steps, so a
// step that leads back here does not start them again. Fonts come last, when the controls made by
// the steps exist.
void TyWindow::OpenWindow() {
    if (_IsOpen)
        return;
    _IsOpen = true;
    OpenWindowAttachActionManagerEvent();
    OpenWindowAttachModelsEvent();
    OpenWindowAttachViewImagesEvent();
    OpenWindowCreateMenuBarEvent();
    OpenWindowCreatePopupsEvent();
    OpenWindowReadSettingsEvent();
    FontManager()->AdjustFontsOfControlAndChildren(this);
}

// Settings are written before the close step, while the window's contents are still there.
// Afterwards OpenWindow may run again.
void TyWindow::CloseWindow() {
    if (!_IsOpen)
        return;
    CloseWindowWriteSettingsEvent();
    CloseWindowCloseEvent();
    _IsOpen = false;
}

// Shows the window without the opening steps and ShowWindowEvent. _IsShown stays false, so a
// following hide raises no HideWindowEvent, and the next ordinary show runs the steps that were
// left out.
void TyWindow::ShowWindowWithoutEvents() {
    _ShowWithoutEvents = true;
    // Resets the flag on leaving the method, also when showing throws.
    struct TyEnd {
        bool &Flag;
        ~TyEnd() { Flag = false; }
    } End{_ShowWithoutEvents};
    setVisible(true);
}

void TyWindow::showEvent(QShowEvent *Event) {
    TyForm::showEvent(Event);
    DoShow();
}

void TyWindow::hideEvent(QHideEvent *Event) {
    DoHide();
    TyForm::hideEvent(Event);
}

// The floating part runs at each show, even without events, because a top-level window needs its
// place above the main window in any case. The rest runs once per shown period.
void TyWindow::DoShow() {
    if (!parentWidget()) {
        _IsFloating = true;
        KeepAboveMainWindow();
        if (_IgnoreFloatingUpdate == 0)
            _Floating->Update();
    }
    if (_IsShown || _ShowWithoutEvents)
        return;
    // Opening comes before ShowWindowEvent, so that handler finds menus, settings and fonts in
    // place.
    OpenWindow();
    _IsShown = true;
    ShowWindowEvent();
}

// The counterpart of DoShow: the event is raised just when a ShowWindowEvent came before it, so
// the two stay paired.
void TyWindow::DoHide() {
    if (!_IsShown)
        return;
    HideWindowEvent();
    _IsShown = false;
}

void TyWindow::moveEvent(QMoveEvent *Event) {
    TyForm::moveEvent(Event);
    WindowPosChanged();
}

void TyWindow::resizeEvent(QResizeEvent *Event) {
    TyForm::resizeEvent(Event);
    WindowPosChanged();
}

// Common end of move and resize events. Hidden windows are left out, since their geometry is no
// place a user chose. A window with a parent widget but no docking parent, as can happen in the
// middle of reparenting, records nothing.
void TyWindow::WindowPosChanged() {
    if (isHidden() || _Destroying)
        return;
    if (parentWidget()) {
        if (getParentWindow())
            _Docked->Update();
    } else if (_IgnoreFloatingUpdate == 0) {
        _Floating->Update();
    }
}

// A hidden window returns to the state _IsFloating names; one already shown is at most brought to
// the front.
void TyWindow::ShowDockOrFloat() {
    if (!isHidden()) {
        // Docked behind another window of the place it shares: shown, it
        // comes to the front.
        if (TyDockHost *Host = DockHostOf(this); Host && Host->isHidden())
            if (auto *Area = qobject_cast<TyElbow *>(Host->parentWidget()))
                Area->BringToFront(this);
        return;
    }
    if (_IsFloating)
        _Floating->Realize();
    else
        _Docked->Realize();
}

// The flag is turned between hiding and showing, because Show picks the remembered docked or
// floating place by it. Hidden windows are left alone.
void TyWindow::ToggleDockOrFloat() {
    if (isHidden())
        return;
    const Ref<IyWindowManagerWindows> Windows = WindowManager()->getWindows();
    Windows->Hide(_WindowID);
    _IsFloating = !_IsFloating;
    Windows->Show(_WindowID, true);
}

// A hidden window keeps its floating flag, but the docked place is recorded in either case.
void TyWindow::DockEvent() {
    if (!isHidden())
        _IsFloating = false;
    _Docked->Update();
}

void TyWindow::FloatEvent() {
    if (!isHidden())
        _IsFloating = true;
}

// Takes the length the dock host has now as the preferred one, along the area's direction alone.
// In a horizontal area with minimum 50, preferred 200 and a host 240 wide, X becomes 50 and 240
// while Y stays. A preferred length of -1 means that the window shares what the others leave.
void TyWindow::UpdateGeometry() {
    TyWindow *Parent = getParentWindow();
    TyElbow *Area = Parent ? Parent->getElbow() : nullptr;
    TyDockHost *Host = DockHostOf(this);
    // A window behind another in a shared place has no length of its own.
    if (!Area || !Host || Host->isHidden())
        return;
    const Ref<IyDockHostGeometry> X = _Geometry2D->getGeometryX(), Y = _Geometry2D->getGeometryY();
    // A tool window that shared the rest of its area keeps the length a
    // person gave it too (and the layout keeps it for the next start): the
    // next change of the area would share the rest out evenly again. An
    // editor or a box goes on taking the rest.
    const bool Keeps = qobject_cast<TyToolWindow *>(this) != nullptr;
    if (Area->getDirection() == TyDockHostDirection::dirHorizontal && (X->getPreferred() != -1 || Keeps))
        _Geometry2D = New<CyDockHostGeometry2D>(New<CyDockHostGeometry>(X->getMin(), Host->width()), Y);
    else if (Area->getDirection() == TyDockHostDirection::dirVertical && (Y->getPreferred() != -1 || Keeps))
        _Geometry2D = New<CyDockHostGeometry2D>(X, New<CyDockHostGeometry>(Y->getMin(), Host->height()));
}

void TyWindow::UpdateChildGeometries() {
    if (TyElbow *Area = getElbow())
        for (TyWindow *Child : Area->getDockedWindows())
            Child->UpdateGeometry();
}

// Asks the groups, not the windows: false when either window has no group or its group is not
// registered. ExtraGroup is filled in by the group's own answer.
bool TyWindow::CanDock(TyWindow *Child, Ref<IyWindowManagerGroup> &ExtraGroup) {
    if (!Child || !_GroupID || !Child->getGroupID())
        return false;
    const Ref<IyWindowManagerGroups> Groups = WindowManager()->getGroups();
    const Ref<IyWindowManagerGroup> Own = Groups->getGroups(_GroupID);
    const Ref<IyWindowManagerGroup> ChildGroup = Groups->getGroups(Child->getGroupID());
    return Own && ChildGroup && Own->CanDock(ChildGroup, ExtraGroup);
}

// Also refuses places where docking would change nothing: a child at index 3 is already between 2
// and 4, so both are turned down.
bool TyWindow::CanDock(TyWindow *Child, int32_t Index) {
    if (!Child || Child == this)
        return false;
    if (Child->getParentWindow() == this) {
        const int32_t Own = Child->getChildIndex();
        if (Index == Own - 1 || Index == Own + 1)
            return false;
    }
    // The same holds for a child that is alone in a window docked here: moving it beside its
    // holder would leave the arrangement as it is. With a second child in the holder the move does
    // make a difference.
    if (TyWindow *Holder = Child->getParentWindow(); Holder && Holder->getParentWindow() == this) {
        if (Holder->getChildWindowIDs()->getCount() == 1) {
            const int32_t Own = Holder->getChildIndex();
            if (Index == Own - 1 || Index == Own + 1)
                return false;
        }
    }
    Ref<IyWindowManagerGroup> Extra;
    return CanDock(Child, Extra);
}

// Direct children alone are searched, otherwise the docking area of a nested window could be found
// instead of this one's. None when the window has no area.
TyElbow *TyWindow::getElbow() { return findChild<TyElbow *>(QString(), Qt::FindDirectChildrenOnly); }

// The docking parent lies exactly four widgets above a docked window. Changing the widgets between
// a docking area and its windows means changing this count. A floating window's chain ends earlier
// and gives none.
TyWindow *TyWindow::getParentWindow() {
    QWidget *W = this;
    for (int i = 0; i < 4 && W; ++i)
        W = W->parentWidget();
    TyWindow *Parent = qobject_cast<TyWindow *>(W);
    return Parent && DockHostOf(this) ? Parent : nullptr;
}

// The index among the area's wrappers, the same numbering that CanDock and DockWindow use; -1 when
// the window is not docked.
int32_t TyWindow::getChildIndex() {
    TyWindow *Parent = getParentWindow();
    TyElbow *Area = Parent ? Parent->getElbow() : nullptr;
    int32_t Where = -1;
    if (Area)
        Area->getDockHostWrappers()->Find(DockHostOf(this), Where);
    return Where;
}

Ref<IyWindowManagerWindowIDs> TyWindow::getChildWindowIDs() {
    const Ref<IyWindowManagerWindowIDs> IDs = New<CyWindowManagerWindowIDs>();
    if (TyElbow *Area = getElbow())
        for (TyWindow *Child : Area->getDockedWindows())
            IDs->InsertAtEnd(Child->getWindowID());
    return IDs;
}

// Lists the siblings in docking order, nearest last, as DockPosition expects. Without a docking
// parent the list is empty, not none.
Ref<IyWindowManagerWindowIDs> TyWindow::getPreviousSiblingWindowIDs() {
    const Ref<IyWindowManagerWindowIDs> IDs = New<CyWindowManagerWindowIDs>();
    TyWindow *Parent = getParentWindow();
    if (!Parent)
        return IDs;
    for (TyWindow *Sibling : Parent->getElbow()->getDockedWindows()) {
        if (Sibling == this)
            break;
        IDs->InsertAtEnd(Sibling->getWindowID());
    }
    return IDs;
}

Ref<IyWindowManagerWindowIDs> TyWindow::getNextSiblingWindowIDs() {
    const Ref<IyWindowManagerWindowIDs> IDs = New<CyWindowManagerWindowIDs>();
    TyWindow *Parent = getParentWindow();
    if (!Parent)
        return IDs;
    bool After = false;
    for (TyWindow *Sibling : Parent->getElbow()->getDockedWindows()) {
        if (After)
            IDs->InsertAtEnd(Sibling->getWindowID());
        // Turned on after the test above, so the window itself is not listed; the nearest sibling
        // comes first.
        After = After || Sibling == this;
    }
    return IDs;
}

// The remembered parent, which can differ from getParentWindow: it stays set while the window
// floats or is hidden.
Ref<IyWindowManagerWindowID> TyWindow::getDockedParentWindowID() { return _Docked->Data().ParentWindowID; }

// Until a main window exists, any window counts as the main one. Afterwards the same object or the
// same identifier decides.
bool TyWindow::getIsMainWindow() {
    TyWindow *Main = WindowManager()->getWindows()->getMainWindow();
    if (!Main)
        return true;
    return Main == this || SameWindowID(Main->getWindowID(), _WindowID);
}

Qt::WindowFlags TyWindow::FloatingWindowFlags() {
    if (getIsMainWindow())
        return Qt::Window;
    return Qt::Tool;
}

// Needs the native handles of both windows and otherwise does nothing; DoShow calls it again at
// each show.
void TyWindow::KeepAboveMainWindow() {
    // Held above the main window as one of its own windows, not above every
    // window: a question the program asks over the main window comes in
    // front of it.
    TyWindow *Main = getIsMainWindow() ? nullptr : WindowManager()->getWindows()->getMainWindow();
    if (QWindow *Handle = windowHandle(); Handle && Main && Main->windowHandle())
        Handle->setTransientParent(Main->windowHandle());
}

// The size is saved before reparenting, because the docking area will resize the window; a size
// saved earlier is kept. Qt hides a widget when its parent changes, hence the explicit show.
void TyWindow::PlaceDocked(QWidget *Panel) {
    if (_UndockSize.isEmpty())
        _UndockSize = size();
    setParent(Panel);
    BorderStyleChanged(true);
    setVisible(true);
}

void TyWindow::PlaceFloating(const QRect &ScreenRect) {
    // Read before setParent, which hides the window; it is shown again just when it was not hidden
    // before and _NoFloatingShow does not hold it back.
    const bool Visible = !isHidden();
    setParent(nullptr, FloatingWindowFlags());
    BorderStyleChanged(false);
    setGeometry(QRect(ScreenRect.topLeft(), ScreenRect.size().expandedTo(LeastFloatingSize(this))));
    if (Visible && _NoFloatingShow == 0)
        setVisible(true);
}

void TyWindow::setAlphaBlend(bool AlphaBlend, int32_t AlphaBlendValue) {
    _AlphaBlend = AlphaBlend;
    _AlphaBlendValue = AlphaBlendValue;
    // Maps 0 to 255 onto 0.0 to 1.0, so 128 gives about 0.5. With blending off the window is
    // opaque, though the value is kept.
    setWindowOpacity(AlphaBlend ? AlphaBlendValue / 255.0 : 1.0);
}

// ---------------------------------------------------------------------------
// The window's element of the layout.

void TyWindow::ReadPreferredSize(const Ref<IyDOMNode> &XMLDOMNode) {
    // A missing element or attribute gives -1, no preferred length. The minimum lengths are not
    // part of the layout and stay as they were.
    const Ref<IyDOMNode> Docked = LayoutChild(XMLDOMNode, QStringLiteral("docked"));
    const int32_t Width = Docked ? IntAttribute(Docked, QStringLiteral("preferred_width"), -1) : -1;
    const int32_t Height = Docked ? IntAttribute(Docked, QStringLiteral("preferred_height"), -1) : -1;
    _Geometry2D = New<CyDockHostGeometry2D>(New<CyDockHostGeometry>(_Geometry2D->getGeometryX()->getMin(), Width),
                                            New<CyDockHostGeometry>(_Geometry2D->getGeometryY()->getMin(), Height));
}

// Restores the data without showing or placing the window. Nested windows are read here for a
// floating window; those of a docked one are read by its parent's ReadDockedWindows.
void TyWindow::Read(const Ref<IyDOMNode> &XMLDOMNode) {
    bool Present = false;
    const bool Floating = LayoutAttribute(XMLDOMNode, QStringLiteral("floating"), Present) == QLatin1String("true");
    _Docked->Read(XMLDOMNode);
    ReadPreferredSize(XMLDOMNode);
    _Floating->Read(XMLDOMNode);
    _IsFloating = Floating;
    if (Floating)
        ReadDockedWindows(XMLDOMNode);
}

// Works in passes: make the nested windows and read their data, dock them, lay out the area, then
// go down into each one. Does nothing without a "windows" element or a docking area.
void TyWindow::ReadDockedWindows(const Ref<IyDOMNode> &XMLDOMNode) {
    const Ref<IyDOMNode> Windows = LayoutChild(XMLDOMNode, QStringLiteral("windows"));
    TyElbow *A = getElbow();
    if (!Windows || !A)
        return;
    const Ref<IyWindowManagerWindows> Manager = WindowManager()->getWindows();
    struct TyNested {
        TyWindow *Window;
        Ref<IyDOMNode> Element;
    };
    std::vector<TyNested> Nested;
    for (Ref<IyDOMNode> E = Windows->getFirstChild(); E; E = E->getNextSibling()) {
        if (E->getNodeType() != TyDOMNodeType::ntElement)
            continue;
        bool Present = false;
        const Ref<IyWindowManagerGroupID> GroupID = New<CyWindowManagerGroupID>(
            New<CyGUID>(LayoutAttribute(E, QStringLiteral("group_id"), Present)));
        const Ref<IyWindowManagerWindowID> WindowID = WindowIDOf(
            LayoutAttribute(E, QStringLiteral("window_id"), Present));
        // Registration must come first, since CreateWindow finds the class to make through the
        // registered group.
        Manager->RegisterWindow(WindowID, GroupID);
        TyWindow *W = Manager->CreateWindow(WindowID);
        if (!W)
            continue; // its class does not exist yet
        W->_Docked->Read(E);
        W->ReadPreferredSize(E);
        W->_Floating->Read(E);
        // Standing inside another window's element means docked, whatever the floating attribute
        // says.
        W->_IsFloating = false;
        Nested.push_back({W, E});
    }
    const TyDockHostDirection D = A->getDirection();
    // Windows without a preferred length go in first, each at the end, so they keep the order of
    // the layout.
    for (const TyNested &N : Nested)
        if (N.Window->getGeometry2D()->getGeometry(D)->getPreferred() == -1)
            A->DockWindow(N.Window, A->getDockHostWrappers()->getCount() - 1);
    // Sized windows are then put between them by their position in the layout. With sized,
    // unsized, sized, the first goes to index 0 and the third to 2 * 2 = 4, or to the last index
    // if the area is shorter.
    for (int32_t c = 0; c < int32_t(Nested.size()); ++c)
        if (Nested[c].Window->getGeometry2D()->getGeometry(D)->getPreferred() != -1)
            A->DockWindow(Nested[c].Window, std::min(2 * c, A->getDockHostWrappers()->getCount() - 1));
    // Once for the whole area and before the recursion, so that nested areas are filled inside
    // windows that have their size.
    A->Relayout();
    for (const TyNested &N : Nested)
        N.Window->ReadDockedWindows(N.Element);
}

// Appends this window's element and, through the recursion at the end, those of the windows docked
// in it. The hint helps a person reading the layout; ReadDockedWindows identifies windows by
// group_id and window_id.
void TyWindow::Write(const Ref<IyDOMNode> &XMLDOMNode) {
    const Ref<IyDOMNode> Element = AppendLayoutElement(XMLDOMNode, QStringLiteral("window"));
    QString Hint = getCaptionW();
    if (Hint.isEmpty()) {
        const Ref<IyWindowManagerGroup> Group = _GroupID ? WindowManager()->getGroups()->getGroups(_GroupID) : nullptr;
        Hint = Group ? Group->getName() : QString::fromLatin1(metaObject()->className());
        // Drops the prefix, so TyToolWindow becomes ToolWindow.
        if (Hint.startsWith(QLatin1String("Ty")))
            Hint = Hint.mid(2);
    }
    SetLayoutAttribute(Element, QStringLiteral("hint"), Hint);
    SetLayoutAttribute(Element, QStringLiteral("group_id"), _GroupID ? _GroupID->getToStr() : QString());
    SetLayoutAttribute(Element, QStringLiteral("window_id"), _WindowID ? _WindowID->getToStr() : QString());
    SetLayoutAttribute(Element, QStringLiteral("floating"), BoolText(_IsFloating));
    // isHidden asks about the window itself: one docked in a hidden parent is still written as
    // visible and comes back along with it.
    SetLayoutAttribute(Element, QStringLiteral("visible"), BoolText(!isHidden()));
    const Ref<IyDOMNode> Docked = AppendLayoutElement(Element, QStringLiteral("docked"));
    _Docked->Write(Docked);
    const int32_t Width = _Geometry2D->getGeometryX()->getPreferred();
    const int32_t Height = _Geometry2D->getGeometryY()->getPreferred();
    if (Width != -1 && Height != -1) {
        SetLayoutAttribute(Docked, QStringLiteral("preferred_width"), QString::number(Width));
        SetLayoutAttribute(Docked, QStringLiteral("preferred_height"), QString::number(Height));
    }
    _Floating->Write(AppendLayoutElement(Element, QStringLiteral("floating")));
    const Ref<IyDOMNode> Windows = AppendLayoutElement(Element, QStringLiteral("windows"));
    // Children are written in docking order, which ReadDockedWindows relies on to place them
    // again. Floating windows are not among them.
    const Ref<IyWindowManagerWindowIDs> Children = getChildWindowIDs();
    for (int32_t i = 0; i < Children->getCount(); ++i)
        if (TyWindow *Child = WindowManager()->getWindows()->getWindows(Children->getWindowIDs(i)))
            Child->Write(Windows);
}
