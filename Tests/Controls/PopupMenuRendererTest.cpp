// The popup menu item renderer: metrics for a monitor, the minimum sizes of
// items and separators, where the surplus width goes, and the theme colours.
#include "Controls/ActionBars_y.h"
#include "Controls/PopupMenuRenderer_y.h"
#include "Controls/WinControl_y.h"
#include "Drawing/TextLayout_y.h"
#include "Support/ThemeMode.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

// Gives each test a renderer prepared for the primary screen and a painter with a known font.
// Canvas paints on Image, so it is declared after it: it opens once the image exists and is
// destroyed before it.
struct FixturePopupMenu {
    Ref<CyPopupMenuItemRenderer> Renderer = New<CyPopupMenuItemRenderer>();
    QImage Image{400, 40, QImage::Format_RGB32};
    QPainter Canvas{&Image};
    explicit FixturePopupMenu(int PixelSize = 13) {
        QFont Font(QStringLiteral("DejaVu Sans"));
        Font.setPixelSize(PixelSize);
        Canvas.setFont(Font);
        Renderer->UpdateMonitor(TyColorGroup::colGroupA, QGuiApplication::primaryScreen(), false);
    }
    // Measures with the painter's current font, the same canvas that CalcMinSize receives, so the
    // expected widths follow the pixel size.
    QSize Text(const QString &T) {
        QSize Size;
        CalcTextWithAccelerator(&Canvas, TyFontOfQFont(Canvas.font()), T.constData(), int32_t(T.size()), false, true,
                                Size);
        return Size;
    }
    // The check column is as wide as the larger of the mark and its box. The caption starts after
    // it even for items without a check.
    int32_t CheckColumn() const {
        return std::max(Renderer->getMinSize(TyPartID::idCheckBackground).width(),
                        Renderer->getMinSize(TyPartID::idCheck).width());
    }
};

} // namespace

TEST(PopupMenuItemRenderer, SpacingAndCheckColumnFollowTheMonitorAndGlyphSize) {
    FixturePopupMenu F;
    EXPECT_EQ(F.Renderer->getDX_INBETWEEN_IMAGE_AND_CAPTION(), 3);
    EXPECT_EQ(F.Renderer->getDX_INBETWEEN_CAPTION_AND_SHORTCUT(), 20);
    EXPECT_EQ(F.Renderer->getDX_MARGIN(), 20);
    EXPECT_EQ(F.Renderer->getMonitor(), QGuiApplication::primaryScreen());
    // The check mark is the bar font's small glyph, its box wraps it.
    EXPECT_EQ(F.Renderer->getPartSize(TyPartID::idCheck),
              QSize(ActionBarServices()->getBarSmallGlyphSize(), ActionBarServices()->getBarSmallGlyphSize()));
    EXPECT_GT(F.Renderer->getPartSize(TyPartID::idCheckBackground).width(),
              F.Renderer->getPartSize(TyPartID::idCheck).width());
}

TEST(PopupMenuItemRenderer, MinimumSizesOfItemsAndSeparators) {
    for (const int PixelSize : {11, 20}) {
        FixturePopupMenu F(PixelSize);
        const int32_t c = F.CheckColumn();
        const int32_t Img = F.Renderer->getDX_INBETWEEN_IMAGE_AND_CAPTION(), M = F.Renderer->getDX_MARGIN();
        const int32_t Gap = F.Renderer->getDX_INBETWEEN_CAPTION_AND_SHORTCUT();
        const QSize Caption = F.Text(QStringLiteral("&Open")), Shortcut = F.Text(QStringLiteral("Ctrl+O"));
        const int32_t Arrow = F.Renderer->getPartSize(TyPartID::idSubMenu).width();
        // With the gaps of 3, 20 and 20, a plain item needs 23 pixels beyond the check column and
        // caption. A shortcut adds 20 and its own text; a submenu adds 20 and the arrow.
        const struct {
            QString Shortcut;
            bool SubMenu;
            int32_t Width;
        } Cases[] = {
            {QString(), false, c + Img + Caption.width() + M},
            {QStringLiteral("Ctrl+O"), false, c + Img + Caption.width() + Gap + Shortcut.width() + M},
            {QString(), true, c + Img + Caption.width() + M + M + Arrow},
        };
        for (const auto &Case : Cases) {
            TyPopupMenuItemFlags Flags;
            Flags.HasSubMenu = Case.SubMenu;
            const QSize Size = F.Renderer->CalcMinSize(&F.Canvas, nullptr, QStringLiteral("&Open"), Case.Shortcut,
                                                       Flags);
            // The height below is worked out in whole numbers, multiplying first: a text 16 pixels
            // high gives 64 / 3 = 21.
            EXPECT_EQ(Size.width(), Case.Width) << PixelSize;
            // The height is the text's alone: four thirds of it.
            EXPECT_EQ(Size.height(), Caption.height() * 4 / 3) << PixelSize;
        }
        // A separator ignores the font.
        const QSize Separator = F.Renderer->CalcMinSize(&F.Canvas, nullptr, QStringLiteral("-"), QString(), {});
        // The caption "-" selects a separator. No text size enters the expected value, in either
        // round of the font loop.
        EXPECT_EQ(Separator, QSize(F.Renderer->getMinSize(TyPartID::idCheckBackground).width() +
                                       F.Renderer->getMinSize(TyPartID::idSeparator).width(),
                                   F.Renderer->getMinSize(TyPartID::idSeparator).height()));
    }
}

TEST(PopupMenuItemRenderer, SurplusWidthLiesBetweenCaptionAndShortcut) {
    FixturePopupMenu F;
    const QRect Rect(0, 0, 380, 24);
    const int32_t M = F.Renderer->getDX_MARGIN();
    for (const bool SubMenu : {false, true}) {
        TyPopupMenuItemFlags Flags;
        Flags.HasSubMenu = SubMenu;
        // Draw has to run before getLayout is asked where the parts went. The 380-pixel rectangle
        // is wider than the two short texts need, which leaves a surplus to place.
        F.Renderer->Draw(&F.Canvas, Rect, nullptr, -1, QStringLiteral("Save"), QStringLiteral("Ctrl+S"), Flags,
                         TyColorGroup::colGroupA);
        const QRect Caption = F.Renderer->getLayout(TyPartID::idTextCaption);
        const QRect Shortcut = F.Renderer->getLayout(TyPartID::idTextShortcut);
        const int32_t Arrow = SubMenu ? M + F.Renderer->getPartSize(TyPartID::idSubMenu).width() : 0;
        // QRect::right() is the last pixel inside, hence the + 1 on both sides. The row ends at
        // 380, so with a margin of 20 the shortcut ends at 360, or at 340 less the arrow's width
        // when there is a submenu.
        EXPECT_EQ(Shortcut.right() + 1, Rect.right() + 1 - M - Arrow);
        EXPECT_EQ(Caption.left(), F.CheckColumn() + F.Renderer->getDX_INBETWEEN_IMAGE_AND_CAPTION());
        EXPECT_EQ(F.Renderer->getLayout(TyPartID::idSelection), Rect);
    }
}

// A single tab splits the action text, and the part after it wins over the action's own shortcut:
// the first case shows Ctrl+O although Ctrl+S is set. With two tabs the whole text stays the
// caption and the action's shortcut is shown.
TEST(PopupMenuItemRenderer, CaptionAndShortcutOfAnItem) {
    QMenu Menu;
    const struct {
        const char *Text;
        QKeySequence Shortcut;
        const char *Caption;
        const char *ShortcutText;
    } Cases[] = {
        {"Open\tCtrl+O", QKeySequence(Qt::CTRL | Qt::Key_S), "Open", "Ctrl+O"},
        {"A\tB\tC", QKeySequence(Qt::CTRL | Qt::Key_S), "A\tB\tC", "Ctrl+S"},
        {"Save", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "Save", "Ctrl+Shift+S"},
        {"Plain", QKeySequence(), "Plain", ""},
    };
    for (const auto &Case : Cases) {
        QAction Action(QString::fromUtf8(Case.Text));
        Action.setShortcut(Case.Shortcut);
        QString Caption, Shortcut;
        TyPopupMenuItem::Texts(&Action, Caption, Shortcut);
        EXPECT_EQ(Caption, QString::fromUtf8(Case.Caption));
        EXPECT_EQ(Shortcut, QString::fromUtf8(Case.ShortcutText));
    }
}

TEST(PopupMenuItemRenderer, ColoursOfStatesAndSeparatorsLightAndDark) {
    const struct {
        bool Dark;
        QRgb Hot, Background, Separator;
    } Cases[] = {{false, 0xE6E6E6, 0xFAFAFA, 0xC9C9C9}, {true, 0x4C4C4C, 0x2C2C2C, 0x4D4D4D}};
    for (const auto &Case : Cases) {
        // The mode comes before the fixture, so the renderer is created and given its monitor with
        // this theme in force.
        ThemeMode Mode(Case.Dark);
        FixturePopupMenu F;
        const QRect Rect(0, 0, 300, 24);
        const auto Paint = [&F, &Rect](bool Hot, bool Disabled, const QString &Caption, TyColorGroup Group) {
            TyPopupMenuItemFlags Flags;
            Flags.IsHot = Hot;
            Flags.IsDisabled = Disabled;
            // Red is none of the expected colours, so a pixel left unpainted cannot pass, nor can
            // one kept from the previous call.
            F.Image.fill(Qt::red);
            F.Renderer->Draw(&F.Canvas, Rect, nullptr, -1, Caption, QString(), Flags, Group);
            // The point lies near the right end, clear of the caption on the left. The mask drops
            // the alpha byte, which the table's colours leave out.
            return F.Image.pixel(Rect.right() - 2, 2) & 0xFFFFFF;
        };
        EXPECT_EQ(Paint(true, false, QStringLiteral("Cut"), TyColorGroup::colGroupA), Case.Hot);
        EXPECT_EQ(Paint(false, false, QStringLiteral("Cut"), TyColorGroup::colGroupA), Case.Background);
        // A disabled item under the mouse shows no highlight.
        EXPECT_EQ(Paint(true, true, QStringLiteral("Cut"), TyColorGroup::colGroupA), Case.Background);
        Paint(false, false, QStringLiteral("-"), TyColorGroup::colGroupB);
        const QRect Line = F.Renderer->getLayout(TyPartID::idSeparator);
        // The middle row of the separator's rectangle, that is top plus half the height: top 0 and
        // height 6 give 3.
        const int Row = (Line.top() + Line.top() + Line.height()) / 2;
        EXPECT_EQ(F.Image.pixel(Line.left() + 5, Row) & 0xFFFFFF, Case.Separator);
        EXPECT_EQ(F.Image.pixel(Line.left() + 5, Row - 2) & 0xFFFFFF, Case.Background);
    }
}
