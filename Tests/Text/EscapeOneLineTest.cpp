// The one-line escapes of whitespace, newlines and regular expressions.

#include "Text/E2UNewlines_y.h"
#include "Text/E2URegExpr_y.h"
#include "Text/E2UWhitespace_y.h"
#include "Text/E2U_y.h"

#include <gtest/gtest.h>

namespace {

// Backslashes are written out; "L" stands for LF and "T" for TAB.
QString T(const char *S) {
    // Each capital L and T is replaced, so neither letter can stand for itself in a row.
    // Backslashes stay untouched: "\\L" in the source is one backslash followed by a real line
    // feed.
    QString r = QString::fromLatin1(S);
    r.replace(QLatin1Char('L'), QLatin1Char('\n'));
    r.replace(QLatin1Char('T'), QLatin1Char('\t'));
    return r;
}

} // namespace

TEST(EscapeOneLine, WhitespaceEscapeRoundTrips) {
    struct Row {
        const char *Text, *Escaped, *Unescaped;
    };
    // Unescaped is the result of unescaping Text itself, not Escaped. A run of backslashes is
    // doubled only before n, t, a line feed or a tab, where it would otherwise be ambiguous: \a
    // stays \a, the two characters \n become \\n, and a backslash before a real line feed becomes
    // \\\n.
    const Row rows[] = {
        {"a", "a", "a"},
        {"\\a", "\\a", "\\a"},
        {"\\\\a", "\\\\a", "\\\\a"},
        {"\\\\\\a", "\\\\\\a", "\\\\\\a"},
        {"\\\\\\\\a", "\\\\\\\\a", "\\\\\\\\a"},
        {"n", "n", "n"},
        {"\\n", "\\\\n", "L"},
        {"\\\\n", "\\\\\\\\n", "\\n"},
        {"\\\\\\n", "\\\\\\\\\\\\n", "\\L"},
        {"\\\\\\\\n", "\\\\\\\\\\\\\\\\n", "\\\\n"},
        {"t", "t", "t"},
        {"\\t", "\\\\t", "T"},
        {"\\\\t", "\\\\\\\\t", "\\t"},
        {"\\\\\\t", "\\\\\\\\\\\\t", "\\T"},
        {"\\\\\\\\t", "\\\\\\\\\\\\\\\\t", "\\\\t"},
        {"L", "\\n", "L"},
        {"\\L", "\\\\\\n", "\\L"},
        {"\\\\L", "\\\\\\\\\\n", "\\\\L"},
        {"\\\\\\L", "\\\\\\\\\\\\\\n", "\\\\\\L"},
        {"\\\\\\\\L", "\\\\\\\\\\\\\\\\\\n", "\\\\\\\\L"},
        {"T", "\\t", "T"},
        {"\\T", "\\\\\\t", "\\T"},
        {"\\\\T", "\\\\\\\\\\t", "\\\\T"},
        {"\\\\\\T", "\\\\\\\\\\\\\\t", "\\\\\\T"},
        {"\\\\\\\\T", "\\\\\\\\\\\\\\\\\\t", "\\\\\\\\T"},
    };
    const QString lf = QStringLiteral("\n");
    for (const Row &r : rows) {
        SCOPED_TRACE(r.Text);
        EXPECT_EQ(CyE2U::Escape(T(r.Text), TyE2UEscapeType::etWhitespace), QString::fromLatin1(r.Escaped));
        EXPECT_EQ(CyE2U::Unescape(T(r.Text), TyE2UEscapeType::etWhitespace, lf), T(r.Unescaped));
        // Escaping first has to bring back each row's text, including rows where unescaping alone
        // changes it.
        EXPECT_EQ(
            CyE2U::Unescape(CyE2U::Escape(T(r.Text), TyE2UEscapeType::etWhitespace), TyE2UEscapeType::etWhitespace, lf),
            T(r.Text));
    }
    // CR LF, LF and CR all become \n, so the kind of line break is lost; Unescape gets the one to
    // write as its argument.
    EXPECT_EQ(CyE2UWhitespace::Escape(QStringLiteral("a\r\nb\rc")), QStringLiteral("a\\nb\\nc"));
    EXPECT_EQ(CyE2UWhitespace::Unescape(QStringLiteral("a\\"), lf), QStringLiteral("a\\")); // kept
}

TEST(EscapeOneLine, NewlinesAndRegularExpressions) {
    // This escape is one-way: CR LF becomes a single space, and unescaping leaves \n as two
    // characters.
    EXPECT_EQ(CyE2U::Escape(QStringLiteral("a\r\nb\tc\rd\ne"), TyE2UEscapeType::etNewlines),
              QStringLiteral("a b c d e"));
    EXPECT_EQ(CyE2U::Unescape(QStringLiteral("a\\nb"), TyE2UEscapeType::etNewlines), QStringLiteral("a\\nb"));

    EXPECT_EQ(CyE2URegExpr::Escape(QStringLiteral("1+1=2?")), QStringLiteral("1\\+1=2\\?"));
    EXPECT_EQ(CyE2URegExpr::Escape(QStringLiteral("a\\b")), QStringLiteral("a\\\\b"));
    EXPECT_EQ(CyE2URegExpr::Escape(QStringLiteral("$()*+.?[]^{|}")),
              QStringLiteral("\\$\\(\\)\\*\\+\\.\\?\\[\\]\\^\\{\\|\\}"));
    EXPECT_EQ(CyE2URegExpr::Escape(QStringLiteral("a\tb\r\nc\rd")), QStringLiteral("a\\tb\\nc\\nd"));
    const QString crlf = QStringLiteral("\r\n");
    EXPECT_EQ(CyE2URegExpr::Unescape(QStringLiteral("\\."), crlf), QStringLiteral("."));
    // The pair \r\n stands for one line break; read as two escapes it would give two. Below, \n,
    // \R and \r alone each give the line break passed in.
    EXPECT_EQ(CyE2URegExpr::Unescape(QStringLiteral("a\\r\\nb"), crlf), QStringLiteral("a\r\nb"));
    EXPECT_EQ(CyE2URegExpr::Unescape(QStringLiteral("a\\nb\\Rc\\rd\\te\\\\"), QStringLiteral("\n")),
              QStringLiteral("a\nb\nc\nd\te\\"));
    // A lone backslash at the end is lost here, whereas the whitespace form keeps it.
    EXPECT_EQ(CyE2URegExpr::Unescape(QStringLiteral("a\\"), crlf), QStringLiteral("a")); // dropped
    // Without a line break argument, CR LF is written.
    EXPECT_EQ(CyE2U::Unescape(QStringLiteral("x\\n"), TyE2UEscapeType::etRegExpr), QStringLiteral("x\r\n"));
}
