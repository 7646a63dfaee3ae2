/*
 * Hands out the program's shared dialogs, each made at its first request and then reused. The
 * getters keep them in QPointers and go through MadeOnce for the system dialogs, FormMadeOnce for
 * the forms, or ServerDialogOf, which keeps one server dialog per purpose. A new form passes
 * through PrepareDialogForm once. After that a getter sets the values of the current call, while
 * some values, such as a few action managers, are taken only when the dialog is made. The answer
 * hook that can stand in for a modal run is stored here as well.
 */
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/DialogMadeOnce_y.h"

#include "Collections/GUID_y.h"
#include "Controls/ActionBars_y.h"
#include "Dialogs/PrintPageNotifier_xT.h"
#include "IO/UTFURL_y.h"
#include "IO/UTFUser_y.h"
#include "ModelView/ModelD_y.h"
#include "ModelView/ModelT_y.h"
#include "System/Tarnwick_y.h"
#include "Windows/Dialogs/ColorsOptionsDialog_xT.h"
#include "Windows/Dialogs/DialogWindow_y.h"
#include "Windows/Dialogs/EditorOptionsDialog_xT.h"
#include "Windows/Dialogs/FileFilter_y.h"
#include "Windows/Dialogs/FileSystemListExplorer_y.h"
#include "Windows/Dialogs/FontsOptionsDialog_xT.h"
#include "Windows/Dialogs/GeneralOptionsDialog_xT.h"
#include "Windows/Dialogs/IndentationOptionsDialog_xT.h"
#include "Windows/Dialogs/LanguageOptionsDialog_y.h"
#include "Windows/Dialogs/LoginDialog_y.h"
#include "Windows/Dialogs/OpenFromFTPOrWebDAVServerDialog_y.h"
#include "Windows/Dialogs/OpenURLDialog_y.h"
#include "Windows/Dialogs/SaveAllFilesDialog_y.h"
#include "Windows/Dialogs/SaveFileDialogForXMLFiles_y.h"
#include "Windows/Dialogs/SaveToFTPOrWebDAVServerDialog_y.h"
#include "Windows/Dialogs/ServersDialog_y.h"
#include "Windows/Dialogs/SetupXSLTransformationDialog_y.h"
#include "Windows/Dialogs/WorkspaceOptionsDialog_xT.h"
#include "Windows/Dialogs/XMLCompletionOptionsDialog_xT.h"
#include "Windows/Dialogs/XMLFormattingOptionsDialog_xT.h"
#include "Windows/Dialogs/XMLValidationOptionsDialog_xT.h"
#include "Windows/Dialogs/XPathEvaluationOptionsDialog_xT.h"
#include "Windows/Dialogs/XSLTTransformationOptionsDialog_xT.h"
#include "Workbench/FontManager_y.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace {

// A static inside a function is made at the first call, so the hook can be set or read during the
// start of the program, whatever the order of initialisation. It starts out empty.
TyDialogAnswerHook &AnswerHook() {
    static TyDialogAnswerHook Hook;
    return Hook;
}

// A QPointer turns null when its dialog is destroyed, so a later request makes a new dialog where
// a plain pointer would dangle.
QPointer<TOpenFileDialog> OpenFileDialog;
QPointer<TSaveFileDialog> SaveFileDialog;
QPointer<TSaveFileDialogForXMLFiles> SaveFileDialogForXMLFiles;
QPointer<TySaveAllFilesDialog> SaveAllFilesDialog;
QPointer<TSetupXSLTransformationDialog> SetupXSLTransformationDialog;
QPointer<TyLoginDialog> LoginDialog;
QPointer<TOpenURLDialog> OpenURLDialog;
QPointer<TyServersDialog> ServersDialog;
QPointer<TxColorsOptionsDialog> ColorsOptionsDialog;
QPointer<TxFontsOptionsDialog> FontsOptionsDialog;
QPointer<TxXMLFormattingOptionsDialog> XMLFormattingOptionsDialog;

// The server dialogs by purpose.
template <class T> using TyServerDialogs = std::vector<std::pair<TyGUID, QPointer<T>>>;
// The same dialog class serves several purposes, each with an instance of its own, so that what
// one purpose leaves in its dialog does not show up in another's.
TyServerDialogs<TyOpenFromFTPOrWebDAVServerDialog> OpenFromServerDialogs;
TyServerDialogs<TySaveToFTPOrWebDAVServerDialog> SaveToServerDialogs;

// Finds the living dialog of a purpose or makes one. An entry whose dialog is gone is passed over,
// and the new dialog gets an entry of its own at the end. ServersModel is taken only by the call
// that makes the dialog.
template <class T> T *ServerDialogOf(TyServerDialogs<T> &Dialogs, const TyGUID &PurposeGUID, TyModel *ServersModel) {
    for (const auto &[purpose, dialog] : Dialogs)
        if (purpose == PurposeGUID && dialog)
            return dialog.data();
    // Freed with its form when the application is about to quit, while
    // widgets may still go.
    T *dialog = new T;
    // The dialog object and the form it shows are two objects: fonts, border and model go to the
    // form, while the deletion at the end is asked of the dialog.
    TFTPOrWebDAVServerDialog *form = dialog->getFTPOrWebDAVServerDialog();
    if (QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, dialog, &QObject::deleteLater);
    PrepareDialogForm(form, TyDialogKind::dkSizeable);
    form->ServersModel->setModel(ServersModel);
    Dialogs.emplace_back(PurposeGUID, dialog);
    return dialog;
}

// Called on each request, so the menus use the action manager passed last.
void StyleServerDialogMenus(TFTPOrWebDAVServerDialog *Form, TActionManagerW *ActionManager) {
    Form->PopupMenu->setActionManagerW(ActionManager);
    Form->ViewStylePopupMenu->setActionManagerW(ActionManager);
}

// Every server dialog offers all files alone.
template <class T> void OfferAllFiles(T *Dialog) {
    Dialog->setFilterW(CyFileFilter::GetFilters({QStringLiteral("*")}));
    // Filter indexes count from 1, so this picks the only entry.
    Dialog->setFilterIndex(1);
}

} // namespace

// Replaces the hook set before. An empty one brings back the real modal runs, since the callers
// test the hook before they call it.
void SetDialogAnswerHook(TyDialogAnswerHook Hook) { AnswerHook() = std::move(Hook); }

// Returns a reference to the stored hook itself. It may be empty and has to be tested before a
// call.
const TyDialogAnswerHook &DialogAnswerHook() { return AnswerHook(); }

// An index of 1 or more is passed on without a check against the number of filters. Otherwise the
// last filter is chosen: a filter is a text and a pattern with a bar between, so "A|*.a|B|*.b" has
// 3 bars and gives (1 + 3) / 2 = 2. An empty filter gives 0.
int32_t GetFilterIndexOrLast(const QString &Filter, int32_t FilterIndex) {
    if (FilterIndex >= 1)
        return FilterIndex;
    if (Filter.isEmpty())
        return 0;
    return int32_t((1 + Filter.count(QLatin1Char('|'))) / 2);
}

// A caption that starts with # is read as decimal character codes, each led by a #; any other
// caption comes back unchanged. For "#72#105" the second # ends the number 72 and adds H, and the
// end of the text adds 105, an i.
QString DecodeDialogCaption(const QString &Caption) {
    if (Caption.isEmpty() || Caption.front() != QLatin1Char('#'))
        return Caption;
    QString Result;
    // Computed in 32 bits and kept as its low 16, as the coded form demands.
    uint32_t Value = 0;
    for (qsizetype i = 1; i < Caption.size(); ++i) {
        const QChar C = Caption.at(i);
        if (C == QLatin1Char('#')) {
            // A code above 65535 wraps round: 65601 leaves 65, the letter A.
            Result += QChar(char16_t(Value & 0xFFFF));
            Value = 0;
        } else {
            Value = Value * 10 + uint32_t(C.unicode() - u'0');
        }
    }
    // No # follows the last number, so it is added here.
    Result += QChar(char16_t(Value & 0xFFFF));
    return Result;
}

// Meant to run once on a new form, before it is shown: Qt hides a widget whose window flags are
// changed, and a title already decoded would be decoded again if it began with #. Only dkSizeable
// changes the border and the limits; other kinds keep what the form's own class set.
void PrepareDialogForm(QWidget *Form, TyDialogKind Kind) {
    FontManager()->AdjustFontsOfControlAndChildren(Form);
    if (Kind == TyDialogKind::dkSizeable) {
        // The dialogs made here are never the main window: no minimise or
        // maximise button.
        Form->setWindowFlags(Form->windowFlags() & ~Qt::WindowMinMaxButtonsHint);
        // A fixed size in Qt is an equal minimum and maximum, so opening both limits lets the user
        // size a form that was made with a fixed one.
        Form->setMinimumSize(0, 0);
        Form->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    Form->setWindowTitle(DecodeDialogCaption(Form->windowTitle()));
}

// ---------------------------------------------------------------------------
// The system dialogs: made once, not prepared, every property set per call.

static TOpenFileDialog *PrepareOpenFileDialog(const QString &Title, const QString &Filter, int32_t FilterIndex,
                                              const QString &InitialDir, bool MultiSelect,
                                              PUnicodeString InitialDirStorage) {
    // The same object serves all callers, so whatever is not set again would still hold the last
    // caller's value.
    TOpenFileDialog *Dialog = MadeOnce(OpenFileDialog);
    Dialog->setDefaultExtW(QString());
    // Without this the file chosen last time would be offered again.
    Dialog->setFileNameW(QString());
    Dialog->setFilterW(Filter);
    Dialog->setFilterIndex(GetFilterIndexOrLast(Filter, FilterIndex));
    Dialog->setInitialDirWStorage(InitialDirStorage);
    Dialog->setInitialDirW(InitialDir);
    Dialog->setTitleW(Title);
    Dialog->setMultiSelect(MultiSelect);
    return Dialog;
}

// The result is shared: run the dialog and read it before asking for it again, as the next request
// overwrites its settings.
TOpenFileDialog *GetOpenFileDialog(const QString &Title, const QString &Filter, int32_t FilterIndex,
                                   const QString &InitialDir, bool MultiSelect, PUnicodeString InitialDirStorage) {
    return PrepareOpenFileDialog(Title, Filter, FilterIndex, InitialDir, MultiSelect, InitialDirStorage);
}

// Passing null also drops the storage pointer an earlier caller left in the shared dialog.
TOpenFileDialog *GetOpenFileDialogNoStorage(const QString &Title, const QString &Filter, int32_t FilterIndex,
                                            const QString &InitialDir, bool MultiSelect) {
    return PrepareOpenFileDialog(Title, Filter, FilterIndex, InitialDir, MultiSelect, nullptr);
}

TSaveFileDialog *GetSaveFileDialog(const QString &Title, const QString &Filter, int32_t FilterIndex,
                                   const QString &InitialDir, PUnicodeString InitialDirStorage) {
    TSaveFileDialog *Dialog = MadeOnce(SaveFileDialog);
    Dialog->setFilter(Filter);
    Dialog->setFilterIndex(FilterIndex);
    Dialog->setInitialDirStorage(InitialDirStorage);
    Dialog->setInitialDir(InitialDir);
    Dialog->setTitle(Title);
    return Dialog;
}

// Uses the same dialog as GetSaveFileDialog, and the null replaces a storage pointer set by an
// earlier request.
TSaveFileDialog *GetSaveFileDialogNoStorage(const QString &Title, const QString &Filter, int32_t FilterIndex,
                                            const QString &InitialDir) {
    return GetSaveFileDialog(Title, Filter, FilterIndex, InitialDir, nullptr);
}

// Has an instance apart from the plain save dialog, so the settings of the two do not disturb each
// other.
TSaveFileDialogForXMLFiles *GetSaveFileDialogForXMLFiles(const QString &Title, const QString &Filter,
                                                         int32_t FilterIndex, const QString &InitialDir) {
    TSaveFileDialogForXMLFiles *Dialog = MadeOnce(SaveFileDialogForXMLFiles);
    Dialog->setFilter(Filter);
    Dialog->setFilterIndex(FilterIndex);
    Dialog->setInitialDirStorage(nullptr);
    Dialog->setInitialDir(InitialDir);
    Dialog->setTitle(Title);
    return Dialog;
}

TySaveAllFilesDialog *GetSaveAllFilesDialog(TActionManagerW *ActionManager) {
    bool Created = false;
    TySaveAllFilesDialog *Dialog = FormMadeOnce(SaveAllFilesDialog, TyDialogKind::dkSizeable, Created);
    // Later calls keep the first action manager; their own argument is not used.
    if (Created)
        Dialog->setActionManagerW(ActionManager);
    // The dialog outlives its showing, so the files listed for the previous request have to go
    // before the caller adds new ones.
    Dialog->ClearFiles();
    return Dialog;
}

TSetupXSLTransformationDialog *GetSetupXSLTransformationDialog(TActionManagerW *ActionManager, bool ByXML,
                                                               bool ByXSLT) {
    bool Created = false;
    TSetupXSLTransformationDialog *Dialog = FormMadeOnce(SetupXSLTransformationDialog, TyDialogKind::dkSizeable,
                                                         Created);
    // The application may supply its own action manager through this target. It is used when the
    // caller passes none, and only if the target is set.
    const auto &MainActions = ApplicationFacadeTargets().ActionManagerW;
    if (!ActionManager && MainActions)
        ActionManager = MainActions();
    // A dialog made before any action manager was at hand gets one at a later request; one that
    // has a manager keeps it.
    if (Created || !Dialog->getActionManagerW())
        Dialog->setActionManagerW(ActionManager);
    // Unlike the action manager, the servers model is asked for again at each request. If the
    // target is not set, the dialog keeps the model it has.
    if (const auto &Servers = ApplicationFacadeTargets().ServersModel)
        Dialog->setServersModel(Servers());
    Dialog->setByXML(ByXML);
    Dialog->setByXSLT(ByXSLT);
    return Dialog;
}

TyLoginDialog *GetLoginDialog() { return FormMadeOnce(LoginDialog, TyDialogKind::dkDialog); }

TOpenURLDialog *GetOpenURLDialog() { return FormMadeOnce(OpenURLDialog, TyDialogKind::dkDialog); }

TyServersDialog *GetServersDialog(TyModel *ServersModel) {
    bool Created = false;
    TyServersDialog *Dialog = FormMadeOnce(ServersDialog, TyDialogKind::dkSizeable, Created);
    // Set on each request, so the dialog shows the model passed last.
    Dialog->getServersModel()->setModel(ServersModel);
    return Dialog;
}

TyOpenFromFTPOrWebDAVServerDialog *
GetOpenFromFTPOrWebDAVServerDialog(const TyGUID &PurposeGUID, TActionManagerW *ActionManager, TyModel *ServersModel,
                                   const QString &Caption, const QString &Filter, int32_t FilterIndex,
                                   const QString &InitialFolder, bool MultiSelect, QByteArray *InitialFolderStorage) {
    // Requests with the same PurposeGUID share one dialog, so the settings below are made anew
    // each time.
    TyOpenFromFTPOrWebDAVServerDialog *dialog = ServerDialogOf(OpenFromServerDialogs, PurposeGUID, ServersModel);
    TFTPOrWebDAVServerDialog *form = dialog->getFTPOrWebDAVServerDialog();
    dialog->setCaptionW(Caption);
    dialog->setFilterW(Filter);
    dialog->setFilterIndex(GetFilterIndexOrLast(Filter, FilterIndex));
    form->FolderListExplorer->setMultiSelect(MultiSelect);
    StyleServerDialogMenus(form, ActionManager);
    dialog->setInitialFolder(InitialFolder);
    dialog->setInitialFolderStorage(InitialFolderStorage);
    OfferAllFiles(dialog);
    return dialog;
}

// The null storage also replaces one that an earlier request for the same purpose has set.
TyOpenFromFTPOrWebDAVServerDialog *
GetOpenFromFTPOrWebDAVServerDialogNoStorage(const TyGUID &PurposeGUID, TActionManagerW *ActionManager,
                                            TyModel *ServersModel, const QString &Caption, const QString &Filter,
                                            int32_t FilterIndex, const QString &InitialFolder, bool MultiSelect) {
    return GetOpenFromFTPOrWebDAVServerDialog(PurposeGUID, ActionManager, ServersModel, Caption, Filter, FilterIndex,
                                              InitialFolder, MultiSelect, nullptr);
}

TySaveToFTPOrWebDAVServerDialog *GetSaveToFTPOrWebDAVServerDialog(const TyGUID &PurposeGUID,
                                                                  TActionManagerW *ActionManager, TyModel *ServersModel,
                                                                  const QString &Caption, const QString &Filter,
                                                                  int32_t FilterIndex, const Ref<IyURL> &DocumentURL,
                                                                  QByteArray *InitialFolderStorage) {
    TySaveToFTPOrWebDAVServerDialog *dialog = ServerDialogOf(SaveToServerDialogs, PurposeGUID, ServersModel);
    dialog->setCaptionW(Caption);
    dialog->setFilterW(Filter);
    dialog->setFilterIndex(FilterIndex);
    StyleServerDialogMenus(dialog->getFTPOrWebDAVServerDialog(), ActionManager);
    dialog->setInitialFolderStorage(InitialFolderStorage);
    // With a document, its URL is split in two: for b.xml in folder a, the name and extension
    // b.xml become the suggested file name, and the parts up to folder a become the initial
    // folder.
    if (DocumentURL) {
        using enum TyURLPart;
        const QString url = DocumentURL->getToStr();
        // The file name is read with the encoding found for this URL, so that escaped characters
        // appear as the user knows them.
        dialog->setDefaultFileNameW(CyUTFUserURL::__OUTPUT__(url, GetURLEncoding(url), {urlFileName, urlFileExt}));
        // The password stays with the login manager, never in a shown place.
        dialog->setInitialFolder(DocumentURL->getParts({urlProtocol, urlUserName, urlHostName, urlPortNr, urlFolders}));
    } else {
        // With no document both values still have to be set, or the name and folder of the
        // previous one would remain in the shared dialog.
        dialog->setDefaultFileNameW(QStringLiteral("*.*"));
        dialog->setInitialFolder(QString());
    }
    OfferAllFiles(dialog);
    return dialog;
}

TySaveToFTPOrWebDAVServerDialog *
GetSaveToFTPOrWebDAVServerDialogNoStorage(const TyGUID &PurposeGUID, TActionManagerW *ActionManager,
                                          TyModel *ServersModel, const QString &Caption, const QString &Filter,
                                          int32_t FilterIndex, const Ref<IyURL> &DocumentURL) {
    return GetSaveToFTPOrWebDAVServerDialog(PurposeGUID, ActionManager, ServersModel, Caption, Filter, FilterIndex,
                                            DocumentURL, nullptr);
}

TxColorsOptionsDialog *GetColorsOptionsDialog() { return FormMadeOnce(ColorsOptionsDialog, TyDialogKind::dkSizeable); }

TxFontsOptionsDialog *GetFontsOptionsDialog(TActionMainMenuBarW *ActionMainMenuBar) {
    bool Created = false;
    TxFontsOptionsDialog *Dialog = FormMadeOnce(FontsOptionsDialog, TyDialogKind::dkDialog, Created);
    // The menu bar is taken from the first request only; later ones get the dialog as it is.
    if (Created)
        Dialog->setActionMainMenuBar(ActionMainMenuBar);
    return Dialog;
}

TxXMLFormattingOptionsDialog *GetXMLFormattingOptionsDialog() {
    return FormMadeOnce(XMLFormattingOptionsDialog, TyDialogKind::dkDialog);
}

TxPrintPageNotifier *GetPrintPageNotifier() { return PrintPageNotifier(); }

// The preferences dialogs need no wiring: made and prepared once.
template <class T> static T *OptionsDialogMadeOnce() {
    // A static in a function template exists once per type, so each dialog class has a pointer of
    // its own without a variable at file level. Two getters for the same class would share one
    // dialog.
    static QPointer<T> Dialog;
    return FormMadeOnce(Dialog, TyDialogKind::dkDialog);
}

TxGeneralOptionsDialog *GetGeneralOptionsDialog() { return OptionsDialogMadeOnce<TxGeneralOptionsDialog>(); }
TxEditorOptionsDialog *GetEditorOptionsDialog() { return OptionsDialogMadeOnce<TxEditorOptionsDialog>(); }
TxWorkspaceOptionsDialog *GetWorkspaceOptionsDialog() { return OptionsDialogMadeOnce<TxWorkspaceOptionsDialog>(); }
TxIndentationOptionsDialog *GetIndentationOptionsDialog() {
    return OptionsDialogMadeOnce<TxIndentationOptionsDialog>();
}
TxXMLCompletionOptionsDialog *GetXMLCompletionOptionsDialog() {
    return OptionsDialogMadeOnce<TxXMLCompletionOptionsDialog>();
}
TxXMLValidationOptionsDialog *GetXMLValidationOptionsDialog() {
    return OptionsDialogMadeOnce<TxXMLValidationOptionsDialog>();
}
TxXPathEvaluationOptionsDialog *GetXPathEvaluationOptionsDialog() {
    return OptionsDialogMadeOnce<TxXPathEvaluationOptionsDialog>();
}
TxXSLTTransformationOptionsDialog *GetXSLTTransformationOptionsDialog() {
    return OptionsDialogMadeOnce<TxXSLTTransformationOptionsDialog>();
}
// As with the getters above, the type argument alone picks the dialog, so another preferences
// dialog without wiring needs no more than a line like this.
TyLanguageOptionsDialog *GetLanguageOptionsDialog() { return OptionsDialogMadeOnce<TyLanguageOptionsDialog>(); }
