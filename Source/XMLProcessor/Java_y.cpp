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

#include <cstdlib>
#include <mutex>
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
    creation->Result =
        reinterpret_cast<TyCreate>(creation->CreateJavaVM)(&creation->VM, reinterpret_cast<void **>(&env), &args);
    // The VM lives on; this thread leaves it to the threads that attach.
    if (creation->Result == JNI_OK)
        creation->VM->DetachCurrentThread();
    return nullptr;
}

}  // namespace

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

CyJavaVM::CyJavaVM() {
    const QString path = JVMLibraryPath();
    void *library = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_GLOBAL);
    if (!library)
        throw CyJavaTerminateNowException(yString::Format(SCannotLoadJVM, {path, QString::fromLocal8Bit(::dlerror())}));
    TyCreation creation;
    ::dlerror();
    creation.CreateJavaVM = ::dlsym(library, "JNI_CreateJavaVM");
    if (!creation.CreateJavaVM)
        throw CyJavaTerminateNowException(yString::Format(SNoCreateJavaVM, {path, QString::fromLocal8Bit(::dlerror())}));
    QString javaLib = Startup().AppPathJavaLib;
    if (javaLib.isEmpty())
        javaLib = QCoreApplication::applicationDirPath() + QStringLiteral("/JavaLib/");
    creation.Options = {QByteArray("-Djava.class.path=") + (javaLib + QStringLiteral("Tarnwick.jar:")).toUtf8() +
                            QByteArray(TARNWICK_ENGINE_CLASS_PATH),
                        QByteArray("-Xmx16G"), QByteArray("-XX:+CreateCoredumpOnCrash")};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, JavaStartStackSize);
    pthread_t thread;
    const int started = pthread_create(&thread, &attr, &CreateOnOwnThread, &creation);
    pthread_attr_destroy(&attr);
    if (started != 0)
        throw CyJavaTerminateNowException(SCannotStartThread);
    pthread_join(thread, nullptr);
    if (creation.Result != JNI_OK)
        throw CyJavaTerminateNowException(yString::Format(SCannotCreateJavaVM, {int(creation.Result)}));
    _JavaVM = creation.VM;
    AttachCurrentThread();
}

CyJavaVM::~CyJavaVM() {
    if (_JavaVM)
        _JavaVM->DestroyJavaVM();
}

void CyJavaVM::AttachCurrentThread() {
    JNIEnv *env = nullptr;
    _JavaVM->AttachCurrentThread(reinterpret_cast<void **>(&env), nullptr);
}

void CyJavaVM::DetachCurrentThread() { _JavaVM->DetachCurrentThread(); }

JNIEnv *CyJavaVM::getCurrentJavaEnv() {
    JNIEnv *env = nullptr;
    if (_JavaVM->GetEnv(reinterpret_cast<void **>(&env), JNI_VERSION_1_6) != JNI_OK)
        return nullptr;
    return env;
}

Ref<IyJavaVM> JavaVM() { return GJavaVM; }
Ref<IyJavaObject> JavaClassLoader() { return GJavaClassLoader; }
jmethodID JavaLoadClassMethodID() { return GJavaLoadClassMethodID; }
bool JavaStarting() { return GStarting; }

void JavaReleaseAtFinalize(std::function<void()> Release) { Releases().push_back(std::move(Release)); }

void InitializeJava(const std::function<void()> &AlsoAtStart) {
    if (GInitialized)
        throw CyJavaTerminateNowException(SSecondJavaVM);
    GInitialized = true;
    GStarting = true;
    GJavaVM = New<CyJavaVM>();
    const Ref<IyJavaClass> loaderClass = JavaEnv()->FindClass_STARTUP_(QStringLiteral("TarnwickClassLoader"));
    const jmethodID constructor = JavaEnv()->GetMethodID(loaderClass, "<init>", "()V");
    const Ref<IyJavaObject> loader = JavaEnv()->NewObjectA(loaderClass, constructor, nullptr);
    GJavaClassLoader = JavaGlobalObject(loader);
    GJavaLoadClassMethodID =
        JavaEnv()->GetMethodID(JavaEnv()->FindClass_STARTUP_(QStringLiteral("TarnwickClassLoader")), "loadClass",
                               "(Ljava/lang/String;)Ljava/lang/Class;");
    if (AlsoAtStart)
        AlsoAtStart();
    GStarting = false;
}

void FinalizeJava() {
    for (auto it = Releases().rbegin(); it != Releases().rend(); ++it)
        (*it)();
    Releases().clear();
    GJavaClassLoader = nullptr;
    GJavaVM = nullptr;
}

TyJavaThreadAttachment::TyJavaThreadAttachment() : _JavaVM(JavaVM()) {
    if (_JavaVM)
        _JavaVM->AttachCurrentThread();
}

TyJavaThreadAttachment::~TyJavaThreadAttachment() {
    if (_JavaVM)
        _JavaVM->DetachCurrentThread();
}
