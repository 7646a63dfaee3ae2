#pragma once
// The Model tool window: the content model of the element at the caret, one
// model inspector page per editor, and a toolbar that shows or hides the
// attribute rows of every page. Attributes start hidden.

#include "ToolWindows/InspectorToolWindows_y.h"
#include "Windows/Views/XMLModelInspectorStack_y.h"

class TActionManagerW;
class TActionToolBarW;
class TActionW;
class TySVGImageListComponent;

class TyModelToolWindow : public TyInspectorToolWindow {
    Q_OBJECT
public:
    explicit TyModelToolWindow(QWidget *Owner = nullptr);
    ~TyModelToolWindow() override;
    static TyWindowClass WindowClass();
    // The window's key in the window manager and the layout file.
    static QString WindowGUID();

    TyXMLModelInspectorStack *XMLModelInspectorStack = nullptr;
    TActionToolBarW *ActionToolBar = nullptr;
    TActionManagerW *ActionManagerW = nullptr;
    TActionW *ShowAttributesAction = nullptr;
    TySVGImageListComponent *ToolBarSVGImageList = nullptr;
    TySVGImageListComponent *ToolBarSVGImageListSmall = nullptr;

protected:
    TyXMLPageStack *getStack() override;
    // The first opening turns the stack's attributes off once.
    void OpenWindowAttachViewImagesEvent() override;
};

// The window once the window manager made it; none before.
extern TyModelToolWindow *yModelToolWindow;
