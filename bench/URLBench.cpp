// A URL value is parsed once: its getters read the parts kept from that
// parse, so asking a part costs a small fraction of making the URL. And a
// name on the command line becomes the URL that is opened by one parse (the
// "parses" counter: URL texts parsed per name, from the command line to the
// opened document).

#include "App/Command_xT.h"
#include "IO/URLSyntax_y.h"
#include "IO/URL_y.h"
#include "System/CommandPrompt_y.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QString cURL = QStringLiteral("http://user@www.example.com:8080/books/My%20Library/2024/catalogue.xml?x=1#top");
const QString cLocalURL = QStringLiteral("file:///home/reader/My%20Books/catalogue.xml");

void BM_URLConstruct(benchmark::State &State) {
    for (auto _ : State)
        benchmark::DoNotOptimize(New<CyURL>(cURL));
}
BENCHMARK(BM_URLConstruct);

void BM_URLGetHost(benchmark::State &State) {
    const Ref<IyURL> url = New<CyURL>(cURL);
    for (auto _ : State)
        benchmark::DoNotOptimize(url->getHost());
}
BENCHMARK(BM_URLGetHost);

// The path of the URL: folders, file name and extension.
void BM_URLGetPath(benchmark::State &State) {
    const Ref<IyURL> url = New<CyURL>(cURL);
    for (auto _ : State)
        benchmark::DoNotOptimize(url->getParts({TyURLPart::urlFolders, TyURLPart::urlFileName, TyURLPart::urlFileExt}));
}
BENCHMARK(BM_URLGetPath);

// For comparison: the host taken from the text again, as a getter that
// re-parses would.
void BM_URLHostFromText(benchmark::State &State) {
    using enum TNeededURLSyntaxPart;
    const TNeededURLSyntaxParts host{NeedURLSyntaxProtocol, NeedURLSyntaxUserName,    NeedURLSyntaxUserNameSep,
                                     NeedURLSyntaxPassword, NeedURLSyntaxPasswordSep, NeedURLSyntaxHostName,
                                     NeedURLSyntaxPortNr,   NeedURLSyntaxPortNrSep};
    const QString text = New<CyURL>(cURL)->getToStr();
    for (auto _ : State)
        benchmark::DoNotOptimize(CyURLSyntax::GetParts(host, text, true));
}
BENCHMARK(BM_URLHostFromText);

void BM_URLGetProtocol(benchmark::State &State) {
    const Ref<IyURL> url = New<CyURL>(cLocalURL);
    for (auto _ : State)
        benchmark::DoNotOptimize(url->getProtocol());
}
BENCHMARK(BM_URLGetProtocol);

// From the parameter on the command line to the document the main window
// opens: scan, then open the URL value as it is handed on.
void BM_CommandLinePathToOpenedURL(benchmark::State &State) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("My Books/catalogue.xml"));
    QDir().mkpath(dir.filePath(QStringLiteral("My Books")));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.close();
    const Ref<IxFiles> files = New<TxFiles>();
    Int64 parses = 0;
    Int64 opened = 0;
    for (auto _ : State) {
        const Ref<IyCommandPrompt> prompt = New<CyCommandPrompt>(New<CyFastStringList>());
        prompt->getParameters()->InsertAtEnd(path);
        const Int64 before = URLParseCount();
        Ref<IyFastStringList> errors;
        prompt->ScanActualOptions(errors);
        QString error;
        opened += files->OpenURL(prompt->getURLs()->getItems(0), error, nullptr) ? 1 : 0;
        parses += URLParseCount() - before;
    }
    State.counters["parses"] = benchmark::Counter(double(parses) / double(State.iterations()));
    State.counters["opened"] = benchmark::Counter(double(opened) / double(State.iterations()));
}
BENCHMARK(BM_CommandLinePathToOpenedURL);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
