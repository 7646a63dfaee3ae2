/*
 * Exercises the object list and the two containers whose failures surface as list assertions, the
 * stack and the two-sided tape. Named items go in, and the names read back in order show the state
 * after each step. Items can also count their destruction, which shows when a container lets go of
 * its references. The death tests run each wrong position in a child process and match the exit
 * code and the assertion text.
 */
#include "Collections/ObjectList18_xT.h"
#include "Collections/ObjectStack18_xT.h"
#include "Collections/ObjectTape18_xT.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

class IxTxItem : public virtual IxObject {
public:
    virtual QString getName() = 0;
};

// An item that records its destruction, to see the lists release what they hold.
class TxTxItem : public TxObject, public virtual IxTxItem {
public:
    // Destroyed is not owned and must outlive the item, since the destructor writes to it; null
    // means nobody counts.
    TxTxItem(const QString &Name, int *Destroyed = nullptr) : _Name(Name), _Destroyed(Destroyed) {}
    ~TxTxItem() override {
        if (_Destroyed)
            ++*_Destroyed;
    }
    QString getName() override { return _Name; }

private:
    QString _Name;
    int *_Destroyed;
};

Ref<IxTxItem> Item(const QString &Name, int *Destroyed = nullptr) { return New<TxTxItem>(Name, Destroyed); }

// Joins the names without a separator, so the tests use names of one letter or digit to keep the
// result unambiguous.
QString NamesTxList(IxObjectList18<IxTxItem> &L) {
    QString s;
    for (int32_t p = 1; p <= L.getCount(); ++p)
        s += L.getItems(p)->getName();
    return s;
}

const char *const ListAssertionTxList = "Assertion failure \\(Source/Collections/ObjectList18_xT, line [0-9]+\\)";

} // namespace

TEST(TxObjectList, InsertsAndRemovesByOneBasedPosition) {
    Ref<IxObjectList18<IxTxItem>> l = New<TxObjectList18<IxTxItem>>();
    EXPECT_EQ(l->getCount(), 0);
    l->InsertAtEnd(Item("a"));
    l->InsertAtEnd(Item("b"));
    l->InsertAtEnd(Item("c"));
    EXPECT_EQ(NamesTxList(*l), "abc");
    l->InsertBefore(2, Item("d"));
    EXPECT_EQ(NamesTxList(*l), "adbc");
    l->InsertAtBegin(Item("e"));
    EXPECT_EQ(NamesTxList(*l), "eadbc");
    // Later items move down, so removing position 1 twice takes e and then a: eadbc, adbc, dbc.
    l->Remove(1);
    l->Remove(1);
    EXPECT_EQ(NamesTxList(*l), "dbc");
    l->RemoveAtEnd();
    EXPECT_EQ(NamesTxList(*l), "db");
    l->RemoveAtBegin();
    EXPECT_EQ(NamesTxList(*l), "b");
    l->setItems(1, Item("x"));
    EXPECT_EQ(NamesTxList(*l), "x");
    l->Clear();
    EXPECT_EQ(l->getCount(), 0);
    l->Clear(); // nothing to clear is no error
    EXPECT_EQ(l->getCount(), 0);
}

TEST(TxObjectList, FindsTheSameReferenceOnly) {
    Ref<IxObjectList18<IxTxItem>> l = New<TxObjectList18<IxTxItem>>();
    Ref<IxTxItem> a = Item("a"), b = Item("b"), c = Item("c");
    l->InsertAtEnd(a);
    l->InsertAtEnd(b);
    l->InsertAtEnd(c);
    int32_t where = 99;
    EXPECT_TRUE(l->Find(c, where));
    EXPECT_EQ(where, 3);
    EXPECT_FALSE(l->Find(Item("c"), where)); // equal name, other object
    // A failed search leaves the position of the last hit, unlike the association's Find, which
    // gives the place to insert.
    EXPECT_EQ(where, 3);
}

TEST(TxObjectList, ReleasesItemsWhenReplacedRemovedClearedOrDestroyed) {
    int destroyed = 0;
    {
        Ref<IxObjectList18<IxTxItem>> l = New<TxObjectList18<IxTxItem>>();
        for (int i = 0; i < 5; ++i)
            l->InsertAtEnd(Item("i", &destroyed));
        // Replacing an item keeps five in the list and releases the old one at once.
        l->setItems(1, Item("j", &destroyed));
        EXPECT_EQ(destroyed, 1);
        l->Remove(2);
        EXPECT_EQ(destroyed, 2);
        l->RemoveAtEnd();
        EXPECT_EQ(destroyed, 3);
        // Three items are left after the two removals, so the count goes from 3 to 6.
        l->Clear();
        EXPECT_EQ(destroyed, 6);
        l->InsertAtEnd(Item("k", &destroyed));
        // A second reference to k: the Clear below drops the list's own, but the item lives on
        // until the end of the block.
        Ref<IxTxItem> kept = l->getItems(1);
        l->InsertAtEnd(Item("m", &destroyed));
        l->Clear();
        EXPECT_EQ(destroyed, 7); // "k" is still held here
        // Never removed by hand, so its release has to come from the list's destructor. Leaving
        // the block frees n and k, which takes the count from 7 to 9.
        l->InsertAtEnd(Item("n", &destroyed));
    }
    EXPECT_EQ(destroyed, 9);
}

TEST(TxObjectList, SurvivesGrowingAndShrinkingBlock) {
    Ref<IxObjectList18<IxTxItem>> l = New<TxObjectList18<IxTxItem>>();
    // Each item goes in front, so the list reads 9, 8, 7 and so on down to 1, 0 at its end.
    for (int i = 0; i < 100; ++i)
        l->InsertAtBegin(Item(QString::number(i % 10)));
    // Position 1 stays put while 97 of the 99 items behind it go, which leaves 9, 1, 0.
    for (int i = 0; i < 97; ++i)
        l->Remove(2);
    l->InsertBefore(2, Item("x")); // sized down for four references
    EXPECT_EQ(NamesTxList(*l), "9x10");
}

TEST(TxObjectListDeathTest, PositionsOutOfRangeFailTheAssertion) {
    struct Case {
        const char *Name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing and get
        // the list as their argument.
        void (*Run)(IxObjectList18<IxTxItem> &);
    };
    const Case cases[] = {
        {"getItems 1 of empty", [](IxObjectList18<IxTxItem> &l) { l.getItems(1); }},
        {"getItems 0",
         [](IxObjectList18<IxTxItem> &l) {
             l.InsertAtEnd(Item("a"));
             l.getItems(0);
         }},
        {"getItems Count+1",
         [](IxObjectList18<IxTxItem> &l) {
             l.InsertAtEnd(Item("a"));
             l.getItems(2);
         }},
        {"InsertBefore 3 of one",
         [](IxObjectList18<IxTxItem> &l) {
             l.InsertAtEnd(Item("a"));
             l.InsertBefore(3, Item("b"));
         }},
        {"InsertBefore 0", [](IxObjectList18<IxTxItem> &l) { l.InsertBefore(0, Item("b")); }},
        {"Remove 0",
         [](IxObjectList18<IxTxItem> &l) {
             l.InsertAtEnd(Item("a"));
             l.Remove(0);
         }},
        {"setItems 2 of one",
         [](IxObjectList18<IxTxItem> &l) {
             l.InsertAtEnd(Item("a"));
             l.setItems(2, Item("b"));
         }},
        {"RemoveAtBegin of empty", [](IxObjectList18<IxTxItem> &l) { l.RemoveAtBegin(); }},
        {"RemoveAtEnd of empty", [](IxObjectList18<IxTxItem> &l) { l.RemoveAtEnd(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The list is built inside the statement that runs in the child, so every case starts from
        // an empty list and adds what it needs itself.
        EXPECT_EXIT(
            {
                Ref<IxObjectList18<IxTxItem>> l = New<TxObjectList18<IxTxItem>>();
                c.Run(*l);
            },
            testing::ExitedWithCode(cFatalStopExitCode), ListAssertionTxList);
    }
}

TEST(TxObjectStack, PushPopPeek) {
    Ref<IxObjectStack18<IxTxItem>> s = New<TxObjectStack18<IxTxItem>>();
    Ref<IxTxItem> a = Item("a");
    // Push hands back the very reference it was given, so a new item can be pushed and used in one
    // expression.
    EXPECT_EQ(s->Push(a).get(), a.get());
    s->Push(Item("b"));
    s->Push(Item("c"));
    // Offset 0 is the top and larger offsets go deeper. A null name marks an offset outside the
    // stack, where Peek gives a null reference instead of stopping. The two extreme values would
    // show position arithmetic that overflows into a valid place.
    const struct {
        int32_t Offset;
        const char *Name;
    } peeks[] = {{0, "c"}, {1, "b"}, {2, "a"}, {3, nullptr}, {-1, nullptr}, {INT32_MIN, nullptr}, {INT32_MAX, nullptr}};
    for (const auto &p : peeks) {
        SCOPED_TRACE(p.Offset);
        Ref<IxTxItem> got = s->Peek(p.Offset);
        if (p.Name)
            EXPECT_EQ(got->getName(), p.Name);
        else
            EXPECT_FALSE(got);
    }
    EXPECT_EQ(s->Pop()->getName(), "c");
    EXPECT_EQ(s->getCount(), 2);
    s->Clear();
    EXPECT_EQ(s->getCount(), 0);
    EXPECT_FALSE(s->Peek(0));
}

TEST(TxObjectStackDeathTest, PopOfEmptyStackFailsTheListAssertion) {
    Ref<IxObjectStack18<IxTxItem>> s = New<TxObjectStack18<IxTxItem>>();
    // Unlike Peek, Pop needs an item to be there.
    EXPECT_EXIT(s->Pop(), testing::ExitedWithCode(cFatalStopExitCode), ListAssertionTxList);
}

TEST(TxObjectTape, MovesBetweenUndoAndRedo) {
    Ref<IxObjectTape18<IxTxItem>> t = New<TxObjectTape18<IxTxItem>>();
    t->Add(-1, Item("a"));
    t->Add(-1, Item("b"));
    EXPECT_EQ(t->getCount(-1), 2);
    EXPECT_EQ(t->getCount(1), 0);
    // Move takes the newest item of the side named, puts it on the other side and returns it: b
    // leaves the undo side, which keeps a.
    EXPECT_EQ(t->Move(-1)->getName(), "b");
    EXPECT_EQ(t->getCount(-1), 1);
    EXPECT_EQ(t->getCount(1), 1);
    EXPECT_EQ(t->Peek(1, 0)->getName(), "b");
    EXPECT_EQ(t->Move(1)->getName(), "b");
    EXPECT_EQ(t->getCount(-1), 2);
    EXPECT_EQ(t->getCount(1), 0);
    // Offset 1 is one below the top, so with b back on top it finds a.
    EXPECT_EQ(t->Peek(-5, 1)->getName(), "a"); // any negative direction is the undo side

    // Direction 0 selects nothing.
    t->Add(0, Item("z"));
    t->Clear(0);
    EXPECT_EQ(t->getCount(0), 0);
    // Gives null without the assertion that an empty side raises, because no side is asked at all.
    EXPECT_FALSE(t->Move(0));
    EXPECT_FALSE(t->Peek(0, 0));
    EXPECT_EQ(t->getCount(-1), 2);

    // Clearing one side leaves the other.
    t->Move(-1);
    // The Move before this put b on the redo side, so clearing the undo side drops a and the redo
    // side still counts one.
    t->Clear(-1);
    EXPECT_EQ(t->getCount(-1), 0);
    EXPECT_EQ(t->getCount(1), 1);
}

TEST(TxObjectTapeDeathTest, MoveFromAnEmptySideFailsTheListAssertion) {
    Ref<IxObjectTape18<IxTxItem>> t = New<TxObjectTape18<IxTxItem>>();
    t->Add(-1, Item("a"));
    EXPECT_EXIT(t->Move(1), testing::ExitedWithCode(cFatalStopExitCode), ListAssertionTxList);
    EXPECT_EQ(t->getCount(-1), 1);
}
