#pragma once
// Percent-escaping of URL parts: every character outside the unreserved set
// of RFC 2396 becomes "%" and two upper-case hexadecimal digits.

#include <QByteArray>
#include <QString>

struct CyRFC2396 {
    // A byte needs escaping when it is not unreserved (0x80 and up included).
    static QByteArray Escape(const QByteArray &Unescaped);
    // A character needs escaping when it is not unreserved and below U+0080;
    // characters from U+0080 up are left as they are.
    static QString Escape(const QString &Unescaped);
    // "%XY" (either case) becomes the byte, or the character U+00XY; decoded
    // text is never decoded again. A "%" without two hexadecimal digits raises
    // "Cannot unescape "%s" at position %d.".
    static QByteArray Unescape(const QByteArray &Escaped);
    static QString Unescape(const QString &Escaped);
    // Every "%" begins a valid escape and no other character needs escaping.
    static bool IsValidEscape(const QByteArray &Escaped);
    static bool IsValidEscape(const QString &Escaped);

    static bool IsUnreserved(char16_t Ch) {
        return (Ch >= u'A' && Ch <= u'Z') || (Ch >= u'a' && Ch <= u'z') || (Ch >= u'0' && Ch <= u'9') || Ch == u'-' ||
               Ch == u'_' || Ch == u'.' || Ch == u'!' || Ch == u'~' || Ch == u'*' || Ch == u'\'' || Ch == u'(' ||
               Ch == u')';
    }
};
