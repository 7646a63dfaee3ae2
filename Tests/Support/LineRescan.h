#pragma once
// The editor's rescan after an edit, for the line-colouring tests.

#include "Syntax/LineColoring_y.h"

// The editor's rescan after an edit of lines LMin..LMax: the last line whose
// state changed.
inline Int64 Rescan(const Ref<IyLineColoring> &C, const Ref<IxTextItems> &Items, Int64 LMin, Int64 LMax) {
    Int64 g = Items->getItems(LMin)->StackG, s = Items->getItems(LMin)->StackS;
    const Int64 count = Items->getCount();
    for (Int64 line = LMin; line <= count; ++line) {
        const PxItem item = Items->getItems(line);
        if (line > LMax && item->StackG == g && item->StackS == s)
            return line - 1;
        item->StackG = g;
        item->StackS = s;
        C->ScanUntilEndOfLine(item, line == count, g, s);
    }
    return count;
}
