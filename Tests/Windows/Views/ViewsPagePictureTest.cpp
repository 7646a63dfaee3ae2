// An editor page with its navigator (one segment picked, one under the mouse)
// and its error bar, in both themes, written to build/pictures for a person
// to look at.
#include "ViewsPage.h"

#include "Coloring/ColoringManager_y.h"
#include "Coloring/EditorColoring_y.h"
#include "Drawing/ThemeColors_y.h"

#include "Support/TestPaths.h"
#include "Support/ThemeMode.h"

#include <QDir>

#include <cstdlib>

namespace {

// A pixel of the area within Tolerance of the colour in each channel
// (smoothed text rarely reaches its colour exactly).
bool Shows(const QImage &Image, const QRect &Area, TColor Color, int Tolerance = 0) {
    const QColor C = ToQColor(Color);
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x) {
            const QColor P = Image.pixelColor(x, y);
            if (std::abs(P.red() - C.red()) <= Tolerance && std::abs(P.green() - C.green()) <= Tolerance &&
                std::abs(P.blue() - C.blue()) <= Tolerance)
                return true;
        }
    return false;
}

} // namespace

TEST(ViewsPage, WritesAPageWithBothBarsInLightAndDark) {
    const QString Folder = TestBinPath("/../pictures");
    ASSERT_TRUE(QDir().mkpath(Folder));
    for (const bool Dark : {false, true}) {
        ColoringManager()->Activate(Dark ? QStringLiteral("Tarnwick Dark") : QStringLiteral("Tarnwick Light"));
        ColoringManager()->Invalidate(true);
        ThemeMode Mode(Dark);
        TyViewsPage P(QStringLiteral("<?xml version=\"1.0\"?>\n"
                                     "<order xmlns:inv=\"urn:invoices\">\n"
                                     "  <inv:customer id=\"c7\">\n"
                                     "    <!-- the delivery address follows -->\n"
                                     "    <inv:address>12 Mill Lane</inv:adress>\n"
                                     "  </inv:customer>\n"
                                     "</order>"));
        P.AddMarker(5, 33, 44, TyXMLErrSeverity::errFatal,
                    QStringLiteral("The element type \"inv:address\" must be terminated by the matching end-tag "
                                   "\"</inv:address>\"."));
        P.AddMarker(3, 3, 17, TyXMLErrSeverity::errWarning, QStringLiteral("No schema is associated."));
        P.Caret(20, 5);
        P.ErrorBar->Open(P.Editor);
        TyXMLElementNavigator *N = P.Navigator;
        N->Open(P.NodeAt(20, 5));
        ASSERT_EQ(N->getElementCount(), 3);
        N->setActiveElement(1);
        MouseTo(N, ToQRect(N->getElementRectsNoSlash(2)).center());
        const QImage Image = Picture(&P.Page);
        ASSERT_TRUE(Image.save(
            Folder + (Dark ? QStringLiteral("/views-page-dark.png") : QStringLiteral("/views-page-light.png"))));

        // The navigator: the editor's background, the picked and the hot
        // segment highlighted, the names in the line-number colour.
        const QImage Bar = Picture(N);
        EXPECT_EQ(Bar.pixel(N->width() - 10, N->height() / 2),
                  ToQColor(EditorColoring()->getTextNormal()->getBackgroundColor()).rgb())
            << Dark;
        EXPECT_TRUE(Shows(Bar, ToQRect(N->getElementRectsNoSlash(1)), N->getUnfocusedSelectionBackgroundColor()));
        EXPECT_TRUE(Shows(Bar, ToQRect(N->getElementRectsNoSlash(2)), N->getHotBackgroundColor()));
        EXPECT_TRUE(
            Shows(Bar, ToQRect(N->getElementRects(0)), EditorColoring()->getLineNumber()->getForegroundColor(), 24))
            << Dark;
        // The error bar: the fatal error's icon and message on the theme's colours.
        const QImage Errors = Picture(P.ErrorBar);
        EXPECT_EQ(P.ErrorBar->getSeverityImageIndex(), 1);
        EXPECT_EQ(Errors.pixel(P.ErrorBar->getMarkupMarkerIconPoint() + IconInkPoint), IconInk[1]);
        EXPECT_EQ(Errors.pixel(P.ErrorBar->width() - 2, 1), ToQColor(Theme().ErrorBarBackground).rgb()) << Dark;
    }
    ColoringManager()->Activate(QStringLiteral("Tarnwick Light"));
    ColoringManager()->Invalidate(true);
}
