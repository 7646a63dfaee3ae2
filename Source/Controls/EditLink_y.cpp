/*
 * Puts an edit field or a combo box into a tree cell, and commits or cancels its text as keys or
 * the focus move on. The base class creates the widget through its derived class, places it in the
 * tree's viewport and carries the editing from cell to cell; the derived classes copy text between
 * tree and widget and map keys to moves. Ending an edit can make the tree drop its reference to
 * the link, so the methods that end one hold a reference of their own. They also set _Closing and
 * clear the leave handlers first, so that the focus change they cause does not commit again.
 */
#include "Controls/EditLink_y.h"

#include "Controls/KeyCodes_y.h"
#include "Controls/NoFlicker_y.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

// Watches the typing part: losing the focus to anything but a popup of its
// own commits the edit, and Escape goes to the link before a dialog that
// holds the tree could close on it.
class TyEditLinkFocusFilter : public QObject {
public:
    explicit TyEditLinkFocusFilter(CyEditLink *Link) : _Link(Link) {}
    // Called by the link's destructor. The filter itself is deleted later and may still see events
    // until then, which it must ignore.
    void Detach() { _Link = nullptr; }
    std::function<void()> OnFocusLost;
    std::function<void(Qt::KeyboardModifiers)> OnEscape;

protected:
    bool eventFilter(QObject *, QEvent *Event) override {
        if (!_Link)
            return false;
        // Qt asks with ShortcutOverride before it runs a shortcut. Accepting it makes the key come
        // back as a normal KeyPress, and only that one is acted on and swallowed.
        if (Event->type() == QEvent::ShortcutOverride || Event->type() == QEvent::KeyPress) {
            auto *Key = static_cast<QKeyEvent *>(Event);
            if (Key->key() != Qt::Key_Escape)
                return false;
            Key->accept();
            if (Event->type() == QEvent::KeyPress && OnEscape)
                OnEscape(ModifiersAfter(*Key));
            return Event->type() == QEvent::KeyPress;
        }
        if (Event->type() != QEvent::FocusOut || !OnFocusLost)
            return false;
        // The focus leaves for a popup, or with the window, and comes back.
        const Qt::FocusReason Reason = static_cast<QFocusEvent *>(Event)->reason();
        if (Reason == Qt::PopupFocusReason || Reason == Qt::ActiveWindowFocusReason)
            return false;
        OnFocusLost();
        // The loss is only observed; the widget still gets its own FocusOut.
        return false;
    }

private:
    CyEditLink *_Link;
};

namespace {

// Holds a tree's repaints back while the editing moves.
struct TyEditLinkNoRedraw {
    // A QPointer, because the tree may be destroyed while its repaints are held back; then there
    // is nothing left to release.
    QPointer<QWidget> Control;
    explicit TyEditLinkNoRedraw(QWidget *W) : Control(W) {
        if (Control)
            BeginNoRedraw(Control);
    }
    ~TyEditLinkNoRedraw() {
        if (Control)
            EndNoRedraw(Control);
    }
    // A copy would release the repaints twice for one hold.
    TyEditLinkNoRedraw(const TyEditLinkNoRedraw &) = delete;
    TyEditLinkNoRedraw &operator=(const TyEditLinkNoRedraw &) = delete;
};

// The editor is a child of the tree's viewport, so focus inside the editor counts as focus in the
// tree.
bool TreeHoldsFocus(QWidget *Tree) {
    QWidget *Focus = QApplication::focusWidget();
    return Tree && Focus && (Focus == Tree || Tree->isAncestorOf(Focus));
}

} // namespace

CyEditLink::CyEditLink(TyColorGroup ColorGroup, bool JumpHorz, bool JumpVert)
    : _ColorGroup(ColorGroup), _FontColor(clWindowText), _JumpHorz(JumpHorz), _JumpVert(JumpVert) {}

// Called from the constructors of the derived classes and not from the base one, where a virtual
// call would not yet reach their CreateWinControlW and getTypingPart.
void CyEditLink::Initialize() {
    _WinControlW = CreateWinControlW();
    _FocusFilter = new TyEditLinkFocusFilter(this);
    _FocusFilter->OnFocusLost = [this] { TypingPartFocusLost(); };
    _FocusFilter->OnEscape = [this](Qt::KeyboardModifiers Keys) {
        // Handling the key can end the edit and make the tree release the link; this reference
        // keeps it until the handler is done.
        const Ref<CyEditLink> Self(this);
        TypingPartKeyDown(VK_ESCAPE, Keys);
    };
    // Asked for only after the widget exists, since the typing part of a combo box is created with
    // it.
    _TypingPart = getTypingPart();
    if (_TypingPart)
        _TypingPart->installEventFilter(_FocusFilter);
}

CyEditLink::~CyEditLink() {
    // The focus stays where it is while the widget goes; the widget may be
    // deep in one of its own key handlers, so it goes once they return.
    QPointer<QWidget> Focus = QApplication::focusWidget();
    // The filter may be running right now, with the link released from its own callback, so it is
    // detached and left to the event loop.
    if (_FocusFilter) {
        _FocusFilter->Detach();
        _FocusFilter->deleteLater();
    }
    if (_WinControlW) {
        ClearLeave();
        // The widget outlives the link until the event loop deletes it, and the key handlers
        // capture the link, so they must go now.
        _WinControlW->OnKeyDown = nullptr;
        if (_TypingPart) {
            _TypingPart->OnKeyDown = nullptr;
            _TypingPart->OnLeave = nullptr;
        }
        // Read before hide, which makes Qt move the focus elsewhere. If the focus was inside the
        // widget there is nothing to restore; otherwise it goes back to where it was.
        const bool HadFocus = _WinControlW->isAncestorOf(Focus) || _WinControlW == Focus;
        _WinControlW->hide();
        _WinControlW->deleteLater();
        if (HadFocus)
            Focus = nullptr;
    }
    if (Focus && Focus->isVisible())
        Focus->setFocus(Qt::OtherFocusReason);
}

void CyEditLink::ClearLeave() {
    // The combo box's edit part leaves too while the link moves on; that
    // leave must not commit a cancelled text.
    if (_WinControlW)
        _WinControlW->OnLeave = nullptr;
    if (_TypingPart)
        _TypingPart->OnLeave = nullptr;
}

bool CyEditLink::BeginEdit() {
    BeginWinControlWEdit();
    return true;
}

bool CyEditLink::EndEdit() {
    EndWinControlWEdit();
    return true;
}

bool CyEditLink::PrepareEdit(TVirtualStringTreeEx *Tree, const QModelIndex &Node, int32_t Column) {
    // The cell is stored before the checks, so it is set even when the method returns false for
    // want of a widget or tree.
    _Tree = Tree;
    _TreeNode = Node;
    _TreeNodeColumn = Column;
    TWinControlW *W = _WinControlW;
    if (!W || !Tree)
        return false;
    // As a child of the viewport the widget shares the coordinates of the cells, which SetBounds
    // relies on.
    W->setParent(Tree->viewport());
    W->setColorGroup(_ColorGroup);
    W->setCtl3D(false);
    W->setFont(Tree->font());
    W->setEmbedded(false);
    W->setUseThemes(Tree->getThemeAware());
    // Makes Tab arrive as a key instead of moving the focus. A combo box needs it on its edit part
    // too, as that is where the typing goes.
    W->setWantTabs(true);
    if (TWinControlW *Part = getTypingPart())
        Part->setWantTabs(true);
    return true;
}

void CyEditLink::SetBounds(QRect Rect) {
    // setLeft keeps the right edge, so the widget gets narrower: a cell at 20 with width 100 gives
    // 26 and 94.
    Rect.setLeft(Rect.left() + 6);
    UpdateWinControlWBounds(Rect);
    if (_WinControlW)
        _WinControlW->setGeometry(Rect.left(), Rect.top(), Rect.width(), Rect.height());
}

// Ends the current edit, with Update true by committing and otherwise by cancelling, and then goes
// one of three ways. Without a target the edited row is selected again, an editable target gets a
// new editor, and any other target is just selected.
void CyEditLink::EditNode(const QModelIndex &Node, int32_t NodeColumn, bool Update) {
    // The tree lets go of the link while it ends the edit; the link stays
    // until this returns.
    const Ref<CyEditLink> Self(this);
    _Closing = true;
    const QPointer<TVirtualStringTreeEx> Tree = _Tree;
    if (!Tree)
        return;
    // Must be read before the edit ends, because the focus leaves the editor when it goes.
    const bool HadFocus = TreeHoldsFocus(Tree);
    // Committing can change the model, so both rows are held as persistent indexes, which follow
    // their row or become invalid when it is removed.
    const QPersistentModelIndex Row = _TreeNode;
    const int32_t Column = _TreeNodeColumn;
    const QPersistentModelIndex Target = Node;
    TyEditLinkNoRedraw NoRedraw(Tree);
    ClearLeave();
    if (Update)
        Tree->EndEditNode();
    else
        Tree->CancelEditNode();
    // Handlers that run during the commit may have destroyed the tree; the QPointer shows it.
    if (!Tree)
        return;
    if (!Target.isValid() || NodeColumn < 0) {
        if (Row.isValid()) {
            Tree->setFocusedColumn(Column);
            Tree->setFocusedNode(Row);
            Tree->ClearSelection();
            Tree->setSelected(Row, true);
        }
        if (HadFocus)
            Tree->setFocus(Qt::OtherFocusReason);
    } else if (Tree->CanEdit(Target, NodeColumn)) {
        Tree->ClearSelection();
        Tree->setFocusedColumn(NodeColumn);
        Tree->EditNode(Target, NodeColumn);
    } else {
        Tree->setFocusedColumn(NodeColumn);
        Tree->setFocusedNode(Target);
        Tree->ClearSelection();
        Tree->setSelected(Target, true);
        if (HadFocus)
            Tree->setFocus(Qt::OtherFocusReason);
    }
}

void CyEditLink::EditPrevNode(bool ForceVert) {
    QModelIndex Target;
    int32_t Column = -1;
    if (_TreeNodeColumn == 0) {
        if (_JumpHorz) {
            Target = _TreeNode;
            Column = 1;
        }
    } else if (_TreeNodeColumn == 1 && (ForceVert || _JumpVert) && _Tree) {
        // On the first row there is no previous one: the column stays -1, and EditNode commits and
        // selects the current row.
        Target = _Tree->GetPreviousVisible(_TreeNode);
        Column = Target.isValid() ? 1 : -1;
    }
    EditNode(Target, Column, true);
}

// With _JumpHorz, column 0 leads to column 1 of the same row. Column 1 leads to column 1 of the
// next visible row if _JumpVert or ForceVert is set. In all other cases the target stays invalid
// and EditNode just commits and ends the editing.
void CyEditLink::EditNextNode(bool ForceVert) {
    QModelIndex Target;
    int32_t Column = -1;
    if (_TreeNodeColumn == 0) {
        if (_JumpHorz) {
            Target = _TreeNode;
            Column = 1;
        }
    } else if (_TreeNodeColumn == 1 && (ForceVert || _JumpVert) && _Tree) {
        Target = _Tree->GetNextVisible(_TreeNode);
        Column = Target.isValid() ? 1 : -1;
    }
    EditNode(Target, Column, true);
}

// Drops the typed text and opens column 1 of the same row again, with the text the tree still
// holds.
void CyEditLink::EditCurrentNodeAfterCancel() {
    const Ref<CyEditLink> Self(this);
    _Closing = true;
    const QPointer<TVirtualStringTreeEx> Tree = _Tree;
    if (!Tree)
        return;
    // Copied out before the cancel, like the tree pointer, so the rest of the method does not
    // depend on the link's own fields.
    const QPersistentModelIndex Row = _TreeNode;
    TyEditLinkNoRedraw NoRedraw(Tree);
    ClearLeave();
    Tree->CancelEditNode();
    if (!Tree)
        return;
    Tree->setFocusedColumn(1);
    Tree->EditNode(Row, 1);
}

// The committing twin of EditCurrentNodeAfterCancel: the reopened editor starts from the text as
// the tree took it over.
void CyEditLink::EditCurrentNodeAfterEnd() {
    const Ref<CyEditLink> Self(this);
    _Closing = true;
    const QPointer<TVirtualStringTreeEx> Tree = _Tree;
    if (!Tree)
        return;
    const QPersistentModelIndex Row = _TreeNode;
    TyEditLinkNoRedraw NoRedraw(Tree);
    ClearLeave();
    // The text goes to the tree through EndEdit, so it must still be in the widget at this point.
    Tree->EndEditNode();
    if (!Tree)
        return;
    Tree->setFocusedColumn(1);
    Tree->EditNode(Row, 1);
}

void CyEditLink::TypingPartFocusLost() {
    // Focus that the link moves itself (to the next cell, back to the tree)
    // is no loss.
    if (_Closing || !_Tree || _Tree->getEditLink().get() != static_cast<IyCellEditLink *>(this))
        return;
    // Nor is a move between the widget's own parts.
    QWidget *Focus = QApplication::focusWidget();
    // With no focus widget at all the test fails and the edit is committed.
    if (_WinControlW && Focus && (Focus == _WinControlW || _WinControlW->isAncestorOf(Focus)))
        return;
    EditNoNode(true);
}

// ---------------------------------------------------------------------------

CyEditWEditLink::CyEditWEditLink(TyColorGroup ColorGroup, bool JumpHorz, bool JumpVert)
    : CyEditLink(ColorGroup, JumpHorz, JumpVert) {
    Initialize();
}

TWinControlW *CyEditWEditLink::CreateWinControlW() {
    // Created without a parent; PrepareEdit gives it one, and the destructor of the base class
    // disposes of it.
    auto *Edit = new TEditW();
    Edit->setBorderStyle(TBorderStyle::bsSingle);
    Edit->setUseAnimation(false);
    Edit->OnKeyDown = [this](TWinControlW *, uint16_t CharCode, Qt::KeyboardModifiers Keys) {
        EditWKeyDownEvent(CharCode, Keys);
    };
    return Edit;
}

void CyEditWEditLink::setOnFilter(const TyEditLinkFilterEvent &Value) {
    _OnFilter = Value;
    // The handler is wrapped to fit the widget's own sender type, and captured by value so that it
    // does not depend on the link. An empty handler becomes an empty function, because a wrapper
    // around it would count as set and then call nothing.
    if (TEditW *Edit = getEditW())
        Edit->OnFilter = Value ? TEditWFilterEvent([Value](TEditW *Sender, int32_t Position, QChar Ch, bool &Accept) {
            Value(Sender, Position, Ch, Accept);
        })
                               : TEditWFilterEvent();
}

void CyEditWEditLink::BeginWinControlWEdit() {
    TEditW *Edit = getEditW();
    if (!Edit || !_Tree)
        return;
    Edit->setText(_Tree->getText(_TreeNode, _TreeNodeColumn));
    Edit->SetFocus();
    // Selected after the text is set, so the first typed character replaces the old text.
    Edit->SelectAll();
}

void CyEditWEditLink::EndWinControlWEdit() {
    TEditW *Edit = getEditW();
    if (!Edit || !_Tree)
        return;
    const QString Text = Edit->getText();
    // An unchanged text is not written back, so opening and leaving a cell does not count as a
    // change to the tree.
    if (Text != _Tree->getText(_TreeNode, _TreeNodeColumn))
        _Tree->setText(_TreeNode, _TreeNodeColumn, Text);
}

// Tab and Return follow the jump settings, backwards with Shift, while Up and Down force the
// vertical move even without _JumpVert. A move can release the link's last reference, so nothing
// after these calls may use a member.
void CyEditWEditLink::EditWKeyDownEvent(uint16_t CharCode, Qt::KeyboardModifiers Keys) {
    switch (CharCode) {
    case VK_TAB:
    case VK_RETURN:
        if (Keys & Qt::ShiftModifier)
            EditPrevNode(false);
        else
            EditNextNode(false);
        break;
    case VK_ESCAPE:
        EditNoNode(false);
        break;
    case VK_UP:
        EditPrevNode(true);
        break;
    case VK_DOWN:
        EditNextNode(true);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------

CyComboBoxWEditLink::CyComboBoxWEditLink(TyColorGroup ColorGroup, bool JumpHorz, bool JumpVert)
    : CyEditLink(ColorGroup, JumpHorz, JumpVert) {
    Initialize();
}

TWinControlW *CyComboBoxWEditLink::getTypingPart() {
    TComboBoxW *Combo = getComboBoxW();
    return Combo ? Combo->getEditW() : nullptr;
}

TWinControlW *CyComboBoxWEditLink::CreateWinControlW() {
    auto *Combo = new TComboBoxW();
    Combo->setBorderStyle(TBorderStyle::bsSingle);
    Combo->setShowFocusRect(false);
    Combo->setStyle(TComboBoxWStyle::boxDropDown);
    Combo->setUseAnimation(false);
    TEditW *Part = Combo->getEditW();
    // The view focuses the editor it opens: the typing part takes it.
    Combo->setFocusProxy(Part);
    // The combo box already handles keys of its edit part through this handler. It is saved before
    // it is replaced, so that ComboBoxWKeyDownEvent can pass on the keys it does not use.
    _PartKeyDown = Part->OnKeyDown;
    Part->OnKeyDown = [this](TWinControlW *, uint16_t CharCode, Qt::KeyboardModifiers Keys) {
        ComboBoxWKeyDownEvent(CharCode, Keys);
    };
    return Combo;
}

void CyComboBoxWEditLink::setOnFilter(const TyEditLinkFilterEvent &Value) {
    _OnFilter = Value;
    if (TComboBoxW *Combo = getComboBoxW())
        Combo->OnFilter = Value ? TComboBoxWFilterEvent([Value](TComboBoxW *Sender, int32_t Position, QChar Ch,
                                                                bool &Accept) { Value(Sender, Position, Ch, Accept); })
                                : TComboBoxWFilterEvent();
}

void CyComboBoxWEditLink::BeginWinControlWEdit() {
    TComboBoxW *Combo = getComboBoxW();
    if (!Combo || !_Tree)
        return;
    Combo->setText(_Tree->getText(_TreeNode, _TreeNodeColumn));
    Combo->SetFocus();
    Combo->SelectAll();
}

void CyComboBoxWEditLink::EndWinControlWEdit() {
    TComboBoxW *Combo = getComboBoxW();
    if (!Combo || !_Tree)
        return;
    // Read from the combo box itself, so a picked item and typed text are committed the same way.
    const QString Text = Combo->getText();
    if (Text != _Tree->getText(_TreeNode, _TreeNodeColumn))
        _Tree->setText(_TreeNode, _TreeNodeColumn, Text);
}

void CyComboBoxWEditLink::ComboBoxWKeyDownEvent(uint16_t CharCode, Qt::KeyboardModifiers Keys) {
    TComboBoxW *Combo = getComboBoxW();
    if (!Combo)
        return;
    // Hands the key to the combo box's own handler, if it had one.
    const auto Own = [&] {
        if (_PartKeyDown)
            _PartKeyDown(Combo->getEditW(), CharCode, Keys);
    };
    // While the list is open, Up and Down fall to the default case and reach the combo box instead
    // of changing the row. The return below keeps them from the second switch.
    if (Combo->getDropped()) {
        switch (CharCode) {
        case VK_TAB:
        case VK_ESCAPE:
            // The list closes before the edit ends, while the combo box is still in use by the
            // tree.
            Combo->RollUp();
            EditNoNode(false);
            break;
        case VK_RETURN:
            Combo->RollUp();
            // Return in an open list takes the text over but stays in the cell; a second Return,
            // with the list closed, moves on.
            EditCurrentNodeAfterEnd();
            break;
        default:
            Own();
            break;
        }
        return;
    }
    switch (CharCode) {
    // Tab shares the Escape case here, unlike in the plain edit field, where it moves to another
    // cell.
    case VK_TAB:
    case VK_ESCAPE:
        EditNoNode(false);
        break;
    case VK_RETURN:
        if (Keys & Qt::ShiftModifier)
            EditPrevNode(false);
        else
            EditNextNode(false);
        break;
    case VK_UP:
        EditPrevNode(true);
        break;
    case VK_DOWN:
        EditNextNode(true);
        break;
    default:
        Own();
        break;
    }
}
