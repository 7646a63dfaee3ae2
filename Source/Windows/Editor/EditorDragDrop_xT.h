#pragma once
// The editor's side of text drag and drop: the active listener lives while
// text is dragged out of an editor, the passive one while text hovers over
// an editor. Both are held and released by the editor.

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
    // Saves the selection and opens the undo step that lasts to the end of
    // the drag.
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

private:
    TxEditor *_Editor;
    // The dragged selection: caret column and line, then the other end's.
    std::array<int32_t, 4> _SelectionREM{};
    bool _CaretAfterSidekick = false;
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
