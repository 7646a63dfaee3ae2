// What completion and the tags list ask of a grammar's declarations, over a
// DTD and an XML Schema translated as the program translates them: the
// elements that may come first or follow a sibling (ANY and mixed content
// among them), whether a type has element content, attributes with their
// use, type, values and default, the enumerations of simple content, the
// global elements and entities, and the namespace lists of wildcards.
#include "GrammarFixture.h"

#include "DOM/MSXML/Fetch.h"
#include "Support/TestPaths.h"
#include "XML/Redirector_y.h"
#include "XML/XMLUniversalName_y.h"
#include "XMLSyntax/DTD2Syntax_xT.h"
#include "XMLSyntax/XMLSyntaxDeclarations_y.h"
#include "XMLSyntax/XSD2Syntax_xT.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace DeclarationsTable {

enum class TyFixture { DTD, XSD };

class XMLSyntaxDeclarationsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        InstallRedirectorAsMSXMLURLOpener();
        const QString dtd = QUrl::fromLocalFile(TestDataPath("/XMLSyntax/dtd/models.dtd")).toString();
        const QString xsd = QUrl::fromLocalFile(TestDataPath("/XMLSyntax/xsd/declarations.xsd")).toString();
        Ref<IyXMLError> error;
        const Ref<IyBlob> dtdBlob = New<CyBlobByMemory>(), xsdBlob = New<CyBlobByMemory>();
        if (New<TxDTD2Syntax>()->TranslateURL(QStringLiteral("22.7"), dtd, true, dtdBlob, nullptr, error))
            Grammars()[0] = New<TxXMLSyntax>(dtdBlob);
        if (New<TxXSD2Syntax>()->TranslateURL(QStringLiteral("22.7"), xsd, xsdBlob, nullptr, error))
            Grammars()[1] = New<TxXMLSyntax>(xsdBlob);
    }
    static void TearDownTestSuite() {
        Grammars() = {};
        UninstallRedirectorAsMSXMLURLOpener();
    }
    static std::array<Ref<IxXMLSyntax>, 2> &Grammars() {
        static std::array<Ref<IxXMLSyntax>, 2> grammars;
        return grammars;
    }
    static Ref<IxXMLSyntax> Grammar(TyFixture F) { return Grammars()[F == TyFixture::DTD ? 0 : 1]; }
};

// A position as a row shows it: a declaration by its name, a wildcard by
// its namespace lists.
QString PositionText(const Ref<IyDOMNode> &Position) {
    QString exclude, include;
    if (GetXMLSyntaxWildcard(Position, exclude, include))
        return QStringLiteral("any(%1|%2)").arg(exclude, include);
    return GetXMLSyntaxDeclarationName(Position);
}

QString PositionsText(const Ref<IyXMLDOMNodeClubByName> &Positions) {
    QStringList texts;
    for (int32_t i = 0; i < Positions->getCount(); ++i)
        texts << PositionText(Positions->getItems(i));
    return texts.join(u',');
}

QString ValuesText(const Ref<IyFastStringDictionary> &Values) {
    QStringList texts;
    for (int32_t i = 0; i < Values->getCount(); ++i)
        texts << Values->getValues(i);
    return texts.join(u',');
}

const char *UseText(const std::optional<TyAttributeUse> &Use) {
    if (!Use)
        return "?";
    switch (*Use) {
    case TyAttributeUse::useFixed:
        return "fixed";
    case TyAttributeUse::useMandatory:
        return "mandatory";
    case TyAttributeUse::useOptional:
        return "optional";
    }
    return "?";
}

TEST_F(XMLSyntaxDeclarationsTest, ElementsThatMayStandFirstOrFollowASibling) {
    using F = TyFixture;
    const struct {
        TyFixture Fixture;
        const char *Element, *Sibling; // no sibling: the first child
        const char *Positions;
        bool ElementContent;
    } cases[] = {
        {F::DTD, "a", nullptr, "b,c", true},
        {F::DTD, "a", "b", "b,c", true},
        {F::DTD, "seq", nullptr, "a", true},
        {F::DTD, "seq", "a", "b", true},
        {F::DTD, "seq", "b", "", true},
        {F::DTD, "plus", "a", "a", true},
        // ANY: a wildcard of every namespace.
        {F::DTD, "any", nullptr, "any(|##any)", true},
        // Mixed content: the elements between the text, in any order.
        {F::DTD, "mixed", nullptr, "b,c", true},
        {F::DTD, "mixed", "c", "b,c", true},
        // Text only and EMPTY: a model without particles.
        {F::DTD, "c", nullptr, "", false},
        {F::DTD, "b", nullptr, "", false},
        {F::XSD, "{urn:shop}shop", nullptr, "{urn:shop}name", true},
        {F::XSD, "{urn:shop}shop", "{urn:shop}name", "{urn:shop}item,any(urn:shop|##any)", true},
        {F::XSD, "{urn:shop}shop", "{urn:shop}item", "{urn:shop}item,any(urn:shop|##any)", true},
        // An element of another namespace stands in the wildcard, the last
        // position: nothing follows it.
        {F::XSD, "{urn:shop}shop", "{urn:x}x", "", true},
        // Neither a name of the model nor a namespace its wildcard admits.
        {F::XSD, "{urn:shop}shop", "{urn:shop}x", "", true},
        {F::XSD, "{urn:shop}item", nullptr, "{urn:shop}b,{urn:shop}i", true},
        // Simple content.
        {F::XSD, "{urn:shop}price", nullptr, "", false},
    };
    for (const auto &c : cases) {
        const QString element = QString::fromUtf8(c.Element);
        SCOPED_TRACE(element.toStdString() + " after " + (c.Sibling ? c.Sibling : "nothing"));
        const Ref<IxXMLSyntax> grammar = Grammar(c.Fixture);
        ASSERT_TRUE(grammar);
        const Ref<IyDOMNode> declaration = FindXMLSyntaxElementDeclaration(grammar, element);
        ASSERT_TRUE(declaration);
        const Ref<IyDOMNode> type = grammar->FindElementType(declaration);
        const Ref<IyDOMNode> model = GetXMLSyntaxContentModel(type);
        ASSERT_TRUE(model);
        const Ref<IyXMLDOMNodeClubByName> positions = New<CyXMLDOMNodeClubByName>();
        if (c.Sibling) {
            const QString sibling = QString::fromUtf8(c.Sibling);
            GetXMLSyntaxPossibleElements(model, GetUniversalNameNamespaceURI(sibling), sibling, positions);
        } else
            GetXMLSyntaxPossibleElements(model, positions);
        EXPECT_EQ(PositionsText(positions), QString::fromUtf8(c.Positions));
        EXPECT_EQ(GetXMLSyntaxHasElementContent(type), c.ElementContent);
    }
    // A simple type has no content model at all.
    const Ref<IxXMLSyntax> xsd = Grammar(F::XSD);
    const Ref<IyDOMNode> state = FindXMLSyntaxElementDeclaration(xsd, QStringLiteral("{urn:shop}state"));
    ASSERT_TRUE(state);
    EXPECT_FALSE(GetXMLSyntaxContentModel(xsd->FindElementType(state)));
    EXPECT_FALSE(GetXMLSyntaxHasElementContent(xsd->FindElementType(state)));
    // The flat list of a type holds every element allowed inside.
    const Ref<IyXMLDOMNodeClubByName> flat = New<CyXMLDOMNodeClubByName>();
    ASSERT_TRUE(GetXMLSyntaxFlatElements(
        xsd->FindElementType(FindXMLSyntaxElementDeclaration(xsd, QStringLiteral("{urn:shop}shop"))), flat));
    EXPECT_EQ(PositionsText(flat), u"any(urn:shop|##any),{urn:shop}item,{urn:shop}name");
    EXPECT_FALSE(GetXMLSyntaxFlatElements(xsd->FindElementType(state), flat));
}

TEST_F(XMLSyntaxDeclarationsTest, AttributesWithTheirUseValuesAndDefault) {
    using F = TyFixture;
    const struct {
        TyFixture Fixture;
        const char *Element;
        const char *Attributes; // name use [values] =default; "none": no attribute list
        const char *Mandatory;  // what the tags list writes
    } cases[] = {
        // A fixed value is the one value; a notation list and a name token
        // list are enumerations; an ID is none.
        {F::DTD, "a", "f fixed [one two] =one two; id optional []; n mandatory [gif,png]; t optional [x,y] =x", "n"},
        {F::DTD, "c", "", ""},
        // The named simple type and the inline one.
        {F::XSD, "{urn:shop}shop", "currency optional [EUR,USD] =EUR; id mandatory []", ""},
        {F::XSD, "{urn:shop}item", "size optional [L,M,S]", ""},
        {F::XSD, "{urn:shop}state", "none", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Element);
        const Ref<IxXMLSyntax> grammar = Grammar(c.Fixture);
        ASSERT_TRUE(grammar);
        const Ref<IyDOMNode> declaration = FindXMLSyntaxElementDeclaration(grammar, QString::fromUtf8(c.Element));
        ASSERT_TRUE(declaration);
        std::vector<TyXMLSyntaxAttribute> attributes;
        QStringList texts;
        if (!GetXMLSyntaxAttributes(grammar->FindElementType(declaration), attributes))
            texts << QStringLiteral("none");
        for (const TyXMLSyntaxAttribute &a : attributes) {
            QString text = GetXMLSyntaxDeclarationName(a.Declaration) + u' ' + QString::fromUtf8(UseText(a.Use)) +
                           QStringLiteral(" [") +
                           ValuesText(GetEnumeratedValues(GetAttributeType(grammar, a.Declaration),
                                                          New<CyXMLPrefixMappings>(), grammar)) +
                           u']';
            QString fallback;
            if (GetXMLSyntaxAttributeDefault(a.Declaration, fallback))
                text += QStringLiteral(" =") + fallback;
            texts << text;
        }
        EXPECT_EQ(texts.join(QStringLiteral("; ")), QString::fromUtf8(c.Attributes));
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
        const Ref<IxXMLSyntax> grammar = Grammar(c.Fixture);
        ASSERT_TRUE(grammar);
        const Ref<IyDOMNode> declaration = FindXMLSyntaxElementDeclaration(grammar, QString::fromUtf8(c.Element));
        ASSERT_TRUE(declaration);
        const Ref<IyXMLPrefixMappings> mappings = New<CyXMLPrefixMappings>();
        Ref<IyFastStringDictionary> values;
        GetSimpleContentValues(CreateXMLSyntaxType(grammar->FindElementType(declaration), mappings, grammar), values);
        ASSERT_TRUE(values);
        EXPECT_EQ(ValuesText(values), QString::fromUtf8(c.Values));
    }
}

TEST_F(XMLSyntaxDeclarationsTest, GlobalElementsAndEntities) {
    const Ref<IxXMLSyntax> dtd = Grammar(TyFixture::DTD), xsd = Grammar(TyFixture::XSD);
    ASSERT_TRUE(dtd);
    ASSERT_TRUE(xsd);
    const auto names = [](const std::vector<Ref<IyDOMNode>> &Declarations) {
        QStringList texts;
        for (const Ref<IyDOMNode> &d : Declarations)
            texts << GetXMLSyntaxDeclarationName(d);
        return texts.join(u',');
    };
    EXPECT_EQ(names(GetXMLSyntaxGlobalElements(xsd, false)),
              u"{urn:shop}item,{urn:shop}price,{urn:shop}shop,{urn:shop}state");
    // The XSLT section holds the local declarations too.
    EXPECT_EQ(names(GetXMLSyntaxGlobalElements(xsd, true)),
              u"{urn:shop}b,{urn:shop}i,{urn:shop}item,{urn:shop}name,{urn:shop}price,{urn:shop}shop,{urn:shop}state");
    EXPECT_TRUE(names(GetXMLSyntaxGlobalElements(dtd, false)).startsWith(u"a,any,b,c,"));
    // A local declaration is found by its name, a name no declaration has
    // is not.
    EXPECT_EQ(PositionText(FindXMLSyntaxElementDeclaration(xsd, QStringLiteral("{urn:shop}name"))), u"{urn:shop}name");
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
    EXPECT_EQ(GetXMLSyntaxElementDeclarations(root)->getLength(), 4);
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
        EXPECT_EQ(IsNamespaceAllowed(QString::fromUtf8(c.Exclude), QString::fromUtf8(c.Include),
                                     QString::fromUtf8(c.Namespace)),
                  c.Allowed)
            << c.Exclude << " | " << c.Include << " : " << c.Namespace;
}

} // namespace DeclarationsTable
