#pragma once
// "Manage Snippets": the snippets of "Snippets.xml" by name (editable in
// place), the current one's text and shortcut below. Each showing is one
// block of the snippets model: OK keeps every change, Cancel, Escape or the
// close box undo them all.

#include "Windows/Dialogs/NamedRowsDialog_y.h"

class TyEditorView;
class TyModel;
class TyShortcutView;

class TySnippetsDialog : public TyNamedRowsDialog {
    Q_OBJECT
public:
    explicit TySnippetsDialog(QWidget *Owner = nullptr);

    TyModelT *getSnippetsModel() const { return _RowsModel; }
    TyEditorView *getTextEditor() const { return _TextEditor; }
    TyShortcutView *getShortcutView() const { return _ShortcutView; }

protected:
    void showEvent(QShowEvent *Event) override;
    // A snippet named "Untitled", empty or with the current one's text and
    // shortcut.
    TyArrayOfString NewRow() override;
    TyArrayOfString CloneRow(const Ref<IyStringList> &Rows, int32_t Current) override;
    void UpdateActions() override;

private:
    TyEditorView *_TextEditor = nullptr;
    TyShortcutView *_ShortcutView = nullptr;
};

// The one instance, made at the first call; the snippets model is set at
// every call.
TySnippetsDialog *GetSnippetsDialog(TyModel *SnippetsModel);
