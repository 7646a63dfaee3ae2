#include "XMLProcessor/TarnwickProcessorFactory_y.h"

#include "XMLProcessor/JavaNative_y.h"

CyTarnwickProcessorFactory::CyTarnwickProcessorFactory() {
    const Ref<IyJavaEnv> env = JavaEnv();
    const Ref<IyJavaClass> cls = env->FindClass(QStringLiteral("TarnwickProcessorFactory"));
    _Factory = JavaGlobalObject(env->NewObjectA(cls, env->GetMethodID(cls, "<init>", "()V"), nullptr));
}

Ref<IyJavaObject> CyTarnwickProcessorFactory::Create(const char *Method) {
    const Ref<IyJavaEnv> env = JavaEnv();
    const jmethodID id = env->GetMethodID(_Factory->getClass_(), Method, "()Ljava/lang/Object;");
    return JavaGlobalObject(env->CallObjectMethodA(_Factory, id, nullptr));
}

Ref<IyJavaObject> CyTarnwickProcessorFactory::CreateJingXMLProcessor() { return Create("newJingXMLProcessor"); }
Ref<IyJavaObject> CyTarnwickProcessorFactory::CreateXercesXMLProcessor() { return Create("newXercesXMLProcessor"); }
Ref<IyJavaObject> CyTarnwickProcessorFactory::CreateTrangProcessor() { return Create("newTrangProcessor"); }
Ref<IyJavaObject> CyTarnwickProcessorFactory::CreateSaxonHEXOMProcessor() { return Create("newSaxonHEXOMProcessor"); }
Ref<IyJavaObject> CyTarnwickProcessorFactory::CreateSaxonHEXPathProcessor() {
    return Create("newSaxonHEXPathProcessor");
}
Ref<IyJavaObject> CyTarnwickProcessorFactory::CreateSaxonHEXSLTProcessor() { return Create("newSaxonHEXSLTProcessor"); }

Ref<IyTarnwickProcessorFactory> JavaProcessorFactory() {
    return JavaFactoryInstance<IyTarnwickProcessorFactory, CyTarnwickProcessorFactory>();
}
