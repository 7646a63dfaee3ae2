#pragma once
// The attributes page stack: one attributes grid per editor.

#include "Windows/Views/XMLElementInspector_y.h"
#include "Windows/Views/XMLPageStack_y.h"

class IyXMLElementInspector : public virtual IyXMLStackPage {
public:
    virtual TyXMLElementInspector *getXMLElementInspector() = 0;
};

class TyXMLElementInspectorStack : public TyXMLPageStack {
    Q_OBJECT
public:
    explicit TyXMLElementInspectorStack(QWidget *Owner = nullptr) : TyXMLPageStack(Owner) {}
    Ref<IyXMLElementInspector> getCurrentXMLElementInspector() const {
        return getCurrentPage().as<IyXMLElementInspector>();
    }

protected:
    Ref<IyXMLStackPage> MakePage(const QString &GUID, QWidget *Panel) override;
    void ClosePage(const Ref<IyXMLStackPage> &Page) override;
};
