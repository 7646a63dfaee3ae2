#include "Collections/GraphemeClusters_y.h"

#include <QChar>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

bool IsInRange(char16_t U, char16_t From, char16_t To) { return U >= From && U <= To; }

// A boundary that the pair of units around Pos decides without their
// neighbours: neither is half of a pair, a joiner, a prepending character
// or a conjoining jamo, and the second is no mark. Letters of most scripts
// (Cyrillic, Greek, CJK) stand apart this way.
bool IsSureClusterBoundary(const char16_t *Text, int32_t Count, int32_t Pos) {
    if (IsPlainClusterBoundary(Text, Count, Pos))
        return true;
    const char16_t u = Text[Pos], v = Text[Pos - 1];
    if (QChar::isSurrogate(u) || QChar::isSurrogate(v) || v == u'\r')
        return false;
    // Prepending characters, a zero-width joiner (an emoji sequence goes on
    // after it) and a leading jamo hold on to what follows.
    if (IsInRange(v, 0x0600, 0x0605) || v == 0x06DD || v == 0x070F || IsInRange(v, 0x0890, 0x0891) || v == 0x08E2 ||
        v == 0x0D4E || v == 0x200D || IsInRange(v, 0x1100, 0x115F) || IsInRange(v, 0xA960, 0xA97C))
        return false;
    // Conjoining jamo and the characters that extend a cluster without
    // being marks.
    if (IsInRange(u, 0x1100, 0x11FF) || IsInRange(u, 0xA960, 0xA97F) || IsInRange(u, 0xD7B0, 0xD7FF) || u == 0x200C ||
        u == 0x200D || u == 0xFF9E || u == 0xFF9F || u == 0x0E33 || u == 0x0EB3)
        return false;
    switch (QChar::category(char32_t(u))) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return false;
    default:
        return true;
    }
}

// The stretch around Pos between the sure boundaries on either side of it:
// what lies outside does not change a boundary inside.
struct TyClusterStretch {
    int32_t From;
    int32_t To;
};

TyClusterStretch StretchAround(const char16_t *Text, int32_t Count, int32_t Pos) {
    int32_t from = std::clamp(Pos - 1, 0, Count);
    while (!IsSureClusterBoundary(Text, Count, from))
        --from;
    int32_t to = std::clamp(Pos + 1, 0, Count);
    while (!IsSureClusterBoundary(Text, Count, to))
        ++to;
    return {from, to};
}

QTextBoundaryFinder FinderOver(const char16_t *Text, const TyClusterStretch &S) {
    return QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, reinterpret_cast<const QChar *>(Text + S.From),
                               S.To - S.From);
}

} // namespace

bool IsClusterBoundary(const char16_t *Text, int32_t Count, int32_t Pos) {
    if (IsSureClusterBoundary(Text, Count, Pos))
        return true;
    const TyClusterStretch s = StretchAround(Text, Count, Pos);
    QTextBoundaryFinder finder = FinderOver(Text, s);
    finder.setPosition(Pos - s.From);
    return finder.isAtBoundary();
}

int32_t NextClusterBoundary(const char16_t *Text, int32_t Count, int32_t Pos) {
    if (Pos >= Count)
        return Count;
    if (Pos < 0)
        return 0;
    if (IsSureClusterBoundary(Text, Count, Pos + 1))
        return Pos + 1;
    const TyClusterStretch s = StretchAround(Text, Count, Pos + 1);
    QTextBoundaryFinder finder = FinderOver(Text, s);
    finder.setPosition(Pos - s.From);
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? s.To : s.From + int32_t(next);
}

int32_t PrevClusterBoundary(const char16_t *Text, int32_t Count, int32_t Pos) {
    if (Pos <= 0)
        return 0;
    if (Pos > Count)
        return Count;
    if (IsSureClusterBoundary(Text, Count, Pos - 1))
        return Pos - 1;
    const TyClusterStretch s = StretchAround(Text, Count, Pos - 1);
    QTextBoundaryFinder finder = FinderOver(Text, s);
    finder.setPosition(Pos - s.From);
    const qsizetype prev = finder.toPreviousBoundary();
    return prev < 0 ? s.From : s.From + int32_t(prev);
}
