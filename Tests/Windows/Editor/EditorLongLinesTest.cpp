// Lines of any length: the caret's column scrolls into view however far
// right it is, x positions past 2^31 pixels stay exact, and a long line is
// measured only around what is looked at.
#include "EditorFixture.h"

#include "Windows/Editor/WRAP_LineMappers_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include <functional>
#include <tuple>
#include <vector>

namespace {

// The caret (the left edge of its cell) lies inside the window's columns.
void ExpectCaretVisible(TxEditor *Editor) {
    const Int64 x = Editor->getLineRowOffsetExtent(Editor->getSelectionCaret())->getLT()->getX()->getX();
    EXPECT_GE(x, Editor->getWindowLeft());
    EXPECT_LT(x, Editor->getWindowRight());
}

// A line of Count units: "<a b='1'>" and a tab over and over.
QString LongLine(int32_t Count) {
    const QString piece = QStringLiteral("<a b='1'>\t");
    QString line;
    line.reserve(Count);
    while (line.size() < Count)
        line += piece;
    line.truncate(Count);
    return line;
}

} // namespace

TEST(EditorLongLines, TheCaretBringsAFarColumnIntoView) {
    // Short of a windowed line and past it, with and without a long line
    // above that was never looked at.
    for (const int32_t count : {60000, 300000}) {
        TyEditorFixture f(QStringLiteral("<r/>\n") + QString(count, QChar(u'a')));
        f.Select(50001, 2, 50001, 2);
        f.Editor->EnsureCaretIsVisible();
        ExpectCaretVisible(f.Editor.get());
        EXPECT_GT(f.Editor->getWindowLeft(), 0) << count;
        // The range reaches the caret's line's end.
        f.Select(count + 1, 2, count + 1, 2);
        f.Editor->EnsureCaretIsVisible();
        ExpectCaretVisible(f.Editor.get());
    }
}

TEST(EditorLongLines, PositionsOfALongLineMatchTheWholeMeasure) {
    const int32_t count = 1000000;
    const QString line = LongLine(count);
    TyEditorFixture f(line);
    TyArrayOfInteger dxs;
    TyArrayOfInt64 xs;
    f.Editor->getCanvas()->TextExtent(line.constData(), count, f.Editor->getTabWidth(), dxs, xs);
    for (const int32_t column : {0, 7, 4095, 4096, 4097, 123456, 999999, count}) {
        // Offset to x, and the hit-test back, far from where the window was.
        const Ref<IyXYXY> box = f.Editor->getLineRowOffsetExtent(MakeLineRowOffset(1, 0, column));
        EXPECT_EQ(box->getLT()->getX()->getX(), xs[size_t(column)]) << column;
        const Int64 mid = xs[size_t(column)] + (column < count ? dxs[size_t(column) + 1] / 2 : 0);
        EXPECT_EQ(f.Editor->MapX2Offset(MakeLineRow(1, 0), New<CyX>(mid))->getOffset(), column) << column;
    }
    // Past the line's end the hit-test gives its end.
    EXPECT_EQ(f.Editor->MapX2Offset(MakeLineRow(1, 0), New<CyX>(xs[size_t(count) + 1] + 1000))->getOffset(), count);
}

TEST(EditorLongLines, PaintMeasuresOnlyAroundTheVisibleColumns) {
    const int32_t count = 2000000;
    TyEditorFixture f(LongLine(count));
    f.Editor->grab();
    QApplication::processEvents();
    Ref<IyWrapInfo> info;
    f.Editor->LineExtentWrap(New<CyLine>(1), -1, -1, info);
    EXPECT_LT(info->getXs()->size(), size_t(4 * LongLineChunk));
    EXPECT_GT(info->getWidth(), f.Editor->getClientWidth());
    // The scroll range follows the line, though it was not measured whole.
    EXPECT_GE(f.Editor->getHorzScrollBar()->getMax(), f.Editor->getLayout().getLongestLineWidth());
    EXPECT_GT(f.Editor->getLayout().getLongestLineWidth(), Int64(count));
}

TEST(EditorLongLines, XPastTwoToTheThirtyOneStaysExact) {
    // Characters 65,536 pixels wide: column 60,000 lies past 2^31 pixels,
    // column 99,999 past 2^32, beyond what a scroll bar's 32 bits hold.
    constexpr int32_t Wide = 65536;
    TyEditorFixture f(QString(100000, QChar(u'w')));
    // The widths live as long as the font is selected: one bracket holds it.
    const Ref<TxCanvas> canvas = f.Editor->getCanvas().as<TxCanvas>();
    TxCanvasPaint paint(canvas.get(), {TxGDI::xFont}, false);
    canvas->getCharWidths()->setCharWidths(u'w', Wide);
    f.Editor->getLayout().getWrapInfoCache()->Clear();
    for (const Int64 column : {Int64(60000), Int64(99999)}) {
        const Int64 x = column * Wide;
        ASSERT_GT(x, Int64(INT32_MAX));
        EXPECT_EQ(f.Editor->getLineRowOffsetExtent(MakeLineRowOffset(1, 0, column))->getLT()->getX()->getX(), x);
        EXPECT_EQ(f.Editor->MapX2Offset(MakeLineRow(1, 0), New<CyX>(x + 100))->getOffset(), column);
    }
    for (const int32_t column : {60000, 99999, 10}) {
        f.Select(column + 1, 1, column + 1, 1);
        f.Editor->EnsureCaretIsVisible();
        ExpectCaretVisible(f.Editor.get());
    }
    f.Select(100000, 1, 100000, 1);
    f.Editor->EnsureCaretIsVisible();
    EXPECT_GT(f.Editor->getWindowLeft(), Int64(UINT32_MAX));
}

namespace {

void SendKeyToLongLine(TxEditor *Editor, int Key, Qt::KeyboardModifiers Modifiers, const QString &Text) {
    QKeyEvent press(QEvent::KeyPress, Key, Modifiers, Text);
    QApplication::sendEvent(Editor, &press);
    QKeyEvent release(QEvent::KeyRelease, Key, Modifiers, Text);
    QApplication::sendEvent(Editor, &release);
}

QStringList LinesOfLongLineEditor(TxEditor *Editor) {
    QStringList lines;
    const Ref<IxTextItems> items = Editor->getTextItems();
    for (int32_t l = 1; l <= items->getCount(); ++l)
        lines << items->getItems(l)->TextUTF16.getAsString();
    return lines;
}

} // namespace

// Enter, Backspace over a line break, a paste of lines, a selection deleted
// over lines and Tab and Shift+Tab on a selection, typed as keys into a
// coloured document whose second line is long: each leaves the text it
// should and Ctrl+Z gives the document back exactly.
TEST(EditorLongLines, KeysThatBreakJoinAndIndentALongLineAndTheirUndo) {
    const QString line = LongLine(300000);
    const int32_t n = int32_t(line.size()), mid = n / 2 + 3;
    const QString head = line.first(mid - 1), tail = line.sliced(mid - 1);
    const QString indent = TyEditorFixture(QString()).Editor->getIndentation();
    struct Case {
        const char *Name;
        std::function<void(TyEditorFixture &)> Keys;
        QStringList Expected;
        // Ctrl+Z presses that take it all back (more do nothing).
        int Undos;
    } cases[] = {
        {"Enter at the end",
         [&](TyEditorFixture &F) {
             F.Select(n + 1, 2, n + 1, 2);
             SendKeyToLongLine(F.Editor.get(), Qt::Key_Return, {}, QStringLiteral("\r"));
         },
         {"<r>", line, ""},
         1},
        {"Enter in the middle",
         [&](TyEditorFixture &F) {
             F.Select(mid, 2, mid, 2);
             SendKeyToLongLine(F.Editor.get(), Qt::Key_Return, {}, QStringLiteral("\r"));
         },
         {"<r>", head, tail},
         1},
        {"a paste of lines in the middle",
         [&](TyEditorFixture &F) {
             QApplication::clipboard()->setText(QStringLiteral("<p>\n<q/>\n</p>"));
             F.Select(mid, 2, mid, 2);
             SendKeyToLongLine(F.Editor.get(), Qt::Key_V, Qt::ControlModifier, QString());
         },
         {"<r>", head + "<p>", "<q/>", "</p>" + tail},
         1},
        {"Backspace at the head of the long line joins it to the line above",
         [&](TyEditorFixture &F) {
             F.Select(1, 2, 1, 2);
             SendKeyToLongLine(F.Editor.get(), Qt::Key_Backspace, {}, QStringLiteral("\b"));
         },
         {"<r>" + line},
         1},
        {"a selection from the middle over the line break deleted",
         [&](TyEditorFixture &F) {
             F.Select(n + 1, 2, n + 1, 2);
             SendKeyToLongLine(F.Editor.get(), Qt::Key_Return, {}, QStringLiteral("\r"));
             SendKeyToLongLine(F.Editor.get(), Qt::Key_X, {}, QStringLiteral("x"));
             F.Select(mid, 2, 1, 3);
             SendKeyToLongLine(F.Editor.get(), Qt::Key_Delete, {}, QString());
         },
         {"<r>", head + "x"},
         5},
        {"Tab and Shift+Tab on a selection over both lines",
         [&](TyEditorFixture &F) {
             F.Select(2, 1, 5, 2);
             SendKeyToLongLine(F.Editor.get(), Qt::Key_Tab, {}, QStringLiteral("\t"));
             EXPECT_EQ(LinesOfLongLineEditor(F.Editor.get()), QStringList({indent + "<r>", indent + line}));
             SendKeyToLongLine(F.Editor.get(), Qt::Key_Tab, {}, QStringLiteral("\t"));
             SendKeyToLongLine(F.Editor.get(), Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("\t"));
         },
         {indent + "<r>", indent + line},
         5},
    };
    for (const Case &c : cases) {
        TyEditorFixture f(QStringLiteral("<r>\n") + line);
        f.Editor->setFocus();
        c.Keys(f);
        EXPECT_EQ(LinesOfLongLineEditor(f.Editor.get()), c.Expected) << c.Name;
        for (int k = 0; k < c.Undos; ++k)
            SendKeyToLongLine(f.Editor.get(), Qt::Key_Z, Qt::ControlModifier, QString());
        EXPECT_EQ(LinesOfLongLineEditor(f.Editor.get()), QStringList({"<r>", line})) << c.Name;
    }
}

namespace {

// Each line's saved state and depth changes.
std::vector<std::tuple<Int64, Int64, int32_t, int32_t, int32_t>> StatesOfLongLineEditor(TxEditor *Editor) {
    std::vector<std::tuple<Int64, Int64, int32_t, int32_t, int32_t>> states;
    const Ref<IxTextItems> items = Editor->getTextItems();
    for (int32_t l = 1; l <= items->getCount(); ++l) {
        const PxItem item = items->getItems(l);
        states.emplace_back(item->getStackG(), item->getStackS(), item->getDelta(), item->getDeltaMin(),
                            item->getDeltaMax());
    }
    return states;
}

} // namespace

// Tab and Shift+Tab over lines change only their heads: what the colouring
// keeps of a long line among them is carried along, and every line's state
// is then what a document loaded with the same text gets.
TEST(EditorLongLines, IndentingOverALongLineLeavesTheStatesOfAFreshLoad) {
    // Comments and quotes that a carried point at a wrong place would read
    // in another state.
    QString line = LongLine(200000);
    for (int32_t at : {70000, 140000})
        line.insert(at, QStringLiteral("<!-- '<x>' -->"));
    TyEditorFixture f(QStringLiteral("<r>\n<s>\n") + line + QStringLiteral("\n</s>\n</r>"));
    f.Editor->setFocus();
    const auto expectAsLoaded = [&](const char *Step) {
        QString text;
        for (const QString &l : LinesOfLongLineEditor(f.Editor.get()))
            text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + l;
        TyEditorFixture fresh(text);
        EXPECT_EQ(StatesOfLongLineEditor(f.Editor.get()), StatesOfLongLineEditor(fresh.Editor.get())) << Step;
    };
    expectAsLoaded("loaded");
    f.Select(1, 2, 3, 4);
    SendKeyToLongLine(f.Editor.get(), Qt::Key_Tab, {}, QStringLiteral("\t"));
    EXPECT_NE(LinesOfLongLineEditor(f.Editor.get())[2], line);
    expectAsLoaded("Tab");
    SendKeyToLongLine(f.Editor.get(), Qt::Key_Tab, {}, QStringLiteral("\t"));
    SendKeyToLongLine(f.Editor.get(), Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("\t"));
    expectAsLoaded("Tab and Shift+Tab");
    SendKeyToLongLine(f.Editor.get(), Qt::Key_Z, Qt::ControlModifier, QString());
    expectAsLoaded("undo");
}

// A block of edits (as completion and refactoring make, and as undo replays
// one) recolours only the lines it changed, once at its end; every line's
// state is then still what a fresh load of the same text gets, also when a
// later step of the block added lines above an earlier one.
TEST(EditorLongLines, ABlockOfEditsAndItsUndoLeaveTheStatesOfAFreshLoad) {
    using B = TxEditorBlockUpdate;
    QString text = QStringLiteral("<r>");
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("\n  <a b='%1'>text</a>").arg(i);
    text += QStringLiteral("\n</r>");
    TyEditorFixture f(text);
    f.Editor->setFocus();
    const auto expectAsLoaded = [&](const char *Step) {
        QString now;
        for (const QString &l : LinesOfLongLineEditor(f.Editor.get()))
            now += (now.isEmpty() ? QString() : QStringLiteral("\n")) + l;
        TyEditorFixture fresh(now);
        EXPECT_EQ(StatesOfLongLineEditor(f.Editor.get()), StatesOfLongLineEditor(fresh.Editor.get())) << Step;
    };
    const auto type = [&](const QString &Keys) {
        for (const QChar c : Keys)
            SendKeyToLongLine(f.Editor.get(), c == u'\r' ? Qt::Key_Return : Qt::Key_A, {}, QString(c));
    };
    f.Editor->BeginBlockUpdate({B::BlockUpdateText, B::BlockUpdateUndoRedo, B::BlockUpdateXMLHighlighter},
                               QStringLiteral("Block"));
    // An element commented out on line 9, then a line added above it, then
    // the same on line 4: each changes its own line only.
    const auto commentOut = [&](int32_t Line) {
        f.Select(3, Line, 3, Line);
        type(QStringLiteral("<!--"));
        f.Select(24, Line, 24, Line);
        type(QStringLiteral("-->"));
    };
    commentOut(9);
    f.Select(1, 2, 1, 2);
    type(QStringLiteral("\r"));
    commentOut(4);
    f.Editor->EndBlockUpdate({B::BlockUpdateText, B::BlockUpdateUndoRedo, B::BlockUpdateXMLHighlighter});
    expectAsLoaded("block");
    SendKeyToLongLine(f.Editor.get(), Qt::Key_Z, Qt::ControlModifier, QString());
    EXPECT_EQ(f.Editor->getFullText(), text);
    expectAsLoaded("undo");
    SendKeyToLongLine(f.Editor.get(), Qt::Key_Y, Qt::ControlModifier, QString());
    expectAsLoaded("redo");
}
