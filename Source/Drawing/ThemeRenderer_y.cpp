/*
 * Draws and measures theme parts through the widget style and holds the dark-mode flag behind the
 * current colour table. OpenTheme maps a class list for the current mode and returns an object
 * that picks style primitives and palette roles by the end of that list. The flag is read from the
 * installed source when the renderer is made and again in UpdateDarkMode, not on each query. After
 * a change, UpdateDarkMode stores the flag first and then has ApplyThemePalette set style and
 * palette, because the palette is built from Theme, which asks the renderer for the flag.
 */
#include "Drawing/ThemeRenderer_y.h"

#include "Drawing/ThemeColors_y.h"
#include "Drawing/ThemeHooks_y.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <mutex>

namespace {

// Being function-local, the mutex and the source exist as soon as they are asked for, even from
// another file's static initialiser.
std::mutex &SourceMutex() {
    static std::mutex m;
    return m;
}

// Read or replace the result only while holding SourceMutex.
TyDarkModeSource &Source() {
    static TyDarkModeSource s;
    return s;
}

class CyThemeRendererThemeDetails : public CyObject, public virtual IyThemeRendererThemeDetails {
public:
    CyThemeRendererThemeDetails(TyThemedElement Element, int Part, int State)
        : _Element(Element), _Part(Part), _State(State) {}
    TyThemedElement getElement() override { return _Element; }
    int getPart() override { return _Part; }
    int getState() override { return _State; }

private:
    const TyThemedElement _Element;
    const int _Part;
    const int _State;
};

// Open theme data: the mapped class list over the window's style and palette.
class CyThemeRendererThemeData : public CyObject, public virtual IyThemeRendererThemeData {
public:
    // Wnd is not owned and must outlive this object; null stands for the application's style and
    // palette. ClassList arrives already mapped by OpenTheme.
    CyThemeRendererThemeData(QWidget *Wnd, const QString &ClassList) : _Wnd(Wnd), _ClassList(ClassList) {}

    QString getClassList() override { return _ClassList; }

    void DrawThemeBackground(QPainter *DC, const Ref<IyThemeRendererThemeDetails> &ThemeDetails, const QRect &Rect,
                             const QRect *pClipRect) override {
        QStyleOption option;
        // This plain option serves the menu and the fallback fill. The other branches prepare
        // their own option type, because a style casts the option to the subclass its primitive
        // expects.
        Prepare(option, ThemeDetails, Rect);
        DC->save();
        // Intersecting keeps any clip the caller has already set on the painter.
        if (pClipRect)
            DC->setClipRect(*pClipRect, Qt::IntersectClip);
        // Testing the end of the list lets light and dark names share a branch: "BUTTON" and
        // "DARKMODE_EXPLORER::BUTTON" both draw a button panel.
        const QString upper = _ClassList.toUpper();
        QStyle *style = Style();
        if (upper.endsWith(QLatin1String("BUTTON"))) {
            QStyleOptionButton button;
            Prepare(button, ThemeDetails, Rect);
            style->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, DC, _Wnd);
        } else if (upper.endsWith(QLatin1String("EDIT")) || upper.endsWith(QLatin1String("COMBOBOX"))) {
            QStyleOptionFrame frame;
            Prepare(frame, ThemeDetails, Rect);
            frame.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, _Wnd);
            style->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, DC, _Wnd);
        } else if (upper.endsWith(QLatin1String("MENU"))) {
            style->drawPrimitive(QStyle::PE_PanelMenu, &option, DC, _Wnd);
        } else if (upper.endsWith(QLatin1String("TREEVIEW")) || upper.endsWith(QLatin1String("LISTVIEW"))) {
            QStyleOptionViewItem item;
            Prepare(item, ThemeDetails, Rect);
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, DC, _Wnd);
        } else {
            // Class lists with none of these endings get a flat fill in the window colour.
            DC->fillRect(Rect, option.palette.color(QPalette::Window));
        }
        DC->restore();
    }

    void DrawThemeText(QPainter *DC, const Ref<IyThemeRendererThemeDetails> &ThemeDetails, const QString &Text,
                       int TextFlags, const QRect &Rect) override {
        uint32_t color = 0;
        GetThemeColor(ThemeDetails, TMT_TEXTCOLOR, color);
        DC->save();
        DC->setPen(ToQColor(color));
        DC->drawText(Rect, TextFlags, Text);
        DC->restore();
    }

    void GetThemeColor(const Ref<IyThemeRendererThemeDetails> &ThemeDetails, int PropId, uint32_t &Color) override {
        const QPalette palette = Palette();
        // Without details the part counts as enabled.
        const bool disabled = ThemeDetails && ThemeDetails->getState() == PBS_DISABLED;
        const QPalette::ColorGroup group = disabled ? QPalette::Disabled : QPalette::Active;
        const QString upper = _ClassList.toUpper();
        const bool button = upper.endsWith(QLatin1String("BUTTON"));
        const bool edit = upper.endsWith(QLatin1String("EDIT")) || upper.endsWith(QLatin1String("COMBOBOX")) ||
                          upper.endsWith(QLatin1String("TREEVIEW")) || upper.endsWith(QLatin1String("LISTVIEW"));
        QPalette::ColorRole role;
        // Any property other than TMT_FILLCOLOR answers the text colour. For "EXPLORER::TREEVIEW",
        // the fill is the palette's Base and the text its Text role.
        if (PropId == TMT_FILLCOLOR)
            role = button ? QPalette::Button : edit ? QPalette::Base : QPalette::Window;
        else
            role = button ? QPalette::ButtonText : edit ? QPalette::Text : QPalette::WindowText;
        Color = FromQColor(palette.color(group, role));
    }

    void GetThemePartSize(const Ref<IyThemeRendererThemeDetails> &ThemeDetails, QSize &Size) override {
        QStyle *style = Style();
        if (ThemeDetails && ThemeDetails->getElement() == TyThemedElement::teButton &&
            (ThemeDetails->getPart() == BP_CHECKBOX || ThemeDetails->getPart() == BP_RADIOBUTTON)) {
            const bool check = ThemeDetails->getPart() == BP_CHECKBOX;
            Size = QSize(style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth),
                         style->pixelMetric(check ? QStyle::PM_IndicatorHeight : QStyle::PM_ExclusiveIndicatorHeight));
        } else {
            // Everything but a check box or radio button is measured as a square of the small icon
            // size.
            const int s = style->pixelMetric(QStyle::PM_SmallIconSize);
            Size = QSize(s, s);
        }
    }

    void GetThemeTextExtent(QPainter *DC, const QString &Text, QRect &ExtentRect) override {
        ExtentRect = DC->fontMetrics().boundingRect(Text);
        // boundingRect is relative to the baseline, so its top is usually negative. Moving it
        // keeps the size: a top of -12 with height 15 becomes 0 with height 15.
        ExtentRect.moveTo(0, 0);
    }

    bool IsThemeBackgroundPartiallyTransparent(const Ref<IyThemeRendererThemeDetails> &) override { return false; }

private:
    QStyle *Style() const { return _Wnd ? _Wnd->style() : QApplication::style(); }
    QPalette Palette() const { return _Wnd ? _Wnd->palette() : QApplication::palette(); }

    void Prepare(QStyleOption &Option, const Ref<IyThemeRendererThemeDetails> &ThemeDetails, const QRect &Rect) {
        Option.rect = Rect;
        Option.palette = Palette();
        // Hot and pressed add to the enabled flag, while disabled takes it away. Normal, defaulted
        // and unknown states keep it alone.
        Option.state = QStyle::State_Enabled;
        if (!ThemeDetails)
            return;
        switch (ThemeDetails->getState()) {
        case PBS_HOT:
            Option.state |= QStyle::State_MouseOver;
            break;
        case PBS_PRESSED:
            Option.state |= QStyle::State_Sunken;
            break;
        case PBS_DISABLED:
            Option.state &= ~QStyle::State_Enabled;
            break;
        default:
            break;
        }
    }

    QWidget *const _Wnd;
    const QString _ClassList;
};

} // namespace

// Matching is exact and case-sensitive, and unlisted names pass unchanged. Each dark name keeps
// its class at the end, which the drawing code relies on to choose a branch.
QString ThemeRendererClassList(const QString &ClassList, bool DarkMode) {
    if (!DarkMode)
        return ClassList;
    if (ClassList == QLatin1String("BUTTON"))
        return QStringLiteral("DARKMODE_EXPLORER::BUTTON");
    if (ClassList == QLatin1String("COMBOBOX"))
        return QStringLiteral("DARKMODE_CFD::COMBOBOX");
    if (ClassList == QLatin1String("EDIT"))
        return QStringLiteral("DARKMODE_CFD::EDIT");
    if (ClassList == QLatin1String("EXPLORER::TREEVIEW"))
        return QStringLiteral("DARKMODE_EXPLORER::TREEVIEW");
    if (ClassList == QLatin1String("MENU"))
        return QStringLiteral("DARKMODE::MENU");
    return ClassList;
}

CyThemeRenderer::CyThemeRenderer() : _DarkMode(ReadThemeDarkModeSource()) {}

// The mapping is fixed at this moment: theme data opened before a mode switch keeps its old class
// list until it is opened again.
Ref<IyThemeRendererThemeData> CyThemeRenderer::OpenTheme(QWidget *Wnd, const QString &ClassList) {
    return New<CyThemeRendererThemeData>(Wnd, ThemeRendererClassList(ClassList, _DarkMode));
}

// Only the exact name "EXPLORER" is mapped. With a null window nothing is recorded, but the mapped
// name is still returned.
QString CyThemeRenderer::SetWindowTheme(QWidget *Wnd, const QString &SubAppName, const QString &SubIdList) {
    const QString name = _DarkMode && SubAppName == QLatin1String("EXPLORER") ? QStringLiteral("DARKMODE_EXPLORER")
                                                                              : SubAppName;
    if (Wnd) {
        Wnd->setProperty("windowTheme", name);
        Wnd->setProperty("windowThemeIdList", SubIdList);
    }
    return name;
}

Ref<IyThemeRendererThemeDetails> CyThemeRenderer::GetDetails(TyThemedElement Element, int Part, int State) {
    return New<CyThemeRendererThemeDetails>(Element, Part, State);
}

uint32_t CyThemeRenderer::GetThemeSysColor(int ColorId) { return GetSysColor(ColorId); }

void CyThemeRenderer::UpdateDarkMode() {
    const bool darkMode = ReadThemeDarkModeSource();
    // An unchanged flag is not enough to stop here: the first successful call must still set the
    // palette.
    if (darkMode == _DarkMode && _PaletteApplied)
        return;
    // The flag must change before the palette is applied, or Theme would still answer the old
    // mode's table.
    _DarkMode = darkMode;
    // Without a QApplication this stays false, so the next call tries again even if the mode is
    // the same.
    _PaletteApplied = ApplyThemePalette();
    // Windows that paint themselves read the table at paint time.
    for (QWidget *w : QApplication::topLevelWidgets())
        w->update();
}

// Making the renderer runs the dark-mode source, so a source must not call ThemeRenderer or Theme:
// it would re-enter this static while it is being initialised.
Ref<IyThemeRenderer> ThemeRenderer() {
    static const Ref<IyThemeRenderer> Renderer = New<CyThemeRenderer>();
    return Renderer;
}

// Only replaces the source. A renderer that already exists keeps its flag until UpdateDarkMode is
// called.
void SetThemeDarkModeSource(TyDarkModeSource Source_) {
    std::lock_guard<std::mutex> lock(SourceMutex());
    Source() = std::move(Source_);
}

bool ReadThemeDarkModeSource() {
    // The source is copied under the lock and called after its release, so a source that itself
    // calls SetThemeDarkModeSource does not deadlock on the non-recursive mutex.
    TyDarkModeSource s;
    {
        std::lock_guard<std::mutex> lock(SourceMutex());
        s = Source();
    }
    return s ? s() : false;
}

namespace {

// The headers of lists and trees in a dark palette are the table's button
// face itself, as the program's own lists paint theirs: the platform style
// shades them lighter (#444444 over #383838). A light palette keeps the
// platform's look.
class TyThemeHeaderStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement Element, const QStyleOption *Option, QPainter *Painter,
                     const QWidget *Widget) const override {
        // The grey value of the button colour tells dark from light: #383838 gives 56, below 120,
        // and is painted here; #F8F8F8 gives 248 and goes to the base style. Only the section
        // background is replaced, so label and sort arrow still come from the base style.
        if (Element == CE_HeaderSection && Option && qGray(Option->palette.color(QPalette::Button).rgb()) < 120) {
            const QRect r = Option->rect;
            Painter->fillRect(r, Option->palette.color(QPalette::Button));
            // QRect's right() and bottom() are the last pixels inside: with left 10 and width 50
            // the line is at x 59, within the section.
            Painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), Option->palette.color(QPalette::Mid));
            Painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), Option->palette.color(QPalette::Mid));
            return;
        }
        QProxyStyle::drawControl(Element, Option, Painter, Widget);
    }
};

} // namespace

bool ApplyThemePalette() {
    // The cast also fails for a plain QCoreApplication, which has neither style nor palette.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    // Wrapped once; the application owns the style from then on.
    // Over the style the application has, which it takes over: the one
    // -style named and what the program put over it (the bars' overflow
    // icons read when first drawn) stay.
    if (QStyle *current = QApplication::style(); !dynamic_cast<TyThemeHeaderStyle *>(current))
        QApplication::setStyle(new TyThemeHeaderStyle(current));
    // Set after the style, because changing the application style can bring in that style's own
    // palette.
    QApplication::setPalette(ThemePalette(Theme()));
    return true;
}
