// The XPath of a DOM node and its position among like siblings.
#include "XML/XPath_y.h"

#include "XML/MSXMLFactory_y.h"

#include <gtest/gtest.h>

namespace {

// Parses with white space kept, so blank text would count as child nodes and shift the indexes the
// tests use. The property is set before loadXML because it governs how that load builds the tree.
// A failed parse is recorded with the parser's reason and the document is still returned.
Ref<IyDOMDocument> Parse(const QString &XML) {
    Ref<IyDOMDocument> d = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
    d->setPreserveWhiteSpace(true);
    EXPECT_TRUE(d->loadXML(XML)) << d->getParseError()->getReason().toStdString();
    return d;
}

// Evaluates Path and looks for Node in the result by its traits: type, name, position and XML
// text. The position separates identical siblings: /r/x selects both empty x elements, and "1"
// against "2" tells them apart. Attributes skip that comparison, having no place among siblings.
bool Selects(const Ref<IyDOMDocument> &D, const QString &Path, const Ref<IyDOMNode> &Node) {
    const Ref<IyDOMNodeList> list = D->selectNodes(Path);
    for (int32_t i = 0; i < list->getLength(); ++i) {
        const Ref<IyDOMNode> n = list->getItem(i);
        if (n->getNodeType() == Node->getNodeType() && n->getNodeName() == Node->getNodeName() &&
            (Node->getNodeType() == TyDOMNodeType::ntAttribute ||
             GetXPathPositionOfNode(n) == GetXPathPositionOfNode(Node)) &&
            n->getXML() == Node->getXML())
            return true;
    }
    return false;
}

} // namespace

TEST(XPathOfNode, StepsForEachKindSelectTheirNodeBack) {
    // The children of r are, by index, x, the processing instruction, the comment, p:y, the second
    // x and the text t.
    const Ref<IyDOMDocument> d = Parse(
        QStringLiteral("<r a=\"1\"><x/><?pi d?><!--c--><p:y xmlns:p=\"urn:p\"/><x/>t</r>"));
    EXPECT_EQ(GetXPathOfNode(d, QString()), QStringLiteral("/"));
    // No node gives an empty path, which differs from the "/" of the document node.
    EXPECT_EQ(GetXPathOfNode(nullptr, QString()), QString());
    const Ref<IyDOMNode> r = d->getDocumentElement();
    EXPECT_EQ(GetXPathOfNode(r, QString()), QStringLiteral("/r"));
    const Ref<IyDOMNode> attribute = r->getAttributes()->getNamedItem(QStringLiteral("a"));
    EXPECT_EQ(GetXPathOfNode(attribute, QString()), QStringLiteral("/r/@a"));
    const Ref<IyDOMNodeList> kids = r->getChildNodes();
    // Steps carry no position, so children 0 and 4 share /r/x. The text child has no step of its
    // own and yields its parent's path.
    const QString expected[] = {QStringLiteral("/r/x"),         QStringLiteral("/r/processing-instruction()"),
                                QStringLiteral("/r/comment()"), QStringLiteral("/r/p:y"),
                                QStringLiteral("/r/x"),         QStringLiteral("/r")};
    ASSERT_EQ(kids->getLength(), 6);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(GetXPathOfNode(kids->getItem(i), QString()), expected[i]) << i;
    // Ends before index 5, since the text's path selects r and not the text.
    for (int32_t i = 0; i < 5; ++i) {
        // The prefixed step needs the prefix declared to the selection.
        if (i == 3)
            continue;
        EXPECT_TRUE(Selects(d, expected[i], kids->getItem(i))) << i;
    }
    EXPECT_TRUE(Selects(d, QStringLiteral("/r/@a"), attribute));
    // Child 4 is the second x: siblings with other names are not counted.
    EXPECT_EQ(GetXPathPositionOfNode(kids->getItem(4)), QStringLiteral("2"));
}

TEST(XPathOfNode, DefaultNamespaceTakesTheCallersPrefix) {
    // Both r and e are in urn:d through the default declaration, while f has its own prefix q.
    const Ref<IyDOMDocument> d = Parse(QStringLiteral("<r xmlns=\"urn:d\" xmlns:q=\"urn:q\"><e/><q:f/></r>"));
    const Ref<IyDOMNode> r = d->getDocumentElement();
    const Ref<IyDOMNode> e = r->getFirstChild(), f = e->getNextSibling();
    // The caller's prefix is put on unprefixed names in a namespace. Without one they stay bare,
    // and f keeps q either way.
    EXPECT_EQ(GetXPathOfNode(e, QStringLiteral("d")), QStringLiteral("/d:r/d:e"));
    EXPECT_EQ(GetXPathOfNode(e, QString()), QStringLiteral("/r/e"));
    EXPECT_EQ(GetXPathOfNode(f, QStringLiteral("d")), QStringLiteral("/d:r/q:f"));
    // The default declaration has no prefix to name it by, so the step tests for an empty name()
    // unless the caller supplies a prefix.
    EXPECT_EQ(GetXPathOfNode(r->getAttributes()->getNamedItem(QStringLiteral("xmlns")), QString()),
              QStringLiteral("/r/namespace::*[name()=\"\"]"));
    EXPECT_EQ(GetXPathOfNode(r->getAttributes()->getNamedItem(QStringLiteral("xmlns")), QStringLiteral("d")),
              QStringLiteral("/d:r/namespace::d"));
    EXPECT_EQ(GetXPathOfNode(r->getAttributes()->getNamedItem(QStringLiteral("xmlns:q")), QString()),
              QStringLiteral("/r/namespace::q"));
}

TEST(XPathOfNode, PositionsAmongLikeSiblings) {
    // Child counts from 0 among all children, Position from 1 among like ones. Text split by a
    // CDATA section is one run, so u is "1" there, but "2" after a comment. Processing
    // instructions count together whatever their targets.
    const struct {
        const char *XML;
        int Child;
        const char *Position;
    } cases[] = {
        {"<r><a/><b/><a/><a/></r>", 3, "3"},
        {"<r><a/><b/><a/><a/></r>", 1, "1"},
        {"<r>t<!--c-->u</r>", 2, "2"},
        {"<r>t<![CDATA[c]]>u</r>", 2, "1"},
        {"<r><!--a--><?p x?><!--b--></r>", 2, "2"},
        {"<r><?p x?><?q y?></r>", 1, "2"},
    };
    for (const auto &c : cases) {
        const Ref<IyDOMDocument> d = Parse(QString::fromUtf8(c.XML));
        const Ref<IyDOMNode> node = d->getDocumentElement()->getChildNodes()->getItem(c.Child);
        EXPECT_EQ(GetXPathPositionOfNode(node), QString::fromUtf8(c.Position)) << c.XML;
    }
}
