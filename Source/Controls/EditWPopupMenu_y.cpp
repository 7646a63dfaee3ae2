#include "Controls/EditWPopupMenu_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/EditW_y.h"

static const ResourceString SEditWUndo("EditWPopupMenu_y", "&Undo");
static const ResourceString SEditWCut("EditWPopupMenu_y", "Cu&t");
static const ResourceString SEditWCopy("EditWPopupMenu_y", "&Copy");
static const ResourceString SEditWPaste("EditWPopupMenu_y", "&Paste");
static const ResourceString SEditWDelete("EditWPopupMenu_y", "&Delete");
static const ResourceString SEditWSelectAll("EditWPopupMenu_y", "Select &All");

namespace {

// A guarded pointer reads null once its manager is destroyed, and the next Popup then takes the
// imageless one.
QPointer<TActionManagerW> &RegisteredManager() {
    static QPointer<TActionManagerW> Manager;
    return Manager;
}

// Menus open through a manager; until the main window registers its own, a
// manager without images stands in.
TActionManagerW *ImagelessManager() {
    static QPointer<TActionManagerW> Manager;
    if (!Manager)
        Manager = new TActionManagerW();
    return Manager;
}

} // namespace

void SetEditWPopupMenuActionManager(TActionManagerW *ActionManager) { RegisteredManager() = ActionManager; }

TActionManagerW *EditWPopupMenuActionManager() { return RegisteredManager(); }

Ref<IyEditWPopupMenuHandler> EditWPopupMenuHandler() {
    static Ref<IyEditWPopupMenuHandler> Handler = New<CyEditWPopupMenuHandler>();
    return Handler;
}

CyEditWPopupMenuHandler::~CyEditWPopupMenuHandler() { delete _PopupMenu.data(); }

void CyEditWPopupMenuHandler::Popup(TEditW *EditW, int32_t X, int32_t Y) {
    _EditW = EditW;
    // Deleted later, not at once: the old menu may still be running further up the call stack when
    // the new request arrives.
    if (_PopupMenu)
        _PopupMenu->deleteLater();
    _PopupMenu = new TActionPopupMenuW();
    _PopupMenu->setObjectName(QStringLiteral("EditWPopupMenu"));
    _PopupMenu->setColorGroup(EditW->getColorGroup());
    TActionManagerW *Manager = RegisteredManager();
    _PopupMenu->setActionManagerW(Manager ? Manager : ImagelessManager());

    const auto Add = [this](const QString &Caption, int32_t ImageIndex, bool Enabled,
                            void (CyEditWPopupMenuHandler::*Handler)()) {
        auto *Item = new TMenuItemW(_PopupMenu);
        Item->setCaptionW(Caption);
        Item->setImageIndex(ImageIndex);
        Item->setEnabled(Enabled);
        QObject::connect(Item, &QAction::triggered, [this, Handler] { (this->*Handler)(); });
        _PopupMenu->addAction(Item);
    };
    // The indexes of Undo, Cut, Copy and Paste in the main window's list.
    Add(SEditWUndo, 5, EditW->CanUndo(), &CyEditWPopupMenuHandler::UndoEvent);
    _PopupMenu->addSeparator();
    Add(SEditWCut, 7, EditW->CanCutToClipboard(), &CyEditWPopupMenuHandler::CutEvent);
    Add(SEditWCopy, 8, EditW->CanCopyToClipboard(), &CyEditWPopupMenuHandler::CopyEvent);
    Add(SEditWPaste, 9, EditW->CanPasteFromClipboard(), &CyEditWPopupMenuHandler::PasteEvent);
    Add(SEditWDelete, -1, EditW->getSelLength() > 0 && !EditW->getReadOnly(), &CyEditWPopupMenuHandler::DeleteEvent);
    _PopupMenu->addSeparator();
    Add(SEditWSelectAll, -1, !EditW->getText().isEmpty(), &CyEditWPopupMenuHandler::SelectAllEvent);

    _PopupMenu->OnShown = OnShown;
    // X and Y are in the edit's coordinates, while the menu opens at a screen position.
    const QPoint At = EditW->mapToGlobal(QPoint(X, Y));
    _PopupMenu->Popup(At.x(), At.y());
}

void CyEditWPopupMenuHandler::CopyEvent() {
    if (_EditW)
        _EditW->CopyToClipboardEvent();
}

void CyEditWPopupMenuHandler::CutEvent() {
    if (_EditW)
        _EditW->CutToClipboardEvent();
}

void CyEditWPopupMenuHandler::DeleteEvent() {
    // setSelText does not look at the read-only state, so it is tested here again, when the item
    // is chosen.
    if (_EditW && !_EditW->getReadOnly())
        _EditW->setSelText(QString());
}

void CyEditWPopupMenuHandler::PasteEvent() {
    if (_EditW)
        _EditW->PasteFromClipboardEvent();
}

void CyEditWPopupMenuHandler::SelectAllEvent() {
    if (_EditW)
        _EditW->SelectAll();
}

void CyEditWPopupMenuHandler::UndoEvent() {
    if (_EditW)
        _EditW->Undo();
}
