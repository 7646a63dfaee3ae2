/*
 * Shows checking results on one of two pages, a tree or a text editor, below a quality bar. The
 * constructor builds the bar, both pages, the tree and its popup; from then on the severity set on
 * the bar drives the window, because its change callback shows the window, clears old results
 * while waiting and picks the page. The text editor is null until its page is first picked, so
 * code that touches it has to check. Showing or hiding the window stops and restarts the view
 * synchronisation.
 */
#include "ToolWindows/ErrorsToolWindow_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/PageControl_y.h"
#include "Drawing/ThemeColors_y.h"
#include "Sync/SyncManager_y.h"
#include "ToolWindows/ResultPages_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/QualityBar_xT.h"
#include "Windows/Views/XMLErrorTreeView_y.h"
#include "Workbench/FontManager_y.h"

#include <QVBoxLayout>

TyErrorsToolWindow *yErrorsToolWindow = nullptr;

namespace {

const ResourceString SErrors("ErrorsToolWindow_y", "Errors");
const ResourceString SSelectAll("ErrorsToolWindow_y", "Select All");

} // namespace

TyErrorsToolWindow::TyErrorsToolWindow(QWidget *Owner) : TyToolWindow(Owner) {
    // The instance made last takes over the global pointer, whether or not an earlier one still
    // exists.
    yErrorsToolWindow = this;
    setCaptionW(SErrors.get());
    SeverityImages.setSize(16, 16);
    AddXMLErrorSeverityImages(SeverityImages);

    auto *client = new QWidget(this);
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QualityBar = new TxQualityBar(client);
    QualityBar->setVisible(false);
    QualityBar->setShowIndicator(true);
    QualityBar->setFixedHeight(QualityBar->AdjustDPIValue(23));
    // Connected after the bar's own settings: QualityBarChange uses the page control and the tree,
    // which are still null at this point.
    QualityBar->setOnChange([this](TWinControlW *) { QualityBarChange(); });
    layout->addWidget(QualityBar);
    PageControlW = NewResultPageControl(client);
    layout->addWidget(PageControlW, 1);
    Page1XMLErrorEditor = NewResultPage(PageControlW, false);
    Page2XMLErrorTreeView = NewResultPage(PageControlW, true);
    // The tree gets the address of the member list, so the images are sized and filled before this
    // call.
    XMLErrorTreeView = NewResultTreeView(Page2XMLErrorTreeView, &SeverityImages, true);
    XMLErrorTreeView->setAutoJumpToFirstError(true);
    PageControlW->setActivePage(Page2XMLErrorTreeView);
    setClientControl(client);

    ActionManagerW = new TActionManagerW(this);
    // The lambdas look the tree up through this window each time they run, so the actions must not
    // run once the window is gone.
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

void TyErrorsToolWindow::QualityBarChange() {
    using S = TxQualityBarSeverity;
    // The window comes up for every severity, even the invisible one, which hides only the bar.
    Show();
    const S severity = QualityBar->getSeverity();
    QualityBar->setVisible(severity != S::sevInvisible);
    // A case that breaks goes on to the tree page below the switch; the text cases return before
    // it. With sevWaiting the tree is closed, the text emptied and the tree page shown; with
    // sevFatal the editor is made if needed and the text page stays in front.
    switch (severity) {
    case S::sevError:
    case S::sevSuccess:
        break;
    case S::sevWaiting:
        XMLErrorTreeView->Close();
        // Without an editor there is no old text to clear, and clearing is no reason to make one.
        if (XMLErrorEditor) {
            // The lock is lifted just for the load. The catch swallows the failure, so the line
            // that locks the editor again runs on both paths.
            XMLErrorEditor->setIsReadOnly(false);
            try {
                XMLErrorEditor->LoadText(QString());
            } catch (const std::exception &) {
                // An editor that cannot be emptied stays read-only all the
                // same.
            }
            XMLErrorEditor->setIsReadOnly(true);
        }
        break;
    case S::sevCancelled:
    case S::sevInvisible:
    case S::sevFatal:
        MakeXMLErrorEditor();
        Page1XMLErrorEditor->setVisible_(true);
        PageControlW->setActivePage(Page1XMLErrorEditor);
        return;
    }
    Page2XMLErrorTreeView->setVisible_(true);
    PageControlW->setActivePage(Page2XMLErrorTreeView);
}

// The text page is seldom picked: its editor (and the font it measures) is
// made then, not with the window on the way to the first paint.
void TyErrorsToolWindow::MakeXMLErrorEditor() {
    // Every pick of the text page comes through here; from the second one on the editor is kept
    // with its text.
    if (XMLErrorEditor)
        return;
    XMLErrorEditor = NewResultEditor(Page1XMLErrorEditor);
    FontManager()->AdjustFontsOfControlAndChildren(XMLErrorEditor);
    // The page places what fills it when it is sized; it may be sized already.
    XMLErrorEditor->setGeometry(Page1XMLErrorEditor->rect());
    // Qt leaves a child added to an already visible parent hidden until it is shown explicitly.
    XMLErrorEditor->show();
}

void TyErrorsToolWindow::ShowWindowEvent() {
    TyToolWindow::ShowWindowEvent();
    // One flag goes through both calls, so the start receives whatever the stop left in it.
    // HideWindowEvent does the same.
    bool actualSync = false;
    SyncManager()->StopSynchronizing(actualSync);
    SyncManager()->StartSynchronizing(actualSync);
}

void TyErrorsToolWindow::HideWindowEvent() {
    TyToolWindow::HideWindowEvent();
    bool actualSync = false;
    SyncManager()->StopSynchronizing(actualSync);
    SyncManager()->StartSynchronizing(actualSync);
}

TyErrorsToolWindow::~TyErrorsToolWindow() {
    // An older window that dies after a newer one was made must not clear the newer one's pointer.
    if (yErrorsToolWindow == this)
        yErrorsToolWindow = nullptr;
}

void TyErrorsToolWindow::Show() {
    const Ref<IyWindowManagerWindowID> ID = getWindowID();
    // Having an ID is not enough: the manager must also list this very window under it, otherwise
    // the plain Qt show is used.
    if (ID && WindowManager()->getWindows()->getWindows(ID) == this)
        WindowManager()->getWindows()->Show(ID, false);
    else
        show();
}

// The tree is made in the constructor, so there is one to refer to even while the text page is in
// front.
TyXMLErrorTreeView &TyErrorsToolWindow::getXMLErrorTreeView() { return *XMLErrorTreeView; }

QWidget *TyErrorsToolWindow::getPage1XMLErrorEditor() { return Page1XMLErrorEditor; }

TyWindowClass TyErrorsToolWindow::WindowClass() {
    return {QStringLiteral("TyErrorsToolWindow"), [] { return static_cast<TyWindow *>(new TyErrorsToolWindow); }};
}
