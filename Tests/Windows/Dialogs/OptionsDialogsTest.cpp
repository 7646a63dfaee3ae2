// The preferences dialogs on their own: what each control allows follows
// the others, OK waits for what it needs, Cancel and the close box answer
// Cancel.
#include "DialogTestSupport.h"

#include "Collections/Hooks_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/LabelW_y.h"
#include "Support/TestPaths.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/EditorOptionsDialog_xT.h"
#include "Windows/Dialogs/GeneralOptionsDialog_xT.h"
#include "Windows/Dialogs/IndentationOptionsDialog_xT.h"
#include "Windows/Dialogs/LanguageOptionsDialog_y.h"
#include "Windows/Dialogs/WorkspaceOptionsDialog_xT.h"
#include "Windows/Dialogs/XMLCompletionOptionsDialog_xT.h"
#include "Windows/Dialogs/XMLValidationOptionsDialog_xT.h"
#include "Windows/Dialogs/XPathEvaluationOptionsDialog_xT.h"
#include "Windows/Dialogs/XSLTTransformationOptionsDialog_xT.h"
#include "Windows/Editor/Editor_xT.h"

#include <QSlider>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using dialogtest::TyAnswerHookScope;

// Each getter is called twice and must hand back the same pointer, so a getter that built a new
// dialog per call would fail here. The caption doubles as the failure message, since all rows
// share the same two checks.
TEST(OptionsDialogs, EachIsMadeOnceWithItsCaption) {
    const struct {
        // The getters return pointers to different dialog classes. Wrapping each in a lambda lets
        // the pointer convert to the common base, so one table can hold them all.
        std::function<TyDialogWindow *()> Get;
        const char *Caption;
    } rows[] = {
        {[] { return GetGeneralOptionsDialog(); }, "General Preferences"},
        {[] { return GetEditorOptionsDialog(); }, "Editor Preferences"},
        {[] { return GetWorkspaceOptionsDialog(); }, "Workspace Preferences"},
        {[] { return GetIndentationOptionsDialog(); }, "Indentation Preferences"},
        {[] { return GetXMLCompletionOptionsDialog(); }, "XML Completion Preferences"},
        {[] { return GetXMLValidationOptionsDialog(); }, "XML Validation Preferences"},
        {[] { return GetXPathEvaluationOptionsDialog(); }, "XPath Evaluation Preferences"},
        {[] { return GetXSLTTransformationOptionsDialog(); }, "XSLT Transformation Preferences"},
        {[] { return GetLanguageOptionsDialog(); }, "Language Preferences"},
    };
    for (const auto &row : rows) {
        TyDialogWindow *dialog = row.Get();
        EXPECT_EQ(row.Get(), dialog) << row.Caption;
        EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(row.Caption));
    }
}

// One dependent box starts checked and the other unchecked, so a dialog that cleared or set marks
// while disabling them would be caught whichever way it went.
TEST(OptionsDialogs, MarginOffDisablesLineNumbersAndFoldingAndKeepsTheirMarks) {
    TxEditorOptionsDialog dialog;
    dialog.ShowMarginCB->setChecked(true);
    dialog.ShowLineNumbersCB->setChecked(true);
    dialog.FoldingCB->setChecked(false);
    // The box was set on above, so this click turns it off. UpdateActions is not called here: the
    // click itself must bring the dependent boxes up to date.
    dialog.ShowMarginCB->Click();
    EXPECT_FALSE(dialog.ShowLineNumbersCB->isEnabled());
    EXPECT_FALSE(dialog.FoldingCB->isEnabled());
    // The indent guide does not depend on the margin, which shows that only the two margin
    // features are disabled.
    EXPECT_TRUE(dialog.ShowIndentGuideCB->isEnabled());
    EXPECT_TRUE(dialog.ShowLineNumbersCB->getChecked());
    EXPECT_FALSE(dialog.FoldingCB->getChecked());
    dialog.ShowMarginCB->Click();
    EXPECT_TRUE(dialog.ShowLineNumbersCB->isEnabled());
    EXPECT_TRUE(dialog.FoldingCB->isEnabled());
}

// The test starts from completion switched off and then clicks it on, so both directions are
// covered.
TEST(OptionsDialogs, CompletionOffDisablesWhatItAddsButNotLearning) {
    TxXMLCompletionOptionsDialog dialog;
    dialog.XMLCompletionCB->setChecked(false);
    // The state is set from code rather than by a click, so the test asks for the update itself
    // before it looks at the boxes.
    dialog.UpdateActions();
    // The loop names the failing box by its object name, as the seven boxes share one expectation.
    for (TCheckBoxW *box : {dialog.AddClosingTagCB, dialog.AutoCloseTagCB, dialog.AddRequiredAttributesCB,
                            dialog.AddRequiredElementsCB, dialog.XPathCompletionCB,
                            dialog.XSLTCompletionAddOutputNamespaceCB, dialog.XSLTCompletionAddDefaultNamespacesCB})
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    EXPECT_TRUE(dialog.LearnStructureCB->isEnabled());
    dialog.XMLCompletionCB->Click();
    EXPECT_TRUE(dialog.AddClosingTagCB->isEnabled());
}

// The factory prefix is empty, which leaves the default namespace unnamed:
// OK takes it. A prefix no query could write keeps OK disabled.
TEST(OptionsDialogs, APrefixThatIsNoNameKeepsOKDisabledAndCancelWorks) {
    // The text "1 d" breaks the rule twice: it starts with a digit and holds a space.
    TxXPathEvaluationOptionsDialog dialog;
    dialog.PrefixForDefaultNamespace->setText(QStringLiteral("1 d"));
    // The value -1 means the hook never ran. Expecting exactly 0 later proves both that the dialog
    // was shown and that OK was disabled at that moment, which a bool could not tell apart.
    int shownWithOK = -1;
    {
        // The hook stands in for the user while ShowModal runs, and its return value is the
        // answer. The inner block ends its scope before the loop below.
        TyAnswerHookScope answer([&](QObject &) {
            shownWithOK = dialog.OKButton->isEnabled();
            // Enter finds OK disabled: the dialog stays.
            dialog.OKButton->Click();
            return idCancel;
        });
        EXPECT_EQ(dialog.ShowModal(), idCancel);
    }
    EXPECT_EQ(shownWithOK, 0);
    EXPECT_TRUE(dialog.CancelButton->isEnabled());
    // An empty prefix passes, and so does a hyphen after the first character ("x-1"). A leading
    // hyphen ("-x") or a colon ("a:b") does not.
    for (const auto &[prefix, ok] :
         {std::pair{QStringLiteral("d"), true}, std::pair{QString(), true}, std::pair{QStringLiteral("a:b"), false},
          std::pair{QStringLiteral("x-1"), true}, std::pair{QStringLiteral("-x"), false}}) {
        dialog.PrefixForDefaultNamespace->setText(prefix);
        // Action and button are checked separately after setText alone, so both must follow the
        // text without a further call.
        EXPECT_EQ(dialog.OKAction->isEnabled(), ok) << prefix.toStdString();
        EXPECT_EQ(dialog.OKButton->isEnabled(), ok) << prefix.toStdString();
    }
}

TEST(OptionsDialogs, CancelAndTheCloseBoxAnswerCancel) {
    // Each pass builds its own dialog, so the click made in the first pass cannot affect the
    // second.
    for (const bool closeBox : {false, true}) {
        TxWorkspaceOptionsDialog dialog;
        // The callback must be registered before ShowModal, which returns only once the dialog has
        // ended. It changes a setting first, so the answer has to be Cancel even with a change
        // made.
        dialogtest::WhenModalShown<TxWorkspaceOptionsDialog>([closeBox](TxWorkspaceOptionsDialog *Shown) {
            Shown->ToolbarVisibleCB->Click();
            if (closeBox)
                Shown->close();
            else
                Shown->CancelButton->Click();
        });
        EXPECT_EQ(dialog.ShowModal(), idCancel) << closeBox;
    }
}

TEST(OptionsDialogs, APreviewThatCannotLoadStaysAsItWas) {
    TxIndentationOptionsDialog dialog;
    // The URL points to a file that is not there and must be set before ShowModal, so that the
    // dialog opens with it.
    dialog.PreviewURL = QUrl::fromLocalFile(TestDataPath("/Windows/Dialogs/no-such-preview.xml")).toString();
    TyAnswerHookScope answer([](QObject &) { return idCancel; });
    EXPECT_EQ(dialog.ShowModal(), idCancel);
    // Nothing in this test puts text into the editor, so "as it was" means empty: neither a
    // partial load nor an error text may appear.
    EXPECT_TRUE(dialog.XMLEditor->getFullText().isEmpty());
}

TEST(OptionsDialogs, TheStartupLabelNamesTheProgram) {
    TxGeneralOptionsDialog dialog;
    TyAnswerHookScope answer([](QObject &) { return idOK; });
    EXPECT_EQ(dialog.ShowModal(), idOK);
    // The caption is read after the dialog has run. A remaining "%s" would mean the program name
    // was never filled in.
    EXPECT_FALSE(dialog.StartupLabel->getCaptionW().contains(QStringLiteral("%s")));
    EXPECT_TRUE(dialog.StartupLabel->getCaptionW().startsWith(QStringLiteral("When ")));
}

} // namespace
