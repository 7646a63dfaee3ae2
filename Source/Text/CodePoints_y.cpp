#include "Text/CodePoints_y.h"

#include "Collections/ResourceStrings_y.h"

namespace {

const ResourceString SUnsupportedCodePoint("CodePoints_y", "Unsupported code point.");

int HexValue(QChar C) {
    const char16_t c = C.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

} // namespace

CodePointException::CodePointException(int32_t Offset, const QString &CodePoint)
    : CyException(SUnsupportedCodePoint), _Offset(Offset) {
    (void)CodePoint; // the message is the same for every faulty escape
}

void CyCodePoints::UnescapeCodePoints(const QString &Escaped, QString &EscapedWithoutCodePoints,
                                      TyArrayOfInteger &Offsets) {
    const qsizetype n = Escaped.size();
    QString r;
    r.reserve(n * 2);
    Offsets.assign(size_t(n) * 2, 0);
    qsizetype count = 0;
    auto put = [&](QChar C, qsizetype From) {
        r += C;
        Offsets[size_t(count++)] = int32_t(From);
    };
    // A surrogate written as a code point must be the high half directly
    // followed by the low half written the same way; a lone half is no code
    // point at all.
    qsizetype pendingHigh = -1;
    auto fail = [&](qsizetype At) { throw CodePointException(int32_t(At), Escaped.mid(At, 8)); };
    qsizetype i = 0;
    while (i < n && Escaped[i] != QChar(0)) {
        const QChar c = Escaped[i];
        if (c != u'\\' || i + 1 >= n || Escaped[i + 1] != u'x') {
            if (pendingHigh >= 0)
                fail(pendingHigh);
            put(c, i);
            if (c == u'\\' && i + 1 < n) {
                put(Escaped[i + 1], i + 1); // an escaped backslash shields a following x
                i += 2;
            } else {
                ++i;
            }
            continue;
        }
        // Backslash and x: a code point of two digits or of one to four in braces.
        int value = 0;
        qsizetype next = 0;
        if (i + 3 < n && HexValue(Escaped[i + 2]) >= 0 && HexValue(Escaped[i + 3]) >= 0) {
            value = HexValue(Escaped[i + 2]) * 16 + HexValue(Escaped[i + 3]);
            next = i + 4;
        } else if (i + 2 < n && Escaped[i + 2] == u'{') {
            qsizetype j = i + 3;
            while (j < n && j - (i + 3) < 5 && HexValue(Escaped[j]) >= 0) {
                value = value * 16 + HexValue(Escaped[j]);
                ++j;
            }
            const qsizetype digits = j - (i + 3);
            if (digits < 1 || digits > 4 || j >= n || Escaped[j] != u'}')
                fail(i);
            next = j + 1;
        } else {
            fail(i);
        }
        // U+0000 would end the replacement silently; it is no character to insert.
        if (value == 0)
            fail(i);
        if (QChar::isHighSurrogate(char32_t(value))) {
            if (pendingHigh >= 0)
                fail(pendingHigh);
            pendingHigh = i;
            put(QChar(char16_t(value)), i);
        } else if (QChar::isLowSurrogate(char32_t(value))) {
            if (pendingHigh < 0)
                fail(i);
            pendingHigh = -1;
            put(QChar(char16_t(value)), i);
        } else {
            if (pendingHigh >= 0)
                fail(pendingHigh);
            switch (value) {
            case 9:
                put(u'\\', i);
                put(u't', i);
                break;
            case 10:
                put(u'\\', i);
                put(u'n', i);
                break;
            case 13:
                put(u'\\', i);
                put(u'r', i);
                break;
            case 92:
                put(u'\\', i);
                put(u'\\', i);
                break;
            // A dollar sign as a code point is the dollar sign itself, never the
            // start of a group reference.
            case 36:
                put(u'$', i);
                put(u'$', i);
                break;
            default:
                put(QChar(char16_t(value)), i);
                break;
            }
        }
        i = next;
    }
    if (pendingHigh >= 0)
        fail(pendingHigh);
    EscapedWithoutCodePoints = r;
}
