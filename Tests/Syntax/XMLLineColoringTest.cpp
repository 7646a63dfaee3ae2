// The XML line colouring as the editor drives it: line scans, the full
// recompute and the rescan after an edit. The runs it paints are compared
// with files in ColoringGoldenTest.
#include "Syntax/DTDLineColoring_y.h"
#include "Syntax/XMLLineColoring_y.h"

#include "Support/TestPaths.h"
#include "Support/TextItemsFromLines.h"
#include "Syntax/XMLLongLineScan_y.h"
#include "XML/Filetype_y.h"
#include "XML/XMLParser_xT.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

class XMLLineColoring : public ::testing::Test {
protected:
    void SetUp() override { ColoringManager()->Activate(QStringLiteral("Tarnwick Light")); }
};

} // namespace

TEST_F(XMLLineColoring, LineScanWritesDeltasNotTheSavedState) {
    const Ref<IxTextItems> items = Items({"<a>text</a>", "<a>x &amp; y</a>", "<last/>"});
    const Ref<IyLineColoring> coloring = New<CyXMLLineColoring>(items, Ref<IyFiletype>());
    EXPECT_TRUE(coloring->getXMLParser());
    for (Int64 line = 1; line <= 3; ++line) {
        const PxItem item = items->getItems(line);
        item->setStacks(cNotScanned, cNotScanned);
        Int64 g = 1, s = 5;
        coloring->ScanUntilEndOfLine(item, line == 3, g, s);
        EXPECT_EQ(item->getStackG(), cNotScanned);
        EXPECT_EQ(item->getStackS(), cNotScanned);
        EXPECT_EQ(item->getDelta(), 0) << line;
        EXPECT_EQ(item->getDeltaMax(), line == 3 ? 1 : 2) << line;
        EXPECT_EQ(g, 1);
        EXPECT_EQ(s, 5);
    }
}

TEST_F(XMLLineColoring, RescanStopsWhereTheSavedStateConverges) {
    QStringList lines = {"<r>"};
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("<e n='%1'>v</e>").arg(i);
    lines << "</r>";
    const Ref<IxTextItems> items = Items(lines);
    const Ref<IyLineColoring> coloring = New<CyXMLLineColoring>(items, Ref<IyFiletype>());
    Int64 total = 0;
    coloring->UpdateAllLines__PARALLEL__(total);
    EXPECT_EQ(total, 0);

    // An edit inside one element changes nothing after the line.
    items->getItems(5)->TextUTF16.Replace(QStringLiteral("<e n='changed'>w</e>"));
    EXPECT_EQ(RescanLines(*coloring, *items, 5, 5, total), 5);

    // Opening a comment changes every line up to the one that closes it.
    items->getItems(5)->TextUTF16.Replace(QStringLiteral("<!--"));
    items->getItems(12)->TextUTF16.Replace(QStringLiteral("-->"));
    EXPECT_EQ(RescanLines(*coloring, *items, 5, 5, total), 12);
    EXPECT_NE(items->getItems(12)->getStackG(), 1);
    EXPECT_EQ(items->getItems(13)->getStackG(), 1);
    EXPECT_EQ(items->getItems(13)->getStackS(), 5);
    // The running total follows the deltas of the lines rescanned.
    Int64 sum = 0;
    for (Int64 line = 1; line <= items->getCount(); ++line)
        sum += items->getItems(line)->getDelta();
    EXPECT_EQ(total, sum);
}

TEST_F(XMLLineColoring, DTDFilesStartInTheDTDState) {
    const Ref<IxTextItems> empty = Items({""});
    const Ref<IyLineColoring> dtd = New<CyDTDLineColoring>(empty);
    Int64 total = -1;
    dtd->UpdateAllLines__PARALLEL__(total);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(empty->getItems(1)->getStackG(), 1157);
    EXPECT_EQ(empty->getItems(1)->getStackS(), 325);
}

TEST_F(XMLLineColoring, ALineColouredAfterASchemeChangeShowsTheNewScheme) {
    // One colouring paints line after line; a scheme switched between two
    // paints must reach the second, in the text and in the tags.
    const Ref<IxTextItems> items = Items({"<a>text</a>"});
    const Ref<IyLineColoring> coloring = New<CyXMLLineColoring>(items, Ref<IyFiletype>());
    const auto colours = [&] {
        std::vector<TColor> seen;
        for (coloring->First(1, true, coloring->getStartStackG(), coloring->getStartStackS()); !coloring->getIsDone();
             coloring->Next())
            seen.push_back(coloring->getItemForegroundColor());
        return seen;
    };
    const std::vector<TColor> light = colours();
    ASSERT_FALSE(light.empty());
    ColoringManager()->Activate(QStringLiteral("Tarnwick Dark"));
    const std::vector<TColor> dark = colours();
    EXPECT_NE(dark, light);
    EXPECT_EQ(dark.front(), XMLColoring()->getStartTagMarker()->getForegroundColor());
    ColoringManager()->Activate(QStringLiteral("Tarnwick Light"));
    EXPECT_EQ(colours(), light);
    EXPECT_EQ(light.front(), XMLColoring()->getStartTagMarker()->getForegroundColor());
}

namespace {

// One line of XML, longer than the lines that keep restart points: the
// tokenizer's test documents joined with blanks, then pieces of markup in a
// random order (comments, CDATA, unclosed tags and quotes among them, so
// that the state inside the line is often other than document content).
QString LongLineForRestarts(quint32 Seed) {
    QString line;
    const QDir dir(TestDataPath("/XML/tokenizer"));
    for (const QString &name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        line += QString::fromUtf8(file.readAll()).replace(u'\r', u' ').replace(u'\n', u' ');
    }
    const QStringList pieces = {"<a>",
                                "</a>",
                                "<b x=\"1\" y='2'/>",
                                "text \u2192 more",
                                "<!-- c -->",
                                "<!--",
                                "-->",
                                "<![CDATA[ x < y ]]>",
                                "<?pi x?>",
                                "<e f='>'",
                                "\"",
                                "'",
                                "&amp;",
                                "<c:d>",
                                "</c:d>"};
    QRandomGenerator random(Seed);
    while (line.size() < 3 * TyXMLLongLineScan::cLongLine)
        line += random.bounded(4u) == 0 ? pieces[int(random.bounded(quint32(pieces.size())))]
                                        : QStringLiteral("<item id=\"n%1\">t</item> ").arg(line.size());
    return line;
}

struct TyRestartRun {
    int32_t Linepos, Count;
    TColor Foreground, Background;
    bool operator==(const TyRestartRun &) const = default;
};

// The runs of Line (1 and the last by default) that reach Linepos or
// beyond, from the line's head or from the nearest restart point.
std::vector<TyRestartRun> RunsFrom(IyLineColoring &Coloring, int32_t Linepos, bool Near, int32_t Line = 1,
                                   bool EOF_ = true) {
    const Int64 g = Coloring.getStartStackG(), s = Coloring.getStartStackS();
    if (Near)
        Coloring.FirstNear(Line, EOF_, g, s, Linepos);
    else
        Coloring.First(Line, EOF_, g, s);
    std::vector<TyRestartRun> runs;
    for (; !Coloring.getIsDone(); Coloring.Next())
        if (Coloring.getItemLinepos() + Coloring.getItemTextCount() - 1 >= Linepos)
            runs.push_back({Coloring.getItemLinepos(), Coloring.getItemTextCount(), Coloring.getItemForegroundColor(),
                            Coloring.getItemBackgroundColor()});
    return runs;
}

} // namespace

// A long line's scan after an edit starts from the restart point before the
// edit and its colouring from the point before the cells asked for: both
// give exactly what a scan and a colouring from the line's head give,
// through edits that change the state after them and edits that do not.
TEST_F(XMLLineColoring, ALongLineFromItsRestartPointsScansAndColoursAsFromItsHead) {
    for (quint32 seed = 1; seed <= 3; ++seed) {
        QString line = LongLineForRestarts(seed);
        const Ref<IxTextItems> items = Items({line});
        const PxItem item = items->getItems(1);
        item->UniqueID = 1;
        const Ref<IyLineColoring> coloring = New<CyXMLLineColoring>(items, Ref<IyFiletype>());
        QRandomGenerator random(seed);
        const QStringList typed = {"x", "<", "\"", "<!--", "-->", ">", "</item>", "", "'", "<a "};
        for (int edit = 0; edit <= 40; ++edit) {
            if (edit > 0) {
                const int32_t head0 = int32_t(random.bounded(quint32(line.size())));
                const int32_t removed = int32_t(std::min<qsizetype>(random.bounded(4u), line.size() - head0));
                const QString inserted = typed[int(random.bounded(quint32(typed.size())))];
                line.replace(head0, removed, inserted);
                item->TextUTF16.Replace(line);
                item->UniqueID = edit + 1;
                coloring->LineEdited(edit, edit + 1, head0, removed, int32_t(inserted.size()));
            }
            Int64 g = coloring->getStartStackG(), s = coloring->getStartStackS();
            coloring->ScanUntilEndOfLine(item, true, g, s);
            int32_t delta = 0, deltaMin = 0, deltaMax = 0;
            Int64 expectedG = coloring->getStartStackG(), expectedS = coloring->getStartStackS();
            New<TxXMLParser>()->ScanUntilEOL(reinterpret_cast<const char16_t *>(line.utf16()), true, delta, deltaMin,
                                             deltaMax, expectedG, expectedS);
            ASSERT_EQ(std::tuple(item->getDelta(), item->getDeltaMin(), item->getDeltaMax(), g, s),
                      std::tuple(delta, deltaMin, deltaMax, expectedG, expectedS))
                << "seed " << seed << ", edit " << edit;
            if (edit % 8 != 0)
                continue;
            for (const int32_t linepos : {1, 5000, int32_t(line.size()) / 2, int32_t(line.size()) - 3}) {
                const std::vector<TyRestartRun> near = RunsFrom(*coloring, linepos, true);
                ASSERT_EQ(near, RunsFrom(*coloring, linepos, false))
                    << "seed " << seed << ", edit " << edit << ", from " << linepos;
                // The colouring began near the cells asked for, not at the head.
                ASSERT_FALSE(near.empty());
                EXPECT_GT(near.front().Linepos, linepos - 4 * TyXMLLongLineScan::cSpacing) << linepos;
            }
        }
    }
}

// A long line gets its restart points from the recompute of the whole
// document, which reads every byte of it anyway (the fast scan's points as
// far as it goes, the tokenizer's after): the first jump into it colours
// from the point before the cells, without reading the line's head, exactly
// as a colouring from the head would; edits after it scan as from the head.
TEST_F(XMLLineColoring, ALongLineGetsItsRestartPointsFromTheWholeDocumentRecompute) {
    const struct {
        QString Unit, Tail;
    } fixtures[] = {
        {"<item id=\"n1\" kind='a'>Text &amp; more</item></root>", ""},
        // Ends in text, which the fast scan leaves to the tokenizer.
        {"<item id=\"n1\" kind='a'>Text &amp; more</item> ", ""},
        // Values holding ">" and "<", cut by the points here and there.
        {"<a x='1>2' y=\"a<b\">t</a><b c = '3'/>", ""},
        {"<p><q/>x\t<r s='\u00e9'>\u4e2d\U0001F600 &lt;&gt;</r>", ""},
        {"<e><f g=\"h\">", ""},
        // Comments and CDATA after start tags, from the head or midway.
        {"<!-- c --><a>t</a><![CDATA[<x>]]>", ""},
        {"<a x='1'>t</a>", "<b><!-- c --></b><c><![CDATA[<x>]]></c>"},
    };
    for (const auto &fixture : fixtures) {
        QString whole;
        while (whole.size() < TyXMLLongLineScan::cLongLine)
            whole += fixture.Unit;
        while (whole.size() < 2 * TyXMLLongLineScan::cLongLine)
            whole += fixture.Tail.isEmpty() ? fixture.Unit : fixture.Tail;
        for (const bool alone : {true, false}) {
            QString line = whole;
            const Ref<IxTextItems> items = alone ? Items({line}) : Items({"<doc>", line, "</doc>"});
            const int32_t at = alone ? 1 : 2;
            const PxItem item = items->getItems(at);
            item->UniqueID = 1;
            const Ref<IyLineColoring> coloring = New<CyXMLLineColoring>(items, Ref<IyFiletype>());
            Int64 total = 0;
            coloring->UpdateAllLines__PARALLEL__(total);
            const int32_t size = int32_t(line.size());
            const auto check = [&](const char *What) {
                for (const int32_t linepos :
                     {1, TyXMLLongLineScan::cSpacing + 3, 3 * TyXMLLongLineScan::cSpacing, size / 2, size - 3}) {
                    const std::vector<TyRestartRun> near = RunsFrom(*coloring, linepos, true, at, alone);
                    ASSERT_EQ(near, RunsFrom(*coloring, linepos, false, at, alone))
                        << fixture.Unit.toStdString() << " " << What << ", from " << linepos;
                    ASSERT_FALSE(near.empty());
                    EXPECT_GT(near.front().Linepos, linepos - 4 * TyXMLLongLineScan::cSpacing) << linepos;
                }
            };
            {
                // The head turned into an unclosed comment behind the
                // colouring's back: a colouring that read it would colour
                // the whole line as a comment.
                const std::vector<TyRestartRun> end = RunsFrom(*coloring, size - 3, false, at, alone);
                item->TextUTF16.Replace(QStringLiteral("<!--") + line.mid(4));
                EXPECT_EQ(RunsFrom(*coloring, size - 3, true, at, alone), end) << fixture.Unit.toStdString();
                item->TextUTF16.Replace(line);
            }
            check("after the recompute");
            QRandomGenerator random(7);
            const QStringList typed = {"x", "<", "\"", ">", "</a>", "", "'", "<a "};
            for (int edit = 1; edit <= 12; ++edit) {
                const int32_t head0 = int32_t(random.bounded(quint32(line.size())));
                const int32_t removed = int32_t(std::min<qsizetype>(random.bounded(4u), line.size() - head0));
                const QString inserted = typed[int(random.bounded(quint32(typed.size())))];
                line.replace(head0, removed, inserted);
                item->TextUTF16.Replace(line);
                item->UniqueID = edit + 1;
                coloring->LineEdited(edit, edit + 1, head0, removed, int32_t(inserted.size()));
                Int64 g = coloring->getStartStackG(), s = coloring->getStartStackS();
                coloring->ScanUntilEndOfLine(item, alone, g, s);
                int32_t delta = 0, deltaMin = 0, deltaMax = 0;
                Int64 expectedG = coloring->getStartStackG(), expectedS = coloring->getStartStackS();
                New<TxXMLParser>()->ScanUntilEOL(reinterpret_cast<const char16_t *>(line.utf16()), alone, delta,
                                                 deltaMin, deltaMax, expectedG, expectedS);
                ASSERT_EQ(std::tuple(item->getDelta(), item->getDeltaMin(), item->getDeltaMax(), g, s),
                          std::tuple(delta, deltaMin, deltaMax, expectedG, expectedS))
                    << fixture.Unit.toStdString() << ", edit " << edit;
            }
            check("after the edits");
        }
    }
}

namespace {

// The state at the end of Text from the document's head state, and its
// depth changes, as the tokenizer gives them reading it whole.
std::tuple<int32_t, int32_t, int32_t, Int64, Int64> ScannedWhole(const QString &Text, Int64 G, Int64 S,
                                                                 bool EOF_ = true) {
    int32_t delta = 0, deltaMin = 0, deltaMax = 0;
    New<TxXMLParser>()->ScanUntilEOL(reinterpret_cast<const char16_t *>(Text.utf16()), EOF_, delta, deltaMin, deltaMax,
                                     G, S);
    return {delta, deltaMin, deltaMax, G, S};
}

// What the colouring's scan of Item gives from G, S.
std::tuple<int32_t, int32_t, int32_t, Int64, Int64> ScannedBy(IyLineColoring &Coloring, PxItem Item, Int64 G, Int64 S,
                                                              bool EOF_ = true) {
    Coloring.ScanUntilEndOfLine(Item, EOF_, G, S);
    return {Item->getDelta(), Item->getDeltaMin(), Item->getDeltaMax(), G, S};
}

// Text with an unclosed comment put over its units at Head0: a scan that
// read them would end inside the comment.
QString WithCommentAt(QString Text, qsizetype Head0) { return Text.replace(Head0, 4, QStringLiteral("<!--")); }

} // namespace

// A long line broken in two, as Enter breaks it, and joined again: the part
// after the break takes the points it had along, so its scan reads only up
// to the first of them that it meets in its state, and gives what a scan of
// the whole part gives; the first part, no longer the document's last line,
// keeps its points before the break. Units the scans need not read are
// changed behind the colouring's back to show that they are not read.
TEST_F(XMLLineColoring, ALongLineBrokenAndJoinedAgainKeepsItsRestartPointsOnBothSides) {
    for (quint32 seed = 1; seed <= 3; ++seed) {
        const QString line = LongLineForRestarts(seed);
        const int32_t n = int32_t(line.size());
        QRandomGenerator random(seed);
        for (const int32_t head0 : {n / 2, n - 100, 200, int32_t(random.bounded(quint32(n)))}) {
            const Ref<IxTextItems> items = Items({line});
            items->getItems(1)->UniqueID = 1;
            const Ref<IyLineColoring> coloring = New<CyXMLLineColoring>(items, Ref<IyFiletype>());
            const Int64 g0 = coloring->getStartStackG(), s0 = coloring->getStartStackS();
            ScannedBy(*coloring, items->getItems(1), g0, s0);

            const QString head = line.first(head0), tail = line.sliced(head0);
            items->InsertBefore(2, 1);
            PxItem first = items->getItems(1), second = items->getItems(2);
            first->TextUTF16.Replace(head);
            first->UniqueID = 2;
            second->TextUTF16.Replace(tail);
            second->UniqueID = 3;
            coloring->LineTailMoved(1, 3, int32_t(tail.size()), head0, 0);
            coloring->LineEdited(1, 2, head0, n - head0, 0);
            // The first part is no longer the last line: it keeps its points
            // before the break all the same.
            const auto headScan = ScannedWhole(head, g0, s0, false);
            if (head.size() >= TyXMLLongLineScan::cLongLine)
                first->TextUTF16.Replace(WithCommentAt(head, 4 * TyXMLLongLineScan::cSpacing));
            ASSERT_EQ(ScannedBy(*coloring, first, g0, s0, false), headScan) << seed << " " << head0;
            first->TextUTF16.Replace(head);
            const Int64 g1 = std::get<3>(headScan), s1 = std::get<4>(headScan);
            const auto tailScan = ScannedWhole(tail, g1, s1);
            if (tail.size() >= TyXMLLongLineScan::cLongLine)
                second->TextUTF16.Replace(WithCommentAt(tail, tail.size() - 4 * TyXMLLongLineScan::cSpacing));
            EXPECT_EQ(ScannedBy(*coloring, second, g1, s1), tailScan) << seed << " " << head0;
            second->TextUTF16.Replace(tail);

            // Joined again, as Backspace at the head of the second line joins.
            first->TextUTF16.Replace(line);
            first->UniqueID = 4;
            coloring->LineTailMoved(3, 4, n, 0, head0);
            coloring->LineEdited(2, 4, head0, 0, int32_t(tail.size()));
            items->Remove(2, 1);
            first = items->getItems(1);
            if (tail.size() >= TyXMLLongLineScan::cLongLine)
                first->TextUTF16.Replace(WithCommentAt(line, n - 4 * TyXMLLongLineScan::cSpacing));
            EXPECT_EQ(ScannedBy(*coloring, first, g0, s0), ScannedWhole(line, g0, s0)) << seed << " " << head0;
        }
    }
}

// Every long line of a document keeps the points the recompute found, not
// only the first few: a colouring at the end of each begins near its cells
// and never reads the line's head.
TEST_F(XMLLineColoring, EveryLongLineKeepsItsRestartPoints) {
    QString unit = QStringLiteral("<item id=\"n1\" kind='a'>Text &amp; more</item>"), line;
    while (line.size() < TyXMLLongLineScan::cLongLine + 100)
        line += unit;
    QStringList lines{"<doc>"};
    for (int k = 0; k < 7; ++k)
        lines << line;
    lines << "</doc>";
    const Ref<IxTextItems> items = Items(lines);
    for (int32_t l = 1; l <= items->getCount(); ++l)
        items->getItems(l)->UniqueID = l;
    const Ref<IyLineColoring> coloring = New<CyXMLLineColoring>(items, Ref<IyFiletype>());
    Int64 total = 0;
    coloring->UpdateAllLines__PARALLEL__(total);
    const int32_t end = int32_t(line.size()) - 3;
    for (int32_t l = 2; l <= 8; ++l) {
        const std::vector<TyRestartRun> runs = RunsFrom(*coloring, end, false, l, false);
        items->getItems(l)->TextUTF16.Replace(WithCommentAt(line, 0));
        EXPECT_EQ(RunsFrom(*coloring, end, true, l, false), runs) << "line " << l;
        items->getItems(l)->TextUTF16.Replace(line);
    }
}
