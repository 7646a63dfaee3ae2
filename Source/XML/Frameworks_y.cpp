/*
 * Finds the schema for a document from its namespace, namespace version and root local name. A
 * lookup takes the user rows from a shared snapshot, tries the built-in list first, then up to six
 * keys, and reports one URL with at most one kind flag set. No user row can match before
 * SetFrameworksTableProvider has been called and its thread has made a lookup. The resolver wraps
 * the lookup and adds a trace line.
 */
#include "XML/Frameworks_y.h"

#include "XML/MSXMLHexDecoder_y.h"
#include "XML/MSXMLHexEncoder_y.h"
#include "XML/ResolverTracer_y.h"
#include "XML/XMLUniversalName_y.h"

#include <map>
#include <mutex>
#include <thread>

namespace {

struct TyBuiltIn {
    const char *UniversalName;
    const char *SchemaURL;
    char Kind; // 'n' RELAX NG, 'x' XML Schema
};

const TyBuiltIn cBuiltIns[] = {
    {"{http://relaxng.org/ns/structure/1.0}", "http://relaxng.org/relaxng.rng", 'n'},
    {"{http://relaxng.org/ns/compatibility/annotations/1.0}", "http://relaxng.org/annotations.rng", 'n'},
    {"{http://purl.oclc.org/dsdl/schematron}", "https://tarnwick.example/documents/schematron2025.xsd", 'x'},
    {"{http://purl.oclc.org/dsdl/svrl}", "http://github.com/schematron/svrl.xsd", 'x'},
    {"{http://www.w3.org/2001/XMLSchema}", "http://www.w3.org/2001/XMLSchema.xsd", 'x'},
    {"{http://www.w3.org/ns/xproc}", "https://tarnwick.example/documents/xproc30.xsd", 'x'},
    {"{urn:oasis:names:tc:entity:xmlns:xml:catalog}", "https://tarnwick.example/documents/catalog.xsd", 'x'},
};

// Lock guards every other member. Owner is the thread that installed the provider; the provider is
// called only there, while other threads get a copy of Snapshot.
struct TyTable {
    std::mutex Lock;
    TyFrameworksTableProvider Provider;
    TyFrameworksTableStamp Stamp;
    std::thread::id Owner;
    std::vector<TyFrameworksRow> Snapshot;
    // The provider's stamp when the snapshot was read; 0 for none.
    uint64_t SnapshotStamp = 0;
};

TyTable &Table() {
    static TyTable table;
    return table;
}

} // namespace

QString ProgramDocumentsURL() { return QStringLiteral("https://tarnwick.example/documents/"); }

QString EncodeFrameworkKey(const QString &Namespace, const QString &NamespaceVersion, const QString &RootLocalName) {
    return CyMSXMLHexEncoder::Encode(Namespace) + u' ' + CyMSXMLHexEncoder::Encode(NamespaceVersion) + u' ' +
           CyMSXMLHexEncoder::Encode(RootLocalName);
}

void DecodeFrameworkKey(const QString &Key, QString &Namespace, QString &NamespaceVersion, QString &RootLocalName) {
    // Split keeps empty parts by default, so each part holds its place. A short key is accepted:
    // text without a blank fills Namespace only and leaves the other two empty.
    const QStringList parts = Key.split(u' ');
    auto part = [&](qsizetype i) { return i < parts.size() ? CyMSXMLHexDecoder::Decode(parts[i]) : QString(); };
    Namespace = part(0);
    NamespaceVersion = part(1);
    RootLocalName = part(2);
}

// Makes the calling thread the owner, so call it on the thread that may read the provider's table.
// Dropping the snapshot and its stamp keeps rows of an earlier provider from answering.
void SetFrameworksTableProvider(TyFrameworksTableProvider Provider, TyFrameworksTableStamp Stamp) {
    TyTable &t = Table();
    std::lock_guard lock(t.Lock);
    t.Provider = std::move(Provider);
    t.Stamp = std::move(Stamp);
    t.Owner = std::this_thread::get_id();
    t.Snapshot.clear();
    t.SnapshotStamp = 0;
}

std::vector<TyFrameworksRow> CyFrameworks::getSnapshot() {
    TyTable &t = Table();
    TyFrameworksTableProvider provider;
    TyFrameworksTableStamp stampOf;
    {
        std::lock_guard lock(t.Lock);
        // Other threads, and every thread while no provider is set, get the last snapshot, which
        // is empty until the owner has asked once.
        if (!t.Provider || t.Owner != std::this_thread::get_id())
            return t.Snapshot;
        // Copied out so that both run without the lock: std::mutex is not recursive, and a
        // provider that came back to this table would deadlock.
        provider = t.Provider;
        stampOf = t.Stamp;
    }
    // On the table's own thread: read it afresh unless its stamp tells that
    // it has not changed, so edits count at once.
    const uint64_t stamp = stampOf ? stampOf() : 0;
    // A stamp of 0 never counts as a match, so the table is read each time. The stamp is taken
    // before the rows: an edit during the read leaves the older stamp, and the next call reads
    // again.
    if (stamp != 0) {
        std::lock_guard lock(t.Lock);
        if (t.SnapshotStamp == stamp)
            return t.Snapshot;
    }
    std::vector<TyFrameworksRow> rows;
    // A null list counts as an empty table and still replaces the snapshot.
    if (const Ref<IyStringList> list = provider()) {
        const int32_t count = list->getCount0();
        // An empty table has no columns to ask for (asking reads its schema).
        const int32_t columns = count > 0 ? list->getCount1() : 0;
        rows.reserve(size_t(count));
        for (int32_t r = 0; r < count; ++r) {
            TyFrameworksRow row;
            for (int32_t c = 0; c < 3 && c < columns; ++c)
                row[size_t(c)] = list->getValueByIndex(r, c);
            rows.push_back(row);
        }
    }
    std::lock_guard lock(t.Lock);
    t.Snapshot = rows;
    t.SnapshotStamp = stamp;
    return rows;
}

void CyFrameworks::GetSchema(const QString &Namespace, const QString &NamespaceVersion, const QString &RootLocalName,
                             bool &IsRelaxNCSchema, bool &IsRelaxNGSchema, bool &IsXMLSchema, QString &SchemaURL) {
    IsRelaxNCSchema = false;
    IsRelaxNGSchema = false;
    IsXMLSchema = false;
    SchemaURL.clear();
    // U+0000 is no character of XML (a reference "&#0;" yields it): a name
    // that holds it is no key of the table, which cannot even be written.
    const QChar nul(0);
    if (Namespace.contains(nul) || NamespaceVersion.contains(nul) || RootLocalName.contains(nul))
        return;
    // First row of each key, as a sorted dictionary over column 0 finds it.
    std::map<QString, const TyFrameworksRow *> byKey;
    // The map points into rows, so rows must stay unchanged until the search ends. On the owner
    // thread this call also refreshes what other threads see, even when a built-in answers.
    const std::vector<TyFrameworksRow> rows = getSnapshot();
    for (const TyFrameworksRow &row : rows)
        byKey.emplace(row[0], &row);
    QString universal;
    if (!MakeUniversalName(Namespace, RootLocalName, universal))
        universal = RootLocalName;
    for (const TyBuiltIn &b : cBuiltIns) {
        if (universal == QLatin1String(b.UniversalName)) {
            SchemaURL = QLatin1String(b.SchemaURL);
            (b.Kind == 'n' ? IsRelaxNGSchema : IsXMLSchema) = true;
            return;
        }
    }
    const QString n = Namespace, v = NamespaceVersion, r = RootLocalName, e;
    // From most to least specific. Addresses, not texts, tell a given part from a wildcard: an
    // empty v skips its keys, e never does. With namespace "u", no version and root "doc", the
    // keys tried are (u, "", doc), (u, "", "") and ("", "", doc).
    const std::array<std::array<const QString *, 3>, 6> keys = {{
        {&n, &v, &r},
        {&n, &v, &e},
        {&n, &e, &r},
        {&n, &e, &e},
        {&e, &v, &r},
        {&e, &e, &r},
    }};
    for (const auto &key : keys) {
        // A key part that must be given but is empty skips the key.
        if ((key[0] == &n && n.isEmpty()) || (key[1] == &v && v.isEmpty()) || (key[2] == &r && r.isEmpty()))
            continue;
        const auto it = byKey.find(EncodeFrameworkKey(*key[0], *key[1], *key[2]));
        if (it == byKey.end())
            continue;
        const TyFrameworksRow &row = *it->second;
        // The first key with a row ends the search, even if its URL is empty. A kind such as "-1"
        // leaves all three flags false beside a URL.
        SchemaURL = row[2];
        IsRelaxNCSchema = row[1] == u"8";
        IsRelaxNGSchema = row[1] == u"6";
        IsXMLSchema = row[1] == u"4";
        return;
    }
}

QString CyFrameworksResolver::Resolve(const QString &Namespace, const QString &NamespaceVersion,
                                      const QString &RootLocalName, bool &IsRelaxNCSchema, bool &IsRelaxNGSchema,
                                      bool &IsXMLSchema) {
    QString url;
    Frameworks()->GetSchema(Namespace, NamespaceVersion, RootLocalName, IsRelaxNCSchema, IsRelaxNGSchema, IsXMLSchema,
                            url);
    if (!ResolutionTraceListened())
        return url;
    const QString version = NamespaceVersion.isEmpty() ? QString() : QStringLiteral("version=") + NamespaceVersion;
    if (!url.isEmpty())
        WriteResolutionTrace(yString::Format(QStringLiteral("Frameworks ~ %s < {%s}%s"), {url, Namespace, version}));
    else
        WriteResolutionTrace(yString::Format(QStringLiteral("Frameworks ~ NOT FOUND ~ {%s}%s"), {Namespace, version}));
    return url;
}

Ref<IyFrameworks> Frameworks() {
    static const Ref<IyFrameworks> frameworks = New<CyFrameworks>();
    return frameworks;
}

Ref<IyFrameworksResolver> FrameworksResolver() {
    static const Ref<IyFrameworksResolver> resolver = New<CyFrameworksResolver>();
    return resolver;
}
