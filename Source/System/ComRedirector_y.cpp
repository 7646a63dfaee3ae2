#include "System/ComRedirector_y.h"

#include <QHash>

#include <mutex>

namespace {

class CyComRedirector : public CyObject, public virtual IyComRedirector {
public:
    void RegisterClassObject(const QUuid &ClassID, const Ref<IyClassFactory> &Factory) override {
        std::lock_guard<std::mutex> lock(_Lock);
        _Classes.insert(ClassID, Factory);
    }
    void RevokeClassObject(const QUuid &ClassID) override {
        std::lock_guard<std::mutex> lock(_Lock);
        _Classes.remove(ClassID);
    }
    Ref<IyClassFactory> GetClassObject(const QUuid &ClassID) override {
        std::lock_guard<std::mutex> lock(_Lock);
        return _Classes.value(ClassID);
    }
    int32_t CreateInstance(const QUuid &ClassID, Ref<IyObject> &Object) override {
        Object = nullptr;
        const Ref<IyClassFactory> factory = GetClassObject(ClassID);
        if (!factory)
            return COM_REGDB_E_CLASSNOTREG;
        Object = factory->CreateInstance();
        return Object ? COM_S_OK : COM_E_FAIL;
    }
    void BeginAvoidCrashDuringFileDialog() override {}
    void EndAvoidCrashDuringFileDialog() override {}

private:
    // Creation may be asked for from any thread.
    std::mutex _Lock;
    QHash<QUuid, Ref<IyClassFactory>> _Classes;
};

} // namespace

Ref<IyComRedirector> ComRedirector() {
    static const Ref<IyComRedirector> redirector = New<CyComRedirector>();
    return redirector;
}

void RequireClassObject(const QUuid &ClassID) {
    if (!ComRedirector()->GetClassObject(ClassID))
        throw CyShouldNeverHappenException();
}
