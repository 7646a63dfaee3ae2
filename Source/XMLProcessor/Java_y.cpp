#include "XMLProcessor/Java_y.h"

#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "XMLProcessor/JavaEnv_y.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

TyJavaStartup &Startup() {
    static TyJavaStartup startup;
    return startup;
}

Ref<IyJavaVM> GJavaVM;
Ref<IyJavaObject> GJavaClassLoader;
jmethodID GJavaLoadClassMethodID = nullptr;
bool GStarting = false;
bool GInitialized = false;
std::vector<std::function<void()>> &Releases() {
    static std::vector<std::function<void()>> releases;
    return releases;
}

const ResourceString SCannotLoadJVM("Java_y", "Cannot load the Java virtual machine \"%s\": %s");
const ResourceString SNoCreateJavaVM("Java_y", "The Java virtual machine \"%s\" has no JNI_CreateJavaVM: %s");
const ResourceString SCannotCreateJavaVM("Java_y", "The Java virtual machine could not be created (JNI error %d).");
const ResourceString SCannotStartThread("Java_y", "The thread of the Java virtual machine could not be started.");
const ResourceString SSecondJavaVM("Java_y", "The Java virtual machine can be started only once in a process.");

// The JVM needs a larger stack than a process's first thread may give it.
constexpr size_t JavaStartStackSize = size_t(16) << 20;

QString JDKLibJVM(const QString &JDKHome) { return JDKHome + QStringLiteral("/lib/server/libjvm.so"); }

struct TyCreation {
    QList<QByteArray> Options;
    void *CreateJavaVM = nullptr;
    JNIJavaVM *VM = nullptr;
    jint Result = JNI_ERR;
};

void *CreateOnOwnThread(void *P) {
    auto *creation = static_cast<TyCreation *>(P);
    std::vector<JavaVMOption> options(size_t(creation->Options.size()));
    for (qsizetype i = 0; i < creation->Options.size(); ++i)
        options[size_t(i)] = {const_cast<char *>(creation->Options[i].constData()), nullptr};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = jint(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv *env = nullptr;
    using TyCreate = jint (*)(JNIJavaVM **, void **, void *);
    creation->Result = reinterpret_cast<TyCreate>(creation->CreateJavaVM)(&creation->VM,
                                                                          reinterpret_cast<void **>(&env), &args);
    // The VM lives on; this thread leaves it to the threads that attach.
    if (creation->Result == JNI_OK)
        creation->VM->DetachCurrentThread();
    return nullptr;
}

// A creation on its own thread, begun and joined apart so that the VM can be
// made while the program runs.
class TyCreationThread {
public:
    void Begin();
    // Waits for the VM and gives it, or ends the process as a failed start.
    JNIJavaVM *Join();
    bool getBegun() const { return _Begun; }

private:
    TyCreation _Creation;
    pthread_t _Thread{};
    bool _Begun = false;
};

// Guards the start on first use and the creation in the background.
std::mutex GStartLock;
std::atomic<bool> GReady{false};
// Set on the thread inside the start: its own calls of the accessors go on.
thread_local bool tInStart = false;
bool GStartPending = false;
std::function<void()> GAlsoAtStart;
std::unique_ptr<TyCreationThread> GCreation;
pthread_t GMainThread{};
// Whether the main thread is attached (read and written on it only).
bool GMainAttached = false;
// A worker's attachment made before the VM: it attaches on the first use.
thread_local TyJavaThreadAttachment *tAttachOnUse = nullptr;

// Makes the VM at the first call of an accessor when its start waits.
void EnsureStarted();

} // namespace

void SetJavaStartup(const TyJavaStartup &Startup_) { Startup() = Startup_; }
QString JavaUserPathTrang() { return Startup().UserPathTrang; }

CyJavaTerminateNowException::CyJavaTerminateNowException(const QString &ErrorMessage) {
    const QString stack = GetCallStackTextRaw(1);
    if (Startup().Terminate)
        Startup().Terminate(ErrorMessage, stack);
    FatalStop(ErrorMessage, 1);
}

CyJavaException::CyJavaException(const QString &Text, jthrowable Throwable) : QuintleException(Text) {
    if (Throwable)
        _Throwable = JavaGlobalObject(JavaThrowable(Throwable));
}

jthrowable CyJavaException::getThrowable() const {
    return _Throwable ? static_cast<jthrowable>(_Throwable->getID()) : nullptr;
}

QString CyJavaVM::JVMLibraryPath() {
    const QByteArray javaHome = qgetenv("JAVA_HOME");
    if (!javaHome.isEmpty())
        return JDKLibJVM(QString::fromLocal8Bit(javaHome));
    const QString configured = JDKLibJVM(QStringLiteral(TARNWICK_JDK_HOME));
    if (QFileInfo::exists(configured))
        return configured;
    // bin/java of the JDK or JRE that the alternative points to.
    const QString java = QStandardPaths::findExecutable(QStringLiteral("java"));
    const QString real = QFileInfo(java).canonicalFilePath();
    return real.isEmpty() ? configured : JDKLibJVM(QFileInfo(real).dir().absolutePath() + QStringLiteral("/.."));
}

void TyCreationThread::Begin() {
    const QString path = CyJavaVM::JVMLibraryPath();
    void *library = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_GLOBAL);
    if (!library)
        throw CyJavaTerminateNowException(yString::Format(SCannotLoadJVM, {path, QString::fromLocal8Bit(::dlerror())}));
    ::dlerror();
    _Creation.CreateJavaVM = ::dlsym(library, "JNI_CreateJavaVM");
    if (!_Creation.CreateJavaVM)
        throw CyJavaTerminateNowException(
            yString::Format(SNoCreateJavaVM, {path, QString::fromLocal8Bit(::dlerror())}));
    QString javaLib = Startup().AppPathJavaLib;
    if (javaLib.isEmpty())
        javaLib = QCoreApplication::applicationDirPath() + QStringLiteral("/JavaLib/");
    _Creation.Options = {QByteArray("-Djava.class.path=") + (javaLib + QStringLiteral("Tarnwick.jar:")).toUtf8() +
                             QByteArray(TARNWICK_ENGINE_CLASS_PATH),
                         QByteArray("-Xmx16G"),
                         // The regions G1 would choose for a heap of a quarter
                         // of this one: from the 16 GB limit it chose 8 MB
                         // regions, whose few-region young generation of a
                         // fresh VM collected twice as often, and a 23 MB
                         // document's transformation spent twice the
                         // collection time of Saxon's own command line.
                         QByteArray("-XX:G1HeapRegionSize=4M"), QByteArray("-XX:+CreateCoredumpOnCrash"),
                         // No performance counters: their sampler woke the VM
                         // twenty times a second while the program was idle.
                         QByteArray("-XX:-UsePerfData"),
                         // The shutdown signals are the program's (a close that may ask),
                         // whenever the VM is made.
                         QByteArray("-Xrs")};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, JavaStartStackSize);
    const int started = pthread_create(&_Thread, &attr, &CreateOnOwnThread, &_Creation);
    pthread_attr_destroy(&attr);
    if (started != 0)
        throw CyJavaTerminateNowException(SCannotStartThread);
    _Begun = true;
}

JNIJavaVM *TyCreationThread::Join() {
    pthread_join(_Thread, nullptr);
    _Begun = false;
    if (_Creation.Result != JNI_OK)
        throw CyJavaTerminateNowException(yString::Format(SCannotCreateJavaVM, {int(_Creation.Result)}));
    return _Creation.VM;
}

CyJavaVM::CyJavaVM() {
    TyCreationThread creation;
    creation.Begin();
    _JavaVM = creation.Join();
    ForgetJavaEnvOfEveryThread();
    AttachCurrentThread();
}

CyJavaVM::CyJavaVM(JNIJavaVM *VM) : _JavaVM(VM) {
    ForgetJavaEnvOfEveryThread();
    AttachCurrentThread();
}

CyJavaVM::~CyJavaVM() {
    ForgetJavaEnvOfEveryThread();
    if (_JavaVM)
        _JavaVM->DestroyJavaVM();
}

void CyJavaVM::AttachCurrentThread() {
    ForgetJavaEnvOfCurrentThread();
    JNIEnv *env = nullptr;
    _JavaVM->AttachCurrentThread(reinterpret_cast<void **>(&env), nullptr);
}

// The thread's kept environment goes with its JNIEnv: a later attach gets
// another.
void CyJavaVM::DetachCurrentThread() {
    ForgetJavaEnvOfCurrentThread();
    _JavaVM->DetachCurrentThread();
}

JNIEnv *CyJavaVM::getCurrentJavaEnv() {
    JNIEnv *env = nullptr;
    if (_JavaVM->GetEnv(reinterpret_cast<void **>(&env), JNI_VERSION_1_6) != JNI_OK)
        return nullptr;
    return env;
}

Ref<IyJavaVM> JavaVM() {
    EnsureStarted();
    // Made on a worker's call, the VM has the main thread attach on its first.
    if (pthread_equal(pthread_self(), GMainThread) && GJavaVM && !GMainAttached) {
        GJavaVM->AttachCurrentThread();
        GMainAttached = true;
    }
    // Not while this thread makes the VM: the start detaches a worker at its
    // end, and the attachment comes after it.
    if (tAttachOnUse && GJavaVM && !tInStart) {
        TyJavaThreadAttachment *const attachment = std::exchange(tAttachOnUse, nullptr);
        attachment->_JavaVM = GJavaVM;
        GJavaVM->AttachCurrentThread();
    }
    return GJavaVM;
}
Ref<IyJavaObject> JavaClassLoader() {
    EnsureStarted();
    return GJavaClassLoader;
}
jmethodID JavaLoadClassMethodID() {
    EnsureStarted();
    return GJavaLoadClassMethodID;
}
bool JavaStarting() { return GStarting; }

void JavaReleaseAtFinalize(std::function<void()> Release) { Releases().push_back(std::move(Release)); }

namespace {

// The VM (joining a creation begun in the background), the class loader,
// the factories; GStartLock is held.
void StartLocked() {
    GStartPending = false;
    tInStart = true;
    GStarting = true;
    const bool main = pthread_equal(pthread_self(), GMainThread);
    if (GCreation && GCreation->getBegun())
        GJavaVM = New<CyJavaVM>(GCreation->Join());
    else
        GJavaVM = New<CyJavaVM>();
    GCreation.reset();
    if (main)
        GMainAttached = true;
    const Ref<IyJavaClass> loaderClass = JavaEnv()->FindClass_STARTUP_(QStringLiteral("TarnwickClassLoader"));
    const jmethodID constructor = JavaEnv()->GetMethodID(loaderClass, "<init>", "()V");
    const Ref<IyJavaObject> loader = JavaEnv()->NewObjectA(loaderClass, constructor, nullptr);
    GJavaClassLoader = JavaGlobalObject(loader);
    GJavaLoadClassMethodID = JavaEnv()->GetMethodID(
        JavaEnv()->FindClass_STARTUP_(QStringLiteral("TarnwickClassLoader")), "loadClass",
        "(Ljava/lang/String;)Ljava/lang/Class;");
    const std::function<void()> alsoAtStart = std::move(GAlsoAtStart);
    GAlsoAtStart = nullptr;
    if (alsoAtStart)
        alsoAtStart();
    GStarting = false;
    tInStart = false;
    GReady.store(true, std::memory_order_release);
    // A worker that needed it first is left unattached, as it came: only the
    // main thread stays attached without asking.
    if (!main)
        GJavaVM->DetachCurrentThread();
}

void EnsureStarted() {
    if (GReady.load(std::memory_order_acquire) || tInStart)
        return;
    std::lock_guard<std::mutex> lock(GStartLock);
    if (GStartPending)
        StartLocked();
}

} // namespace

void InitializeJava(const std::function<void()> &AlsoAtStart) {
    InitializeJavaOnFirstUse(AlsoAtStart);
    EnsureStarted();
}

void InitializeJavaOnFirstUse(const std::function<void()> &AlsoAtStart) {
    std::lock_guard<std::mutex> lock(GStartLock);
    if (GInitialized)
        throw CyJavaTerminateNowException(SSecondJavaVM);
    GInitialized = true;
    GMainThread = pthread_self();
    GAlsoAtStart = AlsoAtStart;
    GStartPending = true;
}

void StartJavaInBackground() {
    std::lock_guard<std::mutex> lock(GStartLock);
    if (!GStartPending || GCreation)
        return;
    GCreation = std::make_unique<TyCreationThread>();
    GCreation->Begin();
}

void FinalizeJava() {
    {
        std::lock_guard<std::mutex> lock(GStartLock);
        // A VM still being made is waited for and ended like a started one.
        if (GCreation && GCreation->getBegun()) {
            GJavaVM = New<CyJavaVM>(GCreation->Join());
            GMainAttached = true;
        }
        GCreation.reset();
        GStartPending = false;
        GAlsoAtStart = nullptr;
    }
    for (auto it = Releases().rbegin(); it != Releases().rend(); ++it)
        (*it)();
    Releases().clear();
    GJavaClassLoader = nullptr;
    GReady.store(false, std::memory_order_release);
    GJavaVM = nullptr;
    GMainAttached = false;
}

TyJavaThreadAttachment::TyJavaThreadAttachment() {
    {
        std::lock_guard<std::mutex> lock(GStartLock);
        if (GStartPending && !pthread_equal(pthread_self(), GMainThread)) {
            tAttachOnUse = this;
            return;
        }
    }
    _JavaVM = JavaVM();
    if (_JavaVM)
        _JavaVM->AttachCurrentThread();
}

TyJavaThreadAttachment::~TyJavaThreadAttachment() {
    if (tAttachOnUse == this)
        tAttachOnUse = nullptr;
    if (_JavaVM)
        _JavaVM->DetachCurrentThread();
}
