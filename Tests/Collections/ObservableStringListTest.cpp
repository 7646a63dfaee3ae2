/*
 * Checks the plain string table that other string collections can be laid over: placing and
 * removing rows, search by column, resizing, text forms, cloning and change reports. Rows keep the
 * order in which they are placed, and tests compare a column joined into one text. Many cases run
 * from tables of named actions, each on a fresh list, so a failure names its action and cannot
 * affect the next. The last test covers the nil table, which answers a few harmless reads, passes
 * on change notices and raises on the rest.
 */
#include "Collections/StringList_y.h"

#include "StringListTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <stdexcept>

namespace {

// Rows are added in the given order and may repeat a value; nothing is sorted here.
Ref<IyStringList> TableStringList(int32_t Count1, std::initializer_list<TyArrayOfString> Rows) {
    Ref<IyStringList> l = New<CyStringList>(Count1);
    for (const auto &row : Rows)
        l->InsertAtEnd(row);
    return l;
}

// Counts reports of the list it is attached to. The handler keeps this object's address, so the
// counter must stay in place and exist as long as the list can report.
struct CounterStringList {
    int Calls = 0;
    void Attach(IyStringList &L) {
        L.setOnChange([this] { ++Calls; });
    }
};

} // namespace

TEST(ObservableStringList, NewTableIsEmpty) {
    Ref<IyStringList> l = New<CyStringList>(2);
    EXPECT_EQ(l->getCount0(), 0);
    EXPECT_EQ(l->getCount1(), 2);
    EXPECT_EQ(l->getText(QStringLiteral("|")), QString());
    EXPECT_EQ(l->getToStr(), QString());
}

TEST(ObservableStringList, InsertionsPlaceRowsAndReturnTheirIndex) {
    Ref<IyStringList> l = New<CyStringList>(2);
    EXPECT_EQ(l->InsertAtEnd({"a", "1"}), 0);
    // The new row takes index 0 and pushes a down, so the cell read next, at row 1 and column 1,
    // belongs to a.
    EXPECT_EQ(l->InsertAtBegin({"b", "2"}), 0);
    EXPECT_EQ(l->getValueByIndex(1, 1), "1");
    EXPECT_EQ(l->InsertAtEnd({"c", "3", "ignored"}), 2);
    EXPECT_EQ(l->getCount1(), 2);
    l->InsertAtEnd({"d", "4"});
    l->InsertAtEnd({"e", "5"});
    // The rows are b a c d e, so the one placed after c gets index 3.
    EXPECT_EQ(l->InsertAfter(2, {"x", "9"}), 3);
    EXPECT_EQ(Column(*l), "b a c x d e");
    EXPECT_EQ(Column(*l, 1), "2 1 3 9 4 5");
    // The table has six rows, so 6 is one past the last; inserting before it appends.
    EXPECT_EQ(l->InsertBefore(6, {"z", "0"}), 6);
    // Takes out x by its index, then b and z from the two ends.
    l->Remove(3);
    l->RemoveAtBegin();
    l->RemoveAtEnd();
    EXPECT_EQ(Column(*l), "a c d e");
}

TEST(ObservableStringList, FindIsOrdinalAndPerColumn) {
    Ref<IyStringList> l = TableStringList(2, {{"b", "x"}, {"B", "y"}, {"B", "z"}});
    // ID is the column to search. Where is the first match from the top, so "B" gives row 1 and
    // not 2. On a miss it keeps the start value -7.
    const struct {
        const char *Value;
        int32_t ID;
        bool Found;
        int32_t Where;
    } cases[] = {
        {"B", 0, true, 1}, {"b", 0, true, 0},  {"y", 0, false, -7},
        {"y", 1, true, 1}, {"", 0, false, -7}, {"b ", 0, false, -7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Value);
        int32_t where = -7;
        EXPECT_EQ(l->Find(QString::fromUtf8(c.Value), where, c.ID), c.Found);
        EXPECT_EQ(where, c.Where);
        EXPECT_EQ(l->Find(QString::fromUtf8(c.Value), c.ID), c.Found);
    }
}

TEST(ObservableStringList, ChangesCallTheHandler) {
    // A call reports even when nothing differs afterwards, as with Clear(10), the same text or the
    // same size. Making the table smaller with Resize reports twice. The setText figures fit one
    // report for emptying the table and one per row read: "x|y|z" gives 3, as the unended z is
    // dropped, and an empty text gives 1.
    const struct {
        const char *Name;
        std::function<void(IyStringList &)> Run;
        int Calls;
        const char *Column0;
    } cases[] = {
        {"InsertAtEnd", [](IyStringList &l) { l.InsertAtEnd({"d"}); }, 1, "a b c d"},
        {"Remove", [](IyStringList &l) { l.Remove(1); }, 1, "a c"},
        {"Clear(0)", [](IyStringList &l) { l.Clear(0); }, 1, ""},
        {"Clear(10)", [](IyStringList &l) { l.Clear(10); }, 1, "a b c"},
        {"Clear(1)", [](IyStringList &l) { l.Clear(1); }, 1, "a"},
        {"same text", [](IyStringList &l) { l.setValueByIndex(0, 0, QStringLiteral("a")); }, 1, "a b c"},
        {"Resize grows", [](IyStringList &l) { l.Resize(5, {"e"}); }, 1, "a b c e e"},
        {"Resize shrinks", [](IyStringList &l) { l.Resize(2, {"e"}); }, 2, "a b"},
        {"Resize same", [](IyStringList &l) { l.Resize(3, {"e"}); }, 1, "a b c"},
        {"setText", [](IyStringList &l) { l.setText(QStringLiteral("|"), QStringLiteral("x|y|z")); }, 3, "x y"},
        {"setText ended", [](IyStringList &l) { l.setText(QStringLiteral("|"), QStringLiteral("x|y|")); }, 3, "x y"},
        {"setText empty", [](IyStringList &l) { l.setText(QStringLiteral("|"), QString()); }, 1, ""},
        {"reads",
         [](IyStringList &l) {
             l.getText(QStringLiteral("|"));
             l.Find(QStringLiteral("a"), 0);
             l.getToStr();
         },
         0, "a b c"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new list for each case, filled before the counter is attached so that the three
        // insertions are not counted.
        Ref<IyStringList> l = TableStringList(1, {{"a"}, {"b"}, {"c"}});
        CounterStringList counter;
        counter.Attach(*l);
        c.Run(*l);
        EXPECT_EQ(counter.Calls, c.Calls);
        EXPECT_EQ(Column(*l), c.Column0);
    }
}

TEST(ObservableStringList, ResizeGivesEveryNewRowBoxesOfItsOwn) {
    // The test keeps its own hold on the store, because the string table shows only texts and not
    // which box holds them.
    Ref<IyObjectList18<IyString>> store = New<CyObjectList18<IyString>>(1);
    Ref<IyStringList> l = New<CyStringList>(store);
    l->Resize(3, {QString()});
    // Three empty cells joined with single spaces leave two spaces.
    EXPECT_EQ(Column(*l), "  ");
    // Compares the boxes, not their texts. If rows shared one box, changing its text would change
    // every row that holds it.
    EXPECT_FALSE(store->getItemByIndex(0, 0) == store->getItemByIndex(1, 0));
    EXPECT_EQ(store->getCount0(), 3); // the given store is the table's own
}

TEST(ObservableStringList, TextForms) {
    Ref<IyStringList> l = TableStringList(2, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    // Only column 0 goes into the text; the numbers in column 1 are left out.
    EXPECT_EQ(l->getText(QStringLiteral("|")), "a|b|c|");
    EXPECT_EQ(l->getToStr(), "a,b,c");
    // Empty rows at the end leave commas that are cut, so this form cannot be read back exactly.
    // In the last case below, "a," and "b,," join to "a,,b,,": the inner commas stay and the final
    // two go.
    EXPECT_EQ(TableStringList(1, {{"x"}, {"y"}, {""}})->getToStr(), "x,y");
    EXPECT_EQ(TableStringList(1, {{"a"}, {""}, {""}})->getToStr(), "a");
    EXPECT_EQ(TableStringList(1, {{"a,"}, {"b,,"}})->getToStr(), "a,,b");

    Ref<IyStringList> one = New<CyStringList>(1);
    // No separator follows c, so it is not taken as a row, and only a and b come back.
    one->setText(QStringLiteral("|"), QStringLiteral("a|b|c"));
    EXPECT_EQ(one->getText(QStringLiteral("|")), "a|b|");
    // The separator may be longer than one character. The new text replaces the old rows and does
    // not add to them.
    one->setText(QStringLiteral(", "), l->getText(QStringLiteral(", ")));
    EXPECT_EQ(Column(*one), "a b c");
}

TEST(ObservableStringList, CloneIsIndependent) {
    Ref<IyStringList> l = TableStringList(2, {{"a", "1"}, {"b", "2"}});
    CounterStringList counter;
    counter.Attach(*l);
    Ref<IyStringList> copy = l->Clone();
    EXPECT_FALSE(bool(copy->getOnChange()));
    // Writes a cell that came from the original, to show that a changed text in the copy does not
    // reach it.
    copy->setValueByIndex(0, 1, QStringLiteral("changed"));
    copy->InsertAtEnd({"c", "3"});
    EXPECT_EQ(Column(*l, 1), "1 2");
    EXPECT_EQ(Column(*copy, 1), "changed 2 3");
    EXPECT_EQ(counter.Calls, 0);
}

TEST(ObservableStringList, HandlerCanReadAndItsExceptionKeepsTheChange) {
    Ref<IyStringList> l = TableStringList(1, {{"a"}});
    QString seen;
    // Reading the list from inside its own handler is allowed, and the new row is already there.
    l->setOnChange([&] { seen = l->getText(QStringLiteral(";")); });
    l->InsertAtEnd({"b"});
    EXPECT_EQ(seen, "a;b;");
    // The row is removed before the handler runs, so the exception reaches the caller but a is
    // gone.
    l->setOnChange([] { throw std::runtime_error("handler"); });
    EXPECT_THROW(l->Remove(0), std::runtime_error);
    EXPECT_EQ(Column(*l), "b");
    // Without this the next removal would throw again.
    l->setOnChange(nullptr);
    l->Remove(0);
    EXPECT_EQ(l->getCount0(), 0);
}

TEST(ObservableStringList, ColumnsHaveNoNames) {
    Ref<IyStringList> l = TableStringList(1, {{"a"}});
    EXPECT_THROW(l->getValueByName(0, QStringLiteral("Name")), CyNilObjectException);
    EXPECT_THROW(l->setValueByName(0, QStringLiteral("Name"), QStringLiteral("b")), CyNilObjectException);
    EXPECT_EQ(Column(*l), "a");
}

// The nil table stands in for a missing list: counts are 0 and texts are empty, while cell access,
// search, cloning and changes raise an exception.
TEST(ObservableStringList, NilTableHasNoDataAndRaises) {
    Ref<IyStringList> nil = New<CyNilStringList>();
    EXPECT_EQ(nil->getCount0(), 0);
    EXPECT_EQ(nil->getCount1(), 0);
    EXPECT_EQ(nil->getText(QStringLiteral("|")), QString());
    EXPECT_EQ(nil->getToStr(), QString());
    int calls = 0;
    nil->setOnChange([&] { ++calls; });
    // Notification works without data, so a handler can be set here as on a real table.
    nil->DoChange();
    EXPECT_EQ(calls, 1);

    const struct {
        const char *Name;
        std::function<void(IyStringList &)> Run;
    } raising[] = {
        {"Clone", [](IyStringList &l) { l.Clone(); }},
        {"InsertBefore", [](IyStringList &l) { l.InsertBefore(0, {"a"}); }},
        {"InsertAfter", [](IyStringList &l) { l.InsertAfter(0, {"a"}); }},
        {"InsertAtBegin", [](IyStringList &l) { l.InsertAtBegin({"a"}); }},
        {"InsertAtEnd", [](IyStringList &l) { l.InsertAtEnd({"a"}); }},
        {"Remove", [](IyStringList &l) { l.Remove(0); }},
        {"RemoveAtBegin", [](IyStringList &l) { l.RemoveAtBegin(); }},
        {"RemoveAtEnd", [](IyStringList &l) { l.RemoveAtEnd(); }},
        {"Clear", [](IyStringList &l) { l.Clear(0); }},
        {"Resize", [](IyStringList &l) { l.Resize(1, {"a"}); }},
        {"Find with position",
         [](IyStringList &l) {
             int32_t w = 0;
             l.Find(QStringLiteral("a"), w, 0);
         }},
        {"Find", [](IyStringList &l) { l.Find(QStringLiteral("a"), 0); }},
        {"getValueByIndex", [](IyStringList &l) { l.getValueByIndex(0, 0); }},
        {"setValueByIndex", [](IyStringList &l) { l.setValueByIndex(0, 0, QStringLiteral("a")); }},
        {"getValueByName", [](IyStringList &l) { l.getValueByName(0, QStringLiteral("a")); }},
        {"setValueByName", [](IyStringList &l) { l.setValueByName(0, QStringLiteral("a"), QStringLiteral("b")); }},
        {"setText", [](IyStringList &l) { l.setText(QStringLiteral("|"), QStringLiteral("a|")); }},
    };
    for (const auto &c : raising) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(c.Run(*nil), CyNilObjectException);
    }
    // Still the one call from DoChange above: a refused action does not report.
    EXPECT_EQ(calls, 1);
}
