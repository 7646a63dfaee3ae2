// Markers of errors and the bookmark commands.
#include "Text/MarkupSelection_xI.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/XMLErrs_y.h"

#include <algorithm>

void TxEditor::CreateMarker(const Ref<IyXMLLocation> &Location, bool Visible, const Ref<IyXMLErr> &XMLErr,
                            Ref<IyGUID> &Marker) {
    // The range was settled by the improvers (RangeXMLLocation); a marker
    // only places it. A line without a full range is a point on it; no line,
    // the start of the document.
    int32_t c1 = -1, l1 = -1, c2 = -1, l2 = -1;
    if (Location && Location->getLine() != -1) {
        l1 = Location->getLine();
        c1 = std::max(1, Location->getLinepos());
        const bool ranged = Location->getLinepos() != -1 && Location->getLine2() != -1 && Location->getLinepos2() != -1;
        l2 = ranged ? Location->getLine2() : l1;
        c2 = ranged ? Location->getLinepos2() : c1;
    }
    Marker = _MarkupMarkers->CreateMarker(c1, l1, c2, l2, Visible, XMLErr)->getGUID();
}

void TxEditor::CreateMarkers(const std::vector<Ref<IyXMLErrs>> &XMLErrCluster) {
    Ref<IyURL> url;
    try {
        url = getURL();
    } catch (const std::exception &) {
        // No URL to compare with: every error belongs to another document.
    }
    for (const Ref<IyXMLErrs> &errs : XMLErrCluster) {
        for (int32_t i = 0; i < errs->getCount(); ++i) {
            const Ref<IyXMLErr> err = errs->getXMLErr(i);
            const Ref<IyXMLLocation> location = err->getLocation();
            bool same = false;
            try {
                same = url && location && url->IsSameAsObject(New<CyURL>(location->getURL()));
            } catch (const std::exception &) {
                // A URL that cannot be compared is another document's.
            }
            Ref<IyGUID> guid;
            if (same)
                CreateMarker(location, true, err, guid);
            else
                CreateMarker(New<CyXMLLocation>(url), true, err, guid);
        }
    }
}

void TxEditor::DestroyAllMarkers() { _MarkupMarkers->DestroyAllMarkers(); }

void TxEditor::GoToMarker(const Ref<IyGUID> &Marker, bool, bool FocusEditor) {
    const Ref<IxMarkupMarker> marker = _MarkupMarkers->getMarkers(Marker);
    {
        TyEditorBlockUpdateScope block(this, {TxEditorBlockUpdate::BlockUpdateCanvas});
        if (marker) {
            const Ref<IxMarkupPoint> a = marker->getMPMin(), b = marker->getMPMax();
            SelectTop11(int32_t(a->getL()), int32_t(a->getC()), int32_t(b->getL()), int32_t(b->getC()));
        } else {
            ExecMoveSelectionTo(1, 1, 1, 1);
        }
        update();
    }
    if (FocusEditor)
        setFocus();
}

void TxEditor::ClearAllBookmarks() { Exec(NewEditorCMD<TxEditorCommand::cmdClearAllBookmarks>()); }

void TxEditor::CreateBookmark(int32_t Bookmark) { Exec(NewEditorCMD<TxEditorCommand::cmdCreateBookmark>({Bookmark})); }

void TxEditor::GoToBookmark(int32_t Bookmark) { Exec(NewEditorCMD<TxEditorCommand::cmdGoToBookmark>({Bookmark})); }

bool TxEditor::getCanClearAllBookmarks() { return _MarkupSelection->CanClearAllBookmarks(); }

bool TxEditor::getCanCreateBookmark(int32_t) { return !getIsBinary(); }

bool TxEditor::getCanGoToBookmark(int32_t Bookmark) { return _MarkupSelection->CanGoToBookmark(Bookmark); }
