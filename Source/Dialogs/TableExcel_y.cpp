/*
 * Presents one worksheet as a table: the constructor opens the workbook, then the worksheet, and
 * either raises a failure or leaves the worksheet null, and later calls read through that
 * worksheet alone.
 */
#include "Dialogs/TableExcel_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/URLGUI_y.h"
#include "IO/XMLEscaper_y.h"

static const ResourceString SExcelCannotOpen("TableExcel_y", "%1\r\n\r\nCannot open the file.");

QString CyTableRowExcel::getCellsXMLValueEscaped(int32_t Column) {
    return CyXMLEscaper::EscapeAttributeValue(getCells(Column));
}

CyTableExcel::CyTableExcel(const Ref<IyURL> &URL, const QString &Worksheet, bool MustBeValid) {
    Ref<IyExcelWorkbook> workbook;
    try {
        workbook = Excel()->OpenWorkbook(URL);
    } catch (const std::exception &E) {
        if (MustBeValid)
            throw QuintleException(SExcelCannotOpen.get().arg(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL)), E);
        // _ExcelWorksheet stays null here, which the row count, the column count and getRows take
        // as the empty table.
        return;
    }
    try {
        _ExcelWorksheet = workbook->getWorksheets()->OpenWorksheet(Worksheet);
    } catch (const std::exception &) {
        if (MustBeValid)
            throw;
    }
    // The worksheet keeps what it read; the workbook's file is let go here.
}

Ref<IyTableRow> CyTableExcel::getRows(int32_t Row) {
    if (!_ExcelWorksheet)
        return New<CyTableRowNIL>();
    return New<CyTableRowExcel>(_ExcelWorksheet->getRows(Row));
}
