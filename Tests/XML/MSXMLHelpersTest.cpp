// DOM edits in place and node wrappers as container keys.
#include "XML/MSXMLHelpers_y.h"
#include "XML/XMLDOMWrapper_y.h"

#include "Collections/Exception_y.h"
#include "XML/MSXMLFactory_y.h"

#include <gtest/gtest.h>

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// parse the test therefore goes on with a document that has no content.
Ref<IyDOMDocument> ParseDOM(const QString &XML) {
    Ref<IyDOMDocument> d = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
    EXPECT_TRUE(d->loadXML(XML)) << d->getParseError()->getReason().toStdString();
    return d;
}

// Trimmed so that a line break at the end of a written document does not matter in comparisons.
std::string Xml(const Ref<IyDOMNode> &N) { return N->getXML().trimmed().toStdString(); }

} // namespace

TEST(MSXMLHelpersTest, NamespaceDeclarationKindOfAttributeNames) {
    // The result is 1 for the default declaration, 2 for one with a prefix and 0 for other names.
    // The colon decides: xmlns: counts as 2 even with nothing after it, while xmlnsp and xmlns-p
    // are ordinary names. Case matters.
    const std::pair<const char *, int32_t> cases[] = {
        {"xmlns", 1}, {"xmlns:", 2},  {"xmlns:p", 2}, {"xmlnsp", 0}, {"xmlns-p", 0},
        {"XMLNS", 0}, {"Xmlns:p", 0}, {"a", 0},       {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetNamespaceDeclarationKind(QString::fromLatin1(c.first)), c.second) << c.first;
}

TEST(MSXMLHelpersTest, RenamingKeepsNamespaceAttributesAndChildrenInOrder) {
    const Ref<IyDOMDocument> d = ParseDOM(
        QStringLiteral("<p:a xmlns:p=\"urn:p\" xmlns:x=\"urn:x\" k=\"1\" x:m=\"2\" z=\"3\"><c/>t<d/></p:a>"));
    Ref<IyDOMNode> e = d->getDocumentElement();
    const Ref<IyDOMNode> old = e;
    // A new element takes the old one's place and e is changed to refer to it, so other
    // references, such as old, still point at the detached element.
    RenameElement(e, QStringLiteral("q:b"));
    EXPECT_FALSE(e == old);
    EXPECT_TRUE(e == Ref<IyDOMNode>(d->getDocumentElement()));
    EXPECT_EQ(e->getNodeName(), u"q:b");
    // No namespace is passed with the new name, so the prefix q is bound to the namespace the
    // element already had.
    EXPECT_EQ(e->getNamespaceURI(), u"urn:p");
    QStringList attributes, declarations;
    for (int32_t i = 0; i < e->getAttributes()->getLength(); ++i) {
        // Any nonzero kind is a declaration. The two groups are collected apart because only the
        // ordinary attributes have to keep their order; the declarations are sorted before the
        // comparison.
        const Ref<IyDOMNode> a = e->getAttributes()->getItem(i);
        (GetNamespaceDeclarationKind(a->getNodeName()) ? declarations : attributes)
            << a->getNodeName() + u'=' + a->getNodeValue();
    }
    declarations.sort();
    EXPECT_EQ(attributes.join(u' ').toStdString(), "k=1 x:m=2 z=3");
    // The declaration for q is added, and the one for p stays although the element's own name no
    // longer uses it.
    EXPECT_EQ(declarations.join(u' ').toStdString(), "xmlns:p=urn:p xmlns:q=urn:p xmlns:x=urn:x");
    EXPECT_EQ(Xml(e->getFirstChild()), "<c/>");
    EXPECT_EQ(Xml(e->getLastChild()), "<d/>");
    EXPECT_EQ(e->getText(), u"t");
    // The old element keeps only the declaration its own name needs.
    EXPECT_FALSE(old->hasChildNodes());
    EXPECT_EQ(Xml(old), "<p:a xmlns:p=\"urn:p\"/>");
}

TEST(MSXMLHelpersTest, EachHelperNamesWhatItCouldNotDo) {
    const Ref<IyDOMDocument> d = ParseDOM(QStringLiteral("<r><x/></r>"));
    const Ref<IyDOMNode> loose = d->selectSingleNode(QStringLiteral("/r/x"));
    // From here on the node is alive but has no parent, which is what the helpers below cannot
    // work with.
    RemoveNode(loose);
    // RenameElement changes the reference it is given, so it needs variables that are not const;
    // none stays null.
    Ref<IyDOMNode> looseRef = loose, none;
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"Cannot remove element.", [&] { RenameElement(looseRef, QStringLiteral("y")); }},
        {"Cannot remove element.", [&] { RenameElement(none, QStringLiteral("y")); }},
        {"Cannot remove node.", [&] { RemoveNode(loose); }},
        {"Cannot remove node.", [&] { RemoveNode(nullptr); }},
        {"Cannot remove nodes.", [&] { RemoveNodes(nullptr); }},
        {"Cannot replace node by children.", [&] { ReplaceNodeByChildren(loose); }},
        {"Cannot replace nodes by children.", [&] { ReplaceNodesByChildren(nullptr); }},
    };
    for (const auto &c : cases) {
        // A null node and a node without a parent give the same message, so it tells which
        // operation failed but not why. The whole text is compared, and another type of exception
        // would escape and fail the test.
        try {
            c.second();
            ADD_FAILURE() << "no exception for " << c.first;
        } catch (const QuintleException &E) {
            EXPECT_EQ(E.getMessage().toStdString(), c.first);
        }
    }
}

TEST(MSXMLHelpersTest, TreeEditsOverSelections) {
    const Ref<IyDOMDocument> d = ParseDOM(
        QStringLiteral("<r><x>1<y/>2</x><e/><w><a/><b/></w><m k=\"1\" l=\"2\" n=\"3\"/><o/></r>"));
    // The children 1, y and 2 move up into the place of x. As e has no children, nothing replaces
    // it and it just disappears.
    ReplaceNodesByChildren(d->selectNodes(QStringLiteral("/r/x | /r/e")));
    EXPECT_EQ(Xml(d), "<r>1<y/>2<w><a/><b/></w><m k=\"1\" l=\"2\" n=\"3\"/><o/></r>");
    // The wrapper goes inside w and takes over a and b, so w itself stays in place. The namespace
    // is declared on the wrapper.
    WrapChildrenInElementForEach(d->selectNodes(QStringLiteral("/r/w")), QStringLiteral("v:g"),
                                 QStringLiteral("urn:v"));
    EXPECT_EQ(Xml(d->selectSingleNode(QStringLiteral("/r/w"))), "<w><v:g xmlns:v=\"urn:v\"><a/><b/></v:g></w>");
    // The attributes are moved, not copied: m ends up bare and o receives them in the same order.
    MoveAttributes(d->selectSingleNode(QStringLiteral("/r/m")), d->selectSingleNode(QStringLiteral("/r/o")));
    EXPECT_EQ(Xml(d->selectSingleNode(QStringLiteral("/r/m"))), "<m/>");
    EXPECT_EQ(Xml(d->selectSingleNode(QStringLiteral("/r/o"))), "<o k=\"1\" l=\"2\" n=\"3\"/>");
    // The path finds the wrapper made above, and its children a and b go into r in front of y, the
    // third argument. They must leave before w is removed, or they would go with it.
    MoveChildNodes(d->selectSingleNode(QStringLiteral("/r/w/*")), d->getDocumentElement(),
                   d->selectSingleNode(QStringLiteral("/r/y")));
    RemoveNodes(d->selectNodes(QStringLiteral("/r/w | /r/m")));
    EXPECT_EQ(Xml(d), "<r>1<a/><b/><y/>2<o k=\"1\" l=\"2\" n=\"3\"/></r>");
    // Text nodes are removed as well as elements, or 1 and 2 would remain.
    RemoveChildNodes(d->getDocumentElement());
    EXPECT_EQ(Xml(d), "<r/>");
}

TEST(MSXMLHelpersTest, WrappersOfOneNodeAreEqualAndOthersKeepTheirOrder) {
    const Ref<IyDOMDocument> d = ParseDOM(QStringLiteral("<r><a/><b/></r>"));
    const Ref<IyObject> a1 = New<CyXMLDOMNodeWrapper>(d->selectSingleNode(QStringLiteral("/r/a")));
    // Reaches the same node by another route, so the two wrappers are separate objects around one
    // node.
    const Ref<IyObject> a2 = New<CyXMLDOMNodeWrapper>(d->getDocumentElement()->getFirstChild());
    const Ref<IyObject> b = New<CyXMLDOMNodeWrapper>(d->selectSingleNode(QStringLiteral("/r/b")));
    EXPECT_EQ(a1->CompareToObject(a2), 0);
    // Which of the two nodes comes first is left open, so only the consistency of the answer is
    // checked: swapping the sides flips the sign, and another wrapper of the same node gives the
    // same result. Sorted containers rely on both.
    const Int64 ab = a1->CompareToObject(b);
    EXPECT_NE(ab, 0);
    EXPECT_EQ(b->CompareToObject(a2), -ab);
    EXPECT_EQ(a2->CompareToObject(b), ab);
    // Against something that is no wrapper: as objects, by identity.
    const Ref<IyObject> other = New<CyObject>();
    // The two sides use different comparisons here, and both must still agree on one order, or a
    // container with mixed keys could not find its entries.
    EXPECT_EQ(a1->CompareToObject(other), -other->CompareToObject(a1));
}
