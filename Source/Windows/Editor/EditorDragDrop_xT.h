#pragma once
// The editor's side of text drag and drop (TxEditorDragDrop, one per
// editor): the drop target while the window exists, the active listener
// while text is dragged out of the editor, the passive one while text
// hovers over it.

#include "Windows/Editor/Caret_y.h"
#include "Windows/Editor/Editor_xT.h"

#include <array>

class IxOLEActiveTextDragDropListener : public virtual IxObject {
public:
    virtual void DragStartEvent() = 0;
    virtual void DragEndCancelEvent() = 0;
    virtual void DragEndCopyEvent() = 0;
    virtual void DragEndMoveEvent() = 0;
};

class IxOLEPassiveTextDragDropListener : public virtual IxObject {
public:
    virtual void DragEnterTextEvent(bool &Accept) = 0;
    virtual void DragLeaveTextEvent(bool &Accept) = 0;
    virtual void DragOverTextEvent(bool &Accept) = 0;
    virtual void DropTextEvent(const QString &Text, bool &Accept) = 0;
};

class TxOLEActiveTextDragDropListener : public TxObject, public virtual IxOLEActiveTextDragDropListener {
public:
    // The editor outlives this object.
    explicit TxOLEActiveTextDragDropListener(TxEditor *Editor) : _Editor(Editor) {}
    // Saves the selection. The drag's undo step opens with its first change
    // of this editor's text (a drop into it, or the move's deletion), so a
    // drag that changes nothing here leaves no step and no modified mark.
    void DragStartEvent() override;
    void DragEndCancelEvent() override;
    void DragEndCopyEvent() override;
    // Deletes the dragged text at its old place, inside the drag's undo step.
    void DragEndMoveEvent() override;
    // The dragged selection had its caret after its other end.
    bool getCaretAfterSidekick() const { return _CaretAfterSidekick; }
    // Text was dropped into this editor from (C1, L1) to (C2, L2): the
    // dragged text moves with it when it lay behind.
    void TextInserted(int32_t C1, int32_t L1, int32_t C2, int32_t L2);
    // Opens the drag's undo step, once, before its first change of the text.
    void OpenUndoStep();

private:
    void CloseUndoStep();
    TxEditor *_Editor;
    // The dragged selection: caret column and line, then the other end's.
    std::array<int32_t, 4> _SelectionREM{};
    bool _CaretAfterSidekick = false;
    bool _UndoStepOpen = false;
};

class TxOLEPassiveTextDragDropListener : public TxObject, public virtual IxOLEPassiveTextDragDropListener {
public:
    explicit TxOLEPassiveTextDragDropListener(TxEditor *Editor) : _Editor(Editor) {}
    void DragEnterTextEvent(bool &Accept) override;
    void DragLeaveTextEvent(bool &Accept) override;
    void DragOverTextEvent(bool &Accept) override;
    void DropTextEvent(const QString &Text, bool &Accept) override;
    // The drop caret while the last drag-over accepted, else null.
    Ref<IyCaretInfo> getCaretInfo() const { return _CaretInfo; }

private:
    Ref<IyCaretInfo> _CaretInfo;
    TxEditor *_Editor;
    // Monotonic milliseconds at which the next auto-scroll step is due; 0
    // when the pointer is outside the edge bands.
    Int64 _ScrollTimeout = 0;
};

// The band along each edge of the text area in which a hovering drag
// scrolls, and the least time between two scroll steps.
constexpr int32_t DragScrollBand = 30;
constexpr Int64 DragScrollInterval = 20;

// The editor's text drag and drop, reached through TxEditor::getDragDrop():
// the window's drag steps and its drop target's events come here. It holds
// no state of the editor's own, so a test can drive one alone over an
// editor with events made by hand.
class TxEditorDragDrop {
public:
    // The editor outlives this object.
    explicit TxEditorDragDrop(TxEditor *Editor) : _Editor(Editor) {}
    TxEditorDragDrop(const TxEditorDragDrop &) = delete;
    TxEditorDragDrop &operator=(const TxEditorDragDrop &) = delete;

    // While the window exists (CreateWnd to DestroyWnd).
    void RegisterDropTarget();
    void RevokeDropTarget();
    // Dragging out: the selection's text when the press was inside it; the
    // start; the end with what the drop target did.
    void CollectClipData(const Ref<IyClipData> &ClipData);
    void Start();
    void End(TyDragDropAction DropAction);
    // Text hovering and dropped; URLs go to the editor's OnDragDrop.
    void DragDropEvent(const Ref<class IyDragDropEvent> &Event, bool &Accept);
    // Draws the drop caret of text hovering over the editor (paint event).
    void PaintDropCaret();

    // The drop target while the window exists (an IyDropTarget), else null.
    Ref<IyObject> getDropTarget() const { return _DropTarget; }
    // The listener of each side while its drag lasts, else null.
    Ref<TxOLEActiveTextDragDropListener> getActiveListener() const { return _Active; }
    Ref<TxOLEPassiveTextDragDropListener> getPassiveListener() const { return _Passive; }

private:
    TxEditor *_Editor;
    Ref<IyObject> _DropTarget;
    Ref<TxOLEActiveTextDragDropListener> _Active;
    Ref<TxOLEPassiveTextDragDropListener> _Passive;
};
