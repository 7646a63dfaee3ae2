// The tree view: glyph and icon cells scaled to the form's DPI, the glyph
// only on nodes with children and hot under the pointer, expansion refused
// with and without a reason (and never reported for a node left closed),
// one change for a removed subtree, a right click that selects, keys, the
// row height after a font change, rows the accessibility layer reads, and
// pictures in the light and the dark scheme.
#include "Coloring/ColoringManager_y.h"
#include "Controls/EditW_y.h"
#include "Controls/SystemImages_y.h"
#include "Controls/ThemedControlsSupport.h"
#include "Controls/TreeViewW_y.h"
#include "Support/TestPaths.h"
#include "Support/ThemeMode.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QContextMenuEvent>
#include <QDir>
#include <QMouseEvent>
#include <QSet>

namespace themedcontrols {

namespace {

// Drives a real tree view on a shown form with mouse, key and context menu events, then checks
// what it reports, draws and exposes. TreeFixture joins a form of a chosen DPI with a tree and
// logs the tree's events as text, so a test can compare their order as well as their number. Tests
// build nodes through Add, ask the view for a node's glyph, icon and text rectangles, and aim
// events or pixel checks at them in viewport coordinates. A parent is expanded before the row of
// its child is looked at.
class TreeDPIForm : public QWidget, public IyFormDPI {
public:
    explicit TreeDPIForm(int32_t DPI) : _DPI(DPI) {}
    int32_t getDPI() const override { return _DPI; }

private:
    int32_t _DPI;
};

// Form is the Qt parent of Tree and deletes it, so tests use the plain pointer without freeing it.
// The handlers capture this, so a fixture has to stay where it was constructed.
struct TreeFixture {
    TreeDPIForm Form;
    TyFakeImageList Images;
    TTreeViewW *Tree;
    QStringList Events;

    // The handlers are set before a test adds its first node, so Events covers everything from
    // then on; a test interested in a later step clears it first. Activating the form lets
    // setFocus move the application's focus, which the key and label edit tests need.
    explicit TreeFixture(int32_t DPI = 96) : Form(DPI), Tree(new TTreeViewW(&Form)) {
        Form.resize(320, 240);
        Tree->setGeometry(0, 0, 320, 240);
        Tree->setImages(&Images);
        Tree->OnChange = [this](TTreeViewW *) { Events << QStringLiteral("change"); };
        Tree->OnExpanded = [this](TTreeViewW *, const Ref<IyTreeNode> &Node) {
            Events << QStringLiteral("expanded ") + Node->getCaptionW();
        };
        Tree->OnDeleting = [this](TTreeViewW *, const Ref<IyTreeNode> &Node) {
            Events << QStringLiteral("deleting ") + Node->getCaptionW();
        };
        Form.show();
        QApplication::setActiveWindow(&Form);
        Settle();
    }

    // Without a sibling to insert before, the node goes after its existing siblings, so rows
    // appear in the order of the calls. A null Parent makes a top-level node.
    Ref<IyTreeNode> Add(const Ref<IyTreeNode> &Parent, const QString &Caption, bool HasChildren = false) {
        Ref<IyTreeNode> Node = Tree->InsertBefore(Parent, nullptr);
        Node->setCaptionW(Caption);
        Node->setHasChildren(HasChildren);
        return Node;
    }
    QWidget *Viewport() { return Tree->getTreeViewExtra()->viewport(); }
    TTreeViewExtra *View() { return Tree->getTreeViewExtra(); }
    // Pending layout and hover updates are processed before the grab. Only the viewport is taken,
    // so the cell rectangles of the view can be used directly as pixel positions.
    QImage Picture() {
        Settle();
        return Viewport()->grab().toImage();
    }
};

// A mouse event as X delivers it to the window under the pointer.
void TreeMouse(QWidget *Window, QEvent::Type Type, QPoint Pos, Qt::MouseButton Button = Qt::NoButton) {
    // A press counts its own button as held, while a release or a move is sent with no button
    // held, as Qt reports them.
    const Qt::MouseButtons Buttons = Type == QEvent::MouseButtonPress ? Qt::MouseButtons(Button) : Qt::NoButton;
    QMouseEvent Event(Type, QPointF(Pos), QPointF(Window->mapToGlobal(Pos)), Button, Buttons, Qt::NoModifier);
    QApplication::sendEvent(Window, &Event);
}

// The distinct colours inside Rect.
int TreeColoursIn(const QImage &Image, const QRect &Rect) {
    // A result of 1 means the cell is a plain fill with nothing drawn in it; a glyph adds at least
    // one more colour. QRect's right and bottom are the last pixels inside, hence the inclusive
    // loops.
    QSet<QRgb> Colours;
    for (int Y = Rect.top(); Y <= Rect.bottom(); ++Y)
        for (int X = Rect.left(); X <= Rect.right(); ++X)
            Colours.insert(Image.pixel(X, Y));
    return int(Colours.size());
}

// Makes the lifetime of node data visible: the counter goes up with each object constructed and
// down with each one destroyed. It is held by reference and must outlive the objects.
class CountedTreeData : public CyObject {
public:
    explicit CountedTreeData(int &Alive) : _Alive(Alive) { ++_Alive; }
    ~CountedTreeData() override { --_Alive; }

private:
    int &_Alive;
};

} // namespace

TEST(TreeViewW, GlyphAndIconCellsScaleWithTheFormDPIAndMeetTheText) {
    // The cell is 16 pixels at 96 DPI and grows in proportion: 16 * 144 / 96 = 24.
    const struct { int32_t DPI, Cell; } Cases[] = {{96, 16}, {144, 24}};
    for (const auto &Case : Cases) {
        TreeFixture F(Case.DPI);
        const Ref<IyTreeNode> Folder = F.Add(nullptr, QStringLiteral("Folder"), true);
        const Ref<IyTreeNode> Child = F.Add(Folder, QStringLiteral("Child"));
        QString Error;
        // Child gets a row of its own only while Folder is open, so the rectangles below depend on
        // this step.
        ASSERT_TRUE(F.Tree->Expand(Folder, Error));
        for (const Ref<IyTreeNode> &Node : {Folder, Child}) {
            const QRect Glyph = F.View()->GlyphCellRect(Node->getTreeNode());
            const QRect Icon = F.View()->IconCellRect(Node->getTreeNode());
            const QRect Text = F.View()->TextRect(Node->getTreeNode());
            EXPECT_EQ(Glyph.width(), Case.Cell) << Case.DPI;
            EXPECT_EQ(Icon.width(), Case.Cell) << Case.DPI;
            // QRect::right() is the last pixel inside the cell. A 16 pixel glyph cell starting at
            // 0 ends at 15, so the icon has to start at 16, with no gap and no overlap.
            EXPECT_EQ(Glyph.right() + 1, Icon.left());
            EXPECT_EQ(Icon.right() + 1, Text.left());
            EXPECT_EQ(Icon.top(), Text.top());
            EXPECT_EQ(Icon.height(), Text.height());
        }
        // A child sits one cell further in.
        EXPECT_EQ(F.View()->GlyphCellRect(Child->getTreeNode()).left(),
                  F.View()->GlyphCellRect(Folder->getTreeNode()).left() + Case.Cell);
    }
}

TEST(TreeViewW, OnlyANodeWithChildrenShowsAGlyphAndItTurnsHotUnderThePointer) {
    TreeFixture F;
    const Ref<IyTreeNode> Plain = F.Add(nullptr, QStringLiteral("Plain"));
    const Ref<IyTreeNode> Folder = F.Add(nullptr, QStringLiteral("Folder"), true);
    // A node without children still has a glyph cell; it is merely left empty, so captions on one
    // level line up.
    const QRect PlainCell = F.View()->GlyphCellRect(Plain->getTreeNode());
    const QRect FolderCell = F.View()->GlyphCellRect(Folder->getTreeNode());

    // Taken before the first pointer move, this picture is the reference for the hot and the
    // cooled glyph.
    const QImage Cold = F.Picture();
    EXPECT_EQ(TreeColoursIn(Cold, PlainCell), 1);
    EXPECT_GT(TreeColoursIn(Cold, FolderCell), 1);

    TreeMouse(F.Viewport(), QEvent::MouseMove, PlainCell.center());
    // Hovering the empty cell must not bring up a glyph or a hot background.
    EXPECT_EQ(TreeColoursIn(F.Picture(), PlainCell), 1);
    TreeMouse(F.Viewport(), QEvent::MouseMove, FolderCell.center());
    const QImage Hot = F.Picture();
    EXPECT_NE(Hot.copy(FolderCell), Cold.copy(FolderCell));
    // Over the caption the glyph is cold again.
    TreeMouse(F.Viewport(), QEvent::MouseMove, F.View()->TextRect(Folder->getTreeNode()).center());
    EXPECT_EQ(F.Picture().copy(FolderCell), Cold.copy(FolderCell));
}

TEST(TreeViewW, ExpandSucceedsOnlyWhenTheNodeShowsItsChildren) {
    // The control's own text, expected when the handler gives no reason and also when it allows
    // the expansion but leaves the node without children.
    const QString Own = QStringLiteral("This item cannot be expanded.");
    // Result stands for three things that must agree: what Expand returns, whether the node is
    // open afterwards and whether the expanded event was raised.
    const struct {
        const char *Name;
        bool Allow;
        QString Reason;
        bool AddChild;
        bool Result;
        QString Error;
    } Cases[] = {
        {"refused with a reason", false, QStringLiteral("Access is denied."), true, false,
         QStringLiteral("Access is denied.")},
        {"refused without a reason", false, QString(), true, false, Own},
        {"allowed with nothing to show", true, QString(), false, false, Own},
        {"allowed with a child", true, QString(), true, true, QString()},
    };
    for (const auto &Case : Cases) {
        TreeFixture F;
        const Ref<IyTreeNode> Folder = F.Add(nullptr, QStringLiteral("Folder"), true);
        // The child is added even in the refused cases, so there the refusal can come only from
        // Allow and not from a lack of children.
        F.Tree->OnExpanding = [&](TTreeViewW *Sender, const Ref<IyTreeNode> &Node, bool &Allow, QString &Error) {
            // The handler may run again for the same node; without this test each run would add
            // another child.
            if (Case.AddChild && Node->getChildCount() == 0)
                Sender->InsertBefore(Node, nullptr)->setCaptionW(QStringLiteral("child"));
            Allow = Case.Allow;
            Error = Case.Reason;
        };
        // Expand has to overwrite what the caller's string held before. The last case would
        // otherwise end with "stale" instead of an empty error.
        QString Error = QStringLiteral("stale");
        EXPECT_EQ(F.Tree->Expand(Folder, Error), Case.Result) << Case.Name;
        EXPECT_EQ(Error, Case.Error) << Case.Name;
        EXPECT_EQ(Folder->getExpanded(), Case.Result) << Case.Name;
        EXPECT_EQ(F.Events.contains(QStringLiteral("expanded Folder")), Case.Result) << Case.Name;
        // A refused node keeps its glyph, and the next request starts clean.
        EXPECT_TRUE(Folder->getHasChildren());
        // This handler leaves Allow and the error untouched, so the second request succeeds on the
        // defaults alone. In the last case the node is already open and Expand still answers true.
        F.Tree->OnExpanding = [](TTreeViewW *Sender, const Ref<IyTreeNode> &Node, bool &, QString &) {
            if (Node->getChildCount() == 0)
                Sender->InsertBefore(Node, nullptr);
        };
        EXPECT_TRUE(F.Tree->Expand(Folder, Error)) << Case.Name;
        EXPECT_EQ(Error, QString()) << Case.Name;
        EXPECT_EQ(F.Tree->getLastExpandingError(), QString()) << Case.Name;
    }
    TreeFixture F;
    QString Error;
    // A null node is refused rather than dereferenced.
    EXPECT_FALSE(F.Tree->Expand(nullptr, Error));
}

TEST(TreeViewW, RemovingASubtreeReportsOneChangeAfterItIsGoneAndGivesItsDataBack) {
    TreeFixture F;
    int Alive = 0;
    const Ref<IyTreeNode> Root = F.Add(nullptr, QStringLiteral("Root"), true);
    const Ref<IyTreeNode> Folder = F.Add(Root, QStringLiteral("Folder"));
    const Ref<IyTreeNode> Child = F.Add(Folder, QStringLiteral("Child"));
    Folder->setData(New<CountedTreeData>(Alive));
    Child->setData(New<CountedTreeData>(Alive));
    // Replacing the data releases the previous object: three are created, two remain.
    Child->setData(New<CountedTreeData>(Alive));
    EXPECT_EQ(Alive, 2);
    QString Error;
    ASSERT_TRUE(F.Tree->Expand(Root, Error));
    ASSERT_TRUE(F.Tree->Expand(Folder, Error));
    // The selection sits inside the subtree about to go, so Remove has to deal with it as well as
    // with the nodes.
    F.Tree->Select(Child);
    F.Events.clear();
    // Tells a handler that was not called (-1) from one that found no children (0).
    int NodesAtChange = -1;
    F.Tree->OnChange = [&](TTreeViewW *) {
        F.Events << QStringLiteral("change");
        NodesAtChange = Root->getChildCount();
    };
    F.Tree->Remove(Folder);
    // Children are reported before their parent, and the change comes last and once, although two
    // nodes went and the selected one was among them.
    EXPECT_EQ(F.Events, (QStringList{"deleting Child", "deleting Folder", "change"}));
    EXPECT_EQ(NodesAtChange, 0);
    // Folder and Child are still referenced by the test here, so it is the removal that releases
    // the data, not the end of the node objects.
    EXPECT_EQ(Alive, 0);

    // The first node gone leaves nothing selected.
    TreeFixture G;
    const Ref<IyTreeNode> A = G.Add(nullptr, QStringLiteral("A"));
    const Ref<IyTreeNode> B = G.Add(nullptr, QStringLiteral("B"));
    G.Tree->Select(B);
    G.Tree->Remove(A);
    // B was the selected node and is still in the tree, yet removing A ahead of it clears the
    // selection.
    EXPECT_EQ(G.Tree->getSelection()->getSelectedNodeCount(), 0);
}

TEST(TreeViewW, ARightClickSelectsTheNodeUnderThePointerAndTheMenuKeyKeepsTheSelection) {
    TreeFixture F;
    const Ref<IyTreeNode> A = F.Add(nullptr, QStringLiteral("A"));
    const Ref<IyTreeNode> B = F.Add(nullptr, QStringLiteral("B"));
    F.Tree->Select(A);
    const QPoint OnB = F.View()->TextRect(B->getTreeNode()).center();
    // The order is press, menu request, release, so the selection has to be on B by the time a
    // menu would open.
    TreeMouse(F.Viewport(), QEvent::MouseButtonPress, OnB, Qt::RightButton);
    QContextMenuEvent Menu(QContextMenuEvent::Mouse, OnB, F.Viewport()->mapToGlobal(OnB));
    QApplication::sendEvent(F.Viewport(), &Menu);
    TreeMouse(F.Viewport(), QEvent::MouseButtonRelease, OnB, Qt::RightButton);
    // Comparing getTreeNode() checks for the same row in the tree, whichever IyTreeNode object the
    // selection hands out.
    EXPECT_EQ(F.Tree->getSelection()->getFirstSelectedNode()->getTreeNode(), B->getTreeNode());

    const QPoint OnA = F.View()->TextRect(A->getTreeNode()).center();
    // The keyboard request carries a position over A while B is selected. A handler that selected
    // by position regardless of the reason would jump to A.
    QContextMenuEvent Key(QContextMenuEvent::Keyboard, OnA, F.Viewport()->mapToGlobal(OnA));
    QApplication::sendEvent(F.Viewport(), &Key);
    EXPECT_EQ(F.Tree->getSelection()->getFirstSelectedNode()->getTreeNode(), B->getTreeNode());
    EXPECT_EQ(F.Tree->getSelection()->getSelectedNodeCount(), 1);
}

TEST(TreeViewW, KeysExpandThroughTheHandlerAndEnterActsAsADoubleClick) {
    TreeFixture F;
    const Ref<IyTreeNode> Folder = F.Add(nullptr, QStringLiteral("Folder"), true);
    int Asked = 0, DoubleClicks = 0;
    F.Tree->OnExpanding = [&](TTreeViewW *Sender, const Ref<IyTreeNode> &Node, bool &, QString &) {
        ++Asked;
        // Folder is expanded twice in this test; the check keeps the second request from loading a
        // second child.
        if (Node->getChildCount() == 0)
            Sender->InsertBefore(Node, nullptr)->setCaptionW(QStringLiteral("loaded"));
    };
    F.Tree->OnLeftButtonDoubleClick = [&](TWinControlW *) { ++DoubleClicks; };
    F.Tree->Select(Folder);
    F.View()->setFocus();
    // Right goes through the same OnExpanding handler as Expand does, so children loaded on demand
    // appear for keyboard users too.
    Key(Qt::Key_Right);
    EXPECT_EQ(Asked, 1);
    EXPECT_TRUE(Folder->getExpanded());
    Key(Qt::Key_Left);
    EXPECT_FALSE(Folder->getExpanded());
    Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(DoubleClicks, 1);
    // A click on the glyph asks too.
    TreeMouse(F.Viewport(), QEvent::MouseButtonPress, F.View()->GlyphCellRect(Folder->getTreeNode()).center(),
              Qt::LeftButton);
    // The second request comes from the glyph alone. A count of 2 also shows that neither Left nor
    // Return asked the handler. The press is enough; no release is sent.
    EXPECT_EQ(Asked, 2);
    EXPECT_TRUE(Folder->getExpanded());
}

TEST(TreeViewW, LabelEditsAskFirstAndKeepTheNewCaptionOnlyWhenAllowed) {
    // EditedCalls separates the two refusals: one made before editing opens no editor and asks
    // nothing afterwards (0), one made at the end has seen the new caption (1). Escape ends the
    // edit without asking.
    const struct {
        const char *Name;
        bool AllowEditing, AllowEdited;
        int K;
        QString Caption;
        int EditedCalls;
    } Cases[] = {
        {"allowed", true, true, Qt::Key_Return, QStringLiteral("renamed"), 1},
        {"refused before", false, true, Qt::Key_Return, QStringLiteral("old"), 0},
        {"refused after", true, false, Qt::Key_Return, QStringLiteral("old"), 1},
        {"cancelled", true, true, Qt::Key_Escape, QStringLiteral("old"), 0},
    };
    for (const auto &Case : Cases) {
        TreeFixture F;
        const Ref<IyTreeNode> Node = F.Add(nullptr, QStringLiteral("old"));
        int EditedCalls = 0, DoubleClicks = 0;
        // The Return that ends the edit is no open of the node.
        F.Tree->OnLeftButtonDoubleClick = [&](TWinControlW *) { ++DoubleClicks; };
        F.Tree->OnEditing = [&](TTreeViewW *, const Ref<IyTreeNode> &, bool &Allow) { Allow = Case.AllowEditing; };
        F.Tree->OnEdited = [&](TTreeViewW *, const Ref<IyTreeNode> &, const QString &Caption, bool &Allow) {
            ++EditedCalls;
            // The handler gets the proposed caption as an argument, before it is known whether the
            // node will take it.
            EXPECT_EQ(Caption, QStringLiteral("renamed"));
            Allow = Case.AllowEdited;
        };
        F.Tree->Select(Node);
        F.View()->setFocus();
        // The edit works on the selected node, so the selection above has to come first.
        F.Tree->EditSelectedTreeNode();
        Settle();
        // An open editor is recognised by the focus being on a TEditW. The cast gives null for any
        // other widget and for no focus at all, which is the expected result when editing was
        // refused.
        EXPECT_EQ(qobject_cast<TEditW *>(QApplication::focusWidget()) != nullptr, Case.AllowEditing) << Case.Name;
        if (Case.AllowEditing) {
            // The typed text must replace the old caption as a whole; appending would give
            // "oldrenamed" and fail the check in OnEdited.
            Type(QStringLiteral("renamed"));
            Key(Case.K, Qt::NoModifier, Case.K == Qt::Key_Return ? QStringLiteral("\r") : QStringLiteral("\x1b"));
            Settle();
        }
        EXPECT_EQ(Node->getCaptionW(), Case.Caption) << Case.Name;
        EXPECT_EQ(EditedCalls, Case.EditedCalls) << Case.Name;
        EXPECT_EQ(DoubleClicks, 0) << Case.Name;
    }
}

TEST(TreeViewW, TheRowHeightFollowsTheFont) {
    TreeFixture F;
    const Ref<IyTreeNode> Node = F.Add(nullptr, QStringLiteral("X"));
    for (const int Pixels : {13, 20, 27}) {
        QFont Font = F.Tree->font();
        Font.setPixelSize(Pixels);
        F.Tree->setFont(Font);
        Settle();
        // A row is the height of the font's metrics plus 2 pixels: a font 16 high gives rows of
        // 18. The glyph cell fills the full row.
        const int32_t H = QFontMetrics(Font).height();
        EXPECT_EQ(F.View()->getItemHeight(), H + 2) << Pixels;
        EXPECT_EQ(F.View()->GlyphCellRect(Node->getTreeNode()).height(), H + 2) << Pixels;
    }
}

TEST(TreeViewW, TheAccessibilityLayerReadsTheRows) {
    TreeFixture F;
    const Ref<IyTreeNode> Folder = F.Add(nullptr, QStringLiteral("Documents"), true);
    F.Add(Folder, QStringLiteral("letter.xml"));
    F.Add(nullptr, QStringLiteral("Music"));
    QString Error;
    ASSERT_TRUE(F.Tree->Expand(Folder, Error));
    Settle();
    // Qt keeps this interface in its own cache, so the test must not delete it.
    QAccessibleInterface *Tree = QAccessible::queryAccessibleInterface(F.View());
    ASSERT_NE(Tree, nullptr);
    EXPECT_EQ(Tree->role(), QAccessible::Tree);
    QStringList Names;
    // Children of other roles are skipped. What remains is flat and in row order: the nested
    // "letter.xml" stands between the two top-level rows.
    for (int I = 0; I < Tree->childCount(); ++I)
        if (QAccessibleInterface *Child = Tree->child(I); Child && Child->role() == QAccessible::TreeItem)
            Names << Child->text(QAccessible::Name);
    EXPECT_EQ(Names, (QStringList{"Documents", "letter.xml", "Music"}));
}

TEST(TreeViewW, PicturesInTheLightAndTheDarkScheme) {
    const QString Folder = TestBinPath("/../pictures");
    QDir().mkpath(Folder);
    for (const bool Dark : {false, true}) {
        ColoringManager()->Activate(Dark ? QStringLiteral("Tarnwick Dark") : QStringLiteral("Tarnwick Light"));
        ColoringManager()->Invalidate(true);
        // Declared before the fixture, so the mode is in force when the tree is created and lasts
        // until after it is destroyed.
        ThemeMode Mode(Dark);
        TreeFixture F(144);
        F.Tree->setHotTrack(true);
        const Ref<IyTreeNode> Home = F.Add(nullptr, QStringLiteral("home"), true);
        const Ref<IyTreeNode> Projects = F.Add(Home, QStringLiteral("projects"), true);
        const Ref<IyTreeNode> Notes = F.Add(Projects, QStringLiteral("notes.xml"));
        F.Add(Projects, QStringLiteral("schema.xsd"));
        F.Add(Home, QStringLiteral("music"), true);
        const Ref<IyTreeNode> Link = F.Add(Home, QStringLiteral("link to archive"));
        Link->setOverlayIndex(2);
        const int32_t FolderIcon = SystemImageIndex(QDir::homePath());
        const int32_t FileIcon = SystemImageIndex(QCoreApplication::applicationFilePath());
        for (const Ref<IyTreeNode> &Node : {Home, Projects, Link}) {
            // Both settings of the flag get the same icon, so the picture does not depend on which
            // one the tree picks.
            Node->setImageIndex(false, FolderIcon);
            Node->setImageIndex(true, FolderIcon);
        }
        Notes->setImageIndex(false, FileIcon);
        Notes->setImageIndex(true, FileIcon);
        QString Error;
        F.Tree->Expand(Home, Error);
        F.Tree->Expand(Projects, Error);
        F.Tree->Select(Notes);
        F.View()->setFocus();
        // Leaves the pointer on a glyph, so the picture shows the hot state next to the focused
        // selection.
        TreeMouse(F.Viewport(), QEvent::MouseMove, F.View()->GlyphCellRect(Projects->getTreeNode()).center());
        Settle();
        const QImage Image = F.Form.grab().toImage();
        ASSERT_TRUE(Image.save(
            Folder + (Dark ? QStringLiteral("/tree-view-dark.png") : QStringLiteral("/tree-view-light.png"))));
        // Eight pixels in from the lower right corner lies below the six rows, on plain
        // background.
        const QRgb Background = Image.pixel(F.Tree->width() - 8, F.Tree->height() - 8);
        // The weights add up to 1000, so the result stays within 0 to 255: a grey of 32 in all
        // channels gives 32.
        const int Luminance = (qRed(Background) * 299 + qGreen(Background) * 587 + qBlue(Background) * 114) / 1000;
        if (Dark)
            EXPECT_LT(Luminance, 100);
        else
            EXPECT_GT(Luminance, 200);
    }
    // The loop ends with the dark scheme active and the manager is shared, so the light one is put
    // back for the tests that follow.
    ColoringManager()->Activate(QStringLiteral("Tarnwick Light"));
    ColoringManager()->Invalidate(true);
}

} // namespace themedcontrols
