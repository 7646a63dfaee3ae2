#pragma once
// The dark theme colour table, built once on first use and never changed.

#include "Drawing/ThemeColors_y.h"

const TyThemeColors &ThemeDarkMode();
