#include "Syntax/XMLLineColoring_y.h"

#include "Syntax/RawXMLParser_y.h"
#include "Syntax/XMLParserEOL_y.h"
#include "Syntax/XMLParserParallel_y.h"
#include "Syntax/XPathEmbeddedLineColoring_y.h"
#include "Text/TextTasks_y.h"
#include "XML/XMLParser_xT.h"
#include "XMLSyntax/DALI_y.h"

#include <utility>
#include <vector>

CyXMLLineColoring::CyXMLLineColoring(const Ref<IxTextItems> &TextItems, const Ref<IyFiletype> &Filetype)
    : _MustUpdate(DALISupportsFiletype(Filetype)), _TextItems(TextItems) {
    Ref<TxXMLParser> parser = New<TxXMLParser>();
    _Parser = parser.get();
    _XMLParser = parser;
    // Only the kinds it supports are sure to have a footprint. The registry
    // is made here, on the UI thread, before any line asks it.
    if (_MustUpdate) {
        _XMLPrefixMappings = Filetype->getAsXML()->getXMLPrefixMappings();
        DALI();
    }
}

void CyXMLLineColoring::First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) {
    _XMLParser->First(LineText(_TextItems->getItems(Line), _Units), EOF_, StackG, StackS);
    Begin(Line);
}

void CyXMLLineColoring::FirstNear(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS, int32_t Linepos) {
    const PxItem item = _TextItems->getItems(Line);
    const char16_t *text = LineText(item, _Units);
    int32_t at = 0;
    Int64 g = StackG, s = StackS;
    _LongLines.Restart(*_Parser, item->UniqueID, text, _Units.Count, EOF_, StackG, StackS, Linepos, at, g, s);
    _Parser->FirstAt(text, at, EOF_, g, s);
    Begin(Line);
}

bool CyXMLLineColoring::RestartPoint(int32_t Line, bool EOF_, int32_t Head0, int32_t &At, Int64 &StackG,
                                     Int64 &StackS) {
    const PxItem item = _TextItems->getItems(Line);
    return _LongLines.Get(item->UniqueID)
        .Restart(item->UniqueID, EOF_, item->getStackG(), item->getStackS(), Head0, At, StackG, StackS);
}

void CyXMLLineColoring::LineEdited(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Head0, int32_t OldCount,
                                   int32_t NewCount) {
    _LongLines.LineEdited(OldUniqueID, NewUniqueID, Head0, OldCount, NewCount);
}

void CyXMLLineColoring::LineTailMoved(Int64 OldUniqueID, Int64 NewUniqueID, int32_t NewCount, int32_t OldHead0,
                                      int32_t NewHead0) {
    _LongLines.LineTailMoved(OldUniqueID, NewUniqueID, NewCount, OldHead0, NewHead0);
}

void CyXMLLineColoring::Begin(int32_t Line) {
    _ColoringManagerItemMarkup = nullptr;
    const Ref<IyEditorColoring> editor = EditorColoring();
    _EditorColoringTextNormalBackgroundColor = editor->getTextNormal()->getBackgroundColor();
    _EmbeddedLineColoring = nullptr;
    _Line = Line;
    // A changed scheme replaces the process-wide colour sets: the map is made
    // anew when one of those it reads was replaced, so the next repaint shows
    // the new scheme.
    const Ref<IyXMLColoring> xml = XMLColoring();
    const Ref<IyDTDColoring> dtd = DTDColoring();
    if (!_XMLParserColoring || xml.get() != _MapXMLColoring.get() || dtd.get() != _MapDTDColoring.get() ||
        editor.get() != _MapEditorColoring.get()) {
        _XMLParserColoring = New<CyXMLParserColoring>();
        _MapXMLColoring = xml;
        _MapDTDColoring = dtd;
        _MapEditorColoring = editor;
    }
    Update();
}

void CyXMLLineColoring::Next() {
    _XMLParser->Next();
    Update();
}

void CyXMLLineColoring::Update() {
    using S = TyXMLParserSymbol;
    _ColoringManagerItemMarkup = _XMLParserColoring->GetMarkup(_XMLParser);
    _EmbeddedLineColoring = nullptr;
    if (_MustUpdate && _XMLParser->getGroup0() == +TyXMLParserGroup::ELEMENT_OPEN &&
        (_XMLParser->getSymbol0() == +S::STRING1_V || _XMLParser->getSymbol0() == +S::STRING2_V))
        _EmbeddedLineColoring = CreateXPathEmbeddedLineColoring(_TextItems, _Line, _XMLParser->getOffset0(),
                                                                _XMLPrefixMappings);
}

void CyXMLLineColoring::ScanUntilEndOfLine(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) {
    int32_t delta = 0, deltaMin = 0, deltaMax = 0;
    const char16_t *text = LineText(Item, _ScanUnits);
    if (_ScanUnits.Count >= TyXMLLongLineScan::cLongLine) {
        _LongLines.Get(Item->UniqueID)
            .Scan(*_Parser, Item->UniqueID, text, _ScanUnits.Count, EOF_, StackG, StackS, delta, deltaMin, deltaMax);
        Item->setDeltas(delta, deltaMin, deltaMax);
        return;
    }
    // A line of markup the first scan leaves (comments, references) is read
    // as the full recompute reads it, and ends in the state it began in.
    const bool fast = CyXMLParserEOL::ParseUntilEOL(text, _ScanUnits.Count, EOF_, StackG, StackS, delta, deltaMin,
                                                    deltaMax, StackG, StackS) ||
                      (!EOF_ && StackG == XMLParserStackGDocument && StackS == XMLParserStackSDocument &&
                       CyRawXMLParser::ParseXML(text, _ScanUnits.Count, delta, deltaMin, deltaMax));
    if (!fast)
        _XMLParser->ScanUntilEOL(text, EOF_, delta, deltaMin, deltaMax, StackG, StackS);
    Item->setDeltas(delta, deltaMin, deltaMax);
}

void CyXMLLineColoring::UpdateAllLines__PARALLEL__(Int64 &TotalDelta) {
    std::vector<TyXMLLongLineScanned> longLines;
    CyXMLParserParallel::UpdateAllLines(_TextItems, TotalDelta, TasksForLines(_TextItems->getCount()), &longLines);
    // The long lines keep the points the same pass found: a jump into one
    // then colours from the point before it at once.
    for (TyXMLLongLineScanned &scanned : longLines)
        _LongLines.Get(scanned.Scan.getUniqueID()) = std::move(scanned.Scan);
}

TColor CyXMLLineColoring::getItemBackgroundColor() {
    const TColor background = _ColoringManagerItemMarkup->getBackgroundColor();
    return background == clNone ? _EditorColoringTextNormalBackgroundColor : background;
}
