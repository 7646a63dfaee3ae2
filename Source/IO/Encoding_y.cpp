/*
 * Supplies the encoding objects, which hand out decoders and encoders, and the table that finds
 * them by name, code page or byte-order mark. Lookups walk the table from its start and the first
 * match wins, so the order of insertion is part of the behaviour. An unknown code page or mark
 * raises at once, while an unknown name gives an unsupported encoding that raises only when a
 * decoder or encoder is asked of it. The Unicode and ASCII objects are made on first use and
 * shared: the table holds the same objects that their functions return.
 */
#include "IO/Encoding_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/Decoder_y.h"
#include "IO/Encoder_y.h"
#include "Platform/CodePages/CodePageConverter.h"

#include <map>
#include <set>

namespace {

// Asked each time: the active language may change after the first use.
QString UnsupportedCodePageText() { return RESOURCE_STRING("Encoding_y", "Unsupported code page: %d."); }

bool SameTextIgnoreCase(const QString &A, QStringView B) { return A.compare(B, Qt::CaseInsensitive) == 0; }

} // namespace

// ---------------------------------------------------------------------------
// Entries

CyNonUTF16Encoding::CyNonUTF16Encoding(const QString &Name, const QByteArray &BOMBytes, Cardinal CodePage,
                                       const QString &Group, Int64 EncodingMax, Int64 EncodingMin, const QString &)
    : _BOMBytes(BOMBytes), _CodePage(CodePage), _EncodingMax(EncodingMax), _EncodingMin(EncodingMin), _Group(Group),
      _Name(Name) {}

// The form used for the table's rows: no byte-order mark, and a minimum of 1.
CyNonUTF16Encoding::CyNonUTF16Encoding(const QString &Name, Cardinal CodePage, const QString &Group, Int64 EncodingMax,
                                       const QString &NOT_USED)
    : CyNonUTF16Encoding(Name, QByteArray(), CodePage, Group, EncodingMax, 1, NOT_USED) {}

// Makes a new decoder for each call, unlike the UTF-16 encodings with a byte order. The decoder is
// given the minimum, the encoder below the maximum.
Ref<IyDecoder> CyNonUTF16Encoding::CreateDecoder() { return New<CyNonUTF16Decoder>(_CodePage, _EncodingMin); }

Ref<IyEncoder> CyNonUTF16Encoding::CreateEncoder() { return New<CyNonUTF16Encoder>(_CodePage, _EncodingMax); }

Ref<IyDecoder> CyUTF8Encoding::CreateDecoder() { return New<CyUTF8Decoder>(); }

Ref<IyEncoder> CyUTF8Encoding::CreateEncoder() { return New<CyUTF8Encoder>(); }

// The bare UTF-16 encoding can be found and named but not used for conversion, because its byte
// order is open. Callers have to replace it by the UTF-16LE or UTF-16BE encoding first, as
// CyEncodingSolver does with the mark's encoding.
Ref<IyDecoder> CyUTF16Encoding::CreateDecoder() { throw QuintleException(UnsupportedCodePageText(), {cCodePageUTF16}); }

Ref<IyEncoder> CyUTF16Encoding::CreateEncoder() { throw QuintleException(UnsupportedCodePageText(), {cCodePageUTF16}); }

// The decoder and encoder are made once with the encoding and returned again on each call. As
// UTF16BEEncoding() shares one object, its callers all receive the same pair; the same goes for
// UTF16LEEncoding().
CyUTF16BEEncoding::CyUTF16BEEncoding() : _Decoder(New<CyUTF16BEDecoder>(2)), _Encoder(New<CyUTF16BEEncoder>(2)) {}

CyUTF16LEEncoding::CyUTF16LEEncoding() : _Decoder(New<CyUTF16LEDecoder>(2)), _Encoder(New<CyUTF16LEEncoder>(2)) {}

// Uses the UTF-16LE decoder and encoder classes, but constructs them with 1 where the UTF-16
// encodings pass 2.
CyBinaryEncoding::CyBinaryEncoding() : _Decoder(New<CyUTF16LEDecoder>(1)), _Encoder(New<CyUTF16LEEncoder>(1)) {}

CyUTF16BEEncoding::~CyUTF16BEEncoding() = default;
Ref<IyDecoder> CyUTF16BEEncoding::CreateDecoder() { return _Decoder; }
Ref<IyEncoder> CyUTF16BEEncoding::CreateEncoder() { return _Encoder; }
CyUTF16LEEncoding::~CyUTF16LEEncoding() = default;
Ref<IyDecoder> CyUTF16LEEncoding::CreateDecoder() { return _Decoder; }
Ref<IyEncoder> CyUTF16LEEncoding::CreateEncoder() { return _Encoder; }
CyBinaryEncoding::~CyBinaryEncoding() = default;
Ref<IyDecoder> CyBinaryEncoding::CreateDecoder() { return _Decoder; }
Ref<IyEncoder> CyBinaryEncoding::CreateEncoder() { return _Encoder; }

// One line naming the encoding: the table of every supported one is no
// part of a message.
static QuintleEncodingException UnsupportedEncodingError(const QString &Name) {
    return QuintleEncodingException(RESOURCE_STRING("Encoding_y", "Unsupported character encoding: \"%s\"."), {Name});
}

// The error waits until conversion is wanted, so a lookup can return this object and its caller
// can still ask for the name or test getSupported().
Ref<IyDecoder> CyUnsupportedEncoding::CreateDecoder() { throw UnsupportedEncodingError(_Name); }

Ref<IyEncoder> CyUnsupportedEncoding::CreateEncoder() { throw UnsupportedEncodingError(_Name); }

// ---------------------------------------------------------------------------
// The table

CyEncodings::CyEncodings() {
    struct Row {
        const char *Name;
        Cardinal CodePage;
        const char *Group;
        int32_t Max;
    };
    // Where two rows share a code page, the earlier one answers a search by code page: 936 gives
    // "GBK", although "GB2312" is still found under its own name.
    static const Row rows[] = {
        {"Big5", 950, "Chinese", 2},
        {"DOS-720", 720, "Arabic", 1},
        {"DOS-862", 862, "Hebrew", 1},
        {"EUC-JP", 51932, "Japanese", 3},
        {"EUC-KR", 51949, "Korean", 2},
        {"GBK", 936, "Chinese", 2},
        {"GB2312", 936, "Chinese", 2},
        {"GB18030", 54936, "Chinese", 4},
        {"HZ-GB-2312", 52936, "Chinese", 4},
        {"IBM437", 437, "Romance Languages", 1},
        {"IBM852", 852, "Romance Languages", 1},
        {"IBM866", 866, "Cyrillic", 1},
        {"ISO-2022-JP", 50220, "Japanese", 9},
        {"ISO-2022-KR", 50225, "Korean", 7},
        {"ISO-8859-1", 28591, "Romance Languages", 1},
        {"ISO-8859-2", 28592, "Romance Languages", 1},
        {"ISO-8859-3", 28593, "Romance Languages", 1},
        {"ISO-8859-4", 28594, "Baltic Languages", 1},
        {"ISO-8859-5", 28595, "Cyrillic", 1},
        {"ISO-8859-6", 28596, "Arabic", 1},
        {"ISO-8859-7", 28597, "Greek", 1},
        {"ISO-8859-8", 28598, "Hebrew", 1},
        {"ISO-8859-8-I", 38598, "Hebrew", 1},
        {"ISO-8859-9", 28599, "Turkish", 1},
        {"ISO-8859-15", 28605, "Romance Languages", 1},
        {"KOI8-R", 20866, "Cyrillic", 1},
        {"KOI8-U", 21866, "Cyrillic", 1},
        {"KS_C_5601-1987", 949, "Korean", 2},
        {"Shift_JIS", 932, "Japanese", 2},
        {"windows-874", 874, "Thai", 1},
        {"windows-1250", 1250, "Romance Languages", 1},
        {"windows-1251", 1251, "Cyrillic", 1},
        {"windows-1252", 1252, "Romance Languages", 1},
        {"windows-1253", 1253, "Greek", 1},
        {"windows-1254", 1254, "Turkish", 1},
        {"windows-1255", 1255, "Hebrew", 1},
        {"windows-1256", 1256, "Arabic", 1},
        {"windows-1257", 1257, "Baltic Languages", 1},
    };
    // 38 rows and the six shared encodings inserted after them.
    _Encodings.reserve(44);
    for (const Row &r : rows)
        Insert(QString::fromLatin1(r.Name), r.CodePage, QString::fromLatin1(r.Group), r.Max, QString());
    // ASCIIEncoding() goes in before USASCIIEncoding(): both have cCodePageASCII, so a search by
    // that code page returns the first. The binary encoding is not entered, hence no lookup
    // returns it.
    Insert(ASCIIEncoding());
    Insert(USASCIIEncoding());
    Insert(UTF8Encoding());
    Insert(UTF16Encoding());
    Insert(UTF16BEEncoding());
    Insert(UTF16LEEncoding());
}

void CyEncodings::Insert(const Ref<IyEncoding> &Encoding) { _Encodings.push_back(Encoding); }

void CyEncodings::Insert(const QString &Name, Cardinal CodePage, const QString &Group, int32_t Max,
                         const QString &NOT_USED) {
    Ref<IyEncoding> e;
    // An entry whose construction fails keeps its name and its place in the table as an
    // unsupported encoding, so one failure does not stop the table from being built.
    try {
        e = New<CyNonUTF16Encoding>(Name, CodePage, Group, Int64(Max), NOT_USED);
    } catch (const std::exception &) {
        e = New<CyUnsupportedEncoding>(Name);
    }
    _Encodings.push_back(e);
}

// Can raise at two points: in the lookup for 0 or an unknown code page, and in the encoding
// itself, as for cCodePageUTF16, which is found but has no decoder.
Ref<IyDecoder> CyEncodings::CreateDecoder(Cardinal CodePage) {
    return getEncodingByCodePage(CodePage)->CreateDecoder();
}

Ref<IyEncoder> CyEncodings::CreateEncoder(Cardinal CodePage) {
    return getEncodingByCodePage(CodePage)->CreateEncoder();
}

// An index out of range raises std::out_of_range. A negative one does too, as the cast turns it
// into a huge size_t.
Ref<IyEncoding> CyEncodings::getEncodings(int32_t Index) { return _Encodings.at(size_t(Index)); }

// front() needs a table with at least one entry, which the constructor guarantees.
Int64 CyEncodings::getEncodingMax() {
    Int64 m = _Encodings.front()->getEncodingMax();
    for (const auto &e : _Encodings)
        m = std::max(m, e->getEncodingMax());
    return m;
}

Int64 CyEncodings::getEncodingMin() {
    Int64 m = _Encodings.front()->getEncodingMin();
    for (const auto &e : _Encodings)
        m = std::min(m, e->getEncodingMin());
    return m;
}

// Empty bytes go straight to the error. Compared with the entries they would match the first one
// that has no mark, such as "Big5".
Ref<IyEncoding> CyEncodings::getEncodingByBOMBytes(const QByteArray &BOMBytes) {
    if (!BOMBytes.isEmpty())
        for (const auto &e : _Encodings)
            if (e->getBOMBytes() == BOMBytes)
                return e;
    // The bytes are shown as hexadecimal digits: FE followed by FF reads "FEFF".
    throw QuintleEncodingException(RESOURCE_STRING("Encoding_y", "Unsupported BOM: %s."),
                                   {QString::fromLatin1(BOMBytes.toHex().toUpper())});
}

// 0 means no code page and is refused without a search.
Ref<IyEncoding> CyEncodings::getEncodingByCodePage(Cardinal CodePage) {
    if (CodePage != 0)
        for (const auto &e : _Encodings)
            if (e->getCodePage() == CodePage)
                return e;
    throw QuintleEncodingException(UnsupportedCodePageText(), {CodePage});
}

// Returns null when nothing matches and leaves it to the callers what that means. The entries' own
// names must be tried before the converter: "GB2312" has its own entry, but by its code page 936
// it would come out as "GBK".
Ref<IyEncoding> CyEncodings::FindEncodingByName(const QString &Name) {
    for (const auto &e : _Encodings)
        if (SameTextIgnoreCase(e->getName(), Name))
            return e;
    // Another name of an entry ("latin1", "cp1252", "utf8"): the entry whose
    // converter is the one the name opens.
    if (Name.isEmpty() || Name.size() > 64)
        return nullptr;
    // The characters of registered charset names; ICU would read others as
    // options of a converter.
    for (const QChar c : Name)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && !QStringView(u"-_.:+()").contains(c))
            return nullptr;
    // Only ASCII characters are left at this point, so toLatin1() loses nothing. The result 0
    // means that the name has no code page; "cp1252" gives 1252 and so the "windows-1252" entry.
    const Cardinal cp = CodePageOfCharsetName(Name.toLatin1().constData());
    if (cp != 0)
        for (const auto &e : _Encodings)
            if (e->getCodePage() == cp)
                return e;
    return nullptr;
}

// Does not return null: an unknown name gets a new unsupported encoding on each call, which is not
// added to the table. Callers tell the two cases apart by getSupported().
Ref<IyEncoding> CyEncodings::getEncodingByName(const QString &Name) {
    if (const Ref<IyEncoding> e = FindEncodingByName(Name))
        return e;
    return New<CyUnsupportedEncoding>(Name);
}

Ref<IyEncoding> CyEncodings::getEncodingByNameWithoutUTF16(const QString &Name) {
    if (const Ref<IyEncoding> e = FindEncodingByName(Name)) {
        // Testing the code page instead of the name also catches other names of the UTF-16
        // encodings. They are then treated like unknown names, while UTF-8 passes.
        const Cardinal cp = e->getCodePage();
        if (cp != cCodePageUTF16 && cp != cCodePageUTF16BE && cp != cCodePageUTF16LE)
            return e;
    }
    return New<CyUnsupportedEncoding>(Name);
}

QString CyEncodings::getSupportedEncodings() {
    // QString's operator< is ordinal, so "ASCII" sorts before "Arabic".
    std::map<QString, std::set<QString>> groups;
    // The four Unicode encodings are left out of the groups because the fixed "Unicode:" line
    // below already names them.
    for (const auto &e : _Encodings) {
        const Cardinal cp = e->getCodePage();
        if (cp == cCodePageUTF8 || cp == cCodePageUTF16 || cp == cCodePageUTF16BE || cp == cCodePageUTF16LE)
            continue;
        // Unsupported entries are put in parentheses. As "(" sorts before letters and digits, they
        // come first in their group.
        groups[e->getGroup()].insert(e->getSupported() ? e->getName()
                                                       : QString(QLatin1Char('(') + e->getName() + QLatin1Char(')')));
    }
    const QLatin1String crlf("\r\n");
    QString text = yString::Format(RESOURCE_STRING("Encoding_y", "%s supports the following character encodings:"),
                                   {ProductName()});
    text += crlf;
    text += RESOURCE_STRING("Encoding_y", "Unicode: UTF-8, UTF-16, UTF-16BE, UTF-16LE.");
    text += crlf;
    // Map and set give sorted groups and names, whatever the order of the table. One line reads,
    // for example, "Korean: EUC-KR,  ISO-2022-KR,  KS_C_5601-1987.". A group exists only once a
    // name has been put in it, so no line is left without names.
    for (const auto &[group, names] : groups) {
        text += group + QLatin1String(": ");
        bool first = true;
        for (const QString &n : names) {
            if (!first)
                text += QLatin1String(",  ");
            text += n;
            first = false;
        }
        text += QLatin1Char('.');
        text += crlf;
    }
    return text;
}

// ---------------------------------------------------------------------------
// Process-wide objects (function statics: made once, thread-safe, released at
// program end).

Ref<IyEncoding> ASCIIEncoding() {
    // The two numbers are the maximum and then the minimum, both 1 here.
    static const Ref<IyEncoding> e = New<CyNonUTF16Encoding>(
        cEncodingNameASCII.toString(), QByteArray(), cCodePageASCII, cEncodingGroupASCII.toString(), 1, 1, QString());
    return e;
}

Ref<IyEncoding> USASCIIEncoding() {
    // A separate object from ASCIIEncoding() with the same code page and group, so that each of
    // the two names is found and reported as it is written.
    static const Ref<IyEncoding> e = New<CyNonUTF16Encoding>(
        cEncodingNameUSASCII.toString(), QByteArray(), cCodePageASCII, cEncodingGroupASCII.toString(), 1, 1, QString());
    return e;
}

Ref<IyEncoding> UTF8Encoding() {
    static const Ref<IyEncoding> e = New<CyUTF8Encoding>();
    return e;
}

Ref<IyEncoding> UTF16Encoding() {
    static const Ref<IyEncoding> e = New<CyUTF16Encoding>();
    return e;
}

Ref<IyEncoding> UTF16BEEncoding() {
    static const Ref<IyEncoding> e = New<CyUTF16BEEncoding>();
    return e;
}

Ref<IyEncoding> UTF16LEEncoding() {
    static const Ref<IyEncoding> e = New<CyUTF16LEEncoding>();
    return e;
}

Ref<IyEncodings> Encodings() {
    // The table's constructor calls the functions above, so their objects are complete before the
    // table is and are released after it. None of those constructors may call Encodings(), as that
    // would enter this initialization again while it is still running.
    static const Ref<IyEncodings> t = New<CyEncodings>();
    return t;
}

// Raises for 0 or an unknown code page. For a code page with several entries it gives the name of
// the first, so 936 returns "GBK".
QString GetEncodingNameByCodePage(Cardinal CodePage) { return Encodings()->getEncodingByCodePage(CodePage)->getName(); }
