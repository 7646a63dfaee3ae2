// XPath selection with the prefixes of "SelectionNamespaces", as the settings
// store selects its nodes.
#include "MSXMLTestSupport.h"

#include <functional>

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

// A selection holds its nodes through every later change of the document:
// each change below would free the selected nodes if nothing held them.
TEST(DOMXPathTest, SelectedNodesOutliveChangesOfTheDocument) {
    const QString xml = QStringLiteral("<r><a><b>one</b><b><![CDATA[two]]></b></a><c/></r>");
    const std::vector<std::pair<const char *, std::function<void(const Ref<IyDOMDocument> &)>>> changes = {
        {"removing their parent",
         [](const Ref<IyDOMDocument> &D) {
             D->getDocumentElement()->removeChild(D->selectSingleNode(QStringLiteral("/r/a")));
         }},
        {"replacing the root's content",
         [](const Ref<IyDOMDocument> &D) { D->getDocumentElement()->setText(QStringLiteral("x")); }},
        {"loading another text",
         [](const Ref<IyDOMDocument> &D) { ASSERT_TRUE(D->loadXML(QStringLiteral("<other/>"))); }},
        {"merging texts", [](const Ref<IyDOMDocument> &D) { ASSERT_TRUE(MergeDOMTexts(Ref<IyDOMNode>(D))); }},
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        Ref<IyDOMDocument> doc = ParseXML(xml);
        Ref<IyDOMNodeList> texts = doc->selectNodes(QStringLiteral("//b/node()"));
        Ref<IyDOMNodeList> bs = SelectDOMNodesWithNamespaces(Ref<IyDOMNode>(doc), QStringLiteral("//b"), {});
        ASSERT_EQ(texts->getLength(), 2);
        ASSERT_EQ(bs->getLength(), 2);
        change(doc);
        // Fill the freed blocks, so that a node read after its release
        // shows wrong text even without a memory checker.
        for (int i = 0; i < 20; ++i)
            ParseXML(xml)->selectNodes(QStringLiteral("//node()"))->getItem(0);
        EXPECT_EQ(texts->getItem(0)->getNodeType(), TyDOMNodeType::ntText);
        EXPECT_EQ(texts->getItem(0)->getNodeValue(), u"one");
        // A section that was selected stays one, as an object shown stays.
        EXPECT_EQ(texts->getItem(1)->getNodeType(), TyDOMNodeType::ntCDATASection);
        EXPECT_EQ(texts->getItem(1)->getNodeValue(), u"two");
        EXPECT_EQ(bs->getItem(1)->getNodeName(), u"b");
        EXPECT_EQ(bs->getItem(1)->getText(), u"two");
    }
}

// An item asked for twice, or selected again, is the node's one object.
TEST(DOMXPathTest, ItemsAreTheNodesOneObject) {
    Ref<IyDOMDocument> doc = ParseXML(QStringLiteral("<r><a/><a/></r>"));
    Ref<IyDOMNodeList> all = doc->selectNodes(QStringLiteral("//a"));
    Ref<IyDOMNode> second = doc->selectSingleNode(QStringLiteral("/r/a[2]"));
    EXPECT_TRUE(all->getItem(1) == second);
    EXPECT_TRUE(all->getItem(1) == all->getItem(1));
    EXPECT_TRUE(doc->getDocumentElement()->getFirstChild() == all->getItem(0));
    EXPECT_TRUE(all->getItem(-1) == nullptr);
}

} // namespace
