// The scanner: tokens and texts, escaped forms, numbers, comments, templates,
// and lexical errors with their messages and ranges.
#include "XPath31TestSupport.h"

#include "XPath31/XPath31Scanner_y.h"

using enum TyXPath31Token;
using namespace std::literals;

namespace {

// Runs short texts through a new scanner each and compares the result with expected tokens, source
// texts or an error. Most tests go through ScanAll, which drives the scanner to its end token or
// first exception and packs the outcome into a TyScanned. The table tests loop over cases and name
// the failing text in the message. Two flags pick the mode: template text with embedded
// expressions, or text written as XML, where entity references count as the characters they stand
// for. Error offsets stay -1 when nothing was thrown.
struct TyScanned {
    std::vector<TyXPath31Token> Tokens;
    std::vector<QString> Texts;
    QString Error;
    int ErrorStart = -1, ErrorEnd = -1;
};

// One scanner serves the whole text because it carries state from call to call: the same "1.5" is
// one number at the start of a text, but "1" and ".5" after "?". Tokens found before an error stay
// in the result, so callers that expect success must check Error as well.
TyScanned ScanAll(const QString &Text, bool AVT = false, bool FromXML = false) {
    TyScanned r;
    // The scanner gets the end of the text as a pointer, so a U+0000 inside the text is scanned as
    // a character and does not end it.
    auto scanner = New<CyXPath31Scanner>(AVT, Text.constData() + Text.size(), FromXML);
    const QChar *p = Text.constData();
    // The bound turns a scanner that never reaches its end token into a failed comparison instead
    // of a hang. It also caps a test text at fewer than 1000 tokens.
    for (int guard = 0; guard < 1000; ++guard) {
        const QChar *head = p;
        try {
            // Both pointers are moved by the call: p ends behind the token, and head skips leading
            // spaces and comments. That is why "(: a (: b :) c :)1" yields the text "1".
            const TyXPath31Token t = scanner->ScanXPath31(head, p);
            // The end token is not recorded, so expected lists leave it out.
            if (t == X_EOF)
                break;
            r.Tokens.push_back(t);
            r.Texts.push_back(QString(head, p - head));
        } catch (const XPath31ScannerException &E) {
            r.Error = E.getMessageW();
            // The exception holds pointers into Text; subtracting its start gives offsets in
            // UTF-16 units.
            r.ErrorStart = int(E.getPStart() - Text.constData());
            r.ErrorEnd = int(E.getPEnd() - Text.constData());
            break;
        }
    }
    return r;
}

TEST(XPath31Scanner, EmptyTextGivesEndAgainAndAgain) {
    const QString text;
    auto scanner = New<CyXPath31Scanner>(false, text.constData());
    // For an empty text the start is also the end, and the second scan below reuses the pointers
    // the first one left.
    const QChar *head = text.constData(), *p = head;
    EXPECT_EQ(scanner->ScanXPath31(head, p), X_EOF);
    EXPECT_EQ(p, text.constData());
    EXPECT_EQ(scanner->ScanXPath31(head, p), X_EOF);
}

// A text and the tokens it scans into, with their texts (none: not compared).
struct TyTokensCase {
    // Read up to the first null character, so a text containing U+0000 can't be put in this table
    // type.
    const char16_t *Text;
    std::vector<TyXPath31Token> Tokens;
    std::vector<QString> Texts;
};

TEST(XPath31Scanner, TokensAndTexts) {
    // Several cases pair up to show that context decides: "a:b" alone is one name, but after "?"
    // in "$m?a:b" it splits into "a", ":" and "b".
    const std::vector<TyTokensCase> cases = {
        {u"a:b", {X_EQName}, {"a:b"}},
        {u"a::b", {X_EQName, X_ColonColon, X_EQName}, {"a", "::", "b"}},
        {u"a:*", {X_NCNameColonAsterisk}, {"a:*"}},
        {u"*:b", {X_AsteriskColonNCName}, {"*:b"}},
        {u"a:=", {X_EQName, X_ColonEqual}, {"a", ":="}},
        {u"$m?a:b", {X_Dollar, X_EQName, X_QMark, X_NCName, X_Colon, X_EQName}, {"$", "m", "?", "a", ":", "b"}},
        {u"processing-instruction(a:b)", {X_EQName, X_LParenthesis, X_NCName, X_Colon, X_EQName, X_RParenthesis}, {}},
        {u"f#2", {X_EQName, X_Hash, X_IntegerLiteral}, {"f", "#", "2"}},
        {u"$a?1.5", {X_Dollar, X_EQName, X_QMark, X_IntegerLiteral, X_NumericLiteral}, {"$", "a", "?", "1", ".5"}},
        {u"1.5", {X_NumericLiteral}, {"1.5"}},
        {u"1.", {X_NumericLiteral}, {"1."}},
        {u"1e5 2E-3", {X_NumericLiteral, X_NumericLiteral}, {"1e5", "2E-3"}},
        {u"..", {X_DotDot}, {".."}},
        {u". ", {X_Dot}, {"."}},
        {u"'it''s'", {X_StringLiteral}, {"'it''s'"}},
        {u"\"a\"\"b\"", {X_StringLiteral}, {"\"a\"\"b\""}},
        // In a plain XPath text an entity reference inside a literal is text.
        {u"\"&quot;\"", {X_StringLiteral}, {"\"&quot;\""}},
        {u"'&apos;&#39;'", {X_StringLiteral}, {"'&apos;&#39;'"}},
        {u"(: a (: b :) c :)1", {X_NumericLiteral}, {"1"}},
        {u"Q{}*", {X_BracedURILiteralAsterisk}, {"Q{}*"}},
        {u"Q{urn:a}b", {X_EQName}, {"Q{urn:a}b"}},
        {u"Q", {X_EQName}, {"Q"}},
        {u"1 div 2", {X_NumericLiteral, X_EQName, X_NumericLiteral}, {"1", "div", "2"}},
        {u"1-2", {X_NumericLiteral, X_Minus, X_NumericLiteral}, {"1", "-", "2"}},
        {u"a!=b!c", {X_EQName, X_NotEqual, X_EQName, X_Bang, X_EQName}, {}},
        {u"=> || | // / << <= >= >>",
         {X_Arrow, X_VBarVBar, X_VBar, X_SlashSlash, X_Slash, X_LtLt, X_LtEqual, X_GtEqual, X_GtGt},
         {}},
        // A supplementary-plane character is one name character.
        {u"a\U00010000b (: \U0001F600 :)", {X_EQName}, {QString::fromUtf16(u"a\U00010000b")}},
    };
    for (const TyTokensCase &c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        const TyScanned r = ScanAll(text);
        // Needed beside the token check: a text that fails only after its last expected token
        // would still give a matching list.
        EXPECT_TRUE(r.Error.isEmpty()) << S(text) << ": " << S(r.Error);
        EXPECT_EQ(r.Tokens, c.Tokens) << S(text);
        if (!c.Texts.empty()) {
            EXPECT_EQ(r.Texts, c.Texts) << S(text);
        }
    }
}

TEST(XPath31Scanner, ErrorsWithMessagesAndRanges) {
    struct TyCase {
        std::u16string_view Text;
        std::u16string_view Message;
        // End is exclusive. In "x + 10div 3" the bad number covers offsets 4 to 8, hence 4 and 9.
        // Unterminated constructs span from their opening to the end of the text, while an invalid
        // character spans just itself.
        int Start, End;
    };
    const std::vector<TyCase> cases = {
        {u"'abc"sv, u"Unterminated string."sv, 0, 4},
        {u"a ; b"sv, u"Invalid character \";\"."sv, 2, 3},
        {u"(: x"sv, u"Unterminated comment."sv, 0, 4},
        {u"1e"sv, u"Invalid number \"1e\"."sv, 0, 2},
        {u"1.5E+"sv, u"Invalid number \"1.5E+\"."sv, 0, 5},
        {u"*:"sv, u"Unterminated EQName."sv, 0, 2},
        {u"Q{urn:x"sv, u"Unterminated BracedURILiteral."sv, 0, 7},
        {u"Q{urn:x}"sv, u"Unterminated URIQualifiedName."sv, 0, 8},
        {u"&amp;"sv, u"Invalid character \"&\"."sv, 0, 1},
        // A plain XPath text knows no entity references.
        {u"1 &lt; 2"sv, u"Invalid character \"&\"."sv, 2, 3},
        {u"&quot;a&quot;"sv, u"Invalid character \"&\"."sv, 0, 1},
        // A number runs into a name only through a separator.
        {u"1div 2"sv, u"Invalid number \"1div\"."sv, 0, 4},
        {u"x + 10div 3"sv, u"Invalid number \"10div\"."sv, 4, 9},
        {u"1.5e3x"sv, u"Invalid number \"1.5e3x\"."sv, 0, 6},
        {u".5div 2"sv, u"Invalid number \".5div\"."sv, 0, 5},
        {u"f#1a"sv, u"Invalid integer \"1a\"."sv, 2, 4},
        // A braced URI holds no "{".
        {u"Q{a{b}c"sv, u"Invalid character \"{\" in BracedURILiteral."sv, 3, 4},
        {u"Q{{}*"sv, u"Invalid character \"{\" in BracedURILiteral."sv, 2, 3},
        {u"(: \u0001 :)"sv, u"Invalid character \"\u0001\" in comment."sv, 3, 4},
        {u"a\u0000b"sv, u"Invalid character \"\u0000\"."sv, 1, 2},
        // A lone surrogate is no character.
        {u"(: \xD800 :)"sv, u"Invalid character \"\xD800\" in comment."sv, 3, 4},
    };
    for (const TyCase &c : cases) {
        const QString text = QString::fromUtf16(c.Text.data(), qsizetype(c.Text.size()));
        const TyScanned r = ScanAll(text);
        EXPECT_EQ(r.Error, QString::fromUtf16(c.Message.data(), qsizetype(c.Message.size())))
            << S(text) << " gave " << S(r.Error);
        EXPECT_EQ(r.ErrorStart, c.Start) << S(text);
        EXPECT_EQ(r.ErrorEnd, c.End) << S(text);
    }
}

// Token texts keep the escaped spelling: "&lt;=" is a single operator whose text is five
// characters long. Delimiters may be mixed, as in the literal opened by a raw quote and closed by
// "&quot;".
TEST(XPath31Scanner, EscapedFormsOnlyInTextWrittenAsXML) {
    const std::vector<TyTokensCase> cases = {
        {u"&lt;=", {X_LtEqual}, {"&lt;="}},
        {u"&gt;&gt;", {X_GtGt}, {"&gt;&gt;"}},
        {u"&gt;=1", {X_GtEqual, X_NumericLiteral}, {"&gt;=", "1"}},
        {u"&apos;it&apos;&apos;s&apos;", {X_StringLiteral}, {"&apos;it&apos;&apos;s&apos;"}},
        {u"\"a&quot;", {X_StringLiteral}, {"\"a&quot;"}},
        {u"&#34;a&#34; &#39;b&#39;", {X_StringLiteral, X_StringLiteral}, {"&#34;a&#34;", "&#39;b&#39;"}},
    };
    for (const TyTokensCase &c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        const TyScanned xml = ScanAll(text, false, true);
        EXPECT_TRUE(xml.Error.isEmpty()) << S(text) << ": " << S(xml.Error);
        EXPECT_EQ(xml.Tokens, c.Tokens) << S(text);
        EXPECT_EQ(xml.Texts, c.Texts) << S(text);
        // The same characters in a plain XPath text are no escapes.
        const TyScanned plain = ScanAll(text);
        // Here the plain scan fails on its first token, either at "&" or on a string that never
        // closes, so its list is empty.
        EXPECT_NE(plain.Tokens, c.Tokens) << S(text);
    }
    // A quote inside a literal written as XML is the closing delimiter.
    EXPECT_EQ(S(ScanAll(u"\"&quot;\""_qs, false, true).Error), "Unterminated string.");
    // The reference is understood in this mode, but the ampersand it stands for starts no token.
    EXPECT_EQ(S(ScanAll(u"&amp;"_qs, false, true).Error), "Invalid character \"&\".");
}

TEST(XPath31Scanner, AttributeValueTemplates) {
    {
        const TyScanned r = ScanAll(u"a{$x}b"_qs, true);
        EXPECT_EQ(r.Tokens, (std::vector{X_AVT, X_LCurlyBracket, X_Dollar, X_EQName, X_RCurlyBracket, X_AVT}));
        EXPECT_EQ(r.Texts.front(), u"a"_qs);
        EXPECT_EQ(r.Texts.back(), u"b"_qs);
    }
    {
        // Doubled braces don't open an expression. They stay inside the one literal piece, and its
        // text keeps them doubled.
        const TyScanned r = ScanAll(u"x{{y}}z"_qs, true);
        EXPECT_EQ(r.Tokens, (std::vector{X_AVT}));
        EXPECT_EQ(r.Texts.front(), u"x{{y}}z"_qs);
    }
    {
        // A single closing brace outside an expression is an error, located at the brace itself.
        const TyScanned r = ScanAll(u"a}"_qs, true);
        EXPECT_EQ(S(r.Error), "Invalid character \"}\".");
        EXPECT_EQ(r.ErrorStart, 1);
    }
    {
        // The first "}" closes the map and not the expression, so "?1" is still scanned as XPath;
        // only the second one returns to literal text.
        const TyScanned r = ScanAll(u"{map{1:2}?1}b"_qs, true);
        EXPECT_EQ(r.Tokens,
                  (std::vector{X_AVT, X_LCurlyBracket, X_EQName, X_LCurlyBracket, X_NumericLiteral, X_Colon,
                               X_NumericLiteral, X_RCurlyBracket, X_QMark, X_IntegerLiteral, X_RCurlyBracket, X_AVT}));
        // A template starting with "{" still yields an empty literal piece first. Qt treats null
        // and empty strings as equal, so QString() matches it.
        EXPECT_EQ(r.Texts.front(), QString());
        EXPECT_EQ(r.Texts.back(), u"b"_qs);
    }
}

TEST(XPath31Scanner, DeeplyNestedCommentsDoNotExhaustTheStack) {
    // The 200000 openings need exactly as many closings, or the comment would be unterminated. The
    // whole comment is skipped within one scan call, so the loop bound in ScanAll isn't reached; a
    // scanner recursing once per level would need 200000 stack frames.
    const QString text = QString(u"(:"_qs).repeated(200000) + QString(u":)"_qs).repeated(200000) + u"1"_qs;
    const TyScanned r = ScanAll(text);
    EXPECT_EQ(r.Tokens, (std::vector{X_NumericLiteral}));
}

} // namespace
