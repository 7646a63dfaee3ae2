/*
 * Splits a line of a DTD into coloured tokens for painting and recomputes the stacks and deltas
 * saved with the lines. A paint starts with First or FirstNear, which rebuild the colour map and
 * place the tokenizer; the item getters then describe its current token until Next moves it. Scans
 * carry two stack words from line to line, and long lines take a separate path that works with
 * saved restart points.
 */
#include "Syntax/DTDLineColoring_y.h"

#include "Coloring/EditorColoring_y.h"
#include "XML/XMLParser_xT.h"

CyDTDLineColoring::CyDTDLineColoring(const Ref<IxTextItems> &TextItems)
    : _DTDParserColoring(New<CyDTDParserColoring>()), _TextItems(TextItems) {
    Ref<TxXMLParser> parser = New<TxXMLParser>();
    // Both members point at one object; _XMLParser holds the reference that keeps the raw pointer
    // valid.
    _Parser = parser.get();
    _XMLParser = parser;
}

void CyDTDLineColoring::Begin() {
    // A new map at every line shows a changed scheme on the next repaint.
    _DTDParserColoring = New<CyDTDParserColoring>();
    _EditorColoringTextNormalBackgroundColor = EditorColoring()->getTextNormal()->getBackgroundColor();
}

void CyDTDLineColoring::First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) {
    Begin();
    _XMLParser->First(LineText(_TextItems->getItems(Line), _Units), EOF_, StackG, StackS);
}

void CyDTDLineColoring::FirstNear(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS, int32_t Linepos) {
    Begin();
    const PxItem item = _TextItems->getItems(Line);
    const char16_t *text = LineText(item, _Units);
    int32_t at = 0;
    // Seeded with the line's own start, the position and stacks that go with offset 0.
    Int64 g = StackG, s = StackS;
    _LongLines.Restart(*_Parser, item->UniqueID, text, _Units.Count, EOF_, StackG, StackS, Linepos, at, g, s);
    _Parser->FirstAt(text, at, EOF_, g, s);
}

void CyDTDLineColoring::ScanUntilEndOfLine(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) {
    int32_t delta = 0, deltaMin = 0, deltaMax = 0;
    const char16_t *text = LineText(Item, _ScanUnits);
    if (_ScanUnits.Count >= TyXMLLongLineScan::cLongLine)
        _LongLines.Get(Item->UniqueID)
            .Scan(*_Parser, Item->UniqueID, text, _ScanUnits.Count, EOF_, StackG, StackS, delta, deltaMin, deltaMax);
    else
        _XMLParser->ScanUntilEOL(text, EOF_, delta, deltaMin, deltaMax, StackG, StackS);
    Item->setDeltas(delta, deltaMin, deltaMax);
}

void CyDTDLineColoring::UpdateAllLines__PARALLEL__(Int64 &TotalDelta) {
    Int64 g = getStartStackG(), s = getStartStackS();
    TotalDelta = 0;
    const Int64 count = _TextItems->getCount();
    for (Int64 line = 1; line <= count; ++line) {
        const PxItem item = _TextItems->getItems(line);
        // Must come before the scan, which overwrites g and s with the state at the line's end;
        // that state is what the next line starts from.
        item->setStacks(g, s);
        ScanUntilEndOfLine(item, line == count, g, s);
        TotalDelta += item->getDelta();
    }
}

TColor CyDTDLineColoring::getItemBackgroundColor() {
    const TColor background = _DTDParserColoring->GetMarkup(_XMLParser)->getBackgroundColor();
    // clNone means the item sets no background, so the one Begin read for this line shows through.
    return background == clNone ? _EditorColoringTextNormalBackgroundColor : background;
}

TColor CyDTDLineColoring::getItemForegroundColor() {
    return _DTDParserColoring->GetMarkup(_XMLParser)->getForegroundColor();
}
