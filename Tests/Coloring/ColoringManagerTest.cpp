// The colouring manager: categories and item markups of a scheme, the
// fallback items, activation and the dark mode.
#include "ColoringTestSupport.h"

#include "Drawing/ThemeRenderer_y.h"

namespace {

// Builds new categories from the test scheme at each call, so no cached item passes from one test
// to another. The categories are released on return, and the items have to go on working without
// that reference.
Ref<IyColoringManagerItemMarkups> EdgeItems(const QString &Category = QStringLiteral("Sample")) {
    const Ref<IyColoringManagerCategories> categories = New<CyColoringManagerCategories>(
        SchemeCategories(ColoringTestData(QStringLiteral("Scheme/Edge.xml"))));
    return categories->getCategories(Category)->getItemMarkups();
}

// Green text on red, checked both as numbers and as text: red is 0x000000FF and green 0x0000FF00.
// The item keeps the name that was asked for, which tells a reader of the screen or the log
// nothing less than a real item would.
void ExpectFallback(const Ref<IyColoringManagerItemMarkup> &Markup, const QString &Name) {
    EXPECT_EQ(Markup->getName(), Name);
    EXPECT_EQ(Markup->getBackgroundColor(), 0x000000FFu);
    EXPECT_EQ(Markup->getForegroundColor(), 0x0000FF00u);
    EXPECT_EQ(Markup->getBackground(), QStringLiteral("#FF0000"));
    EXPECT_EQ(Markup->getForeground(), QStringLiteral("#00FF00"));
}

} // namespace

TEST(ColoringManagerItems, ReadsColoursAndCachesEachName) {
    const Ref<IyColoringManagerItemMarkups> items = EdgeItems();
    const Ref<IyColoringManagerItemMarkup> plain = items->getItemMarkups(QStringLiteral("Plain"));
    EXPECT_EQ(plain->getName(), QStringLiteral("Plain"));
    EXPECT_EQ(plain->getBackgroundColor(), 0x000000FFu);
    EXPECT_EQ(plain->getForegroundColor(), 0x0000FF00u);
    // The second request must give the same object, not an equal one, because the colour sets
    // compare items by reference.
    EXPECT_TRUE(plain == items->getItemMarkups(QStringLiteral("Plain")));

    const Ref<IyColoringManagerItemMarkup> transparent = items->getItemMarkups(QStringLiteral("Transparent"));
    EXPECT_EQ(transparent->getBackground(), QString());
    // An absent colour is the empty text in the one form and clNone in the other.
    EXPECT_EQ(transparent->getBackgroundColor(), clNone);
    // The bytes are in the order blue, green, red, so this is #102030.
    EXPECT_EQ(transparent->getForegroundColor(), 0x00302010u);

    // "NO COLOR" is a colour of its own, not transparency; "$" is the value itself.
    const Ref<IyColoringManagerItemMarkup> noColor = items->getItemMarkups(QStringLiteral("No color"));
    EXPECT_EQ(noColor->getBackgroundColor(), 0xFF000000u);
    EXPECT_EQ(noColor->getForegroundColor(), 0x0000FF00u);
}

TEST(ColoringManagerItems, BrokenOrMissingItemsTakeGreenOnRed) {
    const Ref<IyColoringManagerItemMarkups> items = EdgeItems();
    // However an item fails to give its colours, the result is the same fallback under its own
    // name.
    struct {
        const char *Name;
    } cases[] = {{"Absent"}, {"Bad digits"}, {"No foreground"}, {"Say \"hi\""}, {"Foreign"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<IyColoringManagerItemMarkup> markup = items->getItemMarkups(QString::fromUtf8(c.Name));
        ExpectFallback(markup, QString::fromUtf8(c.Name));
        // The fallback is cached like a good item, so asking again gives the same object.
        EXPECT_TRUE(markup == items->getItemMarkups(QString::fromUtf8(c.Name)));
    }
}

TEST(ColoringManagerItems, MissingCategoryOrSchemeGivesFallbackItemsNotACrash) {
    ExpectFallback(EdgeItems(QStringLiteral("Nowhere"))->getItemMarkups(QStringLiteral("Text")),
                   QStringLiteral("Text"));
    // A category that is there but has no items ends the same way as one that is missing.
    ExpectFallback(EdgeItems(QStringLiteral("Empty"))->getItemMarkups(QStringLiteral("Text")), QStringLiteral("Text"));
    // With no scheme at all, a category is still made for any name and cached under it, so callers
    // need no null check along the chain.
    const Ref<IyColoringManagerCategories> none = New<CyColoringManagerCategories>(nullptr);
    const Ref<IyColoringManagerCategory> category = none->getCategories(QStringLiteral("XML"));
    EXPECT_EQ(category->getName(), QStringLiteral("XML"));
    EXPECT_TRUE(category == none->getCategories(QStringLiteral("XML")));
    ExpectFallback(category->getItemMarkups()->getItemMarkups(QStringLiteral("Text")), QStringLiteral("Text"));
    // A manager that never read a scheme answers all the same.
    const Ref<IyColoringManager> fresh = New<CyColoringManager>();
    ExpectFallback(fresh->getCategories()
                       ->getCategories(QStringLiteral("Editor"))
                       ->getItemMarkups()
                       ->getItemMarkups(QStringLiteral("Text")),
                   QStringLiteral("Text"));
    EXPECT_FALSE(fresh->getDarkMode());
}

TEST(ColoringManagerItems, ReplaceTransparentColorsFillsOnlyNoColour) {
    const Ref<IyColoringManagerItemMarkups> items = EdgeItems();
    const Ref<IyColoringManager> manager = New<CyColoringManager>();
    const TColor window = SystemColor(COLOR_WINDOW);
    // The result has the window colour as its background and keeps the name and foreground of the
    // item it came from.
    const Ref<IyColoringManagerItemMarkup> replaced = manager->ReplaceTransparentColors(
        items->getItemMarkups(QStringLiteral("Transparent")), window);
    EXPECT_EQ(replaced->getName(), QStringLiteral("Transparent"));
    EXPECT_EQ(replaced->getBackgroundColor(), window);
    EXPECT_EQ(replaced->getForegroundColor(), 0x00302010u);
    // Here clNone is what counts as transparent. NO COLOR reads as 0xFF000000, a different value,
    // so the item keeps both its number and its text.
    const Ref<IyColoringManagerItemMarkup> kept = manager->ReplaceTransparentColors(
        items->getItemMarkups(QStringLiteral("No color")), window);
    EXPECT_EQ(kept->getBackgroundColor(), 0xFF000000u);
    EXPECT_EQ(kept->getBackground(), QStringLiteral("NO COLOR"));
}

// The way back from numbers to text: clNone gives the empty text, and the channels 12, 34, 56 come
// out in that order although red is the lowest byte of the number.
TEST(ColoringManagerItems, FixedItemsWriteTheirColoursAsText) {
    const Ref<IyColoringManagerItemMarkup> fixed = New<CyColoringManagerItemMarkupFixed>(QString(), clNone,
                                                                                         RGBColor(0x12, 0x34, 0x56));
    EXPECT_EQ(fixed->getBackground(), QString());
    EXPECT_EQ(fixed->getForeground(), QStringLiteral("#123456"));
}

using ColoringManagerActivation = TyDefaultSchemeFixture;

TEST_F(ColoringManagerActivation, ActivateRecordsTheSchemeAndSetsDarkMode) {
    const Ref<IyColoringManager> manager = ColoringManager();
    // The node belongs to the open preferences document and is held through the whole test, so its
    // text shows what each Activate wrote there.
    const Ref<IyDOMNode> active = Settings()
                                      ->Open(QStringLiteral("Preferences.xml"), false)
                                      ->Open(QStringLiteral("/TN:preferences/TN:themes/TN:active"));
    EXPECT_EQ(manager->getScheme()->getName(), QStringLiteral("Tarnwick Light"));
    EXPECT_FALSE(manager->getDarkMode());

    manager->Activate(QStringLiteral("Tarnwick Dark"));
    EXPECT_EQ(manager->getScheme()->getName(), QStringLiteral("Tarnwick Dark"));
    EXPECT_EQ(active->getText(), QStringLiteral("Tarnwick Dark"));
    EXPECT_TRUE(manager->getDarkMode());

    // An unknown name falls back to the light scheme, and the preferences record the scheme in
    // use, not the one asked for.
    manager->Activate(QStringLiteral("No Such Scheme"));
    EXPECT_EQ(manager->getScheme()->getName(), QStringLiteral("Tarnwick Light"));
    EXPECT_EQ(active->getText(), QStringLiteral("Tarnwick Light"));
}

TEST_F(ColoringManagerActivation, InvalidateRereadsTheOpenCopyAndResetRestoresFactory) {
    const Ref<IyColoringManager> manager = ColoringManager();
    // Walks from the manager down at each call, because an item or category held from before
    // Invalidate would go on giving the old colours.
    const auto text = [&] {
        return manager->getCategories()
            ->getCategories(QStringLiteral("Editor"))
            ->getItemMarkups()
            ->getItemMarkups(QStringLiteral("Text"));
    };
    const Ref<IyColoringManagerItemMarkup> before = text();
    EXPECT_TRUE(before == text());
    SetSchemeColor(QStringLiteral("Editor"), QStringLiteral("Text"), QStringLiteral("background"),
                   QStringLiteral("#000000"));
    EXPECT_TRUE(before == text()); // cached until Invalidate
    manager->Invalidate(false);
    // The light scheme is still the active one, yet a black editor background turns dark mode on:
    // the mode follows this colour, not the scheme's name.
    EXPECT_EQ(text()->getBackgroundColor(), 0u);
    EXPECT_TRUE(manager->getDarkMode());
    EXPECT_NE(before->getBackgroundColor(), 0u); // an old holder keeps its colours
    // With true the edited copy is dropped and the factory colours are read again; with false, as
    // above, the edit counts.
    manager->Invalidate(true);
    // Compared by colour, as the item from before the reset is a separate holder.
    EXPECT_EQ(text()->getBackgroundColor(), before->getBackgroundColor());
}

TEST_F(ColoringManagerActivation, DarkModeReachesTheThemeRenderer) {
    // The renderer is a separate object, so this test initialises the manager first and then
    // checks that the mode arrives there in both directions.
    InitializeColoringManager();
    ColoringManager()->Activate(QStringLiteral("Tarnwick Dark"));
    EXPECT_TRUE(ThemeRenderer()->getDarkMode());
    ColoringManager()->Activate(QStringLiteral("Tarnwick Light"));
    EXPECT_FALSE(ThemeRenderer()->getDarkMode());
}

TEST(ColoringManagerFailures, NoSchemeAtAllWarnsWithFolderAndFallsBack) {
    const TyThemesFolder folder({});
    // Has to exist before Activate, so that the warning lands in its list.
    TyMessageCollector messages;
    // The scheme list points at a folder that does not exist, so there is not even a light scheme
    // to fall back on.
    const Ref<IyColoringManager> manager = New<CyColoringManager>(
        Ref<IySchemes>(New<CySchemes>(folder.Path() + QStringLiteral("/gone"))));
    EXPECT_NO_THROW(manager->Activate(QStringLiteral("Tarnwick Light")));
    ASSERT_EQ(messages.Texts.size(), 1);
    // The message has to tell the user where schemes are looked for, as a path without the closing
    // delimiter.
    EXPECT_TRUE(messages.Texts[0].contains(AppPathSettingsThemes(TyTrailingDelimiter::tdExclude)));
    EXPECT_TRUE(messages.Texts[0].contains(QStringLiteral("fallback colours")));
    // The scheme stays null, so code that asks for its name must check first; the categories
    // answer with fallback items all the same.
    EXPECT_FALSE(manager->getScheme());
    ExpectFallback(manager->getCategories()
                       ->getCategories(QStringLiteral("XML"))
                       ->getItemMarkups()
                       ->getItemMarkups(QStringLiteral("Text")),
                   QStringLiteral("Text"));
}

TEST(ColoringManagerFailures, SchemeThatStoppedLoadingKeepsTheCurrentOne) {
    const TyThemesFolder folder({QStringLiteral("Tarnwick Light.xml"), QStringLiteral("Zinc.xml")});
    // Made while both files are sound, so Zinc stays in the list after its file breaks and the
    // failure comes when it is loaded.
    const Ref<IySchemes> schemes = New<CySchemes>(folder.Path());
    ASSERT_EQ(schemes->getCount(), 2);
    const Ref<IyColoringManager> manager = New<CyColoringManager>(schemes);
    manager->Activate(QStringLiteral("Tarnwick Light"));
    ASSERT_TRUE(manager->getScheme());
    // Kept to show by reference that a failed load replaces nothing.
    const Ref<IyColoringManagerCategories> categories = manager->getCategories();

    // The file breaks after the list was made.
    QFile zinc(folder.Path() + QStringLiteral("/Zinc.xml"));
    ASSERT_TRUE(zinc.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // An unfinished tag, which no XML parser accepts; closing the file writes it out before
    // Activate reads it.
    zinc.write("<colors");
    zinc.close();
    TyMessageCollector messages;
    EXPECT_NO_THROW(manager->Activate(QStringLiteral("Zinc")));
    // One message per failed load and no exception.
    EXPECT_EQ(messages.Texts.size(), 1);
    EXPECT_EQ(manager->getScheme()->getName(), QStringLiteral("Tarnwick Light"));
    EXPECT_TRUE(categories == manager->getCategories());

    // A reset to the factory copy of a file broken since keeps the colours too.
    QFile light(folder.Path() + QStringLiteral("/Tarnwick Light.xml"));
    // Truncating on open leaves the file empty, so nothing needs to be written.
    ASSERT_TRUE(light.open(QIODevice::WriteOnly | QIODevice::Truncate));
    light.close();
    EXPECT_NO_THROW(manager->Invalidate(true));
    // The collector still holds the first message, so the failed reset brings the total to two.
    EXPECT_EQ(messages.Texts.size(), 2);
    EXPECT_TRUE(categories == manager->getCategories());
}
