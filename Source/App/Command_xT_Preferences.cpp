// The preference commands of the application: each fills its dialog from
// the options, runs it, and writes the controls back only after OK.
#include "App/Command_xT.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/EditW_y.h"
#include "Localization/Localizer_y.h"
#include "ModelView/ModelD_y.h"
#include "Sync/SyncManager_y.h"
#include "System/ApplicationInfo_y.h"
#include "ToolWindows/MainToolWindow_y.h"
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
#include "XML/XMLErrs_y.h"
#include "XMLProcessor/ProcessorManagers_y.h"
#include "XMLProcessor/ProcessorOptions_y.h"

#include <QSlider>

namespace {

// The %s is filled with the application's name when CustomizeLanguage shows the message.
const ResourceString SRestartForLanguage("Command_xT", "You have to restart %s in order to change the language.");

// One check box standing for one member of an option set.
template <class E> struct TyOptionBox {
    // Not owned: the control belongs to its dialog, and the tables built below only point at it.
    TCheckBoxW *Box;
    E Member;
};

// Sets the box of every row, checked or not, so nothing is left over from an earlier showing of
// the same dialog. Members of Set that have no row are passed over.
template <class E> void ShowMembers(TySet<E> Set, std::initializer_list<TyOptionBox<E>> Boxes) {
    for (const TyOptionBox<E> &row : Boxes)
        row.Box->setChecked(Set.contains(row.Member));
}

// The way back from ShowMembers. The set starts empty, so a member without a row is absent from
// the result even if it was in the options before. A caller that wants such a member adds it
// itself, as the editor options do with toHyperlinkDetection.
template <class E> TySet<E> CheckedMembers(std::initializer_list<TyOptionBox<E>> Boxes) {
    TySet<E> set;
    for (const TyOptionBox<E> &row : Boxes)
        if (row.Box->getChecked())
            set += row.Member;
    return set;
}

// The names of a manager's processors, in its order.
template <class M, class F> QStringList ProcessorNames(const Ref<M> &Manager, F Processor) {
    QStringList names;
    // Processor is a pointer to a member function, which lets one loop serve the managers of XML,
    // XPath and XSLT processors. The position of a name here becomes the position of its item in
    // the list box, and StoreProcessorChoice relies on that.
    for (int32_t i = 0; i < Manager->getCount(); ++i)
        names << ((*Manager).*Processor)(i)->getProcessorInfo()->getName();
    return names;
}

// A list the user left without a choice (its stored name is none of its
// items) keeps the stored name rather than storing an empty one.
void StoreChoice(TComboBoxW *List, const std::function<void(const QString &)> &Store) {
    QString chosen;
    if (TxOptionsDialog::ListChoice(List, chosen))
        Store(chosen);
}

// The processors are listed by the engine that runs (ProcessorShownName, as
// on the tool bar and in the Errors window) and stored by their own names.
void FillProcessorList(TComboBoxW *List, const QStringList &Names, const QString &Current) {
    QStringList shown;
    for (const QString &Name : Names)
        shown << ProcessorShownName(Name);
    // No current text is passed, because Current is a stored name and the items carry shown names,
    // which may differ. The selection is made by position instead.
    TxOptionsDialog::FillList(List, shown, QString());
    // With the names A, B, C and Current B this selects item 1. A stored name that is not among
    // them gives -1, which selects nothing, and StoreProcessorChoice then leaves the setting
    // untouched.
    List->setItemIndex(int32_t(Names.indexOf(Current)));
}

// Names must be the same list, in the same order, that FillProcessorList was given: the chosen
// index is looked up in it, since the item's text need not be the stored name.
void StoreProcessorChoice(TComboBoxW *List, const QStringList &Names,
                          const std::function<void(const QString &)> &Store) {
    const int32_t Index = List->getItemIndex();
    // The lower bound catches -1, a list without a selection; Store is not called then.
    if (Index >= 0 && Index < Names.size())
        Store(Names[Index]);
}

// The settings model holds flags as text. The readers compare with "true" exactly, so any other
// value, a missing one included, shows as an unchecked box.
QString TrueOrFalse(bool Value) { return Value ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

// The settings come from the main tool window's model, so without that window, or without its
// model, no dialog appears.
void TxFiles::OpenGeneralOptionsDialog() {
    TyModelD *model = yMainToolWindow ? yMainToolWindow->getGeneralSettingsModel() : nullptr;
    if (!model)
        return;
    // Both objects are fetched once, read to fill the boxes and written through again after OK, so
    // each flag goes back to the place it came from.
    const Ref<IyStringObject> general = model->GetAsMV()->getAsObject(QStringLiteral("."));
    const Ref<IyStringObject> update = model->GetAsMV()->getAsObject(QStringLiteral("TN:update"));
    TxGeneralOptionsDialog *dialog = GetGeneralOptionsDialog();
    dialog->CheckForUpdatesOnStartupCB->setChecked(update->getProperties(QStringLiteral("check")) ==
                                                   QLatin1String("true"));
    dialog->ReopenDocumentsOnStartupCB->setChecked(general->getProperties(QStringLiteral("reopen_files")) ==
                                                   QLatin1String("true"));
    if (dialog->ShowModal() != idOK)
        return;
    update->setProperties(QStringLiteral("check"), TrueOrFalse(dialog->CheckForUpdatesOnStartupCB->getChecked()));
    general->setProperties(QStringLiteral("reopen_files"),
                           TrueOrFalse(dialog->ReopenDocumentsOnStartupCB->getChecked()));
    // Needs no null test of its own: the method has already returned if there was no main tool
    // window when it began.
    yMainToolWindow->UpdateToolbars();
}

void TxFiles::OpenEditorOptionsDialog() {
    using enum TxMarginOption;
    using enum TxTextOption;
    TxEditorOptionsDialog *dialog = GetEditorOptionsDialog();
    // Each table is used twice, to fill the boxes and to read them back, so a box cannot be shown
    // from one member and stored as another. Being named variables, the lists keep their elements
    // alive until the method ends, well after the dialog has closed.
    const std::initializer_list<TyOptionBox<TxMarginOption>> margin = {{dialog->ShowMarginCB, moMarginVisible},
                                                                       {dialog->ShowLineNumbersCB, moLineNumbers},
                                                                       {dialog->ShowIndentGuideCB, moIndentGuides}};
    // The last row ties the automatic validation box to toXMLErrorBarVisible, so that one box also
    // decides the error bar's visibility set at the end of the method.
    const std::initializer_list<TyOptionBox<TxTextOption>> text = {
        {dialog->ShowWhitespaceCB, toWhitespaceVisible},
        {dialog->FoldingCB, toFolding},
        {dialog->TextWrapCB, toTextWrap},
        {dialog->BlockUndoRedoCB, toBlockUndoRedo},
        {dialog->XMLElementNavigatorVisibleCB, toXMLElementNavigatorVisible},
        {dialog->AutomaticValidationCB, toXMLErrorBarVisible}};
    ShowMembers(getMarginOptions(), margin);
    ShowMembers(getTextOptions(), text);
    if (dialog->ShowModal() != idOK)
        return;
    setMarginOptions(CheckedMembers(margin));
    // Links in documents are always found once the editor preferences have
    // been accepted.
    const TxTextOptions newText = CheckedMembers(text) + toHyperlinkDetection;
    setTextOptions(newText);
    bool actualSync = false;
    // Fills actualSync, which has to be handed back unchanged to StartSynchronizing.
    SyncManager()->StopSynchronizing(actualSync);
    // Declared after the stop because the lambda copies actualSync at this point; made earlier, it
    // would carry the initial false. As a guard it also restarts synchronizing when one of the
    // setters below throws.
    TyScopeGuard restart([actualSync] { SyncManager()->StartSynchronizing(actualSync); });
    // These two options have setters of their own besides the option set. Both are taken from
    // newText so that they agree with what was just stored.
    setIsXMLElementNavigatorVisible(newText.contains(toXMLElementNavigatorVisible));
    setIsXMLErrorBarVisible(newText.contains(toXMLErrorBarVisible));
}

void TxFiles::OpenWorkspaceOptionsDialog() {
    using enum TxWorkspaceOption;
    TxWorkspaceOptionsDialog *dialog = GetWorkspaceOptionsDialog();
    const std::initializer_list<TyOptionBox<TxWorkspaceOption>> bars = {
        {dialog->ToolbarVisibleCB, woToolbarVisible},
        {dialog->LargeToolbarIconsCB, woLargeToolbarIcons},
        {dialog->StatusBarVisibleCB, woStatusBarVisible}};
    ShowMembers(getWorkspaceOptions(), bars);
    if (dialog->ShowModal() != idOK)
        return;
    setWorkspaceOptions(CheckedMembers(bars));
    // The options are stored even when there is no main tool window; only the tool bar update
    // depends on it, and it comes after the new options are in place.
    if (yMainToolWindow)
        yMainToolWindow->UpdateToolbars();
}

// Returns true once the dialog is accepted, whether or not the active document was reformatted,
// and false when it is cancelled, with nothing stored.
bool TxFiles::CustomizeIndentation() {
    using enum TxIndentationOption;
    TxIndentationOptionsDialog *dialog = GetIndentationOptionsDialog();
    const std::initializer_list<TyOptionBox<TxIndentationOption>> indentation = {
        {dialog->AutoDetectCB, ioAutoDetect},
        {dialog->IndentOnEnterCB, ioIndentOnEnter},
        {dialog->SmartIndentOnEnterCB, ioSmartIndentOnEnter}};
    ShowMembers(getIndentationOptions(), indentation);
    const bool spaces = getIndentUsingSpaces();
    // Both buttons are set explicitly as opposites; after OK only the spaces button is read, and
    // tabs are what remains when it is off.
    dialog->IndentUsingSpacesRB->setChecked(spaces);
    dialog->IndentUsingTabsRB->setChecked(!spaces);
    dialog->IndentWidthTB->setValue(getIndentWidth());
    // Without a document the box is disabled and unchecked, and the part after OK that asks for
    // the active document is skipped.
    const bool documentOpen = getCount() > 0;
    dialog->UpdateActiveDocumentCB->setEnabled(documentOpen);
    dialog->UpdateActiveDocumentCB->setChecked(documentOpen);
    if (dialog->ShowModal() != idOK)
        return false;
    // The three settings are stored before the active document is touched, so that reformatting
    // finds the new values.
    setIndentationOptions(CheckedMembers(indentation));
    setIndentUsingSpaces(dialog->IndentUsingSpacesRB->getChecked());
    setIndentWidth(dialog->IndentWidthTB->value());
    if (dialog->UpdateActiveDocumentCB->isEnabled() && dialog->UpdateActiveDocumentCB->getChecked()) {
        const Ref<IxFile> active = getActive();
        if (TxEditor *editor = active->getEditor(); editor && active->CanSmartIndentDocument()) {
            // Has to come before FormatDocument, so that an indentation detected from the old text
            // does not stand in the way of the one just chosen.
            editor->ForgetAutoDetectedIndentation();
            // Both are only there to receive what FormatDocument reports; neither affects the
            // result of this method.
            bool changed = false;
            QString error;
            // A document that is not well-formed stays as it is; the new
            // indentation still holds for what is typed.
            editor->FormatDocument(true, changed, error);
        }
    }
    return true;
}

void TxFiles::CustomizeLanguage() {
    const Ref<IyLocalizer> localizer = Localizer();
    // The built-in language first, which has no file of its own and is the
    // way back from a translation; then the translations.
    const QString builtIn = BuiltInLanguage();
    QStringList languages{builtIn};
    // The built-in language is skipped here in case the localizer lists it too, so it appears
    // once: with A built in and the localizer listing A and B, the box offers A, B.
    for (int32_t i = 0; i < localizer->getCount(); ++i)
        if (localizer->getLanguages(i) != builtIn)
            languages << localizer->getLanguages(i);
    // No language chosen yet is the built-in one.
    QString current = localizer->getLanguage();
    // The replacement also matters after OK: accepting the built-in language when none was stored
    // counts as no change and brings no restart message.
    if (current.isEmpty())
        current = builtIn;
    TyLanguageOptionsDialog *dialog = GetLanguageOptionsDialog();
    TxOptionsDialog::FillList(dialog->LanguagesCB, languages, current);
    if (dialog->ShowModal() != idOK)
        return;
    QString chosen;
    // With no item chosen the stored language stays as it is.
    if (!TxOptionsDialog::ListChoice(dialog->LanguagesCB, chosen))
        return;
    if (chosen != current)
        ShowMessageFormat(SRestartForLanguage.get(), {ApplicationInfo()->getName()}, TyMessageKind::mkInformation);
    // Reached even when the choice equals current, so an empty setting becomes the built-in
    // language's name after OK.
    localizer->setLanguage(chosen);
}

void TxFiles::OpenXMLCompletionOptionsDialog() {
    using enum TxXMLCompletionOption;
    TxXMLCompletionOptionsDialog *dialog = GetXMLCompletionOptionsDialog();
    const std::initializer_list<TyOptionBox<TxXMLCompletionOption>> completion = {
        {dialog->XMLCompletionCB, coXMLCompletionEnabled},
        {dialog->AddClosingTagCB, coAddClosingTag},
        {dialog->AutoCloseTagCB, coAutoCloseTag},
        {dialog->AddRequiredAttributesCB, coAddMandatoryAttributes},
        {dialog->AddRequiredElementsCB, coAddMandatoryElements},
        {dialog->LearnStructureCB, coLearnStructure},
        {dialog->XPathCompletionCB, coXPathCompletion},
        {dialog->XSLTCompletionAddDefaultNamespacesCB, coXSLTCompletionAddDefaultNamespaces},
        {dialog->XSLTCompletionAddOutputNamespaceCB, coXSLTCompletionAddOutputNamespace}};
    ShowMembers(getXMLCompletionOptions(), completion);
    if (dialog->ShowModal() != idOK)
        return;
    // Replaces the whole set, so a new completion option needs a row in the table above to survive
    // an accepted dialog.
    setXMLCompletionOptions(CheckedMembers(completion));
}

void TxFiles::OpenXMLValidationOptionsDialog() {
    const Ref<IyXMLValidationOptions> options = XMLValidationOptions();
    TxXMLValidationOptionsDialog *dialog = GetXMLValidationOptionsDialog();
    // The name lists are taken once, before the dialog runs, and used again after OK, so an index
    // still means the processor that was shown under it.
    const QStringList xml = ProcessorNames(XMLProcessorManager(), &IyXMLProcessorManager::getXMLProcessors);
    const QStringList schema = ProcessorNames(XMLSchemaProcessorManager(), &IyXMLProcessorManager::getXMLProcessors);
    FillProcessorList(dialog->XMLProcessorComboBox, xml, options->getXMLProcessorName());
    FillProcessorList(dialog->XMLSchemaProcessorComboBox, schema, options->getXMLSchemaProcessorName());
    // These two names are shown and stored as the same text, so this list is matched and read back
    // by text through FillList and StoreChoice, not by index.
    TxOptionsDialog::FillList(dialog->SchematronComboBox, {QStringLiteral("ISO Schematron"), QStringLiteral("SchXSLT")},
                              options->getSchematronProcessorName());
    if (dialog->ShowModal() != idOK)
        return;
    // Each list is stored on its own: one left without a choice keeps its old setting and does not
    // hold back the others.
    StoreProcessorChoice(dialog->XMLProcessorComboBox, xml,
                         [&](const QString &Name) { options->setXMLProcessorName(Name); });
    StoreProcessorChoice(dialog->XMLSchemaProcessorComboBox, schema,
                         [&](const QString &Name) { options->setXMLSchemaProcessorName(Name); });
    StoreChoice(dialog->SchematronComboBox, [&](const QString &Name) { options->setSchematronProcessorName(Name); });
}

void TxFiles::OpenXPathEvaluationOptionsDialog() {
    const Ref<IyXPathEvaluationOptions> options = XPathEvaluationOptions();
    TxXPathEvaluationOptionsDialog *dialog = GetXPathEvaluationOptionsDialog();
    // One accessor fits the three managers, which share a type and differ in the XPath version
    // they serve.
    const auto xpath = &IyXPathProcessorManager::getXPathProcessors;
    const QStringList xpath10 = ProcessorNames(XPath10ProcessorManager(), xpath);
    const QStringList xpath20 = ProcessorNames(XPath20ProcessorManager(), xpath);
    const QStringList xpath31 = ProcessorNames(XPath31ProcessorManager(), xpath);
    FillProcessorList(dialog->XPath10ProcessorCB, xpath10, options->getXPath10ProcessorName());
    FillProcessorList(dialog->XPath20ProcessorCB, xpath20, options->getXPath20ProcessorName());
    FillProcessorList(dialog->XPath31ProcessorCB, xpath31, options->getXPath31ProcessorName());
    // The labels double as the stored values. Rewording one would leave settings saved under the
    // old text without a matching item, and the list would open with no choice.
    TxOptionsDialog::FillList(dialog->XPathVersionCB,
                              {QStringLiteral("XPath 1.0"), QStringLiteral("XPath 2.0"), QStringLiteral("XPath 3.1")},
                              options->getVersion());
    dialog->PrefixForDefaultNamespace->setText(options->getPrefixDefaultNamespace());
    if (dialog->ShowModal() != idOK)
        return;
    StoreProcessorChoice(dialog->XPath10ProcessorCB, xpath10,
                         [&](const QString &Name) { options->setXPath10ProcessorName(Name); });
    StoreProcessorChoice(dialog->XPath20ProcessorCB, xpath20,
                         [&](const QString &Name) { options->setXPath20ProcessorName(Name); });
    StoreProcessorChoice(dialog->XPath31ProcessorCB, xpath31,
                         [&](const QString &Name) { options->setXPath31ProcessorName(Name); });
    StoreChoice(dialog->XPathVersionCB, [&](const QString &Version) { options->setVersion(Version); });
    // Stored as typed, so emptying the field clears the prefix, unlike the lists, where no choice
    // means no change.
    options->setPrefixDefaultNamespace(dialog->PrefixForDefaultNamespace->getText());
}

void TxFiles::OpenXSLTTransformationOptionsDialog() {
    const Ref<IyXSLTTransformationOptions> options = XSLTTransformationOptions();
    TxXSLTTransformationOptionsDialog *dialog = GetXSLTTransformationOptionsDialog();
    const auto xslt = &IyXSLTProcessorManager::getXSLTProcessors;
    const QStringList xslt10 = ProcessorNames(XSLT10ProcessorManager(), xslt);
    const QStringList xslt20 = ProcessorNames(XSLT20ProcessorManager(), xslt);
    const QStringList xslt30 = ProcessorNames(XSLT30ProcessorManager(), xslt);
    // The control names do not tell the version: 1, 2 and 3 stand for XSLT 1.0, 2.0 and 3.0. The
    // pairing here must match the one used for storing below, or a choice would be looked up in
    // another version's names.
    FillProcessorList(dialog->ComboBoxW1, xslt10, options->getXSLT10ProcessorName());
    FillProcessorList(dialog->ComboBoxW2, xslt20, options->getXSLT20ProcessorName());
    FillProcessorList(dialog->ComboBoxW3, xslt30, options->getXSLT30ProcessorName());
    if (dialog->ShowModal() != idOK)
        return;
    StoreProcessorChoice(dialog->ComboBoxW1, xslt10,
                         [&](const QString &Name) { options->setXSLT10ProcessorName(Name); });
    StoreProcessorChoice(dialog->ComboBoxW2, xslt20,
                         [&](const QString &Name) { options->setXSLT20ProcessorName(Name); });
    StoreProcessorChoice(dialog->ComboBoxW3, xslt30,
                         [&](const QString &Name) { options->setXSLT30ProcessorName(Name); });
}
