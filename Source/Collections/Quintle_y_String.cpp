/*
 * Implements text, number and raw memory helpers on top of QString, and CyString, an object that
 * wraps one text and offers the same operations. Many operations come in two forms: the QString
 * form counts positions from 1 and reports 0 for not found, the buffer form (pointer and count)
 * counts from 0 and reports -1. Both forms end in the same private workers: SearchSub and
 * SearchSet find a position, Cut copies a range, MiddSub and MiddSet combine the two. Ranges
 * exclude their end. Joining, splitting, case mapping, number parsing and Format have workers of
 * their own, and the helpers keep no state between calls.
 */
#include "Collections/Quintle_y.h"

#include "Collections/StringCompare_y.h"
#include "Collections/StringReplace_y.h"
#include "Collections/StringSearch_y.h"

#include <QLocale>
#include <QStringView>

#include <unicode/uchar.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

// --- building texts -----------------------------------------------------------

void CheckLength(Int64 Count) {
    // Callers work the length out in Int64: a 32-bit product such as 70000 * 70000 would have
    // wrapped before this comparison could notice.
    if (Count > MAX_STRING_LENGTH)
        FatalOutOfMemory();
}

// The characters [Head, Tail) of the buffer, clamped to it; empty when the
// range is empty or reversed.
QString Cut(const QChar *V, Int64 VCount, Int64 Head, Int64 Tail) {
    // The range counts from 0 and leaves Tail out: on "abcd", 1 and 3 give "bc". Bounds outside
    // the buffer are pulled in instead of raising an error, so callers can pass on values such as
    // Int64(Head) - 1 with Head 0.
    if (Head < 0)
        Head = 0;
    if (Tail > VCount)
        Tail = VCount;
    QString s;
    // Tail is by now at most VCount, so a Head past the end fails this test too and V + Head is
    // formed just for positions inside the buffer.
    if (Tail > Head)
        SetStringFromBuffer(s, V + Head, Tail - Head);
    return s;
}

// The pointer belongs to S and holds as long as S is neither changed nor destroyed.
const QChar *Data(const QString &S) { return S.constData(); }
int32_t Size(const QString &S) { return int32_t(S.size()); }

// --- searching (0-based, -1 for not found) --------------------------------------

bool InSet(QChar C, const TyArrayOfChar &Set) { return std::find(Set.begin(), Set.end(), C) != Set.end(); }

// Finds the Order-th occurrence that lies wholly inside [Head, Tail). Positive orders count from
// the left, negative ones from the right, 0 throws. Occurrences may overlap, because the scan
// moves on by one character after a match: in "aaaa", "aa" is found at 0, 1 and 2. With Include
// the result is the position just behind the occurrence, otherwise its first character: in
// "abcabc", Order 2 for "abc" gives 3, or 6 with Include.
Int64 SearchSub(const QChar *V, Int64 VCount, Int64 Head, int32_t Order, bool Include, const QChar *Sub, Int64 SubCount,
                Int64 Tail) {
    if (Order == 0)
        throw CyShouldNeverHappenException();
    if (Head < 0)
        Head = 0;
    if (Tail > VCount)
        Tail = VCount;
    if (SubCount < 0)
        SubCount = 0;
    // An empty or reversed range has no match, not even for an empty text.
    if (Head > Tail - 1)
        return -1;
    // Widened before negating, since the smallest int32_t has no positive counterpart in 32 bits.
    Int64 left = Order > 0 ? Int64(Order) : -Int64(Order);
    if (SubCount == 0) {
        // An empty text matches at every candidate.
        const Int64 p = Order > 0 ? Head + left - 1 : Tail - left;
        // Candidates run from Head to Tail - 1. With Head 2 and Tail 5, Order 1 gives 2, Order -1
        // gives 4, and Order 4 gives 5, which is outside and so not found.
        return p >= Head && p <= Tail - 1 ? p : -1;
    }
    const Int64 last = Tail - SubCount; // the last candidate the occurrence fits behind
    // A text longer than the range leaves no candidate.
    if (last < Head)
        return -1;
    const QChar first = Sub[0];
    // The first character is compared on its own, so memcmp covers the other SubCount - 1. For a
    // one-character text that is 0 bytes, which memcmp reports as equal.
    const size_t restBytes = size_t(SubCount - 1) * sizeof(QChar);
    if (Order > 0) {
        for (Int64 p = Head; p <= last; ++p) {
            // Jumps to the next place where the first character occurs. The view ends at last, so
            // the memcmp that follows stays in front of Tail.
            const qsizetype i = QStringView(V + p, last - p + 1).indexOf(first);
            if (i < 0)
                return -1;
            p += i;
            // The order of the tests matters: left goes down just for a full match, because &&
            // stops at the first false operand.
            if (std::memcmp(V + p + 1, Sub + 1, restBytes) == 0 && --left == 0)
                return Include ? p + SubCount : p;
        }
    } else {
        // Starts at the last position that still fits and walks left, so Order -1 is the rightmost
        // occurrence.
        for (Int64 p = last; p >= Head; --p)
            if (V[p] == first && std::memcmp(V + p + 1, Sub + 1, restBytes) == 0 && --left == 0)
                return Include ? p + SubCount : p;
    }
    return -1;
}

// Character sets: the include flag has no effect (every caller passes false).
Int64 SearchSet(const QChar *V, Int64 VCount, Int64 Head, int32_t Order, const TyArrayOfChar &Set, Int64 Tail) {
    if (Order == 0)
        throw CyShouldNeverHappenException();
    if (Head < 0)
        Head = 0;
    if (Tail > VCount)
        Tail = VCount;
    Int64 left = Order > 0 ? Int64(Order) : -Int64(Order);
    if (Order > 0) {
        // Each position visited costs a linear walk through Set; an empty set matches nothing. The
        // result is the position of the character itself.
        for (Int64 p = Head; p < Tail; ++p)
            if (InSet(V[p], Set) && --left == 0)
                return p;
    } else {
        for (Int64 p = Tail - 1; p >= Head; --p)
            if (InSet(V[p], Set) && --left == 0)
                return p;
    }
    return -1;
}

// String forms: 1-based in, 1-based out (so -1 becomes 0).
int32_t StringResult(Int64 P) { return int32_t(P + 1); }

// --- delimiter cuts (0-based) -------------------------------------------------------

QString MiddSub(const QChar *V, Int64 VCount, Int64 Head, int32_t O1, bool I1, const QChar *S1, Int64 C1, int32_t O2,
                bool I2, const QChar *S2, Int64 C2, Int64 Tail, Int64 &H, Int64 &T) {
    // Cuts the text between two delimiters. O1 and O2 pick the occurrences as in SearchSub, I1 and
    // I2 say whether the delimiters stay in the result. On "a[b]c" with "[" and "]" and orders 1
    // and 1, dropping both gives H 2, T 3 and "b"; keeping both gives H 1, T 4 and "[b]".
    if (O1 == 0 || O2 == 0)
        throw CyShouldNeverHappenException();
    // Both start as not found. After a failure one of them may still hold a position: when the
    // first delimiter is found but the second is not, H is set and T is -1.
    H = -1;
    T = -1;
    // This combination of orders is not searched at all: the result is empty and both positions
    // stay -1.
    if (O1 < 0 && O2 > 0)
        return QString();
    if (O1 > 0) {
        // Include is passed inverted: to keep the delimiter the cut starts at its first character,
        // to drop it the cut starts just behind it.
        H = SearchSub(V, VCount, Head, O1, !I1, S1, C1, Tail);
        if (H < 0)
            return QString();
        // H already stands behind a dropped delimiter but at the start of a kept one, so C1 is
        // added for the latter. Without that, two equal delimiters such as quotes would both match
        // the same character.
        if (O2 > 0)
            T = SearchSub(V, VCount, I1 ? H + C1 : H, O2, I2, S2, C2, Tail);
        else
            T = SearchSub(V, VCount, Head, O2, I2, S2, C2, Tail);
        if (T < 0)
            return QString();
    } else {
        // With both orders negative the second delimiter is fixed first, from the right, and the
        // first one is then counted leftwards from it.
        T = SearchSub(V, VCount, Head, O2, I2, S2, C2, Tail);
        if (T < 0)
            return QString();
        // The range ends where the second delimiter begins; T lies behind it when it is kept, so
        // C2 is taken off. In "a,b,c" with "," twice, orders -1 and -1 and both dropped, T is 3, H
        // is 2 and the result is "b".
        H = SearchSub(V, VCount, Head, O1, !I1, S1, C1, I2 ? T - C2 : T);
        if (H < 0)
            return QString();
    }
    // With O1 positive and O2 negative the second delimiter was sought in the whole range, so T
    // can lie before H. Cut then returns an empty text while H and T keep their positions.
    return Cut(V, VCount, H, T);
}

// The first delimiter character belongs to the result, the second does not.
QString MiddSet(const QChar *V, Int64 VCount, Int64 Head, int32_t O1, const TyArrayOfChar &S1, int32_t O2,
                const TyArrayOfChar &S2, Int64 Tail, Int64 &H, Int64 &T) {
    // Same scheme as MiddSub, with single characters taken from two sets. On "a,b;c" with the sets
    // {,} and {;} and orders 1 and 1, H is 1, T is 3 and the result is ",b".
    if (O1 == 0 || O2 == 0)
        throw CyShouldNeverHappenException();
    H = -1;
    T = -1;
    if (O1 < 0 && O2 > 0)
        return QString();
    if (O1 > 0) {
        H = SearchSet(V, VCount, Head, O1, S1, Tail);
        if (H < 0)
            return QString();
        // A forward search starts behind the first character, so one character cannot serve as
        // both delimiters. A backward search covers the whole range.
        T = SearchSet(V, VCount, O2 > 0 ? H + 1 : Head, O2, S2, Tail);
        if (T < 0)
            return QString();
    } else {
        T = SearchSet(V, VCount, Head, O2, S2, Tail);
        if (T < 0)
            return QString();
        // T is excluded as the bound, so the first character must lie before the second.
        H = SearchSet(V, VCount, Head, O1, S1, T);
        if (H < 0)
            return QString();
    }
    return Cut(V, VCount, H, T);
}

// --- case mapping ---------------------------------------------------------------------

enum class CaseMap { Lower, Upper };

// ICU's simple (one-to-one, locale-free) case mapping.
char32_t MapCodePoint(char32_t C, CaseMap Map) {
    return char32_t(Map == CaseMap::Upper ? u_toupper(UChar32(C)) : u_tolower(UChar32(C)));
}

QChar MapUnit(QChar C, CaseMap Map) {
    const char16_t u = C.unicode();
    // ASCII letters are mapped by moving them 0x20 up or down, without a call into ICU: 'a' (0x61)
    // becomes 'A' (0x41).
    if (u < 0x80) {
        if (Map == CaseMap::Upper)
            return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - 0x20)) : C;
        return (u >= u'A' && u <= u'Z') ? QChar(char16_t(u + 0x20)) : C;
    }
    // Half of a surrogate pair is no character of its own and stays as it is; MapText handles
    // whole pairs.
    if (C.isSurrogate())
        return C;
    const char32_t m = MapCodePoint(u, Map);
    // A result beyond 16 bits does not fit into one unit, so the character is kept.
    return m > 0xFFFF ? C : QChar(char16_t(m));
}

// The whole text mapped at once: a surrogate pair is mapped as its code
// point; any mapping that would change the length is left out.
QString MapText(const QChar *V, int32_t VCount, CaseMap Map) {
    // r begins as a copy of the text, so units that the loop does not write keep their original
    // value.
    QString r;
    SetStringFromBuffer(r, V, VCount);
    // data() gives r a buffer of its own to write to; r must not be resized while w is in use.
    QChar *w = r.data();
    for (int32_t i = 0; i < VCount; ++i) {
        const QChar c = V[i];
        // A high surrogate at the very end, or one without a low surrogate behind it, goes to
        // MapUnit, which leaves it alone.
        if (c.isHighSurrogate() && i + 1 < VCount && V[i + 1].isLowSurrogate()) {
            const char32_t m = MapCodePoint(QChar::surrogateToUcs4(c, V[i + 1]), Map);
            if (QChar::requiresSurrogates(m)) {
                w[i] = QChar(QChar::highSurrogate(m));
                w[i + 1] = QChar(QChar::lowSurrogate(m));
            }
            // Steps over the low half, which was handled together with its partner.
            ++i;
        } else {
            w[i] = MapUnit(c, Map);
        }
    }
    return r;
}

// Maps just the first UTF-16 unit, so a text that opens with a surrogate pair comes back
// unchanged.
QString MapFirst(const QChar *V, int32_t VCount, CaseMap Map) {
    QString r;
    SetStringFromBuffer(r, V, VCount);
    if (VCount > 0)
        r.data()[0] = MapUnit(V[0], Map);
    return r;
}

// --- number parsing ---------------------------------------------------------------------

enum class NumberKind { Integer, Int64, NativeUInt };

// The message quotes the whole input, which is why ParseNumber passes on its original V and VCount
// and not the rest it has reached.
[[noreturn]] void RaiseNotInteger(const QChar *V, int32_t VCount) {
    QString text;
    SetStringFromBuffer(text, V, VCount);
    throw EConvertError(QLatin1Char('\'') + text + QLatin1String("' is not a valid integer value"));
}

// Gives 0 to 15 for a digit in either case, or -1, which ParseNumber treats as bad input.
int HexDigit(char16_t C) {
    if (C >= u'0' && C <= u'9')
        return C - u'0';
    if (C >= u'a' && C <= u'f')
        return C - u'a' + 10;
    if (C >= u'A' && C <= u'F')
        return C - u'A' + 10;
    return -1;
}

// The bits of the value, read as the target type's bits.
UInt64 ParseNumber(const QChar *V, int32_t VCount, NumberKind Kind) {
    // Accepted are leading spaces, an optional sign, an optional hexadecimal prefix ($, x, X, 0x
    // or 0X) and then digits up to the very end: " -$1F" gives -31. Anything else, trailing spaces
    // included, raises EConvertError.
    int32_t i = 0;
    while (i < VCount && V[i] == u' ')
        ++i;
    bool negative = false;
    if (i < VCount && (V[i] == u'+' || V[i] == u'-'))
        negative = V[i++] == u'-';
    bool hex = false;
    if (i < VCount && (V[i] == u'$' || V[i] == u'x' || V[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < VCount && V[i] == u'0' && (V[i + 1] == u'x' || V[i + 1] == u'X')) {
        // Both characters are needed: "0" or "07" falls through to the decimal branch, where
        // leading zeros have no effect.
        hex = true;
        i += 2;
    }
    // At least one digit is required, so "", "-" and "$" are errors.
    if (i >= VCount)
        RaiseNotInteger(V, VCount);
    UInt64 value = 0;
    if (hex) {
        // Hexadecimal may use every bit of the type ($FFFFFFFF is -1).
        const UInt64 limit = Kind == NumberKind::Integer ? 0xFFFFFFFFull : ~0ull;
        for (; i < VCount; ++i) {
            const int d = HexDigit(V[i].unicode());
            // value must still fit the limit after a shift by four bits. For Integer it is
            // compared with 0x0FFFFFFF, which lets eight significant digits through and stops a
            // ninth; leading zeros do not count.
            if (d < 0 || value > (limit >> 4))
                RaiseNotInteger(V, VCount);
            value = (value << 4) | UInt64(d);
        }
    } else {
        // The negative limit is one higher, as two's complement has one more value below zero than
        // above: "-2147483648" is a valid Integer, "2147483648" is not. NativeUInt keeps all 64
        // bits.
        UInt64 limit = ~0ull;
        if (Kind == NumberKind::Integer)
            limit = negative ? 2147483648ull : 2147483647ull;
        else if (Kind == NumberKind::Int64)
            limit = negative ? 9223372036854775808ull : 9223372036854775807ull;
        for (; i < VCount; ++i) {
            const char16_t c = V[i].unicode();
            if (c < u'0' || c > u'9')
                RaiseNotInteger(V, VCount);
            const UInt64 d = c - u'0';
            // Asks before multiplying whether value * 10 + d would pass the limit, so nothing
            // wraps. With limit 2147483647 and value 214748364, digit 7 gives 2147483640 / 10 =
            // 214748364 and passes; digit 8 gives 214748363 and raises.
            if (value > (limit - d) / 10)
                RaiseNotInteger(V, VCount);
            value = value * 10 + d;
        }
    }
    if (negative) {
        // "-0" is still a valid unsigned number; other negative texts are refused.
        if (Kind == NumberKind::NativeUInt && value != 0)
            RaiseNotInteger(V, VCount);
        // Unsigned subtraction wraps by definition and yields the two's complement bits: 5 becomes
        // 0xFFFFFFFFFFFFFFFB. The callers cast them to the target type.
        value = 0 - value;
    }
    return value;
}

// --- Format ------------------------------------------------------------------------------

[[noreturn]] void RaiseFormatInvalid(const QString &FormatStr) {
    throw EConvertError(QLatin1String("Format '") + FormatStr +
                        QLatin1String("' invalid or incompatible with argument"));
}

// Raised when a directive, or a "*" inside one, needs an argument beyond the end of the list.
[[noreturn]] void RaiseNoArgument(const QString &FormatStr) {
    throw EConvertError(QLatin1String("No argument for format '") + FormatStr + QLatin1Char('\''));
}

bool IsIntegerKind(TyVarRec::Kind K) {
    return K == TyVarRec::Kind::Integer || K == TyVarRec::Kind::Int64 || K == TyVarRec::Kind::UInt64;
}

// Digits of a magnitude, zero-padded to at least MinDigits.
QString Digits(UInt64 Magnitude, int Base, int64_t MinDigits) {
    // toUpper() matters for base 16, where 255 becomes FF. A magnitude of 0 gives "0", so the text
    // is not empty even with MinDigits 0.
    QString s = QString::number(Magnitude, Base).toUpper();
    if (MinDigits > s.size()) {
        // MinDigits can come from the format string, so it is checked before a padding of that
        // size is built.
        CheckLength(MinDigits);
        s.prepend(QString(MinDigits - s.size(), QLatin1Char('0')));
    }
    return s;
}

// Decimal digits and exponent of V rounded to Significant digits:
// V = 0.d1d2d3... * 10^(Exponent + 1) and d1 != 0 unless V is 0.
void DecimalDigits(double V, int Significant, std::string &DigitsOut, int &Exponent) {
    // Scientific notation has one digit before the point and Significant - 1 behind it: 1234.5
    // with 6 digits is 1.23450e+03, which yields "123450" and Exponent 3. fabs drops the sign, so
    // the callers write it themselves.
    char buf[64];
    // std::to_chars does not depend on a locale, so the point is a '.' that can be filtered out
    // below; the callers add the locale's own decimal point.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(V), std::chars_format::scientific, Significant - 1);
    const std::string_view text(buf, size_t(res.ptr - buf));
    const size_t e = text.find('e');
    DigitsOut.clear();
    for (char c : text.substr(0, e))
        if (c != '.')
            DigitsOut.push_back(c);
    // The exponent text carries its sign, as in +03 or -05, and atoi reads both. The copy into a
    // std::string supplies the terminating zero that atoi needs.
    Exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
}

// NaN is tested first: it compares false with everything and would otherwise come out as INF.
QString NonFinite(double V) {
    if (std::isnan(V))
        return QStringLiteral("NAN");
    return V < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// The point is passed over along with the zeros, so the text of a fixed number can be tested as a
// whole.
bool AllZeroDigits(const std::string &Text) {
    return std::all_of(Text.begin(), Text.end(), [](char c) { return c < '1' || c > '9'; });
}

// Fixed notation with Decimals digits after the point; the thousands
// separator between groups of the integer part when Thousands is set.
QString FormatFixed(double V, int Decimals, bool Thousands, const QLocale &Locale) {
    // Room for the largest double: 309 integer digits, the point and the at most 18 decimals that
    // FormatArgument allows make 328 characters.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(V), std::chars_format::fixed, Decimals);
    std::string text(buf, size_t(res.ptr - buf));
    const size_t dot = text.find('.');
    // With 0 decimals there is no point: dot is npos, substr then takes the whole text and the
    // fraction stays empty.
    const std::string intPart = text.substr(0, dot);
    const std::string fracPart = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    QString r;
    // The sign depends on the rounded text as well: -0.001 with two decimals becomes "0.00", not
    // "-0.00".
    if (V < 0 && !AllZeroDigits(text))
        r += QLatin1Char('-');
    const QString group = Locale.groupSeparator();
    for (size_t i = 0; i < intPart.size(); ++i) {
        // A separator goes before a digit when the digits from it to the end are a multiple of
        // three; i > 0 keeps it off the front. 1234567 gets one at i = 1 and i = 4.
        if (Thousands && i > 0 && (intPart.size() - i) % 3 == 0)
            r += group;
        r += QLatin1Char(intPart[i]);
    }
    if (!fracPart.empty()) {
        r += Locale.decimalPoint();
        r += QLatin1String(fracPart.data(), qsizetype(fracPart.size()));
    }
    return r;
}

// Scientific notation: one digit, the decimal point, the rest of the
// Significant digits, then "E", a sign and at least three exponent digits.
QString FormatExponent(double V, int Significant, const QLocale &Locale) {
    std::string digits;
    int exponent = 0;
    // Trailing zeros are kept here, unlike in FormatGeneral: 1234.5 with 6 digits becomes
    // 1.23450E+003 where the decimal point is '.'.
    DecimalDigits(V, Significant, digits, exponent);
    QString r;
    if (V < 0)
        r += QLatin1Char('-');
    r += QLatin1Char(digits[0]);
    if (digits.size() > 1) {
        r += Locale.decimalPoint();
        r += QLatin1String(digits.data() + 1, qsizetype(digits.size() - 1));
    }
    r += exponent < 0 ? QLatin1String("E-") : QLatin1String("E+");
    // The sign is already written, so the magnitude alone is padded: 3 becomes 003, while 308
    // stays as it is.
    r += QString::number(exponent < 0 ? -exponent : exponent).rightJustified(3, QLatin1Char('0'));
    return r;
}

// The shortest text of Significant digits: fixed notation while the integer
// part has no more digits than that and the value is at least 0.00001,
// scientific otherwise; trailing zeros and a bare decimal point dropped.
QString FormatGeneral(double V, int Significant, const QLocale &Locale) {
    // Zero is answered at once and without a sign; -0.0 compares equal to 0 and takes this path
    // too.
    if (V == 0)
        return QStringLiteral("0");
    std::string digits;
    int exponent = 0;
    DecimalDigits(V, Significant, digits, exponent);
    // Dropping zeros at the end does not move the point, because exponent belongs to the first
    // digit. At least one digit is kept.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    QString r;
    if (V < 0)
        r += QLatin1Char('-');
    const QString point = Locale.decimalPoint();
    // exponent + 1 is the number of integer digits. With Significant 15, 1E14 is still written out
    // in its 15 digits, while 1E15 would need 16 and goes to the scientific branch.
    if (exponent + 1 <= Significant && exponent >= -5) {
        if (exponent < 0) {
            r += QLatin1Char('0');
            r += point;
            // These are the zeros between the point and the first significant digit: 0.00123 has
            // exponent -3 and gets two.
            r += QString(-exponent - 1, QLatin1Char('0'));
            r += QLatin1String(digits.data(), qsizetype(digits.size()));
        } else {
            const size_t intCount = size_t(exponent) + 1;
            // Integer places beyond the digits left after trimming are filled with zeros: 1200 has
            // the digits "12" and exponent 3, so two zeros follow.
            for (size_t i = 0; i < intCount; ++i)
                r += QLatin1Char(i < digits.size() ? digits[i] : '0');
            if (digits.size() > intCount) {
                r += point;
                r += QLatin1String(digits.data() + intCount, qsizetype(digits.size() - intCount));
            }
        }
        return r;
    }
    // Unlike in FormatExponent, the exponent gets neither a plus sign nor padding: 1E15, or 1.5E-7
    // where the point is '.'.
    r += QLatin1Char(digits[0]);
    if (digits.size() > 1) {
        r += point;
        r += QLatin1String(digits.data() + 1, qsizetype(digits.size() - 1));
    }
    r += QLatin1Char('E');
    r += QString::number(exponent);
    return r;
}

QString FormatCurrency(double V, int Decimals, const QLocale &Locale) {
    // Symbol, grouping and sign follow the locale; Decimals -1 leaves the number of decimals to
    // QLocale.
    return Locale.toCurrencyString(V, Locale.currencySymbol(), Decimals);
}

// One directive's text before alignment, or a format error.
QString FormatArgument(const QString &FormatStr, QChar Type, const TyVarRec &Arg, bool HasPrecision,
                       int64_t Precision) {
    // Kinds are not converted to suit the letter: an Integer passed to F or a Double passed to D
    // raises a format error, although the value itself could be shown.
    const TyVarRec::Kind kind = Arg.kind();
    switch (Type.toUpper().unicode()) {
    case u'D': {
        if (!IsIntegerKind(kind))
            RaiseFormatInvalid(FormatStr);
        // A UInt64 has no sign to test, so toInt64() is not asked for that kind.
        const bool negative = kind != TyVarRec::Kind::UInt64 && Arg.toInt64() < 0;
        // Negating after the cast to unsigned also works for the smallest Int64, whose magnitude
        // 9223372036854775808 does not fit into Int64.
        const UInt64 magnitude = kind == TyVarRec::Kind::UInt64 ? Arg.toUInt64()
                                 : negative                     ? 0 - UInt64(Arg.toInt64())
                                                                : UInt64(Arg.toInt64());
        // Precision pads the digits alone and the sign goes in front: -5 with precision 3 becomes
        // -005.
        const QString digits = Digits(magnitude, 10, HasPrecision ? Precision : 0);
        return negative ? QLatin1Char('-') + digits : digits;
    }
    case u'U':
    case u'X': {
        if (!IsIntegerKind(kind))
            RaiseFormatInvalid(FormatStr);
        // An Integer shows its 32 bits, the wider kinds their 64 bits.
        const UInt64 bits = kind == TyVarRec::Kind::Integer  ? UInt64(uint32_t(int32_t(Arg.toInt64())))
                            : kind == TyVarRec::Kind::UInt64 ? Arg.toUInt64()
                                                             : UInt64(Arg.toInt64());
        // So -1 passed as an Integer shows as FFFFFFFF with X and as 4294967295 with U, while as
        // an Int64 it shows as sixteen F with X.
        return Digits(bits, Type.toUpper() == u'X' ? 16 : 10, HasPrecision ? Precision : 0);
    }
    case u'E':
    case u'F':
    case u'G':
    case u'N':
    case u'M': {
        if (kind != TyVarRec::Kind::Double)
            RaiseFormatInvalid(FormatStr);
        const double v = Arg.toDouble();
        // Infinity and NaN are answered before the digit helpers run, because those expect a
        // number in the converted text. Precision has no effect on them.
        if (!std::isfinite(v))
            return NonFinite(v);
        // A default-constructed QLocale is the application's default locale, so the decimal point
        // and the grouping follow that setting.
        const QLocale locale;
        const char16_t t = Type.toUpper().unicode();
        if (t == u'E' || t == u'G') {
            // For E and G precision means significant digits, 15 if none is given. 17 are enough
            // to tell any two doubles apart.
            const int significant = int(std::clamp<int64_t>(HasPrecision ? Precision : 15, 1, 17));
            return t == u'E' ? FormatExponent(v, significant, locale) : FormatGeneral(v, significant, locale);
        }
        if (t == u'M')
            return FormatCurrency(v, HasPrecision ? int(std::clamp<int64_t>(Precision, 0, 18)) : -1, locale);
        // For F and N precision means digits behind the point, 2 if none is given. The upper bound
        // keeps the text within the buffer of FormatFixed.
        const int decimals = int(std::clamp<int64_t>(HasPrecision ? Precision : 2, 0, 18));
        return FormatFixed(v, decimals, t == u'N', locale);
    }
    case u'P': {
        if (kind != TyVarRec::Kind::Pointer)
            RaiseFormatInvalid(FormatStr);
        // Shown at full width with leading zeros, 16 digits where a pointer has 8 bytes; a
        // precision in the directive has no effect.
        return Digits(Arg.toUInt64(), 16, int64_t(sizeof(void *) * 2));
    }
    case u'S': {
        QString s;
        if (kind == TyVarRec::Kind::String)
            s = Arg.toString();
        else if (kind == TyVarRec::Kind::Char)
            s = QChar(char16_t(Arg.toInt64()));
        else
            RaiseFormatInvalid(FormatStr);
        // For S precision is a maximum length, counted in UTF-16 units; a shorter text is not
        // padded by it.
        if (HasPrecision && Precision >= 0 && Precision < s.size())
            s.truncate(qsizetype(Precision));
        return s;
    }
    default:
        RaiseFormatInvalid(FormatStr);
    }
}

} // namespace

// --- fatal entries and number texts ---------------------------------------------------

QChar yBoolean::ToChar(bool) { throw CyShouldNeverHappenException(); }
// Writes the texts of TRUE_VALUE and FALSE_VALUE, and yString::ToBoolean reads both back
// correctly.
QString yBoolean::ToStr(bool V) { return V ? yString::TRUE_VALUE() : yString::FALSE_VALUE(); }

// The members here that just throw CyShouldNeverHappenException offer no value or conversion: a
// call ends in the exception whatever the argument.
QChar yChar::DEFAULT() { throw CyShouldNeverHappenException(); }
QChar yChar::FALSE_VALUE() { throw CyShouldNeverHappenException(); }
QChar yChar::TRUE_VALUE() { throw CyShouldNeverHappenException(); }
// Handles a single UTF-16 unit; characters beyond U+FFFF need yString::ToLower, which sees both
// halves.
QChar yChar::ToLower(QChar V) { return MapUnit(V, CaseMap::Lower); }
QChar yChar::ToUpper(QChar V) { return MapUnit(V, CaseMap::Upper); }
bool yChar::ToBoolean(QChar) { throw CyShouldNeverHappenException(); }
QString yChar::ToStr(QChar) { throw CyShouldNeverHappenException(); }

// Smallest power of two that is at least Count, and 1 for zero or negative counts: 5 gives 8, 8
// stays 8. Doubling stops at 2^30, the largest power of two an int32_t holds, so larger counts get
// 2^30 as well.
int32_t yInteger::Capacity(int32_t Count) {
    int32_t c = 1;
    while (c < Count && c < (1 << 30))
        c <<= 1;
    return c;
}
QString yInteger::ToStr(int32_t V) { return QString::number(V); }
bool yInteger::ToBoolean(int32_t) { throw CyShouldNeverHappenException(); }

// The same doubling as yInteger::Capacity, ending at 2^62, the largest power of two in an Int64.
Int64 yInt64::Capacity(Int64 Count) {
    Int64 c = 1;
    while (c < Count && c < (Int64(1) << 62))
        c <<= 1;
    return c;
}
QString yInt64::ToStr(Int64 V) { return QString::number(V); }
bool yInt64::ToBoolean(Int64) { throw CyShouldNeverHappenException(); }
QChar yInt64::ToChar(Int64) { throw CyShouldNeverHappenException(); }

QString yNativeUInt::ToStr(UInt64 V) { return QString::number(V); }
bool yNativeUInt::ToBoolean(UInt64) { throw CyShouldNeverHappenException(); }

// --- yString: comparisons and simple operations ----------------------------------------

QString yString::FALSE_VALUE() { return QStringLiteral("false"); }
QString yString::TRUE_VALUE() { return QStringLiteral("true"); }

Int64 yString::CompareTo(const QString &V1, const QString &V2) { return CyStringCompare::CompareCaseSensitive(V1, V2); }

Int64 yString::CompareTo(const QChar *V1, int32_t V1Count, const QChar *V2, int32_t V2Count) {
    return CyStringCompare::CompareCaseSensitive(V1, V1Count, V2, V2Count);
}

bool yString::IsSameAs(const QString &V1, const QString &V2) { return CyStringCompare::SameTextCaseSensitive(V1, V2); }

bool yString::IsSameAs(const QChar *V1, int32_t V1Count, const QChar *V2, int32_t V2Count) {
    return CyStringCompare::SameTextCaseSensitive(V1, V1Count, V2, V2Count);
}

bool yString::IS_LITERAL(const QString &S1, const QString &S2) { return S1 == S2; }

bool yString::IS_LITERAL(const QChar *P, Int64 Count, const QString &S) {
    return IS_LITERAL(P, Count, S.constData(), S.size());
}

bool yString::IS_LITERAL(const QChar *P1, Int64 Count1, const QChar *P2, Int64 Count2) {
    // Lengths are compared first, so neither buffer is read past its end.
    return Count1 == Count2 && SameBytes(P1, P2, Count1 * Int64(sizeof(QChar)));
}

QString yString::Fill(const QString &Text, int32_t Count) {
    if (Count <= 0 || Text.isEmpty())
        return QString();
    // The product is formed in Int64 and checked before repeated() allocates the result.
    CheckLength(Int64(Text.size()) * Count);
    return Text.repeated(Count);
}

bool yString::StartsWith(const QString &V, const QString &SubV) {
    return StartsWith(V.constData(), V.size(), SubV.constData(), SubV.size());
}

bool yString::StartsWith(const QChar *V, Int64 VCount, const QChar *SubV, Int64 SubVCount) {
    // An empty SubV is a prefix of every text, as SameBytes answers true for zero bytes. The
    // length test comes first and keeps the comparison inside V.
    return VCount >= SubVCount && SameBytes(V, SubV, SubVCount * Int64(sizeof(QChar)));
}

bool yString::EndsWith(const QString &V, const QString &SubV) {
    return EndsWith(V.constData(), V.size(), SubV.constData(), SubV.size());
}

bool yString::EndsWith(const QChar *V, Int64 VCount, const QChar *SubV, Int64 SubVCount) {
    // && skips the pointer arithmetic when V is the shorter text, so no address in front of V is
    // formed.
    return VCount >= SubVCount && SameBytes(V + (VCount - SubVCount), SubV, SubVCount * Int64(sizeof(QChar)));
}

// The text to look for is the first argument of FindSubString, and 0 is taken as not found.
bool yString::Contains(const QString &V, const QString &SubV) { return FindSubString(SubV, V) != 0; }

bool yString::Contains(const QChar *V, int32_t VCount, const QChar *SubV, int32_t SubVCount) {
    // Both buffers are copied first, as the search is given QStrings; negative counts become empty
    // texts.
    QString v, sub;
    SetStringFromBuffer(v, V, VCount);
    SetStringFromBuffer(sub, SubV, SubVCount);
    return Contains(v, sub);
}

bool yString::Contains(const QString &V, const TyArrayOfString &SubV) {
    // Stops at the first text found; an empty list gives false.
    return std::any_of(SubV.begin(), SubV.end(), [&](const QString &s) { return Contains(V, s); });
}

bool yString::Contains(const QChar *V, int32_t VCount, const TyArrayOfString &SubV) {
    QString v;
    SetStringFromBuffer(v, V, VCount);
    return Contains(v, SubV);
}

int32_t yString::Count(const QString &V, QChar C) { return int32_t(V.count(C)); }

int32_t yString::Count(const QString &V, int32_t MaxLength, QChar C) {
    // Looks at the first MaxLength characters alone. The clamp turns a negative limit into 0 and
    // an oversized one into the full length.
    const qsizetype n = std::clamp<qsizetype>(MaxLength, 0, V.size());
    return int32_t(QStringView(V.constData(), n).count(C));
}

bool yString::IsWhitespace(const QString &V) { return IsWhitespace(Data(V), Size(V)); }

bool yString::IsWhitespace(const QChar *V, int32_t VCount) {
    // An empty text counts as whitespace, since no character speaks against it.
    for (int32_t i = 0; i < VCount; ++i)
        if (!yChar::IsWhitespace(V[i]))
            return false;
    return true;
}

QChar yString::FirstChar(const QString &V) { return FirstChar(Data(V), Size(V)); }
// An empty buffer gives U+0000, which the caller cannot tell from a text that really begins with
// that character.
QChar yString::FirstChar(const QChar *V, int32_t VCount) { return VCount > 0 ? V[0] : QChar(char16_t(0)); }
QChar yString::LastChar(const QString &V) { return LastChar(Data(V), Size(V)); }
QChar yString::LastChar(const QChar *V, int32_t VCount) { return VCount > 0 ? V[VCount - 1] : QChar(char16_t(0)); }

QString yString::FirstCharToLower(const QString &V) { return MapFirst(Data(V), Size(V), CaseMap::Lower); }
QString yString::FirstCharToLower(const QChar *V, int32_t VCount) { return MapFirst(V, VCount, CaseMap::Lower); }
QString yString::FirstCharToUpper(const QString &V) { return MapFirst(Data(V), Size(V), CaseMap::Upper); }
QString yString::FirstCharToUpper(const QChar *V, int32_t VCount) { return MapFirst(V, VCount, CaseMap::Upper); }
QString yString::ToLower(const QString &V) { return MapText(Data(V), Size(V), CaseMap::Lower); }
QString yString::ToLower(const QChar *V, int32_t VCount) { return MapText(V, VCount, CaseMap::Lower); }
QString yString::ToUpper(const QString &V) { return MapText(Data(V), Size(V), CaseMap::Upper); }
QString yString::ToUpper(const QChar *V, int32_t VCount) { return MapText(V, VCount, CaseMap::Upper); }

QString yString::Trim(const QString &V) { return Trim(Data(V), Size(V)); }

QString yString::Trim(const QChar *V, int32_t VCount) {
    // head and tail close in from both sides. In a text of nothing but whitespace the first loop
    // runs up to tail, the second has nothing to do and the cut is empty.
    int32_t head = 0, tail = VCount;
    while (head < tail && yChar::IsWhitespace(V[head]))
        ++head;
    while (tail > head && yChar::IsWhitespace(V[tail - 1]))
        --tail;
    return Cut(V, VCount, head, tail);
}

QString yString::Normalize(const QString &V) { return Normalize(Data(V), Size(V)); }

QString yString::Normalize(const QChar *V, int32_t VCount) {
    // The text counts as finished at the first U+0000; anything behind it is dropped.
    int32_t end = 0;
    while (end < VCount && V[end].unicode() != 0)
        ++end;
    TyArrayOfString runs;
    // Collects the runs between whitespace; joining them with one space also removes whitespace at
    // both ends, so "  a   b " becomes "a b".
    for (int32_t i = 0; i < end;) {
        while (i < end && yChar::IsWhitespace(V[i]))
            ++i;
        const int32_t start = i;
        while (i < end && !yChar::IsWhitespace(V[i]))
            ++i;
        // Whitespace at the end leaves start equal to end. Without this test an empty run would be
        // added and the joined text would end in a space.
        if (i > start)
            runs.push_back(Cut(V, VCount, start, i));
    }
    return Combine2(runs, QStringLiteral(" "));
}

QString yString::Replace(const QString &V, const QString &OldV, const QString &NewV, bool CaseSensitive) {
    QString result;
    // When StringReplace answers false, result is not used and V itself is returned, which shares
    // its data instead of copying it.
    return StringReplace(V.constData(), V.size(), OldV, NewV, CaseSensitive, result) ? result : V;
}

QString yString::Replace(const QChar *V, int32_t VCount, const QChar *OldV, int32_t OldVCount, const QChar *NewV,
                         int32_t NewVCount, bool CaseSensitive) {
    QString oldV, newV, result;
    SetStringFromBuffer(oldV, OldV, OldVCount);
    SetStringFromBuffer(newV, NewV, NewVCount);
    if (StringReplace(V, VCount, oldV, newV, CaseSensitive, result))
        return result;
    SetStringFromBuffer(result, V, VCount);
    return result;
}

QString yString::Replace(const QString &V, const TyArrayOfString &OldV, const QString &NewV, bool CaseSensitive) {
    QString r = V;
    // The old texts are applied one after another to the running result, so a later one can match
    // text that an earlier step put in. The order of the list therefore matters; an empty list
    // returns V.
    for (const QString &old : OldV)
        r = Replace(r, old, NewV, CaseSensitive);
    return r;
}

QString yString::Replace(const QChar *V, int32_t VCount, const TyArrayOfString &OldV, const QChar *NewV,
                         int32_t NewVCount, bool CaseSensitive) {
    QString v, newV;
    SetStringFromBuffer(v, V, VCount);
    SetStringFromBuffer(newV, NewV, NewVCount);
    return Replace(v, OldV, newV, CaseSensitive);
}

// --- yString: searching -------------------------------------------------------------

int32_t yString::IndexOf(const QString &V, int32_t Head, int32_t SubVOrder, bool SubVInclude, const QString &SubV,
                         int32_t Tail) {
    // Head and Tail count from 1 with Tail excluded, so both lose 1 on the way in and StringResult
    // adds it on the way out. In "abcabc", Head 1, SubVOrder 2, "abc" and Tail 7 search [0, 6),
    // find 3 and return 4. The subtraction is done in Int64, where the smallest int32_t does not
    // overflow.
    return StringResult(SearchSub(Data(V), V.size(), Int64(Head) - 1, SubVOrder, SubVInclude, Data(SubV), SubV.size(),
                                  Int64(Tail) - 1));
}

int32_t yString::IndexOf(const QString &V, int32_t Head, int32_t SubVOrder, bool SubVInclude, const QString &SubV) {
    return StringResult(
        SearchSub(Data(V), V.size(), Int64(Head) - 1, SubVOrder, SubVInclude, Data(SubV), SubV.size(), V.size()));
}

// Without Head the search starts at the beginning of V. The first number is the order here, while
// the overload above, with as many arguments, starts with Head; the types of the arguments that
// follow tell the two apart.
int32_t yString::IndexOf(const QString &V, int32_t SubVOrder, bool SubVInclude, const QString &SubV, int32_t Tail) {
    return StringResult(
        SearchSub(Data(V), V.size(), 0, SubVOrder, SubVInclude, Data(SubV), SubV.size(), Int64(Tail) - 1));
}

int32_t yString::IndexOf(const QString &V, int32_t SubVOrder, bool SubVInclude, const QString &SubV) {
    return StringResult(SearchSub(Data(V), V.size(), 0, SubVOrder, SubVInclude, Data(SubV), SubV.size(), V.size()));
}

int32_t yString::IndexOf(const QChar *V, int32_t VCount, int32_t Head, int32_t SubVOrder, bool SubVInclude,
                         const QChar *SubV, int32_t SubVCount, int32_t Tail) {
    // Positions go in and come out counted from 0. SearchSub clamps Head and Tail, so they are
    // passed on as they are.
    return int32_t(SearchSub(V, VCount, Head, SubVOrder, SubVInclude, SubV, SubVCount, Tail));
}

int32_t yString::IndexOf(const QChar *V, int32_t VCount, int32_t Head, int32_t SubVOrder, bool SubVInclude,
                         const QChar *SubV, int32_t SubVCount) {
    return int32_t(SearchSub(V, VCount, Head, SubVOrder, SubVInclude, SubV, SubVCount, VCount));
}

int32_t yString::IndexOf(const QChar *V, int32_t VCount, int32_t SubVOrder, bool SubVInclude, const QChar *SubV,
                         int32_t SubVCount, int32_t Tail) {
    return int32_t(SearchSub(V, VCount, 0, SubVOrder, SubVInclude, SubV, SubVCount, Tail));
}

int32_t yString::IndexOf(const QChar *V, int32_t VCount, int32_t SubVOrder, bool SubVInclude, const QChar *SubV,
                         int32_t SubVCount) {
    return int32_t(SearchSub(V, VCount, 0, SubVOrder, SubVInclude, SubV, SubVCount, VCount));
}

int32_t yString::IndexOf(const QString &V, int32_t Head, int32_t SubVOrder, bool, const TyArrayOfChar &SubVs,
                         int32_t Tail) {
    // The result is the position of the character found, whatever the unnamed flag says.
    return StringResult(SearchSet(Data(V), V.size(), Int64(Head) - 1, SubVOrder, SubVs, Int64(Tail) - 1));
}

int32_t yString::IndexOf(const QString &V, int32_t Head, int32_t SubVOrder, bool, const TyArrayOfChar &SubVs) {
    return StringResult(SearchSet(Data(V), V.size(), Int64(Head) - 1, SubVOrder, SubVs, V.size()));
}

int32_t yString::IndexOf(const QString &V, int32_t SubVOrder, bool, const TyArrayOfChar &SubVs, int32_t Tail) {
    return StringResult(SearchSet(Data(V), V.size(), 0, SubVOrder, SubVs, Int64(Tail) - 1));
}

int32_t yString::IndexOf(const QString &V, int32_t SubVOrder, bool, const TyArrayOfChar &SubVs) {
    return StringResult(SearchSet(Data(V), V.size(), 0, SubVOrder, SubVs, V.size()));
}

int32_t yString::IndexOf(const QChar *V, int32_t VCount, int32_t Head, int32_t SubVOrder, bool,
                         const TyArrayOfChar &SubVs, int32_t Tail) {
    return int32_t(SearchSet(V, VCount, Head, SubVOrder, SubVs, Tail));
}

int32_t yString::IndexOf(const QChar *V, int32_t VCount, int32_t Head, int32_t SubVOrder, bool,
                         const TyArrayOfChar &SubVs) {
    return int32_t(SearchSet(V, VCount, Head, SubVOrder, SubVs, VCount));
}

int32_t yString::IndexOf(const QChar *V, int32_t VCount, int32_t SubVOrder, bool, const TyArrayOfChar &SubVs,
                         int32_t Tail) {
    return int32_t(SearchSet(V, VCount, 0, SubVOrder, SubVs, Tail));
}

int32_t yString::IndexOf(const QChar *V, int32_t VCount, int32_t SubVOrder, bool, const TyArrayOfChar &SubVs) {
    return int32_t(SearchSet(V, VCount, 0, SubVOrder, SubVs, VCount));
}

// --- yString: cutting ------------------------------------------------------------------

QString yString::LeftString(const QString &V, int32_t Tail) { return Cut(Data(V), V.size(), 0, Int64(Tail) - 1); }
// Tail is the first character left out, counted from 0 here and from 1 in the string form above:
// on "abcd", 2 here and 3 there both give "ab".
QString yString::LeftString(const QChar *V, int32_t VCount, int32_t Tail) { return Cut(V, VCount, 0, Tail); }

QString yString::MiddString(const QString &V, int32_t Head, int32_t Tail) {
    // On "abcd", Head 2 and Tail 4 become [1, 3) and give "bc".
    return Cut(Data(V), V.size(), Int64(Head) - 1, Int64(Tail) - 1);
}
QString yString::MiddString(const QChar *V, int32_t VCount, int32_t Head, int32_t Tail) {
    return Cut(V, VCount, Head, Tail);
}

QString yString::RightString(const QString &V, int32_t Head) {
    // Head is the first character kept: on "abcd", 3 gives "cd".
    return Cut(Data(V), V.size(), Int64(Head) - 1, V.size());
}
QString yString::RightString(const QChar *V, int32_t VCount, int32_t Head) { return Cut(V, VCount, Head, VCount); }

QString yString::LeftString(const QString &V, int32_t SubVOrder, bool SubVInclude, const QString &SubV, int32_t &T) {
    const QString r = LeftString(Data(V), Size(V), SubVOrder, SubVInclude, Data(SubV), Size(SubV), T);
    // Turns the position into one counted from 1; the -1 of a failed search becomes 0 by the same
    // step.
    T += 1;
    return r;
}

QString yString::LeftString(const QString &V, int32_t SubVOrder, bool SubVInclude, const TyArrayOfChar &SubVs,
                            int32_t &T) {
    const QString r = LeftString(Data(V), Size(V), SubVOrder, SubVInclude, SubVs, T);
    T += 1;
    return r;
}

QString yString::LeftString(const QChar *V, int32_t VCount, int32_t SubVOrder, bool SubVInclude, const QChar *SubV,
                            int32_t SubVCount, int32_t &T) {
    // T is the end of the cut. On "a=b" with "=", it is 1 and the result "a"; with SubVInclude it
    // is 2 and the result "a=".
    T = int32_t(SearchSub(V, VCount, 0, SubVOrder, SubVInclude, SubV, SubVCount, VCount));
    // A dropped delimiter at the very start also gives an empty text, but with T 0 instead of -1,
    // so callers should look at T to tell the cases apart.
    return T < 0 ? QString() : Cut(V, VCount, 0, T);
}

QString yString::LeftString(const QChar *V, int32_t VCount, int32_t SubVOrder, bool, const TyArrayOfChar &SubVs,
                            int32_t &T) {
    // T is the position of the character found, which therefore stays out of the result.
    T = int32_t(SearchSet(V, VCount, 0, SubVOrder, SubVs, VCount));
    return T < 0 ? QString() : Cut(V, VCount, 0, T);
}

QString yString::RightString(const QString &V, int32_t SubVOrder, bool SubVInclude, const QString &SubV, int32_t &H) {
    const QString r = RightString(Data(V), Size(V), SubVOrder, SubVInclude, Data(SubV), Size(SubV), H);
    H += 1;
    return r;
}

QString yString::RightString(const QString &V, int32_t SubVOrder, bool SubVInclude, const TyArrayOfChar &SubVs,
                             int32_t &H) {
    const QString r = RightString(Data(V), Size(V), SubVOrder, SubVInclude, SubVs, H);
    H += 1;
    return r;
}

QString yString::RightString(const QChar *V, int32_t VCount, int32_t SubVOrder, bool SubVInclude, const QChar *SubV,
                             int32_t SubVCount, int32_t &H) {
    // The flag is inverted, because here keeping the delimiter means starting at its first
    // character. On "a=b", SubVInclude gives H 1 and "=b"; without it H is 2 and the result "b".
    H = int32_t(SearchSub(V, VCount, 0, SubVOrder, !SubVInclude, SubV, SubVCount, VCount));
    // A dropped delimiter at the end of the text gives an empty result with H equal to VCount,
    // unlike the -1 of a failed search.
    return H < 0 ? QString() : Cut(V, VCount, H, VCount);
}

QString yString::RightString(const QChar *V, int32_t VCount, int32_t SubVOrder, bool, const TyArrayOfChar &SubVs,
                             int32_t &H) {
    // The cut starts at the character found, so it belongs to the result here, while LeftString
    // leaves it out.
    H = int32_t(SearchSet(V, VCount, 0, SubVOrder, SubVs, VCount));
    return H < 0 ? QString() : Cut(V, VCount, H, VCount);
}

namespace {

// Buffer-form results of the two-delimiter cuts, and the string forms'
// conversion (1-based out on every path).
QString MiddOut(const QString &R, Int64 H0, Int64 T0, int32_t &H, int32_t &T, int32_t Shift) {
    // Shift is 1 for the string forms and 0 for the buffer forms, so a -1 becomes 0 in the former
    // and stays -1 in the latter.
    H = int32_t(H0) + Shift;
    T = int32_t(T0) + Shift;
    return R;
}

} // namespace

// Body of the MiddString overloads with text delimiters: runs MiddSub and hands the positions to H
// and T. It refers to SubV1Order, SubV1Include, SubV2Order, SubV2Include, H and T by name, so a
// function that expands it must have parameters called exactly that.
#define MIDD_SUB(V, VCOUNT, HEAD, TAIL, SHIFT)                                                                         \
    Int64 h = -1, t = -1;                                                                                              \
    const QString r = MiddSub(V, VCOUNT, HEAD, SubV1Order, SubV1Include, SUB1, SUB1COUNT, SubV2Order, SubV2Include,    \
                              SUB2, SUB2COUNT, TAIL, h, t);                                                            \
    return MiddOut(r, h, t, H, T, SHIFT)

// The same for character sets, which must be called SubV1s and SubV2s. Include flags are not
// passed on, so the overloads leave those parameters unnamed.
#define MIDD_SET(V, VCOUNT, HEAD, TAIL, SHIFT)                                                                         \
    Int64 h = -1, t = -1;                                                                                              \
    const QString r = MiddSet(V, VCOUNT, HEAD, SubV1Order, SubV1s, SubV2Order, SubV2s, TAIL, h, t);                    \
    return MiddOut(r, h, t, H, T, SHIFT)

// These four names are resolved where MIDD_SUB is expanded, not where it is defined. For the
// string forms they take pointer and length from the QString parameters.
#define SUB1 Data(SubV1)
#define SUB1COUNT SubV1.size()
#define SUB2 Data(SubV2)
#define SUB2COUNT SubV2.size()

QString yString::MiddString(const QString &V, int32_t Head, int32_t SubV1Order, bool SubV1Include, const QString &SubV1,
                            int32_t SubV2Order, bool SubV2Include, const QString &SubV2, int32_t Tail, int32_t &H,
                            int32_t &T) {
    // On "a[b]c" with Head 1, Tail 6, "[" and "]" at order 1 and both dropped, the result is "b"
    // with H 3 and T 4.
    MIDD_SUB(Data(V), V.size(), Int64(Head) - 1, Int64(Tail) - 1, 1);
}

QString yString::MiddString(const QString &V, int32_t Head, int32_t SubV1Order, bool SubV1Include, const QString &SubV1,
                            int32_t SubV2Order, bool SubV2Include, const QString &SubV2, int32_t &H, int32_t &T) {
    MIDD_SUB(Data(V), V.size(), Int64(Head) - 1, V.size(), 1);
}

QString yString::MiddString(const QString &V, int32_t SubV1Order, bool SubV1Include, const QString &SubV1,
                            int32_t SubV2Order, bool SubV2Include, const QString &SubV2, int32_t Tail, int32_t &H,
                            int32_t &T) {
    // Without Head the range starts at the first character; Tail still bounds the search for both
    // delimiters.
    MIDD_SUB(Data(V), V.size(), 0, Int64(Tail) - 1, 1);
}

QString yString::MiddString(const QString &V, int32_t SubV1Order, bool SubV1Include, const QString &SubV1,
                            int32_t SubV2Order, bool SubV2Include, const QString &SubV2, int32_t &H, int32_t &T) {
    MIDD_SUB(Data(V), V.size(), 0, V.size(), 1);
}

#undef SUB1
#undef SUB1COUNT
#undef SUB2
#undef SUB2COUNT
// Redefined for the buffer forms, where each delimiter comes as a pointer and a count of its own;
// MIDD_SUB stays as it is.
#define SUB1 SubV1
#define SUB1COUNT SubV1Count
#define SUB2 SubV2
#define SUB2COUNT SubV2Count

QString yString::MiddString(const QChar *V, int32_t VCount, int32_t Head, int32_t SubV1Order, bool SubV1Include,
                            const QChar *SubV1, int32_t SubV1Count, int32_t SubV2Order, bool SubV2Include,
                            const QChar *SubV2, int32_t SubV2Count, int32_t Tail, int32_t &H, int32_t &T) {
    MIDD_SUB(V, VCount, Head, Tail, 0);
}

QString yString::MiddString(const QChar *V, int32_t VCount, int32_t Head, int32_t SubV1Order, bool SubV1Include,
                            const QChar *SubV1, int32_t SubV1Count, int32_t SubV2Order, bool SubV2Include,
                            const QChar *SubV2, int32_t SubV2Count, int32_t &H, int32_t &T) {
    MIDD_SUB(V, VCount, Head, VCount, 0);
}

QString yString::MiddString(const QChar *V, int32_t VCount, int32_t SubV1Order, bool SubV1Include, const QChar *SubV1,
                            int32_t SubV1Count, int32_t SubV2Order, bool SubV2Include, const QChar *SubV2,
                            int32_t SubV2Count, int32_t Tail, int32_t &H, int32_t &T) {
    MIDD_SUB(V, VCount, 0, Tail, 0);
}

QString yString::MiddString(const QChar *V, int32_t VCount, int32_t SubV1Order, bool SubV1Include, const QChar *SubV1,
                            int32_t SubV1Count, int32_t SubV2Order, bool SubV2Include, const QChar *SubV2,
                            int32_t SubV2Count, int32_t &H, int32_t &T) {
    MIDD_SUB(V, VCount, 0, VCount, 0);
}

#undef SUB1
#undef SUB1COUNT
#undef SUB2
#undef SUB2COUNT

QString yString::MiddString(const QString &V, int32_t Head, int32_t SubV1Order, bool, const TyArrayOfChar &SubV1s,
                            int32_t SubV2Order, bool, const TyArrayOfChar &SubV2s, int32_t Tail, int32_t &H,
                            int32_t &T) {
    // On "a,b;c" with Head 1, Tail 6, the sets {,} and {;} and orders 1 and 1, the result is ",b"
    // with H 2 and T 4.
    MIDD_SET(Data(V), V.size(), Int64(Head) - 1, Int64(Tail) - 1, 1);
}

QString yString::MiddString(const QString &V, int32_t Head, int32_t SubV1Order, bool, const TyArrayOfChar &SubV1s,
                            int32_t SubV2Order, bool, const TyArrayOfChar &SubV2s, int32_t &H, int32_t &T) {
    MIDD_SET(Data(V), V.size(), Int64(Head) - 1, V.size(), 1);
}

QString yString::MiddString(const QString &V, int32_t SubV1Order, bool, const TyArrayOfChar &SubV1s, int32_t SubV2Order,
                            bool, const TyArrayOfChar &SubV2s, int32_t Tail, int32_t &H, int32_t &T) {
    MIDD_SET(Data(V), V.size(), 0, Int64(Tail) - 1, 1);
}

QString yString::MiddString(const QString &V, int32_t SubV1Order, bool, const TyArrayOfChar &SubV1s, int32_t SubV2Order,
                            bool, const TyArrayOfChar &SubV2s, int32_t &H, int32_t &T) {
    MIDD_SET(Data(V), V.size(), 0, V.size(), 1);
}

QString yString::MiddString(const QChar *V, int32_t VCount, int32_t Head, int32_t SubV1Order, bool,
                            const TyArrayOfChar &SubV1s, int32_t SubV2Order, bool, const TyArrayOfChar &SubV2s,
                            int32_t Tail, int32_t &H, int32_t &T) {
    // The same cut in the buffer form, with Head 0 and Tail 5, reports H 1 and T 3.
    MIDD_SET(V, VCount, Head, Tail, 0);
}

QString yString::MiddString(const QChar *V, int32_t VCount, int32_t Head, int32_t SubV1Order, bool,
                            const TyArrayOfChar &SubV1s, int32_t SubV2Order, bool, const TyArrayOfChar &SubV2s,
                            int32_t &H, int32_t &T) {
    MIDD_SET(V, VCount, Head, VCount, 0);
}

QString yString::MiddString(const QChar *V, int32_t VCount, int32_t SubV1Order, bool, const TyArrayOfChar &SubV1s,
                            int32_t SubV2Order, bool, const TyArrayOfChar &SubV2s, int32_t Tail, int32_t &H,
                            int32_t &T) {
    MIDD_SET(V, VCount, 0, Tail, 0);
}

QString yString::MiddString(const QChar *V, int32_t VCount, int32_t SubV1Order, bool, const TyArrayOfChar &SubV1s,
                            int32_t SubV2Order, bool, const TyArrayOfChar &SubV2s, int32_t &H, int32_t &T) {
    MIDD_SET(V, VCount, 0, VCount, 0);
}

#undef MIDD_SUB
#undef MIDD_SET

// --- yString: lists -----------------------------------------------------------------------

namespace {

// Every part (first PartsCount of them) with its separator, the separator
// after the last part dropped when Between is set. Length first, one copy.
QString Join(const TyArrayOfString &Parts, Int64 PartsCount, const QString &Separator, bool Reverse, bool Between) {
    // A PartsCount beyond the list is cut back and a negative one becomes 0. Without parts the
    // result is empty and holds no separator either.
    const Int64 n = std::clamp<Int64>(PartsCount, 0, Int64(Parts.size()));
    if (n == 0)
        return QString();
    // The exact length is summed in Int64 first: one separator per part, less one with Between.
    // {"a", "b"} with "," needs 4 characters for "a,b," and 3 for "a,b".
    Int64 total = Int64(Separator.size()) * n;
    for (Int64 i = 0; i < n; ++i)
        total += Parts[size_t(i)].size();
    if (Between)
        total -= Separator.size();
    CheckLength(total);
    // The characters start out uninitialised, so the loop must write exactly total of them. The
    // sum above and the condition for the separator below have to be changed together.
    QString r(qsizetype(total), Qt::Uninitialized);
    QChar *w = r.data();
    for (Int64 k = 0; k < n; ++k) {
        // Reversing changes the order of the parts, not their characters, and the separator still
        // follows its part: {"a", "b"} gives "b,a," or, with Between, "b,a".
        const QString &part = Parts[size_t(Reverse ? n - 1 - k : k)];
        std::memcpy(w, part.constData(), size_t(part.size()) * sizeof(QChar));
        w += part.size();
        if (!Between || k + 1 < n) {
            std::memcpy(w, Separator.constData(), size_t(Separator.size()) * sizeof(QChar));
            w += Separator.size();
        }
    }
    return r;
}

// Cuts at the separators from left to right; KeepRest decides whether the text behind the last one
// becomes a part. "a,b" gives {"a"} without it and {"a", "b"} with it. An empty text gives no
// part, or one empty part with KeepRest.
TyArrayOfString SplitText(const QString &S, const QString &Separator, bool KeepRest) {
    TyArrayOfString parts;
    if (Separator.isEmpty()) {
        // Outside the contract: an empty separator would match everywhere.
        if (KeepRest)
            parts.push_back(S);
        return parts;
    }
    const QChar *v = S.constData();
    const Int64 count = S.size();
    Int64 head = 0;
    for (;;) {
        // The search resumes behind the previous separator, so separators do not overlap: "aaa"
        // cut at "aa" has one at 0 and leaves the rest "a".
        const Int64 p = SearchSub(v, count, head, 1, false, Separator.constData(), Separator.size(), count);
        if (p < 0)
            break;
        // Two separators in a row produce an empty part, which is kept.
        parts.push_back(Cut(v, count, head, p));
        head = p + Separator.size();
    }
    if (KeepRest)
        parts.push_back(Cut(v, count, head, count));
    return parts;
}

} // namespace

// Puts a separator behind the last part too. Split takes such a text apart again if the parts
// share no characters with the separator.
QString yString::Combine(const TyArrayOfString &Parts, const QString &Separator) {
    return Join(Parts, Int64(Parts.size()), Separator, false, false);
}
QString yString::Combine(const TyArrayOfString &Parts, Int64 PartsCount, const QString &Separator) {
    return Join(Parts, PartsCount, Separator, false, false);
}
QString yString::CombineReverse(const TyArrayOfString &Parts, const QString &Separator) {
    return Join(Parts, Int64(Parts.size()), Separator, true, false);
}
// The first PartsCount parts are chosen before reversing: 2 of {"a", "b", "c"} with "," give
// "b,a,".
QString yString::CombineReverse(const TyArrayOfString &Parts, Int64 PartsCount, const QString &Separator) {
    return Join(Parts, PartsCount, Separator, true, false);
}
// Puts separators just between the parts, the form that Split2 reads. An empty list does not
// survive the round trip: it gives an empty text, from which Split2 makes one empty part.
QString yString::Combine2(const TyArrayOfString &Parts, const QString &Separator) {
    return Join(Parts, Int64(Parts.size()), Separator, false, true);
}
QString yString::Combine2(const TyArrayOfString &Parts, Int64 PartsCount, const QString &Separator) {
    return Join(Parts, PartsCount, Separator, false, true);
}
QString yString::Combine2Reverse(const TyArrayOfString &Parts, const QString &Separator) {
    return Join(Parts, Int64(Parts.size()), Separator, true, true);
}
QString yString::Combine2Reverse(const TyArrayOfString &Parts, Int64 PartsCount, const QString &Separator) {
    return Join(Parts, PartsCount, Separator, true, true);
}

// What follows the last separator is dropped, so a text without a separator gives an empty list.
TyArrayOfString yString::Split(const QString &S, const QString &Separator) { return SplitText(S, Separator, false); }
TyArrayOfString yString::Split2(const QString &S, const QString &Separator) { return SplitText(S, Separator, true); }

// --- yString: conversions ---------------------------------------------------------------

bool yString::ToBoolean(const QString &V) { return V == QLatin1String("true"); }
// The match is exact: "True", "1" and " true" all give false, and no input raises an error. A
// negative count is treated as an empty text.
bool yString::ToBoolean(const QChar *V, int32_t VCount) {
    return QStringView(V, VCount < 0 ? 0 : VCount) == QLatin1String("true");
}
QChar yString::ToChar(const QString &) { throw CyShouldNeverHappenException(); }
QChar yString::ToChar(const QChar *, int32_t) { throw CyShouldNeverHappenException(); }

int32_t yString::ToInteger(const QString &V) { return ToInteger(Data(V), Size(V)); }
int32_t yString::ToInteger(const QChar *V, int32_t VCount) {
    // The cast keeps the low 32 bits, so "$FFFFFFFF" becomes -1. ParseNumber has already refused
    // decimal values outside the range.
    return int32_t(uint32_t(ParseNumber(V, VCount, NumberKind::Integer)));
}
Int64 yString::ToInt64(const QString &V) { return ToInt64(Data(V), Size(V)); }
// All 64 bits are taken over: "$FFFFFFFFFFFFFFFF" is -1, while the decimal "9223372036854775808"
// raises.
Int64 yString::ToInt64(const QChar *V, int32_t VCount) { return Int64(ParseNumber(V, VCount, NumberKind::Int64)); }
UInt64 yString::ToNativeUInt(const QString &V) { return ToNativeUInt(Data(V), Size(V)); }
UInt64 yString::ToNativeUInt(const QChar *V, int32_t VCount) { return ParseNumber(V, VCount, NumberKind::NativeUInt); }

QString yString::ToStr(const QChar *V, int32_t VCount) {
    QString s;
    SetStringFromBuffer(s, V, VCount);
    return s;
}

// --- yString: Format ----------------------------------------------------------------------

QString yString::Format(const QString &FormatStr, const TyArgs &Args) {
    // Copies plain text and replaces directives made of %, an optional index with a colon, an
    // optional '-', an optional width, an optional '.' with precision, and the type letter.
    // "%5d|%-3s|" with 42 and "a" gives "   42|a  |".
    const QChar *f = FormatStr.constData();
    const qsizetype n = FormatStr.size();
    QString out;
    out.reserve(n + 16);
    size_t argIndex = 0;

    // Arguments are taken in turn through argIndex. Those left over at the end are not an error.
    auto nextArg = [&]() -> const TyVarRec & {
        if (argIndex >= Args.size())
            RaiseNoArgument(FormatStr);
        return Args[argIndex++];
    };
    auto isDigit = [&](qsizetype i) { return i < n && f[i] >= u'0' && f[i] <= u'9'; };
    // A decimal number (saturating) or "*", which takes the next argument.
    auto readNumber = [&](qsizetype &i, int64_t &value) -> bool {
        // The arguments for "*" are taken before the value itself, width first and then precision:
        // "%*.*d" with 6, 3 and 7 gives "   007".
        if (i < n && f[i] == u'*') {
            ++i;
            const TyVarRec &a = nextArg();
            if (a.kind() != TyVarRec::Kind::Integer && a.kind() != TyVarRec::Kind::Int64)
                RaiseFormatInvalid(FormatStr);
            value = a.toInt64();
            return true;
        }
        // A missing number is not an error: value and i stay as they were and the caller decides
        // what that means.
        if (!isDigit(i))
            return false;
        value = 0;
        // Holding the number at MAX_STRING_LENGTH + 1 keeps a long row of digits from overflowing;
        // as a width it still exceeds what CheckLength admits.
        for (; isDigit(i); ++i)
            value = std::min<int64_t>(value * 10 + (f[i].unicode() - u'0'), MAX_STRING_LENGTH + 1);
        return true;
    };

    qsizetype i = 0;
    while (i < n) {
        const qsizetype percent = QStringView(f + i, n - i).indexOf(u'%');
        if (percent < 0) {
            out.append(f + i, n - i);
            break;
        }
        out.append(f + i, percent);
        i += percent + 1;
        // Two percent signs in a row stand for one and take no argument.
        if (i < n && f[i] == u'%') {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // [index ":"]
        qsizetype j = i;
        int64_t number = 0;
        // Digits can be an index or a width, and the colon decides which. They are read with j, so
        // without a colon i still stands at the first digit and readNumber reads them again as the
        // width.
        if (isDigit(j)) {
            // Held at one more than the number of arguments, so an oversized index cannot wrap and
            // still ends in the error of nextArg.
            for (; isDigit(j); ++j)
                number = std::min<int64_t>(number * 10 + (f[j].unicode() - u'0'), int64_t(Args.size()) + 1);
            if (j < n && f[j] == u':') {
                // The index counts from 0 and later directives go on from it: "%0:d %0:d" with 7
                // gives "7 7", and after "%1:s" a plain "%s" takes argument 2.
                argIndex = size_t(number);
                i = j + 1;
            }
        }
        bool left = false;
        if (i < n && f[i] == u'-') {
            left = true;
            ++i;
        }
        int64_t width = 0;
        // A negative width can come just from "*", because a '-' in the text was consumed above.
        // It means left alignment with the width's magnitude.
        if (readNumber(i, width) && width < 0) {
            left = true;
            width = -width;
        }
        int64_t precision = 0;
        bool hasPrecision = false;
        if (i < n && f[i] == u'.') {
            ++i;
            hasPrecision = true;
            // A point without a number means precision 0, not the default: "%.f" shows no
            // decimals, "%f" shows two.
            if (!readNumber(i, precision))
                precision = 0;
            // A negative precision, possible through "*", counts as none given.
            if (precision < 0)
                hasPrecision = false;
        }
        // The text ended before the type letter, as with a single % at the end.
        if (i >= n)
            RaiseFormatInvalid(FormatStr);
        const QChar type = f[i++];
        // nextArg() runs before FormatArgument looks at the letter, so with no argument left even
        // an unknown letter is reported as a missing argument.
        const QString text = FormatArgument(FormatStr, type, nextArg(), hasPrecision, precision);
        // width is a minimum: a longer text is not cut. The length is checked before the padding
        // is built, as width may be very large.
        if (width > text.size()) {
            CheckLength(out.size() + width);
            const QString pad(qsizetype(width - text.size()), QLatin1Char(' '));
            out += left ? text + pad : pad + text;
        } else {
            out += text;
        }
        CheckLength(out.size());
    }
    return out;
}

// --- raw primitives -------------------------------------------------------------------------

TyPoint MakePoint(int32_t X, int32_t Y) { return TyPoint{X, Y}; }

TyRect MakeRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) { return TyRect{Left, Top, Right, Bottom}; }

// With Count 0 or less P is not read and may be null. P may also point into S itself, because the
// new string is complete before it is assigned.
void SetStringFromBuffer(QString &S, const QChar *P, Int64 Count) {
    if (Count <= 0) {
        S.clear();
        return;
    }
    CheckLength(Count);
    S = QString(P, qsizetype(Count));
}

QString StringFromBuffer(const QChar *P, Int64 Count) {
    QString s;
    SetStringFromBuffer(s, P, Count);
    return s;
}

void SetStringFromBuffers(QString &S, const QChar *P1, Int64 Count1, const QChar *P2, Int64 Count2) {
    // Negative counts become 0 before they are added; otherwise one would shrink the sum while the
    // other buffer is still copied in full.
    if (Count1 < 0)
        Count1 = 0;
    if (Count2 < 0)
        Count2 = 0;
    CheckLength(Count1 + Count2);
    // Joined in a separate string and assigned at the end, so P1 or P2 may point into S.
    QString r(qsizetype(Count1 + Count2), Qt::Uninitialized);
    if (Count1 > 0)
        std::memcpy(r.data(), P1, size_t(Count1) * sizeof(QChar));
    if (Count2 > 0)
        std::memcpy(r.data() + Count1, P2, size_t(Count2) * sizeof(QChar));
    S = r;
}

// Len counts bytes, which are copied without any conversion of their encoding.
void SetAnsiStringFromBuffer(QByteArray &S, const char *P, Int64 Len) {
    if (Len <= 0) {
        S.clear();
        return;
    }
    CheckLength(Len);
    S = QByteArray(P, qsizetype(Len));
}

void CopyFromBuffer(QString &S, const QChar *P, Int64 PCount, Int64 Index, Int64 Count) {
    if (Count < 0)
        Count = 0;
    // A negative Index moves to 0 without shortening Count: -2 and 3 copy the first three
    // characters.
    if (Index < 0)
        Index = 0;
    if (Index >= PCount) {
        S.clear();
        return;
    }
    // Comparing Count with what is left avoids the sum Index + Count, which could overflow. Of 5
    // characters, Index 3 and Count 10 copy two.
    SetStringFromBuffer(S, P + Index, std::min(Count, PCount - Index));
}

// Index counts from 1 here and from 0 in CopyFromBuffer: "hello" with 2 and 3 gives "ell".
void CopyFromString(QString &S, const QString &Src, Int64 Index, Int64 Count) {
    CopyFromBuffer(S, Src.constData(), Src.size(), Index - 1, Count);
}

// The source comes first, the reverse of memmove. The two ranges may overlap.
void MoveBytes(const void *Source, void *Dest, Int64 Len) {
    if (Len > 0)
        std::memmove(Dest, Source, size_t(Len));
}

// A length of zero or less compares equal without a read; the prefix and suffix tests rely on this
// for empty texts.
bool SameBytes(const void *P1, const void *P2, Int64 Len) { return Len <= 0 || std::memcmp(P1, P2, size_t(Len)) == 0; }

void FillBytes(void *P, Int64 Len, uint8_t Value) {
    if (Len > 0)
        std::memset(P, Value, size_t(Len));
}

void FillBytes2(void *P, Int64 Len, uint8_t Value) { FillBytes(P, Len, Value); }

// Count is a number of integers, not of bytes as in FillBytes.
void FillIntegers(int32_t *P, Int64 Count, int32_t Value) {
    if (Count > 0)
        std::fill_n(P, size_t(Count), Value);
}

void FillIntegers2(int32_t *P, Int64 Count, int32_t Value) { FillIntegers(P, Count, Value); }

void ReplaceIntegers(int32_t *P, Int64 Count, int32_t OldValue, int32_t NewValue) {
    if (Count > 0)
        std::replace(P, P + Count, OldValue, NewValue);
}

// --- CyString -------------------------------------------------------------------------------

Ref<IyString> CyString::Create(const QString &Value) { return New<CyString>(Value); }

// Like the other members of CyString, this hands _Value to the string form in yString, so
// positions count from 1 and 0 means not found. The overloads with SubO ask that object for its
// text at once, so SubO must refer to an object.
int32_t CyString::IndexOf(int32_t Head, int32_t SubVOrder, bool SubVInclude, const Ref<IyString> &SubO, int32_t Tail) {
    return yString::IndexOf(_Value, Head, SubVOrder, SubVInclude, SubO->getToStr(), Tail);
}
int32_t CyString::IndexOf(int32_t Head, int32_t SubVOrder, bool SubVInclude, const QString &SubV, int32_t Tail) {
    return yString::IndexOf(_Value, Head, SubVOrder, SubVInclude, SubV, Tail);
}
int32_t CyString::IndexOf(int32_t Head, int32_t SubVOrder, bool SubVInclude, const Ref<IyString> &SubO) {
    return yString::IndexOf(_Value, Head, SubVOrder, SubVInclude, SubO->getToStr());
}
int32_t CyString::IndexOf(int32_t Head, int32_t SubVOrder, bool SubVInclude, const QString &SubV) {
    return yString::IndexOf(_Value, Head, SubVOrder, SubVInclude, SubV);
}
int32_t CyString::IndexOf(int32_t SubVOrder, bool SubVInclude, const Ref<IyString> &SubO, int32_t Tail) {
    return yString::IndexOf(_Value, SubVOrder, SubVInclude, SubO->getToStr(), Tail);
}
int32_t CyString::IndexOf(int32_t SubVOrder, bool SubVInclude, const QString &SubV, int32_t Tail) {
    return yString::IndexOf(_Value, SubVOrder, SubVInclude, SubV, Tail);
}
int32_t CyString::IndexOf(int32_t SubVOrder, bool SubVInclude, const Ref<IyString> &SubO) {
    return yString::IndexOf(_Value, SubVOrder, SubVInclude, SubO->getToStr());
}
int32_t CyString::IndexOf(int32_t SubVOrder, bool SubVInclude, const QString &SubV) {
    return yString::IndexOf(_Value, SubVOrder, SubVInclude, SubV);
}

// _Value stays as it is; the cut goes into a new object.
Ref<IyString> CyString::LeftString(int32_t Tail) { return Create(yString::LeftString(_Value, Tail)); }
Ref<IyString> CyString::MiddString(int32_t Head, int32_t Tail) {
    return Create(yString::MiddString(_Value, Head, Tail));
}
Ref<IyString> CyString::RightString(int32_t Head) { return Create(yString::RightString(_Value, Head)); }

Ref<IyString> CyString::LeftString(int32_t SubVOrder, bool SubVInclude, const Ref<IyString> &SubO) {
    return LeftString(SubVOrder, SubVInclude, SubO->getToStr());
}
Ref<IyString> CyString::LeftString(int32_t SubVOrder, bool SubVInclude, const QString &SubV) {
    // The position reported by yString is dropped, so an empty result may mean a missing delimiter
    // or one at the start. IndexOf can tell the two apart.
    int32_t t = 0;
    return Create(yString::LeftString(_Value, SubVOrder, SubVInclude, SubV, t));
}

Ref<IyString> CyString::MiddString(int32_t Head, int32_t SubV1Order, bool SubV1Include, const Ref<IyString> &SubO1,
                                   int32_t SubV2Order, bool SubV2Include, const Ref<IyString> &SubO2, int32_t Tail) {
    return MiddString(Head, SubV1Order, SubV1Include, SubO1->getToStr(), SubV2Order, SubV2Include, SubO2->getToStr(),
                      Tail);
}
Ref<IyString> CyString::MiddString(int32_t Head, int32_t SubV1Order, bool SubV1Include, const QString &SubV1,
                                   int32_t SubV2Order, bool SubV2Include, const QString &SubV2, int32_t Tail) {
    // h and t are needed for the call and then dropped: the caller sees an empty text both for an
    // empty middle and for a missing delimiter.
    int32_t h = 0, t = 0;
    return Create(yString::MiddString(_Value, Head, SubV1Order, SubV1Include, SubV1, SubV2Order, SubV2Include, SubV2,
                                      Tail, h, t));
}
Ref<IyString> CyString::MiddString(int32_t Head, int32_t SubV1Order, bool SubV1Include, const Ref<IyString> &SubO1,
                                   int32_t SubV2Order, bool SubV2Include, const Ref<IyString> &SubO2) {
    return MiddString(Head, SubV1Order, SubV1Include, SubO1->getToStr(), SubV2Order, SubV2Include, SubO2->getToStr());
}
Ref<IyString> CyString::MiddString(int32_t Head, int32_t SubV1Order, bool SubV1Include, const QString &SubV1,
                                   int32_t SubV2Order, bool SubV2Include, const QString &SubV2) {
    int32_t h = 0, t = 0;
    return Create(
        yString::MiddString(_Value, Head, SubV1Order, SubV1Include, SubV1, SubV2Order, SubV2Include, SubV2, h, t));
}
Ref<IyString> CyString::MiddString(int32_t SubV1Order, bool SubV1Include, const Ref<IyString> &SubO1,
                                   int32_t SubV2Order, bool SubV2Include, const Ref<IyString> &SubO2, int32_t Tail) {
    return MiddString(SubV1Order, SubV1Include, SubO1->getToStr(), SubV2Order, SubV2Include, SubO2->getToStr(), Tail);
}
Ref<IyString> CyString::MiddString(int32_t SubV1Order, bool SubV1Include, const QString &SubV1, int32_t SubV2Order,
                                   bool SubV2Include, const QString &SubV2, int32_t Tail) {
    int32_t h = 0, t = 0;
    return Create(
        yString::MiddString(_Value, SubV1Order, SubV1Include, SubV1, SubV2Order, SubV2Include, SubV2, Tail, h, t));
}
Ref<IyString> CyString::MiddString(int32_t SubV1Order, bool SubV1Include, const Ref<IyString> &SubO1,
                                   int32_t SubV2Order, bool SubV2Include, const Ref<IyString> &SubO2) {
    return MiddString(SubV1Order, SubV1Include, SubO1->getToStr(), SubV2Order, SubV2Include, SubO2->getToStr());
}
Ref<IyString> CyString::MiddString(int32_t SubV1Order, bool SubV1Include, const QString &SubV1, int32_t SubV2Order,
                                   bool SubV2Include, const QString &SubV2) {
    int32_t h = 0, t = 0;
    return Create(yString::MiddString(_Value, SubV1Order, SubV1Include, SubV1, SubV2Order, SubV2Include, SubV2, h, t));
}

Ref<IyString> CyString::RightString(int32_t SubVOrder, bool SubVInclude, const Ref<IyString> &SubO) {
    return RightString(SubVOrder, SubVInclude, SubO->getToStr());
}
Ref<IyString> CyString::RightString(int32_t SubVOrder, bool SubVInclude, const QString &SubV) {
    // The start of the cut is dropped as well; an empty result can mean a missing delimiter or one
    // at the very end.
    int32_t h = 0;
    return Create(yString::RightString(_Value, SubVOrder, SubVInclude, SubV, h));
}

Ref<IyString> CyString::ToLower() { return Create(yString::ToLower(_Value)); }
Ref<IyString> CyString::ToUpper() { return Create(yString::ToUpper(_Value)); }

Ref<IyString> CyString::Replace(const Ref<IyString> &OldO, const Ref<IyString> &NewO) {
    return Replace(OldO->getToStr(), NewO->getToStr());
}
Ref<IyString> CyString::Replace(const QString &OldV, const QString &NewV) {
    // The fixed true asks for a case-sensitive replacement; the static yString::Replace leaves
    // that choice to its caller.
    return Create(yString::Replace(_Value, OldV, NewV, true));
}
Ref<IyString> CyString::Replace(const TyArrayOfString &OldO, const Ref<IyString> &NewO) {
    return Replace(OldO, NewO->getToStr());
}
Ref<IyString> CyString::Replace(const TyArrayOfString &OldO, const QString &NewV) {
    // The old texts are applied in list order, so the order can change the result.
    return Create(yString::Replace(_Value, OldO, NewV, true));
}

Ref<IyString> CyString::Normalize() { return Create(yString::Normalize(_Value)); }
Ref<IyString> CyString::Trim() { return Create(yString::Trim(_Value)); }
bool CyString::IsWhitespace() { return yString::IsWhitespace(_Value); }
int32_t CyString::Count(QChar C) { return yString::Count(_Value, C); }
bool CyString::Contains(const Ref<IyString> &SubO) { return yString::Contains(_Value, SubO->getToStr()); }
bool CyString::Contains(const QString &SubV) { return yString::Contains(_Value, SubV); }
bool CyString::StartsWith(const Ref<IyString> &SubO) { return yString::StartsWith(_Value, SubO->getToStr()); }
bool CyString::StartsWith(const QString &SubV) { return yString::StartsWith(_Value, SubV); }
bool CyString::EndsWith(const Ref<IyString> &SubO) { return yString::EndsWith(_Value, SubO->getToStr()); }
bool CyString::EndsWith(const QString &SubV) { return yString::EndsWith(_Value, SubV); }

// Compares by text whatever kind of object O is: its getToStr() is set against _Value with regard
// to case.
Int64 CyString::CompareToObject(const Ref<IyObject> &O) { return yString::CompareTo(_Value, O->getToStr()); }
bool CyString::getToBoolean() { return yString::ToBoolean(_Value); }
// Raises EConvertError when the text is no number or out of range, in contrast to getToBoolean,
// which answers false for unknown text.
int32_t CyString::getToInteger() { return yString::ToInteger(_Value); }
Int64 CyString::getToInt64() { return yString::ToInt64(_Value); }
UInt64 CyString::getToNativeUInt() { return yString::ToNativeUInt(_Value); }
