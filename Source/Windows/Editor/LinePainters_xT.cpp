#include "Windows/Editor/LinePainters_xT.h"

#include "Text/MarkupPoint_xI.h"
#include "Windows/Editor/EditorHyperlinkLocation_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/XMLErrs_y.h"

#include <algorithm>

void TxLinePainterHighlighter::Paint(int32_t Line, const Ref<IxTextItems> &TextItems, bool EOF_, Int64 StackG,
                                     Int64 StackS, int32_t First, int32_t Last, TColor &MarginColor,
                                     TyArrayOfColor &BGColors, TyArrayOfColor &FGColors, TyArrayOfFontStyles &Styles) {
    MarginColor = _EditorColoring->getTextNormal()->getBackgroundColor();
    const int32_t cells = int32_t(BGColors.size()) - 1;
    const bool wrapped = _Editor->getTextOptions().contains(TxTextOption::toTextWrap);
    _LineColoring->First(Line, EOF_, StackG, StackS);
    if (_LineColoring->getIsDone()) {
        for (int32_t i = 1; i <= std::min(Last - 1, cells); ++i) {
            BGColors[i] = 0x00FFFFFF;
            FGColors[i] = 0x000000FF;
            Styles[i] = {TFontStyle::fsStrikeOut};
        }
    } else {
        for (; !_LineColoring->getIsDone(); _LineColoring->Next()) {
            if (Ref<IyEmbeddedLineColoring> embedded = _LineColoring->CreateEmbeddedLineColoring()) {
                embedded->Dump(Line, _LineColoring->getItemLinepos(), BGColors, FGColors, Styles);
                continue;
            }
            const TColor bg = _LineColoring->getItemBackgroundColor(), fg = _LineColoring->getItemForegroundColor();
            const TFontStyles st = _LineColoring->getItemStyles();
            const int32_t p = _LineColoring->getItemLinepos(), n = _LineColoring->getItemTextCount();
            if (wrapped) {
                // Items are kept inside the cells even if a colouring
                // reports one past the line's end.
                for (int32_t i = std::max(p, 1); i <= std::min(p + n - 1, cells); ++i) {
                    BGColors[i] = bg;
                    FGColors[i] = fg;
                    Styles[i] = st;
                }
                continue;
            }
            if (p + n - 1 < First)
                continue;
            for (int32_t i = std::max(p, 1); i <= p + n - 1; ++i) {
                if (i > Last)
                    return;
                BGColors[i] = bg;
                FGColors[i] = fg;
                Styles[i] = st;
            }
        }
    }
    const int32_t count = TextItems->getItems(Line)->TextUTF16.Count;
    if (count < Last && count + 1 <= cells) {
        BGColors[count + 1] = _Editor->getNormalBackgroundColor();
        FGColors[count + 1] = _Editor->getNormalTextColor();
        Styles[count + 1] = {};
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
    _CMax = int32_t(slice->getMPMax()->getC()) + (newLine ? 1 : 0);
}

void TxLinePainterSelection::Paint(int32_t, const Ref<IxTextItems> &, bool, Int64, Int64, int32_t, int32_t Last,
                                   TColor &, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                                   TyArrayOfFontStyles &Styles) {
    const int32_t top = std::min({_CMax - 1, Last, int32_t(BGColors.size()) - 1});
    for (int32_t i = std::max(_CMin, 1); i <= top; ++i) {
        BGColors[i] = _BGColor;
        if (_UseSelectionTextColor)
            FGColors[i] = _FGColor;
        Styles[i] = _Styles;
    }
}

void TxLinePainterHyperlink::Paint(int32_t, const Ref<IxTextItems> &, bool, Int64, Int64, int32_t, int32_t Last,
                                   TColor &, TyArrayOfColor &, TyArrayOfColor &, TyArrayOfFontStyles &Styles) {
    if (_Editor->getMousePosition()->getL() != _Line)
        return;
    Ref<IyEditorHyperlinkLocation> source;
    // A value that goes on over several lines is a link on its first only.
    if (!_Editor->DetectHyperlinkUnderMouse(source) || source->getLine() != _Line)
        return;
    const int32_t tail = source->getLine2() == _Line ? source->getLinepos2() - 1 : Last;
    const int32_t to = std::min({tail, Last, int32_t(Styles.size()) - 1});
    for (int32_t i = std::max(source->getLinepos(), 1); i <= to; ++i)
        Styles[i] += TFontStyle::fsUnderline;
}

void TxLinePainterMarkers::Paint(int32_t Line, const Ref<IxTextItems> &, bool, Int64, Int64, int32_t, int32_t Last,
                                 TColor &, TyArrayOfColor &BGColors, TyArrayOfColor &, TyArrayOfFontStyles &Styles) {
    Ref<IxMarkupDocument> document = _MarkupMarkers->getMarkupDocument();
    const int32_t count = _MarkupMarkers->getCount();
    for (int32_t m = 1; m <= count; ++m) {
        Ref<IxMarkupMarker> marker = _MarkupMarkers->getMarkersByIndex(m);
        if (!marker->getVisible())
            continue;
        Ref<IyXMLErr> err = marker->getXMLErr().as<IyXMLErr>();
        if (!err)
            continue;
        TFontStyle flag;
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
        const int32_t to = std::min({int32_t(slice->getMPMax()->getC()) - 1, Last, int32_t(Styles.size()) - 1});
        for (int32_t i = std::max(from, 1); i <= to; ++i)
            Styles[i] += flag;
    }
    (void)BGColors;
}
