/*
 * Builds the result pages with the helpers of ResultPages_y and lets callers switch between them.
 * A run normally starts from HidePages, which falls back to the empty page; pages are then made
 * visible and active one by one. The two trees share one severity image list, and trees and
 * editors share one Copy action, which finds its target by focus at the moment it is used. Showing
 * or hiding the window also restarts the synchronisation.
 */
#include "ToolWindows/OutputToolWindow_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/PageControl_y.h"
#include "Sync/SyncManager_y.h"
#include "Sync/UAEditorSinks_y.h"
#include "ToolWindows/ResultPages_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLErrorTreeView_y.h"

TyOutputToolWindow *yOutputToolWindow = nullptr;

namespace {

const ResourceString SOutput("OutputToolWindow_y", "Output");

} // namespace

TyOutputToolWindow::TyOutputToolWindow(QWidget *Owner) : TyToolWindow(Owner) {
    yOutputToolWindow = this;
    setCaptionW(SOutput.get());
    // Both trees are given the address of this list, so it is filled before they are made.
    SeverityImages.setSize(16, 16);
    AddXMLErrorSeverityImages(SeverityImages);

    OutputPageControlW = NewResultPageControl(this);
    StdClearPage = NewResultPage(OutputPageControlW, true);
    StdErrTreeViewPage = NewResultPage(OutputPageControlW, false);
    // The last argument asks for visible markers in the documents; the message tree below passes
    // false.
    StdErrTreeView = NewResultTreeView(StdErrTreeViewPage, &SeverityImages, true);
    StdErrTreeView->setAutoJumpToFirstError(true);
    StdErrTextPage = NewResultPage(OutputPageControlW, false);
    StdErrTextEditor = NewResultEditor(StdErrTextPage);
    StdFatalTextPage = NewResultPage(OutputPageControlW, false);
    StdFatalTextEditor = NewResultEditor(StdFatalTextPage);
    StdOutTextPage = NewResultPage(OutputPageControlW, false);
    StdOutTextEditor = NewResultEditor(StdOutTextPage);
    StdMessTreeViewPage = NewResultPage(OutputPageControlW, false);
    // A message's marker only gives the jump a place.
    StdMessTreeView = NewResultTreeView(StdMessTreeViewPage, &SeverityImages, false);
    OutputPageControlW->setActivePage(StdClearPage);
    setClientControl(OutputPageControlW);

    ActionManagerW = new TActionManagerW(this);
    // Finds the result control that holds the focus, or null when the focus is elsewhere. The
    // lambda is copied into both Copy callbacks and looks again on each call, so no stale control
    // is kept.
    const auto Focused = [this]() -> QWidget * {
        for (QWidget *Control : std::initializer_list<QWidget *>{StdErrTextEditor, StdFatalTextEditor, StdOutTextEditor,
                                                                 StdMessTreeView, StdErrTreeView})
            if (ContainsFocus(Control))
                return Control;
        return nullptr;
    };
    CopyAction = NewResultCopyAction(
        ActionManagerW,
        [Focused] {
            QWidget *Control = Focused();
            // qobject_cast of null gives null, so without a focused control both branches are
            // skipped and nothing is copied.
            if (auto *Editor = qobject_cast<TxEditor *>(Control))
                Editor->CopyToClipboard();
            else if (auto *Tree = qobject_cast<TyXMLErrorTreeViewW *>(Control))
                Tree->CopyToClipboard();
        },
        [Focused] {
            QWidget *Control = Focused();
            if (auto *Editor = qobject_cast<TxEditor *>(Control))
                return Editor->getCanCopyToClipboard();
            if (auto *Tree = qobject_cast<TyXMLErrorTreeViewW *>(Control))
                return Tree->CanCopyToClipboard();
            // Reached when no result control has the focus; Copy is then disabled.
            return false;
        });
    PopupMenu = NewResultPopupMenu(this, {CopyAction});
    StdErrTreeView->setPopupMenu(PopupMenu);
    StdMessTreeView->setPopupMenu(PopupMenu);
    // A text result offers the same Copy as the trees; an editor runs the
    // menu on the window's action manager.
    PopupMenu->setActionManagerW(ActionManagerW);
    // Editors take the menu through a plain field, unlike the trees, which have a setter.
    for (TxEditor *Editor : {StdErrTextEditor, StdFatalTextEditor, StdOutTextEditor})
        Editor->PopupMenu = PopupMenu;
}

void TyOutputToolWindow::CloseWindowCloseEvent() {
    TyToolWindow::CloseWindowCloseEvent();
    // Closing the trees lets their rows give up markers through the OnDestroyMarker handler set in
    // NewResultTreeView.
    StdErrTreeView->Close();
    StdMessTreeView->Close();
}

TyOutputToolWindow::~TyOutputToolWindow() {
    if (yOutputToolWindow == this)
        yOutputToolWindow = nullptr;
}

void TyOutputToolWindow::Show() {
    // The manager is used only if it maps this ID to this very window. With no ID, or with another
    // window under it, plain show() is the fallback.
    const Ref<IyWindowManagerWindowID> ID = getWindowID();
    if (ID && WindowManager()->getWindows()->getWindows(ID) == this)
        WindowManager()->getWindows()->Show(ID, false);
    else
        show();
}

TyXMLErrorTreeView &TyOutputToolWindow::getStdMessTreeView() { return *StdMessTreeView; }
TyXMLErrorTreeView &TyOutputToolWindow::getStdErrTreeView() { return *StdErrTreeView; }

void TyOutputToolWindow::ShowWindowEvent() {
    TyToolWindow::ShowWindowEvent();
    // Stop must come before Start, since the same variable goes through both: Start receives
    // whatever Stop left in it, or false if Stop left it unchanged.
    bool actualSync = false;
    SyncManager()->StopSynchronizing(actualSync);
    SyncManager()->StartSynchronizing(actualSync);
}

void TyOutputToolWindow::HideWindowEvent() {
    TyToolWindow::HideWindowEvent();
    bool actualSync = false;
    SyncManager()->StopSynchronizing(actualSync);
    SyncManager()->StartSynchronizing(actualSync);
}

void TyOutputToolWindow::HidePages(bool Clear) {
    if (Clear) {
        // Error editors are emptied by writing an empty text through their sink, while the output
        // editor's sink has a Clear of its own.
        New<CyUAErrorEditor>(StdErrTextEditor)->Write(QString());
        New<CyUAErrorEditor>(StdFatalTextEditor)->Write(QString());
        New<CyUAOutputEditor>(StdOutTextEditor)->Clear();
        StdErrTreeView->Close();
        StdMessTreeView->Close();
    }
    // The empty page becomes visible and active before the others are hidden, so the active page
    // is never one that is being hidden.
    StdClearPage->setVisible_(true);
    OutputPageControlW->setActivePage(StdClearPage);
    for (TPageW *Page : {StdErrTreeViewPage, StdErrTextPage, StdFatalTextPage, StdOutTextPage, StdMessTreeViewPage})
        Page->setVisible_(false);
    OutputPageControlW->setTabsVisible(false);
}

void TyOutputToolWindow::ShowPage(TPageW *Page, bool Clear) {
    // Clear empties the error text editor whichever page is asked for, so
    // ShowStdErrTreeViewPage(true) also drops old error text. The trees keep their rows.
    if (Clear)
        New<CyUAErrorEditor>(StdErrTextEditor)->Write(QString());
    // Other pages are not hidden and the tabs are not switched on here: after HidePages, the empty
    // page stays visible beside the new one, and a caller who wants tabs must turn them on.
    Page->setVisible_(true);
    OutputPageControlW->setActivePage(Page);
}

void TyOutputToolWindow::ShowStdErrTreeViewPage(bool Clear) { ShowPage(StdErrTreeViewPage, Clear); }

void TyOutputToolWindow::ShowStdErrTextPage(bool Clear) { ShowPage(StdErrTextPage, Clear); }

TyWindowClass TyOutputToolWindow::WindowClass() {
    return {QStringLiteral("TyOutputToolWindow"), [] { return static_cast<TyWindow *>(new TyOutputToolWindow); }};
}
