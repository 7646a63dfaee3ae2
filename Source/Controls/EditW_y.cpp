/*
 * Implements a single-line edit that keeps and paints its own text, selection, scroll position and
 * undo. Offsets count from 1, and the selection lies between the caret and its sidekick, the
 * anchor. Typed, pasted, composed and assigned text all end in setSelText, which changes the real
 * text and its displayed twin alike, records undo and places the caret. setOffsetCaret then
 * scrolls the caret into view. Painting runs the text painters over the displayed text and puts
 * the caret on top.
 */
#include "Controls/EditW_y.h"

#include "Collections/Assert_y.h"
#include "Controls/ControlsAccessible_y.h"
#include "Controls/EditWPopupMenu_y.h"
#include "Controls/NoFlicker_y.h"
#include "Drawing/Clipboard_y.h"
#include "Drawing/ThemeColors_y.h"
#include "Text/TextExpert_y.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

// Text is copied under one of these formats still escaped, next to the unescaped plain text, so
// that a paste into an edit of the same escape type takes it over unchanged.
const char *const EditWRegExprEscapedMime = "application/x-quintle-unicodetext-regexpr-escaped";
const char *const EditWWhitespaceEscapedMime = "application/x-quintle-unicodetext-whitespace-escaped";

namespace {

// The own clipboard format of an escape type; none for etNewlines.
QString EscapedMimeOf(TyE2UEscapeType EscapeType) {
    switch (EscapeType) {
    case TyE2UEscapeType::etNewlines:
        return QString();
    case TyE2UEscapeType::etRegExpr:
        return QLatin1String(EditWRegExprEscapedMime);
    case TyE2UEscapeType::etWhitespace:
        return QLatin1String(EditWWhitespaceEscapedMime);
    }
    AssertionFailure(__FILE__, __LINE__);
}

constexpr Qt::KeyboardModifiers EditWModifierMask = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                                    Qt::MetaModifier;

} // namespace

TEditW::TEditW(QWidget *Owner) : TWinControlW(Owner) {
    InstallControlsAccessible();
    FollowThemePalette(this);
    _Caret = New<CyEditWCaretNil>();
    // The background comes first because it sets the colours of every character and would wipe out
    // the selection's colours if it ran later.
    const Ref<CyTextPainters> Painters = New<CyTextPainters>();
    Painters->Append(New<CyEditWBackgroundPainter>(this));
    Painters->Append(New<CyEditWSelectionPainter>(this));
    Painters->Append(New<CyEditWWavyUnderlinePainter>(this));
    _TextPainters = Painters;
    setBorderStyle(TBorderStyle::bsSingle);
    setColor(SystemColor(COLOR_WINDOW));
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AdjustHeight();
}

// ---------------------------------------------------------------------------
// Measuring

TyArrayOfInt64 TEditW::Measure() {
    TyArrayOfInteger dXs;
    TyArrayOfInt64 Xs;
    // Entry C - 1 is the x at which offset C begins, without margin or scroll, and the entry of
    // the last offset is the width of the whole text. The displayed text is measured, so a
    // password has the widths of its mask characters.
    getCanvas()->TextExtent(_TextEncrypted.constData(), int32_t(_TextEncrypted.size()), 1, dXs, Xs);
    return Xs;
}

int32_t TEditW::MapC2X(int32_t C) {
    const TyArrayOfInt64 Xs = Measure();
    C = Clamp(C);
    return int32_t(Xs[size_t(C - 1)]);
}

// Returns the offset of the character that covers X. With three characters starting at 0, 8 and 15
// and ending at 22, X = 9 finds 15 at index 2 and gives offset 2; X = 5 or a negative X gives 1,
// and X = 22 or more gives the last offset, 4.
int32_t TEditW::MapX2C(int32_t X) {
    const TyArrayOfInt64 Xs = Measure();
    const int32_t Last = getLastOffset();
    // The first offset i > 1 with X < x(i), less one; the widths only grow.
    const auto It = std::upper_bound(Xs.begin() + 1, Xs.begin() + Last, Int64(X));
    if (It == Xs.begin() + Last)
        return Last;
    return int32_t(It - Xs.begin());
}

// Gravity chooses the side when X falls inside a character: negative its left edge, positive its
// right edge, zero the nearer one. For offset 2 spanning 8 to 15, X = 12 makes V = 2 + 4/7, about
// 2.57, which gives 2, 3 and 3.
int32_t TEditW::MapX2C(int32_t X, int32_t Gravity) {
    const int32_t C = MapX2C(X);
    const int32_t Left = MapC2X(C);
    const int32_t Right = MapC2X(C + 1);
    // When Left equals Right, as behind the last character, one of these tests holds, so the
    // division below never meets a zero width.
    if (X < Left || X >= Right)
        return C;
    const double V = C + double(X - Left) / double(Right - Left);
    if (Gravity < 0)
        return int32_t(std::floor(V));
    if (Gravity > 0)
        return int32_t(std::ceil(V));
    return int32_t(V + 0.5);
}

void TEditW::CalcMargins() {
    // -1 marks a margin as stale. One stale value is enough to compute both anew, so code that
    // changes only the left one may reset just that.
    if (_XOffset != -1 && _YOffset != -1)
        return;
    // With a single border and images 16 wide this gives 2 + 16 + 4 = 22.
    _XOffset = (getBorderStyle() == TBorderStyle::bsSingle ? 2 : 0) + (_Images ? _Images->getWidth() + 4 : 0);
    _YOffset = (height() - getCanvasCharHeight()) / 2;
}

int32_t TEditW::getXOffset() {
    CalcMargins();
    return _XOffset;
}

int32_t TEditW::getYOffset() {
    CalcMargins();
    return _YOffset;
}

void TEditW::AdjustHeight() {
    _XOffset = -1;
    _YOffset = -1;
    // A _FixedHeight of -1 lets the height follow the font.
    const int32_t H = _FixedHeight != -1 ? _FixedHeight : getCanvasCharHeight() + AdjustDPIValue(getCtl3D() ? 8 : 6);
    // The qualified name matters: the edit's own setFixedHeight would store H as a wish and come
    // back here without ever resizing the widget.
    QWidget::setFixedHeight(H);
}

void TEditW::setFixedHeight(int32_t Value) {
    if (Value == _FixedHeight)
        return;
    _FixedHeight = Value;
    AdjustHeight();
}

void TEditW::CreateWnd() {
    TWinControlW::CreateWnd();
    AdjustHeight();
}

void TEditW::FontChangedEvent() {
    AdjustHeight();
    RefreshCaret();
}

void TEditW::SizeEvent() {
    _XOffset = -1;
    _YOffset = -1;
    // A field filled while narrow (a dialog filled before its layout) and
    // then widened shows as much of its text as now fits, not the tail
    // beside blank room: "ooks.xml" reads as another file's name.
    if (_ScrollX > 0) {
        const TyArrayOfInt64 Xs = Measure();
        const auto End = Xs.begin() + getLastOffset();
        // Needed is the smallest scroll that still shows the end of the text. A text 200 wide in a
        // room of 150 needs 50; if the scroll stands at 120, it goes back to the first character
        // that starts at 50 or later. A scroll already below Needed is left alone.
        const Int64 Needed = *(End - 1) - (width() - 2 * getXOffset());
        if (Needed < _ScrollX) {
            _ScrollX = Needed <= 0 ? 0 : int32_t(*std::lower_bound(Xs.begin(), End, Needed));
            update();
        }
    }
    RefreshCaret();
}

int32_t TEditW::getFirstVisibleCharOffset() { return MapX2C(_ScrollX); }

void TEditW::setFirstVisibleCharOffset(int32_t Value) {
    // The scroll is set to the start of a character, not to an arbitrary pixel.
    _ScrollX = MapC2X(Clamp(Value));
    RefreshCaret();
    update();
}

int32_t TEditW::getLastVisibleCharOffset() { return MapX2C(_ScrollX + width() - 2 * getXOffset()); }

// The count is taken at the present scroll position: with offsets 5 to 14 visible it is 10, so a
// Value of 20 makes 11 the first visible offset.
void TEditW::setLastVisibleCharOffset(int32_t Value) { setFirstVisibleCharOffset(Value - getVisibleCharCount() + 1); }

int32_t TEditW::getVisibleCharCount() { return getLastVisibleCharOffset() - getFirstVisibleCharOffset() + 1; }

// ---------------------------------------------------------------------------
// Caret, anchor, selection

int32_t TEditW::CaretX() { return getXOffset() + MapC2X(_OffsetCaret) - _ScrollX; }

void TEditW::setOffsetCaret(int32_t Value) {
    Value = Clamp(Value);
    if (Value == _OffsetCaret)
        return;
    _OffsetCaret = Value;
    // Measured once for the whole method, because the loops below ask for many positions and
    // MapC2X would measure the text again for each.
    const TyArrayOfInt64 Xs = Measure();
    const auto X = [&Xs](int32_t Offset) { return int32_t(Xs[size_t(Offset - 1)]); };
    const auto Offset = [&Xs, this](int32_t At) {
        const int32_t Last = getLastOffset();
        const auto It = std::upper_bound(Xs.begin() + 1, Xs.begin() + Last, Int64(At));
        return It == Xs.begin() + Last ? Last : int32_t(It - Xs.begin());
    };
    const int32_t W = width();
    const int32_t M = getXOffset();
    // Brought back into view with a quarter of the width to spare on the
    // side it left by.
    int32_t B = Offset(_ScrollX);
    int32_t Margin = 0;
    // Margin is still 0 at the first test, so a caret in view does not scroll. With a width of
    // 104, a left margin of 2 and characters 10 wide, a scroll of 200 and a caret at 190 fail that
    // test; Margin becomes 25 and B goes back from 21 to 17, where 190 - 25 >= 160 holds, so the
    // scroll becomes 160.
    while (!(B <= getFirstOffset() || X(_OffsetCaret) - Margin >= X(B))) {
        if (Margin == 0)
            Margin = (W - 2 * M) / 4;
        --B;
    }
    _ScrollX = X(B);
    int32_t I = Offset(_ScrollX);
    Margin = 0;
    while (!(I >= getLastOffset() || X(_OffsetCaret) + Margin < W - 2 * M + X(I))) {
        if (Margin == 0)
            Margin = (W - M) / 4;
        ++I;
    }
    _ScrollX = X(I);
    RefreshCaret();
    update();
}

// Moves only the anchor of the selection. The view does not scroll after it; that is left to the
// caret.
void TEditW::setOffsetCaretSidekick(int32_t Value) {
    Value = Clamp(Value);
    if (Value == _OffsetCaretSidekick)
        return;
    _OffsetCaretSidekick = Value;
    RefreshCaret();
    update();
}

void TEditW::setOffsetErrorUnderline(int32_t Value) {
    // -1 stands for no underline and must get past Clamp unchanged.
    if (Value != -1)
        Value = Clamp(Value);
    if (Value == _OffsetErrorUnderline)
        return;
    _OffsetErrorUnderline = Value;
    // The active record describes the current text, so the mark is kept there too and returns when
    // Undo comes back to that record.
    if (!_IgnoreUndo)
        _Undos[size_t(_UndoActive)].OffsetErrorUnderline = Value;
    update();
}

void TEditW::setOffsetErrorUnderlineSidekick(int32_t Value) {
    if (Value != -1)
        Value = Clamp(Value);
    if (Value == _OffsetErrorUnderlineSidekick)
        return;
    _OffsetErrorUnderlineSidekick = Value;
    if (!_IgnoreUndo)
        _Undos[size_t(_UndoActive)].OffsetErrorUnderlineSidekick = Value;
    update();
}

void TEditW::setOffsetErrorUnderlineText(const QString &Value) {
    _OffsetErrorUnderlineText = Value;
    if (!_IgnoreUndo)
        _Undos[size_t(_UndoActive)].OffsetErrorUnderlineText = Value;
    update();
}

// Selection positions count from 0 and offsets from 1. Both ends are set, so an earlier selection
// is dropped.
void TEditW::setSelStart(int32_t Value) {
    setOffsetCaretSidekick(Value + 1);
    setOffsetCaret(Value + 1);
}

// Counted from the anchor, so the start has to be set before the length.
void TEditW::setSelLength(int32_t Value) { setOffsetCaret(_OffsetCaretSidekick + Value); }

void TEditW::setSelText(const QString &NewText) {
    // A copy: the value may be the edit's own text (Password sets it anew).
    const QString Value = NewText;
    const int32_t Start = getSelStart();
    const int32_t Length = getSelLength();
    TEditWUndo &Active = _Undos[size_t(_UndoActive)];
    // True when this change begins where the recorded one ended, which joins a run of typing into
    // one undo step. A character typed at offset 5 records caret 6; the next has Start = 5, and 5
    // + 1 = 6 joins it. Backspace begins before that point and so opens a new step.
    const bool Typing = Start + 1 == Active.OffsetCaret;
    if (!_IgnoreUndo && !Typing) {
        // The state before the change is saved with the ends of the text about to be replaced, so
        // that Undo selects that text again.
        Active.OffsetCaret = Start + Length + 1;
        Active.OffsetCaretSidekick = Start + 1;
        Active.OffsetErrorUnderline = _OffsetErrorUnderline;
        Active.OffsetErrorUnderlineSidekick = _OffsetErrorUnderlineSidekick;
        Active.OffsetErrorUnderlineText = _OffsetErrorUnderlineText;
        Active.TextEncrypted = _TextEncrypted;
        Active.Text = _Text;
    }
    // Both strings are cut and filled at the same places with equally long pieces, so one offset
    // is valid in either of them.
    _Text.remove(Start, Length);
    _TextEncrypted.remove(Start, Length);
    _Text.insert(Start, Value);
    _TextEncrypted.insert(Start, _Password ? QString(Value.size(), getPasswordChar()) : Value);
    const int32_t Caret = Start + int32_t(Value.size()) + 1;
    // Equal ends make an empty range: a change of the text takes the error mark away until it is
    // set again.
    _OffsetErrorUnderline = getLastOffset();
    _OffsetErrorUnderlineSidekick = getLastOffset();
    _OffsetErrorUnderlineText.clear();
    if (!_IgnoreUndo) {
        if (!Typing) {
            // A new step moves to the other record and leaves the one saved above as the state to
            // return to. The sidekick is set to the start of the insertion and stays there while
            // typing goes on, so bringing the change back selects the whole run.
            _UndoActive = 1 - _UndoActive;
            _Undos[size_t(_UndoActive)].OffsetCaretSidekick = Caret - int32_t(Value.size());
        }
        TEditWUndo &Now = _Undos[size_t(_UndoActive)];
        Now.OffsetCaret = Caret;
        Now.OffsetErrorUnderline = _OffsetErrorUnderline;
        Now.OffsetErrorUnderlineSidekick = _OffsetErrorUnderlineSidekick;
        Now.OffsetErrorUnderlineText = _OffsetErrorUnderlineText;
        Now.TextEncrypted = _TextEncrypted;
        Now.Text = _Text;
    }
    // The caret moves through its setter so that it scrolls into view.
    _OffsetCaretSidekick = Caret;
    // 0 is no valid offset, so the setter cannot return early on an equal value and works out the
    // scroll for the new text.
    _OffsetCaret = 0;
    setOffsetCaret(Caret);
    update();
    if (OnChange)
        OnChange(this);
}

void TEditW::setText(const QString &Value) {
    SelectAll();
    setSelText(Value);
    setOffsetCaretSidekick(getLastOffset());
    setOffsetCaret(getLastOffset());
    // Comes last because setSelText has just recorded the replacement as a step; a text that is
    // set as a whole cannot be undone. OnChange has already run by now.
    ClearUndo();
}

void TEditW::Clear() { setText(QString()); }

void TEditW::SelectAll() {
    switch (getColorGroup()) {
    case TyColorGroup::colGroupA:
        setOffsetCaretSidekick(getFirstOffset());
        setOffsetCaret(getLastOffset());
        return;
    // In this group the caret ends at the start, so a long text shows its beginning and not its
    // tail.
    case TyColorGroup::colGroupB:
        setOffsetCaretSidekick(getLastOffset());
        setOffsetCaret(getFirstOffset());
        return;
    }
    AssertionFailure(__FILE__, __LINE__);
}

void TEditW::SelectWord() {
    int32_t Begin = 0, End = 0;
    if (!CyTextExpert::FindWord(_TextEncrypted, _OffsetCaret, Begin, End))
        return;
    const bool GroupA = getColorGroup() == TyColorGroup::colGroupA;
    setOffsetCaretSidekick(GroupA ? Begin : End);
    setOffsetCaret(GroupA ? End : Begin);
}

// Emptying the active record is enough: CanUndo tests its caret offset, and the next change fills
// both records anew.
void TEditW::ClearUndo() { _Undos[size_t(_UndoActive)] = TEditWUndo(); }

bool TEditW::CanUndo() { return _Undos[size_t(_UndoActive)].OffsetCaret != 0; }

// The two records make a single level: Undo changes over to the other one, and a second call
// brings the undone change back. It raises OnUndo, not OnChange.
void TEditW::Undo() {
    if (!CanUndo())
        return;
    _UndoActive = 1 - _UndoActive;
    const TEditWUndo &Record = _Undos[size_t(_UndoActive)];
    _Text = Record.Text;
    _TextEncrypted = Record.TextEncrypted;
    _OffsetCaretSidekick = Record.OffsetCaretSidekick;
    _OffsetErrorUnderline = Record.OffsetErrorUnderline;
    _OffsetErrorUnderlineSidekick = Record.OffsetErrorUnderlineSidekick;
    _OffsetErrorUnderlineText = Record.OffsetErrorUnderlineText;
    _OffsetCaret = 0;
    setOffsetCaret(Record.OffsetCaret);
    update();
    if (OnUndo)
        OnUndo(this);
}

// Characters listed in _Filter go first, then OnFilter is asked about each one left, with the
// offset it would take. The offset advances only past accepted characters: for Offset = 3 and
// "a-b" with "-" refused, the handler is asked about 4, 5 and 5.
QString TEditW::FilterText(int32_t Offset, const QString &Text) {
    QString Kept;
    for (const QChar Ch : Text)
        if (!_Filter.contains(Ch))
            Kept += Ch;
    if (OnFilter) {
        QString Accepted;
        int32_t I = 1;
        for (const QChar Ch : std::as_const(Kept)) {
            bool Accept = true;
            OnFilter(this, Offset + I, Ch, Accept);
            if (Accept) {
                Accepted += Ch;
                ++I;
            }
        }
        Kept = Accepted;
    }
    // Tabs and line breaks go whatever the handler accepted, because the edit holds a single line.
    Kept.remove(u'\t');
    Kept.remove(u'\n');
    Kept.remove(u'\r');
    return Kept;
}

// Keys, the input method and paste all come through here, and this is where read-only stops them,
// since setSelText itself would still change the text.
void TEditW::InsertTyped(const QString &Text) {
    if (_ReadOnly)
        return;
    const QString Filtered = FilterText(getSelStart(), Text);
    // A text the filter emptied leaves a selection where it was.
    if (Filtered.isEmpty() && !Text.isEmpty())
        return;
    setSelText(Filtered);
}

void TEditW::setImageIndex(int32_t Value) {
    if (Value == _ImageIndex)
        return;
    _ImageIndex = Value;
    update();
}

void TEditW::setImages(TCustomImageListW *Value) {
    if (Value == _Images)
        return;
    if (_Images)
        disconnect(_Images, nullptr, this, nullptr);
    _Images = Value;
    if (_Images)
        connect(_Images, &TCustomImageListW::Changed, this, [this] {
            _XOffset = -1;
            update();
        });
    _XOffset = -1;
    _YOffset = -1;
    update();
}

void TEditW::setPassword(bool Value) {
    if (Value == _Password)
        return;
    _Password = Value;
    // The mask is applied only when text is inserted, so the text is set again to rebuild its
    // displayed form. This also raises OnChange, though the text is the same.
    setText(_Text);
    update();
}

void TEditW::setReadOnly(bool Value) {
    _ReadOnly = Value;
    update();
}

Ref<IyThemeRendererThemeDetails> TEditW::getNCThemeDetails() {
    // The edit border without scroll bars: normal, hot, focused, disabled.
    constexpr int EP_EDITBORDER_NOSCROLL = 6;
    const int State = !isEnabled() ? 4 : hasFocus() ? 3 : 1;
    return ThemeRenderer()->GetDetails(TyThemedElement::teEdit, EP_EDITBORDER_NOSCROLL, State);
}

int32_t TEditW::getDlgCode() { return TWinControlW::getDlgCode(); }

// ---------------------------------------------------------------------------
// Clipboard

bool TEditW::CanCopyToClipboard() { return getSelLength() > 0 && !_Password; }

bool TEditW::CanCutToClipboard() { return CanCopyToClipboard() && !_ReadOnly; }

bool TEditW::CanPasteFromClipboard() {
    if (_ReadOnly)
        return false;
    const Ref<CyClipboard> Clipboard = New<CyClipboard>();
    const QString Own = EscapedMimeOf(_EscapeType);
    return (!Own.isEmpty() && Clipboard->CanPasteTextU(Own)) ||
           Clipboard->CanPasteTextU(QLatin1String(CF_UNICODETEXT_MIME));
}

void TEditW::CopyToClipboardEvent() {
    if (!CanCopyToClipboard())
        return;
    const Ref<CyClipboard> Clipboard = New<CyClipboard>();
    Clipboard->Clear();
    const QString Own = EscapedMimeOf(_EscapeType);
    if (!Own.isEmpty())
        Clipboard->CopyTextU(Own, getSelText());
    Clipboard->CopyTextU(QLatin1String(CF_UNICODETEXT_MIME), CyE2U::Unescape(getSelText(), _EscapeType));
    Clipboard->Close();
}

void TEditW::CutToClipboardEvent() {
    if (!CanCutToClipboard())
        return;
    CopyToClipboardEvent();
    setSelText(QString());
}

void TEditW::PasteFromClipboardEvent() {
    if (!CanPasteFromClipboard())
        return;
    const Ref<CyClipboard> Clipboard = New<CyClipboard>();
    const QString Own = EscapedMimeOf(_EscapeType);
    QString Text;
    // Only the plain format needs escaping; text in the own format is escaped already, and doing
    // it twice would change it.
    if (Own.isEmpty() || !Clipboard->PasteTextU(Own, Text)) {
        if (!Clipboard->PasteTextU(QLatin1String(CF_UNICODETEXT_MIME), Text))
            return;
        Text = CyE2U::Escape(Text, _EscapeType);
    }
    // Pasted text passes the same filter as typed text.
    InsertTyped(Text);
}

// ---------------------------------------------------------------------------
// Keys, input method, mouse

void TEditW::MoveCaret(int32_t Offset, Qt::KeyboardModifiers Keys) {
    // The caret goes first, so that the sidekick takes its clamped position. With Shift the
    // sidekick stays and the selection grows or shrinks.
    setOffsetCaret(Offset);
    if (!(Keys & Qt::ShiftModifier))
        setOffsetCaretSidekick(_OffsetCaret);
}

void TEditW::KeyDownEvent(uint16_t CharCode, Qt::KeyboardModifiers Keys) {
    const bool Ctrl = Keys & Qt::ControlModifier;
    const bool OnlyCtrl = (Keys & EditWModifierMask) == Qt::ControlModifier;
    switch (CharCode) {
    case VK_BACK:
    case VK_DELETE:
        if (_ReadOnly)
            return;
        // Without a selection the key first selects the neighbouring character and then removes it
        // like any selection. At the end of the text in that direction the caret cannot move, the
        // length stays 0, and neither the text nor the undo records change.
        if (getSelLength() == 0)
            setOffsetCaret(_OffsetCaret + (CharCode == VK_BACK ? -1 : 1));
        if (getSelLength() > 0)
            setSelText(QString());
        return;
    case VK_END:
        MoveCaret(getLastOffset(), Keys);
        return;
    case VK_HOME:
        MoveCaret(getFirstOffset(), Keys);
        return;
    case VK_LEFT:
    case VK_RIGHT: {
        const int32_t Direction = CharCode == VK_LEFT ? -1 : 1;
        int32_t Offset = _OffsetCaret;
        // Words are looked up in the displayed text, so in a password the jumps follow the mask
        // characters and not the real words.
        if (Ctrl)
            CyTextExpert::FindBeginOfWord(_TextEncrypted, Offset, Direction, false);
        else
            Offset += Direction;
        MoveCaret(Offset, Keys);
        return;
    }
    default:
        break;
    }
    // Ctrl must be the only modifier: Ctrl+Alt, which some keyboard layouts use to type
    // characters, is not taken for a command.
    if (!OnlyCtrl)
        return;
    switch (CharCode) {
    case 'A':
        SelectAll();
        break;
    case 'C':
        CopyToClipboardEvent();
        break;
    case 'V':
        PasteFromClipboardEvent();
        break;
    case 'X':
        CutToClipboardEvent();
        break;
    case 'Z':
        Undo();
        break;
    default:
        break;
    }
}

void TEditW::keyPressEvent(QKeyEvent *Event) {
    // Asked before the key is handled, because handling it may close the open list and change the
    // answer.
    const bool Kept = getDlgCode() & DLGC_WANTMESSAGE;
    TWinControlW::keyPressEvent(Event);
    // Enter and Escape go on to the form, as a dialog expects of an edit,
    // unless the edit kept them (an open list).
    const int K = Event->key();
    if ((K == Qt::Key_Return || K == Qt::Key_Enter || K == Qt::Key_Escape) && !Kept)
        Event->ignore();
}

void TEditW::KeyPressEvent(const QString &Text) {
    // Stops Enter here, before OnFilter would be asked about it.
    if (Text == QLatin1String("\r"))
        return;
    InsertTyped(Text);
}

void TEditW::IMECompositionEvent(const QString &Text) { InsertTyped(Text); }

void TEditW::inputMethodEvent(QInputMethodEvent *Event) {
    // One event can carry both finished text and the start of the next composition, so the
    // finished part goes in before the preedit is replaced.
    if (!Event->commitString().isEmpty())
        IMECompositionEvent(Event->commitString());
    _PreeditText = _ReadOnly ? QString() : Event->preeditString();
    RefreshCaret();
    update();
    Event->accept();
}

QVariant TEditW::inputMethodQuery(Qt::InputMethodQuery Query) const {
    // The measuring methods are not const because they fill the cached margins.
    auto *Self = const_cast<TEditW *>(this);
    switch (Query) {
    case Qt::ImCursorRectangle:
        return QRect(Self->CaretX(), Self->getYOffset(), 1, Self->getCanvasCharHeight());
    case Qt::ImSurroundingText:
        // A password edit gives the input method neither its text nor its selection, only the
        // positions.
        return _Password ? QString() : _Text;
    case Qt::ImCursorPosition:
        return _OffsetCaret - 1;
    case Qt::ImAnchorPosition:
        return _OffsetCaretSidekick - 1;
    case Qt::ImCurrentSelection:
        return _Password ? QString() : getSelText();
    case Qt::ImHints:
        return int(_Password ? Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText : Qt::ImhNone);
    default:
        return TWinControlW::inputMethodQuery(Query);
    }
}

bool TEditW::event(QEvent *Event) {
    if (Event->type() == QEvent::ShortcutOverride) {
        // The editing keys stay with the edit instead of triggering the
        // menus' shortcuts.
        auto *Key = static_cast<QKeyEvent *>(Event);
        const Qt::KeyboardModifiers Mods = Key->modifiers() & EditWModifierMask;
        const int K = Key->key();
        const bool Editing = K == Qt::Key_Backspace || K == Qt::Key_Delete || K == Qt::Key_Home || K == Qt::Key_End ||
                             K == Qt::Key_Left || K == Qt::Key_Right;
        const bool CtrlLetter = Mods == Qt::ControlModifier && (K == Qt::Key_A || K == Qt::Key_C || K == Qt::Key_V ||
                                                                K == Qt::Key_X || K == Qt::Key_Z);
        // Editing keys held with Alt are left to shortcuts.
        if ((Editing && !(Mods & Qt::AltModifier)) || CtrlLetter || !TypedTextOf(*Key).isEmpty()) {
            Event->accept();
            return true;
        }
    }
    return TWinControlW::event(Event);
}

void TEditW::EnterEvent() { SelectAll(); }

void TEditW::LeftButtonDownEvent(int32_t X, int32_t, Qt::KeyboardModifiers Keys) {
    __WinControl__::BeginNoFlicker(this);
    const auto Done = qScopeGuard([this] { __WinControl__::EndNoFlicker(this); });
    // The focus is taken before the caret is placed: if gaining it selects the whole text, the
    // click must still have the last word.
    SetFocus();
    // Window x becomes text x: at X = 52 with a margin of 2 and a scroll of 100 it is 150. Gravity
    // 0 takes the nearer edge of the character hit.
    MoveCaret(MapX2C(X - getXOffset() + _ScrollX, 0), Keys);
    _Capturing = true;
}

void TEditW::MouseMoveEvent(int32_t X, int32_t, Qt::KeyboardModifiers) {
    // The button is tested as well, so a release this edit was not told about does not keep the
    // selection following the mouse.
    if (!_Capturing || QApplication::mouseButtons() != Qt::LeftButton)
        return;
    setOffsetCaret(MapX2C(X - getXOffset() + _ScrollX, 0));
}

void TEditW::LeftButtonUpEvent(int32_t, int32_t, Qt::KeyboardModifiers) { _Capturing = false; }

void TEditW::LeftButtonDoubleClickEvent() { SelectWord(); }

void TEditW::PopupMenuEvent(int32_t X, int32_t Y) {
    if (PopupMenu) {
        TWinControlW::PopupMenuEvent(X, Y);
        return;
    }
    EditWPopupMenuHandler()->Popup(this, X, Y);
}

void TEditW::EnabledChangedEvent() { setCursor(isEnabled() ? Qt::IBeamCursor : Qt::ArrowCursor); }

void TEditW::showEvent(QShowEvent *Event) {
    TWinControlW::showEvent(Event);
    _XOffset = -1;
    _YOffset = -1;
}

// ---------------------------------------------------------------------------
// Caret and painting

void TEditW::CreateAndShowCaret() {
    // This group shows no bar while text is selected; the offset setters refresh the caret, so it
    // returns with the selection gone.
    if (getColorGroup() == TyColorGroup::colGroupB && getSelLength() > 0) {
        _Caret = New<CyEditWCaretNil>();
        return;
    }
    // During a composition the bar stands behind the composed text, which is not yet part of
    // _Text.
    const int32_t Preedit = _PreeditText.isEmpty() ? 0 : QFontMetrics(font()).horizontalAdvance(_PreeditText);
    _Caret = New<CyEditWCaret>(this, getColorManagerGroup()->getCaretColor(), QPoint(CaretX() + Preedit, getYOffset()),
                               getCanvasCharHeight());
}

void TEditW::HideAndDestroyCaret() { _Caret = New<CyEditWCaretNil>(); }

void TEditW::RefreshCaret() {
    if (!hasFocus())
        return;
    // A new caret starts in its shown phase, so the bar stays visible while it is being moved.
    HideAndDestroyCaret();
    CreateAndShowCaret();
}

void TEditW::PaintBGEvent() {
    const Ref<IxCanvas> Canvas = getCanvas();
    Canvas->setXOffset(0);
    const TColor Color = isEnabled() ? getColorManagerGroup()->getNormalBackgroundColor()
                                     : getColorManagerGroup()->getDisabledBackgroundColor();
    Canvas->getBrush()->setColor(Color);
    Canvas->getPen()->setColor(Color);
    Canvas->DrawRect(TyRect{0, 0, width(), height()});
}

void TEditW::PaintFGEvent() {
    const Ref<IxCanvas> Canvas = getCanvas();
    const int32_t M = getXOffset();
    const int32_t T = getYOffset();
    const int32_t CharHeight = getCanvasCharHeight();
    const int32_t Y = T + getCanvasCharHeightExtra() / 2;
    TyRect Clip;
    int32_t ErrorY;
    if (getEmbedded()) {
        Clip = TyRect{M, 0, width() - M, height()};
        ErrorY = height() - 2;
    } else {
        Clip = TyRect{M, T, width() - M, T + CharHeight};
        ErrorY = T + CharHeight - 2;
    }
    const int32_t First = getFirstVisibleCharOffset() - 1;
    QPainter *DC = Canvas->getDC();
    Canvas->setXOffset(_ScrollX);
    const auto Draw = [&](int32_t ClipLeft, int32_t ClipRight) {
        if (DC) {
            DC->save();
            DC->setClipRect(QRect(ClipLeft, 0, std::max(0, ClipRight - ClipLeft), height()), Qt::IntersectClip);
        }
        _TextPainters->DrawText(Canvas, ErrorY, TyPoint{M, Y}, _TextEncrypted.constData(),
                                int32_t(_TextEncrypted.size()), First, Clip);
        if (DC)
            DC->restore();
    };
    if (_PreeditText.isEmpty() || !DC) {
        Draw(Clip.Left, Clip.Right);
    } else {
        // The composition sits at the caret and pushes the rest aside.
        const int32_t At = CaretX();
        const int32_t Width = QFontMetrics(font()).horizontalAdvance(_PreeditText);
        // The text is drawn twice, clipped to either side of the composition. The second pass
        // lowers the scroll by Width: at scroll 0 and a width of 30 the offset is -30, which moves
        // the characters right by 30, and the one at the caret starts just behind the composition.
        Draw(Clip.Left, At);
        Canvas->setXOffset(_ScrollX - Width);
        Draw(At + Width, Clip.Right);
        Canvas->setXOffset(_ScrollX);
        DC->save();
        DC->setClipRect(QRect(Clip.Left, Clip.Top, Clip.Right - Clip.Left, Clip.Bottom - Clip.Top));
        DC->fillRect(QRect(At, T, Width, CharHeight), ToQColor(getXXXBackgroundColor()));
        DC->setFont(font());
        DC->setPen(ToQColor(getNormalTextColor()));
        DC->drawText(QRect(At, T, Width, CharHeight), Qt::AlignLeft | Qt::AlignVCenter, _PreeditText);
        DC->drawLine(At, T + CharHeight - 1, At + Width - 1, T + CharHeight - 1);
        DC->restore();
    }
    Canvas->setXOffset(0);
    if (_Images && _ImageIndex != -1 && DC)
        _Images->Draw(DC, 2, (CharHeight - _Images->getHeight()) / 2 + 1 + T, _ImageIndex, isEnabled());
    _Caret->Paint(DC);
}

// ---------------------------------------------------------------------------
// Painters

void CyEditWBackgroundPainter::PaintText(const QString &, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                                         TyArrayOfFontStyles &) {
    TColor BG, FG;
    if (_EditW->isEnabled()) {
        BG = _EditW->getXXXBackgroundColor();
        // Embedded, the edit takes its text colour from its palette, so the colour can be set from
        // outside.
        FG = _EditW->getEmbedded() ? FromQColor(_EditW->palette().color(QPalette::Text)) : _EditW->getNormalTextColor();
    } else {
        BG = clBtnFace;
        FG = GetEditTextColor(ThemeRenderer()->getDarkMode(), false);
    }
    std::fill(BGColors.begin(), BGColors.end(), BG);
    std::fill(FGColors.begin(), FGColors.end(), FG);
}

void CyEditWSelectionPainter::PaintText(const QString &Text, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                                        TyArrayOfFontStyles &) {
    if (!_EditW->isEnabled() || (!_EditW->hasFocus() && _EditW->getHideSelection()))
        return;
    const int32_t From = std::min(_EditW->getOffsetCaret(), _EditW->getOffsetCaretSidekick());
    const int32_t To = std::max(_EditW->getOffsetCaret(), _EditW->getOffsetCaretSidekick());
    const bool UseText = _EditW->getUseSelectionTextColor();
    // The range leaves out its upper end: caret 5 and sidekick 2 colour offsets 2, 3 and 4, which
    // are entries 1 to 3. The test against the size keeps the index inside the arrays.
    for (int32_t O = From; O < To && O <= Text.size(); ++O) {
        BGColors[size_t(O - 1)] = _EditW->getFocusedSelectionBackgroundColor();
        if (UseText)
            FGColors[size_t(O - 1)] = _EditW->getFocusedSelectionTextColor();
    }
}

void CyEditWWavyUnderlinePainter::PaintText(const QString &Text, TyArrayOfColor &, TyArrayOfColor &,
                                            TyArrayOfFontStyles &Styles) {
    if (_EditW->getOffsetErrorUnderline() == -1)
        return;
    // The range is half open here too, so a sidekick of -1 or one equal to the start marks
    // nothing. The mark is carried by the strike-out style.
    for (int32_t O = _EditW->getOffsetErrorUnderline();
         O < _EditW->getOffsetErrorUnderlineSidekick() && O <= Text.size(); ++O)
        Styles[size_t(O - 1)] += TFontStyle::fsStrikeOut;
}
