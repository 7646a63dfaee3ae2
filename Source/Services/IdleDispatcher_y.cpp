#include "Services/IdleDispatcher_y.h"

#include "Services/IdlePaint_y.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

bool gHeld = false;

struct TyIdleHookEntry {
    uint64_t Id = 0;
    QPointer<QObject> Owner;
    std::function<void()> Hook;
};

// Lives on the GUI thread's event dispatcher: made at the first hook, gone
// with the dispatcher (a test's or the program's application).
class TyIdleDispatcherIdleDispatcher : public QObject {
public:
    explicit TyIdleDispatcherIdleDispatcher(QAbstractEventDispatcher *Dispatcher) : QObject(Dispatcher) {
        connect(Dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TyIdleDispatcherIdleDispatcher::Idle);
        _Later.setSingleShot(true);
        connect(&_Later, &QTimer::timeout, this, &TyIdleDispatcherIdleDispatcher::Idle);
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *Event) override {
        switch (Event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::InputMethod:
            _LastInput = std::chrono::steady_clock::now();
            break;
        default:
            break;
        }
        if (Event->type() != QEvent::Paint && Event->type() != QEvent::UpdateRequest &&
            Event->type() != QEvent::UpdateLater)
            ++_Events;
        return false;
    }

    void MarkCosmetic() { ++_Cosmetic; }

    // A turn soon after a release, even when no event comes to wake the loop.
    void Release() {
        ++_Events;
        _Later.start(0);
    }

    void Add(QObject *Owner, std::function<void()> Hook) {
        _Hooks.push_back({++_LastId, Owner, std::move(Hook)});
        // The owner's end removes its hooks even when nobody asks.
        connect(Owner, &QObject::destroyed, this, &TyIdleDispatcherIdleDispatcher::Remove,
                Qt::ConnectionType(Qt::UniqueConnection | Qt::DirectConnection));
    }

    void Remove(QObject *Owner) {
        std::erase_if(_Hooks, [Owner](const TyIdleHookEntry &Each) { return !Each.Owner || Each.Owner == Owner; });
    }

private:
    void Idle() {
        // Only cosmetic events and paints since the hooks last ran: none at
        // all is a turn that only painted what the hooks themselves changed.
        const bool cosmetic = _Events <= _Cosmetic;
        PaintPendingUpdatesBeforeIdleWork();
        // Held: what happened meanwhile still counts at the release.
        if (gHeld)
            return;
        if (cosmetic) {
            _Events = _Cosmetic = 0;
            return;
        }
        const auto since = std::chrono::steady_clock::now() - _LastInput;
        if (since < IdleInputPause) {
            if (!_Later.isActive())
                _Later.start(std::chrono::ceil<std::chrono::milliseconds>(IdleInputPause - since));
            return;
        }
        // The hooks of this turn: one may add or remove hooks, or close a
        // window whose hook comes later.
        const uint64_t last = _LastId;
        std::vector<uint64_t> ids;
        ids.reserve(_Hooks.size());
        for (const TyIdleHookEntry &each : _Hooks)
            ids.push_back(each.Id);
        for (const uint64_t id : ids) {
            if (id > last)
                break;
            std::function<void()> hook;
            for (const TyIdleHookEntry &each : _Hooks)
                if (each.Id == id && each.Owner)
                    hook = each.Hook;
            if (hook)
                hook();
        }
        // What the paints and hooks sent themselves needs no hooks again.
        _Events = _Cosmetic = 0;
    }

    std::vector<TyIdleHookEntry> _Hooks;
    uint64_t _LastId = 0;
    std::chrono::steady_clock::time_point _LastInput;
    // Events other than paints, and those marked cosmetic, since the hooks
    // last ran.
    uint64_t _Events = 1, _Cosmetic = 0;
    // Runs the hooks once input has paused, when no other event comes first.
    QTimer _Later;
};

TyIdleDispatcherIdleDispatcher *IdleDispatcherOf(QAbstractEventDispatcher *Dispatcher, bool Make) {
    // Gone with its event dispatcher; a new application makes a new one.
    static QPointer<TyIdleDispatcherIdleDispatcher> instance;
    if (!Dispatcher)
        return nullptr;
    if (instance && instance->parent() == Dispatcher)
        return instance;
    if (!Make)
        return nullptr;
    delete instance.data();
    instance = new TyIdleDispatcherIdleDispatcher(Dispatcher);
    return instance;
}

QAbstractEventDispatcher *GuiThreadDispatcher() {
    QCoreApplication *app = QCoreApplication::instance();
    return QAbstractEventDispatcher::instance(app ? app->thread() : QThread::currentThread());
}

} // namespace

void AddIdleHook(QObject *Owner, std::function<void()> Hook) {
    if (!Owner || !Hook)
        return;
    if (TyIdleDispatcherIdleDispatcher *dispatcher = IdleDispatcherOf(GuiThreadDispatcher(), true))
        dispatcher->Add(Owner, std::move(Hook));
}

void MarkIdleEventCosmetic() {
    if (TyIdleDispatcherIdleDispatcher *dispatcher = IdleDispatcherOf(GuiThreadDispatcher(), false))
        dispatcher->MarkCosmetic();
}

void HoldIdleHooks(bool Hold) {
    if (gHeld == Hold)
        return;
    gHeld = Hold;
    if (!Hold)
        if (TyIdleDispatcherIdleDispatcher *dispatcher = IdleDispatcherOf(GuiThreadDispatcher(), false))
            dispatcher->Release();
}

void RemoveIdleHooks(QObject *Owner) {
    if (TyIdleDispatcherIdleDispatcher *dispatcher = IdleDispatcherOf(GuiThreadDispatcher(), false))
        dispatcher->Remove(Owner);
}
