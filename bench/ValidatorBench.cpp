// The check and validate facade and Schematron validation against the work
// they wrap. Counters (ratios of times, medians of rounds taken in turns,
// with their quartiles beside them):
//   facade_xsd_time_vs_msxml: CyXMLValidator validating a 20 MB generated
//     document against its XML Schema (MSXML chosen) over
//     CyMS6XMLProcessor doing that validation alone (goal <= 1.1);
//   schematron_time_vs_s9api: CyISOSchematronProcessor validating a 5 MB
//     document against one schema of 50 rules over Saxon-HE compiling and
//     running the same stylesheets through s9api in the same JVM (goal <= 1.3).
#include "BenchJava.h"

#include "XML/Redirector_y.h"
#include "XMLProcessor/MS6XMLProcessor_y.h"
#include "XMLProcessor/SchematronProcessor_y.h"
#include "XMLProcessor/XMLErrCluster_y.h"
#include "XMLProcessor/XMLValidator_y.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <tuple>

namespace {

struct TyBench {
    QTemporaryDir Dir;
    QString Document, Schema, SchematronDocument, Schematron, Frameworks;
    Ref<IyJavaClass> Harness;
};

TyBench &Bench() {
    static TyBench bench;
    return bench;
}

QString URLOf(const QString &Path) { return QUrl::fromLocalFile(Path).toString(); }

void Prepare() {
    TyBench &b = Bench();
    StartJavaForBench();
    b.Harness = DefineBenchHarness("ValidatorBenchHarness");
    b.Frameworks = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/Frameworks")).absolutePath();
    InstallRedirectorAsMSXMLURLOpener();
    SetRedirectorFrameworksFolder(URLOf(b.Frameworks) + u'/');

    std::tie(b.Schema, b.Document) = WriteItemsSchemaAndDocument(QDir(b.Dir.path()), qint64(20) << 20);

    b.Schematron = b.Dir.filePath(QStringLiteral("orders.sch"));
    QByteArray rules;
    for (int i = 0; i < 50; ++i)
        rules += QStringLiteral("<pattern><rule context='order[@n mod 50 = %1]'>"
                                "<assert test='item'>Order <value-of select='@n'/> has no item.</assert>"
                                "<assert test='every $i in item satisfies $i/@q castable as xs:integer'>"
                                "A quantity is no number.</assert></rule></pattern>\n")
                     .arg(i)
                     .toUtf8();
    WriteBenchFile(b.Schematron,
                   "<schema xmlns='http://purl.oclc.org/dsdl/schematron' queryBinding='xslt2'>"
                   "<ns prefix='xs' uri='http://www.w3.org/2001/XMLSchema'/>\n" +
                       rules + "</schema>\n",
                   "", "", 0);
    b.SchematronDocument = b.Dir.filePath(QStringLiteral("orders.xml"));
    WriteBenchFile(b.SchematronDocument, "<orders>\n",
                   "<order n='7'><item q='1'>pen</item><item q='2'>ink</item></order>\n", "<order n='1'/></orders>\n",
                   qint64(5) << 20);
    // Numbered orders, so that the rules share the work.
    QFile file(b.SchematronDocument);
    file.open(QIODevice::ReadOnly);
    QByteArray text = file.readAll();
    file.close();
    int n = 0;
    for (qsizetype at = text.indexOf("n='7'"); at >= 0; at = text.indexOf("n='7'", at + 1)) {
        const QByteArray number = QByteArray::number(n++ % 50);
        text.replace(at, 5, "n='" + number + "'");
    }
    file.open(QIODevice::WriteOnly);
    file.write(text);
}

Ref<IyXMLInputData> FileData(const QString &Path) { return New<CyXMLInputDataFromURL>(New<CyURL>(URLOf(Path))); }

void BM_FacadeXMLSchema(benchmark::State &State) {
    TyBench &b = Bench();
    const Ref<IyXMLProcessor> msxml = New<CyMS6XMLProcessor>();
    const auto facade = [&] {
        const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
        if (!New<CyXMLValidator>()->Validate(FileData(b.Document), cluster))
            State.SkipWithError("the facade found errors");
    };
    const auto alone = [&] {
        const Ref<IyXMLSchemas> schemas = New<CyXMLSchemas>();
        schemas->setSchemaURLByNamespaceURI(QStringLiteral("urn:items"), URLOf(b.Schema));
        Ref<IyXMLErrs> errs;
        if (!msxml->ValidateXMLDocumentAgainstXMLSchemas(FileData(b.Document), schemas, QString(), errs))
            State.SkipWithError("MSXML found errors");
    };
    CompareInTurns(State, "facade_xsd_time_vs_msxml", 1, facade, alone);
}
BENCHMARK(BM_FacadeXMLSchema)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_Schematron(benchmark::State &State) {
    TyBench &b = Bench();
    const Ref<IySchematronProcessor> iso = New<CyISOSchematronProcessor>();
    const Ref<IyXMLModelSchematronSchemas> schemas = New<CyXMLModelSchematronSchemas>(
        std::make_shared<std::vector<Ref<IyXMLModelSchematronSchema>>>());
    schemas->Add(URLOf(b.Schematron), New<CyLocation>(-1, -1, -1, -1));
    const auto ours = [&] {
        Ref<IyXMLErrs> errs;
        iso->ValidateXMLAgainstSchematronSchemas(FileData(b.SchematronDocument), schemas, errs);
        if (!errs || errs->getCount() != 1)
            State.SkipWithError("the validation did not find the one faulty order");
    };
    const auto direct = [&] {
        const Ref<IyJavaEnv> env = JavaEnv();
        const Ref<IyJavaString> folder = env->StringToJavaString(b.Frameworks +
                                                                 QStringLiteral("/tarnwick.example/schematron"));
        const Ref<IyJavaString> schema = env->StringToJavaString(b.Schematron);
        const Ref<IyJavaString> document = env->StringToJavaString(b.SchematronDocument);
        jvalue args[3];
        args[0].l = folder->getID();
        args[1].l = schema->getID();
        args[2].l = document->getID();
        env->CallStaticIntMethodA(b.Harness,
                                  env->GetStaticMethodID(b.Harness, "schematron",
                                                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)I"),
                                  args);
    };
    CompareInTurns(State, "schematron_time_vs_s9api", 2, ours, direct);
}
BENCHMARK(BM_Schematron)->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
