#pragma once
// Asks for the user name and password of a server. The login manager fills
// it (the place, the user name and the password as plain text), shows it and
// reads both boxes back; the password box is masked.

#include "Windows/Dialogs/DialogWindow_y.h"

class QLabel;
class TPushButtonW;
class TEditW;

class TyLoginDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TyLoginDialog(QWidget *Owner = nullptr);

    void setDomain(const QString &Value);
    QString getDomain() const;
    QString getUserName() const;
    void setUserName(const QString &Value);
    QString getPassword() const;
    void setPassword(const QString &Value);
    // Says above the boxes that the server refused the user name or
    // password, when the dialog asks again after a refusal.
    void setRefused(bool Value);
    bool getRefused() const;
    // OK is enabled while the user name is not empty.
    bool getOKEnabled() const;
    // The password box when a user name is there, else the user-name box.
    QWidget *getDefaultFocus() override;

    // idOK or idCancel.
    int ShowModal() override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void UpdateOK();

    QLabel *_DomainLbl = nullptr;
    QLabel *_RefusedLbl = nullptr;
    TEditW *_UserNameEditW = nullptr;
    TEditW *_PasswordEditW = nullptr;
    TPushButtonW *_OKButton = nullptr;
};
