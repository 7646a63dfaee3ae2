#pragma once
// Guesses from an XML text whether it indents with spaces or tabs, and by how
// many spaces, from the lines that begin with a start tag: each step by which
// the indentation grows from one such line to the next is counted.

#include "Collections/Fast/FastAssoc_y.h"
#include "Text/TextList_xI.h"

struct CyIndentationDetector {
    // Only the first lines up to this many are read.
    static constexpr int32_t MaxLines = 100000;

    // True when a decision was made; IndentWidth changes only for spaces.
    static bool DetectIndentation(const Ref<IxTextListRD> &TextList, bool &IndentUsingSpaces, int32_t &IndentWidth);
    // True when the line begins, after spaces and tabs, with "<" not followed
    // by "/", and its saved start state lies outside markup; both counts -1
    // otherwise.
    static bool DetectIndentationOnSingleLine(PxItem TextItem, int32_t &NrOfSpacesOnSingleLine,
                                              int32_t &NrOfTabsOnSingleLine);
    // The space step is the step recorded most often (the smaller one on a
    // tie); its count is weighed against the count of the largest tab step.
    static bool SolveIndentation(const Ref<IyFastIntegerAssoc> &DeltaNrOfSpacesCount,
                                 const Ref<IyFastIntegerAssoc> &DeltaNrOfTabsCount, bool &IndentUsingSpaces,
                                 int32_t &IndentWidth);
};
