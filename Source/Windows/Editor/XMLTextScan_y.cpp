/*
 * Tokenizes a range of lines once, in the constructor, and keeps the result as two flat lists in
 * document order: the elements, and the nodes of all kinds, where an element's node refers to its
 * entry by index. Parents are indexes into the element list, with -1 for the top level. The
 * queries only search these lists, by position or by address, and never read the text again, so a
 * scan answers for the text as it was when built and for the scanned lines alone. Columns and
 * lines count from 1, and a tail lies just after the last character.
 */
#include "Windows/Editor/XMLTextScan_y.h"

#include "Syntax/LineColoring_y.h"
#include "XML/XMLParser_xT.h"

#include <algorithm>

namespace {
using G = TyXMLParserGroup;
using S = TyXMLParserSymbol;

void Set(TyXMLFrontPos &P, int32_t C, int32_t L) {
    P.C = C;
    P.L = L;
}
} // namespace

CyXMLTextScan::CyXMLTextScan(const Ref<IxTextItems> &TextItems, int32_t MinHead, int32_t MaxTail) {
    Parse(TextItems, MinHead, MaxTail);
}

namespace {
using K = TyXMLFrontNodeKind;

// The node kind of a token group other than the element tags; false for
// groups that make no node.
bool KindOfGroup(int32_t Group, TyXMLFrontNodeKind &Kind) {
    // All groups of a document type map to one kind, so a DOCTYPE with its declarations becomes a
    // single node. When the answer is false, Kind is left untouched and must not be read.
    switch (Group) {
    case +G::COMMENT: Kind = K::xfComment; return true;
    case +G::PI: Kind = K::xfPI; return true;
    case +G::XML: Kind = K::xfXMLDeclaration; return true;
    case +G::XMLModel: Kind = K::xfXMLModel; return true;
    case +G::XMLStylesheet: Kind = K::xfXMLStylesheet; return true;
    case +G::DOCTYPE:
    case +G::DT_DECL:
    case +G::DT_DECL_ATTLIST:
    case +G::DT_DECL_COMMENT:
    case +G::DT_DECL_CONDITIONAL:
    case +G::DT_DECL_ELEMENT:
    case +G::DT_DECL_ENTITY:
    case +G::DT_DECL_NOTATION: Kind = K::xfDoctype; return true;
    case +G::TEXT: Kind = K::xfText; return true;
    case +G::CDATA: Kind = K::xfCDATA; return true;
    case +G::REF_ENTITY: Kind = K::xfEntityReference; return true;
    default: return false;
    }
}

// Reads the attribute tokens of a start tag or declaration into Attributes.
void ReadAttributeToken(int32_t Symbol, const char16_t *Text, int32_t C0, int32_t C1, int32_t Line,
                        std::vector<TyXMLFrontAttribute> &Attributes) {
    // C0 is the token's first column and C1 the one after its last. In <a b="1"> the name head is
    // 4, the value head 7 (after the opening quote) and the value tail 8 (at the closing quote).
    // Quotes belong to the last name read; with no name yet they are ignored. A value that is
    // never closed keeps an invalid tail, which GetXPath checks.
    if (Symbol == +S::ATTRIBUTE_NAME) {
        TyXMLFrontAttribute a;
        a.Name = QString::fromUtf16(Text + C0 - 1, C1 - C0);
        Set(a.NameHead, C0, Line);
        Attributes.push_back(a);
    } else if (!Attributes.empty() && (Symbol == +S::STRING1_V_OPEN || Symbol == +S::STRING2_V_OPEN)) {
        Set(Attributes.back().ValueHead, C1, Line);
    } else if (!Attributes.empty() && (Symbol == +S::STRING1_V_CLOSE || Symbol == +S::STRING2_V_CLOSE)) {
        Set(Attributes.back().ValueTail, C0, Line);
    }
}
} // namespace

// Runs the tokenizer line by line and builds both lists. The stack of open elements gives each new
// node its parent, and an end tag fills in the tail of an element listed earlier.
void CyXMLTextScan::Parse(const Ref<IxTextItems> &TextItems, int32_t MinHead, int32_t MaxTail) {
    const int32_t count = int32_t(TextItems->getCount());
    // A MinHead below 1, such as -1, becomes 1. In a document without lines first is 1 and last is
    // 0, so the loop does not run.
    const int32_t first = std::clamp(MinHead, 1, std::max(count, 1));
    const int32_t last = MaxTail == -1 ? count : std::min(MaxTail, count);
    const Ref<TxXMLParser> parser = New<TxXMLParser>();
    Int64 stackG = XMLParserStackGDocument, stackS = XMLParserStackSDocument;
    // The state at the first line: the one its record keeps, else carried
    // from the document's start.
    int32_t line = 1;
    if (first > 1) {
        const TxItem *item = TextItems->getItems(first);
        if (item->StackG != cNotScanned && item->StackS != cNotScanned) {
            stackG = item->StackG;
            stackS = item->StackS;
            line = first;
        }
    }
    std::vector<int32_t> open;  // indexes of the elements whose end tag is still to come
    int32_t pending = -1;       // the element whose start tag is being read
    int32_t current = -1;       // the node (not an element) being read
    TyXMLFrontPos closeHead, closeNameHead, closeNameTail;
    QString closeName;
    for (; line <= last; ++line) {
        const TxItem *item = TextItems->getItems(line);
        const char16_t *text = LineText(item);
        const bool record = line >= first;
        // The state after the last token of one line starts the next, so a comment or tag that
        // spans lines goes on correctly. A line without tokens passes the state on unchanged.
        for (parser->First(text, line == count, stackG, stackS); !parser->getIsDone(); parser->Next()) {
            stackG = parser->getStackG1();
            stackS = parser->getStackS1();
            // The state is taken over before this test, since skipped lines must still advance it.
            // Tokens whose text is missing have no place in the line and yield no positions.
            if (!record || parser->getTextIsMissing()) continue;
            const int32_t group = parser->getGroup0(), symbol = parser->getSymbol0() & ~XMLParserMissing;
            const int32_t c0 = parser->getOffset0(), c1 = parser->getOffset1();
            // Ends up as the tail of the last recorded token, which GetRangeByXMLAddressWithText
            // compares with the end of a text run.
            Set(_End, c1, line);
            TyXMLFrontNodeKind kind;
            if (KindOfGroup(group, kind)) {
                // A node starts with the token that opens its markup (the
                // declarations of a document type belong to it) and ends
                // with the last token of its group.
                if (current == -1 || _Nodes[size_t(current)].Kind != kind ||
                    (parser->getDeltaUp() && kind != K::xfDoctype)) {
                    // In <!--a--><!--b--> both comments have the same kind, so only the rise in
                    // level at the second opening separates them. A document type is exempt,
                    // because its inner declarations rise as well.
                    TyXMLFrontNode n;
                    n.Kind = kind;
                    Set(n.Head, c0, line);
                    n.Parent = open.empty() ? -1 : open.back();
                    _Nodes.push_back(n);
                    current = int32_t(_Nodes.size()) - 1;
                }
                TyXMLFrontNode &n = _Nodes[size_t(current)];
                // Moves on with every token, so the node ends where its last one does, possibly on
                // a later line.
                Set(n.Tail, c1, line);
                if (kind == K::xfPI && symbol == +S::TAG)
                    n.Name = QString::fromUtf16(text + c0 - 1, c1 - c0);
                else if (kind == K::xfXMLDeclaration || kind == K::xfXMLModel || kind == K::xfXMLStylesheet)
                    ReadAttributeToken(symbol, text, c0, c1, line, n.Attributes);
                continue;
            }
            // A token that makes no such node ends the current one: in x<b/>y the two texts become
            // separate nodes.
            current = -1;
            if (group == +G::ELEMENT_OPEN) {
                // The element enters both lists at its "<", which keeps them in document order.
                // Its node gets no tail here; NodeTail takes that from the element.
                if (symbol == +S::OPEN) {
                    TyXMLFrontElement e;
                    Set(e.Head, c0, line);
                    e.Parent = open.empty() ? -1 : open.back();
                    _Elements.push_back(e);
                    pending = int32_t(_Elements.size()) - 1;
                    TyXMLFrontNode n;
                    n.Head = e.Head;
                    n.Parent = e.Parent;
                    n.Element = pending;
                    _Nodes.push_back(n);
                } else if (pending != -1 && symbol == +S::TAG) {
                    TyXMLFrontElement &e = _Elements[size_t(pending)];
                    Set(e.OpenNameHead, c0, line);
                    Set(e.OpenNameTail, c1, line);
                    e.Name = QString::fromUtf16(text + c0 - 1, c1 - c0);
                } else if (pending != -1 && symbol == +S::CLOSE) {
                    // Only a finished start tag makes the element a parent. One that never gets
                    // its ">" is not put on the stack, and its HeadExtra and Tail stay invalid.
                    Set(_Elements[size_t(pending)].HeadExtra, c1, line);
                    open.push_back(pending);
                    pending = -1;
                } else if (pending != -1 && symbol == +S::CLOSE_SLASH) {
                    // An empty element such as <b/> ends with its own tag and never goes on the
                    // stack, so it has no children and waits for no end tag.
                    TyXMLFrontElement &e = _Elements[size_t(pending)];
                    Set(e.HeadExtra, c1, line);
                    e.Tail = e.HeadExtra;
                    pending = -1;
                } else if (pending != -1) {
                    ReadAttributeToken(symbol, text, c0, c1, line, _Elements[size_t(pending)].Attributes);
                }
            } else if (group == +G::ELEMENT_CLOSE) {
                if (symbol == +S::OPEN_SLASH) {
                    // Marks that the "</" was seen. If the scan begins in the middle of an end
                    // tag, closeHead is invalid and the ">" is ignored.
                    Set(closeHead, c0, line);
                    closeName.clear();
                    closeNameHead = closeNameTail = TyXMLFrontPos();
                } else if (symbol == +S::TAG) {
                    Set(closeNameHead, c0, line);
                    Set(closeNameTail, c1, line);
                    closeName = QString::fromUtf16(text + c0 - 1, c1 - c0);
                } else if (symbol == +S::CLOSE && closeHead.getIsValid()) {
                    // The end tag closes the innermost open element of its
                    // name and everything opened inside it.
                    const auto it = std::find_if(open.rbegin(), open.rend(), [&](int32_t i) {
                        return _Elements[size_t(i)].Name == closeName;
                    });
                    // With a, b and c open, </b> gives b its tail and takes b and c off the stack;
                    // c keeps an invalid tail. If no open element has the name, for instance
                    // because it began before the scanned lines, the end tag is ignored.
                    if (it != open.rend()) {
                        TyXMLFrontElement &e = _Elements[size_t(*it)];
                        Set(e.Tail, c1, line);
                        e.CloseNameHead = closeNameHead;
                        e.CloseNameTail = closeNameTail;
                        // The base of the iterator after it points at the matched element itself,
                        // so that one is erased together with those above it.
                        open.erase(std::next(it).base(), open.end());
                    }
                    closeHead = TyXMLFrontPos();
                }
            }
        }
    }
}

int32_t CyXMLTextScan::IndexAt(const TyXMLFrontPos &P) const {
    // Elements are in the order of their starts, so the last one that holds
    // the position is the innermost.
    for (int32_t i = int32_t(_Elements.size()) - 1; i >= 0; --i) {
        // The head is inside and the tail outside: in <a><b/></a> column 4 belongs to b and column
        // 8 already to a. An element without a tail holds everything after its head.
        const TyXMLFrontElement &e = _Elements[size_t(i)];
        if (e.Head <= P && (!e.Tail.getIsValid() || P < e.Tail)) return i;
    }
    return -1;
}

// The pointer leads into this scan's own list and must not outlive the scan.
const TyXMLFrontElement *CyXMLTextScan::ElementAt(int32_t C, int32_t L) const {
    const int32_t i = IndexAt(TyXMLFrontPos{C, L});
    return i == -1 ? nullptr : &_Elements[size_t(i)];
}

// Tests the names only, not the whole tags. Both ends count, so in <a> columns 2 and 3 both hit
// and a caret right after the name still finds it. Hit says which of the two tags it was, and is
// xmlNone when null is returned.
const TyXMLFrontElement *CyXMLTextScan::ElementByName(int32_t C, int32_t L, TyXMLFrontHit &Hit) const {
    const TyXMLFrontPos p{C, L};
    Hit = TyXMLFrontHit::xmlNone;
    for (const TyXMLFrontElement &e : _Elements) {
        if (e.OpenNameHead.getIsValid() && e.OpenNameHead <= p && p <= e.OpenNameTail) {
            Hit = TyXMLFrontHit::xmlOpenTagName;
            return &e;
        }
        if (e.CloseNameHead.getIsValid() && e.CloseNameHead <= p && p <= e.CloseNameTail) {
            Hit = TyXMLFrontHit::xmlCloseTagName;
            return &e;
        }
    }
    return nullptr;
}

// Asks whether some element begins exactly at the position, not whether the position is inside
// one.
bool CyXMLTextScan::IsHeadOfCurrentElement(int32_t C, int32_t L) const {
    const TyXMLFrontPos p{C, L};
    return std::any_of(_Elements.begin(), _Elements.end(), [&](const TyXMLFrontElement &e) { return e.Head == p; });
}

bool CyXMLTextScan::IsTailOfCurrentElement(int32_t C, int32_t L) const {
    const TyXMLFrontPos p{C, L};
    // All elements are searched, because a tail lies outside its own element and IndexAt would
    // give the enclosing one there.
    return std::any_of(_Elements.begin(), _Elements.end(), [&](const TyXMLFrontElement &e) { return e.Tail == p; });
}

static void Answer(const TyXMLFrontPos &P, int32_t &Char, int32_t &Line) {
    Char = P.C;
    Line = P.L;
}

void CyXMLTextScan::GetHeadOfCurrentElement(int32_t C, int32_t L, int32_t &Char, int32_t &Line) const {
    // With no element at the position the answer is an invalid position, not an unchanged one; the
    // three queries below do the same.
    const int32_t i = IndexAt(TyXMLFrontPos{C, L});
    Answer(i == -1 ? TyXMLFrontPos() : _Elements[size_t(i)].Head, Char, Line);
}

void CyXMLTextScan::GetTailOfCurrentElement(int32_t C, int32_t L, int32_t &Char, int32_t &Line) const {
    const int32_t i = IndexAt(TyXMLFrontPos{C, L});
    // An element whose end tag was not seen also answers with an invalid position.
    Answer(i == -1 ? TyXMLFrontPos() : _Elements[size_t(i)].Tail, Char, Line);
}

void CyXMLTextScan::GetHeadOfCurrentParentElement(int32_t C, int32_t L, int32_t &Char, int32_t &Line) const {
    const int32_t i = IndexAt(TyXMLFrontPos{C, L});
    // A top-level element has no parent and is answered like a position outside all elements.
    const int32_t p = i == -1 ? -1 : _Elements[size_t(i)].Parent;
    Answer(p == -1 ? TyXMLFrontPos() : _Elements[size_t(p)].Head, Char, Line);
}

void CyXMLTextScan::GetTailOfCurrentParentElement(int32_t C, int32_t L, int32_t &Char, int32_t &Line) const {
    const int32_t i = IndexAt(TyXMLFrontPos{C, L});
    const int32_t p = i == -1 ? -1 : _Elements[size_t(i)].Parent;
    Answer(p == -1 ? TyXMLFrontPos() : _Elements[size_t(p)].Tail, Char, Line);
}

// ---------------------------------------------------------------------------
// Nodes by address, and the XPath of a position.

TyXMLFrontPos CyXMLTextScan::NodeTail(const TyXMLFrontNode &Node) const {
    // An element's tail becomes known only at its end tag, long after its node was listed, so it
    // is kept in one place, the element.
    return Node.Element == -1 ? Node.Tail : _Elements[size_t(Node.Element)].Tail;
}

namespace {
// Siblings an address counts: the XML declaration and the document type
// take no place, as in addresses made from a DOM.
bool IsCounted(const TyXMLFrontNode &Node) {
    return !Node.getIsText() && Node.Kind != K::xfXMLDeclaration && Node.Kind != K::xfDoctype;
}
} // namespace

// Goes down one level per address entry, counting siblings from 1. In <a>x<b/><!--c--></a> the
// address 1, 2 leads to the comment, for x takes no place; as a text address 1, 1 leads to x.
// Null, an empty address, one made without regard to sibling text, or an entry with no match gives
// -1.
int32_t CyXMLTextScan::NodeByXMLAddressWithText(const Ref<IyXMLAddress> &XMLAddressWithText) const {
    if (!XMLAddressWithText || XMLAddressWithText->getIgnoreSiblingText()) return -1;
    const Ref<IyFastIntegerList> address = XMLAddressWithText->getAddress();
    const int32_t n = address ? address->getCount() : 0;
    const bool isText = XMLAddressWithText->getIsTextNode();
    int32_t parent = -1;
    int32_t found = -1;
    for (int32_t depth = 0; depth < n; ++depth) {
        const int32_t entry = address->getValues(depth);
        const bool last = depth == n - 1;
        int32_t counted = 0;
        found = -1;
        bool inRun = false;
        for (int32_t i = 0; i < int32_t(_Nodes.size()) && found == -1; ++i) {
            const TyXMLFrontNode &node = _Nodes[size_t(i)];
            if (node.Parent != parent) continue;
            if (node.getIsText()) {
                // A run of text, character data and references counts only
                // as the node a text address ends in.
                if (!inRun && last && isText && counted + 1 == entry) found = i;
                // Only the first node of a run is compared, so x&amp;y is found at its x.
                inRun = true;
                continue;
            }
            // Nodes that take no place still end a run of text.
            inRun = false;
            if (IsCounted(node) && ++counted == entry) found = i;
        }
        if (found == -1) return -1;
        if (!last) {
            // Only elements have children; an address that continues below a comment, say, matches
            // nothing.
            if (_Nodes[size_t(found)].Element == -1) return -1;
            parent = _Nodes[size_t(found)].Element;
        }
    }
    return found;
}

bool CyXMLTextScan::GetHeadOfElementByXMLAddressWithText(const Ref<IyXMLAddress> &XMLAddressWithText, int32_t &Char,
                                                      int32_t &Line) const {
    const int32_t i = NodeByXMLAddressWithText(XMLAddressWithText);
    Answer(i == -1 ? TyXMLFrontPos() : _Nodes[size_t(i)].Head, Char, Line);
    return i != -1;
}

bool CyXMLTextScan::GetRangeByXMLAddressWithText(const Ref<IyXMLAddress> &XMLAddressWithText, TyXMLFrontPos &Head,
                                              TyXMLFrontPos &Tail) const {
    // Cleared first, so that both are invalid whenever the result is false.
    Head = Tail = TyXMLFrontPos();
    const int32_t i = NodeByXMLAddressWithText(XMLAddressWithText);
    if (i == -1) return false;
    const TyXMLFrontNode &node = _Nodes[size_t(i)];
    TyXMLFrontPos tail = NodeTail(node);
    if (node.getIsText()) {
        // The run goes on over the adjacent text siblings; one that reaches
        // the end of the document has no end to select to.
        for (size_t j = size_t(i) + 1; j < _Nodes.size() && _Nodes[j].getIsText() && _Nodes[j].Parent == node.Parent;
             ++j)
            tail = _Nodes[j].Tail;
        if (tail == _End) return false;
    }
    // An element without an end tag in the scanned lines has no range, so the call fails.
    if (!node.Head.getIsValid() || !tail.getIsValid()) return false;
    Head = node.Head;
    Tail = tail;
    return true;
}

// Builds the path from element names, without sibling numbers, and adds a step for a comment or
// processing instruction and one for an attribute under the position. Outside everything the path
// is empty.
QString CyXMLTextScan::GetXPath(int32_t C, int32_t L, const Ref<IyXMLPrefixMappings> &PrefixMappings,
                             const QString &PrefixDefaultNamespace) const {
    const TyXMLFrontPos p{C, L};
    // The node under the position: the innermost element that holds it, or
    // a node of another kind inside that element.
    const int32_t element = IndexAt(p);
    const TyXMLFrontNode *other = nullptr;
    for (const TyXMLFrontNode &node : _Nodes)
        if (node.Element == -1 && node.Parent == element && node.Head <= p && p < node.Tail) other = &node;

    const bool defaultNamespace = PrefixMappings && !PrefixMappings->getNamespaceURIByPrefix(QString()).isEmpty();
    QString path;
    // Walks from the innermost element outwards and puts each step in front. Under a default
    // namespace with the prefix d, b inside a gives /d:a/d:b; a name that already has a prefix
    // stays as it is.
    for (int32_t i = element; i != -1; i = _Elements[size_t(i)].Parent) {
        const QString &name = _Elements[size_t(i)].Name;
        if (!name.contains(u':') && defaultNamespace && !PrefixDefaultNamespace.isEmpty())
            path.prepend(u'/' + PrefixDefaultNamespace + u':' + name);
        else
            path.prepend(u'/' + name);
    }
    const std::vector<TyXMLFrontAttribute> *attributes = nullptr;
    if (other) {
        switch (other->Kind) {
        case K::xfComment: path += QStringLiteral("/comment()"); break;
        case K::xfPI: path += QStringLiteral("/processing-instruction(\"%1\")").arg(other->Name); break;
        case K::xfXMLModel: path += QStringLiteral("/processing-instruction(\"xml-model\")"); break;
        case K::xfXMLStylesheet: path += QStringLiteral("/processing-instruction(\"xml-stylesheet\")"); break;
        default: break;  // text, character data, references, the declaration: no step
        }
        // For text this list is empty, so no attribute step is added. Inside the XML declaration
        // the path can be an attribute step alone, such as /@version.
        attributes = &other->Attributes;
    } else if (element != -1) {
        const TyXMLFrontElement &e = _Elements[size_t(element)];
        // Attributes matter only while the position is in the start tag; in the content after
        // HeadExtra they are not searched. An unfinished tag has no such bound.
        if (!e.HeadExtra.getIsValid() || p < e.HeadExtra) attributes = &e.Attributes;
    }
    // The attribute whose name, "=" or value holds the position.
    if (attributes)
        for (const TyXMLFrontAttribute &a : *attributes)
            if (a.NameHead <= p && (a.ValueTail.getIsValid() ? p <= a.ValueTail
                                                   : p <= TyXMLFrontPos{a.NameHead.C + int32_t(a.Name.size()), a.NameHead.L})) {
                // In <a b="1"> columns 4 to 8 all give /a/@b. If the value is not closed, only the
                // name and the place right after it count.
                path += QStringLiteral("/@") + a.Name;
                break;
            }
    return path;
}
