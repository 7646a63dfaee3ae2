#pragma once
// The Java engines' resolver ("TarnwickResolver"): every reference they meet
// is merged, looked up in the catalogs, checked against the origin of the
// resource that names it and opened by the program. The natives answer
// never null: a failure is an object that fails on reading with the
// program's message.

#include "XMLProcessor/JavaObject_y.h"

class IyTarnwickResolverFactory : public virtual IyObject {
public:
    virtual Ref<IyJavaObject> CreateJavaTarnwickResolver(const Ref<IyJavaObject> &JavaErrorWriter) = 0;
};

Ref<IyTarnwickResolverFactory> TarnwickResolverFactory();

jobject JNICALL TarnwickResolver_resolve(JNIEnv *Env, jclass JavaSelf, jstring JavaHRef, jstring JavaBase,
                                         jobject JavaTarnwickResolver, jobject JavaTarnwickErrorWriter);
jobject JNICALL TarnwickResolver_resolveEntity(JNIEnv *Env, jclass JavaSelf, jstring JavaName, jstring JavaPublicID,
                                               jstring JavaBaseURI, jstring JavaSystemID);
jobject JNICALL TarnwickResolver_resolveResource(JNIEnv *Env, jclass JavaSelf, jstring JavaNamespaceURI,
                                                 jstring JavaSystemID, jstring JavaBaseURI);
