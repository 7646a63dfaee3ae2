// The grammar writer and its completion: the frame of a grammar file, the
// item operations, the pending annotation texts and what Flush makes of the
// builder's DOM (markers, substitution groups, simplification, default
// types, FLAT lists, xslt copies, built-in datatypes, sorting, saving).
#include "GrammarFixture.h"

#include "DOM/MSXML/DOMTree.h"
#include "Support/TestPaths.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/XMLErr_y.h"
#include "XMLSyntax/DTD2Syntax_xT.h"
#include "XMLSyntax/RelaxNG2Syntax_y.h"
#include "XMLSyntax/XMLSyntaxFormat_y.h"
#include "XMLSyntax/XSD2Syntax_xT.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace GrammarFixture;

namespace {

// A global element whose inline complex type holds the content model.
Ref<IyDOMNode> Complex(const Ref<TxXMLSyntaxWriter> &W, const QString &Name = QStringLiteral("e")) {
    // The element gets no type name, since the inline type made next supplies the type. In that
    // type item 1 is "model" and its first child is "complex", the parent for groups and
    // references.
    Ref<IyDOMNode> element = W->CreateElement(W->getElements(), Name, QString(), QString());
    Ref<IyDOMNode> type = W->CreateComplexType(element, false, false, QString(), false);
    return type->getChildNodes()->getItem(1)->getFirstChild();
}

// The complex model of the global element Name in the grammar as it stands:
// nodes taken before a Flush belong to the tree the writer had then.
Ref<IyDOMNode> ComplexOf(const Ref<TxXMLSyntaxWriter> &W, const QString &Name = QStringLiteral("e")) {
    // This works for a global element whose first child is its inline complex type. The results
    // are not checked for null, so the name has to exist.
    const Ref<IyDOMNode> element = W->getElement(Name);
    return element->getFirstChild()->getChildNodes()->getItem(1)->getFirstChild();
}

// Gives the first type of that name whatever its kind, or null. Where a simple and a complex type
// share a name, the caller must walk the list itself.
Ref<IyDOMNode> TypeNamed(const Ref<IyDOMNode> &Types, const QString &Name) {
    for (Ref<IyDOMNode> c = Types->getFirstChild(); c; c = c->getNextSibling())
        if (Attr(c, "name") == Name)
            return c;
    return nullptr;
}

} // namespace

TEST(XMLSyntaxWriterTest, RootCarriesEscapedValuesAndReducedURLs) {
    // A namespace or URL holding "&" or a quote still gives a grammar.
    auto w = New<TxXMLSyntaxWriter>(nullptr, nullptr, QStringLiteral("22.7"), QStringLiteral("urn:a&b\"c'"),
                                    QStringLiteral("http://user:pw@host.example:8080/d/s%20x.xsd?q=1#frag"),
                                    QStringLiteral("file:///x/a&b.dtd"), TyXMLSyntaxWriterSchemaType::swXMLSchema);
    // The root and its sections exist as soon as the writer does; nothing has been created or
    // flushed yet.
    Ref<IyDOMNode> root = w->getSyntax();
    EXPECT_EQ(Attr(root, "namespace"), u"urn:a&b\"c'");
    // User, password, query and fragment are dropped from the URL. The port stays, and "%20" stays
    // escaped.
    EXPECT_EQ(Attr(root, "schemaURL"), u"http://host.example:8080/d/s%20x.xsd");
    EXPECT_EQ(Attr(root, "systemID"), u"file:///x/a&b.dtd");
    EXPECT_EQ(Attr(root, "version"), u"22.7");
    // The id is a GUID in braces with upper-case hex digits. It is new for each grammar, so the
    // tests that compare whole files have to cut it out first.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
            .match(Attr(root, "id"))
            .hasMatch());
    // An identifier that was not given is left out altogether, not written as an empty attribute.
    EXPECT_FALSE(root.as<IyDOMElement>()->hasAttribute(QStringLiteral("publicID")));
    // The eight sections are made in this fixed order. They are present even when empty, so
    // builders and readers need not check for them.
    EXPECT_EQ(ChildShapes(root), u"attributes,elements,entities,namespaces,namespacePrefixes,schemas,types,xslt");
}

TEST(XMLSyntaxWriterTest, FailureFormByteForByte) {
    // A failure file has a byte order mark, CRLF line ends, indentation and no line end at its
    // close. A finished grammar has none of these marks, so the two forms must not share
    // expectations.
    const QByteArray expected =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<syntax version=\"22.7\">\r\n"
        "  <error>a &lt; b &amp; c &gt; d</error>\r\n</syntax>";
    EXPECT_EQ(FormatXMLSyntaxFailure(QStringLiteral("22.7"), QStringLiteral("a < b & c > d")), expected);
    // It is never a valid grammar, yet its version is read.
    Ref<TxXMLSyntax> failure = SyntaxOf(expected);
    // A reader can thus tell a failed translation from a grammar and still see which version made
    // it.
    EXPECT_FALSE(failure->getIsValid());
    EXPECT_EQ(failure->getVersion(), u"22.7");
}

TEST(XMLSyntaxWriterTest, EnumeratedTypes) {
    auto w = NewWriter();
    Ref<IyDOMNode> a = w->CreateAttribute(w->getAttributes(), QStringLiteral("a"), QStringLiteral("optional"), {}, {});
    // The text form of a value list needs its parentheses. Without them the call gives null and
    // leaves the context as it was, which the next line checks.
    EXPECT_FALSE(w->CreateSimpleTypeEnumerated(a, QString(), QStringLiteral("a|b")));
    EXPECT_FALSE(a->hasChildNodes());
    // The empty text between the two bars counts as a value, so "(a||b)" gives three: "a", "" and
    // "b".
    Ref<IyDOMNode> e = w->CreateSimpleTypeEnumerated(a, QString(), QStringLiteral("(a||b)"));
    EXPECT_EQ(ChildValues(e, "value"), u"a,,b");
    EXPECT_EQ(Shape(a.as<IyDOMElement>()->getFirstChild()),
              u"simpleType(enumeratedType(enumeration,enumeration,enumeration))");
    // A default outside the values joins them.
    Ref<IyDOMNode> c = w->CreateAttribute(w->getAttributes(), QStringLiteral("c"), QStringLiteral("optional"), {},
                                          QStringLiteral("c"));
    // The default "c" is not in the list, so it is added after "a" and "b"; otherwise the
    // attribute's own default would not be valid.
    EXPECT_EQ(ChildValues(w->CreateSimpleTypeEnumerated(c, QString(), QStringLiteral("(a|b)")), "value"), u"a,b,c");
    Ref<IyDOMNode> d = w->CreateAttribute(w->getAttributes(), QStringLiteral("d"), QStringLiteral("optional"), {},
                                          QStringLiteral("b"));
    // The values are written sorted, not in the order given. The default "b" is already among
    // them, so it is not added again.
    auto set = New<CyFastStringDictionary>(TyArrayOfString{QStringLiteral("b"), QStringLiteral("a")});
    EXPECT_EQ(ChildValues(w->CreateSimpleTypeEnumerated(d, QStringLiteral("T"), set), "value"), u"a,b");
    // A type without values would allow nothing, so an empty dictionary gives null.
    EXPECT_FALSE(w->CreateSimpleTypeEnumerated(d, QString(), New<CyFastStringDictionary>()));
}

TEST(XMLSyntaxWriterTest, DatatypeRefFacets) {
    auto w = NewWriter();
    // Given in descending order to show that the patterns are written sorted.
    auto patterns = New<CyFastStringDictionary>(TyArrayOfString{QStringLiteral("[b]+"), QStringLiteral("[a]+")});
    // In the length facets "-1" stands for "not given", so the first one writes nothing. As
    // minExclusive the same text is a real bound and is written. Empty strings write nothing.
    Ref<IyDOMNode> d = w->CreateSimpleTypeDatatypeRef(
        w->getTypes(), QStringLiteral("T"), Dt("string"), QStringLiteral("-1"), QStringLiteral("2"), QString(),
        QStringLiteral("-1"), QString(), QString(), QString(), QString(), QStringLiteral("5"), patterns);
    QStringList names;
    Ref<IyDOMNamedNodeMap> attrs = d->getAttributes();
    // The names are collected in the order of the map, so the check covers the order of the
    // attributes as well as their presence.
    for (int32_t i = 0; i < attrs->getLength(); ++i)
        names << attrs->getItem(i)->getNodeName();
    EXPECT_EQ(names.join(u','), u"name,minLength,minExclusive,totalDigits");
    EXPECT_EQ(Attr(d, "minExclusive"), u"-1");
    EXPECT_EQ(ChildValues(d->getFirstChild(), "value"), u"[a]+,[b]+");
    // The call returns the datatypeRef, whose own name is the base type. The name of the new type
    // stands on its parent, the simpleType.
    EXPECT_EQ(Attr(d->getParentNode(), "name"), u"T");
}

TEST(XMLSyntaxWriterTest, ItemOperations) {
    auto w = NewWriter();
    // anyType never names an attribute's type.
    Ref<IyDOMNode> a = w->CreateAttribute(w->getAttributes(), QStringLiteral("a"), QString(), Dt("anyType"), {});
    EXPECT_EQ(Attr(a, "type"), Dt("anySimpleType"));
    // The use was given as an empty string, and the attribute is written all the same.
    EXPECT_TRUE(a.as<IyDOMElement>()->hasAttribute(QStringLiteral("use")));
    // Wildcards are named apart; without a context they stay loose.
    QStringList anyNames;
    // A wildcard needs a name of its own like any other entry. The leading space keeps it apart
    // from real element names, which cannot hold one, and each further wildcard gets one more
    // underscore.
    for (int i = 0; i < 3; ++i)
        anyNames << Attr(w->CreateAny(nullptr, {QStringLiteral("urn:x"), QStringLiteral("##local")}, {}), "name");
    EXPECT_EQ(anyNames, QStringList({QStringLiteral(" "), QStringLiteral(" _"), QStringLiteral(" __")}));
    // The first list holds the excluded namespaces and the second the included ones. Their entries
    // are joined by spaces.
    Ref<IyDOMNode> any = w->CreateAny(nullptr, {QStringLiteral("urn:x"), QStringLiteral("##local")}, {});
    EXPECT_EQ(Attr(any, "excludeURI"), u"urn:x ##local");
    EXPECT_EQ(Attr(any, "includeURI"), u"");
    // zeroOrMore.
    Ref<IyDOMNode> r = w->CreateRepetition(nullptr, 0, -1);
    // A maximum of -1 means that there is no upper limit.
    EXPECT_EQ(Attr(r, "min") + u'/' + Attr(r, "max"), u"0/-1");
    // Entities keep their value with white space collapsed.
    EXPECT_EQ(Attr(w->CreateEntity(QStringLiteral("e"), QStringLiteral(" \t x \r\n y  ")), "value"), u"x y");
    // One namespace and one prefix per URI; the first prefix given wins.
    EXPECT_TRUE(w->CreateNamespace(QStringLiteral("urn:p\"q")));
    // A second entry for the same URI is refused with null, and so is an empty URI. Builders may
    // therefore call this for each namespace they meet without checking first.
    EXPECT_FALSE(w->CreateNamespace(QStringLiteral("urn:p\"q")));
    EXPECT_FALSE(w->CreateNamespace(QString()));
    // An empty prefix is refused and does not use up the URI: the next call still gets its prefix
    // in.
    EXPECT_FALSE(w->CreateNamespacePrefix(QStringLiteral("urn:p"), QString()));
    EXPECT_TRUE(w->CreateNamespacePrefix(QStringLiteral("urn:p"), QStringLiteral("p")));
    // The URI has its prefix already, so "q" is dropped, and the list below still holds just "p".
    EXPECT_FALSE(w->CreateNamespacePrefix(QStringLiteral("urn:p"), QStringLiteral("q")));
    EXPECT_EQ(ChildValues(w->getNamespacePrefixes(), "prefix"), u"p");
    // Unlike a namespace, a schema with an empty URL is accepted. It is still taken once.
    EXPECT_TRUE(w->CreateSchema(QString()));
    EXPECT_FALSE(w->CreateSchema(QString()));
    Ref<IyDOMNode> e = w->CreateElement(w->getElements(), QStringLiteral("x'y\"z"), QString(), QString());
    // The name holds both kinds of quotes, so the lookup must not depend on quoting it in a query.
    EXPECT_TRUE(w->getElement(QStringLiteral("x'y\"z")) == e);
    EXPECT_FALSE(w->getElement(QStringLiteral("x")));
    // The type reference is an attribute of the context, not a new child, so the context itself is
    // returned.
    EXPECT_TRUE(w->CreateTypeRef(e, QStringLiteral("T")) == e);
    EXPECT_EQ(Attr(e, "type"), u"T");
}

TEST(XMLSyntaxWriterTest, PendingAnnotationsAreTakenOnce) {
    auto w = NewWriter();
    Ref<IyDOMNode> elements = w->getElements();
    // The texts wait in the writer until the next element is created. Builders must write them
    // before that call, not after it.
    w->WriteElementAnnotation(QStringLiteral("  Hello\r\n  world "));
    w->WriteElementDocumentation(QStringLiteral("http://doc.example/e.html"));
    Ref<IyDOMNode> a = w->CreateElement(elements, QStringLiteral("a"), QString(), QString());
    // White space is collapsed and a full stop added: "  Hello\r\n  world " becomes "Hello
    // world.".
    EXPECT_EQ(Attr(a, "annotation"), u"Hello world.");
    EXPECT_EQ(Attr(a, "documentation"), u"http://doc.example/e.html");
    w->WriteElementAnnotation(QStringLiteral("Done!"));
    // A text that already ends with a punctuation mark such as "!" gets no full stop.
    EXPECT_EQ(Attr(w->CreateElement(elements, QStringLiteral("b"), QString(), QString()), "annotation"), u"Done!");
    // A type's text serves a declaration without one of its own, once.
    w->WriteElementTypeAnnotation(QStringLiteral("T."));
    EXPECT_EQ(Attr(w->CreateElement(elements, QStringLiteral("c"), QString(), QString()), "annotation"), u"T.");
    // Both the element's and the type's texts were used up by the elements before, so this one
    // must not inherit any.
    Ref<IyDOMElement> d = w->CreateElement(elements, QStringLiteral("d"), QString(), QString()).as<IyDOMElement>();
    EXPECT_FALSE(d->hasAttribute(QStringLiteral("annotation")));
    EXPECT_FALSE(d->hasAttribute(QStringLiteral("documentation")));
    // The element's own text wins over that of its type. The type's text is used up with it, so
    // the element "f" below gets neither.
    w->WriteElementAnnotation(QStringLiteral("Own"));
    w->WriteElementTypeAnnotation(QStringLiteral("Type"));
    EXPECT_EQ(Attr(w->CreateElement(elements, QStringLiteral("e"), QString(), QString()), "annotation"), u"Own.");
    EXPECT_FALSE(w->CreateElement(elements, QStringLiteral("f"), QString(), QString())
                     .as<IyDOMElement>()
                     ->hasAttribute(QStringLiteral("annotation")));
    // Attribute texts are kept apart from element texts; no URL, no text.
    w->WriteAttributeTypeAnnotation(QStringLiteral("Attr type"));
    // A text that does not parse as a URL is dropped, so the attribute at the end of the test has
    // no documentation.
    w->WriteAttributeDocumentation(QStringLiteral("::no url::"));
    // Creating an element neither takes nor clears the texts waiting for an attribute; "at" below
    // still gets its annotation.
    Ref<IyDOMElement> g = w->CreateElement(elements, QStringLiteral("g"), QString(), QString()).as<IyDOMElement>();
    EXPECT_FALSE(g->hasAttribute(QStringLiteral("annotation")));
    Ref<IyDOMElement> at = w->CreateAttribute(w->getAttributes(), QStringLiteral("at"), QStringLiteral("optional"), {},
                                              {})
                               .as<IyDOMElement>();
    EXPECT_EQ(at->getAttribute(QStringLiteral("annotation")), u"Attr type.");
    EXPECT_FALSE(at->hasAttribute(QStringLiteral("documentation")));
}

TEST(XMLSyntaxWriterTest, WhitespaceRunsBecomeOneSpaceAndAnnotationsFollowEachText) {
    // The runs are made of the XML white space characters: space, tab, CR and LF. The no-break
    // space U+00A0 is text and stays.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"", u""},
        {u"a", u"a"},
        {u"a b", u"a b"},
        {u"a  b", u"a b"},
        {u" a", u"a"},
        {u"a ", u"a"},
        {u"\t\r\n", u""},
        {u"a\tb", u"a b"},
        {u"a \r\n b", u"a b"},
        {u"  x  y  ", u"x y"},
        {u"a\u00A0b", u"a\u00A0b"},
        {u" \n", u""},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(CollapseXMLSyntaxWhitespace(QString::fromUtf16(text)), QString::fromUtf16(expected))
            << QString::fromUtf16(text).toStdString();
    // The same text again, another, an empty one and the first again: each
    // declaration takes the form of the text given last.
    auto w = NewWriter();
    // The text is kept in a variable so that the same string, and later a copy of it, can be
    // handed in again.
    const QString first = QStringLiteral(" One\n two ");
    // A null expectation means that no annotation attribute may be written. The last row differs
    // from the first text in its white space but gives the same result.
    const std::pair<QString, const char16_t *> annotations[] = {
        {first, u"One two."}, {first, u"One two."},          {QStringLiteral("Three!"), u"Three!"},
        {QString(), nullptr}, {QString(first), u"One two."}, {QStringLiteral("One  two"), u"One two."},
    };
    int n = 0;
    for (const auto &[text, expected] : annotations) {
        w->WriteElementAnnotation(text);
        // A new name for each element keeps the declarations apart. Creating the element is what
        // takes the waiting text.
        const Ref<IyDOMElement> e =
            w->CreateElement(w->getElements(), QStringLiteral("e%1").arg(++n), QString(), QString()).as<IyDOMElement>();
        if (expected)
            EXPECT_EQ(e->getAttribute(QStringLiteral("annotation")), QString::fromUtf16(expected)) << n;
        else
            EXPECT_FALSE(e->hasAttribute(QStringLiteral("annotation"))) << n;
    }
}

TEST(XMLSyntaxWriterTest, FlushResolvesMarkersAndSimplifies) {
    // Build gets the writer and the "complex" node of a fresh grammar and fills that node. Each
    // case thus starts from an empty content model.
    struct Case {
        const char *Name;
        std::function<void(const Ref<TxXMLSyntaxWriter> &, const Ref<IyDOMNode> &)> Build;
        const char *Expected; // the children of complex after Flush
    };
    // Lets the cases name their elements with plain literals.
    auto el = [](const Ref<TxXMLSyntaxWriter> &W, const Ref<IyDOMNode> &C, const char *Name) {
        W->CreateElementRef(C, QString::fromUtf8(Name));
    };
    const Case cases[] = {
        {"a choice of a sequence of two markers disappears",
         [](auto W, auto C) {
             // A NIL marker stands for empty content. The sequence is empty once both are gone,
             // and then so is the choice around it, so nothing remains.
             Ref<IyDOMNode> s = W->CreateGroup(W->CreateGroup(C, QStringLiteral("choice")), QStringLiteral("sequence"));
             W->CreateGroup(s, QStringLiteral("NIL"));
             W->CreateGroup(s, QStringLiteral("NIL"));
         },
         ""},
        {"a choice of a marker and a becomes an optional a",
         [&](auto W, auto C) {
             // Choosing between nothing and "a" is the same as an optional "a", so the marker may
             // not simply be deleted: that would make "a" required.
             Ref<IyDOMNode> ch = W->CreateGroup(C, QStringLiteral("choice"));
             W->CreateGroup(ch, QStringLiteral("NIL"));
             el(W, ch, "a");
         },
         "optional(elementRef[a])"},
        {"nested sequences become one",
         [&](auto W, auto C) {
             // The inner children move up to the place of their group, before "c". Putting them at
             // the end would change the order the model demands.
             Ref<IyDOMNode> outer = W->CreateGroup(C, QStringLiteral("sequence"));
             Ref<IyDOMNode> inner = W->CreateGroup(outer, QStringLiteral("sequence"));
             el(W, inner, "a");
             el(W, inner, "b");
             el(W, outer, "c");
         },
         "sequence(elementRef[a],elementRef[b],elementRef[c])"},
        {"an optional with one child stays",
         [&](auto W, auto C) { el(W, W->CreateGroup(C, QStringLiteral("optional")), "a"); }, "optional(elementRef[a])"},
        {"a repetition inside a repetition unwraps",
         [&](auto W, auto C) { el(W, W->CreateRepetition(W->CreateRepetition(C, 0, -1), 1, 1), "a"); },
         "repetition(elementRef[a])"},
        {"empty groups vanish inside out",
         [&](auto W, auto C) {
             // The choice has no children and goes first. That empties the interleave, which goes
             // next, and leaves the sequence with "a" alone, so it unwraps too. One pass from the
             // outside in would miss this.
             Ref<IyDOMNode> s = W->CreateGroup(C, QStringLiteral("sequence"));
             W->CreateGroup(W->CreateGroup(s, QStringLiteral("interleave")), QStringLiteral("choice"));
             el(W, s, "a");
         },
         "elementRef[a]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto w = NewWriter();
        Ref<IyDOMNode> complex = Complex(w);
        c.Build(w, complex);
        w->Flush();
        // The model is looked up again by name, as the node taken before Flush need not be the one
        // in the finished tree.
        EXPECT_EQ(ChildShapes(ComplexOf(w)), QString::fromUtf8(c.Expected));
        // Markers are a tool for the builder and may not reach the file, at whatever depth they
        // were put.
        EXPECT_TRUE(SelectXMLSyntaxDescendants(w->getSyntax(), QStringLiteral("NIL")).empty());
        EXPECT_TRUE(Reloaded(w)->getIsValid());
    }
}

TEST(XMLSyntaxWriterTest, NodesFlushTakesOutStayUsableAndTheDOMHoldsTheGrammar) {
    // Flush finishes the grammar in the builder's own tree: nodes a builder
    // still holds may leave it, and must stay sound objects.
    auto w = NewWriter();
    Ref<IyDOMNode> complex = Complex(w);
    Ref<IyDOMNode> choice = w->CreateGroup(complex, QStringLiteral("choice"));
    Ref<IyDOMNode> marker = w->CreateGroup(choice, QStringLiteral("NIL"));
    Ref<IyDOMNode> a = w->CreateElementRef(choice, QStringLiteral("a"));
    // This sequence holds just a repetition without content, so both are removed and each ends up
    // without a parent.
    Ref<IyDOMNode> empty = w->CreateGroup(complex, QStringLiteral("sequence"));
    Ref<IyDOMNode> repetition = w->CreateRepetition(empty, 0, -1);
    w->Flush();
    EXPECT_EQ(marker->getNodeName(), u"NIL");
    EXPECT_FALSE(marker->getParentNode());
    // The removed sequence has lost its child as well: groups are taken out from the inside, one
    // by one.
    EXPECT_EQ(Shape(empty), u"sequence");
    EXPECT_FALSE(empty->getParentNode());
    EXPECT_FALSE(repetition->getParentNode());
    EXPECT_EQ(Shape(a), u"elementRef[a]");
    // The DOM holds the finished grammar, without asking for it anew.
    EXPECT_EQ(ChildShapes(complex), u"optional(elementRef[a])");
    // The reference "a" was moved and not copied: the builder's old node is now the child of the
    // new optional.
    EXPECT_EQ(Shape(a->getParentNode()), u"optional(elementRef[a])");
    // The FLAT lists are made by Flush, so finding them here shows that the DOM holds the finished
    // state and not the one before it.
    EXPECT_FALSE(SelectXMLSyntaxDescendants(w->getSyntax(), QStringLiteral("FLAT")).empty());
    EXPECT_TRUE(Reloaded(w)->getIsValid());
}

TEST(XMLSyntaxWriterTest, FlushExpandsSubstitutionGroups) {
    auto w = NewWriter();
    Ref<IyDOMNode> complex = Complex(w);
    w->CreateElementRef(complex, QStringLiteral("h"));
    // The substitutes are given unsorted and "y" twice. The choice lists each name once and in
    // name order, so the order in which a builder meets them does not matter.
    w->AddElementSubstitute(QStringLiteral("h"), QStringLiteral("y"));
    w->AddElementSubstitute(QStringLiteral("h"), QStringLiteral("x"));
    w->AddElementSubstitute(QStringLiteral("h"), QStringLiteral("y"));
    const Ref<IyDOMNode> gone = Complex(w, QStringLiteral("f"));
    w->CreateElementRef(gone, QStringLiteral("abstract"));
    // An abstract element may not appear itself. With no substitute to take its place, the
    // reference goes and the model of "f" is left empty.
    w->AddAbstractElement(QStringLiteral("abstract"));
    w->Flush();
    EXPECT_EQ(ChildShapes(ComplexOf(w)), u"choice(elementRef[x],elementRef[y])");
    EXPECT_EQ(ChildShapes(ComplexOf(w, QStringLiteral("f"))), u"");
    EXPECT_TRUE(Reloaded(w)->getIsValid());
}

TEST(XMLSyntaxWriterTest, FlushCompletesDeclarations) {
    auto w = NewWriter();
    // The two declarations of "lang" differ in type and use, so the checks below can tell which of
    // them was kept.
    w->CreateAttribute(w->getAttributes(), QStringLiteral("lang"), QStringLiteral("optional"), Dt("string"), {});
    w->CreateAttribute(w->getAttributes(), QStringLiteral("b"), QStringLiteral("optional"), {}, {});
    w->CreateAttribute(w->getAttributes(), QStringLiteral("lang"), QStringLiteral("mandatory"), Dt("token"), {});
    w->CreateElement(w->getElements(), QStringLiteral("plain"), QString(), QString());
    w->CreateElement(Complex(w, QStringLiteral("withType")), QStringLiteral("b"), QString(), QString());
    w->Flush();
    const Ref<IyDOMNode> attributes = w->getAttributes();
    const Ref<IyDOMNode> plain = w->getElement(QStringLiteral("plain"));
    // The first "lang" stays; untyped declarations get the ur-types.
    EXPECT_EQ(ChildValues(attributes, "name"), u"b,lang");
    EXPECT_EQ(ChildValues(attributes, "type"), Dt("anySimpleType") + u',' + Dt("string"));
    // The first declaration is kept whole; "mandatory" from the second one is not merged into it.
    EXPECT_EQ(Attr(attributes->getLastChild(), "use"), u"optional");
    EXPECT_EQ(Attr(plain, "type"), Dt("anyType"));
    Ref<IyDOMElement> withType = w->getElement(QStringLiteral("withType")).as<IyDOMElement>();
    // An inline type already says what the element holds, so no type attribute may be added beside
    // it.
    EXPECT_FALSE(withType->hasAttribute(QStringLiteral("type")));
}

TEST(XMLSyntaxWriterTest, FlushAddsFLATListsAndXSLTCopies) {
    auto w = NewWriter();
    // The sequence gets the name "b" three times: as an element with a type, as a reference and as
    // an element with an inline type. These compete for one entry in the FLAT list.
    Ref<IyDOMNode> s = w->CreateGroup(Complex(w, QStringLiteral("e")), QStringLiteral("sequence"));
    w->CreateElement(s, QStringLiteral("b"), QStringLiteral("T1"), QString());
    w->CreateElementRef(s, QStringLiteral("b"));
    Ref<IyDOMNode> inner = w->CreateElement(s, QStringLiteral("b"), QString(), QString());
    w->CreateComplexType(inner, false, false, QString(), false);
    w->CreateAny(s, {}, {QStringLiteral("##any")});
    w->CreateElement(s, QStringLiteral("a"), QStringLiteral("T2"), QString());
    // The global "b" comes after the local ones in the document, which decides the xslt copy
    // below.
    w->CreateElement(w->getElements(), QStringLiteral("b"), QStringLiteral("T3"), QString());
    w->Flush();
    // From "complex" this goes up over "model" to the complexType, whose last child is the FLAT
    // list.
    Ref<IyDOMNode> complexType = ComplexOf(w)->getParentNode()->getParentNode();
    Ref<IyDOMNode> flat = complexType->getLastChild();
    // One entry per name, the elementRef winning over the elements, in name
    // order (the wildcard's leading space sorts first); shallow copies.
    EXPECT_EQ(Shape(flat), u"FLAT(any[ ],element[a],elementRef[b])");
    // The model itself keeps its order and its repeated names; the sorted list is an addition. The
    // inline type of the inner "b" gets an empty FLAT list of its own.
    EXPECT_EQ(ChildShapes(complexType),
              u"attributes,model(complex(sequence(element[b],elementRef[b],element[b](complexType(attributes,model("
              u"complex,simple),FLAT)),any[ ],element[a])),simple),FLAT(any[ ],element[a],elementRef[b])");
    // xslt: one deep copy per element name, the last in document order.
    Ref<IyDOMNode> xslt = w->getXSLT();
    EXPECT_EQ(ChildValues(xslt, "name"), u"a,b,e");
    // Of the declarations of "b" with T1, with an inline type and with T3, the global one is last
    // in the document and wins.
    EXPECT_EQ(Attr(xslt->getChildNodes()->getItem(1), "type"), u"T3");
    // The copy of "e" has its content with it, unlike the shallow entries of a FLAT list.
    EXPECT_TRUE(xslt->getLastChild()->hasChildNodes());
    EXPECT_TRUE(Reloaded(w)->getIsValid());
}

TEST(XMLSyntaxWriterTest, FlushSortsNamesAsTheirUTF16TextsCompare) {
    // A character above U+FFFF sorts before U+E000-U+FFFF in UTF-16 and
    // after them in UTF-8; the grammar keeps the order of the DOM's strings.
    QStringList names = {QStringLiteral("b\uFF21"), QString::fromUcs4(U"b\U00010400"),
                         QStringLiteral("b"),       QStringLiteral("b\u00E9"),
                         QStringLiteral("bZ"),      QString::fromUcs4(U"b\U00010401z"),
                         QStringLiteral("b\uE000")};
    // The same after starts that put the difference deep into a long text.
    for (const QString &name : QStringList(names))
        names << QStringLiteral("{urn:example}") + name << QStringLiteral("{urn:a-long-namespace}") + name;
    // The names are 21 by now: the seven above, and each of them again behind a short and a long
    // namespace.
    auto w = NewWriter();
    Ref<IyDOMNode> s = w->CreateGroup(Complex(w, QStringLiteral("a")), QStringLiteral("sequence"));
    for (const QString &name : names) {
        // Each name is declared globally and in the model of "a", so it has to be sorted in three
        // places: the elements, the FLAT list and the xslt copies.
        w->CreateElement(w->getElements(), name, QString(), QString());
        w->CreateElement(s, name, QString(), QString());
    }
    w->Flush();
    QStringList sorted = names;
    // Qt compares the strings by UTF-16 code units here. U+10400 is stored as D801 DC00 and so
    // sorts before U+E000, while its UTF-8 bytes would put it after.
    sorted.sort(Qt::CaseSensitive);
    const QString expected = sorted.join(u',');
    // The global element "a" sorts before the names starting with "b" or "{". The FLAT list below
    // has no such entry, since "a" is not part of its own content.
    EXPECT_EQ(ChildValues(w->getElements(), "name"), QStringLiteral("a,") + expected);
    EXPECT_EQ(ChildValues(ComplexOf(w, QStringLiteral("a"))->getParentNode()->getParentNode()->getLastChild(), "name"),
              expected)
        << "the FLAT list";
    EXPECT_EQ(ChildValues(w->getXSLT(), "name"), QStringLiteral("a,") + expected);
}

TEST(XMLSyntaxWriterTest, FlushAddsTheBuiltInDatatypes) {
    auto w = NewWriter();
    // One definition under a built-in name and one under a name of its own show that Flush fills
    // gaps and replaces nothing.
    w->CreateSimpleTypeUnknown(w->getTypes(), Dt("string"));
    w->CreateSimpleTypeUnknown(w->getTypes(), QStringLiteral("my"));
    w->Flush();
    Ref<IyDOMNode> types = w->getTypes();
    // The 46 built-in datatypes and "my". The builder's "string" is one of the 46, so it must not
    // be counted twice.
    EXPECT_EQ(types->getChildNodes()->getLength(), 47);
    // The builder's own definition stays and gets the description.
    Ref<IyDOMNode> string = TypeNamed(types, Dt("string"));
    // The type is still the unknownType the builder wrote and not the definition Flush would have
    // added.
    EXPECT_EQ(Shape(string), QStringLiteral("simpleType[") + Dt("string") + QStringLiteral("](unknownType)"));
    EXPECT_EQ(Attr(string, "annotation"), u"XML character string.");
    // An empty Facets text means that the limits of that row are not compared.
    struct Row {
        const char *Name;
        const char *Shape; // with the datatype namespace written as "dt:"
        const char *Facets;
    };
    const Row rows[] = {
        {"anySimpleType", "simpleType[dt:anySimpleType](unknownType)", ""},
        {"anyType", "complexType[dt:anyType](attributes,model(complex(any[ ]),simple),FLAT(any[ ]))", ""},
        {"boolean", "simpleType[dt:boolean](enumeratedType(enumeration,enumeration,enumeration,enumeration))", ""},
        {"byte", "simpleType[dt:byte](datatypeRef[dt:short])", "-128..127"},
        {"unsignedLong", "simpleType[dt:unsignedLong](datatypeRef[dt:nonNegativeInteger])", "..18446744073709551615"},
        {"language", "simpleType[dt:language](datatypeRef[dt:token](patterns(pattern)))", ""},
        {"decimal", "simpleType[dt:decimal](datatypeRef[dt:anySimpleType])", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        Ref<IyDOMNode> t = TypeNamed(types, DT + QString::fromUtf8(row.Name));
        ASSERT_TRUE(t);
        EXPECT_EQ(Shape(t).replace(DT, QStringLiteral("dt:")), QString::fromUtf8(row.Shape));
        // A datatype that Flush adds itself carries no description; just the ones a builder wrote
        // get it, as "string" above.
        EXPECT_FALSE(t.as<IyDOMElement>()->hasAttribute(QStringLiteral("annotation")));
        if (*row.Facets) {
            Ref<IyDOMNode> d = t->getFirstChild();
            // The two limits are joined by "..", so "-128..127" checks both.
            // "..18446744073709551615" says that unsignedLong writes its maximum, 2^64 - 1, and no
            // minimum of its own.
            EXPECT_EQ(Attr(d, "minInclusive") + QStringLiteral("..") + Attr(d, "maxInclusive"),
                      QString::fromUtf8(row.Facets));
        }
    }
    // The path goes from the complexType over "model" and "complex" to the wildcard.
    Ref<IyDOMNode> anyTypeAny =
        TypeNamed(types, Dt("anyType"))->getChildNodes()->getItem(1)->getFirstChild()->getFirstChild();
    EXPECT_EQ(Attr(anyTypeAny, "includeURI") + u'|' + Attr(anyTypeAny, "excludeURI"), u"##any|");
    // All four written forms of a boolean are listed, in sorted order.
    EXPECT_EQ(ChildValues(TypeNamed(types, Dt("boolean"))->getFirstChild(), "value"), u"0,1,false,true");
    // The path goes from the simpleType over datatypeRef and patterns to the first pattern.
    EXPECT_EQ(Attr(TypeNamed(types, Dt("language"))->getFirstChild()->getFirstChild()->getFirstChild(), "value"),
              u"[a-zA-Z]{1,8}(-[a-zA-Z0-9]{1,8})*");
    // Sorted by name, ordinally.
    QStringList names = ChildValues(types, "name").split(u',');
    QStringList sorted = names;
    // QString's "<" compares code units and knows no locale, so the expected order is the same on
    // each machine.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
}

TEST(XMLSyntaxWriterTest, FlushDescribesBuiltInsTheBuilderWrote) {
    // Every description, with its U+FFFD around "+" where the table has it.
    auto w = NewWriter();
    // This makes a simple type named anyType; the complex one of the same name follows.
    for (const char *name : {"byte", "positiveInteger", "anyType"})
        w->CreateSimpleTypeUnknown(w->getTypes(), DT + QString::fromUtf8(name));
    w->CreateComplexType(w->getTypes(), true, false, Dt("anyType"), false);
    w->Flush();
    Ref<IyDOMNode> types = w->getTypes();
    EXPECT_EQ(Attr(TypeNamed(types, Dt("byte")), "annotation"),
              QStringLiteral("127 to -128. Sign is omitted, \uFFFD+\uFFFD assumed. Example: -1, 0, 126, +100."));
    // A row without description changes nothing.
    EXPECT_FALSE(
        TypeNamed(types, Dt("positiveInteger")).as<IyDOMElement>()->hasAttribute(QStringLiteral("annotation")));
    // anyType is looked for as a complex type only.
    int complexAnyTypes = 0;
    // TypeNamed would stop at the first of the two types named anyType, so the list is walked here
    // and the kind compared as well.
    for (Ref<IyDOMNode> c = types->getFirstChild(); c; c = c->getNextSibling())
        if (Attr(c, "name") == Dt("anyType") && c->getNodeName() == u"complexType") {
            ++complexAnyTypes;
            EXPECT_EQ(Attr(c, "annotation"), u"Built-in Complex type definition of Ur-Type.");
        }
    // The builder's complex anyType is enough; Flush must not add a second one beside it.
    EXPECT_EQ(complexAnyTypes, 1);
}

TEST(XMLSyntaxWriterTest, RelaxNGNamespaceComesFromTheFirstGlobalElement) {
    auto w = NewWriter(TyXMLSyntaxWriterSchemaType::swRelaxNGSchema, QStringLiteral("urn:builder"));
    // Created first but sorted last, as "{urn:a}second" comes before "{urn:z}first". Flush must
    // read the namespace before it sorts the elements, or it would find "urn:a".
    w->CreateElement(w->getElements(), QStringLiteral("{urn:z}first"), QString(), QString());
    w->CreateElement(w->getElements(), QStringLiteral("{urn:a}second"), QString(), QString());
    w->Flush();
    EXPECT_EQ(Attr(w->getSyntax(), "namespace"), u"urn:z");
    // Without a global element there is nothing to take the namespace from, so the one given to
    // the writer stays.
    auto empty = NewWriter(TyXMLSyntaxWriterSchemaType::swRelaxNGSchema, QStringLiteral("urn:builder"));
    empty->Flush();
    EXPECT_EQ(Attr(empty->getSyntax(), "namespace"), u"urn:builder");
    // The rule is for RelaxNG alone. A grammar from an XML Schema keeps the namespace it was
    // given, whatever its elements are called.
    auto xsd = NewWriter(TyXMLSyntaxWriterSchemaType::swXMLSchema, QStringLiteral("urn:builder"));
    xsd->CreateElement(xsd->getElements(), QStringLiteral("{urn:z}first"), QString(), QString());
    xsd->Flush();
    EXPECT_EQ(Attr(xsd->getSyntax(), "namespace"), u"urn:builder");
}

TEST(XMLSyntaxWriterTest, FlushSortsAndSavesALoadableGrammar) {
    Ref<IyBlob> blob = New<CyBlobByMemory>();
    auto w = NewWriter(TyXMLSyntaxWriterSchemaType::swXMLSchema, QStringLiteral("urn:a&\"b"), blob);
    // The names come out of order, so each section below has to be sorted to pass.
    for (const char *name : {"c", "a", "b"}) {
        w->CreateElement(w->getElements(), QString::fromUtf8(name), QString(), QString());
        w->CreateEntity(QString::fromUtf8(name), QStringLiteral("v"));
        w->CreateNamespace(QStringLiteral("urn:") + QString::fromUtf8(name));
        w->CreateNamespacePrefix(QStringLiteral("urn:") + QString::fromUtf8(name), QString::fromUtf8(name));
        w->CreateSchema(QStringLiteral("file:///s/") + QString::fromUtf8(name));
    }
    Ref<TxXMLSyntax> syntax = Finish(w, blob);
    ASSERT_TRUE(syntax->getIsValid());
    // The quote and the ampersand have been escaped in the file and read back as they were.
    EXPECT_EQ(syntax->getNamespace(), u"urn:a&\"b");
    EXPECT_EQ(ChildValues(syntax->getGlobalElements(), "name"), u"a,b,c");
    EXPECT_EQ(ChildValues(syntax->getGlobalEntities(), "name"), u"a,b,c");
    EXPECT_EQ(ChildValues(syntax->getGlobalNamespaces(), "uri"), u"urn:a,urn:b,urn:c");
    EXPECT_EQ(ChildValues(syntax->getGlobalNamespacePrefixes(), "prefix"), u"a,b,c");
    EXPECT_EQ(ChildValues(syntax->getGlobalSchemas(), "url"), u"file:///s/a,file:///s/b,file:///s/c");
    const QByteArray bytes = BytesOf(blob);
    // A grammar starts directly with its declaration. There is no byte order mark, unlike in a
    // failure file.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << bytes.left(60).constData();
    EXPECT_EQ(bytes.indexOf("<?xml", 1), -1) << "one declaration";
    // Indentation would add text nodes between the elements for each reader to step over.
    EXPECT_FALSE(bytes.contains("> <")) << "no indentation";
}

TEST(XMLSyntaxWriterTest, FlushSavesTheBytesLibxml2WouldWrite) {
    // Flush writes a plain grammar itself; the bytes must be libxml2's to
    // the last escape, and a tree it cannot write plainly goes to libxml2.
    const struct {
        const char *Name;
        bool WithText;
    } cases[] = {{"plain", false}, {"with a text node", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Ref<IyBlob> blob = New<CyBlobByMemory>();
        // The namespace holds each character that needs care in an attribute: both quotes, the
        // markup characters, tab, LF and CR.
        auto w = NewWriter(TyXMLSyntaxWriterSchemaType::swXMLSchema, QStringLiteral("urn:q\"<>&\t\n\r'"), blob);
        Ref<IyDOMNode> complex = Complex(w, QStringLiteral("e"));
        Ref<IyDOMNode> nested = w->CreateGroup(w->CreateGroup(complex, QStringLiteral("choice")),
                                               QStringLiteral("sequence"));
        // The text mixes a two-byte character, one outside the basic plane, U+FFFD and the markup
        // characters, so both the encoding and the escaping are covered.
        w->WriteElementAnnotation(QStringLiteral("caf\u00E9 \U0001F600 \uFFFD a\"b<c>d&e'f"));
        // The default already looks escaped, but the writer takes it as plain text. Its "&" has to
        // be escaped again, or the value would change when read back.
        w->CreateElement(nested, QStringLiteral("x"), QString(), QStringLiteral("\t\n\r&amp; &#10;"));
        w->CreateElement(nested, QStringLiteral("y"), QString(), QString());
        w->CreateAny(complex, {QString()}, {QStringLiteral("##any")});
        // The builder's own operations put no text into the grammar, so a text node in the
        // entities makes the tree one that Flush cannot write plainly.
        if (c.WithText)
            w->AddChild(w->getEntities(), w->getSyntax()->getOwnerDocument()->createTextNode(QStringLiteral("t<&")));
        w->Flush();
        const QByteArray written = BytesOf(blob);
        // The finished document is saved once more through the DOM's own tree and serves as the
        // measure for the bytes in the blob.
        const QByteArray libxml2 = TyDOMTreeLease(w->getSyntax()->getOwnerDocument()).SaveUTF8();
        EXPECT_EQ(written, libxml2);
        // An apostrophe needs no escape inside double quotes and stays as it is.
        EXPECT_TRUE(written.contains("a&quot;b&lt;c&gt;d&amp;e'f")) << written.constData();
        // Tab, LF and CR are written as character references, since a parser turns the plain
        // characters in an attribute value into spaces.
        EXPECT_TRUE(written.contains("default=\"&#9;&#10;&#13;&amp;amp; &amp;#10;\"")) << written.constData();
        // U+1F600 is a surrogate pair in the string and has to become one sequence of four bytes,
        // not two of three.
        EXPECT_TRUE(written.contains("caf\xC3\xA9 \xF0\x9F\x98\x80")) << written.constData();
    }
}

TEST(XMLSyntaxWriterTest, AGrammarFinishedOutsideTheDOMHasTheBytesOfOneFinishedInIt) {
    // Once a node operation has moved the grammar into the writer's own
    // tree, Flush finishes it there: every step must change that tree as it
    // changes the DOM, and the bytes written must be the same.
    const auto build = [](const Ref<TxXMLSyntaxWriter> &W) {
        const auto group = [&](const Ref<IyDOMNode> &Context, const char *Kind) {
            return W->CreateGroup(Context, QString::fromUtf8(Kind));
        };
        Ref<IyDOMNode> complex = Complex(W);
        // A choice of a marker and "a" has to become an optional; the two lines after it are
        // groups that must vanish.
        Ref<IyDOMNode> choice = group(complex, "choice");
        group(choice, "NIL");
        W->CreateElementRef(choice, QStringLiteral("a"));
        group(group(complex, "sequence"), "NIL");
        group(group(group(complex, "sequence"), "interleave"), "choice");
        W->CreateElementRef(complex, QStringLiteral("h"));
        // The substitutes turn the reference to "h" into a choice of "x" and "y", given here in
        // the wrong order.
        W->AddElementSubstitute(QStringLiteral("h"), QStringLiteral("y"));
        W->AddElementSubstitute(QStringLiteral("h"), QStringLiteral("x"));
        W->WriteElementAnnotation(QStringLiteral("caf\u00E9 \"q\" <t> & \t"));
        W->CreateElement(group(complex, "choice"), QStringLiteral("b"), QStringLiteral("T1"),
                         QStringLiteral("d\"<&\n"));
        // A repetition directly inside another one has to be unwrapped.
        W->CreateElementRef(W->CreateRepetition(W->CreateRepetition(complex, 0, -1), 1, 1), QStringLiteral("c"));
        Ref<IyDOMNode> inner = W->CreateElement(group(complex, "sequence"), QStringLiteral("b"), QString(), QString());
        W->CreateComplexType(inner, false, true, QString(), false);
        W->CreateAny(complex, {QString()}, {QStringLiteral("##any")});
        // The second "lang" below has to be dropped, and the untyped "b" has to get its default
        // type.
        W->CreateAttribute(W->getAttributes(), QStringLiteral("lang"), QStringLiteral("optional"), Dt("string"), {});
        W->CreateAttribute(W->getAttributes(), QStringLiteral("b"), QStringLiteral("optional"), {}, {});
        W->CreateAttribute(W->getAttributes(), QStringLiteral("lang"), QStringLiteral("mandatory"), {}, {});
        // These names sort differently in UTF-16 and UTF-8. The writer's own tree must keep to the
        // order of the DOM's strings.
        for (const QString &name : {QStringLiteral("b\uFF21"), QString::fromUcs4(U"b\U00010400"), QStringLiteral("a")})
            W->CreateElement(W->getElements(), name, QString(), QString());
        W->CreateSimpleTypeEnumerated(W->getTypes(), QStringLiteral("E"), QStringLiteral("(x|y)"));
        W->CreateEntity(QStringLiteral("ent"), QStringLiteral(" v  w "));
        W->CreateNamespace(QStringLiteral("urn:n"));
        W->CreateSchema(QStringLiteral("file:///s.xsd"));
    };
    QByteArray written[2];
    for (const bool inDOM : {true, false}) {
        Ref<IyBlob> blob = New<CyBlobByMemory>();
        auto w = NewWriter(TyXMLSyntaxWriterSchemaType::swXMLSchema, QStringLiteral("urn:q"), blob);
        build(w);
        // Asking for one node is enough to move the whole grammar into the writer's own tree; the
        // returned node itself is not needed.
        if (!inDOM)
            w->AttributesNode();
        w->Flush();
        QByteArray &bytes = written[inDOM ? 0 : 1];
        bytes = BytesOf(blob);
        // The searched text is five characters long, so this points at the first character of the
        // id. When nothing is found, -1 + 5 gives 4, which the check below catches.
        const qsizetype id = bytes.indexOf(" id=\"") + 5;
        ASSERT_GE(id, 5);
        // The value is cut up to its closing quote, since the id differs between the two writers.
        bytes.remove(id, bytes.indexOf('"', id) - id);
    }
    EXPECT_EQ(written[1], written[0]);
    // Equal bytes alone would also pass if both runs had skipped a step, so traces of the steps
    // are looked for: FLAT lists, the optional, the sorted substitutes and the escaped annotation.
    for (const char *expected : {"<FLAT>", "<optional>", "<choice><elementRef name=\"x\"/>", "caf\xC3\xA9 &quot;q"})
        EXPECT_TRUE(written[0].contains(expected)) << expected;
}

TEST(XMLSyntaxWriterTest, NodeOperationsWriteWhatTheDOMOperationsWrite) {
    // The node operations build in the writer's own tree: each must make
    // the elements and attributes, in the order, of its DOM counterpart.
    const auto dictionary = [](TyArrayOfString Values) { return New<CyFastStringDictionary>(Values); };
    const QString none;
    // Finishes the grammar and returns its bytes without the id, which would differ between the
    // two writers.
    const auto finished = [](const Ref<TxXMLSyntaxWriter> &W, const Ref<IyBlob> &Blob) {
        W->Flush();
        QByteArray bytes = BytesOf(Blob);
        const qsizetype id = bytes.indexOf(" id=\"") + 5;
        bytes.remove(id, bytes.indexOf('"', id) - id);
        return bytes;
    };
    // The texts wait in the writer they were given to, so both writers need this call, at the same
    // place before their first element and attribute.
    const auto annotate = [](const Ref<TxXMLSyntaxWriter> &W) {
        W->WriteElementAnnotation(QStringLiteral("An element; \"quoted\" & <tagged>"));
        W->WriteAttributeAnnotation(QStringLiteral("An attribute"));
        W->WriteAttributeDocumentation(QStringLiteral("http://example.org/doc"));
    };

    Ref<IyBlob> domBlob = New<CyBlobByMemory>();
    // No namespace is given. As a RelaxNG grammar it has to take "urn:x" from its global element.
    auto dom = NewWriter(TyXMLSyntaxWriterSchemaType::swRelaxNGSchema, QString(), domBlob);
    {
        Ref<IyDOMNode> type = dom->CreateComplexType(dom->getTypes(), false, true, QStringLiteral("T"), true);
        // The DOM operations return just the type, so its parts are reached by position:
        // "attributes" first, then "model" with "complex" and "simple".
        Ref<IyDOMNode> attributes = type->getFirstChild();
        Ref<IyDOMNode> complex = type->getChildNodes()->getItem(1)->getFirstChild();
        Ref<IyDOMNode> simple = type->getChildNodes()->getItem(1)->getLastChild();
        Ref<IyDOMNode> sequence = dom->CreateGroup(complex, QStringLiteral("sequence"));
        // Neither the choice nor the repetition around it gets content, so Flush has to remove
        // both, in this tree and in the other.
        dom->CreateGroup(dom->CreateRepetition(sequence, 1, -1), QStringLiteral("choice"));
        annotate(dom);
        dom->CreateElement(sequence, QStringLiteral("{urn:x}a"), QStringLiteral("a-type-1"), none);
        dom->CreateAttribute(attributes, QStringLiteral("b"), QStringLiteral("optional"), cXMLSyntaxAnyType, none);
        dom->CreateSimpleTypeEnumerated(
            dom->CreateAttribute(attributes, QStringLiteral("c"), QStringLiteral("mandatory"), none, none), none,
            dictionary({QStringLiteral("y"), QStringLiteral("x")}));
        dom->CreateSimpleTypeDatatypeRef(
            dom->CreateAttribute(attributes, QStringLiteral("d"), QStringLiteral("optional"), none, none), none,
            Dt("token"), none, none, none, none, none, none, none, none, none, nullptr);
        dom->CreateSimpleTypeUnknown(
            dom->CreateAttribute(attributes, QStringLiteral("e"), QStringLiteral("optional"), none, none), none);
        // Of the two length facets the first is "1" and written, while "-1" means not given. The
        // "0" further on is a real value and is written.
        dom->CreateSimpleTypeDatatypeRef(dom->getTypes(), QStringLiteral("facets"), Dt("string"), QStringLiteral("1"),
                                         QStringLiteral("-1"), none, none, QStringLiteral("0"), none, none, none, none,
                                         dictionary({QStringLiteral("a+")}));
        dom->CreateTypeRef(simple, Dt("int"));
        dom->CreateElement(dom->getElements(), QStringLiteral("{urn:x}root"), QStringLiteral("T"), none);
        // The counterpart of RemoveAttributeNode below: an attribute set by CreateComplexType is
        // taken away again.
        complex.as<IyDOMElement>()->removeAttribute(QStringLiteral("textAllowed"));
        dom->CreateNamespace(QStringLiteral("urn:x"));
        dom->CreateNamespacePrefix(QStringLiteral("urn:x"), QStringLiteral("x"));
        dom->CreateSchema(QStringLiteral("file:///s.rng"));
    }

    Ref<IyBlob> nodeBlob = New<CyBlobByMemory>();
    auto node = NewWriter(TyXMLSyntaxWriterSchemaType::swRelaxNGSchema, QString(), nodeBlob);
    {
        // The node operation returns the parts of the type together, so no walk over the children
        // is needed.
        const TxXMLSyntaxWriter::TyComplexTypeNodes type = node->AddComplexTypeNode(node->TypesNode(), false, true,
                                                                                    QStringLiteral("T"), true);
        TyGrammarNode *sequence = node->AddGroupNode(type.Complex, "sequence");
        TyGrammarNode *repetition = node->AddRepetitionNode(sequence, 1, -1);
        node->AddGroupNode(repetition, "choice");
        // The grammar's elements are in no namespace: no step takes the prefix.
        EXPECT_EQ(node->XPathOfNode(repetition, QStringLiteral("d")),
                  u"/syntax/types/complexType/model/complex/sequence/repetition");
        annotate(node);
        node->AddElementNode(sequence, QStringLiteral("{urn:x}a"), QStringLiteral("a-type-1"));
        // The name has to match in full, namespace included: "{urn:x}b" is not there.
        EXPECT_TRUE(node->HasElementNode(sequence, QStringLiteral("{urn:x}a")));
        EXPECT_FALSE(node->HasElementNode(sequence, QStringLiteral("{urn:x}b")));
        node->AddAttributeNode(type.Attributes, QStringLiteral("b"), QStringLiteral("optional"), cXMLSyntaxAnyType);
        node->AddSimpleTypeEnumeratedNode(
            node->AddAttributeNode(type.Attributes, QStringLiteral("c"), QStringLiteral("mandatory"), none),
            dictionary({QStringLiteral("y"), QStringLiteral("x")}));
        // The DOM call above passes an empty type name and empty facets; this shorter form has to
        // write the same.
        node->AddSimpleTypeDatatypeRefNode(
            node->AddAttributeNode(type.Attributes, QStringLiteral("d"), QStringLiteral("optional"), none),
            Dt("token"));
        node->AddSimpleTypeUnknownNode(
            node->AddAttributeNode(type.Attributes, QStringLiteral("e"), QStringLiteral("optional"), none));
        node->AddSimpleTypeDatatypeRefNode(node->TypesNode(), QStringLiteral("facets"), Dt("string"),
                                           QStringLiteral("1"), QStringLiteral("-1"), none, none, QStringLiteral("0"),
                                           none, none, none, none, dictionary({QStringLiteral("a+")}));
        // Sets the type on an existing node, as CreateTypeRef does on the DOM side.
        node->SetTypeNode(type.Simple, Dt("int"));
        node->AddElementNode(node->ElementsNode(), QStringLiteral("{urn:x}root"), QStringLiteral("T"));
        node->RemoveAttributeNode(type.Complex, "textAllowed");
        // Added twice here and once on the DOM side. The bytes can match just because the second
        // call for the same URI adds nothing.
        node->AddNamespaceNode(QStringLiteral("urn:x"));
        node->AddNamespaceNode(QStringLiteral("urn:x"));
        node->AddNamespacePrefixNode(QStringLiteral("urn:x"), QStringLiteral("x"));
        node->AddSchemaNode(QStringLiteral("file:///s.rng"));
    }

    const QByteArray expected = finished(dom, domBlob);
    // The order of elements and attributes counts too, since whole files are compared.
    EXPECT_EQ(finished(node, nodeBlob), expected);
    // Makes sure that the waiting text reached the file at all. It ends with ">" and so also got
    // its full stop.
    EXPECT_TRUE(expected.contains("annotation=\"An element; &quot;quoted&quot; &amp; &lt;tagged&gt;.\""))
        << expected.constData();
    // Asked for after Flush, the DOM holds the finished grammar.
    EXPECT_EQ(ChildValues(node->getElements(), "name"), u"{urn:x}root");
    // The writer was made without a namespace, so this one comes from the global element
    // "{urn:x}root".
    EXPECT_EQ(Attr(node->getSyntax(), "namespace"), u"urn:x");
    EXPECT_TRUE(Reloaded(node)->getIsValid());
}

TEST(XMLSyntaxWriterTest, FlushReplacesTheGrammarFileAtomically) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("g.syn"));
    // A file is already there, so Flush has to replace it and not just create a new one.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // This writer gets a file as its target instead of a blob.
    auto w = New<TxXMLSyntaxWriter>(nullptr, New<CyLocalURL>(New<CyPath>(path)), QStringLiteral("22.7"), QString(),
                                    QString(), QStringLiteral("file:///d.dtd"), TyXMLSyntaxWriterSchemaType::swDTD);
    // A DTD knows no namespaces. The name with its colon is kept as it stands and not split into
    // prefix and local part.
    w->CreateElement(w->getElements(), QStringLiteral("x:a"), QString(), QString());
    w->Flush();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.contains("systemID=\"file:///d.dtd\""));
    EXPECT_TRUE(bytes.contains("<element name=\"x:a\""));
    // The folder holds the grammar alone: no temporary or backup file may be left from the
    // replacement.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("g.syn")});
}

TEST(XMLSyntaxWriterTest, FlushWritesTheSameGrammarFilesAsBefore) {
    // Digests of whole grammar files as the converter wrote them once; the id
    // is fresh each run and the test data folder moves, so both are masked.
    // A changed digest is a changed file: compare the two outputs, and only
    // write the new digest when the change is meant.
    struct Case {
        QString URL;
        const char *Sha256;
    };
    const QString data = QStringLiteral("file://") + TestDataPath("/XMLSyntax/xsd/");
    const Case cases[] = {
        {data + QStringLiteral("main.xsd"), "a09efb935452c4a89c1a1248eeeb4e5c210099f066e6239a3ff4df98105c423f"},
        {data + QStringLiteral("choices.xsd"), "ead9599e07a4840c2963ba7ded3d151fb4dfab807ed1ffcf3f59e3d4bb0f8fd6"},
        {data + QStringLiteral("components.xsd"), "bb2f90e131924ab0827f4719020291b8ca95f44fa422c079637b9b2d56ef4cc8"},
        {data + QStringLiteral("prefixes.xsd"), "8414243aca5e5cb2140f55df6dcd271b06ad224a195d6b9261957f38d4c57445"},
        {QStringLiteral("file:///usr/share/xml/docbook/schema/xsd/5.0/docbook.xsd"),
         "cb3422fed55cb30d9f4cbacadb5a51e464c89bd67a0ec778d14cdcf0aa50aa04"},
    };
    // The converters load their schemas through this opener, so it is set before the loop and
    // taken back after it.
    InstallRedirectorAsMSXMLURLOpener();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.URL.toStdString());
        // A schema that is absent on this machine is passed over and does not fail the test.
        if (!QFile::exists(QUrl(c.URL).toLocalFile()))
            continue; // DocBook is not installed everywhere
        Ref<IyBlob> blob = New<CyBlobByMemory>();
        Ref<IyXMLError> error;
        // EXPECT lets the loop go on to the other schemas and to the uninstall below after a
        // failure.
        EXPECT_TRUE(New<TxXSD2Syntax>()->TranslateURL(QStringLiteral("22.7"), c.URL, blob, nullptr, error));
        QByteArray bytes = BytesOf(blob);
        // The folder's URL is replaced before hashing, so the digest does not depend on where the
        // tests lie.
        bytes.replace(data.toUtf8(), "DATA/");
        const qsizetype id = bytes.indexOf(" id=\"") + 5;
        // The test is for an id that was found: a miss gives -1 + 5 = 4, and then nothing is cut.
        if (id >= 5)
            bytes.remove(id, bytes.indexOf('"', id) - id);
        // The digest is of the sorted tags with the nameless types' numbers
        // out, so it does not hang on the order the walk meets them in.
        QString text = QString::fromUtf8(bytes);
        text.replace(QRegularExpression(QStringLiteral("_NAMELESS_[0-9]+")), QStringLiteral("_NAMELESS_"));
        // Splitting at "><" gives about one entry per tag. Once these are sorted the digest sees
        // which tags there are but not where they stand, so a tag that merely moved goes unnoticed
        // here.
        QStringList tags = text.split(QStringLiteral("><"));
        tags.sort();
        EXPECT_EQ(QCryptographicHash::hash(tags.join(u'\n').toUtf8(), QCryptographicHash::Sha256).toHex().toStdString(),
                  c.Sha256);
    }
    UninstallRedirectorAsMSXMLURLOpener();
}

TEST(XMLSyntaxWriterTest, DTDAndRelaxNGConvertersWriteTheSameBytesAsBefore) {
    // Digests of whole grammar files, byte for byte, with the fresh id and the
    // test data folder masked. A changed digest is a changed file: compare the
    // two outputs, and only write the new digest when the change is meant.
    enum class TyKind { DTD, RelaxNG };
    struct Case {
        TyKind Kind;
        QString Path;
        const char *Sha256;
    };
    const QString data = TestDataPath("/XMLSyntax/");
    const Case cases[] = {
        {TyKind::DTD, data + QStringLiteral("dtd/doc.dtd"),
         "dd1453fd7b4896c2f043ee85c5e0e9b584bb9144e328e27ecedb4297f8e3501b"},
        {TyKind::DTD, data + QStringLiteral("dtd/models.dtd"),
         "17414e10d6ae5c522d5c51d1e2d204447ad6f4554a20558f31109d7840fc21e7"},
        {TyKind::DTD, QStringLiteral("/usr/share/xml/docbook/schema/dtd/4.5/docbookx.dtd"),
         "7a41becd5e92114b9578f2740c37abe0e7f573b651e30d24f36e903cd3b590b1"},
        {TyKind::RelaxNG, data + QStringLiteral("rng/book.rng"),
         "177c2d5f4299bc965c66369cb8462123e6faab1bda3fe635275f997ad170b2a9"},
        {TyKind::RelaxNG, data + QStringLiteral("rng/inc-base.rng"),
         "a2ea1b95ac9f3a157e6a8afac50d617c70bdc94adbc972e08e0b63d5dc3d9fb9"},
        {TyKind::RelaxNG, QStringLiteral("/usr/share/xml/docbook/schema/rng/5.0/docbook.rng"),
         "9fded3a07ea7e2ca7d7f913ebf875240a17b8bcb1bd5f6407b9210f1a3cddf0f"},
        {TyKind::RelaxNG, QStringLiteral("/usr/share/xml/xhtml-relaxng/xhtml.rng"),
         "061a19ad08d94a9f9bbdfe6039ca76bb1166bae877df9d09a5518eb89b8d97e4"},
    };
    InstallRedirectorAsMSXMLURLOpener();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        if (!QFile::exists(c.Path))
            continue; // DocBook and XHTML are not installed everywhere
        // The converters take a URL, and the same conversion is used for the data folder below so
        // that the two texts match when it is masked.
        const QString url = QUrl::fromLocalFile(c.Path).toString();
        Ref<IyBlob> blob = New<CyBlobByMemory>();
        // Both branches write into the same blob, so the masking and the digest below are common
        // to them.
        if (c.Kind == TyKind::DTD) {
            Ref<IyXMLError> error;
            EXPECT_TRUE(New<TxDTD2Syntax>()->TranslateURL(QStringLiteral("22.7"), url, true, blob, nullptr, error));
        } else {
            Ref<IyXMLErr> error;
            EXPECT_TRUE(
                New<CyRelaxNG2Syntax>()->TranslateURL(QStringLiteral("22.7"), QString(), url, blob, nullptr, error));
        }
        QByteArray bytes = BytesOf(blob);
        bytes.replace(QUrl::fromLocalFile(data).toString().toUtf8(), "DATA/");
        const qsizetype id = bytes.indexOf(" id=\"") + 5;
        if (id >= 5)
            bytes.remove(id, bytes.indexOf('"', id) - id);
        // The bytes are hashed as they are, without sorting. A change in the order of the output
        // changes the digest here.
        EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString(), c.Sha256);
    }
    UninstallRedirectorAsMSXMLURLOpener();
}

TEST(XMLSyntaxWriterTest, TheSameSchemaWritesTheSameGrammarOnEveryRun) {
    const QString url = QUrl::fromLocalFile(TestDataPath("/XMLSyntax/xsd/components.xsd")).toString();
    InstallRedirectorAsMSXMLURLOpener();
    // Both runs happen in one process, each with a converter of its own. Anything kept between
    // runs, such as a running number, would show as a difference.
    QByteArray runs[2];
    for (QByteArray &bytes : runs) {
        Ref<IyBlob> blob = New<CyBlobByMemory>();
        Ref<IyXMLError> error;
        ASSERT_TRUE(New<TxXSD2Syntax>()->TranslateURL(QStringLiteral("22.7"), url, blob, nullptr, error));
        bytes = BytesOf(blob);
        const qsizetype id = bytes.indexOf(" id=\"") + 5; // a fresh identifier each time
        if (id >= 5)
            bytes.remove(id, bytes.indexOf('"', id) - id);
    }
    UninstallRedirectorAsMSXMLURLOpener();
    // The schema must have nameless types, or the comparison would say nothing about their
    // numbers. Numbering has to begin again in each run: going on from the first would give the
    // second run other names.
    EXPECT_TRUE(runs[0].contains("_NAMELESS_1"));
    EXPECT_EQ(runs[0], runs[1]);
}
