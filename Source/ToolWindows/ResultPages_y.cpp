/*
 * Factory functions that create the pages, editors, trees and Copy menu of a result window,
 * already configured. The tree is the one with behaviour: its callbacks turn error rows into
 * markers in open documents and jumps into OpenURL calls. They reach the documents through
 * Files(), and each marker or jump callback first checks FilesAssigned(), so it does nothing while
 * there is no command layer. The Copy action knows nothing of the controls it serves; its caller
 * supplies both what to do and when it is allowed.
 */
#include "ToolWindows/ResultPages_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/Quintle_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/PageControl_y.h"
#include "System/Command_xI.h"
#include "System/WebBrowsers_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLErrorTreeView_y.h"

#include <QVBoxLayout>

namespace {

// The ampersand makes C the menu mnemonic.
const ResourceString SCopy("ResultPages_y", "&Copy");
const ResourceString SCannotOpenTheFile("ResultPages_y", "%s\r\n\r\nCannot open the file.");

const char *const cCopySVG = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'>"
                             "<rect x='5.5' y='1.5' width='9' height='10' fill='#fff' stroke='#555'/>"
                             "<rect x='1.5' y='4.5' width='9' height='10' fill='#fff' stroke='#555'/></svg>";

} // namespace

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
    // The page is created without an owner and is tied to the control only here, after its
    // visibility is set.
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
    // Read-only holds for the user; the windows still fill the editor from code.
    Editor->setIsReadOnly(true);
    return Editor;
}

TyXMLErrorTreeViewW *NewResultTreeView(TPageW *Page, TySVGImageList *SeverityImages, bool MarkersVisible) {
    // The page lays out only its own controls: a layout places the tree.
    auto *Layout = new QVBoxLayout(Page);
    Layout->setContentsMargins(0, 0, 0, 0);
    auto *Tree = new TyXMLErrorTreeViewW(Page);
    Tree->setSeverityImages(SeverityImages);
    Layout->addWidget(Tree);

    // MarkersVisible is captured by value, as it is needed long after this function returns.
    // Without a command layer both output references stay as the tree passed them.
    Tree->OnCreateMarker = [MarkersVisible](TyXMLErrorTreeView *, const Ref<IyXMLErr> &XMLErr, Ref<IyGUID> &Marker,
                                            Ref<IyXMLErr> &XMLErrImproved) {
        if (!FilesAssigned())
            return;
        if (MarkersVisible) {
            // A visible marker may come back with an improved error, which the tree receives
            // through XMLErrImproved.
            Files()->CreateMarker(XMLErr, true, Marker, XMLErrImproved);
        } else {
            // A hidden marker only gives the jump a place; the error stays.
            Files()->CreateMarker(XMLErr, false, Marker);
            XMLErrImproved = XMLErr;
        }
    };
    // A hidden marker is made anew each time: the tree's own jumps are all it
    // serves.
    if (MarkersVisible)
        Tree->OnMarkerIsCurrent = [](TyXMLErrorTreeView *, const Ref<IyXMLErr> &XMLErr, const Ref<IyGUID> &Marker,
                                     const Ref<IyXMLErr> &XMLErrShown) {
            // False without a command layer: a marker nobody can look up does not count as
            // current.
            return FilesAssigned() && Files()->MarkerIsCurrent(XMLErr, Marker, XMLErrShown);
        };
    Tree->OnDestroyMarker = [](TyXMLErrorTreeView *, const QString &URL, const Ref<IyGUID> &Marker) {
        if (FilesAssigned())
            Files()->DestroyMarker(URL, Marker);
    };
    // The lambda captures Tree because renewing a marker is the tree's work. It is stored in that
    // same tree, so the pointer is valid whenever the tree calls it.
    Tree->OnJump = [Tree, MarkersVisible](TyXMLErrorTreeView *, const QString &URL, TyXMLErrSeverity ErrSeverity,
                                          bool HyperAllowed, const Ref<IyGUID> &Marker, bool FocusEditor) {
        if (!FilesAssigned())
            return;
        // Another run (validate-as-you-type) may have replaced the
        // document's markers since the row was made: make the row's anew,
        // or the jump would land at the start of the document.
        Ref<IyGUID> Target = Marker;
        // Find reports the document's position through Where, which is read only after Find has
        // returned true.
        Ref<IyInteger> Where;
        if (Marker && Files()->Find(URL, Where))
            if (TxEditor *Editor = Files()->getFiles(Where->getValue())->getEditor())
                if (!Editor->getEditorMarkers().getMarker(Marker))
                    if (const Ref<IyGUID> Renewed = Tree->RenewMarker(Marker))
                        Target = Renewed;
        QString Error;
        if (Files()->OpenURL(URL, ErrSeverity, HyperAllowed, Target, MarkersVisible, FocusEditor, Error))
            return;
        // The command layer says why; the file's name when it did not.
        ShowMessageText(Error.isEmpty() ? yString::Format(SCannotOpenTheFile.get(), {URL}) : Error,
                        TyMessageKind::mkWarning);
    };
    // Opening a row's documentation goes to the default browser, not through the command layer, so
    // it needs no FilesAssigned() check.
    Tree->OnOpenDoc = [](TyXMLErrorTreeView *, const QString &URL) { ShowInDefaultWebBrowser(URL); };
    return Tree;
}

TActionW *NewResultCopyAction(TActionManagerW *Manager, std::function<void()> Execute, std::function<bool()> Enabled) {
    auto *Images = new TySVGImageListComponent(Manager);
    Images->setSize(16, 16);
    Images->AddSVG(QString::fromLatin1(cCopySVG));
    // This sets the manager's image list, so a manager that already has icons of its own would
    // have them replaced.
    Manager->setImages(Images);
    TActionW *Copy = Manager->AddAction(SCopy.get(), 0);
    // Both callbacks are called without a test, so callers must pass non-empty functions: calling
    // an empty std::function throws.
    Copy->OnExecute = [Execute = std::move(Execute)](TActionW *) { Execute(); };
    Copy->OnUpdate = [Enabled = std::move(Enabled)](TActionW *Sender) { Sender->setEnabled(Enabled()); };
    return Copy;
}

TActionPopupMenuW *NewResultPopupMenu(QWidget *Owner, const std::vector<TActionW *> &Actions) {
    auto *Menu = new TActionPopupMenuW(Owner);
    Menu->setColorGroup(TyColorGroup::colGroupB);
    for (TActionW *Action : Actions)
        Menu->addAction(Action);
    // The vector is copied into the lambda, but it holds plain pointers, so the actions must live
    // as long as the menu can open. aboutToShow comes before the menu appears, so entries are
    // drawn with their fresh state.
    QObject::connect(Menu, &QMenu::aboutToShow, Menu, [Actions] {
        for (TActionW *Action : Actions)
            Action->Update();
    });
    return Menu;
}
