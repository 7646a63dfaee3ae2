#include "Windows/Views/XMLOutlineStack_y.h"

#include "Controls/ActionBars_y.h"

#include <QVBoxLayout>

namespace {

class CyXMLOutlineWrapper : public CyXMLStackPage, public virtual IyXMLOutlineWrapper {
public:
    CyXMLOutlineWrapper(const QString &GUID, QWidget *Panel, TxQualityBar *QualityBar, TyXMLOutline *Outline)
        : CyXMLStackPage(GUID, Panel), _QualityBar(QualityBar), _Outline(Outline) {}
    TxQualityBar *getQualityBar() override { return _QualityBar; }
    TyXMLOutline *getXMLOutline() override { return _Outline; }
    void Close() override {
        _QualityBar = nullptr;
        _Outline = nullptr;
        CyXMLStackPage::Close();
    }

private:
    TxQualityBar *_QualityBar;
    TyXMLOutline *_Outline;
};

void AttachOutlinePopup(TyXMLOutline *Outline, QMenu *Menu) {
    QObject::disconnect(Outline, &QWidget::customContextMenuRequested, nullptr, nullptr);
    Outline->setContextMenuPolicy(Menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    if (!Menu)
        return;
    const QPointer<QMenu> menu(Menu);
    QObject::connect(Outline, &QWidget::customContextMenuRequested, Outline, [Outline, menu](const QPoint &At) {
        if (!menu)
            return;
        // The row under the mouse is the one the commands work on.
        if (const QModelIndex row = Outline->indexAt(At); row.isValid())
            Outline->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
        const QPoint at = Outline->viewport()->mapToGlobal(At);
        // The program's popups bring their commands up to date first.
        if (auto *popup = qobject_cast<TActionPopupMenuW *>(menu.data()))
            popup->Popup(at.x(), at.y());
        else
            menu->popup(at);
    });
}

} // namespace

Ref<IyXMLStackPage> TyXMLOutlineStack::MakePage(const QString &GUID, QWidget *Panel) {
    auto *layout = new QVBoxLayout(Panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Made first, hidden, below the outline.
    auto *bar = new TxQualityBar(Panel);
    bar->setVisible(false);
    auto *outline = new TyXMLOutline(Panel);
    outline->setShowAttributes(_ShowAttributes);
    outline->setShowComment(_ShowComment);
    outline->setShowElementName(_ShowElementName);
    outline->setShowText(_ShowText);
    AttachOutlinePopup(outline, _PopupMenu);
    layout->addWidget(outline, 1);
    layout->addWidget(bar);
    return New<CyXMLOutlineWrapper>(GUID, Panel, bar, outline);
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

void TyXMLOutlineStack::setPopupMenu(QMenu *Value) {
    _PopupMenu = Value;
    ForEachOutline([Value](TyXMLOutline &O) { AttachOutlinePopup(&O, Value); });
}
