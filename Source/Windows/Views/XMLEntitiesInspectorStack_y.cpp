/*
 * Each page pairs one entities grid with an interface that gives it out. MakePage puts the grid
 * into the page's panel, and ClosePage finds it again through that interface and empties it.
 */
#include "Windows/Views/XMLEntitiesInspectorStack_y.h"

#include <QVBoxLayout>

namespace {

class CyXMLEntitiesInspectorPage : public CyXMLStackPage, public virtual IyXMLEntitiesInspector {
public:
    CyXMLEntitiesInspectorPage(const QString &GUID, QWidget *Panel, TyXMLEntitiesInspector *Grid)
        : CyXMLStackPage(GUID, Panel), _Grid(Grid) {}
    TyXMLEntitiesInspector *getXMLEntitiesInspector() override { return _Grid; }
    void Close() override {
        // Cleared before the base class closes the page, so the getter answers null from here on.
        // The grid itself stays a child of Panel.
        _Grid = nullptr;
        CyXMLStackPage::Close();
    }

private:
    TyXMLEntitiesInspector *_Grid;
};

} // namespace

Ref<IyXMLStackPage> TyXMLEntitiesInspectorStack::MakePage(const QString &GUID, QWidget *Panel) {
    auto *layout = new QVBoxLayout(Panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *grid = new TyXMLEntitiesInspector(Panel);
    layout->addWidget(grid);
    return New<CyXMLEntitiesInspectorPage>(GUID, Panel, grid);
}

void TyXMLEntitiesInspectorStack::ClosePage(const Ref<IyXMLStackPage> &Page) {
    // The grid is null for a page that has already been closed.
    if (const Ref<IyXMLEntitiesInspector> page = Page.as<IyXMLEntitiesInspector>())
        if (TyXMLEntitiesInspector *grid = page->getXMLEntitiesInspector())
            grid->Close();
}
