#pragma once
// Window helpers of the action bars and themed menus that the control bases
// share.

class QWidget;

// True when the widget that has the keyboard focus is Control or one of its
// descendants (walks from the focus widget up its parents).
bool ContainsFocus(const QWidget *Control);
