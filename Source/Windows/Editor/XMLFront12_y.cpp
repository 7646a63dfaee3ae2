#include "Windows/Editor/XMLFront12_y.h"

#include "XML/XMLParserIterator_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"

namespace {
using G = TyXMLParserGroup;
constexpr TxXMLNodeHitType hitNone = TxXMLNodeHitType::hitNoStructureNoText;
constexpr TxXMLNodeHitType hitOpenXMLFront12 = TxXMLNodeHitType::hitStructureOpenTag;
constexpr TxXMLNodeHitType hitCloseXMLFront12 = TxXMLNodeHitType::hitStructureCloseTag;

// The position (C, L), none when either is -1.
Ref<IyXMLFrontPosition11> PositionOfXMLFront12(int32_t C, int32_t L) {
    if (C == -1 || L == -1)
        return nullptr;
    return New<CyXMLFrontPosition11>(L, C);
}

Ref<IxXMLNode> CurrentNode(const Ref<IxTextItems> &TextItems, const Ref<IyXMLFrontPosition11> &P, THeadInfo Head,
                           TTailInfo Tail) {
    Ref<IxXMLNode> node;
    New<CyXMLUAEditorFront>(New<TxXMLParser>(), TextItems, P->getLinepos(), P->getLine())
        ->GetAxisCurrent(true, Head, Tail, node);
    return node;
}

bool EndsMarkup(int32_t Group) {
    return Group == +G::COMMENT || Group == +G::ELEMENT_OPEN || Group == +G::ELEMENT_CLOSE || Group == +G::PI;
}
} // namespace

void CyXMLFront12::GetHeadInfo(const Ref<IyXMLFrontPosition11> &P, Ref<IyXMLFrontPosition11> &Head,
                               Ref<IyXMLFrontPosition11> &Tail, TxXMLType &NodeType) {
    const int32_t line = P->getLine();
    // At the end of a line whose successor starts between nodes the position
    // sits on a line break, which counts as text.
    if (P->getLinepos() == _TextItems->getItems(line)->TextUTF16.Count + 1 && line < _TextItems->getCount() &&
        (_TextItems->getItems(line + 1)->getStackG() & 31) == +G::NEUTRAL) {
        GetHeadInfoText(P, Head, Tail, NodeType);
        return;
    }
    const Ref<IxXMLNode> brief = CurrentNode(_TextItems, P, THeadInfo::hiBrief, TTailInfo::tiNone);
    if (!brief) {
        NodeType = TxXMLType::xmlTypeINVALID;
        return;
    }
    switch (brief->getType_()) {
    case TxXMLType::xmlTypeCDATA:
    case TxXMLType::xmlTypeREF_ENTITY:
    case TxXMLType::xmlTypeTEXT:
        GetHeadInfoText(P, Head, Tail, NodeType);
        return;
    case TxXMLType::xmlTypeCOMMENT:
    case TxXMLType::xmlTypePI:
    case TxXMLType::xmlTypeXML_DECLARATION:
    case TxXMLType::xmlTypeXML_MODEL:
    case TxXMLType::xmlTypeXML_STYLESHEET: {
        const Ref<IxXMLNode> node = CurrentNode(_TextItems, P, THeadInfo::hiBrief, TTailInfo::tiBrief);
        if (!node) {
            NodeType = TxXMLType::xmlTypeINVALID;
            return;
        }
        Head = PositionOfXMLFront12(node->getCaseCHead(hitNone), node->getCaseLHead(hitNone));
        Tail = PositionOfXMLFront12(node->getCaseCTail(hitNone), node->getCaseLTail(hitNone));
        NodeType = node->getType_();
        return;
    }
    case TxXMLType::xmlTypeELEMENT: {
        const Ref<IxXMLNode> node = CurrentNode(_TextItems, P, THeadInfo::hiDetailed, TTailInfo::tiNone);
        Head = PositionOfXMLFront12(node->getCaseCHead(hitOpenXMLFront12), node->getCaseLHead(hitOpenXMLFront12));
        Tail = PositionOfXMLFront12(node->getCaseCTail(hitOpenXMLFront12), node->getCaseLTail(hitOpenXMLFront12));
        NodeType = TxXMLType::xmlTypeELEMENT;
        return;
    }
    default:
        throw CyShouldNeverHappenException();
    }
}

void CyXMLFront12::GetHeadInfoExtra(const Ref<IyXMLFrontPosition11> &P, Ref<IyXMLFrontPosition11> &Head,
                                    Ref<IyXMLFrontPosition11> &HeadExtra, Ref<IyXMLFrontPosition11> &Tail,
                                    TxXMLType &NodeType) {
    GetHeadInfo(P, Head, Tail, NodeType);
    if (NodeType != TxXMLType::xmlTypeELEMENT)
        return;
    // The start tag's end is what GetHeadInfo found; the brief answer below
    // does not parse the tag and so does not know it.
    HeadExtra = Tail;
    const Ref<IxXMLNode> node = CurrentNode(_TextItems, P, THeadInfo::hiBrief, TTailInfo::tiBrief);
    if (!node)
        return; // no end tag: the start tag stays the extent
    Head = PositionOfXMLFront12(node->getCaseCHead(hitOpenXMLFront12), node->getCaseLHead(hitOpenXMLFront12));
    Tail = PositionOfXMLFront12(node->getCaseCTail(hitCloseXMLFront12), node->getCaseLTail(hitCloseXMLFront12));
    NodeType = node->getType_();
}

void CyXMLFront12::GetHeadInfoText(const Ref<IyXMLFrontPosition11> &P, Ref<IyXMLFrontPosition11> &Head,
                                   Ref<IyXMLFrontPosition11> &Tail, TxXMLType &NodeType) {
    int32_t headLine = P->getLine(), headC = P->getLinepos();
    for (const Ref<IyXMLParserPrevIterator> it = New<CyXMLParserPrevIterator>(
             _TextItems, headLine, headC, TyXMLParserIteratorPrevCompare::cmp_PREV_Last_NOT_YET_TESTED_);
         !it->getIsDone(); it->Prev()) {
        const Ref<IyXMLParserPrevIteratorItem> token = it->getItem();
        const int32_t group = token->getParserGroup0();
        if (EndsMarkup(group))
            break;
        if (group != +G::CDATA && group != +G::REF_ENTITY && group != +G::TEXT) {
            Head = Tail = nullptr;
            NodeType = TxXMLType::xmlTypeINVALID;
            return;
        }
        headLine = token->getLine();
        headC = token->getLinepos0();
    }
    while (headC == 1 && headLine > 1) {
        --headLine;
        headC = _TextItems->getItems(headLine)->TextUTF16.Count + 1;
    }
    int32_t tailLine = P->getLine(), tailC = P->getLinepos();
    for (const Ref<IyXMLParserNextIterator> it = New<CyXMLParserNextIterator>(
             _TextItems, tailLine, tailC, TyXMLParserIteratorNextCompare::cmp_NEXT_FirstAfter);
         !it->getIsDone(); it->Next()) {
        const Ref<IyXMLParserNextIteratorItem> token = it->getItem();
        const int32_t group = token->getParserGroup0();
        if (EndsMarkup(group))
            break;
        // A reference does not move the tail: the run ends, for the tail, at
        // the start of the text or CDATA token after it.
        if (group == +G::CDATA || group == +G::TEXT) {
            tailLine = token->getLine();
            tailC = token->getLinepos0();
        }
    }
    Head = New<CyXMLFrontPosition11>(headLine, headC);
    Tail = New<CyXMLFrontPosition11>(tailLine, tailC);
    NodeType = TxXMLType::xmlTypeTEXT;
}
