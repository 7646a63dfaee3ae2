#pragma once
// The action-bar style "TNWKMenuStyle": the style of the menu bar, the
// toolbars and every popup menu. It answers the program's item controls for
// the standard ones and the program's popup window, and measures and paints
// menu items through the item renderer. Styles are registered by name.

#include "Controls/ActionBars_y.h"

#include <QProxyStyle>

class TyStandardStyleActionBars : public QProxyStyle {
    Q_OBJECT
public:
    TyStandardStyleActionBars();

    static QString GetStyleName() { return QStringLiteral("TNWKMenuStyle"); }
    // The standard style's class for an item of Bar, mapped to the own one.
    TyActionControlClass GetControlClass(const QWidget *Bar, QAction *Item) const;
    TyPopupClass GetPopupClass(const QWidget *Bar) const;

    int pixelMetric(PixelMetric Metric, const QStyleOption *Option, const QWidget *Widget) const override;
    QSize sizeFromContents(ContentsType Type, const QStyleOption *Option, const QSize &Size,
                           const QWidget *Widget) const override;
    void drawControl(ControlElement Element, const QStyleOption *Option, QPainter *Painter,
                     const QWidget *Widget) const override;
    void drawPrimitive(PrimitiveElement Element, const QStyleOption *Option, QPainter *Painter,
                       const QWidget *Widget) const override;
    int styleHint(StyleHint Hint, const QStyleOption *Option, const QWidget *Widget,
                  QStyleHintReturn *ReturnData) const override;
};

// The registered bar styles by name; Register does nothing for a name that
// is listed already.
void RegisterActionBarStyle(const QString &Name, QStyle *Style);
void UnregisterActionBarStyle(const QString &Name);
QStyle *FindActionBarStyle(const QString &Name);
// The program's style, registered on first use.
QStyle *ActionBarStyle();
// Registers the program's style at start-up; the end takes it out of the
// list and frees it.
void InitializeActionBarStyle();
void FinalizeActionBarStyle();

// Base in all but the overflow buttons of Qt's bars: their standard icon is
// read from its image files when it is first drawn, not when the bar is
// made (the first image read loads every image-format plugin, and the
// buttons show only on a bar too narrow for its items). The style takes
// Base over.
QStyle *NewDeferredExtensionIconsStyle(QStyle *Base);
// Made the application's style once the application object is there,
// before any bar.
void InstallDeferredExtensionIconsStyle();
