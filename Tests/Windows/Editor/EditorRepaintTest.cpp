// What a key asks the window to repaint, and that the screen then shows the
// same as a full repaint: the typed rows (and the rows below whose colouring
// changed), the gutter of the caret's old and new line, the active
// indentation guide; the gutter painted once per line in a paint.
#include "Coloring/ColoringManager_y.h"
#include "EditorFixture.h"
#include "Support/PaintRecorder.h"
#include "Support/ThemeMode.h"
#include "Windows/Editor/Gutter_xT.h"
#include "XML/XMLErrs_y.h"
#include "XML/XMLLocation_y.h"
#include "XMLProcessor/XMLErr_y.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QThread>

#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace {

// A key as X11 delivers it, with the text X attaches.
struct TyKey {
    int Key;
    const char16_t *Text;
    uint32_t ScanCode, Keysym;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
};

const TyKey kX{Qt::Key_X, u"x", 53, 0x78};
const TyKey kLess{Qt::Key_Less, u"<", 94, 0x3c};
const TyKey kExclam{Qt::Key_Exclam, u"!", 10, 0x21};
const TyKey kMinus{Qt::Key_Minus, u"-", 20, 0x2d};
const TyKey kReturn{Qt::Key_Return, u"\r", 36, 0xff0d};
const TyKey kBackspace{Qt::Key_Backspace, u"\b", 22, 0xff08};
const TyKey kUp{Qt::Key_Up, u"", 111, 0xff52};
const TyKey kDown{Qt::Key_Down, u"", 116, 0xff54};
const TyKey kRight{Qt::Key_Right, u"", 114, 0xff53};
const TyKey kHome{Qt::Key_Home, u"", 110, 0xff50};
const TyKey kEnd{Qt::Key_End, u"", 115, 0xff57};
const TyKey kShiftDown{Qt::Key_Down, u"", 116, 0xff54, Qt::ShiftModifier};
const TyKey kShiftUp{Qt::Key_Up, u"", 111, 0xff52, Qt::ShiftModifier};

void Send(QWidget *Window, const TyKey &K) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, K.Key, K.Modifiers, K.ScanCode, K.Keysym, 0, QString::fromUtf16(K.Text));
        QApplication::sendEvent(Window, &e);
    }
}

// Counts the paints of each line's gutter band.
class TyCountingGutterItem : public TxObject, public virtual IxGutterItem {
public:
    void Click(int32_t) override {}
    void PaintLine(int32_t L, uint8_t, int32_t, int32_t, int32_t, int32_t, bool) override { ++Painted[L]; }
    bool getActive(TyFiletypeID, TxMarginOptions, TxTextOptions) override { return true; }
    Qt::CursorShape getCursor(int32_t) override { return Qt::ArrowCursor; }
    int32_t getWidth() override { return 4; }
    std::map<int32_t, int> Painted;
};

// Nested elements, indented with two spaces a level (lines 1 to 32), then
// plain rows (33 on).
QString Indented() {
    QStringList lines{QStringLiteral("<root>")};
    for (int i = 0; i < 6; ++i) {
        lines << QStringLiteral("  <group n=\"%1\">").arg(i);
        for (int j = 0; j < 3; ++j)
            lines << QStringLiteral("    <item>%1 %2</item>").arg(i).arg(j);
        lines << QStringLiteral("  </group>");
    }
    lines << QStringLiteral("</root>");
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("row %1").arg(i);
    return lines.join(u'\n');
}

// An editor as the program shows it: gutter with line numbers, indentation
// guides.
struct TyShownEditor : TyEditorFixture {
    TyShownEditor() : TyEditorFixture(Indented()) {
        Editor->setMarginOptions(
            {TxMarginOption::moMarginVisible, TxMarginOption::moLineNumbers, TxMarginOption::moIndentGuides});
        OnScreen();
    }
    // What the window shows once a key's paint and what it left for after
    // it (the file type's detection, the matching-tag underline) are done.
    QImage OnScreen() { return SettledGrab(Editor.get()); }
    // The window rows of lines L1 to L2.
    QRect Rows(int32_t L1, int32_t L2) {
        const Ref<IxCanvas> canvas = Editor->getCanvas();
        const Int64 top = canvas->CanvasY2WindowY(Editor->getLineExtent(New<CyLine>(L1))->getT()->getY());
        const Int64 bottom = canvas->CanvasY2WindowY(Editor->getLineExtent(New<CyLine>(L2))->getB()->getY());
        return QRect(0, int(top), Editor->width(), int(bottom - top));
    }
};

TEST(EditorRepaint, AKeyAsksForTheRowsItChangedOnly) {
    struct Case {
        const char *What;
        std::vector<TyKey> Keys;
        int32_t Line;   // the caret's line before the keys
        int32_t L1, L2; // the lines whose rows may be repainted
    } cases[] = {
        {"a character in an element", {kX}, 4, 4, 4},
        // Both tags of the element on the line: their underlines stay
        // within its row.
        {"a character in a tag name", {kRight, kRight, kX}, 3, 3, 3},
        {"a character on a row below the elements", {kX}, 40, 40, 40},
        {"a deletion", {kBackspace}, 40, 40, 40},
        // The caret's old and new line: gutter, and the text of both.
        {"a move down", {kDown}, 40, 40, 41},
        // An open comment recolours every line below it.
        {"the start of a comment", {kLess, kExclam, kMinus, kMinus}, 40, 40, 0},
    };
    for (const Case &c : cases) {
        TyShownEditor f;
        f.Select(5, c.Line, 5, c.Line);
        // Rows to spare above and below: no key here scrolls the view.
        f.Editor->setFirstFullyVisibleLineRow(MakeLineRow(std::max(1, c.Line - 10), 0));
        f.OnScreen();
        TyPaintRecorder paints(f.Editor.get());
        for (const TyKey &k : c.Keys)
            Send(f.Editor.get(), k);
        f.OnScreen();
        const int32_t last = c.L2 > 0 ? c.L2 : int32_t(LineOf(f.Editor->getLastPartiallyVisibleLineRow()));
        const QRect allowed = f.Rows(c.L1, last);
        EXPECT_FALSE(paints.Painted.isEmpty()) << c.What;
        EXPECT_TRUE(allowed.contains(paints.Painted.boundingRect()))
            << c.What << ": painted " << paints.Painted.boundingRect().top() << ".."
            << paints.Painted.boundingRect().bottom() << ", allowed " << allowed.top() << ".." << allowed.bottom();
        if (c.L2 == 0) {
            EXPECT_GE(paints.Painted.boundingRect().bottom(), f.Rows(last, last).top()) << c.What;
        }
    }
}

// A key in a line's indentation moves the active guide: beyond the line's
// own row only the columns of the guide it left and the one it reached are
// asked for, not whole rows (nor the scroll bar beside them).
TEST(EditorRepaint, AKeyInTheIndentationAsksForTheGuidesColumnsOnly) {
    TyShownEditor f;
    // Line 4 is "    <item>0 1</item>": the caret between its blanks.
    f.Select(3, 4, 3, 4);
    f.Editor->setFirstFullyVisibleLineRow(MakeLineRow(1, 0));
    f.OnScreen();
    TyPaintRecorder paints(f.Editor.get());
    Send(f.Editor.get(), kX);
    f.OnScreen();
    const QRegion beyond = paints.Painted.subtracted(f.Rows(4, 4));
    EXPECT_FALSE(beyond.isEmpty()) << "the guide moved";
    for (const QRect &r : beyond)
        EXPECT_LE(r.width(), 3) << "painted " << r.left() << ".." << r.right() << " on rows " << r.top() << ".."
                                << r.bottom();
}

// The regions of the paint events that reach a window, one by one.
class TyPaintSequenceRepaint : public QObject {
public:
    explicit TyPaintSequenceRepaint(QWidget *Window) { Window->installEventFilter(this); }
    std::vector<QRegion> Regions;

protected:
    bool eventFilter(QObject *, QEvent *Event) override {
        if (Event->type() == QEvent::Paint)
            Regions.push_back(static_cast<QPaintEvent *>(Event)->region());
        return false;
    }
};

// A key in a line's indentation reaches the screen with its row alone: the
// strips of the guide it moved come in a paint after that one, so that they
// do not hold the row back.
TEST(EditorRepaint, AKeyInTheIndentationShowsItsRowBeforeTheGuidesStrips) {
    TyShownEditor f;
    f.Select(3, 4, 3, 4);
    f.Editor->setFirstFullyVisibleLineRow(MakeLineRow(1, 0));
    f.OnScreen();
    TyPaintSequenceRepaint paints(f.Editor.get());
    Send(f.Editor.get(), kX);
    f.OnScreen();
    ASSERT_FALSE(paints.Regions.empty());
    const QRect row = f.Rows(4, 4);
    EXPECT_TRUE(row.contains(paints.Regions.front().boundingRect()))
        << "the first paint reached rows " << paints.Regions.front().boundingRect().top() << ".."
        << paints.Regions.front().boundingRect().bottom() << ", the typed row is " << row.top() << ".." << row.bottom();
    QRegion later;
    for (size_t i = 1; i < paints.Regions.size(); ++i)
        later += paints.Regions[i];
    EXPECT_FALSE(later.subtracted(row).isEmpty()) << "the guide's strips were painted after the row";
}

// The scroll bars beside the rows a key repaints show the same after it:
// neither is painted again, wherever in a line the key goes.
TEST(EditorRepaint, AKeyLeavesTheScrollBarsAlone) {
    const struct {
        const char *What;
        int32_t Column;
        std::vector<TyKey> Keys;
    } cases[] = {
        {"in the indentation", 3, {kX}},
        {"in the text", 12, {kX}},
        {"at the end of a line", 1, {kEnd, kX}},
        {"a deletion in the text", 12, {kBackspace}},
    };
    for (const auto &c : cases) {
        TyShownEditor f;
        f.Editor->resize(f.Editor->width(), f.Rows(1, 20).height());
        f.Select(c.Column, 4, c.Column, 4);
        f.Editor->setFirstFullyVisibleLineRow(MakeLineRow(1, 0));
        f.OnScreen();
        QScrollBar *vert = f.Editor->getWindowsScrollBar(SB_VERT);
        QScrollBar *horz = f.Editor->getWindowsScrollBar(SB_HORZ);
        ASSERT_TRUE(vert && vert->isVisible()) << c.What;
        TyPaintRecorder editor(f.Editor.get()), vertical(vert);
        std::unique_ptr<TyPaintRecorder> horizontal = horz ? std::make_unique<TyPaintRecorder>(horz) : nullptr;
        for (const TyKey &k : c.Keys)
            Send(f.Editor.get(), k);
        f.OnScreen();
        EXPECT_FALSE(editor.Painted.isEmpty()) << c.What;
        EXPECT_TRUE(vertical.Painted.isEmpty())
            << c.What << ": the vertical bar was painted at rows " << vertical.Painted.boundingRect().top() << ".."
            << vertical.Painted.boundingRect().bottom();
        if (horizontal) {
            EXPECT_TRUE(horizontal->Painted.isEmpty()) << c.What;
        }
    }
}

// The last row a window shows is mostly cut by the horizontal scroll bar: a
// guide that runs on below it is repainted down to the bar, not into it.
TEST(EditorRepaint, AGuideRunningOnBelowTheWindowLeavesTheScrollBarAlone) {
    TyShownEditor f;
    QScrollBar *horz = f.Editor->getWindowsScrollBar(SB_HORZ);
    ASSERT_NE(horz, nullptr);
    // Lines 1 to 4 and half of line 5, whose guide runs on to line 6.
    const QRect rows = f.Rows(1, 4);
    f.Editor->resize(f.Editor->width(), rows.bottom() + 1 + rows.height() / 8 + horz->height());
    f.Editor->setFirstFullyVisibleLineRow(MakeLineRow(1, 0));
    f.Select(3, 3, 3, 3);
    f.OnScreen();
    ASSERT_TRUE(horz->isVisible());
    ASSERT_EQ(LineOf(f.Editor->getLastPartiallyVisibleLineRow()), 5);
    TyPaintRecorder editor(f.Editor.get()), bar(horz);
    Send(f.Editor.get(), kX);
    f.OnScreen();
    EXPECT_FALSE(editor.Painted.subtracted(f.Rows(3, 3)).isEmpty()) << "the guide moved";
    EXPECT_TRUE(bar.Painted.isEmpty()) << "the scroll bar was painted at " << bar.Painted.boundingRect().left() << ".."
                                       << bar.Painted.boundingRect().right();
}

// Keys that move the active indentation guide repaint its strips down the
// rows it crosses; the strips over plain indentation are painted without
// the rows' text. Both ways must show what a full repaint shows: over the
// caret's line with its colour, a selection, a marked line, in both themes.
TEST(EditorRepaint, TheScreenAfterEachKeyIsWhatAFullRepaintShows) {
    struct TyStep {
        const char *What;
        TyKey Key;
    };
    const struct {
        const char *What;
        int32_t C, L; // the caret before the keys
        std::vector<TyStep> Steps;
    } walks[] = {
        // Into the elements and out again: the active guide moves with the
        // caret's level, the gutter's active number with its line.
        {"in and out",
         7,
         4,
         {{"x", kX},
          {"home", kHome},
          {"right into the indentation", kRight},
          {"x in the indentation", kX},
          {"backspace in the indentation", kBackspace},
          {"end", kEnd},
          {"up", kUp},
          {"up", kUp},
          {"down into a deeper level", kDown},
          {"home", kHome},
          {"end", kEnd},
          {"return", kReturn},
          {"x on the new line", kX},
          {"backspace", kBackspace},
          {"backspace", kBackspace},
          {"backspace", kBackspace},
          {"down", kDown},
          {"down", kDown},
          {"down", kDown},
          {"down past the elements", kDown}}},
        // Line 3 is "    <item>0 0</item>", its group's lines 3 to 5; line
        // 4 carries an error over its indentation and tag.
        {"over a selection and a marker",
         3,
         3,
         {{"x in the indentation", kX},
          {"backspace", kBackspace},
          {"shift+down over the marked line", kShiftDown},
          {"shift+down", kShiftDown},
          {"shift+up", kShiftUp},
          {"x over the selection", kX},
          {"backspace", kBackspace},
          {"x in the indentation", kX},
          {"backspace", kBackspace},
          {"down onto the marked line", kDown},
          {"x in the marked indentation", kX},
          {"backspace", kBackspace},
          {"down", kDown},
          {"x below the marked line", kX},
          {"backspace", kBackspace}}},
    };
    for (const bool dark : {false, true}) {
        ColoringManager()->Activate(dark ? QStringLiteral("Tarnwick Dark") : QStringLiteral("Tarnwick Light"));
        ColoringManager()->Invalidate(true);
        ThemeMode mode(dark);
        for (const auto &walk : walks) {
            TyShownEditor f;
            const QString url = f.Editor->getURL()->getToStr();
            f.Editor->ReplaceMarkers({New<CyXMLErrs>(
                std::vector<Ref<IyXMLErr>>{CreateXMLErr(New<CyXMLLocation>(url, 4, 1, 4, 9), QStringLiteral("e"),
                                                        QString(), QString(), TyXMLErrSeverity::errError)})});
            f.Select(walk.C, walk.L, walk.C, walk.L);
            f.OnScreen();
            for (const TyStep &step : walk.Steps) {
                Send(f.Editor.get(), step.Key);
                const QImage shown = f.OnScreen();
                f.Editor->update();
                EXPECT_EQ(shown, f.OnScreen()) << (dark ? "dark, " : "light, ") << walk.What << ", " << step.What
                                               << " at line " << f.Editor->getLine();
            }
        }
    }
    ColoringManager()->Activate(QStringLiteral("Tarnwick Light"));
    ColoringManager()->Invalidate(true);
}

TEST(EditorRepaint, APaintDrawsEachLinesGutterOnce) {
    TyShownEditor f;
    const Ref<TyCountingGutterItem> item = New<TyCountingGutterItem>();
    f.Editor->getGutter()->Add(item);
    f.Editor->getGutter()->Update();
    f.OnScreen();
    item->Painted.clear();
    f.Editor->repaint();
    const int32_t first = int32_t(LineOf(f.Editor->getFirstPartiallyVisibleLineRow()));
    const int32_t last = int32_t(LineOf(f.Editor->getLastPartiallyVisibleLineRow()));
    ASSERT_GT(last, first);
    for (int32_t L = first; L <= last; ++L)
        EXPECT_EQ(item->Painted[L], 1) << "line " << L;
    // A typed character paints its line's gutter, once, and few others.
    f.Select(3, 40, 3, 40);
    f.OnScreen();
    item->Painted.clear();
    Send(f.Editor.get(), kX);
    f.OnScreen();
    EXPECT_EQ(item->Painted[40], 1);
    EXPECT_LE(item->Painted.size(), size_t(2));
    for (const auto &[line, count] : item->Painted)
        EXPECT_EQ(count, 1) << "line " << line;
    // A key in the indentation: the guide's strips down the other rows lie
    // in the text, and their gutter stays as it is.
    f.Editor->setFirstFullyVisibleLineRow(MakeLineRow(1, 0));
    f.Select(3, 4, 3, 4);
    f.OnScreen();
    item->Painted.clear();
    Send(f.Editor.get(), kX);
    f.OnScreen();
    EXPECT_EQ(item->Painted[4], 1);
    EXPECT_LE(item->Painted.size(), size_t(2));
}

// Counts the paints that reach a window's band.
class TyBandPaints : public QObject {
public:
    TyBandPaints(QWidget *Window, const QRect &Band) : _Band(Band) { Window->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *Event) override {
        if (Event->type() == QEvent::Paint && static_cast<QPaintEvent *>(Event)->region().intersects(_Band))
            ++Paints;
        return false;
    }

private:
    QRect _Band;
};

// A reaction to a typed key that edits a line off the screen after the
// typed row's paint (a partner tag renamed) takes the selection there and
// back: that trip repaints nothing, so the typed row is painted once, and
// the screen shows what a full repaint shows.
TEST(EditorRepaint, AReactionOffTheScreenLeavesTheTypedRowPaintedOnce) {
    TyShownEditor f;
    f.Select(5, 40, 5, 40);
    f.Editor->setFirstFullyVisibleLineRow(MakeLineRow(30, 0));
    f.OnScreen();
    ASSERT_GT(LineOf(f.Editor->getFirstPartiallyVisibleLineRow()), 1);
    TxEditor *const e = f.Editor.get();
    bool reacting = false;
    e->OnTextAfter = [&](TxEditor *, const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &,
                         const Ref<IxMarkupPoint> &) {
        if (std::exchange(reacting, true))
            return;
        e->AfterTypedRowShown(1, [e] {
            const Ref<IxMarkupSelection> selection = e->getMarkupSelection();
            const Ref<IxMarkupSelection> saved = selection->Clone();
            selection->MoveTo(e->CreateMarkupPoint(2, 1), e->CreateMarkupPoint(6, 1));
            selection->setText(QStringLiteral("tree"));
            selection->MoveTo(saved);
        });
    };
    TyBandPaints typed(e, f.Rows(30, 40));
    Send(e, kX);
    e->OnTextAfter = nullptr;
    const QImage shown = f.OnScreen();
    EXPECT_EQ(e->getTextList()->getItems(1)->TextUTF16.getAsString(), QStringLiteral("<tree>"));
    EXPECT_EQ(e->getTextList()->getItems(40)->TextUTF16.getAsString(), QStringLiteral("row x7"));
    EXPECT_EQ(f.Selection(), (std::array<int32_t, 4>{6, 40, 6, 40}));
    EXPECT_EQ(typed.Paints, 1);
    e->update();
    EXPECT_EQ(shown, f.OnScreen());
}

// A check's result at a typing pause: nothing is repainted when it equals
// the markers shown, only the rows of the markers it changed otherwise, and
// the screen then shows what a full repaint shows.
TEST(EditorRepaint, ACheckResultRepaintsTheRowsOfTheMarkersItChangedOnly) {
    using E = TyXMLErrSeverity;
    using Errors = std::vector<std::tuple<int32_t, const char *, E>>;
    const struct {
        const char *What;
        Errors Result;
        int32_t Between1, Between2; // lines whose rows no paint may touch
        std::vector<int32_t> Changed;
    } cases[] = {
        {"the same errors", {{10, "a", E::errError}, {20, "b", E::errWarning}}, 1, 40, {}},
        {"another reason on line 20", {{10, "a", E::errError}, {20, "c", E::errWarning}}, 11, 19, {20}},
        {"line 10's error gone, one on line 25", {{20, "b", E::errWarning}, {25, "d", E::errError}}, 11, 19, {10, 25}},
        {"none", {}, 11, 19, {10, 20}},
    };
    for (const auto &c : cases) {
        TyShownEditor f;
        f.Editor->setFirstFullyVisibleLineRow(MakeLineRow(1, 0));
        const QString url = f.Editor->getURL()->getToStr();
        const auto result = [&url](const Errors &All) {
            std::vector<Ref<IyXMLErr>> errs;
            for (const auto &[line, reason, severity] : All)
                errs.push_back(CreateXMLErr(New<CyXMLLocation>(url, line, 3, line, 9), QString::fromUtf8(reason),
                                            QString(), QString(), severity));
            return std::vector<Ref<IyXMLErrs>>{New<CyXMLErrs>(errs)};
        };
        f.Editor->ReplaceMarkers(result({{10, "a", E::errError}, {20, "b", E::errWarning}}));
        f.OnScreen();
        TyPaintRecorder paints(f.Editor.get());
        f.Editor->ReplaceMarkers(result(c.Result));
        const QImage shown = f.OnScreen();
        EXPECT_EQ(paints.Painted.isEmpty(), c.Changed.empty())
            << c.What << ": painted " << paints.Painted.boundingRect().top() << ".."
            << paints.Painted.boundingRect().bottom();
        for (const int32_t line : c.Changed)
            EXPECT_TRUE(paints.Painted.intersects(f.Rows(line, line))) << c.What << ": line " << line;
        const QRect between = f.Rows(c.Between1, c.Between2);
        EXPECT_FALSE(paints.Painted.intersects(between))
            << c.What << ": painted " << paints.Painted.boundingRect().top() << ".."
            << paints.Painted.boundingRect().bottom() << ", rows between " << between.top() << ".." << between.bottom();
        f.Editor->update();
        EXPECT_EQ(shown, f.OnScreen()) << c.What;
    }
}

TEST(EditorRepaint, LineRangesStayInOrderAndApart) {
    using Ranges = std::vector<std::pair<int32_t, int32_t>>;
    const struct {
        const char *What;
        Ranges Before;
        int32_t LMin, LMax;
        Ranges After;
    } cases[] = {
        {"the first", {}, 3, 4, {{3, 4}}},
        {"far below", {{1, 1}}, 1000, 1000, {{1, 1}, {1000, 1000}}},
        {"far above", {{1000, 1000}}, 1, 1, {{1, 1}, {1000, 1000}}},
        {"between two", {{1, 1}, {9, 9}}, 5, 5, {{1, 1}, {5, 5}, {9, 9}}},
        {"touching below", {{1, 3}}, 4, 6, {{1, 6}}},
        {"touching above", {{4, 6}}, 1, 3, {{1, 6}}},
        {"overlapping two", {{1, 3}, {6, 8}, {20, 20}}, 2, 7, {{1, 8}, {20, 20}}},
        {"within one", {{1, 9}}, 4, 5, {{1, 9}}},
        {"none", {{1, 1}}, 5, 4, {{1, 1}}},
    };
    for (const auto &c : cases) {
        Ranges ranges = c.Before;
        AddLineRange(ranges, c.LMin, c.LMax);
        EXPECT_EQ(ranges, c.After) << c.What;
    }
    // Edits scattered over a whole document become one range at last.
    Ranges ranges;
    for (int32_t L = 1000; L >= 1; L -= 9)
        AddLineRange(ranges, L, L);
    EXPECT_LE(ranges.size(), size_t(40));
    EXPECT_EQ(ranges.front().first, 1);
    EXPECT_EQ(ranges.back().second, 1000);
}

} // namespace
