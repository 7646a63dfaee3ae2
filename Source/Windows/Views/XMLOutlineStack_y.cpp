#include "Windows/Views/XMLOutlineStack_y.h"

#include <QVBoxLayout>

namespace {

class CyXMLOutlineWrapper : public CyXMLStackPage, public virtual IyXMLOutlineWrapper {
public:
    CyXMLOutlineWrapper(const QString &GUID, QWidget *Panel, TyXMLOutline *Outline)
        : CyXMLStackPage(GUID, Panel), _Outline(Outline) {}
    TyXMLOutline *getXMLOutline() override { return _Outline; }
    void Close() override {
        _Outline = nullptr;
        CyXMLStackPage::Close();
    }

private:
    TyXMLOutline *_Outline;
};

} // namespace

Ref<IyXMLStackPage> TyXMLOutlineStack::MakePage(const QString &GUID, QWidget *Panel) {
    auto *layout = new QVBoxLayout(Panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *outline = new TyXMLOutline(Panel);
    outline->setShowAttributes(_ShowAttributes);
    outline->setShowComment(_ShowComment);
    outline->setShowElementName(_ShowElementName);
    outline->setShowText(_ShowText);
    layout->addWidget(outline);
    return New<CyXMLOutlineWrapper>(GUID, Panel, outline);
}

void TyXMLOutlineStack::ClosePage(const Ref<IyXMLStackPage> &Page) {
    if (const Ref<IyXMLOutlineWrapper> wrapper = Page.as<IyXMLOutlineWrapper>())
        if (TyXMLOutline *outline = wrapper->getXMLOutline())
            outline->Close();
}

template <class F> void TyXMLOutlineStack::ForEachOutline(F &&Each) {
    ForEachPage([&](const Ref<IyXMLStackPage> &Page) {
        if (const Ref<IyXMLOutlineWrapper> wrapper = Page.as<IyXMLOutlineWrapper>())
            if (TyXMLOutline *outline = wrapper->getXMLOutline())
                Each(*outline);
    });
}

void TyXMLOutlineStack::setShowAttributes(bool Value) {
    _ShowAttributes = Value;
    ForEachOutline([Value](TyXMLOutline &O) { O.setShowAttributes(Value); });
}

void TyXMLOutlineStack::setShowComment(bool Value) {
    _ShowComment = Value;
    ForEachOutline([Value](TyXMLOutline &O) { O.setShowComment(Value); });
}

void TyXMLOutlineStack::setShowElementName(bool Value) {
    _ShowElementName = Value;
    ForEachOutline([Value](TyXMLOutline &O) { O.setShowElementName(Value); });
}

void TyXMLOutlineStack::setShowText(bool Value) {
    _ShowText = Value;
    ForEachOutline([Value](TyXMLOutline &O) { O.setShowText(Value); });
}
