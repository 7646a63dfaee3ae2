// The XML Schema converter end to end: preparation of the main document,
// compiling, the grammar's sources, events and failures.
#include "DOM/MSXML/Fetch.h"
#include "GrammarFixture.h"
#include "IO/URL_y.h"
#include "Support/TestPaths.h"
#include "XML/MSXMLFactory_y.h"
#include "XML/Redirector_y.h"
#include "XML/XMLCatalog_y.h"
#include "XMLSyntax/XSD2Syntax_xT.h"

#include <gtest/gtest.h>

#include <thread>

using namespace GrammarFixture;

namespace {

// Runs schema fixtures through TranslateURL and checks the grammar in the blob, the error and the
// events raised on the way. Translate gathers all of these in a Run, and Grammar and Sources parse
// the blob of a Run again for the assertions. The preparation step is also called by itself on a
// loaded DOM, so that its rewrites can be seen before anything is compiled. The URL opener and the
// catalog cache are shared state: the fixture installs the opener around each test, and a test
// that sets the catalog cache has to reset it.
QString XSDURL(const char *Name) {
    return QStringLiteral("file://") + TestDataPath("/XMLSyntax/xsd/") + QString::fromUtf8(Name);
}

// The redirector fetches every referenced file, as in the program.
class XSD2SyntaxDriverTest : public ::testing::Test {
protected:
    void SetUp() override { InstallRedirectorAsMSXMLURLOpener(); }
    // Runs even when an ASSERT leaves a test early, so a test may put its own opener in place
    // without removing it.
    void TearDown() override { UninstallRedirectorAsMSXMLURLOpener(); }

    // What one conversion leaves behind. Blob starts out empty, which lets the failure tests
    // compare its bytes with an empty array.
    struct Run {
        bool Result = false;
        Ref<IyXMLError> Error;
        Ref<IyBlob> Blob = New<CyBlobByMemory>();
        // In the order raised. The namespace and the URL are parted by one blank, so an empty
        // namespace shows as two blanks after "open".
        QStringList Events;
    };

    // A blob passed in takes the place of the one in the Run, so a test can supply a store that
    // fails. The handlers hold a reference to the local run and may be called only until this
    // method returns; the converter stays local for the same reason.
    static Run Translate(const QString &URL, const Ref<IyBlob> &Blob = nullptr) {
        Run run;
        if (Blob)
            run.Blob = Blob;
        const Ref<TxXSD2Syntax> converter = New<TxXSD2Syntax>();
        converter->setOnOpen([&](const Ref<IxXSD2Syntax> &, const QString &NS, const QString &U) {
            run.Events << QStringLiteral("open ") + NS + u' ' + U;
        });
        // The arguments are dropped, as the tests only ask whether this event was raised.
        converter->setOnProcess([&](const Ref<IxXSD2Syntax> &, const QString &, const QString &, const QString &) {
            run.Events << QStringLiteral("process");
        });
        converter->setOnClose([&](const Ref<IxXSD2Syntax> &, const QString &NS, const QString &U) {
            run.Events << QStringLiteral("close ") + NS + u' ' + U;
        });
        run.Result = converter->TranslateURL(QStringLiteral("22.7"), URL, run.Blob, nullptr, run.Error);
        return run;
    }

    // Parses anew on each call, so nodes from two calls belong to different documents. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value; after a failed load the
    // document is returned all the same.
    static Ref<IyDOMDocument> Grammar(const Run &R) {
        const Ref<IyDOMDocument> d = CreateDOMDocument(false);
        EXPECT_TRUE(d->loadXML(QString::fromUtf8(BytesOf(R.Blob))));
        return d;
    }

    // Keeps the order of the grammar, so comparing the lists checks the order as well.
    static QStringList Sources(const Run &R) {
        QStringList urls;
        const Ref<IyDOMNodeList> schemas = Grammar(R)->selectNodes(QStringLiteral("//schemas/*"));
        for (int32_t i = 0; i < schemas->getLength(); ++i)
            urls << Attr(schemas->getItem(i), "url");
        return urls;
    }
};

// Three files are sources, but only main.xsd raises events: the two it draws in are listed without
// an open or close of their own.
TEST_F(XSD2SyntaxDriverTest, SourcesEventsAndNamespaces) {
    const Run run = Translate(XSDURL("main.xsd"));
    ASSERT_TRUE(run.Result) << (run.Error ? run.Error->getReason().toStdString() : "");
    EXPECT_FALSE(run.Error);
    EXPECT_EQ(Sources(run), QStringList({XSDURL("inc.xsd"), XSDURL("main.xsd"), XSDURL("other.xsd")}));
    EXPECT_EQ(run.Events, QStringList({QStringLiteral("open urn:m ") + XSDURL("main.xsd"),
                                       QStringLiteral("close urn:m ") + XSDURL("main.xsd")}));
    const Ref<IyDOMDocument> grammar = Grammar(run);
    EXPECT_EQ(Attr(grammar->getDocumentElement(), "namespace"), u"urn:m");
    EXPECT_EQ(ChildValues(grammar->selectSingleNode(QStringLiteral("//namespacePrefixes")), "prefix"), u"xs,m,o");
}

TEST_F(XSD2SyntaxDriverTest, OpensOfOtherThreadsAreNoSources) {
    // Taken before the replacement, because the wrapper has to pass each request on to the opener
    // that was installed, not to itself.
    const TyMSXMLURLOpener redirected = GetMSXMLURLOpener();
    SetMSXMLURLOpener([&](const QString &URL, const QString &DoctypeSystemID) {
        // Another thread reads through the redirector while this one compiles.
        std::thread([] { Redirector()->OpenAsRewindableInputStream(New<CyURL>(XSDURL("unrelated.xsd"))); }).join();
        return redirected(URL, DoctypeSystemID);
    });
    const Run run = Translate(XSDURL("main.xsd"));
    // A failed run has no sources either and would pass the check below.
    ASSERT_TRUE(run.Result);
    EXPECT_FALSE(Sources(run).contains(XSDURL("unrelated.xsd")));
}

TEST_F(XSD2SyntaxDriverTest, TargetNamespaces) {
    struct Case {
        const char *Fixture;
        const char *Namespace;
    } cases[] = {
        {"spaced-ns.xsd", "urn:w  x"}, // CR LF and the tab each become a blank
        {"quote.xsd", "urn:a\"b'c"},
        {"xsi.xsd", ""},
        {"empty-tns.xsd", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Fixture);
        const Run run = Translate(XSDURL(c.Fixture));
        ASSERT_TRUE(run.Result) << (run.Error ? run.Error->getReason().toStdString() : "");
        EXPECT_EQ(Attr(Grammar(run)->getDocumentElement(), "namespace"), QString::fromUtf8(c.Namespace));
        // The blank at the end closes the namespace. For an empty one the expected start is "open"
        // and two blanks, which "open urn:m" does not match; without it any open event would.
        EXPECT_TRUE(run.Events.first().startsWith(QStringLiteral("open ") + QString::fromUtf8(c.Namespace) + u' '));
    }
}

TEST_F(XSD2SyntaxDriverTest, Failures) {
    struct Case {
        const char *Fixture;
        // Empty where the wording is left open and only a line number is asked for. The %1 is
        // never filled in.
        QString Reason;
    } cases[] = {
        {"absent.xsd", QStringLiteral("Cannot find XML Schema \"%1\".\r\nPlease make sure the URL is correct.")},
        {"missing-include.xsd",
         QStringLiteral("Cannot find XML Schema \"%1\".\r\nPlease make sure the URL is correct.")},
        {"broken.xsd", QString()},
        {"invalid.xsd", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Fixture);
        const Run run = Translate(XSDURL(c.Fixture));
        EXPECT_FALSE(run.Result);
        ASSERT_TRUE(run.Error);
        // For missing-include.xsd too, the error carries the URL of the main schema and not that
        // of the file that could not be had.
        EXPECT_EQ(run.Error->getURL(), XSDURL(c.Fixture));
        // Only the text before the first quote is compared, "Cannot find XML Schema " with its
        // blank, so the URL within the message is not checked.
        if (!c.Reason.isEmpty())
            EXPECT_TRUE(run.Error->getReason().startsWith(c.Reason.section(u'"', 0, 0)))
                << run.Error->getReason().toStdString();
        else
            EXPECT_GT(run.Error->getLine(), 0) << run.Error->getReason().toStdString();
        // A failure leaves nothing half written. An open event may have been raised by then, so
        // only close is ruled out.
        EXPECT_EQ(BytesOf(run.Blob), QByteArray());
        EXPECT_EQ(run.Events.filter(QStringLiteral("close")), QStringList());
    }
}

// A grammar that cannot be stored is an unspecified failure, and no close
// event has been raised for it.
class UnwritableBlob : public CyBlobByMemory {
public:
    Ref<IyOutputStream> CreateOutputStream() override { throw QuintleException(QStringLiteral("Disk full")); }
};

// The same schema converts in the tests above, so the blob alone makes this run fail. The
// exception does not leave TranslateURL; its text becomes the second line of the reason.
TEST_F(XSD2SyntaxDriverTest, UnspecifiedFailure) {
    const Run run = Translate(XSDURL("main.xsd"), New<UnwritableBlob>());
    EXPECT_FALSE(run.Result);
    ASSERT_TRUE(run.Error);
    EXPECT_EQ(run.Error->getReason(), u"Unspecified XSD2Syntax error.\r\nDisk full");
    EXPECT_EQ(run.Events.filter(QStringLiteral("close")), QStringList());
    EXPECT_EQ(run.Events.filter(QStringLiteral("process")), QStringList());
}

TEST_F(XSD2SyntaxDriverTest, ErrorsNameTheProcessor) {
    Ref<IyXMLErr> err;
    EXPECT_FALSE(New<TxXSD2Syntax>()->TranslateURL(QStringLiteral("22.7"), XSDURL("broken.xsd"), New<CyBlobByMemory>(),
                                                   nullptr, err));
    ASSERT_TRUE(err);
    // Compared with the current factory and not with a fixed name, so the test holds whichever
    // processor is current.
    EXPECT_EQ(err->getProcessorInfo()->getName(), MSXMLFactories()->getCurrent()->getName());
    EXPECT_EQ(err->getSeverity(), TyXMLErrSeverity::errError);
}

// TargetNamespace goes in and out: it is read from the attribute as written, and the caller sees
// what the preparation made of it.
Ref<IyDOMDocument> Prepared(const char *Fixture, QString &TargetNamespace) {
    const Ref<IyDOMDocument> d = CreateDOMDocument(false);
    // The callers select with the xs prefix on the returned document, which fails without this
    // mapping.
    d->setProperty(QStringLiteral("SelectionNamespaces"),
                   QStringLiteral("xmlns:xs=\"http://www.w3.org/2001/XMLSchema\""));
    EXPECT_TRUE(d->load(XSDURL(Fixture)));
    TargetNamespace = d->getDocumentElement()->getAttribute(QStringLiteral("targetNamespace"));
    PrepareXMLSchemaDocument(TargetNamespace, d);
    return d;
}

TEST_F(XSD2SyntaxDriverTest, PreparationRewritesWhatTheCompilerRefuses) {
    QString ns;
    const Ref<IyDOMDocument> choices = Prepared("choices.xsd", ns);
    EXPECT_EQ(choices->selectNodes(QStringLiteral("//xs:sequence/*"))->getLength(), 2);
    // not(node()) rules out comments and text as well, so this sequence is truly empty.
    EXPECT_EQ(choices->selectNodes(QStringLiteral("//xs:sequence/xs:sequence[not(node())]"))->getLength(), 1);
    EXPECT_EQ(choices->selectNodes(QStringLiteral("//xs:choice[comment()]"))->getLength(), 1);
    EXPECT_EQ(choices->selectNodes(QStringLiteral("//xs:whiteSpace"))->getLength(), 0);

    const Ref<IyDOMDocument> newer = Prepared("xsd11.xsd", ns);
    EXPECT_EQ(ns, u"urn:v");
    for (const char *gone :
         {"//xs:override", "//xs:openContent", "//xs:assert", "//xs:alternative", "//xs:element[@targetNamespace]",
          "//@inheritable", "//@notNamespace", "//@xpathDefaultNamespace"})
        EXPECT_EQ(newer->selectNodes(QString::fromUtf8(gone))->getLength(), 0) << gone;
    // Guards against removing too much: this declaration has to survive.
    EXPECT_EQ(newer->selectNodes(QStringLiteral("//xs:element[@name='local']"))->getLength(), 1);

    Prepared("xsi.xsd", ns);
    EXPECT_EQ(ns, u"");
    const Run run = Translate(XSDURL("xsd11.xsd"));
    ASSERT_TRUE(run.Result) << (run.Error ? run.Error->getReason().toStdString() : "");
    const Ref<IyDOMDocument> grammar = Grammar(run);
    EXPECT_TRUE(grammar->selectSingleNode(QStringLiteral("//types/complexType[@name='{urn:v}T']")));
    EXPECT_FALSE(grammar->selectSingleNode(QStringLiteral("//element[@name='{urn:o}other']"))); // in the override
    EXPECT_TRUE(Translate(XSDURL("choices.xsd")).Result);
}

TEST_F(XSD2SyntaxDriverTest, ImportWithoutLocationFromTheCatalog) {
    SetXMLCatalogCache(nullptr);
    XMLCatalogCache()->AddCatalog(XSDURL("catalog.xml"));
    QString ns;
    EXPECT_EQ(
        Attr(Prepared("import-catalog.xsd", ns)->selectSingleNode(QStringLiteral("//xs:import")), "schemaLocation"),
        XSDURL("cat.xsd"));
    const Run run = Translate(XSDURL("import-catalog.xsd"));
    // Reset before the ASSERT, which could leave the test and hand the catalog on to later ones.
    SetXMLCatalogCache(nullptr);
    ASSERT_TRUE(run.Result) << (run.Error ? run.Error->getReason().toStdString() : "");
    EXPECT_TRUE(Grammar(run)->selectSingleNode(QStringLiteral("//elements/element[@name='{urn:cat}catted']")));
}

} // namespace
