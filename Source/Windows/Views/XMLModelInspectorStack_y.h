#pragma once
// The content-model page stack: one model inspector per editor, each in the
// text view and showing attributes as the stack says.

#include "Windows/Views/XMLModelInspector_y.h"
#include "Windows/Views/XMLPageStack_y.h"

class IyXMLModelInspector : public virtual IyXMLStackPage {
public:
    virtual TyXMLModelInspector *getXMLModelInspector() = 0;
};

class TyXMLModelInspectorStack : public TyXMLPageStack {
    Q_OBJECT
public:
    explicit TyXMLModelInspectorStack(QWidget *Owner = nullptr) : TyXMLPageStack(Owner) {}
    Ref<IyXMLModelInspector> getCurrentXMLModelInspector() const { return getCurrentPage().as<IyXMLModelInspector>(); }
    bool getShowAttributes() const { return _ShowAttributes; }
    // Every page's inspector follows; later pages take it too.
    virtual void setShowAttributes(bool Value);

protected:
    Ref<IyXMLStackPage> MakePage(const QString &GUID, QWidget *Panel) override;
    void ClosePage(const Ref<IyXMLStackPage> &Page) override;

private:
    bool _ShowAttributes = true;
};
