/*
 * Measures and draws text on a QPainter in three ways: one line with accelerator marks, one line
 * shortened with dots, and text wrapped into rows. For accelerators GetTextParts cuts the text
 * into parts whose widths both place the line and advance the drawing position; for the dots
 * EllipsisText first looks for a text that fits. AlignText turns rectangle and size into the top
 * left corner, to which the ascent is added for the baseline that drawText wants. Width, Height
 * and Ascent read the painter's current font, so it must be set before they are called.
 */
#include "Drawing/TextLayout_y.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

// Lives at namespace scope because a part stores a pointer to its characters and not the
// characters.
const QChar AmpersandText[] = {QChar(u'&')};
const QString Dots = QStringLiteral("...");

// The painter's font and colour for the time of a layout.
class TyFontScope {
public:
    TyFontScope(QPainter *DC, const QFont &Font, const QColor &Color) : _DC(DC) {
        _DC->save();
        _DC->setFont(Font);
        _DC->setPen(Color);
    }
    ~TyFontScope() { _DC->restore(); }
    TyFontScope(const TyFontScope &) = delete;
    TyFontScope &operator=(const TyFontScope &) = delete;

private:
    QPainter *_DC;
};

int32_t Width(QPainter *DC, const QChar *Text, int32_t Count) {
    return qRound(QFontMetricsF(DC->font(), DC->device()).horizontalAdvance(QString(Text, Count)));
}

int32_t Height(QPainter *DC) {
    const QFontMetrics m(DC->font(), DC->device());
    return m.ascent() + m.descent();
}

int32_t Ascent(QPainter *DC) { return QFontMetrics(DC->font(), DC->device()).ascent(); }

void Emit(QPainter *DC, TyArrayOfPart &Parts, const QChar *Text, int32_t Count, bool Underscore, bool ShowAccelChar,
          QSize &Size) {
    TyPart part;
    part.Count = Count;
    // Apart from the ampersand, parts point into the caller's text, which must outlive them.
    part.Text = Text;
    part.TextWidth = Width(DC, Text, Count);
    // Without ShowAccelChar the mark is still cut out of the text; only the underline is left out.
    part.Underscore = Underscore && ShowAccelChar;
    Size.rwidth() += part.TextWidth;
    Parts.push_back(part);
}

// Emits the characters from S to P (exclusive), the first one as the
// accelerator when one is pending.
void EmitRun(QPainter *DC, TyArrayOfPart &Parts, const QChar *Text, int32_t S, int32_t P, bool Pending,
             bool ShowAccelChar, QSize &Size) {
    if (P <= S)
        return;
    if (Pending) {
        Emit(DC, Parts, Text + S, 1, true, ShowAccelChar, Size);
        if (P > S + 1)
            Emit(DC, Parts, Text + S + 1, P - S - 1, false, ShowAccelChar, Size);
    } else {
        Emit(DC, Parts, Text + S, P - S, false, ShowAccelChar, Size);
    }
}

} // namespace

void AlignText(const TyRect &Rect, int32_t W, int32_t H, TxCanvasHorzAlign HorzAlign, TxCanvasVertAlign VertAlign,
               int32_t &X, int32_t &Y) {
    switch (HorzAlign) {
    case TxCanvasHorzAlign::haLeft:
        X = Rect.Left;
        break;
    case TxCanvasHorzAlign::haCenter:
        // A text wider than the rectangle sticks out on both sides: at Left 10, Right 110 and W
        // 120, X is 0.
        X = Rect.Left + (Rect.Right - Rect.Left - W) / 2;
        break;
    case TxCanvasHorzAlign::haRight:
        X = Rect.Right - W;
        break;
    default:
        X = -1;
    }
    switch (VertAlign) {
    case TxCanvasVertAlign::vaTop:
        Y = Rect.Top;
        break;
    case TxCanvasVertAlign::vaCenter:
        Y = Rect.Top + (Rect.Bottom - Rect.Top - H) / 2;
        break;
    case TxCanvasVertAlign::vaBottom:
        Y = Rect.Bottom - H;
        break;
    default:
        Y = -1;
    }
}

void GetTextParts(QPainter *DC, const TyFont &Font, const QChar *Text, int32_t Count, bool ShowAccelChar,
                  bool UseAccelChar, TyArrayOfPart &Parts, QSize &Size) {
    TyFontScope scope(DC, Font.getHandle(), ToQColor(Font.Color));
    Parts.clear();
    Size = QSize(0, 0);
    if (!UseAccelChar) {
        Emit(DC, Parts, Text, Count, false, ShowAccelChar, Size);
    } else {
        // s is the start of the text not yet emitted, p the reading position; pending says that
        // the character at s follows a mark. With ShowAccelChar on, "S&ave && Go" gives "S", "a"
        // with Underscore, "ve ", "&" and " Go".
        int32_t p = 0, s = 0;
        bool pending = false;
        while (p < Count) {
            if (Text[p] != u'&') {
                ++p;
                continue;
            }
            EmitRun(DC, Parts, Text, s, p, pending, ShowAccelChar, Size);
            if (p + 1 < Count && Text[p + 1] == u'&') {
                Emit(DC, Parts, AmpersandText, 1, false, ShowAccelChar, Size);
                p += 2;
                pending = false;
            } else {
                // A final mark has nothing to mark: nothing is pending past
                // the end.
                ++p;
                pending = p < Count;
            }
            s = p;
        }
        EmitRun(DC, Parts, Text, s, p, pending, ShowAccelChar, Size);
    }
    Size.setHeight(Height(DC));
}

void CalcTextWithAccelerator(QPainter *DC, const TyFont &Font, const QChar *Text, int32_t Count, bool ShowAccelChar,
                             bool UseAccelChar, QSize &Size) {
    TyArrayOfPart parts;
    GetTextParts(DC, Font, Text, Count, ShowAccelChar, UseAccelChar, parts, Size);
}

void DrawTextWithAccelerator(QPainter *DC, const TyFont &Font, const TyRect &Rect, const QChar *Text, int32_t Count,
                             bool ShowAccelChar, bool UseAccelChar, TxCanvasHorzAlign HorzAlign,
                             TxCanvasVertAlign VertAlign) {
    if (Count == 0)
        return;
    TyArrayOfPart parts;
    QSize size;
    GetTextParts(DC, Font, Text, Count, ShowAccelChar, UseAccelChar, parts, size);
    int32_t x = 0, y = 0;
    AlignText(Rect, size.width(), size.height(), HorzAlign, VertAlign, x, y);
    const QFont plain = Font.getHandle();
    QFont underlined = plain;
    underlined.setUnderline(true);
    // GetTextParts has already restored the painter, so the font is set again before Ascent reads
    // it.
    TyFontScope scope(DC, plain, ToQColor(Font.Color));
    const int32_t ascent = Ascent(DC);
    for (const TyPart &part : parts) {
        DC->setFont(part.Underscore ? underlined : plain);
        DC->drawText(QPointF(x, y + ascent), QString(part.Text, part.Count));
        x += part.TextWidth;
    }
}

QString EllipsisText(QPainter *DC, const QChar *Text, int32_t Count, int32_t MaxWidth, int32_t LeftFactor,
                     int32_t RightFactor) {
    const QString whole(Text, Count);
    if (Count == 0 || Width(DC, Text, Count) <= MaxWidth)
        return whole;
    LeftFactor = std::max(LeftFactor, 0);
    RightFactor = std::max(RightFactor, 0);
    // The split divides by the sum of the factors.
    if (LeftFactor == 0 && RightFactor == 0)
        LeftFactor = RightFactor = 1;
    // The characters are shared out by the factors, 9 characters at 2 to 1 as 6 and 3; the product
    // is taken in 64 bits against overflow.
    int32_t l = int32_t(int64_t(LeftFactor) * Count / (int64_t(LeftFactor) + RightFactor));
    int32_t r = Count - l;
    int64_t c = 1;
    QString candidate = Dots;
    // Each round removes at least one character, so the loop ends; when nothing else fits, the
    // dots alone are returned, even if wider than MaxWidth.
    while (l > 0 || r > 0) {
        if (LeftFactor == 0) {
            l = 0;
            r = std::max(r - 1, 0);
        } else if (RightFactor == 0) {
            l = std::max(l - 1, 0);
            r = 0;
        } else {
            bool shrank = false;
            // The left side shrinks when c is a multiple of RightFactor and the right side when c
            // is a multiple of LeftFactor, which keeps the ratio. For 2 to 1, starting at 6 and 3,
            // the rounds give 5 and 3, 4 and 2, 3 and 2, 2 and 1.
            while (!shrank) {
                if (c % RightFactor == 0 && l > 0) {
                    --l;
                    shrank = true;
                }
                if (c % LeftFactor == 0 && r > 0) {
                    --r;
                    shrank = true;
                }
                ++c;
            }
        }
        candidate = whole.left(l) + Dots + whole.right(r);
        if (Width(DC, candidate.constData(), int32_t(candidate.size())) <= MaxWidth)
            break;
    }
    return candidate;
}

void DrawTextWithEllipsis(QPainter *DC, const TyFont &, const TyRect &Rect, const QChar *Text, int32_t Count,
                          TxCanvasHorzAlign HorzAlign, TxCanvasVertAlign VertAlign, int32_t LeftFactor,
                          int32_t RightFactor) {
    if (Count == 0)
        return;
    // Uses the font and pen already set on the painter, so the caller must set them before.
    const QString text = EllipsisText(DC, Text, Count, Rect.Right - Rect.Left, LeftFactor, RightFactor);
    int32_t x = 0, y = 0;
    AlignText(Rect, Width(DC, text.constData(), int32_t(text.size())), Height(DC), HorzAlign, VertAlign, x, y);
    DC->drawText(QPointF(x, y + Ascent(DC)), text);
}

void WrapText(QPainter *DC, const TyFont &Font, const TyRect &Rect, const QChar *Text, int32_t Count,
              bool BreatheExtraParagraph, bool Draw, TyRect &Bounds) {
    // Bounds starts empty at the top left and grows only with words, so blanks and line breaks at
    // the end add nothing.
    Bounds = TyRect{Rect.Left, Rect.Top, Rect.Left, Rect.Top};
    if (Count == 0)
        return;
    TyFontScope scope(DC, Font.getHandle(), ToQColor(Font.Color));
    const QFontMetricsF metrics(DC->font(), DC->device());
    const int32_t spaceWidth = qRound(metrics.horizontalAdvance(QChar(u' ')));
    const int32_t lineHeight = Height(DC) + 2;
    const int32_t ascent = Ascent(DC);
    int32_t x = Rect.Left, y = Rect.Top;
    bool open = false;
    int32_t wordStart = 0, wordX = 0;
    int32_t i = 0;
    // Finishes the open word, which runs from wordStart up to i; hence it must be called before i
    // moves on. With Draw false only Bounds changes, so measuring and drawing break the rows
    // alike.
    auto close = [&]() {
        if (!open)
            return;
        open = false;
        if (Draw)
            DC->drawText(QPointF(wordX, y + 1 + ascent), QString(Text + wordStart, i - wordStart));
        Bounds.Right = std::max(Bounds.Right, x + 1);
        Bounds.Bottom = std::max(Bounds.Bottom, y + lineHeight);
    };
    while (i < Count) {
        const QChar ch = Text[i];
        if (ch == u'\t' || ch == u' ') {
            close();
            x += spaceWidth;
            ++i;
            continue;
        }
        if (ch == u'\n' || ch == u'\r') {
            close();
            y += BreatheExtraParagraph ? lineHeight * 3 / 2 : lineHeight;
            x = Rect.Left;
            if (ch == u'\r' && i + 1 < Count && Text[i + 1] == u'\n')
                ++i;
            ++i;
            continue;
        }
        const int32_t n = ch.isHighSurrogate() && i + 1 < Count && Text[i + 1].isLowSurrogate() ? 2 : 1;
        const int32_t w = qRound(metrics.horizontalAdvance(QString(Text + i, n)));
        // At the start of a row every character stays, even one wider than
        // the row: otherwise it would start new rows for ever.
        if (x + w < Rect.Right || x == Rect.Left) {
            if (!open) {
                open = true;
                wordStart = i;
                wordX = x;
            }
            x += w;
            i += n;
            continue;
        }
        if (!open) {
            // i stays, so the same character is tried again at the start of the next row; the
            // blanks before it stay behind on the old one.
            y += lineHeight;
            x = Rect.Left;
        } else if (wordX == Rect.Left) {
            // The word already fills the row from its start, so it is broken here and its rest
            // goes on in the next row.
            close();
            y += lineHeight;
            x = Rect.Left;
        } else {
            // The whole word moves to the next row.
            open = false;
            // Nothing of the word has been drawn yet, so going back is enough. With a row of 50
            // and every character 10 wide, "ab cdef" moves "cdef" to the second row, because d
            // would reach 50.
            i = wordStart;
            y += lineHeight;
            x = Rect.Left;
        }
    }
    // A word that ends the text has no blank or line break behind it to close it.
    close();
}
