/*
 * Makes empty Java trace lists, either bare or wrapped in the program's trace interface; the
 * second form builds on the first.
 */
#include "XMLProcessor/TarnwickXSLTTraceListFactory_y.h"

#include "XMLProcessor/JavaEnv_y.h"
#include "XMLProcessor/JavaNative_y.h"
#include "XMLProcessor/JavaXMLDOM_y.h"

// Derives from the plain object class and not from the bridge factory, as it registers no natives.
class CyTarnwickXSLTTraceListFactory : public CyObject, public virtual IyTarnwickXSLTTraceListFactory {
public:
    Ref<IyJavaObject> CreateJavaTarnwickXSLTTraceList() override {
        const Ref<IyJavaEnv> env = JavaEnv();
        const Ref<IyJavaClass> cls = env->FindClass(QStringLiteral("TarnwickXSLTTraceList"));
        // The constructor takes no arguments, so the argument array may be null.
        return env->NewObjectA(cls, env->GetMethodID(cls, "<init>", "()V"), nullptr);
    }
    Ref<IXMLDOMXSLTTraceList> CreateTarnwickXSLTTraceList() override {
        return WrapJavaXMLDOMXSLTTraceList(CreateJavaTarnwickXSLTTraceList(), false);
    }
};

Ref<IyTarnwickXSLTTraceListFactory> TarnwickXSLTTraceListFactory() {
    return JavaFactoryInstance<IyTarnwickXSLTTraceListFactory, CyTarnwickXSLTTraceListFactory>();
}
