// The page history: activation, removal, going back and forward, and the
// order in which it lists the pages.
#include "Controls/PageHistory_y.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Joins the page identifiers in index order without a separator. The tests use one-letter
// identifiers, so three pages read as a string such as "CBA".
QString Listed(const Ref<IyPageHistory> &History) {
    QString Text;
    for (int32_t i = 0; i < History->getCount(); ++i)
        Text += History->getPageGUIDs(i);
    return Text;
}

} // namespace

// Each case replays its steps on a new history. The expected order starts with the active page,
// then the pages ahead, then the pages behind, nearest first in both groups: A, B, C, back twice
// and forward once leaves B active, C ahead and A behind, so BCA.
TEST(PageHistory, StepsGiveActivePageMovesAndOrder) {
    using Step = std::function<void(IyPageHistory &)>;
    // Only the pointer is captured. The steps are given string literals, which outlive the table
    // and its delayed calls.
    auto Act = [](const char *G) { return Step([G](IyPageHistory &H) { H.Activate(QString::fromLatin1(G)); }); };
    auto Rem = [](const char *G) { return Step([G](IyPageHistory &H) { H.Remove(QString::fromLatin1(G)); }); };
    const Step Prev = [](IyPageHistory &H) { H.MovePrev(); };
    const Step Next = [](IyPageHistory &H) { H.MoveNext(); };
    struct {
        const char *Name;
        std::vector<Step> Steps;
        const char *Active;
        bool CanPrev, CanNext;
        const char *Order;
    } Cases[] = {
        {"new", {}, "", false, false, ""},
        {"one activation", {Act("A")}, "A", false, false, "A"},
        {"three activations", {Act("A"), Act("B"), Act("C")}, "C", true, false, "CBA"},
        {"activating the active page again", {Act("A"), Act("B"), Act("B")}, "B", true, false, "BA"},
        {"back twice", {Act("A"), Act("B"), Act("C"), Prev, Prev}, "A", false, true, "ABC"},
        {"back and forward again", {Act("A"), Act("B"), Prev, Next}, "B", true, false, "BA"},
        {"back twice, forward once", {Act("A"), Act("B"), Act("C"), Prev, Prev, Next}, "B", true, true, "BCA"},
        {"a back page activated leaves the back list",
         {Act("A"), Act("B"), Act("C"), Act("A")},
         "A",
         true,
         false,
         "ACB"},
        {"removing the active page makes the nearest forward page active",
         {Act("A"), Act("B"), Act("C"), Prev, Prev, Rem("A")},
         "B",
         false,
         true,
         "BC"},
        {"removing a back page", {Act("A"), Act("B"), Act("C"), Rem("B")}, "C", true, false, "CA"},
        {"removing the only page", {Act("A"), Rem("A")}, "", false, false, ""},
        {"moves outside their conditions do nothing", {Act("A"), Prev, Next}, "A", false, false, "A"},
        {"back twice, forward, then a new page",
         {Act("A"), Act("B"), Act("C"), Prev, Prev, Next, Act("D")},
         "D",
         true,
         false,
         "DBCA"},
    };
    for (const auto &Case : Cases) {
        const Ref<IyPageHistory> History = New<CyPageHistory>();
        for (const Step &S : Case.Steps)
            S(*History);
        EXPECT_EQ(History->getActivePageGUID(), QString::fromLatin1(Case.Active)) << Case.Name;
        EXPECT_EQ(History->getCanMovePrev(), Case.CanPrev) << Case.Name;
        EXPECT_EQ(History->getCanMoveNext(), Case.CanNext) << Case.Name;
        EXPECT_EQ(Listed(History), QString::fromLatin1(Case.Order)) << Case.Name;
        // The length serves as the count because every identifier is one letter: "DBCA" expects 4
        // pages, and the empty string expects none.
        EXPECT_EQ(History->getCount(), int32_t(qstrlen(Case.Order))) << Case.Name;
    }
}

// Back from D goes to B, then C, then A: the pages in the order shown.
TEST(PageHistory, GoingBackAfterANewPageRetracesTheShownOrder) {
    const Ref<IyPageHistory> History = New<CyPageHistory>();
    for (const char *G : {"A", "B", "C"})
        History->Activate(QString::fromLatin1(G));
    History->MovePrev();
    History->MovePrev();
    History->MoveNext();
    // At this point B is active, A is behind it and C ahead. Activating D empties the forward side
    // without losing C, which goes behind D between B and A.
    History->Activate(QStringLiteral("D"));
    QString Back;
    // Each move must use up one back page, otherwise this loop would not end; here it runs three
    // times.
    while (History->getCanMovePrev()) {
        History->MovePrev();
        Back += History->getActivePageGUID();
    }
    EXPECT_EQ(Back, QStringLiteral("BCA"));
}

TEST(PageHistory, IndexesOutsideTheListGiveNoPage) {
    const Ref<IyPageHistory> History = New<CyPageHistory>();
    History->Activate(QStringLiteral("A"));
    // One page makes 0 the only valid index, so -1 and 1 are the nearest misses on either side.
    EXPECT_EQ(History->getPageGUIDs(-1), QString());
    EXPECT_EQ(History->getPageGUIDs(1), QString());
}
