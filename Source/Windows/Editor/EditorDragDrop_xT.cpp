// Text drag and drop in the editor: the drop target, the drag source's
// steps and the two listeners.
#include "Windows/Editor/EditorDragDrop_xT.h"
#include "Collections/ScopeGuard_y.h"
#include "Drawing/Colors_y.h"
#include "Drawing/DropTarget_y.h"

#include <QCursor>
#include <QImage>

#include <chrono>
#include <utility>

namespace {

using B = TxEditorBlockUpdate;
using C = TxEditorCommand;

// The steady clock never jumps when the system time is changed, so a scroll time computed from it
// stays valid.
Int64 NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The pointer in the window's coordinates; False when there is no screen
// to read it from.
bool PointerInWindow(TxEditor *Editor, QPoint &P) {
    // The position comes from the live cursor, not from the drag event, so hovering and dropping
    // both act on where the pointer is now.
    if (!Editor->screen())
        return false;
    P = Editor->mapFromGlobal(QCursor::pos());
    return true;
}

// The markup point under a window point, rounded to the nearer character edge.
Ref<IxMarkupPoint> MarkupPointAt(TxEditor *Editor, const QPoint &P) {
    // Both steps are needed: window to canvas, then canvas to line, row and offset, which the line
    // mapper turns into a markup point.
    const TyPoint canvas = Editor->getCanvas()->Window2Canvas(TyPoint{P.x(), P.y()});
    return Editor->getLineMapper()->LineRowOffset2MarkupPoint(Editor->MapXY2LineRowOffsetByRounding(New<CyXY>(canvas)));
}

// Takes the line first, while the functions below pass points column first. The comparison is
// strict: equal points are not before each other.
bool Before(int32_t L1, int32_t C1, int32_t L2, int32_t C2) { return L1 < L2 || (L1 == L2 && C1 < C2); }

// A point (C, L) after text from (C1, L1) to (C2, L2) was inserted before it.
void ShiftAfterInsert(int32_t &C, int32_t &L, int32_t C1, int32_t L1, int32_t C2, int32_t L2) {
    // A point exactly at the insertion start counts as behind it and moves.
    if (Before(L, C, L1, C1))
        return;
    if (L == L1)
        C = C2 + (C - C1);
    L += L2 - L1;
}

// A point (C, L) after the text from (C1, L1) to (C2, L2) was deleted.
void ShiftAfterDelete(int32_t &C, int32_t &L, int32_t C1, int32_t L1, int32_t C2, int32_t L2) {
    if (Before(L, C, L2, C2)) {
        // A point inside the deleted range falls back to its start; one before the range stays as
        // it is.
        if (!Before(L, C, L1, C1)) {
            C = C1;
            L = L1;
        }
        return;
    }
    if (L == L2)
        C = C1 + (C - C2);
    L -= L2 - L1;
}

} // namespace

// ---------------------------------------------------------------------------
// The editor's drag and drop

void TxEditorDragDrop::RegisterDropTarget() {
    const Ref<CyDropTarget> target = New<CyDropTarget>(_Editor);
    // The handler is set before Register, so no event can arrive without one. It holds a bare
    // pointer to this object and must not run after this object is gone.
    target->setOnDragDrop(
        [this](CyDropTarget *, const Ref<IyDragDropEvent> &Event, bool &Accept) { DragDropEvent(Event, Accept); });
    target->Register();
    _DropTarget = target.as<IyObject>();
}

void TxEditorDragDrop::RevokeDropTarget() {
    if (const Ref<CyDropTarget> target = _DropTarget.as<CyDropTarget>())
        target->Revoke();
    _DropTarget = nullptr;
}

void TxEditorDragDrop::PaintDropCaret() {
    // Nothing is drawn when no text hovers over the editor or when the last drag-over was refused,
    // as the listener then has no caret.
    const Ref<CyCaretInfo> caret = _Passive ? _Passive->getCaretInfo().as<CyCaretInfo>() : nullptr;
    if (caret && _Editor->getCanvas()->getDC())
        caret->PaintCaretDC(_Editor->getCanvas()->getDC());
}

void TxEditorDragDrop::CollectClipData(const Ref<IyClipData> &ClipData) {
    // Returning here leaves the clip data untouched, so whatever it already held stays.
    if (_Editor->getIsReadOnly() || !_Editor->getMouseIsWithinSelection())
        return;
    ClipData->Clear();
    ClipData->AddText(_Editor->getSelectedText());
}

void TxEditorDragDrop::Start() {
    if (_Editor->getIsReadOnly())
        return;
    _Active = New<TxOLEActiveTextDragDropListener>(_Editor);
    _Active->DragStartEvent();
}

void TxEditorDragDrop::End(TyDragDropAction DropAction) {
    if (_Editor->getIsReadOnly())
        return;
    // The local reference keeps the listener alive while its end event runs; the guard below
    // clears the member on every way out of the switch.
    const Ref<TxOLEActiveTextDragDropListener> listener = _Active;
    if (!listener)
        return;
    auto release = TyScopeGuard([this] { _Active = nullptr; });
    switch (DropAction) {
    case TyDragDropAction::ddCancel:
        listener->DragEndCancelEvent();
        break;
    case TyDragDropAction::ddCopy:
        listener->DragEndCopyEvent();
        break;
    case TyDragDropAction::ddMove:
        listener->DragEndMoveEvent();
        break;
    }
}

void TxEditorDragDrop::DragDropEvent(const Ref<IyDragDropEvent> &Event, bool &Accept) {
    using T = TyDragDropEventType;
    switch (Event->getEventType()) {
    case T::ddDragEnterText: {
        const Ref<TxOLEPassiveTextDragDropListener> listener = New<TxOLEPassiveTextDragDropListener>(_Editor);
        _Passive = listener;
        listener->DragEnterTextEvent(Accept);
        break;
    }
    case T::ddDragOverText:
        if (const Ref<TxOLEPassiveTextDragDropListener> listener = _Passive)
            listener->DragOverTextEvent(Accept);
        else
            Accept = false;
        break;
    case T::ddDragLeaveText: {
        const Ref<TxOLEPassiveTextDragDropListener> listener = _Passive;
        // Cleared before the call, so a paint from here on finds no drop caret; the local
        // reference keeps the listener alive for its last event.
        _Passive = nullptr;
        if (listener)
            listener->DragLeaveTextEvent(Accept);
        break;
    }
    case T::ddDropText: {
        const Ref<TxOLEPassiveTextDragDropListener> listener = _Passive;
        // Unlike on leave, the member is cleared only after the drop has been handled. A drop
        // without a preceding enter is refused.
        auto release = TyScopeGuard([this] { _Passive = nullptr; });
        const Ref<IyDropTextEvent> drop = Event.as<IyDropTextEvent>();
        if (listener && drop)
            listener->DropTextEvent(drop->getText(), Accept);
        else
            Accept = false;
        break;
    }
    case T::ddDragEnterURLs:
    case T::ddDragOverURLs:
    case T::ddDragLeaveURLs:
    case T::ddDropURLs:
        // Without a handler Accept keeps the value the caller gave it.
        if (_Editor->OnDragDrop)
            _Editor->OnDragDrop(_Editor, Event.as<IyObject>(), Accept);
        break;
    }
}

// ---------------------------------------------------------------------------
// Dragging out

void TxOLEActiveTextDragDropListener::DragStartEvent() {
    _SelectionREM = {_Editor->getLinepos1(), _Editor->getLine1(), _Editor->getLinepos2(), _Editor->getLine2()};
    _CaretAfterSidekick = Before(_SelectionREM[3], _SelectionREM[2], _SelectionREM[1], _SelectionREM[0]);
}

void TxOLEActiveTextDragDropListener::OpenUndoStep() {
    // Both a drop into this editor and the move's deletion call this; the flag makes them share
    // one step.
    if (_UndoStepOpen)
        return;
    _Editor->BeginBlockUpdate({B::BlockUpdateUndoRedo}, QString());
    _UndoStepOpen = true;
}

void TxOLEActiveTextDragDropListener::CloseUndoStep() {
    // The flag is cleared as it is read, so the step is ended at most once, and a drag that never
    // opened it ends nothing.
    if (!std::exchange(_UndoStepOpen, false))
        return;
    _Editor->EndBlockUpdate({B::BlockUpdateUndoRedo});
}

void TxOLEActiveTextDragDropListener::TextInserted(int32_t C1, int32_t L1, int32_t C2, int32_t L2) {
    ShiftAfterInsert(_SelectionREM[0], _SelectionREM[1], C1, L1, C2, L2);
    ShiftAfterInsert(_SelectionREM[2], _SelectionREM[3], C1, L1, C2, L2);
}

void TxOLEActiveTextDragDropListener::DragEndCancelEvent() { CloseUndoStep(); }

void TxOLEActiveTextDragDropListener::DragEndCopyEvent() { CloseUndoStep(); }

void TxOLEActiveTextDragDropListener::DragEndMoveEvent() {
    OpenUndoStep();
    // Declared before the text update scope, so it is destroyed after it: the undo step closes
    // outside the text update.
    auto endUndo = TyScopeGuard([this] { CloseUndoStep(); });
    TyEditorBlockUpdateScope text(_Editor, {B::BlockUpdateText});
    // After a drop into this editor, the inserted text; it follows the
    // deletion of the dragged text when it lies behind it.
    std::array<int32_t, 4> inserted{_Editor->getLinepos1(), _Editor->getLine1(), _Editor->getLinepos2(),
                                    _Editor->getLine2()};
    const auto &rem = _SelectionREM;
    _Editor->Select(rem[0], rem[1], rem[2], rem[3]);
    // Read before the deletion, which collapses the selection. Minimum and maximum are used
    // because the caret may be at either end, while the shift needs the start first.
    const int32_t c1 = _Editor->getLineposMin(), l1 = _Editor->getLineMin();
    const int32_t c2 = _Editor->getLineposMax(), l2 = _Editor->getLineMax();
    _Editor->setSelectedText(QString());
    // Example: columns 2 to 6 dragged to column 10 of the same line leave the insertion at 10 to
    // 14, which becomes 6 to 10. If the dragged text itself is still selected, both ends collapse
    // to its start.
    ShiftAfterDelete(inserted[0], inserted[1], c1, l1, c2, l2);
    ShiftAfterDelete(inserted[2], inserted[3], c1, l1, c2, l2);
    _Editor->Select(inserted[0], inserted[1], inserted[2], inserted[3]);
    text.Done();
}

// ---------------------------------------------------------------------------
// Dragging over and dropping

void TxOLEPassiveTextDragDropListener::DragEnterTextEvent(bool &Accept) { Accept = true; }

void TxOLEPassiveTextDragDropListener::DragLeaveTextEvent(bool &Accept) { Accept = true; }

void TxOLEPassiveTextDragDropListener::DragOverTextEvent(bool &Accept) {
    QPoint p;
    if (!PointerInWindow(_Editor, p)) {
        Accept = false;
        return;
    }
    // This first answer only decides about scrolling, so a read-only editor still scrolls under a
    // hovering drag.
    Accept = _Editor->getMouseIsWithinControl() && !_Editor->IsInGutter(p.x(), p.y());
    if (Accept) {
        const Int64 gx = _Editor->getXGutter(), gy = _Editor->getYGutter();
        const Int64 w = _Editor->getClientWidth(), h = _Editor->getClientHeight();
        const bool left = p.x() <= gx + DragScrollBand, up = p.y() <= gy + DragScrollBand;
        const bool right = p.x() > gx + w - DragScrollBand, down = p.y() > gy + h - DragScrollBand;
        if (!left && !up && !right && !down) {
            // Leaving the bands disarms the timer, so the next entry waits a full interval again.
            _ScrollTimeout = 0;
        } else if (_ScrollTimeout == 0) {
            // Entering a band only arms the timer. The scrolling itself needs a later drag-over
            // event at or after that time; in a corner it goes both ways at once.
            _ScrollTimeout = NowMs() + DragScrollInterval;
        } else if (NowMs() >= _ScrollTimeout) {
            _ScrollTimeout = NowMs() + DragScrollInterval;
            if (left)
                _Editor->Exec(NewEditorCMD<C::cmdScrollLineLeft>({1}));
            if (up)
                _Editor->Exec(NewEditorCMD<C::cmdScrollLineUp>({1}));
            if (right)
                _Editor->Exec(NewEditorCMD<C::cmdScrollLineRight>({1}));
            if (down)
                _Editor->Exec(NewEditorCMD<C::cmdScrollLineDown>({1}));
        }
    }
    // Text cannot be dropped onto itself.
    Accept = Accept && !_Editor->getIsReadOnly() &&
             !(_Editor->getIsPendingOLEActiveDragDrop() && _Editor->getMouseIsWithinSelection());
    if (!Accept) {
        _CaretInfo = nullptr;
        return;
    }
    // Computed after any scroll step, so the caret is placed for the view as it is now.
    const TyPoint canvas = _Editor->getCanvas()->Window2Canvas(TyPoint{p.x(), p.y()});
    const Ref<IyXYXY> extent = _Editor->getLineRowOffsetExtent(
        _Editor->MapXY2LineRowOffsetByRounding(New<CyXY>(canvas)));
    const TyPoint corner = _Editor->getCanvas()->Canvas2Window(extent->getLT()->getPoint());
    const int32_t height = _Editor->getCharHeight();
    // A tenth of the character height wide: height 20 gives 2 pixels. Height 6 would give 0, so
    // the minimum of 1 keeps the image from being empty.
    QImage bitmap(std::max(1, height / 10), std::max(1, height), QImage::Format_RGB32);
    bitmap.fill(ToQColor(_Editor->getEditorColoring()->getCaretColor()));
    // The new caret replaces, and so removes, the previous one.
    _CaretInfo = nullptr;
    const Ref<CyCaretInfo> caret = New<CyCaretInfo>(_Editor, &bitmap, bitmap.width(), bitmap.height());
    caret->setPos(corner);
    caret->Show(_Editor);
    _CaretInfo = caret;
}

void TxOLEPassiveTextDragDropListener::DropTextEvent(const QString &Text, bool &Accept) {
    QPoint p;
    if (!PointerInWindow(_Editor, p)) {
        Accept = false;
        return;
    }
    // Removed before the text changes, and also when the gutter refuses the drop.
    _CaretInfo = nullptr;
    Accept = !_Editor->IsInGutter(p.x(), p.y());
    if (!Accept)
        return;
    const Ref<IxMarkupPoint> m = MarkupPointAt(_Editor, p);
    const int32_t mc = int32_t(m->getC()), ml = int32_t(m->getL());
    // A drop into the editor the drag came from shares the drag's undo step.
    const Ref<TxOLEActiveTextDragDropListener> active = _Editor->getDragDrop().getActiveListener();
    // Opened before the text update, so the insertion falls inside the step that DragEndMoveEvent
    // later continues or the other end events close.
    if (active)
        active->OpenUndoStep();
    TyEditorBlockUpdateScope text(_Editor, {B::BlockUpdateText});
    _Editor->GoToLine(ml, mc);
    _Editor->setSelectedText(Text);
    // The end of the inserted text is read from the selection that setSelectedText leaves.
    const int32_t ec = _Editor->getLineposMax(), el = _Editor->getLineMax();
    // Must come before the drag's end event, which deletes at the remembered position; a drop in
    // front of the dragged text has moved that position.
    if (active)
        active->TextInserted(mc, ml, ec, el);
    // Selects the inserted text in the direction of the dragged selection. For a drag from
    // elsewhere the caret goes to the start. DragEndMoveEvent reads this selection to restore it
    // after its deletion.
    if (active && active->getCaretAfterSidekick())
        _Editor->Select(ec, el, mc, ml);
    else
        _Editor->Select(mc, ml, ec, el);
    text.Done();
}
