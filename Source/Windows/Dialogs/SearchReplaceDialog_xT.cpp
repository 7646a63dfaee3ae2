/*
 * Searches and replaces in the active document, through four actions that share the texts and
 * options held by the base dialog. UpdateActions enables each action by asking the document
 * whether that operation is possible now. Each Execute method remembers the settings, shows a
 * waiting text, calls the document once and passes the filled report to the base for display. The
 * document is fetched anew on every use, so the dialog follows the user from one document to
 * another.
 */
#include "Windows/Dialogs/SearchReplaceDialog_xT.h"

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
const ResourceString SSrReplaceCaption("SearchReplaceDialog_xT", "Replace Text");
const ResourceString SSrReplace("SearchReplaceDialog_xT", "&Replace");
const ResourceString SSrReplaceAll("SearchReplaceDialog_xT", "Replace &All");
const ResourceString SSrReplaceRest("SearchReplaceDialog_xT", "Replace Re&st");
const ResourceString SSrReplaceWaiting("SearchReplaceDialog_xT", "Replace...");
const ResourceString SSrReplaceAllWaiting("SearchReplaceDialog_xT", "Replace all...");
const ResourceString SSrReplaceRestWaiting("SearchReplaceDialog_xT", "Replace rest...");

// A query that fails offers nothing.
template <class F> bool SafelyCan(F Query) {
    try {
        return Query(TxSearchDialogBase::ActiveDocument());
    } catch (const std::exception &) {
        return false;
    }
}
} // namespace

TxSearchReplaceDialog::TxSearchReplaceDialog(QWidget *Owner)
    : TxSearchDialogBase(Owner, QStringLiteral("TN:find"), true, true) {
    setObjectName(QStringLiteral("SearchReplaceDialog"));
    setWindowTitle(SSrReplaceCaption);
    _FindNextAction = NewAction(getFindAgainCaption(), [this] { FindNextExecute(); });
    _ReplaceAction = NewAction(SSrReplace, [this] { ReplaceExecute(); });
    _ReplaceAllAction = NewAction(SSrReplaceAll, [this] { ReplaceAllExecute(); });
    _ReplaceRestAction = NewAction(SSrReplaceRest, [this] { ReplaceRestExecute(); });
    // Find next is the default button, so Enter searches and does not change the text.
    NewButton(_FindNextAction, QStringLiteral("FindNext"))->setDefault(true);
    NewButton(_ReplaceAction, QStringLiteral("Replace"));
    NewButton(_ReplaceAllAction, QStringLiteral("ReplaceAll"));
    NewButton(_ReplaceRestAction, QStringLiteral("ReplaceRest"));
    NewButton(getCloseAction(), QStringLiteral("CloseButton"))->setCancel(true);
    getButtonLayout()->addStretch(1);
    UpdateActions();
}

void TxSearchReplaceDialog::UpdateActions() {
    TxSearchDialogBase::UpdateActions();
    // This action is the last of the four to be created, so once it is set the other three are
    // too. Should the order in the constructor change, this test must name the new last one.
    if (!_ReplaceRestAction)
        return;
    // Read again at every update, so that a changed caption from the base reaches the button.
    _FindNextAction->setCaptionW(getFindAgainCaption());
    // Both texts are read once, so the four queries below judge the same input.
    const QString Find = getFindText();
    const QString Replace = getReplaceText();
    _FindNextAction->setEnabled(SafelyCan([&](const Ref<IxFile> &F) { return F->CanSearch(Find); }));
    // The dialog stays open while the user turns to a read-only document,
    // which may be searched but not changed.
    _ReplaceAction->setEnabled(
        SafelyCan([&](const Ref<IxFile> &F) { return !F->getIsReadOnly() && F->CanReplace(Find, Replace); }));
    _ReplaceAllAction->setEnabled(
        SafelyCan([&](const Ref<IxFile> &F) { return !F->getIsReadOnly() && F->CanReplaceAll(Find, Replace); }));
    _ReplaceRestAction->setEnabled(
        SafelyCan([&](const Ref<IxFile> &F) { return !F->getIsReadOnly() && F->CanReplaceRest(Find, Replace); }));
}

void TxSearchReplaceDialog::Show() {
    TxSearchDialogBase::Show();
    getFindWhat()->getComboBoxW()->SetFocus();
    getQualityBar()->Change();
}

void TxSearchReplaceDialog::FindNextExecute() {
    TyWaitScope Wait;
    ShowWaiting(getFindWaitingText());
    RememberSettings();
    TxEditorSearchReport Report;
    // The direction goes to the document as a number: -1 when searching backward, 1 when searching
    // forward.
    const bool Found = ActiveDocument()->Search(getFindText(), getMatchCaseCB()->getChecked(), getBackward() ? -1 : 1,
                                                getRegExprCB()->getChecked(), getWholeWordOnlyCB()->getChecked(),
                                                getWrapAroundCB()->getChecked(), Report);
    ReportSearch(Found, Report);
}

void TxSearchReplaceDialog::ReplaceExecute() {
    TyWaitScope Wait;
    RememberSettings();
    ShowWaiting(SSrReplaceWaiting);
    // A single replace ends like a search, with a match found or not, and so uses the search
    // report and ReportSearch. The two bulk methods below fill a replace report with a count
    // instead.
    TxEditorSearchReport Report;
    const bool Found = ActiveDocument()->Replace(
        getFindText(), getReplaceText(), getMatchCaseCB()->getChecked(), getBackward() ? -1 : 1,
        getRegExprCB()->getChecked(), getWholeWordOnlyCB()->getChecked(), getWrapAroundCB()->getChecked(), Report);
    ReportSearch(Found, Report);
}

void TxSearchReplaceDialog::ReplaceAllExecute() {
    TyWaitScope Wait;
    RememberSettings();
    ShowWaiting(SSrReplaceAllWaiting);
    TxEditorReplaceReport Report;
    // Neither direction nor wrap-around is passed, since the whole document is covered. The count
    // and the messages about the typed texts both come back in Report.
    ActiveDocument()->ReplaceAll(getFindText(), getReplaceText(), getMatchCaseCB()->getChecked(),
                                 getRegExprCB()->getChecked(), getWholeWordOnlyCB()->getChecked(), Report);
    ReportReplace(Report.ReplaceCount, Report);
}

void TxSearchReplaceDialog::ReplaceRestExecute() {
    TyWaitScope Wait;
    RememberSettings();
    ShowWaiting(SSrReplaceRestWaiting);
    TxEditorReplaceReport Report;
    // Unlike replace all, this needs the direction, because it decides which matches count as the
    // rest: -1 takes those before the starting point, 1 those after it. Wrap-around is not passed,
    // as it would lead back into the part already gone by.
    ActiveDocument()->ReplaceRest(getFindText(), getReplaceText(), getMatchCaseCB()->getChecked(),
                                  getBackward() ? -1 : 1, getRegExprCB()->getChecked(),
                                  getWholeWordOnlyCB()->getChecked(), Report);
    ReportReplace(Report.ReplaceCount, Report);
}
