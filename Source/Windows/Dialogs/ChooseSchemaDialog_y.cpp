/*
 * Runs the dialog in which the user names a DTD or schema. The edit holds the answer: the browse,
 * servers and menu routes each make a short-lived CySchemaChooser over that edit, and getURL reads
 * the text back when asked. UpdateGUI derives the states of OK and Choose from the edit and the
 * available schemas, so it has to follow whatever may change either. GetChooseSchemaDialog hands
 * out one kept instance, whose text, check box and starting places therefore last between uses.
 */
#include "Windows/Dialogs/ChooseSchemaDialog_y.h"
#include "Windows/Dialogs/DialogMadeOnce_y.h"

#include "Collections/GUID_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/LabelW_y.h"
#include "IO/PathOrURL_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/SchemaChooser_y.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

namespace {
const ResourceString SChooseSchemaLabel("ChooseSchemaDialog_y", "Choose a DTD or Schema (path or url):");
const ResourceString SChooseSchemaBrowse("ChooseSchemaDialog_y", "&Browse...");
const ResourceString SChooseSchemaServers("ChooseSchemaDialog_y", "&Servers...");
const ResourceString SChooseSchemaChoose("ChooseSchemaDialog_y", "&Choose >");
const ResourceString SChooseSchemaRelative("ChooseSchemaDialog_y", "Use relative path");
const ResourceString SChooseSchemaOK("ChooseSchemaDialog_y", "OK");
const ResourceString SChooseSchemaCancel("ChooseSchemaDialog_y", "Cancel");

TPushButtonW *NewChooseSchemaButton(QWidget *Owner, const QString &Caption, const char *Name) {
    auto *button = new TPushButtonW(Owner);
    button->setObjectName(QLatin1String(Name));
    button->setCaptionW(Caption);
    return button;
}

// A QPointer turns null by itself when the dialog is destroyed, so no stale pointer is left here.
QPointer<TyChooseSchemaDialog> ChooseSchemaDialog;
} // namespace

TyChooseSchemaDialog::TyChooseSchemaDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("ChooseSchemaDialog"));
    auto *layout = new QVBoxLayout(this);
    _ChooseSchemaLabel = new TLabelW(this);
    _ChooseSchemaLabel->setObjectName(QStringLiteral("ChooseSchemaLabel"));
    _ChooseSchemaLabel->setCaptionW(SChooseSchemaLabel);
    layout->addWidget(_ChooseSchemaLabel);
    auto *row = new QHBoxLayout;
    _PathOrURLEditW = new TEditW(this);
    _PathOrURLEditW->setObjectName(QStringLiteral("PathOrURLEditW"));
    _PathOrURLEditW->setAccessibleName(CaptionWithoutAccelerator(SChooseSchemaLabel));
    _ChooseSchemaLabel->setFocusControl(_PathOrURLEditW);
    row->addWidget(_PathOrURLEditW, 1);
    _BrowseButton = NewChooseSchemaButton(this, SChooseSchemaBrowse, "BrowseButton");
    _ServersButton = NewChooseSchemaButton(this, SChooseSchemaServers, "ServersButton");
    _ChooseDTDOrSchemaButton = NewChooseSchemaButton(this, SChooseSchemaChoose, "ChooseDTDOrSchemaButton");
    row->addWidget(_BrowseButton);
    row->addWidget(_ServersButton);
    row->addWidget(_ChooseDTDOrSchemaButton);
    layout->addLayout(row);
    _UseRelativePathCB = new TCheckBoxW(this);
    _UseRelativePathCB->setObjectName(QStringLiteral("UseRelativePathCB"));
    _UseRelativePathCB->setCaptionW(SChooseSchemaRelative);
    // Set only at construction: as the instance is kept, a later showing starts with the user's
    // last choice, not with this one.
    _UseRelativePathCB->setChecked(true);
    layout->addWidget(_UseRelativePathCB);
    layout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    _OKButton = NewChooseSchemaButton(this, SChooseSchemaOK, "OKButton");
    _OKButton->setDefault(true);
    auto *cancel = NewChooseSchemaButton(this, SChooseSchemaCancel, "CancelButton");
    cancel->setCancel(true);
    buttons->addWidget(_OKButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    _ChooseDTDOrSchemaPopupMenu = new QMenu(this);
    _ChooseDTDOrSchemaPopupMenu->setObjectName(QStringLiteral("ChooseDTDOrSchemaPopupMenu"));

    // The text is tested again at the click, so an empty edit cannot end the dialog with idOK even
    // if the button's state is out of date.
    _OKButton->OnClick = [this](TWinControlW *) {
        if (getOKEnabled())
            EndModal(idOK);
    };
    cancel->OnClick = [this](TWinControlW *) { EndModal(idCancel); };
    _BrowseButton->OnClick = [this](TWinControlW *) { BrowseActionExecute(); };
    _ServersButton->OnClick = [this](TWinControlW *) { ServersActionExecute(); };
    _ChooseDTDOrSchemaButton->OnClick = [this](TWinControlW *) { ChooseDTDOrSchemaActionExecute(); };
    _PathOrURLEditW->OnChange = [this](TEditW *) { UpdateGUI(); };
    CySchemaChooser::AcceptDroppedURLs(_PathOrURLEditW);
    // An entry chosen from the menu fills the edit without a change event
    // of its own reaching the buttons before the menu closes.
    connect(_ChooseDTDOrSchemaPopupMenu, &QMenu::triggered, this, [this] { UpdateGUI(); });
    resize(560, 150);
}

// An empty result from PathOrURLToURL means that the text could not be converted. The text itself
// then goes to CyURL, so that the error raised is about what the user typed and not about an empty
// string.
Ref<IyURL> TyChooseSchemaDialog::getURL() const {
    const QString text = _PathOrURLEditW->getText();
    const QString url = PathOrURLToURL(text);
    return New<CyURL>(url.isEmpty() ? text : url);
}

// Asks only whether there is text, not whether it is a URL: "abc" enables OK, and it is getURL,
// called after the dialog has closed with idOK or at any other time, that judges it.
bool TyChooseSchemaDialog::getOKEnabled() const { return !_PathOrURLEditW->getText().isEmpty(); }

// The schemas are listed anew at each call, which means at every change of the text as well,
// because UpdateGUI asks for this state.
bool TyChooseSchemaDialog::getChooseEnabled() const {
    return !New<CySchemaChooser>(true, true, _PathOrURLEditW)->getSchemas().empty();
}

// The storage is a member passed by address, so whatever the chooser writes there is still present
// at the next Browse.
void TyChooseSchemaDialog::BrowseActionExecute() {
    New<CySchemaChooser>(true, true, _PathOrURLEditW)->Browse(&_InitialLocalDirStorage);
    UpdateGUI();
}

void TyChooseSchemaDialog::ServersActionExecute() {
    // Its own place, apart from the other uses of the server dialog.
    static const TyGUID cChooseSchemaPurpose =
        CyGUID(QStringLiteral("{2A1BE537-86A8-46DF-B561-33C2D0FF5EFB}")).getGUID();
    New<CySchemaChooser>(true, true, _PathOrURLEditW)
        ->FTPOrWebDAV(_ActionManagerW, _ServersModel, cChooseSchemaPurpose, &_InitialFTPOrWebDAVDirStorage);
    // The state is refreshed whether or not a file was chosen; after a cancelled choice this
    // merely sets the same states again.
    UpdateGUI();
}

// There is no UpdateGUI here, unlike in the other two routes: the menu's triggered signal,
// connected in the constructor, does it once an entry is picked. Without an action manager the
// menu gets no image list.
void TyChooseSchemaDialog::ChooseDTDOrSchemaActionExecute() {
    New<CySchemaChooser>(true, true, _PathOrURLEditW)
        ->Choose(_ChooseDTDOrSchemaButton, _ChooseDTDOrSchemaPopupMenu,
                 _ActionManagerW ? _ActionManagerW->getSmallSVGImageList() : nullptr);
}

void TyChooseSchemaDialog::UpdateGUI() {
    _OKButton->setEnabled(getOKEnabled());
    _ChooseDTDOrSchemaButton->setEnabled(getChooseEnabled());
}

// The kept text and the schemas on offer may differ from those at the last showing, and no change
// event tells of it, so the buttons are brought up to date before the window appears.
int TyChooseSchemaDialog::ShowModal() {
    UpdateGUI();
    return TyDialogWindow::ShowModal();
}

QWidget *TyChooseSchemaDialog::getDefaultFocus() { return _PathOrURLEditW; }

TyChooseSchemaDialog *GetChooseSchemaDialog(TActionManagerW *ActionManager, TyModel *ServersModel,
                                            const QString &Caption) {
    TyChooseSchemaDialog *Dialog = FormMadeOnce(ChooseSchemaDialog, TyDialogKind::dkDialog,
                                                [&](auto &D) { D.setActionManagerW(ActionManager); });
    // The model and the caption are set at every call, since the kept instance would otherwise
    // still carry those of the caller before. Only the pointer is stored, so the model has to
    // outlive its use by the dialog.
    Dialog->setServersModel(ServersModel);
    Dialog->setWindowTitle(Caption);
    return Dialog;
}
