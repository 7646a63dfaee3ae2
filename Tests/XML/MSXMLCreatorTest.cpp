// The creator: documents with chosen settings, element and attribute
// builders, elements from text and the in-place sort by an attribute.
#include "XML/MSXMLCreator_y.h"

#include <gtest/gtest.h>

namespace {

// Joins the name attributes in sibling order, so one string comparison checks a whole order. The
// children must all be elements, since each is cast and used at once, and a parent without
// children gives an empty string.
QString Keys(const Ref<IyDOMNode> &Parent) {
    QStringList keys;
    for (Ref<IyDOMNode> c = Parent->getFirstChild(); c; c = c->getNextSibling())
        keys << c.as<IyDOMElement>()->getAttribute(QStringLiteral("name"));
    return keys.join(u',');
}

// Builds its tree through the text form of CreateElement: the keys b and a become <p><i
// name="b"/><i name="a"/></p>. Keys are pasted in unescaped, so they must hold no quotes,
// ampersands or angle brackets.
Ref<IyDOMNode> Parent(const QStringList &Keys) {
    QString text = QStringLiteral("<p>");
    for (const QString &k : Keys)
        text += QStringLiteral("<i name=\"%1\"/>").arg(k);
    return New<CyMSXMLCreator>()->CreateElement(text + QStringLiteral("</p>"), TyArgs());
}

TEST(MSXMLCreatorTest, DocumentsWithTheChosenSettings) {
    // Between this call and the one below, the first, second, third and fifth flags flip, so free
    // threading and white space are seen both on and off. The fourth is false in both.
    Ref<IyDOMDocument> d = MSXMLCreator()->CreateXMLDOMDocument(true, false, false, false, true);
    EXPECT_TRUE(d->getIsFreeThreaded());
    EXPECT_FALSE(d->getAsync());
    EXPECT_FALSE(d->getPreserveWhiteSpace());
    EXPECT_FALSE(d->getValidateOnParse());
    EXPECT_TRUE(d->getProperty(QStringLiteral("NewParser")).toBool());
    // All five arguments are flags, so none of them can ask for XPath; it has to be in place
    // without being requested.
    EXPECT_EQ(d->getProperty(QStringLiteral("SelectionLanguage")).toString(), u"XPath");
    Ref<IyDOMDocument> p = MSXMLCreator()->CreateXMLDOMDocument(false, true, true, false, false);
    EXPECT_FALSE(p->getIsFreeThreaded());
    EXPECT_TRUE(p->getPreserveWhiteSpace());
    EXPECT_TRUE(p->getResolveExternals());
    // Both calls have to hand back the same creator, so its users share one instance.
    EXPECT_TRUE(MSXMLCreator() == MSXMLCreator());
}

TEST(MSXMLCreatorTest, ElementBuilders) {
    auto creator = New<CyMSXMLCreator>();
    // The namespace comes last, after the pairs of attribute name and value.
    Ref<IyDOMNode> a = creator->CreateElement(QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("1"),
                                              QStringLiteral("urn:n"));
    EXPECT_EQ(a->getBaseName(), u"a");
    EXPECT_EQ(a->getNamespaceURI(), u"urn:n");
    EXPECT_EQ(creator->getAttribute(a, QStringLiteral("x")), u"1");

    // The name x is passed twice: its second value 3 replaces 1, but x keeps its first place ahead
    // of y. An empty value, as for z, still writes the attribute.
    Ref<IyDOMNode> five = creator->CreateElement(QStringLiteral("s:e"), QStringLiteral("x"), QStringLiteral("1"),
                                                 QStringLiteral("y"), QStringLiteral("2"), QStringLiteral("x"),
                                                 QStringLiteral("3"), QStringLiteral("z"), QStringLiteral(""),
                                                 QStringLiteral("w"), QStringLiteral("5"), QStringLiteral("urn:s"));
    EXPECT_EQ(five->getXML(), u"<s:e xmlns:s=\"urn:s\" x=\"3\" y=\"2\" z=\"\" w=\"5\"/>");

    // CreateAttribute and setAttribute replace a present value.
    EXPECT_TRUE(creator->CreateAttribute(a, QStringLiteral("x"), QStringLiteral("9")) == a);
    creator->setAttribute(a, QStringLiteral("x"), QStringLiteral("10"));
    EXPECT_EQ(a->getAttributes()->getLength(), 2); // the namespace declaration and x
    EXPECT_EQ(creator->getAttribute(a, QStringLiteral("x")), u"10");

    // The text goes in as plain characters, not markup. The less-than sign is escaped only when
    // the tree is written out, as the last check shows.
    Ref<IyDOMNode> text = creator->CreateText(QStringLiteral("a < b"));
    EXPECT_EQ(text->getNodeType(), TyDOMNodeType::ntText);
    a->appendChild(text);
    EXPECT_EQ(a->getXML(), u"<a xmlns=\"urn:n\" x=\"10\">a &lt; b</a>");
}

TEST(MSXMLCreatorTest, ElementsFromTextAreCopies) {
    auto creator = New<CyMSXMLCreator>();
    // The placeholders are filled from the list in order, alpha for %s and 7 for %d, before the
    // text is parsed. The line breaks and indentation around sub do not survive into the tree.
    Ref<IyDOMNode> first = creator->CreateElement(QStringLiteral("<item name=\"%s\" n=\"%d\">\n  <sub/>\n</item>"),
                                                  {QStringLiteral("alpha"), 7});
    // The same creator makes a second element before the first is read. If both lived in one
    // reused document, the first would be lost by then.
    Ref<IyDOMNode> second = creator->CreateElement(QStringLiteral("<other/>"), TyArgs());
    EXPECT_EQ(first->getXML(), u"<item name=\"alpha\" n=\"7\"><sub/></item>");
    EXPECT_EQ(second->getXML(), u"<other/>");
    // Malformed text raises an exception instead of giving a null node, so callers need no null
    // check for it.
    EXPECT_THROW(creator->CreateElement(QStringLiteral("<a><b></a>"), TyArgs()), EOleException);
}

TEST(MSXMLCreatorTest, SortByAnAttribute) {
    auto creator = New<CyMSXMLCreator>();
    struct TyCase {
        QStringList In;
        const char16_t *Out;
    };
    // The order goes by character code: B (0x42) comes before a (0x61), and k10 before k2 because
    // 1 is less than 2 at the second character. A key that is the start of another comes first.
    // The case of seven keys has repeats, which must all survive.
    const std::vector<TyCase> cases = {
        {{"b", "a", "c"}, u"a,b,c"},
        {{"a", "B"}, u"B,a"},
        {{"b", "a"}, u"a,b"},
        {{"only"}, u"only"},
        {{"d", "a", "c", "a", "b", "e", "b"}, u"a,a,b,b,c,d,e"},
        {{"k10", "k1", "k2", "k"}, u"k,k1,k10,k2"},
    };
    // Sort moves the children of the node it is given, so each case needs a tree of its own.
    for (const TyCase &c : cases) {
        Ref<IyDOMNode> p = Parent(c.In);
        creator->Sort(p, QStringLiteral("name"));
        EXPECT_EQ(Keys(p), QString::fromUtf16(c.Out)) << c.In.join(u',').toStdString();
    }
    // An empty node is left alone.
    Ref<IyDOMNode> empty = Parent({});
    creator->Sort(empty, QStringLiteral("name"));
    EXPECT_FALSE(empty->hasChildNodes());
}

TEST(MSXMLCreatorTest, SortOfAListSortsEachItemsChildren) {
    auto creator = New<CyMSXMLCreator>();
    Ref<IyDOMNode> root = creator->CreateElement(
        QStringLiteral("<r><g><i name=\"y\"/><i name=\"x\"/></g><g/><g><i name=\"2\"/><i name=\"1\"/></g></r>"),
        TyArgs());
    // Given a node list, Sort works inside each listed node and leaves the listed nodes where they
    // are. The empty g in the middle checks that a childless item does not stop the ones after it.
    creator->Sort(root->getChildNodes(), QStringLiteral("name"));
    EXPECT_EQ(root->getXML(), u"<r><g><i name=\"x\"/><i name=\"y\"/></g><g/><g><i name=\"1\"/><i name=\"2\"/></g></r>");
}

} // namespace
