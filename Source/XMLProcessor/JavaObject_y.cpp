#include "XMLProcessor/JavaObject_y.h"

#include "XMLProcessor/JavaEnv_y.h"

namespace {

// Deletes through the calling thread's environment; a thread that is not
// attached (or a VM already gone) has nothing to delete the reference in.
void DeleteRef(jobject ID, bool IsGlobalRef) {
    if (!ID)
        return;
    const Ref<IyJavaVM> vm = JavaVM();
    JNIEnv *env = vm ? vm->getCurrentJavaEnv() : nullptr;
    if (!env)
        return;
    if (IsGlobalRef)
        env->DeleteGlobalRef(ID);
    else
        env->DeleteLocalRef(ID);
}

} // namespace

CyJavaObject::CyJavaObject(jobject ID, bool IsGlobalRef) : _ID(ID), _IsGlobalRef(IsGlobalRef) {}
CyJavaObject::~CyJavaObject() { DeleteRef(_ID, _IsGlobalRef); }
jobject CyJavaObject::NewGlobalRef() { return JavaEnv()->NewGlobalRef(_ID); }
jobject CyJavaObject::NewLocalRef() { return JavaEnv()->NewLocalRef(_ID); }
Ref<IyJavaClass> CyJavaObject::getClass_() { return JavaEnv()->GetObjectClass(Ref<IyJavaObject>(this)); }

QString CyJavaClass::getName() { return JavaEnv()->JavaObjectToString(Ref<IyJavaObject>(this)); }

CyJavaAutoObject::CyJavaAutoObject(jobject ID, bool IsGlobalRef) : _ID(ID), _IsGlobalRef(IsGlobalRef) {}
CyJavaAutoObject::~CyJavaAutoObject() { DeleteRef(_ID, _IsGlobalRef); }
jobject CyJavaAutoObject::NewGlobalRef() { return JavaEnv()->NewGlobalRef(_ID); }
jobject CyJavaAutoObject::NewLocalRef() { return JavaEnv()->NewLocalRef(_ID); }
Ref<IyJavaClass> CyJavaAutoObject::getClass_() { return JavaEnv()->GetObjectClass(Ref<IyJavaObject>(this)); }

Ref<IyJavaObject> JavaGlobalObject(const Ref<IyJavaObject> &Object) {
    return New<CyJavaObject>(Object->NewGlobalRef(), true);
}
