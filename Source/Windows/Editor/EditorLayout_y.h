#pragma once
// An editor's layout: how many rows each line takes (wrapped at the text
// area's width, folded away), where a line, row and offset lies on the
// canvas and back, which rows and offsets the window shows, the font's
// measures it all counts in, the indentation step's width and the lines the
// active indentation guide runs along. It is made from what it measures
// with: the document (its text items), the window (canvas, text area, scroll
// position and scrolling) and the options the editor hands it; it knows no
// editor. One per editor, reached through TxEditor::getLayout().

#include "System/Command_xI.h"
#include "Text/MarkupDocument_xI.h"
#include "Text/MarkupSelection_xI.h"
#include "Text/TextItems_xI.h"
#include "Windows/Editor/WRAP_LineMappers_y.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

class IxCanvas;

enum class TxMarginOption { moIndentGuides, moLineNumbers, moMarginVisible };
using TxMarginOptions = TySet<TxMarginOption>;

// The window a layout lays its text out in.
class TyEditorLayoutWindow {
public:
    virtual ~TyEditorLayoutWindow() = default;
    // Made anew when the window drops it (a font change): asked each time.
    virtual Ref<IxCanvas> getCanvas() = 0;
    // The text area's size.
    virtual Int64 getClientWidth() = 0;
    virtual Int64 getClientHeight() = 0;
    // The canvas point shown at the text area's top-left corner.
    virtual Int64 getWindowLeft() = 0;
    virtual Int64 getWindowTop() = 0;
    // Scroll so that canvas X (Y) is shown at the text area's left (top).
    virtual void ScrollHorzTo(Int64 X) = 0;
    virtual void ScrollVertTo(Int64 Y) = 0;
    // The screen's resolution: the indentation's width is measured again
    // when it changes.
    struct TyResolution {
        int DpiX = 0, DpiY = 0;
        double PixelRatio = 0;
        bool operator==(const TyResolution &) const = default;
    };
    virtual TyResolution getResolution() = 0;
};

// The widths of lines' leading spaces and tabs on a canvas. The last one
// measured is kept: neighbouring lines mostly share theirs.
class TyLeadingWidths {
public:
    TyLeadingWidths(Ref<IxTextItems> Items, Ref<IxCanvas> Canvas, int32_t TabWidth)
        : _Items(std::move(Items)), _Canvas(std::move(Canvas)), _TabWidth(TabWidth) {}
    int32_t operator()(int32_t L);

private:
    Ref<IxTextItems> _Items;
    Ref<IxCanvas> _Canvas;
    int32_t _TabWidth;
    std::u16string _LastLeading;
    int32_t _LastLeadingWidth = -1;
};

class TyEditorLayout {
public:
    // The document outlives this object.
    TyEditorLayout(const Ref<IxMarkupDocument> &Document, std::unique_ptr<TyEditorLayoutWindow> Window);
    TyEditorLayout(const TyEditorLayout &) = delete;
    TyEditorLayout &operator=(const TyEditorLayout &) = delete;

    // --- What it measures with.
    Ref<IxTextListRD> getTextList() { return _Document->getTextList(); }
    Ref<IxTextItems> getTextItems() { return getTextList()->getTextItems(); }
    Ref<IxMarkupPoint> CreateMarkupPoint(int32_t C, int32_t L) { return _Document->CreateMarkupPoint(C, L); }
    // The editor's options, held here alone (the editor reads and changes
    // them here), and the tab width (at least 1: measuring divides by it). A change of what lines are measured with
    // (wrapping, folding, the whitespace display, the tab width) drops the
    // layouts measured before; the rows are left to recount
    // (CalcAllRowCount) to the caller.
    const TyEditorOptions &getOptions() const { return _Options; }
    void setOptions(const TyEditorOptions &Value);
    int32_t getTabWidth() const { return _TabWidth; }
    void setTabWidth(int32_t Value);
    // While the editor changes its text options (the layout's counts still
    // describe the old ones), CalcAllRowCount counts nothing.
    void BeginOptionsChange() { ++_OptionsChanging; }
    void EndOptionsChange() { --_OptionsChanging; }
    bool getIsChangingOptions() const { return _OptionsChanging > 0; }

    // --- Edits.
    // One edit of the text: it left lines First..Last, whose old text took
    // OldRowCount rows (negative: not known). The line whose head it kept
    // (OldUniqueID, or -1) carries what was measured of its first Head0
    // units over to the line's new identity at First; the other lines are
    // new and measured when shown. Their rows are counted again.
    struct TyEdit {
        int32_t First = 1, Last = 0;
        Int64 OldRowCount = -1;
        Int64 OldUniqueID = -1;
        int32_t Head0 = 0;
        // No edited line holds more than one row: unwrapped, none changes.
        bool RowsAtMostOne = false;
    };
    // Whether the rows of the edited lines differ from OldRowCount (always
    // when that is not known).
    bool Edited(const TyEdit &Edit);
    // The whole text was replaced (a load): what was read of the old one is
    // out of date.
    void TextReplaced() { ++_TextSerial; }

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
    // The width of Text on the canvas, tabs at the tab width.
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
    // at least its indentation (one step: Indentation); none with guides
    // off or text selected.
    TyActiveGuide ActiveGuide(const QString &Indentation, int32_t CaretLine, bool TextSelected);

    // --- Row counts.
    // Whether rows are counted per line (wrapping, or folded lines).
    bool getIsRowMapped();
    // Counts every line's rows, keeping the anchor; with RecalcAnchor the
    // scroll position that keeps the first fully visible row at the top.
    // Without Force nothing is counted when no line can take other than one
    // row; nothing while the text options change.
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
    // Scroll the window (and move the anchor) so that LineRow is the first,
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
    // An offset of the row that falls inside a grapheme cluster moves to the
    // end of it nearer to X: no caret or selection end splits one.
    Int64 SnapToCluster(const Ref<IyLineRow> &LineRow, const Ref<IyWrapInfo> &Info, Int64 Offset, Int64 X);
    int32_t RecountLine(PxItem Item, const Ref<IxCanvas> &Canvas);
    bool getTextWrap();
    Int64 WindowRight() { return _Window->getWindowLeft() + _Window->getClientWidth(); }
    Int64 WindowBottom() { return _Window->getWindowTop() + _Window->getClientHeight(); }

    Ref<IxMarkupDocument> _Document;
    std::unique_ptr<TyEditorLayoutWindow> _Window;
    TyEditorOptions _Options;
    int32_t _TabWidth = 4;
    int32_t _OptionsChanging = 0;
    // Counts the text's changes (the active guide follows it).
    Int64 _TextSerial = 0;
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
        TyEditorLayoutWindow::TyResolution Resolution;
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
