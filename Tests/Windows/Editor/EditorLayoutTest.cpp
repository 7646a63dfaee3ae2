// The editor's layout: rows of wrapped, tabbed and folded lines, document
// positions to canvas cells and back, the rows the window shows, and the
// lines the active indentation guide runs along.
#include "EditorFixture.h"
#include "IO/MemoryStreams_y.h"
#include "Windows/Editor/EditorLayout_y.h"
#include "Windows/Editor/FoldingServices_y.h"
#include "XML/XMLFootprint_y.h"

#include <gtest/gtest.h>

namespace {

const QString cLayoutLongLine = QStringLiteral(
    "lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut "
    "labore et dolore magna aliqua ut enim ad minim veniam quis nostrud exercitation");

// Folds need a file type whose footprint knows the root element.
void SetLayoutXMLFiletype(TxEditor *Editor, const QString &Text) {
    const Ref<IyURL> url = New<CyURL>(QStringLiteral("file:///tmp/doc.xml"));
    Editor->getMarkupDocument()->setFiletype(
        New<CyFiletype>(url, true, TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile,
                        TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), true, 3,
                        New<CyXMLFootprint>(url, true, New<CyStringBufferedInputStream>(Text),
                                            TyFiletypeDetectorOptionsType{}, TyXMLFootprintOptionsType::foFull)));
}

struct TyLayoutCase {
    const char *Name;
    QString Text;
    TxTextOptions Options;
    int32_t TabWidth = 4;
    int Width = 300;
    // Lines to fold (the XML text's), in order.
    std::vector<int32_t> Folds = {};
};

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
        {"folded", xml, {toFolding}, 4, 300, {2}},
        {"folded and wrapped", xml, {toFolding, toTextWrap}, 4, 300, {2}},
        {"folded twice", xml, {toFolding}, 4, 300, {2, 1}},
    };
}

struct TyLayoutFixture : TyEditorFixture {
    explicit TyLayoutFixture(const TyLayoutCase &Case) : TyEditorFixture(Case.Text), Layout(Editor->getLayout()) {
        Editor->resize(Case.Width, 300);
        SetLayoutXMLFiletype(Editor.get(), Case.Text);
        Editor->setTabWidth(Case.TabWidth);
        Editor->setTextOptions(Case.Options);
        for (int32_t L : Case.Folds)
            Editor->getFoldingService()->FoldLine(L);
    }
    int32_t Rows(int32_t L) { return Editor->getTextItems()->getItems(L)->getRowCount(); }
    TyEditorLayout &Layout;
};

TEST(EditorLayout, EveryShownPositionMapsToItsCellAndBack) {
    for (const TyLayoutCase &c : LayoutCases()) {
        SCOPED_TRACE(c.Name);
        TyLayoutFixture f(c);
        const Ref<IyLineMapper> mapper = f.Layout.getLineMapper();
        const Ref<IxTextItems> items = f.Editor->getTextItems();
        Int64 rows = 0;
        for (int32_t L = 1; L <= items->getCount(); ++L) {
            rows += f.Rows(L);
            if (f.Rows(L) == 0)
                continue;
            const int32_t count = items->getItems(L)->TextUTF16.Count;
            for (int32_t C = 1; C <= count + 1; ++C) {
                const Ref<IyLineRowOffset> lro = mapper->MarkupPoint2LineRowOffset(f.Editor->CreateMarkupPoint(C, L));
                const Ref<IyXYXY> cell = f.Layout.getLineRowOffsetExtent(lro);
                const Ref<IyLineRowOffset> back = f.Layout.MapXY2LineRowOffset(cell->getLT());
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
        EXPECT_EQ(rows, f.Editor->getTextList()->getTotalRowCount());
    }
}

TEST(EditorLayout, WrappedRowsFitTheTextAreaAndUnwrappedLinesTakeOne) {
    for (const TyLayoutCase &c : LayoutCases()) {
        SCOPED_TRACE(c.Name);
        TyLayoutFixture f(c);
        const bool wrap = c.Options.contains(TxTextOption::toTextWrap);
        const Int64 width = f.Editor->getClientWidth();
        const Ref<IxTextItems> items = f.Editor->getTextItems();
        for (int32_t L = 1; L <= items->getCount(); ++L) {
            if (f.Rows(L) == 0)
                continue;
            Ref<IyWrapInfo> info;
            f.Layout.LineExtentWrap(New<CyLine>(L), 0, items->getItems(L)->TextUTF16.Count, info);
            ASSERT_EQ(int32_t(info->getOffsetHeads()->size()), f.Rows(L)) << L;
            if (!wrap) {
                EXPECT_EQ(f.Rows(L), 1) << L;
                continue;
            }
            // A row's last character ends inside the text area.
            for (int32_t r = 0; r < f.Rows(L); ++r) {
                const Int64 tail = (*info->getOffsetTails())[size_t(r)];
                const Int64 head = (*info->getOffsetHeads())[size_t(r)];
                if (tail > head) {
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
    flat.Layout.LineExtentWrap(New<CyLine>(1), 0, cLayoutLongLine.size(), info);
    EXPECT_GE(flat.Layout.getLongestLineWidth(), flat.Layout.TextExtentWidth(cLayoutLongLine));
}

TEST(EditorLayout, TabsAdvanceToTheNextStopOfTheTabWidth) {
    TyEditorFixture f(QStringLiteral("x"));
    TyEditorLayout &layout = f.Editor->getLayout();
    const int32_t space = layout.TextExtentWidth(QStringLiteral(" "));
    ASSERT_GT(space, 0);
    for (int32_t tab : {1, 4, 8}) {
        f.Editor->setTabWidth(tab);
        const int32_t a = layout.TextExtentWidth(QStringLiteral("a"));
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
    EXPECT_EQ(root.Editor->getTextList()->getTotalRowCount(), 1);
    EXPECT_TRUE(root.Layout.getLastUnfoldedLineRow()->IsSameAsObject(MakeLineRow(1, 0)));
    // Unwrapped and unfolded, rows are not counted per line.
    TyLayoutFixture flat(LayoutCases()[0]);
    EXPECT_FALSE(flat.Layout.getIsRowMapped());
}

TEST(EditorLayout, TheActiveGuideRunsAlongTheLinesThatKeepTheCaretLinesIndentation) {
    TyEditorFixture f(QStringLiteral("<r>\n"          // 1
                                     "  <a>\n"        // 2
                                     "    <b/>\n"     // 3
                                     "    <c>x</c>\n" // 4
                                     "  </a>\n"       // 5
                                     "</r>"));        // 6
    f.Editor->setIndentUsingSpaces(true);
    f.Editor->setIndentWidth(2);
    f.Editor->setMarginOptions({TxMarginOption::moIndentGuides});
    TyEditorLayout &layout = f.Editor->getLayout();
    const int32_t I = f.Editor->getIndentationInPixels();
    ASSERT_GT(I, 0);
    struct {
        int32_t Line, First, Last, X;
    } cases[] = {
        {3, 3, 4, I},                // the two lines four spaces in
        {4, 3, 4, I}, {2, 2, 5, 0},  // down to the end tag two spaces in
        {5, 2, 5, 0}, {1, 0, -1, 0}, // no indentation: no guide
    };
    for (const auto &c : cases) {
        f.Select(1, c.Line, 1, c.Line);
        const TyEditorLayout::TyActiveGuide guide = layout.ActiveGuide();
        EXPECT_EQ(guide, (TyEditorLayout::TyActiveGuide{c.First, c.Last, c.X})) << c.Line;
    }
    // A selection, or guides turned off, shows none.
    f.Select(1, 3, 3, 3);
    EXPECT_EQ(layout.ActiveGuide(), TyEditorLayout::TyActiveGuide{});
    f.Select(1, 3, 1, 3);
    f.Editor->setMarginOptions({});
    EXPECT_EQ(layout.ActiveGuide(), TyEditorLayout::TyActiveGuide{});
}

TEST(EditorLayout, ScrollingToARowShowsItFirstOrLast) {
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << cLayoutLongLine.left(40 + (i % 4) * 30);
    TyLayoutCase c{"many wrapped", lines.join(u'\n'), {TxTextOption::toTextWrap}, 4, 200};
    TyLayoutFixture f(c);
    ASSERT_GT(f.Rows(4), 1);
    for (const auto &[L, R] : {std::pair{10, 0}, {12, 1}, {20, 2}, {24, 1}}) {
        ASSERT_LT(R, f.Rows(L));
        const Ref<IyLineRow> lr = MakeLineRow(L, R);
        f.Layout.setFirstFullyVisibleLineRow(lr);
        EXPECT_TRUE(f.Layout.getFirstFullyVisibleLineRow()->IsSameAsObject(lr))
            << L << ":" << R << " first " << f.Layout.getFirstFullyVisibleLineRow()->getToStr().toStdString();
        EXPECT_EQ(f.Editor->getTextList()->getAnchorLine(), L);
        f.Layout.setLastFullyVisibleLineRow(lr);
        EXPECT_TRUE(f.Layout.getLastFullyVisibleLineRow()->IsSameAsObject(lr))
            << L << ":" << R << " last " << f.Layout.getLastFullyVisibleLineRow()->getToStr().toStdString();
    }
    // Rows the text area holds whole.
    EXPECT_EQ(f.Layout.getAverageFullyVisibleLineCountRow(), f.Editor->getClientHeight() / f.Layout.getCharHeight());
}

} // namespace
