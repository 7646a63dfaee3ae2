// Bookmark and link commands.
#include "Windows/Editor/EditorCMDTable_xT.h"

#include "Windows/Editor/Editor_xT.h"

// A namespace of its own: the handlers' plain names stay apart from the
// other units of a batch.
namespace EditorMarkCMD {

using C = TxEditorCommand;

void ClearAllBookmarks(TyEditorCMDContext &X, const Ref<IxEditorCMD> &) {
    X.Selection->ClearAllBookmarks();
    X.Editor->update();
}

void CreateBookmark(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    X.Selection->CreateBookmark(ParamsOf<C::cmdCreateBookmark>(Cmd).Bookmark);
    X.Editor->update();
}

void GoToBookmark(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    X.Selection->GoToBookmark(ParamsOf<C::cmdGoToBookmark>(Cmd).Bookmark);
}

// Ctrl shows the links only where the options detect them.
void ShowHyperlinks(TyEditorCMDContext &X, const Ref<IxEditorCMD> &) {
    if (!X.Editor->getTextOptions().contains(TxTextOption::toHyperlinkDetection))
        return;
    X.Editor->setIsHyperlinksVisible(true);
    X.Editor->UpdateVisualMouseCursor();
    X.Editor->update();
}

void HideHyperlinks(TyEditorCMDContext &X, const Ref<IxEditorCMD> &) {
    X.Editor->setIsHyperlinksVisible(false);
    X.Editor->UpdateVisualMouseCursor();
    X.Editor->update();
}

constexpr auto Keep = TxEditorCMDView::KeepView;

constexpr TyEditorCMDRow Rows[] = {
    {C::cmdClearAllBookmarks, ClearAllBookmarks}, {C::cmdCreateBookmark, CreateBookmark},
    {C::cmdGoToBookmark, GoToBookmark},           {C::cmdShowHyperlinks, ShowHyperlinks, Keep},
    {C::cmdHideHyperlinks, HideHyperlinks, Keep},
};

} // namespace EditorMarkCMD

std::span<const TyEditorCMDRow> EditorMarkCMDRows() { return EditorMarkCMD::Rows; }
