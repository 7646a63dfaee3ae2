// New documents from templates: the template sources of the application
// object and loading a template into a new untitled page.
#include "App/Command_xT.h"
#include "App/File_xT.h"

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Dialogs/ImportCSV_y.h"
#include "Dialogs/ImportExcel_y.h"
#include "IO/AtomicOutputStream18_y.h"
#include "IO/FileSystem_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/StreamPump_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/Zip_y.h"
#include "Services/Wait_y.h"
#include "System/Folders_y.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/EditorToolWindow_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "Windows/Dialogs/AssignSchemaDialog_xT.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FileDialogs_y.h"
#include "Windows/Dialogs/ImportCSVChooseFileDialog_y.h"
#include "Windows/Dialogs/ImportCSVChooseScenarioDialog_y.h"
#include "Windows/Dialogs/ImportExcelChooseFileDialog_y.h"
#include "Windows/Dialogs/ImportExcelChooseScenarioDialog_y.h"
#include "Windows/Editor/Editor_xT.h"

namespace {

const ResourceString SCannotOpenTemplate("Command_xT", "Cannot open \"%s\".");
const ResourceString SNotAZipTemplate("Command_xT", "\"%s\" is no ZIP archive.");
const ResourceString SSaveNewArchiveAs("Command_xT", "Save New Archive As");
const ResourceString SZipTemplateAllFiles("Command_xT", "All Files");
const ResourceString SScenarioNotFound("Command_xT", "Scenario \"%s\" could not be found.");
const ResourceString SZipTemplateCopied("Command_xT",
                                        "The new archive \"%s\" was made, but archives cannot be shown here yet.");

// The template that asks for a DTD or schema first, by the end of its URL
// (blanks and commas encoded), compared exactly.
bool IsTemplateWithDTDOrSchema(const QString &URL) {
    // The leading slash makes the whole file name count: a URL ending in
    // "/My%20XML%20File%20with%20DTD%20or%20Schema.xml" does not match.
    return URL.endsWith(QLatin1String("/XML%20File%20with%20DTD%20or%20Schema.xml"));
}

} // namespace

// Made at the first request and kept, so later calls return the same group. The three getters
// after this one work the same way, each with its own field.
Ref<IyTemplateGroup> TxFiles::getFiletypeTemplates() {
    if (!_FiletypeTemplates)
        _FiletypeTemplates = New<CyTemplateGroupFiletypes>();
    return _FiletypeTemplates;
}

Ref<IyTemplateGroup> TxFiles::getFixedTemplates() {
    if (!_FixedTemplates)
        _FixedTemplates = New<CyTemplateGroupFolder>(AppPathTemplates(TyTrailingDelimiter::tdInclude));
    return _FixedTemplates;
}

// Differs from the fixed templates just in the folder it reads: the user's instead of the
// application's.
Ref<IyTemplateGroup> TxFiles::getUserTemplates() {
    if (!_UserTemplates)
        _UserTemplates = New<CyTemplateGroupFolder>(UserPathTemplates(TyTrailingDelimiter::tdInclude));
    return _UserTemplates;
}

Ref<IyTemplateFile> TxFiles::getNewFileTemplate() {
    if (!_NewFileTemplate)
        _NewFileTemplate = New<CyTemplateFile>(QString(), AppPathFiletypes() + QStringLiteral("File"), -1);
    return _NewFileTemplate;
}

// Runs in up to three stages: an archive is handed to LoadTemplateZip, the wizard's entry is
// exchanged for the template the wizard names, and the result is loaded into the active editor
// window. On success filetype has been filled by the window and goes to the event.
bool TxFiles::LoadTemplate(const QString &URL, TyModel *ServersModel, QString &Error) {
    if (CyZip::IsZip(URL))
        return LoadTemplateZip(URL, ServersModel, Error);
    // That template is only the wizard's entry: the wizard names the
    // template and the parameters that fill it.
    Ref<IyParameters> parameters;
    // Kept apart from URL, since the wizard may replace it while the message about a missing
    // window still names the template that was asked for.
    QString templateURL = URL;
    TyXMLFormattingOptions formatting;
    TyXMLLayoutOptions layout;
    QString relativeReference;
    if (IsTemplateWithDTDOrSchema(URL)) {
        TxAssignSchemaDialog *wizard = GetAssignSchemaDialog(
            yMainToolWindow ? yMainToolWindow->getActionManagerW() : nullptr, ServersModel);
        // Leaving the wizard is no failure: the caller gets false with an empty text, and so can
        // tell it from a template that could not be loaded.
        Error.clear();
        if (wizard->ShowModal() != idOK)
            return false;
        templateURL = wizard->getTemplateURL()->getParts(cAllURLParts);
        parameters = wizard->getParameters();
        formatting = wizard->getXMLFormattingOptions();
        layout = wizard->getXMLLayoutOptions();
        // Stays empty without the wizard or without the wish for a relative path, and an empty
        // reference sets no property further down.
        if (wizard->getUseRelativePath())
            relativeReference = wizard->getSchemaReference();
    }
    const Ref<IyEditorGroups> groups = Groups();
    TyEditorToolWindow *window = groups ? groups->getActiveEditorToolWindow() : nullptr;
    if (!window) {
        Error = yString::Format(SCannotOpenTemplate, {URL});
        return false;
    }
    Ref<IyFiletype> filetype;
    const bool loaded = window->LoadTemplate(New<CyPageIndex_LOCAL_>(-1), templateURL, parameters, true, true,
                                             formatting, layout, getEditorOptions(), true, Error, filetype);
    // The new document is untitled and names its schema whole; its first
    // Save As makes that name relative to the file.
    if (loaded && !relativeReference.isEmpty())
        if (TxEditor *editor = getActive()->getEditor())
            editor->setProperty(cRelativeSchemaReferenceProperty, relativeReference);
    // Raised after the property is set, so a handler already finds the document complete.
    if (loaded && _OnOpenWithTemplate)
        _OnOpenWithTemplate(this, filetype);
    return loaded;
}

// Copies the template archive to a place the user chooses and opens the copy, so the template
// itself is not the document being edited. A copy that was made but cannot be opened still returns
// false, with a text that says where it is.
bool TxFiles::LoadTemplateZip(const QString &URL, TyModel * /*ServersModel*/, QString &Error) {
    const Ref<IyURL> Template = CyURL::TryNew(URL);
    // The caller tested the text of the URL; here the parsed URL must exist and pass as well,
    // since the stream below is opened from it.
    if (!Template || !CyZip::IsZip(Template)) {
        Error = yString::Format(SNotAZipTemplate, {URL});
        return false;
    }
    const QString Ext = Template->getFileExt();
    const QString Mask = QStringLiteral("*") + Ext;
    // The filter is pairs of name and mask joined by bars. For a template Report.docx with the
    // extension .docx it reads "Report.docx|*.docx|All Files|*.*", and index 1 picks the first
    // pair.
    TSaveFileDialog *dialog = GetSaveFileDialogNoStorage(SSaveNewArchiveAs,
                                                         Template->getFileNameExt() + u'|' + Mask + u'|' +
                                                             SZipTemplateAllFiles.get() + QStringLiteral("|*.*"),
                                                         1, LastActiveFolder());
    dialog->setDefaultExt(QString());
    dialog->setFileName(Mask);
    dialog->setOverwritePrompt(true);
    if (!dialog->Execute())
        return false;
    // The name typed may lack an extension, so the filter chosen in the dialog has a say in the
    // final path.
    const QString Path = WithFilterExtension(dialog->getFileName(), dialog->getFilter(), dialog->getFilterIndex());
    // Declared outside the try block because opening, the message and the event need it after the
    // copy is done.
    Ref<IyURL> Copy;
    try {
        Copy = New<CyURL>(PathOrURLToURL(Path));
        // Written beside the target and renamed over it once complete, so a
        // failed copy leaves a file of that name as it was.
        const Ref<IyInputStream> Input = FileSystems()->OpenInputStream(Template);
        const Ref<CyAtomicOutputStream18> Output = New<CyAtomicOutputStream18>(CyURLSyntax::ToPathSyntax(Copy));
        New<CyStreamPump>()->Pump(Input, Output);
        // Completes the output, which puts the copy in place under its final name. It must come
        // after the pump and before OpenZip, which reads that name. Both streams are released at
        // the end of this block, ahead of the opening.
        Output->Finish();
    } catch (const std::exception &E) {
        Error = GetExceptionMessage(E);
        return false;
    }
    if (!OpenZip(Copy)) {
        Error = yString::Format(SZipTemplateCopied, {IyURLToPathOrURL(Copy)});
        return false;
    }
    if (_OnOpenZip)
        _OnOpenZip(this, Copy);
    Error.clear();
    return true;
}

namespace {

// The file, then the scenario for it; null when either dialog is left.
Ref<IyImportTableScenario> ChooseTableScenario(TyImportTableChooseFileDialog *ChooseFile,
                                               TyImportTableChooseScenarioDialog *ChooseScenario) {
    // The second dialog depends on the first: it is given the chosen file before it is shown.
    if (ChooseFile->ShowModal() != idOK)
        return nullptr;
    {
        // The wait ends with this block, so it covers the handing over of the file but not the
        // time the user spends in the next dialog.
        TyWaitScope wait;
        ChooseScenario->setURL(ChooseFile->getURL());
    }
    if (ChooseScenario->ShowModal() != idOK)
        return nullptr;
    return ChooseScenario->GetCurrentScenario();
}

} // namespace

// The interactive way in: asks for file and scenario, then goes on to the overload that takes
// both. That one builds the parameters and ends in OpenConvertedTable.
void TxFiles::ConvertCSVToXML(TyModel *ServersModel) {
    TActionManagerW *actions = yMainToolWindow ? yMainToolWindow->getActionManagerW() : nullptr;
    TyImportCSVChooseScenarioDialog *chooseScenario = GetImportCSVChooseScenarioDialog(actions);
    const Ref<IyImportTableScenario> chosen = ChooseTableScenario(GetImportCSVChooseFileDialog(actions, ServersModel),
                                                                  chooseScenario);
    // Null when a dialog was left and when the scenario is of another kind than CSV; in both cases
    // nothing is opened.
    if (const Ref<IyImportCSVScenario> scenario = chosen ? chosen.as<IyImportCSVScenario>() : nullptr) {
        TyWaitScope wait;
        // The scenario dialog was given the file by ChooseTableScenario, so its URL belongs to the
        // scenario it returned.
        ConvertCSVToXML(scenario, chooseScenario->getURL());
    }
}

// The common end of the CSV and Excel conversions. The table arrives as parameters, which fill a
// fixed XML template in the active editor window. Unlike LoadTemplate it has no error to hand
// back, so it shows failures itself and raises the event just on success.
void TxFiles::OpenConvertedTable(const Ref<IyParameters> &Parameters) {
    const QString templateURL = CyPathSyntax::ToURLSyntax(AppPathFiletypes() +
                                                          QStringLiteral("XML File/XML File with XML.xml"));
    const Ref<IyEditorGroups> groups = Groups();
    TyEditorToolWindow *window = groups ? groups->getActiveEditorToolWindow() : nullptr;
    QString error;
    Ref<IyFiletype> filetype;
    if (!window) {
        ShowMessageText(yString::Format(SCannotOpenTemplate, {templateURL}), TyMessageKind::mkWarning);
        return;
    }
    if (!window->LoadTemplate(New<CyPageIndex_LOCAL_>(-1), templateURL, Parameters, false, false,
                              TyXMLFormattingOptions(), getXMLLayoutOptions(), getEditorOptions(), false, error,
                              filetype)) {
        ShowMessageText(error, TyMessageKind::mkWarning);
        return;
    }
    if (_OnOpenWithTemplate)
        _OnOpenWithTemplate(this, filetype);
}

void TxFiles::ConvertCSVToXML(const Ref<IyImportCSVScenario> &CSVScenario, const Ref<IyURL> &CSVURL) {
    // Covers the reading of the table as well as the opening, since the parameters are created
    // before OpenConvertedTable is entered. Callers that already wait simply nest a second scope.
    TyWaitScope wait;
    OpenConvertedTable(CreateCSVToXMLParameters(CSVScenario, CSVURL));
}

// For callers that know the scenario by name. An unknown name, or one that belongs to another kind
// of scenario, throws before the file is touched.
void TxFiles::ConvertCSVToXML(const QString &CSVScenarioName, const Ref<IyURL> &CSVURL) {
    const Ref<IyImportTableScenario> found = ImportCSVScenarios()->FindScenarioByName(CSVScenarioName);
    const Ref<IyImportCSVScenario> scenario = found ? found.as<IyImportCSVScenario>() : nullptr;
    if (!scenario)
        throw QuintleException(SScenarioNotFound, {CSVScenarioName});
    ConvertCSVToXML(scenario, CSVURL);
}

// The same course as for CSV, with the Excel dialogs and scenario type.
void TxFiles::ConvertExcelToXML(TyModel *ServersModel) {
    TActionManagerW *actions = yMainToolWindow ? yMainToolWindow->getActionManagerW() : nullptr;
    TyImportExcelChooseScenarioDialog *chooseScenario = GetImportExcelChooseScenarioDialog(actions);
    const Ref<IyImportTableScenario> chosen = ChooseTableScenario(GetImportExcelChooseFileDialog(actions, ServersModel),
                                                                  chooseScenario);
    if (const Ref<IyImportExcelScenario> scenario = chosen ? chosen.as<IyImportExcelScenario>() : nullptr) {
        TyWaitScope wait;
        ConvertExcelToXML(scenario, chooseScenario->getURL());
    }
}

void TxFiles::ConvertExcelToXML(const Ref<IyImportExcelScenario> &ExcelScenario, const Ref<IyURL> &ExcelURL) {
    TyWaitScope wait;
    // From here on nothing depends on the source format: the parameters are all that
    // OpenConvertedTable sees.
    OpenConvertedTable(CreateExcelToXMLParameters(ExcelScenario, ExcelURL));
}

void TxFiles::ConvertExcelToXML(const QString &ExcelScenarioName, const Ref<IyURL> &ExcelURL) {
    const Ref<IyImportTableScenario> found = ImportExcelScenarios()->FindScenarioByName(ExcelScenarioName);
    const Ref<IyImportExcelScenario> scenario = found ? found.as<IyImportExcelScenario>() : nullptr;
    // Tests the cast, not the search, so one message serves for a name not found and for a
    // scenario that is not an Excel one.
    if (!scenario)
        throw QuintleException(SScenarioNotFound, {ExcelScenarioName});
    ConvertExcelToXML(scenario, ExcelURL);
}
