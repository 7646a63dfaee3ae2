/*
 * Reads .xlsx and .xls workbooks into texts, row by row. ExcelOpenBook loads the file, tells the
 * two kinds apart by their first bytes and lists the worksheets in a shared TyExcelBook. A
 * worksheet's cells are read only when it is opened by name or first asked for its size or a row.
 * Both readers fill a TyExcelSheet, cells in order over one text pool, which ExcelIndexRows then
 * indexes by row. ExcelCellText makes the final text when a row is built, so the strings and
 * styles must be read before an .xlsx sheet is used.
 */
#include "Dialogs/Excel_y.h"

#include "Collections/DateTime_y.h"
#include "Collections/ProgramModule_y.h"
#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "Dialogs/Excel_y_freexl.h"
#include "IO/FileSystem_y.h"
#include "Remote/Chilkat_y.h"

#include <libxml/xmlreader.h>

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

static const ResourceString SExcelWorksheetMissing("Excel_y", "%s\r\n\r\nCannot open the worksheet.");
static const ResourceString SExcelBinary("Excel_y",
                                         "The file is an encrypted workbook or a damaged workbook of the older "
                                         "binary kind (.xls): it cannot be read. Workbooks with a password cannot "
                                         "be read: save it without one and try again.");
static const ResourceString SExcelNotWorkbook("Excel_y", "The file is neither an .xlsx nor an .xls workbook.");
static const ResourceString SExcelPartMissing("Excel_y", "The workbook lacks its part \"%s\".");
static const ResourceString SExcelPartDamaged("Excel_y", "The workbook's part \"%s\" cannot be read.");
static const ResourceString SExcelFileTooLarge("Excel_y",
                                               "The file is too large to be read as a workbook: it has more than %s "
                                               "bytes.");
static const ResourceString SExcelPartTooLarge("Excel_y",
                                               "The workbook's part \"%s\" unpacks to %s bytes, more than the %s "
                                               "bytes allowed.");
static const ResourceString SExcelTotalTooLarge("Excel_y",
                                                "The workbook's parts unpack to %s bytes, more than the %s bytes "
                                                "allowed.");
static const ResourceString SExcelDocumentType("Excel_y",
                                               "The workbook's part \"%s\" holds a document type declaration, which "
                                               "no workbook has; it is not read.");
static const ResourceString SExcelBadXML("Excel_y", "The workbook's part \"%s\" is damaged: %s");
static const ResourceString SExcelBadCell("Excel_y", "The workbook's part \"%s\" names a cell outside a worksheet: %s");

// One cell with a value; its text lies in the sheet's pool (or, for a shared
// string, Offset is the string's index).
struct TyExcelCell {
    enum TyKind : uint8_t { ckNumber, ckShared, ckText, ckBoolean, ckError, ckDate };
    int32_t Row;
    int32_t Column;
    // An index into TyExcelShared::Styles. Style() answers General for an index past the end,
    // which also serves .xls cells: they carry 0 while Styles is empty.
    uint32_t Style;
    TyKind Kind;
    uint32_t Length;
    // Kept as a position, not a pointer, because the pool moves in memory as it grows. A shared
    // string's index that could not be parsed is stored as -1.
    qsizetype Offset;
};

// The number format of one cell style, its kind worked out once.
struct TyExcelStyle {
    // The format as the workbook writes it, kept beside Code because a code alone is too coarse:
    // ExcelCellText looks here for "General" and "0".
    QString Format;
    std::shared_ptr<const TyExcelNumberFormat> Shown;
    QString Code;
    bool Date = false; // has a day, month or year: the value is a date
};

// What every worksheet of a workbook shares: strings and styles.
struct TyExcelShared {
    std::vector<QString> Strings;
    std::vector<TyExcelStyle> Styles;
    TyExcelStyle General;
    bool Date1904 = false;
    const TyExcelStyle &Style(uint32_t Index) const { return Index < Styles.size() ? Styles[Index] : General; }
};

// One worksheet's cells, held sparsely: places without a value have no entry. It keeps the shared
// strings and styles alive by itself, so texts can still be made after the workbook is gone.
struct TyExcelSheet {
    std::shared_ptr<const TyExcelShared> Shared;
    std::vector<TyExcelCell> Cells;  // by row, then column
    std::vector<qsizetype> RowStart; // the first cell of each row; one more entry than rows
    QByteArray Pool;                 // UTF-8
    int32_t Rows = 0, Columns = 0;
};

const TyFreeXLEntry *FreeXL() {
    return LoadedProgramModuleTable<TyFreeXLEntry>(cFreeXLModuleFile, cFreeXLEntryName).Entries;
}

// An .xls workbook open in libfreexl, which reads from a file of its own.
struct TyExcelXls {
    // The destructor's body runs before the members are destroyed, so libfreexl closes its handle
    // while this file still exists.
    QTemporaryFile File;
    const void *Handle = nullptr;
    ~TyExcelXls() {
        if (Handle)
            FreeXL()->close(Handle);
    }
};

struct TyExcelBook {
    QByteArray Bytes;
    std::unique_ptr<TyExcelXls> Xls;
    std::unique_ptr<TyZipArchiveReader> Zip;
    QHash<QString, size_t> Parts; // lower-case name → entry
    // What the parts read so far unpack to, each part counted once.
    Int64 Unpacked = 0;
    // Lower-case names, like the keys of Parts, so a part asked for again in other letter case is
    // not counted twice.
    QSet<QString> Counted;
    struct TySheet {
        QString Name, Part;
    };
    // The worksheet classes and ExcelReadSheetAt use places in this list as sheet numbers. Part
    // stays empty for an .xls, whose sheets libfreexl finds by number.
    std::vector<TySheet> Sheets;
    std::shared_ptr<TyExcelShared> Shared = std::make_shared<TyExcelShared>();
    // The parts of the strings and styles, read before the first sheet.
    QString SharedStringsPart, StylesPart;
    bool SharedRead = false;
};

namespace {

// One set of caps for the whole program. ExcelReadFile and ExcelReadPart look at it on each call,
// so a change by SetExcelSizeCaps also holds for later reads of a workbook already open.
TyExcelSizeCaps &ExcelCaps() {
    static TyExcelSizeCaps caps;
    return caps;
}

constexpr int32_t cExcelMaxRows = 1048576;
constexpr int32_t cExcelMaxColumns = 16384;

// The built-in number formats a workbook names by number only.
QString ExcelBuiltInFormat(int Id) {
    // ExcelReadStyles comes here only when the workbook defines no format of its own for the
    // number. 0 and other numbers without a case, outside the two ranges at the end, become
    // General.
    switch (Id) {
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 5:
        return QStringLiteral("$#,##0_);($#,##0)");
    case 6:
        return QStringLiteral("$#,##0_);[Red]($#,##0)");
    case 7:
        return QStringLiteral("$#,##0.00_);($#,##0.00)");
    case 8:
        return QStringLiteral("$#,##0.00_);[Red]($#,##0.00)");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 11:
        return QStringLiteral("0.00E+00");
    case 12:
        return QStringLiteral("# ?/?");
    case 13:
        return QStringLiteral("# ?\?/??");
    case 14:
        return QStringLiteral("m/d/yyyy");
    case 15:
        return QStringLiteral("d-mmm-yy");
    case 16:
        return QStringLiteral("d-mmm");
    case 17:
        return QStringLiteral("mmm-yy");
    case 18:
        return QStringLiteral("h:mm AM/PM");
    case 19:
        return QStringLiteral("h:mm:ss AM/PM");
    case 20:
        return QStringLiteral("h:mm");
    case 21:
        return QStringLiteral("h:mm:ss");
    case 22:
        return QStringLiteral("m/d/yyyy h:mm");
    case 37:
        return QStringLiteral("#,##0_);(#,##0)");
    case 38:
        return QStringLiteral("#,##0_);[Red](#,##0)");
    case 39:
        return QStringLiteral("#,##0.00_);(#,##0.00)");
    case 40:
        return QStringLiteral("#,##0.00_);[Red](#,##0.00)");
    case 45:
        return QStringLiteral("mm:ss");
    case 46:
        return QStringLiteral("[h]:mm:ss");
    case 47:
        return QStringLiteral("mm:ss.0");
    case 48:
        return QStringLiteral("##0.0E+0");
    case 49:
        return QStringLiteral("@");
    default:
        // The East Asian dates and times differ by language; a date is what
        // matters here.
        if ((Id >= 27 && Id <= 36) || (Id >= 50 && Id <= 58))
            return QStringLiteral("yyyy-mm-dd");
        return QStringLiteral("General");
    }
}

// Parses the format and takes its short code. A code that starts with D is a date or a time; D6 to
// D9 are times alone, so Date stays false for them and ExcelCellText writes a time, while another
// one, such as D1, sets Date.
TyExcelStyle ExcelStyleOf(const QString &Format) {
    TyExcelStyle style;
    style.Format = Format;
    style.Shown = std::make_shared<const TyExcelNumberFormat>(Format);
    style.Code = style.Shown->getCode();
    if (style.Code.startsWith(u'D')) {
        // A time alone is a number of days; anything with a date is a date.
        static const QString timeCodes[] = {QStringLiteral("D6"), QStringLiteral("D7"), QStringLiteral("D8"),
                                            QStringLiteral("D9")};
        style.Date = std::find(std::begin(timeCodes), std::end(timeCodes), style.Code) == std::end(timeCodes);
    }
    return style;
}

// Office texts write characters XML cannot hold as "_xHHHH_". Control
// characters that no XML document may hold stay written so: the converted
// document stays well-formed and keeps them legible.
QString ExcelUnescape(QString Text) {
    if (!Text.contains(QLatin1String("_x")))
        return Text;
    QString out;
    out.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        // The sequence is seven characters long, so its last one, at i + 6, must still be inside
        // the text. "_x0041_" becomes "A". "_x005F_x0041_" becomes "_x0041_": the first seven
        // characters give the underscore, and the rest starts with "x", so it is copied as it
        // stands.
        if (Text[i] == u'_' && i + 6 < Text.size() && Text[i + 1] == u'x' && Text[i + 6] == u'_') {
            bool ok = false;
            const ushort code = Text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok && (code >= 0x20 || code == 0x09 || code == 0x0A || code == 0x0D) && code < 0xFFFE) {
                out += QChar(code);
                i += 6;
                continue;
            }
        }
        out += Text[i];
    }
    return out;
}

// Keeps the first message only, as later ones often follow from it. Trimming takes off the line
// break libxml2 puts at the end.
void ExcelStructuredError(void *Message, xmlErrorPtr Error) {
    auto *message = static_cast<QString *>(Message);
    if (message->isEmpty() && Error && Error->message)
        *message = QString::fromUtf8(Error->message).trimmed();
}

// A pull reader over one part. It reads no DTD, expands no entity and
// fetches nothing; a part with a document type declaration is refused.
class TyExcelXMLReader {
public:
    // Keeps the bytes: libxml2 reads them in place.
    TyExcelXMLReader(QByteArray Bytes, const QString &Part) : _Bytes(std::move(Bytes)), _Part(Part) {
        _Reader = xmlReaderForMemory(_Bytes.constData(), int(_Bytes.size()), nullptr, nullptr,
                                     XML_PARSE_NONET | XML_PARSE_COMPACT | XML_PARSE_NOWARNING | XML_PARSE_NOERROR);
        if (!_Reader)
            throw QuintleException(SExcelPartDamaged, {Part});
        xmlTextReaderSetStructuredErrorHandler(_Reader, &ExcelStructuredError, &_Message);
    }
    ~TyExcelXMLReader() { xmlFreeTextReader(_Reader); }
    // Two copies would both free the one reader.
    TyExcelXMLReader(const TyExcelXMLReader &) = delete;
    TyExcelXMLReader &operator=(const TyExcelXMLReader &) = delete;

    // Moves to the next node and answers false at the end of the part. Damage and a document type
    // declaration throw, so callers can loop without further checks.
    bool Read() {
        const int result = xmlTextReaderRead(_Reader);
        if (result < 0)
            throw QuintleException(SExcelBadXML, {_Part, _Message});
        if (result == 1 && xmlTextReaderNodeType(_Reader) == XML_READER_TYPE_DOCUMENT_TYPE)
            throw QuintleException(SExcelDocumentType, {_Part});
        return result == 1;
    }
    int Type() { return xmlTextReaderNodeType(_Reader); }
    // libxml2 reports no end node for an element closed in its own tag. Callers that switch a flag
    // on at a start must ask IsEmpty() first, or the flag would stay on.
    bool IsStart(const char *LocalName) { return Type() == XML_READER_TYPE_ELEMENT && Is(LocalName); }
    bool IsEnd(const char *LocalName) { return Type() == XML_READER_TYPE_END_ELEMENT && Is(LocalName); }
    bool Is(const char *LocalName) {
        const xmlChar *name = xmlTextReaderConstLocalName(_Reader);
        return name && std::strcmp(reinterpret_cast<const char *>(name), LocalName) == 0;
    }
    bool IsEmpty() { return xmlTextReaderIsEmptyElement(_Reader) == 1; }
    bool IsText() {
        const int type = Type();
        return type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
               type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE || type == XML_READER_TYPE_WHITESPACE;
    }
    const char *Value() { return reinterpret_cast<const char *>(xmlTextReaderConstValue(_Reader)); }
    // The attribute of that local name, whatever its namespace; null for none.
    const char *Attribute(const char *LocalName) {
        // Looking at attributes moves the reader onto them, so it is moved back afterwards;
        // otherwise IsStart() and IsEmpty() would judge the attribute. The text found belongs to
        // the reader and must be used or copied before the next Read().
        const char *found = nullptr;
        if (xmlTextReaderMoveToFirstAttribute(_Reader) == 1) {
            do {
                if (Is(LocalName)) {
                    found = Value();
                    break;
                }
            } while (xmlTextReaderMoveToNextAttribute(_Reader) == 1);
            xmlTextReaderMoveToElement(_Reader);
        }
        return found;
    }
    // Makes a copy that outlives the next Read(). A missing attribute and an empty one both give
    // an empty text.
    QString AttributeText(const char *LocalName) {
        const char *value = Attribute(LocalName);
        return value ? QString::fromUtf8(value) : QString();
    }

private:
    QByteArray _Bytes;
    xmlTextReaderPtr _Reader = nullptr;
    QString _Part;
    QString _Message;
};

// Reads the file in pieces of at most 64 KB. The size is checked before a piece is added, so the
// bytes held never pass the cap, and the stream's length need not be known beforehand.
QByteArray ExcelReadFile(const Ref<IyURL> &URL) {
    const Ref<IyInputStream> input = FileSystems()->OpenInputStream(URL);
    QByteArray bytes;
    char buffer[1 << 16];
    for (Int64 read; (read = input->Read(buffer, sizeof buffer)) > 0;) {
        if (bytes.size() + read > ExcelCaps().File)
            throw QuintleException(SExcelFileTooLarge, {QString::number(ExcelCaps().File)});
        bytes.append(buffer, qsizetype(read));
    }
    return bytes;
}

// A part's name from a relationship's target: absolute from the archive's
// root, or relative to the folder of the part that holds the relationship.
QString ExcelResolvePart(const QString &Source, const QString &Target) {
    // For the source "xl/workbook.xml" the path starts as "xl": "worksheets/sheet1.xml" gives
    // "xl/worksheets/sheet1.xml", "../a.xml" gives "a.xml" and "/xl/styles.xml" gives
    // "xl/styles.xml". An empty source, which means the archive itself, starts at the root. A ".."
    // above the root is dropped.
    QStringList path;
    if (!Target.startsWith(u'/'))
        path = Source.section(u'/', 0, -2, QString::SectionSkipEmpty).split(u'/', Qt::SkipEmptyParts);
    for (const QString &segment : Target.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u"..") {
            if (!path.isEmpty())
                path.removeLast();
        } else if (segment != u".") {
            path += segment;
        }
    }
    return path.join(u'/');
}

// Names the part that holds another part's relationships: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels". The empty name of the archive itself gives "_rels/.rels", since
// lastIndexOf() answers -1 and both halves are empty.
QString ExcelRelsOf(const QString &Part) {
    const qsizetype slash = Part.lastIndexOf(u'/');
    return Part.left(slash + 1) + QStringLiteral("_rels/") + Part.mid(slash + 1) + QStringLiteral(".rels");
}

bool ExcelHasPart(const TyExcelBook &Book, const QString &Part) { return Book.Parts.contains(Part.toLower()); }

QByteArray ExcelReadPart(TyExcelBook &Book, const QString &Part) {
    const auto found = Book.Parts.constFind(Part.toLower());
    if (found == Book.Parts.cend())
        throw QuintleException(SExcelPartMissing, {Part});
    const TyZipRawEntry &entry = Book.Zip->getEntries()[found.value()];
    const TyExcelSizeCaps &caps = ExcelCaps();
    // The sizes are the archive's word; the reader never unpacks more than
    // it declared, so checking them is checking the data.
    if (entry.Size < 0 || entry.Size > caps.Part)
        throw QuintleException(SExcelPartTooLarge, {Part, QString::number(entry.Size), QString::number(caps.Part)});
    if (!Book.Counted.contains(found.key())) {
        // Compared with the room left instead of adding first, so a huge declared size cannot
        // overflow the sum. With a total of 100 and 70 used, a part of 30 passes and one of 31 is
        // refused.
        if (entry.Size > caps.Total - Book.Unpacked)
            throw QuintleException(SExcelTotalTooLarge,
                                   {QString::number(Book.Unpacked + entry.Size), QString::number(caps.Total)});
        Book.Unpacked += entry.Size;
        // Noted before unpacking, so a part whose reading failed is not counted again when it is
        // asked for a second time.
        Book.Counted.insert(found.key());
    }
    try {
        return Book.Zip->ReadEntry(entry);
    } catch (const std::exception &E) {
        throw QuintleException(SExcelPartDamaged, {Part}, E);
    }
}

struct TyExcelRelationship {
    QString Type, Target;
};

// Relationship ID → type and resolved part; external targets are left out.
QHash<QString, TyExcelRelationship> ExcelReadRelationships(TyExcelBook &Book, const QString &Part) {
    QHash<QString, TyExcelRelationship> relationships;
    const QString rels = ExcelRelsOf(Part);
    // A part may have no relationships. ExcelOpenBook then falls back to the usual workbook name.
    if (!ExcelHasPart(Book, rels))
        return relationships;
    TyExcelXMLReader reader(ExcelReadPart(Book, rels), rels);
    while (reader.Read()) {
        if (!reader.IsStart("Relationship") || reader.AttributeText("TargetMode") == u"External")
            continue;
        relationships.insert(reader.AttributeText("Id"),
                             {reader.AttributeText("Type"), ExcelResolvePart(Part, reader.AttributeText("Target"))});
    }
    return relationships;
}

// Appends one text per string item; its place in the list is the index that ckShared cells refer
// to. Text counts only inside a "t" element, and an item cut into formatted runs is joined: the
// runs "To" and "tal" give "Total".
void ExcelReadSharedStrings(TyExcelBook &Book, const QString &Part) {
    TyExcelXMLReader reader(ExcelReadPart(Book, Part), Part);
    std::vector<QString> &strings = Book.Shared->Strings;
    QByteArray text;
    bool inItem = false, inText = false;
    int phonetic = 0;
    while (reader.Read()) {
        if (reader.IsStart("si")) {
            inItem = !reader.IsEmpty();
            text.clear();
            // An item closed in its own tag gets no end node, so its empty text is added here.
            // Without it the later strings would move down one place and cells would show the
            // wrong ones.
            if (!inItem)
                strings.emplace_back();
        } else if (reader.IsEnd("si")) {
            strings.push_back(yString::Trim(ExcelUnescape(QString::fromUtf8(text))));
            inItem = false;
        } else if (reader.IsStart("rPh")) {
            // Phonetic guides hold "t" elements of their own; a count above 0 keeps their readings
            // out of the text.
            phonetic += reader.IsEmpty() ? 0 : 1;
        } else if (reader.IsEnd("rPh")) {
            --phonetic;
        } else if (reader.IsStart("t")) {
            inText = !reader.IsEmpty();
        } else if (reader.IsEnd("t")) {
            inText = false;
        } else if (inItem && inText && phonetic == 0 && reader.IsText()) {
            text += reader.Value();
        }
    }
}

// Fills Styles in the order of the "xf" elements, which is how cells number their styles. Formats
// are looked up only after the whole part is read, so it does not matter where the custom ones
// stand.
void ExcelReadStyles(TyExcelBook &Book, const QString &Part) {
    TyExcelXMLReader reader(ExcelReadPart(Book, Part), Part);
    QHash<int, QString> custom;
    std::vector<int> formats;
    // The formats of conditional styles (dxf) are not the cells' own.
    bool inCellXfs = false, inNumFmts = false;
    while (reader.Read()) {
        if (reader.IsStart("numFmts")) {
            inNumFmts = !reader.IsEmpty();
        } else if (reader.IsEnd("numFmts")) {
            inNumFmts = false;
        } else if (inNumFmts && reader.IsStart("numFmt")) {
            custom.insert(reader.AttributeText("numFmtId").toInt(), reader.AttributeText("formatCode"));
        } else if (reader.IsStart("cellXfs")) {
            inCellXfs = !reader.IsEmpty();
        } else if (reader.IsEnd("cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && reader.IsStart("xf")) {
            // Counted only within cellXfs: the part has "xf" elements elsewhere too, and taking
            // them in would shift the style numbers.
            formats.push_back(reader.AttributeText("numFmtId").toInt());
        }
    }
    // Cell formats often share a format number, so each number is parsed once and the style
    // copied. A workbook's own format goes before the built-in one of the same number.
    QHash<int, TyExcelStyle> made;
    for (const int id : formats) {
        auto found = made.constFind(id);
        if (found == made.cend())
            found = made.insert(id, ExcelStyleOf(custom.contains(id) ? custom.value(id) : ExcelBuiltInFormat(id)));
        Book.Shared->Styles.push_back(found.value());
    }
}

void ExcelOpenXls(TyExcelBook &Book);

void ExcelOpenBook(TyExcelBook &Book, const Ref<IyURL> &URL) {
    Book.Bytes = ExcelReadFile(URL);
    Book.Shared->General = ExcelStyleOf(QStringLiteral("General"));
    static const char compound[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (Book.Bytes.startsWith(QByteArray::fromRawData(compound, 8)))
        return ExcelOpenXls(Book);
    // An .xlsx is a ZIP archive, which starts with these letters. The file's extension plays no
    // part in the choice.
    if (!Book.Bytes.startsWith("PK"))
        throw QuintleException(SExcelNotWorkbook.get());
    try {
        Book.Zip = std::make_unique<TyZipArchiveReader>(Book.Bytes);
    } catch (const std::exception &E) {
        throw QuintleException(SExcelNotWorkbook.get(), E);
    }
    const std::vector<TyZipRawEntry> &entries = Book.Zip->getEntries();
    for (size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].IsFolder)
            Book.Parts.insert(entries[i].Name.toLower(), i);

    // The usual place, kept when the archive's relationships name no workbook. Types are compared
    // by their ending because the front differs between the strict and the transitional form of
    // Office Open XML.
    QString workbook = QStringLiteral("xl/workbook.xml");
    for (const TyExcelRelationship &relationship : ExcelReadRelationships(Book, QString()))
        if (relationship.Type.endsWith(QLatin1String("/officeDocument")))
            workbook = relationship.Target;
    if (!ExcelHasPart(Book, workbook))
        throw QuintleException(SExcelNotWorkbook.get());

    // Needed before the workbook part is read, because its sheets name their parts only by
    // relationship ID.
    const QHash<QString, TyExcelRelationship> relationships = ExcelReadRelationships(Book, workbook);
    {
        TyExcelXMLReader reader(ExcelReadPart(Book, workbook), workbook);
        while (reader.Read()) {
            if (reader.IsStart("workbookPr")) {
                const QString date1904 = reader.AttributeText("date1904");
                Book.Shared->Date1904 = date1904 == u"1" || date1904 == u"true";
            } else if (reader.IsStart("sheet")) {
                // Matching by local name finds the relationship's "id" in its namespace; the
                // sheet's own number is called "sheetId" and does not match.
                const auto found = relationships.constFind(reader.AttributeText("id"));
                // Chart and dialog sheets are no worksheets.
                if (found != relationships.cend() && found->Type.endsWith(QLatin1String("/worksheet")))
                    Book.Sheets.push_back({reader.AttributeText("name"), found->Target});
            }
        }
    }
    for (const TyExcelRelationship &relationship : relationships) {
        // The name then stays empty and ExcelReadShared skips the part: the workbook still opens,
        // with shared strings shown empty or cells treated as General.
        if (!ExcelHasPart(Book, relationship.Target))
            continue;
        if (relationship.Type.endsWith(QLatin1String("/sharedStrings")))
            Book.SharedStringsPart = relationship.Target;
        else if (relationship.Type.endsWith(QLatin1String("/styles")))
            Book.StylesPart = relationship.Target;
    }
}

// The strings and styles every sheet shares; a failure leaves them unread,
// so the next sheet asked for fails alike.
void ExcelReadShared(TyExcelBook &Book) {
    if (Book.SharedRead)
        return;
    try {
        if (!Book.SharedStringsPart.isEmpty())
            ExcelReadSharedStrings(Book, Book.SharedStringsPart);
        if (!Book.StylesPart.isEmpty())
            ExcelReadStyles(Book, Book.StylesPart);
    } catch (...) {
        // Both lists are filled by appending, so what a failed attempt left behind would shift the
        // indexes of the next one.
        Book.Shared->Strings.clear();
        Book.Shared->Styles.clear();
        throw;
    }
    Book.SharedRead = true;
}

QString ExcelXlsText(const char *Text) { return Text ? QString::fromUtf8(Text) : QString(); }

// libfreexl parses the whole workbook when it opens it; the names of its
// worksheets are at hand then. It gives dates as texts, counted in the
// workbook's own date system.
void ExcelOpenXls(TyExcelBook &Book) {
    // Held locally until all has succeeded: if a later step throws, the handle is closed and the
    // temporary file removed with it.
    auto xls = std::make_unique<TyExcelXls>();
    // libfreexl opens the file by its name, so the bytes must have left Qt's buffer first; hence
    // the flush.
    if (!xls->File.open() || xls->File.write(Book.Bytes) != Book.Bytes.size() || !xls->File.flush())
        throw QuintleException(SExcelBinary.get());
    Book.Bytes.clear();
    unsigned int password = 0, count = 0;
    // The tests run from left to right: a module that did not load is noticed before anything is
    // called through it, and the file is open before it is asked about its password and its number
    // of sheets.
    if (!FreeXL() || FreeXL()->open(QFile::encodeName(xls->File.fileName()).constData(), &xls->Handle) != FREEXL_OK ||
        FreeXL()->get_info(xls->Handle, FREEXL_BIFF_PASSWORD, &password) != FREEXL_OK ||
        password == FREEXL_BIFF_OBFUSCATED ||
        FreeXL()->get_info(xls->Handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        throw QuintleException(SExcelBinary.get());
    // libfreexl takes a sheet's number as a 16-bit value, so the list ends at number 65,535.
    for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
        const char *name = nullptr;
        if (FreeXL()->get_worksheet_name(xls->Handle, static_cast<unsigned short>(i), &name) != FREEXL_OK)
            throw QuintleException(SExcelBinary.get());
        Book.Sheets.push_back({ExcelXlsText(name), QString()});
    }
    Book.Xls = std::move(xls);
    Book.SharedRead = true;
}

// "C5" → row 4, column 2; false for anything else.
bool ExcelParseReference(const char *Reference, qsizetype Length, int32_t &Row, int32_t &Column) {
    // Letters count in base 26 without a zero: "AA10" gives 1 * 26 + 1 = 27 and 10, so column 26
    // and row 9. Each loop stops once its number passes the limit, so a long reference cannot
    // overflow, and the test below refuses it. Row and Column are written only on success.
    int64_t column = 0, row = 0;
    const char *p = Reference, *end = Reference + Length;
    for (; p < end && *p >= 'A' && *p <= 'Z' && column <= cExcelMaxColumns; ++p)
        column = column * 26 + (*p - 'A' + 1);
    for (; p < end && *p >= '0' && *p <= '9' && row <= cExcelMaxRows; ++p)
        row = row * 10 + (*p - '0');
    if (p != end || column < 1 || row < 1 || column > cExcelMaxColumns || row > cExcelMaxRows)
        return false;
    Row = int32_t(row - 1);
    Column = int32_t(column - 1);
    return true;
}

// The state of reading one sheet with libxml2's SAX interface, which builds
// nothing per element: the fastest way through a sheet of a million cells.
struct TyExcelSheetReader {
    TyExcelSheet *Sheet = nullptr;
    QString Part;
    QString Error;
    bool DocumentType = false;
    bool BadCell = false;
    QString BadReference;
    // The place of the last cell. A cell or row without a reference takes the next place, and -1
    // makes the first one land on 0.
    int32_t Row = -1, Column = -1;
    // Turns false when a cell does not come strictly after the one before it, also when it repeats
    // its place; ExcelReadSheet then sorts.
    bool Sorted = true;
    TyExcelCell Cell{};
    // InValue, or InInline together with InText, lets Text() keep characters. HasValue tells a
    // cell with an empty value, which is kept, from one that only has a style, which is not.
    bool InCell = false, InValue = false, InInline = false, InText = false, HasValue = false;
    int Phonetic = 0;
    QByteArray Value;
    xmlParserCtxtPtr Context = nullptr;

    // A cell or row outside a worksheet.
    void Fail(const QString &Reference) {
        BadCell = true;
        BadReference = Reference;
        // An exception must not pass through libxml2's C code, so the fault is only noted here;
        // ExcelReadSheet throws once the parser has returned.
        xmlStopParser(Context);
    }

    // SAX2 hands over five pointers per attribute: local name, prefix, namespace, and the start
    // and end of the value. The third attribute thus begins at Attributes + 10. The value has no
    // closing zero, so the caller needs Length as well.
    static const char *Attribute(int Count, const xmlChar **Attributes, const char *LocalName, qsizetype &Length) {
        for (int i = 0; i < Count; ++i) {
            const xmlChar **attribute = Attributes + 5 * i;
            if (std::strcmp(reinterpret_cast<const char *>(attribute[0]), LocalName) == 0) {
                Length = attribute[4] - attribute[3];
                return reinterpret_cast<const char *>(attribute[3]);
            }
        }
        return nullptr;
    }

    // Elements other than rows and cells matter only inside a cell. A formula's "f" element sets
    // no flag, so its text is passed over and the stored result in "v" is what counts.
    void Start(const char *Name, int Count, const xmlChar **Attributes) {
        qsizetype length = 0;
        if (std::strcmp(Name, "c") == 0) {
            if (const char *reference = Attribute(Count, Attributes, "r", length)) {
                if (!ExcelParseReference(reference, length, Row, Column))
                    return Fail(QString::fromUtf8(reference, length));
            } else if (++Column >= cExcelMaxColumns || Row < 0) {
                // Without a reference the cell takes the column after the last one; past the last
                // column, or before the first row, it is refused.
                return Fail(QString());
            }
            Cell = {Row, Column, 0u, TyExcelCell::ckNumber, 0, 0};
            if (const char *style = Attribute(Count, Attributes, "s", length))
                Cell.Style = uint32_t(QByteArray(style, length).toUInt());
            // A missing or unknown type leaves the cell a number.
            if (const char *kind = Attribute(Count, Attributes, "t", length)) {
                const QByteArray type(kind, length);
                if (type == "s")
                    Cell.Kind = TyExcelCell::ckShared;
                else if (type == "str" || type == "inlineStr")
                    Cell.Kind = TyExcelCell::ckText;
                else if (type == "b")
                    Cell.Kind = TyExcelCell::ckBoolean;
                else if (type == "e")
                    Cell.Kind = TyExcelCell::ckError;
                else if (type == "d")
                    Cell.Kind = TyExcelCell::ckDate;
            }
            InCell = true;
            HasValue = false;
            Value.clear();
        } else if (std::strcmp(Name, "row") == 0) {
            if (const char *reference = Attribute(Count, Attributes, "r", length)) {
                bool ok = false;
                const int number = QByteArray(reference, length).toInt(&ok);
                if (!ok || number < 1 || number > cExcelMaxRows)
                    return Fail(QString::fromUtf8(reference, length));
                Row = number - 1;
            } else if (++Row >= cExcelMaxRows) {
                return Fail(QString());
            }
            // So that a first cell without a reference lands in column 0.
            Column = -1;
        } else if (InCell) {
            if (std::strcmp(Name, "v") == 0) {
                InValue = HasValue = true;
            } else if (std::strcmp(Name, "is") == 0) {
                InInline = HasValue = true;
                Cell.Kind = TyExcelCell::ckText;
            } else if (std::strcmp(Name, "t") == 0) {
                InText = true;
            } else if (std::strcmp(Name, "rPh") == 0) {
                ++Phonetic;
            }
        }
    }

    // SAX reports an end even for an element closed in its own tag, so unlike with
    // TyExcelXMLReader no flag needs a test for empty elements.
    void End(const char *Name) {
        if (!InCell)
            return;
        if (std::strcmp(Name, "c") == 0) {
            InCell = InValue = InInline = InText = false;
            Phonetic = 0;
            if (HasValue)
                Keep();
        } else if (std::strcmp(Name, "v") == 0) {
            InValue = false;
        } else if (std::strcmp(Name, "is") == 0) {
            InInline = false;
        } else if (std::strcmp(Name, "t") == 0) {
            InText = false;
        } else if (std::strcmp(Name, "rPh") == 0) {
            --Phonetic;
        }
    }

    // libxml2 may deliver one text in several calls, for instance where a chunk ends, hence the
    // appending. In an inline string only "t" elements outside phonetic guides count.
    void Text(const char *Text, int Length) {
        if (InValue || (InInline && InText && Phonetic == 0))
            Value.append(Text, Length);
    }

    // Stores the finished cell: a shared string as its index, anything else as bytes in the pool.
    // If the first two cells hold "ab" and "cde", they get offsets 0 and 2 and lengths 2 and 3.
    void Keep() {
        if (Cell.Kind == TyExcelCell::ckShared) {
            bool ok = false;
            const uint32_t index = Value.trimmed().toUInt(&ok);
            // An index the table lacks is an unreadable cell: empty.
            Cell.Offset = ok ? qsizetype(index) : -1;
        } else {
            if (Cell.Kind == TyExcelCell::ckText)
                Value = ExcelUnescape(QString::fromUtf8(Value)).toUtf8();
            Cell.Offset = Sheet->Pool.size();
            Cell.Length = uint32_t(Value.size());
            Sheet->Pool += Value;
        }
        if (!Sheet->Cells.empty()) {
            const TyExcelCell &last = Sheet->Cells.back();
            Sorted &= last.Row < Cell.Row || (last.Row == Cell.Row && last.Column < Cell.Column);
        }
        Sheet->Cells.push_back(Cell);
        // The extent covers kept cells only, so cells with nothing but a style do not enlarge the
        // sheet.
        Sheet->Rows = std::max(Sheet->Rows, Cell.Row + 1);
        Sheet->Columns = std::max(Sheet->Columns, Cell.Column + 1);
    }
};

// Where each row's cells begin, the cells being in order.
void ExcelIndexRows(TyExcelSheet &Sheet) {
    // Take three cells in rows 0, 0 and 2. The entries begin as 3, 3, 3, 3. Going backwards, a
    // row's first cell is written last, which gives 0, 3, 2, 3. The second loop hands an empty row
    // the start of the next one, giving 0, 2, 2, 3, so row 1 runs from 2 to 2. A sheet without
    // cells gets the single entry 0.
    Sheet.RowStart.assign(size_t(Sheet.Rows) + 1, qsizetype(Sheet.Cells.size()));
    for (qsizetype i = qsizetype(Sheet.Cells.size()); i-- > 0;)
        Sheet.RowStart[size_t(Sheet.Cells[size_t(i)].Row)] = i;
    for (size_t r = size_t(Sheet.Rows); r-- > 0;)
        Sheet.RowStart[r] = std::min(Sheet.RowStart[r], Sheet.RowStart[r + 1]);
}

TyExcelSheetReader &ExcelSheetReaderOf(void *Context) {
    // The parser is created without user data, so libxml2 passes the parser context itself to the
    // callbacks, and the reader hangs on its _private.
    return *static_cast<TyExcelSheetReader *>(static_cast<xmlParserCtxtPtr>(Context)->_private);
}

std::shared_ptr<const TyExcelSheet> ExcelReadSheet(TyExcelBook &Book, const QString &Part) {
    ExcelReadShared(Book);
    auto sheet = std::make_shared<TyExcelSheet>();
    sheet->Shared = Book.Shared;
    const QByteArray bytes = ExcelReadPart(Book, Part);
    sheet->Pool.reserve(bytes.size() / 8);
    TyExcelSheetReader reader;
    reader.Sheet = sheet.get();
    reader.Part = Part;

    xmlSAXHandler sax{};
    // Without this mark libxml2 does not call the namespace-aware handlers set below.
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = [](void *Context, const xmlChar *LocalName, const xmlChar *, const xmlChar *, int,
                            const xmlChar **, int Count, int, const xmlChar **Attributes) {
        ExcelSheetReaderOf(Context).Start(reinterpret_cast<const char *>(LocalName), Count, Attributes);
    };
    sax.endElementNs = [](void *Context, const xmlChar *LocalName, const xmlChar *, const xmlChar *) {
        ExcelSheetReaderOf(Context).End(reinterpret_cast<const char *>(LocalName));
    };
    sax.characters = [](void *Context, const xmlChar *Text, int Length) {
        ExcelSheetReaderOf(Context).Text(reinterpret_cast<const char *>(Text), Length);
    };
    sax.cdataBlock = sax.characters;
    // No workbook part has a document type declaration: none is read.
    sax.internalSubset = [](void *Context, const xmlChar *, const xmlChar *, const xmlChar *) {
        TyExcelSheetReader &reader = ExcelSheetReaderOf(Context);
        reader.DocumentType = true;
        xmlStopParser(reader.Context);
    };
    sax.serror = [](void *Context, xmlErrorPtr Error) {
        auto *reader = static_cast<TyExcelSheetReader *>(static_cast<xmlParserCtxtPtr>(Context)->_private);
        if (reader->Error.isEmpty() && Error && Error->message && Error->level >= XML_ERR_ERROR)
            reader->Error = QString::fromUtf8(Error->message).trimmed();
    };
    const std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> context(
        xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr), &xmlFreeParserCtxt);
    if (!context)
        throw QuintleException(SExcelPartDamaged, {Part});
    // Must be set before the first chunk, as the callbacks reach the reader through it.
    context->_private = &reader;
    reader.Context = context.get();
    xmlCtxtUseOptions(context.get(), XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR);
    bool failed = false;
    constexpr qsizetype chunk = qsizetype(1) << 18;
    // Feeds the part in pieces of 262,144 bytes and marks the last one as the end. The test for 0
    // lets an empty part in once, so that libxml2 reports it as no document.
    for (qsizetype at = 0; !failed && (at < bytes.size() || at == 0); at += chunk) {
        const qsizetype size = std::min(chunk, bytes.size() - at);
        failed = xmlParseChunk(context.get(), bytes.constData() + at, int(size), at + size >= bytes.size()) != 0;
        if (at + size >= bytes.size())
            break;
    }
    // These two causes are checked first: stopping the parser makes the parsing itself fail, and
    // the general message would hide the real reason.
    if (reader.DocumentType)
        throw QuintleException(SExcelDocumentType, {Part});
    if (reader.BadCell)
        throw QuintleException(SExcelBadCell, {Part, reader.BadReference});
    if (failed || !context->wellFormed || !reader.Error.isEmpty())
        throw QuintleException(SExcelBadXML, {Part, reader.Error});
    // Skipped when the cells came in order. A stable sort leaves two cells at one place in reading
    // order, and CyExcelWorksheetRow then writes the later over the earlier.
    if (!reader.Sorted) {

        // The last of two cells at one place wins, as it would when read in order.
        std::stable_sort(sheet->Cells.begin(), sheet->Cells.end(), [](const TyExcelCell &A, const TyExcelCell &B) {
            return A.Row < B.Row || (A.Row == B.Row && A.Column < B.Column);
        });
    }
    ExcelIndexRows(*sheet);
    return sheet;
}

// The XML Schema text of libfreexl's "YYYY-MM-DD", "YYYY-MM-DD hh:mm:ss" or
// "hh:mm:ss", as the .xlsx reader gives a date, a date with time or a time.
QString ExcelXlsDateText(const QString &Text, int Type) {
    // The parser is given a full date and time in each case. A time gets the day 1899-12-30, so
    // "12:30:00" is parsed as "1899-12-30T12:30:00Z"; a date gets midnight; in a date with time
    // the space becomes "T". A text that does not parse is returned as it came.
    try {
        if (Type == FREEXL_CELL_TIME)
            return FormatXMLTime(ParseXMLDateTime(QStringLiteral("1899-12-30T") + Text + u'Z'));
        if (Type == FREEXL_CELL_DATE)
            return FormatXMLDateTime(ParseXMLDateTime(Text + QStringLiteral("T00:00:00Z")));
        return FormatXMLDateTime(ParseXMLDateTime(QString(Text).replace(u' ', u'T') + u'Z'));
    } catch (const std::exception &) {
        return Text;
    }
}

// The cells of an .xls worksheet: numbers as General shows them, dates and
// times in XML Schema form, texts as they are.
std::shared_ptr<const TyExcelSheet> ExcelReadXlsSheet(TyExcelBook &Book, size_t Index) {
    auto sheet = std::make_shared<TyExcelSheet>();
    sheet->Shared = Book.Shared;
    const void *handle = Book.Xls->Handle;
    unsigned int rows = 0;
    unsigned short columns = 0;
    // The sheet must be selected first: the dimensions and cell values asked for afterwards are
    // those of the active sheet.
    if (Index > 0xFFFF || FreeXL()->select_active_worksheet(handle, static_cast<unsigned short>(Index)) != FREEXL_OK ||
        FreeXL()->worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        throw QuintleException(SExcelBinary.get());
    // An old workbook's sheet has at most 65,536 rows and 256 columns,
    // whatever extent a damaged file claims.
    rows = std::min(rows, 65536u);
    columns = std::min<unsigned short>(columns, 256);
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value{};
            // A cell that cannot be read counts as empty, like one without a value, and the rest
            // of the sheet is still read.
            if (FreeXL()->get_cell_value(handle, row, column, &value) != FREEXL_OK || value.type == FREEXL_CELL_NULL)
                continue;
            TyExcelCell cell{int32_t(row), int32_t(column), 0u, TyExcelCell::ckText, 0, 0};
            QByteArray text;
            switch (value.type) {
            case FREEXL_CELL_INT:
                cell.Kind = TyExcelCell::ckNumber;
                text = QByteArray::number(value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                cell.Kind = TyExcelCell::ckNumber;
                // The shortest digits that give the same double again, so 0.1 is written "0.1".
                text = QString::number(value.value.double_value, 'g', QLocale::FloatingPointShortest).toLatin1();
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                text = ExcelXlsDateText(ExcelXlsText(value.value.text_value), value.type).toUtf8();
                break;
            default:
                text = value.value.text_value ? QByteArray(value.value.text_value) : QByteArray();
                break;
            }
            cell.Offset = sheet->Pool.size();
            cell.Length = uint32_t(text.size());
            sheet->Pool += text;
            // The loops go by row and then by column, so the order ExcelIndexRows needs is there
            // without sorting.
            sheet->Cells.push_back(cell);
            sheet->Rows = std::max(sheet->Rows, cell.Row + 1);
            sheet->Columns = std::max(sheet->Columns, cell.Column + 1);
        }
    }
    ExcelIndexRows(*sheet);
    return sheet;
}

// Index is a place in Book.Sheets and is not checked here; CyExcelWorksheets hands out only places
// it has found or checked.
std::shared_ptr<const TyExcelSheet> ExcelReadSheetAt(TyExcelBook &Book, size_t Index) {
    return Book.Xls ? ExcelReadXlsSheet(Book, Index) : ExcelReadSheet(Book, Book.Sheets[Index].Part);
}

// Excel counts days from 1900-01-00 and has a 29 February 1900 of its own,
// so its numbers before March 1900 are one day off the date-time numbers; the
// 1904 system counts from 1904-01-01. False for days with no date.
bool ExcelSerialToDateTime(double Serial, bool Date1904, TyDateTime &DateTime) {
    // The negated test also refuses NaN. 2958466 would be 10000-01-01, the day after the last date
    // with a four-digit year.
    if (!(Serial >= 0) || Serial >= 2958466)
        return false;
    // Date-time numbers count from 1899-12-30, so 1904-01-01 is 1462. In the 1900 system 61 is
    // 1900-03-01 in both counts, 1 is moved to 2 for 1900-01-01, and 60 is the day that never was.
    // Below 1 there is only a time of day, which stays as it is.
    if (Date1904)
        DateTime = Serial + 1462;
    else if (Serial >= 61 || Serial < 1)
        DateTime = Serial;
    else if (Serial >= 60)
        return false;
    else
        DateTime = Serial + 1;
    return true;
}

// Writes digits without grouping or a currency sign: with the code ",2" the value 1234.5 becomes
// "1234.50". Minus signs and brackets in the code are dropped before its number is read. A code
// without a number gives no decimals, and the count is held between 0 and 30.
QString ExcelFixed(double Value, const QString &Code) {
    QString decimals = Code.mid(1);
    decimals.remove(u'-').remove(u'(').remove(u')');
    bool ok = false;
    const int count = decimals.toInt(&ok);
    return QString::number(Value, 'f', ok ? std::clamp(count, 0, 30) : 0);
}

// Picks the form of each value. Numbers with fixed decimals, dates and times come out in a plain
// form that does not depend on how the cell shows them; other numbers come out as shown, and
// strings and errors as trimmed text.
QString ExcelCellText(const TyExcelSheet &Sheet, const TyExcelCell &Cell) {
    const TyExcelShared &shared = *Sheet.Shared;
    if (Cell.Kind == TyExcelCell::ckShared)
        return Cell.Offset >= 0 && size_t(Cell.Offset) < shared.Strings.size() ? shared.Strings[size_t(Cell.Offset)]
                                                                               : QString();
    // A view into the pool without a copy, so it must not outlive the sheet.
    const QByteArray raw = QByteArray::fromRawData(Sheet.Pool.constData() + Cell.Offset, qsizetype(Cell.Length));
    switch (Cell.Kind) {
    case TyExcelCell::ckShared:
    case TyExcelCell::ckBoolean:
        return raw.trimmed() == "1" || raw.trimmed() == "true" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TyExcelCell::ckDate: {
        const QString text = QString::fromUtf8(raw).trimmed();
        if (shared.Style(Cell.Style).Code.startsWith(u'D')) {
            try {
                return FormatXMLDateTime(ParseXMLDateTime(text));
            } catch (const std::exception &) {
                // Not a date after all: the text as written.
            }
        }
        return text;
    }
    case TyExcelCell::ckText:
    case TyExcelCell::ckError:
        return yString::Trim(QString::fromUtf8(raw));
    case TyExcelCell::ckNumber:
        break;
    }
    bool ok = false;
    const double value = raw.trimmed().toDouble(&ok);
    // A value that is no finite number, such as "abc" or "inf", is given as it was written.
    if (!ok || !std::isfinite(value))
        return yString::Trim(QString::fromUtf8(raw));
    const TyExcelStyle &style = shared.Style(Cell.Style);
    // Numbers as workbooks write them are at their shortest: under General
    // one that fits its eleven characters shows as written.
    // The text the cell shows, made only where it is the answer.
    auto text = [&] {
        // The tests for length and exponent leave longer numbers, and ones like "1E5", to
        // Display(), which applies the format.
        return style.Code == u"G" && style.Format == u"General" && raw.size() <= 11 && !raw.contains('E') &&
                       !raw.contains('e')
                   ? QString::fromLatin1(raw)
                   : yString::Trim(style.Shown->Display(value));
    };
    const QString &code = style.Code;
    switch (code.isEmpty() ? u'G' : code.front().unicode()) {
    case u',':
    case u'C':
        return ExcelFixed(value, code);
    case u'F':
        // The code F0 does not prove that the format is "0". Only that very format gets plain
        // digits here; another with this code is shown as it says.
        if (code != u"F0")
            return ExcelFixed(value, code);
        return style.Format == u"0" ? ExcelFixed(value, code) : text();
    case u'D':
        if (style.Date) {
            TyDateTime dateTime = 0;
            // A number with no date, such as -1, or 60 in the 1900 system, falls back to the shown
            // text.
            return ExcelSerialToDateTime(value, shared.Date1904, dateTime) ? FormatXMLDateTime(dateTime) : text();
        }
        return value >= 0 ? FormatXMLTime(value) : text();
    default:
        return text();
    }
}

} // namespace

// Makes the texts of the whole row at once, so the row needs neither sheet nor workbook
// afterwards. Places without a cell stay empty, and a row number outside the sheet gives a row of
// empty texts.
CyExcelWorksheetRow::CyExcelWorksheetRow(const std::shared_ptr<const TyExcelSheet> &Sheet, int32_t Row,
                                         int32_t ColumnCount)
    : _Cells(size_t(std::max(ColumnCount, 0))) {
    if (Row < 0 || Row >= Sheet->Rows)
        return;
    for (qsizetype i = Sheet->RowStart[size_t(Row)]; i < Sheet->RowStart[size_t(Row) + 1]; ++i) {
        const TyExcelCell &cell = Sheet->Cells[size_t(i)];
        if (cell.Column < ColumnCount)
            _Cells[size_t(cell.Column)] = ExcelCellText(*Sheet, cell);
    }
}

QString CyExcelWorksheetRow::getCells(int32_t Column) {
    return Column >= 0 && size_t(Column) < _Cells.size() ? _Cells[size_t(Column)] : QString();
}

// Takes the name and a share of the book but reads no cells yet. Index is used unchecked, so it
// must be a place in Book->Sheets.
CyExcelWorksheet::CyExcelWorksheet(const std::shared_ptr<TyExcelBook> &Book, size_t Index)
    : _Book(Book), _Index(Index), _WorksheetName(Book->Sheets[Index].Name) {}

// Loads the cells once. If reading throws, _WorksheetCells stays null and the book is kept, so a
// further call tries again.
void CyExcelWorksheet::Read() {
    if (_WorksheetCells)
        return;
    _WorksheetCells = ExcelReadSheetAt(*_Book, _Index);
    _WorksheetColumnCount = _WorksheetCells->Columns;
    _WorksheetRowCount = _WorksheetCells->Rows;
    // The cells are all it needs now: the workbook's file may go.
    _Book.reset();
}

const std::shared_ptr<const TyExcelSheet> &CyExcelWorksheet::Cells() {
    try {
        Read();
    } catch (const std::exception &) {
        // Asked by index, as the dialogs list worksheets: one that cannot be
        // read has no cells.
        auto empty = std::make_shared<TyExcelSheet>();
        ExcelIndexRows(*empty);
        // Kept as the answer, so a failed reading is not repeated at the next question.
        _WorksheetCells = std::move(empty);
        _Book.reset();
    }
    return _WorksheetCells;
}

int32_t CyExcelWorksheet::getRowCount() {
    Cells();
    return _WorksheetRowCount;
}

int32_t CyExcelWorksheet::getColumnCount() {
    Cells();
    return _WorksheetColumnCount;
}

// Each call makes a new row with all its texts, so a caller that wants several columns should hold
// on to the row.
Ref<IyExcelWorksheetRow> CyExcelWorksheet::getRows(int32_t Row) {
    return New<CyExcelWorksheetRow>(Cells(), Row, getColumnCount());
}

// Takes the first sheet whose name matches in any letter case. Read() is called at once so that a
// damaged sheet throws here; the same sheet taken through getWorksheets() would appear empty.
Ref<IyExcelWorksheet> CyExcelWorksheets::OpenWorksheet(const QString &Name) {
    for (size_t i = 0; i < _Worksheets->Sheets.size(); ++i) {
        if (_Worksheets->Sheets[i].Name.compare(Name, Qt::CaseInsensitive) == 0) {
            const Ref<CyExcelWorksheet> sheet = New<CyExcelWorksheet>(_Worksheets, i);
            sheet->Read();
            return sheet;
        }
    }
    throw QuintleException(SExcelWorksheetMissing, {Name});
}

int32_t CyExcelWorksheets::getCount() { return int32_t(_Worksheets->Sheets.size()); }

Ref<IyExcelWorksheet> CyExcelWorksheets::getWorksheets(int32_t Index) {
    if (Index < 0 || Index >= getCount())
        return New<CyExcelWorksheetNIL>();
    return New<CyExcelWorksheet>(_Worksheets, size_t(Index));
}

// A file that cannot be opened as a workbook throws out of the constructor. The book is shared, so
// a worksheet not yet read keeps it alive after the workbook is released.
CyExcelWorkbook::CyExcelWorkbook(const Ref<IyURL> &URL) : _Workbook(std::make_shared<TyExcelBook>()) {
    ExcelOpenBook(*_Workbook, URL);
}

// The object is made on the first call and never freed, so it stays usable while static objects
// are destroyed at the program's end.
Ref<IyExcel> Excel() {
    static const Ref<IyExcel> *excel = new Ref<IyExcel>(New<CyExcel>());
    return *excel;
}

bool IsExcelInstalled() { return true; }

// Returns the caps that held before, so that a caller can put them back afterwards.
TyExcelSizeCaps SetExcelSizeCaps(const TyExcelSizeCaps &Caps) { return std::exchange(ExcelCaps(), Caps); }
