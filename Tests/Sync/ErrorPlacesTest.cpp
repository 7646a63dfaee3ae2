// Where an error is marked, read as the text its mark covers: the value of
// an attribute that libxml2 refuses, the token of an expression that Saxon
// refuses in a stylesheet's attribute or in a Schematron rule's test.
#include "SyncPage.h"

#include "Sync/ValidateRunner30Task_y.h"
#include "XMLProcessor/XMLErrImprover_y.h"

namespace ErrorPlaces {

Ref<CyValidateRunner30TaskData> RunPlaced(TyRunnerThread &Runner, const Ref<IyRunner30Task> &Task) {
    Ref<IyRunner30TaskData> data;
    EXPECT_EQ(Runner.Do([&] { Task->CalcData(data); }), "");
    return data.as<CyValidateRunner30TaskData>();
}

// "covered text" of each marker, in position order.
QStringList MarkedTexts(TySyncPage &Page) {
    QStringList texts;
    const Ref<IxMarkupMarkers> all = Page.Editor->getMarkupMarkers();
    for (int32_t i = 1; i <= all->getCount(); ++i) {
        const Ref<IxMarkupMarker> m = all->getMarkersByIndex(i);
        const Int64 l = m->getMPMin()->getL(), l2 = m->getMPMax()->getL();
        const int32_t c = int32_t(m->getMPMin()->getC()), c2 = int32_t(m->getMPMax()->getC());
        const TyTextUTF16 &line = Page.Editor->getTextList()->getItems(l)->TextUTF16;
        texts << (l == l2 ? line.getMiddOfText(c, c2 - c) : line.getTailOfText(c) + u"\u21B5"_qs);
    }
    return texts;
}

struct TyPlace {
    const char *Case;
    const char *Name;
    const char *Text;
    QStringList Covered;
};

const TyPlace cLibXMLAttributeValues[] = {
    {"a value outside a DTD's list",
     "doc.xml",
     "<!DOCTYPE r [\n<!ELEMENT r (e)*>\n<!ELEMENT e EMPTY>\n<!ATTLIST e x (a|b) #IMPLIED>\n]>\n<r>\n  <e "
     "x=\"c\"/>\n</r>\n",
     {u"c"_qs}},
    {"a value of a DTD's type of wrong syntax",
     "doc.xml",
     "<!DOCTYPE r [\n<!ELEMENT r (e)*>\n<!ELEMENT e EMPTY>\n<!ATTLIST e x NMTOKEN #IMPLIED>\n]>\n<r>\n  <e x=\"a "
     "b\"/>\n</r>\n",
     {u"a b"_qs}},
    {"no integer",
     "order.xml",
     "<order xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"values.xsd\">\n"
     "  <item count=\"many\"/>\n</order>\n",
     {u"many"_qs}},
    {"outside an enumeration",
     "order.xml",
     "<order xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"values.xsd\">\n"
     "  <item size=\"huge\" count=\"1\"/>\n</order>\n",
     {u"huge"_qs}},
    {"against a pattern",
     "order.xml",
     "<order xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"values.xsd\">\n"
     "  <item count=\"2\" code=\"a1\"/>\n</order>\n",
     {u"a1"_qs}},
};

// Saxon-HE places an expression's error at its element; the attribute it
// names and the column in the expression find the token.
const TyPlace cXSLTAttributes[] = {
    {"a bracket too many", "style.xsl", "<xsl:value-of select=\"count(//item) ) + 1\"/>", {u")"_qs}},
    {"an unknown function", "style.xsl", "<xsl:value-of select=\"nosuchfn(1)\"/>", {u"nosuchfn"_qs}},
    {"an unknown function in a test", "style.xsl", "<xsl:if test=\"1 = nosuchfn()\"><x/></xsl:if>", {u"nosuchfn"_qs}},
};

// The completion layer's answer for an instruction's expression, as the
// program installs it from the XSLT schema: these tests stand below it.
struct TyXSLTExpressionCompletors {
    TyXSLTExpressionCompletors() {
        SetXPathCodeCompletorFinder([](const QString &NamespaceURI, const Ref<IxXMLNode> &,
                                       const Ref<IxXMLNode> &Attribute) -> std::optional<TyXPathAttributeCompletor> {
            const QString name = Attribute->getLocalName();
            const bool xslt = NamespaceURI == u"http://www.w3.org/1999/XSL/Transform"_qs &&
                              (name == u"select"_qs || name == u"test"_qs);
            const bool schematron = NamespaceURI == u"http://purl.oclc.org/dsdl/schematron"_qs && name == u"test"_qs;
            if (!xslt && !schematron)
                return std::nullopt;
            return TyXPathAttributeCompletor{u"https://www.w3.org/TR/xpath-31/#ERRXPST0003"_qs, u"XPST0003"_qs,
                                             TyXPath31ParserRule::xprExpr};
        });
    }
    ~TyXSLTExpressionCompletors() { SetXPathCodeCompletorFinder(nullptr); }
};

QString Stylesheet(const QString &Instruction) {
    return u"<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" version=\"3.0\">\n"
           u"  <xsl:template match=\"/\">\n"
           u"    <out>\n"
           u"      "_qs +
           Instruction +
           u"\n"
           u"    </out>\n"
           u"  </xsl:template>\n"
           u"</xsl:stylesheet>\n"_qs;
}

// The texts the check's marks cover in the document Text named Name, joined
// by "|"; a check that made no records gives "(no records)".
QString CheckedMarks(const QString &Text, const QString &Name) {
    TySyncPage page(Text, Name);
    TyJavaRunnerThread runner;
    const Ref<CyValidateRunner30TaskData> data = RunPlaced(
        runner, New<CyValidateRunner30Task>(page.Editor, page.ErrorBar, nullptr));
    if (!data->getXMLErrCluster())
        return QStringLiteral("(no records)");
    bool display = false;
    data->Ready(display);
    return MarkedTexts(page).join(u'|');
}

} // namespace ErrorPlaces

TEST(ErrorPlaces, AnAttributeValueThatLibXMLRefusesIsMarkedOnTheValue) {
    using namespace ErrorPlaces;
    for (const TyPlace &c : cLibXMLAttributeValues) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(CheckedMarks(QString::fromUtf8(c.Text), QString::fromLatin1(c.Name)).toStdString(),
                  c.Covered.join(u'|').toStdString());
    }
}

TEST(ErrorPlaces, AnExpressionThatSaxonRefusesInAStylesheetIsMarkedOnItsToken) {
    using namespace ErrorPlaces;
    const TyXSLTExpressionCompletors completors;
    for (const TyPlace &c : cXSLTAttributes) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(CheckedMarks(Stylesheet(QString::fromUtf8(c.Text)), QString::fromLatin1(c.Name)).toStdString(),
                  c.Covered.join(u'|').toStdString());
    }
}

// A rule's test is compiled into a stylesheet of the program's: its error
// is found back at the schema's attribute that holds the expression.
TEST(ErrorPlaces, AnExpressionThatSaxonRefusesInASchematronTestIsMarkedOnItsToken) {
    using namespace ErrorPlaces;
    const TyXSLTExpressionCompletors completors;
    const struct {
        const char *Case;
        const char *Test;
        QString Covered;
    } cases[] = {
        {"a bracket too many", "count(title) ) = 1", u")"_qs},
        {"an unknown function", "nosuchfn(title)", u"nosuchfn"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        const QString schema =
            u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            u"<sch:schema xmlns:sch=\"http://purl.oclc.org/dsdl/schematron\" queryBinding=\"xslt2\">\n"
            u"  <sch:pattern>\n"
            u"    <sch:rule context=\"book\">\n"
            u"      <sch:assert test=\"count(@isbn) = 1\">A book has an ISBN.</sch:assert>\n"
            u"      <sch:assert test=\""_qs +
            QString::fromUtf8(c.Test) +
            u"\">A book has one title.</sch:assert>\n"
            u"    </sch:rule>\n"
            u"  </sch:pattern>\n"
            u"</sch:schema>\n"_qs;
        // The schema language's own schema comes from the program's frameworks.
        SetRedirectorFrameworksFolder(
            QUrl::fromLocalFile(QDir(TestDataPath("/../../Frameworks")).absolutePath()).toString() + u'/');
        EXPECT_EQ(CheckedMarks(schema, QStringLiteral("rules.sch")).toStdString(), c.Covered.toStdString());
        SetRedirectorFrameworksFolder(QString());
    }
}
