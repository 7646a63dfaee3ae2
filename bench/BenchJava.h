#pragma once
// The JVM of a Java benchmark, and its harness class (compiled by the build
// into TestJava/ beside the binaries' folder), defined into the running VM.

#include "XMLProcessor/JavaEnv_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <functional>
#include <unistd.h>

// UserPathTrang: where Trang's private copies go (none: Trang unused).
inline void StartJavaForBench(const QString &UserPathTrang = {}) {
    const QString bin = QCoreApplication::applicationDirPath();
    TyJavaStartup startup;
    startup.AppPathHome = bin;
    startup.AppPathJavaLib = bin + QStringLiteral("/JavaLib/");
    startup.Terminate = [](const QString &Reason, const QString &) {
        std::fprintf(stderr, "%s\n", Reason.toLocal8Bit().constData());
        ::_exit(3);
    };
    startup.UserPathTrang = UserPathTrang;
    SetJavaStartup(startup);
    InitializeJavaProcessorHost();
}

// The class named Harness (bench/<Harness>.java), held globally.
inline Ref<IyJavaClass> DefineBenchHarness(const char *Harness) {
    const QString bin = QCoreApplication::applicationDirPath();
    QFile cls(bin + QStringLiteral("/../TestJava/") + QString::fromLatin1(Harness) + QStringLiteral(".class"));
    cls.open(QIODevice::ReadOnly);
    const QByteArray bytes = cls.readAll();
    JNIEnv *env = JavaVM()->getCurrentJavaEnv();
    jclass defined = env->DefineClass(Harness, JavaClassLoader()->getID(), reinterpret_cast<const jbyte *>(bytes.constData()),
                                      jsize(bytes.size()));
    JavaEnv()->RaisePendingException();
    const Ref<IyJavaClass> harness = New<CyJavaClass>(env->NewGlobalRef(defined), true);
    env->DeleteLocalRef(defined);
    return harness;
}

inline double Seconds(const std::function<void()> &Work) {
    QElapsedTimer timer;
    timer.start();
    Work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// A file of Head, Repeat until Size bytes, then Tail.
inline void WriteBenchFile(const QString &Path, const QByteArray &Head, const QByteArray &Repeat,
                           const QByteArray &Tail, qint64 Size) {
    QFile file(Path);
    file.open(QIODevice::WriteOnly);
    file.write(Head);
    for (qint64 n = Head.size(); n < Size; n += Repeat.size())
        file.write(Repeat);
    file.write(Tail);
}
