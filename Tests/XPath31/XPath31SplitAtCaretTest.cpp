// The split of an XPath text at the caret: the text left of the token, the
// typed prefix, the token and what a chosen completion replaces.
#include "XPath31TestSupport.h"

#include "XPath31/XPath31BracketMatcher_y.h"
#include "XPath31/XPath31SplitAtCaret_y.h"
#include "XPath31/XPath31TemplateFinder_y.h"

using enum TyXPath31ParserRule;
using namespace Qt::StringLiterals;

namespace {

struct TySplitCase {
    const char16_t *Text;
    int Offset;
    const char16_t *Left, *Right, *Group, *NonGroup;
    TyXPath31ParserRule Rule = xprExpr;
};

TEST(SplitXPath31AtCaret, CutsAtTheTokenUnderTheCaret) {
    const TySplitCase cases[] = {
        {u"count(a)", 3, u"", u"cou", u"count", u"count(a)"},
        {u"count(a)", 6, u"count(", u"", u"a", u"a"},
        {u"abc", 0, u"", u"", u"abc", u"abc"},
        {u"count(a", 3, u"", u"cou", u"count", u"count(a"},
        {u"a/@b", 4, u"a/", u"@b", u"@b", u"@b"},
        {u"a/@", 3, u"a/", u"@", u"@", u"@"},
        {u"xs:", 3, u"", u"xs:", u"xs:", u"xs:"},
        {u"$v", 2, u"", u"$v", u"$v", u"$v"},
        {u"$", 1, u"", u"$", u"$", u"$"},
        {u"for $x", 6, u"for $", u"x", u"x", u"x"},
        {u"child::para", 2, u"", u"ch", u"child::", u"child::para"},
        {u"child::text()", 2, u"", u"ch", u"child::", u"child::text()"},
        {u"child::", 7, u"child::", u"", u"", u""},
        {u"if (#) then # else #", 4, u"if (", u"", u"#", u"#"},
        {u"if (#) then # else #", 5, u"if (#", u"", u"", u""},
        {u"if (#) then # else #", 1, u"", u"i", u"if", u"if (#) then # else #"},
        {u"for $x in y return z", 2, u"", u"fo", u"for", u"for $x in y return z"},
        {u"(for $x in y return z), 1", 3, u"(", u"fo", u"for", u"for $x in y return z"},
        {u"x cast as xs:int", 8, u"x ", u"cast a", u"cast as", u"cast as"},
        {u"foo and", 7, u"foo ", u"and", u"and", u"and"},
        {u"foo and ", 8, u"foo and ", u"", u"", u""},
        {u"", 0, u"", u"", u"", u""},
        {u"f#1", 1, u"", u"f", u"f", u"f"},
        {u"map{1:2}", 2, u"", u"ma", u"map", u"map{1:2}"},
        {u"a => upper-case() || 'x'", 7, u"a => ", u"up", u"upper-case", u"upper-case()"},
        // A caret far right of an early error: the steps stop two tokens
        // after it, so nothing holds the caret.
        {u"a ] b c d e", 11, u"a ] b c d e", u"", u"", u""},
        {u"x{y}", 1, u"", u"x", u"x", u"x", xprAVT},
    };
    for (const TySplitCase &c : cases) {
        QString left = u"?"_s, right = u"?"_s, group = u"?"_s, nonGroup = u"?"_s;
        SplitXPath31AtCaret(QString::fromUtf16(c.Text), c.Offset, c.Rule, left, right, group, nonGroup);
        SCOPED_TRACE(QString::fromUtf16(c.Text).toStdString() + " @" + std::to_string(c.Offset));
        EXPECT_EQ(left, QString::fromUtf16(c.Left));
        EXPECT_EQ(right, QString::fromUtf16(c.Right));
        EXPECT_EQ(group, QString::fromUtf16(c.Group));
        EXPECT_EQ(nonGroup, QString::fromUtf16(c.NonGroup));
    }
}

TEST(SplitXPath31AtCaret, AScanningErrorSpansItsCharactersNotItsMessage) {
    // An unterminated string: the scanner's message is far longer than the
    // two characters it covers.
    const QString text = u"a, 'b"_s;
    QString left, right, group, nonGroup;
    SplitXPath31AtCaret(text, 4, xprExpr, left, right, group, nonGroup);
    EXPECT_EQ(left, u"a, "_s);
    EXPECT_EQ(group, u"'b"_s);
    EXPECT_EQ(nonGroup, u"'b"_s);
}

TEST(SplitXPath31AtCaret, ContinuationFinders) {
    EXPECT_EQ(FindXPath31MatchingBracket(u"(a, (b)) + 1"_s, TyXPath31Token::X_RParenthesis), 8);
    EXPECT_EQ(FindXPath31MatchingBracket(u"(a, [b"_s, TyXPath31Token::X_RParenthesis), 6);
    EXPECT_EQ(FindXPath31MatchingBracket(u") (x)"_s, TyXPath31Token::X_RParenthesis), 5);
    EXPECT_EQ(FindXPath31MatchingBracket(u"{ (1) }"_s, TyXPath31Token::X_RCurlyBracket), 7);
    EXPECT_EQ(FindXPath31MatchingBracket(u"(a, 'b"_s, TyXPath31Token::X_RParenthesis), 6);
    // Spaces up to the next token belong to the expression; a template that
    // does not parse runs to the end.
    EXPECT_EQ(FindXPath31TemplateTail(u"(if (a) then b else c ), 1"_s, 2), 23);
    EXPECT_EQ(FindXPath31TemplateTail(u"let $a := 1 return"_s, 1), 19);
}

} // namespace
