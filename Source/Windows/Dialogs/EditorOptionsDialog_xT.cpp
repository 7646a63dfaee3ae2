/*
 * Builds the editor preferences page as nine check boxes on the shared options dialog and keeps
 * two of them usable only while the margin box is checked. The constructor makes the boxes, and
 * UpdateControls derives the enabled states from the margin box alone.
 */
#include "Windows/Dialogs/EditorOptionsDialog_xT.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"

static const ResourceString SEditorOptionsCaption("EditorOptionsDialog_xT", "Editor Preferences");
// The ampersand marks the access key. The letters n, h, w, m, i, u, f and x are all taken on this
// page, so a new caption needs another letter or two boxes answer the same key.
static const ResourceString SEditorOptionsLineNumbers("EditorOptionsDialog_xT", "Show line &numbers");
static const ResourceString SEditorOptionsWhitespace("EditorOptionsDialog_xT",
                                                     "Show w&hitespace (spaces, tabs, newlines)");
static const ResourceString SEditorOptionsTextWrap("EditorOptionsDialog_xT", "Text &wrap");
static const ResourceString SEditorOptionsMargin("EditorOptionsDialog_xT", "Show &margin");
static const ResourceString SEditorOptionsIndentGuides("EditorOptionsDialog_xT", "Show &indent guides");
static const ResourceString SEditorOptionsBlockUndoRedo("EditorOptionsDialog_xT", "Block &undo/redo");
static const ResourceString SEditorOptionsFolding("EditorOptionsDialog_xT", "&Folding");
static const ResourceString SEditorOptionsNavigator("EditorOptionsDialog_xT", "&XML Navigator");
static const ResourceString SEditorOptionsValidation("EditorOptionsDialog_xT", "Automatic Validation");

TxEditorOptionsDialog::TxEditorOptionsDialog(QWidget *Owner) : TxOptionsDialog(Owner) {
    setObjectName(QStringLiteral("EditorOptionsDialog"));
    setWindowTitle(SEditorOptionsCaption);
    // The margin box is made first, followed by the two boxes that UpdateControls ties to it.
    ShowMarginCB = NewCheckBox("ShowMarginCB", SEditorOptionsMargin);
    ShowLineNumbersCB = NewCheckBox("ShowLineNumbersCB", SEditorOptionsLineNumbers);
    FoldingCB = NewCheckBox("FoldingCB", SEditorOptionsFolding);
    ShowIndentGuideCB = NewCheckBox("ShowIndentGuideCB", SEditorOptionsIndentGuides);
    ShowWhitespaceCB = NewCheckBox("ShowWhitespaceCB", SEditorOptionsWhitespace);
    TextWrapCB = NewCheckBox("TextWrapCB", SEditorOptionsTextWrap);
    BlockUndoRedoCB = NewCheckBox("BlockUndoRedoCB", SEditorOptionsBlockUndoRedo);
    XMLElementNavigatorVisibleCB = NewCheckBox("XMLElementNavigatorVisibleCB", SEditorOptionsNavigator);
    AutomaticValidationCB = NewCheckBox("AutomaticValidationCB", SEditorOptionsValidation);
}

void TxEditorOptionsDialog::UpdateControls() {
    // Their check marks stay as they are and are still written back.
    const bool Margin = ShowMarginCB->getChecked();
    // Both boxes follow the margin box in both directions, so checking it again enables them with
    // the marks they had before.
    FoldingCB->setEnabled(Margin);
    ShowLineNumbersCB->setEnabled(Margin);
}
