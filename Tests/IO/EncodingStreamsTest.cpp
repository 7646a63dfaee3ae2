// Decoding input streams, the code-page input stream, encoding output
// streams and the code-page output stream.

#include "EncodingTestSupport.h"

#include "IO/CodePageInputStream_y.h"
#include "IO/CodePageOutputStream_y.h"
#include "IO/InputStreamDecoder_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/OutputStreamEncoder_y.h"
#include "IO/UTF8InputStreamDecoder_y.h"

namespace {

// The error policy is bound to the stream when it is made, through the handler. Size chooses the
// decoder's buffer; the tests of cut sequences take the small one so that short data needs several
// refills.
Ref<IyInputStream> Decoding(const Ref<IyEncoding> &E, const Ref<IyInputStream> &Source, TyBehavior B,
                            TyUTF8InputStreamDecoderSize Size = TyUTF8InputStreamDecoderSize::sLarge) {
    return New<CyInputStreamDecoder>(E, Source, Size, New<CyUTF8ToCharErrorHandler>(B));
}

// SourceStep limits what the source hands over at once and ReadStep what is asked of the decoder.
// The default of 1 << 20 exceeds all the test data. The stream delivers UTF-16LE bytes, which
// FromLE turns back into a string.
QString DecodeAll(const QByteArray &Bytes, TyBehavior B, Int64 SourceStep = 1 << 20, Int64 ReadStep = 4096,
                  TyUTF8InputStreamDecoderSize Size = TyUTF8InputStreamDecoderSize::sLarge) {
    const Ref<IyInputStream> s = Decoding(UTF8Encoding(), New<CyTrickleInputStream>(Bytes, SourceStep), B, Size);
    return FromLE(ReadAll(*s, ReadStep));
}

} // namespace

// Covers three policies: dbDontAsk puts U+FFFD in place of invalid bytes, dbQuit ends the text
// before them, and dbFail raises an exception.
TEST(EncodingInputStreams, UTF8StreamFollowsTheErrorPolicy) {
    EXPECT_EQ(DecodeAll(Hex("41 C3 A9 F0 9F 98 80"), TyBehavior::dbFail), QString::fromUtf16(u"A\u00E9\U0001F600"));
    EXPECT_EQ(DecodeAll(Hex("41 FF 42"), TyBehavior::dbDontAsk), QStringLiteral("A\uFFFDB"));
    // C0 can never begin a sequence and 80 cannot stand alone, so each byte is replaced
    // separately.
    EXPECT_EQ(DecodeAll(Hex("C0 80"), TyBehavior::dbDontAsk), QStringLiteral("\uFFFD\uFFFD"));
    // These bytes would encode the surrogate D800, which UTF-8 forbids. A0 may not follow ED,
    // hence three replacements and not one.
    EXPECT_EQ(DecodeAll(Hex("ED A0 80"), TyBehavior::dbDontAsk), QStringLiteral("\uFFFD\uFFFD\uFFFD"));
    EXPECT_EQ(DecodeAll(Hex("41 C3"), TyBehavior::dbDontAsk), QStringLiteral("A\uFFFD")); // cut at the very end
    EXPECT_EQ(DecodeAll(Hex("41 FF 42"), TyBehavior::dbQuit), QStringLiteral("A"));

    // dbFail: what comes before the invalid byte is delivered first.
    const Ref<IyInputStream> s = Decoding(UTF8Encoding(), New<CyMemoryInputStream>(Hex("41 42 FF 43")),
                                          TyBehavior::dbFail);
    char16_t units[8];
    // Read counts bytes, not characters: two units make 4.
    EXPECT_EQ(s->Read(units, sizeof units), 4);
    EXPECT_EQ(units[0], u'A');
    // The error waits for the next read, so the caller has already received the valid part.
    EXPECT_EQ(MessageOf<QuintleInvalidCharInStreamException>([&] { s->Read(units, sizeof units); }),
              QLatin1String("Invalid characters were found for encoding \"UTF-8\"."));

    // dbQuit: the end is reported again and again.
    const Ref<IyInputStream> q = Decoding(UTF8Encoding(), New<CyMemoryInputStream>(Hex("41 FF 42")),
                                          TyBehavior::dbQuit);
    EXPECT_EQ(q->Read(units, sizeof units), 2);
    EXPECT_EQ(q->Read(units, sizeof units), 0);
    EXPECT_EQ(q->Read(units, sizeof units), 0);
}

TEST(EncodingInputStreams, SequencesCutByTheBufferAreCarriedOver) {
    // Multi-byte characters at every offset against a 100-byte buffer, a
    // source that trickles and reads of odd sizes: nothing may be repaired.
    QString text;
    // Three rounds add 4, then 3 + 1, then 2 bytes. The 200 rounds come to 668 bytes, enough to
    // fill the 100-byte buffer several times.
    for (int i = 0; i < 200; ++i)
        text += QString::fromUtf16(i % 3 == 0 ? u"\U0001F600" : i % 3 == 1 ? u"\u20ACx" : u"\u00E9");
    const QByteArray bytes = text.toUtf8();
    // A source step of 1 spreads each multi-byte character over several source reads, and a read
    // step of 4 takes only two units at a time.
    for (Int64 sourceStep : {Int64(1), Int64(3), Int64(7), Int64(100), Int64(1) << 20})
        for (Int64 readStep : {Int64(4), Int64(10), Int64(4096)}) {
            SCOPED_TRACE(testing::Message() << sourceStep << "/" << readStep);
            // With dbDontAsk a cut sequence mistaken for an invalid one shows up as U+FFFD in the
            // text and fails the comparison.
            EXPECT_EQ(
                DecodeAll(bytes, TyBehavior::dbDontAsk, sourceStep, readStep, TyUTF8InputStreamDecoderSize::sSmall),
                text);
        }
    // A repairing conversion of a full buffer (it begins with an invalid byte)
    // must leave a sequence cut at its end for the next refill.
    for (int cut = 1; cut <= 3; ++cut) {
        // The bytes before the four-byte character number 100 - cut, so exactly cut of its bytes
        // fit into the buffer. With cut = 3, FF and 96 letters make 97, F0 9F 98 fill it up, and
        // 80 arrives with the next refill.
        const QByteArray bytes = Hex("FF") + QByteArray(99 - cut, 'a') + Hex("F0 9F 98 80") + "b";
        EXPECT_EQ(DecodeAll(bytes, TyBehavior::dbDontAsk, 1 << 20, 4096, TyUTF8InputStreamDecoderSize::sSmall),
                  QStringLiteral("\uFFFD") + QString(99 - cut, QLatin1Char('a')) + QString::fromUtf16(u"\U0001F600b"))
            << cut;
    }
    // A four-byte sequence split over two refills of a full buffer.
    const QByteArray split = QByteArray(98, 'a') + Hex("F0 9F 98 80") + "b";
    // Here 98 letters and F0 9F fill the buffer. Under dbFail, treating that half as invalid would
    // raise.
    EXPECT_EQ(DecodeAll(split, TyBehavior::dbFail, 1 << 20, 4096, TyUTF8InputStreamDecoderSize::sSmall),
              QString(98, QLatin1Char('a')) + QString::fromUtf16(u"\U0001F600b"));
}

TEST(EncodingInputStreams, OtherEncodingsAndTheCodePageStream) {
    // Returns the raw UTF-16LE bytes, not a string, so that odd lengths and binary data can be
    // compared.
    const auto all = [](const Ref<IyEncoding> &E, const QByteArray &B) {
        return ReadAll(*Decoding(E, New<CyMemoryInputStream>(B), TyBehavior::dbFail));
    };
    // Each pair is swapped by itself; the surrogates D83D DE00 keep their order.
    EXPECT_EQ(all(UTF16BEEncoding(), Hex("00 41 D8 3D DE 00")), Hex("41 00 3D D8 00 DE"));
    // Bytes already in the target form pass unchanged, including the odd one at the end.
    EXPECT_EQ(all(UTF16LEEncoding(), Hex("41 00 42")), Hex("41 00 42"));
    EXPECT_EQ(all(Encodings()->getEncodingByName(QStringLiteral("windows-1252")), Hex("80")), Hex("AC 20"));
    // Binary data is not widened to 16-bit units, so three bytes stay three.
    EXPECT_EQ(all(New<CyBinaryEncoding>(), Hex("00 FF 7F")), Hex("00 FF 7F"));
    EXPECT_EQ(MessageOf<QuintleException>([&] { all(UTF16Encoding(), Hex("41 00")); }),
              QLatin1String("Unsupported code page: 1301."));
    EXPECT_EQ(MessageOf<QuintleInvalidCharInStreamException>([&] { all(ASCIIEncoding(), Hex("41 C3")); }),
              QLatin1String("Invalid characters were found for encoding \"ASCII\"."));

    // Both flags start as the opposite of what is expected, so the constructor has to assign them.
    bool bom = false, fixed = true;
    Ref<IyEncoding> encoding;
    // Detection happens in the constructor, which reports through its first three arguments. The
    // mark is skipped and does not show up in the decoded text.
    const Ref<IyInputStream> s = New<CyCodePageInputStream>(
        bom, encoding, fixed, New<CyURL>(QStringLiteral("file:///d/a.txt")),
        New<CyMemoryInputStream>(Hex("EF BB BF") + "abc"), New<CyUTF8ToCharErrorHandler>(TyBehavior::dbFail));
    EXPECT_TRUE(bom);
    EXPECT_EQ(encoding, UTF8Encoding());
    EXPECT_FALSE(fixed);
    EXPECT_EQ(ReadAll(*s), LE(QStringLiteral("abc")));
}

TEST(EncodingOutputStreams, CodePageOutputStream) {
    struct Case {
        // Only a request: code page 1252 has no mark, so its row expects the text alone.
        bool BOM;
        Cardinal CodePage;
        QString Text;
        const char *Bytes;
    };
    const Case cases[] = {
        {true, 65001, QStringLiteral("a"), "EF BB BF 61"},
        {false, 65001, QStringLiteral("a"), "61"},
        {true, 1252, QStringLiteral("\u20AC"), "80"},
        {true, 1201, QStringLiteral("a"), "FE FF 00 61"},
        {true, 1200, QStringLiteral("a"), "FF FE 61 00"},
        {true, 65001, QString(), "EF BB BF"},
        {false, 1252, QString(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Bytes);
        const Ref<CyRecordingOutputStream> target = New<CyRecordingOutputStream>();
        const Ref<CyCodePageOutputStream> s = New<CyCodePageOutputStream>(c.BOM, c.CodePage, target);
        // Write takes a length in bytes, hence the factor 2. An empty text is not written at all,
        // yet a requested UTF-8 mark must still come out.
        if (!c.Text.isEmpty())
            s->Write(c.Text.utf16(), c.Text.size() * 2);
        s->Finish();
        EXPECT_EQ(target->Bytes, Hex(c.Bytes));
    }
}

// The moment of delivery depends on the code page, and callers that look at the destination early
// see the difference.
TEST(EncodingOutputStreams, WhenBytesReachTheDestination) {
    const QString text = QStringLiteral("ab");
    // UTF-16LE passes on at every write; the mark comes before any write.
    const Ref<CyRecordingOutputStream> le = New<CyRecordingOutputStream>();
    Ref<CyCodePageOutputStream> s = New<CyCodePageOutputStream>(true, 1200, le);
    EXPECT_EQ(le->Bytes, Hex("FF FE"));
    s->Write(text.utf16(), 4);
    EXPECT_EQ(le->Bytes, Hex("FF FE 61 00 62 00"));
    // UTF-8 only when finished, or released.
    const Ref<CyRecordingOutputStream> u8 = New<CyRecordingOutputStream>();
    s = New<CyCodePageOutputStream>(false, 65001, u8);
    s->Write(text.utf16(), 4);
    EXPECT_TRUE(u8->Bytes.isEmpty());
    // Dropping the last reference must finish the stream, otherwise the buffered text would be
    // lost.
    s = nullptr;
    EXPECT_EQ(u8->Bytes, QByteArray("ab"));
}

// Text is converted as a whole before anything is passed on, so a failure leaves the destination
// as it was.
TEST(EncodingOutputStreams, FailuresWriteNothingOfTheText) {
    const Ref<CyRecordingOutputStream> target = New<CyRecordingOutputStream>();
    // An unsupported code page is accepted by the constructor and by Write; the error appears when
    // Finish converts.
    Ref<CyOutputStreamEncoder> binary = New<CyOutputStreamEncoder>(1302, target);
    binary->Write(u"a", 2);
    EXPECT_EQ(MessageOf<QuintleEncodingException>([&] { binary->Finish(); }),
              QLatin1String("Unsupported code page: 1302."));
    EXPECT_TRUE(target->Bytes.isEmpty());

    // The same target is used again, which works because the first failure left it empty.
    Ref<CyCodePageOutputStream> cyrillic = New<CyCodePageOutputStream>(false, 1251, target);
    // The line break places U+00E9, which code page 1251 lacks, at the start of the second line.
    // That gives the position 2:1 in the message.
    const QString text = QStringLiteral("ok\r\n\u00E9");
    cyrillic->Write(text.utf16(), text.size() * 2);
    try {
        cyrillic->Finish();
        ADD_FAILURE();
    } catch (const QuintleReasonException &e) {
        EXPECT_TRUE(e.getReason().endsWith(QStringLiteral("\u00E9 (U+00E9) @ 2:1.")));
    }
    // "ok" could have been encoded, but it must not arrive without the rest.
    EXPECT_TRUE(target->Bytes.isEmpty());
}
