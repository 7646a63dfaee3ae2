/*
 * Runs scripts in a QJSEngine under a time limit, behind a table of plain functions. Create builds
 * the engine, publishes the output object through a case-folding proxy and starts a watchdog
 * thread. Eval arms the watchdog, evaluates on the calling thread and disarms it again; Destroy
 * ends the thread before the engine. The two threads share the watchdog's state under one mutex,
 * and the watchdog touches the engine only through setInterrupted.
 */
#include "System/JavaScript_y_Engine.h"

#include <QJSEngine>
#include <QJSValue>
#include <QMetaMethod>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// One thread per engine that interrupts an evaluation still running when its
// time is up; QJSEngine::setInterrupted may be called from any thread.
struct TyWatchdog {
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Armed = false;
    bool Ending = false;
    // Set by the thread when the time is up and cleared by Arm, so Disarm can tell a stopped
    // script from one that ended by itself.
    bool Fired = false;
    // Counts the Arm calls. If a Disarm and the next Arm both happen before the thread wakes,
    // Armed is true again; only the changed number tells it that the old deadline no longer
    // applies.
    int64_t Generation = 0;
    std::thread Thread;

    int32_t LimitMs = 0;

    explicit TyWatchdog(QJSEngine *Engine) {
        // Started in the constructor's body, when all members have their initial values, because
        // the thread reads them at once.
        Thread = std::thread([this, Engine] {
            std::unique_lock lock(Mutex);
            while (!Ending) {
                if (!Armed) {
                    Changed.wait(lock);
                    continue;
                }
                const int64_t generation = Generation;
                const auto limit = std::chrono::milliseconds(LimitMs);
                // The mutex is free during the wait. A false result means that the limit passed
                // with nothing changed; a true one sends the loop round again, to end, to idle or
                // to take up the new limit.
                if (!Changed.wait_for(lock, limit, [&] { return Ending || !Armed || Generation != generation; })) {
                    // This runs with the mutex held, so a Disarm comes either wholly before it,
                    // and the predicate is then true, or wholly after it and sees Fired. Clearing
                    // Armed returns the thread to the idle wait instead of a second timeout.
                    Fired = true;
                    Armed = false;
                    Engine->setInterrupted(true);
                }
            }
        });
    }
    ~TyWatchdog() {
        {
            // Setting the flag under the mutex keeps the thread from missing it between its test
            // of Ending and its wait. The block then frees the mutex before join, since the thread
            // needs it to finish.
            std::lock_guard lock(Mutex);
            Ending = true;
        }
        Changed.notify_all();
        Thread.join();
    }
    void Arm(int32_t Milliseconds) {
        std::lock_guard lock(Mutex);
        LimitMs = Milliseconds;
        Armed = true;
        Fired = false;
        ++Generation;
        Changed.notify_all();
    }
    // Whether the time ran out during the evaluation.
    bool Disarm() {
        std::lock_guard lock(Mutex);
        Armed = false;
        Changed.notify_all();
        return Fired;
    }
};

} // namespace

QJSValue CaseInsensitiveScriptObject(QJSEngine &Engine, QObject *Object) {
    // The name table: the object's own class's invokable methods (not its
    // bases'), keyed by the lower-case name; Get_/Set_ methods make a property.
    QJSValue methods = Engine.newObject();
    // Maps a lower-case property name to its accessors: Get_Title and Set_Title give the entry
    // "title" with get = "Get_Title" and set = "Set_Title".
    QJSValue properties = Engine.newObject();
    const QMetaObject *meta = Object->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // Signals are left out; invokable methods and slots stay.
        if (method.methodType() != QMetaMethod::Method && method.methodType() != QMetaMethod::Slot)
            continue;
        const QString name = QString::fromLatin1(method.name());
        if (name.startsWith(QLatin1String("Get_")) || name.startsWith(QLatin1String("Set_"))) {
            // The first accessor of a pair makes the entry and the second adds to it, in either
            // order.
            QJSValue entry = properties.property(name.mid(4).toLower());
            if (!entry.isObject())
                entry = Engine.newObject();
            entry.setProperty(name.left(3).toLower(), name);
            properties.setProperty(name.mid(4).toLower(), entry);
        } else
            methods.setProperty(name.toLower(), name);
    }
    // The proxy looks names up in the two tables: output.WRITE becomes the key "write", whose
    // entry holds the method's real name. hasOwnProperty keeps names inherited from
    // Object.prototype, such as toString, from matching. A method is returned as a function that
    // calls it on target, not on the proxy. Assigning to a name without a setter throws a
    // TypeError in the script.
    QJSValue make = Engine.evaluate(
        QStringLiteral("(function (target, methods, properties) {"
                       "  function key(n) { return typeof n === 'string' ? n.toLowerCase() : ''; }"
                       "  return new Proxy({}, {"
                       "    get: function (t, n) {"
                       "      var k = key(n);"
                       "      if (Object.prototype.hasOwnProperty.call(methods, k)) {"
                       "        var m = methods[k];"
                       "        return function () { return target[m].apply(target, arguments); };"
                       "      }"
                       "      if (Object.prototype.hasOwnProperty.call(properties, k) && properties[k].get)"
                       "        return target[properties[k].get]();"
                       "      return undefined;"
                       "    },"
                       "    set: function (t, n, v) {"
                       "      var k = key(n);"
                       "      if (!Object.prototype.hasOwnProperty.call(properties, k) || !properties[k].set)"
                       "        throw new TypeError('No property ' + String(n) + ' to assign');"
                       "      target[properties[k].set](v);"
                       "      return true;"
                       "    },"
                       "    has: function (t, n) {"
                       "      var k = key(n);"
                       "      return Object.prototype.hasOwnProperty.call(methods, k) ||"
                       "             Object.prototype.hasOwnProperty.call(properties, k);"
                       "    }"
                       "  });"
                       "})"));
    // The caller owns the object: a wrapper the engine owned would delete it
    // when collected.
    QJSEngine::setObjectOwnership(Object, QJSEngine::CppOwnership);
    return make.call({Engine.newQObject(Object), methods, properties});
}

namespace {

struct TyEngine {
    std::unique_ptr<QJSEngine> Engine = std::make_unique<QJSEngine>();
    std::unique_ptr<TyWatchdog> Watchdog;
    ~TyEngine() {
        // The watchdog's destructor joins its thread, which holds a plain pointer to the engine,
        // so it must go first.
        Watchdog.reset();
        Engine.reset();
    }
};

void *Create(QObject *Output, QString *Error) {
    auto engine = std::make_unique<TyEngine>();
    // The engine has no console, file, process or network objects of ours:
    // only the ECMAScript built-ins and the output object.
    QJSValue global = engine->Engine->globalObject();
    global.setProperty(QStringLiteral("output"), CaseInsensitiveScriptObject(*engine->Engine, Output));
    const QJSValue prepared = engine->Engine->evaluate(QStringLiteral("function write(text){output.write(text)}"));
    if (prepared.isError()) {
        *Error = prepared.toString();
        return nullptr;
    }
    // Started only after the preparation succeeded, so an early return has no thread to end. The
    // released pointer belongs to the host until it calls Destroy.
    engine->Watchdog = std::make_unique<TyWatchdog>(engine->Engine.get());
    return engine.release();
}

void Destroy(void *Engine) { delete static_cast<TyEngine *>(Engine); }

TyJavaScriptOutcome Eval(void *Handle, const QString &Expression, const QStringList &Names, const QStringList &Values,
                         int32_t TimeLimitMs, QString *Value) {
    auto *engine = static_cast<TyEngine *>(Handle);
    QJSValue global = engine->Engine->globalObject();
    // The shorter list sets the bound. The values are set on the global object, where they stay
    // for later evaluations until they are set again.
    for (qsizetype i = 0; i < Names.size() && i < Values.size(); ++i)
        global.setProperty(Names[i], Values[i]);
    // This must come before Arm: afterwards it could wipe out an interrupt that the watchdog has
    // just raised.
    engine->Engine->setInterrupted(false);
    engine->Watchdog->Arm(TimeLimitMs);
    const QJSValue value = engine->Engine->evaluate(Expression);
    const bool stopped = engine->Watchdog->Disarm();
    // After Disarm the thread can no longer fire, so this reset holds and the engine can run the
    // next script.
    engine->Engine->setInterrupted(false);
    Value->clear();
    // Tested before the error, because an interrupted evaluation itself comes back as an error
    // value.
    if (stopped)
        return TyJavaScriptOutcome::joStopped;
    if (value.isError()) {
        *Value = value.property(QStringLiteral("message")).toString();
        return TyJavaScriptOutcome::joError;
    }
    if (!value.isUndefined() && !value.isNull())
        *Value = value.toString();
    return TyJavaScriptOutcome::joValue;
}

} // namespace

// The unmangled, exported name must equal cJavaScriptEntryName, by which the host looks it up. The
// functions stand in the order of the fields of TyJavaScriptEntry.
extern "C" __attribute__((visibility("default"))) TyJavaScriptEntry TarnwickJavaScriptOpen() {
    return {&Create, &Destroy, &Eval};
}
