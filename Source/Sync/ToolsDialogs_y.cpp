/*
 * Lets the user set up an XSLT transformation scenario for the active document and stores what was
 * confirmed. A request enters at CyToolsDialogs, which picks one of two dialog objects by the
 * active document's namespace; both end in ShowAndStore, where the ByXML flag decides the wanted
 * document, the lookup, the prefilled URL and the key. The order there is look up, fill, show,
 * check, then store with synchronisation stopped. Ask CanShow or CanSetupXSLTTransformation first,
 * since the showing calls throw or assert without a fitting document.
 */
#include "Sync/ToolsDialogs_y.h"

#include "Collections/Assert_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/URLSyntax_y.h"
#include "Sync/SyncManager_y.h"
#include "Sync/Tools_y.h"
#include "System/Command_xI.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/SetupXSLTransformationDialog_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XMLProcessor/Queen_y.h"

static const char *const cModuleToolsDialogs = "Sync/ToolsDialogs_y.cpp";

static const ResourceString SSaveOutputNotValid(
    "ToolsDialogs_y",
    "The output file \"%s\" is neither a path nor a URL. The transformation scenario was not stored.");
static const ResourceString
    SNoXMLDocument("ToolsDialogs_y",
                   "The transformation scenario names no XML document. The transformation scenario was not stored.");
static const ResourceString
    SNoStylesheet("ToolsDialogs_y",
                  "The transformation scenario names no stylesheet. The transformation scenario was not stored.");

namespace {

// The active editor when it holds a titled XML document of the wanted kind.
TxEditor *ActiveEditorFor(bool Stylesheet) {
    // Each link may be null, because CanShow comes here with no document open as well.
    const Ref<IxFiles> files = Files();
    const Ref<IxFile> active = files ? files->getActive() : nullptr;
    TxEditor *editor = active ? active->getEditor() : nullptr;
    const Ref<IyFiletype> filetype = editor ? editor->getFiletypeRecord() : nullptr;
    if (!filetype || filetype->getID() != TyFiletypeID::idXML)
        return nullptr;
    // Both sides must agree: with Stylesheet false an active stylesheet gives true != false and is
    // refused, so an editor never fits both dialogs.
    if ((filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXSLTStylesheet) != Stylesheet)
        return nullptr;
    // An untitled document is refused even when its kind fits.
    return editor->getIsUntitled() ? nullptr : editor;
}

void Fill(TSetupXSLTransformationDialog &Dialog, const Ref<IyXSLTScenario> &Scenario) {
    Dialog.setXMLURL(Scenario->getXMLURL());
    Dialog.setXSLTURL(Scenario->getXSLTURL());
    Dialog.setParameters(Scenario->getParameters());
    // The scenario keeps its flags as text; ShowAndStore writes them with yBoolean::ToStr, and
    // they are turned back here.
    Dialog.setSaveOutput(yString::ToBoolean(Scenario->getSaveOutput()));
    Dialog.setSaveOutputPathOrURL(Scenario->getSaveOutputURL());
    Dialog.setOpenOutputInBrowser(yString::ToBoolean(Scenario->getOpenOutputInBrowser()));
    Dialog.setOpenOutputInEditor(yString::ToBoolean(Scenario->getOpenOutputInEditor()));
    Dialog.setOpenOutputInOutputView(yString::ToBoolean(Scenario->getOpenOutputInOutputView()));
}

// Sets the same eight fields as Fill, so nothing the dialog held before shows through. Only the
// output view starts ticked.
void FillDefaults(TSetupXSLTransformationDialog &Dialog, const QString &XMLURL, const QString &XSLTURL) {
    Dialog.setXMLURL(XMLURL);
    Dialog.setXSLTURL(XSLTURL);
    Dialog.setParameters(QString());
    Dialog.setSaveOutput(false);
    Dialog.setSaveOutputPathOrURL(QString());
    Dialog.setOpenOutputInBrowser(false);
    Dialog.setOpenOutputInEditor(false);
    Dialog.setOpenOutputInOutputView(true);
}

// Shows the dialog and stores what the user confirmed; false when nothing
// was stored (cancelled, or refused with a message saying why).
bool ShowAndStore(bool ByXML, QString &StoredKey) {
    // The flag turns round here: a setup by XML needs a document that is not a stylesheet, a setup
    // by XSLT needs one that is.
    TxEditor *editor = ActiveEditorFor(!ByXML);
    if (!editor)
        throw CyShouldNeverHappenException();
    const Ref<IyURL> url = editor->getURL();
    TSetupXSLTransformationDialog *dialog = GetSetupXSLTransformationDialog(nullptr, ByXML, !ByXML);
    dialog->setDocumentURL(url->getToStr());
    const Ref<IyXSLTScenario> scenario = ByXML ? Ref<IyXSLTScenario>(GetXMLScenarioForSetup(url))
                                               : GetQueenXSLTScenarioForSetup(url);
    if (scenario)
        Fill(*dialog, scenario);
    else if (ByXML)
        FillDefaults(*dialog, url->getToStr(), QString());
    else
        FillDefaults(*dialog, QString(), url->getToStr());
    // Nothing has been stored up to here, so cancelling needs no undoing.
    if (dialog->ShowModal() != idOK)
        return false;

    // The typed text is kept beside its conversion to tell a refused entry from a blank one: text
    // that converts to nothing is reported as it was typed, while a field of spaces only passes.
    const QString typedSaveOutput = dialog->getSaveOutputPathOrURL();
    const QString saveOutputURL = PathOrURLToURL(typedSaveOutput);
    // An empty save URL would only fail later, when the output is written.
    if (saveOutputURL.isEmpty() && !typedSaveOutput.trimmed().isEmpty()) {
        ShowMessageFormat(SSaveOutputNotValid.get(), {typedSaveOutput}, TyMessageKind::mkError);
        return false;
    }
    // Passwords stay out of the settings file.
    const QString xsltURL = CyURLSyntax::StripPassword(dialog->getXSLTURL());
    const QString xmlURL = CyURLSyntax::StripPassword(dialog->getXMLURL());
    // Taken after the password is stripped, so the key handed back equals the URL in the stored
    // row.
    const QString key = ByXML ? xmlURL : xsltURL;
    // Only the key's own URL is required; a setup by XML that names no stylesheet is still stored.
    if (key.isEmpty()) {
        ShowMessageText(ByXML ? SNoXMLDocument.get() : SNoStylesheet.get(), TyMessageKind::mkError);
        return false;
    }
    // The order is that of the parameters of both Add calls below: the stylesheet comes first,
    // even when the XML document is the key.
    const QString values[] = {xsltURL,
                              xmlURL,
                              dialog->getParameters(),
                              yBoolean::ToStr(dialog->getSaveOutput()),
                              CyURLSyntax::StripPassword(saveOutputURL),
                              yBoolean::ToStr(dialog->getOpenOutputInBrowser()),
                              yBoolean::ToStr(dialog->getOpenOutputInEditor()),
                              yBoolean::ToStr(dialog->getOpenOutputInOutputView())};

    const Ref<IySyncManager> sync = SyncManager();
    bool actualSync = false;
    sync->StopSynchronizing(actualSync);
    // The guard copies actualSync, so it must be built after StopSynchronizing has filled it in.
    // It also restarts synchronisation when storing throws.
    TyScopeGuard restart([&sync, actualSync] { sync->StartSynchronizing(actualSync); });
    if (ByXML)
        AddXMLScenario(values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7]);
    else
        AddXSLTScenario(values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7]);
    // A queen looked up before (none, or another row) must not outlive the
    // change of the table.
    ClearQueenXSLTScenarioCache();
    restart.Done();
    // Written on success only; after a false answer the caller's string is as it was.
    StoredKey = key;
    return true;
}

} // namespace

bool CySetupXSLTTransformationByXMLToolsDialog::CanShow() { return ActiveEditorFor(false) != nullptr; }

void CySetupXSLTTransformationByXMLToolsDialog::Show() {
    QString key;
    Show(key);
}

bool CySetupXSLTTransformationByXMLToolsDialog::Show(QString &StoredKey) { return ShowAndStore(true, StoredKey); }

bool CySetupXSLTTransformationByXSLTToolsDialog::CanShow() { return ActiveEditorFor(true) != nullptr; }

void CySetupXSLTTransformationByXSLTToolsDialog::Show() {
    QString key;
    Show(key);
}

bool CySetupXSLTTransformationByXSLTToolsDialog::Show(QString &StoredKey) { return ShowAndStore(false, StoredKey); }

CyToolsDialogs::CyToolsDialogs()
    : _SetupXSLTTransformationByXMLToolsDialog(New<CySetupXSLTTransformationByXMLToolsDialog>()),
      _SetupXSLTTransformationByXSLTToolsDialog(New<CySetupXSLTTransformationByXSLTToolsDialog>()) {}

// Looks at the kind and namespace alone. An untitled stylesheet still gets its dialog here, and it
// is that dialog's CanShow which then answers false.
Ref<IyToolsDialog> CyToolsDialogs::ActiveDialog() {
    const Ref<IyFiletype> filetype = ActiveEditorFiletype();
    if (!filetype || filetype->getID() != TyFiletypeID::idXML)
        return nullptr;
    return filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXSLTStylesheet
               ? _SetupXSLTTransformationByXSLTToolsDialog
               : _SetupXSLTTransformationByXMLToolsDialog;
}

bool CyToolsDialogs::CanSetupXSLTTransformation() {
    const Ref<IyToolsDialog> dialog = ActiveDialog();
    return dialog && dialog->CanShow();
}

void CyToolsDialogs::SetupXSLTTransformation() {
    QString key;
    SetupXSLTTransformation(key);
}

bool CyToolsDialogs::SetupXSLTTransformation(QString &StoredKey) {
    // Without this precondition the next line could call Show on null, as ActiveDialog answers
    // null for a JSON document, for instance.
    yAssert(CanSetupXSLTTransformation(), cModuleToolsDialogs, __LINE__);
    return ActiveDialog()->Show(StoredKey);
}

Ref<IyToolsDialogs> ToolsDialogs() {
    // Made on the first call and shared by all later ones.
    static const Ref<IyToolsDialogs> dialogs = New<CyToolsDialogs>();
    return dialogs;
}
