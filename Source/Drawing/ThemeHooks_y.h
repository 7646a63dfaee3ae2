#pragma once
// What the style and the system-drawn parts of the program read of the
// current theme table: the system colours, and the application palette
// whose roles stand for them.

#include "Drawing/ThemeColors_y.h"

#include <QPalette>

// The system colour of Index from the current table. Indexes the table does
// not carry answer pure green (0x00FF00) so that they stand out; an index the
// system does not know answers the same default.
TColor GetSysColor(int Index);

// The palette whose roles carry the table's system-colour block.
QPalette ThemePalette(const TyThemeColors &Colors);
