// The Java processors against the same work done by Saxon-HE through s9api
// in a harness class, in one JVM. Counters (ratios of times, so the
// machine's speed cancels out; medians of rounds taken in turns, with their
// quartiles beside them):
//   saxon_xslt_time_vs_s9api: a transformation of a 20 MB generated document
//     by CySaxonHE12XSLTProcessor, source tree and compilation included
//     (goal <= 1.3);
//   xpath_time_vs_s9api: "//x[@a]" on a tree opened once (goal <= 1.2);
//   trang_time_vs_direct: ten sample documents to one XML Schema by
//     CyTrangProcessor (private copies included) over Trang's own driver in
//     the same JVM (goal <= 1.3).
#include "BenchJava.h"

#include "IO/Path_y.h"
#include "IO/URLs_y.h"
#include "XMLProcessor/JavaXOMProcessor_y.h"
#include "XMLProcessor/JavaXPathProcessor_y.h"
#include "XMLProcessor/JavaXSLTProcessor_y.h"
#include "XMLProcessor/TrangProcessor_y.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// Inputs shared by the benchmarks, filled by Prepare and read afterwards. Dir also receives the
// schemas that the two Trang sides write, so the results go away with the inputs.
struct TyBench {
    QTemporaryDir Dir;
    QString Document, Stylesheet;
    Ref<IyJavaClass> Harness;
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
    // The size is tested before each order, so a sample ends a little above 1 MiB: the last order
    // is finished and the closing tag follows.
    for (int n = 0; file.size() < (1 << 20); ++n) {
        // The day runs from 1 to 28 and is padded to two digits, so it is a real date for every n:
        // n = 30 gives 1 + 30 % 28 = 3, written 03.
        file.write(QStringLiteral("  <order number=\"%1\" date=\"2026-12-%2\">\n")
                       .arg(n)
                       .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                       .toUtf8());
        // One to four items: n = 2 in sample 3 gives 1 + 5 % 4 = 2. With at most four items to an
        // order, the step of 7 keeps each sku unique within a sample: order 1 has S-7 and up,
        // order 2 starts at S-14. The price keeps two decimals, so I = 2, k = 1, n = 105 gives
        // 3.05.
        for (int k = 0; k < 1 + (n + I) % 4; ++k)
            file.write(QStringLiteral("    <item sku=\"S-%1\" quantity=\"%2\" price=\"%3.%4\">Item %1</item>\n")
                           .arg(n * 7 + k)
                           .arg(1 + k)
                           .arg(k + I)
                           .arg(n % 100, 2, 10, QLatin1Char('0'))
                           .toUtf8());
        // Every third order has a note, starting at a different order from sample to sample, so
        // the element is optional within each file.
        if ((n + I) % 3 == 0)
            file.write("    <note lang=\"en\">deliver in the morning</note>\n");
        // Only the odd samples have a gift, in every fifth order. A schema inferred from the even
        // samples alone would not know the element.
        if (I % 2 == 1 && n % 5 == 0)
            file.write("    <gift/>\n");
        file.write("  </order>\n");
    }
    file.write("</orders>\n");
}

void Prepare() {
    TyBench &b = Bench();
    // The directory passed here lies inside Dir and so is removed with it. The VM must be running
    // before the harness class is defined.
    StartJavaForBench(b.Dir.filePath(QStringLiteral("Trang/")));
    b.Harness = DefineBenchHarness("JavaXSLTBenchHarness");
    b.Document = b.Dir.path() + QStringLiteral("/items.xml");
    // The repeated block has two x elements and only the first has an a. At 83 bytes a block, 20
    // MiB gives about 252,000 blocks, and "//x[@a]" selects one element from each.
    WriteBenchFile(b.Document, "<items>\n",
                   "<x a='1' b='two'>some text of an item</x>\n<x b='three'>more text <y>inside</y></x>\n",
                   "</items>\n", qint64(20) << 20);
    b.Stylesheet = b.Dir.path() + QStringLiteral("/items.xsl");
    // Each part of the block takes a different route: the first x becomes marked with n='2' (1 +
    // 1) and loses its b, since apply-templates visits children and not attributes; the second x
    // is copied by the mode's default; y is replaced by its text in capitals, INSIDE.
    WriteBenchFile(b.Stylesheet,
                   "<xsl:stylesheet version='3.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                   "<xsl:mode on-no-match='shallow-copy'/>"
                   "<xsl:template match='x[@a]'><marked n='{@a + 1}'><xsl:apply-templates/></marked></xsl:template>"
                   "<xsl:template match='y'><xsl:value-of select='upper-case(.)'/></xsl:template>"
                   "</xsl:stylesheet>",
                   "", "", 0);
    for (int i = 0; i < 10; ++i) {
        b.Samples << b.Dir.filePath(QStringLiteral("sample%1.xml").arg(i));
        WriteSample(b.Samples.last(), i);
    }
}

Ref<IyXMLInputData> FileData(const QString &Path) {
    return New<CyXMLInputDataFromURL>(New<CyURL>(QStringLiteral("file://") + Path));
}

// For harness methods that return an object. Args needs as many entries as Signature has
// parameters, and the caller keeps the objects behind them alive during the call.
Ref<IyJavaObject> CallHarness(const char *Method, const char *Signature, const jvalue *Args) {
    const Ref<IyJavaEnv> env = JavaEnv();
    return env->CallStaticObjectMethodA(Bench().Harness, env->GetStaticMethodID(Bench().Harness, Method, Signature),
                                        Args);
}

void BM_SaxonXSLT(benchmark::State &State) {
    TyBench &b = Bench();
    const Ref<IyXSLTProcessor> xslt = New<CySaxonHE12XSLTProcessor>();
    // Stylesheet and document are handed over as new inputs in every run, so compiling and parsing
    // are timed each time. The null stream keeps the disk out of the result.
    const auto ours = [&] {
        Ref<IyXMLErrs> errs, messages;
        if (!xslt->TransformFromXMLInputData(FileData(b.Stylesheet), New<CyXSLTParameters>(), FileData(b.Document),
                                             New<CyOutputStreamNIL>(), nullptr, true, errs, messages))
            State.SkipWithError("the transformation failed");
    };
    const auto direct = [&] {
        const Ref<IyJavaEnv> env = JavaEnv();
        const Ref<IyJavaString> stylesheet = env->StringToJavaString(b.Stylesheet);
        const Ref<IyJavaString> document = env->StringToJavaString(b.Document);
        jvalue args[2];
        args[0].l = stylesheet->getID();
        args[1].l = document->getID();
        env->CallStaticIntMethodA(
            b.Harness, env->GetStaticMethodID(b.Harness, "transform", "(Ljava/lang/String;Ljava/lang/String;)I"), args);
    };
    CompareInTurns(State, "saxon_xslt_time_vs_s9api", 3, ours, direct);
}
BENCHMARK(BM_SaxonXSLT)->Unit(benchmark::kMillisecond)->Iterations(11);

void BM_XPathOnOpenedTree(benchmark::State &State) {
    TyBench &b = Bench();
    Ref<IyXMLErrs> errs;
    // Both trees are built before the timing starts and are reused by every round, so only the
    // evaluation is compared.
    const Ref<IyXOMInputTree> tree = New<CySaxonHE12XOMProcessor>()->OpenXOMInputTreeFromXMLInputData(
        FileData(b.Document), errs);
    const Ref<IyJavaString> path = JavaEnv()->StringToJavaString(b.Document);
    jvalue arg;
    arg.l = path->getID();
    // The harness's tree is used through all the rounds, so it is held by a global reference,
    // which does not depend on the lifetime of a JNI local one.
    const Ref<IyJavaObject> harnessTree = JavaGlobalObject(
        CallHarness("build", "(Ljava/lang/String;)Ljava/lang/Object;", &arg));
    const Ref<IyXPathProcessor> xpath = New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"));
    const QString expression = QStringLiteral("//x[@a]");
    // Links the two sides: ours stores its number of results and direct compares its own with it.
    // Ours therefore has to run first; against the initial 0 any real count would be reported as a
    // difference.
    int32_t count = 0;
    const auto ours = [&] {
        Ref<IyXMLErr> err;
        // Only the length is asked for, as the harness only counts; no item's text is read in
        // either lambda.
        count = xpath->EvaluateFromXOMInputTree(expression, tree, nullptr, err)->getLength();
    };
    const auto direct = [&] {
        const Ref<IyJavaEnv> env = JavaEnv();
        const Ref<IyJavaString> text = env->StringToJavaString(expression);
        jvalue args[2];
        args[0].l = harnessTree->getID();
        args[1].l = text->getID();
        if (env->CallStaticIntMethodA(
                b.Harness, env->GetStaticMethodID(b.Harness, "count", "(Ljava/lang/Object;Ljava/lang/String;)I"),
                args) != count)
            State.SkipWithError("the counts differ");
    };
    CompareInTurns(State, "xpath_time_vs_s9api", 10, ours, direct);
}
BENCHMARK(BM_XPathOnOpenedTree)->Unit(benchmark::kMillisecond)->Iterations(31);

// Trang's command-line driver, run in this JVM: the engine without the
// program around it.
int RunTrangDriver(const QStringList &Arguments) {
    const Ref<IyJavaEnv> env = JavaEnv();
    // This wrapper takes class names with dots, while the signatures further down use JNI's
    // slashes.
    const Ref<IyJavaClass> driver = env->FindClass(QStringLiteral("com.thaiopensource.relaxng.translate.Driver"));
    const Ref<IyJavaClass> string = env->FindClass(QStringLiteral("java.lang.String"));
    JNIEnv *raw = JavaVM()->getCurrentJavaEnv();
    jobjectArray args = raw->NewObjectArray(jsize(Arguments.size()), jclass(string->getID()), nullptr);
    // Once stored, a string is kept alive by the array, so its temporary wrapper may go at the end
    // of the statement.
    for (qsizetype i = 0; i < Arguments.size(); ++i)
        raw->SetObjectArrayElement(args, jsize(i), env->StringToJavaString(Arguments[i])->getID());
    // A new driver for each call, so no options or state carry over from the round before.
    const Ref<IyJavaObject> object = env->NewObjectA(driver, env->GetMethodID(driver, "<init>", "()V"), nullptr);
    jvalue arg;
    arg.l = args;
    const jint result = env->CallIntMethodA(object, env->GetMethodID(driver, "run", "([Ljava/lang/String;)I"), &arg);
    // The main thread is native and does not return into Java between rounds, so a local reference
    // left here would keep its array and strings alive round after round.
    raw->DeleteLocalRef(args);
    return result;
}

void BM_TrangToXSD(benchmark::State &State) {
    TyBench &b = Bench();
    const Ref<IyURLs> urls = New<CyURLs>();
    for (const QString &sample : b.Samples)
        urls->Insert(New<CyURL>(QStringLiteral("file://") + sample));
    // Trang's command line takes options, then inputs, then the output: 4 + 10 + 1 = 15 arguments.
    QStringList arguments{QStringLiteral("-I"), QStringLiteral("xml"), QStringLiteral("-O"), QStringLiteral("xsd")};
    // The inputs are read back from the list that Convert gets, so both sides see the same URLs in
    // the same order.
    for (int32_t i = 0; i < urls->getCount(); ++i)
        arguments << urls->getURLs(i)->getToStr();
    arguments << b.Dir.filePath(QStringLiteral("direct.xsd"));
    // Each side writes its own file, so neither overwrites the other's result; repeated rounds
    // replace it.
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
    // The first run of Trang in a JVM loads and compiles its classes:
    // seconds that belong to neither side.
    CompareInTurns(State, "trang_time_vs_direct", 2, convert, runDriver);
}
BENCHMARK(BM_TrangToXSD)->Unit(benchmark::kMillisecond)->Iterations(11);

} // namespace

// Prepare needs the application object and comes before any benchmark, since each one reads the
// shared paths or the harness class. It runs once, so the JVM's start and the writing of the
// documents are in no measured time.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
