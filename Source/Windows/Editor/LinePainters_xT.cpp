/*
 * Fills the cells of one line in passes that build on each other. The highlighter sets background,
 * foreground and style outright, so it has to go first. The selection then replaces background and
 * style and, on request, the foreground, while the hyperlink and marker passes only add style
 * flags. Because the selection drops flags already set, those two have to follow it if their marks
 * are to show on selected text.
 */
#include "Windows/Editor/LinePainters_xT.h"

#include "Coloring/DTDColoring_y.h"
#include "Coloring/XMLColoring_y.h"
#include "Text/MarkupMarkers_xT.h"
#include "Text/MarkupPoint_xI.h"
#include "Windows/Editor/EditorHyperlinkLocation_y.h"
#include "Windows/Editor/Editor_xT.h"

#include <algorithm>

void TxLinePainterHighlighter::Paint(int32_t Line, const Ref<IxTextItems> &TextItems, bool EOF_, Int64 StackG,
                                     Int64 StackS, int32_t First, int32_t Last, TColor &MarginColor,
                                     TyLineCells &Cells) {
    if (!_LongLineColors || Cells.Base == 0) {
        Colour(Line, TextItems, EOF_, StackG, StackS, First, Last, MarginColor, Cells);
        return;
    }
    TyLongLineColors &kept = *_LongLineColors;
    const Int64 id = TextItems->getItems(Line)->UniqueID;
    const Ref<IyObject> xml = XMLColoring(), dtd = DTDColoring();
    // The result for one long line is kept, so painting it again unchanged skips the walk over its
    // items. Whatever the colours depend on has to be part of this comparison, or stale cells are
    // shown.
    if (kept.UniqueID == id && kept.Line == Line && kept.StackG == StackG && kept.StackS == StackS &&
        kept.Base == Cells.Base && kept.First == First && kept.Last == Last && kept.LineColoring == _LineColoring &&
        kept.EditorColoring == _EditorColoring && kept.XMLColoring == xml && kept.DTDColoring == dtd &&
        kept.BGColors.size() == Cells.BGColors.size()) {
        MarginColor = kept.MarginColor;
        Cells.BGColors = kept.BGColors;
        Cells.FGColors = kept.FGColors;
        Cells.Styles = kept.Styles;
        return;
    }
    Colour(Line, TextItems, EOF_, StackG, StackS, First, Last, MarginColor, Cells);
    // Taken right after Colour, before later passes write to the cells, so selection and flags are
    // not kept. The values are positional and have to follow the order of the fields.
    kept = TyLongLineColors{
        id,  StackG, StackS,      Line,           Cells.Base,     First,       Last, _LineColoring, _EditorColoring,
        xml, dtd,    MarginColor, Cells.BGColors, Cells.FGColors, Cells.Styles};
}

void TxLinePainterHighlighter::Colour(int32_t Line, const Ref<IxTextItems> &TextItems, bool EOF_, Int64 StackG,
                                      Int64 StackS, int32_t First, int32_t Last, TColor &MarginColor,
                                      TyLineCells &Cells) {
    MarginColor = _EditorColoring->getTextNormal()->getBackgroundColor();
    const int32_t low = std::max(Cells.Low(), 1), high = Cells.High();
    const bool wrapped = _Editor->getTextOptions().contains(TxTextOption::toTextWrap);
    // Only the lower end is cut here; callers have to cap To themselves. An item at 3 with 5
    // characters covers cells 3 to 7, hence p + n - 1 below.
    const auto set = [&](int32_t From, int32_t To, TColor Bg, TColor Fg, TFontStyles St) {
        for (int32_t i = std::max(From, low); i <= To; ++i) {
            Cells.BG(i) = Bg;
            Cells.FG(i) = Fg;
            Cells.Style(i) = St;
        }
    };
    // The cells of a long line kept from a later one need no runs before
    // it: the colouring may begin nearer than the line's head.
    if (Cells.Base > 0 && !wrapped)
        _LineColoring->FirstNear(Line, EOF_, StackG, StackS, First);
    else
        _LineColoring->First(Line, EOF_, StackG, StackS);
    // Without a single item, the cells before Last get fixed colours and the strike-out flag,
    // which is drawn as a warning underline. With Last at 1 nothing is set.
    if (_LineColoring->getIsDone()) {
        set(1, std::min(Last - 1, high), 0x00FFFFFF, 0x000000FF, {TFontStyle::fsStrikeOut});
    } else {
        for (; !_LineColoring->getIsDone(); _LineColoring->Next()) {
            // An embedded colouring writes its cells from the line's head:
            // a line kept from a later cell colours those tokens as a whole.
            if (Cells.Base == 0)
                if (Ref<IyEmbeddedLineColoring> embedded = _LineColoring->CreateEmbeddedLineColoring()) {
                    embedded->Dump(Line, _LineColoring->getItemLinepos(), Cells.BGColors, Cells.FGColors, Cells.Styles);
                    continue;
                }
            const TColor bg = _LineColoring->getItemBackgroundColor(), fg = _LineColoring->getItemForegroundColor();
            const TFontStyles st = _LineColoring->getItemStyles();
            const int32_t p = _LineColoring->getItemLinepos(), n = _LineColoring->getItemTextCount();
            // Wrapped rows pick their cells by wrap offset, not by First and Last, so no item is
            // skipped here.
            if (wrapped) {
                // Items are kept inside the cells even if a colouring
                // reports one past the line's end.
                set(p, std::min(p + n - 1, high), bg, fg, st);
                continue;
            }
            if (p + n - 1 < First)
                continue;
            set(p, std::min(p + n - 1, Last), bg, fg, st);
            // An item reaching past Last ends the work: what follows is not shown, and neither is
            // the line break.
            if (p + n - 1 > Last)
                return;
        }
    }
    const int32_t count = TextItems->getItems(Line)->TextUTF16.Count;
    // The line break has the cell after the text, 11 for 10 characters, and is set only if Last
    // reaches it and the cell exists.
    if (count < Last && count + 1 <= high && count + 1 >= low) {
        Cells.BG(count + 1) = _Editor->getNormalBackgroundColor();
        Cells.FG(count + 1) = _Editor->getNormalTextColor();
        Cells.Style(count + 1) = {};
    }
}

TxLinePainterSelection::TxLinePainterSelection(const Ref<IxMarkupSelection> &MarkupSelection, int32_t Line,
                                               TColor BGColor, TColor FGColor, TFontStyles Styles,
                                               bool UseSelectionTextColor)
    : _BGColor(BGColor), _FGColor(FGColor), _Styles(Styles), _UseSelectionTextColor(UseSelectionTextColor) {
    Ref<IxMarkupDocument> document = MarkupSelection->getMarkupDocument();
    bool newLine = false;
    Ref<IxMarkupArea> slice = document->Slice(MarkupSelection->getMarkupPoint1(), MarkupSelection->getMarkupPoint2(),
                                              Line, newLine);
    if (!slice)
        return;
    _CMin = int32_t(slice->getMPMin()->getC());
    // _CMax is exclusive: C from 3 to 8 selects cells 3 to 7, and 8 as well with newLine set. The
    // slice is taken here for one line, so Paint ignores the line it is given.
    _CMax = int32_t(slice->getMPMax()->getC()) + (newLine ? 1 : 0);
}

void TxLinePainterSelection::Paint(int32_t, const Ref<IxTextItems> &, bool, Int64, Int64, int32_t, int32_t Last,
                                   TColor &, TyLineCells &Cells) {
    const int32_t top = std::min({_CMax - 1, Last, Cells.High()});
    for (int32_t i = std::max({_CMin, 1, Cells.Low()}); i <= top; ++i) {
        Cells.BG(i) = _BGColor;
        if (_UseSelectionTextColor)
            Cells.FG(i) = _FGColor;
        Cells.Style(i) = _Styles;
    }
}

void TxLinePainterHyperlink::Paint(int32_t, const Ref<IxTextItems> &, bool, Int64, Int64, int32_t, int32_t Last,
                                   TColor &, TyLineCells &Cells) {
    // This cheap test comes first, so the search for a link runs only for the line under the
    // mouse.
    if (_Editor->getMousePosition()->getL() != _Line)
        return;
    Ref<IyEditorHyperlinkLocation> source;
    // A value that goes on over several lines is a link on its first only.
    if (!_Editor->getNavigation().DetectHyperlinkUnderMouse(source) || source->getLine() != _Line)
        return;
    // Linepos2 is exclusive: a link from 5 to 12 underlines cells 5 to 11. One that ends on a
    // later line runs to Last.
    const int32_t tail = source->getLine2() == _Line ? source->getLinepos2() - 1 : Last;
    const int32_t to = std::min({tail, Last, Cells.High()});
    for (int32_t i = std::max({source->getLinepos(), 1, Cells.Low()}); i <= to; ++i)
        Cells.Style(i) += TFontStyle::fsUnderline;
}

void TxLinePainterMarkers::Paint(int32_t Line, const Ref<IxTextItems> &, bool, Int64, Int64, int32_t, int32_t Last,
                                 TColor &, TyLineCells &Cells) {
    Ref<IxMarkupDocument> document = _MarkupMarkers->getMarkupDocument();
    const int32_t count = _MarkupMarkers->getCount();
    for (int32_t m = 1; m <= count; ++m) {
        Ref<IxMarkupMarker> marker = _MarkupMarkers->getMarkersByIndex(m);
        if (!marker->getVisible())
            continue;
        const Ref<IyMarkupError> err = marker->getXMLErr();
        if (!err)
            continue;
        TFontStyle flag;
        // The font flags serve as codes for the severity, which TxLineIteratorTextStylesPainter
        // turns into colours. In any other case the continue skips the whole marker, as it acts on
        // the loop and not on the switch.
        switch (err->getSeverity()) {
        case TyXMLErrSeverity::errError:
        case TyXMLErrSeverity::errFatal:
        case TyXMLErrSeverity::errTermination:
            flag = TFontStyle::fsBold;
            break;
        case TyXMLErrSeverity::errInfo:
            flag = TFontStyle::fsItalic;
            break;
        case TyXMLErrSeverity::errWarning:
            flag = TFontStyle::fsStrikeOut;
            break;
        default:
            continue;
        }
        bool newLine = false;
        Ref<IxMarkupArea> slice = document->Slice(marker->getMarkupPoint1(), marker->getMarkupPoint2(), Line, newLine);
        if (!slice)
            continue;
        const int32_t from = int32_t(slice->getMPMin()->getC());
        // The upper C is exclusive, and newLine is not used here: C from 4 to 9 flags cells 4 to
        // 8, and an empty slice flags none.
        const int32_t to = std::min({int32_t(slice->getMPMax()->getC()) - 1, Last, Cells.High()});
        for (int32_t i = std::max({from, 1, Cells.Low()}); i <= to; ++i)
            Cells.Style(i) += flag;
    }
}
