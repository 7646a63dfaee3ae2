// The editor's layout: rows of wrapped, tabbed and folded lines, document
// positions to canvas cells and back, the rows the window shows, and the
// lines the active indentation guide runs along.
#include "../../Text/MarkupTestSupport.h"
#include "Drawing/Canvas_xT.h"
#include "Drawing/DC_xT.h"
#include "Text/MarkupSelection_xI.h"
#include "Windows/Editor/EditorLayout_y.h"
#include "Windows/Editor/WRAP_Values_y.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include <functional>

namespace {

// Has to be wide enough to wrap at 300 pixels, and at least 130 characters long, because the
// scrolling test cuts pieces of up to that length from it.
const QString cLayoutLongLine = QStringLiteral(
    "lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut "
    "labore et dolore magna aliqua ut enim ad minim veniam quis nostrud exercitation");

// Options not passed keep their defaults, so a call with only text options also turns the margin's
// guides off.
TyEditorOptions LayoutOptions(TxTextOptions Text, TxMarginOptions Margin = {}) {
    TyEditorOptions options;
    options.TextOptions = Text;
    options.MarginOptions = Margin;
    return options;
}

// The window a layout is laid out in, without an editor: a canvas on an
// image and a text area that scrolls wherever it is told.
struct TyLayoutWindow final : TyEditorLayoutWindow {
    TyLayoutWindow(int Width, int Height) : Width(Width), Height(Height), Painter(&Image) {
        Canvas = New<TxCanvas>(New<TxDC>(&Painter));
        // The system's fixed-pitch font differs between machines, and with it the number of rows a
        // text wraps to. Tests therefore compare the long line's rows with another count, or with
        // one row, and name no exact number.
        TyFont font;
        font.Name = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
        font.Height = -13;
        Canvas->getFont()->setFont(font);
    }
    Ref<IxCanvas> getCanvas() override { return Canvas; }
    Int64 getClientWidth() override { return Width; }
    Int64 getClientHeight() override { return Height; }
    Int64 getWindowLeft() override { return Left; }
    Int64 getWindowTop() override { return Top; }
    // Takes any position, without limiting it to a scroll range, so getWindowLeft and getWindowTop
    // answer exactly what the layout last asked for.
    void ScrollHorzTo(Int64 X) override { Left = X; }
    void ScrollVertTo(Int64 Y) override { Top = Y; }
    TyResolution getResolution() override { return {96, 96, 1}; }
    int Width, Height;
    Int64 Left = 0, Top = 0;
    // Members are built in the order they are declared, so the image must stand before the painter
    // that opens on it, and the canvas after both; they are destroyed in reverse. Its 16 by 16
    // pixels have no bearing on the text area, whose size is Width and Height.
    QImage Image{16, 16, QImage::Format_RGB32};
    QPainter Painter;
    Ref<TxCanvas> Canvas;
};

struct TyLayoutCase {
    const char *Name;
    QString Text;
    TxTextOptions Options;
    // Counted in widths of a space, not in pixels.
    int32_t TabWidth = 4;
    int Width = 300;
    // Folds, outermost last: the line and the last line it hides.
    std::vector<std::pair<int32_t, int32_t>> Folds = {};
};

// Tests pick cases by index: 0 unwrapped, 1 wrapped, 2 narrow, 5 folded, 7 folded twice. Add new
// cases at the end, or those tests run on the wrong text.
std::vector<TyLayoutCase> LayoutCases() {
    using enum TxTextOption;
    const QString xml = QStringLiteral("<r>\n  <a>\n\t<b>one two</b>\n  </a>\n  <c>") + cLayoutLongLine +
                        QStringLiteral("</c>\n</r>");
    return {
        {"unwrapped", cLayoutLongLine + u'\n' + cLayoutLongLine.left(20), {}},
        {"wrapped", cLayoutLongLine + QStringLiteral("\nshort\n") + cLayoutLongLine, {toTextWrap}},
        {"wrapped narrow", cLayoutLongLine, {toTextWrap}, 4, 120},
        {"wrapped tabs",
         QStringLiteral("\ta\tbb\tccc\t") + cLayoutLongLine + QStringLiteral("\n\t\t\tx"),
         {toTextWrap},
         8},
        {"wrapped whitespace shown", QStringLiteral("a\tb ") + cLayoutLongLine, {toTextWrap, toWhitespaceVisible}},
        {"folded", xml, {toFolding}, 4, 300, {{2, 4}}},
        {"folded and wrapped", xml, {toFolding, toTextWrap}, 4, 300, {{2, 4}}},
        {"folded twice", xml, {toFolding}, 4, 300, {{2, 4}, {1, 6}}},
    };
}

// A layout of the case's text, options and folds, its rows counted.
struct TyLayoutFixture {
    // The layout owns the window through the unique_ptr, and the raw pointer beside it is for the
    // tests to reach the canvas and the height. Document and Window must be declared before
    // Layout, which is built from both.
    explicit TyLayoutFixture(const TyLayoutCase &Case, int Height = 300)
        : Document(markuptest::Doc(Case.Text)), Window(new TyLayoutWindow(Case.Width, Height)),
          Layout(Document, std::unique_ptr<TyEditorLayoutWindow>(Window)) {
        // The canvas has its own whitespace switch, so it is set along with the layout's option
        // and before anything is measured.
        Window->Canvas->setIsWhitespaceVisible(Case.Options.contains(TxTextOption::toWhitespaceVisible));
        Layout.setOptions(LayoutOptions(Case.Options));
        Layout.setTabWidth(Case.TabWidth);
        Layout.MeasureFont(true);
        Layout.CalcAllRowCount(false, true);
        // A fold hides its lines' rows, as the folding service does.
        for (const auto &[L, Last] : Case.Folds)
            for (int32_t i = L + 1; i <= Last; ++i)
                Items()->getItems(i)->setRowCount(0);
        // Run again so that the total takes in the zeros, which this pass leaves in place.
        Layout.CalcAllRowCount(false, true);
    }
    Ref<IxTextItems> Items() { return Document->getTextList()->getTextItems(); }
    // 0 for a line hidden by a fold, otherwise at least 1.
    int32_t Rows(int32_t L) { return Items()->getItems(L)->getRowCount(); }
    Ref<TxMarkupDocument> Document;
    TyLayoutWindow *Window;
    TyEditorLayout Layout;
};

TEST(EditorLayout, EveryShownPositionMapsToItsCellAndBack) {
    for (const TyLayoutCase &c : LayoutCases()) {
        SCOPED_TRACE(c.Name);
        TyLayoutFixture f(c);
        const Ref<IyLineMapper> mapper = f.Layout.getLineMapper();
        const Ref<IxTextItems> items = f.Items();
        Int64 rows = 0;
        for (int32_t L = 1; L <= items->getCount(); ++L) {
            // Hidden lines add 0 and are then skipped, as they have no cells of their own to map.
            rows += f.Rows(L);
            if (f.Rows(L) == 0)
                continue;
            const int32_t count = items->getItems(L)->TextUTF16.Count;
            // Goes one past the last character, the caret's place at the line's end: "short" is
            // tried at columns 1 to 6.
            for (int32_t C = 1; C <= count + 1; ++C) {
                const Ref<IyLineRowOffset> lro = mapper->MarkupPoint2LineRowOffset(f.Layout.CreateMarkupPoint(C, L));
                const Ref<IyXYXY> cell = f.Layout.getLineRowOffsetExtent(lro);
                // Hit-tests the cell's top left corner. Where a line wraps, the end of one row and
                // the head of the next are the same place in the text, so both directions must
                // choose the same row.
                const Ref<IyLineRowOffset> back = f.Layout.MapXY2LineRowOffset(cell->getLT());
                // An assertion that ends the test, since one wrong offset would otherwise be
                // reported again for the positions after it.
                ASSERT_TRUE(back->IsSameAsObject(lro)) << L << ":" << C << " " << lro->getToStr().toStdString()
                                                       << " came back as " << back->getToStr().toStdString();
                const Ref<IxMarkupPoint> point = mapper->LineRowOffset2MarkupPoint(back);
                ASSERT_EQ(point->getL(), L);
                ASSERT_EQ(point->getC(), C);
                // The row's band holds the cell.
                const Ref<IyYY> band = f.Layout.getLineRowExtent(lro->getLineRow());
                EXPECT_EQ(cell->getLT()->getY()->getY(), band->getT()->getY());
                EXPECT_EQ(cell->getRB()->getY()->getY(), band->getB()->getY());
            }
        }
        // The total the layout keeps must equal the sum over the lines, with folded ones counted
        // as 0.
        EXPECT_EQ(rows, f.Layout.getTextList()->getTotalRowCount());
    }
}

TEST(EditorLayout, WrappedRowsFitTheTextAreaAndUnwrappedLinesTakeOne) {
    for (const TyLayoutCase &c : LayoutCases()) {
        SCOPED_TRACE(c.Name);
        TyLayoutFixture f(c);
        const bool wrap = c.Options.contains(TxTextOption::toTextWrap);
        const Int64 width = c.Width;
        const Ref<IxTextItems> items = f.Items();
        for (int32_t L = 1; L <= items->getCount(); ++L) {
            if (f.Rows(L) == 0)
                continue;
            Ref<IyWrapInfo> info;
            // Asks for offsets 0 to the line's length, so that the heads and tails cover the whole
            // line and can be compared with its row count.
            f.Layout.LineExtentWrap(New<CyLine>(L), 0, items->getItems(L)->TextUTF16.Count, info);
            ASSERT_EQ(int32_t(info->getOffsetHeads()->size()), f.Rows(L)) << L;
            if (!wrap) {
                EXPECT_EQ(f.Rows(L), 1) << L;
                continue;
            }
            // A row's last character ends inside the text area.
            for (int32_t r = 0; r < f.Rows(L); ++r) {
                // Head is the offset of the row's first character and tail the one after its last.
                const Int64 tail = (*info->getOffsetTails())[size_t(r)];
                const Int64 head = (*info->getOffsetHeads())[size_t(r)];
                if (tail > head) {
                    // Widths are indexed one higher than positions: for a row from 0 to 5 the last
                    // character starts at X(4) and is dX(5) wide. An empty row is left out, as
                    // tail - 1 would lie before its head.
                    EXPECT_LE(info->X(tail - 1) + info->dX(tail), width) << L << ":" << r;
                }
            }
        }
    }
    // The long line of the wrapped case does not fit one row; at a third of
    // the width it takes more.
    TyLayoutFixture wide(LayoutCases()[1]), narrow(LayoutCases()[2]);
    EXPECT_GT(wide.Rows(1), 1);
    EXPECT_GT(narrow.Rows(1), wide.Rows(1));
    // Unwrapped, the widest line measured is the scroll range's lower bound.
    TyLayoutFixture flat(LayoutCases()[0]);
    Ref<IyWrapInfo> info;
    // The line has to be measured first, because the longest width is known only from lines
    // already measured.
    flat.Layout.LineExtentWrap(New<CyLine>(1), 0, cLayoutLongLine.size(), info);
    EXPECT_GE(flat.Layout.getLongestLineWidth(), flat.Layout.TextExtentWidth(cLayoutLongLine));
}

TEST(EditorLayout, TabsAdvanceToTheNextStopOfTheTabWidth) {
    TyLayoutFixture f({"one line", QStringLiteral("x"), {}});
    TyEditorLayout &layout = f.Layout;
    // Tab stops lie at multiples of the tab width times this.
    const int32_t space = layout.TextExtentWidth(QStringLiteral(" "));
    ASSERT_GT(space, 0);
    for (int32_t tab : {1, 4, 8}) {
        layout.setTabWidth(tab);
        const int32_t a = layout.TextExtentWidth(QStringLiteral("a"));
        // With a space and an "a" both 8 pixels wide and a tab width of 4, the stop is at 32 and
        // "a\t" measures 32. With a tab width of 1 the "a" already reaches the stop at 8, so the
        // tab goes on to the next: (8 / 8 + 1) * 8 = 16.
        struct {
            QString Text;
            int32_t Width;
        } cases[] = {
            {QStringLiteral("\t"), tab * space},
            {QStringLiteral("\t\t"), 2 * tab * space},
            // A character before the tab that stays short of the stop.
            {QStringLiteral("a\t"), a < tab * space ? tab * space : (a / (tab * space) + 1) * tab * space},
        };
        for (const auto &c : cases)
            EXPECT_EQ(layout.TextExtentWidth(c.Text), c.Width) << tab << " " << c.Text.size();
    }
}

TEST(EditorLayout, FoldedLinesLieOnTheRowOfTheirFold) {
    TyLayoutFixture f(LayoutCases()[5]);
    // Line 2 folds lines 3 and 4 away.
    ASSERT_EQ(f.Rows(3), 0);
    ASSERT_EQ(f.Rows(4), 0);
    const TyLineTopBottom fold = f.Layout.LineExtentOf(2);
    // A hidden line has no rows, yet asking for its extent must give a usable band, that of the
    // fold's line, and not an empty one.
    for (int32_t L : {3, 4}) {
        EXPECT_EQ(f.Layout.LineExtentOf(L).T, fold.T) << L;
        EXPECT_EQ(f.Layout.LineExtentOf(L).B, fold.B) << L;
    }
    // The row below the fold is line 5's.
    const Ref<IyLineRow> below = f.Layout.getLineMapper()->Y2LineRow(New<CyY>(fold.B));
    EXPECT_TRUE(below->IsSameAsObject(MakeLineRow(5, 0)));
    EXPECT_TRUE(f.Layout.getIsRowMapped());
    // Folding the root leaves one row: the last unfolded one is line 1's.
    TyLayoutFixture root(LayoutCases()[7]);
    EXPECT_EQ(root.Layout.getTextList()->getTotalRowCount(), 1);
    EXPECT_TRUE(root.Layout.getLastUnfoldedLineRow()->IsSameAsObject(MakeLineRow(1, 0)));
    // Unwrapped and unfolded, rows are not counted per line.
    TyLayoutFixture flat(LayoutCases()[0]);
    EXPECT_FALSE(flat.Layout.getIsRowMapped());
}

TEST(EditorLayout, TheActiveGuideRunsAlongTheLinesThatKeepTheCaretLinesIndentation) {
    TyLayoutFixture f({"indented",
                       QStringLiteral("<r>\n"          // 1
                                      "  <a>\n"        // 2
                                      "    <b/>\n"     // 3
                                      "    <c>x</c>\n" // 4
                                      "  </a>\n"       // 5
                                      "</r>"),         // 6
                       {}});
    TyEditorLayout &layout = f.Layout;
    // The guides must be switched on, as the fixture sets text options only and no guide is given
    // without this one.
    layout.setOptions(LayoutOptions({}, {TxMarginOption::moIndentGuides}));
    const QString step = QStringLiteral("  ");
    // Pixels of one indentation step, here two spaces.
    const int32_t I = layout.IndentationWidth(step);
    ASSERT_GT(I, 0);
    struct {
        int32_t Line, First, Last, X;
    } cases[] = {
        {3, 3, 4, I},                // the two lines four spaces in
        {4, 3, 4, I}, {2, 2, 5, 0},  // down to the end tag two spaces in
        {5, 2, 5, 0}, {1, 0, -1, 0}, // no indentation: no guide
    };
    for (const auto &c : cases) {
        const TyEditorLayout::TyActiveGuide guide = layout.ActiveGuide(step, c.Line, false);
        EXPECT_EQ(guide, (TyEditorLayout::TyActiveGuide{c.First, c.Last, c.X})) << c.Line;
    }
    // A selection, or guides turned off, shows none.
    EXPECT_EQ(layout.ActiveGuide(step, 3, true), TyEditorLayout::TyActiveGuide{});
    layout.setOptions({});
    EXPECT_EQ(layout.ActiveGuide(step, 3, false), TyEditorLayout::TyActiveGuide{});
}

// Replaces columns C1..C2 of line L with Text, as one edit the layout is told
// of; its answer, whether rows moved.
bool EditLine(TyLayoutFixture &F, int32_t L, int32_t C1, int32_t C2, const QString &Text) {
    // Identity and row count must be read before the text is set: the edit gives the line a new
    // identity, and the layout needs the old one to find what it kept.
    const Int64 oldID = F.Items()->getItems(L)->UniqueID;
    const Int64 oldRows = F.Rows(L);
    const Ref<IxMarkupSelection> selection = F.Document->CreateMarkupSelection();
    selection->MoveTo(F.Layout.CreateMarkupPoint(C1, L), F.Layout.CreateMarkupPoint(C2, L));
    selection->setText(Text);
    // Reports line L as both first and last line changed, so Text must not contain a line break.
    // The last value is the 0-based offset where the edit starts: column 3 is offset 2.
    return F.Layout.Edited({L, L, oldRows, oldID, C1 - 1});
}

TEST(EditorLayout, AnEditCountsItsLinesRowsAgain) {
    TyLayoutFixture f(LayoutCases()[1]); // wrapped: long, short, long
    const int32_t longRows = f.Rows(1);
    ASSERT_GT(longRows, 1);
    ASSERT_EQ(f.Rows(2), 1);
    struct {
        const char *Name;
        int32_t Line, C1, C2;
        QString Text;
        bool RowsMoved;
        int32_t Rows;
    } cases[] = {
        {"typed into a short line", 2, 3, 3, QStringLiteral("x"), false, 1},
        {"the short line made long", 2, 1, 1, cLayoutLongLine, true, longRows},
        {"made short again", 2, 1, int32_t(cLayoutLongLine.size()) + 1, QString(), true, 1},
        {"a long line cut short", 3, 10, int32_t(cLayoutLongLine.size()) + 1, QString(), true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(EditLine(f, c.Line, c.C1, c.C2, c.Text), c.RowsMoved);
        EXPECT_EQ(f.Rows(c.Line), c.Rows);
        // Adds up all lines again and compares with the total, which Edited has to keep up to date
        // by itself.
        EXPECT_EQ(f.Items()->CalcRowCount(1, f.Items()->getCount()), f.Layout.getTextList()->getTotalRowCount());
    }
    // A long line's measures before the edit go over to its new identity.
    const QString huge(LongLineLength + 100, u'a');
    TyLayoutFixture flat({"long line", huge, {}});
    Ref<IyWrapInfo> info;
    // Measures only the first characters, enough to put an entry into the cache under the line's
    // identity before the edit.
    flat.Layout.LineExtentWrap(New<CyLine>(1), 0, 10, info);
    EditLine(flat, 1, LongLineLength + 50, LongLineLength + 50, QStringLiteral("b"));
    // The identity is read after the edit, so the entry is found only if it was moved over.
    EXPECT_TRUE(flat.Layout.getWrapInfoCache()->Retrieve(flat.Items()->getItems(1)->UniqueID, info));
}

TEST(EditorLayout, WhatLinesAreMeasuredWithDropsTheirLayoutsWhenItChanges) {
    using enum TxTextOption;
    // Each change starts from the wrapped case with a tab width of 4, and the rows for folding,
    // whitespace and margin repeat toTextWrap, so that they differ from it in one option. Setting
    // 4 again must therefore keep the measures.
    struct {
        const char *Name;
        std::function<void(TyEditorLayout &)> Change;
        bool Kept;
    } cases[] = {
        {"tab width", [](TyEditorLayout &L) { L.setTabWidth(8); }, false},
        {"same tab width", [](TyEditorLayout &L) { L.setTabWidth(4); }, true},
        {"wrapping", [](TyEditorLayout &L) { L.setOptions(LayoutOptions({})); }, false},
        {"folding",
         [](TyEditorLayout &L) {
             L.setOptions(LayoutOptions({toTextWrap, toFolding}));
         },
         false},
        {"whitespace shown",
         [](TyEditorLayout &L) {
             L.setOptions(LayoutOptions({toTextWrap, toWhitespaceVisible}));
         },
         false},
        {"margin only",
         [](TyEditorLayout &L) { L.setOptions(LayoutOptions({toTextWrap}, {TxMarginOption::moIndentGuides})); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new layout for each row, since a change would carry over into the next.
        TyLayoutFixture f(LayoutCases()[1]);
        Ref<IyWrapInfo> info;
        f.Layout.LineExtentWrap(New<CyLine>(1), 0, 10, info);
        c.Change(f.Layout);
        EXPECT_EQ(f.Layout.getWrapInfoCache()->Retrieve(f.Items()->getItems(1)->UniqueID, info), c.Kept);
    }
}

TEST(EditorLayout, ScrollingToARowShowsItFirstOrLast) {
    QStringList lines;
    // Lengths repeat as 40, 70, 100 and 130 characters, so each line whose number is a multiple of
    // 4 is one of the longest.
    for (int i = 0; i < 40; ++i)
        lines << cLayoutLongLine.left(40 + (i % 4) * 30);
    TyLayoutCase c{"many wrapped", lines.join(u'\n'), {TxTextOption::toTextWrap}, 4, 200};
    TyLayoutFixture f(c);
    ASSERT_GT(f.Rows(4), 1);
    for (const auto &[L, R] : {std::pair{10, 0}, {12, 1}, {20, 2}, {24, 1}}) {
        // Guards the case itself: with a wider font or area the row might not exist.
        ASSERT_LT(R, f.Rows(L));
        const Ref<IyLineRow> lr = MakeLineRow(L, R);
        f.Layout.setFirstFullyVisibleLineRow(lr);
        EXPECT_TRUE(f.Layout.getFirstFullyVisibleLineRow()->IsSameAsObject(lr))
            << L << ":" << R << " first " << f.Layout.getFirstFullyVisibleLineRow()->getToStr().toStdString();
        // The line the layout anchors its scrolling to must follow the row that was made first.
        EXPECT_EQ(f.Layout.getTextList()->getAnchorLine(), L);
        // Starts from the position just scrolled to, where the same row is at the top, so the
        // window has to move back for it to become the last.
        f.Layout.setLastFullyVisibleLineRow(lr);
        EXPECT_TRUE(f.Layout.getLastFullyVisibleLineRow()->IsSameAsObject(lr))
            << L << ":" << R << " last " << f.Layout.getLastFullyVisibleLineRow()->getToStr().toStdString();
    }
    // Rows the text area holds whole.
    EXPECT_EQ(f.Layout.getAverageFullyVisibleLineCountRow(), f.Window->Height / f.Layout.getCharHeight());
}

} // namespace
