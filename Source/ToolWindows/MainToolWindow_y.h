#pragma once
// The main window of the program. The window manager makes it while the
// layout is read at start-up; it refuses to close before the message loop
// runs, and its closing writes the settings and the layout and ends the loop.
//
// This first form is a managed window titled with the project and the
// product name: its docking area fills the space below the menu bar, and a
// list below it shows the documents and folders opened (named on the command
// line or handed over by the desktop); its File menu starts a new project in
// a second process or closes the window. The editor windows dock in its
// area; it holds what they ask of it: the status bar, the workspace models,
// the small image list with the file-type icons, and the handlers of the
// editors' drops and hyperlinks.

#include "Collections/StringList_y.h"
#include "IO/URL_y.h"
#include "Workbench/Elbow_y.h"
#include "Workbench/WindowManager_y.h"

class QMenuBar;
class TActionManagerW;
class TxEditor;
class TxStatusBar;
class TyModelD;
class TySVGImageList;

class TyMainToolWindow : public TyWindow {
    Q_OBJECT
public:
    TyMainToolWindow();
    ~TyMainToolWindow() override;

    // Adds the text-wrap option to the command layer's text options when the
    // editor setting "text_wrap" is "true"; never removes it.
    void UpdateRealTextWrapOption();
    // Opens a path or URL handed over by the desktop; a failure is shown as
    // a warning.
    void DDEEvent(const QString &PathOrURL);
    // A drop on an editor goes to the page control of its group.
    void EditorDragDropEvent(TxEditor *Sender, const Ref<IyObject> &DragDropEvent, bool &Accept);
    // Opens the target of an editor's hyperlink (in the browser when asked)
    // and goes to its place.
    void EditorOpenHyperlinkEvent(TxEditor *Sender, const Ref<IyObject> &HyperlinkLocationTarget,
                                  bool ShowInBrowser);

    // The non-empty parts of "(project)" (a named or untitled project) and
    // the product name, joined with " - ".
    static QString Caption();
    static TyWindowClass WindowClass();
    // The URL texts of the documents and folders opened, in order.
    QStringList getOpenedURLs() const;
    // The main docking area.
    TyElbow *getMainElbow() { return _Elbow; }
    QMenuBar *menuBar() { return _MenuBar; }
    TxStatusBar *getStatusBar() { return _StatusBar; }
    TActionManagerW *getActionManagerW() { return _ActionManagerW; }
    // The action icons, then the file-type icons from index 29.
    TySVGImageList *getSmallSVGImageList();
    TyModelD *getWorkspaceModel() { return _WorkspaceModel; }
    // The rows of the file history (the null table while the workspace
    // settings have none).
    Ref<IyStringList> getFileHistoryList();

    // The main window's settings step also saves the layout.
    void CloseWindowWriteSettingsEvent() override;
    void ShowWindowEvent() override;

protected:
    void closeEvent(QCloseEvent *Event) override;

private:
    // The first show: the settings, then the documents named on the command
    // line (not for a service start).
    void OpenWindowReadSettings();
    bool OpenURL(const Ref<IyURL> &URL);
    void WriteSettings();

    bool _Opened = false;
    QMenuBar *_MenuBar = nullptr;
    TyElbow *_Elbow = nullptr;
    TxStatusBar *_StatusBar = nullptr;
    TActionManagerW *_ActionManagerW = nullptr;
    TyModelD *_WorkspaceModel = nullptr;
    TyModelD *_FileHistoryModel = nullptr;
    QStringList _OpenedURLs;
};

// The main window while it exists.
extern TyMainToolWindow *yMainToolWindow;
