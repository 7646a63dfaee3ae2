#include "Windows/Dialogs/OptionsDialog_xT.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/LabelW_y.h"
#include "Controls/WinControlW_y.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

static const ResourceString SOptionsDialogOK("OptionsDialog_xT", "OK");
static const ResourceString SOptionsDialogCancel("OptionsDialog_xT", "Cancel");

TxOptionsDialog::TxOptionsDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    auto *Layout = new QVBoxLayout(this);
    Body = new QVBoxLayout;
    Layout->addLayout(Body);
    Layout->addStretch(1);
    Buttons = new QHBoxLayout;
    Buttons->addStretch(1);
    Layout->addLayout(Buttons);

    ActionManagerW = new TActionManagerW(this);
    OKAction = ActionManagerW->AddAction(SOptionsDialogOK);
    OKAction->OnExecute = [this](TActionW *) { OKActionExecute(); };
    CancelAction = ActionManagerW->AddAction(SOptionsDialogCancel);
    CancelAction->OnExecute = [this](TActionW *) { CancelActionExecute(); };
    OKButton = new TPushButtonW(this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setAction(OKAction);
    CancelButton = new TPushButtonW(this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setCancel(true);
    CancelButton->setAction(CancelAction);
    Buttons->addWidget(OKButton);
    Buttons->addWidget(CancelButton);
}

void TxOptionsDialog::OKActionExecute() { EndModal(idOK); }

void TxOptionsDialog::CancelActionExecute() { EndModal(idCancel); }

void TxOptionsDialog::UpdateActions() {
    UpdateControls();
    for (TActionW *Action : ActionManagerW->getActions())
        Action->Update();
}

int TxOptionsDialog::ShowModal() {
    UpdateActions();
    // A fixed dialog as small as its controls allow; the first showing
    // would otherwise take the platform's default size.
    if (_FirstTime) {
        layout()->activate();
        resize(sizeHint());
        // The buttons, made first, come last in the Tab order.
        for (TPushButtonW *Button : findChildren<TPushButtonW *>(Qt::FindDirectChildrenOnly))
            if (Button != OKButton && Button != CancelButton)
                setTabOrder(Button, OKButton);
        setTabOrder(OKButton, CancelButton);
    }
    const int Result = TyDialogWindow::ShowModal();
    // The close box and Escape end the run without a result of their own.
    return Result == idOK ? idOK : idCancel;
}

void TxOptionsDialog::showEvent(QShowEvent *Event) {
    TyDialogWindow::showEvent(Event);
    // Without a window manager nothing else gives the new window the keys.
    activateWindow();
    // The first control above the buttons that takes the focus: a focused
    // button would be the one Enter presses.
    for (TWinControlW *Control : findChildren<TWinControlW *>(Qt::FindDirectChildrenOnly))
        if (!qobject_cast<TPushButtonW *>(Control) && Control->isEnabled() && Control->isVisibleTo(this) &&
            Control->CanFocus()) {
            Control->SetFocus();
            break;
        }
}

TCheckBoxW *TxOptionsDialog::NewCheckBox(const char *Name, const QString &Caption, QBoxLayout *Layout) {
    auto *Box = new TCheckBoxW(this);
    Box->setObjectName(QString::fromLatin1(Name));
    Box->setCaptionW(Caption);
    Box->OnClick = [this](TWinControlW *) { UpdateActions(); };
    (Layout ? Layout : Body)->addWidget(Box);
    return Box;
}

TComboBoxW *TxOptionsDialog::NewLabelledComboBox(const char *Name, const QString &Caption, TLabelW *&Label) {
    auto *Box = new TComboBoxW(this);
    Box->setObjectName(QString::fromLatin1(Name));
    Box->setStyle(TComboBoxWStyle::boxDropDownList);
    Box->setDropDownCount(32);
    Label = new TLabelW(this);
    Label->setCaptionW(Caption);
    Label->setFocusControl(Box);
    Body->addWidget(Label);
    Body->addWidget(Box);
    return Box;
}

void TxOptionsDialog::FillList(TComboBoxW *List, const QStringList &Items, const QString &Current) {
    List->ItemsClear();
    for (const QString &Item : Items)
        List->ItemsAdd(Item);
    List->setItemIndex(int32_t(Items.indexOf(Current)));
}

bool TxOptionsDialog::ListChoice(TComboBoxW *List, QString &Text) {
    const int32_t Index = List->getItemIndex();
    if (Index < 0)
        return false;
    Text = List->getItems(Index);
    return true;
}
