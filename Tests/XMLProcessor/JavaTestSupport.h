#pragma once
// The one JVM of this test binary: started by the first Java test that
// needs it and kept until the process ends (a VM cannot be made twice). Tests
// that do not need it never start it.

#include "Support/JavaStartup.h"
#include "XMLProcessor/JavaEnv_y.h"

#include <QString>

#include <gtest/gtest.h>

// The thread's raw JNIEnv (the tests drive natives as Java calls them).
JNIEnv *TestJNIEnv();

// The class and message of the pending Java exception, cleared; empty when
// none is pending.
QString TakePendingJavaException(JNIEnv *Env);

// A fixture whose suite starts the JVM.
class JavaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartJavaForTests(); }
};

// A file URL of a fixture under Tests/Data/XMLProcessor/java.
QString JavaFixtureURL(const QString &Name);
QString JavaFixturePath(const QString &Name);
