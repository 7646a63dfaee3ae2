// The outline's costs against their plain peers, offscreen, in one run: 50
// outline rows painted by the node painter against QPainter::drawText of the
// same segments at the same places; a new Open of a 100,000-element outline
// whose 1,000 rows are shown, after one edit, against its first Open. The
// ratios are printed at the end.
#include "BenchGui.h"

#include "Coloring/ColorManager_y.h"
#include "DOM/MSXML/DOM.h"
#include "Windows/BoundViews/XMLDOMNodePainter_y.h"
#include "Windows/Views/XMLOutline_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"

#include <QImage>
#include <QPainter>

namespace {

// Extra lands directly after the root's start tag and so becomes the first content of the catalog.
// The element count below the root is Children x (1 + GrandChildren): 1,000 and 99 give 100,000.
Ref<IyDOMDocument> InspectorsDocument(int Children, int GrandChildren, const QString &Extra = QString()) {
    InitializeMSXMLDOM();
    QString xml = QStringLiteral("<catalog>") + Extra;
    for (int i = 0; i < Children; ++i) {
        xml += QStringLiteral("<book id='b%1' lang='en'>").arg(i);
        for (int j = 0; j < GrandChildren; ++j)
            xml += QStringLiteral("<p n='%1'>text of %1</p>").arg(j);
        xml += QStringLiteral("</book>");
    }
    xml += QStringLiteral("</catalog>");
    const Ref<IyDOMDocument> document = CreateDOMDocument(false);
    document->loadXML(xml);
    return document;
}

// The segments of a row with where they start.
struct TySegment {
    int32_t X, Y;
    QString Text;
};

// Paints like its base class and also notes each piece of literal text. The caller's vector is
// held by reference and must outlive the painter.
class TyCollectingPainter : public CyXMLDOMNodePainter2 {
public:
    TyCollectingPainter(QPainter *Canvas, std::vector<TySegment> &Segments)
        : CyXMLDOMNodePainter2(Canvas, 100000, ColorManager()->getGroups(TyColorGroup::colGroupB), {}, false, nullptr),
          _Segments(Segments) {}
    void PaintLiteralText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QChar *P, int32_t TextLength,
                          TFontStyles FontStyles, bool TUC, TyTUCCorners TUCCorners) override {
        // Recorded before the base call, because X is passed by reference and the base may move it
        // on; afterwards the start of the segment could be lost. The QString copies the
        // characters, so the segment does not depend on the buffer behind P.
        _Segments.push_back({X, Y, QString(P, TextLength)});
        CyXMLDOMNodePainter2::PaintLiteralText(X, Y, ItemMarkup, P, TextLength, FontStyles, TUC, TUCCorners);
    }

private:
    std::vector<TySegment> &_Segments;
};

// The document is static, so both painting benchmarks get the same nodes and it is built only
// once. Both call this ahead of their timed loop.
std::vector<Ref<IyDOMNode>> FiftyRows() {
    static const Ref<IyDOMDocument> document = InspectorsDocument(50, 3);
    std::vector<Ref<IyDOMNode>> rows;
    for (Ref<IyDOMNode> n = document->getDocumentElement()->getFirstChild(); n; n = n->getNextSibling())
        rows.push_back(n);
    return rows;
}

void BM_Paint50OutlineRows(benchmark::State &State) {
    const std::vector<Ref<IyDOMNode>> rows = FiftyRows();
    // Fifty rows of 18 pixels make the image 900 pixels high. The image is declared before the
    // painter so that the painter is destroyed first, while its device still exists.
    QImage image(800, 50 * 18, QImage::Format_RGB32);
    QPainter canvas(&image);
    const Ref<IyColorManagerGroup> group = ColorManager()->getGroups(TyColorGroup::colGroupB);
    const Ref<IyXMLDOM> dom = XMLDOM();
    for (auto _ : State)
        for (size_t i = 0; i < rows.size(); ++i) {
            // A new painter for every row, inside the timed loop, so its construction is part of
            // the measured cost.
            CyXMLDOMNodePainter2 painter(&canvas, 800, group, {}, true, nullptr);
            int32_t x = 0;
            painter.PaintXMLDOMNode(x, int32_t(i) * 18, false, false, false, false, rows[i], dom);
        }
}
BENCHMARK(BM_Paint50OutlineRows)->Unit(benchmark::kMicrosecond);

void BM_DrawTextOfTheSameSegments(benchmark::State &State) {
    const std::vector<Ref<IyDOMNode>> rows = FiftyRows();
    QImage image(800, 50 * 18, QImage::Format_RGB32);
    QPainter canvas(&image);
    std::vector<TySegment> segments;
    // An untimed pass through the real node painter collects the segments. The timed loop below
    // then draws the same strings at the same places without the painter's own work.
    for (size_t i = 0; i < rows.size(); ++i) {
        TyCollectingPainter painter(&canvas, segments);
        int32_t x = 0;
        painter.PaintXMLDOMNode(x, int32_t(i) * 18, false, false, false, false, rows[i], XMLDOM());
    }
    // drawText takes the baseline, while the recorded Y is the one the node painter works with, so
    // the ascent is added: with an ascent of 12, a segment at Y 36 is drawn at 48.
    const int32_t ascent = canvas.fontMetrics().ascent();
    for (auto _ : State)
        for (const TySegment &s : segments)
            canvas.drawText(s.X, s.Y + ascent, s.Text);
}
BENCHMARK(BM_DrawTextOfTheSameSegments)->Unit(benchmark::kMicrosecond);

// 1,000 books of 99 paragraphs: 100,000 elements, the books' rows shown.
const Ref<IyDOMDocument> &BigOutlineDocument() {
    // Static because the library may call a benchmark function several times while it looks for an
    // iteration count; the large document is built once and shared with the reopening benchmark.
    static const Ref<IyDOMDocument> document = InspectorsDocument(1000, 99);
    return document;
}

void BM_FirstOpenOf100000Elements(benchmark::State &State) {
    const Ref<IyDOMDocument> document = BigOutlineDocument();
    for (auto _ : State) {
        // Creating, showing and destroying the outline all fall inside the measured time here,
        // along with the first Open. The row count check makes sure the books were really loaded
        // into the model.
        TyXMLOutline outline;
        outline.resize(400, 600);
        outline.show();
        outline.Open(document, QString());
        Settle();
        if (outline.model()->rowCount(outline.model()->index(0, 0)) != 1000)
            State.SkipWithError("the books are not shown");
    }
}
BENCHMARK(BM_FirstOpenOf100000Elements)->Unit(benchmark::kMillisecond);

void BM_ReopenAfterOneEdit(benchmark::State &State) {
    const Ref<IyDOMDocument> document = BigOutlineDocument();
    // The same document after one edit: a comment at its head.
    static const Ref<IyDOMDocument> edited = InspectorsDocument(1000, 99, QStringLiteral("<!--edit-->"));
    for (auto _ : State) {
        // Each round needs an outline that already shows the unedited document. Creating it, the
        // first Open and its Settle() stay off the clock; the second Open, its Settle() and the
        // outline's destruction are timed.
        State.PauseTiming();
        TyXMLOutline outline;
        outline.resize(400, 600);
        outline.show();
        outline.Open(document, QString());
        Settle();
        State.ResumeTiming();
        outline.Open(edited, QString());
        Settle();
    }
}
BENCHMARK(BM_ReopenAfterOneEdit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication Application(argc, argv);
    benchmark::Initialize(&argc, argv);
    TyTimesReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    // The names must match the registered function names, so renaming a benchmark means changing
    // them here too. The ratios can only be printed after the run, when the reporter has the
    // times. The two benchmarks of each pair are registered with the same time unit.
    Reporter.PrintRatio("BM_Paint50OutlineRows", "BM_DrawTextOfTheSameSegments",
                        "50 outline rows / drawText of their segments", 2.0);
    Reporter.PrintRatio("BM_ReopenAfterOneEdit", "BM_FirstOpenOf100000Elements",
                        "Open after one edit / first Open of 100,000 elements", 1.1);
    benchmark::Shutdown();
    return 0;
}
