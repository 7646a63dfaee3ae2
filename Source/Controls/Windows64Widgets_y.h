#pragma once
// The 64-bit scroll-bar and cursor calls (Services/Windows64_y.h holds the
// values and the bias).

#include "Services/Windows64_y.h"

class QScrollBar;

// Reads or writes the members of the mask (range, page, position, track
// position) of a scroll bar; the range is the bar's own (its maximum is the
// last position), the track position is read only.
bool GetScrollInfo64(const QScrollBar *Bar, TScrollInfo64 &Info);
void SetScrollInfo64(QScrollBar *Bar, const TScrollInfo64 &Info, bool Redraw);

// The mouse position on the screen.
bool GetCursorPos64(TPoint64 &Point);
