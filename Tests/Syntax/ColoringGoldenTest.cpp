// The colouring of whole documents against files of expected runs: every
// source file under Tests/Data/Coloring/golden has its line states and styled
// runs written beside it in "<name>.runs", compared byte for byte. After an
// intended change of the colouring or of the default scheme, write them anew
// with
//     build/bin/test_Syntax --gtest_filter='ColoringGolden.*' --regenerate
// and read the difference before committing it.
#include "Coloring/ColoringManager_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/RewindableInputSource_y.h"
#include "Support/TestPaths.h"
#include "Support/TextItemsFromLines.h"
#include "Syntax/DTDLineColoring_y.h"
#include "Syntax/GrammarLineColoring_y.h"
#include "Syntax/GrammarSelection_y.h"
#include "Syntax/JSONLineColoring_y.h"
#include "Syntax/XMLLineColoring_y.h"
#include "Syntax/XPathLineColoring_y.h"
#include "XML/FiletypeDetector_y.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString cGolden = TestDataPath("/Coloring/golden");
const QString cRunsSuffix = QStringLiteral(".runs");

bool Regenerating() { return QCoreApplication::arguments().contains(QStringLiteral("--regenerate")); }

// The colouring the editor picks for the file's kind: the file type of XML
// documents comes from their content, as on opening.
Ref<IyLineColoring> ColoringFor(const QString &Name, const QByteArray &Bytes, const Ref<IxTextItems> &Items) {
    const QString ext = u'.' + QFileInfo(Name).suffix();
    if (ext == QLatin1String(".dtd"))
        return New<CyDTDLineColoring>(Items);
    if (ext == QLatin1String(".json"))
        return New<CyJSONLineColoring>(Items);
    const TyGrammarSelection grammar = SelectGrammar(
        ext == QLatin1String(".html") ? TyFiletypeID::idHTML : TyFiletypeID::idText, QString(), ext);
    if (grammar.Kind == TyGrammarColoringKind::gckGrammar)
        return New<CyGrammarLineColoring>(grammar.Syntax, Items);
    if (grammar.Kind == TyGrammarColoringKind::gckXPath)
        return New<CyXPathLineColoring>(Items);
    const Ref<IyFiletype> filetype = CyFiletypeDetector::DetectInEncodedFull(
        New<CyRewindableInputSource>(New<CyURL>(QStringLiteral("file:///d/") + Name), true,
                                     New<CyAnsiStringRewindableInputStream>(Bytes), QString()));
    return New<CyXMLLineColoring>(Items, filetype);
}

QString Color(TColor C) {
    if (C == clNone)
        return QStringLiteral("none");
    // Colours are kept as 0x00BBGGRR; shown as the scheme files write them.
    return QStringLiteral("#%1%2%3")
        .arg(C & 0xFF, 2, 16, QChar(u'0'))
        .arg((C >> 8) & 0xFF, 2, 16, QChar(u'0'))
        .arg((C >> 16) & 0xFF, 2, 16, QChar(u'0'))
        .toUpper();
}

QString Look(TColor Foreground, TColor Background, TFontStyles Styles) {
    QString look = Color(Foreground) + u'/' + Color(Background);
    const std::pair<TFontStyle, const char *> names[] = {{TFontStyle::fsBold, " bold"},
                                                         {TFontStyle::fsItalic, " italic"},
                                                         {TFontStyle::fsUnderline, " underline"},
                                                         {TFontStyle::fsStrikeOut, " strikeout"}};
    for (const auto &[style, name] : names)
        if (Styles.contains(style))
            look += QLatin1String(name);
    return look;
}

// The text between bars, control characters escaped.
QString Shown(const char16_t *Text, int32_t Count) {
    QString shown = QStringLiteral("|");
    for (int32_t i = 0; i < Count; ++i) {
        const char16_t c = Text[i];
        if (c == u'\\')
            shown += QStringLiteral("\\\\");
        else if (c == u'\t')
            shown += QStringLiteral("\\t");
        else if (c < 0x20 || c == 0x7F)
            shown += QStringLiteral("\\u%1").arg(int(c), 4, 16, QChar(u'0'));
        else
            shown += QChar(c);
    }
    return shown + u'|';
}

// The runs of one line as the editor paints them, one per output line; an
// embedded colouring's cells follow its run, grouped by look. Runs must
// follow each other from column 1 to the line's end, in colours the screen
// can show.
QString PaintedLine(IyLineColoring &C, IxTextItems &Items, int32_t Line) {
    const PxItem item = Items.getItems(Line);
    const int32_t length = item->TextUTF16.Count;
    const TyLineUnits units(item->TextUTF16);
    QString out;
    int32_t column = 1;
    int guard = 0;
    for (C.First(Line, Line == Items.getCount(), item->getStackG(), item->getStackS()); !C.getIsDone(); C.Next()) {
        if (++guard > 4 * (length + 10)) {
            ADD_FAILURE() << "line " << Line << " never ends";
            break;
        }
        const int32_t at = C.getItemLinepos(), count = C.getItemTextCount();
        EXPECT_EQ(at, column) << "line " << Line;
        EXPECT_NE(C.getItemBackgroundColor(), clNone) << "line " << Line << " column " << at;
        column = at + count;
        out += QStringLiteral("  %1+%2 %3 %4\n")
                   .arg(at)
                   .arg(count)
                   .arg(Look(C.getItemForegroundColor(), C.getItemBackgroundColor(), C.getItemStyles()),
                        at >= 1 && at - 1 + count <= length ? Shown(units.P + at - 1, count)
                                                            : QStringLiteral("outside the line"));
        const Ref<IyEmbeddedLineColoring> embedded = C.CreateEmbeddedLineColoring();
        if (!embedded)
            continue;
        const size_t cells = size_t(length) + 2;
        TyArrayOfColor bg(cells, clNone), fg(cells, clNone);
        TyArrayOfFontStyles styles(cells);
        embedded->Dump(Line, at, bg, fg, styles);
        for (int32_t head = at; head < at + count;) {
            const QString look = Look(fg[size_t(head)], bg[size_t(head)], styles[size_t(head)]);
            int32_t tail = head + 1;
            while (tail < at + count && Look(fg[size_t(tail)], bg[size_t(tail)], styles[size_t(tail)]) == look)
                ++tail;
            out += QStringLiteral("    %1+%2 %3 %4\n")
                       .arg(head)
                       .arg(tail - head)
                       .arg(look, Shown(units.P + head - 1, tail - head));
            head = tail;
        }
    }
    EXPECT_EQ(column, length + 1) << "line " << Line << " is not covered";
    return out;
}

// Every line's saved start state and figures, then its runs; with Saved
// false only its delta and runs.
QString Painted(IyLineColoring &C, IxTextItems &Items, bool Saved) {
    QString out;
    for (int32_t line = 1; line <= Items.getCount(); ++line) {
        const PxItem item = Items.getItems(line);
        out += QStringLiteral("line %1").arg(line);
        if (Saved)
            out += QStringLiteral(" state %1,%2 delta %3 %4 %5\n")
                       .arg(item->getStackG())
                       .arg(item->getStackS())
                       .arg(item->getDelta())
                       .arg(item->getDeltaMin())
                       .arg(item->getDeltaMax());
        else
            out += QStringLiteral(" delta %1\n").arg(item->getDelta());
        out += PaintedLine(C, Items, line);
    }
    return out;
}

// Where two texts part, for a readable failure.
std::string FirstDifference(const QString &Expected, const QString &Actual) {
    const QStringList e = Expected.split(u'\n'), a = Actual.split(u'\n');
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
        const QString x = i < e.size() ? e[i] : QStringLiteral("<end>"),
                      y = i < a.size() ? a[i] : QStringLiteral("<end>");
        if (x != y)
            return QStringLiteral("line %1 of the runs file:\n  expected %2\n  actual   %3")
                .arg(i + 1)
                .arg(x, y)
                .toStdString();
    }
    return {};
}

class ColoringGolden : public ::testing::Test {
protected:
    void SetUp() override { ColoringManager()->Activate(QStringLiteral("Tarnwick Light")); }
};

} // namespace

TEST_F(ColoringGolden, DocumentsPaintAsTheirRunsFilesSay) {
    QStringList sources;
    for (const QString &name : QDir(cGolden).entryList(QDir::Files, QDir::Name))
        if (!name.endsWith(cRunsSuffix))
            sources << name;
    ASSERT_FALSE(sources.isEmpty()) << cGolden.toStdString();
    for (const QString &name : sources) {
        SCOPED_TRACE(name.toStdString());
        QFile source(cGolden + u'/' + name);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        const QStringList lines = QString::fromUtf8(bytes).split(u'\n');

        // As on opening: the full recompute of every line's state.
        const Ref<IxTextItems> items = Items(lines);
        const Ref<IyLineColoring> coloring = ColoringFor(name, bytes, items);
        Int64 total = 0;
        coloring->UpdateAllLines__PARALLEL__(total);
        const QString actual = QStringLiteral("total delta %1\n").arg(total) + Painted(*coloring, *items, true);

        // As after typing the text line by line: the editor's rescan from
        // the first line gives the same deltas and the same runs. (The
        // figures folding reads are compared for XML by the differential
        // test; other colourings leave them to their full recompute.)
        const Ref<IxTextItems> typed = Items(lines);
        const Ref<IyLineColoring> rescanning = ColoringFor(name, bytes, typed);
        typed->getItems(1)->setStacks(rescanning->getStartStackG(), rescanning->getStartStackS());
        Int64 rescanTotal = 0;
        RescanLines(*rescanning, *typed, 1, typed->getCount(), rescanTotal);
        EXPECT_EQ(rescanTotal, total);
        EXPECT_EQ(FirstDifference(Painted(*coloring, *items, false), Painted(*rescanning, *typed, false)), "");

        QFile runs(cGolden + u'/' + name + cRunsSuffix);
        if (Regenerating()) {
            ASSERT_TRUE(runs.open(QIODevice::WriteOnly | QIODevice::Truncate));
            runs.write(actual.toUtf8());
            continue;
        }
        ASSERT_TRUE(runs.open(QIODevice::ReadOnly)) << "no runs file: run the test with --regenerate";
        const QByteArray expected = runs.readAll();
        EXPECT_EQ(FirstDifference(QString::fromUtf8(expected), actual), "");
        EXPECT_EQ(expected, actual.toUtf8());
    }
}

// A runs file without its source would never be compared.
TEST_F(ColoringGolden, EveryRunsFileHasItsSource) {
    for (const QString &runs : QDir(cGolden).entryList({QStringLiteral("*.runs")}, QDir::Files))
        EXPECT_TRUE(QFileInfo::exists(cGolden + u'/' + runs.chopped(cRunsSuffix.size()))) << runs.toStdString();
}
