// The status strip of a job: the stored outcome, one animation while
// waiting and none after, the indicator by severity, and the jump that only
// a message with a place offers.
#include "Windows/Views/QualityBar_xT.h"

#include "Coloring/ColorManager_y.h"
#include "Drawing/Colors_y.h"

#include <QCursor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using QB = TxQualityBarSeverity;

// A bar in a shown host window, giving it the size and screen position that painting and mouse
// tests need. Host is the Qt parent and deletes the bar, so Bar is a plain pointer.
struct TyShownBar {
    TyShownBar() {
        Host.resize(400, 60);
        Bar = new TxQualityBar(&Host);
        Bar->setGeometry(0, 0, 400, 23);
        Host.show();
    }
    QWidget Host;
    TxQualityBar *Bar;
};

} // namespace

TEST(QualityBar, ChangeStoresTheOutcomeWithTheLinesJoined) {
    TxQualityBar bar;
    EXPECT_EQ(bar.getSeverity(), QB::sevInvisible);
    EXPECT_TRUE(bar.getShowIndicator());
    bar.Change(QB::sevError, u"line one\r\nline two"_qs, u"file:///a.xml"_qs, 3, 7);
    // Only the two break characters go: "line one", CR, LF, "line two" becomes "line oneline two",
    // with no space put in.
    EXPECT_EQ(bar.getText(), u"line oneline two"_qs) << "CR and LF are removed, not replaced";
    EXPECT_EQ(bar.getURL(), u"file:///a.xml"_qs);
    EXPECT_EQ(bar.getLine(), 3);
    EXPECT_EQ(bar.getLinepos(), 7);
    const struct {
        const char *Name;
        std::function<void()> Change;
        QB Severity;
        const char *Text;
    } cases[] = {
        {"text", [&] { bar.Change(QB::sevSuccess, u"Well-formed."_qs); }, QB::sevSuccess, "Well-formed."},
        {"format", [&] { bar.Change(QB::sevError, u"[%s]"_qs, TyArgs{u"x"_qs}); }, QB::sevError, "[x]"},
        {"severity", [&] { bar.Change(QB::sevCancelled); }, QB::sevCancelled, ""},
        {"nothing", [&] { bar.Change(); }, QB::sevInvisible, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from an error with text and place, so anything that its overload of
        // Change fails to reset shows up below. A missing place reads as -1 for both line and
        // column.
        bar.Change(QB::sevError, u"old"_qs, u"file:///a.xml"_qs, 3, 7);
        c.Change();
        EXPECT_EQ(bar.getSeverity(), c.Severity);
        EXPECT_EQ(bar.getText().toStdString(), c.Text);
        EXPECT_FALSE(bar.CanJump()) << "no place to jump to";
        EXPECT_EQ(bar.getLine(), -1);
        EXPECT_EQ(bar.getLinepos(), -1);
    }
}

TEST(QualityBar, OneAnimationRunsWhileWaitingAndEndsBeforeTheChangeIsReported) {
    TyShownBar shown;
    TxQualityBar &bar = *shown.Bar;
    std::vector<bool> animatingAtChange;
    // Notes, at the moment of each report, whether an animation exists. The three changes that
    // follow, waiting, waiting and success, must give true, true, false: the animation is gone
    // before the last report goes out.
    bar.setOnChange([&](TWinControlW *) { animatingAtChange.push_back(bar.getThread() != nullptr); });
    bar.Change(QB::sevWaiting, u"Busy..."_qs);
    TxQualityBarThread *first = bar.getThread();
    ASSERT_NE(first, nullptr);
    bar.Change(QB::sevWaiting, u"Still busy..."_qs);
    EXPECT_EQ(bar.getThread(), first) << "a waiting bar keeps its animation";
    // The line sweeps the square and starts again at its left.
    const QRect square = first->getRect();
    ASSERT_FALSE(square.isEmpty());
    const int32_t start = first->getLineX();
    // As many steps as the square is wide make one full sweep. With a width of 20, twenty steps
    // bring the line back to the column it started from.
    for (int i = 0; i < square.width(); ++i)
        first->Step();
    EXPECT_EQ(first->getLineX(), start);
    // The bar lets go of its animation here, so first is not used past this point.
    bar.Change(QB::sevSuccess, u"Well-formed."_qs);
    EXPECT_EQ(bar.getThread(), nullptr);
    EXPECT_EQ(animatingAtChange, (std::vector<bool>{true, true, false}));

    bar.Change(QB::sevWaiting);
    bar.setShowIndicator(false);
    // Waiting is ended and begun again, so that the animation examined below is one created with
    // the indicator already off.
    bar.Change(QB::sevSuccess);
    bar.Change(QB::sevWaiting);
    ASSERT_NE(bar.getThread(), nullptr) << "without the indicator a waiting bar still animates";
    EXPECT_TRUE(bar.getThread()->getRect().isEmpty()) << "an empty square, which draws nothing";
    EXPECT_EQ(bar.MessageRect().left(), 0) << "the message starts at the left edge";
}

// A cancelled job shares the error colour, and an invisible bar shows the plain button face.
TEST(QualityBar, IndicatorColourFollowsTheSeverity) {
    TyShownBar shown;
    TxQualityBar &bar = *shown.Bar;
    const Ref<IyColorManagerGroup> group = bar.getColorManagerGroup();
    const struct {
        QB Severity;
        TColor Fill;
    } cases[] = {
        {QB::sevError, group->getNotificationErrorBackgroundColor()},
        {QB::sevSuccess, group->getNotificationSuccessBackgroundColor()},
        {QB::sevCancelled, group->getNotificationErrorBackgroundColor()},
        {QB::sevInvisible, ColorToRGB(clBtnFace)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Severity));
        bar.Change(c.Severity, u"x"_qs);
        const QRect square = bar.getIndicatorRect();
        // The square must be wide enough for its centre to lie clear of the edge pixels, as the
        // colour is read there.
        ASSERT_GT(square.width(), 2);
        const QImage image = bar.grab().toImage();
        // ColorToRGB turns system colours into real RGB values, without which they could not be
        // compared with a painted pixel.
        EXPECT_EQ(FromQColor(image.pixelColor(square.center())), ColorToRGB(c.Fill));
    }
}

TEST(QualityBar, OnlyAMessageWithAPlaceIsFollowedAndOnlyUnderTheMouse) {
    TyShownBar shown;
    TxQualityBar &bar = *shown.Bar;
    std::vector<QString> jumps;
    bar.setOnJump([&](QObject *, const QString &URL, bool HyperAllowed, int32_t Line, int32_t Linepos) {
        jumps.push_back(URL + u' ' + QString::number(HyperAllowed) + u' ' + QString::number(Line) + u' ' +
                        QString::number(Linepos));
    });
    // Jump is called whether or not Hit said yes, so the list of jumps also shows that Jump itself
    // does nothing without a place. The cursor is moved first, because both the pointer shape and
    // the hit depend on where the mouse stands.
    const auto click = [&] {
        bar.setFocus();
        QCursor::setPos(bar.mapToGlobal(bar.MessageRect().center()));
        bar.MouseCursor();
        const bool hit = bar.Hit();
        bar.Jump(true);
        return hit;
    };
    bar.Change(QB::sevError, u"Not well-formed."_qs);
    EXPECT_FALSE(click()) << "no place: no hit";
    bar.Change(QB::sevError, u"Not well-formed."_qs, u"file:///a.xml"_qs, 4, 9);
    EXPECT_TRUE(click());
    EXPECT_EQ(bar.cursor().shape(), Qt::PointingHandCursor);
    // Still inside the bar's height but 40 pixels past the message's right edge: the place is
    // stored, yet the mouse is not on the text.
    QCursor::setPos(bar.mapToGlobal(QPoint(bar.MessageRect().right() + 40, 5)));
    EXPECT_FALSE(bar.Hit()) << "beside the message";
    bar.MouseCursor();
    EXPECT_NE(bar.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(jumps, (std::vector<QString>{u"file:///a.xml 1 4 9"_qs}));
}
