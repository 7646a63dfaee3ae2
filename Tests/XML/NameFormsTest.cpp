// Qualified, Clark, EQName and universal names.
#include "XML/ClarkName_y.h"
#include "XML/QualifiedName_y.h"
#include "XML/XMLUniversalName_y.h"

#include "Collections/Exception_y.h"
#include "XML/XMLDOM_xT.h"

#include <gtest/gtest.h>

namespace {

// Builds a fresh table by binding the pairs in the order given. An empty prefix stands for the
// default namespace, so {"", "urn:d"} covers names without a prefix, and an empty list adds no
// binding.
Ref<IyXMLPrefixMappings> Mappings(std::initializer_list<std::pair<const char *, const char *>> Bindings) {
    const Ref<IyXMLPrefixMappings> m = New<CyXMLPrefixMappings>();
    for (const auto &[prefix, uri] : Bindings)
        m->setNamespaceURIByPrefix(QString::fromUtf8(prefix), QString::fromUtf8(uri));
    return m;
}

TEST(QualifiedNames, StrictSplitTakesAtMostOneColon) {
    struct Case {
        const char *Name, *Prefix, *Local;
    };
    // An empty part on either side of the colon is accepted, not raised as an error: "a:" gives
    // prefix "a" and an empty local name. Text without a colon is all local name.
    for (const Case &c :
         {Case{"", "", ""}, Case{"a:b", "a", "b"}, Case{":b", "", "b"}, Case{"a:", "a", ""}, Case{"b", "", "b"}}) {
        // Both outputs start as "x" so that a split that left an empty part unwritten would fail
        // the comparison.
        QString prefix = QStringLiteral("x"), local = QStringLiteral("x");
        SplitQualifiedName(QString::fromUtf8(c.Name), prefix, local);
        EXPECT_EQ(prefix, QString::fromUtf8(c.Prefix)) << c.Name;
        EXPECT_EQ(local, QString::fromUtf8(c.Local)) << c.Name;
    }
}

TEST(QualifiedNames, TwoColonsRaiseInStrictFormAndStayWholeInLenientForm) {
    QString prefix, local;
    // FAIL() returns from the test, so a split that does not raise cannot slip through to the
    // checks below.
    try {
        SplitQualifiedName(QStringLiteral("a:b:c"), prefix, local);
        FAIL() << "no exception";
    } catch (const QuintleException &e) {
        EXPECT_EQ(e.getMessage(), QStringLiteral("Illegal qualified name \"a:b:c\"."));
    }
    EXPECT_THROW(GetQualifiedNameLocalName(QStringLiteral("a:b:c")), QuintleException);
    // The lenient form does not cut at the first or last colon. It clears the prefix and hands
    // back the whole text as the local name.
    SplitQualifiedNameLoose(QStringLiteral("a:b:c"), prefix, local);
    EXPECT_EQ(prefix, QString());
    EXPECT_EQ(local, QStringLiteral("a:b:c"));
    // An empty prefix brings no colon with it, so the result is "y" and not ":y".
    EXPECT_EQ(MakeQualifiedName(QString(), QStringLiteral("y")), QStringLiteral("y"));
    EXPECT_EQ(MakeQualifiedName(QStringLiteral("p"), QStringLiteral("y")), QStringLiteral("p:y"));
}

TEST(ClarkNames, ToClarkNameResolvesEQNamesAndPrefixes) {
    const Ref<IyXMLPrefixMappings> m = Mappings({{"p", "urn:x"}, {"", "urn:d"}});
    struct Case {
        const char *Name;
        bool UseDefault;
        const char *Clark;
    };
    // An empty expected name means the input was refused. "Q{}y" names no namespace and loses its
    // braces, blanks around the URI are trimmed, and a second open brace inside it is refused.
    // UseDefault matters for a bare name: "y" stays "y" with false and becomes "{urn:d}y" with
    // true, while "1y" fails even then because a name cannot start with a digit.
    for (const Case &c :
         {Case{"Q{urn:x}y", false, "{urn:x}y"}, Case{"Q{}y", false, "y"}, Case{"Q{ urn:x }y", false, "{urn:x}y"},
          Case{"Q{a{b}y", false, ""}, Case{"Q{urn:x}1y", false, ""}, Case{"p:y", false, "{urn:x}y"},
          Case{"q:y", false, ""}, Case{"y", false, "y"}, Case{"y", true, "{urn:d}y"}, Case{"1y", true, ""},
          Case{"a:b:c", false, ""}, Case{"p:1", false, ""}}) {
        EXPECT_EQ(ToClarkName(QString::fromUtf8(c.Name), m, c.UseDefault), QString::fromUtf8(c.Clark)) << c.Name;
    }
    // Without a table the prefix cannot be resolved, and the answer is an empty name, not an
    // exception.
    EXPECT_EQ(ToClarkName(QStringLiteral("p:y"), nullptr, true), QString());
}

TEST(ClarkNames, PartsOfNamesWithAndWithoutBraces) {
    EXPECT_EQ(GetClarkNameNamespaceURI(QStringLiteral("{urn:x}y")), QStringLiteral("urn:x"));
    EXPECT_EQ(GetClarkNameLocalName(QStringLiteral("{urn:x}y")), QStringLiteral("y"));
    // A name without braces is in no namespace, and its whole text is the local name.
    EXPECT_EQ(GetClarkNameNamespaceURI(QStringLiteral("y")), QString());
    EXPECT_EQ(GetClarkNameLocalName(QStringLiteral("y")), QStringLiteral("y"));
    EXPECT_EQ(MakeClarkName(QString(), QStringLiteral("y")), QStringLiteral("y"));
}

TEST(UniversalNames, SplitNeedsTheLeadingBrace) {
    QString ns, local;
    EXPECT_TRUE(SplitUniversalName(QStringLiteral("{urn:x}y"), ns, local));
    EXPECT_EQ(ns, QStringLiteral("urn:x"));
    EXPECT_EQ(local, QStringLiteral("y"));
    // False still fills both outputs: ns loses the "urn:x" left by the call above, and local
    // receives the whole text.
    EXPECT_FALSE(SplitUniversalName(QStringLiteral("y"), ns, local));
    EXPECT_EQ(ns, QString());
    EXPECT_EQ(local, QStringLiteral("y"));
    // An open brace without its close: the whole text, still true.
    EXPECT_TRUE(SplitUniversalName(QStringLiteral("{urn:x"), ns, local));
    EXPECT_EQ(local, QStringLiteral("{urn:x"));
    QString universal;
    // The result tells whether a namespace was written. On false the output still holds the usable
    // bare name.
    EXPECT_FALSE(MakeUniversalName(QString(), QStringLiteral("y"), universal));
    EXPECT_EQ(universal, QStringLiteral("y"));
}

TEST(UniversalNames, QNameOfGrammarNameAttribute) {
    const Ref<IyDOMDocument> doc = CreateDOMDocument(false);
    // The children are written without blanks between them, so no text nodes can shift the indexes
    // 0 to 4 used below.
    ASSERT_TRUE(doc->loadXML(
        QStringLiteral("<g><element name='{urn:d}item'/><attribute name='{urn:d}code'/>"
                       "<data name='{http://www.w3.org/2001/XMLSchema-datatypes}string'/><element name='plain'/>"
                       "<element name='{urn:none}x'/></g>")));
    const Ref<IyDOMNodeList> nodes = doc->getDocumentElement()->getChildNodes();
    const Ref<IyXMLPrefixMappings> m = Mappings({{"", "urn:d"}, {"xs", "http://www.w3.org/2001/XMLSchema"}});
    QString qname;
    // The default binding to urn:d is enough for an element declaration, so the name comes back
    // without a prefix.
    EXPECT_TRUE(GetQNameOfNameAttribute(m, nodes->getItem(0), qname));
    EXPECT_EQ(qname, QStringLiteral("item"));
    // Attribute declarations never take the default namespace: they need a
    // prefix of their own.
    EXPECT_FALSE(GetQNameOfNameAttribute(m, nodes->getItem(1), qname));
    EXPECT_TRUE(GetQNameOfNameAttribute(Mappings({{"d", "urn:d"}}), nodes->getItem(1), qname));
    EXPECT_EQ(qname, QStringLiteral("d:code"));
    // The data type's URI ends in "-datatypes" while xs is bound to the plain schema URI. The
    // lookup still answers with xs, so the two URIs must keep counting as one here.
    EXPECT_TRUE(GetQNameOfNameAttribute(m, nodes->getItem(2), qname));
    EXPECT_EQ(qname, QStringLiteral("xs:string"));
    // A name without braces needs no binding and comes back unchanged.
    EXPECT_TRUE(GetQNameOfNameAttribute(m, nodes->getItem(3), qname));
    EXPECT_EQ(qname, QStringLiteral("plain"));
    // Nothing binds urn:none, so no qualified name can be formed.
    EXPECT_FALSE(GetQNameOfNameAttribute(m, nodes->getItem(4), qname));
    EXPECT_EQ(GetNameAttributeNamespaceURI(nodes->getItem(0)), QStringLiteral("urn:d"));
    EXPECT_EQ(GetNameAttributeLocalName(nodes->getItem(0)), QStringLiteral("item"));
}

TEST(UniversalNames, OfEditorNodes) {
    const Ref<IyXMLPrefixMappings> m = Mappings({{"", "urn:d"}, {"p", "urn:p"}});
    // Makes a free-standing node. Its type matters as much as its name, because it decides whether
    // the default namespace applies.
    const auto node = [](const char *Name, TxXMLType Type_) {
        const Ref<IxXMLNode> n = New<TxXMLNode>(QString::fromUtf8(Name));
        n->setType_(Type_);
        return n;
    };
    EXPECT_EQ(GetUniversalNameOfXMLNode(m, node("e", TxXMLType::xmlTypeELEMENT)), QStringLiteral("{urn:d}e"));
    // The same table gives "{urn:d}e" for an element, but a node of another type keeps its bare
    // name unless it has a prefix.
    EXPECT_EQ(GetUniversalNameOfXMLNode(m, node("a", TxXMLType::xmlTypeINVALID)), QStringLiteral("a"));
    EXPECT_EQ(GetUniversalNameOfXMLNode(m, node("p:a", TxXMLType::xmlTypeINVALID)), QStringLiteral("{urn:p}a"));
    // An unbound prefix is dropped and leaves empty braces, which keeps this case apart from a
    // bare name with no default binding, whose result has no braces.
    EXPECT_EQ(GetUniversalNameOfXMLNode(m, node("q:e", TxXMLType::xmlTypeELEMENT)), QStringLiteral("{}e"));
    EXPECT_EQ(GetUniversalNameOfXMLNode(Mappings({}), node("e", TxXMLType::xmlTypeELEMENT)), QStringLiteral("e"));
}

} // namespace
