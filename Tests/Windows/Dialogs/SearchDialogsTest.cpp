// The find, replace, replace-in-all-documents and go-to-line dialogs over
// real editors: token menus, captions, status texts, underlines of faulty
// patterns, the shared histories and the go-to-line input.
#include "DialogTestSupport.h"

#include "Collections/StringUsage_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/EditW_y.h"
#include "ModelView/ModelD_y.h"
#include "Support/FilesNil.h"
#include "Text/EuroReplacer11_xI.h"
#include "Text/EuroSearcher40_xI.h"
#include "Windows/BoundViews/CheckBoxView_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/Dialogs/FindDialog_xT.h"
#include "Windows/Dialogs/GoToLineDialog_xT.h"
#include "Windows/Dialogs/RegExprEntryMenu_y.h"
#include "Windows/Dialogs/SearchReplaceAllDialog_xT.h"
#include "Windows/Dialogs/SearchReplaceDialog_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/Editor_xT_Search.h"
#include "Windows/Views/QualityBar_xT.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace SearchDialogsTable {

using Sev = TxQualityBarSeverity;

// A document over a real editor, as the command layer forwards to it.
class TxSearchedFile : public TxFileNil {
public:
    // Neither pointer is owned. The editor and the counter both belong to the TxSearchedFiles that
    // creates this object, and it has to outlive it.
    TxSearchedFile(TxEditor *Editor, int32_t *ReplaceAllCalls) : _Editor(Editor), _Calls(ReplaceAllCalls) {}
    TxEditor *getEditor() override { return _Editor; }
    bool getIsReadOnly() override { return _Editor->getIsReadOnly(); }
    // The four Can methods look only at whether the search text is empty. They say yes for a
    // read-only document too, so a dialog that must refuse one has to learn it elsewhere, for
    // instance from getIsReadOnly.
    bool CanSearch(const QString &What) override { return !What.isEmpty(); }
    bool CanReplace(const QString &What, const QString &) override { return !What.isEmpty(); }
    bool CanReplaceAll(const QString &What, const QString &) override { return !What.isEmpty(); }
    bool CanReplaceRest(const QString &What, const QString &) override { return !What.isEmpty(); }
    bool Search(const QString &What, bool Case, int32_t Direction, bool RegExpr, bool Whole, bool Wrap,
                TxEditorSearchReport &Report) override {
        return _Editor->Search(What, Options(Case, Direction, RegExpr, Whole, Wrap), Report);
    }
    bool Replace(const QString &What, const QString &With, bool Case, int32_t Direction, bool RegExpr, bool Whole,
                 bool Wrap, TxEditorSearchReport &Report) override {
        return _Editor->Replace(What, With, Options(Case, Direction, RegExpr, Whole, Wrap), Report);
    }
    bool ReplaceAll(const QString &What, const QString &With, bool Case, bool RegExpr, bool Whole,
                    TxEditorReplaceReport &Report) override {
        // Counts calls, not replacements, and counts before the editor runs. A call that ends in a
        // pattern fault is therefore included, which lets a test see how many documents a dialog
        // went through.
        ++*_Calls;
        // Replacing everything has no direction, so the forward option is left out here.
        // ReplaceRest sets it from its Direction argument.
        return _Editor->ReplaceAll(What, With, ReplacerOptions(Case, false, RegExpr, Whole), Report);
    }
    bool ReplaceRest(const QString &What, const QString &With, bool Case, int32_t Direction, bool RegExpr, bool Whole,
                     TxEditorReplaceReport &Report) override {
        return _Editor->ReplaceRest(What, With, ReplacerOptions(Case, Direction == 1, RegExpr, Whole), Report);
    }

private:
    static TxEuroReplacerOptions ReplacerOptions(bool Case, bool Forward, bool RegExpr, bool Whole) {
        TxEuroReplacerOptions O;
        if (Case)
            O += TxEuroReplacerOption::eurCaseSensitive;
        if (Forward)
            O += TxEuroReplacerOption::eurForward;
        if (RegExpr)
            O += TxEuroReplacerOption::eurRegExpr;
        if (Whole)
            O += TxEuroReplacerOption::eurWholeWordOnly;
        return O;
    }
    // Direction 1 means forward, and any other value searches backward because eusForward is then
    // missing. The parameter order differs from that of the option names, so check the calls above
    // when changing it: four of the five parameters are bool and would be swapped without a
    // compiler error.
    static TxEuroSearcherOptions Options(bool Case, int32_t Direction, bool RegExpr, bool Whole, bool Wrap) {
        TxEuroSearcherOptions O;
        if (Case)
            O += TxEuroSearcherOption::eusCaseSensitive;
        if (Direction == 1)
            O += TxEuroSearcherOption::eusForward;
        if (RegExpr)
            O += TxEuroSearcherOption::eusRegExpr;
        if (Whole)
            O += TxEuroSearcherOption::eusWholeWordOnly;
        if (Wrap)
            O += TxEuroSearcherOption::eusWrapAround;
        return O;
    }
    TxEditor *_Editor;
    int32_t *_Calls;
};

// Stands in for the program's list of open documents. Documents are numbered from 1, while the
// vector behind them starts at 0.
class TxSearchedFiles : public TxTestFilesNil {
public:
    int32_t getCount() override { return int32_t(Editors.size()); }
    Ref<IxFile> getFiles(int32_t Index) override {
        // Index 1 is Editors[0]. The index is not checked, so it must lie between 1 and
        // getCount(). Each call makes a new wrapper, which does no harm because the state lives in
        // the editor and in the shared counter.
        return New<TxSearchedFile>(Editors[size_t(Index - 1)].get(), &ReplaceAllCalls);
    }
    // The document opened first counts as the active one. With none open, the caller gets a
    // do-nothing file and not a null reference.
    Ref<IxFile> getActive() override { return Editors.empty() ? Ref<IxFile>(New<TxFileNil>()) : getFiles(1); }
    bool CanReplaceTextInOpenDocuments() override { return !Editors.empty(); }
    // Only records the target. GoneTo starts as {0, 0}, so a test can tell whether the call
    // arrived.
    void EditorGoToLine(int32_t Line, int32_t Linepos) override { GoneTo = {Line, Linepos}; }
    // The editors are held through pointers so that their addresses stay the same when the vector
    // grows. Open hands out raw pointers that tests go on using after opening further documents.
    std::vector<std::unique_ptr<TxEditor>> Editors;
    int32_t ReplaceAllCalls = 0;
    std::pair<int32_t, int32_t> GoneTo{0, 0};
};

class SearchDialogs : public ::testing::Test {
protected:
    void SetUp() override { SetFiles(_Files); }
    // Dialogs are locals of the test body and are destroyed before this runs, so they do not
    // outlive the file list they work on.
    void TearDown() override { SetFiles(nullptr); }
    // The editor stays owned by _Files. The order of the Open calls matters: the first one is the
    // document that getActive returns.
    TxEditor *Open(const QString &Text) {
        _Files->Editors.push_back(std::make_unique<TxEditor>());
        _Files->Editors.back()->LoadText(Text);
        return _Files->Editors.back().get();
    }
    static void SetChecked(TyCheckBoxView *Box, bool Checked) {
        // A click toggles the box, so it is clicked only when its state differs. Clicking the
        // control, instead of setting a value, sends the change along the same way as a user's
        // click.
        if (Box->getChecked() != Checked)
            Box->getCheckBoxW()->Click();
        ASSERT_EQ(Box->getChecked(), Checked);
    }
    // Every dialog starts from the factory's options and empty histories.
    template <class D> static void Reset(D &Dialog) {
        for (TyCheckBoxView *Box : {Dialog.getMatchCaseCB(), Dialog.getWholeWordOnlyCB(), Dialog.getRegExprCB()})
            SetChecked(Box, false);
        // A dialog without a wrap-around box returns null here. The same test then picks the model
        // branch for the histories below.
        if (Dialog.getWrapAroundCB())
            SetChecked(Dialog.getWrapAroundCB(), true);
        for (const char *History : {"find_history", "replace_history"}) {
            // A dialog with the box uses "TN:find/TN:find_history", one without it
            // "TN:find_in_files/TN:find_history". Find and replace share the first branch, which
            // is why a text searched in one shows up in the other.
            const QString Node = (Dialog.getWrapAroundCB() ? QStringLiteral("TN:find/TN:")
                                                           : QStringLiteral("TN:find_in_files/TN:")) +
                                 QLatin1String(History);
            // The temporary object works on the list inside the model, so clearing it empties the
            // stored history and it can be dropped at once.
            New<CyStringUsage>(10, Dialog.getModel()->GetAsMV(Node)->getAsList(), 0)->Clear();
        }
    }
    // Some of the box's text is underlined.
    static bool Underlined(TyComboBoxView *Box) {
        TComboBoxW *Combo = Box->getComboBoxW();
        const int32_t From = Combo->getOffsetErrorUnderline();
        // An offset of -1 means no underline. The second offset is the excluded end, so 3 and 4
        // underline one character, while two equal offsets underline nothing.
        return From != -1 && From < Combo->getOffsetErrorUnderlineSidekick();
    }
    static QStringList Items(TyComboBoxView *Box) {
        QStringList Result;
        for (int32_t i = 0; i < Box->getItemsCount(); ++i)
            Result << Box->getItems(i);
        return Result;
    }

    Ref<TxSearchedFiles> _Files = New<TxSearchedFiles>();
};

// ---------------------------------------------------------------------------
// The token menu.

QStringList MenuRows(TRegExprEntryMenu &Menu) {
    QStringList Rows;
    // The callback must be in place before Popup, which calls it with the menu it shows.
    // Separators are recorded as "-" and so count toward the number of rows.
    Menu.OnShown = [&Rows](TActionPopupMenuW *Shown) {
        for (QAction *Item : Shown->actions())
            Rows << (Item->isSeparator() ? QStringLiteral("-") : Item->text());
    };
    Menu.Popup(0, 0);
    return Rows;
}

TEST_F(SearchDialogs, TokenMenuOffersTheTokensOfItsTypeAndRebuildsAfterAChange) {
    // Declared before the menu, so it is destroyed after the menu that refers to it.
    TActionManagerW Manager;
    TRegExprEntryMenu Menu;
    Menu.setActionManagerW(&Manager);
    const QStringList Plain{QStringLiteral("\\n\tNewline"), QStringLiteral("\\t\tTab")};
    struct Case {
        TRegExprEntryMenuType Type;
        bool RegExpr;
        int Rows;
        QString First, Last;
    };
    // The menu type matters only for regular expressions. Without them, search and replace offer
    // the same two rows; with them, search has 24 rows and replace 11, separators included.
    const Case Cases[] = {
        {TRegExprEntryMenuType::mtSearch, false, 2, Plain[0], Plain[1]},
        {TRegExprEntryMenuType::mtReplace, false, 2, Plain[0], Plain[1]},
        {TRegExprEntryMenuType::mtSearch, true, 24, QStringLiteral(".\tAny character"),
         QStringLiteral("$\tEnd of line")},
        {TRegExprEntryMenuType::mtReplace, true, 11, Plain[0], QStringLiteral("$3\t3rd Backreference")},
    };
    // One menu object runs through all the cases. If a change of type or mode did not rebuild it,
    // a later case would still see the rows of the one before.
    for (const Case &C : Cases) {
        Menu.setMenuType(C.Type);
        Menu.setRegExpr(C.RegExpr);
        const QStringList Rows = MenuRows(Menu);
        SCOPED_TRACE(Rows.join(u'|').toStdString());
        EXPECT_EQ(Rows.size(), C.Rows);
        EXPECT_EQ(Rows.value(0), C.First);
        // value() gives an empty string for an index out of range, so an empty menu fails the
        // comparison instead of stopping the program.
        EXPECT_EQ(Rows.value(Rows.size() - 1), C.Last);
        if (!C.RegExpr) {
            EXPECT_EQ(Rows, Plain);
        }
    }
}

TEST_F(SearchDialogs, ChosenTokenReplacesTheSelectionAndPlacesTheCaret) {
    TActionManagerW Manager;
    TyComboBoxView Box;
    TRegExprEntryMenu Menu;
    Menu.setActionManagerW(&Manager);
    Menu.setComboBoxView(&Box);
    Menu.setRegExpr(true);
    struct Case {
        QString Text;
        int32_t SelStart, SelLength;
        QString Token, Result;
        int32_t Caret;
    };
    // A token that needs content is inserted without its sample text and with the caret inside.
    // "[xyz]" at position 1 of "ab" gives "a[]b" with the caret at 2; "\x{hhhh}" at position 2
    // adds four characters and puts the caret at 5, before the closing brace. "\w" goes in whole,
    // so the caret ends behind it at 3.
    const Case Cases[] = {
        {QStringLiteral("ab"), 1, 0, QStringLiteral("[xyz]"), QStringLiteral("a[]b"), 2},
        {QStringLiteral("ab"), 1, 0, QStringLiteral("\\w"), QStringLiteral("a\\wb"), 3},
        {QStringLiteral("ab"), 2, 0, QStringLiteral("\\x{hhhh}"), QStringLiteral("ab\\x{}"), 5},
        {QStringLiteral("axb"), 1, 1, QStringLiteral("."), QStringLiteral("a.b"), 2},
    };
    // The items are built after the regular expression mode is set, because the tokens looked up
    // below are missing from the plain menu.
    Menu.BuildItems();
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Token.toStdString());
        Box.getComboBoxW()->SetTextAndSelection(C.Text, C.SelStart, C.SelLength);
        TRegExprEntryMenuItem *Item = nullptr;
        // An item's text is the token, a tab and a description. Including the tab in the
        // comparison keeps a short token from matching a longer one that begins with the same
        // characters.
        for (QAction *Action : Menu.actions())
            if (Action->text().startsWith(C.Token + u'\t'))
                Item = qobject_cast<TRegExprEntryMenuItem *>(Action);
        ASSERT_NE(Item, nullptr);
        Item->trigger();
        EXPECT_EQ(Box.getCurrentText(), C.Result);
        EXPECT_EQ(Box.getSelectionStart(), C.Caret);
        EXPECT_EQ(Box.getSelectionLength(), 0);
    }
}

// ---------------------------------------------------------------------------
// Find.

TEST_F(SearchDialogs, FindButtonFollowsDirectionTextAndRegularExpressions) {
    Open(QStringLiteral("abc"));
    TxFindDialog Dialog;
    Reset(Dialog);
    // UpdateActions is called after each change so that the captions and enabled states read next
    // are up to date.
    Dialog.UpdateActions();
    EXPECT_EQ(Dialog.getFindAgainAction()->text(), u"&Find Next");
    EXPECT_FALSE(Dialog.getFindAgainAction()->isEnabled()) << "nothing to find";
    Dialog.getFindWhat()->setCurrentText(QStringLiteral("b"));
    Dialog.getBackwardRB()->Click();
    Dialog.UpdateActions();
    EXPECT_EQ(Dialog.getFindAgainAction()->text(), u"&Find Prev");
    EXPECT_TRUE(Dialog.getFindAgainAction()->isEnabled());
    EXPECT_TRUE(Dialog.getWholeWordOnlyCB()->getCheckBoxW()->isEnabled());
    SetChecked(Dialog.getRegExprCB(), true);
    Dialog.UpdateActions();
    // Whole-word search is not offered together with regular expressions, and the token menu
    // switches to its regular expression rows in the same update.
    EXPECT_FALSE(Dialog.getWholeWordOnlyCB()->getCheckBoxW()->isEnabled());
    EXPECT_TRUE(Dialog.getFindMenu()->getRegExpr());
}

TEST_F(SearchDialogs, TypedTextAndReturnFindTheNextMatch) {
    TxEditor *Editor = Open(QStringLiteral("ab ab"));
    TxFindDialog Dialog;
    Reset(Dialog);
    Dialog.getFindWhat()->setCurrentText(QString());
    Dialog.Show();
    QWidget *Edit = Dialog.getFindWhat()->getComboBoxW()->getEditW();
    Edit->setFocus();
    dialogtest::TypeText(Edit, QStringLiteral("ab"));
    // The first Return selects the match at position 1 and the second moves on to the one at 4.
    // Focus stays in the text box, so the search can be repeated without typing again.
    dialogtest::PressReturn(Edit);
    dialogtest::PressReturn(Edit);
    EXPECT_EQ(Dialog.getQualityBar()->getText(), u"Text was found.");
    EXPECT_EQ(Editor->getLineposMin(), 4);
    dialogtest::SendKey(Edit, Qt::Key_Escape, QStringLiteral("\x1b"), 0xff1b);
    EXPECT_FALSE(Dialog.isVisible());
}

TEST_F(SearchDialogs, StatusSaysFoundWrappedOrNotFound) {
    TxEditor *Editor = Open(QStringLiteral("ab ab"));
    TxFindDialog Dialog;
    Reset(Dialog);
    struct Step {
        QString Find;
        bool Backward;
        Sev Severity;
        QString Status;
        int32_t Linepos; // where the selection starts after the step
    };
    // The steps build on each other, since each search starts from the selection the last one
    // left. After the match at 4 nothing follows, so the third step wraps to 1; going backward
    // from 1, the fourth wraps to 4. The two wraps carry different arrows. The failed search for
    // "zz" leaves the selection at 4.
    const Step Steps[] = {
        {QStringLiteral("ab"), false, Sev::sevSuccess, QStringLiteral("Text was found."), 1},
        {QStringLiteral("ab"), false, Sev::sevSuccess, QStringLiteral("Text was found."), 4},
        {QStringLiteral("ab"), false, Sev::sevSuccess, QStringLiteral("Text was found. \u21B0"), 1},
        {QStringLiteral("ab"), true, Sev::sevSuccess, QStringLiteral("Text was found. \u21B2"), 4},
        {QStringLiteral("zz"), false, Sev::sevError, QStringLiteral("Text was not found."), 4},
    };
    for (const Step &S : Steps) {
        SCOPED_TRACE(S.Status.toStdString());
        Dialog.getFindWhat()->setCurrentText(S.Find);
        (S.Backward ? Dialog.getBackwardRB() : Dialog.getForwardRB())->Click();
        Dialog.FindAgainExecute();
        EXPECT_EQ(Dialog.getQualityBar()->getSeverity(), S.Severity);
        EXPECT_EQ(Dialog.getQualityBar()->getText(), S.Status);
        EXPECT_EQ(Editor->getLineposMin(), S.Linepos);
    }
}

TEST_F(SearchDialogs, InvalidPatternIsUnderlinedWhereItFailsUntilASearchSucceeds) {
    Open(QStringLiteral("abc abc"));
    TxFindDialog Dialog;
    Reset(Dialog);
    SetChecked(Dialog.getRegExprCB(), true);
    TComboBoxW *Box = Dialog.getFindWhat()->getComboBoxW();
    // The engine's offset, then the underlined characters (1-based, the end
    // excluded): from the fault on, at least the last character.
    struct Case {
        QString Pattern;
        int32_t EngineOffset, From, To;
    };
    // The engine counts from 0 and the underline from 1. In "a)bc" the fault at 1 becomes
    // character 2, and the underline runs to the excluded end 5. In "(ab" the fault at 3 lies
    // behind the last character, so the start is pulled back from 4 to 3 to leave something
    // visible.
    const Case Cases[] = {
        {QStringLiteral("(ab"), 3, 3, 4},
        {QStringLiteral("a)bc"), 1, 2, 5},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Pattern.toStdString());
        TxEditorSearchReport Report;
        Dialog.getFindWhat()->setCurrentText(C.Pattern);
        // The same search is run directly on the document first, with the options the dialog is
        // set to. This yields the engine's offset and message, and the dialog's status is then
        // compared with that message.
        EXPECT_FALSE(_Files->getActive()->Search(C.Pattern, false, 1, true, false, true, Report));
        EXPECT_EQ(Report.SearchWhatErrorOffset, C.EngineOffset);
        Dialog.FindAgainExecute();
        EXPECT_EQ(Dialog.getQualityBar()->getSeverity(), Sev::sevError);
        EXPECT_EQ(Dialog.getQualityBar()->getText(), Report.SearchWhatErrorMessage);
        EXPECT_FALSE(Dialog.getQualityBar()->getText().isEmpty());
        EXPECT_EQ(Box->getOffsetErrorUnderline(), C.From);
        EXPECT_EQ(Box->getOffsetErrorUnderlineSidekick(), C.To);
    }
    // The underline of the last faulty pattern is still there at this point; the successful search
    // has to remove it.
    Dialog.getFindWhat()->setCurrentText(QStringLiteral("(ab)"));
    Dialog.FindAgainExecute();
    EXPECT_EQ(Dialog.getQualityBar()->getText(), u"Text was found.");
    EXPECT_FALSE(Underlined(Dialog.getFindWhat()));
}

TEST_F(SearchDialogs, HistoriesKeepTenNewestFirstSharedByFindAndReplace) {
    Open(QStringLiteral("text"));
    TxFindDialog Find;
    TxSearchReplaceDialog Replace;
    Reset(Find);
    Reset(Replace);
    // Eleven texts go into a history of ten, so t1 drops out. None of them occurs in the document,
    // which shows that a text is remembered even when it is not found.
    for (int i = 1; i <= 11; ++i) {
        Find.getFindWhat()->setCurrentText(QStringLiteral("t%1").arg(i));
        Find.FindAgainExecute();
    }
    Find.getFindWhat()->setCurrentText(QStringLiteral("t5"));
    Find.FindAgainExecute();
    // An empty text leaves the history alone.
    Find.getFindWhat()->setCurrentText(QString());
    Find.RememberSettings();
    // After the loop the list runs from t11 down to t2. Searching for t5 again moves it to the
    // front instead of adding a second entry, so the length stays ten.
    const QStringList Expected{"t5", "t11", "t10", "t9", "t8", "t7", "t6", "t4", "t3", "t2"};
    EXPECT_EQ(Items(Find.getFindWhat()), Expected);
    EXPECT_EQ(Items(Replace.getFindWhat()), Expected);
    Replace.getFindWhat()->setCurrentText(QStringLiteral("r"));
    Replace.getReplaceWith()->setCurrentText(QStringLiteral("w"));
    Replace.RememberSettings();
    // The text remembered by the replace dialog appears first in the find dialog's list while both
    // are open. The replacement text goes to a history of its own.
    EXPECT_EQ(Items(Find.getFindWhat()).value(0), u"r");
    EXPECT_EQ(Items(Replace.getReplaceWith()), QStringList{QStringLiteral("w")});
}

// ---------------------------------------------------------------------------
// Replace.

TEST_F(SearchDialogs, ReplaceAllCountsWhatItReplaced) {
    TxEditor *Editor = Open(QStringLiteral("a b a"));
    TxSearchReplaceDialog Dialog;
    Reset(Dialog);
    struct Case {
        QString Find, With;
        Sev Severity;
        QString Status, Text;
    };
    // The cases run one after another on the same document: "a b a" becomes "a c a", then "d c d",
    // and the last case finds nothing and leaves it alone. One replacement has its own wording,
    // and zero counts as an error.
    const Case Cases[] = {
        {QStringLiteral("b"), QStringLiteral("c"), Sev::sevSuccess, QStringLiteral("One item was replaced."),
         QStringLiteral("a c a")},
        {QStringLiteral("a"), QStringLiteral("d"), Sev::sevSuccess, QStringLiteral("2 items were replaced."),
         QStringLiteral("d c d")},
        {QStringLiteral("x"), QStringLiteral("y"), Sev::sevError, QStringLiteral("No items were replaced."),
         QStringLiteral("d c d")},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Status.toStdString());
        Dialog.getFindWhat()->setCurrentText(C.Find);
        Dialog.getReplaceWith()->setCurrentText(C.With);
        Dialog.ReplaceAllExecute();
        EXPECT_EQ(Dialog.getQualityBar()->getSeverity(), C.Severity);
        EXPECT_EQ(Dialog.getQualityBar()->getText(), C.Status);
        EXPECT_EQ(Editor->getFullText(), C.Text);
    }
    // A read-only document may be searched, not changed.
    Editor->setIsReadOnly(true);
    // Both text boxes are still filled from the last case, so an empty search text cannot be the
    // reason why the replace actions are disabled.
    Dialog.UpdateActions();
    EXPECT_TRUE(Dialog.getFindNextAction()->isEnabled());
    EXPECT_FALSE(Dialog.getReplaceAllAction()->isEnabled());
    EXPECT_FALSE(Dialog.getReplaceAction()->isEnabled());
}

TEST_F(SearchDialogs, ReplaceChangesTheFoundMatchAndReplaceRestFollowsTheDirection) {
    TxEditor *Editor = Open(QStringLiteral("a-a-a-a"));
    TxSearchReplaceDialog Dialog;
    Reset(Dialog);
    Dialog.getFindWhat()->setCurrentText(QStringLiteral("a"));
    Dialog.getReplaceWith()->setCurrentText(QStringLiteral("b"));
    // The first Replace finds, the second replaces what it found and finds on.
    Dialog.ReplaceExecute();
    EXPECT_EQ(Editor->getFullText(), u"a-a-a-a");
    Dialog.ReplaceExecute();
    EXPECT_EQ(Editor->getFullText(), u"b-a-a-a");
    EXPECT_EQ(Dialog.getQualityBar()->getText(), u"Text was found.");
    // Positions count from 1: in "b-a-a-a" the next match is the third character.
    EXPECT_EQ(Editor->getLineposMin(), 3);
    // Backward from the selected second "a": the first was replaced already,
    // so the rest before the selection's end is the second alone.
    Dialog.getBackwardRB()->Click();
    Dialog.ReplaceRestExecute();
    EXPECT_EQ(Editor->getFullText(), u"b-b-a-a");
    EXPECT_EQ(Dialog.getQualityBar()->getText(), u"One item was replaced.");
    Dialog.getForwardRB()->Click();
    // Two matches are left in "b-b-a-a", both after the place where the backward run ended, so the
    // forward run replaces exactly those two.
    Dialog.ReplaceRestExecute();
    EXPECT_EQ(Editor->getFullText(), u"b-b-b-b");
    EXPECT_EQ(Dialog.getQualityBar()->getText(), u"2 items were replaced.");
}

TEST_F(SearchDialogs, ReplaceInAllDocumentsTotalsAndStopsAtAPatternFault) {
    TxEditor *First = Open(QStringLiteral("x x"));
    TxEditor *Second = Open(QStringLiteral("x"));
    TxEditor *Locked = Open(QStringLiteral("x"));
    // The read-only document is opened last and would be a fourth match. The expected total of 3
    // is two from the first document and one from the second.
    Locked->setIsReadOnly(true);
    TxSearchReplaceAllDialog Dialog;
    Reset(Dialog);
    Dialog.getFindWhat()->setCurrentText(QStringLiteral("x"));
    Dialog.getReplaceWith()->setCurrentText(QStringLiteral("y"));
    Dialog.UpdateActions();
    ASSERT_TRUE(Dialog.getReplaceAllAction()->isEnabled());
    Dialog.ReplaceAllExecute();
    EXPECT_EQ(Dialog.getQualityBar()->getText(), u"3 items were replaced.");
    EXPECT_EQ(First->getFullText(), u"y y");
    EXPECT_EQ(Second->getFullText(), u"y");
    EXPECT_EQ(Locked->getFullText(), u"x");

    // Nothing left to replace: an error, nothing underlined.
    Dialog.ReplaceAllExecute();
    EXPECT_EQ(Dialog.getQualityBar()->getSeverity(), Sev::sevError);
    EXPECT_EQ(Dialog.getQualityBar()->getText(), u"No items were replaced.");
    EXPECT_FALSE(Underlined(Dialog.getFindWhat()));

    SetChecked(Dialog.getRegExprCB(), true);
    Dialog.getFindWhat()->setCurrentText(QStringLiteral("y("));
    // The two runs above have already raised the counter, so it is set back to count the next run
    // alone.
    _Files->ReplaceAllCalls = 0;
    Dialog.ReplaceAllExecute();
    EXPECT_EQ(_Files->ReplaceAllCalls, 1) << "stops at the first document that reports the fault";
    EXPECT_EQ(Dialog.getQualityBar()->getSeverity(), Sev::sevError);
    // The status shows the pattern's fault, not a count. "No items were replaced." would hide from
    // the user that the pattern itself is wrong.
    EXPECT_FALSE(Dialog.getQualityBar()->getText().contains(u"replaced"));
    EXPECT_TRUE(Underlined(Dialog.getFindWhat()));
    EXPECT_EQ(First->getFullText(), u"y y");
}

// ---------------------------------------------------------------------------
// Go to line.

TEST_F(SearchDialogs, GoToLineTakesDigitsOnlyAndWaitsForBoth) {
    TGoToLineDialog Dialog;
    Dialog.Show();
    TEditW *Line = Dialog.getPositionLineEdit();
    TEditW *Column = Dialog.getPositionCharEdit();
    // The column starts at 1 and the line is empty, so OK has to wait for a line number.
    EXPECT_EQ(Column->getText(), u"1");
    EXPECT_TRUE(Line->getText().isEmpty());
    EXPECT_FALSE(Dialog.getOKAction()->isEnabled());
    Line->SetFocus();
    dialogtest::TypeText(Line, QStringLiteral("1x2"));
    EXPECT_EQ(Line->getText(), u"12");
    Column->SetFocus();
    // The "1" is selected first because typing normally replaces a selection. A filter that merely
    // dropped the letter after that would leave the box empty.
    Column->setSelStart(0);
    Column->setSelLength(1);
    dialogtest::TypeText(Column, QStringLiteral("a"));
    EXPECT_EQ(Column->getText(), u"1") << "a letter neither goes in nor removes the selection";
    Column->setText(QString());
    // The text was cleared by code, so the test asks for the update itself. After the typed "7"
    // below, OK is enabled without such a call.
    Dialog.UpdateActions();
    EXPECT_FALSE(Dialog.getOKAction()->isEnabled());
    dialogtest::TypeText(Column, QStringLiteral("7"));
    EXPECT_TRUE(Dialog.getOKAction()->isEnabled());
    dialogtest::PressReturn(Column);
    // The line comes first and the column second, as numbers: "12" and "7" arrive as 12 and 7.
    EXPECT_EQ(_Files->GoneTo, std::make_pair(12, 7));
    EXPECT_FALSE(Dialog.isVisible());
    // Showing the same dialog again starts afresh; the 12 and 7 from the last use are gone.
    Dialog.Show();
    EXPECT_EQ(Column->getText(), u"1");
    EXPECT_TRUE(Line->getText().isEmpty());
}

} // namespace SearchDialogsTable
