/*
 * Serves lists of strings through the table interfaces, making a new row object with its own cells
 * at each request.
 */
#pragma once
// A table of given cell texts, for tests of what reads tables.

#include "Dialogs/Table_y.h"
#include "IO/XMLEscaper_y.h"

#include <QStringList>

class TestTextTableRow : public CyObject, public virtual IyTableRow {
public:
    explicit TestTextTableRow(QStringList Cells) : _Cells(std::move(Cells)) {}
    int32_t getColumnCount() override { return int32_t(_Cells.size()); }
    // A column past this row's end reads as empty text, so short rows need no padding.
    QString getCells(int32_t Column) override { return _Cells.value(Column); }
    QString getCellsXMLValueEscaped(int32_t Column) override {
        return CyXMLEscaper::EscapeAttributeValue(getCells(Column));
    }

private:
    QStringList _Cells;
};

class TestTextTable : public CyObject, public virtual IyTable {
public:
    explicit TestTextTable(QList<QStringList> Rows) : _Rows(std::move(Rows)) {}
    int32_t getRowCount() override { return int32_t(_Rows.size()); }
    int32_t getColumnCount() override {
        // Rows of 2, 3 and 1 cells give 3; no rows give 0.
        qsizetype widest = 0;
        for (const QStringList &row : _Rows)
            widest = std::max(widest, row.size());
        return int32_t(widest);
    }
    // Row counts from 0 and must be below getRowCount(), since at() requires a valid index.
    Ref<IyTableRow> getRows(int32_t Row) override { return New<TestTextTableRow>(_Rows.at(Row)); }

private:
    QList<QStringList> _Rows;
};
