// The Java processors against the same work done by Saxon-HE through s9api
// in a harness class, in one JVM. Counters (ratios of times, so the
// machine's speed cancels out):
//   saxon_xslt_time_vs_s9api: a transformation of a 20 MB generated document
//     by CySaxonHE12XSLTProcessor, source tree and compilation included
//     (goal <= 1.3);
//   xpath_time_vs_s9api: "//x[@a]" on a tree opened once (goal <= 1.2).
#include "BenchJava.h"

#include "XMLProcessor/JavaXOMProcessor_y.h"
#include "XMLProcessor/JavaXPathProcessor_y.h"
#include "XMLProcessor/JavaXSLTProcessor_y.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

struct TyBench {
    QTemporaryDir Dir;
    QString Document, Stylesheet;
    Ref<IyJavaClass> Harness;
};

TyBench &Bench() {
    static TyBench bench;
    return bench;
}

void Prepare() {
    TyBench &b = Bench();
    StartJavaForBench();
    b.Harness = DefineBenchHarness("JavaXSLTBenchHarness");
    b.Document = b.Dir.path() + QStringLiteral("/items.xml");
    WriteBenchFile(b.Document, "<items>\n",
                   "<x a='1' b='two'>some text of an item</x>\n<x b='three'>more text <y>inside</y></x>\n",
                   "</items>\n", qint64(20) << 20);
    b.Stylesheet = b.Dir.path() + QStringLiteral("/items.xsl");
    WriteBenchFile(b.Stylesheet,
                   "<xsl:stylesheet version='3.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                   "<xsl:mode on-no-match='shallow-copy'/>"
                   "<xsl:template match='x[@a]'><marked n='{@a + 1}'><xsl:apply-templates/></marked></xsl:template>"
                   "<xsl:template match='y'><xsl:value-of select='upper-case(.)'/></xsl:template>"
                   "</xsl:stylesheet>",
                   "", "", 0);
}

Ref<IyXMLInputData> FileData(const QString &Path) {
    return New<CyXMLInputDataFromURL>(New<CyURL>(QStringLiteral("file://") + Path));
}

Ref<IyJavaObject> CallHarness(const char *Method, const char *Signature, const jvalue *Args) {
    const Ref<IyJavaEnv> env = JavaEnv();
    return env->CallStaticObjectMethodA(Bench().Harness, env->GetStaticMethodID(Bench().Harness, Method, Signature),
                                        Args);
}

void BM_SaxonXSLT(benchmark::State &State) {
    TyBench &b = Bench();
    const Ref<IyXSLTProcessor> xslt = New<CySaxonHE12XSLTProcessor>();
    double ours = 0, direct = 0;
    for (auto _ : State) {
        ours += Seconds([&] {
            Ref<IyXMLErrs> errs, messages;
            if (!xslt->TransformFromXMLInputData(FileData(b.Stylesheet), New<CyXSLTParameters>(), FileData(b.Document),
                                                 New<CyOutputStreamNIL>(), nullptr, true, errs, messages))
                State.SkipWithError("the transformation failed");
        });
        direct += Seconds([&] {
            const Ref<IyJavaEnv> env = JavaEnv();
            const Ref<IyJavaString> stylesheet = env->StringToJavaString(b.Stylesheet);
            const Ref<IyJavaString> document = env->StringToJavaString(b.Document);
            jvalue args[2];
            args[0].l = stylesheet->getID();
            args[1].l = document->getID();
            env->CallStaticIntMethodA(b.Harness,
                                      env->GetStaticMethodID(b.Harness, "transform",
                                                             "(Ljava/lang/String;Ljava/lang/String;)I"),
                                      args);
        });
    }
    State.counters["saxon_xslt_time_vs_s9api"] = ours / direct;
}
BENCHMARK(BM_SaxonXSLT)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_XPathOnOpenedTree(benchmark::State &State) {
    TyBench &b = Bench();
    Ref<IyXMLErrs> errs;
    const Ref<IyXOMInputTree> tree =
        New<CySaxonHE12XOMProcessor>()->OpenXOMInputTreeFromXMLInputData(FileData(b.Document), errs);
    const Ref<IyJavaString> path = JavaEnv()->StringToJavaString(b.Document);
    jvalue arg;
    arg.l = path->getID();
    const Ref<IyJavaObject> harnessTree = JavaGlobalObject(CallHarness("build", "(Ljava/lang/String;)Ljava/lang/Object;", &arg));
    const Ref<IyXPathProcessor> xpath = New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"));
    const QString expression = QStringLiteral("//x[@a]");
    double ours = 0, direct = 0;
    int32_t count = 0;
    for (auto _ : State) {
        ours += Seconds([&] {
            Ref<IyXMLErr> err;
            count = xpath->EvaluateFromXOMInputTree(expression, tree, nullptr, err)->getLength();
        });
        direct += Seconds([&] {
            const Ref<IyJavaEnv> env = JavaEnv();
            const Ref<IyJavaString> text = env->StringToJavaString(expression);
            jvalue args[2];
            args[0].l = harnessTree->getID();
            args[1].l = text->getID();
            if (env->CallStaticIntMethodA(b.Harness,
                                          env->GetStaticMethodID(b.Harness, "count",
                                                                 "(Ljava/lang/Object;Ljava/lang/String;)I"),
                                          args) != count)
                State.SkipWithError("the counts differ");
        });
    }
    State.counters["xpath_time_vs_s9api"] = ours / direct;
}
BENCHMARK(BM_XPathOnOpenedTree)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
