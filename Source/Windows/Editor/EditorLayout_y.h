#pragma once
// An editor's layout: how many rows each line takes (wrapped at the text
// area's width, folded away), where a line, row and offset lies on the
// canvas and back, which rows and offsets the window shows, the font's
// measures it all counts in, the indentation step's width and the lines the
// active indentation guide runs along. One per editor, reached through
// TxEditor::getLayout(); the editor's mapping and visible-area members hand
// their work to it. It reads the editor's text, canvas, options and scroll
// position, and scrolls only through the editor.

#include "Text/MarkupSelection_xI.h"
#include "Text/TextItems_xI.h"
#include "Windows/Editor/WRAP_LineMappers_y.h"

#include <cstdint>

class TxEditor;

class TyEditorLayout {
public:
    // The editor outlives this object.
    explicit TyEditorLayout(TxEditor *Editor);
    TyEditorLayout(const TyEditorLayout &) = delete;
    TyEditorLayout &operator=(const TyEditorLayout &) = delete;

    // --- Font and measures.
    // Measures the canvas's font again and makes the line mapper anew for
    // the text list as it is now; with Leading also the internal leading.
    void MeasureFont(bool Leading);
    int32_t getCharWidth() const { return _CharWidth; }
    // A row's height: the font's and two pixels.
    int32_t getCharHeight() const { return _CharHeight; }
    Ref<IyLineMapper> getLineMapper() const { return _LineMapper; }
    // The layouts of the lines last measured, by their unique IDs.
    Ref<IyWrapInfoCache> getWrapInfoCache() const { return _WrapInfoCache; }
    // Rows measured by the last pass of line recounts (speed checks).
    Int64 getMeasuredLineCount() const { return _MeasuredLineCount; }
    // The widest line measured so far: the horizontal scroll range.
    Int64 getLongestLineWidth() const { return _LongestLineWidth; }
    void ForgetLongestLineWidth() { _LongestLineWidth = 0; }
    // The width of Text on the canvas, tabs at the editor's tab width.
    int32_t TextExtentWidth(const QString &Text);
    // The width of one indentation step, Indentation, measured again only
    // when it, the tab width, the font, the whitespace display or the
    // screen's resolution changed: the guides ask on every line they draw.
    int32_t IndentationWidth(const QString &Indentation);

    // --- The active indentation guide.
    // The lines First to Last show the active indentation guide, the level
    // of the caret's line, at X (canvas); none when Last < First.
    struct TyActiveGuide {
        int32_t First = 0, Last = -1, X = 0;
        bool operator==(const TyActiveGuide &) const = default;
    };
    // The guide runs up and down from the caret's line while the lines keep
    // at least its indentation; none with guides off or text selected.
    TyActiveGuide ActiveGuide();

    // --- Row counts.
    // Whether rows are counted per line (wrapping, or folded lines).
    bool getIsRowMapped();
    // Counts every line's rows, keeping the anchor; with RecalcAnchor the
    // scroll position that keeps the first fully visible row at the top.
    // Without Force nothing is counted when no line can take other than one
    // row, nor while the editor's text options change.
    Ref<IyXY> CalcAllRowCount(bool RecalcAnchor, bool Force);
    // Counts the rows of the lines LMin..LMax again (both the same).
    void CalcRowCount__1__ONLY_WRAP__(int32_t LMin, int32_t LMax);
    void CalcRowCount__2__NEVER__(int32_t LMin, int32_t LMax);
    // Counts the rows of the shown line L again.
    void CalcRowCount__TWENTY__SLOW__(int32_t L);
    // The anchor moves onto the line at the window's top.
    void UpdateAnchor();
    // LineRow clamped onto the text.
    Ref<IyLineRow> CaptureLineRow(const Ref<IyLineRow> &LineRow);

    // --- Mapping.
    // The layout of a line, holding at least positions PMin..PMax (none
    // when PMin is negative), or the position under X.
    void LineExtentWrap(const Ref<IyLine> &Line, Int64 PMin, Int64 PMax, Ref<IyWrapInfo> &WrapInfo);
    void LineExtentWrapAtX(const Ref<IyLine> &Line, Int64 X, Ref<IyWrapInfo> &WrapInfo);
    // The offset in the row under X (canvas); by rounding, the nearer edge
    // of the character under X.
    Ref<IyOffset> MapX2Offset(const Ref<IyLineRow> &LineRow, const Ref<IyX> &X);
    Ref<IyOffset> MapX2OffsetByRounding(const Ref<IyLineRow> &LineRow, const Ref<IyX> &X);
    Ref<IyLineRowOffset> MapXY2LineRowOffset(const Ref<IyXY> &XY);
    Ref<IyLineRowOffset> MapXY2LineRowOffsetByRounding(const Ref<IyXY> &XY);
    // Top and bottom of a line (a line a fold hides: of the fold's line),
    // of a row, and the cell of an offset.
    Ref<IyYY> getLineExtent(const Ref<IyLine> &Line);
    TyLineTopBottom LineExtentOf(Int64 Line);
    Ref<IyYY> getLineRowExtent(const Ref<IyLineRow> &LineRow);
    Ref<IyXYXY> getLineRowOffsetExtent(const Ref<IyLineRowOffset> &LineRowOffset);
    // The caret's bar (no width) at a document point (column, line).
    TRect getDCaret2(const TPoint &Point);

    // --- The visible area.
    Ref<IyLineRow> getFirstPartiallyVisibleLineRow();
    Ref<IyLineRow> getLastPartiallyVisibleLineRow();
    // The lines of those two rows, as plain numbers.
    Int64 FirstPartiallyVisibleLine();
    Int64 LastPartiallyVisibleLine();
    Ref<IyLineRow> getFirstFullyVisibleLineRow();
    Ref<IyLineRow> getLastFullyVisibleLineRow();
    // Scroll the editor (and move the anchor) so that LineRow is the first,
    // or the last, fully visible row.
    void setFirstFullyVisibleLineRow(const Ref<IyLineRow> &LineRow);
    void setLastFullyVisibleLineRow(const Ref<IyLineRow> &LineRow);
    Ref<IyOffset> getFirstPartiallyVisibleOffset(const Ref<IyLineRow> &LineRow);
    Ref<IyOffset> getLastPartiallyVisibleOffset(const Ref<IyLineRow> &LineRow);
    Ref<IyOffset> getFirstFullyVisibleOffset(const Ref<IyLineRow> &LineRow);
    Ref<IyOffset> getLastFullyVisibleOffset(const Ref<IyLineRow> &LineRow);
    void setFirstFullyVisibleOffset(const Ref<IyLineRow> &LineRow, const Ref<IyOffset> &Offset);
    void setLastFullyVisibleOffset(const Ref<IyLineRow> &LineRow, const Ref<IyOffset> &Offset);
    // The rows the text area's height holds.
    int32_t getAverageFullyVisibleLineCountRow();
    Ref<IyLineRow> getFirstUnfoldedLineRow();
    Ref<IyLineRow> getLastUnfoldedLineRow();

private:
    // The line's cached layout, made on a miss; its item.
    PxItem WrapLine(const Ref<IyLine> &Line, Ref<IyWrapInfo> &WrapInfo);
    void NoteLineWidth(Int64 Width);
    int32_t RecountLine(PxItem Item, const Ref<IxCanvas> &Canvas);
    bool getTextWrap();

    TxEditor *_Editor;
    int32_t _CharHeight = 1000;
    int32_t _CharHeightAscent = 1000;
    int32_t _CharHeightDescent = 1000;
    int32_t _CharInternalLeading = 1000;
    int32_t _CharWidth = 1000;
    bool _CharWidthFixed = false;
    Ref<IyWrapInfoCache> _WrapInfoCache;
    Ref<IyLineMapper> _LineMapper;
    Int64 _MeasuredLineCount = 0;
    Int64 _LongestLineWidth = 0;
    // What the indentation step's width was measured for.
    struct TyIndentationWidth {
        QString Indentation;
        int32_t TabWidth = 0;
        TyFont Font;
        bool WhitespaceVisible = false;
        int DpiX = 0, DpiY = 0;
        qreal PixelRatio = 0;
        int32_t Width = -1;
    } _IndentationWidth;
    // Counts the indentation's measurements.
    Int64 _IndentationSerial = 0;
    // What the last ActiveGuide read, and its answer: a key's block end
    // and the paint that follows it ask for the same guide.
    struct TyActiveGuideOf {
        const void *Items = nullptr;
        Int64 UniqueCurrentID = -1, TextSerial = -1, IndentationSerial = -1;
        int32_t Line = 0, Count = 0, I = 0;
        bool operator==(const TyActiveGuideOf &) const = default;
    } _ActiveGuideOf;
    TyActiveGuide _ActiveGuide;
};
