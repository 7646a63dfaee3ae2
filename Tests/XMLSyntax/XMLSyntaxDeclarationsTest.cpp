// What completion, the tags list and the sample generator ask of a
// grammar's declarations, over a DTD, an XML Schema and a RELAX NG schema
// translated as the program translates them, compared as values: the
// elements that may come first or follow a sibling (ANY and mixed content
// among them), what a type holds, attributes with their use, values,
// default and annotation, the enumerations of simple content, the global
// elements and entities, and the namespace lists of wildcards.
#include "GrammarFixture.h"

#include "DOM/MSXML/Fetch.h"
#include "Support/TestPaths.h"
#include "XML/Redirector_y.h"
#include "XML/XMLUniversalName_y.h"
#include "XMLSyntax/DTD2Syntax_xT.h"
#include "XMLSyntax/RelaxNG2Syntax_y.h"
#include "XMLSyntax/XMLSyntaxDeclarations_y.h"
#include "XMLSyntax/XSD2Syntax_xT.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace DeclarationsTable {

enum class TyFixture { DTD, XSD, RNG };

class XMLSyntaxDeclarationsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        InstallRedirectorAsMSXMLURLOpener();
        const auto url = [](const char *Path) { return QUrl::fromLocalFile(TestDataPath(Path)).toString(); };
        Ref<IyXMLError> error;
        Ref<IyXMLErr> err;
        const Ref<IyBlob> dtd = New<CyBlobByMemory>(), xsd = New<CyBlobByMemory>(), rng = New<CyBlobByMemory>();
        if (New<TxDTD2Syntax>()->TranslateURL(QStringLiteral("22.7"), url("/XMLSyntax/dtd/models.dtd"), true, dtd,
                                              nullptr, error))
            Grammars()[0] = New<TxXMLSyntax>(dtd);
        if (New<TxXSD2Syntax>()->TranslateURL(QStringLiteral("22.7"), url("/XMLSyntax/xsd/declarations.xsd"), xsd,
                                              nullptr, error))
            Grammars()[1] = New<TxXMLSyntax>(xsd);
        if (New<CyRelaxNG2Syntax>()->TranslateURL(QStringLiteral("22.7"), QStringLiteral("urn:book"),
                                                  url("/XMLSyntax/rng/book.rng"), rng, nullptr, err))
            Grammars()[2] = New<TxXMLSyntax>(rng);
    }
    static void TearDownTestSuite() {
        Grammars() = {};
        UninstallRedirectorAsMSXMLURLOpener();
    }
    static std::array<Ref<IxXMLSyntax>, 3> &Grammars() {
        static std::array<Ref<IxXMLSyntax>, 3> grammars;
        return grammars;
    }
    static Ref<IxXMLSyntax> Grammar(TyFixture F) { return Grammars()[size_t(F)]; }
    static TyXMLSyntaxElementDeclaration Declaration(TyFixture F, const char *Name) {
        const Ref<IxXMLSyntax> grammar = Grammar(F);
        return grammar ? FindXMLSyntaxElementDeclaration(grammar, QString::fromUtf8(Name))
                       : TyXMLSyntaxElementDeclaration();
    }
};

// The expected values, written short: "name" a declaration, "any(exclude|
// include)" a wildcard.
std::vector<TyXMLSyntaxParticle> Particles(std::initializer_list<const char *> Texts) {
    std::vector<TyXMLSyntaxParticle> particles;
    for (const char *text : Texts) {
        const QString t = QString::fromUtf8(text);
        TyXMLSyntaxParticle p;
        if (t.startsWith(u"any(")) {
            const QStringList lists = t.mid(4, t.size() - 5).split(u'|');
            p.Wildcard = TyXMLSyntaxWildcard{lists[0], lists[1]};
        } else
            p.Element.Name = t;
        particles.push_back(p);
    }
    return particles;
}

QString ParticlesText(const std::vector<TyXMLSyntaxParticle> &Particles) {
    QStringList texts;
    for (const TyXMLSyntaxParticle &p : Particles)
        texts << (p.Wildcard ? QStringLiteral("any(%1|%2)").arg(p.Wildcard->ExcludeURI, p.Wildcard->IncludeURI)
                             : p.Element.Name);
    return texts.join(u',');
}

QString ValuesText(const Ref<IyFastStringDictionary> &Values) {
    QStringList texts;
    for (int32_t i = 0; i < Values->getCount(); ++i)
        texts << Values->getValues(i);
    return texts.join(u',');
}

TEST_F(XMLSyntaxDeclarationsTest, ElementsThatMayStandFirstOrFollowASibling) {
    using F = TyFixture;
    using C = TyXMLSyntaxContent;
    const struct {
        TyFixture Fixture;
        const char *Element, *Sibling; // no sibling: the first child
        std::vector<TyXMLSyntaxParticle> Particles;
        TyXMLSyntaxContent Content;
    } cases[] = {
        {F::DTD, "a", nullptr, Particles({"b", "c"}), C::xcElements},
        {F::DTD, "a", "b", Particles({"b", "c"}), C::xcElements},
        {F::DTD, "seq", nullptr, Particles({"a"}), C::xcElements},
        {F::DTD, "seq", "a", Particles({"b"}), C::xcElements},
        {F::DTD, "seq", "b", {}, C::xcElements},
        {F::DTD, "plus", "a", Particles({"a"}), C::xcElements},
        // ANY: a wildcard of every namespace.
        {F::DTD, "any", nullptr, Particles({"any(|##any)"}), C::xcElements},
        // Mixed content: the elements between the text, in any order.
        {F::DTD, "mixed", nullptr, Particles({"b", "c"}), C::xcElements},
        {F::DTD, "mixed", "c", Particles({"b", "c"}), C::xcElements},
        // Text only and EMPTY: a model without particles.
        {F::DTD, "c", nullptr, {}, C::xcWithoutElements},
        {F::DTD, "b", nullptr, {}, C::xcWithoutElements},
        {F::XSD, "{urn:shop}shop", nullptr, Particles({"{urn:shop}name"}), C::xcElements},
        {F::XSD, "{urn:shop}shop", "{urn:shop}name", Particles({"{urn:shop}item", "any(urn:shop|##any)"}),
         C::xcElements},
        {F::XSD, "{urn:shop}shop", "{urn:shop}item", Particles({"{urn:shop}item", "any(urn:shop|##any)"}),
         C::xcElements},
        // An element of another namespace stands in the wildcard, the last
        // position: nothing follows it.
        {F::XSD, "{urn:shop}shop", "{urn:x}x", {}, C::xcElements},
        // Neither a name of the model nor a namespace its wildcard admits.
        {F::XSD, "{urn:shop}shop", "{urn:shop}x", {}, C::xcElements},
        {F::XSD, "{urn:shop}item", nullptr, Particles({"{urn:shop}b", "{urn:shop}i"}), C::xcElements},
        // Simple content.
        {F::XSD, "{urn:shop}price", nullptr, {}, C::xcWithoutElements},
        {F::RNG, "{urn:book}book", nullptr, Particles({"{urn:book}chapter"}), C::xcElements},
        {F::RNG, "{urn:book}book", "{urn:book}chapter", Particles({"{urn:book}chapter"}), C::xcElements},
        {F::RNG, "{urn:book}chapter", "{urn:book}title", Particles({"{urn:book}para", "{urn:book}pages"}),
         C::xcElements},
        {F::RNG, "{urn:book}chapter", "{urn:book}pages", {}, C::xcElements},
        {F::RNG, "{urn:book}para", nullptr, Particles({"{urn:book}em"}), C::xcElements},
        {F::RNG, "{urn:book}title", nullptr, {}, C::xcWithoutElements},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Element) + " after " + (c.Sibling ? c.Sibling : "nothing"));
        const TyXMLSyntaxElementDeclaration declaration = Declaration(c.Fixture, c.Element);
        ASSERT_TRUE(declaration);
        EXPECT_EQ(declaration.Name, QString::fromUtf8(c.Element));
        const TyXMLSyntaxType type = GetXMLSyntaxElementType(declaration);
        std::vector<TyXMLSyntaxParticle> particles;
        if (c.Sibling) {
            const QString sibling = QString::fromUtf8(c.Sibling);
            ASSERT_TRUE(GetXMLSyntaxPossibleElements(type, GetUniversalNameNamespaceURI(sibling), sibling, particles));
        } else
            ASSERT_TRUE(GetXMLSyntaxPossibleElements(type, particles));
        EXPECT_EQ(particles, c.Particles) << ParticlesText(particles).toStdString();
        EXPECT_EQ(type.Content, c.Content);
    }
    // A simple type has no content model at all.
    const TyXMLSyntaxType state = GetXMLSyntaxElementType(Declaration(F::XSD, "{urn:shop}state"));
    ASSERT_TRUE(state);
    EXPECT_EQ(state.Content, C::xcSimple);
    std::vector<TyXMLSyntaxParticle> none = Particles({"x"});
    EXPECT_FALSE(GetXMLSyntaxPossibleElements(state, none));
    EXPECT_TRUE(none.empty());
    // The flat list of a type holds every element allowed inside.
    std::vector<TyXMLSyntaxParticle> flat;
    ASSERT_TRUE(GetXMLSyntaxFlatElements(GetXMLSyntaxElementType(Declaration(F::XSD, "{urn:shop}shop")), flat));
    EXPECT_EQ(flat, Particles({"any(urn:shop|##any)", "{urn:shop}item", "{urn:shop}name"}));
    EXPECT_FALSE(GetXMLSyntaxFlatElements(state, flat));
}

TEST_F(XMLSyntaxDeclarationsTest, AnnotationsOfElementDeclarations) {
    using F = TyFixture;
    const struct {
        TyFixture Fixture;
        const char *Element, *Annotation;
    } cases[] = {
        // A comment's text, its blanks folded and a full stop added.
        {F::DTD, "a", "The root element."},
        {F::DTD, "plain", ""},
        // A comment before an attribute list waits for the next element.
        {F::DTD, "later", "Named before a list."},
        {F::RNG, "{urn:book}book", "A book."},
        {F::RNG, "{urn:book}title", ""},
        {F::XSD, "{urn:shop}shop", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Element);
        const TyXMLSyntaxElementDeclaration declaration = Declaration(c.Fixture, c.Element);
        ASSERT_TRUE(declaration);
        EXPECT_EQ(declaration.Annotation(), QString::fromUtf8(c.Annotation));
    }
}

TEST_F(XMLSyntaxDeclarationsTest, AttributesWithTheirUseValuesDefaultAndAnnotation) {
    using F = TyFixture;
    using U = TyAttributeUse;
    using A = TyXMLSyntaxAttributeDeclaration;
    const std::optional<QString> none;
    const struct {
        TyFixture Fixture;
        const char *Element;
        bool HasList; // false: a simple type, no attribute list
        std::vector<A> Attributes;
        const char *Mandatory; // what the tags list writes
    } cases[] = {
        // A fixed value is the one value; a notation list and a name token
        // list are enumerations; an ID is none.
        {F::DTD,
         "a",
         true,
         {A{"f", U::useFixed, QStringLiteral("one two"), {"one two"}, {}}, A{"id", U::useOptional, none, {}, {}},
          A{"n", U::useMandatory, none, {"gif", "png"}, {}},
          A{"t", U::useOptional, QStringLiteral("x"), {"x", "y"}, {}}},
         "n"},
        {F::DTD, "c", true, {}, ""},
        // The named simple type and the inline one.
        {F::XSD,
         "{urn:shop}shop",
         true,
         {A{"currency", U::useOptional, QStringLiteral("EUR"), {"EUR", "USD"}, {}},
          A{"id", U::useMandatory, none, {}, {}}},
         ""},
        {F::XSD, "{urn:shop}item", true, {A{"size", U::useOptional, none, {"L", "M", "S"}, {}}}, ""},
        {F::XSD, "{urn:shop}state", false, {}, ""},
        {F::RNG,
         "{urn:book}book",
         true,
         {A{"id", U::useMandatory, none, {}, {}}, A{"lang", U::useOptional, none, {"de", "en"}, {}}},
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Element);
        const TyXMLSyntaxElementDeclaration declaration = Declaration(c.Fixture, c.Element);
        ASSERT_TRUE(declaration);
        std::vector<A> attributes{A{}};
        EXPECT_EQ(GetXMLSyntaxAttributes(GetXMLSyntaxElementType(declaration), New<CyXMLPrefixMappings>(), attributes),
                  c.HasList);
        ASSERT_EQ(attributes.size(), c.Attributes.size());
        for (size_t i = 0; i < attributes.size(); ++i) {
            const A &a = attributes[i], &e = c.Attributes[i];
            EXPECT_EQ(a.Name, e.Name);
            EXPECT_EQ(a.Use, e.Use) << a.Name.toStdString();
            EXPECT_EQ(a.Default, e.Default) << a.Name.toStdString();
            EXPECT_EQ(a.Values, e.Values) << a.Name.toStdString();
            EXPECT_EQ(a.Annotation, e.Annotation) << a.Name.toStdString();
        }
        EXPECT_EQ(attributes, c.Attributes);
        EXPECT_EQ(GetXMLSyntaxMandatoryAttributeNames(declaration).join(u','), QString::fromUtf8(c.Mandatory));
    }
    // No type node, or one that is no enumeration: no values, no error.
    EXPECT_EQ(GetEnumeratedValues(nullptr, New<CyXMLPrefixMappings>(), Grammar(F::XSD))->getCount(), 0);
}

TEST_F(XMLSyntaxDeclarationsTest, TheValuesOfSimpleContent) {
    using F = TyFixture;
    const struct {
        TyFixture Fixture;
        const char *Element, *Values;
    } cases[] = {
        {F::XSD, "{urn:shop}state", "done,open"},
        // A complex type with simple content takes its simple type's values.
        {F::XSD, "{urn:shop}price", "EUR,USD"},
        {F::XSD, "{urn:shop}item", ""},
        {F::DTD, "c", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Element);
        const TyXMLSyntaxElementDeclaration declaration = Declaration(c.Fixture, c.Element);
        ASSERT_TRUE(declaration);
        Ref<IyFastStringDictionary> values;
        GetSimpleContentValues(GetXMLSyntaxTypeItem(GetXMLSyntaxElementType(declaration), New<CyXMLPrefixMappings>()),
                               values);
        ASSERT_TRUE(values);
        EXPECT_EQ(ValuesText(values), QString::fromUtf8(c.Values));
    }
}

TEST_F(XMLSyntaxDeclarationsTest, GlobalElementsAndEntities) {
    const Ref<IxXMLSyntax> dtd = Grammar(TyFixture::DTD), xsd = Grammar(TyFixture::XSD);
    ASSERT_TRUE(dtd);
    ASSERT_TRUE(xsd);
    const auto names = [](const std::vector<TyXMLSyntaxElementDeclaration> &Declarations) {
        QStringList texts;
        for (const TyXMLSyntaxElementDeclaration &d : Declarations)
            texts << d.Name;
        return texts.join(u',');
    };
    EXPECT_EQ(names(GetXMLSyntaxGlobalElements(xsd, false)),
              u"{urn:shop}item,{urn:shop}price,{urn:shop}shop,{urn:shop}state");
    // The XSLT section holds the local declarations too.
    EXPECT_EQ(names(GetXMLSyntaxGlobalElements(xsd, true)),
              u"{urn:shop}b,{urn:shop}i,{urn:shop}item,{urn:shop}name,{urn:shop}price,{urn:shop}shop,{urn:shop}state");
    EXPECT_TRUE(names(GetXMLSyntaxGlobalElements(dtd, false)).startsWith(u"a,any,b,c,"));
    // A local declaration is found by its name anywhere, a global one only
    // among the global ones; a name no declaration has is not found.
    EXPECT_EQ(FindXMLSyntaxElementDeclaration(xsd, QStringLiteral("{urn:shop}name")).Name, u"{urn:shop}name");
    EXPECT_FALSE(FindXMLSyntaxGlobalElement(xsd, QStringLiteral("{urn:shop}name")));
    EXPECT_EQ(FindXMLSyntaxGlobalElement(xsd, QStringLiteral("{urn:shop}shop")).Name, u"{urn:shop}shop");
    EXPECT_FALSE(FindXMLSyntaxElementDeclaration(xsd, QStringLiteral("{urn:shop}none")));
    EXPECT_FALSE(FindXMLSyntaxElementDeclaration(xsd, QStringLiteral("name")));

    QStringList entities;
    for (const TyXMLSyntaxEntity &e : GetXMLSyntaxEntities(dtd))
        entities << e.Name + u'=' + e.Value;
    EXPECT_EQ(entities, QStringList({"e=v"}));
    EXPECT_TRUE(GetXMLSyntaxEntities(dtd, [](const QString &Name) { return Name != u"e"; }).empty());
    EXPECT_TRUE(GetXMLSyntaxEntities(xsd).empty());

    // The tags list reads the element declarations under the root.
    const Ref<IyDOMNode> root = xsd->getGlobalElements()->getParentNode();
    EXPECT_EQ(names(GetXMLSyntaxElementDeclarations(root)),
              u"{urn:shop}item,{urn:shop}price,{urn:shop}shop,{urn:shop}state");
}

TEST(XMLSyntaxDeclarationsNames, QualifiedNamesWithTheDocumentsPrefixes) {
    const Ref<IyXMLPrefixMappings> mappings = New<CyXMLPrefixMappings>();
    mappings->setNamespaceURIByPrefix(QString(), QStringLiteral("urn:d"));
    mappings->setNamespaceURIByPrefix(QStringLiteral("p"), QStringLiteral("urn:p"));
    TyXMLSyntaxElementDeclaration element;
    TyXMLSyntaxAttributeDeclaration attribute;
    QString qname;
    // An element takes the default namespace, an attribute never does.
    element.Name = attribute.Name = QStringLiteral("{urn:d}x");
    EXPECT_TRUE(element.QName(mappings, qname));
    EXPECT_EQ(qname, u"x");
    EXPECT_FALSE(attribute.QName(mappings, qname));
    element.Name = attribute.Name = QStringLiteral("{urn:p}x");
    EXPECT_TRUE(element.QName(mappings, qname));
    EXPECT_EQ(qname, u"p:x");
    EXPECT_TRUE(attribute.QName(mappings, qname));
    EXPECT_EQ(qname, u"p:x");
    // A namespace the document does not map: no name to write.
    element.Name = QStringLiteral("{urn:none}x");
    EXPECT_FALSE(element.QName(mappings, qname));
    // No namespace: the local name as it is.
    attribute.Name = QStringLiteral("x");
    EXPECT_TRUE(attribute.QName(mappings, qname));
    EXPECT_EQ(qname, u"x");
}

TEST(XMLSyntaxDeclarationsWildcards, TheNamespaceListsOfAWildcard) {
    const struct {
        const char *Exclude, *Include, *Namespace;
        bool Allowed;
    } cases[] = {
        {"", "##any", "urn:a", true},
        {"", "##any", "", true},
        {"##local", "##any", "", false},
        {"##local", "##any", "urn:a", true},
        {"urn:a urn:b", "##any", "urn:b", false},
        {"", "##local", "", true},
        {"", "##local", "urn:a", false},
        {"", "urn:a ##local", "urn:a", true},
        // A list names whole URIs.
        {"", "urn:ab", "urn:a", false},
        {"", "", "urn:a", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TyXMLSyntaxWildcard({QString::fromUtf8(c.Exclude), QString::fromUtf8(c.Include)})
                      .Admits(QString::fromUtf8(c.Namespace)),
                  c.Allowed)
            << c.Exclude << " | " << c.Include << " : " << c.Namespace;
}

} // namespace DeclarationsTable
