#include "Syntax/GrammarLineColoring_y.h"

#include "Coloring/EditorColoring_y.h"

CyGrammarLineColoring::CyGrammarLineColoring(const Ref<IySyntax> &Syntax, const Ref<IxTextItems> &TextItems)
    : _Syntax(Syntax), _TextItems(TextItems), _GrammarParser(Syntax->CreateParser()) {}

void CyGrammarLineColoring::FetchMarkup() {
    _GrammarParserItemMarkup = GrammarParserColoring(_Syntax->getName())->GetMarkup(_GrammarParser);
}

void CyGrammarLineColoring::First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) {
    (void)EOF_;
    (void)StackS;
    const PxItem item = _TextItems->getItems(Line);
    const char16_t *text = LineText(item, _Units);
    _GrammarParser->First(StackG, text, text + _Units.Count);
    FetchMarkup();
}

void CyGrammarLineColoring::Next() {
    _GrammarParser->Next();
    FetchMarkup();
}

void CyGrammarLineColoring::ScanLine(const Ref<IyGrammarParser> &Parser, PxItem Item, Int64 &StackG) {
    TyLineUnits units;
    const char16_t *text = LineText(Item, units);
    for (Parser->First(StackG, text, text + units.Count); !Parser->getIsDone(); Parser->Next()) {
    }
    Item->setDeltas(Parser->getCurrentDelta(), cNotScanned, cNotScanned);
    StackG = Parser->getContextStack();
}

void CyGrammarLineColoring::ScanUntilEndOfLine(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) {
    (void)EOF_;
    ScanLine(_Syntax->CreateParser(), Item, StackG);
    StackS = cNotScanned;
}

void CyGrammarLineColoring::UpdateAllLines__PARALLEL__(Int64 &TotalDelta) {
    const Ref<IyGrammarParser> parser = _Syntax->CreateParser();
    Int64 g = getStartStackG();
    const Int64 s = getStartStackS();
    TotalDelta = 0;
    const Int64 count = _TextItems->getCount();
    for (Int64 line = 1; line <= count; ++line) {
        const PxItem item = _TextItems->getItems(line);
        item->setStacks(g, s);
        ScanLine(parser, item, g);
        TotalDelta += item->getDelta();
    }
}

TColor CyGrammarLineColoring::getItemBackgroundColor() {
    const TColor background = _GrammarParserItemMarkup->getBackgroundColor();
    return background == clNone ? EditorColoring()->getTextNormal()->getBackgroundColor() : background;
}

TColor CyGrammarLineColoring::getItemForegroundColor() { return _GrammarParserItemMarkup->getForegroundColor(); }

int32_t CyGrammarLineColoring::getItemLinepos() {
    return int32_t(_GrammarParser->getHeadOfCurrentToken() - _GrammarParser->getHeadOfLine()) + 1;
}

int32_t CyGrammarLineColoring::getItemTextCount() {
    return int32_t(_GrammarParser->getTailOfCurrentToken() - _GrammarParser->getHeadOfCurrentToken());
}
