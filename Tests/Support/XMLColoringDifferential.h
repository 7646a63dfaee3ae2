#pragma once
// The XML line-state differential shared by the colouring tests and the fuzz
// target: random XML-like lines and random edits, coloured four ways (rescan
// after the edit, line-by-line scans of the colouring, the parallel recompute
// and the tokenizer alone). Every line must get the tokenizer's state and
// nesting figures whichever way it was reached.
// The colouring headers take QColor from the precompiled header of the test
// binaries; the fuzz target has none.
#include <QColor>

#include "Syntax/XMLLineColoring_y.h"
#include "Syntax/XMLParserParallel_y.h"

#include "Support/TextItemsFromLines.h"
#include "XML/Filetype_y.h"
#include "XML/XMLParser_xT.h"

#include <QRandomGenerator>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace XMLColoringDifferential {

struct TyLineState {
    Int64 G, S;
    int32_t Delta, DeltaMin, DeltaMax;
    bool operator==(const TyLineState &) const = default;
};

inline std::ostream &operator<<(std::ostream &O, const TyLineState &S) {
    return O << "(" << S.G << "," << S.S << " " << S.Delta << "," << S.DeltaMin << "," << S.DeltaMax << ")";
}

using TyStates = std::vector<TyLineState>;

inline TyStates StatesOf(const Ref<IxTextItems> &Items) {
    TyStates states;
    for (Int64 line = 1; line <= Items->getCount(); ++line) {
        const PxItem item = Items->getItems(line);
        states.push_back(
            {item->getStackG(), item->getStackS(), item->getDelta(), item->getDeltaMin(), item->getDeltaMax()});
    }
    return states;
}

// The reference: the tokenizer alone, line after line from the start.
inline TyStates TokenizerStates(const QStringList &Lines) {
    const Ref<IxXMLParser> parser = New<TxXMLParser>();
    TyStates states;
    Int64 g = XMLParserStackGDocument, s = XMLParserStackSDocument;
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        TyLineState state{g, s, 0, 0, 0};
        parser->ScanUntilEOL(reinterpret_cast<const char16_t *>(Lines[i].utf16()), i + 1 == Lines.size(), state.Delta,
                             state.DeltaMin, state.DeltaMax, g, s);
        states.push_back(state);
    }
    return states;
}

// The colouring's own line scan, line after line, as a rescan of every line.
inline TyStates SequentialStates(const QStringList &Lines) {
    const Ref<IxTextItems> items = Items(Lines);
    items->getItems(1)->setStacks(XMLParserStackGDocument, XMLParserStackSDocument);
    Int64 total = 0;
    RescanLines(*New<CyXMLLineColoring>(items, Ref<IyFiletype>()), *items, 1, items->getCount(), total);
    return StatesOf(items);
}

inline TyStates ParallelStates(const QStringList &Lines, Int64 Tasks) {
    const Ref<IxTextItems> items = Items(Lines);
    Int64 total = 0;
    CyXMLParserParallel::UpdateAllLines(items, total, Tasks);
    return StatesOf(items);
}

// Pieces that make tags, quotes, declarations, comments and text fall in
// every order, complete or half typed.
inline const QStringList &Pieces() {
    static const QStringList pieces = {
        "<",         ">",         "/",         "'",
        "\"",        "=",         "a",         "b:c",
        " ",         "\t",        "\r",        "x",
        "text",      "&amp;",     "&lt;",      "&#65;",
        "&",         "!",         "?",         "-",
        "<a>",       "</a>",      "<b/>",      "</",
        "/>",        "= ",        "x=",        " y='",
        "'>",        "<a x='1'>", "<?xml",     "<?xml ",
        "?>",        "<?pi",      "<!--",      "-->",
        "<![CDATA[", "]]>",       "<!x",       "<?xml-model",
        "[",         "]",         "<!DOCTYPE", QString(QChar(0)),
    };
    return pieces;
}

inline QString RandomLine(QRandomGenerator &Random) {
    QString line;
    const quint32 pieces = Random.bounded(7u);
    for (quint32 i = 0; i < pieces; ++i)
        line += Pieces()[int(Random.bounded(quint32(Pieces().size())))];
    return line;
}

struct TyEdit {
    qsizetype LMin, LMax; // 0-based, the changed lines after the edit
    qsizetype Shift;      // lines after LMax moved down by this many
};

// Types into a line, replaces it, inserts lines or removes them.
inline TyEdit RandomEdit(QRandomGenerator &Random, QStringList &Lines) {
    const qsizetype at = qsizetype(Random.bounded(quint32(Lines.size())));
    switch (Random.bounded(4u)) {
    case 0: {
        QString &line = Lines[at];
        line.insert(qsizetype(Random.bounded(quint32(line.size() + 1))),
                    Pieces()[int(Random.bounded(quint32(Pieces().size())))]);
        return {at, at, 0};
    }
    case 1:
        Lines[at] = RandomLine(Random);
        return {at, at, 0};
    case 2: {
        const qsizetype n = 1 + qsizetype(Random.bounded(3u));
        for (qsizetype i = 0; i < n; ++i)
            Lines.insert(at, RandomLine(Random));
        return {at, at + n - 1, n};
    }
    default:
        if (Lines.size() < 2)
            return {at, at, 0};
        Lines.removeAt(at);
        // The line that follows the removed one starts at its place.
        return {std::min(at, Lines.size() - 1), std::min(at, Lines.size() - 1), -1};
    }
}

// The records after an edit as the editor keeps them: the lines above and
// below the change keep their saved figures, shifted where lines came or
// went; the changed lines keep whatever they held.
inline Ref<IxTextItems> EditedItems(const QStringList &Lines, const TyStates &Before, const TyEdit &Edit) {
    const Ref<IxTextItems> items = Items(Lines);
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        qsizetype from = i;
        if (i > Edit.LMax)
            from = i - Edit.Shift;
        else if (i >= Edit.LMin)
            from = Edit.LMin; // its start state is still the old one
        if (from < 0 || from >= qsizetype(Before.size()))
            continue;
        const PxItem item = items->getItems(i + 1);
        const TyLineState &state = Before[size_t(from)];
        item->setStacks(state.G, state.S);
        item->setDeltas(state.Delta, state.DeltaMin, state.DeltaMax);
    }
    return items;
}

inline std::string Show(const QStringList &Lines) {
    std::string text;
    for (const QString &line : Lines)
        text += "  [" + line.toStdString() + "]\n";
    return text;
}

// Where the four ways part from the tokenizer, or "" when they agree. The
// incremental states are those the rescans left in the records.
inline std::string Disagreement(const QStringList &Lines, const TyStates &Incremental, bool SeveralTasks) {
    const TyStates expected = TokenizerStates(Lines);
    const std::pair<const char *, TyStates> ways[] = {
        {"incremental", Incremental},
        {"sequential", SequentialStates(Lines)},
        {"full", ParallelStates(Lines, 1)},
        {"parallel", SeveralTasks ? ParallelStates(Lines, 3) : expected},
    };
    for (const auto &[way, states] : ways)
        for (size_t i = 0; i < expected.size(); ++i)
            if (i >= states.size() || !(states[i] == expected[i])) {
                std::ostringstream message;
                message << way << " differs at line " << i + 1 << ": "
                        << (i < states.size() ? states[i] : TyLineState{}) << " instead of " << expected[i] << " in\n"
                        << Show(Lines);
                return message.str();
            }
    return {};
}

// One document of Count random lines coloured once in full, then Edits
// random edits rescanned as the editor does; the four ways are compared after
// every step. The first disagreement, or "".
inline std::string RunDocument(QRandomGenerator &Random, quint32 Count, int Edits) {
    QStringList lines;
    for (quint32 i = 0; i < Count; ++i)
        lines << RandomLine(Random);
    // Full recompute of the loaded text (in one task: the several-task form
    // is compared at the end), then edits rescanned as the editor does.
    Ref<IxTextItems> items = Items(lines);
    Int64 total = 0;
    CyXMLParserParallel::UpdateAllLines(items, total, 1);
    for (int edit = 0; edit <= Edits; ++edit) {
        // Threads cost more than the scans: the recompute in several tasks
        // is compared once per document, on its last text.
        const bool last = edit == Edits;
        if (std::string d = Disagreement(lines, StatesOf(items), last); !d.empty())
            return "after " + std::to_string(edit) + " edits: " + d;
        if (last)
            break;
        const TyStates before = StatesOf(items);
        const TyEdit change = RandomEdit(Random, lines);
        items = EditedItems(lines, before, change);
        RescanLines(*New<CyXMLLineColoring>(items, Ref<IyFiletype>()), *items, change.LMin + 1, change.LMax + 1, total);
    }
    return {};
}

} // namespace XMLColoringDifferential
