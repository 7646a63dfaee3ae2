#pragma once
// The line colouring of DTD files: the tokenizer started in the DTD state,
// every token painted by the DTD map; the full recompute is sequential.

#include "Syntax/DTDParserColoring_y.h"
#include "Syntax/LineColoring_y.h"
#include "Syntax/XMLLongLineScan_y.h"

class CyDTDLineColoring : public CyObject, public virtual IyLineColoring {
public:
    explicit CyDTDLineColoring(const Ref<IxTextItems> &TextItems);

    void First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) override;
    void FirstNear(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS, int32_t Linepos) override;
    void LineEdited(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Head0, int32_t OldCount, int32_t NewCount) override {
        _LongLines.LineEdited(OldUniqueID, NewUniqueID, Head0, OldCount, NewCount);
    }
    void LineTailMoved(Int64 OldUniqueID, Int64 NewUniqueID, int32_t NewCount, int32_t OldHead0,
                       int32_t NewHead0) override {
        _LongLines.LineTailMoved(OldUniqueID, NewUniqueID, NewCount, OldHead0, NewHead0);
    }
    void Next() override { _XMLParser->Next(); }
    void ScanUntilEndOfLine(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) override;
    void UpdateAllLines__PARALLEL__(Int64 &TotalDelta) override;
    Ref<IyEmbeddedLineColoring> CreateEmbeddedLineColoring() override { return nullptr; }
    Ref<IxXMLParser> getXMLParser() override { return _XMLParser; }
    Int64 getStartStackG() override { return XMLParserStackGExternalDTD; }
    Int64 getStartStackS() override { return XMLParserStackSExternalDTD; }
    bool getIsDone() override { return _XMLParser->getIsDone(); }
    TColor getItemBackgroundColor() override;
    TColor getItemForegroundColor() override;
    TFontStyles getItemStyles() override { return TFontStyles(); }
    int32_t getItemLinepos() override { return _XMLParser->getOffset0(); }
    const char16_t *getItemText() override { return _XMLParser->getText(); }
    int32_t getItemTextCount() override { return _XMLParser->getCount(); }
    Int64 getStackG() override { return _XMLParser->getStackG1(); }
    Int64 getStackS() override { return _XMLParser->getStackS1(); }

private:
    Ref<IyDTDParserColoring> _DTDParserColoring;
    TColor _EditorColoringTextNormalBackgroundColor = 255;
    Ref<IxTextItems> _TextItems;
    Ref<IxXMLParser> _XMLParser;
    // The same tokenizer, for what only this class offers.
    TxXMLParser *_Parser;
    // The line the parser reads from First on, and the line a scan reads.
    TyLineUnits _Units, _ScanUnits;
    // The restart points of every long line: declarations begin with "<".
    TyXMLLongLineScans _LongLines;

    void Begin();
};
