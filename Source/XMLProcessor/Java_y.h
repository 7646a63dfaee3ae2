#pragma once
// The one Java virtual machine of the process: started once, from the module
// list, on a thread of its own with a large stack; the main thread and every
// worker that calls Java attach to it. Failures of the start are fatal; a
// Java exception inside later work is an ordinary exception of the program
// (CyJavaException), which a processor call reports as an error.

#include "Collections/Exception_y.h"
#include "XMLProcessor/JNI_y.h"

#include <functional>

class IyJavaObject;

// What the start needs from the layers above: the program folder (no
// trailing delimiter), the folder of the bridge jar (with one), the fatal
// report, which never returns, and the per-user folder of Trang's copies
// (with a trailing delimiter).
struct TyJavaStartup {
    QString AppPathHome;
    QString AppPathJavaLib;
    std::function<void(const QString &Reason, const QString &StackTrace)> Terminate;
    QString UserPathTrang;
};
void SetJavaStartup(const TyJavaStartup &Startup);
QString JavaUserPathTrang();

class IyJavaVM : public virtual IyObject {
public:
    virtual void AttachCurrentThread() = 0;
    virtual void DetachCurrentThread() = 0;
    // Null for a thread that is not attached.
    virtual JNIEnv *getCurrentJavaEnv() = 0;
};

class CyJavaVM : public CyObject, public virtual IyJavaVM {
public:
    // Returns only with a running VM, to which the calling thread is attached.
    CyJavaVM();
    // Over a VM made apart; attaches the calling thread.
    explicit CyJavaVM(JNIJavaVM *VM);
    ~CyJavaVM() override;
    void AttachCurrentThread() override;
    void DetachCurrentThread() override;
    JNIEnv *getCurrentJavaEnv() override;

    // The libjvm.so to load: JAVA_HOME's, else the JDK found at configure
    // time, else the one the `java` command resolves to.
    static QString JVMLibraryPath();

private:
    JNIJavaVM *_JavaVM = nullptr;
};

// The fatal stop of a failed start: the report, then the process ends.
class CyJavaTerminateNowException : public CyException {
public:
    [[noreturn]] explicit CyJavaTerminateNowException(const QString &ErrorMessage);
};

// A Java throwable that reached the program: its text and Java stack frames,
// and the throwable itself (a global reference), so that a native method can
// hand it back to Java unchanged.
class CyJavaException : public QuintleException {
public:
    CyJavaException(const QString &Text, jthrowable Throwable);
    jthrowable getThrowable() const;

private:
    Ref<IyJavaObject> _Throwable;
};

// The process-wide state; empty before InitializeJava and after FinalizeJava;
// with InitializeJavaOnFirstUse the first call starts the VM.
Ref<IyJavaVM> JavaVM();
Ref<IyJavaObject> JavaClassLoader();
jmethodID JavaLoadClassMethodID();
// True while InitializeJava runs: a Java exception then ends the process.
bool JavaStarting();

// Starts the VM and makes the class loader, then runs AlsoAtStart (the
// bridge factories), all under the start's rule that a Java exception ends
// the process; at most once per process (a VM cannot be made twice).
// FinalizeJava releases the factories and the class loader, then destroys
// the VM.
void InitializeJava(const std::function<void()> &AlsoAtStart = nullptr);
// The same start, made when the accessors above are first called (the main
// thread or a worker; a worker is left unattached) or joined there when
// StartJavaInBackground began it: the program's first screen needs no Java.
void InitializeJavaOnFirstUse(const std::function<void()> &AlsoAtStart = nullptr);
// Begins making the VM on its own thread while the program runs; the first
// use waits for it and does the rest of the start. Nothing without a start
// waiting for its first use.
void StartJavaInBackground();
void FinalizeJava();
// Factories register their release here when they are made.
void JavaReleaseAtFinalize(std::function<void()> Release);

// A worker thread's attachment for its whole life; detaches however the work
// ends. Made while the VM's start still waits for its first use, it attaches
// at the thread's first use (JavaVM()), so a worker that may need Java does
// not make the VM before the program has painted its first screen.
class TyJavaThreadAttachment {
public:
    TyJavaThreadAttachment();
    ~TyJavaThreadAttachment();
    TyJavaThreadAttachment(const TyJavaThreadAttachment &) = delete;
    TyJavaThreadAttachment &operator=(const TyJavaThreadAttachment &) = delete;

private:
    friend Ref<IyJavaVM> JavaVM();
    Ref<IyJavaVM> _JavaVM;
};
