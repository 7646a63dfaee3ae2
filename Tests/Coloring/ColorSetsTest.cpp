// The process-wide colour sets: XML, JSON, DTD, XPath categories, editor
// colour sets and the colour groups of the controls.
#include "ColoringTestSupport.h"

#include "Coloring/ColorManager_y.h"
#include "Coloring/DTDColoring_y.h"
#include "Coloring/EditorColoring_y.h"
#include "Coloring/GrammarColoring_y.h"
#include "Coloring/XPathColoring_y.h"
#include "Drawing/ThemeRenderer_y.h"

namespace {

// Reads the item from the current scheme at each call, so a comparison with it shows whether a set
// holds that same object.
Ref<IyColoringManagerItemMarkup> SchemeItem(const QString &Category, const QString &Name) {
    return ColoringCategoryItems(Category)->getItemMarkups(Name);
}

TColor Hex(const char *Text) { return HexToColor(QString::fromLatin1(Text)); }

} // namespace

using ColorSets = TyDefaultSchemeFixture;

// First each set must come back as the same object on repeated calls; then a scheme change with
// Invalidate must make the accessors give new objects, while the references taken before keep
// their old colours.
TEST_F(ColorSets, SetsAreSnapshotsUntilTheirReset) {
    const Ref<IyXMLColoring> xml = XMLColoring();
    const Ref<IyJSONColoring> json = JSONColoring();
    const Ref<IyXPathColoring> xpath = XPathColoring();
    const Ref<IyDTDColoring> dtd = DTDColoring();
    const Ref<IyEditorColoring> editor = EditorColoring();
    const Ref<IyGrammarColoring> css = GrammarColoring(QStringLiteral("CSS"));
    // There is one grammar set per name, so the same name gives the same set and another name a
    // different one.
    EXPECT_TRUE(css == GrammarColoring(QStringLiteral("CSS")));
    EXPECT_FALSE(css == GrammarColoring(QStringLiteral("Java")));
    EXPECT_TRUE(xml == XMLColoring());
    EXPECT_TRUE(json == JSONColoring());
    EXPECT_TRUE(xpath == XPathColoring());
    EXPECT_TRUE(dtd == DTDColoring());
    EXPECT_TRUE(editor == EditorColoring());
    // Kept from before the change, to compare with what the old set answers afterwards.
    const TColor oldText = xml->getText()->getForegroundColor();

    SetSchemeColor(QStringLiteral("XML"), QStringLiteral("Text"), QStringLiteral("foreground"),
                   QStringLiteral("#010203"));
    ColoringManager()->Invalidate(false);
    EXPECT_FALSE(xml == XMLColoring());
    EXPECT_FALSE(json == JSONColoring());
    EXPECT_FALSE(xpath == XPathColoring());
    EXPECT_FALSE(dtd == DTDColoring());
    EXPECT_FALSE(editor == EditorColoring());
    EXPECT_FALSE(css == GrammarColoring(QStringLiteral("CSS")));
    // The text form is red, green, blue, while a TColor has red in its lowest byte: #010203 reads
    // as 0x00030201.
    EXPECT_EQ(XMLColoring()->getText()->getForegroundColor(), 0x00030201u);
    EXPECT_EQ(xml->getText()->getForegroundColor(), oldText);
    // The XPath error colour is the XML text colour.
    EXPECT_TRUE(XPathColoring()->getError() == XMLColoring()->getText());
    // The Windows set is not among those that are reset, so a reference to it stays current.
    const Ref<IyEditorColoring> windows = EditorColoringWindows();
    InvalidateColoringSets();
    EXPECT_TRUE(windows == EditorColoringWindows());
}

TEST_F(ColorSets, CategoriesHoldTheNamedItems) {
    const Ref<IyXMLColoring> xml = XMLColoring();
    // These comparisons are by reference: the set hands out the category's own item, not a copy
    // with equal colours. A getter wired to the wrong name would fail here.
    EXPECT_TRUE(xml->getCDATAMarker() == SchemeItem("XML", "CDATA marker"));
    EXPECT_TRUE(xml->getStartTagNameWithPrefix() == SchemeItem("XML", "Start-tag name with prefix"));
    EXPECT_TRUE(xml->getXMLAttributeValue() == SchemeItem("XML", "XML attribute value"));
    EXPECT_EQ(xml->getEntity()->getName(), QStringLiteral("Entity"));
    EXPECT_TRUE(JSONColoring()->getSymbol() == SchemeItem("JSON", "Symbol"));
    EXPECT_TRUE(DTDColoring()->getENTITYDefinition() == SchemeItem("DTD", "ENTITY definition"));
    EXPECT_TRUE(XPathColoring()->getKey() == SchemeItem("XPath", "Key"));
    EXPECT_TRUE(XPathColoring()->getContextItem() == SchemeItem("XPath", "Context item"));
    for (const char *grammar : {"CSS", "HTML", "Java", "JavaScript"}) {
        const Ref<IyGrammarColoring> g = GrammarColoring(QString::fromLatin1(grammar));
        EXPECT_TRUE(g->getStringQuote() == SchemeItem(grammar, "String quote")) << grammar;
        // A name missing from the scheme would give the fallback item, whose background gives it
        // away.
        EXPECT_NE(g->getToken()->getBackgroundColor(), cFallbackItemBackground) << grammar;
    }
    // The factory scheme is complete: no item is the green-on-red fallback.
    for (int i = 0; i < xciCount; ++i)
        EXPECT_NE(SchemeItem("XML", cXMLColoringItemNames[i])->getBackgroundColor(), cFallbackItemBackground)
            << cXMLColoringItemNames[i];
    // Transparent colours stay transparent in the sets.
    EXPECT_EQ(xml->getText()->getBackgroundColor(), clNone);
}

TEST_F(ColorSets, JSONWrapperShowsJSONAsXML) {
    const Ref<IyXMLColoring> wrapper = XMLColoringJSONWrapper();
    // Under the wrapper, names without a prefix take the JSON string colour, and those with a
    // prefix keep the XML one.
    EXPECT_TRUE(wrapper->getStartTagNameWithoutPrefix() == JSONColoring()->getString_());
    EXPECT_TRUE(wrapper->getStartTagNameWithPrefix() == XMLColoring()->getStartTagNameWithPrefix());
    // End tags have no item in the wrapper: the getters return null, so a caller must test the
    // reference before using it.
    EXPECT_FALSE(wrapper->getEndTagMarker());
    EXPECT_FALSE(wrapper->getEndTagNameWithoutPrefix());
    const Ref<IyJSONColoring> json = JSONColoring();
    // Types 0 to 4 have their own item, and 7, which has none, takes the array colour. Higher bits
    // are ignored: 0x102 has the low byte 2 and gives the number colour, 256 has the low byte 0
    // and gives the array colour.
    const struct {
        int32_t DataType;
        Ref<IyColoringManagerItemMarkup> Expected;
    } cases[] = {{0, json->getArray_()},   {1, json->getLiteral()},   {2, json->getNumber()},
                 {3, json->getObject_()},  {4, json->getString_()},   {7, json->getArray_()},
                 {256, json->getArray_()}, {0x102, json->getNumber()}};
    for (const auto &c : cases)
        EXPECT_TRUE(wrapper->getJSONColor(c.DataType) == c.Expected) << c.DataType;
    // An XML document has no JSON data types: asking ends the process.
    EXPECT_EXIT(
        XMLColoring()->getJSONColor(2), [](int) { return true; }, "Assertion Failed");
}

TEST_F(ColorSets, EditorSetMixesUnfocusedHotAndInactiveColours) {
    // Pure black and white make the weight of each mix readable from the result. An empty text
    // stands for a transparent colour.
    SetSchemeColor("Editor", "Text", "background", "#FFFFFF");
    SetSchemeColor("Editor", "Text", "foreground", "#000000");
    SetSchemeColor("Editor", "Line", "background", "#000000");
    SetSchemeColor("Editor", "Selection", "background", "#000000");
    SetSchemeColor("Editor", "Selection inactive", "background", "");
    SetSchemeColor("Editor", "Indent guide", "background", "");
    ColoringManager()->Invalidate(false);
    const Ref<IyEditorColoring> e = EditorColoring();
    // Halfway between black and white. This mix gives 127 and the unfocused selection below gives
    // 128, so the two round differently, and the test holds both to their value.
    EXPECT_EQ(e->getLineHighlightUnfocused()->getBackgroundColor(), RGBColor(127, 127, 127));
    // Three quarters of the way to white: 255 * 3 / 4 is 191.25, cut to 191.
    EXPECT_EQ(e->getTextHot()->getBackgroundColor(), RGBColor(191, 191, 191));
    // Mixed because the inactive selection has no colour of its own here; the next test gives it
    // one and gets that item back unmixed.
    EXPECT_EQ(e->getSelectionUnfocused()->getBackgroundColor(), RGBColor(128, 128, 128));
    // Transparent parts take the normal background; the fades keep clNone.
    EXPECT_EQ(e->getIndentGuide()->getBackgroundColor(), RGBColor(255, 255, 255));
    const Ref<IyColoringManagerItemMarkup> clear = FixedItemMarkup(clNone, 0);
    EXPECT_EQ(e->FadeToUnfocused(clear)->getBackgroundColor(), clNone);
    EXPECT_EQ(e->FadeToVisualStudioCode(clear)->getBackgroundColor(), clNone);
    // The two scales run in opposite directions. On the 255 scale 0 is the pure foreground and 255
    // the pure background; on the percent scale 100 is the foreground and 0 the background.
    // Swapping one call for the other needs the value turned round as well.
    EXPECT_EQ(e->FadeForegroundAgainstBackground255(0), RGBColor(0, 0, 0));
    EXPECT_EQ(e->FadeForegroundAgainstBackground255(255), RGBColor(255, 255, 255));
    EXPECT_EQ(e->FadeForegroundAgainstBackground(100), RGBColor(0, 0, 0));
    EXPECT_EQ(e->FadeForegroundAgainstBackground(0), RGBColor(255, 255, 255));
    EXPECT_EQ(e->getTextDisabled()->getBackgroundColor(), clBtnFace);
}

TEST_F(ColorSets, EditorSetReplacesTransparentTextAndSelection) {
    SetSchemeColor("Editor", "Text", "background", "");
    SetSchemeColor("Editor", "Text", "foreground", "#102030");
    SetSchemeColor("Editor", "Selection", "background", "");
    SetSchemeColor("Editor", "Selection inactive", "background", "#445566");
    SetSchemeColor("Editor", "Caret", "foreground", "");
    ColoringManager()->Invalidate(false);
    const Ref<IyEditorColoring> e = EditorColoring();
    // Text needs a solid background, so a transparent one becomes the system's window colour.
    EXPECT_EQ(e->getTextNormal()->getBackgroundColor(), SystemColor(COLOR_WINDOW));
    // A transparent selection takes the text foreground as its background.
    EXPECT_EQ(e->getSelection()->getBackgroundColor(), HexToColor("#102030"));
    // An inactive selection with a colour of its own is handed out as the scheme's item, without
    // mixing.
    EXPECT_TRUE(e->getSelectionUnfocused() == SchemeItem("Editor", "Selection inactive"));
    // The caret has no such replacement, so its users must expect clNone.
    EXPECT_EQ(e->getCaretColor(), clNone);
}

TEST(EditorColoringWindows, NothingIsRedOnRed) {
    const Ref<IyEditorColoring> w = EditorColoringWindows();
    const Ref<IyColoringManagerItemMarkup> items[] = {
        w->getIndentGuide(),         w->getIndentGuideActive(),         w->getLineNumber(),
        w->getLineNumberUnfocused(), w->getLineNumberActive(),          w->getLineNumberActiveUnfocused(),
        w->getValidationError(),     w->getValidationErrorUnfocused(),  w->getValidationInfo(),
        w->getValidationWarning(),   w->getValidationWarningUnfocused()};
    for (const auto &item : items) {
        // 0x000000FF is pure red, as red is the lowest byte.
        EXPECT_NE(item->getBackgroundColor(), 0x000000FFu);
        EXPECT_NE(item->getForegroundColor(), 0x000000FFu);
        // Both are resolved first, because two different system colour constants can stand for the
        // same colour on screen.
        EXPECT_NE(ResolveSystemColor(item->getBackgroundColor()), ResolveSystemColor(item->getForegroundColor()));
    }
    // The caret line is a background only.
    EXPECT_EQ(w->getLineHighlightUnfocused()->getBackgroundColor(), SystemColor(COLOR_WINDOW));
    EXPECT_EQ(w->getSelection()->getBackgroundColor(), SystemColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(w->getTextNormal()->getForegroundColor(), clWindowText);
    EXPECT_EQ(w->getCaretColor(), clWindowText);
}

class ColorGroups : public TyDefaultSchemeFixture {
protected:
    // Replaces the fixture's own SetUp, which therefore has to be called by hand. The manager is
    // initialised first, so the fixture already works on an initialised one.
    void SetUp() override {
        InitializeColoringManager();
        TyDefaultSchemeFixture::SetUp();
    }
};

TEST_F(ColorGroups, GroupAFollowsTheThemeMode) {
    // Taken once and used across the change of scheme below: a group looks its colours up when
    // asked, unlike the colour sets, which are snapshots.
    const Ref<IyColorManagerGroup> a = ColorManager()->getGroups(TyColorGroup::colGroupA);
    EXPECT_EQ(a->getNormalBackgroundColor(), Hex("#FFFFFF"));
    EXPECT_EQ(a->getNormalTextColor(), Hex("#000000"));
    EXPECT_EQ(a->getHotBackgroundColor(), RGBColor(127, 187, 235));
    EXPECT_EQ(a->getDisabledBackgroundColor(), a->getBtnFaceColor());
    // Several colours of the group are shared by design, so a change to the button face also
    // reaches disabled and unfocused parts.
    EXPECT_EQ(a->getUnfocusedSelectionBackgroundColor(), a->getBtnFaceColor());
    EXPECT_EQ(a->getDisabledTextColor(), a->getBtnShadowColor());
    EXPECT_TRUE(a->getUseSelectionTextColor());

    ColoringManager()->Activate(QStringLiteral("Tarnwick Dark"));
    // The same group object answers with the dark record.
    EXPECT_EQ(a->getNormalBackgroundColor(), Hex("#2C2C2C"));
    EXPECT_EQ(a->getNormalTextColor(), Hex("#CFCFCF"));
    EXPECT_EQ(a->getHotBackgroundColor(), RGBColor(22, 82, 129));
}

TEST_F(ColorGroups, GroupBFollowsTheEditorSetAndSharesChrome) {
    const Ref<IyColorManagerGroup> a = ColorManager()->getGroups(TyColorGroup::colGroupA);
    const Ref<IyColorManagerGroup> b = ColorManager()->getGroups(TyColorGroup::colGroupB);
    EXPECT_FALSE(b->getUseSelectionTextColor());
    // One pass per scheme with the same two group objects, so a group that kept the colours of the
    // first scheme would fail in the second.
    for (const char *scheme : {"Tarnwick Light", "Tarnwick Dark"}) {
        ColoringManager()->Activate(QString::fromLatin1(scheme));
        EXPECT_EQ(b->getNormalBackgroundColor(), SchemeItem("Editor", "Text")->getBackgroundColor()) << scheme;
        // The editor set is fetched anew in each pass, since one held from before Activate would
        // still have the old selection.
        EXPECT_EQ(b->getFocusedSelectionBackgroundColor(), EditorColoring()->getSelection()->getBackgroundColor());
        // From here on the colours must match group A: controls of both groups share buttons,
        // frames and notifications even where their text areas differ.
        EXPECT_EQ(b->getBtnFaceColor(), a->getBtnFaceColor());
        EXPECT_EQ(b->getGrayTextColor(), a->getGrayTextColor());
        EXPECT_EQ(b->getWindowFrameColor(), a->getWindowFrameColor());
        EXPECT_EQ(b->getNotificationErrorTextColor(), a->getNotificationErrorTextColor());
        EXPECT_EQ(b->getWindowExplorerPressedBackgroundColor(), a->getWindowExplorerPressedBackgroundColor());
    }
}
