#pragma once
// Soft wrapping of one line into rows, and the mapping between line-row-
// offset values, markup points and canvas y and x.

#include "Drawing/Canvas_xT.h"
#include "Text/MarkupPoint_xI.h"
#include "Windows/Editor/WRAP_Values_y.h"

class TyEditorLayout;

class IyLineWrapper : public virtual IyObject {
public:
    virtual int32_t GetRowCount(bool TextWrap, const Ref<IxCanvas> &Canvas, int32_t CharHeight, int32_t TabWidth,
                                int32_t WrapWidth, const char16_t *Text, int32_t Count, int32_t Line) = 0;
    virtual void Wrap(bool TextWrap, const Ref<IxCanvas> &Canvas, int32_t CharHeight, int32_t TabWidth,
                      int32_t WrapWidth, const char16_t *Text, int32_t Count, int32_t Line,
                      const Ref<IyWrapInfo> &WrapInfo) = 0;
};

class CyLineWrapper : public CyObject, public virtual IyLineWrapper {
public:
    int32_t GetRowCount(bool TextWrap, const Ref<IxCanvas> &Canvas, int32_t CharHeight, int32_t TabWidth,
                        int32_t WrapWidth, const char16_t *Text, int32_t Count, int32_t Line) override;
    void Wrap(bool TextWrap, const Ref<IxCanvas> &Canvas, int32_t CharHeight, int32_t TabWidth, int32_t WrapWidth,
              const char16_t *Text, int32_t Count, int32_t Line, const Ref<IyWrapInfo> &WrapInfo) override;

    // The steps after measuring, open for tests with hand-made widths.
    static void CalcRowHeads(int32_t WrapWidth, const char16_t *Text, int32_t Count, const TyArrayOfInteger &dXs,
                             const TyArrayOfInt64 &Xs, TyArrayOfInteger &OffsetHeads, TyArrayOfInt64 &XHeads);
    static void CalcRowTails(int32_t CharHeight, int32_t Count, const TyArrayOfInteger &dXs, TyArrayOfInt64 &Xs,
                             TyArrayOfInteger &Ys, const TyArrayOfInteger &OffsetHeads, TyArrayOfInteger &OffsetTails,
                             const TyArrayOfInt64 &XHeads, TyArrayOfInt64 &XTails);

    // A long unwrapped line is measured in pieces of LongLineChunk
    // characters: the pieces around positions PMin..PMax (none when PMin is
    // negative), or around the one under X, form the window of its info.
    static void MeasureWindow(const Ref<IxCanvas> &Canvas, int32_t TabWidth, const char16_t *Text, CyWrapInfo &Info,
                              Int64 PMin, Int64 PMax);
    static void MeasureWindowAtX(const Ref<IxCanvas> &Canvas, int32_t TabWidth, const char16_t *Text, CyWrapInfo &Info,
                                 Int64 X);
};

// Unwrapped lines longer than this are measured piecewise, never whole.
constexpr int32_t LongLineLength = 65536;

// A line and a row of it, as plain numbers.
struct TyLineRowPair {
    Int64 Line = 0, Row = 0;
};

// The top and the bottom of a line's rows, in canvas pixels.
struct TyLineTopBottom {
    Int64 T = 0, B = 0;
};

class IyLineMapper : public virtual IyObject {
public:
    virtual Ref<IyLineRow> AddRow(const Ref<IyLineRow> &LineRow, Int64 dRow) = 0;
    virtual Int64 DiffRow(const Ref<IyLineRow> &LineRow1, const Ref<IyLineRow> &LineRow2) = 0;
    virtual Ref<IxMarkupPoint> LineRowOffset2MarkupPoint(const Ref<IyLineRowOffset> &LineRowOffset) = 0;
    virtual Ref<IyLineRowOffset> MarkupPoint2LineRowOffset(const Ref<IxMarkupPoint> &MarkupPoint) = 0;
    virtual Ref<IyY> LineRow2Y(const Ref<IyLineRow> &LineRow) = 0;
    virtual Ref<IyLineRow> Y2LineRow(const Ref<IyY> &Y) = 0;
    // LineRow2Y and Y2LineRow on plain numbers: the paint of a key asks them
    // dozens of times, and the value objects cost more than the answers.
    virtual Int64 LineRow2YOf(Int64 Line, Int64 Row) = 0;
    virtual TyLineRowPair Y2LineRowOf(Int64 Y) = 0;
    virtual Ref<IyX> Offset2X(const Ref<IyRow> &Row, const Ref<IyWrapInfo> &WrapInfo, const Ref<IyOffset> &Offset) = 0;
    virtual Ref<IyOffset> X2Offset(const Ref<IyRow> &Row, const Ref<IyWrapInfo> &WrapInfo, const Ref<IyX> &X) = 0;
};

class CyLineMapper : public CyObject, public virtual IyLineMapper {
public:
    // Maps the text of Layout's document; the layout outlives the mapper.
    // Without one only the offsets within a row are mapped.
    CyLineMapper(TyEditorLayout *Layout, Int64 CharHeight);
    Ref<IyLineRow> AddRow(const Ref<IyLineRow> &LineRow, Int64 dRow) override;
    Int64 DiffRow(const Ref<IyLineRow> &LineRow1, const Ref<IyLineRow> &LineRow2) override;
    Ref<IxMarkupPoint> LineRowOffset2MarkupPoint(const Ref<IyLineRowOffset> &LineRowOffset) override;
    Ref<IyLineRowOffset> MarkupPoint2LineRowOffset(const Ref<IxMarkupPoint> &MarkupPoint) override;
    Ref<IyY> LineRow2Y(const Ref<IyLineRow> &LineRow) override;
    Ref<IyLineRow> Y2LineRow(const Ref<IyY> &Y) override;
    Int64 LineRow2YOf(Int64 Line, Int64 Row) override;
    TyLineRowPair Y2LineRowOf(Int64 Y) override;
    Ref<IyX> Offset2X(const Ref<IyRow> &Row, const Ref<IyWrapInfo> &WrapInfo, const Ref<IyOffset> &Offset) override;
    Ref<IyOffset> X2Offset(const Ref<IyRow> &Row, const Ref<IyWrapInfo> &WrapInfo, const Ref<IyX> &X) override;

private:
    bool IsRowMapped();
    const Ref<IxTextItems> &Items();

    Int64 _CharHeight;
    TyEditorLayout *_Layout;
    Ref<IxTextItems> _TextItems;
    Ref<IxTextListRD> _TextList;
};

// The first position k of First..Last with X < Info.X(k), or -1; the x of
// First..Last do not decrease.
int32_t FindFirstXBeyond(int32_t First, int32_t Last, Int64 X, IyWrapInfo &Info);
