/*
 * Replaces one text in the open documents, skipping those that cannot be changed, and reports a
 * single total. UpdateActions decides whether the button is enabled, from the typed text and the
 * set of open files. ReplaceAllExecute then checks each file again for itself, because the button
 * only speaks for the set as a whole.
 */
#include "Windows/Dialogs/SearchReplaceAllDialog_xT.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"
#include "Services/Wait_y.h"
#include "System/Command_xI.h"
#include "Windows/BoundViews/CheckBoxView_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/Editor/Editor_xT_Search.h"
#include "Windows/Views/QualityBar_xT.h"

#include <QBoxLayout>

namespace {
const ResourceString SRaCaption("SearchReplaceAllDialog_xT", "Replace Text in All Open Documents");
const ResourceString SRaReplaceAll("SearchReplaceAllDialog_xT", "Replace &All");
const ResourceString SRaReplaceAllWaiting("SearchReplaceAllDialog_xT", "Replace all...");
} // namespace

TxSearchReplaceAllDialog::TxSearchReplaceAllDialog(QWidget *Owner)
    : TxSearchDialogBase(Owner, QStringLiteral("TN:find_in_files"), true, false) {
    setObjectName(QStringLiteral("SearchReplaceAllDialog"));
    setWindowTitle(SRaCaption);
    _ReplaceAllAction = NewAction(SRaReplaceAll, [this] { ReplaceAllExecute(); });
    NewButton(_ReplaceAllAction, QStringLiteral("ReplaceAll"))->setDefault(true);
    NewButton(getCloseAction(), QStringLiteral("CloseButton"))->setCancel(true);
    getButtonLayout()->addStretch(1);
    UpdateActions();
}

// A call that comes before the constructor has assigned the action does the base part only; the
// constructor therefore calls this again at its end.
void TxSearchReplaceAllDialog::UpdateActions() {
    TxSearchDialogBase::UpdateActions();
    if (!_ReplaceAllAction)
        return;
    bool Can = false;
    try {
        // The null test comes first, so the set is only asked when there is one. If a call raises,
        // Can keeps its false and the button is disabled.
        const Ref<IxFiles> All = Files();
        Can = All && !getFindText().isEmpty() && All->CanReplaceTextInOpenDocuments();
    } catch (const std::exception &) {
        // Nothing to ask: nothing to replace.
    }
    _ReplaceAllAction->setEnabled(Can);
}

void TxSearchReplaceAllDialog::Show() {
    TxSearchDialogBase::Show();
    getFindWhat()->getComboBoxW()->SetFocus();
    getQualityBar()->Change();
}

void TxSearchReplaceAllDialog::ReplaceAllExecute() {
    TyWaitScope Wait;
    ShowWaiting(SRaReplaceAllWaiting);
    RememberSettings();
    const QString Find = getFindText();
    const QString Replace = getReplaceText();
    const bool MatchCase = getMatchCaseCB()->getChecked();
    const bool RegExpr = getRegExprCB()->getChecked();
    const bool WholeWord = getWholeWordOnlyCB()->getChecked();
    const Ref<IxFiles> All = Files();
    int64_t Total = 0;
    // Stays empty unless a document reports a fault in the typed texts, so after a normal run the
    // final report carries the total alone.
    TxEditorReplaceReport Report;
    const int32_t Count = All ? All->getCount() : 0;
    // Files are numbered from 1 to Count. With three files, where the first has 4 replacements,
    // the second is read-only and the third has 2, Total goes 4, 4, 6.
    for (int32_t Index = 1; Index <= Count; ++Index) {
        const Ref<IxFile> File = All->getFiles(Index);
        // A read-only or binary document is left as it is.
        if (File->getIsReadOnly() || File->getIsBinary() || !File->CanReplaceAll(Find, Replace))
            continue;
        // A fresh report for each file keeps the count and messages of one document out of the
        // next.
        TxEditorReplaceReport One;
        if (File->ReplaceAll(Find, Replace, MatchCase, RegExpr, WholeWord, One)) {
            Total += One.ReplaceCount;
            continue;
        }
        // A fault of the typed texts is the same in every document.
        if (!One.SearchWhatErrorMessage.isEmpty() || !One.ReplaceWithErrorMessage.isEmpty()) {
            // Replacements already made in earlier files stay and remain in Total, which is
            // reported together with this fault.
            Report = One;
            break;
        }
    }
    ReportReplace(Total, Report);
}
