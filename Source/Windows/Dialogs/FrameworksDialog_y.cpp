/*
 * Two modal dialogs edit a table of frameworks: one lists the rows with Add, Edit and Remove, the
 * other edits the fields of a single row. Each table row holds an encoded key, a schema kind and a
 * schema URL; the list view is rebuilt from the table after a change, so a list index is also a
 * table index. The whole session runs inside a model block that is kept on OK and rolled back
 * otherwise. Both dialogs are reused between calls, so the field dialog must be filled before it
 * is shown.
 */
#include "Windows/Dialogs/FrameworksDialog_y.h"
#include "Windows/Dialogs/DialogMadeOnce_y.h"

#include "Collections/Exception_y.h"
#include "Collections/GUID_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/LabelW_y.h"
#include "Controls/ListViewW_y.h"
#include "Drawing/DropTarget_y.h"
#include "IO/FiletypeByFileExt_y.h"
#include "IO/PathOrURL_y.h"
#include "ModelView/ModelT_y.h"
#include "Services/Wait_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FileFilter_y.h"
#include "Windows/Dialogs/OpenFromFTPOrWebDAVServerDialog_y.h"
#include "Windows/Dialogs/SchemaChooser_y.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/Frameworks_y.h"
#include "XML/Redirector_y.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {
const ResourceString SFrameworksCaption("FrameworksDialog_y", "Manage Frameworks");
const ResourceString SFrameworksNamespaceColumn("FrameworksDialog_y", "Namespace");
const ResourceString SFrameworksVersionColumn("FrameworksDialog_y", "Version");
const ResourceString SFrameworksElementColumn("FrameworksDialog_y", "Element name");
const ResourceString SFrameworksSchemaColumn("FrameworksDialog_y", "Schema");
const ResourceString SFrameworksAdd("FrameworksDialog_y", "&Add");
const ResourceString SFrameworksEdit("FrameworksDialog_y", "&Edit");
const ResourceString SFrameworksRemove("FrameworksDialog_y", "&Remove");
const ResourceString SFrameworksOK("FrameworksDialog_y", "OK");
const ResourceString SFrameworksCancel("FrameworksDialog_y", "Cancel");
const ResourceString SFrameworksAddCaption("FrameworksDialog_y", "Add Framework");
const ResourceString SFrameworksEditCaption("FrameworksDialog_y", "Edit Framework");
const ResourceString SFrameworkNamespace("FrameworksDialog_y", "Namespace:");
const ResourceString SFrameworkVersion("FrameworksDialog_y", "Version:");
const ResourceString SFrameworkElement("FrameworksDialog_y", "Element Name:");
const ResourceString SFrameworkSchema("FrameworksDialog_y", "Schema (path or url):");
const ResourceString SFrameworkBrowse("FrameworksDialog_y", "&Browse...");
const ResourceString SFrameworkServers("FrameworksDialog_y", "&Servers...");
const ResourceString SFrameworkChoose("FrameworksDialog_y", "&Choose >");
// TellOfDTD fills %s with the schema's URL, so a translation has to keep that placeholder.
const ResourceString SFrameworkDTDNoEffect(
    "FrameworksDialog_y",
    "%s\r\n\r\nThe framework is kept, but a DTD named by a framework takes no effect: a document takes its DTD "
    "from its document type declaration (<!DOCTYPE ...>).");
const ResourceString SFrameworkSelect("FrameworksDialog_y", "Select Relax NC Schema, Relax NG Schema or XML Schema");

// A framework row: its key, the schema kind, the schema URL.
enum { FrameworkKey, FrameworkKind, FrameworkURL };
// The list's columns.
enum { ColumnNamespace, ColumnVersion, ColumnElement, ColumnSchema };
// The file-type images start here in the small image list.
constexpr int32_t cFiletypeImagesStart = 29;

// Returns the control with its own type, so creating, naming and assigning fit in one expression.
template <class T> T *NamedFW(T *Control, const char *Name) {
    Control->setObjectName(QLatin1String(Name));
    return Control;
}

TPushButtonW *FrameworksButton(QWidget *Owner, const QString &Caption, const char *Name) {
    auto *button = NamedFW(new TPushButtonW(Owner), Name);
    button->setCaptionW(Caption);
    return button;
}

// A URL as the user reads it: a path where it names a local file.
QString FrameworkPathOrURL(const QString &URL) {
    // An empty conversion result falls back to the URL itself, so a schema that has no readable
    // form still shows something in the list and the edit.
    const QString path = URLToPathOrURL(URL);
    return path.isEmpty() ? URL : path;
}

// A QPointer turns null when its dialog is destroyed, so these globals cannot be left pointing at
// a deleted window.
QPointer<TyFrameworksDialog> FrameworksDialog;
QPointer<TyFrameworkDialog> FrameworkDialog;
} // namespace

// Opens the schema and detects its type from the root. This reads the resource, so it can take
// time and can raise: AddActionExecute lets the exception through, EditActionExecute catches it.
int32_t FrameworkSchemaKind(const QString &SchemaURL) {
    const Ref<IyFiletype> filetype = CyFiletypeDetector::DetectInEncodedRootOnly(
        Redirector()->OpenAsRewindableInputSource(New<CyURL>(SchemaURL)));
    // No detected type counts as -1. Of the detected image indexes just 4, 6 and 8 are kept, so 6
    // returns 6 while 5 returns -1. The number is stored in the table as the row's kind and later
    // picks its image.
    const int32_t index = filetype ? filetype->getImageIndex() : -1;
    return index == 4 || index == 6 || index == 8 ? index : -1;
}

// ---------------------------------------------------------------------------

TyFrameworkDialog::TyFrameworkDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("FrameworkDialog"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    const auto addEdit = [this, grid](int Row, const QString &Caption, const char *LabelName, const char *Name) {
        auto *edit = NamedFW(new TEditW(this), Name);
        auto *label = NamedFW(new TLabelW(this), LabelName);
        label->setCaptionW(Caption);
        label->setFocusControl(edit);
        grid->addWidget(label, Row, 0);
        grid->addWidget(edit, Row, 1);
        // A text change in any of the four edits re-evaluates the buttons. The handler
        // dereferences _OKButton and _ChooseButton, which are made further down, so no edit may
        // change its text before they exist.
        edit->OnChange = [this](TEditW *) { UpdateActions(); };
        return edit;
    };
    _NamespaceEditW = addEdit(0, SFrameworkNamespace, "NamespaceLabelW", "NamespaceEditW");
    _NamespaceVersionEditW = addEdit(1, SFrameworkVersion, "NamespaceVersionLabelW", "NamespaceVersionEditW");
    _RootLocalNameEditW = addEdit(2, SFrameworkElement, "RootLocalNameLabelW", "RootLocalNameEditW");
    _SchemaPathOrURLEditW = addEdit(3, SFrameworkSchema, "SchemaPathOrURLLabelW", "SchemaPathOrURLEditW");
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    // Of the four edits, the schema edit alone gets this drop handler; the handler also passes the
    // namespace edit on to be filled.
    _SchemaPathOrURLEditW->setOnDragDropEvent([this](TWinControlW *, const Ref<IyDragDropEvent> &Event, bool &Accept) {
        SchemaPathOrURLEditDragDrop(Event, Accept);
    });

    auto *choosers = new QHBoxLayout;
    auto *browse = FrameworksButton(this, SFrameworkBrowse, "BrowseButton");
    auto *servers = FrameworksButton(this, SFrameworkServers, "ServersButton");
    _ChooseButton = FrameworksButton(this, SFrameworkChoose, "ChooseButton");
    choosers->addStretch(1);
    choosers->addWidget(browse);
    choosers->addWidget(servers);
    choosers->addWidget(_ChooseButton);
    layout->addLayout(choosers);
    layout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    _OKButton = FrameworksButton(this, SFrameworksOK, "PushButtonW3");
    _OKButton->setDefault(true);
    auto *cancel = FrameworksButton(this, SFrameworksCancel, "PushButtonW4");
    cancel->setCancel(true);
    buttons->addStretch(1);
    buttons->addWidget(_OKButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    _ChooseDTDOrSchemaPopupMenu = NamedFW(new QMenu(this), "ChooseDTDOrSchemaPopupMenu");

    browse->OnClick = [this](TWinControlW *) { BrowseActionExecute(); };
    servers->OnClick = [this](TWinControlW *) { ServersActionExecute(); };
    _ChooseButton->OnClick = [this](TWinControlW *) { ChooseSchemaActionExecute(); };
    connect(_ChooseDTDOrSchemaPopupMenu, &QMenu::triggered, this, [this] { UpdateActions(); });
    // Repeats the test behind the button's enabled state, so an incomplete framework cannot be
    // confirmed even if the button's state lags behind the edits.
    _OKButton->OnClick = [this](TWinControlW *) {
        if (getOKEnabled())
            EndModal(idOK);
    };
    cancel->OnClick = [this](TWinControlW *) { EndModal(idCancel); };
    resize(520, 220);
    // Has to come after both buttons are made; with the edits still empty it leaves OK disabled.
    UpdateActions();
}

QString TyFrameworkDialog::getNamespace() const { return _NamespaceEditW->getText(); }
void TyFrameworkDialog::setNamespace(const QString &Value) { _NamespaceEditW->setText(Value); }
QString TyFrameworkDialog::getNamespaceVersion() const { return _NamespaceVersionEditW->getText(); }
void TyFrameworkDialog::setNamespaceVersion(const QString &Value) { _NamespaceVersionEditW->setText(Value); }
QString TyFrameworkDialog::getRootLocalName() const { return _RootLocalNameEditW->getText(); }
void TyFrameworkDialog::setRootLocalName(const QString &Value) { _RootLocalNameEditW->setText(Value); }
// The edit shows a path or a URL, but callers exchange URLs: this getter converts the text to a
// URL and the setter turns a URL back into its readable form.
QString TyFrameworkDialog::getSchemaURL() const { return PathOrURLToURL(_SchemaPathOrURLEditW->getText()); }
void TyFrameworkDialog::setSchemaURL(const QString &Value) {
    _SchemaPathOrURLEditW->setText(FrameworkPathOrURL(Value));
}

// A framework needs a schema and at least one of namespace and element name. An element "book"
// with a schema is enough; a version with a schema is not, because the version alone identifies
// nothing here.
bool TyFrameworkDialog::getOKEnabled() const {
    return (!getNamespace().isEmpty() || !getRootLocalName().isEmpty()) && !_SchemaPathOrURLEditW->getText().isEmpty();
}

// Builds a fresh chooser for the current text and asks whether it offers any schema. This runs on
// each text change. The two flags equal those in ChooseSchemaActionExecute; keep them in step, or
// the button's state may not match what the menu offers.
bool TyFrameworkDialog::getChooseEnabled() const {
    return !New<CySchemaChooser>(false, true, _SchemaPathOrURLEditW)->getSchemas().empty();
}

void TyFrameworkDialog::UpdateActions() {
    _OKButton->setEnabled(getOKEnabled());
    _ChooseButton->setEnabled(getChooseEnabled());
}

void TyFrameworkDialog::BrowseActionExecute() {
    TOpenFileDialog *dialog = GetOpenFileDialog(SFrameworkSelect, CyFileFilter::GetFilter_Framework(), -1, QString(),
                                                false, &_InitialLocalDirStorage);
    if (!dialog->Execute())
        return;
    // All four edits are handed over, so picking a file can set more than the schema. A cancelled
    // file dialog returns before this and leaves the edits as they were.
    CySchemaChooser::Fill(_NamespaceEditW, _NamespaceVersionEditW, _RootLocalNameEditW, _SchemaPathOrURLEditW,
                          dialog->getFileNameW(), true);
    UpdateActions();
}

void TyFrameworkDialog::ServersActionExecute() {
    // A function-local static, so the GUID text is parsed on the first call and reused afterwards.
    static const TyGUID cFrameworkSchemaPurpose =
        CyGUID(QStringLiteral("{72DA1061-2633-4E1E-B46B-BF3730D5827B}")).getGUID();
    TyOpenFromFTPOrWebDAVServerDialog *dialog = GetOpenFromFTPOrWebDAVServerDialog(
        cFrameworkSchemaPurpose, _ActionManagerW, _ServersModel, SFrameworkSelect, CyFileFilter::GetFilter_Framework(),
        -1, QString(), false, &_InitialFTPOrWebDAVDirStorage);
    if (dialog->ShowModal() != 1)
        return;
    // Just the first URL is used, however many were picked; an empty list changes nothing.
    const QStringList urls = dialog->getURLs();
    if (urls.isEmpty())
        return;
    CySchemaChooser::Fill(_NamespaceEditW, _NamespaceVersionEditW, _RootLocalNameEditW, _SchemaPathOrURLEditW,
                          FrameworkPathOrURL(urls.front()), true);
    UpdateActions();
}

// Passes the edits to a temporary chooser along with the button and the long-lived menu. The
// constructor's connection on that menu refreshes the buttons once an entry is triggered.
void TyFrameworkDialog::ChooseSchemaActionExecute() {
    New<CySchemaChooser>(false, true, _NamespaceEditW, _NamespaceVersionEditW, _RootLocalNameEditW,
                         _SchemaPathOrURLEditW)
        ->Choose(_ChooseButton, _ChooseDTDOrSchemaPopupMenu);
}

void TyFrameworkDialog::SchemaPathOrURLEditDragDrop(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept) {
    switch (DragDropEvent->getEventType()) {
    // While dragging, a copy is accepted and any other action is refused. Event types not listed
    // leave Accept as the caller set it.
    case TyDragDropEventType::ddDragEnterURLs:
    case TyDragDropEventType::ddDragOverURLs:
        Accept = DragDropEvent->getActionType() == TyDragDropActionType::daCopy;
        break;
    case TyDragDropEventType::ddDropURLs: {
        // The cast to a reference throws std::bad_cast if a drop event does not carry URLs,
        // instead of yielding null.
        const TyArrayOfString urls = dynamic_cast<IyDragDropURLsEvent &>(*DragDropEvent).getURLs();
        if (urls.empty())
            return;
        // A drop takes the first URL and passes null for the version and element name edits, so
        // those two are not handed over, unlike in the Browse and Servers actions.
        CySchemaChooser::Fill(_NamespaceEditW, nullptr, nullptr, _SchemaPathOrURLEditW, FrameworkPathOrURL(urls[0]),
                              false);
        UpdateActions();
        break;
    }
    default:
        break;
    }
}

void TyFrameworkDialog::showEvent(QShowEvent *Event) {
    TyDialogWindow::showEvent(Event);
    // The dialog is reused and its fields are set before it is shown, so the buttons are brought
    // into line with the new values here.
    UpdateActions();
    // Without a window manager nothing else gives the new window the keys.
    activateWindow();
    _NamespaceEditW->setFocus();
}

// ---------------------------------------------------------------------------

TyFrameworksDialog::TyFrameworksDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("FrameworksDialog"));
    setWindowTitle(SFrameworksCaption);
    // Owned by this dialog and empty of data until GetFrameworksDialog attaches the caller's model
    // to it.
    _FrameworksModel = new TyModelT(this);
    _FrameworksModel->setObjectName(QStringLiteral("FrameworksModel"));

    auto *layout = new QVBoxLayout(this);
    auto *middle = new QHBoxLayout;
    _FrameworksListView = NamedFW(new TListViewW(this), "FrameworksListView");
    _FrameworksListView->setViewStyle(TViewStyle::vsReport);
    _FrameworksListView->setReadOnly(true);
    _FrameworksListView->setRowSelect(true);
    // With a single selection, getItemIndex and getFirstSelectedItem speak of the same row, which
    // Edit and Remove count on.
    _FrameworksListView->setMultiSelect(false);
    // Keeps the selected row visible when the focus moves to a button, so the user sees which row
    // Edit or Remove will act on.
    _FrameworksListView->setHideSelection(false);
    _FrameworksListView->setMinimumHeight(200);
    middle->addWidget(_FrameworksListView, 1);
    auto *side = new QVBoxLayout;
    auto *add = FrameworksButton(this, SFrameworksAdd, "NewButton");
    _EditButton = FrameworksButton(this, SFrameworksEdit, "CloneButton");
    _RemoveButton = FrameworksButton(this, SFrameworksRemove, "DeleteButton");
    side->addWidget(add);
    side->addWidget(_EditButton);
    side->addWidget(_RemoveButton);
    side->addStretch(1);
    middle->addLayout(side);
    layout->addLayout(middle, 1);

    auto *buttons = new QHBoxLayout;
    auto *ok = FrameworksButton(this, SFrameworksOK, "OKButton");
    ok->setDefault(true);
    auto *cancel = FrameworksButton(this, SFrameworksCancel, "CancelButton");
    cancel->setCancel(true);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Wraps the actions started from the list and its buttons, because an exception must not
    // escape into Qt's event loop. It handles std::exception and its descendants; anything else
    // passes through.
    const auto guarded = [](const std::function<void()> &Work) {
        try {
            Work();
        } catch (const std::exception &E) {
            // The button is the caller: it reports what failed.
            ShowException(E);
        }
    };
    add->OnClick = [this, guarded](TWinControlW *) { guarded([this] { AddActionExecute(); }); };
    _EditButton->OnClick = [this, guarded](TWinControlW *) { guarded([this] { EditActionExecute(); }); };
    _RemoveButton->OnClick = [this, guarded](TWinControlW *) { guarded([this] { RemoveActionExecute(); }); };
    // A double click can land where no row is selected, so the same condition that enables the
    // Edit button is tested first.
    _FrameworksListView->OnLeftButtonDoubleClick = [this, guarded](TWinControlW *) {
        if (getEditEnabled())
            guarded([this] { EditActionExecute(); });
    };
    _FrameworksListView->OnSelectItem = [this](TListViewW *) { UpdateActions(); };
    ok->OnClick = [this](TWinControlW *) { EndModal(idOK); };
    cancel->OnClick = [this](TWinControlW *) { EndModal(idCancel); };
    resize(760, 380);
}

// The index is negative when no row is selected.
bool TyFrameworksDialog::getEditEnabled() { return _FrameworksListView->getItemIndex() >= 0; }

bool TyFrameworksDialog::getRemoveEnabled() { return _FrameworksListView->getItemIndex() >= 0; }

void TyFrameworksDialog::UpdateActions() {
    _EditButton->setEnabled(getEditEnabled());
    _RemoveButton->setEnabled(getRemoveEnabled());
}

// Rebuilds the list from the table. A non-empty ID selects the row with that key; an empty ID
// keeps the selection at its former position.
void TyFrameworksDialog::SyncFrameworksListView(const QString &ID) {
    const Ref<IyStringList> table = _FrameworksModel->GetAsMV()->getAsList();
    int32_t selected = -1;
    {
        _FrameworksListView->BeginUpdate();
        TyScopeGuard endUpdate([this] { _FrameworksListView->EndUpdate(); });
        // Must be read before Clear, which drops the selection. With an empty ID the position is
        // capped at the last row: removing row 2 of three leaves count 2 and selects min(2, 1) =
        // 1; removing the sole row gives min(0, -1) = -1, no selection.
        const int32_t before = _FrameworksListView->getItemIndex();
        _FrameworksListView->Clear();
        const int32_t count = table->getCount0();
        for (int32_t i = 0; i < count; ++i) {
            const QString key = table->getValueByIndex(i, FrameworkKey);
            QString ns, version, root;
            DecodeFrameworkKey(key, ns, version, root);
            // Rows go in following the table's order, so list row i stands for table row i.
            // Sorting or filtering the list on its own would make RemoveActionExecute delete the
            // wrong framework.
            const Ref<IyListItem> item = _FrameworksListView->InsertBefore(nullptr);
            item->setCaptionW(ColumnNamespace, ns);
            item->setCaptionW(ColumnVersion, version);
            item->setCaptionW(ColumnElement, root);
            item->setCaptionW(ColumnSchema, FrameworkPathOrURL(table->getValueByIndex(i, FrameworkURL)));
            // A kind that is not a number, or is -1, gives the row no image. Otherwise it is
            // shifted to the file-type images: kind "4" becomes 4 + 29 = 33.
            bool known = false;
            const int32_t kind = table->getValueByIndex(i, FrameworkKind).toInt(&known);
            item->setImageIndex(known && kind != -1 ? kind + cFiletypeImagesStart : -1);
            if (!ID.isEmpty() && key == ID)
                selected = i;
        }
        // The row selected before; after the last row went, the one before.
        if (ID.isEmpty() && before >= 0)
            selected = std::min(before, count - 1);
        endUpdate.Done();
    }
    // Set once the update has ended and all rows exist; the buttons are then refreshed to match,
    // including when nothing is selected.
    _FrameworksListView->setItemIndex(selected);
    _FrameworksListView->SetFocus();
    UpdateActions();
}

// Keeps the table sorted by key with each key once, given a table that is already so. With keys
// "a" and "c", adding "b" inserts at 1, adding "d" appends, and adding "c" overwrites the kind and
// URL of row 1.
void TyFrameworksDialog::AddFramework(const QString &Key, const QString &Kind, const QString &SchemaURL) {
    const Ref<IyStringList> table = _FrameworksModel->GetAsMV()->getAsList();
    int32_t at = 0;
    const int32_t count = table->getCount0();
    while (at < count && table->getValueByIndex(at, FrameworkKey) < Key)
        ++at;
    if (at < count && table->getValueByIndex(at, FrameworkKey) == Key) {
        table->setValueByIndex(at, FrameworkKind, Kind);
        table->setValueByIndex(at, FrameworkURL, SchemaURL);
        return;
    }
    // The row is filled through the enum's positions, so its size of 3 has to grow with that enum.
    TyArrayOfString row(3);
    row[FrameworkKey] = Key;
    row[FrameworkKind] = Kind;
    row[FrameworkURL] = SchemaURL;
    if (at < count)
        table->InsertBefore(at, row);
    else
        table->InsertAtEnd(row);
}

// A DTD is not among the kinds FrameworkSchemaKind keeps, so it arrives as -1. Other unrecognized
// schemas do too, hence the second test by file extension. The message merely informs: callers
// have already stored the row.
void TyFrameworksDialog::TellOfDTD(int32_t Kind, const QString &SchemaURL) {
    if (Kind == -1 && CyFiletypeByFileExt::IsDTD(SchemaURL))
        MessageBoxFormat(SFrameworkDTDNoEffect, {SchemaURL}, TyMessageKind::mkWarning, {TyMessageButton::mbtOK});
}

void TyFrameworksDialog::AddActionExecute() {
    TyFrameworkDialog *dialog = GetFrameworkDialog(_ActionManagerW, _ServersModel);
    dialog->setWindowTitle(SFrameworksAddCaption);
    // The same dialog instance served earlier calls, so leftovers from the last framework are
    // cleared.
    dialog->setNamespace(QString());
    dialog->setNamespaceVersion(QString());
    dialog->setRootLocalName(QString());
    dialog->setSchemaURL(QString());
    dialog->getNamespaceEditW()->setFocus();
    if (dialog->ShowModal() != idOK)
        return;
    const QString key = EncodeFrameworkKey(dialog->getNamespace(), dialog->getNamespaceVersion(),
                                           dialog->getRootLocalName());
    const QString url = dialog->getSchemaURL();
    int32_t kind = -1;
    {
        // The inner block ends the wait state before TellOfDTD can open its message box.
        TyWaitScope wait;
        // A schema that cannot be read raises here: nothing is added.
        kind = FrameworkSchemaKind(url);
    }
    // If the key is already in the table, its kind and URL are replaced without asking. The sync
    // then selects the row by key, wherever the sort order placed it.
    AddFramework(key, QString::number(kind), url);
    SyncFrameworksListView(key);
    TellOfDTD(kind, url);
}

void TyFrameworksDialog::EditActionExecute() {
    const Ref<IyListItem> item = _FrameworksListView->getFirstSelectedItem();
    if (!item)
        return;
    // The key is rebuilt from the three captions that SyncFrameworksListView decoded, so encoding
    // has to reverse decoding exactly; otherwise Find fails and the action ends silently.
    const QString oldKey = EncodeFrameworkKey(item->getCaptionW(ColumnNamespace), item->getCaptionW(ColumnVersion),
                                              item->getCaptionW(ColumnElement));
    const Ref<IyStringList> table = _FrameworksModel->GetAsMV()->getAsList();
    int32_t where = -1;
    if (!table->Find(oldKey, where, FrameworkKey))
        return;
    TyFrameworkDialog *dialog = GetFrameworkDialog(_ActionManagerW, _ServersModel);
    dialog->setWindowTitle(SFrameworksEditCaption);
    dialog->setNamespace(item->getCaptionW(ColumnNamespace));
    dialog->setNamespaceVersion(item->getCaptionW(ColumnVersion));
    dialog->setRootLocalName(item->getCaptionW(ColumnElement));
    // Taken from the table, not from the list's caption, because the caption may already have been
    // turned into a path.
    dialog->setSchemaURL(table->getValueByIndex(where, FrameworkURL));
    dialog->getNamespaceEditW()->setFocus();
    if (dialog->ShowModal() != idOK)
        return;
    // The old row goes first because the key may have changed and AddFramework places rows by key.
    // Unchanged, the framework returns to its old place; changed to another row's key, it
    // overwrites that row and the table ends one row shorter. Cancelling returns before this, so
    // nothing is lost then.
    table->Remove(where);
    const QString key = EncodeFrameworkKey(dialog->getNamespace(), dialog->getNamespaceVersion(),
                                           dialog->getRootLocalName());
    const QString url = dialog->getSchemaURL();
    int32_t kind = -1;
    // Unlike in AddActionExecute, a failure is caught here: the old row is already removed, and
    // letting the exception out would drop the framework from the table.
    try {
        TyWaitScope wait;
        kind = FrameworkSchemaKind(url);
    } catch (const std::exception &) {
        // The edit is kept; the schema just has no kind.
        kind = -1;
    }
    AddFramework(key, QString::number(kind), url);
    SyncFrameworksListView(key);
    TellOfDTD(kind, url);
}

void TyFrameworksDialog::RemoveActionExecute() {
    const int32_t index = _FrameworksListView->getItemIndex();
    if (index < 0)
        return;
    // The list index is used directly as the table index. The empty ID then leaves the selection
    // at the same position, so the following row is selected and Remove can be pressed repeatedly.
    _FrameworksModel->GetAsMV()->getAsList()->Remove(index);
    SyncFrameworksListView(QString());
}

int TyFrameworksDialog::ShowModal() {
    // Add, Edit and Remove write straight to the table while the dialog is open; this block is
    // what makes Cancel able to undo them.
    const Ref<IyMV> frameworks = _FrameworksModel->GetAsMV();
    frameworks->StartBlock();
    // Starts as idCancel so that an exception before the dialog returns counts as a cancel. The
    // guard captures it by reference and thus sees the final value.
    int result = idCancel;
    // Cancel, Escape, the close box and a failure inside put the table back.
    TyScopeGuard end([&] { frameworks->EndBlock(result != idOK); });
    // The dialog is shown many times but its columns are made once. Their order must follow the
    // Column enum, by which captions and widths are addressed.
    if (!_ColumnsMade) {
        _ColumnsMade = true;
        for (const ResourceString *caption : {&SFrameworksNamespaceColumn, &SFrameworksVersionColumn,
                                              &SFrameworksElementColumn, &SFrameworksSchemaColumn})
            _FrameworksListView->InsertColumnAtEnd()->setCaptionW(caption->get());
        const int32_t w = std::max(_FrameworksListView->width(), 560);
        // Each at least as wide as its caption, in any language.
        const QHeaderView *header = _FrameworksListView->getListView()->header();
        // Integer shares of the width for the first three columns. For w = 760 they are (760 -
        // 108) / 2 = 326, 760 / 14 = 54 and 760 / 7 = 108, which leaves 272 for the schema column.
        const int32_t widths[] = {(w - w / 7) / 2, w / 14, w / 7};
        for (const int32_t column : {ColumnNamespace, ColumnVersion, ColumnElement})
            _FrameworksListView->setColumnWidth(column,
                                                std::max<int32_t>(widths[column], header->sectionSizeHint(column)));
        _FrameworksListView->setAutoSizeColumns(true);
    }
    // Done when showing, since the action manager is set after construction; once the list has
    // images they are not replaced.
    if (_ActionManagerW && !_FrameworksListView->getSmallImages())
        _FrameworksListView->setSmallImages(_ActionManagerW->getSmallSVGImageList());
    // Clears the selection left from the previous showing. The sync below would otherwise restore
    // that position, since it is called with an empty ID.
    _FrameworksListView->setItemIndex(-1);
    SyncFrameworksListView(QString());
    result = TyDialogWindow::ShowModal();
    // Ends the block while result holds the dialog's answer: idOK passes false to EndBlock and
    // keeps the changes, anything else passes true.
    end.Done();
    return result;
}

void TyFrameworksDialog::showEvent(QShowEvent *Event) {
    TyDialogWindow::showEvent(Event);
    // Without a window manager nothing else gives the new window the keys.
    activateWindow();
    // The sync in ShowModal asked for the focus before the window was visible, so it is requested
    // again here.
    _FrameworksListView->SetFocus();
}

// ---------------------------------------------------------------------------

TyFrameworksDialog *GetFrameworksDialog(TActionManagerW *ActionManager, TyModel *FrameworksModel,
                                        TyModel *ServersModel) {
    // The action manager is handed over through the callback, while both models are set on every
    // call, because a reused dialog may be asked to work on different ones. The frameworks model
    // has to be attached before ShowModal, which opens its block on it.
    TyFrameworksDialog *Dialog = FormMadeOnce(FrameworksDialog, TyDialogKind::dkSizeable,
                                              [&](auto &D) { D.setActionManagerW(ActionManager); });
    Dialog->setServersModel(ServersModel);
    Dialog->getFrameworksModel()->setModel(FrameworksModel);
    return Dialog;
}

TyFrameworkDialog *GetFrameworkDialog(TActionManagerW *ActionManager, TyModel *ServersModel) {
    TyFrameworkDialog *Dialog = FormMadeOnce(FrameworkDialog, TyDialogKind::dkDialog,
                                             [&](auto &D) { D.setActionManagerW(ActionManager); });
    // Fields and window title are not reset here; the add and edit actions set them before showing
    // the dialog.
    Dialog->setServersModel(ServersModel);
    return Dialog;
}
