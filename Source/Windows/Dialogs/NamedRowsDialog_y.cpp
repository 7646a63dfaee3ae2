/*
 * Runs an editable list of named rows as one transaction on the rows' model. New, Clone and Delete
 * change the model directly while the dialog is open, and ShowModal decides at the end whether the
 * block of changes stays. Each of these actions first ends a name edit in progress, then works on
 * the current row and refreshes the buttons. A derived class supplies the row contents and lays
 * out the form by calling AddNameList before AddOKAndCancel.
 */
#include "Windows/Dialogs/NamedRowsDialog_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ListViewPlatform_y.h"
#include "Controls/ListViewW_y.h"
#include "ModelView/ModelT_y.h"
#include "ModelView/ModelV_y.h"
#include "Windows/BoundViews/ListView_y.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TyNamedRowsDialog::TyNamedRowsDialog(QWidget *Owner, const QString &RowsName, const QString &RowName)
    : TyDialogWindow(Owner) {
    _RowsModel = new TyModelT(this);
    _RowsModel->setObjectName(RowsName);
    _NameListView = new TyListView(this);
    _NameListView->setObjectName(QStringLiteral("NameListView"));
    _NameListView->setVisibleColumns(1);
    _NameListView->setModel(_RowsModel);
    // One column, the names: no header.
    _NameListView->getListViewW()->setShowColumnHeaders(false);
    _RowModel = new TyModelV(this);
    _RowModel->setObjectName(RowName);
    // The list is the view of the second model, which is how that model follows the current row.
    _RowModel->setView(_NameListView);
}

static TPushButtonW *NamedButton(QWidget *Owner, const QString &Caption, const char *Name) {
    auto *button = new TPushButtonW(Owner);
    button->setCaptionW(Caption);
    button->setObjectName(QString::fromLatin1(Name));
    return button;
}

void TyNamedRowsDialog::AddNameList(QBoxLayout *Layout, const TyCaptions &Captions, int MinimumHeight,
                                    bool ButtonsRight) {
    auto *label = new QLabel(Captions.Name, this);
    label->setObjectName(QStringLiteral("LabelW1"));
    // A wrapper tells the layout no height of its own.
    _NameListView->setMinimumHeight(MinimumHeight);
    label->setBuddy(_NameListView);
    Layout->addWidget(label);
    Layout->addWidget(_NameListView, 1);
    auto *buttons = new QHBoxLayout;
    _NewButton = NamedButton(this, Captions.New, "NewButton");
    _CloneButton = NamedButton(this, Captions.Clone, "CloneButton");
    _DeleteButton = NamedButton(this, Captions.Delete, "DeleteButton");
    // The stretch takes up the spare width: placed before the buttons it pushes them right, placed
    // after them it keeps them left.
    if (ButtonsRight)
        buttons->addStretch(1);
    buttons->addWidget(_NewButton);
    buttons->addWidget(_CloneButton);
    buttons->addWidget(_DeleteButton);
    if (!ButtonsRight)
        buttons->addStretch(1);
    Layout->addLayout(buttons);
}

void TyNamedRowsDialog::AddOKAndCancel(QBoxLayout *Layout, const TyCaptions &Captions) {
    auto *buttons = new QHBoxLayout;
    TPushButtonW *ok = NamedButton(this, Captions.OK, "OKButton");
    ok->setDefault(true);
    TPushButtonW *cancel = NamedButton(this, Captions.Cancel, "CancelButton");
    cancel->setCancel(true);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    Layout->addLayout(buttons);

    // These three buttons are made in AddNameList and are null until it has run, so that call must
    // come first.
    _NewButton->OnClick = [this](TWinControlW *) { NewActionExecute(); };
    _CloneButton->OnClick = [this](TWinControlW *) { CloneActionExecute(); };
    _DeleteButton->OnClick = [this](TWinControlW *) { DeleteActionExecute(); };
    ok->OnClick = [this](TWinControlW *) { AcceptRows(); };
    cancel->OnClick = [this](TWinControlW *) { EndModal(idCancel); };
    // A new selection can turn "no current row" into "a current row" or back, so Clone and Delete
    // are checked again.
    _NameListView->getListViewW()->OnSelectItem = [this](TListViewW *) { UpdateActions(); };
}

Ref<IyStringList> TyNamedRowsDialog::Rows() { return _RowsModel->GetAsMV()->getAsList(); }

void TyNamedRowsDialog::EndNameEditing() { _NameListView->getListViewW()->getListView()->EndEditing(); }

void TyNamedRowsDialog::AppendRow(const TyArrayOfString &Row) {
    // The index InsertAtEnd returns becomes the current one, so the name edit opened below belongs
    // to the new row and not to the row selected before.
    _NameListView->setCurrentIndex(Rows()->InsertAtEnd(Row));
    UpdateActions();
    _NameListView->getListViewW()->EditSelectedListItem();
}

void TyNamedRowsDialog::NewActionExecute() {
    EndNameEditing();
    AppendRow(NewRow());
}

void TyNamedRowsDialog::CloneActionExecute() {
    EndNameEditing();
    // Read after the edit has ended, so the copy is made from a row that already holds the name
    // just typed. A negative index means no current row, and nothing is added.
    const int32_t current = _NameListView->getCurrentIndex();
    if (current >= 0)
        AppendRow(CloneRow(Rows(), current));
}

void TyNamedRowsDialog::DeleteActionExecute() {
    EndNameEditing();
    const int32_t current = _NameListView->getCurrentIndex();
    if (current < 0)
        return;
    Rows()->Remove(current);
    // The removal may leave no current row, for instance when the last remaining one goes; the
    // buttons must then be disabled.
    UpdateActions();
}

bool TyNamedRowsDialog::getCloneEnabled() { return _NameListView->getCurrentIndex() >= 0; }
bool TyNamedRowsDialog::getDeleteEnabled() { return _NameListView->getCurrentIndex() >= 0; }

void TyNamedRowsDialog::UpdateActions() {
    _CloneButton->setEnabled(getCloneEnabled());
    _DeleteButton->setEnabled(getDeleteEnabled());
}

bool TyNamedRowsDialog::AcceptRows() {
    // Return while a name is edited in place ends the edit, not the dialog.
    if (_NameListView->getListViewW()->getListView()->getIsEditing()) {
        EndNameEditing();
        return false;
    }
    // The check runs with no edit pending, so it sees the names as they are stored. A refusal
    // leaves the dialog open and the block of changes running.
    if (!RowsMayBeKept())
        return false;
    EndModal(idOK);
    return true;
}

int TyNamedRowsDialog::ShowModal() {
    const Ref<IyMV> rows = _RowsModel->GetAsMV();
    rows->StartBlock();
    // Starts as idCancel so that an exception out of the modal loop counts as a cancel and undoes
    // the changes.
    int result = idCancel;
    // The lambda holds result by reference and so sees the value assigned later. The edit is ended
    // before the block, so a name still being typed falls inside it: with idOK EndBlock gets false
    // and the name stays, with idCancel it gets true and the name is undone too.
    TyScopeGuard end([&] {
        EndNameEditing();
        rows->EndBlock(result != idOK);
    });
    UpdateActions();
    result = TyDialogWindow::ShowModal();
    end.Done();
    return result;
}
