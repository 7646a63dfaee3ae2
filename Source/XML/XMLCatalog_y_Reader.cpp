// Catalog entries, the catalog file reader and the normalization rules.
#include "XML/XMLCatalog_y.h"

#include "Collections/Exception_y.h"
#include "IO/URLSyntax_y.h"

#include <array>

namespace {

// An element outside this namespace is passed over by ParseCatalogElement together with its
// children, so foreign markup in a catalog makes no entry.
const QString cCatalogNamespace = QStringLiteral("urn:oasis:names:tc:entity:xmlns:xml:catalog");

using enum TyXMLCatalogEntryType;

// How an attribute's value is stored.
enum class TyStore { stPublic, stSystem, stSystemAbsolute, stAbsolute };

// The name is used twice: to read the attribute from the element, and as the key of its value in
// the entry.
struct TyAttributeRule {
    const char16_t *Name;
    TyStore Store;
};

// One element kind with the two attributes it needs. Both are required: ReadEntry makes no entry
// when either is absent. nextCatalog has a single attribute and so is handled outside the table.
struct TyEntryRule {
    const char16_t *LocalName;
    TyXMLCatalogEntryType Type;
    TyAttributeRule First;
    TyAttributeRule Second;
};

// Local names are unique, so the first match in ReadEntry settles the kind. The start string names
// of the delegate rows must agree with StartStringName: an entry answers an unknown name with a
// null string, and its delegates would then sort as if their length were 0.
const TyEntryRule cEntryRules[] = {
    {u"public", etPublic, {u"publicId", TyStore::stPublic}, {u"uri", TyStore::stSystemAbsolute}},
    {u"system", etSystem, {u"systemId", TyStore::stSystem}, {u"uri", TyStore::stSystemAbsolute}},
    {u"rewriteSystem",
     etRewriteSystem,
     {u"rewritePrefix", TyStore::stSystemAbsolute},
     {u"systemIdStartString", TyStore::stSystem}},
    {u"systemSuffix", etSystemSuffix, {u"systemIdSuffix", TyStore::stSystem}, {u"uri", TyStore::stSystemAbsolute}},
    {u"uri", etURI, {u"name", TyStore::stSystem}, {u"uri", TyStore::stSystemAbsolute}},
    {u"rewriteURI",
     etRewriteURI,
     {u"rewritePrefix", TyStore::stSystemAbsolute},
     {u"uriStartString", TyStore::stSystem}},
    {u"uriSuffix", etURISuffix, {u"uri", TyStore::stSystemAbsolute}, {u"uriSuffix", TyStore::stSystem}},
    {u"delegatePublic",
     etDelegatePublic,
     {u"catalog", TyStore::stSystemAbsolute},
     {u"publicIdStartString", TyStore::stPublic}},
    {u"delegateSystem",
     etDelegateSystem,
     {u"catalog", TyStore::stSystemAbsolute},
     {u"systemIdStartString", TyStore::stSystem}},
    {u"delegateURI", etDelegateURI, {u"catalog", TyStore::stSystemAbsolute}, {u"uriStartString", TyStore::stSystem}},
};

// The attribute's value; false when the element lacks it.
bool ReadAttribute(const Ref<IyDOMNode> &Node, const QString &Name, QString &Value) {
    // A node without an attribute map reads like one without the attribute. Value is written only
    // on success.
    const Ref<IyDOMNamedNodeMap> attributes = Node->getAttributes();
    const Ref<IyDOMNode> a = attributes ? attributes->getNamedItem(Name) : nullptr;
    if (!a)
        return false;
    Value = a->getNodeValue();
    return true;
}

// Turns an attribute's raw text into its stored form. For stSystemAbsolute the escaping comes
// first: "my file.dtd" becomes "my%20file.dtd" and only then is combined with Base.
QString StoredValue(const QString &Value, TyStore Store, const QString &Base) {
    switch (Store) {
    case TyStore::stPublic:
        return NormalizePublicID(Value);
    case TyStore::stSystem:
        return NormalizeSystemID(Value);
    case TyStore::stSystemAbsolute:
        return MakeAbsoluteCatalogURI(Base, NormalizeSystemID(Value));
    case TyStore::stAbsolute:
        return MakeAbsoluteCatalogURI(Base, Value);
    }
    // Reached only with a value that is none of the enumerators, as each case above returns.
    return Value;
}

// Nested xml:base values build on each other, because BaseURI is already the combined base of the
// parent element. A value that makes no URL raises here and is caught in ParseCatalogElement.
QString CombineXMLBase(const Ref<IyDOMNode> &Node, const QString &BaseURI) {
    QString base;
    return ReadAttribute(Node, QStringLiteral("xml:base"), base) ? CyURLSyntax::Combine(BaseURI, base) : BaseURI;
}

// An absent attribute inherits the parent's setting. A present one overrides it, and a value other
// than exactly "public", such as "system" or "Public", gives false.
bool ReadPrefer(const Ref<IyDOMNode> &Node, bool PreferPublic) {
    QString prefer;
    return ReadAttribute(Node, QStringLiteral("prefer"), prefer) ? prefer == u"public" : PreferPublic;
}

// The default serves etDelegateURI; DelegateInsertIndex is called for the three delegate kinds
// only.
QString StartStringName(TyXMLCatalogEntryType Type) {
    switch (Type) {
    case etDelegatePublic:
        return QStringLiteral("publicIdStartString");
    case etDelegateSystem:
        return QStringLiteral("systemIdStartString");
    default:
        return QStringLiteral("uriStartString");
    }
}

// Longest start string first; equal lengths keep document order. The list
// is kept in that order, so the place is found by halving: a system catalog
// has hundreds of delegates.
int32_t DelegateInsertIndex(const Ref<IyXMLCatalogEntries> &List, const Ref<IyXMLCatalogEntry> &Entry) {
    const QString name = StartStringName(Entry->getEntryType());
    // The stored, normalized strings are measured, so an escaped space in a system or URI prefix
    // counts as three characters.
    const qsizetype length = Entry->getAttributes(name).size();
    int32_t low = 0;
    int32_t high = List->getCount();
    // Finds the first entry with a shorter start string. With stored lengths 20, 12, 12, 5 and a
    // new length of 12, middle 2 holds 12, so low becomes 3; middle 3 holds 5, so high becomes 3,
    // and the new entry goes in at 3, behind its equals.
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (List->getEntries(middle)->getAttributes(name).size() < length)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

} // namespace

CyXMLCatalogEntry::CyXMLCatalogEntry(TyXMLCatalogEntryType EntryType, const QString &BaseURI, bool PreferPublic)
    : _EntryType(EntryType), _BaseURI(BaseURI), _PreferPublic(PreferPublic) {}

// An absent name gives a null string and adds nothing to the map, which the index operator would
// do.
QString CyXMLCatalogEntry::getAttributes(const QString &Name) {
    const auto it = _Attributes.find(Name);
    return it == _Attributes.end() ? QString() : it->second;
}

void CyXMLCatalogEntry::setAttributes(const QString &Name, const QString &Value) { _Attributes[Name] = Value; }

void CyXMLCatalogEntries::Append(const Ref<IyXMLCatalogEntry> &CatalogEntry) { _List.push_back(CatalogEntry); }

// Index must lie between 0 and the current count; the count itself appends.
void CyXMLCatalogEntries::InsertBefore(int32_t Index, const Ref<IyXMLCatalogEntry> &CatalogEntry) {
    _List.insert(_List.begin() + Index, CatalogEntry);
}

namespace {

// The entry one element of the catalog namespace makes; none for an unknown
// element or one that lacks an attribute its kind reads (an incomplete entry
// could only mislead a lookup). Raises for a value that makes no URL.
Ref<IyXMLCatalogEntry> ReadEntry(const Ref<IyDOMNode> &Node, const QString &Name, const QString &Base, bool Prefer) {
    if (Name == u"nextCatalog") {
        QString catalog;
        if (!ReadAttribute(Node, QStringLiteral("catalog"), catalog))
            return nullptr;
        const Ref<IyXMLCatalogEntry> entry = New<CyXMLCatalogEntry>(etNextCatalog, Base, Prefer);
        // The one use of stAbsolute: the value is combined with Base without the escaping of
        // NormalizeSystemID.
        entry->setAttributes(QStringLiteral("catalog"), StoredValue(catalog, TyStore::stAbsolute, Base));
        return entry;
    }
    for (const TyEntryRule &rule : cEntryRules) {
        if (Name != rule.LocalName)
            continue;
        QString first;
        QString second;
        const QString firstName = QString::fromUtf16(rule.First.Name);
        const QString secondName = QString::fromUtf16(rule.Second.Name);
        // Both attributes are read before the entry is created, so an entry from the table never
        // carries just one of them.
        if (!ReadAttribute(Node, firstName, first) || !ReadAttribute(Node, secondName, second))
            return nullptr;
        const Ref<IyXMLCatalogEntry> entry = New<CyXMLCatalogEntry>(rule.Type, Base, Prefer);
        entry->setAttributes(firstName, StoredValue(first, rule.First.Store, Base));
        entry->setAttributes(secondName, StoredValue(second, rule.Second.Store, Base));
        return entry;
    }
    return nullptr;
}

} // namespace

void ParseCatalogElement(const Ref<IyDOMNode> &Node, const QString &BaseURI, bool PreferPublic,
                         const Ref<IyXMLCatalogEntries> &Entries, const Ref<IyXMLCatalogEntries> &DelegatePublicEntries,
                         const Ref<IyXMLCatalogEntries> &DelegateSystemEntries,
                         const Ref<IyXMLCatalogEntries> &DelegateURIEntries,
                         const Ref<IyXMLCatalogEntries> &NextCatalogEntries, const TyCatalogElementSkipped &Skipped) {
    // Text, comments and foreign elements end here, which lets the child loop below hand over each
    // node unchecked.
    if (!Node || Node->getNodeType() != TyDOMNodeType::ntElement || Node->getNamespaceURI() != cCatalogNamespace)
        return;
    const QString name = Node->getBaseName();
    const bool prefer = ReadPrefer(Node, PreferPublic);
    QString base;
    Ref<IyXMLCatalogEntry> entry;
    // Covers only this element's own URLs. Children are parsed after the block and each call
    // handles its own failure, so one bad entry in a group leaves its siblings in place.
    try {
        base = CombineXMLBase(Node, BaseURI);
        if (name != u"catalog" && name != u"group")
            entry = ReadEntry(Node, name, base, prefer);
    } catch (const CyExceptionBase &E) {
        // A URL that does not parse costs this element (with what it holds),
        // never the catalog: the other entries still answer.
        if (Skipped)
            Skipped(Node, GetExceptionMessage(E));
        return;
    }
    if (name == u"catalog" || name == u"group") {
        // An inner catalog element is treated like a group: its children get the base and
        // preference worked out here and go into the same lists.
        for (Ref<IyDOMNode> child = Node->getFirstChild(); child; child = child->getNextSibling())
            ParseCatalogElement(child, base, prefer, Entries, DelegatePublicEntries, DelegateSystemEntries,
                                DelegateURIEntries, NextCatalogEntries, Skipped);
        return;
    }
    // An unknown element or a missing attribute ends here without a call to Skipped, which is told
    // only of exceptions.
    if (!entry)
        return;
    // Delegates are placed by start string length, whereas next catalogs and the remaining kinds
    // are appended in document order.
    switch (entry->getEntryType()) {
    case etNextCatalog:
        NextCatalogEntries->Append(entry);
        break;
    case etDelegatePublic:
        DelegatePublicEntries->InsertBefore(DelegateInsertIndex(DelegatePublicEntries, entry), entry);
        break;
    case etDelegateSystem:
        DelegateSystemEntries->InsertBefore(DelegateInsertIndex(DelegateSystemEntries, entry), entry);
        break;
    case etDelegateURI:
        DelegateURIEntries->InsertBefore(DelegateInsertIndex(DelegateURIEntries, entry), entry);
        break;
    default:
        Entries->Append(entry);
        break;
    }
}

// Turns tabs and line breaks into spaces, collapses runs and trims the ends: a tab, "-//A", three
// spaces, "B" and a space become "-//A B".
QString NormalizePublicID(const QString &Text) {
    QString s = Text;
    for (QChar &c : s)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    // A single pass is not enough: it turns three spaces into two. Once the loop ends at most one
    // space is left at each end, so removing one character there trims the text.
    while (s.contains(QStringLiteral("  ")))
        s.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (s.startsWith(u' '))
        s.remove(0, 1);
    if (s.endsWith(u' '))
        s.chop(1);
    return s;
}

// Percent-escapes the UTF-8 bytes that may not stand in a URI, so a space gives "%20" and "é"
// gives "%C3%A9". The percent sign itself is kept, so existing escapes stay as they are and a
// second run changes nothing.
QString NormalizeSystemID(const QString &Text) {
    static const char *const cHex = "0123456789ABCDEF";
    const QByteArray bytes = Text.toUtf8();
    QString result;
    result.reserve(bytes.size());
    for (const char ch : bytes) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // index cHex out of range.
        const auto b = static_cast<unsigned char>(ch);
        const bool keep = b >= 0x21 && b <= 0x7E && b != 0x22 && b != 0x3C && b != 0x3E && b != 0x5C && b != 0x5E &&
                          b != 0x60 && b != 0x7B && b != 0x7C && b != 0x7D;
        if (keep) {
            result.append(QChar(b));
        } else {
            result.append(u'%');
            result.append(QChar(cHex[b >> 4]));
            result.append(QChar(cHex[b & 0xF]));
        }
    }
    return result;
}

// Drops the 13 characters of "urn:publicid:" unchecked, so the caller must have tested for that
// prefix. "urn:publicid:-:OASIS:DTD+X" gives "-//OASIS//DTD X".
QString UnwrapPublicIDURN(const QString &Text) {
    QString s = Text.mid(13);
    static const std::pair<const char *, const char *> cReplacements[] = {
        {"+", " "},   {":", "//"},  {";", "::"},  {"%2B", "+"}, {"%3A", ":"}, {"%2F", "/"},
        {"%3B", ";"}, {"%27", "'"}, {"%23", "#"}, {"%3F", "?"}, {"%25", "%"},
    };
    // The order of the pairs matters. Bare "+", ":" and ";" are replaced before the escapes that
    // produce these characters, and ":" before ";" so that the new "::" is not rewritten. "%25"
    // comes last, so "%252B" ends as "%2B" and not as "+".
    for (const auto &[from, to] : cReplacements)
        s.replace(QLatin1String(from), QLatin1String(to), Qt::CaseSensitive);
    return s;
}

QString MakeAbsoluteCatalogURI(const QString &BaseURI, const QString &Value) {
    // A catalog names the same few files over and over (the system catalog's
    // six hundred delegates point at a dozen), and a combination is costly, so
    // the last few are remembered per thread. Only results are kept: a value
    // that makes no URL raises again each time.
    struct TyCombined {
        QString Base, Value, Result;
    };
    constexpr size_t cRemembered = 16;
    thread_local std::array<TyCombined, cRemembered> remembered;
    thread_local size_t next = 0;
    // An unused slot has a null Result and must not match, since its strings compare equal to
    // empty arguments.
    for (const TyCombined &c : remembered)
        if (!c.Result.isNull() && c.Value == Value && c.Base == BaseURI)
            return c.Result;
    // Runs before the slots are touched, so an exception leaves them as they were.
    QString result = CyURLSyntax::Combine(BaseURI, Value);
    remembered[next] = {BaseURI, Value, result};
    // The slots are reused in turn, 15 being followed by 0, so the oldest result is overwritten
    // first.
    next = (next + 1) % cRemembered;
    return result;
}
