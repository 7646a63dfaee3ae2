// Against libxml2: a grammar is built exactly when `xmllint --schema`
// compiles the schema, except where the table below says why not.
#include "GrammarFixture.h"
#include "Support/TestPaths.h"
#include "XML/Redirector_y.h"
#include "XMLSyntax/XSD2Syntax_xT.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

using namespace GrammarFixture;

namespace {

const QString cFixtures = TestDataPath("/XMLSyntax/xsd");
const QString cDocBook = QStringLiteral("/usr/share/xml/docbook/schema/xsd/5.0/docbook.xsd");

// Where the two compilers part, and why. Anything else is a fault.
const std::map<QString, const char *> cDifferences = {
    // Xerces-C tests the determinism of content models only with its full
    // checking, which also refuses shipped schemas that libxml2 takes.
    {QStringLiteral("ambiguous.xsd"), "built: the content model's determinism is not checked"},
    // A referenced document that cannot be had fails the build with a
    // message that names it; libxml2 only warns and skips the import.
    {QStringLiteral("missing-import.xsd"), "not built: the imported document is missing"},
    // Prepared before compiling: XML Schema 1.1 constructs are removed.
    {QStringLiteral("xsd11.xsd"), "built: the XML Schema 1.1 constructs are removed first"},
};

// xmllint's exit code 5 means the schema did not compile.
bool XmllintCompiles(const QString &Path) {
    QTemporaryDir dir;
    QFile one(dir.path() + QStringLiteral("/one.xml"));
    EXPECT_TRUE(one.open(QIODevice::WriteOnly));
    one.write("<one/>");
    one.close();
    QProcess xmllint;
    xmllint.setProcessChannelMode(QProcess::MergedChannels);
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                              QStringLiteral("--schema"), Path, one.fileName()});
    EXPECT_TRUE(xmllint.waitForFinished(60000));
    return xmllint.exitCode() != 5;
}

class XSD2SyntaxDifferentialTest : public ::testing::Test {
protected:
    void SetUp() override { InstallRedirectorAsMSXMLURLOpener(); }
    void TearDown() override { UninstallRedirectorAsMSXMLURLOpener(); }

    static bool Built(const QString &Path, Ref<IyBlob> &Blob) {
        Blob = New<CyBlobByMemory>();
        Ref<IyXMLError> error;
        return New<TxXSD2Syntax>()->TranslateURL(QStringLiteral("22.7"), QStringLiteral("file://") + Path, Blob,
                                                 nullptr, error);
    }
};

TEST_F(XSD2SyntaxDifferentialTest, BuiltExactlyWhenLibxml2Compiles) {
    QStringList paths;
    for (const QString &name : QDir(cFixtures).entryList({QStringLiteral("*.xsd")}, QDir::Files, QDir::Name))
        paths << cFixtures + u'/' + name;
    paths << cDocBook;
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        Ref<IyBlob> blob;
        const bool built = Built(path, blob);
        const auto known = cDifferences.find(QFileInfo(path).fileName());
        if (known != cDifferences.end())
            EXPECT_NE(built, XmllintCompiles(path)) << known->second;
        else
            EXPECT_EQ(built, XmllintCompiles(path));
    }
}

TEST_F(XSD2SyntaxDifferentialTest, DocBookGrammarIsValid) {
    Ref<IyBlob> blob;
    ASSERT_TRUE(Built(cDocBook, blob));
    const Ref<TxXMLSyntax> grammar = New<TxXMLSyntax>(blob);
    EXPECT_TRUE(grammar->getIsValid());
    const Ref<IyDOMDocument> d = CreateDOMDocument(false);
    ASSERT_TRUE(d->loadXML(QString::fromUtf8(BytesOf(blob))));
    EXPECT_TRUE(d->selectSingleNode(
        QStringLiteral("/syntax/elements/element[@name='{http://docbook.org/ns/docbook}article']")));
}

} // namespace
