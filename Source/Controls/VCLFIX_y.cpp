#include "Controls/VCLFIX_y.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>

#include <climits>
#include <vector>

namespace {

const char *const CuesShownProperty = "tarnwickMenuBarCuesShown";

QScreen *NearestScreen(const QPoint &Point) {
    if (QScreen *s = QGuiApplication::screenAt(Point))
        return s;
    QScreen *best = QGuiApplication::primaryScreen();
    qint64 bestDistance = LLONG_MAX;
    for (QScreen *s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        const qint64 dx = Point.x() < g.left()    ? g.left() - Point.x()
                          : Point.x() > g.right() ? Point.x() - g.right()
                                                  : 0;
        const qint64 dy = Point.y() < g.top()      ? g.top() - Point.y()
                          : Point.y() > g.bottom() ? Point.y() - g.bottom()
                                                   : 0;
        if (dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = s;
        }
    }
    return best;
}

// A menu of a menu bar or a submenu is placed by its bar or parent menu.
bool IsPopupAtPoint(QMenu *Menu) { return Menu->isWindow() && Menu->menuAction()->associatedObjects().isEmpty(); }

class TyMenuBarCueStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint Hint, const QStyleOption *Option, const QWidget *Widget,
                  QStyleHintReturn *Return) const override {
        if (Hint == SH_UnderlineShortcut) {
            if (auto *bar = qobject_cast<const QMenuBar *>(Widget))
                return getMenuBarCuesShown(bar) ? 1 : 0;
        }
        return QProxyStyle::styleHint(Hint, Option, Widget, Return);
    }
};

class TyVCLFixFilter : public QObject {
public:
    using QObject::QObject;
    std::vector<QPointer<QMenuBar>> _Bars;

protected:
    bool eventFilter(QObject *Object, QEvent *Event) override {
        switch (Event->type()) {
        case QEvent::Show:
            if (auto *menu = qobject_cast<QMenu *>(Object); menu && IsPopupAtPoint(menu))
                Place(menu);
            break;
        case QEvent::ContextMenu:
            return ContextMenu(Object, static_cast<QContextMenuEvent *>(Event));
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(Event)->key() == Qt::Key_Alt)
                SetCues(Object, true);
            if (IsContextMenuKey(static_cast<QKeyEvent *>(Event)))
                return KeyboardContextMenu(Object, static_cast<QKeyEvent *>(Event));
            break;
        case QEvent::MouseButtonPress:
            SetCues(Object, false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Place(QMenu *Menu) {
        const QRect g = Menu->geometry();
        QScreen *screen = NearestScreen(g.topLeft());
        if (!screen)
            return;
        const QPoint at = PlacePopupMenu(g, screen->geometry(), screen->availableGeometry());
        if (at != g.topLeft())
            Menu->move(at);
    }

    // The library hands a context-menu request that a widget ignored on to
    // its parents, as new, non-spontaneous events at the same point. The
    // request is delivered here as one nested send; while it runs, such
    // hand-ons to an ancestor of the target stop at once.
    bool ContextMenu(QObject *Object, QContextMenuEvent *Event) {
        auto *widget = qobject_cast<QWidget *>(Object);
        if (!widget)
            return false;
        if (_Target) {
            if (Event == _Event)
                return false;
            return !Event->spontaneous() && Event->globalPos() == _Event->globalPos() && widget->isAncestorOf(_Target);
        }
        _Target = widget;
        _Event = Event;
        QCoreApplication::sendEvent(widget, Event);
        _Target = nullptr;
        _Event = nullptr;
        // Accepted, so that the library's own loop does not hand it on either.
        Event->accept();
        return true;
    }

    // Shift+F10 asks for the context menu as the Menu key does (the X
    // server's keyboard knows only the latter).
    static bool IsContextMenuKey(const QKeyEvent *Key) {
        return Key->key() == Qt::Key_F10 && (Key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
    }

    bool KeyboardContextMenu(QObject *Object, QKeyEvent *Key) {
        auto *widget = qobject_cast<QWidget *>(Object);
        // The key reaches the focus widget first; a menu open has its own keys.
        if (!widget || widget != QApplication::focusWidget() || QApplication::activePopupWidget() ||
            !widget->isEnabled())
            return false;
        // At the caret, where the widget has one, as for the Menu key.
        const QPoint at = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at), Key->modifiers());
        QCoreApplication::sendEvent(widget, &request);
        Key->accept();
        return true;
    }

    void SetCues(QObject *Object, bool Shown) {
        auto *widget = qobject_cast<QWidget *>(Object);
        if (!widget)
            return;
        QWidget *window = widget->window();
        for (const QPointer<QMenuBar> &bar : _Bars)
            if (bar && bar->window() == window && getMenuBarCuesShown(bar) != Shown) {
                bar->setProperty(CuesShownProperty, Shown);
                bar->update();
            }
    }

    QPointer<QWidget> _Target;
    QContextMenuEvent *_Event = nullptr;
};

QPointer<TyVCLFixFilter> gFilter;
// The widget a menu bar or a menu took the focus from: a menu walked with the
// arrows takes the library's focus itself.
QPointer<QWidget> gFocusBehindMenus;

bool IsMenuWidget(const QWidget *Widget) {
    return qobject_cast<const QMenuBar *>(Widget) || qobject_cast<const QMenu *>(Widget);
}

} // namespace

QPoint PlacePopupMenu(const QRect &Menu, const QRect &Monitor, const QRect &WorkArea) {
    int left = Menu.x();
    int top = Menu.y();
    const int width = Menu.width();
    const int height = Menu.height();
    if (left + width > Monitor.x() + Monitor.width())
        left = Monitor.x() + Monitor.width() - width;
    if (left < Monitor.x())
        left = Monitor.x();
    if (WorkArea.y() + WorkArea.height() < top + height)
        top -= height;
    if (top < WorkArea.y())
        top = WorkArea.y();
    return QPoint(left, top);
}

void InitializeVCLFixes() {
    if (gFilter || !qApp)
        return;
    gFilter = new TyVCLFixFilter(qApp);
    qApp->installEventFilter(gFilter);
    QObject::connect(qApp, &QApplication::focusChanged, gFilter, [](QWidget *Old, QWidget *Now) {
        if (IsMenuWidget(Now) && !IsMenuWidget(Old))
            gFocusBehindMenus = Old;
    });
}

QWidget *InputFocusWidget() {
    QWidget *focused = QApplication::focusWidget();
    return IsMenuWidget(focused) ? gFocusBehindMenus.data() : focused;
}

bool HasInputFocus(const QWidget *Control) { return Control && InputFocusWidget() == Control; }

void InitializeMenuBarCues(QMenuBar *Bar) {
    if (!Bar)
        return;
    InitializeVCLFixes();
    if (gFilter)
        gFilter->_Bars.emplace_back(Bar);
    Bar->setProperty(CuesShownProperty, false);
    // A bar with a style of its own (the program's action bars) answers the
    // cue hint itself; replacing its style would paint it in the platform's
    // colours instead of the theme's.
    if (Bar->testAttribute(Qt::WA_SetStyle))
        return;
    // The application's style may wrap the one it is named after.
    QStyle *named = QApplication::style();
    if (auto *proxy = qobject_cast<QProxyStyle *>(named); proxy && proxy->name().isEmpty())
        named = proxy->baseStyle();
    auto *style = new TyMenuBarCueStyle(QStyleFactory::create(named->name()));
    style->setParent(Bar);
    Bar->setStyle(style);
}

bool getMenuBarCuesShown(const QMenuBar *Bar) { return Bar && Bar->property(CuesShownProperty).toBool(); }

bool HasMenuBarCues(const QMenuBar *Bar) { return Bar && Bar->property(CuesShownProperty).isValid(); }
