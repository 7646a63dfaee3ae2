#include "System/JavaScript_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"

#include <QJSEngine>
#include <QJSValue>
#include <QMetaMethod>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

static const ResourceString SJavaScriptStopped("JavaScript_y", "The script was stopped after running for %1 seconds.");
static const ResourceString SJavaScriptNoEngine("JavaScript_y", "The script engine could not be prepared: %1");

static std::atomic<int32_t> JavaScriptTimeLimit{10000};

void CyJavaScript::SetTimeLimit(int32_t Milliseconds) { JavaScriptTimeLimit = Milliseconds; }
int32_t CyJavaScript::getTimeLimit() { return JavaScriptTimeLimit; }

// One thread per engine that interrupts an evaluation still running when its
// time is up; QJSEngine::setInterrupted may be called from any thread.
struct CyJavaScript::TyWatchdog {
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Armed = false;
    bool Ending = false;
    bool Fired = false;
    int64_t Generation = 0;
    std::thread Thread;

    explicit TyWatchdog(QJSEngine *Engine) {
        Thread = std::thread([this, Engine] {
            std::unique_lock lock(Mutex);
            while (!Ending) {
                if (!Armed) {
                    Changed.wait(lock);
                    continue;
                }
                const int64_t generation = Generation;
                const auto limit = std::chrono::milliseconds(JavaScriptTimeLimit.load());
                if (!Changed.wait_for(lock, limit, [&] { return Ending || !Armed || Generation != generation; })) {
                    Fired = true;
                    Armed = false;
                    Engine->setInterrupted(true);
                }
            }
        });
    }
    ~TyWatchdog() {
        {
            std::lock_guard lock(Mutex);
            Ending = true;
        }
        Changed.notify_all();
        Thread.join();
    }
    void Arm() {
        std::lock_guard lock(Mutex);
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

QJSValue CaseInsensitiveScriptObject(QJSEngine &Engine, QObject *Object) {
    // The name table: the object's own class's invokable methods (not its
    // bases'), keyed by the lower-case name; Get_/Set_ methods make a property.
    QJSValue methods = Engine.newObject();
    QJSValue properties = Engine.newObject();
    const QMetaObject *meta = Object->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Method && method.methodType() != QMetaMethod::Slot)
            continue;
        const QString name = QString::fromLatin1(method.name());
        if (name.startsWith(QLatin1String("Get_")) || name.startsWith(QLatin1String("Set_"))) {
            QJSValue entry = properties.property(name.mid(4).toLower());
            if (!entry.isObject())
                entry = Engine.newObject();
            entry.setProperty(name.left(3).toLower(), name);
            properties.setProperty(name.mid(4).toLower(), entry);
        } else
            methods.setProperty(name.toLower(), name);
    }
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

CyJavaScript::CyJavaScript() : _Engine(std::make_unique<QJSEngine>()) {
    // The engine has no console, file, process or network objects of ours:
    // only the ECMAScript built-ins and the output object.
    _Output = New<CyJavaScriptOutput>();
    QJSValue global = _Engine->globalObject();
    global.setProperty(QStringLiteral("output"), CaseInsensitiveScriptObject(*_Engine, _Output.get()));
    const QJSValue prepared = _Engine->evaluate(QStringLiteral("function write(text){output.write(text)}"));
    if (prepared.isError())
        throw QuintleException(SJavaScriptNoEngine.get().arg(prepared.toString()));
    _Watchdog = std::make_unique<TyWatchdog>(_Engine.get());
}

CyJavaScript::~CyJavaScript() {
    _Watchdog.reset();
    _Engine.reset();
}

QString CyJavaScript::Eval(const QString &Expression, const Ref<IyFastStringAssoc> &Variables) {
    QJSValue global = _Engine->globalObject();
    if (Variables)
        for (int32_t i = 0; i < Variables->getCount(); ++i)
            global.setProperty(Variables->getIDs(i), Variables->getValuesByIndex(i));
    _Output->clear();
    _Engine->setInterrupted(false);
    _Watchdog->Arm();
    const QJSValue value = _Engine->evaluate(Expression);
    const bool stopped = _Watchdog->Disarm();
    _Engine->setInterrupted(false);
    if (stopped)
        return QStringLiteral("ERROR: ") +
               SJavaScriptStopped.get().arg(QString::number(JavaScriptTimeLimit.load() / 1000.0));
    if (value.isError())
        return QStringLiteral("ERROR: ") + value.property(QStringLiteral("message")).toString();
    QString result = _Output->getText();
    if (!value.isUndefined() && !value.isNull())
        result += value.toString();
    return result;
}
