// The fast line scans and the parallel recompute against the tokenizer:
// both must give the tokenizer's deltas and end states line by line.
#include "Syntax/RawXMLParser_y.h"
#include "Syntax/XMLLineColoring_y.h"
#include "Syntax/XMLParserEOL_y.h"
#include "Syntax/XMLParserParallel_y.h"

#include "Support/TestPaths.h"
#include "Support/TextItemsFromLines.h"
#include "Syntax/LineColoring_y.h"
#include "XML/XMLParser_xT.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// Result of scanning one line: the change in level over the line, the lowest and highest level
// reached on the way, both relative to the line's start, and the two state words after it. The
// defaulted comparison lets a test check all five values at once.
struct TyScan {
    int32_t Delta, DeltaMin, DeltaMax;
    Int64 G, S;
    bool operator==(const TyScan &) const = default;
};

// GoogleTest prints failed comparisons with this operator. It has to stay in the same namespace as
// TyScan to be found.
std::ostream &operator<<(std::ostream &O, const TyScan &S) {
    return O << "(" << S.Delta << "," << S.DeltaMin << "," << S.DeltaMax << " -> " << S.G << "," << S.S << ")";
}

TyScan Tokenizer(const QString &Line, bool EOF_, Int64 G, Int64 S) {
    // The scan takes its start state from G and S and overwrites them with the end state, so the
    // result is filled with the start state first.
    TyScan r{0, 0, 0, G, S};
    // No length is passed, so the tokenizer depends on the terminating zero that utf16() provides.
    // The fast scans get a count instead.
    New<TxXMLParser>()->ScanUntilEOL(reinterpret_cast<const char16_t *>(Line.utf16()), EOF_, r.Delta, r.DeltaMin,
                                     r.DeltaMax, r.G, r.S);
    return r;
}

// The tokenizer's name tokens of start and end tags on a line.
std::vector<std::tuple<int32_t, int32_t, bool>> TokenizerTagNames(const QString &Line, Int64 G, Int64 S) {
    std::vector<std::tuple<int32_t, int32_t, bool>> names;
    const Ref<TxXMLParser> parser = New<TxXMLParser>();
    // The line is walked from the given state token by token. Names of attributes, text and the
    // rest fail the group or symbol test below and are passed over.
    for (parser->First(reinterpret_cast<const char16_t *>(Line.utf16()), false, G, S); !parser->getIsDone();
         parser->Next()) {
        const int32_t group = parser->getGroup0();
        if ((group == +TyXMLParserGroup::ELEMENT_OPEN || group == +TyXMLParserGroup::ELEMENT_CLOSE) &&
            parser->getSymbol0() == +TyXMLParserSymbol::TAG)
            names.emplace_back(parser->getOffset0() - 1, parser->getCount(), group == +TyXMLParserGroup::ELEMENT_CLOSE);
    }
    return names;
}

// The fast scan's names of the line's tags, when it accepts the line. A
// line of characters below 256 is scanned from its bytes too, as a one-byte
// text is, and must come out the same.
bool RawTagNames(const QString &Line, std::vector<std::tuple<int32_t, int32_t, bool>> &Names) {
    std::vector<CyRawXMLParser::TyTagName> names;
    // Names is cleared so a caller can reuse its vector. On a declined line it may hold the names
    // found up to that point, so it has meaning only when the result is true.
    Names.clear();
    const bool accepted = CyRawXMLParser::ParseXML(reinterpret_cast<const char16_t *>(Line.utf16()), Line.size(),
                                                   names);
    for (const CyRawXMLParser::TyTagName &n : names)
        Names.emplace_back(n.Head0, n.Count, n.End);
    if (std::all_of(Line.begin(), Line.end(), [](QChar C) { return C.unicode() < 256; })) {
        // Below 256, Latin-1 has one byte for each UTF-16 unit, so offsets and counts must be
        // equal in both scans and need no conversion.
        const QByteArray bytes = Line.toLatin1();
        std::vector<CyRawXMLParser::TyTagName> fromBytes;
        EXPECT_EQ(
            CyRawXMLParser::ParseXML(reinterpret_cast<const uint8_t *>(bytes.constData()), bytes.size(), fromBytes),
            accepted)
            << "bytes [" << Line.toStdString() << "]";
        std::vector<std::tuple<int32_t, int32_t, bool>> byteNames;
        for (const CyRawXMLParser::TyTagName &n : fromBytes)
            byteNames.emplace_back(n.Head0, n.Count, n.End);
        // Both scans must agree on accepting the line, but the names are compared only then,
        // because a declined line promises nothing about them.
        if (accepted) {
            EXPECT_EQ(byteNames, Names) << "bytes [" << Line.toStdString() << "]";
        }
    }
    return accepted;
}

QStringList FileLines(const QString &Path) {
    QFile file(Path);
    // The function returns a value, which rules out ASSERT_TRUE. A file that does not open is
    // reported and then read as one empty line.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Path.toStdString();
    QString text = QString::fromUtf8(file.readAll());
    // The file is opened without text translation, so CRLF is folded here; otherwise lines would
    // keep a carriage return at their end.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.split(u'\n');
}

// Documents made of the shapes the fast scans meet, with comments, CDATA,
// references and multi-line tags in between so states other than document
// content occur too.
QStringList GeneratedDocument(quint32 Seed, int Lines) {
    // A fixed seed gives the same document on each run, so a failing line can be found again.
    QRandomGenerator random(Seed);
    // The shapes are joined without regard to nesting, and some are malformed or cut off, such as
    // "</ g>" and "<i". That is enough, since the scans have to agree with the tokenizer and the
    // document need not be well formed.
    const QStringList shapes = {"<a>",        "</a>",      "<b x=\"1\" y='2'/>",
                                "text",       " ",         "<c:d>",
                                "</c:d>",     "&amp;",     "&#65;",
                                "<!-- c -->", "<!--",      "-->",
                                "<![CDATA[",  "]]>",       "<?pi x?>",
                                "<e\n f='>'", "\t",        "<f a=\"x/y\">",
                                "</f>",       "&lt;q&gt;", "<g/>",
                                "</ g>",      "< h>",      "<i"};
    QString text = QStringLiteral("<?xml version=\"1.0\"?>\n<root>\n");
    for (int i = 0; i < Lines * 3; ++i) {
        text += shapes[int(random.bounded(quint32(shapes.size())))];
        // One shape in three is followed by a line break, so three shapes for each requested line
        // give about that many lines, holding three shapes on average.
        if (random.bounded(3u) == 0)
            text += u'\n';
    }
    text += QStringLiteral("\n</root>");
    return text.split(u'\n');
}

std::vector<QStringList> Documents() {
    std::vector<QStringList> documents;
    const QDir dir(TestDataPath("/XML/tokenizer"));
    for (const QString &name : dir.entryList(QDir::Files))
        documents.push_back(FileLines(dir.filePath(name)));
    for (quint32 seed = 1; seed <= 40; ++seed)
        documents.push_back(GeneratedDocument(seed, 60));
    return documents;
}

} // namespace

// The start state 1, 5 is that of document content. An open element counts one level and open text
// another: "<a>x" ends at 2, and "<a>text</a>" reaches 2 but returns to 0. The last two rows start
// from 114, 325, where "<a>x" ended, so "text</a>" gives back both levels and ends at 1, 5.
TEST(FastScans, DeltasOfSimpleLines) {
    const struct {
        const char *Line;
        Int64 G, S;
        TyScan Expected;
    } cases[] = {
        {"", 1, 5, {0, 0, 0, 1, 5}},
        {"<a>text</a>", 1, 5, {0, 0, 2, 1, 5}},
        {"<a>", 1, 5, {1, 0, 1, 1, 5}},
        {"</a>", 1, 5, {-1, -1, 0, 1, 5}},
        {"<a/>", 1, 5, {0, 0, 1, 1, 5}},
        {"<a>x", 1, 5, {2, 0, 2, 114, 325}},
        {"<a>  ", 1, 5, {2, 0, 2, 82, 325}},
        {"plain words", 114, 325, {0, 0, 0, 114, 325}},
        {"text</a>", 114, 325, {-2, -2, 0, 1, 5}},
    };
    for (const auto &c : cases) {
        const QString line = QString::fromUtf8(c.Line);
        // The start state is passed separately and the result begins with zeros, so a scan that
        // accepts a line without writing its end state fails the comparison.
        TyScan r{0, 0, 0, 0, 0};
        ASSERT_TRUE(CyXMLParserEOL::ParseUntilEOL(reinterpret_cast<const char16_t *>(line.utf16()), line.size(), false,
                                                  c.G, c.S, r.Delta, r.DeltaMin, r.DeltaMax, r.G, r.S))
            << c.Line;
        EXPECT_EQ(r, c.Expected) << c.Line;
        // The tokenizer is asked as well, so the literals in the table cannot drift away from what
        // it does.
        EXPECT_EQ(r, Tokenizer(line, false, c.G, c.S)) << c.Line;
    }
}

TEST(FastScans, DeclineWhatOnlyTheTokenizerKnows) {
    int32_t d, dMin, dMax;
    // These variables go through all the declined calls below. That they still hold 1 and 5
    // afterwards shows that a declined scan leaves the caller's state alone, and the caller can
    // hand the same state to the tokenizer.
    Int64 g = 1, s = 5;
    for (const char *text : {"a &amp; b", "<!-- c -->", "<![CDATA[x]]>", "<?pi?>", "<a x='1", "</a", "<!DOCTYPE a>"}) {
        const QString line = QString::fromUtf8(text);
        const auto *p = reinterpret_cast<const char16_t *>(line.utf16());
        EXPECT_FALSE(CyXMLParserEOL::ParseUntilEOL(p, line.size(), false, 1, 5, d, dMin, dMax, g, s)) << text;
    }
    // The last line always goes to the tokenizer.
    EXPECT_FALSE(CyXMLParserEOL::ParseUntilEOL(u"<a/>", 4, true, 1, 5, d, dMin, dMax, g, s));
    EXPECT_EQ(g, 1);
    EXPECT_EQ(s, 5);
    // The raw scan takes references, comments and CDATA sections whole on
    // the line and the XML declaration, and only lines that end after
    // markup.
    const std::u16string_view declared = u"<?xml version='1.0'?><a>x &amp; y</a>";
    EXPECT_TRUE(CyRawXMLParser::ParseXML(declared.data(), Int64(declared.size()), d, dMin, dMax));
    EXPECT_EQ(d, 0);
    EXPECT_TRUE(CyRawXMLParser::ParseXML(u"<a>&#65;</a>", 12, d, dMin, dMax));
    EXPECT_TRUE(CyRawXMLParser::ParseXML(u"<!-- c -->", 10, d, dMin, dMax));
    // This line ends in text, not after markup. The raw scan returns no end state, so it can only
    // take lines that end in the document state they began in.
    EXPECT_FALSE(CyRawXMLParser::ParseXML(u"<a>x", 4, d, dMin, dMax));
    EXPECT_FALSE(CyRawXMLParser::ParseXML(u"<!-- c --", 9, d, dMin, dMax));
    EXPECT_FALSE(CyRawXMLParser::ParseXML(u"<a>&#65</a>", 11, d, dMin, dMax));
    EXPECT_FALSE(CyRawXMLParser::ParseXML(u"<!DOCTYPE a>", 12, d, dMin, dMax));
    EXPECT_TRUE(CyRawXMLParser::ParseXML(u"<a/><?pi?>", 10, d, dMin, dMax));
    EXPECT_FALSE(CyRawXMLParser::ParseXML(u"<a/><?pi", 8, d, dMin, dMax));
    // The first "?>" stands inside a quoted value, and the raw scan leaves such a line to the
    // tokenizer.
    EXPECT_FALSE(CyRawXMLParser::ParseXML(u"<a/><?xml-stylesheet href='a?>'?>", 33, d, dMin, dMax));
}

TEST(FastScans, NeverReadPastTheLineEnd) {
    // The text goes on after Count: a scan that ran past the end would see
    // the closing "/>" or ">" and accept.
    const char16_t text[] = u"<a x='1'/>";
    int32_t d, dMin, dMax;
    Int64 g, s;
    std::vector<CyRawXMLParser::TyTagName> names;
    // The blanks lie beyond the largest count passed, which is 10, so they must not influence the
    // result.
    const uint8_t bytes[] = "<a x='1'/>                ";
    // Counts 1 to 9 all cut the ten-unit tag short; at 9 the line ends on "/".
    for (Int64 count = 1; count < 10; ++count) {
        EXPECT_FALSE(CyXMLParserEOL::ParseUntilEOL(text, count, false, 1, 5, d, dMin, dMax, g, s)) << count;
        EXPECT_FALSE(CyRawXMLParser::ParseXML(text, count, d, dMin, dMax)) << count;
        EXPECT_FALSE(CyRawXMLParser::ParseXML(text, count, names)) << count;
        EXPECT_FALSE(CyRawXMLParser::ParseXML(bytes, count, names)) << count;
    }
    // With the full count the same text is accepted, which shows that the calls above were
    // declined because of the count alone.
    EXPECT_TRUE(CyRawXMLParser::ParseXML(bytes, 10, names));
    EXPECT_TRUE(CyXMLParserEOL::ParseUntilEOL(text, 10, false, 1, 5, d, dMin, dMax, g, s));
    // The text is only read, never changed.
    EXPECT_EQ(std::u16string(text), std::u16string(u"<a x='1'/>"));
}

// Each line is scanned by the tokenizer from its true start state, and a fast scan is compared
// only when it accepts the line. Declining is allowed anywhere in this test; accepting with a
// different result is not.
TEST(FastScans, AgreeWithTheTokenizerLineByLine) {
    int accepted = 0, acceptedRaw = 0;
    for (const QStringList &lines : Documents()) {
        Int64 g = XMLParserStackGDocument, s = XMLParserStackSDocument;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString &line = lines[i];
            const bool last = i + 1 == lines.size();
            const auto *p = reinterpret_cast<const char16_t *>(line.utf16());
            const TyScan expected = Tokenizer(line, last, g, s);
            TyScan fast{0, 0, 0, 0, 0};
            if (CyXMLParserEOL::ParseUntilEOL(p, line.size(), last, g, s, fast.Delta, fast.DeltaMin, fast.DeltaMax,
                                              fast.G, fast.S)) {
                ++accepted;
                EXPECT_EQ(fast, expected) << "[" << line.toStdString() << "] from " << g << "," << s;
            }
            // The raw scan fills in the deltas alone. The state is preset to 1, 5 because it is
            // used on lines that start there and an accepted line must also end there, which the
            // comparison then checks.
            TyScan raw{0, 0, 0, 1, 5};
            if (g == 1 && s == 5 && CyRawXMLParser::ParseXML(p, line.size(), raw.Delta, raw.DeltaMin, raw.DeltaMax)) {
                ++acceptedRaw;
                EXPECT_EQ(raw, expected) << "raw [" << line.toStdString() << "]";
            }
            std::vector<std::tuple<int32_t, int32_t, bool>> names;
            if (g == 1 && s == 5 && RawTagNames(line, names)) {
                EXPECT_EQ(names, TokenizerTagNames(line, g, s)) << "names [" << line.toStdString() << "]";
            }
            // The next line starts from the tokenizer's state, so a wrong result of a fast scan is
            // reported at its own line and does not spread.
            g = expected.G;
            s = expected.S;
        }
    }
    // Without these counts the test would pass if the scans declined everything.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(acceptedRaw, 100);
}

// The colouring's scan of a line, as the rescan after an edit runs it,
// takes each line by the quickest scan that accepts it and gives the
// tokenizer's result.
TEST(FastScans, TheColouringsLineScanAgreesWithTheTokenizer) {
    for (const QStringList &lines : Documents()) {
        const Ref<IxTextItems> items = Items(lines);
        const Ref<IyLineColoring> coloring = New<CyXMLLineColoring>(items, Ref<IyFiletype>());
        Int64 g = XMLParserStackGDocument, s = XMLParserStackSDocument;
        for (Int64 line = 1; line <= items->getCount(); ++line) {
            const bool last = line == items->getCount();
            // The expected result must be computed before the colouring scans the line, because
            // that scan overwrites g and s. The string list counts from 0, the items from 1.
            const TyScan expected = Tokenizer(lines[line - 1], last, g, s);
            const PxItem item = items->getItems(line);
            coloring->ScanUntilEndOfLine(item, last, g, s);
            // The colouring's own end state is carried to the next line, so the test stops at the
            // first difference; later lines would start wrong. The extra parentheses keep the
            // commas in the braces from splitting the macro's arguments.
            ASSERT_EQ((TyScan{item->getDelta(), item->getDeltaMin(), item->getDeltaMax(), g, s}), expected)
                << "[" << lines[line - 1].toStdString() << "]";
        }
    }
}

TEST(FastScans, RawScanAgreesWhereverTheMarkupFalls) {
    // "#" stands for runs of 1 to 20 filler units, so every mark of the line
    // falls at every place of the scan's blocks of units and near the end.
    const struct {
        const char *Line;
        char16_t Filler;
        bool Accepted;
    } cases[] = {
        {"<#>t</#>", u'n', true},
        {"<a x='#'/>", u'v', true},
        {"<a x=\"#>\">", u'v', true},
        {"<a #='1' b=\"#\">", u'b', true},
        {"<a\t#='1'>", u' ', true},
        {"<#/>", u'n', true},
        {"</#>", u'n', true},
        {"<a>#&amp;#&quot;#</a>", u'w', true},
        {"<a>#<b/>#</a>#<c/>", u'w', true},
        {"<?xml version='1.0'?>#<a/>", u' ', true},
        {"<a>#&#65;</a>", u'w', true},
        {"<a>#&e#;#</a>", u'w', true},
        {"#<!--#-->", u' ', true},
        {"<a>#<!--#-#-->#</a>", u'c', true},
        {"</a><![CDATA[#]#]]><b/>", u'x', true},
        {"<a>#<!--#--", u'c', false},
        {"<a><![CDATA[#]]", u'c', false},
        {"<a>#&e#</a>", u'w', false},
        {"<a><?p#?>#</a><?#?>", u'i', true},
        {"<a><?p #?#>#?></a>", u'i', true},
        {"<a><?p#?", u'i', false},
        {"<a><?xml#?>", u' ', false},
        {"<a>#", u'w', false},
        {"<a x='#", u'v', false},
        {"<a x=\"#'>", u'v', false},
        {"<#", u'n', false},
        {"<a>#</a", u'w', false},
        {"#<!-- c -->#", u' ', false},
        {"<a>#&amp;", u'w', false},
        {"<a>#<", u'w', false},
        {"<a #<b>", u'n', false},
    };
    for (const auto &c : cases)
        for (int run = 1; run <= 20; ++run) {
            // All "#" marks of a row get runs of the same length: with a run of 3, "<#>t</#>"
            // becomes "<nnn>t</nnn>". Acceptance depends on the shape of the line and must be the
            // same for all twenty lengths.
            QString line = QString::fromUtf8(c.Line);
            line.replace(u'#', QString(run, QChar(c.Filler)));
            TyScan raw{0, 0, 0, 1, 5};
            const bool accepted = CyRawXMLParser::ParseXML(reinterpret_cast<const char16_t *>(line.utf16()),
                                                           line.size(), raw.Delta, raw.DeltaMin, raw.DeltaMax);
            EXPECT_EQ(accepted, c.Accepted) << "[" << line.toStdString() << "]";
            if (accepted) {
                EXPECT_EQ(raw, Tokenizer(line, false, 1, 5)) << "[" << line.toStdString() << "]";
            }
        }
}

// The names the fast scan gives are the tokenizer's name tokens, where a
// name ends at white space, ">", "/>" or "<", a "/" before anything else
// and an "=" belonging to it; an end tag's runs to its ">".
TEST(FastScans, TagNamesAreTheTokenizersNameTokens) {
    // In "<a/b/>" the name is "a/b", since the first "/" is not followed by ">", and in "</a b>"
    // it is "a b". "<>t</>" has empty names. The two escaped bytes are one character below 256, so
    // RawTagNames checks that line from bytes too.
    for (const char *text : {"<a>t</a>", "<a/b/><a/>", "<a=b c='1'>", "<p:a\tx='/>'></p:a>", "<a?>", "</a b>",
                             "<?xml version='1.0'?><a/>", "<>t</>", "  <\xc3\xa9 x=\"\">&amp;</\xc3\xa9>"}) {
        const QString line = QString::fromUtf8(text);
        std::vector<std::tuple<int32_t, int32_t, bool>> names;
        // The names mean something only on an accepted line, so a declined one stops the test
        // before they are compared.
        ASSERT_TRUE(RawTagNames(line, names)) << text;
        EXPECT_EQ(names, TokenizerTagNames(line, XMLParserStackGDocument, XMLParserStackSDocument)) << text;
    }
}

// Ten lines for four tasks give two each, and the remaining two go to the last two tasks. First
// holds line numbers from 1, each being the one before plus its count: 1, 3, 5, 8. A task with no
// lines gets the start of the next one, as in 1, 1, 1, 2.
TEST(ParallelRecompute, ChunksGiveLaterTasksTheLargerShare) {
    std::vector<Int64> first, counts;
    CyXMLParserParallel::Divide(10, 4, first, counts);
    EXPECT_EQ(counts, (std::vector<Int64>{2, 2, 3, 3}));
    EXPECT_EQ(first, (std::vector<Int64>{1, 3, 5, 8}));
    CyXMLParserParallel::Divide(2, 4, first, counts);
    EXPECT_EQ(counts, (std::vector<Int64>{0, 0, 1, 1}));
    EXPECT_EQ(first, (std::vector<Int64>{1, 1, 1, 2}));
}

TEST(ParallelRecompute, EqualsTheSequentialScan) {
    std::vector<QStringList> documents = Documents();
    // A comment that spans whole chunks carries its state across them.
    QStringList comment = {"<r>", "<!--"};
    // Scanned from the document state, these lines would read as start tags and raise the level,
    // so a chunk beginning among them gives wrong deltas unless the open comment reaches it.
    for (int i = 0; i < 40; ++i)
        comment << QStringLiteral("<not-a-tag %1>").arg(i);
    comment << "-->"
            << "<x/>"
            << "</r>";
    documents.push_back(comment);
    for (const QStringList &lines : documents) {
        const Ref<IxTextItems> expected = Items(lines);
        Int64 expectedTotal = 0;
        {
            Int64 g = 1, s = 5;
            for (Int64 line = 1; line <= expected->getCount(); ++line) {
                const PxItem item = expected->getItems(line);
                // The item stores the state its line starts in, so this must come before the scan,
                // which moves g and s on to the end of the line.
                item->setStacks(g, s);
                int32_t delta = 0, deltaMin = 0, deltaMax = 0;
                // The temporary that supplies the units lives until the end of this statement, so
                // its pointer is valid for the whole scan but must not be kept.
                New<TxXMLParser>()->ScanUntilEOL(TyLineUnits(item->TextUTF16).P, line == expected->getCount(), delta,
                                                 deltaMin, deltaMax, g, s);
                item->setDeltas(delta, deltaMin, deltaMax);
                expectedTotal += item->getDelta();
            }
        }
        // One task is the undivided case, and 100 is more than the 45 lines of the comment
        // document, so some tasks there have nothing to do.
        for (Int64 tasks : {1, 2, 4, 7, 100}) {
            // Fresh items for each task count keep the results of an earlier run from hiding a
            // line that was not updated. The odd start value of the total does the same for the
            // sum.
            const Ref<IxTextItems> items = Items(lines);
            Int64 total = -12345;
            CyXMLParserParallel::UpdateAllLines(items, total, tasks);
            EXPECT_EQ(total, expectedTotal) << tasks;
            for (Int64 line = 1; line <= items->getCount(); ++line) {
                const PxItem a = items->getItems(line), b = expected->getItems(line);
                // Here the last two values are the saved start states, not end states, so a chunk
                // that was begun in the wrong state is found even if its deltas happen to agree.
                ASSERT_EQ((TyScan{a->getDelta(), a->getDeltaMin(), a->getDeltaMax(), a->getStackG(), a->getStackS()}),
                          (TyScan{b->getDelta(), b->getDeltaMin(), b->getDeltaMax(), b->getStackG(), b->getStackS()}))
                    << "line " << line << " with " << tasks << " tasks";
            }
        }
    }
}
