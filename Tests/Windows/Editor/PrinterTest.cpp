// Printing: rows that wrap at the right margin, colours and backgrounds of the
// runs, pages with header and footer, page ranges, cancelling, and the PDF
// read back with the poppler tools.
#include "Drawing/DC_xT.h"
#include "Drawing/DrawingTestSupport.h"
#include "Text/TextItems_xT.h"
#include "Windows/Editor/Printer_xT.h"

#include "Support/PdfPages.h"
#include "Support/TextItemsFromLines.h"
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <vector>

namespace {

// Both colours differ from the black and white of the later runs, so a single pixel shows which
// run painted it.
constexpr TColor cYellow = RGBColor(255, 255, 0);
constexpr TColor cBlue = RGBColor(0, 0, 255);

// Colours each line as runs of Width characters, the first run on a yellow
// background in blue, the others black on white. Throws from First when asked.
class TyRunColoring : public CyObject, public virtual IyLineColoring {
public:
    TyRunColoring(const Ref<IxTextItems> &Items, int32_t Width) : _Items(Items), _Width(Width) {}
    // Has to run before the other members give values for a line: it loads the text and its length
    // and goes back to column 1. The throw comes before any of that, so a failing line leaves the
    // state of the previous one.
    void First(int32_t Line, bool, Int64, Int64) override {
        if (Line == FailAtLine)
            throw QuintleException(QStringLiteral("colouring failed"));
        _Text = _Units.Set(_Items->getItems(Line)->TextUTF16);
        _Count = _Items->getItems(Line)->TextUTF16.Count;
        _Linepos = 1;
    }
    void Next() override { _Linepos += _Width; }
    // Columns count from 1. Six characters in runs of 3 give starts 1 and 4, then 7 > 6 ends the
    // line. An empty line is done straight after First, as 1 > 0, so it has no runs.
    bool getIsDone() override { return _Linepos > _Count; }
    TColor getItemBackgroundColor() override { return _Linepos == 1 ? cYellow : RGBColor(255, 255, 255); }
    TColor getItemForegroundColor() override { return _Linepos == 1 ? cBlue : 0; }
    TFontStyles getItemStyles() override { return {}; }
    int32_t getItemLinepos() override { return _Linepos; }
    const char16_t *getItemText() override { return _Text + _Linepos - 1; }
    // The last run is cut to what is left: with Width 3 and five characters the second run starts
    // at 4 and has min(3, 5 - 4 + 1) = 2.
    int32_t getItemTextCount() override { return std::min(_Width, _Count - _Linepos + 1); }
    void ScanUntilEndOfLine(PxItem, bool, Int64 &, Int64 &) override {}
    void UpdateAllLines__PARALLEL__(Int64 &) override {}
    Ref<IyEmbeddedLineColoring> CreateEmbeddedLineColoring() override { return nullptr; }
    Ref<IxXMLParser> getXMLParser() override { return nullptr; }
    Int64 getStartStackG() override { return 0; }
    Int64 getStartStackS() override { return 0; }
    Int64 getStackG() override { return 0; }
    Int64 getStackS() override { return 0; }
    // Lines count from 1, so -1 matches none and nothing throws unless a test sets it.
    int32_t FailAtLine = -1;

private:
    Ref<IxTextItems> _Items;
    int32_t _Width;
    const char16_t *_Text = nullptr;
    TyLineUnits _Units;
    int32_t _Count = 0;
    int32_t _Linepos = 1;
};

// A job of one page of a given text area; it counts page breaks.
class TyFakePrinter : public TxObject, public virtual IxPrinter {
public:
    explicit TyFakePrinter(TyRect Rect) : _Rect(Rect) {}
    void Print() override {}
    void PrintHeader() override { ++Headers; }
    void PrintFooter() override { ++Footers; }
    void DoAbortPrint() override {}
    void DoEndPrint() override {}
    void DoPrintPage() override {}
    // The test's rectangle stands in for the printable area; its Right is the margin at which rows
    // wrap.
    TyRect getClientRect() override { return _Rect; }
    // Each page counts as one to print, so no row is skipped because of a page range.
    bool getMustPrintCurrentPage() override { return true; }
    TxAbortPrintEvent getOnAbortPrint() override { return {}; }
    void setOnAbortPrint(const TxAbortPrintEvent &) override {}
    TxEndPrintEvent getOnEndPrint() override { return {}; }
    void setOnEndPrint(const TxEndPrintEvent &) override {}
    TxPrintPageEvent getOnPrintPage() override { return {}; }
    void setOnPrintPage(const TxPrintPageEvent &) override {}
    int Headers = 0, Footers = 0;

private:
    TyRect _Rect;
};

// The rows a line is laid out in, as text, and the Y of each row.
QStringList Rows(const Ref<IxCanvas> &Canvas, const QString &Line, int32_t Right, std::vector<int32_t> *Ys = nullptr,
                 int32_t *FinalY = nullptr) {
    const Ref<IxTextItems> items = Items({Line});
    // A height of 1000 leaves ample room for the few rows of 10 that start at y 100.
    const Ref<TyFakePrinter> printer = New<TyFakePrinter>(TyRect{0, 0, Right, 1000});
    int32_t x = 0, y = 100;
    // The line printer moves the caller's x and y as it goes, so both must outlive it. Runs of 100
    // characters keep the short test lines in one run, so rows break at the margin only. The 10 is
    // the row height.
    const Ref<TxLinePrinter> line = New<TxLinePrinter>(Ref<IxPrinter>(printer), Canvas, New<TyRunColoring>(items, 100),
                                                       1, items, 4, 10, x, y);
    QStringList rows;
    for (line->First(); !line->getIsDone(); line->Next()) {
        // Head counts from 1 and Tail is one past the row's last character: Head 1 and Tail 3 give
        // mid(0, 2), the first two characters.
        rows << Line.mid(line->getHead() - 1, line->getTail() - line->getHead());
        if (Ys)
            Ys->push_back(y);
    }
    // Read after the loop, when y is already below the last row; this is the one way to see the
    // height of an empty line, which yields no rows.
    if (FinalY)
        *FinalY = y;
    return rows;
}

struct TyPdfJob {
    // A page bound of -1 sets no limit, so by default the whole document prints.
    explicit TyPdfJob(int LineCount, int32_t FirstPage = -1, int32_t LastPage = -1) {
        File = Dir.filePath(QStringLiteral("out.pdf"));
        QStringList lines;
        for (int i = 1; i <= LineCount; ++i)
            lines << QStringLiteral("Line %1").arg(i);
        TextItems = Items(lines);
        DC = New<TxPrinterDC>(QString(), File);
        Canvas = New<TxCanvas>(Ref<IxDC>(DC));
        TyFont font = TestFont();
        // Scales a height of 14 at 96 dpi to the printer's resolution, keeping the sign: at 1200
        // dpi it is -14 * 1200 / 96 = -175. Unscaled, the text would be tiny on a high-resolution
        // page.
        font.Height = -14 * DC->getPrinter()->logicalDpiY() / 96;
        Canvas->getFont()->setFont(font);
        // Runs of 1000 characters are longer than any "Line n", so each line is a single run.
        Coloring = New<TyRunColoring>(TextItems, 1000);
        Printer = New<TxPrinter>(QStringLiteral("Tarnwick: notes.txt"), Canvas, Coloring, TextItems, FirstPage,
                                 LastPage, 4);
        // The callbacks hold this, so the job must stay where it was built. CancelAtPage is read
        // when the event comes, so a test may set it after construction; -1 matches no page.
        Printer->setOnPrintPage([this](IxPrinter *, int32_t Page, bool Visible, bool &Cancel) {
            PageEvents.push_back({Page, Visible});
            Cancel = Page == CancelAtPage;
        });
        Printer->setOnEndPrint([this](IxPrinter *) { ++Ends; });
        Printer->setOnAbortPrint([this](IxPrinter *) { ++Aborts; });
    }
    // Lines on a full page.
    int LinesPerPage() {
        // The division drops a partial row: an area 1000 high with rows of 30 holds 33 lines.
        const TyRect r = Printer->getClientRect();
        return (r.Bottom - r.Top) / Printer->getCharHeight();
    }
    // Declared first and so destroyed last: the printer, canvas and device are released before the
    // directory and the PDF in it are removed.
    QTemporaryDir Dir;
    QString File;
    Ref<IxTextItems> TextItems;
    Ref<TxPrinterDC> DC;
    Ref<TxCanvas> Canvas;
    Ref<TyRunColoring> Coloring;
    Ref<TxPrinter> Printer;
    std::vector<std::pair<int32_t, bool>> PageEvents;
    int32_t CancelAtPage = -1;
    int Ends = 0, Aborts = 0;
};

} // namespace

TEST(LinePrinterTest, RowsTakeTheWholeCharactersThatEndLeftOfTheMargin) {
    TyImageCanvas image;
    int32_t w = 0, h = 0, a = 0, d = 0;
    bool fixed = false;
    image.Canvas->FontExtent(h, a, d, w, fixed);
    // The margins below are multiples of one character width, which only holds for a fixed-pitch
    // font.
    ASSERT_TRUE(fixed);
    // A character must end strictly left of Right. With 2 * w + 1 the b ends at 2 * w and fits;
    // with exactly 2 * w it touches the margin and moves to the next row.
    const struct {
        int32_t Right;
        QStringList Rows;
    } rows[] = {
        {10 * w, {"abc"}},
        {2 * w + 1, {"ab", "c"}},
        {2 * w, {"a", "b", "c"}},
        // Wider than the area: each character on a row of its own, and the
        // rest of the line still prints.
        {w / 2, {"a", "b", "c"}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Rows(image.Canvas, QStringLiteral("abc"), row.Right), row.Rows) << row.Right;

    // A line takes one row per row of text, an empty line one row.
    std::vector<int32_t> ys;
    int32_t finalY = 0;
    Rows(image.Canvas, QStringLiteral("abc"), 2 * w, &ys, &finalY);
    EXPECT_EQ(ys, (std::vector<int32_t>{100, 110, 120}));
    EXPECT_EQ(finalY, 130);
    ys.clear();
    EXPECT_TRUE(Rows(image.Canvas, QString(), 100, &ys, &finalY).isEmpty());
    EXPECT_EQ(finalY, 110);
}

TEST(LinePrinterTest, EveryRunIsPaintedOnItsOwnBackground) {
    TyImageCanvas image(400, 60);
    const Ref<IxTextItems> items = Items({QStringLiteral("abcdef")});
    const Ref<TyFakePrinter> printer = New<TyFakePrinter>(TyRect{0, 0, 400, 60});
    int32_t x = 0, y = 10;
    // Runs of 3 split the line into abc and def, and the row covers y 10 to 29.
    const Ref<TxLinePrinter> line = New<TxLinePrinter>(Ref<IxPrinter>(printer), image.Canvas,
                                                       New<TyRunColoring>(items, 3), 1, items, 4, 20, x, y);
    for (line->First(); !line->getIsDone(); line->Next()) {
        line->Adjust(x, y);
        line->Paint(y);
    }
    // The first run's background even though no run came before it.
    EXPECT_EQ(image.Pixel(1, 11), cYellow);
    int32_t w = 0, h = 0, a = 0, d = 0;
    bool fixed = false;
    image.Canvas->FontExtent(h, a, d, w, fixed);
    EXPECT_EQ(image.Pixel(3 * w + 1, 11), RGBColor(255, 255, 255));
    bool blue = false;
    // Which pixels a glyph covers depends on the font, so any pixel of pure blue within the first
    // run will do.
    for (int px = 0; px < 3 * w && !blue; ++px)
        for (int py = 10; py < 30 && !blue; ++py)
            blue = image.Pixel(px, py) == cBlue;
    EXPECT_TRUE(blue);
}

TEST(PrinterTest, DocumentPrintsToPdfWithHeadersFootersAndPageBreaks) {
    TyPdfJob job(150);
    job.Printer->Print();
    const int perPage = job.LinesPerPage();
    // Rounds up so that a partly filled last page counts: with 60 lines a page, (150 + 59) / 60 =
    // 3.
    const int pages = (150 + perPage - 1) / perPage;
    ASSERT_GE(pages, 2);
    EXPECT_EQ(PdfPages(job.File), pages);
    EXPECT_EQ(job.Ends, 1);
    EXPECT_EQ(job.Aborts, 0);
    // No page event for the last page.
    ASSERT_EQ(int(job.PageEvents.size()), pages - 1);
    EXPECT_EQ(job.PageEvents.front(), std::make_pair(1, true));

    const QStringList page2 = PdfPageLines(job.File, 2);
    ASSERT_FALSE(page2.isEmpty());
    EXPECT_EQ(page2.front(), u"Tarnwick: notes.txt");
    // Entry 0 is the header, so entry 1 is the first line of the body.
    EXPECT_EQ(page2.at(1), QStringLiteral("Line %1").arg(perPage + 1));
    EXPECT_EQ(page2.back(), u"Page 2");
    EXPECT_FALSE(page2.contains(QStringLiteral("Line %1").arg(perPage)));
}

TEST(PrinterTest, PageRangePrintsOnlyItsPagesWithTheirOwnNumbers) {
    // Never printed; it only supplies the number of lines on a page.
    TyPdfJob full(150);
    const int perPage = full.LinesPerPage();
    TyPdfJob job(150, 2, -1);
    job.Printer->Print();
    const int pages = (150 + perPage - 1) / perPage;
    EXPECT_EQ(PdfPages(job.File), pages - 1);
    ASSERT_FALSE(job.PageEvents.empty());
    // The skipped page is still laid out and reported, but as not visible; page numbers therefore
    // count from the start of the document.
    EXPECT_EQ(job.PageEvents.front(), std::make_pair(1, false));
    const QStringList first = PdfPageLines(job.File, 1);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.back(), u"Page 2");
    EXPECT_EQ(first.at(1), QStringLiteral("Line %1").arg(perPage + 1));
}

TEST(PrinterTest, CancelEndsTheJobAsAbortedAndLeavesNoDocument) {
    TyPdfJob job(150);
    job.CancelAtPage = 1;
    // Cancelling is a normal way out of Print, not an exception; the abort event reports it in
    // place of the end event.
    EXPECT_NO_THROW(job.Printer->Print());
    EXPECT_EQ(job.PageEvents.size(), 1u);
    EXPECT_EQ(job.Aborts, 1);
    EXPECT_EQ(job.Ends, 0);
    EXPECT_FALSE(QFile::exists(job.File));
}

TEST(PrinterTest, FailureWhilePrintingAbortsTheJobAndPassesOn) {
    TyPdfJob job(150);
    // The exception starts in First of the colouring, in the middle of the job, and must reach the
    // caller of Print with no file left behind.
    job.Coloring->FailAtLine = 70;
    EXPECT_THROW(job.Printer->Print(), QuintleException);
    EXPECT_EQ(job.Ends, 0);
    EXPECT_FALSE(QFile::exists(job.File));
}
