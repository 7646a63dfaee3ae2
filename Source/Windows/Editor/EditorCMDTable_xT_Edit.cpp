// Editing commands: typing, deleting characters and lines, indenting,
// overwrite mode, undo and redo.
#include "Windows/Editor/EditorCMDTable_xT.h"

#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/XMLSmartCompletion_y.h"

#include "Services/Wait_y.h"

// A namespace of its own: the handlers' plain names stay apart from the
// other units of a batch.
namespace EditorEditCMD {

using C = TxEditorCommand;
using B = TxEditorBlockUpdate;

// The keystroke's bracket (TxEditor::ExecInBlock) holds the text block
// around this edit: the typed text is one undo step, repainted once.
void Text(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    if (X.ReadOnly)
        return;
    const TyCMDText &p = ParamsOf<C::cmdText>(Cmd);
    const QString &text = p.Text;
    const Ref<IxMarkupSelection> &sel = X.Selection;
    // Overwrite replaces one character; a line break starts a new line and
    // replaces nothing, so Enter never eats the next character.
    const bool lineBreak = text.startsWith(u'\r') || text.startsWith(u'\n');
    if (sel->getIsEmpty() && X.Editor->getOverwrite() && !lineBreak) {
        const Ref<IxMarkupPoint> caret = sel->getMarkupPoint1();
        if (caret->getC() < X.Document->getEndOfLine(caret)->getC())
            sel->MoveTo(caret->getNext(), true, true, true);
    }
    if (p.Typed) {
        const Ref<IxXMLSmartCompletion> smart = X.Editor->getXMLSmartCompletion();
        smart->Before(text);
        sel->setText(text);
        smart->After();
    } else {
        sel->setText(text);
    }
}

// Backspace and Delete: the selection, else the character (the grapheme
// cluster) left (right) of the caret.
void DeleteChar(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    if (X.ReadOnly)
        return;
    const Ref<IxMarkupSelection> &sel = X.Selection;
    if (sel->getIsEmpty()) {
        Ref<IxMarkupPoint> caret = sel->getMarkupPoint1();
        Ref<IxMarkupPoint> other = ClusterNeighbour(X, caret, Cmd->getCommand() == C::cmdDeleteLeftChar);
        if (!other)
            return;
        sel->MoveTo(other, caret);
    }
    // The smart completion keeps tags paired across the deletion.
    const Ref<IxXMLSmartCompletion> smart = X.Editor->getXMLSmartCompletion();
    smart->Before(QString());
    sel->setText(QString());
    smart->After();
}

// The caret's line, or every line the selection touches.
void DeleteLines(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    if (X.ReadOnly)
        return;
    const Ref<IxMarkupSelection> &sel = X.Selection;
    TyEditorBlockUpdateScope block(X.Editor, {B::BlockUpdateText});
    const bool current = Cmd->getCommand() == C::cmdDeleteCurrentLine;
    const Ref<IxMarkupPoint> first = current ? sel->getMarkupPoint1() : sel->getMPMin();
    const Ref<IxMarkupPoint> last = current ? sel->getMarkupPoint1() : sel->getMPMax();
    const Ref<IxMarkupPoint> end = X.Document->getEndOfLine(last);
    sel->MoveTo(end, X.Document->getBeginOfLine(first));
    // The line break goes too, except after the last line.
    if (const Ref<IxMarkupPoint> next = end->getNext())
        sel->MoveTo(next, true, true, true);
    sel->setText(QString());
    block.Done();
}

// The lines of the selection, which is then all of them.
void ChangeIndent(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    TyWaitScope wait;
    const Ref<IxMarkupSelection> &sel = X.Selection;
    int32_t l1 = sel->getMPMin()->getL(), l2 = sel->getMPMax()->getL();
    // A selection that ends at column 1 leaves that line alone.
    if (l1 < l2 && sel->getMPMax()->getC() == 1)
        --l2;
    if (Cmd->getCommand() == C::cmdIncreaseIndent)
        X.Document->IncreaseIndent(l1, l2, X.Editor->getIndentation());
    else
        X.Document->DecreaseIndent(l1, l2, X.Editor->getIndentation());
    sel->MoveTo(X.Editor->CreateMarkupPoint(1, l1), X.Document->getEndOfLine(X.Editor->CreateMarkupPoint(1, l2)));
}

void ToggleOverwrite(TyEditorCMDContext &X, const Ref<IxEditorCMD> &) {
    X.Editor->setOverwrite(!X.Editor->getOverwrite());
}

void UndoRedo(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    TxEditor *e = X.Editor;
    const bool undo = Cmd->getCommand() == C::cmdUndo;
    if (X.ReadOnly || !e->Query(undo ? TxEditorQuery::cmdCanUndo : TxEditorQuery::cmdCanRedo).toBool())
        return;
    TyWaitScope wait;
    const Ref<IxMarkupSelection> &sel = X.Selection;
    const bool block = e->getTextOptions().contains(TxTextOption::toBlockUndoRedo);
    const auto step = [&] { undo ? sel->Undo(block) : sel->Redo(block); };
    if (undo ? sel->UndoIsBlock() : sel->RedoIsBlock()) {
        // The highlighter is recomputed once, at the end of the block.
        TyEditorBlockUpdateScope update(e, {B::BlockUpdateText, B::BlockUpdateXMLHighlighter});
        step();
        update.Done();
    } else {
        step();
    }
}

constexpr TyEditorCMDRow Rows[] = {
    {C::cmdText, Text},
    {C::cmdDeleteLeftChar, DeleteChar},
    {C::cmdDeleteRightChar, DeleteChar},
    {C::cmdDeleteCurrentLine, DeleteLines},
    {C::cmdDeleteSelectedLines, DeleteLines},
    {C::cmdIncreaseIndent, ChangeIndent},
    {C::cmdDecreaseIndent, ChangeIndent},
    {C::cmdToggleOverwrite, ToggleOverwrite},
    {C::cmdUndo, UndoRedo},
    {C::cmdRedo, UndoRedo},
};

} // namespace EditorEditCMD

std::span<const TyEditorCMDRow> EditorEditCMDRows() { return EditorEditCMD::Rows; }
