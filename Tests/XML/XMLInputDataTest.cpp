// Processor input data: one shared stream, rewound on every opening, and the
// byte-order mark skipped only after checking its bytes.

#include "IO/MemoryStreams_y.h"
#include "XML/XMLInputData_y.h"

#include <gtest/gtest.h>

namespace {
// Reads on from wherever the stream stands, in blocks of up to 64 bytes, until Read returns zero
// or less. A leftover position from an earlier read would therefore show up as missing bytes.
QByteArray ReadAll(const Ref<IyRewindableInputStream> &Stream) {
    QByteArray all;
    char buffer[64];
    for (Int64 n; (n = Stream->Read(buffer, sizeof(buffer))) > 0;)
        all.append(buffer, qsizetype(n));
    return all;
}
} // namespace

TEST(XMLInputDataTest, OpeningsRewindAndSkipTheMark) {
    struct {
        QByteArray Bytes;
        qsizetype Skipped;
    } rows[] = {
        {QByteArray("\xef\xbb\xbf<r/>"), 3},
        {QByteArray("\xff\xfe<\0r\0/\0>\0", 10), 2},
        {QByteArray("<r/>"), 0},
    };
    // The UTF-16 row passes its length of 10, two mark bytes plus four two-byte characters,
    // because a plain C string would end at the first zero byte.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Skipped);
        const Ref<IyXMLInputData> data = New<CyXMLInputDataFromAnsiString>(row.Bytes);
        EXPECT_EQ(data->getFiletype()->getURL()->getToStr(), u"file:///C:/----.---");
        EXPECT_TRUE(data->getFiletype()->getURLIsReal());
        EXPECT_EQ(ReadAll(data->OpenRewindableInputStream()), row.Bytes);
        EXPECT_EQ(ReadAll(data->OpenRewindableInputStreamAndSkipBOM()), row.Bytes.mid(row.Skipped));
        // The opening before this one left the shared stream at its end, so equal bytes here prove
        // that each opening rewinds first.
        EXPECT_EQ(ReadAll(data->OpenRewindableInputStreamAndSkipBOM()), row.Bytes.mid(row.Skipped));
    }
}

TEST(XMLInputDataTest, KnownRecordIsKeptUnchanged) {
    const Ref<IyXMLInputData> from = New<CyXMLInputDataFromAnsiString>(QByteArray("\xef\xbb\xbf<r/>"));
    const Ref<IyRewindableInputStream> stream = New<CyAnsiStringRewindableInputStream>(QByteArray("\xef\xbb\xbfx"));
    const Ref<IyXMLInputData> data = New<CyXMLInputDataFromRewindableInputStream>(from->getFiletype(), stream);
    // Compares addresses: the given record itself must come back, not an equal copy.
    EXPECT_EQ(data->getFiletype().get(), from->getFiletype().get());
    EXPECT_EQ(ReadAll(data->OpenRewindableInputStreamAndSkipBOM()), QByteArray("x"));
}

// A record that claims a mark the bytes lack is a broken caller: it stops
// instead of handing on shifted text.
TEST(XMLInputDataDeathTest, MarkClaimedButMissing) {
    const Ref<IyXMLInputData> bom = New<CyXMLInputDataFromAnsiString>(QByteArray("\xef\xbb\xbf<r/>"));
    const Ref<IyXMLInputData> data = New<CyXMLInputDataFromRewindableInputStream>(
        bom->getFiletype(), New<CyAnsiStringRewindableInputStream>(QByteArray("<r/>")));
    // The call runs in a child process. The predicate accepts whatever exit status results, so the
    // message pattern decides the test.
    EXPECT_EXIT(
        data->OpenRewindableInputStreamAndSkipBOM(), [](int) { return true; }, "Assertion failure \\(XMLInputData_y");
}
