// The editor's text for background work while the user types: every
// snapshot a background reader gets is one whole version of the text.
#include "EditorFixture.h"
#include "Windows/Editor/EditorInMemory_y.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

namespace {
// Checks the text the editor hands out for reading elsewhere. One test types on the main thread
// while a second thread keeps opening snapshots, and what it reads must equal a full text recorded
// at the start or after a command. The other compares a FIFO's UTF-16 buffer with the lines joined
// by a given newline. ReadAll drains a snapshot's stream in pieces until a read returns zero or
// less.
QByteArray ReadAll(const Ref<IyXMLInputData> &Data) {
    const Ref<IyRewindableInputStream> stream = Data->OpenRewindableInputStream();
    QByteArray bytes;
    char buffer[4096];
    for (Int64 n; (n = stream->Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, qsizetype(n));
    return bytes;
}
} // namespace

TEST(EditorSnapshotsTest, BackgroundReaderSeesWholeVersionsWhileTheUserTypes) {
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("<item n=\"%1\"/>\n").arg(i);
    TyEditorFixture fixture(text);
    TxEditor *editor = fixture.Editor.get();
    std::mutex lock;
    std::set<QByteArray> versions{editor->getFullText().toUtf8()};
    std::atomic<bool> done{false};
    std::vector<QByteArray> seen;
    int busy = 0;
    std::thread reader([&] {
        // A busy answer is counted and not read, so it cannot pass for an empty text. No lock
        // guards seen, because the main thread looks at it after the join.
        while (!done.load()) {
            const Ref<IyXMLInputData> data = editor->CreateXMLInputData();
            if (IsXMLInputDataEditorBusy(data))
                ++busy;
            else
                seen.push_back(ReadAll(data));
        }
    });
    for (int i = 0; i < 150; ++i) {
        editor->Exec(NewEditorCMD<TxEditorCommand::cmdText>({QStringLiteral("x")}));
        {
            std::lock_guard<std::mutex> guard(lock);
            versions.insert(editor->getFullText().toUtf8());
        }
        QCoreApplication::processEvents();
    }
    done = true;
    reader.join();
    ASSERT_FALSE(seen.empty());
    // Compared after the join, since the reader can get a text before the main thread has put it
    // into versions.
    for (const QByteArray &s : seen)
        EXPECT_EQ(versions.count(s), 1u) << s.left(40).toStdString();
    // The main thread reads the live text.
    EXPECT_EQ(ReadAll(editor->CreateXMLInputData()), editor->getFullText().toUtf8());
    EXPECT_TRUE(ReadAll(editor->CreateXMLInputDataWithoutContent()).isEmpty());
}

TEST(EditorSnapshotsTest, FifosJoinTheLinesWithTheChosenNewline) {
    TyEditorFixture fixture(QStringLiteral("a\nbc\n"));
    const struct {
        const char16_t *NL;
        const char16_t *Text;
    } rows[] = {{u"\r\n", u"a\r\nbc\r\n"}, {u"\n", u"a\nbc\n"}, {u"\r", u"a\rbc\r"}, {u"", u"abc"}};
    for (const auto &row : rows) {
        const Ref<IyFIFO> fifo = fixture.Editor->getFullTextFIFOForceNL(QString::fromUtf16(row.NL));
        // The reader count is in bytes and is halved for UTF-16 units: a\r\nbc\r\n is 14 bytes, 7
        // units.
        const QString got = QString::fromUtf16(reinterpret_cast<const char16_t *>(fifo->getReaderP()),
                                               fifo->getReaderCount() / 2);
        EXPECT_EQ(got, QString::fromUtf16(row.Text));
    }
}
