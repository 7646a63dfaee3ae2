// Text dragged out of, over and into an editor, driven through the editor's
// drag steps and drop-target events with the pointer placed over the text.
#include "Drawing/DropTarget_y.h"
#include "EditorFixture.h"
#include "Windows/Editor/EditorDragDrop_xT.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using C = TxEditorCommand;

// The window point of a text position, just right of the character edge.
QPoint WindowPointOfDrag(TxEditor *E, int32_t Col, int32_t Line) {
    const TRect r = E->getDCaret2(TPoint{Col, Line});
    const TyPoint w = E->getCanvas()->Canvas2Window(TyPoint{r.Left, (r.Top + r.Bottom) / 2});
    return QPoint(w.X + 1, w.Y);
}

void PointAt(TxEditor *E, const QPoint &P) { QCursor::setPos(E->mapToGlobal(P)); }
void PointAt(TxEditor *E, int32_t Col, int32_t Line) { PointAt(E, WindowPointOfDrag(E, Col, Line)); }

bool SendDrag(TxEditor *E, const Ref<IyDragDropEvent> &Event) {
    bool accept = false;
    E->getDragDrop().DragDropEvent(Event, accept);
    return accept;
}

using A = TyDragDropActionType;
bool Enter(TxEditor *E, const QString &Text) { return SendDrag(E, New<CyDragEnterTextEvent>(A::daMove, 0, 0, Text)); }
bool Over(TxEditor *E, const QString &Text) { return SendDrag(E, New<CyDragOverTextEvent>(A::daMove, 0, 0, Text)); }
bool Drop(TxEditor *E, const QString &Text) { return SendDrag(E, New<CyDropTextEvent>(A::daMove, 0, 0, Text)); }

Ref<IyCaretInfo> DropCaret(TxEditor *E) {
    const Ref<TxOLEPassiveTextDragDropListener> l = E->getDragDrop().getPassiveListener();
    return l ? l->getCaretInfo() : nullptr;
}

struct TyDragFixture : TyEditorFixture {
    explicit TyDragFixture(const QString &Text) : TyEditorFixture(Text) {
        Editor->activateWindow();
        Editor->setFocus();
        Editor->repaint();
    }
    // Drags the selection and drops it at (Col, Line); the drop target
    // reports Action.
    void DragTo(int32_t Col, int32_t Line, TyDragDropAction Action) {
        TxEditor *e = Editor.get();
        const QString text = e->getSelectedText();
        const Ref<IyClipData> clip = New<CyClipData>();
        e->StartOLEActiveDragDrop(0, 0, clip);
        PointAt(e, Col, Line);
        EXPECT_TRUE(Enter(e, text));
        EXPECT_TRUE(Over(e, text));
        EXPECT_TRUE(DropCaret(e));
        EXPECT_TRUE(Drop(e, text));
        EXPECT_FALSE(e->getDragDrop().getPassiveListener());
        e->EndOLEActiveDragDrop(0, 0, clip, Action);
        EXPECT_FALSE(e->getDragDrop().getActiveListener());
    }
};

} // namespace

TEST(EditorDragDrop, MoveAndCopyWithinTheEditor) {
    struct Case {
        TyDragDropAction Action;
        std::array<int32_t, 4> Before; // caret column, line, other column, line
        const char16_t *Text;
        std::array<int32_t, 4> After;
    };
    const Case cases[] = {
        // A move leaves one copy, selected; the caret keeps its side.
        {TyDragDropAction::ddMove, {6, 1, 1, 1}, u" worldhello", {12, 1, 7, 1}},
        {TyDragDropAction::ddMove, {1, 1, 6, 1}, u" worldhello", {7, 1, 12, 1}},
        // A copy leaves both, the inserted one selected.
        {TyDragDropAction::ddCopy, {6, 1, 1, 1}, u"hello worldhello", {17, 1, 12, 1}},
    };
    for (const Case &c : cases) {
        TyDragFixture f(QStringLiteral("hello world"));
        TxEditor *e = f.Editor.get();
        f.Select(c.Before[0], c.Before[1], c.Before[2], c.Before[3]);
        f.DragTo(12, 1, c.Action);
        EXPECT_EQ(e->getFullText(), QString::fromUtf16(c.Text));
        EXPECT_EQ(f.Selection(), c.After);
        // The whole drag is one undo step.
        e->Exec(NewEditorCMD<C::cmdUndo>());
        EXPECT_EQ(e->getFullText(), u"hello world");
    }
}

// Escape during a drag, or a copy dropped into another window, leaves this
// editor's text as it was: no undo step and no modified mark.
TEST(EditorDragDrop, ADragThatChangesNothingHereLeavesNoUndoStepAndNoModifiedMark) {
    for (const TyDragDropAction action : {TyDragDropAction::ddCancel, TyDragDropAction::ddCopy}) {
        SCOPED_TRACE(int(action));
        TyDragFixture f(QStringLiteral("hello world"));
        TxEditor *e = f.Editor.get();
        f.Select(6, 1, 1, 1);
        ASSERT_FALSE(e->getIsDirty());
        const Ref<IyClipData> clip = New<CyClipData>();
        e->StartOLEActiveDragDrop(0, 0, clip);
        e->EndOLEActiveDragDrop(0, 0, clip, action);
        EXPECT_EQ(e->getFullText(), u"hello world");
        EXPECT_EQ(f.Selection(), (std::array<int32_t, 4>{6, 1, 1, 1}));
        EXPECT_FALSE(e->getIsDirty());
        EXPECT_FALSE(e->Query(TxEditorQuery::cmdCanUndo).toBool());
        // The next edit is a step of its own.
        e->Exec(NewEditorCMD<C::cmdText>({QStringLiteral("X")}));
        EXPECT_TRUE(e->getIsDirty());
        e->Exec(NewEditorCMD<C::cmdUndo>());
        EXPECT_EQ(e->getFullText(), u"hello world");
        EXPECT_FALSE(e->getIsDirty());
        EXPECT_FALSE(e->Query(TxEditorQuery::cmdCanUndo).toBool());
    }
}

// A move dropped into another window deletes the dragged text here, as
// one undo step.
TEST(EditorDragDrop, AMoveDroppedElsewhereIsOneUndoStepHere) {
    TyDragFixture f(QStringLiteral("hello world"));
    TxEditor *e = f.Editor.get();
    f.Select(6, 1, 1, 1);
    const Ref<IyClipData> clip = New<CyClipData>();
    e->StartOLEActiveDragDrop(0, 0, clip);
    e->EndOLEActiveDragDrop(0, 0, clip, TyDragDropAction::ddMove);
    EXPECT_EQ(e->getFullText(), u" world");
    EXPECT_TRUE(e->getIsDirty());
    e->Exec(NewEditorCMD<C::cmdUndo>());
    EXPECT_EQ(e->getFullText(), u"hello world");
    EXPECT_FALSE(e->getIsDirty());
    EXPECT_FALSE(e->Query(TxEditorQuery::cmdCanUndo).toBool());
}

TEST(EditorDragDrop, TextFromOutsideIsInsertedWithTheCaretAtItsStart) {
    TyDragFixture f(QStringLiteral("ab\ncd"));
    TxEditor *e = f.Editor.get();
    PointAt(e, 2, 2);
    EXPECT_TRUE(Enter(e, QStringLiteral("XY")));
    EXPECT_TRUE(Over(e, QStringLiteral("XY")));
    // The drop caret stands at the left edge of the drop position.
    ASSERT_TRUE(DropCaret(e));
    EXPECT_EQ(DropCaret(e)->getPos().X, WindowPointOfDrag(e, 2, 2).x() - 1);
    EXPECT_TRUE(Drop(e, QStringLiteral("XY")));
    EXPECT_FALSE(DropCaret(e));
    EXPECT_EQ(e->getText(1, 2, 5, 2), u"cXYd");
    EXPECT_EQ(f.Selection(), (std::array<int32_t, 4>{2, 2, 4, 2}));
}

TEST(EditorDragDrop, DropsOntoTheSelectionTheGutterOrAReadOnlyEditorAreRefused) {
    TyDragFixture f(QStringLiteral("hello world"));
    TxEditor *e = f.Editor.get();
    e->UpdateFiletype();
    e->setMarginOptions({TxMarginOption::moLineNumbers, TxMarginOption::moMarginVisible});
    e->repaint();
    ASSERT_GT(e->getXGutter(), 4);
    f.Select(6, 1, 1, 1);

    // A press inside the selection makes a drag pending; hovering over the
    // selection itself shows no drop caret.
    const QPoint inside = WindowPointOfDrag(e, 3, 1);
    PointAt(e, inside);
    EXPECT_TRUE(e->getMouseIsWithinSelection());
    e->StartOLEActiveDragDropPending(inside.x(), inside.y());
    ASSERT_TRUE(e->getIsPendingOLEActiveDragDrop());
    EXPECT_TRUE(Enter(e, QStringLiteral("hello")));
    EXPECT_FALSE(Over(e, QStringLiteral("hello")));
    EXPECT_FALSE(DropCaret(e));

    // The gutter takes no drop.
    PointAt(e, QPoint(2, inside.y()));
    EXPECT_FALSE(Over(e, QStringLiteral("hello")));
    EXPECT_FALSE(DropCaret(e));
    EXPECT_FALSE(Drop(e, QStringLiteral("hello")));
    EXPECT_EQ(e->getFullText(), u"hello world");

    // Released without a drag: a click that places the caret there.
    e->EndOLEActiveDragDropPending(inside.x(), inside.y());
    EXPECT_EQ(f.Selection(), (std::array<int32_t, 4>{3, 1, 3, 1}));

    // A read-only editor neither drags nor takes drops.
    f.Select(6, 1, 1, 1);
    e->setIsReadOnly(true);
    PointAt(e, inside);
    const Ref<IyClipData> clip = New<CyClipData>();
    e->CollectOLEActiveDragDropClipData(inside.x(), inside.y(), clip);
    EXPECT_TRUE(clip->getText().isEmpty());
    e->StartOLEActiveDragDrop(0, 0, clip);
    EXPECT_FALSE(e->getDragDrop().getActiveListener());
    PointAt(e, 10, 1);
    EXPECT_TRUE(Enter(e, QStringLiteral("x")));
    EXPECT_FALSE(Over(e, QStringLiteral("x")));
    EXPECT_FALSE(DropCaret(e));
}

// Counts the mouse events a widget receives.
class TyMouseCounter : public QObject {
public:
    explicit TyMouseCounter(QWidget *Widget) { Widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *Event) override {
        if (dynamic_cast<QMouseEvent *>(Event))
            ++Events;
        return false;
    }
    int Events = 0;
};

TEST(EditorDragDrop, APressInTheSelectionKeepsTheMouseOutsideTheEditorUntilItsRelease) {
    // The editor beside a sibling in one window; the events go to the window,
    // which routes them as the platform's would.
    QWidget window;
    window.resize(800, 300);
    TyDragFixture f(QStringLiteral("hello world"));
    TxEditor *e = f.Editor.get();
    e->setParent(&window);
    e->setGeometry(0, 0, 400, 300);
    QWidget sibling(&window);
    sibling.setGeometry(400, 0, 400, 300);
    const TyMouseCounter siblingMouse(&sibling);
    window.show();
    e->setFocus();
    e->repaint();
    // Far moves stay below the start distance: no drag loop runs.
    const int distance = QApplication::startDragDistance();
    QApplication::setStartDragDistance(10000);
    f.Select(6, 1, 1, 1);
    const auto send = [&](QEvent::Type Type, const QPoint &At, Qt::MouseButtons Buttons) {
        QMouseEvent event(Type, QPointF(At), QPointF(window.mapToGlobal(At)),
                          Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    };

    const QPoint inside = WindowPointOfDrag(e, 3, 1);
    PointAt(e, inside);
    send(QEvent::MouseButtonPress, inside, Qt::LeftButton);
    ASSERT_TRUE(e->getIsPendingOLEActiveDragDrop());
    const QPoint outside(600, inside.y());
    send(QEvent::MouseMove, outside, Qt::LeftButton);
    EXPECT_TRUE(e->getIsPendingOLEActiveDragDrop());
    EXPECT_EQ(f.Selection(), (std::array<int32_t, 4>{6, 1, 1, 1}));
    send(QEvent::MouseButtonRelease, outside, Qt::NoButton);

    // The release was the editor's: the drag is given up, the click placed
    // the caret, and no capture outlives the press.
    EXPECT_FALSE(e->getIsPendingOLEActiveDragDrop());
    EXPECT_EQ(f.Selection(), (std::array<int32_t, 4>{12, 1, 12, 1}));
    EXPECT_EQ(siblingMouse.Events, 0);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    QApplication::setStartDragDistance(distance);
}

TEST(EditorDragDrop, DraggedURLsGoToTheOwnerOnly) {
    TyDragFixture f(QStringLiteral("text"));
    TxEditor *e = f.Editor.get();
    QList<TyDragDropEventType> seen;
    e->OnDragDrop = [&](TxEditor *, const Ref<IyObject> &Event, bool &Accept) {
        seen << Event.as<IyDragDropEvent>()->getEventType();
        Accept = true;
    };
    const TyArrayOfString urls{QStringLiteral("file:///tmp/a.xml")};
    EXPECT_TRUE(SendDrag(e, New<CyDragEnterURLsEvent>(A::daCopy, 0, 0, urls)));
    EXPECT_TRUE(SendDrag(e, New<CyDropURLsEvent>(A::daCopy, 0, 0, urls)));
    EXPECT_EQ(seen,
              (QList<TyDragDropEventType>{TyDragDropEventType::ddDragEnterURLs, TyDragDropEventType::ddDropURLs}));
    EXPECT_FALSE(e->getDragDrop().getPassiveListener());
    EXPECT_EQ(e->getFullText(), u"text");
}

TEST(EditorDragDrop, HoveringNearTheTopScrollsOneLinePerStep) {
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("line %1").arg(i);
    TyDragFixture f(lines.join(u'\n'));
    TxEditor *e = f.Editor.get();
    e->Exec(NewEditorCMD<C::cmdScrollLineDown>({50}));
    const auto top = [e] { return e->getFirstFullyVisibleLineRow()->getLine()->getLine(); };
    const Int64 start = top();
    ASSERT_GT(start, 10);
    PointAt(e, QPoint(int(e->getXGutter()) + 100, int(e->getYGutter()) + 20));
    EXPECT_TRUE(Enter(e, QStringLiteral("x")));
    // The first hover arms the step, a quick second one does not scroll (a
    // slow machine, or the sanitizers, may take longer than a step between
    // the two: then it has scrolled once).
    QElapsedTimer quick;
    quick.start();
    EXPECT_TRUE(Over(e, QStringLiteral("x")));
    EXPECT_TRUE(Over(e, QStringLiteral("x")));
    const Int64 armed = top();
    if (quick.elapsed() < DragScrollInterval)
        EXPECT_EQ(armed, start);
    else
        EXPECT_GE(armed, start - 1);
    QThread::msleep(DragScrollInterval + 5);
    EXPECT_TRUE(Over(e, QStringLiteral("x")));
    EXPECT_EQ(top(), armed - 1);
    // Away from the edges nothing scrolls.
    PointAt(e, QPoint(int(e->getXGutter()) + 100, int(e->getYGutter()) + 200));
    QThread::msleep(DragScrollInterval + 5);
    EXPECT_TRUE(Over(e, QStringLiteral("x")));
    EXPECT_EQ(top(), armed - 1);
}

// The drag and drop is an object of its own: one made apart from the
// editor's takes a drop into that editor and leaves the editor's own idle.
TEST(EditorDragDrop, ADragDropObjectAloneDropsIntoItsEditor) {
    TyDragFixture f(QStringLiteral("abcd"));
    TxEditor *e = f.Editor.get();
    EXPECT_TRUE(e->getDragDrop().getDropTarget());
    TxEditorDragDrop alone(e);
    EXPECT_FALSE(alone.getDropTarget());
    const auto send = [&](const Ref<IyDragDropEvent> &Event) {
        bool accept = false;
        alone.DragDropEvent(Event, accept);
        return accept;
    };
    PointAt(e, 3, 1);
    EXPECT_TRUE(send(New<CyDragEnterTextEvent>(A::daCopy, 0, 0, QStringLiteral("XY"))));
    EXPECT_TRUE(send(New<CyDragOverTextEvent>(A::daCopy, 0, 0, QStringLiteral("XY"))));
    EXPECT_TRUE(alone.getPassiveListener());
    EXPECT_FALSE(e->getDragDrop().getPassiveListener());
    EXPECT_TRUE(send(New<CyDropTextEvent>(A::daCopy, 0, 0, QStringLiteral("XY"))));
    EXPECT_FALSE(alone.getPassiveListener());
    EXPECT_EQ(e->getFullText(), u"abXYcd");
    EXPECT_EQ(f.Selection(), (std::array<int32_t, 4>{3, 1, 5, 1}));
}
