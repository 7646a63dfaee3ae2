/*
 * Builds a modal login form and keeps its state in the widgets themselves: the getters and setters
 * read and write labels and edit boxes, with no copies beside them. UpdateOK ties the OK button to
 * the user name and runs after typing, after setUserName and before each showing. The caller fills
 * the form, calls ShowModal and, on idOK, reads the boxes back.
 */
#include "Windows/Dialogs/LoginDialog_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/EditW_y.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

static const ResourceString SLoginUserName("LoginDialog_y", "&User name:");
static const ResourceString SLoginPassword("LoginDialog_y", "&Password:");
static const ResourceString SLoginRefused("LoginDialog_y", "The server refused the user name or password.");
static const ResourceString SLoginOK("LoginDialog_y", "OK");
static const ResourceString SLoginCancel("LoginDialog_y", "Cancel");

TyLoginDialog::TyLoginDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("LoginDialog"));
    auto *Layout = new QVBoxLayout(this);
    _DomainLbl = new QLabel(this);
    _DomainLbl->setObjectName(QStringLiteral("DomainLbl"));
    // Plain text shows the place literally; a name such as "<b>x</b>" would otherwise be taken for
    // markup.
    _DomainLbl->setTextFormat(Qt::PlainText);
    Layout->addWidget(_DomainLbl);
    _RefusedLbl = new QLabel(SLoginRefused, this);
    _RefusedLbl->setObjectName(QStringLiteral("RefusedLbl"));
    _RefusedLbl->setTextFormat(Qt::PlainText);
    _RefusedLbl->setWordWrap(true);
    _RefusedLbl->setVisible(false);
    Layout->addWidget(_RefusedLbl);

    // Adds a caption with its edit box below it. The buddy link makes the caption's shortcut
    // letter, such as U in "&User name:", move the focus to the box.
    const auto AddEdit = [this, Layout](const QString &Caption, const char *Name) {
        auto *Label = new QLabel(Caption, this);
        auto *Edit = new TEditW(this);
        Edit->setObjectName(QString::fromLatin1(Name));
        Label->setBuddy(Edit);
        Layout->addWidget(Label);
        Layout->addWidget(Edit);
        return Edit;
    };
    _UserNameEditW = AddEdit(SLoginUserName, "UserNameEditW");
    _PasswordEditW = AddEdit(SLoginPassword, "PasswordEditW");
    _PasswordEditW->setPassword(true);
    Layout->addStretch(1);

    auto *Buttons = new QHBoxLayout;
    _OKButton = new TPushButtonW(this);
    _OKButton->setCaptionW(SLoginOK);
    _OKButton->setObjectName(QStringLiteral("PushButtonW1"));
    _OKButton->setDefault(true);
    auto *Cancel = new TPushButtonW(this);
    Cancel->setCaptionW(SLoginCancel);
    Cancel->setCancel(true);
    Cancel->setObjectName(QStringLiteral("CloseButton"));
    Buttons->addStretch(1);
    Buttons->addWidget(_OKButton);
    Buttons->addWidget(Cancel);
    Layout->addLayout(Buttons);

    _OKButton->OnClick = [this](TWinControlW *) { EndModal(idOK); };
    Cancel->OnClick = [this](TWinControlW *) { EndModal(idCancel); };
    // Set once both boxes and the OK button exist, since UpdateOK uses the button.
    _UserNameEditW->OnChange = [this](TEditW *) { UpdateOK(); };
    resize(393, 175);
    UpdateOK();
}

void TyLoginDialog::setDomain(const QString &Value) { _DomainLbl->setText(Value); }
QString TyLoginDialog::getDomain() const { return _DomainLbl->text(); }

void TyLoginDialog::setRefused(bool Value) {
    // The text is read anew so a language chosen since shows.
    _RefusedLbl->setText(SLoginRefused);
    // Visibility is set before sizeHint is asked, because a layout leaves hidden widgets out of
    // its size. The window only grows: at height 175 a hint of 210 gives 210, while a hint of 150
    // leaves 175.
    _RefusedLbl->setVisible(Value);
    // Room for the line without squeezing the boxes.
    resize(width(), std::max(height(), sizeHint().height()));
}

// Asks for the label's own hidden flag. isVisible would be false as long as the dialog itself is
// not on screen, even after setRefused(true).
bool TyLoginDialog::getRefused() const { return !_RefusedLbl->isHidden(); }
QString TyLoginDialog::getUserName() const { return _UserNameEditW->getText(); }

void TyLoginDialog::setUserName(const QString &Value) {
    _UserNameEditW->setText(Value);
    UpdateOK();
}

QString TyLoginDialog::getPassword() const { return _PasswordEditW->getText(); }
void TyLoginDialog::setPassword(const QString &Value) { _PasswordEditW->setText(Value); }
bool TyLoginDialog::getOKEnabled() const { return _OKButton->isEnabled(); }

QWidget *TyLoginDialog::getDefaultFocus() {
    return _UserNameEditW->getText().isEmpty() ? static_cast<QWidget *>(_UserNameEditW)
                                               : static_cast<QWidget *>(_PasswordEditW);
}

// Only the user name counts, so OK can be pressed with an empty password. The name is not trimmed:
// a single space is enough to enable the button.
void TyLoginDialog::UpdateOK() { _OKButton->setEnabled(!_UserNameEditW->getText().isEmpty()); }

int TyLoginDialog::ShowModal() {
    setWindowTitle(ProductName());
    UpdateOK();
    return TyDialogWindow::ShowModal();
}

void TyLoginDialog::showEvent(QShowEvent *Event) {
    TyDialogWindow::showEvent(Event);
    // Without a window manager nothing else gives the new window the keys.
    activateWindow();
    // The focus is chosen at each showing, from the text then in the box: a user name filled in
    // beforehand sends the user straight to the password.
    getDefaultFocus()->setFocus();
}
