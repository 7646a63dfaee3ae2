#include "Dialogs/TableCSV_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/BOMDetector_y.h"
#include "IO/FileSystem_y.h"
#include "IO/InputStreamDecoder_y.h"
#include "IO/URLGUI_y.h"
#include "IO/XMLEscaper_y.h"

static const ResourceString SCSVCannotOpen("TableCSV_y", "%1\r\n\r\nCannot open the file.");

namespace {
// The cell's text in the file: trimmed of spaces and tabs, then of one
// quote at each end; doubled quotes inside are still doubled.
QStringView CSVCellText(const CyTableCSV::TyCells &Cells, qsizetype Cell) {
    QStringView cell = QStringView(Cells.Text).mid(Cells.Heads[Cell], Cells.Tails[Cell] - Cells.Heads[Cell]);
    while (!cell.isEmpty() && (cell.front() == u' ' || cell.front() == u'\t'))
        cell = cell.mid(1);
    while (!cell.isEmpty() && (cell.back() == u' ' || cell.back() == u'\t'))
        cell.chop(1);
    if (cell.startsWith(u'"'))
        cell = cell.mid(1);
    if (cell.endsWith(u'"'))
        cell.chop(1);
    return cell;
}

class CyTableRowCSV : public CyObject, public virtual IyTableRow {
public:
    CyTableRowCSV(std::shared_ptr<const CyTableCSV::TyCells> Cells, int32_t Row)
        : _Cells(std::move(Cells)), _First(_Cells->RowFirstCell[Row]),
          _Count(int32_t(_Cells->RowFirstCell[Row + 1] - _First)) {}
    int32_t getColumnCount() override { return _Cells->ColumnCount; }
    QString getCells(int32_t Column) override {
        if (Column < 0 || Column >= _Count)
            return {};
        const QStringView cell = CSVCellText(*_Cells, _First + Column);
        QString text = cell.toString();
        if (cell.contains(u'"'))
            text.replace(QLatin1String("\"\""), QLatin1String("\""));
        return text;
    }
    QString getCellsXMLValueEscaped(int32_t Column) override {
        return CyXMLEscaper::EscapeAttributeValue(getCells(Column));
    }

private:
    std::shared_ptr<const CyTableCSV::TyCells> _Cells;
    qsizetype _First;
    int32_t _Count;
};
} // namespace

CyTableCSV::CyTableCSV(const Ref<IyURL> &URL, QChar Delimiter, const Ref<IyEncoding> &Encoding, bool MustBeValid) {
    QString text;
    try {
        const Ref<IyBufferedInputStream> input = FileSystems()->OpenBufferedInputStream(URL);
        // The mark is skipped, but the scenario's encoding decodes the text.
        CyBOMDetector::RewindAndSkipBOM(input);
        CyInputStreamDecoder decoder(Encoding, input, TyUTF8InputStreamDecoderSize::sLarge,
                                     New<CyUTF8ToCharErrorHandler>(TyBehavior::dbDontAsk));
        std::vector<char16_t> buffer(1 << 16);
        for (;;) {
            const Int64 read = decoder.Read(buffer.data(), Int64(buffer.size() * 2));
            if (read <= 0)
                break;
            text.append(reinterpret_cast<const QChar *>(buffer.data()), qsizetype(read / 2));
        }
    } catch (const std::exception &E) {
        if (MustBeValid)
            throw QuintleException(SCSVCannotOpen.get().arg(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL)), E);
        text.clear();
    }
    Scan(std::move(text), Delimiter);
}

CyTableCSV::CyTableCSV(const QString &Text, QChar Delimiter) { Scan(Text, Delimiter); }

void CyTableCSV::Scan(QString Text, QChar Delimiter) {
    auto cells = std::make_shared<TyCells>();
    // No XML document can hold U+0000, so it is dropped here.
    Text.remove(QChar(u'\0'));
    cells->Text = std::move(Text);
    const QChar *p = cells->Text.constData();
    const qsizetype size = cells->Text.size();
    cells->RowFirstCell.push_back(0);
    qsizetype head = 0;
    const auto endCell = [&](qsizetype Tail) {
        cells->Heads.push_back(head);
        cells->Tails.push_back(Tail);
    };
    const auto endRow = [&] { cells->RowFirstCell.push_back(qsizetype(cells->Heads.size())); };
    qsizetype i = 0;
    while (i < size) {
        const QChar c = p[i];
        if (c == Delimiter) {
            endCell(i);
            head = ++i;
        } else if (c == u'\n') {
            endCell(i);
            endRow();
            head = ++i;
        } else if (c == u'\r') {
            endCell(i);
            endRow();
            ++i;
            if (i < size && p[i] == u'\n')
                ++i;
            head = i;
        } else if (c == u'"') {
            ++i;
            for (;;) {
                while (i < size && p[i] != u'"')
                    ++i;
                if (i >= size)
                    break;
                if (i + 1 < size && p[i + 1] == u'"') {
                    i += 2;
                    continue;
                }
                ++i; // the closing quote
                break;
            }
        } else
            ++i;
    }
    endCell(size);
    endRow();
    // Line breaks and empty lines at the end give no rows.
    while (cells->RowFirstCell.size() > 1) {
        const qsizetype first = cells->RowFirstCell[cells->RowFirstCell.size() - 2];
        const qsizetype count = cells->RowFirstCell.back() - first;
        if (count != 1 || cells->Heads[first] != cells->Tails[first])
            break;
        cells->RowFirstCell.pop_back();
        cells->Heads.pop_back();
        cells->Tails.pop_back();
    }
    for (size_t r = 0; r + 1 < cells->RowFirstCell.size(); ++r)
        cells->ColumnCount = std::max(cells->ColumnCount, int32_t(cells->RowFirstCell[r + 1] - cells->RowFirstCell[r]));
    _Cells = std::move(cells);
}

int32_t CyTableCSV::getRowCount() { return int32_t(_Cells->RowFirstCell.size() - 1); }
int32_t CyTableCSV::getColumnCount() { return _Cells->ColumnCount; }
Ref<IyTableRow> CyTableCSV::getRows(int32_t Row) { return New<CyTableRowCSV>(_Cells, Row); }

bool CyTableCSV::GetCellView(int32_t Row, int32_t Column, QStringView &Cell) {
    const qsizetype first = _Cells->RowFirstCell[size_t(Row)];
    if (Column < 0 || Column >= _Cells->RowFirstCell[size_t(Row) + 1] - first) {
        Cell = QStringView();
        return true;
    }
    Cell = CSVCellText(*_Cells, first + Column);
    // Doubled quotes are made single in a copy. Cells are short: a plain
    // loop costs less than a call.
    for (const QChar c : Cell)
        if (c == u'"')
            return false;
    return true;
}
