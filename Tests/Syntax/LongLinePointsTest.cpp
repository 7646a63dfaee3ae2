// Restart points of long lines in the colourings other than XML: after
// random edits, a line break and a join, the line's end state and depth and
// the runs painted from a point near the cells asked for are exactly those a
// fresh colouring gives reading the line from its head.
#include "Syntax/CSSSyntax_y.h"
#include "Syntax/DTDLineColoring_y.h"
#include "Syntax/GrammarLineColoring_y.h"
#include "Syntax/JSONLineColoring_y.h"
#include "Syntax/LongLinePoints_y.h"
#include "Syntax/XPathLineColoring_y.h"

#include "Coloring/ColoringManager_y.h"
#include "Support/TextItemsFromLines.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <tuple>
#include <vector>

namespace {

struct TyPointsRun {
    int32_t Linepos, Count;
    TColor Foreground, Background;
    bool operator==(const TyPointsRun &) const = default;
};

struct TyPointsKind {
    const char *Name;
    std::function<Ref<IyLineColoring>(const Ref<IxTextItems> &)> Make;
    // Pieces of the long line, among its units.
    QStringList Pieces;
    QString Unit;
    // What the edits type: some change the state after them (an open
    // comment or string, a bracket), some break a token.
    QStringList Typed;
    // Whether a point is found near any place after such edits: the DTD
    // tokenizer settles only before a "<" again, which a broken declaration
    // may never reach.
    bool NearAfterEdits = true;
    // The colouring that reads every line from its head, when Make's does
    // not.
    std::function<Ref<IyLineColoring>(const Ref<IxTextItems> &)> MakeFresh = nullptr;
};

const std::vector<TyPointsKind> &PointsKinds() {
    static const std::vector<TyPointsKind> kinds = {
        {"JSON",
         [](const Ref<IxTextItems> &Items) { return Ref<IyLineColoring>(New<CyJSONLineColoring>(Items)); },
         {"{}", "[1, 2]", "\"k\\\"\", ", "12, ", "  ", "null, "},
         QStringLiteral("{\"id\": 12, \"text\": \"a b\", \"ok\": true}, "),
         {"\"", "{", "}", "1", " ", ",", "true", "\"s\"", "tru"}},
        {"DTD",
         [](const Ref<IxTextItems> &Items) { return Ref<IyLineColoring>(New<CyDTDLineColoring>(Items)); },
         {"<!-- c -->", "<!ENTITY % e 'x'>", "%e; ", "<?pi x?>", "  "},
         QStringLiteral("<!ELEMENT item (#PCDATA|b)*> <!ATTLIST item id CDATA #IMPLIED kind (a|b) 'a'> "),
         {"<!--", "-->", "'", "\"", "<", ">", "<!ELEMENT x ANY>", " ", "%e;"},
         false},
        // Parsed in pieces from union operators of the outermost expression,
        // against the parse of the whole line; a "|" inside a "for", after a
        // comparison or in a literal is no place to begin again.
        {"XPath",
         [](const Ref<IxTextItems> &Items) { return Ref<IyLineColoring>(New<CyXPathLineColoring>(Items)); },
         {"(1, 2) | ", "for $x in a | b return $x | ", "'s|t' | ", "(: c | d :) | ", "x, a = b | c, ", "x, y | ",
          "if (p) then a | b else c | ", "  "},
         QStringLiteral("//item[@id = 'n1' and @kind = \"a\"]/text() | "),
         {"'", "\"", "(:", ":)", "(", ")", "|", "=", " | x", " ", "for $y in ", " return ", ",", "]"},
         true,
         [](const Ref<IxTextItems> &Items) {
             return Ref<IyLineColoring>(New<CyXPathLineColoring>(Items, std::numeric_limits<int32_t>::max()));
         }},
        {"CSS",
         [](const Ref<IxTextItems> &Items) {
             return Ref<IyLineColoring>(New<CyGrammarLineColoring>(CSSSyntax(), Items));
         },
         {"/*", "*/", "'", "\"", "{", "}", ";", " ", "color", ":", "#a"},
         QStringLiteral("p.x { color: 'red'; margin: 1px } /* note */ "),
         {"/*", "*/", "'", "\"", "{", "}", ";", " ", "color", ":", "#a"}},
    };
    return kinds;
}

QString PointsLongLine(const TyPointsKind &Kind, quint32 Seed) {
    QRandomGenerator random(Seed);
    QString line;
    while (line.size() < 3 * TyLongLinePoints::cLongLine)
        line += random.bounded(6u) == 0 ? Kind.Pieces[int(random.bounded(quint32(Kind.Pieces.size())))] : Kind.Unit;
    return line;
}

// The colours of line Line from Linepos on, as runs of one colour: where a
// comment's or string's text is cut into tokens shows on no screen.
// FirstHead, when given, receives where the first token that reaches
// Linepos begins.
std::vector<TyPointsRun> PointsRunsFrom(IyLineColoring &Coloring, PxItem Item, int32_t Line, int32_t Linepos, bool Near,
                                        int32_t *FirstHead = nullptr) {
    if (Near)
        Coloring.FirstNear(Line, true, Item->getStackG(), Item->getStackS(), Linepos);
    else
        Coloring.First(Line, true, Item->getStackG(), Item->getStackS());
    std::vector<TyPointsRun> runs;
    for (; !Coloring.getIsDone(); Coloring.Next()) {
        const int32_t tail = Coloring.getItemLinepos() + Coloring.getItemTextCount();
        if (tail <= Linepos)
            continue;
        if (FirstHead && runs.empty())
            *FirstHead = Coloring.getItemLinepos();
        const int32_t head = std::max(Coloring.getItemLinepos(), Linepos);
        const TyPointsRun run{head, tail - head, Coloring.getItemForegroundColor(), Coloring.getItemBackgroundColor()};
        if (!runs.empty() && runs.back().Linepos + runs.back().Count == head &&
            runs.back().Foreground == run.Foreground && runs.back().Background == run.Background)
            runs.back().Count += run.Count;
        else
            runs.push_back(run);
    }
    return runs;
}

std::tuple<int32_t, int32_t, int32_t, Int64, Int64> PointsScanned(IyLineColoring &Coloring, PxItem Item, Int64 G,
                                                                  Int64 S) {
    Coloring.ScanUntilEndOfLine(Item, true, G, S);
    return {Item->getDelta(), Item->getDeltaMin(), Item->getDeltaMax(), G, S};
}

// The line's scan and its runs at a few places, by Coloring and by a fresh
// colouring of the same kind reading from the line's head.
void ExpectAsFromTheHead(const TyPointsKind &Kind, IyLineColoring &Coloring, const Ref<IxTextItems> &Items,
                         int32_t Line, const std::string &Where, bool Near = true) {
    const PxItem item = Items->getItems(Line);
    const Ref<IyLineColoring> fresh = Kind.MakeFresh ? Kind.MakeFresh(Items) : Kind.Make(Items);
    const Int64 g = item->getStackG(), s = item->getStackS();
    const auto expected = PointsScanned(*fresh, item, g, s);
    ASSERT_EQ(PointsScanned(Coloring, item, g, s), expected) << Kind.Name << " " << Where;
    const int32_t n = item->TextUTF16.Count;
    for (const int32_t linepos : {1, 5000, n / 2, n - 3}) {
        int32_t firstHead = 0;
        const std::vector<TyPointsRun> near = PointsRunsFrom(Coloring, item, Line, linepos, true, &firstHead);
        ASSERT_EQ(near, PointsRunsFrom(*fresh, item, Line, linepos, false))
            << Kind.Name << " " << Where << ", from " << linepos;
        ASSERT_FALSE(near.empty());
        if (!Near)
            continue;
        // Began near the cells, unless a malformed token made the rest of
        // the line one run.
        EXPECT_TRUE(firstHead > linepos - 4 * TyLongLinePoints::cSpacing || near.size() == 1)
            << Kind.Name << " " << Where << ", from " << linepos;
    }
}

class LongLinePoints : public ::testing::Test {
protected:
    void SetUp() override { ColoringManager()->Activate(QStringLiteral("Tarnwick Light")); }
};

} // namespace

TEST_F(LongLinePoints, ALongLineEditedScansAndColoursAsFromItsHead) {
    for (const TyPointsKind &kind : PointsKinds())
        for (quint32 seed = 1; seed <= 2; ++seed) {
            QString line = PointsLongLine(kind, seed);
            const Ref<IxTextItems> items = Items({line});
            const PxItem item = items->getItems(1);
            item->UniqueID = 1;
            const Ref<IyLineColoring> coloring = kind.Make(items);
            item->setStacks(coloring->getStartStackG(), coloring->getStartStackS());
            QRandomGenerator random(seed);
            for (int edit = 0; edit <= 16; ++edit) {
                if (edit > 0) {
                    // Half the edits near the line's end, as typing there.
                    const quint32 span = edit % 2 == 0 ? quint32(line.size()) : 300u;
                    const int32_t head0 = int32_t(line.size()) - 1 - int32_t(random.bounded(span));
                    const int32_t removed = int32_t(std::min<qsizetype>(random.bounded(4u), line.size() - head0));
                    const QString inserted = kind.Typed[int(random.bounded(quint32(kind.Typed.size())))];
                    line.replace(head0, removed, inserted);
                    item->TextUTF16.Replace(line);
                    item->UniqueID = edit + 1;
                    coloring->LineEdited(edit, edit + 1, head0, removed, int32_t(inserted.size()));
                }
                ExpectAsFromTheHead(kind, *coloring, items, 1, "edit " + std::to_string(edit),
                                    edit == 0 || kind.NearAfterEdits);
            }
        }
}

// Broken in two as Enter breaks it, and joined again as Backspace joins:
// the part after the break walks only until it meets a moved point; both
// parts and the joined line give what a reading from the head gives.
TEST_F(LongLinePoints, ALongLineBrokenAndJoinedAgainScansAndColoursAsFromItsHead) {
    for (const TyPointsKind &kind : PointsKinds()) {
        const QString line = PointsLongLine(kind, 7);
        const int32_t n = int32_t(line.size());
        for (const int32_t head0 : {n / 2, n - 100, 200}) {
            const Ref<IxTextItems> items = Items({line});
            items->getItems(1)->UniqueID = 1;
            const Ref<IyLineColoring> coloring = kind.Make(items);
            items->getItems(1)->setStacks(coloring->getStartStackG(), coloring->getStartStackS());
            ExpectAsFromTheHead(kind, *coloring, items, 1, "before");

            items->InsertBefore(2, 1);
            PxItem first = items->getItems(1), second = items->getItems(2);
            first->TextUTF16.Replace(line.first(head0));
            first->UniqueID = 2;
            second->TextUTF16.Replace(line.sliced(head0));
            second->UniqueID = 3;
            coloring->LineTailMoved(1, 3, n - head0, head0, 0);
            coloring->LineEdited(1, 2, head0, n - head0, 0);
            Int64 g = first->getStackG(), s = first->getStackS();
            coloring->ScanUntilEndOfLine(first, false, g, s);
            second->setStacks(g, s);
            const std::string where = "broken at " + std::to_string(head0);
            if (head0 >= TyLongLinePoints::cLongLine)
                ExpectAsFromTheHead(kind, *coloring, items, 1, where);
            if (n - head0 >= TyLongLinePoints::cLongLine)
                ExpectAsFromTheHead(kind, *coloring, items, 2, where);

            first->TextUTF16.Replace(line);
            first->UniqueID = 4;
            coloring->LineTailMoved(3, 4, n, 0, head0);
            coloring->LineEdited(2, 4, head0, 0, n - head0);
            items->Remove(2, 1);
            ExpectAsFromTheHead(kind, *coloring, items, 1, "joined at " + std::to_string(head0));
        }
    }
}

// An XPath line of union operands with a piece in its middle, edited there
// and back: wherever a paint begins, the runs are those of the parse of the
// whole line, so a "|" inside a "for", an "if", a literal or the right
// operand of a comparison or range is never taken as a place to begin again,
// and a syntax error in the middle leaves the rest uncoloured.
TEST_F(LongLinePoints, ALongXPathLineParsedInPiecesColoursAsTheWholeLine) {
    struct TyRow {
        const char *Lead;
        Int64 StackG;
        const char *Middle, *Edited, *Trail;
    };
    // "%" stands for two pieces' length of "a/b | ", so that a piece begins
    // inside what it stands in.
    const TyRow rows[] = {
        {"", XPathLineStateOutside, "a = %c = d | ", "a = %c | ", ""},
        {"", XPathLineStateOutside, "1 to %3 to 4 | ", "1 to %3 | ", ""},
        {"", XPathLineStateOutside, "x, a = %c, ", "x, a = %c = ", ""},
        {"", XPathLineStateOutside, "for $x in %b return $x | ", "for $x in %b | ", ""},
        {"", XPathLineStateOutside, "if (p) then %b else c | ", "if (p) then %b | ", ""},
        {"", XPathLineStateOutside, "some $x in %b satisfies c | ", "some $x in %b | ", ""},
        {"", XPathLineStateOutside, "'s %t' | (: u %v :) | ", "'s %t | (: u %v :) | ", ""},
        {"", XPathLineStateOutside, "(%a) | b | ", "(%a | b | ", ""},
        {"", XPathLineStateOutside, "a | b | ", "a | | b | ", ""},
        {"s\" | t\" | ", XPathLineStateQuot, "a | ", "a) | ", "'open | end"},
        {"c :) | d :) | ", XPathLineStateApos + 2, "a | ", "(: a | ", "(: open | end"},
    };
    const QString filler = QStringLiteral("a/b | ").repeated(2 * TyLongLinePoints::cSpacing / 6);
    const TyPointsKind &kind = *std::find_if(PointsKinds().begin(), PointsKinds().end(), [](const TyPointsKind &K) {
        return QLatin1String(K.Name) == QLatin1String("XPath");
    });
    const QString unit = QStringLiteral("//item[@id = 'n1']/text() | ");
    const QString half = unit.repeated(TyLongLinePoints::cLongLine / int(unit.size()) + 1);
    for (const TyRow &row : rows) {
        const QString middle = QString::fromLatin1(row.Middle).replace(u'%', filler),
                      edited = QString::fromLatin1(row.Edited).replace(u'%', filler);
        QString line = QString::fromLatin1(row.Lead) + half + middle + half + QString::fromLatin1(row.Trail) +
                       QStringLiteral("//last");
        const Ref<IxTextItems> items = Items({line});
        const PxItem item = items->getItems(1);
        item->UniqueID = 1;
        item->setStacks(row.StackG, XPathLineStateOutside);
        const Ref<IyLineColoring> coloring = kind.Make(items);
        const std::string name = std::string(row.Lead) + "… " + row.Middle + " …" + row.Trail;
        ExpectAsFromTheHead(kind, *coloring, items, 1, name);
        const int32_t head0 = int32_t(std::strlen(row.Lead) + half.size());
        const QString texts[] = {edited, middle};
        for (int edit = 0; edit < 2; ++edit) {
            const QString &from = texts[1 - edit], &to = texts[edit];
            line.replace(head0, from.size(), to);
            item->TextUTF16.Replace(line);
            item->UniqueID = edit + 2;
            coloring->LineEdited(edit + 1, edit + 2, head0, int32_t(from.size()), int32_t(to.size()));
            ExpectAsFromTheHead(kind, *coloring, items, 1, name + (edit == 0 ? " edited" : " edited back"));
        }
    }
}

// A long line that is one literal or comment, or opens or continues one,
// edited in its middle (a unit typed, the construct closed there, and both
// taken back): the runs from anywhere on it are those of a colouring that
// reads the whole line, although the inside of such a construct is not
// given to the parser whole.
TEST_F(LongLinePoints, ALongLineOfOneConstructEditedInItsMiddleColoursAsTheWholeLine) {
    struct TyRow {
        const char *Kind;
        Int64 StackG;
        const char *Head, *Inside, *Tail, *Closing;
        // Inside alone, repeated: it is no literal's or comment's text.
        bool InsideAlone = false;
    };
    const TyRow rows[] = {
        {"XPath", XPathLineStateOutside, "a | '", "it''s ", "' | b", "'"},
        {"XPath", XPathLineStateOutside, "\"", "say \"\"x\"\" ", "\"", "\""},
        {"XPath", XPathLineStateOutside, "a, (: ", "(: nested :) ", " :) , b", ":)"},
        {"XPath", XPathLineStateQuot, "", "q ", "\" | b", "\""},
        {"XPath", XPathLineStateApos + 2, "", "(: n :) ", ":) :) | b", ":)"},
        {"XPath", XPathLineStateOutside, "a | '", "open ", "", "'"},
        // A string constructor, which the parser refuses: the apostrophe in
        // it opens a literal to the lexer, around an expression.
        {"XPath", XPathLineStateOutside, "``[it's `{ a", " and b", " }` and 'that]`` | c", "'", true},
        {"CSS", 0, "p { content: '", "it\\'s ", "' } q { }", "'"},
        {"CSS", 0, "p { } /* ", "a*b /c ", " */ q { }", "*/"},
        {"CSS", 0, "p { } /* ", "open ", "", "*/"},
    };
    // Plain words in long runs, and units that end a run: brackets, colons,
    // a pair of surrogates.
    const QString pieces[] = {QStringLiteral("Text and more words inside one construct, "), QStringLiteral("a(b) "),
                              QStringLiteral("x:y "), QStringLiteral("[1] {c} "), QStringLiteral("\U0001F600 ")};
    for (const TyRow &row : rows) {
        const TyPointsKind &kind = *std::find_if(
            PointsKinds().begin(), PointsKinds().end(),
            [&](const TyPointsKind &K) { return QLatin1String(K.Name) == QLatin1String(row.Kind); });
        QRandomGenerator random(11);
        QString inside;
        while (inside.size() < 3 * TyLongLinePoints::cLongLine) {
            const quint32 pick = random.bounded(16u);
            inside += row.InsideAlone ? QString::fromUtf8(row.Inside)
                      : pick < 11     ? pieces[0]
                      : pick < 15     ? pieces[pick - 10]
                                      : QString::fromUtf8(row.Inside);
        }
        QString line = QString::fromUtf8(row.Head) + inside + QString::fromUtf8(row.Tail);
        const Ref<IxTextItems> items = Items({line});
        const PxItem item = items->getItems(1);
        item->UniqueID = 1;
        const Ref<IyLineColoring> coloring = kind.Make(items);
        item->setStacks(row.StackG, coloring->getStartStackS());
        const std::string name = std::string(row.Kind) + " " + row.Head + "…" + row.Tail;
        ExpectAsFromTheHead(kind, *coloring, items, 1, name);
        const int32_t head0 = int32_t(line.size() / 2);
        // Typed, then the construct closed beside it, then both taken back.
        const std::pair<int32_t, QString> edits[] = {{0, QStringLiteral("x")},
                                                     {0, QString::fromUtf8(row.Closing)},
                                                     {int32_t(std::strlen(row.Closing)), {}},
                                                     {1, {}}};
        for (size_t e = 0; e < std::size(edits); ++e) {
            const auto &[removed, typed] = edits[e];
            line.replace(head0, removed, typed);
            item->TextUTF16.Replace(line);
            item->UniqueID = Int64(e) + 2;
            coloring->LineEdited(Int64(e) + 1, Int64(e) + 2, head0, removed, int32_t(typed.size()));
            ExpectAsFromTheHead(kind, *coloring, items, 1, name + ", edit " + std::to_string(e), false);
        }
    }
}
