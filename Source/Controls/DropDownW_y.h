#pragma once
// The list that drops down under a combo box: one line per item with an
// optional icon and font style, a highlighted hover item, a scroll bar when
// not all items fit. It floats above every window without taking the focus
// (the keys stay with the combo box, which moves the hover item), follows
// the mouse, scrolls by wheel, scroll bar and by dragging past its edges,
// and closes on a release over an item or a press anywhere outside it.

#include "Controls/ImageListW_y.h"
#include "Controls/WinControlW_y.h"
#include "Text/E2U_y.h"

#include <QPointer>

#include <vector>

class QScrollBar;
class TDropDownW;

struct TDropDownWItem {
    TFontStyles FontStyles;
    int32_t ImageIndex = -1;
    QString Line;
    Ref<IyObject> Obj;
};

enum class TDropDownOption { ddoShowFocusRect };
using TDropDownOptions = TySet<TDropDownOption>;

using TDropDownWDropDownEvent = std::function<void(TDropDownW *Sender)>;
using TDropDownWRollUpEvent = std::function<void(TDropDownW *Sender, int32_t HoverIndex)>;
using TDropDownWSelectEvent = std::function<void(TDropDownW *Sender)>;

class TDropDownW : public TWinControlW {
    Q_OBJECT
public:
    explicit TDropDownW(QWidget *Owner = nullptr);
    ~TDropDownW() override;

    virtual void Add(TFontStyles FontStyles, int32_t ImageIndex, const QString &Line, const Ref<IyObject> &Obj);
    // A negative Index appends; otherwise Index lies in [0, Count].
    virtual void Insert(int32_t Index, TFontStyles FontStyles, int32_t ImageIndex, const QString &Line,
                        const Ref<IyObject> &Obj);
    virtual void Remove(int32_t Index);
    virtual void Clear();
    virtual bool FindItem(int32_t X, int32_t Y, int32_t &Item);
    virtual int32_t IndexOfFontStyles(TFontStyles FontStyles);
    virtual int32_t IndexOfImageIndex(int32_t ImageIndex);
    // Ignoring case.
    virtual int32_t IndexOfLine(const QString &Line);
    virtual int32_t IndexOfObject(const Ref<IyObject> &Obj);
    virtual void DropDown();
    virtual void RollUp(int32_t HoverIndex);
    virtual bool UpdateVerticalScrollbar();

    int32_t getCount() const { return int32_t(_Items.size()); }
    TFontStyles getFontStyles(int32_t Index) const;
    void setFontStyles(int32_t Index, TFontStyles Value);
    int32_t getHoverIndex() const { return _HoverIndex; }
    void setHoverIndex(int32_t Value);
    TCustomImageListW *getImages() const { return _Images; }
    void setImages(TCustomImageListW *Value);
    int32_t getImageIndexes(int32_t Index) const;
    void setImageIndexes(int32_t Index, int32_t Value);
    QRect getItemRect(int32_t Index);
    QString getLines(int32_t Index) const;
    // The line of a valid Index, without a copy (for walks over the items).
    const QString &LineAt(int32_t Index) const { return _Items[size_t(Index)].Line; }
    void setLines(int32_t Index, const QString &Value);
    int32_t getLineHeight();
    Ref<IyObject> getObjects(int32_t Index) const;
    void setObjects(int32_t Index, const Ref<IyObject> &Value);
    TDropDownOptions getOptions() const { return _Options; }
    void setOptions(TDropDownOptions Value) { _Options = Value; }
    // The lines joined with the delimiter; a line that holds the delimiter
    // or a quote is quoted ("a,b", its quotes doubled), so that the text
    // reads back into the same lines.
    QString getDelimitedText() const;
    void setDelimitedText(const QString &Value);
    QChar getDelimiter() const { return _Delimiter; }
    void setDelimiter(QChar Value) { _Delimiter = Value; }
    int32_t getDropDownCount() const { return _DropDownCount; }
    void setDropDownCount(int32_t Value) { _DropDownCount = Value; }
    bool getDropped() const { return _Dropped; }
    int32_t getLeftTextMargin() const { return _LeftTextMargin; }
    void setLeftTextMargin(int32_t Value) { _LeftTextMargin = Value; }
    int32_t getFirstVisibleItem() const { return _FirstVisibleItem; }
    void setFirstVisibleItem(int32_t Value);
    int32_t getLastVisibleItem() const { return _FirstVisibleItem + getVisibleItemsCount() - 1; }
    void setLastVisibleItem(int32_t Value) { setFirstVisibleItem(Value - getVisibleItemsCount() + 1); }
    int32_t getVisibleItemsCount() const;
    TyE2UEscapeType getEscapeType() const { return _EscapeType; }
    void setEscapeType(TyE2UEscapeType Value) { _EscapeType = Value; }
    bool getCtl3D() override { return false; }
    void setCtl3D(bool) override {}
    bool CanFocus() override { return true; }
    QScrollBar *getScrollBar() const { return _ScrollBar; }
    // The list that is dropped now, none when none is.
    static TDropDownW *DroppedList();

    // The scroll bar's codes of VertScrollEvent.
    static constexpr uint16_t ScrollLineUp = 0, ScrollLineDown = 1, ScrollPageUp = 2, ScrollPageDown = 3,
                              ScrollThumbTrack = 5;

    TDropDownWDropDownEvent OnDropDown;
    TDropDownWRollUpEvent OnRollUp;
    TDropDownWSelectEvent OnSelect;

protected:
    void MouseMoveEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void MouseWheelEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys, int32_t ScrollCount) override;
    void LeftButtonDownEvent(int32_t, int32_t, Qt::KeyboardModifiers) override {}
    void LeftButtonUpEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void VertScrollEvent(uint32_t Pos, uint16_t Code) override;
    void PaintBGEvent() override;
    void PaintFGEvent() override;
    void wheelEvent(QWheelEvent *Event) override;

private:
    friend class TyDropDownWMouseHook;
    // The client area: the window without its border and scroll bar.
    QRect ClientRect();
    void Scroll(int32_t Delta) { setFirstVisibleItem(_FirstVisibleItem + Delta); }

    int32_t _HoverIndex = -1;
    QPointer<TCustomImageListW> _Images;
    std::vector<TDropDownWItem> _Items;
    TDropDownOptions _Options;
    QChar _Delimiter = u',';
    int32_t _DropDownCount = 0;
    bool _Dropped = false;
    int32_t _LeftTextMargin = 0;
    int32_t _FirstVisibleItem = 0;
    TyE2UEscapeType _EscapeType = TyE2UEscapeType::etNewlines;
    QScrollBar *_ScrollBar = nullptr;
    bool _SyncingScrollBar = false;
};
