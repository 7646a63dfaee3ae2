/*
 * Guesses from a document's first lines whether it is indented with spaces or tabs, and by how
 * many spaces. Lines that begin with a tag other than an end tag give their leading spaces and
 * tabs. Increases from one such line to the next are counted by size, and SolveIndentation weighs
 * the counts.
 */
#include "Windows/Editor/IndentationDetector_y.h"

#include "XML/XMLParser_xI.h"

bool CyIndentationDetector::DetectIndentationOnSingleLine(PxItem TextItem, int32_t &NrOfSpacesOnSingleLine,
                                                          int32_t &NrOfTabsOnSingleLine) {
    // Both results stay -1 when the line is refused.
    NrOfSpacesOnSingleLine = -1;
    NrOfTabsOnSingleLine = -1;
    const int32_t group = int32_t(TextItem->getStackG() & 31);
    if (group != +TyXMLParserGroup::NEUTRAL && group != +TyXMLParserGroup::TEXT)
        return false;
    const TyLineUnits units(TextItem->TextUTF16);
    const char16_t *text = units.P;
    const int32_t count = units.Count;
    int32_t spaces = 0, tabs = 0, i = 0;
    for (; i < count; ++i) {
        if (text[i] == u' ')
            ++spaces;
        else if (text[i] == u'\t')
            ++tabs;
        else
            break;
    }
    // The first test catches empty and blank lines and keeps text[i] in range. A < that ends the
    // line is accepted.
    if (i == count || text[i] != u'<' || (i + 1 < count && text[i + 1] == u'/'))
        return false;
    NrOfSpacesOnSingleLine = spaces;
    NrOfTabsOnSingleLine = tabs;
    return true;
}

bool CyIndentationDetector::DetectIndentation(const Ref<IxTextListRD> &TextList, bool &IndentUsingSpaces,
                                              int32_t &IndentWidth) {
    const Ref<IyFastIntegerAssoc> spaces = New<CyFastIntegerAssoc>(), tabs = New<CyFastIntegerAssoc>();
    const auto record = [](const Ref<IyFastIntegerAssoc> &Map, int32_t Step) {
        // Only steps to a deeper level count; equal or shallower lines add nothing.
        if (Step > 0)
            Map->setValuesByID(Step, (Map->getIsMember(Step) ? Map->getValuesByID(Step) : 0) + 1);
    };
    const Ref<IxTextItems> items = TextList->getTextItems();
    const int32_t count = int32_t(std::min<Int64>(MaxLines, items->getCount()));
    int32_t previousSpaces = 0, previousTabs = 0;
    for (int32_t l = 1; l <= count; ++l) {
        int32_t s, t;
        if (!DetectIndentationOnSingleLine(items->getItems(l), s, t))
            continue;
        record(spaces, s - previousSpaces);
        record(tabs, t - previousTabs);
        // Shallower lines move the starting point too, while refused lines leave it alone. Indents
        // of 0, 2, 4, 2, 4 record step 2 three times.
        previousSpaces = s;
        previousTabs = t;
    }
    return SolveIndentation(spaces, tabs, IndentUsingSpaces, IndentWidth);
}

bool CyIndentationDetector::SolveIndentation(const Ref<IyFastIntegerAssoc> &DeltaNrOfSpacesCount,
                                             const Ref<IyFastIntegerAssoc> &DeltaNrOfTabsCount, bool &IndentUsingSpaces,
                                             int32_t &IndentWidth) {
    // The ascending walk keeps the last entry: the largest tab step.
    int32_t t = 0;
    for (int32_t i = 0; i < DeltaNrOfTabsCount->getCount(); ++i)
        t = DeltaNrOfTabsCount->getValuesByIndex(i);
    // A document indented by W spaces records W for every level it goes
    // down; deeper jumps (2W, 3W) are rarer. Ties go to the smaller step.
    int32_t w = 0, s = 0;
    for (int32_t i = 0; i < DeltaNrOfSpacesCount->getCount(); ++i) {
        const int32_t c = DeltaNrOfSpacesCount->getValuesByIndex(i);
        if (c > s) {
            s = c;
            w = DeltaNrOfSpacesCount->getIDs(i);
        }
    }
    // Compares how often the steps occurred, not their size. Tabs leave IndentWidth untouched.
    // Equal counts, such as 0 and 0 for a document without indentation, return false and change
    // neither output.
    if (s < t) {
        IndentUsingSpaces = false;
        return true;
    }
    if (s > t) {
        IndentUsingSpaces = true;
        IndentWidth = w;
        return true;
    }
    return false;
}
