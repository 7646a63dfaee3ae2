// Folding of XML text: which lines fold, where a fold ends, what a folded row
// shows, and how folds open for the caret and for edits.
#include "Coloring/ColoringManager_y.h"
#include "EditorFixture.h"
#include "IO/MemoryStreams_y.h"
#include "Support/TestPaths.h"
#include "Support/ThemeMode.h"
#include "Windows/Editor/FoldingServices_y.h"
#include "Windows/Editor/Gutter_xT.h"
#include "XML/XMLFootprint_y.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QMouseEvent>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

const QString cDocument = QStringLiteral("<r>\n"          // 1
                                         "  <a>\n"        // 2
                                         "    <b/>\n"     // 3
                                         "  </a>\n"       // 4
                                         "  <c><d>\n"     // 5
                                         "    <e/>\n"     // 6
                                         "  </d>\n"       // 7
                                         "  </c>\n"       // 8
                                         "  <t>text\n"    // 9
                                         "  more</t>\n"   // 10
                                         "  <v>\n"        // 11
                                         "    <w/>more\n" // 12
                                         "    text</v>\n" // 13
                                         "</r>");         // 14

// An XML file type whose footprint knows where the root element is.
Ref<IyFiletype> XMLFiletype(const QString &Text) {
    const Ref<IyURL> url = New<CyURL>(QStringLiteral("file:///tmp/doc.xml"));
    return New<CyFiletype>(url, true, TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile,
                           TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), true, 3,
                           New<CyXMLFootprint>(url, true, New<CyStringBufferedInputStream>(Text),
                                               TyFiletypeDetectorOptionsType{}, TyXMLFootprintOptionsType::foFull));
}

struct TyFoldingFixture : TyEditorFixture {
    explicit TyFoldingFixture(const QString &Text) : TyEditorFixture(Text) {
        Editor->getMarkupDocument()->setFiletype(XMLFiletype(Text));
        Editor->setTextOptions(Editor->getTextOptions() + TxTextOption::toFolding);
        Folding = Editor->getFoldingService();
    }
    // "-" hidden, "F" folded, "v" visible, per line.
    QString Rows() {
        QString rows;
        for (int32_t l = 1; l <= Editor->getTextItems()->getCount(); ++l)
            rows += !Folding->getLineIsVisible(l) ? u'-' : Folding->getLineIsFolded(l) ? u'F' : u'v';
        return rows;
    }
    QString Leftover(int32_t L) {
        const int32_t at = Folding->GetFoldLeftover(L);
        return at > 0 ? Editor->getTextItems()->getItems(Folding->GetFoldEnd(L))->TextUTF16.getTailOfText(at)
                      : QStringLiteral("(none)");
    }
    Ref<IyFoldingService> Folding;
};

TEST(Folding, FoldableLinesAndFoldEnds) {
    TyFoldingFixture f(cDocument);
    const struct {
        int32_t L;
        int32_t End; // -1: not foldable
    } rows[] = {
        {1, 14},                              // the root closes on the last line
        {2, 4},   {3, -1},  {4, -1}, {5, 8},  // two nodes open: the fold ends where the outer one closes
        {6, -1},  {7, -1},  {8, -1}, {9, 10}, // an element and its text both stay open
        {11, 13}, {12, -1},                   // only a text run stays open, and it goes on below
        {14, -1},                             // the last line never folds
    };
    for (const auto &row : rows) {
        EXPECT_EQ(f.Folding->getLineIsFoldable(row.L), row.End != -1) << row.L;
        EXPECT_EQ(f.Folding->GetFoldEnd(row.L), row.End) << row.L;
    }
    EXPECT_EQ(f.Leftover(2), QStringLiteral("</a>"));
    EXPECT_EQ(f.Leftover(5), QStringLiteral("</c>"));
    EXPECT_EQ(f.Leftover(9), QStringLiteral("</t>"));
    EXPECT_EQ(f.Leftover(1), QStringLiteral("(none)")); // the fold reaches the last line
}

TEST(Folding, FoldHidesTheNodeAndUnfoldKeepsNestedFolds) {
    TyFoldingFixture f(cDocument);
    const Int64 rows = f.Editor->getTextList()->getTotalRowCount();
    f.Folding->FoldLine(9);
    f.Folding->FoldLine(1);
    EXPECT_EQ(f.Rows(), QStringLiteral("F-------------"));
    EXPECT_EQ(f.Editor->getTextList()->getTotalRowCount(), rows - 13);
    // The fold reaches the last line: it hides it and still shows the rest
    // of it behind the marker.
    EXPECT_EQ(f.Editor->getTextItems()->getItems(14)->TextUTF16.getTailOfText(
                  f.Editor->getTextItems()->getItems(1)->getFoldLeftover()),
              QStringLiteral("</r>"));
    f.Folding->UnfoldLine(1);
    EXPECT_EQ(f.Rows(), QStringLiteral("vvvvvvvvF-vvvv"));
    EXPECT_EQ(f.Editor->getTextList()->getTotalRowCount(), rows - 1);
    f.Folding->ToggleLine(9);
    EXPECT_EQ(f.Rows(), QStringLiteral("vvvvvvvvvvvvvv"));
    EXPECT_EQ(f.Editor->getTextList()->getTotalRowCount(), rows);
}

TEST(Folding, SelectionLeavesAndOpensFolds) {
    TyFoldingFixture f(cDocument);
    // The other end of the selection inside the region moves to the end of
    // the folded line.
    f.Select(1, 2, 3, 3);
    f.Folding->FoldLine(2);
    EXPECT_EQ(f.Selection(), (std::array<int32_t, 4>{1, 2, 6, 2}));
    // A caret put into a hidden line opens every fold that hides it.
    f.Folding->FoldLine(11);
    f.Folding->FoldLine(1);
    f.Select(2, 3, 2, 3);
    EXPECT_EQ(f.Rows(), QStringLiteral("vvvvvvvvvvF--v"));
    // Typing on the visible line of a fold opens that fold.
    f.Select(4, 11, 4, 11);
    f.Editor->ExecText(QStringLiteral(" "));
    EXPECT_EQ(f.Rows(), QStringLiteral("vvvvvvvvvvvvvv"));
}

TEST(Folding, FoldAllKeepsTheRootOpenAndUnfoldAllOpensEverything) {
    const QString text = QStringLiteral("<?xml version=\"1.0\"?>\n") + cDocument;
    TyFoldingFixture f(text);
    const Ref<IxMarkupPoint> none;
    ASSERT_TRUE(f.Folding->getCanExecute(TyFoldingOperation::foFoldDeep, TyFoldingSelection::fsAll, none));
    f.Folding->Execute(TyFoldingOperation::foFoldDeep, TyFoldingSelection::fsAll, none);
    EXPECT_EQ(f.Rows(), QStringLiteral("vvF--F---F-F--v"));
    f.Folding->Execute(TyFoldingOperation::foUnfoldDeep, TyFoldingSelection::fsAll, none);
    EXPECT_EQ(f.Rows(), QString(15, u'v'));
}

TEST(Folding, FoldAllWithoutAFoldableRootLineFoldsNothing) {
    // No root element at all, and a root element on the first line that
    // cannot fold: the walk up stops at line 1.
    for (const QString &text : {QStringLiteral("<!--a\nb-->\n<?pi\nx?>\n"), QStringLiteral("<r/>\n<!--a\nb-->\n")}) {
        TyFoldingFixture f(text);
        f.Folding->Execute(TyFoldingOperation::foFoldDeep, TyFoldingSelection::fsAll, nullptr);
        EXPECT_EQ(f.Rows(), QString(f.Editor->getTextItems()->getCount(), u'v')) << text.toStdString();
    }
}

TEST(Folding, FoldCurrentNodeAndEverythingInIt) {
    TyFoldingFixture f(cDocument);
    const Ref<IxMarkupPoint> inD = f.Editor->CreateMarkupPoint(5, 6);
    EXPECT_FALSE(f.Folding->getCanExecute(TyFoldingOperation::foFoldDeep, TyFoldingSelection::fsCurrent, inD));
    const Ref<IyFastIntegerClub> lines = f.Folding->GetFoldLines(inD);
    EXPECT_EQ(lines->getText(QStringLiteral(",")), QStringLiteral("1,5,6,"));
    f.Folding->Execute(TyFoldingOperation::foFoldDeep, TyFoldingSelection::fsCurrent,
                       f.Editor->CreateMarkupPoint(3, 5));
    EXPECT_EQ(f.Rows(), QStringLiteral("vvvvF---vvvvvv"));
}

// What the folding column of the gutter shows on a line.
enum class TyBox { None, Plus, Minus };

struct TyGutterFixture : TyFoldingFixture {
    explicit TyGutterFixture(const QString &Text) : TyFoldingFixture(Text) {
        Editor->setMarginOptions({TxMarginOption::moMarginVisible, TxMarginOption::moLineNumbers});
        for (const TxGutter::TyColumn &c : Editor->getGutter().as<TxGutter>()->ActiveColumns())
            if (c.Item.as<TxGutterFoldingItem>())
                Column = QRect(int(Editor->getCanvas()->Canvas2Window(TyPoint64{c.X0, 0}).X), 0, int(c.X1 - c.X0),
                               Editor->height());
        EXPECT_FALSE(Column.isEmpty());
    }
    // Other tests find the mouse where it was.
    ~TyGutterFixture() { QCursor::setPos(_Mouse); }
    // The folding cell of line L, in window coordinates.
    QRect Cell(int32_t L) {
        const Ref<IyYY> yy = Editor->getLineExtent(New<CyLine>(L));
        const Int64 top = Editor->getCanvas()->CanvasY2WindowY(yy->getT()->getY());
        return QRect(Column.left(), int(top), Column.width(), int(yy->getB()->getY() - yy->getT()->getY()));
    }
    // The mouse over the folding column, or over the text.
    void Hover(bool OverColumn) {
        const QPoint p = OverColumn ? Column.center() : QPoint(Editor->width() - 40, Editor->height() / 2);
        QCursor::setPos(Editor->mapToGlobal(p));
        // The editor learns where the mouse is from the move the window
        // system sends.
        QApplication::processEvents();
    }
    // The ink in the cell: the folded glyph points right (taller than wide),
    // the open one points down (wider than tall).
    static TyBox BoxIn(const QImage &Image, const QRect &Cell) {
        const QColor back = Image.pixelColor(Cell.topLeft());
        QRect ink;
        for (int y = Cell.top(); y <= Cell.bottom(); ++y)
            for (int x = Cell.left(); x <= Cell.right(); ++x) {
                const QColor c = Image.pixelColor(x, y);
                if (std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) +
                        std::abs(c.blue() - back.blue()) >
                    60)
                    ink |= QRect(x, y, 1, 1);
            }
        if (ink.isEmpty())
            return TyBox::None;
        return ink.height() > ink.width() ? TyBox::Plus : TyBox::Minus;
    }
    // A left click as the window system delivers it.
    void Click(QPoint At) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, At, Editor->mapToGlobal(At), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(Editor.get(), &event);
        }
    }
    // What the window shows now, after the pending paints.
    QImage OnScreen() {
        QApplication::processEvents();
        return Editor->screen()->grabWindow(Editor->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QRect Column;

private:
    const QPoint _Mouse = QCursor::pos();
};

TEST(Folding, GutterShowsAPlusBoxOnFoldedLinesAndMinusBoxesUnderTheMouse) {
    TyGutterFixture f(cDocument);
    f.Folding->FoldLine(5);
    f.Folding->FoldLine(11);
    for (const bool hover : {false, true}) {
        f.Hover(hover);
        const QImage image = f.Editor->grab().toImage();
        for (int32_t l = 1; l <= f.Editor->getLineCount(); ++l) {
            if (!f.Folding->getLineIsVisible(l))
                continue;
            const TyBox expected = f.Folding->getLineIsFolded(l)              ? TyBox::Plus
                                   : hover && f.Folding->getLineIsFoldable(l) ? TyBox::Minus
                                                                              : TyBox::None;
            EXPECT_EQ(TyGutterFixture::BoxIn(image, f.Cell(l)), expected) << "line " << l << " hover " << hover;
        }
    }
}

TEST(Folding, ClickOnTheBoxFoldsAndRepaintsEveryRowBelow) {
    // Without and with the view scrolled down to the region.
    for (const int32_t above : {0, 40}) {
        QString text;
        for (int32_t i = 0; i < above; ++i)
            text += QStringLiteral("<!-- %1 -->\n").arg(i);
        TyGutterFixture f(text + cDocument);
        const int32_t a = above + 2; // the line of <a>, whose node ends two lines below
        // The caret inside the region.
        f.Select(5, a + 1, 5, a + 1);
        const QImage before = f.OnScreen();
        f.Click(f.Cell(a).center());
        EXPECT_TRUE(f.Folding->getLineIsFolded(a)) << above;
        EXPECT_FALSE(f.Folding->getLineIsVisible(a + 1)) << above;
        EXPECT_EQ(f.Editor->getLine(), a);
        const QImage shown = f.OnScreen();
        EXPECT_NE(shown, before) << above;
        // A full repaint of the window shows nothing else.
        f.Editor->update();
        EXPECT_EQ(shown, f.OnScreen()) << above;
        EXPECT_EQ(TyGutterFixture::BoxIn(shown, f.Cell(a)), TyBox::Plus) << above;
    }
}

// Pictures of folded regions with their boxes, the mouse over the folding
// column, in both themes, written for a person to look at.
TEST(Folding, RendersFoldedRegions) {
    for (const bool dark : {false, true}) {
        ColoringManager()->Activate(dark ? QStringLiteral("Tarnwick Dark") : QStringLiteral("Tarnwick Light"));
        ColoringManager()->Invalidate(true);
        ThemeMode mode(dark);
        TyGutterFixture f(cDocument);
        f.Folding->FoldLine(2);
        f.Folding->FoldLine(5);
        f.Folding->FoldLine(9);
        f.Hover(true);
        const QImage image = f.Editor->grab().toImage();
        const QString folder = TestBinPath("/../pictures");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(image.save(folder + (dark ? QStringLiteral("/folding-dark.png") : QStringLiteral("/folding.png"))));
    }
    ColoringManager()->Activate(QStringLiteral("Tarnwick Light"));
    ColoringManager()->Invalidate(true);
}

} // namespace
