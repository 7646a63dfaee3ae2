// Labels, group boxes and the small information controls: self-sizing by
// alignment, accelerators passed on to a focus control (never to one that
// is gone), and the heights of the one-line labels.
#include "Controls/EditW_y.h"
#include "Controls/LabelW_y.h"
#include "Controls/PanelW_y.h"
#include "Controls/ThemedControlsSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>

namespace themedcontrols {

// Each case starts from the same 65 by 21 box, so only the alignment decides which edge holds
// still as the label grows.
TEST(LabelW, SizesItselfToItsCaptionByItsAlignment) {
    TyForm Form;
    const struct {
        TAlignment Horz;
        TAlignmentVert Vert;
        bool KeepsLeft, KeepsRight, KeepsBounds;
    } Cases[] = {
        {TAlignment::taLeftJustify, TAlignmentVert::avTopJustify, true, false, false},
        {TAlignment::taRightJustify, TAlignmentVert::avBottomJustify, false, true, false},
        {TAlignment::taCenter, TAlignmentVert::avCenter, true, true, true},
    };
    for (const auto &Case : Cases) {
        auto *Label = new TLabelW(&Form.Form);
        Label->setAlignment(Case.Horz);
        Label->setAlignmentVert(Case.Vert);
        Label->setGeometry(100, 50, 65, 21);
        int Changes = 0;
        Label->OnChange = [&](TLabelW *) { ++Changes; };
        const QRect Before = Label->geometry();
        Label->setCaption(QStringLiteral("A caption longer than sixty-five pixels"));
        // Setting the same caption again must not report a change, so the count stays at 1. This
        // holds for the centred label too, which reports its new caption without resizing.
        Label->setCaption(QStringLiteral("A caption longer than sixty-five pixels"));
        EXPECT_EQ(Changes, 1);
        const QRect After = Label->geometry();
        if (Case.KeepsBounds) {
            EXPECT_EQ(After, Before);
            continue;
        }
        EXPECT_GT(After.width(), Before.width());
        // Comparing two truth values checks both directions: the kept edge must stay and the other
        // must move. A left-justified label keeps left at 100 while its right edge leaves 164 (100
        // + 65 - 1).
        EXPECT_EQ(After.left() == Before.left(), Case.KeepsLeft);
        EXPECT_EQ(After.right() == Before.right(), Case.KeepsRight);
        EXPECT_EQ(After.height(), Label->fontMetrics().height());
    }
}

TEST(LabelW, AcceleratorFocusesTheFocusControlAndShowsFocusRectangles) {
    TyForm Form;
    CyUIState::Initialize(&Form.Form);
    auto *Label = new TLabelW(&Form.Form);
    auto *Edit = new TEditW(&Form.Form);
    auto *Other = new TEditW(&Form.Form);
    Label->setCaption(QStringLiteral("&Name:"));
    Label->setFocusControl(Edit);
    for (QWidget *W : {static_cast<QWidget *>(Label), static_cast<QWidget *>(Edit), static_cast<QWidget *>(Other)})
        W->show();
    // The focus starts on a third control, so finding it on Edit afterwards can only be the work
    // of the accelerator.
    Other->setFocus();
    ASSERT_TRUE(CyUIState::GetUIStates(Label) & TyUIState::usHideFocus);
    Key(Qt::Key_N, Qt::AltModifier, QStringLiteral("N"));
    EXPECT_TRUE(Edit->hasFocus());
    EXPECT_FALSE(CyUIState::GetUIStates(Label) & TyUIState::usHideFocus);
    // Without accelerator marks, or disabled, the label passes nothing on.
    Other->setFocus();
    // Each refusal is tried alone: marks are switched off while the label is enabled, then
    // switched on again before it is disabled. Otherwise one condition could hide a failure of the
    // other.
    Label->setShowAccelChar(false);
    Key(Qt::Key_N, Qt::AltModifier, QStringLiteral("n"));
    EXPECT_TRUE(Other->hasFocus());
    Label->setShowAccelChar(true);
    Label->setEnabled(false);
    Key(Qt::Key_N, Qt::AltModifier, QStringLiteral("n"));
    EXPECT_TRUE(Other->hasFocus());
    // Screen readers get the caption without its "&" mark, and a disabled label still has its
    // name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Label)->text(QAccessible::Name), QStringLiteral("Name:"));
}

TEST(GroupBoxW, ADestroyedFocusControlIsNeverFocused) {
    TyForm Form;
    auto *Group = new TGroupBoxW(&Form.Form);
    auto *Inside = new TEditW(Group);
    auto *Other = new TEditW(&Form.Form);
    Group->setCaptionW(QStringLiteral("&Output"));
    Group->setFocusControl(Inside);
    Group->show();
    Inside->show();
    Other->show();
    Other->setFocus();
    Key(Qt::Key_O, Qt::AltModifier, QStringLiteral("o"));
    EXPECT_TRUE(Inside->hasFocus());
    Other->setFocus();
    // Inside is deleted while Group still lives, so Group has to forget the pointer by itself; a
    // stale one would be used by the next Alt+O.
    delete Inside;
    EXPECT_EQ(Group->getFocusControl(), nullptr);
    // False means the character was not taken, although the caption still marks "O" as its
    // accelerator.
    EXPECT_FALSE(Group->DialogChar(u'o'));
    Key(Qt::Key_O, Qt::AltModifier, QStringLiteral("o"));
    EXPECT_TRUE(Other->hasFocus());
    // The caption box starts one "0" from the left, even when empty.
    Group->setCaptionW(QString());
    const int Z = Group->fontMetrics().horizontalAdvance(u'0');
    EXPECT_EQ(Group->getCaptionRect().left(), Z);
    // The division is in whole numbers, so an odd digit width loses a pixel: with Z = 7 the box
    // starts at 7 and is 2 * 3 = 6 wide.
    EXPECT_EQ(Group->getCaptionRect().width(), 2 * (Z / 2));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Group)->role(), QAccessible::Grouping);
}

TEST(SmallControlsW, InformationLabelsAreOneLineHighAndOnlyWrappedTextTakesTheFocus) {
    TyForm Form;
    auto *Version = new TyVersion(&Form.Form);
    auto *Copyright = new TyCopyright(&Form.Form);
    for (TWinControlW *Label : std::initializer_list<TWinControlW *>{Version, Copyright}) {
        QFont Big = Label->font();
        Big.setPixelSize(30);
        Label->setFont(Big);
        int32_t Height = 0, Ascent = 0, Descent = 0, Width = 0;
        bool Fixed = false;
        // The expected height is measured through the label's own canvas after the font change, so
        // the test depends on no particular font's metrics.
        Label->getCanvas()->FontExtent(Height, Ascent, Descent, Width, Fixed);
        EXPECT_EQ(Label->height(), Height);
        EXPECT_GT(Height, 30);
        EXPECT_FALSE(Label->CanFocus());
    }
    EXPECT_FALSE(Version->getVersionText().isEmpty());
    TPanelW Panel;
    TWrappedTextW Wrapped;
    EXPECT_FALSE(Panel.CanFocus());
    EXPECT_TRUE(Wrapped.CanFocus());
}

} // namespace themedcontrols
