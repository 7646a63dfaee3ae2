/*
 * Hosts script evaluation on an engine that lives in a separately loaded module. The constructor
 * gets the module's function table, loaded once per process, and asks it for an engine bound to
 * this object's output collector. Eval passes the variables as two parallel lists and turns the
 * outcome into one string. An engine that cannot be prepared raises, whereas a failing script is
 * reported in the returned text.
 */
#include "System/JavaScript_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ProgramModule_y.h"
#include "Collections/ResourceStrings_y.h"
#include "System/JavaScript_y_Engine.h"

#include <QFileInfo>

#include <atomic>

static const ResourceString SJavaScriptStopped("JavaScript_y", "The script was stopped after running for %1 seconds.");
static const ResourceString SJavaScriptNoEngine("JavaScript_y", "The script engine could not be prepared: %1");

static std::atomic<int32_t> JavaScriptTimeLimit{10000};

void CyJavaScript::SetTimeLimit(int32_t Milliseconds) { JavaScriptTimeLimit = Milliseconds; }
int32_t CyJavaScript::getTimeLimit() { return JavaScriptTimeLimit; }

namespace {

struct TyLoadedEngine {
    TyJavaScriptEntry Entry{};
    QString Error;
};

// An engine's threads and objects run the module's code to the end of the
// process.
const TyLoadedEngine &LoadedEngine() {
    // The static is initialized once even when threads arrive together. A failed load is kept as
    // well: later constructors raise with the same reason and do not try again.
    static const TyLoadedEngine loaded = [] {
        TyLoadedEngine result;
        const QString file = QLatin1String(cJavaScriptModuleFile);
        QString reason;
        auto open = reinterpret_cast<TyJavaScriptOpen>(ProgramModuleEntry(file, cJavaScriptEntryName, &reason));
        if (!open)
            result.Error = ProgramModulePath(file) + QStringLiteral(": ") + reason;
        else
            result.Entry = open();
        return result;
    }();
    return loaded;
}

} // namespace

CyJavaScript::CyJavaScript() : _Output(New<CyJavaScriptOutput>()) {
    const TyLoadedEngine &loaded = LoadedEngine();
    if (!loaded.Entry.Create)
        throw QuintleException(SJavaScriptNoEngine.get().arg(loaded.Error));
    QString error;
    _Engine = loaded.Entry.Create(_Output.get(), &error);
    if (!_Engine)
        throw QuintleException(SJavaScriptNoEngine.get().arg(error));
}

CyJavaScript::~CyJavaScript() {
    // The member _Output is released only after this body, so the engine goes while the object it
    // borrows still exists.
    if (_Engine)
        LoadedEngine().Entry.Destroy(_Engine);
}

QString CyJavaScript::Eval(const QString &Expression, const Ref<IyFastStringAssoc> &Variables) {
    QStringList names, values;
    if (Variables)
        for (int32_t i = 0; i < Variables->getCount(); ++i) {
            names << Variables->getIDs(i);
            values << Variables->getValuesByIndex(i);
        }
    // The output object serves every evaluation of this host, so the previous script's text must
    // go first.
    _Output->clear();
    QString value;
    switch (LoadedEngine().Entry.Eval(_Engine, Expression, names, values, JavaScriptTimeLimit.load(), &value)) {
    case TyJavaScriptOutcome::joStopped:
        // The limit is worded in seconds: 10000 gives "10" and 1500 gives "1.5".
        return QStringLiteral("ERROR: ") +
               SJavaScriptStopped.get().arg(QString::number(JavaScriptTimeLimit.load() / 1000.0));
    case TyJavaScriptOutcome::joError:
        return QStringLiteral("ERROR: ") + value;
    case TyJavaScriptOutcome::joValue:
        break;
    }
    return _Output->getText() + value;
}
