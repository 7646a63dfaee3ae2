// Adapters to QIODevice and to libxml2's I/O callbacks.
#include "IO/BufferedStreams_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/StreamAdapters_y.h"
#include "StreamTestSupport.h"

#include "Collections/Exception_y.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

namespace {
// Checks the stream adapters in both directions: a QIODevice read as a buffered stream, streams
// presented as a QIODevice, and streams driven through libxml2's C callbacks. Streams report
// failure by throwing, and the tests pin where that surfaces: as an exception on the Qt side, as
// -1 plus a message in the caller's QString on the libxml2 side. Output reaches its target only
// once the adapter is finished or closed, so results are compared after that step.
class CyFailingInputStream : public CyObject, public virtual IyInputStream {
public:
    Int64 Read(void *, Int64) override { throw QuintleException(QStringLiteral("network down")); }
};
} // namespace

TEST(AdapterIODevice, DeviceAsBufferedStream) {
    QByteArray data("0123456789");
    QBuffer buffer(&data);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    Ref<CyIODeviceBufferedInputStream> s = New<CyIODeviceBufferedInputStream>(&buffer);
    EXPECT_EQ(s->getCount(), 10);
    // A seek past the end stops at the end and returns the position reached: 25 in a 10-byte
    // device gives 10.
    EXPECT_EQ(s->Seek(25), 10);
    EXPECT_EQ(s->getCountToGo(), 0);
    EXPECT_EQ(s->Seek(6), 6);
    EXPECT_EQ(ReadAll(*s), "6789");
    buffer.close();
    char b;
    // A closed device must raise an error, since a count of 0 would look like the end of the data.
    EXPECT_THROW(s->Read(&b, 1), QuintleException);
}

TEST(AdapterIODevice, ReadsAndSeeksAStream) {
    CyInputStreamTStream device(Ref<IyBufferedInputStream>(New<CyMemoryInputStream>(QByteArray("0123456789"))));
    EXPECT_TRUE(device.isReadable());
    EXPECT_EQ(device.size(), 10);
    EXPECT_TRUE(device.seek(device.size() - 3));
    EXPECT_EQ(device.pos(), 7);
    // 7 + 5 = 12 lies past the end, so the position stops at 10.
    device.seek(device.pos() + 5);
    EXPECT_EQ(device.pos(), 10);
    device.seek(2);
    EXPECT_EQ(device.readAll(), "23456789");
    // A plain stream is copied first so that it can be sought.
    CyInputStreamTStream plain(Ref<IyInputStream>(New<CyTrickleInputStream>(QByteArray("abc"), 1)));
    EXPECT_EQ(plain.size(), 3);
    EXPECT_EQ(plain.readAll(), "abc");
    // Going back after everything was read works only because the copy keeps the bytes.
    plain.seek(1);
    EXPECT_EQ(plain.readAll(), "bc");
    EXPECT_EQ(plain.write("x", 1), -1);
}

TEST(AdapterIODevice, WritesIntoAStream) {
    QByteArray result;
    Ref<IyOutputStream> target = New<CyAnsiStringOutputStream>(result);
    {
        CyOutputStreamTStream device(target);
        // The device holds its own reference, so the stream outlives the caller's.
        target = nullptr;
        EXPECT_EQ(device.write("0123456789", 10), 10);
        EXPECT_EQ(device.pos(), 10);
        // Seeking back also cuts: 4 of the 10 bytes stay, so "ab" gives "0123ab" and not
        // "0123ab6789".
        device.seek(4);
        EXPECT_EQ(device.size(), 4);
        device.write("ab", 2);
        EXPECT_TRUE(result.isEmpty());
        device.Finish();
        EXPECT_EQ(result, "0123ab");
    }
    CyOutputStreamTStream failing{Ref<IyOutputStream>(New<CyFailingOutputStream>())};
    failing.write("x", 1);
    EXPECT_THROW(failing.Finish(), QuintleException);
}

TEST(AdapterLibXML, ParsesFromAStream) {
    const QByteArray xml("<?xml version=\"1.0\"?><root a=\"1\">text</root>");
    QString error;
    xmlParserInputBufferPtr input = CyXMLInputCallbacks::CreateParserInputBuffer(New<CyTrickleInputStream>(xml, 5),
                                                                                 XML_CHAR_ENCODING_NONE, &error);
    ASSERT_NE(input, nullptr);
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    xmlParserInputPtr stream = xmlNewIOInputStream(ctxt, input, XML_CHAR_ENCODING_NONE);
    // The context now owns the input and frees it, but not the document, which needs its own
    // xmlFreeDoc.
    inputPush(ctxt, stream);
    xmlParseDocument(ctxt);
    ASSERT_TRUE(ctxt->wellFormed);
    xmlDocPtr doc = ctxt->myDoc;
    EXPECT_STREQ(reinterpret_cast<const char *>(xmlDocGetRootElement(doc)->name), "root");

    // Serialise through an output buffer into a byte string.
    QByteArray out;
    Ref<IyOutputStream> target = New<CyAnsiStringOutputStream>(out);
    xmlOutputBufferPtr buffer = CyXMLOutputCallbacks::CreateOutputBuffer(target);
    target = nullptr; // the buffer holds the last reference and finishes it on close
    xmlNodeDumpOutput(buffer, doc, xmlDocGetRootElement(doc), 0, 0, nullptr);
    // Closing flushes what libxml2 still holds, so the byte string is complete only from here on.
    EXPECT_GE(xmlOutputBufferClose(buffer), 0);
    EXPECT_EQ(out, "<root a=\"1\">text</root>");
    xmlFreeDoc(doc);
    xmlFreeParserCtxt(ctxt);
    // Checked after the context is freed, so that an error from closing the input would show too.
    EXPECT_TRUE(error.isEmpty());
}

TEST(AdapterLibXML, FailuresBecomeErrorResults) {
    QString error;
    void *in = CyXMLInputCallbacks::CreateContext(New<CyFailingInputStream>(), &error);
    char b[4];
    // An exception must not unwind through libxml2's C frames, hence the -1.
    EXPECT_EQ(CyXMLInputCallbacks::Read(in, b, 4), -1);
    EXPECT_EQ(error, u"network down");
    EXPECT_EQ(CyXMLInputCallbacks::Close(in), 0);

    QString outError;
    void *out = CyXMLOutputCallbacks::CreateContext(New<CyFailingOutputStream>(), &outError);
    EXPECT_EQ(CyXMLOutputCallbacks::Write(out, "x", 1), -1);
    EXPECT_EQ(outError, u"disk full");
    EXPECT_EQ(CyXMLOutputCallbacks::Close(out), 0);

    // A delivery that fails when the stream is released is the close's error.
    QString closeError;
    void *delivering = CyXMLOutputCallbacks::CreateContext(New<CyBufferedOutputStream>(New<CyFailingOutputStream>()),
                                                           &closeError);
    // The buffering stream accepts the byte, so this write succeeds and the target's failure first
    // appears at the close.
    EXPECT_EQ(CyXMLOutputCallbacks::Write(delivering, "x", 1), 1);
    EXPECT_EQ(CyXMLOutputCallbacks::Close(delivering), -1);
    EXPECT_EQ(closeError, u"disk full");
}
