/*
 * Holds a grammar as linked nodes that are freed together with the tree, lets a builder rearrange
 * it, and writes it out as XML. Take fills the tree from a libxml2 document and must succeed
 * before the tree is used, since Root reads the document node it makes. Edits keep sibling chains
 * and first and last pointers in step through Link, LinkBefore and Unlink, while Leave marks what
 * was taken out. Names pass through Intern and new values through Text, so Write can append stored
 * bytes directly.
 */
#include "XMLSyntax/XMLSyntaxGrammarTree_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/Streams_y.h"

#include <cstring>

namespace {

const ResourceString SGrammarTreeCannotFinish("XMLSyntaxWriter_xT", "The grammar cannot be finished.");

bool IsNamedGrammarTree(const TyGrammarNode *Node, const char *Name) {
    return Node->name && Node->name[0] == Name[0] && std::strcmp(Node->name, Name) == 0;
}

TyGrammarAttribute *FindGrammarTreeAttribute(const TyGrammarNode *Node, const char *Name) {
    for (TyGrammarAttribute *a = Node->properties; a; a = a->next)
        if (a->name[0] == Name[0] && std::strcmp(a->name, Name) == 0)
            return a;
    return nullptr;
}

} // namespace

void RaiseXMLSyntaxCannotFinish() { throw QuintleException(SGrammarTreeCannotFinish.get()); }

// A false return can leave part of the tree built, so the tree must not be used after it.
// Attribute values are not copied but remain views into Doc's text nodes.
bool TyCompactGrammarTree::Take(xmlDocPtr Doc) {
    const xmlNodePtr root = PlainRoot(Doc);
    if (!root)
        return false;
    _Version = VersionOf(Doc);
    _Document = _Nodes.Make();
    // Iterative: a grammar's models nest as deep as the schema's patterns.
    xmlNodePtr from = root;
    // parent is the tree's counterpart of from's parent and moves with it. For a root a holding b
    // and c, both are linked under a; then the climb from c reaches a and the walk ends.
    TyNode *parent = _Document;
    for (;;) {
        // Text, comments and CDATA sections are not elements, and a TyGrammarNode has no room for
        // a namespace, so each of these ends the attempt.
        if (from->type != XML_ELEMENT_NODE || from->ns || from->nsDef)
            return false;
        TyNode *node = New(reinterpret_cast<const char *>(from->name));
        Link(parent, node);
        for (xmlAttrPtr a = from->properties; a; a = a->next) {
            const xmlNodePtr text = a->children;
            // An entity reference adds further children or one of another type; only a missing
            // value or a single text node can be read as one view.
            if (a->ns || (text && (text->next || text->type != XML_TEXT_NODE)))
                return false;
            AddAttribute(node, Intern(reinterpret_cast<const char *>(a->name)),
                         TextOf(text && text->content ? std::string_view(reinterpret_cast<const char *>(text->content))
                                                      : std::string_view()));
        }
        if (from->children) {
            from = from->children;
            parent = node;
            continue;
        }
        while (from != root && !from->next) {
            from = from->parent;
            parent = parent->parent;
        }
        if (from == root)
            return true;
        from = from->next;
    }
}

TyGrammarNode *TyCompactGrammarTree::Section(const char *Name) const {
    for (TyNode *c = Root()->children; c; c = c->next)
        if (IsNamedGrammarTree(c, Name))
            return c;
    RaiseXMLSyntaxCannotFinish();
}

// Old's children stay under it and are marked as left with it. The new node starts empty, and when
// Old has no parent it is returned unlinked.
TyGrammarNode *TyCompactGrammarTree::ReplaceByNew(TyNode *Old, const char *Name) {
    TyNode *node = New(Name);
    if (Old->parent) {
        LinkBefore(Old, node);
        Unlink(Old);
    }
    Leave(Old);
    return node;
}

// Node must have a parent. The wrapper goes in while Node still marks the place; unlinking Node
// first would lose the position. Node does not count as removed.
TyGrammarNode *TyCompactGrammarTree::WrapIn(TyNode *Node, const char *Name) {
    TyNode *wrapper = New(Name);
    LinkBefore(Node, wrapper);
    Unlink(Node);
    Link(wrapper, Node);
    return wrapper;
}

// Each child goes directly before Node, which keeps their order: a, Node(b, c), d becomes a, b, c,
// d. They move before Remove, which would otherwise mark them as left too.
void TyCompactGrammarTree::ReplaceByChildren(TyNode *Node) {
    for (TyNode *c = Node->children, *next; c; c = next) {
        // Unlink clears c's next, so it is read beforehand.
        next = c->next;
        Unlink(c);
        LinkBefore(Node, c);
    }
    Remove(Node);
}

void TyCompactGrammarTree::SetAttribute(TyNode *Node, const char *Name, const QString &Value) {
    if (TyGrammarAttribute *a = FindGrammarTreeAttribute(Node, Name))
        a->Text = Text(Value);
    else
        AddAttribute(Node, Intern(Name), Text(Value));
}

void TyCompactGrammarTree::RemoveAttribute(TyNode *Node, const char *Name) {
    TyGrammarAttribute *before = nullptr;
    for (TyGrammarAttribute *a = Node->properties; a; before = a, a = a->next) {
        if (std::strcmp(a->name, Name) != 0)
            continue;
        (before ? before->next : Node->properties) = a->next;
        // Without this the next AddAttribute would append to the detached attribute, and the new
        // one would never be written.
        if (Node->lastProperty == a)
            Node->lastProperty = before;
        return;
    }
}

// Link sets parent, prev and next afresh, so clearing the two ends is enough to drop the old
// chain. A child missing from Items would vanish without being marked as left.
void TyCompactGrammarTree::Order(TyNode *Parent, const TyKeyedNodes &Items) {
    Parent->children = Parent->last = nullptr;
    for (const auto &[key, node] : Items)
        Link(Parent, node);
}

QByteArray TyCompactGrammarTree::Save() const {
    std::string bytes;
    bytes.reserve(size_t(1) << 20);
    Write(bytes, nullptr);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

void TyCompactGrammarTree::Save(const Ref<IyOutputStream> &Stream) const {
    // Handed on in pieces: a grammar of many megabytes is never held twice.
    std::string bytes;
    // Write checks the size only before a start tag, so the text can run past cPiece; the extra
    // 4096 bytes are room for that.
    bytes.reserve(cPiece + (size_t(1) << 12));
    const auto write = [&Stream](std::string &Bytes) {
        Stream->Write(Bytes.data(), qsizetype(Bytes.size()));
        Bytes.clear();
    };
    Write(bytes, write);
    write(bytes);
}

// Works on UTF-8 bytes: those of a multi-byte character are all 0x80 or above, so none is taken
// for a special one. For a<b, the run a is copied at i = 1, then the escape, and the tail b
// follows from run = 2.
void TyCompactGrammarTree::AppendEscaped(std::string &Out, std::string_view Value) {
    static constexpr std::array<bool, 256> cSpecial = [] {
        std::array<bool, 256> special{};
        // TextOf tests for the same seven characters; the lists must agree, or a value marked
        // Plain would be written unescaped.
        for (const char c : std::string_view("\n\r\t\"<>&"))
            special[uint8_t(c)] = true;
        return special;
    }();
    // Runs without a character to escape, as most values are whole, go in
    // with one copy.
    size_t run = 0;
    for (size_t i = 0; i < Value.size(); ++i) {
        if (!cSpecial[uint8_t(Value[i])])
            continue;
        Out.append(Value.data() + run, i - run);
        run = i + 1;
        switch (Value[i]) {
        case '\n':
            Out.append("&#10;");
            break;
        case '\r':
            Out.append("&#13;");
            break;
        case '\t':
            Out.append("&#9;");
            break;
        case '"':
            Out.append("&quot;");
            break;
        case '<':
            Out.append("&lt;");
            break;
        case '>':
            Out.append("&gt;");
            break;
        default:
            Out.append("&amp;");
            break;
        }
    }
    Out.append(Value.data() + run, Value.size() - run);
}

void TyCompactGrammarTree::AppendDeclaration(std::string &Out, std::string_view Version) {
    Out.append("<?xml version=\"").append(Version).append("\" encoding=\"UTF-8\"?>\n");
}

xmlNodePtr TyCompactGrammarTree::PlainRoot(xmlDocPtr Doc) {
    xmlNodePtr root = nullptr;
    for (xmlNodePtr c = Doc->children; c; c = c->next) {
        if (c->type == XML_PI_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar *>("xml")))
            continue; // the declaration the DOM keeps, written by the writers instead
        if (c->type != XML_ELEMENT_NODE || root)
            return nullptr;
        root = c;
    }
    // AppendDeclaration writes the version between double quotes without escaping it.
    if (VersionOf(Doc).find('"') != std::string_view::npos)
        return nullptr;
    return root;
}

std::string_view TyCompactGrammarTree::VersionOf(xmlDocPtr Doc) {
    return Doc->version ? std::string_view(reinterpret_cast<const char *>(Doc->version)) : std::string_view("1.0");
}

// Walks depth first, writing a start tag on arrival and the end tag on the climb back; an element
// without children is closed at once. No indentation is added, only a line break at the very end.
void TyCompactGrammarTree::Write(std::string &Out, const std::function<void(std::string &)> &Piece) const {
    AppendDeclaration(Out, _Version);
    // Iterative: a grammar's models nest as deep as the schema's patterns.
    const TyNode *top = Root();
    const TyNode *node = top;
    for (;;) {
        if (Piece && Out.size() >= cPiece)
            Piece(Out);
        Out += '<';
        Out.append(node->name);
        for (const TyGrammarAttribute *a = node->properties; a; a = a->next) {
            Out += ' ';
            Out.append(a->name).append("=\"");
            if (a->Text.Plain)
                Out.append(a->Text.Value);
            else
                AppendEscaped(Out, a->Text.Value);
            Out += '"';
        }
        if (node->children) {
            Out += '>';
            node = node->children;
            continue;
        }
        Out.append("/>");
        // Up through the parents whose last child this was.
        while (node != top && !node->next) {
            node = node->parent;
            Out.append("</").append(node->name) += '>';
        }
        if (node == top)
            break;
        node = node->next;
    }
    Out += '\n';
}

// Looks by address first, then by text among the names with the same first byte. Address 0x1008
// uses slot (0x1008 >> 3) % 64 = 1; another address in that slot merely replaces the entry.
const char *TyCompactGrammarTree::Intern(const char *Name) {
    auto &recent = _RecentNames[(reinterpret_cast<uintptr_t>(Name) >> 3) % _RecentNames.size()];
    if (recent.first == Name)
        return recent.second;
    std::vector<const char *> &known = _Names[uint8_t(Name[0])];
    const char *interned = nullptr;
    for (const char *k : known)
        if (std::strcmp(k, Name) == 0) {
            interned = k;
            break;
        }
    // A deque does not move its strings as it grows, so the c_str pointers already handed out stay
    // valid.
    if (!interned)
        interned = known.emplace_back(_NameTexts.emplace_back(Name).c_str());
    recent = {Name, interned};
    return interned;
}

TyGrammarText TyCompactGrammarTree::TextOf(std::string_view Value) {
    for (const char c : Value)
        if (c == '\n' || c == '\r' || c == '\t' || c == '"' || c == '<' || c == '>' || c == '&')
            return {Value, false};
    return {Value, true};
}

// Shared values are found by the address of their characters. The stored QString keeps that buffer
// alive, and a change to another copy detaches it first, so the address is not reused for other
// text.
TyGrammarText TyCompactGrammarTree::Text(const QString &Value) {
    // Long values are mostly given again: a name, a type name or an
    // annotation, each kept once by its builder.
    const bool shareable = Value.size() >= 16;
    if (shareable) {
        const auto known = _SharedTexts.find(Value.constData());
        if (known != _SharedTexts.end() && known->second.Value.size() == Value.size())
            return known->second.Text;
    }
    constexpr size_t block = size_t(1) << 16;
    // Most values are ASCII, copied here without a buffer between.
    const char16_t *from = reinterpret_cast<const char16_t *>(Value.constData());
    const size_t count = size_t(Value.size());
    size_t ascii = 0;
    while (ascii < count && from[ascii] != 0 && from[ascii] < 0x80)
        ++ascii;
    QByteArray bytes;
    if (ascii < count) {
        bytes = Value.toUtf8();
        // As the DOM reads it, a value ends at a null character.
        bytes.truncate(qsizetype(std::strlen(bytes.constData())));
    }
    const size_t size = ascii < count ? size_t(bytes.size()) : count;
    char *to;
    // A value over 16384 bytes gets its own allocation, leaving the current block's free end in
    // use; changing blocks thus wastes less than 16384 bytes.
    if (size > block / 4) {
        to = _Texts.emplace_back(std::make_unique<char[]>(size)).get();
    } else {
        if (_TextsFree < size) {
            _TextsAt = _Texts.emplace_back(std::make_unique<char[]>(block)).get();
            _TextsFree = block;
        }
        to = _TextsAt;
        _TextsAt += size;
        _TextsFree -= size;
    }
    if (ascii < count)
        std::memcpy(to, bytes.constData(), size);
    else
        for (size_t i = 0; i < size; ++i)
            to[i] = char(from[i]);
    const TyGrammarText text = TextOf(std::string_view(to, size));
    if (shareable)
        _SharedTexts.insert_or_assign(Value.constData(), TySharedText{Value, text});
    return text;
}

void TyCompactGrammarTree::AddAttribute(TyNode *Node, const char *Name, TyGrammarText Value) {
    TyGrammarAttribute *a = _Attributes.Make();
    *a = {Name, Value, nullptr};
    if (Node->lastProperty)
        Node->lastProperty->next = a;
    else
        Node->properties = a;
    Node->lastProperty = a;
}

// Names and texts are shared with Node, not duplicated. The copy is unlinked and its Left is false
// even when Node has left the tree. A deep copy recurses once per level.
TyGrammarNode *TyCompactGrammarTree::Copy(const TyNode *Node, bool Deep) {
    TyNode *copy = _Nodes.Make();
    copy->name = Node->name;
    for (const TyGrammarAttribute *a = Node->properties; a; a = a->next)
        AddAttribute(copy, a->name, a->Text);
    if (Deep)
        for (const TyNode *c = Node->children; c; c = c->next)
            Link(copy, Copy(c, true));
    return copy;
}

void TyCompactGrammarTree::LinkBefore(TyNode *Place, TyNode *Node) {
    Node->parent = Place->parent;
    Node->prev = Place->prev;
    Node->next = Place;
    if (Place->prev)
        Place->prev->next = Node;
    else
        Place->parent->children = Node;
    Place->prev = Node;
}

// The cleared parent is what makes a second Remove do nothing. Node's own children stay attached.
void TyCompactGrammarTree::Unlink(TyNode *Node) {
    TyNode *parent = Node->parent;
    if (Node->prev)
        Node->prev->next = Node->next;
    else
        parent->children = Node->next;
    if (Node->next)
        Node->next->prev = Node->prev;
    else
        parent->last = Node->prev;
    Node->parent = Node->prev = Node->next = nullptr;
}

// Descendants keep their parent links, so only Left tells that they are out of the document.
// Removing a node with two leaf children raises _Removals by 3.
void TyCompactGrammarTree::Leave(TyNode *Node) {
    ++_Removals;
    Node->Left = true;
    for (TyNode *c = Node->children; c; c = c->next)
        Leave(c);
}
