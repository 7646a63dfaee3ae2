#include "Collections/GUID_y.h"

#include <gtest/gtest.h>

#include <set>

TEST(GUID, TextRoundTrip) {
    const QString upper = QStringLiteral("{F9094399-D8CB-4005-B38D-45FA98AFCC81}");
    EXPECT_EQ(New<CyGUID>(upper)->getToStr(), upper);
    EXPECT_EQ(New<CyGUID>(upper.toLower())->getToStr(), upper);
    const TyGUID g = New<CyGUID>(upper)->getGUID();
    EXPECT_EQ(g.D1, 0xF9094399u);
    EXPECT_EQ(g.D2, 0xD8CB);
    EXPECT_EQ(g.D3, 0x4005);
    EXPECT_EQ(g.D4[0], 0xB3);
    EXPECT_EQ(g.D4[7], 0x81);
    EXPECT_EQ(New<CyGUID>(g)->getToStr(), upper);
}

TEST(GUID, RefusesOtherTexts) {
    const char *bad[] = {
        "F9094399-D8CB-4005-B38D-45FA98AFCC81",    // no braces
        "{F9094399-D8CB-4005-B38D-45FA98AFCC8}",   // 37 characters
        "{F9094399-D8CB-4005-B38D-45FA98AFCC81 }", // 39
        "{G9094399-D8CB-4005-B38D-45FA98AFCC81}",  // G
        "{F9094399-D8CB-4005-B38D-45FA98AF-C81}",  // a hyphen in a digit's place
        "{F9094399D-8CB-4005-B38D-45FA98AFCC81}",  // hyphen moved
        "{F9094399-D8CB-4005-B38D-45FA98AFCC81)",  "",
    };
    for (const char *text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(New<CyGUID>(QString::fromLatin1(text)), EConvertError);
    }
    try {
        New<CyGUID>(QStringLiteral("x"));
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.getMessage(), QStringLiteral("'x' is not a valid GUID value"));
    }
}

TEST(GUID, ComparesPartsAsNumbers) {
    const auto a = New<CyGUID>(QStringLiteral("{000000FF-0000-0000-0000-000000000000}"));
    const auto b = New<CyGUID>(QStringLiteral("{00000100-0000-0000-0000-000000000000}"));
    EXPECT_EQ(a->CompareToObject(b), -1);
    EXPECT_EQ(b->CompareToObject(a), 1);
    struct Case {
        const char *Lower, *Higher;
    };
    for (const Case &c : {Case{"{00000001-FFFF-FFFF-FFFF-FFFFFFFFFFFF}", "{00000002-0000-0000-0000-000000000000}"},
                          Case{"{00000001-0001-FFFF-FFFF-FFFFFFFFFFFF}", "{00000001-0002-0000-0000-000000000000}"},
                          Case{"{00000001-0001-0001-FFFF-FFFFFFFFFFFF}", "{00000001-0001-0002-0000-000000000000}"},
                          Case{"{00000001-0001-0001-0001-FFFFFFFFFFFF}", "{00000001-0001-0001-0002-000000000000}"},
                          Case{"{00000001-0001-0001-0001-0000000000FE}", "{00000001-0001-0001-0001-0000000000FF}"}}) {
        SCOPED_TRACE(c.Lower);
        const auto lower = New<CyGUID>(QString::fromLatin1(c.Lower));
        EXPECT_EQ(lower->CompareToObject(New<CyGUID>(QString::fromLatin1(c.Higher))), -1);
    }
    const auto same = New<CyGUID>(a->getGUID());
    EXPECT_EQ(a->CompareToObject(same), 0);
    EXPECT_TRUE(a->IsSameAsObject(same));
    // Another kind of object compares by identity, never equal.
    const Ref<IyObject> other = CyInteger::Create(0);
    EXPECT_NE(a->CompareToObject(other), 0);
    EXPECT_FALSE(a->IsSameAsObject(other));
}

TEST(GUID, NewGUIDsAreRandomVersion4) {
    std::set<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const QString s = NewGUIDString();
        ASSERT_EQ(s.size(), 38);
        EXPECT_EQ(s[15], u'4');                                                 // version 4
        EXPECT_TRUE(QStringLiteral("89AB").contains(s[20])) << s.toStdString(); // RFC 4122 variant
        EXPECT_EQ(New<CyGUID>(s)->getToStr(), s);
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 100u);
}
