/*
 * Tests whole strings and single typed characters against the XML name rules. The string tests
 * share IsNameText, which joins surrogate pairs and differs between them just in whether a colon
 * may appear. The character tests all end in IsName_Char_, which sees one UTF-16 unit at a time
 * and so can tell no more than whether a half may stand at that position.
 */
#include "XML/XMLNames_y.h"

#include "XML/XML105th_y.h"

namespace {

// High surrogates of U+10000 to U+EFFFF; the low half may be any.
inline bool IsNameHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDB7F; }

bool IsNameText(const QString &S, bool AllowColon) {
    const qsizetype n = S.size();
    if (n == 0)
        return false;
    const char16_t *p = reinterpret_cast<const char16_t *>(S.utf16());
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = p[i];
        if (QChar::isHighSurrogate(c)) {
            // An unpaired half is no character at all.
            if (i + 1 >= n || !QChar::isLowSurrogate(p[i + 1]))
                return false;
            c = QChar::surrogateToUcs4(p[i], p[i + 1]);
            if (!(i == 0 ? CyXML105th::IsNameStartCodePoint(c) : CyXML105th::IsNameCodePoint(c)))
                return false;
            // Steps over the low half as well; after a pair at 0 and 1 the next index is 2, so the
            // start rule is not applied twice.
            ++i;
            continue;
        }
        if (c == u':' && !AllowColon)
            return false;
        const QChar ch{char16_t(c)};
        if (!(i == 0 ? CyXML105th::IsNameStartChar(ch) : CyXML105th::IsNameChar(ch)))
            return false;
    }
    return true;
}

} // namespace

bool CyXMLNames::IsName(const QString &S) { return IsNameText(S, true); }
bool CyXMLNames::IsNCName(const QString &S) { return IsNameText(S, false); }
bool CyXMLNames::IsPrefix(const QString &S) { return IsNameText(S, false); }

bool CyXMLNames::IsName_Char_(int32_t Position, QChar Ch) {
    const char16_t c = Ch.unicode();
    if (IsNameHighSurrogate(c))
        return true;
    // A low half needs a high half before it, so 2 is the first position it can take.
    if (QChar::isLowSurrogate(c))
        return Position > 1;
    return Position == 1 ? CyXML105th::IsNameStartChar(Ch) : CyXML105th::IsNameChar(Ch);
}

bool CyXMLNames::IsNCName_Char_(int32_t Position, QChar Ch) { return Ch != u':' && IsName_Char_(Position, Ch); }

bool CyXMLNames::IsPrefix_Char_(int32_t Position, QChar Ch) { return IsNCName_Char_(Position, Ch); }
