/*
 * Fills an association from names to reference-counted objects and checks order, lookup,
 * replacement and range checks. Small tagged values stand for the objects, so a test can tell
 * which one came back. Names are compared without regard to case and positions count from 1.
 * Positions out of range end the process through the assertion of the underlying list.
 */
#include "Collections/ObjectAssoc18_xT.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class IxAssocValue : public virtual IxObject {
public:
    virtual int getTag() = 0;
};

class TxAssocValue : public TxObject, public virtual IxAssocValue {
public:
    explicit TxAssocValue(int Tag) : _Tag(Tag) {}
    int getTag() override { return _Tag; }

private:
    int _Tag;
};

Ref<IxAssocValue> V(int Tag) { return New<TxAssocValue>(Tag); }

// An empty name at the end shows as a trailing blank.
QString Names(IxObjectAssoc18<IxAssocValue> &A) {
    QStringList names;
    for (int32_t p = 1; p <= A.getCount(); ++p)
        names << A.getNames(p);
    return names.join(QLatin1Char(' '));
}

const char *const ListAssertion = "Assertion failure \\(Source/Collections/ObjectList18_xT, line [0-9]+\\)";

} // namespace

TEST(TxObjectAssoc, NamesInOrderWithTheirObjects) {
    Ref<IxObjectAssoc18<IxAssocValue>> a = New<TxObjectAssoc18<IxAssocValue>>();
    // Starts at -1 so that the 1 below proves a failed Find writes the place where the name would
    // go.
    int32_t where = -1;
    EXPECT_EQ(a->getCount(), 0);
    EXPECT_FALSE(a->Find(QStringLiteral("x"), where));
    EXPECT_EQ(where, 1);
    EXPECT_FALSE(a->getObjects(QStringLiteral("x")));

    a->setObjects(QStringLiteral("b"), V(2));
    a->setObjects(QStringLiteral("a"), V(1));
    a->setObjects(QStringLiteral("c"), V(3));
    EXPECT_EQ(Names(*a), "a b c");
    for (int32_t p = 1; p <= 3; ++p)
        EXPECT_EQ(a->getValues(p)->getTag(), p);
    EXPECT_EQ(a->getObjects(QStringLiteral("c"))->getTag(), 3);

    a->setObjects(QStringLiteral("B"), V(20)); // the same name: replaced, stored case kept
    EXPECT_EQ(a->getCount(), 3);
    EXPECT_EQ(Names(*a), "a b c");
    EXPECT_EQ(a->getObjects(QStringLiteral("b"))->getTag(), 20);

    a->setValues(1, V(10));
    EXPECT_EQ(a->getObjects(QStringLiteral("A"))->getTag(), 10);

    a->setObjects(QStringLiteral("b"), nullptr); // the name stays, without an object
    EXPECT_EQ(a->getCount(), 3);
    EXPECT_TRUE(a->Find(QStringLiteral("b"), where));
    EXPECT_EQ(where, 2);
    EXPECT_FALSE(a->getObjects(QStringLiteral("b")));
}

TEST(TxObjectAssoc, CaseInsensitiveOrderAndEmptyNameLast) {
    Ref<IxObjectAssoc18<IxAssocValue>> a = New<TxObjectAssoc18<IxAssocValue>>();
    for (const char *n : {"cherry", "", "Banana", "apple"})
        a->setObjects(QString::fromLatin1(n), V(1));
    EXPECT_EQ(Names(*a), "apple Banana cherry ");
    // A null string is the same name as the empty one: the object is replaced and the count stays
    // 4.
    a->setObjects(QString(), V(7));
    EXPECT_EQ(a->getCount(), 4);
    EXPECT_EQ(a->getValues(4)->getTag(), 7);
    int32_t where = 0;
    EXPECT_FALSE(a->Find(QStringLiteral("blueberry"), where));
    // Between Banana at 2 and cherry at 3, so it would go in at 3.
    EXPECT_EQ(where, 3);
}

TEST(TxObjectAssocDeathTest, PositionsOutOfRangeFailTheListAssertion) {
    Ref<IxObjectAssoc18<IxAssocValue>> a = New<TxObjectAssoc18<IxAssocValue>>();
    a->setObjects(QStringLiteral("a"), V(1));
    // The call runs in a child process, so the list here is unchanged for the next check.
    EXPECT_EXIT(a->getNames(0), testing::ExitedWithCode(cFatalStopExitCode), ListAssertion);
    EXPECT_EXIT(a->getNames(2), testing::ExitedWithCode(cFatalStopExitCode), ListAssertion);
    EXPECT_EXIT(a->setValues(2, V(2)), testing::ExitedWithCode(cFatalStopExitCode), ListAssertion);
}
