#pragma once
// The documents of the main window, one editor per page of a tab control,
// until the editor tool windows take them over. The main window makes one
// and registers it; opening a document adds a page there.

#include "IO/Decoder_y.h"
#include "IO/URL_y.h"
#include "Windows/Controls/PageControl_y.h"

class TxEditor;

class TyEditorPages : public TPageControlW {
    Q_OBJECT
public:
    explicit TyEditorPages(QWidget *Owner = nullptr);
    ~TyEditorPages() override;

    // A new editor, not yet on a page, with the options new editors take.
    static TxEditor *NewEditor();
    // A new page with a new editor that has loaded URL (the editor's options
    // as new editors take them); none, with the message in Error, when the
    // document cannot be loaded.
    TxEditor *OpenEditor(const Ref<IyURL> &URL, QString &Error, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler);
    // Puts an editor on a new page, captioned with its short caption, and
    // shows that page.
    void AddEditor(TxEditor *Editor);
    int32_t getEditorCount();
    TxEditor *getEditors(int32_t Index);
};

// The pages documents open in: the registered ones, else none.
TyEditorPages *EditorPages();
void SetEditorPages(TyEditorPages *Pages);
