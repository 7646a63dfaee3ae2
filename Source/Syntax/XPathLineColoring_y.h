#pragma once
// The line colouring of XPath files: each line is painted as an XPath
// expression of its own by the XPath text painter, one run per character.
// What a line cannot show on its own is carried to the next line in the
// state words: a comment "(: … :)" (nested to any depth) or a string literal
// still open at the line's end. The part of a line that continues one, and
// the part that opens one left open, are painted as comment or string and
// blanked for the painter, which parses the rest of the line.

#include "Syntax/LineColoring_y.h"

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
    explicit CyXPathLineColoring(const Ref<IxTextItems> &TextItems) : _TextItems(TextItems) {}

    void First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) override;
    void Next() override { ++_Offset; }
    void ScanUntilEndOfLine(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) override;
    // Sequential: every line's state depends on the one before it.
    void UpdateAllLines__PARALLEL__(Int64 &TotalDelta) override;
    Ref<IyEmbeddedLineColoring> CreateEmbeddedLineColoring() override { return nullptr; }
    Ref<IxXMLParser> getXMLParser() override { return nullptr; }
    Int64 getStartStackG() override { return XPathLineStateOutside; }
    Int64 getStartStackS() override { return XPathLineStateOutside; }
    bool getIsDone() override { return _Offset >= int32_t(_BGColors.size()); }
    TColor getItemBackgroundColor() override;
    TColor getItemForegroundColor() override { return _FGColors[size_t(_Offset)]; }
    TFontStyles getItemStyles() override { return _Styles[size_t(_Offset)]; }
    int32_t getItemLinepos() override { return _Offset + 1; }
    const char16_t *getItemText() override { return reinterpret_cast<const char16_t *>(_XPath.utf16()) + _Offset; }
    int32_t getItemTextCount() override { return 1; }
    // Nothing asks for the state between two runs: these give the line's end.
    Int64 getStackG() override { return _EndStackG; }
    Int64 getStackS() override { return XPathLineStateOutside; }

private:
    QString _XPath;
    int32_t _Offset = 0;
    TyArrayOfColor _BGColors, _FGColors;
    TyArrayOfFontStyles _Styles;
    Ref<IxTextItems> _TextItems;
    Int64 _EndStackG = XPathLineStateOutside;
};
