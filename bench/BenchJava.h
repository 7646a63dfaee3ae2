#pragma once
// The JVM of a Java benchmark, and its harness class (compiled by the build
// into TestJava/ beside the binaries' folder), defined into the running VM.

#include "XMLProcessor/JavaEnv_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>

// The JVM as the program makes it, with its own options and nothing of a
// benchmark's. UserPathTrang: where Trang's private copies go (none: Trang
// unused).
inline void StartJavaAsTheProgram(const QString &UserPathTrang = {}) {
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

inline void StartJavaForBench(const QString &UserPathTrang = {}) {
    // A heap that never shrinks: one that shrank at each full collection
    // and grew again within the next round paid seconds of page faults at
    // random, more than the differences measured. Both sides share the JVM,
    // so neither gains from this.
    QByteArray options = qgetenv("JAVA_TOOL_OPTIONS");
    options += " -Xms4g -XX:MaxHeapFreeRatio=100";
    qputenv("JAVA_TOOL_OPTIONS", options.trimmed());
    StartJavaAsTheProgram(UserPathTrang);
}

// The class named Harness (bench/<Harness>.java), held globally.
inline Ref<IyJavaClass> DefineBenchHarness(const char *Harness) {
    const QString bin = QCoreApplication::applicationDirPath();
    QFile cls(bin + QStringLiteral("/../TestJava/") + QString::fromLatin1(Harness) + QStringLiteral(".class"));
    cls.open(QIODevice::ReadOnly);
    const QByteArray bytes = cls.readAll();
    JNIEnv *env = JavaVM()->getCurrentJavaEnv();
    jclass defined = env->DefineClass(Harness, JavaClassLoader()->getID(),
                                      reinterpret_cast<const jbyte *>(bytes.constData()), jsize(bytes.size()));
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

// A full collection of the JVM's heap, untimed: a side then neither pays for
// the garbage the other left nor gains from collections it did not cause.
inline void CollectJavaGarbage() {
    const Ref<IyJavaEnv> env = JavaEnv();
    static const Ref<IyJavaClass> system = env->FindClass(QStringLiteral("java.lang.System"));
    env->CallStaticVoidMethodA(system, env->GetStaticMethodID(system, "gc", "()V"), nullptr);
}

// The value at share Q (0 to 1) of the sorted values, interpolated.
inline double Quantile(std::vector<double> Values, double Q) {
    // A run that failed before its first round has no values.
    if (Values.empty())
        return std::numeric_limits<double>::quiet_NaN();
    std::sort(Values.begin(), Values.end());
    const double at = Q * double(Values.size() - 1);
    const size_t low = size_t(at);
    const size_t high = std::min(low + 1, Values.size() - 1);
    return Values[low] + (Values[high] - Values[low]) * (at - double(low));
}

// The processor time of the whole process, every JVM thread included.
inline double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Our side against the reference in one JVM. Warmups untimed rounds of both
// come first, so that the JIT has compiled what they share before anything
// counts; then each of State's iterations times both, each after a full
// collection, in turns that swap every round so that a busy moment of the
// machine hits both alike. Counter is the median of the rounds' ratios of
// elapsed time (ours over the reference), Counter_q1 and Counter_q3 its
// quartiles; Counter_cpu and its quartiles are the same for the processor
// time of the process, which other work on a shared machine hardly moves;
// ours_ms and reference_ms are each side's median elapsed time.
inline void CompareInTurns(benchmark::State &State, const std::string &Counter, int Warmups,
                           const std::function<void()> &Ours, const std::function<void()> &Reference) {
    for (int i = 0; i < Warmups; ++i) {
        Ours();
        Reference();
    }
    std::vector<double> ours, reference, ratios, cpuRatios;
    bool oursFirst = true;
    for (auto _ : State) {
        struct TyTimes {
            double Wall = 0, CPU = 0;
        };
        const auto time = [](const std::function<void()> &Work) {
            CollectJavaGarbage();
            const double cpu = ProcessSeconds();
            const double wall = Seconds(Work);
            return TyTimes{wall, ProcessSeconds() - cpu};
        };
        TyTimes a, b;
        if (oursFirst)
            a = time(Ours);
        b = time(Reference);
        if (!oursFirst)
            a = time(Ours);
        oursFirst = !oursFirst;
        ours.push_back(a.Wall);
        reference.push_back(b.Wall);
        ratios.push_back(a.Wall / b.Wall);
        cpuRatios.push_back(a.CPU / b.CPU);
    }
    State.counters[Counter] = Quantile(ratios, 0.5);
    State.counters[Counter + "_q1"] = Quantile(ratios, 0.25);
    State.counters[Counter + "_q3"] = Quantile(ratios, 0.75);
    State.counters[Counter + "_cpu"] = Quantile(cpuRatios, 0.5);
    State.counters[Counter + "_cpu_q1"] = Quantile(cpuRatios, 0.25);
    State.counters[Counter + "_cpu_q3"] = Quantile(cpuRatios, 0.75);
    State.counters["ours_ms"] = Quantile(ours, 0.5) * 1000;
    State.counters["reference_ms"] = Quantile(reference, 0.5) * 1000;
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

// An XML Schema "items.xsd" and a document "items.xml" of about Size bytes
// bound to it, in Dir; answers the two paths.
inline std::pair<QString, QString> WriteItemsSchemaAndDocument(const QDir &Dir, qint64 Size) {
    const QString schema = Dir.filePath(QStringLiteral("items.xsd"));
    WriteBenchFile(schema,
                   "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:items' "
                   "xmlns='urn:items' elementFormDefault='qualified'>"
                   "<xs:element name='items'><xs:complexType><xs:sequence>"
                   "<xs:element name='x' maxOccurs='unbounded'><xs:complexType mixed='true'><xs:sequence>"
                   "<xs:element name='y' type='xs:string' minOccurs='0'/></xs:sequence>"
                   "<xs:attribute name='a' type='xs:integer'/><xs:attribute name='b' type='xs:string'/>"
                   "</xs:complexType></xs:element></xs:sequence></xs:complexType></xs:element></xs:schema>",
                   "", "", 0);
    const QString document = Dir.filePath(QStringLiteral("items.xml"));
    WriteBenchFile(document,
                   "<items xmlns='urn:items' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                   "xsi:schemaLocation='urn:items items.xsd'>\n",
                   "<x a='1' b='two'>some text of an item</x>\n<x b='three'>more text <y>inside</y></x>\n",
                   "</items>\n", Size);
    return {schema, document};
}
