// The Java processors against the same engines called straight from Java,
// in one JVM. Counters (ratios of times, so the machine's speed cancels out):
//   trang_time_vs_direct: ten sample documents to one XML Schema by
//     CyTrangProcessor (private copies included) over Trang's own driver
//     (goal <= 1.3).
#include "IO/Path_y.h"
#include "IO/URLs_y.h"
#include "XMLProcessor/JavaEnv_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/TrangProcessor_y.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

struct TyBench {
    QTemporaryDir Dir;
    QStringList Samples;
};

TyBench &Bench() {
    static TyBench bench;
    return bench;
}

// Sample I: about 1 MB of orders whose items vary by I, so that the ten
// together give Trang choices, optional parts and datatypes to infer.
void WriteSample(const QString &Path, int I) {
    QFile file(Path);
    file.open(QIODevice::WriteOnly);
    file.write("<?xml version=\"1.0\"?>\n<orders xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
               "xsi:noNamespaceSchemaLocation=\"orders.xsd\">\n");
    for (int n = 0; file.size() < (1 << 20); ++n) {
        file.write(QStringLiteral("  <order number=\"%1\" date=\"2026-12-%2\">\n").arg(n).arg(1 + n % 28, 2, 10,
                                                                                           QLatin1Char('0')).toUtf8());
        for (int k = 0; k < 1 + (n + I) % 4; ++k)
            file.write(QStringLiteral("    <item sku=\"S-%1\" quantity=\"%2\" price=\"%3.%4\">Item %1</item>\n")
                           .arg(n * 7 + k).arg(1 + k).arg(k + I).arg(n % 100, 2, 10, QLatin1Char('0')).toUtf8());
        if ((n + I) % 3 == 0)
            file.write("    <note lang=\"en\">deliver in the morning</note>\n");
        if (I % 2 == 1 && n % 5 == 0)
            file.write("    <gift/>\n");
        file.write("  </order>\n");
    }
    file.write("</orders>\n");
}

void Prepare() {
    TyBench &b = Bench();
    const QString bin = QCoreApplication::applicationDirPath();
    SetJavaStartup({bin, bin + QStringLiteral("/JavaLib/"),
                    [](const QString &Reason, const QString &) {
                        std::fprintf(stderr, "%s\n", Reason.toLocal8Bit().constData());
                        ::_exit(3);
                    },
                    b.Dir.filePath(QStringLiteral("Trang/"))});
    InitializeJavaProcessorHost();
    for (int i = 0; i < 10; ++i) {
        b.Samples << b.Dir.filePath(QStringLiteral("sample%1.xml").arg(i));
        WriteSample(b.Samples.last(), i);
    }
}

double Seconds(const std::function<void()> &Work) {
    QElapsedTimer timer;
    timer.start();
    Work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// Trang's command-line driver, run in this JVM: the engine without the
// program around it.
int RunTrangDriver(const QStringList &Arguments) {
    const Ref<IyJavaEnv> env = JavaEnv();
    const Ref<IyJavaClass> driver = env->FindClass(QStringLiteral("com.thaiopensource.relaxng.translate.Driver"));
    const Ref<IyJavaClass> string = env->FindClass(QStringLiteral("java.lang.String"));
    JNIEnv *raw = JavaVM()->getCurrentJavaEnv();
    jobjectArray args = raw->NewObjectArray(jsize(Arguments.size()), jclass(string->getID()), nullptr);
    for (qsizetype i = 0; i < Arguments.size(); ++i)
        raw->SetObjectArrayElement(args, jsize(i), env->StringToJavaString(Arguments[i])->getID());
    const Ref<IyJavaObject> object = env->NewObjectA(driver, env->GetMethodID(driver, "<init>", "()V"), nullptr);
    jvalue arg;
    arg.l = args;
    const jint result = env->CallIntMethodA(object, env->GetMethodID(driver, "run", "([Ljava/lang/String;)I"), &arg);
    raw->DeleteLocalRef(args);
    return result;
}

void BM_TrangToXSD(benchmark::State &State) {
    TyBench &b = Bench();
    const Ref<IyURLs> urls = New<CyURLs>();
    for (const QString &sample : b.Samples)
        urls->Insert(New<CyURL>(QStringLiteral("file://") + sample));
    QStringList arguments{QStringLiteral("-I"), QStringLiteral("xml"), QStringLiteral("-O"), QStringLiteral("xsd")};
    for (int32_t i = 0; i < urls->getCount(); ++i)
        arguments << urls->getURLs(i)->getToStr();
    arguments << b.Dir.filePath(QStringLiteral("direct.xsd"));
    const Ref<IyPath> output = New<CyPath>(b.Dir.filePath(QStringLiteral("ours.xsd")));
    const auto convert = [&] {
        Ref<IyXMLErrs> errs;
        if (!TrangProcessor()->Convert(QStringLiteral("xml"), urls, QStringLiteral("xsd"), output, nullptr, errs))
            State.SkipWithError("the conversion reported errors");
    };
    const auto runDriver = [&] {
        if (RunTrangDriver(arguments) != 0)
            State.SkipWithError("Trang's driver failed");
    };
    // Both once untimed: the first run of Trang in a JVM loads and compiles
    // its classes, seconds that belong to neither side.
    convert();
    runDriver();
    // Turn about, so that neither side always pays the other's garbage.
    double ours = 0, direct = 0;
    bool oursFirst = true;
    for (auto _ : State) {
        if (oursFirst)
            ours += Seconds(convert);
        direct += Seconds(runDriver);
        if (!oursFirst)
            ours += Seconds(convert);
        oursFirst = !oursFirst;
    }
    State.counters["trang_time_vs_direct"] = ours / direct;
}
BENCHMARK(BM_TrangToXSD)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
