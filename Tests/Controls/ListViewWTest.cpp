// The report lists: the list view and the explorer list share their rows,
// columns, selection, sorting and label editing, so most cases run on both.
// The last column fills the rest of the width; the sort arrow moves as a
// caption suffix; the item index keeps to its range; removed rows give
// their objects back once; label edits can be cancelled and refused; Enter
// is a double click; selection and check marks are reported once per change
// however they change; captions of any length come back whole; a list of
// 100,000 rows is read by the accessibility layer.
#include "Coloring/ColoringManager_y.h"
#include "Controls/EditW_y.h"
#include "Controls/FakeImageList_y.h"
#include "Controls/ListExplorer_y.h"
#include "Controls/ListViewW_y.h"
#include "Controls/SystemImages_y.h"
#include "Controls/ThemedControlsSupport.h"
#include "Support/TestPaths.h"
#include "Support/ThemeMode.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

namespace listviewtest {

using themedcontrols::Key;
using themedcontrols::Settle;
using themedcontrols::TyForm;
using themedcontrols::Type;

// An object that writes its name into a log when its last reference goes.
class CyLoggedObject : public CyObject {
public:
    // The log is held as a plain pointer and must outlive every object that writes to it.
    CyLoggedObject(QStringList *Log, QString Name) : _Log(Log), _Name(std::move(Name)) {}
    // One entry is written per destroyed object, so a leaked object shows as a missing name and a
    // row that drops its object too early as a name out of turn.
    ~CyLoggedObject() override { *_Log << _Name; }

private:
    QStringList *_Log;
    QString _Name;
};

// A press and a release of the left button at P of Target, after the pointer
// moved there, as X delivers a click.
void ClickAt(QWidget *Target, QPoint P, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
    // Widget and global positions have to name the same spot, so the global one is worked out from
    // P and not passed in.
    const QPoint Global = Target->mapToGlobal(P);
    QMouseEvent Move(QEvent::MouseMove, P, Global, Qt::NoButton, Qt::NoButton, Mods);
    QApplication::sendEvent(Target, &Move);
    QMouseEvent Press(QEvent::MouseButtonPress, P, Global, Qt::LeftButton, Qt::LeftButton, Mods);
    QApplication::sendEvent(Target, &Press);
    // The release names the left button as its cause but lists no button as held, since Qt gives
    // the state after the event.
    QMouseEvent Release(QEvent::MouseButtonRelease, P, Global, Qt::LeftButton, Qt::NoButton, Mods);
    QApplication::sendEvent(Target, &Release);
}

// Orders rows by the caption of the sorted column, the key's sign giving the
// direction.
int32_t CompareByCaption(const TListItem &A, const TListItem &B, int32_t Key) {
    // The key counts columns from 1 so that column 0 can carry a sign as well. Key 2 gives column
    // 1 ascending; key -2 gives ~(-2) = 1, the same column descending.
    const int32_t Column = Key > 0 ? Key - 1 : ~Key;
    const int32_t Order = A.Caption(Column).compare(B.Caption(Column));
    return Key > 0 ? Order : -Order;
}

// A shown list of three columns of 100 and Rows rows captioned "r<i>" and
// "n<i>" in the first two columns, with the focus.
template <class TList> struct ListFixture {
    // Form must stay declared before List: members are built in that order, and List takes its
    // parent from Form.
    TyForm Form{420, 300};
    TList *List = new TList(&Form.Form);
    explicit ListFixture(int Rows = 6) {
        List->setGeometry(10, 10, 380, 260);
        List->setViewStyle(TViewStyle::vsReport);
        // No width is set here, so the tests that count pixels rely on the default of 100 per
        // column.
        for (int Column = 0; Column < 3; ++Column)
            List->InsertColumnAtEnd()->setCaptionW(Column == 1 ? QStringLiteral("Name")
                                                               : QStringLiteral("Column %1").arg(Column));
        for (int Row = 0; Row < Rows; ++Row) {
            auto Item = List->InsertBefore(nullptr);
            Item->setCaptionW(0, QStringLiteral("r%1").arg(Row));
            // The multiplication shuffles the second column without repeating a name as long as
            // Rows is no multiple of 7. Five rows get n0, n2, n4, n1, n3; six rows come out in
            // plain order, so a sorting test needs another count.
            Item->setCaptionW(1, QStringLiteral("n%1").arg((Row * 7) % Rows));
        }
        List->show();
        // Key presses in the tests name no target and rely on the list having the focus from here
        // on.
        List->SetFocus();
        Settle();
    }
    QWidget *Viewport() const { return List->getListView()->viewport(); }
    // The point is in viewport coordinates, as visualRect gives them, so it belongs with
    // Viewport() and not with the list itself. Column 1 keeps clicks away from the check boxes,
    // which sit in column 0.
    QPoint RowPoint(int Row, int Column = 1) const {
        return List->getListView()->visualRect(List->getModel()->index(Row, Column)).center();
    }
    // Rows are read through their current positions, so the result shows the order after a sort or
    // a removal.
    QStringList Captions(int Column = 0) const {
        QStringList Result;
        for (int Row = 0; Row < List->getCount(); ++Row)
            Result << List->getItem(Row)->getCaptionW(Column);
        return Result;
    }
};

template <class TList> class ReportList : public ::testing::Test {};
using ReportLists = ::testing::Types<TListViewW, TListExplorer>;
// Each TYPED_TEST below is built once per type in ReportLists, so it can use only what both lists
// offer under the same names.
TYPED_TEST_SUITE(ReportList, ReportLists);

TYPED_TEST(ReportList, LastColumnTakesTheRestOfTheWidthAndScrollsOnlyWhenNoneIsLeft) {
    ListFixture<TypeParam> F(3);
    F.List->setBorderStyle(TBorderStyle::bsNone);
    F.List->setAutoSizeColumns(true);
    TListView *View = F.List->getListView();
    // The list is resized from outside while the expected widths are those of the viewport, so the
    // difference is measured once and added to each step.
    const int Frame = F.List->width() - View->viewport()->width();
    const struct {
        int Viewport;
        int Last;
        bool Stripped;
    } Steps[] = {{250, 50, false}, {150, 0, true}, {250, 50, false}};
    for (const auto &Step : Steps) {
        F.List->resize(Step.Viewport + Frame, F.List->height());
        Settle();
        EXPECT_EQ(View->viewport()->width(), Step.Viewport);
        EXPECT_EQ(F.List->getColumns(2)->getWidth(), Step.Last) << Step.Viewport;
        EXPECT_EQ(F.List->getStripped(), Step.Stripped) << Step.Viewport;
        EXPECT_EQ(View->horizontalScrollBarPolicy(), Step.Stripped ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff)
            << Step.Viewport;
    }
    // Dragging a divider re-fits the last column.
    View->header()->resizeSection(0, 60);
    // 250 - 60 - 100 = 90. There is no Settle in between, so the last column must be fitted during
    // the resize itself.
    EXPECT_EQ(F.List->getColumns(2)->getWidth(), 90);
}

TYPED_TEST(ReportList, SortingMovesTheArrowSuffixAndOrdersTheRows) {
    ListFixture<TypeParam> F(5);
    const QString Up = QStringLiteral(" \U0001F869");
    const QString Down = QStringLiteral(" \U0001F86B");
    // A space and one arrow make three UTF-16 units, because the arrow lies above U+FFFF and takes
    // a surrogate pair. Whatever removes the suffix has to cut three units, not two.
    EXPECT_EQ(Up.size(), 3);
    // The steps build on each other. dirSortChange flips the column already sorted and starts a
    // new one upwards, while dirSortUp and dirSortDown set the direction outright, so asking for
    // down twice stays down. Sorted is the column counted from 1, negative for down: column 2 down
    // gives -3.
    const struct {
        int Column;
        TListViewSortDirection Direction;
        QString Caption0, Caption1, Caption2;
        int Sorted;
    } Steps[] = {
        {1, TListViewSortDirection::dirSortChange, "Column 0", "Name" + Up, "Column 2", 2},
        {1, TListViewSortDirection::dirSortChange, "Column 0", "Name" + Down, "Column 2", -2},
        {1, TListViewSortDirection::dirSortChange, "Column 0", "Name" + Up, "Column 2", 2},
        {0, TListViewSortDirection::dirSortUp, "Column 0" + Up, "Name", "Column 2", 1},
        {2, TListViewSortDirection::dirSortChange, "Column 0", "Name", "Column 2" + Up, 3},
        {2, TListViewSortDirection::dirSortDown, "Column 0", "Name", "Column 2" + Down, -3},
        {2, TListViewSortDirection::dirSortDown, "Column 0", "Name", "Column 2" + Down, -3},
    };
    // All three captions are compared at every step, so an arrow left behind on the previously
    // sorted column is caught.
    for (const auto &Step : Steps) {
        F.List->CustomSort(CompareByCaption, Step.Column, Step.Direction);
        EXPECT_EQ(F.List->getColumns(0)->getCaptionW(), Step.Caption0);
        EXPECT_EQ(F.List->getColumns(1)->getCaptionW(), Step.Caption1);
        EXPECT_EQ(F.List->getColumns(2)->getCaptionW(), Step.Caption2);
        EXPECT_EQ(F.List->getSortedColumn(), Step.Sorted);
    }
    F.List->CustomSort(CompareByCaption, 1, TListViewSortDirection::dirSortDown);
    // The fixture filled this column as n0, n2, n4, n1, n3, so this order can only come from the
    // sort.
    EXPECT_EQ(F.Captions(1), QStringList({"n4", "n3", "n2", "n1", "n0"}));
    // Every wrapper reads its row where the sort put it.
    for (int Row = 0; Row < 5; ++Row)
        EXPECT_EQ(F.List->getItem(Row)->getIndex(), Row);
}

TYPED_TEST(ReportList, ItemIndexKeepsToTheRows) {
    ListFixture<TypeParam> F(3);
    F.List->setItemIndex(1);
    // 3 is the first index past the three rows and -2 the first below -1, which stands for no row.
    // Such values are ignored, neither clamped nor taken as a deselection.
    for (const int Outside : {3, -2, 100})
        F.List->setItemIndex(Outside);
    EXPECT_EQ(F.List->getItemIndex(), 1);
    EXPECT_TRUE(F.List->getItem(1)->getSelected());
    F.List->setItemIndex(-1);
    EXPECT_EQ(F.List->getItemIndex(), -1);
    EXPECT_EQ(F.List->getSelectedItemCount(), 0);
}

TYPED_TEST(ReportList, RemovedRowsGiveTheirObjectsBackOnce) {
    // The log is declared outside the block because the list still releases objects into it while
    // the fixture is torn down.
    QStringList Released;
    {
        ListFixture<TypeParam> F(6);
        // Without multiple selection the rows 1, 3 and 4 could not be selected together.
        F.List->setMultiSelect(true);
        for (int Row = 0; Row < 6; ++Row)
            F.List->getItem(Row)->setData(New<CyLoggedObject>(&Released, QStringLiteral("d%1").arg(Row)));
        for (const int Row : {1, 3, 4})
            F.List->getItem(Row)->setSelected(true);
        ASSERT_EQ(F.List->getSelectedItemCount(), 3);
        // The selection has a gap on purpose. Once row 1 is gone the old rows 3 and 4 stand at 2
        // and 3, so removal by stale indexes would take the wrong rows.
        F.List->RemoveSelectedItems();
        EXPECT_EQ(Released, QStringList({"d1", "d3", "d4"}));
        EXPECT_EQ(F.Captions(), QStringList({"r0", "r2", "r5"}));
        EXPECT_EQ(F.List->getSelectedItemCount(), 0);

        // Replacing an object gives the old one back; none leaves the row
        // empty.
        F.List->getItem(0)->setData(New<CyLoggedObject>(&Released, QStringLiteral("e0")));
        EXPECT_EQ(Released.last(), QStringLiteral("d0"));
        // Clear with an item empties that row but keeps it in the list; Clear without one, further
        // down, removes all rows.
        F.List->Clear(F.List->getItem(0));
        EXPECT_EQ(Released.last(), QStringLiteral("e0"));
        EXPECT_FALSE(F.List->getItem(0)->getData());

        // Row 1 is the former r2 by now, which is why d2 comes back.
        F.List->Remove(F.List->getItem(1));
        EXPECT_EQ(Released.last(), QStringLiteral("d2"));
        F.List->Clear();
        EXPECT_EQ(F.List->getCount(), 0);
    }
    Released.sort();
    // Seven objects were made, so seven names are expected; one released never or twice would
    // change the list. Sorting first leaves the order of release open.
    EXPECT_EQ(Released, QStringList({"d0", "d1", "d2", "d3", "d4", "d5", "e0"}));
}

TYPED_TEST(ReportList, LabelEditsAreCancelledRefusedOrKept) {
    ListFixture<TypeParam> F(3);
    QStringList Events;
    // The handlers read these flags by reference, so each step changes the answers without setting
    // new handlers.
    bool AllowEditing = true, AllowEdited = true;
    F.List->OnEditing = [&](auto *, const auto &Item, bool &Allow) {
        Events << "editing " + Item->getCaptionW(0);
        Allow = AllowEditing;
    };
    F.List->OnEdited = [&](auto *, const auto &Item, const QString &Caption, bool &Allow) {
        // The item still reads "r1" here even for an edit that is then accepted: the new caption
        // arrives as an argument and is stored only after the handler allows it.
        Events << "edited " + Item->getCaptionW(0) + " to " + Caption;
        Allow = AllowEdited;
    };
    F.List->setItemIndex(1);
    const auto EditWith = [&](int Finish, const QString &Text) {
        Key(Qt::Key_F2);
        Settle();
        // A refused edit opens no editor, so there is nothing to type into, and the keys would
        // reach the list instead.
        if (!F.List->getIsEditing())
            return;
        auto *Editor = qobject_cast<TEditW *>(QApplication::focusWidget());
        // An ASSERT inside a lambda leaves only the lambda; the checks in the loop below still
        // run.
        ASSERT_NE(Editor, nullptr);
        EXPECT_EQ(Editor->getText(), F.List->getItem(1)->getCaptionW(0));
        // The typed text replaces the whole old caption: the last step ends with "y", not "r1y".
        Type(Text);
        Key(Finish, Qt::NoModifier, Finish == Qt::Key_Escape ? QStringLiteral("\x1b") : QStringLiteral("\r"));
        Settle();
    };
    // The one step that changes the caption comes last, because the others expect to find "r1" in
    // the row. A refusal in OnEditing prevents OnEdited, and so does Escape.
    const struct {
        bool Editing, Edited;
        int Finish;
        QString Text, Events, Caption;
    } Steps[] = {
        {true, true, Qt::Key_Escape, "z", "editing r1", "r1"},
        {false, true, Qt::Key_Return, "x", "editing r1", "r1"},
        {true, false, Qt::Key_Return, "x", "editing r1,edited r1 to x", "r1"},
        {true, true, Qt::Key_Return, "y", "editing r1,edited r1 to y", "y"},
    };
    for (const auto &Step : Steps) {
        Events.clear();
        AllowEditing = Step.Editing;
        AllowEdited = Step.Edited;
        EditWith(Step.Finish, Step.Text);
        EXPECT_FALSE(F.List->getIsEditing());
        EXPECT_EQ(Events.join(u','), Step.Events);
        EXPECT_EQ(F.List->getItem(1)->getCaptionW(0), Step.Caption);
    }
    // A read-only list opens no editor at all.
    F.List->setReadOnly(true);
    // The log still holds the last step's events, so it must be emptied before the check that F2
    // asks no handler.
    Events.clear();
    Key(Qt::Key_F2);
    EXPECT_FALSE(F.List->getIsEditing());
    EXPECT_TRUE(Events.isEmpty());
}

TYPED_TEST(ReportList, EnterIsADoubleClickAndInsertsNothing) {
    ListFixture<TypeParam> F(3);
    int DoubleClicks = 0;
    F.List->OnLeftButtonDoubleClick = [&](TWinControlW *Sender) {
        EXPECT_EQ(Sender, F.List);
        ++DoubleClicks;
    };
    F.List->setItemIndex(0);
    Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // Qt reports the keypad's Enter as a key of its own, so it needs its own press.
    Key(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    EXPECT_EQ(DoubleClicks, 2);
    EXPECT_EQ(F.List->getCount(), 3);
    EXPECT_FALSE(F.List->getIsEditing());
    EXPECT_EQ(F.Captions(), QStringList({"r0", "r1", "r2"}));
}

TYPED_TEST(ReportList, EverySelectionChangeIsReportedOnce) {
    ListFixture<TypeParam> F(5);
    int Reports = 0;
    // The parameter is auto because each list passes its own type as the sender.
    F.List->OnSelectItem = [&](auto *Sender) {
        EXPECT_EQ(Sender, F.List);
        ++Reports;
    };
    // Every step starts from the row the last one left: the click selects 2, Down goes to 3 and
    // End to 4, the last of five rows. Selecting the current row again reports nothing, while
    // deselecting it counts as a change and leaves -1.
    const struct {
        const char *What;
        std::function<void()> Change;
        int Reports;
        int ItemIndex;
    } Steps[] = {
        {"click on row 2", [&] { ClickAt(F.Viewport(), F.RowPoint(2)); }, 1, 2},
        {"Down", [&] { Key(Qt::Key_Down); }, 1, 3},
        {"End", [&] { Key(Qt::Key_End); }, 1, 4},
        {"setItemIndex", [&] { F.List->setItemIndex(0); }, 1, 0},
        {"the same row again", [&] { F.List->setItemIndex(0); }, 0, 0},
        {"setSelected false", [&] { F.List->getItem(0)->setSelected(false); }, 1, -1},
        {"Select", [&] { F.List->Select(F.List->getItem(3)); }, 1, 3},
    };
    for (const auto &Step : Steps) {
        Reports = 0;
        Step.Change();
        Settle();
        // Counting after Settle and not straight after the change also catches a second report
        // that comes late.
        EXPECT_EQ(Reports, Step.Reports) << Step.What;
        EXPECT_EQ(F.List->getItemIndex(), Step.ItemIndex) << Step.What;
    }
}

TYPED_TEST(ReportList, ARowRefusedItsSelectionKeepsTheSelectionAsItIs) {
    ListFixture<TypeParam> F(4);
    QStringList Events;
    F.List->OnSelectingItem = [&](auto *, const auto &Item, bool &Allow) {
        Events << "selecting " + Item->getCaptionW(0);
        // Only r2 is refused, so the same handler serves both the allowed and the refused steps.
        Allow = Item->getCaptionW(0) != QStringLiteral("r2");
    };
    F.List->OnSelectItem = [&](auto *) { Events << QStringLiteral("select"); };
    // Moves by mouse or key ask about the current row as well as the new one, while setItemIndex
    // asks about the new row alone. A refused move brings no "select" and leaves the index where
    // it was, at 1 and later at 3.
    const struct {
        const char *What;
        std::function<void()> Change;
        QString Events;
        int ItemIndex;
    } Steps[] = {
        {"click on row 1", [&] { ClickAt(F.Viewport(), F.RowPoint(1)); }, "selecting r1,select", 1},
        {"Down onto row 2", [&] { Key(Qt::Key_Down); }, "selecting r1,selecting r2", 1},
        {"click on row 3", [&] { ClickAt(F.Viewport(), F.RowPoint(3)); }, "selecting r1,selecting r3,select", 3},
        {"setItemIndex 2", [&] { F.List->setItemIndex(2); }, "selecting r2", 3},
    };
    for (const auto &Step : Steps) {
        Events.clear();
        Step.Change();
        Settle();
        // A refused change may be asked again as the view retries it.
        Events.removeDuplicates();
        EXPECT_EQ(Events.join(u','), Step.Events) << Step.What;
        EXPECT_EQ(F.List->getItemIndex(), Step.ItemIndex) << Step.What;
    }
}

TYPED_TEST(ReportList, CaptionsOfAnyLengthComeBackWhole) {
    ListFixture<TypeParam> F(1);
    // The lengths lie on both sides of 256 and 512, where a buffer of fixed size would cut the
    // text, with the empty caption and a very long one added.
    for (const int Length : {0, 254, 255, 256, 300, 511, 512, 5000}) {
        QString Caption;
        // Running through the alphabet makes a lost or repeated stretch visible, which a row of
        // equal letters would show only by its length.
        for (int I = 0; I < Length; ++I)
            Caption += QChar(u'a' + I % 26);
        F.List->getColumns(1)->setCaptionW(Caption);
        F.List->getItem(0)->setCaptionW(2, Caption);
        EXPECT_EQ(F.List->getColumns(1)->getCaptionW(), Caption) << Length;
        EXPECT_EQ(F.List->getItem(0)->getCaptionW(2), Caption) << Length;
    }
}

TYPED_TEST(ReportList, AHundredThousandRowsSelectAndAreReadByAccessibility) {
    ListFixture<TypeParam> F(0);
    // The inserts are bracketed as one update so that the list need not refresh itself 100,000
    // times.
    F.List->BeginUpdate();
    for (int Row = 0; Row < 100000; ++Row)
        F.List->InsertBefore(nullptr)->setCaptionW(0, QStringLiteral("row %1").arg(Row));
    F.List->EndUpdate();
    int Reports = 0;
    F.List->OnSelectItem = [&](auto *) { ++Reports; };
    F.List->setItemIndex(0);
    Key(Qt::Key_End);
    Settle();
    // One report is for setItemIndex(0) and one for End. The handler was set after the rows were
    // filled in, so filling adds none.
    EXPECT_EQ(Reports, 2);
    EXPECT_EQ(F.List->getItemIndex(), 99999);
    QScrollBar *Bar = F.List->getListView()->verticalScrollBar();
    // The last row has to be scrolled into view as well as selected.
    EXPECT_EQ(Bar->value(), Bar->maximum());

    QAccessibleInterface *Table = QAccessible::queryAccessibleInterface(F.List->getListView());
    // These checks must stop the test, since the pointers are used right after them.
    ASSERT_NE(Table, nullptr);
    ASSERT_NE(Table->tableInterface(), nullptr);
    EXPECT_EQ(Table->tableInterface()->rowCount(), 100000);
    // The row is the last one, so the table must reach the far end of the list and not only the
    // rows on screen.
    QAccessibleInterface *Cell = Table->tableInterface()->cellAt(99999, 0);
    ASSERT_NE(Cell, nullptr);
    EXPECT_EQ(Cell->text(QAccessible::Name), QStringLiteral("row 99999"));
    EXPECT_TRUE(Cell->state().selected);
}

TEST(ListViewW, EveryCheckMarkChangeIsReportedOnce) {
    ListFixture<TListViewW> F(3);
    F.List->setCheckboxes(true);
    // Row 0 is checked and row 1 made current before OnCheck is set, so this preparation is not
    // among the reports.
    F.List->getItem(0)->setChecked(true);
    F.List->setItemIndex(1);
    Settle();
    QStringList Checks;
    F.List->OnCheck = [&](TListViewW *, const Ref<IyListItem> &Item) {
        // The mark is read from the item inside the handler, so the new state must already be
        // stored when the report is sent.
        Checks << Item->getCaptionW(0) + (Item->getChecked() ? "+" : "-");
    };
    TListView *View = F.List->getListView();
    QStyleOptionViewItem Option;
    Option.initFrom(View);
    Option.rect = View->visualRect(F.List->getModel()->index(1, 0));
    // The style makes room for a check box only when the option says there is one; without this
    // flag the rectangle would be empty and the click would miss.
    Option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QPoint Box = View->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &Option, View).center();
    // The steps share their state. Row 0 is checked from the start, so setting it again reports
    // nothing and CheckAll names only rows 1 and 2. Down then moves from row 1 to row 2, where
    // Space takes the mark off.
    const struct {
        const char *What;
        std::function<void()> Change;
        QString Checks;
    } Steps[] = {
        {"a click on row 1's box", [&] { ClickAt(F.Viewport(), Box); }, "r1+"},
        {"Space on row 1", [&] { Key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")); }, "r1-"},
        {"setChecked to what it is", [&] { F.List->getItem(0)->setChecked(true); }, ""},
        {"CheckAll", [&] { F.List->CheckAll(true); }, "r1+,r2+"},
        {"Down and Space", [&] { Key(Qt::Key_Down), Key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")); }, "r2-"},
    };
    for (const auto &Step : Steps) {
        Checks.clear();
        Step.Change();
        Settle();
        EXPECT_EQ(Checks.join(u','), Step.Checks) << Step.What;
    }
    // The model has to agree with the last report, "r2-".
    EXPECT_EQ(F.List->getModel()->data(F.List->getModel()->index(2, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST(ListViewW, CustomDrawCanLeaveOutTheText) {
    ListFixture<TListViewW> F(2);
    QStringList Drawn;
    F.List->OnCustomDrawItem = [&](TListViewW *, const Ref<IxCanvas> &, const Ref<IyListItem> &Item, TyListDrawState,
                                   bool &DefaultDraw) {
        Drawn << Item->getCaptionW(0);
        DefaultDraw = false;
    };
    // The grab paints the viewport at once, which is what calls the handler; Drawn can be checked
    // directly afterwards.
    const QImage Before = F.Viewport()->grab().toImage();
    EXPECT_TRUE(Drawn.contains("r0") && Drawn.contains("r1")) << Drawn.join(u',').toStdString();
    // Column 0 holds the background alone; column 1 still shows its text.
    const QRect Cell0 = F.List->getListView()->visualRect(F.List->getModel()->index(0, 0));
    // One pixel in from the corner serves as the reference colour, so the test needs no knowledge
    // of the scheme.
    const QRgb Background = Before.pixel(Cell0.topLeft() + QPoint(1, 1));
    for (int X = Cell0.left(); X < Cell0.right(); ++X)
        for (int Y = Cell0.top(); Y < Cell0.bottom(); ++Y)
            ASSERT_EQ(Before.pixel(X, Y), Background) << X << "," << Y;
    const QRect Cell1 = F.List->getListView()->visualRect(F.List->getModel()->index(0, 1));
    // One pixel that differs from the background proves there is text, so both loops stop at the
    // first.
    bool Ink = false;
    for (int X = Cell1.left(); X < Cell1.right() && !Ink; ++X)
        for (int Y = Cell1.top(); Y < Cell1.bottom() && !Ink; ++Y)
            Ink = Before.pixel(X, Y) != Background;
    EXPECT_TRUE(Ink);
}

TYPED_TEST(ReportList, GroupBPaintsTheHeaderFlatInTheButtonFace) {
    ListFixture<TypeParam> F(1);
    F.List->setColorGroup(TyColorGroup::colGroupB);
    Settle();
    QHeaderView *Header = F.List->getListView()->header();
    const QImage Flat = Header->viewport()->grab().toImage();
    const Ref<IyColorManagerGroup> Colors = F.List->getColorManagerGroup();
    // The alpha byte is masked out so that only the colours are compared.
    const auto Rgb = [](QRgb Pixel) { return Pixel & 0xFFFFFF; };
    EXPECT_EQ(Rgb(Flat.pixel(Header->sectionViewportPosition(1) + 3, 2)),
              Rgb(ToQColor(Colors->getBtnFaceColor()).rgb()));
    // The separator is the section's last pixel column: start plus width, minus 1. A section from
    // 100 with a width of 100 has it at 199.
    const int Separator = Header->sectionViewportPosition(1) + Header->sectionSize(1) - 1;
    EXPECT_EQ(Rgb(Flat.pixel(Separator, Header->height() / 2)), Rgb(ToQColor(Colors->getWindowFrameColor()).rgb()));
}

// A report list with check boxes, a sorted column and a selected row above
// an explorer list with the desktop's icons, in both schemes, for a person
// to look at; rows take the scheme's background.
TEST(ReportListPictures, LightAndDark) {
    const QString Folder = TestBinPath("/../pictures");
    // Saving an image does not create missing folders, so the folder has to exist first.
    QDir().mkpath(Folder);
    for (const bool Dark : {false, true}) {
        // The scheme is switched before the lists are built, and the lists, declared after Mode,
        // are gone before Mode ends with each turn of the loop.
        ColoringManager()->Activate(Dark ? QStringLiteral("Tarnwick Dark") : QStringLiteral("Tarnwick Light"));
        ColoringManager()->Invalidate(true);
        ThemeMode Mode(Dark);
        ListFixture<TListViewW> F(4);
        F.List->setCheckboxes(true);
        F.List->setAutoSizeColumns(true);
        F.List->getItem(1)->setChecked(true);
        F.List->CustomSort(CompareByCaption, 1, TListViewSortDirection::dirSortUp);
        F.List->setItemIndex(2);
        F.List->setGeometry(10, 10, 400, 130);
        // Both lists share one form, so a single grab shows them together: the first covers 10 to
        // 140 from the top, the second 150 to 280.
        auto *Explorer = new TListExplorer(&F.Form.Form);
        auto *Icons = new TyFakeImageList(Explorer);
        Explorer->setSmallImages(Icons);
        Explorer->setViewStyle(TViewStyle::vsReport);
        Explorer->InsertColumnAtEnd()->setCaptionW(QStringLiteral("Name"));
        Explorer->InsertColumnAtEnd()->setCaptionW(QStringLiteral("Size"));
        Explorer->getColumns(1)->setAlignment(TAlignment::taRightJustify);
        const QString Data = TestDataPath();
        for (const QString &Name : {QStringLiteral("Coloring"), QStringLiteral("MSXML/settings.xsd")}) {
            auto Item = Explorer->InsertBefore(nullptr);
            Item->setCaptionW(0, Name);
            Item->setCaptionW(1, QStringLiteral("12 KB"));
            // The row's name is a path relative to the test data, so joined to that folder it
            // leads to the entry whose icon is looked up.
            Item->setImageIndex(SystemImageIndex(Data + u'/' + Name));
        }
        Explorer->setGeometry(10, 150, 400, 130);
        Explorer->show();
        // The second row renamed in place, its editor open.
        Explorer->setItemIndex(1);
        Explorer->SetFocus();
        Settle();
        Explorer->EditSelectedListItem();
        Settle();
        EXPECT_TRUE(Explorer->getIsEditing());
        const QImage Picture = F.Form.Form.grab().toImage();
        ASSERT_TRUE(Picture.save(
            Folder + (Dark ? QStringLiteral("/report-lists-dark.png") : QStringLiteral("/report-lists-light.png"))));
        // The point is 10 from the list's right edge and 120 down, inside its height of 130. It is
        // mapped to the form because the picture shows the whole form.
        const QRgb Empty = Picture.pixel(F.List->mapTo(&F.Form.Form, QPoint(F.List->width() - 10, 120)));
        if (Dark)
            EXPECT_LT(qGray(Empty), 100);
        else
            EXPECT_GT(qGray(Empty), 200);
    }
    // The loop ends on the dark scheme, so the light one is put back for tests that run later in
    // the same process.
    ColoringManager()->Activate(QStringLiteral("Tarnwick Light"));
    ColoringManager()->Invalidate(true);
}

} // namespace listviewtest

// The sort arrows lie outside the common text fonts: unless a font that has
// them is installed (the package list names one), a sorted caption ends in
// an empty box.
TEST(ListViewWFonts, TheSortArrowsHaveAFontToBeDrawnIn) {
    bool Found = false;
    for (const QString &Family : QFontDatabase::families()) {
        const QFontMetrics Metrics{QFont(Family)};
        // One family must have both arrows; two fonts with one each do not count. The UCS-4 form
        // of the query is needed because these code points do not fit into a single QChar.
        Found = Found || (Metrics.inFontUcs4(0x1F869) && Metrics.inFontUcs4(0x1F86B));
    }
    EXPECT_TRUE(Found);
}
