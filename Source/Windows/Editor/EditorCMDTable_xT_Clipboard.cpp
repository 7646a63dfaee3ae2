// Clipboard commands: copy, cut and paste of the selection, and the
// document's path and URL as text.
#include "Windows/Editor/EditorCMDTable_xT.h"

#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/XMLSmartCompletion_y.h"

#include "Drawing/Clipboard_y.h"

// A namespace of its own: the handlers' plain names stay apart from the
// other units of a batch.
namespace EditorClipboardCMD {

using C = TxEditorCommand;
using B = TxEditorBlockUpdate;

bool Can(TxEditor *Editor, TxEditorQuery Query) { return Editor->Query(Query).toBool(); }

void CopyToClipboard(TyEditorCMDContext &X, const Ref<IxEditorCMD> &) {
    if (!X.Selection->getIsEmpty())
        ClipboardCopyFIFO(X.Selection->getFIFO());
}

// A read-only editor copies and keeps its text.
void CutToClipboard(TyEditorCMDContext &X, const Ref<IxEditorCMD> &) {
    if (!Can(X.Editor, TxEditorQuery::cmdCanCutToClipboard))
        return;
    ClipboardCopyFIFO(X.Selection->getFIFO());
    if (X.ReadOnly)
        return;
    TyEditorBlockUpdateScope block(X.Editor, {B::BlockUpdateText, B::BlockUpdateUndoRedo});
    // Deleted as typing would, so the smart completion sees it.
    const Ref<IxXMLSmartCompletion> smart = X.Editor->getXMLSmartCompletion();
    smart->Before(QString());
    X.Selection->setText(QString());
    smart->After();
    block.Done();
}

// Without text on the clipboard (an image, say) the selection stays.
void PasteFromClipboard(TyEditorCMDContext &X, const Ref<IxEditorCMD> &) {
    if (!Can(X.Editor, TxEditorQuery::cmdCanPasteFromClipboard))
        return;
    TyEditorBlockUpdateScope block(X.Editor, {B::BlockUpdateText, B::BlockUpdateUndoRedo});
    const QString text = ClipboardPasteText();
    const Ref<IxXMLSmartCompletion> smart = X.Editor->getXMLSmartCompletion();
    smart->Before(text);
    X.Selection->setText(text);
    smart->After();
    block.Done();
}

void CopyPathToClipboard(TyEditorCMDContext &X, const Ref<IxEditorCMD> &) {
    if (Can(X.Editor, TxEditorQuery::cmdCanCopyPathToClipboard))
        ClipboardCopyText(X.Editor->getPath());
}

void CopyURLToClipboard(TyEditorCMDContext &X, const Ref<IxEditorCMD> &) {
    if (Can(X.Editor, TxEditorQuery::cmdCanCopyURLToClipboard))
        ClipboardCopyText(X.Editor->getURL()->getToStr());
}

constexpr TyEditorCMDRow Rows[] = {
    {C::cmdCopyToClipboard, CopyToClipboard},       {C::cmdCutToClipboard, CutToClipboard},
    {C::cmdPasteFromClipboard, PasteFromClipboard}, {C::cmdCopyPathToClipboard, CopyPathToClipboard},
    {C::cmdCopyURLToClipboard, CopyURLToClipboard},
};

} // namespace EditorClipboardCMD

std::span<const TyEditorCMDRow> EditorClipboardCMDRows() { return EditorClipboardCMD::Rows; }
