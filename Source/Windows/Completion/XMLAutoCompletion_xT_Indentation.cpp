// Smart indentation of XML lines: each line's leading whitespace from the
// nesting of its first token, measured from a nearby line whose indentation
// the user chose.
#include "Collections/Fast/FastList_y.h"
#include "Text/TextItems_xI.h"
#include "Windows/Completion/XMLAutoCompletion_xT.h"
#include "Windows/Editor/Editor_xT.h"

#include <algorithm>

namespace {

using G = TyXMLParserGroup;
using S = TyXMLParserSymbol;

bool IsBlank(char16_t Ch) { return Ch == u' ' || Ch == u'\t'; }

QString Repeated(const QString &Unit, int32_t Count) { return Count > 0 ? Unit.repeated(Count) : QString(); }

// The first Count units of a line, or its leading blanks: never the whole
// line, which may hold megabytes.
QString LineHead(const Ref<IxTextListRD> &TextList, int32_t Line, int32_t Count) {
    return TextList->getItems(Line)->TextUTF16.getHeadOfText(Count + 1);
}

int32_t LeadingBlankCount(const TyTextUTF16 &Text) {
    int32_t n = 0;
    while (n < Text.Count && IsBlank(Text.getUnit(n)))
        ++n;
    return n;
}

QString LeadingBlanks(const Ref<IxTextListRD> &TextList, int32_t Line) {
    const TyTextUTF16 &text = TextList->getItems(Line)->TextUTF16;
    return text.getHeadOfText(LeadingBlankCount(text) + 1);
}

} // namespace

bool GetXMLLineIndentation(const Ref<IxTextListRD> &TextList, const Ref<IxXMLParser> &XMLParser, int32_t Line,
                           bool IndentText, int32_t &FirstColumn, int32_t &Level) {
    FirstColumn = -1;
    Level = -1;
    const PxItem item = TextList->getItems(Line);
    TyLineUnits units;
    const char16_t *text = units.Set(item->TextUTF16);
    IxXMLParser &p = *XMLParser;
    p.First(text, false, item->getStackG(), item->getStackS());

    // The token reached: its group, symbol, start column and depth.
    int32_t g = p.getGroup0(), s = p.getSymbol0(), start = p.getOffset0();
    Int64 depth = p.getDeltaPos();
    const auto take = [&] {
        g = p.getGroup0();
        s = p.getSymbol0();
        start = p.getOffset0();
        depth = p.getDeltaPos();
    };
    // Steps to the next token; false when the line ends (the last token
    // stays the one reached).
    const auto next = [&] {
        if (p.getIsDone())
            return false;
        p.Next();
        if (p.getIsDone())
            return false;
        take();
        return true;
    };
    while ((g == +G::NEUTRAL || g == +G::TEXT) && next()) {
    }
    // The first column moves over the blanks before the token reached.
    const auto firstColumn = [&] {
        int32_t c = 1;
        while (c < start && c <= units.Count && IsBlank(units.P[c - 1]))
            ++c;
        FirstColumn = c;
        Level = int32_t(depth);
        return c == start;
    };
    const auto fail = [&] {
        FirstColumn = -1;
        Level = -1;
        return false;
    };

    switch (g) {
    case +G::ELEMENT_OPEN:
        if (s == +S::OPEN)
            return firstColumn();
        while (g == +G::ELEMENT_OPEN && s == +S::WHITESPACE && next()) {
        }
        if (g == +G::ELEMENT_OPEN && (s == +S::CLOSE || s == +S::CLOSE_SLASH)) {
            firstColumn();
            return true;
        }
        if (g == +G::ELEMENT_OPEN && s == +S::ATTRIBUTE_NAME) {
            firstColumn();
            ++Level;
            return true;
        }
        return fail();
    case +G::ELEMENT_CLOSE:
        if (s == +S::OPEN_SLASH)
            return firstColumn();
        while (g == +G::ELEMENT_CLOSE && (s == +S::TAG || s == +S::WHITESPACE) && next()) {
        }
        if (g == +G::ELEMENT_CLOSE && s == +S::CLOSE) {
            firstColumn();
            return true;
        }
        return fail();
    case +G::CDATA:
    case +G::COMMENT:
        if (s == +S::OPEN)
            return firstColumn();
        // The line begins inside the section or the comment: untouched.
        if (s == +S::CLOSE || s == +S::BODY)
            firstColumn();
        return false;
    case +G::NEUTRAL:
    case +G::TEXT: {
        // Only blanks and character data. The first column lies after the
        // blanks, so that a new line takes their place and a blank line
        // keeps none. The level is that of a text in that place: one when a
        // text node would begin here, none where the line continues the text
        // of lines above.
        int32_t c = 1;
        while (c <= units.Count && IsBlank(units.P[c - 1]))
            ++c;
        FirstColumn = c;
        Level = 1;
        const QString probe = QString::fromUtf16(units.P, c - 1) + u'x';
        for (p.First(reinterpret_cast<const char16_t *>(probe.utf16()), false, item->getStackG(), item->getStackS());
             !p.getIsDone(); p.Next())
            if (p.getOffset0() <= c && p.getOffset1() > c) {
                if (p.getGroup0() == +G::TEXT)
                    Level = int32_t(p.getDeltaPos());
                break;
            }
        return IndentText;
    }
    default:
        return fail();
    }
}

bool TxXMLAutoCompletion::Probe(int32_t Line, bool IndentText, int32_t &FirstColumn, int32_t &Level) {
    return GetXMLLineIndentation(_Editor->getTextList(), _XMLParser, Line, IndentText, FirstColumn, Level);
}

void TxXMLAutoCompletion::FindLinePartner(int32_t Line, bool IndentText, int32_t &LinePartner,
                                          QString &IndentationExtra, QString &IndentationLine,
                                          QString &IndentationLinePartner) {
    if (Line <= 1) {
        LinePartner = 0;
        return;
    }
    const Ref<IxTextListRD> list = _Editor->getTextList();
    int32_t c = -1, v = -1;
    if (!Probe(Line, IndentText, c, v)) {
        LinePartner = Line - 1;
        IndentationExtra.clear();
        IndentationLine = LeadingBlanks(list, Line);
        IndentationLinePartner = LeadingBlanks(list, Line - 1);
        return;
    }
    const QString unit = _Editor->getIndentation();
    const Ref<IxTextItems> items = _Editor->getTextItems();
    int32_t sum = 0;
    for (int32_t p = Line - 1; p >= 1; --p) {
        sum += items->getItems(p)->getDelta();
        int32_t pc = -1, pv = -1;
        if (Probe(p, IndentText, pc, pv) && pv <= v + sum) {
            LinePartner = p;
            IndentationExtra = Repeated(unit, v + sum - pv);
            IndentationLine = LineHead(list, Line, c - 1);
            IndentationLinePartner = LineHead(list, p, pc - 1);
            return;
        }
    }
    LinePartner = 0;
}

bool TxXMLAutoCompletion::SmartIndentDocument(const QString &Indentation) {
    return SmartIndentLines(Indentation, 1, _Editor->getLineCount());
}

bool TxXMLAutoCompletion::SmartIndentLines(const QString &Indentation, int32_t FirstLine, int32_t LastLine) {
    TxEditor *const e = _Editor;
    const QString unit = e->getIndentation();
    // The partner's indentation is counted in units: without a unit there
    // is nothing to count by, and nothing sensible to indent with.
    if (Indentation.isEmpty() || unit.isEmpty())
        return false;
    const int32_t count = e->getLineCount();
    FirstLine = std::max(FirstLine, 1);
    LastLine = std::min(LastLine, count);
    if (FirstLine > LastLine)
        return false;
    int32_t partner = 0;
    QString extra, indentationLine, indentationPartner;
    FindLinePartner(FirstLine, false, partner, extra, indentationLine, indentationPartner);
    if (partner == 0) {
        extra.clear();
        indentationLine.clear();
        indentationPartner.clear();
    }
    const Ref<IxTextItems> items = e->getTextItems();
    const auto deltaOf = [&items](int32_t First, int32_t Last) {
        int32_t sum = 0;
        for (int32_t l = First; l <= Last; ++l)
            sum += items->getItems(l)->getDelta();
        return sum;
    };
    TyEditorBlockUpdateScope block(e, {TxEditorBlockUpdate::BlockUpdateText});
    const Ref<IyObject> container = e->SaveContainer();
    int32_t depth = 0;
    if (partner == 0) {
        depth = deltaOf(1, FirstLine - 1);
    } else {
        int32_t pc = -1, pv = -1;
        Probe(partner, false, pc, pv);
        depth = int32_t(indentationPartner.size() / unit.size()) - pv + 1 + deltaOf(partner, FirstLine - 1);
    }
    const Ref<CyFastStringList> sources = New<CyFastStringList>(), targets = New<CyFastStringList>();
    const Ref<IxTextListRD> list = e->getTextList();
    TyLineUnits units;
    for (int32_t i = FirstLine; i <= LastLine; ++i) {
        int32_t c = -1, v = -1;
        if (Probe(i, false, c, v)) {
            const PxItem item = items->getItems(i);
            units.Set(item->TextUTF16);
            sources->InsertAtEnd(QString::fromUtf16(units.P, std::min(c - 1, units.Count)));
            targets->InsertAtEnd(Repeated(Indentation, depth + v - 1));
        } else {
            sources->InsertAtEnd(QString());
            targets->InsertAtEnd(QString());
        }
        depth += items->getItems(i)->getDelta();
    }
    const bool changed = e->ChangeIndent(FirstLine, sources, targets) != 0;
    e->RestoreContainer(container);
    block.Done();
    return changed;
}

void TxXMLAutoCompletion::SmartIndentLineAfterUserPressedEnter(const QString &, int32_t Line) {
    TxEditor *const e = _Editor;
    int32_t partner = 0;
    QString extra, indentationLine, indentationPartner;
    FindLinePartner(Line, true, partner, extra, indentationLine, indentationPartner);
    if (partner == 0)
        return;
    const int32_t k = int32_t((indentationPartner + extra).size()) + 1;
    const TyTextUTF16 &above = e->getTextList()->getItems(partner)->TextUTF16;
    if (partner == Line - 1 && LeadingBlankCount(above) == above.Count) {
        // The blank line above keeps no whitespace of its own.
        e->ChangeIndent(partner, indentationPartner + indentationLine, QString());
        e->getEditorCMDInterpreterED()->Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionTo>({k, Line, k, Line}));
    }
    e->ChangeIndent(Line, indentationLine, indentationPartner + extra);
    e->getEditorCMDInterpreterED()->Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionTo>({k, Line, k, Line}));
}
