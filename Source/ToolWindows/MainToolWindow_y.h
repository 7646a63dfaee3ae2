#pragma once
// The main window of the program. The window manager makes it while the
// layout is read at start-up. Opening it reads the option flags of the
// command layer from "Preferences.xml", reopens each editor group's
// documents of the previous run (with "reopen_files" exactly "true": the
// page each group shows at once, the others after the window's first paint)
// and opens the documents named on the command line; a start as a service
// (-Embedding) opens nothing. Closing asks about unsaved documents and an
// untitled project once, then writes the group lists, the flags and the
// layout, and closes the documents without asking again.
//
// It holds the settings models, the status bar, the toolbar, the update
// check and its start-up timer, and the handlers of the editors' drops and
// hyperlinks and of the desktop's requests to open a document. It reaches
// the command layer only through Files().

#include "Collections/StringList_y.h"
#include "IO/URL_y.h"
#include "System/AutoUpdate_xI.h"
#include "Workbench/Elbow_y.h"
#include "Workbench/WindowManager_y.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class QMenuBar;
class QTimer;
class TActionManagerW;
class TActionToolBarW;
class TPageControlW;
class TxEditor;
class TxEditorHelper;
class TxStatusBar;
class TyMainToolWindowActions;
class TyModelD;
class TyModelM;
class TySVGImageList;
class TySVGImageListComponent;

class TyMainToolWindow : public TyWindow {
    Q_OBJECT
public:
    TyMainToolWindow();
    ~TyMainToolWindow() override;

    // The workspace options to the bars, the navigator and error-bar flags
    // to the documents.
    void UpdateToolbars();
    // Adds the text-wrap option to the command layer's text options when the
    // editor setting "text_wrap" is "true"; never removes it.
    void UpdateRealTextWrapOption();
    // Writes the XML catalog file from "XMLCatalogs.xml" and rebuilds the
    // process-wide catalog.
    void UpdateXMLCatalog();
    // Opens a path or URL handed over by the desktop; a failure is shown as
    // a warning.
    void DDEEvent(const QString &PathOrURL);
    // A drop on an editor goes to the page control of its group.
    void EditorDragDropEvent(TxEditor *Sender, const Ref<IyObject> &DragDropEvent, bool &Accept);
    // Opens the target of an editor's hyperlink and goes to its place; to
    // the browser when asked, for http, https and mailto only.
    void EditorOpenHyperlinkEvent(TxEditor *Sender, const Ref<IyObject> &HyperlinkLocationTarget, bool ShowInBrowser);
    // A grammar is being built: the text in the status bar, at once.
    void XMLSyntaxManagerBuildingEvent(const QString &Text);

    // The close question: refused while the message loop does not run;
    // granted without asking once confirmed; otherwise the command layer
    // asks to save the documents and then an untitled project.
    bool FormCloseQuery();
    // The editor groups' documents of the previous run, then the last active
    // one focused. Only the page each group shows (the last active document
    // in its group, the first page in the others) opens here; the rest wait
    // for the window's first paint, the user's first input or the close,
    // whichever comes first (FinishReopening).
    void ReopenEditorGroups();
    // Opens the documents that ReopenEditorGroups left waiting, each at its
    // place in its group, keeping the pages shown and the focus; nothing
    // when none wait.
    void FinishReopening();
    bool getIsReopening() const { return !_PendingReopen.empty(); }
    void OpenCommandLineURLs();
    // The lists of the three groups (URL texts); only with "reopen_files"
    // exactly "true".
    void WriteEditorGroups(const QStringList URLs[3]);
    // The answers of the update check.
    void AutoUpdateReady(IxAutoUpdate *Sender, bool Silent);
    void AutoUpdateError(IxAutoUpdate *Sender, bool Silent, const QString &Error);
    void TimerAutoUpdateTimer();

    // The non-empty parts of "(project)" (a named or untitled project) and
    // the product name, joined with " - ".
    static QString Caption();
    static TyWindowClass WindowClass();
    // The URL texts of the documents opened from the command line or the
    // desktop, in order.
    QStringList getOpenedURLs() const;
    // The main docking area.
    TyElbow *getMainElbow() { return _Elbow; }
    QMenuBar *menuBar() { return _MenuBar; }
    TActionToolBarW *getToolbar() { return _Toolbar; }
    TxStatusBar *getStatusBar() { return _StatusBar; }
    TActionManagerW *getActionManagerW() { return _ActionManagerW; }
    // The actions, menus and toolbar items.
    TyMainToolWindowActions *getActions() { return _Actions; }
    // The action icons, then the file-type icons from index 29.
    TySVGImageList *getSmallSVGImageList();
    TySVGImageListComponent *getLargeSVGImageList() { return _SVGImageListLarge; }
    TyModelD *getWorkspaceModel() { return _WorkspaceModel; }
    TyModelD *getGeneralSettingsModel() { return _GeneralSettingsModel; }
    TyModelD *getEditorSettingsModel() { return _EditorSettingsModel; }
    TyModelD *getServersModel() { return _ServersModel; }
    TyModelD *getSnippetsModel() { return _SnippetsModel; }
    TyModelD *getXMLCatalogsModel() { return _XMLCatalogsModel; }
    TyModelD *getFrameworksModel() { return _FrameworksModel; }
    TyModelD *getScenariosByXMLModel() { return _ScenariosByXMLModel; }
    TyModelD *getScenariosByXSLTModel() { return _ScenariosByXSLTModel; }
    // The rows of the file history (the null table while the workspace
    // settings have none).
    Ref<IyStringList> getFileHistoryList();
    TyModelM *getFileHistoryModel() { return _FileHistoryModel; }
    Ref<IxAutoUpdate> getAutoUpdate() { return _AutoUpdate; }
    QTimer *getTimerAutoUpdate() { return _TimerAutoUpdate; }
    // How many times a reopened group's tabs were laid out (once per group
    // and pass).
    int32_t getReopenLayoutCount() const { return _ReopenLayoutCount; }

    void OpenWindowReadSettingsEvent() override;
    void CloseWindowWriteSettingsEvent() override;
    void CloseWindowCloseEvent() override;
    void ShowWindowEvent() override;

protected:
    // The command line's service start and documents (tests give their own).
    virtual bool IsEmbedding();
    virtual Ref<IyFastObjectList<IyURL>> CommandLineURLs();

    void closeEvent(QCloseEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // Every option of the reading table into the command layer.
    void ReadSettings();
    // Every option back; a setting that cannot be written is reported once
    // with the others that failed, and the rest are still written.
    void WriteSettings();
    bool OpenURL(const Ref<IyURL> &URL);
    void EditorHelperChanged();
    void ScreensChanged();
    void StoreVersions(bool Latest, const QString &Version);

    bool _Shown = false;
    QMenuBar *_MenuBar = nullptr;
    TActionToolBarW *_Toolbar = nullptr;
    TyElbow *_Elbow = nullptr;
    TxStatusBar *_StatusBar = nullptr;
    TActionManagerW *_ActionManagerW = nullptr;
    TyMainToolWindowActions *_Actions = nullptr;
    TySVGImageListComponent *_SVGImageListLarge = nullptr;
    TyModelD *_WorkspaceModel = nullptr;
    TyModelM *_FileHistoryModel = nullptr;
    TyModelM *_WorkspaceEditorGroupModels[3] = {};
    TyModelD *_GeneralSettingsModel = nullptr;
    TyModelD *_EditorSettingsModel = nullptr;
    TyModelD *_FontSettingsModel = nullptr;
    TyModelD *_IndentationSettingsModel = nullptr;
    TyModelD *_XMLCompletionSettingsModel = nullptr;
    TyModelD *_XMLFormattingSettingsModel = nullptr;
    TyModelD *_BarsSettingsModel = nullptr;
    TyModelD *_ServersModel = nullptr;
    TyModelD *_SnippetsModel = nullptr;
    TyModelD *_XMLCatalogsModel = nullptr;
    TyModelD *_FrameworksModel = nullptr;
    TyModelD *_ScenariosByXMLModel = nullptr;
    TyModelD *_ScenariosByXSLTModel = nullptr;
    TxEditorHelper *_EditorHelper = nullptr;
    Ref<IxAutoUpdate> _AutoUpdate;
    QTimer *_TimerAutoUpdate = nullptr;
    QStringList _OpenedURLs;
    int32_t _ReopenLayoutCount = 0;
    // A group's documents of the previous run still to be opened: their
    // rows in the group's list, and which rows are open already.
    struct TyPendingReopen {
        QPointer<TPageControlW> Pages;
        std::vector<std::pair<int32_t, Ref<IyURL>>> Rows;
        std::vector<bool> Opened;
    };
    std::vector<TyPendingReopen> _PendingReopen;
    // Calls FinishReopening on the first paint or input (see there).
    QPointer<QObject> _ReopenTrigger;
    // The last mouse move seen by the application filter.
    QPoint _LastMouseMovePos{-1, -1};
    qint64 _LastMouseMoveButtons = -1;
    QObject *_LastMouseMoveReceiver = nullptr;
};

// The main window while it exists.
extern TyMainToolWindow *yMainToolWindow;
// Set once the user agreed to close (or the session's end decided it): later
// close requests are granted without asking.
extern bool CloseConfirmed;

// Closes the main window once no command runs. The boxes and menus open are
// cancelled first, so that the command that opened one returns over the
// documents and windows it began with instead of finding them closed under
// it; the close waits for it. BeforeClose runs right before the close.
void CloseMainWindowAfterCommands(std::function<void()> BeforeClose = nullptr);
// A command runs, or a box or menu is open: a close now would pull the
// documents and windows from under it.
bool CommandsOrBoxesOpen();
