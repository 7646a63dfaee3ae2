/*
 * Walks one line with a running nesting depth d and its extremes, so that a plain line needs no
 * tokenizer. Tags and runs of character data move d through up and down, and each success leaves
 * through accept, which alone writes the results. A line that begins inside character data first
 * closes that text, then joins the loop that a line in the document state enters directly.
 */
#include "Syntax/XMLParserEOL_y.h"

#include "Syntax/RawXMLParser_y.h"
#include "XML/XMLParser_xI.h"

#include <algorithm>

namespace {

bool IsEOLWhitespace(char16_t C) { return C == u'\t' || C == u'\n' || C == u'\r' || C == u' '; }

} // namespace

bool CyXMLParserEOL::ParseUntilEOL(const char16_t *P, Int64 Count, bool EOF_, Int64 StackG, Int64 StackS,
                                   int32_t &Delta, int32_t &DeltaMin, int32_t &DeltaMax, Int64 &NewStackG,
                                   Int64 &NewStackS) {
    if (EOF_)
        return false;
    if (!P)
        P = u"";
    const Int64 n = Count;
    int32_t d = 0, dMin = 0, dMax = 0;
    // Depth is relative to the line's head: a start tag, the text x and the end tag take d through
    // 1, 2, 1, 0, giving Delta 0, DeltaMin 0, DeltaMax 2.
    const auto up = [&] { dMax = std::max(dMax, ++d); };
    const auto down = [&] { dMin = std::min(dMin, --d); };
    const auto accept = [&](Int64 G, Int64 S) {
        Delta = d;
        DeltaMin = dMin;
        DeltaMax = dMax;
        NewStackG = G;
        NewStackS = S;
        return true;
    };

    Int64 i = 0;
    if (StackG == cStackGText && StackS == cStackSText) {
        while (i < n && P[i] != u'&' && P[i] != u'<' && P[i] != 0)
            ++i;
        if (i == n)
            return accept(cStackGText, cStackSText);
        if (P[i] != u'<')
            return false;
        down();
    } else if (StackG != XMLParserStackGDocument || StackS != XMLParserStackSDocument) {
        return false;
    }

    Int64 t = i; // start of pending character data
    for (;;) {
        while (i < n && P[i] != u'&' && P[i] != u'<' && P[i] != 0)
            ++i;
        if (i == n) {
            if (t == n)
                return accept(XMLParserStackGDocument, XMLParserStackSDocument);
            // This text stays open past the line's end, so its up has no matching down here.
            up();
            const bool blank = std::all_of(P + t, P + n, IsEOLWhitespace);
            return accept(blank ? cStackGWhitespace : cStackGText, cStackSText);
        }
        if (P[i] != u'<')
            return false;
        if (i + 1 >= n)
            return false;
        const char16_t next = P[i + 1];
        if (next == u'!' || next == u'?')
            return false;
        if (next == u'/') {
            if (t < i) {
                up();
                down();
            }
            i += 2;
            while (i < n && P[i] != u'>') {
                if (P[i] == u'/' || P[i] == u'<' || P[i] == 0)
                    return false;
                ++i;
            }
            if (i == n)
                return false;
            down();
            t = ++i;
            continue;
        }
        // Text before a start tag needs no up and down of its own: the tag's up reaches the same
        // depth, so dMax comes out equal.
        up();
        bool empty = false;
        i = CyRawXMLParser::TagEnd(P, i + 1, n, false, empty);
        if (i < 0)
            return false;
        if (empty)
            down();
        t = i;
    }
}
