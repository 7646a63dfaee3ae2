#pragma once
// The outline page stack: one outline per editor, all following the stack's
// show flags, each with a hidden quality bar that the view synchronisation
// tells whether the text was well-formed.

#include "Windows/Views/QualityBar_xT.h"
#include "Windows/Views/XMLOutline_y.h"
#include "Windows/Views/XMLPageStack_y.h"

#include <QMenu>
#include <QPointer>

class IyXMLOutlineWrapper : public virtual IyXMLStackPage {
public:
    virtual TxQualityBar *getQualityBar() = 0;
    virtual TyXMLOutline *getXMLOutline() = 0;
};

class TyXMLOutlineStack : public TyXMLPageStack {
    Q_OBJECT
public:
    explicit TyXMLOutlineStack(QWidget *Owner = nullptr) : TyXMLPageStack(Owner) {}

    Ref<IyXMLOutlineWrapper> getCurrentXMLOutlineWrapper() const { return getCurrentPage().as<IyXMLOutlineWrapper>(); }
    bool getShowAttributes() const { return _ShowAttributes; }
    void setShowAttributes(bool Value);
    bool getShowComment() const { return _ShowComment; }
    void setShowComment(bool Value);
    bool getShowElementName() const { return _ShowElementName; }
    void setShowElementName(bool Value);
    bool getShowText() const { return _ShowText; }
    void setShowText(bool Value);
    // The popup of every page's outline, shown where the outline is
    // right-clicked; later pages take it too.
    QMenu *getPopupMenu() const { return _PopupMenu; }
    void setPopupMenu(QMenu *Value);

protected:
    Ref<IyXMLStackPage> MakePage(const QString &GUID, QWidget *Panel) override;
    void ClosePage(const Ref<IyXMLStackPage> &Page) override;

private:
    template <class F> void ForEachOutline(F &&Each);
    bool _ShowAttributes = true, _ShowComment = true, _ShowElementName = true, _ShowText = true;
    QPointer<QMenu> _PopupMenu;
};
