#pragma once
// The program's combo box, built from its own parts: an edit part to type
// in (with completion from the items), a text part in its place when the
// items may only be picked, a drop-down button and the drop-down list that
// holds the items. Keys move through the items with the list open or
// closed; the pick-only style jumps ahead to the item that starts with a
// typed letter.

#include "Controls/DropDownW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/TextW_y.h"

#include <QHash>

class TComboBoxW;

enum class TComboBoxWStyle { boxDropDown, boxDropDownList };

using TComboBoxWChangeEvent = std::function<void(TComboBoxW *Sender)>;
using TComboBoxWDropDownEvent = std::function<void(TComboBoxW *Sender)>;
using TComboBoxWFilterEvent = std::function<void(TComboBoxW *Sender, int32_t Position, QChar Ch, bool &Accept)>;
using TComboBoxWRollUpEvent = std::function<void(TComboBoxW *Sender)>;
using TComboBoxWSelectEvent = std::function<void(TComboBoxW *Sender)>;

// The edit part: a typed character first removes the completed tail that
// is selected, then goes in as typed.
class TEditCBW : public TEditW {
    Q_OBJECT
public:
    explicit TEditCBW(QWidget *Owner = nullptr) : TEditW(Owner) {}
    int32_t getDlgCode() override;

protected:
    void KeyPressEvent(const QString &Text) override;
    void LeftButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
};

// The shown part of a pick-only box: an open list keeps Enter and Escape
// from the dialog, as the edit part does.
class TTextCBW : public TTextW {
    Q_OBJECT
public:
    explicit TTextCBW(QWidget *Owner = nullptr) : TTextW(Owner) {}
    int32_t getDlgCode() override;
};

class TDropDownButtonW : public TWinControlW {
    Q_OBJECT
public:
    explicit TDropDownButtonW(QWidget *Owner = nullptr);
    bool getPressed() const { return _Pressed; }
    void setPressed(bool Value);
    bool CanFocus() override { return false; }
    QString getNCThemeDataName() override { return QStringLiteral("COMBOBOX"); }
    Ref<IyThemeRendererThemeDetails> getNCThemeDetails() override;

protected:
    void LeftButtonDownEvent(int32_t, int32_t, Qt::KeyboardModifiers) override {}
    void MouseEnterEvent() override;
    void MouseLeaveEvent() override;
    void PaintBGEvent() override {}
    void PaintFGEvent() override;

private:
    bool _Pressed = false;
};

class TComboBoxW : public TWinControlW, public TyAccessibleControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ getText WRITE setText)
public:
    explicit TComboBoxW(QWidget *Owner = nullptr);

    virtual void DropDown();
    virtual void RollUp();
    void ItemsBeginUpdate() {}
    void ItemsEndUpdate() {}
    void ItemsAdd(TFontStyles FontStyles, int32_t ImageIndex, const QString &Text, const Ref<IyObject> &Obj);
    void ItemsAdd(int32_t ImageIndex, const QString &Text) { ItemsAdd(TFontStyles(), ImageIndex, Text, nullptr); }
    void ItemsAdd(const QString &Text, const Ref<IyObject> &Obj = nullptr) { ItemsAdd(TFontStyles(), -1, Text, Obj); }
    void ItemsAssign(const QStringList &List);
    void ItemsInsert(int32_t Index, TFontStyles FontStyles, int32_t ImageIndex, const QString &Text,
                     const Ref<IyObject> &Obj);
    void ItemsInsert(int32_t Index, const QString &Text) { ItemsInsert(Index, TFontStyles(), -1, Text, nullptr); }
    void ItemsDelete(int32_t Index);
    void ItemsClear();
    int32_t ItemsIndexOf(const QString &Text) { return IndexOfLineFrom(Text, 0); }
    int32_t ItemsIndexOfObject(const Ref<IyObject> &Obj) { return _DropDownW->IndexOfObject(Obj); }
    void SetTextAndSelection(const QString &Text, int32_t SelStart, int32_t SelLength);
    void SetTextUnescapedAndSelection(const QString &TextUnescaped, int32_t SelStart, int32_t SelLength);
    void SelectAll();
    // Completes the edit part's text from the first item that starts with
    // it; false when none does.
    virtual bool AutoComplete();

    int32_t getItemsCount() const { return _DropDownW->getCount(); }
    int32_t getItemIndex();
    void setItemIndex(int32_t Value);
    QString getItems(int32_t Index) const { return _DropDownW->getLines(Index); }
    void setItems(int32_t Index, const QString &Value) {
        ItemsChanged();
        _DropDownW->setLines(Index, Value);
    }
    int32_t getItemsImageIndexes(int32_t Index) const { return _DropDownW->getImageIndexes(Index); }
    void setItemsImageIndexes(int32_t Index, int32_t Value) { _DropDownW->setImageIndexes(Index, Value); }
    Ref<IyObject> getItemsObjects(int32_t Index) const { return _DropDownW->getObjects(Index); }
    void setItemsObjects(int32_t Index, const Ref<IyObject> &Value) { _DropDownW->setObjects(Index, Value); }
    TFontStyles getItemsFontStyles(int32_t Index) const { return _DropDownW->getFontStyles(Index); }
    void setItemsFontStyles(int32_t Index, TFontStyles Value) { _DropDownW->setFontStyles(Index, Value); }
    QString getDelimitedText() const { return _DropDownW->getDelimitedText(); }
    void setDelimitedText(const QString &Value) {
        ItemsChanged();
        _DropDownW->setDelimitedText(Value);
    }
    QChar getDelimiter() const { return _DropDownW->getDelimiter(); }
    void setDelimiter(QChar Value) { _DropDownW->setDelimiter(Value); }
    int32_t getSelStart();
    void setSelStart(int32_t Value);
    int32_t getSelLength();
    void setSelLength(int32_t Value);
    QString getSelText();
    void setSelText(const QString &Value);
    int32_t getOffsetErrorUnderline();
    void setOffsetErrorUnderline(int32_t Value);
    int32_t getOffsetErrorUnderlineSidekick();
    void setOffsetErrorUnderlineSidekick(int32_t Value);
    QString getOffsetErrorUnderlineText();
    void setOffsetErrorUnderlineText(const QString &Value);
    bool getDropped() const { return _DropDownW->getDropped(); }
    int32_t getDropDownCount() const { return _DropDownCount; }
    void setDropDownCount(int32_t Value) { _DropDownCount = Value; }
    TyE2UEscapeType getEscapeType() const { return _DropDownW->getEscapeType(); }
    void setEscapeType(TyE2UEscapeType Value);
    QString getFilter() const { return _EditW->getFilter(); }
    void setFilter(const QString &Value) { _EditW->setFilter(Value); }
    TCustomImageListW *getImages() const { return _DropDownW->getImages(); }
    void setImages(TCustomImageListW *Value);
    bool getSelectionVisible() const { return _SelectionVisible; }
    void setSelectionVisible(bool Value);
    bool getShowFocusRect() const { return _ShowFocusRect; }
    void setShowFocusRect(bool Value);
    TComboBoxWStyle getStyle() const { return _Style; }
    void setStyle(TComboBoxWStyle Value);
    QString getText() const;
    void setText(const QString &Value);
    QString getTextUnescaped() const { return CyE2U::Unescape(getText(), getEscapeType()); }
    void setTextUnescaped(const QString &Value) { setText(CyE2U::Escape(Value, getEscapeType())); }
    void setColorGroup(TyColorGroup Value) override;
    void setColor(TColor Value) override;
    void setTabStop(bool Value) override;
    bool getTabStop() override { return _TabStop; }

    TDropDownButtonW *getDropDownButtonW() const { return _DropDownButtonW; }
    TDropDownW *getDropDownW() const { return _DropDownW; }
    TEditW *getEditW() const { return _EditW; }
    TTextW *getTextW() const { return _TextW; }

    bool getHeightFixedByFont() override { return true; }
    bool CanFocus() override { return false; }
    void SetFocus() override;
    bool Focused() override;
    QString getNCThemeDataName() override { return QStringLiteral("COMBOBOX"); }
    Ref<IyThemeRendererThemeDetails> getNCThemeDetails() override;
    // Paints the box's face under Part, in Part's coordinates (the text
    // part and the button of the pick-only style show it through).
    void PaintFaceUnder(QPainter *DC, QWidget *Part);
    // The pointer is over the box or one of its parts.
    bool getMouseIsWithinBox();

    QAccessible::Role getAccessibleRole() const override { return QAccessible::ComboBox; }
    QString getAccessibleName() const override { return accessibleName(); }
    QString getAccessibleValue() const override { return getText(); }

    TComboBoxWChangeEvent OnChange;
    TComboBoxWDropDownEvent OnDropDown;
    TComboBoxWFilterEvent OnFilter;
    TComboBoxWRollUpEvent OnRollUp;
    TComboBoxWSelectEvent OnSelect;
    // Whether the typed text may be completed from the items; unset: always.
    std::function<bool(const QString &Typed)> OnCanComplete;

protected:
    void FontChangedEvent() override;
    void SizeEvent() override;
    void PaintBGEvent() override;
    void PaintFGEvent() override {}
    void MouseEnterEvent() override { update(); }
    void MouseLeaveEvent() override { update(); }

private:
    friend class TEditCBW;
    void Toggle();
    // Moves the hover by Delta and shows its item in the shown part.
    void MoveHover(int32_t Delta);
    void ScrollHoverIntoView();
    void ShowHoverItem();
    void AdjustHeightToFont();
    // Enter, Escape, Page Up and Down, Up and Down of either part; true when
    // taken.
    bool PartKeyDown(uint16_t CharCode);
    void PartSysKeyDown(uint16_t CharCode, Qt::KeyboardModifiers Keys);

    void DropDownWDropDownEvent();
    void DropDownWRollUpEvent(int32_t HoverIndex);
    void EditWChangeEvent();
    void EditWKeyPressEvent(const QString &Text);
    void EditWUndoEvent() { AutoComplete(); }
    void TextWChangeEvent();
    void TextWKeyPressEvent(const QString &Text);
    // The first item whose line starts with Text, ignoring case; -1 for
    // none. A text that extends the last one asked for starts where that
    // one was found: typing walks the items once, not once a letter.
    int32_t FirstStartingWith(const QString &Text);
    // The first item at or after From whose line is Text, ignoring case.
    int32_t IndexOfLineFrom(const QString &Text, int32_t From);
    void ItemsChanged() {
        _CompletionStart = -1;
        _LineIndex.clear();
        _LineIndexBuilt = false;
    }

    TDropDownButtonW *_DropDownButtonW;
    TDropDownW *_DropDownW;
    TEditCBW *_EditW;
    TTextW *_TextW;
    int32_t _DropDownCount = 32;
    bool _SelectionVisible = true;
    bool _ShowFocusRect = true;
    bool _TabStop = true;
    TComboBoxWStyle _Style = TComboBoxWStyle::boxDropDown;
    QString _CompletionPrefix;
    int32_t _CompletionStart = -1;
    int32_t _CompletionCount = -1;
    // The first item of each case-folded line, made on first need.
    QHash<QString, int32_t> _LineIndex;
    bool _LineIndexBuilt = false;
    int32_t _LineIndexCount = -1;
};
