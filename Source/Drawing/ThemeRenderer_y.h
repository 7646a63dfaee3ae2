#pragma once
// The one door to the widget style for the program's own controls: theme
// data for a class list (dark variants in dark mode), drawing of theme parts
// through QStyle, theme colours from the palette, and the process-wide
// dark-mode flag, which follows a settable source (the colouring manager
// installs its own; until then the flag is light).

#include "Collections/Quintle_y.h"

#include <QRect>

#include <functional>

class QPainter;
class QStyle;
class QWidget;

// The part and state pairs of the visual-style definitions that the
// renderer's callers use, grouped by element.
enum class TyThemedElement { teButton, teComboBox, teEdit, teListView, teMenu, teTreeView, teWindow };

// Part and state numbers (button parts; the other elements use their own).
enum : int {
    BP_PUSHBUTTON = 1,
    BP_RADIOBUTTON = 2,
    BP_CHECKBOX = 3,
    BP_GROUPBOX = 4,
    PBS_NORMAL = 1,
    PBS_HOT = 2,
    PBS_PRESSED = 3,
    PBS_DISABLED = 4,
    PBS_DEFAULTED = 5,
    // Theme colour property of a part's text.
    TMT_TEXTCOLOR = 3803,
    TMT_FILLCOLOR = 3802,
};

class IyThemeRendererThemeDetails : public virtual IyObject {
public:
    virtual TyThemedElement getElement() = 0;
    virtual int getPart() = 0;
    virtual int getState() = 0;
};

class IyThemeRendererThemeData : public virtual IyObject {
public:
    // The class list that was opened (after the dark-mode mapping).
    virtual QString getClassList() = 0;
    virtual void DrawThemeBackground(QPainter *DC, const Ref<IyThemeRendererThemeDetails> &ThemeDetails,
                                     const QRect &Rect, const QRect *pClipRect) = 0;
    virtual void DrawThemeText(QPainter *DC, const Ref<IyThemeRendererThemeDetails> &ThemeDetails, const QString &Text,
                               int TextFlags, const QRect &Rect) = 0;
    virtual void GetThemeColor(const Ref<IyThemeRendererThemeDetails> &ThemeDetails, int PropId, uint32_t &Color) = 0;
    virtual void GetThemePartSize(const Ref<IyThemeRendererThemeDetails> &ThemeDetails, QSize &Size) = 0;
    virtual void GetThemeTextExtent(QPainter *DC, const QString &Text, QRect &ExtentRect) = 0;
    virtual bool IsThemeBackgroundPartiallyTransparent(const Ref<IyThemeRendererThemeDetails> &ThemeDetails) = 0;
};

class IyThemeRenderer : public virtual IyObject {
public:
    virtual Ref<IyThemeRendererThemeData> OpenTheme(QWidget *Wnd, const QString &ClassList) = 0;
    // Records the window's theme name (after the dark-mode mapping) in its
    // "windowTheme" property and returns the name set.
    virtual QString SetWindowTheme(QWidget *Wnd, const QString &SubAppName, const QString &SubIdList) = 0;
    virtual Ref<IyThemeRendererThemeDetails> GetDetails(TyThemedElement Element, int Part, int State) = 0;
    virtual uint32_t GetThemeSysColor(int ColorId) = 0;
    // Re-reads the dark-mode flag; when it changed, sets the application
    // palette from the current table and repaints every window.
    virtual void UpdateDarkMode() = 0;
    virtual bool getDarkMode() = 0;
};

class CyThemeRenderer : public CyObject, public virtual IyThemeRenderer {
public:
    CyThemeRenderer();
    Ref<IyThemeRendererThemeData> OpenTheme(QWidget *Wnd, const QString &ClassList) override;
    QString SetWindowTheme(QWidget *Wnd, const QString &SubAppName, const QString &SubIdList) override;
    Ref<IyThemeRendererThemeDetails> GetDetails(TyThemedElement Element, int Part, int State) override;
    uint32_t GetThemeSysColor(int ColorId) override;
    void UpdateDarkMode() override;
    bool getDarkMode() override { return _DarkMode; }

private:
    bool _DarkMode;
    // Whether the application palette holds this mode's table yet: a renderer
    // made after the mode was set must still give the palette its colours.
    bool _PaletteApplied = false;
};

// The class list opened for ClassList in the given mode.
QString ThemeRendererClassList(const QString &ClassList, bool DarkMode);

// The process-wide renderer, made on first use.
Ref<IyThemeRenderer> ThemeRenderer();

// The source of the dark-mode flag. Until the colouring layer installs its
// own (its manager's dark mode), the answer is false; an empty function
// restores that default.
using TyDarkModeSource = std::function<bool()>;
void SetThemeDarkModeSource(TyDarkModeSource Source);
bool ReadThemeDarkModeSource();

// Sets the application palette from the current theme table (the windows
// repaint on the palette change). Needs the QApplication; without one it does
// nothing and answers false.
bool ApplyThemePalette();
