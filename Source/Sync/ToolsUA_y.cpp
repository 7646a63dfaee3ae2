/*
 * Puts the results of a tool run on screen through two sinks, one for errors and one for
 * transformation output. Both ask for their tool window afresh on each call and return quietly
 * when there is none, so a run does not depend on the windows being open. The output sink sends
 * each End call to the browser, the editor and the output window, in that order and as its flags
 * allow. The helpers at the top work on a given output window and skip pages or controls that it
 * lacks.
 */
#include "Sync/ToolsUA_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/PageControl_y.h"
#include "IO/URL_y.h"
#include "Services/XYZ30_y.h"
#include "Sync/ToolResultWindows_y.h"
#include "System/Command_xI.h"
#include "System/WebBrowsers_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLErrorTreeView_y.h"

#include <QCoreApplication>
#include <QThread>

static const ResourceString SOutput("ToolsUA_y", "Output");
static const ResourceString SMessages("ToolsUA_y", "Messages");

namespace {

// A null page is skipped, so callers can pass a window getter's result straight on.
void HidePage(TPageW *Page) {
    if (Page)
        Page->setVisible_(false);
}

// The output editor is read-only for the user; only loading it writes.
void LoadOutputEditor(TxEditor &Editor, const Ref<IyBufferedInputStream> &Stream, TxControlScrollBars ScrollBars) {
    Editor.setIsReadOnly(false);
    // The guard is set up before the load, so that an exception from loading or from one of the
    // setters below still leaves the editor read-only.
    TyScopeGuard readOnly([&Editor] { Editor.setIsReadOnly(true); });
    // The output has no file: the untitled document's URL it gets names no
    // real place, so nothing (a grammar, a relative reference) is looked for
    // there.
    Editor.LoadBufferedInputStream(PlaceholderFileURL(), false, Stream);
    // The view options are set again on every load. Only the scroll bars differ between callers:
    // none for the empty text after a failed run, both for real output.
    Editor.setMarginOptions(TxMarginOptions());
    Editor.setScrollBars(ScrollBars);
    Editor.setTextOptions(TxTextOptions());
    Editor.setTabWidth(16);
    readOnly.Done();
}

// Undoes ShowMessages: the tree is closed even when the window has no page for it, and the page
// loses its caption as well as its visibility. A change to one of the two helpers needs its
// counterpart in the other.
void HideMessages(IyToolsOutputWindow &Window) {
    Window.getStdMessTreeView().Close();
    if (TPageW *page = Window.getStdMessTreeViewPage()) {
        page->setCaptionW(QString());
        page->setVisible_(false);
    }
}

// Callers test XSLTMessages for null first and call HideMessages instead. The page is made visible
// but not activated, because the callers differ in which page should come to the front.
void ShowMessages(IyToolsOutputWindow &Window, const Ref<IyXMLErrs> &XSLTMessages) {
    Window.getStdMessTreeView().Open(XSLTMessages, true);
    if (TPageW *page = Window.getStdMessTreeViewPage()) {
        page->setCaptionW(SMessages.get());
        page->setVisible_(true);
    }
}

void ActivateOutputPage(IyToolsOutputWindow &Window) {
    TPageControlW *control = Window.getOutputPageControlW();
    if (control && Window.getStdOutTextPage())
        control->setActivePage(Window.getStdOutTextPage());
}

// Tabs are shown in one case only, when a run gave both output and messages and the user needs to
// switch between them.
void SetTabsVisible(IyToolsOutputWindow &Window, bool Visible) {
    if (TPageControlW *control = Window.getOutputPageControlW())
        control->setTabsVisible(Visible);
}

} // namespace

// --- error sink

void CyToolsUAError::BeginShowError() {
    IyToolsErrorsWindow *window = ToolsErrorsWindow();
    if (!window)
        return;
    if (QWidget *page = window->getPage1XMLErrorEditor())
        page->setVisible(false);
    window->getXMLErrorTreeView().Close();
}

// The window is not brought up here, so a run without errors does not push the Errors window in
// front of the user.
void CyToolsUAError::EndShowError() {
    if (IyToolsErrorsWindow *window = ToolsErrorsWindow())
        window->getXMLErrorTreeView().Close();
}

void CyToolsUAError::EndShowError(const Ref<IyXMLErrCluster> &XMLErrCluster) {
    IyToolsErrorsWindow *window = ToolsErrorsWindow();
    if (!window)
        return;
    window->Show();
    // Only the UI thread may move the selection to the first error.
    window->getXMLErrorTreeView().Open(XMLErrCluster, CyXYZ30::IsMainThread());
}

// Same path as for a cluster, but for a plain list; a failed transformation ends here.
void CyToolsUAError::EndShowError(const Ref<IyXMLErrs> &XMLErrs) {
    IyToolsErrorsWindow *window = ToolsErrorsWindow();
    if (!window)
        return;
    window->Show();
    window->getXMLErrorTreeView().Open(XMLErrs, CyXYZ30::IsMainThread());
}

// --- output sink

CyToolsUAOutput::CyToolsUAOutput(bool OpenInBrowser, bool OpenInEditor, bool OpenInView)
    : _OpenInBrowser(OpenInBrowser), _OpenInEditor(OpenInEditor), _OpenInView(OpenInView) {}

// Runs whatever the three flags say, so a run that goes only to the browser still clears old
// messages. The text of the output page is left alone; EndShowOutputInView replaces it later.
void CyToolsUAOutput::BeginShowOutput() {
    IyToolsOutputWindow *window = ToolsOutputWindow();
    if (!window)
        return;
    HidePage(window->getStdClearPage());
    HidePage(window->getStdErrTextPage());
    HidePage(window->getStdErrTreeViewPage());
    HidePage(window->getStdFatalTextPage());
    window->getStdMessTreeView().Close();
}

// Only the view has something to do after a failure. The browser and editor overloads are empty,
// so a page or document from an earlier run stays as it was.
void CyToolsUAOutput::EndShowOutput(const Ref<IyXMLErrs> &XSLTMessages) {
    if (_OpenInBrowser)
        EndShowOutputInBrowser(XSLTMessages);
    if (_OpenInEditor)
        EndShowOutputInEditor(XSLTMessages);
    if (_OpenInView)
        EndShowOutputInView(XSLTMessages);
}

// The browser opens the file at OutputURL, while the editor and the view read the blob, each
// through a stream of its own. Only the browser therefore needs the file to be written already.
void CyToolsUAOutput::EndShowOutput(const Ref<IyBlob> &OutputBlob, const Ref<IyXMLErrs> &XSLTMessages, bool OutputSave,
                                    const QString &OutputURL) {
    if (_OpenInBrowser)
        EndShowOutputInBrowser(OutputBlob, XSLTMessages, OutputSave, OutputURL);
    if (_OpenInEditor)
        EndShowOutputInEditor(OutputBlob, XSLTMessages, OutputSave, OutputURL);
    if (_OpenInView)
        EndShowOutputInView(OutputBlob, XSLTMessages, OutputSave, OutputURL);
}

void CyToolsUAOutput::EndShowOutputInBrowser(const Ref<IyXMLErrs> &) {}

void CyToolsUAOutput::EndShowOutputInBrowser(const Ref<IyBlob> &, const Ref<IyXMLErrs> &, bool,
                                             const QString &OutputURL) {
    // The URL value first, so a stored text that is no URL raises here.
    const Ref<IyURL> url = New<CyURL>(OutputURL);
    // A browser that cannot open it is no failure of the transformation: the
    // user is told, and the output stays where it was written.
    ShowInDefaultWebBrowser(url->getToStr());
}

void CyToolsUAOutput::EndShowOutputInEditor(const Ref<IyXMLErrs> &) {}

void CyToolsUAOutput::EndShowOutputInEditor(const Ref<IyBlob> &OutputBlob, const Ref<IyXMLErrs> &, bool OutputSave,
                                            const QString &OutputURL) {
    const Ref<IxFiles> files = Files();
    if (!files)
        return;
    // Set by a successful Find to the position of the open document, which getFiles then takes as
    // its index.
    Ref<IyInteger> where;
    if (files->Find(OutputURL, where)) {
        const Ref<IxFile> found = files->getFiles(where->getValue());
        // The editor group the user works in keeps the focus when the
        // output document lies in another one.
        TPageControlW *remembered = nullptr;
        const Ref<IxFile> active = files->getActive();
        TPageW *activePage = active ? active->getPage() : nullptr;
        TPageW *foundPage = found->getPage();
        // With the active document in a left group and the output in a right one, the page
        // controls differ and the left one is remembered. Within one group nothing is remembered
        // and the reload decides the focus. This has to be worked out before the reload, which may
        // change what is active.
        if (activePage && foundPage && activePage->getPageControl() != foundPage->getPageControl())
            remembered = activePage->getPageControl();
        found->ReloadFromBufferedInputStream(OutputBlob->CreateBufferedInputStream());
        if (remembered)
            remembered->SetFocus();
    } else
        files->LoadOrReloadBufferedInputStream(OutputURL, OutputSave, OutputBlob->CreateBufferedInputStream(), nullptr);
}

// A failed run with messages raises the window and brings the messages to the front. Without
// messages the window is not raised, but its content is still reset.
void CyToolsUAOutput::EndShowOutputInView(const Ref<IyXMLErrs> &XSLTMessages) {
    IyToolsOutputWindow *window = ToolsOutputWindow();
    if (!window)
        return;
    if (XSLTMessages)
        window->Show();
    // Loading an empty blob wipes the previous run's output, which could otherwise be taken for
    // the result of the failed run.
    if (TxEditor *editor = window->getStdOutTextEditor())
        LoadOutputEditor(*editor, New<CyBlob>()->CreateBufferedInputStream(), TxControlScrollBars::ssNone);
    if (XSLTMessages) {
        ShowMessages(*window, XSLTMessages);
        if (TPageControlW *control = window->getOutputPageControlW(); control && window->getStdMessTreeViewPage())
            control->setActivePage(window->getStdMessTreeViewPage());
    } else {
        HideMessages(*window);
        ActivateOutputPage(*window);
    }
    SetTabsVisible(*window, false);
}

void CyToolsUAOutput::EndShowOutputInView(const Ref<IyBlob> &OutputBlob, const Ref<IyXMLErrs> &XSLTMessages, bool,
                                          const QString &) {
    IyToolsOutputWindow *window = ToolsOutputWindow();
    if (!window)
        return;
    window->Show();
    if (TxEditor *editor = window->getStdOutTextEditor())
        LoadOutputEditor(*editor, OutputBlob->CreateBufferedInputStream(), TxControlScrollBars::ssBoth);
    if (TPageW *page = window->getStdOutTextPage()) {
        page->setCaptionW(SOutput.get());
        page->setVisible_(true);
    }
    // With messages, the page the user has in front is kept, so someone reading the messages stays
    // there from run to run; the output page is chosen only when no page is active. Without
    // messages the messages page is hidden, and as it may have been the active one, the output
    // page is activated in any case.
    if (XSLTMessages) {
        ShowMessages(*window, XSLTMessages);
        TPageControlW *control = window->getOutputPageControlW();
        if (control && !control->getActivePage())
            ActivateOutputPage(*window);
        SetTabsVisible(*window, true);
    } else {
        HideMessages(*window);
        ActivateOutputPage(*window);
        SetTabsVisible(*window, false);
    }
}
