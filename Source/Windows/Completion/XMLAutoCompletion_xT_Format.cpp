// Format document: the XML formatter writes a copy of the text, which
// replaces the document in one undo step when it differs; the selection is
// carried over to the same characters and the view keeps its first line.
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "IO/Data_y.h"
#include "IO/FIFO_y.h"
#include "Syntax/LongLinePoints_y.h"
#include "Syntax/XMLLineColoring_y.h"
#include "Text/TextItems_xI.h"
#include "Text/TextList_xT.h"
#include "Windows/Completion/XMLAutoCompletion_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/XMLFormatter_y.h"
#include "XML/XMLParser_xT.h"
#include "XMLProcessor/ProcessorSelector_y.h"
#include "XMLProcessor/XMLProcessor_y.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

using C = TxEditorCommand;

const ResourceString SXMLFormatNotWellFormed("XMLAutoCompletion_xT",
                                             "Cannot format document because it's not well-formed.");

// The characters of a FIFO of UTF-16LE bytes.
struct TyFormatText {
    const char16_t *P;
    Int64 Count;
    char16_t operator[](Int64 Offset) const { return P[Offset]; }
};
TyFormatText FormatTextOf(const Ref<IyFIFO> &FIFO) {
    return {reinterpret_cast<const char16_t *>(FIFO->getReaderP()), FIFO->getReaderCount() / 2};
}

// The document's text as it was, its lines joined by CR LF, read a unit at a
// time: only the line being read is widened, so the walk to the caret costs
// no copy of the whole text.
class TyFormatLines {
public:
    explicit TyFormatLines(const Ref<IxTextItems> &Items) : _Items(Items), _Lines(Items->getCount()) {
        for (Int64 l = 1; l <= _Lines; ++l)
            Count += LengthOf(l) + 2;
        Count = std::max<Int64>(Count - 2, 0);
    }
    Int64 Count = 0;

    char16_t operator[](Int64 Offset) {
        if (_Line == 0 || Offset < _Head || Offset >= _Head + _Units.Count + 2)
            Seek(Offset);
        const Int64 k = Offset - _Head;
        if (k < _Units.Count)
            return _Units.P[k];
        return k == _Units.Count ? u'\r' : u'\n';
    }

private:
    const Ref<IxTextItems> _Items;
    const Int64 _Lines;
    Int64 _Line = 0, _Head = 0;
    TyLineUnits _Units;

    Int64 LengthOf(Int64 Line) const { return _Items->getItems(Line)->TextUTF16.Count; }
    // The walk goes forward; a step back starts again from the first line.
    void Seek(Int64 Offset) {
        if (_Line == 0 || Offset < _Head) {
            _Line = 1;
            _Head = 0;
        }
        while (_Line < _Lines && Offset >= _Head + LengthOf(_Line) + 2) {
            _Head += LengthOf(_Line) + 2;
            ++_Line;
        }
        _Units.Set(_Items->getItems(_Line)->TextUTF16);
    }
};

// True when the lines joined by CR LF are the text.
bool FormatLinesEqual(const Ref<IxTextItems> &Items, const TyFormatText &Text) {
    Int64 at = 0;
    TyLineUnits units;
    const Int64 lines = Items->getCount();
    for (Int64 l = 1; l <= lines; ++l) {
        if (l > 1) {
            if (at + 2 > Text.Count || Text.P[at] != u'\r' || Text.P[at + 1] != u'\n')
                return false;
            at += 2;
        }
        const TyTextUTF16 &line = Items->getItems(l)->TextUTF16;
        if (line.Count > Text.Count - at)
            return false;
        units.Set(line);
        if (line.Count > 0 && std::memcmp(units.P, Text.P + at, size_t(line.Count) * 2) != 0)
            return false;
        at += line.Count;
    }
    return at == Text.Count;
}

// The reader's bytes of a FIFO as data, in place; the zero tail data has
// behind its bytes lies in the FIFO's free room.
class CyFormatFIFOData : public CyObject, public virtual IyData {
public:
    explicit CyFormatFIFOData(const Ref<IyFIFO> &FIFO) : _FIFO(FIFO), _Count(FIFO->getReaderCount()) {
        if (_FIFO->getWriterCount() < DataTailCount())
            _FIFO->ClaimForWriter(DataTailCount());
        std::memset(_FIFO->getWriterP(), 0, size_t(DataTailCount()));
    }
    void Trim(Int64 Count) override {
        _Count = std::clamp<Int64>(Count, 0, _Count);
        std::memset(_FIFO->getReaderP() + _Count, 0, size_t(DataTailCount()));
    }
    void *getP() override { return _FIFO->getReaderP(); }
    Int64 getCount() override { return _Count; }

private:
    const Ref<IyFIFO> _FIFO;
    Int64 _Count;
};

bool IsFormatWhitespace(char16_t Ch) { return Ch == u' ' || Ch == u'\t' || Ch == u'\r' || Ch == u'\n'; }

// Offset just after the next ">" from From on (the end when there is none).
template <class TyText> Int64 FormatChunkAfterTag(TyText &T, Int64 From) {
    for (Int64 i = From; i < T.Count; ++i)
        if (T[i] == u'>')
            return i + 1;
    return T.Count;
}

// Walks the old and the new text together from the cursors P and Q (which
// move on) and answers the new offset of the old offset Target: the new
// text is the old one with its whitespace runs changed and its empty
// elements re-formed.
Int64 MapFormatOffset(TyFormatLines &Old, const TyFormatText &New, Int64 &P, Int64 &Q, Int64 Target) {
    while (P < Old.Count && Q < New.Count) {
        const char16_t o = Old[P], n = New[Q];
        if ((o == u'/' && n == u'>') || (o == u'>' && n == u'/')) {
            const Int64 oEnd = FormatChunkAfterTag(Old, P), nEnd = FormatChunkAfterTag(New, Q);
            if (Target < oEnd)
                return Q;
            P = oEnd;
            Q = nEnd;
            continue;
        }
        Int64 oEnd = P, nEnd = Q;
        while (oEnd < Old.Count && IsFormatWhitespace(Old[oEnd]))
            ++oEnd;
        while (nEnd < New.Count && IsFormatWhitespace(New[nEnd]))
            ++nEnd;
        if (oEnd == P && nEnd == Q) {
            oEnd = P + 1;
            nEnd = Q + 1;
        }
        if (Target < oEnd) {
            const Int64 k = Target - P, oLength = oEnd - P, nLength = nEnd - Q;
            if (oLength == 1 || nLength == 0)
                return Q;
            return Q + (nLength - 1) * k / (oLength - 1);
        }
        P = oEnd;
        Q = nEnd;
    }
    return New.Count;
}

// The offset in the text with CR LF between lines of (Column, Line), both
// from 1; a column past the line's end stands at its end.
Int64 FormatOffsetOf(const Ref<IxTextItems> &Items, int32_t Column, int32_t Line) {
    Int64 offset = 0;
    const Int64 lines = Items->getCount();
    for (Int64 l = 1; l < Line && l <= lines; ++l)
        offset += Items->getItems(l)->TextUTF16.Count + 2;
    if (Line >= 1 && Line <= lines)
        offset += std::clamp<Int64>(Column - 1, 0, Items->getItems(Line)->TextUTF16.Count);
    return offset;
}

// (Column, Line) of an offset of the new text, whose lines are Items now.
void FormatPositionOf(const Ref<IxTextItems> &Items, Int64 Offset, int32_t &Column, int32_t &Line) {
    const Int64 lines = Items->getCount();
    for (Int64 l = 1; l <= lines; ++l) {
        const Int64 length = Items->getItems(l)->TextUTF16.Count;
        if (Offset < length + 2 || l == lines) {
            Line = int32_t(l);
            Column = int32_t(std::min(Offset, length)) + 1;
            return;
        }
        Offset -= length + 2;
    }
    Line = 1;
    Column = 1;
}

// The listed names ("{uri}local" or "local") as this document writes them:
// under each prefix mapped to the name's namespace.
QStringList FormatWordsOf(const QStringList &Names, const Ref<IyXMLPrefixMappings> &Mappings) {
    QStringList words;
    if (!Mappings)
        return words;
    for (int32_t i = 0; i < Mappings->getCount(); ++i) {
        const QString prefix = Mappings->getPrefixes(i), uri = Mappings->getNamespaceURIs(i);
        for (const QString &name : Names) {
            QString ns, local = name;
            if (name.startsWith(u'{')) {
                const qsizetype close = name.indexOf(u'}');
                if (close < 0)
                    continue;
                ns = name.mid(1, close - 1);
                local = name.mid(close + 1);
            }
            if (local.isEmpty() || ns != uri)
                continue;
            words.append(prefix.isEmpty() ? local : prefix + u':' + local);
        }
    }
    return words;
}

// Gives each new line the saved state and depth changes the editor's own
// scan would give it: a line the formatter vouches for takes its facts when
// the line before ends in the state the formatter says it starts in; any
// other is scanned as the editor scans it. False (nothing of use done) when
// the document is not coloured as XML or the facts do not fit the lines.
bool ScanFormattedLines(TxEditor *Editor, const Ref<IxTextItems> &Old, const Ref<TxTextList> &Lines,
                        const std::vector<TyXMLFormattedLine> &Facts) {
    const Ref<IyLineColoring> coloring = Editor->getLineColoring();
    const Ref<IxTextItems> items = Lines->getTextItems();
    const Int64 count = items->getCount();
    if (!dynamic_cast<CyXMLLineColoring *>(coloring.get()) || count < 1 || Old->getCount() < 1 ||
        Int64(Facts.size()) != count)
        return false;
    const PxItem first = Old->getItems(1);
    Int64 g = first->getStackG(), s = first->getStackS();
    std::array<std::array<Int64, 2>, 4> stacks;
    for (size_t k = 0; k < stacks.size(); ++k)
        XMLFormattedStateStacks(TyXMLFormattedState(k), stacks[k][0], stacks[k][1]);
    Ref<IxXMLParser> parser;
    TyLineUnits units;
    // Most known lines share a few states: the numbers found last, by the
    // record's state before, where the line starts and its depth changes.
    struct TyKnown {
        uint32_t From = ~0u, To = 0;
        TyXMLFormattedState Start = TyXMLFormattedState::fsContent;
        int32_t Delta = 0, DeltaMin = 0, DeltaMax = 0;
    };
    std::array<TyKnown, 32> known;
    // The records lie one after the other.
    PxItem item = items->getItems(1);
    for (Int64 l = 1; l <= count; ++l, ++item) {
        const TyXMLFormattedLine &facts = Facts[size_t(l - 1)];
        const bool longLine = item->TextUTF16.Count >= TyLongLinePoints::cLongLine;
        const auto &start = stacks[size_t(facts.Start)];
        if (facts.Known && l < count && !longLine && g == start[0] && s == start[1]) {
            TyKnown &k = known[size_t(item->StateNumber + uint32_t(facts.Start) * 7 + uint32_t(facts.Delta) * 5 +
                                      uint32_t(facts.DeltaMin) * 3 + uint32_t(facts.DeltaMax)) %
                               known.size()];
            if (k.From != item->StateNumber || k.Start != facts.Start || k.Delta != facts.Delta ||
                k.DeltaMin != facts.DeltaMin || k.DeltaMax != facts.DeltaMax) {
                TyLineState state = item->getState();
                state.StackG = g;
                state.StackS = s;
                state.Delta = facts.Delta;
                state.DeltaMin = facts.DeltaMin;
                state.DeltaMax = facts.DeltaMax;
                k = {item->StateNumber, LineStateTable::Intern(state), facts.Start, facts.Delta, facts.DeltaMin,
                     facts.DeltaMax};
            }
            item->StateNumber = k.To;
            const auto &end = stacks[size_t(facts.End)];
            g = end[0];
            s = end[1];
            continue;
        }
        TyLineState state = item->getState();
        state.StackG = g;
        state.StackS = s;
        item->setState(state);
        if (!longLine) {
            coloring->ScanUntilEndOfLine(item, l == count, g, s);
            continue;
        }
        // The colouring keeps restart points of a long line by its identity,
        // which this record gives up when it goes into the document: the
        // editor renews those points there.
        if (!parser)
            parser = New<TxXMLParser>();
        int32_t delta = 0, deltaMin = 0, deltaMax = 0;
        parser->ScanUntilEOL(units.Set(item->TextUTF16), l == count, delta, deltaMin, deltaMax, g, s);
        item->setDeltas(delta, deltaMin, deltaMax);
    }
    return true;
}

} // namespace

bool TxXMLAutoCompletion::FormatDocument(bool CheckXML, const QString &Indentation, const QString &,
                                         TyXMLFormattingOptions XMLFormattingOptions,
                                         const QString &XMLFormattingTextDefault,
                                         const QString &XMLFormattingTextPreserve, TyXMLLayoutOptions XMLLayoutOptions,
                                         const Ref<IyXMLPrefixMappings> &XMLPrefixMappings, bool &Changed,
                                         QString &Error) {
    TxEditor *const e = _Editor;
    Changed = false;
    Error.clear();
    if (CheckXML) {
        Ref<IyXMLInputData> input;
        try {
            input = e->CreateXMLInputData();
        } catch (const std::exception &) {
            // No input to check counts as a failed check, reported below.
        }
        Ref<IyXMLErrs> errors;
        if (!input || !CyProcessorSelector::GetXMLProcessorForXMLFormat_MUST_BE_XERCES_()->Check(input, errors)) {
            Error = SXMLFormatNotWellFormed.get();
            return false;
        }
    }
    QStringList wordsD, wordsP;
    if (XMLLayoutOptions.contains(TyXMLLayoutOption::xloPreserveVerbatim)) {
        wordsD = FormatWordsOf(XMLFormattingTextDefault.split(u'|', Qt::SkipEmptyParts), XMLPrefixMappings);
        wordsP = FormatWordsOf(XMLFormattingTextPreserve.split(u'|', Qt::SkipEmptyParts), XMLPrefixMappings);
    }
    const Ref<IxTextItems> items = e->getTextItems();
    const Ref<IyFIFO> newFIFO = New<CyFIFO>();
    TyXMLFormattedLines facts;
    try {
        const Ref<CyXMLFormatter> formatter = New<CyXMLFormatter>();
        formatter->setFormattedLines(&facts);
        formatter->Format(e->getTextList(), _XMLParser, Indentation, New<CyXMLWriterOutputStream>(newFIFO),
                          XMLFormattingOptions, XMLLayoutOptions, wordsD, wordsP);
    } catch (const CyXMLFormatterNotWellFormedException &) {
        // Without the check the formatter still refuses what it would damage;
        // that is the same fault for the user, and the text stays as it was.
        Error = SXMLFormatNotWellFormed.get();
        return false;
    }
    const TyFormatText newText = FormatTextOf(newFIFO);
    if (FormatLinesEqual(items, newText))
        return true;

    // The lower point first; the higher one goes on from where it stopped.
    const Int64 t1 = FormatOffsetOf(items, e->getCharOffset1(), e->getLine1());
    const Int64 t2 = FormatOffsetOf(items, e->getCharOffset2(), e->getLine2());
    Int64 p = 0, q = 0;
    TyFormatLines oldText(items);
    const Int64 low = MapFormatOffset(oldText, newText, p, q, std::min(t1, t2));
    const Int64 high = t1 == t2 ? low : MapFormatOffset(oldText, newText, p, q, std::max(t1, t2));
    const Int64 n1 = t1 <= t2 ? low : high, n2 = t1 <= t2 ? high : low;

    // The formatter's lines are cut from its output where it says they end;
    // should its count not add up, they are split from the output itself.
    const Ref<TxTextList> lines = New<TxTextList>();
    QString nl;
    if (!lines->LoadFromLinesUTF16__PARALLEL__(newText.P, newText.Count, facts.Counts, nl))
        lines->LoadFromDataDecoded__PARALLEL__(New<CyFormatFIFOData>(newFIFO), nl);
    // The new lines' states are known before they go in, so the editor does
    // not scan them again.
    const bool scanned = ScanFormattedLines(e, items, lines, facts.Facts);
    facts = {};
    using B = TxEditorBlockUpdate;
    TyEditorBlockUpdateScope block(
        e, {B::BlockUpdateCanvas, B::BlockUpdateCaret, B::BlockUpdateText, B::BlockUpdateUndoRedo});
    const Ref<IyLineRow> first = e->getFirstFullyVisibleLineRow();
    {
        auto keepFirst = TyScopeGuard([e, first] { e->setFirstFullyVisibleLineRow(first); });
        if (scanned)
            e->SetDocumentTextScanned(Ref<IxTextListRD>(lines));
        else
            e->SetDocumentText(Ref<IxTextListRD>(lines));
        keepFirst.Done();
    }
    int32_t c1 = 1, l1 = 1, c2 = 1, l2 = 1;
    FormatPositionOf(items, n1, c1, l1);
    FormatPositionOf(items, n2, c2, l2);
    e->getEditorCMDInterpreterED()->Exec(NewEditorCMD<C::cmdMoveSelectionTo>({c1, l1, c2, l2}));
    block.Done();
    Changed = true;
    return true;
}
