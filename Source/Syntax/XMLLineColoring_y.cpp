#include "Syntax/XMLLineColoring_y.h"

#include "Syntax/XMLParserEOL_y.h"
#include "Syntax/XMLParserParallel_y.h"
#include "Syntax/XPathEmbeddedLineColoring_y.h"
#include "Text/TextTasks_y.h"
#include "XML/XMLParser_xT.h"
#include "XMLSyntax/DALI_y.h"

CyXMLLineColoring::CyXMLLineColoring(const Ref<IxTextItems> &TextItems, const Ref<IyFiletype> &Filetype)
    : _MustUpdate(DALISupportsFiletype(Filetype)), _TextItems(TextItems), _XMLParser(New<TxXMLParser>()) {
    // Only the kinds it supports are sure to have a footprint. The registry
    // is made here, on the UI thread, before any line asks it.
    if (_MustUpdate) {
        _XMLPrefixMappings = Filetype->getAsXML()->getXMLPrefixMappings();
        DALI();
    }
}

void CyXMLLineColoring::First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) {
    _ColoringManagerItemMarkup = nullptr;
    const Ref<IyEditorColoring> editor = EditorColoring();
    _EditorColoringTextNormalBackgroundColor = editor->getTextNormal()->getBackgroundColor();
    _EmbeddedLineColoring = nullptr;
    _Line = Line;
    _XMLParser->First(LineText(_TextItems->getItems(Line), _Units), EOF_, StackG, StackS);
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
    if (!CyXMLParserEOL::ParseUntilEOL(text, _ScanUnits.Count, EOF_, StackG, StackS, delta, deltaMin, deltaMax, StackG,
                                       StackS))
        _XMLParser->ScanUntilEOL(text, EOF_, delta, deltaMin, deltaMax, StackG, StackS);
    Item->setDeltas(delta, deltaMin, deltaMax);
}

void CyXMLLineColoring::UpdateAllLines__PARALLEL__(Int64 &TotalDelta) {
    CyXMLParserParallel::UpdateAllLines(_TextItems, TotalDelta, TasksForLines(_TextItems->getCount()));
}

TColor CyXMLLineColoring::getItemBackgroundColor() {
    const TColor background = _ColoringManagerItemMarkup->getBackgroundColor();
    return background == clNone ? _EditorColoringTextNormalBackgroundColor : background;
}
