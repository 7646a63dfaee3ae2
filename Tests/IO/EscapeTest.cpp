// The one-line escapes and the XML escaper.

#include "EncodingTestSupport.h"

#include "IO/XMLEscaper_y.h"
#include "Text/E2U_y.h"

namespace {

// Backslashes are written out; "L" stands for LF and "T" for TAB.
QString T(const char *S) {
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
        EXPECT_EQ(CyE2U::Unescape(CyE2U::Escape(T(r.Text), TyE2UEscapeType::etWhitespace), TyE2UEscapeType::etWhitespace, lf),
                  T(r.Text));
    }
    EXPECT_EQ(CyE2UWhitespace::Escape(QStringLiteral("a\r\nb\rc")), QStringLiteral("a\\nb\\nc"));
    EXPECT_EQ(CyE2UWhitespace::Unescape(QStringLiteral("a\\"), lf), QStringLiteral("a\\"));  // kept
}

TEST(EscapeOneLine, NewlinesAndRegularExpressions) {
    EXPECT_EQ(CyE2U::Escape(QStringLiteral("a\r\nb\tc\rd\ne"), TyE2UEscapeType::etNewlines), QStringLiteral("a b c d e"));
    EXPECT_EQ(CyE2U::Unescape(QStringLiteral("a\\nb"), TyE2UEscapeType::etNewlines), QStringLiteral("a\\nb"));

    EXPECT_EQ(CyE2URegExpr::Escape(QStringLiteral("1+1=2?")), QStringLiteral("1\\+1=2\\?"));
    EXPECT_EQ(CyE2URegExpr::Escape(QStringLiteral("a\\b")), QStringLiteral("a\\\\b"));
    EXPECT_EQ(CyE2URegExpr::Escape(QStringLiteral("$()*+.?[]^{|}")),
              QStringLiteral("\\$\\(\\)\\*\\+\\.\\?\\[\\]\\^\\{\\|\\}"));
    EXPECT_EQ(CyE2URegExpr::Escape(QStringLiteral("a\tb\r\nc\rd")), QStringLiteral("a\\tb\\nc\\nd"));
    const QString crlf = QStringLiteral("\r\n");
    EXPECT_EQ(CyE2URegExpr::Unescape(QStringLiteral("\\."), crlf), QStringLiteral("."));
    EXPECT_EQ(CyE2URegExpr::Unescape(QStringLiteral("a\\r\\nb"), crlf), QStringLiteral("a\r\nb"));
    EXPECT_EQ(CyE2URegExpr::Unescape(QStringLiteral("a\\nb\\Rc\\rd\\te\\\\"), QStringLiteral("\n")),
              QStringLiteral("a\nb\nc\nd\te\\"));
    EXPECT_EQ(CyE2URegExpr::Unescape(QStringLiteral("a\\"), crlf), QStringLiteral("a"));  // dropped
    EXPECT_EQ(CyE2U::Unescape(QStringLiteral("x\\n"), TyE2UEscapeType::etRegExpr), QStringLiteral("x\r\n"));
}

TEST(EscapeXML, AttributeValuesAndText) {
    const QString text = QStringLiteral("a<b & \"c\" 'd' >");
    EXPECT_EQ(CyXMLEscaper::EscapeAttributeValue(text), QStringLiteral("a&lt;b &amp; &quot;c&quot; &apos;d&apos; &gt;"));
    EXPECT_EQ(CyXMLEscaper::EscapeText(text), QStringLiteral("a&lt;b &amp; \"c\" 'd' &gt;"));
    EXPECT_EQ(CyXMLEscaper::EscapeText(QString()), QString());
    EXPECT_EQ(CyXMLEscaper::EscapeText(QString(1000, QLatin1Char('&'))).size(), 5000);
    // Tabs and line ends in attribute values survive attribute-value
    // normalisation only as character references; in text they stay.
    EXPECT_EQ(CyXMLEscaper::EscapeAttributeValue(QStringLiteral("a\tb\r\nc")), QStringLiteral("a&#9;b&#13;&#10;c"));
    EXPECT_EQ(CyXMLEscaper::EscapeText(QStringLiteral("a\tb\r\nc")), QStringLiteral("a\tb\r\nc"));
    // U+0000 cannot be written: a clear error instead of a silently cut value.
    const QString nul = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
    EXPECT_EQ(MessageOf<QuintleException>([&] { CyXMLEscaper::EscapeAttributeValue(nul); }),
              QLatin1String("U+0000 cannot be written in XML."));
    EXPECT_EQ(MessageOf<QuintleException>([&] { CyXMLEscaper::EscapeText(nul); }),
              QLatin1String("U+0000 cannot be written in XML."));
}
