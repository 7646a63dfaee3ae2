#pragma once
// Program-wide corrections of the widget library's behaviour:
// - a popup menu opened at a point (not from a menu bar or another menu) lies
//   inside its screen horizontally and inside the screen's available area
//   vertically, opening upwards at the bottom;
// - a context-menu request that a widget leaves unanswered is not handed on
//   to its parent widgets;
// - the accelerator underlines of a main menu bar stay hidden until the
//   keyboard is used (Alt), and hide again on the next mouse click.

#include <QPoint>
#include <QRect>

class QMenuBar;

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
