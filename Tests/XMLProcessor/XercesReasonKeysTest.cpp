// Xerces's errors carry its message key as their reason ID and the
// message's arguments as their reason parameters, from the parser, the
// namespace binder, the DTD validator and the XML Schema loader and
// validator alike: the improver table is keyed by the one and its improvers
// read the offending name or value from the other.
#include "JavaTestSupport.h"

#include "Support/TestPaths.h"
#include "XML/XMLSchemas_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"

namespace {

using XercesReasonKeys = JavaTest;

QString TableURL(const char *Name) {
    return QStringLiteral("file://") + TestDataPath("/XMLProcessor/improvers/table/") + QString::fromLatin1(Name);
}

enum class TyRun { runWellFormed, runDTD, runXSD, runXSDPool };

struct TyKeysCase {
    const char *Fixture;
    TyRun Run;
    const char *Schema;
    // Each error as "severity key [parameter|parameter] line:column", in
    // the order reported.
    std::vector<const char *> Expected;
};

QString SeverityLetter(TyXMLErrSeverity Severity) {
    switch (Severity) {
    case TyXMLErrSeverity::errError:
        return QStringLiteral("E");
    case TyXMLErrSeverity::errFatal:
        return QStringLiteral("F");
    case TyXMLErrSeverity::errWarning:
        return QStringLiteral("W");
    default:
        return QStringLiteral("?");
    }
}

QStringList ErrorsOf(const TyKeysCase &Case) {
    const Ref<IyXMLProcessor> xerces = New<CyXerces2XMLProcessor>();
    const Ref<IyXMLInputData> input = New<CyXMLInputDataFromURL>(New<CyURL>(TableURL(Case.Fixture)));
    Ref<IyXMLSchemas> schemas;
    if (Case.Schema) {
        schemas = New<CyXMLSchemas>();
        schemas->setSchemaURLByNamespaceURI(QString(), TableURL(Case.Schema));
    }
    Ref<IyXMLErrs> errs;
    bool valid = true;
    switch (Case.Run) {
    case TyRun::runWellFormed:
        valid = xerces->CheckXMLDocument(input, errs);
        break;
    case TyRun::runDTD:
        valid = xerces->ValidateXMLDocumentAgainstDTD(input, errs);
        break;
    case TyRun::runXSD:
        valid = xerces->ValidateXMLDocumentAgainstXMLSchemas(input, schemas, QString(), errs);
        break;
    case TyRun::runXSDPool: {
        const Ref<IyObject> pool = xerces->OpenXMLSchemaPool(input, schemas, errs);
        valid = pool && xerces->ValidateXMLDocumentAgainstXMLSchemaPool(input, pool, QString(), errs);
        break;
    }
    }
    EXPECT_FALSE(valid) << Case.Fixture;
    QStringList found;
    for (int32_t i = 0; errs && i < errs->getCount(); ++i) {
        const Ref<IyXMLErr> err = errs->getXMLErr(i);
        QStringList parameters;
        const Ref<IyFastStringList> list = err->getReasonParameters();
        for (int32_t p = 0; list && p < list->getCount(); ++p)
            parameters << list->getValues(p);
        found << QStringLiteral("%1 %2 [%3] %4:%5")
                     .arg(SeverityLetter(err->getSeverity()), err->getReasonID(), parameters.join(u'|'))
                     .arg(err->getLocation()->getLine())
                     .arg(err->getLocation()->getLinepos());
    }
    return found;
}

} // namespace

TEST_F(XercesReasonKeys, ErrorsCarryTheirMessageKeysAndArguments) {
    const std::vector<TyKeysCase> cases = {
        // The XML Schema validator.
        {"order-bad.xml",
         TyRun::runXSD,
         "order.xsd",
         {"E cvc-datatype-valid.1.2.1 [many|integer] 4:29", "E cvc-attribute.3 [item|qty|many|int] 4:29",
          "E cvc-complex-type.3.2.2 [item|colour] 5:31", "E cvc-complex-type.4 [item|qty] 6:18",
          "E cvc-complex-type.2.4.a [note|{item}] 6:24"}},
        // The XML Schema loader, with and without a pool: the error is the
        // schema's.
        {"order-bad.xml", TyRun::runXSD, "unresolved.xsd", {"E src-resolve [orderType|type definition] 3:46"}},
        {"order-bad.xml", TyRun::runXSDPool, "unresolved.xsd", {"E src-resolve [orderType|type definition] 3:46"}},
        // The DTD validator.
        {"dtd-bad.xml",
         TyRun::runDTD,
         nullptr,
         {"E MSG_REQUIRED_ATTRIBUTE_NOT_SPECIFIED [item|qty] 9:10", "E MSG_ELEMENT_NOT_DECLARED [bag] 10:9",
          "E MSG_CONTENT_INVALID [order|(item)+] 11:9"}},
        {"ids-bad.xml",
         TyRun::runDTD,
         nullptr,
         {"E IDREFInvalidWithNamespaces [1x] 8:27", "E IDNotUnique [a] 9:26",
          "E MSG_ATTRIBUTE_NOT_DECLARED [item|size] 9:26"}},
        // The parser: well-formedness ends the run at the first error.
        {"entity-bad.xml", TyRun::runWellFormed, nullptr, {"F EntityNotDeclared [chips] 5:26"}},
        {"unterminated.xml", TyRun::runWellFormed, nullptr, {"F ElementUnterminated [item] 4:1"}},
    };
    for (const TyKeysCase &c : cases) {
        QStringList expected;
        for (const char *e : c.Expected)
            expected << QString::fromUtf8(e);
        EXPECT_EQ(ErrorsOf(c).join(u'\n').toStdString(), expected.join(u'\n').toStdString()) << c.Fixture;
    }
}
