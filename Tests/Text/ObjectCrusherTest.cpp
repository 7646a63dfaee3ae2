// Parallel freeing of line texts and the background crusher of dropped objects.
#include "TextTestSupport.h"

#include "Text/ObjectCrusher_y.h"
#include "Text/TextItems_xT.h"
#include "Text/TextTasks_y.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

using namespace texttest;
using namespace std::chrono_literals;

namespace {

// Notes which threads read records while they are freed.
class TxWatchedTextItems : public TxTextItems {
public:
    PxItem getItems(Int64 Index) override {
        std::lock_guard<std::mutex> guard(_Lock);
        _Threads.insert(std::this_thread::get_id());
        return TxTextItems::getItems(Index);
    }
    std::set<std::thread::id> Threads() {
        std::lock_guard<std::mutex> guard(_Lock);
        return _Threads;
    }

private:
    std::mutex _Lock;
    std::set<std::thread::id> _Threads;
};

// Notes the thread and the order of its release; may throw from it once.
class CyNoted : public CyObject {
public:
    CyNoted(int Id, std::vector<int> *Order, std::mutex *Lock, bool Throw = false)
        : _Id(Id), _Order(Order), _Lock(Lock), _Throw(Throw) {}
    ~CyNoted() override {
        std::lock_guard<std::mutex> guard(*_Lock);
        _Order->push_back(_Id);
    }
    int32_t _Release() override {
        const bool fail = _Throw; // the object may be gone after the release
        const int32_t n = CyObject::_Release();
        if (n == 0 && fail)
            throw std::runtime_error("release failed");
        return n;
    }

private:
    int _Id;
    std::vector<int> *_Order;
    std::mutex *_Lock;
    bool _Throw;
};

struct TyReleases {
    std::mutex Lock;
    std::vector<int> Order;
    std::vector<int> Get() {
        std::lock_guard<std::mutex> guard(Lock);
        return Order;
    }
    Ref<IxObject> Make(int Id, bool Throw = false) { return New<CyNoted>(Id, &Order, &Lock, Throw); }
};

// The process-wide crusher's thread is stopped before the test program
// ends, as the program's module list does.
class TyStopCrusher : public testing::Environment {
public:
    void TearDown() override { FinalizeObjectCrusher(); }
};
const testing::Environment *const StopCrusher = testing::AddGlobalTestEnvironment(new TyStopCrusher);

} // namespace

TEST(TextItemsCrusher, SplitsRangesIntoEqualSharesLargestLast) {
    struct Case {
        Int64 Count, Tasks;
        std::vector<Int64> Parts;
    } cases[] = {
        {10, 4, {2, 2, 3, 3}}, {1, 4, {0, 0, 0, 1}}, {5, 1, {5}}, {0, 3, {0, 0, 0}}, {7, 7, {1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitIntoParts(c.Count, c.Tasks), c.Parts) << c.Count << " on " << c.Tasks;
}

TEST(TextItemsCrusher, FreesEveryTextOfTheRangeAndNothingElse) {
    Ref<TxTextItems> items = New<TxTextItems>();
    const Int64 count = 3 * CyTextItemsCrusher::cMinCountPerTask + 5;
    items->InsertAtEnd(count);
    for (Int64 i = 1; i <= count; ++i) {
        items->getItems(i)->TextUTF16.New(S(u"x"));
        items->getItems(i)->setRowCount(1);
    }
    CyTextItemsCrusher::Crush__PARALLEL__(Ref<IxTextItems>(items), 2, count - 2, 4);
    EXPECT_EQ(items->getItems(1)->TextUTF16.getAsString(), "x");
    EXPECT_EQ(items->getItems(count)->TextUTF16.getAsString(), "x");
    for (Int64 i = 2; i < count; ++i) {
        const PxItem item = items->getItems(i);
        ASSERT_TRUE(item->TextUTF16.getBlock() == nullptr && item->TextUTF16.Count == 0) << i;
        ASSERT_EQ(item->getRowCount(), 1);
    }
}

TEST(TextItemsCrusher, FewRecordsAreFreedOnTheCallingThread) {
    Ref<TxWatchedTextItems> items = New<TxWatchedTextItems>();
    items->InsertAtEnd(10);
    for (Int64 i = 1; i <= 10; ++i)
        items->TxTextItems::getItems(i)->TextUTF16.New(S(u"line"));
    CyTextItemsCrusher::Crush__PARALLEL__(Ref<IxTextItems>(items), 1, 10, 8);
    EXPECT_EQ(items->Threads(), std::set<std::thread::id>{std::this_thread::get_id()});
    // A single-line edit takes the same path.
    items->Remove(1, 1);
    EXPECT_EQ(items->Threads().size(), 1u);
}

TEST(ObjectCrusher, ReleasesInOrderOnlyAfterTheQuietTime) {
    using Clock = std::chrono::steady_clock;
    const auto quiet = 500ms;
    TyReleases releases;
    Ref<CyObjectCrusher> crusher = New<CyObjectCrusher>(500);
    crusher->CrushLater(releases.Make(1));
    std::this_thread::sleep_for(300ms);
    const auto second = Clock::now();
    crusher->CrushLater(releases.Make(2));
    std::this_thread::sleep_for(300ms);
    // The first came more than the quiet time ago, the second less: nothing
    // may have been released yet (checked only when the sleeps kept time).
    const std::vector<int> early = releases.Get();
    if (Clock::now() - second < quiet) {
        EXPECT_TRUE(early.empty());
    }
    while (releases.Get().size() < 2 && Clock::now() - second < 10s)
        std::this_thread::sleep_for(10ms);
    EXPECT_GE(Clock::now() - second, quiet);
    EXPECT_EQ(releases.Get(), (std::vector<int>{1, 2}));
    EXPECT_EQ(crusher->getCount(), 0);
    crusher->Stop();
}

TEST(ObjectCrusher, AFailingReleaseDoesNotStopLaterDocuments) {
    TyReleases releases;
    Ref<CyObjectCrusher> crusher = New<CyObjectCrusher>(50);
    crusher->CrushLater(releases.Make(1, true));
    crusher->CrushLater(releases.Make(2));
    const auto start = std::chrono::steady_clock::now();
    while (releases.Get().size() < 2 && std::chrono::steady_clock::now() - start < 5s)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(releases.Get(), (std::vector<int>{1, 2}));
    // The thread still serves later work.
    crusher->CrushLater(releases.Make(3));
    while (releases.Get().size() < 3 && std::chrono::steady_clock::now() - start < 5s)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(releases.Get(), (std::vector<int>{1, 2, 3}));
    crusher->Stop();
}

TEST(ObjectCrusher, DestroyingItReleasesWhatWaitsAtOnce) {
    TyReleases releases;
    {
        Ref<CyObjectCrusher> crusher = New<CyObjectCrusher>();
        crusher->CrushLater(releases.Make(1));
        crusher->CrushLater(releases.Make(2));
        EXPECT_EQ(crusher->getCount(), 2);
    }
    EXPECT_EQ(releases.Get(), (std::vector<int>{1, 2}));
    EXPECT_EQ(CyObjectCrusher::cQuietMilliseconds, 3000);
}

TEST(ObjectCrusher, TheProcessCrusherTakesDroppedTextListsAndStopsWhenFinalized) {
    // Text lists that earlier tests dropped may still wait on the process
    // crusher, holding packs of their own: let them go before counting.
    FinalizeObjectCrusher();
    const Int64 before = TyTextUTF16::getPackCount();
    {
        Ref<TxTextList> list = New<TxTextList>();
        list->getTextItems()->InsertAtEnd(2);
        // Filled on a thread of its own, the lines' pack is held by them alone.
        std::thread([&] {
            for (Int64 i = 1; i <= 2; ++i)
                list->getItems(i)->TextUTF16.New(nullptr, u"ab", 2);
        }).join();
        ASSERT_EQ(TyTextUTF16::getPackCount(), before + 1);
    }
    EXPECT_EQ(TyTextUTF16::getPackCount(), before + 1); // the lines still wait on the crusher
    FinalizeObjectCrusher();
    EXPECT_EQ(TyTextUTF16::getPackCount(), before);
}
