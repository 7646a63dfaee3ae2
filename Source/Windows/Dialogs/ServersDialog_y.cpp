/*
 * Edits the list of stored servers in one dialog, and adds a single server through a second,
 * smaller one. In the first, the base class manages the rows, while this class supplies the edits,
 * the contents of new and cloned rows and the check that decides whether the rows may be kept.
 * ShowAddServerDialog works directly on the model it is given and adds a row only after the input
 * has passed. Both use the same column order and the same test for a missing name or folder.
 */
#include "Windows/Dialogs/ServersDialog_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ListViewPlatform_y.h"
#include "Controls/ListViewW_y.h"
#include "IO/PathOrURL_y.h"
#include "ModelView/ModelT_y.h"
#include "ModelView/ModelV_y.h"
#include "Windows/BoundViews/EditView_y.h"
#include "Windows/BoundViews/ListView_y.h"
#include "Windows/Dialogs/Dialog_y.h"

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

// Column numbers of a server row, from 0 to 4. NewRow, CloneRow and the insertion in
// ShowAddServerDialog list their values in this order without using the names, so a new column has
// to be added in each of them.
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

TyServersDialog::TyServersDialog(QWidget *Owner)
    : TyNamedRowsDialog(Owner, QStringLiteral("ServersModel"), QStringLiteral("ServerModel")) {
    setObjectName(QStringLiteral("ServersDialog"));
    setWindowTitle(SServersCaption);
    const TyCaptions captions{SServersName, SServersNew, SServersClone, SServersDelete, SServersOK, SServersCancel};

    auto *Layout = new QVBoxLayout(this);
    AddNameList(Layout, captions, 145, true);

    // Makes a caption with an edit below it. All three edits are bound to the same row model and
    // differ only in the XPath of the field they show, so they always speak of one server.
    const auto AddEdit = [this, Layout](const QString &Caption, const char *Name, const char *XPath) {
        auto *Label = new QLabel(Caption, this);
        auto *Edit = new TyEditView(this);
        Edit->setObjectName(QString::fromLatin1(Name));
        Edit->setModel(_RowModel);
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

    AddOKAndCancel(Layout, captions);
    resize(513, 385);
}

// Gives a name but no folder, so RowsMayBeKept refuses the row until the user has filled in a
// place.
TyArrayOfString TyServersDialog::NewRow() {
    return {SServersUntitled, QString(), QString(), QString(), QStringLiteral("true")};
}

// Copies everything but the name, which starts as the untitled one again. Current must be an
// existing row.
TyArrayOfString TyServersDialog::CloneRow(const Ref<IyStringList> &Rows, int32_t Current) {
    return {SServersUntitled, Rows->getValueByIndex(Current, ServerPathOrURL),
            Rows->getValueByIndex(Current, ServerUserName), Rows->getValueByIndex(Current, ServerPassword),
            Rows->getValueByIndex(Current, ServerPassive)};
}

// Stops at the first row with a fault: if row 0 is fine, row 1 has no folder and row 2 has no
// name, only row 1 is reported.
bool TyServersDialog::RowsMayBeKept() {
    const Ref<IyStringList> List = Rows();
    for (int32_t Row = 0; Row < List->getCount0(); ++Row) {
        const QString Fault = ServerFault(List->getValueByIndex(Row, ServerName),
                                          List->getValueByIndex(Row, ServerPathOrURL));
        if (!Fault.isEmpty()) {
            // The row is selected and the actions are updated before the message appears, so the
            // user sees which server is meant.
            getNameListView()->setCurrentIndex(Row);
            UpdateActions();
            ShowMessageText(Fault, TyMessageKind::mkWarning);
            return false;
        }
    }
    return true;
}

void TyServersDialog::showEvent(QShowEvent *Event) {
    TyNamedRowsDialog::showEvent(Event);
    // The heights were already set in the constructor and are set again on each showing, after the
    // base class has handled the event.
    for (TyEditView *Edit : {_FolderEV, _UserNameEV, _PasswordEV})
        KeepWrapperHeight(Edit);
    // Without a window manager nothing else gives the new window the keys.
    activateWindow();
    // Comes after the activation, so that the keys go to the name list once the window has them.
    _NameListView->SetFocus();
}

// ---------------------------------------------------------------------------

bool ShowAddServerDialog(TyModel *ServersModel, const Ref<IyURL> &URL) {
    static const TyGUID cAddServerDialog = CyGUID(QStringLiteral("{05DEF49B-8F92-4CFD-90E7-156953FABF08}")).getGUID();
    // The six %s are filled in order by the array passed below: four field captions, then OK and
    // Cancel. The colon after a caption is part of this text, so the strings have none. The Name
    // attributes are the keys for setValue and getValue. Each pair of caption and edit stands 40
    // below the last; a fifth pair would put its edit at 184, where the buttons are.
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
        // The user name is left out here because it has its own field below, and the file name
        // because a server stands for a folder. A password in the URL is not carried over into the
        // dialog.
        QString Place = URL->getParts({urlProtocol, urlHostName, urlPortNr, urlFolders});
        try {
            // Turns the URL into a path where it has one; Place keeps the URL text if this raises.
            Place = URLToPathOrURL(Place);
        } catch (const std::exception &) {
            // Proposed as a URL.
        }
        Dialog->setValue(QStringLiteral("ServerPathOrURL"), Place);
        Dialog->setValue(QStringLiteral("UserName"), URL->getUserName());
    }
    // A fault shows its message and runs the same dialog again; the loop ends only with a row
    // added or with cancel.
    while (Dialog->Execute()) {
        const QString Name = Dialog->getValue(QStringLiteral("ServerName"));
        const QString PathOrURL = Dialog->getValue(QStringLiteral("ServerPathOrURL"));
        QString Fault = ServerFault(Name, PathOrURL);
        const Ref<IyStringList> List = ServersModel->GetAsMV()->getAsList();
        // Asked only once name and folder are filled in. Names have to be unique because the
        // servers box finds a server by name and would only reach the upper of two equal ones.
        if (Fault.isEmpty() && List->Find(Name, 0))
            Fault = yString::Format(SAddServerExists, {Name});
        if (!Fault.isEmpty()) {
            ShowMessageText(Fault, TyMessageKind::mkWarning);
            continue;
        }
        // The values follow the column order of the enum above, and the last one is the same
        // "true" that NewRow gives. Name and place are stored as typed, blanks at the ends
        // included.
        List->InsertAtEnd({Name, PathOrURL, Dialog->getValue(QStringLiteral("UserName")),
                           Dialog->getValue(QStringLiteral("Password")), QStringLiteral("true")});
        return true;
    }
    return false;
}
