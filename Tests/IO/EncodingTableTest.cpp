// The encoding table: its 44 rows, the lookups and their failures.

#include "EncodingTestSupport.h"

#include "IO/Decoder_y.h"
#include "IO/Encoder_y.h"
#include "IO/Encoding_y.h"

namespace {

// Expected values of one entry, compared by position with the table.
struct Row {
    const char *Name;
    Cardinal CodePage;
    const char *Group;
    // A UTF-8 character of four bytes takes two UTF-16 units, so 3 is the most that one unit
    // needs, and UTF-16 itself needs 2.
    Int64 Max;
    Int64 Min;
    // False for the single entry UTF-16, which names no byte order and therefore has no
    // converters.
    bool Supported;
    // Uppercase hexadecimal without spaces, or empty for an entry without a mark.
    const char *BOM;
};

// The order is part of the expectation. GBK and GB2312 share 936, ASCII and US-ASCII share 20127,
// and a lookup by code page answers with whichever comes first.
const Row Table[] = {
    {"Big5", 950, "Chinese", 2, 1, true, ""},
    {"DOS-720", 720, "Arabic", 1, 1, true, ""},
    {"DOS-862", 862, "Hebrew", 1, 1, true, ""},
    {"EUC-JP", 51932, "Japanese", 3, 1, true, ""},
    {"EUC-KR", 51949, "Korean", 2, 1, true, ""},
    {"GBK", 936, "Chinese", 2, 1, true, ""},
    {"GB2312", 936, "Chinese", 2, 1, true, ""},
    {"GB18030", 54936, "Chinese", 4, 1, true, ""},
    {"HZ-GB-2312", 52936, "Chinese", 4, 1, true, ""},
    {"IBM437", 437, "Romance Languages", 1, 1, true, ""},
    {"IBM852", 852, "Romance Languages", 1, 1, true, ""},
    {"IBM866", 866, "Cyrillic", 1, 1, true, ""},
    {"ISO-2022-JP", 50220, "Japanese", 9, 1, true, ""},
    {"ISO-2022-KR", 50225, "Korean", 7, 1, true, ""},
    {"ISO-8859-1", 28591, "Romance Languages", 1, 1, true, ""},
    {"ISO-8859-2", 28592, "Romance Languages", 1, 1, true, ""},
    {"ISO-8859-3", 28593, "Romance Languages", 1, 1, true, ""},
    {"ISO-8859-4", 28594, "Baltic Languages", 1, 1, true, ""},
    {"ISO-8859-5", 28595, "Cyrillic", 1, 1, true, ""},
    {"ISO-8859-6", 28596, "Arabic", 1, 1, true, ""},
    {"ISO-8859-7", 28597, "Greek", 1, 1, true, ""},
    {"ISO-8859-8", 28598, "Hebrew", 1, 1, true, ""},
    {"ISO-8859-8-I", 38598, "Hebrew", 1, 1, true, ""},
    {"ISO-8859-9", 28599, "Turkish", 1, 1, true, ""},
    {"ISO-8859-15", 28605, "Romance Languages", 1, 1, true, ""},
    {"KOI8-R", 20866, "Cyrillic", 1, 1, true, ""},
    {"KOI8-U", 21866, "Cyrillic", 1, 1, true, ""},
    {"KS_C_5601-1987", 949, "Korean", 2, 1, true, ""},
    {"Shift_JIS", 932, "Japanese", 2, 1, true, ""},
    {"windows-874", 874, "Thai", 1, 1, true, ""},
    {"windows-1250", 1250, "Romance Languages", 1, 1, true, ""},
    {"windows-1251", 1251, "Cyrillic", 1, 1, true, ""},
    {"windows-1252", 1252, "Romance Languages", 1, 1, true, ""},
    {"windows-1253", 1253, "Greek", 1, 1, true, ""},
    {"windows-1254", 1254, "Turkish", 1, 1, true, ""},
    {"windows-1255", 1255, "Hebrew", 1, 1, true, ""},
    {"windows-1256", 1256, "Arabic", 1, 1, true, ""},
    {"windows-1257", 1257, "Baltic Languages", 1, 1, true, ""},
    {"ASCII", 20127, "ASCII", 1, 1, true, ""},
    {"US-ASCII", 20127, "ASCII", 1, 1, true, ""},
    {"UTF-8", 65001, "Unicode", 3, 1, true, "EFBBBF"},
    {"UTF-16", 1301, "Unicode", 2, 2, false, ""},
    {"UTF-16BE", 1201, "Unicode", 2, 2, true, "FEFF"},
    {"UTF-16LE", 1200, "Unicode", 2, 2, true, "FFFE"},
};

} // namespace

TEST(EncodingTable, HoldsTheFortyFourRowsInOrderAndEachSupportedRowConverts) {
    const Ref<IyEncodings> table = Encodings();
    // An ASSERT, because the loop below indexes 44 entries and must not run on a shorter table.
    ASSERT_EQ(table->getCount(), 44);
    // The table reports the extremes of its rows: 9 comes from ISO-2022-JP, and 1 is the smallest
    // minimum.
    EXPECT_EQ(table->getEncodingMax(), 9);
    EXPECT_EQ(table->getEncodingMin(), 1);
    for (int i = 0; i < 44; ++i) {
        const Row &r = Table[i];
        const Ref<IyEncoding> e = table->getEncodings(i);
        SCOPED_TRACE(r.Name);
        EXPECT_EQ(e->getName(), QLatin1String(r.Name));
        EXPECT_EQ(e->getCodePage(), r.CodePage);
        EXPECT_EQ(e->getGroup(), QLatin1String(r.Group));
        EXPECT_EQ(e->getEncodingMax(), r.Max);
        EXPECT_EQ(e->getEncodingMin(), r.Min);
        EXPECT_EQ(e->getSupported(), r.Supported);
        // QByteArray::toHex gives lowercase digits, so they are raised to match the rows.
        EXPECT_EQ(e->getBOMBytes().toHex().toUpper(), QByteArray(r.BOM));
        // Asking an unsupported entry for a converter raises an exception, so such a row ends
        // here.
        if (!r.Supported)
            continue;
        // Every code page of the table is known to the converters.
        const QString text = QStringLiteral("Hello <x a=\"1\"/>");
        // The text is plain ASCII, which each supported entry can represent, so encoding and
        // decoding must return it unchanged. The byte count differs between entries and is only
        // required not to be zero.
        const QByteArray bytes = e->CreateEncoder()->Encode(text);
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_EQ(e->CreateDecoder()->Decode(bytes), text);
    }
    // Rows 39 to 44 are the process-wide objects.
    EXPECT_EQ(table->getEncodings(38), ASCIIEncoding());
    // An object of its own, although it shares its code page with ASCII.
    EXPECT_EQ(table->getEncodings(39), USASCIIEncoding());
    EXPECT_EQ(table->getEncodings(40), UTF8Encoding());
    EXPECT_EQ(table->getEncodings(41), UTF16Encoding());
    EXPECT_EQ(table->getEncodings(42), UTF16BEEncoding());
    EXPECT_EQ(table->getEncodings(43), UTF16LEEncoding());
}

// Lookups by name never fail here; an unknown name yields an entry that says it is unsupported.
TEST(EncodingTable, LookupsAnswerTheFirstMatchOrAnUnsupportedEntry) {
    const Ref<IyEncodings> table = Encodings();
    // Names are compared without regard to case, and the shared object is returned, not a copy.
    EXPECT_EQ(table->getEncodingByName(QStringLiteral("utf-8")), UTF8Encoding());
    // The entry keeps the name that was asked for, so later messages can quote it. Its code page
    // 1303 is what the detection tests see for an unknown declared encoding.
    const Ref<IyEncoding> unknown = table->getEncodingByName(QStringLiteral("x-no-such-charset"));
    EXPECT_EQ(unknown->getName(), QLatin1String("x-no-such-charset"));
    EXPECT_EQ(unknown->getCodePage(), 1303u);
    EXPECT_EQ(unknown->getGroup(), QLatin1String("Unsupported"));
    EXPECT_FALSE(unknown->getSupported());
    // Another name of an entry answers with the entry; characters that ICU
    // would read as converter options do not reach it.
    const struct {
        const char *Name;
        const char *Entry; // empty: unsupported
    } aliases[] = {
        {"Shift-JIS", "Shift_JIS"}, {"latin1", "ISO-8859-1"},    {"ISO8859-1", "ISO-8859-1"},
        {"cp1252", "windows-1252"}, {"latin9", "ISO-8859-15"},   {"UTF8", "UTF-8"},
        {"macintosh", ""},          {"ISO-8859-1,swaplfnl", ""}, {"latin 1", ""},
    };
    // "macintosh" is a registered character set name, but the table has no row for it, so it
    // counts as unsupported.
    for (const auto &a : aliases) {
        SCOPED_TRACE(a.Name);
        const Ref<IyEncoding> e = table->getEncodingByName(QLatin1String(a.Name));
        // An unsupported entry carries the requested name, so the name is compared only for
        // supported ones and replaced by an empty string otherwise.
        EXPECT_EQ(e->getSupported() ? e->getName() : QString(), QLatin1String(a.Entry));
    }
    EXPECT_EQ(table->getEncodingByNameWithoutUTF16(QStringLiteral("latin1"))->getName(), QLatin1String("ISO-8859-1"));
    // This lookup treats the UTF-16 names as unknown and answers 1303, though the next line finds
    // the same name in the full lookup.
    EXPECT_EQ(table->getEncodingByNameWithoutUTF16(QStringLiteral("utf-16le"))->getCodePage(), 1303u);
    EXPECT_EQ(table->getEncodingByName(QStringLiteral("utf-16le")), UTF16LEEncoding());
    EXPECT_EQ(table->getEncodingByNameWithoutUTF16(QStringLiteral("koi8-r"))->getCodePage(), 20866u);
    EXPECT_EQ(table->getEncodingByCodePage(936)->getName(), QLatin1String("GBK"));
    EXPECT_EQ(table->getEncodingByCodePage(20127)->getName(), QLatin1String("ASCII"));
    // The lookup does not look at the supported flag, so the UTF-16 entry is found although it
    // cannot convert.
    EXPECT_EQ(table->getEncodingByCodePage(1301), UTF16Encoding());
    EXPECT_EQ(table->getEncodingByBOMBytes(Hex("EF BB BF")), UTF8Encoding());
    EXPECT_EQ(table->getEncodingByBOMBytes(Hex("FE FF")), UTF16BEEncoding());
    EXPECT_EQ(GetEncodingNameByCodePage(1252), QLatin1String("windows-1252"));
}

// Lookups by code page and by mark raise when nothing matches, unlike those by name.
TEST(EncodingTable, FailedLookupsRaiseTheirMessages) {
    const Ref<IyEncodings> table = Encodings();
    EXPECT_EQ(MessageOf<QuintleEncodingException>([&] { table->getEncodingByCodePage(0); }),
              QLatin1String("Unsupported code page: 0."));
    EXPECT_EQ(MessageOf<QuintleEncodingException>([&] { table->getEncodingByCodePage(1258); }),
              QLatin1String("Unsupported code page: 1258."));
    // 1302 is the code page of CyBinaryEncoding, which is not a row of the table.
    EXPECT_EQ(MessageOf<QuintleEncodingException>([&] { table->CreateDecoder(1302); }),
              QLatin1String("Unsupported code page: 1302."));
    // The mark has to match as a whole. These bytes begin with the UTF-16LE mark FF FE but are
    // longer, so they match nothing.
    EXPECT_EQ(MessageOf<QuintleEncodingException>([&] { table->getEncodingByBOMBytes(Hex("FF FE 00 00")); }),
              QLatin1String("Unsupported BOM: FFFE0000."));
    // Most rows have an empty mark, yet empty bytes must not select one of them.
    EXPECT_EQ(MessageOf<QuintleEncodingException>([&] { table->getEncodingByBOMBytes(QByteArray()); }),
              QLatin1String("Unsupported BOM: ."));
    // The byte-order-less UTF-16 entry raises the base exception, not the encoding one.
    try {
        UTF16Encoding()->CreateDecoder();
        ADD_FAILURE();
    } catch (const QuintleEncodingException &) {
        // The handler of the derived exception has to come first, since the base handler would
        // also catch it and hide the difference.
        ADD_FAILURE() << "the base exception was expected";
    } catch (const QuintleException &e) {
        EXPECT_EQ(e.getMessage(), QLatin1String("Unsupported code page: 1301."));
    }
    EXPECT_EQ(MessageOf<QuintleException>([] { UTF16Encoding()->CreateEncoder(); }),
              QLatin1String("Unsupported code page: 1301."));
    // The lookup itself succeeds; the exception comes from asking the resulting entry for a
    // decoder.
    const QString unsupported = MessageOf<QuintleEncodingException>(
        [&] { table->getEncodingByName(QStringLiteral("x-no-such-charset"))->CreateDecoder(); });
    // One line naming the encoding, without the table of supported ones.
    EXPECT_EQ(unsupported, QStringLiteral("Unsupported character encoding: \"x-no-such-charset\"."));
    EXPECT_EQ(
        MessageOf<QuintleEncodingException>([&] { table->getEncodingByName(QStringLiteral("a/b"))->CreateEncoder(); }),
        QStringLiteral("Unsupported character encoding: \"a/b\"."));
}

// The list has a heading and then one line for each group, with Unicode and ASCII ahead of the
// groups in alphabetical order.
TEST(EncodingTable, SupportedListGroupsNamesInOrdinalOrder) {
    const QString text = Encodings()->getSupportedEncodings();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // The heading and the 13 groups make 14 lines, and the ASSERT keeps the indexing below within
    // range.
    ASSERT_GE(lines.size(), 14);
    EXPECT_EQ(lines[0], QLatin1String("Tarnwick supports the following character encodings:"));
    // The Unicode names stay in table order and are separated by one space; the other groups are
    // sorted and use two.
    EXPECT_EQ(lines[1], QLatin1String("Unicode: UTF-8, UTF-16, UTF-16BE, UTF-16LE."));
    EXPECT_EQ(lines[2], QLatin1String("ASCII: ASCII,  US-ASCII."));
    EXPECT_EQ(lines[3], QLatin1String("Arabic: DOS-720,  ISO-8859-6,  windows-1256."));
    // Ordinal order compares character codes, so digits come before letters: GB18030, GB2312, GBK.
    // In the table GBK stands first.
    EXPECT_EQ(lines[5], QLatin1String("Chinese: Big5,  GB18030,  GB2312,  GBK,  HZ-GB-2312."));
    EXPECT_EQ(lines.last(), QString()); // the text ends with a line end
    EXPECT_FALSE(text.contains(QLatin1String("Unicode: UTF-8,  ")));
}

// Sharing is checked by comparing the references returned by two calls.
TEST(EncodingTable, FixedWidthEntriesShareTheirConvertersOthersMakeNewOnes) {
    EXPECT_EQ(UTF16LEEncoding()->CreateDecoder(), UTF16LEEncoding()->CreateDecoder());
    EXPECT_EQ(UTF16BEEncoding()->CreateEncoder(), UTF16BEEncoding()->CreateEncoder());
    // UTF-8 makes a new decoder for each call, so two callers do not get the same object.
    EXPECT_FALSE(UTF8Encoding()->CreateDecoder() == UTF8Encoding()->CreateDecoder());
    // Made directly, because the table offers no such entry.
    const Ref<IyEncoding> binary = New<CyBinaryEncoding>();
    EXPECT_EQ(binary->getCodePage(), 1302u);
    EXPECT_FALSE(binary->getSupported());
    // With a minimum of one byte per character, 7 bytes can give at most 7 characters.
    EXPECT_EQ(binary->CreateDecoder()->GetMaxCharCount(7), 7); // made with Min 1
    // Decoding to a string ends at the first zero byte, so 42 is dropped, whereas the decoding
    // stream passes zeros of binary data through.
    EXPECT_EQ(binary->CreateDecoder()->Decode(Hex("41 00 42")), QStringLiteral("A"));
}
