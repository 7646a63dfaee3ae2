// A sample window painted through the canvas (text with whitespace marks and
// underlines, enabled and disabled SVG icons, captions) and a task dialog,
// rendered in the light and the dark theme into PNG files for a person to
// look at.
#include "Drawing/SVGImageList_y.h"
#include "Drawing/ThemeColors_y.h"
#include "DrawingTestSupport.h"
#include "Platform/TaskDialog/TaskDialog.h"
#include "Support/TestPaths.h"

#include <QDir>
#include <QPaintEvent>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Both icons are drawn in #242424, the colour the image list replaces with the theme's enabled or
// disabled one. A shape in another colour would look the same in both themes.
const char *const IconSources[] = {
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\"><path d=\"M3 1h7l3 3v11H3z\" fill=\"none\" "
    "stroke=\"#242424\" stroke-width=\"1.5\"/><path d=\"M5 7h6M5 10h6M5 13h4\" stroke=\"#242424\"/></svg>",
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\"><circle cx=\"8\" cy=\"8\" r=\"6\" fill=\"none\" "
    "stroke=\"#242424\" stroke-width=\"2\"/><path d=\"M8 4v5l3 2\" stroke=\"#242424\" stroke-width=\"1.5\" "
    "fill=\"none\"/></svg>",
};

// Nothing is drawn until a paint event arrives, which grab() in Render causes. The theme is read
// anew in each paint, so the same code gives the light and the dark picture.
class TySampleWindow : public QWidget {
public:
    TySampleWindow() {
        resize(420, 230);
        _DC = New<TxWindowDC>(this);
        _Canvas = New<TxCanvas>(_DC);
        TySVGImageList plain;
        for (const char *source : IconSources)
            plain.AddSVG(QString::fromLatin1(source));
        // Add turns the two plain sources into an enabled and a disabled copy of each.
        _Icons.Add(plain);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        // Declared after the painter, so it is destroyed first and ends the canvas's paint while
        // the painter is still alive.
        TxCanvasPaint paint(_Canvas.get(), {}, true, &painter);
        const TyThemeColors &t = Theme();
        _Canvas->DrawRect(TyRect{0, 0, width(), height()}, t.Window);
        TyFont font = TestFont();
        font.Color = t.WindowText;
        _Canvas->getFont()->setFont(font);

        // A line with visible whitespace, drawn at its measured positions.
        _Canvas->setIsWhitespaceVisible(true);
        // The appended null character is counted by size(), so it is measured and passed to the
        // drawing along with the rest.
        const QString line = QStringLiteral("<item\tname=\"a b\"/>") + QChar(u'\0');
        TyArrayOfInteger dXs;
        TyArrayOfInt64 Xs;
        _Canvas->TextExtent(line.constData(), int32_t(line.size()), 4, dXs, Xs);
        // The positions are measured in 64 bits, but DrawText takes 32-bit ones, so they are
        // copied over.
        TyArrayOfInteger rights(Xs.begin(), Xs.end());
        // Entry i of the positions is the width of the first i characters. Entry 0 stands before
        // the text, so both arrays are passed from entry 1, the first character's.
        _Canvas->DrawText(TyPoint{10, 10}, line.constData(), int32_t(line.size()), &dXs[1], &rights[1]);
        _Canvas->setIsWhitespaceVisible(false);

        // The three underlines under a line of text.
        const QString words = QStringLiteral("error warning link");
        _Canvas->TextExtent(words.constData(), int32_t(words.size()), 4, dXs, Xs);
        rights.assign(Xs.begin(), Xs.end());
        _Canvas->DrawText(TyPoint{10, 36}, words.constData(), int32_t(words.size()), &dXs[1], &rights[1]);
        // One pixel below the text, whose top is at 36.
        const int32_t baseline = 36 + _Canvas->getFontHeight() + 1;
        _Canvas->getPen()->setColor(0x0000FF);
        // The indexes follow the words: "error" ends at entry 5, "warning" runs from 6 to 13 and
        // "link" from 14 to 18. Changing the text means changing these indexes as well.
        _Canvas->DrawWavyUnderline(TyPoint{10, baseline}, rights[5]);
        _Canvas->getPen()->setColor(0x00A5FF);
        _Canvas->DrawDottedUnderline(TyPoint{10 + rights[6], baseline}, rights[13] - rights[6]);
        _Canvas->getPen()->setColor(t.HotLight);
        _Canvas->DrawSolidUnderline(TyPoint{10 + rights[14], baseline}, rights[18] - rights[14]);

        // Icons in both states, in the theme's colours.
        _Icons.Adjust(t.SmallImageEnabled, t.SmallImageDisabled, 16);
        for (int i = 0; i < 2; ++i) {
            _Canvas->DrawSVGIcon(&_Icons, 10 + 24 * i, 70, i, true);
            _Canvas->DrawSVGIcon(&_Icons, 70 + 24 * i, 70, i, false);
        }

        // A caption with accelerators, a shortened text and a wrapped one.
        _Canvas->DrawTextWithAccelerator(TyRect{130, 68, 400, 88}, QC(u"&File  &Edit  &View"), 19, true, true,
                                         TxCanvasHorzAlign::haLeft, TxCanvasVertAlign::vaCenter);
        const QString path = QStringLiteral("/home/user/projects/tarnwick/samples/catalogue.xml");
        // The box is 250 pixels wide, too narrow for a path of 50 characters in this font, so the
        // shortening really takes place.
        _Canvas->DrawTextWithEllipsis(TyRect{10, 100, 260, 120}, path.constData(), int32_t(path.size()),
                                      TxCanvasHorzAlign::haLeft, TxCanvasVertAlign::vaTop, 1, 2);
        _Canvas->getPen()->setColor(t.WindowFrame);
        _Canvas->getBrush()->setColor(t.BtnFace);
        // The filled frame has to come before the wrapped text, which lies inside it and would
        // otherwise be painted over.
        _Canvas->DrawRect(TyRect{8, 128, 412, 222});
        const QString text = QStringLiteral("Wrapped text breaks between words within its width; "
                                            "a second paragraph follows.\nSecond paragraph.");
        _Canvas->DrawWrappedText(TyRect{14, 132, 406, 220}, text.constData(), int32_t(text.size()), true);
    }

private:
    Ref<TxWindowDC> _DC;
    Ref<TxCanvas> _Canvas;
    TySVGImageList _Icons;
};

struct TyShot {
    QImage Image;
    QColor DialogBackground;
};

// The window and the dialog are built anew on each call, so both take the theme in force at that
// moment.
TyShot Render() {
    TySampleWindow sample;
    const QImage window = sample.grab().toImage();
    TyTaskDialogConfig config;
    config.WindowTitle = QStringLiteral("Tarnwick");
    config.MainInstruction = QStringLiteral("Save the changes to catalogue.xml?");
    config.Content = QStringLiteral("The document has changed since it was last saved.");
    config.Icon = TyTaskDialogIcon::Warning;
    config.Buttons = {{6, QStringLiteral("&Save")}, {7, QStringLiteral("Do&n't save")}, {2, QStringLiteral("Cancel")}};
    TyTaskDialogWindow dialog(config);
    dialog.adjustSize();
    const QImage box = dialog.grab().toImage();
    // As wide as the wider picture and high enough for both with a gap of 8 pixels, through which
    // the workbench colour shows.
    QImage shot(std::max(window.width(), box.width()), window.height() + box.height() + 8,
                QImage::Format_ARGB32_Premultiplied);
    shot.fill(ToQColor(Theme().WorkbenchBackground));
    QPainter p(&shot);
    p.drawImage(0, 0, window);
    p.drawImage(0, window.height() + 8, box);
    // The painter has to let go of the image before it is copied into the result.
    p.end();
    // The dialog's background is sampled from its own picture near the corner, clear of its text
    // and icon.
    return TyShot{shot, box.pixelColor(1, 1)};
}

int DistinctColours(const QImage &Image) {
    // Every second pixel in both directions is enough for a rough count and reads about a quarter
    // of the image.
    QSet<QRgb> colours;
    for (int y = 0; y < Image.height(); y += 2)
        for (int x = 0; x < Image.width(); x += 2)
            colours.insert(Image.pixel(x, y));
    return int(colours.size());
}

QString ShotPath(const char *Name) {
    // The folder lies beside the test binary's own: /build/bin becomes /build/screenshots. mkpath
    // also succeeds when the folder already exists.
    const QString dir = TestBinPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return QDir::cleanPath(dir + QLatin1Char('/') + QLatin1String(Name));
}

} // namespace

TEST(ScreenshotTest, SampleWindowAndTaskDialogInLightAndDark) {
    const TyShot light = Render();
    ASSERT_TRUE(light.Image.save(ShotPath("Drawing-light.png")));
    // A blank picture, or one with the theme's flat fills alone, would stay at a few colours;
    // smoothed text and icons bring many more.
    EXPECT_GT(DistinctColours(light.Image), 8);
    // Declared outside the block, so the picture outlives the dark scope and can be compared with
    // the light one.
    TyShot dark;
    {
        TyDarkModeScope scope(true);
        dark = Render();
        ASSERT_TRUE(dark.Image.save(ShotPath("Drawing-dark.png")));
        // The task dialog follows the dark palette.
        EXPECT_EQ(FromQColor(dark.DialogBackground), Theme().BtnFace);
    }
    EXPECT_GT(DistinctColours(dark.Image), 8);
    // The pixel at (2, 2) lies in the sample window's plain background, left of and above the text
    // that starts at 10.
    EXPECT_NE(light.Image.pixelColor(2, 2), dark.Image.pixelColor(2, 2));
}
