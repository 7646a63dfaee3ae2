#pragma once
// What every native method of the bridge classes shares: the guard that
// turns any exception of the program into a Java exception (nothing unwinds
// through a JNI frame), the table that gives Java handles instead of
// addresses, and the base of the bridge factories.

#include "XMLProcessor/JavaEnv_y.h"

#include <functional>
#include <utility>

// Raised inside a native to throw a Java exception of the named class
// ("java/io/IOException") with the message.
class CyJavaThrow : public QuintleException {
public:
    CyJavaThrow(const char *ClassName, const QString &Message) : QuintleException(Message), _ClassName(ClassName) {}
    const char *getClassName() const { return _ClassName; }

private:
    const char *_ClassName;
};

// Makes the exception that E stands for pending in Env.
void JavaThrowFromException(JNIEnv *Env, std::exception_ptr E) noexcept;

// Runs Work; any exception becomes a pending Java exception and the result
// is Fallback.
template <class R, class F> R JavaNative(JNIEnv *Env, R Fallback, F &&Work) noexcept {
    try {
        return std::forward<F>(Work)();
    } catch (...) {
        JavaThrowFromException(Env, std::current_exception());
        return Fallback;
    }
}
template <class F> void JavaNativeVoid(JNIEnv *Env, F &&Work) noexcept {
    try {
        std::forward<F>(Work)();
    } catch (...) {
        JavaThrowFromException(Env, std::current_exception());
    }
}

// Program objects handed to Java by handle. A handle is a table entry that is
// never reused; a handle that is not (or no longer) in the table raises
// java.io.IOException, so a second close or a call after close cannot reach
// a freed object. An entry holds a reference to its object.
struct TyJavaHandles {
    static jlong Add(const Ref<IyObject> &Object);
    // The object as T; raises when the handle is not open or not a T.
    static Ref<IyObject> Get(jlong Handle);
    template <class T> static Ref<T> Get(jlong Handle) {
        Ref<T> object = Get(Handle).as<T>();
        if (!object)
            throw CyJavaThrow("java/io/IOException", NotOpenMessage());
        return object;
    }
    // Takes the entry out and gives its object back; raises when not open.
    static Ref<IyObject> Remove(jlong Handle);
    static bool IsOpen(jlong Handle);
    static QString NotOpenMessage();
};

// A bridge object whose handle entry lives as long as the wrapper: the entry
// goes when the program drops the Java object it made for one call.
class CyJavaHandleObject : public CyJavaObject {
public:
    CyJavaHandleObject(jobject ID, jlong Handle) : CyJavaObject(ID, false), _Handle(Handle) {}
    ~CyJavaHandleObject() override;
    jlong getHandle() const { return _Handle; }

private:
    jlong _Handle;
};

// Raises java.lang.IndexOutOfBoundsException unless 0 <= Index < Count.
void JavaCheckIndex(jint Index, jint Count);
// Raises java.lang.NullPointerException for no array and
// java.lang.IndexOutOfBoundsException unless [Off, Off + Len) lies in it.
void JavaCheckArrayRange(JNIEnv *Env, jbyteArray Array, jint Off, jint Len);

// The base of the bridge factories: the Java class, looked up through the
// class loader and held globally, with the factory's natives registered.
class CyJavaBridgeFactory : public CyObject {
protected:
    CyJavaBridgeFactory(const char *ClassName, const JNINativeMethod *Natives = nullptr, int Count = 0);
    Ref<IyJavaObject> NewJavaObject(const char *Signature, const jvalue *Args);
    // A Java object made with "(J)V" on a new handle entry of Object. Owned:
    // the entry is the Java object's until its close native takes it out.
    // Lent: the entry lives as long as the returned wrapper (one Java call).
    Ref<IyJavaObject> NewJavaObjectOwningHandle(const Ref<IyObject> &Object);
    Ref<IyJavaObject> NewJavaObjectLendingHandle(const Ref<IyObject> &Object);
    Ref<IyJavaClass> _Class;

private:
    Ref<IyJavaObject> NewJavaObjectOnHandle(jlong Handle);
};

// Text arguments of the bridges, as Java strings (CR LF -> LF).
Ref<IyJavaString> JavaText(const QString &S);
// A Java string argument of a native as program text; null gives "".
QString ProgramText(JNIEnv *Env, jstring S);
// The file-not-found message: the display form of URL and the system's
// text for a missing file; the not-valid message of a reference.
QString JavaFileNotFoundMessage(const QString &URL);
QString JavaMalformedURLMessage(const QString &URL);

// The process-wide instance of a bridge factory, made on first use (the
// start makes every one) and released when the VM is finalised.
template <class I, class C> Ref<I> JavaFactoryInstance() {
    static Ref<I> instance;
    if (!instance) {
        instance = New<C>();
        JavaReleaseAtFinalize([] { instance = nullptr; });
    }
    return instance;
}

// A failing input source or LS input: Construct gets the failing stream,
// "UTF-8" and Text as its three arguments.
Ref<IyJavaObject> JavaFailingSource(const std::function<Ref<IyJavaObject>(const jvalue *)> &Construct,
                                    const Ref<IyJavaObject> &Stream, const QString &Text);
