#include "Collections/IntegerList_y.h"
#include "Collections/NativeUIntList_y.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Counter {
    int Calls = 0;
    template <class L> void Attach(L &List) {
        List.setOnChange([this] { ++Calls; });
    }
};

} // namespace

TEST(ObservableNativeUIntList, FindSearchesColumnZeroOnly) {
    Ref<IyNativeUIntList> l = New<CyNativeUIntList>(4);
    EXPECT_EQ(l->getCount0(), 0);
    EXPECT_EQ(l->getCount1(), 4);
    EXPECT_EQ(l->getToStr(), QString());
    EXPECT_EQ(l->getText(QStringLiteral(";")), QString());
    EXPECT_EQ(l->InsertAtEnd({10, 20, 30, 40}), 0);
    int32_t where = -1;
    EXPECT_TRUE(l->Find(10, where));
    EXPECT_EQ(where, 0);
    where = -1;
    EXPECT_FALSE(l->Find(20, where));
    EXPECT_EQ(where, -1);
    EXPECT_FALSE(l->Find(20));
    EXPECT_EQ(l->getValueByIndex(0, 3), 40u);
}

TEST(ObservableNativeUIntList, TextFormsAndRoundTrip) {
    Ref<IyNativeUIntList> l = New<CyNativeUIntList>(1);
    for (UInt64 v : {1, 2, 3})
        l->InsertAtEnd({v});
    EXPECT_EQ(l->getText(QStringLiteral(";")), "1;2;3;");
    EXPECT_EQ(l->getToStr(), "1,2,3");

    const struct {
        const char *Text;
        int32_t Rows;
        int Calls;
    } cases[] = {{"4;5;6", 2, 3}, {"4;5;6;", 3, 4}, {"", 0, 1}, {"$1F;0x10;", 2, 3}};
    // The counter outlives every later change of the list: its handler stays.
    Counter counter;
    counter.Attach(*l);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        counter.Calls = 0;
        l->setText(QStringLiteral(";"), QString::fromLatin1(c.Text));
        EXPECT_EQ(l->getCount0(), c.Rows);
        EXPECT_EQ(counter.Calls, c.Calls);
    }
    EXPECT_EQ(l->getValueByIndex(0, 0), 31u);

    const UInt64 max = std::numeric_limits<UInt64>::max();
    l->setText(QStringLiteral(";"), QString());
    l->InsertAtEnd({max});
    l->InsertAtEnd({0});
    const QString text = l->getText(QStringLiteral(";"));
    EXPECT_EQ(text, "18446744073709551615;0;");
    Ref<IyNativeUIntList> back = New<CyNativeUIntList>(1);
    back->setText(QStringLiteral(";"), text);
    EXPECT_EQ(back->getValueByIndex(0, 0), max);
    EXPECT_EQ(back->getValueByIndex(1, 0), 0u);
}

TEST(ObservableNativeUIntList, ResizeAndClearEvents) {
    Ref<IyNativeUIntList> l = New<CyNativeUIntList>(2);
    l->InsertAtEnd({1, 2});
    l->InsertAtEnd({3, 4});
    Counter counter;
    counter.Attach(*l);
    l->Resize(5, {7, 8});
    EXPECT_EQ(counter.Calls, 1);
    EXPECT_EQ(l->getCount0(), 5);
    EXPECT_EQ(l->getValueByIndex(4, 0), 7u);
    EXPECT_EQ(l->getValueByIndex(4, 1), 8u);
    EXPECT_EQ(l->getValueByIndex(1, 1), 4u);
    l->Resize(2, {7, 8});
    EXPECT_EQ(counter.Calls, 3);
    EXPECT_EQ(l->getCount0(), 2);
    l->Resize(2, {7, 8});
    EXPECT_EQ(counter.Calls, 4);
    EXPECT_EQ(l->getValueByIndex(1, 0), 3u);
    l->Clear(9);
    EXPECT_EQ(counter.Calls, 5);
    EXPECT_EQ(l->getCount0(), 2);
}

TEST(ObservableNativeUIntList, CloneAndSharedStore) {
    Ref<IyObjectList18<IyNativeUInt>> store = New<CyObjectList18<IyNativeUInt>>(2);
    Ref<IyNativeUIntList> l = New<CyNativeUIntList>(store);
    l->InsertAtEnd({1, 2});
    EXPECT_EQ(store->getCount0(), 1); // the given store is used, not copied
    Counter counter;
    counter.Attach(*l);
    Ref<IyNativeUIntList> copy = l->Clone();
    EXPECT_FALSE(bool(copy->getOnChange()));
    copy->setValueByIndex(0, 1, 99);
    EXPECT_EQ(l->getValueByIndex(0, 1), 2u);
    EXPECT_EQ(copy->getValueByIndex(0, 1), 99u);
    EXPECT_EQ(counter.Calls, 0);
    EXPECT_THROW(l->getValueByName(0, QStringLiteral("x")), CyNilObjectException);
    EXPECT_THROW(l->setValueByName(0, QStringLiteral("x"), 1), CyNilObjectException);
}

TEST(ObservableIntegerList, NegativeValuesAndBadText) {
    Ref<IyIntegerList> l = New<CyIntegerList>(1);
    l->InsertAtEnd({5});
    l->InsertAtEnd({-1});
    int32_t where = 0;
    EXPECT_TRUE(l->Find(-1, where));
    EXPECT_EQ(where, 1);
    EXPECT_EQ(l->getToStr(), "5,-1");
    EXPECT_EQ(l->getText(QStringLiteral("|")), "5|-1|");

    // A part that is not a number stops the reading; what was read stays.
    Counter counter;
    counter.Attach(*l);
    EXPECT_THROW(l->setText(QStringLiteral("|"), QStringLiteral("7|-8|x|9|")), EConvertError);
    EXPECT_EQ(l->getCount0(), 2);
    EXPECT_EQ(l->getValueByIndex(1, 0), -8);
    EXPECT_EQ(counter.Calls, 3);
}

TEST(ObservableIntegerList, ChangesCallTheHandlerOnce) {
    Ref<IyIntegerList> l = New<CyIntegerList>(1);
    Counter counter;
    counter.Attach(*l);
    l->InsertAtBegin({1});
    l->InsertAfter(0, {2});
    l->InsertBefore(0, {3});
    l->setValueByIndex(0, 0, 3);
    l->RemoveAtBegin();
    l->RemoveAtEnd();
    l->Remove(0);
    EXPECT_EQ(counter.Calls, 7);
    EXPECT_EQ(l->getCount0(), 0);
}
