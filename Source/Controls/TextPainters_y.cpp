#include "Controls/TextPainters_y.h"

#include "Coloring/EditorColoring_y.h"

#include <QPainter>

CyTextPainters::CyTextPainters() : _TextPainters(New<CyFastObjectList<IyTextPainter>>()) {}

void CyTextPainters::InitialMarks(int32_t TextLength, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                                  TyArrayOfFontStyles &Styles) {
    BGColors.assign(size_t(TextLength) + 1, 0);
    FGColors.assign(size_t(TextLength) + 1, 0);
    Styles.assign(size_t(TextLength) + 1, TFontStyles());
    BGColors[size_t(TextLength)] = 0x00FF00;
    FGColors[size_t(TextLength)] = 0x00FF00;
}

void CyTextPainters::DrawText(const Ref<IxCanvas> &Canvas, int32_t CanvasCharHeightNoExtra, const TyPoint &TextPoint,
                              const QChar *Text, int32_t TextLength, int32_t TextOffset, const TyRect &ClipRect) {
    TyArrayOfColor BGColors, FGColors;
    TyArrayOfFontStyles Styles;
    InitialMarks(TextLength, BGColors, FGColors, Styles);
    const QString TextString(Text, TextLength);
    for (int32_t Index = 0; Index < getCount(); ++Index)
        getTextPainters(Index)->PaintText(TextString, BGColors, FGColors, Styles);

    TyArrayOfInteger dXs;
    TyArrayOfInt64 Xs64;
    Canvas->TextExtent(Text, TextLength, 1, dXs, Xs64);
    // A painted text is short: its positions fit the canvas's 32-bit ones.
    const std::vector<int32_t> Xs(Xs64.begin(), Xs64.end());

    Canvas->BeginPaint({}, true, nullptr);
    QPainter *DC = Canvas->getDC();
    // The saved clip comes back and the paint closes on every path.
    struct TyClipGuard {
        const Ref<IxCanvas> &Canvas;
        QPainter *DC;
        ~TyClipGuard() {
            if (DC)
                DC->restore();
            Canvas->EndPaint(true, nullptr);
        }
    } Guard{Canvas, DC};
    if (DC) {
        DC->save();
        DC->setClipRect(QRect(QPoint(ClipRect.Left, ClipRect.Top), QPoint(ClipRect.Right - 1, ClipRect.Bottom - 1)),
                        Qt::IntersectClip);
    }

    for (int32_t p = TextOffset; p < TextLength;) {
        const int32_t Start = p;
        while (p < TextLength && BGColors[size_t(p)] == BGColors[size_t(Start)])
            ++p;
        const TColor Color = BGColors[size_t(Start)];
        if (Color == clNone)
            continue;
        Canvas->getBrush()->setColor(Color);
        Canvas->getPen()->setColor(Color);
        Canvas->DrawRect(
            TyRect{ClipRect.Left + Xs[size_t(Start)], ClipRect.Top, ClipRect.Left + Xs[size_t(p)], ClipRect.Bottom});
    }

    const auto ErrorColor = [] { return EditorColoring()->getValidationError()->getForegroundColor(); };
    for (int32_t p = TextOffset; p < TextLength;) {
        const int32_t Start = p;
        while (p < TextLength && FGColors[size_t(p)] == FGColors[size_t(Start)] &&
               Styles[size_t(p)] == Styles[size_t(Start)])
            ++p;
        TFontStyles Style = Styles[size_t(Start)];
        const bool Error = Style.contains(TFontStyle::fsStrikeOut);
        Style -= TFontStyle::fsStrikeOut;
        Canvas->getFont()->setColor(FGColors[size_t(Start)]);
        Canvas->getFont()->setStyle(Style);
        Canvas->DrawText(TyPoint{TextPoint.X + Xs[size_t(Start)], TextPoint.Y}, Text + Start, p - Start,
                         dXs.data() + Start + 1, Xs.data() + Start + 1);
        if (Error) {
            Canvas->getPen()->setColor(ErrorColor());
            Canvas->DrawSolidUnderline(TyPoint{TextPoint.X + Xs[size_t(Start)], CanvasCharHeightNoExtra},
                                       Xs[size_t(p)] - Xs[size_t(Start)]);
        }
    }

    if (Styles[size_t(TextLength)].contains(TFontStyle::fsStrikeOut)) {
        Canvas->getPen()->setColor(ErrorColor());
        Canvas->DrawSolidUnderline(TyPoint{TextPoint.X + Xs[size_t(TextLength)], CanvasCharHeightNoExtra},
                                   ClipRect.Right - Xs[size_t(TextLength)]);
    }
}
