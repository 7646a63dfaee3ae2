// The themed edit: its two-state undo, filters that hold for typed, pasted
// and composed text, escaped clipboard transfer, passwords, read-only,
// selection offsets, scrolling by a quarter, its caret, the input
// method's composition, its context menu and what it tells accessibility.
#include "Controls/EditWPopupMenu_y.h"
#include "Controls/EditW_y.h"
#include "Controls/ThemedControlsSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace themedcontrols {

// Drives an edit on a small form with keys, input method events and the clipboard, then compares
// the text, offsets, state or pixels that result. All tests but the one for the caret's size start
// from an EditFixture, which sizes, shows and focuses the edit, since Type, Key and CtrlKey name
// no target and follow the focus. Offsets count from 1 and stand between characters, while
// setSelStart counts from 0. The clipboard and the context menu's handler are shared beyond one
// test, so a test sets what it needs there before it reads it.
struct EditFixture {
    TyForm Form{320, 80};
    // Members initialise in the order they are declared, so Form must stay above Edit, which is
    // built on it.
    TEditW *Edit = new TEditW(&Form.Form);
    EditFixture() {
        Edit->setGeometry(10, 10, 200, Edit->height());
        Edit->show();
        Edit->setFocus();
        Settle();
    }
};

// Sends one input method event with a running composition, a committed text or both. A commit
// string is set only when there is one, so an empty Commit leaves the event a pure composition
// update. sendEvent delivers at once, so callers can check the edit on the next line.
void Compose(TEditW *Edit, const QString &Preedit, const QString &Commit) {
    QInputMethodEvent Event(Preedit, {});
    if (!Commit.isEmpty())
        Event.setCommitString(Commit);
    QApplication::sendEvent(Edit, &Event);
}

TEST(EditW, UndoTogglesBetweenTheStateBeforeAndAfterTheLastEdit) {
    EditFixture F;
    Type(QStringLiteral("abc"));
    EXPECT_EQ(F.Edit->getText(), QStringLiteral("abc"));
    CtrlKey('Z');
    // The three letters were typed in one go and form a single undo record, so one undo removes
    // them all.
    EXPECT_EQ(F.Edit->getText(), QString());
    CtrlKey('Z');
    EXPECT_EQ(F.Edit->getText(), QStringLiteral("abc"));
    // The text an undo brings back is also selected.
    EXPECT_EQ(F.Edit->getSelText(), QStringLiteral("abc"));
    // Backspace starts a record of its own: undo brings the letters back.
    Key(Qt::Key_End);
    // End has to drop the selection first; with "abc" still selected, Backspace would delete all
    // three letters instead of the last.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(F.Edit->getText(), QStringLiteral("ab"));
    CtrlKey('Z');
    EXPECT_EQ(F.Edit->getText(), QStringLiteral("abc"));
}

TEST(EditW, TextSetToItselfStillChangesAndLeavesNothingToUndo) {
    EditFixture F;
    int Changes = 0;
    F.Edit->OnChange = [&](TEditW *) { ++Changes; };
    F.Edit->setText(QStringLiteral("same"));
    F.Edit->setText(QStringLiteral("same"));
    // Both calls report a change, although the second brings the text the edit already has.
    EXPECT_EQ(Changes, 2);
    EXPECT_FALSE(F.Edit->CanUndo());
    EXPECT_EQ(F.Edit->getOffsetCaret(), F.Edit->getLastOffset());
}

TEST(EditW, FilterHoldsForTypedPastedAndComposedText) {
    EditFixture F;
    F.Edit->setFilter(QStringLiteral(":"));
    QList<int> Asked;
    F.Edit->OnFilter = [&](TEditW *, int32_t Position, QChar Ch, bool &Accept) {
        Asked.append(Position);
        // OnFilter refuses digits and the filter string refuses the colon, so each input below
        // meets both kinds of refusal.
        Accept = !Ch.isDigit();
    };
    Type(QStringLiteral("a:1b"));
    EXPECT_EQ(F.Edit->getText(), QStringLiteral("ab"));
    // The refused characters are never offered to OnFilter.
    EXPECT_EQ(Asked, (QList<int>{1, 2, 2}));
    QApplication::clipboard()->setText(QStringLiteral("c:2d"));
    CtrlKey('V');
    EXPECT_EQ(F.Edit->getText(), QStringLiteral("abcd"));
    Compose(F.Edit, QString(), QStringLiteral("e:3f"));
    EXPECT_EQ(F.Edit->getText(), QStringLiteral("abcdef"));
    // A paste that the filter empties changes nothing.
    QApplication::clipboard()->setText(QStringLiteral("::"));
    CtrlKey('V');
    EXPECT_EQ(F.Edit->getText(), QStringLiteral("abcdef"));
}

TEST(EditW, EscapedFormTravelsBetweenRegExprEditsAndPlainTextToOthers) {
    EditFixture F;
    auto *Other = new TEditW(&F.Form.Form);
    auto *Plain = new TEditW(&F.Form.Form);
    Other->show();
    Plain->show();
    // Both edits use the same escape type, which lets the escaped text pass between them
    // unchanged; Plain keeps its default.
    F.Edit->setEscapeType(TyE2UEscapeType::etRegExpr);
    Other->setEscapeType(TyE2UEscapeType::etRegExpr);
    F.Edit->setTextUnescaped(QStringLiteral("a\tb\r\nc"));
    const QString Escaped = F.Edit->getText();
    // Guards the comparison with Other below: if nothing had been escaped, equal texts would prove
    // nothing.
    ASSERT_NE(Escaped, QStringLiteral("a\tb\r\nc"));
    CtrlKey('A');
    CtrlKey('C');
    // The clipboard's plain text is the unescaped form, with CR LF reduced to a single LF.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\tb\nc"));
    Other->setFocus();
    CtrlKey('V');
    EXPECT_EQ(Other->getText(), Escaped);
    Plain->setFocus();
    CtrlKey('V');
    // An edit without the escape type gets the plain text, and the tab and the line break each
    // become one blank.
    EXPECT_EQ(Plain->getText(), QStringLiteral("a b c"));
    // Plain text from elsewhere is escaped on the way in.
    QApplication::clipboard()->setText(QStringLiteral("x\ty"));
    Other->setFocus();
    CtrlKey('V');
    EXPECT_EQ(Other->getTextUnescaped(), QStringLiteral("x\ty"));
}

TEST(EditW, PasswordShowsCirclesAndKeepsItsTextOffTheClipboard) {
    EditFixture F;
    F.Edit->setPassword(true);
    Type(QStringLiteral("secret"));
    EXPECT_EQ(F.Edit->getTextEncrypted(), QString(6, QChar(0x25CF)));
    // A known text goes on the clipboard first, so a copy or cut that leaked the password would
    // overwrite it and show.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    CtrlKey('A');
    CtrlKey('C');
    CtrlKey('X');
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(F.Edit->getText(), QStringLiteral("secret"));
    CtrlKey('V');
    // The refused cut left everything selected, so the paste replaces "secret" as a whole. Pasting
    // into a password stays possible.
    EXPECT_EQ(F.Edit->getText(), QStringLiteral("before"));
    QAccessibleInterface *A = QAccessible::queryAccessibleInterface(F.Edit);
    ASSERT_NE(A, nullptr);
    EXPECT_TRUE(A->state().passwordEdit);
    // The accessible value is empty, not even the circles, while the state still says that this is
    // a password edit.
    EXPECT_EQ(A->text(QAccessible::Value), QString());
}

TEST(EditW, ReadOnlyRefusesEveryChange) {
    EditFixture F;
    F.Edit->setText(QStringLiteral("keep"));
    F.Edit->setReadOnly(true);
    QApplication::clipboard()->setText(QStringLiteral("new"));
    // Selects the "ee" of "keep", so that Backspace, Delete and Cut each have something they could
    // remove.
    F.Edit->setSelStart(1);
    F.Edit->setSelLength(2);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Delete);
    Type(QStringLiteral("x"));
    CtrlKey('X');
    CtrlKey('V');
    Compose(F.Edit, QStringLiteral("pre"), QString());
    Compose(F.Edit, QString(), QStringLiteral("y"));
    EXPECT_EQ(F.Edit->getText(), QStringLiteral("keep"));
    // A composition is refused as well as a commit: the preedit "pre" must leave nothing behind.
    EXPECT_EQ(F.Edit->getPreeditText(), QString());
    // The clipboard holds "new" here, so it is the read-only state that rules out pasting.
    EXPECT_FALSE(F.Edit->CanPasteFromClipboard());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(F.Edit)->state().readOnly);
}

TEST(EditW, SelStartAndSelLengthSelectFromTheAnchor) {
    EditFixture F;
    F.Edit->setText(QStringLiteral("abcdefg"));
    F.Edit->setSelStart(2);
    F.Edit->setSelLength(3);
    EXPECT_EQ(F.Edit->getSelText(), QStringLiteral("cde"));
    // Start 2 puts the anchor at offset 3, before the "c"; a length of 3 takes the caret to offset
    // 6, after the "e".
    EXPECT_EQ(F.Edit->getOffsetCaret(), 6);
    EXPECT_EQ(F.Edit->getOffsetCaretSidekick(), 3);
    // Offsets beyond the text are clamped.
    F.Edit->setSelLength(100);
    EXPECT_EQ(F.Edit->getOffsetCaret(), F.Edit->getLastOffset());
}

TEST(EditW, CaretLeavingOnTheRightScrollsAQuarterOfTheWidthIn) {
    EditFixture F;
    Type(QString(80, u'x'));
    Key(Qt::Key_Home);
    EXPECT_EQ(F.Edit->getScrollX(), 0);
    // End jumps past the visible part.
    Key(Qt::Key_End);
    const int32_t W = F.Edit->width(), M = F.Edit->getXOffset();
    // A quarter of the width that is left once the text's inset M is taken off; with W 200 and M 4
    // it would be 49.
    const int32_t Margin = (W - M) / 4;
    const int32_t CharWidth = F.Edit->MapC2X(2) - F.Edit->MapC2X(1);
    // MapC2X measures along the unscrolled text, so the inset is added and the scroll position
    // taken off to get the caret's place in the widget.
    const int32_t CaretX = M + F.Edit->MapC2X(F.Edit->getOffsetCaret()) - F.Edit->getScrollX();
    EXPECT_GT(F.Edit->getScrollX(), 0);
    // The caret must land within one character left of the quarter mark. With W 200, M 4 and
    // characters 7 wide, that is from 140 up to but not including 147.
    EXPECT_LT(CaretX, W - M - Margin);
    EXPECT_GE(CaretX, W - M - Margin - CharWidth);
    EXPECT_GT(F.Edit->getFirstVisibleCharOffset(), 1);
}

TEST(EditW, WideningAFieldFilledWhileNarrowShowsTheTextFromItsStart) {
    EditFixture F;
    F.Edit->setGeometry(10, 10, 40, F.Edit->height());
    Settle();
    const QString Path = QStringLiteral("/tmp/docs/books.xml");
    F.Edit->setText(Path);
    // The text must have scrolled in the narrow field, or the return to 0 after widening would
    // show nothing.
    ASSERT_GT(F.Edit->getScrollX(), 0);
    F.Edit->setGeometry(10, 10, 300, F.Edit->height());
    Settle();
    EXPECT_EQ(F.Edit->getScrollX(), 0);
    EXPECT_EQ(F.Edit->getFirstVisibleCharOffset(), 1);

    // Too long for the new width too: the tail fills the field to its right edge.
    F.Edit->setGeometry(10, 10, 40, F.Edit->height());
    Settle();
    F.Edit->setText(QString(80, u'x'));
    F.Edit->setGeometry(10, 10, 120, F.Edit->height());
    Settle();
    // The width open to text, with the inset taken off on both sides.
    const int32_t Room = F.Edit->width() - 2 * F.Edit->getXOffset();
    const int32_t Shown = F.Edit->MapC2X(F.Edit->getLastOffset()) - F.Edit->getScrollX();
    // The end of the text may stop short of the right edge by at most one character and must not
    // pass it.
    EXPECT_GE(Shown, Room - (F.Edit->MapC2X(2) - F.Edit->MapC2X(1)));
    EXPECT_LE(Shown, Room);
    EXPECT_EQ(F.Edit->getOffsetCaret(), F.Edit->getLastOffset());
}

TEST(EditW, CaretIsATenthOfTheLineHighAndAtLeastOnePixelWide) {
    // The width is the height divided by 10, rounded down, but no less than 1: 9 gives 0 and is
    // raised to 1, 19 gives 1, 20 gives 2 and 35 gives 3.
    const struct { int32_t Height, Width; } Cases[] = {{9, 1}, {10, 1}, {19, 1}, {20, 2}, {35, 3}};
    for (const auto &Case : Cases) {
        const Ref<CyEditWCaret> Caret = New<CyEditWCaret>(nullptr, 0, QPoint(3, 4), Case.Height);
        EXPECT_EQ(Caret->getRect(), QRect(3, 4, Case.Width, Case.Height)) << Case.Height;
        EXPECT_TRUE(Caret->getBlinkVisible());
        // Calling the timeout directly flips the blink state without waiting for a timer.
        Caret->TimeOutEvent();
        EXPECT_FALSE(Caret->getBlinkVisible());
    }
}

TEST(EditW, CompositionShowsAtTheCaretUntilItIsCommitted) {
    EditFixture F;
    Type(QStringLiteral("ab"));
    Key(Qt::Key_Left);
    const QImage Before = F.Edit->grab().toImage();
    // The call goes through QWidget, where inputMethodQuery is public; being virtual, it still
    // reaches the edit's own version.
    const QRect CaretBefore = static_cast<QWidget *>(F.Edit)->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    Compose(F.Edit, QStringLiteral("WW"), QString());
    EXPECT_EQ(F.Edit->getPreeditText(), QStringLiteral("WW"));
    // A running composition is only displayed: the text stays "ab" until the commit.
    EXPECT_EQ(F.Edit->getText(), QStringLiteral("ab"));
    const QImage During = F.Edit->grab().toImage();
    // The composition is drawn from the caret on, the "b" pushed right.
    const int32_t From = CaretBefore.left() + 1, To = From + F.Edit->fontMetrics().horizontalAdvance(u'W');
    bool Differs = false;
    for (int X = From; X < To && !Differs; ++X)
        for (int Y = 0; Y < Before.height() && !Differs; ++Y)
            Differs = Before.pixel(X, Y) != During.pixel(X, Y);
    EXPECT_TRUE(Differs);
    // Nothing left of the caret moves.
    for (int X = 0; X < CaretBefore.left(); ++X)
        for (int Y = 0; Y < Before.height(); ++Y)
            ASSERT_EQ(Before.pixel(X, Y), During.pixel(X, Y)) << X << "," << Y;
    // The commit goes in at the caret between "a" and "b" and ends the composition.
    Compose(F.Edit, QString(), QStringLiteral("\u304B"));
    EXPECT_EQ(F.Edit->getText(), QStringLiteral("a\u304Bb"));
    EXPECT_EQ(F.Edit->getPreeditText(), QString());
}

TEST(EditW, ContextMenuEntriesFollowTheEditAndTheActionManager) {
    EditFixture F;
    const auto Handler = EditWPopupMenuHandler().as<CyEditWPopupMenuHandler>();
    ASSERT_TRUE(Handler);
    std::map<QString, bool> Enabled;
    bool HadImages = false;
    // The handler outlives this test and the lambda captures locals by reference, so OnShown is
    // cleared at the end.
    Handler->OnShown = [&](TActionPopupMenuW *Menu) {
        Enabled.clear();
        // States are kept by caption, with the "&" of the access key as part of it.
        for (QAction *Item : Menu->actions())
            if (!Item->isSeparator())
                Enabled[Item->text()] = Item->isEnabled();
        HadImages = Menu->getSmallSVGImageList() != nullptr;
        EXPECT_EQ(Menu->getColorGroup(), F.Edit->getColorGroup());
    };
    // The menu is asked for by a full click. The release names the right button but reports none
    // as held, as Qt does once the button is up.
    const auto RightClick = [&] {
        QMouseEvent Press(QEvent::MouseButtonPress, QPointF(20, 5), F.Edit->mapToGlobal(QPointF(20, 5)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(F.Edit, &Press);
        QMouseEvent Release(QEvent::MouseButtonRelease, QPointF(20, 5), F.Edit->mapToGlobal(QPointF(20, 5)),
                            Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(F.Edit, &Release);
    };
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    RightClick();
    // Looking up a caption that is absent from the map yields false, so the count is checked
    // before any entry is expected to be disabled.
    ASSERT_EQ(Enabled.size(), 6u);
    EXPECT_FALSE(HadImages);
    // The edit is empty, so there is nothing to select, delete or undo; only the clipboard has
    // something to offer.
    EXPECT_FALSE(Enabled[QStringLiteral("Select &All")]);
    EXPECT_FALSE(Enabled[QStringLiteral("&Delete")]);
    EXPECT_FALSE(Enabled[QStringLiteral("&Undo")]);
    EXPECT_TRUE(Enabled[QStringLiteral("&Paste")]);

    TActionManagerW Manager;
    TySVGImageListComponent Images(&Manager);
    Manager.setImages(&Images);
    SetEditWPopupMenuActionManager(&Manager);
    F.Edit->setText(QStringLiteral("text"));
    F.Edit->SelectAll();
    F.Edit->setReadOnly(true);
    RightClick();
    EXPECT_TRUE(HadImages);
    // Read-only with all text selected: copying and selecting remain, while entries that would
    // change the text are off, Paste too although the clipboard still holds "clip".
    EXPECT_FALSE(Enabled[QStringLiteral("Cu&t")]);
    EXPECT_TRUE(Enabled[QStringLiteral("&Copy")]);
    EXPECT_FALSE(Enabled[QStringLiteral("&Paste")]);
    EXPECT_FALSE(Enabled[QStringLiteral("&Delete")]);
    EXPECT_TRUE(Enabled[QStringLiteral("Select &All")]);
    F.Edit->setReadOnly(false);
    F.Edit->setPassword(true);
    F.Edit->SelectAll();
    EXPECT_EQ(F.Edit->getText(), QStringLiteral("text"));
    RightClick();
    // A password's selection can be deleted but neither cut nor copied, as both would put it on
    // the clipboard.
    EXPECT_FALSE(Enabled[QStringLiteral("Cu&t")]);
    EXPECT_FALSE(Enabled[QStringLiteral("&Copy")]);
    EXPECT_TRUE(Enabled[QStringLiteral("&Delete")]);
    // Manager is a local of this test, so the menu has to let go of it before it is destroyed.
    SetEditWPopupMenuActionManager(nullptr);
    Handler->OnShown = nullptr;
}

TEST(EditW, TellsAccessibilityItIsAnEditableTextWithItsValue) {
    EditFixture F;
    Type(QStringLiteral("hello"));
    QAccessibleInterface *A = QAccessible::queryAccessibleInterface(F.Edit);
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->role(), QAccessible::EditableText);
    EXPECT_EQ(A->text(QAccessible::Value), QStringLiteral("hello"));
    EXPECT_TRUE(A->state().editable);
    // The focus comes from the fixture, which gave it to the edit before the typing.
    EXPECT_TRUE(A->state().focused);
}

} // namespace themedcontrols
