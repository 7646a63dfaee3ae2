/*
 * Turns the colour and style cells of one line into drawing on the editor's canvas. A line canvas
 * allocates the cells, the line painters passed to its Paint fill them, and the iterator it
 * creates afterwards makes the painters for each row, which join equal neighbouring cells into
 * runs. All of them share one cell block, but the margin colour is copied when the iterator is
 * created, so the painter that sets it has to run before that. Cells count characters from 1,
 * while wrap offsets and the argument of X count from 0.
 */
#include "Windows/Editor/LineCanvas_xT.h"

#include "Drawing/Canvas_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/WRAP_LineMappers_y.h"

#include <algorithm>

namespace {

// The canvas takes x in 32 bits modulo 2^32, as it subtracts its offset:
// a line's 64-bit x reach the window right.
int32_t CanvasX(Int64 X) { return int32_t(X); }

// Brush and pen both get the colour, so an outline matches the inside. Both keep it afterwards, so
// whoever draws with the pen next has to set its colour first.
void Fill(const Ref<IxCanvas> &Canvas, TColor Color, Int64 X0, int32_t Y0, Int64 X1, int32_t Y1) {
    Canvas->getBrush()->setColor(Color);
    Canvas->getBrush()->setStyle(TBrushStyle::bsSolid);
    Canvas->getPen()->setColor(Color);
    Canvas->DrawRect(TyRect{CanvasX(X0), Y0, CanvasX(X1), Y1});
}

// In the cells these flags mark findings, not looks: the marker painter adds bold for errors,
// italic for infos and strike-out for warnings, the hyperlink painter adds underline. They are
// taken off the font and shown as a coloured underline instead.
constexpr TFontStyles UnderlineFlags{TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline,
                                     TFontStyle::fsStrikeOut};

} // namespace

// ---------------------------------------------------------------------------
// Line canvas

TxLineCanvas::TxLineCanvas(TxEditor *Editor, bool EOF_, int32_t Line, const Ref<IxTextItems> &TextItems, Int64 StackG,
                           Int64 StackS, const Ref<IyWrapInfo> &WrapInfo, int32_t Y,
                           int32_t FirstPartiallyVisibleCharOffset, int32_t LastPartiallyVisibleCharOffset)
    : _Editor(Editor), _EOF(EOF_), _Line(Line), _TextItems(TextItems), _StackG(StackG), _StackS(StackS),
      _Cells(std::make_shared<TyLineCells>()), _WrapInfo(WrapInfo), _Y(Y),
      _FirstPartiallyVisibleCharOffset(FirstPartiallyVisibleCharOffset),
      _LastPartiallyVisibleCharOffset(std::max(0, LastPartiallyVisibleCharOffset)) {
    // A long unwrapped line keeps the cells from the one before the first
    // shown: what lies left of the window is neither coloured nor drawn.
    const bool wrapped = _Editor->getTextOptions().contains(TxTextOption::toTextWrap);
    // With 5001 as the first shown offset and 5200 as the last, Base becomes 5000 and 201 cells
    // are kept. The clamp needs an upper bound of at least 0, which the std::max in the
    // initialiser above ensures. Wrapped lines are left out because their rows pick cells by wrap
    // offset, not by the shown range.
    if (!wrapped && TextItems->getItems(Line)->TextUTF16.Count > LongLineLength)
        _Cells->Base = std::clamp(_FirstPartiallyVisibleCharOffset - 1, 0, _LastPartiallyVisibleCharOffset);
    const size_t n = size_t(_LastPartiallyVisibleCharOffset - _Cells->Base) + 1;
    _Cells->BGColors.assign(n, 0);
    _Cells->FGColors.assign(n, 0);
    _Cells->Styles.assign(n, {});
    // The last cell starts in the editor's colours instead of 0, for the case that no painter
    // reaches it. A lone cell stays at 0.
    if (_LastPartiallyVisibleCharOffset > 0 && n > 1) {
        _Cells->BG(_LastPartiallyVisibleCharOffset) = _Editor->getColor();
        _Cells->FG(_LastPartiallyVisibleCharOffset) = EditorColoring()->getTextNormal()->getForegroundColor();
    }
}

void TxLineCanvas::Paint(const Ref<IxLinePainter> &LinePainter) {
    LinePainter->Paint(_Line, _TextItems, _EOF, _StackG, _StackS, _FirstPartiallyVisibleCharOffset,
                       _LastPartiallyVisibleCharOffset, _MarginColor, *_Cells);
}

Ref<IxLineIterator> TxLineCanvas::CreateLineIterator() {
    Ref<IxCanvas> canvas = _Editor->getCanvas();
    const Int64 left = canvas->WindowX2CanvasX(_Editor->getClientLeft());
    const Int64 right = canvas->WindowX2CanvasX(_Editor->getClientRight());
    return New<TxLineIterator>(_Editor, _Line, _MarginColor, left, right, _Editor->getMarkupSelection(), _TextItems,
                               _WrapInfo, _Cells, _FirstPartiallyVisibleCharOffset, _LastPartiallyVisibleCharOffset);
}

// ---------------------------------------------------------------------------
// Iterator

TxLineIterator::TxLineIterator(TxEditor *Editor, int32_t Line, TColor MarginColor, Int64 MarginLeft, Int64 MarginRight,
                               const Ref<IxMarkupSelection> &MarkupSelection, const Ref<IxTextItems> &TextItems,
                               const Ref<IyWrapInfo> &WrapInfo, const PyLineCells &Cells,
                               int32_t FirstPartiallyVisibleCharOffset, int32_t LastPartiallyVisibleCharOffset)
    : _CharHeight(Editor->getCharHeight()), _Editor(Editor), _EditorColoring(Editor->getEditorColoring()),
      _IndentationInPixels(Editor->getIndentationInPixels()),
      _IsTextWrapped(Editor->getTextOptions().contains(TxTextOption::toTextWrap)), _Line(Line),
      _MarginColor(MarginColor), _MarginLeft(MarginLeft), _MarginRight(MarginRight), _MarkupSelection(MarkupSelection),
      _TextItems(TextItems), _WrapInfo(WrapInfo), _Cells(Cells),
      _FirstPartiallyVisibleCharOffset(FirstPartiallyVisibleCharOffset),
      _LastPartiallyVisibleCharOffset(LastPartiallyVisibleCharOffset) {}

bool TxLineIterator::getIsDone() { return _Row >= int32_t(_WrapInfo->getOffsetHeads()->size()); }

// Gathers what a run painter needs for one row; First and Last are both inclusive. TextUTF16 is a
// plain pointer into the line's item, so the painter must be done before that item changes or
// goes.
TyRowInputs TxLineIterator::Inputs(int32_t Row) {
    TyRowInputs in;
    in.Editor = _Editor;
    in.EditorColoring = _EditorColoring;
    in.IsTextWrapped = _IsTextWrapped;
    in.Line = _Line;
    in.Row = Row;
    in.TextUTF16 = &_TextItems->getItems(_Line)->TextUTF16;
    in.WrapInfo = _WrapInfo;
    in.Cells = _Cells;
    const int32_t lastCell = _Cells->High();
    // Offsets count from 0 and cells from 1: a row with head 80 and tail 159 takes cells 81 to
    // 160.
    if (_IsTextWrapped) {
        in.First = (*_WrapInfo->getOffsetHeads())[Row] + 1;
        in.Last = (*_WrapInfo->getOffsetTails())[Row] + 1;
    } else {
        in.First = _FirstPartiallyVisibleCharOffset;
        in.Last = _LastPartiallyVisibleCharOffset;
    }
    // Cell 0 is no character, and a long line has no cells below its base. The range may come out
    // empty, with Last below First; the run painter is then done at once.
    in.First = std::max({in.First, 1, _Cells->Low()});
    in.Last = std::min(in.Last, lastCell);
    return in;
}

Ref<IxLineIteratorPainter> TxLineIterator::CreateBackgroundPainter(int32_t Row) {
    return New<TxLineIteratorBackgroundPainter>(Inputs(Row));
}
Ref<IxLineIteratorPainter> TxLineIterator::CreateHotLinePainter(int32_t Row) {
    return New<TxLineIteratorHighlightLinePainter>(_Editor, _Line, Row);
}
Ref<IxLineIteratorPainter> TxLineIterator::CreateMarginPainter(int32_t Row) {
    return New<TxLineIteratorMarginPainter>(_MarginColor, _MarginLeft, _MarginRight, Row, _WrapInfo);
}
Ref<IxLineIteratorPainter> TxLineIterator::CreateTextPainter(int32_t Row) {
    return New<TxLineIteratorTextPainter>(Inputs(Row));
}
Ref<IxLineIteratorPainter> TxLineIterator::CreateTextStylesPainter(int32_t Row) {
    return New<TxLineIteratorTextStylesPainter>(Inputs(Row));
}

// ---------------------------------------------------------------------------
// Run painters

TxLineIteratorRunPainter::TxLineIteratorRunPainter(const TyRowInputs &Inputs) : _In(Inputs) {}

void TxLineIteratorRunPainter::First() {
    _Head = _Tail = _In.First;
    if (_In.Last < _In.First) {
        _Head = _Tail;
        return;
    }
    Next();
}

// A run goes from Head up to but not including Tail. For five cells coloured A A B B B, First
// gives 1 and 3, Next gives 3 and 6, and another Next leaves both at 6, which getIsDone takes as
// the end. Last is tested before SameCell, so no cell past the range is read.
void TxLineIteratorRunPainter::Next() {
    _Head = _Tail;
    while (_Tail <= _In.Last && SameCell(_Tail, _Head))
        ++_Tail;
}

Int64 TxLineIteratorRunPainter::RunLeft() { return _In.WrapInfo->X(_Head - 1); }

// The left edge of the last cell, Tail - 1, plus its width; dX takes the cell number itself, X one
// less. X(Tail - 1) would not do at the end of a wrapped row, as that character stands in the next
// row.
Int64 TxLineIteratorRunPainter::RunRight() { return _In.WrapInfo->X(_Tail - 2) + _In.WrapInfo->dX(_Tail - 1); }

bool TxLineIteratorBackgroundPainter::SameCell(int32_t A, int32_t B) { return _In.Cells->BG(A) == _In.Cells->BG(B); }

void TxLineIteratorBackgroundPainter::Paint(const Ref<IxCanvas> &Canvas, int32_t Y0, int32_t Y1) {
    Fill(Canvas, _In.Cells->BG(_Head), RunLeft(), Y0, RunRight(), Y1);
}

bool TxLineIteratorTextPainter::SameCell(int32_t A, int32_t B) {
    return _In.Cells->FG(A) == _In.Cells->FG(B) && _In.Cells->Style(A) == _In.Cells->Style(B);
}

void TxLineIteratorTextPainter::Paint(const Ref<IxCanvas> &Canvas, int32_t Y0, int32_t) {
    IyWrapInfo &info = *_In.WrapInfo;
    const Int64 left = RunLeft();
    const int32_t n = _Tail - _Head;
    const TyTextUTF16 &text = *_In.TextUTF16;
    const int32_t count = text.Count;
    // The run's characters, the line break as NUL, and each character's
    // right edge within its own row (the wrapped edges of a row's last
    // character belong to the next row), from the run's left.
    QString chars(n, QChar(0));
    TyArrayOfInteger widths(static_cast<size_t>(n)), rights(static_cast<size_t>(n));
    for (int32_t j = 0; j < n; ++j) {
        const int32_t cell = _Head + j;
        if (cell - 1 < count)
            chars[j] = QChar(text.getUnit(cell - 1));
        widths[size_t(j)] = info.dX(cell);
        // The difference is taken in 64 bits before the cast, so it stays small however far right
        // the run lies: a run at 100 and a character at 108 of width 8 give 16.
        rights[size_t(j)] = int32_t(info.X(cell - 1) + widths[size_t(j)] - left);
    }
    Canvas->getFont()->setColor(_In.Cells->FG(_Head));
    Canvas->getFont()->setStyle(_In.Cells->Style(_Head) - UnderlineFlags);
    Canvas->DrawText(TyPoint{CanvasX(left), Y0}, chars.constData(), n, widths.data(), rights.data());
}

bool TxLineIteratorTextStylesPainter::SameCell(int32_t A, int32_t B) {
    return _In.Cells->Style(A) == _In.Cells->Style(B);
}

// The tests are not exclusive, and the last one that matches sets the colour: a run with bold and
// strike-out gets the warning colour, as does a plain hyperlink. A run without these flags draws
// nothing.
void TxLineIteratorTextStylesPainter::Paint(const Ref<IxCanvas> &Canvas, int32_t, int32_t Y1) {
    const TFontStyles styles = _In.Cells->Style(_Head);
    bool chosen = false;
    TColor color = 0;
    if (styles.contains(TFontStyle::fsBold)) {
        color = _In.EditorColoring->getValidationError()->getForegroundColor();
        chosen = true;
    }
    if (styles.contains(TFontStyle::fsItalic)) {
        color = _In.EditorColoring->getValidationInfo()->getForegroundColor();
        chosen = true;
    }
    if (styles.contains(TFontStyle::fsStrikeOut) || styles.contains(TFontStyle::fsUnderline)) {
        color = _In.EditorColoring->getValidationWarning()->getForegroundColor();
        chosen = true;
    }
    if (!chosen)
        return;
    Canvas->getPen()->setColor(color);
    Canvas->DrawSolidUnderline(TyPoint{CanvasX(RunLeft()), Y1 - 2}, int32_t(RunRight() - RunLeft()));
}

// ---------------------------------------------------------------------------
// Once painters

void TxLineIteratorMarginPainter::Paint(const Ref<IxCanvas> &Canvas, int32_t Y0, int32_t Y1) {
    // The margin begins where the row's text ends, but not left of the client area: in one from 0
    // to 800, text ending at 300 leaves 300 to 800 to fill, and text ending at 900 leaves nothing.
    const Int64 x0 = std::max((*_WrapInfo->getXTails())[_Row], _MarginLeft);
    if (x0 < _MarginRight)
        Fill(Canvas, _MarginColor, x0, Y0, _MarginRight, Y1);
}

TxLineIteratorHighlightLinePainter::TxLineIteratorHighlightLinePainter(TxEditor *Editor, int32_t Line, int32_t Row)
    : _Editor(Editor), _EditorColoring(Editor->getEditorColoring()), _Line(Line), _Row(Row) {}

// Whether the row is the caret's with the highlight shown.
static bool IsHighlightedRow(TxEditor *Editor, int32_t Line, int32_t Row) {
    if (!Editor->getSelectedTextIsEmpty() || Editor->getHideHotHighlight())
        return false;
    Ref<IyLineRow> caret = Editor->getSelectionCaret()->getLineRow();
    // Line and row both have to match, so in a wrapped line only the row holding the caret is
    // highlighted.
    return LineOf(caret) == Line && RowOf(caret) == Row;
}

// Repeats the condition of the first fill in Paint, so the two have to be changed together. A
// scheme that sets only the foreground gets two thin bars, which do not cover the row.
bool TxLineIteratorHighlightLinePainter::getCoversRow() {
    return IsHighlightedRow(_Editor, _Line, _Row) && _EditorColoring->getLineHighlight()->getBackgroundColor() !=
                                                         _EditorColoring->getTextNormal()->getBackgroundColor();
}

void TxLineIteratorHighlightLinePainter::Paint(const Ref<IxCanvas> &Canvas, int32_t Y0, int32_t Y1) {
    if (!IsHighlightedRow(_Editor, _Line, _Row))
        return;
    const Int64 L = _Editor->getWindowLeft(), R = L + _Editor->getClientWidth();
    const int32_t H = _Editor->getCharHeight();
    TyItemMarkup LH = _EditorColoring->getLineHighlight(), N = _EditorColoring->getTextNormal();
    if (LH->getBackgroundColor() != N->getBackgroundColor())
        Fill(Canvas, LH->getBackgroundColor(), L, Y0, R, Y1);
    // Bars at the top and just above the bottom edge, each H / 40 + 1 high: 1 for a height of 20,
    // 2 for 40.
    if (LH->getForegroundColor() != N->getBackgroundColor()) {
        Fill(Canvas, LH->getForegroundColor(), L, Y0, R, Y0 + H / 40 + 1);
        Fill(Canvas, LH->getForegroundColor(), L, Y1 - 2 - H / 40 - 1, R, Y1 - 2);
    }
}

TxLineIteratorTextIndentationPainter::TxLineIteratorTextIndentationPainter(TxEditor *Editor,
                                                                           const Ref<IyEditorColoring> &EditorColoring,
                                                                           int32_t IndentationInPixels,
                                                                           const Ref<IyLineRow> &LineRow,
                                                                           const TyEditorLayout::TyActiveGuide &Active)
    : _Editor(Editor), _EditorColoring(EditorColoring), _IndentationInPixels(IndentationInPixels), _LineRow(LineRow),
      _TextItems(Editor->getTextItems()), _Active(Active),
      _LeadingWidths(_TextItems, Editor->getCanvas(), Editor->getTabWidth()) {}

void TxLineIteratorTextIndentationPainter::Paint(const Ref<IxCanvas> &Canvas, int32_t Y0, int32_t Y1) {
    // No guides without a width to step by (a zero width would divide by 0).
    const int32_t I = _IndentationInPixels;
    if (I <= 0 || !_Editor->getMarginOptions().contains(TxMarginOption::moIndentGuides) || RowOf(_LineRow) != 0)
        return;
    const int32_t line = int32_t(LineOf(_LineRow));
    // Rounds up, so each step left of the text has a guide but the place where the text begins has
    // none: with I = 20, blanks 50 wide give guides at 0, 20 and 40, blanks 40 wide only at 0 and
    // 20.
    const int32_t levels = (_LeadingWidths(line) + I - 1) / I;
    // Guide k stands at x k * I.
    const int32_t k0 = _X0 <= 0 ? 0 : int32_t(std::min<Int64>((_X0 + I - 1) / I, levels));
    // k1 is exclusive: with I = 20, columns 25 to 65 give k0 = 2 and k1 = 4, the guides at 40 and
    // 60, if the line has at least 4 levels. The minimum is taken in 64 bits before the cast,
    // because the columns start out as the limits of Int64.
    const int32_t k1 = _X1 < 0 ? k0 : std::max(k0, int32_t(std::min<Int64>(_X1 / I + 1, levels)));
    if (k1 > k0)
        Canvas->getPen()->setColor(_EditorColoring->getIndentGuide()->getForegroundColor());
    for (int32_t k = k0; k < k1; ++k)
        Canvas->DrawLine(TyPoint{k * I, Y0}, TyPoint{k * I, Y1});
    // The active guide is drawn last so that its colour ends on top. It is not tied to this line's
    // own levels, so it also runs through lines with fewer blanks.
    if (line < _Active.First || line > _Active.Last || _Active.X < _X0 || _Active.X > _X1)
        return;
    Canvas->getPen()->setColor(_EditorColoring->getIndentGuideActive()->getForegroundColor());
    Canvas->DrawLine(TyPoint{_Active.X, Y0}, TyPoint{_Active.X, Y1});
}
