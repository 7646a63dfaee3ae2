#pragma once
// The smart outline page stack: per editor a hidden quality bar and a smart
// outline, which takes the stack's popup menu.

#include "Windows/Views/QualityBar_xT.h"
#include "Windows/Views/XMLPageStack_y.h"
#include "Windows/Views/XMLSmartOutline_y.h"

#include <QPointer>

#include <QMenu>

class IyXMLSmartOutline : public virtual IyXMLStackPage {
public:
    virtual TxQualityBar *getQualityBar() = 0;
    virtual TyXMLSmartOutline *getXMLSmartOutline() = 0;
};

class TyXMLSmartOutlineStack : public TyXMLPageStack {
    Q_OBJECT
public:
    explicit TyXMLSmartOutlineStack(QWidget *Owner = nullptr) : TyXMLPageStack(Owner) {}
    Ref<IyXMLSmartOutline> getCurrentXMLSmartOutline() const { return getCurrentPage().as<IyXMLSmartOutline>(); }
    QMenu *getPopupMenu() const { return _PopupMenu; }
    // Every page's smart outline takes it; later pages too.
    virtual void setPopupMenu(QMenu *Value);

protected:
    Ref<IyXMLStackPage> MakePage(const QString &GUID, QWidget *Panel) override;
    // Empties the tree; the quality bar keeps its message.
    void ClosePage(const Ref<IyXMLStackPage> &Page) override;

private:
    QPointer<QMenu> _PopupMenu;
};
