// Grapheme clusters of a line: where a reader sees one character end.
#include "Collections/GraphemeClusters_y.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every boundary of Text, 0 and its length included.
std::vector<int32_t> Boundaries(const QString &Text) {
    const char16_t *p = reinterpret_cast<const char16_t *>(Text.utf16());
    const int32_t n = int32_t(Text.size());
    std::vector<int32_t> all;
    for (int32_t i = 0; i <= n; ++i)
        if (IsClusterBoundary(p, n, i))
            all.push_back(i);
    return all;
}

} // namespace

TEST(GraphemeClusters, BoundariesAndStepsFallBetweenClusters) {
    struct Case {
        const char *Name;
        QString Text;
        std::vector<int32_t> Bounds;
    };
    const Case cases[] = {
        {"plain", QStringLiteral("ab c"), {0, 1, 2, 3, 4}},
        {"combining mark", QStringLiteral("e\u0301b"), {0, 2, 3}},
        {"mark on the second letter", QStringLiteral("x\u0308y"), {0, 2, 3}},
        {"letter with two marks", QStringLiteral("a\u0323\u0302b"), {0, 3, 4}},
        {"emoji with a modifier", QStringLiteral("a\U0001F44D\U0001F3FDb"), {0, 1, 5, 6}},
        {"flag of two regional indicators, twice",
         QStringLiteral("\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7"),
         {0, 4, 8}},
        {"emoji joined by ZWJ", QStringLiteral("\U0001F469\u200D\u2695x"), {0, 4, 5}},
        {"Hangul jamo", QStringLiteral("\u1100\u1161\u11A8a"), {0, 3, 4}},
        {"Cyrillic and CJK letters", QStringLiteral("\u0436\u4E2D\u0437"), {0, 1, 2, 3}},
        {"mark after a space", QStringLiteral(" \u0301a"), {0, 2, 3}},
        {"emoji alone", QStringLiteral("\U0001F600a"), {0, 2, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Boundaries(c.Text), c.Bounds);
        const char16_t *p = reinterpret_cast<const char16_t *>(c.Text.utf16());
        const int32_t n = int32_t(c.Text.size());
        // From any place, the steps reach the boundaries around it.
        for (int32_t i = 0; i <= n; ++i) {
            const auto after = std::upper_bound(c.Bounds.begin(), c.Bounds.end(), i);
            EXPECT_EQ(NextClusterBoundary(p, n, i), after == c.Bounds.end() ? n : *after) << "from " << i;
            const auto before = std::lower_bound(c.Bounds.begin(), c.Bounds.end(), i);
            EXPECT_EQ(PrevClusterBoundary(p, n, i), before == c.Bounds.begin() ? 0 : *(before - 1)) << "from " << i;
        }
    }
}
