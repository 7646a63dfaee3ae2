#include "Windows/Editor/XMLNodePositions_y.h"

#include "Windows/Editor/Editor_xT.h"
#include "XML/XMLFront_y.h"
#include "XML/XMLParser_xT.h"

namespace {
bool IsCharacterData(int32_t Kind) {
    return Kind == +TyXMLParserGroup::CDATA || Kind == +TyXMLParserGroup::REF_ENTITY ||
           Kind == +TyXMLParserGroup::TEXT;
}

// Moves the tail over the character-data entries of a line from entry From
// on; true when an entry of another kind ends the run.
bool RunEndsIn(const TyXMLFrontEntries &Entries, int32_t From, int32_t &TailChar, int32_t &TailLine) {
    for (int32_t k = From; k < Entries.getCount(); ++k) {
        if (!IsCharacterData(Entries.NodeTypes->getValues(k))) return true;
        TailChar = Entries.Chars->getValues(k);
        TailLine = Entries.Lines->getValues(k);
    }
    return false;
}
} // namespace

bool GetElementRangeByXMLAddress(const Ref<IxTextItems> &TextItems, const Ref<IyXMLAddress> &Address,
                                 int32_t &HeadChar, int32_t &HeadLine, int32_t &TailChar, int32_t &TailLine) {
    HeadChar = HeadLine = TailChar = TailLine = -1;
    const Ref<IyXMLFront> front = New<CyXMLFront>(New<TxXMLParser>());
    TyXMLFrontNodeEnd head;
    if (!front->GetHeadOfElementByXMLAddressWithText(TextItems, Address, head)) return false;
    HeadChar = head.Char;
    HeadLine = head.Line;
    const int32_t count = int32_t(TextItems->getCount());
    if (IsCharacterData(head.NodeType)) {
        TyXMLFrontEntries left, right;
        front->GetLPlusMinusRPlusMinusAtCursor_SLOWER_BUT_NOT_OBSOLETE_(
            TextItems->getItems(HeadLine), HeadLine == count, HeadChar, HeadLine, left, right);
        if (RunEndsIn(right, 0, TailChar, TailLine)) return true;
        for (int32_t l = HeadLine + 1; l <= count; ++l)
            if (RunEndsIn(front->GetLPlusMinusRPlusMinus(TextItems->getItems(l), l == count, l), 0, TailChar,
                          TailLine))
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
