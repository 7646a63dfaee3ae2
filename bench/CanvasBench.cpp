// Drawing and measuring text through the canvas against the painter's own
// calls, on the same image and font in the same run:
// - 1,000 lines of 120 characters drawn at measured per-character advances
//   through the canvas, against QPainter::drawText of the same lines (goal:
//   at most twice the time);
// - the width-cache extent of a 4,096-character line, against
//   QFontMetricsF::horizontalAdvance of each character (goal: at least twice
//   as fast).
#include "Drawing/Canvas_xT.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int LineCount = 1000;
constexpr int LineLength = 120;
constexpr int LineHeight = 17;

// Both sides get their font from here, the painter through getHandle and the canvas through
// setFont, so the comparison stays on one face and size.
TyFont BenchFont() {
    TyFont f;
    f.Name = QStringLiteral("DejaVu Sans Mono");
    f.Height = -14;
    return f;
}

std::vector<QString> Lines() {
    std::vector<QString> lines;
    const QString alphabet = QStringLiteral(
        "<element attribute=\"value\">Text of the line, with some words.</element> ");
    for (int i = 0; i < LineCount; ++i) {
        QString line;
        while (line.size() < LineLength)
            line += alphabet.mid((i * 7 + int(line.size())) % int(alphabet.size()));
        lines.push_back(line.left(LineLength));
    }
    return lines;
}

QString LongLine() {
    QString line;
    while (line.size() < 4096)
        line += QStringLiteral("abcdefghijklmnopqrstuvwxyz <>=\"/ 0123456789 ");
    return line.left(4096);
}

// One image and one painter for every benchmark.
struct TySurface {
    TySurface() : Image(1100, 800, QImage::Format_ARGB32_Premultiplied), Painter(&Image) {
        Image.fill(Qt::white);
        Painter.setFont(BenchFont().getHandle());
        Painter.setPen(Qt::black);
    }
    // The image must stay declared before the painter: it is then constructed first and destroyed
    // last, so the painter has a device for its whole life.
    QImage Image;
    QPainter Painter;
};

TySurface &Surface() {
    // Built on the first call, which comes from a running benchmark and so after main has made the
    // QGuiApplication that fonts need; a plain global would be built too early.
    static TySurface s;
    return s;
}

void BM_CanvasDrawTextWithAdvances(benchmark::State &State) {
    const std::vector<QString> lines = Lines();
    TySurface &s = Surface();
    const Ref<TxCanvas> canvas = New<TxCanvas>(New<TxDC>(&s.Painter));
    canvas->getFont()->setFont(BenchFont());
    TyArrayOfInteger dXs, Xs;
    TyArrayOfInt64 Xs64;
    for (auto _ : State) {
        // The paint scope is opened once per pass over the lines and counts in the time; the
        // extent benchmark below opens its scope before the loop.
        TxCanvasPaint paint(canvas.get(), {TxGDI::xFont}, true);
        for (int i = 0; i < LineCount; ++i) {
            const QString &line = lines[size_t(i)];
            // Every line is measured again in every pass, so the result covers measuring and
            // drawing together.
            canvas->TextExtent(line.constData(), LineLength, 4, dXs, Xs64);
            // Drawing takes the canvas's 32-bit positions, as the editor passes them.
            Xs.assign(Xs64.begin(), Xs64.end());
            canvas->DrawText(TyPoint{2, (i * LineHeight) % 780}, line.constData(), LineLength, &dXs[1], &Xs[1]);
        }
    }
    State.SetItemsProcessed(int64_t(State.iterations()) * LineCount);
}
BENCHMARK(BM_CanvasDrawTextWithAdvances)->Unit(benchmark::kMillisecond);

void BM_PainterDrawText(benchmark::State &State) {
    const std::vector<QString> lines = Lines();
    TySurface &s = Surface();
    // QPainter::drawText takes the baseline, so the ascent is added to the tops used for the
    // canvas. The metrics are taken for the image, the device drawn on.
    const qreal ascent = QFontMetricsF(s.Painter.font(), &s.Image).ascent();
    for (auto _ : State) {
        for (int i = 0; i < LineCount; ++i)
            s.Painter.drawText(QPointF(2, (i * LineHeight) % 780 + ascent), lines[size_t(i)]);
    }
    State.SetItemsProcessed(int64_t(State.iterations()) * LineCount);
}
BENCHMARK(BM_PainterDrawText)->Unit(benchmark::kMillisecond);

void BM_CanvasTextExtentCached(benchmark::State &State) {
    const QString line = LongLine();
    TySurface &s = Surface();
    const Ref<TxCanvas> canvas = New<TxCanvas>(New<TxDC>(&s.Painter));
    canvas->getFont()->setFont(BenchFont());
    TyArrayOfInteger dXs;
    TyArrayOfInt64 Xs;
    TxCanvasPaint paint(canvas.get(), {TxGDI::xFont}, false);
    // Canvas, font and line stay the same throughout, so widths cached by earlier calls can serve
    // the later ones.
    for (auto _ : State) {
        canvas->TextExtent(line.constData(), int32_t(line.size()), 4, dXs, Xs);
        benchmark::DoNotOptimize(Xs.data());
    }
    State.SetItemsProcessed(int64_t(State.iterations()) * line.size());
}
BENCHMARK(BM_CanvasTextExtentCached)->Unit(benchmark::kMicrosecond);

void BM_HorizontalAdvancePerCharacter(benchmark::State &State) {
    const QString line = LongLine();
    TySurface &s = Surface();
    const QFontMetricsF metrics(BenchFont().getHandle(), &s.Image);
    for (auto _ : State) {
        // Adds up single-character advances with the metrics object made beforehand; handing the
        // sum to DoNotOptimize keeps the loop from being removed as unused.
        qreal x = 0;
        for (QChar c : line)
            x += metrics.horizontalAdvance(c);
        benchmark::DoNotOptimize(x);
    }
    State.SetItemsProcessed(int64_t(State.iterations()) * line.size());
}
BENCHMARK(BM_HorizontalAdvancePerCharacter)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration for the ratios.
class TyRatioReporter : public benchmark::ConsoleReporter {
public:
    // Stores seconds per iteration, whatever unit a benchmark prints in: 0.5 s over 100 iterations
    // is kept as 0.005. Aggregate rows such as means are passed over, and with repetitions the
    // last one replaces the earlier ones. The base class is still called, since it prints the
    // table.
    void ReportRuns(const std::vector<Run> &Reports) override {
        for (const Run &run : Reports)
            if (run.iterations > 0 && run.run_type == Run::RT_Iteration)
                Times[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(Reports);
    }
    std::map<std::string, double> Times;
};

} // namespace

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    TyRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Gives 0 for a benchmark that did not run, for example one left out by a filter; the checks
    // below then drop its ratio instead of dividing by zero.
    auto time = [&](const char *Name) {
        const auto it = reporter.Times.find(Name);
        return it == reporter.Times.end() ? 0.0 : it->second;
    };
    const double canvas = time("BM_CanvasDrawTextWithAdvances"), painter = time("BM_PainterDrawText");
    // This pair is divided the other way round, baseline by canvas, so a larger figure is better:
    // 40 against 16 microseconds prints 2.50. The goals are only printed; the exit status is 0
    // whatever the ratios are.
    const double cached = time("BM_CanvasTextExtentCached"), advance = time("BM_HorizontalAdvancePerCharacter");
    if (canvas > 0 && painter > 0)
        std::printf("Canvas drawing / QPainter::drawText: %.2f (goal: at most 2)\n", canvas / painter);
    if (cached > 0 && advance > 0)
        std::printf("horizontalAdvance / cached TextExtent: %.2f (goal: at least 2)\n", advance / cached);
    benchmark::Shutdown();
    return 0;
}
