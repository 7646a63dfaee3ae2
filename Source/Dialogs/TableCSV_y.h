#pragma once
// A CSV file as a table: read and decoded once, scanned once into cell
// positions; cells are cut out, trimmed and unquoted when asked for.

#include "Dialogs/Table_y.h"
#include "IO/Encoding_y.h"
#include "IO/URL_y.h"

#include <memory>
#include <vector>

class CyTableCSV : public CyObject, public virtual IyTable, public virtual IyTableCellViews {
public:
    // Reads the file now. A file that cannot be opened, decoded or read
    // raises "<URL>\r\n\r\nCannot open the file." with MustBeValid, and
    // gives an empty table without.
    CyTableCSV(const Ref<IyURL> &URL, QChar Delimiter, const Ref<IyEncoding> &Encoding, bool MustBeValid);
    // Scans text that is already decoded.
    CyTableCSV(const QString &Text, QChar Delimiter);

    int32_t getRowCount() override;
    int32_t getColumnCount() override;
    Ref<IyTableRow> getRows(int32_t Row) override;
    bool GetCellView(int32_t Row, int32_t Column, QStringView &Cell) override;

    // The cells: each row's first cell index in Cells, positions into Text.
    // Rows share it, so a row outlives nothing it needs.
    struct TyCell {
        qsizetype Head;
        qsizetype Tail : 63;
        bool Quoted : 1; // the scan met a double quote in it
    };
    struct TyCells {
        QString Text;
        std::vector<qsizetype> RowFirstCell; // one more entry than rows
        std::vector<TyCell> Cells;
        int32_t ColumnCount = 0;
    };

private:
    void Scan(QString Text, QChar Delimiter);
    std::shared_ptr<TyCells> _Cells;
};
