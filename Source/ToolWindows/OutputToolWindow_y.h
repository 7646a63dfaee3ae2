#pragma once
// The Output tool window: what a transformation wrote and the messages it
// gave. Its page control OutputPageControlW holds six pages: an empty page
// (StdClearPage) shown while there is nothing, the error tree and error text
// pages, the fatal error text page, the output text page and the message
// tree page; the text pages hold read-only editors. The transformation's
// sink fills them and sets captions and tabs. One instance exists at most;
// yOutputToolWindow reaches it once the window manager has made it.

#include "Drawing/SVGImageList_y.h"
#include "Sync/ToolResultWindows_y.h"
#include "Workbench/ToolWindow_y.h"
#include "Workbench/WindowManager_y.h"

class TActionManagerW;
class TActionPopupMenuW;
class TActionW;
class TPageControlW;
class TPageW;
class TxEditor;
class TyXMLErrorTreeViewW;

class TyOutputToolWindow : public TyToolWindow, public IyToolsOutputWindow {
    Q_OBJECT
public:
    explicit TyOutputToolWindow(QWidget *Owner = nullptr);
    ~TyOutputToolWindow() override;

    // Through the window manager, without the focus; a window that the
    // manager does not know is only shown.
    void Show() override;
    TPageControlW *getOutputPageControlW() override { return OutputPageControlW; }
    TPageW *getStdClearPage() override { return StdClearPage; }
    TPageW *getStdErrTreeViewPage() override { return StdErrTreeViewPage; }
    TPageW *getStdErrTextPage() override { return StdErrTextPage; }
    TPageW *getStdFatalTextPage() override { return StdFatalTextPage; }
    TPageW *getStdOutTextPage() override { return StdOutTextPage; }
    TPageW *getStdMessTreeViewPage() override { return StdMessTreeViewPage; }
    TxEditor *getStdOutTextEditor() override { return StdOutTextEditor; }
    TyXMLErrorTreeView &getStdMessTreeView() override;
    TyXMLErrorTreeView &getStdErrTreeView();

    // Only the empty page is left, active and without tabs; with Clear the
    // text editors are emptied and the trees closed as well.
    void HidePages(bool Clear);
    // The error tree or error text page becomes visible and active; with
    // Clear the error text editor is emptied first.
    void ShowStdErrTreeViewPage(bool Clear);
    void ShowStdErrTextPage(bool Clear);

    // The window class the window manager makes the Output window of.
    static TyWindowClass WindowClass();

    TPageControlW *OutputPageControlW = nullptr;
    TPageW *StdClearPage = nullptr;
    TPageW *StdErrTreeViewPage = nullptr;
    TPageW *StdErrTextPage = nullptr;
    TPageW *StdFatalTextPage = nullptr;
    TPageW *StdOutTextPage = nullptr;
    TPageW *StdMessTreeViewPage = nullptr;
    TyXMLErrorTreeViewW *StdErrTreeView = nullptr;
    TxEditor *StdErrTextEditor = nullptr;
    TxEditor *StdFatalTextEditor = nullptr;
    TxEditor *StdOutTextEditor = nullptr;
    TyXMLErrorTreeViewW *StdMessTreeView = nullptr;
    // Warning, error, success.
    TySVGImageList SeverityImages;
    // Copy from whichever editor or tree has the focus; disabled elsewhere.
    TActionManagerW *ActionManagerW = nullptr;
    TActionW *CopyAction = nullptr;
    TActionPopupMenuW *PopupMenu = nullptr;

protected:
    // Validate-as-you-type lists a stylesheet's errors here while the window
    // is shown: showing or hiding it restarts the synchronisation.
    void ShowWindowEvent() override;
    void HideWindowEvent() override;
    // The rows take their markers with them while the editors still exist.
    void CloseWindowCloseEvent() override;

private:
    void ShowPage(TPageW *Page, bool Clear);
};

// The one Output window; none until it is made and after it is gone.
extern TyOutputToolWindow *yOutputToolWindow;
