#pragma once
// The line colouring of XML documents: the tokenizer's tokens as runs, each
// in the item the token map gives it; line scans through the fast scan when
// it accepts and the tokenizer otherwise; the full recompute in parallel.

#include "Coloring/DTDColoring_y.h"
#include "Coloring/EditorColoring_y.h"
#include "Coloring/XMLColoring_y.h"
#include "Syntax/LineColoring_y.h"
#include "Syntax/XMLLongLineScan_y.h"
#include "Syntax/XMLParserColoring_y.h"

#include "XML/Filetype_y.h"

class CyXMLLineColoring : public CyObject, public virtual IyLineColoring {
public:
    // The file type decides whether attribute values may hold XPath, and
    // its root element's prefix mappings name the namespaces of their tags.
    CyXMLLineColoring(const Ref<IxTextItems> &TextItems, const Ref<IyFiletype> &Filetype);

    void First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) override;
    void FirstNear(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS, int32_t Linepos) override;
    void LineEdited(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Head0, int32_t OldCount, int32_t NewCount) override;
    void LineTailMoved(Int64 OldUniqueID, Int64 NewUniqueID, int32_t NewCount, int32_t OldHead0,
                       int32_t NewHead0) override;
    void Next() override;
    void ScanUntilEndOfLine(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) override;
    void UpdateAllLines__PARALLEL__(Int64 &TotalDelta) override;
    Ref<IyEmbeddedLineColoring> CreateEmbeddedLineColoring() override { return _EmbeddedLineColoring; }
    Ref<IxXMLParser> getXMLParser() override { return _XMLParser; }
    Int64 getStartStackG() override { return XMLParserStackGDocument; }
    Int64 getStartStackS() override { return XMLParserStackSDocument; }
    bool getIsDone() override { return _XMLParser->getIsDone(); }
    TColor getItemBackgroundColor() override;
    TColor getItemForegroundColor() override { return _ColoringManagerItemMarkup->getForegroundColor(); }
    TFontStyles getItemStyles() override { return TFontStyles(); }
    int32_t getItemLinepos() override { return _XMLParser->getOffset0(); }
    const char16_t *getItemText() override { return _XMLParser->getText(); }
    int32_t getItemTextCount() override { return _XMLParser->getCount(); }
    Int64 getStackG() override { return _XMLParser->getStackG1(); }
    Int64 getStackS() override { return _XMLParser->getStackS1(); }
    // The last restart point kept at or before the 0-based Head0 of long
    // line Line: its place and the tokenizer's state there. False when none
    // is known for the line as it is.
    bool RestartPoint(int32_t Line, bool EOF_, int32_t Head0, int32_t &At, Int64 &StackG, Int64 &StackS);

private:
    void Update();
    // The colouring state set up once the tokenizer stands at the line's
    // first token.
    void Begin(int32_t Line);
    TyItemMarkup _ColoringManagerItemMarkup;
    TColor _EditorColoringTextNormalBackgroundColor = 255;
    Ref<IyEmbeddedLineColoring> _EmbeddedLineColoring;
    int32_t _Line = -1;
    bool _MustUpdate = false;
    Ref<IxTextItems> _TextItems;
    Ref<IxXMLParser> _XMLParser;
    // The same tokenizer, for what only this class offers.
    TxXMLParser *_Parser;
    // The restart points of every long line.
    TyXMLLongLineScans _LongLines;
    Ref<IyXMLParserColoring> _XMLParserColoring;
    // The colour sets the map was made from.
    Ref<IyXMLColoring> _MapXMLColoring;
    Ref<IyDTDColoring> _MapDTDColoring;
    Ref<IyEditorColoring> _MapEditorColoring;
    Ref<IyXMLPrefixMappings> _XMLPrefixMappings;
    // The line the parser reads from First on, and the line a scan reads.
    TyLineUnits _Units, _ScanUnits;
};
