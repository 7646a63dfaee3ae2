// Block decoders and encoders, the UTF-8 error policy, the encoding error
// report and the string conversions.

#include "EncodingTestSupport.h"

#include "Collections/Hooks_y.h"
#include "IO/Decoder_y.h"
#include "IO/Encoder_y.h"

#include <atomic>
#include <thread>

namespace {

// Counts what the decoder asks of it.
class CyCountingHandler : public CyObject, public virtual IyUTF8ToCharErrorHandler {
public:
    // The wrapped handler makes the decisions according to B; this class records calls and passes
    // them on, so the outcome is that of the real policy.
    explicit CyCountingHandler(TyBehavior B) : _Inner(New<CyUTF8ToCharErrorHandler>(B)) {}
    void Ask() override { _Inner->Ask(); }
    // Counting comes before forwarding, so the call is recorded even if the inner handler throws.
    // Quit is passed by reference, which lets the inner handler's answer reach the decoder.
    void Error(bool &Quit) override {
        ++Errors;
        _Inner->Error(Quit);
    }
    void Ready(Int64 RepairCount) override {
        Readies.push_back(RepairCount);
        _Inner->Ready(RepairCount);
    }
    bool getMustRepair() override { return _Inner->getMustRepair(); }
    int Errors = 0;
    // One entry for each Ready call, so a test can check both how often it was called and with
    // which repair count.
    std::vector<Int64> Readies;

private:
    Ref<IyUTF8ToCharErrorHandler> _Inner;
};

// Runs the two passes of a caller: the inner Decode has no target and measures, and its result
// becomes the capacity of the outer one, which writes. One UTF-16 unit per byte is room enough,
// since four UTF-8 bytes give at most two units and an invalid byte gives one U+FFFD.
QString DecodeWith(const QByteArray &Bytes, const Ref<IyUTF8ToCharErrorHandler> &Handler) {
    const Ref<IyDecoder> d = UTF8Encoding()->CreateDecoder();
    QString s(Bytes.size(), Qt::Uninitialized);
    const Int64 n = d->Decode(Bytes.constData(), Bytes.size(), reinterpret_cast<char16_t *>(s.data()),
                              d->Decode(Bytes.constData(), Bytes.size(), nullptr, 0, Handler), Handler);
    // Units past n were never written and the string began uninitialized, so they must be cut off.
    s.truncate(n);
    return s;
}

// Answers every task dialog with Button and keeps its text.
struct TyDialogAnswer {
    // The hook captures this, so the object must stay where it is while dialogs can appear.
    explicit TyDialogAnswer(int Button) {
        SetMessageBoxHook([this, Button](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            Texts.append(Text);
            return Button;
        });
    }
    // The hook is cleared, not set back to an earlier one, so a nested TyDialogAnswer would leave
    // the outer one without a hook when it ends.
    ~TyDialogAnswer() { SetMessageBoxHook(nullptr); }
    QStringList Texts;
};

// Returns the reason text of the report F raises. Without an exception the test is marked as
// failed and an empty string comes back; exceptions of other types pass through.
QString ReasonOf(const std::function<void()> &F) {
    try {
        F();
    } catch (const QuintleReasonException &e) {
        return e.getReason();
    }
    ADD_FAILURE() << "no report raised";
    return QString();
}

const QString InvalidUTF8 = QStringLiteral("Invalid characters were found for encoding \"UTF-8\".");

} // namespace

// Decodes each row under the repairing and the quitting policy, and rows with invalid bytes also
// under the failing one. Repairs count bytes, not sequences: the cut "E2 82" becomes two U+FFFD,
// and "F4 90 80 80" becomes four.
TEST(EncodingDecoders, UTF8ConversionTable) {
    struct Case {
        const char *Bytes;
        QString Repaired; // dbDontAsk
        QString Stopped;  // dbQuit: the units before the first invalid byte
        Int64 Repairs;
    };
    const QString F(QChar(0xFFFD));
    const Case cases[] = {
        {"41 E2 82 AC", QStringLiteral("A\u20AC"), QStringLiteral("A\u20AC"), 0},
        {"41 C3 A9 F0 9F 98 80", QString::fromUtf16(u"A\u00E9\U0001F600"), QString::fromUtf16(u"A\u00E9\U0001F600"), 0},
        {"41 FF", QStringLiteral("A") + F, QStringLiteral("A"), 1},
        {"41 FF 42", QStringLiteral("A") + F + QStringLiteral("B"), QStringLiteral("A"), 1},
        {"C0 80", F + F, QString(), 2},               // overlong
        {"ED A0 80", F + F + F, QString(), 3},        // a surrogate value
        {"F4 90 80 80", F + F + F + F, QString(), 4}, // above U+10FFFF
        {"E2 82", F + F, QString(), 2},               // cut at the very end
        {"", QString(), QString(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Bytes);
        const QByteArray bytes = Hex(c.Bytes);
        const Ref<CyCountingHandler> repair = New<CyCountingHandler>(TyBehavior::dbDontAsk);
        EXPECT_EQ(DecodeWith(bytes, repair), c.Repaired);
        if (bytes.isEmpty()) {
            EXPECT_TRUE(repair->Readies.empty()); // nothing asked of an empty block
            continue;
        }
        // The single entry shows that Ready is called once over both passes, with 0 for valid
        // text.
        EXPECT_EQ(repair->Readies, std::vector<Int64>{c.Repairs});
        const Ref<CyCountingHandler> quit = New<CyCountingHandler>(TyBehavior::dbQuit);
        EXPECT_EQ(DecodeWith(bytes, quit), c.Stopped);
        // Quitting ends at the first invalid byte, so even the row with four repairs gives one
        // Error.
        EXPECT_EQ(quit->Errors, c.Repairs ? 1 : 0);
        if (c.Repairs) {
            // The same bytes must raise an exception under dbFail; rows without repairs have
            // nothing to fail on and are skipped.
            EXPECT_EQ(MessageOf<QuintleInvalidCharInStreamException>(
                          [&] { DecodeWith(bytes, New<CyUTF8ToCharErrorHandler>(TyBehavior::dbFail)); }),
                      InvalidUTF8);
        }
    }
}

TEST(EncodingDecoders, AskingPolicyShowsTheQuestionOnceAndNoDeclines) {
    // Two invalid bytes, FF and FE, stand apart in one block, so a policy that asked for each of
    // them would show two dialogs.
    const QByteArray bytes = Hex("41 FF 42 FE");
    {
        // The block ends this answer and clears its hook before the one for idNo is installed.
        TyDialogAnswer yes(idYes);
        EXPECT_EQ(DecodeWith(bytes, New<CyUTF8ToCharErrorHandler>(TyBehavior::dbAsk)),
                  QStringLiteral("A\uFFFDB\uFFFD"));
        ASSERT_EQ(yes.Texts.size(), 1);
        EXPECT_EQ(
            yes.Texts[0],
            QStringLiteral("Invalid characters were found for encoding \"UTF-8\".\r\n"
                           "These characters will be replaced by \uFFFD, the character with Unicode code U+FFFD.\r\n"
                           "You can find this character by searching for \\x{FFFD}.\r\n\r\n"
                           "Do you wish to open the file and replace the invalid characters?"));
        // Valid text asks nothing.
        EXPECT_EQ(DecodeWith(Hex("41 E2 82 AC"), New<CyUTF8ToCharErrorHandler>(TyBehavior::dbAsk)),
                  QStringLiteral("A\u20AC"));
        // Still 1: the count is from the first decode, and the valid text added no dialog.
        EXPECT_EQ(yes.Texts.size(), 1);
    }
    TyDialogAnswer no(idNo);
    EXPECT_EQ(MessageOf<QuintleInvalidCharInStreamException>(
                  [&] { DecodeWith(bytes, New<CyUTF8ToCharErrorHandler>(TyBehavior::dbAsk)); }),
              InvalidUTF8);
    // Declining raises the exception after one question, not after one for each invalid byte.
    EXPECT_EQ(no.Texts.size(), 1);
}

TEST(EncodingDecoders, TwoPassFormsAndFixedWidthDecoders) {
    const Ref<IyDecoder> utf8 = UTF8Encoding()->CreateDecoder();
    EXPECT_EQ(utf8->Decode(Hex("E2 82 AC")).size(), 1); // cut to the decoded length
    EXPECT_EQ(utf8->GetMaxCharCount(7), 7);
    // With a null target the result is one unit per byte, here 3, although the text is one
    // character. Callers must take the length from the writing pass.
    EXPECT_EQ(utf8->Decode(Hex("E2 82 AC"), 3, nullptr, 0, nullptr), 3); // measuring: the upper bound
    // No handler is given, and the lone lead byte C3 then raises an exception instead of becoming
    // U+FFFD.
    EXPECT_EQ(MessageOf<QuintleInvalidCharInStreamException>([&] { utf8->Decode(Hex("C3")); }), InvalidUTF8);

    const Ref<IyDecoder> le = UTF16LEEncoding()->CreateDecoder();
    EXPECT_EQ(le->Decode(Hex("41 00 42 00 43")), QStringLiteral("AB")); // the odd byte stays undecoded
    // Two bytes make a unit, so 7 / 2 rounds down to 3 and the odd byte gets no room.
    EXPECT_EQ(le->GetMaxCharCount(7), 3);
    // D8 3D and DE 00 are the two halves of a surrogate pair; both must have their bytes swapped
    // and keep their order to give U+1F600.
    EXPECT_EQ(UTF16BEEncoding()->CreateDecoder()->Decode(Hex("00 41 D8 3D DE 00")), QString::fromUtf16(u"A\U0001F600"));

    const Ref<IyDecoder> cp1252 = Encodings()->CreateDecoder(1252);
    EXPECT_EQ(cp1252->Decode(Hex("80 41")), QStringLiteral("\u20ACA"));
    EXPECT_EQ(Encodings()->CreateDecoder(932)->Decode(Hex("82 A0")), QStringLiteral("\u3042"));
    // ASCII ends at 7F, so the byte 80 is invalid although 41 before it decodes.
    EXPECT_EQ(
        MessageOf<QuintleInvalidCharInStreamException>([] { Encodings()->CreateDecoder(20127)->Decode(Hex("41 80")); }),
        QLatin1String("Invalid characters were found for encoding \"ASCII\"."));
    // In Shift_JIS 82 is the first byte of a two-byte character, so alone at the end of the input
    // it is an incomplete sequence and an error.
    EXPECT_EQ(
        MessageOf<QuintleInvalidCharInStreamException>([] { Encodings()->CreateDecoder(932)->Decode(Hex("82")); }),
        QLatin1String("Invalid characters were found for encoding \"Shift_JIS\"."));
    // A handler that repairs has each invalid sequence of a code page become
    // U+FFFD (not ICU's U+001A of some code pages) and is told how many.
    const struct {
        Cardinal CodePage;
        const char *Bytes;
        QString Text;
        Int64 Repairs;
    } repaired[] = {
        {20127, "41 80 42 FF", QString::fromUtf16(u"A\uFFFDB\uFFFD"), 2},
        {932, "82 A0 81 20", QString::fromUtf16(u"\u3042\uFFFD "), 1},
        {950, "A4 A4 A4 20", QString::fromUtf16(u"\u4E2D\uFFFD "), 1},
    };
    // Unlike in the UTF-8 table, a bad lead byte must not swallow what follows: in "82 A0 81 20"
    // the byte 81 becomes one U+FFFD and 20 stays a space, which makes one repair.
    for (const auto &r : repaired) {
        SCOPED_TRACE(r.CodePage);
        const Ref<CyCountingHandler> handler = New<CyCountingHandler>(TyBehavior::dbDontAsk);
        const Ref<IyData> bytes = New<CyData>(Hex(r.Bytes).size());
        std::memcpy(bytes->getP(), Hex(r.Bytes).constData(), size_t(bytes->getCount()));
        const Ref<IyData> chars = Encodings()->CreateDecoder(r.CodePage)->Decode(bytes, handler);
        // getCount is in bytes, so halving it gives the number of UTF-16 units.
        EXPECT_EQ(QString(reinterpret_cast<const QChar *>(chars->getP()), chars->getCount() / 2), r.Text);
        EXPECT_EQ(handler->Readies, std::vector<Int64>{r.Repairs});
    }
    // A code page the system lacks fails when the decoder is made.
    EXPECT_EQ(MessageOf<QuintleException>([] { New<CyNonUTF16Decoder>(1258, 1); }),
              QLatin1String("Unsupported code page: 1258."));
    char16_t unit;
    // The count 2147483648 is one more than a signed 32-bit integer can hold. The source is an
    // empty literal, so the count must be refused before any byte is read.
    EXPECT_EQ(MessageOf<QuintleException>([&] { cp1252->Decode("", Int64(1) << 31, &unit, 1, nullptr); }),
              QLatin1String("CyNonUTF16Decoder.Decode - ByteCount TOO LARGE 2147483648"));

    // The FIFO form reads without consuming; the data form trims to what was written.
    Ref<IyFIFO> fifo = New<CyFIFO>();
    fifo->Write(Hex("C3 A9 41").constData(), 3);
    const Ref<IyFIFO> decoded = utf8->Decode(fifo);
    EXPECT_EQ(fifo->getReaderCount(), 3);
    // The decoded FIFO holds UTF-16 little-endian bytes, so it is turned back into a string before
    // comparing.
    EXPECT_EQ(FromLE(QByteArray(reinterpret_cast<const char *>(decoded->getReaderP()), decoded->getReaderCount())),
              QStringLiteral("\u00E9A"));
    Ref<IyData> data = New<CyData>(3);
    std::memcpy(data->getP(), Hex("C3 A9 41").constData(), 3);
    const Ref<IyData> decodedData = utf8->Decode(data, nullptr);
    // The upper bound for 3 bytes is 3 units, or 6 bytes; the text has 2 units, so the data must
    // be trimmed to 4 bytes.
    EXPECT_EQ(decodedData->getCount(), 4);
    EXPECT_EQ(FromLE(QByteArray(static_cast<const char *>(decodedData->getP()), 4)), QStringLiteral("\u00E9A"));
}

TEST(EncodingEncoders, CodePageEncodersReportUnencodableCharacters) {
    const Ref<IyEncoder> cp1252 = Encodings()->CreateEncoder(1252);
    EXPECT_EQ(cp1252->Encode(QStringLiteral("\u20AC")), Hex("80"));

    const Ref<IyEncoder> cp1251 = Encodings()->CreateEncoder(1251);
    // Between BeginErrorHandling and EndErrorHandling an unencodable character does not throw at
    // once. The report is raised by EndErrorHandling, so a caller can measure first and fail
    // later.
    cp1251->BeginErrorHandling();
    const QString e = QStringLiteral("\u00E9");
    cp1251->Encode(reinterpret_cast<const char16_t *>(e.utf16()), 1, nullptr, 0); // only recorded
    try {
        cp1251->EndErrorHandling();
        ADD_FAILURE() << "no report";
    } catch (const QuintleReasonException &r) {
        EXPECT_EQ(r.getReason(), QStringLiteral("Invalid characters were found for encoding \"windows-1251\".\r\n"
                                                "The offending character is: \u00E9 (U+00E9) @ 1:1."));
        EXPECT_EQ(r.getReasonDoc(), QLatin1String("https://en.wikipedia.org/w/index.php?search=windows-1251"));
        EXPECT_EQ(r.getReasonID(), QLatin1String("Wikipedia: windows-1251"));
    }
    // The report is not repeated by the next use of the same encoder.
    EXPECT_EQ(cp1251->Encode(QStringLiteral("abc")), QByteArray("abc"));

    // Line and position count CR LF as one line end.
    EXPECT_EQ(ReasonOf([&] { cp1251->Encode(QStringLiteral("a\r\nb\u00E9")); }),
              QStringLiteral("Invalid characters were found for encoding \"windows-1251\".\r\n"
                             "The offending character is: \u00E9 (U+00E9) @ 2:2."));
    // Eleven characters: ten listed, then "...".
    const QString eleven = ReasonOf([&] { cp1251->Encode(QString(11, QChar(0x00E9))); });
    EXPECT_TRUE(eleven.contains(QLatin1String("The offending characters are: ")));
    EXPECT_EQ(eleven.count(QLatin1String("(U+00E9)")), 10);
    // The four dots are the "..." for the character left out and the full stop of the sentence.
    EXPECT_TRUE(eleven.endsWith(QStringLiteral("\u00E9 (U+00E9) @ 1:10, ....")));

    // A character outside the BMP is one character, reported once.
    EXPECT_EQ(ReasonOf([&] { cp1252->Encode(QString::fromUtf16(u"a\U0001F600")); }),
              QString::fromUtf16(u"Invalid characters were found for encoding \"windows-1252\".\r\n"
                                 u"The offending character is: \U0001F600 (U+1F600) @ 1:2."));
    // The character that code page 1252 has just refused is encodable here and takes four bytes.
    EXPECT_EQ(Encodings()->CreateEncoder(54936)->Encode(QString::fromUtf16(u"\U0001F600")), Hex("94 39 FC 36"));

    EXPECT_EQ(MessageOf<QuintleException>([] { New<CyNonUTF16Encoder>(1258, 1); }),
              QLatin1String("Unsupported code page: 1258."));
    char byte;
    // The source has a single unit, so this count too must be refused before the text is read.
    EXPECT_EQ(MessageOf<QuintleException>([&] { cp1252->Encode(u"a", Int64(1) << 31, &byte, 1); }),
              QLatin1String("CyNonUTF16Encoder.Encode - StrCount TOO LARGE 2147483648"));
    // The bound depends on the code page: three bytes per unit here, nine for 50220. For UTF-8
    // three suffice, since a surrogate pair takes four bytes for its two units.
    EXPECT_EQ(Encodings()->CreateEncoder(65001)->GetMaxByteCount(10), 30);
    EXPECT_EQ(Encodings()->CreateEncoder(50220)->GetMaxByteCount(10), 90);
}

TEST(EncodingEncoders, UTF8AndUTF16Encoders) {
    const Ref<IyEncoder> utf8 = UTF8Encoding()->CreateEncoder();
    const char16_t lone[] = {u'A', 0xD800};
    // 1 byte for A and 3 for the lone surrogate make 4. The error appears when the same text is
    // encoded for real.
    EXPECT_EQ(utf8->Encode(lone, 2, nullptr, 0), 4); // measuring does not fail
    EXPECT_EQ(ReasonOf([&] { utf8->Encode(lone, 2); }),
              QStringLiteral("Invalid characters were found for encoding \"UTF-8\".\r\n"
                             "The offending character is: ") +
                  QChar(0xD800) + QStringLiteral(" (U+D800) @ 1:2."));
    // A valid pair beside a lone surrogate: only the lone one offends.
    const char16_t mixed[] = {0xD83D, 0xDE00, 0xDC00};
    const QString reason = ReasonOf([&] { utf8->Encode(mixed, 3); });
    // The pair takes places 1 and 2, so DC00 is at 3: positions count UTF-16 units, although a
    // pair is reported as one character.
    EXPECT_TRUE(reason.endsWith(QStringLiteral(" (U+DC00) @ 1:3."))) << reason.toStdString();
    EXPECT_FALSE(reason.contains(QLatin1String("U+D83D")));

    const Ref<IyEncoder> be = UTF16BEEncoding()->CreateEncoder();
    char out[2];
    EXPECT_EQ(be->Encode(u"A", 1, out, 2), 2);
    EXPECT_EQ(QByteArray(out, 2), Hex("00 41"));
    // With a count of 0 the text is not encoded even though the pointer and the buffer are valid,
    // and the result is 0 bytes.
    EXPECT_EQ(be->Encode(u"A", 0, out, 2), 0);
    EXPECT_EQ(UTF16LEEncoding()->CreateEncoder()->Encode(QStringLiteral("A")), Hex("41 00"));

    // The FIFO form starts with the byte-order mark.
    const Ref<IyFIFO> encoded = utf8->Encode(New<CyFIFO>(), cBOMBytesUTF8.toByteArray());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(encoded->getReaderP()), encoded->getReaderCount()),
              Hex("EF BB BF"));
    Ref<IyData> data = New<CyData>(2);
    // The length is given explicitly because the second byte is zero: E9 00 is U+00E9 in
    // little-endian UTF-16.
    std::memcpy(data->getP(), "\xE9\x00", 2);
    const Ref<IyData> bytes = utf8->Encode(data, cBOMBytesUTF8.toByteArray());
    // Three bytes of the mark come first, then the two bytes of the character.
    EXPECT_EQ(QByteArray(static_cast<const char *>(bytes->getP()), bytes->getCount()), Hex("EF BB BF C3 A9"));
}

TEST(EncodingEncoders, StringConversions) {
    EXPECT_EQ(DecodeUTF8String(Hex("C3 A9")), QStringLiteral("\u00E9"));
    EXPECT_EQ(DecodeUTF8String(QByteArray()), QString());
    // The string form takes no handler, so an incomplete sequence raises an exception and no
    // partial text is returned.
    EXPECT_EQ(MessageOf<QuintleInvalidCharInStreamException>([] { DecodeUTF8String(Hex("C3")); }), InvalidUTF8);
    EXPECT_EQ(EncodeUTF8String(QString::fromUtf16(u"\u00E9\U0001F600")), Hex("C3 A9 F0 9F 98 80"));
    EXPECT_EQ(EncodeUTF8String(QString()), QByteArray());
    EXPECT_EQ(DecodeANSI(QByteArray("plain")), QStringLiteral("plain"));
}

TEST(EncodingEncoders, UTF8StringEncodingIsSafeFromManyThreads) {
    // Failing and succeeding conversions at once: each failure reports its own
    // character at its own place, each success gives its own bytes.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 300; ++i) {
                QString s = QString::number(t * 1000 + i) + QStringLiteral("\u00E9\n");
                // t + i alternates between odd and even, so each thread switches between failing
                // and succeeding, and neighbouring threads start with opposite cases.
                if ((t + i) % 2) {
                    // The number of x's sets the column of the lone surrogate: thread 3 adds
                    // three, so its report must say 2:4. A position mixed up with that of a thread
                    // using another column would not match.
                    s += QString(t % 5, QLatin1Char('x')) + QChar(0xD800);
                    try {
                        EncodeUTF8String(s);
                        // Reached only if the conversion did not throw, which is wrong for text
                        // with a lone surrogate.
                        ++wrong;
                    } catch (const QuintleReasonException &e) {
                        const QString expected = QStringLiteral(" (U+D800) @ 2:%1.").arg(t % 5 + 1);
                        if (!e.getReason().endsWith(expected))
                            ++wrong;
                    }
                } else if (EncodeUTF8String(s) != s.toUtf8()) {
                    ++wrong;
                }
            }
        });
    // Joining must come before wrong is read and before it goes out of scope, since the threads
    // hold a reference to it. Destroying a std::thread that is still joinable would end the
    // program.
    for (auto &th : threads)
        th.join();
    EXPECT_EQ(wrong.load(), 0);
}
