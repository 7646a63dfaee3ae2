#pragma once
// Program-wide corrections of the widget library's behaviour:
// - a popup menu opened at a point (not from a menu bar or another menu) lies
//   inside its screen horizontally and inside the screen's available area
//   vertically, opening upwards at the bottom;
// - a context-menu request that a widget leaves unanswered is not handed on
//   to its parent widgets;
// - the accelerator underlines of a main menu bar stay hidden until the
//   keyboard is used (Alt), and hide again on the next mouse click;
// - a menu bar walked with the keyboard (Alt, arrows, Escape out of a menu),
//   and a menu walked with the arrows, hold the library's focus, but the
//   commands in them still act on the control that had the focus before:
//   InputFocusWidget.

#include <QPoint>
#include <QRect>

class QMenuBar;
class QWidget;

// The top-left corner of a popup menu (geometry Menu) on a screen with the
// given geometry and available area.
QPoint PlacePopupMenu(const QRect &Menu, const QRect &Monitor, const QRect &WorkArea);

// Installs the corrections for the application; they stay until it ends.
// Idempotent; needs the QApplication.
void InitializeVCLFixes();

// Gives a main menu bar the hidden-until-keyboard accelerator underlines.
void InitializeMenuBarCues(QMenuBar *Bar);
bool getMenuBarCuesShown(const QMenuBar *Bar);
// Whether InitializeMenuBarCues has taken charge of the bar's cues.
bool HasMenuBarCues(const QMenuBar *Bar);

// The control that has the input focus as the commands see it: the focus
// widget, or while a menu bar or a menu holds the focus for keyboard
// navigation the widget it took the focus from (none when it took it from
// none).
QWidget *InputFocusWidget();
bool HasInputFocus(const QWidget *Control);
