// The glyph renderer's variants and recolouring, the window renderer's
// button choices and sizes, arrows and borders; and the glyph sheet written
// as PNG files for a person to look at.
#include "Workbench/ArrowRenderer_y.h"
#include "Workbench/BorderRenderer_y.h"
#include "Workbench/FontManager_y.h"
#include "Workbench/GlyphRenderer_y.h"
#include "Workbench/WindowRenderer_y.h"

#include "Collections/Exception_y.h"
#include "Drawing/ThemeColors_y.h"
#include "Drawing/ThemeRenderer_y.h"

#include "Support/TestPaths.h"
#include "Support/ThemeMode.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <functional>

namespace {

// Draws single glyphs, buttons, arrows and borders into transparent in-memory images and checks
// them pixel by pixel, where alpha 0 means nothing was painted there. The tests that depend on the
// theme construct a ThemeMode first, because the Theme() colours and the choice of the light or
// dark image list follow it. Geometry and variant numbering are checked as plain values, without
// painting. The last test paints the whole glyph table on a widget in both themes, saves each
// sheet and then looks for ink in the cells.
QImage Paint(int W, int H, const std::function<void(QPainter &)> &Draw) {
    QImage Image(W, H, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    QPainter Painter(&Image);
    Draw(Painter);
    return Image;
}

// qRgb sets alpha to 255, so comparing a pixel with this value also demands full coverage: a
// half-transparent edge of the right colour does not match.
QRgb Opaque(TColor Color) { return qRgb(GetRValue(Color), GetGValue(Color), GetBValue(Color)); }

// Looks at alpha alone; one pixel that is not fully transparent is enough to make the image not
// blank.
bool IsBlank(const QImage &Image) {
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (qAlpha(Image.pixel(x, y)) != 0)
                return false;
    return true;
}

} // namespace

TEST(GlyphRenderer, VariantIndexIsActiveHotPressed) {
    // The index is a sum of bits: active counts 4, hot 2 and pressed 1. Active and pressed without
    // hot gives 4 + 1 = 5, and all three give 7.
    struct {
        bool A, H, P;
        int32_t Index;
    } const Cases[] = {{false, false, false, 0}, {false, false, true, 1}, {false, true, false, 2},
                       {true, false, false, 4},  {true, true, true, 7},   {true, false, true, 5}};
    for (const auto &C : Cases)
        EXPECT_EQ(CyGlyphRendererGlyph::VariantIndex(C.A, C.H, C.P), C.Index);
    // The resources are named in upper case and found in any case.
    EXPECT_TRUE(CyGlyphRendererGlyph::ResourceGlyph(QStringLiteral("CloseButton_010")).contains("#242424"));
    // An unknown name raises an exception instead of yielding empty glyph data.
    EXPECT_THROW(CyGlyphRendererGlyph::ResourceGlyph(QStringLiteral("NoSuchButton_000")), QuintleException);
}

TEST(GlyphRenderer, FrameAndColourFollowStateAndTheme) {
    for (const bool Dark : {false, true}) {
        // Has to come before Theme() is read: the expected colours below differ between the two
        // modes.
        ThemeMode Mode(Dark);
        const TColor Inactive = Theme().CloseGlyphDisabled;
        EXPECT_EQ(Inactive, Dark ? HexToColor("#CFCFCF") : HexToColor("#606060"));
        // Inactive and hot: variant _010, the framed cross in the disabled colour.
        const QImage Hot = Paint(16, 16, [](QPainter &P) {
            WindowRenderer()->PaintCloseButton(&P, QRect(0, 0, 16, 16), false, true, false);
        });
        // Columns 0 and 15 are the outermost ones of the 16-pixel button; halfway down, at row 8,
        // only the frame reaches them, not the cross.
        EXPECT_EQ(Hot.pixel(0, 8), Opaque(Inactive)) << Dark;
        EXPECT_EQ(Hot.pixel(15, 8), Opaque(Inactive)) << Dark;
        const QImage Plain = Paint(16, 16, [](QPainter &P) {
            WindowRenderer()->PaintCloseButton(&P, QRect(0, 0, 16, 16), false, false, false);
        });
        EXPECT_EQ(qAlpha(Plain.pixel(0, 8)), 0) << "no frame without hot or pressed";
        const QImage Active = Paint(16, 16, [](QPainter &P) {
            WindowRenderer()->PaintCloseButton(&P, QRect(0, 0, 16, 16), true, true, false);
        });
        // Same hot state as the first image, but active: the frame stays and its colour changes to
        // the enabled one.
        EXPECT_EQ(Active.pixel(0, 8), Opaque(Theme().CloseGlyphEnabled));
        // The dock button never shows its frame when active.
        const QImage Dock = Paint(
            16, 16, [](QPainter &P) { WindowRenderer()->PaintDockButton(&P, QRect(0, 0, 16, 16), true, true, true); });
        EXPECT_EQ(qAlpha(Dock.pixel(0, 8)), 0);
    }
}

TEST(GlyphRenderer, ListsRenderAgainOnlyForANewSize) {
    // A glyph created just for this test, so that its counts do not depend on what other tests
    // have drawn.
    auto Glyph = New<CyGlyphRendererGlyph>(QStringLiteral("FloatButton"));
    ThemeMode Mode(false);
    // Only the size varies between calls; state and colours stay fixed, so a change in the count
    // can come only from the size.
    auto Draw = [&](int Size) {
        Paint(Size, Size, [&](QPainter &P) { Glyph->Draw(&P, QRect(0, 0, Size, Size), true, false, false, 0, 0); });
    };
    Draw(16);
    const int32_t After16 = Glyph->getLightSVGImageList().getRegenerateCount();
    Draw(24);
    const int32_t After24 = Glyph->getLightSVGImageList().getRegenerateCount();
    // Compared with "greater than" because the test does not prescribe how many times one new size
    // regenerates the list.
    EXPECT_GT(After24, After16);
    Draw(24);
    // Drawing again at 24 must reuse the images already rendered, hence the exact equality.
    EXPECT_EQ(Glyph->getLightSVGImageList().getRegenerateCount(), After24);
    // Holds only because ThemeMode is light for the whole test; a single draw in the dark theme
    // would use the other list.
    EXPECT_EQ(Glyph->getDarkSVGImageList().getRegenerateCount(), 0) << "the other theme's list is untouched";
}

TEST(WindowRenderer, DirtyCloseShowsTheDotUntilHotOrPressed) {
    ThemeMode Mode(false);
    // Paints the active button either way; Dirty only chooses between the two paint methods, so
    // differing images come from that choice.
    auto Image = [](bool Dirty, bool Hot, bool Pressed) {
        return Paint(16, 16, [=](QPainter &P) {
            if (Dirty)
                WindowRenderer()->PaintCloseButtonDirty(&P, QRect(0, 0, 16, 16), true, Hot, Pressed);
            else
                WindowRenderer()->PaintCloseButton(&P, QRect(0, 0, 16, 16), true, Hot, Pressed);
        });
    };
    EXPECT_NE(Image(true, false, false), Image(false, false, false));
    EXPECT_NE(qAlpha(Image(true, false, false).pixel(8, 8)), 0) << "the dot's centre";
    // Once hot or pressed, the dirty button must match the ordinary close button in every pixel,
    // not merely hide the dot.
    EXPECT_EQ(Image(true, true, false), Image(false, true, false));
    EXPECT_EQ(Image(true, false, true), Image(false, false, true));
}

TEST(WindowRenderer, ScrollButtonsIgnoreHotAndUseTheScrollColours) {
    ThemeMode Mode(true);
    // The single flag is false, which selects the disabled colour checked below.
    const QImage Disabled = Paint(
        16, 16, [](QPainter &P) { WindowRenderer()->PaintLeftScrollButton(&P, QRect(0, 0, 16, 16), false); });
    EXPECT_EQ(qAlpha(Disabled.pixel(0, 8)), 0) << "no frame";
    // The ink, whatever its coverage, has the disabled scroll colour.
    const QColor Expected = QColorOfTColor(Theme().ScrollGlyphDisabled);
    int Ink = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QColor C = Disabled.pixelColor(x, y);
            // Faint edge pixels are skipped: the image stores colours multiplied by alpha, and
            // turning them back loses precision as alpha falls. At alpha 128 one stored step is
            // already about 2 in the colour, which the tolerance of 3 still covers.
            if (C.alpha() < 128)
                continue;
            ++Ink;
            EXPECT_NEAR(C.red(), Expected.red(), 3) << x << "," << y;
            EXPECT_NEAR(C.green(), Expected.green(), 3);
            EXPECT_NEAR(C.blue(), Expected.blue(), 3);
        }
    // Without this count an empty image would pass, since the loop would have compared nothing.
    EXPECT_GT(Ink, 10);
}

TEST(WindowRenderer, SizesAreTheBarFontsGlyphSize) {
    // The expected size is asked from the font manager, as it belongs to the bar font and is no
    // constant; only the arrow's width of 3 is fixed.
    const int32_t G = FontManager()->getSmallGlyphSizes(BarFontGUID);
    EXPECT_EQ(WindowRenderer()->GetCloseButtonSize(), QSize(G, G));
    EXPECT_EQ(WindowRenderer()->GetLeftScrollButtonSize(), QSize(G, G));
    EXPECT_EQ(WindowRenderer()->GetRightArrowSize(), QSize(3, G));
}

TEST(ArrowRenderer, TriangleCorners) {
    // With position (10, 10) and size 4 the triangle is 4 deep and 8 across, and its top is at y 9
    // in each direction. Right has its base at x 10 from y 9 to 17 and its tip at (14, 13). The
    // polygons are compared point by point, so the order of the corners counts too.
    struct {
        TScrollDirection Direction;
        QPolygon Corners;
    } const Cases[] = {
        {TScrollDirection::sdRight, QPolygon({QPoint(10, 9), QPoint(14, 13), QPoint(10, 17)})},
        {TScrollDirection::sdLeft, QPolygon({QPoint(14, 9), QPoint(10, 13), QPoint(14, 17)})},
        {TScrollDirection::sdUp, QPolygon({QPoint(10, 13), QPoint(14, 9), QPoint(18, 13)})},
        {TScrollDirection::sdDown, QPolygon({QPoint(10, 9), QPoint(14, 13), QPoint(18, 9)})},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(CyArrowRendererArrow::Corners(C.Direction, 10, 10, 4), C.Corners) << int(C.Direction);

    const QImage Image = Paint(
        30, 30, [](QPainter &P) { ArrowRenderer()->getRightArrow()->Draw(&P, 10, 10, 4, HexToColor("#FF0000")); });
    // (11, 13) lies just inside the base on the axis, (16, 13) past the tip at x 14, and (10, 20)
    // below the lowest corner at y 17.
    EXPECT_EQ(Image.pixel(11, 13), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(Image.pixel(16, 13)), 0);
    EXPECT_EQ(qAlpha(Image.pixel(10, 20)), 0);
}

TEST(BorderRenderer, PaintsABandOfTheGivenWidth) {
    // The widget is never shown. It has the size of the image, so the far edges of the border fall
    // on column 19 and row 9.
    QWidget Control;
    Control.resize(20, 10);
    const TColor Red = HexToColor("#FF0000");
    const QImage None = Paint(20, 10, [&](QPainter &P) { BorderRenderer()->DrawBorder(&Control, &P, Red, 0); });
    EXPECT_TRUE(IsBlank(None));
    const QImage One = Paint(20, 10, [&](QPainter &P) { BorderRenderer()->DrawBorder(&Control, &P, Red, 1); });
    // The four corners and one point each on the top and left edges; the corners show that the
    // sides meet without gaps.
    for (const QPoint Edge : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 9), QPoint(19, 9), QPoint(10, 0), QPoint(0, 5)})
        EXPECT_EQ(One.pixel(Edge), qRgb(255, 0, 0)) << Edge.x() << "," << Edge.y();
    // The first pixel diagonally inside the corner: if it is clear, the band is no wider than 1.
    EXPECT_EQ(qAlpha(One.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(One.pixel(10, 5)), 0);
}

// Every glyph in its eight variants, light and dark, as a person sees them.
TEST(GlyphSheet, WritesEveryGlyphInEveryStateAsPNG) {
    // mkpath also creates missing parent folders and succeeds when the folder exists, so repeated
    // runs simply write the files again.
    const QString Folder = TestBinPath("/../glyphs");
    ASSERT_TRUE(QDir().mkpath(Folder));
    const std::vector<std::pair<QString, Ref<IyGlyphRendererGlyph>>> Glyphs = {
        {"CloseButton", GlyphRenderer()->getCloseButton()},
        {"CloseButtonDirty", GlyphRenderer()->getCloseButtonDirty()},
        {"DockButton", GlyphRenderer()->getDockButton()},
        {"FloatButton", GlyphRenderer()->getFloatButton()},
        {"MinButton", GlyphRenderer()->getMinButton()},
        {"PlusButton", GlyphRenderer()->getPlusButton()},
        {"LeftArrow", GlyphRenderer()->getLeftArrow()},
        {"RightArrow", GlyphRenderer()->getRightArrow()},
    };
    for (const bool Dark : {false, true}) {
        ThemeMode Mode(Dark);
        class Sheet : public QWidget {
        public:
            // Each cell takes 36 pixels, a 32-pixel glyph and a gap of 4, plus one more gap at the
            // end: eight columns give 8 * 36 + 4 = 292.
            explicit Sheet(const decltype(Glyphs) &G) : _Glyphs(G) { resize(8 * 36 + 4, int(G.size()) * 36 + 4); }

        protected:
            void paintEvent(QPaintEvent *) override {
                QPainter P(this);
                // Active glyphs sit on the active caption, the others on an
                // inactive one, as in a tool window's caption.
                P.fillRect(rect(), QColorOfTColor(Theme().ToolWindowCaptionInactiveBackground));
                // The active half starts in the middle of a gap: column 3 ends before x 144 and
                // column 4 starts at 148, so the background changes at 146 and no cell has two
                // colours.
                P.fillRect(QRect(4 * 36 + 2, 0, 4 * 36, height()),
                           QColorOfTColor(Theme().ToolWindowCaptionActiveBackground));
                // The column number is the variant index itself, split into its bits: column 5 is
                // active (4) and pressed (1), but not hot.
                for (size_t Row = 0; Row < _Glyphs.size(); ++Row)
                    for (int Variant = 0; Variant < 8; ++Variant)
                        _Glyphs[Row].second->Draw(&P, QRect(4 + Variant * 36, 4 + int(Row) * 36, 32, 32), Variant & 4,
                                                  Variant & 2, Variant & 1, Theme().CloseGlyphEnabled,
                                                  Theme().CloseGlyphDisabled);
            }

        private:
            // Only a reference, so the list must outlive the widget; it does, being declared
            // outside the loop.
            const decltype(Glyphs) &_Glyphs;
        } Widget(Glyphs);
        // grab() runs paintEvent into a pixmap, so the widget need not be shown.
        const QImage Image = Widget.grab().toImage();
        const QString Name = Folder + (Dark ? QStringLiteral("/glyphs-dark.png") : QStringLiteral("/glyphs-light.png"));
        ASSERT_TRUE(Image.save(Name));
        // Every cell has ink of a glyph colour.
        for (size_t Row = 0; Row < Glyphs.size(); ++Row)
            for (int Variant = 0; Variant < 8; ++Variant) {
                // Must follow the same column split as paintEvent; with the wrong background every
                // pixel of a cell would count as ink and the check would prove nothing.
                const QColor Background = QColorOfTColor(Variant & 4 ? Theme().ToolWindowCaptionActiveBackground
                                                                     : Theme().ToolWindowCaptionInactiveBackground);
                int Ink = 0;
                const QRect Cell(4 + Variant * 36, 4 + int(Row) * 36, 32, 32);
                for (int y = Cell.top(); y <= Cell.bottom(); ++y)
                    for (int x = Cell.left(); x <= Cell.right(); ++x)
                        Ink += Image.pixelColor(x, y) != Background;
                EXPECT_GT(Ink, 10) << Glyphs[Row].first.toStdString() << " variant " << Variant << " dark " << Dark;
            }
    }
}
