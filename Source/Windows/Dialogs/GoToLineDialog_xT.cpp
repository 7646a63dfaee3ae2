#include "Windows/Dialogs/GoToLineDialog_xT.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/LabelW_y.h"
#include "Services/IdleDispatcher_y.h"
#include "System/Command_xI.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const ResourceString SGlCaption("GoToLineDialog_xT", "Go To Line");
const ResourceString SGlLine("GoToLineDialog_xT", "&Line:");
const ResourceString SGlColumn("GoToLineDialog_xT", "&Column:");
const ResourceString SGlOK("GoToLineDialog_xT", "OK");
const ResourceString SGlCancel("GoToLineDialog_xT", "Cancel");

bool ReadsAsNumber(const QString &Text) {
    bool Ok = false;
    Text.toInt(&Ok);
    return Ok;
}
} // namespace

TGoToLineDialog::TGoToLineDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("GoToLineDialog"));
    setWindowTitle(SGlCaption);
    _ActionManager = new TActionManagerW(this);

    auto *Top = new QVBoxLayout(this);
    auto *Grid = new QGridLayout;
    const auto AddEdit = [&](int Row, const QString &Label, const QString &Name) {
        auto *Caption = new TLabelW(this);
        Caption->setCaptionW(Label);
        auto *Edit = new TEditW(this);
        Edit->setObjectName(Name);
        Caption->setFocusControl(Edit);
        // Digits alone, typed or pasted.
        Edit->OnFilter = [](TEditW *, int32_t, QChar Ch, bool &Accept) { Accept = Ch >= u'0' && Ch <= u'9'; };
        Edit->OnChange = [this](TEditW *) { UpdateActions(); };
        Grid->addWidget(Caption, Row, 0);
        Grid->addWidget(Edit, Row, 1);
        return Edit;
    };
    _PositionLineEdit = AddEdit(0, SGlLine, QStringLiteral("PositionLineEdit"));
    _PositionCharEdit = AddEdit(1, SGlColumn, QStringLiteral("PositionCharEdit"));
    _PositionCharEdit->setText(QStringLiteral("1"));
    Grid->setColumnStretch(1, 1);
    Top->addLayout(Grid);
    Top->addStretch(1);

    _OKAction = _ActionManager->AddAction(SGlOK);
    _OKAction->OnExecute = [this](TActionW *) {
        try {
            OKExecute();
        } catch (const std::exception &E) {
            ShowException(E);
        }
    };
    _OKAction->OnUpdate = [this](TActionW *) { UpdateActions(); };
    _CancelAction = _ActionManager->AddAction(SGlCancel);
    _CancelAction->OnExecute = [this](TActionW *) { hide(); };
    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch(1);
    auto *OK = new TPushButtonW(this);
    OK->setObjectName(QStringLiteral("OKButton"));
    OK->setAction(_OKAction);
    OK->setDefault(true);
    auto *Cancel = new TPushButtonW(this);
    Cancel->setObjectName(QStringLiteral("CancelButton"));
    Cancel->setAction(_CancelAction);
    Cancel->setCancel(true);
    Buttons->addWidget(OK);
    Buttons->addWidget(Cancel);
    Top->addLayout(Buttons);
    UpdateActions();
}

void TGoToLineDialog::UpdateActions() {
    // The boxes report their first texts before the actions exist.
    if (!_OKAction || !_CancelAction)
        return;
    _OKAction->setEnabled(ReadsAsNumber(_PositionLineEdit->getText()) && ReadsAsNumber(_PositionCharEdit->getText()));
    _CancelAction->setEnabled(true);
}

void TGoToLineDialog::Show() {
    _PositionCharEdit->setText(QStringLiteral("1"));
    _PositionLineEdit->setText(QString());
    UpdateActions();
    TyDialogWindow::Show();
    _PositionLineEdit->SetFocus();
}

void TGoToLineDialog::OKExecute() {
    UpdateActions();
    if (!_OKAction->isEnabled())
        return;
    if (const Ref<IxFiles> All = Files())
        All->EditorGoToLine(_PositionLineEdit->getText().toInt(), _PositionCharEdit->getText().toInt());
    hide();
}

void TGoToLineDialog::showEvent(QShowEvent *Event) {
    TyDialogWindow::showEvent(Event);
    // Without a window manager nothing else gives the new window the keys.
    activateWindow();
    _PositionLineEdit->SetFocus();
}

QWidget *TGoToLineDialog::getDefaultFocus() { return _PositionLineEdit; }
