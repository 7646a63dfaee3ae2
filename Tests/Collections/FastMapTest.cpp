#include "Collections/Fast/FastAssoc_y.h"
#include "Collections/Fast/FastMap_y.h"

#include "FastTestItem.h"

#include <gtest/gtest.h>

TEST(FastMap, IDsStaySortedWithTheirValues) {
    auto m = New<CyFastIntegerMap>();
    m->setValuesByID(QStringLiteral("b"), 2);
    m->setValuesByID(QStringLiteral("a"), 1);
    m->setValuesByID(QStringLiteral("B"), 3);
    EXPECT_EQ(m->getText(QStringLiteral(",")), QStringLiteral("B>3,a>1,b>2,"));
    EXPECT_EQ(m->getIDs(1), QStringLiteral("a"));
    EXPECT_EQ(m->getValuesByIndex(1), 1);
    EXPECT_EQ(m->getValuesByID(QStringLiteral("B")), 3);

    m->setValuesByID(QStringLiteral("a"), 10);
    EXPECT_EQ(m->getCount(), 3);
    EXPECT_EQ(m->getValuesByID(QStringLiteral("a")), 10);
    m->setValuesByIndex(2, 20);
    EXPECT_EQ(m->getIDs(2), QStringLiteral("b"));
    EXPECT_EQ(m->getValuesByID(QStringLiteral("b")), 20);

    int32_t where = -1;
    EXPECT_FALSE(m->Find(QStringLiteral("Z"), where)); // between "B" and "a" in code-unit order
    EXPECT_EQ(where, 1);
    EXPECT_FALSE(m->getIsMember(QStringLiteral("A")));
    m->Remove(QStringLiteral("a"));
    EXPECT_EQ(m->getText(QStringLiteral(",")), QStringLiteral("B>3,b>20,"));
    m->Clear();
    EXPECT_EQ(m->getCount(), 0);
    EXPECT_EQ(m->getText(QStringLiteral(",")), QString());
}

TEST(FastObjectMap, ValuesAreHeldAndReleased) {
    int destroyed = 0;
    auto m = New<CyFastObjectMap<IyFastTestItem>>();
    m->setValuesByID(QStringLiteral("x"), FastItem(1, &destroyed));
    m->setValuesByID(QStringLiteral("y"), FastItem(2, &destroyed));
    EXPECT_EQ(m->getText(QStringLiteral(";")), QStringLiteral("x>1;y>2;"));
    m->setValuesByID(QStringLiteral("x"), FastItem(3, &destroyed));
    EXPECT_EQ(destroyed, 1); // the replaced value
    EXPECT_EQ(m->getValuesByID(QStringLiteral("x"))->getNumber(), 3);
    m->Remove(QStringLiteral("y"));
    EXPECT_EQ(destroyed, 2);
    m->setValuesByIndex(0, FastItem(4, &destroyed));
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(m->getValuesByIndex(0)->getNumber(), 4);
    m = nullptr;
    EXPECT_EQ(destroyed, 4);
}

TEST(FastAssoc, IntegerAndStringAssociations) {
    auto i = New<CyFastIntegerAssoc>();
    i->setValuesByID(7, 70);
    i->setValuesByID(-1, 10);
    i->setValuesByID(3, 30);
    EXPECT_EQ(i->getIDs(0), -1);
    EXPECT_EQ(i->getValuesByIndex(0), 10);
    EXPECT_EQ(i->getText(QStringLiteral(";")), QStringLiteral("-1>10;3>30;7>70;"));
    i->setValuesByID(3, 33);
    EXPECT_EQ(i->getCount(), 3);
    EXPECT_EQ(i->getValuesByID(3), 33);
    i->Remove(-1);
    EXPECT_FALSE(i->getIsMember(-1));
    EXPECT_EQ(i->getText(QStringLiteral(";")), QStringLiteral("3>33;7>70;"));

    auto s = New<CyFastStringAssoc>();
    s->setValuesByID(QStringLiteral("x"), QStringLiteral("lower"));
    s->setValuesByID(QStringLiteral("X"), QStringLiteral("upper"));
    EXPECT_EQ(s->getCount(), 2);
    EXPECT_EQ(s->getValuesByID(QStringLiteral("x")), QStringLiteral("lower"));
    EXPECT_EQ(s->getText(QStringLiteral(";")), QStringLiteral("X>upper;x>lower;"));
    s->setValuesByIndex(1, QStringLiteral("l"));
    EXPECT_EQ(s->getIDs(1), QStringLiteral("x"));
    EXPECT_EQ(s->getValuesByID(QStringLiteral("x")), QStringLiteral("l"));
    s->Clear();
    EXPECT_FALSE(s->Find(QStringLiteral("x")));
}

TEST(FastObjectAssoc, IDsByComparisonAndReleases) {
    int destroyed = 0;
    auto a = New<CyFastObjectAssoc<IyFastTestItem, IyFastTestItem>>();
    a->setValuesByID(FastItem(2, &destroyed), FastItem(20, &destroyed));
    a->setValuesByID(FastItem(1, &destroyed), FastItem(10, &destroyed));
    EXPECT_EQ(a->getText(QStringLiteral(";")), QStringLiteral("1>10;2>20;"));
    EXPECT_EQ(a->getValuesByID(FastItem(2))->getNumber(), 20); // an equal ID finds the entry
    a->setValuesByID(FastItem(2), FastItem(21, &destroyed));
    EXPECT_EQ(destroyed, 1); // the old value 20
    EXPECT_EQ(a->getIDs(1)->getNumber(), 2);
    a->Remove(FastItem(1));
    EXPECT_EQ(destroyed, 3); // ID 1 and value 10
    a = nullptr;
    EXPECT_EQ(destroyed, 5);
}

// An absent ID stops with the module and line of the failing operation.
TEST(FastMapDeathTest, AbsentIDsAreAssertionFailures) {
    struct Case {
        const char *Name;
        std::function<void()> Op;
        const char *Report;
    };
    auto intMap = New<CyFastIntegerMap>();
    auto objectMap = New<CyFastObjectMap<IyFastTestItem>>();
    auto intAssoc = New<CyFastIntegerAssoc>();
    auto stringAssoc = New<CyFastStringAssoc>();
    auto objectAssoc = New<CyFastObjectAssoc<IyFastTestItem, IyFastTestItem>>();
    intMap->setValuesByID(QStringLiteral("a"), 1);
    const QString a = QStringLiteral("A");
    const Case cases[] = {
        {"integer map Remove", [&] { intMap->Remove(a); }, "FastMap_y, line 476"},
        {"integer map get", [&] { intMap->getValuesByID(a); }, "FastMap_y, line 502"},
        {"object map Remove", [&] { objectMap->Remove(a); }, "FastMap_y, line 670"},
        {"object map get", [&] { objectMap->getValuesByID(a); }, "FastMap_y, line 696"},
        {"integer assoc Remove", [&] { intAssoc->Remove(1); }, "FastAssoc_y, line 480"},
        {"integer assoc get", [&] { intAssoc->getValuesByID(1); }, "FastAssoc_y, line 506"},
        {"object assoc Remove", [&] { objectAssoc->Remove(FastItem(1)); }, "FastAssoc_y, line 678"},
        {"object assoc get", [&] { objectAssoc->getValuesByID(FastItem(1)); }, "FastAssoc_y, line 704"},
        {"string assoc Remove", [&] { stringAssoc->Remove(a); }, "FastAssoc_y, line 777"},
        {"string assoc get", [&] { stringAssoc->getValuesByID(a); }, "FastAssoc_y, line 803"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EXIT(c.Op(), testing::ExitedWithCode(cFatalStopExitCode),
                    std::string("Assertion Failed\n.*Assertion failure \\(Source/Collections/Fast/") + c.Report);
    }
    EXPECT_EQ(intMap->getText(QStringLiteral(",")), QStringLiteral("a>1,")); // the parent saw no change
}
