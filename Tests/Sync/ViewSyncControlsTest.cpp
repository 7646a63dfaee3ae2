// The controls between the view thread and the outline and attributes pages:
// the sync-ID rule, the grid's read-only time, the view events taken back
// when a control goes, and the pages the synchronisation manager makes and
// drops in the inspector stacks.
#include "IO/Blob_y.h"
#include "Support/TestPaths.h"
#include "Sync/SyncManager_y.h"
#include "Sync/SyncViews_y.h"
#include "Sync/XMLElementInspectorSyncControl_y.h"
#include "Sync/XMLElementNavigatorSyncControl_y.h"
#include "Sync/XMLEntitiesInspectorSyncControl_y.h"
#include "Sync/XMLModelInspectorSyncControl_y.h"
#include "Sync/XMLOutlineSyncControl_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/XMLUAEditor_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"
#include "XMLSyntax/XMLSyntax_xT.h"

#include <QFile>

#include <QApplication>

#include <gtest/gtest.h>

namespace ViewSyncTests {

// A text that does not load is recorded as a failure by EXPECT, since ASSERT cannot be used in a
// function that returns a value; the document goes back to the caller all the same. The DOM is
// initialised on each call, so a test needs no set-up of its own.
Ref<IyDOMDocument> Parsed(const char *XML) {
    InitializeMSXMLDOM();
    const Ref<IyDOMDocument> document = CreateDOMDocument(false);
    EXPECT_TRUE(document->loadXML(QString::fromUtf8(XML)));
    return document;
}

// An outline without rows gives an empty string, so the tests compare with QString() to say
// "nothing shown". The index is checked first because an empty model has no node to ask for a
// name.
QString RootRow(TyXMLOutline &Outline) {
    const QModelIndex root = Outline.model()->index(0, 0);
    return root.isValid() ? Outline.getXMLDOMNode(root)->getNodeName() : QString();
}

// A shown stack with the page of one editor page.
template <class TStack> struct TyShownStack {
    // The page must be registered before it is selected by the same key; only then do the tests
    // find a current page to attach their control to.
    TyShownStack() {
        Stack.resize(300, 200);
        Stack.show();
        Stack.RegisterPageIfNeeded(u"{G}"_qs);
        Stack.Select(u"{G}"_qs);
    }
    TStack Stack;
};

} // namespace ViewSyncTests

TEST(ViewSyncControls, OutlineTakesEachTextVersionOnceAndLetsGoOfItsEvents) {
    using namespace ViewSyncTests;
    TyShownStack<TyXMLOutlineStack> shown;
    const Ref<IyXMLOutlineWrapper> page = shown.Stack.getCurrentXMLOutlineWrapper();
    ASSERT_TRUE(page);
    TyXMLOutline *outline = page->getXMLOutline();
    {
        // The inner block ends the control's life while the page and the outline live on, so that
        // the checks after it see what the control leaves in them.
        const Ref<CyXMLOutlineSyncControl> control = New<CyXMLOutlineSyncControl>(page);
        EXPECT_TRUE(control->getActive());
        // -1 means that no version was taken yet. It differs from the IDs handed in below, so the
        // first document is not mistaken for a repeat.
        EXPECT_EQ(control->getSyncID(), -1);
        control->OpenByXMLDOMDocument(false, 5, Parsed("<a/>"), QString());
        EXPECT_EQ(RootRow(*outline), u"a"_qs);
        EXPECT_EQ(page->getUniqueCurrentID(), 5);
        // The same ID comes with a different document. The row staying "a" shows that the ID
        // decides, not the content.
        control->OpenByXMLDOMDocument(false, 5, Parsed("<b/>"), QString());
        EXPECT_EQ(RootRow(*outline), u"a"_qs) << "the version shown already is left alone";
        control->OpenByXMLDOMDocument(true, 5, Parsed("<b/>"), QString());
        EXPECT_EQ(RootRow(*outline), u"b"_qs) << "unless forced";
        // A null document still uses up its version: the rows go and the page's ID moves from 5 to
        // 6.
        control->OpenByXMLDOMDocument(false, 6, nullptr, QString());
        EXPECT_EQ(RootRow(*outline), QString()) << "no document empties the outline";
        EXPECT_EQ(page->getUniqueCurrentID(), 6);
        int32_t raised = 0;
        control->setOnSelectionChanged([&](IyObject *) { ++raised; });
        // The test plays the view by calling its handler by hand. ASSERT stops the test first if
        // the control installed none, as there would be nothing to call.
        ASSERT_TRUE(outline->OnFocusChanged);
        outline->OnFocusChanged(outline);
        EXPECT_EQ(raised, 1);
        ASSERT_TRUE(outline->OnDblClick);
    }
    EXPECT_FALSE(outline->OnFocusChanged) << "a control that went leaves nothing behind to call";
    EXPECT_FALSE(outline->OnDblClick);
    // The test holds its own reference to the page, so the ID can still be read after the stack
    // has closed it. Closing puts it back to -1, the value of a page that has shown nothing.
    shown.Stack.CloseAll();
    EXPECT_EQ(page->getUniqueCurrentID(), -1);
}

// A text that does not read keeps the rows of the last one that did, out of
// date, until one reads again; with nothing shown before, nothing shows.
TEST(ViewSyncControls, OutlineKeepsTheLastGoodRowsOutOfDateWhileTheTextDoesNotRead) {
    using namespace ViewSyncTests;
    // The counterpart of Parsed: loading has to fail here, and for an empty text it fails too. The
    // control still receives a document object, not null, so a broken text and a missing document
    // stay two different inputs.
    const auto broken = [](const char *XML) {
        InitializeMSXMLDOM();
        const Ref<IyDOMDocument> document = CreateDOMDocument(false);
        EXPECT_FALSE(document->loadXML(QString::fromUtf8(XML)));
        return document;
    };
    TyShownStack<TyXMLOutlineStack> shown;
    const Ref<IyXMLOutlineWrapper> page = shown.Stack.getCurrentXMLOutlineWrapper();
    ASSERT_TRUE(page);
    TyXMLOutline &outline = *page->getXMLOutline();
    const Ref<CyXMLOutlineSyncControl> control = New<CyXMLOutlineSyncControl>(page);
    // With no earlier rows there is nothing that could be out of date, so the mark must stay off
    // even though the text is broken.
    control->OpenByXMLDOMDocument(false, 1, broken("<a><"), QString());
    EXPECT_EQ(RootRow(outline), QString()) << "no good parse yet: nothing to keep";
    EXPECT_FALSE(outline.getIsOutOfDate());
    control->OpenByXMLDOMDocument(false, 2, Parsed("<a><b/></a>"), QString());
    EXPECT_EQ(RootRow(outline), u"a"_qs);
    // From here the rows and the ID part ways: the rows still come from version 2, while the
    // page's ID moves on to 3. A change that ties the two together breaks one of the next three
    // checks.
    control->OpenByXMLDOMDocument(false, 3, broken("<a><<b/></a>"), QString());
    EXPECT_EQ(RootRow(outline), u"a"_qs) << "one stray character keeps the rows";
    EXPECT_TRUE(outline.getIsOutOfDate());
    EXPECT_EQ(page->getUniqueCurrentID(), 3) << "the broken version counts as taken";
    // The next good parse replaces the kept rows and takes the mark away in one step.
    control->OpenByXMLDOMDocument(false, 4, Parsed("<c/>"), QString());
    EXPECT_EQ(RootRow(outline), u"c"_qs);
    EXPECT_FALSE(outline.getIsOutOfDate());
    // The empty text fails to load just like the broken one before it, yet it must clear the rows.
    // The control therefore cannot go by the failed load alone.
    control->OpenByXMLDOMDocument(false, 5, broken(""), QString());
    EXPECT_EQ(RootRow(outline), QString()) << "an empty text is no error: the outline empties";
    control->OpenByXMLDOMDocument(false, 6, nullptr, QString());
    EXPECT_FALSE(outline.getIsOutOfDate());
}

TEST(ViewSyncControls, AttributesGridIsReadOnlyWhileAPassRunsAndKeepsItsElement) {
    using namespace ViewSyncTests;
    TyShownStack<TyXMLElementInspectorStack> shown;
    const Ref<IyXMLElementInspector> page = shown.Stack.getCurrentXMLElementInspector();
    ASSERT_TRUE(page);
    TyXMLElementInspector *grid = page->getXMLElementInspector();
    {
        const Ref<CyXMLElementInspectorSyncControl> control = New<CyXMLElementInspectorSyncControl>(page);
        // The start of a pass locks the grid and its end, with the same ID, unlocks it, so that
        // nothing is edited in between.
        control->SynchronizingStarted(1);
        EXPECT_TRUE(grid->getIsReadOnly());
        control->SynchronizingReady(1, QString(), nullptr);
        EXPECT_FALSE(grid->getIsReadOnly());
        // No editor: an element at no position; the grid closes on none.
        control->OpenByXMLElementWithAttributes(false, 3, New<CyXMLElementWithAttributes>(nullptr));
        EXPECT_EQ(page->getUniqueCurrentID(), 3);
        // The column count tells an open grid from a closed one without reading rows: two columns
        // for an element, even one with no editor behind it, and none after null.
        EXPECT_EQ(grid->getTreeView()->model()->columnCount(), 2);
        control->OpenByXMLElementWithAttributes(false, 4, nullptr);
        EXPECT_EQ(grid->getTreeView()->model()->columnCount(), 0);
        // This pass is started and never reported ready; the block ends in the middle of it. No
        // later call could unlock the grid, so the control has to do it as it goes.
        control->SynchronizingStarted(5);
        // Seeing the handler in place here gives the check for its absence after the block its
        // meaning.
        EXPECT_TRUE(grid->OnAttributeChanged);
    }
    EXPECT_FALSE(grid->OnAttributeChanged);
    EXPECT_FALSE(grid->OnFocusChanged);
    EXPECT_FALSE(grid->getIsReadOnly()) << "a control that goes mid-pass leaves the grid editable";
}

TEST(ViewSyncControls, ManagerGivesShownStacksAPagePerEditorPageAndDropsClosedOnes) {
    using namespace ViewSyncTests;
    TyXMLOutlineStack outline;
    // The stack of a window that exists but is hidden.
    QWidget hiddenWindow;
    // The hidden window is the parent and deletes the stack, as Qt parents do with their children;
    // hence a new without a delete.
    TyXMLElementInspectorStack &hiddenInspector = *new TyXMLElementInspectorStack(&hiddenWindow);
    outline.show();
    // The function refers to local variables of this test, so it has to be taken out again at the
    // end, before they go.
    SetSyncViewStacks([&] { return TySyncViewStacks{&outline, &hiddenInspector}; });
    const Ref<CySyncManager> manager = New<CySyncManager>();
    manager->ShowEditor(u"{A}"_qs);
    manager->ShowEditor(u"{B}"_qs);
    // One page for each editor page, and the one shown last is the current one.
    EXPECT_EQ(outline.getCount(), 2);
    EXPECT_EQ(outline.getCurrentPage()->getGUID(), u"{B}"_qs);
    EXPECT_EQ(hiddenInspector.getCount(), 0) << "a hidden window's stack makes no page";
    manager->ShowEditor(u"{A}"_qs);
    EXPECT_EQ(outline.getCurrentPage()->getGUID(), u"{A}"_qs) << "switching brings the page forward";
    manager->CloseEditor(u"{B}"_qs);
    // Of A and B only A is left. The count of 1 also shows that coming back to A above reused its
    // page: a second page for A would leave 2.
    EXPECT_EQ(outline.getCount(), 1);
    EXPECT_FALSE(outline.FindPage(u"{B}"_qs));
    EXPECT_FALSE(manager->getSyncThread()) << "no document listed: nothing to synchronise";
    SetSyncViewStacks(nullptr);
}

namespace ViewSyncTests {

// Each call builds a new grammar object from the same file. Two calls thus give equal entities in
// different objects, which is what a new pass brings.
Ref<IyXMLSyntax> GrammarWithCopy() {
    QFile file(TestDataPath("/XMLSyntax/view.syn"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const Ref<IyBlob> blob = New<CyBlobByMemory>();
    Ref<IyOutputStream> out = blob->CreateOutputStream();
    const QByteArray bytes = file.readAll();
    out->Write(bytes.constData(), bytes.size());
    // The stream is released before the blob goes to the grammar, so that writing is over when it
    // is read.
    ReleaseStream(out);
    return New<CyXMLSyntax>(Ref<IxXMLSyntax>(New<TxXMLSyntax>(blob)));
}

// Puts the rows in one string as "name=value ", in the order shown, so a single comparison checks
// names, values, order and number of rows. An empty grid gives "".
std::string EntityRows(TyXMLEntitiesInspector &Grid) {
    std::string rows;
    QAbstractItemModel &model = *Grid.getTreeView()->model();
    for (int i = 0; i < model.rowCount(); ++i)
        rows += model.index(i, 0).data().toString().toStdString() + "=" +
                model.index(i, 1).data().toString().toStdString() + " ";
    return rows;
}

} // namespace ViewSyncTests

TEST(ViewSyncControls, EntitiesGridListsThePredefinedAndDeclaredEntitiesAndInsertsOnlyASelectedOne) {
    using namespace ViewSyncTests;
    TyShownStack<TyXMLEntitiesInspectorStack> shown;
    const Ref<IyXMLEntitiesInspector> page = shown.Stack.getCurrentXMLEntitiesInspector();
    ASSERT_TRUE(page);
    TyXMLEntitiesInspector &grid = *page->getXMLEntitiesInspector();
    const Ref<CyXMLEntitiesInspectorSyncControl> control = New<CyXMLEntitiesInspectorSyncControl>(page);
    // Counts how often the model is rebuilt, which the rows alone cannot tell. The first grammar
    // makes it 1, an equal one leaves it at 1, the first null makes it 2 and the second null
    // leaves it there.
    int resets = 0;
    QObject::connect(grid.getTreeView()->model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    control->OpenByXMLSyntax(false, 2, GrammarWithCopy());
    // Only copy is declared by the grammar file; the other five are predefined by XML. The rows
    // come sorted by name, with the declared one among them.
    EXPECT_EQ(EntityRows(grid), "amp=& apos=' copy=(c) gt=> lt=< quot=\" ");
    // Each pass brings the grammar again: the same rows are not made again.
    control->OpenByXMLSyntax(false, 7, GrammarWithCopy());
    EXPECT_EQ(resets, 1);
    control->OpenByXMLSyntax(false, 8, nullptr);
    control->OpenByXMLSyntax(false, 9, nullptr);
    EXPECT_EQ(EntityRows(grid), "");
    EXPECT_EQ(resets, 2) << "nothing to show twice";
    // Version 2 comes after version 9 and is still taken, as the insertion of copy below shows: an
    // ID has to differ from the last one, not be higher.
    control->OpenByXMLSyntax(false, 2, GrammarWithCopy());
    // A double click with no row selected writes nothing.
    InstallFiletypeTextHooks();
    TxEditor editor;
    editor.show();
    ASSERT_TRUE(editor.LoadText(u"<a>x</a>"_qs));
    editor.ExecMoveSelectionTo(4, 1, 4, 1);
    control->LeftButtonDoubleClickEvent(&editor);
    EXPECT_EQ(editor.getTextList()->getText(), u"<a>x</a>"_qs) << "never a lone \"&;\"";
    // Rows count from 0: amp is 0, apos is 1 and copy is 2.
    grid.getTreeView()->selectionModel()->select(grid.getTreeView()->model()->index(2, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    control->LeftButtonDoubleClickEvent(&editor);
    EXPECT_EQ(editor.getTextList()->getText(), u"<a>&copy;x</a>"_qs);
    EXPECT_EQ(editor.getSelectedText(), u"&copy;"_qs) << "selected, so a second double click replaces it";
    // Closed, a font change shows nothing: the grammar went with it.
    control->OpenByXMLSyntax(false, 3, nullptr);
    QFont font = grid.font();
    // The size is raised so that the font really differs and the grid is told of a change. A grid
    // that still held the grammar could fill itself again at this point.
    font.setPointSize(font.pointSize() + 3);
    grid.setFont(font);
    EXPECT_EQ(EntityRows(grid), "");
    EXPECT_EQ(grid.getTreeView()->model()->columnCount(), 0);
}

namespace ViewSyncTests {

// Returns the first global element whose local name matches, or null when the grammar declares
// none; callers have to check for null before they hand the element on.
Ref<IyElement> DeclaredElement(const Ref<TxXMLSyntax> &Syntax, const char *Name) {
    const Ref<IyElements> elements =
        CreateXMLSyntaxItem(Syntax->getGlobalElements(), New<CyXMLPrefixMappings>(), Syntax).as<IyElements>();
    for (int32_t i = 0; i < elements->getCount(); ++i)
        if (elements->getElements(i)->getLocalName() == QLatin1String(Name))
            return elements->getElements(i);
    return nullptr;
}

} // namespace ViewSyncTests

TEST(ViewSyncControls, ModelTreeTakesEachTextVersionOnceAndFollowsTheCaretAlways) {
    using namespace ViewSyncTests;
    QFile file(TestDataPath("/Windows/Views/model.syn"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Ref<IyBlob> blob = New<CyBlobByMemory>();
    Ref<IyOutputStream> out = blob->CreateOutputStream();
    const QByteArray bytes = file.readAll();
    out->Write(bytes.constData(), bytes.size());
    ReleaseStream(out);
    const Ref<TxXMLSyntax> syntax = New<TxXMLSyntax>(blob);
    const Ref<IyElement> catalog = DeclaredElement(syntax, "catalog"), item = DeclaredElement(syntax, "item");
    ASSERT_TRUE(catalog && item);

    // The stack is held by pointer so that the test can destroy it while the control is still
    // alive; as a plain local it would outlast the control.
    auto shown = std::make_unique<TyShownStack<TyXMLModelInspectorStack>>();
    const Ref<IyXMLModelInspector> page = shown->Stack.getCurrentXMLModelInspector();
    ASSERT_TRUE(page);
    TyXMLModelInspector &tree = *page->getXMLModelInspector();
    const Ref<CyXMLModelInspectorSyncControl> control = New<CyXMLModelInspectorSyncControl>(page);
    EXPECT_TRUE(control->getActive());
    // An empty string stands for a tree without a root, so an empty tree and an element can be
    // checked in the same way.
    const auto shownName = [&] {
        const Ref<IyXMLSyntaxItem> root = tree.getXMLSyntaxItem();
        return root ? root.as<IyElement>()->getLocalName() : QString();
    };
    control->OpenByXMLSyntaxElement(false, 3, catalog);
    EXPECT_EQ(shownName(), u"catalog"_qs);
    EXPECT_EQ(control->getSyncID(), 3);
    control->OpenByXMLSyntaxElement(false, 3, item);
    EXPECT_EQ(shownName(), u"catalog"_qs) << "the version already shown is not shown again";
    control->OpenByXMLSyntaxElement(true, 3, item);
    EXPECT_EQ(shownName(), u"item"_qs) << "unless forced";
    // A caret move carries no version, so it is shown at once, although version 3 is already
    // taken. The ID has to stay 3, or the next pass could not recognise a text it has shown.
    control->SelectByXMLSyntaxElement(catalog);
    EXPECT_EQ(shownName(), u"catalog"_qs) << "a caret move shows its element";
    EXPECT_EQ(control->getSyncID(), 3) << "and leaves the version alone";
    int resets = 0;
    // Connected only now, with catalog in the tree, so the earlier fills are not counted. The
    // first null below empties the tree and counts 1; the two after it find it empty and add
    // nothing, even though ID 5 is new.
    QObject::connect(tree.getTreeView()->model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    control->OpenByXMLSyntaxElement(false, 4, nullptr);
    EXPECT_EQ(shownName(), QString()) << "no declaration: an empty tree";
    control->SelectByXMLSyntaxElement(nullptr);
    control->OpenByXMLSyntaxElement(false, 5, nullptr);
    EXPECT_EQ(resets, 1) << "an empty tree is not emptied again";
    control->SelectByXMLSyntaxElement(item);
    EXPECT_EQ(shownName(), u"item"_qs);
    // Version 5 left the tree empty and the caret filled it again, so a new version without an
    // element has to empty it once more.
    control->OpenByXMLSyntaxElement(false, 6, nullptr);
    EXPECT_EQ(shownName(), QString());
    // The page goes first: the control answers as a view not shown.
    shown.reset();
    EXPECT_FALSE(control->getActive());
    // Nothing is left to compare here. The two calls have to return without touching the view that
    // went with the stack.
    control->OpenByXMLSyntaxElement(false, 5, catalog);
    control->SelectByXMLSyntaxElement(catalog);
}

namespace ViewSyncTests {

// The parse error of a text as the view thread's parse leaves it.
Ref<IyDOMParseError> ParseErrorOf(const char *XML) {
    InitializeMSXMLDOM();
    const Ref<IyDOMDocument> document = CreateDOMDocument(false);
    document->loadXML(QString::fromUtf8(XML));
    return document->getParseError();
}

} // namespace ViewSyncTests

TEST(ViewSyncControls, OutlineBarIsBusyForANewerTextThenTellsWhetherItWasWellFormed) {
    using namespace ViewSyncTests;
    TyShownStack<TyXMLOutlineStack> shown;
    const Ref<IyXMLOutlineWrapper> page = shown.Stack.getCurrentXMLOutlineWrapper();
    ASSERT_TRUE(page && page->getQualityBar());
    TxQualityBar &bar = *page->getQualityBar();
    // As the bar is hidden, the checks below read its state and not its look.
    EXPECT_FALSE(bar.isVisible()) << "the page keeps its bar hidden";
    const Ref<CyXMLOutlineSyncControl> control = New<CyXMLOutlineSyncControl>(page);
    using QB = TxQualityBarSeverity;
    // The text in each row only supplies the parse error that ends the pass. An empty text counts
    // as well-formed, and only a real error offers a place to jump to.
    const struct {
        const char *Name;
        const char *XML;
        QB Severity;
        bool Jumps;
    } cases[] = {
        {"well-formed", "<a/>", QB::sevSuccess, false},
        {"no root element", "", QB::sevSuccess, false},
        {"an unclosed tag", "<a>\n<b></a>", QB::sevError, true},
    };
    // Counted up before each case, so the passes run with 11, 12 and 13. Each must be newer than
    // the version shown, or the bar would not turn busy.
    Int64 version = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        control->SynchronizingStarted(++version);
        EXPECT_EQ(bar.getSeverity(), QB::sevWaiting);
        EXPECT_EQ(bar.getText(), u"Busy..."_qs);
        // The outline gets the same good document in each case, so the verdict can only come from
        // the parse error passed next. The page already has this version when the pass ends, yet
        // the bar must still be settled, so an equal ID at the end is no reason to skip it.
        control->OpenByXMLDOMDocument(false, version, Parsed("<a/>"), QString());
        control->SynchronizingReady(version, u"file:///a.xml"_qs, ParseErrorOf(c.XML));
        EXPECT_EQ(bar.getSeverity(), c.Severity);
        EXPECT_EQ(bar.CanJump(), c.Jumps);
        if (c.Severity == QB::sevSuccess)
            EXPECT_EQ(bar.getText(), u"Well-formed."_qs);
        else
            EXPECT_GT(bar.getLine(), 0) << bar.getText().toStdString();
    }
    // A pass for the version shown leaves the bar alone, start and end.
    control->SynchronizingStarted(version);
    // The version is still 13 and the bar still shows the error of the last case. The parse error
    // passed now is that of a good text, so the bar would turn to success if this pass were not
    // ignored.
    control->SynchronizingReady(version, u"file:///a.xml"_qs, ParseErrorOf("<a/>"));
    EXPECT_EQ(bar.getSeverity(), QB::sevError);
}

TEST(ViewSyncControls, PathBarTakesEachTextVersionOnceAndReportsPicksUntilItsControlGoes) {
    const Ref<IxXMLNode> root = CreateXMLNodeWithHead(u"r"_qs, TxXMLType::xmlTypeELEMENT, 1, 1);
    const Ref<IxXMLNode> a = CreateXMLNodeWithHead(u"a"_qs, TxXMLType::xmlTypeELEMENT, 4, 2);
    const Ref<IxXMLNode> b = CreateXMLNodeWithHead(u"b"_qs, TxXMLType::xmlTypeELEMENT, 4, 3);
    // The bar shows the path from the root down to a node, which it can only follow through the
    // parents. For a that is r and a, hence a count of 2.
    a->setParent(root);
    b->setParent(root);
    TyXMLElementNavigator bar;
    bar.resize(300, 24);
    bar.show();
    {
        const Ref<CyXMLElementNavigatorSyncControl> control = New<CyXMLElementNavigatorSyncControl>(&bar);
        EXPECT_TRUE(control->getActive());
        EXPECT_EQ(control->getSyncID(), -1);
        control->OpenByXMLNode(false, 2, a);
        EXPECT_EQ(bar.getElementCount(), 2);
        // The root alone would give a path of one element, so a count still at 2 proves that it
        // was not taken.
        control->OpenByXMLNode(false, 2, root);
        EXPECT_EQ(bar.getElementCount(), 2) << "the version shown already is left alone";
        control->SelectByXMLNode(b);
        EXPECT_EQ(bar.getElementCount(), 2) << "a caret move shows its node";
        EXPECT_EQ(control->getSyncID(), 2) << "and leaves the version alone";
        EXPECT_EQ(control->getXMLElement().LineHead, 1) << "nothing picked: the start of the text";
        int32_t raised = 0;
        control->setOnSelectionChanged([&](IyObject *) { ++raised; });
        // Elements count from the root, starting at 0, so 1 is b.
        bar.setActiveElement(1);
        EXPECT_EQ(raised, 1) << "a pick is passed on";
        EXPECT_EQ(control->getXMLElement().LineHead, 3);
        EXPECT_EQ(control->getXMLElement().LineposHead, 4);
        control->OpenByXMLNode(false, 3, nullptr);
        EXPECT_EQ(bar.getElementCount(), 0) << "no node empties the bar";
    }
    // The bar outlives the control, so handlers left in it would call into an object that is gone.
    EXPECT_FALSE(bar.OnLeftButtonDoubleClick) << "a control that went leaves nothing behind to call";
    EXPECT_FALSE(bar.OnFocusChanged);
    EXPECT_FALSE(bar.getOnSelectElement());
}
