#pragma once
// A prefix mapping set read from Java ("TarnwickNamespaceContext") while one
// Java call runs; an unbound prefix gives the empty string, never null.

#include "XML/XMLPrefixMappings_y.h"
#include "XMLProcessor/JavaObject_y.h"

class IyTarnwickNamespaceContextFactory : public virtual IyObject {
public:
    virtual Ref<IyJavaObject> CreateJavaTarnwickNamespaceContext(const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) = 0;
};

Ref<IyTarnwickNamespaceContextFactory> TarnwickNamespaceContextFactory();

jint JNICALL TarnwickNamespaceContext_getCount(JNIEnv *Env, jclass JavaSelf, jlong XMLPrefixMappingsID);
jstring JNICALL TarnwickNamespaceContext_getNamespaceURI(JNIEnv *Env, jclass JavaSelf, jlong XMLPrefixMappingsID,
                                                         jstring Prefix);
jstring JNICALL TarnwickNamespaceContext_getNamespaceURIByIndex(JNIEnv *Env, jclass JavaSelf, jlong XMLPrefixMappingsID,
                                                                jint JavaIndex);
jstring JNICALL TarnwickNamespaceContext_getPrefixByIndex(JNIEnv *Env, jclass JavaSelf, jlong XMLPrefixMappingsID,
                                                          jint JavaIndex);
