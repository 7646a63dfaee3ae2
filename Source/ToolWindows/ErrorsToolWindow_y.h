#pragma once
// The Errors tool window: the error tree of the check and validate tools and
// of validate-as-you-type. Its page control shows no tabs; the page
// Page1XMLErrorEditor holds a read-only error text editor, made when the page
// is first picked, and has no tab until something shows it; the other page
// holds the tree. One instance
// exists at most; yErrorsToolWindow reaches it once the window manager has
// made it.

#include "Drawing/SVGImageList_y.h"
#include "Sync/ToolResultWindows_y.h"
#include "Workbench/ToolWindow_y.h"
#include "Workbench/WindowManager_y.h"

class TActionManagerW;
class TxQualityBar;
class TActionPopupMenuW;
class TActionW;
class TPageControlW;
class TPageW;
class TxEditor;
class TyXMLErrorTreeViewW;

class TyErrorsToolWindow : public TyToolWindow, public IyToolsErrorsWindow {
    Q_OBJECT
public:
    explicit TyErrorsToolWindow(QWidget *Owner = nullptr);
    ~TyErrorsToolWindow() override;

    // Through the window manager, without the focus; a window that the
    // manager does not know is only shown.
    void Show() override;
    TyXMLErrorTreeView &getXMLErrorTreeView() override;
    QWidget *getPage1XMLErrorEditor() override;

    // The window class the window manager makes the Errors window of.
    static TyWindowClass WindowClass();

    // Copy: the selected errors, enabled while a row is selected. Select
    // All: every row, always enabled.
    TActionManagerW *ActionManagerW = nullptr;
    TActionW *CopyAction = nullptr;
    TActionW *SelectAllAction = nullptr;
    TActionPopupMenuW *PopupMenu = nullptr;

    // Hidden until a caller gives it a severity; every change picks the
    // page (the text page for cancelled, invisible and fatal, else the tree).
    TxQualityBar *QualityBar = nullptr;
    TPageControlW *PageControlW = nullptr;
    TPageW *Page1XMLErrorEditor = nullptr;
    TxEditor *XMLErrorEditor = nullptr; // none until the text page is picked
    TPageW *Page2XMLErrorTreeView = nullptr;
    TyXMLErrorTreeViewW *XMLErrorTreeView = nullptr;
    // Warning, error, success.
    TySVGImageList SeverityImages;

    // Shows the window without the focus and picks the page by the quality
    // bar's severity; a waiting bar empties the tree and the text first.
    void QualityBarChange();

protected:
    // The rows take their markers with them while the editors still exist.
    void CloseWindowCloseEvent() override;
    // The synchronised views follow the visible windows.
    void ShowWindowEvent() override;
    void HideWindowEvent() override;

private:
    void MakeXMLErrorEditor();
};

// The one Errors window; none until it is made and after it is gone.
extern TyErrorsToolWindow *yErrorsToolWindow;
