// XPath selection with the prefixes of "SelectionNamespaces", as the settings
// store selects its nodes.
#include "MSXMLTestSupport.h"

namespace {

Ref<IyDOMDocument> Settings() {
    Ref<IyDOMDocument> doc = MSXMLLoadData(QStringLiteral("settings-valid.xml"));
    doc->setProperty(QStringLiteral("SelectionNamespaces"),
                     QStringLiteral("xmlns:TN=\"%1\"").arg(doc->getNamespaces().front()));
    return doc;
}

TEST(DOMXPathTest, PrefixesSelectAbsoluteAndRelativePaths) {
    Ref<IyDOMDocument> doc = Settings();
    EXPECT_EQ(doc->getNamespaces(), TyArrayOfString{QStringLiteral("urn:tarnwick:test:settings")});
    EXPECT_EQ(doc->selectNodes(QStringLiteral("/TN:preferences/TN:bars"))->getLength(), 2);
    EXPECT_EQ(doc->selectSingleNode(QStringLiteral("TN:preferences/TN:font/TN:name"))->getText(), u"Consolas");
    Ref<IyDOMNode> font = doc->selectSingleNode(QStringLiteral("//TN:font"));
    EXPECT_EQ(font->selectSingleNode(QStringLiteral("TN:size"))->getText(), u"11");
    EXPECT_EQ(doc->selectSingleNode(QStringLiteral("/TN:preferences/@version"))->getNodeValue(), u"3");
    // In document order, each node once.
    Ref<IyDOMNodeList> bars = doc->selectNodes(QStringLiteral("//TN:bars | /TN:preferences/TN:bars[1]"));
    ASSERT_EQ(bars->getLength(), 2);
    EXPECT_EQ(bars->getItem(0)->getText(), u"standard");
    EXPECT_TRUE(bars->getItem(2) == nullptr);
}

TEST(DOMXPathTest, NothingSelectedIsNoNode) {
    Ref<IyDOMDocument> doc = Settings();
    EXPECT_TRUE(doc->selectSingleNode(QStringLiteral("/TN:preferences/TN:missing")) == nullptr);
    // Without the prefix the names are in no namespace.
    EXPECT_EQ(doc->selectNodes(QStringLiteral("/preferences"))->getLength(), 0);
}

TEST(DOMXPathTest, BadExpressionsRaiseWithTheirPosition) {
    Ref<IyDOMDocument> doc = Settings();
    try {
        doc->selectNodes(QStringLiteral("/TN:preferences/XX:font"));
        FAIL() << "an unbound prefix must raise";
    } catch (const EOleException &E) {
        const QString m = E.getMessage();
        EXPECT_TRUE(m.contains(u"\r\n\n")) << m.toStdString();
        EXPECT_TRUE(m.contains(u"-->")) << m.toStdString();
    }
    EXPECT_THROW(doc->selectNodes(QStringLiteral("/TN:preferences[")), EOleException);
    EXPECT_THROW(doc->selectNodes(QStringLiteral("count(//*)")), EOleException);
}

} // namespace
