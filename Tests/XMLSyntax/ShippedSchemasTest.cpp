// The schemas the program ships for XSLT, Schematron and XProc: each one
// compiles with xmllint, stylesheets, Schematron schemas and pipelines of our
// own validate against them while faulty ones are refused, and the program's
// own converter builds grammars from them whose attribute types tell which
// attributes hold XPath.
#include "GrammarFixture.h"
#include "Support/TestPaths.h"
#include "XML/Redirector_y.h"
#include "XMLSyntax/XMLSyntaxItem_y.h"
#include "XMLSyntax/XSD2Syntax_xT.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUrl>

#include <map>
#include <set>

// A namespace of its own keeps its helpers and the using-directive out of the
// other tests of its batch.
namespace shippedschemastest {

using namespace GrammarFixture;

namespace {

// QDir resolves the ".." steps into a plain absolute path without a trailing slash. Code that
// appends to it has to add the slash. The two constants of this file that start from a folder are
// initialised in the order written, so this one has to stay above cDocuments.
const QString cFrameworks = QDir(TestDataPath("/../../Frameworks")).absolutePath();
const QString cDocuments = cFrameworks + QStringLiteral("/tarnwick.example/documents/");
const QString cFixtures = TestDataPath("/XMLSyntax/shipped/");

// The result of one xmllint run. The tests tell outcomes apart by Exit, and Output is there for
// the failure message and for a search in its text.
struct TyLint {
    int Exit = -1;
    QString Output;
};

// xmllint without the network: the W3C schemas that the shipped ones import
// come from the Frameworks copies through a catalog, as the program's
// redirector serves them.
class ShippedSchemasTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The catalog does not change between tests, so
    // they share one temporary folder.
    static void SetUpTestSuite() {
        _Dir = new QTemporaryDir;
        // The file is a local object, so it is flushed and closed when this function returns,
        // before a test starts xmllint.
        QFile catalog(_Dir->filePath(QStringLiteral("catalog.xml")));
        ASSERT_TRUE(catalog.open(QIODevice::WriteOnly));
        const QByteArray w3c = QUrl::fromLocalFile(cFrameworks + QStringLiteral("/www.w3.org/2001/")).toEncoded();
        catalog.write("<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">"
                      "<rewriteURI uriStartString=\"http://www.w3.org/2001/\" rewritePrefix=\"" +
                      w3c + "\"/></catalog>");
    }
    // Deleting the object also removes the folder on disk with the catalog and whatever the tests
    // wrote there.
    static void TearDownTestSuite() {
        delete _Dir;
        _Dir = nullptr;
    }
    // The redirector serves the converter, which runs inside this process; xmllint is a separate
    // process and uses the catalog instead. Both lead to the same Frameworks folder.
    void SetUp() override {
        InstallRedirectorAsMSXMLURLOpener();
        // QUrl keeps the path as it is, without a final slash, so the slash is added here to make
        // it a folder URL.
        SetRedirectorFrameworksFolder(QUrl::fromLocalFile(cFrameworks).toString() + u'/');
    }
    // Undoes SetUp in reverse order. The redirector is set through free functions, not through an
    // object of this test, so leaving it on would reach tests that run later in the same process.
    void TearDown() override {
        SetRedirectorFrameworksFolder(QString());
        UninstallRedirectorAsMSXMLURLOpener();
    }

    // Runs xmllint to its end and returns its exit code and text. What the exit code means is left
    // to the caller, since some tests expect a document to be refused.
    static TyLint Xmllint(const QStringList &Arguments) {
        QProcess xmllint;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Starts from the system environment, so that xmllint is still found through PATH, and
        // replaces just the catalog variable. The system's own catalog therefore plays no part in
        // the result.
        environment.insert(QStringLiteral("XML_CATALOG_FILES"), _Dir->filePath(QStringLiteral("catalog.xml")));
        xmllint.setProcessEnvironment(environment);
        // xmllint writes its complaints to standard error. Merging the channels puts them into
        // Output, in the order they were written.
        xmllint.setProcessChannelMode(QProcess::MergedChannels);
        // --noout keeps the parsed document out of the output, and --nonet makes an import that
        // the catalog does not cover fail instead of being fetched.
        xmllint.start(QStringLiteral("xmllint"),
                      QStringList{QStringLiteral("--noout"), QStringLiteral("--nonet")} + Arguments);
        // Also false when xmllint is not installed or cannot start. It is an EXPECT because a
        // fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(xmllint.waitForFinished(60000));
        return {xmllint.exitCode(), QString::fromUtf8(xmllint.readAll())};
    }

    // The grammar the XML Schema converter builds from a shipped schema,
    // reached by its URL on the program's documents site.
    static Ref<TxXMLSyntax> Grammar(const QString &File) {
        // The converter writes its grammar into this memory blob, which is read back further down.
        const Ref<IyBlob> blob = New<CyBlobByMemory>();
        Ref<IyXMLError> error;
        const bool built = New<TxXSD2Syntax>()->TranslateURL(
            QStringLiteral("22.7"), QStringLiteral("https://tarnwick.example/documents/") + File, blob, nullptr, error);
        // The message allows for a failed conversion that leaves no error object, hence the test
        // before getReason.
        EXPECT_TRUE(built) << File.toStdString() << ": " << (error ? error->getReason().toStdString() : "");
        // A conversion that reports success must not leave an error behind either.
        EXPECT_FALSE(error);
        // Null after a failure, so callers assert on the result before they use it. The failure
        // itself has been recorded by then.
        return built ? SyntaxOf(BytesOf(blob)) : nullptr;
    }

    // For each attribute type's local name, the keys "element/@attribute" of
    // the global elements whose attributes have it.
    static std::map<QString, std::set<QString>> KeysByTypeName(const Ref<TxXMLSyntax> &Syntax) {
        // Turned round from the way a grammar is read: the type is the key and the attributes are
        // the values. An attribute typed xpath-expression on value-of adds value-of/@select to the
        // set named xpath-expression.
        std::map<QString, std::set<QString>> keys;
        // The syntax holds its global elements as raw items; this wraps them in the interface that
        // gives names and types. Elements declared only locally are not in this list and yield no
        // keys.
        const Ref<IyElements> elements =
            CreateXMLSyntaxItem(Syntax->getGlobalElements(), New<CyXMLPrefixMappings>(), Syntax).as<IyElements>();
        for (int32_t i = 0; i < elements->getCount(); ++i) {
            const Ref<IyElement> element = elements->getElements(i);
            // The cast gives null for an element with a simple type, or without a type. Such an
            // element has no attributes to list and is passed over.
            const Ref<IyComplexType> type = element->getType_().as<IyComplexType>();
            if (!type)
                continue;
            const Ref<IyAttributes> attributes = type->getAttributes();
            for (int32_t j = 0; j < attributes->getCount(); ++j) {
                const Ref<IyAttribute> attribute = attributes->getAttributes(j);
                // An attribute may come without a type, and then there is no name to file it
                // under.
                const Ref<IyType> attributeType = attribute->getType_();
                if (attributeType)
                    keys[attributeType->getLocalName()].insert(element->getLocalName() + QStringLiteral("/@") +
                                                               attribute->getLocalName());
            }
        }
        // A type that no attribute of a global element uses has no entry at all, so a caller must
        // cope with a name that is not there.
        return keys;
    }

    // Static because the suite's setup and the static Xmllint use it without a test object. It
    // points to a folder from SetUpTestSuite until TearDownTestSuite and is null outside that
    // span.
    static QTemporaryDir *_Dir;
};

QTemporaryDir *ShippedSchemasTest::_Dir = nullptr;

// Read from the folder and not from a fixed list, so a schema added there is tested without a
// change here. Sorting by name keeps the order the same on each machine.
QStringList ShippedSchemas() { return QDir(cDocuments).entryList({QStringLiteral("*.xsd")}, QDir::Files, QDir::Name); }

// Two runs of xmllint for each schema: first as a plain XML document, then as a schema. The first
// shows whether the file is well-formed, the second whether its declarations and imports hold
// together.
TEST_F(ShippedSchemasTest, EveryShippedSchemaParsesAndCompiles) {
    const QStringList schemas = ShippedSchemas();
    // A wrong path would give an empty list, and the loop below would then pass without testing a
    // thing. These names guard against that.
    for (const char *expected :
         {"catalog.xsd", "schematron.xsd", "schematron2025.xsd", "xproc30.xsd", "xslt.xsd", "xslt20.xsd", "xslt30.xsd"})
        EXPECT_TRUE(schemas.contains(QString::fromLatin1(expected))) << expected;
    // xmllint compiles a schema only when it has a document to check, so a minimal one is
    // supplied.
    const QString empty = _Dir->filePath(QStringLiteral("empty.xml"));
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<empty/>");
    // Closed by hand because xmllint reads it while the QFile object is still in scope; unflushed
    // bytes would leave it an empty file.
    file.close();
    for (const QString &name : schemas) {
        SCOPED_TRACE(name.toStdString());
        const TyLint parsed = Xmllint({cDocuments + name});
        // No schema is involved in this run, so any code other than 0 means that the file could
        // not be read or parsed.
        EXPECT_EQ(parsed.Exit, 0) << parsed.Output.toStdString();
        // Exit code 5: the schema did not compile. The document itself is
        // not valid, which is no matter here.
        const TyLint compiled = Xmllint({QStringLiteral("--schema"), cDocuments + name, empty});
        EXPECT_NE(compiled.Exit, 5) << compiled.Output.toStdString();
        // Looks for the words that xmllint puts before messages about the schema itself. This also
        // catches warnings, such as one about an import that was skipped, which need not lead to
        // exit code 5.
        EXPECT_FALSE(compiled.Output.contains(QStringLiteral("Schemas parser"))) << compiled.Output.toStdString();
    }
}

// Pairs of document and schema with the verdict each must get. A faulty document is named after
// its fault, and most schemas have at least one valid document beside the faulty ones, so a schema
// that refused everything would fail too.
TEST_F(ShippedSchemasTest, OwnDocumentsValidateAndFaultyOnesAreRefused) {
    // A document may appear more than once: xslt10.xsl must be valid against both xslt.xsd and
    // xslt20.xsd, and xslt20.xsl against both xslt20.xsd and xslt30.xsd, which checks that the
    // later schemas still accept the earlier stylesheets.
    struct Case {
        const char *Document;
        const char *Schema;
        bool Valid;
    } cases[] = {
        {"xslt10.xsl", "xslt.xsd", true},
        {"xslt10-value-of-without-select.xsl", "xslt.xsd", false},
        {"xslt10-when-outside-choose.xsl", "xslt.xsd", false},
        {"xslt10-import-after-template.xsl", "xslt.xsd", false},
        {"xslt10-sequence.xsl", "xslt.xsd", false},
        {"xslt10-literal-at-top.xsl", "xslt.xsd", false},
        {"xslt10-unknown-attribute.xsl", "xslt.xsd", false},
        {"xslt10-instruction-in-literal-checked.xsl", "xslt.xsd", false},
        {"xslt20.xsl", "xslt20.xsd", true},
        {"xslt10.xsl", "xslt20.xsd", true},
        {"xslt20-otherwise-first.xsl", "xslt20.xsd", false},
        {"xslt20-regex-missing.xsl", "xslt20.xsd", false},
        {"xslt20-iterate.xsl", "xslt20.xsd", false},
        {"xslt20-true-is-no-boolean.xsl", "xslt20.xsd", false},
        {"xslt20-sort-in-body.xsl", "xslt20.xsd", false},
        {"xslt30.xsl", "xslt30.xsd", true},
        {"xslt20.xsl", "xslt30.xsd", true},
        {"xslt30-try-without-catch.xsl", "xslt30.xsd", false},
        {"xslt30-instruction-after-catch.xsl", "xslt30.xsd", false},
        {"xslt30-merge-without-action.xsl", "xslt30.xsd", false},
        {"xslt30-fork-mixed.xsl", "xslt30.xsd", false},
        {"xslt30-context-item-at-top.xsl", "xslt30.xsd", false},
        {"xslt30-bad-visibility.xsl", "xslt30.xsd", false},
        {"xslt30-bad-eqname.xsl", "xslt30.xsd", false},
        {"schematron2016.sch", "schematron.xsd", true},
        {"schematron2016-assert-without-test.sch", "schematron.xsd", false},
        {"schematron2016-rule-without-assertion.sch", "schematron.xsd", false},
        {"schematron2016-no-pattern.sch", "schematron.xsd", false},
        {"schematron2016-ns-after-pattern.sch", "schematron.xsd", false},
        {"schematron2016-group.sch", "schematron.xsd", false},
        {"schematron2016-phase-without-id.sch", "schematron.xsd", false},
        // The edition's own schemas say schematronEdition="2025".
        {"schematron2025.sch", "schematron2025.xsd", true},
        {"schematron2025-report-without-test.sch", "schematron2025.xsd", false},
        {"schematron2025-value-of-without-select.sch", "schematron2025.xsd", false},
        {"schematron2025-title-after-pattern.sch", "schematron2025.xsd", false},
        {"xproc30.xpl", "xproc30.xsd", true},
        {"xproc30-viewport-without-match.xpl", "xproc30.xsd", false},
        {"xproc30-option-without-name.xpl", "xproc30.xsd", false},
        {"xproc30-unknown-step.xpl", "xproc30.xsd", false},
        // An empty catalog, as a new one is, and one with every kind of entry.
        {"catalog-empty.xml", "catalog.xsd", true},
        {"catalog.xml", "catalog.xsd", true},
        {"catalog-public-without-id.xml", "catalog.xsd", false},
        {"catalog-unknown-entry.xml", "catalog.xsd", false},
    };
    for (const Case &c : cases) {
        // Names the pair in a failure message, which the document alone would not do, as some
        // documents are used with two schemas.
        SCOPED_TRACE(std::string(c.Document) + " against " + c.Schema);
        const TyLint lint = Xmllint({QStringLiteral("--schema"), cDocuments + QString::fromLatin1(c.Schema),
                                     cFixtures + QString::fromLatin1(c.Document)});
        // 0: valid; 3: not valid. Anything else (a schema that does not
        // compile, a document that is not there) fails either way.
        EXPECT_EQ(lint.Exit, c.Valid ? 0 : 3) << lint.Output.toStdString();
    }
}

// xmllint accepting a schema does not show that the program's converter can handle it, so each
// shipped schema goes through the converter as well.
TEST_F(ShippedSchemasTest, TheConverterBuildsAGrammarFromEveryShippedSchema) {
    for (const QString &name : ShippedSchemas()) {
        SCOPED_TRACE(name.toStdString());
        const Ref<TxXMLSyntax> syntax = Grammar(name);
        // Ends the whole test at the first schema without a grammar, since the next line would
        // call through a null reference.
        ASSERT_TRUE(syntax);
        EXPECT_TRUE(syntax->getIsValid());
    }
}

// The attribute types by which the editor learns which attributes hold an
// XPath expression, a pattern, a sequence type, an item type or an attribute
// value template: every listed key carries the type name, and none of the
// keys that must not carries it.
TEST_F(ShippedSchemasTest, AttributeTypesNameTheXPathValuedAttributes) {
    // One row asks about one type name in one schema. Both lists are needed: Present alone would
    // be met by a schema that gave every attribute the same type.
    struct Case {
        const char *Schema;
        // The leading hyphen is what marks an ending. A name without it, such as xpath-pattern,
        // must match in full.
        const char *TypeName; // "-AVT": every type name with that ending
        std::vector<const char *> Present;
        // Often a near relative of a key in Present. In xslt30.xsd, context-item/@as must not be a
        // sequence type because it is an item type, and the row after it asks for the same pair
        // the other way round.
        std::vector<const char *> Absent;
    } cases[] = {
        {"xslt30.xsd",
         "xpath-expression",
         {"value-of/@select", "if/@test", "when/@test", "key/@use", "for-each-group/@group-by",
          "for-each-group/@group-adjacent", "number/@value", "sort/@select", "evaluate/@xpath",
          "evaluate/@context-item", "accumulator/@initial-value", "map-entry/@key", "merge-source/@for-each-source",
          "iterate/@select", "assert/@test", "template/@use-when", "stylesheet/@use-when"},
         {"template/@match", "element/@name", "variable/@as"}},
        {"xslt30.xsd",
         "xpath-pattern",
         {"template/@match", "key/@match", "number/@count", "number/@from", "for-each-group/@group-starting-with",
          "for-each-group/@group-ending-with", "accumulator-rule/@match"},
         {"value-of/@select"}},
        {"xslt30.xsd",
         "xpath-sequence-type",
         {"variable/@as", "param/@as", "with-param/@as", "function/@as", "template/@as", "evaluate/@as",
          "accumulator/@as"},
         {"context-item/@as"}},
        {"xslt30.xsd", "xpath-item-type", {"context-item/@as", "global-context-item/@as"}, {"variable/@as"}},
        {"xslt30.xsd",
         "-AVT",
         {"element/@name",
          "element/@namespace",
          "attribute/@name",
          "attribute/@separator",
          "processing-instruction/@name",
          "namespace/@name",
          "number/@format",
          "number/@start-at",
          "sort/@order",
          "sort/@collation",
          "result-document/@href",
          "result-document/@method",
          "analyze-string/@regex",
          "analyze-string/@flags",
          "message/@terminate",
          "source-document/@href",
          "merge-key/@order",
          "evaluate/@base-uri",
          "value-of/@separator",
          "for-each-group/@collation"},
         {"value-of/@select", "output/@method", "template/@name", "element/@use-attribute-sets"}},
        {"xslt20.xsd", "xpath-expression", {"value-of/@select", "for-each-group/@group-by"}, {}},
        {"xslt20.xsd", "xpath-pattern", {"template/@match"}, {}},
        {"xslt20.xsd", "xpath-sequence-type", {"function/@as"}, {}},
        {"xslt20.xsd", "-AVT", {"result-document/@href", "analyze-string/@regex"}, {"message/@terminate"}},
        {"xslt.xsd", "xpath-expression", {"value-of/@select", "key/@use", "if/@test"}, {}},
        {"xslt.xsd", "xpath-pattern", {"template/@match", "number/@count"}, {}},
        {"xslt.xsd", "-AVT", {"element/@name", "sort/@data-type"}, {}},
        {"schematron2025.xsd",
         "xpath-expression",
         {"assert/@test", "report/@test", "value-of/@select", "name/@path", "let/@value", "rule/@visit-each",
          "pattern/@documents", "phase/@when"},
         {"rule/@context"}},
        {"schematron2025.xsd", "xpath-pattern", {"rule/@context"}, {"assert/@test"}},
        {"schematron2025.xsd", "xpath-sequence-type", {"let/@as", "param/@as"}, {}},
        {"schematron.xsd",
         "xpath-expression",
         {"assert/@test", "report/@test", "value-of/@select", "name/@path", "let/@value"},
         {"param/@value"}},
        {"schematron.xsd", "xpath-pattern", {"rule/@context"}, {}},
        {"xproc30.xsd",
         "XPathExpression",
         {"if/@test", "when/@test", "input/@select", "option/@select", "variable/@select", "with-option/@select",
          "with-input/@select", "for-each/@use-when"},
         {"viewport/@match"}},
        {"xproc30.xsd", "XPathSequenceType", {"option/@as", "variable/@as", "with-option/@as"}, {}},
        {"xproc30.xsd", "XSLTSelectionPattern", {"viewport/@match"}, {}},
    };
    // Schema file, then type name, then keys. Converting a schema is the slow step, and xslt30.xsd
    // alone appears in five rows, so each schema is converted once and its keys are kept.
    std::map<QString, std::map<QString, std::set<QString>>> bySchema;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Schema) + " " + c.TypeName);
        const QString schema = QString::fromLatin1(c.Schema);
        if (!bySchema.count(schema)) {
            const Ref<TxXMLSyntax> syntax = Grammar(schema);
            // Comes before the entry is stored, so KeysByTypeName is not given a null syntax.
            ASSERT_TRUE(syntax);
            bySchema[schema] = KeysByTypeName(syntax);
        }
        const QString typeName = QString::fromLatin1(c.TypeName);
        // A union, because an ending can match several type names. For "-AVT", the keys of each
        // type whose name ends that way are put together, and a key counts as present if one of
        // those types has it.
        std::set<QString> keys;
        for (const auto &[name, named] : bySchema[schema])
            if (typeName.startsWith(u'-') ? name.endsWith(typeName) : name == typeName)
                keys.insert(named.begin(), named.end());
        // If no type name matched, the set is empty and each of these keys is reported as missing,
        // so a renamed type does not go unnoticed.
        for (const char *key : c.Present)
            EXPECT_TRUE(keys.count(QString::fromLatin1(key))) << key;
        // For an ending, the key must be missing from every type that matches. So
        // message/@terminate may have no "-AVT" type in xslt20.xsd, though the xslt30.xsd row
        // demands one.
        for (const char *key : c.Absent)
            EXPECT_FALSE(keys.count(QString::fromLatin1(key))) << key;
    }
}

} // namespace

} // namespace shippedschemastest
