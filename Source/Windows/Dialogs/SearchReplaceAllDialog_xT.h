#pragma once
// The modeless dialog that replaces a text in every open document, one
// after the other, and reports the total; a fault in the typed pattern
// stops it at the first document that reports it.

#include "Windows/Dialogs/FindDialog_xT.h"

class TxSearchReplaceAllDialog : public TxSearchDialogBase {
    Q_OBJECT
public:
    explicit TxSearchReplaceAllDialog(QWidget *Owner = nullptr);

    void Show() override;
    void UpdateActions() override;

    TActionW *getReplaceAllAction() const { return _ReplaceAllAction; }
    void ReplaceAllExecute();

private:
    TActionW *_ReplaceAllAction = nullptr;
};
