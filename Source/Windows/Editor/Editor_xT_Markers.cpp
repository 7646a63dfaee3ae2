// Markers of errors and the bookmark commands.
#include "Text/MarkupSelection_xI.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/XMLErrs_y.h"
#include "XML/XMLFront_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"

namespace {
bool IsMarkerWhitespace(char16_t Ch) { return Ch == u'\t' || Ch == u' ' || Ch == 0; }

constexpr TxXMLNodeHitType hitOpen = TxXMLNodeHitType::hitStructureOpenTag;
constexpr TxXMLNodeHitType hitClose = TxXMLNodeHitType::hitStructureCloseTag;

// The node at a position with its attributes, text giving way to its element;
// none on a line the text does not have (a processor may report one).
Ref<IxXMLNode> NodeWithAttributes(TxEditor *Editor, int32_t C, int32_t L) {
    if (L < 1 || L > Editor->getTextItems()->getCount())
        return nullptr;
    Ref<IxXMLParser> parser = Editor->getXMLParser();
    if (!parser)
        parser = New<TxXMLParser>();
    Ref<IxXMLNode> node;
    New<CyXMLUAEditorFront>(parser, Editor->getTextItems(), C, L)
        ->GetAxisCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiNone, node);
    return node;
}
} // namespace

void TxEditor::CreateMarker(const Ref<IyXMLLocation> &Location, bool Visible, const Ref<IyXMLErr> &XMLErr,
                            Ref<IyGUID> &Marker) {
    const int32_t line = Location->getLine(), linepos = Location->getLinepos();
    const int32_t line2 = Location->getLine2(), linepos2 = Location->getLinepos2();
    const bool degenerate = line == -1 || linepos == -1 || line2 == -1 || linepos2 == -1 ||
                            (line == line2 && linepos == linepos2);
    Ref<IxMarkupMarker> marker;
    if (!degenerate) {
        marker = _MarkupMarkers->CreateMarker(linepos, line, linepos2, line2, Visible, XMLErr);
    } else if (line != -1) {
        // The line without its leading and trailing blanks; a line of blanks
        // only is marked whole, an empty one at column 1.
        int32_t head = 1, tail = 1;
        const Ref<IxTextListRD> lines = _MarkupDocument->getTextList();
        if (line >= 1 && line <= lines->getCount()) {
            const TxItem *item = lines->getItems(line);
            const TyLineUnits units(item->TextUTF16);
            const char16_t *text = units.P;
            const int32_t count = units.Count;
            int32_t first = 0;
            while (first < count && IsMarkerWhitespace(text[first]))
                ++first;
            int32_t last = count - 1;
            while (last >= 0 && IsMarkerWhitespace(text[last]))
                --last;
            head = first < count ? first + 1 : 1;
            tail = last >= 0 ? last + 2 : count + 1;
        }
        marker = _MarkupMarkers->CreateMarker(head, line, tail, line, Visible, XMLErr);
    } else {
        // A processor that reports the position after an element's start tag
        // (and maybe an attribute's name): the attribute's value, else the
        // element's name, becomes the range. An address without such a
        // position: the name of the element it names.
        const Ref<IyXMLAddress> address = Location->getXMLAddressWithText();
        const Ref<IyXMLSaxonLocation> saxon = address ? address->getXMLSaxonLocation() : nullptr;
        TPoint head{-1, -1}, tail{-1, -1};
        if (saxon) {
            if (const Ref<IxXMLNode> node = NodeWithAttributes(this, saxon->getLinepos() - 1, saxon->getLine())) {
                head = node->getIDHead(hitOpen);
                tail = node->getIDTail(hitOpen);
                const QString name = saxon->getAttributeName();
                int32_t where = 0;
                if (!name.isEmpty() && node->getAttributes()->Find(name, where)) {
                    const Ref<IxXMLNode> a = node->getAttributes()->getAttributes(where);
                    head = a->getCaseIntHead(hitClose);
                    tail = a->getCaseIntTail(hitClose);
                }
            }
        } else if (address) {
            int32_t c = -1, l = -1;
            if (New<CyXMLFront>(New<TxXMLParser>())
                    ->GetHeadOfElementByXMLAddressWithText(getTextItems(), address, c, l))
                if (const Ref<IxXMLNode> node = NodeWithAttributes(this, c, l))
                    if (node->getType_() == TxXMLType::xmlTypeELEMENT) {
                        head = node->getIDHead(hitOpen);
                        tail = node->getIDTail(hitOpen);
                    }
        }
        if (head.X != -1 && head.Y != -1 && tail.X != -1 && tail.Y != -1) {
            Location->setLine(head.Y);
            Location->setLinepos(head.X);
            Location->setLine2(tail.Y);
            Location->setLinepos2(tail.X);
            Location->setXMLAddressWithText(nullptr);
            CreateMarker(Location, Visible, XMLErr, Marker);
            return;
        }
        // No usable range: a marker without a position that still carries
        // the error.
        marker = _MarkupMarkers->CreateMarker(-1, -1, -1, -1, Visible, XMLErr);
    }
    Marker = marker->getGUID();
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
