/*
 * Rebuilds a two-entry context menu at each popup and turns the chosen entry into a command that
 * the attached editor executes.
 */
#include "Windows/Editor/EditorPopupMenuW_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/Editor_xT.h"

namespace {

const ResourceString SCopy("EditorPopupMenuW_y", "&Copy");
const ResourceString SSelectAll("EditorPopupMenuW_y", "Select &All");

} // namespace

TxEditorPopupMenuW::TxEditorPopupMenuW(QWidget *Owner) : TActionPopupMenuW(Owner) {}

void TxEditorPopupMenuW::Popup(int32_t X, int32_t Y) {
    // Entries from the last popup go first; otherwise each popup would add both again, and they
    // would remain after the editor is gone.
    clear();
    if (_Editor) {
        connect(addAction(SCopy.get()), &QAction::triggered, this, &TxEditorPopupMenuW::CopyEvent);
        connect(addAction(SSelectAll.get()), &QAction::triggered, this, &TxEditorPopupMenuW::SelectAllEvent);
    }
    TActionPopupMenuW::Popup(X, Y);
}

void TxEditorPopupMenuW::CopyEvent() {
    // The guarded pointer reads null once the editor is destroyed.
    if (_Editor)
        _Editor->Exec(NewEditorCMD<TxEditorCommand::cmdCopyToClipboard>());
}

void TxEditorPopupMenuW::SelectAllEvent() {
    if (_Editor)
        _Editor->Exec(NewEditorCMD<TxEditorCommand::cmdSelectDocument>());
}
