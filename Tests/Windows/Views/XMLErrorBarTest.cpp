// The error bar under an editor: the marker nearest to the caret with its
// severity icon, links only for errors, the closed bar, and the layout again
// after the workbench resized the icon lists.
#include "ViewsPage.h"

#include "Controls/ActionBars_y.h"
#include "Controls/HintWindow_y.h"
#include "Drawing/ThemeColors_y.h"
#include "Workbench/Form_y.h"
#include "Workbench/ImageListManager_y.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QTimer>

#include <set>

namespace {

using S = TyXMLErrSeverity;

// The child elements fill columns 3 to 6 of their lines, so a marker from 3 to 7 covers one
// exactly, its end being the column after it.
const QString cErrorBarText = QStringLiteral("<r>\n"    // 1
                                             "  <a/>\n" // 2
                                             "  <b/>\n" // 3
                                             "  <c/>\n" // 4
                                             "  <d/>\n" // 5
                                             "  <e/>\n" // 6
                                             "</r>");   // 7

// The colours the bar shows in an area.
std::set<QRgb> ColoursIn(const QImage &Image, const QRect &Area) {
    // Gathering the colours as a set lets a test ask both whether one colour occurs and whether an
    // area has no other. The edges of a QRect belong to it, hence the loops include them.
    std::set<QRgb> Colours;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            Colours.insert(Image.pixel(x, y));
    return Colours;
}

// The rectangle measures the whole message, even the part beyond the bar. A text 1400 wide from
// column 26 would have its centre near 725, outside a page 640 wide, so this suits messages that
// fit.
QPoint MessageCentre(TyXMLErrorBar *Bar) { return ToQRect(Bar->getMarkupMarkerReasonRect()).center(); }

} // namespace

TEST(XMLErrorBar, ShowsTheIconOfTheSeverityInFrontOfTheMessage) {
    // Icon is the index in SeverityIcons: 0 the warning triangle, 1 the error disc, 2 the success
    // disc. The three kinds of error share one icon, and information has none, given as -1.
    const struct {
        S Severity;
        int32_t Icon;
    } Rows[] = {{S::errError, 1},   {S::errFatal, 1}, {S::errTermination, 1},
                {S::errWarning, 0}, {S::errOk, 2},    {S::errInfo, -1}};
    for (const auto &Row : Rows) {
        TyViewsPage P(cErrorBarText);
        const QString Reason = QStringLiteral("Element a is not allowed here.");
        P.AddMarker(2, 3, 7, Row.Severity, Reason);
        // The caret is put inside the marker, so the choice of the nearest one plays no part here.
        P.Caret(4, 2);
        P.ErrorBar->Open(P.Editor);
        EXPECT_EQ(P.ErrorBar->getSeverityImageIndex(), Row.Icon) << int(Row.Severity);
        EXPECT_EQ(P.ErrorBar->getMarkupMarkerReason(), Reason);
        EXPECT_EQ(P.ErrorBar->getMarkupMarkerReasonCount(), Reason.size());
        // What is painted at the icon point: the icon's colour, or for
        // information the bar's background.
        const QImage Image = Picture(P.ErrorBar);
        // The sample point is 4, 12 from the icon's corner, where each of the three icons shows
        // its plain colour and not the mark drawn on it.
        const QRgb Ink = Image.pixel(P.ErrorBar->getMarkupMarkerIconPoint() + IconInkPoint);
        EXPECT_EQ(Ink, Row.Icon == -1 ? ToQColor(Theme().ErrorBarBackground).rgb() : IconInk[Row.Icon])
            << int(Row.Severity);
        // The message is drawn in the bar's text colour.
        EXPECT_TRUE(ColoursIn(Image, ToQRect(P.ErrorBar->getMarkupMarkerReasonRect()))
                        .count(ToQColor(Theme().ErrorBarText).rgb()))
            << int(Row.Severity);
    }
}

TEST(XMLErrorBar, LaysOutByFontAndIconSize) {
    TyViewsPage P(cErrorBarText);
    P.AddMarker(2, 3, 7, S::errError, QStringLiteral("Wrong."));
    P.Caret(1, 1);
    P.ErrorBar->Open(P.Editor);
    TyXMLErrorBar *Bar = P.ErrorBar;
    EXPECT_EQ(Bar->height(), Bar->getCanvasCharHeight() + 4);
    // The icon keeps 7 columns to the left edge and is centred in the height; 16 is the size of
    // the list's images here.
    EXPECT_EQ(Bar->getMarkupMarkerIconPoint(), QPoint(7, (Bar->height() - 16) / 2));
    const TyRect R = Bar->getMarkupMarkerReasonRect();
    // The message starts 3 columns after the icon, at 26. The icon's width is part of the sum, so
    // another image size moves the text.
    EXPECT_EQ(R.Left, 7 + 16 + 3);
    EXPECT_EQ(R.Bottom - R.Top, Bar->getCanvas()->getFontHeight());
    EXPECT_EQ(R.Top, (Bar->height() - (R.Bottom - R.Top)) / 2);
    EXPECT_EQ(R.Right - R.Left, QFontMetrics(Bar->font()).horizontalAdvance(QStringLiteral("Wrong.")));
}

TEST(XMLErrorBar, ShowsTheMarkerNearestToTheCaret) {
    TyViewsPage P(cErrorBarText);
    P.AddMarker(2, 3, 7, S::errError, QStringLiteral("at 2."));
    P.AddMarker(4, 3, 7, S::errError, QStringLiteral("hidden at 4."), false);
    P.AddMarker(6, 3, 7, S::errWarning, QStringLiteral("at 6."));
    const struct {
        int32_t C, L;
        const char *Reason;
    } Rows[] = {
        {1, 1, "at 2."}, // before the first: the first
        {3, 3, "at 2."}, // one line below 2, three above 6
        {1, 5, "at 6."}, // the hidden marker on 4 does not count
        {1, 4, "at 6."}, // two lines from each: the later
        {4, 6, "at 6."}, // inside
        {2, 7, "at 6."}, // after the last: the last
    };
    for (const auto &Row : Rows) {
        P.Caret(Row.C, Row.L);
        P.ErrorBar->Open(P.Editor);
        EXPECT_EQ(P.ErrorBar->getMarkupMarkerReason(), QLatin1String(Row.Reason)) << Row.C << ":" << Row.L;
    }
    // A selection counts from its smaller end.
    P.Editor->ExecMoveSelectionTo(1, 7, 1, 3);
    P.ErrorBar->Open(P.Editor);
    EXPECT_EQ(P.ErrorBar->getMarkupMarkerReason(), QStringLiteral("at 2."));
}

// The caret moves at every key: where the bar would show the same, it is
// neither laid out nor painted again.
TEST(XMLErrorBar, PaintsAgainOnlyWhenWhatItShowsChanges) {
    TyViewsPage P(cErrorBarText);
    P.AddMarker(2, 3, 7, S::errError, QStringLiteral("at 2."));
    P.AddMarker(6, 3, 7, S::errWarning, QStringLiteral("at 6."));
    TyXMLErrorBar *Bar = P.ErrorBar;
    Bar->show();
    struct TyPaints : QObject {
        int Count = 0;
        // Returning false passes the event on, so the bar still paints while the filter counts.
        bool eventFilter(QObject *, QEvent *Event) override {
            Count += Event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    Bar->installEventFilter(&paints);
    // Returns how many paint events one caret move and Open caused, and sets the counter back for
    // the next call.
    const auto openAt = [&](int32_t C, int32_t L) {
        P.Caret(C, L);
        Bar->Open(P.Editor);
        // A repaint is merely requested by Open and delivered later through the event loop.
        // Without these two calls the count would be read too early and a late paint would fall to
        // the next step.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const int count = paints.Count;
        paints.Count = 0;
        return count;
    };
    // The result is ignored: this call takes up the paints of showing the page and the first
    // marker.
    openAt(1, 2);
    EXPECT_EQ(openAt(2, 2), 0); // the same marker
    EXPECT_EQ(openAt(1, 3), 0); // still nearest to 2
    EXPECT_GT(openAt(1, 6), 0); // another marker
    EXPECT_EQ(Bar->getMarkupMarkerReason(), u"at 6.");
    EXPECT_EQ(openAt(4, 6), 0);
    P.Editor->DestroyAllMarkers();
    // The caret is where it was, but the marker is gone, so comparing caret positions would not be
    // enough to decide on a repaint.
    EXPECT_GT(openAt(4, 6), 0); // none now
    EXPECT_EQ(Bar->getSeverityImageIndex(), -1);
    // Still no marker, and the empty bar is not painted a second time either.
    EXPECT_EQ(openAt(1, 1), 0);
    Bar->removeEventFilter(&paints);
}

TEST(XMLErrorBar, WithoutVisibleMarkerIsEmpty) {
    TyViewsPage P(cErrorBarText);
    P.AddMarker(2, 3, 7, S::errError, QStringLiteral("not shown"), false);
    P.Caret(4, 2);
    P.ErrorBar->Open(P.Editor);
    TyXMLErrorBar *Bar = P.ErrorBar;
    // The bar stays bound to the editor although it has nothing to show. This is not the closed
    // state: the count of the message is 0 here and -1 after Close.
    EXPECT_EQ(Bar->getEditor(), P.Editor);
    EXPECT_FALSE(Bar->getMarkupMarker());
    EXPECT_EQ(Bar->getMarkupMarkerReason(), QString());
    EXPECT_EQ(Bar->getMarkupMarkerReasonCount(), 0);
    EXPECT_EQ(Bar->getSeverityImageIndex(), -1);
    // Column 30 is where a message would be, as the text starts at 26 when there is an icon.
    MouseTo(Bar, QPoint(30, Bar->height() / 2));
    EXPECT_FALSE(Bar->MouseIsWithinMarkupMarkerReason());
    EXPECT_NE(Bar->cursor().shape(), Qt::PointingHandCursor);
    // One single colour over the whole bar means that neither icon nor text was painted.
    EXPECT_EQ(ColoursIn(Picture(Bar), Bar->rect()), std::set<QRgb>{ToQColor(Theme().ErrorBarBackground).rgb()});
}

TEST(XMLErrorBar, OnlyMessagesOfErrorsAreLinks) {
    // Warnings are links as well; of the severities tried here, success is the one whose message
    // does not react.
    const struct {
        S Severity;
        bool Link;
    } Rows[] = {{S::errOk, false}, {S::errError, true}, {S::errWarning, true}};
    for (const auto &Row : Rows) {
        TyViewsPage P(cErrorBarText);
        // The marker is kept so that the handler can compare what it receives with the marker's
        // own GUID and error.
        const Ref<IxMarkupMarker> Marker = P.AddMarker(2, 3, 7, Row.Severity,
                                                       QStringLiteral("The document is valid and long enough."));
        P.Caret(4, 2);
        P.ErrorBar->Open(P.Editor);
        TyXMLErrorBar *Bar = P.ErrorBar;
        int32_t Clicks = 0;
        Bar->setOnClick([&](const Ref<IyGUID> &GUID, bool Visible, const Ref<IyMarkupError> &XMLErr) {
            ++Clicks;
            EXPECT_EQ(GUID->getGUID(), Marker->getGUID()->getGUID());
            EXPECT_TRUE(Visible);
            EXPECT_TRUE(XMLErr == Marker->getXMLErr());
        });
        // Beside the message nothing reacts.
        Click(Bar, QPoint(Bar->getMarkupMarkerReasonRect().Right + 20, Bar->height() / 2));
        EXPECT_NE(Bar->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(Clicks, 0);
        // Click moves the mouse first, so this one call tests both the cursor over the message and
        // the click.
        Click(Bar, MessageCentre(Bar));
        EXPECT_EQ(Bar->cursor().shape() == Qt::PointingHandCursor, Row.Link) << int(Row.Severity);
        EXPECT_EQ(Clicks, Row.Link ? 1 : 0) << int(Row.Severity);
        // Leaving the bar gives the bar's own cursor back.
        MouseTo(&P.Page, QPoint(P.Page.width() / 2, P.Page.height() / 2));
        EXPECT_NE(Bar->cursor().shape(), Qt::PointingHandCursor);
    }
}

TEST(XMLErrorBar, ALongMessageIsClippedButItsTooltipIsWhole) {
    // Installed before the mouse moves, so that the hover below is seen, and taken away at the end
    // of the test.
    InstallHintManager();
    TyViewsPage P(cErrorBarText);
    // Six times 32 characters and 4 more make a message of 196, too long for the bar.
    P.AddMarker(2, 3, 7, S::errError, QStringLiteral("Element a is not expected here; ").repeated(6) + "end.");
    P.Caret(4, 2);
    TyXMLErrorBar *Bar = P.ErrorBar;
    Bar->Open(P.Editor);
    // The rectangle is not cut to the bar: its right edge tells how far the text would reach.
    EXPECT_GT(Bar->getMarkupMarkerReasonRect().Right, Bar->width());
    // The mouse rests on the bar past the hint pause.
    MouseTo(Bar, QPoint(40, Bar->height() / 2));
    // A real event loop has to run during the wait, because the hint is started by a timer;
    // sleeping would deliver no timer events.
    QEventLoop Loop;
    QTimer::singleShot(700, &Loop, &QEventLoop::quit);
    Loop.exec();
    // The hint carries the complete message and names the bar as the control it belongs to.
    EXPECT_EQ(HintData().Text, Bar->getMarkupMarkerReason());
    EXPECT_EQ(HintData().Control, Bar);
    UninstallHintManager();
}

TEST(XMLErrorBar, CloseKeepsTheHeightAndShowsOnlyTheBackground) {
    TyViewsPage P(cErrorBarText);
    P.AddMarker(2, 3, 7, S::errError, QStringLiteral("Wrong."));
    P.Caret(4, 2);
    TyXMLErrorBar *Bar = P.ErrorBar;
    Bar->Open(P.Editor);
    // The height is remembered with a marker shown, as closing must not make the editor above it
    // jump.
    const int Height = Bar->height();
    Bar->Close();
    EXPECT_EQ(Bar->height(), Height);
    EXPECT_EQ(Bar->getEditor(), nullptr);
    EXPECT_FALSE(Bar->getMarkupMarker());
    // -1 tells the closed bar from an open one without a marker, which has 0.
    EXPECT_EQ(Bar->getMarkupMarkerReasonCount(), -1);
    // Neither icon nor message of the marker shown before may remain on the bar.
    EXPECT_EQ(ColoursIn(Picture(Bar), Bar->rect()), std::set<QRgb>{ToQColor(Theme().ErrorBarBackground).rgb()});
    MouseTo(Bar, QPoint(30, Bar->height() / 2));
    EXPECT_FALSE(Bar->MouseIsWithinMarkupMarkerReason());
}

TEST(XMLErrorBar, IsLaidOutAgainWhenTheWorkbenchResizesTheIconLists) {
    // Has to be in place before the lists are adjusted, and is uninstalled at the end so that
    // later tests run without it.
    InstallXMLErrorBarImageListsAdjusted();
    TyForm Form(nullptr, Qt::Window);
    auto *Icons = new TySVGImageListComponent(&Form);
    for (const char *Icon : SeverityIcons)
        Icons->AddSVG(QString::fromLatin1(Icon));
    Icons->TREE();
    Icons->setImageSize(TySVGImageListImageSize::isFixed);
    // A size of 40 is far from the usual 16, so that the adjustment is sure to show in the layout.
    Icons->setSize(40, 40);
    auto *Bar = new TyXMLErrorBar(&Form);
    Bar->setSeverityImages(Icons);
    // The first layout, 7 + 40 + 3 = 50, is checked so that the later value can be recognised as a
    // new one.
    EXPECT_EQ(Bar->getMarkupMarkerReasonRect().Left, 7 + 40 + 3);
    New<CyImageListManager>()->AdjustImageListsOfForm(&Form);
    // Without a changed width the checks below would pass on the old layout and prove nothing, so
    // the test stops here.
    ASSERT_NE(Icons->getWidth(), 40);
    // The bar is not called between the two measurements: the new position has to come from
    // adjusting the form's lists. A list 16 wide, for example, would give 26.
    EXPECT_EQ(Bar->getMarkupMarkerReasonRect().Left, 7 + Icons->getWidth() + 3);
    EXPECT_EQ(Bar->getMarkupMarkerIconPoint().y(), (Bar->height() - Icons->getHeight()) / 2);
    UninstallXMLErrorBarImageListsAdjusted();
}

// The ending DeathTest on the suite name makes GoogleTest run it ahead of the ordinary suites,
// before other tests can start threads.
TEST(XMLErrorBarDeathTest, ASeverityOutsideTheKnownOnesIsAnAssertionFailure) {
    TyViewsPage P(cErrorBarText);
    // Creating the marker accepts the value 17; it is opening the bar, where an icon has to be
    // chosen, that stops.
    P.AddMarker(2, 3, 7, static_cast<S>(17), QStringLiteral("?"));
    P.Caret(4, 2);
    // Open runs in a child process, so the stop does not end the test run. Both the exit code and
    // the words in its error output have to match.
    EXPECT_EXIT(P.ErrorBar->Open(P.Editor), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
}
