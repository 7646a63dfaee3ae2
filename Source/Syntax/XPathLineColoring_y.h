#pragma once
// The line colouring of XPath files: each line is painted as an XPath
// expression of its own by the XPath text painter, one run per character.
// What a line cannot show on its own is carried to the next line in the
// state words: a comment "(: … :)" (nested to any depth) or a string literal
// still open at the line's end. The part of a line that continues one, and
// the part that opens one left open, are painted as comment or string and
// blanked for the painter, which parses the rest of the line.

#include "Syntax/LineColoring_y.h"
#include "Syntax/LongLinePoints_y.h"

#include <memory>

// State words at a line start. StackS is always 99; StackG is 99 outside,
// XPathLineStateQuot or XPathLineStateApos inside a string literal of that
// quote, and XPathLineStateApos plus the nesting depth inside comments.
constexpr Int64 XPathLineStateOutside = 99;
constexpr Int64 XPathLineStateQuot = 100;
constexpr Int64 XPathLineStateApos = 101;

// The state at the end of a line of Count characters that starts in State.
Int64 XPathLineEndState(const char16_t *Text, int32_t Count, Int64 State);

class CyXPathLineColoring : public CyObject, public virtual IyLineColoring {
public:
    // Lines of LongLine units or more are parsed in pieces from restart
    // points, so that a paint far into a line of megabytes parses only the
    // piece before its cells.
    explicit CyXPathLineColoring(const Ref<IxTextItems> &TextItems, int32_t LongLine = TyLongLinePoints::cLongLine);
    ~CyXPathLineColoring() override;

    void First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) override;
    void FirstNear(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS, int32_t Linepos) override;
    void LineEdited(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Head0, int32_t OldCount, int32_t NewCount) override;
    void LineTailMoved(Int64 OldUniqueID, Int64 NewUniqueID, int32_t NewCount, int32_t OldHead0,
                       int32_t NewHead0) override;
    void Next() override;
    void ScanUntilEndOfLine(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) override;
    // Sequential: every line's state depends on the one before it.
    void UpdateAllLines__PARALLEL__(Int64 &TotalDelta) override;
    Ref<IyEmbeddedLineColoring> CreateEmbeddedLineColoring() override { return nullptr; }
    Ref<IxXMLParser> getXMLParser() override { return nullptr; }
    Int64 getStartStackG() override { return XPathLineStateOutside; }
    Int64 getStartStackS() override { return XPathLineStateOutside; }
    bool getIsDone() override;
    TColor getItemBackgroundColor() override;
    TColor getItemForegroundColor() override;
    TFontStyles getItemStyles() override;
    int32_t getItemLinepos() override { return _Offset + 1; }
    const char16_t *getItemText() override;
    int32_t getItemTextCount() override { return 1; }
    // Nothing asks for the state between two runs: these give a short line's
    // end (a long line's is ScanUntilEndOfLine's to tell).
    Int64 getStackG() override { return _EndStackG; }
    Int64 getStackS() override { return XPathLineStateOutside; }

private:
    struct TyLong;

    // Extends the points of the long line Text (Count units, in state StackG
    // at its head) past Head0; stops at a syntax error.
    void WalkLongLine(TyLongLinePoints &Points, Int64 UniqueID, const char16_t *Text, int32_t Count, Int64 StackG,
                      int32_t Head0);
    // The state at the end of line Item (Count units, from StackG).
    Int64 LineEndState(PxItem Item, const char16_t *Text, int32_t Count, Int64 StackG);
    // Parses the pieces of a long line until the one that holds _Offset.
    void NextChunk();

    QString _XPath;
    int32_t _Offset = 0;
    TyArrayOfColor _BGColors, _FGColors;
    TyArrayOfFontStyles _Styles;
    Ref<IxTextItems> _TextItems;
    Int64 _EndStackG = XPathLineStateOutside;
    int32_t _LongLine;
    // The line being coloured is a long one.
    bool _Long = false;
    std::unique_ptr<TyLong> _L;
};
