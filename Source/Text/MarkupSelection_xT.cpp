/*
 * Keeps two positions in a document, the caret (point 1) and the other end (point 2), as plain
 * column and line numbers, and builds point objects from them on demand. Requested moves pass
 * through the two-point MoveTo, which adjusts both ends, stores them and raises the move event.
 * Text, bookmarks, undo and redo are reached through the document. The Wipe overloads shift the
 * numbers when text changes, and the load events put both ends back to (1, 1). Notifications
 * arrive between the constructor's Attach and the destructor's Detach.
 */
#include "Text/MarkupSelection_xT.h"

#include "Collections/Assert_y.h"
#include "Text/MarkupDocumentSnapshot_xT.h"
#include "Text/MarkupPoint_xT.h"
#include "Text/TextList_xT.h"

#include <algorithm>

// The points are copied as numbers, so a later change to the point objects does not reach the
// selection.
TxMarkupSelection::TxMarkupSelection(const Ref<IxMarkupDocument> &MarkupDocument,
                                     const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2)
    : _MarkupDocument(MarkupDocument), _GUID(New<CyGUID>()) {
    if (MarkupPoint1) {
        _C1 = MarkupPoint1->getC();
        _L1 = MarkupPoint1->getL();
    }
    if (MarkupPoint2) {
        _C2 = MarkupPoint2->getC();
        _L2 = MarkupPoint2->getL();
    }
    // Registered while counting is still off: the registry does not own us.
    _MarkupDocument->getMarkupSelections()->Attach(this);
}

// The body runs before the members are destroyed, so _MarkupDocument still holds the document
// here. Without Detach the registry would keep a dangling pointer and call it on the next
// notification.
TxMarkupSelection::~TxMarkupSelection() { _MarkupDocument->getMarkupSelections()->Detach(this); }

// Only the four coordinates are passed on; the handlers and the GUID are not.
Ref<IxMarkupSelection> TxMarkupSelection::Clone() {
    return _MarkupDocument->CreateMarkupSelection(int32_t(_C1), int32_t(_L1), int32_t(_C2), int32_t(_L2));
}

// Asks the document for a point at each call. MoveTo, setSnapshot and Replace rely on a point
// fetched earlier keeping its place after the fields have changed.
Ref<IxMarkupPoint> TxMarkupSelection::getMarkupPoint1() {
    return _MarkupDocument->CreateMarkupPoint(int32_t(_C1), int32_t(_L1));
}

Ref<IxMarkupPoint> TxMarkupSelection::getMarkupPoint2() {
    return _MarkupDocument->CreateMarkupPoint(int32_t(_C2), int32_t(_L2));
}

// The caret may lie before or after the other end. Code that needs a start and an end takes them
// from getMPMin and getMPMax, not from points 1 and 2.
Ref<IxMarkupPoint> TxMarkupSelection::getMPMin() { return TxMarkupPoint::Min(getMarkupPoint1(), getMarkupPoint2()); }

Ref<IxMarkupPoint> TxMarkupSelection::getMPMax() { return TxMarkupPoint::Max(getMarkupPoint1(), getMarkupPoint2()); }

// ---------------------------------------------------------------------------
// Moving

void TxMarkupSelection::MoveTo(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) {
    // Adjusting comes before the comparison, so a request that is adjusted back to the present
    // place raises no event.
    const Ref<IxMarkupPoint> p1 = _MarkupDocument->Adjust(MarkupPoint1, false, false);
    const Ref<IxMarkupPoint> p2 = _MarkupDocument->Adjust(MarkupPoint2, false, false);
    if (p1->getC() == _C1 && p1->getL() == _L1 && p2->getC() == _C2 && p2->getL() == _L2)
        return;
    // The old points must be built before the fields are overwritten. The event comes last, so a
    // handler that reads the selection finds the new ends.
    const Ref<IxMarkupPoint> old1 = getMarkupPoint1(), old2 = getMarkupPoint2();
    _C1 = p1->getC();
    _L1 = p1->getL();
    _C2 = p2->getC();
    _L2 = p2->getL();
    MoveToEvent(this, old1, old2, getMarkupPoint1(), getMarkupPoint2());
}

void TxMarkupSelection::MoveTo(const Ref<IxMarkupPoint> &MarkupPoint, bool Select, bool Wrap, bool SkipInvisible) {
    // Wrap and SkipInvisible take effect here; the two-point overload adjusts once more with both
    // turned off.
    const Ref<IxMarkupPoint> p = _MarkupDocument->Adjust(MarkupPoint, Wrap, SkipInvisible);
    // With Select the caret moves and point 2 stays as the anchor. Without it both ends meet at p
    // and the selection becomes empty.
    if (Select)
        MoveTo(p, getMarkupPoint2());
    else
        MoveTo(p, p);
}

void TxMarkupSelection::MoveTo(const Ref<IxMarkupSelection> &MarkupSelection) {
    MoveTo(MarkupSelection->getMarkupPoint1(), MarkupSelection->getMarkupPoint2());
}

Ref<IxMarkupSelectionSnapshot> TxMarkupSelection::getSnapshot() {
    return New<TxMarkupSelectionSnapshot>(this, getMarkupPoint1(), getMarkupPoint2());
}

// Unlike MoveTo, this neither adjusts the points nor skips the event when nothing changes. The
// recorded ends must therefore fit the text as it stands at the time of the call.
void TxMarkupSelection::setSnapshot(const Ref<IxMarkupSelectionSnapshot> &Snapshot) {
    const Ref<IxMarkupPoint> old1 = getMarkupPoint1(), old2 = getMarkupPoint2();
    const Ref<IxMarkupPoint> p1 = Snapshot->getMarkupPoint1(), p2 = Snapshot->getMarkupPoint2();
    _C1 = p1->getC();
    _L1 = p1->getL();
    _C2 = p2->getC();
    _L2 = p2->getL();
    MoveToEvent(this, old1, old2, getMarkupPoint1(), getMarkupPoint2());
}

// ---------------------------------------------------------------------------
// Text

Ref<IxTextList> TxMarkupSelection::NewTextList() {
    Ref<IxTextList> list = New<TxTextList>();
    return list;
}

QString TxMarkupSelection::getText() {
    // Across lines the document assembles the interval; the points go in as caret and other end,
    // not sorted.
    if (_L1 != _L2)
        return _MarkupDocument->getTextInterval(getMarkupPoint1(), getMarkupPoint2())->getText();
    // The higher column is exclusive: ends at 3 and 7 give 4 characters, columns 3 to 6, whichever
    // end is the caret.
    const Int64 c = std::min(_C1, _C2);
    return _MarkupDocument->getTextList()->getItems(_L1)->TextUTF16.getMiddOfText(int32_t(c),
                                                                                  int32_t(std::max(_C1, _C2) - c));
}

// Looks at the caret's line and never at _L2, so both ends must be on one line.
QString TxMarkupSelection::getText__NO_NEWLINE__() {
    const Int64 c = std::min(_C1, _C2);
    return _MarkupDocument->getTextList()->getItems(_L1)->TextUTF16.getMiddOfText(int32_t(c),
                                                                                  int32_t(std::max(_C1, _C2) - c));
}

void TxMarkupSelection::setText(const QString &Text) {
    // A typed character or word is one line as it is: the loader, made for
    // whole documents, is not asked to find that out.
    constexpr qsizetype cShortLine = 256;
    // An empty text passes this test too, since none_of holds for an empty range; the selected
    // text is then replaced by a single empty line piece, which deletes it.
    if (Text.size() <= cShortLine &&
        std::none_of(Text.begin(), Text.end(), [](QChar Ch) { return Ch == u'\n' || Ch == u'\r' || Ch == u'\0'; })) {
        setText__NO_NEWLINE__(Text);
        return;
    }
    // Longer texts and those with a break or a null character are split into lines by the list.
    Ref<IxTextList> list = NewTextList();
    list->setText(Text);
    // Cut to the first line by removing the others, which frees their texts.
    if (_MarkupDocument->getIsSingleLineOnly() && list->getCount() > 1)
        list->Remove(2, list->getCount() - 1);
    _MarkupDocument->setTextInterval(getMarkupPoint1(), getMarkupPoint2(), list);
}

// The text goes in unchecked as one list item, so the caller must make sure that it holds no line
// break.
void TxMarkupSelection::setText__NO_NEWLINE__(const QString &Text__NO_NEWLINE__) {
    Ref<IxTextList> list = NewTextList();
    list->InsertBefore(1, Text__NO_NEWLINE__);
    _MarkupDocument->setTextInterval(getMarkupPoint1(), getMarkupPoint2(), list);
}

// Counts UTF-16 units from the earlier to the later end, with a line break counted as two. From
// column 3 of "abcde" to column 2 of the next line: 5 - 3 + 1 + 2 = 5, then 2 - 1 = 1 more, 6 in
// all.
Int64 TxMarkupSelection::getTextCount() {
    const Ref<IxMarkupPoint> mn = getMPMin(), mx = getMPMax();
    if (mn->getL() == mx->getL())
        return mx->getC() - mn->getC();
    const Ref<IxTextListRD> lines = _MarkupDocument->getTextList();
    Int64 count = lines->getItems(mn->getL())->TextUTF16.Count - mn->getC() + 1 + 2;
    // Lines strictly between the two ends exist only when the line numbers differ by more than
    // one; otherwise the range passed here would be reversed.
    if (mx->getL() - mn->getL() > 1)
        count += lines->getTextItems()->getTextCount(mn->getL() + 1, mx->getL() - 1);
    // The end column is exclusive, so the last line adds one less than its number.
    return count + mx->getC() - 1;
}

void TxMarkupSelection::Replace(const QString &Text, bool KeepSelection) {
    // Taken before the edit, because the edit can move both ends behind the new text.
    const Ref<IxMarkupPoint> mn = getMPMin();
    _MarkupDocument->setText(getMarkupPoint1(), getMarkupPoint2(), Text);
    // Spans the new text from the old start to the later end as it is after the edit. The caret
    // ends up at the start, whichever side it was on before.
    if (KeepSelection)
        MoveTo(mn, getMPMax());
}

// The points are compared first, so text is built only when that comparison yields 1.
bool TxMarkupSelection::getIsChar(QChar Ch) {
    return TxMarkupPoint::Compare(getMPMax(), getMPMin()) == 1 && getText() == QString(Ch);
}

// Both end lines count, so an empty selection still has one line.
Int64 TxMarkupSelection::getLineCount() { return getMPMax()->getL() - getMPMin()->getL() + 1; }

bool TxMarkupSelection::getIsWhitespace() {
    return _MarkupDocument->getIsWhitespace(getMarkupPoint1(), getMarkupPoint2());
}

Ref<IyFIFO> TxMarkupSelection::getFIFO() { return _MarkupDocument->getFIFO(getMarkupPoint1(), getMarkupPoint2()); }

bool TxMarkupSelection::Contains(const Ref<IxMarkupPoint> &MarkupPoint, bool UseSlices) {
    const Ref<IxMarkupPoint> mn = getMPMin(), mx = getMPMax();
    // Half-open: the start belongs to the selection, the end does not, and an empty selection
    // contains nothing.
    if (!UseSlices)
        return TxMarkupPoint::CompareSignOnly(mn, MarkupPoint) <= 0 &&
               TxMarkupPoint::CompareSignOnly(MarkupPoint, mx) < 0;
    bool newLine = false;
    // The document cuts out the part of the selection that lies on the point's line, and only
    // columns are compared after that. The newLine result is not used.
    const Ref<IxMarkupArea> area = _MarkupDocument->Slice(mn, mx, int32_t(MarkupPoint->getL()), newLine);
    return area->getMPMin()->getC() <= MarkupPoint->getC() && MarkupPoint->getC() < area->getMPMax()->getC();
}

// ---------------------------------------------------------------------------
// Bookmarks

// The text model counts the lines per bookmark: asking is free, and a search
// ends once the lines holding the bookmark are found.

bool TxMarkupSelection::CanClearAllBookmarks() {
    // Mark 0 means no bookmark on a line, but as an argument to getBookmarkCount it asks for the
    // marked lines; the loop in ClearAllBookmarks relies on this count falling to 0.
    return _MarkupDocument->getTextList()->getTextItems()->getBookmarkCount(0) > 0;
}

void TxMarkupSelection::ClearAllBookmarks() {
    const Ref<IxTextItems> items = _MarkupDocument->getTextList()->getTextItems();
    for (Int64 l = 1; l <= items->getCount() && items->getBookmarkCount(0) > 0; ++l)
        items->setBookmark(l, 0);
}

bool TxMarkupSelection::CanCreateBookmark(int32_t) { return !_MarkupDocument->getIsBinary(); }

void TxMarkupSelection::CreateBookmark(int32_t Bookmark) {
    const Ref<IxTextItems> items = _MarkupDocument->getTextList()->getTextItems();
    const uint8_t mark = uint8_t(Bookmark);
    // Setting a bookmark again on the line that has it takes it away. This test must precede the
    // search below, which would clear the line and then let it be marked anew.
    if (items->getItems(_L1)->getBookmark() == mark) {
        items->setBookmark(_L1, 0);
        return;
    }
    // A number marks one line: it leaves the line that held it.
    for (Int64 l = 1; l <= items->getCount() && items->getBookmarkCount(mark) > 0; ++l)
        if (items->getItems(l)->getBookmark() == mark)
            items->setBookmark(l, 0);
    items->setBookmark(_L1, mark);
}

// The range is checked before the number is narrowed to a byte; otherwise 257 would be looked up
// as 1.
bool TxMarkupSelection::CanGoToBookmark(int32_t Bookmark) {
    return Bookmark > 0 && Bookmark < 256 &&
           _MarkupDocument->getTextList()->getTextItems()->getBookmarkCount(uint8_t(Bookmark)) > 0;
}

void TxMarkupSelection::GoToBookmark(int32_t Bookmark) {
    if (!CanGoToBookmark(Bookmark))
        return;
    const Ref<IxTextItems> items = _MarkupDocument->getTextList()->getTextItems();
    for (Int64 l = 1; l <= items->getCount(); ++l)
        if (items->getItems(l)->getBookmark() == uint8_t(Bookmark)) {
            // Goes to column 1 of the line with nothing selected, and through MoveTo, so the move
            // event is raised if the place changes.
            MoveTo(_MarkupDocument->CreateMarkupPoint(1, int32_t(l)), false, false, false);
            return;
        }
}

// ---------------------------------------------------------------------------
// Following edits

namespace {

// Maps one point across an edit that replaced MPMin to OldMPMax with text ending at NewMPMax. The
// point is changed in place.
void WipePoint(Int64 &C, Int64 &L, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
               const Ref<IxMarkupPoint> &NewMPMax) {
    const Int64 minL = MPMin->getL(), minC = MPMin->getC();
    const Int64 oldL = OldMPMax->getL(), oldC = OldMPMax->getC();
    const Int64 newL = NewMPMax->getL(), newC = NewMPMax->getC();
    if (L < minL)
        return;
    // Lines below the edit keep their column and shift by the change in line count.
    if (L > oldL) {
        L += newL - oldL;
        return;
    }
    if (L == minL && C < minC)
        return;
    if (L == oldL && C > oldC) {
        C += newC - oldC;
        L = newL;
        return;
    }
    // A point inside the replaced text or on either edge goes to the new end. An insertion of two
    // characters at column 5 thus takes a point at 5 to 7, while one at 4 stays.
    C = newC;
    L = newL;
}

} // namespace

// Both ends are mapped on their own, so a selection wholly within the replaced text collapses
// behind the new text. No move event is raised.
void TxMarkupSelection::Wipe(const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
                             const Ref<IxMarkupPoint> &NewMPMax) {
    WipePoint(_C1, _L1, MPMin, OldMPMax, NewMPMax);
    WipePoint(_C2, _L2, MPMin, OldMPMax, NewMPMax);
}

// Follows a change within one line, where columns CMin to OldCMax became CMin to NewCMax. Unlike
// the point-based overload it keeps ends inside the change apart instead of collapsing them.
void TxMarkupSelection::Wipe(int32_t Line, int32_t CMin, int32_t OldCMax, int32_t NewCMax) {
    // The caret is the earlier end when both are equal.
    const bool caretFirst = _L1 < _L2 || (_L1 == _L2 && _C1 <= _C2);
    auto map = [&](Int64 &C, Int64 L, bool Earlier) {
        if (L != Line || C < CMin)
            return;
        // Behind the change a column shifts. Inside it is scaled: with CMin 3, OldCMax 7 and
        // NewCMax 11, column 5 becomes 3 + 2 * 8 / 4 = 7, and the edges 3 and 7 become 3 and 11.
        // The test for a non-empty old range also prevents a division by zero. On a pure insertion
        // only the later end moves, so the selection grows around the new text.
        if (C > OldCMax)
            C += NewCMax - OldCMax;
        else if (OldCMax > CMin)
            C = CMin + (C - CMin) * (NewCMax - CMin) / (OldCMax - CMin);
        else if (!Earlier)
            C = NewCMax;
    };
    map(_C1, _L1, caretFirst);
    map(_C2, _L2, !caretFirst);
}

// Follows a change at the start of several consecutive lines, where Source holds the old and
// Target the new leading text of each. Both lists are indexed from 0, with entry 0 for Line.
void TxMarkupSelection::Wipe(int32_t Line, const Ref<IyFastStringList> &Source, const Ref<IyFastStringList> &Target) {
    yAssert(Source->getCount() == Target->getCount(), "MarkupSelection_xT", __LINE__);
    const Int64 n = Source->getCount();
    auto map = [&](Int64 &C, Int64 L) {
        if (L < Line || L >= Line + n)
            return;
        const Int64 s = Source->getValues(int32_t(L - Line)).size();
        const Int64 t = Target->getValues(int32_t(L - Line)).size();
        // With s = 4 and t = 2, column 5 lies behind the old text and becomes 3, while column 3
        // lies inside and becomes 2 * 2 / 4 + 1 = 2. Columns start at 1, so s = 0 takes the first
        // branch and never reaches the division.
        if (C > s)
            C = C + t - s;
        else
            C = (C - 1) * t / s + 1;
    };
    map(_C1, _L1);
    map(_C2, _L2);
    // Raised after both ends are mapped, so the handler sees the new columns.
    if (_OnDent)
        _OnDent(this, Line, Source, Target);
}

// ---------------------------------------------------------------------------
// Undo and redo

bool TxMarkupSelection::CanUndo() { return _MarkupDocument->getMarkupSnapshots()->CanExec(TxEditDirection::edUndo); }
// The tape belongs to the document, so this is not limited to changes made through this selection.
void TxMarkupSelection::Undo(bool Block) {
    _MarkupDocument->getMarkupSnapshots()->Exec(TxEditDirection::edUndo, Block);
}
bool TxMarkupSelection::UndoIsBlock() {
    // A boundary on the tape is an entry without a snapshot, so a null from Peek is what answers
    // true here.
    return !_MarkupDocument->getMarkupSnapshots()->Peek(TxEditDirection::edUndo, 1);
}
bool TxMarkupSelection::CanRedo() { return _MarkupDocument->getMarkupSnapshots()->CanExec(TxEditDirection::edRedo); }
void TxMarkupSelection::Redo(bool Block) {
    _MarkupDocument->getMarkupSnapshots()->Exec(TxEditDirection::edRedo, Block);
}
bool TxMarkupSelection::RedoIsBlock() {
    return !_MarkupDocument->getMarkupSnapshots()->Peek(TxEditDirection::edRedo, 1);
}

// ---------------------------------------------------------------------------
// Events

void TxMarkupSelection::ResetToBegin() { _C1 = _L1 = _C2 = _L2 = 1; }

// As in the other load events, the ends are reset first, since the old coordinates may not exist
// in the new text and the handler may read them. The reset raises no move event. The sender is
// ignored; handlers receive this selection instead.
void TxMarkupSelection::LoadBinaryEvent(IxObject *) {
    ResetToBegin();
    if (_OnLoadBinary)
        _OnLoadBinary(this);
}

void TxMarkupSelection::LoadBufferedInputStreamEvent(IxObject *, const Ref<IyURL> &UntitledURL) {
    ResetToBegin();
    if (_OnLoadBufferedInputStream)
        _OnLoadBufferedInputStream(this, UntitledURL);
}

void TxMarkupSelection::LoadTemplateEvent(IxObject *, const Ref<IyURL> &UntitledURL, bool Check, bool Format,
                                          TyXMLFormattingOptions StartXMLFormattingOptions,
                                          TyXMLLayoutOptions StartXMLLayoutOptions, bool UseStartPoint) {
    ResetToBegin();
    if (_OnLoadTemplate)
        _OnLoadTemplate(this, UntitledURL, Check, Format, StartXMLFormattingOptions, StartXMLLayoutOptions,
                        UseStartPoint);
}

void TxMarkupSelection::LoadTextEvent(IxObject *) {
    ResetToBegin();
    if (_OnLoadText)
        _OnLoadText(this);
}

void TxMarkupSelection::LoadURLEvent(IxObject *) {
    ResetToBegin();
    if (_OnLoadURL)
        _OnLoadURL(this);
}

// Saving leaves the text as it is, so the ends are not reset.
void TxMarkupSelection::SaveEvent(IxObject *) {
    if (_OnSave)
        _OnSave(this);
}

void TxMarkupSelection::BeforeTextEvent(IxObject *, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &MPMax) {
    if (_OnBeforeText)
        _OnBeforeText(this, MPMin, MPMax);
}

void TxMarkupSelection::TextEvent(IxObject *, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
                                  const Ref<IxMarkupPoint> &NewMPMax, Int64 OldRowCount) {
    if (_OnText)
        _OnText(this, MPMin, OldMPMax, NewMPMax, OldRowCount);
}

void TxMarkupSelection::BeforeLinesEvent(IxObject *, std::span<const TxEditedLine> Lines) {
    // A handler for whole batches takes precedence; then the text handler is not called for the
    // same edit.
    if (_OnBeforeLines) {
        _OnBeforeLines(this, Lines);
        return;
    }
    // Without a batch handler each edited line is reported as a text change of its own, from Head
    // to OldTail.
    if (_OnBeforeText)
        for (const TxEditedLine &l : Lines)
            _OnBeforeText(this, _MarkupDocument->CreateMarkupPoint(l.Head, l.Line),
                          _MarkupDocument->CreateMarkupPoint(l.OldTail, l.Line));
}

void TxMarkupSelection::LinesEvent(IxObject *, std::span<const TxEditedLine> Lines) {
    if (_OnLines) {
        _OnLines(this, Lines);
        return;
    }
    // Same fallback after the edit, now with NewTail as the new end. OldRowCount is passed as -1
    // here, so a text handler must not calculate with it unchecked.
    if (_OnText)
        for (const TxEditedLine &l : Lines)
            _OnText(this, _MarkupDocument->CreateMarkupPoint(l.Head, l.Line),
                    _MarkupDocument->CreateMarkupPoint(l.OldTail, l.Line),
                    _MarkupDocument->CreateMarkupPoint(l.NewTail, l.Line), -1);
}

void TxMarkupSelection::MoveToEvent(IxObject *, const Ref<IxMarkupPoint> &OldMarkupPoint1,
                                    const Ref<IxMarkupPoint> &OldMarkupPoint2,
                                    const Ref<IxMarkupPoint> &NewMarkupPoint1,
                                    const Ref<IxMarkupPoint> &NewMarkupPoint2) {
    if (_OnMoveTo)
        _OnMoveTo(this, OldMarkupPoint1, OldMarkupPoint2, NewMarkupPoint1, NewMarkupPoint2);
}
