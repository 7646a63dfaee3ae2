// The typed syntax view and the syntax expert that reads it: sections and
// lookups by exact name, declaration types, defaults in written form, and
// the prefixes and namespace declarations proposed for a new document.
#include "GrammarFixture.h"

#include "XMLSyntax/XMLSyntaxExpert_y.h"

#include <gtest/gtest.h>

using namespace GrammarFixture;

namespace {

// The default argument is evaluated at each call, so each test parses the data afresh and gets a
// view of its own.
Ref<IyXMLSyntax> View(const QByteArray &Bytes = DataFile("view.syn")) {
    return New<CyXMLSyntax>(Ref<IxXMLSyntax>(SyntaxOf(Bytes)));
}

// A universal name reads "{namespace}local", or just the local part when there is no namespace, as
// "Complex" below.
QString Name(const Ref<IyXMLUniversalNameOrType> &N) { return N->getUniversalName(); }

} // namespace

TEST(XMLSyntaxViewTest, RootAndSections) {
    Ref<IyXMLSyntax> v = View();
    // The file has no public or system identifier to report. The view answers with empty strings
    // then, so a caller has no failure to handle.
    EXPECT_EQ(v->getNamespace(), u"urn:books/catalog");
    EXPECT_EQ(v->getSchemaURL(), u"file:///s/books.xsd");
    EXPECT_EQ(v->getPublicID(), u"");
    EXPECT_EQ(v->getSystemID(), u"");
    // Each call hands out a section object of its own. Comparing two references therefore does not
    // tell whether they stand for the same section.
    EXPECT_FALSE(v->getGlobalTypes() == v->getGlobalTypes());
    // Indexes start at zero, so this is the second schema of the file.
    EXPECT_EQ(v->getGlobalSchemas()->getSchema(1)->getURL(), u"file:///s/more.xsd");
    EXPECT_EQ(v->getGlobalSchemas()->getSyntax()->getNamespace(), u"urn:books/catalog");
    EXPECT_EQ(v->getGlobalEntities()->FindByUniversalName(QStringLiteral("copy"))->getValue(), u"(c)");
    // A section without entries is still an object: it counts zero and a lookup gives a null
    // reference, so callers need no check before asking it.
    EXPECT_EQ(v->getGlobalXSLT()->getCount(), 0);
    EXPECT_FALSE(v->getGlobalXSLT()->FindByUniversalName(QStringLiteral("x")));
}

TEST(XMLSyntaxViewTest, LookupsAreExact) {
    Ref<IyXMLSyntax> v = View();
    Ref<XMLSyntax_y::IyXMLAttributes> attributes = v->getGlobalAttributes();
    // First of two of a name; a name holding both quotes is found.
    EXPECT_EQ(attributes->FindByUniversalName(QStringLiteral("ref"))->getUse(), TyXMLAttributeUse::useFixed);
    // An XPath 1.0 string literal cannot hold both kinds of quotes, so a lookup that pasted the
    // name into a query would break on this one.
    EXPECT_TRUE(attributes->FindByUniversalName(QStringLiteral("{urn:q\"'x}quoted")));
    EXPECT_FALSE(attributes->FindByUniversalName(QStringLiteral("Ref")));
    // "inner" is declared inside the type "Complex", as DeclarationTypes shows. A global lookup
    // must not descend to it.
    EXPECT_FALSE(attributes->FindByUniversalName(QStringLiteral("inner")));
    EXPECT_TRUE(v->getGlobalElements()->FindByUniversalName(QStringLiteral("{urn:books/catalog}book")));
    Ref<IyXMLNamespacePrefix> prefix;
    EXPECT_TRUE(v->getGlobalNamespacePrefixes()->Find(QStringLiteral("urn:pref"), prefix));
    // The stored prefix comes back unchecked: "9bad" starts with a digit and so is no XML name.
    EXPECT_EQ(prefix->getPrefix(), u"9bad");
    // The reference still holds the hit from above. A miss must clear it as well as return false,
    // or a caller that looks just at the reference would go on with the old entry.
    EXPECT_FALSE(v->getGlobalNamespacePrefixes()->Find(QStringLiteral("urn:none"), prefix));
    EXPECT_FALSE(prefix);
    Ref<IyXMLNamespace> ns;
    // The URI is asked for in plain form. The "&" that the file has to write as an entity is
    // already resolved when the comparison is made.
    EXPECT_TRUE(v->getGlobalNamespaces()->Find(QStringLiteral("urn:q&x/esc"), ns));
    // "urn:a/types" is in this grammar, so the miss comes from the letter case alone.
    EXPECT_FALSE(v->getGlobalNamespaces()->Find(QStringLiteral("URN:A/TYPES"), ns));
    EXPECT_FALSE(ns);
}

TEST(XMLSyntaxViewTest, DeclarationTypes) {
    // The view is a temporary that loses its reference at the end of this statement. The section
    // must keep alive whatever it reads from.
    Ref<XMLSyntax_y::IyXMLAttributes> attributes = View()->getGlobalAttributes();
    // An inline type wins for the type operations; the built-in test reads
    // only the type attribute.
    Ref<XMLSyntax_y::IyXMLAttribute> both = attributes->getAttributes(0);
    EXPECT_TRUE(both->getTypeAsSimpleType(false));
    EXPECT_EQ(both->getTypeAsSimpleType(false)->getValue(), u"simpleType");
    // The same attribute gives two answers: its inline simple type above, and here the built-in
    // type named by its type attribute.
    EXPECT_EQ(both->getTypeAsBuiltInType()->getXYZDatatype(), TyXYZDatatype::XYZ_int);
    Ref<XMLSyntax_y::IyXMLAttribute> ref = attributes->getAttributes(1);
    // The flag says whether a type given by name is looked up among the global types. This
    // attribute has no inline type, so false finds nothing and true finds "Complex".
    EXPECT_FALSE(ref->getTypeAsComplexType(false));
    Ref<IyXMLComplexType> complex = ref->getTypeAsComplexType(true);
    // The lines below dereference the type, so the test has to stop here when the lookup fails.
    ASSERT_TRUE(complex);
    EXPECT_EQ(Name(complex->getName()), u"Complex");
    EXPECT_TRUE(complex->getMixed());
    EXPECT_EQ(complex->getAttributes()->getAttributes(0)->getName()->getLocalName(), u"inner");
    // "Complex" resolves to a complex type, so asking for a simple one gives null even with the
    // lookup switched on.
    EXPECT_FALSE(ref->getTypeAsSimpleType(true));
    EXPECT_FALSE(ref->getTypeAsBuiltInType());
    EXPECT_EQ(Name(ref->getTypeRef()), u"Complex");
    // The default comes back as written in XML.
    EXPECT_EQ(ref->getDefault_(), u"a&amp;b&lt;c&quot;d");
    // An attribute that has no default text to give answers with an empty string.
    EXPECT_EQ(attributes->getAttributes(2)->getDefault_(), u"");
    // A built-in name stays built-in even where the types hold a definition.
    Ref<XMLSyntax_y::IyXMLAttribute> builtin = attributes->getAttributes(2);
    EXPECT_FALSE(builtin->getTypeAsSimpleType(true));
    EXPECT_FALSE(builtin->getTypeAsComplexType(true));
    Ref<IyXMLBuiltInType> string = builtin->getTypeAsBuiltInType();
    EXPECT_EQ(string->getXYZDatatype(), TyXYZDatatype::XYZ_string);
    // The view invents no sample text for a plain string; the result is empty.
    EXPECT_EQ(string->GenerateRandomValue(), u"");
    EXPECT_EQ(Name(string->getName()), Dt("string"));
}

TEST(XMLSyntaxViewTest, TypeClassification) {
    Ref<IyXMLTypes> types = View()->getGlobalTypes();
    const TyXMLTypeComplexity expected[] = {TyXMLTypeComplexity::cmpComplex, TyXMLTypeComplexity::cmpSimple,
                                            TyXMLTypeComplexity::cmpSimple, TyXMLTypeComplexity::cmpBuiltIn,
                                            TyXMLTypeComplexity::cmpBuiltIn};
    // The loop indexes five types, so a wrong count has to end the test before it.
    ASSERT_EQ(types->getCount(), 5);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(types->getType_(i)->getType_(), expected[i]) << i;
    // The typed accessors give null for a type of another kind instead of converting it: index 0
    // is complex and so has no simple form.
    EXPECT_TRUE(types->getTypeAsComplexType(0));
    EXPECT_FALSE(types->getTypeAsSimpleType(0));
    EXPECT_TRUE(types->getTypeAsSimpleType(2));
    // anyType counts as built-in here, so it is not offered as a complex type either, although it
    // is the root of the complex types.
    EXPECT_EQ(types->getTypeAsBuiltInType(4)->getXYZDatatype(), TyXYZDatatype::XYZ_anyType);
    EXPECT_FALSE(types->getTypeAsComplexType(4));
    // A complex type wins over a simple type of the same name.
    EXPECT_EQ(types->FindByUniversalName(QStringLiteral("Complex"))->getType_(), TyXMLTypeComplexity::cmpComplex);
}

TEST(XMLSyntaxExpertTest, Prefixes) {
    Ref<IyXMLSyntax> v = View();
    // The prefix is the part after the last "/" or ":", so "urn:books:order" gives "order". It
    // falls back to "ns" when that part is no name ("2.0"), is empty ("urn:books/") or there is no
    // separator ("plain"). A prefix stored in the grammar goes first: "urn:pref" gives "9bad", not
    // "pref".
    const std::pair<const char *, const char *> cases[] = {
        {"urn:books/catalog", "catalog"},
        {"urn:books:order", "order"},
        {"urn:books:2.0", "ns"},
        {"urn:books/", "ns"},
        {"plain", "ns"},
        {"urn:pref", "9bad"},
    };
    for (const auto &[ns, prefix] : cases) {
        // The old content shows that the result replaces the string and is not appended to it.
        QString p = QStringLiteral("junk");
        CyXMLSyntaxExpert::GetPrefix(v, QString::fromUtf8(ns), p);
        EXPECT_EQ(p, QString::fromUtf8(prefix)) << ns;
    }
    EXPECT_EQ(CyXMLSyntaxExpert::GetGlobalElementPrefix(v), u"catalog");
}

TEST(XMLSyntaxExpertTest, MappingsAndDeclarations) {
    Ref<IxXMLSyntax> syntax = SyntaxOf(DataFile("view.syn"));
    Ref<IyXMLPrefixMappings> m;
    // The given prefix is reserved for the grammar's own namespace, which is why "urn:z/catalog"
    // below has to take another one.
    CyXMLSyntaxExpert::GetXMLPrefixMappings(syntax, QStringLiteral("catalog"), m);
    QStringList pairs;
    for (int32_t i = 0; i < m->getCount(); ++i)
        pairs << m->getPrefixes(i) + u'=' + m->getNamespaceURIs(i);
    // The mappings come sorted by prefix. A taken prefix gets "1" appended until it is free:
    // "urn:b/types" finds "types" taken and becomes "types1", then "urn:c/types" finds both taken
    // and becomes "types11", not "types2".
    EXPECT_EQ(pairs.join(u' '), u"9bad=urn:pref catalog=urn:books/catalog catalog1=urn:z/catalog esc=urn:q&x/esc "
                                u"ns=urn:books:2.0 order=urn:books:order types=urn:a/types types1=urn:b/types "
                                u"types11=urn:c/types");
    QString text;
    CyXMLSyntaxExpert::GetText(syntax, QStringLiteral("catalog"), QStringLiteral(" "), text);
    // The grammar's own namespace is declared first and the others follow in the order of the
    // mappings. The separator stands before each declaration, the first included, so the text can
    // be put straight after an element name.
    EXPECT_EQ(text, u" xmlns:catalog=\"urn:books/catalog\" xmlns:9bad=\"urn:pref\" xmlns:catalog1=\"urn:z/catalog\" "
                    u"xmlns:esc=\"urn:q&amp;x/esc\" xmlns:ns=\"urn:books:2.0\" xmlns:order=\"urn:books:order\" "
                    u"xmlns:types=\"urn:a/types\" xmlns:types1=\"urn:b/types\" xmlns:types11=\"urn:c/types\"");
    // An empty prefix makes the grammar's namespace the default one, written as "xmlns" without a
    // colon. The text of the call before is replaced.
    CyXMLSyntaxExpert::GetText(syntax, QString(), QStringLiteral("\r\n"), text);
    EXPECT_TRUE(text.startsWith(u"\r\nxmlns=\"urn:books/catalog\"\r\nxmlns:9bad=")) << text.toStdString();
    // The escaped namespace reads back as it stands (the grammar's own
    // prefix "9bad" is no name, so it is left out of the parse).
    Ref<IyDOMDocument> d = CreateDOMDocument(false);
    // Renaming the declaration to "x" turns it into an ordinary attribute. The text begins with a
    // line break, so "<r" needs no space of its own.
    ASSERT_TRUE(d->loadXML(QStringLiteral("<r") + text.replace(QStringLiteral("xmlns:9bad="), QStringLiteral("x=")) +
                           QStringLiteral("/>")))
        << text.toStdString() << d->getParseError()->getReason().toStdString();
    EXPECT_EQ(d->getDocumentElement()->getAttributes()->getNamedItem(QStringLiteral("xmlns:esc"))->getNodeValue(),
              u"urn:q&x/esc");
}

TEST(XMLSyntaxExpertTest, GrammarWithoutTargetNamespace) {
    QByteArray bytes = DataFile("view.syn");
    bytes.replace("namespace=\"urn:books/catalog\"", "namespace=\"\"");
    Ref<IxXMLSyntax> syntax = SyntaxOf(bytes);
    // The global elements' prefix is free for a namespace, and declared first.
    QString text;
    CyXMLSyntaxExpert::GetText(syntax, QStringLiteral("types"), QStringLiteral(" "), text);
    EXPECT_TRUE(text.startsWith(u" xmlns:types=\"urn:a/types\" xmlns:9bad=")) << text.toStdString();
    // An empty namespace has no last part to take a name from, so the fallback "ns" applies.
    EXPECT_EQ(CyXMLSyntaxExpert::GetGlobalElementPrefix(syntax), u"ns");
}

TEST(XMLSyntaxExpertTest, BrokenGrammarsGiveEmptyAnswers) {
    QByteArray noNamespaces = DataFile("view.syn");
    // Both tags are renamed, so the file stays well-formed XML and lacks just the namespaces
    // section.
    noNamespaces.replace("<namespaces>", "<nothing>").replace("</namespaces>", "</nothing>");
    for (const QByteArray &bytes : {noNamespaces, DataFile("failure.syn"), QByteArray("not xml")}) {
        Ref<IxXMLSyntax> syntax = SyntaxOf(bytes);
        QString text = QStringLiteral("junk");
        CyXMLSyntaxExpert::GetText(syntax, QStringLiteral("catalog"), QStringLiteral(" "), text);
        EXPECT_EQ(text, u"");
        Ref<IyXMLPrefixMappings> m;
        CyXMLSyntaxExpert::GetXMLPrefixMappings(syntax, QStringLiteral("catalog"), m);
        // The caller gets an empty list and not a null reference, so it may count without a check.
        ASSERT_TRUE(m);
        EXPECT_EQ(m->getCount(), 0);
    }
    // Without a readable grammar the prefix is empty. That differs from the "ns" given for a sound
    // grammar that has no namespace.
    EXPECT_EQ(CyXMLSyntaxExpert::GetGlobalElementPrefix(Ref<IxXMLSyntax>(SyntaxOf("not xml"))), u"");
}

TEST(XMLSyntaxViewTest, RoundTripOfAWrittenGrammar) {
    Ref<IyBlob> blob = New<CyBlobByMemory>();
    auto w = NewWriter(TyXMLSyntaxWriterSchemaType::swXMLSchema, QStringLiteral("urn:rt"), blob);
    w->CreateElement(w->getElements(), QStringLiteral("{urn:rt}book"), QStringLiteral("Book"), {});
    // The third argument is what getMixed reads back below. The returned type already has its
    // children: "attributes" first, then "model" with "complex" and "simple" in it, which the next
    // calls walk by position.
    Ref<IyDOMNode> type = w->CreateComplexType(w->getTypes(), false, true, QStringLiteral("Book"), false);
    w->CreateAttribute(type->getFirstChild(), QStringLiteral("lang"), QStringLiteral("optional"), Dt("language"),
                       QStringLiteral("en&fr"));
    w->CreateElementRef(type->getChildNodes()->getItem(1)->getFirstChild(), QStringLiteral("{urn:rt}book"));
    w->CreateAttribute(w->getAttributes(), QStringLiteral("{urn:rt}id"), QStringLiteral("mandatory"), Dt("ID"), {});
    w->CreateEntity(QStringLiteral("copy"), QStringLiteral("(c)"));
    w->CreateNamespace(QStringLiteral("urn:rt"));
    w->CreateNamespacePrefix(QStringLiteral("urn:rt"), QStringLiteral("rt"));
    w->CreateSchema(QStringLiteral("file:///s/rt.xsd"));
    // The blob gets the grammar at this point, so a reader may be built on it from here on.
    w->Flush();
    Ref<TxXMLSyntax> syntax = New<TxXMLSyntax>(blob);
    ASSERT_TRUE(syntax->getIsValid());
    Ref<IyXMLSyntax> v = New<CyXMLSyntax>(Ref<IxXMLSyntax>(syntax));
    EXPECT_EQ(v->getNamespace(), u"urn:rt");
    Ref<IyXMLElement> element = v->getGlobalElements()->FindByUniversalName(QStringLiteral("{urn:rt}book"));
    ASSERT_TRUE(element);
    Ref<IyXMLComplexType> complex = element->getTypeAsComplexType(true);
    ASSERT_TRUE(complex);
    EXPECT_TRUE(complex->getMixed());
    Ref<XMLSyntax_y::IyXMLAttribute> lang = complex->getAttributes()->getAttributes(0);
    // The writer was given the plain text "en&fr" and the view returns the XML form, so a caller
    // must not escape it again.
    EXPECT_EQ(lang->getDefault_(), u"en&amp;fr");
    EXPECT_EQ(lang->getTypeAsBuiltInType()->getXYZDatatype(), TyXYZDatatype::XYZ_language);
    EXPECT_EQ(Name(v->getGlobalAttributes()->getAttributes(0)->getName()), u"{urn:rt}id");
    EXPECT_EQ(v->getGlobalEntities()->getEntities(0)->getValue(), u"(c)");
    EXPECT_EQ(v->getGlobalNamespacePrefixes()->getNamespacePrefix(0)->getPrefix(), u"rt");
    EXPECT_EQ(v->getGlobalSchemas()->getSchema(0)->getURL(), u"file:///s/rt.xsd");
    // Flush adds 46 built-in datatypes to the type "Book".
    EXPECT_EQ(v->getGlobalTypes()->getCount(), 47);
    EXPECT_EQ(v->getGlobalTypes()->FindByUniversalName(Dt("byte"))->getType_(), TyXMLTypeComplexity::cmpBuiltIn);
    EXPECT_EQ(CyXMLSyntaxExpert::GetGlobalElementPrefix(Ref<IxXMLSyntax>(syntax)), u"rt");
    // One element name was declared. The elementRef to the same name adds no copy.
    EXPECT_EQ(v->getGlobalXSLT()->getCount(), 1);
}
