/*
 * Delays making a processor's Java object until something asks for it, then keeps it. The
 * processor information answers the plain name by itself and goes to the engine only for the name
 * with version.
 */
#include "XMLProcessor/JavaEngine_y.h"

#include "XMLProcessor/JavaXMLProcessor_y.h"

Ref<IyJavaObject> TyJavaEngine::get() {
    // Held while _Make runs, so a second thread waits and gets the same object. _Make must not
    // call get() on this engine, as the mutex is not recursive.
    const std::lock_guard lock(_Lock);
    if (!_Object)
        _Object = _Make();
    return _Object;
}

namespace {

class CyJavaEngineProcessorInfo : public CyObject, public virtual IyProcessorInfo {
public:
    CyJavaEngineProcessorInfo(const std::shared_ptr<TyJavaEngine> &Engine, const QString &Name)
        : _Engine(Engine), _Name(Name) {}
    QString getName() override { return _Name; }
    QString getNameWithVersion() override {
        const std::lock_guard lock(_Lock);
        if (!_Info)
            _Info = JavaProcessorInfo(_Engine->get(), _Name);
        return _Info->getNameWithVersion();
    }

private:
    // The engine, not its processor: the processor holds this information.
    const std::shared_ptr<TyJavaEngine> _Engine;
    const QString _Name;
    std::mutex _Lock;
    Ref<IyProcessorInfo> _Info;
};

} // namespace

Ref<IyProcessorInfo> JavaEngineProcessorInfo(const std::shared_ptr<TyJavaEngine> &Engine, const QString &Name) {
    return New<CyJavaEngineProcessorInfo>(Engine, Name);
}
