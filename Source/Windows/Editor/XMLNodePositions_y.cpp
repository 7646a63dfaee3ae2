#include "Windows/Editor/XMLNodePositions_y.h"

#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/XMLFront11_y.h"
#include "Windows/Editor/XMLFront12_y.h"
#include "XML/XMLFront_y.h"
#include "XML/XMLParserIterator_y.h"
#include "XML/XMLParser_xT.h"

namespace {
bool IsCharacterData(int32_t Kind) {
    return Kind == +TyXMLParserGroup::CDATA || Kind == +TyXMLParserGroup::REF_ENTITY || Kind == +TyXMLParserGroup::TEXT;
}

// Moves the tail over the character-data entries of a line from entry From
// on; true when an entry of another kind ends the run.
bool RunEndsIn(const TyXMLFrontEntries &Entries, int32_t From, int32_t &TailChar, int32_t &TailLine) {
    for (int32_t k = From; k < Entries.getCount(); ++k) {
        if (!IsCharacterData(Entries.NodeTypes->getValues(k)))
            return true;
        TailChar = Entries.Chars->getValues(k);
        TailLine = Entries.Lines->getValues(k);
    }
    return false;
}
} // namespace

bool GetElementRangeByXMLAddress(const Ref<IxTextItems> &TextItems, const Ref<IyXMLAddress> &Address, int32_t &HeadChar,
                                 int32_t &HeadLine, int32_t &TailChar, int32_t &TailLine) {
    HeadChar = HeadLine = TailChar = TailLine = -1;
    const Ref<IyXMLFront> front = New<CyXMLFront>(New<TxXMLParser>());
    TyXMLFrontNodeEnd head;
    if (!front->GetHeadOfElementByXMLAddressWithText(TextItems, Address, head))
        return false;
    HeadChar = head.Char;
    HeadLine = head.Line;
    const int32_t count = int32_t(TextItems->getCount());
    if (IsCharacterData(head.NodeType)) {
        TyXMLFrontEntries left, right;
        front->GetLPlusMinusRPlusMinusAtCursor_SLOWER_BUT_NOT_OBSOLETE_(
            TextItems->getItems(HeadLine), HeadLine == count, HeadChar, HeadLine, left, right);
        if (RunEndsIn(right, 0, TailChar, TailLine))
            return true;
        for (int32_t l = HeadLine + 1; l <= count; ++l)
            if (RunEndsIn(front->GetLPlusMinusRPlusMinus(TextItems->getItems(l), l == count, l), 0, TailChar, TailLine))
                return true;
        return false;
    }
    const TyXMLFrontNodeEnd tail = front->GetTailOfCurrentElement(false, TextItems, HeadChar, HeadLine);
    TailChar = tail.Char;
    TailLine = tail.Line;
    return HeadChar != -1 && HeadLine != -1 && TailChar != -1 && TailLine != -1;
}

bool SelectElementByXMLAddress(TxEditor *Editor, const Ref<IyXMLAddress> &Address) {
    int32_t headChar, headLine, tailChar, tailLine;
    if (!GetElementRangeByXMLAddress(Editor->getTextList()->getTextItems(), Address, headChar, headLine, tailChar,
                                     tailLine))
        return false;
    Editor->SelectTop11(headLine, headChar, tailLine, tailChar);
    return true;
}

namespace {
using G = TyXMLParserGroup;
using S = TyXMLParserSymbol;

bool ClosesInstruction(int32_t Group) {
    return Group == +G::COMMENT || Group == +G::PI || Group == +G::XMLModel || Group == +G::XMLStylesheet;
}
} // namespace

void XMLMoodyLocationToXMLMoodyPint(const Ref<IxTextItems> &TextItems, const Ref<IyXMLMoodyLocation> &Location,
                                    Ref<IyXMLMoodyPint> &Pint) {
    Pint = nullptr;
    if (!Location)
        return;
    Ref<IyXMLFrontPosition11> head, tail;
    TxXMLType type = TxXMLType::xmlTypeINVALID;
    New<CyXMLFront12>(TextItems)->GetHeadInfo(New<CyXMLFrontPosition11>(Location->getLine(), Location->getLinepos()),
                                              head, tail, type);
    if (!head)
        return;
    switch (type) {
    case TxXMLType::xmlTypeCOMMENT:
    case TxXMLType::xmlTypeELEMENT:
    case TxXMLType::xmlTypePI:
    case TxXMLType::xmlTypeXML_DECLARATION:
    case TxXMLType::xmlTypeXML_MODEL:
    case TxXMLType::xmlTypeXML_STYLESHEET:
        if (tail)
            Pint = New<CyXMLMoodyPint>(tail->getLine(), tail->getLinepos(), -1);
        return;
    case TxXMLType::xmlTypeTEXT:
        break;
    default:
        return;
    }
    // Back from the run to the end of the nearest opening or complete node,
    // counting the node ends passed; symbols compare exactly, so a supplied
    // closing matches nothing.
    int32_t count = 0;
    for (const Ref<IyXMLParserPrevIterator> it =
             New<CyXMLParserPrevIterator>(TextItems, head->getLine(), head->getLinepos(),
                                          TyXMLParserIteratorPrevCompare::cmp_PREV_Last_NOT_YET_TESTED_);
         !it->getIsDone(); it->Prev()) {
        const Ref<IyXMLParserPrevIteratorItem> token = it->getItem();
        const int32_t g = token->getParserGroup0(), s = token->getParserSymbol0();
        if (g == +G::CDATA || g == +G::REF_ENTITY || g == +G::TEXT)
            continue;
        if (g == +G::ELEMENT_CLOSE) {
            if (s == +S::CLOSE)
                ++count;
            continue;
        }
        if (g == +G::ELEMENT_OPEN && s == +S::CLOSE)
            Pint = New<CyXMLMoodyPint>(token->getLine(), token->getLinepos1(), count);
        else if ((g == +G::ELEMENT_OPEN && s == +S::CLOSE_SLASH) || (ClosesInstruction(g) && s == +S::CLOSE))
            Pint = New<CyXMLMoodyPint>(token->getLine(), token->getLinepos1(), count + 1);
        // Any other token leaves the run without an anchor: no pint.
        return;
    }
}

void XMLMoodyPintToXMLMoodyLocation(const Ref<IxTextItems> &TextItems, const Ref<IyXMLMoodyPint> &Pint,
                                    Ref<IyXMLMoodyLocation> &Location) {
    Location = nullptr;
    if (!Pint || Pint->getLine() == 0)
        return;
    if (Pint->getRound() == -1) {
        // On the last character of the opening markup.
        const Ref<IyXMLFrontPosition11> head = New<CyXMLFront11>(TextItems)->GetHeadOfNode(
            New<CyXMLFrontPosition11>(Pint->getLine(), Pint->getLinepos() - 1));
        if (head)
            Location = New<CyXMLMoodyLocation>(head->getLine(), head->getLinepos());
        return;
    }
    const int32_t round = Pint->getRound();
    int32_t count = 0;
    for (const Ref<IyXMLParserNextIterator> it = New<CyXMLParserNextIterator>(
             TextItems, Pint->getLine(), Pint->getLinepos(), TyXMLParserIteratorNextCompare::cmp_NEXT_First);
         !it->getIsDone(); it->Next()) {
        const Ref<IyXMLParserNextIteratorItem> token = it->getItem();
        const int32_t g = token->getParserGroup0(), s = token->getParserSymbol0();
        if ((ClosesInstruction(g) && s == +S::CLOSE) || (g == +G::ELEMENT_OPEN && s == +S::CLOSE_SLASH)) {
            if (++count == round) {
                Location = New<CyXMLMoodyLocation>(token->getLine(), token->getLinepos1());
                return;
            }
        } else if (g == +G::ELEMENT_CLOSE && s == +S::CLOSE) {
            ++count;
        } else if (g == +G::TEXT && s == +S::BODY && token->getParserDeltaUp() && count == round) {
            int32_t line = token->getLine(), c = token->getLinepos0();
            if (c == 1 && line > 1)
                c = TextItems->getItems(--line)->TextUTF16.Count + 1;
            Location = New<CyXMLMoodyLocation>(line, c);
            return;
        }
    }
}
