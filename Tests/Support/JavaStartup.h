#pragma once
// The one JVM of a test binary: the program folder is the binaries' folder,
// where the build puts the bridge jar under JavaLib/; a fatal stop prints its
// reason and exits 3. A VM cannot be made twice, so it is started once and
// kept until the process ends.

#include "Support/TestPaths.h"
#include "XMLProcessor/JavaEnv_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"

#include <QString>

#include <cstdio>
#include <unistd.h>

// The folder of Trang's copies in the test's own per-user folder.
inline QString JavaTestUserPathTrang() {
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Tarnwick 22/Temporary/Trang/");
}

// What StartJavaForTests gives the start, without starting.
inline void SetJavaStartupForTests() {
    SetJavaStartup({TestBinPath(), TestBinPath("/JavaLib/"),
                    [](const QString &Reason, const QString &) {
                        std::fprintf(stderr, "FATAL REPORT: %s\n", Reason.toLocal8Bit().constData());
                        std::fflush(stderr);
                        ::_exit(3);
                    },
                    JavaTestUserPathTrang()});
}

inline void StartJavaForTests() {
    static bool started = false;
    if (started)
        return;
    started = true;
    SetJavaStartupForTests();
    InitializeJavaProcessorHost();
}
