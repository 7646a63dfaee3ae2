// The editor's events: the document's text changes, which recolour and
// repaint; and the key, IME, focus, clipboard and mouse events, which feed
// the command chain, place and extend the selection and zoom the font.
#include "Collections/ScopeGuard_y.h"
#include "Services/Wait_y.h"
#include "Syntax/LongLinePoints_y.h"
#include "Windows/Editor/EditorCMDInterpreterED_xT.h"
#include "Windows/Editor/EditorDragDrop_xT.h"
#include "Windows/Editor/EditorFiletypeSwitch_xT.h"
#include "Windows/Editor/EditorTooltipFactory_y.h"
#include "Windows/Editor/Editor_xT.h"

#include "Controls/ActionBars_y.h"
#include "Controls/WinControlW_y.h"
#include "Syntax/LongLinePoints_y.h"
#include "Windows/Editor/FoldingService_y.h"
#include "Windows/Editor/Gutter_xT.h"
#include "Windows/Editor/Mover_xT.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>

#include <algorithm>

namespace {

using C = TxEditorCommand;

constexpr int32_t PageScroll = 2147483647;

bool IsDeletion(C Command) {
    return Command == C::cmdDeleteLeftChar || Command == C::cmdDeleteRightChar || Command == C::cmdDeleteCurrentLine ||
           Command == C::cmdDeleteSelectedLines;
}

void ExecWaiting(TxEditor *Editor, const Ref<IxEditorCMD> &Cmd) {
    CyWait::BeginWait(true);
    auto end = TyScopeGuard([] { CyWait::EndWait(); });
    Editor->Exec(Cmd);
}

bool Before(const Ref<IxMarkupPoint> &A, int32_t C, int32_t L) {
    return A->getL() < L || (A->getL() == L && A->getC() < C);
}

} // namespace

// ---------------------------------------------------------------------------
// Text changes

void TxEditor::BeforeTextEvent(IxObject *, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &MPMax) {
    const PxItem first = getTextItems()->getItems(MPMin->getL());
    _Edit.LineUniqueID = first->UniqueID;
    _Edit.LineCount = first->TextUTF16.Count;
    _Edit.LastLineUniqueID = getTextItems()->getItems(MPMax->getL())->UniqueID;
    _Edit.LongLines.clear();
    // The records are contiguous: an edit of a whole text looks at each
    // line without a call per line. Lines moved in replace the text, which
    // no indentation change follows: none is noted.
    const PxItem lines = getTextItems()->getItems(MPMin->getL());
    for (Int64 l = MPMin->getL(); !_Edit.MovedLines && l <= MPMax->getL(); ++l)
        if (const PxItem item = lines + (l - MPMin->getL()); item->TextUTF16.Count >= TyLongLinePoints::cLongLine)
            _Edit.LongLines.emplace_back(int32_t(l), item->UniqueID);
    _FoldingService->UnfoldLinesContainingSelection(true);
    if (OnTextBefore)
        OnTextBefore(this, MPMin, MPMax);
}

void TxEditor::DentEvent(int32_t Line, const Ref<IyFastStringList> &Source, const Ref<IyFastStringList> &Target) {
    const Ref<IxTextItems> items = getTextItems();
    for (const auto &[l, id] : _Edit.LongLines) {
        const int32_t k = l - Line;
        if (k < 0 || k >= Source->getCount() || k >= Target->getCount() || l > items->getCount())
            continue;
        const PxItem item = items->getItems(l);
        if (item->UniqueID != id)
            _LineColoring->LineEdited(id, item->UniqueID, 0, int32_t(Source->getValues(k).size()),
                                      int32_t(Target->getValues(k).size()));
    }
    _Edit.LongLines.clear();
}

void TxEditor::TextEvent(IxObject *, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
                         const Ref<IxMarkupPoint> &NewMPMax, Int64 OldRowCount) {
    _GhostCaretX = -1;
    if (OnText)
        OnText(this, MPMin, OldMPMax, NewMPMax);
    _FiletypeSwitch->AfterText(MPMin->getL(), MPMin->getC());
    const int32_t LMin = int32_t(MPMin->getL()), LMax = int32_t(NewMPMax->getL());
    // The first line of an edit keeps its text before the edit: what was
    // measured and scanned of that goes over to the line's new identity. An
    // edit over lines replaced the rest of that line, so nothing after it
    // is carried (a line broken or joined at a long line's end keeps all).
    // Other lines whose text changed are wrapped anew: their unique IDs
    // changed, so the cache misses them by itself.
    // Lines added or removed move the rows whatever they hold.
    const bool linesMoved = OldMPMax->getL() != NewMPMax->getL();
    TyEditorLayout::TyEdit edit{LMin, LMax, linesMoved ? -1 : OldRowCount};
    if (const TyLinesMovedFacts *moved = MovedInFacts())
        edit.RowsAtMostOne = moved->RowsAtMostOne;
    if (_Edit.LineUniqueID >= 0) {
        const PxItem item = getTextItems()->getItems(LMin);
        const int32_t head0 = int32_t(MPMin->getC() - 1);
        const bool oneLine = OldMPMax->getL() == LMin && LMax == LMin;
        // The text after the edit, now at the end of its last line.
        if (!oneLine) {
            const PxItem last = getTextItems()->getItems(LMax);
            _LineColoring->LineTailMoved(_Edit.LastLineUniqueID, last->UniqueID, last->TextUTF16.Count,
                                         int32_t(OldMPMax->getC() - 1), int32_t(NewMPMax->getC() - 1));
        }
        const int32_t oldCount = oneLine ? int32_t(OldMPMax->getC() - MPMin->getC()) : _Edit.LineCount - head0;
        const int32_t newCount = oneLine ? int32_t(NewMPMax->getC() - MPMin->getC()) : item->TextUTF16.Count - head0;
        _LineColoring->LineEdited(_Edit.LineUniqueID, item->UniqueID, head0, oldCount, newCount);
        edit.OldUniqueID = _Edit.LineUniqueID;
        edit.Head0 = head0;
    }
    _Edit.LineUniqueID = -1;
    _Edit.LongLines.clear();
    const bool rowsMoved = _Layout->Edited(edit);
    int32_t aMin = LMin, aMax = LMax;
    UpdateNonVisualHighlighter(LMin, LMax, aMin, aMax);
    RepaintAfterText(aMin, aMax, rowsMoved);
    if (OnTextAfter)
        OnTextAfter(this, MPMin, OldMPMax, NewMPMax);
}

// What BeforeTextEvent notes of an edit's lines serves its TextEvent; here
// each line's identities come with the event. The caret's lines are the same
// for every line of the edit: they are unfolded once.
void TxEditor::BeforeLinesEvent(std::span<const TxEditedLine> Lines) {
    _FoldingService->UnfoldLinesContainingSelection(true);
    if (OnTextBefore)
        for (const TxEditedLine &l : Lines)
            OnTextBefore(this, CreateMarkupPoint(l.Head, l.Line), CreateMarkupPoint(l.OldTail, l.Line));
}

void TxEditor::LinesEvent(std::span<const TxEditedLine> Lines) {
    if (Lines.empty())
        return;
    _GhostCaretX = -1;
    if (OnText)
        for (const TxEditedLine &l : Lines)
            OnText(this, CreateMarkupPoint(l.Head, l.Line), CreateMarkupPoint(l.OldTail, l.Line),
                   CreateMarkupPoint(l.NewTail, l.Line));
    // The first change asks for a detection whenever any later one would.
    _FiletypeSwitch->AfterText(Lines.front().Line, Lines.front().Head);
    for (const TxEditedLine &l : Lines) {
        const int32_t head0 = l.Head - 1;
        _LineColoring->LineEdited(l.OldUniqueID, l.NewUniqueID, head0, l.OldTail - l.Head, l.NewTail - l.Head);
        _Layout->Edited({l.Line, l.Line, -1, l.OldUniqueID, head0});
    }
    _Edit.LineUniqueID = -1;
    _Edit.LongLines.clear();
    // Within a block the lines only widen the range recoloured at its end;
    // outside one, each is recoloured as its own edit would be. The rows a
    // line held are not known from before: the rows count as moved.
    const int32_t lMin = Lines.front().Line, lMax = Lines.back().Line;
    int32_t aMin = lMin, aMax = lMax;
    // Kept states hold only on top of saved states that are current: with
    // lines of the block still waiting for their rescan, these wait too.
    if (_Edit.StatesKept > 0 && _Edit.HighlighterDirtyMin < 0)
        UpdateKeptLines(Lines, aMax);
    else if (_UpdateXMLHighlighter > 0)
        UpdateNonVisualHighlighter(lMin, lMax, aMin, aMax);
    else
        for (const TxEditedLine &l : Lines) {
            int32_t lineMin = l.Line, lineMax = l.Line;
            UpdateNonVisualHighlighter(l.Line, l.Line, lineMin, lineMax);
            aMax = std::max(aMax, lineMax);
        }
    RepaintAfterText(aMin, aMax, true);
    if (OnTextAfter)
        for (const TxEditedLine &l : Lines)
            OnTextAfter(this, CreateMarkupPoint(l.Head, l.Line), CreateMarkupPoint(l.OldTail, l.Line),
                        CreateMarkupPoint(l.NewTail, l.Line));
}

namespace {
constexpr size_t cMaxLineRanges = 32;
} // namespace

void AddLineRange(std::vector<std::pair<int32_t, int32_t>> &Ranges, int32_t LMin, int32_t LMax) {
    if (LMax < LMin)
        return;
    // The first range that ends at or after the line before LMin: every
    // range before it lies wholly above the new one.
    auto first = std::lower_bound(Ranges.begin(), Ranges.end(), LMin,
                                  [](const std::pair<int32_t, int32_t> &R, int32_t L) { return R.second < L - 1; });
    auto last = first;
    while (last != Ranges.end() && last->first <= LMax + 1) {
        LMin = std::min(LMin, last->first);
        LMax = std::max(LMax, last->second);
        ++last;
    }
    first = Ranges.erase(first, last);
    Ranges.insert(first, {LMin, LMax});
    // Many scattered edits (a replacement throughout) become one range, as
    // they would repaint most rows anyway, and the list stays short.
    if (Ranges.size() > cMaxLineRanges)
        Ranges = {{Ranges.front().first, Ranges.back().second}};
}

void TxEditor::RepaintAfterText(int32_t LMin, int32_t LMax, bool RowsMoved) {
    if (_UpdateText > 0) {
        // The block's end repaints: everything when rows moved, else only
        // the recoloured lines.
        if (RowsMoved)
            _Edit.RepaintPending = true;
        else
            AddLineRange(_Edit.RepaintPendingLines, LMin, LMax);
        return;
    }
    if (RowsMoved) {
        UpdateNonVisualGutter();
        UpdateVisualScrollBars(nullptr);
        update();
        return;
    }
    PaintLines(New<CyLine>(LMin), New<CyLine>(LMax));
}

// ---------------------------------------------------------------------------
// Keys and IME

void TxEditor::KeyDownEvent(uint16_t CharCode, TShiftState Keys) {
    ++_Keystroke;
    Ref<IxEditorCMD> cmd = _WantedKey.Take(CharCode, Keys);
    if (!cmd)
        cmd = MapKeyDown(CharCode, Keys);
    if (!IsDeletion(cmd->getCommand())) {
        Exec(cmd);
        return;
    }
    if (!getIsReadOnly())
        ExecInBlock(cmd, true);
}

void TxEditor::KeyUpEvent(uint16_t CharCode, TShiftState Keys) {
    _WantedKey = {};
    // Only letting go of a key while the links show maps to a command (they
    // hide): other releases ask no interpreter.
    if (_IsHyperlinksVisible)
        Exec(MapKeyUp(CharCode, Keys));
}

void TxEditor::KeyPressEvent(QChar Ch, TShiftState Keys) {
    ++_Keystroke;
    _WantedKey = {};
    const Ref<IxEditorCMD> cmd = MapKeyPress(Ch, Keys);
    if (cmd->getCommand() != C::cmdText) {
        Exec(cmd);
        return;
    }
    if (!getIsReadOnly())
        ExecInBlock(cmd, true);
}

void TxEditor::IMECompositionEvent(const QString &Text) { Exec(NewEditorCMD<C::cmdText>({Text})); }

bool TxEditor::MouseHint(QString &Text, QRect &Rect) {
    Text = CreateEditorTooltip()->GetAnnotationByMouse(this, Rect);
    return true;
}

// ---------------------------------------------------------------------------
// Focus

void TxEditor::EnterEvent() {
    if (getIsBinary() || (getIsReadOnly() && getFullTextIsEmpty()))
        return;
    _IsHyperlinksVisible = false;
    update();
    // A new, hidden drawing caret; shown at once at the caret's cell, since
    // the repaint asked for above does not show it.
    getCaret()->Enter(getCanvas(), getCaretColor(), this);
    UpdateVisualCaret();
    getFiletypeSwitch().Entered();
}

void TxEditor::LeaveEvent() {
    _WantedKey = {};
    // The list a waiting check would show closes here anyway.
    _AfterPaint.Completion = nullptr;
    if (getIsBinary() || (getIsReadOnly() && getFullTextIsEmpty()))
        return;
    getCaret()->Leave();
    _IsHyperlinksVisible = false;
    // Directly: a lost focus closes the list even of a read-only editor.
    Ref<IxEditorCMDInterpreter>(_EditorCMDInterpreterCC)->Exec(NewEditorCMD<C::cmdHideCodeCompletion>());
    update();
}

// ---------------------------------------------------------------------------
// Clipboard

bool TxEditor::CopyToClipboard() { return Exec(NewEditorCMD<C::cmdCopyToClipboard>()).toBool(); }
void TxEditor::CopyToClipboardEvent() { ExecWaiting(this, NewEditorCMD<C::cmdCopyToClipboard>()); }
void TxEditor::CutToClipboardEvent() { ExecWaiting(this, NewEditorCMD<C::cmdCutToClipboard>()); }
void TxEditor::PasteFromClipboardEvent() { ExecWaiting(this, NewEditorCMD<C::cmdPasteFromClipboard>()); }

// ---------------------------------------------------------------------------
// Mouse

Ref<IxMarkupPoint> TxEditor::getMousePosition() {
    const QPoint p = mapFromGlobal(QCursor::pos());
    const TyPoint canvas = getCanvas()->Window2Canvas(TyPoint{p.x(), p.y()});
    return _Layout->getLineMapper()->LineRowOffset2MarkupPoint(MapXY2LineRowOffset(New<CyXY>(canvas)));
}

QString TxEditor::getCharacterCodeUnderCursor() {
    const int32_t line = getLine1(), c = getLinepos1();
    const TyTextUTF16 &text = getTextList()->getItems(line)->TextUTF16;
    if (c < 1 || c > text.Count)
        return QString();
    return QStringLiteral("U+%1").arg(uint32_t(text.getUnit(c - 1)), 4, 16, QLatin1Char('0')).toUpper();
}

void TxEditor::MouseLeaveEvent() {
    _Gutter->Paint();
    // The link the mouse was over loses its underline and its hand.
    if (_IsHyperlinksVisible) {
        UpdateVisualMouseCursor();
        update();
    }
}

void TxEditor::LeftButtonDownEvent(bool InGutter, int32_t X, int32_t Y, TShiftState Keys) {
    if (getIsBinary())
        return;
    if (InGutter) {
        _Gutter->Click(X, Y, Keys);
        return;
    }
    // The base window's pending drag owns what follows a press in the selection.
    if (getMouseIsWithinSelection())
        return;
    if (_IsHyperlinksVisible) {
        const Ref<IxMarkupPoint> at = getMousePosition();
        _Navigation.OpenHyperlinkAt(int32_t(at->getL()), int32_t(at->getC()),
                                    Keys.contains(TShiftStateMember::ssShift));
        return;
    }
    const TyPoint canvas = getCanvas()->Window2Canvas(TyPoint{X, Y});
    const Ref<IxMarkupPoint> p = _Layout->getLineMapper()->LineRowOffset2MarkupPoint(
        MapXY2LineRowOffsetByRounding(New<CyXY>(canvas)));
    const int32_t pc = int32_t(p->getC()), pl = int32_t(p->getL());
    if (Keys.contains(TShiftStateMember::ssShift)) {
        // The click point becomes the caret, the far end the anchor.
        if (Before(p, getLineposMin(), getLineMin()))
            Exec(NewEditorCMD<C::cmdMoveSelectionTo>({pc, pl, getLineposMax(), getLineMax()}));
        else if (Before(CreateMarkupPoint(getLineposMax(), getLineMax()), pc, pl))
            Exec(NewEditorCMD<C::cmdMoveSelectionTo>({pc, pl, getLineposMin(), getLineMin()}));
    } else {
        Exec(NewEditorCMD<C::cmdMoveSelectionTo>({pc, pl, pc, pl}));
    }
    setSelectionExpander(New<TxSelectionExpanderCharacter>(this));
}

void TxEditor::MouseMoveEvent(bool, int32_t X, int32_t Y, TShiftState) {
    if (getIsBinary())
        return;
    if (const Ref<IxSelectionExpander> expander = getSelectionExpander()) {
        const TyPoint canvas = getCanvas()->Window2Canvas(TyPoint{X, Y});
        expander->MoveCaret(
            _Layout->getLineMapper()->LineRowOffset2MarkupPoint(MapXY2LineRowOffsetByRounding(New<CyXY>(canvas))));
        return;
    }
    _Gutter->Paint();
    UpdateVisualMouseCursor();
    if (_IsHyperlinksVisible)
        update();
}

void TxEditor::LeftButtonDoubleClickEvent(bool InGutter, int32_t X, int32_t Y, TShiftState Keys, int32_t ClickCount) {
    if (getIsBinary())
        return;
    if (InGutter) {
        LeftButtonDownEvent(InGutter, X, Y, Keys);
        return;
    }
    switch (ClickCount) {
    case 2:
        Exec(NewEditorCMD<C::cmdSelectWord>());
        setSelectionExpander(New<TxSelectionExpanderWord>(this));
        break;
    case 3:
        Exec(NewEditorCMD<C::cmdSelectLine>({getLine()}));
        setSelectionExpander(New<TxSelectionExpanderLine>(this));
        break;
    case 4:
        Exec(NewEditorCMD<C::cmdSelectDocument>());
        break;
    default:
        break;
    }
}

void TxEditor::LeftButtonUpEvent(bool, int32_t, int32_t, TShiftState) { setSelectionExpander(nullptr); }

void TxEditor::MouseWheelEvent(bool, int32_t, int32_t, TShiftState Keys, int32_t ScrollCount) {
    if (getIsBinary() || ScrollCount == 0)
        return;
    const bool up = ScrollCount > 0;
    if (Keys.contains(TShiftStateMember::ssCtrl))
        setFontZoom(getFontZoom() + (up ? 1 : -1));
    else if (Keys.contains(TShiftStateMember::ssShift))
        Exec(up ? NewEditorCMD<C::cmdMoveCaretUp>({1, false}) : NewEditorCMD<C::cmdMoveCaretDown>({1, false}));
    else if (ScrollCount == PageScroll || ScrollCount == -PageScroll)
        Exec(up ? NewEditorCMD<C::cmdScrollPageUp>() : NewEditorCMD<C::cmdScrollPageDown>());
    else
        Exec(up ? NewEditorCMD<C::cmdScrollLineUp>({ScrollCount}) : NewEditorCMD<C::cmdScrollLineDown>({-ScrollCount}));
}

void TxEditor::contextMenuEvent(QContextMenuEvent *Event) {
    Event->accept();
    if (getIsBinary())
        return;
    _IsHyperlinksVisible = false;
    update();
    // Without a menu of its own, the first control above it that has one
    // shows it (on a document page, the page control's).
    QMenu *menu = PopupMenu;
    for (QWidget *above = parentWidget(); above && !menu; above = above->parentWidget())
        if (auto *control = qobject_cast<TWinControlW *>(above))
            menu = control->PopupMenu;
    if (!menu) {
        Event->ignore();
        return;
    }
    QPoint at = Event->globalPos();
    if (Event->reason() != QContextMenuEvent::Mouse) {
        // Asked from the keyboard: below the caret, kept inside the editor
        // when the caret is scrolled out of sight.
        const QRect caret = inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QPoint local = caret.isValid() ? QPoint(caret.left(), caret.bottom() + 1) : Event->pos();
        local.setX(std::clamp(local.x(), 0, std::max(0, width() - 1)));
        local.setY(std::clamp(local.y(), 0, std::max(0, height() - 1)));
        at = mapToGlobal(local);
    }
    if (auto *popup = qobject_cast<TActionPopupMenuW *>(menu))
        popup->Popup(at.x(), at.y());
    else
        menu->popup(at);
}

// ---------------------------------------------------------------------------
// Text drag and drop: the window's steps, handed to its drag and drop

void TxEditor::CreateWnd() {
    TxControl::CreateWnd();
    _DragDrop->RegisterDropTarget();
}

void TxEditor::DestroyWnd() {
    _DragDrop->RevokeDropTarget();
    TxControl::DestroyWnd();
}

bool TxEditor::getMouseIsWithinSelection() {
    if (_MarkupSelection->getIsEmpty() || !getMouseIsWithinControl())
        return false;
    const QPoint p = mapFromGlobal(QCursor::pos());
    if (IsInGutter(p.x(), p.y()))
        return false;
    const TyPoint canvas = getCanvas()->Window2Canvas(TyPoint{p.x(), p.y()});
    const Ref<IxMarkupPoint> mp = _Layout->getLineMapper()->LineRowOffset2MarkupPoint(
        MapXY2LineRowOffset(New<CyXY>(canvas)));
    const auto before = [](int32_t L1, int32_t C1, int32_t L2, int32_t C2) { return L1 < L2 || (L1 == L2 && C1 < C2); };
    const int32_t l = int32_t(mp->getL()), c = int32_t(mp->getC());
    return !before(l, c, getLineMin(), getLineposMin()) && before(l, c, getLineMax(), getLineposMax());
}

void TxEditor::CollectOLEActiveDragDropClipData(int32_t, int32_t, const Ref<IyClipData> &ClipData) {
    _DragDrop->CollectClipData(ClipData);
}

void TxEditor::StartOLEActiveDragDrop(int32_t, int32_t, const Ref<IyClipData> &) { _DragDrop->Start(); }

void TxEditor::EndOLEActiveDragDrop(int32_t, int32_t, const Ref<IyClipData> &, TyDragDropAction DropAction) {
    _DragDrop->End(DropAction);
}

void TxEditor::EndOLEActiveDragDropPending(int32_t X, int32_t Y) {
    if (getIsPendingOLEActiveDragDrop() && !getIsDuringOLEActiveDragDrop()) {
        // A click inside the selection without a drag places the caret.
        const TyPoint canvas = getCanvas()->Window2Canvas(TyPoint{X, Y});
        const Ref<IxMarkupPoint> mp = _Layout->getLineMapper()->LineRowOffset2MarkupPoint(
            MapXY2LineRowOffsetByRounding(New<CyXY>(canvas)));
        Exec(NewEditorCMD<C::cmdMoveCaretTo>({int(mp->getC()), int(mp->getL()), false, false}));
    } else if (getIsDuringOLEActiveDragDrop() && hasFocus()) {
        // The drop caret stood in for the editor's caret during the drag.
        UpdateVisualCaret();
    }
    TxControl::EndOLEActiveDragDropPending(X, Y);
}

void TxEditor::CancelModeEvent(QObject *Sender) {
    // A click into the completion list's own popup keeps the list open.
    if (Sender && Sender->inherits("TyPopup"))
        return;
    _EditorCMDInterpreterCC->Exec(NewEditorCMD<C::cmdHideCodeCompletion>());
}
