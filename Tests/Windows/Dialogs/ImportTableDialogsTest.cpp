// The CSV import dialogs: the file step's history and drops, the edit step's
// live views over a file, and the scenario step's list, preview, history and
// the scenarios it creates, edits and deletes.
#include "Collections/StringList_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/LabelW_y.h"
#include "Controls/ListViewW_y.h"
#include "Dialogs/ImportCSVScenarios_y.h"
#include "Drawing/DropTarget_y.h"
#include "IO/PathOrURL_y.h"
#include "ModelView/ModelD_y.h"
#include "System/Folders_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/Dialogs/ImportCSVChooseFileDialog_y.h"
#include "Windows/Dialogs/ImportCSVChooseScenarioDialog_y.h"
#include "Windows/Dialogs/ImportCSVEditScenarioDialog_y.h"
#include "Windows/Dialogs/XMLPreviewer_y.h"
#include "Windows/Dialogs/XMLTemplateEditor_y.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeTextHooks_y.h"

#include "DialogTestSupport.h"
#include "Support/FilesNil.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>

namespace ImportTableDialogsTable {

using dialogtest::TyMessageBoxScope;
using dialogtest::WhenModalShown;

// Each test gets a new fixture, so its temporary folder and its store start empty. The history
// lists do not live in the fixture, so the tests that use one clear it at both ends. The row
// numbers in a scenario count from 0 with -1 for none, while the edit step's fields count from 1
// with "-" for none; most expected values below turn on that difference.
class ImportTableDialogs : public ::testing::Test {
protected:
    // The hooks go in before the test body and come out in TearDown, after the last scenario is
    // deleted.
    void SetUp() override { InstallFiletypeTextHooks(); }
    void TearDown() override {
        // Counting down keeps the remaining indexes valid, as each deletion shortens the store:
        // three scenarios go as 2, 1, 0. Counting up would skip every second one.
        for (int32_t i = _Store->getCount() - 1; i >= 0; --i)
            _Store->DeleteScenario(_Store->getImportTableScenarios(i));
        UninstallFiletypeTextHooks();
    }
    // Returns the full path. The QFile closes as the function returns, so the text is on disk
    // before a dialog reads it. Writing a name again replaces the file. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    QString Write(const char *Name, const QByteArray &Text) {
        QFile file(_Dir.filePath(QLatin1String(Name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
        return file.fileName();
    }
    // A CSV of a header row and Rows data rows of two columns.
    QString WriteRows(const char *Name, int Rows) {
        // Two rows give "id,name", "1,n1" and "2,n2". The header is a row of its own, so 120 data
        // rows make a table of 121 when no header row is set.
        QByteArray text = "id,name\r\n";
        for (int i = 1; i <= Rows; ++i)
            text += QByteArray::number(i) + ",n" + QByteArray::number(i) + "\r\n";
        return Write(Name, text);
    }
    // Adds a scenario to the store with the settings that fit WriteRows: row 0 holds the headers,
    // data starts at row 1, and -1 as the end takes the data to the last row.
    Ref<IyImportCSVScenario> Scenario(const QString &Name, const QString &Template) {
        const Ref<IyImportCSVScenario> s = _Store->CreateScenario().as<IyImportCSVScenario>();
        s->setName(Name);
        s->setDelimiter(QChar(u','));
        s->setEncoding(QStringLiteral("UTF-8"));
        s->setRowContainingHeaders(0);
        s->setRowDataStarts(1);
        s->setRowDataEnds(-1);
        s->setTemplate(Template);
        return s;
    }
    // The comparison is exact, so "b" and "B" are different items. A text that is not listed gives
    // -1, which as an item index means no selection.
    static int32_t ItemOf(TComboBoxW *Box, const QString &Text) {
        for (int32_t i = 0; i < Box->getItemsCount(); ++i)
            if (Box->getItems(i) == Text)
                return i;
        return -1;
    }
    // Line breaks become "\n" so that the expected texts can be written with one kind.
    static QString Shown(TxEditor *Editor) { return Editor->getFullText().replace(QStringLiteral("\r\n"), "\n"); }

    QTemporaryDir _Dir;
    Ref<IyImportTableScenarios> _Store = New<CyImportCSVScenarios>();
};

// The lines between {repeat} and {endrepeat} come out once for each data row, and $column_2 counts
// columns from 1, so WriteRows files give n1, n2 and so on. The marker lines leave no blank lines
// behind; with no rows the result is "<r>" and "</r>" alone.
const QString cItemsTemplate = QStringLiteral("<r>\r\n{repeat}\r\n<i n=\"$column_2\"/>\r\n{endrepeat}\r\n</r>\r\n");

// Next follows whether the text names a file; the history keeps ten files,
// newest first, with the user folder as a macro and each file's scenario.
TEST_F(ImportTableDialogs, TheFileStepRemembersTenFilesWithTheirScenarios) {
    TyImportCSVChooseFileDialog dialog;
    TComboBoxW *box = dialog.getPathOrURLComboBoxView()->getComboBoxW();
    const struct {
        const char *Text;
        bool Next;
    } texts[] = {{"", false}, {"http://[bad", false}, {"/tmp/a.csv", true}, {"file:///tmp/a.csv", true}};
    // Empty text and a URL with an unclosed bracket keep Next off. A plain path and a file URL
    // both turn it on, though the test creates no such file.
    for (const auto &t : texts) {
        SCOPED_TRACE(t.Text);
        box->setText(QString::fromUtf8(t.Text));
        EXPECT_EQ(dialog.getNextEnabled(), t.Next);
    }

    // The dialog is not shown here, so the test points the model at its XPath and file itself
    // before it takes the list. The list is live: what RememberSettings writes later is read
    // through the same reference.
    dialog.getHistoryModel()->setXPath(dialog.GetMemoryXPath());
    dialog.getHistoryModel()->setFileName(dialog.GetMemoryFileName());
    const Ref<IyStringList> history = dialog.getHistoryModel()->GetAsMV()->getAsList();
    history->Clear(0);
    const QString home = UserPathHome(TyTrailingDelimiter::tdInclude);
    // Eleven files go into a history of ten, so f10 pushes f0 out. Column 0 holds the path and
    // column 1 the scenario's ID; f0 is given an ID while it is still listed, to show below that
    // the ID leaves with its row.
    for (int i = 0; i < 11; ++i) {
        box->setText(home + QStringLiteral("f%1.csv").arg(i));
        dialog.RememberSettings();
        if (i == 0)
            history->setValueByIndex(0, 1, QStringLiteral("{ID-0}"));
    }
    ASSERT_EQ(history->getCount0(), 10);
    EXPECT_EQ(history->getValueByIndex(0, 0), QStringLiteral("$(User.Path.Home)/f10.csv"));
    EXPECT_EQ(history->getValueByIndex(9, 0), QStringLiteral("$(User.Path.Home)/f1.csv"));
    // f0 was pushed out; used again it comes back without its scenario.
    box->setText(home + QStringLiteral("f0.csv"));
    // f0 enters as a new row and f1, the oldest, makes room for it.
    dialog.RememberSettings();
    EXPECT_EQ(history->getValueByIndex(0, 1), QString());
    // With an ID again, f0 drops to second place behind f5 and is then used once more. This time
    // its row is still in the list, so it moves to the top and keeps the ID.
    history->setValueByIndex(0, 1, QStringLiteral("{ID-0}"));
    box->setText(home + QStringLiteral("f5.csv"));
    dialog.RememberSettings();
    box->setText(home + QStringLiteral("f0.csv"));
    dialog.RememberSettings();
    EXPECT_EQ(history->getValueByIndex(0, 0), QStringLiteral("$(User.Path.Home)/f0.csv"));
    EXPECT_EQ(history->getValueByIndex(0, 1), QStringLiteral("{ID-0}"));
    // The URL comes from the full path in the box, not from the macro form that the history
    // stores.
    EXPECT_EQ(dialog.getURL()->getParts(cAllURLParts), PathOrURLToURL(home + QStringLiteral("f0.csv")));
    history->Clear(0);
}

TEST_F(ImportTableDialogs, ADropGivesTheFirstFileAndAMoveIsRefused) {
    TyImportCSVChooseFileDialog dialog;
    using TyOver = CyDragDropURLsEventOf<IyDragOverURLsEvent, TyDragDropEventType::ddDragOverURLs>;
    using TyDrop = CyDragDropURLsEventOf<IyDropURLsEvent, TyDragDropEventType::ddDropURLs>;
    const TyArrayOfString urls{QStringLiteral("file:///tmp/one.csv"), QStringLiteral("file:///tmp/two.csv")};
    // Starts as true so that the first check proves the dialog refused the move. The copy then has
    // to turn the false back to true, which shows that the dialog sets the flag both ways.
    bool accept = true;
    dialog.DragDropEvent(New<TyOver>(TyDragDropActionType::daMove, 0, 0, urls), accept);
    EXPECT_FALSE(accept);
    dialog.DragDropEvent(New<TyOver>(TyDragDropActionType::daCopy, 0, 0, urls), accept);
    EXPECT_TRUE(accept);
    // Of the two URLs only the first lands in the box, as a local path without the file scheme,
    // and that is enough to enable Next.
    dialog.DragDropEvent(New<TyDrop>(TyDragDropActionType::daCopy, 0, 0, urls), accept);
    EXPECT_EQ(dialog.getPathOrURLComboBoxView()->getCurrentText(), QStringLiteral("/tmp/one.csv"));
    EXPECT_TRUE(dialog.getNextEnabled());
}

// The edit step reads the file when shown: the headers name the list's
// columns, the labels count the preview's rows against the table's, and
// the preview holds the converted XML. Row fields fall back as the user
// would expect, an edit of the template clears Automatic, and a file that
// cannot be read shows as an empty table without a message.
TEST_F(ImportTableDialogs, TheEditStepPreviewsTheFileThroughTheTemplate) {
    TyImportCSVEditScenarioDialog dialog;
    dialog.setURL(PathOrURLToIyURL(WriteRows("rows.csv", 120)));
    // Items are found in any letter case: "utf-8" selects the entry listed as "UTF-8", which the
    // checks below confirm before the test relies on it.
    TyImportTableEditScenarioDialog::SelectItemText(dialog.getCSVDelimitersCB(), QStringLiteral("comma"));
    TyImportTableEditScenarioDialog::SelectItemText(dialog.getCSVEncodingsCB(), QStringLiteral("utf-8"));
    ASSERT_GE(dialog.getCSVDelimitersCB()->getItemIndex(), 0);
    ASSERT_EQ(dialog.getCSVEncodingsCB()->getText(), QStringLiteral("UTF-8"));
    dialog.setRowContainingHeaders(0);
    dialog.setRowDataStarts(1);
    dialog.setRowDataEnds(-1);
    EXPECT_EQ(dialog.getCSVRowDataEndsEditW()->getText(), QStringLiteral("-"));
    // Automatic has to be off, or the next update would put the default template in place of this
    // one.
    dialog.getAutomaticCB()->setChecked(false);
    dialog.getXMLTemplateEditor()->setXMLTemplate(cItemsTemplate);
    // Loading a template leaves nothing to undo, so the user cannot undo back past the text the
    // dialog was given.
    EXPECT_FALSE(dialog.getXMLTemplateEditor()->getEditor()->Query(TxEditorQuery::cmdCanUndo).toBool());

    int result = 0;
    // The callback is set up before ShowModal because that call returns only when the dialog is
    // ended, which the callback does itself. In the captions the first number is the rows shown,
    // capped at five here, and the second is the data rows in range.
    WhenModalShown<TyImportCSVEditScenarioDialog>([&](TyImportCSVEditScenarioDialog *shown) {
        EXPECT_EQ(shown->getValuesLabel()->getCaptionW(), QStringLiteral("Values(5/120):"));
        EXPECT_EQ(shown->getPreviewLabel()->getCaptionW(), QStringLiteral("Preview(5/120):"));
        EXPECT_EQ(shown->getValuesListViewW()->getColumnCaption(1), QStringLiteral("name"));
        EXPECT_EQ(
            Shown(shown->getXMLPreviewer()->getEditor()),
            QStringLiteral("<r>\n<i n=\"n1\"/>\n<i n=\"n2\"/>\n<i n=\"n3\"/>\n<i n=\"n4\"/>\n<i n=\"n5\"/>\n</r>\n"));
        shown->EndModal(idOK);
    });
    result = dialog.ShowModal();
    EXPECT_EQ(result, idOK);

    // Texts as typed, then the row numbers they give. A header row of "0", "-" or "abc" means
    // none: all 121 rows are data and the caption falls back to header_2. A start of "x" or "0"
    // becomes row 0, and an empty end means the last row. "2" to "3" gives rows 1 to 2, both
    // included, so two rows. A start of "500" is kept as 499, but the table ends before it and
    // nothing is shown.
    const struct {
        const char *Headers, *Starts, *Ends;
        int32_t Header, Start, End;
        const char *Preview, *Caption;
    } rows[] = {
        {"0", "1", "-", -1, 0, -1, "Preview(5/121):", "header_2"},
        {"-", "x", "-", -1, 0, -1, "Preview(5/121):", "header_2"},
        {"abc", "0", "", -1, 0, -1, "Preview(5/121):", "header_2"},
        {"1", "2", "3", 0, 1, 2, "Preview(2/2):", "name"},
        {"1", "500", "-", 0, 499, -1, "Preview(0/0):", "name"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.Headers);
        dialog.getCSVRowContainingHeadersEditW()->setText(QString::fromUtf8(r.Headers));
        dialog.getCSVRowDataStartsEditW()->setText(QString::fromUtf8(r.Starts));
        dialog.getCSVRowDataEndsEditW()->setText(QString::fromUtf8(r.Ends));
        EXPECT_EQ(dialog.getRowContainingHeaders(), r.Header);
        EXPECT_EQ(dialog.getRowDataStarts(), r.Start);
        EXPECT_EQ(dialog.getRowDataEnds(), r.End);
        // Changing a field only starts the timer. UpdateViews is called directly so that the test
        // need not wait for it.
        EXPECT_TRUE(dialog.getUpdateTimer()->isActive());
        dialog.UpdateViews();
        EXPECT_EQ(dialog.getPreviewLabel()->getCaptionW(), QString::fromUtf8(r.Preview));
        EXPECT_EQ(dialog.getValuesListViewW()->getColumnCaption(1), QString::fromUtf8(r.Caption));
    }

    // Automatic puts the default template in; the user's edit clears it.
    dialog.getAutomaticCB()->setChecked(true);
    // UpdateViews refreshes the views that were marked invalid, so the output is marked first.
    dialog.InvalidateViews(TyInvalidViews{TyInvalidView::upOutputXML});
    dialog.UpdateViews();
    EXPECT_TRUE(dialog.getXMLTemplateEditor()->getXMLTemplate().contains(QStringLiteral("<$header_1>$column_1")));
    // The dialog's own change of the template must not count as a user's edit, or Automatic would
    // switch itself off at the first update.
    EXPECT_TRUE(dialog.getAutomaticCB()->getChecked());
    TxEditor *editor = dialog.getXMLTemplateEditor()->getEditor();
    // An empty selection at the start of the text makes the typed "x" an insertion that replaces
    // nothing. It goes through the editor's command as typing does, and that is what clears
    // Automatic.
    editor->ExecMoveSelectionTo(1, 1, 1, 1);
    editor->Exec(NewEditorCMD<TxEditorCommand::cmdText>({QStringLiteral("x")}));
    EXPECT_FALSE(dialog.getAutomaticCB()->getChecked());

    // Unreadable: a file that is gone, then no encoding at all.
    int boxes = 0;
    // Stays in force to the end of the test, so the count checked last covers the missing file and
    // the broken templates alike.
    TyMessageBoxScope noBoxes([&](TyMessageKind, TyMessageButtons, const QString &, const QString &) {
        ++boxes;
        return 0;
    });
    dialog.setURL(PathOrURLToIyURL(_Dir.filePath(QStringLiteral("gone.csv"))));
    dialog.getXMLTemplateEditor()->setXMLTemplate(cItemsTemplate);
    dialog.getAutomaticCB()->setChecked(false);
    // Reading the file feeds the headers, the values and the output, so all four are marked.
    // Otherwise views of the earlier file could remain.
    dialog.InvalidateViews(TyInvalidViews{TyInvalidView::upReadFile, TyInvalidView::upInputHeaders,
                                          TyInvalidView::upInputValues, TyInvalidView::upOutputXML});
    dialog.UpdateViews();
    EXPECT_EQ(dialog.getPreviewLabel()->getCaptionW(), QStringLiteral("Preview(0/0):"));
    // With no rows the repeated part comes out zero times and the rest of the template stands.
    EXPECT_EQ(Shown(dialog.getXMLPreviewer()->getEditor()), QStringLiteral("<r>\n</r>\n"));
    EXPECT_EQ(dialog.getValuesListViewW()->getColumnCount(), 0);

    // Templates that go wrong shape the preview and keep the user's text.
    dialog.setURL(PathOrURLToIyURL(WriteRows("few.csv", 2)));
    dialog.InvalidateViews(TyInvalidViews{TyInvalidView::upReadFile, TyInvalidView::upOutputXML});
    // A {repeat} without its end is shown as plain text. A script that throws leaves "ERROR: " in
    // its own place, after the "<r>" before it. Only the start is compared, so the wording of the
    // error does not matter.
    const struct {
        const char *Template, *Shows;
    } broken[] = {
        {"<r>\r\n{repeat}\r\n<i/>\r\n</r>", "<r>\n{repeat}\n<i/>\n</r>\n"},
        {"<r>{script}throw new Error('bad'){endscript}</r>", "<r>ERROR: "},
    };
    for (const auto &b : broken) {
        SCOPED_TRACE(b.Template);
        dialog.getXMLTemplateEditor()->setXMLTemplate(QString::fromUtf8(b.Template));
        dialog.InvalidateViews(TyInvalidViews{TyInvalidView::upOutputXML});
        dialog.UpdateViews();
        EXPECT_TRUE(Shown(dialog.getXMLPreviewer()->getEditor()).startsWith(QString::fromUtf8(b.Shows)))
            << Shown(dialog.getXMLPreviewer()->getEditor()).toStdString();
        // The fault appears in the preview alone; the template keeps its "\r\n" breaks and is
        // compared without Shown.
        EXPECT_EQ(dialog.getXMLTemplateEditor()->getXMLTemplate(), QString::fromUtf8(b.Template));
    }
    EXPECT_EQ(boxes, 0);
}

// Both steps' previews indent as the documents do, their tab width
// following the indent width.
TEST_F(ImportTableDialogs, ThePreviewsIndentAsTheDocuments) {
    // Sets an indent width but no tab width, so the tab width of 3 expected below can come only
    // from the indent width.
    class TxIndentedFiles : public TxTestFilesNil {
    public:
        TyEditorOptions getEditorOptions() override {
            TyEditorOptions options;
            options.IndentUsingSpaces = false;
            options.IndentWidth = 3;
            return options;
        }
    };
    SetFiles(New<TxIndentedFiles>());
    // The three settings are packed into one array so that a single comparison covers them. The
    // first is 0 when the editor indents with tabs.
    const auto indentation = [](TyXMLPreviewer *Previewer) {
        TxEditor *e = Previewer->getEditor();
        return std::array<int32_t, 3>{int32_t(e->getIndentUsingSpaces()), e->getIndentWidth(), e->getTabWidth()};
    };
    const std::array<int32_t, 3> expected{0, 3, 3};
    TyImportCSVEditScenarioDialog edit;
    edit.setURL(PathOrURLToIyURL(WriteRows("rows.csv", 2)));
    WhenModalShown<TyImportCSVEditScenarioDialog>([&](TyImportCSVEditScenarioDialog *Shown) {
        EXPECT_EQ(indentation(Shown->getXMLPreviewer()), expected);
        Shown->EndModal(idCancel);
    });
    edit.ShowModal();
    // The store is empty in this test, so the scenario step has nothing selected; its previewer
    // must take the indentation all the same.
    TyImportCSVChooseScenarioDialog choose(nullptr, _Store);
    choose.setURL(PathOrURLToIyURL(WriteRows("rows.csv", 2)));
    WhenModalShown<TyImportCSVChooseScenarioDialog>([&](TyImportCSVChooseScenarioDialog *Shown) {
        EXPECT_EQ(indentation(Shown->getXMLPreviewer()), expected);
        Shown->EndModal(idCancel);
    });
    choose.ShowModal();
    // The replacement is global and would otherwise reach the tests that run after this one.
    SetFiles(nullptr);
}

// The scenario step lists the store by name, equal names told apart by a
// number shown after them; it preselects the file's remembered scenario and shows its
// preview; New and Edit go through the edit step, whose Cancel changes
// nothing; Delete asks first; Convert remembers the file with the scenario.
TEST_F(ImportTableDialogs, TheScenarioStepCreatesEditsDeletesAndRemembers) {
    const QString path = WriteRows("data.csv", 3);
    // Created in the order b, a, a, B, which differs from the order expected in the list, so the
    // check below proves the sorting.
    const Ref<IyImportCSVScenario> b = Scenario(QStringLiteral("b"), cItemsTemplate);
    const Ref<IyImportCSVScenario> a1 = Scenario(QStringLiteral("a"), cItemsTemplate);
    const Ref<IyImportCSVScenario> a2 = Scenario(QStringLiteral("a"), cItemsTemplate);
    const Ref<IyImportCSVScenario> upper = Scenario(QStringLiteral("B"), cItemsTemplate);
    TyImportCSVChooseScenarioDialog dialog(nullptr, _Store);
    dialog.setURL(PathOrURLToIyURL(path));
    TComboBoxW *list = dialog.getScenariosCB();

    // The history names b for this file.
    dialog.getHistoryModel()->setXPath(dialog.GetMemoryXPath());
    dialog.getHistoryModel()->setFileName(dialog.GetMemoryFileName());
    const Ref<IyStringList> history = dialog.getHistoryModel()->GetAsMV()->getAsList();
    history->Clear(0);
    // The ID is stored in lower case to show that the remembered scenario is found whatever the
    // case of its letters.
    history->InsertAtEnd({dialog.getPathOrURLWithMacros(), b->getID().toLower()});
    WhenModalShown<TyImportCSVChooseScenarioDialog>([&](TyImportCSVChooseScenarioDialog *shown) {
        ASSERT_EQ(list->getItemsCount(), 4);
        // Capitals sort before small letters, so "B" comes first and "b" last. The number after
        // the second "a" belongs to the list only; the scenario's name stays "a".
        EXPECT_EQ(list->getItems(0), QStringLiteral("B"));
        EXPECT_EQ(list->getItems(1), QStringLiteral("a"));
        EXPECT_EQ(list->getItems(2), QStringLiteral("a (2)"));
        EXPECT_EQ(list->getItems(3), QStringLiteral("b"));
        EXPECT_EQ(list->getItemIndex(), 3);
        EXPECT_EQ(shown->getPreviewLabel()->getCaptionW(), QStringLiteral("Preview(3/3):"));
        EXPECT_EQ(Shown(shown->getXMLPreviewer()->getEditor()),
                  QStringLiteral("<r>\n<i n=\"n1\"/>\n<i n=\"n2\"/>\n<i n=\"n3\"/>\n</r>\n"));
        shown->EndModal(idCancel);
    });
    EXPECT_EQ(dialog.ShowModal(), idCancel);

    // A remembered scenario that is gone selects nothing.
    history->setValueByIndex(0, 1, QStringLiteral("{gone}"));
    WhenModalShown<TyImportCSVChooseScenarioDialog>([&](TyImportCSVChooseScenarioDialog *shown) {
        EXPECT_EQ(list->getItemIndex(), -1);
        EXPECT_FALSE(shown->getOKButton()->isEnabled());
        EXPECT_FALSE(shown->getEditButton()->isEnabled());
        EXPECT_EQ(shown->getPreviewLabel()->getCaptionW(), QStringLiteral("Preview(0/0):"));
        shown->EndModal(idCancel);
    });
    dialog.ShowModal();

    // Edit and Cancel: the scenario stays as it was.
    list->setItemIndex(ItemOf(list, QStringLiteral("b")));
    WhenModalShown<TyImportCSVEditScenarioDialog>([&](TyImportCSVEditScenarioDialog *edit) {
        EXPECT_EQ(edit->getNameEditW()->getText(), QStringLiteral("b"));
        // The stored rows 0 and 1 appear as "1" and "2".
        EXPECT_EQ(edit->getCSVRowContainingHeadersEditW()->getText(), QStringLiteral("1"));
        EXPECT_EQ(edit->getCSVRowDataStartsEditW()->getText(), QStringLiteral("2"));
        edit->getNameEditW()->setText(QStringLiteral("changed"));
        edit->EndModal(idCancel);
    });
    dialog.EditActionExecute();
    EXPECT_EQ(b->getName(), QStringLiteral("b"));

    // Edit and OK: the values come back into the store.
    WhenModalShown<TyImportCSVEditScenarioDialog>([&](TyImportCSVEditScenarioDialog *edit) {
        edit->getNameEditW()->setText(QStringLiteral("c"));
        TyImportTableEditScenarioDialog::SelectItemText(edit->getCSVDelimitersCB(), QStringLiteral("semicolon"));
        // Typed as row 3, stored as 2.
        edit->getCSVRowDataEndsEditW()->setText(QStringLiteral("3"));
        edit->getXMLTemplateEditor()->setXMLTemplate(QStringLiteral("<x/>"));
        edit->EndModal(idOK);
    });
    dialog.EditActionExecute();
    EXPECT_EQ(b->getName(), QStringLiteral("c"));
    EXPECT_EQ(b->getDelimiter(), QChar(u';'));
    EXPECT_EQ(b->getRowDataEnds(), 2);
    EXPECT_EQ(b->getTemplate(), QStringLiteral("<x/>"));
    // The list shows the new name and the edited scenario is still the selected one.
    EXPECT_EQ(list->getItems(list->getItemIndex()), QStringLiteral("c"));

    // New: Cancel makes nothing; OK makes a selected scenario with the
    // default template of the file's columns.
    WhenModalShown<TyImportCSVEditScenarioDialog>(
        [](TyImportCSVEditScenarioDialog *edit) { edit->EndModal(idCancel); });
    dialog.NewActionExecute();
    EXPECT_EQ(_Store->getCount(), 4);
    // None of these values is set by the test: a new scenario starts with Automatic on, UTF-8 and,
    // as checked after OK, a comma.
    WhenModalShown<TyImportCSVEditScenarioDialog>([](TyImportCSVEditScenarioDialog *edit) {
        EXPECT_EQ(edit->getNameEditW()->getText(), QStringLiteral("Untitled CSV to XML Scenario"));
        EXPECT_TRUE(edit->getAutomaticCB()->getChecked());
        EXPECT_EQ(edit->getCSVEncodingsCB()->getText(), QStringLiteral("UTF-8"));
        edit->EndModal(idOK);
    });
    dialog.NewActionExecute();
    ASSERT_EQ(_Store->getCount(), 5);
    // New leaves its scenario selected, so it can be fetched as the current one. The deletion
    // below relies on the same selection.
    const Ref<IyImportCSVScenario> made = dialog.GetCurrentScenario().as<IyImportCSVScenario>();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getName(), QStringLiteral("Untitled CSV to XML Scenario"));
    EXPECT_EQ(made->getDelimiter(), QChar(u','));
    EXPECT_TRUE(made->getTemplate().contains(QStringLiteral("<$header_2>$column_2</$header_2>")));
    // The new scenario's preview is still to come; the timer is running for it.
    EXPECT_TRUE(dialog.getUpdateTimer()->isActive());

    // Delete asks: No keeps it, Yes removes it and selects the first item.
    int answer = idNo;
    QString asked;
    // The callback reads answer by reference, so changing the variable between the two deletions
    // changes the reply from No to Yes.
    TyMessageBoxScope boxes([&](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        asked = Text;
        return answer;
    });
    dialog.DeleteActionExecute();
    EXPECT_EQ(_Store->getCount(), 5);
    EXPECT_TRUE(asked.startsWith(QStringLiteral("Untitled CSV to XML Scenario\r\n\r\nAre you sure")));
    answer = idYes;
    dialog.DeleteActionExecute();
    EXPECT_EQ(_Store->getCount(), 4);
    EXPECT_EQ(list->getItemIndex(), 0);

    // Convert puts the file at the top with the scenario's ID.
    dialog.ConvertActionExecute();
    EXPECT_EQ(history->getValueByIndex(0, 0), dialog.getPathOrURLWithMacros());
    EXPECT_EQ(history->getValueByIndex(0, 1), dialog.GetCurrentScenario()->getID());
    history->Clear(0);
}

// A right click in the template editor offers Cut, Copy and Paste, each as
// the editor can do it now.
TEST_F(ImportTableDialogs, TheTemplateEditorsMenuFollowsTheEditor) {
    TyImportCSVEditScenarioDialog dialog;
    dialog.show();
    dialog.getXMLTemplateEditor()->setXMLTemplate(QStringLiteral("<r/>"));
    TxEditor *editor = dialog.getXMLTemplateEditor()->getEditor();
    QStringList seen;
    // The menu runs its own event loop inside sendEvent, so the test cannot go on until it closes.
    // The timer fires within that loop, finds the open menu, notes its items and closes it. It
    // stops itself first, so that one menu is read once.
    auto *timer = new QTimer(&dialog);
    QObject::connect(timer, &QTimer::timeout, timer, [&seen, timer] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions())
                seen << action->text() + (action->isEnabled() ? u'+' : u'-');
            timer->stop();
            menu->close();
        }
    });
    // Without a selection comes first, because the selection made in the second pass is not taken
    // back.
    for (bool selected : {false, true}) {
        seen.clear();
        if (selected)
            editor->ExecMoveSelectionTo(1, 1, 3, 1);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), editor->mapToGlobal(QPoint(5, 5)));
        timer->start(10);
        QApplication::sendEvent(editor, &event);
        // An ASSERT, as the checks below index into the list. The third item, Paste, is only
        // counted: whether it is enabled can depend on the clipboard, which the test does not set.
        ASSERT_EQ(seen.size(), 3);
        EXPECT_EQ(seen[0], selected ? QStringLiteral("Cu&t+") : QStringLiteral("Cu&t-"));
        EXPECT_EQ(seen[1], selected ? QStringLiteral("&Copy+") : QStringLiteral("&Copy-"));
    }
}

} // namespace ImportTableDialogsTable
