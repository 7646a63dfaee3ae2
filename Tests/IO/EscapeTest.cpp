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
