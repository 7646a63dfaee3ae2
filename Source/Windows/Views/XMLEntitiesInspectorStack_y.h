/*
 * Narrows the general page stack to entities pages: the overrides make and close them, and the
 * current page is cast to the interface that gives out its grid.
 */
#pragma once
// The entities page stack: one entities grid per editor.

#include "Windows/Views/XMLEntitiesInspector_y.h"
#include "Windows/Views/XMLPageStack_y.h"

class IyXMLEntitiesInspector : public virtual IyXMLStackPage {
public:
    // Null once the page has been closed, so test it before use.
    virtual TyXMLEntitiesInspector *getXMLEntitiesInspector() = 0;
};

class TyXMLEntitiesInspectorStack : public TyXMLPageStack {
    Q_OBJECT
public:
    explicit TyXMLEntitiesInspectorStack(QWidget *Owner = nullptr) : TyXMLPageStack(Owner) {}
    Ref<IyXMLEntitiesInspector> getCurrentXMLEntitiesInspector() const {
        return getCurrentPage().as<IyXMLEntitiesInspector>();
    }

protected:
    Ref<IyXMLStackPage> MakePage(const QString &GUID, QWidget *Panel) override;
    void ClosePage(const Ref<IyXMLStackPage> &Page) override;
};
