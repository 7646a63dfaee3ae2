#pragma once
// Structural questions about the XML text around one position, answered from
// the line records alone: each line is re-tokenized from the state saved for
// its start, and whole lines are passed over by their saved nesting deltas.
// No tree is built and nothing is kept between calls.
//
// Positions are (Char, Line), both from 1; Char = line length + 1 is the end
// of the line; -1 stands for none.

#include "Collections/Fast/FastList_y.h"
#include "Text/TextItems_xI.h"
#include "XML/XMLAddress_y.h"
#include "XML/XMLParser_xI.h"

// The nesting changes of (part of) a line in text order, as parallel lists:
// PlusMinus holds "+" where a node opens and "-" where one closes. A path is
// the same lists without PlusMinus, outermost node first. Missings is null
// where the operation does not produce it.
struct TyXMLFrontEntries {
    QString PlusMinus;
    Ref<IyFastIntegerList> Chars;
    Ref<IyFastIntegerList> Lines;
    Ref<IyFastBooleanList> Missings;
    Ref<IyFastStringList> NodeNames;
    Ref<IyFastIntegerList> NodeTypes;
    Ref<IyFastBooleanList> NodeValues;

    // Fresh empty lists; without Missings when WithMissings is false.
    static TyXMLFrontEntries Make(bool WithMissings);
    int32_t getCount() const { return Chars->getCount(); }
    // Keeps the first Count entries.
    void Cut(int32_t Count);
    // Appends entry K of From (its missing mark when both have the lists).
    void Append(const TyXMLFrontEntries &From, int32_t K);
    void RemoveLast();
    // Puts the first Count entries of From in front, in their order.
    void Prepend(const TyXMLFrontEntries &From, int32_t Count);
};

// One end of a node: Char, Line, name ("+" entries only), kind and whether a
// text run holds content ("-" entries only).
struct TyXMLFrontNodeEnd {
    int32_t Char = -1;
    int32_t Line = -1;
    QString NodeName;
    int32_t NodeType = -1;
    bool NodeValue = false;
};

class IyXMLFront : public virtual IyObject {
public:
    // Scans the line from StackG/StackS, stores its deltas in Item and leaves
    // the state at the start of the next line in StackG/StackS.
    virtual void ScanUntilEOL(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) = 0;
    virtual void GetLCountAtCursor_FASTER_(PxItem Item, bool EOF_, int32_t CurrentCharOffset, int32_t CurrentLine,
                                           int32_t &LCount, int32_t &LCountMin, bool &LOK, TyXMLFrontEntries &L) = 0;
    virtual void GetLCountRCountAtCursor_SLOWER_BUT_NOT_OBSOLETE_(PxItem Item, bool EOF_, int32_t CurrentCharOffset,
                                                                  int32_t CurrentLine, int32_t &LCount,
                                                                  int32_t &LCountMin, bool &LOK, TyXMLFrontEntries &L,
                                                                  int32_t &RCount, int32_t &RCountMin, bool &ROK,
                                                                  TyXMLFrontEntries &R) = 0;
    virtual TyXMLFrontEntries GetLPlusMinusAtCursor_FASTER_(PxItem Item, bool EOF_, int32_t CurrentCharOffset,
                                                            int32_t CurrentLine) = 0;
    virtual void GetLPlusMinusRPlusMinusAtCursor_SLOWER_BUT_NOT_OBSOLETE_(PxItem Item, bool EOF_,
                                                                          int32_t CurrentCharOffset,
                                                                          int32_t CurrentLine, TyXMLFrontEntries &L,
                                                                          TyXMLFrontEntries &R) = 0;
    // Every entry of the whole line.
    virtual TyXMLFrontEntries GetLPlusMinusRPlusMinus(PxItem Item, bool EOF_, int32_t CurrentLine) = 0;
    virtual TyXMLFrontEntries GetPathL2R_FASTER_(const TyXMLFrontEntries &L) = 0;
    virtual TyXMLFrontEntries GetPathR2L(const TyXMLFrontEntries &R) = 0;
    virtual TyXMLFrontEntries GetPathHeadToCursor_FASTER_(int32_t MinHead, bool AcceptTextRefCharRefEntity,
                                                          const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                                          int32_t CurrentLine, int32_t MinPathCount) = 0;
    virtual TyXMLFrontEntries GetPathCursorToTail(int32_t MaxTail, bool AcceptTextRefCharRefEntity,
                                                  const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                                  int32_t CurrentLine, int32_t MinPathCount) = 0;
    virtual TyXMLFrontNodeEnd GetHeadOfCurrentElement(int32_t MinHead, bool AcceptTextRefCharRefEntity,
                                                      const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                                      int32_t CurrentLine) = 0;
    virtual TyXMLFrontNodeEnd GetHeadOfCurrentElement(bool AcceptTextRefCharRefEntity,
                                                      const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                                      int32_t CurrentLine) = 0;
    virtual TyXMLFrontNodeEnd GetTailOfCurrentElement(int32_t MaxTail, bool AcceptTextRefCharRefEntity,
                                                      const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                                      int32_t CurrentLine) = 0;
    virtual TyXMLFrontNodeEnd GetTailOfCurrentElement(bool AcceptTextRefCharRefEntity,
                                                      const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                                      int32_t CurrentLine) = 0;
    virtual TyXMLFrontNodeEnd GetHeadOfCurrentParentElement(int32_t MinHead, bool AcceptTextRefCharRefEntity,
                                                            const Ref<IxTextItems> &TextItems,
                                                            int32_t CurrentCharOffset, int32_t CurrentLine) = 0;
    virtual TyXMLFrontNodeEnd GetHeadOfCurrentParentElement(bool AcceptTextRefCharRefEntity,
                                                            const Ref<IxTextItems> &TextItems,
                                                            int32_t CurrentCharOffset, int32_t CurrentLine) = 0;
    virtual TyXMLFrontNodeEnd GetTailOfCurrentParentElement(int32_t MaxTail, bool AcceptTextRefCharRefEntity,
                                                            const Ref<IxTextItems> &TextItems,
                                                            int32_t CurrentCharOffset, int32_t CurrentLine) = 0;
    virtual TyXMLFrontNodeEnd GetTailOfCurrentParentElement(bool AcceptTextRefCharRefEntity,
                                                            const Ref<IxTextItems> &TextItems,
                                                            int32_t CurrentCharOffset, int32_t CurrentLine) = 0;
    virtual bool IsHeadOfCurrentElement(bool AcceptTextRefCharRefEntity, const Ref<IxTextItems> &TextItems,
                                        int32_t CurrentCharOffset, int32_t CurrentLine) = 0;
    virtual bool IsTailOfCurrentElement(bool AcceptTextRefCharRefEntity, const Ref<IxTextItems> &TextItems,
                                        int32_t CurrentCharOffset, int32_t CurrentLine) = 0;
    // The start of the node an address that counts sibling text designates;
    // false when there is none or the address does not count sibling text.
    virtual bool GetHeadOfElementByXMLAddressWithText(const Ref<IxTextItems> &TextItems,
                                                      const Ref<IyXMLAddress> &XMLAddressWithText,
                                                      TyXMLFrontNodeEnd &Head) = 0;
    virtual bool GetHeadOfElementByXMLAddressWithText(const Ref<IxTextItems> &TextItems,
                                                      const Ref<IyXMLAddress> &XMLAddressWithText, int32_t &Char,
                                                      int32_t &Line) = 0;
};

class CyXMLFront : public CyObject, public virtual IyXMLFront {
public:
    explicit CyXMLFront(const Ref<IxXMLParser> &XMLParser);
    // A place of line Line (0-based Head0) where the tokenizer stands in
    // state StackG, StackS, as a long line's restart points keep them: the
    // head of the current element is looked for from there first, and from
    // the line's head only when it opened before that place.
    void setLineStart(int32_t Line, int32_t Head0, Int64 StackG, Int64 StackS) {
        _StartLine = Line;
        _StartHead0 = Head0;
        _StartStackG = StackG;
        _StartStackS = StackS;
    }

    void ScanUntilEOL(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) override;
    void GetLCountAtCursor_FASTER_(PxItem Item, bool EOF_, int32_t CurrentCharOffset, int32_t CurrentLine,
                                   int32_t &LCount, int32_t &LCountMin, bool &LOK, TyXMLFrontEntries &L) override;
    void GetLCountRCountAtCursor_SLOWER_BUT_NOT_OBSOLETE_(PxItem Item, bool EOF_, int32_t CurrentCharOffset,
                                                          int32_t CurrentLine, int32_t &LCount, int32_t &LCountMin,
                                                          bool &LOK, TyXMLFrontEntries &L, int32_t &RCount,
                                                          int32_t &RCountMin, bool &ROK, TyXMLFrontEntries &R) override;
    TyXMLFrontEntries GetLPlusMinusAtCursor_FASTER_(PxItem Item, bool EOF_, int32_t CurrentCharOffset,
                                                    int32_t CurrentLine) override;
    void GetLPlusMinusRPlusMinusAtCursor_SLOWER_BUT_NOT_OBSOLETE_(PxItem Item, bool EOF_, int32_t CurrentCharOffset,
                                                                  int32_t CurrentLine, TyXMLFrontEntries &L,
                                                                  TyXMLFrontEntries &R) override;
    TyXMLFrontEntries GetLPlusMinusRPlusMinus(PxItem Item, bool EOF_, int32_t CurrentLine) override;
    TyXMLFrontEntries GetPathL2R_FASTER_(const TyXMLFrontEntries &L) override;
    TyXMLFrontEntries GetPathR2L(const TyXMLFrontEntries &R) override;
    TyXMLFrontEntries GetPathHeadToCursor_FASTER_(int32_t MinHead, bool AcceptTextRefCharRefEntity,
                                                  const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                                  int32_t CurrentLine, int32_t MinPathCount) override;
    TyXMLFrontEntries GetPathCursorToTail(int32_t MaxTail, bool AcceptTextRefCharRefEntity,
                                          const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                          int32_t CurrentLine, int32_t MinPathCount) override;
    TyXMLFrontNodeEnd GetHeadOfCurrentElement(int32_t MinHead, bool AcceptTextRefCharRefEntity,
                                              const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                              int32_t CurrentLine) override;
    TyXMLFrontNodeEnd GetHeadOfCurrentElement(bool AcceptTextRefCharRefEntity, const Ref<IxTextItems> &TextItems,
                                              int32_t CurrentCharOffset, int32_t CurrentLine) override;
    TyXMLFrontNodeEnd GetTailOfCurrentElement(int32_t MaxTail, bool AcceptTextRefCharRefEntity,
                                              const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                              int32_t CurrentLine) override;
    TyXMLFrontNodeEnd GetTailOfCurrentElement(bool AcceptTextRefCharRefEntity, const Ref<IxTextItems> &TextItems,
                                              int32_t CurrentCharOffset, int32_t CurrentLine) override;
    TyXMLFrontNodeEnd GetHeadOfCurrentParentElement(int32_t MinHead, bool AcceptTextRefCharRefEntity,
                                                    const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                                    int32_t CurrentLine) override;
    TyXMLFrontNodeEnd GetHeadOfCurrentParentElement(bool AcceptTextRefCharRefEntity, const Ref<IxTextItems> &TextItems,
                                                    int32_t CurrentCharOffset, int32_t CurrentLine) override;
    TyXMLFrontNodeEnd GetTailOfCurrentParentElement(int32_t MaxTail, bool AcceptTextRefCharRefEntity,
                                                    const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                                    int32_t CurrentLine) override;
    TyXMLFrontNodeEnd GetTailOfCurrentParentElement(bool AcceptTextRefCharRefEntity, const Ref<IxTextItems> &TextItems,
                                                    int32_t CurrentCharOffset, int32_t CurrentLine) override;
    bool IsHeadOfCurrentElement(bool AcceptTextRefCharRefEntity, const Ref<IxTextItems> &TextItems,
                                int32_t CurrentCharOffset, int32_t CurrentLine) override;
    bool IsTailOfCurrentElement(bool AcceptTextRefCharRefEntity, const Ref<IxTextItems> &TextItems,
                                int32_t CurrentCharOffset, int32_t CurrentLine) override;
    bool GetHeadOfElementByXMLAddressWithText(const Ref<IxTextItems> &TextItems,
                                              const Ref<IyXMLAddress> &XMLAddressWithText,
                                              TyXMLFrontNodeEnd &Head) override;
    bool GetHeadOfElementByXMLAddressWithText(const Ref<IxTextItems> &TextItems,
                                              const Ref<IyXMLAddress> &XMLAddressWithText, int32_t &Char,
                                              int32_t &Line) override;

private:
    // The index of the last entry of the left part of a scanned line.
    static int32_t CutAtCursor(const TyXMLFrontEntries &Entries, int32_t CurrentCharOffset);
    static void CountLeft(const QString &PlusMinus, int32_t &LCount, int32_t &LCountMin, bool &LOK);
    bool IsEndAtCursor(QChar Sign, const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset, int32_t CurrentLine);
    static TyXMLFrontNodeEnd EntryFromEnd(const TyXMLFrontEntries &Path, int32_t FromEnd);

    // The path from the line's head to the cursor and, in Open,
    // CountLeft's LCountMin - LCount for the same entries.
    // From the line's start place instead when FromStart.
    TyXMLFrontEntries GetPathL2RAtCursor(PxItem Item, bool EOF_, int32_t CurrentCharOffset, int32_t CurrentLine,
                                         int32_t &Open, bool FromStart = false);

    Ref<IxXMLParser> _XMLParser;
    // The units of the line the parser reads.
    TyLineUnits _Units;
    // A place of line _StartLine where the tokenizer may begin in the state
    // given, when one is known (-1 for none).
    int32_t _StartLine = -1, _StartHead0 = 0;
    Int64 _StartStackG = 0, _StartStackS = 0;
};
