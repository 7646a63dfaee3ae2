#pragma once
// The elements of an editor's XML text as the tokenizer finds them: where
// each start tag begins and ends, where its end tag ends, where both names
// lie, and which element holds it. The structural lookups of the editor
// (element navigation, the matching-tag highlighter) ask this.

#include "Text/TextItems_xI.h"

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

// Which name of an element a position lies in.
enum class TyXMLFrontHit { xmlNone, xmlOpenTagName, xmlCloseTagName };

class CyXMLFront {
public:
    // The elements whose start tags lie in lines MinHead..MaxTail (-1: to
    // the end); an end tag beyond MaxTail is not seen.
    explicit CyXMLFront(const Ref<IxTextItems> &TextItems, int32_t MinHead = 1, int32_t MaxTail = -1);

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

private:
    void Parse(const Ref<IxTextItems> &TextItems, int32_t MinHead, int32_t MaxTail);
    int32_t IndexAt(const TyXMLFrontPos &P) const;

    std::vector<TyXMLFrontElement> _Elements;
};
