// Colours: text forms, mixing, darkness, gradients and the system colours
// of the theme tables.
#include "Drawing/Colors_y.h"
#include "Drawing/ThemeColors_y.h"
#include "Drawing/ThemeDarkMode_y.h"
#include "Drawing/ThemeHooks_y.h"
#include "Drawing/ThemeLightMode_y.h"
#include "DrawingTestSupport.h"

#include <gtest/gtest.h>

// Pins down colour values and their text forms, the arithmetic of blending and painting, and the
// two theme tables behind the system colours. A TColor holds blue in the high byte and red in the
// low one, so a hex text lists the bytes in reverse. Values with FF in the top byte are references
// to system colours, which are resolved through the table of the current theme. The current theme
// is shared state, so the test that needs the dark one switches it within a scope.
TEST(ColorTextTest, HexFormsInBothDirections) {
    struct Case {
        TColor Color;
        const char *Text;
    };
    const Case cases[] = {
        {0x0000FF, "#FF0000"}, {0xFF8000, "#0080FF"}, {0xABCDEF, "#EFCDAB"}, {0xFF000000, "NO COLOR"}, {0x1FFFFFFF, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ColorToHex(c.Color), QString::fromLatin1(c.Text));
        EXPECT_EQ(HexToColor(QString::fromLatin1(c.Text)), c.Color) << c.Text;
    }
    EXPECT_EQ(HexToColor(QStringLiteral("#ff0000")), 0x0000FFu);
    // After a dollar sign the digits are the value itself, without swapping: $00FF0000 is blue,
    // while #FF0000 is red.
    EXPECT_EQ(HexToColor(QStringLiteral("$00FF0000")), 0xFF0000u);
}

TEST(ColorTextTest, MalformedOrUnknownTextRaisesInsteadOfBecomingRed) {
    // The samples cover bad digits, too few digits, none at all and nine, which exceed 32 bits.
    // Names are refused as well, since only TextToColor knows them.
    for (const char *text : {"#GG0000", "#12", "$", "$123456789", "red", "clBlue"})
        EXPECT_THROW(HexToColor(QString::fromLatin1(text)), EConvertError) << text;
    for (const char *text : {"Bluish", "#GG0000", "12ab", "clNoSuchColor"})
        EXPECT_THROW(TextToColor(QString::fromLatin1(text)), EConvertError) << text;
}

TEST(ColorTextTest, TheSixteenNamesRoundTrip) {
    struct Case {
        const char *Name;
        TColor Value;
        const char *Hex;
    };
    // Maroon and Navy show the byte order best: 0x000080 is #800000 and 0x800000 is #000080. A
    // swap would go unnoticed with Green or Gray, which read the same both ways.
    const Case cases[] = {
        {"Black", 0x000000, "#000000"}, {"Maroon", 0x000080, "#800000"},  {"Green", 0x008000, "#008000"},
        {"Olive", 0x008080, "#808000"}, {"Navy", 0x800000, "#000080"},    {"Purple", 0x800080, "#800080"},
        {"Teal", 0x808000, "#008080"},  {"Gray", 0x808080, "#808080"},    {"Silver", 0xC0C0C0, "#C0C0C0"},
        {"Red", 0x0000FF, "#FF0000"},   {"Lime", 0x00FF00, "#00FF00"},    {"Yellow", 0x00FFFF, "#FFFF00"},
        {"Blue", 0xFF0000, "#0000FF"},  {"Magenta", 0xFF00FF, "#FF00FF"}, {"Cyan", 0xFFFF00, "#00FFFF"},
        {"White", 0xFFFFFF, "#FFFFFF"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ColorToText(c.Value), QString::fromLatin1(c.Name));
        EXPECT_EQ(TextToColor(QString::fromLatin1(c.Name)), c.Value) << c.Name;
        EXPECT_EQ(ColorToHex(c.Value), QString::fromLatin1(c.Hex));
    }
}

TEST(ColorTextTest, IdentifiersNumbersAndSystemColours) {
    // Identifiers give their own colour (they used to turn red).
    EXPECT_EQ(TextToColor(QStringLiteral("clBlue")), 0xFF0000u);
    EXPECT_EQ(TextToColor(QStringLiteral("clMoneyGreen")), 0xC0DCC0u);
    // Bare digits are decimal: 16711680 is 0xFF0000, which is blue. The same digits in hex form
    // after a hash sign would mean red.
    EXPECT_EQ(TextToColor(QStringLiteral("16711680")), 0xFF0000u);
    EXPECT_EQ(TextToColor(QStringLiteral("#FF0000")), 0x0000FFu);
    EXPECT_EQ(ColorToText(clBtnFace), QStringLiteral("clBtnFace"));
    EXPECT_EQ(TextToColor(QStringLiteral("clBtnFace")), clBtnFace);
    // The value that ColorToHex writes as NO COLOR is system colour 0 here, so the two functions
    // are not interchangeable.
    EXPECT_EQ(ColorToText(0xFF000000), QStringLiteral("clScrollBar"));
    // A colour without a name falls back to the hex form, with 56 as red.
    EXPECT_EQ(ColorToText(0x123456), QStringLiteral("#563412"));
}

TEST(ColorMixTest, BlendsAndDarkness) {
    // The weight belongs to the first colour and is a percentage. 255 * 50 / 100 is 127.5, and the
    // fraction is dropped, giving 7F.
    EXPECT_EQ(BlendColors(0xFFFFFF, 0x000000, 50), 0x7F7F7Fu);
    EXPECT_EQ(BlendColors(0xFFFFFF, 0x000000, 100), 0xFFFFFFu);
    // With weights out of 255 the result is exact: 255 * 128 / 255 = 128, or 80 in hex.
    EXPECT_EQ(BlendColors255(0xFFFFFF, 0x000000, 128), 0x808080u);
    EXPECT_EQ(MixColors255(0xFFFFFF, 0x000000, 128), 0x808080u);
    EXPECT_TRUE(IsDarkColor(RGBColor(126, 126, 126)));
    EXPECT_FALSE(IsDarkColor(RGBColor(128, 128, 128)));
    // Pure red is not dark although its channels average only 85, less than the dark gray of 126
    // above. Darkness is therefore not a plain average of the channels.
    EXPECT_FALSE(IsDarkColor(0x0000FF));
}

// Text keeps its colour where it can be read on the background, and turns
// black or white where it could not.
TEST(ColorMixTest, ReadableTextColor) {
    struct TyCase {
        TColor Text, Background, Shown;
    };
    // The same dark text stays on light blue but turns white on navy, so the background decides.
    // Yellow on pale yellow turns black although the colours differ, while the middle gray on
    // white is still left alone.
    const TyCase Cases[] = {
        {RGBColor(0x1E, 0x1E, 0x1E), RGBColor(0xFF, 0xFF, 0xFF), RGBColor(0x1E, 0x1E, 0x1E)},
        {RGBColor(0xD6, 0xD6, 0xD6), RGBColor(0x23, 0x24, 0x27), RGBColor(0xD6, 0xD6, 0xD6)},
        {RGBColor(0x1E, 0x1E, 0x1E), RGBColor(0xAD, 0xD6, 0xFF), RGBColor(0x1E, 0x1E, 0x1E)},
        {RGBColor(0x1E, 0x1E, 0x1E), RGBColor(0, 0, 0x80), RGBColor(0xFF, 0xFF, 0xFF)},
        {RGBColor(0, 0, 0x80), RGBColor(0, 0, 0x80), RGBColor(0xFF, 0xFF, 0xFF)},
        {RGBColor(0xFF, 0xFF, 0xFF), RGBColor(0xFF, 0xFF, 0xFF), RGBColor(0, 0, 0)},
        {RGBColor(0xFF, 0xFF, 0x00), RGBColor(0xFF, 0xFF, 0xE0), RGBColor(0, 0, 0)},
        {RGBColor(0x76, 0x76, 0x76), RGBColor(0xFF, 0xFF, 0xFF), RGBColor(0x76, 0x76, 0x76)},
    };
    for (const TyCase &Case : Cases)
        EXPECT_EQ(ReadableTextColor(Case.Text, Case.Background), Case.Shown)
            << ColorToHex(Case.Text).toStdString() << " on " << ColorToHex(Case.Background).toStdString();
}

TEST(ColorPaintTest, GradientStepsAreFilledOnceEach) {
    QImage image(4, 10, QImage::Format_RGB32);
    QPainter p(&image);
    GradientFillVertical(&p, TyRect{0, 0, 4, 10}, 0x000000, 0xFFFFFF);
    p.end();
    // Row y gets 255 * y / 10 with the fraction dropped: row 1 is 25.5, so 25, and row 9 is 229.5,
    // so 229. The end colour itself is never reached.
    const int expected[] = {0, 25, 51, 76, 102, 127, 153, 178, 204, 229};
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(image.pixelColor(2, y).red(), expected[y]) << y;
}

TEST(ColorPaintTest, CornerSofteningBlendsThreePixels) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    SoftenCornerTopLeft(&p, TyRect{0, 0, 10, 10}, 0x000000);
    // This point lies outside the 10 by 10 image, and the call has to cope with it without
    // disturbing the drawing.
    BlendPixel(&p, 50, 50, 0x000000, 0);
    p.end();
    // The corner pixel keeps the least of the background, 255 * 33 / 100 = 84, and its two
    // neighbours keep 255 * 66 / 100 = 168. The diagonal neighbour stays white.
    EXPECT_EQ(image.pixelColor(0, 0).red(), 84);  // 33 % of white
    EXPECT_EQ(image.pixelColor(1, 0).red(), 168); // 66 %
    EXPECT_EQ(image.pixelColor(0, 1).red(), 168);
    EXPECT_EQ(image.pixelColor(1, 1).red(), 255);
}

TEST(ThemeTableTest, EntriesOfBothTables) {
    const TyThemeColors &dark = ThemeDarkMode(), &light = ThemeLightMode();
    EXPECT_EQ(ColorToHex(dark.BtnFace), QStringLiteral("#383838"));
    EXPECT_EQ(ColorToHex(light.BtnFace), QStringLiteral("#F8F8F8"));
    for (const TyThemeColors *t : {&dark, &light}) {
        EXPECT_EQ(ColorToHex(t->Highlight), QStringLiteral("#0078D7"));
        EXPECT_EQ(ColorToHex(t->GrayText), QStringLiteral("#6D6D6D"));
        EXPECT_EQ(ColorToHex(t->TabActiveFocusedBackground), QStringLiteral("#F7921E"));
        EXPECT_EQ(ColorToHex(t->ToolWindowCaptionActiveBackground), QStringLiteral("#F7921E"));
        // These two entries hold a reference to a system colour and not a colour of their own, so
        // they must be resolved before painting.
        EXPECT_EQ(t->ErrorBarBackground, clBtnFace);
        EXPECT_EQ(t->ErrorLabelText, clWindowText);
    }
    // The state arrays are indexed by the enumeration's numeric values, so its order and the order
    // of the table entries have to match.
    const int hot = int(TyPopupMenuItemState::pmHot), normal = int(TyPopupMenuItemState::pmNormal);
    EXPECT_EQ(ColorToHex(dark.PopupMenuItemBackground[hot]), QStringLiteral("#4C4C4C"));
    EXPECT_EQ(dark.PopupMenuItemBackground[normal], dark.PopupMenuBackground);
    EXPECT_EQ(ColorToHex(light.WorkbenchBackground), QStringLiteral("#FFFFFF"));
    EXPECT_EQ(ColorToHex(dark.ToolbarButtonCheckedFrame), QStringLiteral("#FBB061"));
}

TEST(ThemeTableTest, SystemColoursFollowTheCurrentTable) {
    {
        // The scope object restores the previous theme at the closing brace; the light table
        // expected after it depends on that.
        TyDarkModeScope dark(true);
        // Addresses are compared, because Theme returns the table itself and not a copy.
        EXPECT_EQ(&Theme(), &ThemeDarkMode());
        EXPECT_EQ(ColorToHex(GetSysColor(COLOR_BTNFACE)), QStringLiteral("#383838"));
        // The error bar's system-colour reference resolves through the table.
        EXPECT_EQ(ResolveSystemColor(Theme().ErrorBarBackground), ThemeDarkMode().BtnFace);
        EXPECT_EQ(ColorToHex(GetEditTextColor(true, false)), QStringLiteral("#9B9B9B"));
        EXPECT_EQ(GetEditTextColor(true, true), ThemeDarkMode().WindowText);
    }
    EXPECT_EQ(&Theme(), &ThemeLightMode());
    EXPECT_EQ(ColorToHex(GetSysColor(COLOR_BTNFACE)), QStringLiteral("#F8F8F8"));
    EXPECT_EQ(ColorToHex(GetEditTextColor(false, false)), QStringLiteral("#646464"));
    // This index exists but yields the same green default that unknown indexes get.
    EXPECT_EQ(GetSysColor(COLOR_MENU), 0x00FF00u);
}

TEST(ThemeTableTest, UnknownSystemColourIndexesGiveADefaultAndKeepRunning) {
    // Takes in a negative index, one far too large, and 25 and 31, which no system colour uses.
    // None may read outside the table.
    for (int index : {25, -1, 31, 1000})
        EXPECT_EQ(GetSysColor(index), 0x00FF00u) << index;
    // The low byte carries the index, here 255, so an unknown reference ends in the same default
    // as an unknown index.
    EXPECT_EQ(ResolveSystemColor(0xFF0000FF), 0x00FF00u);
}
