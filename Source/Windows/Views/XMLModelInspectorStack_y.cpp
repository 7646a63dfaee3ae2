/*
 * Gives each page a layout and a model inspector inside its panel, and lets the stack reach that
 * inspector again through the page object. MakePage sets the inspector up before anything is
 * opened in it, ClosePage empties it, and setShowAttributes passes the flag on to the pages that
 * exist.
 */
#include "Windows/Views/XMLModelInspectorStack_y.h"

#include <QVBoxLayout>

namespace {

class CyXMLModelInspectorPage : public CyXMLStackPage, public virtual IyXMLModelInspector {
public:
    CyXMLModelInspectorPage(const QString &GUID, QWidget *Panel, TyXMLModelInspector *Inspector)
        : CyXMLStackPage(GUID, Panel), _Inspector(Inspector) {}
    TyXMLModelInspector *getXMLModelInspector() override { return _Inspector; }
    void Close() override {
        // Once closed, the page hands out null, which is why both callers below test the pointer.
        _Inspector = nullptr;
        CyXMLStackPage::Close();
    }

private:
    TyXMLModelInspector *_Inspector;
};

} // namespace

Ref<IyXMLStackPage> TyXMLModelInspectorStack::MakePage(const QString &GUID, QWidget *Panel) {
    auto *layout = new QVBoxLayout(Panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *inspector = new TyXMLModelInspector(Panel);
    inspector->setColorGroup(TyColorGroup::colGroupB);
    inspector->setShowAttributes(_ShowAttributes);
    inspector->setTextView(true);
    layout->addWidget(inspector);
    return New<CyXMLModelInspectorPage>(GUID, Panel, inspector);
}

void TyXMLModelInspectorStack::ClosePage(const Ref<IyXMLStackPage> &Page) {
    if (const Ref<IyXMLModelInspector> page = Page.as<IyXMLModelInspector>())
        if (TyXMLModelInspector *inspector = page->getXMLModelInspector())
            inspector->Close();
}

void TyXMLModelInspectorStack::setShowAttributes(bool Value) {
    // Stored before the walk, because MakePage reads it for pages made later.
    _ShowAttributes = Value;
    ForEachPage([Value](const Ref<IyXMLStackPage> &Page) {
        if (const Ref<IyXMLModelInspector> page = Page.as<IyXMLModelInspector>())
            if (TyXMLModelInspector *inspector = page->getXMLModelInspector())
                inspector->setShowAttributes(Value);
    });
}
