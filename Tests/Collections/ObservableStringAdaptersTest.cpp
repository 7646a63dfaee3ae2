/*
 * Checks three views over a string table: a check list with a flag column, a bounded list of
 * recent entries, and a set of unique names. Each writes through to the table it was given, so the
 * tests look at the table's columns and count the reports of its change handler. The counts matter
 * as much as the content, because one call on a view can cause several table changes or none.
 */
#include "Collections/StringCheckList_y.h"
#include "Collections/StringClub_y.h"
#include "Collections/StringUsage_y.h"

#include "StringListTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

QString Members(IyStringClub &C) {
    QStringList parts;
    for (int32_t i = 0; i < C.getCount(); ++i)
        parts << C.getValues(i);
    return parts.join(QLatin1Char(' '));
}

} // namespace

TEST(ObservableStringCheckList, ReadsAndWritesTheFlagColumn) {
    Ref<IyStringList> table = New<CyStringList>(2);
    table->InsertAtEnd({"x", "true"});
    table->InsertAtEnd({"y", "false"});
    table->InsertAtEnd({"z", "TRUE"});
    Ref<IyStringCheckList> c = New<CyStringCheckList>(table);
    EXPECT_EQ(c->getCount(), 3);
    EXPECT_EQ(c->getValues(2), "z");
    EXPECT_TRUE(c->getValueChecked(0));
    EXPECT_FALSE(c->getValueChecked(1));
    // Only the exact text "true" counts as checked, so "TRUE" reads as unchecked.
    EXPECT_FALSE(c->getValueChecked(2));
    int calls = 0;
    table->setOnChange([&] { ++calls; });
    c->setValueChecked(1, true);
    EXPECT_EQ(table->getValueByIndex(1, 1), "true");
    c->setValueChecked(0, true); // already so, still one change
    c->setValueChecked(2, false);
    EXPECT_EQ(table->getValueByIndex(2, 1), "false");
    EXPECT_EQ(calls, 3);

    Ref<IyStringCheckList> own = New<CyStringCheckList>();
    EXPECT_EQ(own->getCount(), 0);
}

TEST(ObservableStringUsage, NewestFirstUniqueAndBounded) {
    Ref<IyStringList> table = New<CyStringList>(1);
    // Holds at most 3 rows and takes column 0 as the key.
    Ref<IyStringUsage> u = New<CyStringUsage>(3, table, 0);
    // Each new entry goes on top, and the fourth pushes out the oldest, a.
    for (const char *v : {"a", "b", "c", "d"})
        u->Insert({QString::fromLatin1(v)});
    EXPECT_EQ(Column(*table), "d c b");
    // A known key moves to the top instead of appearing twice, so no other row is pushed out.
    u->Insert({"b"});
    EXPECT_EQ(Column(*table), "b d c");
    int32_t where = -1;
    EXPECT_TRUE(u->Find(QStringLiteral("c"), where));
    EXPECT_EQ(where, 2);
    where = -1;
    EXPECT_FALSE(u->Find(QStringLiteral("a"), where));
    EXPECT_EQ(where, -1);
    // Renaming keeps the row's place and does not count as a new use: e stays at position 1.
    u->Rename(QStringLiteral("d"), QStringLiteral("e"));
    EXPECT_EQ(Column(*table), "b e c");
    u->Rename(QStringLiteral("absent"), QStringLiteral("f"));
    EXPECT_EQ(Column(*table), "b e c");
    EXPECT_EQ(u->getValue(1, 0), "e");
    u->Clear();
    EXPECT_EQ(u->getCount0(), 0);
}

TEST(ObservableStringUsage, KeyColumnAndReports) {
    Ref<IyStringList> table = New<CyStringList>(4);
    table->InsertAtEnd({"1", "a", "k1", "x"});
    table->InsertAtEnd({"2", "b", "k2", "y"});
    table->InsertAtEnd({"3", "c", "k3", "z"});
    int calls = 0;
    table->setOnChange([&] { ++calls; });
    Ref<IyStringUsage> u = New<CyStringUsage>(15, table, 2);
    // The key is k3 in column 2, so the old row 3,c,k3,z goes although its other cells differ, and
    // the whole new row goes on top.
    u->Insert({"9", "n", "k3", "w"});
    EXPECT_EQ(Column(*table, 2), "k3 k1 k2");
    EXPECT_EQ(Column(*table, 0), "9 1 2");
    EXPECT_EQ(u->getCount0(), 3);
    EXPECT_EQ(u->getCount1(), 4);
    EXPECT_EQ(calls, 2); // one removal, one insertion
    EXPECT_TRUE(u->Find(QStringLiteral("k2")));

    // A second view over the same table, now with room for one row. The three rows there exceed
    // that limit, and the next insertion brings them down to it.
    Ref<IyStringUsage> one = New<CyStringUsage>(1, table, 2);
    calls = 0;
    one->Insert({"0", "m", "k0", "v"});
    EXPECT_EQ(Column(*table, 2), "k0");
    EXPECT_EQ(calls, 4); // three oldest rows removed, one inserted
}

TEST(ObservableStringClub, MembershipAndText) {
    Ref<IyStringClub> c = New<CyStringClub>();
    EXPECT_EQ(c->getText(QStringLiteral("|")), QString());
    // Adding b a second time leaves one entry, and members are listed in key order, not in the
    // order added.
    for (const char *v : {"b", "a", "b"})
        c->setIsMember(QString::fromLatin1(v), true);
    EXPECT_EQ(Members(*c), "a b");
    EXPECT_EQ(c->getText(QStringLiteral("|")), "a|b|");
    EXPECT_TRUE(c->getIsMember(QStringLiteral("a")));
    EXPECT_FALSE(c->getIsMember(QStringLiteral("A")));
    c->setIsMember(QStringLiteral("c"), false);
    EXPECT_EQ(Members(*c), "a b");
    c->setIsMember(QStringLiteral("a"), false);
    EXPECT_EQ(Members(*c), "b");

    const struct {
        const char *Text;
        // The separator ends each part and does not merely divide them, so "x|y|z" loses its
        // unended z.
        const char *Members;
    } cases[] = {{"x|y|z", "x y"}, {"x|y|z|", "x y z"}, {"", ""}};
    for (const auto &t : cases) {
        SCOPED_TRACE(t.Text);
        c->setText(QStringLiteral("|"), QString::fromLatin1(t.Text));
        EXPECT_EQ(Members(*c), t.Members);
    }
    c->setText(QStringLiteral("|"), QStringLiteral("x|y|z|"));
    EXPECT_TRUE(c->getIsMember(QStringLiteral("z")));
    c->Clear();
    EXPECT_EQ(c->getCount(), 0);
}

TEST(ObservableStringClub, ChangesAreReportedByTheTable) {
    Ref<IyStringList> table = New<CyStringList>(1);
    int calls = 0;
    table->setOnChange([&] { ++calls; });
    // The club works on a dictionary, which works on the table; a handler on the table at the
    // bottom sees the changes made at the top.
    Ref<IyStringClub> c = New<CyStringClub>(New<CyStringDictionary>(table, 0));
    c->setIsMember(QStringLiteral("a"), true);
    c->setIsMember(QStringLiteral("a"), true); // a member already: nothing to write
    // Removing a name that is not a member changes nothing, so the first addition is the only
    // report.
    c->setIsMember(QStringLiteral("z"), false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Column(*table), "a");
}
