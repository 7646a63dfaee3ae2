// The find, replace and go-to-line commands of the documents: which of the
// shared dialogs each offers, and what the editor's selection hands them.
#include "EditorPagesSupport.h"

#include "Text/EuroSearcher40_xI.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FindDialog_xT.h"
#include "Windows/Dialogs/SearchReplaceAllDialog_xT.h"
#include "Windows/Dialogs/SearchReplaceDialog_xT.h"
#include "Windows/Editor/Editor_xT_Search.h"
#include "XML/FiletypeTextHooks_y.h"

#include <gtest/gtest.h>

namespace {

// One document of a single line, "<a>b c b</a>". Counted from 1, the letters b, c and b stand at
// positions 4, 6 and 8, which the searches below rely on.
class FindCommands : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFiletypeTextHooks();
        SetFiles(_Test.Files);
        _Test.Groups->AddPage(QStringLiteral("file:///a.xml"), QStringLiteral("<a>b c b</a>"));
        _Test.Groups->Active = 1;
    }
    void TearDown() override {
        // The dialogs are shared and outlive a test. One left visible would withhold commands from
        // the next test, so both are hidden; the pointer is null if a dialog was never made.
        for (QWidget *Dialog : std::initializer_list<QWidget *>{FindDialogIfMade(), SearchReplaceDialogIfMade()})
            if (Dialog)
                Dialog->hide();
        SetFiles(nullptr);
        UninstallFiletypeTextHooks();
    }
    Ref<IxFile> Active() { return _Test.Files->getActive(); }
    TxEditor *Editor() { return Active()->getEditor(); }

    TyTestFiles _Test;
};

TEST_F(FindCommands, FindAndReplaceDialogsAreNotOfferedWhileTheOtherShows) {
    const Ref<IxFile> File = Active();
    EXPECT_TRUE(File->CanFindAnyText());
    EXPECT_TRUE(File->CanSearchAndReplaceAnyText());
    EXPECT_TRUE(File->CanGoToAnyLine());
    EXPECT_TRUE(_Test.Files->CanReplaceTextInOpenDocuments());

    ASSERT_TRUE(File->FindAnyText());
    EXPECT_TRUE(FindDialogIfMade()->isVisible());
    // The visible find dialog blocks only its counterpart. Finding itself stays available, as the
    // next line shows.
    EXPECT_FALSE(File->CanSearchAndReplaceAnyText());
    EXPECT_TRUE(File->CanFindAnyText());
    FindDialogIfMade()->hide();

    ASSERT_TRUE(File->SearchAndReplaceAnyText());
    EXPECT_FALSE(File->CanFindAnyText());
    SearchReplaceDialogIfMade()->hide();
    EXPECT_TRUE(File->CanFindAnyText());

    // A read-only document is searched, not changed.
    Editor()->setIsReadOnly(true);
    EXPECT_TRUE(File->CanFindAnyText());
    EXPECT_FALSE(File->CanSearchAndReplaceAnyText());
    EXPECT_FALSE(_Test.Files->CanReplaceTextInOpenDocuments());
}

TEST_F(FindCommands, SelectionBecomesTheTextToFindAndFindNextFollowsIt) {
    const Ref<IxFile> File = Active();
    // Fetching the dialog creates it if needed. Its text is emptied because an earlier test may
    // have left one, and that alone would make find next available.
    GetFindDialog(nullptr)->getFindWhat()->setCurrentText(QString());
    EXPECT_FALSE(File->CanFindNextText()) << "no text and no selection";
    TxEditorSearchReport Report;
    // A successful search selects what it found, here the first "b" at position 4. That selection
    // is what the commands then take as their text.
    ASSERT_TRUE(Editor()->Search(QStringLiteral("b"), {TxEuroSearcherOption::eusForward}, Report));
    EXPECT_TRUE(File->CanFindNextText());
    EXPECT_TRUE(File->CanFindPreviousText());

    // Find next with the selection as the text: the second "b".
    ASSERT_TRUE(File->FindNextText());
    EXPECT_EQ(GetFindDialog(nullptr)->getFindText(), u"b");
    // The search goes on from the selection at position 4, so it must reach position 8 and not
    // find the same letter again.
    EXPECT_EQ(Editor()->getLineposMin(), 8);
    EXPECT_FALSE(FindDialogIfMade()->isVisible()) << "find next searches without showing the dialog";

    ASSERT_TRUE(File->SearchAndReplaceAnyText());
    EXPECT_EQ(SearchReplaceDialogIfMade()->getFindText(), u"b");

    // The selection now lies at position 8, behind the only "c" at 6. A forward search finds it
    // only by wrapping around to the start.
    ASSERT_TRUE(Editor()->Search(QStringLiteral("c"),
                                 {TxEuroSearcherOption::eusForward, TxEuroSearcherOption::eusWrapAround}, Report));
    _Test.Files->ReplaceTextInOpenDocuments();
    TxSearchReplaceAllDialog *All = GetSearchReplaceAllDialog(nullptr);
    EXPECT_TRUE(All->isVisible());
    EXPECT_EQ(All->getFindText(), u"c");
    // TearDown hides just the other two dialogs, so this one is hidden here.
    All->hide();
}

// The numbers typed into the go-to-line dialog may lie beyond the document:
// the caret stays inside it.
TEST_F(FindCommands, GoToLineBeyondTheDocumentStaysInside) {
    struct Case {
        int32_t Line, Column, ExpectedLine;
    };
    const Case Cases[] = {{1, 3, 1}, {99, 1, 1}, {0, 0, 1}, {1, 999, 1}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Line);
        _Test.Files->EditorGoToLine(C.Line, C.Column);
        EXPECT_EQ(Editor()->getLineMin(), C.ExpectedLine);
        EXPECT_GE(Editor()->getLineposMin(), 1);
    }
}

} // namespace
