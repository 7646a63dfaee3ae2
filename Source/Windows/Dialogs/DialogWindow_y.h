#pragma once
// Base of the program's dialog forms: centred on the main window's screen the
// first time it is shown, where the user left it afterwards; as large as its
// texts need each time.

#include "Workbench/Form_y.h"

class TyDialogWindow : public TyForm {
    Q_OBJECT
public:
    explicit TyDialogWindow(QWidget *Owner = nullptr);

    // The modal result (idOK, idCancel, idYes, idNo…, Collections/Hooks_y.h).
    virtual int ShowModal();
    virtual void CenterOnMainMonitor();
    virtual void Show();
    // Ends a modal showing with Result.
    void EndModal(int Result);

    // Grows the form to what its texts need before it shows: its layout's
    // size hint and its title in the window manager's bar, within the work
    // area; a size the user gave it larger stays.
    virtual void FitToTexts();

    // A wrapped control (a bound view) tells a layout no height of its own,
    // which would squeeze it to nothing: it is given its inner control's.
    static void KeepWrapperHeight(class TWinControlWrapper *Wrapper);

protected:
    bool event(QEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    // The first showing centred on the main window's screen, the image
    // lists sized for the screen.
    void BeforeShowing();

    bool _FirstTime = true;

private:
    int _ModalResult = 0;
    class QEventLoop *_ModalLoop = nullptr;
};
