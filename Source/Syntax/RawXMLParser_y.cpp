#include "Syntax/RawXMLParser_y.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

bool IsXMLWhitespace(char16_t C) { return C == u'\t' || C == u'\n' || C == u'\r' || C == u' '; }

bool StartsWith(const char16_t *P, Int64 I, Int64 N, std::u16string_view Text) {
    return N - I >= Int64(Text.size()) && std::u16string_view(P + I, Text.size()) == Text;
}

// The first index from I on whose unit is one of Cs, or N. Eight units at a
// time where the processor can: names, attribute values and character data
// are runs of units the scan only passes over.
template <char16_t... Cs>
inline Int64 FindFirstOf(const char16_t *P, Int64 I, Int64 N) {
#ifdef __SSE2__
    while (N - I >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P + I));
        __m128i hit = _mm_setzero_si128();
        ((hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, _mm_set1_epi16(short(Cs))))), ...);
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0)
            return I + __builtin_ctz(unsigned(mask)) / 2;
        I += 8;
    }
#endif
    while (I < N && ((P[I] != Cs) && ...))
        ++I;
    return I;
}

// The first index from I on whose unit is C, or N.
inline Int64 FindUnit(const char16_t *P, Int64 I, Int64 N, char16_t C) {
#ifdef __SSE2__
    const __m128i c = _mm_set1_epi16(short(C));
    while (N - I >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P + I));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(v, c));
        if (mask != 0)
            return I + __builtin_ctz(unsigned(mask)) / 2;
        I += 8;
    }
#endif
    while (I < N && P[I] != C)
        ++I;
    return I;
}

} // namespace

bool CyRawXMLParser::ParseXML(const char16_t *P, Int64 Count, int32_t &Delta, int32_t &DeltaMin,
                              int32_t &DeltaMax) {
    if (!P)
        P = u"";
    const Int64 n = Count;
    int32_t d = 0, dMin = 0, dMax = 0;
    const auto up = [&] { dMax = std::max(dMax, ++d); };
    const auto down = [&] { dMin = std::min(dMin, --d); };
    Int64 i = 0, t = 0;

    if (StartsWith(P, 0, n, u"<?xml") && (n == 5 || IsXMLWhitespace(P[5]) || P[5] == u'?')) {
        up();
        i = 5;
        while (i < n && P[i] != u'?')
            ++i;
        if (i == n || i + 1 >= n || P[i + 1] != u'>')
            return false;
        down();
        t = i += 2;
    }

    while (i < n) {
        if (P[i] == u'<') {
            if (i + 1 >= n || P[i + 1] == u'!' || P[i + 1] == u'?')
                return false;
            if (P[i + 1] == u'/') {
                if (t < i) {
                    up();
                    down();
                }
                i = FindFirstOf<u'/', u'<', u'>'>(P, i + 2, n);
                if (i >= n)
                    return false;
                if (P[i] == u'>') {
                    down();
                    t = ++i;
                }
                continue;
            }
            up();
            ++i;
            bool attributes = false;
            for (;;) {
                // Units other than these only move the scan on.
                i = FindFirstOf<u'"', u'\'', u'\t', u'\n', u'\r', u' ', u'/', u'>', u'<'>(P, i, n);
                if (i >= n)
                    return false;
                const char16_t c = P[i];
                if (c == u'"' || c == u'\'') {
                    if (!attributes) {
                        ++i;
                        continue;
                    }
                    const Int64 close = FindUnit(P, i + 1, n, c);
                    if (close == n)
                        return false;
                    i = close + 1;
                    continue;
                }
                if (IsXMLWhitespace(c)) {
                    attributes = true;
                    ++i;
                    continue;
                }
                if (c == u'/') {
                    if (i + 1 >= n)
                        return false;
                    if (P[i + 1] == u'>') {
                        down();
                        t = i += 2;
                        break;
                    }
                    ++i;
                    continue;
                }
                if (c == u'>') {
                    t = ++i;
                    break;
                }
                // What is left is "<": inside a tag it is an unclosed tag,
                // which the tokenizer decides.
                return false;
            }
            continue;
        }
        // Character data up to the next "<".
        while ((i = FindFirstOf<u'<', u'&'>(P, i, n)) < n && P[i] == u'&') {
            static const std::u16string_view references[] = {u"&amp;", u"&apos;", u"&gt;", u"&lt;", u"&quot;"};
            const auto found = std::find_if(std::begin(references), std::end(references),
                                            [&](std::u16string_view R) { return StartsWith(P, i, n, R); });
            if (found == std::end(references))
                return false;
            i += Int64(found->size());
            if (i == n)
                return false;
        }
        if (i == n)
            return false;
    }
    Delta = d;
    DeltaMin = dMin;
    DeltaMax = dMax;
    return true;
}
