// The combo box and its drop-down list: completion that keeps the typed
// case, keys with the list open and closed, item indexes kept in range,
// type-ahead in the pick-only style, the list's size and scroll bar, a
// press outside closing it, and the delimited text reading back whole.
#include "Controls/ComboBoxW_y.h"
#include "Controls/ThemedControlsSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QMouseEvent>
#include <QScrollBar>

namespace themedcontrols {

// Puts one combo box on a form, gives it the focus and logs its callbacks in Events in the order
// they fire, so a test can check the sequence of notifications as well as the text. Form has to be
// declared before Box, because members are initialised in that order and Box is built as a child
// of Form.Form. The handlers capture this, so a fixture has to stay where it was built and must
// not be copied or moved.
struct ComboFixture {
    TyForm Form{320, 200};
    TComboBoxW *Box = new TComboBoxW(&Form.Form);
    QStringList Events;
    explicit ComboFixture(const QStringList &Items) {
        Box->setGeometry(10, 10, 200, Box->height());
        Box->show();
        // Items are assigned before the handlers are set, so nothing this step may report lands in
        // Events.
        Box->ItemsAssign(Items);
        Box->OnChange = [this](TComboBoxW *) { Events << QStringLiteral("change"); };
        Box->OnSelect = [this](TComboBoxW *) { Events << QStringLiteral("select"); };
        Box->OnKeyPress = [this](TWinControlW *, const QString &) { Events << QStringLiteral("keypress"); };
        Box->OnRollUp = [this](TComboBoxW *) { Events << QStringLiteral("rollup"); };
        Box->SetFocus();
        Settle();
    }
};

TEST(ComboBoxW, CompletionKeepsTheTypedCaseAndSelectsTheRest) {
    const struct {
        QString Typed, Text;
    } Cases[] = {{QStringLiteral("b"), QStringLiteral("beta")}, {QStringLiteral("B"), QStringLiteral("Beta")}};
    for (const auto &Case : Cases) {
        // Both cases must pick item 1, the first that matches without regard to case. For "B" the
        // typed letter stays and the item gives only the remaining "eta", so the text is "Beta"
        // although the item reads "beta". "Beta2" fits the typed case better but comes later and
        // is passed over.
        ComboFixture F({QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("Beta2")});
        Type(Case.Typed);
        EXPECT_EQ(F.Box->getText(), Case.Text);
        // The added part is selected, from position 1 for 3 characters, so the next typed letter
        // replaces it.
        EXPECT_EQ(F.Box->getSelStart(), 1);
        EXPECT_EQ(F.Box->getSelLength(), 3);
        EXPECT_EQ(F.Box->getDropDownW()->getHoverIndex(), 1);
        // Just the last two entries are compared, which leaves out whatever building and focusing
        // the box may have logged. A completed text counts as a selection, so "select" takes the
        // place of "change".
        EXPECT_EQ(F.Events.mid(F.Events.size() - 2), (QStringList{"keypress", "select"}));
    }
    // A character no item starts with reports a change instead.
    ComboFixture F({QStringLiteral("Alpha")});
    Type(QStringLiteral("z"));
    EXPECT_EQ(F.Box->getText(), QStringLiteral("z"));
    EXPECT_EQ(F.Events.mid(F.Events.size() - 2), (QStringList{"keypress", "change"}));
}

TEST(ComboBoxW, KeysMoveThroughTheItemsWithTheListOpenOrClosed) {
    ComboFixture F({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    // With the list closed and nothing chosen, Down goes to item 0; Up on item 0 stays there and
    // does not wrap or clear the text.
    Key(Qt::Key_Down);
    EXPECT_EQ(F.Box->getText(), QStringLiteral("one"));
    Key(Qt::Key_Up);
    EXPECT_EQ(F.Box->getText(), QStringLiteral("one"));
    // Alt+Down opens, Down moves, Enter closes without choosing anew.
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(F.Box->getDropped());
    Key(Qt::Key_Down);
    // The index goes from 0 to 1 to 2, and the text follows while the list is still open.
    Key(Qt::Key_Down);
    EXPECT_EQ(F.Box->getText(), QStringLiteral("three"));
    EXPECT_TRUE(F.Box->getDropped());
    Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_FALSE(F.Box->getDropped());
    // Events has been collecting since the fixture was built, so this covers the whole run so far:
    // closing the list with Enter does not raise the box's OnRollUp.
    EXPECT_FALSE(F.Events.contains(QStringLiteral("rollup")));
    Key(Qt::Key_Down, Qt::AltModifier);
    Key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_FALSE(F.Box->getDropped());
    // The list is closed again here, and PageUp takes the index from 2 back to 0.
    Key(Qt::Key_PageUp);
    EXPECT_EQ(F.Box->getText(), QStringLiteral("one"));
}

TEST(ComboBoxW, ItemIndexIsClampedToTheItems) {
    ComboFixture F({"a", "b", "c", "d", "e"});
    // Five items give valid indexes 0 to 4, so 100 becomes 4. A negative index such as -5 becomes
    // -1, which stands for no item and empties the text.
    F.Box->setItemIndex(100);
    EXPECT_EQ(F.Box->getItemIndex(), 4);
    EXPECT_EQ(F.Box->getText(), QStringLiteral("e"));
    F.Box->setItemIndex(-5);
    EXPECT_EQ(F.Box->getItemIndex(), -1);
    EXPECT_EQ(F.Box->getText(), QString());
}

// Items that differ only in letter case are told apart by the one chosen;
// a typed text still finds its item without regard to case.
TEST(ComboBoxW, ItemsThatDifferInCaseKeepTheirOwnIndex) {
    // Items 0 and 2 are equal when case is ignored. An index worked out from the text alone would
    // give 0 for both, so the box has to remember which one was chosen.
    ComboFixture F({"B", "a", "b"});
    F.Box->setItemIndex(2);
    EXPECT_EQ(F.Box->getItemIndex(), 2);
    F.Box->setItemIndex(0);
    EXPECT_EQ(F.Box->getItemIndex(), 0);
    // "A" is no item's exact text; it finds "a" at index 1 when case is ignored.
    F.Box->setText(QStringLiteral("A"));
    EXPECT_EQ(F.Box->getItemIndex(), 1);
}

TEST(ComboBoxW, PickOnlyStyleTypesAheadThroughTheItems) {
    ComboFixture F({"apple", "banana", "avocado", "cherry"});
    F.Box->setStyle(TComboBoxWStyle::boxDropDownList);
    F.Box->SetFocus();
    EXPECT_EQ(F.Box->getSelStart(), 1);
    Type(QStringLiteral("a"));
    EXPECT_EQ(F.Box->getText(), QStringLiteral("apple"));
    // The search starts behind the current item and wraps at the end. From "apple" at 0 it skips
    // "banana" and finds "avocado" at 2; the next "a" skips "cherry" and comes round to "apple".
    Type(QStringLiteral("a"));
    EXPECT_EQ(F.Box->getText(), QStringLiteral("avocado"));
    Type(QStringLiteral("a"));
    EXPECT_EQ(F.Box->getText(), QStringLiteral("apple"));
    // No item starts with "x", so the choice stays as it was, and the selection covers all five
    // letters of "apple".
    Type(QStringLiteral("x"));
    EXPECT_EQ(F.Box->getText(), QStringLiteral("apple"));
    EXPECT_EQ(F.Box->getSelLength(), 5);
    // A click on the text part opens the list, it never takes the focus.
    EXPECT_EQ(F.Box->getTextW()->focusPolicy(), Qt::TabFocus);
}

TEST(DropDownW, FortyItemsShowInThirtyTwoRowsWithAScrollBar) {
    QStringList Items;
    for (int I = 0; I < 40; ++I)
        Items << QStringLiteral("item %1").arg(I);
    ComboFixture F(Items);
    F.Box->DropDown();
    TDropDownW *List = F.Box->getDropDownW();
    ASSERT_TRUE(List->getDropped());
    EXPECT_EQ(List->getVisibleItemsCount(), 32);
    // The height holds whole rows plus 2 pixels that do not depend on the number of rows.
    EXPECT_EQ(List->height(), 32 * List->getLineHeight() + 2);
    EXPECT_TRUE(List->getScrollBar()->isVisible());
    // The scroll position is the index of the top row, so its largest value is 40 items less 32
    // rows, which is 8.
    EXPECT_EQ(List->getScrollBar()->maximum(), 8);
    // 100 is cut to 8, and the last visible row is then 8 + 32 - 1 = 39, the last item.
    List->setFirstVisibleItem(100);
    EXPECT_EQ(List->getFirstVisibleItem(), 8);
    EXPECT_EQ(List->getLastVisibleItem(), 39);
    // Draws the list while it is scrolled to its end. The picture is thrown away; the call is here
    // to run the painting code.
    List->grab();
    F.Box->RollUp();
    // All items when the count is 0; one row when there are none.
    F.Box->setDropDownCount(0);
    F.Box->DropDown();
    EXPECT_EQ(List->getVisibleItemsCount(), 40);
    EXPECT_FALSE(List->getScrollBar()->isVisible());
    F.Box->RollUp();
    F.Box->ItemsClear();
    F.Box->DropDown();
    EXPECT_EQ(List->height(), List->getLineHeight() + 2);
    F.Box->RollUp();
}

TEST(DropDownW, APressOutsideClosesWithNoChoiceAndGoesNoFurther) {
    ComboFixture F({"one", "two"});
    TyForm Other(100, 100);
    int Presses = 0;
    struct Counter : QObject {
        int &N;
        explicit Counter(int &N) : N(N) {}
        bool eventFilter(QObject *, QEvent *E) override {
            // Adds 1 for a press and 0 for other events. Returning false lets the event go on, so
            // the filter counts without changing the outcome.
            N += E->type() == QEvent::MouseButtonPress;
            return false;
        }
    } Count(Presses);
    Other.Form.installEventFilter(&Count);
    F.Box->DropDown();
    // Starts at a value that differs from -1, so the check below also proves that the callback
    // ran.
    int RolledUpWith = 7;
    F.Box->getDropDownW()->OnRollUp = [&](TDropDownW *, int32_t Hover) { RolledUpWith = Hover; };
    const QPoint Outside = F.Box->getDropDownW()->frameGeometry().bottomRight() + QPoint(50, 50);
    QMouseEvent Press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(Outside), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The press is sent straight to the other form, and its global position is what puts it
    // outside the list. A count of 0 then means it was stopped before that form's own filter saw
    // it.
    QApplication::sendEvent(&Other.Form, &Press);
    EXPECT_FALSE(F.Box->getDropped());
    EXPECT_EQ(RolledUpWith, -1);
    EXPECT_EQ(Presses, 0);
}

TEST(DropDownW, RemovingInsertingAndClearingKeepTheHoverAndTopInRange) {
    QStringList Items;
    for (int I = 0; I < 10; ++I)
        Items << QString::number(I);
    ComboFixture F(Items);
    TDropDownW *List = F.Box->getDropDownW();
    // Four rows for ten items make 6 the largest top index, which is the value set below.
    List->setDropDownCount(4);
    List->setHoverIndex(9);
    List->setFirstVisibleItem(6);
    // The hovered item is itself removed while being the last one, so the hover falls back from 9
    // to 8.
    List->Remove(9);
    EXPECT_EQ(List->getHoverIndex(), 8);
    EXPECT_EQ(List->getLines(List->getHoverIndex()), QStringLiteral("8"));
    // Removing a row above the hover moves the index from 8 to 7, and inserting one there moves it
    // back to 8. The hover thus stays with its item, which is why the text is compared and not the
    // number.
    List->Remove(0);
    EXPECT_EQ(List->getLines(List->getHoverIndex()), QStringLiteral("8"));
    List->Insert(0, TFontStyles(), -1, QStringLiteral("new"), nullptr);
    EXPECT_EQ(List->getLines(List->getHoverIndex()), QStringLiteral("8"));
    // Nine items are left here, and the loop cuts them to two. Two items fit into four rows, so
    // the top index has to return to 0.
    while (List->getCount() > 2)
        List->Remove(0);
    EXPECT_LE(List->getHoverIndex(), 1);
    EXPECT_EQ(List->getFirstVisibleItem(), 0);
    List->resize(100, 100);
    List->grab();
    // With no items the hover becomes -1 while the top index stays at 0, and the list must still
    // be able to paint.
    List->Clear();
    EXPECT_EQ(List->getHoverIndex(), -1);
    EXPECT_EQ(List->getFirstVisibleItem(), 0);
    List->grab();
}

TEST(DropDownW, DelimitedTextReadsBackWhole) {
    TDropDownW List;
    const QStringList Lines{QStringLiteral("plain"), QStringLiteral("a,b"), QStringLiteral("say \"hi\""), QString(),
                            QStringLiteral(" spaced ")};
    for (const QString &Line : Lines)
        List.Add(TFontStyles(), -1, Line, nullptr);
    const QString Text = List.getDelimitedText();
    // An item is quoted only if it contains the delimiter or a quote, and inner quotes are
    // doubled. An empty item is simply nothing between two commas, and outer spaces are written
    // bare, so reading must not trim them.
    EXPECT_EQ(Text, QStringLiteral("plain,\"a,b\",\"say \"\"hi\"\"\",, spaced "));
    // Setting the text replaces the items: the count below is 5 and not 10.
    List.setDelimitedText(Text);
    ASSERT_EQ(List.getCount(), Lines.size());
    for (int I = 0; I < Lines.size(); ++I)
        EXPECT_EQ(List.getLines(I), Lines[I]);
    // A text that ends with the delimiter has an empty last item.
    List.setDelimitedText(QStringLiteral("x,y,"));
    EXPECT_EQ(List.getCount(), 3);
    EXPECT_EQ(List.getLines(2), QString());
}

TEST(ComboBoxW, TellsAccessibilityItsRoleAndShownText) {
    ComboFixture F({"red", "green"});
    F.Box->setItemIndex(1);
    // Qt keeps the returned interface in its own cache and owns it, so the test does not delete
    // it.
    QAccessibleInterface *A = QAccessible::queryAccessibleInterface(F.Box);
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->role(), QAccessible::ComboBox);
    EXPECT_EQ(A->text(QAccessible::Value), QStringLiteral("green"));
}

} // namespace themedcontrols
