#pragma once
// What the program body, the recovery and the command layer still ask of
// the one page control documents used to open in, answered by an editor
// tool window: the registered one, else the active editor group's. It holds
// no pages of its own.

#include "Controls/PageControl_y.h"
#include "IO/Decoder_y.h"
#include "IO/URL_y.h"
#include "Windows/Editor/Editor_xT.h"

#include <QPointer>

#include <memory>

class TyEditorToolWindow;
struct TyEditorOptions;

class TyEditorPages {
public:
    // Over an editor tool window of its own, made hidden.
    TyEditorPages();
    // Over Window; none: the active editor tool window at each call.
    explicit TyEditorPages(TyEditorToolWindow *Window);
    ~TyEditorPages();
    TyEditorPages(const TyEditorPages &) = delete;
    TyEditorPages &operator=(const TyEditorPages &) = delete;

    // A new editor, not yet on a page, with the options new editors take.
    static TxEditor *NewEditor();
    // The options new editors take from the command layer.
    static TyEditorOptions NewEditorOptions();
    // A new page after the last with a new editor that has loaded URL; none,
    // with the message in Error, when the document cannot be loaded.
    TxEditor *OpenEditor(const Ref<IyURL> &URL, QString &Error, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler);
    // Puts a loaded editor on a new page and shows that page.
    void AddEditor(TxEditor *Editor);
    int32_t getEditorCount();
    TxEditor *getEditors(int32_t Index);
    TPageW *getActivePage();
    TyEditorToolWindow *getWindow();

private:
    std::unique_ptr<TyEditorToolWindow> _Own;
    QPointer<TyEditorToolWindow> _Window;
};

// The registered pages, else those of the active editor group, else none.
TyEditorPages *EditorPages();
void SetEditorPages(TyEditorPages *Pages);
