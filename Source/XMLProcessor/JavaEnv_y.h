#pragma once
// The checked JNI of the calling thread. Every call is followed by a check
// for a pending Java exception: during the start of the VM it ends the
// process with the fatal report; afterwards it clears the exception and
// raises CyJavaException with the throwable's text and Java stack frames.
// References that a call returns come back wrapped (local references).
// Holds only the thread's JNIEnv: kept per thread while it stays attached,
// never handed to another thread. The functions the program uses are
// offered; the rest of the JNI table is not.

#include "XMLProcessor/JavaObject_y.h"
#include "XMLProcessor/Java_y.h"

class IyJavaEnv : public virtual IyObject {
public:
    virtual jint GetVersion() = 0;
    // Through the program's class loader; names with dots ("org.w3c.dom.Node").
    virtual Ref<IyJavaClass> FindClass(const QString &Name) = 0;
    // The plain JNI lookup, for the start before the class loader exists.
    virtual Ref<IyJavaClass> FindClass_STARTUP_(const QString &Name) = 0;
    // Both leave the exception pending for Java; the JNI result is returned.
    virtual jint Throw(jthrowable Throwable) = 0;
    virtual jint ThrowNew(const Ref<IyJavaClass> &Class_, const char *Message_) = 0;
    virtual jthrowable ExceptionOccurred() = 0;
    virtual void ExceptionClear() = 0;
    virtual jobject NewGlobalRef(jobject Object_) = 0;
    virtual void DeleteGlobalRef(jobject Object_) = 0;
    virtual void DeleteLocalRef(jobject Object_) = 0;
    virtual jobject NewLocalRef(jobject Object_) = 0;
    virtual Ref<IyJavaObject> NewObjectA(const Ref<IyJavaClass> &Class_, jmethodID MethodID, const jvalue *Args) = 0;
    virtual Ref<IyJavaClass> GetObjectClass(const Ref<IyJavaObject> &Object_) = 0;
    virtual bool IsInstanceOf(const Ref<IyJavaObject> &Object_, const Ref<IyJavaClass> &Class_) = 0;
    virtual jmethodID GetMethodID(const Ref<IyJavaClass> &Class_, const char *Name, const char *Signature) = 0;
    virtual Ref<IyJavaObject> CallObjectMethodA(const Ref<IyJavaObject> &Object_, jmethodID MethodID,
                                                const jvalue *Args) = 0;
    virtual bool CallBooleanMethodA(const Ref<IyJavaObject> &Object_, jmethodID MethodID, const jvalue *Args) = 0;
    virtual jint CallIntMethodA(const Ref<IyJavaObject> &Object_, jmethodID MethodID, const jvalue *Args) = 0;
    virtual jshort CallShortMethodA(const Ref<IyJavaObject> &Object_, jmethodID MethodID, const jvalue *Args) = 0;
    virtual jlong CallLongMethodA(const Ref<IyJavaObject> &Object_, jmethodID MethodID, const jvalue *Args) = 0;
    virtual void CallVoidMethodA(const Ref<IyJavaObject> &Object_, jmethodID MethodID, const jvalue *Args) = 0;
    virtual jmethodID GetStaticMethodID(const Ref<IyJavaClass> &Class_, const char *Name, const char *Signature) = 0;
    virtual Ref<IyJavaObject> CallStaticObjectMethodA(const Ref<IyJavaClass> &Class_, jmethodID MethodID,
                                                      const jvalue *Args) = 0;
    virtual jint CallStaticIntMethodA(const Ref<IyJavaClass> &Class_, jmethodID MethodID, const jvalue *Args) = 0;
    virtual bool CallStaticBooleanMethodA(const Ref<IyJavaClass> &Class_, jmethodID MethodID, const jvalue *Args) = 0;
    virtual jlong CallStaticLongMethodA(const Ref<IyJavaClass> &Class_, jmethodID MethodID, const jvalue *Args) = 0;
    virtual void CallStaticVoidMethodA(const Ref<IyJavaClass> &Class_, jmethodID MethodID, const jvalue *Args) = 0;
    virtual Ref<IyJavaString> NewString(const jchar *Unicode, jsize Length) = 0;
    virtual jsize GetStringLength(const Ref<IyJavaString> &String_) = 0;
    virtual jsize GetArrayLength(jarray Array_) = 0;
    virtual Ref<IyJavaObject> GetObjectArrayElement(jobjectArray Array_, jsize Index) = 0;
    virtual jbyteArray NewByteArray(jsize Length) = 0;
    virtual void GetByteArrayRegion(jbyteArray Array_, jsize Start, jsize Length, jbyte *Buffer) = 0;
    virtual void SetByteArrayRegion(jbyteArray Array_, jsize Start, jsize Length, const jbyte *Buffer) = 0;
    virtual jint RegisterNatives(const Ref<IyJavaClass> &Class_, const JNINativeMethod *Methods, jint NrOfMethods) = 0;
    virtual void *GetPrimitiveArrayCritical(jarray Array_, jboolean *IsCopy) = 0;
    virtual void ReleasePrimitiveArrayCritical(jarray Array_, void *CArray, jint Mode) = 0;
    virtual JObjectRefType GetObjectRefType(jobject ID) = 0;

    // The check after every call (see above).
    virtual void RaisePendingException() = 0;
    // A string result with its line ends as Java has them; null gives "".
    virtual QString CallMethodToStringWithLF(const Ref<IyJavaObject> &Object_, jmethodID MethodID,
                                             const jvalue *Args) = 0;
    virtual QString CallStaticMethodToStringWithLF(const Ref<IyJavaClass> &Class_, jmethodID MethodID,
                                                   const jvalue *Args) = 0;
    // CR LF becomes LF (a lone CR stays).
    virtual Ref<IyJavaString> StringToJavaString(const QString &S) = 0;
    // Up to the first U+0000; LF becomes CR LF; null gives "".
    virtual QString JavaStringToString(jstring JavaString) = 0;
    // toString() of the object, as JavaStringToString converts it.
    virtual QString JavaObjectToString(const Ref<IyJavaObject> &Object_) = 0;
};

// The environment of the calling thread, which must be attached. It is made
// on the thread's first call and kept: the views call it for every node they
// read. A detach of the thread drops it (the JNIEnv of a later attach is
// another), and so does the start or end of a VM for every thread.
Ref<IyJavaEnv> JavaEnv();
void ForgetJavaEnvOfCurrentThread();
void ForgetJavaEnvOfEveryThread();
Ref<IyJavaObject> JavaObject(jobject ID);
Ref<IyJavaClass> JavaClass(jclass ID);
Ref<IyJavaString> JavaString(jstring ID);
Ref<IyJavaThrowable> JavaThrowable(jthrowable ID);

// The text conversions on their own (no JNI).
QString JavaTextFromProgramText(const QString &S);                     // CR LF -> LF
QString ProgramTextFromJavaText(const QChar *Chars, qsizetype Length); // up to U+0000, LF -> CR LF
