#pragma once
// The XPath evaluator's page stack: per editor an expression field, a label
// under it for the last message and the result list filling the rest, so
// each document keeps its own expression, message and results. The stack
// evaluates nothing: the view synchronisation reads the field, opens the
// list and the label, and keeps the page's version current.
//
// A page's panel holds the top panel (child 0: the field, then the label)
// and the result list (child 1); the getters read those positions and yield
// none for a missing or foreign child.

#include "Windows/Views/XMLDOMNodeListBoxW_y.h"
#include "Windows/Views/XMLErrorLabel_y.h"
#include "Windows/Views/XMLPageStack_y.h"
#include "Windows/Views/XPathEditor_y.h"

class QAction;
class QMenu;
class TySVGImageList;
class TPanelW;

class IyXPathEvaluator : public virtual IyXMLStackPage {
public:
    // The one sizing rule: the top panel as high as the field and the label,
    // the label right under the field with its left and width.
    virtual void Layout() = 0;
    virtual QAction *getAction() = 0;
    virtual void setAction(QAction *Value) = 0;
    virtual TPanelW *getTopPanel() = 0;
    virtual TyXPathEditor *geTyXPathEditor() = 0;
    virtual TXMLDOMNodeListBoxW *getXMLDOMNodeListBox() = 0;
    virtual TyXMLErrorLabel *getXMLErrorLabel() = 0;
};

class TyXPathEvaluatorStack : public TyXMLPageStack {
    Q_OBJECT
public:
    explicit TyXPathEvaluatorStack(QWidget *Owner = nullptr) : TyXMLPageStack(Owner) {}

    // Every page's Layout (the window laid itself out again).
    virtual void UpdateLayoutAll();
    virtual bool Find(TyXMLErrorLabel *XMLErrorLabel, Ref<IyXPathEvaluator> &Page);
    virtual bool Find(TyXPathEditor *XPathEditor, Ref<IyXPathEvaluator> &Page);
    virtual void EditSizeEvent(TyXPathEditor *Sender);
    virtual void XMLErrorLabelSizeEvent(TyXMLErrorLabel *Sender);
    Ref<IyXPathEvaluator> getXPathEvaluator(const QString &GUID) const { return FindPage(GUID).as<IyXPathEvaluator>(); }
    Ref<IyXPathEvaluator> getCurrentXPathEvaluator() const { return getCurrentPage().as<IyXPathEvaluator>(); }

    // Each setter applies to every page at once and to pages made later,
    // but Action: a new page starts without one.
    bool getShowAttributes() const { return _ShowAttributes; }
    void setShowAttributes(bool Value);
    bool getShowElementName() const { return _ShowElementName; }
    void setShowElementName(bool Value);
    bool getShowText() const { return _ShowText; }
    void setShowText(bool Value);
    bool getShowXPaths() const { return _ShowXPaths; }
    void setShowXPaths(bool Value);
    QAction *getAction() const { return _Action; }
    void setAction(QAction *Value);
    QMenu *getPopupMenu() const { return _PopupMenu; }
    void setPopupMenu(QMenu *Value);
    TySVGImageList *getSeverityImages() const { return _SeverityImages; }
    void setSeverityImages(TySVGImageList *Value);

protected:
    Ref<IyXMLStackPage> MakePage(const QString &GUID, QWidget *Panel) override;
    // The labels and lists empty; the expressions stay.
    void ClosePage(const Ref<IyXMLStackPage> &Page) override;

private:
    template <class F> void ForEachEvaluator(F &&Each);
    bool _ShowAttributes = true, _ShowElementName = true, _ShowText = true, _ShowXPaths = false;
    QAction *_Action = nullptr;
    QMenu *_PopupMenu = nullptr;
    TySVGImageList *_SeverityImages = nullptr;
};
