#include "Windows/Dialogs/SnippetsDialog_y.h"
#include "Windows/Dialogs/DialogMadeOnce_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ListViewPlatform_y.h"
#include "Controls/ListViewW_y.h"
#include "ModelView/ModelT_y.h"
#include "ModelView/ModelV_y.h"
#include "Windows/BoundViews/EditorView_y.h"
#include "Windows/BoundViews/ListView_y.h"
#include "Windows/BoundViews/ShortcutView_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"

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

TySnippetsDialog::TySnippetsDialog(QWidget *Owner)
    : TyNamedRowsDialog(Owner, QStringLiteral("SnippetsModel"), QStringLiteral("SnippetModel")) {
    setObjectName(QStringLiteral("SnippetsDialog"));
    setWindowTitle(SSnippetsCaption);
    const TyCaptions captions{SSnippetsName,   SSnippetsNew, SSnippetsClone,
                              SSnippetsDelete, SSnippetsOK,  SSnippetsCancel};

    auto *Layout = new QVBoxLayout(this);
    auto *Columns = new QHBoxLayout;
    Layout->addLayout(Columns, 1);

    auto *Left = new QVBoxLayout;
    AddNameList(Left, captions, 180, false);
    Columns->addLayout(Left, 1);

    auto *Right = new QVBoxLayout;
    auto *TextLabel = new QLabel(SSnippetsText, this);
    _TextEditor = new TyEditorView(this);
    _TextEditor->setObjectName(QStringLiteral("TextEditor"));
    _TextEditor->setModel(_RowModel);
    _TextEditor->setXPath(QStringLiteral("TN:text"));
    _TextEditor->setMinimumSize(300, 150);
    TextLabel->setBuddy(_TextEditor);
    Right->addWidget(TextLabel);
    Right->addWidget(_TextEditor, 1);
    auto *ShortcutLabel = new QLabel(SSnippetsShortcut, this);
    _ShortcutView = new TyShortcutView(this);
    _ShortcutView->setObjectName(QStringLiteral("ShortcutView"));
    _ShortcutView->setModel(_RowModel);
    _ShortcutView->setXPath(QStringLiteral("TN:shortcut"));
    KeepWrapperHeight(_ShortcutView);
    ShortcutLabel->setBuddy(_ShortcutView);
    Right->addWidget(ShortcutLabel);
    Right->addWidget(_ShortcutView);
    Columns->addLayout(Right, 2);

    AddOKAndCancel(Layout, captions);
    resize(800, 420);
}

TyArrayOfString TySnippetsDialog::NewRow() { return {SSnippetsUntitled, QString(), QString()}; }

TyArrayOfString TySnippetsDialog::CloneRow(const Ref<IyStringList> &Rows, int32_t Current) {
    return {SSnippetsUntitled, Rows->getValueByIndex(Current, SnippetShortcut),
            Rows->getValueByIndex(Current, SnippetText)};
}

void TySnippetsDialog::UpdateActions() {
    TyNamedRowsDialog::UpdateActions();
    // Nothing to edit without a current snippet.
    const bool current = getNameListView()->getCurrentIndex() >= 0;
    _TextEditor->setEnabledExtra(current);
    _ShortcutView->setEnabledExtra(current);
}

void TySnippetsDialog::showEvent(QShowEvent *Event) {
    TyNamedRowsDialog::showEvent(Event);
    KeepWrapperHeight(_ShortcutView);
    // Without a window manager nothing else gives the new window the keys.
    activateWindow();
    _NameListView->getListViewW()->SetFocus();
}

TySnippetsDialog *GetSnippetsDialog(TyModel *SnippetsModel) {
    TySnippetsDialog *Dialog = FormMadeOnce(SnippetsDialog, TyDialogKind::dkSizeable);
    Dialog->getSnippetsModel()->setModel(SnippetsModel);
    return Dialog;
}
