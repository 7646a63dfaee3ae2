// Background readers of a markup document beside the editing thread.
#include "TextTestSupport.h"

#include "Text/MarkupDocumentFiletype_y.h"
#include "Text/MarkupDocument_xT.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace texttest;

namespace {

// Runs a second thread against a document that the test's own thread edits, and checks what that
// thread gets to see. The first test builds each version from equal lines holding one number, so a
// mixture of two versions shows up as unequal lines; its reader works between entering and leaving
// the document's lock. The second reads the file type without that lock, and the third tries the
// lock from inside an edit. Results travel back through atomics or a captured flag, and are judged
// after the thread is joined.
QString Uniform(int Value, int Lines) {
    QStringList lines;
    for (int i = 0; i < Lines; ++i)
        lines << QStringLiteral("v%1").arg(Value);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TEST(MarkupDocumentThreads, ReadersSeeOneVersionWhileTheTextIsEditedAndReloaded) {
    constexpr int cLines = 20;
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    ASSERT_TRUE(doc->LoadText__PARALLEL__(nullptr, false, Uniform(0, cLines)));
    const Ref<IyLock> lock = doc->getLock();
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0}, torn{0}, skipped{0};

    std::thread reader([&] {
        Int64 last = -1;
        while (!stop.load()) {
            // The parity of finished reads picks the way in: an even count waits for the lock, an
            // odd one just tries. A skip leaves the count unchanged, so the next pass tries again.
            const bool tryOnly = (reads.load() % 2) == 1;
            if (tryOnly) {
                if (!lock->EnterReadLockOrSkip()) {
                    ++skipped;
                    std::this_thread::yield();
                    continue;
                }
            } else
                lock->EnterReadLock();
            const Int64 version = doc->getUniqueCurrentID();
            const Ref<IxTextListRD> lines = doc->getTextList();
            const QString first = lines->getItems(1)->TextUTF16.getAsString();
            bool same = lines->getCount() == cLines;
            for (Int64 l = 2; same && l <= lines->getCount(); ++l)
                same = lines->getItems(l)->TextUTF16.getAsString() == first;
            // The ID is read again before the lock is left, to catch a change made during the
            // read. An ID equal to the last one is fine, as several reads may fall between two
            // edits; a smaller one counts as torn.
            if (!same || doc->getUniqueCurrentID() != version || version < last)
                ++torn;
            last = version;
            lock->LeaveReadLock();
            ++reads;
        }
    });

    for (int i = 1; i <= 100; ++i) {
        if (i % 10 == 0)
            ASSERT_TRUE(doc->LoadText__PARALLEL__(nullptr, false, Uniform(i, cLines)));
        else
            doc->setText(doc->getBeginOfDocument(), doc->getEndOfDocument(), Uniform(i, cLines));
        // Runs at 25, 50, 75 and 100. At 50 and 100 a reload has just taken place, so the undo is
        // also requested straight after a load.
        if (i % 25 == 0)
            doc->getMarkupSnapshots()->Exec(TxEditDirection::edUndo);
    }
    // Let the reader finish at least a few reads after the last change.
    const int target = reads.load() + 5;
    while (reads.load() < target)
        std::this_thread::yield();
    stop = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_GT(reads.load(), 0);
}

// A check's thread asks for the file type while the editing thread replaces
// it (a detection after an edit, a save under another name): each read gets
// a whole record, one the document held.
TEST(MarkupDocumentThreads, TheFiletypeReadBesideItsReplacementIsAWholeRecord) {
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    ASSERT_TRUE(doc->LoadText__PARALLEL__(nullptr, false, QStringLiteral("<a/>")));
    const Ref<IyEncoding> utf8 = UTF8Encoding();
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0}, wrong{0};
    std::thread reader([&] {
        while (!stop.load()) {
            // Both checks below use this one reference, so they judge the same record even if it
            // is replaced between them.
            const Ref<IyMarkupDocumentFiletype> filetype = doc->getFiletype();
            if (!filetype || filetype->getEncoding() != utf8)
                ++wrong;
            ++reads;
        }
    });
    // Goes on until both counts are reached, so a reader that starts late still meets
    // replacements. The alternating flag varies the records, while the encoding stays the one the
    // reader compares with.
    for (int i = 0; i < 20000 || reads.load() < 1000; ++i)
        doc->setFiletype(MarkupDocumentFiletypeFactory()->Renew(nullptr, nullptr, false, i % 2 == 0, utf8, false));
    stop = true;
    reader.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(MarkupDocumentThreads, TryReadSkipsWhileTheDocumentIsBeingEdited) {
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    ASSERT_TRUE(doc->LoadText__PARALLEL__(nullptr, false, QStringLiteral("abc")));
    Ref<IxMarkupSelection> selection = doc->CreateMarkupSelection();
    // Starts as false, so the test also fails if the handler does not run.
    bool skippedDuringEdit = false;
    selection->setOnBeforeText([&](IxObject *, const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &) {
        // The edit cannot go on until this handler returns, and the handler waits for the join, so
        // the try falls inside the edit. A reader that waited for the edit to end would block the
        // join and thereby the edit itself.
        std::thread other([&] {
            const bool got = doc->getLock()->EnterReadLockOrSkip();
            if (got)
                doc->getLock()->LeaveReadLock();
            skippedDuringEdit = !got;
        });
        other.join();
    });
    doc->setText(doc->CreateMarkupPoint(1, 1), doc->CreateMarkupPoint(1, 1), QStringLiteral("x"));
    EXPECT_TRUE(skippedDuringEdit);
    // Once setText has returned, the lock must be open to readers again.
    ASSERT_TRUE(doc->getLock()->EnterReadLockOrSkip());
    doc->getLock()->LeaveReadLock();
}
