// Catalog resolution, the catalog references, the cache and the process-wide
// catalog.
#include "XML/XMLCatalog_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/URLGUI_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/XMLEscaper_y.h"
#include "XML/MSSAX_xT.h"
#include "XML/MSXMLFactory_y.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <functional>
#include <set>

namespace {

using enum TyXMLCatalogEntryType;

// Public identifiers can arrive wrapped as a URN with this prefix. QString::startsWith compares
// case-sensitively here, so the same text in capitals is taken as an ordinary identifier.
const QString cURNPublicID = QStringLiteral("urn:publicid:");

// Depth counts the open TyXMLCatalogLoadScope objects of a thread, Count the AddCatalog calls
// since the outermost one was opened.
struct TyLoadBudget {
    int32_t Depth = 0;
    int32_t Count = 0;
};
// One budget per thread, so lookups running at the same time don't use up each other's loads and
// no lock is needed for it.
thread_local TyLoadBudget gLoadBudget;

// The catalog file as a document (and its bytes); null when it is not a
// readable local file or not well-formed. Catalogs never come from the
// network, and nothing they name (DTD, entities, XInclude) is fetched.
Ref<IyDOMDocument> LoadCatalogDocument(const QString &URL, QByteArray &Bytes) {
    if (!CyURLSyntax::IsLocalOrNetworkURL(URL))
        return nullptr;
    // The text that comes back must name an existing regular file. A directory, a missing file or
    // a text that is still a URL ends in null here, before anything is opened.
    const QString path = URLToPathOrURL(URL);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // The caller gets the very bytes that are parsed, so a later search for a line number reads
    // the same content even if the file on disk has changed meanwhile. They are filled in also
    // when the parse below fails.
    Bytes = file.readAll();
    const Ref<IyDOMDocument> document = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
    // Load must have finished when it returns, because the caller walks the tree at once.
    document->setAsync(false);
    document->setResolveExternals(false);
    document->setValidateOnParse(false);
    if (!document->Load(New<CyMemoryInputStream>(Bytes), URL))
        return nullptr;
    return document;
}

// The position of Element among the elements of Document, in document order
// from 0; -1 when it is not there.
int32_t ElementIndex(const Ref<IyDOMDocument> &Document, const Ref<IyDOMNode> &Element) {
    // Counts in preorder: the root is 0, its first child element 1, that child's own child 2, and
    // the root's second child element 3. ElementLine counts start tags, which come in the same
    // order, so the two numbers agree.
    int32_t index = 0;
    const std::function<bool(const Ref<IyDOMNode> &)> walk = [&](const Ref<IyDOMNode> &Node) {
        // Nodes are compared by identity, so Element has to come from this same Document. The test
        // stands before the increment, which leaves index at the element's own number when the
        // walk stops.
        if (Node.get() == Element.get())
            return true;
        ++index;
        // Only elements are walked. Text and comments raise no start tag event and would shift the
        // count against ElementLine.
        for (Ref<IyDOMNode> child = Node->getFirstChild(); child; child = child->getNextSibling())
            if (child->getNodeType() == TyDOMNodeType::ntElement && walk(child))
                return true;
        return false;
    };
    const Ref<IyDOMNode> root = Document->getDocumentElement();
    return root && walk(root) ? index : -1;
}

// The line of the element at Index (as ElementIndex counts) in a catalog
// file's bytes; 0 when unknown. The DOM keeps no lines, the SAX reader does.
int32_t ElementLine(const QString &URL, const QByteArray &Bytes, int32_t Index) {
    int32_t line = 0;
    int32_t count = 0;
    const Ref<TxMSSAX> reader = New<TxMSSAX>(false, false, false, TxDeclarationHandlerOptions{},
                                             TxLexicalHandlerOptions{});
    reader->setOnStartElement([&](const Ref<IxMSSAX> &SAX, QStringView, QStringView, QStringView,
                                  const Ref<IxMSSAXAttributes> &, bool &Quit) {
        // Count is compared first and raised afterwards, so Index 0 is the root. Quit ends the
        // parse there, and the rest of the file is not read for a line that is already known.
        if (count++ == Index) {
            line = SAX->getLine();
            Quit = true;
        }
    });
    // With -1, for an element that was not found, the parse is skipped and the line stays 0.
    if (Index >= 0)
        reader->ParseInputStream(URL, New<CyMemoryInputStream>(Bytes));
    return line;
}

// A catalog entry skipped for a URL that does not parse is reported once per
// process, however often its catalog is loaded again (delegates and lazily
// loaded next catalogs are loaded for each lookup that reaches them).
void ReportSkippedElement(const QString &URL, const QByteArray &Bytes, const Ref<IyDOMDocument> &Document,
                          const Ref<IyDOMNode> &Element, const QString &Reason) {
    static std::mutex lock;
    static std::set<QString> reported;
    // Worked out before the lock is taken, since it parses the whole catalog a second time and
    // other threads should not wait for that.
    const int32_t line = ElementLine(URL, Bytes, ElementIndex(Document, Element));
    {
        // The lock covers only the set. It is released before the message is shown, so a message
        // that stays open holds up no other thread's report.
        const std::lock_guard guard(lock);
        // The line and the reason are part of the key: two bad entries of one file are both
        // reported, the same entry found again is not. The insert is test and mark in one step, so
        // two threads can't both report it.
        if (!reported.insert(URL + u'\n' + QString::number(line) + u'\n' + Reason).second)
            return;
    }
    ShowMessageFormat(
        RESOURCE_STRING("XMLCatalog_y", "The XML catalog \"%s\" has an entry in line %d that is left out: %s"),
        {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL), line, Reason}, TyMessageKind::mkWarning);
}

using TyEntryTest = std::function<bool(const Ref<IyXMLCatalogEntry> &)>;

// Entries are tried in list order and the first match wins, so for duplicate entries the earlier
// one counts. Null means that nothing matched.
Ref<IyXMLCatalogEntry> FirstEntry(const Ref<IyXMLCatalogEntries> &Entries, const TyEntryTest &Test) {
    for (int32_t i = 0; i < Entries->getCount(); ++i)
        if (const Ref<IyXMLCatalogEntry> e = Entries->getEntries(i); Test(e))
            return e;
    return nullptr;
}

// Of the entries of the type whose attribute Name is a prefix (or suffix)
// of Text, the one with the longest such string; the first of equals.
Ref<IyXMLCatalogEntry> LongestEntry(const Ref<IyXMLCatalogEntries> &Entries, TyXMLCatalogEntryType Type,
                                    const QString &Name, const QString &Text, bool Suffix) {
    Ref<IyXMLCatalogEntry> best;
    // Starting at -1 lets an entry with an empty string (length 0) match when there is nothing
    // longer.
    qsizetype bestLength = -1;
    for (int32_t i = 0; i < Entries->getCount(); ++i) {
        const Ref<IyXMLCatalogEntry> e = Entries->getEntries(i);
        if (e->getEntryType() != Type)
            continue;
        const QString s = e->getAttributes(Name);
        // The strict comparison keeps the first of equally long strings. For the text "abcd" and
        // the prefixes "ab", "abc" and "b", the second wins: "b" is no prefix, and 3 is more than
        // 2.
        if ((Suffix ? Text.endsWith(s) : Text.startsWith(s)) && s.size() > bestLength) {
            best = e;
            bestLength = s.size();
        }
    }
    return best;
}

} // namespace

// Only the step from depth 0 to 1 clears the count. Scopes opened further in, by delegates and
// next catalogs, find a depth of 1 or more and go on counting, which is what bounds a chain of
// catalogs as a whole.
TyXMLCatalogLoadScope::TyXMLCatalogLoadScope() {
    if (gLoadBudget.Depth++ == 0)
        gLoadBudget.Count = 0;
}

// Count is left standing; the next outermost scope clears it.
TyXMLCatalogLoadScope::~TyXMLCatalogLoadScope() { --gLoadBudget.Depth; }

// ---------------------------------------------------------------------------

CyXMLCatalogRefs::CyXMLCatalogRefs(bool PreferPublic) : _PreferPublic(PreferPublic) {}

// _URLs and _Catalogs run in parallel, so each insertion must touch both. The null put in here
// marks a catalog that is not loaded yet; its file is read by the first lookup that gets this far.
void CyXMLCatalogRefs::Append(const QString &URL) {
    std::lock_guard lock(_Lock);
    _URLs.push_back(URL);
    _Catalogs.emplace_back();
}

// Index must lie between 0 and the current size, as it goes to the vector iterators unchecked; the
// size itself appends.
void CyXMLCatalogRefs::InsertBefore(int32_t Index, const QString &URL) {
    std::lock_guard lock(_Lock);
    _URLs.insert(_URLs.begin() + Index, URL);
    _Catalogs.insert(_Catalogs.begin() + Index, Ref<IyXMLCatalog>());
}

// The caller must hold _Lock, since the list is changed here. A file that names itself as next
// catalog gets a new object on each round, so it is the budget that ends the chain: the load
// beyond it leaves an empty catalog without references.
Ref<IyXMLCatalog> CyXMLCatalogRefs::CatalogAt(size_t Index) {
    if (!_Catalogs[Index]) {
        _Catalogs[Index] = New<CyXMLCatalog>(_PreferPublic);
        _Catalogs[Index]->AddCatalog(_URLs[Index]);
    }
    return _Catalogs[Index];
}

QString CyXMLCatalogRefs::ResolveDoctype_INTERNAL_USE_ONLY_(const QString &PublicID, const QString &SystemID,
                                                            Ref<IyURL> &XMLCatalogURL) {
    // Held through the whole search, including the loading of files, so a second thread waits and
    // then finds the catalogs loaded instead of loading them again.
    std::lock_guard lock(_Lock);
    for (size_t i = 0; i < _URLs.size(); ++i) {
        const QString r = CatalogAt(i)->ResolveDoctype_INTERNAL_USE_ONLY_(PublicID, SystemID, XMLCatalogURL);
        // The first answer ends the search, so the catalogs further down the list are not even
        // loaded. An empty answer passes the question on to the next one.
        if (!r.isEmpty())
            return r;
    }
    return QString();
}

QString CyXMLCatalogRefs::ResolveURI_INTERNAL_USE_ONLY_(const QString &URI, Ref<IyURL> &XMLCatalogURL) {
    std::lock_guard lock(_Lock);
    for (size_t i = 0; i < _URLs.size(); ++i) {
        const QString r = CatalogAt(i)->ResolveURI_INTERNAL_USE_ONLY_(URI, XMLCatalogURL);
        if (!r.isEmpty())
            return r;
    }
    return QString();
}

// ---------------------------------------------------------------------------

CyXMLCatalog::CyXMLCatalog(bool PreferPublic)
    : _CatalogEntries(New<CyXMLCatalogEntries>()), _CatalogRefs(New<CyXMLCatalogRefs>(PreferPublic)),
      _PreferPublic(PreferPublic) {}

QString CyXMLCatalog::getBaseURI() {
    std::lock_guard lock(_Lock);
    return _BaseURI;
}

// The first file that yields entries fills this object itself; URLs added after that become
// references, which are loaded when a lookup needs them. A file that can't be read leaves the
// entries empty, and the next URL takes its place.
void CyXMLCatalog::AddCatalog(const QString &URL) {
    TyXMLCatalogLoadScope scope;
    // The count is raised before the test: with a limit of 500 the 500th call still goes on, and
    // the 501st returns without changing the catalog.
    if (++gLoadBudget.Count > TyXMLCatalogLoadScope::cMaxCatalogLoads)
        return;
    std::lock_guard lock(_Lock);
    if (_CatalogEntries->getCount() > 0) {
        _CatalogRefs->Append(URL);
        return;
    }
    // Set before loading, because relative URLs in the file are resolved against it and
    // ReportCatalog later names the catalog by it. It stays set when the file can't be read.
    _BaseURI = URL;
    QByteArray bytes;
    const Ref<IyDOMDocument> document = LoadCatalogDocument(URL, bytes);
    if (!document)
        return;
    // Skipped elements are gathered during the walk and reported after it, as each report searches
    // the bytes again for its line.
    std::vector<std::pair<Ref<IyDOMNode>, QString>> skipped;
    const Ref<IyXMLCatalogEntries> delegatePublic = New<CyXMLCatalogEntries>();
    const Ref<IyXMLCatalogEntries> delegateSystem = New<CyXMLCatalogEntries>();
    const Ref<IyXMLCatalogEntries> delegateURI = New<CyXMLCatalogEntries>();
    const Ref<IyXMLCatalogEntries> nextCatalogs = New<CyXMLCatalogEntries>();
    ParseCatalogElement(
        document->getDocumentElement(), _BaseURI, _PreferPublic, _CatalogEntries, delegatePublic, delegateSystem,
        delegateURI, nextCatalogs,
        [&](const Ref<IyDOMNode> &Element, const QString &Reason) { skipped.emplace_back(Element, Reason); });
    for (const auto &[element, reason] : skipped)
        ReportSkippedElement(URL, bytes, document, element, reason);
    // Delegate entries were collected in lists of their own and now follow the plain entries, each
    // list in the order the reader gave it. The lookups gather delegates in this order, so it
    // decides which delegate catalog is asked first.
    for (const Ref<IyXMLCatalogEntries> &list : {delegatePublic, delegateSystem, delegateURI})
        for (int32_t i = 0; i < list->getCount(); ++i)
            _CatalogEntries->Append(list->getEntries(i));
    // Going backwards while inserting at 0 keeps the order of the file: for a, b, c the list
    // becomes c, then b c, then a b c, all before any references that were there already.
    for (int32_t i = nextCatalogs->getCount() - 1; i >= 0; --i)
        _CatalogRefs->InsertBefore(0, nextCatalogs->getEntries(i)->getAttributes(QStringLiteral("catalog")));
}

// Null means that no delegate entry matched, and the caller goes on with its next step. Any other
// result is final for the calling catalog, even if the delegate then finds nothing. It changes
// _Delegates, so the caller must hold _Lock.
Ref<IyXMLCatalog> CyXMLCatalog::Delegate(const TyArrayOfString &CatalogURLs) {
    if (CatalogURLs.empty())
        return nullptr;
    // The order of the URLs is part of the key, because the same files in another order can give
    // another answer. The line feed keeps the lists "a", "bc" and "ab", "c" apart.
    QString key;
    for (const QString &url : CatalogURLs)
        key += url + u'\n';
    if (const auto it = _Delegates.find(key); it != _Delegates.end())
        return it->second;
    const Ref<IyXMLCatalog> delegate = New<CyXMLCatalog>(_PreferPublic);
    for (const QString &url : CatalogURLs)
        delegate->AddCatalog(url);
    // One that ran out of the budget may lack a file: it is not kept.
    if (gLoadBudget.Count <= TyXMLCatalogLoadScope::cMaxCatalogLoads)
        _Delegates[key] = delegate;
    return delegate;
}

// Called just before a match is returned, so that the caller learns which catalog file gave the
// answer. A lookup passed on to a delegate or a reference is reported by the catalog that matches
// there.
void CyXMLCatalog::ReportCatalog(Ref<IyURL> &XMLCatalogURL) {
    try {
        XMLCatalogURL = New<CyURL>(_BaseURI);
    } catch (const std::exception &) {
        // A base that is no URL names no catalog; the answer stands.
        XMLCatalogURL = nullptr;
    }
}

// The order matters. A text already in URN form is left as it is and only unwrapped, while any
// other is normalized first and then tested again, in case normalizing brought the prefix to its
// start.
void CyXMLCatalog::ResolveDoctypeNormalizeAndUnwrap_INTERNAL_USE_ONLY_(QString &PublicID, QString &SystemID) {
    if (!PublicID.startsWith(cURNPublicID))
        PublicID = NormalizePublicID(PublicID);
    if (!SystemID.startsWith(cURNPublicID))
        SystemID = NormalizeSystemID(SystemID);
    if (PublicID.startsWith(cURNPublicID))
        PublicID = UnwrapPublicIDURN(PublicID);
    // A system identifier that is really a wrapped public one replaces the public identifier
    // passed along with it and is then cleared. The lookup therefore treats it as a request
    // without a system identifier.
    if (SystemID.startsWith(cURNPublicID)) {
        PublicID = UnwrapPublicIDURN(SystemID);
        SystemID.clear();
    }
}

// Normalizing is done once, on copies, at this outer call. The INTERNAL methods expect normalized
// identifiers and hand them unchanged to delegates and references.
QString CyXMLCatalog::ResolveDoctype(const QString &PublicID, const QString &SystemID, Ref<IyURL> &XMLCatalogURL) {
    TyXMLCatalogLoadScope scope;
    QString publicID = PublicID;
    QString systemID = SystemID;
    ResolveDoctypeNormalizeAndUnwrap_INTERNAL_USE_ONLY_(publicID, systemID);
    return ResolveDoctype_INTERNAL_USE_ONLY_(publicID, systemID, XMLCatalogURL);
}

// Tries the most exact rule first: equal system identifier, longest rewrite prefix, longest
// suffix, then delegates. Public entries follow, and the referenced catalogs come last, only when
// no match and no delegate here has ended the search.
QString CyXMLCatalog::ResolveDoctype_INTERNAL_USE_ONLY_(const QString &PublicID, const QString &SystemID,
                                                        Ref<IyURL> &XMLCatalogURL) {
    TyXMLCatalogLoadScope scope;
    std::lock_guard lock(_Lock);
    const bool hasSystem = !SystemID.isEmpty();
    const bool hasPublic = !PublicID.isEmpty();
    if (hasSystem) {
        if (const Ref<IyXMLCatalogEntry> e = FirstEntry(_CatalogEntries, [&](const Ref<IyXMLCatalogEntry> &x) {
                return x->getEntryType() == etSystem && x->getAttributes(QStringLiteral("systemId")) == SystemID;
            })) {
            ReportCatalog(XMLCatalogURL);
            return e->getAttributes(QStringLiteral("uri"));
        }
        const QString start = QStringLiteral("systemIdStartString");
        if (const Ref<IyXMLCatalogEntry> e = LongestEntry(_CatalogEntries, etRewriteSystem, start, SystemID, false)) {
            ReportCatalog(XMLCatalogURL);
            // Only the matched start is exchanged. With the start string "a/b/" and the prefix
            // "c/", the identifier "a/b/d.dtd" becomes "c/d.dtd".
            return e->getAttributes(QStringLiteral("rewritePrefix")) + SystemID.mid(e->getAttributes(start).size());
        }
        if (const Ref<IyXMLCatalogEntry> e = LongestEntry(_CatalogEntries, etSystemSuffix,
                                                          QStringLiteral("systemIdSuffix"), SystemID, true)) {
            ReportCatalog(XMLCatalogURL);
            return e->getAttributes(QStringLiteral("uri"));
        }
        // Unlike the rewrite rules, which take the longest match, every matching delegate entry is
        // collected, and together they form one catalog to ask.
        TyArrayOfString delegates;
        for (int32_t i = 0; i < _CatalogEntries->getCount(); ++i) {
            const Ref<IyXMLCatalogEntry> e = _CatalogEntries->getEntries(i);
            if (e->getEntryType() == etDelegateSystem && SystemID.startsWith(e->getAttributes(start)))
                delegates.push_back(e->getAttributes(QStringLiteral("catalog")));
        }
        // The public identifier is dropped, so the delegate can answer by the system identifier
        // only. This return also passes over the public entries below.
        if (const Ref<IyXMLCatalog> delegate = Delegate(delegates))
            return delegate->ResolveDoctype_INTERNAL_USE_ONLY_(QString(), SystemID, XMLCatalogURL);
    }
    if (hasPublic) {
        // An entry that doesn't prefer public identifiers counts only if the request has no system
        // identifier. The flag is read per entry, since one file can hold both kinds.
        auto counts = [&](const Ref<IyXMLCatalogEntry> &x) { return x->getPreferPublic() || !hasSystem; };
        if (const Ref<IyXMLCatalogEntry> e = FirstEntry(_CatalogEntries, [&](const Ref<IyXMLCatalogEntry> &x) {
                return x->getEntryType() == etPublic && counts(x) &&
                       x->getAttributes(QStringLiteral("publicId")) == PublicID;
            })) {
            ReportCatalog(XMLCatalogURL);
            return e->getAttributes(QStringLiteral("uri"));
        }
        TyArrayOfString delegates;
        for (int32_t i = 0; i < _CatalogEntries->getCount(); ++i) {
            const Ref<IyXMLCatalogEntry> e = _CatalogEntries->getEntries(i);
            if (e->getEntryType() == etDelegatePublic && counts(e) &&
                PublicID.startsWith(e->getAttributes(QStringLiteral("publicIdStartString"))))
                delegates.push_back(e->getAttributes(QStringLiteral("catalog")));
        }
        // Without the system identifier the test above lets every public entry of the delegate
        // count, whatever its own preference.
        if (const Ref<IyXMLCatalog> delegate = Delegate(delegates))
            return delegate->ResolveDoctype_INTERNAL_USE_ONLY_(PublicID, QString(), XMLCatalogURL);
    }
    return _CatalogRefs->ResolveDoctype_INTERNAL_USE_ONLY_(PublicID, SystemID, XMLCatalogURL);
}

void CyXMLCatalog::ResolveURINormalizeAndUnwrap_INTERNAL_USE_ONLY_(QString &URI) {
    if (!URI.startsWith(cURNPublicID))
        URI = NormalizeSystemID(URI);
    if (URI.startsWith(cURNPublicID))
        URI = UnwrapPublicIDURN(URI);
}

QString CyXMLCatalog::ResolveURI(const QString &URI, Ref<IyURL> &XMLCatalogURL) {
    TyXMLCatalogLoadScope scope;
    QString uri = URI;
    ResolveURINormalizeAndUnwrap_INTERNAL_USE_ONLY_(uri);
    return ResolveURI_INTERNAL_USE_ONLY_(uri, XMLCatalogURL);
}

// Follows the same order as the system identifier lookup, with the URI entry types and attributes:
// equal name, longest rewrite prefix, longest suffix, delegates, and then the references.
QString CyXMLCatalog::ResolveURI_INTERNAL_USE_ONLY_(const QString &URI, Ref<IyURL> &XMLCatalogURL) {
    TyXMLCatalogLoadScope scope;
    std::lock_guard lock(_Lock);
    if (const Ref<IyXMLCatalogEntry> e = FirstEntry(_CatalogEntries, [&](const Ref<IyXMLCatalogEntry> &x) {
            return x->getEntryType() == etURI && x->getAttributes(QStringLiteral("name")) == URI;
        })) {
        ReportCatalog(XMLCatalogURL);
        return e->getAttributes(QStringLiteral("uri"));
    }
    const QString start = QStringLiteral("uriStartString");
    if (const Ref<IyXMLCatalogEntry> e = LongestEntry(_CatalogEntries, etRewriteURI, start, URI, false)) {
        ReportCatalog(XMLCatalogURL);
        return e->getAttributes(QStringLiteral("rewritePrefix")) + URI.mid(e->getAttributes(start).size());
    }
    if (const Ref<IyXMLCatalogEntry> e = LongestEntry(_CatalogEntries, etURISuffix, QStringLiteral("uriSuffix"), URI,
                                                      true)) {
        ReportCatalog(XMLCatalogURL);
        return e->getAttributes(QStringLiteral("uri"));
    }
    TyArrayOfString delegates;
    for (int32_t i = 0; i < _CatalogEntries->getCount(); ++i) {
        const Ref<IyXMLCatalogEntry> e = _CatalogEntries->getEntries(i);
        if (e->getEntryType() == etDelegateURI && URI.startsWith(e->getAttributes(start)))
            delegates.push_back(e->getAttributes(QStringLiteral("catalog")));
    }
    if (const Ref<IyXMLCatalog> delegate = Delegate(delegates))
        return delegate->ResolveURI_INTERNAL_USE_ONLY_(URI, XMLCatalogURL);
    return _CatalogRefs->ResolveURI_INTERNAL_USE_ONLY_(URI, XMLCatalogURL);
}

// ---------------------------------------------------------------------------

CyXMLCatalogCache::CyXMLCatalogCache(const Ref<IyXMLCatalog> &XMLCatalog) : _XMLCatalog(XMLCatalog) {}

// An added catalog may answer what was a miss before, so all remembered answers go. Clearing and
// adding happen under one lock, and no lookup can store an old answer in between.
void CyXMLCatalogCache::AddCatalog(const QString &URL) {
    std::lock_guard lock(_Lock);
    _DoctypeItems.clear();
    _URIItems.clear();
    _XMLCatalog->AddCatalog(URL);
}

QString CyXMLCatalogCache::ResolveDoctype(const QString &PublicID, const QString &SystemID, Ref<IyURL> &XMLCatalogURL) {
    // The lock stays held while the wrapped catalog works, so two threads with the same question
    // cause one search. The mutex is not recursive: the wrapped catalog must not call back into
    // this cache.
    std::lock_guard lock(_Lock);
    const auto key = std::make_pair(PublicID, SystemID);
    if (const auto it = _DoctypeItems.find(key); it != _DoctypeItems.end()) {
        XMLCatalogURL = it->second.XMLCatalogURL;
        return it->second.ResolvedURL;
    }
    const QString r = _XMLCatalog->ResolveDoctype(PublicID, SystemID, XMLCatalogURL);
    _DoctypeItems[key] = TyItem{XMLCatalogURL, r};
    return r;
}

QString CyXMLCatalogCache::ResolveURI(const QString &URI, Ref<IyURL> &XMLCatalogURL) {
    std::lock_guard lock(_Lock);
    if (const auto it = _URIItems.find(URI); it != _URIItems.end()) {
        XMLCatalogURL = it->second.XMLCatalogURL;
        return it->second.ResolvedURL;
    }
    const QString r = _XMLCatalog->ResolveURI(URI, XMLCatalogURL);
    _URIItems[URI] = TyItem{XMLCatalogURL, r};
    return r;
}

// This and the three INTERNAL methods below belong to calls between CyXMLCatalog objects, which
// create their delegates and references as plain CyXMLCatalog and so never reach a cache. They
// exist to complete the interface, and a call is a programming error.
void CyXMLCatalogCache::ResolveDoctypeNormalizeAndUnwrap_INTERNAL_USE_ONLY_(QString &, QString &) {
    throw CyShouldNeverHappenException();
}

QString CyXMLCatalogCache::ResolveDoctype_INTERNAL_USE_ONLY_(const QString &, const QString &, Ref<IyURL> &) {
    throw CyShouldNeverHappenException();
}

void CyXMLCatalogCache::ResolveURINormalizeAndUnwrap_INTERNAL_USE_ONLY_(QString &) {
    throw CyShouldNeverHappenException();
}

QString CyXMLCatalogCache::ResolveURI_INTERNAL_USE_ONLY_(const QString &, Ref<IyURL> &) {
    throw CyShouldNeverHappenException();
}

// ---------------------------------------------------------------------------

namespace {

// A static inside a function is made on its first use, so this also works for a caller that runs
// during the start-up of another source file.
std::mutex &ProcessCatalogLock() {
    static std::mutex lock;
    return lock;
}

Ref<IyXMLCatalog> &ProcessCatalog() {
    static Ref<IyXMLCatalog> catalog;
    return catalog;
}

// Separate from the process catalog's lock, so reading the system's catalogs doesn't block a
// thread that only fetches or replaces the process-wide one.
std::mutex gSystemCatalogLock;
Ref<IyXMLCatalog> gSystemCatalog;

// The catalog the program's and the user's catalogs are added to, and after
// it the system's.
class CyXMLCatalogThenSystem : public CyObject, public virtual IyXMLCatalog {
public:
    // Own is asked first and is the only one to receive added catalogs; the system's catalog is
    // fetched anew for each miss, so a reset takes effect at once.
    explicit CyXMLCatalogThenSystem(const Ref<IyXMLCatalog> &Own) : _Own(Own) {}
    void AddCatalog(const QString &URL) override { _Own->AddCatalog(URL); }
    // An empty key (a root element in no namespace, a document without a
    // location) names nothing the system's catalogs map, and asking them
    // would read them all on the way to a plain document's first screen.
    QString ResolveDoctype(const QString &PublicID, const QString &SystemID, Ref<IyURL> &XMLCatalogURL) override {
        const QString r = _Own->ResolveDoctype(PublicID, SystemID, XMLCatalogURL);
        if (!r.isEmpty() || (PublicID.isEmpty() && SystemID.isEmpty()))
            return r;
        return SystemXMLCatalog()->ResolveDoctype(PublicID, SystemID, XMLCatalogURL);
    }
    QString ResolveURI(const QString &URI, Ref<IyURL> &XMLCatalogURL) override {
        const QString r = _Own->ResolveURI(URI, XMLCatalogURL);
        return r.isEmpty() && !URI.isEmpty() ? SystemXMLCatalog()->ResolveURI(URI, XMLCatalogURL) : r;
    }
    [[noreturn]] void ResolveDoctypeNormalizeAndUnwrap_INTERNAL_USE_ONLY_(QString &, QString &) override {
        throw CyShouldNeverHappenException();
    }
    [[noreturn]] QString ResolveDoctype_INTERNAL_USE_ONLY_(const QString &, const QString &, Ref<IyURL> &) override {
        throw CyShouldNeverHappenException();
    }
    [[noreturn]] void ResolveURINormalizeAndUnwrap_INTERNAL_USE_ONLY_(QString &) override {
        throw CyShouldNeverHappenException();
    }
    [[noreturn]] QString ResolveURI_INTERNAL_USE_ONLY_(const QString &, Ref<IyURL> &) override {
        throw CyShouldNeverHappenException();
    }
    QString getBaseURI() override { return _Own->getBaseURI(); }
    bool getPreferPublic() override { return _Own->getPreferPublic(); }

private:
    Ref<IyXMLCatalog> _Own;
};

// A name of XML_CATALOG_FILES as a URL: a path or a URL, as libxml2 takes it.
QString SystemCatalogURL(const QString &Name) {
    // An absolute path is encoded, so "/a b" ends in "/a%20b". A name containing ":/" is taken as
    // a URL and kept as written, and anything else is a path relative to the current directory.
    if (Name.startsWith(u'/'))
        return QUrl::fromLocalFile(Name).toString(QUrl::FullyEncoded);
    if (Name.contains(QStringLiteral(":/")))
        return Name;
    return QUrl::fromLocalFile(QFileInfo(Name).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

} // namespace

// Builds three layers without reading a file: own catalog, its cache, and the fallback around
// both. The fallback stays outside the cache because the system's catalog brings a cache of its
// own.
Ref<IyXMLCatalog> XMLCatalogCache() {
    std::lock_guard lock(ProcessCatalogLock());
    Ref<IyXMLCatalog> &catalog = ProcessCatalog();
    if (!catalog)
        catalog = New<CyXMLCatalogThenSystem>(New<CyXMLCatalogCache>(New<CyXMLCatalog>(true)));
    return catalog;
}

// Loading runs under the lock, so threads that ask meanwhile wait for the full list instead of
// reading it a second time.
Ref<IyXMLCatalog> SystemXMLCatalog() {
    std::lock_guard lock(gSystemCatalogLock);
    if (!gSystemCatalog) {
        QStringList names{QStringLiteral("/etc/xml/catalog")};
        // The variable replaces the default and doesn't add to it. Set but holding only white
        // space it gives no names, and the system's catalog is then empty.
        if (qEnvironmentVariableIsSet("XML_CATALOG_FILES"))
            names = qEnvironmentVariable("XML_CATALOG_FILES")
                        .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        const Ref<IyXMLCatalog> catalog = New<CyXMLCatalogCache>(New<CyXMLCatalog>(true));
        TyXMLCatalogLoadScope scope; // one step: the budget covers the whole list
        for (const QString &name : names)
            catalog->AddCatalog(SystemCatalogURL(name));
        // Stored only after all names were added; if one of them throws, nothing is kept and the
        // next call starts again.
        gSystemCatalog = catalog;
    }
    return gSystemCatalog;
}

// Callers that still hold a reference to the old catalog can go on using it.
void ResetSystemXMLCatalog() {
    std::lock_guard lock(gSystemCatalogLock);
    gSystemCatalog = nullptr;
}

void SetXMLCatalogCache(const Ref<IyXMLCatalog> &Value) {
    std::lock_guard lock(ProcessCatalogLock());
    ProcessCatalog() = Value;
}

void RebuildXMLCatalog(const TyArrayOfString &CatalogURLs, bool Used, const QString &FilePath) {
    // Dropping the old catalog first makes XMLCatalogCache build an empty one below. With Used
    // false nothing is added, and the file becomes a catalog without entries.
    SetXMLCatalogCache(nullptr);
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                  "<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">\r\n");
    if (Used) {
        const Ref<IyXMLCatalog> catalog = XMLCatalogCache();
        TyXMLCatalogLoadScope scope; // one step: the budget covers the whole list
        for (const QString &url : CatalogURLs) {
            catalog->AddCatalog(url);
            text += QStringLiteral("\t<nextCatalog catalog=\"") + CyXMLEscaper::EscapeAttributeValue(url) +
                    QStringLiteral("\"/>\r\n");
        }
    }
    text += QStringLiteral("</catalog>\r\n");
    // The same catalogs as last time (the usual start): the file stays as it
    // is, without a synchronous write at every start.
    const QByteArray bytes = text.toUtf8();
    // Comparing the sizes first avoids reading a file that can't be equal. The file object lives
    // only as long as this statement, so the old file is closed again before it is replaced below.
    if (QFile existing(FilePath);
        existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size() && existing.readAll() == bytes)
        return;
    // QSaveFile writes to a temporary file and puts it in place on commit, so other readers never
    // see half a catalog, and the old file survives a failed write.
    QSaveFile file(FilePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
        throw QuintleException(RESOURCE_STRING("XMLCatalog_y", "Cannot write the XML catalog \"%s\": %s"),
                               {FilePath, file.errorString()});
}
