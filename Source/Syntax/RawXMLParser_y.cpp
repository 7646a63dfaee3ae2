#include "Syntax/RawXMLParser_y.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The scan reads UTF-16 units (U char16_t) or the bytes of a one-byte text
// (U uint8_t), which are the same characters: the markup it looks for is
// all below 128.
template <class U> bool IsXMLWhitespace(U C) { return C == u'\t' || C == u'\n' || C == u'\r' || C == u' '; }

template <class U> bool StartsWith(const U *P, Int64 I, Int64 N, std::u16string_view Text) {
    if (N - I < Int64(Text.size()))
        return false;
    for (size_t k = 0; k < Text.size(); ++k)
        if (P[I + Int64(k)] != Text[k])
            return false;
    return true;
}

// The first index from I on whose unit is one of Cs, or N. Eight units (16
// bytes) at a time where the processor can: names, attribute values and
// character data are runs of units the scan only passes over.
template <char16_t... Cs, class U> inline Int64 FindFirstOf(const U *P, Int64 I, Int64 N) {
#ifdef __SSE2__
    constexpr Int64 step = 16 / Int64(sizeof(U));
    while (N - I >= step) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P + I));
        __m128i hit = _mm_setzero_si128();
        if constexpr (sizeof(U) == 1)
            ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, _mm_set1_epi8(char(Cs))))), ...);
        else
            ((hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, _mm_set1_epi16(short(Cs))))), ...);
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0)
            return I + __builtin_ctz(unsigned(mask)) / Int64(sizeof(U));
        I += step;
    }
#endif
    while (I < N && ((P[I] != Cs) && ...))
        ++I;
    return I;
}

template <class U> Int64 TagEndOf(const U *P, Int64 I, Int64 N, bool Declaration, bool &Empty);

} // namespace

Int64 CyRawXMLParser::TagEnd(const char16_t *P, Int64 I, Int64 N, bool Declaration, bool &Empty) {
    return TagEndOf(P, I, N, Declaration, Empty);
}

namespace {

template <class U> Int64 TagEndOf(const U *P, Int64 I, Int64 N, bool Declaration, bool &Empty) {
    Empty = false;
    // A declaration has no name part: its attributes begin at once.
    bool attributes = Declaration;
    for (;;) {
        // Units other than these only move the scan on; quotes among them
        // are plain characters until an "=" opens a value.
        I = FindFirstOf<u'\t', u'\n', u'\r', u' ', u'=', u'/', u'?', u'>', u'<', 0>(P, I, N);
        if (I >= N || P[I] == u'<' || P[I] == 0)
            return -1;
        const U c = P[I++];
        if (IsXMLWhitespace(c)) {
            attributes = true;
        } else if (c == u'=' && attributes) {
            while (I < N && IsXMLWhitespace(P[I]))
                ++I;
            if (I < N && (P[I] == u'"' || P[I] == u'\'')) {
                const Int64 close = P[I] == u'"' ? FindFirstOf<u'"', 0>(P, I + 1, N)
                                                 : FindFirstOf<u'\'', 0>(P, I + 1, N);
                if (close == N || P[close] == 0)
                    return -1;
                I = close + 1;
            }
        } else if (I < N && P[I] == u'>' && (Declaration ? c == u'?' : c == u'/')) {
            Empty = !Declaration;
            return I + 1;
        } else if (c == u'>' && !Declaration) {
            return I;
        }
    }
}

// The index after the "-->" (C '-') or "]]>" (C ']') that ends a comment
// or CDATA section whose body begins at I, -1 when the line ends first.
template <char16_t C, class U> Int64 SectionEnd(const U *P, Int64 I, Int64 N) {
    for (;; ++I) {
        I = FindFirstOf<C, 0>(P, I, N);
        if (I >= N || P[I] == 0)
            return -1;
        if (I + 2 < N && P[I + 1] == C && P[I + 2] == u'>')
            return I + 3;
    }
}

// The index after the "?>" that ends a processing instruction whose
// target begins at I, -1 when the line ends first.
template <class U> Int64 InstructionEnd(const U *P, Int64 I, Int64 N) {
    for (;; ++I) {
        I = FindFirstOf<u'?', 0>(P, I, N);
        if (I >= N || P[I] == 0)
            return -1;
        if (I + 1 < N && P[I + 1] == u'>')
            return I + 2;
    }
}

// The end of a start tag's name token from I on, where the tokenizer ends
// it: at white space, ">", "<", "/>" or the line's zero; a "/" before
// anything else is part of the name.
template <class U> Int64 TagNameEnd(const U *P, Int64 I, Int64 N) {
    for (;; ++I) {
        I = FindFirstOf<u'\t', u'\n', u'\r', u' ', u'>', u'<', u'/', 0>(P, I, N);
        if (I >= N || P[I] != u'/' || (I + 1 < N && P[I + 1] == u'>'))
            return I;
    }
}

// The scan of ParseXML; with Places, the restart places as well; with
// Names, the tags' names.
template <bool Record, class U>
bool ParseRawXML(const U *P, Int64 Count, int32_t &Delta, int32_t &DeltaMin, int32_t &DeltaMax,
                 std::vector<CyRawXMLParser::TyPlace> *Places, int32_t Spacing,
                 std::vector<CyRawXMLParser::TyTagName> *Names = nullptr) {
    static const U none[1] = {0};
    if (!P)
        P = none;
    const Int64 n = Count;
    int32_t d = 0, dMin = 0, dMax = 0;
    // The depth at the last place and the extremes since.
    [[maybe_unused]] int32_t base = 0, low = 0, high = 0;
    const auto up = [&] {
        dMax = std::max(dMax, ++d);
        if constexpr (Record)
            high = std::max(high, d);
    };
    const auto down = [&] {
        dMin = std::min(dMin, --d);
        if constexpr (Record)
            low = std::min(low, d);
    };
    Int64 i = 0, t = 0;
    if constexpr (Record)
        Places->assign(1, {0, 0, 0, 0});
    if (Names)
        Names->clear();

    bool empty = false;
    if (StartsWith(P, 0, n, u"<?xml") && (n == 5 || IsXMLWhitespace(P[5]) || P[5] == u'?')) {
        up();
        i = TagEndOf(P, 5, n, true, empty);
        if (i < 0)
            return false;
        down();
        t = i;
    }

    while (i < n) {
        if (P[i] == u'<') {
            if (i + 1 >= n)
                return false;
            if (P[i + 1] == u'?') {
                // A processing instruction whole on the line is one item
                // too; the targets from "xml" on have groups of their own.
                const Int64 end = StartsWith(P, i, n, u"<?xml") ? -1 : InstructionEnd(P, i + 2, n);
                if (end < 0)
                    return false;
                up();
                down();
                i = t = end;
                continue;
            }
            if (P[i + 1] == u'!') {
                // A comment or CDATA section whole on the line is one item,
                // as an empty element is; any other declaration, or one
                // that goes on to the next line, the tokenizer decides.
                const Int64 end = StartsWith(P, i, n, u"<!--")        ? SectionEnd<u'-'>(P, i + 4, n)
                                  : StartsWith(P, i, n, u"<![CDATA[") ? SectionEnd<u']'>(P, i + 9, n)
                                                                      : -1;
                if (end < 0)
                    return false;
                up();
                down();
                i = t = end;
                continue;
            }
            if (P[i + 1] == u'/') {
                if (t < i) {
                    up();
                    down();
                }
                // The tokenizer closes an end tag at "<" and "/>" too, with
                // its own counts: it decides those.
                const Int64 name = i + 2;
                i = FindFirstOf<u'/', u'<', u'>', 0>(P, name, n);
                if (i >= n || P[i] != u'>')
                    return false;
                if (Names && i > name)
                    Names->push_back({int32_t(name), int32_t(i - name), true});
                down();
                t = ++i;
                continue;
            }
            up();
            if (Names)
                if (const Int64 end = TagNameEnd(P, i + 1, n); end > i + 1)
                    Names->push_back({int32_t(i + 1), int32_t(end - (i + 1)), false});
            i = TagEndOf(P, i + 1, n, false, empty);
            if (i < 0)
                return false;
            if (empty)
                down();
            t = i;
            if constexpr (Record) {
                if (!empty && i - Places->back().Head0 >= Spacing && i < n) {
                    CyRawXMLParser::TyPlace &last = Places->back();
                    last.Delta = d - base;
                    last.DeltaMin = low - base;
                    last.DeltaMax = high - base;
                    Places->push_back({int32_t(i), 0, 0, 0});
                    base = low = high = d;
                }
            }
            continue;
        }
        // Character data up to the next "<". A reference other than the
        // predefined ones is an item of its own to the tokenizer, beside
        // the text around it: the depths come out as for plain text. One
        // without its ";" the tokenizer decides.
        while ((i = FindFirstOf<u'<', u'&', 0>(P, i, n)) < n && P[i] == u'&') {
            i = FindFirstOf<u';', u'<', u'&', u'\t', u'\n', u'\r', u' ', 0>(P, i + 1, n);
            if (i >= n || P[i] != u';')
                return false;
            if (++i == n)
                return false;
        }
        if (i == n || P[i] == 0)
            return false;
    }
    Delta = d;
    DeltaMin = dMin;
    DeltaMax = dMax;
    if constexpr (Record) {
        CyRawXMLParser::TyPlace &last = Places->back();
        last.Delta = d - base;
        last.DeltaMin = low - base;
        last.DeltaMax = high - base;
    }
    return true;
}

} // namespace

bool CyRawXMLParser::ParseXML(const char16_t *P, Int64 Count, int32_t &Delta, int32_t &DeltaMin, int32_t &DeltaMax) {
    return ParseRawXML<false>(P, Count, Delta, DeltaMin, DeltaMax, nullptr, 0);
}

bool CyRawXMLParser::ParseXML(const char16_t *P, Int64 Count, int32_t &Delta, int32_t &DeltaMin, int32_t &DeltaMax,
                              std::vector<TyPlace> &Places, int32_t Spacing) {
    return ParseRawXML<true>(P, Count, Delta, DeltaMin, DeltaMax, &Places, Spacing);
}

bool CyRawXMLParser::ParseXML(const char16_t *P, Int64 Count, std::vector<TyTagName> &Names) {
    int32_t delta = 0, deltaMin = 0, deltaMax = 0;
    return ParseRawXML<false>(P, Count, delta, deltaMin, deltaMax, nullptr, 0, &Names);
}

bool CyRawXMLParser::ParseXML(const uint8_t *P, Int64 Count, std::vector<TyTagName> &Names) {
    int32_t delta = 0, deltaMin = 0, deltaMax = 0;
    return ParseRawXML<false>(P, Count, delta, deltaMin, deltaMax, nullptr, 0, &Names);
}
