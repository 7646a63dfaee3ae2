/*
 * Exercises the sorted dictionaries, the clubs and the string stack with integers, large unsigned
 * values, strings and objects. Most tests build a small container, change it and compare its text,
 * in which the separator follows each element, the last one too; one comparison thus shows order,
 * content and count. Clones are changed after copying to prove that the two containers are
 * independent, although object containers share the items themselves.
 */
#include "Collections/Fast/FastClub_y.h"
#include "Collections/Fast/FastDictionary_y.h"
#include "Collections/Fast/FastStack_y.h"

#include "FastTestItem.h"

#include <gtest/gtest.h>

TEST(FastDictionary, FindGivesIndexOrInsertPosition) {
    auto d = New<CyFastIntegerDictionary>();
    int32_t where = -1;
    EXPECT_FALSE(d->Find(7, where));
    EXPECT_EQ(where, 0);
    for (int32_t v : {5, 1, 3})
        d->Insert(v);
    EXPECT_EQ(d->getText(QStringLiteral(";")), QStringLiteral("1;3;5;"));
    struct Case {
        int32_t Value;
        bool Found;
        int32_t Where;
    };
    // Inserting at the reported position keeps 1, 3, 5 in order: 4 belongs at index 2, before 5,
    // and 9 at index 3, which equals the count. For a value that is present, the position is its
    // own index.
    for (const Case &c : {Case{4, false, 2}, Case{0, false, 0}, Case{9, false, 3}, Case{3, true, 1}, Case{1, true, 0},
                          Case{5, true, 2}}) {
        SCOPED_TRACE(c.Value);
        where = -1;
        EXPECT_EQ(d->Find(c.Value, where), c.Found);
        EXPECT_EQ(where, c.Where);
    }
    // A duplicate insert stores nothing, yet still reports the index of the element already there.
    d->Insert(3, where);
    EXPECT_EQ(where, 1);
    EXPECT_EQ(d->getCount(), 3);
    // Remove takes a value, not an index: 4 is absent and changes nothing, while 1 below takes out
    // the first element.
    d->Remove(4);
    EXPECT_EQ(d->getText(QStringLiteral(";")), QStringLiteral("1;3;5;"));
    d->Remove(1);
    EXPECT_EQ(d->getToStr(), QStringLiteral("3, 5, "));
    d->Clear();
    EXPECT_EQ(d->getCount(), 0);
}

TEST(FastDictionary, FullRangesAndOrdinalStrings) {
    // The lowest integer is written as a subtraction so that each literal fits in an int. An order
    // computed by subtracting elements would overflow on these values.
    auto i = New<CyFastIntegerDictionary>(TyArrayOfInteger{2147483647, 0, -2147483647 - 1});
    EXPECT_EQ(i->getText(QStringLiteral(",")), QStringLiteral("-2147483648,0,2147483647,"));
    for (int32_t v : {-2147483647 - 1, 0, 2147483647})
        EXPECT_TRUE(i->Find(v)) << v;

    // The order must be unsigned: read as signed numbers, the two large values would be negative
    // and come before 1.
    auto u = New<CyFastNativeUIntDictionary>(TyArrayOfNativeUInt{18446744073709551615ull, 1, 9223372036854775808ull});
    EXPECT_EQ(u->getValues(0), 1u);
    EXPECT_EQ(u->getValues(2), 18446744073709551615ull);

    // Strings compare by character code, B (66) before a (97) before b (98), so case matters and A
    // is not found.
    auto s = New<CyFastStringDictionary>(
        TyArrayOfString{QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a")});
    EXPECT_EQ(s->getText(QStringLiteral(",")), QStringLiteral("B,a,b,"));
    EXPECT_FALSE(s->Find(QStringLiteral("A")));
    const QString buf = QStringLiteral("abc");
    int32_t where = -1;
    // The buffer form takes a length: 2 characters give ab, which lands at index 2 after B and a.
    // The next call passes a, which is already there.
    s->Insert(buf.constData(), 2, where);
    EXPECT_EQ(where, 2);
    s->Insert(buf.constData(), 1);
    s->Remove(buf.constData() + 2, 1); // "c" is absent: nothing happens
    EXPECT_EQ(s->getText(QStringLiteral(",")), QStringLiteral("B,a,ab,b,"));
    s->Remove(buf.constData(), 2);
    EXPECT_EQ(s->getText(QStringLiteral(",")), QStringLiteral("B,a,b,"));

    EXPECT_EQ(New<CyFastIntegerDictionary>(TyArrayOfInteger{2, 2, 1})->getText(QStringLiteral(",")),
              QStringLiteral("1,2,"));
}

TEST(FastDictionary, CloneAndMergeAreIndependent) {
    auto a = New<CyFastIntegerDictionary>(TyArrayOfInteger{1, 5});
    Ref<IyFastIntegerDictionary> c = a->Clone();
    c->Insert(3);
    EXPECT_EQ(a->getText(QStringLiteral(",")), QStringLiteral("1,5,"));
    // The merge adds 0 and 9 and skips the shared 5; the clone taken earlier sees none of it.
    a->Insert(New<CyFastIntegerDictionary>(TyArrayOfInteger{0, 5, 9}));
    EXPECT_EQ(a->getText(QStringLiteral(",")), QStringLiteral("0,1,5,9,"));
    EXPECT_EQ(c->getText(QStringLiteral(",")), QStringLiteral("1,3,5,"));
}

TEST(FastObjectDictionary, KeepsTheFirstOfEqualItems) {
    auto d = New<CyFastObjectDictionary<IyFastTestItem>>();
    // A named reference to this object lets the test check identity after an equal item is
    // inserted.
    Ref<IyFastTestItem> first = FastItem(2);
    d->Insert(FastItem(7));
    d->Insert(first);
    int32_t where = -1;
    d->Insert(FastItem(2), where); // equal to first, a different object
    EXPECT_EQ(where, 0);
    EXPECT_EQ(d->getCount(), 2);
    EXPECT_TRUE(d->getItems(0) == first);
    EXPECT_FALSE(d->Find(FastItem(5), where));
    EXPECT_EQ(where, 1);
    EXPECT_EQ(d->getText(QStringLiteral("|")), QStringLiteral("2|7|"));

    Ref<IyFastObjectDictionary<IyFastTestItem>> c = d->Clone();
    c->Remove(FastItem(7));
    EXPECT_EQ(d->getCount(), 2);
    c->Insert(d);
    EXPECT_EQ(c->getText(QStringLiteral("|")), QStringLiteral("2|7|"));
    EXPECT_TRUE(c->getItems(0) == first); // the clone holds the same objects
}

TEST(FastClub, MembershipFlags) {
    auto club = New<CyFastIntegerClub>();
    for (int32_t v : {5, 2, 9})
        club->setIsMember(v, true);
    club->setIsMember(2, false);
    club->setIsMember(5, true);  // already a member
    club->setIsMember(4, false); // not a member
    // Clearing 2 leaves 5 and 9; setting a member again or clearing a non-member changes nothing.
    EXPECT_EQ(club->getCount(), 2);
    EXPECT_EQ(club->getValues(0), 5);
    EXPECT_TRUE(club->getIsMember(9));
    EXPECT_FALSE(club->getIsMember(2));
    EXPECT_EQ(club->getToStr(), QStringLiteral("5, 9, "));

    Ref<IyFastIntegerClub> clone = club->Clone();
    clone->setIsMember(5, false);
    clone->setIsMember(1, true);
    EXPECT_EQ(club->getText(QStringLiteral("/")), QStringLiteral("5/9/"));
    EXPECT_EQ(clone->getText(QStringLiteral("/")), QStringLiteral("1/9/"));
    club->Clear();
    EXPECT_EQ(club->getCount(), 0);

    auto u = New<CyFastNativeUIntClub>();
    u->setIsMember(18446744073709551615ull, true);
    EXPECT_TRUE(u->getIsMember(18446744073709551615ull));

    auto objects = New<CyFastObjectClub<IyFastTestItem>>();
    objects->setIsMember(FastItem(3), true);
    objects->setIsMember(FastItem(1), true);
    Ref<IyFastObjectClub<IyFastTestItem>> objectClone = objects->Clone();
    objectClone->setIsMember(FastItem(3), false);
    EXPECT_EQ(objects->getText(QStringLiteral("/")), QStringLiteral("1/3/"));
    EXPECT_EQ(objectClone->getText(QStringLiteral("/")), QStringLiteral("1/"));
    EXPECT_EQ(objects->getItems(1)->getNumber(), 3);
}

TEST(FastStringStack, PushPopAndTexts) {
    auto s = New<CyFastStringStack>();
    s->Push(QStringLiteral("a"));
    s->Push(QStringLiteral("b"));
    const QString c = QStringLiteral("cx");
    s->Push(c.constData(), 1);
    EXPECT_EQ(s->getCurrent(), QStringLiteral("c"));
    EXPECT_EQ(s->getText(QStringLiteral("/")), QStringLiteral("a/b/c/"));
    EXPECT_EQ(s->getTextReverse(QStringLiteral("/")), QStringLiteral("c/b/a/"));
    EXPECT_EQ(s->getToStr(), QStringLiteral("a, b, c, "));
    // Cloned before the pop, so the copy must still count three strings afterwards.
    Ref<IyFastStringStack> clone = s->Clone();
    s->Pop();
    EXPECT_EQ(s->getCurrent(), QStringLiteral("b"));
    EXPECT_EQ(s->getCount(), 2);
    EXPECT_EQ(clone->getCount(), 3);
}
