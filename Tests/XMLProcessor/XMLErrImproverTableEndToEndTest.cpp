// Documents validated by Xerces and by libxml2, and a stylesheet compiled by
// Saxon, their errors improved by the table: each lands on the token it is
// about. libxml2's validity errors come with a line alone and still land on a
// token.
#include "JavaTestSupport.h"
#include "XMLErrImproverTableSupport.h"

#include "Support/TestPaths.h"
#include "XML/XMLSchemas_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/JavaXSLTProcessor_y.h"
#include "XMLProcessor/MS6XMLProcessor_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"
#include "XMLProcessor/XMLErrImprovers_y.h"
#include "XMLProcessor/XSLTParameters_y.h"

#include <QFile>

#include <algorithm>

// Inside the helpers' namespace rather than opening it: a using-directive
// would reach the other improver tests of the batch, whose helpers share names.
namespace ImproverTable {

namespace {

QString TablePath(const QString &Name) { return TestDataPath("/XMLProcessor/improvers/table/") + Name; }
QString TableFileURL(const QString &Name) { return QStringLiteral("file://") + TablePath(Name); }

enum class TyCheck { chkWellFormed, chkDTD, chkXSD, chkXSLT };

struct TyEndToEndCase {
    const char *Fixture;
    TyCheck Check;
    // Every error of the run as "reason ID (line,col)-(line2,col2)" after
    // improving, sorted.
    std::vector<const char *> Expected;
};

// The validation's errors, each improved against the fixture's own text,
// as "reason ID range", sorted.
QStringList ImprovedErrors(const Ref<IyXMLProcessor> &Processor, const TyEndToEndCase &Case, Ref<IyXMLErrs> &Reported,
                           QStringList *Reasons = nullptr) {
    const Ref<IyXMLInputData> input = New<CyXMLInputDataFromURL>(
        New<CyURL>(TableFileURL(QString::fromLatin1(Case.Fixture))));
    Ref<IyXMLErrs> errs;
    bool valid = true;
    switch (Case.Check) {
    case TyCheck::chkXSLT:
        valid = New<CySaxonHE12XSLTProcessor>()->Validate(input, New<CyXSLTParameters>(), true, errs);
        break;
    case TyCheck::chkWellFormed:
        valid = Processor->CheckXMLDocument(input, errs);
        break;
    case TyCheck::chkDTD:
        valid = Processor->ValidateXMLDocumentAgainstDTD(input, errs);
        break;
    case TyCheck::chkXSD: {
        const Ref<IyXMLSchemas> schemas = New<CyXMLSchemas>();
        schemas->setSchemaURLByNamespaceURI(QString(), TableFileURL(QStringLiteral("order.xsd")));
        valid = Processor->ValidateXMLDocumentAgainstXMLSchemas(input, schemas, QString(), errs);
        break;
    }
    }
    EXPECT_FALSE(valid) << Case.Fixture;
    Reported = errs;
    QFile file(TablePath(QString::fromLatin1(Case.Fixture)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll()).chopped(1);
    const Ref<IyFiletype> filetype = FiletypeOf(text, TyFiletypeID::idXML,
                                                TableFileURL(QString::fromLatin1(Case.Fixture)));
    const Ref<IxTextItems> items = EditorLines(text)->getTextItems();
    QStringList found;
    for (int32_t i = 0; errs && i < errs->getCount(); ++i) {
        const Ref<IyXMLErr> improved = XMLErrImprovers()->Improve(filetype, items, errs->getXMLErr(i));
        found << improved->getReasonID() + u' ' + QString::fromStdString(RangeOf(improved));
        if (Reasons)
            *Reasons << improved->getReason();
    }
    found.sort();
    return found;
}

void ExpectErrors(const Ref<IyXMLProcessor> &Processor, const std::vector<TyEndToEndCase> &Cases) {
    for (const TyEndToEndCase &c : Cases) {
        Ref<IyXMLErrs> reported;
        QStringList expected;
        for (const char *e : c.Expected)
            expected << QString::fromLatin1(e);
        expected.sort();
        EXPECT_EQ(ImprovedErrors(Processor, c, reported).join(u'\n').toStdString(), expected.join(u'\n').toStdString())
            << c.Fixture;
    }
}

using XMLErrImproverTableEndToEnd = JavaTest;

class XMLErrImproverTableLibXML : public ::testing::Test {
protected:
    void SetUp() override { InitializeMSXMLDOM(); }
    void TearDown() override { FinalizeMSXMLDOM(); }
};

} // namespace

// Xerces's errors come with its message keys and their arguments: each
// goes to its own improver, which finds the attribute or value the
// arguments name.
TEST_F(XMLErrImproverTableEndToEnd, XercesErrorsLandOnTheirTokens) {
    ExpectErrors(New<CyXerces2XMLProcessor>(),
                 {
                     {"order-bad.xml",
                      TyCheck::chkXSD,
                      {"cvc-attribute.3 (4,14)-(4,18)", "cvc-datatype-valid.1.2.1 (4,4)-(4,8)",
                       "cvc-complex-type.3.2.2 (5,17)-(5,23)", "cvc-complex-type.4 (6,4)-(6,8)",
                       "cvc-complex-type.2.4.a (6,19)-(6,23)"}},
                     {"dtd-bad.xml",
                      TyCheck::chkDTD,
                      {"MSG_REQUIRED_ATTRIBUTE_NOT_SPECIFIED (9,4)-(9,8)", "MSG_ELEMENT_NOT_DECLARED (10,4)-(10,7)",
                       "MSG_CONTENT_INVALID (11,1)-(11,9)"}},
                     {"ids-bad.xml",
                      TyCheck::chkDTD,
                      {"IDREFInvalidWithNamespaces (8,22)-(8,24)", "IDNotUnique (9,13)-(9,14)",
                       "MSG_ATTRIBUTE_NOT_DECLARED (9,16)-(9,20)"}},
                     {"entity-bad.xml", TyCheck::chkWellFormed, {"EntityNotDeclared (5,19)-(5,26)"}},
                 });
}

// Saxon's static errors carry the line of the instruction and the error
// code as their key; one about an attribute names it, and lands on it.
// Saxon-HE 9.9 places an XPath error inside its attribute's place, which
// names the attribute: such an error lands on the attribute's value (on its
// token where the completion layer tells the expression's grammar).
TEST_F(XMLErrImproverTableEndToEnd, SaxonErrorsLandOnTheirTokens) {
    ExpectErrors(nullptr, {{"xslt-bad.xsl",
                            TyCheck::chkXSLT,
                            {"XTSE0090 (5,21)-(5,27)", "XTSE0010 (5,8)-(5,20)", "SXWN9009 (5,8)-(5,20)",
                             "XTSE0010 (7,8)-(7,17)", "XPST0003 (4,29)-(4,36)", "XPST0081 (6,29)-(6,37)"}}});
}

// An error in a text value template names no attribute, and Saxon places
// it at the start tag of the element whose text holds it: it lands on the
// token in the first expression in braces the checker refuses (past the
// start tag's attribute values, doubled braces, comments and a sound
// expression), and one that ends too early says it is unfinished.
TEST_F(XMLErrImproverTableEndToEnd, SaxonTextValueTemplateErrorsLandInTheText) {
    Ref<IyXMLErrs> reported;
    QStringList reasons;
    const QStringList found = ImprovedErrors(nullptr, {"tvt-bad.xsl", TyCheck::chkXSLT, {}}, reported, &reasons);
    ASSERT_FALSE(found.isEmpty());
    for (const QString &error : found)
        EXPECT_EQ(error.toStdString(), "XPST0003 (3,80)-(3,81)");
    for (const QString &reason : reasons)
        EXPECT_EQ(reason.toStdString(), "The expression \"{1 +}\" is unfinished.");
}

// libxml2's schema errors have a line alone: the layer finds their node's
// column on it. A content model is checked at the end tag, by both engines;
// a refused attribute value lands on the value, as Xerces's does.
TEST_F(XMLErrImproverTableLibXML, LibXMLErrorsLandOnTheirTokens) {
    ExpectErrors(New<CyMS6XMLProcessor>(),
                 {
                     {"order-bad.xml",
                      TyCheck::chkXSD,
                      {"0xC00C0720 (4,14)-(4,18)", "0xC00C074A (5,17)-(5,23)", "0xC00C074C (6,4)-(6,8)",
                       "0xC00C074F (6,19)-(6,23)"}},
                     {"dtd-bad.xml",
                      TyCheck::chkDTD,
                      {"0xC00C01F8 (11,1)-(11,9)", "0xC00C0206 (9,4)-(9,8)", "0xC00C0216 (10,4)-(10,7)"}},
                     {"entity-bad.xml", TyCheck::chkWellFormed, {"0xC00C001A (5,19)-(5,26)"}},
                 });
    // The schema's errors come with the column of their node already.
    Ref<IyXMLErrs> reported;
    ImprovedErrors(New<CyMS6XMLProcessor>(), {"order-bad.xml", TyCheck::chkXSD, {}}, reported);
    ASSERT_TRUE(reported);
    for (int32_t i = 0; i < reported->getCount(); ++i)
        EXPECT_GT(reported->getXMLErr(i)->getLocation()->getLinepos(), 0);
}

} // namespace ImproverTable
