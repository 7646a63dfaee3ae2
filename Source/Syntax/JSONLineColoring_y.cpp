/*
 * Colours a JSON line by running the JSON scanner over its text and giving out each token as one
 * run. First or FirstNear loads the line and starts a scanner, Next moves it on, and the item
 * getters read the scanner's current token, so they may be called only until getIsDone is true.
 * For long lines, token heads found on the way are kept as points per line, so that a later scan
 * can begin near the wanted column instead of at the line's head.
 */
#include "Syntax/JSONLineColoring_y.h"

#include "Coloring/EditorColoring_y.h"

#include <algorithm>
#include <mutex>

TyItemMarkup CyJSONScannerColoring::GetMarkup(const Ref<IyJSONScanner> &JSONScanner) {
    switch (JSONScanner->getToken()) {
    case jsonBOI:
    case jsonEOI: {
        const TyItemMarkup normal = EditorColoring()->getTextNormal();
        return New<CyColoringManagerItemMarkupFixed>(QString(), normal->getBackgroundColor(),
                                                     normal->getForegroundColor());
    }
    case jsonError: {
        const TyItemMarkup error = EditorColoring()->getValidationError();
        return New<CyColoringManagerItemMarkupFixed>(QString(), error->getBackgroundColor(),
                                                     error->getForegroundColor());
    }
    case jsonColon:
    case jsonComma:
        return JSONColoring()->getSymbol();
    case jsonLeftCurlyBracket:
    case jsonRightCurlyBracket:
        return JSONColoring()->getObject_();
    case jsonLeftSquareBracket:
    case jsonRightSquareBracket:
        return JSONColoring()->getArray_();
    case jsonLiteralFalse:
    case jsonLiteralNull:
    case jsonLiteralTrue:
        return JSONColoring()->getLiteral();
    case jsonNumber:
        return JSONColoring()->getNumber();
    case jsonString:
        return JSONColoring()->getString_();
    case jsonWhitespace:
        return JSONColoring()->getComment();
    }
    // There is no default case, so a token kind added to the enum ends here until it gets a colour
    // above.
    throw CyShouldNeverHappenException();
}

Ref<IyJSONScannerColoring> JSONScannerColoring() {
    static std::once_flag once;
    static Ref<IyJSONScannerColoring> instance;
    std::call_once(once, [] { instance = New<CyJSONScannerColoring>(); });
    return instance;
}

void CyJSONLineColoring::First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) {
    (void)EOF_;
    (void)StackG;
    (void)StackS;
    const PxItem item = _TextItems->getItems(Line);
    const char16_t *text = LineText(item, _Units);
    Start(text, _Units.Count, 0);
}

// The scanner sees only the text from Offset on and counts its columns from there, which is why
// the offset is kept: getItemLinepos adds it back. With Offset 5000, a token at scanner column 13
// is at column 5013 of the line.
void CyJSONLineColoring::Start(const char16_t *Text, int32_t Count, int32_t Offset) {
    _Offset = Offset;
    _LineEnd = Text + Count;
    _JSONMemory = New<CyJSONMemoryEx>(Text + Offset, Count - Offset);
    _JSONScanner = New<CyJSONScanner>(_JSONMemory);
    _JSONToken = _JSONScanner->getToken();
}

void CyJSONLineColoring::WalkLongLine(TyLongLinePoints &Points, Int64 UniqueID, const char16_t *Text, int32_t Count,
                                      int32_t Head0) {
    // The result is dropped on purpose: Reaches is not told which line it is asked about, so the
    // line's ID, length and states have to be passed in first.
    Points.From(UniqueID, Count, 99, 99, Head0);
    // A walk may stop before Head0 when Reached says so; the second one then goes on from the best
    // point known by that time.
    for (int walk = 0; walk < 2 && !Points.Reaches(Head0); ++walk) {
        const TyLongLinePoints::TyPoint from = Points.From(UniqueID, Count, 99, 99, Head0);
        const Ref<CyJSONScanner> scanner = New<CyJSONScanner>(
            New<CyJSONMemoryEx>(Text + from.Head0, Count - from.Head0));
        try {
            for (;;) {
                scanner->Next();
                const TyJSONToken token = scanner->getToken();
                if (token == jsonEOI) {
                    Points.Ended(99, 99, 0);
                    break;
                }
                // Scanner columns are 1-based and points are 0-based, hence the minus one: from
                // point 5000, column 13 gives 5012.
                const int32_t at = from.Head0 + JSONLinepos(*scanner->getHead()) - 1;
                // The order matters: an error token or one past Head0 ends the walk before Reached
                // can record it.
                if (token == jsonError || at > Head0 || Points.Reached({at, 99, 99, 0}))
                    break;
            }
        } catch (const std::exception &) {
            // A malformed token ends the runs there, as in Next.
        }
    }
}

void CyJSONLineColoring::FirstNear(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS, int32_t Linepos) {
    const PxItem item = _TextItems->getItems(Line);
    const char16_t *text = LineText(item, _Units);
    const int32_t count = _Units.Count;
    if (count < TyLongLinePoints::cLongLine || Linepos <= 2 * TyLongLinePoints::cSpacing) {
        First(Line, EOF_, StackG, StackS);
        return;
    }
    TyLongLinePoints &points = _LongLines.Get(item->UniqueID);
    // A column past the line's end is clamped to the end, so the scan never starts outside the
    // text.
    const int32_t head0 = std::min(Linepos - 1, count);
    WalkLongLine(points, item->UniqueID, text, count, head0);
    Start(text, count, points.From(item->UniqueID, count, 99, 99, head0).Head0);
}

// The end is reached in two ways. At the end of input the scanner is dropped at once, so no empty
// run follows the last token; an error token stays current for one more run and the scanner is
// dropped by the next call.
void CyJSONLineColoring::Next() {
    if (_JSONToken == jsonEOI || _JSONToken == jsonError) {
        _JSONScanner = nullptr;
        return;
    }
    try {
        _JSONScanner->Next();
        _JSONToken = _JSONScanner->getToken();
        if (_JSONToken == jsonEOI)
            _JSONScanner = nullptr;
    } catch (const std::exception &) {
        // A malformed token: it becomes the last run, in the error colours.
        _JSONToken = jsonError;
    }
}

int32_t CyJSONLineColoring::getItemLinepos() { return _Offset + JSONLinepos(*_JSONScanner->getHead()); }

// An error run takes all the rest of the line, as nothing is scanned after it: with its head at
// unit 10 of 25, it is 15 units long.
int32_t CyJSONLineColoring::getItemTextCount() {
    const char16_t *head = _JSONScanner->getHead()->P;
    if (_JSONToken == jsonEOI || _JSONToken == jsonError)
        return int32_t(_LineEnd - head);
    return int32_t(_JSONScanner->getTail()->P - head);
}

TColor CyJSONLineColoring::getItemBackgroundColor() {
    const TColor background = JSONScannerColoring()->GetMarkup(_JSONScanner)->getBackgroundColor();
    return background == clNone ? EditorColoring()->getTextNormal()->getBackgroundColor() : background;
}

TColor CyJSONLineColoring::getItemForegroundColor() {
    return JSONScannerColoring()->GetMarkup(_JSONScanner)->getForegroundColor();
}

void CyJSONLineColoring::ScanUntilEndOfLine(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) {
    (void)EOF_;
    // Nothing is scanned: the nesting delta is 0 and both states are 99 whatever the line holds.
    Item->setDeltas(0, 99, 99);
    StackG = 99;
    StackS = 99;
}

void CyJSONLineColoring::UpdateAllLines__PARALLEL__(Int64 &TotalDelta) {
    const Int64 count = _TextItems->getCount();
    for (Int64 line = 1; line <= count; ++line) {
        const PxItem item = _TextItems->getItems(line);
        item->setDelta(0);
        // A long line gets its points now, as the load's check reads it
        // anyway: the first End on it then scans only its last stretch.
        if (item->TextUTF16.Count >= TyLongLinePoints::cLongLine) {
            TyLineUnits units;
            const char16_t *text = LineText(item, units);
            WalkLongLine(_LongLines.Get(item->UniqueID), item->UniqueID, text, units.Count, units.Count);
        }
    }
    TotalDelta = 0;
}
