#pragma once
// Workbooks read by a reader of our own (.xlsx: a ZIP archive of XML parts)
// or by libfreexl (.xls, the older binary kind): worksheets by index or by
// name, a worksheet's used extent, and the cells of a row as the texts table
// import wants: numbers with "." and as many decimals as their format says,
// dates and times in XML Schema form, everything else as the cell shows it.
// The .xls reader knows no number formats: its numbers show as General.

#include "Collections/Quintle_y.h"
#include "IO/URL_y.h"

#include <memory>
#include <vector>

class IyExcelWorksheetRow : public virtual IyObject {
public:
    virtual int32_t getColumnCount() = 0;
    // 0-based; a column outside the row gives the empty string.
    virtual QString getCells(int32_t Column) = 0;
};

class IyExcelWorksheet : public virtual IyObject {
public:
    virtual QString getName() = 0;
    // The last used row and column, counted from row 1 and column A.
    virtual int32_t getRowCount() = 0;
    virtual int32_t getColumnCount() = 0;
    // 0-based; each call computes the row's texts anew.
    virtual Ref<IyExcelWorksheetRow> getRows(int32_t Row) = 0;
};

class IyExcelWorksheets : public virtual IyObject {
public:
    // Letter case ignored; a name the workbook lacks raises
    // "<Name>\r\n\r\nCannot open the worksheet.".
    virtual Ref<IyExcelWorksheet> OpenWorksheet(const QString &Name) = 0;
    virtual int32_t getCount() = 0;
    // 0-based; any failure gives the null worksheet.
    virtual Ref<IyExcelWorksheet> getWorksheets(int32_t Index) = 0;
};

class IyExcelWorkbook : public virtual IyObject {
public:
    virtual Ref<IyExcelWorksheets> getWorksheets() = 0;
};

class IyExcel : public virtual IyObject {
public:
    // Reads the workbook's list of worksheets now; a file that is no readable
    // workbook raises with the reason.
    virtual Ref<IyExcelWorkbook> OpenWorkbook(const Ref<IyURL> &URL) = 0;
};

class CyExcelWorksheetRowNIL : public CyObject, public virtual IyExcelWorksheetRow {
public:
    int32_t getColumnCount() override { return 0; }
    QString getCells(int32_t) override { return {}; }
};

class CyExcelWorksheetNIL : public CyObject, public virtual IyExcelWorksheet {
public:
    QString getName() override { return {}; }
    int32_t getRowCount() override { return 0; }
    int32_t getColumnCount() override { return 0; }
    Ref<IyExcelWorksheetRow> getRows(int32_t) override { return New<CyExcelWorksheetRowNIL>(); }
};

struct TyExcelBook;
struct TyExcelSheet;

class CyExcelWorksheetRow : public CyObject, public virtual IyExcelWorksheetRow {
public:
    // The texts of every cell of the row, computed now.
    CyExcelWorksheetRow(const std::shared_ptr<const TyExcelSheet> &Sheet, int32_t Row, int32_t ColumnCount);
    int32_t getColumnCount() override { return int32_t(_Cells.size()); }
    QString getCells(int32_t Column) override;

private:
    std::vector<QString> _Cells;
};

class CyExcelWorksheet : public CyObject, public virtual IyExcelWorksheet {
public:
    // The workbook's worksheet at that index, named at once; its cells are
    // read when first asked for (a list of names reads no sheet), and their
    // texts are made row by row.
    CyExcelWorksheet(const std::shared_ptr<TyExcelBook> &Book, size_t Index);
    QString getName() override { return _WorksheetName; }
    int32_t getRowCount() override;
    int32_t getColumnCount() override;
    Ref<IyExcelWorksheetRow> getRows(int32_t Row) override;
    // Reads the cells now, raising when they cannot be read.
    void Read();

private:
    // Reads the cells once; a sheet that cannot be read is empty.
    const std::shared_ptr<const TyExcelSheet> &Cells();

    std::shared_ptr<TyExcelBook> _Book;
    size_t _Index;
    std::shared_ptr<const TyExcelSheet> _WorksheetCells;
    QString _WorksheetName;
    int32_t _WorksheetColumnCount = 0;
    int32_t _WorksheetRowCount = 0;
};

class CyExcelWorksheets : public CyObject, public virtual IyExcelWorksheets {
public:
    explicit CyExcelWorksheets(const std::shared_ptr<TyExcelBook> &Book) : _Worksheets(Book) {}
    Ref<IyExcelWorksheet> OpenWorksheet(const QString &Name) override;
    int32_t getCount() override;
    Ref<IyExcelWorksheet> getWorksheets(int32_t Index) override;

private:
    std::shared_ptr<TyExcelBook> _Worksheets;
};

class CyExcelWorkbook : public CyObject, public virtual IyExcelWorkbook {
public:
    explicit CyExcelWorkbook(const Ref<IyURL> &URL);
    Ref<IyExcelWorksheets> getWorksheets() override { return New<CyExcelWorksheets>(_Workbook); }

private:
    std::shared_ptr<TyExcelBook> _Workbook;
};

class CyExcel : public CyObject, public virtual IyExcel {
public:
    Ref<IyExcelWorkbook> OpenWorkbook(const Ref<IyURL> &URL) override { return New<CyExcelWorkbook>(URL); }
};

// The process-wide reader.
Ref<IyExcel> Excel();
// The reader is part of the program, so workbooks can always be converted.
bool IsExcelInstalled();

// How much a workbook may take: the file, one part unpacked, and all parts
// read unpacked together, as the archive declares them. Past any of them the
// workbook is refused before the part is unpacked.
struct TyExcelSizeCaps {
    Int64 File = Int64(1) << 30;
    Int64 Part = Int64(1) << 30;
    Int64 Total = Int64(2) << 30;
};
// Tests only: other caps than the program's; returns the previous ones.
TyExcelSizeCaps SetExcelSizeCaps(const TyExcelSizeCaps &Caps);

// The letters of a 1-based column number: 1 A, 27 AA, 703 AAA.
QString ColumnLetters(int32_t Column);
// The kind of a number format as a letter and its decimals, with "-" when
// negative numbers are coloured and "()" when positive ones are bracketed:
// "G" (general, text, fractions), "F2", ",0", "C2-", "P0", "S2", "D4".
QString ExcelCellFormatCode(const QString &NumberFormat);
// A number as the format shows it, "." being the decimal point.
QString ExcelDisplayText(double Value, const QString &NumberFormat);

// A number format read once, to show many numbers.
class TyExcelNumberFormat {
public:
    explicit TyExcelNumberFormat(const QString &NumberFormat);
    QString getCode() const { return _Code; }
    QString Display(double Value) const;
    struct TySections;

private:
    std::shared_ptr<const TySections> _Sections;
    QString _Code;
};
