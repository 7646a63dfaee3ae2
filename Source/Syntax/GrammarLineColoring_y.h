#pragma once
// The line colouring of documents with a keyword grammar: each line starts
// from the context stack word saved in its record's StackG (StackS is always
// 99), the runs are the grammar parser's tokens and their colours come from
// the category named after the grammar.

#include "Syntax/GrammarParserColoring_y.h"
#include "Syntax/LineColoring_y.h"
#include "Syntax/Syntax_y.h"

class CyGrammarLineColoring : public CyObject, public virtual IyLineColoring {
public:
    CyGrammarLineColoring(const Ref<IySyntax> &Syntax, const Ref<IxTextItems> &TextItems);

    void First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) override;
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

    Ref<IySyntax> _Syntax;
    Ref<IxTextItems> _TextItems;
    Ref<IyGrammarParser> _GrammarParser;
    TyItemMarkup _GrammarParserItemMarkup;
    // The units of the line the painting parser reads.
    TyLineUnits _Units;
};
