// Code completion against its baselines, in the same run:
// - "<" in a DocBook 5 document, from the command to the laid-out list on the
//   screen, against filling a QCompleter with the same names and showing its
//   popup (goal: at most 2); the attribute list of a start tag the same way;
// - a keystroke in a start tag (typed text, its colouring and the
//   completion trigger that follows it) at line 500,000 of 1,000,000 lines
//   against line 500 of 1,000 (goal: at most 1.5).
// Further completion benchmarks go at the end of this file; Ratios collects
// the figures printed after the runs.
#include "BenchDocument.h"
#include "BenchGui.h"
#include "IO/Encoding_y.h"
#include "IO/URL_y.h"
#include "Windows/Completion/EditorAutoCompletions_y.h"
#include "Windows/Completion/XMLCodeCompletion_y.h"
#include "Windows/Editor/EditorCMDInterpreterCC_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Filetype_y.h"
#include "XML/Redirector_y.h"
#include "XML/XMLFootprintRootSchema_y.h"
#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

std::map<std::string, double> Ratios;

const char *const cDocBookSchema = "/usr/share/xml/docbook/schema/xsd/5.0/docbook.xsd";

std::unique_ptr<TxEditor> NewCompletionEditor(const QString &URL, const QString &Text) {
    auto editor = std::make_unique<TxEditor>();
    using O = TxXMLCompletionOption;
    editor->setXMLCompletionOptions(
        {O::coXMLCompletionEnabled, O::coAddClosingTag, O::coAddMandatoryAttributes, O::coAddMandatoryElements});
    editor->resize(1000, 800);
    editor->show();
    editor->LoadText(Text);
    editor->getMarkupDocument()->setFiletype(
        New<CyFiletype>(New<CyURL>(URL), true, TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile,
                        TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), true, 1, nullptr));
    editor->UpdateFiletype(true, true);
    Settle();
    return editor;
}

Ref<IxXMLCodeCompletion> CompletionOf(TxEditor *Editor) {
    const Ref<TxEditorCMDInterpreterCC> cc = Editor->getEditorCMDInterpreterCC().as<TxEditorCMDInterpreterCC>();
    return cc ? cc->getXMLCodeCompletion() : nullptr;
}

// A completion list in a DocBook 5 document, where Line6 stands on line 6
// and the caret at column Column of it, from the command to the laid-out
// list on the screen, against filling a QCompleter with the same names and
// showing its popup; the ratio is reported as Goal says.
void ListAgainstQCompleter(benchmark::State &State, const QString &Line6, int32_t Column, TxCC Kind, const char *Goal) {
    if (!QFile::exists(QString::fromLatin1(cDocBookSchema))) {
        State.SkipWithError("the DocBook 5 schema is not installed");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xml"));
    const QString text = QStringLiteral("<article xmlns=\"http://docbook.org/ns/docbook\" "
                                        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                        "xsi:schemaLocation=\"http://docbook.org/ns/docbook %1\" version=\"5.0\">\n"
                                        "<title>A book</title>\n<section>\n<title>One</title>\n<para>Text.</para>\n%2\n"
                                        "</section>\n</article>\n")
                             .arg(QUrl::fromLocalFile(QString::fromLatin1(cDocBookSchema)).toString(), Line6);
    auto editor = NewCompletionEditor(QUrl::fromLocalFile(path).toString(), text);
    if (!TNWK33ToTNWK66SyntaxManager()->OpenXMLSyntax_smBuildIfNeeded_False(editor->getFiletypeRecord())) {
        State.SkipWithError("the DocBook 5 grammar was not built");
        return;
    }
    editor->Select(Column, 6, Column, 6);
    const Ref<IxXMLCodeCompletion> completion = CompletionOf(editor.get());
    if (!completion) {
        State.SkipWithError("the editor holds no XML completion");
        return;
    }
    QString error;
    completion->Show(Kind, editor->getXMLCompletionOptions(), false, error);
    QStringList names;
    const Ref<IyPopupItems> items = GetPopup()->getPopupItems();
    for (int32_t i = 0; i < items->getCount(); ++i)
        names << items->getItems(i)->getCaptionW(0);
    completion->Hide();
    if (names.size() < 10) {
        State.SkipWithError("the list held too few DocBook names");
        return;
    }

    QLineEdit line;
    line.resize(300, 30);
    line.show();
    Settle();
    std::vector<double> ours, theirs;
    for (auto _ : State) {
        ours.push_back(Seconds([&] {
            completion->Show(Kind, editor->getXMLCompletionOptions(), false, error);
            QApplication::processEvents();
        }));
        completion->Hide();
        theirs.push_back(Seconds([&] {
            QCompleter completer(new QStringListModel(names), &line);
            completer.setWidget(&line);
            completer.setCompletionPrefix(QString());
            completer.complete(QRect(0, 30, 200, 16));
            QApplication::processEvents();
            completer.popup()->hide();
        }));
        QApplication::processEvents();
    }
    const double ratio = Quantile(ours, 0.5) / Quantile(theirs, 0.5);
    State.counters["rows"] = double(names.size());
    State.counters["ours_us"] = Quantile(ours, 0.5) * 1e6;
    State.counters["x_qcompleter"] = ratio;
    Ratios[Goal] = ratio;
}

void BM_ElementListAgainstQCompleter(benchmark::State &State) {
    ListAgainstQCompleter(State, QStringLiteral("<"), 2, TxCC::ccElementName,
                          "\"<\" in DocBook 5 to the laid-out list / QCompleter with the same names (goal: at most 2)");
}
BENCHMARK(BM_ElementListAgainstQCompleter)->Unit(benchmark::kMicrosecond)->Iterations(30);

// The attribute names of an element with many (DocBook's common attributes),
// each with its values beside it.
void BM_AttributeListAgainstQCompleter(benchmark::State &State) {
    ListAgainstQCompleter(State, QStringLiteral("<para ></para>"), 7, TxCC::ccAttributeName,
                          "a space in a DocBook 5 start tag to the laid-out attribute list / QCompleter with the same "
                          "names (watched, no goal)");
}
BENCHMARK(BM_AttributeListAgainstQCompleter)->Unit(benchmark::kMicrosecond)->Iterations(30);

QString ItemLines(int Count) {
    QString text;
    text.reserve(qsizetype(Count) * 48);
    text += QStringLiteral("<root>\n");
    for (int i = 2; i < Count; ++i)
        text += QStringLiteral("  <item id=\"n%1\" kind='a'>Text %1 &amp; more</item>\n").arg(i);
    text += QStringLiteral("</root>");
    return text;
}

struct TyKeystroke {
    double Whole = 0, Reaction = 0;
};

// A letter typed right after the space in the start tag of Line (where the
// list of all attribute names is asked for), through the editor's whole
// command road, then taken back: the whole keystroke, and the completion's
// own reaction to it (the trigger and the command it gives), each the best
// of Runs.
TyKeystroke KeystrokeAt(TxEditor *Editor, int Line, int Runs) {
    const Ref<IxXMLCodeCompletion> completion = CompletionOf(Editor);
    std::vector<double> whole, reaction;
    for (int i = 0; i < Runs && completion; ++i) {
        Editor->Select(9, Line, 9, Line);
        whole.push_back(Seconds([&] {
            Editor->Exec(NewEditorCMD<TxEditorCommand::cmdText>({QStringLiteral("x"), true}));
            QApplication::processEvents();
        }));
        GetPopup()->Hide();
        reaction.push_back(Seconds([&] {
            if (const Ref<IxEditorCMD> after = completion->getMapKeyExecAfter(u'x'))
                Editor->getEditorCMDInterpreterCC()->Exec(after);
        }));
        GetPopup()->Hide();
        Editor->Exec(NewEditorCMD<TxEditorCommand::cmdUndo>());
    }
    if (whole.empty())
        return {};
    return {*std::min_element(whole.begin(), whole.end()), *std::min_element(reaction.begin(), reaction.end())};
}

void BM_KeystrokeInStartTagLine500000Of1000000(benchmark::State &State) {
    auto big = NewCompletionEditor(QStringLiteral("file:///tmp/big.xml"), ItemLines(1000000));
    auto small = NewCompletionEditor(QStringLiteral("file:///tmp/small.xml"), ItemLines(1000));
    if (!CompletionOf(big.get()) || !CompletionOf(small.get())) {
        State.SkipWithError("the editors hold no XML completion");
        return;
    }
    TyKeystroke late, early;
    for (auto _ : State) {
        // Each keystroke costs about a tenth of a millisecond, where a busy
        // machine's scheduling shows: the two documents take turns, so both
        // bests come from the same stretch of time.
        late = early = {1e9, 1e9};
        for (int i = 0; i < 60; ++i) {
            const TyKeystroke l = KeystrokeAt(big.get(), 500000, 1), e = KeystrokeAt(small.get(), 500, 1);
            late = {std::min(late.Whole, l.Whole), std::min(late.Reaction, l.Reaction)};
            early = {std::min(early.Whole, e.Whole), std::min(early.Reaction, e.Reaction)};
        }
        State.SetIterationTime(late.Reaction);
    }
    State.counters["x_line500"] = late.Reaction / early.Reaction;
    // The keystroke as a whole, editing and colouring included.
    State.counters["whole_x_line500"] = late.Whole / early.Whole;
    Ratios["completion's reaction to a keystroke in a start tag at line 500,000 of 1,000,000 / at line 500 of "
           "1,000 (goal: at most 1.5)"] = late.Reaction / early.Reaction;
}
BENCHMARK(BM_KeystrokeInStartTagLine500000Of1000000)->Unit(benchmark::kMicrosecond)->Iterations(1)->UseManualTime();

} // namespace

// ---------------------------------------------------------------------------
// Typing reactions and smart indentation.
//
// - Smart-indenting a whole ~10 MB document whose lines have lost their
//   indentation (every line re-indented, one change handed to the document)
//   against xmllint --format on the same file, the whole process. Counter
//   x_xmllint_format = indent / xmllint; goal at most 2 (at least half
//   xmllint's rate). MB_per_s is the rate of the indentation.

namespace autocompletionbench {

// The shared catalogue's items to ~10 MB, every line's leading blanks gone.
struct TyFlatDocument {
    QTemporaryDir Dir;
    QString Path;
    QString Text;
    qint64 Bytes = 0;
};

TyFlatDocument &FlatDocument() {
    static std::unique_ptr<TyFlatDocument> doc = [] {
        auto d = std::make_unique<TyFlatDocument>();
        const std::string text = benchdoc::Document(10L * 1000 * 1000);
        std::string flat;
        flat.reserve(text.size());
        bool lineStart = true;
        for (const char ch : text) {
            if (lineStart && (ch == ' ' || ch == '\t'))
                continue;
            lineStart = ch == '\n';
            flat += ch;
        }
        d->Text = QString::fromStdString(flat);
        d->Bytes = qint64(flat.size());
        d->Path = d->Dir.filePath(QStringLiteral("flat.xml"));
        QFile out(d->Path);
        if (!out.open(QIODevice::WriteOnly) || out.write(flat.data(), qint64(flat.size())) != qint64(flat.size()))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(d->Path));
        return d;
    }();
    return *doc;
}

void BM_SmartIndentDocument(benchmark::State &State) {
    TyFlatDocument &doc = FlatDocument();
    const double xmllint = benchdoc::BestProcessSeconds({"xmllint", "--format", doc.Path.toStdString()});
    if (xmllint <= 0) {
        State.SkipWithError("xmllint --format could not be run");
        return;
    }
    double best = -1;
    for (auto _ : State) {
        auto editor = std::make_unique<TxEditor>();
        editor->resize(1000, 800);
        editor->show();
        editor->LoadText(doc.Text);
        editor->setIndentationOptions({});
        editor->setIndentUsingSpaces(true);
        editor->setIndentWidth(2);
        editor->getMarkupDocument()->setFiletype(
            New<CyFiletype>(New<CyURL>(QStringLiteral("file:///tmp/flat.xml")), true, TyFiletypeID::idXML,
                            TyFiletypeIDNamespace::idnXMLFile, TyFiletypeIDSchema::idsXMLFileWithoutSchema, false,
                            New<CyUTF8Encoding>(), true, 1, nullptr));
        editor->UpdateFiletype();
        Settle();
        bool changed = false;
        const double seconds = Seconds([&] { editor->SmartIndentDocument(changed); });
        if (!changed)
            State.SkipWithError("nothing was re-indented");
        State.SetIterationTime(seconds);
        best = best < 0 ? seconds : std::min(best, seconds);
    }
    State.counters["x_xmllint_format"] = best / xmllint;
    State.counters["MB_per_s"] = double(doc.Bytes) / 1e6 / best;
    State.counters["ms_xmllint_format"] = xmllint * 1000;
    Ratios["smart-indenting 10 MB / xmllint --format, whole process (goal: at most 2)"] = best / xmllint;
}
BENCHMARK(BM_SmartIndentDocument)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace autocompletionbench

int main(int argc, char **argv) {
    QTemporaryDir home;
    return RunGuiBenchmarks(
        argc, argv,
        [&home] {
            InstallFiletypeTextHooks();
            InstallXMLCodeCompletion();
            InstallEditorAutoCompletion();
            InstallRedirectorAsMSXMLURLOpener();
            const QString syntax = home.filePath(QStringLiteral("Syntax"));
            QDir().mkpath(syntax);
            const QString syntaxURL = QUrl::fromLocalFile(syntax).toString(QUrl::FullyEncoded) + u'/';
            SetFootprintFoldersHook([syntaxURL] { return TyFootprintFolders{QString(), QString(), syntaxURL}; });
        },
        Ratios);
}
