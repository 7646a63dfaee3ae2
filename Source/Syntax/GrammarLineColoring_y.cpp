/*
 * Paints and scans lines by stepping a grammar parser and asking the category's mapper for the
 * markup of each token. The painting parser and its units belong to First, FirstNear and Next,
 * while scans and walks use other parsers and so leave a paint in progress alone. A line's end
 * state is the next line's start, carried in StackG. Long lines keep restart points by UniqueID,
 * which lets a paint begin near the wanted column and a scan resume after an edit.
 */
#include "Syntax/GrammarLineColoring_y.h"

#include "Coloring/EditorColoring_y.h"

#include <algorithm>

namespace {

// The longest token of a comment's or string's text on a long line: a paint
// or a walk inside one never reads much more than the screen shows.
constexpr int32_t cBodyBreak = 1024;

} // namespace

CyGrammarLineColoring::CyGrammarLineColoring(const Ref<IySyntax> &Syntax, const Ref<IxTextItems> &TextItems)
    : _Syntax(Syntax), _TextItems(TextItems), _GrammarParser(Syntax->CreateParser()) {}

// Has to follow each move of the painting parser, because the colour getters read the stored
// markup and not the parser.
void CyGrammarLineColoring::FetchMarkup() {
    _GrammarParserItemMarkup = GrammarParserColoring(_Syntax->getName())->GetMarkup(_GrammarParser);
}

void CyGrammarLineColoring::First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) {
    (void)EOF_;
    (void)StackS;
    const PxItem item = _TextItems->getItems(Line);
    const char16_t *text = LineText(item, _Units);
    _Offset = 0;
    // Set before First, which already scans the first token. The parser is reused from line to
    // line, so a short line passes 0 to clear the limit a long line left behind.
    _GrammarParser->setBodyBreaks(_Units.Count >= TyLongLinePoints::cLongLine ? cBodyBreak : 0, nullptr);
    _GrammarParser->First(StackG, text, text + _Units.Count);
    FetchMarkup();
}

void CyGrammarLineColoring::WalkLongLine(TyLongLinePoints &Points, Int64 UniqueID, const char16_t *Text, int32_t Count,
                                         Int64 StackG, int32_t Head0) {
    // The best known start for Head0; its StackG and Delta belong to from.Head0, not to the line's
    // head.
    const TyLongLinePoints::TyPoint from = Points.From(UniqueID, Count, StackG, cNotScanned, Head0);
    const Ref<IyGrammarParser> parser = _Syntax->CreateParser();
    const char16_t *head = Text + from.Head0;
    // A comment or string that runs over a moved point ends a token there,
    // so that the walk meets it.
    const auto breaks = [&] {
        const int32_t moved = Points.getNextMoved();
        parser->setBodyBreaks(cBodyBreak, moved > from.Head0 ? Text + moved : nullptr);
    };
    breaks();
    for (parser->First(from.StackG, head, Text + Count); !parser->getIsDone(); parser->Next()) {
        // The parser counts from head, so the start is added back: from.Head0 = 4096 and a tail 10
        // units after head give 4106.
        const int32_t tail = from.Head0 + int32_t(parser->getTailOfCurrentToken() - head);
        // With Head0 = Count this never holds, and the walk runs on to the line's end or to a
        // moved point.
        if (tail > Head0)
            return;
        // The parser's delta starts at 0 in First, so the delta of the starting point is added to
        // get the one since the line's head.
        if (parser->getCanRestartAtTail() &&
            Points.Reached({tail, parser->getContextStack(), cNotScanned, from.Delta + parser->getDeltaAtTail()}))
            return;
        // Asked again before each token, since the next moved point can change as the walk goes
        // on.
        breaks();
    }
    // Reached only when the parser ran to the end of the line; the early returns above leave the
    // end unrecorded by this walk.
    Points.Ended(parser->getContextStack(), cNotScanned, from.Delta + parser->getCurrentDelta());
}

void CyGrammarLineColoring::FirstNear(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS, int32_t Linepos) {
    const PxItem item = _TextItems->getItems(Line);
    const char16_t *text = LineText(item, _Units);
    const int32_t count = _Units.Count;
    // Near the head a plain start is enough, and short lines keep no points.
    if (count < TyLongLinePoints::cLongLine || Linepos <= 2 * TyLongLinePoints::cSpacing) {
        First(Line, EOF_, StackG, StackS);
        return;
    }
    TyLongLinePoints &points = _LongLines.Get(item->UniqueID);
    // Linepos counts from 1 and may lie past the end: in a line of 20000 units, Linepos 20500
    // becomes 20000.
    const int32_t head0 = std::min(Linepos - 1, count);
    points.From(item->UniqueID, count, StackG, cNotScanned, head0);
    // A walk can stop early at a moved point before it gets to head0; the second one goes on from
    // what the first recorded.
    for (int walk = 0; walk < 2 && !points.Reaches(head0); ++walk)
        WalkLongLine(points, item->UniqueID, text, count, StackG, head0);
    const TyLongLinePoints::TyPoint at = points.From(item->UniqueID, count, StackG, cNotScanned, head0);
    // The parser takes at.Head0 for its head of line, so getItemLinepos needs this offset to give
    // columns of the whole line.
    _Offset = at.Head0;
    _GrammarParser->setBodyBreaks(cBodyBreak, nullptr);
    _GrammarParser->First(at.StackG, text + at.Head0, text + count);
    FetchMarkup();
}

void CyGrammarLineColoring::Next() {
    _GrammarParser->Next();
    FetchMarkup();
}

void CyGrammarLineColoring::ScanLine(const Ref<IyGrammarParser> &Parser, PxItem Item, Int64 &StackG) {
    // Local units, so that the text under the painting parser in _Units is not replaced.
    TyLineUnits units;
    const char16_t *text = LineText(Item, units);
    // The tokens themselves are not used; only the delta and the context stack at the end are
    // kept.
    for (Parser->First(StackG, text, text + units.Count); !Parser->getIsDone(); Parser->Next()) {
    }
    Item->setDeltas(Parser->getCurrentDelta(), cNotScanned, cNotScanned);
    StackG = Parser->getContextStack();
}

void CyGrammarLineColoring::ScanUntilEndOfLine(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) {
    (void)EOF_;
    StackS = cNotScanned;
    if (Item->TextUTF16.Count >= TyLongLinePoints::cLongLine) {
        TyLineUnits units;
        const char16_t *text = LineText(Item, units);
        TyLongLinePoints &points = _LongLines.Get(Item->UniqueID);
        Int64 endG = 0, endS = 0;
        int32_t delta = 0;
        points.From(Item->UniqueID, units.Count, StackG, cNotScanned, units.Count);
        // A walk that meets a moved point ends there; the end is known then
        // unless it was unknown before the edit, and a second walk finds it.
        for (int walk = 0; walk < 2 && !points.End(endG, endS, delta); ++walk)
            WalkLongLine(points, Item->UniqueID, text, units.Count, StackG, units.Count);
        // Without a known end after two walks the whole line is scanned from its head; StackG
        // still holds the start here.
        if (!points.End(endG, endS, delta)) {
            ScanLine(_Syntax->CreateParser(), Item, StackG);
            return;
        }
        Item->setDeltas(delta, cNotScanned, cNotScanned);
        StackG = endG;
        return;
    }
    ScanLine(_Syntax->CreateParser(), Item, StackG);
}

void CyGrammarLineColoring::UpdateAllLines__PARALLEL__(Int64 &TotalDelta) {
    // One parser serves all short lines. It never gets body breaks, so comments and strings are
    // not cut by length.
    const Ref<IyGrammarParser> parser = _Syntax->CreateParser();
    Int64 g = getStartStackG();
    const Int64 s = getStartStackS();
    TotalDelta = 0;
    const Int64 count = _TextItems->getCount();
    for (Int64 line = 1; line <= count; ++line) {
        const PxItem item = _TextItems->getItems(line);
        item->setStacks(g, s);
        // A long line keeps its points: the recompute after an undo then
        // walks only from the edit to the first point it meets.
        if (item->TextUTF16.Count >= TyLongLinePoints::cLongLine) {
            // Takes the StackS result, which is always cNotScanned, so that s stays constant for
            // the following lines.
            Int64 end = s;
            ScanUntilEndOfLine(item, line == count, g, end);
        } else {
            ScanLine(parser, item, g);
        }
        TotalDelta += item->getDelta();
    }
}

TColor CyGrammarLineColoring::getItemBackgroundColor() {
    const TColor background = _GrammarParserItemMarkup->getBackgroundColor();
    return background == clNone ? EditorColoring()->getTextNormal()->getBackgroundColor() : background;
}

TColor CyGrammarLineColoring::getItemForegroundColor() { return _GrammarParserItemMarkup->getForegroundColor(); }

int32_t CyGrammarLineColoring::getItemLinepos() {
    // Columns count from 1: a parser begun at offset 3000 whose token lies 12 units further gives
    // 3013.
    return _Offset + int32_t(_GrammarParser->getHeadOfCurrentToken() - _GrammarParser->getHeadOfLine()) + 1;
}

int32_t CyGrammarLineColoring::getItemTextCount() {
    return int32_t(_GrammarParser->getTailOfCurrentToken() - _GrammarParser->getHeadOfCurrentToken());
}
