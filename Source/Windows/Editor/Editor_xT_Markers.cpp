// Markers of errors and the bookmark commands.
#include "Text/MarkupSelection_xI.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/XMLErrs_y.h"

// Connects error markers and bookmarks to the objects that keep them. Error markers are created,
// replaced, destroyed and looked up in _EditorMarkers, while bookmark changes run as commands
// through Exec and two of the bookmark queries ask _MarkupSelection. Both cluster methods first
// get the document's URL through URLOrNone, so a document without one still reaches the marker
// code.
void TxEditor::CreateMarker(const Ref<IyXMLLocation> &Location, bool Visible, const Ref<IyXMLErr> &XMLErr,
                            Ref<IyGUID> &Marker) {
    Marker = _EditorMarkers->CreateMarker(Location, Visible, XMLErr);
}

namespace {

Ref<IyURL> URLOrNone(TxEditor *Editor) {
    try {
        return Editor->getURL();
    } catch (const std::exception &) {
        // No URL to compare with: every error belongs to another document.
        return nullptr;
    }
}

} // namespace

void TxEditor::CreateMarkers(const std::vector<Ref<IyXMLErrs>> &XMLErrCluster) {
    _EditorMarkers->CreateMarkers(URLOrNone(this), XMLErrCluster);
}

void TxEditor::ReplaceMarkers(const std::vector<Ref<IyXMLErrs>> &XMLErrCluster) {
    _EditorMarkers->ReplaceMarkers(URLOrNone(this), XMLErrCluster);
}

void TxEditor::DestroyAllMarkers() { _EditorMarkers->DestroyAllMarkers(); }

// The unnamed second flag has no effect. A marker that is not found is no error: the selection
// then goes to the start of the document.
void TxEditor::GoToMarker(const Ref<IyGUID> &Marker, bool, bool FocusEditor) {
    const Ref<IxMarkupMarker> marker = _EditorMarkers->getMarker(Marker);
    {
        TyEditorBlockUpdateScope block(this, {TxEditorBlockUpdate::BlockUpdateCanvas});
        if (marker) {
            const Ref<IxMarkupPoint> a = marker->getMPMin(), b = marker->getMPMax();
            SelectTop11(int32_t(a->getL()), int32_t(a->getC()), int32_t(b->getL()), int32_t(b->getC()));
        } else {
            ExecMoveSelectionTo(1, 1, 1, 1);
        }
        update();
        block.Done();
    }
    // Focus is set only after the canvas block has ended.
    if (FocusEditor)
        setFocus();
}

void TxEditor::ClearAllBookmarks() { Exec(NewEditorCMD<TxEditorCommand::cmdClearAllBookmarks>()); }

void TxEditor::CreateBookmark(int32_t Bookmark) { Exec(NewEditorCMD<TxEditorCommand::cmdCreateBookmark>({Bookmark})); }

void TxEditor::GoToBookmark(int32_t Bookmark) { Exec(NewEditorCMD<TxEditorCommand::cmdGoToBookmark>({Bookmark})); }

bool TxEditor::getCanClearAllBookmarks() { return _MarkupSelection->CanClearAllBookmarks(); }

// The bookmark number plays no part: only binary content rules creation out.
bool TxEditor::getCanCreateBookmark(int32_t) { return !getIsBinary(); }

bool TxEditor::getCanGoToBookmark(int32_t Bookmark) { return _MarkupSelection->CanGoToBookmark(Bookmark); }
