// Learning a RELAX NG grammar from an XML document, and the grammar of an XML
// file that names no schema.
#include "RelaxNGFixture.h"

#include "IO/URL_y.h"
#include "XMLSyntax/XML2RelaxNG_y.h"
#include "XMLSyntax/XMLFile2Syntax_y.h"

#include <gtest/gtest.h>

using namespace GrammarFixture;
using namespace RelaxNGFixture;

namespace {

// Parses Document under a made-up URL and returns the bytes of the grammar the learner writes. A
// failed parse is recorded as a test failure but does not stop the helper, so Write still runs and
// the caller still gets a value to compare.
QByteArray Learn(const QByteArray &Document) {
    const Ref<IyXML2RelaxNG> learner = New<CyXML2RelaxNG>();
    Ref<IyXMLErr> error;
    EXPECT_TRUE(learner->Parse(New<CyURL>(QStringLiteral("file:///d.xml")), StreamOf(Document), error));
    const Ref<IyBlob> blob = New<CyBlobByMemory>();
    Ref<IyOutputStream> out = blob->CreateOutputStream();
    learner->Write(out);
    // The output stream is released before the blob is read, so BytesOf looks at the text after
    // writing has ended.
    ReleaseStream(out);
    return BytesOf(blob);
}

// The learned text without its byte-order mark, XML declaration, indentation
// and line ends, lines joined by "|".
QString Lines(const QByteArray &Learned) {
    // mid(3) steps over the three bytes of the byte-order mark, EF BB BF. SkipEmptyParts drops the
    // empty piece behind the final line end; without it the joined text would end with a stray
    // "|".
    QStringList lines = QString::fromUtf8(Learned.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The first line is the XML declaration. removeFirst needs a list that is not empty, so the
    // learner must have written at least one line.
    lines.removeFirst();
    // With the indentation gone, the expected texts below check tags and their order;
    // WritesTheExactText is what checks the spacing.
    for (QString &line : lines)
        line = line.trimmed();
    return lines.join(u'|');
}

// Compares byte for byte, including the byte-order mark, the CR LF line ends and the four-space
// indentation. The two b elements, one empty and one with text, merge into a single define with
// text content. The root r is defined after b, and the start block refers to it by name. Attribute
// a becomes optional although the sole r carries it.
TEST(XML2RelaxNG, WritesTheExactText) {
    EXPECT_EQ(Learn("<r a=\"1\"><b/><b>t</b></r>"), "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                                    "<grammar xmlns=\"http://relaxng.org/ns/structure/1.0\" "
                                                    "xmlns:xml=\"http://www.w3.org/XML/1998/namespace\">\r\n"
                                                    "    <start>\r\n"
                                                    "        <ref name=\"r\"/>\r\n"
                                                    "    </start>\r\n"
                                                    "    <define name=\"b\">\r\n"
                                                    "        <element name=\"b\">\r\n"
                                                    "            <text/>\r\n"
                                                    "        </element>\r\n"
                                                    "    </define>\r\n"
                                                    "    <define name=\"r\">\r\n"
                                                    "        <element name=\"r\">\r\n"
                                                    "            <optional>\r\n"
                                                    "                <attribute name=\"a\"/>\r\n"
                                                    "            </optional>\r\n"
                                                    "            <zeroOrMore>\r\n"
                                                    "                <choice>\r\n"
                                                    "                    <ref name=\"b\"/>\r\n"
                                                    "                </choice>\r\n"
                                                    "            </zeroOrMore>\r\n"
                                                    "        </element>\r\n"
                                                    "    </define>\r\n"
                                                    "</grammar>\r\n");
}

// Each case fixes a naming or merging rule. A define name joins prefix and local name with a dot,
// as in ns1.r, while the element itself keeps the colon, ns1:r. An element that has children
// anywhere gets a repeated choice of references and loses its text; an element without children
// gets text, even when it is empty in the document.
TEST(XML2RelaxNG, NamesAndStructure) {
    // The shared start tag stops before its closing bracket, so that each case can append its own
    // namespace declarations, or just the bracket when it has none.
    const QString grammar = QStringLiteral("<grammar xmlns=\"http://relaxng.org/ns/structure/1.0\" "
                                           "xmlns:xml=\"http://www.w3.org/XML/1998/namespace\"");
    // In the case of coinciding names, a:b and a.b would both be defined as a.b. The prefixed
    // element keeps that name and the other becomes a.b.2, in its define and in the reference from
    // r alike, while its element name stays a.b. The document has a.b first, so defines do not
    // simply follow document order.
    const struct {
        const char *What;
        QByteArray Document;
        QString Expected;
    } cases[] = {
        {"a default namespace gets ns1", "<r xmlns=\"urn:d\"/>",
         grammar + " xmlns:ns1=\"urn:d\">|<start>|<ref name=\"ns1.r\"/>|</start>|<define name=\"ns1.r\">|"
                   "<element name=\"ns1:r\">|<text/>|</element>|</define>|</grammar>"},
        {"ns1 taken, so ns2", "<ns1:r xmlns:ns1=\"urn:x\"><e xmlns=\"urn:d\"/></ns1:r>",
         grammar + " xmlns:ns2=\"urn:d\" xmlns:ns1=\"urn:x\">|<start>|<ref name=\"ns1.r\"/>|</start>|"
                   "<define name=\"ns2.e\">|<element name=\"ns2:e\">|<text/>|</element>|</define>|"
                   "<define name=\"ns1.r\">|<element name=\"ns1:r\">|<zeroOrMore>|<choice>|<ref name=\"ns2.e\"/>|"
                   "</choice>|</zeroOrMore>|</element>|</define>|</grammar>"},
        {"the first prefix stays, xml:lang, mixed content without text",
         "<r xmlns:a=\"urn:a\" xml:lang=\"en\">t<a:x xmlns:b=\"urn:a\"/></r>",
         grammar + " xmlns:a=\"urn:a\">|<start>|<ref name=\"r\"/>|</start>|<define name=\"a.x\">|"
                   "<element name=\"a:x\">|<text/>|</element>|</define>|<define name=\"r\">|<element name=\"r\">|"
                   "<optional>|<attribute name=\"xml:lang\"/>|</optional>|<zeroOrMore>|<choice>|<ref name=\"a.x\"/>|"
                   "</choice>|</zeroOrMore>|</element>|</define>|</grammar>"},
        {"recursion, and text in one place and children in another", "<a>t<a/></a>",
         grammar + ">|<start>|<ref name=\"a\"/>|</start>|<define name=\"a\">|<element name=\"a\">|<zeroOrMore>|"
                   "<choice>|<ref name=\"a\"/>|</choice>|</zeroOrMore>|</element>|</define>|</grammar>"},
        {"a namespace with & is escaped", "<r xmlns=\"urn:a&amp;b\"/>",
         grammar + " xmlns:ns1=\"urn:a&amp;b\">|<start>|<ref name=\"ns1.r\"/>|</start>|<define name=\"ns1.r\">|"
                   "<element name=\"ns1:r\">|<text/>|</element>|</define>|</grammar>"},
        {"define names that coincide stay apart", "<r xmlns:a=\"urn:a\"><a.b/><a:b/></r>",
         grammar + " xmlns:a=\"urn:a\">|<start>|<ref name=\"r\"/>|</start>|<define name=\"a.b\">|"
                   "<element name=\"a:b\">|<text/>|</element>|</define>|<define name=\"a.b.2\">|"
                   "<element name=\"a.b\">|<text/>|</element>|</define>|<define name=\"r\">|<element name=\"r\">|"
                   "<zeroOrMore>|<choice>|<ref name=\"a.b\"/>|<ref name=\"a.b.2\"/>|</choice>|</zeroOrMore>|"
                   "</element>|</define>|</grammar>"},
        {"one local name in two namespaces of one length stays two names, for elements and attributes",
         "<r xmlns:a=\"urn:a\" xmlns:b=\"urn:b\"><a:x a:y=\"1\" b:y=\"2\"/><b:x/><a:x/><b:x/></r>",
         grammar + " xmlns:a=\"urn:a\" xmlns:b=\"urn:b\">|<start>|<ref name=\"r\"/>|</start>|<define name=\"a.x\">|"
                   "<element name=\"a:x\">|<optional>|<attribute name=\"a:y\"/>|<attribute name=\"b:y\"/>|"
                   "</optional>|<text/>|</element>|</define>|<define name=\"b.x\">|<element name=\"b:x\">|<text/>|"
                   "</element>|</define>|<define name=\"r\">|<element name=\"r\">|<zeroOrMore>|<choice>|"
                   "<ref name=\"a.x\"/>|<ref name=\"b.x\"/>|</choice>|</zeroOrMore>|</element>|</define>|</grammar>"},
    };
    // What is printed on a mismatch, since the compared texts alone would not tell which rule
    // broke.
    for (const auto &c : cases)
        EXPECT_EQ(Lines(Learn(c.Document)), c.Expected) << c.What;
}

// The start tag a is closed by b on the second line of the text, after the line feed, so the
// expected line is 2, counted from one. The URL given to Parse must come back in the error's
// location.
TEST(XML2RelaxNG, AnIllFormedDocumentGivesItsPosition) {
    const Ref<IyXML2RelaxNG> learner = New<CyXML2RelaxNG>();
    Ref<IyXMLErr> error;
    EXPECT_FALSE(learner->Parse(New<CyURL>(QStringLiteral("file:///d.xml")), StreamOf("<r>\n<a></b></r>"), error));
    // Stops the test on a null error, because the checks below dereference it.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getLocation()->getURL(), u"file:///d.xml");
    EXPECT_EQ(error->getLocation()->getLine(), 2);
    EXPECT_FALSE(error->getReason().isEmpty());
}

// ---------------------------------------------------------------------------

struct TyFileResult {
    // Has no initial value; Translate sets it from TranslateURL before returning the struct.
    bool Result;
    Ref<IyXMLErr> Error;
    // One entry for each callback, in the order they fired: "open " or "close " followed by the
    // URL passed to the handler.
    QStringList Events;
    // What the blob holds after the call, read on failure too, so that a test can show that a
    // failed translation stored nothing.
    QByteArray Stored;
};

// Runs a new translator on one URL and gathers the outcome, the error, the events and the stored
// bytes for the tests to check.
TyFileResult Translate(const QString &URL) {
    const Ref<IyXMLFile2Syntax> translator = New<CyXMLFile2Syntax>();
    TyFileResult r;
    // Both handlers write to the local r by reference, so they are valid just while this function
    // runs and have to be set before TranslateURL is called.
    translator->setOnOpen([&](const Ref<IyObject> &, const QString &U) { r.Events << QStringLiteral("open ") + U; });
    translator->setOnClose([&](const Ref<IyObject> &, const QString &U) { r.Events << QStringLiteral("close ") + U; });
    const Ref<IyBlob> blob = New<CyBlobByMemory>();
    r.Result = translator->TranslateURL(QStringLiteral("22.7"), URL, QString(), blob, nullptr, r.Error);
    r.Stored = BytesOf(blob);
    return r;
}

// A plain XML file is turned into a stored grammar in which the root element r is the one listed
// element and the file's own URL is the one listed schema.
TEST(XMLFile2Syntax, TheRootIsTheGlobalElementAndTheFileTheSchema) {
    const QString url = DataURL(QStringLiteral("plain.xml"));
    const TyFileResult r = Translate(url);
    // The reason is read behind a null test, because a failed translation need not have left an
    // error.
    ASSERT_TRUE(r.Result) << (r.Error ? r.Error->getReason().toStdString() : "");
    // The whole list is compared, so a second open, a missing close or a reversed order would fail
    // too.
    EXPECT_EQ(r.Events, (QStringList{QStringLiteral("open ") + url, QStringLiteral("close ") + url}));
    // The stored bytes are loaded back as a document, which also proves that they are well-formed
    // XML.
    const Ref<IyDOMDocument> grammar = CreateDOMDocument(false);
    ASSERT_TRUE(grammar->Load(StreamOf(r.Stored), QStringLiteral("file:///g.syn")));
    const Ref<IyDOMNode> root = grammar->getDocumentElement();
    EXPECT_EQ(ChildValues(root->selectSingleNode(QStringLiteral("elements")), "name"), u"r");
    EXPECT_EQ(ChildValues(root->selectSingleNode(QStringLiteral("schemas")), "url"), url);
}

// A file that exists but is ill-formed behaves like a missing one: no open event, nothing stored,
// and an error whose location carries the requested URL. A listener therefore gets no open that
// lacks its close in these two cases.
TEST(XMLFile2Syntax, MissingAndIllFormedFilesRaiseNoEvent) {
    for (const char *name : {"missing.xml", "ill-formed.xml"}) {
        const QString url = DataURL(QString::fromUtf8(name));
        const TyFileResult r = Translate(url);
        EXPECT_FALSE(r.Result) << name;
        // A null error would crash the location check on the next line, so the test ends here
        // instead.
        ASSERT_TRUE(r.Error) << name;
        EXPECT_EQ(r.Error->getLocation()->getURL(), url) << name;
        EXPECT_TRUE(r.Events.isEmpty()) << name;
        EXPECT_TRUE(r.Stored.isEmpty()) << name;
    }
}

} // namespace
