/*
 * Supplies the table import tests with workbook input and with a reader for the text that comes
 * out. XlsxWorkbookParts turns sheets, strings and formats into named XML parts, XlsxArchive packs
 * such parts into zip bytes, and XlsxFile stores bytes in a temporary directory and hands back a
 * URL to them. The parts travel as a plain vector, so a test can change, add or drop one before
 * packing. TableImportBlobText stands at the other end and decodes a blob for comparison.
 */
#pragma once
// Helpers of the table import tests: the text a conversion hands over, and
// small .xlsx workbooks written part by part.

#include "IO/Blob_y.h"
#include "IO/PathOrURL_y.h"
#include "Remote/Chilkat_y.h"

#include <QFile>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace testsupport {

// The blob's bytes read as UTF-16LE.
inline QString TableImportBlobText(const Ref<IyBlob> &Blob) {
    const Ref<IyInputStream> input = Blob->CreateInputStream();
    QByteArray bytes;
    char buffer[4096];
    // A read may give fewer bytes than asked for, so the loop goes on until one returns zero or a
    // negative count.
    for (Int64 n; (n = input->Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, qsizetype(n));
    // The length counts 16-bit units, so an odd last byte is dropped: 7 bytes give 3 characters.
    // QString copies them, and bytes may go away. A byte order mark would stay in the text.
    return QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
}

using XlsxParts = std::vector<std::pair<QString, QByteArray>>;

inline QByteArray XlsxArchive(const XlsxParts &Parts) {
    TyZipArchiveWriter writer;
    for (const auto &[name, data] : Parts)
        writer.Add(name, data, ZipDosDateNow());
    return writer.Finish();
}

struct XlsxSheet {
    // Goes into an XML attribute as it is, so a name with an ampersand or a quote must come
    // already escaped.
    QString Name;
    QByteArray Rows; // the content of sheetData
};

// A workbook of the sheets (and one chart sheet when asked), shared strings
// (plain texts, or the XML of an item when they start with "<") and custom number formats given as (id, code); CellXfs
// lists each cell style's number format id.
inline XlsxParts XlsxWorkbookParts(const std::vector<XlsxSheet> &Sheets, const QStringList &Strings = {},
                                   const std::vector<std::pair<int, QString>> &Formats = {},
                                   const std::vector<int> &CellXfs = {0}, bool Date1904 = false,
                                   bool ChartSheet = false) {
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    XlsxParts parts;
    parts.push_back({QStringLiteral("_rels/.rels"),
                     "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                     "relationships\"><Relationship Id=\"rId1\" Type=\"" +
                         rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"});
    QByteArray workbook = "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\"><workbookPr" +
                          (Date1904 ? " date1904=\"1\"" : "") + "/><sheets>";
    QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    int id = 1;
    for (const XlsxSheet &sheet : Sheets) {
        // One number ties the three places together: the second sheet gets sheetId 2, relationship
        // rId2 and the part worksheets/sheet2.xml.
        const QByteArray n = QByteArray::number(id++);
        workbook += "<sheet name=\"" + sheet.Name.toUtf8() + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet" + n +
                ".xml\"/>";
        parts.push_back({QStringLiteral("xl/worksheets/sheet%1.xml").arg(QString::fromUtf8(n)),
                         "<worksheet xmlns=\"" + main + "\"><sheetData>" + sheet.Rows + "</sheetData></worksheet>"});
    }
    if (ChartSheet) {
        // The fixed number 99 keeps clear of the worksheets as long as there are fewer than 99 of
        // them. The chart sheet is listed after them.
        workbook += "<sheet name=\"Chart\" sheetId=\"99\" r:id=\"rId99\"/>";
        rels += "<Relationship Id=\"rId99\" Type=\"" + rel + "/chartsheet\" Target=\"chartsheets/sheet1.xml\"/>";
        parts.push_back({QStringLiteral("xl/chartsheets/sheet1.xml"), "<chartsheet xmlns=\"" + main + "\"/>"});
    }
    workbook += "</sheets></workbook>";
    rels += "<Relationship Id=\"rIdS\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    // This target starts at the package root while the others are relative to xl/, so a reader has
    // to resolve both forms.
    rels += "<Relationship Id=\"rIdT\" Type=\"" + rel + "/styles\" Target=\"/xl/styles.xml\"/></Relationships>";
    QByteArray strings = "<sst xmlns=\"" + main + "\">";
    // An item's place in the list is the index by which cells refer to it. Plain text that itself
    // begins with a less-than sign has to be passed as item XML.
    for (const QString &text : Strings)
        strings += text.startsWith(u'<') ? "<si>" + text.toUtf8() + "</si>"
                                         : "<si><t>" + text.toHtmlEscaped().toUtf8() + "</t></si>";
    strings += "</sst>";
    QByteArray styles = "<styleSheet xmlns=\"" + main + "\"><numFmts>";
    for (const auto &[formatId, code] : Formats)
        styles += "<numFmt numFmtId=\"" + QByteArray::number(formatId) + "\" formatCode=\"" +
                  code.toHtmlEscaped().toUtf8() + "\"/>";
    // The format 3 in cellStyleXfs is no cell's own: a cell's style index counts within cellXfs,
    // and a reader that takes the wrong list gets a wrong format.
    styles += "</numFmts><cellStyleXfs><xf numFmtId=\"3\"/></cellStyleXfs><cellXfs>";
    for (const int formatId : CellXfs)
        styles += "<xf numFmtId=\"" + QByteArray::number(formatId) + "\"/>";
    // A conditional style's format under a custom format's number, which
    // cells never use.
    styles += "</cellXfs><dxfs><dxf><numFmt numFmtId=\"165\" formatCode=\"0.0\"/></dxf></dxfs></styleSheet>";
    parts.push_back({QStringLiteral("xl/workbook.xml"), workbook});
    parts.push_back({QStringLiteral("xl/_rels/workbook.xml.rels"), rels});
    parts.push_back({QStringLiteral("xl/sharedStrings.xml"), strings});
    parts.push_back({QStringLiteral("xl/styles.xml"), styles});
    return parts;
}

// Returns null when the file can't be opened or takes fewer bytes than given. The file lives no
// longer than Dir, which must outlast the use of the URL.
inline Ref<IyURL> XlsxFile(const QTemporaryDir &Dir, const QString &Name, const QByteArray &Bytes) {
    QFile file(Dir.filePath(Name));
    if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size())
        return nullptr;
    // Closing flushes QFile's buffer, so whoever opens the path next finds the bytes on disk.
    file.close();
    return PathOrURLToIyURL(file.fileName());
}

} // namespace testsupport
