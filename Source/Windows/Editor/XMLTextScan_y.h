#pragma once
// The elements of an editor's XML text as the tokenizer finds them: where
// each start tag begins and ends, where its end tag ends, where both names
// lie, and which element holds it; and every other node (comments,
// instructions, text runs) in document order. The structural lookups of the
// editor (element navigation, selection by address, the XPath of the caret,
// the matching-tag highlighter) ask this.

#include "Text/TextItems_xI.h"
#include "XML/XMLAddress_y.h"
#include "XML/XMLPrefixMappings_y.h"

// A position (column, line), both from 1; -1 when absent.
struct TyXMLFrontPos {
    int32_t C = -1;
    int32_t L = -1;
    bool getIsValid() const { return C != -1 && L != -1; }
    friend bool operator==(const TyXMLFrontPos &, const TyXMLFrontPos &) = default;
    friend bool operator<(const TyXMLFrontPos &A, const TyXMLFrontPos &B) {
        return A.L != B.L ? A.L < B.L : A.C < B.C;
    }
    friend bool operator<=(const TyXMLFrontPos &A, const TyXMLFrontPos &B) { return !(B < A); }
};

struct TyXMLFrontAttribute {
    QString Name;
    TyXMLFrontPos NameHead;
    TyXMLFrontPos ValueHead, ValueTail;  // the value without its quotes
};

struct TyXMLFrontElement {
    QString Name;
    std::vector<TyXMLFrontAttribute> Attributes;
    TyXMLFrontPos Head;       // the "<" of the start tag
    TyXMLFrontPos HeadExtra;  // just after the start tag
    TyXMLFrontPos Tail;       // just after the end tag (the empty tag's end); absent while unclosed
    TyXMLFrontPos OpenNameHead, OpenNameTail;    // the name in the start tag
    TyXMLFrontPos CloseNameHead, CloseNameTail;  // the name in the end tag; absent without one
    int32_t Parent = -1;      // index of the element that holds it
};

enum class TyXMLFrontNodeKind {
    xfElement,
    xfComment,
    xfPI,
    xfXMLDeclaration,
    xfXMLModel,
    xfXMLStylesheet,
    xfDoctype,
    xfText,
    xfCDATA,
    xfEntityReference
};

// A node of the text in document order. An element's extent is that of its
// element record; the others run from Head to Tail (one past their end).
struct TyXMLFrontNode {
    TyXMLFrontNodeKind Kind = TyXMLFrontNodeKind::xfElement;
    TyXMLFrontPos Head, Tail;
    int32_t Parent = -1;   // index of the element that holds it
    int32_t Element = -1;  // an element's index among the elements
    QString Name;          // the target of an instruction
    std::vector<TyXMLFrontAttribute> Attributes;  // pseudo-attributes of the declaration and instructions
    bool getIsText() const {
        return Kind == TyXMLFrontNodeKind::xfText || Kind == TyXMLFrontNodeKind::xfCDATA ||
               Kind == TyXMLFrontNodeKind::xfEntityReference;
    }
};

// Which name of an element a position lies in.
enum class TyXMLFrontHit { xmlNone, xmlOpenTagName, xmlCloseTagName };

class CyXMLTextScan {
public:
    // The elements whose start tags lie in lines MinHead..MaxTail (-1: to
    // the end); an end tag beyond MaxTail is not seen.
    explicit CyXMLTextScan(const Ref<IxTextItems> &TextItems, int32_t MinHead = 1, int32_t MaxTail = -1);

    bool IsHeadOfCurrentElement(int32_t C, int32_t L) const;
    bool IsTailOfCurrentElement(int32_t C, int32_t L) const;
    // Char and Line -1 when not found.
    void GetHeadOfCurrentElement(int32_t C, int32_t L, int32_t &Char, int32_t &Line) const;
    void GetTailOfCurrentElement(int32_t C, int32_t L, int32_t &Char, int32_t &Line) const;
    void GetHeadOfCurrentParentElement(int32_t C, int32_t L, int32_t &Char, int32_t &Line) const;
    void GetTailOfCurrentParentElement(int32_t C, int32_t L, int32_t &Char, int32_t &Line) const;

    // The innermost element that holds the position (its head included, its
    // tail not); null when none.
    const TyXMLFrontElement *ElementAt(int32_t C, int32_t L) const;
    // The element one of whose names holds the position (both ends of the
    // name included), and which name.
    const TyXMLFrontElement *ElementByName(int32_t C, int32_t L, TyXMLFrontHit &Hit) const;
    const std::vector<TyXMLFrontElement> &getElements() const { return _Elements; }
    const std::vector<TyXMLFrontNode> &getNodes() const { return _Nodes; }

    // The node an address with text names (its entries count elements,
    // comments and instructions per level; a text address's last entry is one
    // more than the non-text siblings before the run): its index among the
    // nodes, -1 when none. An address without text finds nothing.
    int32_t NodeByXMLAddressWithText(const Ref<IyXMLAddress> &XMLAddressWithText) const;
    // The start of that node; false and -1 when none.
    bool GetHeadOfElementByXMLAddressWithText(const Ref<IyXMLAddress> &XMLAddressWithText, int32_t &Char,
                                              int32_t &Line) const;
    // Its whole extent: an element with both tags, a run of text, character
    // data and references to its end; false when it has none.
    bool GetRangeByXMLAddressWithText(const Ref<IyXMLAddress> &XMLAddressWithText, TyXMLFrontPos &Head,
                                      TyXMLFrontPos &Tail) const;
    // The XPath of the node at a position: one step per enclosing element,
    // a step for a comment or instruction there, and the attribute the
    // position lies in. An unprefixed element name takes
    // PrefixDefaultNamespace when the mappings bind the empty prefix.
    QString GetXPath(int32_t C, int32_t L, const Ref<IyXMLPrefixMappings> &PrefixMappings,
                     const QString &PrefixDefaultNamespace) const;

private:
    void Parse(const Ref<IxTextItems> &TextItems, int32_t MinHead, int32_t MaxTail);
    int32_t IndexAt(const TyXMLFrontPos &P) const;
    TyXMLFrontPos NodeTail(const TyXMLFrontNode &Node) const;

    std::vector<TyXMLFrontElement> _Elements;
    std::vector<TyXMLFrontNode> _Nodes;
    TyXMLFrontPos _End;  // one past the last token
};
