/*
 * Merges the row tables of all concerns into one array addressed by the command's numeric value,
 * so a look-up is one bounds check and one read.
 */
#include "Windows/Editor/EditorCMDTable_xT.h"

#include "Collections/Quintle_y.h"

#include <vector>

namespace {

// The rows of every concern, indexed by kind; built at the first look-up.
std::vector<const TyEditorCMDRow *> BuildEditorCMDIndex() {
    std::vector<const TyEditorCMDRow *> index;
    for (const auto rows : {EditorLoadCMDRows(), EditorCaretCMDRows(), EditorScrollCMDRows(), EditorEditCMDRows(),
                            EditorClipboardCMDRows(), EditorMarkCMDRows()})
        for (const TyEditorCMDRow &row : rows) {
            const size_t i = size_t(row.Command);
            // Rows may come in any order: a first row of value 5 makes six slots, with 0 to 4 null
            // until filled.
            if (index.size() <= i)
                index.resize(i + 1, nullptr);
            if (index[i] || !row.Handler)
                throw CyShouldNeverHappenException();
            index[i] = &row;
        }
    return index;
}

} // namespace

const TyEditorCMDRow *EditorCMDRowOf(TxEditorCommand Command) {
    static const std::vector<const TyEditorCMDRow *> index = BuildEditorCMDIndex();
    const size_t i = size_t(Command);
    // Values past the highest row have no slot; gaps below it hold null.
    return i < index.size() ? index[i] : nullptr;
}
