#pragma once
// A worksheet of a workbook as a table.

#include "Dialogs/Excel_y.h"
#include "Dialogs/Table_y.h"

class CyTableRowExcel : public CyObject, public virtual IyTableRow {
public:
    explicit CyTableRowExcel(const Ref<IyExcelWorksheetRow> &Row) : _ExcelWorksheetRow(Row) {}
    int32_t getColumnCount() override { return _ExcelWorksheetRow->getColumnCount(); }
    QString getCells(int32_t Column) override { return _ExcelWorksheetRow->getCells(Column); }
    QString getCellsXMLValueEscaped(int32_t Column) override;

private:
    Ref<IyExcelWorksheetRow> _ExcelWorksheetRow;
};

class CyTableExcel : public CyObject, public virtual IyTable {
public:
    // Opens the worksheet now. With MustBeValid a workbook that cannot be
    // read raises "<URL>\r\n\r\nCannot open the file." (the reason inside)
    // and a missing worksheet "<Name>\r\n\r\nCannot open the worksheet.";
    // without, either gives an empty table.
    CyTableExcel(const Ref<IyURL> &URL, const QString &Worksheet, bool MustBeValid);
    int32_t getRowCount() override { return _ExcelWorksheet ? _ExcelWorksheet->getRowCount() : 0; }
    int32_t getColumnCount() override { return _ExcelWorksheet ? _ExcelWorksheet->getColumnCount() : 0; }
    Ref<IyTableRow> getRows(int32_t Row) override;

private:
    Ref<IyExcelWorksheet> _ExcelWorksheet;
};
