/*
 * Lets the user name the table file and keeps a history of the files used. Typing, a history pick,
 * the local picker, the server dialog and a drop all end in the text of one combo box, and
 * UpdateNext then enables Next if that text converts to a URL. Next stores the file in the history
 * and closes with idOK, after which the caller reads getURL. Texts, filter and history location
 * come from the subclass when the dialog is shown or a picker opens.
 */
#include "Windows/Dialogs/ImportTableChooseFileDialog_y.h"

#include "Collections/GUID_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/StringUsage_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/LabelW_y.h"
#include "Drawing/DropTarget_y.h"
#include "IO/PathOrURL_y.h"
#include "ModelView/ModelD_y.h"
#include "System/Macros_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/OpenFromFTPOrWebDAVServerDialog_y.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const ResourceString SChooseFileBrowse("ImportTableChooseFileDialog_y", "&Browse...");
const ResourceString SChooseFileServers("ImportTableChooseFileDialog_y", "&Servers...");
const ResourceString SChooseFileNext("ImportTableChooseFileDialog_y", "&Next >");
const ResourceString SChooseFileCancel("ImportTableChooseFileDialog_y", "Cancel");

TPushButtonW *ChooseFileButton(QWidget *Owner, const QString &Caption, const char *Name) {
    auto *button = new TPushButtonW(Owner);
    button->setObjectName(QLatin1String(Name));
    button->setCaptionW(Caption);
    return button;
}
} // namespace

TyImportTableChooseFileDialog::TyImportTableChooseFileDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    // The dialog is the Qt parent of the model and the widgets, so they are deleted with it.
    _HistoryModel = new TyModelD(this);
    auto *layout = new QVBoxLayout(this);
    _ChooseLabel = new TLabelW(this);
    _ChooseLabel->setObjectName(QStringLiteral("ChooseLabel"));
    _PathOrURLComboBoxView = new TyComboBoxView(this);
    _PathOrURLComboBoxView->setObjectName(QStringLiteral("PathOrURLComboBoxView"));
    _PathOrURLComboBoxView->setModel(_HistoryModel);
    // Newlines are held escaped in the box, so the text is read and set here through the Unescaped
    // methods; the inner combo box would give the escaped form.
    _PathOrURLComboBoxView->setEscapeType(TyE2UEscapeType::etNewlines);
    KeepWrapperHeight(_PathOrURLComboBoxView);
    _ChooseLabel->setFocusControl(_PathOrURLComboBoxView->getComboBoxW());
    layout->addWidget(_ChooseLabel);
    layout->addWidget(_PathOrURLComboBoxView);

    auto *browseRow = new QHBoxLayout;
    _BrowseButton = ChooseFileButton(this, SChooseFileBrowse, "BrowseButton");
    _FTPOrWebDAVButton = ChooseFileButton(this, SChooseFileServers, "FTPOrWebDAVButton");
    browseRow->addWidget(_BrowseButton);
    browseRow->addWidget(_FTPOrWebDAVButton);
    browseRow->addStretch(1);
    layout->addLayout(browseRow);

    auto *buttons = new QHBoxLayout;
    _NextButton = ChooseFileButton(this, SChooseFileNext, "NextButton");
    _NextButton->setDefault(true);
    _CancelButton = ChooseFileButton(this, SChooseFileCancel, "CancelButton");
    _CancelButton->setCancel(true);
    buttons->addStretch(1);
    buttons->addWidget(_NextButton);
    buttons->addWidget(_CancelButton);
    layout->addLayout(buttons);
    setTabOrder(_BrowseButton, _FTPOrWebDAVButton);
    setTabOrder(_FTPOrWebDAVButton, _NextButton);
    setTabOrder(_NextButton, _CancelButton);
    // Qt's tab order is a ring, so with the box placed after Cancel, Tab comes round from it to
    // Browse again.
    setTabOrder(_CancelButton, _PathOrURLComboBoxView->getComboBoxW());

    _NextButton->OnClick = [this](TWinControlW *) { NextActionExecute(); };
    _CancelButton->OnClick = [this](TWinControlW *) { EndModal(idCancel); };
    _BrowseButton->OnClick = [this](TWinControlW *) { BrowseActionExecute(); };
    _FTPOrWebDAVButton->OnClick = [this](TWinControlW *) { ServersActionExecute(); };
    // Typing and picking from the list arrive as separate events, and both can change whether the
    // text is valid.
    _PathOrURLComboBoxView->getComboBoxW()->OnChange = [this](TComboBoxW *) { UpdateNext(); };
    _PathOrURLComboBoxView->OnSelect = [this](TComboBoxW *) { UpdateNext(); };
    _PathOrURLComboBoxView->OnDragDrop = [this](TWinControlW *, const Ref<IyDragDropEvent> &Event, bool &Accept) {
        DragDropEvent(Event, Accept);
    };
    resize(585, 112);
    UpdateNext();
}

Ref<IyURL> TyImportTableChooseFileDialog::getURL() {
    // Macros are expanded first, because the conversion to a URL needs the real path rather than a
    // macro name.
    return New<CyURL>(PathOrURLToURL(ExpandMacros(_PathOrURLComboBoxView->getCurrentTextUnescaped())));
}

// Going through the URL gives a typed path or URL one common form. That form is the history key,
// and the choose-scenario dialog builds its key the same way, so a change here must be made there
// too.
QString TyImportTableChooseFileDialog::getPathOrURLWithMacros() { return CollapseMacros(IyURLToPathOrURL(getURL())); }

bool TyImportTableChooseFileDialog::getNextEnabled() {
    try {
        // The conversion itself is the test; the URL it returns is dropped.
        getURL();
        return true;
    } catch (const std::exception &) {
        // A text that is no path or URL only keeps Next disabled.
        return false;
    }
}

void TyImportTableChooseFileDialog::UpdateNext() { _NextButton->setEnabled(getNextEnabled()); }

void TyImportTableChooseFileDialog::RememberSettings() {
    const QString file = getPathOrURLWithMacros();
    const Ref<IyStringList> list = _HistoryModel->GetAsMV()->getAsList();
    // History entries have the file in column 0, which is the search key, and the scenario ID in
    // column 1.
    const Ref<IyStringUsage> usage = New<CyStringUsage>(cImportTableHistoryCount, list, 0);
    int32_t where = -1;
    // The ID is fetched before the insert, since the new entry would otherwise lose the scenario
    // last used with this file. A file not found has no valid position, so it gets an empty ID.
    const QString scenarioID = usage->Find(file, where) ? usage->getValue(where, 1) : QString();
    usage->Insert({file, scenarioID});
}

void TyImportTableChooseFileDialog::NextActionExecute() {
    // Checked again because this method is public and can be called without the button.
    if (!getNextEnabled())
        return;
    // Must come before EndModal: if storing the history raises, the dialog has not been told to
    // close.
    RememberSettings();
    EndModal(idOK);
}

void TyImportTableChooseFileDialog::BrowseActionExecute() {
    // The start folder is kept in a member, so it outlasts this call.
    TOpenFileDialog *dialog = GetOpenFileDialog(GetTitle(), GetFilter(), -1, QString(), false,
                                                &_InitialLocalDirStorage);
    if (!dialog->Execute())
        return;
    _PathOrURLComboBoxView->setCurrentTextUnescaped(dialog->getFileNameW());
    // Called directly, so the button does not depend on a text set from code raising a change
    // event.
    UpdateNext();
}

void TyImportTableChooseFileDialog::ServersActionExecute() {
    // Its own remembered place, apart from the other uses of the server dialog.
    static const TyGUID cImportTablePurpose =
        CyGUID(QStringLiteral("{6B0D3E52-41C7-4F0B-9A55-0D8E7C3A19F4}")).getGUID();
    TyOpenFromFTPOrWebDAVServerDialog *dialog = GetOpenFromFTPOrWebDAVServerDialog(
        cImportTablePurpose, _ActionManagerW, _ServersModel, GetTitle(), GetFilter(), 1, QString(), false,
        &_InitialFTPOrWebDAVDirStorage);
    if (dialog->ShowModal() != idOK)
        return;
    // One file is imported at a time, so the first URL is taken; an empty list leaves the text
    // alone.
    if (const QStringList urls = dialog->getURLs(); !urls.isEmpty()) {
        _PathOrURLComboBoxView->setCurrentTextUnescaped(urls.front());
        UpdateNext();
    }
}

void TyImportTableChooseFileDialog::DragDropEvent(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept) {
    const Ref<IyDragDropURLsEvent> urls = DragDropEvent.as<IyDragDropURLsEvent>();
    // Other kinds of drag leave Accept as the caller set it.
    if (!urls)
        return;
    switch (urls->getEventType()) {
    case TyDragDropEventType::ddDragOverURLs:
        Accept = urls->getActionType() == TyDragDropActionType::daCopy;
        break;
    case TyDragDropEventType::ddDropURLs:
        if (const TyArrayOfString dropped = urls->getURLs(); !dropped.empty()) {
            _PathOrURLComboBoxView->setCurrentTextUnescaped(URLToPathOrURL(dropped.front()));
            UpdateNext();
        }
        // The drop counts as handled even with an empty list, in which case the text stays as it
        // was.
        Accept = true;
        break;
    default:
        break;
    }
}

QWidget *TyImportTableChooseFileDialog::getDefaultFocus() { return _PathOrURLComboBoxView->getComboBoxW(); }

// The getters called here are pure virtual in this class, so the constructor cannot use them.
// Running this at each ShowModal also picks up history entries written since the last time.
void TyImportTableChooseFileDialog::FormShow() {
    setWindowTitle(GetCaption());
    _ChooseLabel->setCaptionW(GetLabel());
    _HistoryModel->setXPath(GetMemoryXPath());
    _HistoryModel->setFileName(GetMemoryFileName());
    _PathOrURLComboBoxView->Synchronize(true);
    TComboBoxW *box = _PathOrURLComboBoxView->getComboBoxW();
    // Item 0 is the file used last, because RememberSettings puts it at the top.
    if (box->getItemsCount() > 0)
        box->setItemIndex(0);
    UpdateNext();
}

int TyImportTableChooseFileDialog::ShowModal() {
    FormShow();
    return TyDialogWindow::ShowModal();
}

void TyImportTableChooseFileDialog::showEvent(QShowEvent *Event) {
    TyDialogWindow::showEvent(Event);
    KeepWrapperHeight(_PathOrURLComboBoxView);
    // Without a window manager nothing else gives the new window the keys.
    activateWindow();
    _PathOrURLComboBoxView->getComboBoxW()->SetFocus();
}
