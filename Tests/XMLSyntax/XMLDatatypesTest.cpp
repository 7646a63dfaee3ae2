// The names of the built-in datatypes and their mappings from DTD and XML
// Schema type names.
#include "GrammarFixture.h"

#include "XMLSyntax/XMLDatatypes_y.h"

#include <gtest/gtest.h>

using namespace GrammarFixture;

// Sends each name through the class and through the free function IsBuiltInUniversalDatatypeName,
// which must agree on whether it is built in.
TEST(XMLDatatypesTest, UniversalNameParts) {
    struct Case {
        QString Name, Local, Namespace;
        bool BuiltIn;
        const char *DTD, *XSD; // null: the conversion fails
    };
    // The namespace part keeps its braces, so "{...}string" splits right behind the closing one. A
    // name without braces serves as both parts, as with "title"; an unclosed brace leaves both
    // parts empty. dateTimeStamp counts as built in yet converts to neither language, so being
    // built in does not promise a mapping.
    const Case cases[] = {
        {Dt("ID"), QStringLiteral("ID"), DT, true, "ID", "ID"},
        {Dt("string"), QStringLiteral("string"), DT, true, nullptr, "string"},
        {Dt("dateTimeStamp"), QStringLiteral("dateTimeStamp"), DT, true, nullptr, nullptr},
        {QStringLiteral("{http://www.w3.org/2001/XMLSchema}string"), QStringLiteral("string"),
         QStringLiteral("{http://www.w3.org/2001/XMLSchema}"), false, nullptr, nullptr},
        {QStringLiteral("title"), QStringLiteral("title"), QStringLiteral("title"), false, nullptr, nullptr},
        {QStringLiteral("{urn:a"), QString(), QString(), false, nullptr, nullptr},
        {QString(), QString(), QString(), false, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        auto n = New<CyXMLUniversalNameOrType>(c.Name);
        EXPECT_EQ(n->getUniversalName(), c.Name);
        EXPECT_EQ(n->getLocalName(), c.Local);
        EXPECT_EQ(n->getNamespaceURI(), c.Namespace);
        EXPECT_EQ(n->getIsBuiltInUniversalDatatype(), c.BuiltIn);
        EXPECT_EQ(IsBuiltInUniversalDatatypeName(c.Name), c.BuiltIn);
        // Starting from junk shows that a failed conversion empties its output instead of leaving
        // the old value.
        QString dtd = QStringLiteral("junk"), xsd = QStringLiteral("junk");
        EXPECT_EQ(n->ToDTDDatatype(dtd), c.DTD != nullptr);
        EXPECT_EQ(dtd, c.DTD ? QString::fromUtf8(c.DTD) : QString());
        EXPECT_EQ(n->ToXSDDatatype(xsd), c.XSD != nullptr);
        EXPECT_EQ(xsd, c.XSD ? QString::fromUtf8(c.XSD) : QString());
    }
}

// The name can also be read from an attribute of a node. The element here has no "default"
// attribute, which gives an empty name and no failure.
TEST(XMLDatatypesTest, NameOfANodesAttribute) {
    Ref<IyDOMDocument> d = CreateDOMDocument(false);
    ASSERT_TRUE(d->loadXML(QStringLiteral("<attribute name='a' type='{urn:t}T'/>")));
    Ref<IyDOMNode> node = d->getDocumentElement();
    EXPECT_EQ(New<CyXMLUniversalNameOrType>(node, QStringLiteral("type"))->getLocalName(), u"T");
    EXPECT_TRUE(New<CyXMLUniversalNameOrType>(node, QStringLiteral("default"))->getUniversalName().isEmpty());
}

// These free functions leave their output alone when they refuse a name, unlike ToDTDDatatype and
// ToXSDDatatype above, which clear it. CDATA maps to the built-in string, but string has no way
// back to a DTD name.
TEST(XMLDatatypesTest, MappingsFromSchemaLanguages) {
    QString u = QStringLiteral("untouched");
    EXPECT_TRUE(DTDDatatypeToUniversalName(QStringLiteral("CDATA"), u));
    EXPECT_EQ(u, Dt("string"));
    EXPECT_TRUE(DTDDatatypeToUniversalName(QStringLiteral("NMTOKENS"), u));
    EXPECT_EQ(u, Dt("NMTOKENS"));
    // NOTATION is accepted as a schema type but not as a DTD type, "cdata" shows that case
    // matters, and "string" is a name of the other language.
    for (const char *refused : {"NOTATION", "cdata", "string"}) {
        QString v = QStringLiteral("untouched");
        EXPECT_FALSE(DTDDatatypeToUniversalName(QString::fromUtf8(refused), v)) << refused;
        EXPECT_EQ(v, u"untouched");
    }
    EXPECT_TRUE(XSDDatatypeToUniversalName(QStringLiteral("anyType"), u));
    EXPECT_EQ(u, Dt("anyType"));
    // Reset, because the calls before have overwritten u and the next check needs a known value.
    u = QStringLiteral("untouched");
    EXPECT_FALSE(XSDDatatypeToUniversalName(QStringLiteral("dateTimeStamp"), u));
    EXPECT_EQ(u, u"untouched");
    EXPECT_TRUE(IsDTDDatatype(QStringLiteral("IDREFS")));
    EXPECT_FALSE(IsDTDDatatype(QStringLiteral("NOTATION")));
    EXPECT_TRUE(IsXSDDatatype(QStringLiteral("NOTATION")));
}

// The four names are joined to the built-in namespace before the lookup. XYZDatatypeRandomValue
// returns an empty text for each of them.
TEST(XMLDatatypesTest, EnumerationFollowsTheNames) {
    const std::pair<const char *, TyXYZDatatype> cases[] = {{"anyType", TyXYZDatatype::XYZ_anyType},
                                                            {"ENTITIES", TyXYZDatatype::XYZ_ENTITIES},
                                                            {"gDay", TyXYZDatatype::XYZ_gDay},
                                                            {"unsignedShort", TyXYZDatatype::XYZ_unsignedShort}};
    for (const auto &[name, value] : cases) {
        EXPECT_EQ(UniversalNameToXYZDatatype(DT + QString::fromUtf8(name)), value) << name;
        EXPECT_TRUE(XYZDatatypeRandomValue(value).isEmpty());
    }
}

// dateTimeStamp passes the built-in test but has no enumeration value, and the lookup then ends
// the process. A caller cannot rely on IsBuiltInUniversalDatatypeName alone before calling
// UniversalNameToXYZDatatype. The statement runs in a child process, so the other tests go on.
TEST(XMLDatatypesDeathTest, UnknownDatatypeIsImpossible) {
    EXPECT_EXIT(UniversalNameToXYZDatatype(Dt("dateTimeStamp")), testing::ExitedWithCode(cFatalStopExitCode),
                "Assertion Failed");
}
