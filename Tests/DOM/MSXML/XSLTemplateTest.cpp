// XSLT templates: transformation with parameters, and what a stylesheet may
// reach (document() only when allowed, never writing files).
#include "MSXMLTestSupport.h"

#include "DOM/MSXML/XSLTemplate.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Loads the stylesheet from memory as UTF-8 under the URL refs/style.xsl and hands it to a fresh
// template. The property is set before Load, and putStylesheet comes last because it compiles what
// has been loaded. A failed load is only recorded by EXPECT_TRUE, so the helper still goes on to
// putStylesheet and returns a template.
Ref<IyXSLTemplate> Template(const QString &Stylesheet, bool AllowDocumentFunction = false) {
    Ref<IyDOMDocument> style = CreateDOMDocument(false);
    style->setProperty(QStringLiteral("AllowDocumentFunction"), AllowDocumentFunction);
    // The stylesheet sits in the data folder, so relative URLs find its files.
    EXPECT_TRUE(
        style->Load(New<CyMemoryInputStream>(Stylesheet.toUtf8()), MSXMLDataURL(QStringLiteral("refs/style.xsl"))));
    Ref<IyXSLTemplate> t = CreateXSLTemplate();
    t->putStylesheet(style);
    return t;
}

// Leaves xsl:stylesheet open, so each user has to append its templates and the closing tag. The
// text output method keeps markup and an XML declaration out of getOutput(), which lets the tests
// compare bare characters.
const QString cHeader = QStringLiteral("<xsl:stylesheet version=\"1.0\" "
                                       "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                                       "<xsl:output method=\"text\"/>");

TEST(XSLTemplateTest, TransformsWithParameters) {
    Ref<IyXSLProcessor> p = Template(cHeader + QStringLiteral("<xsl:param name=\"who\"/><xsl:template match=\"/\">"
                                                              "<xsl:value-of select=\"concat(/r, ' ', $who)\"/>"
                                                              "</xsl:template></xsl:stylesheet>"))
                                ->createProcessor();
    p->setInput(Ref<IyDOMNode>(ParseXML(QStringLiteral("<r>Hello</r>"))));
    // The value holds both kinds of quote, so no XPath 1.0 string literal could express it.
    // addParameter must therefore pass it on as a plain string instead of building an expression
    // from it. The accented letter checks that non-ASCII text survives the round trip.
    p->addParameter(QStringLiteral("who"), QStringLiteral("O'Brien \"\u00e9\""));
    ASSERT_TRUE(p->transform());
    EXPECT_EQ(p->getOutput(), u"Hello O'Brien \"\u00e9\"");
}

TEST(XSLTemplateTest, ParametersInNamespacesAndAsExpressions) {
    // The defaults 'da' and 'db' would show in the output if a value missed its parameter or went
    // to the wrong namespace. The parameter e is declared after the template that uses it, which
    // is allowed because top-level order does not matter in XSLT.
    Ref<IyXSLProcessor> p =
        Template(
            QStringLiteral("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                           "xmlns:a=\"urn:a\" xmlns:b=\"urn:b\"><xsl:output method=\"text\"/>"
                           "<xsl:param name=\"a:p\" select=\"'da'\"/><xsl:param name=\"b:p\" select=\"'db'\"/>"
                           "<xsl:param name=\"n\"/><xsl:param name=\"s\"/><xsl:template match=\"/\">"
                           "<xsl:value-of select=\"concat($a:p, '|', $b:p, '|', $n + 1, '|', $s, '|', count($e))\"/>"
                           "</xsl:template><xsl:param name=\"e\" select=\"/..\"/></xsl:stylesheet>"))
            ->createProcessor();
    p->setInput(Ref<IyDOMNode>(ParseXML(QStringLiteral("<r><i/><i/></r>"))));
    // The same local name in two namespaces; expressions give numbers,
    // strings and node sets of the source.
    p->addParameterExpression(QStringLiteral("p"), QStringLiteral("'va'"), QStringLiteral("urn:a"));
    // addParameter takes its value literally, quotes included, whereas the expression for urn:a
    // above needs its own inner quotes to be a string.
    p->addParameter(QStringLiteral("p"), QStringLiteral("it's \"b\""), QStringLiteral("urn:b"));
    // Evaluated as a number, so $n + 1 prints 2.
    p->addParameterExpression(QStringLiteral("n"), QStringLiteral("1"));
    p->addParameterExpression(QStringLiteral("s"), QStringLiteral("'v'"));
    // Evaluated against the input document, where it selects the two i elements and count($e)
    // prints 2. The default /.. is an empty node set and would print 0.
    p->addParameterExpression(QStringLiteral("e"), QStringLiteral("//i"));
    ASSERT_TRUE(p->transform());
    EXPECT_EQ(p->getOutput(), u"va|it's \"b\"|2|v|2");
}

// The EXSLT functions are there, as with xsltproc.
TEST(XSLTemplateTest, EXSLTFunctionsAreAvailable) {
    // In XSLT 1.0 the variable t holds a result tree fragment, which a path cannot step into.
    // exsl:node-set turns it into a node set, so /i finds 2 elements, and tokenizing 'x y z' at
    // the spaces gives 3.
    Ref<IyXSLProcessor> p =
        Template(QStringLiteral("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                                "xmlns:exsl=\"http://exslt.org/common\" xmlns:str=\"http://exslt.org/strings\">"
                                "<xsl:output method=\"text\"/><xsl:variable name=\"t\"><i>a</i><i>b</i></xsl:variable>"
                                "<xsl:template match=\"/\"><xsl:value-of select=\"concat("
                                "function-available('exsl:node-set'), '|', count(exsl:node-set($t)/i), '|', "
                                "count(str:tokenize('x y z', ' ')))\"/></xsl:template></xsl:stylesheet>"))
            ->createProcessor();
    p->setInput(Ref<IyDOMNode>(ParseXML(QStringLiteral("<r/>"))));
    ASSERT_TRUE(p->transform());
    EXPECT_EQ(p->getOutput(), u"true|2|3");
}

TEST(XSLTemplateTest, DocumentFunctionOnlyWhenAllowed) {
    const QString style = cHeader + QStringLiteral("<xsl:template match=\"/\"><xsl:value-of "
                                                   "select=\"document('data.xml')/data/item\"/></xsl:template>"
                                                   "</xsl:stylesheet>");
    // One recorder covers both halves of the test, so the check for an empty list has to come
    // before the allowed run. The list being empty shows that the refusal happens before anything
    // is fetched.
    TyRecordingOpener opener;
    Ref<IyXSLProcessor> refused = Template(style)->createProcessor();
    refused->setInput(Ref<IyDOMNode>(ParseXML(QStringLiteral("<r/>"))));
    EXPECT_THROW(refused->transform(), EOleException);
    EXPECT_TRUE(opener.URLs.empty());

    Ref<IyXSLProcessor> allowed = Template(style, true)->createProcessor();
    allowed->setInput(Ref<IyDOMNode>(ParseXML(QStringLiteral("<r/>"))));
    ASSERT_TRUE(allowed->transform());
    EXPECT_EQ(allowed->getOutput(), u"from a second file");
    // Exactly one request is expected, with data.xml resolved against the stylesheet's URL
    // refs/style.xsl. The stylesheet itself comes from a memory stream and leaves no entry.
    EXPECT_EQ(opener.URLs, std::vector<QString>{MSXMLDataURL(QStringLiteral("refs/data.xml"))});
}

TEST(XSLTemplateTest, AStylesheetNeverWritesFiles) {
    QTemporaryDir dir;
    const QString target = QUrl::fromLocalFile(dir.filePath(QStringLiteral("written.xml"))).toString();
    // document() is allowed here, so the exception shows that permission to read does not extend
    // to writing. extension-element-prefixes makes exsl:document an instruction; without it the
    // element would merely be copied to the result.
    Ref<IyXSLProcessor> p =
        Template(QStringLiteral("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                                "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">"
                                "<xsl:template match=\"/\"><exsl:document href=\"%1\"><x/></exsl:document>"
                                "<done/></xsl:template></xsl:stylesheet>")
                     .arg(target),
                 true)
            ->createProcessor();
    p->setInput(Ref<IyDOMNode>(ParseXML(QStringLiteral("<r/>"))));
    EXPECT_THROW(p->transform(), EOleException);
    // Checked as well as the exception, since a transformation could raise after it had already
    // created the file.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("written.xml"))));
}

TEST(XSLTemplateTest, TheSourceDocumentComesBackAsItWas) {
    // Top-level nodes as the stylesheet sees them, and the white-space texts.
    const QString counts = QStringLiteral("<xsl:template match=\"/\"><xsl:for-each select=\"node()\">"
                                          "<xsl:value-of select=\"name()\"/>,</xsl:for-each>"
                                          "<xsl:value-of select=\"count(//text())\"/></xsl:template></xsl:stylesheet>");
    // Both cases run on the same source. For "kept" the output is p, r and the comment's empty
    // name, each followed by a comma, then 2 for the spaces before a and after b. With strip-space
    // the count is 0.
    const struct {
        const char *Name;
        QString Stylesheet;
    } cases[] = {
        {"kept", cHeader + counts},
        {"stripped", cHeader + QStringLiteral("<xsl:strip-space elements=\"*\"/>") + counts},
    };
    for (const auto &c : cases) {
        Ref<IyDOMDocument> doc = CreateDOMDocument(true);
        // Has to precede loadXML, because the parser decides while loading whether to keep the
        // white-space-only texts that this test counts.
        doc->setPreserveWhiteSpace(true);
        ASSERT_TRUE(doc->loadXML(QStringLiteral("<?xml version=\"1.0\"?><?p?><r> <a/><b/> </r><!--c-->")));
        const QString before = doc->getXML();
        // Holds the space before a across the transformation. Stripping may hide this node from
        // the stylesheet, but afterwards the very same node must still hang under r.
        const Ref<IyDOMNode> space = doc->getDocumentElement()->getFirstChild();
        Ref<IyXSLProcessor> p = Template(c.Stylesheet)->createProcessor();
        p->setInput(Ref<IyDOMNode>(doc));
        ASSERT_TRUE(p->transform()) << c.Name;
        // The XML declaration is no node of the stylesheet's source.
        EXPECT_EQ(p->getOutput(), QString::fromLatin1(c.Name) == u"kept" ? u"p,r,,2" : u"p,r,,0") << c.Name;
        EXPECT_EQ(doc->getXML(), before) << c.Name;
        EXPECT_EQ(space->getParentNode(), Ref<IyDOMNode>(doc->getDocumentElement())) << c.Name;
        // The declaration is hidden from the stylesheet, yet it must be the document's first child
        // again after the run.
        EXPECT_EQ(doc->getFirstChild()->getNodeName(), u"xml") << c.Name;
        // A selection after a change of the tree is in the new document order.
        const Ref<IyDOMNode> a = doc->getDocumentElement()->selectSingleNode(QStringLiteral("a"));
        // a is already a child of r, so appending it moves it behind b. The union must then return
        // b first, by position in the tree and not by the order of its operands.
        doc->getDocumentElement()->appendChild(a);
        const Ref<IyDOMNodeList> order = doc->selectNodes(QStringLiteral("//a | //b"));
        ASSERT_EQ(order->getLength(), 2) << c.Name;
        EXPECT_EQ(order->getItem(0)->getNodeName(), u"b") << c.Name;
    }
}

TEST(XSLTemplateTest, AStylesheetThatDoesNotCompileRaises) {
    // The select value is well-formed XML but not valid XPath, so parsing succeeds and the error
    // arises only when putStylesheet compiles it.
    Ref<IyDOMDocument> style = ParseXML(cHeader + QStringLiteral("<xsl:template match=\"/\"><xsl:value-of "
                                                                 "select=\"((\"/></xsl:template></xsl:stylesheet>"));
    EXPECT_THROW(CreateXSLTemplate()->putStylesheet(style), EOleException);
    // A template that was never given a stylesheet raises too, instead of returning an empty
    // processor.
    EXPECT_THROW(CreateXSLTemplate()->createProcessor(), EOleException);
}

} // namespace
