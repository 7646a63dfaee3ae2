#include "XMLProcessor/TarnwickNamespaceContextFactory_y.h"

#include "XMLProcessor/JavaNative_y.h"

namespace {

// The two lookups the Java class never makes: a call is refused in Java.
jstring JNICALL GetPrefix(JNIEnv *Env, jclass, jlong, jstring) {
    return JavaNative(Env, jstring(nullptr),
                      []() -> jstring { throw CyJavaThrow("java/lang/UnsupportedOperationException", QString()); });
}
jobject JNICALL GetPrefixes(JNIEnv *Env, jclass, jlong, jstring) {
    return JavaNative(Env, jobject(nullptr),
                      []() -> jobject { throw CyJavaThrow("java/lang/UnsupportedOperationException", QString()); });
}

const JNINativeMethod cNamespaceContextNatives[] = {
    {const_cast<char *>("TarnwickNamespaceContext_getCount"), const_cast<char *>("(J)I"),
     reinterpret_cast<void *>(&TarnwickNamespaceContext_getCount)},
    {const_cast<char *>("TarnwickNamespaceContext_getNamespaceURI"),
     const_cast<char *>("(JLjava/lang/String;)Ljava/lang/String;"),
     reinterpret_cast<void *>(&TarnwickNamespaceContext_getNamespaceURI)},
    {const_cast<char *>("TarnwickNamespaceContext_getNamespaceURIByIndex"),
     const_cast<char *>("(JI)Ljava/lang/String;"),
     reinterpret_cast<void *>(&TarnwickNamespaceContext_getNamespaceURIByIndex)},
    {const_cast<char *>("TarnwickNamespaceContext_getPrefix"),
     const_cast<char *>("(JLjava/lang/String;)Ljava/lang/String;"), reinterpret_cast<void *>(&GetPrefix)},
    {const_cast<char *>("TarnwickNamespaceContext_getPrefixByIndex"), const_cast<char *>("(JI)Ljava/lang/String;"),
     reinterpret_cast<void *>(&TarnwickNamespaceContext_getPrefixByIndex)},
    {const_cast<char *>("TarnwickNamespaceContext_getPrefixes"),
     const_cast<char *>("(JLjava/lang/String;)Ljava/util/Iterator;"), reinterpret_cast<void *>(&GetPrefixes)},
};

jstring Text(const QString &S) { return static_cast<jstring>(JavaText(S)->NewLocalRef()); }

} // namespace

class CyTarnwickNamespaceContextFactory : public CyJavaBridgeFactory, public virtual IyTarnwickNamespaceContextFactory {
public:
    CyTarnwickNamespaceContextFactory()
        : CyJavaBridgeFactory("TarnwickNamespaceContext", cNamespaceContextNatives, 6) {}

    Ref<IyJavaObject> CreateJavaTarnwickNamespaceContext(const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) override {
        return NewJavaObjectLendingHandle(XMLPrefixMappings);
    }
};

Ref<IyTarnwickNamespaceContextFactory> TarnwickNamespaceContextFactory() {
    return JavaFactoryInstance<IyTarnwickNamespaceContextFactory, CyTarnwickNamespaceContextFactory>();
}

jint JNICALL TarnwickNamespaceContext_getCount(JNIEnv *Env, jclass, jlong XMLPrefixMappingsID) {
    return JavaNative(Env, jint(0),
                      [&] { return jint(TyJavaHandles::Get<IyXMLPrefixMappings>(XMLPrefixMappingsID)->getCount()); });
}

jstring JNICALL TarnwickNamespaceContext_getNamespaceURI(JNIEnv *Env, jclass, jlong XMLPrefixMappingsID,
                                                         jstring Prefix) {
    return JavaNative(Env, jstring(nullptr), [&] {
        const Ref<IyXMLPrefixMappings> mappings = TyJavaHandles::Get<IyXMLPrefixMappings>(XMLPrefixMappingsID);
        return Text(mappings->getNamespaceURIByPrefix(ProgramText(Env, Prefix)));
    });
}

jstring JNICALL TarnwickNamespaceContext_getNamespaceURIByIndex(JNIEnv *Env, jclass, jlong XMLPrefixMappingsID,
                                                                jint JavaIndex) {
    return JavaNative(Env, jstring(nullptr), [&] {
        const Ref<IyXMLPrefixMappings> mappings = TyJavaHandles::Get<IyXMLPrefixMappings>(XMLPrefixMappingsID);
        JavaCheckIndex(JavaIndex, mappings->getCount());
        return Text(mappings->getNamespaceURIs(JavaIndex));
    });
}

jstring JNICALL TarnwickNamespaceContext_getPrefixByIndex(JNIEnv *Env, jclass, jlong XMLPrefixMappingsID,
                                                          jint JavaIndex) {
    return JavaNative(Env, jstring(nullptr), [&] {
        const Ref<IyXMLPrefixMappings> mappings = TyJavaHandles::Get<IyXMLPrefixMappings>(XMLPrefixMappingsID);
        JavaCheckIndex(JavaIndex, mappings->getCount());
        return Text(mappings->getPrefixes(JavaIndex));
    });
}
