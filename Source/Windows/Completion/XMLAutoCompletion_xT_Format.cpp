// Format document: the XML formatter writes a copy of the text, which
// replaces the document in one undo step when it differs; the selection is
// carried over to the same characters and the view keeps its first line.
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "IO/FIFO_y.h"
#include "Text/TextItems_xI.h"
#include "Windows/Completion/XMLAutoCompletion_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/XMLFormatter_y.h"
#include "XML/XMLParser_xT.h"
#include "XMLProcessor/ProcessorSelector_y.h"
#include "XMLProcessor/XMLProcessor_y.h"

#include <algorithm>
#include <cstring>

namespace {

using C = TxEditorCommand;

const ResourceString SXMLFormatNotWellFormed("XMLAutoCompletion_xT",
                                             "Cannot format document because it's not well-formed.");

// The characters of a FIFO of UTF-16LE bytes.
struct TyFormatText {
    const char16_t *P;
    Int64 Count;
};
TyFormatText FormatTextOf(const Ref<IyFIFO> &FIFO) {
    return {reinterpret_cast<const char16_t *>(FIFO->getReaderP()), FIFO->getReaderCount() / 2};
}

bool IsFormatWhitespace(char16_t Ch) { return Ch == u' ' || Ch == u'\t' || Ch == u'\r' || Ch == u'\n'; }

// Offset just after the next ">" from From on (the end when there is none).
Int64 FormatChunkAfterTag(const TyFormatText &T, Int64 From) {
    for (Int64 i = From; i < T.Count; ++i)
        if (T.P[i] == u'>')
            return i + 1;
    return T.Count;
}

// Walks the old and the new text together from the cursors P and Q (which
// move on) and answers the new offset of the old offset Target: the new
// text is the old one with its whitespace runs changed and its empty
// elements re-formed.
Int64 MapFormatOffset(const TyFormatText &Old, const TyFormatText &New, Int64 &P, Int64 &Q, Int64 Target) {
    while (P < Old.Count && Q < New.Count) {
        const char16_t o = Old.P[P], n = New.P[Q];
        if ((o == u'/' && n == u'>') || (o == u'>' && n == u'/')) {
            const Int64 oEnd = FormatChunkAfterTag(Old, P), nEnd = FormatChunkAfterTag(New, Q);
            if (Target < oEnd)
                return Q;
            P = oEnd;
            Q = nEnd;
            continue;
        }
        Int64 oEnd = P, nEnd = Q;
        while (oEnd < Old.Count && IsFormatWhitespace(Old.P[oEnd]))
            ++oEnd;
        while (nEnd < New.Count && IsFormatWhitespace(New.P[nEnd]))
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
    const Ref<IyFIFO> oldFIFO = e->getFullTextFIFOForceNL(QStringLiteral("\r\n"));
    const Ref<IyFIFO> newFIFO = New<CyFIFO>();
    try {
        New<CyXMLFormatter>()->Format(e->getTextList(), _XMLParser, Indentation, New<CyXMLWriterOutputStream>(newFIFO),
                                      XMLFormattingOptions, XMLLayoutOptions, wordsD, wordsP);
    } catch (const CyXMLFormatterNotWellFormedException &) {
        // Without the check the formatter still refuses what it would damage;
        // that is the same fault for the user, and the text stays as it was.
        Error = SXMLFormatNotWellFormed.get();
        return false;
    }
    const TyFormatText oldText = FormatTextOf(oldFIFO), newText = FormatTextOf(newFIFO);
    if (oldText.Count == newText.Count &&
        (oldText.Count == 0 || std::memcmp(oldText.P, newText.P, size_t(oldText.Count) * 2) == 0))
        return true;

    // The lower point first; the higher one goes on from where it stopped.
    const Int64 t1 = FormatOffsetOf(items, e->getCharOffset1(), e->getLine1());
    const Int64 t2 = FormatOffsetOf(items, e->getCharOffset2(), e->getLine2());
    Int64 p = 0, q = 0;
    const Int64 low = MapFormatOffset(oldText, newText, p, q, std::min(t1, t2));
    const Int64 high = t1 == t2 ? low : MapFormatOffset(oldText, newText, p, q, std::max(t1, t2));
    const Int64 n1 = t1 <= t2 ? low : high, n2 = t1 <= t2 ? high : low;

    const QString formatted = QString::fromUtf16(newText.P, newText.Count);
    using B = TxEditorBlockUpdate;
    TyEditorBlockUpdateScope block(
        e, {B::BlockUpdateCanvas, B::BlockUpdateCaret, B::BlockUpdateText, B::BlockUpdateUndoRedo});
    const Ref<IyLineRow> first = e->getFirstFullyVisibleLineRow();
    {
        auto keepFirst = TyScopeGuard([e, first] { e->setFirstFullyVisibleLineRow(first); });
        e->getEditorCMDInterpreterED()->Exec(NewEditorCMD<C::cmdSelectDocument>());
        e->getEditorCMDInterpreterED()->Exec(NewEditorCMD<C::cmdText>({formatted, false}));
        keepFirst.Done();
    }
    int32_t c1 = 1, l1 = 1, c2 = 1, l2 = 1;
    FormatPositionOf(items, n1, c1, l1);
    FormatPositionOf(items, n2, c2, l2);
    e->getEditorCMDInterpreterED()->Exec(NewEditorCMD<C::cmdMoveSelectionTo>({c1, l1, c2, l2}));
    Changed = true;
    return true;
}
