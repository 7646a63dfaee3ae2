// The stylesheet analysis over Saxon-HE trees: the declarations of one
// stylesheet, the walk of import and include trees, the experts over trees
// and at a caret, and the tooltip seam that reaches them.
#include "JavaTestSupport.h"
#include "XSLTFixtures.h"

#include "IO/MemoryStreams_y.h"
#include "XML/Redirector_y.h"
#include "XML/Resolver_y.h"
#include "XML/XMLCatalog_y.h"
#include "XMLProcessor/JavaXOMProcessor_y.h"
#include "XMLProcessor/Queen_y.h"
#include "XMLProcessor/XSLTExpertDeclarations_y.h"
#include "XMLProcessor/XSLTExpertInFile_y.h"
#include "XMLProcessor/XSLTExpert_y.h"
#include "XMLProcessor/XSLTStylesheetCollector_y.h"
#include "XPath31/XPath31Tooltips_y.h"

#include <map>

namespace {

// Runs the stylesheet analysis over small fixture files and compares whole lists of records, so a
// surplus record fails a test just as a lacking one does. The collectors add to a dictionary the
// caller passes in, and Names or Annotated turns it into plain Qt or std values for the
// comparison. The tests go from one stylesheet, through the walk over imports and includes, to the
// experts that answer for a caret position and the tooltip built on them. Scenario tables and the
// queen cache are process-wide state, so each test starts and ends with neither; a test that needs
// a queen makes its own TyScenarioTables.
class XSLTAnalysis : public JavaTest {
protected:
    // GoogleTest runs this once for each suite name, so the three aliases below run it separately
    // although they are one class. It hides the base function of the same name, which is why that
    // one is called explicitly, and first.
    static void SetUpTestSuite() {
        JavaTest::SetUpTestSuite();
        InstallXOMInputTreeOpener();
    }
    void SetUp() override {
        // The provider is replaced before the cache is cleared, so that nothing can be cached
        // again from the tables that are going away.
        SetScenarioTablesProvider({});
        ClearQueenXSLTScenarioCache();
    }
    void TearDown() override {
        // Repeated after the test because TearDown also runs when an ASSERT ended the body early;
        // tests of other suites in the same process then find no tables of this one.
        SetScenarioTablesProvider({});
        ClearQueenXSLTScenarioCache();
    }
};

using XSLTExpertInFileTest = XSLTAnalysis;
using XSLTCollectorTest = XSLTAnalysis;
using XSLTExpertsTest = XSLTAnalysis;

using TyCollect = void (IyXSLTExpertInFile::*)(const Ref<IyURL> &, const Ref<IyXSLTElementDictionary> &);

// Maps each record's name to its annotation. The map sorts by name, so a comparison with it does
// not depend on the dictionary's order.
std::map<QString, QString> Annotated(const Ref<IyXSLTElementDictionary> &E) {
    std::map<QString, QString> m;
    for (int32_t i = 0; i < E->getCount(); ++i)
        m[E->getItems(i)->getName()] = E->getItems(i)->getAnnotation();
    return m;
}

// Runs every row against the same kinds.xsl, so each collector must also pass over the
// declarations meant for the others.
TEST_F(XSLTExpertInFileTest, EachKindFindsItsTopLevelDeclarationsOfOneStylesheet) {
    struct TyCase {
        const char *What;
        // The pointer type picks the overload that takes a URL and fills a dictionary.
        // CollectTemplateClarkNames, for one, also has an overload that takes a tree and returns a
        // new dictionary.
        TyCollect Collect;
        // The expected names in dictionary order, which is sorted by name and not the order of the
        // document.
        QStringList Names;
    };
    using I = IyXSLTExpertInFile;
    const TyCase cases[] = {
        {"accumulators", &I::CollectAccumulatorClarkNames, {"acc"}},
        {"attribute sets", &I::CollectAttributeSetClarkNames, {"set"}},
        {"character maps", &I::CollectCharacterMapClarkNames, {"map"}},
        // A prefix declared on the root resolves; one declared only on
        // xsl:function does not.
        {"functions", &I::CollectFunctionClarkNames, {"{urn:f}fixed", "{urn:f}sum"}},
        {"static functions", &I::CollectFunctionMustBeStaticClarkNames, {"{urn:f}fixed"}},
        // References keep their text as written, paths and URLs too.
        {"imports", &I::CollectImportHRefs, {"common.xsl", "lib/a.xsl"}},
        {"includes", &I::CollectIncludeHRefs, {"http://example.com/b.xsl"}},
        {"schema imports", &I::CollectImportSchemaSchemaLocations, {"s.xsd"}},
        {"outputs", &I::CollectOutputClarkNames, {"out"}},
        // Local parameters are not global ones.
        {"parameters", &I::CollectParameterClarkNames, {"no", "p", "yes"}},
        // m, m, #all, "a b" and no mode: one record.
        {"modes", &I::CollectTemplateClarkModes, {"m"}},
        {"template names", &I::CollectTemplateClarkNames, {"t", "t2"}},
        {"variables", &I::CollectVariableClarkNames, {"no", "p", "shadow", "v", "yes"}},
        // static="yes" and _static count, static="no" does not.
        {"static variables", &I::CollectVariableMustBeStaticClarkNames, {"shadow", "yes"}},
    };
    for (const TyCase &c : cases) {
        // A new dictionary for each row, since collecting adds to what is already there and names
        // of an earlier kind would show up in the next.
        const Ref<IyXSLTElementDictionary> found = NewXSLTElements();
        (*New<CyXSLTExpertInFile>().*c.Collect)(XSLTFixtureURL("kinds.xsl"), found);
        EXPECT_EQ(Names(found), c.Names) << c.What;
    }
}

// Checks what a record holds besides its name, and which record stays when a name turns up twice.
TEST_F(XSLTExpertInFileTest, RecordsCarryAnnotationsAttributesAndTheFirstDeclaration) {
    const Ref<IyXSLTElementDictionary> found = NewXSLTElements();
    New<CyXSLTExpertInFile>()->CollectVariableClarkNames(XSLTFixtureURL("kinds.xsl"), found);
    const std::map<QString, QString> annotations = Annotated(found);
    // Parameters and variables share one dictionary here, so the annotation is what tells a reader
    // which of the two a name is. A missing name makes at() throw, which fails the test.
    EXPECT_EQ(annotations.at("p"), "Stylesheet parameter reference.");
    EXPECT_EQ(annotations.at("v"), "Variable reference.");
    // The parameter p comes before the variable p: its record stays.
    const Ref<IyXSLTElement> p = found->getItems(1);
    EXPECT_EQ(p->getValues("as"), "xs:integer");
    EXPECT_EQ(p->getValues("select"), "1");
    EXPECT_EQ(p->getLine(), 11);

    // A record the caller already holds is kept.
    const Ref<IyXSLTElementDictionary> held = NewXSLTElements();
    // Puts in a record for v before the collector runs, with a select that does not occur in the
    // file's own v, so the two can be told apart afterwards.
    held->Insert(New<CyXSLTElementFixed>(TyArrayOfString{"name", "select"}, TyArrayOfString{"v", "'mine'"}, ""));
    New<CyXSLTExpertInFile>()->CollectVariableClarkNames(XSLTFixtureURL("kinds.xsl"), held);
    // With five names in sorted order, count - 2 is index 3, which is v. Its select is still the
    // caller's 'mine'.
    EXPECT_EQ(held->getItems(held->getCount() - 2)->getValues("select"), "'mine'");

    // A stylesheet may also have xsl:transform or xsl:package as its root. The root's local name
    // goes into the annotation, so transform gives "Transform parameter reference."
    for (const char *root : {"transform", "package"}) {
        const Ref<IyXSLTElementDictionary> params = NewXSLTElements();
        New<CyXSLTExpertInFile>()->CollectParameterClarkNames(XSLTFixtureURL(QString::fromLatin1(root) + ".xsl"),
                                                              params);
        // Fatal on a mismatch, because the next check reads item 0 and needs it to exist.
        ASSERT_EQ(Names(params), QStringList{"p"}) << root;
        EXPECT_EQ(params->getItems(0)->getAnnotation(),
                  yString::FirstCharToUpper(QString::fromLatin1(root)) + " parameter reference.");
    }
}

// Input without a stylesheet is no error to the collectors: they return normally and leave the
// dictionary as it was.
TEST_F(XSLTExpertInFileTest, ANonStylesheetAddsNothingAndTheTreeOperationsQueryDirectly) {
    const Ref<IyXSLTElementDictionary> found = NewXSLTElements();
    // One dictionary serves both calls: a file whose root is no stylesheet, then a file that does
    // not exist. The single count after them covers both.
    New<CyXSLTExpertInFile>()->CollectTemplateClarkNames(XSLTFixtureURL("schema.xsd"), found);
    New<CyXSLTExpertInFile>()->CollectTemplateClarkNames(XSLTFixtureURL("absent.xsl"), found);
    EXPECT_EQ(found->getCount(), 0);

    const Ref<IyXOMInputTree> tree = Redirector()->OpenAsXOMInputTree(XSLTFixtureURL("kinds.xsl")).as<IyXOMInputTree>();
    // Stops here if the file did not open as a tree; otherwise the next check would query a null
    // one and look like a fault of the query.
    ASSERT_TRUE(tree);
    EXPECT_EQ(Names(New<CyXSLTExpertInFile>()->CollectTemplateClarkNames(tree)), (QStringList{"t", "t2"}));
    // A null tree gives an empty dictionary and not a null one, so callers can read the count
    // without a check.
    EXPECT_EQ(New<CyXSLTExpertInFile>()->CollectTemplateClarkNames(Ref<IyXOMInputTree>())->getCount(), 0);
}

// Counts queries to tell a kept answer from a fresh one, since the records themselves look the
// same either way.
TEST_F(XSLTExpertInFileTest, ACachedKindQueriesAFileOnceAndAnEditorTextEachTime) {
    // The copy lies in a new folder, so its URL has not been read before. With the shared fixture,
    // an earlier test could already have filled the cache and the first count would be 0.
    const TyXSLTTempDir dir({"transform.xsl"});
    Ref<IyURL> url = dir.URL("transform.xsl");
    // Reads the templates once and returns how many queries that took. The counter is static and
    // goes on over the whole run, so only the difference means anything. The lambda captures url
    // by reference, so assigning url later redirects it.
    auto queries = [&] {
        const int64_t before = CyXSLTExpertInFile::getQueryCount();
        const Ref<IyXSLTElementDictionary> found = NewXSLTElements();
        New<CyXSLTExpertInFile>()->CollectTemplateClarkNames(url, found);
        EXPECT_EQ(Names(found), QStringList{"t"});
        return CyXSLTExpertInFile::getQueryCount() - before;
    };
    // The first reading runs the query, and the second is answered without one.
    EXPECT_EQ(queries(), 1);
    EXPECT_EQ(queries(), 0);

    // An open editor's text, under a URL the cache never held.
    QFile text(XSLTFixturePath("transform.xsl"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QByteArray bytes = text.readAll();
    // No file of this name exists in the folder, so the template t found under it can come only
    // from the editor source set below.
    url = dir.URL("editor.xsl");
    // Offers the bytes as the open text of this one URL and declines every other by returning
    // false. It captures url and bytes by reference, so it must be taken out before they go out of
    // scope.
    SetRedirectorEditorSource([&](const Ref<IyURL> &U, bool, Ref<IyXMLInputData> &D) {
        if (!U->IsSameAsObject(url))
            return false;
        // Makes a new stream for each request, so a second reading starts at the first byte
        // whatever the one before has consumed.
        D = New<CyXMLInputDataFromURL>(U, New<CyAnsiStringRewindableInputStream>(bytes));
        return true;
    });
    // Both readings count 1: editor text can change between two readings without any change on
    // disk, so its records are not reused.
    EXPECT_EQ(queries(), 1);
    EXPECT_EQ(queries(), 1);
    // Must happen before the test returns, because the source refers to locals of this function.
    SetRedirectorEditorSource(nullptr);
}

// Every kind over the text scan gives the records the query over the
// processor tree gives: names, places, annotations and attributes.
TEST_F(XSLTExpertInFileTest, TheTextScanAnswersAsTheQueryOverTheTree) {
    QTemporaryDir dir;
    QStringList files = QDir(XSLTFixturePath(QString())).entryList({"*.xsl", "*.xsd"});
    // Windows line ends and a byte-order mark count as the tree counts them.
    {
        // The braces end the life of both QFile objects, so the copy is flushed and closed before
        // it is opened for analysis.
        QFile from(XSLTFixturePath("scan.xsl"));
        ASSERT_TRUE(from.open(QIODevice::ReadOnly));
        QFile to(dir.filePath("scan-crlf.xsl"));
        ASSERT_TRUE(to.open(QIODevice::WriteOnly));
        to.write("\xEF\xBB\xBF" + from.readAll().replace("\n", "\r\n"));
        files << to.fileName();
    }
    ASSERT_TRUE(files.contains("scan.xsl"));
    // Fixtures are listed by bare name, while the generated copy has an absolute path. A slash in
    // the text tells the two apart.
    const auto urlOf = [&](const QString &F) {
        return F.contains(u'/') ? New<CyURL>(QStringLiteral("file://") + F) : XSLTFixtureURL(F);
    };
    // Every record is asked for all of these, also for those it does not have, so an attribute
    // only one side knows shows up as a difference. The xmlns names check that namespace
    // declarations are reported alike.
    const QStringList attributes = {"name",    "mode",    "href",          "schema-location", "select",
                                    "as",      "static",  "_static",       "match",           "method",
                                    "xmlns:h", "xmlns:g", "initial-value", "xmlns:xsl",       "xmlns:xml"};
    int32_t compared = 0;
    for (const QString &file : files) {
        const Ref<IyURL> url = urlOf(file);
        const Ref<IyXOMInputTree> tree = Redirector()->OpenAsXOMInputTree(url).as<IyXOMInputTree>();
        // Goes through the kinds by number from 0 up to VariableMustBeStatic. A kind added after
        // that one would not be compared until this bound is moved.
        for (int kind = 0; kind <= int(TyXSLTExpertInFileKind::VariableMustBeStatic); ++kind) {
            const TyXSLTExpertInFile &description = XSLTExpertInFileOf(TyXSLTExpertInFileKind(kind));
            const Ref<IyXSLTElementDictionary> scanned = NewXSLTElements(), queried = NewXSLTElements();
            // The URL overload gives the answer of the text scan, and the tree overload below
            // gives that of the query. The same description drives both, so a difference comes
            // from the way of reading and not from what was asked.
            New<CyXSLTExpertInFile>()->Collect(description, url, scanned);
            New<CyXSLTExpertInFile>()->Collect(description, tree, queried);
            const std::string where = (file + u'#' + QString::number(kind)).toStdString();
            // Equal name lists also mean equal length, which the loop below needs because it uses
            // one index for both dictionaries.
            ASSERT_EQ(Names(scanned), Names(queried)) << where;
            for (int32_t i = 0; i < scanned->getCount(); ++i) {
                const Ref<IyXSLTElement> a = scanned->getItems(i), b = queried->getItems(i);
                const std::string at = where + ' ' + a->getName().toStdString();
                EXPECT_EQ(a->getID(), b->getID()) << at;
                EXPECT_EQ(a->getLine(), b->getLine()) << at;
                EXPECT_EQ(a->getLinepos(), b->getLinepos()) << at;
                EXPECT_EQ(a->getAnnotation(), b->getAnnotation()) << at;
                EXPECT_EQ(a->getURL()->getToStr(), b->getURL()->getToStr()) << at;
                // Comparing the number of attributes catches one that is missing from the list
                // above.
                ASSERT_EQ(a->getCount(), b->getCount()) << at;
                for (const QString &attribute : attributes)
                    EXPECT_EQ(a->getValues(attribute), b->getValues(attribute)) << at << ' ' << attribute.toStdString();
                ++compared;
            }
        }
    }
    // The fixtures declare something for the comparison to look at.
    EXPECT_GT(compared, 0);
}

// The first reader of a stylesheet gets the records the scan made; later
// readers get records made from what its footprint keeps. Both are the same
// records, for every kind the footprint keeps.
TEST_F(XSLTExpertInFileTest, AReaderOfTheKeptRecordsGetsWhatTheFirstReaderGot) {
    // Fresh copies again, so that the first reading of each file in this test really is its first.
    const TyXSLTTempDir dir({"scan.xsl", "kinds.xsl"});
    // One prefix here is outside ASCII, so attribute names must come back unharmed in that case
    // too.
    const QStringList attributes = {"name",    "mode",    "href",          "select",  "as",        "static",
                                    "_static", "match",   "method",        "xmlns:h", "xmlns:xml", "xmlns:xsl",
                                    "xmlns:f", "xmlns:é", "initial-value", "use-when"};
    int32_t compared = 0;
    for (const char *file : {"scan.xsl", "kinds.xsl"}) {
        const Ref<IyURL> url = dir.URL(QString::fromLatin1(file));
        for (int kind = 0; kind <= int(TyXSLTExpertInFileKind::VariableMustBeStatic); ++kind) {
            const auto k = TyXSLTExpertInFileKind(kind);
            // The kinds that collect references are left out; the comparison is about
            // declarations.
            if (k == TyXSLTExpertInFileKind::ImportHRef || k == TyXSLTExpertInFileKind::IncludeHRef ||
                k == TyXSLTExpertInFileKind::ImportSchemaSchemaLocation)
                continue;
            const Ref<IyXSLTElementDictionary> first = NewXSLTElements(), later = NewXSLTElements();
            New<CyXSLTExpertInFile>()->CollectKind(k, url, nullptr, first);
            // Taken after the first reading. If the second one moved the counter, it would have
            // scanned again, and the checks below would compare two scans instead of a scan with
            // kept records.
            const int64_t queries = CyXSLTExpertInFile::getQueryCount();
            New<CyXSLTExpertInFile>()->CollectKind(k, url, nullptr, later);
            const std::string where = std::string(file) + '#' + std::to_string(kind);
            EXPECT_EQ(CyXSLTExpertInFile::getQueryCount(), queries) << where;
            ASSERT_EQ(Names(later), Names(first)) << where;
            for (int32_t i = 0; i < first->getCount(); ++i) {
                const Ref<IyXSLTElement> a = first->getItems(i), b = later->getItems(i);
                const std::string at = where + ' ' + a->getName().toStdString();
                EXPECT_EQ(b->getID(), a->getID()) << at;
                EXPECT_EQ(b->getLine(), a->getLine()) << at;
                EXPECT_EQ(b->getLinepos(), a->getLinepos()) << at;
                EXPECT_EQ(b->getAnnotation(), a->getAnnotation()) << at;
                EXPECT_EQ(b->getURL()->getToStr(), a->getURL()->getToStr()) << at;
                ASSERT_EQ(b->getCount(), a->getCount()) << at;
                for (const QString &attribute : attributes)
                    EXPECT_EQ(b->getValues(attribute), a->getValues(attribute)) << at << ' ' << attribute.toStdString();
                ++compared;
            }
        }
    }
    // Asks for more than a single record because many kinds can be empty in a file and would add
    // nothing to the comparison.
    EXPECT_GT(compared, 10);
}

// The scanner's parser is reused file after file on a thread: a text that
// failed leaves nothing behind for the next one, and the reverse.
TEST_F(XSLTExpertInFileTest, AMalformedStylesheetBetweenGoodOnesChangesNoOtherAnswer) {
    QTemporaryDir dir;
    // Wraps the body in a stylesheet root and writes it to the folder. The file closes when the
    // lambda returns, and a failed ASSERT in here leaves only the lambda, not the test.
    const auto write = [&](const char *Name, const char *Body) {
        QFile file(dir.filePath(QString::fromLatin1(Name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("<xsl:stylesheet xmlns:xsl='http://www.w3.org/1999/XSL/Transform' version='3.0'>") +
                   Body + "</xsl:stylesheet>");
    };
    write("good1.xsl", "<xsl:template name='one'/>");
    // The root's end tag comes while xsl:template is still open, so the text breaks only after the
    // parser has already seen the template named lost.
    write("bad.xsl", "<xsl:template name='lost'></xsl:stylesheet><x>");
    write("good2.xsl", "<xsl:template name='two'/><xsl:template name='three'/>");
    // Good and bad files alternate, and both good1.xsl and bad.xsl come twice, so each has
    // different predecessors. The bad one must give an empty list: a declaration read before the
    // error is not reported.
    const struct {
        const char *File;
        QStringList Names;
    } cases[] = {{"good1.xsl", {"one"}},
                 {"bad.xsl", {}},
                 {"good2.xsl", {"three", "two"}},
                 {"bad.xsl", {}},
                 {"good1.xsl", {"one"}}};
    for (const auto &c : cases) {
        const Ref<IyXSLTElementDictionary> found = NewXSLTElements();
        const Ref<IyURL> url = New<CyURL>(QStringLiteral("file://") + dir.filePath(QString::fromLatin1(c.File)));
        New<CyXSLTExpertInFile>()->Collect(XSLTExpertInFileOf(TyXSLTExpertInFileKind::TemplateName), url, found);
        EXPECT_EQ(Names(found), c.Names) << c.File;
    }
}

// Records the walk: file name and depth per reported stylesheet.
class CyWalkRecorder : public CyObject, public virtual IyXSLTStylesheetCollectorListener {
public:
    // The footprint is of no use to a record of the walk, so the parameter stays unnamed.
    void Collect(const Ref<IyURL> &URL, int32_t Depth, const Ref<IyXMLFootprintAsXSLTStylesheet> &) override {
        // Gives entries such as "c.xsl:1": the file name without its folder, then the depth, where
        // 0 is the stylesheet the walk began with.
        Walk << URL->getFileNameExt() + u':' + QString::number(Depth);
    }
    QStringList Walk;
};

// The order matters because the first declaration visited wins when names are collected. The walk
// goes down before it goes on: from o.xsl, c.xsl at depth 2 comes before m2.xsl at depth 1. In the
// walk of a.xsl, c.xsl comes before b.xsl, so URL order alone does not decide.
TEST_F(XSLTCollectorTest, TheWalkVisitsEachStylesheetOnceImportsFirstInURLOrder) {
    const struct {
        const char *Start;
        QStringList Walk;
    } cases[] = {
        // b imports c again: reported once, with its first depth.
        {"a.xsl", {"a.xsl:0", "c.xsl:1", "b.xsl:1"}},
        {"x.xsl", {"x.xsl:0", "y.xsl:1"}},
        // m1 before m2 whatever the document order; a missing include is skipped.
        {"o.xsl", {"o.xsl:0", "m1.xsl:1", "c.xsl:2", "m2.xsl:1"}},
        {"schema.xsd", {}},
        {"absent.xsl", {}},
    };
    for (const auto &c : cases) {
        const Ref<CyWalkRecorder> recorder = New<CyWalkRecorder>();
        // The test keeps its own reference to the recorder, so the list can still be read after
        // the temporary collector is gone.
        New<CyXSLTStylesheetCollector>(recorder)->Collect(XSLTFixtureURL(QString::fromLatin1(c.Start)));
        EXPECT_EQ(recorder->Walk, c.Walk) << c.Start;
    }

    // One visited set over two walks: the second reports nothing new.
    const Ref<CyWalkRecorder> recorder = New<CyWalkRecorder>();
    // The caller owns the set and passes it to both walks. The first one enters b.xsl and c.xsl,
    // so the second reports nothing at all, not even c.xsl as its own start.
    const Ref<IyURLs> visited = New<CyURLs>();
    New<CyXSLTStylesheetCollector>(recorder)->Collect(XSLTFixtureURL("b.xsl"), visited);
    New<CyXSLTStylesheetCollector>(recorder)->Collect(XSLTFixtureURL("c.xsl"), visited);
    EXPECT_EQ(recorder->Walk, (QStringList{"b.xsl:0", "c.xsl:1"}));
}

// A catalog rewrites by joining texts, which can make a URL that does not
// parse: a local name may hold a byte that is no UTF-8 ("%FF"), an http URL
// may not. That import is skipped; the rest of the walk goes on.
TEST_F(XSLTCollectorTest, AReferenceACatalogMapsToNoValidURLEndsOnlyItsBranch) {
    const TyXSLTTempDir dir({"m2.xsl"});
    const auto write = [&](const char *Name, const QByteArray &Text) {
        QFile file(dir.Path(QString::fromLatin1(Name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
    };
    // The first import is the one the catalog will rewrite. The second names a file that does
    // exist, and comes after it to show that the walk continues.
    write("top.xsl", "<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" version=\"3.0\">"
                     "<xsl:import href=\"qm1.x%FFy\"/><xsl:import href=\"m2.xsl\"/></xsl:stylesheet>");
    write("catalog.xml",
          "<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\"><rewriteURI uriStartString=\"" +
              dir.URL("q")->getToStr().toUtf8() + "\" rewritePrefix=\"http://h.example/a\"/></catalog>");
    // Drops the catalogs loaded so far, so the only rewrite rule in force is the one added next.
    SetXMLCatalogCache(nullptr);
    XMLCatalogCache()->AddCatalog(dir.URL("catalog.xml")->getToStr());
    const QString mapped = Resolver()->ResolveNamespaceURLToURL(QString(), dir.URL("q")->getToStr() + "m1.x%FFy");
    EXPECT_EQ(mapped, u"http://h.example/am1.x%FFy");
    EXPECT_FALSE(CyURL::TryNew(mapped));

    const Ref<CyWalkRecorder> recorder = New<CyWalkRecorder>();
    EXPECT_NO_THROW(New<CyXSLTStylesheetCollector>(recorder)->Collect(dir.URL("top.xsl")));
    EXPECT_EQ(recorder->Walk, (QStringList{"top.xsl:0", "m2.xsl:1"}));
    // Takes the test's catalog out again, so its rule and its temporary folder do not reach later
    // tests.
    SetXMLCatalogCache(nullptr);
}

TEST_F(XSLTCollectorTest, TheURLListenerTellsTheDepthUnderTheFileSystemsCaseRule) {
    // Depth 0 is the start itself and -1 means the URL was not met. The schema is sought from
    // itself and still gives -1, because a file that is no stylesheet is not reported to the
    // listener.
    const struct {
        const char *Start;
        QString Sought;
        int32_t Depth;
    } cases[] = {
        {"a.xsl", XSLTFixtureURL("c.xsl")->getToStr(), 1},
        {"a.xsl", XSLTFixtureURL("a.xsl")->getToStr(), 0},
        {"a.xsl", XSLTFixtureURL("y.xsl")->getToStr(), -1},
        {"schema.xsd", XSLTFixtureURL("schema.xsd")->getToStr(), -1},
        // This file system tells letter case apart.
        {"a.xsl", XSLTFixtureURL("c.xsl")->getToStr().replace("c.xsl", "C.xsl"), -1},
    };
    for (const auto &c : cases) {
        // Starts at a value no row expects, so a -1 must have been written and cannot be left
        // over. The listener gets the variable itself and writes its answer there, so depth has to
        // outlive it.
        int32_t depth = 7;
        New<CyXSLTStylesheetCollector>(New<CyXSLTStylesheetCollectorURLListener>(New<CyURL>(c.Sought), depth))
            ->Collect(XSLTFixtureURL(QString::fromLatin1(c.Start)));
        EXPECT_EQ(depth, c.Depth) << c.Start << " " << c.Sought.toStdString();
    }
}

// From a.xsl the walk visits c.xsl before b.xsl. The record of shared comes from c.xsl, as its
// mode shows, and a later declaration of that name does not replace it.
TEST_F(XSLTCollectorTest, ANameListenerKeepsTheDeclarationVisitedFirst) {
    const Ref<IyXSLTElementDictionary> found = NewXSLTElements();
    New<CyXSLTExpertInFiles>()->CollectTemplateClarkNames(XSLTFixtureURL("a.xsl"), found);
    ASSERT_EQ(Names(found), (QStringList{"in-a", "shared"}));
    EXPECT_EQ(found->getItems(1)->getValues("mode"), "from-c");
}

// The same question about m.xsl is asked twice, and only the scenario tables change in between.
TEST_F(XSLTExpertsTest, TreesComeFromTheQueenOrFromTheStylesheetItself) {
    const Ref<IyXSLTElementDictionary> alone = NewXSLTElements();
    // SetUp left no tables, so there is no queen and the tree starts at m.xsl itself.
    New<CyXSLTExpert>()->CollectTemplateClarkNames(XSLTFixtureURL("m.xsl"), 1, 1, alone);
    EXPECT_EQ(Names(alone), (QStringList{"m-t", "other"}));

    TyScenarioTables tables;
    // Makes main.xsl the stylesheet of a scenario. The tree now starts there, so m.xsl also sees
    // the templates of main.xsl and of its sibling, main-t and sib-t.
    tables.AddXSLT(XSLTFixtureURL("main.xsl")->getToStr(), "", "");
    const Ref<IyXSLTElementDictionary> withQueen = NewXSLTElements();
    New<CyXSLTExpert>()->CollectTemplateClarkNames(XSLTFixtureURL("m.xsl"), 1, 1, withQueen);
    EXPECT_EQ(Names(withQueen), (QStringList{"m-t", "main-t", "other", "sib-t"}));
}

TEST_F(XSLTExpertsTest, VariablesInScopeAtTheCaret) {
    const Ref<IyURL> m = XSLTFixtureURL("m.xsl");
    struct {
        const char *Where;
        int32_t Line, Linepos;
        bool MustBeStatic;
        // Expected select by variable name. A parameter without a select, such as p, has an empty
        // text and is still listed.
        std::map<QString, QString> Selects;
    } cases[] = {
        // At the end of xsl:value-of's start tag: the inner x, p, and the
        // globals; not the variable after the caret nor the one of the
        // other template.
        {"value-of", 9, 34, false, {{"fixed", "1"}, {"g", "1"}, {"p", ""}, {"top", "$g"}, {"x", "2"}}},
        // A top-level select sees only globals.
        {"top-level", 3, 6, false, {{"fixed", "1"}, {"g", "1"}, {"top", "$g"}}},
        {"static only", 9, 34, true, {{"fixed", "1"}}},
    };
    // With main.xsl as queen, the globals of the whole tree are candidates, not just those of
    // m.xsl.
    TyScenarioTables tables;
    tables.AddXSLT(XSLTFixtureURL("main.xsl")->getToStr(), "", "");
    for (const auto &c : cases) {
        const Ref<IyXSLTElementDictionary> found = NewXSLTElements();
        New<CyXSLTExpert>()->CollectVariableClarkNames(m, c.Line, c.Linepos, found, c.MustBeStatic);
        std::map<QString, QString> selects;
        for (int32_t i = 0; i < found->getCount(); ++i)
            selects[found->getItems(i)->getName()] = found->getItems(i)->getValueSelectOrShadowSelect();
        EXPECT_EQ(selects, c.Selects) << c.Where;
    }
    const Ref<IyXSLTElementDictionary> found = NewXSLTElements();
    // The in-context expert alone gives only what is local to the caret, p and x. The globals of
    // the first row come from the other part of the search.
    New<CyXSLTExpertInFileInContext>()->CollectVariableClarkNames(m, 9, 34, found, false);
    EXPECT_EQ(Annotated(found),
              (std::map<QString, QString>{{"p", "Template parameter reference."}, {"x", "Variable reference."}}));
}

// Scenario values stand in for what a run would pass in, so the shown select of a global is the
// scenario's. A local of the same name still hides it, as it does in XSLT.
TEST_F(XSLTExpertsTest, ScenarioValuesMergeIntoGlobalsAndLocalsWin) {
    TyScenarioTables tables;
    // g is declared (as xs:integer), u is not, x is a local at the caret.
    tables.AddXSLT(XSLTFixtureURL("main.xsl")->getToStr(), "",
                   XSLTParametersText({{"g", "5"}, {"u", "'new'"}, {"x", "9"}}));
    const Ref<IyXSLTElementDictionary> found = NewXSLTElements();
    New<CyXSLTExpert>()->CollectVariableClarkNames(XSLTFixtureURL("m.xsl"), 9, 34, found, false);
    std::map<QString, QString> rows;
    for (int32_t i = 0; i < found->getCount(); ++i) {
        const Ref<IyXSLTElement> e = found->getItems(i);
        // Packs type, select and line into one text, as in "xs:integer|5|-1", so each expectation
        // covers all three at once.
        rows[e->getName()] = e->getValues("as") + u'|' + e->getValueSelectOrShadowSelect() + u'|' +
                             QString::number(e->getLine());
    }
    // g keeps the type of its declaration but takes the select 5 from the scenario. Line -1 marks
    // a record without a place in a file, and the undeclared u has that too, with no type.
    EXPECT_EQ(rows.at("g"), "xs:integer|5|-1");
    EXPECT_EQ(rows.at("u"), "|'new'|-1");
    EXPECT_EQ(rows.at("x"), "|2|8");
}

// Turns names with a namespace URI into what an author would type in m.xsl. A URI without a prefix
// there falls back to the Q{uri}name form, and a name in no namespace stays bare. The capital Q
// sorts before the small letters, so that name comes first.
TEST_F(XSLTExpertsTest, QNamesAreSpeltWithTheEditedStylesheetsPrefixes) {
    const Ref<IyXSLTElementDictionary> found = NewXSLTElements();
    New<CyXSLTExpert>()->CollectFunctionQNames(XSLTFixtureURL("m.xsl"), 1, 1, found, false);
    // urn:ab is bound to a and b: a, the first in prefix order.
    EXPECT_EQ(Names(found), (QStringList{"Q{urn:none}free", "a:both", "f:sum", "plain"}));
    const Ref<IyXSLTElementDictionary> statics = NewXSLTElements();
    // The last argument asks for static functions only. This tree has none, so the result is empty
    // although the call above found four.
    New<CyXSLTExpert>()->CollectFunctionQNames(XSLTFixtureURL("m.xsl"), 1, 1, statics, true);
    EXPECT_EQ(statics->getCount(), 0);
}

// Asks the declarations directly first and then through the tooltip, so a failure shows which of
// the two layers it is in.
TEST_F(XSLTExpertsTest, TheTooltipSeamFindsTheStylesheetsOwnFunctionAndVariable) {
    const Ref<IyXPath31StylesheetDeclarations> declarations = New<CyXSLTExpertDeclarations>();
    // The seam takes names with the namespace URI written out, not with a prefix. An unknown name
    // is answered with false.
    EXPECT_TRUE(declarations->FindFunction(XSLTFixtureURL("m.xsl"), 9, 34, false, "{urn:f}sum"));
    EXPECT_FALSE(declarations->FindFunction(XSLTFixtureURL("m.xsl"), 9, 34, false, "{urn:f}none"));
    QString as, select, annotation;
    // The caret is the one of the scope test, so x is the inner variable with select 2. The last
    // three arguments are filled by the call.
    ASSERT_TRUE(declarations->FindVariable(XSLTFixtureURL("m.xsl"), 9, 34, false, "x", as, select, annotation));
    EXPECT_EQ(select, "2");
    EXPECT_EQ(annotation, "Variable reference.");

    // The tooltip over a call of the stylesheet's own function.
    SetXPath31StylesheetDeclarations(declarations);
    const Ref<IyXMLPrefixMappings> mappings = New<CyXMLPrefixMappings>();
    // The expression below says f:sum, so the prefix must be bound to urn:f for the call to become
    // {urn:f}sum.
    mappings->setNamespaceURIByPrefix("f", "urn:f");
    int32_t head, tail;
    QString tip;
    ASSERT_TRUE(GetXPath31TooltipByPosition(XSLTFixtureURL("m.xsl"), mappings, mappings, 1, 2, 1, 1, 9, 34, "f:sum($x)",
                                            TyXPath31ParserRule::xprExpr, false, head, tail, tip));
    // Taken out again so that later tooltip tests do not ask this object. The text in tip is
    // already complete.
    SetXPath31StylesheetDeclarations(nullptr);
    EXPECT_TRUE(tip.startsWith("{urn:f}sum(")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("Stylesheet function.")) << tip.toStdString();
}

} // namespace
