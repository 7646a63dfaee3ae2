#pragma once
// The process-wide completion list and the documentation window beside it.
// Every completion of the editor fills the one list: rows of three captions
// (the proposal, a second column, the documentation), each in its own colour,
// with a font style chosen by the row's use. Both windows are frameless tool
// windows shown without activation: keys stay in the editor, which hands
// them to the list as commands.

#include "Coloring/ColoringManager_y.h"
#include "Drawing/Colors_y.h"
#include "Text/MarkupSelection_xI.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QScrollBar;
class TxEditor;

enum class TyPopupUse : uint8_t { usageDefault, usageFixed, usageMandatory, usageNormal, usageOptional };

class IyPopupItem : public virtual IyObject {
public:
    // SubItem 0 is the proposal, 1 the second column, 2 the documentation.
    virtual QString getCaptionW(int32_t SubItem) = 0;
    virtual void setCaptionW(int32_t SubItem, const QString &CaptionW) = 0;
    virtual TColor getColors(int32_t SubItem) = 0;
    virtual void setColors(int32_t SubItem, TColor Color) = 0;
    virtual TyPopupUse getUse() = 0;
    virtual void setUse(TyPopupUse Use) = 0;
    // The documentation made on first reading: only the selected row's is
    // ever shown, and looking it up in a grammar is dear.
    virtual void setCaptionW2Provider(std::function<QString()> Provider) = 0;
    // What choosing the row writes, kept in the row by the completion that
    // made it; null for a row that carries none.
    virtual Ref<IxObject> getInsertion() = 0;
    virtual void setInsertion(const Ref<IxObject> &Insertion) = 0;
};

class IyPopupItems : public virtual IyObject {
public:
    virtual Ref<IyPopupItem> Add(const QString &Caption0, const QString &Caption1, const QString &Caption2,
                                 TColor Color0, TColor Color1, TColor Color2, TyPopupUse Use) = 0;
    virtual void Clear() = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyPopupItem> getItems(int32_t Index) = 0;
    // Null when no row is selected.
    virtual Ref<IyPopupItem> getSelected() = 0;
};

// The order of the rows: plain names, prefixed names, end tags, comments,
// CDATA sections, "#" and "_" rows last; ordinal with case within a group.
int ComparePopupItems(const QString &A, const QString &B);

class TyAnnotationPopup;

class TyPopup : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t MaxVisibleRows = 15;
    explicit TyPopup(QWidget *Owner = nullptr);
    ~TyPopup() override;

    // Rect is in the editor's client coordinates (the caret or the start of
    // the token being completed); the popup hangs below it, or stands above
    // it when there is no room below.
    void Show(const TRect &LTRB);
    void Hide();
    void BeginUpdate();
    void EndUpdate();
    void Layout(TxEditor *Editor, bool Sort, int32_t PopupColumnsVisibleCount);
    void LayoutOffset(int32_t XOffset, int32_t YOffset);
    void SelectHome();
    void SelectEnd();
    void SelectPrev();
    void SelectNext();
    void SelectPageUp();
    void SelectPageDown();
    // The row under Y (client coordinates); false outside the rows.
    bool FindItem(int32_t Y, int32_t &Index);
    QRect getItemRect(int32_t Index);
    Ref<IyPopupItems> getPopupItems();
    int32_t getItemIndex() const { return _ItemIndex; }
    void setItemIndex(int32_t Index);
    QString getText();
    QString getText1();
    int32_t getFirstVisibleItem() const { return _FirstVisibleItem; }
    void setFirstVisibleItem(int32_t FirstVisibleItem);
    int32_t getLastVisibleItem();
    void setLastVisibleItem(int32_t LastVisibleItem);
    int32_t getVisibleItemsCount();
    int32_t getCharHeight() const { return _CharHeight; }
    bool getDropDown() const { return _DropDown; }
    bool getHasScrollBar() const;
    TxEditor *getEditor() const { return _Editor; }
    // Wheel movement of Delta (120 a notch) with Lines lines a notch (-1:
    // a page); the remainder below one row is kept for the next turn.
    void Wheel(int32_t Delta, int32_t Lines);

    // Rows are kept here; the item list reaches them.
    struct TyRow {
        Ref<IyPopupItem> Item;
    };

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    friend class TyPopupItems;
    void SetFont(const QFont &Font);
    void Changed();
    bool UpdateVerticalScrollbar();
    void SortRows();
    QFont FontOf(TyPopupUse Use) const;
    void SetFilterInstalled(bool Installed);

    TxEditor *_Editor = nullptr;
    int32_t _CharHeight = 0;
    int32_t _CharAscent = 0;
    int32_t _MarginLeft = 0, _MarginMiddle = 0, _MarginRight = 0;
    struct TyColumn {
        int32_t ColumnWidth = 0, Margin = 0;
    };
    std::array<TyColumn, 3> _PopupColumns{};
    int32_t _PopupColumnsVisibleCount = -1;
    Ref<IyPopupItems> _PopupItems;
    std::vector<TyRow> _Rows;
    int32_t _ItemIndex = -1;
    int32_t _X = -1, _Y = -1, _XOffset = 0, _YOffset = 0;
    bool _DropDown = true;
    int32_t _FirstVisibleItem = 0;
    int32_t _WheelDeltaTotal = 0;
    int32_t _UpdateCount = 0;
    bool _FilterInstalled = false;
    QScrollBar *_ScrollBar = nullptr;
};

class TyAnnotationPopup : public QWidget {
    Q_OBJECT
public:
    explicit TyAnnotationPopup(QWidget *Owner = nullptr);
    // Beside Rect (screen coordinates of the completion list): right of it
    // when there is room, else left of it.
    void Position(TxEditor *Editor, const QRect &Rect);
    void Layout();
    QString getTextW() const { return _TextW; }
    // An empty text hides the window.
    void setTextW(const QString &TextW);

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    TxEditor *_Editor = nullptr;
    QString _TextW;
};

// Made on first use; freed when the application quits.
TyPopup *GetPopup();
TyAnnotationPopup *GetAnnotationPopup();

// A row coloured by a colouring item: first caption Caption0, documentation
// Caption2.
Ref<IyPopupItem> AddPopupItem(const QString &Caption0, const Ref<IyColoringManagerItemMarkup> &Markup, TyPopupUse Use,
                              const QString &Caption2 = QString());
Ref<IyPopupItem> AddPopupItem(const QString &Caption0, const QString &Caption1,
                              const Ref<IyColoringManagerItemMarkup> &Markup0,
                              const Ref<IyColoringManagerItemMarkup> &Markup1, TyPopupUse Use,
                              const QString &Caption2 = QString());
// The first row whose first caption is exactly Caption.
bool FindPopupItem(const QString &Caption, Ref<IyPopupItem> &Item);
