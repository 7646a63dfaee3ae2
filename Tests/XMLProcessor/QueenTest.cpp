// Scenario tables and the queen stylesheet: which scenario a module is run
// as, what its input is, and how the tables are kept.
#include "JavaTestSupport.h"
#include "XSLTFixtures.h"

#include "XMLProcessor/JavaXOMProcessor_y.h"

#include <QCoreApplication>

#include <thread>

namespace {

// Stores scenario rows in tables made for the test, asks which scenario a stylesheet module is run
// as, and checks the answer along with the caching behind it. A lookup goes through three layers:
// the tables handed out by a provider, what was taken from them at the last read, and the cached
// answer for each URL. Clearing the cache drops the answers, whereas a table is read again
// depending on its stamp. Later tests cover how rows are keyed, renamed and cleaned up, and which
// input and parameters the chosen scenario yields.
class QueenTest : public JavaTest {
protected:
    // This static function hides the one in JavaTest, so the base suite setup runs only because it
    // is called here.
    static void SetUpTestSuite() {
        JavaTest::SetUpTestSuite();
        InstallXOMInputTreeOpener();
    }
    // The cache is shared by the whole process and keeps null answers too, so without this a test
    // could be served the answer an earlier one got for the same fixture.
    void SetUp() override { ClearQueenXSLTScenarioCache(); }
};

QString Text(const char *Name) { return XSLTFixtureURL(QString::fromLatin1(Name))->getToStr(); }

// Reduces the answer to a file name so that it can be compared in a table, with "none" for a null
// scenario. An exception from the lookup passes through to the caller.
QString QueenOf(const char *Name) {
    const Ref<IyXSLTScenario> queen = GetQueenXSLTScenario(XSLTFixtureURL(QString::fromLatin1(Name)));
    return queen ? QFileInfo(queen->getXSLTURL()).fileName() : QStringLiteral("none");
}

TEST_F(QueenTest, TheQueenIsTheScenarioReachingTheFileDeepestFirstRowOnATie) {
    // With rows for main2.xsl and part.xsl, asking for part.xsl gives main2.xsl, because reaching
    // the file through another module counts as deeper than being the file. In the tie, b2.xsl is
    // added first but a2.xsl wins, since rows are kept in key order and not in the order added.
    // The schema.xsd row shows that having a row of its own does not make a file that is no
    // stylesheet its own queen.
    const struct {
        std::vector<const char *> Scenarios;
        const char *File;
        const char *Queen;
    } cases[] = {
        {{}, "part.xsl", "none"},
        {{"main2.xsl", "part.xsl"}, "part.xsl", "main2.xsl"},
        {{"main2.xsl", "part.xsl"}, "main2.xsl", "main2.xsl"},
        {{"top.xsl", "main2.xsl"}, "part.xsl", "top.xsl"},
        {{"b2.xsl", "a2.xsl"}, "part.xsl", "a2.xsl"},
        {{"a2.xsl"}, "c.xsl", "none"},
        {{"schema.xsd"}, "schema.xsd", "none"},
    };
    for (const auto &c : cases) {
        // Made anew for each case. It also has to leave no answer of the previous case behind,
        // since part.xsl is asked for repeatedly with different results and adding a row does not
        // clear the cache.
        TyScenarioTables tables;
        for (const char *scenario : c.Scenarios)
            tables.AddXSLT(Text(scenario), QString(), QString());
        EXPECT_EQ(QueenOf(c.File), QString::fromLatin1(c.Queen)) << c.File;
    }
}

TEST_F(QueenTest, AnAnswerStaysCachedUntilClearedEvenANullOne) {
    TyScenarioTables tables;
    EXPECT_EQ(QueenOf("part.xsl"), "none");
    tables.AddXSLT(Text("main2.xsl"), QString(), QString());
    EXPECT_EQ(QueenOf("part.xsl"), "none");
    ClearQueenXSLTScenarioCache();
    EXPECT_EQ(QueenOf("part.xsl"), "main2.xsl");
    tables.AddXSLT(Text("top.xsl"), QString(), QString());
    // top.xsl would win if the tables were searched again, as the table of the first test shows,
    // so main2.xsl can only be the cached answer.
    EXPECT_EQ(QueenOf("part.xsl"), "main2.xsl");
}

// Tables whose reads are counted, behind a stamp the test moves.
class TyStampedScenarioTables {
public:
    // Both tables have eight columns; the second argument of the XML table makes column 1 its key.
    // The provider's functions capture this object, so it must stay at its address while they are
    // installed.
    TyStampedScenarioTables()
        : XSLT(New<CyStringDictionary>(8)), XML(New<CyStringDictionary>(New<CyStringList>(8), 1)) {
        SetScenarioTablesProvider({[this] {
                                       ++XMLReads;
                                       return XML;
                                   },
                                   [this] {
                                       ++XSLTReads;
                                       return XSLT;
                                   },
                                   [this] { return Stamp; }});
        // Goes further than clearing the cache: it drops what was read from the tables as well.
        // Every object starts with stamp 1, so a table read for an earlier object would otherwise
        // pass as unchanged.
        ForgetQueenXSLTScenarios();
    }
    ~TyStampedScenarioTables() {
        // The provider goes first because its functions point into this object. Then the answers
        // drawn from these tables are dropped.
        SetScenarioTablesProvider({});
        ClearQueenXSLTScenarioCache();
    }
    // A copy would uninstall the provider in its destructor while the original still counts on it.
    TyStampedScenarioTables(const TyStampedScenarioTables &) = delete;
    TyStampedScenarioTables &operator=(const TyStampedScenarioTables &) = delete;
    // Straight into the table, as an edit of the settings would.
    void InsertXSLT(const QString &XSLTURL) {
        // Neither moves the stamp nor clears the cache, so a test decides for itself when the new
        // row may be noticed. The eight values fill the eight columns, beginning with the key.
        XSLT->Insert({XSLTURL, QString(), QString(), QStringLiteral("false"), QString(), QStringLiteral("false"),
                      QStringLiteral("false"), QStringLiteral("true")});
    }
    Ref<IyStringDictionary> XSLT;
    Ref<IyStringDictionary> XML;
    // An unchanged value other than 0 means that the table read before still holds.
    uint64_t Stamp = 1;
    int XMLReads = 0;
    int XSLTReads = 0;
};

// Reading a table loads its settings schema: a table is read when first
// needed, and again only when its settings changed (or when nothing tells).
TEST_F(QueenTest, ATableIsReadAgainOnlyWhenItsSettingsChanged) {
    TyStampedScenarioTables tables;
    tables.InsertXSLT(Text("main2.xsl"));
    // Installing the provider and inserting a row read nothing; the first question does.
    EXPECT_EQ(tables.XSLTReads, 0);
    EXPECT_EQ(QueenOf("part.xsl"), "main2.xsl");
    ClearQueenXSLTScenarioCache();
    EXPECT_EQ(QueenOf("part.xsl"), "main2.xsl");
    // The second question had to be worked out again after the clear, but from the table already
    // read, so the count stays at 1.
    EXPECT_EQ(tables.XSLTReads, 1);
    EXPECT_EQ(tables.XMLReads, 1);

    // A new row under the same stamp is not seen; the moved stamp shows it.
    tables.InsertXSLT(Text("top.xsl"));
    ClearQueenXSLTScenarioCache();
    EXPECT_EQ(QueenOf("part.xsl"), "main2.xsl");
    tables.Stamp = 2;
    // The provider hands out the same dictionary object every time. That top.xsl shows up only now
    // means lookups work from what was taken at the last read and not from the live table.
    ClearQueenXSLTScenarioCache();
    EXPECT_EQ(QueenOf("part.xsl"), "top.xsl");
    EXPECT_EQ(tables.XSLTReads, 2);

    // A stamp of 0 tells nothing: every clear reads afresh.
    tables.Stamp = 0;
    ClearQueenXSLTScenarioCache();
    ClearQueenXSLTScenarioCache();
    // No question is asked between the two clears, yet the count goes from 2 to 4, so under stamp
    // 0 the reading is done by the clear itself.
    EXPECT_EQ(tables.XSLTReads, 4);
}

// A worker that finds the tables never read answers without them, caches
// nothing, and has the UI thread read them for its next question.
TEST_F(QueenTest, AWorkerFindingTheTablesUnreadHasThemReadAndCachesNothing) {
    TyStampedScenarioTables tables;
    tables.InsertXSLT(Text("main2.xsl"));
    QString onWorker;
    // Joining before returning lets the test read onWorker without a lock and makes sure that the
    // question is finished before the counters are checked.
    const auto ask = [&] { std::thread([&] { onWorker = QueenOf("part.xsl"); }).join(); };
    ask();
    EXPECT_EQ(onWorker, "none");
    EXPECT_EQ(tables.XSLTReads, 0);
    // The read requested by the worker waits in this thread's event queue, so the counters stay at
    // 0 until the events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(tables.XSLTReads, 1);
    EXPECT_EQ(tables.XMLReads, 1);
    ask();
    EXPECT_EQ(onWorker, "main2.xsl");
    // The UI thread gets the same answer from the tables already read, with no second read.
    EXPECT_EQ(QueenOf("part.xsl"), "main2.xsl");
    EXPECT_EQ(tables.XSLTReads, 1);
}

TEST_F(QueenTest, AnInvalidStoredURLRaisesAndCachesNothing) {
    TyScenarioTables tables;
    // A bare file name is no URL.
    tables.AddXSLT(QStringLiteral("a.xsl"), QString(), QString());
    EXPECT_THROW(GetQueenXSLTScenario(XSLTFixtureURL("part.xsl")), QuintleException);
    tables.XSLT->Clear();
    tables.AddXSLT(Text("a2.xsl"), QString(), QString());
    // The cache is not cleared after the row is replaced, so anything remembered from the failed
    // lookup would show up here.
    EXPECT_EQ(QueenOf("part.xsl"), "a2.xsl");
}

TEST_F(QueenTest, OneRowPerKeyHoldsTheLastValues) {
    TyScenarioTables tables;
    AddXSLTScenario("file:///b.xsl", "file:///x.xml", "", "false", "", "false", "false", "false");
    AddXSLTScenario("file:///a.xsl", "", "", "false", "", "false", "false", "false");
    AddXSLTScenario("file:///b.xsl", "file:///y.xml", "", "true", "file:///o.xml", "true", "false", "false");
    // The third call has the key of the first and overwrites that row instead of adding one.
    ASSERT_EQ(tables.XSLT->getCount0(), 2);
    EXPECT_EQ(tables.XSLT->getValues(0, 0), "file:///a.xsl");
    // Row 1 is b.xsl: a.xsl was added later but sorts before it.
    const Ref<IyXSLTScenario> row = New<CyXSLTScenario>(1);
    EXPECT_EQ(row->getXMLURL(), "file:///y.xml");
    EXPECT_EQ(row->getSaveOutputURL(), "file:///o.xml");
    EXPECT_EQ(row->getOpenOutputInBrowser(), "true");

    // XML scenarios are found by their XML URL, letter case included.
    AddXMLScenario("file:///b.xsl", "file:///Doc.xml", "", "false", "", "false", "false", "false");
    EXPECT_TRUE(GetXMLScenario(New<CyURL>(QStringLiteral("file:///Doc.xml"))));
    EXPECT_FALSE(GetXMLScenario(New<CyURL>(QStringLiteral("file:///doc.xml"))));
}

TEST_F(QueenTest, SaveAsRenamesTheKeyAndTheOtherURLColumn) {
    TyScenarioTables tables;
    AddXMLScenario("file:///s.xsl", "file:///old.xml", "", "", "", "", "", "");
    AddXMLScenario("file:///old.xml", "file:///other.xml", "", "", "", "", "", "");
    // The number is the column beside the key, here column 0. Row 0 holds the old URL as its key
    // and row 1 holds it in column 0, and both are changed by the one call.
    RenameScenarioURL(tables.XML, 0, "file:///old.xml", "file:///new.xml");
    ASSERT_EQ(tables.XML->getCount0(), 2);
    EXPECT_EQ(tables.XML->getValues(0, 1), "file:///new.xml");
    EXPECT_EQ(tables.XML->getValues(1, 0), "file:///new.xml");
    EXPECT_EQ(tables.XML->getValues(1, 1), "file:///other.xml");
}

TEST_F(QueenTest, CleaningUpRemovesRowsOfGoneFilesAndOfNoURL) {
    TyScenarioTables tables;
    const QString gone = XSLTFixtureURL("gone.xsl")->getToStr();
    // All four rows name a missing XML file in their second column, yet two survive, so the key
    // alone decides. The http URL stays although there is no local file to look for.
    for (const QString &key :
         {Text("a2.xsl"), gone, QStringLiteral("a.xsl"), QStringLiteral("http://example.com/s.xsl")})
        tables.AddXSLT(key, gone, QString());
    // The XML table is keyed on its second column.
    AddXMLScenario(Text("a2.xsl"), gone, "", "", "", "", "", "");
    // The mirror image of the row before: here the stylesheet is gone but the key exists, so this
    // is the row that stays.
    AddXMLScenario(gone, Text("part.xsl"), "", "", "", "", "", "");

    // Here the number is the key column, 0 for the XSLT table and 1 for the XML table.
    RemoveStaleScenarios(tables.XSLT, 0);
    RemoveStaleScenarios(tables.XML, 1);
    QStringList left;
    for (int32_t r = 0; r < tables.XSLT->getCount0(); ++r)
        left << tables.XSLT->getValues(r, 0);
    EXPECT_EQ(left, (QStringList{Text("a2.xsl"), "http://example.com/s.xsl"}));
    ASSERT_EQ(tables.XML->getCount0(), 1);
    EXPECT_EQ(tables.XML->getValues(0, 1), Text("part.xsl"));
}

TEST_F(QueenTest, TheQueensInputHoldsOnlyValuesThatDifferFromTheDefaults) {
    {
        // No scenario: the stylesheet itself, no values, no XML document.
        Ref<IyXMLInputData> xslt;
        Ref<IyXSLTParameters> parameters;
        // Starts as the opposite of what is expected, so the call has to set it.
        bool xmlOK = true;
        OpenQueenXSLTInputData(XSLTFixtureURL("part.xsl"), xslt, parameters, xmlOK);
        EXPECT_EQ(xslt->getFiletype()->getURL()->getToStr(), Text("part.xsl"));
        EXPECT_EQ(parameters->getCount(), 0);
        EXPECT_FALSE(xmlOK);
    }
    const struct {
        QString Values;
        const char *XML;
        QString Kept;
    } cases[] = {
        // p is declared with select="1"; u is not declared at all.
        {XSLTParametersText({{"p", "1"}, {"u", "3"}}), "", ""},
        {XSLTParametersText({{"p", "2"}, {"q", "'x'"}}), "a2.xsl", XSLTParametersText({{"p", "2"}})},
    };
    // In the first case p=1 equals its default and u is undeclared, so nothing is kept. In the
    // second, p=2 differs from the default 1 and stays, while q is dropped.
    for (const auto &c : cases) {
        TyScenarioTables tables;
        tables.AddXSLT(Text("main2.xsl"), *c.XML ? Text(c.XML) : QString(), c.Values);
        Ref<IyXMLInputData> xslt, xml;
        Ref<IyXSLTParameters> parameters;
        bool xmlOK = false;
        OpenQueenXSLTInputData(XSLTFixtureURL("part.xsl"), xslt, parameters, xmlOK);
        EXPECT_EQ(xslt->getFiletype()->getURL()->getToStr(), Text("main2.xsl"));
        EXPECT_EQ(parameters->getDataUnfiltered(), c.Kept);
        EXPECT_EQ(xmlOK, *c.XML != 0);
        // Opens the XML document as well, and leaves xml null when the scenario names none.
        OpenQueenXSLTAndXMLInputData(XSLTFixtureURL("part.xsl"), xslt, parameters, xml);
        EXPECT_EQ(xml ? xml->getFiletype()->getURL()->getToStr() : QString(), *c.XML ? Text(c.XML) : QString());
    }
}

} // namespace
