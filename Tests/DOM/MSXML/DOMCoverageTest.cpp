// Paths of the DOM layer that a fault would break quietly: nodes used after
// their document is gone, edits across documents and namespaces, XPath
// selections through mapped prefixes, what a transformation may reach, the
// SAX events of nested namespaces, where schema errors point, and every
// kind of load failure with its own report.
#include "MSXMLTestSupport.h"

#include "DOM/MSXML/SAXReader.h"
#include "DOM/MSXML/SchemaCollection.h"
#include "DOM/MSXML/XSLTemplate.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Collects what is written.
class CyRecordingOutputStream : public CyObject, public virtual IyOutputStream {
public:
    // Each call appends its bytes undecoded, so Bytes ends up as the whole output in order,
    // whether it came in one piece or many. A test can then check the encoding byte by byte.
    void Write(const void *P, Int64 Count) override { Bytes.append(static_cast<const char *>(P), qsizetype(Count)); }
    QByteArray Bytes;
};

// Converts to UTF-8, so expected values can be plain narrow literals and a failed check prints
// readable text.
std::string S(const QString &Text) { return Text.toStdString(); }

// ---------------------------------------------------------------------------
// Lifetime

TEST(DOMCoverageTest, NodesStayUsableAfterTheirDocumentIsReleased) {
    // Declared outside the block below so that these three outlive doc, the Ref through which the
    // document was made.
    Ref<IyDOMElement> element;
    Ref<IyDOMNode> text;
    Ref<IyDOMAttribute> attribute;
    {
        Ref<IyDOMDocument> doc = ParseXML(
            QStringLiteral("<r xmlns:p=\"urn:p\"><p:a p:k=\"v\">one<b>two</b></p:a></r>"));
        // The wildcard reaches p:a without naming it, so no prefix has to be mapped for the
        // selection.
        element = doc->selectSingleNode(QStringLiteral("/r/*")).as<IyDOMElement>();
        text = element->getFirstChild();
        attribute = element->getAttributeNode(QStringLiteral("p:k"));
    }
    // The last outside reference to the document is gone; its nodes are not.
    ASSERT_TRUE(element && text && attribute);
    // The text of an element joins that of its descendants: "one" directly, then "two" from inside
    // b.
    EXPECT_EQ(S(element->getText()), "onetwo");
    EXPECT_EQ(S(element->getNamespaceURI()), "urn:p");
    EXPECT_EQ(S(text->getNodeValue()), "one");
    EXPECT_EQ(S(attribute->getNamespaceURI()), "urn:p");
    // Both sides are compared as Ref<IyDOMNode>, so this checks that the owner is the very node
    // held here, not an equal copy.
    EXPECT_TRUE(attribute->getOwnerElement() == Ref<IyDOMNode>(element));
    // The way back up must work too: a held node still leads to its document and, from there, down
    // to itself.
    Ref<IyDOMDocument> owner = element->getOwnerDocument();
    ASSERT_TRUE(owner);
    EXPECT_TRUE(owner->getDocumentElement()->getFirstChild() == Ref<IyDOMNode>(element));

    // Changes still work, and the nodes move on to a document of their own.
    element->setAttribute(QStringLiteral("n"), QStringLiteral("1"));
    text->setNodeValue(QStringLiteral("uno"));
    // Gives up the reference just obtained, so the move below again starts with nothing but the
    // nodes held.
    owner = nullptr;
    Ref<IyDOMDocument> other = ParseXML(QStringLiteral("<o/>"));
    // The element goes straight into another document, with no import or clone step before it.
    other->getDocumentElement()->appendChild(Ref<IyDOMNode>(element));
    // The declaration of p stood on r, which is left behind, so the moved element has to carry its
    // own. The new attribute n and the changed text show that the edits made before the move came
    // along.
    EXPECT_EQ(S(other->getDocumentElement()->getXML()),
              "<o><p:a xmlns:p=\"urn:p\" p:k=\"v\" n=\"1\">uno<b>two</b></p:a></o>");
    // The text node was never passed to appendChild. Its owner changes because it sits inside the
    // moved subtree, so handles to descendants must follow as well.
    EXPECT_TRUE(text->getOwnerDocument() == other);
}

TEST(DOMCoverageTest, ADocumentReloadedUnderHeldNodesLeavesThemWhole) {
    // Held nodes must survive their document being filled again, which differs from the document
    // being released: here doc itself lives on with a new tree.
    Ref<IyDOMDocument> doc = ParseXML(QStringLiteral("<r><a>x</a><b/></r>"));
    Ref<IyDOMNode> a = doc->selectSingleNode(QStringLiteral("//a"));
    Ref<IyDOMNode> x = a->getFirstChild();
    // Loads r0, r1 and r2 in turn, so the old tree has to outlast several replacements, and r2 is
    // the root left at the end.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(doc->loadXML(QStringLiteral("<r%1/>").arg(i)));
    // The old tree is detached, not freed under the held nodes.
    EXPECT_EQ(S(a->getXML()), "<a>x</a>");
    // The links inside the detached tree hold as well: the text still finds the same parent node.
    EXPECT_TRUE(x->getParentNode() == a);
    EXPECT_EQ(S(doc->getDocumentElement()->getNodeName()), "r2");
}

// ---------------------------------------------------------------------------
// Edits across documents and namespaces

TEST(DOMCoverageTest, EditsAcrossDocumentsKeepEveryNamespace) {
    // Both declarations stand on a, above b. Moving b therefore has to bring along the default
    // namespace for b itself and q for its attribute and its child.
    Ref<IyDOMDocument> source = ParseXML(
        QStringLiteral("<a xmlns=\"urn:x\" xmlns:q=\"urn:q\"><b q:k=\"1\"><q:c/></b></a>"));
    Ref<IyDOMDocument> target = ParseXML(QStringLiteral("<t xmlns=\"urn:y\"><first/></t>"));
    Ref<IyDOMNode> b = source->getDocumentElement()->getFirstChild();
    Ref<IyDOMNode> first = target->getDocumentElement()->getFirstChild();
    target->getDocumentElement()->insertBefore(b, first);
    // b stays in urn:x although its new parent's default namespace is urn:y.
    EXPECT_EQ(S(b->getNamespaceURI()), "urn:x");
    // The declarations b relied on are now written on b. Its child q:c needs none of its own, as
    // it finds q there.
    EXPECT_EQ(S(target->getDocumentElement()->getXML()),
              "<t xmlns=\"urn:y\"><b xmlns=\"urn:x\" xmlns:q=\"urn:q\" q:k=\"1\"><q:c/></b><first/></t>");
    // The source has lost its child, so the insertion moved the node and did not copy it. Its own
    // declarations stay, although nothing below uses them now.
    EXPECT_EQ(S(source->getDocumentElement()->getXML()), "<a xmlns=\"urn:x\" xmlns:q=\"urn:q\"/>");

    // An attribute with a namespace moves only once it is free.
    Ref<IyDOMNode> k = b->getAttributes()->getQualifiedItem(QStringLiteral("k"), QStringLiteral("urn:q"));
    ASSERT_TRUE(k);
    Ref<IyDOMElement> other = source->getDocumentElement();
    // k still belongs to b here, so the call raises. After the removal below, the same call with
    // the same node succeeds.
    EXPECT_THROW(other->getAttributes()->setNamedItem(k), EOleException);
    // Removal goes by the qualified name q:k, while the lookup above took the local name and the
    // URI separately.
    ASSERT_TRUE(b->getAttributes()->removeNamedItem(QStringLiteral("q:k")));
    other->getAttributes()->setNamedItem(k);
    EXPECT_EQ(S(other->getAttribute(QStringLiteral("q:k"))), "1");
    EXPECT_EQ(S(k->getNamespaceURI()), "urn:q");

    // Replacing a child with a node of another document.
    Ref<IyDOMNode> replacement = ParseXML(QStringLiteral("<n:z xmlns:n=\"urn:n\"/>"))->getDocumentElement();
    // The new node comes first, the one to be replaced second. The document of the new node was a
    // temporary, so replacement is the handle that keeps the node.
    target->getDocumentElement()->replaceChild(replacement, first);
    EXPECT_EQ(S(target->getDocumentElement()->getLastChild()->getXML()), "<n:z xmlns:n=\"urn:n\"/>");
    // The replaced node is detached but still usable through the handle held here.
    EXPECT_TRUE(first->getParentNode() == nullptr);
}

// ---------------------------------------------------------------------------
// XPath through mapped prefixes

TEST(DOMCoverageTest, XPathSelectsByNamespaceURIThroughMappedPrefixes) {
    // Three elements have the local name a: two in urn:p, under the prefixes p and x, and one in
    // the default namespace urn:d. The plain k="2" has no namespace, since a default namespace
    // does not apply to attributes.
    Ref<IyDOMDocument> doc = ParseXML(QStringLiteral(
        "<r xmlns=\"urn:d\" xmlns:p=\"urn:p\"><p:a p:k=\"1\" k=\"2\"/><a/><x:a xmlns:x=\"urn:p\" x:k=\"3\"/></r>"));
    // The value takes both quote styles. The prefix q stands for the URI that the document itself
    // writes as p and as x.
    doc->setProperty(QStringLiteral("SelectionNamespaces"), QStringLiteral("xmlns:d='urn:d' xmlns:q=\"urn:p\""));
    // The document's own prefixes mean nothing; the mapped ones do.
    EXPECT_EQ(doc->selectNodes(QStringLiteral("/d:r/q:a"))->getLength(), 2);
    EXPECT_EQ(doc->selectNodes(QStringLiteral("/d:r/d:a"))->getLength(), 1);
    // In XPath 1.0 a name without a prefix means no namespace, so /r misses the root, which is in
    // urn:d.
    EXPECT_EQ(doc->selectNodes(QStringLiteral("/r"))->getLength(), 0);
    // Matches p:k="1" and x:k="3" by URI and skips the plain k="2". The two checks after the count
    // also fix document order.
    Ref<IyDOMNodeList> keys = doc->selectNodes(QStringLiteral("//@q:k"));
    ASSERT_EQ(keys->getLength(), 2);
    EXPECT_EQ(S(keys->getItem(0)->getText()), "1");
    EXPECT_EQ(S(keys->getItem(1)->getText()), "3");
    // Here the attribute name has no prefix, so it finds the plain k and not the one in urn:p.
    EXPECT_EQ(S(doc->selectSingleNode(QStringLiteral("//q:a/@k"))->getText()), "2");
    // A prefix not mapped, and an expression that gives no nodes, raise.
    EXPECT_THROW(doc->selectNodes(QStringLiteral("//p:a")), EOleException);
    // The expression is valid, but it yields a number, which cannot be returned as a node list.
    EXPECT_THROW(doc->selectNodes(QStringLiteral("count(//q:a)")), EOleException);
    // Relative to a node, the same mapping holds.
    Ref<IyDOMNode> root = doc->getDocumentElement();
    // Both q:a children of the root are candidates; the predicate keeps the one written as x:a,
    // whose k is 3.
    EXPECT_EQ(root->selectNodes(QStringLiteral("q:a[@q:k='3']"))->getLength(), 1);
}

// ---------------------------------------------------------------------------
// XSLT

Ref<IyXSLProcessor> Processor(const QString &Stylesheet, bool AllowDocumentFunction) {
    // The steps run from stylesheet document to template to processor. The permission for
    // document() is set on the stylesheet document, before it is loaded, and not on the processor.
    Ref<IyDOMDocument> style = CreateDOMDocument(false);
    style->setProperty(QStringLiteral("AllowDocumentFunction"), AllowDocumentFunction);
    // The text comes from memory, but it is given a URL among the test data so that a relative
    // name such as data.xml has a base to resolve against. EXPECT is used because ASSERT needs a
    // function that returns void.
    EXPECT_TRUE(
        style->Load(New<CyMemoryInputStream>(Stylesheet.toUtf8()), MSXMLDataURL(QStringLiteral("refs/style.xsl"))));
    Ref<IyXSLTemplate> t = CreateXSLTemplate();
    t->putStylesheet(style);
    return t->createProcessor();
}

TEST(DOMCoverageTest, XSLTParametersDefaultsAndARefusedDocumentCall) {
    // The output has the form a|b|count of i elements. Setting b to "doc" also takes the branch
    // that calls document(), so one stylesheet serves the plain, refused and partial cases.
    const QString style = QStringLiteral(
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:output method=\"text\"/><xsl:param name=\"a\" select=\"'default'\"/><xsl:param name=\"b\"/>"
        "<xsl:template match=\"/\"><xsl:value-of select=\"concat($a, '|', $b, '|', count(//i))\"/>"
        "<xsl:if test=\"$b = 'doc'\"><xsl:value-of select=\"document('data.xml')/data/item\"/></xsl:if>"
        "</xsl:template></xsl:stylesheet>");
    Ref<IyDOMDocument> input = ParseXML(QStringLiteral("<r><i/><i/></r>"));
    Ref<IyXSLProcessor> p = Processor(style, false);
    p->setInput(Ref<IyDOMNode>(input));
    ASSERT_TRUE(p->transform());
    // Nothing was passed in: a falls back to its default, b has none and gives an empty string,
    // and the input holds two i elements.
    EXPECT_EQ(S(p->getOutput()), "default||2");
    // A parameter is a string, never an expression.
    p->addParameter(QStringLiteral("b"), QStringLiteral("count(//i) + ' & <x/>"));
    // The same processor runs again: the input set earlier still counts, and the output holds the
    // new result alone. The odd quote and the markup characters in b must come through unchanged.
    ASSERT_TRUE(p->transform());
    EXPECT_EQ(S(p->getOutput()), "default|count(//i) + ' & <x/>|2");

    // document() refused: the transformation fails and says which file.
    TyRecordingOpener opener;
    Ref<IyXSLProcessor> refused = Processor(style, false);
    refused->setInput(Ref<IyDOMNode>(input));
    refused->addParameter(QStringLiteral("b"), QStringLiteral("doc"));
    try {
        refused->transform();
        // Reached when transform returns normally; without it, a call that was let through would
        // pass unnoticed.
        ADD_FAILURE() << "document() was not refused";
    } catch (const EOleException &e) {
        EXPECT_TRUE(GetExceptionMessage(e).contains(u"data.xml")) << S(GetExceptionMessage(e));
    }
    // The refusal comes before a URL gets as far as the opener, so nothing was requested at all.
    EXPECT_TRUE(opener.URLs.empty());

    // A node other than the document is the only content of its own input.
    Ref<IyXSLProcessor> part = Processor(style, true);
    part->setInput(input->getDocumentElement()->getFirstChild());
    ASSERT_TRUE(part->transform());
    // The input has two i elements, but this run was given the first alone, so the count is 1.
    EXPECT_EQ(S(part->getOutput()), "default||1");
    // A null input raises; it does not clear the input set before.
    EXPECT_THROW(part->setInput(nullptr), EOleException);
}

TEST(DOMCoverageTest, XSLTWritesTheOutputEncodingToAStream) {
    Ref<IyXSLProcessor> p = Processor(
        QStringLiteral("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                       "<xsl:output method=\"xml\" encoding=\"ISO-8859-1\" omit-xml-declaration=\"yes\"/>"
                       "<xsl:template match=\"/\"><o><xsl:value-of select=\"/r\"/></o></xsl:template>"
                       "</xsl:stylesheet>"),
        false);
    p->setInput(Ref<IyDOMNode>(ParseXML(QStringLiteral("<r>caf\u00e9</r>"))));
    const Ref<CyRecordingOutputStream> out = New<CyRecordingOutputStream>();
    p->setOutputStream(Ref<IyOutputStream>(out));
    ASSERT_TRUE(p->transform());
    // In the stream the accented letter is the single byte E9, as ISO-8859-1 demands; UTF-8 would
    // take two bytes.
    EXPECT_EQ(out->Bytes, QByteArray("<o>caf\xE9</o>\n"));
    // The same result read as a string holds the character itself, so the output encoding affects
    // the stream and not this text.
    EXPECT_EQ(S(p->getOutput()), "<o>caf\u00e9</o>\n");
}

// The result goes to the stream in the pieces it is written in; a failure of
// the stream is the transformation's.
TEST(DOMCoverageTest, XSLTWritesALongResultInPiecesAndPassesOnTheStreamsFailure) {
    class CyFailingOutputStream : public CyObject, public virtual IyOutputStream {
    public:
        // Throws on the first call, so whatever is written first is enough to bring the failure
        // out.
        void Write(const void *, Int64) override { throw EOleException(cE_FAIL, QStringLiteral("disk full")); }
    };
    // The accented letter takes two bytes in UTF-8. With thousands of them, a boundary between
    // pieces may fall inside one, and a wrong join would show in the comparison below.
    const QString style = QStringLiteral(
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:output method=\"xml\" omit-xml-declaration=\"yes\"/>"
        "<xsl:template match=\"/\"><o><xsl:for-each select=\"//i\"><p n=\"{.}\">\u00e9<xsl:value-of select=\".\"/>"
        "</p></xsl:for-each></o></xsl:template></xsl:stylesheet>");
    QString items;
    for (int i = 0; i < 3000; ++i)
        items += QStringLiteral("<i>%1</i>").arg(i);
    const Ref<IyDOMNode> input(ParseXML(QStringLiteral("<r>") + items + QStringLiteral("</r>")));
    Ref<IyXSLProcessor> p = Processor(style, false);
    p->setInput(input);
    const Ref<CyRecordingOutputStream> out = New<CyRecordingOutputStream>();
    p->setOutputStream(Ref<IyOutputStream>(out));
    ASSERT_TRUE(p->transform());
    // Each item gives 14 bytes plus its number twice, so 3000 items make 42000 + 2 * 10890 = 63780
    // bytes before the outer element, well above the limit.
    EXPECT_GT(out->Bytes.size(), 50000);
    // No encoding is named in the stylesheet, so the stream receives UTF-8. Equality shows that no
    // piece was lost, doubled or reordered.
    EXPECT_EQ(out->Bytes, p->getOutput().toUtf8());
    // The escape takes exactly four hex digits, so the 2999 after it is the number of the last
    // item. The end of the result must have been flushed too.
    EXPECT_TRUE(out->Bytes.endsWith("\u00e92999</p></o>\n"));

    Ref<IyXSLProcessor> failing = Processor(style, false);
    failing->setInput(input);
    failing->setOutputStream(Ref<IyOutputStream>(New<CyFailingOutputStream>()));
    try {
        failing->transform();
        ADD_FAILURE() << "the stream's failure was not passed on";
    } catch (const EOleException &E) {
        // The message arrives as the stream gave it, not replaced by a general transformation
        // error.
        EXPECT_EQ(S(E.getMessage()), "disk full");
    }
}

// ---------------------------------------------------------------------------
// SAX

class CyEvents : public CyObject, public virtual IySAXContentHandler, public virtual IySAXErrorHandler {
public:
    // One string per event, in order of arrival. Content and errors share the list, so an error
    // also shows how far the parser had come.
    QStringList Events;
    void putDocumentLocator(const Ref<IySAXLocator> &) override {}
    bool startDocument() override { return Add(QStringLiteral("start")); }
    bool endDocument() override { return Add(QStringLiteral("end")); }
    // A default namespace has an empty prefix and is recorded as "map =urn:d"; taking it back with
    // xmlns="" gives "map =".
    bool startPrefixMapping(const QString &P, const QString &U) override {
        return Add(QStringLiteral("map ") + P + u'=' + U);
    }
    bool endPrefixMapping(const QString &P) override { return Add(QStringLiteral("unmap ") + P); }
    // The qualified name is ignored: names are recorded by URI and local name, as in "<{urn:p}b
    // {urn:p}k=1 {}k=2". The prefix a document happens to choose therefore shows up in the mapping
    // events alone.
    bool startElement(const QString &U, const QString &L, const QString &, const Ref<IySAXAttributes> &A) override {
        QString e = QStringLiteral("<{") + U + u'}' + L;
        for (int32_t i = 0; i < A->getLength(); ++i)
            e += QStringLiteral(" {") + A->getURI(i) + u'}' + A->getLocalName(i) + u'=' + A->getValue(i);
        return Add(e);
    }
    bool endElement(const QString &U, const QString &L, const QString &) override {
        return Add(QStringLiteral("</{") + U + u'}' + L);
    }
    // Neighbouring pieces are joined into one entry: x, <y> and z become "text x<y>z". The
    // expected lists then do not depend on how the parser cuts the text.
    bool characters(const QString &C) override {
        if (!Events.isEmpty() && Events.last().startsWith(QStringLiteral("text ")))
            Events.last() += C; // the parser may deliver text in pieces
        else
            Add(QStringLiteral("text ") + C);
        return true;
    }
    bool ignorableWhitespace(const QString &) override { return true; }
    bool processingInstruction(const QString &, const QString &) override { return true; }
    bool skippedEntity(const QString &N) override { return Add(QStringLiteral("skipped ") + N); }
    // The position is kept while the message and code are dropped, so the checks do not depend on
    // the parser's wording.
    bool error(const Ref<IySAXLocator> &L, const QString &, int32_t) override {
        return Where(QStringLiteral("error"), L);
    }
    bool fatalError(const Ref<IySAXLocator> &L, const QString &, int32_t) override {
        return Where(QStringLiteral("fatal"), L);
    }
    bool ignorableWarning(const Ref<IySAXLocator> &, const QString &, int32_t) override { return true; }

private:
    // Returns true so that a handler can record its event and give its result in one statement.
    bool Add(const QString &E) {
        Events << E;
        return true;
    }
    bool Where(const QString &Kind, const Ref<IySAXLocator> &L) {
        return Add(QStringLiteral("%1 %2:%3").arg(Kind).arg(L->getLineNumber()).arg(L->getColumnNumber()));
    }
};

TEST(DOMCoverageTest, SAXEventsOfNestedNamespacesComeInDocumentOrder) {
    // One object serves as both handlers, which puts errors into the same list as the content
    // events.
    auto events = New<CyEvents>();
    Ref<IySAXReader> reader = CreateSAXReader();
    reader->putContentHandler(Ref<IySAXContentHandler>(events));
    reader->putErrorHandler(Ref<IySAXErrorHandler>(events));
    EXPECT_EQ(reader->parseText(QStringLiteral("<a xmlns=\"urn:d\"><p:b xmlns:p=\"urn:p\" p:k=\"1\" k=\"2\">"
                                               "x<![CDATA[<y>]]>z</p:b><c xmlns=\"\"/></a>")),
              0);
    // A mapping starts before the element that declares it and ends after that element closes. The
    // declarations themselves do not appear among the attributes.
    EXPECT_EQ(events->Events, QStringList({"start", "map =urn:d", "<{urn:d}a", "map p=urn:p",
                                           "<{urn:p}b {urn:p}k=1 {}k=2", "text x<y>z", "</{urn:p}b", "unmap p",
                                           "map =", "<{}c", "</{}c", "unmap ", "</{urn:d}a", "unmap ", "end"}))
        << S(events->Events.join(u'|'));

    // A fatal error says where.
    events->Events.clear();
    EXPECT_NE(reader->parseText(QStringLiteral("<a>\n  <b>\n</a>")), 0);
    ASSERT_FALSE(events->Events.isEmpty());
    EXPECT_TRUE(events->Events.contains(QStringLiteral("fatal 3:5")) ||
                events->Events.contains(QStringLiteral("fatal 3:4")))
        << S(events->Events.join(u'|'));
}

// ---------------------------------------------------------------------------
// Schema errors

TEST(DOMCoverageTest, SchemaErrorsGiveTheLineOfTheOffendingNode) {
    // Allows r to hold one or more n elements with integer content and nothing else. The qualified
    // form puts n in urn:s too, which the instance meets through its default namespace.
    Ref<IyDOMDocument> schema = ParseXML(
        QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:s\" "
                       "elementFormDefault=\"qualified\"><xs:element name=\"r\"><xs:complexType><xs:sequence>"
                       "<xs:element name=\"n\" type=\"xs:int\" maxOccurs=\"unbounded\"/></xs:sequence></xs:complexType>"
                       "</xs:element></xs:schema>"));
    Ref<IySchemaCollection> schemas = CreateSchemaCollection();
    schemas->add(QStringLiteral("urn:s"), schema);
    Ref<IyDOMDocument> doc = CreateDOMDocument(false);
    // The schemas and the error mode are set before Load, since validation is part of loading.
    doc->setSchemas(schemas);
    doc->setProperty(QStringLiteral("MultipleErrorMessages"), true);
    EXPECT_FALSE(doc->Load(New<CyMemoryInputStream>(QByteArray("<r xmlns=\"urn:s\">\n  <n>1</n>\n  <n>two</n>\n"
                                                               "<n>3</n><m/>\n</r>")),
                           QStringLiteral("file:///tmp/s.xml")));
    Ref<IyDOMParseError> e = doc->getParseError();
    // libxml2 gives the line of a validity error, not its column.
    EXPECT_EQ(e->getLine(), 3) << S(e->getReason());
    // The URL is a label for reports here; the content itself comes from the memory stream.
    EXPECT_EQ(S(e->getURL()), "file:///tmp/s.xml");
    EXPECT_TRUE(e->getReason().contains(u"two")) << S(e->getReason());
    // The values 1 and 3 pass, which leaves two errors. The list counts from 0, so index 1 is the
    // second.
    ASSERT_EQ(e->getAllErrorsCount(), 2) << S(e->getReason());
    EXPECT_EQ(e->getAllErrors(1)->getLine(), 4);
    EXPECT_TRUE(e->getAllErrors(1)->getReason().contains(u"m")) << S(e->getAllErrors(1)->getReason());
}

// ---------------------------------------------------------------------------
// Load errors, one of each kind

class CyFailingStream : public CyObject, public virtual IyInputStream {
public:
    // The first call delivers the six bytes of an unfinished document and the next one throws, so
    // the failure strikes in the middle of parsing. The minimum keeps the copy within the size the
    // caller asked for.
    Int64 Read(void *P, Int64 Count) override {
        if (_Given)
            throw QuintleException(QStringLiteral("The disk went away."));
        _Given = true;
        const QByteArray head("<r><a>");
        const Int64 n = std::min<Int64>(Count, head.size());
        std::memcpy(P, head.constData(), size_t(n));
        return n;
    }

private:
    bool _Given = false;
};

TEST(DOMCoverageTest, EveryKindOfLoadFailureHasItsOwnReport) {
    // Each row pairs a way of loading with what its report must contain. A Line of 0 leaves the
    // line unchecked, for failures that have no position in a text.
    const struct {
        const char *Name;
        std::function<bool(const Ref<IyDOMDocument> &)> Load;
        const char *Reason;
        int Line;
    } cases[] = {
        {"malformed", [](const Ref<IyDOMDocument> &D) { return D->loadXML(QStringLiteral("<r>\n<a></r>")); },
         "mismatch", 2},
        {"empty", [](const Ref<IyDOMDocument> &D) { return D->loadXML(QString()); }, "", 0},
        {"two roots", [](const Ref<IyDOMDocument> &D) { return D->loadXML(QStringLiteral("<a/><b/>")); }, "", 1},
        {"undefined entity", [](const Ref<IyDOMDocument> &D) { return D->loadXML(QStringLiteral("<r>&nope;</r>")); },
         "nope", 1},
        {"unknown encoding",
         [](const Ref<IyDOMDocument> &D) {
             return D->Load(New<CyMemoryInputStream>(QByteArray("<?xml version=\"1.0\" encoding=\"x-none\"?><r/>")),
                            QString());
         },
         "", 0},
        {"read failure",
         [](const Ref<IyDOMDocument> &D) { return D->Load(Ref<IyInputStream>(New<CyFailingStream>()), QString()); },
         "The disk went away.", 0},
        {"missing file",
         [](const Ref<IyDOMDocument> &D) { return D->load(MSXMLDataURL(QStringLiteral("refs/none.xml"))); }, "none.xml",
         0},
        {"not a file URL",
         [](const Ref<IyDOMDocument> &D) { return D->load(QStringLiteral("http://example.invalid/a.xml")); },
         "only local files", 0},
    };
    for (const auto &c : cases) {
        // Adds the name of the row to failure messages, which would otherwise look alike for each
        // pass of the loop.
        SCOPED_TRACE(c.Name);
        // Starts from a document that already has a root, so the last check of the loop proves
        // that a failed load also removes the earlier content.
        Ref<IyDOMDocument> doc = ParseXML(QStringLiteral("<before/>"));
        EXPECT_FALSE(c.Load(doc));
        Ref<IyDOMParseError> e = doc->getParseError();
        EXPECT_NE(e->getErrorCode(), 0);
        EXPECT_FALSE(e->getReason().isEmpty());
        EXPECT_TRUE(e->getReason().contains(QString::fromUtf8(c.Reason))) << S(e->getReason());
        if (c.Line > 0) {
            EXPECT_EQ(e->getLine(), c.Line) << S(e->getReason());
        }
        // A failed load leaves no half document behind.
        EXPECT_TRUE(doc->getDocumentElement() == nullptr);
    }
    // A null stream is a misuse by the caller and raises, whereas the failures in the table return
    // false and leave a parse error to read.
    EXPECT_THROW(CreateDOMDocument(false)->Load(nullptr, QString()), EOleException);
}

} // namespace
