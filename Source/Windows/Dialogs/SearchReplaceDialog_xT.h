#pragma once
// The modeless replace dialog: find next, replace the found text, replace
// every match or the matches from the caret on. It shares its options and
// find history with the find dialog.

#include "Windows/Dialogs/FindDialog_xT.h"

class TxSearchReplaceDialog : public TxSearchDialogBase {
    Q_OBJECT
public:
    explicit TxSearchReplaceDialog(QWidget *Owner = nullptr);

    void Show() override;
    void UpdateActions() override;

    TActionW *getFindNextAction() const { return _FindNextAction; }
    TActionW *getReplaceAction() const { return _ReplaceAction; }
    TActionW *getReplaceAllAction() const { return _ReplaceAllAction; }
    TActionW *getReplaceRestAction() const { return _ReplaceRestAction; }
    void FindNextExecute();
    void ReplaceExecute();
    void ReplaceAllExecute();
    void ReplaceRestExecute();

private:
    TActionW *_FindNextAction = nullptr;
    TActionW *_ReplaceAction = nullptr;
    TActionW *_ReplaceAllAction = nullptr;
    TActionW *_ReplaceRestAction = nullptr;
};
