#include "Drawing/CharWidths_y.h"

#include "Collections/Assert_y.h"
#include "Collections/Exception_y.h"
#include "Collections/GraphemeClusters_y.h"
#include "Collections/ResourceStrings_y.h"

#include <QFontInfo>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

const ResourceString SInvalidTabWidth("CharWidths_y", "The tab width must be at least one pixel (%d).");

QFont PainterFont(const Ref<IxDC> &DC) {
    QPainter *p = DC->getDC();
    return p ? p->font() : QFont();
}

QTextOption ShapedOption() {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(299);
    return option;
}

// Inside a cluster only a spacing mark takes room of its own: the others
// (combining marks, joiners, emoji modifiers, the second regional
// indicator) are drawn into the first character's cell.
bool TakesRoomInCluster(char32_t CodePoint) { return QChar::category(CodePoint) == QChar::Mark_SpacingCombining; }

// A cluster of more than one unit needs a unit from U+0300 on: a text
// without one (most lines) is measured unit by unit.
[[gnu::noinline]] bool HasUnitFrom0300(const char16_t *Text, int32_t Count) {
    int32_t i = 0;
#ifdef __SSE2__
    const __m128i below = _mm_set1_epi16(short(0x2FF));
    __m128i over = _mm_setzero_si128();
    for (; Count - i >= 8; i += 8)
        over = _mm_or_si128(over, _mm_subs_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(Text + i)), below));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(over, _mm_setzero_si128())) != 0xFFFF)
        return true;
#endif
    for (; i < Count; ++i)
        if (Text[i] >= 0x300)
            return true;
    return false;
}

} // namespace

CyCharWidths::CyCharWidths(const Ref<IxDC> &DC)
    : _DC(DC), _Font(PainterFont(DC)), _Metrics(_Font, DC->getDC() ? DC->getDC()->device() : nullptr) {
    if (QPainter *p = DC->getDC()) {
        const QFontMetrics m(_Font, p->device());
        _DefaultCharHeight = m.ascent() + m.descent();
        _DefaultCharHeightAscent = m.leading() + m.ascent();
        _DefaultCharHeightDescent = m.descent();
        _DefaultCharWidth = qRound(_Metrics.averageCharWidth());
        _DefaultCharWidthFixed = QFontInfo(_Font).fixedPitch();
        _Ascent = _Metrics.ascent();
        _Descent = _Metrics.descent();
    }
}

int32_t CyCharWidths::Measure(char16_t Unit) {
    yAssert(_DC->getDC() != nullptr, __FILE__, __LINE__);
    ++_MeasureCount;
    return qRound(_Metrics.horizontalAdvance(QChar(Unit)));
}

int32_t CyCharWidths::MeasurePair(char32_t CodePoint) {
    auto it = _PairWidths.find(CodePoint);
    if (it != _PairWidths.end())
        return it->second;
    yAssert(_DC->getDC() != nullptr, __FILE__, __LINE__);
    ++_MeasureCount;
    const int32_t w = qRound(_Metrics.horizontalAdvance(QString::fromUcs4(&CodePoint, 1)));
    _PairWidths.emplace(CodePoint, w);
    return w;
}

int32_t &CyCharWidths::WidthSlot(char16_t Unit) {
    std::unique_ptr<int32_t[]> &page = _CharWidthPages[Unit >> 8];
    if (!page) {
        page.reset(new int32_t[256]);
        std::fill_n(page.get(), 256, -1);
    }
    return page[Unit & 0xFF];
}

int32_t CyCharWidths::getCharWidths(int32_t Offset) {
    int32_t &w = WidthSlot(char16_t(Offset & 0xFFFF));
    if (w < 0)
        w = Measure(char16_t(Offset & 0xFFFF));
    return w;
}

void CyCharWidths::setCharWidths(int32_t Offset, int32_t CharWidth) {
    WidthSlot(char16_t(Offset & 0xFFFF)) = CharWidth;
    _UniformASCIIWidth = -2;
}

int32_t CyCharWidths::UniformASCIIWidth() {
    if (_UniformASCIIWidth == -2) {
        const int32_t first = getCharWidths(u'!');
        _UniformASCIIWidth = first;
        for (char16_t c = u'!'; c <= u'~'; ++c)
            if (getCharWidths(c) != first)
                _UniformASCIIWidth = -1;
    }
    return _UniformASCIIWidth;
}

Int64 CyCharWidths::TextWidth(const QChar *Text, int32_t Count, int32_t TabWidth, int32_t WhitespaceWidth,
                              Int64 StartX) {
    yAssert(Text != nullptr || Count == 0, __FILE__, __LINE__);
    if (TabWidth < 1)
        throw QuintleException(yString::Format(SInvalidTabWidth, {TabWidth}));
    const char16_t *p = reinterpret_cast<const char16_t *>(Text);
    const bool clusters = HasUnitFrom0300(p, Count);
    Int64 x = StartX;
    int32_t i = 0;
#ifdef __SSE2__
    // Eight units at a time while they are spaces and printable ASCII of
    // one advance, as in a fixed-pitch font: a long line is mostly those.
    // The spaces are counted per lane and added in before a unit that
    // needs the x reached (a tab) and at the end.
    const int32_t ascii = UniformASCIIWidth();
    const __m128i bang = _mm_set1_epi16(short(u'!')), span = _mm_set1_epi16(short(u'~' - u'!'));
    const __m128i space = _mm_set1_epi16(short(u' '));
    __m128i spaces = _mm_setzero_si128();
    Int64 blocks = 0;
    const auto addBlocks = [&] {
        // A lane counts at most one space per block: summed before 32767
        // blocks, it never overflows.
        const __m128i pairs = _mm_madd_epi16(spaces, _mm_set1_epi16(1));
        alignas(16) int32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i *>(lanes), pairs);
        const Int64 n = Int64(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
        x += n * WhitespaceWidth + (8 * blocks - n) * ascii;
        spaces = _mm_setzero_si128();
        blocks = 0;
    };
#endif
    while (i < Count) {
#ifdef __SSE2__
        // A block right after a prepending character may continue its
        // cluster; units after plain ASCII never do.
        if (ascii >= 0 && Count - i >= 8 && (i == 0 || p[i - 1] < 0x600)) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
            // Printable: v - "!" is at most "~" - "!", unsigned.
            const __m128i printable = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, bang), span),
                                                      _mm_setzero_si128());
            const __m128i blank = _mm_cmpeq_epi16(v, space);
            if (_mm_movemask_epi8(_mm_or_si128(printable, blank)) == 0xFFFF) {
                spaces = _mm_sub_epi16(spaces, blank);
                i += 8;
                if (++blocks == 32767)
                    addBlocks();
                continue;
            }
        }
        if (blocks > 0)
            addBlocks();
#endif
        // One character as TextExtent measures it.
        if (clusters && i > 0 && !IsPlainClusterBoundary(p, Count, i) && !IsClusterBoundary(p, Count, i)) {
            const char16_t ch = p[i++];
            const bool pair = QChar::isHighSurrogate(ch) && i < Count && QChar::isLowSurrogate(p[i]);
            const char32_t codePoint = pair ? QChar::surrogateToUcs4(ch, p[i++]) : char32_t(ch);
            if (TakesRoomInCluster(codePoint))
                x += pair ? MeasurePair(codePoint) : getCharWidths(ch);
            continue;
        }
        const char16_t ch = p[i++];
        if (ch == u'\t') {
            x += TabWidth - x % TabWidth;
        } else if (ch == u' ') {
            x += WhitespaceWidth;
        } else if (QChar::isHighSurrogate(ch) && i < Count && QChar::isLowSurrogate(p[i])) {
            x += MeasurePair(QChar::surrogateToUcs4(ch, p[i]));
            ++i;
        } else {
            int32_t &w = WidthSlot(ch);
            if (w < 0)
                w = Measure(ch);
            x += w;
        }
    }
#ifdef __SSE2__
    if (blocks > 0)
        addBlocks();
#endif
    return x;
}

const QRawFont &CyCharWidths::getRawFont() {
    if (!_RawFontMade) {
        _RawFont = QRawFont::fromFont(_Font);
        _RawFontMade = true;
    }
    return _RawFont;
}

qreal CyCharWidths::getTextAdvance(const QString &Text) {
    // Bounded: a long scroll meets many numbers, each drawn again only while
    // it is in view.
    constexpr size_t Kept = 4096;
    if (const auto it = _TextAdvances.find(Text); it != _TextAdvances.end())
        return it->second;
    if (_TextAdvances.size() >= Kept)
        _TextAdvances.clear();
    const qreal advance = _Metrics.horizontalAdvance(Text);
    _TextAdvances.emplace(Text, advance);
    return advance;
}

void CyCharWidths::TextExtent(const QChar *Text, int32_t Count, int32_t NewlineWidth, int32_t TabWidth,
                              int32_t WhitespaceWidth, int32_t WindowWidth, TyArrayOfInteger &dXs, TyArrayOfInt64 &Xs,
                              Int64 StartX) {
    yAssert(Text != nullptr || Count == 0, __FILE__, __LINE__);
    // Tab stops divide by the tab width.
    if (TabWidth < 1)
        throw QuintleException(yString::Format(SInvalidTabWidth, {TabWidth}));
    Xs.resize(size_t(Count) + 3);
    dXs.resize(size_t(Count) + 3);
    Xs[0] = StartX;
    dXs[0] = 0;
    const char16_t *units = reinterpret_cast<const char16_t *>(Text);
    const bool clusters = HasUnitFrom0300(units, Count);
    for (int32_t i = 1; i <= Count; ++i) {
        const char16_t ch = Text[i - 1].unicode();
        const Int64 x = Xs[i - 1];
        int32_t advance;
        if (ch == u'\t') {
            advance = int32_t(TabWidth - x % TabWidth);
        } else if (ch == u' ') {
            advance = WhitespaceWidth;
        } else if (QChar::isHighSurrogate(ch) && i < Count && Text[i].isLowSurrogate()) {
            // A pair is one character: its width goes to the first half.
            advance = MeasurePair(QChar::surrogateToUcs4(ch, Text[i].unicode()));
            Xs[i] = x + advance;
            dXs[i] = advance;
            ++i;
            Xs[i] = Xs[i - 1];
            dXs[i] = 0;
            continue;
        } else {
            int32_t &w = WidthSlot(ch);
            if (w < 0)
                w = Measure(ch);
            advance = w;
        }
        Xs[i] = x + advance;
        dXs[i] = advance;
    }
    if (clusters)
        MergeClusters(units, Count, TabWidth, dXs, Xs);
    FinishTextExtent(Count, NewlineWidth, WindowWidth, dXs, Xs);
}

void CyCharWidths::MergeClusters(const char16_t *Text, int32_t Count, int32_t TabWidth, TyArrayOfInteger &dXs,
                                 TyArrayOfInt64 &Xs) {
    // A cluster is one cell: what follows its first character adds nothing,
    // spacing marks aside. The edges after it move; a tab's advance follows.
    for (int32_t i = 1; i <= Count; ++i) {
        const char16_t ch = Text[i - 1];
        const Int64 x = Xs[i - 1];
        int32_t advance = dXs[i];
        if (i > 1 && (ch >= 0x300 || Text[i - 2] >= 0x600) && !IsClusterBoundary(Text, Count, i - 1)) {
            const bool pair = QChar::isHighSurrogate(ch) && i < Count && QChar::isLowSurrogate(Text[i]);
            if (!TakesRoomInCluster(pair ? QChar::surrogateToUcs4(ch, Text[i]) : char32_t(ch)))
                advance = 0;
        } else if (ch == u'\t') {
            advance = int32_t(TabWidth - x % TabWidth);
        }
        Xs[i] = x + advance;
        dXs[i] = advance;
    }
}

void CyCharWidths::TextExtent__Uniscribe__(const QChar *Text, int32_t Count, int32_t NewlineWidth, int32_t TabWidth,
                                           int32_t WhitespaceWidth, int32_t WindowWidth, TyArrayOfInteger &dXs,
                                           TyArrayOfInt64 &Xs) {
    UniscribeTextExtent(_DC->getDC(), Text, Count, NewlineWidth, TabWidth, WhitespaceWidth, WindowWidth, dXs, Xs);
}

void FinishTextExtent(int32_t Count, int32_t NewlineWidth, int32_t WindowWidth, TyArrayOfInteger &dXs,
                      TyArrayOfInt64 &Xs) {
    Xs[size_t(Count) + 1] = Xs[size_t(Count)] + NewlineWidth;
    dXs[size_t(Count) + 1] = NewlineWidth;
    Xs[size_t(Count) + 2] = WindowWidth;
    // The line may end far right of the window: the gap is then none.
    dXs[size_t(Count) + 2] = int32_t(std::max<Int64>(0, WindowWidth - Xs[size_t(Count) + 1]));
}

void UniscribeTextExtent(QPainter *DC, const QChar *Text, int32_t Count, int32_t NewlineWidth, int32_t, int32_t,
                         int32_t WindowWidth, TyArrayOfInteger &dXs, TyArrayOfInt64 &Xs) {
    Xs.assign(size_t(Count) + 3, 0);
    dXs.assign(size_t(Count) + 3, 0);
    if (Count > 0) {
        QTextLayout layout(QString(Text, Count), DC ? DC->font() : QFont(), DC ? DC->device() : nullptr);
        layout.setTextOption(ShapedOption());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        for (int32_t i = 1; i <= Count; ++i) {
            // Inside a cluster a character has no edge of its own: the last
            // character of the cluster carries the whole width.
            if (i == Count || layout.isValidCursorPosition(i))
                Xs[i] = i == Count ? qRound(line.naturalTextWidth()) : qRound(line.cursorToX(i));
            else
                Xs[i] = Xs[i - 1];
            dXs[i] = int32_t(Xs[i] - Xs[i - 1]);
        }
    }
    FinishTextExtent(Count, NewlineWidth, WindowWidth, dXs, Xs);
}

void UniscribeTextOut(QPainter *DC, const TyPoint &Point, const QChar *Text, int32_t Count) {
    QTextLayout layout(QString(Text, Count), DC->font(), DC->device());
    layout.setTextOption(ShapedOption());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    line.setPosition(QPointF(0, 0));
    layout.draw(DC, QPointF(Point.X, Point.Y));
}
