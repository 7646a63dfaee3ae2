/*
 * Hands the Java tests their raw thread environment, exception texts and fixture addresses.
 */
#include "JavaTestSupport.h"

#include "Support/TestPaths.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"

#include <QFileInfo>

JNIEnv *TestJNIEnv() { return JavaVM()->getCurrentJavaEnv(); }

QString TakePendingJavaException(JNIEnv *Env) {
    jthrowable t = Env->ExceptionOccurred();
    if (!t)
        return QString();
    // Cleared before the throwable is turned into text, since JNI permits few calls while an
    // exception is pending.
    Env->ExceptionClear();
    const QString text = JavaEnv()->JavaObjectToString(JavaThrowable(t));
    return text;
}

QString JavaFixturePath(const QString &Name) {
    return QFileInfo(TestDataPath("/XMLProcessor/java/") + Name).absoluteFilePath();
}

QString JavaFixtureURL(const QString &Name) { return QStringLiteral("file://") + JavaFixturePath(Name); }
