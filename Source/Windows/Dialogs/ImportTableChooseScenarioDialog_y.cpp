/*
 * Lets the user pick, create, edit or delete a conversion scenario for the chosen file and
 * previews its XML. FormShow fills the list from the store, selects the scenario last converted
 * with this file and draws the preview at once; later changes go through a timer that delays the
 * preview. Subclasses provide the store, the table writer and the editing, and their URL and
 * history location must be set up before the dialog is shown. Convert records the file and
 * scenario ID in the history and closes with idOK.
 */
#include "Windows/Dialogs/ImportTableChooseScenarioDialog_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/StringUsage_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/LabelW_y.h"
#include "IO/PathOrURL_y.h"
#include "ModelView/ModelD_y.h"
#include "Services/Wait_y.h"
#include "System/Command_xI.h"
#include "System/Macros_y.h"
#include "Windows/Dialogs/ImportTableChooseFileDialog_y.h"
#include "Windows/Dialogs/ImportTableEditScenarioDialog_y.h"
#include "Windows/Dialogs/XMLPreviewer_y.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <map>

namespace {
const ResourceString SChooseScenarioLabel("ImportTableChooseScenarioDialog_y", "Choose a Scenario:");
const ResourceString SChooseScenarioNew("ImportTableChooseScenarioDialog_y", "&New");
const ResourceString SChooseScenarioEdit("ImportTableChooseScenarioDialog_y", "&Edit");
const ResourceString SChooseScenarioDelete("ImportTableChooseScenarioDialog_y", "&Delete");
const ResourceString SChooseScenarioPreview("ImportTableChooseScenarioDialog_y", "Preview:");
const ResourceString SChooseScenarioConvert("ImportTableChooseScenarioDialog_y", "C&onvert");
const ResourceString SChooseScenarioCancel("ImportTableChooseScenarioDialog_y", "Cancel");
const ResourceString SChooseScenarioCopy("ImportTableChooseScenarioDialog_y", "&Copy");
const ResourceString
    SChooseScenarioDeleteAsk("ImportTableChooseScenarioDialog_y",
                             "%s\r\n\r\nAre you sure you want to delete the scenario?\r\nYou cannot undo later!");

constexpr int cChooseScenarioUpdateDelayMS = 500;
// Handed to CreateTableWriter as the row limit, which keeps the preview short for a large table.
constexpr int32_t cChooseScenarioPreviewRows = 5;

TPushButtonW *ChooseScenarioButton(QWidget *Owner, const QString &Caption, const char *Name) {
    auto *button = new TPushButtonW(Owner);
    button->setObjectName(QLatin1String(Name));
    button->setCaptionW(Caption);
    return button;
}
} // namespace

TyImportTableChooseScenarioDialog::TyImportTableChooseScenarioDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    _HistoryModel = new TyModelD(this);
    auto *layout = new QVBoxLayout(this);
    _ScenariosCB = new TComboBoxW(this);
    _ScenariosCB->setObjectName(QStringLiteral("ScenariosCB"));
    _ScenariosCB->setStyle(TComboBoxWStyle::boxDropDownList);
    _ScenariosCB->setDropDownCount(8);
    _ScenarioLabel = new TLabelW(this);
    _ScenarioLabel->setObjectName(QStringLiteral("ScenarioLabel"));
    _ScenarioLabel->setCaptionW(SChooseScenarioLabel);
    _ScenarioLabel->setFocusControl(_ScenariosCB);
    layout->addWidget(_ScenarioLabel);
    auto *scenarioRow = new QHBoxLayout;
    scenarioRow->addWidget(_ScenariosCB, 1);
    scenarioRow->addStretch(1);
    layout->addLayout(scenarioRow);
    auto *editRow = new QHBoxLayout;
    _NewButton = ChooseScenarioButton(this, SChooseScenarioNew, "NewButton");
    _EditButton = ChooseScenarioButton(this, SChooseScenarioEdit, "EditButton");
    _DeleteButton = ChooseScenarioButton(this, SChooseScenarioDelete, "DeleteButton");
    editRow->addWidget(_NewButton);
    editRow->addWidget(_EditButton);
    editRow->addWidget(_DeleteButton);
    editRow->addStretch(1);
    layout->addLayout(editRow);
    _PreviewLabel = new TLabelW(this);
    _PreviewLabel->setObjectName(QStringLiteral("PreviewLabel"));
    _PreviewLabel->setCaptionW(SChooseScenarioPreview);
    layout->addWidget(_PreviewLabel);
    _XMLPreviewer = new TyXMLPreviewer(this);
    _XMLPreviewer->setObjectName(QStringLiteral("XMLPreviewer"));
    _XMLPreviewer->setMinimumHeight(225);
    layout->addWidget(_XMLPreviewer, 1);
    auto *buttons = new QHBoxLayout;
    _OKButton = ChooseScenarioButton(this, SChooseScenarioConvert, "OKButton");
    _OKButton->setDefault(true);
    _CancelButton = ChooseScenarioButton(this, SChooseScenarioCancel, "CancelButton");
    _CancelButton->setCancel(true);
    buttons->addStretch(1);
    buttons->addWidget(_OKButton);
    buttons->addWidget(_CancelButton);
    layout->addLayout(buttons);

    _UpdateTimer = new QTimer(this);
    _UpdateTimer->setObjectName(QStringLiteral("UpdateTimer"));
    _UpdateTimer->setInterval(cChooseScenarioUpdateDelayMS);
    // Single shot, so one restart leads to at most one preview.
    _UpdateTimer->setSingleShot(true);
    connect(_UpdateTimer, &QTimer::timeout, this, [this] { UpdatePreview(); });

    _OKButton->OnClick = [this](TWinControlW *) { ConvertActionExecute(); };
    _CancelButton->OnClick = [this](TWinControlW *) { EndModal(idCancel); };
    _NewButton->OnClick = [this](TWinControlW *) { NewActionExecute(); };
    _EditButton->OnClick = [this](TWinControlW *) { EditActionExecute(); };
    _DeleteButton->OnClick = [this](TWinControlW *) { DeleteActionExecute(); };
    // The buttons follow the selection at once, while the costlier preview waits for the timer.
    _ScenariosCB->OnSelect = [this](TComboBoxW *) {
        UpdateActions();
        InvalidatePreview();
    };
    // The editor leaves its context menu event to the control around it.
    TyXMLPreviewer *preview = _XMLPreviewer;
    preview->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(preview, &QWidget::customContextMenuRequested, this, [this, preview](const QPoint &Position) {
        // The menu can live on the stack because exec returns only after it has closed.
        QMenu menu(this);
        QAction *copy = menu.addAction(SChooseScenarioCopy.get(), QKeySequence::Copy, [this] { CopyActionExecute(); });
        copy->setEnabled(_XMLPreviewer->CanCopyToClipboard());
        menu.exec(preview->mapToGlobal(Position));
    });
    resize(812, 370);
    // The list is still empty here, so this disables the buttons that need a scenario.
    UpdateActions();
}

// Null when nothing is selected, and callers must check for it; the list items carry the scenario
// objects themselves.
Ref<IyImportTableScenario> TyImportTableChooseScenarioDialog::GetCurrentScenario() {
    const int32_t index = _ScenariosCB->getItemIndex();
    if (index < 0)
        return nullptr;
    return _ScenariosCB->getItemsObjects(index).as<IyImportTableScenario>();
}

// Rebuilds the list from the store in name order. With a Scenario given, the entry with its ID is
// selected, or none if the store no longer has it; with null, the first entry is selected, or none
// in an empty list.
void TyImportTableChooseScenarioDialog::UpdateScenarios(const Ref<IyImportTableScenario> &Scenario) {
    // The map also does the sorting. QString compares by character code, so "Zoo" comes before
    // "apple".
    std::map<QString, Ref<IyImportTableScenario>> byName;
    const Ref<IyImportTableScenarios> scenarios = GetScenarios();
    for (int32_t i = 0; i < scenarios->getCount(); ++i) {
        const Ref<IyImportTableScenario> scenario = scenarios->getImportTableScenarios(i);
        // A name the list already shows is told apart by a number a person
        // can see: "Items", "Items (2)".
        const QString name = scenario->getName();
        QString key = name;
        // Counts up until the key is free, which also covers a real name that looks numbered:
        // "Items", "Items" and "Items (2)", read in that order, are listed as "Items", "Items (2)"
        // and "Items (2) (2)".
        for (int32_t n = 2; byName.count(key); ++n)
            key = QStringLiteral("%1 (%2)").arg(name).arg(n);
        byName.emplace(key, scenario);
    }
    _ScenariosCB->ItemsClear();
    int32_t selected = -1, index = 0;
    for (const auto &[key, scenario] : byName) {
        _ScenariosCB->ItemsAdd(key, scenario);
        // Compared by ID, since the shown key may carry an added number and the store may return
        // another object for the same scenario.
        if (Scenario && selected < 0 && scenario->getID() == Scenario->getID())
            selected = index;
        ++index;
    }
    if (!Scenario && !byName.empty())
        selected = 0;
    _ScenariosCB->setItemIndex(selected);
    // Needed after an index set from code, as the buttons would otherwise reflect the earlier
    // selection.
    UpdateActions();
}

// Restarts the delay, so quick changes give one preview: selections at 0 ms and 300 ms lead to a
// single update at 800 ms.
void TyImportTableChooseScenarioDialog::InvalidatePreview() {
    _UpdateTimer->stop();
    _UpdateTimer->start();
}

void TyImportTableChooseScenarioDialog::UpdatePreview() {
    // FormShow calls this directly, so a pending timeout is cancelled to avoid drawing the same
    // preview twice.
    _UpdateTimer->stop();
    TyWaitScope wait;
    int32_t A = 0, B = 0;
    const QString XML = GetXMLPreview(A, B);
    // The label's present caption is passed back in, so from the second preview on it may already
    // contain counts.
    _PreviewLabel->setCaptionW(ImportTableCountsCaption(_PreviewLabel->getCaptionW(), A, B));
    _XMLPreviewer->Preview(XML);
}

// Returns the XML for the first rows and sets A to the writer's actual row count and B to the
// count of data rows. It also runs with nothing selected, so CreateTableWriter must return a
// writer in that case too.
QString TyImportTableChooseScenarioDialog::GetXMLPreview(int32_t &A, int32_t &B) {
    const Ref<IyTableWriter> writer = CreateTableWriter(cChooseScenarioPreviewRows);
    QString XML;
    writer->WriteToXML(XML);
    // Both counts are read after WriteToXML, so they describe the pass just made.
    A = writer->getActualRowCount();
    B = ImportTableDataRowCount(writer);
    return XML;
}

QString TyImportTableChooseScenarioDialog::getPathOrURLWithMacros() {
    // Empty without a URL. Otherwise it has the same form as the key stored by the choose-file
    // dialog, which lets the lookup in FormShow find that entry.
    return _URL ? CollapseMacros(IyURLToPathOrURL(_URL)) : QString();
}

QWidget *TyImportTableChooseScenarioDialog::getDefaultFocus() { return _ScenariosCB; }

void TyImportTableChooseScenarioDialog::UpdateActions() {
    const bool selected = GetCurrentScenario() != nullptr;
    _ScenariosCB->setEnabled(true);
    _XMLPreviewer->setEnabled(selected);
    _OKButton->setEnabled(selected);
    _EditButton->setEnabled(selected);
    _DeleteButton->setEnabled(selected);
}

void TyImportTableChooseScenarioDialog::ConvertActionExecute() {
    const Ref<IyImportTableScenario> scenario = GetCurrentScenario();
    if (!scenario)
        return;
    // The ID is stored rather than the name, so renaming a scenario does not break the link to the
    // file. Cancel skips this and leaves the history alone.
    New<CyStringUsage>(cImportTableHistoryCount, _HistoryModel->GetAsMV()->getAsList(), 0)
        ->Insert({getPathOrURLWithMacros(), scenario->getID()});
    EndModal(idOK);
}

void TyImportTableChooseScenarioDialog::NewActionExecute() {
    // Null means the edit was cancelled, so list and preview stay as they are.
    if (const Ref<IyImportTableScenario> scenario = EditScenario(nullptr)) {
        UpdateScenarios(scenario);
        InvalidatePreview();
    }
}

void TyImportTableChooseScenarioDialog::EditActionExecute() {
    const Ref<IyImportTableScenario> current = GetCurrentScenario();
    if (!current)
        return;
    if (const Ref<IyImportTableScenario> scenario = EditScenario(current)) {
        // The edit may have changed the name and with it the sort position, so the list is rebuilt
        // and the scenario found again by its ID.
        UpdateScenarios(scenario);
        InvalidatePreview();
    }
}

void TyImportTableChooseScenarioDialog::DeleteActionExecute() {
    const Ref<IyImportTableScenario> current = GetCurrentScenario();
    if (!current)
        return;
    // Any answer other than Yes keeps the scenario.
    if (MessageBoxFormat(SChooseScenarioDeleteAsk, {current->getName()}, TyMessageKind::mkWarning,
                         {TyMessageButton::mbtYes, TyMessageButton::mbtNo}) != idYes)
        return;
    DeleteScenario(current);
    // Selects the first scenario left, or none if that was the last; the preview is then refreshed
    // for either case.
    UpdateScenarios(nullptr);
    InvalidatePreview();
}

void TyImportTableChooseScenarioDialog::CopyActionExecute() {
    if (_XMLPreviewer->CanCopyToClipboard())
        _XMLPreviewer->CopyToClipboard();
}

// Prepares the reused dialog for each showing. The list must be filled before the history lookup,
// which searches its items.
void TyImportTableChooseScenarioDialog::FormShow() {
    TyWaitScope wait;
    setWindowTitle(GetCaption());
    // The first entry selected by this call is provisional: the index set near the end replaces
    // it, with -1 when the history names no scenario still in the list.
    UpdateScenarios(nullptr);
    IndentPreviewAsTheDocuments(_XMLPreviewer->getEditor());
    _HistoryModel->setXPath(GetMemoryXPath());
    _HistoryModel->setFileName(GetMemoryFileName());
    // The scenario last converted with this file, when it still exists.
    int32_t selected = -1;
    try {
        const Ref<IyStringUsage> usage = New<CyStringUsage>(cImportTableHistoryCount,
                                                            _HistoryModel->GetAsMV()->getAsList(), 0);
        int32_t where = -1;
        if (usage->Find(getPathOrURLWithMacros(), where)) {
            // A temporary scenario holding just the stored ID and an empty name, made to serve as
            // the search key for CompareToObject.
            const Ref<IyObject> key = New<CyImportTableScenario>(usage->getValue(where, 1), QString());
            for (int32_t i = 0; i < _ScenariosCB->getItemsCount() && selected < 0; ++i)
                if (_ScenariosCB->getItemsObjects(i)->CompareToObject(key) == 0)
                    selected = i;
        }
    } catch (const std::exception &) {
        // A history that cannot be read preselects nothing.
    }
    _ScenariosCB->setItemIndex(selected);
    UpdateActions();
    // Run directly rather than through the timer, so the preview is filled before the window
    // opens.
    UpdatePreview();
}

int TyImportTableChooseScenarioDialog::ShowModal() {
    FormShow();
    return TyDialogWindow::ShowModal();
}

void TyImportTableChooseScenarioDialog::showEvent(QShowEvent *Event) {
    TyDialogWindow::showEvent(Event);
    activateWindow();
    _ScenariosCB->SetFocus();
}

void TyImportTableChooseScenarioDialog::hideEvent(QHideEvent *Event) {
    // The dialog object outlives its window, so a timeout still pending would build a preview
    // nobody sees.
    _UpdateTimer->stop();
    TyDialogWindow::hideEvent(Event);
}
