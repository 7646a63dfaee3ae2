// One picture of an editor with a selection, a bookmark, the matching-tag
// underline and the caret, written as a PNG file to look at.
#include "Coloring/ColoringTestSupport.h"
#include "Drawing/Colors_y.h"
#include "EditorFixture.h"
#include "Support/TestPaths.h"
#include "Windows/Editor/Caret_y.h"
#include "Windows/Editor/EditorXMLExpert_xT.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

// The picture shows the colours of the light scheme, not the fallbacks of
// categories that no scheme has filled.
class EditorRenderTest : public TyDefaultSchemeFixture {};

TEST_F(EditorRenderTest, SelectionBookmarkMatchingTagAndCaretInOnePicture) {
    QString text = QStringLiteral("<?xml version=\"1.0\"?>\n<catalog>\n");
    for (int i = 1; i <= 8; ++i)
        text += QStringLiteral("  <book id=\"b%1\">\n    <title>Title %1</title>\n  </book>\n").arg(i);
    text += QStringLiteral("</catalog>");
    TyEditorFixture fixture(text);
    TxEditor *editor = fixture.Editor.get();
    editor->setMarginOptions({TxMarginOption::moLineNumbers, TxMarginOption::moMarginVisible});
    editor->setAlwaysUseFocusedSelectionColor(true);

    // A bookmark on line 6, a selection over two titles, the caret in the
    // name of <book> on line 3.
    fixture.Select(1, 6, 1, 6);
    editor->getMarkupSelection()->CreateBookmark(1);
    fixture.Select(5, 3, 25, 7);
    const Ref<IxEditorXMLExpert> expert = editor->getXMLExpert();
    expert->Show(3, 5);

    QImage image = editor->grab().toImage().convertToFormat(QImage::Format_RGB32);
    {
        QPainter painter(&image);
        const Ref<TxCanvas> canvas = New<TxCanvas>(New<TxDC>(&painter));
        canvas->setXOffset(editor->getCanvas()->getXOffset());
        canvas->setYOffset(editor->getCanvas()->getYOffset());
        expert->Paint(canvas);
        // The bar at the caret's cell, drawn as the paint event draws it.
        const Ref<IyXYXY> cell = editor->getLineRowOffsetExtent(editor->getSelectionCaret());
        const Ref<CySimpleCaret> caret = New<CySimpleCaret>(editor->getCanvas(), 0x000000, nullptr);
        caret->Show(0x000000, TyPoint{int32_t(cell->getLT()->getX()->getX()), int32_t(cell->getLT()->getY()->getY())},
                    editor->getCharHeight());
        caret->Paint(&painter);
        caret->Hide();
    }
    const QString folder = TestBinPath("/../pictures");
    QDir().mkpath(folder);
    ASSERT_TRUE(image.save(folder + QStringLiteral("/editor.png")));

    // The underline is in the name colour; the text area shows the selection.
    const TyPoint u = editor->getCanvas()->Canvas2Window(expert.as<TxEditorXMLExpert>()->getHeadPoint1());
    EXPECT_EQ(FromQColor(image.pixelColor(u.X, u.Y)), ColorToRGB(expert.as<TxEditorXMLExpert>()->getColorForeground()));
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    EXPECT_GE(colours.size(), 4u);
}
