#include "ToolWindows/OutputToolWindow_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Sync/UAEditorSinks_y.h"
#include "ToolWindows/ResultPages_y.h"
#include "Windows/Controls/PageControl_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLErrorTreeView_y.h"

TyOutputToolWindow *yOutputToolWindow = nullptr;

namespace {

const ResourceString SOutput("OutputToolWindow_y", "Output");

} // namespace

TyOutputToolWindow::TyOutputToolWindow(QWidget *Owner) : TyToolWindow(Owner) {
    yOutputToolWindow = this;
    setCaptionW(SOutput.get());
    SeverityImages.setSize(16, 16);
    AddXMLErrorSeverityImages(SeverityImages);

    OutputPageControlW = NewResultPageControl(this);
    StdClearPage = NewResultPage(OutputPageControlW, true);
    StdErrTreeViewPage = NewResultPage(OutputPageControlW, false);
    StdErrTreeView = NewResultTreeView(StdErrTreeViewPage, &SeverityImages);
    StdErrTextPage = NewResultPage(OutputPageControlW, false);
    StdErrTextEditor = NewResultEditor(StdErrTextPage);
    StdFatalTextPage = NewResultPage(OutputPageControlW, false);
    StdFatalTextEditor = NewResultEditor(StdFatalTextPage);
    StdOutTextPage = NewResultPage(OutputPageControlW, false);
    StdOutTextEditor = NewResultEditor(StdOutTextPage);
    StdMessTreeViewPage = NewResultPage(OutputPageControlW, false);
    StdMessTreeView = NewResultTreeView(StdMessTreeViewPage, &SeverityImages);
    OutputPageControlW->setActivePage(StdClearPage);
    setClientControl(OutputPageControlW);
}

TyOutputToolWindow::~TyOutputToolWindow() {
    if (yOutputToolWindow == this)
        yOutputToolWindow = nullptr;
}

void TyOutputToolWindow::Show() {
    const Ref<IyWindowManagerWindowID> ID = getWindowID();
    if (ID && WindowManager()->getWindows()->getWindows(ID) == this)
        WindowManager()->getWindows()->Show(ID, false);
    else
        show();
}

TyXMLErrorTreeView &TyOutputToolWindow::getStdMessTreeView() { return *StdMessTreeView; }

void TyOutputToolWindow::HidePages(bool Clear) {
    if (Clear) {
        New<CyUAErrorEditor>(StdErrTextEditor)->Write(QString());
        New<CyUAErrorEditor>(StdFatalTextEditor)->Write(QString());
        New<CyUAOutputEditor>(StdOutTextEditor)->Clear();
        StdErrTreeView->Close();
        StdMessTreeView->Close();
    }
    StdClearPage->setVisible_(true);
    OutputPageControlW->setActivePage(StdClearPage);
    for (TPageW *Page : {StdErrTreeViewPage, StdErrTextPage, StdFatalTextPage, StdOutTextPage, StdMessTreeViewPage})
        Page->setVisible_(false);
    OutputPageControlW->setTabsVisible(false);
}

void TyOutputToolWindow::ShowPage(TPageW *Page, bool Clear) {
    if (Clear)
        New<CyUAErrorEditor>(StdErrTextEditor)->Write(QString());
    Page->setVisible_(true);
    OutputPageControlW->setActivePage(Page);
}

void TyOutputToolWindow::ShowStdErrTreeViewPage(bool Clear) { ShowPage(StdErrTreeViewPage, Clear); }

void TyOutputToolWindow::ShowStdErrTextPage(bool Clear) { ShowPage(StdErrTextPage, Clear); }

TyWindowClass TyOutputToolWindow::WindowClass() {
    return {QStringLiteral("TyOutputToolWindow"), [] { return static_cast<TyWindow *>(new TyOutputToolWindow); }};
}
