/*
 * Holds back a widget's repaints and layout by counting nested Begin and End calls in one table
 * row per widget. The first Begin switches updates or the layout off and the last End switches
 * them back on, after which a row with no open pair is removed. Flicker and redraw pairs share the
 * one updates switch, while align pairs work on the layout alone.
 */
#include "Controls/NoFlicker_y.h"

#include "Collections/Assert_y.h"

#include <QLayout>
#include <QWidget>

#include <unordered_map>

namespace {

// One row per widget with a pair active: the depth of each kind of pair.
struct TyRow {
    int Flicker = 0;
    int Redraw = 0;
    int Align = 0;
    QMetaObject::Connection Destroyed;
};
// Keyed by QObject because the destroyed signal hands over only a QObject pointer.
std::unordered_map<QObject *, TyRow> gRows;

constexpr const char *Module = "Source/Controls/NoFlicker_y";

TyRow &RowOf(QWidget *Widget) {
    auto it = gRows.find(Widget);
    if (it == gRows.end()) {
        it = gRows.emplace(Widget, TyRow()).first;
        // A widget that goes while suppressed leaves no row behind.
        it->second.Destroyed = QObject::connect(Widget, &QObject::destroyed, [](QObject *Gone) { gRows.erase(Gone); });
    }
    return it->second;
}

void DropRowIfIdle(QWidget *Widget, TyRow &Row) {
    if (Row.Flicker == 0 && Row.Redraw == 0 && Row.Align == 0) {
        QObject::disconnect(Row.Destroyed);
        gRows.erase(Widget);
    }
}

void BeginUpdates(QWidget *Widget, int TyRow::*Depth) {
    yAssert(Widget != nullptr, Module, __LINE__);
    TyRow &row = RowOf(Widget);
    // The sum counts both kinds: with a flicker pair open, a redraw pair only raises its own
    // depth, and updates return when both are at zero.
    const bool first = row.Flicker + row.Redraw == 0;
    ++(row.*Depth);
    if (first)
        Widget->setUpdatesEnabled(false);
}

void EndUpdates(QWidget *Widget, int TyRow::*Depth) {
    auto it = Widget ? gRows.find(Widget) : gRows.end();
    yAssert(it != gRows.end() && it->second.*Depth > 0, Module, __LINE__);
    TyRow &row = it->second;
    --(row.*Depth);
    if (row.Flicker + row.Redraw == 0) {
        Widget->setUpdatesEnabled(true);
        Widget->update();
    }
    // This may erase the row, so the reference must not be used afterwards.
    DropRowIfIdle(Widget, row);
}

} // namespace

void __WinControl__::BeginNoFlicker(QWidget *WinControl) { BeginUpdates(WinControl, &TyRow::Flicker); }

void __WinControl__::EndNoFlicker(QWidget *WinControl) { EndUpdates(WinControl, &TyRow::Flicker); }

void BeginNoRedraw(QWidget *Control) { BeginUpdates(Control, &TyRow::Redraw); }

void EndNoRedraw(QWidget *Control) { EndUpdates(Control, &TyRow::Redraw); }

void BeginNoAlign(QWidget *Control) {
    yAssert(Control != nullptr, Module, __LINE__);
    TyRow &row = RowOf(Control);
    if (row.Align++ == 0)
        if (QLayout *layout = Control->layout())
            layout->setEnabled(false);
}

void EndNoAlign(QWidget *Control) {
    auto it = Control ? gRows.find(Control) : gRows.end();
    yAssert(it != gRows.end() && it->second.Align > 0, Module, __LINE__);
    TyRow &row = it->second;
    if (--row.Align == 0)
        if (QLayout *layout = Control->layout()) {
            layout->setEnabled(true);
            layout->activate();
        }
    DropRowIfIdle(Control, row);
}
