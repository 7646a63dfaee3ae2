#pragma once
// Schema lists of the program read from Java by index while one Java call
// runs ("TarnwickXMLSchemas", "TarnwickRelaxNGSchemas",
// "TarnwickRelaxNCSchemas"). The list is held in a handle entry for as long
// as the program keeps the Java object; an index outside the list raises
// java.lang.IndexOutOfBoundsException, a handle no longer open
// java.io.IOException.

#include "XML/XMLSchemas_y.h"
#include "XMLProcessor/JavaNative_y.h"

// One list kind: I is the list interface, Natives names the class's three
// natives.
template <class I> class CyTarnwickSchemasFactoryOf : public CyJavaBridgeFactory {
public:
    CyTarnwickSchemasFactoryOf(const char *ClassName, const JNINativeMethod *Natives)
        : CyJavaBridgeFactory(ClassName, Natives, 3) {}

    Ref<IyJavaObject> Create(const Ref<I> &Schemas) { return NewJavaObjectLendingHandle(Schemas); }

    static jint JNICALL getCount(JNIEnv *Env, jclass, jlong Handle) {
        return JavaNative(Env, jint(0), [&] { return jint(TyJavaHandles::Get<I>(Handle)->getCount()); });
    }
    static jstring JNICALL getNamespace(JNIEnv *Env, jclass, jlong Handle, jint JavaIndex) {
        return Entry(Env, Handle, JavaIndex, [](const Ref<I> &S, jint Index) { return S->getNamespaceURIs(Index); });
    }
    static jstring JNICALL getURL(JNIEnv *Env, jclass, jlong Handle, jint JavaIndex) {
        return Entry(Env, Handle, JavaIndex, [](const Ref<I> &S, jint Index) { return S->getSchemaURLs(Index); });
    }

private:
    template <class F> static jstring Entry(JNIEnv *Env, jlong Handle, jint Index, F Get) {
        return JavaNative(Env, jstring(nullptr), [&] {
            const Ref<I> schemas = TyJavaHandles::Get<I>(Handle);
            JavaCheckIndex(Index, schemas->getCount());
            return static_cast<jstring>(JavaText(Get(schemas, Index))->NewLocalRef());
        });
    }
};

#define TARNWICK_SCHEMAS_NATIVES(Kind, Interface)                                                                      \
    {const_cast<char *>("Tarnwick" #Kind "Schemas_getCount"), const_cast<char *>("(J)I"),                              \
     reinterpret_cast<void *>(&CyTarnwickSchemasFactoryOf<Interface>::getCount)},                                      \
        {const_cast<char *>("Tarnwick" #Kind "Schemas_getNamespace"), const_cast<char *>("(JI)Ljava/lang/String;"),    \
         reinterpret_cast<void *>(&CyTarnwickSchemasFactoryOf<Interface>::getNamespace)},                              \
    {                                                                                                                  \
        const_cast<char *>("Tarnwick" #Kind "Schemas_getURL"), const_cast<char *>("(JI)Ljava/lang/String;"),           \
            reinterpret_cast<void *>(&CyTarnwickSchemasFactoryOf<Interface>::getURL)                                   \
    }

class IyTarnwickXMLSchemasFactory : public virtual IyObject {
public:
    // Null for a null list.
    virtual Ref<IyJavaObject> CreateJavaTarnwickXMLSchemas(const Ref<IyXMLSchemas> &XMLSchemas) = 0;
};

Ref<IyTarnwickXMLSchemasFactory> TarnwickXMLSchemasFactory();
