#pragma once
// Flicker suppression: nestable Begin/End pairs per widget. While any pair is
// active on a widget its repaints are held back (updates disabled); the last
// End lets it repaint at once. An End without its Begin is an assertion
// failure.

class QWidget;

// While re-parenting, docking or resizing a widget.
struct __WinControl__ {
    static void BeginNoFlicker(QWidget *WinControl);
    static void EndNoFlicker(QWidget *WinControl);
};

// In-place editors, drop-downs, font changes.
void BeginNoRedraw(QWidget *Control);
void EndNoRedraw(QWidget *Control);

// The widget's layout stops arranging its children until the last End, which
// arranges them once.
void BeginNoAlign(QWidget *Control);
void EndNoAlign(QWidget *Control);
