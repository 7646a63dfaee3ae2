/*
 * Exercises the growable lists: the integer, boolean, unsigned and string forms, then the generic
 * list of counted object references. Tests compare the list's text, in which the separator follows
 * each element, so a wrong order, a lost element or a stale slot shows at once. Capacity and count
 * are checked apart, since slots beyond the count exist but must not be seen. For object lists a
 * counter raised by destroyed items shows when the list lets go of a reference.
 */
#include "Collections/Fast/FastList_y.h"

#include "FastTestItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

Ref<CyFastIntegerList> Ints(const TyArrayOfInteger &Values) { return New<CyFastIntegerList>(Values); }

QString Text(const Ref<CyFastIntegerList> &L) { return L->getText(QStringLiteral("|")); }

} // namespace

TEST(FastList, EmptyList) {
    auto l = New<CyFastIntegerList>();
    EXPECT_EQ(l->getCount(), 0);
    EXPECT_EQ(l->getCapacity(), 1);
    // The separator belongs to an element, so an empty list gives an empty text and no lone
    // separator.
    EXPECT_EQ(l->getText(QStringLiteral("|")), QString());
    l->Sort();
    EXPECT_EQ(l->getCount(), 0);
    // The empty string must not match an unused slot beyond the count.
    EXPECT_FALSE(New<CyFastStringList>()->Find(QString()));
}

TEST(FastList, CapacityDoublesAndNeverShrinks) {
    auto l = New<CyFastIntegerList>();
    l->InsertAtEnd(1);
    EXPECT_EQ(l->getCapacity(), 1);
    l->InsertAtEnd(2);
    EXPECT_EQ(l->getCapacity(), 2);
    l->InsertAtEnd(3);
    EXPECT_EQ(l->getCapacity(), 4);

    Ref<IyFastIntegerList> clone = l->Clone();
    // The clone comes back as an interface reference; the cast reaches the class, through which
    // the test reads the capacity.
    auto *c = dynamic_cast<CyFastIntegerList *>(clone.get());
    ASSERT_NE(c, nullptr);
    // A clone is sized to the count, 3, not to the source's capacity of 4, and doubles from there
    // to 6.
    EXPECT_EQ(c->getCapacity(), 3);
    clone->InsertAtEnd(4);
    EXPECT_EQ(c->getCapacity(), 6);
    EXPECT_EQ(Text(l), QStringLiteral("1|2|3|"));

    // The capacity doubles until the count fits: 3 + 6 = 9 elements need 4 -> 8 -> 16.
    l->InsertBeforeN(0, 6); // 9 values: 4 -> 16 in one go
    EXPECT_EQ(l->getCapacity(), 16);
    l->Clear(0);
    EXPECT_EQ(l->getCapacity(), 16);
    // The second argument limits how many array elements are taken. 0 gives an empty list with the
    // usual capacity of 1, and 5 on an empty array must not read past its end.
    EXPECT_EQ(New<CyFastIntegerList>(TyArrayOfInteger{1, 2, 3}, 0)->getCapacity(), 1);
    EXPECT_EQ(New<CyFastIntegerList>(TyArrayOfInteger{}, 5)->getCount(), 0);
    EXPECT_EQ(Text(New<CyFastIntegerList>(TyArrayOfInteger{4, 5, 6}, 2)), QStringLiteral("4|5|"));
}

// Each row starts from the list 1, 2, 3, 4, 5.
TEST(FastList, InsertionsAndRemovals) {
    struct Case {
        const char *Name;
        std::function<void(IyFastIntegerList &)> Op;
        const char *Expected;
    };
    // The rows cover both ends as well as the middle: InsertBefore accepts the count and
    // InsertAfter accepts -1. The row that inserts the list's own value 5 needs that value to
    // survive the shift, and Clear with a number above the count keeps the whole list.
    const Case cases[] = {
        {"InsertBefore 0", [](IyFastIntegerList &l) { l.InsertBefore(0, 9); }, "9|1|2|3|4|5|"},
        {"InsertBefore 2", [](IyFastIntegerList &l) { l.InsertBefore(2, 9); }, "1|2|9|3|4|5|"},
        {"InsertBefore count", [](IyFastIntegerList &l) { l.InsertBefore(5, 9); }, "1|2|3|4|5|9|"},
        {"InsertAfter -1", [](IyFastIntegerList &l) { l.InsertAfter(-1, 9); }, "9|1|2|3|4|5|"},
        {"InsertAfter 4", [](IyFastIntegerList &l) { l.InsertAfter(4, 9); }, "1|2|3|4|5|9|"},
        {"InsertAtBegin", [](IyFastIntegerList &l) { l.InsertAtBegin(9); }, "9|1|2|3|4|5|"},
        {"InsertBefore own value", [](IyFastIntegerList &l) { l.InsertBefore(0, l.getValues(4)); }, "5|1|2|3|4|5|"},
        {"InsertBeforeN then set",
         [](IyFastIntegerList &l) {
             // Opens two slots at indexes 1 and 2, moving 2 to 5 up; the caller then has to fill
             // both, as their content is not reset.
             l.InsertBeforeN(1, 2);
             l.setValues(1, 7);
             l.setValues(2, 8);
         },
         "1|7|8|2|3|4|5|"},
        {"Remove 0", [](IyFastIntegerList &l) { l.Remove(0); }, "2|3|4|5|"},
        {"Remove 2", [](IyFastIntegerList &l) { l.Remove(2); }, "1|2|4|5|"},
        {"RemoveN 1, 3", [](IyFastIntegerList &l) { l.RemoveN(1, 3); }, "1|5|"},
        {"RemoveN all", [](IyFastIntegerList &l) { l.RemoveN(0, 5); }, ""},
        {"RemoveAtBegin", [](IyFastIntegerList &l) { l.RemoveAtBegin(); }, "2|3|4|5|"},
        {"RemoveAtEnd", [](IyFastIntegerList &l) { l.RemoveAtEnd(); }, "1|2|3|4|"},
        {"Clear 2", [](IyFastIntegerList &l) { l.Clear(2); }, "1|2|"},
        {"Clear 10", [](IyFastIntegerList &l) { l.Clear(10); }, "1|2|3|4|5|"},
        {"Swap", [](IyFastIntegerList &l) { l.Swap(0, 4); }, "5|2|3|4|1|"},
        {"setValues", [](IyFastIntegerList &l) { l.setValues(3, -4); }, "1|2|3|-4|5|"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh list for each row keeps one operation from affecting the next.
        auto l = Ints({1, 2, 3, 4, 5});
        c.Op(*l);
        EXPECT_EQ(Text(l), QString::fromLatin1(c.Expected));
    }
}

TEST(FastList, FindReportsFirstIndexOrLeavesWhere) {
    auto l = Ints({4, 7, 9, 7});
    // The list is unsorted, so a miss has no insert position to report and the caller's 42 stays,
    // unlike in the dictionaries. Of the two 7s the lower index is given.
    int32_t where = 42;
    EXPECT_FALSE(l->Find(5, where));
    EXPECT_EQ(where, 42);
    EXPECT_TRUE(l->Find(7, where));
    EXPECT_EQ(where, 1);
    l->Clear(1);
    EXPECT_FALSE(l->Find(7)); // slots beyond the count are not searched
}

TEST(FastList, TextsOfEveryElementKind) {
    EXPECT_EQ(Ints({1, 2, 3})->getText(QStringLiteral("|")), QStringLiteral("1|2|3|"));
    EXPECT_EQ(Ints({1, 2, 3})->getTextReverse(QStringLiteral("|")), QStringLiteral("3|2|1|"));
    EXPECT_EQ(Ints({1, 2, 3})->getToStr(), QStringLiteral("1, 2, 3, "));
    EXPECT_EQ(New<CyFastBooleanList>(TyArrayOfBoolean{true, false})->getText(QStringLiteral(";")),
              QStringLiteral("true;false;"));
    EXPECT_EQ(New<CyFastNativeUIntList>(TyArrayOfNativeUInt{18446744073709551615ull, 0})->getText(QStringLiteral(";")),
              QStringLiteral("18446744073709551615;0;"));
    auto s = New<CyFastStringList>(TyArrayOfString{QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(s->getTextReverse(QStringLiteral("/")), QStringLiteral("b/a/"));
    // Clear takes the number of elements to keep, so b goes and a stays.
    s->Clear(1);
    EXPECT_EQ(s->getText(QStringLiteral("/")), QStringLiteral("a/"));
}

TEST(FastList, SortOrdersByTheElementRules) {
    // The order is by character code, which puts the capital B before a.
    auto s = New<CyFastStringList>(TyArrayOfString{QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a")});
    s->Sort();
    EXPECT_EQ(s->getText(QStringLiteral(",")), QStringLiteral("B,a,b,"));

    auto b = New<CyFastBooleanList>(TyArrayOfBoolean{true, false, true, false});
    b->Sort();
    EXPECT_EQ(b->getText(QStringLiteral(",")), QStringLiteral("false,false,true,true,"));

    // These values fail under a signed comparison, which would put the two large ones before 1.
    auto u = New<CyFastNativeUIntList>(TyArrayOfNativeUInt{18446744073709551615ull, 1, 9223372036854775808ull});
    u->Sort();
    EXPECT_EQ(u->getText(QStringLiteral(",")), QStringLiteral("1,9223372036854775808,18446744073709551615,"));

    auto i = Ints({5, -2147483647 - 1, 2147483647, 0, -1});
    i->Sort();
    EXPECT_EQ(Text(i), QStringLiteral("-2147483648|-1|0|5|2147483647|"));

    // Both bounds are indexes and both are included: 8, 7, 6 at 1 to 3 become 6, 7, 8, while 9 and
    // 5 keep their places.
    auto part = Ints({9, 8, 7, 6, 5});
    part->Sort(1, 3);
    EXPECT_EQ(Text(part), QStringLiteral("9|6|7|8|5|"));
}

TEST(FastList, SortMatchesStandardSortOnRandomAndSortedInput) {
    // The fixed seed makes each run of the test see the same numbers.
    std::mt19937 rng(7);
    for (int run = 0; run < 4; ++run) {
        // 3000 values from -50 to 49 guarantee many duplicates, and the sorted input of the last
        // run is a classic bad case for a simple quicksort.
        TyArrayOfInteger v(3000);
        for (auto &x : v)
            x = int32_t(rng() % 100) - 50;
        if (run == 3)
            std::sort(v.begin(), v.end()); // already sorted input
        // The list has to be built before v is sorted below, or it would get sorted input in every
        // run.
        auto l = Ints(v);
        l->Sort();
        std::sort(v.begin(), v.end());
        for (int32_t k = 0; k < int32_t(v.size()); ++k)
            ASSERT_EQ(l->getValues(k), v[size_t(k)]) << k;
    }
}

TEST(FastList, StringBufferFormsAndOpenedSlots) {
    auto s = New<CyFastStringList>();
    const QString src = QStringLiteral("xyz");
    // The length decides what is taken from xyz: xy goes in first, z is put before it, a length of
    // 0 stores an empty string after z, and index 3, then the count, appends the whole text.
    s->InsertAtEnd(src.constData(), 2);
    s->InsertAtBegin(src.constData() + 2, 1);
    s->InsertAfter(0, src.constData(), 0);
    s->InsertBefore(3, src.constData(), 3);
    EXPECT_EQ(s->getText(QStringLiteral("|")), QStringLiteral("z||xy|xyz|"));
    EXPECT_EQ(s->getCount(), 4);

    // Opened slots keep what they held before the move until the caller sets them.
    auto t = New<CyFastStringList>(TyArrayOfString{QStringLiteral("a"), QStringLiteral("b")});
    // Both strings move up by one and slot 0 still shows its old a, hence a twice.
    t->InsertBeforeN(0, 1);
    EXPECT_EQ(t->getText(QStringLiteral("|")), QStringLiteral("a|a|b|"));
}

// --- generic list ------------------------------------------------------------------

namespace {

using ItemList = CyFastObjectList<IyFastTestItem>;

QString Numbers(const Ref<IyFastObjectList<IyFastTestItem>> &L) { return L->getText(QStringLiteral("|")); }

} // namespace

TEST(FastObjectList, InsertRemoveAndText) {
    // Going through the interface, the steps give 1, 2, 3, then 0 in front, then 9 at index 2.
    Ref<IyFastObjectList<IyFastTestItem>> l = New<ItemList>(std::vector<Ref<IyFastTestItem>>{FastItem(1), FastItem(2)});
    l->InsertAtEnd(FastItem(3));
    l->InsertAfter(-1, FastItem(0));
    l->InsertBefore(2, FastItem(9));
    EXPECT_EQ(Numbers(l), QStringLiteral("0|1|9|2|3|"));
    EXPECT_EQ(l->getTextReverse(QStringLiteral("|")), QStringLiteral("3|2|9|1|0|"));
    EXPECT_EQ(l.as<IyObject>()->getToStr(), QStringLiteral("0, 1, 9, 2, 3, "));
    l->Remove(2);
    l->RemoveAtBegin();
    l->RemoveAtEnd();
    EXPECT_EQ(Numbers(l), QStringLiteral("1|2|"));
    // Opened slots of an object list are null, unlike those of the string list, so they must be
    // set before anything uses their items.
    l->InsertBeforeN(1, 2);
    EXPECT_EQ(l->getCount(), 4);
    EXPECT_FALSE(l->getItems(1));
    EXPECT_FALSE(l->getItems(2));
    EXPECT_EQ(l->getItems(3)->getNumber(), 2);
    l->Swap(0, 3);
    EXPECT_EQ(l->getItems(0)->getNumber(), 2);
}

TEST(FastObjectList, EveryRemovalPathReleasesItsItems) {
    int destroyed = 0;
    {
        auto l = New<ItemList>();
        // The list is the only holder of these items, so each removal must show in the counter at
        // once.
        for (int32_t i = 0; i < 8; ++i)
            l->InsertAtEnd(FastItem(i, &destroyed));
        l->Remove(0);
        EXPECT_EQ(destroyed, 1); // the only holder: gone during Remove
        // Items 1 and 2 go, leaving 3 to 7; Clear(3) then keeps 3, 4 and 5 and releases two more,
        // which makes 5.
        l->RemoveN(0, 2);
        EXPECT_EQ(destroyed, 3);
        l->Clear(3);
        EXPECT_EQ(destroyed, 5);
        // Replacing item 3 releases it. Together with the new 42, nine items exist in all, and the
        // three still held go with the list.
        l->setItems(0, FastItem(42, &destroyed));
        EXPECT_EQ(destroyed, 6);
        l->setItems(1, l->getItems(1)); // storing the item it holds keeps it
        EXPECT_EQ(destroyed, 6);
        EXPECT_EQ(Numbers(l), QStringLiteral("42|4|5|"));
    }
    EXPECT_EQ(destroyed, 9); // destruction releases the rest
}

TEST(FastObjectList, CloneSharesItemsButNotSlots) {
    int destroyed = 0;
    // The temporary vector ends with this statement, which leaves the list as the only holder
    // until it is cloned.
    auto l = New<ItemList>(std::vector<Ref<IyFastTestItem>>{FastItem(1, &destroyed), FastItem(2, &destroyed)});
    Ref<IyFastObjectList<IyFastTestItem>> c = l->Clone();
    EXPECT_TRUE(c->getItems(0) == l->getItems(0));
    // The clone drops its reference to item 1, but the first list still holds it, so nothing is
    // destroyed yet.
    c->setItems(0, FastItem(5, &destroyed));
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(Numbers(l), QStringLiteral("1|2|"));
    // Item 2 survives this because the clone holds it as well.
    l = nullptr;
    EXPECT_EQ(destroyed, 1); // item 1 was held by the first list alone
    EXPECT_EQ(Numbers(c), QStringLiteral("5|2|"));
}

TEST(FastObjectList, FindAndSortUseTheItemsComparison) {
    auto l = New<ItemList>();
    // The two equal 3s check that Find gives the first and that Sort keeps both.
    for (int32_t n : {5, 3, 9, 3, 1})
        l->InsertAtEnd(FastItem(n));
    int32_t where = -7;
    EXPECT_TRUE(l->Find(FastItem(3), where)); // equal by value, a different object
    EXPECT_EQ(where, 1);
    where = -7;
    EXPECT_FALSE(l->Find(FastItem(4), where));
    EXPECT_EQ(where, -7);
    l->Sort();
    EXPECT_EQ(Numbers(l), QStringLiteral("1|3|3|5|9|"));

    // Plain objects compare by identity: the very object is found, another is not.
    auto objects = New<CyFastObjectList<IyObject>>();
    Ref<IyObject> a = New<CyObject>();
    objects->InsertAtEnd(a);
    EXPECT_TRUE(objects->Find(a));
    EXPECT_FALSE(objects->Find(New<CyObject>()));
}

// A list that never held an item must accept reading, sorting, clearing and destruction.
TEST(FastObjectList, NeverHeldListHasNoMemory) {
    auto l = New<ItemList>();
    EXPECT_EQ(l->getCount(), 0);
    EXPECT_EQ(l->getText(QStringLiteral("|")), QString());
    l->Sort();
    l->Clear(0);
}
