// Selecting namespace nodes answers the declaring "xmlns" attribute.
#include "Tests/DOM/MSXML/MSXMLTestSupport.h"

TEST(DOMXPathNamespaceNodes, SelectionAnswersTheDeclaringAttribute) {
    const Ref<IyDOMDocument> d = ParseXML(
        QStringLiteral("<r xmlns=\"urn:d\" xmlns:q=\"urn:q\"><a><b xmlns:q=\"urn:other\"/></a></r>"));
    const Ref<IyDOMNode> prefixed = d->selectSingleNode(QStringLiteral("/*/namespace::q"));
    ASSERT_TRUE(prefixed);
    EXPECT_EQ(prefixed->getNodeType(), TyDOMNodeType::ntAttribute);
    EXPECT_EQ(prefixed->getNodeName(), QStringLiteral("xmlns:q"));
    EXPECT_EQ(prefixed->getNodeValue(), QStringLiteral("urn:q"));
    const Ref<IyDOMNode> byDefault = d->selectSingleNode(QStringLiteral("/*/namespace::*[name()=\"\"]"));
    ASSERT_TRUE(byDefault);
    EXPECT_EQ(byDefault->getNodeName(), QStringLiteral("xmlns"));
    // Inherited scopes give the one declaration once; a redeclaration is its own.
    EXPECT_EQ(d->selectNodes(QStringLiteral("//namespace::q"))->getLength(), 2);
    const Ref<IyDOMNode> inner = d->selectSingleNode(QStringLiteral("//*[local-name()='b']/namespace::q"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->getNodeValue(), QStringLiteral("urn:other"));
    // The implicit "xml" prefix has no declaration to answer.
    EXPECT_EQ(d->selectNodes(QStringLiteral("/*/namespace::xml"))->getLength(), 0);
}
