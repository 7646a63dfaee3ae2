// The theme renderer's dark-mode mapping and palette, the DPI access and the
// SVG image list.
#include "Drawing/DPI_y.h"
#include "Drawing/SVGImageList_y.h"
#include "Drawing/ThemeColors_y.h"
#include "Drawing/ThemeDarkMode_y.h"
#include "Drawing/ThemeHooks_y.h"
#include "Drawing/ThemeLightMode_y.h"
#include "DrawingTestSupport.h"
#include "Platform/TaskDialog/TaskDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The first icon is filled with the colour the list replaces; the second is green and must pass
// through unchanged.
const QString Icon = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\">"
                                    "<rect x=\"2\" y=\"2\" width=\"12\" height=\"12\" fill=\"#242424\"/></svg>");
const QString PlainIcon = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\">"
                                         "<rect x=\"2\" y=\"2\" width=\"12\" height=\"12\" fill=\"#00FF00\"/></svg>");

// Add stores the enabled copies first and the disabled ones after them, so entries 0 and 1 are
// enabled, 2 and 3 the disabled copies of the same icons.
void TwoIcons(TySVGImageList &List) {
    TySVGImageList plain;
    plain.AddSVG(Icon);
    plain.AddSVG(PlainIcon);
    List.Add(plain);
}

} // namespace

TEST(ThemeRendererTest, DarkModeOpensTheDarkVariantsOfExactNamesOnly) {
    struct Case {
        const char *ClassList;
        const char *Dark;
    };
    // The class list is matched as a whole and by case, so "button" and a list of two known names
    // both stay as they are.
    const Case cases[] = {
        {"BUTTON", "DARKMODE_EXPLORER::BUTTON"},
        {"COMBOBOX", "DARKMODE_CFD::COMBOBOX"},
        {"EDIT", "DARKMODE_CFD::EDIT"},
        {"EXPLORER::TREEVIEW", "DARKMODE_EXPLORER::TREEVIEW"},
        {"MENU", "DARKMODE::MENU"},
        {"button", "button"},
        {"BUTTON;EDIT", "BUTTON;EDIT"},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.ClassList);
        EXPECT_EQ(ThemeRenderer()->OpenTheme(nullptr, name)->getClassList(), name);
        // The scope ends with each pass of the loop, so the next case opens its theme in light
        // mode again.
        TyDarkModeScope dark(true);
        EXPECT_EQ(ThemeRenderer()->OpenTheme(nullptr, name)->getClassList(), QString::fromLatin1(c.Dark));
    }
}

TEST(ThemeRendererTest, WindowThemeNamesFollowTheMode) {
    QWidget w;
    // The call returns the name it really applied, which is how the mapping can be seen from
    // outside.
    EXPECT_EQ(ThemeRenderer()->SetWindowTheme(&w, QStringLiteral("EXPLORER"), QString()), QStringLiteral("EXPLORER"));
    TyDarkModeScope dark(true);
    EXPECT_EQ(ThemeRenderer()->SetWindowTheme(&w, QStringLiteral("EXPLORER"), QString()),
              QStringLiteral("DARKMODE_EXPLORER"));
    // The applied name is also kept on the widget as a dynamic property.
    EXPECT_EQ(w.property("windowTheme").toString(), QStringLiteral("DARKMODE_EXPLORER"));
    EXPECT_EQ(ThemeRenderer()->SetWindowTheme(&w, QString(), QString()), QString());
}

TEST(ThemeRendererTest, SwitchingModesSetsTheApplicationPaletteFromTheTable) {
    // The renderer is shared by all tests in the process, so the test first makes sure that none
    // before it left dark mode on.
    ASSERT_FALSE(ThemeRenderer()->getDarkMode());
    {
        TyDarkModeScope dark(true);
        EXPECT_TRUE(ThemeRenderer()->getDarkMode());
        EXPECT_EQ(FromQColor(QApplication::palette().color(QPalette::Window)), ThemeDarkMode().BtnFace);
        EXPECT_EQ(FromQColor(QApplication::palette().color(QPalette::Text)), ThemeDarkMode().WindowText);
        // The widget is made after the switch and has no palette of its own, so it shows what the
        // application's palette hands down.
        QWidget w;
        EXPECT_EQ(FromQColor(w.palette().color(QPalette::Base)), ThemeDarkMode().Window);
        // The theme's text colours come from the palette.
        uint32_t color = 0;
        ThemeRenderer()
            ->OpenTheme(&w, QStringLiteral("BUTTON"))
            ->GetThemeColor(ThemeRenderer()->GetDetails(TyThemedElement::teButton, BP_PUSHBUTTON, PBS_NORMAL),
                            TMT_TEXTCOLOR, color);
        EXPECT_EQ(color, ThemeDarkMode().BtnText);
    }
    EXPECT_FALSE(ThemeRenderer()->getDarkMode());
    // Leaving the scope must bring back the palette as well as the flag.
    EXPECT_EQ(FromQColor(QApplication::palette().color(QPalette::Window)), ThemeLightMode().BtnFace);
}

TEST(ThemeRendererTest, ARendererMadeInDarkModeGivesTheApplicationItsDarkPalette) {
    TyDarkModeScope dark(true);
    // This puts the application out of step on purpose: the mode is dark while its palette is
    // light.
    QApplication::setPalette(ThemePalette(ThemeLightMode()));
    const Ref<IyThemeRenderer> fresh = New<CyThemeRenderer>();
    ASSERT_TRUE(fresh->getDarkMode());
    // The new renderer is dark from the start, so its flag does not change here. It still has to
    // apply the palette on this first update, or the application would stay light.
    fresh->UpdateDarkMode();
    EXPECT_EQ(FromQColor(QApplication::palette().color(QPalette::Window)), ThemeDarkMode().BtnFace);
}

TEST(ThemeRendererTest, AnUnchangedFlagTouchesNothing) {
    // Once the palette holds the table, an update with the same flag leaves it.
    ThemeRenderer()->UpdateDarkMode();
    QPalette before = QApplication::palette();
    // Magenta serves as a marker: had the update written the palette again, the table's colour
    // would have replaced it.
    before.setColor(QPalette::Window, Qt::magenta);
    QApplication::setPalette(before);
    ThemeRenderer()->UpdateDarkMode();
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(Qt::magenta));
    // Puts the table's colours back, so the marker does not leak into later tests.
    ApplyThemePalette();
}

TEST(ThemeRendererTest, ThePaletteKeepsTheStyleTheProgramPutOverTheApplication) {
    // The program's own style over the application's (the bars' overflow
    // icons read when first drawn) still answers once the theme wraps it.
    struct Answering : QProxyStyle {
        using QProxyStyle::QProxyStyle;
        QIcon standardIcon(StandardPixmap Which, const QStyleOption *Option, const QWidget *Widget) const override {
            // The comparison adds 1 for the toolbar extension icon and 0 for any other, so
            // unrelated icon requests do not disturb the count.
            Asked += Which == SP_ToolBarHorizontalExtensionButton;
            return QProxyStyle::standardIcon(Which, Option, Widget);
        }
        // Mutable because standardIcon is const.
        mutable int Asked = 0;
    };
    auto *program = new Answering(QApplication::style()->name());
    // The application owns the style once it is set, so the test holds a QPointer, which turns
    // null if the style is deleted.
    const QPointer<Answering> kept(program);
    QApplication::setStyle(program);
    ApplyThemePalette();
    // setStyle deletes a replaced style that the application still owns. The wrapper must have
    // taken it over by then, and the count below reads from it.
    ASSERT_FALSE(kept.isNull());
    EXPECT_NE(QApplication::style(), program);
    EXPECT_FALSE(QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).isNull());
    // Exactly one request proves that the wrapper passes the call on, and does so once.
    EXPECT_EQ(kept->Asked, 1);
}

TEST(DPITest, WindowDPIIsNinetySixTimesThePixelRatio) {
    QWidget w;
    // A ratio of 1.5 gives 144.
    const uint32_t expected = uint32_t(qRound(96 * w.screen()->devicePixelRatio()));
    EXPECT_EQ(GetDPI()->GetDpiForWindow(&w), expected);
    uint32_t x = 0, y = 0;
    // A return value of 0 means success here, with the same DPI written for both directions.
    EXPECT_EQ(GetDPI()->GetDpiForMonitor(w.screen(), x, y), 0);
    EXPECT_EQ(x, expected);
    EXPECT_EQ(y, expected);
    const int32_t at96 = GetDPI()->GetSystemMetricsForDpi(SM_CYCAPTION, 96);
    EXPECT_GT(at96, 0);
    // The metric grows in proportion to the DPI, so 192 gives twice the height at 96.
    EXPECT_EQ(GetDPI()->GetSystemMetricsForDpi(SM_CYCAPTION, 192), 2 * at96);
    QRect r;
    EXPECT_TRUE(GetDPI()->AdjustWindowRectExForDpi(r, WS_CAPTION | WS_BORDER, false, 0, 96));
    // A default QRect has its top at 0. The caption and a border of one pixel move it up: a
    // caption of 30 gives -31.
    EXPECT_EQ(r.top(), -at96 - 1);
}

TEST(SVGImageListTest, TwoColourFormRegeneratesOnlyWhatIsStale) {
    TySVGImageList list;
    TwoIcons(list);
    ASSERT_TRUE(list.getItems());
    EXPECT_EQ(list.getCount(), 4);
    // Colours are passed as 0x00BBGGRR, so 0x0000FF is red and appears in the SVG text as #FF0000.
    list.Adjust(0x0000FF, 0x808080, 16);
    list.UpdateAll();
    // The counter runs over the list's whole life: 4 copies made here, and the checks below build
    // on that number.
    EXPECT_EQ(list.getRegenerateCount(), 4);
    EXPECT_TRUE(list.getSVG(0).contains(QStringLiteral("#FF0000")));
    EXPECT_TRUE(list.getSVG(2).contains(QStringLiteral("#808080")));
    // Unchanged settings: nothing becomes stale.
    list.Adjust(0x0000FF, 0x808080, 16);
    EXPECT_TRUE(list.getEnabledUpToDate(0) && list.getDisabledUpToDate(0));
    // A new disabled colour: only the disabled copy drawn is made again.
    list.Adjust(0x0000FF, 0x404040, 16);
    EXPECT_TRUE(list.getEnabledUpToDate(0));
    EXPECT_FALSE(list.getDisabledUpToDate(0));
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    // Drawing makes a stale copy on demand, and just the one drawn: the count goes from 4 to 5,
    // while the second icon's disabled copy stays stale.
    list.Draw(&p, 0, 0, 0, false);
    EXPECT_EQ(list.getRegenerateCount(), 5);
    EXPECT_FALSE(list.getDisabledUpToDate(1));
    list.Draw(&p, 20, 0, 0, true);
    // An index of -1 draws nothing and makes no copy. The enabled icon before it was still up to
    // date, so the count stays at 5.
    list.Draw(&p, 0, 0, -1, true);
    EXPECT_EQ(list.getRegenerateCount(), 5);
    p.end();
    // Both pixels lie in the middle of the icon's square, the second one 20 to the right, where
    // the enabled icon was drawn.
    EXPECT_EQ(image.pixelColor(8, 8), QColor(0x40, 0x40, 0x40));
    EXPECT_EQ(image.pixelColor(28, 8), QColor(Qt::red));
    // A source without the stand-in colour is drawn as it stands.
    list.UpdateAll();
    EXPECT_EQ(list.getSVG(1), PlainIcon);
    EXPECT_EQ(list.getSVG(3), PlainIcon);
}

TEST(SVGImageListTest, SizeChangesMakeEveryCopyStaleAndTREEConvertsOnce) {
    TySVGImageList list;
    list.AddSVG(Icon);
    // AddSVG alone leaves a plain list of one entry; TREE turns it into an enabled and a disabled
    // copy. A second call must not double the list again.
    list.TREE();
    EXPECT_EQ(list.getCount(), 2);
    list.TREE();
    EXPECT_EQ(list.getCount(), 2);
    list.Adjust(0, 0, 16);
    list.UpdateAll();
    // The colours stay the same, so the new size alone makes the copies stale.
    list.Adjust(0, 0, 24);
    EXPECT_FALSE(list.getEnabledUpToDate(0));
    EXPECT_EQ(list.getWidth(), 24);
    TySVGImageList clone;
    clone.Clone(list);
    EXPECT_EQ(clone.getCount(), 2);
    // The items are compared by content, not by pointer.
    EXPECT_EQ(*clone.getItems(), *list.getItems());
    clone.Clear();
    EXPECT_EQ(clone.getCount(), 0);
    // Clearing drops the items altogether, so code that reads them has to allow for null.
    EXPECT_FALSE(clone.getItems());
    // The bytes change places: blue 11, green 22 and red 33 are written as red, green, blue.
    EXPECT_EQ(SVGColorText(0x00112233), QStringLiteral("#332211"));
}

// A message box opened after the switch to dark over a window that still
// holds a light palette of its own (a floated tool window, a dialog made
// while light) takes the application's dark palette, not its owner's; so it
// does after a change of style, which reads the platform's palettes again.
TEST(ThemeRendererTest, AMessageBoxOverAWindowStillLightIsDark) {
    QWidget owner;
    // A palette set by hand stays with the widget when the application's changes, which is what
    // keeps this window light after the switch.
    owner.setPalette(ThemePalette(ThemeLightMode()));
    owner.show();
    TyDarkModeScope dark(true);
    // The box is built anew on each call, so each stage tests how a fresh box picks its palette.
    // ASSERT leaves just the lambda, and the later stages still run.
    const auto ExpectDark = [&owner](const char *When) {
        TyTaskDialogConfig config;
        config.Content = QStringLiteral("a.xml\n\nDo you want to save changes?");
        TyTaskDialogWindow box(config, &owner);
        const QLabel *content = box.findChild<QLabel *>(QStringLiteral("content"));
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(FromQColor(box.palette().color(QPalette::Window)), ThemeDarkMode().BtnFace) << When;
        EXPECT_EQ(FromQColor(content->palette().color(QPalette::WindowText)), ThemeDarkMode().WindowText) << When;
    };
    ExpectDark("over the light window");
    // The application takes ownership of the new style and deletes it when it is replaced.
    QApplication::setStyle(new QProxyStyle(QApplication::style()->name()));
    ExpectDark("after a change of style");
    ApplyThemePalette();
    ExpectDark("after the palette is applied again");
}

// The save question asked just after the live switch to dark, as the program
// asks it (its owner a given window or the one in front), over windows made
// while light that still hold the light palette by hand: a window, a floated
// tool window, a control inside a window. The box paints itself dark.
TEST(ThemeRendererTest, TheSaveQuestionAskedJustAfterTheLiveSwitchIsDarkOverAnyOwner) {
    const QPalette light = ThemePalette(ThemeLightMode());
    QWidget window;
    window.setPalette(light);
    QWidget floated(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    floated.setPalette(light);
    QWidget holder;
    // The holder owns the control and deletes it, so it is not freed here.
    QWidget *control = new QWidget(&holder);
    control->setPalette(light);
    for (QWidget *w : {&window, &floated, &holder})
        w->show();
    // The switch comes after the windows are shown, so they are already on screen with their light
    // palettes when the mode changes.
    TyDarkModeScope dark(true);

    struct TyShown {
        TColor Window = 0, Painted = 0, Text = 0, Button = 0;
    };
    TyShown shown;
    // The hook gets the box while ShowTaskDialog is running. It records the colours and then
    // presses button 1, without which the call would wait for a person.
    SetTaskDialogTestHook([&shown](TyTaskDialogWindow *Box) {
        shown.Window = FromQColor(Box->palette().color(QPalette::Window));
        // The palette says what the box should use; the grabbed pixel shows what it really
        // painted.
        shown.Painted = FromQColor(Box->grab().toImage().pixelColor(2, 2));
        const QLabel *content = Box->findChild<QLabel *>(QStringLiteral("content"));
        shown.Text = content ? FromQColor(content->palette().color(QPalette::WindowText)) : 0;
        shown.Button = FromQColor(Box->findButton(1)->palette().color(QPalette::Button));
        Box->Press(1);
    });
    const struct {
        const char *Owner;
        QWidget *Widget;
        bool Active;
    } rows[] = {
        {"a window light by hand, given as owner", &window, false},
        {"a floated tool window, given as owner", &floated, false},
        {"a control light by hand, given as owner", control, false},
        {"a window light by hand, in front", &window, true},
        {"a floated tool window, in front", &floated, true},
    };
    for (const auto &row : rows) {
        TyTaskDialogConfig config;
        config.Content = QStringLiteral("a.xml\n\nDo you want to save changes?");
        // The rows with Active set leave the owner out of the configuration and bring the window
        // to the front instead, so the dialog has to find it by itself.
        if (row.Active) {
            row.Widget->activateWindow();
            QApplication::setActiveWindow(row.Widget);
        } else {
            config.Owner = row.Widget;
        }
        // Cleared for each row, so colours recorded for the one before cannot pass for this one's.
        shown = TyShown();
        // The result is the button the hook pressed.
        EXPECT_EQ(ShowTaskDialog(config), 1) << row.Owner;
        EXPECT_EQ(shown.Window, ThemeDarkMode().BtnFace) << row.Owner;
        EXPECT_EQ(shown.Painted, ThemeDarkMode().BtnFace) << row.Owner;
        EXPECT_EQ(shown.Text, ThemeDarkMode().WindowText) << row.Owner;
        EXPECT_EQ(shown.Button, ThemeDarkMode().BtnFace) << row.Owner;
    }
    // The hook holds a reference to a local variable, so it has to be removed before the test
    // returns.
    SetTaskDialogTestHook(nullptr);
}
