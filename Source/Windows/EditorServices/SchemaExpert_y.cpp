/*
 * Collects the places of named schema definitions from SAX events into shared sets, one set for
 * each kind. A caller makes the sets with CreateEmpty and hands them to the expert for the schema
 * language, whose Parse registers the file's URL, installs its handlers and runs the reader. For
 * RELAX NG and XML Schema an include starts a nested expert on the same sets from within the
 * event, while the DTD expert lets its one reader pull in external entities. LocalSchemaURL
 * decides for included files and entities whether they can be read without the network. Names are
 * stored bare, except in XML Schema, where a target namespace is put in front.
 */
#include "Windows/EditorServices/SchemaExpert_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/Tracer18_y.h"
#include "IO/FileSystem_y.h"
#include "IO/RFC2396Merger_y.h"
#include "XML/Filetype_y.h"
#include "XML/MSFakeURL_y.h"
#include "XML/MSSAX_xT.h"
#include "XML/Redirector_y.h"
#include "XML/Resolver_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XXEChecker_y.h"

// ---------------------------------------------------------------------------
// Locations

CySchemaExpertLocation::CySchemaExpertLocation(const QString &URL, int32_t Line, int32_t Linepos, const QString &Name)
    : _URL(URL), _Line(Line), _Linepos(Linepos), _Name(Name) {}

// Only the name takes part, so two locations in different files are equal when their names are.
// Insert relies on this to detect duplicates and Find to search with a name alone.
Int64 CySchemaExpertLocation::CompareToObject(const Ref<IyObject> &O) {
    if (const Ref<IySchemaExpertLocation> other = O.as<IySchemaExpertLocation>())
        return yString::CompareTo(_Name, other->getName());
    return CyObject::CompareToObject(O);
}

CySchemaExpertLocations::CySchemaExpertLocations() : _Elements(New<CyFastObjectDictionary<IySchemaExpertLocation>>()) {}

void CySchemaExpertLocations::Insert(const QString &URL, int32_t Line, int32_t Linepos, const QString &Element) {
    const Ref<IySchemaExpertLocation> location = New<CySchemaExpertLocation>(URL, Line, Linepos, Element);
    // A later definition of the same name is dropped, which makes the order of reading decide
    // which one a link reaches.
    if (!_Elements->Find(location))
        _Elements->Insert(location);
}

bool CySchemaExpertLocations::Find(const QString &Name, QString &URL, int32_t &Line, int32_t &Linepos) {
    URL.clear();
    Line = Linepos = -1;
    int32_t where = -1;
    // The probe carries a placeholder URL and position, since the comparison looks at nothing but
    // the name.
    if (!_Elements->Find(New<CySchemaExpertLocation>(QString(), -1, -1, Name), where))
        return false;
    const Ref<IySchemaExpertLocation> found = _Elements->getItems(where);
    URL = found->getURL();
    Line = found->getLine();
    Linepos = found->getLinepos();
    return true;
}

// The values follow the order of the struct's members, so a new set has to be added at the same
// place in both. Copies of the struct share these objects, which is how nested experts add to the
// caller's sets.
TySchemaExpertSets TySchemaExpertSets::CreateEmpty() {
    const auto make = [] { return Ref<IySchemaExpertLocations>(New<CySchemaExpertLocations>()); };
    return TySchemaExpertSets{make(), make(), make(), make(), make(), make(), make(), make(), New<CyURLs>()};
}

// ---------------------------------------------------------------------------
// Opening without the network

namespace {
// CyXXEChecker holds the rule for what is local, so a change there also changes which schemas are
// read.
bool IsLocalURL(const QString &URL) { return CyXXEChecker::IsAllowed(QString(), URL); }

// Maps the URL to its place in the Frameworks folder and checks that a file is there. A URL that
// cannot be parsed has no copy.
bool HasFrameworkCopy(const QString &URL) {
    const Ref<IyURL> url = CyURL::TryNew(URL);
    if (!url)
        return false;
    const Ref<IyURL> copy = CyURL::TryNew(GetFrameworkURL(url));
    return copy && FileSystems()->FileExists(copy);
}

// Reports the end of the data at the first read, so an entity given this stream has no content and
// parsing goes on after it.
class CyEmptyInputStream : public CyInputStream {
public:
    Int64 Read(void *, Int64) override { return 0; }
};
} // namespace

QString LocalSchemaURL(const QString &PublicID, const QString &URL) {
    // The catalogs come first, and the tests below apply to their answer; the URL as given is used
    // only when they have none.
    const QString resolved = Resolver()->ResolveDTDToURL(PublicID, URL);
    const QString url = resolved.isEmpty() ? URL : resolved;
    // An open editor answers before any file system; the Frameworks folder
    // holds local copies of remote documents.
    if (IsLocalURL(url) || HasFrameworkCopy(url))
        return url;
    if (const Ref<IyURL> u = CyURL::TryNew(url)) {
        // Only whether the document is open counts here; the data returned is dropped and the
        // caller opens the URL again.
        Ref<IyXMLInputData> editor;
        if (EditorXMLInputData(u, true, editor))
            return url;
    }
    return QString();
}

// Meant for the file the reading starts from: with nothing to read there, it raises an error,
// where OpenIncludedSchema answers null.
Ref<IyXMLInputData> OpenSchemaWithoutNetwork(const QString &URL) {
    const QString url = LocalSchemaURL(QString(), URL);
    if (url.isEmpty())
        throw QuintleException(
            RESOURCE_STRING("SchemaExpert_y", "\"%s\" is not read: it would have to be fetched from the network."),
            {URL});
    // The URL may still be a remote one, when an open editor or the Frameworks folder has the
    // document; the redirector is therefore used to open it.
    return Redirector()->OpenAsXMLInputData(New<CyURL>(url));
}

// A location takes precedence, and Namespace is then not looked at. The location is made absolute
// before the resolver sees it: "types.xsd" named in "schemas/main.xsd" is looked up as
// "schemas/types.xsd".
Ref<IyXMLInputData> OpenIncludedSchema(const QString &Namespace, const QString &BaseURL, const QString &Location) {
    QString url;
    if (!Location.isEmpty()) {
        const QString merged = CyRFC2396Merger::MergeAbsoluteURLStrictWithAbsoluteOrRelativeURLLooseToAbsoluteURLStrict(
                                   New<CyURL>(BaseURL), Location)
                                   ->getToStr();
        url = Resolver()->ResolveNamespaceURLToURL(QString(), merged);
    } else {
        url = Resolver()->ResolveNamespaceURLToURL(Namespace, QString());
    }
    if (url.isEmpty())
        return nullptr;
    const QString local = LocalSchemaURL(QString(), url);
    // Null instead of an exception lets ReadIncluded leave out this one file and keep the rest of
    // the reading.
    if (local.isEmpty())
        return nullptr;
    return Redirector()->OpenAsXMLInputData(New<CyURL>(local));
}

// ---------------------------------------------------------------------------
// Experts

CySchemaExpert::CySchemaExpert(const TySchemaExpertSets &Sets, const QString &Namespace)
    : _Sets(Sets), _CurrentNamespace(Namespace) {}

// The URL passed on serves twice: as the file's identity in BeginFile and as the base for the
// relative locations in it.
void CySchemaExpert::Parse(const Ref<IyXMLInputData> &XMLInputData) {
    Parse(XMLInputData->getFiletype()->getURL(), Ref<IyInputStream>(XMLInputData->OpenRewindableInputStream()));
}

// The URL is recorded before the file is parsed, not after. When A includes B and B includes A,
// the second visit to A finds it recorded and stops, so cycles end and a file included twice is
// read once.
bool CySchemaExpert::BeginFile(const Ref<IyURL> &BaseURL) {
    if (_Sets.URLs->Find(BaseURL))
        return false;
    _Sets.URLs->Insert(BaseURL);
    return true;
}

namespace {
QString Attribute(const Ref<IxMSSAXAttributes> &Attributes, const QString &Name) {
    return Attributes->getValueByName(QString(), Name);
}

// Reads an included file with a nested expert; a file that would need the
// network is left out, the reading goes on.
template <class TExpert>
void ReadIncluded(const TySchemaExpertSets &Sets, const QString &ExpertNamespace, const QString &Namespace,
                  const QString &BaseURL, const QString &Location) {
    // ExpertNamespace is the prefix the nested expert starts with, while Namespace serves only to
    // find the file. The nested parse is finished before the outer reader goes on, so definitions
    // are met in the order of the including text.
    if (const Ref<IyXMLInputData> data = OpenIncludedSchema(Namespace, BaseURL, Location))
        New<TExpert>(Sets, ExpertNamespace)->Parse(data);
}
} // namespace

void CyDTDSchemaExpert::Parse(const Ref<IyURL> &BaseURL, const Ref<IyInputStream> &) {
    if (!BeginFile(BaseURL))
        return;
    const Ref<TxMSSAX> reader = New<TxMSSAX>(
        false, true, false,
        TxDeclarationHandlerOptions{TxDeclarationHandlerOption::AttributeDecl, TxDeclarationHandlerOption::ElementDecl},
        TxLexicalHandlerOptions{TxLexicalHandlerOption::DTD});
    const Ref<IySchemaExpertLocations> elements = _Sets.Elements;
    // The location comes from the system ID at the event and not from BaseURL, so a declaration in
    // a module is recorded under the module's own file.
    reader->setOnElementDecl([elements](const Ref<IxMSSAX> &M, QStringView Name, QStringView, bool &) {
        elements->Insert(InternalProtocolURLToURL(M->getSystemID()), M->getLine(), M->getLinepos(), Name.toString());
    });
    // Modules come in through external parameter entities: the catalogs'
    // copy when they name one; a remote module without a local copy is read
    // as empty rather than fetched.
    reader->setOnResolveEntity(
        [](const Ref<IxMSSAX> &, QStringView PublicID, QStringView SystemID, Ref<IyInputStream> &Input, bool &) {
            // When the local URL equals the requested one, Input is left unset and the reader
            // opens the entity itself.
            const QString url = InternalProtocolURLToURL(SystemID.toString());
            const QString local = LocalSchemaURL(PublicID.toString(), url);
            if (local.isEmpty())
                Input = New<CyEmptyInputStream>();
            else if (local != url)
                Input = Redirector()->OpenAsRewindableInputStream(New<CyURL>(local));
        });
    // Element declarations cannot follow the end of the DTD, so the reader stops there.
    reader->setOnEndDTD([](const Ref<IxMSSAX> &, bool &Quit) { Quit = true; });
    DebugTrace(QStringLiteral("> SchemaExpert %s"), BaseURL->getToStr());
    // A syntax error ends this file; what was recorded before it stays.
    reader->ParseURL(BaseURL->getToStr(), TxMSSAXDocType::dtExternalDTD);
    DebugTrace(QStringLiteral("<"), QString());
}

void CyRelaxNGSchemaExpert__WITHOUT_NAMESPACES__::Parse(const Ref<IyURL> &BaseURL,
                                                        const Ref<IyInputStream> &InputStream) {
    if (!BeginFile(BaseURL))
        return;
    const Ref<TxMSSAX> reader = New<TxMSSAX>(false, false, false, TxDeclarationHandlerOptions{},
                                             TxLexicalHandlerOptions{});
    // The handler captures a copy of the sets; the copy refers to the same objects, so its inserts
    // reach the caller.
    const TySchemaExpertSets sets = _Sets;
    reader->setOnStartElement([sets](const Ref<IxMSSAX> &M, QStringView NamespaceURI, QStringView LocalName,
                                     QStringView, const Ref<IxMSSAXAttributes> &Attributes, bool &) {
        // Elements of other namespaces, such as annotations, can stand anywhere in a grammar and
        // may have the same local names.
        if (NamespaceURI != QStringView(cNamespaceRelaxNG))
            return;
        // The two kinds go to separate sets, so a define and an element may both be called "para".
        // The name is stored as written, including a prefix; an element that gives its name
        // through a child name class has no such attribute and is skipped.
        if (LocalName == u"define" || LocalName == u"element") {
            const QString name = Attribute(Attributes, QStringLiteral("name"));
            if (name.isEmpty())
                return;
            (LocalName == u"define" ? sets.Defines : sets.Elements)
                ->Insert(M->getBaseURL(), M->getLine(), M->getChar(), name);
        } else if (LocalName == u"externalRef" || LocalName == u"include") {
            // Read where the include stands: its own overriding defines come
            // after the included grammar's.
            ReadIncluded<CyRelaxNGSchemaExpert__WITHOUT_NAMESPACES__>(sets, QString(), QString(), M->getBaseURL(),
                                                                      Attribute(Attributes, QStringLiteral("href")));
        }
    });
    DebugTrace(QStringLiteral("> SchemaExpert %s"), BaseURL->getToStr());
    reader->ParseInputStream(BaseURL->getToStr(), InputStream);
    DebugTrace(QStringLiteral("<"), QString());
}

void CyXMLSchemaExpert::Parse(const Ref<IyURL> &BaseURL, const Ref<IyInputStream> &InputStream) {
    if (!BeginFile(BaseURL))
        return;
    const Ref<TxMSSAX> reader = New<TxMSSAX>(false, false, false, TxDeclarationHandlerOptions{},
                                             TxLexicalHandlerOptions{});
    // The reader belongs to this expert for the parse: the event holds no
    // counted reference back.
    reader->setOnStartElement([this](const Ref<IxMSSAX> &M, QStringView NamespaceURI, QStringView LocalName,
                                     QStringView, const Ref<IxMSSAXAttributes> &Attributes, bool &) {
        if (NamespaceURI != QStringView(cNamespaceXMLSchema))
            return;
        // With the target namespace "urn:a", a definition named "item" is stored as "{urn:a}item",
        // the form a lookup must use. A declaration with "ref" has no name and is not recorded.
        // Depth is not checked, so a local element is recorded like a global one.
        const auto record = [&](const Ref<IySchemaExpertLocations> &Set) {
            const QString name = Attribute(Attributes, QStringLiteral("name"));
            if (!name.isEmpty())
                Set->Insert(M->getBaseURL(), M->getLine(), M->getChar(), _CurrentNamespace + name);
        };
        // The names are compared whole: "key" does not take in "keyref", and "unique" is not
        // recorded either.
        if (LocalName == u"attribute")
            record(_Sets.Attributes);
        else if (LocalName == u"attributeGroup")
            record(_Sets.AttributeGroups);
        else if (LocalName == u"complexType")
            record(_Sets.ComplexTypes);
        else if (LocalName == u"element")
            record(_Sets.Elements);
        else if (LocalName == u"group")
            record(_Sets.Groups);
        else if (LocalName == u"key")
            record(_Sets.Keys);
        else if (LocalName == u"simpleType")
            record(_Sets.SimpleTypes);
        else if (LocalName == u"schema") {
            // The prefix is set at the root, before any definition is met. An included schema
            // already has its includer's prefix and keeps it; a starting or imported one takes its
            // own target namespace, and without one its names stay bare.
            if (_CurrentNamespace.isEmpty()) {
                const QString target = Attribute(Attributes, QStringLiteral("targetNamespace"));
                if (!target.isEmpty())
                    _CurrentNamespace = u'{' + target + u'}';
            }
        } else if (LocalName == u"import") {
            // The imported schema takes its own target namespace.
            ReadIncluded<CyXMLSchemaExpert>(_Sets, QString(), Attribute(Attributes, QStringLiteral("namespace")),
                                            M->getBaseURL(), Attribute(Attributes, QStringLiteral("schemaLocation")));
        } else if (LocalName == u"include" || LocalName == u"redefine") {
            // A schema without a target namespace takes the includer's.
            ReadIncluded<CyXMLSchemaExpert>(_Sets, _CurrentNamespace, QString(), M->getBaseURL(),
                                            Attribute(Attributes, QStringLiteral("schemaLocation")));
        }
    });
    DebugTrace(QStringLiteral("> SchemaExpert %s"), BaseURL->getToStr());
    // By the time this returns, the files included from here have been read as well, since their
    // experts run inside the events.
    reader->ParseInputStream(BaseURL->getToStr(), InputStream);
    DebugTrace(QStringLiteral("< SchemaExpert %s"), BaseURL->getToStr());
}
