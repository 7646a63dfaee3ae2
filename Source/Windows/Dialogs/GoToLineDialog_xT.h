#pragma once
// Asks for a line and a column and moves the active editor's caret there.
// Both boxes take digits only; OK waits for two numbers.

#include "Windows/Dialogs/DialogWindow_y.h"

class TActionManagerW;
class TActionW;
class TEditW;

class TGoToLineDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TGoToLineDialog(QWidget *Owner = nullptr);

    // The column reads "1" and the line is empty at every showing.
    void Show() override;
    void UpdateActions();

    TEditW *getPositionLineEdit() const { return _PositionLineEdit; }
    TEditW *getPositionCharEdit() const { return _PositionCharEdit; }
    TActionW *getOKAction() const { return _OKAction; }
    TActionW *getCancelAction() const { return _CancelAction; }
    void OKExecute();

protected:
    void showEvent(QShowEvent *Event) override;
    QWidget *getDefaultFocus() override;

private:
    TActionManagerW *_ActionManager = nullptr;
    TEditW *_PositionLineEdit = nullptr;
    TEditW *_PositionCharEdit = nullptr;
    TActionW *_OKAction = nullptr;
    TActionW *_CancelAction = nullptr;
};
