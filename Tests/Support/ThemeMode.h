#pragma once
// Switches the theme to dark or light for one test and back to the
// platform's choice when it ends.

#include "Drawing/ThemeRenderer_y.h"

class ThemeMode {
public:
    explicit ThemeMode(bool Dark) {
        SetThemeDarkModeSource([Dark] { return Dark; });
        ThemeRenderer()->UpdateDarkMode();
    }
    ~ThemeMode() {
        SetThemeDarkModeSource(nullptr);
        ThemeRenderer()->UpdateDarkMode();
    }
    ThemeMode(const ThemeMode &) = delete;
    ThemeMode &operator=(const ThemeMode &) = delete;
};
