/*
 * Turns bytes or text into percent-escaped form and back, and tests whether a string is already in
 * that form. The byte and text versions work alike, but part ways from 0x80 up: such bytes are
 * escaped, such characters pass through. No state is kept between calls. Where Unescape raises on
 * a malformed "%", IsValidEscape answers false, so it can be asked first.
 */
#include "IO/RFC2396_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"

// Positions are 64-bit throughout: parts of any length escape and unescape.

namespace {

const char cHexDigits[] = "0123456789ABCDEF";

// Answers -1 for anything but a hexadecimal digit. The callers use the same -1 for a digit that
// lies past the end, so one test covers both.
int HexValue(char16_t Ch) {
    if (Ch >= u'0' && Ch <= u'9')
        return Ch - u'0';
    if (Ch >= u'A' && Ch <= u'F')
        return Ch - u'A' + 10;
    if (Ch >= u'a' && Ch <= u'f')
        return Ch - u'a' + 10;
    return -1;
}

// TextSoFar is the decoded part followed by the rest still escaped, and Position counts from 1
// within it. For "a%20b%zz" that gives "a b%zz" and position 4, which is the bad "%".
[[noreturn]] void RaiseCannotUnescape(const QString &TextSoFar, qsizetype Position) {
    throw QuintleException(RESOURCE_STRING("RFC2396_y", "Cannot unescape \"%s\" at position %d."),
                           {TyVarRec(TextSoFar), TyVarRec(static_cast<long long>(Position))});
}

} // namespace

QByteArray CyRFC2396::Escape(const QByteArray &Unescaped) {
    QByteArray r;
    r.reserve(Unescaped.size());
    for (const char c : Unescaped) {
        // char may be signed; without this cast a byte from 0x80 up could give a negative index
        // into cHexDigits.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80 && IsUnreserved(char16_t(b))) {
            r += c;
        } else {
            r += '%';
            r += cHexDigits[b >> 4];
            r += cHexDigits[b & 0xF];
        }
    }
    return r;
}

QString CyRFC2396::Escape(const QString &Unescaped) {
    QString r;
    r.reserve(Unescaped.size());
    for (const QChar q : Unescaped) {
        const char16_t c = q.unicode();
        // Characters from 0x80 up leave here, so c >> 4 below is at most 7 and two digits are
        // enough.
        if (c >= 0x80 || IsUnreserved(c)) {
            r += q;
        } else {
            r += u'%';
            r += QLatin1Char(cHexDigits[c >> 4]);
            r += QLatin1Char(cHexDigits[c & 0xF]);
        }
    }
    return r;
}

QByteArray CyRFC2396::Unescape(const QByteArray &Escaped) {
    QByteArray r;
    r.reserve(Escaped.size());
    const qsizetype n = Escaped.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = Escaped[i];
        if (c != '%') {
            r += c;
            continue;
        }
        const int hi = i + 1 < n ? HexValue(char16_t(static_cast<unsigned char>(Escaped[i + 1]))) : -1;
        const int lo = i + 2 < n ? HexValue(char16_t(static_cast<unsigned char>(Escaped[i + 2]))) : -1;
        if (hi < 0 || lo < 0)
            RaiseCannotUnescape(QString::fromUtf8(r + Escaped.mid(i)), r.size() + 1);
        r += char(hi * 16 + lo);
        // Steps over both digits, so "%2541" ends as "%41" and not as "A".
        i += 2;
    }
    return r;
}

QString CyRFC2396::Unescape(const QString &Escaped) {
    QString r;
    r.reserve(Escaped.size());
    const qsizetype n = Escaped.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Escaped[i];
        if (c != u'%') {
            r += c;
            continue;
        }
        const int hi = i + 1 < n ? HexValue(Escaped[i + 1].unicode()) : -1;
        const int lo = i + 2 < n ? HexValue(Escaped[i + 2].unicode()) : -1;
        if (hi < 0 || lo < 0)
            RaiseCannotUnescape(r + Escaped.mid(i), r.size() + 1);
        // Each escape becomes one character: "%C3%A9" gives U+00C3 and U+00A9, not the single
        // character those bytes form in UTF-8. For that, unescape as bytes and decode the result.
        r += QChar(char16_t(hi * 16 + lo));
        i += 2;
    }
    return r;
}

bool CyRFC2396::IsValidEscape(const QByteArray &Escaped) {
    const qsizetype n = Escaped.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(Escaped[i]);
        if (b == '%') {
            // The length test comes first, so neither digit is read past the end.
            if (i + 2 >= n || HexValue(char16_t(static_cast<unsigned char>(Escaped[i + 1]))) < 0 ||
                HexValue(char16_t(static_cast<unsigned char>(Escaped[i + 2]))) < 0)
                return false;
            i += 2;
        } else if (b >= 0x80 || !IsUnreserved(char16_t(b))) {
            return false;
        }
    }
    return true;
}

bool CyRFC2396::IsValidEscape(const QString &Escaped) {
    const qsizetype n = Escaped.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = Escaped[i].unicode();
        if (c == u'%') {
            if (i + 2 >= n || HexValue(Escaped[i + 1].unicode()) < 0 || HexValue(Escaped[i + 2].unicode()) < 0)
                return false;
            i += 2;
        } else if (c < 0x80 && !IsUnreserved(c)) {
            return false;
        }
    }
    return true;
}
