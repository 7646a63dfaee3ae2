/*
 * Turns a table into XML text through a template. Write drives the work: SplitTemplate cuts the
 * template into parts, alternately written once and repeated per data row, EvalJavaScript runs
 * script blocks, Compile cuts a part at its variables, Plan folds in the header values and Expand
 * appends the result to a buffer. The values of one write live in a TyValues whose row state Write
 * resets for each row. _Pieces is scratch space kept on the writer, and SplitTemplate rewrites the
 * stored template, so one writer must not run two writes at once.
 */
#include "Dialogs/Table_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/Blob_y.h"
#include "IO/MemoryFixed_y.h"
#include "IO/Parameters_y.h"
#include "IO/XMLEscaper_y.h"
#include "System/JavaScript_y.h"

#include <cstring>

// The only line break a template is split at: a lone LF does not end a line here, so a // behind
// one is not taken for a comment line.
static const QString TableCRLF = QStringLiteral("\r\n");

// A character no XML can hold fails the write with the place of its cell
// (row and column of the table, from 1), so the user can mend the source.
template <class F> static auto TableCellChecked(int32_t Row, int32_t Column, F &&Get) {
    try {
        return Get();
    } catch (const QuintleException &E) {
        // Row and Column count from 0 in the code and from 1 in the message: Row 4, Column 1 is
        // reported as row 5, column 2. Exceptions of other types pass through without a place.
        throw QuintleException(RESOURCE_STRING("Table_y", "Row %d, column %d: %s"),
                               {Row + 1, Column + 1, E.getMessageW()});
    }
}

CyTableWriter::CyTableWriter(const Ref<IyTable> &Table) : _Table(Table) {}

// Fetches the header row once and keeps it. A negative number means no header row and is stored as
// -1; a number past the last row is kept as given, but without a row, so the headers become the
// generated names.
void CyTableWriter::setRowContainingHeaders(int32_t RowContainingHeaders) {
    _RowContainingHeadersRow = nullptr;
    if (RowContainingHeaders < 0) {
        _RowContainingHeaders = -1;
        return;
    }
    _RowContainingHeaders = RowContainingHeaders;
    if (RowContainingHeaders < _Table->getRowCount())
        _RowContainingHeadersRow = _Table->getRows(RowContainingHeaders);
}

void CyTableWriter::setRowDataStarts(int32_t RowDataStarts) {
    // The row count itself is allowed and means no data rows. The limit is the table's row count
    // at the time of this call.
    _RowDataStarts = std::clamp(RowDataStarts, 0, _Table->getRowCount());
}

// The end is the 0-based index of the last data row, itself included; -1 means up to the table's
// last row.
void CyTableWriter::setRowDataEnds(int32_t RowDataEnds) {
    _RowDataEnds = std::clamp(RowDataEnds, -1, _Table->getRowCount());
}

// Takes the smallest of three limits: the rows from the start on, the inclusive range and the
// maximum, where -1 switches either of the last two off. With 10 rows, start 2, end 5 and maximum
// 3 they are 8, 4 and 3, so 3 rows are written. An end before the start gives 0, not a negative
// count.
int32_t CyTableWriter::getActualRowCount() {
    const int32_t available = _Table->getRowCount() - _RowDataStarts;
    int32_t count = available;
    if (_RowDataEnds != -1)
        count = std::min(count, std::max(0, _RowDataEnds - _RowDataStarts + 1));
    if (_MaxRowCount != -1)
        count = std::min(count, _MaxRowCount);
    return count;
}

QString CyTableWriter::getHeaders(int32_t Column) {
    if (_RowContainingHeadersRow) {
        QString cell = _RowContainingHeadersRow->getCells(Column);
        if (!cell.isEmpty())
            return cell;
    }
    // Reached without a header row and for an empty header cell, so a column has a name in either
    // case: column 0 becomes header_1.
    return QStringLiteral("header_%1").arg(Column + 1);
}

QString CyTableWriter::getHeadersXMLValueEscaped(int32_t Column) {
    if (_RowContainingHeadersRow) {
        QString cell = _RowContainingHeadersRow->getCellsXMLValueEscaped(Column);
        if (!cell.isEmpty())
            return cell;
    }
    // The generated name holds only letters, an underscore and digits, so it needs no escaping and
    // equals the one from getHeaders.
    return QStringLiteral("header_%1").arg(Column + 1);
}

// The text before or after a marker goes when it is only spaces and tabs.
static bool TableIsBlank(QStringView Text) {
    for (QChar c : Text)
        if (c != u' ' && c != u'\t')
            return false;
    return true;
}

// Drops blanks around a marker so that a marker alone on an indented line equals the bare marker,
// which SplitTemplate tests for. Each side is judged by itself: blanks before the marker go even
// if text follows it. A line with the marker twice is left as it is.
static void TableTrimAroundMarker(QString &Line, const QString &Marker) {
    if (Line.count(Marker) != 1)
        return;
    const qsizetype at = Line.indexOf(Marker);
    QString before = Line.left(at);
    QString after = Line.mid(at + Marker.size());
    if (TableIsBlank(before))
        before.clear();
    if (TableIsBlank(after))
        after.clear();
    Line = before + Marker + after;
}

bool CyTableWriter::SplitTemplate(Ref<IyFastStringList> &Parts) {
    Parts = nullptr;
    QStringList kept;
    for (const QString &line : _Template.split(TableCRLF))
        if (!line.startsWith(QLatin1String("//")))
            kept << line;
    QString stored;
    for (const QString &line : kept)
        stored += line + TableCRLF;
    // Stored before the markers are counted, so the template is free of comment lines even when
    // false is returned; Write relies on that when it falls back to the whole template.
    _Template = stored;

    static const QString Repeat = QStringLiteral("{repeat}");
    static const QString EndRepeat = QStringLiteral("{endrepeat}");
    QString joined;
    for (QString line : stored.split(TableCRLF)) {
        TableTrimAroundMarker(line, Repeat);
        TableTrimAroundMarker(line, EndRepeat);
        // A line that is only a marker gets LF without CR. That sets it apart from a marker at the
        // end of a text line, so the replacement below removes the line break of the first and
        // keeps that of the second.
        if (line != Repeat && line != EndRepeat)
            line += u'\r';
        joined += line + u'\n';
    }
    joined.replace(QLatin1String("repeat}\n"), QLatin1String("repeat}"));
    // Both markers end in these characters, so one split finds both and the parts alternate
    // between outside and inside a block. An even number of parts means an odd number of markers,
    // hence an unclosed block. The order of the markers is not checked.
    QStringList segments = joined.split(QLatin1String("repeat}"));
    if (segments.size() % 2 == 0)
        return false;
    for (QString &segment : segments) {
        // What the split left of the marker's beginning is cut off: a single brace of {repeat}, or
        // {end of {endrepeat}.
        if (segment.endsWith(u'{'))
            segment.chop(1);
        if (segment.endsWith(QLatin1String("{end")))
            segment.chop(4);
    }
    QString &last = segments.last();
    // Two line breaks were added at the end: one for the empty piece after the final CR LF in the
    // second split, one when the kept lines were stored. Both go, so a template that ended without
    // a line break still does. After a final {endrepeat} line only the first is left to remove,
    // hence the test.
    last.chop(2);
    if (last.endsWith(TableCRLF))
        last.chop(2);
    Parts = New<CyFastStringList>();
    for (const QString &segment : segments)
        Parts->InsertAtEnd(segment);
    return true;
}

// Copies the text between blocks and puts each block's result in its place. The search goes on in
// Expression behind the block, so a result that itself contains {script} is not run. An unclosed
// block and all that follows it are copied unchanged.
QString CyTableWriter::EvalJavaScript(const QString &Expression, const Ref<IyFastStringAssoc> &Variables) {
    static const QString Begin = QStringLiteral("{script}");
    static const QString End = QStringLiteral("{endscript}");
    qsizetype begin = Expression.indexOf(Begin);
    // Without a complete block the engine is never created, which matters because this runs for
    // each row of a scripted template.
    if (begin < 0 || Expression.indexOf(End, begin + Begin.size()) < 0)
        return Expression;
    // One engine per call: no script state passes from one row to the next.
    CyJavaScript engine;
    QString result;
    qsizetype from = 0;
    while (begin >= 0) {
        const qsizetype end = Expression.indexOf(End, begin + Begin.size());
        if (end < 0)
            break;
        result += QStringView(Expression).mid(from, begin - from);
        result += engine.Eval(Expression.mid(begin + Begin.size(), end - begin - Begin.size()), Variables);
        from = end + End.size();
        begin = Expression.indexOf(Begin, from);
    }
    result += QStringView(Expression).mid(from);
    return result;
}

// Case-insensitive test for the ASCII Name at Text[At].
static bool TableNameAt(const QString &Text, qsizetype At, QLatin1String Name) {
    if (At + Name.size() > Text.size())
        return false;
    const QChar *p = Text.constData() + At;
    for (qsizetype i = 0; i < Name.size(); ++i) {
        char16_t c = p[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + (u'a' - u'A'));
        // Only the text is folded to lower case, so Name must be given in lower case or it can
        // never match.
        if (c != char16_t(Name[i].unicode()))
            return false;
    }
    return true;
}

// All variables in one pass over the text, so a value put in is never
// substituted again. At each "$" the longest column number the table has wins,
// and its _unescaped form before the plain one: $column_12 is column 12, not
// column 1 and a "2". A template is cut once and its per-row part expanded
// for every row.
std::vector<CyTableWriter::TySegment> CyTableWriter::Compile(const QString &Text, bool PerRow) {
    const int32_t columns = _Table->getColumnCount();
    std::vector<TySegment> segments;
    qsizetype from = 0;
    for (qsizetype at = Text.indexOf(u'$'); at >= 0; at = Text.indexOf(u'$', at + 1)) {
        TyVariable variable = TyVariable::vNone;
        int32_t column = 0;
        qsizetype length = 0;
        static const QLatin1String Header("$header_"), Column("$column_"), Unescaped("_unescaped");
        const bool header = TableNameAt(Text, at, Header);
        if (header || (PerRow && TableNameAt(Text, at, Column))) {
            // $header_ and $column_ are equally long, so the one size serves both.
            const qsizetype digits = at + Header.size();
            qsizetype run = 0;
            // isDigit also accepts decimal digits of other scripts; the limit to ASCII is needed
            // because the value is computed by subtracting the character 0.
            while (digits + run < Text.size() && Text[digits + run].isDigit() && Text[digits + run].unicode() < 128)
                ++run;
            // Tries the longest number first and shortens it until a column fits. With 5 columns,
            // $column_12 fails as 12 and matches as 1, leaving the 2 as literal text. Ten digits
            // are enough for any int32_t, and their value cannot overflow the int64_t.
            for (qsizetype n = std::min<qsizetype>(run, 10); n > 0 && length == 0; --n) {
                // A leading zero would stay at every shorter length too, so $column_01 is no
                // variable and remains as text.
                if (Text[digits] == u'0')
                    break;
                int64_t parsed = 0;
                for (qsizetype d = 0; d < n; ++d)
                    parsed = parsed * 10 + (Text[digits + d].unicode() - u'0');
                if (parsed < 1 || parsed > columns)
                    continue;
                const bool raw = TableNameAt(Text, digits + n, Unescaped);
                length = digits + n - at + (raw ? Unescaped.size() : 0);
                column = int32_t(parsed - 1);
                if (header)
                    variable = raw ? TyVariable::vHeader : TyVariable::vHeaderEscaped;
                else
                    variable = raw ? TyVariable::vColumn : TyVariable::vColumnEscaped;
            }
        } else if (PerRow && TableNameAt(Text, at, QLatin1String("$(index)"))) {
            length = 8;
            variable = TyVariable::vIndex;
        } else if (PerRow && TableNameAt(Text, at, QLatin1String("$index"))) {
            length = 6;
            variable = TyVariable::vIndex;
        }
        // Nothing recognized: from stays where it is, so the dollar sign becomes part of the next
        // literal piece and is written as it stands.
        if (length == 0)
            continue;
        segments.push_back({from, at - from, variable, column});
        from = at + length;
        // The loop searches from at + 1, so this makes it go on exactly behind the variable, where
        // another may follow directly.
        at = from - 1;
    }
    // The closing segment is added even when its literal is empty. Plan depends on it to carry
    // over the text behind the last header variable.
    segments.push_back({from, Text.size() - from, TyVariable::vNone, 0});
    return segments;
}

// Appends literals and header values to one new text and closes a segment only at what must stay
// open per row. With the header Name, a part reading $header_1=$column_1; becomes the text Name=;
// with two segments: 5 characters before the column value and 1 after it. Segments were cut
// beforehand, so a dollar sign within a header value is not taken for a variable.
CyTableWriter::TyPlan CyTableWriter::Plan(const QString &Text, const std::vector<TySegment> &Segments,
                                          const TyValues &Values) {
    TyPlan plan;
    plan.Text.reserve(Text.size());
    qsizetype from = 0;
    for (const TySegment &segment : Segments) {
        plan.Text += QStringView(Text).mid(segment.From, segment.Length);
        if (segment.Variable == TyVariable::vHeader) {
            plan.Text += Values.Headers[size_t(segment.Column)];
            continue;
        }
        if (segment.Variable == TyVariable::vHeaderEscaped) {
            plan.Text += Values.HeadersEscaped[size_t(segment.Column)];
            continue;
        }
        plan.Segments.push_back({from, plan.Text.size() - from, segment.Variable, segment.Column});
        from = plan.Text.size();
    }
    return plan;
}

const Ref<IyTableRow> &CyTableWriter::TyValues::GetRow(const Ref<IyTable> &Table) {
    // A row already held is returned whatever RowIndex says, so Row must be set to null whenever
    // RowIndex changes.
    if (!Row)
        Row = Table->getRows(RowIndex);
    return Row;
}

void CyTableWriter::Expand(const QString &Text, const std::vector<TySegment> &Segments, TyValues &Values, int32_t Index,
                           QString &Out) {
    // The values first, then the text's length once, then every piece copied
    // in place: one resize a row instead of one append a piece. An escaped
    // cell the table gives as a view is escaped straight into the text.
    std::vector<TyPiece> &pieces = _Pieces;
    pieces.resize(Segments.size());
    QString indexText;
    qsizetype length = 0;
    // Gets a cell's text at most once per row and notes that in bit 0 of Have. If the table gives
    // no view, the string is kept in Values.Cells and the view points into it, so that string must
    // not change until the pieces are copied.
    const auto rawCell = [&](size_t Column) {
        if (!(Values.Have[Column] & 1)) {
            QStringView view;
            if (!Values.Views || !Values.Views->GetCellView(Values.RowIndex, int32_t(Column), view)) {
                Values.Cells[Column] = Values.GetRow(_Table)->getCells(int32_t(Column));
                view = Values.Cells[Column];
            }
            Values.RawViews[Column] = view;
            Values.Have[Column] |= 1;
        }
        return Values.RawViews[Column];
    };
    for (size_t i = 0; i < Segments.size(); ++i) {
        const TySegment &segment = Segments[i];
        const size_t column = size_t(segment.Column);
        TyPiece piece{QStringView(), false};
        switch (segment.Variable) {
        case TyVariable::vNone:
            break;
        case TyVariable::vHeader:
            piece.Value = Values.Headers[column];
            break;
        case TyVariable::vHeaderEscaped:
            piece.Value = Values.HeadersEscaped[column];
            break;
        case TyVariable::vColumn:
            piece.Value = rawCell(column);
            // An unescaped value goes into the text as it is, but its characters must still be
            // allowed in XML.
            TableCellChecked(Values.RowIndex, segment.Column, [&] { CyXMLEscaper::CheckXMLCharacters(piece.Value); });
            break;
        case TyVariable::vColumnEscaped:
            // With views only the escaped length is computed here, and the escaping itself happens
            // during the copy. Without them the row makes the escaped string, marked by the length
            // -1. Either is done once per row, however often the template names the column.
            if (!(Values.Have[column] & 2)) {
                if (Values.Views) {
                    rawCell(column);
                    Values.EscapedLengths[column] = TableCellChecked(Values.RowIndex, segment.Column, [&] {
                        return CyXMLEscaper::EscapedAttributeValueLength(Values.RawViews[column]);
                    });
                } else {
                    Values.CellsEscaped[column] = TableCellChecked(Values.RowIndex, segment.Column, [&] {
                        return Values.GetRow(_Table)->getCellsXMLValueEscaped(segment.Column);
                    });
                    Values.EscapedLengths[column] = -1;
                }
                Values.Have[column] |= 2;
            }
            if (Values.EscapedLengths[column] >= 0) {
                // Every reference is longer than its character: the same
                // length means nothing to replace.
                const QStringView raw = Values.RawViews[column];
                // For a&b the raw size is 3 and the escaped length 7, so it is escaped while
                // copied; for abc both are 3 and a plain copy will do.
                piece = {raw, Values.EscapedLengths[column] != raw.size()};
                if (piece.Escape)
                    length += Values.EscapedLengths[column];
            } else {
                piece.Value = Values.CellsEscaped[column];
            }
            break;
        case TyVariable::vIndex:
            // The number is formatted once and stays in indexText, since the pieces only point to
            // it until they are copied.
            if (indexText.isEmpty())
                indexText = QString::number(Index);
            piece.Value = indexText;
            break;
        }
        pieces[i] = piece;
        // An escaped piece has already added its longer length above, so it counts as 0 here. The
        // sum must match what the second loop writes, to the character.
        length += segment.Length + (piece.Escape ? 0 : piece.Value.size());
    }
    const qsizetype at = Out.size();
    // Growing to at least double the capacity keeps the number of times the whole text is moved
    // small when many rows are appended.
    if (Out.capacity() < at + length)
        Out.reserve(std::max(at + length, Out.capacity() * 2));
    Out.resize(at + length);
    // Taken only after the resize, which may move the text to another place.
    QChar *d = Out.data() + at;
    const QChar *text = Text.constData();
    for (size_t i = 0; i < Segments.size(); ++i) {
        const TySegment &segment = Segments[i];
        std::memcpy(d, text + segment.From, size_t(segment.Length) * sizeof(QChar));
        d += segment.Length;
        const TyPiece &piece = pieces[i];
        if (piece.Escape) {
            d = CyXMLEscaper::EscapeAttributeValueTo(piece.Value, d);
        } else if (!piece.Value.isEmpty()) {
            // An empty view may have a null pointer, which memcpy must not be given even for zero
            // bytes; the test before this keeps it away.
            std::memcpy(d, piece.Value.data(), size_t(piece.Value.size()) * sizeof(QChar));
            d += piece.Value.size();
        }
    }
}

void CyTableWriter::Write(QString &Buffer, const std::function<void(const QString &)> &Flush) {
    // What the stream is handed at a time: large enough that a write costs
    // little, small enough that a big table is never one string.
    constexpr qsizetype cFlushAt = 1 << 16;
    const auto flushIfLarge = [&] {
        if (Flush && Buffer.size() >= cFlushAt) {
            Flush(Buffer);
            // resize(0) is used instead of clear, which would give up the storage that the next
            // rows can fill again.
            Buffer.resize(0);
        }
    };
    Ref<IyFastStringList> parts;
    if (!SplitTemplate(parts)) {
        // With an unclosed block the whole template counts as one part written once, so its repeat
        // markers appear in the output as text.
        parts = New<CyFastStringList>();
        parts->InsertAtEnd(_Template);
    }
    const int32_t columns = _Table->getColumnCount();
    const auto headerVariables = [&] {
        Ref<IyFastStringAssoc> variables = New<CyFastStringAssoc>();
        for (int32_t n = columns; n >= 1; --n) {
            variables->setValuesByID(QStringLiteral("$header_%1_unescaped").arg(n), getHeaders(n - 1));
            variables->setValuesByID(QStringLiteral("$header_%1").arg(n), getHeadersXMLValueEscaped(n - 1));
        }
        return variables;
    };
    // Asked after SplitTemplate has removed the comment lines: the template from
    // CreateTableTemplate mentions {script} in one of them and would otherwise take the slower
    // scripted path.
    const bool scripted = _Template.contains(QLatin1String("{script}"));
    TyValues values;
    for (int32_t n = 0; n < columns; ++n) {
        values.Headers.push_back(getHeaders(n));
        // The raw header is checked here because Plan and Expand insert it without a check. This
        // covers all columns, so a forbidden character in a header stops the write even if the
        // template does not use that header.
        values.HeadersEscaped.push_back(TableCellChecked(_RowContainingHeaders, n, [&] {
            CyXMLEscaper::CheckXMLCharacters(values.Headers.back());
            return getHeadersXMLValueEscaped(n);
        }));
    }
    values.Cells.resize(size_t(columns));
    values.CellsEscaped.resize(size_t(columns));
    values.RawViews.resize(size_t(columns));
    values.EscapedLengths.resize(size_t(columns));
    // Scripts see the row's cells as strings: they take the row itself.
    IyTableCellViews *views = scripted ? nullptr : dynamic_cast<IyTableCellViews *>(_Table.get());
    for (int32_t p = 0; p < parts->getCount(); ++p) {
        const QString part = parts->getValues(p);
        if (p % 2 == 0) {
            const QString text = scripted ? EvalJavaScript(part, headerVariables()) : part;
            // Compile finds no column or index variables in a part written once, so no cell is
            // asked for and an invalid row index does no harm.
            values.Row = nullptr;
            values.Views = nullptr;
            values.RowIndex = -1;
            Expand(text, Compile(text, false), values, 0, Buffer);
            flushIfLarge();
            continue;
        }
        const int32_t count = getActualRowCount();
        // Without scripts every row expands the same text: it is cut once.
        const TyPlan plan = scripted ? TyPlan() : Plan(part, Compile(part, true), values);
        for (int32_t k = 0; k < count; ++k) {
            const qsizetype rowStart = Buffer.size();
            // The four settings belong together: a Row or a Have bit left from the row before
            // would put that row's cells into this one.
            values.RowIndex = _RowDataStarts + k;
            values.Views = views;
            values.Row = nullptr;
            values.Have.assign(size_t(columns), 0);
            if (scripted) {
                const Ref<IyTableRow> &row = values.GetRow(_Table);
                Ref<IyFastStringAssoc> variables = headerVariables();
                for (int32_t n = columns; n >= 1; --n) {
                    const QString cell = row->getCells(n - 1);
                    variables->setValuesByID(QStringLiteral("$column_%1_unescaped").arg(n), cell);
                    variables->setValuesByID(QStringLiteral("$column_%1").arg(n),
                                             TableCellChecked(values.RowIndex, n - 1, [&] {
                                                 CyXMLEscaper::CheckXMLCharacters(cell);
                                                 return row->getCellsXMLValueEscaped(n - 1);
                                             }));
                }
                variables->setValuesByID(QStringLiteral("$index"), QString::number(k + 1));
                const QString text = EvalJavaScript(part, variables);
                // A script can give different text for each row, so the result is cut anew each
                // time. Variables that it contains are replaced as well.
                Expand(text, Compile(text, true), values, k + 1, Buffer);
            } else {
                // The index counts data rows from 1, not table rows: with data starting at row 5,
                // the first one written still has index 1.
                Expand(plan.Text, plan.Segments, values, k + 1, Buffer);
            }
            // Into one string, the first row's size tells how much room the
            // others will take, which saves growing it step by step.
            if (!Flush && k == 0 && count > 1) {
                // If the buffer held 100 characters, the first row added 200 and 1000 more rows
                // follow, this reserves 300 + 250000 + 256: a quarter more than the first row
                // suggests. Longer rows still fit, since Expand grows the buffer when needed.
                Buffer.reserve(Buffer.size() + (Buffer.size() - rowStart) * qsizetype(count - 1) * 5 / 4 + 256);
                // Then filled once from start to end: a large text written
                // in 4 KiB pages spends most of its time in page faults.
                AdviseLargePages(Buffer.data(), Int64(Buffer.capacity()) * Int64(sizeof(QChar)));
            }
            // Tested only between rows, so a piece handed on can exceed the limit by up to a row's
            // length.
            flushIfLarge();
        }
    }
    if (Flush && !Buffer.isEmpty())
        Flush(Buffer);
}

// Pieces go to the stream while rows are still being made, so when a later cell fails, the earlier
// rows have already been written.
void CyTableWriter::WriteToTextOutputStream(const Ref<IyTextOutputStream> &TextOutputStream) {
    QString buffer;
    Write(buffer, [&](const QString &Text) { TextOutputStream->Write(Text); });
}

void CyTableWriter::WriteToXML(QString &XML) {
    // Write appends to its buffer, so old content has to go first.
    XML.clear();
    Write(XML, nullptr);
}

// The explaining lines begin with // and thus vanish in SplitTemplate. They stand behind the XML
// declaration, which has to open the document. For two columns the item gets two attributes and
// two child elements, each named by a header and filled from the column of the same number.
QString CyTableTemplateCreator::CreateTableTemplate(const Ref<IyTable> &Table) {
    const int32_t columns = Table->getColumnCount();
    QStringList lines{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        QStringLiteral("// Edit this template and see what happens in the Preview."),
        QStringLiteral(
            "// - The text between {repeat} and {endrepeat} is repeated as many times as the number of rows."),
        QStringLiteral("// - The text between {script} and {endscript} is executed as JavaScript."),
        QStringLiteral(
            "// - Use these variables: $header_1, $header_2, etc. and $column_1, $column_2, etc. and $index."),
        QStringLiteral("// These comments are removed in the output."),
        QStringLiteral("<root>"),
        QStringLiteral("{repeat}"),
    };
    QString item = QStringLiteral("\t<item");
    for (int32_t n = 1; n <= columns; ++n)
        item += QStringLiteral(" $header_%1=\"$column_%1\"").arg(n);
    lines << item + u'>';
    for (int32_t n = 1; n <= columns; ++n)
        lines << QStringLiteral("\t\t<$header_%1>$column_%1</$header_%1>").arg(n);
    lines << QStringLiteral("\t</item>") << QStringLiteral("{endrepeat}") << QStringLiteral("</root>");
    // Joined by CR LF because SplitTemplate recognizes comment lines and separate marker lines
    // only between such breaks.
    return lines.join(TableCRLF) + TableCRLF;
}

Ref<IyParameters> CreateXMLParametersFromTableWriter(const Ref<IyTableWriter> &Writer) {
    const Ref<IyBlob> blob = New<CyBlob>();
    {
        // The inner block finishes the stream and lets it go before the blob is added to the
        // parameters, so the text is complete by then.
        const Ref<CyTextOutputStream> stream = New<CyTextOutputStream>(blob->CreateOutputStream());
        Writer->WriteToTextOutputStream(stream);
        stream->Finish();
    }
    const Ref<IyParameters> parameters = New<CyParameters>();
    parameters->Add(QStringLiteral("XML"), blob);
    return parameters;
}
