// The bound views: what each shows of its data node, what it writes back,
// and what a failing write leaves.
#include "../../ModelView/ModelViewSupport.h"

#include "ModelView/ModelD_y.h"
#include "ModelView/ModelV_y.h"
#include "Windows/BoundViews/CheckBoxView_y.h"
#include "Windows/BoundViews/CheckListView_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/BoundViews/DropDownView_y.h"
#include "Windows/BoundViews/EditView_y.h"
#include "Windows/BoundViews/EditorView_y.h"
#include "Windows/BoundViews/ListView_y.h"
#include "Windows/BoundViews/ShortcutView_y.h"

#include <gtest/gtest.h>

namespace {

using mvtest::TyDocumentModel;

// Binds single views to nodes of one small document through a model and an XPath, then acts on the
// inner control and reads the node, or changes the path and reads the control. A write goes
// through the model, so other views of the same node follow without being told by the test. Where
// a view shows a list, a second model can sit on its current item and feed further views. The list
// tests work on a declared settings model instead and remove their rows at the end.
const char *const cSettings = "<s><flag>TRUE</flag><name/><text>a\\tb\\nc</text><kind>two</kind>"
                              "<history><h>x</h><h>y</h><h>z</h></history>"
                              "<checks><c><v>p</v><b>false</b></c><c><v>q</v><b>true</b></c></checks>"
                              "<servers><server><path>/a</path></server><server><path>/b</path></server></servers>"
                              "</s>";

TEST(BoundViews, CheckBoxShowsValueTRUEOnlyAndWritesIt) {
    TyDocumentModel model{QString::fromLatin1(cSettings)};
    TyCheckBoxView box;
    box.setModel(&model);
    box.setXPath(QStringLiteral("flag"));
    EXPECT_FALSE(box.getChecked()); // "TRUE" is not "true"
    // The box was unchecked, so the click checks it and replaces the node's "TRUE" with the box's
    // own value for checked, "true".
    box.getCheckBoxW()->Click();
    EXPECT_EQ(model.getXMLData()->selectSingleNode(QStringLiteral("flag"))->getText(), u"true");
    // The node still says "true"; changing the value that counts as checked makes the box compare
    // again at once, first without and then with a match.
    box.setValueTRUE(QStringLiteral("yes"));
    EXPECT_FALSE(box.getChecked());
    box.setValueTRUE(QStringLiteral("true"));
    EXPECT_TRUE(box.getChecked());
    box.setXPath(QStringLiteral("missing"));
    EXPECT_FALSE(box.getChecked());
    EXPECT_FALSE(box.isEnabled());
}

TEST(BoundViews, EditWritesEveryChangeAndOtherViewsFollow) {
    TyDocumentModel model{QString::fromLatin1(cSettings)};
    TyEditView a, b, none;
    for (TyEditView *view : {&a, &b, &none}) {
        view->setModel(&model);
        view->setXPath(QStringLiteral("name"));
    }
    // Only this view loses its node; a and b stay on the same one, so a write through a must show
    // in b.
    none.setXPath(QStringLiteral("missing"));
    // The node exists but is empty, which leaves the view enabled; only a missing node disables
    // it.
    EXPECT_EQ(a.getCurrentText(), u"");
    EXPECT_TRUE(a.isEnabled());
    EXPECT_FALSE(none.isEnabled());
    a.getEditW()->setText(QStringLiteral("k"));
    EXPECT_EQ(model.getXMLData()->selectSingleNode(QStringLiteral("name"))->getText(), u"k");
    EXPECT_EQ(b.getCurrentText(), u"k");
    // Typing where the node has gone keeps the text and writes nothing.
    none.getEditW()->setText(QStringLiteral("lost?"));
    EXPECT_EQ(none.getCurrentText(), u"lost?");
}

TEST(BoundViews, AFailingWriteIsShownOnceAndTheEditKept) {
    // Comes before the model and the view, so it is already recording when the first write fails.
    mvtest::TyShownRecorder shown;
    TyDocumentModel model{QString::fromLatin1(cSettings)};
    TyEditView edit;
    edit.setModel(&model);
    edit.setXPath(QStringLiteral("name"));
    // The data node turns into one that takes no text (a document node).
    const Ref<IyDOMNode> name = model.getXMLData()->selectSingleNode(QStringLiteral("name"));
    // The root path selects the document node itself; the name node is held apart in its own
    // reference for the last check.
    edit.setXPath(QStringLiteral("/"));
    edit.getEditW()->setText(QStringLiteral("a"));
    // The second failing write adds no message: two edits, one entry in Shown, and the field keeps
    // "ab".
    edit.getEditW()->setText(QStringLiteral("ab"));
    EXPECT_EQ(edit.getCurrentText(), u"ab");
    EXPECT_EQ(mvtest::Shown().size(), 1);
    edit.setXPath(QStringLiteral("name"));
    // Back on a node that takes text, the next edit is written as usual, so the failures left
    // nothing blocked.
    edit.getEditW()->setText(QStringLiteral("ok"));
    EXPECT_EQ(name->getText(), u"ok");
}

TEST(BoundViews, EditorShowsEscapedWhitespaceAndStoresItEscaped) {
    TyDocumentModel model{QString::fromLatin1(cSettings)};
    TyEditorView editor;
    editor.setModel(&model);
    editor.setXPath(QStringLiteral("text"));
    // The editor gets real characters, with the escaped line end turned into CR LF, while
    // getCurrentText returns the escaped form with a plain \n.
    EXPECT_EQ(editor.getEditor()->getFullText(), u"a\tb\r\nc");
    EXPECT_EQ(editor.getCurrentText(), u"a\\tb\\nc");
}

TEST(BoundViews, ComboBoxItemsFollowTheRowsAndKeepTheTypedText) {
    TyDocumentModel model{QString::fromLatin1(cSettings)};
    TyComboBoxView combo;
    // Five items are there before the binding, so a count of three afterwards shows that the rows
    // replace them and are not appended.
    for (const char *item : {"1", "2", "3", "4", "5"})
        combo.getComboBoxW()->ItemsAdd(QString::fromLatin1(item));
    // Start 1 and length 2 select "yp"; filling the list must leave both the text and this
    // selection as they are.
    combo.getComboBoxW()->SetTextAndSelection(QStringLiteral("typed"), 1, 2);
    combo.setModel(&model);
    combo.setXPath(QStringLiteral("history"));
    ASSERT_EQ(combo.getItemsCount(), 3);
    EXPECT_EQ(combo.getItems(2), u"z");
    EXPECT_EQ(combo.getCurrentText(), u"typed");
    EXPECT_EQ(combo.getComboBoxW()->getSelStart(), 1);
    EXPECT_EQ(combo.getComboBoxW()->getSelLength(), 2);
    combo.setXPath(QStringLiteral("missing"));
    EXPECT_EQ(combo.getItemsCount(), 0);
    EXPECT_FALSE(combo.isEnabled());
}

TEST(BoundViews, DropDownSelectsTheValuesItemAndWritesTheChosenOne) {
    TyDocumentModel model{QString::fromLatin1(cSettings)};
    TyDropDownView drop;
    // Items are separated by line ends, which puts "two", the node's value, at index 1.
    drop.setItems(QStringLiteral("one\ntwo\nthree"));
    drop.setModel(&model);
    drop.setXPath(QStringLiteral("kind"));
    EXPECT_EQ(drop.getCurrentIndex(), 1);
    int selected = 0;
    // Attached only after the binding, so the count covers the choice below and not the first
    // selection.
    drop.OnSelect = [&](TComboBoxW *) { ++selected; };
    drop.getDropDownW()->setItemIndex(2); // as a choice in the list does
    EXPECT_EQ(model.getXMLData()->selectSingleNode(QStringLiteral("kind"))->getText(), u"three");
    EXPECT_EQ(selected, 1);
}

TEST(BoundViews, CheckListShowsAndWritesColumnOne) {
    TyDocumentModel model{QString::fromLatin1(cSettings)};
    TyCheckListView list;
    list.setModel(&model);
    list.setXPath(QStringLiteral("checks"));
    ASSERT_EQ(list.getItemsCount(), 2);
    EXPECT_EQ(list.getItems(1), u"q");
    EXPECT_FALSE(list.getListViewW()->getItem(0)->getChecked());
    EXPECT_TRUE(list.getListViewW()->getItem(1)->getChecked());
    list.getListViewW()->getItem(1)->setChecked(false);
    // The event is raised by hand in place of the list. It takes the item's state to the second
    // column, and item 1 is c[2] because XPath counts from 1.
    list.CheckEvent(list.getListViewW()->getItem(1));
    EXPECT_EQ(model.getXMLData()->selectSingleNode(QStringLiteral("checks/c[2]/b"))->getText(), u"false");
    list.setXPath(QStringLiteral("missing"));
    EXPECT_EQ(list.getItemsCount(), 0);
    // Unlike the box and the edit, this view stays enabled when its node is missing; it is merely
    // empty.
    EXPECT_TRUE(list.isEnabled());
}

TEST(BoundViews, ModelOverTheCurrentItemFollowsTheSelection) {
    TyDocumentModel model{QString::fromLatin1(cSettings)};
    TyComboBoxView servers;
    servers.setModel(&model);
    servers.setXPath(QStringLiteral("servers"));
    TyModelV current;
    // This model has no document of its own: its node is the view's current item, and its XPath
    // starts from there.
    current.setView(&servers);
    current.setXPath(QStringLiteral("path"));
    TyEditView path;
    path.setModel(&current);
    // No server is current yet, so the inner model has no node to offer and the edit is disabled.
    EXPECT_FALSE(path.isEnabled());
    servers.getComboBoxW()->setText(QStringLiteral("/b"));
    // SelectEvent looks up the current item from the text: "/b" is the second server's path, so
    // the index becomes 1 and the dependent edit fills.
    servers.SelectEvent(servers.getComboBoxW());
    EXPECT_EQ(servers.getCurrentIndex(), 1);
    EXPECT_EQ(path.getCurrentText(), u"/b");
    EXPECT_TRUE(path.isEnabled());
}

TEST(BoundViews, ListColumnsComeFromTheSchema) {
    TyModelD model;
    model.setFileName(QStringLiteral("Frameworks.xml"));
    model.setXPath(QStringLiteral("TN:frameworks"));
    model.GetAsMV()->getAsList()->InsertAtEnd({QStringLiteral("k"), QStringLiteral("6"), QStringLiteral("u")});
    TyListView list;
    list.setModel(&model);
    struct TyCase {
        int32_t Visible, Columns;
    };
    // -1 shows every column the schema declares, here three; a positive number shows that many
    // from the left.
    for (const TyCase &c : {TyCase{-1, 3}, TyCase{2, 2}, TyCase{1, 1}}) {
        list.setVisibleColumns(c.Visible);
        EXPECT_EQ(list.getListViewW()->getColumnCount(), c.Columns) << c.Visible;
        ASSERT_EQ(list.getItemsCount(), 1);
        // Compares the last visible column: with two columns the index is 1 and the expected text
        // "6".
        EXPECT_EQ(list.getListViewW()->getRowCaption(list.getListViewW()->getRow(0), c.Columns - 1),
                  QStringList({QStringLiteral("k"), QStringLiteral("6"), QStringLiteral("u")})[c.Columns - 1]);
    }
    // Removes the row again, so nothing of this test stays in the list.
    model.GetAsMV()->getAsList()->Clear(0);
}

} // namespace

namespace {

TEST(BoundViews, ShortcutShowsTheNodesTextAndEmptiesWithoutOne) {
    TyDocumentModel model{QStringLiteral("<s><shortcut>Ctrl+K</shortcut></s>")};
    TyShortcutView view;
    view.setModel(&model);
    view.setXPath(QStringLiteral("shortcut"));
    EXPECT_EQ(view.getCurrentText(), u"Ctrl+K");
    EXPECT_TRUE(view.isEnabled());
    view.setXPath(QStringLiteral("missing"));
    // Code 0 means that no key is set.
    EXPECT_EQ(view.getShortcutW()->getCharCode(), 0); // its caption is then the prompt
    EXPECT_FALSE(view.isEnabled());
}

} // namespace

namespace {

TEST(BoundViews, TypingInTheEditorStoresItEscapedAndOtherViewsFollow) {
    TyDocumentModel model{QString::fromLatin1(cSettings)};
    TyEditorView editor;
    editor.setModel(&model);
    editor.setXPath(QStringLiteral("text"));
    TyEditView raw;
    raw.setModel(&model);
    raw.setXPath(QStringLiteral("text"));
    // The caret of the freshly filled editor is at the start, so the typed text comes before the
    // "a".
    editor.getEditor()->ExecText(QStringLiteral("x\t"));
    const QString stored = model.getXMLData()->selectSingleNode(QStringLiteral("text"))->getText();
    // Writing back escapes the whole text, not just the new part: both tabs become \t and the
    // editor's CR LF becomes \n again.
    EXPECT_EQ(stored, u"x\\ta\\tb\\nc");
    // The plain edit has no escaping, so it shows the stored form as it is.
    EXPECT_EQ(raw.getCurrentText(), stored);
    EXPECT_EQ(editor.getEditor()->getFullText(), u"x\ta\tb\r\nc");
    // Without a node the typing stays in the editor and nothing is written.
    editor.setXPath(QStringLiteral("missing"));
    EXPECT_FALSE(editor.isEnabled());
    editor.getEditor()->ExecText(QStringLiteral("y"));
    EXPECT_EQ(model.getXMLData()->selectSingleNode(QStringLiteral("text"))->getText(), stored);
}

// A list of frameworks (three declared columns) with a row selected in the
// list and its URL edited below it, as the settings forms pair them.
struct TyFrameworkRows {
    TyModelD Model;
    TyFrameworkRows() {
        Model.setFileName(QStringLiteral("Frameworks.xml"));
        Model.setXPath(QStringLiteral("TN:frameworks"));
        const Ref<IyStringList> rows = Model.GetAsMV()->getAsList();
        rows->InsertAtEnd({QStringLiteral("k1"), QStringLiteral("4"), QStringLiteral("u1")});
        rows->InsertAtEnd({QStringLiteral("k2"), QStringLiteral("6"), QStringLiteral("u2")});
    }
    // The model is a member and still exists while this body runs. The tests declare this struct
    // before their views, so the views are gone before the rows are.
    ~TyFrameworkRows() { Model.GetAsMV()->getAsList()->Clear(0); }
};

TEST(BoundViews, ModelOverAListViewsSelectedRowEditsThatRow) {
    TyFrameworkRows frameworks;
    TyListView list;
    list.setModel(&frameworks.Model);
    TyModelV current;
    current.setView(&list);
    // Picks the third child element whatever its name, which is the URL column of the selected
    // row.
    current.setXPath(QStringLiteral("*[3]"));
    TyEditView url;
    url.setModel(&current);
    EXPECT_FALSE(url.isEnabled());

    list.setCurrentIndex(1);
    // The test raises the selection event itself after setting the index; it is what moves the
    // inner model to the new row.
    list.SelectItemEvent();
    EXPECT_EQ(url.getCurrentText(), u"u2");
    url.getEditW()->setText(QStringLiteral("u2b"));
    // The write through the inner model must refresh the list's row and yet keep row 1 current, or
    // the edit would lose the node it is writing to.
    EXPECT_EQ(list.getListViewW()->getRowCaption(list.getListViewW()->getRow(1), 2), u"u2b");
    EXPECT_EQ(list.getCurrentIndex(), 1);
    list.setCurrentIndex(0);
    list.SelectItemEvent();
    EXPECT_EQ(url.getCurrentText(), u"u1");
}

TEST(BoundViews, ListToolTipNamesTheVisibleColumnsAndTheFirstLayoutSharesTheWidth) {
    TyFrameworkRows frameworks;
    TyListView list;
    // The caption is handed in by reference and replaced here by the column's index, so the tip
    // shows which columns it names.
    list.OnGetColumnCaption = [](TyListView *, const Ref<IyListColumn> &Column, QString &Caption) {
        Caption = QStringLiteral("C%1").arg(Column->getIndex());
    };
    list.setModel(&frameworks.Model);
    const Ref<IyListItem> second = list.getListViewW()->getItem(1);
    EXPECT_EQ(list.InfoTip(second), u"C0: k2\r\nC1: 6\r\nC2: u2");
    list.setVisibleColumns(2);
    // With two visible columns the tip loses its third line, although the row still has the value.
    EXPECT_EQ(list.InfoTip(list.getListViewW()->getItem(1)), u"C0: k2\r\nC1: 6");

    list.setVisibleColumns(-1);
    list.resize(400, 200);
    list.show();
    QCoreApplication::processEvents();
    // The division drops a remainder of up to two pixels, so only the first two columns are held
    // to the exact share.
    const int32_t share = list.getListViewW()->getListView()->viewport()->width() / 3;
    EXPECT_EQ(list.getListViewW()->getColumnWidth(0), share);
    EXPECT_EQ(list.getListViewW()->getColumnWidth(1), share);
    // Later sizes are the user's.
    list.getListViewW()->setColumnWidth(0, 50);
    list.resize(600, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.getListViewW()->getColumnWidth(0), 50);

    list.setGridLines(false);
    EXPECT_FALSE(list.getListViewW()->getGridLines());
    int drawn = 0;
    // Counts a call only if the sender is the outer view; passing the inner list on as sender
    // would leave the count at 0.
    list.OnCustomDrawItem = [&](TyListView *Sender, const Ref<IxCanvas> &, const Ref<IyListItem> &, TyListDrawState,
                                bool &) { drawn += Sender == &list; };
    bool defaultDraw = true;
    // The inner list's event is called directly without a canvas, which works as the handler above
    // uses only its sender.
    list.getListViewW()->OnCustomDrawItem(list.getListViewW(), nullptr, second, {}, defaultDraw);
    EXPECT_EQ(drawn, 1);
}

TEST(BoundViews, ComboBoxPassesItsEventsOnAndReadsItsTextUnescaped) {
    TyDocumentModel model{QString::fromLatin1(cSettings)};
    TyComboBoxView combo;
    combo.setModel(&model);
    combo.setXPath(QStringLiteral("history"));
    combo.setEscapeType(TyE2UEscapeType::etWhitespace);
    combo.setCurrentTextUnescaped(QStringLiteral("a\tb"));
    EXPECT_EQ(combo.getCurrentText(), u"a\\tb");
    EXPECT_EQ(combo.getCurrentTextUnescaped(), u"a\tb");
    // The escaped text is a, backslash, t, b, so four characters; the caret stands behind the last
    // one.
    EXPECT_EQ(combo.getSelectionStart(), 4);
    combo.SelectAll();
    EXPECT_EQ(combo.getSelectionStart(), 0);
    EXPECT_EQ(combo.getSelectionLength(), 4);

    QStringList seen;
    combo.OnKeyDown = [&](TWinControlW *Sender, uint16_t CharCode, Qt::KeyboardModifiers) {
        // The sender must be the inner combo box, not the view; the comparison then prints as 1.
        seen << QStringLiteral("down %1 %2").arg(CharCode).arg(Sender == combo.getComboBoxW());
    };
    combo.OnKeyPress = [&](TWinControlW *, const QString &Text) { seen << QStringLiteral("press ") + Text; };
    combo.OnRollUp = [&](TComboBoxW *) { seen << QStringLiteral("rollup"); };
    combo.getComboBoxW()->OnKeyDown(combo.getComboBoxW(), 13, Qt::NoModifier);
    combo.getComboBoxW()->OnKeyPress(combo.getComboBoxW(), QStringLiteral("q"));
    combo.getComboBoxW()->OnRollUp(combo.getComboBoxW());
    EXPECT_EQ(seen.join(u'|'), u"down 13 1|press q|rollup");
}

} // namespace
