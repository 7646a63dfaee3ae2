// The tokenizer's token sequences, states and depth figures, read from tables.
#include "XML/XMLParser_xT.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using G = TyXMLParserGroup;
using S = TyXMLParserSymbol;

// One token as "GROUP/SYMBOL text", with "+x" after the symbol when the group
// carries Extra; names without their padding.
std::string Describe(TxXMLParser &p) {
    // The table lookups pad names with spaces to a common width, so both are trimmed before
    // joining. For a start tag's name this gives ELEMENT_OPEN/TAG.
    std::string s = p.getGroupStr0().trimmed().toStdString() + "/" + p.getSymbolStr0().trimmed().toStdString();
    if (p.getExtra0())
        s += "+x";
    // Appended in two steps: GCC 12 at -O3 warns falsely about " " + a temporary string.
    s += ' ';
    // The text pointer runs on into the rest of the line, so the count bounds the copy. A missing
    // token has count 0 and contributes nothing, which is why expected strings for such tokens end
    // in a bare space, as in "COMMENT/CLOSE? ".
    s += QString::fromUtf16(p.getText(), p.getCount()).toStdString();
    return s;
}

// Result of one tokenizer run: the described tokens, and the state words left at the end, which
// can be passed to Tokenize again as the start state of the following line.
struct TyRun {
    std::vector<std::string> Tokens;
    Int64 G = 0, S = 0;
};

// Runs a whole text through the tokenizer and collects what Describe makes of each token. With Eof
// false, open constructs stay on the returned stack; with Eof true they are closed by missing
// tokens. The default start state is document content.
TyRun Tokenize(const QString &Text, bool Eof, Int64 StackG = XMLParserStackGDocument,
               Int64 StackS = XMLParserStackSDocument) {
    // A new tokenizer for each call means that whatever carries over from one line to the next has
    // to come through the two state words, not through members of an earlier object.
    Ref<TxXMLParser> p = New<TxXMLParser>();
    TyRun r;
    // First already stands on the first token, so the loop tests getIsDone before it calls Next.
    // The tokenizer works on the string's own NUL-terminated buffer; Text outlives the loop, so
    // the pointer stays valid.
    p->First(reinterpret_cast<const char16_t *>(Text.utf16()), Eof, StackG, StackS);
    for (int guard = 0; !p->getIsDone(); p->Next()) {
        r.Tokens.push_back(Describe(*p));
        // Turns an endless walk into a test failure instead of a hang. The limit is far above the
        // token count of the inputs here, the largest being a model 5000 levels deep.
        if (++guard > 1000000) {
            ADD_FAILURE() << "tokenizer does not end";
            break;
        }
    }
    // Read after the loop, when the last token has been applied to the stack; read earlier, the
    // words would describe a position inside the line.
    r.G = p->getStackG1();
    r.S = p->getStackS1();
    return r;
}

// A state from its entries, bottom first: {group cell, symbol cell}.
std::pair<Int64, Int64> State(std::initializer_list<std::pair<int, int>> Entries) {
    // Each entry takes six bits and the last one ends up lowest, as the top of the stack. For
    // example the entries {1, 5} and {18, 5} give g = 1 * 64 + 18 = 82 and s = 5 * 64 + 5 = 325.
    // The work is done unsigned so that shifting into the highest bit is well defined.
    UInt64 g = 0, s = 0;
    for (auto [eg, es] : Entries) {
        g = (g << 6) | UInt64(eg);
        s = (s << 6) | UInt64(es);
    }
    return {Int64(g), Int64(s)};
}

// The bottom cell of document content. Alone on the stack it is the state (1, 5) that the tests
// write as plain numbers.
const auto Neutral = std::pair<int, int>{+G::NEUTRAL, +S::BODY};

} // namespace

TEST(Tokenizer, WorkedExampleTokensAndDepth) {
    // The amp reference stays inside the text token, so the run is one BODY with Extra. The close
    // that follows has no characters of its own: the run ends because markup begins.
    const QString line = QStringLiteral("<a x='1'>t &amp; u</a>");
    const TyRun r = Tokenize(line, true);
    const std::vector<std::string> expected = {
        "ELEMENT_OPEN/OPEN <",
        "ELEMENT_OPEN/TAG a",
        "ELEMENT_OPEN/WHITESPACE  ",
        "ELEMENT_OPEN/ATTRIBUTE_NAME x",
        "ELEMENT_OPEN/EQUALS =",
        "ELEMENT_OPEN/STRING1_V_OPEN '",
        "ELEMENT_OPEN/STRING1_V 1",
        "ELEMENT_OPEN/STRING1_V_CLOSE '",
        "ELEMENT_OPEN/CLOSE >",
        "TEXT/BODY+x t &amp; u",
        "TEXT/CLOSE?+x ",
        "ELEMENT_CLOSE/OPEN_SLASH </",
        "ELEMENT_CLOSE/TAG a",
        "ELEMENT_CLOSE/CLOSE >",
    };
    EXPECT_EQ(r.Tokens, expected);
    EXPECT_EQ(r.G, 1);
    EXPECT_EQ(r.S, 5);

    Ref<TxXMLParser> p = New<TxXMLParser>();
    // None of the expected figures is -7, so a result that ScanUntilEOL left unwritten would show
    // up as a failure.
    int32_t delta = -7, low = -7, high = -7;
    // The state words go in as the start state and come back as the end state, so they have to be
    // set before the call and are checked after it.
    Int64 g = 1, s = 5;
    p->ScanUntilEOL(reinterpret_cast<const char16_t *>(line.utf16()), true, delta, low, high, g, s);
    EXPECT_EQ(delta, 0);
    EXPECT_EQ(low, 0);
    // The start tag raises the depth to 1 and the text inside it to 2; the end of the text and the
    // end tag bring it back to 0. The quoted attribute value adds no level, or the highest depth
    // would be reached earlier and differ in the attribute rows of ScanUntilEOLDepthSummaries.
    EXPECT_EQ(high, 2);
    EXPECT_EQ(g, 1);
    EXPECT_EQ(s, 5);
}

TEST(Tokenizer, NewOrEmptyStateIsDoneAtOnce) {
    Ref<TxXMLParser> p = New<TxXMLParser>();
    EXPECT_TRUE(p->getIsDone());
    EXPECT_EQ(p->getCount(), 0);
    // Zero state words hold no cells. With an empty stack the tokenizer is done before it reads
    // the text, so even a complete element gives no tokens.
    EXPECT_TRUE(Tokenize(QStringLiteral("<a>text</a>"), true, 0, 0).Tokens.empty());

    // An empty document in plain content has no open construct to close, so the end of the
    // document adds no missing token and the state comes back unchanged.
    const TyRun empty = Tokenize(QString(), true);
    EXPECT_TRUE(empty.Tokens.empty());
    EXPECT_EQ(empty.G, 1);
    EXPECT_EQ(empty.S, 5);
}

// One row of the sequence table: UTF-8 text, whether the document ends after it, and the tokens
// expected when it is read from document content.
struct TyCase {
    const char *Text;
    bool Eof;
    std::vector<std::string> Tokens;
};

class TokenizerSequences : public ::testing::TestWithParam<TyCase> {};

TEST_P(TokenizerSequences, FromDocumentContent) {
    const TyCase &c = GetParam();
    EXPECT_EQ(Tokenize(QString::fromUtf8(c.Text), c.Eof).Tokens, c.Tokens) << c.Text;
}

// Rows compare the exact token list, so an extra or absent zero-length token fails too. A question
// mark after the symbol marks a missing token, and "+x" shows Extra, which depends on the group: a
// tag name with a prefix, an attribute name without a value, text that is not blank, or a
// parameter entity declaration. The first two rows differ in Eof alone: the open comment gets its
// missing close when the document ends there.
INSTANTIATE_TEST_SUITE_P(
    Samples, TokenizerSequences,
    ::testing::Values(
        TyCase{"<!-- a", false, {"COMMENT/OPEN <!--", "COMMENT/BODY  a"}},
        TyCase{"<!-- a", true, {"COMMENT/OPEN <!--", "COMMENT/BODY  a", "COMMENT/CLOSE? "}},
        // An unquoted value: three zero-length missing tokens, then the word as a name.
        TyCase{"<a b=c>",
               true,
               {"ELEMENT_OPEN/OPEN <", "ELEMENT_OPEN/TAG a", "ELEMENT_OPEN/WHITESPACE  ",
                "ELEMENT_OPEN/ATTRIBUTE_NAME b", "ELEMENT_OPEN/EQUALS =", "ELEMENT_OPEN/STRING1_V_OPEN? ",
                "ELEMENT_OPEN/STRING1_V? ", "ELEMENT_OPEN/STRING1_V_CLOSE? ", "ELEMENT_OPEN/ATTRIBUTE_NAME c",
                "ELEMENT_OPEN/CLOSE >"}},
        TyCase{"<a <b>",
               true,
               {"ELEMENT_OPEN/OPEN <", "ELEMENT_OPEN/TAG a", "ELEMENT_OPEN/WHITESPACE  ", "ELEMENT_OPEN/CLOSE? ",
                "ELEMENT_OPEN/OPEN <", "ELEMENT_OPEN/TAG b", "ELEMENT_OPEN/CLOSE >"}},
        TyCase{"<?xml version='1.0'?>",
               true,
               {"XML/OPEN <?", "XML/TAG xml", "XML/WHITESPACE  ", "XML/ATTRIBUTE_NAME version",
                "XML/EQUALS =", "XML/STRING1_V_OPEN '", "XML/STRING1_V 1.0", "XML/STRING1_V_CLOSE '", "XML/CLOSE ?>"}},
        TyCase{"<?xmlfoo?>", true, {"PI/OPEN <?", "PI/TAG xmlfoo", "PI/CLOSE ?>"}},
        TyCase{"<?xml-model", false, {"XMLModel/OPEN <?", "XMLModel/TAG xml-model"}},
        TyCase{"<?xml-stylesheet?>",
               true,
               {"XMLStylesheet/OPEN <?", "XMLStylesheet/TAG xml-stylesheet", "XMLStylesheet/CLOSE ?>"}},
        TyCase{
            "&amp;&#65;",
            true,
            {"TEXT/BODY+x &amp;", "TEXT/CLOSE?+x ", "REF_ENTITY/OPEN &", "REF_ENTITY/BODY #65", "REF_ENTITY/CLOSE ;"}},
        TyCase{"&e <",
               true,
               {"REF_ENTITY/OPEN &", "REF_ENTITY/BODY e", "REF_ENTITY/CLOSE? ", "TEXT/BODY  ", "TEXT/CLOSE? ",
                "ELEMENT_OPEN/OPEN <", "ELEMENT_OPEN/CLOSE? "}},
        TyCase{"</a >", true, {"ELEMENT_CLOSE/OPEN_SLASH </", "ELEMENT_CLOSE/TAG a ", "ELEMENT_CLOSE/CLOSE >"}},
        // "/>" in an end tag: a zero-length missing close, then the rest is text.
        TyCase{"</p:a/>",
               true,
               {"ELEMENT_CLOSE/OPEN_SLASH </", "ELEMENT_CLOSE/TAG+x p:a", "ELEMENT_CLOSE/CLOSE?+x ", "TEXT/BODY+x />",
                "TEXT/CLOSE?+x "}},
        TyCase{"<p:a q:b='1'/>",
               true,
               {"ELEMENT_OPEN/OPEN <", "ELEMENT_OPEN/TAG+x p:a", "ELEMENT_OPEN/WHITESPACE  ",
                "ELEMENT_OPEN/ATTRIBUTE_NAME q:b", "ELEMENT_OPEN/EQUALS =", "ELEMENT_OPEN/STRING1_V_OPEN '",
                "ELEMENT_OPEN/STRING1_V 1", "ELEMENT_OPEN/STRING1_V_CLOSE '", "ELEMENT_OPEN/CLOSE_SLASH />"}},
        TyCase{"<a b >",
               true,
               {"ELEMENT_OPEN/OPEN <", "ELEMENT_OPEN/TAG a", "ELEMENT_OPEN/WHITESPACE  ",
                "ELEMENT_OPEN/ATTRIBUTE_NAME+x b", "ELEMENT_OPEN/WHITESPACE  ", "ELEMENT_OPEN/CLOSE+x >"}},
        TyCase{"<![CDATA[x<y]]>", true, {"CDATA/OPEN <![CDATA[", "CDATA/BODY x<y", "CDATA/CLOSE ]]>"}},
        TyCase{"<?pi some data?>",
               true,
               {"PI/OPEN <?", "PI/TAG pi", "PI/WHITESPACE  ", "PI/BODY some data", "PI/CLOSE ?>"}},
        TyCase{"<!DOCTYPE r SYSTEM 'r.dtd'>",
               true,
               {"DOCTYPE/OPEN <!DOCTYPE", "DOCTYPE/WHITESPACE  ", "DOCTYPE/ATTRIBUTE_NAME r", "DOCTYPE/WHITESPACE  ",
                "DOCTYPE/ATTRIBUTE_NAME SYSTEM", "DOCTYPE/WHITESPACE  ", "DOCTYPE/STRING1_N_OPEN '",
                "DOCTYPE/STRING1_N r.dtd", "DOCTYPE/STRING1_N_CLOSE '", "DOCTYPE/CLOSE >"}},
        TyCase{"<!doctype r>",
               true,
               {"DOCTYPE/OPEN <!doctype", "DOCTYPE/WHITESPACE  ", "DOCTYPE/ATTRIBUTE_NAME r", "DOCTYPE/CLOSE >"}},
        TyCase{"<!DOCTYPE r [<!ELEMENT r (a|(b,c))*><!ENTITY % p 'v'>]>",
               true,
               {"DOCTYPE/OPEN <!DOCTYPE",
                "DOCTYPE/WHITESPACE  ",
                "DOCTYPE/ATTRIBUTE_NAME r",
                "DOCTYPE/WHITESPACE  ",
                "DT_DECL/OPEN [",
                "DT_DECL_ELEMENT/OPEN <!ELEMENT",
                "DT_DECL_ELEMENT/WHITESPACE  ",
                "DT_DECL_ELEMENT/ATTRIBUTE_NAME r",
                "DT_DECL_ELEMENT/WHITESPACE  ",
                "DT_DECL_ELEMENT/BRACKET_N_OPEN (",
                "DT_DECL_ELEMENT/BRACKET_N a|",
                "DT_DECL_ELEMENT/BRACKET_R_OPEN (",
                "DT_DECL_ELEMENT/BRACKET_R b,c",
                "DT_DECL_ELEMENT/BRACKET_R_CLOSE )",
                "DT_DECL_ELEMENT/BRACKET_N_CLOSE )*",
                "DT_DECL_ELEMENT/CLOSE >",
                "DT_DECL_ENTITY/OPEN <!ENTITY",
                "DT_DECL_ENTITY/WHITESPACE  ",
                "DT_DECL_ENTITY/ATTRIBUTE_NAME+x %",
                "DT_DECL_ENTITY/WHITESPACE  ",
                "DT_DECL_ENTITY/ATTRIBUTE_NAME+x p",
                "DT_DECL_ENTITY/WHITESPACE  ",
                "DT_DECL_ENTITY/STRING1_N_OPEN '",
                "DT_DECL_ENTITY/STRING1_N v",
                "DT_DECL_ENTITY/STRING1_N_CLOSE '",
                "DT_DECL_ENTITY/CLOSE+x >",
                "DT_DECL/CLOSE ]",
                "DOCTYPE/CLOSE >"}}));

TEST(Tokenizer, CommentContinuesInTheNextText) {
    const TyRun first = Tokenize(QStringLiteral("<!-- a"), false);
    // Two cells remain: the content the comment stands in and the comment itself. The saved symbol
    // is BODY, so the second text goes on with a body token and has no second OPEN.
    const auto comment = State({Neutral, {+G::COMMENT, +S::BODY}});
    EXPECT_EQ(std::make_pair(first.G, first.S), comment);
    const TyRun second = Tokenize(QStringLiteral(" b -->"), false, comment.first, comment.second);
    EXPECT_EQ(second.Tokens, (std::vector<std::string>{"COMMENT/BODY  b ", "COMMENT/CLOSE -->"}));
    // The comment's close removes its cell, which uncovers the content cell below it.
    EXPECT_EQ(second.G, 1);
    EXPECT_EQ(second.S, 5);
}

TEST(Tokenizer, TextRunStatesAcrossLines) {
    // Blank text continues as (82, 325); text with a character as (114, 325).
    const TyRun blank = Tokenize(QStringLiteral("<a>  "), false);
    // 82 is 1 * 64 + 18 and 325 is 5 * 64 + 5: the content cell with the text run on top. The
    // start tag is complete and has left no cell behind, since the stack does not record open
    // elements.
    EXPECT_EQ(blank.G, 82);
    EXPECT_EQ(blank.S, 325);
    const TyRun word = Tokenize(QStringLiteral("<a> w "), false);
    // 114 is 82 + 32. The bit of value 32 in the group cell holds Extra, set here by the letter in
    // the run; the symbol word is the same as for blank text.
    EXPECT_EQ(word.G, 114);
    EXPECT_EQ(word.S, 325);
    // The run carries its Extra into the next line.
    EXPECT_EQ(Tokenize(QStringLiteral("  x</a>"), true, 114, 325).Tokens.front(), "TEXT/BODY+x   x");
}

TEST(Tokenizer, AttributeValueSpansLines) {
    // The text ends inside the quotes, so the saved state has to record both the open tag and the
    // value within it. The second line therefore starts with STRING1_V, with no new quote or tag
    // opening.
    const TyRun first = Tokenize(QStringLiteral("<a b='one"), false);
    const TyRun second = Tokenize(QStringLiteral("two'>"), true, first.G, first.S);
    EXPECT_EQ(second.Tokens, (std::vector<std::string>{"ELEMENT_OPEN/STRING1_V two", "ELEMENT_OPEN/STRING1_V_CLOSE '",
                                                       "ELEMENT_OPEN/CLOSE >"}));
}

TEST(Tokenizer, OffsetsWhitespaceAndDepthFlags) {
    Ref<TxXMLParser> p = New<TxXMLParser>();
    const QString t = QStringLiteral("  <a/>");
    p->First(reinterpret_cast<const char16_t *>(t.utf16()), true, 1, 5);
    // Offsets count from 1 and the end offset is exclusive: the two spaces occupy 1 and 2, so the
    // token runs from 1 to 3.
    EXPECT_EQ(p->getOffset0(), 1);
    EXPECT_EQ(p->getOffset1(), 3);
    EXPECT_TRUE(p->getIsWhitespace());
    EXPECT_TRUE(p->getDeltaUp());
    p->Next(); // TEXT/CLOSE?
    EXPECT_TRUE(p->getTextIsMissing());
    // A missing token has no characters, so it does not count as white space, even though the run
    // it closes was blank.
    EXPECT_FALSE(p->getIsWhitespace());
    p->Next(); // "<"
    EXPECT_FALSE(p->getTextIsMissing());
    // This flag looks back at the token before the current one, while getTextIsMissing describes
    // the current one; the pair tells a real token after a missing one from the missing one
    // itself.
    EXPECT_TRUE(p->getTextWasMissing());
    EXPECT_FALSE(p->getIsWhitespace());
    EXPECT_TRUE(p->getDeltaDown()); // the text run's close is applied here
    EXPECT_EQ(p->getDeltaPos(), 1);
    EXPECT_EQ(p->getDeltaNeg(), 0);
}

// Checks net change, lowest and highest depth relative to the start of the line. The lowest is at
// most 0 and the highest at least 0, because the start itself counts: a lone end tag gives -1, -1,
// 0.
TEST(Tokenizer, ScanUntilEOLDepthSummaries) {
    struct Row {
        const char *Text;
        bool Eof;
        int Delta, Min, Max;
    };
    // In the third row the depth goes 1, 2, 1, 0, hence 0, 0, 2. In the fourth, the empty element
    // goes up to 1 and back to 0, then the open element ends at 1, hence 1, 0, 1. Plain text
    // without the end of the document leaves its run open and so ends at 1.
    const Row rows[] = {
        {"<a>", false, 1, 0, 1},        {"</a>", false, -1, -1, 0},
        {"<a><b/></a>", true, 0, 0, 2}, {"<a b='1'/><c d=\"2\">", false, 1, 0, 1},
        {"<!-- c -->", true, 0, 0, 1},  {"text", false, 1, 0, 1},
    };
    Ref<TxXMLParser> p = New<TxXMLParser>();
    for (const Row &r : rows) {
        const QString t = QString::fromUtf8(r.Text);
        int32_t d, lo, hi;
        // Set again for every row because the call overwrites them with the end state; otherwise a
        // row would start inside whatever the previous one left open. The tokenizer object itself
        // is reused.
        Int64 g = 1, s = 5;
        p->ScanUntilEOL(reinterpret_cast<const char16_t *>(t.utf16()), r.Eof, d, lo, hi, g, s);
        EXPECT_EQ(d, r.Delta) << r.Text;
        EXPECT_EQ(lo, r.Min) << r.Text;
        EXPECT_EQ(hi, r.Max) << r.Text;
    }
}

// Runs of text, values, comments and instructions are passed over a block of
// units at a time: wherever a text lies in memory, with markup characters just
// before its start and just past its end, its tokens are the same.
TEST(Tokenizer, SameTokensWhereverTheTextLies) {
    // The samples cover runs ended by their own delimiter, runs containing near misses such as a
    // lone "]]" or "?", and runs cut off by the end of the text.
    const char16_t *const texts[] = {
        u"  Some text &amp; more words that run past a block <em>x</em> tail &unknown; end",
        u"<item id=\"i123456789012345\" kind='book and more words' n=\"\">",
        u"<!-- a comment that runs over more than sixteen units - -- -> still -->x",
        u"<![CDATA[raw <data> ] ]] & ]]more than a block]]>",
        u"<?process item=\"1\" and more words ? over a block?>",
        u"text that ends without any markup at all, longer than a block",
        u"<a b=\"an unterminated value over more than a block",
        u"<!-- an unterminated comment over more than a block",
        u"<?pi an unterminated instruction over a block",
    };
    // Eight characters that can end or interrupt a run. One that lies outside the text and is
    // taken for part of it would change the tokens.
    const std::u16string fill = u"<&'\"?-]>";
    for (const char16_t *text : texts) {
        const std::u16string t(text);
        for (const bool eof : {false, true}) {
            std::vector<std::string> first;
            // The buffer starts on a 16-byte boundary, which is eight char16_t units, so sixteen
            // start positions put the text at every place within such a block twice. From position
            // 1 on, fill characters also lie directly before the text.
            for (size_t at = 0; at < 16; ++at) {
                alignas(16) char16_t buffer[160];
                for (size_t i = 0; i < std::size(buffer); ++i)
                    buffer[i] = fill[i % fill.size()];
                // Checked before the copy, since a longer sample would overrun the buffer. The
                // strict comparison also leaves at least one fill unit after the NUL. At position
                // 15 a sample can have up to 143 units.
                ASSERT_LT(at + t.size() + 1, std::size(buffer));
                std::copy(t.begin(), t.end(), buffer + at);
                // The NUL is the only mark of the end, because First gets no length. The fill
                // after it is not part of the text.
                buffer[at + t.size()] = 0;
                Ref<TxXMLParser> p = New<TxXMLParser>();
                std::vector<std::string> tokens;
                for (p->First(buffer + at, eof, XMLParserStackGDocument, XMLParserStackSDocument); !p->getIsDone();
                     p->Next())
                    tokens.push_back(Describe(*p) + "@" + std::to_string(p->getOffset0()));
                // When done, the tokenizer stands one past the last unit, counted from 1: a text
                // of 30 units gives 31. This catches a walk that stops early in the same way at
                // every position.
                EXPECT_EQ(p->getOffset1(), int32_t(t.size()) + 1);
                if (at == 0) {
                    first = tokens;
                } else {
                    EXPECT_EQ(tokens, first) << "at unit " << at;
                }
            }
            // Comparing positions with each other would miss a mistake common to all of them, so
            // the first sample is also held to a known token: the run passes over the amp
            // reference and stops at the tag.
            if (std::u16string_view(text).starts_with(u"  Some")) {
                EXPECT_EQ(first.front(), "TEXT/BODY+x   Some text &amp; more words that run past a block @1");
            }
        }
    }
}

// Names are padded to 17 characters: TEXT gets 13 spaces and the 16 characters of
// "STRING1_V_CLOSE?" get one. A longer name such as DT_DECL_CONDITIONAL, with 19, is kept whole,
// so the loop checks for at least 17.
TEST(Tokenizer, NamePadding) {
    EXPECT_EQ(XMLParserGroupToStr(+G::TEXT), QStringLiteral("TEXT             "));
    EXPECT_EQ(XMLParserSymbolToStr(+S::STRING1_V_CLOSE_MISSING), QStringLiteral("STRING1_V_CLOSE? "));
    EXPECT_EQ(XMLParserGroupToStr(+G::DT_DECL_CONDITIONAL), QStringLiteral("DT_DECL_CONDITIONAL"));
    for (int g = 0; g <= 21; ++g)
        EXPECT_GE(XMLParserGroupToStr(g).size(), 17);
}

// The calls end the process, so EXPECT_EXIT runs them in a child process and checks its exit code
// and error output. 22 is the first number after the groups 0 to 21 that NamePadding goes through.
TEST(TokenizerDeathTest, NumbersOutsideTheTablesAreInternalErrors) {
    EXPECT_EXIT(XMLParserGroupToStr(22), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
    EXPECT_EXIT(XMLParserSymbolToStr(29), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
}

// --- content models nested deeper than the state words hold

namespace {

// Start states of every line of a document, tokenized line by line.
std::vector<std::pair<Int64, Int64>> LineStates(const QStringList &Lines, std::vector<std::string> *LastLineTokens) {
    // Holds one entry more than there are lines: entry i is the state before line i, which is also
    // the state after line i - 1, and the last entry is the state after the whole document.
    std::vector<std::pair<Int64, Int64>> states;
    Int64 g = 1, s = 5;
    for (int i = 0; i < Lines.size(); ++i) {
        states.emplace_back(g, s);
        // The end of the document is signalled on the last line alone; on an earlier one it would
        // close the constructs that are meant to continue.
        const TyRun r = Tokenize(Lines[i], i + 1 == Lines.size(), g, s);
        g = r.G;
        s = r.S;
        if (LastLineTokens && i + 1 == Lines.size())
            *LastLineTokens = r.Tokens;
    }
    states.emplace_back(g, s);
    return states;
}

// What a root element on the last line gives when the DOCTYPE before it was left properly. Had a
// cell of the declaration remained, the line would be read as part of the DTD.
const std::vector<std::string> RootTokens = {"ELEMENT_OPEN/OPEN <", "ELEMENT_OPEN/TAG r",
                                             "ELEMENT_OPEN/CLOSE_SLASH />"};

} // namespace

TEST(TokenizerNesting, SevenLevelsKeepThePlainStack) {
    const QString line = QStringLiteral("<!DOCTYPE r [<!ELEMENT r (((((((a");
    const TyRun r = Tokenize(line, false);
    // NEUTRAL, DOCTYPE, DT_DECL, DT_DECL_ELEMENT, BRACKET_N, six BRACKET_R.
    const int e = +G::DT_DECL_ELEMENT;
    // Eleven cells are the most that fit. They need 66 bits by count, but the bottom cell sits at
    // bit 60 and its values 1 and 5 fit in the four bits left. A twelfth cell would push the
    // bottom one out of the words.
    const auto expected = State({Neutral,
                                 {+G::DOCTYPE, +S::ATTRIBUTE_NAME},
                                 {+G::DT_DECL, +S::BODY},
                                 {e, +S::ATTRIBUTE_NAME},
                                 {e, +S::BRACKET_N},
                                 {e, +S::BRACKET_R},
                                 {e, +S::BRACKET_R},
                                 {e, +S::BRACKET_R},
                                 {e, +S::BRACKET_R},
                                 {e, +S::BRACKET_R},
                                 {e, +S::BRACKET_R}});
    EXPECT_EQ(std::make_pair(r.G, r.S), expected);
}

TEST(TokenizerNesting, EightOrMoreLevelsDoNotEndTheDocument) {
    // 8 is the first depth that the plain stack cannot hold below a DOCTYPE; the larger ones go
    // far past it.
    for (int depth : {8, 9, 20, 100, 5000}) {
        const QString models = QString(depth, QLatin1Char('(')) + QStringLiteral("a") +
                               QString(depth, QLatin1Char(')'));
        const QStringList lines = {QStringLiteral("<!DOCTYPE r [<!ELEMENT r ") + models + QStringLiteral(">]>"),
                                   QStringLiteral("<r/>")};
        std::vector<std::string> last;
        const auto states = LineStates(lines, &last);
        // Entry 1 is the state between the two lines. It equals plain content only if every
        // parenthesis was matched and the cells below them came back intact.
        EXPECT_EQ(states[1], std::make_pair(Int64(1), Int64(5))) << depth;
        EXPECT_EQ(last, RootTokens) << depth;
    }
}

TEST(TokenizerNesting, StatesAreExactAtEveryDepth) {
    // One parenthesis per line: going down to depth 300 and back up must give,
    // at each depth, the same state on the way down as on the way up, and
    // different states for different depths.
    const int depth = 300;
    // Two lines come before the first parenthesis, so the state at depth k on the way down is
    // entry 2 + k.
    QStringList lines = {QStringLiteral("<!DOCTYPE r ["), QStringLiteral("<!ELEMENT r ")};
    for (int i = 0; i < depth; ++i)
        lines << QStringLiteral("(a,");
    for (int i = 0; i < depth; ++i)
        lines << QStringLiteral("b)");
    lines << QStringLiteral(">]>") << QStringLiteral("<r/>");
    std::vector<std::string> last;
    const auto states = LineStates(lines, &last);
    EXPECT_EQ(last, RootTokens);
    std::set<std::pair<Int64, Int64>> seen;
    for (int k = 0; k <= depth; ++k) {
        // After k opening lines and after depth - k closing lines.
        const auto down = states[size_t(2 + k)];
        // All 300 opening lines and then 300 - k closing lines have passed, which gives 2 + 300 +
        // 300 - k. For depth 1 this compares entry 3 with entry 601; at depth 300 both indexes are
        // 302.
        const auto up = states[size_t(2 + 2 * depth - k)];
        EXPECT_EQ(down, up) << "depth " << k;
        // The insertion reports false if an earlier depth had the same pair of words. Two depths
        // sharing a state could not be told apart when a later line is resumed from it.
        EXPECT_TRUE(seen.insert(down).second) << "depth " << k;
    }
}

TEST(TokenizerNesting, DeepModelTokensAndMissingClosesAtTheEnd) {
    // Twelve levels open at the end of the document: each gets its missing
    // close, then the declaration, the subset and the DOCTYPE close.
    const TyRun r = Tokenize(QStringLiteral("<!DOCTYPE r [<!ELEMENT r ((((((((((((a"), true);
    int missingR = 0, missingN = 0;
    for (const std::string &t : r.Tokens) {
        // Adds 1 for each exact match. The trailing space belongs to the string, as Describe puts
        // it before the empty text.
        missingR += t == "DT_DECL_ELEMENT/BRACKET_R_CLOSE? ";
        missingN += t == "DT_DECL_ELEMENT/BRACKET_N_CLOSE? ";
    }
    // The outermost parenthesis is a BRACKET_N and those inside it are BRACKET_R, so twelve levels
    // split into one and eleven.
    EXPECT_EQ(missingR, 11);
    EXPECT_EQ(missingN, 1);
    ASSERT_GE(r.Tokens.size(), 3u);
    // The last three tokens close the declaration, the internal subset and the DOCTYPE, from the
    // inside out; the size check before this keeps the index in range.
    EXPECT_EQ(r.Tokens[r.Tokens.size() - 3], "DT_DECL_ELEMENT/CLOSE? ");
    EXPECT_EQ(r.Tokens.back(), "DOCTYPE/CLOSE? ");
    EXPECT_EQ(std::make_pair(r.G, r.S), std::make_pair(Int64(1), Int64(5)));
}

TEST(TokenizerNesting, ExternalDTDStartState) {
    // The two-cell start of an external DTD leaves fewer free cells.
    const QString models = QString(40, QLatin1Char('(')) + QStringLiteral("a") + QString(40, QLatin1Char(')'));
    const TyRun r = Tokenize(QStringLiteral("<!ELEMENT r ") + models + QStringLiteral(">"), false,
                             XMLParserStackGExternalDTD, XMLParserStackSExternalDTD);
    // Forty levels are far more than the words hold as plain cells, yet both start cells have to
    // come back exactly, or the next line of the DTD would start in the wrong state.
    EXPECT_EQ(r.G, XMLParserStackGExternalDTD);
    EXPECT_EQ(r.S, XMLParserStackSExternalDTD);
}

// A conditional section holds declarations and sections of its own, as
// DocBook's modules nest them: its declarations are tokens of their kind,
// and the DTD goes on after the outer "]]>" in the state it started in.
TEST(TokenizerNesting, ConditionalSectionsNestAndHoldDeclarations) {
    const TyRun r = Tokenize(QStringLiteral("<![%m;[<![ INCLUDE [<!ELEMENT a EMPTY>]]><!-- x -->]]><!ELEMENT b EMPTY>"),
                             false, XMLParserStackGExternalDTD, XMLParserStackSExternalDTD);
    // A section's BODY runs up to and including the "[", whether it holds a parameter reference or
    // a keyword. The first "]]>" closes the inner section alone, so the comment after it is still
    // read as a declaration-level comment within the outer one.
    const std::vector<std::string> expected = {"DT_DECL_CONDITIONAL/OPEN <![",
                                               "DT_DECL_CONDITIONAL/BODY %m;[",
                                               "DT_DECL_CONDITIONAL/OPEN <![",
                                               "DT_DECL_CONDITIONAL/BODY  INCLUDE [",
                                               "DT_DECL_ELEMENT/OPEN <!ELEMENT",
                                               "DT_DECL_ELEMENT/WHITESPACE  ",
                                               "DT_DECL_ELEMENT/ATTRIBUTE_NAME a",
                                               "DT_DECL_ELEMENT/WHITESPACE  ",
                                               "DT_DECL_ELEMENT/ATTRIBUTE_NAME EMPTY",
                                               "DT_DECL_ELEMENT/CLOSE >",
                                               "DT_DECL_CONDITIONAL/CLOSE ]]>",
                                               "DT_DECL_COMMENT/OPEN <!--",
                                               "DT_DECL_COMMENT/BODY  x ",
                                               "DT_DECL_COMMENT/CLOSE -->",
                                               "DT_DECL_CONDITIONAL/CLOSE ]]>",
                                               "DT_DECL_ELEMENT/OPEN <!ELEMENT",
                                               "DT_DECL_ELEMENT/WHITESPACE  ",
                                               "DT_DECL_ELEMENT/ATTRIBUTE_NAME b",
                                               "DT_DECL_ELEMENT/WHITESPACE  ",
                                               "DT_DECL_ELEMENT/ATTRIBUTE_NAME EMPTY",
                                               "DT_DECL_ELEMENT/CLOSE >"};
    EXPECT_EQ(r.Tokens, expected);
    EXPECT_EQ(r.G, XMLParserStackGExternalDTD);
    EXPECT_EQ(r.S, XMLParserStackSExternalDTD);
}
