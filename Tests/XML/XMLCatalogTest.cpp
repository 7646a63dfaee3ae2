// OASIS catalog resolution over the fixtures in Tests/Data/XML/catalogs:
// entry kinds, their order, groups, bases, prefer, delegation, next
// catalogs, the cache, the load budget and what a catalog may not fetch.
#include "XML/XMLCatalog_y.h"

#include "Collections/Hooks_y.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

QString Dir() { return QStringLiteral("file://") + TestDataPath("/XML/catalogs/"); }
QString At(const char *Name) { return Dir() + QLatin1String(Name); }

// Each call builds a new catalog object, so entries loaded by one test cannot answer a lookup in
// another. A load that is ignored still gives back a usable object, one whose base URI is empty,
// which the load budget test relies on.
Ref<IyXMLCatalog> Catalog(const char *Name = "main.xml") {
    Ref<IyXMLCatalog> c = New<CyXMLCatalog>(true);
    c->AddCatalog(At(Name));
    return c;
}

// One lookup and its expected outcome. Both identifiers go through QString::fromUtf8, so bytes
// above 0x7F have to be valid UTF-8: "\xc3\xa9" arrives as the single character U+00E9.
struct TyDoctypeCase {
    // Becomes the last part of the generated test name, so it has to be unique in the table and
    // made of ASCII letters and digits.
    const char *Name;
    const char *PublicID;
    const char *SystemID;
    const char *Expected; // relative to the catalogs folder; "" for none
    const char *Catalog;  // the file that answered
};

// Holds no state of its own. Every case gets its catalog from Catalog() inside the test body.
class DoctypeResolution : public testing::TestWithParam<TyDoctypeCase> {};

TEST_P(DoctypeResolution, FindsTheEntryTheRulesName) {
    const TyDoctypeCase &c = GetParam();
    Ref<IyURL> catalog;
    const QString r = Catalog()->ResolveDoctype(QString::fromUtf8(c.PublicID), QString::fromUtf8(c.SystemID), catalog);
    // A row that expects no match stops here, so its Catalog field is not compared. A null and an
    // empty QString compare equal, so either one counts as no result.
    if (*c.Expected == 0) {
        EXPECT_EQ(r, QString());
        return;
    }
    EXPECT_EQ(r, At(c.Expected));
    // This has to be a fatal check, because the next line dereferences the catalog and a null
    // reference there would end the whole run.
    ASSERT_TRUE(catalog);
    EXPECT_EQ(catalog->getToStr(), At(c.Catalog));
}

// Each row is an independent lookup that starts from main.xml. The two rewrite rows show that the
// part after the matched prefix is kept: a/b/c.dtd becomes long/c.dtd, where the shorter prefix a/
// would have left b/c.dtd over. Rows with an empty Expected prove that a lookup ends without an
// answer, which matters most for the delegates and for prefer="system".
INSTANTIATE_TEST_SUITE_P(
    Catalogs, DoctypeResolution,
    testing::Values(
        TyDoctypeCase{"System", "", "http://example.org/sys.dtd", "local/sys.dtd", "main.xml"},
        // The first catalog wins over the one it chains to.
        TyDoctypeCase{"NextCatalog", "", "http://example.org/next.dtd", "next.dtd", "next.xml"},
        TyDoctypeCase{"RewriteLongestPrefix", "", "http://example.org/a/b/c.dtd", "long/c.dtd", "main.xml"},
        TyDoctypeCase{"RewriteShortPrefix", "", "http://example.org/a/c.dtd", "short/c.dtd", "main.xml"},
        TyDoctypeCase{"Suffix", "", "http://other.example/x/end.dtd", "suffix/end.dtd", "main.xml"},
        TyDoctypeCase{"PublicPreferPublic", "-//T//DTD Main//EN", "unknown.dtd", "dtd/main.dtd", "main.xml"},
        TyDoctypeCase{"PublicNormalized", "  -//T//DTD\tMain//EN ", "", "dtd/main.dtd", "main.xml"},
        // prefer="system" in a group: a given system ID hides the public entry.
        TyDoctypeCase{"PreferSystemHides", "-//T//DTD Grouped//EN", "unknown.dtd", "", ""},
        TyDoctypeCase{"PreferSystemAlone", "-//T//DTD Grouped//EN", "", "sub/grouped.dtd", "main.xml"},
        TyDoctypeCase{"OwnXMLBase", "-//T//DTD Own//EN", "", "own/own.dtd", "main.xml"},
        TyDoctypeCase{"SystemIDNormalized", "", "http://example.org/a b{c}\xc3\xa9.dtd", "normalized.dtd", "main.xml"},
        // An unwrapped system ID replaces the public ID given.
        TyDoctypeCase{"URNSystemID", "-//Other//EN", "urn:publicid:-:T:DTD+Main:EN", "dtd/main.dtd", "main.xml"},
        TyDoctypeCase{"URNPublicID", "urn:publicid:-:T:DTD+Main:EN", "", "dtd/main.dtd", "main.xml"},
        // Both delegates match; the longer start string's catalog is asked first.
        TyDoctypeCase{"DelegateLongestFirst", "", "http://delegated.example/deep/x.dtd", "long-x.dtd",
                      "delegate-long.xml"},
        TyDoctypeCase{"DelegateFallsToShorter", "", "http://delegated.example/deep/y.dtd", "short-y.dtd",
                      "delegate-short.xml"},
        // A delegate match ends the lookup, even though next.xml knows z.dtd.
        TyDoctypeCase{"DelegateEndsLookup", "", "http://delegated.example/deep/z.dtd", "", ""},
        TyDoctypeCase{"DelegatePublic", "-//D//DTD X//EN", "", "dp.dtd", "delegate-public.xml"},
        TyDoctypeCase{"ForeignSubtreeSkipped", "", "http://example.org/foreign.dtd", "", ""},
        TyDoctypeCase{"IncompleteEntrySkipped", "", "http://example.org/incomplete.dtd", "", ""}),
    [](const testing::TestParamInfo<TyDoctypeCase> &I) { return std::string(I.param.Name); });

TEST(XMLCatalogTest, URIResolutionKinds) {
    const Ref<IyXMLCatalog> c = Catalog();
    Ref<IyURL> catalog;
    EXPECT_EQ(c->ResolveURI(QStringLiteral("urn:t:ns"), catalog), At("schemas/ns.xsd"));
    EXPECT_EQ(c->ResolveURI(QStringLiteral("http://example.org/schemas/deep/s.xsd"), catalog),
              At("schemas/deep/s.xsd"));
    EXPECT_EQ(c->ResolveURI(QStringLiteral("http://x.example/tail.xsd"), catalog), At("suffix/tail.xsd"));
    // Cleared so that the check below sees the URL written by the next call and not one left over
    // from the lookups above.
    catalog = nullptr;
    EXPECT_EQ(c->ResolveURI(QStringLiteral("urn:d:x"), catalog), At("du.xsd"));
    ASSERT_TRUE(catalog);
    EXPECT_EQ(catalog->getToStr(), At("delegate-uri.xml"));
    // Cleared again, this time to show that a lookup without a match leaves the reference null.
    catalog = nullptr;
    EXPECT_EQ(c->ResolveURI(QStringLiteral("urn:none"), catalog), QString());
    EXPECT_FALSE(catalog);
}

// Calls the reader directly, without a catalog object around it, so the order and the absolute
// URLs of the lists can be checked before any lookup uses them.
TEST(XMLCatalogTest, ReaderKeepsDelegatesLongestFirstAndNextCatalogsAbsolute) {
    const Ref<IyDOMDocument> d = CreateDOMDocument(false);
    ASSERT_TRUE(d->loadXML(QStringLiteral("<catalog xmlns='urn:oasis:names:tc:entity:xmlns:xml:catalog'>"
                                          "<delegateSystem systemIdStartString='file:///a/' catalog='one.xml'/>"
                                          "<delegateSystem systemIdStartString='file:///a/b/' catalog='two.xml'/>"
                                          "<delegateSystem systemIdStartString='file:///c/' catalog='three.xml'/>"
                                          "<nextCatalog catalog='../other%7Bx%7D.xml'/></catalog>")));
    const Ref<IyXMLCatalogEntries> entries = New<CyXMLCatalogEntries>(), dp = New<CyXMLCatalogEntries>(),
                                   ds = New<CyXMLCatalogEntries>(), du = New<CyXMLCatalogEntries>(),
                                   next = New<CyXMLCatalogEntries>();
    ParseCatalogElement(d->getDocumentElement(), QStringLiteral("file:///base/cat/c.xml"), true, entries, dp, ds, du,
                        next);
    // Delegates and next catalogs go to lists of their own, so a catalog made only of those leaves
    // the list of plain entries empty.
    EXPECT_EQ(entries->getCount(), 0);
    ASSERT_EQ(ds->getCount(), 3);
    EXPECT_EQ(ds->getEntries(0)->getAttributes(QStringLiteral("catalog")), u"file:///base/cat/two.xml");
    EXPECT_EQ(ds->getEntries(1)->getAttributes(QStringLiteral("catalog")), u"file:///base/cat/one.xml");
    EXPECT_EQ(ds->getEntries(2)->getAttributes(QStringLiteral("catalog")), u"file:///base/cat/three.xml");
    ASSERT_EQ(next->getCount(), 1);
    // The escapes stay as written. Decoding them would give bare braces, and escaping them a
    // second time would give %257B.
    EXPECT_EQ(next->getEntries(0)->getAttributes(QStringLiteral("catalog")), u"file:///base/other%7Bx%7D.xml");
}

// Many delegates of mixed lengths: the list comes out longest first, equal
// lengths in document order, and a catalog named again under another
// xml:base resolves against that base, not the one it was first read with.
TEST(XMLCatalogTest, ReaderOrdersManyDelegatesAndResolvesRepeatedNamesPerBase) {
    // Lengths repeat on purpose, so that ties occur. Length 7 stands at positions 1, 3 and 9, and
    // length 9 at positions 6 and 11.
    const int lengths[] = {3, 7, 1, 7, 5, 3, 9, 1, 5, 7, 2, 9, 3, 6, 4, 8, 2, 6, 1, 8};
    QString text = QStringLiteral("<catalog xmlns='urn:oasis:names:tc:entity:xmlns:xml:catalog'>");
    std::vector<std::pair<int, int>> expected; // (length, document position)
    for (int i = 0; i < int(std::size(lengths)); ++i) {
        // The start string is the letter p repeated, so length 3 gives "ppp". The number in the
        // catalog name is the document position, which lets the checks below tell entries of equal
        // length apart.
        text += QStringLiteral("<delegatePublic publicIdStartString='%1' catalog='d%2.xml'/>")
                    .arg(QString(lengths[i], u'p'))
                    .arg(i);
        expected.emplace_back(lengths[i], i);
    }
    text += QStringLiteral("<group xml:base='file:///elsewhere/'>"
                           "<delegateSystem systemIdStartString='file:///x/' catalog='d0.xml'/></group>"
                           "<delegateSystem systemIdStartString='file:///y/' catalog='d0.xml'/></catalog>");
    const Ref<IyDOMDocument> d = CreateDOMDocument(false);
    ASSERT_TRUE(d->loadXML(text));
    const Ref<IyXMLCatalogEntries> entries = New<CyXMLCatalogEntries>(), dp = New<CyXMLCatalogEntries>(),
                                   ds = New<CyXMLCatalogEntries>(), du = New<CyXMLCatalogEntries>(),
                                   next = New<CyXMLCatalogEntries>();
    ParseCatalogElement(d->getDocumentElement(), QStringLiteral("file:///base/c.xml"), true, entries, dp, ds, du, next);
    // The sort has to be stable, since an ordinary sort may swap entries of equal length. The
    // expected order starts with d6 and d11 (length 9), then d15 and d19 (length 8), then d1, d3
    // and d9 (length 7).
    std::stable_sort(expected.begin(), expected.end(), [](const auto &A, const auto &B) { return A.first > B.first; });
    // Fatal, because the loop below indexes expected by the entry's place and would run past its
    // end if the reader returned more entries.
    ASSERT_EQ(dp->getCount(), int(expected.size()));
    for (int i = 0; i < dp->getCount(); ++i)
        EXPECT_EQ(dp->getEntries(i)->getAttributes(QStringLiteral("catalog")),
                  QStringLiteral("file:///base/d%1.xml").arg(expected[i].second))
            << "place " << i;
    ASSERT_EQ(ds->getCount(), 2);
    EXPECT_EQ(ds->getEntries(0)->getAttributes(QStringLiteral("catalog")), u"file:///elsewhere/d0.xml");
    EXPECT_EQ(ds->getEntries(1)->getAttributes(QStringLiteral("catalog")), u"file:///base/d0.xml");
}

TEST(XMLCatalogTest, NormalizationRules) {
    EXPECT_EQ(NormalizeSystemID(QStringLiteral("a b")), u"a%20b");
    // Characters outside ASCII are escaped byte by byte in UTF-8, so U+00E9 becomes the two bytes
    // C3 A9.
    EXPECT_EQ(NormalizeSystemID(QStringLiteral("\u00e9")), u"%C3%A9");
    // A percent sign is left alone, so an identifier that is already escaped does not change when
    // it is normalized again.
    EXPECT_EQ(NormalizeSystemID(QStringLiteral("a%20b")), u"a%20b");
    EXPECT_EQ(NormalizeSystemID(QStringLiteral("x{y}")), u"x%7By%7D");
    EXPECT_EQ(NormalizeSystemID(QStringLiteral("<\"\\^`|>")), u"%3C%22%5C%5E%60%7C%3E");
    EXPECT_EQ(NormalizePublicID(QStringLiteral("  -//A//DTD\tX//EN ")), u"-//A//DTD X//EN");
    // The run of four line-end characters collapses to one space, not to one space for each line
    // end.
    EXPECT_EQ(NormalizePublicID(QStringLiteral("a\r\n\r\nb")), u"a b");
    // In the URN form a plus stands for a space and a single colon for a double slash, while a
    // real slash and a real colon are written %2F and %3A. So ISO%2FIEC+10179%3A1996 reads ISO/IEC
    // 10179:1996.
    EXPECT_EQ(UnwrapPublicIDURN(QStringLiteral("urn:publicid:ISO%2FIEC+10179%3A1996:DTD+DSSSL+Architecture:EN")),
              u"ISO/IEC 10179:1996//DTD DSSSL Architecture//EN");
    // Decoding is a single pass: %25 becomes a percent sign, and the 2B after it is not read again
    // as an escape for a plus. The lower-case %2f is not recognized and stays, and the semicolon
    // becomes a double colon.
    EXPECT_EQ(UnwrapPublicIDURN(QStringLiteral("urn:publicid:a;b%252B%2f")), u"a::b%2B%2f");
    // The text stops inside the urn:publicid: prefix, so it is no such URN and the result is
    // empty.
    EXPECT_EQ(UnwrapPublicIDURN(QStringLiteral("urn:publ")), QString());
}

TEST(XMLCatalogTest, CacheAnswersRepeatedLookupsFromMemory) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/c.xml");
    // Works on a copy, since the test deletes the file later and the fixture is shared with other
    // tests.
    QFile::copy(TestDataPath("/XML/catalogs/next.xml"), path);
    const Ref<IyXMLCatalog> cache = New<CyXMLCatalogCache>(New<CyXMLCatalog>(true));
    cache->AddCatalog(QStringLiteral("file://") + path);
    Ref<IyURL> first;
    const QString r1 = cache->ResolveDoctype(QString(), QStringLiteral("http://example.org/next.dtd"), first);
    // Without this check two empty answers would compare equal further down and the test would
    // pass with nothing found.
    ASSERT_FALSE(r1.isEmpty());
    // The file is gone; the cached answer and its catalog URL stay.
    ASSERT_TRUE(QFile::remove(path));
    Ref<IyURL> second;
    EXPECT_EQ(cache->ResolveDoctype(QString(), QStringLiteral("http://example.org/next.dtd"), second), r1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getToStr(), first->getToStr());
    // Differently spelled identifiers are a different key.
    Ref<IyURL> third;
    // The file is already deleted here, so the answer for this new key has to come from entries
    // that were read before.
    EXPECT_EQ(cache->ResolveDoctype(QStringLiteral(" "), QStringLiteral("http://example.org/next.dtd"), third), r1);
}

// A catalog reads the catalogs it delegates to once, not for every lookup
// that reaches them: a system catalog delegates nearly every identifier.
TEST(XMLCatalogTest, DelegatedCatalogsAreReadOnce) {
    QTemporaryDir dir;
    // The ASSERT leaves only this lambda, not the test, and needs the lambda to return void. The
    // file is closed when f goes out of scope, so the text is on disk before a catalog reads it.
    const auto write = [&](const char *Name, const QByteArray &Text) {
        QFile f(dir.filePath(QLatin1String(Name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<catalog xmlns='urn:oasis:names:tc:entity:xmlns:xml:catalog'>" + Text + "</catalog>");
    };
    write("main.xml", "<delegatePublic publicIdStartString='-//T//' catalog='d.xml'/>");
    write("d.xml", "<public publicId='-//T//DTD A//EN' uri='a.dtd'/><public publicId='-//T//DTD B//EN' uri='b.dtd'/>");
    const Ref<IyXMLCatalog> c = New<CyXMLCatalog>(true);
    c->AddCatalog(QStringLiteral("file://") + dir.filePath(QStringLiteral("main.xml")));
    Ref<IyURL> catalog;
    // This first lookup is the one that makes the catalog read d.xml.
    EXPECT_EQ(c->ResolveDoctype(QStringLiteral("-//T//DTD A//EN"), QString(), catalog),
              QStringLiteral("file://") + dir.filePath(QStringLiteral("a.dtd")));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("d.xml"))));
    // Asks for a different identifier than before, so a remembered answer for the first one cannot
    // help. Only the kept entries of d.xml can supply b.dtd.
    EXPECT_EQ(c->ResolveDoctype(QStringLiteral("-//T//DTD B//EN"), QString(), catalog),
              QStringLiteral("file://") + dir.filePath(QStringLiteral("b.dtd")));
}

TEST(XMLCatalogTest, LoadBudgetCountsPerResolution) {
    // A catalog that chains to itself ends its lookup instead of looping.
    const Ref<IyXMLCatalog> c = New<CyXMLCatalog>(true);
    c->AddCatalog(At("cycle.xml"));
    c->AddCatalog(At("main.xml")); // loaded into the same object: the first file had no entries
    Ref<IyURL> catalog;
    // The identifier is in neither file, so the lookup has to follow the chain, and it comes back
    // only because the number of loads is bounded.
    EXPECT_EQ(c->ResolveDoctype(QString(), QStringLiteral("http://example.org/none.dtd"), catalog), QString());
    // The exhausted budget was that lookup's only: later lookups load catalogs again.
    const Ref<IyXMLCatalog> fresh = Catalog("main.xml");
    EXPECT_EQ(fresh->ResolveDoctype(QString(), QStringLiteral("http://example.org/next.dtd"), catalog), At("next.dtd"));

    // Within one bracket the 501st load is ignored; after it, loading works.
    {
        // Loads are counted together for as long as this object lives, so it has to be declared
        // before the loop and be gone before the last check of the test.
        TyXMLCatalogLoadScope scope;
        // Every pass loads into a new catalog object, which shows that the count belongs to the
        // scope and not to one catalog. The loop uses up the budget exactly.
        for (int i = 0; i < TyXMLCatalogLoadScope::cMaxCatalogLoads; ++i)
            New<CyXMLCatalog>(true)->AddCatalog(At("delegate-uri.xml"));
        const Ref<IyXMLCatalog> ignored = Catalog("main.xml");
        // An ignored load reports no error. It shows only in the empty base URI and in lookups
        // that find nothing, although main.xml does have an entry for sys.dtd.
        EXPECT_EQ(ignored->getBaseURI(), QString());
        EXPECT_EQ(ignored->ResolveDoctype(QString(), QStringLiteral("http://example.org/sys.dtd"), catalog), QString());
    }
    EXPECT_EQ(Catalog("main.xml")->ResolveDoctype(QString(), QStringLiteral("http://example.org/sys.dtd"), catalog),
              At("local/sys.dtd"));
}

TEST(XMLCatalogTest, CatalogFilesFetchNothingTheyName) {
    QTcpServer server;
    // No port is given, so the system picks a free one, and the catalog text can get its number
    // only after this call.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QTemporaryDir dir;
    QFile source(TestDataPath("/XML/catalogs/unsafe.xml"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    text.replace("PORT", QByteArray::number(server.serverPort()));
    QFile target(dir.path() + QStringLiteral("/unsafe.xml"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write(text);
    // Closing writes out the buffered text, which has to happen before AddCatalog opens the file.
    target.close();
    // Placed beside the copied catalog, so that a relative reference to them would find a file.
    // The empty results below then mean that they were not used, not that they were absent.
    for (const char *name : {"unsafe-defaults.dtd", "unsafe-included.xml"})
        QFile::copy(TestDataPath("/XML/catalogs/") + QLatin1String(name), dir.path() + u'/' + QLatin1String(name));

    const Ref<IyXMLCatalog> c = New<CyXMLCatalog>(true);
    c->AddCatalog(QStringLiteral("file://") + dir.path() + QStringLiteral("/unsafe.xml"));
    // Covers the other way in: a catalog that is itself named by an http address.
    c->AddCatalog(QStringLiteral("http://127.0.0.1:%1/added.xml").arg(server.serverPort()));
    Ref<IyURL> catalog;
    EXPECT_EQ(c->ResolveDoctype(QString(), QStringLiteral("http://example.org/dtd-default.dtd"), catalog), QString());
    EXPECT_EQ(c->ResolveDoctype(QString(), QStringLiteral("http://example.org/included.dtd"), catalog), QString());
    EXPECT_EQ(c->ResolveURI(QStringLiteral("urn:nowhere"), catalog), QString());
    // A connection opened during the calls above would wait in the queue of the listening socket,
    // so checking once at the end, for up to 200 milliseconds, still catches it.
    EXPECT_FALSE(server.waitForNewConnection(200));
}

TEST(XMLCatalogTest, AnEntryWithAURLThatDoesNotParseIsLeftOutAndReportedOnce) {
    std::vector<QString> reports;
    // The hook writes to a local vector through a reference, so it has to be removed before this
    // function returns.
    SetMessageBoxHook([&](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        reports.push_back(Text);
        return 0;
    });
    // Loaded first, and reached later as a next catalog by the lookups.
    const Ref<IyXMLCatalog> direct = Catalog("bad-url.xml");
    const Ref<IyXMLCatalog> chained = Catalog("next.xml");
    chained->AddCatalog(At("bad-url.xml"));
    // The same lookups run on both objects. The entries before and after the bad ones have to
    // work, so one bad entry does not make the rest of the file unusable.
    for (const Ref<IyXMLCatalog> &c : {direct, chained}) {
        Ref<IyURL> catalog;
        EXPECT_EQ(c->ResolveDoctype(QString(), QStringLiteral("http://example.org/before.dtd"), catalog),
                  At("before.dtd"));
        EXPECT_EQ(c->ResolveDoctype(QString(), QStringLiteral("http://example.org/after.dtd"), catalog),
                  At("after.dtd"));
        for (const char *left : {"bad-base.dtd", "in-bad-group.dtd", "bad-uri.dtd"})
            EXPECT_EQ(
                c->ResolveDoctype(QString(), QStringLiteral("http://example.org/") + QLatin1String(left), catalog),
                QString())
                << left;
    }
    // Only non-fatal checks stand between setting the hook and this line, so a failed one cannot
    // skip the reset.
    SetMessageBoxHook(nullptr);
    // Both catalog objects use bad-url.xml, so a message for every read would give at least six.
    // Fatal, because the loop below indexes the first three reports.
    ASSERT_EQ(reports.size(), 3u);
    const char *lines[] = {"line 5 ", "line 6 ", "line 9 "};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(reports[i].contains(QStringLiteral("bad-url.xml"))) << reports[i].toStdString();
        EXPECT_TRUE(reports[i].contains(QLatin1String(lines[i]))) << reports[i].toStdString();
    }
}

TEST(XMLCatalogTest, ProcessCatalogIsReplacedAndSharedAcrossThreads) {
    // The catalog is shared by the whole process, so whatever an earlier test left there is
    // dropped first. The next call to XMLCatalogCache then makes a new one.
    SetXMLCatalogCache(nullptr);
    const Ref<IyXMLCatalog> first = XMLCatalogCache();
    EXPECT_EQ(XMLCatalogCache(), first);
    first->AddCatalog(At("main.xml"));
    // The threads only count wrong answers, and the test compares the count after they have all
    // been joined.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                Ref<IyURL> catalog;
                if (XMLCatalogCache()->ResolveDoctype(QString(), QStringLiteral("http://example.org/next.dtd"),
                                                      catalog) != At("next.dtd"))
                    ++wrong;
                // Asks for 50 different identifiers in each thread, so new keys keep arriving
                // while the other threads read the answer for next.dtd.
                Ref<IyURL> c2;
                (void)XMLCatalogCache()->ResolveURI(QStringLiteral("urn:d:x%1").arg(i), c2);
            }
        });
    // The threads hold references to locals of this function and use the process catalog, so they
    // have to end before the count is read and the catalog replaced.
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
    SetXMLCatalogCache(nullptr);
    // The variable first still holds the old object, so its address cannot be reused and the
    // comparison really tells the two apart.
    EXPECT_NE(XMLCatalogCache(), first);
    // Drops the catalog that the check above has just created, so later tests do not inherit it.
    SetXMLCatalogCache(nullptr);
}

} // namespace
