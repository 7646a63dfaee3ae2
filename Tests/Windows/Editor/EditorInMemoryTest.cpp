// Text snapshots for background readers: one snapshot per document version,
// shared by every reader; live streams while validation holds the focus;
// empty, marked answers while a writer holds the document.
#include "IO/Encoding_y.h"
#include "IO/URL_y.h"
#include "Text/MarkupDocument_xT.h"
#include "Windows/Editor/EditorInMemory_y.h"
#include "Windows/Editor/EditorRewindableInputStream_y.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace {

// Checks what the editor's text cache hands to readers, by comparing bytes, object identity and
// the number of trees built. A fixture supplies a document with its lock and a cache, and a scope
// object replaces the global tree opener with one that counts and records. Requests run either
// directly on the test's thread or through a helper on another thread, and the cache answers
// differently in the two cases. Edits go in between requests, so that a test can tell old data
// from new.
QByteArray ReadAllBytes(const Ref<IyRewindableInputStream> &Stream) {
    QByteArray bytes;
    char buffer[7]; // small on purpose: many reads cross block ends
    for (Int64 n; (n = Stream->Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, qsizetype(n));
    return bytes;
}

QByteArray ReadAllBytes(const Ref<IyXMLInputData> &Data) { return ReadAllBytes(Data->OpenRewindableInputStream()); }

// Runs F on a thread of its own (a background reader) and returns its result.
template <class F> auto OnBackground(F &&Function) {
    // The async policy forces a new thread; a deferred task would run on the caller's thread
    // inside get() and take the main thread's path. get() waits for the result and rethrows what
    // the function threw, which the stopped stream test needs.
    return std::async(std::launch::async, std::forward<F>(Function)).get();
}

Ref<IyFiletype> Filetype(bool BOM) {
    return New<CyFiletype>(New<CyURL>(QStringLiteral("file:///tmp/a.xml")), true, TyFiletypeID::idXML,
                           TyFiletypeIDNamespace::idnXMLFile, TyFiletypeIDSchema::idsXMLFileWithoutSchema, BOM,
                           New<CyUTF8Encoding>(), true, 3, nullptr);
}

struct TyDocumentFixture {
    explicit TyDocumentFixture(const QString &Text, bool BOM = false)
        : Document(New<TxMarkupDocument>()), Ft(Filetype(BOM)) {
        EXPECT_TRUE(Document->LoadText__PARALLEL__(nullptr, false, Text));
        // The cache gets the document and its lock through this source on each request, so both
        // must belong to the same document.
        Source.MarkupDocument = Document;
        Source.Lock = Document->getLock();
        Document->setFiletype(Ft);
    }
    // Start and end are the same point, so nothing is replaced and the text goes in before the
    // first character: "x" turns "<a>" into "x<a>".
    void Type(const QString &Text) {
        Document->setText(Document->CreateMarkupPoint(1, 1), Document->CreateMarkupPoint(1, 1), Text);
    }
    Ref<TxMarkupDocument> Document;
    Ref<IyFiletype> Ft;
    TyEditorTextSource Source;
    TyEditorInMemoryCache Cache;
};

// Counts the trees built; each is a fresh object.
struct TyTreeOpenerScope {
    TyTreeOpenerScope() {
        // The opener is global and captures this object, so the destructor has to remove it before
        // the counter and bytes go away.
        SetXOMInputTreeOpener([this](const Ref<IyXMLInputData> &Data) -> Ref<IyObject> {
            // Trees may be built on background threads, hence the atomic counter. Bytes is a plain
            // member; the tests read it only after the futures have delivered their results.
            ++Opened;
            Bytes = ReadAllBytes(Data);
            return New<CyObject>();
        });
    }
    ~TyTreeOpenerScope() { SetXOMInputTreeOpener(nullptr); }
    std::atomic<int> Opened{0};
    QByteArray Bytes;
};

} // namespace

TEST(EditorInMemoryTest, BackgroundReadersShareOneSnapshotPerVersion) {
    TyDocumentFixture editor(QStringLiteral("<a>\n<b/>\n</a>"));
    TyTreeOpenerScope opener;
    const QByteArray v1 = "<a>\n<b/>\n</a>";

    const Ref<IyXMLInputData> first = OnBackground([&] { return editor.Cache.CreateXMLInputData(editor.Source); });
    // Kept to compare by identity: the second request must find this same object in the cache, not
    // an equal copy.
    const Ref<IyEditorInMemory> snapshot = editor.Cache.getLockEditorInMemory();
    const Ref<IyXMLInputData> second = OnBackground([&] { return editor.Cache.CreateXMLInputData(editor.Source); });
    ASSERT_TRUE(snapshot);
    EXPECT_TRUE(editor.Cache.getLockEditorInMemory() == snapshot);
    EXPECT_EQ(editor.Cache.getLockEditorInMemoryUniqueID(), editor.Document->getUniqueCurrentID());
    EXPECT_TRUE(first->getFiletype() == editor.Ft);

    const Ref<IyObject> tree1 = OnBackground([&] { return editor.Cache.CreateXOMInputTree(editor.Source); });
    const Ref<IyObject> tree2 = OnBackground([&] { return editor.Cache.CreateXOMInputTree(editor.Source); });
    EXPECT_TRUE(tree1 && tree1 == tree2);
    // The first tree request builds the tree and the second gets the stored one, so the opener
    // runs once for this version.
    EXPECT_EQ(opener.Opened.load(), 1);
    EXPECT_EQ(opener.Bytes, v1);

    // An edit: the next request makes a new snapshot; data handed out before
    // still reads the old version to its end.
    editor.Type(QStringLiteral("x"));
    const Ref<IyXMLInputData> third = OnBackground([&] { return editor.Cache.CreateXMLInputData(editor.Source); });
    EXPECT_FALSE(editor.Cache.getLockEditorInMemory() == snapshot);
    EXPECT_EQ(OnBackground([&] { return ReadAllBytes(first); }), v1);
    EXPECT_EQ(OnBackground([&] { return ReadAllBytes(second); }), v1);
    EXPECT_EQ(OnBackground([&] { return ReadAllBytes(third); }), QByteArray("x") + v1);
    const Ref<IyObject> tree3 = OnBackground([&] { return editor.Cache.CreateXOMInputTree(editor.Source); });
    EXPECT_FALSE(tree3 == tree1);
    // One tree for the text before the edit and one for the text after it.
    EXPECT_EQ(opener.Opened.load(), 2);
}

TEST(EditorInMemoryTest, ConcurrentReadersMakeOneSnapshotAndOneTree) {
    QString text;
    // A long text makes the snapshot and tree take longer, so the six readers are more likely to
    // overlap.
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("<line n=\"%1\"/>\n").arg(i);
    TyDocumentFixture editor(text);
    TyTreeOpenerScope opener;
    // Declared after the editor and opener, so it is destroyed first; a future from std::async
    // waits for its task there, and no reader outlives what it captured by reference.
    std::vector<std::future<Ref<IyObject>>> readers;
    for (int i = 0; i < 6; ++i)
        readers.push_back(
            std::async(std::launch::async, [&] { return editor.Cache.CreateXOMInputTree(editor.Source); }));
    std::vector<Ref<IyObject>> trees;
    for (auto &r : readers)
        trees.push_back(r.get());
    for (const auto &t : trees)
        EXPECT_TRUE(t && t == trees.front());
    EXPECT_EQ(opener.Opened.load(), 1);
    EXPECT_EQ(opener.Bytes, text.toUtf8());
}

TEST(EditorInMemoryTest, MainThreadReadsLiveTextAndOnlyTheTreeUsesTheCache) {
    TyDocumentFixture editor(QStringLiteral("<a/>"));
    TyTreeOpenerScope opener;
    const Ref<IyXMLInputData> data = editor.Cache.CreateXMLInputData(editor.Source);
    EXPECT_EQ(ReadAllBytes(data), QByteArray("<a/>"));
    // A data request on the main thread leaves the cache empty.
    EXPECT_FALSE(editor.Cache.getLockEditorInMemory());

    // A stale snapshot stays until the main thread's tree request replaces it.
    OnBackground([&] { return editor.Cache.CreateXMLInputData(editor.Source); });
    const Ref<IyEditorInMemory> stale = editor.Cache.getLockEditorInMemory();
    editor.Type(QStringLiteral("y"));
    editor.Cache.CreateXMLInputData(editor.Source);
    // The data request after the edit did not touch the cache, so the outdated snapshot is still
    // there.
    EXPECT_TRUE(editor.Cache.getLockEditorInMemory() == stale);
    EXPECT_TRUE(editor.Cache.CreateXOMInputTree(editor.Source));
    EXPECT_FALSE(editor.Cache.getLockEditorInMemory() == stale);
    EXPECT_EQ(opener.Bytes, QByteArray("y<a/>"));
}

TEST(EditorInMemoryTest, LockFocusStreamsTheLiveTextAndStopsWhenItChanges) {
    TyDocumentFixture editor(QStringLiteral("<a/>"));
    editor.Cache.setLockFocus(true);
    const Ref<IyXMLInputData> live = OnBackground([&] { return editor.Cache.CreateXMLInputData(editor.Source); });
    // With the focus set, even a background request stores no snapshot.
    EXPECT_FALSE(editor.Cache.getLockEditorInMemory());
    EXPECT_EQ(OnBackground([&] { return ReadAllBytes(live); }), QByteArray("<a/>"));

    // Requested before the edit but read after it, so the stream finds a changed document and
    // throws instead of mixing two versions.
    const Ref<IyXMLInputData> stale = OnBackground([&] { return editor.Cache.CreateXMLInputData(editor.Source); });
    editor.Type(QStringLiteral("z"));
    EXPECT_THROW(OnBackground([&] { return ReadAllBytes(stale); }), EEditorStreamStopped);
    // The tree ignores the focus and still uses the cache.
    OnBackground([&] { return editor.Cache.CreateXOMInputTree(editor.Source); });
    EXPECT_TRUE(editor.Cache.getLockEditorInMemory());
}

TEST(EditorInMemoryTest, BusyEditorAnswersAtOnceWithMarkedEmptyData) {
    TyDocumentFixture editor(QStringLiteral("<a/>"));
    EXPECT_FALSE(
        IsXMLInputDataEditorBusy(OnBackground([&] { return editor.Cache.CreateXMLInputData(editor.Source); })));
    // The main thread holds the write lock while it waits for both background requests. If either
    // waited for the lock, the test would hang, since the lock is released only after both return.
    editor.Document->EnterWriteLock();
    const Ref<IyXMLInputData> busy = OnBackground([&] { return editor.Cache.CreateXMLInputData(editor.Source); });
    const Ref<IyObject> tree = OnBackground([&] { return editor.Cache.CreateXOMInputTree(editor.Source); });
    editor.Document->LeaveWriteLock();
    EXPECT_TRUE(IsXMLInputDataEditorBusy(busy));
    EXPECT_TRUE(ReadAllBytes(busy).isEmpty());
    // Busy data does not carry the editor's own file type object.
    EXPECT_FALSE(busy->getFiletype() == editor.Ft);
    EXPECT_FALSE(tree);
}

TEST(EditorInMemoryTest, SnapshotBytesAndStreamReads) {
    // The byte order mark is the three bytes EF BB BF and appears even for an empty text. Line
    // ends stay as they are in the document, and U+00E9 becomes the two bytes C3 A9.
    struct {
        const char16_t *Text;
        bool BOM;
        QByteArray Bytes;
    } const rows[] = {
        {u"", false, QByteArray()},
        {u"", true, QByteArray("\xEF\xBB\xBF")},
        {u"a\r\nb", true,
         QByteArray("\xEF\xBB\xBF"
                    "a\r\nb")},
        {u"\u00E9\n", false, QByteArray("\xC3\xA9\n")},
    };
    for (const auto &row : rows) {
        TyDocumentFixture editor(QString::fromUtf16(row.Text), row.BOM);
        const Ref<IyXMLInputData> data = OnBackground([&] { return editor.Cache.CreateXMLInputData(editor.Source); });
        EXPECT_EQ(OnBackground([&] { return ReadAllBytes(data); }), row.Bytes)
            << QString::fromUtf16(row.Text).toStdString();
    }

    TyDocumentFixture editor(QStringLiteral("abcdef"));
    const Ref<CyEditorInMemory> snapshot = New<CyEditorInMemory>(
        editor.Ft, New<CyEditorRewindableInputStream__MAIN_THREAD__>(editor.Document, editor.Ft));
    EXPECT_EQ(snapshot->getBytes(), QByteArray("abcdef"));
    EXPECT_FALSE(editor.Ft->getIsStatic());
    const Ref<IyRewindableInputStream> stream = snapshot->CreateXMLInputData()->OpenRewindableInputStream();
    char buffer[16] = {};
    EXPECT_EQ(stream->Read(buffer, 4), 4);
    // Six bytes less the four already read leave two, so a read may return fewer than asked for.
    EXPECT_EQ(stream->Read(buffer, 16), 2);
    EXPECT_EQ(QByteArray(buffer, 2), QByteArray("ef"));
    // Zero marks the end; the loop in ReadAllBytes relies on it.
    EXPECT_EQ(stream->Read(buffer, 16), 0);
    stream->Rewind();
    EXPECT_EQ(stream->Read(buffer, 3), 3);
    EXPECT_EQ(QByteArray(buffer, 3), QByteArray("abc"));
}

TEST(EditorInMemoryTest, BlockwiseStreamGivesTheSameBytesAsTheWholeText) {
    QString text;
    // Two full blocks and a shorter rest, so the stream has to cross block borders and also finish
    // on a partial block.
    for (int i = 0; i < 2 * CyEditorRewindableInputStream__THREAD_SAFE__::BlockLineCount + 7; ++i)
        text += QString::number(i) + QLatin1Char('\n');
    TyDocumentFixture editor(text, true);
    const QByteArray whole = ReadAllBytes(
        New<CyEditorRewindableInputStream__MAIN_THREAD__>(editor.Document, editor.Ft));
    const QByteArray blocks = OnBackground([&] {
        return ReadAllBytes(
            New<CyEditorRewindableInputStream__THREAD_SAFE__>(editor.Document, editor.Source.Lock, editor.Ft));
    });
    // Compared with the text's own UTF-8 first, so that an error common to both streams cannot
    // pass. The mark must come once at the start, not once per block.
    EXPECT_EQ(whole, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    EXPECT_EQ(blocks, whole);
}
