#pragma once
// The tool windows that show per-document views of the active editor: each
// holds a page stack with one page per editor page, kept in step with its
// own visibility. Showing a window gives the active editor's page its view
// (filled by the next synchronisation pass); hiding it empties every page.
// Both happen with the synchronisation stopped.

#include "Windows/Views/XMLElementInspectorStack_y.h"
#include "Windows/Views/XMLEntitiesInspectorStack_y.h"
#include "Windows/Views/XMLOutlineStack_y.h"
#include "Workbench/ToolWindow_y.h"
#include "Workbench/WindowManager_y.h"

class TActionManagerW;
class TActionPopupMenuW;
class TActionToolBarW;
class TActionW;
class TySVGImageListComponent;
class TyXMLPageStack;

// What the four windows share.
class TyInspectorToolWindow : public TyToolWindow {
    Q_OBJECT
public:
    explicit TyInspectorToolWindow(QWidget *Owner = nullptr) : TyToolWindow(Owner) {}

protected:
    void ShowWindowEvent() override;
    void HideWindowEvent() override;
    virtual TyXMLPageStack *getStack() = 0;
};

class TyOutlineToolWindow : public TyInspectorToolWindow {
    Q_OBJECT
public:
    explicit TyOutlineToolWindow(QWidget *Owner = nullptr);
    ~TyOutlineToolWindow() override;
    static TyWindowClass WindowClass();
    // The window's key in the window manager and the layout file.
    static QString WindowGUID();

    TyXMLOutlineStack *XMLOutlineStack;
    // The toolbar, commands and popup over the current page's outline
    // (InspectorToolWindows_y_Outline.cpp).
    TActionToolBarW *ActionToolBar = nullptr;
    TActionManagerW *ToolWindowActionManagerW = nullptr;
    TActionW *CollapseTreeAction = nullptr, *CollapseNodeAction = nullptr, *CollapseOneMoreLevelAction = nullptr;
    TActionW *ExpandTreeAction = nullptr, *ExpandNodeAction = nullptr, *ExpandOneMoreLevelAction = nullptr;
    TActionW *ShowElementName = nullptr, *ShowAttributesAction = nullptr, *ShowCommentsAction = nullptr;
    TActionW *ShowTextAction = nullptr;
    TActionW *CopyAction = nullptr, *CopyXPathAction = nullptr;
    TActionPopupMenuW *PopupMenu = nullptr;
    TySVGImageListComponent *ToolBarSVGImageList = nullptr, *ToolBarSVGImageListSmall = nullptr;

protected:
    TyXMLPageStack *getStack() override;
    void OpenWindowCreatePopupsEvent() override;

private:
    void CreateCommands();
};

class TyAttributesToolWindow : public TyInspectorToolWindow {
    Q_OBJECT
public:
    explicit TyAttributesToolWindow(QWidget *Owner = nullptr);
    ~TyAttributesToolWindow() override;
    static TyWindowClass WindowClass();
    static QString WindowGUID();

    TyXMLElementInspectorStack *XMLElementInspectorStack;

protected:
    TyXMLPageStack *getStack() override;
};

class TyEntitiesToolWindow : public TyInspectorToolWindow {
    Q_OBJECT
public:
    explicit TyEntitiesToolWindow(QWidget *Owner = nullptr);
    ~TyEntitiesToolWindow() override;
    static TyWindowClass WindowClass();
    static QString WindowGUID();

    TyXMLEntitiesInspectorStack *XMLEntitiesInspectorStack;

protected:
    TyXMLPageStack *getStack() override;
};

// The windows once the window manager made them; none before.
extern TyOutlineToolWindow *yOutlineToolWindow;
extern TyAttributesToolWindow *yAttributesToolWindow;
extern TyEntitiesToolWindow *yEntitiesToolWindow;
