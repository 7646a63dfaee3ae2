/*
 * Keeps a map from editor GUID to page in step with a stacked layout that shows one page's panel
 * at a time. Registering makes a page through the derived class's MakePage, and Select then brings
 * it forward through the page itself. Unregistering frees the panel, while CloseAll only empties
 * the views and keeps the map.
 */
#include "Windows/Views/XMLPageStack_y.h"

#include <QStackedLayout>

CyXMLStackPage::CyXMLStackPage(const QString &GUID, QWidget *Panel) : _GUID(GUID), _Panel(Panel) {}

void CyXMLStackPage::BringToFront() {
    if (!_Panel)
        return;
    // Finds the layout through the panel's parent, so the page holds no pointer to its stack; a
    // panel outside a stacked layout is left as it is.
    if (auto *layout = qobject_cast<QStackedLayout *>(_Panel->parentWidget() ? _Panel->parentWidget()->layout()
                                                                             : nullptr))
        layout->setCurrentWidget(_Panel);
}

void CyXMLStackPage::Close() {
    delete _Panel;
    _Panel = nullptr;
}

TyXMLPageStack::TyXMLPageStack(QWidget *Owner) : QWidget(Owner), _Layout(new QStackedLayout(this)) {
    _Layout->setContentsMargins(0, 0, 0, 0);
}

void TyXMLPageStack::RegisterPageIfNeeded(const QString &GUID) {
    if (GUID.isEmpty() || !getIsActuallyVisible() || _Pages.count(GUID))
        return;
    // The view is made before the panel joins the layout: a child made
    // inside a panel already shown would stay hidden.
    auto *panel = new QWidget(this);
    panel->hide();
    _Pages[GUID] = MakePage(GUID, panel);
    _Layout->addWidget(panel);
}

void TyXMLPageStack::UnregisterPageIfNeeded(const QString &GUID) {
    const auto it = _Pages.find(GUID);
    if (it == _Pages.end())
        return;
    // This reference keeps the page alive once erase drops the map's own, so Close can still run
    // on it.
    const Ref<IyXMLStackPage> page = it->second;
    _Pages.erase(it);
    page->Close();
}

void TyXMLPageStack::CloseAll() {
    for (const auto &[guid, page] : _Pages) {
        // With -1 stored, the emptied view no longer counts as showing a document version.
        page->setUniqueCurrentID(-1);
        ClosePage(page);
    }
}

void TyXMLPageStack::Select(const QString &GUID) {
    if (GUID.isEmpty())
        return;
    const Ref<IyXMLStackPage> page = FindPage(GUID);
    if (!page) {
        qWarning("Page stack: no page for the editor page selected");
        return;
    }
    page->BringToFront();
}

Ref<IyXMLStackPage> TyXMLPageStack::FindPage(const QString &GUID) const {
    const auto it = _Pages.find(GUID);
    return it == _Pages.end() ? nullptr : it->second;
}

Ref<IyXMLStackPage> TyXMLPageStack::getCurrentPage() const {
    QWidget *current = _Layout->currentWidget();
    if (!current)
        return nullptr;
    // The layout knows only widgets, so the page is found by comparing panel pointers.
    for (const auto &[guid, page] : _Pages)
        if (page->getPanel() == current)
            return page;
    return nullptr;
}
