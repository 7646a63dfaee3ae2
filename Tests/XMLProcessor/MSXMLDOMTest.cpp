// Node services of DOM-layer trees through the facade, and the XML addresses
// of their nodes.
#include "XMLProcessor/MSXMLDOM_y.h"

#include "Support/TestPaths.h"
#include "XML/XMLDOMAddress_y.h"
#include "XML/XMLDOMParseErrorWrapper_y.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Fixture that installs the MSXML DOM services for one test. Load builds the trees, Child picks
// nodes by position, AddressText writes addresses and Without makes them by hand. Test bodies hold
// their nodes in locals, which are released before TearDown finalizes the services.
class MSXMLDOMServices : public ::testing::Test {
protected:
    void SetUp() override { InitializeMSXMLDOM(); }
    void TearDown() override { FinalizeMSXMLDOM(); }

    static Ref<IyDOMDocument> Load(const QString &XML) {
        // White space has to be preserved before loadXML parses: Child counts white-space text
        // nodes too, so dropping them would shift the positions the tests use.
        const Ref<IyDOMDocument> doc = CreateDOMDocument(false);
        doc->setPreserveWhiteSpace(true);
        EXPECT_TRUE(doc->loadXML(XML)) << doc->getParseError()->getReason().toStdString();
        return doc;
    }

    static Ref<IyDOMDocument> LoadFixture() {
        QFile file(TestDataPath("/XML/addresses/nodes.xml"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return Load(QString::fromUtf8(file.readAll()));
    }

    // Index is zero-based and runs over nodes of every kind, text and comments included, unlike
    // the one-based numbers of an XML address.
    static Ref<IyDOMNode> Child(const Ref<IyDOMNode> &Node, int32_t Index) {
        return Node->getChildNodes()->getItem(Index);
    }

    static QString AddressText(const Ref<IyDOMNode> &Node) { return CreateXMLAddressOfNode(Node)->getToStr(); }

    // IsText is the one flag that varies. A text address ends in the number of the sibling that
    // the text follows, where 0 means the start of the parent.
    static Ref<IyXMLAddress> Without(std::vector<int32_t> Path, bool IsText) {
        return New<CyXMLAddress>(New<CyFastIntegerList>(Path), true, IsText, false);
    }
};

TEST_F(MSXMLDOMServices, FacadeServesDOMLayerNodesThroughTheInstalledServices) {
    const Ref<IyDOMDocument> doc = Load(QStringLiteral("<r a='1'>  word \n<s/></r>"));
    const Ref<IyDOMElement> r = doc->getDocumentElement();
    const Ref<IyXMLDOM> facade = XMLDOM();
    EXPECT_EQ(facade->GetXMLDOM(r).get(), MSXMLDOM().get());
    EXPECT_EQ(facade->GetXMLDOM(nullptr).get(), MSXMLDOM().get());
    EXPECT_FALSE(facade->SupportsXMLMoodyPint(nullptr));
    EXPECT_FALSE(facade->GetXMLMoodyPint(r));
    EXPECT_EQ(facade->GetIndex(r), -1);
    EXPECT_TRUE(facade->AreSame(r->getFirstChild()->getParentNode(), r));
    EXPECT_FALSE(facade->AreSame(r, r->getFirstChild()));
    // An own-DOM node and a DOM-layer node are never the same.
    EXPECT_FALSE(facade->AreSame(New<CyXMLDOMDocument2Wrapper>(nullptr), r));
    EXPECT_EQ(facade->GetNodeValue(r), QString());
    EXPECT_EQ(facade->GetNodeValueSHORT(r->getFirstChild()), QStringLiteral("word"));
    // Owners lead upwards: the attribute belongs to its element, the root element to the document,
    // and the document has none and gives null.
    const Ref<IyDOMNode> attribute = r->getAttributes()->getItem(0);
    EXPECT_EQ(facade->GetOwnerNode(attribute).get(), Ref<IyDOMNode>(r).get());
    EXPECT_EQ(facade->GetOwnerNode(r).get(), Ref<IyDOMNode>(doc).get());
    EXPECT_FALSE(facade->GetOwnerNode(doc));
    EXPECT_FALSE(facade->IsWhitespaceOnly(r));
    EXPECT_TRUE(facade->IsWhitespaceOnly(Child(r, 1)));
}

TEST_F(MSXMLDOMServices, ElementSiblingIndexCountsSameNameAndNamespace) {
    // Children by position: 0 item, 1 other, 2 o:item, 3 text, 4 item. Indexes start at 1 and
    // o:item has a count of its own, so position 4 is the second item; the text is no element and
    // gets 0.
    const Ref<IyDOMDocument> doc = Load(QStringLiteral("<r xmlns:o='urn:o'><item/><other/><o:item/>text<item/></r>"));
    const Ref<IyDOMNode> r = doc->getDocumentElement();
    EXPECT_EQ(XMLDOM()->GetElementSiblingIndex(Child(r, 0)), 1);
    EXPECT_EQ(XMLDOM()->GetElementSiblingIndex(Child(r, 2)), 1);
    EXPECT_EQ(XMLDOM()->GetElementSiblingIndex(Child(r, 3)), 0);
    EXPECT_EQ(XMLDOM()->GetElementSiblingIndex(Child(r, 4)), 2);
}

TEST_F(MSXMLDOMServices, NamespaceURIsWithQuotesNeitherBreakNorChangeTheXPath) {
    const Ref<IyDOMDocument> doc = Load(
        QStringLiteral("<r xmlns:q='urn:a&apos;b' xmlns:d='urn:d'><q:item/><d:item/><q:item/><d:item/></r>"));
    const Ref<IyDOMNode> r = doc->getDocumentElement();
    EXPECT_EQ(XMLDOM()->GetElementSiblingIndex(Child(r, 2)), 2);
    EXPECT_EQ(XMLDOM()->GetElementSiblingIndex(Child(r, 3)), 2);

    const Ref<IyXMLPrefixMappings> m = New<CyXMLPrefixMappings>();
    m->setNamespaceURIByPrefix(QStringLiteral("z"), QStringLiteral("urn:a'b"));
    // Set before the query so that getProperty can show afterwards whether SelectNodes disturbed
    // it. Neither this property nor the document declares z, so the prefix must come from the
    // mappings and match q:item by URI.
    doc->setProperty(QStringLiteral("SelectionNamespaces"), QStringLiteral("xmlns:k='urn:k'"));
    const Ref<IXMLDOMXPathList> found = XMLDOM()->SelectNodes(r, QStringLiteral("z:item"), m);
    ASSERT_EQ(found->getLength(), 2);
    // Find gives a zero-based place in the result. The matches are children 0 and 2 of r, so child
    // 2 is at place 1; a d:item and a null node are not in the list.
    EXPECT_EQ(found->Find(Child(r, 2)), 1);
    EXPECT_EQ(found->Find(Child(r, 1)), -1);
    EXPECT_EQ(found->Find(Ref<IyDOMNode>()), -1);
    EXPECT_EQ(found->getXMLDOM().get(), MSXMLDOM().get());
    EXPECT_FALSE(found->getSupportsXMLMoodyPint());
    // The document keeps its own selection namespaces.
    EXPECT_EQ(doc->getProperty(QStringLiteral("SelectionNamespaces")).toString(), QStringLiteral("xmlns:k='urn:k'"));

    // A URI with both kinds of quotation mark is bound as it stands (no
    // declaration text is written), and the document's namespaces stay.
    m->setNamespaceURIByPrefix(QStringLiteral("z"), QStringLiteral("urn:a\"b'c"));
    const Ref<IXMLDOMXPathList> none = XMLDOM()->SelectNodes(r, QStringLiteral("z:item"), m);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->getLength(), 0);
    EXPECT_EQ(doc->getProperty(QStringLiteral("SelectionNamespaces")).toString(), QStringLiteral("xmlns:k='urn:k'"));
}

TEST_F(MSXMLDOMServices, AddressesWithTextOfEachNodeKind) {
    const Ref<IyDOMDocument> doc = LoadFixture();
    const Ref<IyDOMNode> a = doc->getDocumentElement();
    const Ref<IyDOMNode> b = Child(a, 1);
    struct Case {
        Ref<IyDOMNode> Node;
        const char *Address;
    };
    // A number is one more than the counted siblings before the node, and neither text nor CDATA
    // counts: d follows b, the comment and the instruction, so it is 4, and the text after b is 2.
    // An attribute has the address of its element, a null node an empty path.
    const Case cases[] = {
        {a, "3 (no text)"}, // the declaration does not count; comment and PI do
        {a->getAttributes()->getItem(0), "3 (no text)"},
        {Child(a, 0), "3, 1 (text)"}, // white space before b
        {b, "3, 1 (no text)"},
        {Child(b, 0), "3, 1, 1 (text)"},    // first content of b
        {Child(b, 1), "3, 1, 1 (no text)"}, // c
        {Child(b, 2), "3, 1, 2 (text)"},    // after c
        {Child(a, 2), "3, 2 (text)"},       // after b
        {Child(a, 3), "3, 1 (no text)"},    // CDATA: not counted, stops at itself
        {Child(a, 4), "3, 2 (no text)"},    // comment
        {Child(a, 5), "3, 3 (no text)"},    // processing instruction
        {Child(a, 6), "3, 4 (no text)"},    // d
        {Child(a, 8), "3, 5 (no text)"},    // e
        {Ref<IyDOMNode>(), " (no text)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AddressText(c.Node), QString::fromUtf8(c.Address)) << c.Address;
}

TEST_F(MSXMLDOMServices, NodesOfAddressesWithoutText) {
    const Ref<IyDOMDocument> doc = LoadFixture();
    const Ref<IyDOMNode> a = doc->getDocumentElement();
    const Ref<IyDOMNode> b = Child(a, 1);
    struct Case {
        std::vector<int32_t> Path;
        bool IsText;
        Ref<IyDOMNode> Node;
    };
    // The walk numbers a's children b 1, CDATA 2, comment 3, instruction 4, d 5 and e 6, so d is
    // found at {3, 5} although CreateXMLAddressOfNode writes 3, 4 for it. {3, 7} is a step past
    // the last of these six.
    const Case cases[] = {
        {{3}, false, a},
        {{3, 1}, false, b},
        {{3, 2}, false, Child(a, 3)}, // the walk counts the CDATA section
        {{3, 3}, false, Child(a, 4)},
        {{3, 4}, false, Child(a, 5)},
        {{3, 5}, false, Child(a, 6)},
        {{3, 6}, false, Child(a, 8)},
        {{3, 1, 0}, true, Child(b, 0)}, // first child is text
        {{3, 1, 1}, true, Child(b, 2)}, // the text after c
        {{3, 5}, true, Child(a, 7)},    // the text after d
        {{3, 5, 0}, true, Child(a, 6)}, // d has no text: d itself
        // Stale addresses find nothing.
        {{3, 7}, false, nullptr},
        {{9, 1}, false, nullptr},
        {{3, 6, 1}, true, nullptr},
        {{3, 1, 1, 4}, false, nullptr},
    };
    for (const Case &c : cases) {
        const Ref<IyDOMNode> found = FindNodeByXMLAddress(doc, Without(c.Path, c.IsText), false);
        EXPECT_EQ(found.get(), c.Node.get()) << Without(c.Path, c.IsText)->getToStr().toStdString();
    }
    const Ref<IyDOMDocument> small = Load(QStringLiteral("<r><s/></r>"));
    // Nothing comes before r, so it is 1. Its first child is an element and not text, and the
    // search falls back to r itself.
    EXPECT_EQ(FindNodeByXMLAddress(small, Without({1, 0}, true), false).get(),
              Ref<IyDOMNode>(small->getDocumentElement()).get());
}

TEST_F(MSXMLDOMServices, ElementsCommentsAndInstructionsSurviveARebuiltTree) {
    // Two loads give separate node objects, so the path is what leads from a node of the first
    // tree to its partner in the second.
    const Ref<IyDOMDocument> first = LoadFixture();
    const Ref<IyDOMDocument> rebuilt = LoadFixture();
    const Ref<IyDOMNode> a1 = first->getDocumentElement(), a2 = rebuilt->getDocumentElement();
    const Ref<IyDOMNode> b1 = Child(a1, 1), b2 = Child(a2, 1);
    // The pairs inside a lie before its CDATA section, because creating and finding count that
    // section differently and the numbers would not agree after it. The attribute is paired with
    // a2, the element its address names.
    const std::pair<Ref<IyDOMNode>, Ref<IyDOMNode>> pairs[] = {
        {Child(first, 0), Child(rebuilt, 0)}, {Child(first, 1), Child(rebuilt, 1)},  {a1, a2}, {b1, b2},
        {Child(b1, 1), Child(b2, 1)},         {a1->getAttributes()->getItem(0), a2},
    };
    for (const auto &[node, expected] : pairs) {
        const Ref<IyXMLAddress> withText = CreateXMLAddressOfNode(node);
        const Ref<IyDOMNode> found = FindNodeByXMLAddress(
            rebuilt,
            Without(
                [&] {
                    // The path alone is copied from the created address; its flags come from
                    // Without, with IsText false.
                    std::vector<int32_t> path;
                    for (int32_t i = 0; i < withText->getAddress()->getCount(); ++i)
                        path.push_back(withText->getAddress()->getValues(i));
                    return path;
                }(),
                false),
            false);
        EXPECT_EQ(found.get(), expected.get()) << withText->getToStr().toStdString();
    }
}

} // namespace
