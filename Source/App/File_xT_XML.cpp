// The XML commands of one document: the refactorings of the editor (some ask
// for names in a small dialog first and report what they changed), and
// formatting and re-indenting the document.
#include "App/Command_xT.h"
#include "App/File_xT.h"
#include "Collections/Exception_y.h"
#include "Collections/GUID_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/VCLFIX_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/URLGUI_y.h"
#include "ModelView/ModelD_y.h"
#include "Services/Wait_y.h"
#include "Sync/ToolResultWindows_y.h"
#include "Sync/ToolsUA_y.h"
#include "ToolWindows/ErrorsToolWindow_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "Windows/Dialogs/ChooseSchemaDialog_y.h"
#include "Windows/Dialogs/Dialog_y.h"
#include "Windows/Dialogs/GenerateXYZDialog_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/XMLRefactory_xT.h"
#include "Windows/Views/QualityBar_xT.h"
#include "Workbench/WindowManager_y.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/Filetype_y.h"
#include "XML/Redirector_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLRootElementExpert_y.h"
#include "XML/XMLSchemas_y.h"
#include "XMLProcessor/TrangProcessor_y.h"
#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"
#include "XMLSyntax/XMLSyntaxManager_y.h"

#include <algorithm>

namespace {

// Receives the converter's name in Generate: a processor called "Abc" shows as "[Abc]".
const ResourceString SProcessorInBrackets("File_xT", "[%s]");
const ResourceString SRenameAllElements("File_xT", "Rename All Elements");
const ResourceString SOldElementName("File_xT", "Old element name");
const ResourceString SNewElementName("File_xT", "New element name");
const ResourceString SRenameNamespacePrefix("File_xT", "Rename Namespace Prefix");
const ResourceString SOldNamespacePrefix("File_xT", "Old namespace prefix");
const ResourceString SNewNamespacePrefix("File_xT", "New namespace prefix");
const ResourceString SSurroundWithElementTags("File_xT", "Surround with Element Tags");
const ResourceString SElementName("File_xT", "Element name");
const ResourceString SXMLCommandOK("File_xT", "OK");
const ResourceString SXMLCommandCancel("File_xT", "Cancel");
const ResourceString SNoElementsRenamed("File_xT", "No elements were renamed.");
const ResourceString SOneElementRenamed("File_xT", "One element was renamed.");
const ResourceString SElementsRenamed("File_xT", "%d elements were renamed.");
const ResourceString SPrefixNotFound("File_xT", "Prefix \"%s\" was not found.");
// The last two placeholders take whole phrases from CountText, not numbers, so that one and many
// each read properly.
const ResourceString SPrefixRenamed("File_xT", "Prefix \"%s\" was renamed to \"%s\" in %s and %s.");
const ResourceString SOneDeclaration("File_xT", "one declaration");
const ResourceString SDeclarations("File_xT", "%d declarations");
const ResourceString SOneElement("File_xT", "one element");
const ResourceString SElements("File_xT", "%d elements");
const ResourceString SNoElementName("File_xT", "\"%s\" is not a valid element name.");
const ResourceString SNoPrefix("File_xT", "\"%s\" is not a valid namespace prefix.");
const ResourceString SPrefixDeclared("File_xT", "Prefix \"%s\" is declared in this document already.");
const ResourceString SPrefixKeptByAttributes(
    "File_xT", "Prefix \"%s\" names attributes or values that cannot go without a prefix; nothing was renamed.");
const ResourceString SAlreadyFormatted("File_xT", "%s\r\n\r\nThe document was already formatted, nothing was changed.");
const ResourceString SAlreadyIndented("File_xT", "%s\r\n\r\nThe document was already indented, nothing was changed.");

const ResourceString SAssociateDTDOrSchema("File_xT", "Associate DTD or Schema");
const ResourceString SCannotAssociate("File_xT", "Cannot associate \"%s\" with this file.");

const ResourceString SGenerateDTD("File_xT", "Generate DTD from Sample XML");
const ResourceString SGenerateRelaxNGSchema("File_xT", "Generate Relax NG Schema from Sample XML");
const ResourceString SGenerateXMLSchema("File_xT", "Generate XML Schema from Sample XML");

// The four %s are filled in order: old label, new label, OK caption, Cancel caption. The Name
// attributes OldValue and NewValue are the keys AskTwoNames uses to set and read the fields, so
// both places have to change together.
const QString cTwoNamesDialog = QStringLiteral(
    "<Dialog Width=\"413\" Height=\"168\" BorderStyle=\"bsDialog\" Position=\"poScreenCenter\">"
    "<LabelW Left=\"8\" Top=\"8\" Width=\"389\" Color=\"clBtnFace\" CaptionW=\"%s:\"/>"
    "<EditW Left=\"8\" Top=\"24\" Width=\"389\" Height=\"21\" Name=\"OldValue\" Text=\"[RUNTIME]\"/>"
    "<LabelW Left=\"8\" Top=\"48\" Width=\"389\" Color=\"clBtnFace\" CaptionW=\"%s:\"/>"
    "<EditW Left=\"8\" Top=\"64\" Width=\"389\" Height=\"21\" Name=\"NewValue\" Text=\"[RUNTIME]\"/>"
    "<PushButtonW Left=\"212\" Top=\"104\" Width=\"89\" Height=\"23\" Default=\"True\" OnClick=\"OK\" "
    "CaptionW=\"%s\"/>"
    "<PushButtonW Left=\"310\" Top=\"104\" Width=\"89\" Height=\"23\" Cancel=\"True\" OnClick=\"Cancel\" "
    "CaptionW=\"%s\"/></Dialog>");

// Same layout with a single field, so three %s: label, OK caption, Cancel caption.
// SurroundWithElementTags reads the field by its name NewValue.
const QString cOneNameDialog = QStringLiteral(
    "<Dialog Width=\"413\" Height=\"128\" BorderStyle=\"bsDialog\" Position=\"poScreenCenter\">"
    "<LabelW Left=\"8\" Top=\"8\" Width=\"389\" Color=\"clBtnFace\" CaptionW=\"%s:\"/>"
    "<EditW Left=\"8\" Top=\"24\" Width=\"389\" Height=\"21\" Name=\"NewValue\" Text=\"[RUNTIME]\"/>"
    "<PushButtonW Left=\"212\" Top=\"64\" Width=\"89\" Height=\"23\" Default=\"True\" OnClick=\"OK\" "
    "CaptionW=\"%s\"/>"
    "<PushButtonW Left=\"310\" Top=\"64\" Width=\"89\" Height=\"23\" Cancel=\"True\" OnClick=\"Cancel\" "
    "CaptionW=\"%s\"/></Dialog>");

// The names typed, or false when the dialog was cancelled. The fields start
// with Old and New_: empty at first, what was typed when a name was refused.
bool AskTwoNames(const QString &GUID, const QString &Caption, const QString &OldLabel, const QString &NewLabel,
                 QString &Old, QString &New_) {
    // The array has to keep the order of the %s in cTwoNamesDialog, or labels and button captions
    // would change places.
    const Ref<IyDialog> dialog = New<CyDialog>(
        CyGUID(GUID).getGUID(), Caption, cTwoNamesDialog,
        TyArrayOfString{OldLabel, NewLabel, SXMLCommandOK.get(), SXMLCommandCancel.get()});
    // A new dialog object is made on each call, so what was typed last survives only in the
    // caller's strings and is put back here before the dialog runs.
    dialog->setValue(QStringLiteral("OldValue"), Old);
    dialog->setValue(QStringLiteral("NewValue"), New_);
    if (!dialog->Execute())
        return false;
    // Reached on OK alone; a cancelled dialog leaves the caller's strings as they were.
    Old = dialog->getValue(QStringLiteral("OldValue"));
    New_ = dialog->getValue(QStringLiteral("NewValue"));
    return true;
}

// With SOneElement and SElements a count of 1 gives "one element", 0 gives "0 elements" and 12
// gives "12 elements".
QString CountText(int32_t Count, const ResourceString &One, const ResourceString &Many) {
    return Count == 1 ? One.get() : yString::Format(Many, {Count});
}

} // namespace

Ref<IxXMLRefactory> TxFile::Refactory() { return getEditor()->getXMLRefactory(); }

// Common gate of the queries below: the editor must have the input focus and, unless ReadOnlyToo
// is set, be writable. Only then is Query, a pointer to a member of the refactory, called for its
// answer.
bool TxFile::CanRefactor(bool (IxXMLRefactory::*Query)(), bool ReadOnlyToo) {
    TxEditor *editor = getEditor();
    if (!HasInputFocus(editor) || (!ReadOnlyToo && editor->getIsReadOnly()))
        return false;
    return (Refactory().get()->*Query)();
}

bool TxFile::CanRenameElements() { return CanRefactor(&IxXMLRefactory::CanRenameElements); }
bool TxFile::CanRenameNamespacePrefix() { return CanRefactor(&IxXMLRefactory::CanRenameNamespacePrefix); }
bool TxFile::CanCommentSelection() { return CanRefactor(&IxXMLRefactory::CanCommentSelection); }
bool TxFile::CanUncommentSelection() { return CanRefactor(&IxXMLRefactory::CanUncommentSelection); }
bool TxFile::CanSurroundWithElementTags() { return CanRefactor(&IxXMLRefactory::CanSurroundWithElementTags); }
bool TxFile::CanRemoveElementTags() { return CanRefactor(&IxXMLRefactory::CanRemoveElementTags); }
bool TxFile::CanDeleteAttributes() { return CanRefactor(&IxXMLRefactory::CanDeleteAttributes); }
bool TxFile::CanDeleteAttribute() { return CanRefactor(&IxXMLRefactory::CanDeleteAttribute); }
bool TxFile::CanJoinElements() { return CanRefactor(&IxXMLRefactory::CanJoinElements); }
bool TxFile::CanSplitElement() { return CanRefactor(&IxXMLRefactory::CanSplitElement); }
// Passes true because copying leaves the document as it is, so the command stays available in a
// read-only editor.
bool TxFile::CanCopyTextInSelection() { return CanRefactor(&IxXMLRefactory::CanCopyTextInSelection, true); }
bool TxFile::CanDeleteTextInSelection() { return CanRefactor(&IxXMLRefactory::CanDeleteTextInSelection); }
bool TxFile::CanLowercaseTextInSelection() { return CanRefactor(&IxXMLRefactory::CanLowercaseTextInSelection); }
bool TxFile::CanUppercaseTextInSelection() { return CanRefactor(&IxXMLRefactory::CanUppercaseTextInSelection); }

// These commands act at once and do not repeat their Can query, so focus and read-only state are
// checked only if the caller asks the query first.
void TxFile::CommentSelection() { Refactory()->CommentSelection(); }
void TxFile::UncommentSelection() { Refactory()->UncommentSelection(); }
void TxFile::RemoveElementTags() { Refactory()->RemoveElementTags(); }
void TxFile::DeleteAttributes() { Refactory()->DeleteAttributes(); }
void TxFile::DeleteAttribute() { Refactory()->DeleteAttribute(); }
void TxFile::JoinElements() { Refactory()->JoinElements(); }
void TxFile::SplitElement() { Refactory()->SplitElement(); }
void TxFile::CopyTextInSelection() { Refactory()->CopyTextInSelection(); }
void TxFile::DeleteTextInSelection() { Refactory()->DeleteTextInSelection(); }
void TxFile::LowercaseTextInSelection() { Refactory()->LowercaseTextInSelection(); }
void TxFile::UppercaseTextInSelection() { Refactory()->UppercaseTextInSelection(); }

// Loops until the names are accepted or the dialog is cancelled. Both strings live outside the
// loop so that a refused name is still there on the next round.
void TxFile::RenameElements() {
    QString oldName, newName;
    for (;;) {
        if (!AskTwoNames(QStringLiteral("{9E289469-951F-4339-BCAC-FF0C245B67DB}"), SRenameAllElements, SOldElementName,
                         SNewElementName, oldName, newName))
            return;
        // A name that is no name would leave the document not well-formed;
        // the dialog comes again with what was typed, to be mended.
        if (oldName.isEmpty() || newName.isEmpty() || IsXMLRefactoryQName(newName))
            break;
        ShowMessageFormat(SNoElementName, {newName}, TyMessageKind::mkWarning);
    }
    // An empty old or new name skips the renaming and leaves the count at 0, so the user is told
    // that no elements were renamed rather than asked again.
    int32_t count = 0;
    if (!oldName.isEmpty() && !newName.isEmpty())
        Refactory()->RenameElements(oldName, newName, count);
    if (count == 0)
        ShowMessageText(SNoElementsRenamed, TyMessageKind::mkInformation);
    else if (count == 1)
        ShowMessageText(SOneElementRenamed, TyMessageKind::mkInformation);
    else
        ShowMessageFormat(SElementsRenamed, {count}, TyMessageKind::mkInformation);
}

// The prefixes are cleaned and checked in a loop, then the rename reports how many declarations
// and elements it changed. When both counts are 0, the prefix is looked up once more to choose the
// right explanation.
void TxFile::RenameNamespacePrefix() {
    QString oldPrefix, newPrefix;
    const Ref<IxXMLRefactory> refactory = Refactory();
    // A refused new prefix brings the dialog again with what was typed.
    for (;;) {
        if (!AskTwoNames(QStringLiteral("{8219F71C-7951-4227-A701-65FC944A8E06}"), SRenameNamespacePrefix,
                         SOldNamespacePrefix, SNewNamespacePrefix, oldPrefix, newPrefix))
            return;
        // Colons go before any comparison, so "xs:" counts as "xs". Typing "xs" and "xs:"
        // therefore means no change, and the command ends without a message, as it does when both
        // fields are empty.
        oldPrefix.remove(u':');
        newPrefix.remove(u':');
        if (oldPrefix == newPrefix)
            return;
        // An empty new prefix is allowed and passes over the name check, but it still goes through
        // the test below for a declaration already in the document. That test runs before the
        // rename, so two declarations are not merged under one prefix.
        if (!newPrefix.isEmpty() && !IsXMLRefactoryQName(newPrefix))
            ShowMessageFormat(SNoPrefix, {newPrefix}, TyMessageKind::mkWarning);
        else if (refactory->IsNamespacePrefixDeclared(newPrefix))
            ShowMessageFormat(SPrefixDeclared, {newPrefix}, TyMessageKind::mkWarning);
        else
            break;
    }
    int32_t declarations = 0, elements = 0;
    refactory->RenameNamespacePrefix(oldPrefix, newPrefix, declarations, elements);
    // With a new prefix typed, two zero counts are reported as "not found". With an empty one, a
    // second look decides: if the old prefix is still declared, it was found but could not be
    // dropped, and the warning about attributes and values is shown.
    if (declarations == 0 && elements == 0) {
        // Found but refused: attributes or values that need a prefix.
        if (!newPrefix.isEmpty() || !refactory->IsNamespacePrefixDeclared(oldPrefix))
            ShowMessageFormat(SPrefixNotFound, {oldPrefix}, TyMessageKind::mkInformation);
        else
            ShowMessageFormat(SPrefixKeptByAttributes, {oldPrefix}, TyMessageKind::mkWarning);
        return;
    }
    // Renaming "a" to "b" with 1 declaration and 12 elements reads: Prefix "a" was renamed to "b"
    // in one declaration and 12 elements.
    ShowMessageFormat(SPrefixRenamed,
                      {oldPrefix, newPrefix, CountText(declarations, SOneDeclaration, SDeclarations),
                       CountText(elements, SOneElement, SElements)},
                      TyMessageKind::mkInformation);
}

// One dialog object serves every round here, unlike AskTwoNames, which makes a new one for each.
// The loop ends with a name the check accepts or with Cancel, and the document is touched only
// after it.
void TxFile::SurroundWithElementTags() {
    const Ref<IyDialog> dialog = New<CyDialog>(
        CyGUID(QStringLiteral("{E7B969CB-C2AF-4A87-AADB-1C161C04DB1B}")).getGUID(), SSurroundWithElementTags,
        cOneNameDialog, TyArrayOfString{SElementName.get(), SXMLCommandOK.get(), SXMLCommandCancel.get()});
    QString name;
    // A refused name brings the dialog again with what was typed.
    for (;;) {
        // The first round sets an empty field; later rounds put back the refused name.
        dialog->setValue(QStringLiteral("NewValue"), name);
        if (!dialog->Execute())
            return;
        name = dialog->getValue(QStringLiteral("NewValue"));
        if (IsXMLRefactoryQName(name))
            break;
        ShowMessageFormat(SNoElementName, {name}, TyMessageKind::mkWarning);
    }
    Refactory()->SurroundWithElementTags(name);
}

// --- Formatting -------------------------------------------------------------

bool TxFile::CanFormatDocument() { return getEditor()->getCanFormatDocument(); }
bool TxFile::CanSmartIndentDocument() { return getEditor()->getCanSmartIndentDocument(); }
bool TxFile::CanSmartIndentSelectedLines() { return getEditor()->getCanSmartIndentSelectedLines(); }

// Three outcomes: a failure shows the error and then runs the well-formedness check where it is
// available, a run without changes says so, and a run with changes shows nothing.
void TxFile::FormatDocument() {
    TxEditor *editor = getEditor();
    // Kept apart from the result of FormatDocument: the result tells whether formatting worked,
    // changed whether the text is now different.
    bool changed = false;
    QString error;
    if (!editor->FormatDocument(true, changed, error)) {
        ShowException(QuintleException(error));
        // The box's loop may have closed the document, or ended the program.
        if (_Files && _Files->CanCheckWellformedness())
            _Files->CheckWellformedness();
        return;
    }
    if (!changed)
        ShowException(QuintleException(SAlreadyFormatted, {editor->getCaptionShortUSER()}));
}

// SmartIndentDocument gives no result to test, so the only message is the one for a document that
// needed no change.
void TxFile::SmartIndentDocument() {
    TxEditor *editor = getEditor();
    bool changed = false;
    editor->SmartIndentDocument(changed);
    if (!changed)
        ShowException(QuintleException(SAlreadyIndented, {editor->getCaptionShortUSER()}));
}

// The editor's method needs the flag, but it is not read here: lines already indented produce no
// message, unlike the whole-document command above.
void TxFile::SmartIndentSelectedLines() {
    bool changed = false;
    getEditor()->SmartIndentSelectedLines(changed);
}

// --- Schema association -------------------------------------------------------

bool TxFile::CanAssociateDTDOrSchema() {
    // The namespace test keeps out schemas that are XML themselves: a file with the ID idXML and
    // the namespace idnXMLSchema, for example, gives false. The editor must also be writable,
    // since the association is made in its document.
    TxEditor *editor = getEditor();
    const Ref<IyFiletype> filetype = editor->getFiletypeRecord();
    return !editor->getIsReadOnly() && filetype && filetype->getID() == TyFiletypeID::idXML &&
           filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXMLFile;
}

// Asks for a schema, detects its file type from its content and lets the root element expert
// decide whether this document can be associated with it. A schema that is unreadable,
// unrecognised or unsuitable ends at the one message at the bottom.
void TxFile::AssociateDTDOrSchema() {
    TyChooseSchemaDialog *dialog = GetChooseSchemaDialog(
        yMainToolWindow ? yMainToolWindow->getActionManagerW() : nullptr,
        yMainToolWindow ? yMainToolWindow->getServersModel() : nullptr, SAssociateDTDOrSchema);
    if (dialog->ShowModal() != idOK)
        return;
    TxEditor *editor = getEditor();
    Ref<IyURL> url;
    try {
        // Reading the address can throw, so it has its own try block: the user sees that error,
        // and the command stops before the message at the end, which needs a URL, is reached.
        url = dialog->getURL();
    } catch (const std::exception &E) {
        ShowException(E);
        return;
    }
    Ref<IyFiletype> filetype;
    {
        // The inner block ends the wait before the message below it is shown; declared one level
        // further out, the scope would last as long as the box is open.
        TyWaitScope wait;
        try {
            filetype = CyFiletypeDetector::DetectInEncodedRootOnly(Redirector()->OpenAsRewindableInputSource(url));
        } catch (const std::exception &) {
            // An unreadable schema is no schema: refused below with its name.
        }
        const Ref<CyXMLRootElementExpert> expert = New<CyXMLRootElementExpert>(editor, editor->getTextItems());
        // The file type is null after a failed detection, so it is tested before the expert sees
        // it.
        if (filetype && expert->CanAssociate(filetype)) {
            // The check box is read after the dialog has closed with OK, so its last state decides
            // between a relative and an absolute reference to the schema.
            expert->Associate(filetype, dialog->getUseRelativePathCB()->getChecked());
            return;
        }
    }
    ShowException(QuintleException(SCannotAssociate, {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(url)}));
}

// --- Schemas from sample XML ----------------------------------------------------

bool TxFile::CanGenerate() {
    // An untitled document is refused because Generate passes the document's URL to the dialog as
    // its sample. The namespace test admits plain XML files and turns away schemas.
    TxEditor *editor = getEditor();
    if (!editor || editor->getIsUntitled())
        return false;
    const Ref<IyFiletype> filetype = editor->getFiletypeRecord();
    return filetype && filetype->getID() == TyFiletypeID::idXML &&
           filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXMLFile;
}

// Wider than CanGenerate: the syntax manager decides, so any file type whose grammar it can open
// qualifies, not just plain XML.
bool TxFile::CanLearnXMLStructure() {
    TxEditor *editor = getEditor();
    if (!editor || editor->getIsUntitled())
        return false;
    const Ref<IyFiletype> filetype = editor->getFiletypeRecord();
    return filetype && TNWK33ToTNWK66SyntaxManager()->CanOpenXMLSyntax(filetype);
}

// Learning rebuilds the grammars from the files; the grammars of the schema
// languages themselves never change, so they are only built when missing.
void TxFile::LearnXMLStructure() {
    using B = TyXMLSyntaxManagerBuild;
    const Ref<IyFiletype> filetype = getEditor()->getFiletypeRecord();
    if (!filetype)
        return;
    TyWaitScope wait;
    const Ref<IyXMLSyntaxManager> manager = XMLSyntaxManager();
    // The document's own grammar is learned first. A file type without an XML footprint has no
    // further schemas to visit and is finished after this step.
    manager->OpenXMLSyntax(filetype, B::smBuildLearn, true);
    const Ref<IyXMLFootprint> xml = filetype->getAsXML();
    if (!xml)
        return;
    // The addresses are compared as exact strings, so a copy of one of these schemas under another
    // address is learned like any other schema.
    static const QString languageRelaxNG[] = {QStringLiteral("http://relaxng.org/relaxng.rng"),
                                              QStringLiteral("http://relaxng.org/annotations.rng")};
    static const QString languageXMLSchema[] = {QStringLiteral("http://www.w3.org/2001/xml.xsd"),
                                                QStringLiteral("http://www.w3.org/2001/XMLSchema.xsd")};
    auto modeFor = [](const QString &URL, const auto &Languages) {
        return std::find(std::begin(Languages), std::end(Languages), URL) != std::end(Languages) ? B::smBuildIfNeeded
                                                                                                 : B::smBuildLearn;
    };
    // The first callback receives Relax NG schemas with their namespace, the second XML Schemas by
    // address alone; each one looks the address up in the list of its own language.
    ForEachFurtherSchema(
        xml,
        [&](const QString &NamespaceURI, const QString &URL) {
            manager->OpenRelaxNGSchema(NamespaceURI, URL, modeFor(URL, languageRelaxNG), true);
        },
        [&](const QString &URL) { manager->OpenXMLSchema(URL, modeFor(URL, languageXMLSchema), true); });
}

// The short string is the output format set in the dialog and later handed to the converter, so it
// has to be a name the converter knows.
void TxFile::GenerateDTD() { Generate(SGenerateDTD, QStringLiteral("dtd")); }
void TxFile::GenerateRelaxNGSchema() { Generate(SGenerateRelaxNGSchema, QStringLiteral("rng")); }
void TxFile::GenerateXMLSchema() { Generate(SGenerateXMLSchema, QStringLiteral("xsd")); }

// Takes the document as the first sample, lets the user complete the dialog, converts, and then
// either lists the errors or opens the generated schema. The order matters at the end: the result
// is opened before the errors window is hidden and before the active document is looked at for a
// reload.
void TxFile::Generate(const QString &Caption, const QString &OutputFormat) {
    TyGenerateXYZDialog *dialog = GetGenerateXYZDialog();
    dialog->setWindowTitle(Caption);
    // Samples still in the dialog are dropped first, so that the list starts with this document
    // and a schema is not built from an earlier choice.
    dialog->ClearSamples();
    dialog->AddSample(IyURLToPathOrURL(getEditor()->getURL()));
    dialog->setOutputFormat(OutputFormat);
    if (dialog->ShowModal() != idOK)
        return;
    // The output address is kept now and used again after the conversion to open the result.
    const Ref<IyURL> output = dialog->getOutputURL();
    bool converted = false;
    Ref<IyXMLErrs> errors;
    try {
        TyWaitScope wait;
        // Inputs, format and path are read back from the dialog rather than taken from the
        // arguments, so what the dialog holds when it closes with OK is what gets converted.
        converted = TrangProcessor()->Convert(QStringLiteral("xml"), dialog->getInputURLs(), dialog->getOutputFormat(),
                                              dialog->getOutputPath(), nullptr, errors);
    } catch (const std::exception &E) {
        ShowException(E);
        return;
    }
    const Ref<CyToolsUAError> sink = New<CyToolsUAError>();
    // The cast gives null when there is no window or it is of another class, so each use of the
    // quality bar is tested; the errors still go through the sink without it.
    auto *window = dynamic_cast<TyErrorsToolWindow *>(ToolsErrorsWindow());
    // A conversion that returned false, as opposed to one that threw, has filled the error list.
    // It ends here, and the output is not opened.
    if (!converted) {
        sink->BeginShowError();
        // The bar names the converter above the tree, which jumps to the
        // first error.
        if (window) {
            // A converter without processor info leaves the name empty, and the bar then shows
            // just "[]".
            const Ref<IyProcessorInfo> info = TrangProcessor()->getProcessorInfo();
            window->QualityBar->Change(TxQualityBarSeverity::sevError, SProcessorInBrackets.get(),
                                       {info ? info->getName() : QString()});
        }
        sink->EndShowError(errors);
        return;
    }
    // The pair without an error list reports a run free of errors through the same sink.
    sink->BeginShowError();
    sink->EndShowError();
    if (!_Files)
        return;
    QString error;
    // A schema that was written but cannot be opened ends with a warning; the errors window then
    // stays as it is and nothing is reloaded.
    if (!_Files->OpenURL(output, error, nullptr)) {
        ShowMessageText(error, TyMessageKind::mkWarning);
        return;
    }
    // A schema made: the errors of an earlier try are gone from view.
    if (window) {
        window->QualityBar->Change(TxQualityBarSeverity::sevInvisible);
        // Hiding needs the window's ID; without one the window stays visible, with its quality bar
        // already made invisible.
        if (const Ref<IyWindowManagerWindowID> id = window->getWindowID())
            WindowManager()->getWindows()->Hide(id);
    }
    // The schema was open with changes: its new content asks before it
    // replaces them.
    const Ref<IxFile> active = _Files->getActive();
    // OpenURL has made the schema the active document, so that is the one tested. An editor
    // without unsaved changes is not reloaded here.
    if (active && active->getEditor() && active->getEditor()->getIsDirty())
        active->ReloadFromURL();
}
