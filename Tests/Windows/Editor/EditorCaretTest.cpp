// The editor's blinking caret as the user meets it: it blinks while the
// editor has the focus and goes with the focus, follows the selection's caret
// through typing and clicks, is painted at the caret's cell, and painting it
// settles. Also the cancel-mode notification of presses and drags.
#include "Drawing/Colors_y.h"
#include "EditorFixture.h"
#include "Windows/Editor/Caret_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QtCore/qtestsupport_core.h>

#include <functional>
#include <utility>

namespace {

using B = TxEditorBlockUpdate;

// "ab", four spaces: the cells between the spaces show only background.
const QString cText = QStringLiteral("ab    \ncd    ");

struct TyCaretFixture : TyEditorFixture {
    TyCaretFixture() : TyEditorFixture(cText) {}

    void Focus() {
        Editor->activateWindow();
        Editor->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Editor->hasFocus(); }, 3000));
    }
    // The editor's drawing caret; null while it has a null caret.
    Ref<CySimpleCaret> Drawing() const {
        return Editor->getCaret().as<CyCaret>()->getSimpleCaret().as<CySimpleCaret>();
    }
    // The left-top corner of the caret's cell, canvas coordinates.
    TyPoint Cell() const {
        const Ref<IyXYXY> box = Editor->getLineRowOffsetExtent(Editor->getSelectionCaret());
        return TyPoint{int32_t(box->getLT()->getX()->getX()), int32_t(box->getLT()->getY()->getY())};
    }
    QPoint WindowPointOf(int32_t Col, int32_t Line) const {
        const TRect r = Editor->getDCaret2(TPoint{Col, Line});
        const TyPoint w = Editor->getCanvas()->Canvas2Window(TyPoint{r.Left, (r.Top + r.Bottom) / 2});
        return QPoint(w.X + 1, w.Y);
    }
    void Key(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier, const QString &Text = QString()) {
        QKeyEvent press(QEvent::KeyPress, Key, Modifiers, Text);
        QApplication::sendEvent(Editor.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, Key, Modifiers, Text);
        QApplication::sendEvent(Editor.get(), &release);
    }
    void Mouse(QEvent::Type Type, const QPoint &At, Qt::MouseButtons Buttons) {
        QMouseEvent e(Type, QPointF(At), QPointF(Editor->mapToGlobal(At)), Qt::LeftButton, Buttons, Qt::NoModifier);
        // Presses far apart in time never count as a double click.
        _Time += 10000;
        e.setTimestamp(_Time);
        QApplication::sendEvent(Editor.get(), &e);
    }
    void Click(int32_t Col, int32_t Line) {
        const QPoint at = WindowPointOf(Col, Line);
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    // The colours of the column of the bar's left edge and of the column two
    // pixels right of the bar, both at the middle of the caret's row.
    std::pair<TColor, TColor> BarAndBeside() {
        const QImage image = Editor->grab().toImage();
        const TyPoint w = Editor->getCanvas()->Canvas2Window(Cell());
        const int y = w.Y + Editor->getCharHeight() / 2;
        const int beside = w.X + CaretWidth(Editor->getCharHeight()) + 1;
        return {FromQColor(image.pixelColor(w.X, y)), FromQColor(image.pixelColor(beside, y))};
    }

    int64_t _Time = 0;
};

} // namespace

TEST(EditorCaret, BlinksWhileFocusedAndGoesWithTheFocus) {
    TyCaretFixture f;
    TxEditor *e = f.Editor.get();
    f.Select(4, 1, 4, 1);
    e->repaint();
    // Unfocused: a null caret, whatever the block updates ask.
    EXPECT_FALSE(f.Drawing());

    f.Focus();
    Ref<CySimpleCaret> caret = f.Drawing();
    ASSERT_TRUE(caret);
    EXPECT_TRUE(caret->getVisible());
    EXPECT_EQ(caret->getPos().X, f.Cell().X);
    EXPECT_EQ(caret->getPos().Y, f.Cell().Y);
    EXPECT_EQ(caret->getSize().height(), e->getCharHeight());
    ASSERT_TRUE(caret->getBlinkTimer());
    EXPECT_EQ(caret->getBlinkTimer()->getInterval(), CaretBlinkTime());
    // One blink off, one on, each shown on the screen.
    const int wait = int(3 * CaretBlinkTime()) + 1000;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !caret->getBlinkVisible(); }, wait));
    EXPECT_NE(f.BarAndBeside().first, ColorToRGB(e->getCaretColor()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return caret->getBlinkVisible(); }, wait));
    EXPECT_EQ(f.BarAndBeside().first, ColorToRGB(e->getCaretColor()));
    caret = nullptr;

    // Focus out: the drawing caret is gone, nothing blinks any more.
    e->clearFocus();
    EXPECT_FALSE(f.Drawing());
    QCoreApplication::processEvents();
    TyPaintCounter counter(e);
    QTest::qWait(int(2 * CaretBlinkTime()) + 200);
    EXPECT_EQ(counter.Paints, 0);
    EXPECT_NE(f.BarAndBeside().first, ColorToRGB(e->getCaretColor()));
    // An edit in the unfocused editor shows no caret either.
    e->Exec(NewEditorCMD<TxEditorCommand::cmdText>({QStringLiteral("z")}));
    EXPECT_FALSE(f.Drawing());
}

TEST(EditorCaret, FollowsTheSelectionCaretThroughTypingAndClicks) {
    TyCaretFixture f;
    TxEditor *e = f.Editor.get();
    e->repaint();
    f.Focus();
    const struct Step {
        const char *Name;
        std::function<void(TyCaretFixture &)> Do;
        int32_t Col, Line;
        bool Bar; // false: text is selected, the bar has no height
    } steps[] = {
        {"type xy",
         [](TyCaretFixture &F) {
             F.Key(Qt::Key_X, {}, "x");
             F.Key(Qt::Key_Y, {}, "y");
         },
         3, 1, true},
        {"down", [](TyCaretFixture &F) { F.Key(Qt::Key_Down); }, 3, 2, true},
        {"click", [](TyCaretFixture &F) { F.Click(5, 1); }, 5, 1, true},
        {"shift+right", [](TyCaretFixture &F) { F.Key(Qt::Key_Right, Qt::ShiftModifier); }, 6, 1, false},
        {"right", [](TyCaretFixture &F) { F.Key(Qt::Key_Right); }, 6, 1, true},
        {"click on line 2", [](TyCaretFixture &F) { F.Click(2, 2); }, 2, 2, true},
        {"enter", [](TyCaretFixture &F) { F.Key(Qt::Key_Return, {}, "\r"); }, 1, 3, true},
        // A reaction that follows the typed row's paint (a partner tag's
        // rename) closes the key's canvas and caret block before that paint
        // and opens it again around the reaction, which edits another line.
        {"type with a reaction after the row",
         [](TyCaretFixture &F) {
             TxEditor *const e = F.Editor.get();
             bool reacting = false;
             e->OnTextAfter = [e, &reacting](TxEditor *, const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &,
                                             const Ref<IxMarkupPoint> &) {
                 if (std::exchange(reacting, true))
                     return;
                 e->AfterTypedRowShown(3, [e] {
                     const Ref<IxMarkupSelection> selection = e->getMarkupSelection();
                     const Ref<IxMarkupSelection> saved = selection->Clone();
                     selection->MoveTo(e->CreateMarkupPoint(1, 1), e->CreateMarkupPoint(1, 1));
                     selection->setText(QStringLiteral("zz"));
                     selection->MoveTo(saved);
                 });
             };
             F.Key(Qt::Key_Q, {}, "q");
             e->OnTextAfter = nullptr;
         },
         2, 3, true},
    };
    for (const Step &s : steps) {
        s.Do(f);
        EXPECT_EQ(e->getLinepos1(), s.Col) << s.Name;
        EXPECT_EQ(e->getLine1(), s.Line) << s.Name;
        const Ref<CySimpleCaret> caret = f.Drawing();
        ASSERT_TRUE(caret) << s.Name;
        EXPECT_TRUE(caret->getVisible()) << s.Name;
        EXPECT_EQ(caret->getPos().X, f.Cell().X) << s.Name;
        EXPECT_EQ(caret->getPos().Y, f.Cell().Y) << s.Name;
        EXPECT_EQ(caret->getSize().height(), s.Bar ? e->getCharHeight() : 0) << s.Name;
        if (s.Bar) {
            // Solid after the key, and blinking.
            EXPECT_TRUE(caret->getBlinkVisible()) << s.Name;
            EXPECT_TRUE(caret->getBlinkTimer() && caret->getBlinkTimer()->getEnabled()) << s.Name;
        }
    }
}

TEST(EditorCaret, PaintedBarSitsAtTheCaretsCell) {
    TyCaretFixture f;
    TxEditor *e = f.Editor.get();
    const TColor caret = ColorToRGB(e->getCaretColor());
    e->repaint();
    f.Focus();
    // A caret move starts a new blink cycle with the bar on.
    for (const TPoint &at : {TPoint{4, 1}, TPoint{5, 2}}) {
        f.Select(at.X, at.Y, at.X, at.Y);
        const auto [bar, beside] = f.BarAndBeside();
        EXPECT_EQ(bar, caret) << at.X << "," << at.Y;
        EXPECT_NE(beside, caret) << at.X << "," << at.Y;
    }
    // A selection shows no bar.
    f.Select(3, 2, 5, 2);
    EXPECT_EQ(f.BarAndBeside().first, ResolveSystemColor(e->getEditorColoring()->getSelection()->getBackgroundColor()));
}

TEST(EditorCaret, ShownBeforeItsCanvasIsVisibleBlinksFromTheFirstPaint) {
    TyCaretFixture f;
    TxEditor *e = f.Editor.get();
    f.Focus();
    // As a window that has not been painted yet: its canvas is not visible.
    e->getCanvas()->setVisible(false);
    f.Select(4, 1, 4, 1);
    const Ref<CySimpleCaret> caret = f.Drawing();
    ASSERT_TRUE(caret);
    EXPECT_TRUE(caret->getVisible());
    EXPECT_FALSE(caret->getBlinkTimer());
    EXPECT_EQ(f.BarAndBeside().first, ColorToRGB(e->getCaretColor()));
    EXPECT_TRUE(caret->getBlinkTimer());
}

TEST(EditorCaret, HidingTheCaretOfAnInvisibleEditorStopsItsBlinking) {
    TyCaretFixture f;
    TxEditor *e = f.Editor.get();
    e->repaint();
    f.Focus();
    const Ref<CySimpleCaret> caret = f.Drawing();
    ASSERT_TRUE(caret && caret->getBlinkTimer());
    e->getCanvas()->setVisible(false);
    e->BeginBlockUpdate({B::BlockUpdateCanvas}, QString());
    EXPECT_FALSE(caret->getBlinkTimer());
    EXPECT_FALSE(caret->getVisible());
    e->EndBlockUpdate({B::BlockUpdateCanvas});
    // Shown again while invisible: nothing blinks into the hidden window.
    EXPECT_TRUE(caret->getVisible());
    EXPECT_FALSE(caret->getBlinkTimer());
}

TEST(EditorCaret, APaintWithAShownCaretSettles) {
    TyCaretFixture f;
    TxEditor *e = f.Editor.get();
    e->repaint();
    f.Focus();
    ASSERT_TRUE(f.Drawing() && f.Drawing()->getVisible());
    QCoreApplication::processEvents();
    TyPaintCounter counter(e);
    e->update();
    QCoreApplication::processEvents();
    const int painted = counter.Paints;
    EXPECT_GE(painted, 1);
    // Painting hid and showed the caret without asking for another paint.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(counter.Paints, painted);
    EXPECT_TRUE(f.Drawing()->getVisible());
}

TEST(EditorCaret, CancelModeComesWithEscapeOrFocusLossDuringAPress) {
    const struct Case {
        const char *Name;
        bool Pressed;
        bool Escape; // else the focus goes
        bool Cancelled;
    } cases[] = {
        {"escape during a press", true, true, true},
        {"focus lost during a press", true, false, true},
        {"escape without a press", false, true, false},
        {"focus lost without a press", false, false, false},
    };
    for (const Case &c : cases) {
        TyCaretFixture f;
        TxEditor *e = f.Editor.get();
        e->repaint();
        f.Focus();
        int cancelled = 0;
        e->OnCancelMode = [&](QObject *) { ++cancelled; };
        const QPoint at = f.WindowPointOf(2, 1);
        if (c.Pressed)
            f.Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        if (c.Escape)
            f.Key(Qt::Key_Escape);
        else
            e->clearFocus();
        EXPECT_EQ(cancelled, c.Cancelled ? 1 : 0) << c.Name;
        if (c.Pressed)
            f.Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
}

// A letter with its marks, or an emoji with its modifier, is one step for
// the arrows (with Shift too), Backspace and Delete, and a click never puts
// the caret inside it.
TEST(EditorCaret, ArrowsDeletionAndClicksGoByGraphemeCluster) {
    struct Case {
        const char *Name;
        QString Cluster;
    };
    const Case cases[] = {
        {"combining mark", QStringLiteral("e\u0301")},
        {"letter with two marks", QStringLiteral("a\u0323\u0302")},
        {"emoji with a modifier", QStringLiteral("\U0001F44D\U0001F3FD")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The cluster between x and y: columns 2 to 2 + its length.
        const QString text = u'x' + c.Cluster + u'y';
        const int32_t after = 2 + int32_t(c.Cluster.size());
        TyEditorFixture f(text, TyFiletypeID::idText);
        TxEditor *e = f.Editor.get();
        e->repaint();
        const auto key = [&](int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
            QKeyEvent press(QEvent::KeyPress, Key, Modifiers);
            QApplication::sendEvent(e, &press);
            QKeyEvent release(QEvent::KeyRelease, Key, Modifiers);
            QApplication::sendEvent(e, &release);
        };
        f.Select(2, 1, 2, 1);
        key(Qt::Key_Right);
        EXPECT_EQ(f.Selection(), (std::array<int32_t, 4>{after, 1, after, 1})) << "Right";
        key(Qt::Key_Left);
        EXPECT_EQ(f.Selection(), (std::array<int32_t, 4>{2, 1, 2, 1})) << "Left";
        key(Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_EQ(e->getSelectedText(), c.Cluster) << "Shift+Right";
        f.Select(after, 1, after, 1);
        key(Qt::Key_Left, Qt::ShiftModifier);
        EXPECT_EQ(e->getSelectedText(), c.Cluster) << "Shift+Left";

        // A click on either half of the cluster's cell: the caret at the
        // nearer end of the cluster.
        // Presses far apart in time never count as a double click.
        uint64_t time = 0;
        const auto click = [&](int32_t X) {
            const TRect r = e->getDCaret2(TPoint{2, 1});
            const TyPoint w = e->getCanvas()->Canvas2Window(TyPoint{X, (r.Top + r.Bottom) / 2});
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent m(type, QPointF(w.X, w.Y), QPointF(e->mapToGlobal(QPoint(w.X, w.Y))), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                time += 10000;
                m.setTimestamp(time);
                QApplication::sendEvent(e, &m);
            }
            return e->getLinepos1();
        };
        const int32_t left = e->getDCaret2(TPoint{2, 1}).Left, right = e->getDCaret2(TPoint{after, 1}).Left;
        ASSERT_GT(right, left + 3) << "the cluster has a cell";
        EXPECT_EQ(click(left + 1), 2);
        EXPECT_EQ(click(right - 1), after);
        f.Select(3, 1, 3, 1);
        for (int32_t x = left; x < right; ++x) {
            const int32_t col = click(x);
            EXPECT_TRUE(col == 2 || col == after) << "a click at " << x << " put the caret at " << col;
        }

        // Delete and Backspace take the whole cluster.
        f.Select(2, 1, 2, 1);
        key(Qt::Key_Delete);
        EXPECT_EQ(e->getFullText(), u"xy") << "Delete";
        e->Exec(NewEditorCMD<TxEditorCommand::cmdUndo>());
        ASSERT_EQ(e->getFullText(), text);
        f.Select(after, 1, after, 1);
        key(Qt::Key_Backspace);
        EXPECT_EQ(e->getFullText(), u"xy") << "Backspace";
    }
}
