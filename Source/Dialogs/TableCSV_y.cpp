#include "Dialogs/TableCSV_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/BOMDetector_y.h"
#include "IO/FileSystem_y.h"
#include "IO/InputStreamDecoder_y.h"
#include "IO/MemoryFixed_y.h"
#include "IO/URLGUI_y.h"
#include "IO/XMLEscaper_y.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static const ResourceString SCSVCannotOpen("TableCSV_y", "%1\r\n\r\nCannot open the file.");

namespace {
// The cell's text in the file: trimmed of spaces and tabs, then of one
// quote at each end; doubled quotes inside are still doubled.
QStringView CSVCellText(const CyTableCSV::TyCells &Cells, qsizetype Cell) {
    const CyTableCSV::TyCell &at = Cells.Cells[size_t(Cell)];
    QStringView cell = QStringView(Cells.Text).mid(at.Head, at.Tail - at.Head);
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

// The first position from At on that holds one of the characters the scan
// stops at (all four, or the quote alone when A, B and C are quotes too), or
// Size. Most characters are none of them: eight are tested at a time.
qsizetype CSVNextStop(const char16_t *P, qsizetype At, qsizetype Size, char16_t A, char16_t B, char16_t C) {
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi16(short(A)), b = _mm_set1_epi16(short(B)), c = _mm_set1_epi16(short(C)),
                  q = _mm_set1_epi16(short(u'"'));
    for (; At + 8 <= Size; At += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P + At));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, a), _mm_cmpeq_epi16(v, b)),
                                         _mm_or_si128(_mm_cmpeq_epi16(v, c), _mm_cmpeq_epi16(v, q)));
        if (const int bits = _mm_movemask_epi8(hit))
            return At + (__builtin_ctz(unsigned(bits)) >> 1);
    }
#endif
    for (; At < Size; ++At) {
        const char16_t ch = P[At];
        if (ch == A || ch == B || ch == C || ch == u'"')
            break;
    }
    return At;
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
    const char16_t *p = reinterpret_cast<const char16_t *>(cells->Text.constData());
    const qsizetype size = cells->Text.size();
    const char16_t delimiter = Delimiter.unicode();
    // Cells are rarely shorter than this: room made once, not by doubling,
    // spares copying and touching the positions of a large file twice.
    cells->Cells.reserve(size_t(size / 8 + 1));
    cells->RowFirstCell.reserve(size_t(size / 64 + 2));
    AdviseLargePages(cells->Cells.data(), Int64(cells->Cells.capacity() * sizeof(TyCell)));
    cells->RowFirstCell.push_back(0);
    qsizetype head = 0;
    bool quoted = false;
    const auto endCell = [&](qsizetype Tail) {
        cells->Cells.push_back({head, Tail, quoted});
        quoted = false;
    };
    const auto endRow = [&] { cells->RowFirstCell.push_back(qsizetype(cells->Cells.size())); };
    qsizetype i = 0;
    for (;;) {
        i = CSVNextStop(p, i, size, delimiter, u'\n', u'\r');
        if (i >= size)
            break;
        const char16_t c = p[i];
        if (c == delimiter) {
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
        } else {
            // A quoted section: doubled quotes inside do not end it.
            quoted = true;
            ++i;
            for (;;) {
                i = CSVNextStop(p, i, size, u'"', u'"', u'"');
                if (i >= size)
                    break;
                if (i + 1 < size && p[i + 1] == u'"') {
                    i += 2;
                    continue;
                }
                ++i; // the closing quote
                break;
            }
        }
    }
    endCell(size);
    endRow();
    // Line breaks and empty lines at the end give no rows.
    while (cells->RowFirstCell.size() > 1) {
        const qsizetype first = cells->RowFirstCell[cells->RowFirstCell.size() - 2];
        const qsizetype count = cells->RowFirstCell.back() - first;
        const TyCell &cell = cells->Cells[size_t(first)];
        if (count != 1 || cell.Head != cell.Tail)
            break;
        cells->RowFirstCell.pop_back();
        cells->Cells.pop_back();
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
    // Doubled quotes are made single in a copy. Only a cell the scan met a
    // quote in can hold one; cells are short: a plain loop costs less than
    // a call.
    if (!_Cells->Cells[size_t(first + Column)].Quoted)
        return true;
    for (const QChar c : Cell)
        if (c == u'"')
            return false;
    return true;
}
