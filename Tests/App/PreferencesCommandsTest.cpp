// The preference commands: each shows the options in its dialog's controls,
// writes the controls back only after OK, and leaves everything as it was
// after Cancel.
#include "EditorPagesSupport.h"

#include "Collections/Hooks_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/EditW_y.h"
#include "Localization/Localizer_y.h"
#include "Support/JavaStartup.h"
#include "Support/TestPaths.h"
#include "Windows/Completion/EditorAutoCompletions_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/IndentationOptionsDialog_xT.h"
#include "Windows/Dialogs/LanguageOptionsDialog_y.h"
#include "Windows/Dialogs/XMLValidationOptionsDialog_xT.h"
#include "Windows/Dialogs/XPathEvaluationOptionsDialog_xT.h"
#include "Windows/Dialogs/XSLTTransformationOptionsDialog_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/XMLErrs_y.h"
#include "XMLProcessor/ProcessorManagers_y.h"
#include "XMLProcessor/ProcessorOptions_y.h"

#include <QSlider>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers every dialog the commands show for one scope.
class TyPreferencesAnswer {
public:
    // The hook is installed for as long as the object lives. The destructor clears it and does not
    // put back an earlier one, so two of these must not overlap. Tests that need a second answer
    // close the first in a block of its own.
    explicit TyPreferencesAnswer(TyDialogAnswerHook Hook) { SetDialogAnswerHook(std::move(Hook)); }
    ~TyPreferencesAnswer() { SetDialogAnswerHook(nullptr); }
};

// Searches the whole tree below the dialog, since findChildren is recursive by default, and
// returns the object names of the checked boxes. An empty list means that all are off.
QStringList CheckedBoxesOf(QObject &Dialog) {
    QStringList names;
    for (TCheckBoxW *box : Dialog.findChildren<TCheckBoxW *>())
        if (box->getChecked())
            names << box->objectName();
    return names;
}

// One check box of a dialog and the option member it stands for.
struct TyBoxRow {
    // The object name of the check box in its dialog. The tests compare it with the names of the
    // boxes they find, so it has to match exactly.
    const char *Box;
    // Runs the command that shows the dialog. An answer hook must be set before the call, and the
    // tests read its results as soon as the call returns.
    std::function<void(TxFiles &)> Open;
    // Sets the box's option set to its member alone or to nothing.
    std::function<void(TxFiles &, bool)> SetMember;
    // The option set is its member alone (plus what OK always adds).
    std::function<bool(TxFiles &)> HoldsMemberAlone;
};

// Builds a row for any option set. E is deduced from Get, Set and Member together, and the lambdas
// copy what they use, so the row stays valid after this call. Always names the members OK adds by
// itself: for FoldingCB the set must end as toFolding plus toHyperlinkDetection.
template <class E>
TyBoxRow BoxRow(const char *Box, std::function<void(TxFiles &)> Open, std::function<TySet<E>(TxFiles &)> Get,
                std::function<void(TxFiles &, TySet<E>)> Set, E Member, TySet<E> Always = {}) {
    // Replaces the whole set rather than switching one member, so whatever an earlier row left in
    // the same set is gone.
    return {Box, Open, [=](TxFiles &F, bool On) { Set(F, On ? TySet<E>{Member} : TySet<E>{}); },
            [=](TxFiles &F) { return Get(F) == TySet<E>{Member} + Always; }};
}

// The table both check box tests run through. A new check box needs a row here to be covered by
// them. Margin and text rows open the same dialog but live in two sets, so a row checks only the
// set its own member belongs to.
std::vector<TyBoxRow> BoxRows() {
    using enum TxMarginOption;
    using enum TxTextOption;
    using enum TxWorkspaceOption;
    using enum TxIndentationOption;
    using enum TxXMLCompletionOption;
    // The openers can be plain lambdas because that parameter of BoxRow does not depend on E, so
    // they convert to std::function in the call.
    const auto editor = [](TxFiles &F) { F.OpenEditorOptionsDialog(); };
    const auto workspace = [](TxFiles &F) { F.OpenWorkspaceOptionsDialog(); };
    // CustomizeIndentation also returns whether the dialog was accepted. The row drops that
    // result, and the tests further down check it.
    const auto indentation = [](TxFiles &F) { F.CustomizeIndentation(); };
    const auto completion = [](TxFiles &F) { F.OpenXMLCompletionOptionsDialog(); };
    // The getters and setters are spelled out as std::function because BoxRow deduces E from their
    // types. A bare lambda would not convert during deduction and the call would not compile.
    const std::function<TxMarginOptions(TxFiles &)> getMargin = [](TxFiles &F) { return F.getMarginOptions(); };
    const std::function<void(TxFiles &, TxMarginOptions)> setMargin = [](TxFiles &F, TxMarginOptions V) {
        F.setMarginOptions(V);
    };
    const std::function<TxTextOptions(TxFiles &)> getText = [](TxFiles &F) { return F.getTextOptions(); };
    const std::function<void(TxFiles &, TxTextOptions)> setText = [](TxFiles &F, TxTextOptions V) {
        F.setTextOptions(V);
    };
    const std::function<TxWorkspaceOptions(TxFiles &)> getBars = [](TxFiles &F) { return F.getWorkspaceOptions(); };
    const std::function<void(TxFiles &, TxWorkspaceOptions)> setBars = [](TxFiles &F, TxWorkspaceOptions V) {
        F.setWorkspaceOptions(V);
    };
    const std::function<TxIndentationOptions(TxFiles &)> getIndent = [](TxFiles &F) {
        return F.getIndentationOptions();
    };
    const std::function<void(TxFiles &, TxIndentationOptions)> setIndent = [](TxFiles &F, TxIndentationOptions V) {
        F.setIndentationOptions(V);
    };
    const std::function<TxXMLCompletionOptions(TxFiles &)> getCompletion = [](TxFiles &F) {
        return F.getXMLCompletionOptions();
    };
    const std::function<void(TxFiles &, TxXMLCompletionOptions)> setCompletion =
        [](TxFiles &F, TxXMLCompletionOptions V) { F.setXMLCompletionOptions(V); };
    // Every accepted editor dialog switches link detection on.
    const TxTextOptions links{toHyperlinkDetection};
    // Only the text rows pass links. For the other rows Always stays empty, so OK has to leave
    // exactly the one member. Box and member names do not always agree: AutomaticValidationCB
    // stands for toXMLErrorBarVisible, and AddRequiredElementsCB for coAddMandatoryElements.
    return {
        BoxRow("ShowMarginCB", editor, getMargin, setMargin, moMarginVisible),
        BoxRow("ShowLineNumbersCB", editor, getMargin, setMargin, moLineNumbers),
        BoxRow("ShowIndentGuideCB", editor, getMargin, setMargin, moIndentGuides),
        BoxRow("ShowWhitespaceCB", editor, getText, setText, toWhitespaceVisible, links),
        BoxRow("FoldingCB", editor, getText, setText, toFolding, links),
        BoxRow("TextWrapCB", editor, getText, setText, toTextWrap, links),
        BoxRow("BlockUndoRedoCB", editor, getText, setText, toBlockUndoRedo, links),
        BoxRow("XMLElementNavigatorVisibleCB", editor, getText, setText, toXMLElementNavigatorVisible, links),
        BoxRow("AutomaticValidationCB", editor, getText, setText, toXMLErrorBarVisible, links),
        BoxRow("ToolbarVisibleCB", workspace, getBars, setBars, woToolbarVisible),
        BoxRow("LargeToolbarIconsCB", workspace, getBars, setBars, woLargeToolbarIcons),
        BoxRow("StatusBarVisibleCB", workspace, getBars, setBars, woStatusBarVisible),
        BoxRow("AutoDetectCB", indentation, getIndent, setIndent, ioAutoDetect),
        BoxRow("IndentOnEnterCB", indentation, getIndent, setIndent, ioIndentOnEnter),
        BoxRow("SmartIndentOnEnterCB", indentation, getIndent, setIndent, ioSmartIndentOnEnter),
        BoxRow("XMLCompletionCB", completion, getCompletion, setCompletion, coXMLCompletionEnabled),
        BoxRow("AddClosingTagCB", completion, getCompletion, setCompletion, coAddClosingTag),
        BoxRow("AutoCloseTagCB", completion, getCompletion, setCompletion, coAutoCloseTag),
        BoxRow("AddRequiredAttributesCB", completion, getCompletion, setCompletion, coAddMandatoryAttributes),
        BoxRow("AddRequiredElementsCB", completion, getCompletion, setCompletion, coAddMandatoryElements),
        BoxRow("LearnStructureCB", completion, getCompletion, setCompletion, coLearnStructure),
        BoxRow("XPathCompletionCB", completion, getCompletion, setCompletion, coXPathCompletion),
        BoxRow("XSLTCompletionAddDefaultNamespacesCB", completion, getCompletion, setCompletion,
               coXSLTCompletionAddDefaultNamespaces),
        BoxRow("XSLTCompletionAddOutputNamespaceCB", completion, getCompletion, setCompletion,
               coXSLTCompletionAddOutputNamespace),
    };
}

// Gives every test its own set of files with the file type and completion hooks installed around
// it. The processor and language options are reached through free functions instead, so a test
// that changes those puts them back itself.
class PreferencesCommands : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFiletypeTextHooks();
        InstallEditorAutoCompletion();
    }
    // Removes the hooks in the reverse order of SetUp. This runs before the fixture's members are
    // destroyed, so the files still exist at this point.
    void TearDown() override {
        UninstallEditorAutoCompletion();
        UninstallFiletypeTextHooks();
    }

    // Constructed before SetUp and destroyed after TearDown, once for each test.
    TyTestFiles _Test;
};

// Checks both directions for each row: from the option to the box, with Cancel, then from the box
// to the option, with OK.
TEST_F(PreferencesCommands, EachCheckBoxShowsItsOptionAndOKWritesItBack) {
    TxFiles &files = *_Test.Files;
    for (const TyBoxRow &row : BoxRows()) {
        SCOPED_TRACE(row.Box);
        row.SetMember(files, true);
        QStringList shown;
        {
            // Records the checked boxes while the dialog is up and then cancels, so that looking
            // at it stores nothing.
            TyPreferencesAnswer answer([&](QObject &Dialog) {
                shown = CheckedBoxesOf(Dialog);
                return idCancel;
            });
            row.Open(files);
        }
        // The other boxes of the same dialog stand for members that are off.
        EXPECT_TRUE(shown.contains(QString::fromLatin1(row.Box)));
        // Empties the set first, so that the final check can only succeed through what OK writes
        // and not through the value set at the start of the row.
        row.SetMember(files, false);
        EXPECT_FALSE(row.HoldsMemberAlone(files));
        {
            // Checks this one box and clears all others in the dialog. A box wired to the wrong
            // member then shows up as a missing or an extra member in the stored set.
            TyPreferencesAnswer answer([&](QObject &Dialog) {
                for (TCheckBoxW *box : Dialog.findChildren<TCheckBoxW *>())
                    box->setChecked(box->objectName() == QLatin1String(row.Box));
                return idOK;
            });
            row.Open(files);
        }
        EXPECT_TRUE(row.HoldsMemberAlone(files));
    }
}

// The counterpart of the test before it: a box that was checked whatever the options say would
// pass there but fails here. The answer lives for one pass of the loop, so its hook is cleared
// before the next row sets its own.
TEST_F(PreferencesCommands, ABoxShowsOffWhenItsMemberIsOff) {
    TxFiles &files = *_Test.Files;
    for (const TyBoxRow &row : BoxRows()) {
        row.SetMember(files, false);
        QStringList shown;
        TyPreferencesAnswer answer([&](QObject &Dialog) {
            shown = CheckedBoxesOf(Dialog);
            return idCancel;
        });
        row.Open(files);
        EXPECT_FALSE(shown.contains(QString::fromLatin1(row.Box))) << row.Box;
    }
}

TEST_F(PreferencesCommands, CancelAfterChangingEveryControlChangesNothing) {
    TxFiles &files = *_Test.Files;
    // Starts from a mixture in which each of these sets has some members on and others off.
    // Clicking every button then changes boxes in both directions, and a write after Cancel would
    // show.
    files.setIndentWidth(3);
    files.setIndentUsingSpaces(true);
    files.setMarginOptions({TxMarginOption::moLineNumbers});
    files.setTextOptions({TxTextOption::toFolding, TxTextOption::toTextWrap});
    files.setWorkspaceOptions({TxWorkspaceOption::woStatusBarVisible});
    files.setXMLCompletionOptions({TxXMLCompletionOption::coAddClosingTag});
    // Both snapshots are taken before any dialog opens. The workspace options are compared apart
    // from the editor options.
    const TyEditorOptions before = files.getEditorOptions();
    const TxWorkspaceOptions barsBefore = files.getWorkspaceOptions();
    // One answer serves all four dialogs, so it handles controls by type instead of by name. It
    // looks for TCheckButtonW where the other tests look for TCheckBoxW.
    TyPreferencesAnswer answer([](QObject &Dialog) {
        for (TCheckButtonW *box : Dialog.findChildren<TCheckButtonW *>())
            box->Click();
        // Moves each slider off its value. Qt keeps the result within the slider's range, so one
        // already at its maximum would stay there.
        for (QSlider *slider : Dialog.findChildren<QSlider *>())
            slider->setValue(slider->value() + 5);
        return idCancel;
    });
    files.OpenEditorOptionsDialog();
    files.OpenWorkspaceOptionsDialog();
    // The only one of the four commands whose result is checked: it must be false after Cancel.
    EXPECT_FALSE(files.CustomizeIndentation());
    files.OpenXMLCompletionOptionsDialog();
    EXPECT_TRUE(files.getEditorOptions() == before);
    EXPECT_EQ(files.getWorkspaceOptions(), barsBefore);
}

TEST_F(PreferencesCommands, EditorOKWithEveryBoxClearedLeavesLinkDetectionAlone) {
    TxFiles &files = *_Test.Files;
    // Link detection is off at the start, so finding it on at the end shows that OK added it.
    files.setTextOptions({TxTextOption::toFolding, TxTextOption::toXMLErrorBarVisible});
    files.setIsXMLElementNavigatorVisible(true);
    TyPreferencesAnswer answer([](QObject &Dialog) {
        for (TCheckBoxW *box : Dialog.findChildren<TCheckBoxW *>())
            box->setChecked(false);
        return idOK;
    });
    files.OpenEditorOptionsDialog();
    // From toFolding and toXMLErrorBarVisible the set goes to toHyperlinkDetection and nothing
    // else. The navigator and error bar getters have to report off as well, although both were on
    // before.
    EXPECT_EQ(files.getTextOptions(), TxTextOptions{TxTextOption::toHyperlinkDetection});
    EXPECT_TRUE(files.getMarginOptions().isEmpty());
    EXPECT_FALSE(files.getIsXMLElementNavigatorVisible());
    EXPECT_FALSE(files.getIsXMLErrorBarVisible());
}

TEST_F(PreferencesCommands, IndentationOKSetsWidthAndSpacesAndReindentsTheActiveDocument) {
    TxFiles &files = *_Test.Files;
    files.setIndentUsingSpaces(false);
    files.setIndentWidth(4);
    // Starts as true, so the check also fails if the dialog never appears and the hook never runs.
    bool enabledWithoutDocument = true;
    {
        // No page has been added yet, so there is no active document and the box for updating it
        // must be disabled.
        TyPreferencesAnswer answer([&](QObject &Dialog) {
            enabledWithoutDocument =
                static_cast<TxIndentationOptionsDialog &>(Dialog).UpdateActiveDocumentCB->isEnabled();
            return idCancel;
        });
        files.CustomizeIndentation();
    }
    EXPECT_FALSE(enabledWithoutDocument);

    // The document is checked before it is formatted.
    StartJavaForTests();
    _Test.Groups->AddPage(QStringLiteral("file:///t/a.xml"), QStringLiteral("<r>\n<a/>\n</r>\n"));
    // Makes the new page the active document, the one the dialog can reindent. Its text is read
    // back as getFiles(1) at the end.
    _Test.Groups->Active = 1;
    bool shownWidth4 = false, shownTabs = false;
    TyPreferencesAnswer answer([&](QObject &Dialog) {
        // The cast is unchecked. It holds because CustomizeIndentation shows this type of dialog,
        // so the hook must not be in place while a command shows another one.
        auto &dialog = static_cast<TxIndentationOptionsDialog &>(Dialog);
        // The shown values are recorded before the controls are changed, otherwise they would
        // report what the test itself has just set.
        shownWidth4 = dialog.IndentWidthTB->value() == 4;
        shownTabs = dialog.IndentUsingTabsRB->getChecked() && !dialog.IndentUsingSpacesRB->getChecked();
        dialog.IndentUsingSpacesRB->Click();
        dialog.IndentWidthTB->setValue(3);
        dialog.UpdateActiveDocumentCB->setChecked(true);
        return idOK;
    });
    EXPECT_TRUE(files.CustomizeIndentation());
    EXPECT_TRUE(shownWidth4);
    EXPECT_TRUE(shownTabs);
    EXPECT_TRUE(files.getIndentUsingSpaces());
    EXPECT_EQ(files.getIndentWidth(), 3);
    // The child at depth one moves from column 0 to three spaces, the new width, while the root
    // tags and the line breaks stay as they were.
    EXPECT_EQ(files.getFiles(1)->getEditor()->getFullText(), QStringLiteral("<r>\n   <a/>\n</r>\n"));
}

// Uses the dialog directly instead of through the command, so that the preview can still be
// examined after ShowModal returns.
TEST_F(PreferencesCommands, TheIndentationPreviewFollowsWidthAndSpaces) {
    TxIndentationOptionsDialog dialog;
    // Set before ShowModal because the preview text is already read from inside the hook, while
    // the dialog is up.
    dialog.PreviewURL = QUrl::fromLocalFile(TestDataPath("/Windows/Dialogs/indentation-preview.xml")).toString();
    dialog.IndentUsingSpacesRB->setChecked(true);
    dialog.IndentWidthTB->setValue(2);
    // Checked in advance so that the later check for an unchecked box means something: the box
    // must be off once the dialog has been shown.
    dialog.UpdateActiveDocumentCB->setChecked(true);
    QString text;
    TyPreferencesAnswer answer([&](QObject &) {
        text = dialog.XMLEditor->getFullText();
        return idCancel;
    });
    dialog.ShowModal();
    // Width 2 puts depth one at two spaces and depth two at four.
    EXPECT_TRUE(text.contains(QStringLiteral("\n  <a>\n    <b/>"))) << text.toStdString();
    EXPECT_FALSE(dialog.UpdateActiveDocumentCB->getChecked());
    EXPECT_TRUE(dialog.XMLEditor->getIsReadOnly());
    // The dialog is closed but still alive, and moving the slider alone must lay the preview out
    // again: width 4 gives four and eight spaces. The caption of the spaces button takes the same
    // number.
    dialog.IndentWidthTB->setValue(4);
    EXPECT_TRUE(dialog.XMLEditor->getFullText().contains(QStringLiteral("\n    <a>\n        <b/>")))
        << dialog.XMLEditor->getFullText().toStdString();
    EXPECT_EQ(dialog.IndentUsingSpacesRB->getCaptionW(), QStringLiteral("Use 4 &spaces"));
    // With tabs each level is one tab character, and the width of 4 no longer shows in the text.
    dialog.IndentUsingTabsRB->Click();
    EXPECT_TRUE(dialog.XMLEditor->getFullText().contains(QStringLiteral("\n\t<a>\n\t\t<b/>")))
        << dialog.XMLEditor->getFullText().toStdString();
    // Checked again because the text has been replaced several times since the first check, and
    // none of that may leave the preview editable.
    EXPECT_TRUE(dialog.XMLEditor->getIsReadOnly());
}

// The names under which the processors are stored, in the manager's order. The list in the dialog
// is expected in the same order, which lets an index there be compared with an index here.
QStringList XPath10Names() {
    QStringList names;
    const Ref<IyXPathProcessorManager> manager = XPath10ProcessorManager();
    for (int32_t i = 0; i < manager->getCount(); ++i)
        names << manager->getXPathProcessors(i)->getProcessorInfo()->getName();
    return names;
}

TEST_F(PreferencesCommands, XPathListsShowTheManagersAndOKStoresTheChoices) {
    const Ref<IyXPathEvaluationOptions> options = XPathEvaluationOptions();
    const QString name10 = options->getXPath10ProcessorName(), version = options->getVersion(),
                  prefix = options->getPrefixDefaultNamespace();
    // The guard holds copies of the old values and of the reference to the options. It stands
    // before the first ASSERT so that an early return restores them too.
    TyScopeGuard restore([=] {
        options->setXPath10ProcessorName(name10);
        options->setVersion(version);
        options->setPrefixDefaultNamespace(prefix);
    });
    const QStringList names = XPath10Names();
    ASSERT_FALSE(names.isEmpty());
    // Stores the last name while the hook picks item 0, so with two or more processors both the
    // shown index and the stored name have to change.
    options->setXPath10ProcessorName(names.last());
    options->setVersion(QStringLiteral("XPath 1.0"));
    QStringList shown;
    // Neither a valid index nor the -1 of an empty choice, so a hook that never ran cannot be
    // mistaken for either.
    int32_t shownIndex = -2;
    {
        TyPreferencesAnswer answer([&](QObject &Dialog) {
            auto &dialog = static_cast<TxXPathEvaluationOptionsDialog &>(Dialog);
            for (int32_t i = 0; i < dialog.XPath10ProcessorCB->getItemsCount(); ++i)
                shown << dialog.XPath10ProcessorCB->getItems(i);
            shownIndex = dialog.XPath10ProcessorCB->getItemIndex();
            dialog.XPath10ProcessorCB->setItemIndex(0);
            // Item 2 of the version list has to be stored as "XPath 3.1", starting from "XPath
            // 1.0".
            dialog.XPathVersionCB->setItemIndex(2);
            dialog.PrefixForDefaultNamespace->setText(QStringLiteral("d"));
            return idOK;
        });
        _Test.Files->OpenXPathEvaluationOptionsDialog();
    }
    // Each by the engine that runs, as on the tool bar.
    QStringList engines;
    for (const QString &name : names)
        engines << ProcessorShownName(name);
    EXPECT_EQ(shown, engines);
    EXPECT_EQ(shownIndex, names.size() - 1);
    // The list shows engine names, but OK must store the processor's own name. Item 0 therefore
    // comes back as the first entry of names, not of engines.
    EXPECT_EQ(options->getXPath10ProcessorName(), names.first());
    EXPECT_EQ(options->getVersion(), QStringLiteral("XPath 3.1"));
    EXPECT_EQ(options->getPrefixDefaultNamespace(), QStringLiteral("d"));

    // A stored name no processor carries leaves the list without a choice,
    // and OK keeps the stored name rather than storing nothing.
    options->setXPath10ProcessorName(QStringLiteral("Gone"));
    TyPreferencesAnswer answer([&](QObject &Dialog) {
        shownIndex = static_cast<TxXPathEvaluationOptionsDialog &>(Dialog).XPath10ProcessorCB->getItemIndex();
        return idOK;
    });
    _Test.Files->OpenXPathEvaluationOptionsDialog();
    EXPECT_EQ(shownIndex, -1);
    EXPECT_EQ(options->getXPath10ProcessorName(), QStringLiteral("Gone"));
}

// Each processor list of the validation, transformation and XPath dialogs,
// with the stored name it shows and takes.
struct TyProcessorListRow {
    // The object name of the combo box. It also decides which of the three dialogs the row belongs
    // to, because only the dialog that contains it is accepted.
    const char *List;
    std::function<QString()> Get;
    std::function<void(const QString &)> Set;
    // The list shows the engine that runs, as the tool bar names it.
    bool ShowsEngine = false;
};

TEST_F(PreferencesCommands, ProcessorListsStoreTheChosenProcessorAndNameTheEngine) {
    const Ref<IyXMLValidationOptions> validation = XMLValidationOptions();
    const Ref<IyXSLTTransformationOptions> xslt = XSLTTransformationOptions();
    const Ref<IyXPathEvaluationOptions> xpath = XPathEvaluationOptions();
    // Rows without the final true show the stored name unchanged. Each lambda keeps its own
    // reference to the options object it reads or writes.
    const TyProcessorListRow rows[] = {
        {"XMLProcessorComboBox", [=] { return validation->getXMLProcessorName(); },
         [=](const QString &N) { validation->setXMLProcessorName(N); }, true},
        {"XMLSchemaProcessorComboBox", [=] { return validation->getXMLSchemaProcessorName(); },
         [=](const QString &N) { validation->setXMLSchemaProcessorName(N); }, true},
        {"SchematronComboBox", [=] { return validation->getSchematronProcessorName(); },
         [=](const QString &N) { validation->setSchematronProcessorName(N); }},
        {"ComboBoxW1", [=] { return xslt->getXSLT10ProcessorName(); },
         [=](const QString &N) { xslt->setXSLT10ProcessorName(N); }, true},
        {"ComboBoxW2", [=] { return xslt->getXSLT20ProcessorName(); },
         [=](const QString &N) { xslt->setXSLT20ProcessorName(N); }},
        {"ComboBoxW3", [=] { return xslt->getXSLT30ProcessorName(); },
         [=](const QString &N) { xslt->setXSLT30ProcessorName(N); }},
        {"XPath10ProcessorCB", [=] { return xpath->getXPath10ProcessorName(); },
         [=](const QString &N) { xpath->setXPath10ProcessorName(N); }, true},
        {"XPath20ProcessorCB", [=] { return xpath->getXPath20ProcessorName(); },
         [=](const QString &N) { xpath->setXPath20ProcessorName(N); }},
        {"XPath31ProcessorCB", [=] { return xpath->getXPath31ProcessorName(); },
         [=](const QString &N) { xpath->setXPath31ProcessorName(N); }},
    };
    for (const TyProcessorListRow &row : rows) {
        SCOPED_TRACE(row.List);
        const QString stored = row.Get();
        // Restores this row's name at the end of each pass. It refers to stored and row, which
        // were declared earlier and so outlive it.
        TyScopeGuard restore([&] { row.Set(stored); });
        QString shown, last;
        QStringList items;
        // Called for all three dialogs in every pass. Those without the list are cancelled, so
        // only the dialog under test stores anything.
        TyPreferencesAnswer answer([&](QObject &Dialog) {
            auto *list = Dialog.findChild<TComboBoxW *>(QString::fromLatin1(row.List));
            if (!list)
                return idCancel;
            // With no item chosen, shown stays empty and fails the comparison with the stored name
            // instead of reading at index -1.
            shown = list->getItemIndex() >= 0 ? list->getItems(list->getItemIndex()) : QString();
            for (int32_t i = 0; i < list->getItemsCount(); ++i)
                items << list->getItems(i);
            list->setItemIndex(list->getItemsCount() - 1);
            last = list->getItems(list->getItemsCount() - 1);
            return idOK;
        });
        _Test.Files->OpenXMLValidationOptionsDialog();
        _Test.Files->OpenXSLTTransformationOptionsDialog();
        _Test.Files->OpenXPathEvaluationOptionsDialog();
        // Turns a stored name into what the list displays, so that the comparisons before and
        // after OK work for both kinds of row.
        const auto asShown = [&](const QString &Name) { return row.ShowsEngine ? ProcessorShownName(Name) : Name; };
        EXPECT_EQ(shown, asShown(stored));
        EXPECT_FALSE(last.isEmpty());
        // The stored name is translated before it is compared, because last was read from the list
        // and may be an engine name.
        EXPECT_EQ(asShown(row.Get()), last);
        if (row.ShowsEngine) {
            // The built-in validator is named as on the tool bar, never by
            // the name it is stored under.
            EXPECT_TRUE(items.contains(QStringLiteral("libxml2"))) << items.join(u',').toStdString();
            EXPECT_FALSE(items.contains(QStringLiteral("MSXML"))) << items.join(u',').toStdString();
        }
    }
}

// Needs no guard, since the point is that nothing reaches the options. The old values are read
// first and compared after Cancel.
TEST_F(PreferencesCommands, XPathCancelStoresNothing) {
    const Ref<IyXPathEvaluationOptions> options = XPathEvaluationOptions();
    const QString version = options->getVersion(), prefix = options->getPrefixDefaultNamespace();
    TyPreferencesAnswer answer([](QObject &Dialog) {
        auto &dialog = static_cast<TxXPathEvaluationOptionsDialog &>(Dialog);
        dialog.XPathVersionCB->setItemIndex(1);
        dialog.PrefixForDefaultNamespace->setText(QStringLiteral("changed"));
        return idCancel;
    });
    _Test.Files->OpenXPathEvaluationOptionsDialog();
    EXPECT_EQ(options->getVersion(), version);
    EXPECT_EQ(options->getPrefixDefaultNamespace(), prefix);
}

// The list offers the built-in English first, then the translations; it is
// the one chosen while no language is stored.
TEST_F(PreferencesCommands, ALanguageChangeAsksForARestartAndTheSameLanguageDoesNot) {
    const Ref<IyLocalizer> localizer = Localizer();
    // The test needs at least one translation besides the built-in English, as it stores the first
    // one and later switches to it.
    ASSERT_GE(localizer->getCount(), 1);
    const QString before = localizer->getLanguage();
    TyScopeGuard restore([=] { localizer->setLanguage(before); });
    const QString language = localizer->getLanguages(0);
    ASSERT_NE(language, BuiltInLanguage());
    localizer->setLanguage(language);
    QStringList messages;
    // Records the text of each message box and answers OK, so the restart notice can be counted
    // without a window waiting for the user.
    SetMessageBoxHook([&](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        messages << Text;
        return idOK;
    });
    TyScopeGuard noBoxes([] { SetMessageBoxHook(nullptr); });
    // The hook captures both by reference, so one hook serves every dialog in this test. While
    // choose is negative it leaves the selection as shown.
    int32_t shownIndex = -2, choose = -1;
    QStringList listed;
    TyPreferencesAnswer answer([&](QObject &Dialog) {
        TComboBoxW *list = static_cast<TyLanguageOptionsDialog &>(Dialog).LanguagesCB;
        shownIndex = list->getItemIndex();
        // The hook runs once per dialog, and without clearing, the entries of earlier dialogs
        // would pile up and spoil the size check.
        listed.clear();
        for (int32_t i = 0; i < list->getItemsCount(); ++i)
            listed << list->getItems(i);
        if (choose >= 0)
            list->setItemIndex(choose);
        return idOK;
    });
    _Test.Files->CustomizeLanguage();
    // The built-in language takes index 0, so translation i stands at i + 1. Hence one more entry
    // than the localizer counts, and index 1 for its language 0.
    ASSERT_EQ(listed.size(), localizer->getCount() + 1);
    EXPECT_EQ(listed[0], BuiltInLanguage());
    EXPECT_EQ(listed[1], language);
    EXPECT_EQ(shownIndex, 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(localizer->getLanguage(), language);

    // A stored language the list lacks: the list has no choice, and OK
    // alone changes nothing.
    localizer->setLanguage(QStringLiteral("Klingon"));
    _Test.Files->CustomizeLanguage();
    EXPECT_EQ(shownIndex, -1);
    EXPECT_EQ(localizer->getLanguage(), QStringLiteral("Klingon"));
    EXPECT_TRUE(messages.isEmpty());

    // Choosing another language asks for a restart and stores it; English
    // is the way back.
    for (const auto &[index, name] : {std::pair{1, language}, std::pair{0, BuiltInLanguage()}}) {
        messages.clear();
        choose = index;
        _Test.Files->CustomizeLanguage();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("restart"))) << messages[0].toStdString();
        EXPECT_EQ(localizer->getLanguage(), name);
    }

    // No language stored: English is the one shown.
    localizer->setLanguage(QString());
    // Back to leaving the selection alone. The last dialog opened with the translation stored and
    // so showed index 1, which means a 0 now comes from this run.
    choose = -1;
    _Test.Files->CustomizeLanguage();
    EXPECT_EQ(shownIndex, 0);
}

} // namespace
