// The Outline window's commands on the current page's outline: opening and
// closing rows, the show switches every page follows, and copying the
// selected node; Copy XPath waits for an XML document in the editor.
#include "ToolWindows/InspectorToolWindows_y.h"

#include "Controls/ActionBars_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

namespace {

// The tree has three levels below r on its first branch, r, a, b, c, so opening a whole branch can
// be told from opening one row. The load is checked with EXPECT_TRUE because ASSERT_TRUE returns
// without a value and doesn't compile in a function that returns one.
Ref<IyDOMDocument> OutlineDocument() {
    InitializeMSXMLDOM();
    const Ref<IyDOMDocument> document = CreateDOMDocument(false);
    EXPECT_TRUE(document->loadXML(u"<r><a id='1'><b><c/></b></a><!--n--><d/></r>"_qs));
    return document;
}

// A shown window with one page and the document opened in its outline. The page is registered
// before it is selected, and the outline is fetched only after that, because it is reached through
// the current page.
struct TyShownOutlineWindow {
    TyShownOutlineWindow() {
        Window.resize(300, 400);
        Window.show();
        Window.XMLOutlineStack->RegisterPageIfNeeded(u"{O}"_qs);
        Window.XMLOutlineStack->Select(u"{O}"_qs);
        Outline = Window.XMLOutlineStack->getCurrentXMLOutlineWrapper()->getXMLOutline();
        Outline->Open(OutlineDocument(), QString());
    }
    TyOutlineToolWindow Window;
    // Reached through Window's stack and not deleted here, so it is used only while Window lives.
    TyXMLOutline *Outline;
};

} // namespace

TEST(OutlineToolWindow, NodeCommandsOpenAndCloseTheFocusedRowsBranch) {
    TyShownOutlineWindow shown;
    TyXMLOutline &outline = *shown.Outline;
    QAbstractItemModel &model = *outline.model();
    // The path r, then a, then b, taking the first child each time. These are plain indexes, good
    // only while the model's rows stay as they are.
    const QModelIndex r = model.index(0, 0), a = model.index(0, 0, r), b = model.index(0, 0, a);
    outline.selectionModel()->setCurrentIndex(a, QItemSelectionModel::ClearAndSelect);
    ASSERT_TRUE(shown.Window.ExpandNodeAction->Execute());
    EXPECT_TRUE(outline.isExpanded(a) && outline.isExpanded(b)) << "all below the focused row";
    ASSERT_TRUE(shown.Window.CollapseNodeAction->Execute());
    EXPECT_FALSE(outline.isExpanded(a));
    // A tree view remembers the open state of rows inside a closed one. Opening a again would
    // therefore show b open if Collapse Node had closed a alone.
    outline.expand(a);
    EXPECT_FALSE(outline.isExpanded(b)) << "the rows below were closed with it";
    EXPECT_TRUE(outline.isExpanded(r)) << "the rows above stay";
    outline.selectionModel()->clearCurrentIndex();
    // The enabled state is read after an explicit Update, since the test doesn't wait for an idle
    // one.
    shown.Window.ExpandNodeAction->Update();
    EXPECT_FALSE(shown.Window.ExpandNodeAction->isEnabled()) << "no focused row, nothing to open";
    shown.Window.ExpandTreeAction->Update();
    EXPECT_FALSE(shown.Window.ExpandTreeAction->isEnabled()) << "no document in an editor";
}

TEST(OutlineToolWindow, ShowSwitchesFlipTheStacksFlagsForEveryPage) {
    TyShownOutlineWindow shown;
    TyOutlineToolWindow &w = shown.Window;
    const struct {
        TActionW *Action;
        bool (TyXMLOutline::*Flag)() const;
    } cases[] = {
        {w.ShowElementName, &TyXMLOutline::getShowElementName},
        {w.ShowAttributesAction, &TyXMLOutline::getShowAttributes},
        {w.ShowCommentsAction, &TyXMLOutline::getShowComment},
        {w.ShowTextAction, &TyXMLOutline::getShowText},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Action->getCaptionW().toStdString());
        // The flag is read first, so the check holds whatever the switch starts as.
        const bool before = (shown.Outline->*c.Flag)();
        ASSERT_TRUE(c.Action->Execute());
        EXPECT_NE((shown.Outline->*c.Flag)(), before);
        EXPECT_EQ(c.Action->isChecked(), !before);
    }
}

TEST(OutlineToolWindow, CopyWritesTheSelectedRowOnlyWhileTheOutlineHasTheFocus) {
    TyShownOutlineWindow shown;
    TyXMLOutline &outline = *shown.Outline;
    QAbstractItemModel &model = *outline.model();
    // A known text, so that a copy that writes nothing can be seen.
    QApplication::clipboard()->setText(u"before"_qs);
    outline.selectionModel()->setCurrentIndex(model.index(0, 0, model.index(0, 0)),
                                              QItemSelectionModel::ClearAndSelect);
    // Takes the focus to the window itself; the row stays selected.
    shown.Window.setFocus();
    shown.Window.CopyAction->Execute();
    EXPECT_EQ(QApplication::clipboard()->text(), u"before"_qs) << "the outline has not the focus";
    shown.Window.activateWindow();
    outline.setFocus();
    // Activation and focus changes can arrive as events, so they are handled before the focus is
    // asked for.
    QApplication::processEvents();
    if (!outline.hasFocus())
        GTEST_SKIP() << "the platform gives no focus";
    ASSERT_TRUE(shown.Window.CopyAction->Execute());
    // The row's text is the element name a followed by the value of its id, 1.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "a 1");
    shown.Window.CopyXPathAction->Update();
    EXPECT_FALSE(shown.Window.CopyXPathAction->isEnabled()) << "no XML document in an editor";
}

TEST(OutlineToolWindow, PopupListsTheCommandsInOrder) {
    TyShownOutlineWindow shown;
    TyOutlineToolWindow &w = shown.Window;
    w.OpenWindow();
    ASSERT_TRUE(w.PopupMenu);
    QStringList captions;
    for (QAction *a : w.PopupMenu->actions())
        captions << (a->isSeparator() ? u"-"_qs : a->text());
    EXPECT_EQ(captions.join(u','), u"Expand Tree,Collapse Tree,Expand Node,Collapse Node,Expand One More Level,"
                                   u"Collapse One More Level,-,Copy,Copy XPath"_qs);
    // The outline stack is given the window's own menu, not a second one.
    EXPECT_EQ(w.XMLOutlineStack->getPopupMenu(), w.PopupMenu);
}
