/*
 * Walks backwards from a text position and collects, level by level, the enclosing nodes and the
 * nodes standing before them. The outer method goes from line to line and hands the lines worth
 * reading to the single-line step, which takes their starts and ends from last to first. Level and
 * HighestLevel pass by reference from line to line, so even a skipped line must move Level. Levels
 * run from outermost to innermost; within a level, item 0 is the path node, followed by its
 * siblings, nearest first.
 */
#include "XML/XMLUAEditorHelper_y.h"

#include "Collections/Assert_y.h"

namespace {
using G = TyXMLParserGroup;

// The kinds of node start that can enter the axis; the XML declaration is
// not among them.
bool CanEnter(int32_t Group) {
    switch (Group) {
    case +G::CDATA:
    case +G::COMMENT:
    case +G::ELEMENT_OPEN:
    case +G::PI:
    case +G::REF_ENTITY:
    case +G::TEXT:
    case +G::XMLModel:
    case +G::XMLStylesheet:
        return true;
    default:
        return false;
    }
}

Ref<IyXMLUAFrontAxisLevel> NewLevel() { return New<CyFastObjectList<IyXMLUAFrontAxisItem>>(); }
} // namespace

// Also maps the XML declaration, which CanEnter refuses, because the editor front types its
// current node here too. An end tag has no entry, so callers must handle that group themselves.
TxXMLType GetXMLTypeOfGroup(int32_t Group) {
    switch (Group) {
    case +G::CDATA:
        return TxXMLType::xmlTypeCDATA;
    case +G::COMMENT:
        return TxXMLType::xmlTypeCOMMENT;
    case +G::ELEMENT_OPEN:
        return TxXMLType::xmlTypeELEMENT;
    case +G::PI:
        return TxXMLType::xmlTypePI;
    case +G::REF_ENTITY:
        return TxXMLType::xmlTypeREF_ENTITY;
    case +G::TEXT:
        return TxXMLType::xmlTypeTEXT;
    case +G::XML:
        return TxXMLType::xmlTypeXML_DECLARATION;
    case +G::XMLModel:
        return TxXMLType::xmlTypeXML_MODEL;
    case +G::XMLStylesheet:
        return TxXMLType::xmlTypeXML_STYLESHEET;
    default:
        yAssert(false, "XMLUAEditorHelper_y", __LINE__);
        return TxXMLType::xmlTypeINVALID;
    }
}

CyXMLUAEditorHelper::CyXMLUAEditorHelper(TyLevelControl LevelControl, const Ref<IxTextItems> &TextItems,
                                         bool UseCDATASiblings, bool UseCommentSiblings, bool UsePISiblings,
                                         bool UseRefEntitySiblings, bool UseTextSiblings,
                                         bool UseXMLDeclarationSiblings, const Ref<IxXMLParser> &XMLParser)
    : _LevelControl(LevelControl), _TextItems(TextItems), _UseCDATASiblings(UseCDATASiblings),
      _UseCommentSiblings(UseCommentSiblings), _UsePISiblings(UsePISiblings),
      _UseRefEntitySiblings(UseRefEntitySiblings), _UseTextSiblings(UseTextSiblings),
      _UseXMLDeclarationSiblings(UseXMLDeclarationSiblings), _XMLParser(XMLParser),
      _XMLParserFront(New<CyXMLFront>(XMLParser)) {}

// Not decisive for the first node recorded, so a position inside a comment still yields that
// comment when comments are switched off as siblings.
bool CyXMLUAEditorHelper::Accepts(int32_t Group) const {
    switch (Group) {
    case +G::ELEMENT_OPEN:
        return true;
    case +G::CDATA:
        return _UseCDATASiblings;
    case +G::COMMENT:
        return _UseCommentSiblings;
    case +G::PI:
        return _UsePISiblings;
    case +G::REF_ENTITY:
        return _UseRefEntitySiblings;
    case +G::TEXT:
        return _UseTextSiblings;
    case +G::XMLModel:
        return _UseXMLModelSiblings;
    case +G::XMLStylesheet:
        return _UseXMLStylesheetSiblings;
    default:
        return false;
    }
}

void CyXMLUAEditorHelper::GetAxisPrecedingElementsWithCurrent_FASTER_(int32_t CurrentCharOffset, int32_t CurrentLine,
                                                                      Ref<IyXMLUAFrontAxis> &Axis) {
    // Level is relative to the axis: 0 is the outermost level recorded so far and -1 lies just
    // outside it. HighestLevel is the deepest index that may still take nodes.
    int32_t level = -1, highestLevel = -1, extra = 0;
    Axis = New<CyFastObjectList<IyXMLUAFrontAxisLevel>>();
    int32_t n = CurrentLine, c = CurrentCharOffset;
    for (;;) {
        const PxItem item = _TextItems->getItems(n);
        // The lowest level the line reaches, seen from its end; a node start
        // of interest lies at most at HighestLevel.
        if (level + item->getDeltaMin() - item->getDelta() + extra > highestLevel)
            level -= item->getDelta();
        else if (!GetAxisPrecedingElementsWithCurrentOnSingleLine_FASTER_(c, n, Axis, level, highestLevel))
            break;
        // A start is compared with HighestLevel before it lowers Level, so it lies one above the
        // lowest depth reached. With Level 0 and HighestLevel 0, a line holding just a closed
        // child has Delta 0 and DeltaMin 0, gives 0 + 0 - 0 + 1 = 1 and is passed over.
        extra = 1;
        // Lines count from 1, so reaching 0 means that the start of the text has been passed.
        if (--n == 0)
            break;
        c = _TextItems->getItems(n)->TextUTF16.Count + 1;
    }
    // A single-level walk may end on the parent's start, which has by then opened a level of its
    // own; removing from the front keeps the innermost one.
    if (_LevelControl != TyLevelControl::lcAllLevelsAllSiblings)
        while (Axis->getCount() > 1)
            Axis->RemoveAtBegin();
}

bool CyXMLUAEditorHelper::GetAxisPrecedingElementsWithCurrentOnSingleLine_FASTER_(int32_t CurrentCharOffset,
                                                                                  int32_t CurrentLine,
                                                                                  const Ref<IyXMLUAFrontAxis> &Axis,
                                                                                  int32_t &Level,
                                                                                  int32_t &HighestLevel) {
    const TyXMLFrontEntries left = _XMLParserFront->GetLPlusMinusAtCursor_FASTER_(
        _TextItems->getItems(CurrentLine), CurrentLine == _TextItems->getCount(), CurrentCharOffset, CurrentLine);
    return GetAxisPrecedingElementsWithCurrentOnSingleLine_FASTER_(left, Axis, Level, HighestLevel);
}

bool CyXMLUAEditorHelper::GetAxisPrecedingElementsWithCurrentOnSingleLine_FASTER_(const TyXMLFrontEntries &L,
                                                                                  const Ref<IyXMLUAFrontAxis> &Axis,
                                                                                  int32_t &Level,
                                                                                  int32_t &HighestLevel) {
    const bool singleLevel = _LevelControl != TyLevelControl::lcAllLevelsAllSiblings;
    for (qsizetype i = L.PlusMinus.size() - 1; i >= 0; --i) {
        if (L.PlusMinus[i] == u'-') {
            // Read backwards, an end enters a finished node, whose content lies one level deeper
            // until its start is met.
            ++Level;
            continue;
        }
        const int32_t group = L.NodeTypes->getValues(int32_t(i));
        if (Level <= HighestLevel && CanEnter(group)) {
            // The start of an enclosing node opens a new outermost level.
            for (; Level < 0; ++Level, ++HighestLevel)
                Axis->InsertAtBegin(NewLevel());
            while (Axis->getCount() <= Level)
                Axis->InsertAtEnd(NewLevel());
            const Ref<IyXMLUAFrontAxisLevel> level = Axis->getItems(Level);
            const bool current = Axis->getCount() == 1 && level->getCount() == 0;
            if (current || Accepts(group)) {
                level->InsertAtEnd(
                    New<CyXMLUAFrontAxisItem>(L.NodeNames->getValues(int32_t(i)), GetXMLTypeOfGroup(group)));
                // Item 0 is the current node, so a second item is its nearest accepted predecessor
                // and nothing farther back is needed.
                if (_LevelControl == TyLevelControl::lcSingleLevelPreviousSiblingOnly &&
                    Axis->getItems(Axis->getCount() - 1)->getCount() >= 2)
                    return false;
            }
        }
        --Level;
        // For <a><b/><c> with the position in c: c opens level 0 and leaves Level -1, HighestLevel
        // 0; b then joins c at level 0. The start of a puts a new level in front, giving
        // HighestLevel 1 and Level -1, so HighestLevel drops to 0: the level of c is complete and
        // just siblings of a can follow.
        if (Level == HighestLevel - 2) {
            --HighestLevel;
            if (singleLevel)
                return false;
        }
    }
    return true;
}
