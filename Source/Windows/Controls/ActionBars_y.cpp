/*
 * Tells whether the keyboard focus lies within a control; a null control or no focused widget
 * gives false.
 */
#include "Windows/Controls/ActionBars_y.h"

#include <QApplication>
#include <QWidget>

bool ContainsFocus(const QWidget *Control) {
    if (!Control)
        return false;
    for (const QWidget *W = QApplication::focusWidget(); W; W = W->parentWidget())
        if (W == Control)
            return true;
    return false;
}
