// Documents validated by Xerces and by libxml2, their errors improved by the
// table: each lands on the token it is about. libxml2's validity errors
// come with a line alone and still land on a token.
#include "JavaTestSupport.h"
#include "XMLErrImproverTableSupport.h"

#include "XML/XMLSchemas_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/MS6XMLProcessor_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"
#include "XMLProcessor/XMLErrImprovers_y.h"

#include <QFile>

#include <algorithm>

namespace {

QString TablePath(const QString &Name) {
    return QStringLiteral(TARNWICK_TEST_DATA "/XMLProcessor/improvers/table/") + Name;
}
QString TableURL(const QString &Name) { return QStringLiteral("file://") + TablePath(Name); }

enum class TyCheck { chkWellFormed, chkDTD, chkXSD };

struct TyEndToEndCase {
    const char *Fixture;
    TyCheck Check;
    // Every error of the run as "reason ID (line,col)-(line2,col2)" after
    // improving, sorted.
    std::vector<const char *> Expected;
};

// The validation's errors, each improved against the fixture's own text,
// as "reason ID range", sorted.
QStringList ImprovedErrors(const Ref<IyXMLProcessor> &Processor, const TyEndToEndCase &Case) {
    const Ref<IyXMLInputData> input = New<CyXMLInputDataFromURL>(New<CyURL>(TableURL(QString::fromLatin1(Case.Fixture))));
    Ref<IyXMLErrs> errs;
    bool valid = true;
    switch (Case.Check) {
    case TyCheck::chkWellFormed:
        valid = Processor->CheckXMLDocument(input, errs);
        break;
    case TyCheck::chkDTD:
        valid = Processor->ValidateXMLDocumentAgainstDTD(input, errs);
        break;
    case TyCheck::chkXSD: {
        const Ref<IyXMLSchemas> schemas = New<CyXMLSchemas>();
        schemas->setSchemaURLByNamespaceURI(QString(), TableURL(QStringLiteral("order.xsd")));
        valid = Processor->ValidateXMLDocumentAgainstXMLSchemas(input, schemas, QString(), errs);
        break;
    }
    }
    EXPECT_FALSE(valid) << Case.Fixture;
    QFile file(TablePath(QString::fromLatin1(Case.Fixture)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll()).chopped(1);
    const Ref<IyFiletype> filetype = FiletypeOf(text, TyFiletypeID::idXML, TableURL(QString::fromLatin1(Case.Fixture)));
    const Ref<IxTextItems> items = EditorLines(text)->getTextItems();
    QStringList found;
    for (int32_t i = 0; errs && i < errs->getCount(); ++i) {
        const Ref<IyXMLErr> improved = XMLErrImprovers()->Improve(filetype, items, errs->getXMLErr(i));
        found << improved->getReasonID() + u' ' + QString::fromStdString(RangeOf(improved));
    }
    found.sort();
    return found;
}

void ExpectErrors(const Ref<IyXMLProcessor> &Processor, const std::vector<TyEndToEndCase> &Cases) {
    for (const TyEndToEndCase &c : Cases) {
        QStringList expected;
        for (const char *e : c.Expected)
            expected << QString::fromLatin1(e);
        expected.sort();
        EXPECT_EQ(ImprovedErrors(Processor, c).join(u'\n').toStdString(), expected.join(u'\n').toStdString())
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

TEST_F(XMLErrImproverTableEndToEnd, XercesErrorsLandOnTheirTokens) {
    ExpectErrors(New<CyXerces2XMLProcessor>(), {
                                                   {"order-bad.xml", TyCheck::chkXSD, {}},
                                                   {"dtd-bad.xml", TyCheck::chkDTD, {}},
                                                   {"entity-bad.xml", TyCheck::chkWellFormed, {}},
                                               });
}

TEST_F(XMLErrImproverTableLibXML, LibXMLErrorsLandOnTheirTokens) {
    ExpectErrors(New<CyMS6XMLProcessor>(), {
                                               {"order-bad.xml", TyCheck::chkXSD, {}},
                                               {"dtd-bad.xml", TyCheck::chkDTD, {}},
                                               {"entity-bad.xml", TyCheck::chkWellFormed, {}},
                                           });
}
