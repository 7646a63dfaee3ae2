// The list-box kind: a row's segments are collected, then drawn together so
// that a row too narrow for them ends in "...   " after whole characters.
#include "Windows/BoundViews/XMLDOMNodePainter_y.h"

#include "Drawing/Canvas_xT.h"

namespace {
// The room is measured with the plain mark, the drawn mark has its spaces.
const QString cListBoxEllipsis = QStringLiteral("...");
const QString cListBoxCutMark = QStringLiteral("...   ");
} // namespace

CyXMLDOMNodePainter1::CyXMLDOMNodePainter1(const Ref<IxCanvas> &Canvas, int32_t ClientWidth,
                                           const Ref<IyColorManagerGroup> &ColorGroup,
                                           const TyXMLDOMNodePainterOptions &Options,
                                           const Ref<IyXMLColoring> &XMLColoring)
    : CyXMLDOMNodePainter(Options, XMLColoring), _Canvas(Canvas), _ClientWidth(ClientWidth), _ColorGroup(ColorGroup) {}

int32_t CyXMLDOMNodePainter1::TextWidth(const QString &Text, TFontStyles FontStyles) {
    // A bold or underlined segment is measured in its own style, so that the
    // next one starts where it really ends.
    const Ref<IxFont> font = _Canvas->getFont();
    const TFontStyles before = font->getStyle();
    if (before != FontStyles)
        font->setStyle(FontStyles);
    QSize size;
    _Canvas->TextSize(Text.constData(), int32_t(Text.size()), false, size);
    if (before != FontStyles)
        font->setStyle(before);
    return size.width();
}

void CyXMLDOMNodePainter1::PaintLiteralText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QChar *P,
                                            int32_t TextLength, TFontStyles FontStyles, bool, TyTUCCorners) {
    TPaintMarkup markup;
    markup.X = X;
    markup.Y = Y;
    markup.FontStyles = FontStyles;
    markup.ItemMarkup = ItemMarkup;
    markup.Text = QString(P, TextLength);
    X += TextWidth(markup.Text, FontStyles);
    _Width = X;
    _PaintMarkups.push_back(std::move(markup));
}

void CyXMLDOMNodePainter1::DrawSegment(const TPaintMarkup &Markup, const QString &Text) {
    const Ref<IxFont> font = _Canvas->getFont();
    font->setColor(Markup.ItemMarkup->getForegroundColor());
    font->setStyle(Markup.FontStyles);
    _Canvas->DrawTextWithBackground(TyPoint{Markup.X, Markup.Y}, Text.constData(), int32_t(Text.size()),
                                    Markup.ItemMarkup->getBackgroundColor());
}

void CyXMLDOMNodePainter1::FinishPainting() {
    const TFontStyles style = _Canvas->getFont()->getStyle();
    const int32_t ellipsis = TextWidth(cListBoxEllipsis, {});
    bool fits = true;
    for (const TPaintMarkup &m : _PaintMarkups)
        if (m.X + TextWidth(m.Text, m.FontStyles) >= _ClientWidth) {
            fits = false;
            break;
        }
    for (const TPaintMarkup &m : _PaintMarkups) {
        if (fits || m.X + TextWidth(m.Text, m.FontStyles) + ellipsis < _ClientWidth) {
            DrawSegment(m, m.Text);
            continue;
        }
        // The first segment without room for itself and the mark: as many
        // whole characters as leave room for it, then the mark.
        const int32_t n = int32_t(m.Text.size());
        int32_t k = 1;
        while (k < n && m.X + TextWidth(m.Text.left(k), m.FontStyles) + ellipsis < _ClientWidth)
            ++k;
        const QString head = m.Text.left(k - 1);
        if (!head.isEmpty())
            DrawSegment(m, head);
        TPaintMarkup mark = m;
        mark.X = m.X + (head.isEmpty() ? 0 : TextWidth(head, m.FontStyles));
        DrawSegment(mark, cListBoxCutMark);
        break;
    }
    _Canvas->getFont()->setStyle(style);
}
