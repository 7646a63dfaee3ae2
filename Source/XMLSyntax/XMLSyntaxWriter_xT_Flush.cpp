// Flush: turns what a builder wrote into a finished grammar file and saves it.
// Selections are tree walks that take their nodes in document order before
// any of them changes, which is what the XPath forms of the steps would give
// without pasting names into expressions.
#include "XMLSyntax/XMLSyntaxWriter_xT.h"

#include "IO/AtomicOutputStream18_y.h"
#include "XML/MSXMLHelpers_y.h"
#include "XML/XMLUniversalName_y.h"
#include "XMLSyntax/XMLSyntaxFormat_y.h"

#include <unordered_map>

namespace {

struct TyBuiltInDatatype {
    const char16_t *Name;
    const char16_t *WrittenAs;
    const char16_t *Restricts;
    const char16_t *MinInclusive;
    const char16_t *MaxInclusive;
    const char16_t *Pattern;
    const char16_t *Description;
};

// In the order they are processed.
const TyBuiltInDatatype cBuiltInDatatypes[] = {
    {u"anySimpleType", u"unknownType", u"", u"", u"", u"",
     u"Built-in Simple type definition of Ur-Type."},
    {u"anyType", u"complexType", u"", u"", u"", u"",
     u"Built-in Complex type definition of Ur-Type."},
    {u"anyURI", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"A Uniform Resource Identifier Reference (URI). Can be absolute or relative, and may have an optional fragment identifier."},
    {u"base64Binary", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Base64-encoded arbitrary binary data."},
    {u"boolean", u"enumeratedType", u"", u"", u"", u"",
     u"Binary-valued logic legal literals {true, false, 1, 0}."},
    {u"byte", u"datatypeRef", u"short", u"-128", u"127", u"",
     u"127 to -128. Sign is omitted, \uFFFD+\uFFFD assumed. Example: -1, 0, 126, +100."},
    {u"date", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Calendar date. Format CCYY-MM-DD. Example: May the 31st, 1999 > 1999-05-31."},
    {u"dateTime", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Specific instant of time. ISO 8601 extended format CCYY-MM-DDThh:mm:ss. Example: to indicate 1:20 pm on May the 31st, 1999 for Eastern Standard Time which is 5 hours behind Coordinated Universal Time (UTC) > 1999-05-31T13:20:00-05:00."},
    {u"decimal", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Arbitrary precision decimal numbers. Sign omitted, \uFFFD+\uFFFD is assumed. Leading and trailing zeroes are optional. If the fractional part is zero, the period and following zero(es) can be omitted."},
    {u"double", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Double-precision 64-bit floating point type-legal literals {0, -0, INF, -INF and NaN}. Example: -1E4, 12.78e-2, 12, INF."},
    {u"duration", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"A duration of time. ISO 8601 extended format PnYn MnDTnH nMn S. Example: to indicate duration of 1 year, 2 months, 3 days, 10 hours, and 30 minutes > P1Y2M3DT10H30M. One could also indicate a duration of minus 120 days as -P120D."},
    {u"ENTITY", u"datatypeRef", u"NCName", u"", u"", u"",
     u"ENTITY attribute type."},
    {u"ENTITIES", u"datatypeRef", u"NCName", u"", u"", u"",
     u"ENTITIES attribute type."},
    {u"float", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"32-bit floating point type-legal literals {0, -0, INF, -INF and NaN}. Example: -1E4, 1267.43233E12, 12.78e-2, 12, INF."},
    {u"gDay", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Gregorian day. Example: a day such as the 5th of the month is --05."},
    {u"gMonth", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Gregorian month. Example: May is --05--."},
    {u"gMonthDay", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Gregorian specific day in a month. Example: Feb 5 is --02-05."},
    {u"gYear", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Gregorian calendar year. Example: year 1999 is 1999."},
    {u"gYearMonth", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Specific gregorian month and year. Example: May 1999 is 1999-05."},
    {u"hexBinary", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Arbitrary hex-encoded binary data. Example: \uFFFD0FB7\uFFFD is a hex encoding for 16-bit int 4023 (binary 111110110111)."},
    {u"ID", u"datatypeRef", u"NCName", u"", u"", u"",
     u"ID attribute type."},
    {u"IDREF", u"datatypeRef", u"NCName", u"", u"", u"",
     u"IDREF attribute type."},
    {u"IDREFS", u"datatypeRef", u"NCName", u"", u"", u"",
     u"IDREFS attribute type."},
    {u"int", u"datatypeRef", u"long", u"-2147483648", u"2147483647", u"",
     u"2147483647 to -2147483648. Sign omitted, \uFFFD+\uFFFD is assumed. Example: -1, 0, 126789675, +100000."},
    {u"integer", u"datatypeRef", u"decimal", u"", u"", u"",
     u"Integer or whole numbers. Sign omitted, \uFFFD+\uFFFD is assumed. Example: -1, 0, 12678967543233, +100000."},
    {u"language", u"datatypeRef", u"token", u"", u"", u"[a-zA-Z]{1,8}(-[a-zA-Z0-9]{1,8})*",
     u"Natural language identifiers [RFC 1766]."},
    {u"long", u"datatypeRef", u"integer", u"-9223372036854775808", u"9223372036854775807", u"",
     u"9223372036854775807 to -9223372036854775808. Sign omitted, \uFFFD+\uFFFD assumed. Example: -1, 0, 12678967543233, +100000."},
    {u"Name", u"datatypeRef", u"token", u"", u"", u"",
     u"XML Name."},
    {u"NCName", u"datatypeRef", u"Name", u"", u"", u"",
     u"XML \uFFFDnon-colonized\uFFFD Name."},
    {u"negativeInteger", u"datatypeRef", u"nonPositiveInteger", u"", u"-1", u"",
     u"Infinite set {...,-2,-1}. Example: -1, -12678967543233, -100000."},
    {u"NMTOKEN", u"datatypeRef", u"token", u"", u"", u"",
     u"NMTOKEN attribute type."},
    {u"NMTOKENS", u"datatypeRef", u"token", u"", u"", u"",
     u"NMTOKENS attribute type."},
    {u"nonNegativeInteger", u"datatypeRef", u"integer", u"0", u"", u"",
     u"Infinite set {0, 1, 2,...}. Sign omitted, \uFFFD+\uFFFD assumed. Example: 1, 0, 12678967543233, +100000."},
    {u"nonPositiveInteger", u"datatypeRef", u"integer", u"", u"0", u"",
     u"Infinite set {...,-2,-1,0}. Example: -1, 0, - 126733, -100000."},
    {u"normalizedString", u"datatypeRef", u"string", u"", u"", u"",
     u"White space normalized string."},
    {u"NOTATION", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"NOTATION attribute type."},
    {u"positiveInteger", u"datatypeRef", u"nonNegativeInteger", u"1", u"", u"",
     u""},
    {u"QName", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"XML qualified name."},
    {u"short", u"datatypeRef", u"int", u"-32768", u"32767", u"",
     u"32767 to -32768. Sign omitted, \uFFFD+\uFFFD assumed. Example: -1, 0, 12678, +10000."},
    {u"string", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"XML character string."},
    {u"time", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"An instant of time that recurs every day. Example: 1:20 pm for Eastern Standard Time which is 5 hours behind Coordinated Universal Time (UTC) > 13:20:00-05:00."},
    {u"token", u"datatypeRef", u"normalizedString", u"", u"", u"",
     u"Tokenized string."},
    {u"unsignedByte", u"datatypeRef", u"unsignedShort", u"", u"255", u"",
     u"0 to 255. Example: 0, 126, 100."},
    {u"unsignedInt", u"datatypeRef", u"unsignedLong", u"", u"4294967295", u"",
     u"0 to 4294967295 Example: 0, 1267896754, 100000."},
    {u"unsignedLong", u"datatypeRef", u"nonNegativeInteger", u"", u"18446744073709551615", u"",
     u"0 to 18446744073709551615. Example: 0, 12678967543233, 100000."},
    {u"unsignedShort", u"datatypeRef", u"unsignedInt", u"", u"65535", u"",
     u"0 to 65535. Example: 0, 12678, 10000."},
};

const QString cGroupKinds[] = {QStringLiteral("choice"), QStringLiteral("interleave"), QStringLiteral("optional"),
                               QStringLiteral("repetition"), QStringLiteral("sequence")};

using TyNodes = std::vector<Ref<IyDOMNode>>;

template <class F>
TyNodes Select(const Ref<IyDOMNode> &Root, F Test) {
    TyNodes result;
    CollectXMLSyntaxDescendants(Root, Test, result);
    return result;
}

bool IsNamed(const Ref<IyDOMNode> &Node, const QString &Name) { return Node->getNodeName() == Name; }

bool HasOneChild(const Ref<IyDOMNode> &Node) {
    const Ref<IyDOMNode> first = Node->getFirstChild();
    return first && !first->getNextSibling();
}

bool HasChildNamed(const Ref<IyDOMNode> &Node, const QString &Name) {
    for (Ref<IyDOMNode> c = Node->getFirstChild(); c; c = c->getNextSibling())
        if (IsNamed(c, Name)) return true;
    return false;
}

// At least one child, and every child named Name.
bool OnlyChildrenNamed(const Ref<IyDOMNode> &Node, const QString &Name) {
    Ref<IyDOMNode> c = Node->getFirstChild();
    if (!c) return false;
    for (; c; c = c->getNextSibling())
        if (!IsNamed(c, Name)) return false;
    return true;
}

// The groups under Root and, when Other is given, the elements named Other,
// each name's in document order.
std::map<QString, TyNodes> SelectByName(const Ref<IyDOMNode> &Root, const QString &Other) {
    std::map<QString, TyNodes> byName;
    for (const QString &kind : cGroupKinds) byName[kind];
    if (!Other.isEmpty()) byName[Other];
    Select(Root, [&](const Ref<IyDOMNode> &N) {
        auto found = byName.find(N->getNodeName());
        if (found != byName.end()) found->second.push_back(N);
        return false;
    });
    return byName;
}

// The nodes a step took out of the document. Asking a node's ancestors
// would make an object for each of them on every question; the nodes are
// held here so that their objects, which are their identities, stay.
class TyLeftNodes {
public:
    void Add(const Ref<IyDOMNode> &Node) { _Left.emplace(Node.get(), Node); }
    void AddSubtree(const Ref<IyDOMNode> &Node) {
        Add(Node);
        for (Ref<IyDOMNode> c = Node->getFirstChild(); c; c = c->getNextSibling()) AddSubtree(c);
    }
    bool InDocument(const Ref<IyDOMNode> &Node) const { return !_Left.contains(Node.get()); }

private:
    std::unordered_map<const IyDOMNode *, Ref<IyDOMNode>> _Left;
};

void Remove(const TyNodes &Nodes, TyLeftNodes &Left) {
    for (const Ref<IyDOMNode> &n : Nodes)
        if (Ref<IyDOMNode> parent = n->getParentNode()) {
            Left.AddSubtree(n);
            parent->removeChild(n);
        }
}

void ReplaceByChildren(const TyNodes &Nodes, TyLeftNodes &Left) {
    for (const Ref<IyDOMNode> &n : Nodes) {
        Left.Add(n);
        ReplaceNodeByChildren(n);
    }
}

using TyKeyedNodes = std::vector<std::pair<QString, Ref<IyDOMNode>>>;

// Hoare's quicksort, the one the DOM helper runs over live child lists, so
// that equal keys end in the same order; here over an array, which spares
// the moves and walks of a DOM sort.
void QuickSort(TyKeyedNodes &Items, int32_t L, int32_t R) {
    int32_t i = L, j = R;
    const QString pivot = Items[size_t(i + j) / 2].first;
    do {
        while (QString::compare(Items[size_t(i)].first, pivot, Qt::CaseSensitive) < 0) ++i;
        while (QString::compare(Items[size_t(j)].first, pivot, Qt::CaseSensitive) > 0) --j;
        if (i <= j) {
            std::swap(Items[size_t(i)], Items[size_t(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (L < j) QuickSort(Items, L, j);
    if (i < R) QuickSort(Items, i, R);
}

// Sorts Parent's children by the attribute's value, moving only the
// children that are not in place yet.
void SortChildren(const Ref<IyDOMNode> &Parent, const QString &AttributeName) {
    TyKeyedNodes items;
    for (Ref<IyDOMNode> c = Parent->getFirstChild(); c; c = c->getNextSibling())
        items.emplace_back(GetXMLSyntaxAttribute(c, AttributeName), c);
    if (items.empty()) return;
    QuickSort(items, 0, int32_t(items.size()) - 1);
    Ref<IyDOMNode> place = Parent->getFirstChild();
    for (const auto &[key, node] : items) {
        if (node.get() == place.get())
            place = place->getNextSibling();
        else
            Parent->insertBefore(node, place);
    }
}

}  // namespace

void TxXMLSyntaxWriter::Flush() {
    AddBuiltInDatatypes();
    TakeRelaxNGNamespace();
    ResolveNILMarkers();
    ExpandSubstitutionGroups();
    Simplify();
    TypeUntypedDeclarations();
    AddFLATLists();
    AddXSLTCopies();
    SortSections();
    Save();
}

void TxXMLSyntaxWriter::AddBuiltInDatatypes() {
    QHash<QString, Ref<IyDOMNode>> complexTypes, simpleTypes;
    for (Ref<IyDOMNode> c = _Types->getFirstChild(); c; c = c->getNextSibling()) {
        auto &map = IsNamed(c, QStringLiteral("complexType")) ? complexTypes : simpleTypes;
        const QString name = GetXMLSyntaxAttribute(c, QStringLiteral("name"));
        if (!map.contains(name)) map.insert(name, c);
    }
    for (const TyBuiltInDatatype &row : cBuiltInDatatypes) {
        const QString name = cXMLSyntaxDatatypePrefix + QString::fromUtf16(row.Name);
        const QString writtenAs = QString::fromUtf16(row.WrittenAs);
        const bool isComplex = writtenAs == u"complexType";
        Ref<IyDOMNode> found = (isComplex ? complexTypes : simpleTypes).value(name);
        if (found && !IsNamed(found, isComplex ? QStringLiteral("complexType") : QStringLiteral("simpleType")))
            found = nullptr;
        if (found) {
            const QString description = QString::fromUtf16(row.Description);
            if (!description.isEmpty()) _MSXMLCreator->setAttribute(found, QStringLiteral("annotation"), description);
        } else if (writtenAs == u"unknownType") {
            CreateSimpleTypeUnknown(_Types, name);
        } else if (isComplex) {
            Ref<IyDOMNode> complexType = CreateComplexType(_Types, true, false, name, false);
            CreateAny(complexType->getChildNodes()->getItem(1)->getFirstChild(), {QString()}, {QStringLiteral("##any")});
        } else if (writtenAs == u"enumeratedType") {
            CreateSimpleTypeEnumerated(_Types, name, QStringLiteral("(0|1|false|true)"));
        } else {
            Ref<IyFastStringDictionary> patterns;
            if (*row.Pattern) patterns = New<CyFastStringDictionary>(TyArrayOfString{QString::fromUtf16(row.Pattern)});
            const QString none = QStringLiteral("-1");
            CreateSimpleTypeDatatypeRef(_Types, name, cXMLSyntaxDatatypePrefix + QString::fromUtf16(row.Restricts),
                                        none, none, none, QString(), QString::fromUtf16(row.MinInclusive), QString(),
                                        QString::fromUtf16(row.MaxInclusive), QString(), QString(), patterns);
        }
    }
}

void TxXMLSyntaxWriter::TakeRelaxNGNamespace() {
    if (_SchemaType != TyXMLSyntaxWriterSchemaType::swRelaxNGSchema) return;
    try {
        Ref<IyDOMNode> first = _Elements->getFirstChild();
        if (first)
            _MSXMLCreator->setAttribute(getSyntax(), QStringLiteral("namespace"),
                                        GetUniversalNameNamespaceURI(GetXMLSyntaxAttribute(first, QStringLiteral("name"))));
    } catch (const std::exception &) {
        // The builder's namespace is a usable answer: it stays.
    }
}

void TxXMLSyntaxWriter::ResolveNILMarkers() {
    // One walk finds the groups; a group is never created before the last
    // step, and a replaced one leaves the document.
    const QString nil = QStringLiteral("NIL");
    Ref<IyDOMNode> root = getSyntax();
    std::map<QString, TyNodes> groups = SelectByName(root, nil);
    // The markers to remove at the end: those of the walk and the new ones,
    // less those that left with a replaced group.
    TyNodes &markers = groups[nil];
    TyLeftNodes left;
    for (const QString &kind : cGroupKinds) {
        TyNodes all;
        for (const Ref<IyDOMNode> &group : groups[kind])
            if (left.InDocument(group) && OnlyChildrenNamed(group, nil))
                all.push_back(group);
        for (const Ref<IyDOMNode> &group : all) {
            left.AddSubtree(group);
            Ref<IyDOMElement> marker = NewElement(nil);
            group->getParentNode()->replaceChild(marker, group);
            markers.push_back(marker);
        }
    }
    TyNodes choices;
    for (const Ref<IyDOMNode> &choice : groups[cGroupKinds[0]])
        if (left.InDocument(choice) && HasChildNamed(choice, nil)) choices.push_back(choice);
    for (const Ref<IyDOMNode> &choice : choices) {
        Ref<IyDOMElement> optional = NewElement(QStringLiteral("optional"));
        choice->getParentNode()->replaceChild(optional, choice);
        optional->appendChild(choice);
    }
    std::erase_if(markers, [&](const Ref<IyDOMNode> &N) { return !left.InDocument(N); });
    Remove(markers, left);
}

void TxXMLSyntaxWriter::ExpandSubstitutionGroups() {
    Ref<IyDOMNode> root = getSyntax();
    for (const auto &[head, substitutes] : _Substitutions) {
        // Structured bindings are captured through a name of their own for older compilers.
        for (const Ref<IyDOMNode> &ref : Select(root, [&Head = head](const Ref<IyDOMNode> &N) {
                 return IsNamed(N, QStringLiteral("elementRef")) &&
                        GetXMLSyntaxAttribute(N, QStringLiteral("name")) == Head;
             })) {
            Ref<IyDOMNode> choice = CreateGroup(nullptr, QStringLiteral("choice"));
            for (int32_t i = 0; i < substitutes->getCount(); ++i) CreateElementRef(choice, substitutes->getValues(i));
            ref->getParentNode()->replaceChild(choice, ref);
        }
    }
}

void TxXMLSyntaxWriter::Simplify() {
    // The rules only remove nodes or put nodes in their children's place, so
    // the nodes they look at are those of one walk, in the same order; a rule
    // skips the ones no longer in the document instead of walking it again.
    const QString attribute = QStringLiteral("attribute");
    std::map<QString, TyNodes> byName = SelectByName(getSyntax(), attribute);
    TyLeftNodes left;
    auto select = [&](const QString &Name, auto Test) {
        TyNodes nodes;
        TyNodes &candidates = byName[Name];
        std::erase_if(candidates, [&](const Ref<IyDOMNode> &N) { return !left.InDocument(N); });
        for (const Ref<IyDOMNode> &n : candidates)
            if (Test(n)) nodes.push_back(n);
        return nodes;
    };
    std::vector<std::function<bool()>> rules;
    for (const QString &kind : cGroupKinds)
        rules.push_back([&, kind] {
            TyNodes nodes = select(kind, [](const Ref<IyDOMNode> &N) { return !N->hasChildNodes(); });
            Remove(nodes, left);
            return !nodes.empty();
        });
    for (const QString &kind : {cGroupKinds[0], cGroupKinds[1], cGroupKinds[4]})
        rules.push_back([&, kind] {
            TyNodes nodes = select(kind, [](const Ref<IyDOMNode> &N) { return HasOneChild(N); });
            ReplaceByChildren(nodes, left);
            return !nodes.empty();
        });
    for (const QString &kind : cGroupKinds)
        rules.push_back([&, kind] {
            TyNodes nodes = select(kind, [&](const Ref<IyDOMNode> &N) { return IsNamed(N->getParentNode(), kind); });
            ReplaceByChildren(nodes, left);
            return !nodes.empty();
        });
    rules.push_back([&] {
        TyNodes nodes = select(attribute, [&](const Ref<IyDOMNode> &N) {
            const QString name = GetXMLSyntaxAttribute(N, QStringLiteral("name"));
            for (Ref<IyDOMNode> p = N->getPreviousSibling(); p; p = p->getPreviousSibling())
                if (IsNamed(p, attribute) && GetXMLSyntaxAttribute(p, QStringLiteral("name")) == name) return true;
            return false;
        });
        Remove(nodes, left);
        return !nodes.empty();
    });
    for (size_t i = 0; i < rules.size();) i = rules[i]() ? 0 : i + 1;
}

void TxXMLSyntaxWriter::TypeUntypedDeclarations() {
    // One walk for both names: typing a node changes no other node's test.
    const QString attribute = QStringLiteral("attribute"), element = QStringLiteral("element");
    for (const Ref<IyDOMNode> &n : Select(getSyntax(), [&](const Ref<IyDOMNode> &N) {
             const QString name = N->getNodeName();
             return (name == attribute || name == element) &&
                    !N.as<IyDOMElement>()->hasAttribute(QStringLiteral("type")) && !N->hasChildNodes();
         }))
        _MSXMLCreator->setAttribute(n, QStringLiteral("type"),
                                    IsNamed(n, attribute) ? cXMLSyntaxAnySimpleType : cXMLSyntaxAnyType);
}

void TxXMLSyntaxWriter::AddFLATLists() {
    for (const Ref<IyDOMNode> &complexType : SelectXMLSyntaxDescendants(getSyntax(), QStringLiteral("complexType"))) {
        // Per name the last in document order of the highest kind: any, then
        // element, then elementRef; one walk instead of one per kind.
        std::map<QString, std::pair<int, Ref<IyDOMNode>>> byName;
        Select(complexType, [&](const Ref<IyDOMNode> &N) {
            const QString name = N->getNodeName();
            const int rank = name == u"any" ? 0 : name == u"element" ? 1 : name == u"elementRef" ? 2 : -1;
            if (rank < 0) return false;
            auto &slot = byName[GetXMLSyntaxAttribute(N, QStringLiteral("name"))];
            if (!slot.second || rank >= slot.first) slot = {rank, N};
            return false;
        });
        Ref<IyDOMNode> flat = CreateGroup(complexType, QStringLiteral("FLAT"));
        for (const auto &[name, node] : byName) flat->appendChild(node.second->cloneNode(false));
    }
}

void TxXMLSyntaxWriter::AddXSLTCopies() {
    std::map<QString, Ref<IyDOMNode>> byName;
    for (const Ref<IyDOMNode> &n : SelectXMLSyntaxDescendants(getSyntax(), QStringLiteral("element")))
        byName[GetXMLSyntaxAttribute(n, QStringLiteral("name"))] = n;
    for (const auto &[name, node] : byName) _XSLT->appendChild(node->cloneNode(true));
}

void TxXMLSyntaxWriter::SortSections() {
    const QString name = QStringLiteral("name"), uri = QStringLiteral("uri");
    for (const Ref<IyDOMNode> &attributes : SelectXMLSyntaxDescendants(getSyntax(), QStringLiteral("attributes")))
        SortChildren(attributes, name);
    SortChildren(_Elements, name);
    SortChildren(_Entities, name);
    SortChildren(_Namespaces, uri);
    SortChildren(_NamespacePrefixes, uri);
    SortChildren(_Schemas, QStringLiteral("url"));
    SortChildren(_Types, name);
}

void TxXMLSyntaxWriter::Save() {
    if (_XMLSyntaxBlob) {
        Ref<IyOutputStream> stream = _XMLSyntaxBlob->CreateOutputStream();
        _XMLDOMDocument->save(stream);
        ReleaseStream(stream);
    }
    if (_XMLSyntaxSynFileLocalURL) {
        Ref<CyAtomicOutputStream18> stream = New<CyAtomicOutputStream18>(_XMLSyntaxSynFileLocalURL);
        _XMLDOMDocument->save(stream);
        stream->Finish();
    }
}
