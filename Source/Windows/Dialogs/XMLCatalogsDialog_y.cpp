#include "Windows/Dialogs/XMLCatalogsDialog_y.h"
#include "Windows/Dialogs/DialogMadeOnce_y.h"

#include "Collections/GUID_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ListViewW_y.h"
#include "Drawing/DropTarget_y.h"
#include "IO/PathOrURL_y.h"
#include "ModelView/ModelT_y.h"
#include "System/Command_xI.h"
#include "System/Help_y.h"
#include "System/Macros_y.h"
#include "Windows/BoundViews/CheckBoxView_y.h"
#include "Windows/BoundViews/CheckListView_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FileFilter_y.h"
#include "Windows/Dialogs/OpenFromFTPOrWebDAVServerDialog_y.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

namespace {
const ResourceString SCatalogsCaption("XMLCatalogsDialog_y", "Manage XML Catalogs");
const ResourceString SCatalogsList("XMLCatalogsDialog_y", "XML catalogs (in the order they are consulted):");
const ResourceString SCatalogsUse("XMLCatalogsDialog_y", "U&se XML Catalogs");
const ResourceString SCatalogsAdd("XMLCatalogsDialog_y", "&Add >");
const ResourceString SCatalogsRemove("XMLCatalogsDialog_y", "&Remove");
const ResourceString SCatalogsMoveUp("XMLCatalogsDialog_y", "Move &Up");
const ResourceString SCatalogsMoveDown("XMLCatalogsDialog_y", "Move &Down");
const ResourceString SCatalogsHelp("XMLCatalogsDialog_y", "&Help");
const ResourceString SCatalogsOK("XMLCatalogsDialog_y", "OK");
const ResourceString SCatalogsCancel("XMLCatalogsDialog_y", "Cancel");
const ResourceString SCatalogsBrowse("XMLCatalogsDialog_y", "&Browse...");
const ResourceString SCatalogsServers("XMLCatalogsDialog_y", "&Servers...");
const ResourceString SCatalogsSelect("XMLCatalogsDialog_y", "Select XML Catalog");

constexpr int32_t cXMLCatalogsHelpTopic = 145;

// A catalog row: its path or URL and whether it is used.
enum { CatalogLocation, CatalogEnabled };

TPushButtonW *CatalogsButton(QWidget *Owner, const QString &Caption, const char *Name) {
    auto *button = new TPushButtonW(Owner);
    button->setCaptionW(Caption);
    button->setObjectName(QLatin1String(Name));
    return button;
}

QPointer<TyXMLCatalogsDialog> XMLCatalogsDialog;
} // namespace

TyXMLCatalogsDialog::TyXMLCatalogsDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("XMLCatalogsDialog"));
    setWindowTitle(SCatalogsCaption);
    _XMLCatalogsModel = new TyModelT(this);
    _XMLCatalogsModel->setObjectName(QStringLiteral("XMLCatalogsModel"));
    _ListOfXMLCatalogsModel = new TyModelT(this);
    _ListOfXMLCatalogsModel->setObjectName(QStringLiteral("ListOfXMLCatalogsModel"));
    _ListOfXMLCatalogsModel->setModel(_XMLCatalogsModel);
    _ListOfXMLCatalogsModel->setXPath(QStringLiteral("TN:xml_catalogs"));

    auto *Layout = new QVBoxLayout(this);
    auto *ListLabel = new QLabel(SCatalogsList, this);
    _UserXMLCatalogsListView = new TyCheckListView(this);
    _UserXMLCatalogsListView->setObjectName(QStringLiteral("UserXMLCatalogsListView"));
    _UserXMLCatalogsListView->setModel(_ListOfXMLCatalogsModel);
    _UserXMLCatalogsListView->setMinimumHeight(180);
    ListLabel->setBuddy(_UserXMLCatalogsListView);
    Layout->addWidget(ListLabel);
    auto *Middle = new QHBoxLayout;
    Middle->addWidget(_UserXMLCatalogsListView, 1);
    auto *Side = new QVBoxLayout;
    _AddXMLCatalogButton = CatalogsButton(this, SCatalogsAdd, "AddXMLCatalogButton");
    _RemoveXMLCatalogButton = CatalogsButton(this, SCatalogsRemove, "RemoveXMLCatalogButton");
    _MoveUpButton = CatalogsButton(this, SCatalogsMoveUp, "Button1");
    _MoveDownButton = CatalogsButton(this, SCatalogsMoveDown, "Button2");
    for (TPushButtonW *Button : {_AddXMLCatalogButton, _RemoveXMLCatalogButton, _MoveUpButton, _MoveDownButton})
        Side->addWidget(Button);
    Side->addStretch(1);
    Middle->addLayout(Side);
    Layout->addLayout(Middle, 1);

    _UseXMLCatalogsCB = new TyCheckBoxView(this);
    _UseXMLCatalogsCB->setObjectName(QStringLiteral("UseXMLCatalogsCB"));
    _UseXMLCatalogsCB->setCaptionW(SCatalogsUse);
    _UseXMLCatalogsCB->setModel(_XMLCatalogsModel);
    _UseXMLCatalogsCB->setXPath(QStringLiteral("TN:enabled"));
    KeepWrapperHeight(_UseXMLCatalogsCB);
    Layout->addWidget(_UseXMLCatalogsCB);

    auto *Buttons = new QHBoxLayout;
    auto *Help = CatalogsButton(this, SCatalogsHelp, "Button5");
    auto *OK = CatalogsButton(this, SCatalogsOK, "OKButton");
    OK->setDefault(true);
    auto *Cancel = CatalogsButton(this, SCatalogsCancel, "CancelButton");
    Cancel->setCancel(true);
    Buttons->addWidget(Help);
    Buttons->addStretch(1);
    Buttons->addWidget(OK);
    Buttons->addWidget(Cancel);
    Layout->addLayout(Buttons);

    _AddXMLCatalogPopupMenu = new QMenu(this);
    _AddXMLCatalogPopupMenu->setObjectName(QStringLiteral("AddXMLCatalogPopupMenu"));
    _AddPathAction = new QAction(SCatalogsBrowse, this);
    _AddPathAction->setObjectName(QStringLiteral("AddPathAction"));
    _AddURLAction = new QAction(SCatalogsServers, this);
    _AddURLAction->setObjectName(QStringLiteral("AddURLAction"));

    _AddXMLCatalogButton->OnClick = [this](TWinControlW *) { AddActionExecute(); };
    _RemoveXMLCatalogButton->OnClick = [this](TWinControlW *) { RemoveActionExecute(); };
    _MoveUpButton->OnClick = [this](TWinControlW *) { MoveUpActionExecute(); };
    _MoveDownButton->OnClick = [this](TWinControlW *) { MoveDownActionExecute(); };
    Help->OnClick = [](TWinControlW *) { CyHelp::ShowTopic(cXMLCatalogsHelpTopic); };
    OK->OnClick = [this](TWinControlW *) { EndModal(idOK); };
    Cancel->OnClick = [this](TWinControlW *) { EndModal(idCancel); };
    _UserXMLCatalogsListView->getListViewW()->OnSelectItem = [this](TListViewW *) { UpdateActions(); };
    _UserXMLCatalogsListView->setOnDoubleClick([this](TyView *) { UserXMLCatalogsListViewDoubleClick(); });
    _UserXMLCatalogsListView->OnDragDrop = [this](TWinControlW *, const Ref<IyDragDropEvent> &Event, bool &Accept) {
        UserXMLCatalogsListViewDragDrop(Event, Accept);
    };
    resize(560, 360);
}

void TyXMLCatalogsDialog::AddActionExecute() {
    _AddXMLCatalogPopupMenu->clear();
    _AddXMLCatalogPopupMenu->addAction(_AddPathAction);
    _AddXMLCatalogPopupMenu->addAction(_AddURLAction);
    // The choice runs once the menu has closed: an open dialog must not
    // start while the menu still holds the keyboard.
    QAction *Chosen = _AddXMLCatalogPopupMenu->exec(
        _AddXMLCatalogButton->mapToGlobal(QPoint(0, _AddXMLCatalogButton->height())));
    if (Chosen == _AddPathAction)
        AddPathActionExecute();
    else if (Chosen == _AddURLAction)
        AddURLActionExecute();
}

void TyXMLCatalogsDialog::AppendCatalog(const QString &PathOrURL) {
    const QString Path = URLToPathOrURL(PathOrURL);
    const Ref<IyStringList> List = _ListOfXMLCatalogsModel->GetAsMV()->getAsList();
    TyArrayOfString Row(2);
    Row[CatalogLocation] = Path.isEmpty() ? PathOrURL : Path;
    Row[CatalogEnabled] = QStringLiteral("true");
    _UserXMLCatalogsListView->setCurrentIndex(List->InsertAtEnd(Row));
    UpdateActions();
}

void TyXMLCatalogsDialog::AddPathActionExecute() {
    TOpenFileDialog *Dialog = GetOpenFileDialog(SCatalogsSelect, CyFileFilter::GetFilter_XMLCatalogsDialog(), -1,
                                                QString(), true, &_InitialLocalDirStorage);
    if (!Dialog->Execute())
        return;
    for (const QString &Path : Dialog->getPaths())
        AppendCatalog(Path);
}

void TyXMLCatalogsDialog::AddURLActionExecute() {
    static const TyGUID cAddCatalogPurpose = CyGUID(QStringLiteral("{189C81B0-4DB2-4745-8095-33E00C49591B}")).getGUID();
    TyOpenFromFTPOrWebDAVServerDialog *Dialog = GetOpenFromFTPOrWebDAVServerDialog(
        cAddCatalogPurpose, _ActionManagerW, _ServersModel, SCatalogsSelect,
        CyFileFilter::GetFilter_XMLCatalogsDialog(), -1, QString(), true, &_InitialFTPOrWebDAVDirStorage);
    if (Dialog->ShowModal() != 1)
        return;
    for (const QString &URL : Dialog->getURLs())
        AppendCatalog(URL);
}

void TyXMLCatalogsDialog::RemoveActionExecute() {
    const int32_t Current = _UserXMLCatalogsListView->getCurrentIndex();
    if (Current < 0)
        return;
    _ListOfXMLCatalogsModel->GetAsMV()->getAsList()->Remove(Current);
    UpdateActions();
}

void TyXMLCatalogsDialog::MoveCurrent(int32_t By) {
    const int32_t Current = _UserXMLCatalogsListView->getCurrentIndex();
    const Ref<IyStringList> List = _ListOfXMLCatalogsModel->GetAsMV()->getAsList();
    const int32_t Target = Current + By;
    if (Current < 0 || Target < 0 || Target >= List->getCount0())
        return;
    TyArrayOfString Row(2);
    Row[CatalogLocation] = List->getValueByIndex(Current, CatalogLocation);
    Row[CatalogEnabled] = List->getValueByIndex(Current, CatalogEnabled);
    List->Remove(Current);
    _UserXMLCatalogsListView->setCurrentIndex(List->InsertBefore(Target, Row));
    UpdateActions();
}

void TyXMLCatalogsDialog::MoveUpActionExecute() { MoveCurrent(-1); }

void TyXMLCatalogsDialog::MoveDownActionExecute() { MoveCurrent(1); }

bool TyXMLCatalogsDialog::getRemoveEnabled() { return _UserXMLCatalogsListView->getCurrentIndex() >= 0; }

bool TyXMLCatalogsDialog::getMoveUpEnabled() { return _UserXMLCatalogsListView->getCurrentIndex() > 0; }

bool TyXMLCatalogsDialog::getMoveDownEnabled() {
    const int32_t Current = _UserXMLCatalogsListView->getCurrentIndex();
    return Current >= 0 && Current < _UserXMLCatalogsListView->getItemsCount() - 1;
}

void TyXMLCatalogsDialog::UpdateActions() {
    _RemoveXMLCatalogButton->setEnabled(getRemoveEnabled());
    _MoveUpButton->setEnabled(getMoveUpEnabled());
    _MoveDownButton->setEnabled(getMoveDownEnabled());
}

void TyXMLCatalogsDialog::UserXMLCatalogsListViewDoubleClick() {
    const int32_t Current = _UserXMLCatalogsListView->getCurrentIndex();
    if (Current < 0)
        return;
    const QString Location = _ListOfXMLCatalogsModel->GetAsMV()->getAsList()->getValueByIndex(Current, CatalogLocation);
    const Ref<IyURL> URL = PathOrURLToIyURL(ExpandMacros(Location));
    const Ref<IxFiles> Opener = Files();
    QString Error;
    if (URL && Opener && Opener->OpenURL(URL, Error, nullptr))
        return;
    if (Error.isEmpty())
        Error = Location;
    ShowMessageText(Error, TyMessageKind::mkError);
}

void TyXMLCatalogsDialog::UserXMLCatalogsListViewDragDrop(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept) {
    switch (DragDropEvent->getEventType()) {
    case TyDragDropEventType::ddDragEnterURLs:
    case TyDragDropEventType::ddDragOverURLs:
        Accept = DragDropEvent->getActionType() == TyDragDropActionType::daCopy;
        break;
    case TyDragDropEventType::ddDropURLs:
        for (const QString &URL : dynamic_cast<IyDragDropURLsEvent &>(*DragDropEvent).getURLs())
            AppendCatalog(URL);
        break;
    default:
        break;
    }
}

int TyXMLCatalogsDialog::ShowModal() {
    const Ref<IyMV> Catalogs = _XMLCatalogsModel->GetAsMV();
    Catalogs->StartBlock();
    int Result = idCancel;
    // Cancel, Escape, the close box and a failure inside put every item back.
    TyScopeGuard End([&] { Catalogs->EndBlock(Result != idOK); });
    UpdateActions();
    Result = TyDialogWindow::ShowModal();
    End.Done();
    return Result;
}

void TyXMLCatalogsDialog::showEvent(QShowEvent *Event) {
    TyDialogWindow::showEvent(Event);
    KeepWrapperHeight(_UseXMLCatalogsCB);
    // Without a window manager nothing else gives the new window the keys.
    activateWindow();
    _UserXMLCatalogsListView->getListViewW()->SetFocus();
}

TyXMLCatalogsDialog *GetXMLCatalogsDialog(TActionManagerW *ActionManager, TyModel *ServersModel,
                                          TyModel *XMLCatalogsModel) {
    TyXMLCatalogsDialog *Dialog = FormMadeOnce(XMLCatalogsDialog, TyDialogKind::dkSizeable,
                                               [&](auto &D) { D.setActionManagerW(ActionManager); });
    Dialog->setServersModel(ServersModel);
    Dialog->getXMLCatalogsModel()->setModel(XMLCatalogsModel);
    return Dialog;
}
