/*
 * Supplies the stack's pages with a quality bar above an outline, both owned by the page's panel.
 * The base stack calls MakePage and ClosePage, and the outline is reached again by casting the
 * page to IyXMLSmartOutline. One popup menu serves every outline.
 */
#include "Windows/Views/XMLSmartOutlineStack_y.h"

#include <QMenu>
#include <QVBoxLayout>

namespace {

class CyXMLSmartOutlinePage : public CyXMLStackPage, public virtual IyXMLSmartOutline {
public:
    CyXMLSmartOutlinePage(const QString &GUID, QWidget *Panel, TxQualityBar *QualityBar,
                          TyXMLSmartOutline *SmartOutline)
        : CyXMLStackPage(GUID, Panel), _QualityBar(QualityBar), _SmartOutline(SmartOutline) {}
    TxQualityBar *getQualityBar() override { return _QualityBar; }
    TyXMLSmartOutline *getXMLSmartOutline() override { return _SmartOutline; }
    void Close() override {
        // The outline is emptied while it still exists, since the base Close deletes the panel and
        // its children with it. Clearing both pointers first makes the getters return null
        // afterwards, which ClosePage and setPopupMenu check for.
        if (_SmartOutline)
            _SmartOutline->Close();
        _QualityBar = nullptr;
        _SmartOutline = nullptr;
        CyXMLStackPage::Close();
    }

private:
    TxQualityBar *_QualityBar;
    TyXMLSmartOutline *_SmartOutline;
};

void AttachSmartOutlinePopup(TyXMLSmartOutline *Outline, QMenu *Menu) {
    QTreeView *tree = Outline->getTreeView();
    // Drops every earlier connection of this signal, so setting a menu twice does not pop up two.
    QObject::disconnect(tree, &QWidget::customContextMenuRequested, nullptr, nullptr);
    tree->setContextMenuPolicy(Menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    if (!Menu)
        return;
    // The menu is not owned here; the guarded pointer turns null if it is deleted, and a right
    // click then does nothing.
    const QPointer<QMenu> menu(Menu);
    QObject::connect(tree, &QWidget::customContextMenuRequested, tree, [tree, menu](const QPoint &At) {
        if (menu)
            menu->popup(tree->viewport()->mapToGlobal(At));
    });
}

} // namespace

Ref<IyXMLStackPage> TyXMLSmartOutlineStack::MakePage(const QString &GUID, QWidget *Panel) {
    auto *layout = new QVBoxLayout(Panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The bar comes first: the page's getters rely on the order.
    auto *bar = new TxQualityBar(Panel);
    bar->setVisible(false);
    layout->addWidget(bar);
    auto *outline = new TyXMLSmartOutline(Panel);
    AttachSmartOutlinePopup(outline, _PopupMenu);
    // Stretch 1 gives the outline all the height the bar does not use.
    layout->addWidget(outline, 1);
    return New<CyXMLSmartOutlinePage>(GUID, Panel, bar, outline);
}

void TyXMLSmartOutlineStack::ClosePage(const Ref<IyXMLStackPage> &Page) {
    if (const Ref<IyXMLSmartOutline> page = Page.as<IyXMLSmartOutline>())
        if (TyXMLSmartOutline *outline = page->getXMLSmartOutline())
            outline->Close();
}

void TyXMLSmartOutlineStack::setPopupMenu(QMenu *Value) {
    // Stored for pages made later, as MakePage reads it; the loop updates those already open.
    _PopupMenu = Value;
    ForEachPage([Value](const Ref<IyXMLStackPage> &Page) {
        if (const Ref<IyXMLSmartOutline> page = Page.as<IyXMLSmartOutline>())
            if (TyXMLSmartOutline *outline = page->getXMLSmartOutline())
                AttachSmartOutlinePopup(outline, Value);
    });
}
