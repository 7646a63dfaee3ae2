// The lists that own no items: the virtual list box's selection primitive,
// keys, drag, wheel, right click and geometry, its caches after Refresh, its
// rows as Qt's accessibility layer reads them and its window theme per
// mode; the column list box's caption strip, selection bounds and a Refresh
// to fewer items. Buttons and the wheel reach the widget under the pointer
// as X delivers them, the pressed one keeping them until the release.
#include "Coloring/ColoringManager_y.h"
#include "Controls/ListBoxW_y.h"
#include "Controls/ThemedControlsSupport.h"
#include "Controls/VirtualListBoxW_y.h"
#include "Support/TestPaths.h"
#include "Support/ThemeMode.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace themedcontrols {

namespace {

// The pointer as X moves it over a form: each button or wheel event goes to
// the widget under the pointer, or to the one a button went down on until
// every button is up again.
struct TyPointerOfLists {
    explicit TyPointerOfLists(QWidget *Form) : Top(Form) {}
    QWidget *Top;
    // The widget that keeps receiving events while a button is down, or null when none is.
    QWidget *Pressed = nullptr;
    Qt::MouseButtons Buttons;

    // Falls back to the form itself where no child lies under the point, so an event has a
    // receiver everywhere.
    QWidget *Target(QPoint At) const {
        if (Pressed)
            return Pressed;
        QWidget *Under = Top->childAt(At);
        return Under ? Under : Top;
    }
    // On only says which widget's coordinates At is given in; it must lie inside Top. The receiver
    // comes from Target and may be another widget, so the point is mapped to Top and from there to
    // the receiver.
    void Send(QEvent::Type Type, QWidget *On, QPoint At, Qt::MouseButton Button, Qt::KeyboardModifiers Mods) {
        const QPoint InTop = On->mapTo(Top, At);
        QWidget *To = Target(InTop);
        // The held buttons are updated before the event is built: Qt counts a pressed button as
        // held in its own press event and no longer in its release event.
        if (Type == QEvent::MouseButtonPress)
            Buttons |= Button;
        else if (Type == QEvent::MouseButtonRelease)
            Buttons &= ~Button;
        QMouseEvent Event(Type, QPointF(To->mapFrom(Top, InTop)), QPointF(Top->mapToGlobal(InTop)),
                          Type == QEvent::MouseMove ? Qt::NoButton : Button, Buttons, Mods);
        QApplication::sendEvent(To, &Event);
        // Pressed changes after delivery. The release that lets go of the last button still
        // reaches the widget that was pressed, and only later events follow the pointer again.
        if (Type == QEvent::MouseButtonPress)
            Pressed = To;
        if (Buttons == Qt::NoButton)
            Pressed = nullptr;
    }
    void Press(QWidget *On, QPoint At, Qt::MouseButton Button = Qt::LeftButton,
               Qt::KeyboardModifiers Mods = Qt::NoModifier) {
        Send(QEvent::MouseButtonPress, On, At, Button, Mods);
    }
    void Release(QWidget *On, QPoint At, Qt::MouseButton Button = Qt::LeftButton) {
        Send(QEvent::MouseButtonRelease, On, At, Button, Qt::NoModifier);
    }
    void Move(QWidget *On, QPoint At) { Send(QEvent::MouseMove, On, At, Qt::NoButton, Qt::NoModifier); }
    // Delta is in Qt's wheel units, 120 for one notch, with negative values scrolling down. A
    // wheel event also goes to the pressed widget while a button is held.
    void Wheel(QWidget *On, QPoint At, int Delta) {
        const QPoint InTop = On->mapTo(Top, At);
        QWidget *To = Target(InTop);
        QWheelEvent Event(QPointF(To->mapFrom(Top, InTop)), QPointF(Top->mapToGlobal(InTop)), QPoint(),
                          QPoint(0, Delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(To, &Event);
    }
};

// Replaces the number of lines per wheel notch, so the tests do not depend on the desktop's
// setting.
class TyWheelListBox : public TVirtualListBoxW {
public:
    using TVirtualListBoxW::TVirtualListBoxW;
    // A value of -1 stands for scrolling by pages, as the wheel test uses it.
    int32_t Lines = 3;

protected:
    int32_t getWheelScrollLines() override { return Lines; }
};

// A virtual list box of Count items "item N" on a form, whose client area
// shows exactly ten whole rows; Events records the selection events.
struct VirtualListFixture {
    TyForm Form{300, 400};
    TyWheelListBox *Box = new TyWheelListBox(&Form.Form);
    TyPointerOfLists Pointer{&Form.Form};
    QStringList Events;
    // Read by the count handler, so a new value reaches the list when it next asks, which the
    // tests bring about with Refresh.
    int32_t Count;

    explicit VirtualListFixture(int32_t ItemCount = 100) : Count(ItemCount) {
        Box->OnGetItemCount = [this](TVirtualListBoxW *, int32_t &N) { N = Count; };
        Box->OnGetItemText = [](TVirtualListBoxW *, int32_t I, QString &Text) {
            Text = QStringLiteral("item %1").arg(I);
        };
        // Events are logged as sign and index: "+2" for item 2 selected, "-2" for deselected. The
        // other event has "first" in front, so one list shows how the two interleave.
        Box->OnSelectItem = [this](TVirtualListBoxW *, int32_t I, bool Selected) {
            Events << QStringLiteral("%1%2").arg(QChar(Selected ? u'+' : u'-')).arg(I);
        };
        Box->OnFirstSelectItem = [this](TVirtualListBoxW *, int32_t I, bool Selected) {
            Events << QStringLiteral("first%1%2").arg(QChar(Selected ? u'+' : u'-')).arg(I);
        };
        // The bar's width is added on top, leaving 200 pixels for the rows beside it.
        const int32_t BarWidth = Box->getView()->verticalScrollBar()->sizeHint().width();
        // Exactly ten row heights, with no partial row. The expected tops and page sizes in the
        // tests below are derived from this.
        Box->setGeometry(10, 10, 200 + BarWidth, 10 * Box->getItemHeight());
        Box->show();
        Box->Refresh();
        Settle();
    }
    // The middle of a row in viewport coordinates, counted from the current top row: with item 20
    // on top, item 22 lies two and a half rows down. It has to be taken anew after scrolling.
    QPoint RowPoint(int32_t Row) const {
        return QPoint(20, (Row - Box->getVisibleFirstIndex()) * Box->getItemHeight() + Box->getItemHeight() / 2);
    }
    QString Selected() const {
        QStringList Items;
        for (int32_t I = 0; I < Box->getSelectedItemsCount(); ++I)
            Items << QString::number(Box->getSelectedItems(I));
        return Items.join(u',');
    }
};

} // namespace

TEST(VirtualListBoxW, RefreshCopiesTheEventsAnswersAndForgetsTheSelectionSilently) {
    VirtualListFixture F(5);
    F.Box->setMultiSelect(true);
    F.Box->Select(1, TSelectionType::stSelect, true);
    // The interval runs from the item selected before to this one, giving 1 to 3.
    F.Box->Select(3, TSelectionType::stInterval, true);
    ASSERT_EQ(F.Selected(), QStringLiteral("1,2,3"));
    F.Events.clear();
    F.Count = 4;
    F.Box->Refresh();
    EXPECT_EQ(F.Box->getItemCount(), 4);
    EXPECT_EQ(F.Box->getItemText(3), QStringLiteral("item 3"));
    // The handler would answer "item 4" for this index. The empty result shows that the list
    // checks its own count first.
    EXPECT_EQ(F.Box->getItemText(4), QString());
    EXPECT_EQ(F.Box->getSelectedItemsCount(), 0);
    EXPECT_EQ(F.Box->getItemFocused(), -1);
    EXPECT_EQ(F.Box->getItemMagic(), -1);
    // The three selected items are dropped without a single deselect event, so a handler must not
    // expect one after Refresh.
    EXPECT_TRUE(F.Events.isEmpty());
    // Without the count event the list is empty; with the widest-text event
    // nothing is measured and the event answers each time.
    TVirtualListBoxW Bare;
    Bare.Refresh();
    EXPECT_EQ(Bare.getItemCount(), 0);
    int32_t Asked = 0;
    F.Box->OnGetItemTextWidthMax = [&Asked](TVirtualListBoxW *, int32_t &Max) { Max = 40 + Asked++; };
    F.Box->Refresh();
    // Refresh may ask the event itself, so the answers are counted from here. The two reads then
    // differ by one, which a cached width would not do.
    const int32_t Before = Asked;
    EXPECT_EQ(F.Box->getItemTextWidthMax(), 40 + Before);
    EXPECT_EQ(F.Box->getItemTextWidthMax(), 41 + Before);
}

TEST(VirtualListBoxW, SelectClampsTheIndexAndReportsEachChangeOnce) {
    VirtualListFixture F(3);
    // Index 5 of three items becomes 2, the last one.
    F.Box->Select(5, TSelectionType::stSelect, true);
    EXPECT_EQ(F.Selected(), QStringLiteral("2"));
    EXPECT_EQ(F.Events, (QStringList{"+2", "first+2"}));
    // The only selected item again: nothing moves, not even the focus.
    F.Box->Select(2, TSelectionType::stFocus, false);
    EXPECT_EQ(F.Box->getItemFocused(), 2);
    F.Events.clear();
    F.Box->Select(0, TSelectionType::stSelect, true);
    // The per-item events come first, the old item before the new one; the pair of first-item
    // events follows in the same order.
    EXPECT_EQ(F.Events, (QStringList{"-2", "+0", "first-2", "first+0"}));
    F.Events.clear();
    // An index below the list means no item. Unlike the move from 2 to 0, dropping item 0 this way
    // is not reported.
    F.Box->Select(-7, TSelectionType::stSelect, true);
    EXPECT_EQ(F.Selected(), QString());
    EXPECT_EQ(F.Box->getItemFocused(), -1);
    EXPECT_EQ(F.Box->getItemMagic(), -1);
    EXPECT_TRUE(F.Events.isEmpty());
}

TEST(VirtualListBoxW, KeysMoveOrExtendTheSelectionByMultiSelect) {
    // Without multi-select, Shift and Ctrl make no difference to Down. With it, Shift extends the
    // selection and Ctrl moves only the focus. PageDown goes from 3 to 12, a step of nine, which
    // is what getVisibleCount gives for ten whole rows.
    const struct {
        bool MultiSelect;
        int Key;
        Qt::KeyboardModifiers Mods;
        QString Selected;
        int32_t Focused;
    } Cases[] = {
        // From item 3 selected with the focus on it.
        {false, Qt::Key_Down, Qt::ShiftModifier, "4", 4},  {true, Qt::Key_Down, Qt::ShiftModifier, "3,4", 4},
        {true, Qt::Key_Down, Qt::ControlModifier, "3", 4}, {false, Qt::Key_Down, Qt::ControlModifier, "4", 4},
        {false, Qt::Key_End, Qt::NoModifier, "99", 99},    {false, Qt::Key_PageDown, Qt::NoModifier, "12", 12},
    };
    for (const auto &Case : Cases) {
        // Each case gets its own list, so the selection and anchor of one key cannot reach the
        // next.
        VirtualListFixture F;
        F.Box->setMultiSelect(Case.MultiSelect);
        F.Box->SetFocus();
        F.Box->Select(3, TSelectionType::stSelect, true);
        Key(Case.Key, Case.Mods, QString(), F.Box);
        EXPECT_EQ(F.Selected(), Case.Selected) << Case.Key << " " << Case.MultiSelect;
        EXPECT_EQ(F.Box->getItemFocused(), Case.Focused) << Case.Key << " " << Case.MultiSelect;
    }
    // With no focused item, Space clears and Up selects the first item.
    VirtualListFixture F;
    F.Box->SetFocus();
    // Space has no focused item to act on here, so the selection stays empty.
    Key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), F.Box);
    EXPECT_EQ(F.Selected(), QString());
    Key(Qt::Key_Up, Qt::NoModifier, QString(), F.Box);
    EXPECT_EQ(F.Selected(), QStringLiteral("0"));
    EXPECT_EQ(F.Box->getItemFocused(), 0);
}

TEST(VirtualListBoxW, DraggingFromTwoToSixSelectsTheRangeAlsoWithoutMultiSelect) {
    for (const bool MultiSelect : {false, true}) {
        VirtualListFixture F;
        F.Box->setMultiSelect(MultiSelect);
        int Clicks = 0;
        F.Box->OnClick = [&Clicks](TWinControlW *) { ++Clicks; };
        F.Pointer.Press(F.Box->getView()->viewport(), F.RowPoint(2));
        // The press lands on the viewport, but the focus belongs to the list box itself.
        EXPECT_TRUE(F.Box->hasFocus());
        for (int32_t Row = 3; Row <= 6; ++Row)
            F.Pointer.Move(F.Box->getView()->viewport(), F.RowPoint(Row));
        F.Pointer.Release(F.Box->getView()->viewport(), F.RowPoint(6));
        EXPECT_EQ(F.Selected(), QStringLiteral("2,3,4,5,6")) << MultiSelect;
        // The anchor stays where the drag began while the focus follows the pointer.
        EXPECT_EQ(F.Box->getItemMagic(), 2);
        EXPECT_EQ(F.Box->getItemFocused(), 6);
        // The whole drag counts as one click.
        EXPECT_EQ(Clicks, 1);
        // Each item joined once, in order.
        EXPECT_EQ(F.Events, (QStringList{"+2", "first+2", "+3", "+4", "+5", "+6"}));
        // Moving after the release selects nothing further.
        F.Pointer.Move(F.Box->getView()->viewport(), F.RowPoint(8));
        EXPECT_EQ(F.Selected(), QStringLiteral("2,3,4,5,6"));
    }
}

TEST(VirtualListBoxW, TenWholeRowsMakeNineVisibleAPageOfTenAndATopOfAtMostNinety) {
    VirtualListFixture F;
    EXPECT_EQ(F.Box->getClientHeight(), 10 * F.Box->getItemHeight());
    // The visible count is the distance from the first to the last visible index, one less than
    // the ten rows shown: 99 - 90 = 9.
    EXPECT_EQ(F.Box->getVisibleCount(), 9);
    QScrollBar *Bar = F.Box->getView()->verticalScrollBar();
    EXPECT_EQ(Bar->pageStep(), 10);
    // 100 items less a page of 10, so the last item can reach the bottom row and no empty space is
    // scrolled in.
    EXPECT_EQ(Bar->maximum(), 90);
    F.Box->setVisibleFirstIndex(1000);
    EXPECT_EQ(F.Box->getVisibleFirstIndex(), 90);
    EXPECT_EQ(Bar->value(), 90);
    EXPECT_EQ(F.Box->getVisibleLastIndex(), 99);
    // Selecting scrolls the focused item into view, keys included.
    F.Box->SetFocus();
    Key(Qt::Key_Home, Qt::NoModifier, QString(), F.Box);
    EXPECT_EQ(F.Box->getVisibleFirstIndex(), 0);
    F.Box->Select(40, TSelectionType::stSelect, true);
    // Item 40 was below the view and is brought to the bottom row: 40 - 9 = 31.
    EXPECT_EQ(F.Box->getVisibleFirstIndex(), 31);
    EXPECT_EQ(Bar->value(), 31);
    // The scroll bar's own steps go through the control: a line, a page.
    Bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(F.Box->getVisibleFirstIndex(), 32);
    Bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The control's page is nine rows, 32 + 9 = 41, although the bar's pageStep is 10. One row
    // stays in sight from page to page.
    EXPECT_EQ(F.Box->getVisibleFirstIndex(), 41);
    EXPECT_EQ(Bar->value(), 41);
    // A larger font makes taller rows, laid out and scrolled as before.
    QFont Font = F.Box->font();
    // pixelSize() is -1 for a font set in points, so a fixed size is used in that case.
    Font.setPixelSize(Font.pixelSize() > 0 ? Font.pixelSize() * 2 : 30);
    const int32_t Height = F.Box->getItemHeight();
    F.Box->setFont(Font);
    EXPECT_GT(F.Box->getItemHeight(), Height);
    const QModelIndex Row = F.Box->getView()->model()->index(41, 0);
    EXPECT_EQ(F.Box->getView()->visualRect(Row).height(), F.Box->getItemHeight());
    // Item 41 was the top row before the font changed and has to stay there, flush with the
    // viewport's edge.
    EXPECT_EQ(F.Box->getView()->visualRect(Row).top(), 0);
    EXPECT_EQ(Bar->value(), 41);
    // The view's selection model mirrors the control's selection even for item 40, which is now
    // scrolled out above the top.
    EXPECT_TRUE(F.Box->getView()->selectionModel()->isSelected(F.Box->getView()->model()->index(40, 0)));
}

TEST(VirtualListBoxW, TheWheelScrollsLinesOrPages) {
    // All cases start with item 20 on top. One notch of three lines gives 23 or 17, and two
    // notches of one line give 22. By pages the step is eight rows, one less than the visible
    // count of nine: 28 or 12.
    const struct {
        int32_t Lines;
        int Delta;
        int32_t Top;
    } Cases[] = {{3, -120, 23}, {3, 120, 17}, {1, -240, 22}, {-1, -120, 28}, {-1, 120, 12}};
    for (const auto &Case : Cases) {
        VirtualListFixture F;
        F.Box->Lines = Case.Lines;
        // Starting in the middle leaves room both ways, so neither end of the list cuts a step
        // short.
        F.Box->setVisibleFirstIndex(20);
        F.Pointer.Wheel(F.Box->getView()->viewport(), F.RowPoint(22), Case.Delta);
        EXPECT_EQ(F.Box->getVisibleFirstIndex(), Case.Top) << Case.Lines << " " << Case.Delta;
        EXPECT_EQ(F.Box->getView()->verticalScrollBar()->value(), Case.Top);
    }
}

TEST(VirtualListBoxW, ARightClickSelectsAnUnselectedItemAndKeepsASelectedRange) {
    VirtualListFixture F;
    F.Box->setMultiSelect(true);
    F.Box->SetFocus();
    F.Box->Select(2, TSelectionType::stSelect, true);
    F.Box->Select(4, TSelectionType::stInterval, true);
    F.Pointer.Press(F.Box->getView()->viewport(), F.RowPoint(3), Qt::RightButton);
    F.Pointer.Release(F.Box->getView()->viewport(), F.RowPoint(3), Qt::RightButton);
    // Item 3 is inside the range, so a menu opened there would act on all three items.
    EXPECT_EQ(F.Selected(), QStringLiteral("2,3,4"));
    F.Pointer.Press(F.Box->getView()->viewport(), F.RowPoint(7), Qt::RightButton);
    F.Pointer.Release(F.Box->getView()->viewport(), F.RowPoint(7), Qt::RightButton);
    EXPECT_EQ(F.Selected(), QStringLiteral("7"));
    // A left click on a selected item of an unfocused list only focuses it.
    F.Box->Select(8, TSelectionType::stInterval, true);
    F.Box->clearFocus();
    F.Pointer.Press(F.Box->getView()->viewport(), F.RowPoint(8));
    F.Pointer.Release(F.Box->getView()->viewport(), F.RowPoint(8));
    EXPECT_TRUE(F.Box->hasFocus());
    EXPECT_EQ(F.Selected(), QStringLiteral("7,8"));
}

TEST(VirtualListBoxW, AHundredThousandRowsAreReadByTheAccessibilityLayer) {
    VirtualListFixture F(100000);
    F.Box->setMultiSelect(true);
    F.Box->Select(99000, TSelectionType::stSelect, true);
    // The selected item is placed on the bottom row, nine below the top, just as in a short list.
    EXPECT_EQ(F.Box->getVisibleFirstIndex(), 99000 - 9);
    QAccessibleInterface *List = QAccessible::queryAccessibleInterface(F.Box->getView());
    ASSERT_NE(List, nullptr);
    EXPECT_EQ(List->role(), QAccessible::List);
    // The count covers all items, not just the ten rows on screen; item 12 below can be read
    // although it is far above the view.
    EXPECT_EQ(List->childCount(), 100000);
    QAccessibleInterface *Row = List->child(99000);
    ASSERT_NE(Row, nullptr);
    EXPECT_EQ(Row->text(QAccessible::Name), QStringLiteral("item 99000"));
    EXPECT_TRUE(Row->state().selected);
    EXPECT_FALSE(List->child(12)->state().selected);
    F.Box->SelectAll();
    EXPECT_EQ(F.Box->getSelectedItemsCount(), 100000);
    // The state is read from the live selection, so the interface obtained before SelectAll shows
    // its result.
    EXPECT_TRUE(List->child(12)->state().selected);
}

TEST(VirtualListBoxW, EachModeChangeAppliesTheExplorerThemeOnce) {
    VirtualListFixture F;
    struct TyThemeCounter : QObject {
        int Applied = 0;
        // Returning false lets the event go on to the list box; the filter only counts.
        bool eventFilter(QObject *, QEvent *Event) override {
            if (Event->type() == QEvent::DynamicPropertyChange &&
                static_cast<QDynamicPropertyChangeEvent *>(Event)->propertyName() == "windowTheme")
                ++Applied;
            return false;
        }
    } Counter;
    // Installed once the fixture is built, so a theme applied during construction is not counted.
    F.Box->installEventFilter(&Counter);
    const auto ThemeChange = [&F] {
        QEvent Change(QEvent::ThemeChange);
        QApplication::sendEvent(F.Box, &Change);
    };
    const bool Dark = ThemeRenderer()->getDarkMode();
    {
        // The test switches to the opposite of whatever mode is active, so it works from either.
        // The previous mode returns at the end of this block.
        ThemeMode Other(!Dark);
        ThemeChange();
        // A repeated event in an unchanged mode must not apply the theme again.
        ThemeChange();
        EXPECT_EQ(Counter.Applied, 1);
        EXPECT_EQ(F.Box->property("windowTheme").toString(),
                  !Dark ? QStringLiteral("DARKMODE_EXPLORER") : QStringLiteral("EXPLORER"));
    }
    // The mode has gone back by now, which is a second real change and brings the count to 2.
    ThemeChange();
    EXPECT_EQ(Counter.Applied, 2);
    F.Box->removeEventFilter(&Counter);
}

TEST(VirtualListBoxW, ThePictureInTheLightAndTheDarkScheme) {
    const QString Folder = TestBinPath("/../pictures");
    QDir().mkpath(Folder);
    for (const bool Dark : {false, true}) {
        ColoringManager()->Activate(Dark ? QStringLiteral("Tarnwick Dark") : QStringLiteral("Tarnwick Light"));
        ColoringManager()->Invalidate(true);
        ThemeMode Mode(Dark);
        VirtualListFixture F(10000);
        F.Box->setMultiSelect(true);
        F.Box->SetFocus();
        F.Box->Select(9000, TSelectionType::stSelect, true);
        F.Box->Select(9002, TSelectionType::stInterval, true);
        // Puts the selected items 9000 to 9002 on the third to fifth rows. RowPoint depends on
        // this top row, so it has to be set before the points are taken.
        F.Box->setVisibleFirstIndex(8998);
        // The hovered row 9004 is neither of the two whose colours are compared, so a hot
        // background cannot affect them.
        F.Pointer.Move(F.Box->getView()->viewport(), F.RowPoint(9004));
        Settle();
        const QImage Picture = F.Box->grab().toImage();
        ASSERT_TRUE(Picture.save(
            Folder + (Dark ? QStringLiteral("/virtual-list-dark.png") : QStringLiteral("/virtual-list-light.png"))));
        // A row of the selection takes the focused selection colour.
        EXPECT_EQ(QColor(Picture.pixel(F.RowPoint(9001).x() + 120, F.RowPoint(9001).y())),
                  ToQColor(F.Box->getFocusedSelectionBackgroundColor()));
        // Item 9006 is visible but neither selected nor hovered. The sample lies to the right of
        // its short text, on plain background.
        EXPECT_EQ(QColor(Picture.pixel(150, F.RowPoint(9006).y())), ToQColor(F.Box->getNormalBackgroundColor()));
    }
    ColoringManager()->Activate(QStringLiteral("Tarnwick Light"));
    ColoringManager()->Invalidate(true);
}

// ---------------------------------------------------------------------------
// Column list box

namespace {

struct ColumnListBoxFixture {
    TyForm Form{300, 400};
    TListBoxW *Box = new TListBoxW(&Form.Form);
    TyPointerOfLists Pointer{&Form.Form};
    int32_t Count = 10;
    // The number of entries is also the number of columns, so assigning a new list and calling
    // Refresh changes both.
    QStringList Captions{QStringLiteral("Name"), QStringLiteral("Value")};

    ColumnListBoxFixture() {
        Box->OnGetColumnCount = [this](TListBoxW *, int32_t &N) { N = int32_t(Captions.size()); };
        Box->OnGetColumnCaption = [this](TListBoxW *, int32_t C, QString &Caption) { Caption = Captions[C]; };
        Box->OnGetColumnWidth = [](TListBoxW *, int32_t, int32_t &Width) { Width = 80; };
        Box->OnGetItemCount = [this](TListBoxW *, int32_t &N) { N = Count; };
        // The text is item, then column: item 3 in column 1 reads "3.1".
        Box->OnGetItemText = [](TListBoxW *, int32_t C, int32_t I, QString &Text) {
            Text = QStringLiteral("%1.%2").arg(I).arg(C);
        };
        Box->setGeometry(10, 10, 220, 100);
        Box->show();
        Box->Refresh();
        Settle();
    }
    // Unlike the point of the virtual list's fixture, this one is relative to the whole list box,
    // with the caption strip included, and has to be mapped before it is used on the viewport.
    QPoint RowPoint(int32_t Row) const {
        const int32_t H = Box->getCanvasCharHeight();
        return QPoint(30, Box->getColumnCaptionHeight() + (Row - Box->getVisibleFirstIndex()) * H + H / 2);
    }
};

} // namespace

TEST(ListBoxW, APressInTheCaptionStripSelectsNothing) {
    ColumnListBoxFixture F;
    const int32_t CaptionHeight = F.Box->getColumnCaptionHeight();
    // The strip is one line of text plus 8 pixels. The tests below rely on it being there.
    ASSERT_EQ(CaptionHeight, F.Box->getCanvasCharHeight() + 8);
    EXPECT_EQ(F.Box->getCaptions()->height(), CaptionHeight);
    F.Box->setSelectedIndex(3);
    // Just above the rows and at the top of the strip, scrolled or not.
    for (const int32_t Top : {0, 4}) {
        F.Box->setVisibleFirstIndex(Top);
        // With item 4 on top, items 3 and 2 would lie behind the strip if the rows went on
        // upwards. A hit test that left out the strip could therefore pick item 2 at the upper
        // point.
        for (const int32_t Y : {CaptionHeight - 1, 1}) {
            F.Pointer.Press(F.Box, QPoint(30, Y));
            F.Pointer.Release(F.Box, QPoint(30, Y));
            EXPECT_EQ(F.Box->getSelectedIndex(), 3) << Top << " " << Y;
        }
    }
    // A press on a caption still gives the list the focus, although it selects nothing.
    EXPECT_TRUE(F.Box->hasFocus());
    // A press on a row selects it; below the last item changes nothing.
    F.Box->setVisibleFirstIndex(0);
    F.Pointer.Press(F.Box->getView()->viewport(), F.Box->getView()->viewport()->mapFrom(F.Box, F.RowPoint(1)));
    // The release is over another row, yet item 1 stays selected: the press decides.
    F.Pointer.Release(F.Box->getView()->viewport(), QPoint(5, 5));
    EXPECT_EQ(F.Box->getSelectedIndex(), 1);
    // The strip follows a larger font.
    QFont Font = F.Box->font();
    Font.setPixelSize(Font.pixelSize() > 0 ? Font.pixelSize() * 2 : 30);
    F.Box->setFont(Font);
    EXPECT_GT(F.Box->getColumnCaptionHeight(), CaptionHeight);
    EXPECT_EQ(F.Box->getCaptions()->height(), F.Box->getColumnCaptionHeight());
    // The rows begin exactly where the strip ends, so the view has to be moved whenever the strip
    // changes height.
    EXPECT_EQ(F.Box->getView()->geometry().top(), F.Box->getColumnCaptionHeight());
    // One column without a caption: no strip, the rows start at the top.
    F.Captions = QStringList{QString()};
    F.Box->Refresh();
    EXPECT_EQ(F.Box->getColumnCaptionHeight(), 0);
    EXPECT_TRUE(F.Box->getCaptions()->isHidden());
    EXPECT_EQ(F.Box->getView()->geometry().top(), 0);
}

TEST(ListBoxW, SelectedIndexIsClampedAndScrolledIntoView) {
    // Ten items, three scrolled past; 1000 selects the last item and shows
    // it at the bottom, -1 clears the selection and scrolls to the top.
    const struct {
        int32_t Set, Selected;
        bool AtBottom;
    } Cases[] = {{1000, 9, true}, {-1, -1, false}};
    for (const auto &Case : Cases) {
        ColumnListBoxFixture F;
        F.Box->setSelectedIndex(5);
        F.Box->setVisibleFirstIndex(3);
        F.Box->setSelectedIndex(Case.Set);
        EXPECT_EQ(F.Box->getSelectedIndex(), Case.Selected);
        // Guards the next check; a visible count of 0 would turn it into a list with only the
        // selected row in view.
        ASSERT_GT(F.Box->getVisibleCount(), 0);
        // If the visible count were 4, the top would be 9 - 4 = 5, showing items 5 to 9.
        EXPECT_EQ(F.Box->getVisibleFirstIndex(), Case.AtBottom ? 9 - F.Box->getVisibleCount() : 0);
        // The scroll bar has to follow when the selection moves the list.
        EXPECT_EQ(F.Box->getView()->verticalScrollBar()->value(), F.Box->getVisibleFirstIndex());
    }
    // Keys: Down from no selection selects the first item, End the last.
    ColumnListBoxFixture F;
    F.Box->SetFocus();
    Key(Qt::Key_Down, Qt::NoModifier, QString(), F.Box);
    EXPECT_EQ(F.Box->getSelectedIndex(), 0);
    Key(Qt::Key_End, Qt::NoModifier, QString(), F.Box);
    EXPECT_EQ(F.Box->getSelectedIndex(), 9);
}

TEST(ListBoxW, RefreshToFewerItemsBringsSelectionAndTopRowIntoRange) {
    ColumnListBoxFixture F;
    F.Count = 100;
    F.Box->Refresh();
    F.Box->setSelectedIndex(80);
    F.Box->setVisibleFirstIndex(85);
    // Makes sure the list really was scrolled that far; otherwise the shrink to four items would
    // have nothing to correct.
    ASSERT_EQ(F.Box->getVisibleFirstIndex(), 85);
    F.Count = 4;
    F.Box->Refresh();
    EXPECT_EQ(F.Box->getItemCount(), 4);
    // Index 80 no longer exists and becomes the last item, 3, instead of being cleared. Only an
    // empty list ends with -1.
    EXPECT_EQ(F.Box->getSelectedIndex(), 3);
    EXPECT_EQ(F.Box->getVisibleFirstIndex(), 0);
    // The texts of rows and columns that are gone read as empty.
    EXPECT_EQ(F.Box->getItemText(3, 1), QStringLiteral("3.1"));
    // The handler would build "80.0" for this item, so the empty text has to come from the list's
    // own range check.
    EXPECT_EQ(F.Box->getItemText(80, 0), QString());
    EXPECT_EQ(F.Box->getItemText(1, 2), QString());
    EXPECT_EQ(F.Box->getItemText(-1, 0), QString());
    F.Count = 0;
    F.Box->Refresh();
    EXPECT_EQ(F.Box->getSelectedIndex(), -1);
    // Forces a paint with no items. There is no value to compare; the point is that drawing gets
    // through an empty list.
    F.Box->grab();
}

TEST(ListBoxW, ThePictureInTheLightAndTheDarkScheme) {
    const QString Folder = TestBinPath("/../pictures");
    QDir().mkpath(Folder);
    for (const bool Dark : {false, true}) {
        ThemeMode Mode(Dark);
        ColumnListBoxFixture F;
        F.Box->SetFocus();
        F.Box->setSelectedIndex(2);
        Settle();
        const QImage Picture = F.Box->grab().toImage();
        ASSERT_TRUE(Picture.save(
            Folder + (Dark ? QStringLiteral("/column-list-dark.png") : QStringLiteral("/column-list-light.png"))));
        // Two columns of 80 end at 160, so x 200 lies past them: the highlight has to span the
        // full row, not just the cells with text.
        EXPECT_EQ(QColor(Picture.pixel(200, F.RowPoint(2).y())), ToQColor(SystemColor(COLOR_HIGHLIGHT)));
        // Near the top of the caption strip and past its last column, where the strip is filled
        // with the button face colour. Both expected colours are looked up while the mode is in
        // force.
        EXPECT_EQ(QColor(Picture.pixel(200, 2)), ToQColor(clBtnFace));
    }
}

} // namespace themedcontrols
