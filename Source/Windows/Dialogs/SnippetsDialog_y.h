#pragma once
// "Manage Snippets": the snippets of "Snippets.xml" by name (editable in
// place), the current one's text and shortcut below. Each showing is one
// block of the snippets model: OK keeps every change, Cancel, Escape or the
// close box undo them all.

#include "Windows/Dialogs/DialogWindow_y.h"

class TPushButtonW;
class TyEditorView;
class TyListView;
class TyModel;
class TyModelT;
class TyModelV;
class TyShortcutView;

class TySnippetsDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TySnippetsDialog(QWidget *Owner = nullptr);

    TyModelT *getSnippetsModel() const { return _SnippetsModel; }
    TyListView *getNameListView() const { return _NameListView; }
    TyEditorView *getTextEditor() const { return _TextEditor; }
    TyShortcutView *getShortcutView() const { return _ShortcutView; }

    // Appends a snippet named "Untitled" and starts editing its name.
    void NewActionExecute();
    // Appends a copy of the current snippet named "Untitled".
    void CloneActionExecute();
    void DeleteActionExecute();
    bool getCloneEnabled();
    bool getDeleteEnabled();

    // idOK or idCancel.
    int ShowModal() override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void UpdateActions();
    // Rows change only after the name being edited in place is written.
    void EndNameEditing();
    void AppendSnippet(const QString &Shortcut, const QString &Text);

    TyModelT *_SnippetsModel = nullptr;
    TyModelV *_SnippetModel = nullptr;
    TyListView *_NameListView = nullptr;
    TyEditorView *_TextEditor = nullptr;
    TyShortcutView *_ShortcutView = nullptr;
    TPushButtonW *_CloneButton = nullptr;
    TPushButtonW *_DeleteButton = nullptr;
};

// The one instance, made at the first call; the snippets model is set at
// every call.
TySnippetsDialog *GetSnippetsDialog(TyModel *SnippetsModel);
