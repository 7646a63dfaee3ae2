/*
 * Checks the object table on its own: row insertion and removal, search, text form, change
 * reports, cloning and the release of items. Most tests build a small table of integers, act on
 * it, and compare one column written out as text. Change reports are watched with a counting
 * handler, set after the rows are in place so that the setup is not counted. Later cases cover a
 * throwing handler, the lifetime of the stored items and the calls this table refuses.
 */
#include "Collections/ObjectList18_y.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

using Table = IyObjectList18<IyObject>;

Ref<IyObject> Int(int32_t V) { return CyInteger::Create(V); }

// An item with a chosen text, to see what the text form does with commas.
class CyTextItem : public CyObject {
public:
    // Destroyed may be null; otherwise the counter must outlive the item, because the destructor
    // writes to it.
    explicit CyTextItem(const QString &Text, int *Destroyed = nullptr) : _Text(Text), _Destroyed(Destroyed) {}
    ~CyTextItem() override {
        if (_Destroyed)
            ++*_Destroyed;
    }
    QString getToStr() override { return _Text; }

private:
    QString _Text;
    int *_Destroyed;
};

// Builds one row per given number v, with v * 10 + c in column c: MakeTable(2, {1, 2}) holds 10 11
// and 20 21. A cell's text thus tells both its row and its column.
Ref<Table> MakeTable(int32_t Count1, std::initializer_list<int32_t> Column0) {
    Ref<Table> t = New<CyObjectList18<IyObject>>(Count1);
    for (int32_t v : Column0) {
        Table::TyItems row;
        for (int32_t c = 0; c < Count1; ++c)
            row.push_back(Int(v * 10 + c));
        t->InsertAtEnd(row);
    }
    return t;
}

// The trim takes off the space after the last cell and makes an empty table give an empty string.
// It would also hide blank cells at either end, so use it for tables whose cells have visible
// text.
QString Column(Table &T, int32_t Index1) {
    QString s;
    for (int32_t r = 0; r < T.getCount0(); ++r)
        s += T.getItemByIndex(r, Index1)->getToStr() + QLatin1Char(' ');
    return s.trimmed();
}

} // namespace

TEST(ObservableObjectList, NewTableIsEmpty) {
    Ref<Table> t = New<CyObjectList18<IyObject>>(3);
    EXPECT_EQ(t->getCount0(), 0);
    EXPECT_EQ(t->getCount1(), 3);
    EXPECT_EQ(t->getToStr(), QString());
}

TEST(ObservableObjectList, InsertionsReturnTheNewRow) {
    Ref<Table> t = New<CyObjectList18<IyObject>>(2);
    EXPECT_EQ(t->InsertAtEnd({Int(1), Int(2)}), 0);
    EXPECT_EQ(t->InsertAtEnd({Int(3), Int(4)}), 1);
    EXPECT_EQ(t->InsertAtBegin({Int(5), Int(6)}), 0);
    EXPECT_EQ(t->InsertBefore(1, {Int(7), Int(8)}), 1);
    // Row 3 is the last of four here, so inserting after it appends, and the new index is 4.
    EXPECT_EQ(t->InsertAfter(3, {Int(9), Int(0)}), 4);
    EXPECT_EQ(Column(*t, 0), "5 7 1 3 9");
    EXPECT_EQ(Column(*t, 1), "6 8 2 4 0");
    EXPECT_EQ(t->InsertAfter(2, {Int(11), Int(12), Int(13)}), 3); // the extra item is not stored
    EXPECT_EQ(Column(*t, 0), "5 7 1 11 3 9");
    EXPECT_EQ(t->getCount1(), 2);
    // The indexes count in the table as it stands: 7 goes first, then the two ends, 5 and 9.
    t->Remove(1);
    t->RemoveAtBegin();
    t->RemoveAtEnd();
    EXPECT_EQ(Column(*t, 0), "1 11 3");
    EXPECT_EQ(Column(*t, 1), "2 12 4");
}

// The argument of Clear is the number of rows to keep from the top, not the number to remove. With
// three rows, 2 leaves 10 and 20, while 8 exceeds the row count and leaves all three.
TEST(ObservableObjectList, ClearKeepsTheFirstRows) {
    const struct {
        int32_t Count;
        const char *Left;
    } cases[] = {{0, ""}, {2, "10 20"}, {3, "10 20 30"}, {8, "10 20 30"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Count);
        Ref<Table> t = MakeTable(2, {1, 2, 3});
        int calls = 0;
        t->setOnChange([&] { ++calls; });
        t->Clear(c.Count);
        EXPECT_EQ(calls, 1); // also when nothing was removed
        EXPECT_EQ(Column(*t, 0), c.Left);
        EXPECT_EQ(t->getCount0(), std::min(c.Count, 3));
    }
}

TEST(ObservableObjectList, FindSearchesColumnZeroByEquality) {
    Ref<Table> t = New<CyObjectList18<IyObject>>(2);
    t->InsertAtEnd({Int(1), Int(7)});
    t->InsertAtEnd({Int(2), Int(8)});
    t->InsertAtEnd({Int(2), Int(9)});
    // A start value that is no valid row shows whether Find wrote to it. On a miss this table
    // leaves the position alone, so it must not be read then.
    int32_t where = -5;
    EXPECT_TRUE(t->Find(Int(2), where)); // equal value, another box: the first such row
    EXPECT_EQ(where, 1);
    where = -5;
    EXPECT_FALSE(t->Find(Int(8), where)); // only in column 1
    EXPECT_EQ(where, -5);
    EXPECT_TRUE(t->Find(Int(1)));
    EXPECT_FALSE(t->Find(Int(3)));
}

TEST(ObservableObjectList, TextFormIsColumnZeroWithCommas) {
    // Commas at the end of the joined text are cut, even when they belong to an item: "a" and
    // "x,," give "a,x,,", which becomes "a,x". A leading comma from an empty first cell stays.
    struct Case {
        std::vector<QString> Texts;
        QString Expected;
    } cases[] = {
        {{"1", "2", "3"}, "1,2,3"},
        {{"a", "x,,"}, "a,x"},
        {{"a", "", ""}, "a"},
        {{"", "b"}, ",b"},
    };
    for (const Case &c : cases) {
        Ref<Table> t = New<CyObjectList18<IyObject>>(2);
        for (const QString &s : c.Texts)
            t->InsertAtEnd({New<CyTextItem>(s), New<CyTextItem>(QStringLiteral("other"))});
        EXPECT_EQ(t->getToStr(), c.Expected);
    }
}

TEST(ObservableObjectList, EveryChangeCallsTheHandlerOnceAndReadsNever) {
    // Calls is the exact number of reports, so a change that reported twice would fail as well as
    // one that did not report.
    const struct {
        const char *Name;
        std::function<void(Table &)> Run;
        int Calls;
    } cases[] = {
        {"InsertBefore",
         [](Table &t) {
             t.InsertBefore(1, {Int(1), Int(2)});
         },
         1},
        {"InsertAfter",
         [](Table &t) {
             t.InsertAfter(0, {Int(1), Int(2)});
         },
         1},
        {"InsertAtBegin",
         [](Table &t) {
             t.InsertAtBegin({Int(1), Int(2)});
         },
         1},
        {"InsertAtEnd",
         [](Table &t) {
             t.InsertAtEnd({Int(1), Int(2)});
         },
         1},
        {"Remove", [](Table &t) { t.Remove(1); }, 1},
        {"RemoveAtBegin", [](Table &t) { t.RemoveAtBegin(); }, 1},
        {"RemoveAtEnd", [](Table &t) { t.RemoveAtEnd(); }, 1},
        {"Clear", [](Table &t) { t.Clear(1); }, 1},
        {"setItemByIndex", [](Table &t) { t.setItemByIndex(0, 1, Int(5)); }, 1},
        {"DoChange", [](Table &t) { t.DoChange(); }, 1},
        {"reads",
         [](Table &t) {
             int32_t w = 0;
             t.getItemByIndex(0, 0);
             t.Find(Int(10), w);
             t.getCount0();
             t.getToStr();
             // The insertion goes into the clone, so the handler of t must stay silent.
             t.Clone()->InsertAtEnd({Int(1), Int(2)});
         },
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Ref<Table> t = MakeTable(2, {1, 2, 3});
        int calls = 0;
        int rowsSeen = -1;
        // The handler is stored in the table itself. Capturing t by reference avoids a counted
        // reference from the table to itself, which would keep it alive.
        t->setOnChange([&] {
            ++calls;
            rowsSeen = t->getCount0(); // the table is consistent when told
        });
        c.Run(*t);
        EXPECT_EQ(calls, c.Calls);
        // The read-only case never runs the handler, so rowsSeen would still be -1 there.
        if (c.Calls) {
            EXPECT_EQ(rowsSeen, t->getCount0());
        }
    }
}

TEST(ObservableObjectList, HandlerCanBeReplacedAndRemoved) {
    Ref<Table> t = MakeTable(1, {1});
    int first = 0, second = 0;
    t->setOnChange([&] { ++first; });
    // Setting a handler replaces the one before; the two do not add up.
    t->setOnChange([&] { ++second; });
    t->Clear(0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(bool(t->getOnChange()));
    t->setOnChange(nullptr);
    // Clear reports even when the table is empty already, so only the missing handler keeps the
    // count at 1.
    t->Clear(0);
    EXPECT_EQ(second, 1);
}

TEST(ObservableObjectList, HandlerExceptionLeavesTheChangeInPlace) {
    Ref<Table> t = MakeTable(1, {1});
    // The report comes after the row is stored, and the exception passes through to the caller
    // without undoing it. Two rows are therefore left.
    t->setOnChange([] { throw std::runtime_error("handler"); });
    EXPECT_THROW(t->InsertAtEnd({Int(2)}), std::runtime_error);
    EXPECT_EQ(t->getCount0(), 2);
}

TEST(ObservableObjectList, CloneSharesItemsButNotChanges) {
    Ref<Table> t = MakeTable(2, {1, 2});
    int calls = 0;
    t->setOnChange([&] { ++calls; });
    Ref<Table> copy = t->Clone();
    EXPECT_FALSE(bool(copy->getOnChange()));
    EXPECT_EQ(copy->getCount0(), 2);
    EXPECT_EQ(copy->getCount1(), 2);
    EXPECT_TRUE(copy->getItemByIndex(1, 1) == t->getItemByIndex(1, 1)); // the same object
    // This puts another item into the copy's cell and does not alter the shared object, so the
    // original still shows 21 there.
    copy->setItemByIndex(1, 1, Int(99));
    copy->InsertAtEnd({Int(3), Int(4)});
    EXPECT_EQ(Column(*t, 1), "11 21");
    EXPECT_EQ(t->getCount0(), 2);
    EXPECT_EQ(calls, 0);
}

TEST(ObservableObjectList, ReleasesItemsItNoLongerHolds) {
    // Declared outside the block because the last items are destroyed, and counted, when the table
    // goes at its end.
    int destroyed = 0;
    {
        Ref<Table> t = New<CyObjectList18<IyObject>>(2);
        for (int i = 0; i < 4; ++i)
            t->InsertAtEnd(
                {New<CyTextItem>(QStringLiteral("k"), &destroyed), New<CyTextItem>(QStringLiteral("v"), &destroyed)});
        // Four rows of two items make 8. Removing a row frees 2, replacing one cell frees the old
        // item for 3, and keeping one of three rows frees 4 more for 7. The end of the block frees
        // the last two, the replacement among them, for 9.
        t->Remove(0);
        EXPECT_EQ(destroyed, 2);
        t->setItemByIndex(0, 1, New<CyTextItem>(QStringLiteral("w"), &destroyed));
        EXPECT_EQ(destroyed, 3);
        t->Clear(1);
        EXPECT_EQ(destroyed, 7);
    }
    EXPECT_EQ(destroyed, 9);
}

TEST(ObservableObjectList, NamesAndTextsAreNotSupported) {
    Ref<Table> t = MakeTable(2, {1});
    EXPECT_THROW(t->getItemByName(0, QStringLiteral("a")), CyNilObjectException);
    EXPECT_THROW(t->setItemByName(0, QStringLiteral("a"), Int(1)), CyNilObjectException);
    EXPECT_THROW(t->getText(QStringLiteral("|")), CyNilObjectException);
    EXPECT_THROW(t->setText(QStringLiteral("|"), QStringLiteral("a|")), CyNilObjectException);
    // The refused calls leave the row where it was.
    EXPECT_EQ(t->getCount0(), 1);
}
