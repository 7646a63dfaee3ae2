/*
 * Builds a combo box out of four parts: a button, a drop-down list, an edit and a read-only text,
 * of which the style shows either the edit or the text. The list holds the items, and its hover
 * index doubles as the current item; the text lives in whichever part is shown. The constructor
 * routes the parts' mouse, key and change events into handlers here, which move the hover index,
 * copy the item's line and image to the shown part and call the box's own events. Typing in the
 * edit goes through AutoComplete, other changes through EditWChangeEvent.
 */
#include "Controls/ComboBoxW_y.h"

#include "Collections/Assert_y.h"
#include "Collections/StringCompareUserInterfaceOnly_y.h"
#include "Controls/NoFlicker_y.h"

#include <QPainter>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOption>

namespace {

// Part and state numbers of the combo box's theme parts.
enum : int {
    CP_DROPDOWNBUTTON = 1,
    CP_BORDER = 4,
    CP_READONLY = 5,
    CP_DROPDOWNBUTTONRIGHT = 6,
    ComboNormal = 1,
    ComboHot = 2,
    ComboPressed = 3,
    ComboDisabled = 4,
};

bool StartsWithIgnoreCase(const QString &Line, const QString &Prefix) {
    return Line.size() >= Prefix.size() &&
           CyStringCompareUserInterfaceOnly::StartsWithIgnoreCase(Line.constData(), int32_t(Line.size()),
                                                                  Prefix.constData(), int32_t(Prefix.size()));
}

} // namespace

// ---------------------------------------------------------------------------
// The edit part

int32_t TEditCBW::getDlgCode() {
    // An open list keeps Enter and Escape from the dialog.
    auto *Box = qobject_cast<TComboBoxW *>(parentWidget());
    return TEditW::getDlgCode() | (Box && Box->getDropped() ? DLGC_WANTMESSAGE : 0);
}

// PartKeyDown closes an open list on Enter or Escape from this part too, so it needs the same
// claim on the keys as the edit.
int32_t TTextCBW::getDlgCode() {
    auto *Box = qobject_cast<TComboBoxW *>(parentWidget());
    return TTextW::getDlgCode() | (Box && Box->getDropped() ? DLGC_WANTMESSAGE : 0);
}

// Removes the selection before the character goes in. That selection is often the tail
// AutoComplete added: after "r" has become "red" with "ed" selected, typing "e" gives "re", which
// is then completed afresh. OnChange is silent during the insertion, because EditWKeyPressEvent
// reports typed text and EditWChangeEvent would report it again.
void TEditCBW::KeyPressEvent(const QString &Text) {
    if (Text == QLatin1String("\r") || getReadOnly())
        return;
    setIgnoreUndo(true);
    setSelText(QString());
    setIgnoreUndo(false);
    const TEditWChangeEvent Kept = OnChange;
    OnChange = nullptr;
    const auto Restore = qScopeGuard([this, Kept] { OnChange = Kept; });
    TEditW::KeyPressEvent(Text);
}

void TEditCBW::LeftButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) {
    if (!hasFocus()) {
        // The first press only takes the focus, which selects all.
        SetFocus();
        return;
    }
    TEditW::LeftButtonDownEvent(X, Y, Keys);
}

// ---------------------------------------------------------------------------
// The button

TDropDownButtonW::TDropDownButtonW(QWidget *Owner) : TWinControlW(Owner) { setFocusPolicy(Qt::NoFocus); }

void TDropDownButtonW::setPressed(bool Value) {
    _Pressed = Value;
    update();
}

void TDropDownButtonW::MouseEnterEvent() {
    if (parentWidget())
        parentWidget()->update();
}

void TDropDownButtonW::MouseLeaveEvent() {
    if (parentWidget())
        parentWidget()->update();
}

// Picks the button's look by the first case that holds: disabled, open, focused, then under the
// pointer. A focused box thus shows no hot button. In the list style the button never goes hot or
// pressed, as the face of the box shows that for both.
Ref<IyThemeRendererThemeDetails> TDropDownButtonW::getNCThemeDetails() {
    auto *Box = qobject_cast<TComboBoxW *>(parentWidget());
    int Part = CP_DROPDOWNBUTTONRIGHT, State = ComboNormal;
    switch (Box ? Box->getStyle() : TComboBoxWStyle::boxDropDown) {
    case TComboBoxWStyle::boxDropDownList:
        State = isEnabled() ? ComboNormal : ComboDisabled;
        break;
    case TComboBoxWStyle::boxDropDown:
        if (!isEnabled()) {
            Part = CP_DROPDOWNBUTTON;
            State = ComboDisabled;
        } else if (Box && Box->getDropped()) {
            Part = CP_DROPDOWNBUTTON;
            State = ComboPressed;
        } else if (Box && Box->Focused()) {
            State = ComboNormal;
        } else if (getMouseIsWithinControl()) {
            Part = CP_DROPDOWNBUTTON;
            State = ComboHot;
        }
        break;
    }
    return ThemeRenderer()->GetDetails(TyThemedElement::teComboBox, Part, State);
}

void TDropDownButtonW::PaintFGEvent() {
    QPainter *DC = getCanvas()->getDC();
    if (!DC)
        return;
    if (auto *Box = qobject_cast<TComboBoxW *>(parentWidget()))
        Box->PaintFaceUnder(DC, this);
    const Ref<IyThemeRendererThemeDetails> Details = getNCThemeDetails();
    QStyleOption Option;
    Option.initFrom(this);
    // The arrow's square is half the shorter side and centred: a button 17 wide and 23 high gets 8
    // by 8 at (4, 7).
    const int32_t Side = std::min(width(), height()) / 2;
    Option.rect = QRect((width() - Side) / 2, (height() - Side) / 2, Side, Side);
    if (Details->getState() == ComboHot)
        Option.state |= QStyle::State_MouseOver;
    // _Pressed covers the list style, where the details don't report an open list.
    if (Details->getState() == ComboPressed || _Pressed)
        Option.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &Option, DC, this);
}

// ---------------------------------------------------------------------------
// The combo box

TComboBoxW::TComboBoxW(QWidget *Owner) : TWinControlW(Owner) {
    InstallControlsAccessible();
    FollowThemePalette(this);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    _DropDownButtonW = new TDropDownButtonW(this);
    _DropDownButtonW->setObjectName(QStringLiteral("DropDownButtonW"));
    _DropDownButtonW->setCtl3D(false);
    _DropDownButtonW->OnLeftButtonDown = [this](TWinControlW *, int32_t, int32_t, Qt::KeyboardModifiers) { Toggle(); };
    // A fast second press arrives as a double click, so without this it would be lost.
    _DropDownButtonW->OnLeftButtonDoubleClick = [this](TWinControlW *) { Toggle(); };

    _DropDownW = new TDropDownW(this);
    _DropDownW->setObjectName(QStringLiteral("DropDownW"));
    _DropDownW->setAttribute(Qt::WA_WindowPropagation, true);
    _DropDownW->OnDropDown = [this](TDropDownW *) { DropDownWDropDownEvent(); };
    _DropDownW->OnRollUp = [this](TDropDownW *, int32_t HoverIndex) { DropDownWRollUpEvent(HoverIndex); };

    _EditW = new TEditCBW(this);
    _EditW->setObjectName(QStringLiteral("EditW"));
    _EditW->setBorderStyle(TBorderStyle::bsNone);
    _EditW->setCtl3D(false);
    _EditW->OnChange = [this](TEditW *) { EditWChangeEvent(); };
    _EditW->OnFilter = [this](TEditW *, int32_t Position, QChar Ch, bool &Accept) {
        if (OnFilter)
            OnFilter(this, Position, Ch, Accept);
    };
    // The button and the box take no focus, so a click on the button doesn't trigger this and
    // close the list just before Toggle.
    _EditW->OnLeave = [this](TWinControlW *) { RollUp(); };
    _EditW->OnKeyDown = [this](TWinControlW *, uint16_t CharCode, Qt::KeyboardModifiers Keys) {
        PartKeyDown(CharCode);
        if (OnKeyDown)
            OnKeyDown(this, CharCode, Keys);
    };
    _EditW->OnKeyUp = [this](TWinControlW *, uint16_t CharCode, Qt::KeyboardModifiers Keys) {
        if (OnKeyUp)
            OnKeyUp(this, CharCode, Keys);
    };
    _EditW->OnKeyPress = [this](TWinControlW *, const QString &Text) { EditWKeyPressEvent(Text); };
    _EditW->OnSysKeyDown = [this](TWinControlW *, uint16_t CharCode, Qt::KeyboardModifiers Keys) {
        PartSysKeyDown(CharCode, Keys);
    };
    _EditW->OnUndo = [this](TEditW *) { EditWUndoEvent(); };
    _EditW->OnMouseEnter = [this](TWinControlW *) { update(); };
    _EditW->OnMouseLeave = [this](TWinControlW *) { update(); };

    _TextW = new TTextCBW(this);
    _TextW->setObjectName(QStringLiteral("TextW"));
    _TextW->setFocusType(TTextWFocusType::focAllowed);
    _TextW->OnChange = [this](TTextW *) { TextWChangeEvent(); };
    _TextW->OnLeave = [this](TWinControlW *) { RollUp(); };
    _TextW->OnKeyDown = [this](TWinControlW *, uint16_t CharCode, Qt::KeyboardModifiers Keys) {
        PartKeyDown(CharCode);
        if (OnKeyDown)
            OnKeyDown(this, CharCode, Keys);
    };
    _TextW->OnKeyUp = [this](TWinControlW *, uint16_t CharCode, Qt::KeyboardModifiers Keys) {
        if (OnKeyUp)
            OnKeyUp(this, CharCode, Keys);
    };
    _TextW->OnKeyPress = [this](TWinControlW *, const QString &Text) { TextWKeyPressEvent(Text); };
    _TextW->OnLeftButtonDown = [this](TWinControlW *, int32_t, int32_t, Qt::KeyboardModifiers) { Toggle(); };
    _TextW->OnLeftButtonDoubleClick = [this](TWinControlW *) { Toggle(); };
    _TextW->OnSysKeyDown = [this](TWinControlW *, uint16_t CharCode, Qt::KeyboardModifiers Keys) {
        PartSysKeyDown(CharCode, Keys);
    };

    setColor(SystemColor(COLOR_WINDOW));
    setStyle(TComboBoxWStyle::boxDropDown);
    AdjustHeightToFont();
}

void TComboBoxW::AdjustHeightToFont() {
    setFixedHeight(getCanvasCharHeight() + AdjustDPIValue(8));
    SizeEvent();
}

void TComboBoxW::FontChangedEvent() { AdjustHeightToFont(); }

// Gives the button the width of a scroll bar at the right and the rest to the edit and the text,
// which lie on top of each other. A box 120 by 23 with a button of 17 leaves them 97 by 17 at (3,
// 3); embedded, they are 21 high and start at 1.
void TComboBoxW::SizeEvent() {
    const int32_t B = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int32_t W = width(), H = height();
    _DropDownButtonW->setGeometry(W - B, 0, B, H);
    const int32_t Top = getEmbedded() ? 1 : 3;
    const int32_t PartHeight = getEmbedded() ? H - 2 : H - 6;
    // setGeometry keeps to the minimum and maximum size, so the old fixed height has to go first.
    _EditW->setFixedHeight(PartHeight);
    _EditW->setGeometry(3, Top, std::max(0, W - B - 6), PartHeight);
    _TextW->setGeometry(3, Top, std::max(0, W - B - 6), PartHeight);
}

void TComboBoxW::setColorGroup(TyColorGroup Value) {
    TWinControlW::setColorGroup(Value);
    for (TWinControlVirtual *Part :
         std::initializer_list<TWinControlVirtual *>{_DropDownButtonW, _DropDownW, _EditW, _TextW})
        Part->setColorGroup(Value);
}

void TComboBoxW::setColor(TColor Value) {
    TWinControlW::setColor(Value);
    _DropDownW->setColor(Value);
    _EditW->setColor(Value);
    _TextW->setColor(Value);
}

void TComboBoxW::setEscapeType(TyE2UEscapeType Value) {
    _DropDownW->setEscapeType(Value);
    _EditW->setEscapeType(Value);
    _TextW->setEscapeType(Value);
}

void TComboBoxW::setImages(TCustomImageListW *Value) {
    _DropDownW->setImages(Value);
    _EditW->setImages(Value);
    _TextW->setImages(Value);
}

void TComboBoxW::setSelectionVisible(bool Value) {
    _SelectionVisible = Value;
    _TextW->setSelectionVisible(Value);
}

void TComboBoxW::setShowFocusRect(bool Value) {
    _ShowFocusRect = Value;
    _TextW->setShowFocusRect(Value);
    if (_Style == TComboBoxWStyle::boxDropDownList)
        _DropDownW->setOptions(Value ? TDropDownOptions{TDropDownOption::ddoShowFocusRect} : TDropDownOptions());
}

void TComboBoxW::setTabStop(bool Value) {
    _TabStop = Value;
    const bool List = _Style == TComboBoxWStyle::boxDropDownList;
    _EditW->setFocusPolicy(!List && Value ? Qt::StrongFocus : Qt::ClickFocus);
    _TextW->setFocusPolicy(List && Value ? Qt::TabFocus : Qt::NoFocus);
    TabStopChangedEvent();
}

// The text is not carried over from one part to the other, so set the style before the text or the
// item. Focus policies and the list's options depend on the style and are worked out anew.
void TComboBoxW::setStyle(TComboBoxWStyle Value) {
    _Style = Value;
    const bool List = Value == TComboBoxWStyle::boxDropDownList;
    _DropDownW->setOptions(List && _ShowFocusRect ? TDropDownOptions{TDropDownOption::ddoShowFocusRect}
                                                  : TDropDownOptions());
    _EditW->setVisible(!List);
    _TextW->setVisible(List);
    setTabStop(_TabStop);
    update();
    if (parentWidget())
        SizeEvent();
}

void TComboBoxW::SetFocus() {
    if (_Style == TComboBoxWStyle::boxDropDownList)
        _TextW->setFocus();
    else
        _EditW->setFocus();
}

bool TComboBoxW::Focused() {
    return _Style == TComboBoxWStyle::boxDropDownList ? _TextW->hasFocus() : _EditW->hasFocus();
}

bool TComboBoxW::getMouseIsWithinBox() {
    return getMouseIsWithinControl() || _EditW->getMouseIsWithinControl() || _TextW->getMouseIsWithinControl() ||
           _DropDownButtonW->getMouseIsWithinControl();
}

Ref<IyThemeRendererThemeDetails> TComboBoxW::getNCThemeDetails() {
    int Part = CP_BORDER, State = ComboNormal;
    switch (_Style) {
    case TComboBoxWStyle::boxDropDown:
        // The first match wins: a focused edit under the pointer looks pressed, not hot. The list
        // style leaves the focus out of this, so there a focused box under the pointer looks hot.
        State = !isEnabled()                         ? ComboDisabled
                : getDropped() || _EditW->hasFocus() ? ComboPressed
                : getMouseIsWithinBox()              ? ComboHot
                                                     : ComboNormal;
        break;
    case TComboBoxWStyle::boxDropDownList:
        Part = CP_READONLY;
        State = !isEnabled()            ? ComboDisabled
                : getDropped()          ? ComboPressed
                : getMouseIsWithinBox() ? ComboHot
                                        : ComboNormal;
        break;
    }
    return ThemeRenderer()->GetDetails(TyThemedElement::teComboBox, Part, State);
}

void TComboBoxW::PaintFaceUnder(QPainter *DC, QWidget *Part) {
    const Ref<IyThemeRendererThemeData> Data = ThemeRenderer()->OpenTheme(this, getNCThemeDataName());
    DC->save();
    // Shifts the drawing so that the part shows the very slice of the face it covers: for a button
    // at x 103, column 103 of the box falls on its column 0.
    DC->translate(-Part->pos());
    Data->DrawThemeBackground(DC, getNCThemeDetails(), rect(), nullptr);
    DC->restore();
}

void TComboBoxW::PaintBGEvent() {
    const Ref<IxCanvas> Canvas = getCanvas();
    const auto *Parent = qobject_cast<TWinControlVirtual *>(parentWidget());
    const TColor Back = Parent ? const_cast<TWinControlVirtual *>(Parent)->getColor() : clBtnFace;
    Canvas->getBrush()->setColor(Back);
    Canvas->getPen()->setColor(Back);
    Canvas->DrawRect(TyRect{0, 0, width(), height()});
    if (QPainter *DC = Canvas->getDC())
        PaintFaceUnder(DC, this);
}

// ---------------------------------------------------------------------------
// Items

void TComboBoxW::ItemsAdd(TFontStyles FontStyles, int32_t ImageIndex, const QString &Text, const Ref<IyObject> &Obj) {
    // The methods here that alter the list call ItemsChanged first. By themselves the lookups in
    // FirstStartingWith and IndexOfLineFrom notice only a different number of items, not one item
    // deleted and another added.
    ItemsChanged();
    _DropDownW->Add(FontStyles, ImageIndex, Text, Obj);
}

void TComboBoxW::ItemsAssign(const QStringList &List) {
    ItemsClear();
    for (const QString &Text : List)
        ItemsAdd(Text);
}

void TComboBoxW::ItemsInsert(int32_t Index, TFontStyles FontStyles, int32_t ImageIndex, const QString &Text,
                             const Ref<IyObject> &Obj) {
    ItemsChanged();
    _DropDownW->Insert(Index, FontStyles, ImageIndex, Text, Obj);
}

void TComboBoxW::ItemsDelete(int32_t Index) {
    ItemsChanged();
    _DropDownW->Remove(Index);
}

void TComboBoxW::ItemsClear() {
    ItemsChanged();
    _DropDownW->Clear();
    // Clearing empties the shown text as well; inserting and deleting leave it as it is.
    setItemIndex(-1);
}

int32_t TComboBoxW::getItemIndex() {
    // Items that differ only in letter case stay apart: the item last chosen
    // is the current one while the text is exactly its line.
    const QString Text = getText();
    const int32_t Hover = _DropDownW->getHoverIndex();
    // With the lines "abc" and "ABC" and the second chosen, this gives 1, where the search below,
    // which ignores case, would give 0. Free text that is no line gives -1.
    if (Hover >= 0 && Hover < getItemsCount() && _DropDownW->getLines(Hover) == Text)
        return Hover;
    return IndexOfLineFrom(Text, 0);
}

void TComboBoxW::setItemIndex(int32_t Value) {
    _DropDownW->setHoverIndex(Value);
    const int32_t Hover = _DropDownW->getHoverIndex();
    if (Hover == -1) {
        if (_Style == TComboBoxWStyle::boxDropDownList) {
            _TextW->setFontStyles(TFontStyles());
            _TextW->setImageIndex(-1);
            _TextW->setText(QString());
        } else {
            _EditW->setImageIndex(-1);
            _EditW->setText(QString());
        }
        return;
    }
    ShowHoverItem();
}

void TComboBoxW::ShowHoverItem() {
    const int32_t Hover = _DropDownW->getHoverIndex();
    if (_Style == TComboBoxWStyle::boxDropDownList) {
        _TextW->setFontStyles(_DropDownW->getFontStyles(Hover));
        _TextW->setImageIndex(_DropDownW->getImageIndexes(Hover));
        _TextW->setText(_DropDownW->getLines(Hover));
    } else {
        _EditW->setImageIndex(_DropDownW->getImageIndexes(Hover));
        _EditW->setText(_DropDownW->getLines(Hover));
    }
}

QString TComboBoxW::getText() const {
    return _Style == TComboBoxWStyle::boxDropDownList ? _TextW->getText() : _EditW->getText();
}

// Any text is accepted, also one that is no item's line; the image is then looked up with -1. The
// hover index doesn't move, and getItemIndex finds the item from the text.
void TComboBoxW::setText(const QString &Value) {
    if (_Style == TComboBoxWStyle::boxDropDownList) {
        _TextW->setText(Value);
        const int32_t Item = IndexOfLineFrom(Value, 0);
        _TextW->setFontStyles(_DropDownW->getFontStyles(Item));
        _TextW->setImageIndex(_DropDownW->getImageIndexes(Item));
    } else {
        _EditW->setText(Value);
        _EditW->setImageIndex(_DropDownW->getImageIndexes(IndexOfLineFrom(Value, 0)));
    }
}

void TComboBoxW::SetTextAndSelection(const QString &Text, int32_t SelStart, int32_t SelLength) {
    BeginNoPaint();
    const auto Done = qScopeGuard([this] { EndNoPaint(); });
    // The text goes first, as the offsets count within the new text. Painting stays off until the
    // guard runs, so no half-set state is seen.
    setText(Text);
    setSelStart(SelStart);
    setSelLength(SelLength);
}

void TComboBoxW::SetTextUnescapedAndSelection(const QString &TextUnescaped, int32_t SelStart, int32_t SelLength) {
    BeginNoPaint();
    const auto Done = qScopeGuard([this] { EndNoPaint(); });
    setTextUnescaped(TextUnescaped);
    setSelStart(SelStart);
    setSelLength(SelLength);
}

void TComboBoxW::SelectAll() {
    if (_Style == TComboBoxWStyle::boxDropDown)
        _EditW->SelectAll();
}

// Offsets count from 1. The list style counts its whole text as selected: "Red" gives start 1,
// length 3 and "Red" as the selected text.
int32_t TComboBoxW::getSelStart() { return _Style == TComboBoxWStyle::boxDropDownList ? 1 : _EditW->getSelStart(); }

void TComboBoxW::setSelStart(int32_t Value) {
    if (_Style == TComboBoxWStyle::boxDropDown)
        _EditW->setSelStart(Value);
}

int32_t TComboBoxW::getSelLength() {
    return _Style == TComboBoxWStyle::boxDropDownList ? int32_t(_TextW->getText().size()) : _EditW->getSelLength();
}

void TComboBoxW::setSelLength(int32_t Value) {
    if (_Style == TComboBoxWStyle::boxDropDown)
        _EditW->setSelLength(Value);
}

QString TComboBoxW::getSelText() {
    return _Style == TComboBoxWStyle::boxDropDownList ? _TextW->getText() : _EditW->getSelText();
}

void TComboBoxW::setSelText(const QString &Value) {
    if (_Style == TComboBoxWStyle::boxDropDownList) {
        setText(Value);
        return;
    }
    _EditW->setSelText(Value);
    _EditW->setImageIndex(_DropDownW->getImageIndexes(IndexOfLineFrom(_EditW->getText(), 0)));
}

int32_t TComboBoxW::getOffsetErrorUnderline() {
    return _Style == TComboBoxWStyle::boxDropDownList ? -1 : _EditW->getOffsetErrorUnderline();
}

void TComboBoxW::setOffsetErrorUnderline(int32_t Value) {
    if (_Style == TComboBoxWStyle::boxDropDown)
        _EditW->setOffsetErrorUnderline(Value);
}

int32_t TComboBoxW::getOffsetErrorUnderlineSidekick() {
    return _Style == TComboBoxWStyle::boxDropDownList ? -1 : _EditW->getOffsetErrorUnderlineSidekick();
}

void TComboBoxW::setOffsetErrorUnderlineSidekick(int32_t Value) {
    if (_Style == TComboBoxWStyle::boxDropDown)
        _EditW->setOffsetErrorUnderlineSidekick(Value);
}

QString TComboBoxW::getOffsetErrorUnderlineText() {
    return _Style == TComboBoxWStyle::boxDropDownList ? QString() : _EditW->getOffsetErrorUnderlineText();
}

void TComboBoxW::setOffsetErrorUnderlineText(const QString &Value) {
    if (_Style == TComboBoxWStyle::boxDropDown)
        _EditW->setOffsetErrorUnderlineText(Value);
}

// ---------------------------------------------------------------------------
// Opening and closing

void TComboBoxW::DropDown() {
    if (getDropped())
        return;
    const QPoint At = mapToGlobal(QPoint(0, height()));
    _DropDownW->setGeometry(At.x(), At.y(), width(), _DropDownW->height());
    _DropDownW->setDropDownCount(_DropDownCount);
    // Worked out from the text before the hover index is overwritten: after free text it is -1 and
    // the list opens with no item hovered.
    const int32_t Index = getItemIndex();
    _DropDownW->setFirstVisibleItem(Index);
    _DropDownW->setHoverIndex(Index);
    _DropDownW->setLeftTextMargin(3);
    _DropDownW->DropDown();
}

void TComboBoxW::RollUp() {
    // The -1 says that nothing was picked, so DropDownWRollUpEvent keeps the text and OnRollUp
    // stays silent.
    if (getDropped())
        _DropDownW->RollUp(-1);
}

void TComboBoxW::Toggle() {
    if (getDropped())
        RollUp();
    else
        DropDown();
}

void TComboBoxW::DropDownWDropDownEvent() {
    _DropDownButtonW->setPressed(true);
    if (_Style == TComboBoxWStyle::boxDropDownList) {
        _TextW->setFocusType(TTextWFocusType::focHidden);
        _TextW->setFocus();
    } else {
        _EditW->setFocus();
    }
    update();
    if (OnDropDown)
        OnDropDown(this);
}

// HoverIndex is -1 when the list closed without a pick. The text is written before OnRollUp is
// called, because a handler may read the new item from it, as TColorBoxW does with getItemIndex.
void TComboBoxW::DropDownWRollUpEvent(int32_t HoverIndex) {
    _DropDownButtonW->setPressed(false);
    if (_Style == TComboBoxWStyle::boxDropDown) {
        if (HoverIndex != -1) {
            _EditW->setImageIndex(_DropDownW->getImageIndexes(HoverIndex));
            _EditW->setText(_DropDownW->getLines(HoverIndex));
        }
        _EditW->setFocus();
        _EditW->SelectAll();
    } else {
        if (HoverIndex != -1) {
            _TextW->setFontStyles(_DropDownW->getFontStyles(HoverIndex));
            _TextW->setImageIndex(_DropDownW->getImageIndexes(HoverIndex));
            _TextW->setText(_DropDownW->getLines(HoverIndex));
        }
        _TextW->setFocusType(TTextWFocusType::focAllowed);
        _TextW->setFocus();
    }
    update();
    if (HoverIndex != -1 && OnRollUp)
        OnRollUp(this);
}

// ---------------------------------------------------------------------------
// Keys

void TComboBoxW::ScrollHoverIntoView() {
    const int32_t Hover = _DropDownW->getHoverIndex();
    // Scrolls no further than needed: with items 4 to 11 visible, hover 12 becomes the last
    // visible item and hover 2 the first.
    if (Hover < _DropDownW->getFirstVisibleItem())
        _DropDownW->setFirstVisibleItem(Hover);
    else if (Hover > _DropDownW->getLastVisibleItem())
        _DropDownW->setLastVisibleItem(Hover);
}

// Works with the list open or closed and copies the item to the text at each step. The index stops
// at the ends: from item 17 of 20, a step of 7 gives 24 and is cut to 19. With no hovered item
// both directions go to item 0.
void TComboBoxW::MoveHover(int32_t Delta) {
    const int32_t Count = getItemsCount();
    // std::clamp needs an upper bound not below the lower one, and an empty list would give -1.
    if (Count == 0)
        return;
    const int32_t Hover = _DropDownW->getHoverIndex();
    _DropDownW->setHoverIndex(Hover == -1 ? 0 : std::clamp(Hover + Delta, 0, Count - 1));
    ScrollHoverIntoView();
    ShowHoverItem();
    if (_Style == TComboBoxWStyle::boxDropDown)
        _EditW->SelectAll();
}

bool TComboBoxW::PartKeyDown(uint16_t CharCode) {
    // One less than the visible items, so a page keeps one of them in sight: 8 visible items make
    // steps of 7.
    const int32_t Page = _DropDownW->getVisibleItemsCount() - 1;
    switch (CharCode) {
    case VK_RETURN:
    case VK_ESCAPE:
        if (!getDropped())
            return false;
        // Enter and Escape close alike: MoveHover has already put the item into the text, and
        // neither brings the old text back.
        RollUp();
        return true;
    case VK_PRIOR:
        MoveHover(-Page);
        return true;
    case VK_NEXT:
        MoveHover(Page);
        return true;
    case VK_UP:
        MoveHover(-1);
        return true;
    case VK_DOWN:
        MoveHover(1);
        return true;
    default:
        return false;
    }
}

void TComboBoxW::PartSysKeyDown(uint16_t CharCode, Qt::KeyboardModifiers Keys) {
    // The keypad flag is left out of the mask, so Alt with a keypad arrow counts too, while Alt
    // with Shift doesn't.
    constexpr Qt::KeyboardModifiers Mask = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if ((CharCode == VK_UP || CharCode == VK_DOWN) && (Keys & Mask) == Qt::AltModifier)
        Toggle();
}

void TComboBoxW::EditWKeyPressEvent(const QString &Text) {
    if (Text == QLatin1String("\r"))
        return;
    // A typed character ends in one of two reports: a completion calls OnKeyPress and OnSelect,
    // anything else OnKeyPress and OnChange.
    if (AutoComplete())
        return;
    _EditW->setImageIndex(-1);
    if (OnKeyPress)
        OnKeyPress(this, Text);
    if (OnChange)
        OnChange(this);
}

// Finds the first item that starts with Text and remembers where. An item that starts with a
// longer text also starts with the shorter one, so when "r" was found at 11, "re" is searched from
// 11 on. Text that doesn't start with the remembered prefix, for example after its last character
// was deleted, is searched from 0 again.
int32_t TComboBoxW::FirstStartingWith(const QString &Text) {
    const int32_t Count = getItemsCount();
    int32_t From = 0;
    if (_CompletionStart >= 0 && _CompletionCount == Count && StartsWithIgnoreCase(Text, _CompletionPrefix))
        From = _CompletionStart;
    int32_t Found = Count;
    for (int32_t I = From; I < Count && Found == Count; ++I)
        if (StartsWithIgnoreCase(_DropDownW->LineAt(I), Text))
            Found = I;
    _CompletionPrefix = Text;
    // A miss is kept as Count, so that a longer text after it has nothing left to search.
    _CompletionStart = Found;
    _CompletionCount = Count;
    return Found == Count ? -1 : Found;
}

// Finds the first line from From on that equals Text without regard to case, or -1. A hash from
// folded line to index spares the walk over the items in the usual case and is built on first use.
int32_t TComboBoxW::IndexOfLineFrom(const QString &Text, int32_t From) {
    const int32_t Count = getItemsCount();
    if (!_LineIndexBuilt || _LineIndexCount != Count) {
        _LineIndex.clear();
        // Runs backwards because insert replaces the value of a key already there: for "Red" at 0
        // and "RED" at 3 the 3 goes in first and the 0 stays.
        for (int32_t I = Count - 1; I >= 0; --I)
            _LineIndex.insert(_DropDownW->LineAt(I).toCaseFolded(), I);
        _LineIndexBuilt = true;
        _LineIndexCount = Count;
    }
    // The folded form finds the candidate; the program's comparison has
    // the last word, and a walk decides where the two disagree.
    const int32_t Found = _LineIndex.value(Text.toCaseFolded(), -1);
    if (Found == -1)
        return -1;
    // A candidate before From is no answer, though a later line may still match, so the walk below
    // looks on.
    if (Found >= std::max(0, From) &&
        CyStringCompareUserInterfaceOnly::SameTextIgnoreCase(_DropDownW->LineAt(Found), Text))
        return Found;
    for (int32_t I = std::max(0, From); I < Count; ++I) {
        const QString &Line = _DropDownW->LineAt(I);
        if (Line.size() == Text.size() && CyStringCompareUserInterfaceOnly::SameTextIgnoreCase(Line, Text))
            return I;
    }
    return -1;
}

// Adds the rest of the first matching item behind the typed text and leaves that rest selected.
// With the item "Red" and "r" typed, the caret is at 2, the text from there to the end is replaced
// by mid(1), "ed", and the result is "red" with the caret back at 2. Returns false, with the text
// unchanged, when the text is empty, OnCanComplete refuses or no item matches.
bool TComboBoxW::AutoComplete() {
    const QString Typed = _EditW->getText();
    if (Typed.isEmpty() || (OnCanComplete && !OnCanComplete(Typed)))
        return false;
    const int32_t Found = FirstStartingWith(Typed);
    if (Found == -1)
        return false;
    _DropDownW->setHoverIndex(Found);
    ScrollHoverIntoView();
    const int32_t Caret = _EditW->getOffsetCaret();
    // The sidekick is the other end of the selection; this pair selects from the caret to the end
    // of the text, which setSelText then replaces.
    _EditW->setOffsetCaretSidekick(Caret);
    _EditW->setOffsetCaret(_EditW->getLastOffset());
    const TEditWChangeEvent Kept = _EditW->OnChange;
    _EditW->OnChange = nullptr;
    {
        // The guard ends with the block, so the edit's OnChange works again before OnKeyPress and
        // OnSelect run and a handler may change the text.
        const auto Restore = qScopeGuard([this, Kept] {
            _EditW->setIgnoreUndo(false);
            _EditW->OnChange = Kept;
        });
        _EditW->setIgnoreUndo(true);
        // The typed characters keep their case; the rest is the item's.
        _EditW->setSelText(_DropDownW->getLines(Found).mid(Caret - 1));
        // The completed text is the found item's line: no earlier item has it.
        _EditW->setImageIndex(_DropDownW->getImageIndexes(Found));
        _EditW->setOffsetCaretSidekick(_EditW->getLastOffset());
        _EditW->setOffsetCaret(Caret);
    }
    if (OnKeyPress)
        OnKeyPress(this, getText());
    if (OnSelect)
        OnSelect(this);
    return true;
}

// Handles changes other than a typed insertion. Starting like an item is enough for OnSelect: with
// "Blue" and "Red", the text "Re" reports OnSelect although no line equals it, and "Rx" reports
// OnChange.
void TComboBoxW::EditWChangeEvent() {
    const QString Text = _EditW->getText();
    const int32_t First = FirstStartingWith(Text);
    if (First != -1) {
        // An item that is the text starts with it: none lies before First.
        _EditW->setImageIndex(_DropDownW->getImageIndexes(IndexOfLineFrom(Text, First)));
        if (OnSelect)
            OnSelect(this);
    } else {
        _EditW->setImageIndex(-1);
        if (OnChange)
            OnChange(this);
    }
}

// Styles and image follow the text alone. The handler doesn't ask who changed it, so a caller that
// selects silently has to take OnSelect away first, as TColorBoxW does.
void TComboBoxW::TextWChangeEvent() {
    const int32_t Item = IndexOfLineFrom(_TextW->getText(), 0);
    _TextW->setFontStyles(_DropDownW->getFontStyles(Item));
    _TextW->setImageIndex(_DropDownW->getImageIndexes(Item));
    if (OnSelect)
        OnSelect(this);
}

void TComboBoxW::TextWKeyPressEvent(const QString &Text) {
    if (OnKeyPress)
        OnKeyPress(this, Text);
    const int32_t Count = getItemsCount();
    const int32_t Hover = _DropDownW->getHoverIndex();
    int32_t Found = -1;
    // Looks behind the hovered item first and then from the top up to it, so repeating a key goes
    // round the matches: with "Black", "Blue" and "Red", "b" moves from 0 to 1 and then back to 0.
    // With no hovered item the first loop covers the whole list.
    for (int32_t I = Hover + 1; I < Count && Found == -1; ++I)
        if (StartsWithIgnoreCase(_DropDownW->getLines(I), Text))
            Found = I;
    for (int32_t I = 0; I < Hover && Found == -1; ++I)
        if (StartsWithIgnoreCase(_DropDownW->getLines(I), Text))
            Found = I;
    // Also the way out when the hovered item is the only match, as it is not tried itself.
    if (Found == -1)
        return;
    _DropDownW->setHoverIndex(Found);
    ScrollHoverIntoView();
    ShowHoverItem();
}
