// The thread-safe editor stream as a runner reads it: the byte-order mark on
// its own, then blocks of lines; a change of the text, or a stop of the run,
// ends the read at the next block.
#include "IO/Encoder_y.h"
#include "IO/Encoding_y.h"
#include "IO/URL_y.h"
#include "Support/RunnerThread.h"
#include "Text/MarkupDocument_xT.h"
#include "Windows/Editor/EditorRewindableInputStream_y.h"

#include <gtest/gtest.h>

namespace {

struct TyDocument {
    explicit TyDocument(const QString &Text, bool BOM = false) : Document(New<TxMarkupDocument>()) {
        EXPECT_TRUE(Document->LoadText__PARALLEL__(nullptr, false, Text));
        Ft = New<CyFiletype>(New<CyURL>(QStringLiteral("file:///tmp/s.xml")), true, TyFiletypeID::idXML,
                             TyFiletypeIDNamespace::idnXMLFile, TyFiletypeIDSchema::idsXMLFileWithoutSchema, BOM,
                             New<CyUTF8Encoding>(), true, 3, nullptr);
        Document->setFiletype(Ft);
    }
    Ref<IyRewindableInputStream> Stream() {
        return New<CyEditorRewindableInputStream__THREAD_SAFE__>(Document, Document->getLock(), Ft);
    }
    void Type(const QString &Text) {
        Document->setText(Document->CreateMarkupPoint(1, 1), Document->CreateMarkupPoint(1, 1), Text);
    }
    Ref<TxMarkupDocument> Document;
    Ref<IyFiletype> Ft;
};

// One Read asking for everything: what the stream delivers in one go.
QByteArray ReadOnce(const Ref<IyRewindableInputStream> &Stream) {
    QByteArray bytes(1 << 22, '\0');
    bytes.truncate(qsizetype(Stream->Read(bytes.data(), bytes.size())));
    return bytes;
}

} // namespace

TEST(EditorRewindableInputStream, LinesComeInBlocksOfTenThousandJoinedByOneNewline) {
    QStringList lines;
    for (int i = 1; i <= 25000; ++i)
        lines << QStringLiteral("line %1").arg(i);
    TyDocument doc(lines.join(u'\n'));
    const Ref<IyRewindableInputStream> stream = doc.Stream();
    TyRunnerThread runner;
    std::vector<QByteArray> blocks;
    EXPECT_EQ(runner.Do([&] {
        for (QByteArray block; !(block = ReadOnce(stream)).isEmpty();)
            blocks.push_back(block);
    }),
              "");
    ASSERT_EQ(blocks.size(), 3u);
    const auto join = [&](int From, int To) { return (lines.mid(From - 1, To - From + 1).join(u'\n')).toUtf8(); };
    EXPECT_EQ(blocks[0], join(1, 10000) + '\n');
    EXPECT_EQ(blocks[1], join(10001, 20000) + '\n');
    EXPECT_EQ(blocks[2], join(20001, 25000));
}

TEST(EditorRewindableInputStream, TheByteOrderMarkComesAloneFirstAndAgainAfterRewind) {
    TyDocument doc(QStringLiteral("<a/>\n<b/>"), true);
    const Ref<IyRewindableInputStream> stream = doc.Stream();
    TyRunnerThread runner;
    EXPECT_EQ(runner.Do([&] {
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(ReadOnce(stream), QByteArray("\xEF\xBB\xBF"));
            EXPECT_EQ(ReadOnce(stream), QByteArray("<a/>\n<b/>"));
            EXPECT_EQ(ReadOnce(stream), QByteArray());
            stream->Rewind();
        }
    }),
              "");
}

TEST(EditorRewindableInputStream, AnEditCancelsTheRunAtTheNextBlockOnly) {
    QString text;
    for (int i = 0; i < 10005; ++i)
        text += QStringLiteral("x\n");
    TyDocument doc(text);
    const Ref<IyRewindableInputStream> stream = doc.Stream();
    TyRunnerThread runner;
    char buffer[8];
    EXPECT_EQ(runner.Do([&] { EXPECT_EQ(stream->Read(buffer, 4), 4); }), "");
    doc.Type(QStringLiteral("<"));
    // The block in hand is read out; a count of 0 reads no line.
    EXPECT_EQ(runner.Do([&] {
        EXPECT_EQ(stream->Read(buffer, 0), 0);
        for (Int64 left = 2 * 10000 - 4; left > 0;)
            left -= stream->Read(buffer, std::min<Int64>(left, sizeof buffer));
    }),
              "");
    EXPECT_TRUE(CyXYZ30::Display(runner.RunnersID, runner.ID));
    // The next block sees the change: the runner's own run is stopped.
    EXPECT_EQ(runner.Do([&] { stream->Read(buffer, 1); }), "stop");
    EXPECT_FALSE(CyXYZ30::Display(runner.RunnersID, runner.ID));
    // A rewound stream of the old text cancels as well.
    stream->Rewind();
    EXPECT_EQ(runner.Do([&] {
        CyXYZ30::Start();
        stream->Read(buffer, 1);
    }),
              "stop");
}

TEST(EditorRewindableInputStream, AStopFromTheUIThreadCancelsAtTheNextBlock) {
    TyDocument doc(QStringLiteral("<a/>"));
    const Ref<IyRewindableInputStream> stream = doc.Stream();
    TyRunnerThread runner;
    CyXYZ30::Stop(runner.ID);
    char buffer[8];
    EXPECT_EQ(runner.Do([&] { stream->Read(buffer, 8); }), "stop");
}

TEST(EditorRewindableInputStream, AReaderWithoutARunGetsTheCancelOfAChangedText) {
    TyDocument doc(QStringLiteral("<a/>"));
    const Ref<IyRewindableInputStream> stream = doc.Stream();
    doc.Type(QStringLiteral("z"));
    std::string raised;
    std::thread([&] {
        char buffer[8];
        try {
            stream->Read(buffer, 8);
        } catch (const EEditorStreamStopped &) {
            raised = "cancel";
        }
    }).join();
    EXPECT_EQ(raised, "cancel");
}

// Lines of each width the text model keeps (one byte a character, Latin-1
// above ASCII among them; UTF-16 for other characters and for a line too
// long for one byte a character), empty lines, CR LF: the bytes are those of
// the whole text encoded at once, in UTF-8 and in UTF-16.
TEST(EditorRewindableInputStream, EveryKindOfLineEncodesAsTheWholeText) {
    const QString lines[] = {QStringLiteral("<a>plain</a>"), QStringLiteral("caf\u00e9 \u00ff\u0080 end"), QString(),
                             QStringLiteral("euro \u20ac, \u4e2d, ") + QString::fromUcs4(U"\U0001F600") +
                                 QStringLiteral(" done"),
                             QString(20000, u'x') + QStringLiteral("\u00e9"),
                             // Two bytes a character in UTF-8, past what a block starts with.
                             QString(3000, u'\u00e9'), QStringLiteral("last")};
    for (const QString &nl : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
        QStringList all(std::begin(lines), std::end(lines));
        const QString text = all.join(nl);
        TyDocument doc(text);
        for (const Ref<IyEncoding> &encoding :
             {Ref<IyEncoding>(New<CyUTF8Encoding>()), Ref<IyEncoding>(New<CyUTF16LEEncoding>())}) {
            const Ref<IyFiletype> ft = New<CyFiletype>(New<CyURL>(QStringLiteral("file:///tmp/s.xml")), true,
                                                       TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile,
                                                       TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, encoding,
                                                       true, 3, nullptr);
            SCOPED_TRACE(encoding->getName().toStdString() + (nl.size() == 2 ? " CR LF" : " LF"));
            const QByteArray expected = encoding->CreateEncoder()->Encode(text);
            EXPECT_EQ(EncodeEditorLines(doc.Document, ft, 1, 7, false), expected);
            // From the middle on, as a block after the first one reads it.
            EXPECT_EQ(EncodeEditorLines(doc.Document, ft, 2, 7, false),
                      encoding->CreateEncoder()->Encode(all.mid(1).join(nl)));
        }
    }
}

// A line longer than a block goes out in parts of about a block each, a
// surrogate pair across a part's end kept whole: the bytes joined are those of
// the whole text, in UTF-8 and in UTF-16, and no part holds the whole line.
TEST(EditorRewindableInputStream, ALongLineComesInPartsThatJoinToTheWholeText) {
    constexpr int32_t block = CyEditorRewindableInputStream__THREAD_SAFE__::BlockUnitCount;
    const QString smile = QString::fromUcs4(U"\U0001F600");
    const QString lines[] = {QStringLiteral("<short/>"),
                             // One byte a character, a Latin-1 one on each side of a part's end.
                             QString(block - 1, u'x') + QStringLiteral("\u00e9\u00e9") + QString(block + 7, u'z'),
                             // UTF-16 with the pair at units block-1 and block of its line.
                             QString(block - 1, u'y') + smile + QStringLiteral(" \u4e2d") + QString(block, u'w'),
                             QStringLiteral("last")};
    const QString text = QStringList(std::begin(lines), std::end(lines)).join(u'\n');
    TyDocument doc(text);
    for (const Ref<IyEncoding> &encoding :
         {Ref<IyEncoding>(New<CyUTF8Encoding>()), Ref<IyEncoding>(New<CyUTF16LEEncoding>())}) {
        SCOPED_TRACE(encoding->getName().toStdString());
        const Ref<IyFiletype> ft = New<CyFiletype>(New<CyURL>(QStringLiteral("file:///tmp/s.xml")), true,
                                                   TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile,
                                                   TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, encoding, true,
                                                   3, nullptr);
        const Ref<IyRewindableInputStream> stream = New<CyEditorRewindableInputStream__THREAD_SAFE__>(
            doc.Document, doc.Document->getLock(), ft);
        TyRunnerThread runner;
        QByteArray all;
        int parts = 0;
        EXPECT_EQ(runner.Do([&] {
            for (QByteArray part; !(part = ReadOnce(stream)).isEmpty(); ++parts) {
                EXPECT_LE(part.size(), 2 * qsizetype(block) + 2);
                all += part;
            }
        }),
                  "");
        EXPECT_EQ(all, encoding->CreateEncoder()->Encode(text));
        EXPECT_GE(parts, 6);
    }
}
