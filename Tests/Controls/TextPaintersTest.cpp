// The chain of text painters: the marks painters start from, what a clNone
// background leaves, and error marks drawn as an underline in the error
// colour, never as a strike-out.
#include "Coloring/EditorColoring_y.h"
#include "Controls/TextPainters_y.h"
#include "Drawing/DC_xT.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>

namespace {

// Wraps a callable as a painter, so that each test states its marks inline. The three arrays
// arrive by reference, and what the callable writes into them is what the painters after it and
// the drawing itself see. Each array holds one entry for every character and one more, at index
// Text.size(), for the space past the end.
class LambdaPainter : public CyObject, public virtual IyTextPainter {
public:
    using Body = std::function<void(const QString &, TyArrayOfColor &, TyArrayOfColor &, TyArrayOfFontStyles &)>;
    explicit LambdaPainter(Body B) : _Body(std::move(B)) {}
    void PaintText(const QString &Text, TyArrayOfColor &BG, TyArrayOfColor &FG, TyArrayOfFontStyles &Styles) override {
        _Body(Text, BG, FG, Styles);
    }

private:
    Body _Body;
};

constexpr TColor Red = 0x0000FF;
constexpr TColor White = 0xFFFFFF;

// Starts out red all over, so any pixel that is still red was not painted.
struct Fixture {
    QImage Image{200, 30, QImage::Format_RGB32};
    Fixture() { Image.fill(Qt::red); }
    void Draw(const Ref<CyTextPainters> &Chain, const QString &Text, int32_t Offset = 0) {
        // Declared before the canvas and so destroyed after it: the device context holds a pointer
        // to this painter. Both are gone when Draw returns, and At then reads a finished image.
        QPainter Painter(&Image);
        const Ref<TxCanvas> Canvas = New<TxCanvas>(New<TxDC>(&Painter));
        Chain->DrawText(Canvas, UnderlineRow, TyPoint{0, 0}, Text.constData(), int32_t(Text.size()), Offset,
                        TyRect{0, 0, 200, 30});
    }
    QColor At(int X, int Y) const { return Image.pixelColor(X, Y); }
    int32_t UnderlineRow = 20;
};

// Asks the colouring at each call, so the comparison holds for whatever error colour is set at the
// time.
QColor ErrorColor() { return ToQColor(ColorToRGB(EditorColoring()->getValidationError()->getForegroundColor())); }

} // namespace

TEST(TextPainters, PaintersStartFromBlackMarksAndTheGreenEnd) {
    const Ref<CyTextPainters> Chain = New<CyTextPainters>();
    TyArrayOfColor SeenBG, SeenFG;
    TyArrayOfFontStyles SeenStyles;
    // The lambda writes to locals of the test by reference, which works because the chain calls it
    // only during the Draw below.
    Chain->Append(
        New<LambdaPainter>([&](const QString &, TyArrayOfColor &BG, TyArrayOfColor &FG, TyArrayOfFontStyles &S) {
            SeenBG = BG;
            SeenFG = FG;
            SeenStyles = S;
        }));
    Fixture F;
    F.Draw(Chain, QStringLiteral("abc"));
    ASSERT_EQ(SeenBG.size(), 4u);
    // Three characters and the end: indexes 0 to 2 start at zero, index 3 at green.
    EXPECT_EQ(SeenBG, (TyArrayOfColor{0, 0, 0, 0x00FF00}));
    EXPECT_EQ(SeenFG, (TyArrayOfColor{0, 0, 0, 0x00FF00}));
    for (const TFontStyles &S : SeenStyles)
        EXPECT_EQ(S, TFontStyles());
    EXPECT_EQ(Chain->getCount(), 1);
    Chain->Clear();
    EXPECT_EQ(Chain->getCount(), 0);
}

TEST(TextPainters, NoneBackgroundShowsWhatWasThereAndLaterPaintersWin) {
    const Ref<CyTextPainters> Chain = New<CyTextPainters>();
    Chain->Append(
        New<LambdaPainter>([](const QString &Text, TyArrayOfColor &BG, TyArrayOfColor &FG, TyArrayOfFontStyles &) {
            for (qsizetype I = 0; I < Text.size(); ++I) {
                BG[size_t(I)] = White;
                FG[size_t(I)] = White;
            }
        }));
    // Has to come second. Placed first, its clNone at index 1 would be overwritten by the white
    // loop of the other painter.
    Chain->Append(New<LambdaPainter>(
        [](const QString &, TyArrayOfColor &BG, TyArrayOfColor &, TyArrayOfFontStyles &) { BG[1] = clNone; }));
    Fixture F;
    // Spaces draw no ink, so the backgrounds alone show.
    F.Draw(Chain, QStringLiteral("   "));
    QImage Scratch(1, 1, QImage::Format_RGB32);
    QPainter P(&Scratch);
    // Samples are taken in the middle of each cell: with a space 4 pixels wide they lie at x = 2,
    // 6 and 10.
    const int Space = QFontMetrics(TyFont().getHandle(), &Scratch).horizontalAdvance(u' ');
    EXPECT_EQ(F.At(Space / 2, 5), QColor(Qt::white));
    EXPECT_EQ(F.At(Space + Space / 2, 5), QColor(Qt::red));
    EXPECT_EQ(F.At(2 * Space + Space / 2, 5), QColor(Qt::white));
}

TEST(TextPainters, ErrorMarksAreUnderlinedInTheErrorColourNotStruckOut) {
    const Ref<CyTextPainters> Chain = New<CyTextPainters>();
    Chain->Append(
        New<LambdaPainter>([](const QString &Text, TyArrayOfColor &BG, TyArrayOfColor &FG, TyArrayOfFontStyles &S) {
            for (qsizetype I = 0; I < Text.size(); ++I) {
                // White on white hides the glyphs, so pixels in the error colour can only come
                // from the mark.
                BG[size_t(I)] = White;
                FG[size_t(I)] = White;
                S[size_t(I)] += TFontStyle::fsStrikeOut;
            }
        }));
    Fixture F;
    F.Draw(Chain, QStringLiteral("MMMM"));
    int Underlined = 0, Struck = 0;
    for (int X = 0; X < 20; ++X) {
        Underlined += F.At(X, F.UnderlineRow) == ErrorColor();
        for (int Y = 2; Y < 15; ++Y)
            Struck += F.At(X, Y) == ErrorColor();
    }
    // The loop looks at 20 columns, which leaves room for two that miss the exact colour, while
    // rows 2 to 14 must not hold a single such pixel.
    EXPECT_GE(Underlined, 18);
    EXPECT_EQ(Struck, 0);
}

TEST(TextPainters, AnErrorPastTheEndUnderlinesToTheClipEdge) {
    const Ref<CyTextPainters> Chain = New<CyTextPainters>();
    Chain->Append(
        New<LambdaPainter>([](const QString &Text, TyArrayOfColor &, TyArrayOfColor &, TyArrayOfFontStyles &S) {
            // With an empty text this is index 0, the only entry there is.
            S[size_t(Text.size())] += TFontStyle::fsStrikeOut;
        }));
    Fixture F;
    F.Draw(Chain, QString());
    EXPECT_EQ(F.At(0, F.UnderlineRow), ErrorColor());
    // 199 is the last column inside the clip, which is 200 wide.
    EXPECT_EQ(F.At(199, F.UnderlineRow), ErrorColor());
    // An offset past the text draws nothing of it, the trailing mark still.
    Fixture G;
    G.Draw(Chain, QStringLiteral("ab"), 5);
    EXPECT_EQ(G.At(1, 5), QColor(Qt::red));
    EXPECT_EQ(G.At(199, G.UnderlineRow), ErrorColor());
}
