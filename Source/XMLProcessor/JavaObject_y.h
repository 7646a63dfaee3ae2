#pragma once
// Wrappers that own exactly one JNI reference each and delete it when the
// last program reference goes. A local reference belongs to the thread that
// made it; a global one may be used and released on any attached thread.

#include "Collections/Quintle_y.h"
#include "XMLProcessor/JNI_y.h"

class IyJavaClass;

class IyJavaObject : public virtual IyObject {
public:
    // New references to the same object, owned by the caller.
    virtual jobject NewGlobalRef() = 0;
    virtual jobject NewLocalRef() = 0;
    // The owned reference itself, lent; null stands for Java null.
    virtual jobject getID() = 0;
    virtual Ref<IyJavaClass> getClass_() = 0;
};

// The reference an argument passes: Java null for none.
inline jobject JavaID(const Ref<IyJavaObject> &Object) { return Object ? Object->getID() : nullptr; }

class IyJavaClass : public virtual IyJavaObject {
public:
    virtual QString getName() = 0;
};

class IyJavaString : public virtual IyJavaObject {};
class IyJavaThrowable : public virtual IyJavaObject {};

class CyJavaObject : public CyObject, public virtual IyJavaObject {
public:
    CyJavaObject(jobject ID, bool IsGlobalRef);
    ~CyJavaObject() override;
    jobject NewGlobalRef() override;
    jobject NewLocalRef() override;
    jobject getID() override { return _ID; }
    Ref<IyJavaClass> getClass_() override;

private:
    jobject _ID;
    bool _IsGlobalRef;
};

class CyJavaClass : public CyJavaObject, public virtual IyJavaClass {
public:
    using CyJavaObject::CyJavaObject;
    QString getName() override;
};

class CyJavaString : public CyJavaObject, public virtual IyJavaString {
public:
    using CyJavaObject::CyJavaObject;
};

class CyJavaThrowable : public CyJavaObject, public virtual IyJavaThrowable {
public:
    using CyJavaObject::CyJavaObject;
};

// The base of the wrappers that answer MSXML-shaped interfaces; late-bound
// calls on them are internal errors.
class CyJavaAutoObject : public CyAutoObject, public virtual IyJavaObject {
public:
    CyJavaAutoObject(jobject ID, bool IsGlobalRef);
    ~CyJavaAutoObject() override;
    jobject NewGlobalRef() override;
    jobject NewLocalRef() override;
    jobject getID() override { return _ID; }
    Ref<IyJavaClass> getClass_() override;

private:
    jobject _ID;
    bool _IsGlobalRef;
};

// A global reference to the object of Object, in a new wrapper.
Ref<IyJavaObject> JavaGlobalObject(const Ref<IyJavaObject> &Object);
