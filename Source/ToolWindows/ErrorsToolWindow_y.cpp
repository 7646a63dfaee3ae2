#include "ToolWindows/ErrorsToolWindow_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Drawing/ThemeColors_y.h"
#include "ToolWindows/ResultPages_y.h"
#include "Windows/Controls/ActionBars_y.h"
#include "Windows/Controls/PageControl_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLErrorTreeView_y.h"

TyErrorsToolWindow *yErrorsToolWindow = nullptr;

namespace {

const ResourceString SErrors("ErrorsToolWindow_y", "Errors");
const ResourceString SSelectAll("ErrorsToolWindow_y", "Select All");

} // namespace

TyErrorsToolWindow::TyErrorsToolWindow(QWidget *Owner) : TyToolWindow(Owner) {
    yErrorsToolWindow = this;
    setCaptionW(SErrors.get());
    SeverityImages.setSize(16, 16);
    AddXMLErrorSeverityImages(SeverityImages);

    PageControlW = NewResultPageControl(this);
    Page1XMLErrorEditor = NewResultPage(PageControlW, false);
    XMLErrorEditor = NewResultEditor(Page1XMLErrorEditor);
    Page2XMLErrorTreeView = NewResultPage(PageControlW, true);
    XMLErrorTreeView = NewResultTreeView(Page2XMLErrorTreeView, &SeverityImages, true);
    XMLErrorTreeView->setAutoJumpToFirstError(true);
    PageControlW->setActivePage(Page2XMLErrorTreeView);
    setClientControl(PageControlW);

    ActionManagerW = new TActionManagerW(this);
    CopyAction = NewResultCopyAction(
        ActionManagerW, [this] { XMLErrorTreeView->CopyToClipboard(); },
        [this] { return XMLErrorTreeView->CanCopyToClipboard(); });
    SelectAllAction = ActionManagerW->AddAction(SSelectAll.get());
    SelectAllAction->OnExecute = [this](TActionW *) { XMLErrorTreeView->SelectAll(); };
    SelectAllAction->OnUpdate = [](TActionW *Sender) { Sender->setEnabled(true); };
    PopupMenu = NewResultPopupMenu(this, {CopyAction, SelectAllAction});
    XMLErrorTreeView->setPopupMenu(PopupMenu);
}

void TyErrorsToolWindow::CloseWindowCloseEvent() {
    TyToolWindow::CloseWindowCloseEvent();
    XMLErrorTreeView->Close();
}

TyErrorsToolWindow::~TyErrorsToolWindow() {
    if (yErrorsToolWindow == this)
        yErrorsToolWindow = nullptr;
}

void TyErrorsToolWindow::Show() {
    const Ref<IyWindowManagerWindowID> ID = getWindowID();
    if (ID && WindowManager()->getWindows()->getWindows(ID) == this)
        WindowManager()->getWindows()->Show(ID, false);
    else
        show();
}

TyXMLErrorTreeView &TyErrorsToolWindow::getXMLErrorTreeView() { return *XMLErrorTreeView; }

QWidget *TyErrorsToolWindow::getPage1XMLErrorEditor() { return Page1XMLErrorEditor; }

TyWindowClass TyErrorsToolWindow::WindowClass() {
    return {QStringLiteral("TyErrorsToolWindow"), [] { return static_cast<TyWindow *>(new TyErrorsToolWindow); }};
}
