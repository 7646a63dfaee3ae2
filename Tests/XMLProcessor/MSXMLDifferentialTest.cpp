// The MSXML processors' verdicts and node counts against xmllint's on the
// same files.
#include "XMLProcessor/MS6XMLProcessor_y.h"
#include "XMLProcessor/MS6XPathProcessor_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"

#include "Support/TestPaths.h"
#include "XML/XMLSchemas_y.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// The trailing slash matters, as file names are appended directly. The processors get these paths
// as file URLs, xmllint gets them plain.
const QString cData = TestDataPath("/XMLProcessor/msxml/");

Ref<IyXMLInputData> FixtureMSXML(const QString &Name) {
    return New<CyXMLInputDataFromURL>(New<CyURL>(QLatin1String("file://") + cData + Name));
}

// xmllint's exit code: 0 when the file passed.
bool XmllintPasses(const QStringList &Arguments) {
    QProcess p;
    p.start(QStringLiteral("xmllint"), Arguments);
    EXPECT_TRUE(p.waitForFinished(30000));
    // An exit code means something only after a normal exit, so a crash counts as not passed, as
    // does a code other than 0.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// One row of the table below. Schema and Namespace are read in "xsd" mode alone; their defaults
// serve the books files, so a row names them when it uses another schema.
struct TyVerdictCase {
    const char *File;
    const char *Mode; // "", "dtd", "valid" (the DOCTYPE's own DTD) or "xsd"
    const char *Schema = "books.xsd";
    const char *Namespace = "urn:books";
};

class MSXMLDifferential : public ::testing::TestWithParam<TyVerdictCase> {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a machine without xmllint reports
        // skipped cases rather than failures.
        if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
            GTEST_SKIP() << "xmllint is not installed";
        InitializeMSXMLDOM();
    }
    void TearDown() override { FinalizeMSXMLDOM(); }
};

TEST_P(MSXMLDifferential, VerdictEqualsXmllint) {
    const TyVerdictCase c = GetParam();
    const QString file = QString::fromLatin1(c.File), mode = QString::fromLatin1(c.Mode);
    const Ref<CyMS6XMLProcessor> p = New<CyMS6XMLProcessor>();
    Ref<IyXMLErrs> errs;
    bool ours;
    QStringList arguments{QStringLiteral("--noout"), QStringLiteral("--nonet")};
    // Modes "dtd" and "valid" make the same call on our side. They differ in what xmllint judges
    // by: the separate books.dtd or the document's own DOCTYPE.
    if (mode == u"dtd") {
        ours = p->ValidateXMLDocumentAgainstDTD(FixtureMSXML(file), errs);
        arguments << QStringLiteral("--dtdvalid") << cData + QStringLiteral("books.dtd");
    } else if (mode == u"valid") {
        ours = p->ValidateXMLDocumentAgainstDTD(FixtureMSXML(file), errs);
        arguments << QStringLiteral("--valid");
    } else if (mode == u"xsd") {
        const Ref<IyXMLSchemas> schemas = New<CyXMLSchemas>();
        const QString schema = QString::fromLatin1(c.Schema);
        // The table maps the namespace to a file URL, while xmllint takes the plain path of the
        // same schema, so both judge by one file.
        schemas->setSchemaURLByNamespaceURI(QString::fromLatin1(c.Namespace),
                                            QLatin1String("file://") + cData + schema);
        ours = p->ValidateXMLDocumentAgainstXMLSchemas(FixtureMSXML(file), schemas, QString(), errs);
        arguments << QStringLiteral("--schema") << cData + schema;
    } else {
        // With an empty mode the document is checked without a grammar, and xmllint gets no
        // further option. A misspelt mode would end up here too.
        ours = p->CheckXMLDocument(FixtureMSXML(file), errs);
    }
    arguments << cData + file;
    EXPECT_EQ(ours, XmllintPasses(arguments)) << c.File << ' ' << c.Mode;
    // A failure is one error list that names the file.
    if (!ours) {
        // errs starts as null, so these checks prove that a refusal fills it.
        ASSERT_TRUE(errs);
        ASSERT_GE(errs->getCount(), 1);
        EXPECT_EQ(errs->getXMLErr(0)->getProcessorInfo()->getName(), u"MSXML");
    }
}

// The cases are numbered by their place, as in Files/MSXMLDifferential.VerdictEqualsXmllint/0, so
// a row put in the middle renumbers those after it. The ill-formed file in "xsd" mode shows that a
// parse error also counts as a refusal when a schema is given.
INSTANTIATE_TEST_SUITE_P(
    Files, MSXMLDifferential,
    ::testing::Values(TyVerdictCase{"dtd-valid.xml", ""}, TyVerdictCase{"ill-formed-tag.xml", ""},
                      TyVerdictCase{"ill-formed-entity.xml", ""}, TyVerdictCase{"ill-formed-attribute.xml", ""},
                      TyVerdictCase{"xpath.xml", ""}, TyVerdictCase{"dtd-valid.xml", "dtd"},
                      TyVerdictCase{"dtd-invalid.xml", "dtd"}, TyVerdictCase{"dtd-duplicate-id.xml", "dtd"},
                      TyVerdictCase{"xsd-valid.xml", "xsd"}, TyVerdictCase{"xsd-invalid-type.xml", "xsd"},
                      TyVerdictCase{"xsd-invalid-order.xml", "xsd"}, TyVerdictCase{"ill-formed-tag.xml", "xsd"},
                      // Validity that needs the text as written: whitespace in
                      // element content declared outside a standalone
                      // document, an entity reference in an EMPTY element, a
                      // DOCTYPE that declares no element.
                      TyVerdictCase{"dtd-standalone-blanks.xml", "valid"},
                      TyVerdictCase{"dtd-standalone-tight.xml", "valid"},
                      TyVerdictCase{"dtd-empty-entity-in-empty.xml", "valid"},
                      TyVerdictCase{"dtd-entity-in-text.xml", "valid"},
                      TyVerdictCase{"dtd-parameter-entities-only.xml", "valid"},
                      // A schema that imports one of no namespace and refers
                      // to its element and attribute group.
                      TyVerdictCase{"import-valid.xml", "xsd", "import-main.xsd", "urn:memo"},
                      TyVerdictCase{"import-invalid.xml", "xsd", "import-main.xsd", "urn:memo"}));

// The namespace rules hold for the names as their entity references are
// replaced, while validity is still judged on the text as written (the
// issue-80 cases above): a document is refused exactly when xmllint, told to
// replace entities, reports a namespace error, with the same reason first.
TEST(MSXMLNamespacesThroughEntities, RefusedAsXmllintWithEntitiesReplacedRefusesThem) {
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        GTEST_SKIP() << "xmllint is not installed";
    // This test has no fixture, so it installs and finalizes the services itself, after the skip.
    InitializeMSXMLDOM();
    for (const char *name : {"dtd-namespace-through-entity.xml", "dtd-empty-namespace-through-entity.xml",
                             "dtd-namespaces-apart-through-entity.xml", "dtd-entity-in-text.xml"}) {
        const QString file = QString::fromLatin1(name);
        QProcess p;
        p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                            QStringLiteral("--noent"), QStringLiteral("--valid"), cData + file});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString report = QString::fromUtf8(p.readAllStandardError());
        const qsizetype at = report.indexOf(u"namespace error : "_qs);
        // 18 is the length of "namespace error : ". From a line ending in "namespace error : Bad
        // name" this keeps "Bad name", without the lines that follow. If the marker is not found,
        // the reason stays empty, which stands for a document to be accepted.
        const QString reason = at < 0 ? QString() : report.mid(at + 18).section(u'\n', 0, 0).trimmed();
        for (const bool validate : {true, false}) {
            SCOPED_TRACE(std::string(name) + (validate ? " validate" : " check"));
            const Ref<CyMS6XMLProcessor> processor = New<CyMS6XMLProcessor>();
            Ref<IyXMLErrs> errs;
            const bool ours = validate ? processor->ValidateXMLDocumentAgainstDTD(FixtureMSXML(file), errs)
                                       : processor->CheckXMLDocument(FixtureMSXML(file), errs);
            // The namespace report decides here, not xmllint's exit code. A file listed above must
            // therefore be valid apart from its namespaces, or the validating pass would refuse it
            // while reason is empty.
            EXPECT_EQ(ours, reason.isEmpty()) << report.toStdString();
            if (!ours) {
                ASSERT_TRUE(errs);
                ASSERT_GE(errs->getCount(), 1);
                // The reason as a sentence: with its full stop.
                EXPECT_EQ(errs->getXMLErr(0)->getReason().section(u'\n', 0, 0).trimmed().toStdString(),
                          (reason + u'.').toStdString());
                EXPECT_EQ(errs->getXMLErr(0)->getLocation()->getLine(), 7);
            }
        }
    }
    FinalizeMSXMLDOM();
}

TEST(MSXMLXPathDifferential, NodeCountsEqualXmllint) {
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        GTEST_SKIP() << "xmllint is not installed";
    InitializeMSXMLDOM();
    const Ref<IyXMLPrefixMappings> mappings = New<CyXMLPrefixMappings>();
    mappings->setNamespaceURIByPrefix(QStringLiteral("p"), QStringLiteral("urn:p"));
    for (const char *expression : {"/*", "//x", "//x[@a]", "//*[@a='']", "/r/x/y", "//@*", "//p:x//x", "//y[2]",
                                   "//x[not(@a)]", "/r/*[last()]", "//node()[self::x or self::y]"}) {
        Ref<IyXMLErrs> errs;
        Ref<IyXMLErr> err;
        const Ref<IXMLDOMXPathList> list = New<CyMS6XPathProcessor>()->EvaluateFromXMLInputData(
            QString::fromLatin1(expression), FixtureMSXML(QStringLiteral("xpath.xml")), mappings, errs, err);
        ASSERT_TRUE(list) << expression;
        QProcess p;
        const QString xpath = QStringLiteral("count(%1)")
                                  .arg(QString::fromLatin1(expression))
                                  .replace(QLatin1String("p:x"),
                                           QLatin1String("*[local-name()='x' and namespace-uri()='urn:p']"));
        p.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), xpath, cData + QStringLiteral("xpath.xml")});
        ASSERT_TRUE(p.waitForFinished(30000));
        // Both counts are compared as text, so the comparison also fails when xmllint prints no
        // number.
        EXPECT_EQ(QString::number(list->getLength()), QString::fromUtf8(p.readAllStandardOutput()).trimmed())
            << expression;
    }
    FinalizeMSXMLDOM();
}

} // namespace
