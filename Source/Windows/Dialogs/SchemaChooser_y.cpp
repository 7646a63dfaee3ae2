/*
 * Turns a picked DTD or schema into the texts of a dialog's edits. The open dialog, the server
 * dialog and the menu of open documents all end in Fill; dropped URLs bypass it and set just the
 * edit they fall on. The constructor records the positions of suitable open documents and Choose
 * looks them up again later, so the list of open documents must not change between the two.
 */
#include "Windows/Dialogs/SchemaChooser_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/EditW_y.h"
#include "Controls/WinControlW_y.h"
#include "Dialogs/SchemaKindOfURL_y.h"
#include "Drawing/DropTarget_y.h"
#include "Drawing/SVGImageList_y.h"
#include "IO/PathOrURL_y.h"
#include "System/Command_xI.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FileFilter_y.h"
#include "Windows/Dialogs/OpenFromFTPOrWebDAVServerDialog_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"

#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {
const ResourceString SSelectDTDOrSchema("SchemaChooser_y", "Select DTD or Schema");

// The two flags govern only their own file types. An XML document is judged by its namespace, so
// RELAX NG, Schematron and XML Schema documents are offered whatever the flags say.
bool IsOffered(const Ref<IyFiletype> &Filetype, bool AllowDTD, bool AllowRelaxNCSchema) {
    if (!Filetype)
        return false;
    switch (Filetype->getID()) {
    case TyFiletypeID::idDTD:
        return AllowDTD;
    case TyFiletypeID::idRelaxNCSchema:
        return AllowRelaxNCSchema;
    case TyFiletypeID::idXML: {
        const TyFiletypeIDNamespace ns = Filetype->getIDNamespace();
        return ns == TyFiletypeIDNamespace::idnRelaxNGSchema || ns == TyFiletypeIDNamespace::idnSchematronSchema ||
               ns == TyFiletypeIDNamespace::idnXMLSchema;
    }
    default:
        return false;
    }
}
} // namespace

CySchemaChooser::CySchemaChooser(bool AllowDTD, bool AllowRelaxNCSchema, TEditW *NamespaceEditW,
                                 TEditW *NamespaceVersionEditW, TEditW *RootLocalNameEditW, TEditW *PathOrURLEditW)
    : _AllowDTD(AllowDTD), _AllowRelaxNCSchema(AllowRelaxNCSchema), _NamespaceEditW(NamespaceEditW),
      _NamespaceVersionEditW(NamespaceVersionEditW), _RootLocalNameEditW(RootLocalNameEditW),
      _PathOrURLEditW(PathOrURLEditW) {
    // Without a document list _Schemas stays empty, and the menu gets no entries.
    const Ref<IxFiles> files = Files();
    if (!files)
        return;
    // Positions count from 1, and are stored that way for getFiles.
    for (int32_t i = 1; i <= files->getCount(); ++i) {
        TxEditor *editor = files->getFiles(i)->getEditor();
        // An untitled schema has no place to name.
        if (!editor || editor->getIsUntitled())
            continue;
        if (IsOffered(editor->getFiletypeRecord(), _AllowDTD, _AllowRelaxNCSchema))
            _Schemas.push_back(i);
    }
}

// A null edit is skipped, so callers pass only those they have. The target namespace is looked up
// only when there is an edit to show it. With EmptyOthers false, version and root name keep their
// texts.
void CySchemaChooser::Fill(TEditW *NamespaceEditW, TEditW *NamespaceVersionEditW, TEditW *RootLocalNameEditW,
                           TEditW *PathOrURLEditW, const QString &PathOrURL, bool EmptyOthers) {
    if (NamespaceEditW)
        NamespaceEditW->setText(GetSchemaTargetNamespace(PathOrURL));
    if (EmptyOthers) {
        if (NamespaceVersionEditW)
            NamespaceVersionEditW->setText(QString());
        if (RootLocalNameEditW)
            RootLocalNameEditW->setText(QString());
    }
    if (PathOrURLEditW)
        PathOrURLEditW->setText(PathOrURL);
}

bool CySchemaChooser::Browse(QString *InitialLocalDirStorage) {
    TOpenFileDialog *dialog = GetOpenFileDialog(
        SSelectDTDOrSchema, CyFileFilter::GetFilter_SchemaChooserDialog(_AllowDTD, _AllowRelaxNCSchema), -1, QString(),
        false, InitialLocalDirStorage);
    // Cancelling leaves every edit as it was.
    if (!dialog->Execute())
        return false;
    Fill(_NamespaceEditW, nullptr, nullptr, _PathOrURLEditW, dialog->getFileNameW(), false);
    return true;
}

bool CySchemaChooser::FTPOrWebDAV(TActionManagerW *ActionManager, TyModel *ServersModel, const TyGUID &PurposeGUID,
                                  QByteArray *InitialFolderStorage) {
    TyOpenFromFTPOrWebDAVServerDialog *dialog = GetOpenFromFTPOrWebDAVServerDialog(
        PurposeGUID, ActionManager, ServersModel, SSelectDTDOrSchema,
        CyFileFilter::GetFilter_SchemaChooserDialog(_AllowDTD, _AllowRelaxNCSchema), -1, QString(), false,
        InitialFolderStorage);
    if (dialog->ShowModal() != 1)
        return false;
    // An accepted dialog can still yield no URL; that counts as no choice, and front() would be
    // invalid on an empty list.
    const QStringList urls = dialog->getURLs();
    if (urls.isEmpty())
        return false;
    Fill(_NamespaceEditW, nullptr, nullptr, _PathOrURLEditW, urls.front(), false);
    return true;
}

// The handler is set on the same edit whose pointer it captures. It replaces the whole text and
// leaves the other edits alone.
void CySchemaChooser::AcceptDroppedURLs(TEditW *Edit) {
    Edit->setOnDragDropEvent([Edit](TWinControlW *, const Ref<IyDragDropEvent> &Event, bool &Accept) {
        switch (Event->getEventType()) {
        case TyDragDropEventType::ddDragOverURLs: {
            const auto urls = Event.as<IyDragOverURLsEvent>();
            // Only a copy with at least one URL is accepted while dragging; other event types
            // leave Accept as it came in.
            Accept = Event->getActionType() == TyDragDropActionType::daCopy && urls && !urls->getURLs().empty();
            break;
        }
        case TyDragDropEventType::ddDropURLs: {
            const auto urls = Event.as<IyDropURLsEvent>();
            // Of several dropped URLs only the first is used.
            if (urls && !urls->getURLs().empty())
                Edit->setText(URLToPathOrURL(urls->getURLs().front()));
            break;
        }
        default:
            break;
        }
    });
}

void CySchemaChooser::Choose(QWidget *Button, QMenu *PopupMenu, TySVGImageList *Images) {
    // QMenu::clear also deletes the actions the menu owns, so the items of the previous showing go
    // here.
    PopupMenu->clear();
    const Ref<IxFiles> files = Files();
    for (const int32_t index : _Schemas) {
        TxEditor *editor = files->getFiles(index)->getEditor();
        auto *item = new TySchemaChooserMenuItemW(PopupMenu);
        // A caption's "&" is shown, not taken as an access key.
        item->setText(editor->getCaptionShortUSER().replace(u'&', QStringLiteral("&&")));
        // Each item gets its own pointers to the edits and its own URL, because it must work
        // without the chooser.
        item->setNamespaceEditW(_NamespaceEditW);
        item->setNamespaceVersionEditW(_NamespaceVersionEditW);
        item->setRootLocalNameEditW(_RootLocalNameEditW);
        item->setPathOrURLEditW(_PathOrURLEditW);
        item->setSchemaURL(editor->getURL());
        if (const Ref<IyFiletype> filetype = editor->getFiletypeRecord())
            item->setIcon(FiletypeMenuIcon(PopupMenu, Images, filetype->getImageIndex()));
        PopupMenu->addAction(item);
    }
    // popup() returns at once, unlike exec(), so a click can come after the chooser is gone.
    PopupMenu->popup(Button->mapToGlobal(QPoint(0, Button->height())));
}

QIcon FiletypeMenuIcon(const QWidget *Menu, TySVGImageList *Images, int32_t ImageIndex) {
    // The file-type pictures start at 29 in the program's small list.
    const int32_t index = ImageIndex + 29;
    // ImageIndex is tested itself, since -1 would become 28 and draw a picture from before the
    // file types. Image index 3 means picture 32 and needs at least 33 pictures in the list.
    if (!Images || ImageIndex < 0 || index >= Images->getCount())
        return QIcon();
    const int size = Menu->style()->pixelMetric(QStyle::PM_SmallIconSize);
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined content, so it is cleared before the picture is drawn over it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    Images->Draw(&painter, 0, 0, index, true);
    return QIcon(pixmap);
}

TySchemaChooserMenuItemW::TySchemaChooserMenuItemW(QObject *Owner) : QAction(Owner) {
    connect(this, &QAction::triggered, this, [this] { Click(); });
}

// Does nothing without a URL. An edit destroyed in the meantime reads as null through its
// QPointer, and Fill skips it.
void TySchemaChooserMenuItemW::Click() {
    if (!_SchemaURL)
        return;
    // Passing true empties version and root name, which belonged to the previous schema; Browse
    // and FTPOrWebDAV leave them as they are.
    CySchemaChooser::Fill(_NamespaceEditW, _NamespaceVersionEditW, _RootLocalNameEditW, _PathOrURLEditW,
                          IyURLToPathOrURL(_SchemaURL), true);
}
