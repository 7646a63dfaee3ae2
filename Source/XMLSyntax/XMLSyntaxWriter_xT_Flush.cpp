// Flush: turns what a builder wrote into a finished grammar file and saves it.
// The grammar is finished where the builder wrote it: in the writer's own
// tree (XMLSyntaxGrammarTree_y.h), or in the DOM's own libxml2 tree, where a
// node is a pointer rather than an object made on every visit and the tree
// saved is the DOM's, so the DOM holds the finished grammar afterwards. The
// steps are written once for both trees. Selections are tree walks that take
// their nodes in document order before any of them changes, which is what
// the XPath forms of the steps would give without pasting names into
// expressions.
#include "XMLSyntax/XMLSyntaxWriter_xT.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/DOMTree.h"
#include "IO/AtomicOutputStream18_y.h"
#include "XML/XMLUniversalName_y.h"
#include "XMLSyntax/XMLSyntaxFormat_y.h"
#include "XMLSyntax/XMLSyntaxGrammarTree_y.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
    {u"anySimpleType", u"unknownType", u"", u"", u"", u"", u"Built-in Simple type definition of Ur-Type."},
    {u"anyType", u"complexType", u"", u"", u"", u"", u"Built-in Complex type definition of Ur-Type."},
    {u"anyURI", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"A Uniform Resource Identifier Reference (URI). Can be absolute or relative, and may have an optional fragment "
     u"identifier."},
    {u"base64Binary", u"datatypeRef", u"anySimpleType", u"", u"", u"", u"Base64-encoded arbitrary binary data."},
    {u"boolean", u"enumeratedType", u"", u"", u"", u"", u"Binary-valued logic legal literals {true, false, 1, 0}."},
    {u"byte", u"datatypeRef", u"short", u"-128", u"127", u"",
     u"127 to -128. Sign is omitted, \uFFFD+\uFFFD assumed. Example: -1, 0, 126, +100."},
    {u"date", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Calendar date. Format CCYY-MM-DD. Example: May the 31st, 1999 > 1999-05-31."},
    {u"dateTime", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Specific instant of time. ISO 8601 extended format CCYY-MM-DDThh:mm:ss. Example: to indicate 1:20 pm on May the "
     u"31st, 1999 for Eastern Standard Time which is 5 hours behind Coordinated Universal Time (UTC) > "
     u"1999-05-31T13:20:00-05:00."},
    {u"decimal", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Arbitrary precision decimal numbers. Sign omitted, \uFFFD+\uFFFD is assumed. Leading and trailing zeroes are "
     u"optional. If the fractional part is zero, the period and following zero(es) can be omitted."},
    {u"double", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Double-precision 64-bit floating point type-legal literals {0, -0, INF, -INF and NaN}. Example: -1E4, 12.78e-2, "
     u"12, INF."},
    {u"duration", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"A duration of time. ISO 8601 extended format PnYn MnDTnH nMn S. Example: to indicate duration of 1 year, 2 "
     u"months, 3 days, 10 hours, and 30 minutes > P1Y2M3DT10H30M. One could also indicate a duration of minus 120 days "
     u"as -P120D."},
    {u"ENTITY", u"datatypeRef", u"NCName", u"", u"", u"", u"ENTITY attribute type."},
    {u"ENTITIES", u"datatypeRef", u"NCName", u"", u"", u"", u"ENTITIES attribute type."},
    {u"float", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"32-bit floating point type-legal literals {0, -0, INF, -INF and NaN}. Example: -1E4, 1267.43233E12, 12.78e-2, "
     u"12, INF."},
    {u"gDay", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Gregorian day. Example: a day such as the 5th of the month is --05."},
    {u"gMonth", u"datatypeRef", u"anySimpleType", u"", u"", u"", u"Gregorian month. Example: May is --05--."},
    {u"gMonthDay", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Gregorian specific day in a month. Example: Feb 5 is --02-05."},
    {u"gYear", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Gregorian calendar year. Example: year 1999 is 1999."},
    {u"gYearMonth", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Specific gregorian month and year. Example: May 1999 is 1999-05."},
    {u"hexBinary", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"Arbitrary hex-encoded binary data. Example: \uFFFD0FB7\uFFFD is a hex encoding for 16-bit int 4023 (binary "
     u"111110110111)."},
    {u"ID", u"datatypeRef", u"NCName", u"", u"", u"", u"ID attribute type."},
    {u"IDREF", u"datatypeRef", u"NCName", u"", u"", u"", u"IDREF attribute type."},
    {u"IDREFS", u"datatypeRef", u"NCName", u"", u"", u"", u"IDREFS attribute type."},
    {u"int", u"datatypeRef", u"long", u"-2147483648", u"2147483647", u"",
     u"2147483647 to -2147483648. Sign omitted, \uFFFD+\uFFFD is assumed. Example: -1, 0, 126789675, +100000."},
    {u"integer", u"datatypeRef", u"decimal", u"", u"", u"",
     u"Integer or whole numbers. Sign omitted, \uFFFD+\uFFFD is assumed. Example: -1, 0, 12678967543233, +100000."},
    {u"language", u"datatypeRef", u"token", u"", u"", u"[a-zA-Z]{1,8}(-[a-zA-Z0-9]{1,8})*",
     u"Natural language identifiers [RFC 1766]."},
    {u"long", u"datatypeRef", u"integer", u"-9223372036854775808", u"9223372036854775807", u"",
     u"9223372036854775807 to -9223372036854775808. Sign omitted, \uFFFD+\uFFFD assumed. Example: -1, 0, "
     u"12678967543233, +100000."},
    {u"Name", u"datatypeRef", u"token", u"", u"", u"", u"XML Name."},
    {u"NCName", u"datatypeRef", u"Name", u"", u"", u"", u"XML \uFFFDnon-colonized\uFFFD Name."},
    {u"negativeInteger", u"datatypeRef", u"nonPositiveInteger", u"", u"-1", u"",
     u"Infinite set {...,-2,-1}. Example: -1, -12678967543233, -100000."},
    {u"NMTOKEN", u"datatypeRef", u"token", u"", u"", u"", u"NMTOKEN attribute type."},
    {u"NMTOKENS", u"datatypeRef", u"token", u"", u"", u"", u"NMTOKENS attribute type."},
    {u"nonNegativeInteger", u"datatypeRef", u"integer", u"0", u"", u"",
     u"Infinite set {0, 1, 2,...}. Sign omitted, \uFFFD+\uFFFD assumed. Example: 1, 0, 12678967543233, +100000."},
    {u"nonPositiveInteger", u"datatypeRef", u"integer", u"", u"0", u"",
     u"Infinite set {...,-2,-1,0}. Example: -1, 0, - 126733, -100000."},
    {u"normalizedString", u"datatypeRef", u"string", u"", u"", u"", u"White space normalized string."},
    {u"NOTATION", u"datatypeRef", u"anySimpleType", u"", u"", u"", u"NOTATION attribute type."},
    {u"positiveInteger", u"datatypeRef", u"nonNegativeInteger", u"1", u"", u"", u""},
    {u"QName", u"datatypeRef", u"anySimpleType", u"", u"", u"", u"XML qualified name."},
    {u"short", u"datatypeRef", u"int", u"-32768", u"32767", u"",
     u"32767 to -32768. Sign omitted, \uFFFD+\uFFFD assumed. Example: -1, 0, 12678, +10000."},
    {u"string", u"datatypeRef", u"anySimpleType", u"", u"", u"", u"XML character string."},
    {u"time", u"datatypeRef", u"anySimpleType", u"", u"", u"",
     u"An instant of time that recurs every day. Example: 1:20 pm for Eastern Standard Time which is 5 hours behind "
     u"Coordinated Universal Time (UTC) > 13:20:00-05:00."},
    {u"token", u"datatypeRef", u"normalizedString", u"", u"", u"", u"Tokenized string."},
    {u"unsignedByte", u"datatypeRef", u"unsignedShort", u"", u"255", u"", u"0 to 255. Example: 0, 126, 100."},
    {u"unsignedInt", u"datatypeRef", u"unsignedLong", u"", u"4294967295", u"",
     u"0 to 4294967295 Example: 0, 1267896754, 100000."},
    {u"unsignedLong", u"datatypeRef", u"nonNegativeInteger", u"", u"18446744073709551615", u"",
     u"0 to 18446744073709551615. Example: 0, 12678967543233, 100000."},
    {u"unsignedShort", u"datatypeRef", u"unsignedInt", u"", u"65535", u"", u"0 to 65535. Example: 0, 12678, 10000."},
};

[[noreturn]] void RaiseCannotFinish() { RaiseXMLSyntaxCannotFinish(); }

const char *const cGroupKinds[] = {"choice", "interleave", "optional", "repetition", "sequence"};

const xmlChar *XmlName(const char *Name) { return reinterpret_cast<const xmlChar *>(Name); }

template <class N> using TyNodesXMLSyntaxWriterFlush = std::vector<N *>;

const char *NodeNameFlush(xmlNodePtr Node) { return reinterpret_cast<const char *>(Node->name); }
const char *NodeNameFlush(const TyGrammarNode *Node) { return Node->name; }

bool IsElementFlush(xmlNodePtr Node) { return Node->type == XML_ELEMENT_NODE; }
bool IsElementFlush(const TyGrammarNode *Node) { return Node->name != nullptr; }

// The first letters differ for most nodes a walk asks about, so they are
// compared before the call.
bool IsNamed(xmlNodePtr Node, const char *Name) {
    return Node && Node->type == XML_ELEMENT_NODE && Node->name && Node->name[0] == xmlChar(Name[0]) &&
           xmlStrEqual(Node->name, XmlName(Name));
}

bool IsNamed(const TyGrammarNode *Node, const char *Name) {
    return Node && Node->name && Node->name[0] == Name[0] && std::strcmp(Node->name, Name) == 0;
}

xmlAttrPtr FindAttribute(xmlNodePtr Node, const char *Name) {
    if (Node->type != XML_ELEMENT_NODE)
        return nullptr;
    for (xmlAttrPtr a = Node->properties; a; a = a->next)
        if (!a->ns && xmlStrEqual(a->name, XmlName(Name)))
            return a;
    return nullptr;
}

TyGrammarAttribute *FindAttribute(const TyGrammarNode *Node, const char *Name) {
    for (TyGrammarAttribute *a = Node->properties; a; a = a->next)
        if (a->name[0] == Name[0] && std::strcmp(a->name, Name) == 0)
            return a;
    return nullptr;
}

// The attribute's value as UTF-8; empty when the node is no element or lacks it.
QByteArray AttributeOf(xmlNodePtr Node, const char *Name) {
    const xmlAttrPtr a = FindAttribute(Node, Name);
    if (!a || !a->children)
        return QByteArray();
    if (!a->children->next && a->children->type == XML_TEXT_NODE)
        return QByteArray(reinterpret_cast<const char *>(a->children->content));
    std::unique_ptr<xmlChar, decltype(xmlFree)> value(xmlNodeListGetString(a->doc, a->children, 1), xmlFree);
    return QByteArray(reinterpret_cast<const char *>(value.get()));
}

QByteArray AttributeOf(const TyGrammarNode *Node, const char *Name) {
    const TyGrammarAttribute *a = FindAttribute(Node, Name);
    return a ? QByteArray(a->Text.Value.data(), qsizetype(a->Text.Value.size())) : QByteArray();
}

// The attribute's value where it stands when it is one text, as most are;
// otherwise none, and AttributeOf makes it.
std::optional<std::string_view> AttributeInPlace(xmlNodePtr Node, const char *Name) {
    const xmlAttrPtr a = FindAttribute(Node, Name);
    if (!a || !a->children)
        return std::string_view();
    if (!a->children->next && a->children->type == XML_TEXT_NODE)
        return std::string_view(reinterpret_cast<const char *>(a->children->content));
    return std::nullopt;
}

std::optional<std::string_view> AttributeInPlace(const TyGrammarNode *Node, const char *Name) {
    const TyGrammarAttribute *a = FindAttribute(Node, Name);
    return a ? a->Text.Value : std::string_view();
}

// UTF-8 texts in the order of their UTF-16 forms, the order the DOM's
// strings sort in: it differs from the bytes' order only where a character
// above U+FFFF (four bytes, led by F0-F4) meets one of U+E000-U+FFFF (led by
// EE or EF), which UTF-16 puts after the surrogates.
int CompareAsUTF16(std::string_view A, std::string_view B) {
    const size_t count = std::min(A.size(), B.size());
    // Names of one namespace share a long start: eight bytes at a time.
    size_t i = 0;
    for (uint64_t a, b; i + 8 <= count; i += 8) {
        std::memcpy(&a, A.data() + i, 8);
        std::memcpy(&b, B.data() + i, 8);
        if (a != b) {
            // The lowest differing byte of a little-endian load is the first.
            if constexpr (std::endian::native == std::endian::little)
                i += size_t(std::countr_zero(a ^ b) / 8);
            break;
        }
    }
    while (i < count && A[i] == B[i])
        ++i;
    if (i == count)
        return A.size() < B.size() ? -1 : A.size() > B.size() ? 1 : 0;
    const auto a = uint8_t(A[i]), b = uint8_t(B[i]);
    // The same bytes before, so both differ at the start of a character or
    // both inside one of the same length.
    const bool aHigh = a == 0xEE || a == 0xEF, bHigh = b == 0xEE || b == 0xEF;
    if (aHigh && b >= 0xF0)
        return 1;
    if (bHigh && a >= 0xF0)
        return -1;
    return a < b ? -1 : 1;
}

// The keys the sorted sections and lists are ordered by, read where they
// stand in the tree, which keeps its texts for the life of the keys; a value
// of several parts is joined and kept here.
class TyKeys {
public:
    template <class N> std::string_view Of(N *Node, const char *Name) {
        if (const std::optional<std::string_view> inPlace = AttributeInPlace(Node, Name))
            return *inPlace;
        const QByteArray value = AttributeOf(Node, Name);
        return _Joined.emplace_back(value.constData(), size_t(value.size()));
    }

private:
    std::deque<std::string> _Joined;
};

template <class N> bool HasOneChild(N *Node) { return Node->children && !Node->children->next; }

template <class N> bool HasChildNamed(N *Node, const char *Name) {
    for (N *c = Node->children; c; c = c->next)
        if (IsNamed(c, Name))
            return true;
    return false;
}

// At least one child, and every child named Name.
template <class N> bool OnlyChildrenNamed(N *Node, const char *Name) {
    if (!Node->children)
        return false;
    for (N *c = Node->children; c; c = c->next)
        if (!IsNamed(c, Name))
            return false;
    return true;
}

// A node taken out of the tree hangs from nothing on the way up.
bool InDocument(xmlNodePtr Node) {
    for (; Node; Node = Node->parent)
        if (Node->type == XML_DOCUMENT_NODE)
            return true;
    return false;
}

bool InDocument(const TyGrammarNode *Node) {
    for (; Node; Node = Node->parent)
        if (!Node->name)
            return true;
    return false;
}

// The descendant elements of Node (Node itself left out) for which Test
// holds, in document order.
template <class N, class F> void CollectDescendants(N *Node, F &&Test, TyNodesXMLSyntaxWriterFlush<N> &Result) {
    for (N *c = Node->children; c; c = c->next) {
        if (!IsElementFlush(c))
            continue;
        if (Test(c))
            Result.push_back(c);
        CollectDescendants(c, Test, Result);
    }
}

template <class N, class F> TyNodesXMLSyntaxWriterFlush<N> SelectXMLSyntaxWriterFlush(N *Root, F &&Test) {
    TyNodesXMLSyntaxWriterFlush<N> result;
    CollectDescendants(Root, Test, result);
    return result;
}

template <class N> TyNodesXMLSyntaxWriterFlush<N> SelectNamed(N *Root, const char *Name) {
    return SelectXMLSyntaxWriterFlush(Root, [Name](N *Node) { return IsNamed(Node, Name); });
}

// The groups under Root and, when Other is given, the elements named Other,
// each name's in document order.
// Looked up by the nodes' own names, without a string made for each.
template <class N> using TyNodesByName = std::map<std::string, TyNodesXMLSyntaxWriterFlush<N>, std::less<>>;

template <class N> TyNodesByName<N> SelectByName(N *Root, const char *Other) {
    TyNodesByName<N> byName;
    for (const char *kind : cGroupKinds)
        byName[kind];
    if (Other)
        byName[Other];
    // Most nodes are none of these, which their first letter shows; the
    // names asked for start with letters of their own, so that letter names
    // the one list a node may join, and one comparison tells.
    std::array<std::pair<const char *, TyNodesXMLSyntaxWriterFlush<N> *>, 256> byFirst{};
    bool firstsDiffer = true;
    for (auto &[name, nodes] : byName) {
        auto &slot = byFirst[uint8_t(name[0])];
        firstsDiffer = firstsDiffer && !slot.second;
        slot = {name.c_str(), &nodes};
    }
    SelectXMLSyntaxWriterFlush(Root, [&](N *Node) {
        const char *nodeName = NodeNameFlush(Node);
        if (!nodeName)
            return false;
        const auto &[name, nodes] = byFirst[uint8_t(nodeName[0])];
        if (!nodes)
            return false;
        if (firstsDiffer) {
            if (std::strcmp(nodeName, name) == 0)
                nodes->push_back(Node);
            return false;
        }
        auto found = byName.find(std::string_view(nodeName));
        if (found != byName.end())
            found->second.push_back(Node);
        return false;
    });
    return byName;
}

// libxml2's writer makes a call per tag, name and value, each passed on
// through its encoder; a grammar is hundreds of thousands of them. A grammar
// is plain elements with plain attributes, whose bytes are made here into
// one block, the same bytes that writer gives for them (UTF-8 kept as it
// is). A tree holding anything else is left to libxml2: false.
class TyPlainWriter {
public:
    explicit TyPlainWriter(std::string &Out) : _Out(Out) {}

    bool Document(xmlDocPtr Doc) {
        const xmlNodePtr root = TyCompactGrammarTree::PlainRoot(Doc);
        if (!root)
            return false;
        TyCompactGrammarTree::AppendDeclaration(_Out, TyCompactGrammarTree::VersionOf(Doc));
        if (!Element(root))
            return false;
        _Out += '\n';
        return true;
    }

private:
    static bool IsPlain(xmlNodePtr Node) { return Node->type == XML_ELEMENT_NODE && !Node->ns && !Node->nsDef; }

    // Iterative: a grammar's models nest as deep as the schema's patterns.
    bool Element(xmlNodePtr Top) {
        if (!IsPlain(Top))
            return false;
        xmlNodePtr node = Top;
        for (;;) {
            _Out += '<';
            _Out.append(reinterpret_cast<const char *>(node->name));
            for (xmlAttrPtr a = node->properties; a; a = a->next)
                if (!Attribute(a))
                    return false;
            if (node->children) {
                _Out += '>';
                node = node->children;
                if (!IsPlain(node))
                    return false;
                continue;
            }
            _Out.append("/>");
            // Up through the parents whose last child this was.
            while (node != Top && !node->next) {
                node = node->parent;
                _Out.append("</").append(reinterpret_cast<const char *>(node->name)) += '>';
            }
            if (node == Top)
                return true;
            node = node->next;
            if (!IsPlain(node))
                return false;
        }
    }

    bool Attribute(xmlAttrPtr A) {
        if (A->ns)
            return false;
        const xmlNodePtr text = A->children;
        if (text && (text->next || text->type != XML_TEXT_NODE))
            return false;
        _Out += ' ';
        _Out.append(reinterpret_cast<const char *>(A->name)).append("=\"");
        if (text && text->content)
            TyCompactGrammarTree::AppendEscaped(_Out, reinterpret_cast<const char *>(text->content));
        _Out += '"';
        return true;
    }

    std::string &_Out;
};

bool SavePlain(xmlDocPtr Doc, std::string &Out) {
    Out.clear();
    Out.reserve(size_t(1) << 20);
    if (TyPlainWriter(Out).Document(Doc))
        return true;
    Out.clear();
    return false;
}

using TyKeyedNodes = std::vector<std::pair<std::string_view, xmlNodePtr>>;

// The grammar as libxml2's tree while Flush finishes it. Nodes taken out
// stay allocated until the end, so that a list of a step may still name
// them.
class TyGrammarTree {
public:
    using TyNode = xmlNode;

    explicit TyGrammarTree(const Ref<IyDOMDocument> &Document) : _Lease(Document), _Doc(_Lease.getDoc()) {
        if (!xmlDocGetRootElement(_Doc))
            RaiseCannotFinish();
    }

    xmlNodePtr Root() const { return xmlDocGetRootElement(_Doc); }
    // The section of the grammar by its name (a child of the root).
    xmlNodePtr Section(const char *Name) const {
        for (xmlNodePtr c = Root()->children; c; c = c->next)
            if (IsNamed(c, Name))
                return c;
        RaiseCannotFinish();
    }
    // A new element Name as Parent's last child.
    xmlNodePtr AppendNew(xmlNodePtr Parent, const char *Name) {
        return Attached(xmlAddChild(Parent, Made(xmlNewDocNode(_Doc, nullptr, XmlName(Name), nullptr))));
    }
    // A copy of Node, with its descendants when Deep, as Parent's last child.
    xmlNodePtr AppendCopy(xmlNodePtr Parent, xmlNodePtr Node, bool Deep) {
        return Attached(xmlAddChild(Parent, Made(xmlDocCopyNode(Node, _Doc, Deep ? 1 : 2))));
    }
    // A new element Name in Old's place; Old leaves the tree.
    xmlNodePtr ReplaceByNew(xmlNodePtr Old, const char *Name) {
        xmlNodePtr node = Made(xmlNewDocNode(_Doc, nullptr, XmlName(Name), nullptr));
        xmlReplaceNode(Old, node);
        _Lease.Retire(Old);
        Leave(Old);
        return node;
    }
    // A new element Name in Node's place, with Node as its child.
    xmlNodePtr WrapIn(xmlNodePtr Node, const char *Name) {
        xmlNodePtr wrapper = Attached(
            xmlAddPrevSibling(Node, Made(xmlNewDocNode(_Doc, nullptr, XmlName(Name), nullptr))));
        xmlUnlinkNode(Node);
        Attached(xmlAddChild(wrapper, Node));
        return wrapper;
    }
    void Remove(xmlNodePtr Node) {
        if (!Node->parent)
            return;
        xmlUnlinkNode(Node);
        _Lease.Retire(Node);
        Leave(Node);
    }
    void ReplaceByChildren(xmlNodePtr Node) {
        for (xmlNodePtr c = Node->children, next; c; c = next) {
            next = c->next;
            xmlUnlinkNode(c);
            xmlAddPrevSibling(Node, c);
        }
        Remove(Node);
    }
    void SetAttribute(xmlNodePtr Node, const char *Name, const QString &Value) {
        xmlSetNsProp(Node, nullptr, XmlName(Name), reinterpret_cast<const xmlChar *>(Value.toUtf8().constData()));
    }
    // Puts Parent's children in the order of Items, which holds each of
    // them once, moving only the children that are not in place yet.
    void Order(xmlNodePtr Parent, const TyKeyedNodes &Items) {
        xmlNodePtr place = Parent->children;
        for (const auto &[key, node] : Items) {
            if (node == place) {
                place = place->next;
            } else {
                xmlUnlinkNode(node);
                if (place)
                    xmlAddPrevSibling(place, node);
                else
                    xmlAddChild(Parent, node);
            }
        }
    }
    // Counts the nodes taken out so far: while it stands still, a list of
    // nodes found in the document is still all in it.
    uint64_t Removals() const { return _Removals; }
    // Whether a node that was in the document has left it, with its own or
    // an ancestor's removal: a lookup instead of a walk to the root.
    bool HasLeft(xmlNodePtr Node) const { return _Left.contains(Node); }
    QByteArray Save() const {
        std::string bytes;
        if (SavePlain(_Doc, bytes))
            return QByteArray(bytes.data(), qsizetype(bytes.size()));
        return _Lease.SaveUTF8();
    }
    void Save(const Ref<IyOutputStream> &Stream) const {
        std::string bytes;
        if (SavePlain(_Doc, bytes)) {
            Stream->Write(bytes.data(), qsizetype(bytes.size()));
            return;
        }
        _Lease.SaveUTF8([&Stream](const char *Bytes, qsizetype Count) { Stream->Write(Bytes, Count); });
    }

private:
    // Node and its descendants leave the document; nothing moves into a
    // subtree taken out, so they stay out.
    void Leave(xmlNodePtr Node) {
        ++_Removals;
        _Left.insert(Node);
        for (xmlNodePtr c = Node->children; c; c = c->next)
            Leave(c);
    }
    static xmlNodePtr Made(xmlNodePtr Node) {
        if (!Node)
            throw std::bad_alloc();
        return Node;
    }
    // Elements are never merged into a neighbour, so the child added is the
    // node given.
    static xmlNodePtr Attached(xmlNodePtr Node) {
        if (!Node)
            RaiseCannotFinish();
        return Node;
    }

    TyDOMTreeLease _Lease;
    xmlDocPtr _Doc;
    uint64_t _Removals = 0;
    std::unordered_set<xmlNodePtr> _Left;
};

// Hoare's quicksort, the one the DOM helper runs over live child lists, so
// that equal keys end in the same order; here over an array, which spares
// the moves and walks of a DOM sort.
template <class N> void QuickSort(std::vector<std::pair<std::string_view, N *>> &Items, int32_t L, int32_t R) {
    int32_t i = L, j = R;
    const std::string_view pivot = Items[size_t(i + j) / 2].first;
    do {
        while (CompareAsUTF16(Items[size_t(i)].first, pivot) < 0)
            ++i;
        while (CompareAsUTF16(Items[size_t(j)].first, pivot) > 0)
            --j;
        if (i <= j) {
            std::swap(Items[size_t(i)], Items[size_t(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (L < j)
        QuickSort(Items, L, j);
    if (i < R)
        QuickSort(Items, i, R);
}

// Sorts Parent's children by the attribute's value.
template <class Tree> void SortChildren(Tree &Tree_, typename Tree::TyNode *Parent, const char *AttributeName) {
    using N = typename Tree::TyNode;
    TyKeys keys;
    std::vector<std::pair<std::string_view, N *>> items;
    for (N *c = Parent->children; c; c = c->next)
        items.emplace_back(keys.Of(c, AttributeName), c);
    if (items.empty())
        return;
    QuickSort(items, 0, int32_t(items.size()) - 1);
    Tree_.Order(Parent, items);
}

template <class Tree> void ResolveNILMarkers(Tree &Tree_) {
    using N = typename Tree::TyNode;
    // One walk finds the groups; a group is never created before the last
    // step, and a replaced one leaves the document.
    const char *const nil = "NIL";
    TyNodesByName<N> groups = SelectByName(Tree_.Root(), nil);
    // The markers to remove at the end: those of the walk and the new ones,
    // less those that left with a replaced group.
    // The cheap tests go first: the walk up to the root is the costly one.
    TyNodesXMLSyntaxWriterFlush<N> &markers = groups[nil];
    for (const char *kind : cGroupKinds) {
        TyNodesXMLSyntaxWriterFlush<N> all;
        for (N *group : groups[kind])
            if (OnlyChildrenNamed(group, nil) && InDocument(group))
                all.push_back(group);
        for (N *group : all)
            markers.push_back(Tree_.ReplaceByNew(group, nil));
    }
    // A marker never moves, so a choice holding one now is the parent of one
    // of these; only those are searched.
    std::unordered_set<N *> holders;
    for (N *marker : markers)
        holders.insert(marker->parent);
    TyNodesXMLSyntaxWriterFlush<N> choices;
    for (N *choice : groups[cGroupKinds[0]])
        if (holders.contains(choice) && HasChildNamed(choice, nil) && InDocument(choice))
            choices.push_back(choice);
    for (N *choice : choices)
        Tree_.WrapIn(choice, "optional");
    std::erase_if(markers, [](N *Node) { return !InDocument(Node); });
    for (N *marker : markers)
        Tree_.Remove(marker);
}

template <class Tree>
void ExpandSubstitutionGroups(Tree &Tree_, const std::map<QString, Ref<IyFastStringDictionary>> &Substitutions) {
    using N = typename Tree::TyNode;
    for (const auto &[head, substitutes] : Substitutions) {
        const QByteArray name = head.toUtf8();
        for (N *ref : SelectXMLSyntaxWriterFlush(Tree_.Root(), [&name](N *Node) {
                 return IsNamed(Node, "elementRef") && AttributeOf(Node, "name") == name;
             })) {
            N *choice = Tree_.ReplaceByNew(ref, "choice");
            for (int32_t i = 0; i < substitutes->getCount(); ++i)
                Tree_.SetAttribute(Tree_.AppendNew(choice, "elementRef"), "name", substitutes->getValues(i));
        }
    }
}

template <class Tree> void Simplify(Tree &Tree_) {
    using N = typename Tree::TyNode;
    // The rules only remove nodes or put nodes in their children's place, so
    // the nodes they look at are those of one walk, in the same order; a rule
    // skips the ones no longer in the document instead of walking it again.
    const char *const attribute = "attribute";
    TyNodesByName<N> byName = SelectByName(Tree_.Root(), attribute);
    // Per list, the count of removals it was last cleared at: the rules
    // start again after every change, and a list is walked up to the root
    // only when something left the document since.
    std::map<std::string, uint64_t, std::less<>> clearedAt;
    auto select = [&](const char *Name, auto Test) {
        TyNodesXMLSyntaxWriterFlush<N> nodes;
        // Every name asked for is in both maps from here on.
        auto list = byName.find(std::string_view(Name));
        if (list == byName.end())
            list = byName.emplace(Name, TyNodesXMLSyntaxWriterFlush<N>()).first;
        TyNodesXMLSyntaxWriterFlush<N> &candidates = list->second;
        auto cleared = clearedAt.find(std::string_view(Name));
        if (cleared == clearedAt.end())
            cleared = clearedAt.emplace(Name, ~uint64_t(0)).first;
        if (cleared->second != Tree_.Removals()) {
            std::erase_if(candidates, [&Tree_](N *Node) { return Tree_.HasLeft(Node); });
            cleared->second = Tree_.Removals();
        }
        for (N *n : candidates)
            if (Test(n))
                nodes.push_back(n);
        return nodes;
    };
    std::vector<std::function<bool()>> rules;
    for (const char *kind : cGroupKinds)
        rules.push_back([&, kind] {
            TyNodesXMLSyntaxWriterFlush<N> nodes = select(kind, [](N *Node) { return !Node->children; });
            for (N *n : nodes)
                Tree_.Remove(n);
            return !nodes.empty();
        });
    for (const char *kind : {cGroupKinds[0], cGroupKinds[1], cGroupKinds[4]})
        rules.push_back([&, kind] {
            TyNodesXMLSyntaxWriterFlush<N> nodes = select(kind, [](N *Node) { return HasOneChild(Node); });
            for (N *n : nodes)
                Tree_.ReplaceByChildren(n);
            return !nodes.empty();
        });
    for (const char *kind : cGroupKinds)
        rules.push_back([&, kind] {
            TyNodesXMLSyntaxWriterFlush<N> nodes = select(kind,
                                                          [kind](N *Node) { return IsNamed(Node->parent, kind); });
            for (N *n : nodes)
                Tree_.ReplaceByChildren(n);
            return !nodes.empty();
        });
    rules.push_back([&] {
        // An attribute declared again after a sibling of the same name. The
        // candidates are every attribute of the tree in document order, so
        // those before a node with its parent are its earlier siblings.
        TyKeys keys;
        struct TyHash {
            size_t operator()(const std::pair<N *, std::string_view> &P) const {
                return std::hash<std::string_view>()(P.second) ^ std::hash<N *>()(P.first);
            }
        };
        std::unordered_set<std::pair<N *, std::string_view>, TyHash> seen;
        TyNodesXMLSyntaxWriterFlush<N> nodes = select(
            attribute, [&](N *Node) { return !seen.emplace(Node->parent, keys.Of(Node, "name")).second; });
        for (N *n : nodes)
            Tree_.Remove(n);
        return !nodes.empty();
    });
    for (size_t i = 0; i < rules.size();)
        i = rules[i]() ? 0 : i + 1;
}

template <class Tree> void TypeUntypedDeclarations(Tree &Tree_) {
    using N = typename Tree::TyNode;
    // One walk for both names: typing a node changes no other node's test.
    for (N *n : SelectXMLSyntaxWriterFlush(Tree_.Root(), [](N *Node) {
             return (IsNamed(Node, "attribute") || IsNamed(Node, "element")) && !FindAttribute(Node, "type") &&
                    !Node->children;
         }))
        Tree_.SetAttribute(n, "type", IsNamed(n, "attribute") ? cXMLSyntaxAnySimpleType : cXMLSyntaxAnyType);
}

template <class Tree> void AddFLATLists(Tree &Tree_) {
    using N = typename Tree::TyNode;
    struct TyEntry {
        std::string_view Name;
        int Rank;
        N *Node;
    };
    std::vector<TyEntry> entries;
    for (N *complexType : SelectNamed(Tree_.Root(), "complexType")) {
        // Per name the last in document order of the highest kind: any, then
        // element, then elementRef; one walk instead of one per kind, and
        // one sort that keeps each name's entries in document order.
        TyKeys keys;
        entries.clear();
        SelectXMLSyntaxWriterFlush(complexType, [&](N *Node) {
            const int rank = IsNamed(Node, "any")          ? 0
                             : IsNamed(Node, "element")    ? 1
                             : IsNamed(Node, "elementRef") ? 2
                                                           : -1;
            if (rank >= 0)
                entries.push_back({keys.Of(Node, "name"), rank, Node});
            return false;
        });
        std::stable_sort(entries.begin(), entries.end(),
                         [](const TyEntry &A, const TyEntry &B) { return CompareAsUTF16(A.Name, B.Name) < 0; });
        N *flat = Tree_.AppendNew(complexType, "FLAT");
        for (size_t i = 0; i < entries.size();) {
            const TyEntry *chosen = &entries[i];
            size_t next = i + 1;
            for (; next < entries.size() && entries[next].Name == entries[i].Name; ++next)
                if (entries[next].Rank >= chosen->Rank)
                    chosen = &entries[next];
            Tree_.AppendCopy(flat, chosen->Node, false);
            i = next;
        }
    }
}

template <class Tree> void AddXSLTCopies(Tree &Tree_) {
    using N = typename Tree::TyNode;
    // Per name the last in document order, in the names' order. Most names
    // are declared many times: they are told apart by a hash before the few
    // left are sorted.
    TyKeys keys;
    std::unordered_map<std::string_view, N *> last;
    for (N *n : SelectNamed(Tree_.Root(), "element"))
        last.insert_or_assign(keys.Of(n, "name"), n);
    std::vector<std::pair<std::string_view, N *>> byName(last.begin(), last.end());
    std::sort(byName.begin(), byName.end(),
              [](const auto &A, const auto &B) { return CompareAsUTF16(A.first, B.first) < 0; });
    N *xslt = Tree_.Section("xslt");
    for (const auto &[name, node] : byName)
        Tree_.AppendCopy(xslt, node, true);
}

template <class Tree> void SortSections(Tree &Tree_) {
    for (auto *attributes : SelectNamed(Tree_.Root(), "attributes"))
        SortChildren(Tree_, attributes, "name");
    const std::pair<const char *, const char *> sections[] = {{"elements", "name"},  {"entities", "name"},
                                                              {"namespaces", "uri"}, {"namespacePrefixes", "uri"},
                                                              {"schemas", "url"},    {"types", "name"}};
    for (const auto &[section, key] : sections)
        SortChildren(Tree_, Tree_.Section(section), key);
}

// The steps after the built-in datatypes, then the saving, on either tree:
// false when the bytes are left in Bytes for the caller to store.
template <class Tree>
bool FinishAndSave(Tree &Tree_, const std::map<QString, Ref<IyFastStringDictionary>> &Substitutions,
                   const Ref<IyBlob> &Blob, const Ref<IyLocalURL> &LocalURL, QByteArray &Bytes) {
    ResolveNILMarkers(Tree_);
    ExpandSubstitutionGroups(Tree_, Substitutions);
    Simplify(Tree_);
    TypeUntypedDeclarations(Tree_);
    AddFLATLists(Tree_);
    AddXSLTCopies(Tree_);
    SortSections(Tree_);
    // A grammar of many megabytes is written straight where it goes when it
    // goes to one place, rather than into a block copied after.
    if (Blob && !LocalURL) {
        Ref<IyOutputStream> stream = Blob->CreateOutputStream();
        try {
            Tree_.Save(stream);
        } catch (...) {
            // No half grammar stays in the blob.
            stream = Blob->CreateOutputStream();
            ReleaseStream(stream);
            throw;
        }
        ReleaseStream(stream);
        return true;
    }
    if (LocalURL && !Blob) {
        // The file takes the place of the old one only once it is whole: the
        // stream discards it when an exception unwinds.
        const Ref<CyAtomicOutputStream18> stream = New<CyAtomicOutputStream18>(LocalURL);
        Tree_.Save(Ref<IyOutputStream>(stream));
        stream->Finish();
        return true;
    }
    Bytes = Tree_.Save();
    return false;
}

} // namespace

void TxXMLSyntaxWriter::Flush() {
    QByteArray bytes;
    if (_Compact) {
        AddBuiltInDatatypesNode();
        TakeRelaxNGNamespaceNode();
        if (!FinishAndSave(*_Compact, _Substitutions, _XMLSyntaxBlob, _XMLSyntaxSynFileLocalURL, bytes))
            Save(bytes);
        return;
    }
    AddBuiltInDatatypes();
    TakeRelaxNGNamespace();
    {
        TyGrammarTree tree(_XMLDOMDocument);
        if (FinishAndSave(tree, _Substitutions, _XMLSyntaxBlob, _XMLSyntaxSynFileLocalURL, bytes))
            return;
    }
    Save(bytes);
}

void TxXMLSyntaxWriter::AddBuiltInDatatypes() {
    QHash<QString, Ref<IyDOMNode>> complexTypes, simpleTypes;
    for (Ref<IyDOMNode> c = _Types->getFirstChild(); c; c = c->getNextSibling()) {
        auto &map = c->getNodeName() == u"complexType" ? complexTypes : simpleTypes;
        const QString name = GetXMLSyntaxAttribute(c, QStringLiteral("name"));
        if (!map.contains(name))
            map.insert(name, c);
    }
    for (const TyBuiltInDatatype &row : cBuiltInDatatypes) {
        const QString name = cXMLSyntaxDatatypePrefix + QString::fromUtf16(row.Name);
        const QString writtenAs = QString::fromUtf16(row.WrittenAs);
        const bool isComplex = writtenAs == u"complexType";
        Ref<IyDOMNode> found = (isComplex ? complexTypes : simpleTypes).value(name);
        if (found && found->getNodeName() != QStringView(isComplex ? u"complexType" : u"simpleType"))
            found = nullptr;
        if (found) {
            const QString description = QString::fromUtf16(row.Description);
            if (!description.isEmpty())
                _MSXMLCreator->setAttribute(found, QStringLiteral("annotation"), description);
        } else if (writtenAs == u"unknownType") {
            CreateSimpleTypeUnknown(_Types, name);
        } else if (isComplex) {
            Ref<IyDOMNode> complexType = CreateComplexType(_Types, true, false, name, false);
            CreateAny(complexType->getChildNodes()->getItem(1)->getFirstChild(), {QString()},
                      {QStringLiteral("##any")});
        } else if (writtenAs == u"enumeratedType") {
            CreateSimpleTypeEnumerated(_Types, name, QStringLiteral("(0|1|false|true)"));
        } else {
            Ref<IyFastStringDictionary> patterns;
            if (*row.Pattern)
                patterns = New<CyFastStringDictionary>(TyArrayOfString{QString::fromUtf16(row.Pattern)});
            const QString none = QStringLiteral("-1");
            CreateSimpleTypeDatatypeRef(_Types, name, cXMLSyntaxDatatypePrefix + QString::fromUtf16(row.Restricts),
                                        none, none, none, QString(), QString::fromUtf16(row.MinInclusive), QString(),
                                        QString::fromUtf16(row.MaxInclusive), QString(), QString(), patterns);
        }
    }
}

void TxXMLSyntaxWriter::TakeRelaxNGNamespace() {
    if (_SchemaType != TyXMLSyntaxWriterSchemaType::swRelaxNGSchema)
        return;
    try {
        Ref<IyDOMNode> first = _Elements->getFirstChild();
        if (first)
            _MSXMLCreator->setAttribute(
                getSyntax(), QStringLiteral("namespace"),
                GetUniversalNameNamespaceURI(GetXMLSyntaxAttribute(first, QStringLiteral("name"))));
    } catch (const std::exception &) {
        // The builder's namespace is a usable answer: it stays.
    }
}

// AddBuiltInDatatypes in the writer's own tree.
void TxXMLSyntaxWriter::AddBuiltInDatatypesNode() {
    TyCompactGrammarTree &tree = *_Compact;
    TyGrammarNode *types = tree.Section("types");
    std::map<std::string_view, TyGrammarNode *> complexTypes, simpleTypes;
    for (TyGrammarNode *c = types->children; c; c = c->next)
        (IsNamed(c, "complexType") ? complexTypes : simpleTypes).emplace(*AttributeInPlace(c, "name"), c);
    for (const TyBuiltInDatatype &row : cBuiltInDatatypes) {
        const QString name = cXMLSyntaxDatatypePrefix + QString::fromUtf16(row.Name);
        const QString writtenAs = QString::fromUtf16(row.WrittenAs);
        const bool isComplex = writtenAs == u"complexType";
        const QByteArray key = name.toUtf8();
        const auto &map = isComplex ? complexTypes : simpleTypes;
        const auto entry = map.find(std::string_view(key.constData(), size_t(key.size())));
        TyGrammarNode *found = entry == map.end() ? nullptr : entry->second;
        if (found && !IsNamed(found, isComplex ? "complexType" : "simpleType"))
            found = nullptr;
        if (found) {
            const QString description = QString::fromUtf16(row.Description);
            if (!description.isEmpty())
                tree.SetAttribute(found, "annotation", description);
        } else if (writtenAs == u"unknownType") {
            AddSimpleTypeNode(types, name, "unknownType");
        } else if (isComplex) {
            AddAnyNode(AddComplexTypeNode(types, true, false, name, false).Complex, QString(), QStringLiteral("##any"));
        } else if (writtenAs == u"enumeratedType") {
            AddSimpleTypeEnumeratedNode(
                types, name,
                New<CyFastStringDictionary>(TyArrayOfString{QStringLiteral("0"), QStringLiteral("1"),
                                                            QStringLiteral("false"), QStringLiteral("true")}));
        } else {
            Ref<IyFastStringDictionary> patterns;
            if (*row.Pattern)
                patterns = New<CyFastStringDictionary>(TyArrayOfString{QString::fromUtf16(row.Pattern)});
            const QString none = QStringLiteral("-1");
            AddSimpleTypeDatatypeRefNode(types, name, cXMLSyntaxDatatypePrefix + QString::fromUtf16(row.Restricts),
                                         none, none, none, QString(), QString::fromUtf16(row.MinInclusive), QString(),
                                         QString::fromUtf16(row.MaxInclusive), QString(), QString(), patterns);
        }
    }
}

// TakeRelaxNGNamespace in the writer's own tree.
void TxXMLSyntaxWriter::TakeRelaxNGNamespaceNode() {
    if (_SchemaType != TyXMLSyntaxWriterSchemaType::swRelaxNGSchema)
        return;
    const TyGrammarNode *first = _Compact->Section("elements")->children;
    if (!first)
        return;
    try {
        const QByteArray name = AttributeOf(first, "name");
        _Compact->SetAttribute(_Compact->Root(), "namespace", GetUniversalNameNamespaceURI(QString::fromUtf8(name)));
    } catch (const std::exception &) {
        // The builder's namespace is a usable answer: it stays.
    }
}

void TxXMLSyntaxWriter::Save(const QByteArray &Bytes) {
    if (_XMLSyntaxBlob) {
        Ref<IyOutputStream> stream = _XMLSyntaxBlob->CreateOutputStream();
        stream->Write(Bytes.constData(), Bytes.size());
        ReleaseStream(stream);
    }
    if (_XMLSyntaxSynFileLocalURL) {
        Ref<CyAtomicOutputStream18> stream = New<CyAtomicOutputStream18>(_XMLSyntaxSynFileLocalURL);
        stream->Write(Bytes.constData(), Bytes.size());
        stream->Finish();
    }
}
