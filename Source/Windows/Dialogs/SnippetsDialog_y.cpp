#include "Windows/Dialogs/SnippetsDialog_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Windows/BoundViews/EditorView_y.h"
#include "Windows/BoundViews/ListView_y.h"
#include "Windows/BoundViews/ShortcutView_y.h"
#include "Windows/Controls/ButtonsW_y.h"
#include "Windows/Controls/ListViewPlatform_y.h"
#include "Windows/Controls/ListViewW_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/ModelView/ModelT_y.h"
#include "Windows/ModelView/ModelV_y.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
const ResourceString SSnippetsCaption("SnippetsDialog_y", "Manage Snippets");
const ResourceString SSnippetsName("SnippetsDialog_y", "Name:");
const ResourceString SSnippetsText("SnippetsDialog_y", "Text (use | to indicate selection or position of caret):");
const ResourceString SSnippetsShortcut("SnippetsDialog_y", "Shortcut:");
const ResourceString SSnippetsNew("SnippetsDialog_y", "&New");
const ResourceString SSnippetsClone("SnippetsDialog_y", "&Clone");
const ResourceString SSnippetsDelete("SnippetsDialog_y", "&Delete");
const ResourceString SSnippetsOK("SnippetsDialog_y", "OK");
const ResourceString SSnippetsCancel("SnippetsDialog_y", "Cancel");
const ResourceString SSnippetsUntitled("SnippetsDialog_y", "Untitled");

// A snippet row: name, shortcut, text.
enum { SnippetName, SnippetShortcut, SnippetText };

QPointer<TySnippetsDialog> SnippetsDialog;
} // namespace

TySnippetsDialog::TySnippetsDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("SnippetsDialog"));
    setWindowTitle(SSnippetsCaption);
    _SnippetsModel = new TyModelT(this);
    _SnippetsModel->setObjectName(QStringLiteral("SnippetsModel"));

    auto *Layout = new QVBoxLayout(this);
    auto *Columns = new QHBoxLayout;
    Layout->addLayout(Columns, 1);

    auto *Left = new QVBoxLayout;
    auto *NameLabel = new QLabel(SSnippetsName, this);
    NameLabel->setObjectName(QStringLiteral("LabelW1"));
    _NameListView = new TyListView(this);
    _NameListView->setObjectName(QStringLiteral("NameListView"));
    _NameListView->setVisibleColumns(1);
    _NameListView->setModel(_SnippetsModel);
    _NameListView->setMinimumHeight(180);
    _NameListView->getListViewW()->setShowColumnHeaders(false);
    NameLabel->setBuddy(_NameListView);
    Left->addWidget(NameLabel);
    Left->addWidget(_NameListView, 1);
    auto *RowButtons = new QHBoxLayout;
    auto *New = new TPushButtonW(this);
    New->setCaptionW(SSnippetsNew);
    New->setObjectName(QStringLiteral("NewButton"));
    _CloneButton = new TPushButtonW(this);
    _CloneButton->setCaptionW(SSnippetsClone);
    _CloneButton->setObjectName(QStringLiteral("CloneButton"));
    _DeleteButton = new TPushButtonW(this);
    _DeleteButton->setCaptionW(SSnippetsDelete);
    _DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
    RowButtons->addWidget(New);
    RowButtons->addWidget(_CloneButton);
    RowButtons->addWidget(_DeleteButton);
    RowButtons->addStretch(1);
    Left->addLayout(RowButtons);
    Columns->addLayout(Left, 1);

    _SnippetModel = new TyModelV(this);
    _SnippetModel->setObjectName(QStringLiteral("SnippetModel"));
    _SnippetModel->setView(_NameListView);

    auto *Right = new QVBoxLayout;
    auto *TextLabel = new QLabel(SSnippetsText, this);
    _TextEditor = new TyEditorView(this);
    _TextEditor->setObjectName(QStringLiteral("TextEditor"));
    _TextEditor->setModel(_SnippetModel);
    _TextEditor->setXPath(QStringLiteral("TN:text"));
    _TextEditor->setMinimumSize(300, 150);
    TextLabel->setBuddy(_TextEditor);
    Right->addWidget(TextLabel);
    Right->addWidget(_TextEditor, 1);
    auto *ShortcutLabel = new QLabel(SSnippetsShortcut, this);
    _ShortcutView = new TyShortcutView(this);
    _ShortcutView->setObjectName(QStringLiteral("ShortcutView"));
    _ShortcutView->setModel(_SnippetModel);
    _ShortcutView->setXPath(QStringLiteral("TN:shortcut"));
    KeepWrapperHeight(_ShortcutView);
    ShortcutLabel->setBuddy(_ShortcutView);
    Right->addWidget(ShortcutLabel);
    Right->addWidget(_ShortcutView);
    Columns->addLayout(Right, 2);

    auto *Buttons = new QHBoxLayout;
    auto *OK = new TPushButtonW(this);
    OK->setCaptionW(SSnippetsOK);
    OK->setObjectName(QStringLiteral("OKButton"));
    OK->setDefault(true);
    auto *Cancel = new TPushButtonW(this);
    Cancel->setCaptionW(SSnippetsCancel);
    Cancel->setCancel(true);
    Cancel->setObjectName(QStringLiteral("CancelButton"));
    Buttons->addStretch(1);
    Buttons->addWidget(OK);
    Buttons->addWidget(Cancel);
    Layout->addLayout(Buttons);

    New->OnClick = [this](TWinControlW *) { NewActionExecute(); };
    _CloneButton->OnClick = [this](TWinControlW *) { CloneActionExecute(); };
    _DeleteButton->OnClick = [this](TWinControlW *) { DeleteActionExecute(); };
    OK->OnClick = [this](TWinControlW *) {
        // Return while a name is edited in place ends the edit, not the dialog.
        if (_NameListView->getListViewW()->getListView()->getIsEditing()) {
            EndNameEditing();
            return;
        }
        EndModal(idOK);
    };
    Cancel->OnClick = [this](TWinControlW *) { EndModal(idCancel); };
    _NameListView->getListViewW()->OnSelectItem = [this](TListViewW *) { UpdateActions(); };
    resize(800, 420);
}

void TySnippetsDialog::EndNameEditing() { _NameListView->getListViewW()->getListView()->EndEditing(); }

void TySnippetsDialog::AppendSnippet(const QString &Shortcut, const QString &Text) {
    const Ref<IyStringList> List = _SnippetsModel->GetAsMV()->getAsList();
    TyArrayOfString Row(3);
    Row[SnippetName] = SSnippetsUntitled;
    Row[SnippetShortcut] = Shortcut;
    Row[SnippetText] = Text;
    const int32_t Index = List->InsertAtEnd(Row);
    _NameListView->setCurrentIndex(Index);
    UpdateActions();
    _NameListView->getListViewW()->EditSelectedListItem();
}

void TySnippetsDialog::NewActionExecute() {
    EndNameEditing();
    AppendSnippet(QString(), QString());
}

void TySnippetsDialog::CloneActionExecute() {
    EndNameEditing();
    const int32_t Current = _NameListView->getCurrentIndex();
    if (Current < 0)
        return;
    const Ref<IyStringList> List = _SnippetsModel->GetAsMV()->getAsList();
    AppendSnippet(List->getValueByIndex(Current, SnippetShortcut), List->getValueByIndex(Current, SnippetText));
}

void TySnippetsDialog::DeleteActionExecute() {
    EndNameEditing();
    const int32_t Current = _NameListView->getCurrentIndex();
    if (Current < 0)
        return;
    _SnippetsModel->GetAsMV()->getAsList()->Remove(Current);
    UpdateActions();
}

bool TySnippetsDialog::getCloneEnabled() { return _NameListView->getCurrentIndex() >= 0; }
bool TySnippetsDialog::getDeleteEnabled() { return _NameListView->getCurrentIndex() >= 0; }

void TySnippetsDialog::UpdateActions() {
    const bool Current = _NameListView->getCurrentIndex() >= 0;
    _CloneButton->setEnabled(Current);
    _DeleteButton->setEnabled(Current);
    // Nothing to edit without a current snippet.
    _TextEditor->setEnabledExtra(Current);
    _ShortcutView->setEnabledExtra(Current);
}

int TySnippetsDialog::ShowModal() {
    const Ref<IyMV> Snippets = _SnippetsModel->GetAsMV();
    Snippets->StartBlock();
    int Result = idCancel;
    // Cancel, Escape, the close box and a failure inside undo every edit.
    TyScopeGuard End([&] {
        EndNameEditing();
        Snippets->EndBlock(Result != idOK);
    });
    UpdateActions();
    Result = TyDialogWindow::ShowModal();
    End.Done();
    return Result;
}

void TySnippetsDialog::showEvent(QShowEvent *Event) {
    TyDialogWindow::showEvent(Event);
    KeepWrapperHeight(_ShortcutView);
    // Without a window manager nothing else gives the new window the keys.
    activateWindow();
    _NameListView->getListViewW()->SetFocus();
}

TySnippetsDialog *GetSnippetsDialog(TyModel *SnippetsModel) {
    if (!SnippetsDialog) {
        SnippetsDialog = new TySnippetsDialog();
        if (QCoreApplication *App = QCoreApplication::instance())
            QObject::connect(App, &QCoreApplication::aboutToQuit, SnippetsDialog.data(), &QObject::deleteLater);
        PrepareDialogForm(SnippetsDialog.data(), TyDialogKind::dkSizeable);
    }
    SnippetsDialog->getSnippetsModel()->setModel(SnippetsModel);
    return SnippetsDialog.data();
}
