// The Java bridges against the same work done by Java alone, in one JVM.
// Counters (ratios of times, so the machine's speed cancels out; medians
// of rounds taken in turns, with their quartiles beside them):
//   read_rate_vs_FileInputStream: the input-stream bridge's read rate over
//     100 MB as a share of FileInputStream's (goal >= 0.5);
//   xerces_time_vs_direct: XSD validation of a 20 MB document by
//     CyXerces2XMLProcessor over Xerces called from Java (goal <= 1.3);
//   jing_time_vs_direct: the same for Jing and RELAX NG (goal <= 1.3).
#include "BenchJava.h"

#include "IO/FileSystemShell_y.h"
#include "XML/RelaxNGSchemas_y.h"
#include "XML/XMLSchemas_y.h"
#include "XMLProcessor/TarnwickInputStreamFactory_y.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// What the three benchmarks share: Prepare fills it once before any of them runs, and they only
// read it. The strings are paths of files inside Dir, so the files live as long as the temporary
// directory does.
struct TyBench {
    QTemporaryDir Dir;
    QString Big, XSD, XSDDocument, RNG, RNGDocument;
    Ref<IyJavaClass> Harness;
};

TyBench &Bench() {
    // Built at the first call, which Prepare makes from main once the QCoreApplication exists.
    static TyBench bench;
    return bench;
}

void Prepare() {
    TyBench &b = Bench();
    // The VM has to run before a harness class can be defined in it.
    StartJavaForBench();
    b.Harness = DefineBenchHarness("JavaBridgeBenchHarness");

    const QString dir = b.Dir.path();
    b.Big = dir + QStringLiteral("/big.bin");
    // A block of 1 MiB repeated up to 100 << 20 = 104857600 bytes, a hundred blocks.
    // BM_InputStreamBridge counts its bytes with the same figure, so the two change together.
    WriteBenchFile(b.Big, "", QByteArray(1 << 20, 'x'), "", qint64(100) << 20);
    b.XSD = dir + QStringLiteral("/items.xsd");
    WriteBenchFile(b.XSD,
                   "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element name='items'><xs:complexType>"
                   "<xs:sequence><xs:element name='item' maxOccurs='unbounded'><xs:complexType><xs:simpleContent>"
                   "<xs:extension base='xs:string'><xs:attribute name='qty' type='xs:positiveInteger' use='required'/>"
                   "</xs:extension></xs:simpleContent></xs:complexType></xs:element></xs:sequence></xs:complexType>"
                   "</xs:element></xs:schema>",
                   "", "", 0);
    b.XSDDocument = dir + QStringLiteral("/items.xml");
    // Each item is 43 bytes, so 20 MiB holds about 488,000 of them. The value 12 is a
    // positiveInteger and each item has its text, so the document is valid and neither validator
    // spends time on reporting errors.
    WriteBenchFile(b.XSDDocument, "<items>", "<item qty='12'>some text of an item</item>\n", "</items>",
                   qint64(20) << 20);
    b.RNG = dir + QStringLiteral("/items.rng");
    WriteBenchFile(b.RNG,
                   "<element name='items' xmlns='http://relaxng.org/ns/structure/1.0' "
                   "datatypeLibrary='http://www.w3.org/2001/XMLSchema-datatypes'><oneOrMore><element name='item'>"
                   "<attribute name='qty'><data type='positiveInteger'/></attribute><text/></element></oneOrMore>"
                   "</element>",
                   "", "", 0);
    // Both grammars ask for one or more item elements with a qty, so one document serves both.
    b.RNGDocument = b.XSDDocument;
}

// Calls a static harness method that takes two strings and returns an int. Signature must say
// exactly that, since JNI does not check the jvalue array against it. The array holds bare
// references, so a and b have to stay in scope until the call returns.
jint CallHarness(const char *Method, const char *Signature, const QString &A, const QString &B = QString()) {
    const Ref<IyJavaEnv> env = JavaEnv();
    const Ref<IyJavaString> a = env->StringToJavaString(A);
    const Ref<IyJavaString> b = env->StringToJavaString(B);
    jvalue args[2];
    args[0].l = a->getID();
    args[1].l = b->getID();
    return jint(
        env->CallStaticIntMethodA(Bench().Harness, env->GetStaticMethodID(Bench().Harness, Method, Signature), args));
}

void BM_InputStreamBridge(benchmark::State &State) {
    TyBench &b = Bench();
    // A drained stream is at its end, so each run makes a new one; the cost of making it and its
    // Java wrapper is part of the bridge's time.
    const auto bridge = [&] {
        const Ref<IyURL> url = New<CyURL>(QStringLiteral("file://") + b.Big);
        const Ref<IyJavaObject> stream = TarnwickInputStreamFactory()->CreateJavaTarnwickInputStream(
            New<CyShellFileSystemBufferedRewindableInputStream>(b.Big), url);
        const Ref<IyJavaEnv> env = JavaEnv();
        jvalue arg;
        arg.l = stream->getID();
        env->CallStaticLongMethodA(b.Harness, env->GetStaticMethodID(b.Harness, "drain", "(Ljava/io/InputStream;)J"),
                                   &arg);
    };
    // Only the path crosses into Java here; drainFile opens and reads the file on the Java side.
    const auto java = [&] {
        const Ref<IyJavaEnv> env = JavaEnv();
        const Ref<IyJavaString> path = env->StringToJavaString(b.Big);
        jvalue arg;
        arg.l = path->getID();
        env->CallStaticLongMethodA(b.Harness, env->GetStaticMethodID(b.Harness, "drainFile", "(Ljava/lang/String;)J"),
                                   &arg);
    };
    // A time ratio: the rate is its inverse.
    CompareInTurns(State, "bridge_time_vs_FileInputStream", 3, bridge, java);
    // Must follow CompareInTurns, which files the counter read here. A bridge that takes 1.25
    // times as long reads at 0.8 of the rate; the goal of 0.5 allows twice the time.
    State.counters["read_rate_vs_FileInputStream"] = 1 / State.counters["bridge_time_vs_FileInputStream"];
    State.SetBytesProcessed(int64_t(State.iterations()) * (int64_t(100) << 20));
}
BENCHMARK(BM_InputStreamBridge)->Unit(benchmark::kMillisecond)->Iterations(11);

void BM_XercesValidation(benchmark::State &State) {
    TyBench &b = Bench();
    // The processor and the schema set are made once, outside the timed lambdas; the input data
    // and the error list are new in each run.
    const Ref<IyXMLProcessor> xerces = New<CyXerces2XMLProcessor>();
    const Ref<IyXMLSchemas> schemas = New<CyXMLSchemas>();
    // The schema has no targetNamespace and the document's elements are in no namespace, hence the
    // empty key.
    schemas->setSchemaURLByNamespaceURI(QString(), QStringLiteral("file://") + b.XSD);
    const auto viaProcessor = [&] {
        Ref<IyXMLErrs> errs;
        const bool valid = xerces->ValidateXMLDocumentAgainstXMLSchemas(
            New<CyXMLInputDataFromURL>(New<CyURL>(QStringLiteral("file://") + b.XSDDocument)), schemas, QString(),
            errs);
        // SkipWithError marks the benchmark as failed but does not return, so the lambda simply
        // runs to its end.
        if (!valid)
            State.SkipWithError("the document is not valid");
    };
    const auto direct = [&] {
        // The schema goes first and the document second. Both are plain strings, so a swap would
        // still compile.
        if (CallHarness("xerces", "(Ljava/lang/String;Ljava/lang/String;)I", b.XSD, b.XSDDocument) != 0)
            State.SkipWithError("Xerces called directly found errors");
    };
    CompareInTurns(State, "xerces_time_vs_direct", 3, viaProcessor, direct);
}
BENCHMARK(BM_XercesValidation)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_JingValidation(benchmark::State &State) {
    TyBench &b = Bench();
    const Ref<IyXMLProcessor> jing = New<CyJingRelaxNG2018XMLProcessor>();
    const Ref<IyRelaxNGSchemas> schemas = New<CyRelaxNGSchemas>();
    // The grammar gives no ns attribute, so its elements are in no namespace and the key is empty
    // here too.
    schemas->setSchemaURLByNamespaceURI(QString(), QStringLiteral("file://") + b.RNG);
    const auto ours = [&] {
        Ref<IyXMLErrs> errs;
        const bool valid = jing->ValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(
            New<CyXMLInputDataFromURL>(New<CyURL>(QStringLiteral("file://") + b.RNGDocument)), schemas, errs);
        if (!valid)
            State.SkipWithError("the document is not valid");
    };
    const auto direct = [&] {
        // The harness returns 0 for a document without errors; anything else fails the benchmark
        // rather than letting a ratio of unlike work stand.
        if (CallHarness("jing", "(Ljava/lang/String;Ljava/lang/String;)I", b.RNG, b.RNGDocument) != 0)
            State.SkipWithError("Jing called directly found errors");
    };
    CompareInTurns(State, "jing_time_vs_direct", 3, ours, direct);
}
BENCHMARK(BM_JingValidation)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

// Initialize takes the library's own flags out of argv first. Prepare then runs once whatever
// filter was given, so even a single selected benchmark pays for the JVM's start and some 120 MB
// of files, outside the timed runs.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
