// The content-model tree: which rows exist, which open by themselves, the
// attributes flag and the text view, and the stack that keeps one per page.
#include "Windows/Views/XMLModelInspectorStack_y.h"
#include "Windows/Views/XMLModelInspector_y.h"

#include "IO/Blob_y.h"
#include "Support/TestPaths.h"
#include "ViewsPage.h"
#include "XMLSyntax/XMLSyntax_xT.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using TyModelTestKind = XMLSyntaxItem_y::TyNodeType;

// Loads the test grammar through a blob in memory and keeps both the syntax and its global
// elements, from which Element picks one by name. A test makes one grammar and may open several of
// its elements.
struct TyModelGrammar {
    TyModelGrammar() {
        QFile f(TestDataPath("/Windows/Views/model.syn"));
        // The ASSERT macros return from the function and can't be used in a constructor. A file
        // that does not open is therefore reported here while the code goes on with no bytes.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const Ref<IyBlob> blob = New<CyBlobByMemory>();
        Ref<IyOutputStream> out = blob->CreateOutputStream();
        out->Write(bytes.constData(), bytes.size());
        // The stream is released before the syntax is made from the blob, so that the writing has
        // ended when the reading begins.
        ReleaseStream(out);
        Syntax = New<TxXMLSyntax>(blob);
        Elements =
            CreateXMLSyntaxItem(Syntax->getGlobalElements(), New<CyXMLPrefixMappings>(), Syntax).as<IyElements>();
    }
    Ref<IyXMLSyntaxItem> Element(const char *Name) const {
        for (int32_t i = 0; i < Elements->getCount(); ++i)
            if (Elements->getElements(i)->getLocalName() == QLatin1String(Name))
                return Elements->getElements(i);
        // The null returned below would pass for a valid argument, as Open(nullptr) just shows no
        // rows. The failure makes a misspelt name visible where it happened.
        ADD_FAILURE() << Name;
        return nullptr;
    }
    Ref<TxXMLSyntax> Syntax;
    Ref<IyElements> Elements;
};

// An optional or repeated item is named by its mark and what it wraps, so a repeated reference to
// item reads "*ref:item". The mark and the wrapped item share one row in the tree, and so one name
// here.
QString Describe(const Ref<IyXMLSyntaxItem> &Item) {
    switch (Item->getNodeType()) {
    case TyModelTestKind::nodeElement:
        return Item.as<IyElement>()->getLocalName();
    case TyModelTestKind::nodeElementRef:
        return u"ref:"_qs + Item.as<IyElementRef>()->getLocalName();
    case TyModelTestKind::nodeAttribute:
        return u'@' + Item.as<IyAttribute>()->getLocalName();
    case TyModelTestKind::nodeSequence:
        return u"sequence"_qs;
    case TyModelTestKind::nodeChoice:
        return u"choice"_qs;
    case TyModelTestKind::nodeOptional:
        return u'?' + Describe(Item.as<IyOptional>()->getItem());
    case TyModelTestKind::nodeRepetition:
        return u'*' + Describe(Item.as<IyRepetition>()->getItem());
    default:
        return u"other"_qs;
    }
}

// The rows as shown: "[-]" open, "[+]" closed with children; hidden rows
// left out.
QString Shown(TyXMLModelInspector &Inspector, const QModelIndex &Parent = {}) {
    // The text is built from the view's state as well as the model's: hidden and expanded belong
    // to the QTreeView, the children to the model. It goes down into expanded rows only, so what
    // lies under a "[+]" is not described.
    QTreeView *tree = Inspector.getTreeView();
    QAbstractItemModel *model = tree->model();
    QStringList rows;
    for (int i = 0, n = model->rowCount(Parent); i < n; ++i) {
        if (tree->isRowHidden(i, Parent))
            continue;
        const QModelIndex index = model->index(i, 0, Parent);
        // An expanded row is marked "[-]" without asking whether it has children, so a row left
        // open over hidden ones would read "[-]()". The tests on the attributes flag would notice
        // that.
        QString row = Describe(Inspector.getXMLSyntaxItem(index));
        if (tree->isExpanded(index))
            row += u"[-]("_qs + Shown(Inspector, index) + u')';
        else if (model->hasChildren(index))
            row += u"[+]"_qs;
        rows << row;
    }
    return rows.join(u", ");
}

} // namespace

// Groups open by themselves, and opening stops at the next element: in catalog the sequence and
// the choice are open, while "*ref:item" is closed with a button. The reference in holder has
// nothing below it and gets no button.
TEST(XMLModelInspector, OpenShowsTheModelDownToTheNextElements) {
    const TyModelGrammar grammar;
    TyXMLModelInspector inspector;
    inspector.resize(400, 300);
    const struct {
        const char *Element;
        const char *Rows;
    } cases[] = {
        {"catalog", "catalog[-](@version, sequence[-](*ref:item[+], ?note, choice[-](a, b)))"},
        {"item", "item[-](@id, sequence[-](title))"},
        {"plain", "plain"},
        {"holder", "holder[-](sequence[-](ref:missing))"},
        {"broken", "broken"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Element);
        inspector.Open(grammar.Element(c.Element));
        EXPECT_EQ(Shown(inspector).toStdString(), c.Rows);
        EXPECT_EQ(inspector.getTreeView()->currentIndex().row(), 0) << "the root row is focused";
        EXPECT_TRUE(inspector.getTreeView()->updatesEnabled()) << "the tree paints again";
    }
    // The user opens an element row: its groups open, its elements stay.
    inspector.Open(grammar.Element("catalog"));
    QAbstractItemModel *model = inspector.getTreeView()->model();
    // The path is catalog, then its second row, the sequence, as @version comes first, then the
    // sequence's first row, "*ref:item".
    const QModelIndex repeated = model->index(0, 0, model->index(1, 0, model->index(0, 0, {})));
    inspector.getTreeView()->expand(repeated);
    EXPECT_EQ(Shown(inspector).toStdString(),
              "catalog[-](@version, sequence[-](*ref:item[-](@id, sequence[-](title)), ?note, choice[-](a, b)))");
    inspector.Open(nullptr);
    EXPECT_EQ(Shown(inspector), QString()) << "no item, no rows";
    inspector.Close();
    EXPECT_EQ(inspector.getXMLSyntaxItem(), nullptr);
}

// The flag works by hiding rows that exist, so it has to keep three things in step: the rows, the
// button of an element that has only attributes, and whether that element is open.
TEST(XMLModelInspector, AttributesFlagHidesRowsAndButtonsInPlace) {
    const TyModelGrammar grammar;
    TyXMLModelInspector inspector;
    inspector.setShowAttributes(false);
    inspector.Open(grammar.Element("stamp"));
    EXPECT_EQ(Shown(inspector).toStdString(), "stamp") << "only attributes below: nothing to open";
    inspector.setShowAttributes(true);
    EXPECT_EQ(Shown(inspector).toStdString(), "stamp[+]") << "a button without reopening";
    inspector.getTreeView()->expand(inspector.getTreeView()->model()->index(0, 0, {}));
    EXPECT_EQ(Shown(inspector).toStdString(), "stamp[-](@when)");
    // Hiding @when takes away the only child of stamp. The row must be closed too, or it would
    // stay expanded with nothing below it.
    inspector.setShowAttributes(false);
    EXPECT_EQ(Shown(inspector).toStdString(), "stamp") << "closed again";

    // Opening another item with the flag off leaves out @version but keeps the sequence, so the
    // flag holds for new rows as well.
    inspector.Open(grammar.Element("catalog"));
    EXPECT_EQ(Shown(inspector).toStdString(), "catalog[-](sequence[-](*ref:item[+], ?note, choice[-](a, b)))");
}

TEST(XMLModelInspector, TextViewListsOnlyTheRootsModel) {
    const TyModelGrammar grammar;
    TyXMLModelInspector inspector;
    inspector.Open(grammar.Element("catalog"));
    // Switching the view leaves the rows as they are; the text view's shorter model appears at the
    // next Open, which is why the same element is opened twice.
    inspector.setTextView(true);
    QAbstractItemModel *model = inspector.getTreeView()->model();
    const QModelIndex repeated = model->index(0, 0, model->index(1, 0, model->index(0, 0, {})));
    EXPECT_TRUE(model->hasChildren(repeated)) << "rows made before keep their children";
    inspector.Open(grammar.Element("catalog"));
    EXPECT_EQ(Shown(inspector).toStdString(), "catalog[-](@version, sequence[-](*ref:item, ?note, choice[-](a, b)))")
        << "below the root an element has no children in the text view";
}

TEST(XMLModelInspector, ClickTogglesARowOnlyInTheGraphicalView) {
    const TyModelGrammar grammar;
    TyXMLModelInspector inspector;
    inspector.resize(400, 300);
    // Without a shown and laid out tree the root row would have no rectangle to click on.
    inspector.show();
    inspector.Open(grammar.Element("item"));
    QTreeView *tree = inspector.getTreeView();
    const QModelIndex root = tree->model()->index(0, 0, {});
    // The rectangle is asked for at each click, as opening and closing the row may change the
    // layout.
    const auto click = [&] { Click(tree->viewport(), tree->visualRect(root).center()); };
    click();
    EXPECT_FALSE(tree->isExpanded(root));
    click();
    EXPECT_TRUE(tree->isExpanded(root));
    inspector.setTextView(true);
    click();
    EXPECT_TRUE(tree->isExpanded(root)) << "the text view opens and closes on a double click";
}

// In Qt, updatesEnabled() is false for a child while its window is disabled, and enabling the
// window wakes only children that were not disabled themselves. Code that saves the tree's flag
// here and later restores that false would switch the tree off for good, even after the window
// paints again.
TEST(XMLModelInspector, TreePaintsAgainAfterChangesMadeWhileItsWindowHeldPaintingBack) {
    const TyModelGrammar grammar;
    QWidget window;
    auto *inspector = new TyXMLModelInspector(&window);
    window.setUpdatesEnabled(false);
    inspector->setShowAttributes(false);
    inspector->Open(grammar.Element("catalog"));
    window.setUpdatesEnabled(true);
    EXPECT_TRUE(inspector->getTreeView()->updatesEnabled());
}

TEST(XMLModelInspector, FontChangeReopensTheItem) {
    const TyModelGrammar grammar;
    TyXMLModelInspector inspector;
    inspector.Open(grammar.Element("catalog"));
    QTreeView *tree = inspector.getTreeView();
    // The root is closed first so that the result can tell a reopened item from an untouched one:
    // only a new Open would expand it again.
    tree->collapse(tree->model()->index(0, 0, {}));
    QFont font = inspector.font();
    font.setPointSize(font.pointSize() + 3);
    inspector.setFont(font);
    EXPECT_EQ(Shown(inspector).toStdString(),
              "catalog[-](@version, sequence[-](*ref:item[+], ?note, choice[-](a, b)))");
}

// The flag is set before the page is registered and changed after it, so both ways for it to reach
// a page are covered: at creation, and later through the stack.
TEST(XMLModelInspectorStack, PagesTakeTheStacksAttributesFlagAndTheTextView) {
    TyXMLModelInspectorStack stack;
    stack.resize(300, 200);
    stack.show();
    stack.setShowAttributes(false);
    stack.RegisterPageIfNeeded(u"{A}"_qs);
    stack.Select(u"{A}"_qs);
    const Ref<IyXMLModelInspector> page = stack.getCurrentXMLModelInspector();
    ASSERT_TRUE(page);
    TyXMLModelInspector *inspector = page->getXMLModelInspector();
    EXPECT_FALSE(inspector->getShowAttributes());
    EXPECT_TRUE(inspector->getTextView());
    stack.setShowAttributes(true);
    EXPECT_TRUE(inspector->getShowAttributes()) << "a page follows the stack";
    const TyModelGrammar grammar;
    inspector->Open(grammar.Element("item"));
    // An ID other than -1 is set so that the check after CloseAll can see it being reset.
    page->setUniqueCurrentID(4);
    // CloseAll empties the pages and does not remove them: the inspector is still used below,
    // without its item.
    stack.CloseAll();
    EXPECT_EQ(inspector->getXMLSyntaxItem(), nullptr);
    EXPECT_EQ(page->getUniqueCurrentID(), -1);
}
