/*
 * Handlers set on each dock host lead here: a handler finds the sender's position, asks _Layout
 * for new sizes, changes the host list when a window comes or goes, and hands the sizes to
 * setDockHostABCs, which moves the hosts. Sizes are not stored; getDockHostABCs reads them back
 * from the hosts, so new ones must be computed before the list changes and applied after it. On
 * the way ShareAsTabs may fold the windows of a crowded column into tabbed places and records the
 * result in _Places and _Fronts. The event listener is told last, when the layout stands.
 */
#include "Workbench/Elbow_y.h"

#include "Collections/Assert_y.h"
#include "Workbench/ElbowEventHandler_y.h"
#include "Workbench/ElbowSplitter_y.h"
#include "Workbench/ToolWindow_y.h"

#include <QPainter>
#include <QResizeEvent>

namespace {

// The right and bottom of a TyRect32 lie one past the last pixel, those of a QRect on it. Left 0
// and width 100 give Right 100, and the way back gives QPoint 99 and again a width of 100; an
// empty rectangle stays empty.
QRect FromRect32(const TyRect32 &R) { return QRect(QPoint(R.Left, R.Top), QPoint(R.Right - 1, R.Bottom - 1)); }
TyRect32 ToRect32(const QRect &R) { return {R.left(), R.top(), R.left() + R.width(), R.top() + R.height()}; }

// When a window was last brought to the front of a place it shares: the
// latest of a place's windows is the one shown.
const char *const FrontProperty = "tarnwickFrontOfPlace";
// One counter serves the windows of every area, and the value is kept as a property of the window,
// so the order still holds after a window moves to another area. The first mark is 1; a window
// never marked reads as 0 and loses to a marked one.
int64_t &FrontClock() {
    static int64_t Clock = 0;
    return Clock;
}
void MarkFront(TyWindow *Window) { Window->setProperty(FrontProperty, qlonglong(++FrontClock())); }
int64_t FrontOf(TyWindow *Window) { return Window->property(FrontProperty).toLongLong(); }

} // namespace

TyElbow::TyElbow(QWidget *Owner) : TWinControlVirtual(Owner) {
    _DockHostWrappers = New<CyDockHostWrappers>();
    // The list starts with the single gap that an area without windows has. The call is virtual
    // but made in the constructor, so this class's CreateDockHost runs even if a derived class
    // overrides it.
    _DockHostWrappers->InsertAtBegin(CreateDockHost());
    _Layout = New<CyElbowLayout>();
}

TyElbow::~TyElbow() {
    // The hosts' handlers capture this object, so the drag and the hosts are let go while the
    // members those handlers use still exist, not later in the base class destructor.
    _Splitter = nullptr;
    while (_DockHostWrappers->getCount() > 0)
        _DockHostWrappers->Remove(0);
}

Ref<IyDockHostWrapper> TyElbow::CreateDockHost() {
    auto *Host = new TyDockHost(this);
    // A new host has no size until setDockHostABCs places it; callers insert it into the list and
    // then lay out.
    Host->setGeometry(0, 0, 0, 0);
    Host->OnChanged = [this](TyDockHost *Sender) { DockHostChangedEvent(Sender); };
    Host->OnDockDrop = [this](QWidget *Sender, TyWindow *Source) { DockHostDockDropEvent(Sender, Source); };
    Host->OnGetSiteInfo = [this](QWidget *Sender, TyWindow *Client, QRect &Influence, const QPoint &Mouse,
                                 bool &CanDock) {
        DockHostGetSiteInfoEvent(Sender, Client, Influence, Mouse, CanDock);
    };
    Host->OnManualFloat = [this](TyDockHost *Sender) { DockHostManualFloatEvent(Sender); };
    Host->OnMouseDown = [this](QWidget *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X,
                               int32_t Y) { DockHostMouseDownEvent(Sender, Button, Shift, X, Y); };
    Host->OnMouseMove = [this](QWidget *Sender, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y) {
        DockHostMouseMoveEvent(Sender, Shift, X, Y);
    };
    Host->OnMouseUp = [this](QWidget *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X,
                             int32_t Y) { DockHostMouseUpEvent(Sender, Button, Shift, X, Y); };
    Host->OnUndock = [this](QWidget *Sender, TyWindow *Client, QWidget *NewTarget, bool &Allow) {
        DockHostUndockEvent(Sender, Client, NewTarget, Allow);
    };
    Host->OnMouseCaptureLost = [this](QWidget *Sender) { DockHostMouseCaptureLostEvent(Sender); };
    Host->OnTabChosen = [this](TyDockHost *, TyWindow *Window) {
        // The window's host may be hidden behind another one, so it is brought forward before it
        // gets the focus.
        BringToFront(Window);
        Window->setFocus();
    };
    // Qt keeps a child hidden that is created after its parent was shown, so the host is shown
    // explicitly.
    Host->show();
    return New<CyDockHostWrapper>(Host);
}

// Turns the sender of an event into its position in the row. Positions shift by two with every
// dock and undock, so handlers look them up anew and must not keep them. A sender outside the list
// trips the assertion.
int32_t TyElbow::FindSender(QWidget *Sender) {
    int32_t Where = -1;
    const bool Found = _DockHostWrappers->Find(DockHostOf(Sender), Where);
    yAssert(Found, __FILE__, __LINE__);
    return Where;
}

// Windows sit at the odd positions. A host there without a window is passed over, so the result
// can be shorter than the number of odd positions.
std::vector<TyWindow *> TyElbow::getDockedWindows() {
    std::vector<TyWindow *> Result;
    for (int32_t i = 1; i < _DockHostWrappers->getCount(); i += 2)
        if (TyWindow *W = _DockHostWrappers->getDockHostWrappers(i)->getWindow())
            Result.push_back(W);
    return Result;
}

void TyElbow::DockWindow(TyWindow *Window, int32_t Index) {
    // The wrapper is fetched before docking and used afterwards in place of Index: the drop
    // inserts a gap before this host, so a window docked at 0 ends up at position 1.
    const Ref<IyDockHostWrapper> Wrapper = _DockHostWrappers->getDockHostWrappers(Index);
    Wrapper->DockWindow(Window);
    ElbowEventListener()->DoneDockEvent(this, Wrapper->getDockHost(), Window);
}

void TyElbow::UndockWindow(int32_t Index) {
    // As in DockWindow, the wrapper is held because the index goes stale: removing the gap before
    // this host moves it down by one.
    const Ref<IyDockHostWrapper> Wrapper = _DockHostWrappers->getDockHostWrappers(Index);
    Wrapper->UndockWindow();
    ElbowEventListener()->DoneUndockEvent(this, Wrapper->getDockHost());
}

int32_t TyElbow::getLeftOrTop(TyDockHostDirection Direction) {
    switch (Direction) {
    case TyDockHostDirection::dirHorizontal:
        return x();
    case TyDockHostDirection::dirVertical:
        return y();
    }
    return 0;
}

// Measures inside the frame, the same rectangle setDockHostABCs lays the hosts out in.
int32_t TyElbow::getWidthOrHeight(TyDockHostDirection Direction) {
    switch (Direction) {
    case TyDockHostDirection::dirHorizontal:
        return contentsRect().width();
    case TyDockHostDirection::dirVertical:
        return contentsRect().height();
    }
    return 0;
}

// One entry per host, gaps included, in row order. A host behind another in a shared place reads
// as 0, and the one in front carries the length of the whole place.
Ref<IyDockHostABCs> TyElbow::getDockHostABCs() {
    const Ref<IyDockHostABCs> Sizes = New<CyDockHostABCs>();
    for (int32_t i = 0; i < _DockHostWrappers->getCount(); ++i)
        Sizes->InsertAtEnd(New<CyDockHostABC>(_DockHostWrappers->getDockHostWrappers(i)->getWidthOrHeight(_Direction)));
    return Sizes;
}

// A window that is in no dock host counts without a caption band.
int32_t TyElbow::ReadableLength(TyWindow *Window) {
    TyDockHost *Host = DockHostOf(Window);
    return (Host ? Host->getDockManager()->getCaptionHeight(Window) : 0) + AdjustDPIValue(120);
}

Ref<IyDockHostABCs> TyElbow::ShareAsTabs(const Ref<IyDockHostABCs> &DockHostABCs) {
    // Cleared first, so that each early return below leaves the area without shared places and the
    // callers fall back to one host per window.
    _Places.clear();
    _Fronts.clear();
    const int32_t Count = DockHostABCs->getCount();
    // 2n + 1 hosts hold n windows: 7 hosts give 3. Sharing needs a column with at least two
    // windows, and the sizes must match the hosts one to one because the windows are looked up by
    // the same index.
    const int32_t n = (Count - 1) / 2;
    if (_Direction != TyDockHostDirection::dirVertical || n < 2 || Count != _DockHostWrappers->getCount())
        return DockHostABCs;
    const auto Size = [&DockHostABCs](int32_t i) { return DockHostABCs->getDockHostABCs(i)->getWidthOrHeight(); };
    // Only tool windows share places: a box or an editor keeps its own.
    std::vector<TyWindow *> Windows(Count, nullptr);
    // Need becomes the largest readable length among the windows, since any of them may be the one
    // shown. Fits stays true only if each window already has its own readable length.
    int32_t Need = 0;
    bool Fits = true;
    for (int32_t i = 1; i < Count; i += 2) {
        TyWindow *W = _DockHostWrappers->getDockHostWrappers(i)->getWindow();
        if (!qobject_cast<TyToolWindow *>(W))
            return DockHostABCs;
        Windows[i] = W;
        Need = std::max(Need, ReadableLength(W));
        Fits = Fits && Size(i) >= ReadableLength(W);
    }
    if (Fits)
        return DockHostABCs;
    // P places need P * Need + (P - 1) * Gap, which fits if P is at most (L + Gap) / (Need + Gap).
    // With L 400, Gap 5, Need 140 and three windows that is 405 / 145 = 2, too few for one place
    // each. Counting a tab row of 24 as well gives 405 / 169 = 2 places. The clamp keeps at least
    // one place, even in a very short column, and at most n - 1, so some windows do share.
    const int32_t Gap = AdjustDPIValue(5), Row = TyDockHost::TabRowHeightIn(this);
    const int32_t L = getWidthOrHeight(_Direction);
    // As many places as hold a readable window each, with a tab row where
    // windows share one.
    const int32_t Places = (L + Gap) / (Need + Gap) >= n ? n : std::clamp((L + Gap) / (Need + Row + Gap), 1, n - 1);
    // Consecutive windows share a place; the first places take one more
    // when they do not share evenly.
    std::vector<std::vector<int32_t>> Place;
    // Five windows in two places give 5 / 2 + 1 = 3 and then 2: positions 1, 3, 5 and 7, 9. The
    // step of two skips the gaps.
    for (int32_t p = 0, i = 1; p < Places; ++p) {
        Place.emplace_back();
        for (int32_t m = n / Places + (p < n % Places ? 1 : 0); m > 0; --m, i += 2)
            Place.back().push_back(i);
    }
    // Each place as long as its windows and the gaps between them were
    // (what a person gave a window by a splitter stays with its place), in
    // the room the gaps between places leave.
    std::vector<int64_t> Length(Places, 0);
    // The sum runs over whole ranges of positions, so gaps inside a place count towards its
    // length. Hidden hosts add 0 and the front one adds the full length, so laying out again at
    // the same size keeps the places as they were.
    const int32_t Room = L - Size(0) - Size(Count - 1) - (Places - 1) * Gap;
    for (int32_t p = 0; p < Places; ++p)
        for (int32_t i = Place[p].front(); i <= Place[p].back(); ++i)
            Length[p] += Size(i);
    int64_t Total = 0;
    for (const int64_t Each : Length)
        Total += Each;
    // Places share Room in proportion to their old lengths, and the last takes what rounding
    // leaves, so the sum is exactly Room. Old lengths 100 and 200 in a Room of 395 give 131 and
    // 264. If the old lengths add up to 0, the places get equal shares.
    for (int32_t p = 0, Left = Room; p < Places; ++p) {
        const int64_t Share = p + 1 == Places ? Left : Total > 0 ? Length[p] * Room / Total : Room / Places;
        Length[p] = Share;
        Left -= int32_t(Share);
    }
    // A place shorter than a readable window and its tab row takes what it
    // lacks from the places that have the most to spare.
    std::vector<int64_t> Least(Places);
    // The tab row counts only for places with more than one window. If the least lengths together
    // exceed Room, no exchange can satisfy them and the proportional lengths stay.
    int64_t SumLeast = 0;
    for (int32_t p = 0; p < Places; ++p)
        SumLeast += Least[p] = Need + (Place[p].size() > 1 ? Row : 0);
    if (SumLeast <= Room)
        for (int32_t p = 0; p < Places; ++p)
            while (Length[p] < Least[p]) {
                // The donor is the place with the largest surplus over its own least length. A
                // pass either fills the short place or uses up one donor's surplus, so the loop
                // ends.
                int32_t Richest = -1;
                for (int32_t q = 0; q < Places; ++q)
                    if (Length[q] > Least[q] &&
                        (Richest < 0 || Length[q] - Least[q] > Length[Richest] - Least[Richest]))
                        Richest = q;
                if (Richest < 0)
                    break;
                // Taking no more than the surplus keeps a donor from becoming short itself. With a
                // least length of 140 for both, 131 and 264 become 140 and 255. This step also
                // gives a window that was hidden, with length 0, a readable length once the column
                // has room for a place per window.
                const int64_t Moved = std::min(Least[p] - Length[p], Length[Richest] - Least[Richest]);
                Length[p] += Moved;
                Length[Richest] -= Moved;
            }
    // The gaps between places are splitters; those within one are none.
    const Ref<IyDockHostABCs> Shown = New<CyDockHostABCs>();
    // The inner positions all start as gaps; the loop below then overwrites those that belong to a
    // place, so only the gaps between places keep their length.
    for (int32_t i = 0; i < Count; ++i)
        Shown->InsertAtEnd(New<CyDockHostABC>(i == 0 || i == Count - 1 ? Size(i) : Gap));
    for (int32_t p = 0; p < Places; ++p) {
        // The comparison is strict, so among windows never brought to the front the first of the
        // place is shown.
        int32_t Front = Place[p].front();
        for (const int32_t i : Place[p])
            if (FrontOf(Windows[i]) > FrontOf(Windows[Front]))
                Front = i;
        for (int32_t i = Place[p].front(); i <= Place[p].back(); ++i)
            Shown->getDockHostABCs(i)->setWidthOrHeight(i == Front ? int32_t(Length[p]) : 0);
        _Fronts.push_back(Front);
    }
    // Stored only now, together with _Fronts, because both hold positions and are read side by
    // side: _Fronts[p] belongs to _Places[p].
    _Places = std::move(Place);
    return Shown;
}

// A place covers the positions from its first to its last window, gaps inside it included. A gap
// between two places lies in none and comes back unchanged.
int32_t TyElbow::ShownHostOf(int32_t i) {
    for (size_t p = 0; p < _Places.size(); ++p)
        if (i >= _Places[p].front() && i <= _Places[p].back())
            return _Fronts[p];
    return i;
}

// The mark is set even when nothing is shared, so it counts later if the column becomes crowded.
// With shared places the present sizes are applied again, and ShareAsTabs picks the new front
// window.
void TyElbow::BringToFront(TyWindow *Window) {
    MarkFront(Window);
    if (!_Places.empty())
        setDockHostABCs(getDockHostABCs());
}

void TyElbow::setDockHostABCs(const Ref<IyDockHostABCs> &Wanted) {
    const QRect Client = contentsRect();
    // This runs before the areas are computed because the areas must follow the folded sizes, and
    // because _Places and _Fronts are read below.
    const Ref<IyDockHostABCs> DockHostABCs = ShareAsTabs(Wanted);
    const Ref<IyDockHostAreas> Areas = New<CyDockHostAreas>(DockHostABCs, _Direction, Client.width(), Client.height());
    const int32_t Count = _DockHostWrappers->getCount();
    // A lone gap fills the whole area, so a window can be dropped anywhere in it.
    if (Count == 1) {
        _DockHostWrappers->getDockHostWrappers(0)->SetBounds(Client.left(), Client.top(), Client.width(),
                                                             Client.height());
        _DockHostWrappers->getDockHostWrappers(0)->setCursor(Qt::ArrowCursor);
        return;
    }
    // The windows behind others in a place are hidden with their hosts (so
    // they neither paint nor take the focus); the one in front shows the
    // place's tabs.
    std::vector<std::vector<TyWindow *>> TabsOf(Count);
    // Worked out for every host first, so the next loop can also clear tabs and show hosts that
    // have left a shared place.
    std::vector<bool> Behind(Count, false);
    for (size_t p = 0; p < _Places.size(); ++p) {
        const std::vector<int32_t> &Place = _Places[p];
        if (Place.size() < 2)
            continue;
        std::vector<TyWindow *> Tabs;
        for (const int32_t i : Place) {
            Tabs.push_back(_DockHostWrappers->getDockHostWrappers(i)->getWindow());
            Behind[i] = i != _Fronts[p];
        }
        TabsOf[_Fronts[p]] = Tabs;
    }
    // A gap may be the host of a window that was behind another and left.
    for (int32_t i = 0; i < Count; ++i) {
        TyDockHost *Host = _DockHostWrappers->getDockHostWrappers(i)->getDockHost();
        Host->setTabs(TabsOf[i]);
        // isHidden tells whether the host itself was hidden; isVisible would also be false while
        // the area is not on screen yet. The comparison skips hosts already in the right state.
        if (Host->isHidden() != Behind[i])
            Host->setVisible(!Behind[i]);
    }
    const Qt::CursorShape Sizing = _Direction == TyDockHostDirection::dirHorizontal ? Qt::SizeHorCursor
                                                                                    : Qt::SizeVerCursor;
    for (int32_t i = 0; i < Count; ++i) {
        // The areas are computed from a width and a height alone, so they are moved by the corner
        // of the contents rectangle.
        const QRect R = Areas->getDockHostAreas(i)->getRect().translated(Client.topLeft());
        const Ref<IyDockHostWrapper> Wrapper = _DockHostWrappers->getDockHostWrappers(i);
        Wrapper->SetBounds(R.left(), R.top(), R.width(), R.height());
        // The sizing cursor appears over the inner gaps, the same positions at which
        // DockHostMouseDownEvent starts a drag.
        Wrapper->setCursor(i % 2 == 0 && i > 0 && i < Count - 1 ? Sizing : Qt::ArrowCursor);
        // A host moved onto where another's tab row was paints itself
        // whole: what Qt moves along would keep the old row's pixels.
        if (!_Places.empty())
            Wrapper->getDockHost()->getPanel()->update();
    }
    for (int32_t i = 1; i < Count; i += 2) {
        TyWindow *W = _DockHostWrappers->getDockHostWrappers(i)->getWindow();
        if (!W)
            continue;
        // Across the row the preferred size becomes the area's own extent; along it the window
        // keeps the preferred size it had. Both minimums are carried over.
        const Ref<IyDockHostGeometry2D> G = W->getGeometry2D();
        if (_Direction == TyDockHostDirection::dirHorizontal)
            W->setGeometry2D(New<CyDockHostGeometry2D>(
                New<CyDockHostGeometry>(G->getGeometryX()->getMin(), G->getGeometryX()->getPreferred()),
                New<CyDockHostGeometry>(G->getGeometryY()->getMin(), height())));
        else
            W->setGeometry2D(New<CyDockHostGeometry2D>(
                New<CyDockHostGeometry>(G->getGeometryX()->getMin(), width()),
                New<CyDockHostGeometry>(G->getGeometryY()->getMin(), G->getGeometryY()->getPreferred())));
    }
}

// One geometry per host in the order of getDockHostABCs, as _Layout is given both lists together.
// Gaps have equal minimum and preferred lengths; a window's come from its own geometry along the
// direction.
Ref<IyDockHostGeometries> TyElbow::getDockHostGeometries() {
    const Ref<IyDockHostGeometries> Geometries = New<CyDockHostGeometries>();
    const int32_t Count = _DockHostWrappers->getCount();
    if (Count == 1) {
        Geometries->InsertAtEnd(New<CyDockHostGeometry>(0, -1));
        return Geometries;
    }
    const int32_t Gap = AdjustDPIValue(5);
    for (int32_t i = 0; i < Count; ++i) {
        if (i == 0 || i == Count - 1)
            Geometries->InsertAtEnd(New<CyDockHostGeometry>(AdjustDPIValue(0), AdjustDPIValue(0)));
        else if (i % 2 == 0)
            Geometries->InsertAtEnd(New<CyDockHostGeometry>(Gap, Gap));
        else
            Geometries->InsertAtEnd(getDockHostGeometry(_DockHostWrappers->getDockHostWrappers(i)->getDockHost()));
    }
    return Geometries;
}

// Takes a dock host as well as a window. Without a window behind it the answer is a minimum and a
// preferred size of 0.
Ref<IyDockHostGeometry> TyElbow::getDockHostGeometry(QWidget *Object_) {
    TyWindow *W = WindowOf(Object_);
    if (!W)
        return New<CyDockHostGeometry>(0, 0);
    return W->getGeometry2D()->getGeometry(_Direction);
}

Ref<IyDockHostAreas> TyElbow::getDockHostAreas() {
    return New<CyDockHostAreas>(getDockHostABCs(), _Direction, contentsRect().width(), contentsRect().height());
}

// Reads the present sizes from the hosts, fits them to the new length and applies them.
void TyElbow::Relayout() {
    setDockHostABCs(_Layout->Stretch(getDockHostABCs(), getDockHostGeometries(), getWidthOrHeight(_Direction)));
}

void TyElbow::resizeEvent(QResizeEvent *Event) {
    TWinControlVirtual::resizeEvent(Event);
    Relayout();
}

void TyElbow::paintEvent(QPaintEvent *) {
    // The dock hosts cover the client area; a border of width 0 shows nothing.
}

void TyElbow::DockHostDockDropEvent(QWidget *Sender, TyWindow *Source) {
    // A window docked into a place it shares is the one shown there.
    MarkFront(Source);
    const int32_t i = FindSender(Sender);
    // The sizes are computed while the list still has its old length, because the layout is given
    // sizes and geometries of the present hosts and the position i in them.
    const Ref<IyDockHostABCs> Sizes = _Layout->Dock(getDockHostABCs(), getDockHostGeometries(), i,
                                                    getDockHostGeometry(Source), getWidthOrHeight(_Direction));
    // The drop target becomes the window's host and gets a gap on either side. The one after goes
    // in first: inserting before i moves the host to i + 1, and i would then name the new gap. A
    // drop on position 2 leaves gaps at 2 and 4 and the window at 3.
    _DockHostWrappers->InsertAfter(i, CreateDockHost());
    _DockHostWrappers->InsertBefore(i, CreateDockHost());
    setDockHostABCs(Sizes);
    ElbowEventListener()->DockWindowEvent(this, Source);
}

void TyElbow::DockHostDockOverEvent(QWidget *Sender, TyWindow *Source, QRect &DockRect, const QPoint &MousePos,
                                    bool &Accept) {
    DockHostGetSiteInfoEvent(Sender, Source, DockRect, MousePos, Accept);
}

void TyElbow::DockHostGetSiteInfoEvent(QWidget *Sender, TyWindow *DockClient, QRect &InfluenceRect, const QPoint &,
                                       bool &CanDock) {
    TyWindow *Owner = qobject_cast<TyWindow *>(parentWidget());
    TyRect32 R = ToRect32(InfluenceRect);
    // View works on R by pointer, so its setters change R, which is then turned back into
    // InfluenceRect.
    CyDockHostRect View(&R);
    const int32_t Count = _DockHostWrappers->getCount();
    if (Count == 1) {
        // The whole area: the first window fills it.
        const Ref<IyDockHostABCs> Sizes = _Layout->Dock(getDockHostABCs(), getDockHostGeometries(), 0,
                                                        getDockHostGeometry(DockClient), getWidthOrHeight(_Direction));
        // The layout of a first window is tried without being applied. It has three entries, and
        // the lengths at 0 and 2 are taken off the rectangle, which leaves what the window would
        // fill.
        View.setLeftOrTop(_Direction, View.getLeftOrTop(_Direction) + Sizes->getDockHostABCs(0)->getWidthOrHeight());
        View.setRightOrBottom(_Direction,
                              View.getRightOrBottom(_Direction) - Sizes->getDockHostABCs(2)->getWidthOrHeight());
        InfluenceRect = FromRect32(R);
        CanDock = Owner && Owner->CanDock(DockClient, 1);
        return;
    }
    const int32_t i = FindSender(Sender);
    // Odd positions hold windows; a drop goes into a gap beside them, never onto the window's
    // host.
    if (i % 2 == 1) {
        CanDock = false;
        return;
    }
    // Gaps are too thin to hit with the mouse, so the rectangle reaches into the neighbouring
    // windows: 48 inwards from an end gap, 24 to both sides from an inner one. An inner gap of 5
    // thus reacts over 24 + 5 + 24 = 53 pixels.
    if (i == 0) {
        View.setRightOrBottom(_Direction, View.getRightOrBottom(_Direction) + 48);
    } else if (i == Count - 1) {
        View.setLeftOrTop(_Direction, View.getLeftOrTop(_Direction) - 48);
    } else {
        View.setLeftOrTop(_Direction, View.getLeftOrTop(_Direction) - 24);
        View.setRightOrBottom(_Direction, View.getRightOrBottom(_Direction) + 24);
    }
    InfluenceRect = FromRect32(R);
    CanDock = Owner && Owner->CanDock(DockClient, i);
}

void TyElbow::DockHostUndockEvent(QWidget *Sender, TyWindow *Client, QWidget *, bool &Allow) {
    const int32_t i = FindSender(Sender);
    // As for a drop, the sizes are computed before the list changes.
    const Ref<IyDockHostABCs> Sizes = _Layout->Undock(getDockHostABCs(), getDockHostGeometries(), i,
                                                      getWidthOrHeight(_Direction));
    // The window's host stays as the gap where its neighbours meet, and the gaps around it go. The
    // later one is removed first, since removing i - 1 would shift it. Undocking position 3
    // removes 4 and then 2, and the old host ends up at 2, an even position.
    _DockHostWrappers->Remove(i + 1);
    _DockHostWrappers->Remove(i - 1);
    setDockHostABCs(Sizes);
    Allow = true;
    ElbowEventListener()->UndockWindowEvent(this, Client);
}

void TyElbow::DockHostChangedEvent(TyDockHost *Sender) {
    const int32_t i = FindSender(Sender);
    const Ref<IyDockHostWrapper> Wrapper = _DockHostWrappers->getDockHostWrappers(i);
    // A gap reports changes too but has nothing to undock.
    if (!Wrapper->getWindow())
        return;
    Wrapper->UndockWindow();
    ElbowEventListener()->DoneUndockEvent(this, Wrapper->getDockHost());
}

void TyElbow::DockHostManualFloatEvent(TyDockHost *Sender) { ElbowEventListener()->DoneUndockEvent(this, Sender); }

void TyElbow::DockHostMouseDownEvent(QWidget *Sender, Qt::MouseButton, Qt::KeyboardModifiers, int32_t X, int32_t Y) {
    const int32_t Count = _DockHostWrappers->getCount();
    if (Count == 1)
        return;
    const int32_t i = FindSender(Sender);
    // Only a gap between two windows can be dragged; the end gaps have a neighbour on one side
    // alone.
    if (i % 2 != 0 || i == 0 || i == Count - 1)
        return;
    const int32_t P = _Direction == TyDockHostDirection::dirHorizontal ? X : Y;
    // Between places shared as tabs the splitter moves the ends of the
    // windows shown on either side.
    const Ref<IyDockHostWrapper> Prev = _DockHostWrappers->getDockHostWrappers(ShownHostOf(i - 1));
    const Ref<IyDockHostWrapper> Next = _DockHostWrappers->getDockHostWrappers(ShownHostOf(i + 1));
    // The bar may go as far as each neighbour can shrink. Pressed at 3, with 200 before it
    // (minimum 80) and 150 after it (minimum 100), Min is 3 - 120 = -117 and Max is 3 + 50 = 53.
    const int32_t Min = P - (Prev->getWidthOrHeight(_Direction) - getDockHostGeometry(Prev->getDockHost())->getMin());
    const int32_t Max = P + (Next->getWidthOrHeight(_Direction) - getDockHostGeometry(Next->getDockHost())->getMin());
    // Cleared first because New builds the new splitter before the assignment lets go of the old
    // one, and two drags would exist for a moment.
    _Splitter = nullptr;
    _Splitter = New<CyElbowSplitter>(_Direction, this, _DockHostWrappers->getDockHostWrappers(i), Min, Max, P);
    _Splitter->MoveTo(X, Y);
}

void TyElbow::DockHostMouseMoveEvent(QWidget *, Qt::KeyboardModifiers, int32_t X, int32_t Y) {
    if (_Splitter)
        _Splitter->MoveTo(X, Y);
}

void TyElbow::DockHostMouseUpEvent(QWidget *Sender, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) {
    // The drag may already have ended because the mouse capture was lost.
    if (!_Splitter)
        return;
    const int32_t i = FindSender(Sender);
    const Ref<IyDockHostABCs> Sizes = getDockHostABCs();
    // A start of -1 means the drag was cancelled, and the sizes are applied unchanged. A drag from
    // 3 to 43 gives an offset of 40.
    const int32_t Offset = _Splitter->getXorY_Start() == -1 ? 0 : _Splitter->getXorY_() - _Splitter->getXorY_Start();
    const Ref<IyDockHostABC> Prev = Sizes->getDockHostABCs(i - 1), Next = Sizes->getDockHostABCs(i + 1);
    // What one side gains the other loses, so the total length stays: 200 and 150 with an offset
    // of 40 become 240 and 110. The direct neighbour may be a hidden host of length 0 and even go
    // negative here; ShareAsTabs sums each place, so the change still reaches the window shown.
    Prev->setWidthOrHeight(Prev->getWidthOrHeight() + Offset);
    Next->setWidthOrHeight(Next->getWidthOrHeight() - Offset);
    _Splitter = nullptr;
    setDockHostABCs(Sizes);
    ElbowEventListener()->ResizeWindowEvent(this);
}

void TyElbow::DockHostMouseCaptureLostEvent(QWidget *) {
    // Without the mouse the release never comes: the drag ends unapplied.
    _Splitter = nullptr;
}
