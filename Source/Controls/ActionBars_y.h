#pragma once
// The program's menus and toolbars on Qt's bars: actions with wide captions
// and image indexes, an action manager with two SVG icon lists, the main
// menu bar, toolbars and themed popup menus, and the services they take
// from the layers above (bar font, glyph sizes, arrow glyph, the editor's
// mode) through a hook installed at start-up.

#include "Collections/Quintle_y.h"
#include "Coloring/ColorManager_y.h"
#include "Drawing/Colors_y.h"
#include "Drawing/SVGImageList_y.h"

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <vector>

class QKeyEvent;
class QPainter;
class QWidget;

// What the bars need from the workbench and the editors. The stand-in
// answers glyph sizes of 16 and 32, the application font, a plain drawn
// arrow, and cancels nothing.
class IyActionBarServices : public virtual IyObject {
public:
    // The bar font's glyph sizes at 96 DPI.
    virtual int32_t getBarSmallGlyphSize() = 0;
    virtual int32_t getBarLargeGlyphSize() = 0;
    virtual QFont getBarFont() = 0;
    // A down arrow of Size whose left corner is at (X, Y).
    virtual void DrawDownArrow(QPainter *Canvas, int32_t X, int32_t Y, int32_t Size, TColor Color) = 0;
    // Ends the current mode of the active editor (a drag, a selection by
    // mouse) before a menu opens or an action runs.
    virtual void CancelMode() = 0;
};

// None restores the stand-in.
void SetActionBarServices(const Ref<IyActionBarServices> &Services);
Ref<IyActionBarServices> ActionBarServices();

// True when the widget that has the keyboard focus is Control or one of its
// descendants (walks from the focus widget up its parents).
bool ContainsFocus(const QWidget *Control);

// Whether Char is the accelerator of Caption: the character after the first
// "&" that is not part of a "&&" pair, compared without regard to case. A
// caption that ends in a single "&" has none.
bool MatchesAccelerator(QChar Char, const QString &Caption);

// True from the menu bar's entering of its menu loop to its leaving.
bool InMenuLoop();
void SetInMenuLoop(bool Value);

// ---------------------------------------------------------------------------
// Actions, the action manager and the bars.

// An SVG image list owned by a form or a control, so that the image-list
// manager's walk over the owner's children finds and adjusts it.
class TySVGImageListComponent : public QObject, public TySVGImageList {
    Q_OBJECT
public:
    explicit TySVGImageListComponent(QObject *Owner = nullptr) : QObject(Owner) {}
};

class TActionManagerW;
class TActionToolBarW;

// A command of the menus and toolbars: a wide caption and hint, an image of
// its manager's lists, an update handler run while the bars are idle and an
// execute handler.
// A command on the stack for as long as it lives: every action counts
// itself while its execute handler runs, and other ways into the commands
// (the start-up's open) count with one. A box's event loop may run another.
class TyCommandRunning {
public:
    TyCommandRunning();
    ~TyCommandRunning();
    TyCommandRunning(const TyCommandRunning &) = delete;
    TyCommandRunning &operator=(const TyCommandRunning &) = delete;
    static int32_t Count();
};

class TActionW : public QAction {
    Q_OBJECT
public:
    explicit TActionW(QObject *Owner = nullptr);

    QString getCaptionW() const { return text(); }
    void setCaptionW(const QString &Value) { setText(Value); }
    // Empty unless set (Qt's tool tip falls back to the caption).
    QString getHintW() const { return _HintW; }
    void setHintW(const QString &Value);
    int32_t getImageIndex() const { return _ImageIndex; }
    void setImageIndex(int32_t Value);
    // Shortcuts beyond the first.
    QList<QKeySequence> getSecondaryShortCuts() const;

    // Runs the update handler; true when there is one.
    virtual bool Update();
    // Updates the action and, when it is enabled, triggers it: the active
    // editor's mode ends, then the execute handler runs.
    virtual bool Execute();

    std::function<void(TActionW *Sender)> OnExecute;
    std::function<void(TActionW *Sender)> OnUpdate;

private:
    int32_t _ImageIndex = -1;
    QString _HintW;
};

// The owner of a form's actions and its two icon lists; its bars ask it for
// their images. Every bar of a manager is updated while the program idles.
class TActionManagerW : public QObject {
    Q_OBJECT
public:
    explicit TActionManagerW(QObject *Owner = nullptr);
    ~TActionManagerW() override;

    // Its actions, in the order added.
    std::vector<TActionW *> getActions() const;
    TActionW *AddAction(const QString &CaptionW, int32_t ImageIndex = -1);

    TySVGImageListComponent *getImages() const { return _Images; }
    void setImages(TySVGImageListComponent *Value) { _Images = Value; }
    TySVGImageListComponent *getLargeImages() const { return _LargeImages; }
    // Recreates the controls of every toolbar of the manager on a change.
    void setLargeImages(TySVGImageListComponent *Value);
    TySVGImageList *getSmallSVGImageList() const { return _Images; }
    TySVGImageList *getLargeSVGImageList() const { return _LargeImages; }

    void RegisterBar(QWidget *Bar);
    void UnregisterBar(QWidget *Bar);
    // Runs the update handlers of the actions on visible bars.
    void UpdateActions();
    int32_t getIdleUpdateCount() const { return _IdleUpdateCount; }

private:
    void Idle();

    QPointer<TySVGImageListComponent> _Images;
    QPointer<TySVGImageListComponent> _LargeImages;
    std::vector<QPointer<QWidget>> _Bars;
    int32_t _IdleUpdateCount = 0;
    bool _Updating = false;
};

// The manager whose list an action's images come from, none for an action
// of another owner.
TActionManagerW *ActionManagerOf(const QAction *Action);

// The classes of item controls a bar may create, and the popup window
// classes: those a standard bar style answers and the program's own.
enum class TyActionControlClass {
    TStandardButtonControl,
    TXPStyleButton,
    TStandardDropDownButton,
    TXPStyleDropDownBtn,
    TStandardMenuButton,
    TStandardMenuItem,
    TThemedButtonControl,
    TThemedDropDownButton,
    TyToolbarButton,
    TyToolbarDropDownButton,
    TyMenubarButton,
    TyPopupMenuItem
};
enum class TyPopupClass { TStandardMenuPopup, TyPopupMenu, TOther };

// Maps a standard class to the program's; a class outside the known sets
// is an internal error.
void ReplaceActionControlClass(QAction *Client, TyActionControlClass &ControlClass);
void ReplacePopupClass(TyPopupClass &PopupClass);

// The window of an open popup: its items are measured and painted by the
// item renderer in the colour group of the menu that opened it; it stays
// inside the work area of the renderer's monitor.
class TyPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TyPopupMenu(QWidget *Owner = nullptr);

    virtual TyColorGroup getColorGroup() const { return _ColorGroup; }
    void setColorGroup(TyColorGroup Value) { _ColorGroup = Value; }
    // A submenu of this menu, in colour group B.
    TyPopupMenu *AddSubMenu(const QString &CaptionW);

    // Where a menu of Size opens: below a bar entry (LeftToRight) or beside
    // a popup item (TopToBottom), moved inside WorkArea.
    static QPoint PositionPopup(Qt::Orientation BarOrientation, const QRect &ControlScreenRect, const QSize &Size,
                                const QRect &WorkArea);

protected:
    void showEvent(QShowEvent *Event) override;

private:
    TyColorGroup _ColorGroup = TyColorGroup::colGroupB;
};

// A context menu: Popup(X, Y) lays its items out for the monitor under the
// point in the bar font and runs the menu there. A second Popup while one
// runs does nothing.
class TActionPopupMenuW : public TyPopupMenu {
    Q_OBJECT
public:
    explicit TActionPopupMenuW(QWidget *Owner = nullptr);

    virtual void Popup(int32_t X, int32_t Y);
    TActionManagerW *getActionManagerW() const { return _ActionManagerW; }
    void setActionManagerW(TActionManagerW *Value) { _ActionManagerW = Value; }
    bool getUseDefaultFont() const { return _UseDefaultFont; }
    void setUseDefaultFont(bool Value) { _UseDefaultFont = Value; }
    TySVGImageList *getSmallSVGImageList() const;
    bool getIsPopping() const { return _Popping; }
    // Run instead of the modal loop when set (tests, previews): receives
    // the menu after it has been prepared and shown.
    std::function<void(TActionPopupMenuW *Menu)> OnShown;

private:
    QPointer<TActionManagerW> _ActionManagerW;
    bool _UseDefaultFont = false;
    bool _Popping = false;
};

// The main menu bar: entries in the bar font, accelerators matched without
// regard to case (a character is taken only when an entry matched it), its
// menus laid out for the bar's monitor in colour group B.
class TActionMainMenuBarW : public QMenuBar {
    Q_OBJECT
public:
    explicit TActionMainMenuBarW(QWidget *Owner = nullptr);
    ~TActionMainMenuBarW() override;

    TActionManagerW *getActionManagerW() const { return _ActionManagerW; }
    void setActionManagerW(TActionManagerW *Value);
    // A new entry with its drop-down menu.
    TyPopupMenu *AddMenu(const QString &CaptionW);
    // The entry whose accelerator is Char drops its menu; false when none.
    virtual bool DialogChar(QChar Char);
    // One eighth of the bar font's glyph size (large with large toolbar
    // icons), scaled to the bar.
    int32_t getHorzMargin() const;
    int32_t AdjustDPIValue(int32_t Value) const;

private:
    friend class TyMenuBarKeyFilter;
    // Alt and a character typed anywhere in the bar's window.
    bool AltCharPressed(QObject *Watched, QKeyEvent *Key);

    QPointer<TActionManagerW> _ActionManagerW;
    std::vector<TyPopupMenu *> _Menus;
};

// The toolbar: one item control per action, placed side by side from the
// left edge without spacing, in the bar font and the theme's bar colour.
class TActionToolBarW : public QToolBar {
    Q_OBJECT
public:
    explicit TActionToolBarW(QWidget *Owner = nullptr);
    ~TActionToolBarW() override;

    TActionManagerW *getActionManagerW() const { return _ActionManagerW; }
    void setActionManagerW(TActionManagerW *Value);
    // The actions shown, a null for a separator.
    void setActionClients(const std::vector<QAction *> &Clients);
    const std::vector<QPointer<QAction>> &getActionClients() const { return _ActionClients; }
    // The clients that are the program's actions, for the idle update.
    const std::vector<TActionW *> &getUpdateClients() const { return _UpdateClients; }
    // Throws the item controls away and makes them anew (new icon sizes).
    void RecreateControls();
    int32_t AdjustDPIValue(int32_t Value) const;

private:
    void CollectUpdateClients();

    QPointer<TActionManagerW> _ActionManagerW;
    std::vector<QPointer<QAction>> _ActionClients;
    std::vector<TActionW *> _UpdateClients;
};

// The frame lines of the item controls: top and left in the first colour,
// right and bottom in the second.
void DrawFrameLines(QPainter *Canvas, const QRect &Rect, TColor First, TColor Second, bool Left, bool Right);

// What both toolbar buttons share: the action's image from its manager's
// bar list, margins of half the small glyph size, DPI scaling.
class TyToolbarButtonBase : public QToolButton {
    Q_OBJECT
public:
    explicit TyToolbarButtonBase(QAction *Action, QWidget *Owner = nullptr);

    TySVGImageList *getSVGImageList() const;
    QSize GetImageSize() const;
    // Each margin: half the small glyph size, scaled.
    int32_t getMarginsCalculated() const;
    int32_t AdjustDPIValue(int32_t Value) const;
    // Whether the caption is drawn: the action asks for it ("ShowCaption")
    // or has no glyph.
    bool getShowCaption() const;

protected:
    // Margins, glyph and caption side by side, Extra pixels wider.
    QSize ContentSize(int32_t Extra) const;
    bool event(QEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    void actionEvent(QActionEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // A bar's layout asks every button's size hint many times over; the
    // content size is measured again after whatever can change it: the
    // action, its "ShowCaption", the font, the style or the glyph size.
    mutable QSize _ContentSize;
    mutable QSize _ContentGlyph;
};

// A toolbar button: glyph at the left, caption after it, theme colours by
// state (checked, disabled, down, hot, normal).
class TyToolbarButton : public TyToolbarButtonBase {
    Q_OBJECT
public:
    explicit TyToolbarButton(QAction *Action, QWidget *Owner = nullptr);

    QRect getFrameRect() const { return rect().adjusted(0, 0, -1, 0); }
    bool getIsDisabled() const { return !isEnabled(); }
    bool getIsDown() const { return isEnabled() && isDown(); }
    bool getIsHot() const { return isEnabled() && !isDown() && underMouse(); }
    bool getIsChecked() const { return defaultAction() && defaultAction()->isChecked(); }
    bool getIsNormal() const { return !getIsChecked() && !getIsDisabled() && !getIsDown() && !getIsHot(); }
    QSize sizeHint() const override;
    // The hint with the shortcut in brackets.
    QString HintText() const;

protected:
    bool event(QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
};

// A toolbar button with a menu: the main part runs the action, the arrow
// part at the right drops the menu.
class TyToolbarDropDownButton : public TyToolbarButtonBase {
    Q_OBJECT
public:
    explicit TyToolbarDropDownButton(QAction *Action, QWidget *Owner = nullptr);

    // 0 without arrow part or list; else from the list's glyph size (a list
    // of neither bar size: its own size).
    int32_t GetDropDownButtonWidth() const;
    QRect getDropDownButtonRect() const;
    QRect getFrameRect() const;
    bool getIsButtonVisible() const;
    bool getIsButtonDown() const { return _IsButtonDown; }
    bool getIsMouseWithinButton() const;
    bool getIsDown() const { return isDown(); }
    bool getIsHot() const { return !isDown() && !_IsButtonDown && underMouse(); }
    bool getIsNormal() const { return !isDown() && !_IsButtonDown && !getIsHot(); }
    QSize sizeHint() const override;
    // Drops the menu below the button, laid out for its monitor.
    virtual void DropDownClick();

protected:
    bool event(QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;

private:
    bool _IsButtonDown = false;
};

// The item painters of menu bar entries and popup items.
struct TyMenubarButton {
    // The entry's size for its caption in the bar's font.
    static QSize CalcBounds(const QMenuBar *Bar, const QString &Caption);
    static void Paint(QPainter *Canvas, const QRect &Rect, const QString &Caption, bool IsDown, bool IsHot,
                      bool ShowAccelChar, const QFont &Font);
};

struct TyPopupMenuItem {
    // Caption and shortcut: a text with one tab is split there, any other
    // is the caption with the action's shortcut text.
    static void Texts(const QAction *Action, QString &Caption, QString &Shortcut);
    static TyColorGroup ColorGroupOf(const QWidget *Menu);
    static QSize CalcBounds(const QMenu *Menu, const QAction *Action, bool IsHot);
    static void Paint(QPainter *Canvas, const QMenu *Menu, const QAction *Action, const QRect &Rect, bool IsHot);
};
