// The docking workbench on the offscreen platform: docking areas and their
// dock hosts, splitters, tool windows, drags, boxes made on the spot, the
// workbench's fading and the layout file; and a docked layout and a floating
// tool window written as PNG files for a person to look at.
#include "Workbench/DockHostWrapper_y.h"
#include "Workbench/DragDockObject_y.h"
#include "Workbench/ElbowEventHandler_y.h"
#include "Workbench/Elbow_y.h"
#include "Workbench/FontManager_y.h"
#include "Workbench/ToolWindow_y.h"
#include "Workbench/WindowBox_y.h"
#include "Workbench/WindowLocation_y.h"
#include "Workbench/WindowManager_y.h"

#include "Drawing/ThemeColors_y.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>

#include <tuple>

namespace {

// Keeps one docking area as large as the window. Its width of 805 suits two docked windows: 5
// pixels of splitter leave 800 for them.
class TyTestMainWindow : public TyWindow {
public:
    TyTestMainWindow() {
        // resizeEvent uses Elbow without a check, so the area must exist before the window can get
        // its first size.
        Elbow = new TyElbow(this);
        Elbow->setBorder(true);
        resize(805, 400);
    }
    TyElbow *Elbow;

protected:
    void resizeEvent(QResizeEvent *Event) override {
        Elbow->setGeometry(rect());
        TyWindow::resizeEvent(Event);
    }
};

// A tool window with a list as its client control, which gives it something that can take the
// focus, as the Esc test wants.
class TyTestToolWindow : public TyToolWindow {
public:
    TyTestToolWindow() {
        auto *List = new QListWidget(this);
        List->addItems({QStringLiteral("alpha"), QStringLiteral("beta")});
        setClientControl(List);
    }
};

// Pads the number to twelve decimal digits, so GUID(101) ends in 000000000101. Layout texts and
// identifiers made from the same number therefore agree.
QString GUID(int N) { return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(N, 12, 10, QLatin1Char('0')); }
Ref<IyWindowManagerGroupID> GroupID(int N) { return New<CyWindowManagerGroupID>(New<CyGUID>(GUID(N))); }
// Adds 100 so that window identifiers stay clear of the group numbers used here, which are below
// 100: WindowID(0), the main window, is GUID(100) in the layout texts.
Ref<IyWindowManagerWindowID> WindowID(int N) { return New<CyWindowManagerWindowID>(New<CyGUID>(GUID(100 + N))); }

// Groups: 1 main, 2 box A (in main), 3 box B (in A), 4 box C (in B); 5 tool
// windows (in C), 6 tool windows that dock into A.
enum { gMain = 1, gBoxA, gBoxB, gBoxC, gTool, gToolA };

class Docking : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops a manager that may be left from before, so that the test starts with no groups and
        // no windows.
        FinalizeWindowManager();
        InitializeWindowManager();
        // The font manager is not reset between tests, so the fonts are registered the first time
        // only; the bar font itself is set each time, to undo a change.
        if (FontManager()->getCount() == 0)
            RegisterFonts();
        FontManager()->setFonts(BarFontGUID, TyManagedFont{QStringLiteral("DejaVu Sans"), 15});
        // The order matters: a window is registered under a group, and creating it looks up the
        // registration and then runs the group's class factory. The cast below holds because that
        // factory makes a TyTestMainWindow.
        Register();
        Windows()->RegisterWindow(WindowID(0), GroupID(gMain));
        Main = static_cast<TyTestMainWindow *>(Windows()->CreateWindow(WindowID(0)));
        Main->show();
    }
    void TearDown() override { FinalizeWindowManager(); }

    // Kept apart from SetUp because tests that imitate a new program run initialise the manager
    // again and then need the same groups without a window.
    static void Register() {
        const auto Groups = WindowManager()->getGroups();
        const TyWindowClass MainClass{QStringLiteral("TyTestMainWindow"),
                                      [] { return static_cast<TyWindow *>(new TyTestMainWindow); }};
        const TyWindowClass ToolClass{QStringLiteral("TyTestToolWindow"),
                                      [] { return static_cast<TyWindow *>(new TyTestToolWindow); }};
        // Minimum and preferred length in one direction; the first geometry of a group is the
        // horizontal one. A preferred length of -1 asks for no length of its own, and windows that
        // have it share what is left.
        const auto Geometry = [](int Min, int Preferred) { return New<CyDockHostGeometry>(Min, Preferred); };
        // Nothing registers group 0, so the main window has no group to dock into. It is the end
        // of the chain that the box tests climb.
        Groups->RegisterGroup(GroupID(gMain), MainClass, GroupID(0), Geometry(0, -1), Geometry(0, -1));
        Groups->RegisterGroup(GroupID(gBoxA), TyWindowBox::WindowClass(), GroupID(gMain), Geometry(0, -1),
                              Geometry(0, -1));
        Groups->RegisterGroup(GroupID(gBoxB), TyWindowBox::WindowClass(), GroupID(gBoxA), Geometry(0, -1),
                              Geometry(0, -1));
        Groups->RegisterGroup(GroupID(gBoxC), TyWindowBox::WindowClass(), GroupID(gBoxB), Geometry(0, -1),
                              Geometry(0, -1));
        // A tool window of this group is three boxes away from the main window, C in B in A, while
        // one of gToolA needs box A alone or can be docked straight into an area in these tests.
        Groups->RegisterGroup(GroupID(gTool), ToolClass, GroupID(gBoxC), Geometry(100, 200), Geometry(21, 200));
        Groups->RegisterGroup(GroupID(gToolA), ToolClass, GroupID(gBoxA), Geometry(100, -1), Geometry(21, 200));
    }

    static Ref<IyWindowManagerWindows> Windows() { return WindowManager()->getWindows(); }

    // Makes a window that floats and is not yet docked. An empty caption is replaced by a numbered
    // one, so a test that wants no caption has to clear it afterwards.
    TyWindow *Make(int Group, const QString &Caption = QString()) {
        TyWindow *W = Windows()->CreateWindow(GroupID(Group));
        W->setCaptionW(Caption.isEmpty() ? QStringLiteral("Window %1").arg(++_Made) : Caption);
        return W;
    }

    // Lists the lengths along the area's direction, gaps and windows in turn: even indexes are
    // gaps, odd ones windows, so n windows on places of their own give 2n + 1 entries.
    static std::vector<int32_t> Lengths(TyElbow *Elbow) {
        std::vector<int32_t> Result;
        const Ref<IyDockHostABCs> ABCs = Elbow->getDockHostABCs();
        for (int32_t i = 0; i < ABCs->getCount(); ++i)
            Result.push_back(ABCs->getDockHostABCs(i)->getWidthOrHeight());
        return Result;
    }

    // The panel is the widget that the area's mouse and drag handlers take as the sender, so tests
    // name a gap or window by its index through this.
    static QWidget *PanelAt(TyElbow *Elbow, int32_t i) {
        return Elbow->getDockHostWrappers()->getDockHostWrappers(i)->getDockHost()->getPanel();
    }

    TyTestMainWindow *Main = nullptr;
    int _Made = 0;
};

} // namespace

TEST_F(Docking, RowOfDockHostsGrowsAndShrinksByTwo) {
    TyElbow *Area = Main->Elbow;
    // An empty area still has one dock host, the gap that takes the first window.
    ASSERT_EQ(Area->getDockHostWrappers()->getCount(), 1);
    TyWindow *A = Make(gToolA);
    Area->DockWindow(A, 0);
    EXPECT_EQ(Lengths(Area), (std::vector<int32_t>{0, 805, 0}));
    TyWindow *B = Make(gToolA);
    // The hosts are now gap, A, gap, so index 2 is the gap behind A. Docking splits that gap in
    // two around the new window, which adds two hosts.
    Area->DockWindow(B, 2);
    const std::vector<int32_t> L = Lengths(Area);
    ASSERT_EQ(L.size(), 5u);
    EXPECT_EQ(L[0], 0);
    EXPECT_EQ(L[2], 5);
    EXPECT_EQ(L[4], 0);
    // Only the sum is fixed, 805 less the inner gap of 5, because how the two windows divide it is
    // not what this test is about.
    EXPECT_EQ(L[1] + L[3], 800);
    // Only the inner gap is a splitter.
    const auto Cursor = [&](int32_t i) { return Area->getDockHostWrappers()->getDockHostWrappers(i)->getCursor(); };
    EXPECT_EQ(Cursor(2), Qt::SizeHorCursor);
    EXPECT_EQ(Cursor(0), Qt::ArrowCursor);
    EXPECT_EQ(Cursor(4), Qt::ArrowCursor);
    EXPECT_EQ(B->getParentWindow(), Main);
    // B was docked after A and so remembers A as its previous sibling. The list ends each
    // identifier with the separator, the last one too.
    EXPECT_EQ(B->getPreviousSiblingWindowIDs()->getText(QStringLiteral(";")), A->getWindowID()->getToStr() + u';');
    // Each docked window remembers the area's height as its preferred one.
    EXPECT_EQ(A->getGeometry2D()->getGeometryY()->getPreferred(), Area->height());

    // Index 1 is A. Its host leaves together with one neighbouring gap, which takes the row from
    // five hosts back to three and keeps gaps at both ends.
    Area->UndockWindow(1);
    EXPECT_EQ(Area->getDockHostWrappers()->getCount(), 3);
    EXPECT_EQ(A->getParentWindow(), nullptr);
    EXPECT_TRUE(A->getIsFloating());
    EXPECT_EQ(Area->getDockedWindows(), std::vector<TyWindow *>{B});
}

TEST_F(Docking, SiteQueryWidensGapsAndRefusesWindows) {
    TyElbow *Area = Main->Elbow;
    TyWindow *Client = Make(gBoxA);
    // The rectangle of the dragged window: its left edge at 100 and 50 wide. The expected
    // rectangles below are changes to these two values.
    QRect Rect(100, 0, 50, 400);
    bool CanDock = false;
    // An empty area offers itself whole.
    Area->DockHostGetSiteInfoEvent(PanelAt(Area, 0), Client, Rect, QPoint(), CanDock);
    EXPECT_TRUE(CanDock);
    EXPECT_EQ(Rect, QRect(100, 0, 50, 400));
    Area->DockWindow(Make(gToolA), 0);
    Area->DockWindow(Make(gToolA), 2);

    // Two windows give the indexes gap 0, window 1, gap 2, window 3, gap 4. Each gap ends up 48
    // wider, 50 + 48 = 98; the inner one gains half of it on the left, 100 - 24 = 76, and the last
    // one all of it, 100 - 48 = 52.
    struct {
        int32_t Index;
        QRect Expected;
        bool CanDock;
    } Cases[] = {
        {0, QRect(100, 0, 98, 400), true},  // end gap: 48 further
        {2, QRect(76, 0, 98, 400), true},   // inner gap: 24 on each side
        {4, QRect(52, 0, 98, 400), true},   // last gap: starts 48 earlier
        {1, QRect(100, 0, 50, 400), false}, // a docked window
    };
    for (const auto &Case : Cases) {
        QRect R(100, 0, 50, 400);
        // Starts as the opposite of the expected answer, so a handler that leaves the flag
        // untouched fails the case.
        bool Can = !Case.CanDock;
        Area->DockHostGetSiteInfoEvent(PanelAt(Area, Case.Index), Client, R, QPoint(), Can);
        EXPECT_EQ(R, Case.Expected) << Case.Index;
        EXPECT_EQ(Can, Case.CanDock) << Case.Index;
    }
    // The main window's group has no parent: no box is made around a window
    // of the group below box A's.
    QRect R(0, 0, 10, 10);
    bool Can = true;
    // The dragged box B belongs in a box A, and the area belongs to the main window. The answer
    // has to be no even over a gap, which would take a box A as the cases above show.
    Area->DockHostGetSiteInfoEvent(PanelAt(Area, 2), Make(gBoxB), R, QPoint(), Can);
    EXPECT_FALSE(Can);
}

TEST_F(Docking, CaptionBandHitsAndButtons) {
    TyElbow *Area = Main->Elbow;
    auto *Tool = static_cast<TyToolWindow *>(Make(gToolA, QStringLiteral("Files")));
    Area->DockWindow(Tool, 0);
    TyDockHost *Host = DockHostOf(Tool);
    ASSERT_NE(Host, nullptr);
    TyDockManager *Manager = Host->getDockManager();
    EXPECT_EQ(Manager->getCaptionHeight(Tool), 27);
    // The host draws the band of 27 pixels and places the window right below it, so the window's
    // own y equals the band's height.
    EXPECT_EQ(Tool->y(), 27);
    const QRect Close = Manager->getCloseButtonRect(Tool, TyCoordinates::coDockSite);
    const QRect Float = Manager->getFloatButtonRect(Tool, TyCoordinates::coDockSite);
    // Left plus width is used for the far edge because QRect::right() is one pixel less. The close
    // button ends 8 pixels before the host's edge and the float button touches it on the left.
    EXPECT_EQ(Host->width() - (Close.left() + Close.width()), 8);
    EXPECT_EQ(Float.left() + Float.width(), Close.left());
    // The float button answers with HTSIZE. A point below the 27 pixels of the band belongs to the
    // window, so the manager answers HTNOWHERE there.
    struct {
        QPoint Pos;
        int32_t Hit;
    } Cases[] = {
        {QPoint(20, 10), HTCAPTION}, {Close.center(), HTCLOSE}, {Float.center(), HTSIZE}, {QPoint(20, 100), HTNOWHERE}};
    for (const auto &Case : Cases) {
        // -1 is none of the expected codes, so a HitTest that does not write its result cannot
        // pass by chance.
        int32_t Hit = -1;
        Manager->HitTest(Case.Pos, Hit);
        EXPECT_EQ(Hit, Case.Hit) << Case.Pos.x() << "," << Case.Pos.y();
    }
    // Tag 1: no buttons, a hit on the band is the caption.
    Tool->setProperty("Tag", 1);
    int32_t Hit = -1;
    // The same point answered HTCLOSE a moment ago. The tag is read at the time of the hit,
    // without the window being docked again.
    Manager->HitTest(Close.center(), Hit);
    EXPECT_EQ(Hit, HTCAPTION);
}

TEST_F(Docking, FloatingToolWindowFrame) {
    auto *Tool = static_cast<TyToolWindow *>(Make(gTool, QStringLiteral("Outline")));
    Tool->resize(300, 200);
    Tool->show();
    EXPECT_TRUE(Tool->getSizeable());
    EXPECT_EQ(Tool->getCaptionHeight(), 27);
    // From 300 by 200 the border takes 4 on each side and the caption 27 at the top: x 4, y 4 + 27
    // = 31, width 300 - 8 = 292, height 200 - 31 - 4 = 165.
    EXPECT_EQ(Tool->getClientArea(), QRect(4, 31, 292, 165));
    const QRect Close = Tool->getCaptionButton(TyButtonType::btClose)->getArea();
    EXPECT_EQ(Tool->getCaptionArea().right() + 1 - (Close.left() + Close.width()), 8);
    Main->Elbow->DockWindow(Make(gToolA), 0);
    // Docked: no border, no caption of its own.
    Tool->BorderStyleChanged(true);
    // Tool itself was not put into the area. The call above switches it to the docked look, and
    // the client area then has to fill the whole window.
    EXPECT_EQ(Tool->getCaptionHeight(), 0);
    EXPECT_EQ(Tool->getClientArea(), Tool->rect());
}

TEST_F(Docking, SplitterRangeReleaseEscAndLostMouse) {
    TyElbow *Area = Main->Elbow;
    TyWindow *A = Make(gToolA), *B = Make(gToolA);
    Area->DockWindow(A, 0);
    Area->DockWindow(B, 2);
    // Sets minimum widths of 100 for A and 150 for B and leaves the vertical geometry as it is.
    // These minimums are what the splitter's range is computed from.
    A->setGeometry2D(New<CyDockHostGeometry2D>(New<CyDockHostGeometry>(100, -1), A->getGeometry2D()->getGeometryY()));
    B->setGeometry2D(New<CyDockHostGeometry2D>(New<CyDockHostGeometry>(150, -1), B->getGeometry2D()->getGeometryY()));
    const auto Reset = [&] {
        // Puts fixed lengths into the area, 300 + 5 + 500 = 805, so that each part of the test
        // starts from known numbers.
        Area->setDockHostABCs(New<CyDockHostABCs>(std::initializer_list<int32_t>{0, 300, 5, 500, 0}));
    };
    Reset();
    QWidget *Gap = PanelAt(Area, 2);
    // Pressed 2 pixels inside the gap. Later positions are in the same coordinates, so the
    // distance dragged is the position less 2.
    Area->DockHostMouseDownEvent(Gap, Qt::LeftButton, {}, 2, 10);
    ASSERT_TRUE(Area->getSplitter());
    EXPECT_NE(Area->getSplitter()->getBar(), nullptr);
    Area->DockHostMouseMoveEvent(Gap, {}, -1000, 10);
    // A can give up 300 - 100 = 200 pixels, so the lowest position is 2 - 200 = -198. B can give
    // up 500 - 150 = 350, so the highest is 2 + 350 = 352.
    EXPECT_EQ(Area->getSplitter()->getXorY_(), -198);
    Area->DockHostMouseMoveEvent(Gap, {}, 1000, 10);
    EXPECT_EQ(Area->getSplitter()->getXorY_(), 352);
    // 102 - 2 = 100 pixels go from B to A on release, so 300 and 500 become 400 and 400.
    Area->DockHostMouseMoveEvent(Gap, {}, 102, 10);
    Area->DockHostMouseUpEvent(Gap, Qt::LeftButton, {}, 102, 10);
    EXPECT_FALSE(Area->getSplitter());
    EXPECT_EQ(Lengths(Area), (std::vector<int32_t>{0, 400, 5, 400, 0}));

    // Esc to the focused control cancels: the bar goes, lengths stay.
    Reset();
    // Esc reaches the splitter through the control that has the focus. Where the platform gives no
    // control the focus, the key is handed to the splitter directly, so the rest of the test still
    // runs.
    A->setFocus();
    QWidget *Focus = QApplication::focusWidget();
    Area->DockHostMouseDownEvent(Gap, Qt::LeftButton, {}, 2, 10);
    Area->DockHostMouseMoveEvent(Gap, {}, 60, 10);
    if (Focus) {
        QKeyEvent Esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(Focus, &Esc);
    } else {
        Area->getSplitter().as<CyElbowSplitter>()->KeyDownEvent(Qt::Key_Escape);
    }
    // After Esc the splitter object stays until the button is released, but its start of -1 marks
    // it as cancelled. The release that follows must therefore move nothing, although the mouse is
    // 58 pixels away.
    EXPECT_EQ(Area->getSplitter()->getXorY_Start(), -1);
    EXPECT_EQ(Area->getSplitter()->getBar(), nullptr);
    Area->DockHostMouseUpEvent(Gap, Qt::LeftButton, {}, 60, 10);
    EXPECT_EQ(Lengths(Area), (std::vector<int32_t>{0, 300, 5, 500, 0}));

    // The gap loses the mouse: no drag is left behind, no bar shows.
    Area->DockHostMouseDownEvent(Gap, Qt::LeftButton, {}, 2, 10);
    // A QPointer becomes null when its widget is deleted, which is how the test sees that the bar
    // is gone and not just hidden.
    QPointer<QWidget> Bar = Area->getSplitter()->getBar();
    Area->DockHostMouseCaptureLostEvent(Gap);
    EXPECT_FALSE(Area->getSplitter());
    EXPECT_TRUE(Bar.isNull());
    // A release that arrives after the capture was lost finds no splitter and has to leave the
    // lengths alone.
    Area->DockHostMouseUpEvent(Gap, Qt::LeftButton, {}, 300, 10);
    EXPECT_EQ(Lengths(Area), (std::vector<int32_t>{0, 300, 5, 500, 0}));
}

TEST_F(Docking, WindowDroppedOneLevelTooHighGetsABox) {
    TyWindow *BoxB = Make(gBoxB);
    TyWindow *BoxA = Make(gBoxA);
    Main->Elbow->DockWindow(BoxA, 0);
    BoxA->getElbow()->DockWindow(BoxB, 0);
    // Directions alternate with the nesting: the main area is a row, box A in it a column, box B a
    // row again, and the box C made below a column.
    EXPECT_EQ(BoxA->getElbow()->getDirection(), TyDockHostDirection::dirVertical);
    EXPECT_EQ(BoxB->getElbow()->getDirection(), TyDockHostDirection::dirHorizontal);
    TyWindow *Tool = Make(gTool);
    // The tool window's group docks into box C, yet the target is box B, one level up. The area
    // therefore makes a box C, docks that into B and puts the tool window inside it.
    BoxB->getElbow()->DockWindow(Tool, 0);
    TyWindow *Holder = Tool->getParentWindow();
    ASSERT_NE(Holder, nullptr);
    EXPECT_NE(Holder, BoxB);
    EXPECT_TRUE(Holder->getGroupID()->IsSameAsObject(GroupID(gBoxC)));
    EXPECT_EQ(Holder->getParentWindow(), BoxB);
    EXPECT_EQ(Holder->getElbow()->getDirection(), TyDockHostDirection::dirVertical);
    // The new box keeps the tool window's horizontal preferences.
    EXPECT_EQ(Holder->getGeometry2D()->getGeometryX()->getToStr(), QStringLiteral("(100,200)"));
}

TEST_F(Docking, EmptiedNestedBoxesHideOutward) {
    TyWindow *BoxA = Make(gBoxA), *BoxB = Make(gBoxB), *BoxC = Make(gBoxC);
    Main->Elbow->DockWindow(BoxA, 0);
    BoxA->getElbow()->DockWindow(BoxB, 0);
    BoxB->getElbow()->DockWindow(BoxC, 0);
    TyWindow *Tool = Make(gTool);
    BoxC->getElbow()->DockWindow(Tool, 0);
    ASSERT_FALSE(BoxA->isHidden());
    // Hiding the tool window empties C; an empty C is hidden and undocked, which empties B, and so
    // on to A. The main area is left with its single gap.
    Windows()->Hide(Tool->getWindowID());
    EXPECT_TRUE(BoxC->isHidden());
    EXPECT_TRUE(BoxB->isHidden());
    EXPECT_TRUE(BoxA->isHidden());
    EXPECT_EQ(Main->Elbow->getDockHostWrappers()->getCount(), 1);
    // Shown again, the tool window brings its boxes back into their places.
    Windows()->Show(Tool->getWindowID(), false);
    // It is the same BoxC object as before: the boxes were kept while hidden because the tool
    // window remembers where it was docked.
    EXPECT_EQ(Tool->getParentWindow(), BoxC);
    EXPECT_FALSE(BoxC->isHidden());
}

TEST_F(Docking, DockEachSideFloatAndDockBack) {
    TyElbow *Area = Main->Elbow;
    TyWindow *Middle = Make(gToolA);
    Area->DockWindow(Middle, 0);
    TyWindow *Left = Make(gToolA), *Right = Make(gToolA);
    // Index 0 is the gap before Middle. The hosts are then gap, Left, gap, Middle, gap, so Right
    // goes to index 4, the gap at the end.
    Area->DockWindow(Left, 0);
    Area->DockWindow(Right, 4);
    EXPECT_EQ(Area->getDockedWindows(), (std::vector<TyWindow *>{Left, Middle, Right}));
    // Each window is floated and docked back by itself while the other two stay, so the first,
    // middle and last place are each tried, and the order must come out unchanged.
    for (TyWindow *W : {Left, Middle, Right}) {
        W->ToggleDockOrFloat();
        EXPECT_TRUE(W->getIsFloating());
        EXPECT_EQ(W->getParentWindow(), nullptr);
        EXPECT_FALSE(W->isHidden());
        W->ToggleDockOrFloat();
        EXPECT_EQ(W->getParentWindow(), Main);
        EXPECT_EQ(Area->getDockedWindows(), (std::vector<TyWindow *>{Left, Middle, Right}));
    }
}

TEST_F(Docking, DragEndsForAnyFloatingWindow) {
    TyElbow *Area = Main->Elbow;
    Area->DockWindow(Make(gToolA), 0);
    // A floating box dragged onto the main window's end gap docks there.
    TyWindow *Box = Make(gBoxA);
    Box->resize(200, 150);
    Box->show();
    Box->getElbow()->DockWindow(Make(gToolA), 0);
    // 10 pixels in from the right edge is over the window already docked, since the end gap itself
    // has no width. The drop still has to find that gap.
    const QPoint Target = Area->mapToGlobal(QPoint(Area->width() - 10, 100));
    {
        // The drag object lives in a block of its own, so that it is destroyed before the results
        // are checked.
        TDragDockObjectTransparent Drag(Box);
        // The first move onto the target leaves the preview form fully transparent, and the second
        // move at the same point shows it with alpha 100. The repeated call is thus part of the
        // test.
        Drag.DragTo(Target);
        EXPECT_EQ(Drag.getTransparentForm()->getAlphaBlendValue(), 0);
        Drag.DragTo(Target);
        EXPECT_EQ(Drag.getTransparentForm()->getAlphaBlendValue(), 100);
        ASSERT_NE(Drag.getDropTarget(), nullptr);
        Drag.EndDrag();
    }
    EXPECT_EQ(Box->getParentWindow(), Main);
    EXPECT_EQ(Area->getDockedWindows().back(), Box);
    // A floating tool window dropped nowhere floats where it was let go.
    TyWindow *Tool = Make(gTool);
    Tool->resize(200, 150);
    Tool->show();
    {
        TDragDockObjectTransparent Drag(Tool, QPoint(5, 5));
        // Far from the main window, so no area takes the window and EndDrag lets it float. Its
        // size must survive the drag.
        Drag.DragTo(QPoint(2000, 2000));
        EXPECT_EQ(Drag.getDropTarget(), nullptr);
        Drag.EndDrag();
    }
    EXPECT_EQ(Tool->getParentWindow(), nullptr);
    EXPECT_EQ(Tool->size(), QSize(200, 150));
}

TEST_F(Docking, FadingOfTheWorkbench) {
    TyWindow *Floating = Make(gTool);
    Floating->show();
    // Hiding the workbench sets the windows' alpha to 0. This covers the main window and a
    // floating tool window alike.
    Windows()->setVisible(false);
    EXPECT_FALSE(Windows()->getVisible());
    EXPECT_EQ(Main->getAlphaBlendValue(), 0);
    EXPECT_TRUE(Floating->getAlphaBlend());
    EXPECT_EQ(Floating->getAlphaBlendValue(), 0);
    // Changing a window flag hides a Qt widget that is already shown, so it has to be shown again
    // before the workbench is.
    Main->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    Main->show();
    Windows()->setVisible(true);
    EXPECT_TRUE(Windows()->getVisible());
    // Whether the application counts as active depends on the platform, so the test follows it: an
    // inactive workbench comes back blended at 200, an active one without blending.
    const bool Active = QGuiApplication::applicationState() == Qt::ApplicationActive;
    EXPECT_EQ(Main->getAlphaBlend(), !Active);
    if (!Active) {
        EXPECT_EQ(Main->getAlphaBlendValue(), 200);
        EXPECT_EQ(Floating->getAlphaBlendValue(), 200);
    }
}

namespace {

// Writes the windows into an empty windows element and returns that element's XML. The element
// sits in a workspace document, so what is written belongs to the settings namespace.
QString WriteLayout() {
    const Ref<IyDOMDocument> Document = CreateDOMDocument(false);
    Document->loadXML(QStringLiteral(
        "<workspace xmlns=\"http://tarnwick.example/settings/Windows\" version=\"1\"><windows/></workspace>"));
    const Ref<IyDOMNode> Windows = Document->getDocumentElement()->getFirstChild();
    WindowManager()->getWindows()->Write(Windows);
    return Windows->getXML();
}

// Parses the text twice. The first load, alone, reports text that is not well formed; the second
// puts it into a workspace element, so that elements without a namespace of their own take that
// element's.
Ref<IyDOMNode> LayoutNode(const QString &XML) {
    const Ref<IyDOMDocument> Document = CreateDOMDocument(false);
    EXPECT_TRUE(Document->loadXML(XML)) << XML.toStdString();
    const Ref<IyDOMDocument> Wrapper = CreateDOMDocument(false);
    Wrapper->loadXML(QStringLiteral("<workspace xmlns=\"http://tarnwick.example/settings/Windows\">") + XML +
                     QStringLiteral("</workspace>"));
    return Wrapper->getDocumentElement()->getFirstChild();
}

} // namespace

TEST_F(Docking, LayoutWrittenAndReadBackIsTheSame) {
    // Make replaces an empty caption by a numbered one, so the box is made with a blank and its
    // caption is cleared on the next line.
    TyWindow *BoxA = Make(gBoxA, QStringLiteral(" "));
    BoxA->setCaptionW(QString());
    Main->Elbow->DockWindow(BoxA, 0);
    TyWindow *T1 = Make(gToolA, QStringLiteral("One")), *T2 = Make(gToolA, QStringLiteral("Two"));
    TyWindow *T3 = Make(gToolA, QStringLiteral("Three"));
    BoxA->getElbow()->DockWindow(T1, 0);
    BoxA->getElbow()->DockWindow(T2, 2);
    BoxA->getElbow()->DockWindow(T3, 4);
    TyWindow *Floating = Make(gTool, QStringLiteral("Floating"));
    Floating->setGeometry(50, 60, 220, 180);
    Floating->show();
    // Hidden after T3 was docked, so the layout has to carry a window that is not in the area but
    // remembers a place between two others.
    Windows()->Hide(T2->getWindowID());

    const QString First = WriteLayout();
    EXPECT_TRUE(First.contains(QStringLiteral("hint=\"WindowBox\""))) << First.toStdString();
    EXPECT_TRUE(First.contains(QStringLiteral("state=\"Normal\""))) << First.toStdString();
    EXPECT_TRUE(First.contains(QStringLiteral("floating=\"false\" visible=\"false\""))) << First.toStdString();
    const Ref<IyDOMNode> Node = LayoutNode(First);
    QString Reason;
    // A layout that is not valid would make the reading below meaningless, hence ASSERT, with the
    // reason in the message.
    ASSERT_TRUE(IsValidLayout(Node, Reason)) << Reason.toStdString();

    // A new run: the manager knows the groups and the main window only.
    FinalizeWindowManager();
    InitializeWindowManager();
    Register();
    // Registered but not created, unlike in SetUp: reading the layout has to make the main window
    // too. No pointer to a window of the first run is used from here on.
    Windows()->RegisterWindow(WindowID(0), GroupID(gMain));
    Windows()->Read(Node);
    // Hints are never read, and the offscreen platform may shift a window
    // by its frame when it places it: the rest must match.
    const auto Comparable = [](QString XML) {
        // Takes out the hint and the two position attributes before comparing, and leaves sizes,
        // states, identifiers and nesting to match character by character.
        XML.replace(QRegularExpression(QStringLiteral(" (hint|window_left|window_top)=\"[^\"]*\"")), QString());
        return XML.toStdString();
    };
    // Write, read and write again: whatever reading loses or changes shows up as a difference
    // between the two texts.
    EXPECT_EQ(Comparable(WriteLayout()), Comparable(First));
}

// A hidden window of a class made when shown is not made by reading the
// layout: its element is written back as it was, the boxes it remembers
// stay, and it is made where it was when first shown, docked or floating.
TEST_F(Docking, HiddenWindowsMadeWhenShownWaitForTheirFirstShow) {
    // Static, so that the factory below can count without capturing a variable.
    static int Made = 0;
    enum { gLazy = 30 };
    const auto RegisterLazy = [] {
        TyWindowClass Lazy{QStringLiteral("TyLazyToolWindow"), [] {
                               ++Made;
                               return static_cast<TyWindow *>(new TyTestToolWindow);
                           }};
        // Marks the class as one whose hidden windows reading must not create. Without it, the
        // zero count after Read would not hold.
        Lazy.MadeWhenShown = true;
        WindowManager()->getGroups()->RegisterGroup(
            GroupID(gLazy), Lazy, GroupID(gBoxC), New<CyDockHostGeometry>(100, 200), New<CyDockHostGeometry>(21, 200));
    };
    RegisterLazy();
    TyWindow *BoxA = Make(gBoxA), *BoxB = Make(gBoxB), *BoxC = Make(gBoxC);
    Main->Elbow->DockWindow(BoxA, 0);
    BoxA->getElbow()->DockWindow(BoxB, 0);
    BoxB->getElbow()->DockWindow(BoxC, 0);
    // Make asks the manager to create a window outright, so in this first run both windows exist
    // at once and the counter rises. That is why it is set back before the layout is read.
    TyWindow *Docked = Make(gLazy, QStringLiteral("Docked")), *Floating = Make(gLazy, QStringLiteral("Floating"));
    BoxC->getElbow()->DockWindow(Docked, 0);
    Floating->setGeometry(50, 60, 220, 180);
    Floating->show();
    // Identifiers outlast the manager, window pointers do not. The second run finds its windows by
    // these.
    const Ref<IyWindowManagerWindowID> DockedID = Docked->getWindowID(), FloatingID = Floating->getWindowID();
    const Ref<IyWindowManagerWindowID> BoxCID = BoxC->getWindowID();
    // Hidden, the docked one empties its boxes, which only it names now.
    Windows()->Hide(DockedID);
    Windows()->Hide(FloatingID);
    ASSERT_TRUE(BoxA->isHidden());
    const QString First = WriteLayout();

    FinalizeWindowManager();
    InitializeWindowManager();
    Register();
    // The lazy group has to be known before Read, since the layout names it by its identifier.
    RegisterLazy();
    Windows()->RegisterWindow(WindowID(0), GroupID(gMain));
    Made = 0;
    Windows()->Read(LayoutNode(First));
    EXPECT_EQ(Made, 0);
    EXPECT_EQ(Windows()->getWindows(DockedID), nullptr);
    EXPECT_EQ(Windows()->getWindows(FloatingID), nullptr);
    // The box is made although nothing in it is: the unmade docked window still names it as its
    // parent, so it must not be cleared away as empty.
    ASSERT_NE(Windows()->getWindows(BoxCID), nullptr);
    const auto Comparable = [](QString XML) {
        XML.replace(QRegularExpression(QStringLiteral(" (hint|window_left|window_top)=\"[^\"]*\"")), QString());
        return XML.toStdString();
    };
    // The two unmade windows cannot be asked for their state, so their elements have to be passed
    // through from what was read. Writing must not make them either, as the counter shows next.
    EXPECT_EQ(Comparable(WriteLayout()), Comparable(First));
    EXPECT_EQ(Made, 0);

    // The first show makes exactly one window and docks it in the box it remembers; the other
    // stays unmade.
    Windows()->Show(DockedID, false);
    TyWindow *DockedAgain = Windows()->getWindows(DockedID);
    ASSERT_NE(DockedAgain, nullptr);
    EXPECT_EQ(Made, 1);
    EXPECT_EQ(DockedAgain->getParentWindow(), Windows()->getWindows(BoxCID));
    EXPECT_FALSE(DockedAgain->isHidden());
    // The toggle counts an unmade window as hidden and so makes and shows it, with the 220 by 180
    // written in the first run.
    Windows()->ShowOrHide(FloatingID);
    TyWindow *FloatingAgain = Windows()->getWindows(FloatingID);
    ASSERT_NE(FloatingAgain, nullptr);
    EXPECT_EQ(Made, 2);
    EXPECT_TRUE(FloatingAgain->getIsFloating());
    EXPECT_FALSE(FloatingAgain->isHidden());
    EXPECT_EQ(FloatingAgain->parentWidget(), nullptr);
    EXPECT_EQ(FloatingAgain->size(), QSize(220, 180));
}

TEST_F(Docking, ABoxWhoseWindowsAreNotMadeLeavesNoStripWhenRead) {
    // As in the shipped layout: a box of tool windows this program does not
    // make (no class), 250 pixels wide, inside boxes, beside a window that is made.
    enum { gNested = 20, gUnmade };
    // The five places are filled by one call to arg, group, window, floating, attributes and inner
    // windows, so a layout is built from the inside out by passing one element as the fifth value
    // of the next.
    const QString Window = QStringLiteral("<window group_id=\"%1\" window_id=\"%2\" floating=\"%3\" visible=\"true\">"
                                          "<docked %4/><floating/><windows>%5</windows></window>");
    const QString Width = QStringLiteral("preferred_width=\"250\" preferred_height=\"-1\"");
    // The finished nesting is main window 100, box 205, box 203, box 202, window 201, with tool
    // window 204 beside box 203. Only 204 can be made among the tool windows.
    const QString Unmade = Window.arg(GUID(gUnmade), GUID(201), QStringLiteral("false"), Width, QString());
    const QString Inner = Window.arg(GUID(gNested), GUID(202), QStringLiteral("false"), Width, Unmade);
    const QString Outer = Window.arg(GUID(gNested), GUID(203), QStringLiteral("false"), Width, Inner);
    const QString Tool = Window.arg(GUID(gToolA), GUID(204), QStringLiteral("false"), QString(), QString());
    const QString Box = Window.arg(GUID(gBoxA), GUID(205), QStringLiteral("false"), QString(), Outer + Tool);
    const QString Layout = Window.arg(GUID(gMain), GUID(100), QStringLiteral("true"), QString(), Box);

    FinalizeWindowManager();
    InitializeWindowManager();
    Register();
    const auto Groups = WindowManager()->getGroups();
    const auto Geometry = [](int Min, int Preferred) { return New<CyDockHostGeometry>(Min, Preferred); };
    Groups->RegisterGroup(GroupID(gNested), TyWindowBox::WindowClass(), GroupID(gBoxA), Geometry(0, -1),
                          Geometry(0, -1));
    // The group is known but its class has no factory, so the layout can name such a window while
    // the manager cannot make it.
    Groups->RegisterGroup(GroupID(gUnmade), TyWindowClass{QStringLiteral("TyNotMadeToolWindow"), nullptr},
                          GroupID(gNested), Geometry(0, 200), Geometry(21, 200));
    Windows()->RegisterWindow(WindowID(0), GroupID(gMain));
    Windows()->Read(LayoutNode(QStringLiteral("<windows>") + Layout + QStringLiteral("</windows>")));

    TyWindow *BoxA = Windows()->getWindows(New<CyWindowManagerWindowID>(New<CyGUID>(GUID(205))));
    TyWindow *Made = Windows()->getWindows(New<CyWindowManagerWindowID>(New<CyGUID>(GUID(204))));
    ASSERT_TRUE(BoxA && Made);
    // Both boxes are gone, the inner one's going having emptied the outer.
    for (int Box : {202, 203})
        EXPECT_EQ(Windows()->getWindows(New<CyWindowManagerWindowID>(New<CyGUID>(GUID(Box)))), nullptr) << Box;
    // The box is given a definite size and laid out again, so that a strip left for the 250 pixels
    // of the removed boxes would show in the widths.
    BoxA->resize(600, 300);
    BoxA->getElbow()->Relayout();
    // The window made is the box's only one and takes its whole width.
    const Ref<IyDockHostWrappers> Docked = BoxA->getElbow()->getDockHostWrappers();
    // This counter hides the fixture's Windows() for the rest of the block, so calls to the
    // manager have to stand above it.
    int32_t Windows = 0;
    for (int32_t i = 0; i < Docked->getCount(); ++i)
        Windows += Docked->getDockHostWrappers(i)->getWindow() ? 1 : 0;
    EXPECT_EQ(Windows, 1);
    // Compared with the contents rectangle, the space the area has to give. A leftover box or an
    // inner gap would make the host narrower.
    EXPECT_EQ(DockHostOf(Made)->geometry().width(), BoxA->getElbow()->contentsRect().width());
}

TEST_F(Docking, DamagedLayoutsAreRefused) {
    const QString Main_ = QStringLiteral("<window group_id=\"%1\" window_id=\"%2\" floating=\"true\" visible=\"true\">"
                                         "<docked/><floating/><windows>%3</windows></window>");
    // The third place takes extra attributes for the docked element, which lets a case damage or
    // extend one remembered position and keep the rest good.
    const QString Box = QStringLiteral("<window group_id=\"%1\" window_id=\"%2\" floating=\"false\" visible=\"true\">"
                                       "<docked %3/><floating/><windows/></window>");
    const QString Good = Main_.arg(GUID(gMain), GUID(100), Box.arg(GUID(gBoxA), GUID(101), QString()));
    // Each refused case departs from the good layout in one point: group 77 is not registered,
    // window 999 is not in the layout, and a gTool window belongs in a box C, not in the main
    // window.
    struct {
        const char *What;
        QString XML;
        bool Valid;
    } Cases[] = {
        {"good", Good, true},
        {"unknown group", Main_.arg(GUID(gMain), GUID(100), Box.arg(GUID(77), GUID(101), QString())), false},
        {"no GUID", Main_.arg(GUID(gMain), QStringLiteral("{nonsense}"), QString()), false},
        {"docked in a missing window",
         Main_.arg(GUID(gMain), GUID(100),
                   Box.arg(GUID(gBoxA), GUID(101), QStringLiteral("parent_window_id=\"%1\"").arg(GUID(999)))),
         false},
        // A hidden window remembers siblings that a later run may not have.
        {"beside a window that is gone",
         Main_.arg(
             GUID(gMain), GUID(100),
             Box.arg(GUID(gBoxA), GUID(101), QStringLiteral("previous_sibling_window_ids=\"%1;\"").arg(GUID(999)))),
         true},
        {"beside a sibling that is no identifier",
         Main_.arg(GUID(gMain), GUID(100),
                   Box.arg(GUID(gBoxA), GUID(101), QStringLiteral("previous_sibling_window_ids=\"nonsense;\""))),
         false},
        {"main window not first", Box.arg(GUID(gBoxA), GUID(101), QString()), false},
        {"docked where it cannot dock", Main_.arg(GUID(gMain), GUID(100), Box.arg(GUID(gTool), GUID(101), QString())),
         false},
    };
    // Reason starts empty for each case and has to be filled exactly when the layout is refused,
    // so a refusal without an explanation fails as well.
    for (const auto &Case : Cases) {
        QString Reason;
        EXPECT_EQ(
            IsValidLayout(LayoutNode(QStringLiteral("<windows>") + Case.XML + QStringLiteral("</windows>")), Reason),
            Case.Valid)
            << Case.What << " " << Reason.toStdString();
        EXPECT_EQ(Reason.isEmpty(), Case.Valid) << Case.What;
    }
}

TEST_F(Docking, PicturesOfADockedLayoutAndAFloatingToolWindow) {
    Main->resize(805, 400);
    TyWindow *BoxA = Make(gBoxA);
    BoxA->setCaptionW(QString());
    Main->Elbow->DockWindow(BoxA, 0);
    TyWindow *BoxB = Make(gBoxB);
    // The boxes get no caption, so that the picture shows the bands of the tool windows and not
    // numbered captions from Make.
    BoxB->setCaptionW(QString());
    BoxA->getElbow()->DockWindow(BoxB, 0);
    // BoxB is at index 1 by now, so index 2 puts this window after it in box A's column.
    BoxA->getElbow()->DockWindow(Make(gToolA, QStringLiteral("Errors")), 2);
    BoxB->getElbow()->DockWindow(Make(gTool, QStringLiteral("Files")), 0);
    BoxB->getElbow()->DockWindow(Make(gTool, QStringLiteral("Outline with a caption too long to be shown whole")), 2);
    auto *Floating = static_cast<TyToolWindow *>(Make(gTool, QStringLiteral("XPath")));
    Floating->resize(260, 180);
    Floating->show();

    const QString Folder = TestBinPath("/../pictures");
    // Makes the missing folders on the way, and does no harm when the folder is already there.
    QDir().mkpath(Folder);
    // grab renders the widget with its children into a pixmap, so no picture of the screen is
    // needed.
    const QImage Docked = Main->grab().toImage();
    const QImage Float = Floating->grab().toImage();
    ASSERT_TRUE(Docked.save(Folder + QStringLiteral("/docked-layout.png")));
    ASSERT_TRUE(Float.save(Folder + QStringLiteral("/floating-tool-window.png")));
    // The floating window's caption band is drawn in a caption colour, its
    // border in the window border colour.
    const QRgb Caption = Float.pixel(Floating->getCaptionArea().center());
    // Any of the three colours will do, because whether the window is active or under the mouse
    // depends on the platform at that moment.
    EXPECT_TRUE(Caption == ToQColor(Theme().ToolWindowCaptionInactiveBackground).rgb() ||
                Caption == ToQColor(Theme().ToolWindowCaptionActiveBackground).rgb() ||
                Caption == ToQColor(Theme().ToolWindowCaptionHotBackground).rgb());
    // Column 1 at half the height lies within the border, which is 4 pixels wide.
    EXPECT_EQ(Float.pixel(1, Float.height() / 2), ToQColor(Theme().WorkbenchBackground).rgb());
}

TEST_F(Docking, HiddenWindowReturnsBesideItsRememberedNeighbours) {
    TyElbow *Area = Main->Elbow;
    enum { a, c };
    // B stands between A and C. Coming back, it goes after its previous neighbour or before its
    // next one, whichever is still docked. With A gone only C is left, so the order is B, C; with
    // both gone B is alone in the first place.
    struct {
        const char *What;
        std::vector<int> Gone;     // hidden after B, before B comes back
        std::vector<int> Expected; // 0 A, 1 B, 2 C
    } Cases[] = {
        {"between both", {}, {0, 1, 2}},
        {"previous gone: before the next", {a}, {1, 2}},
        {"next gone: after the previous", {c}, {0, 1}},
        {"neither: the first place", {a, c}, {1}},
    };
    for (const auto &Case : Cases) {
        TyWindow *W[3] = {Make(gToolA), Make(gToolA), Make(gToolA)};
        Area->DockWindow(W[0], 0);
        Area->DockWindow(W[1], 2);
        Area->DockWindow(W[2], 4);
        // B is hidden while both neighbours are docked, so it remembers both. The neighbours of
        // the case are hidden after that and must not change what B remembers.
        Windows()->Hide(W[1]->getWindowID());
        for (int G : Case.Gone)
            Windows()->Hide(W[G == a ? 0 : 2]->getWindowID());
        EXPECT_EQ(W[1]->getParentWindow(), nullptr) << Case.What;
        Windows()->Show(W[1]->getWindowID(), false);
        std::vector<TyWindow *> Expected;
        for (int E : Case.Expected)
            Expected.push_back(W[E]);
        EXPECT_EQ(Area->getDockedWindows(), Expected) << Case.What;
        // Empties the area, so that the next case starts with a single gap and its dock indexes 0,
        // 2 and 4 are right again.
        for (TyWindow *Docked : Area->getDockedWindows())
            Windows()->Hide(Docked->getWindowID());
        ASSERT_EQ(Area->getDockHostWrappers()->getCount(), 1);
    }
}

TEST_F(Docking, WindowManagerShowHideAndRegistrations) {
    const Ref<IyWindowManagerWindowID> ID = WindowID(7);
    Windows()->Hide(ID); // neither registered nor created: nothing happens
    Windows()->RegisterWindow(ID, GroupID(gTool));
    Windows()->RegisterWindow(ID, GroupID(gToolA)); // a second row no lookup reaches
    EXPECT_EQ(Windows()->getWindows(ID), nullptr);
    // The window is registered but not yet made, so the toggle makes it and shows it. It floats,
    // since it has never been docked.
    Windows()->ShowOrHide(ID);
    TyWindow *W = Windows()->getWindows(ID);
    ASSERT_NE(W, nullptr);
    // Two registrations exist for this identifier; the window has the group of the first.
    EXPECT_TRUE(W->getGroupID()->IsSameAsObject(GroupID(gTool)));
    EXPECT_TRUE(W->getIsFloating());
    EXPECT_FALSE(W->isHidden());
    EXPECT_TRUE(W->getIsOpen());
    Windows()->ShowOrHide(ID);
    EXPECT_TRUE(W->isHidden());
    EXPECT_EQ(Windows()->getMainWindow(), Main);
    // Boxes that hold nothing go, unless a hidden window remembers them.
    TyWindow *Kept = Make(gBoxA), *Gone = Make(gBoxA);
    Main->Elbow->DockWindow(Kept, 0);
    Main->Elbow->DockWindow(Gone, 2);
    TyWindow *Tool = Make(gToolA);
    Kept->getElbow()->DockWindow(Tool, 0);
    Windows()->Hide(Tool->getWindowID());
    // The call below may delete boxes, and a plain pointer would not tell. These become null when
    // that happens.
    const QPointer<TyWindow> KeptGuard = Kept, GoneGuard = Gone;
    // Both boxes are empty now. Kept is remembered by the hidden tool window and stays; no window
    // names Gone, so it is destroyed.
    Windows()->DestroyDisposableWindows();
    EXPECT_FALSE(KeptGuard.isNull());
    EXPECT_TRUE(GoneGuard.isNull());
}

TEST_F(Docking, NestedNoPaintTouchesWindowsAtTheOutermostPairOnly) {
    TyWindow *Tool = Make(gTool);
    Tool->show();
    Windows()->BeginNoPaint();
    EXPECT_FALSE(Tool->updatesEnabled());
    Windows()->BeginNoPaint();
    Windows()->EndNoPaint();
    // Two begins and one end leave one pair open, so painting must still be off here. It comes
    // back with the last end.
    EXPECT_FALSE(Tool->updatesEnabled());
    Windows()->EndNoPaint();
    EXPECT_TRUE(Tool->updatesEnabled());
}

TEST_F(Docking, CaptionButtonClickNeedsDownAndUpOnTheSameButton) {
    auto *Tool = static_cast<TyToolWindow *>(Make(gTool, QStringLiteral("Clicks")));
    Tool->resize(300, 200);
    Tool->show();
    const QPoint Close = Tool->getCaptionButton(TyButtonType::btClose)->getArea().center();
    const QPoint Dock = Tool->getCaptionButton(TyButtonType::btDock)->getArea().center();
    const QPoint Off = Tool->getClientArea().center();
    // Sends a left button event at a point of the window. A release reports no button as still
    // held, as Qt does, while the position is also given in screen coordinates.
    const auto Send = [Tool](QEvent::Type Type, const QPoint &Pos) {
        QMouseEvent Event(Type, QPointF(Pos), QPointF(Tool->mapToGlobal(Pos)), Qt::LeftButton,
                          Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Tool, &Event);
    };
    // A click counts on the button where the press was, if the release is there too. Leaving it on
    // the way does no harm when the mouse comes back, and a press on dock cannot close the window.
    struct {
        const char *What;
        QPoint Down, Via, Up;
        bool Closes;
    } Cases[] = {
        {"moved off and released", Close, Off, Off, false},
        {"moved off and back", Close, Off, Close, true},
        {"down on dock, up on close", Dock, Close, Close, false},
    };
    for (const auto &Case : Cases) {
        // The case that closes hides the window, so it is shown again before the next one.
        Tool->show();
        Send(QEvent::MouseMove, Case.Down);
        Send(QEvent::MouseButtonPress, Case.Down);
        Send(QEvent::MouseMove, Case.Via);
        if (Case.Via == Close && Case.Down == Dock) {
            // While dock is held down, close must not light up under the mouse, because a release
            // there does nothing.
            EXPECT_FALSE(Tool->getCaptionButton(TyButtonType::btClose)->getIsHot()) << Case.What;
        }
        Send(QEvent::MouseMove, Case.Up);
        Send(QEvent::MouseButtonRelease, Case.Up);
        EXPECT_EQ(Tool->isHidden(), Case.Closes) << Case.What;
    }
}

TEST(WindowLocation, UnknownMonitorMaximisesAndWideWindowsStartAtTheLeftEdge) {
    QWidget Window;
    Window.setGeometry(10, 10, 200, 100);
    // A usable place and the state Normal are given, but they refer to a monitor that is not
    // there, so the window is maximised instead.
    SetWindowLocation(&Window, QStringLiteral("no such monitor"), QStringLiteral("Normal"), 0, 0, 200, 100);
    EXPECT_TRUE(Window.windowState() & Qt::WindowMaximized);

    QWidget Wide;
    const QRect Work = GetPrimaryMonitor()->availableGeometry();
    // Asks for 50 pixels from the left and a width 80 more than the work area. Such a window is
    // moved to the work area's left edge, where its start at least can be seen.
    SetWindowLocation(&Wide, GetMonitorDeviceName(GetPrimaryMonitor()), QStringLiteral("Normal"), 50, 0,
                      Work.width() + 80, 100);
    EXPECT_EQ(Wide.geometry().left(), Work.left());
    EXPECT_FALSE(Wide.windowState() & Qt::WindowMaximized);
    QScreen *Found = nullptr;
    // An empty name matches no monitor, which is the case of a place that was never remembered.
    EXPECT_FALSE(FindMonitorByDeviceName(QString(), Found));
}

TEST(WindowLocation, TheRememberedPlaceIsTheFramesAndTheFirstStartRestoresToTheMiddle) {
    // The offscreen platform draws frames of its own: placing the client
    // area at the remembered point would put the frame's top above it.
    QScreen *Primary = GetPrimaryMonitor();
    const QRect Work = Primary->availableGeometry();
    const QString Monitor = GetMonitorDeviceName(Primary);
    QWidget Window;
    SetWindowLocation(&Window, Monitor, QStringLiteral("Normal"), 100, 60, 400, 300);
    Window.show();
    // Lets the platform place the window and its frame before the frame is read.
    QApplication::processEvents();
    // The remembered point counts from the monitor's top left and is where the frame goes. The
    // size, on the other hand, is that of the widget without its frame.
    EXPECT_EQ(Window.frameGeometry().topLeft(), Primary->geometry().topLeft() + QPoint(100, 60));
    EXPECT_EQ(Window.size(), QSize(400, 300));
    // What is written is what is read.
    QString Name, State;
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    // Reading the place back must give the numbers that were set. If it gave the client area's
    // corner instead, the window would wander by its frame with each run.
    GetWindowLocation(&Window, Name, State, Left, Top, Width, Height);
    EXPECT_EQ(std::tuple(Name, State, Left, Top, Width, Height),
              std::tuple(Monitor, QStringLiteral("Normal"), 100, 60, 400, 300));

    // At the work area's top left, the frame (its title bar) is on the area.
    QWidget Corner;
    // The work area is in desktop coordinates and the function takes coordinates within the
    // monitor, so the monitor's corner is subtracted.
    SetWindowLocation(&Corner, Monitor, QStringLiteral("Normal"), Work.left() - Primary->geometry().left(),
                      Work.top() - Primary->geometry().top(), 400, 300);
    Corner.show();
    QApplication::processEvents();
    EXPECT_TRUE(Work.contains(Corner.frameGeometry().topLeft()));

    // Nothing remembered: maximised, and restoring brings it to the middle.
    QWidget First;
    First.resize(300, 200);
    SetWindowLocation(&First, QString(), QString(), 0, 0, 0, 0);
    EXPECT_TRUE(First.windowState() & Qt::WindowMaximized);
    First.show();
    // Restoring reveals the normal geometry that was set behind the maximised state.
    First.showNormal();
    QApplication::processEvents();
    // The centres may differ by up to 8 pixels in x and y together, which leaves room for the
    // frame and for halved odd sizes.
    EXPECT_LE((First.frameGeometry().center() - Work.center()).manhattanLength(), 8);
}

TEST_F(Docking, DockHostCaptionFloatButtonAndDragOut) {
    TyElbow *Area = Main->Elbow;
    TyWindow *Box = Make(gBoxA);
    // The box may be hidden or destroyed once it is empty. The guard lets the test accept both
    // without touching a deleted window.
    const QPointer<TyWindow> BoxGuard = Box;
    Area->DockWindow(Box, 0);
    auto *Tool = static_cast<TyToolWindow *>(Make(gToolA, QStringLiteral("Drag me")));
    auto *Other = static_cast<TyToolWindow *>(Make(gToolA, QStringLiteral("Stays")));
    Box->getElbow()->DockWindow(Tool, 0);
    Box->getElbow()->DockWindow(Other, 2);
    // The position in the panel and the one on the screen are passed separately, because the drag
    // below needs a screen point far from the place the panel coordinates would give.
    const auto Send = [](QWidget *Panel, QEvent::Type Type, const QPoint &Pos, const QPoint &Global) {
        QMouseEvent Event(Type, QPointF(Pos), QPointF(Global), Qt::LeftButton,
                          Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Panel, &Event);
    };
    // Float button: down and up on it floats the window.
    TyDockHost *Host = DockHostOf(Other);
    const QPoint Float = Host->getDockManager()->getFloatButtonRect(Other, TyCoordinates::coDockSite).center();
    Send(Host->getPanel(), QEvent::MouseButtonPress, Float, Host->getPanel()->mapToGlobal(Float));
    Send(Host->getPanel(), QEvent::MouseButtonRelease, Float, Host->getPanel()->mapToGlobal(Float));
    EXPECT_EQ(Other->getParentWindow(), nullptr);
    EXPECT_TRUE(Other->getIsFloating());
    EXPECT_FALSE(Other->isHidden());

    // A press in the band and a move far away drags the window out.
    Host = DockHostOf(Tool);
    // The host is looked up again, since the one above belonged to Other. The point (20, 10) lies
    // in the band and left of its buttons.
    QWidget *Panel = Host->getPanel();
    const QPoint Band(20, 10);
    Send(Panel, QEvent::MouseButtonPress, Band, Panel->mapToGlobal(Band));
    // The move is far enough from the press to start a drag, and no docking area lies at the
    // screen point (3000, 3000), so the release leaves the window floating.
    Send(Panel, QEvent::MouseMove, Band + QPoint(40, 0), QPoint(3000, 3000));
    Send(Panel, QEvent::MouseButtonRelease, Band + QPoint(40, 0), QPoint(3000, 3000));
    EXPECT_EQ(Tool->getParentWindow(), nullptr);
    EXPECT_TRUE(Tool->getIsFloating());
    // The box lost its last window: it is hidden (or, held by no one, gone)
    // and out of the main window's area.
    EXPECT_TRUE(BoxGuard.isNull() || BoxGuard->isHidden());
    EXPECT_EQ(Area->getDockHostWrappers()->getCount(), 1);
}

// The caption band forgets a window that leaves its dock site: the mouse
// leaving, or moving over, the band after its close or float button took the
// window away paints nothing of it (its place is no longer on the site).
TEST_F(Docking, DockHostBandForgetsTheWindowItsButtonsTookAway) {
    // Moves are sent without a button, as hovering, so the band treats them as highlighting and
    // not as a drag.
    const auto Send = [](QWidget *Panel, QEvent::Type Type, const QPoint &Pos) {
        QMouseEvent Event(Type, QPointF(Pos), QPointF(Panel->mapToGlobal(Pos)),
                          Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          Type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Panel, &Event);
    };
    for (const bool Close : {true, false}) {
        auto *Tool = static_cast<TyToolWindow *>(Make(gToolA, QStringLiteral("Errors")));
        Main->Elbow->DockWindow(Tool, 0);
        TyDockHost *Host = DockHostOf(Tool);
        ASSERT_NE(Host, nullptr);
        // Taking the window away may delete the host and its panel. The guard decides below
        // whether there is still a band to send events to.
        const QPointer<QWidget> Panel = Host->getPanel();
        TyDockManager *Manager = Host->getDockManager();
        const QPoint Button = (Close ? Manager->getCloseButtonRect(Tool, TyCoordinates::coDockSite)
                                     : Manager->getFloatButtonRect(Tool, TyCoordinates::coDockSite))
                                  .center();
        // Hovering first lets the band take note of the window and the button under the mouse,
        // which is what it has to forget after the click.
        Send(Panel, QEvent::MouseMove, Button);
        Send(Panel, QEvent::MouseButtonPress, Button);
        Send(Panel, QEvent::MouseButtonRelease, Button);
        EXPECT_EQ(Tool->getParentWindow(), nullptr) << Close;
        // Both buttons take the window out of the area, but only close hides it; float leaves it
        // shown.
        EXPECT_EQ(Tool->isHidden(), Close);
        if (Panel) {
            Send(Panel, QEvent::MouseMove, Button + QPoint(-40, 0));
            QEvent Leave(QEvent::Leave);
            QApplication::sendEvent(Panel, &Leave);
        }
        // In the second round the window is still floating and shown, so it is hidden to leave
        // nothing on the screen.
        Windows()->Hide(Tool->getWindowID());
    }
}

// A double click on a floating tool window's caption docks it back where it
// was docked, between the same neighbours; one below its caption does not.
TEST_F(Docking, DoubleClickOnAFloatingCaptionDocksTheWindowBack) {
    TyElbow *Area = Main->Elbow;
    auto *Left = static_cast<TyToolWindow *>(Make(gToolA, QStringLiteral("Left")));
    auto *Tool = static_cast<TyToolWindow *>(Make(gToolA, QStringLiteral("Outline")));
    auto *Right = static_cast<TyToolWindow *>(Make(gToolA, QStringLiteral("Right")));
    Area->DockWindow(Left, 0);
    Area->DockWindow(Tool, 2);
    Area->DockWindow(Right, 4);
    Tool->ToggleDockOrFloat();
    ASSERT_EQ(Tool->getParentWindow(), nullptr);
    ASSERT_TRUE(Tool->getSizeable());
    // The order is the one Qt uses for a double click: press, release, double click, release, here
    // after a move to the point. The window thus also sees the first plain click, which must not
    // dock it.
    const auto DoubleClick = [Tool](const QPoint &Pos) {
        const QPoint Global = Tool->mapToGlobal(Pos);
        for (const QEvent::Type Type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            QMouseEvent Event(
                Type, QPointF(Pos), QPointF(Global), Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                Type == QEvent::MouseButtonPress || Type == QEvent::MouseButtonDblClick ? Qt::LeftButton : Qt::NoButton,
                Qt::NoModifier);
            QApplication::sendEvent(Tool, &Event);
        }
    };
    const QRect Caption = Tool->getCaptionArea();
    // Tried first, while the window still floats: the client area is below the caption, so nothing
    // may change.
    DoubleClick(Tool->getClientArea().center());
    EXPECT_EQ(Tool->getParentWindow(), nullptr) << "a double click below the caption";
    // 30 pixels from the caption's left edge and at half its height, away from the buttons at the
    // right end.
    DoubleClick(Caption.topLeft() + QPoint(30, Caption.height() / 2));
    EXPECT_EQ(Tool->getParentWindow(), Main);
    EXPECT_FALSE(Tool->getIsFloating());
    EXPECT_FALSE(Tool->isHidden());
    EXPECT_EQ(Area->getDockedWindows(), (std::vector<TyWindow *>{Left, Tool, Right}));
}

// A window let go partly off the screen comes back wholly onto the screen
// it covers most, at the edge it was let go at; larger than the screen, it
// takes the screen's size.
TEST(WindowLocation, ARectangleLetGoOffTheScreenComesBackOntoTheScreenItCoversMost) {
    // Two work areas side by side, the second one wider and 80 pixels higher, so a case shows
    // which of them was used.
    const std::vector<QRect> Two = {QRect(0, 0, 1280, 1000), QRect(1280, 0, 1920, 1080)};
    // At 1100 a width of 300 covers 180 pixels of the first screen and 120 of the second, so it
    // moves left to 1280 - 300 = 980. At 1200 it is 80 against 220, so it moves right to 1280. On
    // the second screen the farthest place is 3200 - 300 = 2900 and 1080 - 200 = 880.
    struct TyCase {
        const char *Name;
        QRect Rect;
        QRect Expected;
    } Cases[] = {
        {"on the first", QRect(100, 100, 300, 200), QRect(100, 100, 300, 200)},
        {"past the left edge", QRect(-120, 100, 300, 200), QRect(0, 100, 300, 200)},
        {"below the bottom", QRect(100, 900, 300, 200), QRect(100, 800, 300, 200)},
        {"above the top", QRect(100, -15, 300, 200), QRect(100, 0, 300, 200)},
        {"mostly on the first, across the seam", QRect(1100, 100, 300, 200), QRect(980, 100, 300, 200)},
        {"mostly on the second, across the seam", QRect(1200, 100, 300, 200), QRect(1280, 100, 300, 200)},
        {"past the second's right edge", QRect(3100, 900, 300, 200), QRect(2900, 880, 300, 200)},
        {"on no screen, nearest the second", QRect(3500, 300, 300, 200), QRect(2900, 300, 300, 200)},
        {"taller than the first", QRect(100, -50, 300, 1400), QRect(100, 0, 300, 1000)},
    };
    for (const TyCase &C : Cases)
        EXPECT_EQ(RectKeptOnWorkAreas(C.Rect, Two), C.Expected) << C.Name;
    // Without a work area there is nothing to fit into, so the rectangle comes back unchanged,
    // negative position included.
    EXPECT_EQ(RectKeptOnWorkAreas(QRect(-50, -50, 10, 10), {}), QRect(-50, -50, 10, 10));
}

// A floating tool window dragged by its caption and let go at the screen's
// corner lies wholly on the screen.
TEST_F(Docking, AFloatingWindowLetGoAtTheScreensEdgeStaysOnTheScreen) {
    auto *Tool = static_cast<TyToolWindow *>(Make(gTool, QStringLiteral("Outline")));
    Tool->resize(250, 300);
    Tool->show();
    const QRect Work = GetPrimaryMonitor()->availableGeometry();
    {
        TDragDockObjectTransparent Drag(Tool, QPoint(60, 12));
        // Held 60 pixels from its left and 12 from its top, the window of 250 by 300 would reach
        // some 190 pixels past the right edge and 290 past the bottom.
        Drag.DragTo(Work.bottomRight() - QPoint(2, 2));
        // Over a docking area the window would be docked on release and the check of its place
        // would mean nothing.
        ASSERT_EQ(Drag.getDropTarget(), nullptr);
        Drag.EndDrag();
    }
    EXPECT_EQ(Tool->getParentWindow(), nullptr);
    EXPECT_TRUE(Work.contains(Tool->geometry())) << Tool->geometry().x() << "," << Tool->geometry().y();
    // The two corners meet, so the window was moved back just as far as needed and kept its size.
    EXPECT_EQ(Tool->geometry().bottomRight(), Work.bottomRight());
    EXPECT_EQ(Tool->size(), QSize(250, 300));
}

// Eight tool windows in a column 600 pixels high would get some 70 pixels
// each, their bands and a row or two: they share places as tabs instead, so
// that each window shown is readable (its band and at least 120 pixels).
// A tab brings its window to the front of its place, as showing the window
// does; with fewer windows, each has a place of its own again.
TEST_F(Docking, ToolWindowsThatWouldBeTooLowShareTheirPlacesAsTabs) {
    TyElbow *Area = Main->Elbow;
    Area->setDirection(TyDockHostDirection::dirVertical);
    Main->resize(250, 600);
    std::vector<TyToolWindow *> Tools;
    for (int i = 0; i < 8; ++i) {
        Tools.push_back(static_cast<TyToolWindow *>(Make(gToolA, QStringLiteral("Tool %1").arg(i))));
        // The last host is the gap at the end, so the windows are docked from top to bottom in the
        // order they are made.
        Area->DockWindow(Tools.back(), Area->getDockHostWrappers()->getCount() - 1);
    }
    ASSERT_EQ(Area->getDockedWindows().size(), 8u);
    // isVisible is false for a window behind another in its place, so this gives the front window
    // of each place, from top to bottom.
    const auto Shown = [&] {
        std::vector<TyToolWindow *> Result;
        for (TyToolWindow *W : Tools)
            if (W->isVisible())
                Result.push_back(W);
        return Result;
    };
    const auto ExpectReadable = [&](const char *When) {
        // The places fill the column one below the other, 5 pixels apart.
        int32_t Next = 0;
        for (TyToolWindow *W : Shown()) {
            EXPECT_GE(W->height(), 120) << When << ": " << W->getCaptionW().toStdString();
            const QRect Place = DockHostOf(W)->geometry();
            EXPECT_EQ(Place.top(), Next) << When << ": " << W->getCaptionW().toStdString();
            Next = Place.bottom() + 1 + 5;
        }
        // The loop adds a gap of 5 after the last place too, which is taken off again here. The
        // places and the gaps between them must use up the column exactly.
        EXPECT_EQ(Next - 5, Area->height()) << When;
    };
    // Docked last, the third window of each place is in front.
    EXPECT_EQ(Shown(), (std::vector<TyToolWindow *>{Tools[2], Tools[5], Tools[7]}));
    ExpectReadable("eight windows");
    // Three places of (600 - 10) / 3, some 196 pixels, hold the windows 0 to 2, 3 to 5, and 6 and
    // 7. Four would get (600 - 15) / 4, some 146, less than a band of 27 and the 120 below it.
    TyDockHost *Top = DockHostOf(Tools[2]);
    EXPECT_EQ(Top->getTabs(), (std::vector<TyWindow *>{Tools[0], Tools[1], Tools[2]}));
    EXPECT_EQ(DockHostOf(Tools[7])->getTabs(), (std::vector<TyWindow *>{Tools[6], Tools[7]}));
    EXPECT_GT(Top->getTabRowHeight(), 0);
    // The window ends above the tab row.
    EXPECT_EQ(Tools[2]->geometry().bottom() + 1 + Top->getTabRowHeight(), Top->height());

    // A press on the first tab brings its window to the front of the place.
    const QRect Tab = Top->getDockManager()->getTabRect(0);
    // An empty rectangle would have a centre that hits no tab, so the test stops here instead of
    // failing later for an unclear reason.
    ASSERT_FALSE(Tab.isEmpty());
    for (const QEvent::Type Type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent Event(Type, QPointF(Tab.center()), QPointF(Top->getPanel()->mapToGlobal(Tab.center())),
                          Qt::LeftButton, Type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(Top->getPanel(), &Event);
    }
    EXPECT_EQ(Shown(), (std::vector<TyToolWindow *>{Tools[0], Tools[5], Tools[7]}));
    ExpectReadable("after the tab");
    // Shown by its View key, a window behind another comes to the front.
    Tools[3]->ShowDockOrFloat();
    // Only the middle place changes, from window 5 to window 3; the tab chosen in the first place
    // stays in front.
    EXPECT_EQ(Shown(), (std::vector<TyToolWindow *>{Tools[0], Tools[3], Tools[7]}));
    // Every window stays docked, in its order.
    EXPECT_EQ(Area->getDockedWindows().size(), 8u);
    // isHidden tells whether the window itself was hidden. Windows behind a tab are not visible
    // but must not count as hidden, or they would be taken for closed ones.
    for (TyToolWindow *W : Tools)
        EXPECT_FALSE(W->isHidden());
    // A window closed from behind another leaves its host as a gap, which
    // paints between the places again.
    Windows()->Hide(Tools[4]->getWindowID());
    // The closed window leaves the list as well, so the indexes from 4 on now mean the window
    // after it, and the checks run over the seven that are docked.
    Tools.erase(Tools.begin() + 4);
    // Even indexes are the gaps. A host that was out of sight behind another must be shown again
    // when it serves as a gap.
    for (int32_t i = 0; i < Area->getDockHostWrappers()->getCount(); i += 2)
        EXPECT_FALSE(Area->getDockHostWrappers()->getDockHostWrappers(i)->getDockHost()->isHidden()) << i;
    ExpectReadable("seven windows");

    // Closed down to three, each window has a readable place of its own.
    for (int i = 3; i < 7; ++i)
        Windows()->Hide(Tools[i]->getWindowID());
    // The four windows just closed are dropped, so that the checks see the three that remain.
    // Their places have some 196 pixels each, so no sharing is needed.
    Tools.resize(3);
    EXPECT_EQ(Shown(), (std::vector<TyToolWindow *>{Tools[0], Tools[1], Tools[2]}));
    ExpectReadable("three windows");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(DockHostOf(Tools[i])->getTabs().empty());
}

// Tool windows that share the rest of a column (as the layout docks them)
// keep the heights a person gives them with a splitter: the next change of
// the column (here its relayout, as on a resize of the window) and the
// layout written for the next start keep them.
TEST_F(Docking, ToolWindowsKeepTheHeightsASplitterGaveThem) {
    TyElbow *Area = Main->Elbow;
    Area->setDirection(TyDockHostDirection::dirVertical);
    // 605 less two gaps of 5 leaves 595 for three windows, which does not divide evenly: 198, 198
    // and 199, with the rest going to the last.
    Main->resize(250, 605);
    std::vector<TyWindow *> Tools;
    for (int i = 0; i < 3; ++i) {
        TyWindow *W = Make(gToolA);
        Area->DockWindow(W, Area->getDockHostWrappers()->getCount() - 1);
        Tools.push_back(W);
    }
    // All three get a preferred height of -1 and a minimum of 21, so they share the column equally
    // until the splitter is used. Their widths stay as they were.
    for (TyWindow *W : Tools)
        W->setGeometry2D(
            New<CyDockHostGeometry2D>(W->getGeometry2D()->getGeometryX(), New<CyDockHostGeometry>(21, -1)));
    Area->Relayout();
    EXPECT_EQ(Lengths(Area), (std::vector<int32_t>{0, 198, 5, 198, 5, 199, 0}));
    QWidget *Gap = PanelAt(Area, 2);
    // The area is a column, so the second coordinate counts. From 2 to 42 is 40 pixels down: 198 +
    // 40 = 238 above the gap and 198 - 40 = 158 below it; the third window is not next to the gap
    // and keeps 199.
    Area->DockHostMouseDownEvent(Gap, Qt::LeftButton, {}, 10, 2);
    Area->DockHostMouseMoveEvent(Gap, {}, 10, 42);
    Area->DockHostMouseUpEvent(Gap, Qt::LeftButton, {}, 10, 42);
    EXPECT_EQ(Lengths(Area), (std::vector<int32_t>{0, 238, 5, 158, 5, 199, 0}));
    // A new layout must start from the dragged heights and not share the column equally again.
    Area->Relayout();
    EXPECT_EQ(Lengths(Area), (std::vector<int32_t>{0, 238, 5, 158, 5, 199, 0}));
    // What the layout writes.
    EXPECT_EQ(Tools[0]->getGeometry2D()->getGeometryY()->getPreferred(), 238);
    // The heights have replaced the -1 as the preferred ones, and those are what is kept for the
    // next start.
    EXPECT_EQ(Tools[1]->getGeometry2D()->getGeometryY()->getPreferred(), 158);
    // Dragged lower than a readable height, a window keeps one.
    Area->DockHostMouseDownEvent(Gap, Qt::LeftButton, {}, 10, 2);
    // 200 pixels down is more than the 158 that the lower window has. It stops at the readable
    // length, which is a stricter limit than the registered minimum of 21.
    Area->DockHostMouseMoveEvent(Gap, {}, 10, 202);
    Area->DockHostMouseUpEvent(Gap, Qt::LeftButton, {}, 10, 202);
    EXPECT_EQ(Lengths(Area)[3], Area->ReadableLength(Tools[1]));
}
