#include "System/JavaScript_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ProgramLayout_y.h"
#include "Collections/ResourceStrings_y.h"
#include "System/JavaScript_y_Engine.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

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

// The module lies in the program's library folder and stays loaded to the end of the
// process: an engine's threads and objects run its code.
const TyLoadedEngine &LoadedEngine() {
    static const TyLoadedEngine loaded = [] {
        TyLoadedEngine result;
        const QString path = ProgramModulePath(QLatin1String(cJavaScriptModuleFile));
        void *handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        auto open = handle ? reinterpret_cast<TyJavaScriptOpen>(::dlsym(handle, cJavaScriptEntryName)) : nullptr;
        if (!open)
            result.Error = path + QStringLiteral(": ") + QString::fromLocal8Bit(::dlerror());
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
    _Output->clear();
    QString value;
    switch (LoadedEngine().Entry.Eval(_Engine, Expression, names, values, JavaScriptTimeLimit.load(), &value)) {
    case TyJavaScriptOutcome::joStopped:
        return QStringLiteral("ERROR: ") +
               SJavaScriptStopped.get().arg(QString::number(JavaScriptTimeLimit.load() / 1000.0));
    case TyJavaScriptOutcome::joError:
        return QStringLiteral("ERROR: ") + value;
    case TyJavaScriptOutcome::joValue:
        break;
    }
    return _Output->getText() + value;
}
