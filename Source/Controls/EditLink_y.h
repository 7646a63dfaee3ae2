#pragma once
// The cell editors of the string trees: a single-line edit or a combo box
// put over a cell, which commit their text only when it changed and move the
// editing between cells by key (Tab, Enter, the arrows; Escape cancels).
// Losing the focus commits. A link lives while its cell is edited; the tree
// holds it and the widget goes with it.

#include "Controls/ComboBoxW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/VirtualStringTreeEx_y.h"

class CyEditLink;

using TyEditLinkFilterEvent = std::function<void(QObject *Sender, int32_t Position, QChar Ch, bool &Accept)>;

class CyEditLink : public CyObject, public virtual IyCellEditLink {
public:
    // JumpHorz: from column 0 the previous or next cell is column 1 of the
    // same row. JumpVert: from column 1 Tab and Enter go on to column 1 of
    // the previous or next visible row (the arrows always do).
    CyEditLink(TyColorGroup ColorGroup, bool JumpHorz, bool JumpVert);
    ~CyEditLink() override;

    bool BeginEdit() override;
    bool CancelEdit() override { return true; }
    bool EndEdit() override;
    bool PrepareEdit(TVirtualStringTreeEx *Tree, const QModelIndex &Node, int32_t Column) override;
    QRect GetBounds() override { return QRect(); }
    void SetBounds(QRect Rect) override;
    QWidget *getEditWidget() override { return _WinControlW; }

    // Ends or cancels (Update false) this edit and edits the target cell,
    // or, without one, gives the row back to the tree.
    virtual void EditNode(const QModelIndex &Node, int32_t NodeColumn, bool Update);
    void EditNoNode(bool Update) { EditNode(QModelIndex(), -1, Update); }
    virtual void EditPrevNode(bool ForceVert);
    virtual void EditNextNode(bool ForceVert);
    // Cancels or commits, then edits column 1 of the same row again.
    virtual void EditCurrentNodeAfterCancel();
    virtual void EditCurrentNodeAfterEnd();

    TColor getFontColor() const { return _FontColor; }
    void setFontColor(TColor Value) { _FontColor = Value; }
    TVirtualStringTreeEx *getTree() const { return _Tree; }
    QModelIndex getTreeNode() const { return _TreeNode; }
    int32_t getTreeNodeColumn() const { return _TreeNodeColumn; }
    TWinControlW *getWinControlW() const { return _WinControlW; }
    virtual TyEditLinkFilterEvent getOnFilter() = 0;
    virtual void setOnFilter(const TyEditLinkFilterEvent &Value) = 0;

protected:
    // Made by each editor's constructor (a virtual call cannot come from
    // the base's).
    void Initialize();
    virtual TWinControlW *CreateWinControlW() = 0;
    virtual void UpdateWinControlWBounds(QRect &Rect) { Rect.setLeft(Rect.left() - 2); }
    virtual void BeginWinControlWEdit() = 0;
    virtual void EndWinControlWEdit() = 0;
    // The part that types: the edit, or the combo box's edit part.
    virtual TWinControlW *getTypingPart() = 0;
    // The widget lost the focus to somewhere else: commit and end.
    void TypingPartFocusLost();
    // A key the dialog would take first (Escape) goes to the link's key
    // handler instead.
    virtual void TypingPartKeyDown(uint16_t CharCode, Qt::KeyboardModifiers Keys) = 0;
    void ClearLeave();

    TyColorGroup _ColorGroup;
    TColor _FontColor;
    bool _JumpHorz;
    bool _JumpVert;
    QPointer<TVirtualStringTreeEx> _Tree;
    QPersistentModelIndex _TreeNode;
    int32_t _TreeNodeColumn = -1;
    QPointer<TWinControlW> _WinControlW;
    QPointer<TWinControlW> _TypingPart;
    // Set once the link moves on or ends: later focus changes are its own.
    bool _Closing = false;

private:
    class TyEditLinkFocusFilter *_FocusFilter = nullptr;
};

class CyEditWEditLink : public CyEditLink {
public:
    CyEditWEditLink(TyColorGroup ColorGroup, bool JumpHorz, bool JumpVert);
    TEditW *getEditW() const { return static_cast<TEditW *>(_WinControlW.data()); }
    TyEditLinkFilterEvent getOnFilter() override { return _OnFilter; }
    void setOnFilter(const TyEditLinkFilterEvent &Value) override;

protected:
    TWinControlW *CreateWinControlW() override;
    void BeginWinControlWEdit() override;
    void EndWinControlWEdit() override;
    TWinControlW *getTypingPart() override { return getEditW(); }
    void TypingPartKeyDown(uint16_t CharCode, Qt::KeyboardModifiers Keys) override {
        EditWKeyDownEvent(CharCode, Keys);
    }
    void EditWKeyDownEvent(uint16_t CharCode, Qt::KeyboardModifiers Keys);

private:
    TyEditLinkFilterEvent _OnFilter;
};

class CyComboBoxWEditLink : public CyEditLink {
public:
    CyComboBoxWEditLink(TyColorGroup ColorGroup, bool JumpHorz, bool JumpVert);
    TComboBoxW *getComboBoxW() const { return static_cast<TComboBoxW *>(_WinControlW.data()); }
    TyEditLinkFilterEvent getOnFilter() override { return _OnFilter; }
    void setOnFilter(const TyEditLinkFilterEvent &Value) override;

protected:
    TWinControlW *CreateWinControlW() override;
    void BeginWinControlWEdit() override;
    void EndWinControlWEdit() override;
    TWinControlW *getTypingPart() override;
    void TypingPartKeyDown(uint16_t CharCode, Qt::KeyboardModifiers Keys) override {
        ComboBoxWKeyDownEvent(CharCode, Keys);
    }
    void ComboBoxWKeyDownEvent(uint16_t CharCode, Qt::KeyboardModifiers Keys);

private:
    TyEditLinkFilterEvent _OnFilter;
    // The combo box's own key handling of its edit part, for the keys it
    // keeps (Up and Down in the open list).
    TWinControlWKeyEvent _PartKeyDown;
};
