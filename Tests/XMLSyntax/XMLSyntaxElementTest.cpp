// The older grammar-manager interface and the element declaration lookup,
// over the process-wide manager: grammars are put in its cache from small
// grammar files, so no lookup needs a build.
#include "ManagerFixture.h"

#include "Support/TestPaths.h"
#include "XML/XMLDOM_xT.h"
#include "XML/XMLSchemas_y.h"
#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"
#include "XMLSyntax/XMLSyntaxElement_y.h"
#include "XMLSyntax/XMLSyntaxFormat_y.h"

using namespace ManagerFixture;

namespace {

// Checks how an element node finds its declaration and type in cached grammars, and how the older
// manager interface and the editor's preload open them. A lookup test describes a document twice:
// Detect turns text into a filetype with its schema references, and TyTree supplies the nodes to
// ask about. Cache puts a ready grammar file in place and opens it, and Lookup turns the answer of
// GetXMLSyntaxElement into one string to compare. The cache belongs to the process-wide manager,
// so the order of Cache and Lookup within a test decides whether a grammar or an error is
// expected.
const char cDocSchemas[] =
    "<d:doc xmlns:d='urn:doc' xmlns:f='urn:f' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
    "xsi:schemaLocation='urn:doc file:///d/doc.xsd urn:f file:///d/f.xsd'></d:doc>";

// Element nodes as the editor's front makes them, kept alive here (a node
// does not keep its parent).
class TyTree {
public:
    // A null Parent makes a root. The returned node can be used as the parent of the next call,
    // which is how the tests nest calls to build a path such as d:doc, d:ext, f:f.
    Ref<IxXMLNode> Add(const Ref<IxXMLNode> &Parent, const char *Name,
                       std::initializer_list<std::pair<const char *, const char *>> Attributes = {}) {
        Ref<TxXMLNode> node = New<TxXMLNode>(QString::fromUtf8(Name));
        node->setType_(TxXMLType::xmlTypeELEMENT);
        // Only the link upwards is set; the parent is not told of its child. A lookup can
        // therefore climb to the ancestors, but learns of a preceding sibling only from a front.
        node->setParent(Parent);
        for (const auto &[name, value] : Attributes) {
            node->getAttributes()->InsertAtEnd();
            // The list counts from 1, so the entry just inserted stands at getCount(): the first
            // attribute is read at 1, the second at 2.
            const Ref<IxXMLNode> a = node->getAttributes()->getAttributes(node->getAttributes()->getCount());
            a->setName(QString::fromUtf8(name));
            a->setValue(QString::fromUtf8(value));
        }
        _Nodes.push_back(node);
        return node;
    }

private:
    // Holds the inner nodes of nested Add calls, whose own references end with the statement that
    // made them.
    std::vector<Ref<IxXMLNode>> _Nodes;
};

// A front that knows only the preceding sibling it is given.
class CyPrecedingSiblingFront : public CyXMLUAFront {
public:
    explicit CyPrecedingSiblingFront(const Ref<IxXMLNode> &Sibling) : _Sibling(Sibling) {}
    using CyXMLUAFront::GetAxisAncestorsWithCurrent;
    using CyXMLUAFront::GetAxisCurrent;
    // These empty overrides leave their reference arguments as they were, so this front reports no
    // ancestors and no current node. Overriding a name hides its other overloads in the base,
    // which the using declarations bring back.
    void GetAxisAncestorsWithCurrent(bool, THeadInfo, TTailInfo, int32_t, int32_t, Ref<IxXMLNode> &,
                                     Ref<IxXMLNode> &) override {}
    void GetAxisCurrent(bool, THeadInfo, TTailInfo, int32_t, int32_t, Ref<IxXMLNode> &) override {}
    // The node asked about is ignored: the same sibling is the answer to every call.
    void GetAxisPrecedingSibling(const Ref<IxXMLNode> &, Ref<IxXMLNode> &Sibling) override { Sibling = _Sibling; }
    void GetXMLAddressWithoutText(Ref<IyXMLAddress> &) override {}
    void GetXPath(const Ref<IyXMLPrefixMappings> &, const QString &, QString &) override {}

private:
    Ref<IxXMLNode> _Sibling;
};

class XMLSyntaxElementTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        // A grammar file written for another version is built again instead of being read. The
        // version is pinned so that the stored grammar files do not depend on the version the
        // program has at the moment.
        SetXMLSyntaxVersionHook([] { return QStringLiteral("22.7"); });
    }
    void TearDown() override {
        // The hook is global and would otherwise stay in force for the tests of other fixtures in
        // the same process.
        SetXMLSyntaxVersionHook(nullptr);
        ManagerTest::TearDown();
    }

    // Puts a grammar file of the test data in place for a source and opens
    // it once, so that it is cached.
    void Cache(const char *Fixture, const QString &URL, const QString &RelaxNGNamespace = QString()) {
        // The ASSERT lines below leave only this method when they fail; the calling test goes on
        // and then reports lookups without a grammar as well.
        const QString path = PathOf(SynFileOf(URL));
        // QFile::copy does not overwrite, so a grammar file already standing under this name has
        // to go first.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(TestDataPath("/XMLSyntax/manager/") + QString::fromUtf8(Fixture), path));
        const Ref<IyTNWK33ToTNWK66SyntaxManager> m = TNWK33ToTNWK66SyntaxManager();
        // The namespace alone decides the kind: with one given the source is opened as a RELAX NG
        // schema for that namespace, without one as an XML Schema.
        const Ref<IxXMLSyntax> s = RelaxNGNamespace.isEmpty()
                                       ? m->OpenXMLSchema_smBuildIfNeeded_False(URL)
                                       : m->OpenRelaxNGSchema_smBuildIfNeeded_False(RelaxNGNamespace, URL);
        ASSERT_TRUE(s->getIsValid()) << Fixture;
    }

    // "type name" of the element's declaration, or "error: text".
    QString Lookup(const Ref<IyFiletype> &Filetype, const Ref<IxXMLNode> &Node, bool Inherit = false,
                   const Ref<IyXMLUAFront> &Front = nullptr) {
        Ref<IxXMLSyntax> syntax;
        Ref<IyDOMNode> element, type;
        QString error;
        // All four results come back through the reference arguments, and a syntax left null is
        // what marks a failure.
        GetXMLSyntaxElement(Front, Filetype, Node, Inherit, syntax, element, type, error);
        if (!syntax) {
            EXPECT_FALSE(type);
            return QStringLiteral("error: ") + error;
        }
        // For example "I1 {urn:doc}item": the type name tells apart two declarations of the same
        // element, which the element name alone could not.
        return GetXMLSyntaxAttribute(type, QStringLiteral("name")) + u' ' +
               GetXMLSyntaxAttribute(element, QStringLiteral("name"));
    }
};

} // namespace

TEST_F(XMLSyntaxElementTest, DocumentGrammarAndChoiceByPrecedingSibling) {
    // The nodes below carry no namespace declarations of their own, so the prefix d is resolved
    // through the root element of this text.
    const Ref<IyFiletype> doc = Detect(cDocSchemas, QStringLiteral("file:///d/doc.xml"));
    TyTree tree;
    const Ref<IxXMLNode> root = tree.Add(nullptr, "d:doc");
    const Ref<IxXMLNode> sep = tree.Add(root, "d:sep");
    const Ref<IxXMLNode> item = tree.Add(root, "d:item");
    // Nothing cached yet: nothing is built either.
    EXPECT_EQ(Lookup(doc, item), u"error: No syntax file.");
    // Both ways of asking must leave the builders alone, which the empty call list on the next
    // line confirms.
    EXPECT_FALSE(FindBuiltXMLSyntax(doc));
    EXPECT_EQ(TakeCalls(), u"");

    Cache("doc.syn", QStringLiteral("file:///d/doc.xsd"));
    const Ref<IxXMLSyntax> built = FindBuiltXMLSyntax(doc);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->getNamespace(), u"urn:doc");
    EXPECT_EQ(Lookup(doc, root), u"D {urn:doc}doc");
    // The element item has two declarations, with the types I1 and I2. With no front the sibling
    // is unknown and the first is the answer.
    EXPECT_EQ(Lookup(doc, item), u"I1 {urn:doc}item");
    // The same node, now with d:sep reported before it, gets the second declaration.
    EXPECT_EQ(Lookup(doc, item, false, New<CyPrecedingSiblingFront>(sep)), u"I2 {urn:doc}item");
    // A node without a parent is looked up among the grammar's global elements, and the message
    // gives the name with its namespace instead of its prefix.
    EXPECT_EQ(Lookup(doc, tree.Add(nullptr, "d:other")), u"error: Cannot find element \"{urn:doc}other\".");
    // A child its parent's type does not allow, in a type without wildcard.
    EXPECT_EQ(Lookup(doc, tree.Add(tree.Add(root, "d:head"), "d:x")), u"error: Cannot find element \"{urn:doc}x\".");
}

TEST_F(XMLSyntaxElementTest, ForeignNamespaceThroughWildcard) {
    TyTree tree;
    const Ref<IxXMLNode> ext = tree.Add(tree.Add(nullptr, "d:doc"), "d:ext");
    // Only doc.xsd describes d:ext, whose content may come from another namespace. From f:f
    // downwards a second grammar has to be found, so the tests below vary how urn:f is tied to
    // one.
    const Ref<IxXMLNode> g = tree.Add(tree.Add(ext, "f:f"), "f:g");
    Cache("doc.syn", QStringLiteral("file:///d/doc.xsd"));

    // Here xsi:schemaLocation pairs urn:f with f.xsd, so the message can name the schema whose
    // grammar is not there yet.
    const Ref<IyFiletype> named = Detect(cDocSchemas, QStringLiteral("file:///d/doc.xml"));
    EXPECT_EQ(Lookup(named, g), u"error: No syntax file for XML Schema \"file:///d/f.xsd\".");
    // Without that pair no schema is known for urn:f, and the message can name only the namespace.
    const Ref<IyFiletype> unnamed = Detect(
        "<d:doc xmlns:d='urn:doc' xmlns:f='urn:f' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
        "xsi:schemaLocation='urn:doc file:///d/doc.xsd'></d:doc>",
        QStringLiteral("file:///d/doc.xml"));
    EXPECT_EQ(Lookup(unnamed, g), u"error: No syntax file for namespace {urn:f}.");

    // The filetype made earlier is used again: the cache is consulted at each lookup, so a grammar
    // that arrives later is found without a new Detect.
    Cache("f-xsd.syn", QStringLiteral("file:///d/f.xsd"));
    EXPECT_EQ(Lookup(named, g), u"Fxsd {urn:f}g");
    // A RELAX NG schema named for the same namespace comes first.
    named->getAsXML()->getRelaxNGSchemas()->setSchemaURLByNamespaceURI(QStringLiteral("urn:f"),
                                                                       QStringLiteral("file:///d/f.rng"));
    // The cached grammar of f.xsd is not used as a substitute. Once a RELAX NG schema is named for
    // the namespace, its missing grammar is an error.
    EXPECT_EQ(Lookup(named, g), u"error: No syntax file for Relax NG Schema \"file:///d/f.rng\".");
    Cache("f-rng.syn", QStringLiteral("file:///d/f.rng"), QStringLiteral("urn:f"));
    EXPECT_EQ(Lookup(named, g), u"Frng {urn:f}g");
}

TEST_F(XMLSyntaxElementTest, PrefixDeclaredOnInnerElement) {
    TyTree tree;
    const Ref<IxXMLNode> ext = tree.Add(tree.Add(nullptr, "d:doc"), "d:ext");
    // The document text declares f but not x, so x:g can be resolved only by climbing to the
    // xmlns:x attribute on its parent node.
    const Ref<IxXMLNode> g = tree.Add(tree.Add(ext, "x:f", {{"xmlns:x", "urn:f"}}), "x:g");
    // A default namespace declared inside counts for unprefixed children.
    const Ref<IxXMLNode> g2 = tree.Add(tree.Add(ext, "f", {{"xmlns", "urn:f"}}), "g");
    Cache("doc.syn", QStringLiteral("file:///d/doc.xsd"));
    Cache("f-xsd.syn", QStringLiteral("file:///d/f.xsd"));
    const Ref<IyFiletype> doc = Detect(cDocSchemas, QStringLiteral("file:///d/doc.xml"));
    // Both spellings lead to urn:f, for which the document names f.xsd, and so to the same
    // declaration.
    EXPECT_EQ(Lookup(doc, g), u"Fxsd {urn:f}g");
    EXPECT_EQ(Lookup(doc, g2), u"Fxsd {urn:f}g");
}

TEST_F(XMLSyntaxElementTest, XSLTLiteralResultElementsAndSimplifiedStylesheets) {
    // A stylesheet of version 2.0 is tied to the built-in xslt20.xsd, so the grammar file must be
    // cached under exactly that URL.
    Cache("xslt.syn", BuiltInSchemaURL(QStringLiteral("xslt20.xsd")));
    const char *const xsl = "http://www.w3.org/1999/XSL/Transform";
    const QString tmpl = QStringLiteral("{http://www.w3.org/1999/XSL/Transform}template");
    const Ref<IyFiletype> stylesheet = Detect(QByteArray("<xsl:stylesheet xmlns:xsl='") + xsl +
                                                  "' version='2.0'></xsl:stylesheet>",
                                              QStringLiteral("file:///d/t.xsl"));
    TyTree tree;
    const Ref<IxXMLNode> templ = tree.Add(tree.Add(nullptr, "xsl:stylesheet"), "xsl:template");
    const Ref<IxXMLNode> p = tree.Add(templ, "p");
    // The literal element p has no declaration, yet its child is found, because p is passed over
    // and the template above it supplies the content.
    EXPECT_EQ(Lookup(stylesheet, tree.Add(p, "xsl:value-of")), u"V {http://www.w3.org/1999/XSL/Transform}value-of");
    // With Inherit set, p itself answers with the declaration of the nearest element that has one,
    // here the template. Without it the next check gets an error.
    EXPECT_EQ(Lookup(stylesheet, p, true), QStringLiteral("T ") + tmpl);
    EXPECT_EQ(Lookup(stylesheet, p, false), u"error: Cannot find element \"p\".");

    // A simplified stylesheet: the root outside the XSLT namespace stands
    // for a template.
    Cache("xslt.syn", BuiltInSchemaURL(QStringLiteral("xslt.xsd")));
    const Ref<IyFiletype> simplified = Detect(QByteArray("<out xmlns:xsl='") + xsl + "' xsl:version='1.0'></out>",
                                              QStringLiteral("file:///d/s.xsl"));
    // The lookup treats the root specially only for a document recognized as a stylesheet, so this
    // must hold before the checks below mean anything.
    ASSERT_EQ(simplified->getIDNamespace(), TyFiletypeIDNamespace::idnXSLTStylesheet);
    const Ref<IxXMLNode> html = tree.Add(nullptr, "out");
    // Inherit is left false here, unlike for p above: the root stands for a template even then.
    EXPECT_EQ(Lookup(simplified, html), QStringLiteral("T ") + tmpl);
    // Two elements outside the XSLT namespace, body and out, lie between value-of and the implied
    // template.
    EXPECT_EQ(Lookup(simplified, tree.Add(tree.Add(html, "body"), "xsl:value-of")),
              u"V {http://www.w3.org/1999/XSL/Transform}value-of");
}

TEST_F(XMLSyntaxElementTest, OlderInterfaceShowsNoBoxAndPrefersTheSchemaItself) {
    const Ref<IyTNWK33ToTNWK66SyntaxManager> m = TNWK33ToTNWK66SyntaxManager();
    // A failed build and a document that cannot have a grammar stay silent.
    const QString broken = FileURL(QStringLiteral("broken.xsd"));
    {
        // The inner block ends the life of the QFile, which closes it, so the text is on disk
        // before the manager reads it. The text has no end tag for its root and cannot be parsed.
        QFile f(PathOf(broken));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element name='a' type='nope'/>");
    }
    EXPECT_FALSE(m->OpenXMLSchema_smBuildIfNeeded_False(broken)->getIsValid());
    // The last argument marks the document as not yet saved, so it has no file a grammar could be
    // learned from.
    EXPECT_FALSE(
        m->OpenXMLSyntax_smBuildIfNeeded_False(Detect("<r/>", FileURL(QStringLiteral("n.xml")), false))->getIsValid());
    EXPECT_EQ(Texts(), u"");

    // An XML Schema being edited: its own grammar once the dispatch opened it.
    const QString url = FileURL(QStringLiteral("s.xsd"));
    const QByteArray text = "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:s'>"
                            "<xs:element name='s'/></xs:schema>";
    {
        QFile f(PathOf(url));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    const Ref<IyFiletype> schema = Detect(text, url);
    // With building forbidden and nothing opened so far, preferring the schema cannot find a
    // grammar.
    EXPECT_FALSE(m->OpenXMLSyntax_PreferSchema_smBuildNever_False(schema)->getIsValid());
    // Called for its side effect: opening a schema document also opens the grammar of the schema
    // itself, which the preferring call can then find in the cache.
    m->OpenXMLSyntax_smBuildIfNeeded_False(schema);
    const Ref<IxXMLSyntax> own = m->OpenXMLSyntax_PreferSchema_smBuildNever_False(schema);
    EXPECT_TRUE(own->getIsValid());
    EXPECT_EQ(own->getSchemaURL(), url);
    EXPECT_EQ(Texts(), u"");

    // Any other document: the same grammar as without preference.
    Cache("xslt.syn", BuiltInSchemaURL(QStringLiteral("xslt20.xsd")));
    const Ref<IyFiletype> stylesheet = Detect(
        "<xsl:stylesheet xmlns:xsl='http://www.w3.org/1999/XSL/Transform' version='2.0'></xsl:stylesheet>",
        QStringLiteral("file:///d/t.xsl"));
    EXPECT_EQ(m->OpenXMLSyntax_PreferSchema_smBuildNever_False(stylesheet),
              m->OpenXMLSyntax_smBuildNever_False(stylesheet));
    // Guards the comparison above, which two invalid grammars could also satisfy.
    EXPECT_TRUE(m->OpenXMLSyntax_smBuildNever_False(stylesheet)->getIsValid());

    // One progress handler for both interfaces.
    m->setOnBuilding([](const Ref<IyObject> &, const QString &) {});
    EXPECT_TRUE(XMLSyntaxManager()->getOnBuilding());
    m->setOnBuilding(nullptr);
    EXPECT_FALSE(XMLSyntaxManager()->getOnBuilding());
}

TEST_F(XMLSyntaxElementTest, EditorPreloadOpensTheDocumentsGrammars) {
    const Ref<IyTNWK33ToTNWK66SyntaxManager> m = TNWK33ToTNWK66SyntaxManager();
    // An ASSERT needs a function returning void, so the lambda, which returns the URL, uses
    // EXPECT. The file is closed when the lambda ends, before the caller uses the URL.
    const auto write = [&](const char *Name, const QByteArray &Text) {
        QFile f(PathOf(FileURL(QString::fromUtf8(Name))));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Text);
        return FileURL(QString::fromUtf8(Name));
    };
    // A plain document learns its grammar only when asked to and short enough.
    const QByteArray plainText = "<r><a/></r>";
    const Ref<IyFiletype> plain = Detect(plainText, write("plain.xml", plainText));
    // The flag asks for learning, and the number is the length the caller states, not measured
    // from the text: these 11 characters can pass as 10000. Without the flag even 5 learns
    // nothing.
    PreloadXMLSyntax(plain, false, 5);
    PreloadXMLSyntax(plain, true, 10000);
    EXPECT_FALSE(m->OpenXMLSyntax_smBuildNever_False(plain)->getIsValid());
    // The limit excludes 10000 itself, so 9999 is the largest length that is still learned.
    PreloadXMLSyntax(plain, true, 9999);
    EXPECT_TRUE(m->OpenXMLSyntax_smBuildNever_False(plain)->getIsValid());

    // Any other document: its grammar and those of the further schemas it names.
    const QString d = write("d.xsd", "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:d'>"
                                     "<xs:element name='doc'/></xs:schema>");
    const QString e = write("e.xsd", "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:e'>"
                                     "<xs:element name='x'/></xs:schema>");
    const Ref<IyFiletype> bound = Detect(("<d:doc xmlns:d='urn:d' xmlns:e='urn:e' "
                                          "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                                          "xsi:schemaLocation='urn:d " +
                                          d + " urn:e " + e + "'><e:x/></d:doc>")
                                             .toUtf8(),
                                         FileURL(QStringLiteral("doc.xml")));
    // The flag that kept the plain document from being learned does not matter here, since the
    // document names its schemas.
    PreloadXMLSyntax(bound, false, 5);
    EXPECT_TRUE(m->OpenXMLSchema_smBuildNever_False(d)->getIsValid());
    // The schema e.xsd is only the second pair in xsi:schemaLocation. As building is forbidden in
    // this call, a valid answer shows that the preload had already opened it.
    EXPECT_TRUE(m->OpenXMLSchema_smBuildNever_False(e)->getIsValid());
    EXPECT_EQ(Texts(), u"");
}
