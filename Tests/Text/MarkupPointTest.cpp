// Positions and areas: their order, intervals and steps across line ends.
#include "TextTestSupport.h"

#include "MarkupTestSupport.h"
#include "Text/MarkupDocument_xT.h"
#include "Text/MarkupPoint_xT.h"

#include <gtest/gtest.h>

using namespace texttest;

namespace {

using markuptest::CL;
using markuptest::P;

// A real document over the text: points call back into it.
class TxFakeDocument : public TxMarkupDocument {
public:
    explicit TxFakeDocument(const QString &Text) { LoadText__PARALLEL__(nullptr, false, Text); }
};

} // namespace

TEST(MarkupPoint, CompareGivesTheDifferenceAndCompareSignOnlyItsSign) {
    // The line outranks the column. (5, 3) against (1, 4) gives the line difference 3 - 4 = -1,
    // although its column is greater; on the same line, (5, 4) against (2, 4) gives the column
    // difference 5 - 2 = 3.
    struct Case {
        int64_t C1, L1, C2, L2, Difference, Sign;
    } cases[] = {
        {5, 3, 1, 4, -1, -1}, {5, 4, 2, 4, 3, 1}, {2, 2, 2, 2, 0, 0}, {1, 9, 80, 2, 7, 1}, {1, 2, 9, 2, -8, -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TxMarkupPoint::Compare(P(c.C1, c.L1), P(c.C2, c.L2)), c.Difference);
        EXPECT_EQ(TxMarkupPoint::CompareSignOnly(P(c.C1, c.L1), P(c.C2, c.L2)), c.Sign);
    }
}

TEST(MarkupPoint, MinAndMaxReturnTheObjectsThemselves) {
    // Two equal points in separate objects: comparing addresses shows that on a tie Min returns
    // its first argument and Max its second.
    const Ref<IxMarkupPoint> a = P(4, 2), b = P(4, 2), c = P(1, 3);
    EXPECT_EQ(TxMarkupPoint::Min(a, b).get(), a.get());
    EXPECT_EQ(TxMarkupPoint::Max(a, b).get(), b.get());
    EXPECT_EQ(TxMarkupPoint::Min(c, a).get(), a.get());
    EXPECT_EQ(TxMarkupPoint::Max(a, c).get(), c.get());
}

TEST(MarkupPoint, PlacesAPointAgainstAnInterval) {
    // Expected is -1 before the interval, 0 inside and 1 after it. An excluded end counts as
    // outside on its own side. Where both ends are (4, 7), excluding just the first gives -1, but
    // excluding both gives 1.
    struct Case {
        int64_t C, L, C1, L1, C2, L2;
        bool Include1, Include2;
        int32_t Expected;
    } cases[] = {
        {1, 2, 1, 2, 5, 2, true, true, 0},  {1, 2, 1, 2, 5, 2, false, true, -1}, {5, 2, 1, 2, 5, 2, true, true, 0},
        {5, 2, 1, 2, 5, 2, true, false, 1}, {3, 2, 1, 2, 5, 2, false, false, 0}, {9, 1, 1, 2, 5, 2, true, true, -1},
        {1, 3, 1, 2, 5, 2, true, true, 1},  {4, 7, 4, 7, 4, 7, true, true, 0},   {4, 7, 4, 7, 4, 7, false, true, -1},
        {4, 7, 4, 7, 4, 7, true, false, 1}, {4, 7, 4, 7, 4, 7, false, false, 1},
    };
    for (const Case &c : cases) {
        // The second call swaps the ends but not the flags and expects the same result, so
        // Include1 belongs to the lower end, not to whichever end is passed first.
        EXPECT_EQ(TxMarkupPoint::CompareSignOnly(P(c.C, c.L), P(c.C1, c.L1), P(c.C2, c.L2), c.Include1, c.Include2),
                  c.Expected)
            << c.C << "," << c.L << " flags " << c.Include1 << c.Include2;
        // Either order of the ends.
        EXPECT_EQ(TxMarkupPoint::CompareSignOnly(P(c.C, c.L), P(c.C2, c.L2), P(c.C1, c.L1), c.Include1, c.Include2),
                  c.Expected);
    }
}

TEST(MarkupPoint, StepsTreatALineBreakAsOneStep) {
    Ref<TxFakeDocument> doc = New<TxFakeDocument>(QStringLiteral("ab\n\nxyz\nq"));
    EXPECT_FALSE(doc->CreateMarkupPoint(1, 1)->getPrev());
    EXPECT_FALSE(doc->CreateMarkupPoint(2, 4)->getNext());
    EXPECT_EQ(CL(doc->CreateMarkupPoint(4, 3)->getNext()), std::make_pair(int64_t(1), int64_t(4)));
    EXPECT_EQ(CL(doc->CreateMarkupPoint(1, 4)->getPrev()), std::make_pair(int64_t(4), int64_t(3)));
    EXPECT_EQ(CL(doc->CreateMarkupPoint(1, 3)->getPrev()), std::make_pair(int64_t(1), int64_t(2)));
    EXPECT_EQ(CL(doc->CreateMarkupPoint(2, 1)->getNext()), std::make_pair(int64_t(3), int64_t(1)));
    EXPECT_EQ(CL(doc->CreateMarkupPoint(2, 1)->getPrev()), std::make_pair(int64_t(1), int64_t(1)));
    const Ref<IxMarkupPoint> p = doc->CreateMarkupPoint(1, 5);
    EXPECT_EQ(CL(p->getMarkupPoint(-1, 0)), std::make_pair(int64_t(0), int64_t(5)));
    EXPECT_EQ(CL(p->Clone()), CL(p));
    EXPECT_EQ(p->getMarkupDocument().get(), static_cast<IxMarkupDocument *>(doc.get()));
    EXPECT_FALSE(P(1, 1)->getMarkupDocument());
    EXPECT_EQ(p->getPoint().X, 1);
    EXPECT_EQ(p->getPoint64().Y, 5);
    EXPECT_EQ(p->getLine(), 5);
    EXPECT_EQ(p->getLinepos(), 1);
}

TEST(MarkupArea, OrdersItsPointsAndKnowsWhenItIsEmpty) {
    const Ref<IxMarkupPoint> a = P(7, 2), b = P(3, 1);
    // The later point is passed first; the area must sort the two and hand back the same objects,
    // not copies.
    const Ref<IxMarkupArea> area = TxMarkupArea::Create(a, b);
    EXPECT_EQ(area->getMPMin().get(), b.get());
    EXPECT_EQ(area->getMPMax().get(), a.get());
    EXPECT_FALSE(area->getIsEmpty());
    EXPECT_TRUE(TxMarkupArea::Create(a, a)->getIsEmpty());
}
