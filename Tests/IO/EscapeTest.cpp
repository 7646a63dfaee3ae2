// The XML escaper.

#include "EncodingTestSupport.h"

#include "IO/XMLEscaper_y.h"

TEST(EscapeXML, AttributeValuesAndText) {
    const QString text = QStringLiteral("a<b & \"c\" 'd' >");
    EXPECT_EQ(CyXMLEscaper::EscapeAttributeValue(text),
              QStringLiteral("a&lt;b &amp; &quot;c&quot; &apos;d&apos; &gt;"));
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

// Every code unit XML 1.0 cannot hold is refused by both escapers, by its
// code; the ones it can hold pass, a surrogate pair as one character.
TEST(EscapeXML, CharactersXMLCannotHoldAreRefused) {
    for (char16_t c = 1; c < 0x20; ++c) {
        const QString text = QStringLiteral("a") + QChar(c);
        if (c == u'\t' || c == u'\n' || c == u'\r') {
            EXPECT_EQ(CyXMLEscaper::FirstNotXMLCharacter(text), -1);
            continue;
        }
        const QString message = QStringLiteral("U+%1 cannot be written in XML.")
                                    .arg(QString::number(c, 16).rightJustified(4, u'0').toUpper());
        EXPECT_EQ(MessageOf<QuintleException>([&] { CyXMLEscaper::EscapeAttributeValue(text); }), message) << int(c);
        EXPECT_EQ(MessageOf<QuintleException>([&] { CyXMLEscaper::EscapeText(text); }), message) << int(c);
        EXPECT_EQ(CyXMLEscaper::FirstNotXMLCharacter(text), 1);
    }
    const struct {
        std::u16string Text;
        qsizetype First;
    } cases[] = {
        {u"x\U0001F600y", -1},
        {u"\uD7FF\uE000\uFFFD", -1},
        {u"a\xD800", 1},
        {u"a\xDC00"
         u"b",
         1},
        {u"\xD800\xD800\xDC00", 0},
        {u"ab\xFFFE", 2},
        {u"\xFFFF", 0},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromStdU16String(c.Text);
        EXPECT_EQ(CyXMLEscaper::FirstNotXMLCharacter(text), c.First);
        if (c.First < 0) {
            EXPECT_EQ(CyXMLEscaper::EscapeText(text), text);
        } else {
            EXPECT_THROW(CyXMLEscaper::EscapeAttributeValue(text), QuintleException);
        }
    }
}
