#pragma once
// The editing interpreter's command table: one handler per kind of command,
// kept in rows grouped by concern, one file each
// (EditorCMDTable_xT_<Concern>.cpp). Adding a command is one row in its
// concern's table and one handler beside it; the interpreter finds the
// handler by the command's kind.

#include "Text/MarkupDocument_xI.h"
#include "Text/MarkupSelection_xI.h"
#include "Windows/Editor/EditorCMD_xT.h"

#include <span>

class TxEditor;

// What a handler works on. ReadOnly is asked once per command, before its
// handler runs.
struct TyEditorCMDContext {
    TxEditor *Editor = nullptr;
    Ref<IxMarkupDocument> Document;
    Ref<IxMarkupSelection> Selection;
    bool ReadOnly = false;
};

using TyEditorCMDHandler = void (*)(TyEditorCMDContext &Context, const Ref<IxEditorCMD> &EditorCMD);

// What the interpreter does after the handler: bring the caret into view,
// or leave the view where the command put it (scrolling, the links).
enum class TxEditorCMDView { ShowCaret, KeepView };

struct TyEditorCMDRow {
    TxEditorCommand Command;
    TyEditorCMDHandler Handler;
    TxEditorCMDView View = TxEditorCMDView::ShowCaret;
};

// The point a grapheme cluster left (Left) or right of P: a letter with its
// marks, an emoji with its modifier are one step for the caret and for
// Backspace and Delete. At a line's end the step goes to the next line;
// null past the document's ends.
Ref<IxMarkupPoint> ClusterNeighbour(const TyEditorCMDContext &X, const Ref<IxMarkupPoint> &P, bool Left);

// The rows of each concern.
std::span<const TyEditorCMDRow> EditorLoadCMDRows();      // load and save
std::span<const TyEditorCMDRow> EditorCaretCMDRows();     // caret and selection
std::span<const TyEditorCMDRow> EditorScrollCMDRows();    // scrolling
std::span<const TyEditorCMDRow> EditorEditCMDRows();      // typing, deleting, indenting, undo
std::span<const TyEditorCMDRow> EditorClipboardCMDRows(); // clipboard
std::span<const TyEditorCMDRow> EditorMarkCMDRows();      // bookmarks and links

// The row of a kind, or null for the kinds the editing interpreter leaves
// to the others (completion, formatting) and for cmdNone and cmdUnknown. A
// kind with two rows is a fault of the tables and stops the program at the
// first look-up.
const TyEditorCMDRow *EditorCMDRowOf(TxEditorCommand Command);
