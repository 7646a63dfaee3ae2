#pragma once
// The automation objects on the session bus. The root object creates objects
// of the registered classes by ProgID or class ID and takes the desktop's
// activation and file hand-over. Every object answers late-bound calls by
// name or member number:
// - one object of each class at a path named after it (Application,
//   Documents, Dialogs), for callers that make one call per process (gdbus);
// - each open document at "Document/<number>", a number it keeps while it is
//   open, so a path a call gave stays usable by later processes;
// - what CreateObject makes and enumerators at "Objects/<number>", until the
//   caller releases it or leaves the bus.
// Only callers of the same user are served, and none while a dialog of the
// program is open or another call is still running (its dialog runs a nested
// loop). A process the bus started for its callers ends once they hold no
// object and a grace period passes without a call.

#include "System/ScriptObject_y.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QPointer>

#include <map>

class QDBusServiceWatcher;
class QTimer;

class TyAutomationBus : public QDBusVirtualObject {
    Q_OBJECT
public:
    explicit TyAutomationBus(const QDBusConnection &Connection);
    ~TyAutomationBus() override;

    // Puts the root object on the connection and, when asked, takes the
    // service's name; false with the reason otherwise.
    bool Start(bool TakeName, QString &Error);

    QString introspect(const QString &Path) const override;
    bool handleMessage(const QDBusMessage &Message, const QDBusConnection &Connection) override;

    static QString RootPath();
    // The objects callers hold.
    int32_t getObjectCount() const { return int32_t(_Objects.size()); }

    // From now on, once no caller holds an object and Grace passes without a
    // call, End runs; callers that make one call per process (gdbus) hold
    // none, so the grace period carries them from one call to the next. End
    // may decline; the next quiet stretch asks again.
    void EndWhenIdle(int GraceMs, std::function<void()> End);

    // Tests stand in for the bus's answer about a caller's user (-1: no such
    // caller), asked for the bus's own user as "org.freedesktop.DBus".
    static void SetCallerUidHook(std::function<uint32_t(const QString &Sender)> Hook);

private:
    struct TyHeld {
        Ref<IyDispatch> Dispatch;
        Ref<IyEnumVariant> Enum;
        QString Owner;
    };
    // The user of the connection that owns Name on the bus; -1 when the bus
    // gives no answer (no such name).
    uint32_t UidOf(const QString &Name);
    bool IsSameUser(const QString &Sender);
    QVariant Export(const QVariant &Value, const QString &Owner);
    QVariant Import(const QVariant &Value, bool &Ok);
    void HandleRoot(const QDBusMessage &Message);
    void HandleObject(const QDBusMessage &Message, TyHeld Held);
    void HandleDispatch(const QDBusMessage &Message, const Ref<IyDispatch> &Dispatch);
    void HandleEnum(const QDBusMessage &Message, const Ref<IyEnumVariant> &Enum);
    void Release(const QString &Owner);
    // Starts the grace period when nothing is held, stops it otherwise.
    void ArmIdleEnd();

    // The object a path names; raises when there is none.
    TyHeld Resolve(const QString &Path);

    QDBusConnection _Connection;
    QDBusServiceWatcher *_Watcher = nullptr;
    std::map<quint64, TyHeld> _Objects;
    std::map<QString, Ref<IyDispatch>> _ClassObjects;
    std::map<quint64, QPointer<QObject>> _Documents;
    quint64 _NextDocument = 1;
    std::map<QString, uint32_t> _CallerUids;
    // The user the bus itself runs as, once asked.
    uint32_t _BusUid = uint32_t(-1);
    quint64 _NextID = 1;
    int32_t _Depth = 0;
    bool _Registered = false;
    QTimer *_IdleEnd = nullptr;
    std::function<void()> _End;
};

// Registers the automation classes and, outside design time, puts the
// objects on the session bus (nothing happens without a session bus).
void InitializeAutomation();
// The second half of InitializeAutomation alone: the objects go on the bus
// (once; nothing happens without a session bus).
void StartAutomationBus();
void FinalizeAutomation();
// Whether outside programs can reach the objects (the service's name is ours).
bool AutomationBusRunning();
// In a process started by the bus (-Embedding): ends the program, through
// its usual shut-down, once callers hold no object and none has called for a
// while, unless a person can see it or a document holds unsaved changes.
void EndAutomationProcessWhenIdle();
