// The element navigator above an editor: the path of the node at the caret,
// its layout, picking with the mouse and the keys, and the empty bar.
#include "ViewsPage.h"

#include <QFontMetrics>

namespace {

const QString cText = QStringLiteral("<?xml version=\"1.0\"?>\n"           // 1
                                     "<r xmlns:p=\"urn:p\">\n"             // 2
                                     "  <p:a><!--c--><b/><?pi x?></p:a>\n" // 3
                                     "</r>");                              // 4

// Joined in index order, which runs from the outermost element down to the node at the caret.
QStringList Segments(TyXMLElementNavigator *Navigator) {
    QStringList Names;
    for (int32_t I = 0; I < Navigator->getElementCount(); ++I)
        Names << Navigator->getElementNames(I);
    return Names;
}

// Where each segment's node starts, as a pick reports it: "line:column".
QStringList Heads(TyXMLElementNavigator *Navigator) {
    QStringList Heads;
    for (int32_t I = 0; I < Navigator->getElementCount(); ++I) {
        // The head can be read only for the picked segment, so each one is picked in turn; the
        // pick is taken back at the end so that the caller finds none.
        Navigator->setActiveElement(I);
        const TyXMLElementNavigatorElementType Active = Navigator->getActive();
        Heads << QStringLiteral("%1:%2").arg(Active.LineHead).arg(Active.LineposHead);
    }
    Navigator->setActiveElement(-1);
    return Heads;
}

// The picks reported by OnSelectElement, as "line:column".
struct TyPicks {
    explicit TyPicks(TyXMLElementNavigator *Navigator) {
        // The handler captures this, so the object has to stay at its address as long as the
        // navigator can report picks. The tests create it after opening the path, and its list
        // then holds just what follows.
        Navigator->setOnSelectElement([this, Navigator](TyXMLElementNavigator *Sender, int32_t L, int32_t C) {
            EXPECT_EQ(Sender, Navigator);
            Reported << QStringLiteral("%1:%2").arg(L).arg(C);
        });
    }
    QStringList Reported;
};

QPoint InName(TyXMLElementNavigator *Navigator, int32_t Index) {
    return ToQRect(Navigator->getElementRectsNoSlash(Index)).center();
}

// The slash's last column: the column before it is the previous segment's.
QPoint OnSlash(TyXMLElementNavigator *Navigator, int32_t Index) {
    return QPoint(Navigator->getElementRectsNoSlash(Index).Left - 1, Navigator->height() / 2);
}

} // namespace

TEST(XMLElementNavigator, ShowsTheNodeAtTheCaretAndItsAncestors) {
    TyViewsPage P(cText);
    // Each caret lies inside the markup of its node: column 10 is within the comment (8 to 15), 17
    // within b (16 to 19), 22 within the processing instruction (20 to 27). Nodes that are no
    // elements show as a node test instead of a name.
    const struct {
        int32_t C, L;
        QStringList Names, Heads;
    } Rows[] = {
        {2, 2, {"/r"}, {"2:1"}},
        {5, 3, {"/r", "/p:a"}, {"2:1", "3:3"}},
        {10, 3, {"/r", "/p:a", "/comment()"}, {"2:1", "3:3", "3:8"}},
        {17, 3, {"/r", "/p:a", "/b"}, {"2:1", "3:3", "3:16"}},
        {22, 3, {"/r", "/p:a", "/processing-instruction()"}, {"2:1", "3:3", "3:20"}},
    };
    for (const auto &Row : Rows) {
        // One navigator serves all rows, so each Open also has to replace the path of the row
        // before.
        P.Navigator->Open(P.NodeAt(Row.C, Row.L));
        EXPECT_EQ(Segments(P.Navigator), Row.Names) << Row.C << ":" << Row.L;
        EXPECT_EQ(Heads(P.Navigator), Row.Heads) << Row.C << ":" << Row.L;
    }
    P.Navigator->Close();
    EXPECT_EQ(P.Navigator->getElementCount(), 0);
}

TEST(XMLElementNavigator, SegmentsStartAtSixAndShareAColumn) {
    TyViewsPage P(cText);
    TyXMLElementNavigator *N = P.Navigator;
    N->Open(P.NodeAt(17, 3));
    ASSERT_EQ(N->getElementCount(), 3);
    const QFontMetrics Metrics(N->font());
    const int32_t Slash = Metrics.horizontalAdvance(QStringLiteral("/"));
    const int32_t CharHeight = N->getCanvasCharHeight();
    EXPECT_EQ(N->height(), N->getCanvas()->getFontHeight() + 2);
    EXPECT_EQ(N->getElementRects(0).Left, 6);
    for (int32_t I = 0; I < 3; ++I) {
        const TyRect R = N->getElementRects(I), NoSlash = N->getElementRectsNoSlash(I);
        // The width is the text plus one column, and the next segment starts on that extra column.
        // With texts 10 and 20 wide the first segment spans 6 to 17 and the second starts at 16,
        // so the extra columns never add up along the path.
        EXPECT_EQ(R.Right - R.Left, Metrics.horizontalAdvance(N->getElementNames(I)) + 1) << I;
        EXPECT_EQ(R.Top, (N->height() - CharHeight) / 2) << I;
        EXPECT_EQ(R.Bottom - R.Top, CharHeight) << I;
        // The rectangle without the slash differs at its left edge alone; it is the part the mouse
        // can pick.
        EXPECT_EQ(NoSlash.Left, R.Left + Slash) << I;
        EXPECT_EQ(NoSlash.Right, R.Right) << I;
        if (I > 0) {
            EXPECT_EQ(R.Left, N->getElementRects(I - 1).Right - 1) << I;
        }
    }
}

TEST(XMLElementNavigator, ANodeWithoutKnownStartEmptiesTheBar) {
    TyViewsPage P(cText);
    // Root is held here for the whole test because a node's link to its parent does not keep the
    // parent alive.
    const Ref<IxXMLNode> Root = CreateXMLNodeWithHead(QStringLiteral("r"), TxXMLType::xmlTypeELEMENT, 1, 2);
    const Ref<IxXMLNode> Known = CreateXMLNodeWithHead(QStringLiteral("a"), TxXMLType::xmlTypeELEMENT, 3, 3);
    // The -1 marks the start as unknown. Its parent's start is known, yet the bar shows no partial
    // path.
    const Ref<IxXMLNode> Unknown = CreateXMLNodeWithHead(QStringLiteral("a"), TxXMLType::xmlTypeELEMENT, -1, 3);
    Known->setParent(Root);
    Unknown->setParent(Root);
    P.Navigator->Open(Known);
    EXPECT_EQ(Segments(P.Navigator), (QStringList{"/r", "/a"}));
    // A pick is made first, so that the -1 below shows that opening drops it along with the
    // segments.
    P.Navigator->setActiveElement(1);
    P.Navigator->Open(Unknown);
    EXPECT_EQ(P.Navigator->getElementCount(), 0);
    EXPECT_EQ(P.Navigator->getActiveElement(), -1);
    // Without a pick the active position falls back to 1:1 and not to -1.
    EXPECT_EQ(P.Navigator->getActive().LineHead, 1);
    EXPECT_EQ(P.Navigator->getActive().LineposHead, 1);
    // The empty bar answers and paints like any other.
    int32_t Index = 7;
    // Index starts at 7 to prove that a miss writes -1 into it instead of leaving it alone.
    EXPECT_FALSE(P.Navigator->MouseIsWithinElementRect(Index));
    EXPECT_EQ(Index, -1);
    // Column 20 lies right of the margin of 6, where a filled bar would have segments.
    Click(P.Navigator, QPoint(20, P.Navigator->height() / 2));
    EXPECT_EQ(P.Navigator->getActiveElement(), -1);
    EXPECT_FALSE(Picture(P.Navigator).isNull());
}

TEST(XMLElementNavigator, TheMousePicksANameButNotItsSlash) {
    TyViewsPage P(cText);
    TyXMLElementNavigator *N = P.Navigator;
    N->Open(P.NodeAt(17, 3));
    ASSERT_EQ(N->getElementCount(), 3);
    TyPicks Picks(N);
    // The slash is tested first by hovering and then by clicking: it gives neither the hand cursor
    // nor a pick.
    MouseTo(N, OnSlash(N, 1));
    EXPECT_NE(N->cursor().shape(), Qt::PointingHandCursor);
    MouseTo(N, InName(N, 1));
    EXPECT_EQ(N->cursor().shape(), Qt::PointingHandCursor);
    Click(N, OnSlash(N, 1));
    EXPECT_EQ(N->getActiveElement(), -1);
    Click(N, InName(N, 1));
    EXPECT_EQ(N->getActiveElement(), 1);
    // The same name again raises no second event.
    Click(N, InName(N, 1));
    Click(N, InName(N, 2));
    // Three clicks landed on names but two picks are reported: p:a at 3:3 once, then b at 3:16.
    EXPECT_EQ(Picks.Reported, (QStringList{"3:3", "3:16"}));
    // Leaving the bar gives its own cursor back.
    MouseTo(P.Editor, QPoint(100, 50));
    EXPECT_NE(N->cursor().shape(), Qt::PointingHandCursor);
}

TEST(XMLElementNavigator, KeysPickAndStayInRange) {
    TyViewsPage P(cText);
    TyXMLElementNavigator *N = P.Navigator;
    N->Open(P.NodeAt(17, 3));
    ASSERT_EQ(N->getElementCount(), 3);
    N->setFocus();
    TyPicks Picks(N);
    // The rows are one continuous walk, each starting from the pick the row before left. Left and
    // Up step back, and from the first segment they go to -1, which reports nothing; at -1 they
    // stay. Right and Down step forward and stop at 2, the last index. End works from -1 as well.
    const struct {
        TyX11Key Key;
        int32_t Active;
        const char *Reported; // none when the pick stays or becomes none
    } Rows[] = {
        {kLeft, -1, nullptr}, {kUp, -1, nullptr},  {kRight, 0, "2:1"},      {kDown, 1, "3:3"}, {kEnd, 2, "3:16"},
        {kRight, 2, nullptr}, {kDown, 2, nullptr}, {kPageDown, 2, nullptr}, {kHome, 0, "2:1"}, {kHome, 0, nullptr},
        {kUp, -1, nullptr},   {kDown, 0, "2:1"},   {kLeft, -1, nullptr},    {kEnd, 2, "3:16"}, {kUp, 1, "3:3"},
    };
    int Step = 0;
    for (const auto &Row : Rows) {
        // Cleared before each key so that a step is judged by its own event alone.
        Picks.Reported.clear();
        SendKey(N, Row.Key);
        EXPECT_EQ(N->getActiveElement(), Row.Active) << "step " << Step;
        EXPECT_EQ(Picks.Reported, Row.Reported ? QStringList{QLatin1String(Row.Reported)} : QStringList())
            << "step " << Step;
        ++Step;
    }
}

TEST(XMLElementNavigator, AFocusChangeDropsThePickWithoutEvent) {
    TyViewsPage P(cText);
    TyXMLElementNavigator *N = P.Navigator;
    N->Open(P.NodeAt(17, 3));
    // The page has to be the active window, or setFocus below would deliver no focus events.
    P.Page.activateWindow();
    QApplication::processEvents();
    // Picked before TyPicks exists, so this event is not among the reported ones.
    Click(N, InName(N, 2));
    ASSERT_EQ(N->getActiveElement(), 2);
    TyPicks Picks(N);
    P.Editor->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(N->getActiveElement(), -1);
    // The key is sent straight to the navigator although the editor has the focus. It makes a new
    // pick, which the navigator then loses on gaining the focus, just as it lost the first one on
    // losing it.
    SendKey(N, kEnd);
    N->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(N->getActiveElement(), -1);
    // The one event is that of the End key; neither focus change added another.
    EXPECT_EQ(Picks.Reported, QStringList{"3:16"});
}
