/*
 * Looks up the registry through one process-wide hook, asked anew on each call, so a hook
 * installed later takes effect at the next call.
 */
#include "XMLProcessor/XPathCodeCompletor_y.h"

namespace {

class CyNilXPathCodeCompletors : public CyObject, public virtual IyXPathCodeCompletors {
public:
    Ref<IyXPathCodeCompletor> FindByNamespace(const QString &, const QString &, const QString &) override {
        return nullptr;
    }
};

TyXPathCodeCompletorsHook &Hook() {
    static TyXPathCodeCompletorsHook hook;
    return hook;
}

} // namespace

void SetXPathCodeCompletorsHook(TyXPathCodeCompletorsHook Hook_) { Hook() = std::move(Hook_); }

Ref<IyXPathCodeCompletors> XPathCodeCompletors() {
    if (Hook())
        if (Ref<IyXPathCodeCompletors> completors = Hook()())
            return completors;
    // Reached when no hook is set or the hook returned null.
    static const Ref<IyXPathCodeCompletors> nil = New<CyNilXPathCodeCompletors>();
    return nil;
}
