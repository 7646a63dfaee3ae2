#pragma once
// Opens a URL for Java the way the program does ("TarnwickRedirector"):
// editor buffers, the cache and every file system. A base names the
// resource that refers to the URL, and the open passes the origin check
// against it; an empty base stands for a URL the program named or checked
// itself. The answer is never null.

#include "XMLProcessor/JavaObject_y.h"

class IyTarnwickRedirectorFactory : public virtual IyObject {
public:
    virtual Ref<IyJavaObject> CreateJavaTarnwickRedirector() = 0;
};

Ref<IyTarnwickRedirectorFactory> TarnwickRedirectorFactory();

jobject JNICALL TarnwickRedirector_open(JNIEnv *Env, jclass JavaSelf, jstring JavaBaseURL, jstring JavaURL);
