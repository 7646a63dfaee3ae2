// The VM's start, the checked JNI and thread attachment.
#include "JavaTestSupport.h"

#include "Support/TestPaths.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/ProcessorManagers_y.h"

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <dlfcn.h>

#include <stdexcept>
#include <thread>

namespace {

using JavaEnvironment = JavaTest;

// Reads the UTF-16 units through plain JNI calls, so JavaStringToString, which is under test, does
// not take part in checking itself.
QString JavaChars(JNIEnv *Env, jstring S) {
    const jchar *chars = Env->GetStringChars(S, nullptr);
    // GetStringChars promises no closing zero, so the length is asked for separately. The QString
    // copies the units, which is why the array may be released right after.
    QString text(reinterpret_cast<const QChar *>(chars), Env->GetStringLength(S));
    Env->ReleaseStringChars(S, chars);
    return text;
}

// NewString takes the length as a count of UTF-16 units, so a U+0000 inside the text reaches Java
// instead of ending it. The result is a local reference that the caller has to give back.
jstring JavaFrom(JNIEnv *Env, const QString &S) {
    return Env->NewString(reinterpret_cast<const jchar *>(S.utf16()), jsize(S.size()));
}

} // namespace

// Towards Java a CR LF pair becomes LF and a CR without an LF behind it stays. Towards the program
// every LF gets a CR before it, even where one already stands there.
TEST_F(JavaEnvironment, LineEndsCrossToJavaAsLFAndComeBackAsCRLF) {
    JNIEnv *env = TestJNIEnv();
    // In the last row just the second CR forms a pair with the LF: a CR CR LF b turns into a CR LF
    // b. Replacing every CR would lose the first one.
    const std::pair<QString, QString> toJava[] = {
        {QStringLiteral("a\r\nb"), QStringLiteral("a\nb")},
        {QStringLiteral("a\rb"), QStringLiteral("a\rb")},
        {QStringLiteral("a\r\r\nb"), QStringLiteral("a\r\nb")},
    };
    for (const auto &[program, java] : toJava) {
        const Ref<IyJavaString> s = JavaEnv()->StringToJavaString(program);
        EXPECT_EQ(JavaChars(env, static_cast<jstring>(s->getID())), java);
    }
    // The second row shows that the way back does not look for an existing CR: a CR LF b gives a
    // CR CR LF b, the very text that the last row above turns into a CR LF b again. In the third
    // row the text ends at U+0000, and the b behind it is dropped.
    const std::pair<QString, QString> fromJava[] = {
        {QStringLiteral("a\nb"), QStringLiteral("a\r\nb")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a\r\r\nb")},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("a")},
    };
    for (const auto &[java, program] : fromJava) {
        jstring s = JavaFrom(env, java);
        EXPECT_EQ(JavaEnv()->JavaStringToString(s), program);
        // This thread is not inside a call from Java, so no returning frame frees its local
        // references. Each round therefore deletes its own.
        env->DeleteLocalRef(s);
    }
    // A null reference reads as an empty text and raises nothing. QString's comparison does not
    // tell a null string from an empty one, so callers should not rely on the difference.
    EXPECT_EQ(JavaEnv()->JavaStringToString(nullptr), QString());
}

// The same Java string is read twice, once by the call that keeps LF and once by the one that
// converts, so the difference can come from nothing but the reading.
TEST_F(JavaEnvironment, WithLFCallsLeaveLineEndsAlone) {
    JNIEnv *env = TestJNIEnv();
    const Ref<IyJavaEnv> je = JavaEnv();
    jstring s = JavaFrom(env, QStringLiteral("a\nb"));
    const Ref<IyJavaObject> object = JavaObject(s);
    // The method is looked up in the object's own class. The signature means no arguments and a
    // String as the result, and toString of a String gives that string itself, so the expected
    // text is known.
    const jmethodID id = je->GetMethodID(object->getClass_(), "toString", "()Ljava/lang/String;");
    EXPECT_EQ(je->CallMethodToStringWithLF(object, id, nullptr), QStringLiteral("a\nb"));
    EXPECT_EQ(je->JavaObjectToString(object), QStringLiteral("a\r\nb"));
}

// A Java exception raised by a JNI call must arrive as a C++ exception carrying Java's text, and
// must no longer be pending in the VM afterwards.
TEST_F(JavaEnvironment, AJavaExceptionAfterTheStartIsAnExceptionOfTheProgram) {
    const Ref<IyJavaEnv> je = JavaEnv();
    try {
        je->FindClass(QStringLiteral("NoSuchBridgeClass"));
        FAIL() << "no exception";
    } catch (const CyJavaException &e) {
        EXPECT_TRUE(e.getMessage().contains(QStringLiteral("ClassNotFoundException: NoSuchBridgeClass")))
            << e.getMessage().toStdString();
        // The blank line in the message is written with CR LF, the line ends the program uses, and
        // not with Java's LF.
        EXPECT_TRUE(e.getMessage().contains(QStringLiteral("\r\n\r\n")));
    }
    // While a Java exception is pending, JNI permits hardly any calls but those that handle it, so
    // one left behind would spoil the next use of this thread.
    EXPECT_FALSE(TestJNIEnv()->ExceptionCheck());
}

// The attachment ends with its scope. When the work throws, unwinding destroys it before the
// handler runs, so the question after the handler already meets a detached thread.
TEST_F(JavaEnvironment, WorkerThreadDetachesAlsoWhenItsWorkThrows) {
    bool attachedInside = false;
    bool detachedAfter = false;
    // The flags are plain bools: the worker writes them and this thread reads them after join,
    // which orders the two. The exception has to be caught inside the worker, since one that
    // leaves a thread's function terminates the process.
    std::thread worker([&] {
        try {
            TyJavaThreadAttachment attachment;
            attachedInside = JavaVM()->getCurrentJavaEnv() != nullptr;
            throw std::runtime_error("the work failed");
        } catch (const std::runtime_error &) {
            // The failure of the work is not what this test looks at.
        }
        detachedAfter = JavaVM()->getCurrentJavaEnv() == nullptr;
    });
    worker.join();
    EXPECT_TRUE(attachedInside);
    EXPECT_TRUE(detachedAfter);
}

// A thread's environment is kept between calls, but not past its detach: the
// thread then has none, and attached again it gets one that works.
TEST_F(JavaEnvironment, AThreadAttachedAgainGetsAnEnvironmentOfItsNewAttachment) {
    bool first = false, noneWhileDetached = false, again = false;
    std::thread worker([&] {
        {
            // The braces around this attachment end it before the next step, which needs a thread
            // that is detached again.
            TyJavaThreadAttachment attachment;
            // Two calls giving the same pointer show that the environment is kept for the thread
            // and not made anew each time.
            first = JavaEnv().get() == JavaEnv().get() && JavaEnv()->GetVersion() > 0;
        }
        try {
            // Without an attachment JavaEnv raises a QuintleException instead of handing out the
            // environment kept from before.
            JavaEnv();
        } catch (const QuintleException &) {
            noneWhileDetached = true;
        }
        for (int round = 0; round < 3; ++round) {
            // Declared before the references of the round, so it is destroyed after them and they
            // are given up while the thread is still attached.
            TyJavaThreadAttachment attachment;
            const Ref<IyJavaEnv> env = JavaEnv();
            const Ref<IyJavaClass> string = env->FindClass(QStringLiteral("java.lang.String"));
            // The round trip of a string and the type check both go through the new environment
            // and would fail with one left from the earlier attachment.
            again = env->JavaStringToString(static_cast<jstring>(
                        env->StringToJavaString(QStringLiteral("round"))->getID())) == QStringLiteral("round") &&
                    env->IsInstanceOf(env->StringToJavaString(QStringLiteral("x")), string);
            // Stopping at the first failure keeps it in the flag; a later round that works would
            // otherwise overwrite it.
            if (!again)
                break;
        }
    });
    worker.join();
    EXPECT_TRUE(first) << "one environment while attached";
    EXPECT_TRUE(noneWhileDetached) << "a detached thread keeps none";
    EXPECT_TRUE(again);
}

// Start-up failures end the process with the fatal report; each runs in a
// child process of its own, whose VM has not started.
TEST(JavaStartDeathTest, MissingVMLibraryGivesTheLoadersText) {
    // The variable is set in the child, so the test's own process keeps its JAVA_HOME. The pattern
    // wants both the library's name and the loader's reason in the report.
    EXPECT_EXIT(
        {
            ::setenv("JAVA_HOME", "/nonexistent-jdk", 1);
            StartJavaForTests();
        },
        ::testing::ExitedWithCode(3), "FATAL REPORT: .*libjvm.so.*cannot open shared object file");
}

TEST(JavaStartDeathTest, PendingExceptionAtStartGivesTheReport) {
    // The VM itself can start, but the folder named for the Java classes is empty, so the first
    // class wanted from it is missing. The pending Java exception then has to become the reason of
    // the fatal report.
    EXPECT_EXIT(
        {
            QTemporaryDir emptyJavaLib;
            SetJavaStartup({TestBinPath(), emptyJavaLib.path() + QStringLiteral("/"),
                            [](const QString &Reason, const QString &) {
                                std::fprintf(stderr, "FATAL REPORT: %s\n", Reason.toLocal8Bit().constData());
                                // _exit leaves without flushing the C streams, so the report is
                                // pushed out first; the parent matches its pattern against this
                                // text.
                                std::fflush(stderr);
                                ::_exit(3);
                            },
                            QString()});
            InitializeJavaProcessorHost();
        },
        ::testing::ExitedWithCode(3), "FATAL REPORT: java.lang.NoClassDefFoundError: TarnwickClassLoader");
}

namespace {
// Its body does not matter, just its address: the test compares it with the handler found after
// the VM's start.
void ProgramShutdownHandler(int) {}
} // namespace

// The program's own start: nothing of the VM before its first use, the VM
// begun in the background and joined there, the caller attached, and the
// program's shutdown handler still in place (made later than it, the VM must
// leave the shutdown signals to it).
TEST(JavaStartDeathTest, MadeOnFirstUseKeepingTheProgramsShutdownHandler) {
    // A VM normally installs its own SIGTERM handler, so the program's is set first and read back
    // after the start. dlopen with RTLD_NOLOAD gives a handle only for a library that is already
    // loaded, which makes it a probe that loads nothing. The three findings decide the exit code
    // and are printed too, so a failure shows which one was wrong.
    EXPECT_EXIT(
        {
            struct sigaction own {};
            own.sa_handler = &ProgramShutdownHandler;
            sigemptyset(&own.sa_mask);
            ::sigaction(SIGTERM, &own, nullptr);
            SetJavaStartupForTests();
            InitializeJavaProcessorHostOnFirstUse();
            const QByteArray library = QFile::encodeName(CyJavaVM::JVMLibraryPath());
            const bool loadedBefore = ::dlopen(library.constData(), RTLD_NOW | RTLD_NOLOAD) != nullptr;
            StartJavaInBackground();
            const bool attached = JavaVM() && JavaVM()->getCurrentJavaEnv() && JavaEnv()->GetVersion() > 0;
            struct sigaction now {};
            ::sigaction(SIGTERM, nullptr, &now);
            const bool kept = now.sa_handler == &ProgramShutdownHandler;
            std::fprintf(stderr, "loaded before %d, attached %d, handler kept %d\n", loadedBefore, attached, kept);
            std::fflush(stderr);
            ::_exit(!loadedBefore && attached && kept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "loaded before 0, attached 1, handler kept 1");
}

// The first screen needs no VM: a worker's attachment and the processor
// managers, their processors listed and named, leave it unmade; the worker's
// first use makes it and attaches the worker, and a processor's version then
// comes from its engine.
TEST(JavaStartDeathTest, AttachmentAndNamedProcessorsWaitForTheFirstUse) {
    EXPECT_EXIT(
        {
            SetJavaStartupForTests();
            InitializeJavaProcessorHostOnFirstUse();
            const QByteArray library = QFile::encodeName(CyJavaVM::JVMLibraryPath());
            const auto loaded = [&] { return ::dlopen(library.constData(), RTLD_NOW | RTLD_NOLOAD) != nullptr; };
            QString line;
            std::thread worker([&] {
                // Made while there is no VM, so it has nothing to attach to yet; the thread gets
                // its environment at the first use below.
                TyJavaThreadAttachment attachment;
                const QString names = XMLProcessorManager()->getXMLProcessors(1)->getProcessorInfo()->getName() + u' ' +
                                      XSLT10ProcessorManager()->getXSLTProcessors(1)->getProcessorInfo()->getName() +
                                      u' ' +
                                      XPath20ProcessorManager()->getXPathProcessors(0)->getProcessorInfo()->getName();
                // The library is probed after the names were read and before JavaVM is called. Any
                // later, the probe would find the VM that this thread itself had started.
                line = QStringLiteral("loaded before use %1, names %2").arg(int(loaded())).arg(names);
                // This call makes the VM, and the environment it then gives shows that the
                // attachment made earlier has taken effect.
                const bool attached = JavaVM() && JavaVM()->getCurrentJavaEnv();
                const QString version =
                    XMLProcessorManager()->getXMLProcessors(1)->getProcessorInfo()->getNameWithVersion();
                // The text must begin with the bare name and be more than that name, so an answer
                // without a version counts as 0.
                line += QStringLiteral(", attached %1, version from engine %2")
                            .arg(int(attached))
                            .arg(int(version.startsWith(QLatin1String("Xerces")) && version != u"Xerces"));
            });
            worker.join();
            std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
            std::fflush(stderr);
            ::_exit(0);
        },
        ::testing::ExitedWithCode(0),
        "loaded before use 0, names Xerces Saxon-HE Saxon-HE, attached 1, version from engine 1");
}
