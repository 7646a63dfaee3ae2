// Byte-order marks, declaration parsers, ASCII views, the encoding detection
// of byte streams and of editor text, and file kinds by extension.

#include "EncodingTestSupport.h"

#include "IO/ASCIIInputStream_y.h"
#include "IO/BOMDetector_y.h"
#include "IO/CodePage_y.h"
#include "IO/DeclParserAS_y.h"
#include "IO/DeclParserWS_y.h"
#include "IO/EncodingDetectorUTF16LE_y.h"
#include "IO/EncodingDetector_y.h"
#include "IO/EncodingSolver_y.h"
#include "IO/FiletypeByFileExt_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/XMLDeclParser_y.h"
#include "Platform/CodePages/CodePageConverter.h"

namespace {

// The text is read as Latin-1, so each character becomes one UTF-16 unit of two bytes: "<?" gives
// 3C 00 3F 00.
QByteArray UTF16LEBytes(const char *Ascii) { return LE(QString::fromLatin1(Ascii)); }

// Starts from the little-endian bytes and swaps the two halves of each unit, so 3C 00 becomes 00
// 3C and no mark is added. Callers put FE FF in front themselves.
QByteArray UTF16BEBytes(const char *Ascii) {
    QByteArray b = UTF16LEBytes(Ascii);
    // The bound i + 1 keeps both bytes of a pair inside the array and makes an empty array pass
    // through unchanged.
    for (qsizetype i = 0; i + 1 < b.size(); i += 2)
        std::swap(b[i], b[i + 1]);
    return b;
}

// One memory stream class serves both interfaces. The return type of these two helpers selects
// which overload of the detector functions a call reaches.
Ref<IyBufferedInputStream> Buffered(const QByteArray &Bytes) { return New<CyMemoryInputStream>(Bytes); }
Ref<IyRewindableInputStream> Rewindable(const QByteArray &Bytes) { return New<CyMemoryInputStream>(Bytes); }

} // namespace

// Runs every row through both overloads of RewindAndSkipBOM. The position afterwards is compared
// for the buffered stream alone.
TEST(EncodingDetection, ByteOrderMarks) {
    struct Case {
        const char *Bytes;
        Cardinal CodePage; // 0: none
        Int64 After;       // position afterwards
    };
    // A mark counts only when it is complete: EF BB and a lone FF are beginnings of marks, yield
    // no encoding and leave the stream at 0. A mark with nothing behind it, FF FE, still counts.
    const Case cases[] = {
        {"EF BB BF 3C", 65001, 3},
        {"FF FE 3C 00", 1200, 2},
        {"FE FF 00 3C", 1201, 2},
        {"EF BB", 0, 0},
        {"FF", 0, 0},
        {"", 0, 0},
        {"3C 3F", 0, 0},
        {"FF FE", 1200, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Bytes);
        const Ref<IyBufferedInputStream> s = Buffered(Hex(c.Bytes));
        s->Seek(1); // the detector rewinds first
        // The detector reports the absence of a mark by a null encoding, which the comparison
        // below turns into code page 0.
        Ref<IyEncoding> e;
        CyBOMDetector::RewindAndSkipBOM(s, e);
        EXPECT_EQ(e ? e->getCodePage() : 0u, c.CodePage);
        // In the rows without a mark this must be 0 although the stream stood at 1 before the
        // call, so the rewind has to happen even when nothing is skipped.
        EXPECT_EQ(s->getWhere(), c.After);
        const Ref<IyRewindableInputStream> r = Rewindable(Hex(c.Bytes));
        CyBOMDetector::RewindAndSkipBOM(r, e);
        EXPECT_EQ(e ? e->getCodePage() : 0u, c.CodePage);
    }
}

// A row either parses and yields its three values, or raises an exception with exactly the given
// message. Both parsers must give the same answer for each row.
TEST(EncodingDetection, DeclarationParsers) {
    struct Case {
        // Selects ParseTextDecl instead of ParseXMLDecl. In a text declaration the version may be
        // left out but the encoding is required; in an XML declaration the version is required,
        // and encoding and standalone may be missing.
        bool Text; // text declaration
        const char *Decl;
        const char *Version, *Encoding, *Standalone; // or the message in Version
        // In a failing row Encoding and Standalone are not compared, because the exception leaves
        // the try block before those checks.
        bool Fails;
    };
    // Several rows differ by one character to pin down which check comes first. A text declaration
    // ending in "1.0"?> lacks the whitespace before the encoding, while "1.0" ?> passes that check
    // and then misses the word itself. In the row with mixed quotes the opening double quote finds
    // no partner, so the value counts as not quoted.
    const Case cases[] = {
        {false, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", "1.0", "UTF-8", "yes", false},
        {false, "<?xml version='1.0' encoding='ISO-8859-1'  ?>", "1.0", "ISO-8859-1", "", false},
        {false, "<?xml\tversion = \"1.0\"\r\n?>", "1.0", "", "", false},
        {false, "<?xml version=\"1.0' encoding='x'?>", "The value following \"version\" must be a quoted string.", "",
         "", true},
        {false, "<?xml encoding=\"UTF-8\"?>", "Expected \"version\".", "", "", true},
        {false, "<?xmlversion=\"1.0\"?>", "Whitespace is required before the version pseudo attribute.", "", "", true},
        {false, "<?xml version=\"1.1\" encoding=\"ISO-8859-1\"?>", "1.1", "ISO-8859-1", "", false},
        {false, "<?xml version=\"2.0\"?>", "The version value must be \"1.0\" or \"1.1\".", "", "", true},
        {false, "<?xml version=\"1.2\"?>", "The version value must be \"1.0\" or \"1.1\".", "", "", true},
        {false, "<?xml version=\"1.0\" encoding=\"\"?>", "The encoding value is invalid.", "", "", true},
        {false, "<?xml version=\"1.0\" encoding=UTF-8?>", "The value following \"encoding\" must be a quoted string.",
         "", "", true},
        {false, "<?xml version=\"1.0\"encoding=\"x\"?>", "Whitespace is required before the encoding pseudo attribute.",
         "", "", true},
        {false, "<?xml version=\"1.0\" standalone=\"maybe\"?>", "The standalone value must be \"yes\" or \"no\".", "",
         "", true},
        {false, "<?xml version=\"1.0\" standalone=yes?>", "The value following \"standalone\" must be a quoted string.",
         "", "", true},
        {false, "<?xml version=\"1.0\"standalone=\"yes\"?>",
         "Whitespace is required before the standalone pseudo attribute.", "", "", true},
        {false, "<?xml version=\"1.0\" ?", "Expected \"?>\".", "", "", true},
        {false, "<?xml version\"1.0\"?>", "Expected \"=\".", "", "", true},
        {false, "<xml version=\"1.0\"?>", "Expected \"<?xml\".", "", "", true},
        {true, "<?xml encoding=\"ISO-8859-2\"?>", "", "ISO-8859-2", "", false},
        {true, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "1.0", "UTF-8", "", false},
        {true, "<?xml version=\"1.0\"?>", "Whitespace is required before the encoding pseudo attribute.", "", "", true},
        {true, "<?xml version=\"1.0\" ?>", "Expected \"encoding\".", "", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Decl);
        // The 8-bit parser and the UTF-16 parser agree.
        for (int form = 0; form < 2; ++form) {
            // Declared inside the loop so that values left by the 8-bit parser cannot satisfy the
            // checks of the UTF-16 parser.
            QString version, encoding, standalone;
            // Both forms are held in named variables because p points into their buffers for as
            // long as the parser runs.
            const QByteArray ascii(c.Decl);
            const QString wide = QString::fromLatin1(c.Decl);
            try {
                if (form == 0) {
                    const char *p = ascii.constData();
                    if (c.Text)
                        New<CyDeclParserAS>()->ParseTextDecl(p, version, encoding);
                    else
                        New<CyDeclParserAS>()->ParseXMLDecl(p, version, encoding, standalone);
                    // The parser advances the caller's pointer. Each row that succeeds ends with
                    // its declaration, so p must now rest on the terminating zero that QByteArray
                    // keeps behind its data.
                    EXPECT_EQ(*p, 0); // ends after "?>"
                } else {
                    // QString::utf16 returns unsigned short units, which have the width of
                    // char16_t, and the data ends with a zero unit that the check after parsing
                    // reads.
                    const char16_t *p = reinterpret_cast<const char16_t *>(wide.utf16());
                    if (c.Text)
                        New<CyDeclParserWS>()->ParseTextDecl(p, version, encoding);
                    else
                        New<CyDeclParserWS>()->ParseXMLDecl(p, version, encoding, standalone);
                    EXPECT_EQ(*p, 0);
                }
                // Reached only when nothing was thrown, so a row that should have failed is
                // reported here.
                EXPECT_FALSE(c.Fails);
                EXPECT_EQ(version, QLatin1String(c.Version));
                EXPECT_EQ(encoding, QLatin1String(c.Encoding));
                // ParseTextDecl has no standalone argument. For text declarations this compares
                // the string as it was constructed, which is empty.
                EXPECT_EQ(standalone, QLatin1String(c.Standalone));
            } catch (const QuintleException &e) {
                EXPECT_TRUE(c.Fails);
                EXPECT_EQ(e.getMessage(), QLatin1String(c.Version));
            }
        }
    }
    // "<?xml" must be followed by a space for a byte stream's declaration.
    QString v, e, s;
    // CyDeclParserAS accepts the tab in the table above, whereas ParseASCII answers false for it,
    // without an exception. The byte stream test below has a matching row, where a declaration
    // with a tab is passed over and 65001 results.
    EXPECT_FALSE(New<CyXMLDeclParser>()->ParseASCII("<?xml\tversion=\"1.0\"?>", v, e, s));
    EXPECT_TRUE(New<CyXMLDeclParser>()->ParseASCII("<?xml version=\"1.0\"?>", v, e, s));
}

// The same document start is given in three byte layouts, each with and without its mark. The view
// must come out as identical ASCII bytes that stop after "?>", so the element behind it is not
// included.
TEST(EncodingDetection, DeclarationTextIsTheSameInEveryByteWidth) {
    const char *decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>";
    const QByteArray forms[] = {QByteArray(decl),   Hex("EF BB BF") + decl,
                                UTF16LEBytes(decl), Hex("FF FE") + UTF16LEBytes(decl),
                                UTF16BEBytes(decl), Hex("FE FF") + UTF16BEBytes(decl)};
    for (const QByteArray &bytes : forms) {
        Ref<IyEncoding> bom;
        const Ref<IyBufferedInputStream> s = Buffered(bytes);
        EXPECT_EQ(ReadDeclarationText(s, bom), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        // Reading the view must not consume the declaration. The stream is put back directly
        // behind the mark, at 3 for UTF-8, 2 for UTF-16 and 0 without one, where decoding has to
        // begin.
        EXPECT_EQ(s->getWhere(), bom ? bom->getBOMBytes().size() : 0);
    }
    // In UTF-16 the view ends at the first character outside ASCII.
    Ref<IyEncoding> bom;
    // The unit 00E9 stops the view, and the ">" after it is not returned although it is ASCII
    // again.
    EXPECT_EQ(ReadDeclarationText(Rewindable(Hex("FF FE") + LE(QStringLiteral("<?x\u00E9>"))), bom), QByteArray("<?x"));
    // A single byte after the mark gets the single-byte view.
    EXPECT_EQ(ReadDeclarationText(Buffered(Hex("FF FE 3C")), bom), QByteArray("<"));
    // At most 1,024 bytes are read.
    EXPECT_EQ(ReadDeclarationText(Buffered(QByteArray(3000, 'a')), bom).size(), 1024);
}

// Each row is detected once through each overload, on a stream of its own. Rows that succeed
// compare mark, encoding and the fixed flag; rows that fail compare the message; the position is
// compared for both.
TEST(EncodingDetection, DetectionOnByteStreams) {
    struct Case {
        // The extension matters where mark and declaration leave the question open: .xml then
        // gives 65001 and .png gives 1302. It also decides whether a declaration without a version
        // is accepted, which works for .dtd and not for .xml.
        const char *URL;
        QByteArray Bytes;
        bool BOM;
        Cardinal CodePage;
        // True in the rows where a recognised declaration names an encoding, except for plain
        // UTF-16 behind its own mark, which leaves it false.
        bool Fixed;
        // Failing rows have a position too. The conflict is raised with the mark already skipped,
        // at 2, while the missing mark leaves the stream at 0.
        Int64 After;
        const char *Error; // or null
    };
    // Used with and without a UTF-8 mark: with it the mark wins and 65001 results, without it the
    // declaration gives 1252.
    const QByteArray decl1252("<?xml version=\"1.0\" encoding=\"windows-1252\"?>");
    const QByteArray declNone("<?xml version=\"1.0\"?>");
    // Only some contradictions are errors. A UTF-16BE mark against the name UTF-16LE raises, and
    // so does UTF-16 declared without a mark, even though the bytes are valid UTF-16LE. A UTF-8
    // mark against windows-1252 does not. An unknown name is no error either; it yields 1303, the
    // code page of the unsupported entry that a lookup by name returns.
    const Case cases[] = {
        {"file:///d/a.xml", Hex("EF BB BF") + declNone, true, 65001, false, 3, nullptr},
        {"file:///d/a.xml", Hex("FF FE") + UTF16LEBytes("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"), true, 1200,
         false, 2, nullptr},
        {"file:///d/a.xml", UTF16LEBytes("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"), false, 0, false, 0,
         "Mandatory BOM (Byte Order Mark) is missing."},
        {"file:///d/a.xml", Hex("FE FF") + UTF16BEBytes("<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>"), false, 0,
         false, 2, "Character encoding conflict between BOM (UTF-16BE) and encoding (UTF-16LE)."},
        {"file:///d/a.xml", QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"), false, 28591, true, 0,
         nullptr},
        {"file:///d/a.xml", Hex("EF BB BF") + decl1252, true, 65001, true, 3, nullptr},
        {"file:///d/a.xml", decl1252, false, 1252, true, 0, nullptr},
        {"file:///d/a.xml", QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>"), false, 65001, true, 0, nullptr},
        // A 1.1 declaration names the encoding as a 1.0 one does; another
        // version counts as no declaration.
        {"file:///d/a.xml", QByteArray("<?xml version=\"1.1\" encoding=\"ISO-8859-1\"?>"), false, 28591, true, 0,
         nullptr},
        {"file:///d/a.xml", QByteArray("<?xml version=\"2.0\" encoding=\"ISO-8859-1\"?>"), false, 65001, false, 0,
         nullptr},
        {"file:///d/a.png", QByteArray("<?xml version=\"2.0\" encoding=\"ISO-8859-1\"?>"), false, 1302, false, 0,
         nullptr},
        {"file:///d/a.xml", QByteArray("<?xml\tversion=\"1.0\" encoding=\"ISO-8859-1\"?>"), false, 65001, false, 0,
         nullptr},
        {"file:///d/a.dtd", QByteArray("<?xml encoding=\"ISO-8859-2\"?><!ELEMENT a ANY>"), false, 28592, true, 0,
         nullptr},
        {"file:///d/a.xml", QByteArray("<?xml encoding=\"ISO-8859-2\"?><a/>"), false, 65001, false, 0, nullptr},
        {"file:///d/a.png", QByteArray("\x89PNG"), false, 1302, false, 0, nullptr},
        {"file:///d/a.png", Hex("FF FE 41 00"), true, 1200, false, 2, nullptr},
        {"file:///d/a.xml", QByteArray(), false, 65001, false, 0, nullptr},
        {"file:///d/a.PNG", QByteArray(), false, 1302, false, 0, nullptr},
        {"file:///d/a.xml", QByteArray("<?xml version=\"1.0\" encoding=\"x-unknown\"?>"), false, 1303, true, 0,
         nullptr},
    };
    for (const Case &c : cases) {
        // The bytes are shown in hexadecimal because some rows contain zeros and bytes outside
        // ASCII. The URL is needed as well, since the same bytes occur under .xml and .png.
        SCOPED_TRACE(std::string(c.URL) + " " + c.Bytes.left(24).toHex(' ').toStdString());
        for (int form = 0; form < 2; ++form) {
            bool bom = false, fixed = false;
            Ref<IyEncoding> encoding;
            // Kept as the concrete class so that the position can be read at the end whichever
            // interface the detector was given.
            const Ref<CyMemoryInputStream> stream = New<CyMemoryInputStream>(c.Bytes);
            const QString url = QString::fromLatin1(c.URL);
            try {
                // The explicit Ref type selects the overload, since the one stream object fits
                // both.
                if (form == 0)
                    CyEncodingDetector::DetectEncodingAndSkipBOM(url, Ref<IyBufferedInputStream>(stream), bom, encoding,
                                                                 fixed);
                else
                    CyEncodingDetector::DetectEncodingAndSkipBOM(url, Ref<IyRewindableInputStream>(stream), bom,
                                                                 encoding, fixed);
                // An error row that gets here did not raise. The ASSERT ends the whole test, so
                // the rows after it are not run.
                ASSERT_EQ(c.Error, nullptr);
                EXPECT_EQ(bom, c.BOM);
                EXPECT_EQ(encoding->getCodePage(), c.CodePage);
                EXPECT_EQ(fixed, c.Fixed);
            } catch (const QuintleException &e) {
                // Stops before Error is turned into a string when the row expected success, and
                // prints the unexpected message.
                ASSERT_NE(c.Error, nullptr) << e.getMessage().toStdString();
                EXPECT_EQ(e.getMessage(), QLatin1String(c.Error));
            }
            // Stands behind the try block so that it holds after success and after failure alike.
            EXPECT_EQ(stream->getWhere(), c.After);
        }
    }
}

// SolveEncoding weighs the encoding of a mark, or null, against a declared name, and tells by its
// result whether it has decided.
TEST(EncodingDetection, SolverAndDefaults) {
    // ASCII is an answer none of the calls below should give, so an unwanted or a missing
    // assignment shows.
    Ref<IyEncoding> e = ASCIIEncoding();
    bool fixed = true;
    EXPECT_FALSE(CyEncodingSolver::SolveEncoding(nullptr, QString(), e, fixed));
    EXPECT_EQ(e, ASCIIEncoding()); // untouched
    // The mark outranks the declared name: the text is UTF-8 although it calls itself UTF-16.
    EXPECT_TRUE(CyEncodingSolver::SolveEncoding(UTF8Encoding(), QStringLiteral("UTF-16"), e, fixed));
    EXPECT_EQ(e, UTF8Encoding());
    EXPECT_TRUE(fixed);
    // The reverse case gives the mark's encoding again. Such a contradiction is settled silently,
    // unlike that between the two UTF-16 byte orders in the stream test above.
    EXPECT_TRUE(CyEncodingSolver::SolveEncoding(UTF16LEEncoding(), QStringLiteral("UTF-8"), e, fixed));
    EXPECT_EQ(e, UTF16LEEncoding());
    // Has no initial value, so DefaultTextEncoding must assign it before the check reads it.
    bool bom;
    CyEncodingDetector::DefaultTextEncoding(bom, e, fixed);
    EXPECT_FALSE(bom);
    EXPECT_TRUE(fixed);
    // Compared with what CyCodePage reports, not with a number, so that the test does not depend
    // on the locale it runs under.
    EXPECT_EQ(e->getCodePage(), CyCodePage::GetKeyboardCodePage());
}

// Editor text is in memory as UTF-16LE whatever the file was, so its bytes say nothing about the
// file. The encoding to write is derived from the declaration together with what was known when
// the file was opened.
TEST(EncodingDetection, DetectionOnEditorText) {
    struct Case {
        bool DTD;
        const char *Text;
        // The encoding and mark known at the start, before the declaration in the text is looked
        // at.
        Cardinal TypeCodePage; // 0: no encoding at start
        bool TypeBOM;
        bool BOM;
        Cardinal CodePage;
        // True exactly in the rows where a recognised declaration names an encoding.
        bool Fixed;
    };
    // The name UTF-16 leaves the byte order open: a start of 1201 with a mark keeps 1201, a start
    // of 65001 without one gives 1200. Each UTF-16 result carries a mark, even when there was none
    // before. Without a declaration a marked 1200 is kept, but an unmarked 28591 turns into 65001.
    // A space before the declaration makes it count as absent, while a tab inside it is accepted
    // here.
    const Case cases[] = {
        {false, "<?xml version=\"1.0\" encoding=\"UTF-16\"?>", 1201, true, true, 1201, true},
        {false, "<?xml version=\"1.0\" encoding=\"UTF-16\"?>", 65001, false, true, 1200, true},
        {false, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 65001, true, true, 65001, true},
        {false, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 28591, false, false, 65001, true},
        {false, "<?xml version=\"1.0\" encoding=\"UTF-16BE\"?>", 0, false, true, 1201, true},
        // A file read by its mark, which the declaration contradicts, is
        // written again as it was read; where the mark agrees, or there was
        // none, the declaration decides.
        {false, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 65001, true, true, 65001, true},
        {false, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 1200, true, true, 1200, true},
        {false, "<?xml version=\"1.0\" encoding=\"UTF-16\"?>", 65001, true, true, 65001, true},
        {false, "<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>", 1200, true, true, 1200, true},
        {false, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 65001, false, false, 28591, true},
        {false, "<?xml\tversion=\"1.0\" encoding=\"ISO-8859-1\"?>", 0, false, false, 28591, true},
        {false, "<a/>", 1200, true, true, 1200, false},
        {false, "<a/>", 28591, false, false, 65001, false},
        {false, " <?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 0, false, false, 65001, false},
        {false, "<?xml version=\"1.0\"?>", 0, false, false, 65001, false},
        {false, "<?xml version=\"1.1\" encoding=\"ISO-8859-1\"?>", 0, false, false, 28591, true},
        {false, "<?xml version=\"2.0\" encoding=\"ISO-8859-1\"?>", 0, false, false, 65001, false},
        {true, "<?xml encoding=\"ISO-8859-2\"?>", 0, false, false, 28592, true},
        // No declaration: a processing instruction named like one, a cut one,
        // whitespace after the name given as a line end.
        {false, "<?xml-model href=\"a.rng\"?><a/>", 1200, true, true, 1200, false},
        {false, "<?xml-model href=\"a.rng\"?><a/>", 0, false, false, 65001, false},
        {false, "<?xml", 0, false, false, 65001, false},
        {false, "<?xml\r\nversion=\"1.0\" encoding=\"ISO-8859-2\"?>", 0, false, false, 28592, true},
        {true, "<!ENTITY a \"b\">", 0, false, false, 65001, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        TyFiletypeAfterStart type;
        type.BOM = c.TypeBOM;
        // Code page 0 must not reach the lookup, which raises for it. The encoding stays null
        // instead.
        if (c.TypeCodePage)
            type.Encoding = Encodings()->getEncodingByCodePage(c.TypeCodePage);
        bool bom = false, fixed = false;
        Ref<IyEncoding> e;
        const QString text = QString::fromLatin1(c.Text);
        // The bytes carry no mark, just as the text has none.
        const Ref<IyRewindableInputStream> s = New<CyMemoryInputStream>(LE(text));
        const Ref<IyURL> url = New<CyURL>(QString::fromLatin1(c.DTD ? "file:///d/a.dtd" : "file:///d/a.xml"));
        CyEncodingDetectorUTF16LE::DetectEncoding(url, s, type, bom, e, fixed);
        EXPECT_EQ(bom, c.BOM);
        EXPECT_EQ(e->getCodePage(), c.CodePage);
        EXPECT_EQ(fixed, c.Fixed);
        // Filled by the read below, which gets a byte because each row has a text.
        char first;
        EXPECT_EQ(s->Read(&first, 1), text.isEmpty() ? 0 : 1); // rewound
        // Little-endian order puts the low byte first and each text begins with an ASCII
        // character, so the first byte equals the first character.
        EXPECT_EQ(first, c.Text[0]);
    }
}

// The functions ending in ByFileExt take the extension alone; the others take a whole URL and find
// the extension themselves.
TEST(EncodingDetection, FileKindsByExtensionAndLocaleCodePage) {
    EXPECT_TRUE(CyFiletypeByFileExt::IsBinaryByFileExt(QStringLiteral(".PNG")));
    // The dot belongs to the extension, so the bare name is not recognised.
    EXPECT_FALSE(CyFiletypeByFileExt::IsBinaryByFileExt(QStringLiteral("png")));
    EXPECT_TRUE(CyFiletypeByFileExt::IsJSONByFileExt(QStringLiteral(".sublime-theme")));
    EXPECT_TRUE(CyFiletypeByFileExt::IsJSONByFileExt(QStringLiteral(".sublime_session")));
    // The separator is part of the name: the theme is known with a hyphen and the session with an
    // underscore, not the other way round.
    EXPECT_FALSE(CyFiletypeByFileExt::IsJSONByFileExt(QStringLiteral(".sublime_theme")));
    EXPECT_FALSE(CyFiletypeByFileExt::IsJSONByFileExt(QStringLiteral(".sublime-session")));
    EXPECT_TRUE(CyFiletypeByFileExt::IsDTD(QStringLiteral("file:///d/x.Ent")));
    EXPECT_TRUE(CyFiletypeByFileExt::IsRelaxNCSchema(New<CyURL>(QStringLiteral("file:///d/s.rnc"))));
    // A URL ending in a slash and a file name without a dot have no extension and must fall under
    // none of the kinds.
    for (const char *u : {"file:///d/", "file:///d/noext"}) {
        const QString url = QString::fromLatin1(u);
        EXPECT_FALSE(CyFiletypeByFileExt::IsBinary(url) || CyFiletypeByFileExt::IsDTD(url) ||
                     CyFiletypeByFileExt::IsJSON(url) || CyFiletypeByFileExt::IsRelaxNCSchema(url));
    }
    EXPECT_EQ(CodePageOfCharsetName("UTF-8"), 65001u);
    // This is the name glibc reports for the character set of the C locale, so it has to lead to
    // ASCII.
    EXPECT_EQ(CodePageOfCharsetName("ANSI_X3.4-1968"), 20127u);
    EXPECT_EQ(CodePageOfCharsetName("ISO-8859-15"), 28605u);
    EXPECT_EQ(CodePageOfCharsetName("CP1252"), 1252u);
    // An unknown name gives 0 instead of an exception, unlike the lookups of the encoding table.
    EXPECT_EQ(CodePageOfCharsetName("x-no-such-charset"), 0u);
    // The result depends on the locale, so only the absence of an exception is checked.
    EXPECT_NO_THROW(CyCodePage::GetKeyboardEncoding());
}
