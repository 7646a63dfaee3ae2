#include "JavaTestSupport.h"

#include "XMLProcessor/JavaXMLProcessor_y.h"

#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

void StartJavaForTests() {
    static bool started = false;
    if (started)
        return;
    started = true;
    SetJavaStartupForTests();
    InitializeJavaProcessorHost();
}

void SetJavaStartupForTests() {
    SetJavaStartup({QStringLiteral(TARNWICK_BIN_DIR), QStringLiteral(TARNWICK_BIN_DIR "/JavaLib/"),
                    [](const QString &Reason, const QString &) {
                        std::fprintf(stderr, "FATAL REPORT: %s\n", Reason.toLocal8Bit().constData());
                        std::fflush(stderr);
                        ::_exit(3);
                    },
                    JavaTestUserPathTrang()});
}

QString JavaTestUserPathTrang() {
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Tarnwick 22/Temporary/Trang/");
}

JNIEnv *TestJNIEnv() { return JavaVM()->getCurrentJavaEnv(); }

QString TakePendingJavaException(JNIEnv *Env) {
    jthrowable t = Env->ExceptionOccurred();
    if (!t)
        return QString();
    Env->ExceptionClear();
    const QString text = JavaEnv()->JavaObjectToString(JavaThrowable(t));
    return text;
}

QString JavaFixturePath(const QString &Name) {
    return QFileInfo(QStringLiteral(TARNWICK_TEST_DATA "/XMLProcessor/java/") + Name).absoluteFilePath();
}

QString JavaFixtureURL(const QString &Name) { return QStringLiteral("file://") + JavaFixturePath(Name); }
