// Speed of the editor control, offscreen, each goal a ratio against a
// reference timed in the same run:
//
// - Opening the shared ~100 MB document (load with 4 tasks, full recolour
//   with 4 tasks, first paint) against xmllint --noout --stream on the same
//   file. Counter x_xmllint = open / xmllint; goal at most 1.0. The same
//   for a valid 100 MB book of shorter, much repeated lines (BM_OpenBook);
//   x_added_memory: what the open adds to the resident memory over the
//   file's size.
// - One character typed at line 500,000 of a 1,000,000-line document (edit,
//   incremental recolour, repaint of the changed rows) against the same at
//   line 1 of a 1,000-line document. Counter x_line1; goal at most 1.2.
// - Painting one screen of 50 rows by 120 columns of coloured XML against
//   QPainter::drawText of the same coloured runs. Counter x_drawText; goal at
//   most 2.
// - Scrolling one page: rows_measured counts the lines the layout measured,
//   rows_in_view the rows that came into view.
// - One character typed through a key event (key, chain, edit, recolour,
//   repaint) at line 500,000 of a 1,000,000-line document against the same at
//   line 1 of a 1,000-line one. Counter x_key_line1; goal at most 1.2.
// - Key to screen against a bare QPlainTextEdit: the median time from a
//   keystroke as X delivers it (x and Backspace in turn) until the paint it
//   causes has finished, in an editor set up as the program shows it (gutter
//   with line numbers, indentation guides, XML colouring), against the same
//   in a QPlainTextEdit with the same font, size and text and nothing else,
//   at line 1 of 1,000 lines and at line 500,000 of 1,000,000. Counter
//   x_bare_plaintextedit; goal at most 1.5. faults_per_key and
//   heap_bytes_per_key (each also for the QPlainTextEdit) tell the memory
//   a key keeps or touches anew.
// - One keystroke as X delivers it (shortcut question, press, release with
//   X's text; x and Backspace in turn) at line 500 of 1,000, with its repaint:
//   median time, and asks_per_keystroke, what the editing interpreter was
//   asked per keystroke (map, execute, after; 3).
// - Key to screen: one character typed through a key event at line 500,000
//   of a 1,000,000-line coloured document until the editor's paint of it has
//   finished, against the same in a QPlainTextEdit holding the 1,000 lines
//   around the caret, coloured by a QSyntaxHighlighter. Counter
//   x_plaintextedit; goal at most 2.
// - A background reader's second snapshot of an unchanged version against
//   its first. Counter x_snapshot_again; goal at most 0.01.
// - Replace-all through the editor's operation against the replace engine
//   alone on the same text. Counter x_replace_all; goal at most 1.2.
// - The first screen of the shared ~100 MB document: from asking to open it
//   until its first screen is painted, the rest loading in the background,
//   against xmllint --noout --stream on the same file. Counter x_xmllint;
//   goal at most 0.1. With TARNWICK_BENCH_GIB=1 in the environment the same
//   for a 1 GiB document written to the temporary folder (goal at most
//   0.05); it needs 1 GiB of disk and more of memory.
// - Opening and first painting a ~100 MB document whose only line is the
//   whole text (the shared document with its line ends made spaces) against
//   the shared document itself. Counter x_one_line; goal at most 2. Counter
//   x_peak_memory: the peak of the resident memory over the long line's open
//   and first paint, above what was resident before, per byte of the file;
//   goal at most 3.
// - A 44 MB document of one line: End, from the key until its paint has
//   ended (ms_end), a key typed there (x and Backspace in turn, median,
//   ms_key_at_end), and the check whether the caret stands on a link, which
//   the actions ask at each idle turn: the first time at the end of the line
//   (ms_link_check_at_end) and again with nothing changed, as a caret blink
//   asks it (us_link_check_again), and once inside the line's last tag
//   (ms_link_check_in_last_tag) and in the name of its last start tag
//   (ms_link_check_in_last_start_tag). Goal: every key on the screen within
//   100 ms; x_peak_memory, the peak resident memory over the keys above what
//   the loaded line held, per byte of the line, at most 0.5. Then, with
//   Enter indenting as the program's preferences ask, Enter and Backspace at
//   the line's end (ms_enter_at_end), a paste of three lines and its undo
//   there (ms_paste_at_end), and Enter and its undo in the line's middle
//   (ms_enter_in_middle), each the median key to screen; goal under 100 ms.
//   BM_LongLineBare does the same in a bare QPlainTextEdit.
// - A 10 MB document of one line of each kind that colours otherwise
//   (JSON, DTD, a keyword grammar, XPath, plain text), opened from its file:
//   End (ms_end), a key at the line's end (ms_key_at_end) and Enter with its
//   undo in the line's middle (ms_enter_in_middle), each key to screen;
//   goal under 100 ms.
// - A character typed in an attribute value, then the elements around the
//   caret asked for as the value's completion and the link check between
//   keys ask for them, at line 500,000 of 1,000,000 lines against the same at
//   line 5 of 1,000. Counter x_line5; goal at most 1.2.
#include "BenchCatalogGrammars.h"
#include "BenchDocument.h"
#include "BenchMemory.h"
#include "IO/URL_y.h"
#include "System/Tasks_y.h"
#include "Text/EditorReplacer_xT.h"
#include "Text/TextTasks_y.h"
#include "Windows/Completion/EditorAutoCompletions_y.h"
#include "Windows/Editor/EditorBackgroundLoad_y.h"
#include "Windows/Editor/EditorCMDInterpreterED_xT.h"
#include "Windows/Editor/EditorInMemory_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/Editor_xT_Search.h"
#include "Windows/EditorServices/EditorHyperlinkDetector_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Filetype_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <vector>

// The entry through which Qt's own test library lets the shortcut map see a
// key before the focused widget gets it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString &text = QString(), bool autorep = false, ushort count = 1);

// Qt lets this class mark an event as the window system's own; such an event
// goes to notify() directly, since sendEvent() takes the mark away.
class QSpontaneKeyEvent {
public:
    static void setSpontaneous(QEvent *Event) { Event->setSpontaneous(); }
};

namespace {

std::map<std::string, double> Ratios;

template <class F> double Seconds(F &&Work) {
    const auto start = std::chrono::steady_clock::now();
    Work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

std::unique_ptr<TxEditor> NewEditor(int Width, int Height) {
    auto editor = std::make_unique<TxEditor>();
    editor->setHighlightingOptions({TxHighlightingOption::hoHighlightText});
    editor->resize(Width, Height);
    editor->show();
    Settle();
    return editor;
}

// The editor in front with the keyboard focus and painted once, as a person
// finds it before the first key.
void FocusAndPaint(TxEditor *Editor) {
    Editor->activateWindow();
    Editor->setFocus();
    for (int i = 0; i < 100 && QApplication::focusWidget() != Editor; ++i)
        Settle();
    Editor->repaint();
    Settle();
}

void MakeXML(TxEditor *Editor) {
    Editor->getMarkupDocument()->setFiletype(New<CyFiletype>(New<CyURL>(QStringLiteral("file:///tmp/bench.xml")), true,
                                                             TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile,
                                                             TyFiletypeIDSchema::idsXMLFileWithoutSchema, false,
                                                             New<CyUTF8Encoding>(), true, 1, nullptr));
    Editor->UpdateFiletype();
}

// Line N of LinesOfXML.
QString ItemLine(int N) { return QStringLiteral("  <item id=\"n%1\" kind='a'>Text %1 &amp; more</item>\n").arg(N); }

QString LinesOfXML(int Count) {
    QString text;
    text.reserve(qsizetype(Count) * 48);
    text += QStringLiteral("<root>\n");
    for (int i = 2; i < Count; ++i)
        text += ItemLine(i);
    text += QStringLiteral("</root>");
    return text;
}

// Opens the file at Path in a new editor and paints it, against xmllint
// --stream on it, with the memory the open adds over the file's size; Name
// labels the ratio.
void OpenAgainstXmllint(benchmark::State &State, const QString &Path, const char *Name) {
    SetNumberOfTasks(4);
    SetNumberOfTasksHook([] { return 4; });
    const double xmllint = benchdoc::BestProcessSeconds({"xmllint", "--noout", "--stream", Path.toStdString()});
    double open = 0, added = 0;
    for (auto _ : State) {
        auto editor = NewEditor(1000, 800);
        const Int64 before = ResidentBytes("VmRSS:");
        open = Seconds([&] {
            if (const TyLoadOutcome outcome = editor->LoadURL(New<CyURL>(QStringLiteral("file://") + Path), nullptr);
                !outcome.getLoaded())
                State.SkipWithError(qPrintable(outcome.Message));
            editor->repaint();
        });
        added = double(ResidentBytes("VmRSS:") - before) / double(QFile(Path).size());
        State.SetIterationTime(open);
    }
    State.counters["x_added_memory"] = added;
    if (xmllint > 0) {
        State.counters["x_xmllint"] = open / xmllint;
        Ratios[std::string("open / xmllint --stream, ") + Name + " (goal: at most 1.0)"] = open / xmllint;
    }
}

void BM_OpenDocument(benchmark::State &State) { OpenAgainstXmllint(State, benchdoc::DocumentFile().Path, "catalogue"); }
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// The same on a valid book of 100 MB, more and shorter elements whose
// lines repeat much (closing tags, list items).
void BM_OpenBook(benchmark::State &State) {
    static const std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    static const QString path = benchdoc::WriteFile(*dir, "book.xml",
                                                    benchdoc::DocBookLikeDocument(100L * 1000 * 1000));
    OpenAgainstXmllint(State, path, "DocBook-like");
}
BENCHMARK(BM_OpenBook)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// Writes the generated document of at least Bytes bytes to Path in pieces,
// never holding it whole; false when it cannot.
bool WriteDocument(const QString &Path, long Bytes) {
    QFile out(Path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    std::string piece = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<catalog xmlns=\"urn:example:catalog\" xmlns:x=\"urn:example:extra\">\n";
    long written = 0;
    for (long n = 1; written + long(piece.size()) < Bytes; ++n) {
        benchdoc::AppendItem(piece, n);
        if (piece.size() > (1u << 20)) {
            if (out.write(piece.data(), qint64(piece.size())) != qint64(piece.size()))
                return false;
            written += long(piece.size());
            piece.clear();
        }
    }
    piece += "</catalog>\n";
    return out.write(piece.data(), qint64(piece.size())) == qint64(piece.size());
}

// Argument 0: the shared ~100 MB document; 1: 1 GiB, only with
// TARNWICK_BENCH_GIB=1.
void BM_FirstScreen(benchmark::State &State) {
    const bool gib = State.range(0) == 1;
    if (gib && qEnvironmentVariable("TARNWICK_BENCH_GIB") != QLatin1String("1")) {
        State.SkipWithError("the 1 GiB document needs TARNWICK_BENCH_GIB=1");
        return;
    }
    SetNumberOfTasks(4);
    SetNumberOfTasksHook([] { return 4; });
    QString path = benchdoc::DocumentFile().Path;
    if (gib) {
        path = benchdoc::DocumentFile().Dir.filePath(QStringLiteral("gib.xml"));
        if (!WriteDocument(path, 1L << 30)) {
            State.SkipWithError("cannot write the 1 GiB document");
            return;
        }
    }
    const double xmllint = benchdoc::BestProcessSeconds({"xmllint", "--noout", "--stream", path.toStdString()}, 1);
    double first = 0, whole = 0;
    for (auto _ : State) {
        auto editor = NewEditor(1000, 800);
        const Ref<IyURL> url = New<CyURL>(QStringLiteral("file://") + path);
        first = Seconds([&] {
            if (!TyEditorBackgroundLoad::Start(editor.get(), url, nullptr, nullptr, nullptr))
                State.SkipWithError("the document did not open in the background");
            editor->repaint();
        });
        // The rest, so that nothing runs on into the next benchmark.
        whole = first + Seconds([&] {
                    while (TyEditorBackgroundLoad::Of(editor.get()))
                        QApplication::processEvents(QEventLoop::AllEvents, 10);
                });
        State.SetIterationTime(first);
    }
    if (gib)
        QFile::remove(path);
    State.counters["ms_first_screen"] = 1e3 * first;
    State.counters["ms_whole"] = 1e3 * whole;
    if (xmllint > 0) {
        State.counters["x_xmllint"] = first / xmllint;
        Ratios[gib ? "first screen of 1 GiB / xmllint --stream (goal: at most 0.05)"
                   : "first screen of 100 MB / xmllint --stream (goal: at most 0.1)"] = first / xmllint;
    }
}
BENCHMARK(BM_FirstScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// The caret at column 3 of Line, ten rows below the top of the view.
void PlaceCaret(TxEditor *Editor, int Line) {
    Editor->Select(3, Line, 3, Line);
    Editor->setFirstFullyVisibleLineRow(MakeLineRow(std::max(1, Line - 10), 0));
    Editor->setFocus();
    Settle();
}

// One character typed at Line, with its recolour and repaint, in seconds
// (best of Runs); Type sends it as a command or as a key event.
double TypeAt(TxEditor *Editor, int Line, int Runs, const std::function<void(TxEditor *)> &Type) {
    PlaceCaret(Editor, Line);
    return benchdoc::BestSeconds(Runs, [&] {
        Type(Editor);
        QApplication::processEvents();
    });
}

void TypeCommand(TxEditor *Editor) {
    Editor->Exec(NewEditorCMD<TxEditorCommand::cmdText>({QStringLiteral("x"), true}));
}

void TypeKey(QWidget *Receiver) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(Receiver, &press);
}

// The same character typed at line 500,000 of 1,000,000 lines and at line 1
// of 1,000: their ratio goes under Counter and Ratio.
void TypeLateAndEarly(benchmark::State &State, const std::function<void(TxEditor *)> &Type, const char *Counter,
                      const char *Ratio) {
    auto big = NewEditor(1000, 800);
    big->LoadText(LinesOfXML(1000000));
    MakeXML(big.get());
    auto small = NewEditor(1000, 800);
    small->LoadText(LinesOfXML(1000));
    MakeXML(small.get());
    double late = 0, early = 0;
    for (auto _ : State) {
        late = TypeAt(big.get(), 500000, 20, Type);
        early = TypeAt(small.get(), 1, 20, Type);
        State.SetIterationTime(late);
    }
    State.counters[Counter] = late / early;
    Ratios[Ratio] = late / early;
}

void BM_EditLine500000Of1000000(benchmark::State &State) {
    TypeLateAndEarly(State, TypeCommand, "x_line1",
                     "edit at line 500,000 of 1,000,000 / at line 1 of 1,000 (goal: at most 1.2)");
}
BENCHMARK(BM_EditLine500000Of1000000)->Unit(benchmark::kMicrosecond)->Iterations(1)->UseManualTime();

void BM_PaintScreen(benchmark::State &State) {
    auto editor = NewEditor(100, 100);
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("<item id=\"n%1\" kind='value'>Some text <b>bold</b> <!-- c --> tail</item>")
                     .arg(i, 5, 10, QChar(u'0'))
                     .leftJustified(120, u' ')
                     .left(120);
    editor->LoadText(lines.join(u'\n'));
    MakeXML(editor.get());
    const int32_t w = editor->TextExtentWidth(QStringLiteral("0"));
    editor->resize(120 * w + 30, 50 * editor->getCharHeight() + 30);
    Settle();
    // The runs the editor paints, drawn plainly with QPainter.
    struct TyRun {
        int32_t X, Y;
        QString Text;
        QColor Color;
    };
    std::vector<TyRun> runs;
    Ref<IyLineColoring> coloring = editor->getLineColoring();
    Ref<IxTextItems> items = editor->getTextItems();
    for (int32_t L = 1; L <= 50; ++L) {
        const PxItem item = items->getItems(L);
        coloring->First(L, false, item->getStackG(), item->getStackS());
        for (; !coloring->getIsDone(); coloring->Next()) {
            const int32_t p = coloring->getItemLinepos(), n = coloring->getItemTextCount();
            runs.push_back({(p - 1) * w, (L - 1) * editor->getCharHeight(), item->TextUTF16.getMiddOfText(p, n),
                            ToQColor(coloring->getItemForegroundColor())});
        }
    }
    QImage image(editor->size(), QImage::Format_ARGB32_Premultiplied);
    QFont font = editor->font();
    const double plain = [&] {
        double best = 1e9;
        for (int i = 0; i < 20; ++i)
            best = std::min(best, Seconds([&] {
                                QPainter p(&image);
                                p.setFont(font);
                                p.fillRect(image.rect(), Qt::white);
                                const int ascent = p.fontMetrics().ascent();
                                for (const TyRun &r : runs) {
                                    p.setPen(r.Color);
                                    p.drawText(r.X, r.Y + ascent, r.Text);
                                }
                            }));
        return best;
    }();
    double painted = 1e9;
    for (auto _ : State) {
        for (int i = 0; i < 20; ++i)
            painted = std::min(painted, Seconds([&] { editor->repaint(); }));
        State.SetIterationTime(painted);
    }
    State.counters["x_drawText"] = painted / plain;
    Ratios["screen paint / QPainter::drawText of the runs (goal: at most 2)"] = painted / plain;
}
BENCHMARK(BM_PaintScreen)->Unit(benchmark::kMicrosecond)->Iterations(1)->UseManualTime();

void BM_ScrollPage(benchmark::State &State) {
    auto editor = NewEditor(1000, 800);
    editor->LoadText(LinesOfXML(100000));
    MakeXML(editor.get());
    editor->repaint();
    Int64 measured = 0, inView = 0;
    for (auto _ : State) {
        const Int64 before = editor->getLayout().getMeasuredLineCount();
        const Int64 top = LineOf(editor->getFirstFullyVisibleLineRow());
        editor->Exec(NewEditorCMD<TxEditorCommand::cmdScrollPageDown>());
        editor->repaint();
        measured = editor->getLayout().getMeasuredLineCount() - before;
        inView = LineOf(editor->getLastPartiallyVisibleLineRow()) -
                 std::max<Int64>(LineOf(editor->getFirstPartiallyVisibleLineRow()) - 1,
                                 top + editor->getAverageFullyVisibleLineCountRow() - 1);
    }
    State.counters["rows_measured"] = double(measured);
    State.counters["rows_in_view"] = double(inView);
    Ratios["rows measured by a page scroll / rows that came into view"] = inView > 0 ? double(measured) / inView : 0;
}
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMicrosecond)->Iterations(1);

void BM_KeyLine500000Of1000000(benchmark::State &State) {
    TypeLateAndEarly(State, TypeKey, "x_key_line1",
                     "key typed at line 500,000 of 1,000,000 / at line 1 of 1,000 (goal: at most 1.2)");
}
BENCHMARK(BM_KeyLine500000Of1000000)->Unit(benchmark::kMicrosecond)->Iterations(1)->UseManualTime();

// A character typed before the "n" of id="n…" on Line, then the elements
// around it as the attribute value's completion asks for them (best of 20).
double KeyAndEnclosingElements(TxEditor *Editor, int Line) {
    const Ref<IxXMLParser> parser = New<TxXMLParser>();
    Editor->Select(13, Line, 13, Line);
    Settle();
    return benchdoc::BestSeconds(20, [&] {
        TypeCommand(Editor);
        Ref<IxXMLNode> root, current;
        New<CyXMLUAEditorFront>(parser, Editor->getTextItems(), Editor->getCharOffset(), Editor->getLine())
            ->GetAxisAncestorsWithCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiNone, root, current);
        if (!root || root->getName() != QLatin1String("root"))
            std::fprintf(stderr, "the enclosing elements were not found\n");
    });
}

void BM_EnclosingElementsLine500000Of1000000(benchmark::State &State) {
    auto big = NewEditor(1000, 800);
    big->LoadText(LinesOfXML(1000000));
    MakeXML(big.get());
    auto small = NewEditor(1000, 800);
    small->LoadText(LinesOfXML(1000));
    MakeXML(small.get());
    double late = 0, early = 0;
    for (auto _ : State) {
        late = KeyAndEnclosingElements(big.get(), 500000);
        early = KeyAndEnclosingElements(small.get(), 5);
        State.SetIterationTime(late);
    }
    State.counters["us_line5"] = 1e6 * early;
    State.counters["x_line5"] = late / early;
    Ratios["key and enclosing elements in an attribute value at line 500,000 of 1,000,000 / at line 5 of 1,000 "
           "(goal: at most 1.2)"] = late / early;
}
BENCHMARK(BM_EnclosingElementsLine500000Of1000000)->Unit(benchmark::kMicrosecond)->Iterations(1)->UseManualTime();

// Counts the paint events that reach one widget.
class TyPaintCounter : public QObject {
public:
    explicit TyPaintCounter(QWidget *Painted) : _Painted(Painted) { Painted->installEventFilter(this); }
    int Count = 0;
    // When the last paint ended: work the program does after the paint (in
    // the same turn of the loop) does not keep the key from the screen.
    std::chrono::steady_clock::time_point LastEnd;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override {
        if (Event->type() != QEvent::Paint || Watched != _Painted)
            return false;
        // The widget paints now, once, and the filter notes the end.
        _Painted->removeEventFilter(this);
        QCoreApplication::sendEvent(_Painted, Event);
        _Painted->installEventFilter(this);
        ++Count;
        LastEnd = std::chrono::steady_clock::now();
        return true;
    }

private:
    QWidget *_Painted;
};

// Seconds from the key event of one typed character until the paint that it
// causes has finished and reached the window (best of 20); -1 when no paint
// comes within a second.
double KeyToScreen(QWidget *Receiver, QWidget *Painted) {
    TyPaintCounter paints(Painted);
    bool painted = true;
    double best = 1e9;
    for (int i = 0; i < 20; ++i) {
        const int before = paints.Count;
        const auto start = std::chrono::steady_clock::now();
        const auto limit = start + std::chrono::seconds(1);
        TypeKey(Receiver);
        do
            QApplication::processEvents();
        while (paints.Count == before && std::chrono::steady_clock::now() < limit);
        painted = painted && paints.Count != before;
        best = std::min(best, std::chrono::duration<double>(paints.LastEnd - start).count());
    }
    return painted ? best : -1;
}

// The reference's colouring: tags, attribute names and values, references.
class TyXMLHighlighter : public QSyntaxHighlighter {
public:
    explicit TyXMLHighlighter(QTextDocument *Document) : QSyntaxHighlighter(Document) {
        const auto add = [this](const char *Pattern, QColor Color) {
            QTextCharFormat format;
            format.setForeground(Color);
            _Rules.push_back({QRegularExpression(QLatin1String(Pattern)), format});
        };
        add(R"(</?[\w:.-]+|/?>)", Qt::darkBlue);
        add(R"([\w:.-]+(?==))", Qt::red);
        add(R"("[^"]*"|'[^']*')", Qt::darkGreen);
        add(R"(&\w+;)", Qt::darkMagenta);
    }

protected:
    void highlightBlock(const QString &Text) override {
        for (const auto &[pattern, format] : _Rules)
            for (auto it = pattern.globalMatch(Text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                setFormat(int(m.capturedStart()), int(m.capturedLength()), format);
            }
    }

private:
    std::vector<std::pair<QRegularExpression, QTextCharFormat>> _Rules;
};

void BM_KeyToScreen(benchmark::State &State) {
    constexpr int line = 500000, around = 1000;
    auto editor = NewEditor(1000, 800);
    editor->LoadText(LinesOfXML(1000000));
    MakeXML(editor.get());
    // The same lines around the caret in Qt's own plain-text editor.
    const int first = line - around / 2 + 1;
    QString lines;
    for (int i = first; i < first + around; ++i)
        lines += ItemLine(i);
    QPlainTextEdit plain;
    plain.setFont(editor->font());
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    plain.setPlainText(lines);
    new TyXMLHighlighter(plain.document());
    plain.resize(1000, 800);
    plain.show();
    double ours = 0, reference = 0;
    for (auto _ : State) {
        PlaceCaret(editor.get(), line);
        ours = KeyToScreen(editor.get(), editor.get());
        QTextCursor cursor(plain.document()->findBlockByNumber(line - first));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
        plain.setTextCursor(cursor);
        plain.verticalScrollBar()->setValue(line - first - 10);
        plain.activateWindow();
        plain.setFocus();
        Settle();
        reference = KeyToScreen(&plain, plain.viewport());
        if (ours < 0 || reference < 0)
            State.SkipWithError("a typed character was not painted within a second");
        State.SetIterationTime(ours);
    }
    State.counters["x_plaintextedit"] = ours / reference;
    Ratios
        ["key to screen at line 500,000 of 1,000,000 / QPlainTextEdit with the 1,000 lines around (goal: at most 2)"] =
            ours / reference;
}
BENCHMARK(BM_KeyToScreen)->Unit(benchmark::kMicrosecond)->Iterations(1)->UseManualTime();

// A key as the X server delivers it: the shortcut map's question first, then
// the press and the release, the window system's own events, each with the
// text X attaches.
void SendKeystroke(QWidget *Focus, int Key, const QString &Text, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    if (qt_sendShortcutOverrideEvent(Focus, 0, Key, Modifiers, Text))
        return;
    QKeyEvent press(QEvent::KeyPress, Key, Modifiers, Text);
    QSpontaneKeyEvent::setSpontaneous(&press);
    QApplication::instance()->notify(Focus, &press);
    QKeyEvent release(QEvent::KeyRelease, Key, Modifiers, Text);
    QSpontaneKeyEvent::setSpontaneous(&release);
    QApplication::instance()->notify(Focus, &release);
}

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

void BM_Keystroke(benchmark::State &State) {
    auto editor = NewEditor(1000, 800);
    editor->LoadText(LinesOfXML(1000));
    MakeXML(editor.get());
    editor->activateWindow();
    PlaceCaret(editor.get(), 500);
    for (int i = 0; i < 100 && QApplication::focusWidget() != editor.get(); ++i)
        Settle();
    // What the editing interpreter is asked: to map, to execute, after.
    const auto asks = [&] {
        const auto ed = editor->getEditorCMDInterpreterED().as<TxEditorCMDInterpreterED>();
        return ed->Asks.Map + ed->Asks.Exec + ed->Asks.ExecAfter;
    };
    std::vector<double> times;
    int64_t asked = 0;
    for (auto _ : State) {
        times.clear();
        const int64_t before = asks();
        // x typed, then taken back: the line stays as it was.
        for (int i = 0; i < 200; ++i) {
            const bool x = i % 2 == 0;
            times.push_back(Seconds([&] {
                SendKeystroke(editor.get(), x ? Qt::Key_X : Qt::Key_Backspace,
                              x ? QStringLiteral("x") : QStringLiteral("\b"));
                QApplication::processEvents();
            }));
        }
        asked = asks() - before;
        State.SetIterationTime(Median(times));
    }
    State.counters["asks_per_keystroke"] = double(asked) / double(times.size());
    State.counters["us_median"] = 1e6 * Median(times);
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond)->Iterations(1)->UseManualTime();

void BM_SnapshotAgain(benchmark::State &State) {
    auto editor = NewEditor(1000, 800);
    editor->LoadText(LinesOfXML(200000));
    MakeXML(editor.get());
    double first = 0, again = 0;
    for (auto _ : State) {
        // Background readers share one snapshot per version.
        std::async(std::launch::async, [&] {
            first = Seconds([&] { benchmark::DoNotOptimize(editor->CreateXMLInputData()); });
            again = Seconds([&] { benchmark::DoNotOptimize(editor->CreateXMLInputData()); });
        }).get();
        State.SetIterationTime(first);
    }
    State.counters["x_snapshot_again"] = again / first;
    Ratios["second snapshot of a version / first (goal: at most 0.01)"] = again / first;
}
BENCHMARK(BM_SnapshotAgain)->Unit(benchmark::kMicrosecond)->Iterations(1)->UseManualTime();

void BM_ReplaceAll(benchmark::State &State) {
    const QString text = LinesOfXML(100000);
    auto viaEditor = NewEditor(1000, 800);
    viaEditor->LoadText(text);
    MakeXML(viaEditor.get());
    auto viaEngine = NewEditor(1000, 800);
    viaEngine->LoadText(text);
    MakeXML(viaEngine.get());
    const Ref<TxEditorReplacer> engine = New<TxEditorReplacer>(viaEngine.get());
    const TxEuroReplacerOptions options{TxEuroReplacerOption::eurForward};
    // The words go back and forth, so that every round has the same hits; the
    // two take turns in going first, and the first pair only warms up (the
    // first replace-all of the process starts the tasks and their memory).
    std::vector<double> editorTimes, engineTimes, ratios;
    for (auto _ : State) {
        for (int round = 0; round < 13; ++round) {
            const QString from = round % 2 == 0 ? QStringLiteral("item") : QStringLiteral("node");
            const QString to = round % 2 == 0 ? QStringLiteral("node") : QStringLiteral("item");
            double editorTime = 0, engineTime = 0;
            const auto viaEditorRun = [&] {
                TxEditorReplaceReport report;
                editorTime = Seconds([&] {
                    viaEditor->ReplaceAll(from, to, options, report);
                    QApplication::processEvents();
                });
                if (report.ReplaceCount == 0)
                    State.SkipWithError("the editor replaced nothing");
            };
            const auto viaEngineRun = [&] {
                Int64 count = 0;
                engineTime = Seconds([&] {
                    engine->ReplaceAll(from, to, options, count);
                    QApplication::processEvents();
                });
                if (count == 0)
                    State.SkipWithError("the engine replaced nothing");
            };
            if ((round / 2) % 2 == 0) {
                viaEditorRun();
                viaEngineRun();
            } else {
                viaEngineRun();
                viaEditorRun();
            }
            if (round == 0)
                continue;
            editorTimes.push_back(editorTime);
            engineTimes.push_back(engineTime);
            ratios.push_back(editorTime / engineTime);
        }
        State.SetIterationTime(Median(editorTimes));
    }
    State.counters["x_replace_all"] = Median(ratios);
    State.counters["editor_ms"] = 1000 * Median(editorTimes);
    State.counters["engine_ms"] = 1000 * Median(engineTimes);
    Ratios["replace-all through the editor / the engine alone (goal: at most 1.2)"] = Median(ratios);
}
BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

struct TyOpenTimes {
    double Load = 0, Paint = 0;
};

// Seconds to open Path in a fresh editor, and to paint it for the first time.
TyOpenTimes OpenAndPaint(benchmark::State &State, const QString &Path) {
    auto editor = NewEditor(1000, 800);
    TyOpenTimes times;
    times.Load = Seconds([&] {
        if (const TyLoadOutcome outcome = editor->LoadURL(New<CyURL>(QStringLiteral("file://") + Path), nullptr);
            !outcome.getLoaded())
            State.SkipWithError(qPrintable(outcome.Message));
    });
    times.Paint = Seconds([&] { editor->repaint(); });
    return times;
}

void BM_OpenOneLine(benchmark::State &State) {
    SetNumberOfTasks(4);
    SetNumberOfTasksHook([] { return 4; });
    const benchdoc::TyDocumentFile &doc = benchdoc::DocumentFile();
    const QString path = doc.Dir.filePath(QStringLiteral("one-line.xml"));
    {
        std::string text = doc.Text;
        std::replace(text.begin(), text.end(), '\n', ' ');
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), qint64(text.size())) != qint64(text.size()))
            State.SkipWithError("cannot write the one-line document");
    }
    TyOpenTimes lines, oneLine;
    double peak = 0;
    for (auto _ : State) {
        lines = OpenAndPaint(State, doc.Path);
        Settle();
        const Int64 before = ResidentBytes("VmRSS:");
        ResetPeak();
        oneLine = OpenAndPaint(State, path);
        peak = double(ResidentBytes("VmHWM:") - before) / double(doc.Text.size());
        State.SetIterationTime(oneLine.Load + oneLine.Paint);
    }
    const double ratio = (oneLine.Load + oneLine.Paint) / (lines.Load + lines.Paint);
    State.counters["x_one_line"] = ratio;
    State.counters["x_peak_memory"] = peak;
    State.counters["ms_paint_one_line"] = 1e3 * oneLine.Paint;
    State.counters["ms_paint_lines"] = 1e3 * lines.Paint;
    Ratios["open and first paint of one 100 MB line / of 100 MB of lines (goal: at most 2)"] = ratio;
    Ratios["peak memory of the one-line open and paint / file size (goal: at most 3)"] = peak;
}
BENCHMARK(BM_OpenOneLine)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// Minor page faults of the process so far.
long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Median seconds from a keystroke as X delivers it (x and Backspace in turn)
// until the paint it causes has finished; -1 when a key is not painted
// within a second. Faults and HeapBytes, when given, receive the page faults
// and the growth of the heap per key over the run.
double MedianKeyToScreen(QWidget *Focus, QWidget *Painted, int Keys, double *Faults = nullptr,
                         double *HeapBytes = nullptr) {
    TyPaintCounter paints(Painted);
    const long faultsBefore = MinorFaults();
    const size_t heapBefore = mallinfo2().arena;
    std::vector<double> times;
    for (int i = 0; i < Keys; ++i) {
        const bool x = i % 2 == 0;
        const int before = paints.Count;
        const auto start = std::chrono::steady_clock::now();
        const auto limit = start + std::chrono::seconds(1);
        SendKeystroke(Focus, x ? Qt::Key_X : Qt::Key_Backspace, x ? QStringLiteral("x") : QStringLiteral("\b"));
        do
            QApplication::processEvents();
        while (paints.Count == before && std::chrono::steady_clock::now() < limit);
        if (paints.Count == before)
            return -1;
        times.push_back(std::chrono::duration<double>(paints.LastEnd - start).count());
    }
    if (Faults)
        *Faults = double(MinorFaults() - faultsBefore) / Keys;
    if (HeapBytes)
        *HeapBytes = (double(mallinfo2().arena) - double(heapBefore)) / Keys;
    return Median(times);
}

// A keystroke as X delivers it.
struct TyKeystroke {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    QString Text;
};

// Median seconds from each keystroke of a pair, sent in turn Pairs times,
// until the paint it causes has finished; -1 when one is not painted within
// ten seconds.
double MedianPairToScreen(QWidget *Focus, QWidget *Painted, int Pairs, const TyKeystroke &First,
                          const TyKeystroke &Second) {
    TyPaintCounter paints(Painted);
    std::vector<double> times;
    for (int i = 0; i < 2 * Pairs; ++i) {
        const TyKeystroke &k = i % 2 == 0 ? First : Second;
        const int before = paints.Count;
        const auto start = std::chrono::steady_clock::now();
        const auto limit = start + std::chrono::seconds(10);
        SendKeystroke(Focus, k.Key, k.Text, k.Modifiers);
        do
            QApplication::processEvents();
        while (paints.Count == before && std::chrono::steady_clock::now() < limit);
        if (paints.Count == before)
            return -1;
        times.push_back(std::chrono::duration<double>(paints.LastEnd - start).count());
    }
    return Median(times);
}

const TyKeystroke cEnter{Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};
const TyKeystroke cBackspace{Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")};
const TyKeystroke cPaste{Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")};
const TyKeystroke cUndo{Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a")};
// What the paste of the long-line benchmarks pastes: several lines.
const QString cPastedLines = QStringLiteral("<a>\n  <b/>\n</a>");

// One line of about Bytes bytes of XML elements.
QString OneLineOfXML(qsizetype Bytes) {
    const QString unit = QStringLiteral("<item id=\"n1\" kind='a'>Text &amp; more</item> ");
    QString text;
    text.reserve(Bytes);
    text += QStringLiteral("<root>");
    while (text.size() + unit.size() + 7 <= Bytes)
        text += unit;
    text += QStringLiteral("</root>");
    return text;
}

// Text written to Path as UTF-8 and opened from it in a new editor, which
// has the focus and has painted once.
std::unique_ptr<TxEditor> OpenedFromFile(benchmark::State &State, const QString &Path, const QString &Text) {
    {
        const QByteArray bytes = Text.toUtf8();
        QFile out(Path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            State.SkipWithError("cannot write the long line");
    }
    auto editor = NewEditor(1000, 800);
    if (!editor->LoadURL(New<CyURL>(QStringLiteral("file://") + Path), nullptr).getLoaded())
        State.SkipWithError("cannot open the long line");
    FocusAndPaint(editor.get());
    return editor;
}

// Seconds from End to the end of the first paint after it; -1 when none
// came within ten minutes.
double EndKeyToScreen(QWidget *Editor) {
    TyPaintCounter paints(Editor);
    const auto start = std::chrono::steady_clock::now();
    SendKeystroke(Editor, Qt::Key_End, QString());
    const auto limit = start + std::chrono::seconds(600);
    do
        QApplication::processEvents();
    while (paints.Count == 0 && std::chrono::steady_clock::now() < limit);
    return paints.Count > 0 ? std::chrono::duration<double>(paints.LastEnd - start).count() : -1;
}

void BM_LongLine(benchmark::State &State) {
    InstallEditorHyperlinkDetector();
    // Enter indents as the program's default preferences ask.
    InstallEditorAutoCompletion();
    const QString text = OneLineOfXML(43700000);
    auto editor = NewEditor(1000, 800);
    editor->setIndentationOptions({TxIndentationOption::ioIndentOnEnter, TxIndentationOption::ioSmartIndentOnEnter});
    editor->LoadText(text);
    MakeXML(editor.get());
    FocusAndPaint(editor.get());
    double end = -1, key = -1, check = 0, again = 0, checkInTag = 0, checkInStartTag = 0, peak = 0, peakKeys = 0,
           enter = -1, paste = -1, enterMid = -1;
    for (auto _ : State) {
        const Int64 before = ResidentBytes("VmRSS:");
        ResetPeak();
        if (const double seconds = EndKeyToScreen(editor.get()); seconds >= 0)
            end = seconds;
        key = MedianKeyToScreen(editor.get(), editor.get(), 20);
        // End and the keys alone, before the link check reads the line.
        peakKeys = double(ResidentBytes("VmHWM:") - before) / double(text.size());
        check = Seconds([&] { editor->getCanFollowHyperlink(); });
        again = Seconds([&] { editor->getCanFollowHyperlink(); });
        // Inside the line's last tag, where a name may be a link.
        const int32_t last = int32_t(text.size()) - 2;
        editor->Select(last, 1, last, 1);
        checkInTag = Seconds([&] { editor->getCanFollowHyperlink(); });
        // Inside the name of the line's last start tag.
        const int32_t lastStart = int32_t(text.lastIndexOf(QStringLiteral("<item"))) + 3;
        editor->Select(lastStart, 1, lastStart, 1);
        checkInStartTag = Seconds([&] { editor->getCanFollowHyperlink(); });
        editor->Select(int32_t(text.size()) + 1, 1, int32_t(text.size()) + 1, 1);
        Settle();
        peak = double(ResidentBytes("VmHWM:") - before) / double(text.size());
        QApplication::clipboard()->setText(cPastedLines);
        enter = MedianPairToScreen(editor.get(), editor.get(), 5, cEnter, cBackspace);
        paste = MedianPairToScreen(editor.get(), editor.get(), 5, cPaste, cUndo);
        const int32_t mid = int32_t(text.size() / 2);
        editor->Select(mid, 1, mid, 1);
        Settle();
        enterMid = MedianPairToScreen(editor.get(), editor.get(), 5, cEnter, cUndo);
        const Ref<IxTextItems> items = editor->getTextItems();
        if (end < 0 || key < 0 || enter < 0 || paste < 0 || enterMid < 0)
            State.SkipWithError("a key at the end of the long line was not painted");
        else if (editor->getTextList()->getCount() != 1 || items->getItems(1)->TextUTF16.getAsString() != text)
            State.SkipWithError("Enter and Backspace, paste and undo did not give the line back");
        State.SetIterationTime(end);
    }
    State.counters["ms_end"] = 1e3 * end;
    State.counters["ms_key_at_end"] = 1e3 * key;
    State.counters["ms_link_check_at_end"] = 1e3 * check;
    State.counters["us_link_check_again"] = 1e6 * again;
    State.counters["ms_link_check_in_last_tag"] = 1e3 * checkInTag;
    State.counters["ms_link_check_in_last_start_tag"] = 1e3 * checkInStartTag;
    State.counters["x_peak_memory"] = peak;
    State.counters["x_peak_memory_end_and_keys"] = peakKeys;
    State.counters["ms_enter_at_end"] = 1e3 * enter;
    State.counters["ms_paste_at_end"] = 1e3 * paste;
    State.counters["ms_enter_in_middle"] = 1e3 * enterMid;
    Ratios["End on a 44 MB line, key to screen in ms (goal: under 100)"] = 1e3 * end;
    Ratios["Enter and Backspace at the end of a 44 MB line, key to screen in ms, median (goal: under 100)"] = 1e3 *
                                                                                                              enter;
    Ratios["paste of three lines and its undo at the end of a 44 MB line, key to screen in ms, median (goal: under "
           "100)"] = 1e3 * paste;
    Ratios["Enter and its undo in the middle of a 44 MB line, key to screen in ms, median (goal: under 100)"] =
        1e3 * enterMid;
    Ratios["a key at the end of a 44 MB line, key to screen in ms, median (goal: under 100)"] = 1e3 * key;
    Ratios["peak memory of End, keys and the link check on a 44 MB line / line size (goal: at most 0.5)"] = peak;
    Ratios["peak memory of End and keys alone on a 44 MB line / line size"] = peakKeys;
}
BENCHMARK(BM_LongLine)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// The first End on the 44 MB line of BM_LongLine as a file opens it, the
// colouring set up by the load itself, then keys at the line's end.
void BM_LongLineOpened(benchmark::State &State) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long-line.xml"));
    auto editor = OpenedFromFile(State, path, OneLineOfXML(43700000));
    double end = -1, key = -1;
    for (auto _ : State) {
        if (const double seconds = EndKeyToScreen(editor.get()); seconds >= 0)
            end = seconds;
        key = MedianKeyToScreen(editor.get(), editor.get(), 20);
        if (end < 0 || key < 0)
            State.SkipWithError("a key at the end of the long line was not painted");
        State.SetIterationTime(std::max(end, 0.0));
    }
    State.counters["ms_end"] = 1e3 * end;
    State.counters["ms_key_at_end"] = 1e3 * key;
    Ratios["End on a 44 MB line just opened from its file, key to screen in ms (goal: under 100)"] = 1e3 * end;
}
BENCHMARK(BM_LongLineOpened)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// A 10 MB one-line document of each kind that colours other than XML (JSON,
// DTD, a keyword grammar, XPath, plain text), opened from its file: End, then
// keys at the line's end and Enter and its undo in the line's middle, each
// key to screen.
const char *const cLongLineKinds[] = {"json", "dtd", "js", "xpath", "txt"};

QString OneLineOfKind(int Kind, qsizetype Bytes) {
    static const QString units[] = {
        QStringLiteral("{\"id\": 12, \"kind\": \"a\", \"text\": \"Text & more\", \"ok\": true}, "),
        QStringLiteral("<!ELEMENT item (#PCDATA)> <!ATTLIST item id CDATA #IMPLIED kind (a|b) 'a'> "),
        QStringLiteral("var item = \"Text\"; function f(b) { return b + 12; } "),
        QStringLiteral("//item[@id = 'n1' and @kind = \"a\"]/text() | "),
        QStringLiteral("Text and more words on a line without any syntax. "),
    };
    QString text;
    text.reserve(Bytes);
    if (Kind == 0)
        text += QStringLiteral("[");
    while (text.size() + units[Kind].size() + 30 <= Bytes)
        text += units[Kind];
    text += Kind == 0 ? QStringLiteral("{\"id\": 1}]") : Kind == 3 ? QStringLiteral("//last") : QStringLiteral("end");
    return text;
}

void BM_LongLineKinds(benchmark::State &State) {
    const int kind = int(State.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long-line.") + QLatin1String(cLongLineKinds[kind]));
    const QString text = OneLineOfKind(kind, 10000000);
    auto editor = OpenedFromFile(State, path, text);
    double end = -1, key = -1, enterMid = -1;
    for (auto _ : State) {
        if (const double seconds = EndKeyToScreen(editor.get()); seconds >= 0)
            end = seconds;
        key = MedianKeyToScreen(editor.get(), editor.get(), 10);
        const int32_t mid = int32_t(text.size() / 2);
        editor->Select(mid, 1, mid, 1);
        Settle();
        enterMid = MedianPairToScreen(editor.get(), editor.get(), 3, cEnter, cUndo);
        if (end < 0 || key < 0 || enterMid < 0)
            State.SkipWithError("a key on the long line was not painted");
        else if (editor->getTextList()->getCount() != 1 ||
                 editor->getTextItems()->getItems(1)->TextUTF16.getAsString() != text)
            State.SkipWithError("Enter and undo did not give the line back");
        State.SetIterationTime(std::max(end, 0.0));
    }
    State.counters["ms_end"] = 1e3 * end;
    State.counters["ms_key_at_end"] = 1e3 * key;
    State.counters["ms_enter_in_middle"] = 1e3 * enterMid;
    const std::string name = std::string(" of a 10 MB .") + cLongLineKinds[kind] + " line, key to screen in ms";
    Ratios["End" + name + " (goal: under 100)"] = 1e3 * end;
    Ratios["a key at the end" + name + ", median (goal: under 100)"] = 1e3 * key;
    Ratios["Enter and its undo in the middle" + name + ", median (goal: under 100)"] = 1e3 * enterMid;
}
BENCHMARK(BM_LongLineKinds)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// A 10 MB line that is one construct of its kind (a string literal, a
// comment): no token ends inside it, so nothing but what is on screen
// bounds the colouring's work after an edit in its middle.
struct TyOneConstruct {
    const char *Suffix, *Name, *Head, *Tail;
};
const TyOneConstruct cOneConstructs[] = {
    {"xpath", "XPath string literal", "'", "'"},
    {"xpath", "XPath comment", "(: ", " :)"},
    {"json", "JSON string", "[\"", "\"]"},
    {"dtd", "DTD comment", "<!-- ", " -->"},
    {"js", "keyword-grammar string", "var s = \"", "\";"},
    {"js", "keyword-grammar comment", "/* ", " */"},
};

void BM_LongLineOneConstruct(benchmark::State &State) {
    const TyOneConstruct &kind = cOneConstructs[State.range(0)];
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long-line.") + QLatin1String(kind.Suffix));
    QString text = QLatin1String(kind.Head);
    const QString words = QStringLiteral("Text and more words inside one construct. ");
    while (text.size() + words.size() + 10 <= 10000000)
        text += words;
    text += QLatin1String(kind.Tail);
    auto editor = OpenedFromFile(State, path, text);
    double end = -1, key = -1, keyMid = -1, enterMid = -1;
    for (auto _ : State) {
        if (const double seconds = EndKeyToScreen(editor.get()); seconds >= 0)
            end = seconds;
        key = MedianKeyToScreen(editor.get(), editor.get(), 10);
        const int32_t mid = int32_t(text.size() / 2);
        editor->Select(mid, 1, mid, 1);
        Settle();
        keyMid = MedianKeyToScreen(editor.get(), editor.get(), 10);
        enterMid = MedianPairToScreen(editor.get(), editor.get(), 3, cEnter, cUndo);
        if (end < 0 || key < 0 || keyMid < 0 || enterMid < 0)
            State.SkipWithError("a key on the long line was not painted");
        else if (editor->getTextList()->getCount() != 1 ||
                 editor->getTextItems()->getItems(1)->TextUTF16.getAsString() != text)
            State.SkipWithError("Enter and undo did not give the line back");
        State.SetIterationTime(std::max(enterMid, 0.0));
    }
    State.counters["ms_end"] = 1e3 * end;
    State.counters["ms_key_at_end"] = 1e3 * key;
    State.counters["ms_key_in_middle"] = 1e3 * keyMid;
    State.counters["ms_enter_in_middle"] = 1e3 * enterMid;
    const std::string name = std::string(" of a 10 MB line that is one ") + kind.Name + ", key to screen in ms";
    Ratios["End" + name + " (goal: under 100)"] = 1e3 * end;
    Ratios["a key at the end" + name + ", median (goal: under 100)"] = 1e3 * key;
    Ratios["a key in the middle" + name + ", median (goal: under 100)"] = 1e3 * keyMid;
    Ratios["Enter and its undo in the middle" + name + ", median (goal: under 100)"] = 1e3 * enterMid;
}
BENCHMARK(BM_LongLineOneConstruct)
    ->DenseRange(0, int(std::size(cOneConstructs)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

// The peer of BM_LongLine in the same run: Qt's plain-text editor with the
// same 44 MB line, offscreen, no wrapping; End, then keys at the line's end.
void BM_LongLineBare(benchmark::State &State) {
    const QString text = OneLineOfXML(43700000);
    QPlainTextEdit plain;
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    plain.resize(1000, 800);
    plain.setPlainText(text);
    plain.show();
    plain.activateWindow();
    plain.setFocus();
    for (int i = 0; i < 100 && QApplication::focusWidget() != &plain; ++i)
        Settle();
    plain.repaint();
    Settle();
    double end = -1, key = -1, peak = 0, enter = -1, paste = -1, enterMid = -1;
    for (auto _ : State) {
        const Int64 before = ResidentBytes("VmRSS:");
        ResetPeak();
        {
            TyPaintCounter paints(plain.viewport());
            const auto start = std::chrono::steady_clock::now();
            SendKeystroke(&plain, Qt::Key_End, QString());
            const auto limit = start + std::chrono::seconds(600);
            do
                QApplication::processEvents();
            while (paints.Count == 0 && std::chrono::steady_clock::now() < limit);
            if (paints.Count > 0)
                end = std::chrono::duration<double>(paints.LastEnd - start).count();
        }
        key = MedianKeyToScreen(&plain, plain.viewport(), 5);
        peak = double(ResidentBytes("VmHWM:") - before) / double(text.size());
        QApplication::clipboard()->setText(cPastedLines);
        // One pair each: every key of these takes the peer seconds.
        enter = MedianPairToScreen(&plain, plain.viewport(), 1, cEnter, cBackspace);
        paste = MedianPairToScreen(&plain, plain.viewport(), 1, cPaste, cUndo);
        QTextCursor middle(plain.document());
        middle.setPosition(int(text.size() / 2));
        plain.setTextCursor(middle);
        Settle();
        enterMid = MedianPairToScreen(&plain, plain.viewport(), 1, cEnter, cUndo);
        if (end < 0 || key < 0 || enter < 0 || paste < 0 || enterMid < 0)
            State.SkipWithError("a key at the end of the long line was not painted");
        State.SetIterationTime(std::max(end, 0.0));
    }
    State.counters["ms_end"] = 1e3 * end;
    State.counters["ms_key_at_end"] = 1e3 * key;
    State.counters["x_peak_memory"] = peak;
    State.counters["ms_enter_at_end"] = 1e3 * enter;
    State.counters["ms_paste_at_end"] = 1e3 * paste;
    State.counters["ms_enter_in_middle"] = 1e3 * enterMid;
    Ratios["bare QPlainTextEdit: End on the 44 MB line, key to screen in ms"] = 1e3 * end;
    Ratios["bare QPlainTextEdit: Enter and Backspace at the end of the 44 MB line, key to screen in ms, median"] =
        1e3 * enter;
    Ratios["bare QPlainTextEdit: paste of three lines and its undo at the end of the 44 MB line, key to screen in ms, "
           "median"] = 1e3 * paste;
    Ratios["bare QPlainTextEdit: Enter and its undo in the middle of the 44 MB line, key to screen in ms, median"] =
        1e3 * enterMid;
    Ratios["bare QPlainTextEdit: a key at the end of the 44 MB line, key to screen in ms, median"] = 1e3 * key;
    Ratios["bare QPlainTextEdit: peak memory of End and keys on the 44 MB line / line size"] = peak;
}
BENCHMARK(BM_LongLineBare)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// A key at column Column of line Line of Text in our editor and in Qt's
// plain-text editor with the same font (no wrapping, as ours), x and
// Backspace in turn: the medians go to the counters, and the ratio under
// Ratio.
void KeyToScreenAgainstBare(benchmark::State &State, const QString &Text, int Line, int Column,
                            const std::string &Ratio) {
    auto editor = NewEditor(1000, 800);
    editor->setMarginOptions(
        {TxMarginOption::moMarginVisible, TxMarginOption::moLineNumbers, TxMarginOption::moIndentGuides});
    editor->LoadText(Text);
    MakeXML(editor.get());
    editor->activateWindow();
    PlaceCaret(editor.get(), Line);
    editor->Select(Column, Line, Column, Line);
    Settle();
    QPlainTextEdit plain;
    plain.setFont(editor->font());
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    plain.setPlainText(Text);
    plain.resize(1000, 800);
    plain.show();
    QTextCursor cursor(plain.document()->findBlockByNumber(Line - 1));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, Column - 1);
    plain.setTextCursor(cursor);
    plain.verticalScrollBar()->setValue(std::max(0, Line - 11));
    double ours = 0, reference = 0, faults = 0, faultsReference = 0, heap = 0, heapReference = 0;
    for (auto _ : State) {
        editor->activateWindow();
        editor->setFocus();
        Settle();
        ours = MedianKeyToScreen(editor.get(), editor.get(), 100, &faults, &heap);
        plain.activateWindow();
        plain.setFocus();
        Settle();
        reference = MedianKeyToScreen(&plain, plain.viewport(), 100, &faultsReference, &heapReference);
        if (ours < 0 || reference < 0)
            State.SkipWithError("a typed character was not painted within a second");
        State.SetIterationTime(ours);
    }
    State.counters["us_median"] = 1e6 * ours;
    State.counters["us_median_plaintextedit"] = 1e6 * reference;
    State.counters["x_bare_plaintextedit"] = ours / reference;
    State.counters["faults_per_key"] = faults;
    State.counters["faults_per_key_plaintextedit"] = faultsReference;
    State.counters["heap_bytes_per_key"] = heap;
    State.counters["heap_bytes_per_key_plaintextedit"] = heapReference;
    Ratios[Ratio] = ours / reference;
}

// Argument: the document's line count; the caret goes to its middle line
// (line 1 of a short one), at the third column.
void BM_KeyToScreenBare(benchmark::State &State) {
    const int count = int(State.range(0));
    KeyToScreenAgainstBare(
        State, LinesOfXML(count), count > 1000 ? count / 2 : 1, 3,
        count > 1000 ? "key to screen, median, at line 500,000 of 1,000,000 / bare QPlainTextEdit (goal: at most 1.5)"
                     : "key to screen, median, at line 1 of 1,000 / bare QPlainTextEdit (goal: at most 1.5)");
}
BENCHMARK(BM_KeyToScreenBare)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond)->Iterations(1)->UseManualTime();

// Sections nested two deep and indented with spaces, as a book's markup is
// (the end-to-end latency cases' nested document), Count lines.
QString NestedXML(int Count) {
    QString text = QStringLiteral("<root>\n");
    for (int i = 2; i + 7 < Count; i += 7)
        text += QStringLiteral("  <section>\n    <title>Section %1</title>\n    <para>Text %1 &amp; more</para>\n"
                               "    <section>\n      <para>Deeper %1</para>\n    </section>\n  </section>\n")
                    .arg(i);
    return text + QStringLiteral("</root>");
}

// Argument: where on line 6 of 1,402 nested lines ("      <para>Deeper
// 2</para>") the key goes: 0 in the indentation (the active indentation
// guide moves), 1 in the text, 2 at the end of the line.
void BM_KeyToScreenBareNested(benchmark::State &State) {
    static const struct {
        int Column;
        const char *Ratio;
    } places[] = {
        {3, "key to screen, median, in the indentation of a nested document / bare QPlainTextEdit (goal: at most 1.3)"},
        {19, "key to screen, median, in the text of a nested document / bare QPlainTextEdit (goal: at most 1.3)"},
        {28, "key to screen, median, at the end of a line of a nested document / bare QPlainTextEdit (goal: at most "
             "1.3)"}};
    const auto &place = places[State.range(0)];
    KeyToScreenAgainstBare(State, NestedXML(1402), 6, place.Column, place.Ratio);
}
BENCHMARK(BM_KeyToScreenBareNested)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    InstallFiletypeTextHooks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto &[name, ratio] : Ratios)
        std::printf("%s: %.2f\n", name.c_str(), ratio);
    benchmark::Shutdown();
    return 0;
}
