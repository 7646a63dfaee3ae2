#include "Windows/Services/IdleDispatcher_y.h"

#include "Windows/Services/IdlePaint_y.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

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
        PaintPendingUpdatesBeforeIdleWork();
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
    }

    std::vector<TyIdleHookEntry> _Hooks;
    uint64_t _LastId = 0;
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

void RemoveIdleHooks(QObject *Owner) {
    if (TyIdleDispatcherIdleDispatcher *dispatcher = IdleDispatcherOf(GuiThreadDispatcher(), false))
        dispatcher->Remove(Owner);
}
