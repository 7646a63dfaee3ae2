#pragma once
// The dialog factory: one getter per dialog; the dialog is made at the first
// call and reused until program end, so it keeps its state between uses. Each
// call sets what depends on the call (title, filter, folders).

#include "Windows/Dialogs/FileDialogs_y.h"

#include <functional>

class TActionManagerW;
class TSaveFileDialogForXMLFiles;
class TSetupXSLTransformationDialog;
class TxPrintPageNotifier;
class TOpenURLDialog;
class TyOpenFromFTPOrWebDAVServerDialog;
class TySaveToFTPOrWebDAVServerDialog;
class IyURL;
struct TyGUID;
template <class T> class Ref;
class TyLoginDialog;
class TyServersDialog;
class TyModel;
class TySaveAllFilesDialog;
class TxColorsOptionsDialog;
class TxFontsOptionsDialog;
class TxXMLFormattingOptionsDialog;
class TActionMainMenuBarW;
class TyDialogWindow;
class QWidget;
class TxGeneralOptionsDialog;
class TxEditorOptionsDialog;
class TxWorkspaceOptionsDialog;
class TxIndentationOptionsDialog;
class TxXMLCompletionOptionsDialog;
class TxXMLValidationOptionsDialog;
class TxXPathEvaluationOptionsDialog;
class TxXSLTTransformationOptionsDialog;
class TyLanguageOptionsDialog;

// How a dialog's border is designed and how it is to appear.
enum class TyDialogKind : uint8_t { dkNone, dkDialog, dkSingle, dkSizeable };

// Called by every getter of a form right after the form is made: fonts,
// border by Kind (dkSizeable: resizable, no minimise or maximise button), the
// caption decoded (DecodeDialogCaption) into the window title.
void PrepareDialogForm(QWidget *Form, TyDialogKind Kind);
// A caption beginning with "#" is a list of decimal UTF-16 codes, each
// introduced by "#" ("#72#105" is "Hi"); any other caption stands as it is.
QString DecodeDialogCaption(const QString &Caption);

// FilterIndex when it is 1 or more; otherwise the number of entries of Filter
// (the last one, usually "All Files").
int32_t GetFilterIndexOrLast(const QString &Filter, int32_t FilterIndex);

TOpenFileDialog *GetOpenFileDialog(const QString &Title, const QString &Filter, int32_t FilterIndex,
                                   const QString &InitialDir, bool MultiSelect, PUnicodeString InitialDirStorage);
TOpenFileDialog *GetOpenFileDialogNoStorage(const QString &Title, const QString &Filter, int32_t FilterIndex,
                                            const QString &InitialDir, bool MultiSelect);
TSaveFileDialog *GetSaveFileDialog(const QString &Title, const QString &Filter, int32_t FilterIndex,
                                   const QString &InitialDir, PUnicodeString InitialDirStorage);
TSaveFileDialog *GetSaveFileDialogNoStorage(const QString &Title, const QString &Filter, int32_t FilterIndex,
                                            const QString &InitialDir);
TSaveFileDialogForXMLFiles *GetSaveFileDialogForXMLFiles(const QString &Title, const QString &Filter,
                                                         int32_t FilterIndex, const QString &InitialDir);
// The getters of forms wire what they are given (action manager, models)
// only when they make the dialog: the first call's values stay.
// Emptied at every call.
TySaveAllFilesDialog *GetSaveAllFilesDialog(TActionManagerW *ActionManager);
// The mode flags are set at every call.
TSetupXSLTransformationDialog *GetSetupXSLTransformationDialog(TActionManagerW *ActionManager, bool ByXML, bool ByXSLT);
// Asked by the login manager on the UI thread; keeps the texts of its last use.
TyLoginDialog *GetLoginDialog();
TOpenURLDialog *GetOpenURLDialog();
// The servers model is set at every call.
TyServersDialog *GetServersDialog(TyModel *ServersModel);
// The server file dialogs: one wrapper per purpose (a GUID of the caller),
// which keeps its own last place and state from one use to the next. The
// servers model is wired when the wrapper is made. Whatever filter a caller
// passes, the dialog offers all files alone. The save dialog proposes the
// document's name and folder (never its password), else "*.*" and no folder.
TyOpenFromFTPOrWebDAVServerDialog *
GetOpenFromFTPOrWebDAVServerDialog(const TyGUID &PurposeGUID, TActionManagerW *ActionManager, TyModel *ServersModel,
                                   const QString &Caption, const QString &Filter, int32_t FilterIndex,
                                   const QString &InitialFolder, bool MultiSelect, QByteArray *InitialFolderStorage);
TyOpenFromFTPOrWebDAVServerDialog *
GetOpenFromFTPOrWebDAVServerDialogNoStorage(const TyGUID &PurposeGUID, TActionManagerW *ActionManager,
                                            TyModel *ServersModel, const QString &Caption, const QString &Filter,
                                            int32_t FilterIndex, const QString &InitialFolder, bool MultiSelect);
TySaveToFTPOrWebDAVServerDialog *GetSaveToFTPOrWebDAVServerDialog(const TyGUID &PurposeGUID,
                                                                  TActionManagerW *ActionManager, TyModel *ServersModel,
                                                                  const QString &Caption, const QString &Filter,
                                                                  int32_t FilterIndex, const Ref<IyURL> &DocumentURL,
                                                                  QByteArray *InitialFolderStorage);
TySaveToFTPOrWebDAVServerDialog *
GetSaveToFTPOrWebDAVServerDialogNoStorage(const TyGUID &PurposeGUID, TActionManagerW *ActionManager,
                                          TyModel *ServersModel, const QString &Caption, const QString &Filter,
                                          int32_t FilterIndex, const Ref<IyURL> &DocumentURL);
// The colours, font and XML formatting preferences. The font dialog keeps
// the menu bar of its first call.
TxColorsOptionsDialog *GetColorsOptionsDialog();
TxFontsOptionsDialog *GetFontsOptionsDialog(TActionMainMenuBarW *ActionMainMenuBar);
TxXMLFormattingOptionsDialog *GetXMLFormattingOptionsDialog();
// The print progress window every layer shares.
TxPrintPageNotifier *GetPrintPageNotifier();
// The preferences dialogs: the opening command fills them at each use.
TxGeneralOptionsDialog *GetGeneralOptionsDialog();
TxEditorOptionsDialog *GetEditorOptionsDialog();
TxWorkspaceOptionsDialog *GetWorkspaceOptionsDialog();
TxIndentationOptionsDialog *GetIndentationOptionsDialog();
TxXMLCompletionOptionsDialog *GetXMLCompletionOptionsDialog();
TxXMLValidationOptionsDialog *GetXMLValidationOptionsDialog();
TxXPathEvaluationOptionsDialog *GetXPathEvaluationOptionsDialog();
TxXSLTTransformationOptionsDialog *GetXSLTTransformationOptionsDialog();
TyLanguageOptionsDialog *GetLanguageOptionsDialog();

// Tests answer the dialogs instead of a person: when set, every Execute and
// ShowModal of the dialogs above calls the hook instead of showing the
// dialog. The hook may set what a person would choose through the dialog's
// own setters (setSelectedFiles, setFileName, ItemSelected, setFileChecked…)
// and answers the modal result: for Execute, nonzero is "accepted"; for
// ShowModal, idYes, idNo, idCancel or idOK. Empty restores real dialogs.
using TyDialogAnswerHook = std::function<int(QObject &Dialog)>;
void SetDialogAnswerHook(TyDialogAnswerHook Hook);
// The hook, when set; Execute and ShowModal ask it first.
const TyDialogAnswerHook &DialogAnswerHook();

// The find, replace and go-to-line dialogs: modeless tool windows over the
// main window, made once. The action manager is the main window's.
class TxFindDialog;
class TxSearchReplaceDialog;
class TxSearchReplaceAllDialog;
class TGoToLineDialog;
TxFindDialog *GetFindDialog(TActionManagerW *ActionManager);
TxSearchReplaceDialog *GetSearchReplaceDialog(TActionManagerW *ActionManager);
TxSearchReplaceAllDialog *GetSearchReplaceAllDialog(TActionManagerW *ActionManager);
TGoToLineDialog *GetGoToLineDialog();
// The dialog when it has been made; null before the first request.
TxFindDialog *FindDialogIfMade();
TxSearchReplaceDialog *SearchReplaceDialogIfMade();
