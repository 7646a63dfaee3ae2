/*
 * Walks a UTF-16 JSON buffer with one moving pointer. Next puts the head where the last token
 * ended, picks a scan routine by the first unit and leaves the tail just past the token, so the
 * two bound its text. A run of whitespace is a token of its own, which callers must expect. Faults
 * go through Error, which throws with the tail's position. The stream scanner runs the same code
 * in a loop and rewinds to the token's start when more units arrive.
 */
#include "json/JSONScanner_y.h"

#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "json/JSONCharacters_y.h"

#include <algorithm>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static const ResourceString SJSONUnexpected("JSONScanner_y", "Unexpected %s.");
static const ResourceString SJSONLeadingZeros("JSONScanner_y", "Leading zeros are not allowed in numbers.");
static const ResourceString SJSONUnexpectedInNumber("JSONScanner_y", "Unexpected %s in number.");
static const ResourceString SJSONDecimalPoint("JSONScanner_y",
                                              "Decimal point ('.') must be followed by one or more digits.");
static const ResourceString SJSONExponentSign("JSONScanner_y",
                                              "Exponent sign ('+' or '-') must be followed by one or more digits.");
static const ResourceString
    SJSONExponentIndicator("JSONScanner_y", "Exponent indicator ('e' or 'E') must be followed by one or more digits.");
static const ResourceString
    SJSONNewlineInString("JSONScanner_y", "Newlines are not allowed inside strings. Use '\\n' to specify a newline.");
static const ResourceString SJSONUnexpectedInString("JSONScanner_y", "Unexpected %s in string.");
// The escapes a translation cannot hold (a backslash before anything but a
// quote, "n" or "t") come in as arguments.
static const ResourceString SJSONUnexpectedEscape(
    "JSONScanner_y", "Unexpected %s. Allowed character escapes are '\\\"', '%s', '%s', '%s', '%s', '\\n', '%s' and "
                     "'\\t'. Characters '\"' and '%s' must be escaped ('\\\"' and '%s').");
static const ResourceString
    SJSONUnexpectedInUnicodeEscape("JSONScanner_y",
                                   "Unexpected %s in Unicode character escape sequence. Use '%s' to specify a Unicode "
                                   "character, where hhhh is a four-digit hexadecimal number.");
static const ResourceString SJSONExpected("JSONScanner_y", "Expected \"%s\".");

namespace {
bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }
bool IsHexDigit(char16_t C) { return IsDigit(C) || (C >= u'A' && C <= u'F') || (C >= u'a' && C <= u'f'); }
} // namespace

CyJSONScanner::CyJSONScanner(const Ref<IyJSONMemory> &Memory) : _Memory(Memory) {
    const char16_t *data = _Memory->getData();
    // Line numbers start at 1, and LineP marks where the current line begins. The token stays
    // jsonBOI until the first Next.
    _Head = {1, data, data};
    _Tail = _Head;
    MemoryGrew();
}

// The count is in bytes and includes the terminator: "[1,2]" takes 12 bytes, and 12 / 2 - 1 = 5
// puts _End on the unit after "]". The max keeps _End at the start for a count too small to hold a
// unit.
void CyJSONScanner::MemoryGrew() {
    // The terminator the count names; a U+0000 before it is a character of
    // the text, which JSON does not allow anywhere.
    _End = _Memory->getData() + std::max<Int64>(_Memory->getDataCount() / 2 - 1, 0);
}

QString CyJSONScanner::CharacterTextAtTail() const {
    return *_Tail.P == 0 && _Tail.P != _End ? JSONCodeUnitText(0) : JSONCharacterText(*_Tail.P);
}

void CyJSONScanner::Next() {
    _Head = _Tail;
    ScanWhitespace();
    // The tail moved, so whitespace was read; the unit that stopped it is left for the following
    // call.
    if (_Tail.P != _Head.P) {
        _Token = jsonWhitespace;
        return;
    }
    _Head = _Tail;
    const char16_t c = *_Tail.P;
    switch (c) {
    case 0:
        if (_Tail.P != _End)
            Error(SJSONUnexpected, {CharacterTextAtTail()});
        // The tail does not move here, so a further Next reports jsonEOI again.
        _Token = jsonEOI;
        return;
    case u'"':
        ScanString();
        _Token = jsonString;
        return;
    case u'-':
    case u'0':
    case u'1':
    case u'2':
    case u'3':
    case u'4':
    case u'5':
    case u'6':
    case u'7':
    case u'8':
    case u'9':
        ScanNumber();
        _Token = jsonNumber;
        return;
    case u',':
        Step();
        _Token = jsonComma;
        return;
    case u':':
        Step();
        _Token = jsonColon;
        return;
    case u'[':
        Step();
        _Token = jsonLeftSquareBracket;
        return;
    case u']':
        Step();
        _Token = jsonRightSquareBracket;
        return;
    case u'{':
        Step();
        _Token = jsonLeftCurlyBracket;
        return;
    case u'}':
        Step();
        _Token = jsonRightCurlyBracket;
        return;
    case u'f':
        MatchText(JSONLiteralFalseText);
        _Token = jsonLiteralFalse;
        return;
    case u'n':
        MatchText(JSONLiteralNullText);
        _Token = jsonLiteralNull;
        return;
    case u't':
        MatchText(JSONLiteralTrueText);
        _Token = jsonLiteralTrue;
        return;
    default:
        Error(SJSONUnexpected, {CharacterTextAtTail()});
    }
}

// Keeps Line and LineP in step with the tail; a line break counts once the tail is past it.
void CyJSONScanner::ScanWhitespace() {
    for (;;) {
        switch (*_Tail.P) {
        case u'\t':
        case u' ':
            Step();
            break;
        case u'\r':
            Step();
            // CR LF is one line break: without this step the LF would count as a second line.
            if (*_Tail.P == u'\n')
                Step();
            ++_Tail.Line;
            _Tail.LineP = _Tail.P;
            break;
        case u'\n':
            Step();
            ++_Tail.Line;
            _Tail.LineP = _Tail.P;
            break;
        default:
            return;
        }
    }
}

// Takes the longest number from the tail and does not look at what follows: "12x" gives the number
// 12, and the next call raises at "x". In "-0.5e+3" the sign, the 0, ".5" and "e+3" are taken in
// turn.
void CyJSONScanner::ScanNumber() {
    if (*_Tail.P == u'-')
        Step();
    if (*_Tail.P == u'0') {
        Step();
        // A 0 must stand alone before the point or exponent: "01" raises at the 1.
        if (IsDigit(*_Tail.P))
            Error(SJSONLeadingZeros, {});
    } else if (IsDigit(*_Tail.P)) {
        while (IsDigit(*_Tail.P))
            Step();
    } else
        Error(SJSONUnexpectedInNumber, {CharacterTextAtTail()});
    if (*_Tail.P == u'.') {
        Step();
        if (!IsDigit(*_Tail.P))
            Error(SJSONDecimalPoint, {});
        while (IsDigit(*_Tail.P))
            Step();
    }
    if (*_Tail.P == u'e' || *_Tail.P == u'E') {
        Step();
        if (*_Tail.P == u'+' || *_Tail.P == u'-') {
            Step();
            if (!IsDigit(*_Tail.P))
                Error(SJSONExponentSign, {});
        } else if (!IsDigit(*_Tail.P))
            Error(SJSONExponentIndicator, {});
        // Both ways here, with or without a sign, have made sure of at least one digit.
        while (IsDigit(*_Tail.P))
            Step();
    }
}

namespace {

// The first unit at or after P that ends a plain run inside a string: a
// quote, a backslash or a unit below U+0020, the buffer's terminator among
// them. A string of many megabytes is read here at each key on its line.
#if defined(__SSE2__)
// Aligned blocks never reach into a page the buffer does not: the last one
// may read past the terminator, within its own 16 bytes.
__attribute__((no_sanitize("address"))) const char16_t *SkipPlainStringUnits(const char16_t *P) {
    // Goes unit by unit up to a 16-byte boundary, at most 7 units, since the load below needs an
    // aligned address. A stop found on the way returns at once.
    for (; (reinterpret_cast<uintptr_t>(P) & 15) != 0; ++P)
        if (*P == u'"' || *P == u'\\' || *P < 0x20)
            return P;
    const __m128i quote = _mm_set1_epi16(short(u'"')), backslash = _mm_set1_epi16(short(u'\\'));
    const __m128i control = _mm_set1_epi16(0x1F), zero = _mm_setzero_si128();
    for (;; P += 8) {
        const __m128i units = _mm_load_si128(reinterpret_cast<const __m128i *>(P));
        // Unsigned: a unit at most 0x1F saturates to zero.
        const __m128i below = _mm_cmpeq_epi16(_mm_subs_epu16(units, control), zero);
        // Each 16-bit lane becomes all ones where the unit is a control, a quote or a backslash,
        // and zero elsewhere.
        const __m128i stop = _mm_or_si128(
            below, _mm_or_si128(_mm_cmpeq_epi16(units, quote), _mm_cmpeq_epi16(units, backslash)));
        // The mask has two bits per unit, the lowest for the first unit. If the third unit is the
        // first stop, the lowest set bit is 4, and 4 >> 1 = 2 is its offset from P.
        if (const int mask = _mm_movemask_epi8(stop))
            return P + (__builtin_ctz(unsigned(mask)) >> 1);
    }
}
#else
// Gives the same result one unit at a time; the zero terminator is below 0x20 and so ends the
// loop.
const char16_t *SkipPlainStringUnits(const char16_t *P) {
    while (*P != u'"' && *P != u'\\' && *P >= 0x20)
        ++P;
    return P;
}
#endif

} // namespace

// Reads from the opening to the closing quotation mark, both inside the token. The tail moves to
// each stop before the unit is tested, so an error names that unit's place. A terminator before
// the closing mark counts as a unit below 0x20 and raises too.
void CyJSONScanner::ScanString() {
    MatchText(u"\"");
    for (char16_t c; (c = *(_Tail.P = SkipPlainStringUnits(_Tail.P))) != u'"';) {
        if (c < 0x20) {
            if (c == u'\n' || c == u'\r')
                Error(SJSONNewlineInString, {});
            Error(SJSONUnexpectedInString, {CharacterTextAtTail()});
        }
        // Only a backslash stops a plain run otherwise.
        ScanEscape();
    }
    MatchText(u"\"");
}

void CyJSONScanner::ScanEscape() {
    MatchText(u"\\");
    switch (*_Tail.P) {
    case u'"':
    case u'/':
    case u'\\':
    case u'b':
    case u'f':
    case u'n':
    case u'r':
    case u't':
        Step();
        return;
    case u'u':
        Step();
        for (int i = 0; i < 4; ++i) {
            if (!IsHexDigit(*_Tail.P))
                Error(SJSONUnexpectedInUnicodeEscape, {CharacterTextAtTail(), QStringLiteral("\\uhhhh")});
            Step();
        }
        return;
    default:
        // The arguments fill the eight %s in order; the last two are a bare backslash and its
        // escaped form.
        Error(SJSONUnexpectedEscape,
              {CharacterTextAtTail(), QStringLiteral("\\\\"), QStringLiteral("\\/"), QStringLiteral("\\b"),
               QStringLiteral("\\f"), QStringLiteral("\\r"), QStringLiteral("\\"), QStringLiteral("\\\\")});
    }
}

// Steps unit by unit, so an error points at the first unit that differs: "nul]" raises at "]".
// What follows the match is not checked: "nullx" gives a null token first.
void CyJSONScanner::MatchText(const char16_t *ExpectedText) {
    // Stops at the buffer's terminator too: it differs from every expected unit.
    for (const char16_t *e = ExpectedText; *e; ++e) {
        if (*_Tail.P != *e)
            Error(SJSONExpected, {QString::fromUtf16(ExpectedText)});
        Step();
    }
}

// The token is set before the throw, so getToken returns jsonError afterwards, while the head
// still marks where the token began.
void CyJSONScanner::Error(const QString &Format, const TyArgs &Args) {
    _Token = jsonError;
    throw JSONException(_Tail.Line, JSONLinepos(_Tail), yString::Format(Format, Args));
}

// The base and _Stream hold the same memory: the base reads its units, _Stream asks it for more.
CyJSONStreamScanner::CyJSONStreamScanner(const Ref<CyJSONStreamMemory> &Memory)
    : CyJSONScanner(Memory), _Stream(Memory) {}

// Units before From.P are given up first, so no location before it may be read afterwards. A token
// that has 1000 units so far asks for 1000 more.
bool CyJSONStreamScanner::More(const TyJSONLocation &From) {
    _Stream->Forget(From.P);
    bool more = false;
    try {
        more = _Stream->More(getEnd() - From.P);
    } catch (...) {
        // The failure is stored and another type thrown, because Next catches JSONException around
        // this call and would otherwise take such a failure for an error in the text.
        _Failure = std::current_exception();
        throw TyJSONStreamFailed();
    }
    // _End must follow the new terminator, or the next scan would take the old end for the end of
    // the text.
    if (more)
        MemoryGrew();
    return more;
}

// The start is copied, since getTail points at the record the scan itself changes. Going back to
// it restores the line as well as the pointer, so line breaks read twice are counted once.
void CyJSONStreamScanner::Next() {
    // The token begins where the last one ended.
    const TyJSONLocation from = *getTail();
    for (;;) {
        // Whatever stops at the end of the units so far, a token or an
        // error, may read otherwise once more units follow.
        try {
            CyJSONScanner::Next();
            // A token that ends before the end of the units is final. With "12" at the end and
            // "3," still to come, the first pass reads 12 and the second 123. jsonEOI also stops
            // at the end, so it is returned only when no more units come.
            if (getTail()->P != getEnd() || !More(from))
                return;
        } catch (const JSONException &) {
            // An error short of the end stands whatever follows. One at the end, such as after
            // "tru", is dropped if more units come and the token is read again.
            if (getTail()->P != getEnd() || !More(from))
                throw;
        }
        *getHead() = from;
        *getTail() = from;
    }
}
