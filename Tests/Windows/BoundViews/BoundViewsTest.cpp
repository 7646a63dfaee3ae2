// The bound views: what each shows of its data node, what it writes back,
// and what a failing write leaves.
#include "../ModelView/ModelViewSupport.h"

#include "Windows/BoundViews/CheckBoxView_y.h"
#include "Windows/BoundViews/CheckListView_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/BoundViews/DropDownView_y.h"
#include "Windows/BoundViews/EditView_y.h"
#include "Windows/BoundViews/EditorView_y.h"
#include "Windows/BoundViews/ListView_y.h"
#include "Windows/BoundViews/ShortcutView_y.h"
#include "Windows/ModelView/ModelD_y.h"
#include "Windows/ModelView/ModelV_y.h"

#include <gtest/gtest.h>

namespace {

using mvtest::TyDocumentModel;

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
    box.getCheckBoxW()->Click();
    EXPECT_EQ(model.getXMLData()->selectSingleNode(QStringLiteral("flag"))->getText(), u"true");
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
    none.setXPath(QStringLiteral("missing"));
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
    mvtest::TyShownRecorder shown;
    TyDocumentModel model{QString::fromLatin1(cSettings)};
    TyEditView edit;
    edit.setModel(&model);
    edit.setXPath(QStringLiteral("name"));
    // The data node turns into one that takes no text (a document node).
    const Ref<IyDOMNode> name = model.getXMLData()->selectSingleNode(QStringLiteral("name"));
    edit.setXPath(QStringLiteral("/"));
    edit.getEditW()->setText(QStringLiteral("a"));
    edit.getEditW()->setText(QStringLiteral("ab"));
    EXPECT_EQ(edit.getCurrentText(), u"ab");
    EXPECT_EQ(mvtest::Shown().size(), 1);
    edit.setXPath(QStringLiteral("name"));
    edit.getEditW()->setText(QStringLiteral("ok"));
    EXPECT_EQ(name->getText(), u"ok");
}

TEST(BoundViews, EditorShowsEscapedWhitespaceAndStoresItEscaped) {
    TyDocumentModel model{QString::fromLatin1(cSettings)};
    TyEditorView editor;
    editor.setModel(&model);
    editor.setXPath(QStringLiteral("text"));
    EXPECT_EQ(editor.getEditor()->getFullText(), u"a\tb\r\nc");
    EXPECT_EQ(editor.getCurrentText(), u"a\\tb\\nc");
}

TEST(BoundViews, ComboBoxItemsFollowTheRowsAndKeepTheTypedText) {
    TyDocumentModel model{QString::fromLatin1(cSettings)};
    TyComboBoxView combo;
    for (const char *item : {"1", "2", "3", "4", "5"})
        combo.getComboBoxW()->ItemsAdd(QString::fromLatin1(item));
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
    drop.setItems(QStringLiteral("one\ntwo\nthree"));
    drop.setModel(&model);
    drop.setXPath(QStringLiteral("kind"));
    EXPECT_EQ(drop.getCurrentIndex(), 1);
    int selected = 0;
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
    list.CheckEvent(list.getListViewW()->getItem(1));
    EXPECT_EQ(model.getXMLData()->selectSingleNode(QStringLiteral("checks/c[2]/b"))->getText(), u"false");
    list.setXPath(QStringLiteral("missing"));
    EXPECT_EQ(list.getItemsCount(), 0);
    EXPECT_TRUE(list.isEnabled());
}

TEST(BoundViews, ModelOverTheCurrentItemFollowsTheSelection) {
    TyDocumentModel model{QString::fromLatin1(cSettings)};
    TyComboBoxView servers;
    servers.setModel(&model);
    servers.setXPath(QStringLiteral("servers"));
    TyModelV current;
    current.setView(&servers);
    current.setXPath(QStringLiteral("path"));
    TyEditView path;
    path.setModel(&current);
    EXPECT_FALSE(path.isEnabled());
    servers.getComboBoxW()->setText(QStringLiteral("/b"));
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
    for (const TyCase &c : {TyCase{-1, 3}, TyCase{2, 2}, TyCase{1, 1}}) {
        list.setVisibleColumns(c.Visible);
        EXPECT_EQ(list.getListViewW()->getColumnCount(), c.Columns) << c.Visible;
        ASSERT_EQ(list.getItemsCount(), 1);
        EXPECT_EQ(list.getListViewW()->getRowCaption(list.getListViewW()->getRow(0), c.Columns - 1),
                  QStringList({QStringLiteral("k"), QStringLiteral("6"), QStringLiteral("u")})[c.Columns - 1]);
    }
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
    EXPECT_EQ(view.getShortcutW()->getCharCode(), 0); // its caption is then the prompt
    EXPECT_FALSE(view.isEnabled());
}

} // namespace
