// What the editor paints: colouring runs, selection, the red-on-white
// fallback, the caret line highlight, plain-text colourings and the colour
// invalidation.
#include "Coloring/ColoringManager_y.h"
#include "Coloring/DTDColoring_y.h"
#include "Coloring/XMLColoring_y.h"
#include "Coloring/XPathColoring_y.h"
#include "Drawing/ThemeRenderer_y.h"
#include "Windows/Editor/ColoringInvalidator_y.h"
#include "Windows/Editor/EditorPaint_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/LineCanvas_xT.h"
#include "Windows/Editor/TextLineColoring_y.h"
#include "XML/FiletypeTextHooks_y.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>

#include <memory>

namespace {

constexpr TColor Red = 0x0000FF, Blue = 0xFF0000, Green = 0x00FF00, Yellow = 0x00FFFF;

// Colours every line as two runs: columns 1-2 red on yellow, the rest
// blue on green. No items at all for lines that start with "!".
class TyFakeColoring : public CyObject, public virtual IyLineColoring {
public:
    explicit TyFakeColoring(const Ref<IxTextItems> &Items) : _Items(Items) {}
    void First(int32_t Line, bool, Int64, Int64) override {
        const PxItem item = _Items->getItems(Line);
        _Count = item->TextUTF16.Count;
        _Item = (_Count > 0 && item->TextUTF16.getUnit(0) == u'!') ? 2 : 0;
    }
    void Next() override { ++_Item; }
    void ScanUntilEndOfLine(PxItem Item, bool, Int64 &G, Int64 &S) override {
        Item->setDelta(0);
        G = S = 7;
    }
    void UpdateAllLines__PARALLEL__(Int64 &TotalDelta) override { TotalDelta = 0; }
    Ref<IyEmbeddedLineColoring> CreateEmbeddedLineColoring() override { return nullptr; }
    Ref<IxXMLParser> getXMLParser() override { return nullptr; }
    Int64 getStartStackG() override { return 7; }
    Int64 getStartStackS() override { return 7; }
    bool getIsDone() override { return _Item >= 2; }
    TColor getItemBackgroundColor() override { return _Item == 0 ? Yellow : Green; }
    TColor getItemForegroundColor() override { return _Item == 0 ? Red : Blue; }
    TFontStyles getItemStyles() override { return {}; }
    int32_t getItemLinepos() override { return _Item == 0 ? 1 : 3; }
    const char16_t *getItemText() override { return u""; }
    int32_t getItemTextCount() override { return _Item == 0 ? std::min(2, _Count) : std::max(0, _Count - 2); }
    Int64 getStackG() override { return 7; }
    Int64 getStackS() override { return 7; }

private:
    Ref<IxTextItems> _Items;
    int32_t _Item = 2;
    int32_t _Count = 0;
};

std::unique_ptr<TxEditor> PaintedEditor(const QString &Text) {
    InstallFiletypeTextHooks();
    auto editor = std::make_unique<TxEditor>();
    editor->resize(400, 200);
    editor->LoadText(Text);
    editor->setLineColoring(New<TyFakeColoring>(editor->getTextItems()));
    return editor;
}

// The background at the middle left of a character cell (1-based column) of
// a row, in window pixels.
TColor CellBackground(const QImage &Image, TxEditor *Editor, int32_t Line, int32_t Column) {
    const int32_t w = Editor->TextExtentWidth(QStringLiteral("a"));
    const int32_t x = int32_t(Editor->getXGutter()) + (Column - 1) * w;
    const int32_t y = (Line - 1) * Editor->getCharHeight();
    return FromQColor(Image.pixelColor(x, y));
}

TEST(EditorPainting, LayersColouringThenSelection) {
    auto editor = PaintedEditor(QStringLiteral("abcdef\nabcdef\n!nothing"));
    QImage image = editor->grab().toImage();
    EXPECT_EQ(CellBackground(image, editor.get(), 1, 1), Yellow);
    EXPECT_EQ(CellBackground(image, editor.get(), 1, 5), Green);
    // A colouring without items: white, with the warning underline.
    EXPECT_EQ(CellBackground(image, editor.get(), 3, 2), TColor(0xFFFFFF));
    // Selected cells take the selection's background over the colouring.
    editor->Select(5, 2, 2, 2);
    image = editor->grab().toImage();
    const TColor selection = editor->getEditorColoring()->getSelectionUnfocused()->getBackgroundColor();
    EXPECT_EQ(CellBackground(image, editor.get(), 2, 3), ResolveSystemColor(selection));
    EXPECT_EQ(CellBackground(image, editor.get(), 2, 1), Yellow);
    EXPECT_EQ(CellBackground(image, editor.get(), 1, 3), Green);
}

TEST(EditorPainting, ARepaintRequestInsideATextBlockPaintsNothing) {
    auto editor = PaintedEditor(QStringLiteral("abc\ndef"));
    int painted = 0;
    editor->OnPaintLine = [&](TxEditor *, int32_t) { ++painted; };
    editor->grab();
    EXPECT_EQ(painted, 2);
    painted = 0;
    editor->BeginBlockUpdate({TxEditorBlockUpdate::BlockUpdateText}, QString());
    editor->grab();
    EXPECT_EQ(painted, 0);
    editor->EndBlockUpdate({TxEditorBlockUpdate::BlockUpdateText});
    editor->grab();
    EXPECT_EQ(painted, 2);
}

TEST(EditorPainting, ScrolledViewPaintsTheRowsInView) {
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("abcdef");
    auto editor = PaintedEditor(lines.join(u'\n'));
    editor->setFirstFullyVisibleLineRow(MakeLineRow(100, 0));
    std::vector<int32_t> painted;
    editor->OnPaintLine = [&](TxEditor *, int32_t L) { painted.push_back(L); };
    const QImage image = editor->grab().toImage();
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.front(), 100);
    EXPECT_EQ(painted.back(), LineOf(editor->getLastPartiallyVisibleLineRow()));
    EXPECT_EQ(FromQColor(image.pixelColor(int(editor->getXGutter()) + 1, 1)), Yellow);
}

// The corner between the scroll bars takes the button face, whether the
// editor is enabled or not (a disabled preview showed the window system's
// black there).
TEST(EditorPainting, TheCornerBetweenTheScrollBarsIsPaintedEnabledOrNot) {
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QString(300, u'x');
    auto editor = PaintedEditor(lines.join(u'\n'));
    editor->show();
    QScrollBar *horz = editor->getWindowsScrollBar(SB_HORZ), *vert = editor->getWindowsScrollBar(SB_VERT);
    ASSERT_TRUE(horz && vert && horz->isVisible() && vert->isVisible());
    const QPoint corner(vert->x() + vert->width() / 2, horz->y() + horz->height() / 2);
    const TColor face = ResolveSystemColor(editor->getColorManagerGroup()->getBtnFaceColor());
    for (const bool enabled : {true, false}) {
        editor->setEnabled(enabled);
        const QImage image = editor->grab().toImage();
        EXPECT_EQ(ResolveSystemColor(FromQColor(image.pixelColor(corner))), face) << enabled;
    }
}

TEST(EditorPainting, SelectionMovesAskForTheLinesThatChanged) {
    auto editor = PaintedEditor(QStringLiteral("abc\ndef\nghi\njkl\nmno"));
    std::vector<std::pair<int32_t, int32_t>> asked;
    editor->OnPaintLines = [&](TxEditor *, int32_t L1, int32_t L2) { asked.emplace_back(L1, L2); };
    struct Case {
        int32_t C1, L1, C2, L2;
        std::vector<std::pair<int32_t, int32_t>> Asked;
    } cases[] = {
        // Within a line, nothing selected before or after: nothing.
        {3, 1, 3, 1, {}},
        // To another line: the old and the new line.
        {2, 3, 2, 3, {{1, 1}, {3, 3}}},
        // Growing a selection from its first line: one range over both.
        {2, 3, 2, 1, {{1, 3}}},
        // Only the second point moved: the lines between its places.
        {2, 3, 2, 4, {{1, 4}}},
    };
    for (const Case &c : cases) {
        editor->grab();
        asked.clear();
        editor->Select(c.C1, c.L1, c.C2, c.L2);
        EXPECT_EQ(asked, c.Asked) << c.C1 << "," << c.L1 << " " << c.C2 << "," << c.L2;
    }
}

// With words wrapped, a caret moved between the rows of one line moves the
// current line's band from row to row: that line is repainted. Rows that fit
// the text area have no width to scroll: the horizontal position stays 0,
// also after wrapping was off and the view scrolled sideways.
TEST(EditorPainting, WrappedRowsRepaintTheirBandAndNeverScrollSideways) {
    auto editor = PaintedEditor(QString(300, u'x') + QStringLiteral("\nshort"));
    editor->show();
    std::vector<std::pair<int32_t, int32_t>> asked;
    editor->OnPaintLines = [&](TxEditor *, int32_t L1, int32_t L2) { asked.emplace_back(L1, L2); };
    editor->ScrollHorzTo(200);
    ASSERT_GT(editor->getCanvas()->getXOffset(), 0) << "the unwrapped line scrolls";
    editor->setTextOptions(editor->getTextOptions() + TxTextOption::toTextWrap);
    EXPECT_EQ(editor->getCanvas()->getXOffset(), 0) << "wrapped rows stay scrolled sideways";
    editor->ScrollHorzTo(150);
    EXPECT_EQ(editor->getCanvas()->getXOffset(), 0) << "the bar moved wrapped rows sideways";
    ASSERT_GT(editor->getTextItems()->CalcRowCount(1, 1), 1);
    editor->grab();
    asked.clear();
    editor->Select(250, 1, 250, 1);
    EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}})) << "a move between rows of a wrapped line";
    asked.clear();
    editor->Select(3, 2, 3, 2);
    editor->grab();
    asked.clear();
    editor->Select(4, 2, 4, 2);
    EXPECT_TRUE(asked.empty()) << "a move within a line of one row repaints nothing";
}

// The painting is an object of its own: one made apart from the editor's
// asks its editor for the lines it is given, outside a paint, and for none
// while the editor's text block holds the rows back.
TEST(EditorPainting, APaintAloneAsksForItsEditorsLines) {
    auto editor = PaintedEditor(QStringLiteral("abc\ndef\nghi"));
    editor->grab();
    const Int64 serial = editor->getPaintSerial();
    EXPECT_GT(serial, 0);
    TxEditorPaint alone(editor.get());
    std::vector<std::pair<int32_t, int32_t>> asked;
    editor->OnPaintLines = [&](TxEditor *, int32_t L1, int32_t L2) { asked.emplace_back(L1, L2); };
    alone.PaintLines(New<CyLine>(2), New<CyLine>(3));
    alone.PaintLine(1);
    EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{2, 3}, {1, 1}}));
    asked.clear();
    editor->BeginBlockUpdate({TxEditorBlockUpdate::BlockUpdateText}, QString());
    alone.PaintLine(1);
    alone.PaintLines(New<CyLine>(1), New<CyLine>(3));
    EXPECT_TRUE(asked.empty());
    editor->EndBlockUpdate({TxEditorBlockUpdate::BlockUpdateText});
    EXPECT_EQ(alone.getPaintSerial(), 0);
    EXPECT_EQ(editor->getPaintSerial(), serial);
}

TEST(PlainTextColoring, OneRunPerLineInTheEditorsTextColours) {
    InstallFiletypeTextHooks();
    TxEditor editor;
    editor.LoadText(QStringLiteral("hello\n\nworld!"));
    CyTextLineColoring coloring(&editor, editor.getTextItems());
    const TyItemMarkup normal = editor.getEditorColoring()->getTextNormal();
    for (int32_t line : {1, 2, 3}) {
        coloring.First(line, line == 3, 0, 0);
        ASSERT_FALSE(coloring.getIsDone());
        EXPECT_EQ(coloring.getItemLinepos(), 1);
        EXPECT_EQ(coloring.getItemTextCount(), editor.getTextItems()->getItems(line)->TextUTF16.Count);
        EXPECT_EQ(coloring.getItemBackgroundColor(), normal->getBackgroundColor());
        EXPECT_EQ(coloring.getItemForegroundColor(), normal->getForegroundColor());
        coloring.Next();
        EXPECT_TRUE(coloring.getIsDone());
    }
    Int64 total = 99;
    coloring.UpdateAllLines__PARALLEL__(total);
    EXPECT_EQ(total, 0);
    Int64 G = 0, S = 0;
    coloring.ScanUntilEndOfLine(editor.getTextItems()->getItems(1), false, G, S);
    EXPECT_EQ(G, 99);
    EXPECT_EQ(S, 99);
}

TEST(PlainTextColoring, PrintsBlackOnWhiteOnlyInDarkMode) {
    InstallFiletypeTextHooks();
    TxEditor editor;
    editor.LoadText(QStringLiteral("x"));
    Ref<IyLineColoring> own = editor.getLineColoring();
    for (bool dark : {true, false}) {
        SetThemeDarkModeSource([dark] { return dark; });
        ThemeRenderer()->UpdateDarkMode();
        Ref<IyLineColoring> printing = PrintLineColoring(own, editor.getTextItems());
        if (!dark) {
            EXPECT_EQ(printing, own);
            continue;
        }
        printing->First(1, true, 0, 0);
        EXPECT_EQ(printing->getItemBackgroundColor(), TColor(0xFFFFFF));
        EXPECT_EQ(printing->getItemForegroundColor(), TColor(0));
        EXPECT_EQ(printing->getItemTextCount(), 1);
    }
    SetThemeDarkModeSource(nullptr);
    ThemeRenderer()->UpdateDarkMode();
}

TEST(ColoringInvalidator, DropsTheSixColouringsInTheirOrder) {
    std::vector<std::string> names;
    for (const TyColoringReleaseOperation &op : ColoringReleaseOperations())
        names.emplace_back(op.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"InvalidateEditorColoring", "InvalidateDTDColoring",
                                               "InvalidateGrammarColorings", "InvalidateJSONColoring",
                                               "InvalidateXMLColorings", "InvalidateXPathColoring"}));
    const Ref<IyEditorColoring> editorBefore = EditorColoring();
    const Ref<IyXMLColoring> xmlBefore = XMLColoring();
    const Ref<IyDTDColoring> dtdBefore = DTDColoring();
    const Ref<IyXPathColoring> xpathBefore = XPathColoring();
    const Ref<IyEditorColoring> windowsBefore = EditorColoringWindows();
    CyColoringInvalidator().InvalidateAllColorings();
    EXPECT_FALSE(EditorColoring() == editorBefore);
    EXPECT_FALSE(XMLColoring() == xmlBefore);
    EXPECT_FALSE(DTDColoring() == dtdBefore);
    EXPECT_FALSE(XPathColoring() == xpathBefore);
    // The system-colour set holds no scheme colours and stays.
    EXPECT_TRUE(EditorColoringWindows() == windowsBefore);
}

TEST(ColoringInvalidator, RecolorsOnlyDocumentContentControls) {
    QWidget form;
    auto *a = new TWinControlVirtual(&form);
    auto *b = new TWinControlVirtual(&form);
    auto *inner = new TWinControlVirtual(a);
    a->setColorGroup(TyColorGroup::colGroupA);
    a->setColor(0x123456);
    b->setColorGroup(TyColorGroup::colGroupB);
    inner->setColorGroup(TyColorGroup::colGroupB);
    CyColoringInvalidator invalidator;
    struct Case {
        TColor Background, Expected;
    } cases[] = {{0x00AA00, 0x00AA00}, {clNone, SystemColor(COLOR_WINDOW)}};
    for (const Case &c : cases) {
        invalidator.UpdateBackgroundColorsAndTextColors(c.Background, 0x0000AA);
        EXPECT_EQ(b->getColor(), c.Expected);
        // Children of a group-A control are still walked.
        EXPECT_EQ(inner->getColor(), c.Expected);
        EXPECT_EQ(a->getColor(), TColor(0x123456));
        EXPECT_EQ(FromQColor(b->palette().color(QPalette::Text)), TColor(0x0000AA));
    }
}

} // namespace
