// The image-list manager: icon sizes from the managed fonts and the DPI,
// the walk over a form's components and its docked windows, re-rendering
// and recolouring of SVG lists; and the tab control drawn with the window
// renderer's glyphs into PNG files for a person to look at.
#include "Workbench/Form_y.h"
#include "Workbench/ImageListManager_y.h"

#include "Controls/ColorBoxW_y.h"
#include "Controls/FakeImageList_y.h"
#include "Controls/PageControl_y.h"
#include "Drawing/ThemeColors_y.h"
#include "Drawing/ThemeRenderer_y.h"

#include "Support/TestPaths.h"
#include "Support/ThemeMode.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <set>

namespace {

// Glyph sizes chosen by the test: dialog 16/32, bar 14/28, content 18/36.
class FakeFonts : public CyObject, public virtual IyFontManager {
public:
    // The methods up to the glyph sizes do nothing or return empty values, because the image-list
    // tests draw only on the two size methods further down.
    void AddFont(const TyGUID &) override {}
    void AddTrigger(const TyGUID &, const QString &, const QString &) override {}
    bool FindFont(const QString &, const QString &, int32_t &) override { return false; }
    bool FindFont(const TyGUID &, int32_t &) override { return false; }
    bool FindFont(const QWidget *, int32_t &) override { return false; }
    void Start() override {}
    void BeginUpdate() override {}
    void EndUpdate() override {}
    void AdjustAllFontsOfAllControls() override {}
    void AdjustFontsOfControl(QWidget *) override {}
    void AdjustFontsOfControlAndChildren(QWidget *) override {}
    void UpdateWindowsFonts() override {}
    TyManagedFont getDialogFont() override { return {}; }
    TyManagedFont getFonts(const TyGUID &) override { return {}; }
    void setFonts(const TyGUID &, const TyManagedFont &) override {}
    // Large is derived from small, so the pairs cannot drift apart.
    int32_t getLargeGlyphSizes(const TyGUID &GUID) override { return 2 * getSmallGlyphSizes(GUID); }
    // These are sizes at 96 DPI. The fake does no scaling, so a scaled number in a test must come
    // from the code being tested.
    int32_t getSmallGlyphSizes(const TyGUID &GUID) override {
        if (GUID == DialogFontGUID)
            return 16;
        if (GUID == BarFontGUID)
            return 14;
        // Every other GUID ends up here, the content font among them.
        return 18;
    }
    int32_t getCount() override { return 0; }
    Ref<IyFontManagerEntry> getEntries(int32_t) override { return nullptr; }
};

// A form at a DPI of the test's choice; docked when it has a parent.
class TestForm : public TyForm {
public:
    // The parent also decides the window flag. Qt::Widget embeds the form in its parent, while
    // Qt::Window would keep it a separate window even with one.
    explicit TestForm(int32_t DPI, QWidget *Parent = nullptr)
        : TyForm(Parent, Parent ? Qt::Widget : Qt::Window), _DPI(DPI) {}
    // The DPI is fixed for the form's lifetime. A test for a rescale passes the new DPI to the
    // manager, and this still reports the old one.
    int32_t getDPI() const override { return _DPI; }

private:
    int32_t _DPI;
};

// One filled square with a single colour is enough, since recolouring then has one place to show
// in the SVG text.
const QString Icon = QStringLiteral(
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><rect x='2' y='2' width='12' height='12' "
    "fill='#242424'/></svg>");

// Owner is the parent that frees the list, and it also decides where the walk over a form meets
// it. The size given here is just the kind; the width in pixels is set later by the manager.
TySVGImageListComponent *NewList(QObject *Owner, TySVGImageListImageSize Size, int Icons) {
    auto *List = new TySVGImageListComponent(Owner);
    for (int i = 0; i < Icons; ++i)
        List->AddSVG(Icon);
    List->TREE();
    List->setImageSize(Size);
    return List;
}

// Both the enabled and the disabled picture of each icon must be current; one stale picture makes
// the result false. A list without icons counts as rendered.
bool AllRendered(const TySVGImageList &List) {
    for (int32_t i = 0; i < List.getItems()->size(); ++i)
        if (!List.getEnabledUpToDate(i) || !List.getDisabledUpToDate(i))
            return false;
    return true;
}

} // namespace

TEST(ImageListManager, SizesScaleTheFontGlyphsButNotTheTreeSize) {
    struct {
        int32_t DPI, ColorBox, ListLarge, ListSmall, BarLarge, BarSmall;
    } Cases[] = {
        {96, 16, 32, 16, 28, 14},
        {144, 24, 48, 24, 42, 21},
        {192, 32, 64, 32, 56, 28},
    };
    for (const auto &Case : Cases) {
        // The second argument is the scaling step. At 144 DPI it turns the bar glyph of 14 into 21
        // and the large one of 28 into 42.
        const TyImageListSizes S = ImageListSizes(New<FakeFonts>(), [&](int32_t V) { return MulDiv(V, Case.DPI, 96); });
        EXPECT_EQ(S.ColorBox, Case.ColorBox) << Case.DPI;
        EXPECT_EQ(S.ListLarge, Case.ListLarge) << Case.DPI;
        EXPECT_EQ(S.ListSmall, Case.ListSmall) << Case.DPI;
        EXPECT_EQ(S.BarLarge, Case.BarLarge) << Case.DPI;
        EXPECT_EQ(S.BarSmall, Case.BarSmall) << Case.DPI;
        // The tree size is the content glyph of 18 at every DPI.
        EXPECT_EQ(S.Tree, 18) << Case.DPI;
        // The dialog glyph is also handed on unscaled, because lists of fixed size are scaled
        // later, by the control that owns them.
        EXPECT_EQ(S.FixedUnscaled, 16) << Case.DPI;
    }
}

TEST(ImageListManager, ListsOfAFormTakeTheSizeOfTheirKindAndDPI) {
    TestForm Form(144);
    // Two of the lists hang on this inner widget and one on the form, so the walk has to go below
    // the first level.
    auto *Owner = new QWidget(&Form);
    TySVGImageListComponent *Fixed = NewList(Owner, TySVGImageListImageSize::isFixed, 3);
    TySVGImageListComponent *Large = NewList(&Form, TySVGImageListImageSize::isLarge, 3);
    TySVGImageListComponent *Small = NewList(Owner, TySVGImageListImageSize::isSmall, 3);
    const Ref<IyImageListManager> Manager = New<CyImageListManager>(New<FakeFonts>());
    // The form's own DPI: a dialog-font glyph of 16 at 144 DPI is 24.
    Manager->AdjustImageListsOfForm(&Form);
    EXPECT_EQ(Fixed->getWidth(), 24);
    EXPECT_EQ(Fixed->getHeight(), 24);
    // Large and small lists use the bar font: 28 * 144 / 96 = 42 and 14 * 144 / 96 = 21.
    EXPECT_EQ(Large->getWidth(), 42);
    EXPECT_EQ(Small->getWidth(), 21);
    // While the form is being rescaled: the DPI it is going to.
    Manager->AdjustImageListsOfForm(&Form, 192);
    EXPECT_EQ(Large->getWidth(), 56);
    EXPECT_EQ(Small->getWidth(), 28);
    // Fixed lists scale by their owner control, which follows the form.
    EXPECT_EQ(Fixed->getWidth(), 24);
}

TEST(ImageListManager, ColourBoxSwatchesTakeTheDialogGlyphSizeOfTheDPI) {
    TestForm Form(144);
    // The box is placed one level down and brings its own image list, which the walk has to reach
    // through the box.
    auto *Box = new TColorBoxW(new QWidget(&Form));
    const Ref<IyImageListManager> Manager = New<CyImageListManager>(New<FakeFonts>());
    Manager->AdjustImageListsOfForm(&Form);
    EXPECT_EQ(Box->getImages()->getWidth(), 24);
    EXPECT_EQ(Box->getImages()->getHeight(), 24);
    // The swatches follow the DPI passed in, 16 * 192 / 96 = 32, unlike a fixed list, which would
    // stay at the form's 24.
    Manager->AdjustImageListsOfForm(&Form, 192);
    EXPECT_EQ(Box->getImages()->getWidth(), 32);
}

TEST(ImageListManager, DockedWindowsTakeTheirMainFormsDPI) {
    TestForm Main(144);
    auto *Area = new QWidget(&Main);
    // It claims 96 DPI for itself, but as a docked form it must be sized by the main form: 14 *
    // 144 / 96 = 21 and not 14.
    auto *Docked = new TestForm(96, Area);
    TySVGImageListComponent *DockedList = NewList(Docked, TySVGImageListImageSize::isSmall, 2);
    // A floating window below the main form is adjusted on its own.
    auto *Floating = new TestForm(96, nullptr);
    // Qt::Tool keeps it a window of its own although the main form is its parent. Being a child is
    // therefore not enough to count as docked.
    Floating->setParent(&Main, Qt::Tool);
    TySVGImageListComponent *FloatingList = NewList(Floating, TySVGImageListImageSize::isSmall, 2);
    const Ref<IyImageListManager> Manager = New<CyImageListManager>(New<FakeFonts>());
    Manager->AdjustImageListsOfForm(&Main);
    EXPECT_EQ(DockedList->getWidth(), 21);
    // 16 is the width of a list that was not adjusted. Sizing it at its own 96 DPI would have
    // given 14, and at the main form's DPI 21.
    EXPECT_EQ(FloatingList->getWidth(), 16);
    // The DPI passed in has to reach docked windows as well: 14 * 192 / 96 = 28.
    Manager->AdjustImageListsOfForm(&Main, 192);
    EXPECT_EQ(DockedList->getWidth(), 28);
}

TEST(ImageListManager, AFormWithoutListedKindsIsLeftAlone) {
    TestForm Form(144);
    auto *Edit = new QLineEdit(&Form);
    Edit->setGeometry(3, 4, 100, 20);
    // This image list is not of a kind the manager handles, so it keeps its 16 by 16 even at 144
    // DPI.
    auto *Fake = new TyFakeImageList(Edit);
    auto *Plain = new QObject(&Form);
    Plain->setObjectName(QStringLiteral("plain"));
    // The walk has to pass over an edit, a foreign list and a plain object without changing them.
    New<CyImageListManager>(New<FakeFonts>())->AdjustImageListsOfForm(&Form);
    EXPECT_EQ(Edit->geometry(), QRect(3, 4, 100, 20));
    EXPECT_EQ(Fake->getWidth(), 16);
    EXPECT_EQ(Fake->getHeight(), 16);
    EXPECT_EQ(Plain->objectName(), QStringLiteral("plain"));
}

TEST(ImageListManager, ListsOfMoreThanThirtyIconsAreRenderedAtOnce) {
    // The pairs of 30 and 31 pin the limit from both sides: 30 icons are still left to be rendered
    // when needed. A fixed list is rendered at once even with 2 icons.
    struct {
        TySVGImageListImageSize Size;
        int Icons;
        bool Rendered;
    } Cases[] = {
        {TySVGImageListImageSize::isSmall, 30, false}, {TySVGImageListImageSize::isSmall, 31, true},
        {TySVGImageListImageSize::isLarge, 30, false}, {TySVGImageListImageSize::isLarge, 31, true},
        {TySVGImageListImageSize::isFixed, 2, true},
    };
    for (const auto &Case : Cases) {
        // A new form and list for every case, so that pictures rendered for one case do not count
        // in the next.
        TestForm Form(96);
        TySVGImageListComponent *List = NewList(&Form, Case.Size, Case.Icons);
        New<CyImageListManager>(New<FakeFonts>())->AdjustImageListsOfForm(&Form);
        EXPECT_EQ(AllRendered(*List), Case.Rendered) << int(Case.Size) << " " << Case.Icons;
    }
}

TEST(ImageListManager, SwitchingThemesRecoloursTheIcons) {
    TestForm Form(96);
    // With 31 icons the list is past the limit for rendering at once, so its SVG copy is already
    // made when the colour is looked for.
    TySVGImageListComponent *Small = NewList(&Form, TySVGImageListImageSize::isSmall, 31);
    TySVGImageListComponent *Large = NewList(&Form, TySVGImageListImageSize::isLarge, 31);
    const Ref<IyImageListManager> Manager = New<CyImageListManager>(New<FakeFonts>());
    // The last row repeats the first, which shows that going back to light restores the colours.
    // In light mode small and large icons differ; in dark mode they share one colour.
    struct {
        bool Dark;
        const char *SmallEnabled, *SmallDisabled, *LargeEnabled;
    } Cases[] = {{false, "#4A4A4A", "#A0A0A0", "#606060"},
                 {true, "#CFCFCF", "#7A7A7A", "#CFCFCF"},
                 {false, "#4A4A4A", "#A0A0A0", "#606060"}};
    for (const auto &Case : Cases) {
        // The mode is switched before the lists are adjusted, because the adjusting picks the
        // colours from the theme then in force.
        ThemeMode Mode(Case.Dark);
        Manager->AdjustImageListsOfForm(&Form);
        EXPECT_EQ(Small->getEnabledColorSVG(), QLatin1String(Case.SmallEnabled)) << Case.Dark;
        EXPECT_EQ(Small->getDisabledColorSVG(), QLatin1String(Case.SmallDisabled)) << Case.Dark;
        EXPECT_EQ(Large->getEnabledColorSVG(), QLatin1String(Case.LargeEnabled)) << Case.Dark;
        // The rendered copy carries the new colour.
        EXPECT_TRUE(Small->getSVG(0).contains(QLatin1String(Case.SmallEnabled))) << Case.Dark;
    }
}

TEST(ImageListManagerDeathTest, AnImageSizeOutsideTheThreeIsAnAssertionFailure) {
    TySVGImageList List;
    List.AddSVG(Icon);
    // The enumeration has three values, so 3 has to be cast in.
    List.setImageSize(static_cast<TySVGImageListImageSize>(3));
    // The call ends the process, so the death test runs it in a child process and checks the exit
    // code and the message there.
    EXPECT_EXIT(CyImageListManager::AdjustSVGImageList(List, TyImageListSizes{}, 16),
                testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
}

TEST(ImageListManager, TabGlyphsComeFromTheWindowRendererOnceInstalled) {
    // The glyph source is shared by the whole process. Once the window renderer is installed, its
    // size follows the small glyph of the bar font.
    InstallPageControlGlyphs();
    EXPECT_EQ(PageControlGlyphs()->GetGlyphSize(), FontManager()->getSmallGlyphSizes(BarFontGUID));
    // Taking the renderer out brings back the built-in glyphs with their size of 16, and later
    // tests find the usual state.
    UninstallPageControlGlyphs();
    EXPECT_EQ(PageControlGlyphs()->GetGlyphSize(), 16);
}

// ---------------------------------------------------------------------------
// The tab control as a person sees it.

namespace {

// The event is sent straight to the widget and handled before the call returns, so a tab turns hot
// without a real pointer. No button is held, which makes it a hover and not a drag.
void MoveMouse(QWidget *W, QPoint P) {
    QMouseEvent Event(QEvent::MouseMove, QPointF(P), W->mapToGlobal(QPointF(P)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(W, &Event);
}

// Many pages, some unsaved, the mouse over one tab.
TPageControlW *NewTabs(QWidget *Host, int Top, bool Focused, TPageControlWTabPosition Position, int Count) {
    // Host becomes the parent and frees the control, so callers need not delete it.
    auto *Control = new TPageControlW(Host);
    Control->setGeometry(0, Top, 640, 70);
    Control->setTabsCloseable(true);
    Control->setTabsScrollable(true);
    Control->setTabPosition(Position);
    const QStringList Names = {"order.xml", "catalog.xsd", "transform.xsl", "notes.txt", "a-rather-long-name.xml",
                               "b.json",    "schema.rng"};
    for (int i = 0; i < Count; ++i) {
        auto *Page = new TPageW(Control);
        // The seven names repeat, so page 7 is again the first name.
        Page->setCaptionW(Names[i % Names.size()]);
        // Pages 1, 4, 7 and so on are unsaved. The active page chosen below, 4 or 1, is among them
        // in both cases.
        Page->setIsDirty(i % 3 == 1);
    }
    // Both choices need enough pages: more than six for active 4 and hot 5, otherwise at least
    // three for active 1 and hot 2.
    Control->setActivePageIndex(Count > 6 ? 4 : 1);
    Control->setActive(Focused);
    // The tab's area is asked for after the pages, position and active page are set, because it
    // depends on the final layout. The mouse goes to the middle of the tab's text.
    const TyRect Hot = Control->getPages(Count > 6 ? 5 : 2)->getArea(TPageAreaType::patTabText);
    MoveMouse(Control, QPoint((Hot.Left + Hot.Right) / 2, (Hot.Top + Hot.Bottom) / 2));
    return Control;
}

} // namespace

TEST(TabSheet, WritesTabControlsInLightAndDarkAsPNG) {
    InstallPageControlGlyphs();
    const QString Folder = TestBinPath("/../tabs");
    ASSERT_TRUE(QDir().mkpath(Folder));
    for (const bool Dark : {false, true}) {
        ThemeMode Mode(Dark);
        QWidget Host;
        // Four rows of 70 with three gaps of 8 make 304. The rows start 78 apart, and the last
        // one, at 234, ends exactly at the bottom.
        Host.resize(640, 4 * 70 + 3 * 8);
        TPageControlW *Rows[] = {
            NewTabs(&Host, 0, true, TPageControlWTabPosition::tpTop, 20),
            NewTabs(&Host, 78, false, TPageControlWTabPosition::tpTop, 20),
            NewTabs(&Host, 156, true, TPageControlWTabPosition::tpBottom, 20),
            NewTabs(&Host, 234, true, TPageControlWTabPosition::tpTop, 4),
        };
        // The short row carries icons.
        TySVGImageListComponent *Icons = NewList(&Host, TySVGImageListImageSize::isSmall, 1);
        // The icons are adjusted before they are handed to the row, so the row measures them at
        // their final size. No fonts are passed, unlike in the other tests.
        New<CyImageListManager>()->AdjustImageListsOfForm(&Host);
        Rows[3]->setImages(Icons);
        // Every second page gets the icon, so tabs with and without one stand side by side.
        for (int32_t i = 0; i < Rows[3]->getPageCount(); i += 2)
            Rows[3]->getPages(i)->setImageIndex(0);
        // The image part of a tab is as wide as a glyph with a margin of 2 on both sides.
        EXPECT_EQ(Rows[3]->getPages(0)->getAreaWidth(TPageAreaType::patTabImage),
                  2 + PageControlGlyphs()->GetGlyphSize() + 2);
        // Twenty tabs do not fit into 640 pixels and four do, so the sheet shows rows with and
        // without scroll buttons.
        ASSERT_TRUE(Rows[0]->getScrollButtonsVisible());
        ASSERT_FALSE(Rows[3]->getScrollButtonsVisible());
        QImage Image(Host.size(), QImage::Format_RGB32);
        // Magenta is no colour of the tabs, so a spot that was not painted stands out in the file.
        Image.fill(Qt::magenta);
        {
            // The inner block ends the painter before the image is saved and its pixels are read.
            QPainter Painter(&Image);
            for (TPageControlW *Row : Rows)
                Row->render(&Painter, Row->pos());
        }
        const QString Name = Folder + (Dark ? QStringLiteral("/tabs-dark.png") : QStringLiteral("/tabs-light.png"));
        ASSERT_TRUE(Image.save(Name));
        // Not blank: the tab row shows the theme's tab colours and glyph ink.
        std::set<QRgb> Colours;
        // The first row lies at the top left of the host, so its own height can be used directly
        // as image coordinates.
        for (int y = 0; y < Rows[0]->getTabsHeight(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                Colours.insert(Image.pixel(x, y));
        // The first row is the focused one, so its active tab has the focused colour. Both sides
        // are opaque values, as rgb() and a pixel of this image format carry full alpha, so they
        // compare exactly.
        EXPECT_TRUE(Colours.count(ToQColor(Theme().TabActiveFocusedBackground).rgb())) << Dark;
        EXPECT_TRUE(Colours.count(ToQColor(Theme().TabHotBackground).rgb())) << Dark;
        EXPECT_GT(Colours.size(), 8u) << Dark;
    }
    UninstallPageControlGlyphs();
}

TEST(ImageListManager, ActionToolbarsMakeTheirButtonsAnewAtTheNewSize) {
    TestForm Form(96);
    auto *Actions = new TActionManagerW(&Form);
    TySVGImageListComponent *Small = NewList(Actions, TySVGImageListImageSize::isSmall, 2);
    Actions->setImages(Small);
    auto *Toolbar = new TActionToolBarW(&Form);
    Toolbar->setActionManagerW(Actions);
    Toolbar->setActionClients({Actions->AddAction(QStringLiteral("&Save"), 0)});
    // The button is looked up anew on each call, because adjusting replaces the widget behind the
    // action and a stored pointer would go stale.
    const auto Button = [Toolbar] {
        return qobject_cast<TyToolbarButton *>(Toolbar->widgetForAction(Toolbar->actions().at(0)));
    };
    // A QPointer turns null when its object is destroyed, which is how the test sees that the old
    // button is gone.
    const QPointer<TyToolbarButton> Before = Button();
    const Ref<IyImageListManager> Manager = New<CyImageListManager>(New<FakeFonts>());
    Manager->AdjustImageListsOfForm(&Form);
    // Objects released with deleteLater are destroyed when this event is delivered. No event loop
    // runs here, so it is sent by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(Button(), nullptr);
    EXPECT_TRUE(Before.isNull());
    // The new button has the bar glyph size of 14 at 96 DPI.
    EXPECT_EQ(Button()->GetImageSize(), QSize(14, 14));
}

TEST(ImageListManager, ControlsOfHigherLibrariesGetTheirStepOnceTheListsHaveTheirSizes) {
    TestForm Form(144);
    auto *Owner = new QWidget(&Form);
    auto *Inner = new QWidget(Owner);
    TySVGImageListComponent *Small = NewList(Owner, TySVGImageListImageSize::isSmall, 3);
    auto *Docked = new TestForm(96, &Form);
    auto *InDocked = new QWidget(Docked);
    std::vector<QObject *> Met;
    // The hook is shared by the whole process and refers to local variables of this test, so it
    // has to be taken out again before they go out of scope.
    SetImageListsAdjustedHook([&](QObject *Component) {
        // The lists are sized before any step runs.
        EXPECT_EQ(Small->getWidth(), 21);
        Met.push_back(Component);
    });
    New<CyImageListManager>(New<FakeFonts>())->AdjustImageListsOfForm(&Form);
    SetImageListsAdjustedHook(nullptr);
    // Every component in the walk's order; the docked form is walked as a
    // form of its own, first; the lists themselves are no controls.
    EXPECT_EQ(Met, (std::vector<QObject *>{InDocked, Owner, Inner}));
    // With the hook cleared, a second walk over the same form must report nothing.
    Met.clear();
    New<CyImageListManager>(New<FakeFonts>())->AdjustImageListsOfForm(&Form);
    EXPECT_TRUE(Met.empty());
}
