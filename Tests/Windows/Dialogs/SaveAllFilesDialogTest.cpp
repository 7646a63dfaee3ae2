// "Save changes?" for several documents: the rows, the Yes button that needs a
// checked row, and the three results.
#include "DialogTestSupport.h"

#include "Controls/ListViewW_y.h"
#include "Windows/Dialogs/SaveAllFilesDialog_y.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace dialogtest;

namespace {

// The rows land in the one dialog the factory hands out, so the returned pointer is shared with
// the other tests and is not the caller's to delete. The data values 3 and 5 differ from the row
// indexes 0 and 1, so a getter that returned the index instead of the stored value would be
// caught.
TySaveAllFilesDialog *DialogWithTwoRows() {
    TySaveAllFilesDialog *Dialog = GetSaveAllFilesDialog(nullptr);
    Dialog->AddFile(29, QStringLiteral("a.xml"), QStringLiteral("/home/u/"), 3);
    Dialog->AddFile(30, QStringLiteral("b.xsd"), QStringLiteral("/srv/schemas/"), 5);
    return Dialog;
}

TEST(SaveAllFilesDialog, RowsKeepTheirTextsDataAndChecks) {
    TySaveAllFilesDialog *Dialog = DialogWithTwoRows();
    ASSERT_EQ(Dialog->getFileCount(), 2);
    EXPECT_EQ(Dialog->getFileName(1), QStringLiteral("b.xsd"));
    EXPECT_EQ(Dialog->getFileFolder(1), QStringLiteral("/srv/schemas/"));
    EXPECT_EQ(Dialog->getFileData(0), 3);
    EXPECT_EQ(Dialog->getFileData(1), 5);
    // AddFile takes no check argument; a new row starts out checked.
    EXPECT_TRUE(Dialog->getFileChecked(0));
    EXPECT_TRUE(Dialog->getFileChecked(1));
    Dialog->setFileChecked(0, false);
    EXPECT_FALSE(Dialog->getFileChecked(0));
    EXPECT_TRUE(Dialog->getFileChecked(1));

    // The factory hands out the same dialog, emptied.
    EXPECT_EQ(GetSaveAllFilesDialog(nullptr), Dialog);
    // The factory call above emptied the object that Dialog still points to, so the old pointer
    // sees the change without being assigned again.
    EXPECT_EQ(Dialog->getFileCount(), 0);
}

TEST(SaveAllFilesDialog, YesNeedsACheckedRow) {
    TySaveAllFilesDialog *Dialog = DialogWithTwoRows();
    EXPECT_TRUE(Dialog->getYesEnabled());
    Dialog->setFileChecked(0, false);
    // One checked row of two is enough. Yes goes off when the last check goes, two lines further
    // on.
    EXPECT_TRUE(Dialog->getYesEnabled());
    Dialog->setFileChecked(1, false);
    EXPECT_FALSE(Dialog->getYesEnabled());
    // The buttons are found by object name, so renaming one in the dialog breaks these lookups.
    // click() emits its signal before it returns, so the checks can be read on the next line.
    Dialog->findChild<QPushButton *>(QStringLiteral("SelectAllButton"))->click();
    EXPECT_TRUE(Dialog->getFileChecked(0) && Dialog->getFileChecked(1));
    EXPECT_TRUE(Dialog->getYesEnabled());
    Dialog->findChild<QPushButton *>(QStringLiteral("DeselectAllButton"))->click();
    EXPECT_FALSE(Dialog->getYesEnabled());
    // With no row checked, No and Cancel must still work, otherwise the dialog could not be
    // answered without checking a row first.
    EXPECT_TRUE(Dialog->findChild<QPushButton *>(QStringLiteral("NoButton"))->isEnabled());
    EXPECT_TRUE(Dialog->findChild<QPushButton *>(QStringLiteral("CancelButton"))->isEnabled());
    // A row checked by the user's click on its box enables Yes again.
    TyListItemModel *Rows = Dialog->findChild<TListViewW *>(QStringLiteral("FilesListView"))->getModel();
    // This goes through the model, the way an item view stores a click on a check box, and not
    // through setFileChecked. It shows that the Yes button follows changes in the model itself.
    // Index (1, 0) is the second row, first column.
    Rows->setData(Rows->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(Dialog->getYesEnabled());
    // The order inside the condition matters: the left side empties the shared dialog, and then
    // the right side asks that same dialog, now without rows, for its Yes state.
    EXPECT_TRUE(GetSaveAllFilesDialog(nullptr)->getFileCount() == 0 && !Dialog->getYesEnabled());
}

TEST(SaveAllFilesDialog, EachButtonGivesItsResult) {
    const struct {
        const char *Button;
        int Result;
    } Rows[] = {{"YesButton", idYes}, {"NoButton", idNo}, {"CancelButton", idCancel}};
    for (const auto &Row : Rows) {
        // The dialog is filled anew for each button because all three passes use the same object.
        TySaveAllFilesDialog *Dialog = DialogWithTwoRows();
        // The handler has to be set up before ShowModal, which does not return until the dialog is
        // closed. Row may be captured by reference because ShowModal returns within the same pass
        // of the loop.
        WhenModalShown<TySaveAllFilesDialog>([&Row](TySaveAllFilesDialog *Shown) {
            EXPECT_EQ(Shown->windowTitle(), ProductName());
            Shown->findChild<QPushButton *>(QString::fromLatin1(Row.Button))->click();
        });
        EXPECT_EQ(Dialog->ShowModal(), Row.Result) << Row.Button;
        EXPECT_FALSE(Dialog->isVisible());
    }
}

TEST(SaveAllFilesDialog, ShowsEachRowsNameAndFolderWhole) {
    TySaveAllFilesDialog *Dialog = DialogWithTwoRows();
    // Longer than the name column's first width; all fits on the test's screen.
    Dialog->AddFile(29, QStringLiteral("a-document-with-a-long-name-of-its-own.xml"),
                    QStringLiteral("/home/u/catalogue/2026/drafts/"), 7);
    // The measuring happens while the dialog is open. In Qt a child of a hidden window reports
    // isVisible() as false, so the scroll bar check would pass without proving anything if it ran
    // before or after.
    WhenModalShown<TySaveAllFilesDialog>([](TySaveAllFilesDialog *Shown) {
        auto *List = Shown->findChild<TListViewW *>(QStringLiteral("FilesListView"));
        // Widths are compared in the list's own font, since another font would give other advances
        // for the same text.
        const QFontMetrics Metrics(List->getListView()->font());
        for (int Row = 0; Row < List->getCount(); ++Row)
            for (int Column : {1, 2}) {
                const QString Text = List->getItem(Row)->getCaptionW(Column);
                EXPECT_GE(List->getColumnWidth(Column), Metrics.horizontalAdvance(Text)) << Text.toStdString();
            }
        // The list fits its columns: nothing is scrolled out of sight.
        EXPECT_FALSE(List->getListView()->horizontalScrollBar()->isVisible());
        Shown->findChild<QPushButton *>(QStringLiteral("CancelButton"))->click();
    });
    EXPECT_EQ(Dialog->ShowModal(), idCancel);
}

TEST(SaveAllFilesDialog, AnswerHookStandsInForThePerson) {
    TySaveAllFilesDialog *Dialog = DialogWithTwoRows();
    // The hook's return value becomes ShowModal's result, so no button is clicked. What the hook
    // changes in the dialog is kept: row 0, unchecked here, is still unchecked after ShowModal
    // returns.
    TyAnswerHookScope Hook([&](QObject &Shown) {
        EXPECT_EQ(&Shown, Dialog);
        Dialog->setFileChecked(0, false);
        return idYes;
    });
    EXPECT_EQ(Dialog->ShowModal(), idYes);
    EXPECT_FALSE(Dialog->getFileChecked(0));
    EXPECT_FALSE(Dialog->isVisible());
}

} // namespace
