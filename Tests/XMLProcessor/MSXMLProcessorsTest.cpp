// The MSXML processors on the DOM layer: XOM trees, the XML processor, XPath
// and XSLT, and what a stylesheet may reach.
#include "ProcessorFakes.h"

#include "XML/Redirector_y.h"
#include "XMLProcessor/MS6XMLProcessor_y.h"
#include "XMLProcessor/MS6XPathProcessor_y.h"
#include "XMLProcessor/MS6XSLTProcessor_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"
#include "XMLProcessor/MSXMLErrs_y.h"

#include "DOM/MSXML/Fetch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fixture that installs the MSXML DOM services for one test. The first Open hands parse errors
// back to the caller; the second is for documents meant to be well-formed and records a failure
// itself, though null still reaches the caller. Both go through CyMS6XOMProcessor, so CDATA
// sections and text are already merged in their trees.
class MSXMLProcessors : public ::testing::Test {
protected:
    void SetUp() override { InitializeMSXMLDOM(); }
    void TearDown() override { FinalizeMSXMLDOM(); }

    static Ref<IyDOMDocument> Open(const QByteArray &XML, Ref<IyXMLErrs> &Errs) {
        return New<CyMS6XOMProcessor>()->OpenXMLDOMDocument(InputData(u"file:///d/doc.xml"_qs, XML), Errs);
    }
    static Ref<IyDOMDocument> Open(const QByteArray &XML) {
        Ref<IyXMLErrs> errs;
        const Ref<IyDOMDocument> doc = Open(XML, errs);
        EXPECT_TRUE(doc);
        return doc;
    }
};

// ---------------------------------------------------------------------------
// XOM trees and the text normaliser

TEST_F(MSXMLProcessors, XOMOpensTreesFromInputData) {
    const Ref<CyMS6XOMProcessor> xom = New<CyMS6XOMProcessor>();
    Ref<IyXMLErrs> errs;
    const Ref<IyXOMInputTree> tree = xom->OpenXOMInputTreeFromXMLInputData(
        New<CyXMLInputDataFromAnsiString>(QByteArray("<root/>")), errs);
    ASSERT_TRUE(tree);
    EXPECT_FALSE(errs);
    // The XOM tree wraps a DOM node, reached through IyMSXOMInputTree; for a whole input that node
    // is the document, so the second cast must succeed.
    const Ref<IyDOMDocument> doc = tree.as<IyMSXOMInputTree>()->getXMLDOMNode().as<IyDOMDocument>();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->getDocumentElement()->getNodeName(), u"root");
    EXPECT_FALSE(doc->getDocumentElement()->hasChildNodes());

    // Ill-formed: null from each form, one error at the input's URL.
    const Ref<IyXMLInputData> bad = InputData(u"file:///d/bad.xml"_qs, "<a><b></a>");
    // (The factory's documents report every error the parser found.)
    EXPECT_FALSE(xom->OpenXOMInputTreeFromXMLInputData(bad, errs));
    ASSERT_TRUE(errs);
    ASSERT_GE(errs->getCount(), 1);
    for (int32_t i = 0; i < errs->getCount(); ++i) {
        EXPECT_EQ(errs->getXMLErr(i)->getLocation()->getURL(), u"file:///d/bad.xml");
        EXPECT_EQ(errs->getXMLErr(i)->getProcessorInfo()->getName(), u"MSXML");
    }
    Ref<IyXMLErrs> errs2;
    EXPECT_FALSE(xom->OpenXMLDOMDocument(bad, errs2));
    ASSERT_TRUE(errs2);
    EXPECT_EQ(errs2->getCount(), errs->getCount());
    // Two calls give two different info objects, so processors have to be told apart by name and
    // not by pointer.
    EXPECT_NE(xom->getProcessorInfo().get(), xom->getProcessorInfo().get());
    EXPECT_EQ(xom->getProcessorInfo()->getName(), u"MSXML");
}

TEST_F(MSXMLProcessors, NormaliserLeavesPlainMergedText) {
    // The first entity case, traced: x&e;y loads as the texts x and p, the element i, and the
    // texts r and y; joining neighbours gives [xp], i, [ry]. An empty section or entity leaves no
    // node behind, not even an empty text.
    const struct {
        const char *XML, *Expected; // the children of a, text as [text]
    } cases[] = {
        {"<a>x<![CDATA[y]]>z</a>", "[xyz]"},
        {"<a><![CDATA[]]><b/></a>", "<b>"},
        {"<a>x<b/>y</a>", "[x]<b>[y]"},
        {"<a><![CDATA[y]]></a>", "[y]"},
        // The DOM layer expands entities as it loads, so an entity's element
        // stays an element between the merged texts.
        {"<!DOCTYPE a [<!ENTITY e 'p<i>q</i>r'>]><a>x&e;y</a>", "[xp]<i>[ry]"},
        {"<!DOCTYPE a [<!ENTITY e 'p<![CDATA[q]]>'>]><a>x&e;y</a>", "[xpqy]"},
        {"<!DOCTYPE a [<!ENTITY n ''>]><a>&n;<b>&n;t<![CDATA[u]]></b></a>", "<b>"},
    };
    for (const auto &c : cases) {
        const Ref<IyDOMDocument> doc = Open(c.XML);
        ASSERT_TRUE(doc) << c.XML;
        QString shape;
        // This walks a's own children alone, so the text inside b in the last case is not part of
        // the shape.
        for (Ref<IyDOMNode> n = doc->getDocumentElement()->getFirstChild(); n; n = n->getNextSibling())
            shape += n->getNodeType() == TyDOMNodeType::ntText ? u'[' + n->getNodeValue() + u']'
                                                               : u'<' + n->getNodeName() + u'>';
        EXPECT_EQ(shape, QString::fromLatin1(c.Expected)) << c.XML;
    }
    // Inside elements too.
    const Ref<IyDOMDocument> nested = Open("<a><b>1<![CDATA[2]]>3</b></a>");
    const Ref<IyDOMNode> b = nested->getDocumentElement()->getFirstChild();
    EXPECT_EQ(b->getChildNodes()->getLength(), 1);
    EXPECT_EQ(b->getFirstChild()->getNodeValue(), u"123");
    // A section that an object holds stays a section, out of the tree.
    const Ref<IyDOMDocument> held = CreateDOMDocument(false);
    ASSERT_TRUE(held->loadXML(QStringLiteral("<a><![CDATA[c<]]>d</a>")));
    const Ref<IyDOMNode> section = held->getDocumentElement()->getFirstChild();
    // This document came from CreateDOMDocument and not from Open, so its section is still there
    // and the normaliser is called by hand. The reference in section was taken before, to look at
    // the node once it has left the tree.
    MSXMLDOMTextExpert()->ConcatCDATAAndEntitiesAndText(held);
    EXPECT_EQ(section->getNodeType(), TyDOMNodeType::ntCDATASection);
    EXPECT_EQ(section->getNodeValue(), u"c<");
    EXPECT_FALSE(section->getParentNode());
    // The section's text and the d after it are now one text node, so the less-than sign is
    // escaped where the section held it bare.
    EXPECT_EQ(held->getDocumentElement()->getXML(), u"<a>c&lt;d</a>");
}

TEST_F(MSXMLProcessors, NodeServicesOverMSXMLTrees) {
    // Children of r by position: 0 e, 1 s, 2 nb, 3 id, 4 m, 5 a, 6 b, 7 n:b, 8 b, 9 t. The checks
    // below use these numbers, so a new element belongs at the end.
    const Ref<IyDOMDocument> doc = Open(
        "<r xmlns:n='urn:n' k='v'><e/><s> \t\n</s><nb>\xC2\xA0</nb><id>\xE3\x80\x80</id><m> <c>t</c></m><a x='1'/>"
        "<b/><n:b/><b/><t>  x  </t></r>");
    doc->setPreserveWhiteSpace(true);
    const Ref<IyDOMNode> r = doc->getDocumentElement();
    const auto child = [&](int I) { return r->getChildNodes()->getItem(I); };
    const Ref<IyXMLDOM> dom = MSXMLDOM();
    // White space only: empty element, spaces and tabs, U+00A0 no, U+3000 yes,
    // a child with text no, attributes only yes.
    const struct {
        int Child;
        bool Expected;
    } white[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, false}, {5, true}};
    for (const auto &w : white)
        EXPECT_EQ(dom->IsWhitespaceOnly(child(w.Child)), w.Expected) << w.Child;
    EXPECT_FALSE(dom->IsWhitespaceOnly(child(2)->getFirstChild()));
    EXPECT_TRUE(dom->IsWhitespaceOnly(child(3)->getFirstChild()));
    // Sibling indexes by local name and namespace.
    EXPECT_EQ(dom->GetElementSiblingIndex(child(6)), 1);
    EXPECT_EQ(dom->GetElementSiblingIndex(child(7)), 1);
    // Position 8 is the second b without a namespace; the n:b between them has its own count. The
    // text inside t is no element and gets 0.
    EXPECT_EQ(dom->GetElementSiblingIndex(child(8)), 2);
    EXPECT_EQ(dom->GetElementSiblingIndex(child(9)->getFirstChild()), 0);
    // Owners, short values, identity.
    const Ref<IyDOMNode> attribute = r->getAttributes()->getNamedItem(u"k"_qs);
    EXPECT_TRUE(dom->AreSame(dom->GetOwnerNode(attribute), r));
    EXPECT_TRUE(dom->AreSame(dom->GetOwnerNode(r), doc));
    // Short values are trimmed: the x in t loses two blanks on each side. An element has no value
    // of its own and gives an empty string.
    EXPECT_EQ(dom->GetNodeValueSHORT(child(9)->getFirstChild()), u"x");
    EXPECT_EQ(dom->GetNodeValueSHORT(child(9)), QString());
    EXPECT_TRUE(dom->AreSame(r->getFirstChild(), child(0)));
    EXPECT_FALSE(dom->AreSame(child(0), child(1)));
}

// ---------------------------------------------------------------------------
// The XML processor

class CyTableWithEmptyURL : public CyObject, public virtual IyXMLSchemas {
public:
    // A schema table with one fixed entry for urn:x. Its setters do nothing, so a test steers it
    // through the public URL field, which both URL getters return and which is empty until set.
    int32_t getCount() override { return 1; }
    Ref<IyLocation> getLocations(int32_t) override { return nullptr; }
    QString getNamespaceURIs(int32_t) override { return u"urn:x"_qs; }
    QString getSchemaURLs(int32_t) override { return URL; }
    Ref<IyLocation> getLocationByNamespaceURI(const QString &) override { return nullptr; }
    void setLocationByNamespaceURI(const QString &, const Ref<IyLocation> &) override {}
    QString getSchemaURLByNamespaceURI(const QString &) override { return URL; }
    void setSchemaURLByNamespaceURI(const QString &, const QString &) override {}
    QString getText(const QString &) override { return QString(); }
    QString URL;
};

TEST_F(MSXMLProcessors, XMLProcessorChecksAndValidates) {
    const Ref<CyMS6XMLProcessor> p = New<CyMS6XMLProcessor>();
    EXPECT_EQ(p->getProcessorInfo()->getName(), u"MSXML");
    // The combined pool queries answer false and raise nothing.
    EXPECT_FALSE(p->CanValidateXMLDocument_POOL_(true, nullptr, nullptr, nullptr));
    EXPECT_FALSE(p->CanValidateXMLDocument_NO_POOL_(false, nullptr, nullptr, nullptr));
    EXPECT_FALSE(p->CanValidateXMLDocumentAgainstRelaxNGSchemaPool());
    Ref<IyXMLErrs> errs;

    // An empty schema URL is skipped: an empty pool, and the document is
    // still read with it (with and without a DOCTYPE).
    const Ref<CyTableWithEmptyURL> table = New<CyTableWithEmptyURL>();
    EXPECT_TRUE(p->ValidateXMLDocumentAgainstXMLSchemas(InputData(u"file:///d/a.xml"_qs, "<x:a xmlns:x='urn:x'/>"),
                                                        table, QString(), errs));
    EXPECT_TRUE(p->ValidateXMLDocumentAgainstXMLSchemas(
        InputData(u"file:///d/a.xml"_qs, "<!DOCTYPE a [<!ELEMENT a EMPTY>]><a/>"), table, u"a"_qs, errs));
    // The pool is still empty, but this document is not closed: the false verdict shows that it is
    // parsed even when there is no schema to check it against.
    EXPECT_FALSE(
        p->ValidateXMLDocumentAgainstXMLSchemas(InputData(u"file:///d/a.xml"_qs, "<a>"), table, QString(), errs));

    // A schema that cannot be opened: its reason code, and no parse of the
    // (ill-formed) document.
    QTemporaryDir dir;
    // The folder exists and the file does not, so it is the opening of the schema that fails.
    table->URL = u"file://"_qs + dir.filePath(u"none.xsd"_qs);
    EXPECT_FALSE(
        p->ValidateXMLDocumentAgainstXMLSchemas(InputData(u"file:///d/a.xml"_qs, "<a>"), table, QString(), errs));
    ASSERT_TRUE(errs);
    // The document is as broken as the one before, yet the list must hold a single error, at the
    // schema's URL. An error of the document would mean that it was parsed in spite of the failed
    // schema.
    ASSERT_EQ(errs->getCount(), 1);
    EXPECT_EQ(errs->getXMLErr(0)->getReasonID(), u"0xC00CE040");
    EXPECT_EQ(errs->getXMLErr(0)->getLocation()->getURL(), table->URL);
}

TEST_F(MSXMLProcessors, NamespaceWithoutSchemaNamesTheFirstNodeWhateverTheURIHolds) {
    const Ref<CyMS6XMLProcessor> p = New<CyMS6XMLProcessor>();
    const Ref<IyDOMDocument> doc = Open(
        "<r xmlns:q='urn:a&apos;b'><x/><q:first/><q:second/><y xmlns='urn:other'/></r>");
    // q:first and q:second both belong to the URI, and the error names the one that comes first in
    // the document. x has no namespace and y has another, so neither may be named.
    const Ref<IyXMLError> e = p->NamespaceWithoutSchemaError(u"file:///d/doc.xml"_qs, doc, u"urn:a'b"_qs);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getURL(), u"file:///d/doc.xml");
    EXPECT_TRUE(e->getReason().startsWith(u"Node <q:first> belongs to namespace {urn:a'b}"))
        << e->getReason().toStdString();
    for (const QString &none : {u"urn:none"_qs, u"urn:a\"b'c"_qs, u"urn:a\"]|//*[\""_qs})
        EXPECT_FALSE(p->NamespaceWithoutSchemaError(u"file:///d/doc.xml"_qs, doc, none)) << none.toStdString();
}

// ---------------------------------------------------------------------------
// XPath

TEST_F(MSXMLProcessors, XPathEvaluatesOnMSXMLTrees) {
    const Ref<CyMS6XPathProcessor> p = New<CyMS6XPathProcessor>();
    const Ref<IyDOMDocument> doc = Open("<r><a/><b/><c/></r>");
    Ref<IyXMLErr> err;
    const Ref<IXMLDOMXPathList> all = p->EvaluateFromXMLInputTree(u"/*"_qs, doc, nullptr, err);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->getLength(), 1);
    EXPECT_TRUE(MSXMLDOM()->AreSame(all->getItem(0), doc->getDocumentElement()));
    EXPECT_EQ(all->getItemText(0), QString());
    EXPECT_EQ(all->getItemType(0), -1);
    EXPECT_FALSE(err);

    const Ref<IXMLDOMXPathList> children = p->EvaluateFromXMLInputTree(u"/r/*"_qs, doc, nullptr, err);
    const Ref<IyDOMNode> third = doc->getDocumentElement()->getLastChild();
    // Find is zero-based, so c, the third child of r, is at 2; the document node was not selected
    // and gives -1.
    EXPECT_EQ(children->Find(third), 2);
    EXPECT_EQ(children->Find(Ref<IyDOMNode>(doc)), -1);

    // A null tree: null and an error without reason.
    EXPECT_FALSE(p->EvaluateFromXMLInputTree(u"/*"_qs, nullptr, nullptr, err));
    // A missing tree gives an error object with an empty reason, so code that shows errors must be
    // ready for no text.
    ASSERT_TRUE(err);
    EXPECT_EQ(err->getSeverity(), TyXMLErrSeverity::errError);
    EXPECT_EQ(err->getReason(), QString());
    // A syntax error, its position moved back onto the text as written.
    err = nullptr;
    // err was set to null first, or the error of the call above could satisfy the check below. The
    // comparison lacks its right side, which makes the expression a syntax error.
    EXPECT_FALSE(p->EvaluateFromXMLInputTree(u"/r[&quot;x&quot; = ]"_qs, doc, nullptr, err));
    ASSERT_TRUE(err);
    EXPECT_EQ(err->getSeverity(), TyXMLErrSeverity::errError);
    EXPECT_FALSE(err->getReason().isEmpty());
}

TEST_F(MSXMLProcessors, XPathBindsPrefixesWithoutPastingTheirURIs) {
    const Ref<IyXMLPrefixMappings> m = New<CyXMLPrefixMappings>();
    // Five mappings go in and two declarations come out: xml, the empty prefix and XMLx are left
    // out. XMLx shows that capitals do not save a prefix beginning with xml, while xsd merely
    // shares the x and stays.
    m->setNamespaceURIByPrefix(u"xml"_qs, u"http://www.w3.org/XML/1998/namespace"_qs);
    m->setNamespaceURIByPrefix(QString(), u"urn:default"_qs);
    m->setNamespaceURIByPrefix(u"a"_qs, u"urn:a"_qs);
    m->setNamespaceURIByPrefix(u"xsd"_qs, u"http://www.w3.org/2001/XMLSchema"_qs);
    m->setNamespaceURIByPrefix(u"XMLx"_qs, u"urn:skipped"_qs);
    const QString text = CyMS6XPathProcessor::GetSelectionNamespaces(m);
    EXPECT_TRUE(text.contains(u"xmlns:a=\"urn:a\""));
    EXPECT_TRUE(text.contains(u"xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""));
    EXPECT_EQ(text.count(u"xmlns:"), 2) << text.toStdString();

    // URIs with quotation marks bind as they stand: one selects its nodes,
    // one with both kinds (which no document here can hold) selects none
    // and breaks nothing.
    const Ref<IyDOMDocument> doc = Open("<r xmlns:q='urn:a&apos;b'><q:i/><i/><q:i/></r>");
    m->setNamespaceURIByPrefix(u"z"_qs, u"urn:a'b"_qs);
    m->setNamespaceURIByPrefix(u"w"_qs, u"urn:a\"b'c"_qs);
    Ref<IyXMLErr> err;
    // Both prefixes have to be bound for the expression to be evaluated at all. z:i gives the two
    // q:i elements by URI, w:i adds none, and the i without a namespace is not selected, so the
    // union has 2.
    const Ref<IXMLDOMXPathList> found = New<CyMS6XPathProcessor>()->EvaluateFromXMLInputTree(u"//z:i | //w:i"_qs, doc,
                                                                                             m, err);
    ASSERT_TRUE(found) << (err ? err->getReason().toStdString() : std::string());
    EXPECT_EQ(found->getLength(), 2);
    EXPECT_EQ(MSXMLDOM()->SelectNodes(doc, u"//z:i"_qs, m)->getLength(), 2);
    EXPECT_EQ(MSXMLDOM()->GetElementSiblingIndex(doc->getDocumentElement()->getLastChild()), 2);
}

TEST_F(MSXMLProcessors, IdFindsXmlIdAndDTDIDs) {
    const Ref<CyMS6XPathProcessor> p = New<CyMS6XPathProcessor>();
    // key is an ID because the internal DTD declares it so; xml:id needs no declaration. The DTD
    // declares no elements, so the document is well-formed but not valid, and id() has to work all
    // the same.
    const Ref<IyDOMDocument> doc = Open("<!DOCTYPE r [<!ATTLIST e key ID #IMPLIED>]>"
                                        "<r><e key='k1'/><f xml:id='x1'/></r>");
    Ref<IyXMLErr> err;
    for (const char *id : {"k1", "x1"}) {
        const Ref<IXMLDOMXPathList> list = p->EvaluateFromXMLInputTree(
            QStringLiteral("id('%1')").arg(QLatin1String(id)), doc, nullptr, err);
        ASSERT_TRUE(list) << id;
        EXPECT_EQ(list->getLength(), 1) << id;
    }
}

TEST_F(MSXMLProcessors, XPathOverXOMTreesAndInputData) {
    const Ref<CyMS6XPathProcessor> p = New<CyMS6XPathProcessor>();
    Ref<IyXMLErrs> errs;
    Ref<IyXMLErr> err;
    const Ref<IXMLDOMXPathList> list = p->EvaluateFromXMLInputData(
        u"//b"_qs, InputData(u"file:///d/x.xml"_qs, "<a><b/><b/></a>"), errs, err);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getLength(), 2);
    // The fake tree is not an MSXML one. That raises EOleException, instead of the null result and
    // filled err that a bad expression gives.
    EXPECT_THROW(p->EvaluateFromXOMInputTree(u"/"_qs, New<CyFakeXOMInputTree>(InputData(u"file:///d/x.xml"_qs, "<a/>")),
                                             nullptr, err),
                 EOleException);
}

// ---------------------------------------------------------------------------
// XSLT

const char cParamsStylesheet[] =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' xmlns:n='urn:x'>"
    "<xsl:output method='text'/>"
    "<xsl:param name='p1' select=\"'d1'\"/><xsl:param name='n:p2' select=\"'d2'\"/>"
    "<xsl:param name='p3' select='$p1'/>"
    "<xsl:template match='/'><xsl:value-of select=\"concat(name(/*), '|', $p1, '|', $n:p2, '|', $n:p2 + 1, '|', "
    "$p3)\"/>"
    "</xsl:template></xsl:stylesheet>";

TEST_F(MSXMLProcessors, XSLTRunsWithXPathParametersInNamespaces) {
    const Ref<CyMS6XSLTProcessor> p = New<CyMS6XSLTProcessor>();
    const Ref<IyXSLTParameters> parameters = New<CyXSLTParameters>();
    // Values are XPath expressions, hence the quotes within quotes: 'v' is a string, while the
    // bare 1 below is a number. {urn:x}p2 names the parameter that the stylesheet declares as
    // n:p2.
    parameters->AddNotForcedFromScenario(u"p1"_qs, u"'v'"_qs);
    parameters->AddNotForcedFromScenario(u"{urn:x}p2"_qs, u"1"_qs);
    const Ref<CyBytesOutputStream> out = New<CyBytesOutputStream>();
    // Both lists start as empty objects and not as null, so the comparisons at the end can tell
    // whether the run replaced them. A successful run without messages leaves them alone.
    const Ref<IyXMLErrs> before = Errs({}), messagesBefore = Errs({});
    Ref<IyXMLErrs> errs = before, messages = messagesBefore;
    // A null tree: the stylesheet runs on "<root/>".
    ASSERT_TRUE(p->TransformFromXOMInputTree(InputData(u"file:///d/s.xsl"_qs, cParamsStylesheet), parameters, nullptr,
                                             out, nullptr, false, errs, messages))
        << (errs && errs->getCount() ? errs->getXMLErr(0)->getReason().toStdString() : std::string());
    // The parts in order: the root element's name, p1 as passed, p2, and p2 + 1, which is 2. p3
    // was not passed; its default $p1 yields the passed v and not the declared d1.
    EXPECT_EQ(out->Bytes, QByteArray("root|v|1|2|v"));
    EXPECT_EQ(errs, before);
    EXPECT_EQ(messages, messagesBefore);
}

TEST_F(MSXMLProcessors, XSLTFailuresAreOneErrorAtTheStylesheet) {
    const Ref<CyMS6XSLTProcessor> p = New<CyMS6XSLTProcessor>();
    // run starts with a messages list that is not null and expects null afterwards, so a failed
    // run must clear it. Out brings back the error list for the caller to check.
    const auto run = [&](const QByteArray &Stylesheet, const Ref<IyXSLTParameters> &Parameters, Ref<IyXMLErrs> &Out) {
        Ref<IyXMLErrs> messages = Errs({});
        const bool ok = p->TransformFromXOMInputTree(InputData(u"file:///d/s.xsl"_qs, Stylesheet), Parameters, nullptr,
                                                     New<CyOutputStreamNIL>(), nullptr, false, Out, messages);
        EXPECT_FALSE(messages);
        return ok;
    };
    Ref<IyXMLErrs> errs;
    // Not well-formed: the parse error with its line.
    EXPECT_FALSE(run("<xsl:stylesheet", nullptr, errs));
    ASSERT_EQ(errs->getCount(), 1);
    EXPECT_GT(errs->getXMLErr(0)->getLocation()->getLine(), 0);
    // A stylesheet that does not compile: the layer's code, at the line of
    // the instruction it names, which F8 goes to.
    for (const char *wrong : {"<xsl:value-of select='(('/>", "<xsl:value-of selec='.'/>"}) {
        EXPECT_FALSE(run(QByteArray("<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>\n"
                                    "<xsl:template match='/'>\n") +
                             wrong + "\n</xsl:template></xsl:stylesheet>",
                         nullptr, errs));
        ASSERT_EQ(errs->getCount(), 1);
        EXPECT_EQ(errs->getXMLErr(0)->getLocation()->getLine(), 3) << wrong;
        EXPECT_EQ(errs->getXMLErr(0)->getLocation()->getLinepos(), -1) << wrong;
    }
    const Ref<IyXMLErr> compile = errs->getXMLErr(0);
    EXPECT_EQ(compile->getLocation()->getURL(), u"file:///d/s.xsl");
    EXPECT_EQ(compile->getReasonID(), u"0x80004005");
    EXPECT_EQ(compile->getProcessorInfo()->getName(), u"MSXML");
    // Any other exception: reason code -1.
    class CyBrokenParameters : public CyXSLTParameters {
    public:
        // Throws as soon as a value is read, with an exception that does not come from the DOM
        // layer.
        QString getValues(int32_t) override { throw QuintleException(u"No value."_qs); }
    };
    const Ref<IyXSLTParameters> broken = New<CyBrokenParameters>();
    // One parameter is needed so that there is a value to read. The stylesheet itself runs in an
    // earlier test, so the failure comes from the parameters.
    broken->AddNotForcedFromScenario(u"p1"_qs, u"'v'"_qs);
    EXPECT_FALSE(run(cParamsStylesheet, broken, errs));
    ASSERT_EQ(errs->getCount(), 1);
    // For the code -1 the ID is left empty rather than showing a number; the exception's own text
    // lands in the reason.
    EXPECT_EQ(errs->getXMLErr(0)->getReasonID(), QString());
    EXPECT_TRUE(errs->getXMLErr(0)->getReason().contains(u"No value"));
}

TEST_F(MSXMLProcessors, XSLTValidatesOnARootDocument) {
    const Ref<CyMS6XSLTProcessor> p = New<CyMS6XSLTProcessor>();
    // The template ends in a terminating message unless the source has a root element named root.
    // Validate is given no document, so success shows that it runs the stylesheet on one with that
    // element.
    const Ref<IyXMLInputData> stylesheet = InputData(
        u"file:///d/s.xsl"_qs, "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                               "<xsl:template match='/'><xsl:if test='not(/root)'><xsl:message terminate='yes'>"
                               "no root</xsl:message></xsl:if></xsl:template></xsl:stylesheet>");
    Ref<IyXMLErrs> errs;
    EXPECT_TRUE(p->Validate(stylesheet, nullptr, true, errs))
        << (errs ? errs->getXMLErr(0)->getReason().toStdString() : "");
    EXPECT_TRUE(p->CanValidate(stylesheet->getFiletype()));
    EXPECT_FALSE(p->CanValidate(InputData(u"file:///d/a.xml"_qs, "<a/>")->getFiletype()));
}

// What a stylesheet may reach: no files written, no folders made, no
// scripts, and document() only through the redirector with its origin check.
class MSXMLStylesheetReach : public MSXMLProcessors {
protected:
    void SetUp() override {
        MSXMLProcessors::SetUp();
        ASSERT_TRUE(_Dir.isValid());
        // The old opener has to be read before the redirector replaces it, or TearDown could not
        // put it back.
        _Previous = GetMSXMLURLOpener();
        InstallRedirectorAsMSXMLURLOpener();
        QFile secret(_Dir.filePath(u"secret.xml"_qs));
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        // The file is closed when SetUp returns, which writes out the buffered text before a
        // stylesheet reads it.
        secret.write("<s>the secret</s>");
    }
    void TearDown() override {
        // Undone in reverse order: first the opener, then the services of the base class. The
        // opener is not part of the test object, so leaving the redirector installed would affect
        // later tests.
        SetMSXMLURLOpener(_Previous);
        MSXMLProcessors::TearDown();
    }
    // Runs the stylesheet without a source tree, so it works on the default root document. URL is
    // where the stylesheet is said to come from, which the tests vary. Output is filled after a
    // failure too, so a test can look at what was written before it.
    bool Run(const QString &URL, const QByteArray &Stylesheet, QByteArray &Output) {
        const Ref<CyBytesOutputStream> out = New<CyBytesOutputStream>();
        Ref<IyXMLErrs> errs, messages;
        const bool ok = New<CyMS6XSLTProcessor>()->TransformFromXOMInputTree(
            InputData(URL, Stylesheet), nullptr, nullptr, out, nullptr, false, errs, messages);
        Output = out->Bytes;
        return ok;
    }
    QString Secret() { return u"file://"_qs + _Dir.filePath(u"secret.xml"_qs); }

    QTemporaryDir _Dir;
    TyMSXMLURLOpener _Previous;
};

TEST_F(MSXMLStylesheetReach, NoWritesNoFoldersNoScripts) {
    // The folder made does not exist, so writing the file would need it to be created first. File
    // and folder are checked apart, because a folder could be left behind even without the file.
    const QString target = _Dir.filePath(u"made/out.xml"_qs);
    QByteArray output;
    EXPECT_FALSE(Run(u"file:///d/w.xsl"_qs,
                     QStringLiteral("<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
                                    "xmlns:exsl='http://exslt.org/common' extension-element-prefixes='exsl'>"
                                    "<xsl:template match='/'><exsl:document href='%1'><w/></exsl:document>"
                                    "</xsl:template></xsl:stylesheet>")
                         .arg(target)
                         .toUtf8(),
                     output));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(QDir(_Dir.filePath(u"made"_qs)).exists());

    const QString marker = _Dir.filePath(u"ran"_qs);
    // A script that ran would show in two places: its return value in the output and the marker
    // file on disk. Looking for both also catches one that stopped halfway, after making the file.
    EXPECT_FALSE(Run(u"file:///d/j.xsl"_qs,
                     QStringLiteral("<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
                                    "xmlns:msxsl='urn:schemas-microsoft-com:xslt' xmlns:u='urn:u'>"
                                    "<msxsl:script language='JScript' implements-prefix='u'>"
                                    "function f() { new ActiveXObject('Scripting.FileSystemObject')"
                                    ".CreateTextFile('%1'); return 'ran'; }</msxsl:script>"
                                    "<xsl:template match='/'><xsl:value-of select='u:f()'/></xsl:template>"
                                    "</xsl:stylesheet>")
                         .arg(marker)
                         .toUtf8(),
                     output));
    EXPECT_FALSE(output.contains("ran"));
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(MSXMLStylesheetReach, DocumentOfALocalFileOnlyFromLocalStylesheets) {
    // Both runs use the same bytes and differ in the stylesheet's URL alone, so a different result
    // comes from where the stylesheet is said to be.
    const QByteArray stylesheet = QStringLiteral(
                                      "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                                      "<xsl:output method='text'/><xsl:template match='/'>"
                                      "<xsl:value-of select=\"document('%1')/s\"/></xsl:template></xsl:stylesheet>")
                                      .arg(Secret())
                                      .toUtf8();
    QByteArray output;
    EXPECT_TRUE(Run(u"file:///d/local.xsl"_qs, stylesheet, output));
    EXPECT_EQ(output, QByteArray("the secret"));
    // The verdict of this run is not checked: whether document() fails or gives nothing is left
    // open, as long as the file's text does not come out.
    Run(u"http://remote.invalid/remote.xsl"_qs, stylesheet, output);
    EXPECT_FALSE(output.contains("secret")) << output.constData();
}

} // namespace
