/*
 * Turns a message's kind and button set into a task dialog, and the dialog's answer into a classic
 * result number. TaskMessageBox works from a private copy of the captions, which are loaded once
 * under a lock and shared by all threads. InitializeMessageBoxes routes messages and shown
 * exceptions here; FinalizeMessageBoxes undoes that and drops the captions.
 */
#include "Dialogs/MessageBox_y.h"
#include "Collections/ResourceStrings_y.h"

#include "Collections/Exception_y.h"
#include "Platform/TaskDialog/TaskDialog.h"
#include "Services/Wait_y.h"

#include <QCoreApplication>

#include <mutex>

namespace {

// The five captions, loaded on first use so that a translation applies.
struct TyCaptions {
    QString OK, Yes, No, Cancel, Close;
};
std::mutex gCaptionsLock;
bool gCaptionsLoaded = false;
TyCaptions gCaptions;

// Returns a copy rather than a reference: the lock is held only for the copying, not while a box
// is open, and FinalizeMessageBoxes can clear the shared set without touching a box that still
// uses its own.
TyCaptions Captions() {
    std::lock_guard<std::mutex> lock(gCaptionsLock);
    if (!gCaptionsLoaded) {
        gCaptions.OK = RESOURCE_STRING("MessageBox_y", "OK");
        gCaptions.Yes = RESOURCE_STRING("MessageBox_y", "&Yes");
        gCaptions.No = RESOURCE_STRING("MessageBox_y", "&No");
        gCaptions.Cancel = RESOURCE_STRING("MessageBox_y", "Cancel");
        gCaptions.Close = RESOURCE_STRING("MessageBox_y", "Close");
        gCaptionsLoaded = true;
    }
    return gCaptions;
}

void ShowWarningBox(const QString &Message) { ShowMessageText(Message, TyMessageKind::mkWarning); }

} // namespace

int TaskMessageBox(TyMessageKind Kind, TyMessageButtons Buttons, const QString &Caption, const QString &Text) {
    const TyCaptions captions = Captions();
    // An error box offers Close in place of OK. For mkError with {mbtOK} the only button is Close;
    // its idClose is turned back into idOK below, so callers still test for 1.
    const bool closeForOK = Kind == TyMessageKind::mkError && Buttons.contains(TyMessageButton::mbtOK);

    TyTaskDialogConfig config;
    if (Buttons.contains(TyMessageButton::mbtOK) && !closeForOK)
        config.Buttons.push_back({idOK, captions.OK});
    if (Buttons.contains(TyMessageButton::mbtYes))
        config.Buttons.push_back({idYes, captions.Yes});
    if (Buttons.contains(TyMessageButton::mbtNo))
        config.Buttons.push_back({idNo, captions.No});
    if (Buttons.contains(TyMessageButton::mbtCancel))
        config.Buttons.push_back({idCancel, captions.Cancel});
    if (closeForOK)
        config.Buttons.push_back({idClose, captions.Close});
    config.WindowTitle = QLatin1Char(' ') + Caption;
    config.Content = Text;
    config.Icon = Kind == TyMessageKind::mkError     ? TyTaskDialogIcon::Error
                  : Kind == TyMessageKind::mkWarning ? TyTaskDialogIcon::Warning
                                                     : TyTaskDialogIcon::None;
    // The box can be dismissed even when it has no Cancel button. The single-button sets are
    // corrected below, but a box with Yes and No can still return idCancel, so callers must expect
    // 2 there.
    config.AllowCancel = true;
    config.CancelId = idCancel;

    // A wait cursor already shown does not cover the box.
    CyWait::Update();
    int result = ShowTaskDialog(config);

    // A box that offers a single OK, Yes or No never answers Cancel.
    if (result == idCancel &&
        (Buttons == TyMessageButtons{TyMessageButton::mbtOK} || Buttons == TyMessageButtons{TyMessageButton::mbtYes} ||
         Buttons == TyMessageButtons{TyMessageButton::mbtNo}))
        result = idOK;
    CyWait::Update();
    if (Kind == TyMessageKind::mkError && result == idClose)
        result = idOK;
    switch (result) {
    case idOK:
    case idCancel:
    case idYes:
    case idNo:
        return result;
    // Whatever is left, such as a result that belongs to no button, becomes 0.
    default:
        return 0;
    }
}

void InitializeMessageBoxes() {
    SetMessageBoxHook(&TaskMessageBox);
    SetShowExceptionHandler(&ShowWarningBox);
}

void FinalizeMessageBoxes() {
    SetShowExceptionHandler(nullptr);
    SetMessageBoxHook(nullptr);
    // The hooks go first, then the captions. Clearing the flag along with the texts makes the next
    // call of Captions load them again.
    std::lock_guard<std::mutex> lock(gCaptionsLock);
    gCaptions = TyCaptions();
    gCaptionsLoaded = false;
}
