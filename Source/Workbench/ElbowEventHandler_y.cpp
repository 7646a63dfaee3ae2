#include "Workbench/ElbowEventHandler_y.h"

#include "Collections/ScopeGuard_y.h"
#include "Workbench/ElbowHACK3_y.h"
#include "Workbench/Elbow_y.h"
#include "Workbench/WindowBox_y.h"
#include "Workbench/WindowManager_y.h"

#include <QPointer>

namespace {

// The docking areas whose emptying was reported while another docking change
// was running; they are looked at once it has ended.
std::vector<QPointer<TyElbow>> &PendingUndocks() {
    static std::vector<QPointer<TyElbow>> Pending;
    return Pending;
}

// A docking area without windows hides its window (a box that lost its last
// window disappears).
void HideIfEmpty(TyElbow *Elbow) {
    if (!Elbow || Elbow->getDockHostWrappers()->getCount() != 1)
        return;
    // Only a box disappears: an empty main window stays (the whole program
    // would vanish with it).
    if (auto *Owner = qobject_cast<TyWindowBox *>(Elbow->parentWidget()); Owner && Owner->getWindowID())
        WindowManager()->getWindows()->Hide(Owner->getWindowID());
}

} // namespace

void CyElbowEventListener::DockWindowEvent(QObject *, TyWindow *Window) { Window->DockEvent(); }

void CyElbowEventListener::UndockWindowEvent(QObject *, TyWindow *Window) { Window->FloatEvent(); }

void CyElbowEventListener::DoneDockEvent(QObject *, TyDockHost *DockHost, TyWindow *Window) {
    if (_AddingOrRemovingElbow || !DockHost || !Window)
        return;
    _AddingOrRemovingElbow = true;
    TyScopeGuard Clear([this] { _AddingOrRemovingElbow = false; });
    auto *Hosting = qobject_cast<TyElbow *>(DockHost->parentWidget());
    TyWindow *Owner = Window->getParentWindow();
    if (!Hosting || !Owner)
        return;
    if (auto *Box = qobject_cast<TyWindowBox *>(Window))
        Box->getElbowBox()->setDirection(OtherDirection(Hosting->getDirection()));
    Ref<IyWindowManagerGroup> Extra;
    if (Owner->CanDock(Window, Extra) && Extra)
        DockWindowInExtraBox(Hosting, Window, Extra);
}

void CyElbowEventListener::DoneUndockEvent(QObject *, TyDockHost *DockHost) {
    auto *Elbow = DockHost ? qobject_cast<TyElbow *>(DockHost->parentWidget()) : nullptr;
    if (_AddingOrRemovingElbow) {
        // Hiding an emptied box empties the area that held it: that area is
        // looked at when the running change has ended, not forgotten.
        PendingUndocks().push_back(Elbow);
        return;
    }
    _AddingOrRemovingElbow = true;
    {
        TyScopeGuard Clear([this] { _AddingOrRemovingElbow = false; });
        HideIfEmpty(Elbow);
    }
    while (!PendingUndocks().empty()) {
        const QPointer<TyElbow> Next = PendingUndocks().front();
        PendingUndocks().erase(PendingUndocks().begin());
        _AddingOrRemovingElbow = true;
        TyScopeGuard Clear([this] { _AddingOrRemovingElbow = false; });
        HideIfEmpty(Next);
    }
}

void CyElbowEventListener::ResizeWindowEvent(QObject *Sender) {
    if (auto *Elbow = qobject_cast<TyElbow *>(Sender))
        if (auto *Owner = qobject_cast<TyWindow *>(Elbow->parentWidget()))
            Owner->UpdateChildGeometries();
}

Ref<IyElbowEventListener> ElbowEventListener() {
    static const Ref<IyElbowEventListener> Listener = New<CyElbowEventListener>();
    return Listener;
}
