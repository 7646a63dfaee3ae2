// The error label under an expression field: icon and text by severity (an
// OK message's count without its period), its painting with and without
// icons, its tooltip, and a height that follows the font once it is shown.
#include "Drawing/SVGImageList_y.h"
#include "Windows/Views/XMLErrorLabel_y.h"
#include "Windows/Views/XMLErrorTreeView_y.h"
#include "XMLProcessor/XMLErr_y.h"

#include <gtest/gtest.h>

namespace {

// How many pixels of the error icon's red lie in the columns [From, To).
int RedInColumns(const QImage &Image, int From, int To) {
    // To may lie past the right edge, as the loop stops at the image's width as well. Blue is not
    // looked at, so the count suits a picture whose only strong red comes from the icon.
    int Count = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = From; X < To && X < Image.width(); ++X)
            if (QColor(Image.pixel(X, Y)).red() > 180 && QColor(Image.pixel(X, Y)).green() < 90)
                ++Count;
    return Count;
}

// One label serves the whole table, so each Open must replace the icon and text the case before
// left behind. Errors, fatal errors and terminations share image 1, a warning has image 0, and -1
// means no image. errOk keeps its text as given: "3x" stays "3x", while "Note" becomes "Note.".
TEST(XMLErrorLabel, IconAndTextFollowTheSeverity) {
    const struct {
        TyXMLErrSeverity Severity;
        const char *Reason, *Shown;
        int Icon;
    } Cases[] = {
        {TyXMLErrSeverity::errError, "Unexpected token", "Unexpected token.", 1},
        {TyXMLErrSeverity::errFatal, "Stopped", "Stopped.", 1},
        {TyXMLErrSeverity::errTermination, "Ended", "Ended.", 1},
        {TyXMLErrSeverity::errWarning, "Slow", "Slow.", 0},
        {TyXMLErrSeverity::errInfo, "Note", "Note.", -1},
        {TyXMLErrSeverity::errOk, "3x", "3x", -1},
    };
    TyXMLErrorLabel Label;
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Reason);
        Label.Open(New<CyXMLErr>(QLatin1String(Case.Reason), Case.Severity));
        EXPECT_EQ(Label.getSeverityImageIndex(), Case.Icon);
        EXPECT_EQ(Label.getText(), QLatin1String(Case.Shown));
    }
    // Close has to undo the last case's text, "3x", which would otherwise stay readable.
    Label.Close();
    EXPECT_EQ(Label.getSeverityImageIndex(), -1);
    EXPECT_EQ(Label.getText(), QString());
}

TEST(XMLErrorLabel, TheErrorIconIsPaintedOnlyWithAnImageListAndForAnError) {
    TySVGImageList Images;
    Images.setSize(16, 16);
    AddXMLErrorSeverityImages(Images);
    QWidget Host;
    Host.resize(300, 40);
    // Host owns the label as its parent and deletes it, so the test must not.
    auto *Label = new TyXMLErrorLabel(&Host);
    Label->setGeometry(0, 0, 300, 24);
    Host.show();
    const struct {
        const char *Name;
        TySVGImageList *Images;
        TyXMLErrSeverity Severity;
        bool Red;
    } Cases[] = {
        {"an error with icons", &Images, TyXMLErrSeverity::errError, true},
        {"an error without icons", nullptr, TyXMLErrSeverity::errError, false},
        {"a message with icons", &Images, TyXMLErrSeverity::errInfo, false},
    };
    // The image list is switched on the same label between cases, so the second case also shows
    // that passing null takes the icons away again.
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Label->setSeverityImages(Case.Images);
        Label->Open(New<CyXMLErr>(QStringLiteral("iiii"), Case.Severity));
        const QImage Picture = Label->grab().toImage();
        // Columns 0 to 17 take in a 16-pixel icon set in by up to two pixels. Without icons the
        // text may start there, and it must not yield more than 20 red pixels.
        EXPECT_EQ(RedInColumns(Picture, 0, 18) > 20, Case.Red);
    }
}

TEST(XMLErrorLabel, TheHeightFollowsTheFontOnceTheWindowExists) {
    QWidget Host;
    auto *Label = new TyXMLErrorLabel(&Host);
    Label->setGeometry(0, 0, 200, 5);
    Label->AdjustHeight();
    EXPECT_EQ(Label->height(), 5) << "no window yet";
    Host.show();
    // Nothing calls AdjustHeight between the show and this line: showing the host must itself have
    // changed the height from 5.
    const int Shown = Label->height();
    // The room around one line of text is 8 units with the 3D frame and 6 without, scaled to the
    // screen's DPI before it is added to the character height.
    EXPECT_EQ(Shown, Label->getCanvasCharHeight() + Label->AdjustDPIValue(Label->getCtl3D() ? 8 : 6));
    // The doubling needs a font sized in points, since pointSize() gives -1 for one sized in
    // pixels.
    QFont Bigger = Label->font();
    Bigger.setPointSize(Bigger.pointSize() * 2);
    Label->setFont(Bigger);
    EXPECT_GT(Label->height(), Shown);
}

} // namespace
