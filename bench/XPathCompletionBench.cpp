// XPath completion against its peers, in the same run:
//
// - An empty prefix in a stylesheet's select attribute (the 560 functions of
//   the XSLT catalogue and the other words of the grammar) gathered and laid
//   out in the completion list, against filling a QCompleter with the same
//   texts and showing its popup. Counter x_qcompleter (goal: at most 2) and
//   the time itself (goal: within 50 ms).
// - The element names of a 20 MB focus document listed through the Java
//   host's Saxon, against Saxon building the same document's tree in the
//   same JVM, which the listing cannot beat. Counter x_saxon_parse (goal:
//   at most 1.5).
// - The parameter names offered in a with-param of a call-template at the
//   end of a 5 MB stylesheet, against one Saxon parse of that stylesheet in
//   the same JVM. Counter x_saxon_parse (goal: at most 1.3).
#include "BenchDocument.h"
#include "BenchGui.h"
#include "IO/Encoding_y.h"
#include "IO/URL_y.h"
#include "Windows/Completion/XMLRuntimeCodeCompletor_y.h"
#include "Windows/Completion/XMLRuntimeCodeCompletors_y.h"
#include "Windows/Completion/XPathCodeCompletion_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/XMLCompletionPopup_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Filetype_y.h"
#include "XML/Redirector_y.h"
#include "XML/XMLInputData_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/JavaXOMProcessor_y.h"
#include "XMLProcessor/Java_y.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QLineEdit>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <optional>
#include <unistd.h>

namespace {

std::map<std::string, double> Ratios;

// The Java host as the program starts it; a failure to start ends the run.
void StartJava() {
    const QString bin = QCoreApplication::applicationDirPath();
    TyJavaStartup startup;
    startup.AppPathHome = bin;
    startup.AppPathJavaLib = bin + QStringLiteral("/JavaLib/");
    startup.Terminate = [](const QString &Reason, const QString &) {
        std::fprintf(stderr, "%s\n", Reason.toLocal8Bit().constData());
        ::_exit(3);
    };
    SetJavaStartup(startup);
    InitializeJavaProcessorHost();
}

void BM_SelectFunctionsAgainstQCompleter(benchmark::State &State) {
    // Each side attaches to the Java host for its own run, as a thread of
    // the program does.
    std::optional<TyJavaThreadAttachment> setup(std::in_place);
    TxEditor editor;
    editor.resize(1000, 800);
    editor.show();
    editor.LoadText(QStringLiteral("<xsl:value-of select=\"\"/>"));
    Settle();
    TyPopup *popup = GetPopup();
    const Ref<IyPopupItems> items = popup->getPopupItems();
    const Ref<IyXMLFocus> focus = New<CyXMLFocusNIL>();
    const auto show = [&] {
        items->BeginUpdate();
        items->Clear();
        GatherXPath31CompletionItems(QString(), QString(), TyXPath31ParserRule::xprExpr, false, focus,
                                     {TyXPathCodeCompletionOption::xcAddXSLTFunctions});
        popup->Layout(&editor, false, 2);
        popup->setItemIndex(0);
        items->EndUpdate();
        popup->Show(TRect{20, 20, 21, 36});
        QApplication::processEvents();
    };
    show();
    QStringList texts;
    for (int32_t i = 0; i < items->getCount(); ++i)
        texts << items->getItems(i)->getCaptionW(0);
    popup->Hide();
    QLineEdit line;
    line.resize(300, 30);
    line.show();
    Settle();
    std::vector<double> ours, theirs;
    for (auto _ : State) {
        ours.push_back(Seconds(show));
        popup->Hide();
        theirs.push_back(Seconds([&] {
            QCompleter completer(new QStringListModel(texts), &line);
            completer.setWidget(&line);
            completer.setCompletionPrefix(QString());
            completer.complete(QRect(0, 30, 200, 16));
            QApplication::processEvents();
            completer.popup()->hide();
        }));
        QApplication::processEvents();
    }
    const double ratio = Quantile(ours, 0.5) / Quantile(theirs, 0.5);
    State.counters["rows"] = double(texts.size());
    State.counters["ours_ms"] = Quantile(ours, 0.5) * 1000;
    State.counters["qcompleter_ms"] = Quantile(theirs, 0.5) * 1000;
    State.counters["x_qcompleter"] = ratio;
    Ratios["empty select prefix to the laid-out list / QCompleter with the same texts (goal: at most 2)"] = ratio;
}
BENCHMARK(BM_SelectFunctionsAgainstQCompleter)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ElementNames20MBAgainstSaxonParse(benchmark::State &State) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("focus.xml"));
    {
        const std::string text = benchdoc::Document(20L * 1000 * 1000);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), qint64(text.size())) != qint64(text.size())) {
            State.SkipWithError("cannot write the focus document");
            return;
        }
    }
    const Ref<IyURL> url = New<CyURL>(QUrl::fromLocalFile(path).toString());
    const Ref<IyXMLInputData> data = Redirector()->OpenAsXMLInputData(url);
    std::vector<double> ours, theirs;
    int names = 0;
    for (auto _ : State) {
        ours.push_back(Seconds([&] { names = int(ListXMLFocusNamesBySaxon(data, false).size()); }));
        theirs.push_back(Seconds([&] {
            const TyJavaThreadAttachment attachment;
            Ref<IyXMLErrs> errs;
            const Ref<IyXOMInputTree> tree = New<CySaxonHE12XOMProcessor>()->OpenXOMInputTreeFromXMLInputData(data,
                                                                                                              errs);
            benchmark::DoNotOptimize(tree.get());
        }));
    }
    const double ratio = Quantile(ours, 0.5) / Quantile(theirs, 0.5);
    State.counters["names"] = double(names);
    State.counters["ours_ms"] = Quantile(ours, 0.5) * 1000;
    State.counters["saxon_parse_ms"] = Quantile(theirs, 0.5) * 1000;
    State.counters["x_saxon_parse"] = ratio;
    Ratios["element names of a 20 MB focus document / Saxon building its tree (goal: at most 1.5)"] = ratio;
}
BENCHMARK(BM_ElementNames20MBAgainstSaxonParse)->Unit(benchmark::kMillisecond)->Iterations(5);

// A stylesheet of at least MinBytes: named templates with parameters and
// bodies, then one call-template whose with-param name is being typed.
QString WithParamStylesheet(qsizetype MinBytes, int32_t &CaretLine, int32_t &CaretLinepos) {
    QString text = QStringLiteral("<xsl:stylesheet version=\"3.0\" "
                                  "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n");
    for (int n = 0; text.size() < MinBytes; ++n) {
        text += QStringLiteral("<xsl:template name=\"t%1\">\n"
                               "  <xsl:param name=\"first%1\"/>\n  <xsl:param name=\"second%1\" select=\"1\"/>\n"
                               "  <xsl:for-each select=\"item[@n = $first%1]\">\n"
                               "    <entry n=\"{position()}\"><xsl:value-of select=\"$second%1 + .\"/></entry>\n"
                               "  </xsl:for-each>\n</xsl:template>\n")
                    .arg(n);
    }
    text += QStringLiteral("<xsl:template match=\"/\">\n  <xsl:call-template name=\"t7\">\n"
                           "    <xsl:with-param name=\"\"/>\n  </xsl:call-template>\n</xsl:template>\n"
                           "</xsl:stylesheet>\n");
    // Just inside the quotes of the with-param's name.
    const QString call = QStringLiteral("<xsl:with-param name=\"");
    const qsizetype at = text.lastIndexOf(call) + call.size();
    const qsizetype lineStart = text.lastIndexOf(u'\n', at - 1) + 1;
    CaretLine = int32_t(QStringView(text).left(at).count(u'\n')) + 1;
    CaretLinepos = int32_t(at - lineStart) + 1;
    return text;
}

void BM_WithParam5MBAgainstSaxonParse(benchmark::State &State) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calls.xsl"));
    int32_t line = 0, linepos = 0;
    const QString text = WithParamStylesheet(5L * 1000 * 1000, line, linepos);
    {
        const QByteArray bytes = text.toUtf8();
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            State.SkipWithError("cannot write the stylesheet");
            return;
        }
    }
    // Each side attaches to the Java host for its own run, as a thread of
    // the program does.
    std::optional<TyJavaThreadAttachment> setup(std::in_place);
    TxEditor editor;
    editor.LoadText(text);
    // Read as XML, as the program reads a stylesheet.
    editor.getMarkupDocument()->setFiletype(New<CyFiletype>(
        New<CyURL>(QUrl::fromLocalFile(path).toString()), true, TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile,
        TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), true, 3, nullptr));
    Ref<IxXMLNode> root, element, attribute;
    New<CyXMLUAEditorFront>(New<TxXMLParser>(), editor.getTextItems(), linepos, line)
        ->GetAxisAncestorsWithCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiNone, root, element);
    if (!element || element->Analyse(linepos, line, attribute) != TxXMLPart::xmlOpenAttributeValue || !attribute) {
        State.SkipWithError("no with-param name at the caret");
        return;
    }
    const Ref<IyXMLRuntimeCodeCompletor> completor = New<CyXMLRuntimeCodeCompletors>()->getCompletor(
        QStringLiteral("/Q{http://www.w3.org/1999/XSL/Transform}call-template/"
                       "Q{http://www.w3.org/1999/XSL/Transform}with-param/@name"));
    const Ref<IyXMLInputData> data = Redirector()->OpenAsXMLInputData(New<CyURL>(QUrl::fromLocalFile(path).toString()));
    const Ref<IyPopupItems> items = GetPopup()->getPopupItems();
    setup.reset();
    std::vector<double> ours, theirs;
    for (auto _ : State) {
        items->Clear();
        ours.push_back(Seconds([&] {
            const TyJavaThreadAttachment attachment;
            Ref<IyXSLTElementDictionary> declarations;
            completor->Complete(element, attribute, data, declarations);
        }));
        theirs.push_back(Seconds([&] {
            const TyJavaThreadAttachment attachment;
            Ref<IyXMLErrs> errs;
            const Ref<IyXOMInputTree> tree = New<CySaxonHE12XOMProcessor>()->OpenXOMInputTreeFromXMLInputData(data,
                                                                                                              errs);
            benchmark::DoNotOptimize(tree.get());
        }));
    }
    if (items->getCount() != 2) {
        State.SkipWithError("the call's two parameters were not offered");
        return;
    }
    const double ratio = Quantile(ours, 0.5) / Quantile(theirs, 0.5);
    State.counters["ours_ms"] = Quantile(ours, 0.5) * 1000;
    State.counters["saxon_parse_ms"] = Quantile(theirs, 0.5) * 1000;
    State.counters["x_saxon_parse"] = ratio;
    Ratios["with-param names in a 5 MB stylesheet / one Saxon parse of it (goal: at most 1.3)"] = ratio;
}
BENCHMARK(BM_WithParam5MBAgainstSaxonParse)->Unit(benchmark::kMillisecond)->Iterations(9);

} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(
        argc, argv,
        [] {
            StartJava();
            InstallRedirectorAsMSXMLURLOpener();
            InstallFiletypeTextHooks();
        },
        Ratios);
}
