/*
 * Draws and measures the program's menu bars, toolbars and popup menus as a Qt proxy style, and
 * defers the loading of two toolbar icons. Qt calls the style's overrides; menu items go on to
 * TyPopupMenuItem and bar entries to TyMenubarButton, while cases not handled here fall to the
 * base style. The bars share one style object, found by name in a registry and made by the first
 * ActionBarStyle call. A second, separate proxy wraps the application's own style and hands out
 * extension icons whose images are read when first needed.
 */
#include "Controls/ActionBarStyle_y.h"

#include "Controls/PopupMenuRenderer_y.h"
#include "Controls/UIState_y.h"
#include "Controls/VCLFIX_y.h"
#include "Drawing/ThemeColors_y.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <algorithm>
#include <optional>

namespace {

// Being local to the function, the table exists as soon as anyone asks for it, whatever the order
// of static initialisation. It holds plain pointers: taking a name out does not free its style.
QHash<QString, QStyle *> &Styles() {
    static QHash<QString, QStyle *> Registry;
    return Registry;
}

// The action of a menu item option: QMenu measures from the option alone,
// whose text is the action's text, with a tab and Qt's shortcut text when
// the action has a shortcut and no tab of its own.
const QAction *ActionOfOption(const QMenu *Menu, const QStyleOptionMenuItem &Option) {
    for (const QAction *Action : Menu->actions()) {
        const QString Text = Action->text();
        // For an action "Open", both "Open" and "Open\tCtrl+O" match; "Open As" does not, because
        // the rest after "Open" starts with a space and not a tab. Of two actions with equal texts
        // the first one is taken.
        if (Option.text == Text || (Option.text.startsWith(Text) && Option.text.mid(Text.size()).startsWith(u'\t')))
            return Action;
    }
    return nullptr;
}

// A menu bar entry's caption: its text is escaped so that Qt grabs no
// mnemonic, the caption itself is kept beside it.
QString BarCaption(const QWidget *Widget, const QStyleOptionMenuItem &Item) {
    if (auto *Bar = qobject_cast<const QMenuBar *>(Widget))
        for (const QAction *Entry : Bar->actions())
            if (Entry->text() == Item.text) {
                // TActionMainMenuBarW::AddMenu sets this property. An entry made in another way
                // has none and shows its option text.
                const QVariant Caption = Entry->property("CaptionW");
                return Caption.isValid() ? Caption.toString() : Item.text;
            }
    return Item.text;
}

} // namespace

TyStandardStyleActionBars::TyStandardStyleActionBars() { setObjectName(GetStyleName()); }

TyActionControlClass TyStandardStyleActionBars::GetControlClass(const QWidget *Bar, QAction *Item) const {
    // The standard style: entries of a menu bar, items of a popup, and
    // toolbar buttons with or without a menu.
    TyActionControlClass Class;
    if (qobject_cast<const QMenuBar *>(Bar))
        Class = TyActionControlClass::TStandardMenuButton;
    else if (qobject_cast<const QMenu *>(Bar))
        Class = TyActionControlClass::TStandardMenuItem;
    else if (Item && Item->menu())
        Class = TyActionControlClass::TStandardDropDownButton;
    else
        Class = TyActionControlClass::TStandardButtonControl;
    // Turns the standard class into the program's own, for instance TStandardDropDownButton into
    // TyToolbarDropDownButton, which is the value TActionToolBarW::RecreateControls compares with.
    ReplaceActionControlClass(Item, Class);
    return Class;
}

TyPopupClass TyStandardStyleActionBars::GetPopupClass(const QWidget *) const {
    TyPopupClass Class = TyPopupClass::TStandardMenuPopup;
    ReplacePopupClass(Class);
    return Class;
}

int TyStandardStyleActionBars::pixelMetric(PixelMetric Metric, const QStyleOption *Option,
                                           const QWidget *Widget) const {
    switch (Metric) {
    case PM_MenuBarHMargin:
        // The cast fails for any other menu bar class, which then gets no margin.
        if (auto *Bar = qobject_cast<const TActionMainMenuBarW *>(Widget))
            return Bar->getHorzMargin();
        return 0;
    case PM_MenuBarItemSpacing:
    case PM_MenuBarVMargin:
    case PM_MenuBarPanelWidth:
    case PM_MenuHMargin:
    case PM_ToolBarItemSpacing:
    case PM_ToolBarItemMargin:
    case PM_ToolBarFrameWidth:
        return 0;
    case PM_ToolBarSeparatorExtent:
        return 6;
    case PM_MenuPanelWidth:
        return 1;
    case PM_MenuVMargin:
        return 2;
    default:
        return QProxyStyle::pixelMetric(Metric, Option, Widget);
    }
}

QSize TyStandardStyleActionBars::sizeFromContents(ContentsType Type, const QStyleOption *Option, const QSize &Size,
                                                  const QWidget *Widget) const {
    if (Type == CT_MenuItem) {
        auto *Menu = qobject_cast<const QMenu *>(Widget);
        auto *Item = qstyleoption_cast<const QStyleOptionMenuItem *>(Option);
        if (Menu && Item) {
            if (Item->menuItemType == QStyleOptionMenuItem::Separator) {
                // A separator option leads to no action here, so a temporary one with the text "-"
                // stands for it. drawControl does the same, so that measuring and painting give
                // the renderer the same kind of item.
                QAction Separator(QStringLiteral("-"));
                return TyPopupMenuItem::CalcBounds(Menu, &Separator, false);
            }
            // Qt adds the widest shortcut after the item's size; the
            // renderer's size holds it already. An item narrower than that
            // shortcut stays one pixel wide: Qt gives an empty size no row.
            if (const QAction *Action = ActionOfOption(Menu, *Item)) {
                const QSize Bounds = TyPopupMenuItem::CalcBounds(Menu, Action, Item->state & State_Selected);
                // With bounds 180 wide and a reserved shortcut width of 60 this returns 120, and
                // Qt's addition brings the row back to 180. With bounds of 50 the difference is
                // -10 and the result is 1.
                return {std::max(1, Bounds.width() - Item->reservedShortcutWidth), Bounds.height()};
            }
        }
    }
    if (Type == CT_MenuBarItem) {
        auto *Bar = qobject_cast<const QMenuBar *>(Widget);
        auto *Item = qstyleoption_cast<const QStyleOptionMenuItem *>(Option);
        if (Bar && Item)
            return TyMenubarButton::CalcBounds(Bar, BarCaption(Widget, *Item));
    }
    // Also reached by a menu item whose action was not found, and by options or widgets of another
    // type.
    return QProxyStyle::sizeFromContents(Type, Option, Size, Widget);
}

void TyStandardStyleActionBars::drawControl(ControlElement Element, const QStyleOption *Option, QPainter *Painter,
                                            const QWidget *Widget) const {
    switch (Element) {
    case CE_MenuItem:
        if (auto *Menu = qobject_cast<const QMenu *>(Widget)) {
            auto *Item = qstyleoption_cast<const QStyleOptionMenuItem *>(Option);
            // The area below the last item belongs to no action, so it is filled before any lookup
            // by position.
            if (Item && Item->menuItemType == QStyleOptionMenuItem::EmptyArea) {
                Painter->fillRect(Option->rect, ToQColor(Theme().PopupMenuBackground));
                return;
            }
            // When painting, the layout is done and the position identifies the action. Unlike the
            // text search used for measuring, this tells two items with the same text apart.
            QAction *Action = Menu->actionAt(Option->rect.center());
            if (Item && Item->menuItemType == QStyleOptionMenuItem::Separator) {
                QAction Separator(QStringLiteral("-"));
                TyPopupMenuItem::Paint(Painter, Menu, &Separator, Option->rect, false);
                return;
            }
            if (Action) {
                TyPopupMenuItem::Paint(Painter, Menu, Action, Option->rect, Option->state & State_Selected);
                return;
            }
        }
        break;
    case CE_MenuBarItem:
        if (auto *Item = qstyleoption_cast<const QStyleOptionMenuItem *>(Option)) {
            // An entry counts as pressed only while a menu of the bar is open; TActionMainMenuBarW
            // sets that flag as its menus show and hide. Pressed wins over hot, so an entry that
            // is both sunken and selected is painted as pressed.
            const bool Down = (Option->state & State_Sunken) && InMenuLoop();
            const bool Hot = !Down && (Option->state & State_Selected);
            const bool ShowAccelChar = !(CyUIState::GetUIStates(Widget) & TyUIState::usHideAccelerators);
            TyMenubarButton::Paint(Painter, Option->rect, BarCaption(Widget, *Item), Down, Hot, ShowAccelChar,
                                   Widget ? Widget->font() : Painter->font());
            return;
        }
        break;
    case CE_MenuBarEmptyArea:
    case CE_ToolBar:
        Painter->fillRect(Option->rect, ToQColor(Theme().ToolbarBackground));
        return;
    default:
        break;
    }
    QProxyStyle::drawControl(Element, Option, Painter, Widget);
}

void TyStandardStyleActionBars::drawPrimitive(PrimitiveElement Element, const QStyleOption *Option, QPainter *Painter,
                                              const QWidget *Widget) const {
    switch (Element) {
    case PE_PanelMenu:
    case PE_FrameMenu:
        // Qt passes the widget as const, while the renderer takes a plain pointer; hence the cast.
        PopupMenuRenderer()->DrawBackground(const_cast<QWidget *>(Widget), Painter, Option->rect,
                                            TyColorGroup::colGroupB);
        return;
    case PE_PanelMenuBar:
    case PE_PanelToolBar:
        Painter->fillRect(Option->rect, ToQColor(Theme().ToolbarBackground));
        return;
    case PE_IndicatorToolBarSeparator:
        Painter->fillRect(QRect(Option->rect.center().x(), Option->rect.top() + 3, 1, Option->rect.height() - 6),
                          ToQColor(Theme().PopupMenuSeparator));
        return;
    default:
        QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
    }
}

int TyStandardStyleActionBars::styleHint(StyleHint Hint, const QStyleOption *Option, const QWidget *Widget,
                                         QStyleHintReturn *ReturnData) const {
    switch (Hint) {
    case SH_Menu_FlashTriggeredItem:
    case SH_Menu_FadeOutOnHide:
        return 0;
    case SH_UnderlineShortcut:
        // A menu bar with a cue state of its own decides whether its accelerators are underlined;
        // for the rest the base style answers.
        if (auto *Bar = qobject_cast<const QMenuBar *>(Widget); HasMenuBarCues(Bar))
            return getMenuBarCuesShown(Bar) ? 1 : 0;
        return QProxyStyle::styleHint(Hint, Option, Widget, ReturnData);
    default:
        return QProxyStyle::styleHint(Hint, Option, Widget, ReturnData);
    }
}

void RegisterActionBarStyle(const QString &Name, QStyle *Style) {
    // The check keeps the first style of a name; QHash::insert alone would replace it. A refused
    // style stays with its caller.
    if (!Styles().contains(Name))
        Styles().insert(Name, Style);
}

void UnregisterActionBarStyle(const QString &Name) { Styles().remove(Name); }

// An unknown name gives null and adds no entry to the table.
QStyle *FindActionBarStyle(const QString &Name) { return Styles().value(Name); }

QStyle *ActionBarStyle() {
    const QString Name = TyStandardStyleActionBars::GetStyleName();
    // A style registered earlier under this name is used instead of a new one.
    // TActionToolBarW::RecreateControls works with the result as a TyStandardStyleActionBars, so
    // it must be of that class.
    if (QStyle *Style = FindActionBarStyle(Name))
        return Style;
    // Lives as long as the program; the bars only borrow it.
    auto *Style = new TyStandardStyleActionBars();
    RegisterActionBarStyle(Name, Style);
    return Style;
}

void InitializeActionBarStyle() { ActionBarStyle(); }

namespace {

// The standard icon of the style underneath, asked for at the first use
// that needs its images.
class TyDeferredStandardIconEngine : public QIconEngine {
public:
    // Copies the option as a plain QStyleOption, so fields of a derived option class are not kept.
    // The caller's option may live only for the call, while the icon is read later.
    TyDeferredStandardIconEngine(const QStyle *Style, QStyle::StandardPixmap Which, const QStyleOption *Option,
                                 const QWidget *Widget)
        : _Style(Style), _Which(Which), _Widget(Widget) {
        if (Option) {
            _Option = *Option;
            // Only its values are kept (its direction, above all).
            _Option->styleObject = nullptr;
        }
    }

    void paint(QPainter *Painter, const QRect &Rect, QIcon::Mode Mode, QIcon::State State) override {
        Icon().paint(Painter, Rect, Qt::AlignCenter, Mode, State);
    }
    QPixmap pixmap(const QSize &Size, QIcon::Mode Mode, QIcon::State State) override {
        return Icon().pixmap(Size, Mode, State);
    }
    QPixmap scaledPixmap(const QSize &Size, QIcon::Mode Mode, QIcon::State State, qreal Scale) override {
        return Icon().pixmap(Size, Scale, Mode, State);
    }
    QSize actualSize(const QSize &Size, QIcon::Mode Mode, QIcon::State State) override {
        return Icon().actualSize(Size, Mode, State);
    }
    QList<QSize> availableSizes(QIcon::Mode Mode, QIcon::State State) override {
        return Icon().availableSizes(Mode, State);
    }
    // Even this question loads the icon, since an empty result is known only after asking the
    // style.
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("TyDeferredStandardIconEngine"); }
    // The option is copied as a member, since the constructor takes a pointer to one. A clone of a
    // loaded engine shares the finished icon; a clone of an unloaded one asks the style itself
    // when needed.
    QIconEngine *clone() const override {
        auto *Copy = new TyDeferredStandardIconEngine(_Style, _Which, nullptr, _Widget);
        Copy->_Option = _Option;
        Copy->_Icon = _Icon;
        Copy->_Made = _Made;
        return Copy;
    }

private:
    QIcon &Icon() {
        if (!_Made) {
            // Set before the style is asked, so the request is made once even when it yields an
            // empty icon. If the style is already gone, the icon stays empty.
            _Made = true;
            if (_Style)
                _Icon = _Style->standardIcon(_Which, _Option ? &*_Option : nullptr, _Widget);
        }
        return _Icon;
    }

    // The style and the widget may be destroyed before the first drawing; the guarded pointers
    // then read as null.
    QPointer<const QStyle> _Style;
    QStyle::StandardPixmap _Which;
    QPointer<const QWidget> _Widget;
    std::optional<QStyleOption> _Option;
    QIcon _Icon;
    bool _Made = false;
};

class TyDeferredExtensionIconsStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap Which, const QStyleOption *Option, const QWidget *Widget) const override {
        // The engine gets the base style, not this one: asking this style again would return
        // another deferred icon and never reach the images. QIcon owns the engine it is given.
        if (Which == SP_ToolBarHorizontalExtensionButton || Which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new TyDeferredStandardIconEngine(baseStyle(), Which, Option, Widget));
        return QProxyStyle::standardIcon(Which, Option, Widget);
    }
};

} // namespace

QStyle *NewDeferredExtensionIconsStyle(QStyle *Base) { return new TyDeferredExtensionIconsStyle(Base); }

void InstallDeferredExtensionIconsStyle() {
    // Keeps a second call from wrapping the style twice. The class has no Q_OBJECT of its own, so
    // qobject_cast could not tell it from another QProxyStyle; dynamic_cast can.
    if (dynamic_cast<TyDeferredExtensionIconsStyle *>(QApplication::style()))
        return;
    // The new proxy becomes the owner of the current style before setStyle replaces it, so the old
    // style lives on as its base.
    QApplication::setStyle(NewDeferredExtensionIconsStyle(QApplication::style()));
}

void FinalizeActionBarStyle() {
    const QString Name = TyStandardStyleActionBars::GetStyleName();
    QStyle *Style = FindActionBarStyle(Name);
    // Taken out of the table before it is freed, so that no lookup returns a deleted style. If
    // none was ever made, Style is null and the delete does nothing. A later ActionBarStyle call
    // would make a new one.
    UnregisterActionBarStyle(Name);
    delete Style;
}
