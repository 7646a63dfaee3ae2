#include "Windows/Dialogs/SchemaChooser_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Dialogs/SchemaKindOfURL_y.h"
#include "IO/PathOrURL_y.h"
#include "System/Command_xI.h"
#include "Windows/Controls/EditW_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FileFilter_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"

#include <QMenu>

namespace {
const ResourceString SSelectDTDOrSchema("SchemaChooser_y", "Select DTD or Schema");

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
    const Ref<IxFiles> files = Files();
    if (!files)
        return;
    for (int32_t i = 1; i <= files->getCount(); ++i) {
        TxEditor *editor = files->getFiles(i)->getEditor();
        // An untitled schema has no place to name.
        if (!editor || editor->getIsUntitled())
            continue;
        if (IsOffered(editor->getFiletypeRecord(), _AllowDTD, _AllowRelaxNCSchema))
            _Schemas.push_back(i);
    }
}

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
    if (!dialog->Execute())
        return false;
    Fill(_NamespaceEditW, nullptr, nullptr, _PathOrURLEditW, dialog->getFileNameW(), false);
    return true;
}

void CySchemaChooser::Choose(QWidget *Button, QMenu *PopupMenu) {
    PopupMenu->clear();
    const Ref<IxFiles> files = Files();
    for (const int32_t index : _Schemas) {
        TxEditor *editor = files->getFiles(index)->getEditor();
        auto *item = new TySchemaChooserMenuItemW(PopupMenu);
        // A caption's "&" is shown, not taken as an access key.
        item->setText(editor->getCaptionShortUSER().replace(u'&', QStringLiteral("&&")));
        item->setNamespaceEditW(_NamespaceEditW);
        item->setNamespaceVersionEditW(_NamespaceVersionEditW);
        item->setRootLocalNameEditW(_RootLocalNameEditW);
        item->setPathOrURLEditW(_PathOrURLEditW);
        item->setSchemaURL(editor->getURL());
        PopupMenu->addAction(item);
    }
    PopupMenu->popup(Button->mapToGlobal(QPoint(0, Button->height())));
}

TySchemaChooserMenuItemW::TySchemaChooserMenuItemW(QObject *Owner) : QAction(Owner) {
    connect(this, &QAction::triggered, this, [this] { Click(); });
}

void TySchemaChooserMenuItemW::Click() {
    if (!_SchemaURL)
        return;
    CySchemaChooser::Fill(_NamespaceEditW, _NamespaceVersionEditW, _RootLocalNameEditW, _PathOrURLEditW,
                          IyURLToPathOrURL(_SchemaURL), true);
}
