#pragma once
// A simple list box with columns and one selection that owns no data: the
// columns (count, captions, widths) and items (count, one text per column)
// come from events and are copied by Refresh. A caption strip (a header view
// over the same item model as the rows) sits above the rows unless there is
// exactly one column without a caption; the rows scroll by whole rows.

#include "Controls/VirtualListBoxW_y.h"

#include <QHeaderView>

class TListBoxW;
using TListBoxWGetColumnCountEvent = std::function<void(TListBoxW *Sender, int32_t &ColumnCount)>;
using TListBoxWGetColumnCaptionEvent = std::function<void(TListBoxW *Sender, int32_t iColumn, QString &ColumnCaption)>;
using TListBoxWGetColumnWidthEvent = std::function<void(TListBoxW *Sender, int32_t iColumn, int32_t &ColumnWidth)>;
using TListBoxWGetItemCountEvent = std::function<void(TListBoxW *Sender, int32_t &ItemCount)>;
using TListBoxWGetItemImageIndexEvent = std::function<void(TListBoxW *Sender, int32_t iItem, int32_t &ItemImageIndex)>;
using TListBoxWGetItemTextEvent =
    std::function<void(TListBoxW *Sender, int32_t iColumn, int32_t iItem, QString &ItemText)>;

// The caption strip: the captions in a flat strip of the button face.
class TyListBoxWCaptions : public QHeaderView {
public:
    TyListBoxWCaptions(TListBoxW *ListBox, QWidget *Parent);

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    TListBoxW *_ListBox;
};

class TListBoxW : public TOwnRowsControlW {
    Q_OBJECT
public:
    explicit TListBoxW(QWidget *Owner = nullptr);

    // Asks everything anew; a selection or top row beyond the new items
    // comes back into range.
    virtual void Refresh();
    virtual void UpdateScrollBars();
    virtual void UpdateVisibleFirstIndex();
    // False for a point below the last item or in the caption strip.
    virtual bool GetItemIndex(int32_t X, int32_t Y, int32_t &ItemIndex);

    virtual int32_t getColumnCaptionHeight();
    virtual int32_t getItemCount() { return _ItemCount; }
    // The cached text; empty for an item or column out of range.
    virtual QString getItemText(int32_t iItem, int32_t iColumn);
    virtual int32_t getSelectedIndex() { return _SelectedIndex; }
    virtual void setSelectedIndex(int32_t Value);
    virtual int32_t getVisibleCount();
    virtual int32_t getVisibleFirstIndex() { return _VisibleFirstIndex; }
    virtual void setVisibleFirstIndex(int32_t Value);
    int32_t getColumnCount() const { return _ColumnCount; }
    QString getColumnCaption(int32_t iColumn) const;
    int32_t getColumnWidth(int32_t iColumn) const;
    Ref<IyTextPainters> getTextPainters() { return _TextPainters; }
    QHeaderView *getCaptions() const { return _Captions; }

    TListBoxWGetColumnCountEvent OnGetColumnCount;
    TListBoxWGetColumnCaptionEvent OnGetColumnCaption;
    TListBoxWGetColumnWidthEvent OnGetColumnWidth;
    TListBoxWGetItemCountEvent OnGetItemCount;
    TListBoxWGetItemImageIndexEvent OnGetItemImageIndex;
    TListBoxWGetItemTextEvent OnGetItemText;

    // TyOwnRows
    int32_t getOwnRowCount() override { return _ItemCount; }
    int32_t getOwnColumnCount() override { return _ColumnCount; }
    QString getOwnRowText(int32_t Row, int32_t Column) override { return getItemText(Row, Column); }
    QString getOwnColumnCaption(int32_t Column) override { return getColumnCaption(Column); }
    int32_t getOwnColumnWidth(int32_t Column) override { return getColumnWidth(Column); }
    QSize getOwnRowSize() override;
    void PaintOwnRow(QPainter *DC, const QRect &Rect, int32_t Row) override;

protected:
    virtual void DoGetColumnCount(int32_t &ColumnCount);
    virtual void DoGetColumnCaption(int32_t iColumn, QString &ColumnCaption);
    virtual void DoGetColumnWidth(int32_t iColumn, int32_t &ColumnWidth);
    virtual void DoGetItemCount(int32_t &ItemCount);
    virtual void DoGetItemImageIndex(int32_t iItem, int32_t &ItemImageIndex);
    virtual void DoGetItemText(int32_t iColumn, int32_t iItem, QString &ItemText);

    void KeyDownEvent(uint16_t CharCode, Qt::KeyboardModifiers Keys) override;
    void LeftButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void VertScrollEvent(uint32_t Pos, uint16_t Code) override;
    void SizeEvent() override { UpdateScrollBars(); }
    void FontChangedEvent() override;
    void ThemeChangedEvent() override;
    QString getNCThemeDataName() override { return QStringLiteral("EDIT"); }
    Ref<IyThemeRendererThemeDetails> getNCThemeDetails() override;
    QPoint ClientOrigin() const override { return contentsRect().topLeft(); }
    void LayoutClient() override;

private:
    int32_t _ColumnCount = 0;
    std::vector<QString> _ColumnCaption;
    std::vector<int32_t> _ColumnWidth;
    int32_t _ItemCount = 0;
    std::vector<int32_t> _ItemImageIndex;
    std::vector<std::vector<QString>> _ItemText;
    int32_t _VisibleFirstIndex = 0;
    int32_t _SelectedIndex = -1;
    bool _SyncingScrollBar = false;
    TyListBoxWCaptions *_Captions;
    Ref<IyTextPainters> _TextPainters;
};
