// XML Schema components and simple types to grammar items, read through the
// walkers over a writer that keeps its DOM, before the writer completes it.
#include "GrammarFixture.h"
#include "Support/TestPaths.h"
#include "XMLSyntax/XMLSyntaxWriterAnnotation_xT.h"
#include "XMLSyntax/XSD2SyntaxPrefixCollector_y.h"
#include "XMLSyntax/XSD2Syntax_xT.h"

#include <gtest/gtest.h>

using namespace GrammarFixture;

namespace {

// Walks the compiled schemas of a fixture and checks the items in the writer's own DOM, without
// parsing a finished grammar. Walked keeps the writer, converter and schema set of one walk
// together; items are looked up by name and their content models compared as one-line shapes.
// Flush replaces the writer's tree, so a node taken before it must not be used for checks after
// it. Two tests at the end do without a walk and drive the annotation handler and the prefix
// collector directly.
QString XSDFileURL(const char *Name) {
    return QStringLiteral("file://") + TestDataPath("/XMLSyntax/xsd/") + QString::fromUtf8(Name);
}

// The walk of every schema of a fixture, into a fresh writer.
struct Walked {
    // Has to stand before Writer: members are initialised in the order of their declaration, and
    // the writer is made over this blob.
    Ref<IyBlob> Blob = New<CyBlobByMemory>();
    Ref<TxXMLSyntaxWriter> Writer;
    Ref<TxXSD2Syntax> Converter;
    // Kept after the walk because a test takes a schema type from it and hands that to the
    // converter again.
    Ref<IySchemaSet> Set;

    explicit Walked(const char *Fixture)
        : Writer(NewWriter(TyXMLSyntaxWriterSchemaType::swXMLSchema, QString(), Blob)), Converter(New<TxXSD2Syntax>()) {
        Set = LoadSchemaSet({{QString(), XSDFileURL(Fixture)}});
        // Schema2Syntax is given no writer, so the converter must have one before the first schema
        // is walked.
        Converter->UseWriter(Writer);
        for (const Ref<IySchema> &schema : Set->getSchemas())
            Converter->Schema2Syntax(schema);
    }

    // The child of a container with that "name".
    Ref<IyDOMNode> Named(const Ref<IyDOMNode> &Container, const QString &Name) const {
        // The first match wins, so an item written twice goes unnoticed here; a test that cares
        // counts the children itself.
        for (Ref<IyDOMNode> c = Container->getFirstChild(); c; c = c->getNextSibling())
            if (Attr(c, "name") == Name)
                return c;
        // Null is a proper answer: tests use it to show that an abstract head or a built-in type
        // was not written.
        return nullptr;
    }
    // The name is "{namespace}local", or the bare local name where the schema has no target
    // namespace, as with "open" in notns.xsd.
    Ref<IyDOMNode> Element(const char *Name) const { return Named(Writer->getElements(), QString::fromUtf8(Name)); }
    Ref<IyDOMNode> Type(const QString &Name) const { return Named(Writer->getTypes(), Name); }
};

// The content model of a complex type item.
Ref<IyDOMNode> ComplexOf(const Ref<IyDOMNode> &ComplexType) {
    // Steps over the first child, which holds the attributes, to the second and returns what that
    // one contains. Nothing is tested for null on the way, so the type must have both children.
    return ComplexType->getFirstChild()->getNextSibling()->getFirstChild();
}

TEST(XSD2SyntaxTest, ElementsTypesAndOccurrences) {
    const Walked w("components.xsd");
    // One named type for both elements that use it.
    EXPECT_EQ(Attr(w.Element("{urn:x}first"), "type"), u"{urn:x}Named");
    EXPECT_EQ(Attr(w.Element("{urn:x}second"), "type"), u"{urn:x}Named");
    int32_t named = 0;
    // Each comparison adds 0 or 1. Looking the type up by name would not show a second copy, which
    // two elements using one type could bring about.
    for (Ref<IyDOMNode> c = w.Writer->getTypes()->getFirstChild(); c; c = c->getNextSibling())
        named += Attr(c, "name") == u"{urn:x}Named";
    EXPECT_EQ(named, 1);
    const Ref<IyDOMNode> type = w.Type(QStringLiteral("{urn:x}Named"));
    ASSERT_TRUE(type);
    // The occurrence decides the wrapper: exactly one leaves the element bare, a missing minimum
    // with a maximum of one gives optional, and the rest become a repetition.
    EXPECT_EQ(ChildShapes(ComplexOf(type)),
              u"sequence(repetition(element[{urn:x}many]),optional(element[{urn:x}maybe]),"
              u"repetition(element[{urn:x}some]),element[{urn:x}one])");
    const Ref<IyDOMNode> sequence = ComplexOf(type)->getFirstChild();
    EXPECT_EQ(Attr(sequence->getFirstChild(), "min") + u'/' + Attr(sequence->getFirstChild(), "max"), u"0/-1");
    // Index 2, because the optional item stands between the two repetitions.
    const Ref<IyDOMNode> some = sequence->getChildNodes()->getItem(2);
    EXPECT_EQ(Attr(some, "min") + u'/' + Attr(some, "max"), u"2/5");
    // A built-in type is named, never written.
    EXPECT_EQ(Attr(sequence->getLastChild(), "type"), Dt("string"));
    EXPECT_FALSE(w.Type(Dt("string")));
}

TEST(XSD2SyntaxTest, AnonymousComplexTypeAttributesAndAll) {
    const Walked w("components.xsd");
    const Ref<IyDOMNode> anon = w.Element("{urn:x}anon");
    // The name is read from the element, since only its beginning is fixed; the test does not
    // foresee the rest.
    const QString typeName = Attr(anon, "type");
    EXPECT_TRUE(typeName.startsWith(u"{urn:x}complexType_NAMELESS_")) << typeName.toStdString();
    const Ref<IyDOMNode> type = w.Type(typeName);
    ASSERT_TRUE(type);
    EXPECT_EQ(Attr(type, "nameless"), u"true");
    EXPECT_EQ(Attr(anon, "annotation"), u"An anonymous type.");
    EXPECT_EQ(Attr(anon, "documentation"), u"http://doc.example/anon.html");
    EXPECT_EQ(ChildShapes(ComplexOf(type)), u"interleave(element[{urn:x}p],element[{urn:x}q])");

    // The prohibited attribute is left out; the fixed one is an enumeration
    // of its value; a default has its blanks collapsed.
    const Ref<IyDOMNode> attributes = type->getFirstChild();
    // The names and uses are compared as whole lists, so the order counts and a prohibited
    // attribute would show up as a fourth entry.
    EXPECT_EQ(ChildValues(attributes, "name"), u"must,kind,spaced");
    EXPECT_EQ(ChildValues(attributes, "use"), u"mandatory,fixed,optional");
    const Ref<IyDOMNode> must = attributes->getFirstChild();
    // With a simple type of its own the attribute names no type; the restriction is nested below
    // it, which is where maxLength is found.
    EXPECT_EQ(Attr(must, "type"), u"");
    EXPECT_EQ(Attr(must->getFirstChild()->getFirstChild(), "maxLength"), u"3");
    EXPECT_EQ(Attr(attributes->getChildNodes()->getItem(1), "default"), u"k");
    EXPECT_EQ(Attr(attributes->getLastChild(), "default"), u"a b");

    // Walking the element again writes its type no second time.
    const Ref<IySchemaType> anonType = w.Set->getElement(QStringLiteral("urn:x"), QStringLiteral("anon"))->getType();
    // The same type object yields the same name again. The name has to be stable for the elements
    // that refer to it.
    EXPECT_EQ(typeName, w.Converter->GetNamelessTypeName(anonType, QStringLiteral("urn:x")));
    const int32_t before = w.Writer->getTypes()->getChildNodes()->getLength();
    w.Converter->NamelessComplexType2Syntax(anonType, QStringLiteral("urn:x"));
    EXPECT_EQ(w.Writer->getTypes()->getChildNodes()->getLength(), before);
}

// A fixed value shows up twice, as the default and as the only value of an enumeration nested in
// the element, which therefore names no type.
TEST(XSD2SyntaxTest, FixedAndDefaultValuesOfElements) {
    const Walked w("components.xsd");
    const Ref<IyDOMNode> fixed = w.Element("{urn:x}fixed");
    EXPECT_EQ(Attr(fixed, "default"), u"1");
    EXPECT_EQ(Attr(fixed, "type"), u"");
    EXPECT_EQ(ChildValues(fixed->getFirstChild()->getFirstChild(), "value"), u"1");
    EXPECT_EQ(Attr(w.Element("{urn:x}defaulted"), "default"), u"a b c");
}

TEST(XSD2SyntaxTest, WildcardsAndReferences) {
    const Walked w("components.xsd");
    const Ref<IyDOMNode> sequence = ComplexOf(w.Type(Attr(w.Element("{urn:x}wild"), "type")))->getFirstChild();
    ASSERT_TRUE(sequence);
    const Ref<IyDOMNodeList> items = sequence->getChildNodes();
    // Stops here on a wrong count, because the lines below reach for items by index.
    ASSERT_EQ(items->getLength(), 4);
    // Exclusion and inclusion work together: item 0 takes any namespace but urn:x, while item 1
    // excludes nothing and lists what it takes.
    EXPECT_EQ(Attr(items->getItem(0), "excludeURI"), u"urn:x");
    EXPECT_EQ(Attr(items->getItem(0), "includeURI"), u"##any");
    EXPECT_EQ(Attr(items->getItem(1), "excludeURI"), u"");
    EXPECT_EQ(Attr(items->getItem(1), "includeURI"), u"urn:x ##local");
    EXPECT_EQ(Shape(items->getItem(2)), u"elementRef[{urn:x}first]");
    // Twelve characters are just "optional(any", so the details of the wildcard are left out of
    // the comparison.
    EXPECT_EQ(Shape(items->getItem(3)).left(12), u"optional(any");

    const Walked n("notns.xsd");
    const Ref<IyDOMNode> any = ComplexOf(n.Type(Attr(n.Element("open"), "type")))->getFirstChild()->getFirstChild();
    // Without a target namespace there is no URI to exclude, so the elements in no namespace are
    // excluded by ##local.
    EXPECT_EQ(Attr(any, "excludeURI"), u"##local");
    EXPECT_EQ(Attr(any, "includeURI"), u"##any");
}

TEST(XSD2SyntaxTest, SubstitutionGroups) {
    const Walked w("components.xsd");
    // The abstract head is only a name; the concrete head is written and
    // stands for itself too.
    EXPECT_FALSE(w.Element("{urn:x}head"));
    EXPECT_TRUE(w.Element("{urn:x}member"));
    EXPECT_TRUE(w.Element("{urn:x}concrete"));
    // Flush gives the writer a new tree: the type is taken after it.
    w.Writer->Flush();
    const Ref<IyDOMNode> uses = w.Type(Attr(w.Element("{urn:x}uses"), "type"));
    // The abstract head cannot stand for itself, which leaves a single reference and no choice
    // around it. The concrete head comes first in a choice with its member.
    EXPECT_EQ(ChildShapes(ComplexOf(uses)),
              u"sequence(elementRef[{urn:x}member],choice(elementRef[{urn:x}concrete],elementRef[{urn:x}stand-in]))");
}

TEST(XSD2SyntaxTest, SimpleTypes) {
    const Walked w("simple.xsd");
    // A shape shows kinds and nesting but no values. Flag and ABCD both have four enumeration
    // items, and only Values tells 0,1,false,true from a,b,c,dd.
    struct Case {
        const char *Name;
        const char *Shape;
        const char *Values; // the enumeration values, when the type is one
    } cases[] = {
        {"AB", "simpleType[{urn:s}AB](enumeratedType(enumeration,enumeration))", "a,b"},
        {"Flag", "simpleType[{urn:s}Flag](enumeratedType(enumeration,enumeration,enumeration,enumeration))",
         "0,1,false,true"},
        {"ABAgain", "simpleType[{urn:s}ABAgain](enumeratedType(enumeration,enumeration))", "a,b"},
        {"ShortCD", "simpleType[{urn:s}ShortCD](enumeratedType(enumeration))", "c"},
        {"ABList", "simpleType[{urn:s}ABList](enumeratedType(enumeration,enumeration))", "a,b"},
        {"ABCD", "simpleType[{urn:s}ABCD](enumeratedType(enumeration,enumeration,enumeration,enumeration))",
         "a,b,c,dd"},
        {"Amount", "simpleType[{urn:s}Amount](datatypeRef[{http://www.w3.org/2001/XMLSchema-datatypes}decimal])",
         nullptr},
        {"Mixed",
         "simpleType[{urn:s}Mixed](unionType(member,member(simpleType(datatypeRef[{http://www.w3.org/2001/"
         "XMLSchema-datatypes}date]))))",
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<IyDOMNode> type = w.Type(QStringLiteral("{urn:s}") + QString::fromUtf8(c.Name));
        ASSERT_TRUE(type);
        EXPECT_EQ(Shape(type), QString::fromUtf8(c.Shape));
        // Null for types that are no enumeration; their children have no values to compare.
        if (c.Values) {
            EXPECT_EQ(ChildValues(type->getFirstChild(), "value"), QString::fromUtf8(c.Values));
        }
    }
    const Ref<IyDOMNode> amount = w.Type(QStringLiteral("{urn:s}Amount"))->getFirstChild();
    EXPECT_EQ(Attr(amount, "totalDigits"), u"5");
    // Asks for the attribute itself, as a comparison with an empty text would also accept one that
    // is present but empty.
    EXPECT_FALSE(amount.as<IyDOMElement>()->hasAttribute(QStringLiteral("fractionDigits")));
    const Ref<IyDOMNode> code = w.Type(QStringLiteral("{urn:s}Code"))->getFirstChild();
    EXPECT_EQ(Attr(code, "name"), Dt("token"));
    EXPECT_EQ(Attr(code, "minLength"), u"2");
    // The first member refers to a named type by its attribute, whereas the second, seen in the
    // shape above, carries its type inside.
    EXPECT_EQ(Attr(w.Type(QStringLiteral("{urn:s}Mixed"))->getFirstChild()->getFirstChild(), "type"), u"{urn:s}Amount");
}

TEST(XSD2SyntaxTest, AnnotationTexts) {
    struct Case {
        const char *Annotation;
        // The expected text has a full stop that the annotation lacks: "A" and "B" give "AB."
        const char *Text;
        const char *Documentation;
    } cases[] = {
        // Character data of every child, whitespace between them included.
        {"<xs:documentation source='http://d.example/'>A</xs:documentation>"
         "<xs:documentation source='a.html'>B</xs:documentation>",
         "AB.", "http://d.example/a.html"},
        {"<xs:documentation>A</xs:documentation> <xs:documentation>B</xs:documentation>", "A B.", ""},
        // Only documentation in the XML Schema namespace gives its source.
        {"<o:documentation xmlns:o='urn:o' source='http://o.example/'>Other</o:documentation>", "Other.", ""},
        {"<xs:appinfo>Info</xs:appinfo>", "Info.", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Annotation);
        // A new writer for each case, so that no annotation is carried over from the one before.
        const Ref<TxXMLSyntaxWriter> w = NewWriter();
        const Ref<IySAXReader> reader = CreateSAXReader();
        reader->putContentHandler(New<TxXMLSyntaxWriterElementAnnotation>(w));
        reader->parseText(QStringLiteral("<xs:annotation xmlns:xs='http://www.w3.org/2001/XMLSchema'>") +
                          QString::fromUtf8(c.Annotation) + QStringLiteral("</xs:annotation>"));
        // The handler leaves its texts with the writer, and the element created next receives
        // them. Parsing therefore has to come first.
        const Ref<IyDOMNode> e = w->CreateElement(w->getElements(), QStringLiteral("e"), QString(), QString());
        EXPECT_EQ(Attr(e, "annotation"), QString::fromUtf8(c.Text));
        EXPECT_EQ(Attr(e, "documentation"), QString::fromUtf8(c.Documentation));
    }
}

TEST(XSD2SyntaxTest, PrefixesOfTheRootElement) {
    const Ref<CyXSD2SyntaxPrefixCollector> p = New<CyXSD2SyntaxPrefixCollector>(XSDFileURL("prefixes.xsd"));
    QStringList mappings;
    for (int32_t i = 0; i < p->getCount(); ++i)
        mappings << p->getNamespaceURIs(i) + u'=' + p->getPrefixes(i);
    // Joined into one text, so the order counts too: the URIs ascend. An empty prefix, as for
    // urn:d, is the default namespace.
    EXPECT_EQ(mappings.join(u' '), u"http://www.w3.org/2001/XMLSchema=xs urn:d= urn:p=tns urn:two=new");
    // A file that cannot be read gives an empty collection and no exception.
    EXPECT_EQ(New<CyXSD2SyntaxPrefixCollector>(XSDFileURL("absent.xsd"))->getCount(), 0);
}

} // namespace
