#pragma once
// The two editors of the table import dialogs: a read-only previewer of the
// XML a template makes, and the template editor, which reports the user's
// edits and caret moves but not the templates loaded into it.

#include "Controls/WinControl_y.h"

#include <functional>

class TxEditor;

// Both import editors show XML alike: highlighted, numbered, folded, with
// completion but without learning structure from samples.
void SetImportEditorOptions(TxEditor *Editor);
// A borderless editor that loads no grammars ahead.
TxEditor *NewImportEditor(QWidget *Owner);
// A dialog's preview takes its indentation as editor options, so that its tab
// width follows the indent width as every editor's does.
void SetPreviewIndentation(TxEditor *Editor, bool IndentUsingSpaces, int32_t IndentWidth);
// The documents' indentation, when there are documents.
void IndentPreviewAsTheDocuments(TxEditor *Editor);

class TyXMLPreviewer : public TWinControlWrapper {
    Q_OBJECT
public:
    explicit TyXMLPreviewer(QWidget *Owner = nullptr);

    // Shows XML; the editor stays read-only.
    virtual void Preview(const QString &XML);
    virtual void CopyToClipboard();
    virtual bool CanCopyToClipboard();
    virtual TxEditor *getEditor();
    virtual bool getIndentUsingSpaces();
    virtual void setIndentUsingSpaces(bool IndentUsingSpaces);
    virtual int32_t getIndentWidth();
    virtual void setIndentWidth(int32_t IndentWidth);

protected:
    QWidget *CreateWinControl() override;
};
