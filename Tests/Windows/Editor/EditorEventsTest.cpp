// Keys, IME, clicks, the wheel and the character code as the user meets
// them: through the editor's event methods.
#include "EditorFixture.h"
#include "Windows/Editor/EditorCMDInterpreterED_xT.h"

#include <QCursor>

#include <gtest/gtest.h>

namespace {
using C = TxEditorCommand;
using M = TShiftStateMember;

QString EditorTextEvents(TxEditor *E) { return E->getFullText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

void Type(TxEditor *E, const QString &Chars) {
    for (const QChar ch : Chars)
        E->KeyPressEvent(ch, {});
}

// The window point of a text position, just right of the character edge.
QPoint WindowPointOfEvents(TxEditor *E, int32_t Col, int32_t Line) {
    const TRect r = E->getDCaret2(TPoint{Col, Line});
    const TyPoint w = E->getCanvas()->Canvas2Window(TyPoint{r.Left, (r.Top + r.Bottom) / 2});
    return QPoint(w.X + 1, w.Y);
}
} // namespace

TEST(EditorEvents, TypingAndDeletingAreTypingStepsAndIMETextIsItsOwn) {
    TyEditorFixture f(QStringLiteral(""));
    TxEditor *e = f.Editor.get();
    Type(e, QStringLiteral("abcde"));
    e->KeyDownEvent(VK_BACK, {});
    e->KeyDownEvent(VK_BACK, {});
    EXPECT_EQ(EditorTextEvents(e), u"abc");
    e->IMECompositionEvent(QStringLiteral("\u00e9"));
    EXPECT_EQ(EditorTextEvents(e), u"abc\u00e9");
    // Every block was closed: the composed text is undone on its own.
    for (const TxEditorBlockUpdate kind :
         {TxEditorBlockUpdate::BlockUpdateUndoRedo, TxEditorBlockUpdate::BlockUpdateCanvas})
        EXPECT_EQ(e->BlockUpdateCounter(kind), 0);
    e->Exec(NewEditorCMD<C::cmdUndo>());
    EXPECT_EQ(EditorTextEvents(e), u"abc");
    e->Exec(NewEditorCMD<C::cmdUndo>());
    EXPECT_NE(EditorTextEvents(e), u"abc");
}

TEST(EditorEvents, ReadOnlyEditorDropsTypingButMovesTheCaret) {
    TyEditorFixture f(QStringLiteral("abc\ndef"));
    TxEditor *e = f.Editor.get();
    e->setIsReadOnly(true);
    f.Select(2, 1, 2, 1);
    Type(e, QStringLiteral("xy"));
    for (const auto &[key, keys] : std::initializer_list<std::pair<uint16_t, TShiftState>>{
             {VK_BACK, {}}, {VK_DELETE, {}}, {VK_DELETE, {M::ssShift}}, {'D', {M::ssCtrl}}})
        e->KeyDownEvent(key, keys);
    EXPECT_EQ(EditorTextEvents(e), u"abc\ndef");
    e->KeyDownEvent(VK_RIGHT, {});
    EXPECT_EQ(e->getLinepos1(), 3);
    // Tab over two lines indents them in a writable editor, not here.
    f.Select(1, 1, 2, 2);
    e->KeyPressEvent(u'\t', {});
    EXPECT_EQ(EditorTextEvents(e), u"abc\ndef");
}

TEST(EditorEvents, ClicksPlaceAndExtendTheSelection) {
    TyEditorFixture f(QStringLiteral("one two three\nsecond line"));
    TxEditor *e = f.Editor.get();
    e->repaint();
    const auto click = [&](int32_t Col, int32_t Line, TShiftState Keys) {
        const QPoint p = WindowPointOfEvents(e, Col, Line);
        QCursor::setPos(e->mapToGlobal(p));
        e->LeftButtonDownEvent(false, p.x(), p.y(), Keys);
        e->LeftButtonUpEvent(false, p.x(), p.y(), Keys);
    };
    click(6, 1, {});
    EXPECT_EQ(f.Selection(), (std::array<int32_t, 4>{6, 1, 6, 1}));
    // Double click: the word; triple: the line; four: all; five: nothing.
    const QPoint p = WindowPointOfEvents(e, 6, 1);
    const std::pair<int32_t, std::array<int32_t, 4>> series[] = {
        {2, {5, 1, 8, 1}}, {3, {1, 1, 1, 2}}, {4, {1, 1, 12, 2}}, {5, {1, 1, 12, 2}}};
    for (const auto &[count, selection] : series) {
        e->LeftButtonDoubleClickEvent(false, p.x(), p.y(), {}, count);
        const auto s = f.Selection();
        EXPECT_EQ((std::array<int32_t, 4>{std::min(s[0], s[2]), std::min(s[1], s[3]), std::max(s[0], s[2]),
                                          std::max(s[1], s[3])}),
                  selection)
            << count;
    }
    e->LeftButtonUpEvent(false, p.x(), p.y(), {});
    // Shift-click before the selection: the click point is the caret, the
    // far end the anchor; a Shift-click inside changes nothing.
    f.Select(5, 1, 8, 1);
    click(2, 1, {M::ssShift});
    EXPECT_EQ(f.Selection(), (std::array<int32_t, 4>{2, 1, 8, 1}));
    click(10, 1, {M::ssShift});
    EXPECT_EQ(f.Selection(), (std::array<int32_t, 4>{10, 1, 2, 1}));
}

TEST(EditorEvents, WheelScrollsZoomsOrMovesTheCaret) {
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("line %1").arg(i);
    TyEditorFixture f(lines.join(u'\n'));
    TxEditor *e = f.Editor.get();
    const auto top = [e] { return e->getFirstFullyVisibleLineRow()->getLine()->getLine(); };
    e->MouseWheelEvent(false, 10, 10, {}, -3);
    EXPECT_EQ(top(), 4);
    e->MouseWheelEvent(false, 10, 10, {}, 1);
    EXPECT_EQ(top(), 3);
    const int32_t zoom = e->getFontZoom();
    e->MouseWheelEvent(false, 10, 10, {M::ssCtrl}, 3);
    EXPECT_EQ(e->getFontZoom(), zoom + 1);
    e->MouseWheelEvent(false, 10, 10, {M::ssCtrl}, -3);
    EXPECT_EQ(e->getFontZoom(), zoom);
    f.Select(2, 10, 4, 10);
    e->MouseWheelEvent(false, 10, 10, {M::ssShift}, -5);
    EXPECT_EQ(e->getLine1(), 11);
    EXPECT_TRUE(e->getSelectedTextIsEmpty());
    e->MouseWheelEvent(false, 10, 10, {}, -2147483647);
    EXPECT_GT(top(), 10);
}

TEST(EditorEvents, CharacterCodeUnderTheCaretInUpperCaseHex) {
    TyEditorFixture f(QStringLiteral("a\u00e9\u20ac"));
    TxEditor *e = f.Editor.get();
    const std::pair<int32_t, const char16_t *> cases[] = {{1, u"U+0061"}, {2, u"U+00E9"}, {3, u"U+20AC"}, {4, u""}};
    for (const auto &[col, code] : cases) {
        f.Select(col, 1, col, 1);
        EXPECT_EQ(e->getCharacterCodeUnderCursor(), QString::fromUtf16(code)) << col;
    }
}
