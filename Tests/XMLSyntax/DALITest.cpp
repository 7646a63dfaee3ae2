// The registry of XPath-valued attributes: what it learns from the
// program's schemas and what is written in, the order in which a rule is
// chosen, prefixes, and schemas that cannot be read or yield nothing.
#include "ManagerFixture.h"

#include "Support/TestPaths.h"
#include "XML/Redirector_y.h"
#include "XML/XMLDOM_xT.h"
#include "XMLSyntax/DALI_y.h"

using namespace ManagerFixture;

namespace {

using R = TyXPath31ParserRule;

// Checks which kind of XPath, if any, a registry assigns to an element and attribute pair, using
// registries built from small test schemas or from the shipped ones. The fixture records Qt
// warnings in a static list, so its handler has to be in place before a test constructs a
// registry. Queries take names as written together with prefix mappings, and most tests walk a
// table of pairs and expected answers. The last test also has to set up the redirector around the
// construction.
QString DALIDataURL(const char *Name) {
    return QUrl::fromLocalFile(TestDataPath("/XMLSyntax/dali/") + QString::fromUtf8(Name)).toString();
}

// The node is made from a qualified name alone, so the mappings passed with a query have to supply
// the namespace of its prefix.
Ref<IxXMLNode> NodeNamed(const char *QName) { return New<TxXMLNode>(QString::fromUtf8(QName)); }

// Each pair is a prefix and its URI. Two prefixes may share a URI, as xsl and x do in the first
// test.
Ref<IyXMLPrefixMappings> MappingsOf(std::initializer_list<std::pair<const char *, const char *>> Pairs) {
    Ref<IyXMLPrefixMappings> m = New<CyXMLPrefixMappings>();
    for (const auto &[prefix, uri] : Pairs)
        m->setNamespaceURIByPrefix(QString::fromUtf8(prefix), QString::fromUtf8(uri));
    return m;
}

const char cXSL[] = "http://www.w3.org/1999/XSL/Transform";
const char cSch[] = "http://purl.oclc.org/dsdl/schematron";
const char cXProc[] = "http://www.w3.org/ns/xproc";

// Swaps Qt's message handler for the length of one test, so that a test can count and read the
// warnings a registry gives.
class DALITest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        // Qt returns the handler that was active before; it is kept because the handler is global
        // to the process and must be put back.
        _Previous = qInstallMessageHandler(&DALITest::Record);
        // The list outlives the fixture object, so without this a test would also count the
        // warnings of the test before it.
        Warnings().clear();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp. If Record stayed installed, it would swallow the
        // messages of later tests.
        qInstallMessageHandler(_Previous);
        ManagerTest::TearDown();
    }
    // Static because a Qt message handler is a plain function pointer with no user data, which
    // leaves Record no way to reach the fixture object.
    static QStringList &Warnings() {
        static QStringList warnings;
        return warnings;
    }
    // Messages of other severities are dropped, and nothing is passed on to the previous handler.
    static void Record(QtMsgType Type, const QMessageLogContext &, const QString &Text) {
        if (Type == QtWarningMsg)
            Warnings() << Text;
    }

    // The rule of element/attribute, names as written, under the mappings.
    static R Rule(const Ref<IyDALI> &Registry, const char *Element, const char *Attribute,
                  const Ref<IyXMLPrefixMappings> &M) {
        // Asks once by nodes and once by strings and expects the same answer from both overloads,
        // so each table row that goes through here tests the two together. A mismatch is reported
        // but does not stop the test.
        const R byNode = Registry->GetXPath31ParserRule(NodeNamed(Element), NodeNamed(Attribute), M);
        EXPECT_EQ(Registry->GetXPath31ParserRule(QString::fromUtf8(Element), QString::fromUtf8(Attribute), M), byNode);
        return byNode;
    }

private:
    QtMessageHandler _Previous = nullptr;
};

} // namespace

TEST_F(DALITest, LearnsKindsFromSchemasAndWrittenInEntries) {
    // The position of a URL decides its role: Schematron, then XProc, then XSLT.
    const Ref<CyDALI> dali = New<CyDALI>(
        TyDALISchemaURLs{DALIDataURL("schematron.xsd"), DALIDataURL("xproc.xsd"), DALIDataURL("xslt.xsd")});
    // The x prefix is a second name for the XSLT namespace, and h binds a namespace with no XPath
    // attributes. The prefix "foreign" used in the table is left unbound on purpose of the row
    // that shows attribute prefixes being ignored.
    const auto xsl = MappingsOf(
        {{"xsl", cXSL}, {"x", cXSL}, {"sch", cSch}, {"p", cXProc}, {"h", "http://www.w3.org/1999/xhtml"}});
    // xprERROR is the answer for a pair that has no rule. For example, x:copy-of resolves through
    // x to the XSLT namespace and finds the rule for select, while value-of without a prefix has
    // no namespace and finds none.
    const struct {
        const char *Element;
        const char *Attribute;
        R Rule;
    } cases[] = {
        {"xsl:value-of", "select", R::xprExpr},
        {"xsl:value-of", "separator", R::xprAVT},
        {"xsl:attribute", "select", R::xprAVT}, // "-AVT" is asked first
        {"xsl:template", "match", R::xprPattern30},
        {"xsl:template", "as", R::xprSequenceType},
        {"xsl:template", "name", R::xprERROR},
        {"xsl:context-item", "as", R::xprItemType},
        {"x:copy-of", "select", R::xprExpr},            // any prefix of the namespace
        {"xsl:value-of", "foreign:select", R::xprExpr}, // the attribute's prefix is not looked at
        {"h:value-of", "select", R::xprERROR},          // another namespace
        {"value-of", "select", R::xprERROR},            // no namespace
        {"sch:assert", "test", R::xprExpr},
        {"sch:rule", "context", R::xprPattern30},
        {"sch:let", "as", R::xprSequenceType},
        {"p:with-option", "select", R::xprExpr},
        {"p:with-option", "as", R::xprSequenceType}, // written in, whatever its type
        {"p:variable", "as", R::xprSequenceType},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Rule(dali, c.Element, c.Attribute, xsl), c.Rule) << c.Element << "/@" << c.Attribute;

    // Regular expressions have a query of their own, and the mappings are a parameter because the
    // xs:pattern check needs a prefix that xsl does not bind.
    const auto regex = [&](const char *Element, const char *Attribute, const Ref<IyXMLPrefixMappings> &M) {
        return dali->IsRegularExpression(NodeNamed(Element), NodeNamed(Attribute), M);
    };
    EXPECT_TRUE(regex("xsl:analyze-string", "regex", xsl));
    EXPECT_TRUE(regex("p:unarchive", "include-filter", xsl));
    EXPECT_TRUE(regex("p:unarchive", "exclude-filter", xsl));
    EXPECT_TRUE(regex("xs:pattern", "value", MappingsOf({{"xs", "http://www.w3.org/2001/XMLSchema"}})));
    EXPECT_FALSE(regex("xsl:analyze-string", "select", xsl));
    // The single-kind queries have to agree with the table: this select is an expression and
    // therefore not an AVT.
    EXPECT_TRUE(dali->IsXPathExpr(NodeNamed("xsl:value-of"), NodeNamed("select"), xsl));
    EXPECT_FALSE(dali->IsXPathAVT(NodeNamed("xsl:value-of"), NodeNamed("select"), xsl));
    // The little XProc schema has no union patterns: one warning, no entry.
    EXPECT_EQ(Warnings().size(), 1);
    // value(0) gives an empty string when the list is empty, so a missing warning fails the check
    // without an out-of-range access.
    EXPECT_TRUE(Warnings().value(0).contains(u"{http://www.w3.org/ns/xproc}")) << Warnings().value(0).toStdString();
    EXPECT_FALSE(dali->IsXPathUnionExprP(NodeNamed("p:viewport"), NodeNamed("match"), xsl));
}

TEST_F(DALITest, SchemaThatCannotBeOpenedLeavesItsKindsEmpty) {
    // Just the first slot names a missing file; the other two schemas are the ones used above.
    const Ref<CyDALI> dali = New<CyDALI>(
        TyDALISchemaURLs{DALIDataURL("missing.xsd"), DALIDataURL("xproc.xsd"), DALIDataURL("xslt.xsd")});
    const auto m = MappingsOf({{"sch", cSch}, {"xsl", cXSL}});
    // With the Schematron schema missing its test attribute has no rule, while the XSLT rule on
    // the next line is still learnt.
    EXPECT_EQ(Rule(dali, "sch:assert", "test", m), R::xprERROR);
    EXPECT_EQ(Rule(dali, "xsl:value-of", "select", m), R::xprExpr);
    // One warning for the schema that cannot be opened, one for the empty
    // union-pattern kind of the little XProc schema.
    ASSERT_EQ(Warnings().size(), 2) << Warnings().join(u'\n').toStdString();
    // Indexing is fine here because the assertion above has stopped the test unless there are two
    // warnings. The unopened schema's warning comes first.
    EXPECT_TRUE(Warnings()[0].contains(u"missing.xsd"));
}

TEST_F(DALITest, SupportsFiletype) {
    const Ref<CyDALI> dali = New<CyDALI>(
        TyDALISchemaURLs{DALIDataURL("schematron.xsd"), DALIDataURL("xproc.xsd"), DALIDataURL("xslt.xsd")});
    // The supported rows have roots in the XSLT, XML Schema, Schematron and XProc namespaces. The
    // Schematron row uses a default namespace, so support does not hang on a prefix. A root
    // without a namespace, a DTD and JSON are refused.
    const struct {
        const char *Text;
        const char *URL;
        bool Supported;
    } cases[] = {
        {"<xsl:stylesheet xmlns:xsl='http://www.w3.org/1999/XSL/Transform' version='3.0'/>", "file:///d/t.xsl", true},
        {"<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'/>", "file:///d/s.xsd", true},
        {"<schema xmlns='http://purl.oclc.org/dsdl/schematron'/>", "file:///d/s.sch", true},
        {"<p:declare-step xmlns:p='http://www.w3.org/ns/xproc' version='3.0'/>", "file:///d/p.xpl", true},
        {"<r/>", "file:///d/r.xml", false},
        {"<!ELEMENT a EMPTY>", "file:///d/a.dtd", false},
        {"{\"a\": 1}", "file:///d/a.json", false},
    };
    for (const auto &c : cases) {
        const Ref<IyFiletype> filetype = Detect(QByteArray(c.Text), QString::fromUtf8(c.URL));
        EXPECT_EQ(dali->SupportsFiletype(filetype), c.Supported) << c.Text;
        // The colouring asks without a registry.
        EXPECT_EQ(DALISupportsFiletype(filetype), c.Supported) << c.Text;
    }
}

TEST_F(DALITest, SixteenRegistrationsOverTheShippedSchemas) {
    // As at start-up: the redirector serves the shipped copies, also of the
    // W3C schemas they import.
    InstallRedirectorAsMSXMLURLOpener();
    // The path from QDir has no closing slash, so one is added to make the URL name a folder.
    SetRedirectorFrameworksFolder(
        QUrl::fromLocalFile(QDir(TestDataPath("/../../Frameworks")).absolutePath()).toString() + u'/');
    // Built without URLs, the registry picks its own schemas. The redirector is undone before the
    // first query, so the constructor must have loaded what the queries need.
    const Ref<CyDALI> dali = New<CyDALI>();
    SetRedirectorFrameworksFolder(QString());
    UninstallRedirectorAsMSXMLURLOpener();
    // Comparing the joined text puts any warning into the failure output. Unlike the little XProc
    // schema, the shipped one leaves no kind empty.
    EXPECT_EQ(Warnings().join(u'\n'), u"");
    const auto m = MappingsOf(
        {{"xsl", cXSL}, {"sch", cSch}, {"p", cXProc}, {"xs", "http://www.w3.org/2001/XMLSchema"}});
    // Takes the query as a pointer to member, so that each row below can name the kind it expects
    // to hold.
    const auto is =
        [&](bool (CyDALI::*Query)(const Ref<IxXMLNode> &, const Ref<IxXMLNode> &, const Ref<IyXMLPrefixMappings> &),
            const char *Element,
            const char *Attribute) { return (dali.get()->*Query)(NodeNamed(Element), NodeNamed(Attribute), m); };
    // Sixteen pairs, each with the one query that must accept it. p:viewport/@match, which the
    // little schema could not supply, is found here.
    const struct {
        bool (CyDALI::*Query)(const Ref<IxXMLNode> &, const Ref<IxXMLNode> &, const Ref<IyXMLPrefixMappings> &);
        const char *Element;
        const char *Attribute;
    } registrations[] = {
        {&CyDALI::IsRegularExpression, "xs:pattern", "value"},
        {&CyDALI::IsRegularExpression, "p:unarchive", "exclude-filter"},
        {&CyDALI::IsRegularExpression, "p:unarchive", "include-filter"},
        {&CyDALI::IsRegularExpression, "xsl:analyze-string", "regex"},
        {&CyDALI::IsXPathExpr, "sch:assert", "test"},
        {&CyDALI::IsXPathPattern30, "sch:rule", "context"},
        {&CyDALI::IsXPathSequenceType, "sch:let", "as"},
        {&CyDALI::IsXPathExpr, "p:with-option", "select"},
        {&CyDALI::IsXPathSequenceType, "p:variable", "as"},
        {&CyDALI::IsXPathUnionExprP, "p:viewport", "match"},
        {&CyDALI::IsXPathAVT, "xsl:element", "name"},
        {&CyDALI::IsXPathExpr, "xsl:value-of", "select"},
        {&CyDALI::IsXPathItemType, "xsl:context-item", "as"},
        {&CyDALI::IsXPathPattern30, "xsl:template", "match"},
        {&CyDALI::IsXPathSequenceType, "xsl:variable", "as"},
        {&CyDALI::IsXPathSequenceType, "p:with-option", "as"},
    };
    for (const auto &r : registrations)
        EXPECT_TRUE(is(r.Query, r.Element, r.Attribute)) << r.Element << "/@" << r.Attribute;
    // The same registry asked for its chosen rule: name is an AVT on xsl:element but has no rule
    // on xsl:template, so the element counts as much as the attribute.
    EXPECT_EQ(Rule(dali, "xsl:element", "name", m), R::xprAVT);
    EXPECT_EQ(Rule(dali, "xsl:template", "name", m), R::xprERROR);
    EXPECT_EQ(Rule(dali, "p:with-option", "as", m), R::xprSequenceType);
}
