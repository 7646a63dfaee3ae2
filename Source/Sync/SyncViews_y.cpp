/*
 * Answers the inspector stacks through one installed hook and finds the active document's editor
 * through the open-files list; where a link of that chain is missing, callers get null or -1.
 */
#include "Sync/SyncViews_y.h"

#include "System/Command_xI.h"
#include "Text/MarkupDocument_xI.h"
#include "Windows/Editor/Editor_xT.h"

namespace {
// Being local to the function, the hook is constructed on first use, whichever source file
// installs it first.
std::function<TySyncViewStacks()> &Hook() {
    static std::function<TySyncViewStacks()> hook;
    return hook;
}

} // namespace

TxEditor *ActiveEditor() {
    if (!FilesAssigned())
        return nullptr;
    const Ref<IxFile> file = Files()->getActive();
    return file ? file->getEditor() : nullptr;
}

void SetSyncViewStacks(const std::function<TySyncViewStacks()> &Value) { Hook() = Value; }

TySyncViewStacks SyncViewStacks() { return Hook() ? Hook()() : TySyncViewStacks{}; }

void FocusActiveEditor() {
    if (TxEditor *editor = ActiveEditor())
        editor->setFocus();
}

Int64 ActiveEditorVersion() {
    TxEditor *editor = ActiveEditor();
    return editor ? editor->getMarkupSelection()->getMarkupDocument()->getUniqueCurrentID() : -1;
}
