// Validation with Xerces and Jing in the JVM, and against the engines' own
// command-line tools.
#include "JavaTestSupport.h"
#include "ProcessorFakes.h"

#include "Support/TestPaths.h"
#include "XML/RelaxNCSchemas_y.h"
#include "XML/RelaxNGSchemas_y.h"
#include "XML/XMLSchemas_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/JavaXOMProcessor_y.h"
#include "XMLProcessor/MS6XMLProcessor_y.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using JavaXMLProcessors = JavaTest;

Ref<IyXMLInputData> FixtureJava(const QString &Name) {
    return New<CyXMLInputDataFromURL>(New<CyURL>(JavaFixtureURL(Name)));
}

Ref<IyXMLSchemas> XMLSchemas(const QString &Namespace, const QString &Schema) {
    const Ref<IyXMLSchemas> schemas = New<CyXMLSchemas>();
    // The namespace is the list's key and has to match the schema's target namespace; an empty one
    // stands for a schema without any.
    schemas->setSchemaURLByNamespaceURI(Namespace, JavaFixtureURL(Schema));
    return schemas;
}

template <class C, class I> Ref<I> OneSchema(const QString &Schema) {
    const Ref<I> schemas = New<C>();
    schemas->setSchemaURLByNamespaceURI(QString(), JavaFixtureURL(Schema));
    return schemas;
}

// A processor over the test class TarnwickThrowingProcessor, defined into
// the running VM from the class file the build makes.
class CyThrowingXMLProcessor : public CyJavaXMLProcessor {
public:
    // MakeJavaObject runs before the base class is constructed, so it has to be static and touch
    // no member.
    CyThrowingXMLProcessor() : CyJavaXMLProcessor(MakeJavaObject(), QStringLiteral("Thrower")) {}
    // Checking is the one ability this processor claims; the seven below answer false.
    bool CanCheckXMLDocument() override { return true; }
    bool CanValidateXMLDocumentAgainstDTD() override { return false; }
    bool CanValidateXMLDocumentAgainstRelaxNCSchemaPool() override { return false; }
    bool CanValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_() override { return false; }
    bool CanValidateXMLDocumentAgainstRelaxNGSchemaPool() override { return false; }
    bool CanValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_() override { return false; }
    bool CanValidateXMLDocumentAgainstXMLSchemaPool() override { return false; }
    bool CanValidateXMLDocumentAgainstXMLSchemas() override { return false; }

private:
    static Ref<IyJavaObject> MakeJavaObject() {
        // The class is kept across calls, because the loader refuses to define the same name
        // twice. Each processor still gets a Java object of its own from the constructor call
        // below.
        static Ref<IyJavaObject> cls;
        JNIEnv *env = TestJNIEnv();
        if (!cls) {
            QFile file(TestBinPath("/../TestJava/TarnwickThrowingProcessor.class"));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            jclass defined = env->DefineClass("TarnwickThrowingProcessor", JavaClassLoader()->getID(),
                                              reinterpret_cast<const jbyte *>(bytes.constData()), jsize(bytes.size()));
            EXPECT_NE(defined, nullptr) << TakePendingJavaException(env).toStdString();
            cls = New<CyJavaClass>(env->NewGlobalRef(defined), true);
            env->DeleteLocalRef(defined);
        }
        const Ref<IyJavaClass> c = cls.as<IyJavaClass>();
        return JavaGlobalObject(JavaEnv()->NewObjectA(c, JavaEnv()->GetMethodID(c, "<init>", "()V"), nullptr));
    }
};

} // namespace

TEST_F(JavaXMLProcessors, XercesChecksAndNamesItselfByTheJarsVersion) {
    const Ref<IyXMLProcessor> xerces = New<CyXerces2XMLProcessor>();
    // An output of the calls: a pass without messages leaves it null and a failed run fills it, so
    // it is tested before use.
    Ref<IyXMLErrs> errs;
    EXPECT_TRUE(xerces->CheckXMLDocument(FixtureJava(QStringLiteral("xsd/order-valid.xml")), errs));
    EXPECT_FALSE(errs);
    EXPECT_FALSE(xerces->CheckXMLDocument(FixtureJava(QStringLiteral("check/unclosed.xml")), errs));
    ASSERT_TRUE(errs);
    ASSERT_EQ(errs->getCount(), 1) << Reasons(errs).join(QLatin1Char('|')).toStdString();
    const Ref<IyXMLErr> err = errs->getXMLErr(0);
    EXPECT_EQ(err->getSeverity(), TyXMLErrSeverity::errFatal);
    EXPECT_EQ(err->getLocation()->getLine(), 2);
    EXPECT_EQ(err->getProcessorInfo()->getName(), QStringLiteral("Xerces"));
    // Both version texts come from the engines' jars, so a change of jar needs a change here.
    EXPECT_EQ(err->getProcessorInfo()->getNameWithVersion(), QStringLiteral("Xerces 2.12.2"));
    EXPECT_EQ(New<CyJingRelaxNG2018XMLProcessor>()->getProcessorInfo()->getNameWithVersion(),
              QStringLiteral("Jing 2022.0510"));
}

TEST_F(JavaXMLProcessors, XercesValidatesAgainstTheDTD) {
    const Ref<IyXMLProcessor> xerces = New<CyXerces2XMLProcessor>();
    Ref<IyXMLErrs> errs;
    // The streamed text is evaluated when the check fails and not otherwise, so Reasons is not
    // called with the null list of a passing run.
    EXPECT_TRUE(xerces->ValidateXMLDocumentAgainstDTD(FixtureJava(QStringLiteral("check/dtd-valid.xml")), errs))
        << Reasons(errs).join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(xerces->ValidateXMLDocumentAgainstDTD(FixtureJava(QStringLiteral("check/dtd-invalid.xml")), errs));
    // How many errors Xerces reports for one breach is its own affair, so at least one is asked
    // for.
    EXPECT_TRUE(errs && errs->getCount() >= 1);
}

// Errors and fatal errors decide a run; a warning alone leaves it passed,
// listed. Xerces warns of an import whose schema cannot be read, and the
// instance is valid (so says Xerces2-J itself).
TEST_F(JavaXMLProcessors, WarningsAreListedAndDecideNothing) {
    Ref<IyXMLErrs> errs;
    // The result is true and the list is still filled, so a caller must go by the return value and
    // not by whether errs is null.
    EXPECT_TRUE(
        New<CyThrowingXMLProcessor>()->CheckXMLDocument(FixtureJava(QStringLiteral("thrower/warning.xml")), errs));
    ASSERT_TRUE(errs);
    ASSERT_EQ(errs->getCount(), 1);
    EXPECT_EQ(errs->getXMLErr(0)->getSeverity(), TyXMLErrSeverity::errWarning);
    EXPECT_EQ(errs->getXMLErr(0)->getReason(), QStringLiteral("only a warning."));

    const Ref<IyXMLProcessor> xerces = New<CyXerces2XMLProcessor>();
    const Ref<IyXMLSchemas> schemas = XMLSchemas(QStringLiteral("urn:note"), QStringLiteral("xsd/import-missing.xsd"));
    EXPECT_TRUE(xerces->ValidateXMLDocumentAgainstXMLSchemas(
        FixtureJava(QStringLiteral("xsd/import-missing-valid.xml")), schemas, QString(), errs))
        << Reasons(errs).join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(errs);
    EXPECT_EQ(errs->getXMLErr(0)->getSeverity(), TyXMLErrSeverity::errWarning);
    EXPECT_TRUE(errs->getXMLErr(0)->getReason().contains(u"absent.xsd"))
        << errs->getXMLErr(0)->getReason().toStdString();
    // The same schema still rejects a faulty document, so the unread import does not switch
    // validation off.
    EXPECT_FALSE(xerces->ValidateXMLDocumentAgainstXMLSchemas(
        FixtureJava(QStringLiteral("xsd/import-missing-invalid.xml")), schemas, QString(), errs))
        << Reasons(errs).join(QLatin1Char('|')).toStdString();
}

// A pattern that Xerces would compile into one instruction per character
// (x{2147483647}, some 80 GB) is refused before Xerces reads its schema
// document, whether the list names that document or another one includes it;
// one of a large count that compiles in megabytes, (ab|cd){100000,}, is
// read, and its documents judged as xmllint judges them.
TEST_F(JavaXMLProcessors, XercesRefusesAPatternTooLargeToCompile) {
    const struct {
        const char *Schema;
        const char *Document;
        bool Refused; // the pattern, by its size
    } rows[] = {
        {"xsd/pattern-huge.xsd", "xsd/pattern-huge.xml", true},
        {"xsd/pattern-huge-included.xsd", "xsd/pattern-huge.xml", true},
        {"xsd/pattern-large.xsd", "xsd/pattern-large.xml", false},
        {"xsd/pattern-large.xsd", "xsd/pattern-large-invalid.xml", false},
    };
    const Ref<IyXMLProcessor> xerces = New<CyXerces2XMLProcessor>();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Document);
        // A fresh list for each row, so that the reasons of one row cannot be taken for the next
        // one's.
        Ref<IyXMLErrs> errs;
        const bool valid = xerces->ValidateXMLDocumentAgainstXMLSchemas(
            FixtureJava(QString::fromLatin1(row.Document)), XMLSchemas(QString(), QString::fromLatin1(row.Schema)),
            QString(), errs);
        const QString reasons = errs ? Reasons(errs).join(QLatin1Char('|')) : QString();
        if (row.Refused) {
            EXPECT_FALSE(valid);
            // The pattern's text is looked for when the schema is named directly; for the
            // including schema the refusal alone is checked.
            if (QByteArray(row.Schema) == "xsd/pattern-huge.xsd") {
                EXPECT_TRUE(reasons.contains(u"x{2147483647}")) << reasons.toStdString();
            }
            // xmllint is not consulted for a refused schema, as the refusal comes from the
            // pattern's size and not from the document.
            continue;
        }
        EXPECT_FALSE(reasons.contains(u"too large to be compiled")) << reasons.toStdString();
        // The expected verdict is not written in the table but asked of xmllint, whose exit code
        // is 0 for a valid document.
        QProcess xmllint;
        xmllint.start(u"xmllint"_qs,
                      QStringList{u"--noout"_qs, u"--schema"_qs,
                                  TestDataPath("/XMLProcessor/java/") + QString::fromLatin1(row.Schema),
                                  TestDataPath("/XMLProcessor/java/") + QString::fromLatin1(row.Document)});
        // Returns false after 60 seconds and also when the program could not be started, so the
        // test needs xmllint on the path.
        ASSERT_TRUE(xmllint.waitForFinished(60000));
        EXPECT_EQ(valid, xmllint.exitCode() == 0) << reasons.toStdString();
    }
}

// A document whose entities expand without end ("billion laughs") ends in
// each engine with a fatal error that names the limit.
TEST_F(JavaXMLProcessors, EntityExpansionStopsAtTheLimitInEveryEngine) {
    const Ref<IyXMLInputData> laughs = New<CyXMLInputDataFromURL>(
        New<CyURL>(QStringLiteral("file://") + TestDataPath("/MSXML/billion-laughs.xml")));
    // ASSERT in a lambda leaves the lambda, not the test. It keeps Reasons from being called with
    // a null list, and the engines after it are still tried.
    const auto expectLimit = [](const Ref<IyXMLErrs> &Errs, const char *Engine) {
        ASSERT_TRUE(Errs) << Engine;
        // The comma is optional, so a message may write the number as 100000 or as 100,000.
        EXPECT_TRUE(Reasons(Errs).join(u'|').contains(QRegularExpression(QStringLiteral("100,?000"))))
            << Engine << ": " << Reasons(Errs).join(u'|').toStdString();
    };
    Ref<IyXMLErrs> errs;
    EXPECT_FALSE(New<CyXerces2XMLProcessor>()->CheckXMLDocument(laughs, errs));
    expectLimit(errs, "Xerces");
    // A good schema is used here, so the failure has to come from the document. The next call
    // turns this round, with a good document and an expanding schema.
    EXPECT_FALSE(New<CyJingRelaxNG2018XMLProcessor>()->ValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(
        laughs, OneSchema<CyRelaxNGSchemas, IyRelaxNGSchemas>(QStringLiteral("rng/address.rng")), errs));
    expectLimit(errs, "Jing");
    // Jing reads its schema under the same limit.
    EXPECT_FALSE(New<CyJingRelaxNG2018XMLProcessor>()->ValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(
        FixtureJava(QStringLiteral("rng/address-valid.xml")),
        OneSchema<CyRelaxNGSchemas, IyRelaxNGSchemas>(QStringLiteral("rng/laughs.rng")), errs));
    expectLimit(errs, "Jing's schema");
    // Saxon returns a tree and not a verdict, so null is the failure here.
    EXPECT_FALSE(New<CySaxonHE12XOMProcessor>()->OpenXOMInputTreeFromXMLInputData(laughs, errs));
    expectLimit(errs, "Saxon-HE");
}

// One 50 KB entity referenced 50,000 times: a 200 KB file whose text would
// grow to 2.5 G characters. Every engine refuses it at its limit on the
// expanded text, before the text is built, with an error record.
TEST_F(JavaXMLProcessors, EntityTextStopsAtTheSizeLimitInEveryEngine) {
    // The directory and its file are deleted when dir goes out of scope at the end of the test.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("quadratic.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The entity is 50 * 1024 = 51,200 characters. 195 expansions make 9,984,000 characters and
    // the 196th would pass 10,000,000, so the limit is met early among the references. The element
    // is declared as text, so the document is valid but for its size.
    file.write("<!DOCTYPE r [<!ELEMENT r (#PCDATA)><!ENTITY big \"" + QByteArray(50 * 1024, 'x') + "\">]>\n<r>");
    // 50 batches of 1,000 make 50,000 references. That is under the 100,000 of the expansion count
    // tested above, so a count alone would let this document through.
    const QByteArray references = QByteArray("&big;").repeated(1000);
    for (int i = 0; i < 50; ++i)
        file.write(references);
    file.write("</r>\n");
    // Closing flushes the buffer, so the engines, which open the file by its URL, read it whole.
    file.close();
    const Ref<IyXMLInputData> quadratic = New<CyXMLInputDataFromURL>(
        New<CyURL>(QUrl::fromLocalFile(file.fileName()).toString()));
    // Takes a bool because Saxon's answer is a tree that is turned into one first. The reasons are
    // cut to 400 characters in the message, so that expanded text in them could not flood the
    // output.
    const auto expectRefused = [](bool Passed, const Ref<IyXMLErrs> &Errs, const char *Engine, const char *Reason) {
        EXPECT_FALSE(Passed) << Engine;
        ASSERT_TRUE(Errs) << Engine;
        EXPECT_TRUE(Reasons(Errs).join(u'|').contains(QRegularExpression(QString::fromLatin1(Reason))))
            << Engine << ": " << Reasons(Errs).join(u'|').left(400).toStdString();
    };
    // One text for the Java engines, so they share the limit and its wording. It is used as a
    // regular expression and holds no character with a special meaning there.
    const char *javaLimit = "expand to more than 10,000,000 characters; the expansion of \"big\" was refused";
    Ref<IyXMLErrs> errs;
    bool passed = New<CyXerces2XMLProcessor>()->CheckXMLDocument(quadratic, errs);
    expectRefused(passed, errs, "Xerces", javaLimit);
    passed = New<CyXerces2XMLProcessor>()->ValidateXMLDocumentAgainstDTD(quadratic, errs);
    expectRefused(passed, errs, "Xerces against the DTD", javaLimit);
    passed = New<CyJingRelaxNG2018XMLProcessor>()->ValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(
        quadratic, OneSchema<CyRelaxNGSchemas, IyRelaxNGSchemas>(QStringLiteral("rng/address.rng")), errs);
    expectRefused(passed, errs, "Jing", javaLimit);
    passed = bool(New<CySaxonHE12XOMProcessor>()->OpenXOMInputTreeFromXMLInputData(quadratic, errs));
    expectRefused(passed, errs, "Saxon-HE", javaLimit);
    // libxml2's own amplification limit stays on.
    passed = New<CyMS6XMLProcessor>()->CheckXMLDocument(quadratic, errs);
    // libxml2 words its refusal itself, so the pattern accepts either of two stems.
    expectRefused(passed, errs, "libxml2", "[Aa]mplification|entit");
}

// A throwable that escapes the engine, memory and stack exhaustion included,
// is one errFatal error of the call; the program and the VM go on.
TEST_F(JavaXMLProcessors, ThrowableInAProcessorCallIsOneFatalError) {
    const Ref<IyXMLProcessor> thrower = New<CyThrowingXMLProcessor>();
    // Class and message of the throwable; the StackOverflowError row has no message, so the class
    // stands alone.
    const std::pair<const char *, const char *> rows[] = {
        {"thrower/out-of-memory.xml", "java.lang.OutOfMemoryError: no heap left for the test"},
        {"thrower/stack-overflow.xml", "java.lang.StackOverflowError"},
        {"thrower/runtime.xml", "java.lang.IllegalStateException: broken engine"},
    };
    for (const auto &[file, text] : rows) {
        Ref<IyXMLErrs> errs;
        EXPECT_FALSE(thrower->CheckXMLDocument(FixtureJava(QString::fromLatin1(file)), errs)) << file;
        ASSERT_TRUE(errs) << file;
        ASSERT_EQ(errs->getCount(), 1) << file;
        EXPECT_EQ(errs->getXMLErr(0)->getSeverity(), TyXMLErrSeverity::errFatal);
        // startsWith leaves room for more text after the message, such as a stack trace.
        EXPECT_TRUE(errs->getXMLErr(0)->getReason().startsWith(QString::fromLatin1(text)))
            << errs->getXMLErr(0)->getReason().left(200).toStdString();
        // The throwable has no position in the document, so the URL is what ties the error to its
        // input.
        EXPECT_EQ(errs->getXMLErr(0)->getLocation()->getURL(), JavaFixtureURL(QString::fromLatin1(file)));
    }
    Ref<IyXMLErrs> errs;
    // An ordinary run after the three failures shows that no exception stayed pending and that the
    // VM still works.
    EXPECT_TRUE(
        New<CyXerces2XMLProcessor>()->CheckXMLDocument(FixtureJava(QStringLiteral("xsd/order-valid.xml")), errs));
}

TEST_F(JavaXMLProcessors, RelaxNGListsWithoutPoolMustHoldOneSchema) {
    const Ref<IyXMLProcessor> jing = New<CyJingRelaxNG2018XMLProcessor>();
    const Ref<IyRelaxNGSchemas> two = New<CyRelaxNGSchemas>();
    // Two namespaces, so two entries: the list's count is what breaks the rule, not its files.
    two->setSchemaURLByNamespaceURI(QStringLiteral("urn:a"), JavaFixtureURL(QStringLiteral("rng/address.rng")));
    two->setSchemaURLByNamespaceURI(QStringLiteral("urn:b"), JavaFixtureURL(QStringLiteral("rng/email.rng")));
    Ref<IyXMLErrs> errs;
    try {
        // The compact list goes in third place and the XML-syntax list in fourth; the one that
        // belongs to the processor is given and the other schema lists stay null. Here the breach
        // throws, while opening a pool reports it in errs.
        jing->ValidateXMLDocument_NO_POOL_(FixtureJava(QStringLiteral("rng/address-valid.xml")), false, nullptr, two,
                                           nullptr, errs);
        FAIL() << "no exception";
    } catch (const QuintleException &e) {
        EXPECT_EQ(e.getMessage(), QStringLiteral("INTERNAL ERROR: RelaxNGSchemas.Count <> 1"));
    }
    // An empty list is a breach as much as a list of two: the count must be 1.
    const Ref<IyRelaxNCSchemas> none = New<CyRelaxNCSchemas>();
    EXPECT_THROW(New<CyJingRelaxNC2018XMLProcessor>()->ValidateXMLDocument_NO_POOL_(
                     FixtureJava(QStringLiteral("rng/address-valid.xml")), false, none, nullptr, nullptr, errs),
                 QuintleException);
}

TEST_F(JavaXMLProcessors, PoolsValidateManyDocuments) {
    Ref<IyXMLErrs> errs;
    const Ref<IyXMLProcessor> xerces = New<CyXerces2XMLProcessor>();
    // The pool is built once from the schemas and then serves several validations. The opening
    // call takes a document as well, here the same one that is validated first.
    const Ref<IyObject> xsdPool = xerces->OpenXMLSchemaPool(
        FixtureJava(QStringLiteral("xsd/order-valid.xml")),
        XMLSchemas(QStringLiteral("urn:order"), QStringLiteral("xsd/order.xsd")), errs);
    ASSERT_TRUE(xsdPool) << Reasons(errs).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(xerces->ValidateXMLDocumentAgainstXMLSchemaPool(FixtureJava(QStringLiteral("xsd/order-valid.xml")),
                                                                xsdPool, QString(), errs));
    EXPECT_FALSE(xerces->ValidateXMLDocumentAgainstXMLSchemaPool(FixtureJava(QStringLiteral("xsd/order-too-long.xml")),
                                                                 xsdPool, QString(), errs));

    const Ref<IyXMLProcessor> jing = New<CyJingRelaxNC2018XMLProcessor>();
    const Ref<IyObject> rncPool = jing->OpenRelaxNCSchemaPool(
        FixtureJava(QStringLiteral("rng/address-valid.xml")),
        OneSchema<CyRelaxNCSchemas, IyRelaxNCSchemas>(QStringLiteral("rng/address.rnc")), errs);
    ASSERT_TRUE(rncPool) << Reasons(errs).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(jing->ValidateXMLDocumentAgainstRelaxNCSchemaPool(FixtureJava(QStringLiteral("rng/address-valid.xml")),
                                                                  rncPool, errs));
    EXPECT_FALSE(jing->ValidateXMLDocumentAgainstRelaxNCSchemaPool(
        FixtureJava(QStringLiteral("rng/address-invalid.xml")), rncPool, errs));
    // The variable has passed through an earlier failing run, so an exact 4 also shows that a run
    // does not append to what it finds.
    EXPECT_EQ(errs->getCount(), 4);

    // A schema that cannot be read gives no pool, and the reasons come in errs as they do for a
    // document.
    EXPECT_FALSE(jing->OpenRelaxNCSchemaPool(
        FixtureJava(QStringLiteral("rng/address-valid.xml")),
        OneSchema<CyRelaxNCSchemas, IyRelaxNCSchemas>(QStringLiteral("rng/broken.rnc")), errs));
    EXPECT_TRUE(errs && errs->getCount() >= 1);
}

// Both syntaxes take one path: a pool of no schema list, or of two schemas,
// is no pool and one report of the rule (not a Java exception).
TEST_F(JavaXMLProcessors, RelaxNGPoolsOfNoListOrTwoSchemasReportTheRule) {
    const Ref<IyRelaxNGSchemas> two = New<CyRelaxNGSchemas>();
    two->setSchemaURLByNamespaceURI(QStringLiteral("urn:a"), JavaFixtureURL(QStringLiteral("rng/address.rng")));
    two->setSchemaURLByNamespaceURI(QStringLiteral("urn:b"), JavaFixtureURL(QStringLiteral("rng/email.rng")));
    const QString document = QStringLiteral("rng/address-valid.xml");
    // Three lists, one for each call, so that the report of one cannot hide the absence of
    // another.
    Ref<IyXMLErrs> noList, noCompactList, twoSchemas;
    EXPECT_FALSE(New<CyJingRelaxNG2018XMLProcessor>()->OpenRelaxNGSchemaPool(FixtureJava(document), nullptr, noList));
    EXPECT_FALSE(
        New<CyJingRelaxNC2018XMLProcessor>()->OpenRelaxNCSchemaPool(FixtureJava(document), nullptr, noCompactList));
    EXPECT_FALSE(New<CyJingRelaxNG2018XMLProcessor>()->OpenRelaxNGSchemaPool(FixtureJava(document), two, twoSchemas));
    // The whole list is compared, so a second message or a different wording in one syntax fails.
    for (const Ref<IyXMLErrs> &errs : {noList, noCompactList, twoSchemas})
        EXPECT_EQ(Reasons(errs), QStringList{QStringLiteral("Jing validates against exactly one schema.")});
}

TEST_F(JavaXMLProcessors, CanAnswers) {
    // The answers stand in the order of the calls below: check, DTD, pool and single list for the
    // compact syntax, the same two for the XML syntax, then pool and list for XML Schema. A new
    // ability has to be added at the same place in both.
    struct Row {
        Ref<IyXMLProcessor> Processor;
        bool Answers[8];
    } rows[] = {
        {New<CyJingRelaxNC2018XMLProcessor>(), {true, false, true, true, false, false, false, false}},
        {New<CyJingRelaxNG2018XMLProcessor>(), {true, false, false, false, true, true, false, false}},
        {New<CyXerces2XMLProcessor>(), {true, true, false, false, false, false, true, true}},
    };
    for (Row &row : rows) {
        const Ref<IyXMLProcessor> &p = row.Processor;
        const bool answers[8] = {p->CanCheckXMLDocument(),
                                 p->CanValidateXMLDocumentAgainstDTD(),
                                 p->CanValidateXMLDocumentAgainstRelaxNCSchemaPool(),
                                 p->CanValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_(),
                                 p->CanValidateXMLDocumentAgainstRelaxNGSchemaPool(),
                                 p->CanValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(),
                                 p->CanValidateXMLDocumentAgainstXMLSchemaPool(),
                                 p->CanValidateXMLDocumentAgainstXMLSchemas()};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(answers[i], row.Answers[i]) << p->getProcessorInfo()->getName().toStdString() << " " << i;
    }
}

// Xerces's verdicts on XML Schema 1.0 fixtures equal libxml2's
// (xmllint --noout --schema). No fixture differs at present; a difference
// would be listed here with its reason.
TEST_F(JavaXMLProcessors, XercesVerdictsEqualXmllints) {
    const Ref<IyXMLProcessor> xerces = New<CyXerces2XMLProcessor>();
    // The name is the prefix of both documents and schema: order takes order-*.xml and order.xsd.
    // The second part is the target namespace, empty for plain.
    const std::pair<const char *, const char *> schemas[] = {{"order", "urn:order"}, {"plain", ""}};
    int compared = 0;
    for (const auto &[name, ns] : schemas) {
        const QDir dir(JavaFixturePath(QStringLiteral("xsd")));
        // Documents are found by pattern, so a new file such as order-x.xml joins the comparison
        // with no change here.
        for (const QString &doc : dir.entryList({QString::fromLatin1(name) + QStringLiteral("-*.xml")})) {
            const QString schema = QStringLiteral("xsd/") + QString::fromLatin1(name) + QStringLiteral(".xsd");
            QProcess xmllint;
            xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                                      JavaFixturePath(schema), dir.filePath(doc)});
            ASSERT_TRUE(xmllint.waitForFinished(30000));
            const bool xmllintValid = xmllint.exitCode() == 0;
            Ref<IyXMLErrs> errs;
            const bool valid = xerces->ValidateXMLDocumentAgainstXMLSchemas(FixtureJava(QStringLiteral("xsd/") + doc),
                                                                            XMLSchemas(QString::fromLatin1(ns), schema),
                                                                            QString(), errs);
            EXPECT_EQ(valid, xmllintValid)
                << doc.toStdString() << ": " << Reasons(errs).join(QLatin1Char('|')).toStdString();
            ++compared;
        }
    }
    // A wrong directory or pattern gives an empty list and a loop that checks nothing; this
    // minimum turns that into a failure.
    EXPECT_GE(compared, 10);
}

// Jing's verdicts and error lines equal the jing command's, in both syntaxes.
TEST_F(JavaXMLProcessors, JingErrorsEqualTheJingCommands) {
    const QDir dir(JavaFixturePath(QStringLiteral("rng")));
    for (const bool compact : {false, true}) {
        for (const QString &doc : dir.entryList({QStringLiteral("address-*.xml")})) {
            const QString schema = QStringLiteral("rng/address") +
                                   (compact ? QStringLiteral(".rnc") : QStringLiteral(".rng"));
            QProcess jing;
            QStringList args;
            // The jing command reads a schema as XML unless -c says that it is compact.
            if (compact)
                args << QStringLiteral("-c");
            args << JavaFixturePath(schema) << dir.filePath(doc);
            jing.start(QStringLiteral("jing"), args);
            ASSERT_TRUE(jing.waitForFinished(60000));
            QStringList expected;
            // Takes line, column and message from a line such as a.xml:4:12: error: bad value,
            // which becomes "4:12 bad value." below. Lines of another form are passed over.
            static const QRegularExpression line(QStringLiteral("^.*?:(\\d+):(\\d+): (?:error|fatal): (.*)$"));
            for (const QString &l :
                 QString::fromUtf8(jing.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const QRegularExpressionMatch m = line.match(l);
                // EndWithPeriod brings the command's message to the form of an error record's
                // reason, so that a missing final period makes no difference.
                if (m.hasMatch())
                    expected << m.captured(1) + QLatin1Char(':') + m.captured(2) + QLatin1Char(' ') +
                                    EndWithPeriod(m.captured(3));
            }
            Ref<IyXMLErrs> errs;
            const Ref<IyXMLProcessor> processor = compact ? Ref<IyXMLProcessor>(New<CyJingRelaxNC2018XMLProcessor>())
                                                          : Ref<IyXMLProcessor>(New<CyJingRelaxNG2018XMLProcessor>());
            const bool valid = compact ? processor->ValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_(
                                             FixtureJava(QStringLiteral("rng/") + doc),
                                             OneSchema<CyRelaxNCSchemas, IyRelaxNCSchemas>(schema), errs)
                                       : processor->ValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(
                                             FixtureJava(QStringLiteral("rng/") + doc),
                                             OneSchema<CyRelaxNGSchemas, IyRelaxNGSchemas>(schema), errs);
            QStringList actual;
            // errs may be null after a passing run; the loop then adds nothing, and the empty list
            // equals a command output without errors.
            for (int32_t i = 0; errs && i < errs->getCount(); ++i) {
                const Ref<IyXMLErr> e = errs->getXMLErr(i);
                actual << QString::number(e->getLocation()->getLine()) + QLatin1Char(':') +
                              QString::number(e->getLocation()->getLinepos()) + QLatin1Char(' ') + e->getReason();
            }
            EXPECT_EQ(valid, jing.exitCode() == 0) << doc.toStdString();
            // The lists are compared in order, so the errors must come in the command's sequence
            // too, not just in the same number.
            EXPECT_EQ(actual, expected) << doc.toStdString() << (compact ? " compact" : " xml");
        }
    }
}
