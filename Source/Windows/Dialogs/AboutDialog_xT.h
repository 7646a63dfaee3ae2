#pragma once
// "About Tarnwick": the program's logo and OK.

#include "Windows/Dialogs/DialogWindow_y.h"

class TxAboutDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TxAboutDialog(QWidget *Owner = nullptr);
    // The logo, an SVG picture of the program's own.
    static QByteArray LogoSVG();
};

// The one instance, made at the first call.
TxAboutDialog *GetAboutDialog();
