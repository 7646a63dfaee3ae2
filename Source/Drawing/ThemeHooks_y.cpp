/*
 * Translates theme tables into the two forms that other drawing code understands. GetSysColor
 * answers a single system colour and looks up the current table itself, so its result changes with
 * the renderer's mode. ThemePalette works only from the table passed in, so a caller can build the
 * palette of either mode. A palette already made does not follow a later switch and has to be
 * built and set again.
 */
#include "Drawing/ThemeHooks_y.h"

#include <QColor>

namespace {
// Green is the middle byte, so the value means the same in RGB and in BGR order.
constexpr TColor UnmappedSysColor = 0x00FF00;
}

TColor GetSysColor(int Index) {
    const TyThemeColors &t = Theme();
    switch (Index) {
    case COLOR_WINDOW:
        return t.Window;
    case COLOR_WINDOWFRAME:
        return t.WindowFrame;
    case COLOR_WINDOWTEXT:
        return t.WindowText;
    case COLOR_HIGHLIGHT:
        return t.Highlight;
    case COLOR_HIGHLIGHTTEXT:
        return t.HighlightText;
    case COLOR_BTNFACE:
        return t.BtnFace;
    case COLOR_BTNSHADOW:
        return t.BtnShadow;
    case COLOR_GRAYTEXT:
        return t.GrayText;
    case COLOR_BTNTEXT:
        return t.BtnText;
    case COLOR_BTNHIGHLIGHT:
        return t.BtnHighlight;
    case COLOR_HOTLIGHT:
        return t.HotLight;
    default:
        // Unknown indexes (25, negative, above 30) used to end the process;
        // a colour is not worth a crash.
        return UnmappedSysColor;
    }
}

QPalette ThemePalette(const TyThemeColors &Colors) {
    auto c = [](TColor v) { return ToQColor(v); };
    QPalette p;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Only the three foreground roles WindowText, Text and ButtonText turn grey in the
        // disabled group; backgrounds and selection colours stay the same in all three groups.
        const bool disabled = g == QPalette::Disabled;
        p.setColor(g, QPalette::Window, c(Colors.BtnFace));
        p.setColor(g, QPalette::WindowText, c(disabled ? Colors.GrayText : Colors.WindowText));
        p.setColor(g, QPalette::Base, c(Colors.Window));
        p.setColor(g, QPalette::AlternateBase, c(Colors.BtnFace));
        p.setColor(g, QPalette::Text, c(disabled ? Colors.GrayText : Colors.WindowText));
        p.setColor(g, QPalette::Button, c(Colors.BtnFace));
        p.setColor(g, QPalette::ButtonText, c(disabled ? Colors.GrayText : Colors.BtnText));
        p.setColor(g, QPalette::BrightText, c(Colors.HighlightText));
        p.setColor(g, QPalette::Highlight, c(Colors.Highlight));
        p.setColor(g, QPalette::HighlightedText, c(Colors.HighlightText));
        // The table has one highlight and one shadow shade, so Light shares its colour with
        // Midlight, and Mid with Dark.
        p.setColor(g, QPalette::Light, c(Colors.BtnHighlight));
        p.setColor(g, QPalette::Midlight, c(Colors.BtnHighlight));
        p.setColor(g, QPalette::Mid, c(Colors.BtnShadow));
        p.setColor(g, QPalette::Dark, c(Colors.BtnShadow));
        p.setColor(g, QPalette::Shadow, c(Colors.WindowFrame));
        p.setColor(g, QPalette::Link, c(Colors.HotLight));
        p.setColor(g, QPalette::LinkVisited, c(Colors.HotLight));
        p.setColor(g, QPalette::PlaceholderText, c(Colors.GrayText));
        p.setColor(g, QPalette::ToolTipBase, c(Colors.Window));
        p.setColor(g, QPalette::ToolTipText, c(Colors.WindowText));
    }
    return p;
}
