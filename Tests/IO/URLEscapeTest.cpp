// Percent-escaping and the conversions of single parts and folder arrays.
#include "URLTestSupport.h"

#include "IO/Encoding_y.h"
#include "IO/RFC2396_y.h"
#include "IO/UTFUnknown_y.h"

using namespace urltest;

namespace {

// Checks percent-escaping and its inverse on bytes and on UTF-16 text, then the conversion of
// single URL parts and the handling of folder lists. An encoding and a scaping together describe
// what a text holds, and a conversion names this pair for its output first and then for its input.
// Broken escapes and bytes that do not decode raise, except that the file name encoding carries
// such bytes through.
constexpr auto UTF16 = TyUTFEncoding::enUTF16LEEncoding;
// Text in this encoding may stand for bytes that are not valid UTF-8; on the UTF-16 side they
// appear as U+DC80 to U+DCFF.
constexpr auto FileName = TyUTFEncoding::enUTF8FileNameEncoding;
constexpr auto Esc = TyUTFScaping::utfEscaped;
constexpr auto Plain = TyUTFScaping::utfUnescaped;

TEST(URLEscape, EscapesEverythingOutsideTheUnreservedSet) {
    // The slash is escaped too, so Escape must be given one part, not a whole path.
    EXPECT_EQ(CyRFC2396::Escape(QByteArray("a/b c")), QByteArray("a%2Fb%20c"));
    EXPECT_EQ(CyRFC2396::Escape(QByteArray("~!*'()-_.AZaz09")), QByteArray("~!*'()-_.AZaz09"));
    EXPECT_EQ(CyRFC2396::Escape(QString::fromUtf8("é").toUtf8()), QByteArray("%C3%A9"));
    // The UTF-16 rule leaves characters from U+0080 up alone.
    EXPECT_EQ(S(CyRFC2396::Escape(QString::fromUtf8("é/"))), "é%2F");
}

TEST(URLEscape, UnescapesOnceInEitherCase) {
    EXPECT_EQ(CyRFC2396::Unescape(QByteArray("%41%4a")), QByteArray("AJ"));
    // %25 gives "%", and the "%41" that results is not read again; a second pass would make it
    // "A".
    EXPECT_EQ(CyRFC2396::Unescape(QByteArray("%2541")), QByteArray("%41"));
    EXPECT_EQ(S(CyRFC2396::Unescape(QStringLiteral("%C3%A9"))), "Ã©"); // one character per escape
}

TEST(URLEscape, StrayPercentNamesTextSoFarAndPosition) {
    const struct {
        const char *Escaped, *Message;
    } cases[] = {
        {"50%", "Cannot unescape \"50%\" at position 3."},
        {"%G1", "Cannot unescape \"%G1\" at position 1."},
        {"%41%G", "Cannot unescape \"A%G\" at position 2."},
        {"a%4", "Cannot unescape \"a%4\" at position 2."},
    };
    // The message quotes the text decoded so far plus the bad escape, and the position counts in
    // that decoded text: in "%41%G" the first escape has become "A", so the fault is at 2, not 4.
    // Byte and text forms must report alike.
    for (const auto &c : cases) {
        EXPECT_EQ(RaisedMessage([&] { CyRFC2396::Unescape(QByteArray(c.Escaped)); }), c.Message) << c.Escaped;
        EXPECT_EQ(RaisedMessage([&] { CyRFC2396::Unescape(QString::fromLatin1(c.Escaped)); }), c.Message) << c.Escaped;
    }
}

// Parts longer than 65,535 characters escape, unescape and report positions whole.
TEST(URLEscape, PartsOfAnyLength) {
    const QByteArray blanks(70000, ' ');
    const QByteArray escaped = CyRFC2396::Escape(blanks);
    ASSERT_EQ(escaped.size(), 210000);
    EXPECT_EQ(escaped.right(3), QByteArray("%20"));
    EXPECT_EQ(CyRFC2396::Unescape(escaped), blanks);
    EXPECT_EQ(CyRFC2396::Unescape(QString::fromLatin1(escaped)).size(), 70000);

    const QString bad = QString(70000, u'a') + QStringLiteral("%zz");
    const std::string message = RaisedMessage([&] { CyRFC2396::Unescape(bad); });
    // The message repeats the 70000 letters, so only its position is searched for and a failure
    // prints just the last 40 characters.
    EXPECT_NE(message.find("at position 70001."), std::string::npos) << message.substr(message.size() - 40);
}

TEST(URLEscape, IsValidEscape) {
    EXPECT_TRUE(CyRFC2396::IsValidEscape(QByteArray("a%20b")));
    EXPECT_FALSE(CyRFC2396::IsValidEscape(QByteArray("a b")));
    EXPECT_FALSE(CyRFC2396::IsValidEscape(QByteArray("100%")));
    // Raw bytes from 0x80 up are invalid in the byte form, while the text form below accepts é,
    // matching what Escape does in each.
    EXPECT_FALSE(CyRFC2396::IsValidEscape(QByteArray("\xC3\xA9")));
    EXPECT_TRUE(CyRFC2396::IsValidEscape(QString::fromUtf8("é%2F")));
    EXPECT_FALSE(CyRFC2396::IsValidEscape(QStringLiteral("%2")));
}

TEST(URLEscape, FolderArrays) {
    const QString slash = QStringLiteral("/");
    EXPECT_TRUE(CyUTFUnknown::SplitFolders(QString(), UTF8, slash).empty());
    EXPECT_TRUE(CyUTFUnknown::SplitFolders(slash, UTF8, slash).empty());
    // The leading slash yields no entry, but the gap between two slashes yields an empty one.
    EXPECT_EQ(CyUTFUnknown::SplitFolders(QStringLiteral("/a//b/"), UTF8, slash),
              (TyArrayOfUTFUnknown{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    // What follows the last slash is a file name, so "b" is not a folder.
    EXPECT_EQ(CyUTFUnknown::SplitFolders(QStringLiteral("/a/b"), UTF8, slash),
              (TyArrayOfUTFUnknown{QStringLiteral("a")}));
    EXPECT_EQ(S(CyUTFUnknown::BuildFolders({}, UTF8, slash)), "/");
    EXPECT_EQ(S(CyUTFUnknown::BuildFolders({QStringLiteral("a"), QStringLiteral("b")}, UTF8, slash)), "/a/b/");

    const auto simplify = [](std::initializer_list<const char *> In) {
        TyArrayOfUTFUnknown a;
        for (const char *e : In)
            a.push_back(QString::fromLatin1(e));
        QStringList r;
        for (const QString &e : CyUTFUnknown::SimplifyFolders(a, UTF8))
            r << e;
        return r.join(u'|').toStdString();
    };
    // "." is dropped and ".." takes back the "b" before it. With nothing before it, as in the next
    // case, ".." just vanishes.
    EXPECT_EQ(simplify({"a", ".", "b", "..", "c"}), "a|c");
    EXPECT_EQ(simplify({"..", "..", "a"}), "a");
    EXPECT_EQ(simplify({"a", "", "b"}), "a|b");
}

TEST(URLEscape, ChangeEncodingAndScaping) {
    const struct {
        TyUTFEncoding OutEnc;
        TyUTFScaping OutScaping;
        const char *In;
        TyUTFEncoding InEnc;
        TyUTFScaping InScaping;
        const char *Out;
    } cases[] = {
        {UTF8, Esc, "a b", UTF16, Plain, "a%20b"}, {UTF8, Esc, "é", UTF16, Plain, "%C3%A9"},
        {UTF16, Plain, "%C3%A9", UTF8, Esc, "é"},  {UTF16, Plain, "%C3%A9", UTF16, Esc, "Ã©"},
        {UTF16, Esc, "é", UTF16, Plain, "é"},      {UTF8, Esc, "%7e%2f", UTF8, Esc, "%7e%2f"}, // same state: untouched
    };
    // "%C3%A9" shows why the input encoding matters: read as UTF-8 the two escapes are one
    // character, é; read as UTF-16 each escape is a character of its own. When both sides name the
    // same state even %7e stays as it is.
    for (const auto &c : cases)
        EXPECT_EQ(S(CyUTFUnknown::ChangeEncodingAndScaping__SINGLE_PART_ONLY__(
                      c.OutEnc, c.OutScaping, QString::fromUtf8(c.In), c.InEnc, c.InScaping)),
                  c.Out)
            << c.In;
}

TEST(URLEscape, InvalidUTF8RaisesTheDecodersException) {
    // Unescaped UTF-8 is held with one character per byte, so U+00C3 is the byte C3, a lead byte
    // with nothing after it.
    EXPECT_THROW(CyUTFUnknownUnescaped::ChangeEncoding__SINGLE_PART_ONLY__(UTF16, QString(QChar(0xC3)), UTF8),
                 QuintleInvalidCharInStreamException);
    // In the strict form (every protocol but local files) an escape of a lone
    // lead byte names no character.
    EXPECT_THROW(
        CyUTFUnknown::ChangeEncodingAndScaping__SINGLE_PART_ONLY__(UTF16, Plain, QStringLiteral("%C3"), UTF8, Esc),
        QuintleInvalidCharInStreamException);
}

TEST(URLEscape, FileNameFormCarriesBytesThatAreNotUTF8) {
    const struct {
        // Within the struct this name hides the constant Plain; the calls below the table use the
        // constant.
        const char16_t *Plain;
        const char *Escaped;
    } cases[] = {
        {u"caf\xE9.xml", "caf%C3%A9.xml"},    // valid UTF-8 stays what it was
        {u"caf\xDCE9.xml", "caf%E9.xml"},     // Latin-1 "caf\xE9.xml"
        {u"\xDCC3", "%C3"},                   // a lone lead byte
        {u"\xDCC3(", "%C3("},                 // a lead byte before no continuation
        {u"\xDCED\xDCA0\xDC80", "%ED%A0%80"}, // an encoded surrogate is three bytes
        {u"\xDCC0\xDCAF", "%C0%AF"},          // an overlong "/" is no "/"
    };
    // A byte that does not decode maps to U+DC00 plus its value: E9 becomes U+DCE9. Both
    // directions are checked, because a file name has to survive the way to a URL and back.
    for (const auto &c : cases) {
        const QString plain = QString::fromUtf16(c.Plain);
        EXPECT_EQ(S(CyUTFUnknown::ChangeEncodingAndScaping__SINGLE_PART_ONLY__(FileName, Esc, plain, UTF16, Plain)),
                  c.Escaped)
            << c.Escaped;
        EXPECT_EQ(CyUTFUnknown::ChangeEncodingAndScaping__SINGLE_PART_ONLY__(
                      UTF16, Plain, QString::fromLatin1(c.Escaped), FileName, Esc),
                  plain)
            << c.Escaped;
    }
    // A lone surrogate outside U+DC80..U+DCFF carries no byte: refused as the
    // strict encoder refuses it, not written as something else.
    EXPECT_ANY_THROW(CyUTFUnknown::ChangeEncodingAndScaping__SINGLE_PART_ONLY__(FileName, Esc, QString(QChar(0xD800)),
                                                                                UTF16, Plain));
    // U+DC41 would stand for the byte 41, which is plain "A" and needs no such carrier.
    EXPECT_ANY_THROW(CyUTFUnknown::ChangeEncodingAndScaping__SINGLE_PART_ONLY__(FileName, Esc, QString(QChar(0xDC41)),
                                                                                UTF16, Plain));
}

} // namespace
