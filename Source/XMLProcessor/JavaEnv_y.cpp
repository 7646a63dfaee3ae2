/*
 * Wraps the calling thread's JNIEnv so that a Java exception left by a call surfaces as a C++
 * exception, and converts text between the two sides. JavaEnv() hands out a CyJavaEnv kept per
 * thread; apart from Throw, ThrowNew and ExceptionClear, its JNI calls are followed by
 * RaisePendingException, directly or through Checked and Wrapped. The throwable is described with
 * raw JNI, because checked calls there would re-enter the check. A kept environment is replaced
 * once its thread forgets it or the era counter moves on.
 */
#include "XMLProcessor/JavaEnv_y.h"

#include <QStringView>

#include <atomic>

namespace {

// Raw JNI, for describing a throwable: a failure here (another throwable,
// say while memory is short) is cleared and leaves the text shorter.
QString RawToString(JNIEnv *Env, jobject Object) {
    if (!Object)
        return QString();
    QString text;
    jclass cls = Env->GetObjectClass(Object);
    // A failed lookup gives a null ID and leaves a Java exception pending, so the call below is
    // skipped and the clearing after it covers both cases.
    jmethodID id = cls ? Env->GetMethodID(cls, "toString", "()Ljava/lang/String;") : nullptr;
    jstring s = id ? static_cast<jstring>(Env->CallObjectMethod(Object, id)) : nullptr;
    // Cleared before the string is read, since JNI allows only a few functions while an exception
    // is pending.
    if (Env->ExceptionCheck())
        Env->ExceptionClear();
    if (s) {
        const jchar *chars = Env->GetStringChars(s, nullptr);
        if (chars) {
            text = ProgramTextFromJavaText(reinterpret_cast<const QChar *>(chars), Env->GetStringLength(s));
            Env->ReleaseStringChars(s, chars);
        }
        Env->DeleteLocalRef(s);
    }
    if (cls)
        Env->DeleteLocalRef(cls);
    if (Env->ExceptionCheck())
        Env->ExceptionClear();
    return text;
}

// The throwable's text, an empty line, then one line per Java stack frame.
QString DescribeThrowable(JNIEnv *Env, jthrowable Throwable) {
    QString text = RawToString(Env, Throwable);
    // Reached when toString() failed or gave nothing, so the report still opens with a name.
    if (text.isEmpty())
        text = QStringLiteral("java.lang.Throwable");
    // Ends the throwable's own line; the frames bring their own leading line break. Text "X" with
    // frames a and b becomes "X", an empty line, "a", "b".
    text += QStringLiteral("\r\n");
    jclass cls = Env->GetObjectClass(Throwable);
    jmethodID id = cls ? Env->GetMethodID(cls, "getStackTrace", "()[Ljava/lang/StackTraceElement;") : nullptr;
    auto frames = id ? static_cast<jobjectArray>(Env->CallObjectMethod(Throwable, id)) : nullptr;
    if (Env->ExceptionCheck())
        Env->ExceptionClear();
    if (frames) {
        const jsize count = Env->GetArrayLength(frames);
        for (jsize i = 0; i < count; ++i) {
            jobject frame = Env->GetObjectArrayElement(frames, i);
            // A failure here ends the listing but keeps the frames gathered so far.
            if (Env->ExceptionCheck()) {
                Env->ExceptionClear();
                break;
            }
            text += QStringLiteral("\r\n") + RawToString(Env, frame);
            // Released in the loop, as a deep stack would otherwise pile up local references until
            // the native call returns.
            Env->DeleteLocalRef(frame);
        }
        Env->DeleteLocalRef(frames);
    }
    if (cls)
        Env->DeleteLocalRef(cls);
    return text;
}

} // namespace

class CyJavaEnv : public CyObject, public virtual IyJavaEnv {
public:
    // JavaVM() may give null, which is treated like a thread that is not attached. Raising here
    // means that a constructed object has a usable _JNIEnv, so the methods do not test it.
    CyJavaEnv() {
        const Ref<IyJavaVM> vm = JavaVM();
        _JNIEnv = vm ? vm->getCurrentJavaEnv() : nullptr;
        if (!_JNIEnv)
            throw QuintleException(QStringLiteral("INTERNAL ERROR: the thread is not attached to the Java VM"));
    }

    jint GetVersion() override { return Checked(_JNIEnv->GetVersion()); }

    // Name goes to the class loader unchanged, with its dots. The wrapper called name must outlive
    // the call, because arg holds only its raw reference.
    Ref<IyJavaClass> FindClass(const QString &Name) override {
        const Ref<IyJavaString> name = StringToJavaString(Name);
        jvalue arg;
        arg.l = name->getID();
        // Wrapped before the check, so the local reference has an owner if the check raises.
        const Ref<IyJavaClass> result = JavaClass(
            static_cast<jclass>(_JNIEnv->CallObjectMethodA(JavaClassLoader()->getID(), JavaLoadClassMethodID(), &arg)));
        RaisePendingException();
        return result;
    }

    // JNI's own FindClass wants slashes, as in "java/lang/String", unlike the dotted names of the
    // method above.
    Ref<IyJavaClass> FindClass_STARTUP_(const QString &Name) override {
        const Ref<IyJavaClass> result = JavaClass(_JNIEnv->FindClass(Name.toUtf8().constData()));
        RaisePendingException();
        return result;
    }

    // No check follows here or in ThrowNew: it would clear the exception just thrown and raise it
    // in C++ instead of leaving it for Java.
    jint Throw(jthrowable Throwable) override { return _JNIEnv->Throw(Throwable); }
    jint ThrowNew(const Ref<IyJavaClass> &Class_, const char *Message_) override {
        return _JNIEnv->ThrowNew(static_cast<jclass>(Class_->getID()), Message_);
    }
    // Does not hand out a throwable: a pending one is cleared and raised as a C++ exception, so a
    // normal return is null and means that nothing was pending.
    jthrowable ExceptionOccurred() override {
        RaisePendingException();
        return nullptr;
    }
    void ExceptionClear() override { _JNIEnv->ExceptionClear(); }
    // The reference comes back raw, so the caller must pass it to DeleteGlobalRef in the end.
    jobject NewGlobalRef(jobject Object_) override { return Checked(_JNIEnv->NewGlobalRef(Object_)); }
    void DeleteGlobalRef(jobject Object_) override {
        _JNIEnv->DeleteGlobalRef(Object_);
        RaisePendingException();
    }
    void DeleteLocalRef(jobject Object_) override {
        _JNIEnv->DeleteLocalRef(Object_);
        RaisePendingException();
    }
    jobject NewLocalRef(jobject Object_) override { return Checked(_JNIEnv->NewLocalRef(Object_)); }

    Ref<IyJavaObject> NewObjectA(const Ref<IyJavaClass> &Class_, jmethodID MethodID, const jvalue *Args) override {
        return Wrapped(JavaObject(_JNIEnv->NewObjectA(Cls(Class_), MethodID, Args)));
    }
    Ref<IyJavaClass> GetObjectClass(const Ref<IyJavaObject> &Object_) override {
        return Wrapped(JavaClass(_JNIEnv->GetObjectClass(Object_->getID())));
    }
    bool IsInstanceOf(const Ref<IyJavaObject> &Object_, const Ref<IyJavaClass> &Class_) override {
        // The comparison is made before Checked runs, but its value reaches the caller only if no
        // exception is pending.
        return Checked(_JNIEnv->IsInstanceOf(Object_->getID(), Cls(Class_)) == JNI_TRUE);
    }
    jmethodID GetMethodID(const Ref<IyJavaClass> &Class_, const char *Name, const char *Signature) override {
        return Checked(_JNIEnv->GetMethodID(Cls(Class_), Name, Signature));
    }
    // Args may be null for a method without parameters, as JavaObjectToString uses it. Otherwise
    // it must hold one jvalue per parameter of the signature with which MethodID was looked up.
    Ref<IyJavaObject> CallObjectMethodA(const Ref<IyJavaObject> &Object_, jmethodID MethodID,
                                        const jvalue *Args) override {
        return Wrapped(JavaObject(_JNIEnv->CallObjectMethodA(Object_->getID(), MethodID, Args)));
    }
    bool CallBooleanMethodA(const Ref<IyJavaObject> &Object_, jmethodID MethodID, const jvalue *Args) override {
        return Checked(_JNIEnv->CallBooleanMethodA(Object_->getID(), MethodID, Args) == JNI_TRUE);
    }
    jint CallIntMethodA(const Ref<IyJavaObject> &Object_, jmethodID MethodID, const jvalue *Args) override {
        return Checked(_JNIEnv->CallIntMethodA(Object_->getID(), MethodID, Args));
    }
    jshort CallShortMethodA(const Ref<IyJavaObject> &Object_, jmethodID MethodID, const jvalue *Args) override {
        return Checked(_JNIEnv->CallShortMethodA(Object_->getID(), MethodID, Args));
    }
    jlong CallLongMethodA(const Ref<IyJavaObject> &Object_, jmethodID MethodID, const jvalue *Args) override {
        return Checked(_JNIEnv->CallLongMethodA(Object_->getID(), MethodID, Args));
    }
    // A void call has no value to pass through Checked, so the check is written out.
    void CallVoidMethodA(const Ref<IyJavaObject> &Object_, jmethodID MethodID, const jvalue *Args) override {
        _JNIEnv->CallVoidMethodA(Object_->getID(), MethodID, Args);
        RaisePendingException();
    }
    jmethodID GetStaticMethodID(const Ref<IyJavaClass> &Class_, const char *Name, const char *Signature) override {
        return Checked(_JNIEnv->GetStaticMethodID(Cls(Class_), Name, Signature));
    }
    Ref<IyJavaObject> CallStaticObjectMethodA(const Ref<IyJavaClass> &Class_, jmethodID MethodID,
                                              const jvalue *Args) override {
        return Wrapped(JavaObject(_JNIEnv->CallStaticObjectMethodA(Cls(Class_), MethodID, Args)));
    }
    jint CallStaticIntMethodA(const Ref<IyJavaClass> &Class_, jmethodID MethodID, const jvalue *Args) override {
        return Checked(_JNIEnv->CallStaticIntMethodA(Cls(Class_), MethodID, Args));
    }
    bool CallStaticBooleanMethodA(const Ref<IyJavaClass> &Class_, jmethodID MethodID, const jvalue *Args) override {
        return Checked(_JNIEnv->CallStaticBooleanMethodA(Cls(Class_), MethodID, Args) == JNI_TRUE);
    }
    jlong CallStaticLongMethodA(const Ref<IyJavaClass> &Class_, jmethodID MethodID, const jvalue *Args) override {
        return Checked(_JNIEnv->CallStaticLongMethodA(Cls(Class_), MethodID, Args));
    }
    void CallStaticVoidMethodA(const Ref<IyJavaClass> &Class_, jmethodID MethodID, const jvalue *Args) override {
        _JNIEnv->CallStaticVoidMethodA(Cls(Class_), MethodID, Args);
        RaisePendingException();
    }
    Ref<IyJavaString> NewString(const jchar *Unicode, jsize Length) override {
        return Wrapped(JavaString(_JNIEnv->NewString(Unicode, Length)));
    }
    jsize GetStringLength(const Ref<IyJavaString> &String_) override {
        return Checked(_JNIEnv->GetStringLength(static_cast<jstring>(String_->getID())));
    }
    jsize GetArrayLength(jarray Array_) override { return Checked(_JNIEnv->GetArrayLength(Array_)); }
    Ref<IyJavaObject> GetObjectArrayElement(jobjectArray Array_, jsize Index) override {
        return Wrapped(JavaObject(_JNIEnv->GetObjectArrayElement(Array_, Index)));
    }
    jbyteArray NewByteArray(jsize Length) override { return Checked(_JNIEnv->NewByteArray(Length)); }
    // Start and Length are not tested here: a range outside the array makes Java raise
    // ArrayIndexOutOfBoundsException, which the check turns into a C++ exception. Buffer must have
    // room for Length bytes.
    void GetByteArrayRegion(jbyteArray Array_, jsize Start, jsize Length, jbyte *Buffer) override {
        _JNIEnv->GetByteArrayRegion(Array_, Start, Length, Buffer);
        RaisePendingException();
    }
    void SetByteArrayRegion(jbyteArray Array_, jsize Start, jsize Length, const jbyte *Buffer) override {
        _JNIEnv->SetByteArrayRegion(Array_, Start, Length, Buffer);
        RaisePendingException();
    }
    jint RegisterNatives(const Ref<IyJavaClass> &Class_, const JNINativeMethod *Methods, jint NrOfMethods) override {
        return Checked(_JNIEnv->RegisterNatives(Cls(Class_), Methods, NrOfMethods));
    }
    void *GetPrimitiveArrayCritical(jarray Array_, jboolean *IsCopy) override {
        return Checked(_JNIEnv->GetPrimitiveArrayCritical(Array_, IsCopy));
    }
    void ReleasePrimitiveArrayCritical(jarray Array_, void *CArray, jint Mode) override {
        _JNIEnv->ReleasePrimitiveArrayCritical(Array_, CArray, Mode);
        RaisePendingException();
    }
    // The cast relies on JObjectRefType having the same numbers as JNI's own enumeration.
    JObjectRefType GetObjectRefType(jobject ID) override {
        return Checked(JObjectRefType(_JNIEnv->GetObjectRefType(ID)));
    }

    void RaisePendingException() override {
        jthrowable throwable = _JNIEnv->ExceptionOccurred();
        if (!throwable)
            return;
        // Must come before the description, which calls Java methods and so needs a state with no
        // exception pending. The local reference in throwable stays valid after the clearing.
        _JNIEnv->ExceptionClear();
        const QString text = DescribeThrowable(_JNIEnv, throwable);
        // While the VM starts, the failure takes another exception type that carries only the
        // text.
        if (JavaStarting())
            throw CyJavaTerminateNowException(text);
        // Built before the local reference is deleted, because the constructor is given throwable
        // and needs it to be valid.
        CyJavaException exception(text, throwable);
        _JNIEnv->DeleteLocalRef(throwable);
        throw exception;
    }

    QString CallMethodToStringWithLF(const Ref<IyJavaObject> &Object_, jmethodID MethodID,
                                     const jvalue *Args) override {
        return WithLF(CallObjectMethodA(Object_, MethodID, Args));
    }
    QString CallStaticMethodToStringWithLF(const Ref<IyJavaClass> &Class_, jmethodID MethodID,
                                           const jvalue *Args) override {
        return WithLF(CallStaticObjectMethodA(Class_, MethodID, Args));
    }

    Ref<IyJavaString> StringToJavaString(const QString &S) override {
        // The named copy keeps the buffer alive while NewString reads it, and the length is that
        // of the converted text: "a\r\nb" goes over as 3 characters, not 4.
        const QString text = JavaTextFromProgramText(S);
        return NewString(reinterpret_cast<const jchar *>(text.utf16()), jsize(text.size()));
    }

    QString JavaStringToString(jstring JavaString_) override {
        if (!JavaString_)
            return QString();
        // Chars copies the text and releases the Java buffer before the line ends are converted.
        const QString text = Chars(JavaString_);
        return ProgramTextFromJavaText(text.constData(), text.size());
    }

    QString JavaObjectToString(const Ref<IyJavaObject> &Object_) override {
        // Looked up from the object's own class at each call, so no method ID is kept here.
        const jmethodID id = GetMethodID(GetObjectClass(Object_), "toString", "()Ljava/lang/String;");
        const Ref<IyJavaObject> s = CallObjectMethodA(Object_, id, nullptr);
        return JavaStringToString(static_cast<jstring>(s->getID()));
    }

private:
    // Valid only on the thread that constructed this object, as JNI ties an environment to its
    // thread.
    JNIEnv *_JNIEnv = nullptr;

    // The JNI call is the argument, so it has already run when the check is made; if the check
    // raises, its result is dropped.
    template <class T> T Checked(T Result) {
        RaisePendingException();
        return Result;
    }
    // The reference is owned before the check can raise.
    template <class T> Ref<T> Wrapped(Ref<T> Result) {
        RaisePendingException();
        return Result;
    }
    static jclass Cls(const Ref<IyJavaClass> &Class_) { return static_cast<jclass>(Class_->getID()); }

    // The characters of a string, cut at U+0000, line ends unchanged.
    QString Chars(jstring S) {
        const jchar *chars = _JNIEnv->GetStringChars(S, nullptr);
        // Raises if the characters could not be had, so chars is not read when the call failed
        // with an exception.
        RaisePendingException();
        const jsize length = _JNIEnv->GetStringLength(S);
        QStringView view(reinterpret_cast<const QChar *>(chars), length);
        const qsizetype nul = view.indexOf(QChar(0));
        // The view points into the buffer held by JNI, so toString() must copy the text before the
        // release below.
        QString text = (nul < 0 ? view : view.left(nul)).toString();
        _JNIEnv->ReleaseStringChars(S, chars);
        RaisePendingException();
        return text;
    }
    // Expects the result of a method that returns a String, since the reference is cast without a
    // test. Goes through Chars alone, so LF is not turned into CR LF.
    QString WithLF(const Ref<IyJavaObject> &Result) {
        return Result->getID() ? Chars(static_cast<jstring>(Result->getID())) : QString();
    }
};

namespace {

// Counts the starts and ends of VMs: a kept environment of an older count is
// stale on whichever thread kept it.
std::atomic<uint64_t> GJavaEnvEra{1};

// Set when the thread's kept environment is destroyed at its end: a VM
// destroyed or a thread detached later (a static or another thread-local
// object) finds nothing to drop, and JavaEnv no longer keeps one.
thread_local bool tKeptJavaEnvGone = false;

struct TyKeptJavaEnv {
    Ref<IyJavaEnv> Env;
    // Differs from the counter's first value, 1, so a fresh entry does not pass for a current one.
    uint64_t Era = 0;
    // A destructor's body runs before its members are destroyed, so the flag is already set when
    // Env is released.
    ~TyKeptJavaEnv() { tKeptJavaEnvGone = true; }
};
thread_local TyKeptJavaEnv tKeptJavaEnv;

} // namespace

Ref<IyJavaEnv> JavaEnv() {
    // The thread-local entry is already destroyed at this point and must not be touched, so the
    // caller gets an environment that is not kept.
    if (tKeptJavaEnvGone)
        return New<CyJavaEnv>();
    TyKeptJavaEnv &kept = tKeptJavaEnv;
    // Read before the environment is made. If a VM starts or ends in between, the entry is stored
    // under the older count and the next call replaces it.
    const uint64_t era = GJavaEnvEra.load(std::memory_order_acquire);
    if (kept.Env && kept.Era == era)
        return kept.Env;
    // Raises for a thread that is not attached, keeping nothing.
    Ref<IyJavaEnv> env = New<CyJavaEnv>();
    // Stored only after the construction succeeded; a raise above leaves the former entry with its
    // old count, which still does not match.
    kept.Env = env;
    kept.Era = era;
    return env;
}

// Affects only the entry of the thread that calls it, so it has to run on the thread being
// detached.
void ForgetJavaEnvOfCurrentThread() {
    if (!tKeptJavaEnvGone)
        tKeptJavaEnv.Env = nullptr;
}

void ForgetJavaEnvOfEveryThread() {
    // Other threads' entries cannot be reached from here, so they are made stale instead: with the
    // count going from 3 to 4, a thread that kept an environment under 3 makes a new one at its
    // next JavaEnv(). The calling thread's entry is dropped at once below.
    GJavaEnvEra.fetch_add(1, std::memory_order_acq_rel);
    ForgetJavaEnvOfCurrentThread();
}

// The caller picks the wrapper by the type of the raw reference, casting it first where JNI
// returns a plain jobject, as FindClass does.
Ref<IyJavaObject> JavaObject(jobject ID) { return New<CyJavaObject>(ID, false); }
Ref<IyJavaClass> JavaClass(jclass ID) { return New<CyJavaClass>(ID, false); }
Ref<IyJavaString> JavaString(jstring ID) { return New<CyJavaString>(ID, false); }
Ref<IyJavaThrowable> JavaThrowable(jthrowable ID) { return New<CyJavaThrowable>(ID, false); }

QString JavaTextFromProgramText(const QString &S) {
    QString text = S;
    // Works on a copy, so S keeps its line ends; an LF without a CR before it is left as it is.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString ProgramTextFromJavaText(const QChar *Chars, qsizetype Length) {
    // The view copies nothing, so Chars need only stay valid during this call; the text returned
    // is a copy of its own.
    QStringView view(Chars, Length);
    const qsizetype nul = view.indexOf(QChar(0));
    QString text = (nul < 0 ? view : view.left(nul)).toString();
    // Done after the cut, so nothing behind the first U+0000 is converted. "a\nb" grows from 3
    // characters to 4.
    text.replace(QChar(u'\n'), QStringLiteral("\r\n"));
    return text;
}
