#pragma once
// The line-colouring contract: one object per document turns a line's text
// and the state saved at its start into coloured runs, scans a line for the
// state at its end, and recomputes the saved states of all lines.

#include "Syntax/EmbeddedLineColoring_y.h"
#include "Text/TextItems_xI.h"
#include "XML/XMLParser_xI.h"

class IyLineColoring : public virtual IyObject {
public:
    virtual void First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) = 0;
    // As First, for a caller that wants the runs from the 1-based Linepos
    // on: a colouring may begin at a run before it, nearer than the line's
    // head (runs before Linepos may be left out).
    virtual void FirstNear(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS, int32_t Linepos) {
        (void)Linepos;
        First(Line, EOF_, StackG, StackS);
    }
    // The line OldUniqueID, now NewUniqueID, had OldCount units from the
    // 0-based Head0 replaced by NewCount: what a colouring keeps of the line
    // may be carried over.
    virtual void LineEdited(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Head0, int32_t OldCount, int32_t NewCount) {
        (void)OldUniqueID;
        (void)NewUniqueID;
        (void)Head0;
        (void)OldCount;
        (void)NewCount;
    }
    // The units of line OldUniqueID from OldHead0 on are now those of line
    // NewUniqueID (NewCount units) from NewHead0 on, as after a line break:
    // what a colouring keeps of them may be carried over. Before LineEdited
    // of the same edit.
    virtual void LineTailMoved(Int64 OldUniqueID, Int64 NewUniqueID, int32_t NewCount, int32_t OldHead0,
                               int32_t NewHead0) {
        (void)OldUniqueID;
        (void)NewUniqueID;
        (void)NewCount;
        (void)OldHead0;
        (void)NewHead0;
    }
    virtual void Next() = 0;
    // Writes Delta, DeltaMin, DeltaMax of Item (not its StackG/StackS) and
    // returns the state at the end of the line.
    virtual void ScanUntilEndOfLine(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) = 0;
    virtual void UpdateAllLines__PARALLEL__(Int64 &TotalDelta) = 0;
    virtual Ref<IyEmbeddedLineColoring> CreateEmbeddedLineColoring() = 0;
    virtual Ref<IxXMLParser> getXMLParser() = 0;
    virtual Int64 getStartStackG() = 0;
    virtual Int64 getStartStackS() = 0;
    virtual bool getIsDone() = 0;
    virtual TColor getItemBackgroundColor() = 0;
    virtual TColor getItemForegroundColor() = 0;
    virtual TFontStyles getItemStyles() = 0;
    virtual int32_t getItemLinepos() = 0;
    virtual const char16_t *getItemText() = 0;
    virtual int32_t getItemTextCount() = 0;
    virtual Int64 getStackG() = 0;
    virtual Int64 getStackS() = 0;
};

// The UTF-16 units of a line record, through Units (which widens a one-byte
// text and keeps it until its next use); an empty record reads as "".
inline const char16_t *LineText(const TxItem *Item, TyLineUnits &Units) { return Units.Set(Item->TextUTF16); }

// The rescan after an edit of lines LMin..LMax, as the editor runs it: those
// lines from the state saved at LMin, then the lines after them until one's
// saved start state equals the state reached. Each scanned line gets its
// start state saved; TotalDelta follows the deltas that change. Returns the
// last line scanned.
inline Int64 RescanLines(IyLineColoring &Coloring, IxTextItems &Items, Int64 LMin, Int64 LMax, Int64 &TotalDelta) {
    const Int64 count = Items.getCount();
    const PxItem first = Items.getItems(LMin);
    Int64 g = first->getStackG(), s = first->getStackS();
    Int64 line = LMin;
    for (; line <= count; ++line) {
        const PxItem item = Items.getItems(line);
        if (line > LMax && item->getStackG() == g && item->getStackS() == s)
            break;
        item->setStacks(g, s);
        TotalDelta -= item->getDelta();
        Coloring.ScanUntilEndOfLine(item, line == count, g, s);
        TotalDelta += item->getDelta();
    }
    Items.NoteStatesChanged(LMin, line - 1);
    return line - 1;
}
