#include "ToolWindows/ResultPages_y.h"

#include "Windows/Controls/PageControl_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLErrorTreeView_y.h"

#include <QVBoxLayout>

TPageControlW *NewResultPageControl(QWidget *Owner) {
    auto *PageControl = new TPageControlW(Owner);
    PageControl->setAlign(TAlign::alClient);
    PageControl->setColorGroup(TyColorGroup::colGroupB);
    PageControl->setTabPosition(TPageControlWTabPosition::tpBottom);
    PageControl->setTabsVisible(false);
    PageControl->setBorderVisible(false);
    PageControl->setBackgroundLineVisible(false);
    PageControl->setUseThemes(true);
    return PageControl;
}

TPageW *NewResultPage(TPageControlW *PageControl, bool Visible) {
    auto *Page = new TPageW();
    Page->setVisible_(Visible);
    Page->setPageControl(PageControl);
    return Page;
}

TxEditor *NewResultEditor(TPageW *Page) {
    auto *Editor = new TxEditor(Page);
    Editor->setAlign(TAlign::alClient);
    Editor->setBorderStyle(TBorderStyle::bsNone);
    Editor->setColorGroup(TyColorGroup::colGroupB);
    Editor->setCtl3D(false);
    Editor->setHideSelection(false);
    Editor->setMarginOptions({});
    Editor->setTextOptions({});
    Editor->setTabWidth(16);
    Editor->setIsReadOnly(true);
    return Editor;
}

TyXMLErrorTreeViewW *NewResultTreeView(TPageW *Page, TySVGImageList *SeverityImages) {
    // The page lays out only its own controls: a layout places the tree.
    auto *Layout = new QVBoxLayout(Page);
    Layout->setContentsMargins(0, 0, 0, 0);
    auto *Tree = new TyXMLErrorTreeViewW(Page);
    Tree->setSeverityImages(SeverityImages);
    Layout->addWidget(Tree);
    return Tree;
}
