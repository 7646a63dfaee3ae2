// The frameworks table, the resolver with its fallbacks and trace lines, and
// the origin check of external entities.
#include "Support/TestPaths.h"
#include "XML/Frameworks_y.h"
#include "XML/ResolverTracer_y.h"
#include "XML/Resolver_y.h"
#include "XML/XMLCatalog_y.h"
#include "XML/XXEChecker_y.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace {

// Exercises schema lookup in the frameworks table, the resolver that asks the catalog first and
// falls back to that table, and the rule on which external entity a document may load. Lookups
// pass through process-wide hooks: a table provider, a trace sink and a catalog cache. A test
// installs its own hook, calls Lookup or Resolver(), and compares the URL, the kind flags or the
// collected lines. The hooks outlive a test, so FrameworksTable and Traces reset them in their
// destructors and other tests do it in their last line.
const QString cXSD = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// A frameworks table of its own for one test; the built-ins answer besides.
class FrameworksTable {
public:
    explicit FrameworksTable(std::vector<TyFrameworksRow> Rows) {
        // Three columns per row: the encoded key, the kind as a number in text form, and the
        // schema URL.
        _List = New<CyStringList>(3);
        for (const TyFrameworksRow &r : Rows)
            _List->InsertAtEnd({r[0], r[1], r[2]});
        // The provider captures its own reference to the list, not this object. Edits made through
        // _List still reach it, because both refer to the same list.
        const Ref<IyStringList> list = _List;
        SetFrameworksTableProvider([list] { return list; });
    }
    // Without this reset the rows would go on answering lookups in the tests that run afterwards.
    ~FrameworksTable() { SetFrameworksTableProvider(nullptr); }
    Ref<IyStringList> _List;
};

// The flags mirror the kind column: in the rows below "8" gives NC, "6" gives NG, "4" gives XS and
// "-1" gives none.
struct TySchema {
    QString URL;
    bool NC = false, NG = false, XS = false;
};

TySchema Lookup(const QString &Namespace, const QString &Version, const QString &Root) {
    TySchema s;
    // The output arguments start as false and empty, so a lookup that finds nothing is seen as an
    // empty URL without flags.
    Frameworks()->GetSchema(Namespace, Version, Root, s.NC, s.NG, s.XS, s.URL);
    return s;
}

// Collects trace lines while it lives.
class Traces {
public:
    Traces() {
        // The sink captures this, so the object has to stay in place while the sink is installed.
        // The destructor body removes the sink before the lock and the list are destroyed.
        SetResolutionTraceSink([this](const QString &Line) {
            std::lock_guard lock(_Lock);
            _Lines.append(Line);
        });
    }
    ~Traces() { SetResolutionTraceSink(nullptr); }
    // Returns a copy taken under the lock, so a caller can index the lines while the sink is still
    // installed.
    QStringList get() {
        std::lock_guard lock(_Lock);
        return _Lines;
    }

private:
    std::mutex _Lock;
    QStringList _Lines;
};

TEST(FrameworksTest, KeysEncodeEachPartAndJoinWithBlanks) {
    // The blank separates the parts, so one inside a part is written as ~0020, its hexadecimal
    // code. The empty version still keeps its place, which gives two blanks in a row before "r".
    EXPECT_EQ(EncodeFrameworkKey(QStringLiteral("urn:a b"), QString(), QStringLiteral("r")), u"urn:a~0020b  r");
    QString n, v, r;
    // The trailing blank stands before an empty root name, and decoding has to keep that third
    // part empty.
    DecodeFrameworkKey(QStringLiteral("urn:a~0020b 2.0 "), n, v, r);
    EXPECT_EQ(n, u"urn:a b");
    EXPECT_EQ(v, u"2.0");
    EXPECT_EQ(r, QString());
}

TEST(FrameworksTest, BuiltInRowsOnlyForAnEmptyRootName) {
    const FrameworksTable table(
        {{EncodeFrameworkKey(cXSD, QString(), QStringLiteral("schema")), "4", "file:///own/XMLSchema.xsd"}});
    // The row above has the root "schema" in its key, so an empty root misses it and the built-in
    // row answers. With the root "schema" the lookup below finds the table's row.
    TySchema s = Lookup(cXSD, QString(), QString());
    EXPECT_EQ(s.URL, u"http://www.w3.org/2001/XMLSchema.xsd");
    EXPECT_TRUE(s.XS);
    EXPECT_FALSE(s.NG || s.NC);
    s = Lookup(cXSD, QString(), QStringLiteral("schema"));
    EXPECT_EQ(s.URL, u"file:///own/XMLSchema.xsd");
    s = Lookup(QStringLiteral("http://purl.oclc.org/dsdl/svrl"), QString(), QString());
    EXPECT_TRUE(s.XS && !s.NG && !s.NC);
    s = Lookup(QStringLiteral("http://relaxng.org/ns/structure/1.0"), QString(), QString());
    EXPECT_EQ(s.URL, u"http://relaxng.org/relaxng.rng");
    EXPECT_TRUE(s.NG && !s.XS);
    // The start of this URL depends on where the program keeps its documents, so just the prefix
    // is compared.
    EXPECT_TRUE(Lookup(QStringLiteral("http://purl.oclc.org/dsdl/schematron"), QString(), QString())
                    .URL.startsWith(ProgramDocumentsURL()));
}

TEST(FrameworksTest, KeysAreTriedFromNarrowToWide) {
    const QString n = QStringLiteral("urn:n");
    // Version "2" with root "r" fits the first three rows, and the first one wins. Version "9"
    // with root "x" fits neither narrower key and ends at the row that has the namespace alone.
    const FrameworksTable table({
        {EncodeFrameworkKey(n, QStringLiteral("2"), QString()), "6", "nv.rng"},
        {EncodeFrameworkKey(n, QString(), QStringLiteral("r")), "4", "nr.xsd"},
        {EncodeFrameworkKey(n, QString(), QString()), "8", "n.rnc"},
        {EncodeFrameworkKey(QString(), QString(), QStringLiteral("lone")), "-1", "lone.dtd"},
    });
    struct TyCase {
        const char *Version, *Root, *URL;
        bool NC, NG, XS;
    };
    const TyCase cases[] = {
        {"2", "r", "nv.rng", false, true, false}, // (N, V, empty) before (N, empty, R)
        {"", "r", "nr.xsd", false, false, true},
        {"9", "x", "n.rnc", true, false, false},
        {"", "", "n.rnc", true, false, false},
    };
    for (const TyCase &c : cases) {
        const TySchema s = Lookup(n, QLatin1String(c.Version), QLatin1String(c.Root));
        EXPECT_EQ(s.URL, QLatin1String(c.URL)) << c.Version << c.Root;
        // Comparing the three flags as one tuple also catches a flag that is set in addition to
        // the right one.
        EXPECT_EQ(std::tuple(s.NC, s.NG, s.XS), std::tuple(c.NC, c.NG, c.XS)) << c.Version << c.Root;
    }
    // An empty-namespace row serves a namespaced document after every
    // namespaced key failed; kind "-1" gives the URL with no flag.
    const TySchema lone = Lookup(QStringLiteral("urn:other"), QString(), QStringLiteral("lone"));
    EXPECT_EQ(lone.URL, u"lone.dtd");
    EXPECT_FALSE(lone.NC || lone.NG || lone.XS);
    // Without a root name the "lone" key does not match either, so the URL stays empty.
    EXPECT_EQ(Lookup(QStringLiteral("urn:other"), QString(), QString()).URL, QString());
}

TEST(FrameworksTest, WorkersReadTheSnapshotAndNeverTheTable) {
    const FrameworksTable table({{EncodeFrameworkKey(QStringLiteral("urn:w"), QString(), QString()), "4", "w.xsd"}});
    // This lookup must come before the first worker: it fills the snapshot from which the worker
    // gets w.xsd.
    EXPECT_EQ(Lookup(QStringLiteral("urn:w"), QString(), QString()).URL, u"w.xsd"); // the table's thread reads it
    // The table changes; a worker still sees the snapshot (and never calls
    // the provider off its thread), the table's thread sees the edit.
    table._List->setValueByIndex(0, 2, QStringLiteral("w2.xsd"));
    QString worker;
    // join() ends the worker before its result is read, so the string needs no lock.
    std::thread([&] { worker = Lookup(QStringLiteral("urn:w"), QString(), QString()).URL; }).join();
    EXPECT_EQ(worker, u"w.xsd");
    // Reading on the table's own thread renews the snapshot, which is why the second worker gets
    // w2.xsd and the first did not.
    EXPECT_EQ(Lookup(QStringLiteral("urn:w"), QString(), QString()).URL, u"w2.xsd");
    std::thread([&] { worker = Lookup(QStringLiteral("urn:w"), QString(), QString()).URL; }).join();
    EXPECT_EQ(worker, u"w2.xsd");
}

TEST(FrameworksTest, TheTableIsReadAgainOnlyWhenItsStampChanges) {
    const Ref<CyStringList> list = New<CyStringList>(3);
    list->InsertAtEnd({EncodeFrameworkKey(QStringLiteral("urn:s"), QString(), QString()), "4", "s.xsd"});
    int reads = 0;
    uint64_t stamp = 7;
    // Both lambdas refer to locals of this test, so they must be uninstalled before it returns.
    // The second one supplies the stamp that decides whether the first is called.
    SetFrameworksTableProvider(
        [&] {
            ++reads;
            return Ref<IyStringList>(list);
        },
        [&] { return stamp; });
    EXPECT_EQ(Lookup(QStringLiteral("urn:s"), QString(), QString()).URL, u"s.xsd");
    EXPECT_EQ(Lookup(QStringLiteral("urn:s"), QString(), QString()).URL, u"s.xsd");
    // Two lookups under stamp 7 cost one read. The edit below becomes visible with stamp 8, which
    // makes the second read.
    EXPECT_EQ(reads, 1);
    list->setValueByIndex(0, 2, QStringLiteral("s2.xsd"));
    stamp = 8;
    EXPECT_EQ(Lookup(QStringLiteral("urn:s"), QString(), QString()).URL, u"s2.xsd");
    EXPECT_EQ(reads, 2);
    // A stamp of 0 tells nothing: every lookup reads.
    stamp = 0;
    Lookup(QStringLiteral("urn:s"), QString(), QString());
    Lookup(QStringLiteral("urn:s"), QString(), QString());
    // Two reads so far, plus one for either lookup under stamp 0, make four.
    EXPECT_EQ(reads, 4);
    SetFrameworksTableProvider(nullptr);
}

TEST(ResolverTest, FallbacksAndTraces) {
    // Starts without catalogs left by an earlier test. The same call at the end drops the catalog
    // added here.
    SetXMLCatalogCache(nullptr);
    XMLCatalogCache()->AddCatalog(QStringLiteral("file://") + TestDataPath("/XML/catalogs/main.xml"));
    const QString dir = QStringLiteral("file://") + TestDataPath("/XML/catalogs/");
    {
        Traces t;
        EXPECT_EQ(Resolver()->ResolveDTDToURL(QString(), QStringLiteral("doc.dtd")), u"doc.dtd");
        const QStringList lines = t.get();
        // An assertion, because the next lines index the list: the opening line, the catalog's
        // miss and the closing line. With no match the system ID itself is the result.
        ASSERT_EQ(lines.size(), 3);
        EXPECT_TRUE(lines[0].startsWith(u"> Resolving DTD ~"));
        EXPECT_TRUE(lines[1].startsWith(u"XMLCatalog.ResolveDoctype.NOT ~"));
        EXPECT_TRUE(lines[2].startsWith(u"< Resolving DTD ~")) << lines[2].toStdString();
        EXPECT_TRUE(lines[2].endsWith(u"- doc.dtd"));
    }
    // A public ID alone is enough for the catalog, and the result lies below the catalog's
    // directory.
    EXPECT_EQ(Resolver()->ResolveDTDToURL(QStringLiteral("-//T//DTD Main//EN"), QString()),
              dir + QStringLiteral("dtd/main.dtd"));
    struct TyCase {
        const char *Namespace, *Location, *Expected, *Step;
    };
    // The first and the third row name the same step. Their URLs tell them apart: by-location.xsd
    // comes from the location, ns.xsd from the namespace after the location failed.
    const TyCase cases[] = {
        // A location is asked as a URI, then as a system ID, then the namespace.
        {"urn:t:ns", "http://example.org/location.xsd", "schemas/by-location.xsd", "ResolveSchema.ResolveURI ~"},
        {"urn:t:ns", "http://example.org/as-system.xsd", "schemas/as-system.xsd", "ResolveSchema.ResolveDoctype ~"},
        {"urn:t:ns", "http://example.org/unknown.xsd", "schemas/ns.xsd", "ResolveSchema.ResolveURI ~"},
        {"urn:none", "http://example.org/unknown.xsd", "", "ResolveSchema.NOT ~"},
        {"http://www.w3.org/2001/XMLSchema", "", "", "Frameworks ~ http://www.w3.org/2001/XMLSchema.xsd"},
        {"urn:none", "", "", "Frameworks ~ NOT FOUND ~ {urn:none}"},
    };
    for (const TyCase &c : cases) {
        // Unheard, the lookup formats no trace line and finds the same.
        const QString unheard = Resolver()->ResolveNamespaceURLToURL(QLatin1String(c.Namespace),
                                                                     QLatin1String(c.Location));
        Traces t;
        const QString r = Resolver()->ResolveNamespaceURLToURL(QLatin1String(c.Namespace), QLatin1String(c.Location));
        EXPECT_EQ(unheard, r);
        QString expected = QLatin1String(c.Expected);
        // An empty Expected means that the catalog has no answer. Then a given location comes back
        // unchanged, the XML Schema namespace gets its built-in URL, and "urn:none" without a
        // location stays empty.
        if (!expected.isEmpty())
            expected = dir + expected;
        else if (*c.Location)
            expected = QLatin1String(c.Location); // the document's own location
        else if (QLatin1String(c.Namespace) == cXSD)
            expected = QStringLiteral("http://www.w3.org/2001/XMLSchema.xsd");
        EXPECT_EQ(r, expected) << c.Namespace << " " << c.Location;
        const QStringList lines = t.get();
        // The opening and closing lines enclose at least one step.
        ASSERT_GE(lines.size(), 3);
        EXPECT_TRUE(lines.front().startsWith(u"> Resolving Namespace ~"));
        EXPECT_TRUE(lines.back().startsWith(u"< Resolving Namespace ~"));
        EXPECT_TRUE(lines.join(u'\n').contains(QLatin1String(c.Step))) << lines.join(u'\n').toStdString();
    }
    SetXMLCatalogCache(nullptr);
}

TEST(XXECheckerTest, RemoteContentStaysWithItsOrigin) {
    struct TyCase {
        const char *Referrer, *Target;
        bool Allowed;
    };
    // Scheme, user, host and port are compared as written: port 443 spelled out differs from no
    // port, although it is the default for https. A zip: URL counts as what it wraps. A local
    // document may not reach a remote entity either.
    const TyCase cases[] = {
        {"file:///home/a/doc.xml", "file:///home/a/ent.xml", true},
        {"", "file:///home/a/ent.xml", true},
        {"zip:file:///home/a/b.zip!/doc.xml", "file:///home/a/ent.xml", true},
        {"https://h.example/a/doc.xml", "https://h.example/b/ent.xml", true},
        // Remote content may not pull a local file.
        {"https://h.example/doc.xml", "file:///etc/passwd", false},
        {"http://h.example/doc.xml", "file:///etc/passwd", false},
        {"ftps://h.example/doc.xml", "file:///etc/passwd", false},
        {"sftp://h.example/doc.xml", "file:///etc/passwd", false},
        {"zip:https://h.example/b.zip!/doc.xml", "file:///etc/passwd", false},
        {"https://h.example/doc.xml", "zip:file:///home/a/b.zip!/x", false},
        {"https://h.example/doc.xml", "https://other.example/ent.xml", false},
        {"http://h.example/doc.xml", "https://h.example/ent.xml", false},
        {"https://h.example:443/doc.xml", "https://h.example/ent.xml", false},
        {"file:///home/a/doc.xml", "https://h.example/ent.xml", false},
        {"https://u@h.example/doc.xml", "https://h.example/ent.xml", false},
        {"https://u:p@h.example/doc.xml", "https://u@h.example/ent.xml", false},
    };
    for (const TyCase &c : cases) {
        const QString r = QLatin1String(c.Referrer), t = QLatin1String(c.Target);
        EXPECT_EQ(CyXXEChecker::IsAllowed(r, t), c.Allowed) << c.Referrer << " -> " << c.Target;
        // Check must agree with IsAllowed, throwing for exactly those pairs that IsAllowed
        // refuses.
        if (c.Allowed)
            EXPECT_NO_THROW(CyXXEChecker::Check(r, t));
        else
            EXPECT_THROW(CyXXEChecker::Check(r, t), QuintleException);
    }
}

} // namespace
