#pragma once
// The grammar as a tree of the writer's own, for a builder that makes its
// grammar by the hundred thousand nodes: names kept once, nodes, attributes
// and texts in blocks freed together, values already in the tree read where
// they stand. Flush finishes it and writes the bytes libxml2's writer would
// give for the same tree; the DOM is made from it only when asked for.

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class IyOutputStream;
template <class T> class Ref;

// A value as written, and whether it is written as it stands: most hold no
// character to escape, and a grammar writes each of them many times.
struct TyGrammarText {
    std::string_view Value;
    bool Plain;
};

struct TyGrammarAttribute {
    const char *name;
    TyGrammarText Text;
    TyGrammarAttribute *next;
};

// Field names as libxml2's, so that Flush's steps read both trees alike.
struct TyGrammarNode {
    // Null for the document above the root.
    const char *name = nullptr;
    TyGrammarNode *parent = nullptr;
    TyGrammarNode *children = nullptr;
    TyGrammarNode *last = nullptr;
    TyGrammarNode *prev = nullptr;
    TyGrammarNode *next = nullptr;
    TyGrammarAttribute *properties = nullptr;
    TyGrammarAttribute *lastProperty = nullptr;
    // Taken out of the document, itself or with an ancestor.
    bool Left = false;
};

// Raises QuintleException "The grammar cannot be finished."
[[noreturn]] void RaiseXMLSyntaxCannotFinish();

// Blocks of items handed out one by one and freed together.
template <class T> class TyGrammarArena {
public:
    T *Make() {
        if (_Used == cBlock || _Blocks.empty()) {
            _Blocks.push_back(std::make_unique<T[]>(cBlock));
            _Used = 0;
        }
        return &_Blocks.back()[_Used++];
    }

private:
    static constexpr size_t cBlock = 2048;
    std::vector<std::unique_ptr<T[]>> _Blocks;
    size_t _Used = 0;
};

class TyCompactGrammarTree {
public:
    using TyNode = TyGrammarNode;
    using TyKeyedNodes = std::vector<std::pair<std::string_view, TyNode *>>;

    // Takes Doc's grammar, whose texts it reads in place, so Doc must stay
    // as it is while this tree lives; false when Doc holds anything but
    // plain elements with plain attributes, which only libxml2's writer
    // writes as it should.
    bool Take(xmlDocPtr Doc);

    TyNode *Root() const { return _Document->children; }
    // The section of the grammar by its name (a child of the root).
    TyNode *Section(const char *Name) const;
    // A new element Name as Parent's last child.
    TyNode *AppendNew(TyNode *Parent, const char *Name) {
        TyNode *node = New(Name);
        Link(Parent, node);
        return node;
    }
    // A copy of Node, with its descendants when Deep, as Parent's last child.
    TyNode *AppendCopy(TyNode *Parent, const TyNode *Node, bool Deep) {
        TyNode *copy = Copy(Node, Deep);
        Link(Parent, copy);
        return copy;
    }
    // A new element Name in Old's place; Old leaves the tree.
    TyNode *ReplaceByNew(TyNode *Old, const char *Name);
    // A new element Name in Node's place, with Node as its child.
    TyNode *WrapIn(TyNode *Node, const char *Name);
    void Remove(TyNode *Node) {
        if (!Node->parent)
            return;
        Unlink(Node);
        Leave(Node);
    }
    void ReplaceByChildren(TyNode *Node);
    // Adds the attribute after the node's others; the node has none of
    // that name yet. The value is cut at a null character, as the DOM's.
    void AddAttribute(TyNode *Node, const char *Name, const QString &Value) {
        AddAttribute(Node, Intern(Name), Text(Value));
    }
    // Sets the attribute in its place, or adds it after the others.
    void SetAttribute(TyNode *Node, const char *Name, const QString &Value);
    void RemoveAttribute(TyNode *Node, const char *Name);
    // Puts Parent's children in the order of Items, which holds each of them once.
    void Order(TyNode *Parent, const TyKeyedNodes &Items);
    // Counts the nodes taken out so far: while it stands still, a list of
    // nodes found in the document is still all in it.
    uint64_t Removals() const { return _Removals; }
    bool HasLeft(const TyNode *Node) const { return Node->Left; }
    // The grammar file's bytes.
    QByteArray Save() const;
    void Save(const Ref<IyOutputStream> &Stream) const;

    // The bytes of libxml2's writer for a plain tree (see Take).
    static void AppendEscaped(std::string &Out, std::string_view Value);
    static void AppendDeclaration(std::string &Out, std::string_view Version);
    // The root of a document that holds one element and at most the XML
    // declaration the DOM keeps, with a version that can be written
    // plainly; null for any other.
    static xmlNodePtr PlainRoot(xmlDocPtr Doc);
    static std::string_view VersionOf(xmlDocPtr Doc);

private:
    // The grammar file's bytes after Out's; Piece, when given, takes them
    // over whenever a piece is full.
    void Write(std::string &Out, const std::function<void(std::string &)> &Piece) const;
    static constexpr size_t cPiece = size_t(1) << 18;
    // The one copy of a name; the names of a grammar are few. Name's text
    // stays as it is for the life of the tree (a literal or the DOM's own),
    // so a name met again at the same place is known without a comparison.
    const char *Intern(const char *Name);
    TyGrammarText Text(const QString &Value);
    static TyGrammarText TextOf(std::string_view Value);
    TyNode *New(const char *Name) {
        TyNode *node = _Nodes.Make();
        node->name = Intern(Name);
        return node;
    }
    void AddAttribute(TyNode *Node, const char *Name, TyGrammarText Value);
    TyNode *Copy(const TyNode *Node, bool Deep);
    // Node, in no tree, as Parent's last child.
    static void Link(TyNode *Parent, TyNode *Node) {
        Node->parent = Parent;
        Node->prev = Parent->last;
        Node->next = nullptr;
        if (Parent->last)
            Parent->last->next = Node;
        else
            Parent->children = Node;
        Parent->last = Node;
    }
    // Node, in no tree, as Place's previous sibling.
    static void LinkBefore(TyNode *Place, TyNode *Node);
    static void Unlink(TyNode *Node);
    void Leave(TyNode *Node);

    TyGrammarArena<TyNode> _Nodes;
    TyGrammarArena<TyGrammarAttribute> _Attributes;
    std::array<std::vector<const char *>, 256> _Names;
    std::array<std::pair<const char *, const char *>, 64> _RecentNames{};
    // The texts of values given again, as the builders give their names
    // and annotations: the value holds its characters for the entry's life.
    struct TySharedText {
        QString Value;
        TyGrammarText Text;
    };
    std::unordered_map<const void *, TySharedText> _SharedTexts;
    std::deque<std::string> _NameTexts;
    // Texts given here; the others stand in the DOM's tree.
    std::vector<std::unique_ptr<char[]>> _Texts;
    // The free end of the block short texts go to.
    char *_TextsAt = nullptr;
    size_t _TextsFree = 0;
    std::string _Version;
    TyNode *_Document = nullptr;
    uint64_t _Removals = 0;
};
