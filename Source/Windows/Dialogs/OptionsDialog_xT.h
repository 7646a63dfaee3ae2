#pragma once
// The frame every preferences dialog shares: OK (Enter) and Cancel (Escape,
// the close box) as actions of the dialog's own manager, a column of
// controls above them, and the enabling rules of each dialog run before it
// shows and after every change of a control. The dialogs hold no settings:
// the command that opens one fills the controls and reads them only after OK.

#include "Windows/Dialogs/DialogWindow_y.h"

class QBoxLayout;
class QVBoxLayout;
class TActionManagerW;
class TActionW;
class TCheckBoxW;
class TComboBoxW;
class TLabelW;
class TPushButtonW;

class TxOptionsDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TxOptionsDialog(QWidget *Owner = nullptr);

    // Closes the dialog with idOK; the opening command then reads it.
    void OKActionExecute();
    void CancelActionExecute();
    // Runs the update handlers of the dialog's actions: what each control
    // allows follows the others.
    void UpdateActions();
    // idOK or idCancel.
    int ShowModal() override;

    // Empties List, fills it with Items in their order and selects Current;
    // a Current that is none of them leaves no selection.
    static void FillList(TComboBoxW *List, const QStringList &Items, const QString &Current);
    // The selected item's text; false when nothing is selected.
    static bool ListChoice(TComboBoxW *List, QString &Text);

    TActionManagerW *ActionManagerW = nullptr;
    TActionW *OKAction = nullptr;
    TActionW *CancelAction = nullptr;
    TPushButtonW *OKButton = nullptr;
    TPushButtonW *CancelButton = nullptr;

protected:
    void showEvent(QShowEvent *Event) override;
    // The dialog's own enabling rules, run by every action update.
    virtual void UpdateControls() {}
    // A check box of the column, named Name, that updates the actions when
    // clicked.
    TCheckBoxW *NewCheckBox(const char *Name, const QString &Caption, QBoxLayout *Layout = nullptr);
    // A drop-down list that accepts only its items, under a label, both
    // added to the column.
    TComboBoxW *NewLabelledComboBox(const char *Name, const QString &Caption, TLabelW *&Label);
    // The column above the buttons.
    QVBoxLayout *Body = nullptr;
    // The row of the buttons: extra buttons go at its start.
    QBoxLayout *Buttons = nullptr;
};
