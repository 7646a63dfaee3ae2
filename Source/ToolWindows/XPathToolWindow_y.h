#pragma once
// The XPath tool window: the evaluator's page stack under a toolbar with the
// display toggles, the XPath version and processor choices and the XPath
// settings; Copy, Copy XPath and Select All work on the current page's result
// list while it has the focus. The view synchronisation evaluates the active
// page's expression; a new version or processor restarts it, so that the
// expression is evaluated again under the new choice.

#include "Drawing/SVGImageList_y.h"
#include "ToolWindows/InspectorToolWindows_y.h"
#include "Windows/Views/XPathEvaluatorStack_y.h"

class TActionManagerW;
class TActionPopupMenuW;
class TActionToolBarW;
class TActionW;
class TySVGImageListComponent;

class TyXPathToolWindow : public TyInspectorToolWindow {
    Q_OBJECT
public:
    explicit TyXPathToolWindow(QWidget *Owner = nullptr);
    ~TyXPathToolWindow() override;
    static TyWindowClass WindowClass();
    static QString WindowGUID();
    // The versions in the order the choice lists them.
    static const QStringList &XPathVersions();

    TActionToolBarW *ActionToolBar;
    TyXPathEvaluatorStack *XPathEvaluatorStack;
    TActionManagerW *ToolWindowActionManagerW;
    TActionW *ShowElementName, *ShowAttributesAction, *ShowTextAction, *ShowXPath;
    TActionW *ChooseXPathVersion, *ChooseXPathProcessor;
    TActionW *SettingsAction, *CopyAction, *CopyXPathAction, *SelectAllAction, *EvaluateAction;
    TActionPopupMenuW *PopupMenu;
    TySVGImageListComponent *ToolBarSVGImageList;
    // Warning, error, success.
    TySVGImageList SeverityImages;

    // The choices' update handlers: the item's caption and its entries.
    void ChooseXPathVersionUpdate(TActionW *Sender);
    void ChooseXPathProcessorUpdate(TActionW *Sender);
    // The entries' handlers: the caption becomes the choice, then the
    // synchronisation starts again.
    void ChooseXPathVersionExtraExecute(TActionW *Sender);
    void ChooseXPathProcessorExtraExecute(TActionW *Sender);

protected:
    void ShowWindowEvent() override;
    void UpdateLayout() override;
    // The window's focus goes on to the current page's field, where a
    // person showing the window types.
    void focusInEvent(QFocusEvent *Event) override;
    TyXMLPageStack *getStack() override;

private:
    // The result list of the current page while it has the focus.
    TXMLDOMNodeListBoxW *FocusedResultList() const;
    // The toolbar item at Position when it holds Action; logged otherwise.
    bool ItemHolds(int32_t Position, TActionW *Action) const;
};

extern TyXPathToolWindow *yXPathToolWindow;
