#pragma once
// The band at the editor's left edge: line numbers (or a line's bookmark),
// the validation indicator and the folding boxes, each an item shown only for
// some file types and options.

#include "Collections/ObjectList18_y.h"
#include "Drawing/Font_y.h"
#include "Windows/Editor/Editor_xT.h"

#include <QCursor>

#include <memory>
#include <unordered_map>

class IxGutterItem : public virtual IxObject {
public:
    virtual void Click(int32_t L) = 0;
    virtual void PaintLine(int32_t L, uint8_t HACK_BOOKMARK_HACK, int32_t X0, int32_t X1, int32_t Y0, int32_t Y1,
                           bool Hover) = 0;
    virtual bool getActive(TyFiletypeID FiletypeID, TxMarginOptions MarginOptions, TxTextOptions TextOptions) = 0;
    virtual Qt::CursorShape getCursor(int32_t L) = 0;
    virtual int32_t getWidth() = 0;
};

class IxGutter : public virtual IxObject {
public:
    virtual void Add(const Ref<IxGutterItem> &Item) = 0;
    virtual void Update() = 0;
    // Window coordinates.
    virtual void Click(int32_t X, int32_t Y, TShiftState Keys) = 0;
    virtual Qt::CursorShape GetCursor(Int64 X, Int64 Y) = 0;
    virtual void Paint() = 0;
    // Outside the window's paint: asks to repaint the band of the visible
    // lines whose gutter would now show otherwise than it was painted (the
    // caret's line, a bookmark, a fold box).
    virtual void UpdateChanged() = 0;
    // Canvas y.
    virtual void PaintLine(int32_t L, int32_t Y0, int32_t Y1) = 0;
    virtual void PaintLineBackground(int32_t L, int32_t Y0, int32_t Y1) = 0;
    virtual TyFiletypeID getFiletypeID() = 0;
    virtual void setFiletypeID(TyFiletypeID FiletypeID) = 0;
};

class TxGutter : public TxObject, public virtual IxGutter {
public:
    explicit TxGutter(TxEditor *Editor);
    ~TxGutter() override;
    void Add(const Ref<IxGutterItem> &Item) override;
    void Update() override;
    void Click(int32_t X, int32_t Y, TShiftState Keys) override;
    Qt::CursorShape GetCursor(Int64 X, Int64 Y) override;
    void Paint() override;
    void UpdateChanged() override;
    void PaintLine(int32_t L, int32_t Y0, int32_t Y1) override;
    void PaintLineBackground(int32_t L, int32_t Y0, int32_t Y1) override;
    TyFiletypeID getFiletypeID() override { return _FiletypeID; }
    void setFiletypeID(TyFiletypeID FiletypeID) override;

    // The active items with their canvas columns [X0, X1), left to right.
    struct TyColumn {
        Ref<IxGutterItem> Item;
        Int64 X0, X1;
    };
    std::vector<TyColumn> ActiveColumns();
    // The background colour of the gutter band of line L.
    TColor BackgroundColor(int32_t L);

private:
    // What the band of a line shows, beside what repaints it anyway (its
    // text, the markers, the focus, the colours, the width).
    struct TyLineLook {
        uint8_t Bookmark = 0;
        bool Active = false, Foldable = false, Folded = false;
        bool operator==(const TyLineLook &) const = default;
    };
    // ActiveLine: the caret's line, -1 when no line shows as active.
    TyLineLook LookOf(IxTextItems &Items, int32_t L, bool Folding, int32_t ActiveLine);
    int32_t ActiveLine();
    bool FoldingIsActive();

    TxEditor *_Editor;
    TyFiletypeID _FiletypeID = TyFiletypeID::idXML;
    std::vector<Ref<IxGutterItem>> _Items;
    // Whether the item of the same index is the folding boxes' (found once:
    // the gutter asks for each line it paints).
    std::vector<bool> _IsFoldingItem;
    // The look each line was last painted with.
    std::unordered_map<int32_t, TyLineLook> _Painted;
    // The mouse in window coordinates as the editor's last mouse event put
    // it, (-1, -1) once it left: asking the window system where the pointer
    // is waits for its answer, on every paint.
    QPoint _Mouse{-1, -1};
    std::unique_ptr<QObject> _MouseWatch;
};

class TxGutterItem : public TxObject, public virtual IxGutterItem {
public:
    TxGutterItem(TxEditor *Editor, TySetOfFiletypeID FiletypeIDs, TxMarginOptions MarginOptions,
                 TxTextOptions TextOptions)
        : _Editor(Editor), _FiletypeIDs(FiletypeIDs), _MarginOptions(MarginOptions), _TextOptions(TextOptions) {}
    bool getActive(TyFiletypeID FiletypeID, TxMarginOptions MarginOptions, TxTextOptions TextOptions) override;
    Qt::CursorShape getCursor(int32_t) override { return Qt::ArrowCursor; }

protected:
    // Focused colours: the window has the focus, or the editor always uses them.
    bool Focused();
    TxEditor *_Editor;
    TySetOfFiletypeID _FiletypeIDs;
    TxMarginOptions _MarginOptions;
    TxTextOptions _TextOptions;
};

class TxGutterLineNumberItem : public TxGutterItem {
public:
    using TxGutterItem::TxGutterItem;
    void Click(int32_t L) override;
    void PaintLine(int32_t L, uint8_t HACK_BOOKMARK_HACK, int32_t X0, int32_t X1, int32_t Y0, int32_t Y1,
                   bool Hover) override;
    Qt::CursorShape getCursor(int32_t) override { return Qt::ArrowCursor; }
    int32_t getWidth() override;

private:
    // The width of a digit, measured once per font and resolution: measuring
    // takes a painter, and the width is asked for on every key.
    struct TyDigitWidthKey {
        TyFont Font;
        int DpiX = 0, DpiY = 0;
        qreal PixelRatio = 0;
        bool operator==(const TyDigitWidthKey &) const = default;
    };
    TyDigitWidthKey _DigitWidthKey;
    int32_t _DigitWidth = -1;
};

class TxGutterLineValidationIndicatorItem : public TxGutterItem {
public:
    using TxGutterItem::TxGutterItem;
    void Click(int32_t) override {}
    void PaintLine(int32_t L, uint8_t HACK_BOOKMARK_HACK, int32_t X0, int32_t X1, int32_t Y0, int32_t Y1,
                   bool Hover) override;
    int32_t getWidth() override { return 5; }
};

class TxGutterFoldingItem : public TxGutterItem {
public:
    using TxGutterItem::TxGutterItem;
    void Click(int32_t L) override;
    void PaintLine(int32_t L, uint8_t HACK_BOOKMARK_HACK, int32_t X0, int32_t X1, int32_t Y0, int32_t Y1,
                   bool Hover) override;
    Qt::CursorShape getCursor(int32_t L) override;
    int32_t getWidth() override;
};
