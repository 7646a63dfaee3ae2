// The status bar: two parts at the left, the rest right-aligned between
// middle dots, empty parts dropped, repaints only on a changed text.
#include "Controls/StatusBar_y.h"

#include "Support/PaintRecorder.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

int32_t Width(TxStatusBar &Bar, const QString &Text) {
    QSize Size;
    Bar.getCanvas()->TextSize(Text.constData(), int32_t(Text.size()), false, Size);
    return Size.width();
}

class PaintCounter : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject *, QEvent *Event) override {
        Paints += Event->type() == QEvent::Paint;
        return false;
    }
};

void Settle() {
    for (int I = 0; I < 5; ++I)
        QApplication::processEvents();
}

} // namespace

TEST(StatusBar, PartsLieSideBySideAndTheRestIsRightAligned) {
    QWidget Host;
    Host.resize(900, 100);
    auto *Bar = new TxStatusBar(&Host);
    Bar->resize(900, 24);
    const QString D = TxStatusBar::Separator();
    EXPECT_EQ(D, QStringLiteral("  \u00B7  "));
    const QString Wide(120, u'W');
    const struct {
        TyArrayOfString Parts;
        TyArrayOfString Shown;
    } Cases[] = {
        {{QStringLiteral("Ln 1"), QStringLiteral("UTF-8"), QStringLiteral("XML"), QStringLiteral("Valid")},
         {QStringLiteral("Ln 1"), QStringLiteral("UTF-8"), QStringLiteral("XML"), QStringLiteral("Valid")}},
        // The empty part is dropped: the third becomes the second left part.
        {{QStringLiteral("Ln 2"), QString(), QStringLiteral("XML"), QStringLiteral("Valid")},
         {QStringLiteral("Ln 2"), QStringLiteral("XML"), QStringLiteral("Valid")}},
        // A first part wider than 1000 pixels does not push the second on.
        {{Wide, QStringLiteral("B")}, {Wide, QStringLiteral("B")}},
        {{QStringLiteral("Only")}, {QStringLiteral("Only")}},
    };
    for (const auto &Case : Cases) {
        Bar->Open(Case.Parts);
        ASSERT_EQ(Bar->getCaptionParts(), Case.Shown);
        QImage Image(Bar->size(), QImage::Format_RGB32);
        Bar->render(&Image);
        const std::vector<int32_t> &Lefts = Bar->getPartLefts();
        ASSERT_EQ(Lefts.size(), Case.Shown.size());
        const int32_t d = Width(*Bar, D);
        EXPECT_EQ(Lefts[0], 6);
        if (Lefts.size() > 1) {
            EXPECT_EQ(Lefts[1], 6 + Width(*Bar, Case.Shown[0]) + d);
        }
        if (Lefts.size() > 2) {
            int32_t Right = 0;
            for (size_t I = 2; I < Case.Shown.size(); ++I)
                Right += Width(*Bar, Case.Shown[I]) + (I > 2 ? d : 0);
            EXPECT_EQ(Lefts[2], Bar->width() - 6 - Right);
            EXPECT_EQ(Lefts.back() + Width(*Bar, Case.Shown.back()), Bar->width() - 6);
        }
    }
    ASSERT_GT(Width(*Bar, Wide), 1000);
}

TEST(StatusBar, TheSameTextRepaintsOnce) {
    TxStatusBar Bar;
    Bar.resize(400, 24);
    Bar.show();
    Settle();
    PaintCounter Counter;
    Bar.installEventFilter(&Counter);
    Bar.Open(TyArrayOfString{QStringLiteral("Ln 1"), QStringLiteral("Col 2")});
    Settle();
    EXPECT_EQ(Counter.Paints, 1);
    Bar.Open(TyArrayOfString{QStringLiteral("Ln 1"), QStringLiteral("Col 2")});
    // The same letters cut at another place change nothing either.
    Bar.Open(TyArrayOfString{QStringLiteral("Ln 1C"), QStringLiteral("ol 2")});
    Settle();
    EXPECT_EQ(Counter.Paints, 1);
    EXPECT_EQ(Bar.getCaptionParts(), (TyArrayOfString{QStringLiteral("Ln 1"), QStringLiteral("Col 2")}));
}

// At every key the line and column change, the rest mostly not: only the
// parts whose text or place changed are repainted, and the bar then shows
// what a full repaint shows.
TEST(StatusBar, AChangedTextRepaintsTheChangedAndMovedPartsOnly) {
    const TyArrayOfString Shown{QStringLiteral("1:3"),    QStringLiteral("U+006F"), QStringLiteral("Modified"),
                                QStringLiteral("Insert"), QStringLiteral("UTF-8"),  QStringLiteral("2 spaces"),
                                QStringLiteral("Unix"),   QStringLiteral("XML")};
    const struct {
        const char *What;
        TyArrayOfString Parts;
        size_t Changed1, Changed2; // the parts that may be repainted
    } Cases[] = {
        {"the position and the character",
         {QStringLiteral("1:4"), QStringLiteral("U+0078"), Shown[2], Shown[3], Shown[4], Shown[5], Shown[6], Shown[7]},
         0,
         1},
        // Right-aligned: the parts before a wider one move, those after it
        // stay.
        {"the mode",
         {Shown[0], Shown[1], Shown[2], QStringLiteral("Overwrite"), Shown[4], Shown[5], Shown[6], Shown[7]},
         2,
         3},
        {"the last part",
         {Shown[0], Shown[1], Shown[2], Shown[3], Shown[4], Shown[5], Shown[6], QStringLiteral("DTD")},
         2,
         7},
    };
    for (const auto &Case : Cases) {
        TxStatusBar Bar;
        Bar.resize(900, 24);
        Bar.show();
        Bar.Open(Shown);
        SettledGrab(&Bar);
        const std::vector<int32_t> Before = Bar.getPartLefts();
        TyPaintRecorder Paints(&Bar);
        Bar.Open(Case.Parts);
        const QImage After = SettledGrab(&Bar);
        const std::vector<int32_t> &Lefts = Bar.getPartLefts();
        ASSERT_EQ(Lefts.size(), Shown.size()) << Case.What;
        EXPECT_FALSE(Paints.Painted.isEmpty()) << Case.What;
        for (size_t I = 0; I < Shown.size(); ++I) {
            if (I >= Case.Changed1 && I <= Case.Changed2)
                continue;
            // The text of an unchanged part and its separator's dot.
            const int32_t From = I > 2 ? Lefts[I] - Width(Bar, TxStatusBar::Separator()) / 2 - 2 : Lefts[I];
            const int32_t To = Lefts[I] + Width(Bar, Case.Parts[I]);
            EXPECT_EQ(Lefts[I], Before[I]) << Case.What << ": part " << I;
            EXPECT_FALSE(Paints.Painted.intersects(QRect(From, 0, To - From, Bar.height())))
                << Case.What << ": part " << I << " at " << From << ".." << To << ", painted "
                << Paints.Painted.boundingRect().left() << ".." << Paints.Painted.boundingRect().right();
        }
        Bar.update();
        EXPECT_EQ(After, SettledGrab(&Bar)) << Case.What;
    }
}

TEST(StatusBar, HeightFollowsTheFont) {
    TxStatusBar Bar;
    QFont Font = Bar.font();
    Font.setPixelSize(20);
    Bar.setFont(Font);
    EXPECT_EQ(Bar.height(), Bar.getCanvasCharHeight() + 9);
    EXPECT_FALSE(Bar.CanFocus());
    EXPECT_TRUE(Bar.getHeightFixedByFont());
}
