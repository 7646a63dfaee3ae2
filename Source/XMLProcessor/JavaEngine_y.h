#pragma once
// The Java object of a processor's engine, made at its first use: the
// processor managers list, choose and name their processors without the VM,
// so the program's first screen does not wait for it.

#include "XMLProcessor/JavaObject_y.h"
#include "XMLProcessor/ProcessorInfo_y.h"

#include <functional>
#include <memory>
#include <mutex>

class TyJavaEngine {
public:
    explicit TyJavaEngine(std::function<Ref<IyJavaObject>()> Make) : _Make(std::move(Make)) {}
    explicit TyJavaEngine(const Ref<IyJavaObject> &Made) : _Object(Made) {}
    // Made once by the first thread that needs it; a making that raises is
    // tried again at the next need.
    Ref<IyJavaObject> get();

private:
    std::mutex _Lock;
    std::function<Ref<IyJavaObject>()> _Make;
    Ref<IyJavaObject> _Object;
};

// Name at once; the name with version, which the engine's jar gives, when it
// is first asked for.
Ref<IyProcessorInfo> JavaEngineProcessorInfo(const std::shared_ptr<TyJavaEngine> &Engine, const QString &Name);
