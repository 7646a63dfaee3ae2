#include "Syntax/RawXMLParser_y.h"

#include <algorithm>

namespace {

bool IsXMLWhitespace(char16_t C) { return C == u'\t' || C == u'\n' || C == u'\r' || C == u' '; }

bool StartsWith(const char16_t *P, Int64 I, Int64 N, std::u16string_view Text) {
    return N - I >= Int64(Text.size()) && std::u16string_view(P + I, Text.size()) == Text;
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
                i += 2;
                for (;;) {
                    if (i >= n)
                        return false;
                    const char16_t c = P[i];
                    if (c == u'/' || c == u'<')
                        break;
                    if (c == u'>') {
                        down();
                        t = ++i;
                        break;
                    }
                    ++i;
                }
                continue;
            }
            up();
            ++i;
            bool attributes = false;
            for (;;) {
                if (i >= n)
                    return false;
                const char16_t c = P[i];
                if (attributes && (c == u'"' || c == u'\'')) {
                    const char16_t *close = std::find(P + i + 1, P + n, c);
                    if (close == P + n)
                        return false;
                    i = (close - P) + 1;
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
                // A "<" inside a tag is an unclosed tag: the tokenizer decides.
                if (c == u'<')
                    return false;
                ++i;
            }
            continue;
        }
        // Character data up to the next "<".
        while (i < n && P[i] != u'<') {
            if (P[i] == u'&') {
                static const std::u16string_view references[] = {u"&amp;", u"&apos;", u"&gt;", u"&lt;", u"&quot;"};
                const auto found = std::find_if(std::begin(references), std::end(references),
                                                [&](std::u16string_view R) { return StartsWith(P, i, n, R); });
                if (found == std::end(references))
                    return false;
                i += Int64(found->size());
                if (i == n)
                    return false;
                continue;
            }
            ++i;
        }
        if (i == n)
            return false;
    }
    Delta = d;
    DeltaMin = dMin;
    DeltaMax = dMax;
    return true;
}
