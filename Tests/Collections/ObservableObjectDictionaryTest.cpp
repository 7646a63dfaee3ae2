/*
 * Checks a dictionary of objects that keeps one row per key, with the key in column 0 and its
 * value in column 1. Each test makes changes through the dictionary and compares a one-line
 * rendering of all rows, so order and content are checked together. One case hands over an
 * existing table instead of a column count, after which the dictionary's changes show in that
 * table and reach its change handler.
 */
#include "Collections/ObjectDictionary_y.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using Dict = IyObjectDictionary18<IyObject>;

Ref<IyObject> Str(const char *V) { return CyString::Create(QString::fromLatin1(V)); }
Ref<IyObject> I(int32_t V) { return CyInteger::Create(V); }

// Reads columns 0 and 1 only, so D needs at least two columns. Rows stay in stored order, as
// sorting is part of what is tested.
QString RowsObjectDictionary(Dict &D) {
    QStringList rows;
    for (int32_t r = 0; r < D.getCount0(); ++r)
        rows << D.getItems(r, 0)->getToStr() + QLatin1Char('=') + D.getItems(r, 1)->getToStr();
    return rows.join(QLatin1Char(' '));
}

} // namespace

TEST(ObservableObjectDictionary, SortedByKeyWithOneRowPerKey) {
    Ref<Dict> d = New<CyObjectDictionary18<IyObject>>(2);
    int32_t where = -1;
    // A miss still sets the position, here 0, where the key would go.
    EXPECT_FALSE(d->Find(Str("x"), where));
    EXPECT_EQ(where, 0);
    d->Insert({Str("b"), I(1)});
    d->Insert({Str("a"), I(2)});
    d->Insert({Str("c"), I(3)});
    EXPECT_EQ(RowsObjectDictionary(*d), "a=2 b=1 c=3");

    Ref<IyObject> firstB = d->getItems(1, 0);
    d->Insert({Str("b"), I(9)});
    EXPECT_EQ(RowsObjectDictionary(*d), "a=2 b=9 c=3");
    EXPECT_EQ(d->getCount0(), 3);
    EXPECT_TRUE(d->getItems(1, 0) == firstB); // the stored key object stays

    EXPECT_TRUE(d->Find(Str("c"), where));
    EXPECT_EQ(where, 2);
    // "bb" sorts after "b" and before "c", so its place is 2, the row "c" holds now.
    EXPECT_FALSE(d->Find(Str("bb"), where));
    EXPECT_EQ(where, 2);
    EXPECT_FALSE(d->Find(Str("B")));
}

TEST(ObservableObjectDictionary, RemoveAndRename) {
    Ref<Dict> d = New<CyObjectDictionary18<IyObject>>(2);
    d->Insert({Str("a"), I(1)});
    d->Insert({Str("b"), I(2)});
    d->Insert({Str("c"), I(3)});
    d->Remove(Str("x"));
    EXPECT_EQ(RowsObjectDictionary(*d), "a=1 b=2 c=3");
    d->Remove(Str("b"));
    EXPECT_EQ(RowsObjectDictionary(*d), "a=1 c=3");
    d->Rename(Str("a"), Str("d"));
    EXPECT_EQ(RowsObjectDictionary(*d), "c=3 d=1");
    d->Rename(Str("x"), Str("y"));
    EXPECT_EQ(RowsObjectDictionary(*d), "c=3 d=1");
    // The new key exists already: d=1 meets c=3, and one row stays, with the renamed row's value.
    d->Rename(Str("d"), Str("c"));
    EXPECT_EQ(RowsObjectDictionary(*d), "c=1");
    d->Clear();
    EXPECT_EQ(d->getCount0(), 0);
    EXPECT_EQ(d->getCount1(), 2);
}

TEST(ObservableObjectDictionary, AdoptsAGivenTableUnsorted) {
    Ref<IyObjectList18<IyObject>> table = New<CyObjectList18<IyObject>>(2);
    table->InsertAtEnd({Str("b"), I(1)});
    table->InsertAtEnd({Str("a"), I(2)});
    Ref<Dict> d = New<CyObjectDictionary18<IyObject>>(table);
    // Adopting a table does not sort it, so b stays ahead of a.
    EXPECT_EQ(RowsObjectDictionary(*d), "b=1 a=2");
    int calls = 0;
    table->setOnChange([&] { ++calls; });
    d->Insert({Str("c"), I(3)});
    EXPECT_EQ(table->getCount0(), 3);
    EXPECT_EQ(calls, 1);
}

TEST(ObservableObjectDictionary, HasNoTextForm) {
    Ref<Dict> d = New<CyObjectDictionary18<IyObject>>(2);
    EXPECT_THROW(d->getText(QStringLiteral("|")), CyNilObjectException);
    EXPECT_THROW(d->setText(QStringLiteral("|"), QStringLiteral("a|")), CyNilObjectException);
}
