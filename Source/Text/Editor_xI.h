#pragma once
// The editor control as its find and replace engine sees it. The control
// implements these operations; only those the engine calls are declared here.

#include "Collections/ScopeGuard_y.h"
#include "Collections/Set_y.h"
#include "IO/FIFO_y.h"
#include "Text/MarkupDocumentFiletype_y.h"
#include "Text/TextList_xI.h"

// Line and row numbers of the editor's wrapped layout: a line from 1, a row
// within its line from 0.
class IyLine : public virtual IyObject {
public:
    virtual Int64 getLine() = 0;
};
class IyRow : public virtual IyObject {
public:
    virtual Int64 getRow() = 0;
};
// One row of one line, for example the row shown first in the view. Callers
// that only hand a row back to the editor may hold an opaque one, which has
// neither part.
class IyLineRow : public virtual IyObject {
public:
    virtual Ref<IyLine> getLine() { return nullptr; }
    virtual Ref<IyRow> getRow() { return nullptr; }
};

enum class TxEditorBlockUpdate {
    BlockUpdateCanvas,
    BlockUpdateCaret,
    BlockUpdateText,
    BlockUpdateTextChanged,
    BlockUpdateUndoRedo,
    BlockUpdateXMLHighlighter
};
using TxEditorBlockUpdates = TySet<TxEditorBlockUpdate>;

// Lines and columns are 1-based; a column one past the last character is the
// end of the line.
class IxEditor : public virtual IxObject {
public:
    virtual Ref<IxTextListRD> getTextList() = 0;
    // The newline string the document is saved with.
    virtual QString getNL() = 0;
    // The whole text as UTF-16 code units, getNL between lines, no byte-order mark.
    virtual Ref<IyFIFO> CreateFIFO() = 0;
    // The selection's smaller and larger end.
    virtual int32_t getLineMin() = 0;
    virtual int32_t getLineposMin() = 0;
    virtual int32_t getLineMax() = 0;
    virtual int32_t getLineposMax() = 0;
    // Its two ends in caret order: the first pair is the caret.
    virtual int32_t getLine1() = 0;
    virtual int32_t getLinepos1() = 0;
    virtual int32_t getLine2() = 0;
    virtual int32_t getLinepos2() = 0;
    virtual bool Select11(int32_t CaretLine, int32_t CaretLinepos, int32_t SidekickLine, int32_t SidekickLinepos) = 0;
    virtual void ReplaceSelection(const QString &ReplaceWith, bool KeepSelection) = 0;
    // Every open is matched by a close with the same set.
    virtual void BeginBlockUpdate(TxEditorBlockUpdates Updates, const QString &Name) = 0;
    virtual void EndBlockUpdate(TxEditorBlockUpdates Updates) = 0;
    virtual Ref<IyLineRow> getFirstFullyVisibleLineRow() = 0;
    virtual void setFirstFullyVisibleLineRow(const Ref<IyLineRow> &LineRow) = 0;
    // The editor command cmdMoveSelectionToWithScroll: the start becomes the
    // caret end; ScrollMode -1, 0 or 1 as the command defines.
    virtual void MoveSelectionToWithScroll(int32_t StartLinepos, int32_t StartLine, int32_t EndLinepos, int32_t EndLine,
                                           int32_t ScrollMode) = 0;
    // The markup document's whole text, from its beginning to its end,
    // replaced by TextList (setTextInterval) as one change.
    virtual void SetDocumentText(const Ref<IxTextListRD> &TextList) = 0;
};

// The commands every change of an editor travels as. cmdMoveSelectionTo takes
// four integers (head column, head line, tail column, tail line); cmdText a
// text that replaces the selection (CR LF starts a new line).
enum class TxEditorCommand {
    cmdNone,
    cmdUnknown,
    cmdLoadBinary,
    cmdLoadBufferedInputStream,
    cmdLoadTemplate,
    cmdLoadText,
    cmdLoadURL,
    cmdSave,
    cmdSaveAs,
    cmdMoveCaretTo,
    cmdMoveCaretToLine,
    cmdMoveCaretToBeginOfDocument,
    cmdMoveCaretToEndOfDocument,
    cmdMoveCaretToBeginOfLine,
    cmdMoveCaretToEndOfLine,
    cmdMoveCaretToBeginOfNonWhitespace,
    cmdMoveCaretToEndOfNonWhitespace,
    cmdMoveCaretToBeginOfPrevWord,
    cmdMoveCaretToBeginOfNextWord,
    cmdMoveCaretLeft,
    cmdMoveCaretRight,
    cmdMoveCaretUp,
    cmdMoveCaretDown,
    cmdMoveSelectionTo,
    cmdMoveSelectionTo11,
    cmdMoveSelectionToTop11,
    cmdMoveSelectionToWithScroll,
    cmdSelectDocument,
    cmdSelectLine,
    cmdSelectWord,
    cmdPageUp,
    cmdPageDown,
    cmdScrollPageLeft,
    cmdScrollPageRight,
    cmdScrollLineLeft,
    cmdScrollLineRight,
    cmdScrollPageUp,
    cmdScrollPageDown,
    cmdScrollLineUp,
    cmdScrollLineDown,
    cmdScrollHorzTo,
    cmdScrollVertTo,
    cmdCopyToClipboard,
    cmdCutToClipboard,
    cmdPasteFromClipboard,
    cmdCopyPathToClipboard,
    cmdCopyURLToClipboard,
    cmdDeleteLeftChar,
    cmdDeleteRightChar,
    cmdDeleteCurrentLine,
    cmdDeleteSelectedLines,
    cmdToggleOverwrite,
    cmdText,
    cmdUndo,
    cmdRedo,
    cmdIncreaseIndent,
    cmdDecreaseIndent,
    cmdClearAllBookmarks,
    cmdCreateBookmark,
    cmdGoToBookmark,
    cmdShowHyperlinks,
    cmdHideHyperlinks,
    cmdAutoCompleteSmartBeginTag,
    cmdAutoCompleteSmartEndTag,
    cmdAutoCompleteSmartNewline,
    cmdAutoCompleteFormatDocument,
    cmdAutoCompleteSmartIndentDocument,
    cmdAutoCompleteSmartIndentSelectedLines,
    cmdShowCodeCompletion,
    cmdShowCodeCompletionAlternatives,
    cmdHideCodeCompletion,
    cmdSkipPrefixCodeCompletion,
    cmdCascadeCodeCompletion,
    cmdUpdateCodeCompletion,
    cmdSelectHomeCodeCompletion,
    cmdSelectEndCodeCompletion,
    cmdSelectPrevCodeCompletion,
    cmdSelectNextCodeCompletion,
    cmdSelectPageUpCodeCompletion,
    cmdSelectPageDownCodeCompletion,
    cmdExecCodeCompletion
};

// The editor operations the file type detection and the schema association
// (root-element expert) use; the editor control implements them. The file
// type is the XML layer's record, known here by what the text model reads.
class IxEditorOperations : public virtual IxObject {
public:
    // Blocks of each kind nest; only the outermost undo/redo block makes
    // one undo step.
    virtual void BeginBlockUpdate(TxEditorBlockUpdates Updates, const QString &Name) = 0;
    virtual void EndBlockUpdate(TxEditorBlockUpdates Updates) = 0;
    // The commands cmdMoveSelectionTo (the caret end first) and cmdText.
    virtual void ExecMoveSelectionTo(int32_t Linepos, int32_t Line, int32_t Linepos2, int32_t Line2) = 0;
    virtual void ExecText(const QString &Text) = 0;
    virtual Ref<IyMarkupDocumentFiletype> getFiletype() = 0;
    virtual bool getIsUntitled() = 0;
    virtual QString getSelectedText() = 0;
    // The caret and selection as an opaque value, and back.
    virtual Ref<IyObject> SaveContainer() = 0;
    virtual void RestoreContainer(const Ref<IyObject> &Container) = 0;
};

// The editor's one edit bracket: opens a block update and ends it with the
// same set, as TyScopeGuard ends a bracket. Done on the normal path ends it
// there, so that what EndBlockUpdate raises reaches the caller; a scope left
// any other way ends it in the destructor, silently, because the exception
// in flight is the one to report.
class TyEditorBlockUpdateScope {
public:
    TyEditorBlockUpdateScope(IxEditor *Editor, TxEditorBlockUpdates Updates, const QString &Name = QString())
        : _End(Begin(Editor, Updates, Name)) {}
    void Done() { _End.Done(); }

private:
    struct TyEnd {
        IxEditor *Editor;
        TxEditorBlockUpdates Updates;
        void operator()() const { Editor->EndBlockUpdate(Updates); }
    };
    // Begun before the guard exists: a begin that raises ends nothing.
    static TyEnd Begin(IxEditor *Editor, TxEditorBlockUpdates Updates, const QString &Name) {
        Editor->BeginBlockUpdate(Updates, Name);
        return {Editor, Updates};
    }
    TyScopeGuard<TyEnd> _End;
};
