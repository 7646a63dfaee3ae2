// Text ranges, node positions, XML addresses and XML locations.
#include "XML/Location_y.h"
#include "XML/XMLAddress_y.h"
#include "XML/XMLLocation_y.h"

#include <gtest/gtest.h>

namespace {

// Checks how XML positions, text ranges, addresses and locations are stored, printed and ordered.
// Each test builds small objects with New and then reads their getters, their getToStr form or the
// sign of CompareToObject. Comparisons go through IyObject, so objects of different kinds can meet
// in one call. List turns literal numbers into the path that an XML address is built from.
Ref<IyFastIntegerList> List(std::vector<int32_t> Values) { return New<CyFastIntegerList>(Values); }

TEST(NodePositions, TextForms) {
    EXPECT_EQ(New<CyXMLMoodyPint>(3, 7, -1)->getToStr(), QStringLiteral("3:7:-1"));
    EXPECT_EQ(New<CyXMLMoodyLocation>(3, 7)->getToStr(), QStringLiteral("3:7"));
    EXPECT_EQ(New<CyXMLMoodyLocationNoText>(12, 5)->getToStr(), QStringLiteral("12:5"));
}

TEST(NodePositions, PintsSortByLineThenPositionThenRound) {
    // Each neighbour pair is decided by a different key: the round (-1 before 1), then the
    // position (7 before 8 although the round falls), then the line (3 before 4 although the
    // position falls from 8 to 1).
    const std::vector<Ref<IyObject>> ordered = {New<CyXMLMoodyPint>(3, 7, -1), New<CyXMLMoodyPint>(3, 7, 1),
                                                New<CyXMLMoodyPint>(3, 8, -1), New<CyXMLMoodyPint>(4, 1, 1)};
    for (size_t i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_LT(ordered[i]->CompareToObject(ordered[i + 1]), 0) << i;
        // The reverse comparison must flip its sign, or a sort could not rely on the order.
        EXPECT_GT(ordered[i + 1]->CompareToObject(ordered[i]), 0) << i;
    }
    EXPECT_TRUE(New<CyXMLMoodyPint>(3, 7, 1)->IsSameAsObject(New<CyXMLMoodyPint>(3, 7, 1)));
}

TEST(NodePositions, OtherKindsAndEmptyReferencesFallBackToIdentity) {
    const Ref<IyObject> location = New<CyXMLMoodyLocation>(3, 7);
    const Ref<IyObject> noText = New<CyXMLMoodyLocationNoText>(3, 7);
    // Both objects hold 3:7, so just their kind differs. Which kind comes first is left open; the
    // result must be nonzero and exactly negated when the sides are swapped.
    EXPECT_NE(location->CompareToObject(noText), 0);
    EXPECT_EQ(location->CompareToObject(noText), -noText->CompareToObject(location));
    EXPECT_NE(location->CompareToObject(nullptr), 0);
    EXPECT_TRUE(location->IsSameAsObject(New<CyXMLMoodyLocation>(3, 7)));
}

TEST(TextRanges, KeepTheirNumbersAsGiven) {
    TyLocation record;
    record.Line = 2;
    record.Linepos = 4;
    record.Line2 = 2;
    record.Linepos2 = 9;
    const Ref<IyLocation> l = New<CyLocation>(record);
    EXPECT_EQ(l->getLine(), 2);
    EXPECT_EQ(l->getLinepos(), 4);
    EXPECT_EQ(l->getLine2(), 2);
    EXPECT_EQ(l->getLinepos2(), 9);
    // A range whose end precedes its start is neither swapped nor refused.
    const Ref<IyLocation> reversed = New<CyLocation>(9, 9, 1, 1);
    EXPECT_EQ(reversed->getLine(), 9);
    EXPECT_EQ(reversed->getLine2(), 1);
}

TEST(XMLAddresses, TextForms) {
    EXPECT_EQ(New<CyXMLAddress>(List({1, 3, 2}), false, false, false)->getToStr(), QStringLiteral("1, 3, 2 (no text)"));
    EXPECT_EQ(New<CyXMLAddress>(List({1, 3, 2}), false, true, false)->getToStr(), QStringLiteral("1, 3, 2 (text)"));
    // With the whitespace flag the last number of the path rises by one, so 1, 3, 2 prints as 1,
    // 3, 3.
    EXPECT_EQ(New<CyXMLAddress>(List({1, 3, 2}), false, true, true)->getToStr(),
              QStringLiteral("1, 3, 3 (text whitespace only)"));
    EXPECT_EQ(New<CyXMLAddress>(List({}), false, false, false)->getToStr(), QStringLiteral(" (no text)"));
    // The typed null reference selects the constructor taking a Saxon location, and a null one
    // gives the same text as an empty path.
    EXPECT_EQ(New<CyXMLAddress>(Ref<IyXMLSaxonLocation>())->getToStr(), QStringLiteral(" (no text)"));
}

TEST(XMLAddresses, WhitespaceOnlyLeavesTheCallersListAlone) {
    const Ref<IyFastIntegerList> path = List({1, 3, 2});
    const Ref<IyXMLAddress> a = New<CyXMLAddress>(path, true, true, true);
    // The raise from 2 to 3 happens in the address's own list, because the caller may go on using
    // the path.
    EXPECT_EQ(path->getValues(2), 2);
    EXPECT_EQ(a->getAddress()->getValues(2), 3);
    // Creating a second address from the same list raises it once, not twice.
    EXPECT_EQ(New<CyXMLAddress>(path, true, true, true)->getAddress()->getValues(2), 3);
    // An empty path has no last number to raise, so it stays empty while the text still shows the
    // flag.
    const Ref<IyXMLAddress> empty = New<CyXMLAddress>(List({}), true, true, true);
    EXPECT_EQ(empty->getAddress()->getCount(), 0);
    EXPECT_EQ(empty->getToStr(), QStringLiteral(" (text whitespace only)"));
    // Without the flag the list is held by reference, as given.
    EXPECT_EQ(New<CyXMLAddress>(path, false, false, false)->getAddress().get(), path.get());
}

TEST(XMLLocations, ConstructorsLeaveWhatTheyAreNotGivenUnknown) {
    const Ref<IyXMLLocation> urlOnly = New<CyXMLLocation>(QStringLiteral("file:///a.xml"));
    // Unknown numbers are -1, not 0, in all five number fields.
    for (int32_t v :
         {urlOnly->getLine(), urlOnly->getLinepos(), urlOnly->getLine2(), urlOnly->getLinepos2(), urlOnly->getOffset()})
        EXPECT_EQ(v, -1);
    EXPECT_FALSE(urlOnly->getXMLAddressWithText());
    EXPECT_EQ(urlOnly->getXPath(), QString());

    const Ref<IyXMLLocation> start = New<CyXMLLocation>(QStringLiteral("a.xml"), 12, 3);
    EXPECT_EQ(start->getLine(), 12);
    EXPECT_EQ(start->getLinepos(), 3);
    EXPECT_EQ(start->getLine2(), -1);
    EXPECT_EQ(start->getOffset(), -1);

    const Ref<IyXMLAddress> address = New<CyXMLAddress>(List({1}), false, false, false);
    // The five numbers are line, position, end line, end position and offset, in that order.
    const Ref<IyXMLLocation> all = New<CyXMLLocation>(QStringLiteral("a.xml"), 1, 2, 3, 4, 5, address,
                                                      QStringLiteral("/a"));
    EXPECT_EQ(all->getOffset(), 5);
    EXPECT_EQ(all->getXMLAddressWithText().get(), address.get());
    EXPECT_EQ(all->getXPath(), QStringLiteral("/a"));

    const Ref<IyURL> url = New<CyURL>(QStringLiteral("file:///tmp/b.xml"));
    const Ref<IyXMLLocation> fromURL = New<CyXMLLocation>(url, 7, 8, 9, 10);
    EXPECT_EQ(fromURL->getURL(), url->getToStr());
    EXPECT_EQ(fromURL->getOffset(), -1);
}

TEST(XMLLocations, OrderByURLThenLineThenPosition) {
    // The end position is fixed at -1, and the result is an IyObject so that it can stand on
    // either side of CompareToObject.
    const auto at = [](const char *URL, int32_t Line, int32_t Linepos, int32_t Line2 = -1, int32_t Offset = -1) {
        return Ref<IyObject>(New<CyXMLLocation>(QString::fromUtf8(URL), Line, Linepos, Line2, -1, Offset));
    };
    // End line (5 and 8) and offset (10 and 99) differ, yet the result is 0: they take no part in
    // the order.
    EXPECT_EQ(at("a.xml", 2, 3, 5, 10)->CompareToObject(at("a.xml", 2, 3, 8, 99)), 0);
    EXPECT_LT(at("A.xml", 9, 9)->CompareToObject(at("a.xml", 1, 1)), 0);
    EXPECT_LT(at("a.xml", -1, 5)->CompareToObject(at("a.xml", 1, 1)), 0);
    EXPECT_LT(at("a.xml", 2, 3)->CompareToObject(at("a.xml", 2, 4)), 0);
    EXPECT_NE(at("a.xml", 2, 3)->CompareToObject(New<CyXMLMoodyLocation>(2, 3)), 0);

    const Ref<IyXMLLocation> moved = New<CyXMLLocation>(QStringLiteral("a.xml"), 2, 3);
    // The order follows the current line, so a location changed while it sits in a sorted list may
    // no longer be in its place.
    moved->setLine(7);
    EXPECT_GT(moved->CompareToObject(at("a.xml", 6, 9)), 0);
    EXPECT_LT(moved->CompareToObject(at("a.xml", 8, 1)), 0);
}

TEST(XMLLocations, PlaceholderURLs) {
    EXPECT_EQ(PlaceholderFileURL()->getToStr(), QStringLiteral("file:///C:/----.---"));
    EXPECT_EQ(PlaceholderFolderURL()->getToStr(), QStringLiteral("file:///C:/----/"));
    // Both calls must return the same object, so callers share one instance.
    EXPECT_EQ(PlaceholderFileURL().get(), PlaceholderFileURL().get());
}

} // namespace
