// The colour box: its items for each style, a custom colour kept in the
// "Custom..." item, when OnSelect is told, and the hexadecimal texts.
#include "Controls/ColorBoxW_y.h"
#include "Controls/ThemedControlsSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace themedcontrols {

TEST(ColorBoxW, ListsTheNamedColoursBetweenCustomAndTransparent) {
    TColorBoxW Box;
    EXPECT_EQ(Box.getColorsCount(), 16);
    EXPECT_EQ(Box.getSelectedColor(), 0x000000u);
    Box.setStyles({TColorBoxWStyle::cbsCustom, TColorBoxWStyle::cbsTransparent});
    ASSERT_EQ(Box.getColorsCount(), 18);
    EXPECT_EQ(Box.getItemIndex(), 1);
    EXPECT_EQ(Box.getColors(0), clNoColor);
    EXPECT_EQ(Box.getColors(17), clNone);
    EXPECT_EQ(Box.getColors(12), 0x0000FFu);
    EXPECT_EQ(Box.getColorNames(12), ColorToText(0x0000FF));
    // Image i of the list is item i's swatch.
    for (int32_t I = 0; I < Box.getColorsCount(); ++I)
        EXPECT_EQ(Box.getComboBoxW()->getItemsImageIndexes(I), I);
}

TEST(ColorBoxW, ACustomColourLivesInTheCustomItem) {
    TColorBoxW Box;
    Box.setStyles({TColorBoxWStyle::cbsCustom});
    int Selects = 0;
    Box.setOnSelect([&](TComboBoxW *) { ++Selects; });
    Box.setSelectedColor(0x123456);
    EXPECT_EQ(Box.getItemIndex(), 0);
    EXPECT_EQ(Box.getSelectedColor(), 0x123456u);
    EXPECT_EQ(Box.getSelectedColorHex(), QStringLiteral("#563412"));
    EXPECT_EQ(Selects, 0);
    // Another unlisted colour while Custom is selected tells OnSelect.
    Box.setSelectedColor(0x654321);
    EXPECT_EQ(Selects, 1);
    Box.setSelectedColor(0x654321);
    EXPECT_EQ(Selects, 1);
    Box.setSelectedColorHex(QStringLiteral("#FF0000"));
    EXPECT_EQ(Box.getSelectedColor(), 0x0000FFu);
    EXPECT_EQ(Selects, 1);
    // The swatch shows the custom colour.
    QImage Image(16, 16, QImage::Format_RGB32);
    Image.fill(Qt::white);
    {
        QPainter Painter(&Image);
        Box.getImages()->Draw(&Painter, 0, 0, 0, true);
    }
    EXPECT_EQ(Image.pixel(8, 8) & 0xFFFFFF, 0x214365u);
}

TEST(ColorBoxW, WithoutCustomAnUnlistedColourKeepsTheSelection) {
    TColorBoxW Box;
    Box.setSelectedColorHex(QStringLiteral("#008080"));
    EXPECT_EQ(Box.getSelectedColorHex(), QStringLiteral("#008080"));
    Box.setSelectedColor(0x123456);
    EXPECT_EQ(Box.getSelectedColorHex(), QStringLiteral("#008080"));
    Box.setItemIndex(-1);
    EXPECT_EQ(Box.getSelectedColor(), clNoColor);
    EXPECT_EQ(Box.getSelectedColorHex(), QStringLiteral("NO COLOR"));
}

TEST(ColorBoxW, ChoosingCustomAsksForAColourAndKeepsTheOldOneOnCancel) {
    TColorBoxW Box;
    Box.setStyles({TColorBoxWStyle::cbsCustom});
    Box.setSelectedColor(0x111111);
    TColor Offered = 0;
    bool Confirm = false;
    Box.OnPickColor = [&](TColor &Color) {
        Offered = Color;
        Color = 0x222222;
        return Confirm;
    };
    TDropDownW *List = Box.getComboBoxW()->getDropDownW();
    Box.getComboBoxW()->DropDown();
    List->RollUp(0);
    EXPECT_EQ(Offered, 0x111111u);
    EXPECT_EQ(Box.getSelectedColor(), 0x111111u);
    Confirm = true;
    Box.getComboBoxW()->DropDown();
    List->RollUp(0);
    EXPECT_EQ(Box.getSelectedColor(), 0x222222u);
    EXPECT_EQ(Box.getItemIndex(), 0);
}

TEST(ColorBoxW, SwatchesTakeTheSizeTheImageListManagerGives) {
    TColorBoxW Box;
    Box.getImages()->AdjustSize(24, 24);
    EXPECT_EQ(Box.getImages()->getWidth(), 24);
    EXPECT_EQ(Box.getImages()->getHeight(), 24);
}

} // namespace themedcontrols
