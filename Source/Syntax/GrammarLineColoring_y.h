#pragma once
// The line colouring of documents with a keyword grammar: each line starts
// from the context stack word saved in its record's StackG (StackS is always
// 99), the runs are the grammar parser's tokens and their colours come from
// the category named after the grammar.

#include "Syntax/GrammarParserColoring_y.h"
#include "Syntax/LineColoring_y.h"
#include "Syntax/LongLinePoints_y.h"
#include "Syntax/Syntax_y.h"

class CyGrammarLineColoring : public CyObject, public virtual IyLineColoring {
public:
    CyGrammarLineColoring(const Ref<IySyntax> &Syntax, const Ref<IxTextItems> &TextItems);

    void First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) override;
    void FirstNear(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS, int32_t Linepos) override;
    void LineEdited(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Head0, int32_t OldCount, int32_t NewCount) override {
        _LongLines.LineEdited(OldUniqueID, NewUniqueID, Head0, OldCount, NewCount);
    }
    void LineTailMoved(Int64 OldUniqueID, Int64 NewUniqueID, int32_t NewCount, int32_t OldHead0,
                       int32_t NewHead0) override {
        _LongLines.LineTailMoved(OldUniqueID, NewUniqueID, NewCount, OldHead0, NewHead0);
    }
    void Next() override;
    void ScanUntilEndOfLine(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) override;
    void UpdateAllLines__PARALLEL__(Int64 &TotalDelta) override;
    Ref<IyEmbeddedLineColoring> CreateEmbeddedLineColoring() override { return nullptr; }
    Ref<IxXMLParser> getXMLParser() override { return nullptr; }
    Int64 getStartStackG() override { return 0; }
    Int64 getStartStackS() override { return cNotScanned; }
    bool getIsDone() override { return _GrammarParser->getIsDone(); }
    TColor getItemBackgroundColor() override;
    TColor getItemForegroundColor() override;
    TFontStyles getItemStyles() override { return TFontStyles(); }
    int32_t getItemLinepos() override;
    const char16_t *getItemText() override { return _GrammarParser->getHeadOfCurrentToken(); }
    int32_t getItemTextCount() override;
    Int64 getStackG() override { return _GrammarParser->getContextStack(); }
    Int64 getStackS() override { return cNotScanned; }

private:
    void FetchMarkup();
    // Steps a fresh parser over Item from StackG; the painting parser stays
    // where it is.
    void ScanLine(const Ref<IyGrammarParser> &Parser, PxItem Item, Int64 &StackG);
    // Walks the long line Text (Count units) with a fresh parser from the
    // point Points gives for Head0 until past Head0, or to the line's end
    // for Head0 = Count, keeping the points it passes; stops early where it
    // meets a point an edit moved along.
    void WalkLongLine(TyLongLinePoints &Points, Int64 UniqueID, const char16_t *Text, int32_t Count, Int64 StackG,
                      int32_t Head0);

    Ref<IySyntax> _Syntax;
    Ref<IxTextItems> _TextItems;
    Ref<IyGrammarParser> _GrammarParser;
    TyItemMarkup _GrammarParserItemMarkup;
    // The units of the line the painting parser reads.
    TyLineUnits _Units;
    // Where the painting parser began in its line.
    int32_t _Offset = 0;
    TyLongLinePointsMap _LongLines;
};
