#pragma once
// The JNI declarations. jni.h names the invocation interface's type JavaVM,
// which is the program's accessor of the one virtual machine; the type is
// seen here as JNIJavaVM instead. Include jni.h only through this header.

#define JavaVM JNIJavaVM
#include <jni.h>
#undef JavaVM

enum class JObjectRefType {
    JNIInvalidRefType = 0,
    JNILocalRefType = 1,
    JNIGlobalRefType = 2,
    JNIWeakGlobalRefType = 3
};
