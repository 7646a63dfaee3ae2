// Menu bar, toolbars and popup menus: accelerators, the popup's guards, the
// bar margin, where menus open, the style's item classes, drop-down buttons
// and the idle update of actions.
#include "Controls/ActionBarStyle_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/PopupMenuRenderer_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>
#include <vector>

namespace {

// One icon is enough: these tests look at sizes, not at which picture a button shows, so the
// actions that have an icon share index 0.
const char *const Square = "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                           "<rect x='2' y='2' width='12' height='12' fill='#242424'/></svg>";

// Stands in for the program's side of the bars: the glyph sizes follow from one number, large
// being twice small, the arrow draws nothing, and CancelMode just counts its calls for the test to
// read.
class Services : public CyObject, public virtual IyActionBarServices {
public:
    explicit Services(int32_t Small) : _Small(Small) {}
    int32_t getBarSmallGlyphSize() override { return _Small; }
    int32_t getBarLargeGlyphSize() override { return 2 * _Small; }
    QFont getBarFont() override { return QApplication::font(); }
    void DrawDownArrow(QPainter *, int32_t, int32_t, int32_t, TColor) override {}
    void CancelMode() override { ++Cancels; }
    int Cancels = 0;

private:
    int32_t _Small;
};

// Installs the services for its own lifetime. Its end sets null rather than what was installed
// before, so scopes must not be nested: after the inner one the outer one's services would be
// gone. Installed keeps a reference through which a test reads the counter.
struct ServicesScope {
    Ref<Services> Installed;
    explicit ServicesScope(int32_t Small) : Installed(New<Services>(Small)) { SetActionBarServices(Installed); }
    ~ServicesScope() { SetActionBarServices(nullptr); }
};

// Counts the key presses that arrive at the object it is installed on. The comparison adds 0 or 1,
// so releases and shortcut overrides do not count. It returns false, so the object still gets each
// event.
class KeyCounter : public QObject {
public:
    int Keys = 0;
    bool eventFilter(QObject *, QEvent *Event) override {
        Keys += Event->type() == QEvent::KeyPress;
        return false;
    }
};

} // namespace

TEST(Accelerators, MatchTheCharacterAfterTheFirstSingleAmpersand) {
    // A doubled ampersand is read as a pair and is no mark. In "A && B &C" the pair is passed and
    // C matches; in "&&&X" the first two form the pair and the third marks X; in "&&Save" nothing
    // is marked. "Save&" has no character after its mark.
    const struct {
        char16_t Char;
        const char *Caption;
        bool Matches;
    } Cases[] = {
        {u'a', "Save &As...", true},
        // Caps Lock or Shift: the character comes in upper case.
        {u'A', "Save &As...", true},
        {u'F', "&File", true},
        {u's', "Save &As...", false},
        {u's', "&&Save", false},
        {u'e', "Save&", false},
        {u'c', "A && B &C", true},
        {u'x', "&&&X", true},
        {u'a', "", false},
    };
    for (const auto &Case : Cases)
        EXPECT_EQ(MatchesAccelerator(QChar(Case.Char), QString::fromUtf8(Case.Caption)), Case.Matches)
            << Case.Caption << " " << char(Case.Char);
}

TEST(MainMenuBar, AltAndALetterOpensItsMenuWhateverTheCaseAndOnlyThen) {
    QWidget Window;
    auto *Layout = new QVBoxLayout(&Window);
    auto *Bar = new TActionMainMenuBarW(&Window);
    TyPopupMenu *File = Bar->AddMenu(QStringLiteral("&File"));
    File->addAction(QStringLiteral("&New"));
    Bar->AddMenu(QStringLiteral("&Edit"))->addAction(QStringLiteral("&Undo"));
    // The bar shows the captions without their marks ("&&" shows as "&").
    EXPECT_EQ(File->title(), QStringLiteral("File"));
    // The first two ampersands are a pair and stay, the third marks D and is dropped, which gives
    // "R&&D". Qt shows that as R&D.
    EXPECT_EQ(Bar->AddMenu(QStringLiteral("R&&&D"))->title(), QStringLiteral("R&&D"));
    auto *Edit = new QLineEdit(&Window);
    Layout->setMenuBar(Bar);
    Layout->addWidget(Edit);
    Window.show();
    Edit->setFocus();
    KeyCounter Counter;
    Edit->installEventFilter(&Counter);

    // Alt+F with Caps Lock, as X sends it: the key symbol and text upper case.
    QKeyEvent AltF(QEvent::KeyPress, Qt::Key_F, Qt::AltModifier, 41, 0x46, 0x2 | 0x8, QStringLiteral("F"));
    // sendEvent delivers before it returns, so the checks can follow at once. The event goes to
    // the focused edit, as a real key would.
    QApplication::sendEvent(Edit, &AltF);
    EXPECT_EQ(Bar->activeAction(), File->menuAction());
    // The counter is a filter on the edit. Zero means the key was used up before it came to the
    // edit, so an Alt letter that opens a menu does not also reach the text field.
    EXPECT_EQ(Counter.Keys, 0);
    // Closes the menu and clears the bar, or the check for a null active action after Alt+Q would
    // still find File.
    File->hide();
    Bar->setActiveAction(nullptr);

    // No entry has q: the key goes on to the focus.
    QKeyEvent AltQ(QEvent::KeyPress, Qt::Key_Q, Qt::AltModifier, 24, 0x71, 0x8, QStringLiteral("q"));
    QApplication::sendEvent(Edit, &AltQ);
    EXPECT_EQ(Bar->activeAction(), nullptr);
    EXPECT_EQ(Counter.Keys, 1);
    // Asked directly, the bar reports false for a letter that none of its captions marks.
    EXPECT_FALSE(Bar->DialogChar(u'z'));
}

TEST(MainMenuBar, AltAndALetterFromTheXServerOpensItsMenuEveryTime) {
    QWidget Window;
    auto *Layout = new QVBoxLayout(&Window);
    auto *Bar = new TActionMainMenuBarW(&Window);
    TyPopupMenu *File = Bar->AddMenu(QStringLiteral("&File"));
    File->addAction(QStringLiteral("&New"));
    auto *Edit = new QLineEdit(&Window);
    Layout->setMenuBar(Bar);
    Layout->addWidget(Edit);
    Window.show();
    Edit->setFocus();
    KeyCounter Counter;
    Edit->installEventFilter(&Counter);

    // Keys arrive as from X: the shortcut check for Alt_L goes to the focus,
    // then each press to the window, which hands it on to the focus. Qt's bar
    // hooks itself into the application on Alt and unhooks on the next key.
    for (int Round = 0; Round < 2; ++Round) {
        QKeyEvent AltOverride(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier, 64, 0xffe9, 0);
        QApplication::sendEvent(Edit, &AltOverride);
        QKeyEvent Alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, 64, 0xffe9, 0);
        QApplication::sendEvent(Window.windowHandle(), &Alt);
        // Taken after the press of Alt, which is a key press itself and may have been counted. The
        // later comparison then covers the letter alone.
        const int Before = Counter.Keys;
        QKeyEvent AltF(QEvent::KeyPress, Qt::Key_F, Qt::AltModifier, 41, 0x66, 0x8, QStringLiteral("f"));
        QApplication::sendEvent(Window.windowHandle(), &AltF);
        EXPECT_EQ(Bar->activeAction(), File->menuAction()) << "round " << Round;
        EXPECT_TRUE(File->isVisible()) << "round " << Round;
        EXPECT_EQ(Counter.Keys, Before) << "round " << Round;
        // Letting go of Alt after the letter must leave the menu open; the check that follows
        // would fail if the release were taken as a request to leave the bar.
        QKeyEvent AltRelease(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, 64, 0xffe9, 0x8);
        QApplication::sendEvent(Window.windowHandle(), &AltRelease);
        EXPECT_TRUE(File->isVisible()) << "round " << Round;
        // Returns the bar to its closed state, so that the second round meets the same conditions
        // as the first and shows that a letter works more than once.
        File->hide();
        Bar->setActiveAction(nullptr);
    }
}

TEST(MainMenuBar, AMenuOpenedByItsLetterStartsOnItsFirstItemAndReturnRunsIt) {
    QWidget Window;
    auto *Layout = new QVBoxLayout(&Window);
    auto *Bar = new TActionMainMenuBarW(&Window);
    TyPopupMenu *File = Bar->AddMenu(QStringLiteral("&File"));
    // A disabled entry and a separator come first on purpose: the selection has to pass both and
    // land on New, the first entry that can run.
    File->addAction(QStringLiteral("&Close"))->setEnabled(false);
    File->addSeparator();
    QAction *New = File->addAction(QStringLiteral("&New"));
    int Runs = 0;
    QObject::connect(New, &QAction::triggered, [&Runs] { ++Runs; });
    auto *Edit = new QLineEdit(&Window);
    Layout->setMenuBar(Bar);
    Layout->addWidget(Edit);
    Window.show();
    Edit->setFocus();

    QKeyEvent AltF(QEvent::KeyPress, Qt::Key_F, Qt::AltModifier, 41, 0x66, 0x8, QStringLiteral("f"));
    // Sent to the native window and not to the edit, so the key takes the whole way through Qt's
    // own dispatch to the focus.
    QApplication::sendEvent(Window.windowHandle(), &AltF);
    ASSERT_TRUE(File->isVisible());
    EXPECT_EQ(File->activeAction(), New);
    QKeyEvent Return(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, 36, 0xff0d, 0, QStringLiteral("\r"));
    // Return goes to the open menu itself. The events are then worked off before the count is
    // read, and exactly one run is expected with the menu closed.
    QApplication::sendEvent(File, &Return);
    QApplication::processEvents();
    EXPECT_EQ(Runs, 1);
    EXPECT_FALSE(File->isVisible());
}

TEST(MainMenuBar, MarginIsAnEighthOfTheSmallGlyphSize) {
    // The margins expected are 16 / 8 = 2, 24 / 8 = 3 and 32 / 8 = 4. Scope comes before Bar, so
    // the services are in place when the bar is made and stay until it is gone.
    for (const int32_t Small : {16, 24, 32}) {
        ServicesScope Scope(Small);
        TActionMainMenuBarW Bar;
        EXPECT_EQ(Bar.getHorzMargin(), Small / 8);
        // The style must give the same number as the bar's own getter, because Qt's menu bar
        // layout takes its margin from this metric.
        EXPECT_EQ(Bar.style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, &Bar), Small / 8);
    }
}

TEST(MainMenuBar, OpeningAMenuEndsTheEditorsModeAndMarksTheLoop) {
    ServicesScope Scope(16);
    QWidget Window;
    auto *Bar = new TActionMainMenuBarW(&Window);
    TyPopupMenu *File = Bar->AddMenu(QStringLiteral("&File"));
    File->addAction(QStringLiteral("&New"));
    Window.show();
    // aboutToShow is sent before the menu is up. The queued connection puts the lambda off until
    // processEvents below, so InMenuLoop is sampled while the menu is open.
    bool DuringLoop = false;
    QObject::connect(
        File, &QMenu::aboutToShow, File, [&DuringLoop] { DuringLoop = InMenuLoop(); }, Qt::QueuedConnection);
    Bar->setActiveAction(File->menuAction());
    QApplication::processEvents();
    EXPECT_TRUE(DuringLoop);
    // One opened menu means one CancelMode call, no more. Hiding the menu must then clear the loop
    // mark again.
    EXPECT_EQ(Scope.Installed->Cancels, 1);
    File->hide();
    EXPECT_FALSE(InMenuLoop());
}

TEST(PopupMenus, OpenInsideTheWorkArea) {
    const QRect Work(0, 0, 800, 600);
    // The work area is passed in, so the cases do not depend on a real screen. Horizontal, first
    // case: x = 10 + 1, y = 0 + 20. Second: 580 + 200 exceeds 600, so y = 560 - 200 = 360. Third:
    // 761 + 100 exceeds 800, so x = 800 - 100 = 700. Vertical: x = 100 + 150 = 250; with 550 + 100
    // over 600 the bottoms align at 570 - 100 = 470; with a height of 900 that would be negative,
    // so y is 0.
    const struct {
        Qt::Orientation Bar;
        QRect Control;
        QSize Size;
        QPoint Expected;
    } Cases[] = {
        // Below a menu bar entry, one pixel in.
        {Qt::Horizontal, QRect(10, 0, 40, 20), QSize(100, 200), QPoint(11, 20)},
        // No room below: above the entry.
        {Qt::Horizontal, QRect(10, 560, 40, 20), QSize(100, 200), QPoint(11, 360)},
        // No room at the right: against the right edge.
        {Qt::Horizontal, QRect(760, 0, 40, 20), QSize(100, 50), QPoint(700, 20)},
        // A submenu beside its item.
        {Qt::Vertical, QRect(100, 100, 150, 20), QSize(120, 100), QPoint(250, 100)},
        // No room below: its bottom on the item's bottom.
        {Qt::Vertical, QRect(100, 550, 150, 20), QSize(120, 100), QPoint(250, 470)},
        // Taller than the screen: at the top.
        {Qt::Vertical, QRect(100, 550, 150, 20), QSize(120, 900), QPoint(250, 0)},
    };
    for (const auto &Case : Cases)
        EXPECT_EQ(TyPopupMenu::PositionPopup(Case.Bar, Case.Control, Case.Size, Work), Case.Expected)
            << Case.Control.y();
}

// Entries narrower than the widest shortcut of their menu, as the Window
// menu's document names beside "Select Previous Tab  Ctrl+Shift+Tab", each
// keep a row of their own.
TEST(PopupMenus, AnEntryNarrowerThanTheWidestShortcutKeepsItsRow) {
    TyPopupMenu Menu;
    Menu.addAction(QStringLiteral("Select &Previous Tab"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab));
    Menu.addSeparator();
    std::vector<QAction *> Entries;
    for (const char *Name : {"book.xml", "part.xsl", "r.xml", "i"})
        Entries.push_back(Menu.addAction(QString::fromLatin1(Name)));
    Menu.show();
    QApplication::processEvents();
    // Starts from the separator, action 1. Each row must then begin below the bottom of the one
    // before, so rows that overlap or are empty fail, and each must end within the menu's height.
    int Bottom = Menu.actionGeometry(Menu.actions().at(1)).bottom();
    for (QAction *Entry : Entries) {
        const QRect Row = Menu.actionGeometry(Entry);
        EXPECT_FALSE(Row.isEmpty()) << Entry->text().toStdString();
        EXPECT_GT(Row.top(), Bottom) << Entry->text().toStdString();
        EXPECT_LE(Row.bottom(), Menu.height()) << Entry->text().toStdString();
        Bottom = Row.bottom();
    }
    Menu.hide();
}

TEST(PopupMenus, NeedAnActionManagerAndIgnoreASecondPopup) {
    TActionPopupMenuW Menu;
    Menu.setObjectName(QStringLiteral("EditorMenu"));
    Menu.addAction(QStringLiteral("&Copy"));
    // Without a manager Popup throws, and the message begins with the object name set above.
    // ADD_FAILURE is reached just when nothing was thrown.
    try {
        Menu.Popup(10, 10);
        ADD_FAILURE() << "no exception";
    } catch (const CyException &Error) {
        EXPECT_EQ(Error.getMessage(), QStringLiteral("EditorMenu ActionManager property has not been assigned"));
    }
    // The guard must not stay set after the exception, or the popups further down would be ignored
    // as second ones.
    EXPECT_FALSE(Menu.getIsPopping());

    TActionManagerW Manager;
    Menu.setActionManagerW(&Manager);
    int Shown = 0;
    // Asks for another popup from inside the first. If that call were not ignored, OnShown would
    // run again and call Popup again; Shown staying at 1 proves that it was.
    Menu.OnShown = [&Shown](TActionPopupMenuW *Open) {
        ++Shown;
        EXPECT_TRUE(Open->isVisible());
        Open->Popup(50, 50);
    };
    Menu.Popup(10, 10);
    EXPECT_EQ(Shown, 1);
    EXPECT_FALSE(Menu.getIsPopping());
    // screenAt gives null when the point lies on no screen, and then the renderer is expected to
    // use the primary screen.
    QScreen *Under = QGuiApplication::screenAt(QPoint(10, 10));
    EXPECT_EQ(PopupMenuItemRenderer()->getMonitor(), Under ? Under : QGuiApplication::primaryScreen());
}

TEST(ActionBarStyle, ReplacesTheStandardItemsByTheProgramsOwn) {
    // Looking the style up by its name must give the same object as ActionBarStyle(), not a second
    // instance.
    auto *Style = qobject_cast<TyStandardStyleActionBars *>(FindActionBarStyle(QStringLiteral("TNWKMenuStyle")));
    ASSERT_EQ(Style, ActionBarStyle());
    QMenuBar Bar;
    QMenu Popup;
    QToolBar Toolbar;
    QAction Plain(QStringLiteral("Plain"));
    QAction WithMenu(QStringLiteral("Menu"));
    QMenu Sub;
    WithMenu.setMenu(&Sub);
    // The class follows from the kind of bar the action sits on. On a toolbar it also depends on
    // the action: one with a menu gets the drop-down button.
    EXPECT_EQ(Style->GetControlClass(&Bar, &Plain), TyActionControlClass::TyMenubarButton);
    EXPECT_EQ(Style->GetControlClass(&Popup, &Plain), TyActionControlClass::TyPopupMenuItem);
    EXPECT_EQ(Style->GetControlClass(&Toolbar, &Plain), TyActionControlClass::TyToolbarButton);
    EXPECT_EQ(Style->GetControlClass(&Toolbar, &WithMenu), TyActionControlClass::TyToolbarDropDownButton);
    EXPECT_EQ(Style->GetPopupClass(&Toolbar), TyPopupClass::TyPopupMenu);
    using C = TyActionControlClass;
    const std::pair<C, C> Map[] = {{C::TXPStyleButton, C::TyToolbarButton},
                                   {C::TXPStyleDropDownBtn, C::TyToolbarDropDownButton},
                                   {C::TThemedButtonControl, C::TThemedButtonControl},
                                   {C::TThemedDropDownButton, C::TThemedDropDownButton}};
    // The binding copies each pair, so From can be changed in place without touching the table.
    // The two TXP classes are exchanged for the program's own; the two themed ones must come back
    // as they were.
    for (auto [From, To] : Map) {
        ReplaceActionControlClass(&Plain, From);
        EXPECT_EQ(From, To);
    }
}

namespace {

// A manager with a small list of Size-pixel icons and a toolbar of a plain
// action and a drop-down action of two items.
// The overflow buttons' icon is asked of the style underneath only when its
// images are needed, and it is that style's own, in either direction.
TEST(ActionBarStyle, OverflowIconsAreReadWhenFirstNeededAndAreTheBaseStylesOwn) {
    // A proxy that passes each icon request on and counts those for the horizontal extension
    // button. The counter is mutable because standardIcon is const.
    struct TyCounting : QProxyStyle {
        using QProxyStyle::QProxyStyle;
        mutable int Asked = 0;
        QIcon standardIcon(StandardPixmap Which, const QStyleOption *Option, const QWidget *Widget) const override {
            Asked += Which == SP_ToolBarHorizontalExtensionButton;
            return QProxyStyle::standardIcon(Which, Option, Widget);
        }
    };
    // The raw pointer is kept to read the counter later. QProxyStyle takes ownership of the style
    // given to its constructor, so the fusion style goes when Counting does.
    auto *Counting = new TyCounting(QStyleFactory::create(QStringLiteral("fusion")));
    const std::unique_ptr<QStyle> Style(NewDeferredExtensionIconsStyle(Counting));
    std::unique_ptr<QStyle> Plain(QStyleFactory::create(QStringLiteral("fusion")));
    for (const Qt::LayoutDirection Direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOption Option;
        Option.direction = Direction;
        // The counter runs on over both directions, so each round measures from its own start:
        // plus 0 after standardIcon has returned the icon, plus 1 once a pixmap has been drawn
        // from it.
        const int Before = Counting->Asked;
        const QIcon Icon = Style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &Option, nullptr);
        EXPECT_EQ(Counting->Asked, Before) << Direction;
        const QImage Drawn = Icon.pixmap(QSize(16, 16)).toImage();
        EXPECT_EQ(Counting->Asked, Before + 1) << Direction;
        // The reference comes from a separate fusion style with no proxy around it, asked with the
        // same direction, so the deferred icon has to match it pixel for pixel.
        const QImage Expected = Plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &Option, nullptr)
                                    .pixmap(QSize(16, 16))
                                    .toImage();
        // Two null images compare as equal, so without this line the comparison could pass with
        // nothing drawn.
        EXPECT_FALSE(Expected.isNull());
        EXPECT_EQ(Drawn, Expected) << Direction;
    }
}

// The members are built in the order they stand: Window first, then the manager it parents, then
// what is made from the manager. Moving Save or Open above Manager would use a pointer not yet
// set.
struct ToolbarFixture {
    QWidget Window;
    TActionManagerW *Manager = new TActionManagerW(&Window);
    TySVGImageListComponent *Images = new TySVGImageListComponent(Manager);
    TActionToolBarW *Toolbar = new TActionToolBarW(&Window);
    TActionW *Save = Manager->AddAction(QStringLiteral("&Save"), 0);
    TActionW *Open = Manager->AddAction(QStringLiteral("&Open"), 0);
    TyPopupMenu *Recent = new TyPopupMenu(&Window);
    // Images, menu and caption property are all set before setActionClients, which gives the
    // toolbar its actions. Recent gets two entries on purpose, because a drop-down with a single
    // one has no arrow part.
    explicit ToolbarFixture(int32_t Size, TySVGImageListImageSize Kind = TySVGImageListImageSize::isSmall) {
        Images->AddSVG(QString::fromUtf8(Square));
        Images->setSize(Size, Size);
        Images->setImageSize(Kind);
        Manager->setImages(Images);
        Recent->addAction(QStringLiteral("a.xml"));
        Recent->addAction(QStringLiteral("b.xml"));
        Open->setMenu(Recent);
        Open->setProperty("ShowCaption", true);
        Toolbar->setActionManagerW(Manager);
        Toolbar->setActionClients({Save, nullptr, Open});
        Toolbar->resize(300, 40);
    }
    // Index counts the separator too: 0 is Save, 1 the separator, 2 Open. The result is null when
    // the button is not a T. Fetch it again after the toolbar has rebuilt its controls, since the
    // old pointer belongs to a button that was replaced.
    template <class T> T *Button(int Index) {
        return qobject_cast<T *>(Toolbar->widgetForAction(Toolbar->actions().at(Index)));
    }
};

} // namespace

TEST(Toolbars, MakeTheProgramsButtonsForTheirActions) {
    ToolbarFixture F(16);
    ASSERT_EQ(F.Toolbar->actions().size(), 3);
    EXPECT_NE(F.Button<TyToolbarButton>(0), nullptr);
    EXPECT_TRUE(F.Toolbar->actions().at(1)->isSeparator());
    auto *DropDown = F.Button<TyToolbarDropDownButton>(2);
    ASSERT_NE(DropDown, nullptr);
    EXPECT_TRUE(DropDown->getIsButtonVisible());
    EXPECT_EQ(DropDown->GetDropDownButtonWidth(), 16);
    EXPECT_EQ(F.Button<TyToolbarButton>(0)->getMarginsCalculated(), 8);
    // A new large list makes the buttons anew.
    TySVGImageListComponent Large;
    Large.AddSVG(QString::fromUtf8(Square));
    Large.setSize(32, 32);
    F.Manager->setLargeImages(&Large);
    // The buttons are fetched anew here because setting the large list has replaced them. The
    // arrow part keeps the 16 of the small list while the image grows to 32.
    EXPECT_EQ(F.Button<TyToolbarDropDownButton>(2)->GetDropDownButtonWidth(), 16);
    EXPECT_EQ(F.Button<TyToolbarButton>(0)->GetImageSize(), QSize(32, 32));
    // Large is a local declared after F and is destroyed before it, so the manager has to let go
    // of the list first.
    F.Manager->setLargeImages(nullptr);
}

TEST(Toolbars, ADropDownWithAListOfAnotherSizeDrawsAtTheListsSize) {
    // The list has a fixed size of 20 instead of the usual small one, and both the width of the
    // arrow part and its rectangle must follow the list.
    ToolbarFixture F(20, TySVGImageListImageSize::isFixed);
    auto *DropDown = F.Button<TyToolbarDropDownButton>(2);
    ASSERT_NE(DropDown, nullptr);
    EXPECT_EQ(DropDown->GetDropDownButtonWidth(), 20);
    // The window is not shown here, so the button gets its size by hand. grab() then runs its
    // painting code all the same.
    DropDown->resize(DropDown->sizeHint());
    const QImage Image = DropDown->grab().toImage();
    EXPECT_FALSE(Image.isNull());
    EXPECT_EQ(DropDown->getDropDownButtonRect().width(), 20);
}

TEST(Toolbars, ADropDownOfOneItemHasNoArrowPart) {
    ToolbarFixture F(16);
    // Leaves one entry in the menu. The controls are rebuilt so that the button is made for the
    // shorter menu; its arrow part then has width 0 and is reported as not visible.
    F.Recent->removeAction(F.Recent->actions().at(1));
    F.Toolbar->RecreateControls();
    auto *DropDown = F.Button<TyToolbarDropDownButton>(2);
    EXPECT_FALSE(DropDown->getIsButtonVisible());
    EXPECT_EQ(DropDown->GetDropDownButtonWidth(), 0);
}

TEST(Toolbars, ActionsOnVisibleBarsUpdateWhileIdle) {
    ToolbarFixture F(16);
    int Updates = 0;
    F.Save->OnUpdate = [&Updates](TActionW *Action) {
        ++Updates;
        Action->setEnabled(false);
    };
    // The loop waits for a moment: the program is idle.
    const auto Idle = [] {
        QEventLoop Loop;
        QTimer::singleShot(20, &Loop, &QEventLoop::quit);
        Loop.exec();
    };
    Idle();
    // The window is not shown yet, so no update may have run: actions on bars that cannot be seen
    // cost nothing.
    EXPECT_EQ(Updates, 0);
    F.Window.show();
    Idle();
    EXPECT_GT(Updates, 0);
    // The change that OnUpdate made to the action has to reach the button as well.
    EXPECT_FALSE(F.Button<TyToolbarButton>(0)->isEnabled());
    // An action runs after one more update, only when enabled.
    int Runs = 0;
    F.Save->OnExecute = [&Runs](TActionW *) { ++Runs; };
    // Execute calls OnUpdate first, which disables the action, so it returns false and OnExecute
    // does not run. With the enabling handler below, the same call brings the action back from its
    // disabled state and runs it, so Runs ends at 1.
    EXPECT_FALSE(F.Save->Execute());
    F.Save->OnUpdate = [](TActionW *Action) { Action->setEnabled(true); };
    EXPECT_TRUE(F.Save->Execute());
    EXPECT_EQ(Runs, 1);
}

TEST(Toolbars, IdleUpdatesRunAfterThePaintsThatInputAskedFor) {
    ToolbarFixture F(16);
    // The typed row: a window the input marked dirty.
    struct TyTyped : QWidget {
        int Paints = 0;
        void paintEvent(QPaintEvent *) override { ++Paints; }
    } Typed;
    Typed.resize(60, 20);
    Typed.show();
    F.Window.show();
    const auto Idle = [] {
        QEventLoop Loop;
        QTimer::singleShot(20, &Loop, &QEventLoop::quit);
        Loop.exec();
    };
    // Lets the paints caused by show() pass first, so that the count taken below belongs to the
    // one update() that follows.
    Idle();
    std::vector<int> Seen;
    // Notes at each idle update how often the other window has been painted so far; the first
    // entry therefore tells which of the two came first.
    F.Save->OnUpdate = [&](TActionW *) { Seen.push_back(Typed.Paints); };
    const int Before = Typed.Paints;
    // update() just schedules a paint. It is carried out inside Idle(), where it competes with the
    // idle updates for the order.
    Typed.update();
    Idle();
    // The first idle update already finds the window painted: what an idle
    // update asks the window system no longer delays the screen.
    ASSERT_FALSE(Seen.empty());
    EXPECT_GT(Seen.front(), Before);
    // The scheduled paint happens once: the idle updates do not cause further paints of a window
    // they have nothing to do with.
    EXPECT_EQ(Typed.Paints, Before + 1);
}

// A bar's layout asks the size hints again and again: after each change that
// can move them, a button answers what a button made anew answers.
TEST(Toolbars, AButtonsSizeFollowsItsCaptionFontAndGlyphs) {
    ToolbarFixture F(16);
    auto *Save = F.Button<TyToolbarButton>(0);
    auto *Open = F.Button<TyToolbarDropDownButton>(2);
    // Makes two new buttons for the same actions and compares size hints. The font is copied over
    // because it was set on the old buttons, not on the actions, and new ones would not know it. A
    // hint kept from before a change shows up as a difference.
    const auto ExpectLikeNew = [&](const char *After) {
        TyToolbarButton FreshSave(F.Save, &F.Window);
        TyToolbarDropDownButton FreshOpen(F.Open, &F.Window);
        FreshSave.setFont(Save->font());
        FreshOpen.setFont(Open->font());
        EXPECT_EQ(Save->sizeHint(), FreshSave.sizeHint()) << After;
        EXPECT_EQ(Open->sizeHint(), FreshOpen.sizeHint()) << After;
    };
    const QSize GlyphOnly = Save->sizeHint();
    const QSize OpenBefore = Open->sizeHint();
    F.Save->setProperty("ShowCaption", true);
    // The comparison with a new button would also pass if the change had no effect on either, so
    // the growth is checked on its own.
    EXPECT_GT(Save->sizeHint().width(), GlyphOnly.width());
    ExpectLikeNew("ShowCaption");
    F.Open->setCaptionW(QStringLiteral("&Open a document or a folder"));
    EXPECT_GT(Open->sizeHint().width(), OpenBefore.width());
    ExpectLikeNew("a longer caption");
    QFont Larger = Save->font();
    Larger.setPixelSize(40);
    const QSize SmallFont = Save->sizeHint();
    Save->setFont(Larger);
    Open->setFont(Larger);
    EXPECT_GT(Save->sizeHint().height(), SmallFont.height());
    ExpectLikeNew("a larger font");
    // Index -1 takes the glyph away. It is put back before the list grows to 28, or the last step
    // would not touch Save's size.
    F.Save->setImageIndex(-1);
    ExpectLikeNew("no glyph");
    F.Save->setImageIndex(0);
    F.Images->setSize(28, 28);
    ExpectLikeNew("larger glyphs");
}

TEST(Toolbars, HintsCarryTheShortcut) {
    ToolbarFixture F(16);
    F.Save->setHintW(QStringLiteral("Save the document"));
    F.Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    F.Toolbar->RecreateControls();
    // The hint text is the action's hint followed by its shortcut in brackets.
    EXPECT_EQ(F.Button<TyToolbarButton>(0)->HintText(), QStringLiteral("Save the document (Ctrl+S)"));
    F.Save->setHintW(QString());
    // With no hint the text is empty, not a lone "(Ctrl+S)", although the shortcut is still set.
    // No RecreateControls is called after this change.
    EXPECT_EQ(F.Button<TyToolbarButton>(0)->HintText(), QString());
}

namespace {

// The bars' style lives as long as the program, which removes it at its end;
// this binary does the same, so the leak checker sees nothing left over.
class TyActionBarStyleAtExit : public ::testing::Environment {
public:
    void TearDown() override { FinalizeActionBarStyle(); }
};

// The initialiser is what counts: it registers the environment before main runs the tests, and its
// TearDown comes after the last of them. GoogleTest owns the object from then on, so it must not
// be deleted here; the variable itself is not read.
[[maybe_unused]] ::testing::Environment *const ActionBarStyleAtExit = ::testing::AddGlobalTestEnvironment(
    new TyActionBarStyleAtExit);

} // namespace
