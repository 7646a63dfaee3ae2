// The XML formatting preferences: each panel's choice from the option sets
// and back, the "leave" choice winning, and the element lists.

#include "Collections/Hooks_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/ListViewW_y.h"
#include "Windows/Dialogs/XMLFormattingOptionsDialog_xT.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

namespace {

using dialogtest::TyAnswerHookScope;
using F = TyXMLFormattingOption;
using L = TyXMLLayoutOption;

// The name of the checked radio button of each panel, in panel order.
QStringList CheckedFormatting(TxXMLFormattingOptionsDialog *D) {
    QStringList Names;
    // The order is attributes, empty elements, text. The cases below index Checked[0] to
    // Checked[2] by it, so a new panel belongs at the end.
    for (const std::vector<TRadioButtonW *> &Panel : std::vector<std::vector<TRadioButtonW *>>{
             {D->PlaceAttributesOnSameLineAsTheElementRB, D->PlaceAttributesOnIndividualLinesBelowTheElementRB,
              D->LeaveAttributesRB},
             {D->CollapseEmptyElementsRB, D->CollapseEmptyElementsAndPlaceSpaceBeforeSlashRB, D->ExpandEmptyElementsRB,
              D->LeaveElementsRB},
             {D->PlaceTextOnASingleLineRB, D->PlaceTextOnIndividualLinesBelowEachOtherRB, D->LeaveTextRB}}) {
        // Collects every checked button, not just the first: two in one panel would give "A+B" and
        // none an empty string, and either fails the comparison with a single name.
        QStringList Checked;
        // chopped(2) takes off the "RB" ending, turning "LeaveTextRB" into "LeaveText".
        for (TRadioButtonW *Button : Panel)
            if (Button->getChecked())
                Checked << Button->objectName().chopped(2);
        Names << Checked.join(u'+');
    }
    return Names;
}

TEST(XMLFormattingOptionsDialog, PanelsFollowTheOptionsLeaveWinsAndTheyComeBack) {
    TxXMLFormattingOptionsDialog *D = GetXMLFormattingOptionsDialog();
    // Formatting decides whether a panel formats at all, and Layout picks how. In the second case
    // attributes are formatted without xloAttributesInline, so they go on individual lines; in the
    // third xfoFormatAttributes is absent, so they are left alone.
    const struct {
        TyXMLFormattingOptions Formatting;
        TyXMLLayoutOptions Layout;
        QStringList Checked;
        bool RemoveLines, ClearElements;
    } Cases[] = {
        {{F::xfoFormatAttributes, F::xfoFormatEmptyElements, F::xfoFormatText},
         {L::xloAttributesInline, L::xloTextInline},
         {"PlaceAttributesOnSameLineAsTheElement", "CollapseEmptyElements", "PlaceTextOnASingleLine"},
         false,
         false},
        {{F::xfoFormatAttributes, F::xfoFormatEmptyElements, F::xfoFormatText, F::xfoRemoveWhitespaceOnlyLines},
         {L::xloEmptyElementAddSpaceBeforeSlash},
         {"PlaceAttributesOnIndividualLinesBelowTheElement", "CollapseEmptyElementsAndPlaceSpaceBeforeSlash",
          "PlaceTextOnIndividualLinesBelowEachOther"},
         true,
         false},
        // Expanding wins over the space before the slash.
        {{F::xfoFormatEmptyElements, F::xfoClearWhitespaceOnlyElements},
         {L::xloEmptyElementExpand, L::xloEmptyElementAddSpaceBeforeSlash},
         {"LeaveAttributes", "ExpandEmptyElements", "LeaveText"},
         false,
         true},
        // "Leave" wins over whatever the layout says.
        {{},
         {L::xloAttributesInline, L::xloEmptyElementExpand, L::xloTextInline},
         {"LeaveAttributes", "LeaveElements", "LeaveText"},
         false,
         false},
    };
    // All cases go through one dialog, so SetOptions must also clear what the case before had set,
    // such as the second case's RemoveLines.
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Checked.join(u',').toStdString());
        D->SetOptions(Case.Formatting, Case.Layout);
        EXPECT_EQ(CheckedFormatting(D), Case.Checked);
        EXPECT_EQ(D->RemoveWhitespaceOnlyLinesCB->getChecked(), Case.RemoveLines);
        EXPECT_EQ(D->ClearWhitespaceOnlyElementsCB->getChecked(), Case.ClearElements);
        // Back: the formatting sets as given; the layout loses what "leave"
        // or a stronger choice hid and always keeps verbatim text.
        EXPECT_EQ(D->GetXMLFormattingOptions(), Case.Formatting);
        const TyXMLLayoutOptions Back = D->GetXMLLayoutOptions();
        EXPECT_TRUE(Back.contains(L::xloPreserveVerbatim));
        // The expected flag follows from the checked button, not from the layout passed in: the
        // last case passes xloAttributesInline, but with "LeaveAttributes" checked it does not
        // come back.
        EXPECT_EQ(Back.contains(L::xloAttributesInline),
                  Case.Checked[0] == QLatin1String("PlaceAttributesOnSameLineAsTheElement"));
        // In the third case both empty element flags go in and only xloEmptyElementExpand returns.
        EXPECT_EQ(Back.contains(L::xloEmptyElementExpand), Case.Checked[1] == QLatin1String("ExpandEmptyElements"));
        EXPECT_EQ(Back.contains(L::xloEmptyElementAddSpaceBeforeSlash),
                  Case.Checked[1] == QLatin1String("CollapseEmptyElementsAndPlaceSpaceBeforeSlash"));
        EXPECT_EQ(Back.contains(L::xloTextInline), Case.Checked[2] == QLatin1String("PlaceTextOnASingleLine"));
        // Setting the same options again gives the same choices.
        D->SetOptions(D->GetXMLFormattingOptions(), Back);
        // Back can differ from Case.Layout, having gained the verbatim flag and lost hidden ones,
        // yet it must lead to the same buttons.
        EXPECT_EQ(CheckedFormatting(D), Case.Checked);
    }
}

TEST(XMLFormattingOptionsDialog, ElementListsByUniversalNameOnceEach) {
    // The bar separates words, and a namespace stands in braces before its local name.
    const Ref<IyStringClub> Words = TxXMLFormattingOptionsDialog::SplitWords(QStringLiteral("pre|{urn:x}code"));
    TxXMLFormattingOptionsDialog::AddElement(Words, QString(), QStringLiteral("listing"));
    // Already in the list as {urn:x}code, so it is not added twice.
    TxXMLFormattingOptionsDialog::AddElement(Words, QStringLiteral("urn:x"), QStringLiteral("code"));
    // An empty local name adds nothing, even with a namespace given.
    TxXMLFormattingOptionsDialog::AddElement(Words, QStringLiteral("urn:x"), QString());
    // "listing" was added last but comes out first, so the result does not follow the order of
    // adding.
    EXPECT_EQ(TxXMLFormattingOptionsDialog::JoinWords(Words), QStringLiteral("listing|pre|{urn:x}code"));
}

// Add asks for the element with a dialog of its own, whose edits drop what
// cannot stand in a universal name as it is typed.
TEST(XMLFormattingOptionsDialog, AddAsksForTheElementAndRemoveTakesTheSelectedOne) {
    TxXMLFormattingOptionsDialog *D = GetXMLFormattingOptionsDialog();
    // One hook answers both: the preferences and the Add Element dialog.
    TyAnswerHookScope answer([D](QObject &Form) {
        // The hook is entered twice, nested: first for the preferences, whose branch below runs
        // the Add action, then for the dialog that action opens.
        if (&Form != D) {
            auto *Namespace = Form.findChild<TEditW *>(QStringLiteral("Namespace"));
            auto *Element = Form.findChild<TEditW *>(QStringLiteral("ElementName"));
            // ADD_FAILURE is used because the ASSERT macros return nothing and this lambda must
            // return an answer. The int casts give all its returns one type.
            if (!Namespace || !Element) {
                ADD_FAILURE() << "no edits in the Add Element dialog";
                return int(idCancel);
            }
            // Braces and bar are dropped because they mark the namespace and separate words;
            // "urn:{x}|y" becomes "urn:xy", its colon kept.
            dialogtest::TypeText(Namespace, QStringLiteral("urn:{x}|y"));
            // In the local name the colon goes as well: "p:code{}|" becomes "pcode".
            dialogtest::TypeText(Element, QStringLiteral("p:code{}|"));
            return int(idOK);
        }
        // By the time this returns, the inner dialog has been answered with idOK, so the new word
        // can be checked at once.
        D->AddPreserveActionExecute();
        EXPECT_EQ(TxXMLFormattingOptionsDialog::JoinWords(D->getWordsPreserve()), QStringLiteral("{urn:xy}pcode"));
        EXPECT_EQ(D->PreserveListView->getCount(), 1);
        EXPECT_EQ(D->getWordsDefault()->getCount(), 0);
        // Remove works on the selected row, so one is selected first; the word and its row must
        // both go.
        D->PreserveListView->setItemIndex(0);
        D->RemovePreserveActionExecute();
        EXPECT_EQ(D->getWordsPreserve()->getCount(), 0);
        EXPECT_EQ(D->PreserveListView->getCount(), 0);
        return int(idCancel);
    });
    D->ShowModal();
}

TEST(XMLFormattingOptionsDialog, CancelledEditsAreGoneAtTheNextRunAndRemoveNeedsASelection) {
    TxXMLFormattingOptionsDialog *D = GetXMLFormattingOptionsDialog();
    {
        // The enclosing block ends this hook before the second one is set up for the next run.
        TyAnswerHookScope answer([&](QObject &) {
            TxXMLFormattingOptionsDialog::AddElement(D->getWordsPreserve(), QStringLiteral("urn:x"),
                                                     QStringLiteral("code"));
            // AddElement is static and changes only the word list it is given, so the list view
            // has to be brought up to date separately.
            D->SyncPreserveListView();
            TListViewW *List = D->PreserveListView;
            EXPECT_EQ(List->getCount(), 1);
            EXPECT_EQ(List->getItem(0)->getCaptionW(0), QStringLiteral("urn:x"));
            EXPECT_EQ(List->getItem(0)->getCaptionW(1), QStringLiteral("code"));
            // A row alone is not enough: Remove stays disabled until one is selected. Selecting in
            // this list leaves the other list's Remove disabled.
            EXPECT_FALSE(D->getRemovePreserveEnabled());
            List->setItemIndex(0);
            EXPECT_TRUE(D->getRemovePreserveEnabled());
            EXPECT_FALSE(D->getRemoveDefaultEnabled());
            return idCancel;
        });
        EXPECT_EQ(D->ShowModal(), idCancel);
    }
    // The lists are checked while the dialog is running again, since the cancelled word has to be
    // gone by then.
    TyAnswerHookScope answer([&](QObject &) {
        EXPECT_EQ(D->PreserveListView->getCount(), 0);
        EXPECT_EQ(D->getWordsPreserve()->getCount(), 0);
        return idCancel;
    });
    // The checks in the hook above run inside this call.
    D->ShowModal();
}

} // namespace
