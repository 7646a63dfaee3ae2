#include "Windows/Views/XMLElementInspectorStack_y.h"

#include <QVBoxLayout>

namespace {

class CyXMLElementInspectorPage : public CyXMLStackPage, public virtual IyXMLElementInspector {
public:
    CyXMLElementInspectorPage(const QString &GUID, QWidget *Panel, TyXMLElementInspector *Grid)
        : CyXMLStackPage(GUID, Panel), _Grid(Grid) {}
    TyXMLElementInspector *getXMLElementInspector() override { return _Grid; }
    void Close() override {
        _Grid = nullptr;
        CyXMLStackPage::Close();
    }

private:
    TyXMLElementInspector *_Grid;
};

} // namespace

Ref<IyXMLStackPage> TyXMLElementInspectorStack::MakePage(const QString &GUID, QWidget *Panel) {
    auto *layout = new QVBoxLayout(Panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *grid = new TyXMLElementInspector(Panel);
    layout->addWidget(grid);
    return New<CyXMLElementInspectorPage>(GUID, Panel, grid);
}

void TyXMLElementInspectorStack::ClosePage(const Ref<IyXMLStackPage> &Page) {
    if (const Ref<IyXMLElementInspector> page = Page.as<IyXMLElementInspector>())
        if (TyXMLElementInspector *grid = page->getXMLElementInspector())
            grid->Close();
}
