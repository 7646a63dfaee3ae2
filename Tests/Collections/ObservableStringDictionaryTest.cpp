/*
 * Checks a dictionary of strings laid over a string table, with rows sorted by one key column and
 * one row per key. Insertions, renames and writes to the key cell can all move a row, so the tests
 * compare the full content after each step. Where reports matter, a helper counts the calls of the
 * underlying table's change handler.
 */
#include "Collections/StringDictionary_y.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Cells are joined with commas and rows with spaces: two rows of two cells read "a,0 b,2".
QString Rows(IyStringDictionary &D) {
    QStringList rows;
    for (int32_t r = 0; r < D.getCount0(); ++r) {
        QStringList cells;
        for (int32_t c = 0; c < D.getCount1(); ++c)
            cells << D.getValues(r, c);
        rows << cells.join(QLatin1Char(','));
    }
    return rows.join(QLatin1Char(' '));
}

// A dictionary over a prefilled table, with a count of the table's reports. The rows go straight
// into the table, past the dictionary, so give them sorted and unique by the key column. The
// handler is set last, which leaves the setup out of Calls. It holds this object's address, so a
// Watched must not be copied or moved.
struct Watched {
    Ref<IyStringList> List;
    Ref<IyStringDictionary> Dict;
    int Calls = 0;
    Watched(int32_t Count1, std::initializer_list<TyArrayOfString> Rows, int32_t IDIndex = 0)
        : List(New<CyStringList>(Count1)) {
        for (const auto &row : Rows)
            List->InsertAtEnd(row);
        Dict = New<CyStringDictionary>(List, IDIndex);
        List->setOnChange([this] { ++Calls; });
    }
};

} // namespace

TEST(ObservableStringDictionary, InsertKeepsKeysSortedAndUnique) {
    Watched w(1, {});
    for (const char *key : {"b", "a", "c", "b"})
        w.Dict->Insert({QString::fromLatin1(key)});
    EXPECT_EQ(Rows(*w.Dict), "a b c");
    EXPECT_EQ(w.Calls, 3); // the repeated key writes no cell in a one-column table

    Watched two(2, {{"b", "1"}});
    two.Dict->Insert({"b", "2"});
    EXPECT_EQ(Rows(*two.Dict), "b,2");
    EXPECT_EQ(two.Calls, 1);
    two.Dict->Insert({"b", "2"}); // written again, reported again
    EXPECT_EQ(two.Calls, 2);
    two.Dict->Insert({"a", "0"});
    EXPECT_EQ(Rows(*two.Dict), "a,0 b,2");
    // Keys compare by character code, which puts the capital B ahead of a.
    two.Dict->Insert({"B", "9"});
    EXPECT_EQ(Rows(*two.Dict), "B,9 a,0 b,2"); // B and b are different keys
}

TEST(ObservableStringDictionary, FindAlwaysGivesAPosition) {
    Ref<IyStringDictionary> d = New<CyStringDictionary>(1);
    int32_t where = -1;
    EXPECT_FALSE(d->Find(QStringLiteral("x"), where));
    EXPECT_EQ(where, 0);
    d->Insert({"a"});
    d->Insert({"c"});
    // With a and c stored, a missing key gives the row where it would go: "b" 1, "d" 2 past the
    // end, "A" and the empty key 0.
    const struct {
        const char *Key;
        bool Found;
        int32_t Where;
    } cases[] = {{"b", false, 1}, {"d", false, 2}, {"A", false, 0}, {"a", true, 0}, {"c", true, 1}, {"", false, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Key);
        where = -1;
        EXPECT_EQ(d->Find(QString::fromLatin1(c.Key), where), c.Found);
        EXPECT_EQ(where, c.Where);
        EXPECT_EQ(d->Find(QString::fromLatin1(c.Key)), c.Found);
    }
}

TEST(ObservableStringDictionary, RenameAndSetValuesMoveRows) {
    Watched w(2, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    w.Dict->Rename(QStringLiteral("a"), QStringLiteral("d"));
    EXPECT_EQ(Rows(*w.Dict), "b,2 c,3 d,1");
    w.Dict->Rename(QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_EQ(Rows(*w.Dict), "b,2 c,3 d,1");
    w.Dict->Rename(QStringLiteral("d"), QStringLiteral("b")); // b takes over d's other cell
    EXPECT_EQ(Rows(*w.Dict), "b,1 c,3");
    // Writing the key cell re-sorts the row: b becomes z and moves behind c.
    w.Dict->setValues(0, 0, QStringLiteral("z"));
    EXPECT_EQ(Rows(*w.Dict), "c,3 z,1");
    // Row 0 is now c,3. Column 1 is not the key here, so the row keeps its place.
    w.Dict->setValues(0, 1, QStringLiteral("q"));
    EXPECT_EQ(Rows(*w.Dict), "c,q z,1");

    const int before = w.Calls;
    w.Dict->Remove(QStringLiteral("absent"));
    // Removing an absent key is neither an error nor a reported change.
    EXPECT_EQ(w.Calls, before);
    w.Dict->Remove(QStringLiteral("c"));
    EXPECT_EQ(Rows(*w.Dict), "z,1");
    EXPECT_EQ(w.Calls, before + 1);
    w.Dict->Clear();
    EXPECT_EQ(w.Dict->getCount0(), 0);
}

TEST(ObservableStringDictionary, KeyedOnAnotherColumn) {
    // Column 1 is the key, so x,a and w,c are in order although column 0 is not.
    Watched w(2, {{"x", "a"}, {"w", "c"}}, 1);
    int32_t where = -1;
    EXPECT_TRUE(w.Dict->Find(QStringLiteral("c"), where));
    EXPECT_EQ(where, 1);
    w.Dict->Insert({"v", "b"});
    EXPECT_EQ(Rows(*w.Dict), "x,a v,b w,c");
    // The key a exists, so its row stays and takes u for x.
    w.Dict->Insert({"u", "a"});
    EXPECT_EQ(Rows(*w.Dict), "u,a v,b w,c");
    // Column 1 is the key here, so this write moves the row to the end.
    w.Dict->setValues(0, 1, QStringLiteral("d"));
    EXPECT_EQ(Rows(*w.Dict), "v,b w,c u,d");
}

TEST(ObservableStringDictionary, TextForm) {
    Ref<IyStringDictionary> d = New<CyStringDictionary>(1);
    d->Insert({"b"});
    d->Insert({"a"});
    EXPECT_EQ(d->getText(QStringLiteral("|")), "a|b|");
    Ref<IyStringDictionary> e = New<CyStringDictionary>(1);
    // The text from getText ends with a separator, so setText reads back the last key too.
    e->setText(QStringLiteral("|"), d->getText(QStringLiteral("|")));
    EXPECT_EQ(Rows(*e), "a b");
    EXPECT_TRUE(e->Find(QStringLiteral("b")));
}
