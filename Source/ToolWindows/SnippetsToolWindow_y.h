#pragma once
// The Snippets tool window: the user's snippets (name, shortcut, text) in a
// list bound to the snippets settings; a double click or Enter on a snippet
// inserts its text at the caret of the active document. Its toolbar opens
// the manage-snippets dialog. It is hidden until View > Snippets shows it
// and reads and writes no settings of its own.

#include "Workbench/ToolWindow_y.h"
#include "Workbench/WindowManager_y.h"

class TActionManagerW;
class TActionPopupMenuW;
class TActionToolBarW;
class TActionW;
class TySnippetsInspector;
class TySVGImageListComponent;
class TyModelT;

class TySnippetsToolWindow : public TyToolWindow {
    Q_OBJECT
public:
    explicit TySnippetsToolWindow(QWidget *Owner = nullptr);
    ~TySnippetsToolWindow() override;
    static TyWindowClass WindowClass();
    // The window's key in the window manager and the layout file.
    static QString WindowGUID();

    // Inserts the current snippet's text into the active document; nothing
    // without a current snippet or a document that takes one.
    void SnippetsInspectorDoubleClick();

    TActionToolBarW *ActionToolBar = nullptr;
    TySnippetsInspector *SnippetsInspector = nullptr;
    TyModelT *SnippetsModel = nullptr;
    TActionManagerW *ToolWindowActionManagerW = nullptr;
    TActionW *ManageSnippetsAction = nullptr;
    TySVGImageListComponent *ToolBarSVGImageList = nullptr;

protected:
    void OpenWindowAttachModelsEvent() override;
};

// The Snippets window once the window manager made it; none before.
extern TySnippetsToolWindow *ySnippetsToolWindow;

// Makes the Snippets window when needed, shows it with the focus in its list
// and gives it back; none when the window manager cannot make it.
TySnippetsToolWindow *ShowSnippetsToolWindow();
