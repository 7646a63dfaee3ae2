// From a simplified RELAX NG schema to a grammar: the ref caches, the pattern
// queries, the visitors' declarations and content models, and the converter
// with its events and errors.
#include "RelaxNGFixture.h"

#include "IO/URLGUI_y.h"
#include "XMLSyntax/RelaxNG2SyntaxVisitor_y.h"
#include "XMLSyntax/RelaxNG2Syntax_y.h"

#include <gtest/gtest.h>

#include <thread>

using namespace GrammarFixture;
using namespace RelaxNGFixture;

namespace {

// Handed to VisitNode by Walk, so that a single walk gathers attributes as well as elements.
const TySearchGroupMembers cBoth{TySearchGroupMember::SearchAttributes, TySearchGroupMember::SearchElements};

// The first node below Root (Root included) whose local name and "name"
// attribute are these, in document order.
Ref<IyDOMNode> Find(const Ref<IyDOMNode> &Root, const QString &LocalName, const QString &Name = QString()) {
    // isNull, not isEmpty, decides whether the name counts: the default QString() accepts a node
    // on its local name alone, while a given Name is compared with the attribute. Root is used at
    // once, so it must not be null.
    if (Root->getBaseName() == LocalName && (Name.isNull() || Attr(Root, "name") == Name))
        return Root;
    // Depth first: a match deep inside an early child wins over one in a later sibling. With two
    // complexType children that both hold a "complex", Find returns the one inside the first.
    for (Ref<IyDOMNode> c = Root->getFirstChild(); c; c = c->getNextSibling())
        if (Ref<IyDOMNode> found = Find(c, LocalName, Name))
            return found;
    return nullptr;
}

// The element pattern whose name element holds Name.
Ref<IyDOMNode> Pattern(const Ref<IyDOMNode> &Root, const QString &Kind, const QString &Name) {
    // An XPath that begins with // searches from the top of the document, so patterns outside Root
    // are found as well; Root only leads to its document.
    const Ref<IyDOMNodeList> patterns = Root->selectNodes(QStringLiteral("//relaxng:") + Kind);
    for (int32_t i = 0; i < patterns->getLength(); ++i) {
        // Simplification turns a name attribute into a leading name child, so <attribute
        // name="int"> is found through the text of its first child. On an unsimplified schema the
        // comparison would look at the wrong node.
        const Ref<IyDOMNode> name = patterns->getItem(i)->getFirstChild();
        if (name && name->getText() == Name)
            return patterns->getItem(i);
    }
    return nullptr;
}

// Keeps the simplified schema beside the writer's DOM, so that a test can look at input and output
// after the visitor is gone. Walk fills it as an aggregate, which ties the order of the two fields
// to its initializer.
struct TyWalked {
    TySimplified Schema;
    Ref<TxXMLSyntaxWriter> Writer;
    // The complex type of the element pattern named Name (the first one).
    Ref<IyDOMNode> TypeOf(const QString &Name) {
        // Two lookups: the declaration gives the name of its type, and that name finds the
        // complexType. For "e" the declaration carries type=e-type-1, and the complexType of that
        // name is returned. Without a declaration the result is null.
        const Ref<IyDOMElement> element = Find(Writer->getSyntax(), QStringLiteral("element"), Name).as<IyDOMElement>();
        return element ? Find(Writer->getTypes(), QStringLiteral("complexType"),
                              element->getAttribute(QStringLiteral("type")))
                       : nullptr;
    }
};

// The converter's four steps over a writer that keeps its DOM.
TyWalked Walk(const QByteArray &Schema) {
    TyWalked w{Simplify(Schema), NewWriter(TyXMLSyntaxWriterSchemaType::swRelaxNGSchema)};
    // The cache resolves the refs while it is constructed, so a ref without a define raises here,
    // before anything is declared. Visitor and result share one writer, which is why w shows what
    // the visitor wrote.
    const Ref<CyGrammarVisitor> visitor = New<CyGrammarVisitor>(New<CyRef2DefineCache>(w.Schema.Root), w.Writer);
    // The order of these steps counts. Types are created twice, and ClearComplexTypes stands
    // between the walk and the second creation; the tests expect one complexType per element
    // pattern at the end, for instance r-type-1 and -type-2 for two patterns, with no leftovers of
    // the first round.
    visitor->CreateFakeComplexTypes(w.Schema.Root);
    TyVisitedNodes visited;
    visitor->VisitNode(nullptr, w.Schema.Root, cBoth, {}, visited);
    visitor->ClearComplexTypes();
    visitor->CreateRealComplexTypes(w.Schema.Root);
    return w;
}

// ---------------------------------------------------------------------------
// Caches

TEST(RelaxNGRefCache, ResolvesRefsInTheirNearestGrammar) {
    // An empty Expected means that the cache must be built without an exception: MessageOf then
    // returns a null string, which Qt compares as equal to an empty one. In the second case the
    // define exists, but in the outer grammar, and a plain ref inside the inner grammar does not
    // look outwards.
    const struct {
        QByteArray Schema;
        const char *Expected;
    } cases[] = {
        // A pattern at the root stands in a grammar of its own.
        {"<element name=\"a\" xmlns=\"http://relaxng.org/ns/structure/1.0\"><ref name=\"x\"/></element>",
         "Cannot find define \"x\"."},
        {Grammar("<start><element name=\"a\"><grammar><start><ref name=\"outer\"/></start></grammar></element></start>"
                 "<define name=\"outer\"><empty/></define>"),
         "Cannot find define \"outer\"."},
        {Grammar("<start><ref name=\"x\"/></start><define name=\"x\"><empty/></define>"), ""},
    };
    for (const auto &c : cases) {
        // Simplified outside MessageOf, so that an exception from the simplification fails the
        // test and is not taken for a message of the cache.
        const TySimplified s = Simplify(c.Schema);
        EXPECT_EQ(MessageOf([&] { New<CyRef2DefineCache>(s.Root); }), QString::fromUtf8(c.Expected));
    }
}

// Two refs to one define lead to the same node, yet what is stored for one ref must not show up at
// the other: the slot belongs to the ref and not to the define.
TEST(RelaxNGRefCache, KeepsOneEnumerationSlotPerRef) {
    const TySimplified s = Simplify(
        Grammar("<start><choice><ref name=\"d\"/><ref name=\"d\"/></choice></start><define name=\"d\"><value>v"
                "</value></define>"));
    const Ref<IyRef2DefineCache> cache = New<CyRef2DefineCache>(s.Root);
    const Ref<IyDOMNodeList> refs = s.Root->selectNodes(QStringLiteral("//relaxng:ref"));
    const Ref<IyDOMNode> define = s.Root->selectSingleNode(QStringLiteral("//relaxng:define"));
    // get() compares the pointers, so the cache has to return the very node of the schema and not
    // an equal one.
    EXPECT_EQ(cache->getRef2Define(refs->getItem(0)).get(), define.get());
    EXPECT_EQ(cache->getRef2Define(refs->getItem(1)).get(), define.get());
    const Ref<IyFastStringDictionary> first = New<CyFastStringDictionary>(), second = New<CyFastStringDictionary>();
    cache->setRef2Enumeration(refs->getItem(0), first);
    // The second call for the same ref replaces the first value. The other ref, though it names
    // the same define, still has none and gives null.
    cache->setRef2Enumeration(refs->getItem(0), second);
    EXPECT_EQ(cache->getRef2Enumeration(refs->getItem(0)).get(), second.get());
    EXPECT_EQ(cache->getRef2Enumeration(refs->getItem(1)), nullptr);
}

// ---------------------------------------------------------------------------
// Queries

TEST(RelaxNGQueries, NamePatterns) {
    const TySimplified s = Simplify(Grammar(
        "<start><choice><element name=\"a\"><empty/></element><element name=\"b\" ns=\"urn:b\"><empty/></element>"
        "<element><anyName/><empty/></element><element><choice><name>c</name><name>d</name></choice><empty/></element>"
        "</choice></start>"));
    const Ref<IyDOMNodeList> elements = s.Root->selectNodes(QStringLiteral("//relaxng:element"));
    QStringList names;
    for (int32_t i = 0; i < elements->getLength(); ++i)
        names << GetPatternName(elements->getItem(i));
    // Four elements give four entries. The ones with anyName and with a choice of names have no
    // single name and give an empty string, hence the two commas at the end.
    EXPECT_EQ(names.join(u','), u"a,{urn:b}b,,");
}

TEST(RelaxNGQueries, Datatypes) {
    // The library given at the grammar holds for the data patterns below it until one names its
    // own, as "builtin" does with an empty one. "two" differs from "int" only in the empty beside
    // the data, and that is enough for its define to be no plain datatype.
    const TySimplified s = Simplify(
        Grammar("<start><element name=\"r\">"
                "<attribute name=\"int\"><ref name=\"int\"/></attribute>"
                "<attribute name=\"two\"><ref name=\"two\"/></attribute>"
                "<attribute name=\"builtin\"><data type=\"token\" datatypeLibrary=\"\"/></attribute>"
                "<attribute name=\"facets\"><data type=\"string\"><param name=\"pattern\">z+</param>"
                "<param name=\"length\">1</param><param name=\"pattern\">a+</param><param name=\"length\">2</param>"
                "</data></attribute>"
                "</element></start>"
                "<define name=\"int\"><data type=\"int\"/></define>"
                "<define name=\"two\"><data type=\"int\"/><empty/></define>",
                "datatypeLibrary=\"http://www.w3.org/2001/XMLSchema-datatypes\""));
    const Ref<IyRef2DefineCache> cache = New<CyRef2DefineCache>(s.Root);
    const auto datatype = [&](const char *Name, TyRelaxNGDatatype &D) {
        return GetDatatype(cache, Pattern(s.Root, QStringLiteral("attribute"), QString::fromUtf8(Name)), D);
    };
    // One d serves all four calls, so the checks on it must directly follow the call they belong
    // to; HasNoFacets, for one, has to be asked before "facets" fills d.
    TyRelaxNGDatatype d;
    ASSERT_TRUE(datatype("int", d));
    EXPECT_EQ(d.Datatype, Dt("int"));
    EXPECT_TRUE(d.HasNoFacets());
    EXPECT_FALSE(datatype("two", d));
    EXPECT_FALSE(datatype("builtin", d));
    ASSERT_TRUE(datatype("facets", d));
    // A repeated length keeps the last value, 1 and then 2 giving 2, whereas repeated patterns are
    // collected and come out sorted, z+ and a+ giving a+,z+.
    EXPECT_EQ(d.Length, u"2");
    EXPECT_EQ(Joined(d.Patterns), u"a+,z+");
}

TEST(RelaxNGQueries, EnumerationsAreSortedOncePerValueAndSkipNestedDeclarations) {
    // Three values are reached from r: b, a, and b again through the ref. The set holds b once and
    // sorts, which leaves a,b. The value "nested" belongs to the attribute x and not to the
    // content of r, so the search does not enter the attribute.
    const TySimplified s = Simplify(
        Grammar("<start><element name=\"r\"><choice><value>b</value><value>a</value><ref name=\"b\"/>"
                "<attribute name=\"x\"><value>nested</value></attribute></choice></element></start>"
                "<define name=\"b\"><value>b</value></define>"));
    const Ref<IyRef2DefineCache> cache = New<CyRef2DefineCache>(s.Root);
    EXPECT_EQ(Joined(GetEnumerations(cache, Pattern(s.Root, QStringLiteral("element"), QStringLiteral("r")))), u"a,b");
}

TEST(RelaxNGQueries, ParentRefFindsTheDefineOfTheParentGrammar) {
    const TySimplified s = Simplify(
        Grammar("<start><element name=\"r\"><grammar><start><parentRef name=\"p\"/></start></grammar></element></start>"
                "<define name=\"p\"><element name=\"p\"><empty/></element></define>"));
    const Ref<IyDOMNode> parentRef = s.Root->selectSingleNode(QStringLiteral("//relaxng:parentRef"));
    // The path without // looks at the children of the outer grammar only, so the node compared is
    // surely the outer define, reached from a parentRef inside the inner grammar.
    EXPECT_EQ(FindParentDefine(parentRef).get(), s.Root->selectSingleNode(QStringLiteral("relaxng:define")).get());
    // This start stands in the outermost grammar. The search goes past the grammar that holds the
    // node and finds none above it, which raises an exception instead of returning null.
    const Ref<IyDOMNode> start = s.Root->selectSingleNode(QStringLiteral("relaxng:start"));
    EXPECT_EQ(MessageOf([&] { FindParentGrammar(start); }), u"Cannot find parent grammar.");
}

// A schema that writes the structure elements with a prefix keeps its
// datatypes and enumerations.
TEST(RelaxNGQueries, PrefixedStructureElementsKeepDatatypesAndValues) {
    TyWalked w = Walk(
        "<rng:grammar xmlns:rng=\"http://relaxng.org/ns/structure/1.0\" "
        "datatypeLibrary=\"http://www.w3.org/2001/XMLSchema-datatypes\">"
        "<rng:start><rng:element name=\"r\"><rng:attribute name=\"n\"><rng:ref name=\"n\"/></rng:attribute>"
        "<rng:attribute name=\"e\"><rng:choice><rng:value>x</rng:value><rng:value>y</rng:value>"
        "</rng:choice></rng:attribute></rng:element></rng:start>"
        "<rng:define name=\"n\"><rng:data type=\"int\"/></rng:define></rng:grammar>");
    // The two attributes take different ways: n reaches a single data through its ref and gets a
    // type attribute, while e has two values and gets an enumerated simpleType below it. Neither
    // stands in an optional or a choice, so both are mandatory.
    EXPECT_EQ(
        Tree(Find(w.TypeOf(QStringLiteral("r")), QStringLiteral("attributes"))),
        u"attributes(attribute[name=n;use=mandatory;type={http://www.w3.org/2001/XMLSchema-datatypes}int],"
        "attribute[name=e;use=mandatory](simpleType(enumeratedType(enumeration[value=x],enumeration[value=y]))))");
}

// ---------------------------------------------------------------------------
// Visitors

TEST(RelaxNGVisitors, StartDeclaresTheElementsItReachesWithoutGroups) {
    // The define a is referred to twice, by start and by the content of b, but is declared once.
    // ChildShapes also shows the kind of the children, so a group among the declarations would
    // fail the second check.
    TyWalked w = Walk(Grammar("<start><choice><ref name=\"a\"/><ref name=\"b\"/></choice></start>"
                              "<define name=\"a\"><element name=\"a\"><empty/></element></define>"
                              "<define name=\"b\"><element name=\"b\"><ref name=\"a\"/></element></define>"));
    EXPECT_EQ(ChildValues(w.Writer->getElements(), "name"), u"a,b");
    EXPECT_EQ(ChildShapes(w.Writer->getElements()), u"element[a],element[b]");
}

TEST(RelaxNGVisitors, ContentModels) {
    // In the expected trees an attribute leaves NIL at its place in the content model, and an
    // element leaves NIL among the attributes. Two elements named x in one choice become a single
    // entry with the type of the first, x-type-2, while the attributes side still has two NILs.
    // oneOrMore has no upper limit, written as max=-1.
    const struct {
        const char *What;
        QByteArray Content;
        const char *Model; // the element's complex type
    } cases[] = {
        {"an optional attribute, then text", "<optional><attribute name=\"x\"/></optional><text/>",
         "complexType[name=e-type-1;nameless=true](attributes(attribute[name=x;use=optional](simpleType(datatypeRef["
         "name="
         "{http://www.w3.org/2001/XMLSchema-datatypes}anySimpleType]))),model(complex[textAllowed=true](sequence("
         "optional(sequence(NIL)))),simple))"},
        {"the same element name twice in a choice",
         "<choice><element name=\"x\"><empty/></element><element name=\"x\"><text/></element></choice>",
         "complexType[name=e-type-1;nameless=true](attributes(NIL,NIL),model(complex[elementsAllowed=true](sequence("
         "choice(element[name=x;type=x-type-2]))),simple))"},
        {"an attribute in two branches",
         "<choice><attribute name=\"x\"/><group><attribute name=\"x\"/><empty/></group></choice>",
         "complexType[name=e-type-1;nameless=true](attributes(attribute[name=x;use=optional](simpleType(datatypeRef["
         "name="
         "{http://www.w3.org/2001/XMLSchema-datatypes}anySimpleType])),attribute[name=x;use=optional](simpleType("
         "datatypeRef[name={http://www.w3.org/2001/XMLSchema-datatypes}anySimpleType]))),model(complex(sequence(choice("
         "NIL,sequence(NIL)))),simple))"},
        {"oneOrMore around an element", "<oneOrMore><element name=\"item\"><empty/></element></oneOrMore>",
         "complexType[name=e-type-1;nameless=true](attributes(NIL),model(complex[elementsAllowed=true](sequence("
         "repetition["
         "min=1;max=-1](sequence(element[name=item;type=item-type-2])))),simple))"},
        {"data of int", "<data type=\"int\" datatypeLibrary=\"http://www.w3.org/2001/XMLSchema-datatypes\"/>",
         "complexType[name=e-type-1;nameless=true](attributes,model(complex(sequence),simple[type={http://www.w3.org/"
         "2001/XMLSchema-datatypes}int]))"},
        // The attributes visitor meets list first: the content model stays empty.
        {"list in content stops the type", "<element name=\"before\"><empty/></element><list><text/></list>",
         "complexType[name=e-type-1;nameless=true](attributes(NIL),model(complex[elementsAllowed=true;textAllowed=true]"
         "("
         "sequence),simple))"},
    };
    for (const auto &c : cases) {
        // A new walk for each case starts the numbering of the types again. The pattern of e comes
        // first and takes 1, so its type is e-type-1 in every row, and an element inside it goes
        // on with 2.
        TyWalked w = Walk(Grammar("<start><element name=\"e\">" + c.Content + "</element></start>"));
        EXPECT_EQ(Tree(w.TypeOf(QStringLiteral("e"))), QString::fromUtf8(c.Model)) << c.What;
    }
}

TEST(RelaxNGVisitors, AnElementNamedByAnyNameGetsNoDeclarationAndAnUnfinishedType) {
    TyWalked w = Walk(Grammar("<start><element name=\"r\"><element><anyName/><text/></element></element></start>"));
    // The number is counted on even without a name, which leaves "-type-2" with nothing before the
    // hyphen. ChildShapes leaves out details such as elementsAllowed, so these are looked at
    // separately below.
    EXPECT_EQ(ChildShapes(w.Writer->getTypes()),
              u"complexType[r-type-1](attributes(NIL),model(complex(sequence),simple)),"
              "complexType[-type-2](attributes,model(complex(sequence),simple))");
    // Find returns the first "complex", that of r-type-1. The nested element set elementsAllowed,
    // but without a name there was nothing to put into the sequence.
    EXPECT_EQ(Tree(Find(w.Writer->getTypes(), QStringLiteral("complex"))), u"complex[elementsAllowed=true](sequence)");
}

// ---------------------------------------------------------------------------
// Converter

struct TyEvents {
    // Both handlers append here, so the list holds the events in the order in which they were
    // raised.
    QStringList Seen;
    // The handlers capture this, so the object has to stay alive and at its address as long as the
    // converter may raise events. A copy of the struct would not receive them; Convert hands on
    // the list alone.
    void Attach(const Ref<IyRelaxNG2Syntax> &Converter) {
        Converter->setOnOpen([this](const Ref<IyObject> &, const QString &, const QString &URL) {
            Seen << QStringLiteral("open ") + URL;
        });
        Converter->setOnClose([this](const Ref<IyObject> &, const QString &, const QString &URL) {
            Seen << QStringLiteral("close ") + URL;
        });
    }
};

TEST(RelaxNG2Syntax, AnUnreachableSchemaRaisesNoEvent) {
    const Ref<IyRelaxNG2Syntax> converter = New<CyRelaxNG2Syntax>();
    TyEvents events;
    events.Attach(converter);
    Ref<IyXMLErr> error;
    const QString url = DataURL(QStringLiteral("missing.rng"));
    // This overload gets no stream, so the converter has to fetch the URL itself, and the load is
    // what fails. Convert passes the text along and cannot reach this error.
    EXPECT_FALSE(
        converter->TranslateURL(QStringLiteral("22.7"), QString(), url, New<CyBlobByMemory>(), nullptr, error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getReason(),
              QStringLiteral("Cannot load Relax NG Schema \"%1\".\r\nPlease make sure the computer is "
                             "connected to the Internet.")
                  .arg(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(url)));
    // Not even "open" is raised, in contrast to a schema that loads and fails later, which has
    // raised "open" by then.
    EXPECT_TRUE(events.Seen.isEmpty());
}

// The outcome as plain copies, valid after the converter, its handlers and the blob are gone.
// Result has no default value and means something only once Convert has filled the struct.
struct TyConverted {
    bool Result;
    Ref<IyXMLErr> Error;
    QStringList Events;
    QByteArray Stored;
};

TyConverted Convert(const QByteArray &Schema, const QString &URL = DataURL(QStringLiteral("main.rng"))) {
    const Ref<IyRelaxNG2Syntax> converter = New<CyRelaxNG2Syntax>();
    TyEvents events;
    events.Attach(converter);
    const Ref<IyBlob> blob = New<CyBlobByMemory>();
    TyConverted c;
    // The schema is read from the stream; the URL serves as its address, against which an href
    // such as inc-base.rng is resolved, and as the URL in events and error locations.
    c.Result = converter->TranslateURL(QStringLiteral("22.7"), QStringLiteral("urn:target"), URL, StreamOf(Schema),
                                       blob, nullptr, c.Error);
    c.Events = events.Seen;
    // Read after a failure as well, which lets a test check that a failed conversion has left the
    // blob empty.
    c.Stored = BytesOf(blob);
    return c;
}

TEST(RelaxNG2Syntax, FailuresStoreNothingAndRaiseOnlyOpen) {
    // The foo of the last case takes over the default namespace that Grammar declares, so it
    // counts as an unknown RELAX NG instruction and not as a foreign element.
    const struct {
        QByteArray Schema;
        QString Reason;
    } cases[] = {
        // A root outside the structure namespace is no pattern at all.
        {"<element name=\"r\"><text/></element>",
         QStringLiteral("Cannot find grammar in Relax NG Schema \"%1\".")
             .arg(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(DataURL(QStringLiteral("main.rng"))))},
        {Grammar("<start><list><text/></list></start>"), QStringLiteral("Instruction in unsupported context: \"\".")},
        {Grammar("<start><foo/></start>"), QStringLiteral("Unsupported instruction \"foo\".")},
    };
    const QString url = DataURL(QStringLiteral("main.rng"));
    for (const auto &c : cases) {
        const TyConverted converted = Convert(c.Schema);
        EXPECT_FALSE(converted.Result);
        ASSERT_TRUE(converted.Error);
        EXPECT_EQ(converted.Error->getReason(), c.Reason);
        EXPECT_EQ(converted.Error->getLocation()->getURL(), url);
        // The whole list is compared: exactly one "open", and no "close" after a failure.
        EXPECT_EQ(converted.Events, QStringList{QStringLiteral("open ") + url});
        EXPECT_TRUE(converted.Stored.isEmpty());
    }
}

TEST(RelaxNG2Syntax, RecordsSchemaFilesSortedAndNamespacePrefixes) {
    // The includes stand in the order second, base, so the sorted result cannot come from document
    // order. The prefix q is not declared in this text, so its entry has to come from an included
    // schema.
    const TyConverted c = Convert(Grammar("<include href=\"inc-second.rng\"/><include href=\"inc-base.rng\"/>"
                                          "<start><element name=\"p:e\"><ref name=\"second\"/></element></start>",
                                          "xmlns:p=\"urn:p\""));
    ASSERT_TRUE(c.Result) << (c.Error ? c.Error->getReason().toStdString() : "");
    const QString url = DataURL(QStringLiteral("main.rng"));
    EXPECT_EQ(c.Events, (QStringList{QStringLiteral("open ") + url, QStringLiteral("close ") + url}));
    // The stored bytes are parsed again, which also shows that they are well-formed XML. The file
    // name is only the address given to the DOM, as the content comes from the stream.
    const Ref<IyDOMDocument> grammar = CreateDOMDocument(false);
    ASSERT_TRUE(grammar->Load(StreamOf(c.Stored), QStringLiteral("file:///g.syn")));
    const Ref<IyDOMNode> root = grammar->getDocumentElement();
    EXPECT_EQ(ChildValues(Find(root, QStringLiteral("schemas")), "url"),
              QStringList({DataURL(QStringLiteral("inc-base.rng")), DataURL(QStringLiteral("inc-second.rng")), url})
                  .join(u','));
    EXPECT_EQ(Tree(Find(root, QStringLiteral("namespacePrefixes"))),
              u"namespacePrefixes(namespacePrefix[uri=urn:p;prefix=p],namespacePrefix[uri=urn:q;prefix=q])");
    EXPECT_TRUE(Find(root, QStringLiteral("elements"))->getXML().contains(QStringLiteral("{urn:p}e")));
}

TEST(RelaxNG2Syntax, APatternAtTheRootConvertsAsTheStartOfAGrammar) {
    // Elements lists the declarations at the top level of the grammar only. In the first case b
    // stands inside a and is therefore missing from the expected names, as is the second element
    // of the case with white space in its names.
    const struct {
        const char *What;
        QByteArray Schema;
        const char *Elements;
    } cases[] = {
        {"element",
         "<element name=\"a\" xmlns=\"http://relaxng.org/ns/structure/1.0\"><element name=\"b\"><text/>"
         "</element></element>",
         "a"},
        {"choice",
         "<choice xmlns=\"http://relaxng.org/ns/structure/1.0\"><element name=\"a\"><empty/></element>"
         "<element name=\"b\"><empty/></element></choice>",
         "a,b"},
        {"prefixed element",
         "<r:element name=\"a\" ns=\"urn:x\" xmlns:r=\"http://relaxng.org/ns/structure/1.0\">"
         "<r:empty/></r:element>",
         "{urn:x}a"},
        {"grammar", Grammar("<start><element name=\"a\"><empty/></element></start>"), "a"},
        // jing takes the chain as well (RelaxNGJingTest).
        {"an externalRef to a document that is an externalRef in turn",
         Grammar("<start><externalRef href=\"ext-chain.rng\"/></start>"), "{urn:chain}x"},
        // Names are read without the white space around them.
        {"names with white space",
         Grammar("<start><element name=\" a \"><element><name>\n  b\t</name><empty/></element></element></start>"),
         "a"},
        {"a ref with white space",
         Grammar("<start><ref name=\" d \"/></start><define name=\"d\"><element "
                 "name=\"a\"><attribute name=\" x \"/></element></define>"),
         "a"},
    };
    for (const auto &c : cases) {
        const TyConverted converted = Convert(c.Schema);
        // An ASSERT leaves the whole test, so the cases after a failing one are not run; c.What
        // tells which one it was.
        ASSERT_TRUE(converted.Result) << c.What << ": "
                                      << (converted.Error ? converted.Error->getReason().toStdString() : "");
        const Ref<IyDOMDocument> grammar = CreateDOMDocument(false);
        ASSERT_TRUE(grammar->Load(StreamOf(converted.Stored), QStringLiteral("file:///g.syn"))) << c.What;
        EXPECT_EQ(ChildValues(Find(grammar->getDocumentElement(), QStringLiteral("elements")), "name"),
                  QString::fromUtf8(c.Elements))
            << c.What;
    }
}

// ---------------------------------------------------------------------------
// Faults

// A define that reaches itself through refs, directly or through a longer
// chain, ends: in the visitors, in the datatype search and in the values.
TEST(RelaxNGFaults, DefinesThatReachThemselvesEnd) {
    // The define a refers to itself directly, and b reaches itself through c. The attribute t
    // leads into the first loop and the content of r into the second, so the conversion meets
    // both.
    const QByteArray schema = Grammar(
        "<start><element name=\"r\"><attribute name=\"t\"><ref name=\"a\"/></attribute><ref "
        "name=\"b\"/></element></start>"
        "<define name=\"a\"><ref name=\"a\"/></define>"
        "<define name=\"b\"><ref name=\"c\"/></define><define name=\"c\"><ref name=\"b\"/></define>");
    const TyConverted c = Convert(schema);
    EXPECT_TRUE(c.Result);
    // Conversion alone would not tell which search ended, so the two queries are also called
    // directly. The loop yields no datatype, and an empty set rather than null for the values.
    const TySimplified s = Simplify(schema);
    const Ref<IyRef2DefineCache> cache = New<CyRef2DefineCache>(s.Root);
    const Ref<IyDOMNode> attribute = Pattern(s.Root, QStringLiteral("attribute"), QStringLiteral("t"));
    TyRelaxNGDatatype d;
    EXPECT_FALSE(GetDatatype(cache, attribute, d));
    EXPECT_EQ(GetEnumerations(cache, attribute)->getCount(), 0);
}

TEST(RelaxNGFaults, ARefChainOfAHundredThousandFailsCleanlyOnAWorkerThread) {
    QByteArray schema = "<grammar xmlns=\"http://relaxng.org/ns/structure/1.0\"><start><ref name=\"d0\"/></start>";
    const int count = 100000;
    // Writes d0 to d99999, each referring to the next one. The last, d100000, is added after the
    // loop and holds an element, so no ref is unresolved and nothing is circular: only the depth
    // can make this schema fail.
    for (int i = 0; i < count; ++i)
        schema += "<define name=\"d" + QByteArray::number(i) + "\"><ref name=\"d" + QByteArray::number(i + 1) +
                  "\"/></define>";
    schema += "<define name=\"d" + QByteArray::number(count) + "\"><element name=\"x\"><empty/></element></define>";
    schema += "</grammar>";
    TyConverted c;
    // On the stack of a second thread, recursion without a limit would bring down the whole test
    // program instead of failing one test. The lambda writes c by reference, so c may be read only
    // after join.
    std::thread worker([&] { c = Convert(schema); });
    worker.join();
    EXPECT_FALSE(c.Result);
    ASSERT_TRUE(c.Error);
    EXPECT_EQ(c.Error->getReason(), u"The refs of the Relax NG Schema nest more than 250 deep.");
}

TEST(RelaxNGFaults, NamesWithQuotesAreNeverWrittenIntoXPath) {
    // The parser turns &quot; into a plain quote, so the names really contain one. An XPath 1.0
    // string literal cannot escape its own delimiter, and a name pasted into one would break the
    // expression. The two equal f elements in the choice make the visitors deal with a repeated
    // name of this kind.
    const TyConverted c = Convert(
        Grammar("<start><element name=\"e\" ns=\"urn:&quot;q\"><choice><element name=\"f\" "
                "ns=\"urn:&quot;q\"><empty/></element>"
                "<element name=\"f\" ns=\"urn:&quot;q\"><empty/></element></choice></element></start>"));
    ASSERT_TRUE(c.Result) << (c.Error ? c.Error->getReason().toStdString() : "");
    const Ref<IyDOMDocument> grammar = CreateDOMDocument(false);
    ASSERT_TRUE(grammar->Load(StreamOf(c.Stored), QStringLiteral("file:///g.syn")));
    // Find compares strings and uses no XPath, so the check itself does not stumble over the
    // quote.
    EXPECT_TRUE(Find(grammar->getDocumentElement(), QStringLiteral("element"), QStringLiteral("{urn:\"q}e")));
}

} // namespace
