#pragma once
// The table model every table source (CSV file, worksheet) implements, and the
// writer that turns a table into XML text through a template: {repeat} …
// {endrepeat} blocks are written once per data row, {script} … {endscript}
// blocks are evaluated, and $header_N, $column_N (XML-escaped), their
// _unescaped forms, $index and $(index) are replaced.

#include "Collections/Fast/FastAssoc_y.h"
#include "Collections/Fast/FastList_y.h"
#include "IO/TextOutputStream_y.h"

#include <functional>
#include <vector>

class IyTableRow : public virtual IyObject {
public:
    virtual int32_t getColumnCount() = 0;
    // 0-based; a column the row lacks gives the empty string.
    virtual QString getCells(int32_t Column) = 0;
    virtual QString getCellsXMLValueEscaped(int32_t Column) = 0;
};

// A row may point into storage of its table: use it only while the table is held.
class IyTable : public virtual IyObject {
public:
    virtual int32_t getRowCount() = 0;
    // The cells of the widest row.
    virtual int32_t getColumnCount() = 0;
    // 0 <= Row < getRowCount().
    virtual Ref<IyTableRow> getRows(int32_t Row) = 0;
};

// A table that can give a cell as a view into its own text, which spares
// the writer a copy of every cell. False when the cell must be made (the
// caller then asks the row); the view lives as long as the table.
class IyTableCellViews : public virtual IyObject {
public:
    virtual bool GetCellView(int32_t Row, int32_t Column, QStringView &Cell) = 0;
};

class CyTableRowNIL : public CyObject, public virtual IyTableRow {
public:
    int32_t getColumnCount() override { return 0; }
    QString getCells(int32_t) override { return {}; }
    QString getCellsXMLValueEscaped(int32_t) override { return {}; }
};

// "No table": no rows, no columns.
class CyTableNIL : public CyObject, public virtual IyTable {
public:
    int32_t getRowCount() override { return 0; }
    int32_t getColumnCount() override { return 0; }
    Ref<IyTableRow> getRows(int32_t) override { return New<CyTableRowNIL>(); }
};

class IyTableWriter : public virtual IyObject {
public:
    virtual void WriteToTextOutputStream(const Ref<IyTextOutputStream> &TextOutputStream) = 0;
    virtual void WriteToXML(QString &XML) = 0;
    // Replaces each complete {script} … {endscript} block by its result.
    virtual QString EvalJavaScript(const QString &Expression, const Ref<IyFastStringAssoc> &Variables) = 0;
    // Even parts are written once, odd parts once per data row; false for an
    // odd number of block boundaries. Replaces the template by its text
    // without comment lines, every line ending in CR LF.
    virtual bool SplitTemplate(Ref<IyFastStringList> &Parts) = 0;
    virtual int32_t getActualRowCount() = 0;
    virtual QString getHeaders(int32_t Column) = 0;
    virtual QString getHeadersXMLValueEscaped(int32_t Column) = 0;
    virtual int32_t getRowContainingHeaders() = 0;
    virtual void setRowContainingHeaders(int32_t RowContainingHeaders) = 0;
    virtual int32_t getRowCount() = 0;
    virtual int32_t getRowDataStarts() = 0;
    virtual void setRowDataStarts(int32_t RowDataStarts) = 0;
    virtual int32_t getRowDataEnds() = 0;
    virtual void setRowDataEnds(int32_t RowDataEnds) = 0;
    virtual QString getTemplate() = 0;
    virtual void setTemplate(const QString &Template) = 0;
    virtual int32_t getMaxRowCount() = 0;
    virtual void setMaxRowCount(int32_t MaxRowCount) = 0;
};

class CyTableWriter : public CyObject, public virtual IyTableWriter {
public:
    explicit CyTableWriter(const Ref<IyTable> &Table);

    void WriteToTextOutputStream(const Ref<IyTextOutputStream> &TextOutputStream) override;
    void WriteToXML(QString &XML) override;
    QString EvalJavaScript(const QString &Expression, const Ref<IyFastStringAssoc> &Variables) override;
    bool SplitTemplate(Ref<IyFastStringList> &Parts) override;
    int32_t getActualRowCount() override;
    QString getHeaders(int32_t Column) override;
    QString getHeadersXMLValueEscaped(int32_t Column) override;
    int32_t getRowContainingHeaders() override { return _RowContainingHeaders; }
    void setRowContainingHeaders(int32_t RowContainingHeaders) override;
    int32_t getRowCount() override { return _Table->getRowCount(); }
    int32_t getRowDataStarts() override { return _RowDataStarts; }
    void setRowDataStarts(int32_t RowDataStarts) override;
    int32_t getRowDataEnds() override { return _RowDataEnds; }
    void setRowDataEnds(int32_t RowDataEnds) override;
    QString getTemplate() override { return _Template; }
    void setTemplate(const QString &Template) override { _Template = Template; }
    int32_t getMaxRowCount() override { return _MaxRowCount; }
    void setMaxRowCount(int32_t MaxRowCount) override { _MaxRowCount = MaxRowCount; }

private:
    // Writes into Buffer; with Flush, hands Buffer on whenever it grows
    // large and at the end, so a big table needs no one string.
    void Write(QString &Buffer, const std::function<void(const QString &)> &Flush);
    // The values of one write: headers once, a row's cells when first used,
    // as views into the table's text where it gives them.
    struct TyValues {
        std::vector<QString> Headers, HeadersEscaped;
        IyTableCellViews *Views = nullptr;
        int32_t RowIndex = -1;
        Ref<IyTableRow> Row;
        std::vector<QString> Cells, CellsEscaped;
        std::vector<QStringView> RawViews;
        std::vector<qsizetype> EscapedLengths; // -1: CellsEscaped holds the text
        std::vector<uint8_t> Have;             // bit 0: the raw cell, bit 1: the escaped one
        const Ref<IyTableRow> &GetRow(const Ref<IyTable> &Table);
    };
    // A text cut at its variables: the literal text before each, then the
    // variable (none after the last literal).
    enum class TyVariable : uint8_t { vNone, vHeader, vHeaderEscaped, vColumn, vColumnEscaped, vIndex };
    struct TySegment {
        qsizetype From, Length;
        TyVariable Variable;
        int32_t Column;
    };
    // Column and index variables only in per-row text.
    std::vector<TySegment> Compile(const QString &Text, bool PerRow);
    // A cut text with the header values, which stay the same for a whole
    // write, put into its literal text: a row then copies fewer pieces.
    struct TyPlan {
        QString Text;
        std::vector<TySegment> Segments;
    };
    static TyPlan Plan(const QString &Text, const std::vector<TySegment> &Segments, const TyValues &Values);
    void Expand(const QString &Text, const std::vector<TySegment> &Segments, TyValues &Values, int32_t Index,
                QString &Out);

    // A value of a text being expanded; escaped while copied when Escape.
    struct TyPiece {
        QStringView Value;
        bool Escape;
    };
    std::vector<TyPiece> _Pieces;
    Ref<IyTable> _Table;
    int32_t _MaxRowCount = -1;
    int32_t _RowContainingHeaders = -1;
    Ref<IyTableRow> _RowContainingHeadersRow;
    int32_t _RowDataStarts = 0;
    int32_t _RowDataEnds = -1;
    QString _Template;
};

struct CyTableTemplateCreator {
    // The template offered for a new scenario: one item element per row,
    // an attribute and a child element per column.
    static QString CreateTableTemplate(const Ref<IyTable> &Table);
};

class IyParameters;

// The writer a CSV or workbook scenario asks for: over the empty table
// without a scenario, else over the table MakeTable opens, holding the
// scenario's rows (within that table) and its template.
template <class TScenario, class TMakeTable>
Ref<IyTableWriter> CreateScenarioTableWriter(const Ref<TScenario> &Scenario, int32_t MaxRowCount,
                                             TMakeTable MakeTable) {
    if (!Scenario)
        return New<CyTableWriter>(New<CyTableNIL>());
    const Ref<IyTableWriter> writer = New<CyTableWriter>(MakeTable());
    writer->setMaxRowCount(MaxRowCount);
    writer->setRowContainingHeaders(Scenario->getRowContainingHeaders());
    writer->setRowDataStarts(Scenario->getRowDataStarts());
    writer->setRowDataEnds(Scenario->getRowDataEnds());
    writer->setTemplate(Scenario->getTemplate());
    return writer;
}

// The parameters of a conversion's new document: everything the writer makes
// of its table, as the one parameter "XML".
Ref<IyParameters> CreateXMLParametersFromTableWriter(const Ref<IyTableWriter> &Writer);
