/*
 * Runs the program's actions and the menus and toolbars that show them. Triggering a TActionW ends
 * the editor's mode and then calls its handler, while a manager refreshes the actions of its
 * visible bars at idle time. Menu bars match Alt keys themselves through an application-wide
 * filter, and popups place themselves inside the monitor's work area. Toolbars build their buttons
 * from a list of client actions and rebuild them when the list, the manager or its large images
 * change. The installed services, the menu-loop flag and the count of running commands are shared
 * by the whole program.
 */
#include "Controls/ActionBars_y.h"

#include "Controls/VCLFIX_y.h"

#include <QApplication>
#include <QPainter>
#include <QPolygon>
#include <QWidget>

namespace {

// Answers until SetActionBarServices installs the program's services, so bars can be made before
// that. Its CancelMode does nothing, there being no editor to speak to.
class CyActionBarServicesStandIn : public CyObject, public virtual IyActionBarServices {
public:
    int32_t getBarSmallGlyphSize() override { return 16; }
    int32_t getBarLargeGlyphSize() override { return 32; }
    QFont getBarFont() override { return QApplication::font(); }
    void DrawDownArrow(QPainter *Canvas, int32_t X, int32_t Y, int32_t Size, TColor Color) override {
        Canvas->save();
        Canvas->setRenderHint(QPainter::Antialiasing);
        Canvas->setPen(Qt::NoPen);
        Canvas->setBrush(ToQColor(Color));
        // A triangle pointing down, twice as wide as high: X = 10, Y = 5 and Size = 3 give the
        // corners (10,5), (16,5) and (13,8).
        Canvas->drawPolygon(QPolygon({QPoint(X, Y), QPoint(X + 2 * Size, Y), QPoint(X + Size, Y + Size)}));
        Canvas->restore();
    }
    void CancelMode() override {}
};

Ref<IyActionBarServices> &Installed() {
    static Ref<IyActionBarServices> Services;
    return Services;
}

// A count and not a flag, because one command can trigger another before it ends.
int32_t gCommandsRunning = 0;

bool &MenuLoop() {
    static bool Value = false;
    return Value;
}

} // namespace

void SetActionBarServices(const Ref<IyActionBarServices> &Services) { Installed() = Services; }

Ref<IyActionBarServices> ActionBarServices() {
    if (!Installed())
        Installed() = New<CyActionBarServicesStandIn>();
    return Installed();
}

bool ContainsFocus(const QWidget *Control) {
    if (!Control)
        return false;
    // Climbs from the focused widget to its ancestors, so a control counts when it or a descendant
    // has the focus. The climb does not stop at a window: a focused dialog whose parent lies
    // inside Control counts too.
    for (const QWidget *W = InputFocusWidget(); W; W = W->parentWidget())
        if (W == Control)
            return true;
    return false;
}

bool MatchesAccelerator(QChar Char, const QString &Caption) {
    QString Text = Caption;
    // Doubled marks are literal ampersands and go first, or the second one could pass for an
    // accelerator. "Save && E&xit" becomes "Save  E&xit" and matches x or X.
    Text.replace(QStringLiteral("&&"), QString());
    const qsizetype At = Text.indexOf(QLatin1Char('&'));
    // No mark, or a mark at the very end with no character after it, matches nothing.
    if (At < 0 || At + 1 >= Text.size())
        return false;
    // Both sides lowered: with Caps Lock or Shift the character arrives in
    // upper case and must still open its menu.
    return Text.at(At + 1).toLower() == Char.toLower();
}

bool InMenuLoop() { return MenuLoop(); }
void SetInMenuLoop(bool Value) { MenuLoop() = Value; }

// ---------------------------------------------------------------------------
// Actions and the action manager.

#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBarStyle_y.h"
#include "Controls/PopupMenuRenderer_y.h"
#include "Controls/UIState_y.h"
#include "Controls/WinControl_y.h"
#include "Services/IdleDispatcher_y.h"
#include "System/Command_xI.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWidgetAction>

namespace {

const ResourceString SActionManagerNotAssigned("ActionBars_y", "%s ActionManager property has not been assigned");

// The property holding a menu bar entry's caption: the entry's own text is
// escaped so that Qt grabs no mnemonic of its own.
const char *const CaptionProperty = "CaptionW";

void CancelEditorMode() {
    // The menu or the action goes on whatever the editor does.
    try {
        ActionBarServices()->CancelMode();
    } catch (...) {
    }
}

// A bar leaves its manager's idle updates and joins those of the new one.
void MoveBar(QPointer<TActionManagerW> &Field, TActionManagerW *Value, QWidget *Bar) {
    // The field is a guarded pointer: a manager destroyed before its bar reads as null here, and
    // nothing is left to unregister. The bars' destructors pass a null Value just to leave.
    if (Field)
        Field->UnregisterBar(Bar);
    Field = Value;
    if (Value)
        Value->RegisterBar(Bar);
}

QScreen *ScreenAt(const QPoint &Point) {
    QScreen *Screen = QGuiApplication::screenAt(Point);
    // A point in a gap between monitors or outside them falls back to the primary screen.
    return Screen ? Screen : QGuiApplication::primaryScreen();
}

} // namespace

// Counts for the lifetime of the object, so the number goes down again even when a command throws.
// While one action's handler triggers another action, Count gives 2.
TyCommandRunning::TyCommandRunning() { ++gCommandsRunning; }
TyCommandRunning::~TyCommandRunning() { --gCommandsRunning; }
int32_t TyCommandRunning::Count() { return gCommandsRunning; }

TActionW::TActionW(QObject *Owner) : QAction(Owner) {
    // However it is triggered (menu, button, shortcut), the editor's mode
    // ends first.
    connect(this, &QAction::triggered, this, [this] {
        // Lives to the end of the lambda, so both the cancelling of the editor's mode and the
        // handler count as a running command.
        const TyCommandRunning running;
        CancelEditorMode();
        if (OnExecute)
            OnExecute(this);
    });
}

void TActionW::setHintW(const QString &Value) {
    _HintW = Value;
    setToolTip(Value);
    setStatusTip(Value);
}

void TActionW::setImageIndex(int32_t Value) {
    if (_ImageIndex == Value)
        return;
    _ImageIndex = Value;
    // QAction knows nothing of this index, so the change is announced by hand; an equal value was
    // turned away above, which spares needless repaints.
    Q_EMIT changed();
}

QList<QKeySequence> TActionW::getSecondaryShortCuts() const {
    // The first shortcut is the primary one and is dropped: Ctrl+S, F2 gives F2. With one shortcut
    // or none the list is empty.
    QList<QKeySequence> All = shortcuts();
    if (!All.isEmpty())
        All.removeFirst();
    return All;
}

bool TActionW::Update() {
    if (!OnUpdate)
        return false;
    OnUpdate(this);
    // True means that a handler ran, not that it changed anything.
    return true;
}

bool TActionW::Execute() {
    // The handler may enable or disable the action, so it runs before the test. The command itself
    // starts through trigger() and the connection made in the constructor; false means it was
    // disabled.
    Update();
    if (!isEnabled())
        return false;
    trigger();
    return true;
}

TActionManagerW::TActionManagerW(QObject *Owner) : QObject(Owner) {
    // Ties the updates to idle time; from here on Idle drives UpdateActions without any bar asking
    // for it.
    AddIdleHook(this, [this] { Idle(); });
}

TActionManagerW::~TActionManagerW() = default;

std::vector<TActionW *> TActionManagerW::getActions() const {
    std::vector<TActionW *> Result;
    for (QObject *Child : children())
        if (auto *Action = qobject_cast<TActionW *>(Child))
            Result.push_back(Action);
    return Result;
}

TActionW *TActionManagerW::AddAction(const QString &CaptionW, int32_t ImageIndex) {
    // The manager becomes the parent and so the owner. getActions and ActionManagerOf rely on this
    // parent link; there is no separate list of actions.
    auto *Action = new TActionW(this);
    Action->setCaptionW(CaptionW);
    Action->setImageIndex(ImageIndex);
    return Action;
}

void TActionManagerW::setLargeImages(TySVGImageListComponent *Value) {
    if (_LargeImages == Value)
        return;
    _LargeImages = Value;
    for (const QPointer<QWidget> &Bar : _Bars)
        if (auto *Toolbar = qobject_cast<TActionToolBarW *>(Bar.data()))
            Toolbar->RecreateControls();
}

void TActionManagerW::RegisterBar(QWidget *Bar) {
    // Removing first keeps each bar listed once, even when it registers twice, so its actions are
    // not updated twice in a pass.
    UnregisterBar(Bar);
    _Bars.emplace_back(Bar);
}

void TActionManagerW::UnregisterBar(QWidget *Bar) {
    // Also sweeps out entries whose bar has been destroyed.
    std::erase_if(_Bars, [Bar](const QPointer<QWidget> &Each) { return !Each || Each == Bar; });
}

void TActionManagerW::UpdateActions() {
    // An update handler may lead back here, for example by processing events. The inner call
    // returns at once, and the guard below clears the flag even when a handler throws.
    if (_Updating)
        return;
    _Updating = true;
    const auto Done = qScopeGuard([this] { _Updating = false; });
    for (const QPointer<QWidget> &Bar : _Bars) {
        if (!Bar || !Bar->isVisible())
            continue;
        // A toolbar's own actions() are the holders and separators made by RecreateControls, not
        // the client actions, so its collected list is used instead.
        if (auto *Toolbar = qobject_cast<TActionToolBarW *>(Bar.data())) {
            for (TActionW *Action : Toolbar->getUpdateClients())
                Action->Update();
            continue;
        }
        for (QAction *Client : Bar->actions())
            if (auto *Action = qobject_cast<TActionW *>(Client))
                Action->Update();
    }
}

void TActionManagerW::Idle() {
    ++_IdleUpdateCount;
    UpdateActions();
}

TActionManagerW *ActionManagerOf(const QAction *Action) {
    return Action ? qobject_cast<TActionManagerW *>(Action->parent()) : nullptr;
}

void ReplaceActionControlClass(QAction *, TyActionControlClass &ControlClass) {
    using C = TyActionControlClass;
    // Works in two steps: the standard and XP classes become the program's own, then the result is
    // checked. Own and themed classes pass unchanged, so mapping twice does no harm; any other
    // class throws.
    switch (ControlClass) {
    case C::TStandardButtonControl:
    case C::TXPStyleButton:
        ControlClass = C::TyToolbarButton;
        break;
    case C::TStandardDropDownButton:
    case C::TXPStyleDropDownBtn:
        ControlClass = C::TyToolbarDropDownButton;
        break;
    case C::TStandardMenuButton:
        ControlClass = C::TyMenubarButton;
        break;
    case C::TStandardMenuItem:
        ControlClass = C::TyPopupMenuItem;
        break;
    default:
        break;
    }
    switch (ControlClass) {
    case C::TyToolbarButton:
    case C::TyToolbarDropDownButton:
    case C::TyMenubarButton:
    case C::TyPopupMenuItem:
    case C::TThemedButtonControl:
    case C::TThemedDropDownButton:
        return;
    default:
        throw CyShouldNeverHappenException();
    }
}

void ReplacePopupClass(TyPopupClass &PopupClass) {
    // Unlike the control classes, a popup class that has been mapped already is refused.
    if (PopupClass != TyPopupClass::TStandardMenuPopup)
        throw CyShouldNeverHappenException();
    PopupClass = TyPopupClass::TyPopupMenu;
}

// ---------------------------------------------------------------------------
// Popup menus.

TyPopupMenu::TyPopupMenu(QWidget *Owner) : QMenu(Owner) {
    setStyle(ActionBarStyle());
    setFont(ActionBarServices()->getBarFont());
}

TyPopupMenu *TyPopupMenu::AddSubMenu(const QString &CaptionW) {
    // The parent matters beyond ownership: showEvent finds the item to open beside through
    // parentWidget().
    auto *Sub = new TyPopupMenu(this);
    Sub->setTitle(CaptionW);
    addMenu(Sub);
    return Sub;
}

// Places a menu below its control for a horizontal bar and beside it for a vertical one, then
// moves it into the work area.
QPoint TyPopupMenu::PositionPopup(Qt::Orientation BarOrientation, const QRect &ControlScreenRect, const QSize &Size,
                                  const QRect &WorkArea) {
    int32_t x = 0, y = 0, h = 0;
    if (BarOrientation == Qt::Horizontal) {
        x = ControlScreenRect.left() + 1;
        y = ControlScreenRect.top() + ControlScreenRect.height();
        h = ControlScreenRect.height();
    } else {
        x = ControlScreenRect.left() + ControlScreenRect.width();
        y = ControlScreenRect.top();
        // Negative so that the flip below lines up the bottom edges. A control at top 900, 20
        // high, with a menu of 200 and a work area ending at 1040: y = 900 - (200 - 20) = 720, and
        // the menu ends at 920, like the control.
        h = -ControlScreenRect.height();
    }
    // Left plus width gives the edge just past the area; QRect::right() would be one less.
    const int32_t Right = WorkArea.left() + WorkArea.width();
    const int32_t Bottom = WorkArea.top() + WorkArea.height();
    if (x + Size.width() > Right)
        x = Right - Size.width();
    if (x < WorkArea.left())
        x = WorkArea.left();
    if (y + Size.height() > Bottom)
        y -= Size.height() + h;
    // The left and top limits are applied last, so a menu larger than the work area keeps its
    // beginning visible.
    if (y < WorkArea.top())
        y = WorkArea.top();
    return QPoint(x, y);
}

void TyPopupMenu::showEvent(QShowEvent *Event) {
    CyUIState::Initialize(this);
    // A menu dropped from a menu bar entry or opened beside the item of its
    // parent menu stays inside the work area of the monitor it was laid out
    // for.
    QRect Control;
    Qt::Orientation Orientation = Qt::Horizontal;
    if (auto *Bar = qobject_cast<QMenuBar *>(parentWidget())) {
        const QRect Item = Bar->actionGeometry(menuAction());
        Control = QRect(Bar->mapToGlobal(Item.topLeft()), Item.size());
    } else if (auto *Parent = qobject_cast<QMenu *>(parentWidget()); Parent && Parent->isVisible()) {
        const QRect Item = Parent->actionGeometry(menuAction());
        Control = QRect(Parent->mapToGlobal(Item.topLeft()), Item.size());
        Orientation = Qt::Vertical;
    }
    // A menu with neither kind of parent, such as a context menu, leaves the rectangle invalid and
    // stays where it was opened.
    if (Control.isValid()) {
        // The monitor given to the renderer earlier, by Popup or by the bar's aboutToShow handler,
        // comes before the one under the control.
        QScreen *Monitor = PopupMenuItemRenderer()->getMonitor();
        if (!Monitor)
            Monitor = ScreenAt(Control.center());
        move(PositionPopup(Orientation, Control, size(), Monitor->availableGeometry()));
    }
    QMenu::showEvent(Event);
}

TActionPopupMenuW::TActionPopupMenuW(QWidget *Owner) : TyPopupMenu(Owner) { setColorGroup(TyColorGroup::colGroupA); }

TySVGImageList *TActionPopupMenuW::getSmallSVGImageList() const {
    return _ActionManagerW ? _ActionManagerW->getSmallSVGImageList() : nullptr;
}

void TActionPopupMenuW::Popup(int32_t X, int32_t Y) {
    // A second call while the menu is open does nothing; without this it would also take the
    // temporary font for the one to keep.
    if (_Popping)
        return;
    if (!_ActionManagerW)
        throw CyException(yString::Format(SActionManagerNotAssigned, {objectName()}));
    _Popping = true;
    const QFont Kept = font();
    // Runs on every way out, including the early return and an exception, so the font and the flag
    // are put back.
    const auto Done = qScopeGuard([this, Kept] {
        setFont(Kept);
        _Popping = false;
    });
    const QPoint At(X, Y);
    // Has to come before the menu is shown, because the renderer's monitor is read in showEvent.
    PopupMenuItemRenderer()->UpdateMonitor(getColorGroup(), ScreenAt(At), _UseDefaultFont);
    // A menu that asks for the default font keeps its own.
    if (!_UseDefaultFont)
        setFont(ActionBarServices()->getBarFont());
    // Brings the enabled state and texts up to date before the menu is measured. This covers the
    // menu's direct items; those of submenus are not visited.
    for (QAction *Item : actions())
        if (auto *Action = qobject_cast<TActionW *>(Item))
            Action->Update();
    if (OnShown) {
        // With a handler the menu does not wait for a choice: popup returns at once, the handler
        // runs with the menu on screen, and the menu is hidden again.
        popup(At);
        OnShown(this);
        hide();
        return;
    }
    // Blocks until the menu closes, so the font and the flag hold for all that time.
    exec(At);
}

// ---------------------------------------------------------------------------
// The main menu bar.

// The bar's watch on the keys of the whole application. It is an object of
// its own: Qt's menu bar installs and removes itself as an application filter
// around every Alt press, which would take a filter that is the bar with it.
class TyMenuBarKeyFilter : public QObject {
public:
    explicit TyMenuBarKeyFilter(TActionMainMenuBarW *Bar) : QObject(Bar) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override {
        if (Event->type() != QEvent::KeyPress)
            return false;
        // The cast fails while the bar is being destroyed (its children go last).
        auto *Bar = qobject_cast<TActionMainMenuBarW *>(parent());
        return Bar && Bar->AltCharPressed(Watched, static_cast<QKeyEvent *>(Event));
    }
};

TActionMainMenuBarW::TActionMainMenuBarW(QWidget *Owner) : QMenuBar(Owner) {
    // Keeps the bar inside the window on platforms with a system menu bar, where this style would
    // not paint it.
    setNativeMenuBar(false);
    setStyle(ActionBarStyle());
    setFont(ActionBarServices()->getBarFont());
    // Not stored: the bar is its parent and deletes it.
    new TyMenuBarKeyFilter(this);
}

TActionMainMenuBarW::~TActionMainMenuBarW() { MoveBar(_ActionManagerW, nullptr, this); }

void TActionMainMenuBarW::setActionManagerW(TActionManagerW *Value) { MoveBar(_ActionManagerW, Value, this); }

TyPopupMenu *TActionMainMenuBarW::AddMenu(const QString &CaptionW) {
    auto *Menu = new TyPopupMenu(this);
    QAction *Entry = Menu->menuAction();
    // Keeps the marked caption, which DialogChar matches against and the style paints from; the
    // title below has lost the accelerator marks.
    Entry->setProperty(CaptionProperty, CaptionW);
    // The bar matches accelerators itself (whatever the case), so the title
    // shows the caption without its marks and gives Qt none of its own: a
    // single "&" goes, a doubled one stays a literal "&".
    QString Title;
    // "&File" gives "File", and "Save && E&xit" gives "Save && Exit".
    for (qsizetype i = 0; i < CaptionW.size(); ++i) {
        if (CaptionW[i] != QLatin1Char('&'))
            Title += CaptionW[i];
        else if (i + 1 < CaptionW.size() && CaptionW[i + 1] == QLatin1Char('&'))
            Title += QStringLiteral("&&"), ++i;
    }
    Menu->setTitle(Title);
    // The signal comes before the menu is shown, so showEvent finds the monitor set. The flag must
    // be set before the repaint, since the style draws the open entry as pressed only while it is
    // on.
    connect(Menu, &QMenu::aboutToShow, this, [this] {
        // Every menu of the bar is laid out for the bar's monitor.
        PopupMenuItemRenderer()->UpdateMonitor(TyColorGroup::colGroupB, ScreenAt(mapToGlobal(rect().center())), false);
        SetInMenuLoop(true);
        CancelEditorMode();
        update();
    });
    connect(Menu, &QMenu::aboutToHide, this, [this] {
        SetInMenuLoop(false);
        update();
    });
    addMenu(Menu);
    _Menus.push_back(Menu);
    return Menu;
}

bool TActionMainMenuBarW::DialogChar(QChar Char) {
    // Goes through the entries in bar order and stops at the first visible match, so of two
    // entries with the same accelerator the earlier one opens.
    for (QAction *Entry : actions()) {
        const QVariant Caption = Entry->property(CaptionProperty);
        if (Entry->isVisible() && MatchesAccelerator(Char, Caption.isValid() ? Caption.toString() : Entry->text())) {
            setActiveAction(Entry);
            // Opened from the keyboard, the menu starts on its first item, so
            // Return runs it and the arrows move from there.
            if (QMenu *Menu = Entry->menu(); Menu && Menu->isVisible())
                for (QAction *Item : Menu->actions())
                    if (Item->isVisible() && !Item->isSeparator() && Item->isEnabled()) {
                        Menu->setActiveAction(Item);
                        break;
                    }
            return true;
        }
    }
    return false;
}

int32_t TActionMainMenuBarW::AdjustDPIValue(int32_t Value) const { return CyDPIExpert::AdjustValue(this, Value); }

int32_t TActionMainMenuBarW::getHorzMargin() const {
    // FilesAssigned is tested first, so that a bar made before Files() is ready gets the small
    // size.
    const bool Large = FilesAssigned() &&
                       Files()->getWorkspaceOptions().contains(TxWorkspaceOption::woLargeToolbarIcons);
    const Ref<IyActionBarServices> Services = ActionBarServices();
    // Scaled first and divided afterwards, so the fraction is cut off once: a scaled size of 16
    // gives 2, 24 gives 3 and 32 gives 4. The style returns this as the bar's horizontal margin.
    return AdjustDPIValue(Large ? Services->getBarLargeGlyphSize() : Services->getBarSmallGlyphSize()) / 8;
}

bool TActionMainMenuBarW::AltCharPressed(QObject *Watched, QKeyEvent *Key) {
    if (!isVisible())
        return false;
    // An application filter also sees events sent to objects that are not widgets, such as
    // windows; the cast leaves those out.
    auto *Widget = qobject_cast<QWidget *>(Watched);
    // Shift is masked out and so allowed, while Control must be up: Ctrl+Alt, which Windows also
    // reports for AltGr, does not open a menu. The result goes back to Qt through the filter,
    // where true consumes the key.
    const Qt::KeyboardModifiers Held = Key->modifiers() & (Qt::AltModifier | Qt::ControlModifier);
    // Alt and a character typed in this bar's window: taken only when an
    // entry's accelerator matched it, else it goes on to the focus.
    return Held == Qt::AltModifier && !Key->text().isEmpty() && Widget && Widget->window() == window() &&
           DialogChar(Key->text().at(0));
}

// ---------------------------------------------------------------------------
// Toolbars.

TActionToolBarW::TActionToolBarW(QWidget *Owner) : QToolBar(Owner) {
    setMovable(false);
    setFloatable(false);
    setStyle(ActionBarStyle());
    setFont(ActionBarServices()->getBarFont());
    setContentsMargins(0, 0, 0, 0);
}

TActionToolBarW::~TActionToolBarW() { MoveBar(_ActionManagerW, nullptr, this); }

void TActionToolBarW::setActionManagerW(TActionManagerW *Value) {
    MoveBar(_ActionManagerW, Value, this);
    RecreateControls();
}

void TActionToolBarW::setActionClients(const std::vector<QAction *> &Clients) {
    // Kept as guarded pointers, since the toolbar does not own its clients. A null client is
    // allowed and stands for a separator.
    _ActionClients.assign(Clients.begin(), Clients.end());
    CollectUpdateClients();
    // A client that dies must leave the collected list, which UpdateActions walks at idle time.
    // UniqueConnection keeps repeated calls from connecting the same client twice; it needs a
    // member function here, as Qt cannot compare lambdas.
    for (QAction *Client : Clients)
        if (Client)
            connect(Client, &QObject::destroyed, this, &TActionToolBarW::CollectUpdateClients, Qt::UniqueConnection);
    RecreateControls();
}

void TActionToolBarW::CollectUpdateClients() {
    _UpdateClients.clear();
    // When this runs from a client's destroyed signal, the guarded pointer to it is already null,
    // so the dying action is left out.
    for (const QPointer<QAction> &Client : _ActionClients)
        if (auto *Action = qobject_cast<TActionW *>(Client.data()))
            _UpdateClients.push_back(Action);
}

void TActionToolBarW::RecreateControls() {
    // Holds back painting while the bar is empty or half built; the guard turns it on again on
    // every way out.
    setUpdatesEnabled(false);
    const auto Done = qScopeGuard([this] { setUpdatesEnabled(true); });
    // Qt's toolbar only hides the buttons it is given when it lets their
    // actions go: the holder actions, and with them the buttons, go here.
    const QList<QAction *> Old = actions();
    // The list was copied beforehand because clear() empties it. Clients are not touched: the bar
    // holds them only inside its buttons.
    clear();
    for (QAction *Item : Old)
        if (auto *Holder = qobject_cast<QWidgetAction *>(Item); Holder && Holder->parent() == this)
            delete Holder;
    auto *Style = qobject_cast<TyStandardStyleActionBars *>(ActionBarStyle());
    for (const QPointer<QAction> &Client : _ActionClients) {
        // A client destroyed since the list was set reads as null and takes the same path as a
        // separator.
        if (!Client || Client->isSeparator()) {
            addSeparator();
            continue;
        }
        // A client with a menu gets the drop-down button. The comparison is with the program's own
        // class because GetControlClass has already replaced the standard one.
        if (Style->GetControlClass(this, Client) == TyActionControlClass::TyToolbarDropDownButton)
            addWidget(new TyToolbarDropDownButton(Client, this));
        else
            addWidget(new TyToolbarButton(Client, this));
    }
}

int32_t TActionToolBarW::AdjustDPIValue(int32_t Value) const { return CyDPIExpert::AdjustValue(this, Value); }
