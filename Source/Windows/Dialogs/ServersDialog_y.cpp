#include "Windows/Dialogs/ServersDialog_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/PathOrURL_y.h"
#include "Windows/BoundViews/EditView_y.h"
#include "Windows/BoundViews/ListView_y.h"
#include "Windows/Controls/ButtonsW_y.h"
#include "Windows/Controls/ListViewPlatform_y.h"
#include "Windows/Controls/ListViewW_y.h"
#include "Windows/Dialogs/Dialog_y.h"
#include "Windows/ModelView/ModelT_y.h"
#include "Windows/ModelView/ModelV_y.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

static const ResourceString SServersCaption("ServersDialog_y", "Manage Servers");
static const ResourceString SServersName("ServersDialog_y", "Name:");
static const ResourceString SServersFolder("ServersDialog_y", "Folder (path or url):");
static const ResourceString SServersUserName("ServersDialog_y", "User name (optional):");
static const ResourceString SServersPassword("ServersDialog_y", "Password (optional):");
static const ResourceString SServersNew("ServersDialog_y", "&New");
static const ResourceString SServersClone("ServersDialog_y", "&Clone");
static const ResourceString SServersDelete("ServersDialog_y", "&Delete");
static const ResourceString SServersOK("ServersDialog_y", "OK");
static const ResourceString SServersCancel("ServersDialog_y", "Cancel");
static const ResourceString SServersUntitled("ServersDialog_y", "Untitled");
static const ResourceString SServersNoName("ServersDialog_y", "Every server needs a name.");
static const ResourceString SServersNoFolder("ServersDialog_y",
                                             "Server \"%s\" has no folder.\r\nSpecify its path or URL.");
static const ResourceString SAddServerCaption("ServersDialog_y", "Add New Server");
static const ResourceString SAddServerName("ServersDialog_y", "Server name");
static const ResourceString SAddServerPathOrURL("ServersDialog_y", "Server (path or url)");
static const ResourceString SAddServerUserName("ServersDialog_y", "User name (optional)");
static const ResourceString SAddServerPassword("ServersDialog_y", "Password (optional)");
static const ResourceString SAddServerExists(
    "ServersDialog_y",
    "Cannot add server \"%s\".\r\nA server with the name you specified already exists. Specify a different server "
    "name.");

namespace {

enum { ServerName, ServerPathOrURL, ServerUserName, ServerPassword, ServerPassive };

// What makes a server unusable, or empty when it is fine.
QString ServerFault(const QString &Name, const QString &PathOrURL) {
    if (Name.trimmed().isEmpty())
        return SServersNoName;
    if (PathOrURL.trimmed().isEmpty())
        return yString::Format(SServersNoFolder, {Name});
    return QString();
}

} // namespace

TyServersDialog::TyServersDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("ServersDialog"));
    setWindowTitle(SServersCaption);
    _ServersModel = new TyModelT(this);
    _ServersModel->setObjectName(QStringLiteral("ServersModel"));

    auto *Layout = new QVBoxLayout(this);
    auto *NameLabel = new QLabel(SServersName, this);
    _NameListView = new TyListView(this);
    _NameListView->setObjectName(QStringLiteral("NameListView"));
    _NameListView->setVisibleColumns(1);
    _NameListView->setModel(_ServersModel);
    // A wrapper tells the layout no height of its own.
    _NameListView->setMinimumHeight(145);
    // One column, the names: no header.
    _NameListView->getListViewW()->setShowColumnHeaders(false);
    NameLabel->setBuddy(_NameListView);
    Layout->addWidget(NameLabel);
    Layout->addWidget(_NameListView, 1);

    _ServerModel = new TyModelV(this);
    _ServerModel->setObjectName(QStringLiteral("ServerModel"));
    _ServerModel->setView(_NameListView);

    auto *RowButtons = new QHBoxLayout;
    auto *New = new TPushButtonW(this);
    New->setCaptionW(SServersNew);
    New->setObjectName(QStringLiteral("NewButton"));
    _CloneButton = new TPushButtonW(this);
    _CloneButton->setCaptionW(SServersClone);
    _CloneButton->setObjectName(QStringLiteral("CloneButton"));
    _DeleteButton = new TPushButtonW(this);
    _DeleteButton->setCaptionW(SServersDelete);
    _DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
    RowButtons->addStretch(1);
    RowButtons->addWidget(New);
    RowButtons->addWidget(_CloneButton);
    RowButtons->addWidget(_DeleteButton);
    Layout->addLayout(RowButtons);

    const auto AddEdit = [this, Layout](const QString &Caption, const char *Name, const char *XPath) {
        auto *Label = new QLabel(Caption, this);
        auto *Edit = new TyEditView(this);
        Edit->setObjectName(QString::fromLatin1(Name));
        Edit->setModel(_ServerModel);
        Edit->setXPath(QString::fromLatin1(XPath));
        KeepWrapperHeight(Edit);
        Label->setBuddy(Edit);
        Layout->addWidget(Label);
        Layout->addWidget(Edit);
        return Edit;
    };
    _FolderEV = AddEdit(SServersFolder, "FolderEV", "TN:path_or_url");
    _UserNameEV = AddEdit(SServersUserName, "UserNameEV", "TN:user_name");
    _PasswordEV = AddEdit(SServersPassword, "PasswordEV", "TN:password");
    _PasswordEV->setPassword(true);

    auto *Buttons = new QHBoxLayout;
    auto *OK = new TPushButtonW(this);
    OK->setCaptionW(SServersOK);
    OK->setObjectName(QStringLiteral("OKButton"));
    OK->setDefault(true);
    auto *Cancel = new TPushButtonW(this);
    Cancel->setCaptionW(SServersCancel);
    Cancel->setCancel(true);
    Cancel->setObjectName(QStringLiteral("CancelButton"));
    Buttons->addStretch(1);
    Buttons->addWidget(OK);
    Buttons->addWidget(Cancel);
    Layout->addLayout(Buttons);

    New->OnClick = [this](TWinControlW *) { NewActionExecute(); };
    _CloneButton->OnClick = [this](TWinControlW *) { CloneActionExecute(); };
    _DeleteButton->OnClick = [this](TWinControlW *) { DeleteActionExecute(); };
    OK->OnClick = [this](TWinControlW *) { OKActionExecute(); };
    Cancel->OnClick = [this](TWinControlW *) { EndModal(idCancel); };
    _NameListView->getListViewW()->OnSelectItem = [this](TListViewW *) { UpdateActions(); };
    resize(513, 385);
}

void TyServersDialog::EndNameEditing() { _NameListView->getListViewW()->getListView()->EndEditing(); }

void TyServersDialog::AppendServer(const TyArrayOfString &Row) {
    const Ref<IyStringList> List = _ServersModel->GetAsMV()->getAsList();
    const int32_t Index = List->InsertAtEnd(Row);
    _NameListView->setCurrentIndex(Index);
    UpdateActions();
    _NameListView->getListViewW()->EditSelectedListItem();
}

void TyServersDialog::NewActionExecute() {
    EndNameEditing();
    AppendServer({SServersUntitled, QString(), QString(), QString(), QStringLiteral("true")});
}

void TyServersDialog::CloneActionExecute() {
    EndNameEditing();
    const int32_t Current = _NameListView->getCurrentIndex();
    if (Current < 0)
        return;
    const Ref<IyStringList> List = _ServersModel->GetAsMV()->getAsList();
    AppendServer({SServersUntitled, List->getValueByIndex(Current, ServerPathOrURL),
                  List->getValueByIndex(Current, ServerUserName), List->getValueByIndex(Current, ServerPassword),
                  List->getValueByIndex(Current, ServerPassive)});
}

void TyServersDialog::DeleteActionExecute() {
    EndNameEditing();
    const int32_t Current = _NameListView->getCurrentIndex();
    if (Current < 0)
        return;
    _ServersModel->GetAsMV()->getAsList()->Remove(Current);
    UpdateActions();
}

bool TyServersDialog::getCloneEnabled() { return _NameListView->getCurrentIndex() >= 0; }
bool TyServersDialog::getDeleteEnabled() { return _NameListView->getCurrentIndex() >= 0; }

void TyServersDialog::UpdateActions() {
    _CloneButton->setEnabled(getCloneEnabled());
    _DeleteButton->setEnabled(getDeleteEnabled());
}

bool TyServersDialog::OKActionExecute() {
    // Return while a name is edited in place ends the edit, not the dialog.
    if (_NameListView->getListViewW()->getListView()->getIsEditing()) {
        EndNameEditing();
        return false;
    }
    const Ref<IyStringList> List = _ServersModel->GetAsMV()->getAsList();
    for (int32_t Row = 0; Row < List->getCount0(); ++Row) {
        const QString Fault = ServerFault(List->getValueByIndex(Row, ServerName),
                                          List->getValueByIndex(Row, ServerPathOrURL));
        if (!Fault.isEmpty()) {
            _NameListView->setCurrentIndex(Row);
            UpdateActions();
            ShowMessageText(Fault, TyMessageKind::mkWarning);
            return false;
        }
    }
    EndModal(idOK);
    return true;
}

int TyServersDialog::ShowModal() {
    const Ref<IyMV> Servers = _ServersModel->GetAsMV();
    Servers->StartBlock();
    UpdateActions();
    const int Result = TyDialogWindow::ShowModal();
    EndNameEditing();
    // Cancel or closing the window undoes everything done in the dialog.
    Servers->EndBlock(Result != idOK);
    return Result;
}

void TyServersDialog::showEvent(QShowEvent *Event) {
    TyDialogWindow::showEvent(Event);
    for (TyEditView *Edit : {_FolderEV, _UserNameEV, _PasswordEV})
        KeepWrapperHeight(Edit);
    // Without a window manager nothing else gives the new window the keys.
    activateWindow();
    _NameListView->SetFocus();
}

// ---------------------------------------------------------------------------

bool ShowAddServerDialog(TyModel *ServersModel, const Ref<IyURL> &URL) {
    static const TyGUID cAddServerDialog = CyGUID(QStringLiteral("{05DEF49B-8F92-4CFD-90E7-156953FABF08}")).getGUID();
    const QString Format = QStringLiteral(
        " <Dialog Width=\"413\" Height=\"248\" BorderStyle=\"bsDialog\" Position=\"poScreenCenter\">"
        "<LabelW Left=\"8\" Top=\"8\" Width=\"389\" Color=\"clBtnFace\" CaptionW=\"%s:\"/>   "
        "<EditW Left=\"8\" Top=\"24\" Width=\"389\" Name=\"ServerName\" Text=\"\"/>   "
        "<LabelW Left=\"8\" Top=\"48\" Width=\"389\" Color=\"clBtnFace\" CaptionW=\"%s:\"/>   "
        "<EditW Left=\"8\" Top=\"64\" Width=\"389\" Name=\"ServerPathOrURL\" Text=\"\"/>   "
        "<LabelW Left=\"8\" Top=\"88\" Width=\"389\" Color=\"clBtnFace\" CaptionW=\"%s:\"/>   "
        "<EditW Left=\"8\" Top=\"104\" Width=\"389\" Name=\"UserName\" Text=\"\"/>   "
        "<LabelW Left=\"8\" Top=\"128\" Width=\"389\" Color=\"clBtnFace\" CaptionW=\"%s:\"/>   "
        "<EditW Left=\"8\" Top=\"144\" Width=\"389\" Name=\"Password\" Password=\"True\" Text=\"\"/>   "
        "<PushButtonW Left=\"212\" Top=\"184\" Width=\"89\" Height=\"23\" Default=\"True\" OnClick=\"OK\" "
        "CaptionW=\"%s\"/>   "
        "<PushButtonW Left=\"310\" Top=\"184\" Width=\"89\" Height=\"23\" Cancel=\"True\" OnClick=\"Cancel\" "
        "CaptionW=\"%s\"/></Dialog>");
    const Ref<IyDialog> Dialog = New<CyDialog>(cAddServerDialog, SAddServerCaption, Format,
                                               TyArrayOfString{SAddServerName, SAddServerPathOrURL, SAddServerUserName,
                                                               SAddServerPassword, SServersOK, SServersCancel});
    if (URL) {
        using enum TyURLPart;
        Dialog->setValue(QStringLiteral("ServerName"), SAddServerName);
        QString Place = URL->getParts({urlProtocol, urlHostName, urlPortNr, urlFolders});
        try {
            Place = URLToPathOrURL(Place);
        } catch (const std::exception &) {
            // Proposed as a URL.
        }
        Dialog->setValue(QStringLiteral("ServerPathOrURL"), Place);
        Dialog->setValue(QStringLiteral("UserName"), URL->getUserName());
    }
    while (Dialog->Execute()) {
        const QString Name = Dialog->getValue(QStringLiteral("ServerName"));
        const QString PathOrURL = Dialog->getValue(QStringLiteral("ServerPathOrURL"));
        QString Fault = ServerFault(Name, PathOrURL);
        const Ref<IyStringList> List = ServersModel->GetAsMV()->getAsList();
        if (Fault.isEmpty() && List->Find(Name, 0))
            Fault = yString::Format(SAddServerExists, {Name});
        if (!Fault.isEmpty()) {
            ShowMessageText(Fault, TyMessageKind::mkWarning);
            continue;
        }
        List->InsertAtEnd({Name, PathOrURL, Dialog->getValue(QStringLiteral("UserName")),
                           Dialog->getValue(QStringLiteral("Password")), QStringLiteral("true")});
        return true;
    }
    return false;
}
