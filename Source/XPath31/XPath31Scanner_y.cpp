/*
 * Turns text into one token per call of ScanXPath31, moving the caller's pointer past it and
 * throwing XPath31ScannerException with the offending range on bad input. The call skips
 * whitespace and comments, notes the token's start in _PStart for error ranges, then chooses by
 * the first character and hands names, numbers and strings to the Scan methods. Record keeps the
 * last two tokens, because what a digit or a name becomes can depend on what came before it. The
 * counter _AVT switches between literal text and expression inside an attribute value template, so
 * one scanner must read one text from front to back.
 */
#include "XPath31/XPath31Scanner_y.h"

#include "Collections/ResourceStrings_y.h"
#include "XML/XML105th_y.h"

#include <array>

namespace {
const ResourceString SInvalidCharacter("XPath31Scanner_y", "Invalid character \"%s\".");
const ResourceString SInvalidCharacterIn("XPath31Scanner_y", "Invalid character \"%s\" in %s.");
// The arguments fill the placeholders in order: here the token's name comes first and its text
// second, while SInvalidCharacterIn takes the character first.
const ResourceString SInvalidToken("XPath31Scanner_y", "Invalid %s \"%s\".");
const ResourceString SUnterminatedToken("XPath31Scanner_y", "Unterminated %s.");

using enum TyXPath31Token;

bool IsDigit(QChar C) { return C.unicode() >= u'0' && C.unicode() <= u'9'; }

// Length of the literal Lit at P, or 0. Reads no further than the first
// difference, so the terminating zero stops it.
template <std::size_t N> int Literal(const QChar *P, const char16_t (&Lit)[N]) {
    // N counts the literal's terminating zero, so the loop compares N - 1 characters: u"&gt;" has
    // N = 5 and gives 4.
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (P[i].unicode() != Lit[i])
            return 0;
    return int(N - 1);
}

// The length of a quote delimiter at P, or 0; the escaped forms count only in
// text written as XML.
int DoubleQuote(const QChar *P, bool FromXML) {
    if (P->unicode() == u'"')
        return 1;
    if (!FromXML || P->unicode() != u'&')
        return 0;
    if (int n = Literal(P, u"&quot;"))
        return n;
    return Literal(P, u"&#34;");
}

int SingleQuote(const QChar *P, bool FromXML) {
    if (P->unicode() == u'\'')
        return 1;
    if (!FromXML || P->unicode() != u'&')
        return 0;
    if (int n = Literal(P, u"&apos;"))
        return n;
    return Literal(P, u"&#39;");
}

// A surrogate pair that forms one character: its code point, else 0.
char32_t PairAt(const QChar *P) {
    // P[1] is read only after a high surrogate. A real pair is at least U+10000, so 0 can safely
    // mean that there is no pair.
    if (P[0].isHighSurrogate() && P[1].isLowSurrogate())
        return QChar::surrogateToUcs4(P[0], P[1]);
    return 0;
}

int CharLength(const QChar *P) { return PairAt(P) ? 2 : 1; }

// ASCII letters, "_" (name start) and digits, "-", "." (name): the common
// characters of names, told without the full table (":" is no name character
// here).
enum : uint8_t { AsciiNameStart = 1, AsciiName = 2 };
// Built at compile time and indexed by the code unit, so callers must check for a value below 128
// first. 'A' gets both bits, '5' and '-' only AsciiName, and ':' none.
constexpr auto AsciiNameClasses = [] {
    std::array<uint8_t, 128> classes{};
    for (int c = 0; c < 128; ++c) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')
            classes[size_t(c)] = AsciiNameStart | AsciiName;
        else if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            classes[size_t(c)] = AsciiName;
    }
    return classes;
}();

// XML whitespace is these four characters.
bool IsWhitespace(char16_t C) { return C == u' ' || C == u'\t' || C == u'\n' || C == u'\r'; }

} // namespace

// In template mode _AVT starts at 1, so the first call returns literal text, even if empty.
// Otherwise it stays 0 and braces are not counted.
CyXPath31Scanner::CyXPath31Scanner(bool AVT, const QChar *End, bool FromXML)
    : _AVT(AVT ? 1 : 0), _End(End), _FromXML(FromXML) {}

inline int CyXPath31Scanner::NameStartLength(const QChar *P) const {
    if (IsEnd(P))
        return 0;
    if (P->unicode() < 128)
        return AsciiNameClasses[P->unicode()] & AsciiNameStart ? 1 : 0;
    // A pair is judged as one code point and counts as 2 code units, so a caller that adds the
    // result never stops in the middle of a character.
    if (char32_t c = PairAt(P))
        return CyXML105th::IsNameStartCodePoint(c) ? 2 : 0;
    return P->unicode() != u':' && CyXML105th::IsNameStartChar(*P) ? 1 : 0;
}

inline int CyXPath31Scanner::NameLength(const QChar *P) const {
    if (IsEnd(P))
        return 0;
    if (P->unicode() < 128)
        return AsciiNameClasses[P->unicode()] & AsciiName ? 1 : 0;
    if (char32_t c = PairAt(P))
        return CyXML105th::IsNameCodePoint(c) ? 2 : 0;
    return P->unicode() != u':' && CyXML105th::IsNameChar(*P) ? 1 : 0;
}

// Leaves P untouched when it returns false, so callers can use it as a test. A colon ends the
// name; prefixes are joined in ScanXPath31.
[[gnu::always_inline]] inline bool CyXPath31Scanner::ScanOptionalNCName(const QChar *&P) {
    int n = NameStartLength(P);
    if (n == 0)
        return false;
    P += n;
    while ((n = NameLength(P)) != 0)
        P += n;
    return true;
}

// Index 1 holds the newest token and index 0 the one before it. The older entry must be moved down
// before the new one is written.
[[gnu::always_inline]] inline void CyXPath31Scanner::Record(TyXPath31Token Token, const QChar *PHead,
                                                            const QChar *PTail) {
    _LastTokens[0] = _LastTokens[1];
    _LastHeads[0] = _LastHeads[1];
    _LastTails[0] = _LastTails[1];
    _LastTokens[1] = Token;
    _LastHeads[1] = PHead;
    _LastTails[1] = PTail;
    ++_Count;
}

// P moves while the token is read, so after an exception it may stand inside the token; nothing is
// recorded in that case. In template mode "a{b}c" gives X_AVT "a", "{", the name "b", "}", X_AVT
// "c" and then X_EOF.
TyXPath31Token CyXPath31Scanner::ScanXPath31(const QChar *&PHead, const QChar *&P) {
    TyXPath31Token token;
    // State 1 means literal text comes next. Whitespace belongs to that text, so it is not skipped
    // here.
    if (_AVT == 1) {
        PHead = P;
        ScanAVT(P);
        token = X_AVT;
    } else {
        // Whitespace inline; comments, which are rare, the long way.
        while (!IsEnd(P) && IsWhitespace(P->unicode()))
            ++P;
        // Both branches leave _PStart at the token's first character, where the ranges of the
        // later errors begin.
        if (!IsEnd(P) && P[0].unicode() == u'(' && P[1].unicode() == u':')
            ScanOptionalCommentAndWhitespace(P);
        else
            _PStart = P;
        PHead = P;
        // P does not move at the end, so further calls return X_EOF again.
        if (IsEnd(P)) {
            Record(X_EOF, PHead, P);
            return X_EOF;
        }
        // The next character is read ahead without an end test; at the last character of a
        // zero-terminated text it is the zero, which matches none of the two-character tokens.
        const char16_t c = P->unicode();
        const char16_t c1 = P[1].unicode();
        switch (c) {
        case u'!':
            token = c1 == u'=' ? X_NotEqual : X_Bang;
            P += token == X_NotEqual ? 2 : 1;
            break;
        case u'"':
            ++P;
            ScanDoubleQuotedString(P);
            token = X_StringLiteral;
            break;
        case u'#':
            ++P;
            token = X_Hash;
            break;
        case u'$':
            ++P;
            token = X_Dollar;
            break;
        case u'&': {
            int n;
            // In plain text an ampersand starts no token. In XML text only the escapes tested
            // below do.
            if (!_FromXML)
                ERROR_INVALID_CHARACTER(P, QString());
            // The escaped quote opens a string just as the plain one does, and either form can
            // close it, because DoubleQuote accepts both.
            if ((n = Literal(P, u"&quot;")) || (n = Literal(P, u"&#34;"))) {
                P += n;
                ScanDoubleQuotedString(P);
                token = X_StringLiteral;
            } else if ((n = Literal(P, u"&apos;")) || (n = Literal(P, u"&#39;"))) {
                P += n;
                ScanSingleQuotedString(P);
                token = X_StringLiteral;
            } else if ((n = Literal(P, u"&gt;"))) {
                P += n;
                // The second half may be another escape or a plain "=", so "&gt;&gt;" is X_GtGt
                // and "&gt;=" is X_GtEqual.
                if ((n = Literal(P, u"&gt;"))) {
                    P += n;
                    token = X_GtGt;
                } else if (P->unicode() == u'=') {
                    ++P;
                    token = X_GtEqual;
                } else
                    token = X_Gt;
            } else if ((n = Literal(P, u"&lt;"))) {
                P += n;
                if ((n = Literal(P, u"&lt;"))) {
                    P += n;
                    token = X_LtLt;
                } else if (P->unicode() == u'=') {
                    ++P;
                    token = X_LtEqual;
                } else
                    token = X_Lt;
            } else
                ERROR_INVALID_CHARACTER(P, QString());
            break;
        }
        case u'\'':
            ++P;
            ScanSingleQuotedString(P);
            token = X_StringLiteral;
            break;
        case u'(':
            ++P;
            token = X_LParenthesis;
            break;
        case u')':
            ++P;
            token = X_RParenthesis;
            break;
        case u'*':
            // The name must follow "*:" directly; "*:" at the end of the text is reported as an
            // unterminated EQName.
            if (c1 == u':') {
                P += 2;
                ScanMandatoryNCName(P, QStringLiteral("EQName"));
                token = X_AsteriskColonNCName;
            } else {
                ++P;
                token = X_Asterisk;
            }
            break;
        case u'+':
            ++P;
            token = X_Plus;
            break;
        case u',':
            ++P;
            token = X_Comma;
            break;
        case u'-':
            ++P;
            token = X_Minus;
            break;
        case u'.':
            if (c1 == u'.') {
                P += 2;
                // Only a digit after the point makes a number: ".5" is a literal, while "." before
                // anything else but a second point is X_Dot.
                token = X_DotDot;
            } else if (IsDigit(P[1])) {
                ScanMandatoryNumeric(P);
                CheckNumberDelimited(P, QStringLiteral("number"));
                token = X_NumericLiteral;
            } else {
                ++P;
                token = X_Dot;
            }
            break;
        case u'/':
            token = c1 == u'/' ? X_SlashSlash : X_Slash;
            P += token == X_SlashSlash ? 2 : 1;
            break;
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
            // After "#" or "?" only whole digits are taken, so "?1.5" gives the integer 1 and
            // leaves ".5" for the next call. Whitespace and comments in between make no
            // difference, since they are not recorded.
            if (LastIs(X_Hash) || LastIs(X_QMark)) {
                ScanMandatoryInteger(P);
                CheckNumberDelimited(P, QStringLiteral("integer"));
                token = X_IntegerLiteral;
            } else {
                ScanMandatoryNumeric(P);
                CheckNumberDelimited(P, QStringLiteral("number"));
                token = X_NumericLiteral;
            }
            break;
        case u':':
            // The longer forms are tested first, so that "::" and ":=" are not cut into a lone
            // colon and a rest.
            if (c1 == u':') {
                P += 2;
                token = X_ColonColon;
            } else if (c1 == u'=') {
                P += 2;
                token = X_ColonEqual;
            } else {
                ++P;
                token = X_Colon;
            }
            break;
        case u'<':
            if (c1 == u'<') {
                P += 2;
                token = X_LtLt;
            } else if (c1 == u'=') {
                P += 2;
                token = X_LtEqual;
            } else {
                ++P;
                token = X_Lt;
            }
            break;
        case u'=':
            token = c1 == u'>' ? X_Arrow : X_Equal;
            P += token == X_Arrow ? 2 : 1;
            break;
        case u'>':
            if (c1 == u'=') {
                P += 2;
                token = X_GtEqual;
            } else if (c1 == u'>') {
                P += 2;
                token = X_GtGt;
            } else {
                ++P;
                token = X_Gt;
            }
            break;
        case u'?':
            ++P;
            token = X_QMark;
            break;
        case u'@':
            ++P;
            token = X_At;
            break;
        case u'[':
            ++P;
            token = X_LSquareBracket;
            break;
        case u']':
            ++P;
            token = X_RSquareBracket;
            break;
        case u'{':
            ++P;
            token = X_LCurlyBracket;
            // Within a template _AVT is 2 plus the number of open braces: the brace that ends the
            // literal text raises 2 to 3, and a nested one raises 3 to 4.
            if (_AVT != 0)
                ++_AVT;
            break;
        case u'|':
            token = c1 == u'|' ? X_VBarVBar : X_VBar;
            P += token == X_VBarVBar ? 2 : 1;
            break;
        case u'}':
            ++P;
            token = X_RCurlyBracket;
            // A nested brace only lowers the count, 4 to 3. The outermost one gives 2, which is
            // turned into 1 so that the next call reads literal text again.
            if (_AVT >= 3) {
                --_AVT;
                if (_AVT == 2)
                    _AVT = 1;
            }
            break;
        default:
            // Tested before ordinary names, because "Q" is itself a name start. Whitespace inside
            // the braces is kept in the token, and an empty URI as in "Q{}a" is accepted.
            if (c == u'Q' && c1 == u'{') {
                P += 2;
                while (!IsEnd(P) && P->unicode() != u'}') {
                    if (P->unicode() == u'{')
                        ERROR_INVALID_CHARACTER(P, QStringLiteral("BracedURILiteral"));
                    ++P;
                }
                if (IsEnd(P))
                    ERROR_UNTERMINATED_TOKEN(P, QStringLiteral("BracedURILiteral"));
                ++P;
                // The asterisk or local name must come right after the brace; whitespace there is
                // an invalid character.
                if (P->unicode() == u'*' && !IsEnd(P)) {
                    ++P;
                    token = X_BracedURILiteralAsterisk;
                } else {
                    ScanMandatoryNCName(P, QStringLiteral("URIQualifiedName"));
                    token = X_EQName;
                }
                break;
            }
            // The loop below is bounded by _End, so a text that ends at its zero takes the general
            // path. That path also receives each character that starts no token and reports it as
            // invalid.
            if (_End && c < 128 && (AsciiNameClasses[c] & AsciiNameStart)) {
                // The common case, an ASCII name, without the general tests
                // until its first other character.
                ++P;
                while (P < _End && P->unicode() < 128 && (AsciiNameClasses[P->unicode()] & AsciiName))
                    ++P;
                // Continues where the ASCII run stopped: in "naïve" the loop above ends after "na"
                // and this one takes the rest. For a pure ASCII name it does nothing.
                for (int n; (n = NameLength(P)) != 0;)
                    P += n;
            } else
                ScanMandatoryNCName(P, QString());
            // In these two places a name stands alone and a following colon is not joined to it,
            // so "?a:b" yields X_NCName "a" and then a colon. The second test looks back at
            // "processing-instruction" followed by "(".
            if (LastIs(X_QMark) ||
                (_Count >= 2 && _LastTokens[1] == X_LParenthesis && _LastTokens[0] == X_EQName &&
                 QStringView(_LastHeads[0], _LastTails[0] - _LastHeads[0]) == u"processing-instruction")) {
                token = X_NCName;
            } else if (P->unicode() == u':' && !IsEnd(P)) {
                // The colon belongs to the name only if a name or "*" follows directly. Otherwise
                // P goes back to it: "child::a" gives "child" and then "::", and "x:=1" gives "x"
                // and then ":=".
                const QChar *colon = P;
                ++P;
                if (P->unicode() == u'*' && !IsEnd(P)) {
                    ++P;
                    token = X_NCNameColonAsterisk;
                } else if (ScanOptionalNCName(P)) {
                    token = X_EQName;
                } else {
                    P = colon;
                    token = X_EQName;
                }
            } else
                token = X_EQName;
            break;
        }
    }
    Record(token, PHead, P);
    return token;
}

void CyXPath31Scanner::CheckNumberDelimited(const QChar *&P, const QString &TokenName) {
    // The scan moves P past the offending name, so the error covers both parts: "10div 3" reports
    // the number "10div". "10 div 3" passes.
    if (ScanOptionalNCName(P))
        ERROR_INVALID_TOKEN(P, TokenName);
}

// Repeats until a round finds neither, since whitespace and comments may alternate in any number.
void CyXPath31Scanner::ScanOptionalCommentAndWhitespace(const QChar *&P) {
    for (;;) {
        const bool whitespace = ScanOptionalWhitespace(P);
        const bool comment = ScanOptionalComment(P);
        if (!whitespace && !comment)
            break;
    }
    // ScanOptionalComment left _PStart at a comment's start, so it has to be set again for the
    // token that follows.
    _PStart = P;
}

bool CyXPath31Scanner::ScanOptionalComment(const QChar *&P) {
    if (IsEnd(P) || P[0].unicode() != u'(' || P[1].unicode() != u':')
        return false;
    // Nested comments are counted rather than recursed into, so deep nesting
    // cannot exhaust the stack.
    int64_t depth = 1;
    // An unterminated comment is reported from the opening stored here, which moves to each nested
    // opening as it is met.
    _PStart = P;
    // Both characters are skipped at once so that the colon cannot also serve as part of a closing
    // ":)": "(:)" opens a comment and does not close it.
    P += 2;
    for (;;) {
        if (IsEnd(P))
            ERROR_UNTERMINATED_TOKEN(P, QStringLiteral("comment"));
        const char16_t c = P->unicode();
        // "(: a (: b :) c :)" raises the depth to 2, lowers it to 1 after "b" and returns at the
        // last ":)".
        if (c == u'(' && P[1].unicode() == u':') {
            _PStart = P;
            P += 2;
            ++depth;
        } else if (c == u':' && P[1].unicode() == u')') {
            P += 2;
            if (--depth == 0)
                return true;
        } else if (char32_t pair = PairAt(P)) {
            // Comment text must consist of XML characters. A pair is checked as one code point;
            // checking its halves separately would test surrogates instead.
            if (!CyXML105th::IsCharCodePoint(pair))
                ERROR_INVALID_CHARACTER(P, QStringLiteral("comment"));
            P += 2;
        } else if (CyXML105th::IsChar(*P)) {
            ++P;
        } else
            ERROR_INVALID_CHARACTER(P, QStringLiteral("comment"));
    }
}

bool CyXPath31Scanner::ScanOptionalWhitespace(const QChar *&P) {
    const QChar *start = P;
    while (!IsEnd(P) && IsWhitespace(P->unicode()))
        ++P;
    return P != start;
}

// Separates two failures: the text ending before the name starts, and a character that cannot
// start a name. The second error relies on the first test, as it quotes the character at P.
void CyXPath31Scanner::ScanMandatoryNCName(const QChar *&P, const QString &TokenName) {
    if (IsEnd(P))
        ERROR_UNTERMINATED_TOKEN(P, TokenName);
    if (!ScanOptionalNCName(P))
        ERROR_INVALID_CHARACTER(P, TokenName);
}

void CyXPath31Scanner::ScanMandatoryInteger(const QChar *&P) {
    if (IsEnd(P) || !IsDigit(*P))
        ERROR_INVALID_TOKEN(P, QStringLiteral("integer"));
    while (!IsEnd(P) && IsDigit(*P))
        ++P;
}

// Accepts "5", "5.", "5.25", ".5" and each of these with an exponent. Digits may be absent after
// the point only if some stood before it.
void CyXPath31Scanner::ScanMandatoryNumeric(const QChar *&P) {
    if (!IsEnd(P) && P->unicode() == u'.') {
        ++P;
        ScanMandatoryNumericDigits(P);
    } else {
        ScanMandatoryNumericDigits(P);
        if (!IsEnd(P) && P->unicode() == u'.') {
            ++P;
            ScanOptionalNumericDigits(P);
        }
    }
    ScanOptionalNumericExponent(P);
}

void CyXPath31Scanner::ScanMandatoryNumericDigits(const QChar *&P) {
    if (IsEnd(P) || !IsDigit(*P))
        ERROR_INVALID_TOKEN(P, QStringLiteral("number"));
    ScanOptionalNumericDigits(P);
}

void CyXPath31Scanner::ScanOptionalNumericDigits(const QChar *&P) {
    while (!IsEnd(P) && IsDigit(*P))
        ++P;
}

void CyXPath31Scanner::ScanOptionalNumericExponent(const QChar *&P) {
    if (IsEnd(P) || (P->unicode() != u'e' && P->unicode() != u'E'))
        return;
    ++P;
    if (!IsEnd(P) && (P->unicode() == u'+' || P->unicode() == u'-'))
        ++P;
    // Once "e" is read, digits are required, so "1e" and "1e+" are invalid numbers, not a number
    // followed by a name.
    ScanMandatoryNumericDigits(P);
}

// Starts behind the opening delimiter and only finds the end; doubled quotes and escapes stay in
// the token's range as written.
void CyXPath31Scanner::ScanDoubleQuotedString(const QChar *&P) {
    for (;;) {
        if (IsEnd(P))
            ERROR_UNTERMINATED_TOKEN(P, QStringLiteral("string"));
        if (int n = DoubleQuote(P, _FromXML)) {
            P += n;
            // The closing delimiter may be the last thing in the text. Without this test the look
            // for a second one would go on past End.
            if (IsEnd(P))
                break;
            // Two delimiters in a row stand for one quote inside the string, so "a""b" is a single
            // token. In XML text the two may be written differently.
            if (int m = DoubleQuote(P, _FromXML)) {
                P += m;
                continue;
            }
            break;
        }
        ++P;
    }
}

// Works as ScanDoubleQuotedString does, with the apostrophe and its escapes as delimiter; a double
// quote inside is ordinary text.
void CyXPath31Scanner::ScanSingleQuotedString(const QChar *&P) {
    for (;;) {
        if (IsEnd(P))
            ERROR_UNTERMINATED_TOKEN(P, QStringLiteral("string"));
        if (int n = SingleQuote(P, _FromXML)) {
            P += n;
            if (IsEnd(P))
                break;
            if (int m = SingleQuote(P, _FromXML)) {
                P += m;
                continue;
            }
            break;
        }
        ++P;
    }
}

// Reads literal text up to a single "{" or the end, leaving that brace for the next call. Doubled
// braces stay in the text, so "a{{b}}c{" yields "a{{b}}c".
void CyXPath31Scanner::ScanAVT(const QChar *&P) {
    _PStart = P;
    while (!IsEnd(P)) {
        const char16_t c = P->unicode();
        if (c == u'{') {
            if (P[1].unicode() != u'{')
                break;
            P += 2;
        } else if (c == u'}') {
            // A lone "}" has no expression to close here and is an error.
            if (P[1].unicode() != u'}')
                ERROR_INVALID_CHARACTER(P, QString());
            P += 2;
        } else
            ++P;
    }
    // Goes from 1 to 2, so the next call scans expression tokens and finds the "{" or the end.
    ++_AVT;
}

// P must stand on a character, not at the end; callers test for the end first. The range covers a
// whole surrogate pair, so the message never shows half a character.
void CyXPath31Scanner::ERROR_INVALID_CHARACTER(const QChar *P, const QString &TokenName) {
    const int n = CharLength(P);
    const QString ch(P, n);
    if (TokenName.isEmpty())
        throw XPath31ScannerException(yString::Format(SInvalidCharacter, {ch}), P, P + n);
    throw XPath31ScannerException(yString::Format(SInvalidCharacterIn, {ch, TokenName}), P, P + n);
}

// Quotes the text from _PStart up to P, so callers first move P past all that should appear in the
// message.
void CyXPath31Scanner::ERROR_INVALID_TOKEN(const QChar *P, const QString &TokenName) {
    throw XPath31ScannerException(yString::Format(SInvalidToken, {TokenName, QString(_PStart, int(P - _PStart))}),
                                  _PStart, P);
}

void CyXPath31Scanner::ERROR_UNTERMINATED_TOKEN(const QChar *P, const QString &TokenName) {
    throw XPath31ScannerException(yString::Format(SUnterminatedToken, {TokenName}), _PStart, P);
}
