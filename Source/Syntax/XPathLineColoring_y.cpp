#include "Syntax/XPathLineColoring_y.h"

#include "Coloring/EditorColoring_y.h"
#include "Coloring/XPathColoring_y.h"
#include "Syntax/XPath31TextPainter_y.h"

#include <algorithm>

namespace {

// The parts of a line that belong to a literal or comment reaching over a
// line break: the one continued from the line before ([0, LeadTail)) and
// the one left open at the end ([TrailHead, Count)); empty when none.
struct TyXPathLineSpans {
    int32_t LeadTail = 0;
    bool LeadIsString = false;
    int32_t TrailHead = 0;
    bool TrailIsString = false;
    Int64 EndState = XPathLineStateOutside;
};

bool IsStringState(Int64 State) { return State == XPathLineStateQuot || State == XPathLineStateApos; }

// The lexical rules of XPath 3.1 that reach over a line break: string
// literals (a doubled quote stands for itself) and nested comments; a braced
// URI literal "Q{…}" is skipped so that a quote inside it opens nothing.
TyXPathLineSpans ScanXPathLine(const char16_t *Text, int32_t Count, Int64 State) {
    TyXPathLineSpans spans;
    spans.LeadIsString = IsStringState(State);
    const bool startsInside = State != XPathLineStateOutside;
    int32_t head = 0; // where the construct open at i began
    bool closedLead = !startsInside;
    const auto at = [&](int32_t i) { return i < Count ? Text[i] : char16_t(0); };
    int32_t i = 0;
    while (i < Count) {
        if (State == XPathLineStateOutside) {
            const char16_t c = Text[i];
            if (c == u'"' || c == u'\'') {
                State = c == u'"' ? XPathLineStateQuot : XPathLineStateApos;
                head = i++;
            } else if (c == u'(' && at(i + 1) == u':') {
                State = XPathLineStateApos + 1;
                head = i;
                i += 2;
            } else if (c == u'Q' && at(i + 1) == u'{') {
                i += 2;
                while (i < Count && Text[i] != u'}')
                    ++i;
            } else {
                ++i;
            }
            continue;
        }
        if (IsStringState(State)) {
            const char16_t quote = State == XPathLineStateQuot ? u'"' : u'\'';
            if (Text[i] == quote && at(i + 1) == quote) {
                i += 2;
            } else if (Text[i++] == quote) {
                State = XPathLineStateOutside;
            }
        } else if (Text[i] == u'(' && at(i + 1) == u':') {
            ++State;
            i += 2;
        } else if (Text[i] == u':' && at(i + 1) == u')') {
            if (--State == XPathLineStateApos)
                State = XPathLineStateOutside;
            i += 2;
        } else {
            ++i;
        }
        if (State == XPathLineStateOutside && !closedLead) {
            closedLead = true;
            spans.LeadTail = i;
        }
    }
    if (!closedLead)
        spans.LeadTail = Count;
    spans.EndState = State;
    spans.TrailIsString = IsStringState(State);
    spans.TrailHead = State == XPathLineStateOutside ? Count : (closedLead ? head : 0);
    return spans;
}

} // namespace

Int64 XPathLineEndState(const char16_t *Text, int32_t Count, Int64 State) {
    return ScanXPathLine(Text, Count, State).EndState;
}

void CyXPathLineColoring::First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) {
    (void)EOF_;
    (void)StackS;
    const PxItem item = _TextItems->getItems(Line);
    const int32_t count = item->TextUTF16.Count;
    _XPath = item->TextUTF16.getAsString();
    _Offset = 0;
    _BGColors.assign(size_t(count), clNone);
    _FGColors.assign(size_t(count), clNone);
    _Styles.assign(size_t(count), TFontStyles());

    const TyXPathLineSpans spans = ScanXPathLine(reinterpret_cast<const char16_t *>(_XPath.utf16()), count, StackG);
    _EndStackG = spans.EndState;
    // The painter sees blanks where a literal or comment runs over a line
    // break, so the rest of the line parses as far as it can on its own.
    QString painted = _XPath;
    const auto blank = [&](int32_t Head, int32_t Tail) {
        for (int32_t c = Head; c < Tail; ++c)
            painted[c] = u' ';
    };
    blank(0, spans.LeadTail);
    blank(spans.TrailHead, count);
    CyXPath31TextPainter(false).PaintText(painted, _BGColors, _FGColors, _Styles);
    const TyItemMarkup string = XPathColoring()->getString_();
    const auto paintString = [&](int32_t Head, int32_t Tail) {
        std::fill(_BGColors.begin() + Head, _BGColors.begin() + Tail, string->getBackgroundColor());
        std::fill(_FGColors.begin() + Head, _FGColors.begin() + Tail, string->getForegroundColor());
    };
    if (spans.LeadIsString)
        paintString(0, spans.LeadTail);
    if (spans.TrailIsString)
        paintString(spans.TrailHead, count);
}

void CyXPathLineColoring::ScanUntilEndOfLine(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) {
    (void)EOF_;
    Item->setDeltas(0, cNotScanned, cNotScanned);
    const TyLineUnits units(Item->TextUTF16);
    StackG = XPathLineEndState(units.P, units.Count, StackG);
    StackS = XPathLineStateOutside;
}

void CyXPathLineColoring::UpdateAllLines__PARALLEL__(Int64 &TotalDelta) {
    const Int64 count = _TextItems->getCount();
    Int64 state = XPathLineStateOutside;
    TyLineUnits units;
    for (Int64 line = 1; line <= count; ++line) {
        const PxItem item = _TextItems->getItems(line);
        item->setStacks(state, XPathLineStateOutside);
        item->setDelta(0);
        const char16_t *text = LineText(item, units);
        state = XPathLineEndState(text, units.Count, state);
    }
    TotalDelta = 0;
}

TColor CyXPathLineColoring::getItemBackgroundColor() {
    const TColor background = _BGColors[size_t(_Offset)];
    return background == clNone ? EditorColoring()->getTextNormal()->getBackgroundColor() : background;
}
