// The rule-recording listener (counted constructs around a position), the
// function catalogues and their table.
#include "XPath31TestSupport.h"

#include "XPath31/XPath31Functions_y.h"
#include "XPath31/XPath31ParserListenerRules_y.h"

using enum TyXPath31ParserRule;

namespace {

// Checks that the rule listener reports the count and extent of the innermost counted construct
// around a character position, and that the function catalogues answer lookups by signature and by
// arity. The listener tests pass pointers to three ints, which the listener fills in, so those
// ints must outlive the parse. Record does this twice for one text, through ParseText and through
// a direct parser call, and demands equal answers. The catalogue tests first fill a small paper by
// hand, then query the ready-made ones.
struct TyRecorded {
    int32_t Arity, Head, Tail;
    QString Text;
};

// Head is 1-based and Tail lies one past the end, so their difference is the length. For
// "concat(substring($s, 1, 2), 'x')" at 8, Head 8 and Tail 27 give mid(7, 19), the inner call. The
// struct sets no start values: the listener must fill them even when it finds nothing, where the
// cases expect -1.
TyRecorded Record(const QString &Text, int32_t Index, TyXPath31ParserRule Rule = xprExpr) {
    TyRecorded r;
    auto listener = New<CyXPath31ParserListenerRules>(Index, &r.Arity, &r.Head, &r.Tail);
    ParseText(Text, Rule, listener);
    r.Text = r.Head > 0 ? Text.mid(r.Head - 1, r.Tail - r.Head) : QString();
    // Handed over as its own type, as the tooltips do, the parser knows it
    // for a rule listener without asking: the same answer.
    TyRecorded typed;
    auto own = New<CyXPath31ParserListenerRules>(Index, &typed.Arity, &typed.Head, &typed.Tail);
    try {
        // Parse signals a syntax error by throwing, as it does for "f(1,"; without the handler the
        // comparisons below would not be reached.
        New<CyXPath31Parser>(Text, Rule, own)->Parse();
    } catch (const QuintleException &) {
        // A text that does not parse still leaves what was recorded.
    }
    EXPECT_EQ(typed.Arity, r.Arity) << S(Text) << " @" << Index;
    EXPECT_EQ(typed.Head, r.Head) << S(Text) << " @" << Index;
    EXPECT_EQ(typed.Tail, r.Tail) << S(Text) << " @" << Index;
    return r;
}

TEST(XPath31ParserListenerRules, ArityAndExtentOfTheInnermostCountedConstruct) {
    struct TyCase {
        const char16_t *Text;
        int Index; // 1-based
        int Arity;
        const char16_t *Recorded; // nullptr: nothing recorded
        TyXPath31ParserRule Rule = xprExpr;
    };
    // A construct's last character still belongs to it: "f(1, 2)" has seven characters, so 7 finds
    // it and 8, on a trailing blank, finds nothing. A call through a variable is not counted, so
    // "$f(1, 2)" records nothing. "function(xs:int, xs:int) as xs:int" yields 3, two parameter
    // types and the result type.
    const std::vector<TyCase> cases = {
        {u"concat(substring($s, 1, 2), 'x')", 1, 2, u"concat(substring($s, 1, 2), 'x')"},
        {u"concat(substring($s, 1, 2), 'x')", 8, 3, u"substring($s, 1, 2)"},
        {u"f(1,   2)", 6, 2, u"f(1,   2)"},
        {u"f(1, 2)", 7, 2, u"f(1, 2)"},
        {u"f(1, 2) ", 8, -1, nullptr},
        {u"f()", 1, 0, u"f()"},
        {u"f(1, (2, 3))", 1, 2, u"f(1, (2, 3))"},
        {u"g($f(1, 2))", 1, 1, u"g($f(1, 2))"},
        {u"$f(1, 2)", 1, -1, nullptr},
        {u"map{1: 2, 3: 4}", 1, 2, u"map{1: 2, 3: 4}"},
        {u"[1, (2, 3)]", 1, 2, u"[1, (2, 3)]"},
        // A parameter rule entered before its counted rule first opens.
        {u"f([1, 2])", 3, 2, u"[1, 2]"},
        {u"f([1, 2])", 1, 1, u"f([1, 2])"},
        {u"[f(1), [2, 3]]", 8, 2, u"[2, 3]"},
        {u"[f(1), [2, 3]]", 1, 2, u"[f(1), [2, 3]]"},
        {u"array{1, 2, 3}", 1, 3, u"array{1, 2, 3}"},
        {u"function($a, $b) {1}", 1, 2, u"function($a, $b) {1}"},
        {u"for $x in 1 return $x", 13, 0, u"for $x in 1 return $x"},
        {u"f(1,", 1, -1, nullptr},
        // Counted constructs after the one found change nothing.
        {u"f(1, 2), g(3, h(4, 5, 6)), [7]", 1, 2, u"f(1, 2)"},
        {u"f(1, 2), g(3, h(4, 5, 6)), [7]", 16, 3, u"h(4, 5, 6)"},
        {u"f(1, 2), g(3, h(4, 5, 6)), [7]", 10, 2, u"g(3, h(4, 5, 6))"},
        {u"key('a', 'b')", 1, 2, u"key('a', 'b')", xprPattern30},
        {u"function(xs:int, xs:int) as xs:int", 1, 3, u"function(xs:int, xs:int) as xs:int", xprSequenceType},
        {u"element(a)", 1, 1, u"element(a)", xprSequenceType},
        {u"document-node()", 1, 0, u"document-node()", xprSequenceType},
    };
    for (const TyCase &c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        const TyRecorded r = Record(text, c.Index, c.Rule);
        EXPECT_EQ(r.Arity, c.Arity) << S(text) << " @" << c.Index;
        // An empty Text would not tell a missing record from an empty extent, so the absent case
        // looks at Head.
        if (c.Recorded)
            EXPECT_EQ(r.Text, QString::fromUtf16(c.Recorded)) << S(text) << " @" << c.Index;
        else
            EXPECT_EQ(r.Head, -1) << S(text) << " @" << c.Index;
    }
}

// Counts the rules it is told of.
class CyRuleCounter : public CyObject, public virtual IyXPath31ParserListener {
public:
    int Entered = 0;
    void EnterRule(const QString &, int32_t) override { ++Entered; }
    void LeaveRule(const QString &, int32_t) override {}
    void Match(PyXPath31Step, PyXPath31Step, PyXPath31Step) override {}
};

// Parses with a counter alone, then with the counter beside a filtering listener; equal counts
// show that one listener's filter does not starve the other.
TEST(XPath31ParserListenerRules, HearsOnlyItsRulesWhileOthersInAListHearAll) {
    const QString text = u"concat(substring($s, 1, 2), 'x')"_qs;
    auto alone = New<CyRuleCounter>();
    ParseText(text, xprExpr, alone);
    TyRecorded r;
    auto rules = New<CyXPath31ParserListenerRules>(8, &r.Arity, &r.Head, &r.Tail);
    EXPECT_TRUE(rules->HearsRule(xprArgument));
    EXPECT_FALSE(rules->HearsRule(xprOrExpr));
    // The set the parser reads as it goes: the counted rules at first, never
    // beyond what the filter answers.
    const uint64_t *heard = rules->getHeardRules();
    // One bit per rule, 64 to a word: Pattern30, with ordinal 109, is bit 45 of word 1.
    const auto hears = [&](TyXPath31ParserRule Rule) { return bool((heard[int(Rule) >> 6] >> (int(Rule) & 63)) & 1); };
    EXPECT_TRUE(hears(xprFunctionCall));
    EXPECT_FALSE(hears(xprArgument));
    // Checked in one direction: a rule in the set must pass the filter, while xprArgument passes
    // the filter without being in the set yet.
    for (int i = 0; i < XPath31ParserRuleCount; ++i) {
        if (hears(TyXPath31ParserRule(i))) {
            EXPECT_TRUE(rules->HearsRule(TyXPath31ParserRule(i))) << i;
        }
    }
    auto counter = New<CyRuleCounter>();
    ParseText(text, xprExpr, New<CyXPath31ParserListeners>(std::vector<Ref<IyXPath31ParserListener>>{counter, rules}));
    EXPECT_EQ(counter->Entered, alone->Entered);
    EXPECT_EQ(r.Arity, 3);
    EXPECT_EQ(text.mid(r.Head - 1, r.Tail - r.Head), u"substring($s, 1, 2)"_qs);
}

TEST(XPath31Paper, KeysListsAndReplacement) {
    auto paper = New<CyXPath31Paper>();
    EXPECT_EQ(paper->getList()->getCount(), 0);
    EXPECT_TRUE(paper->getTooltipByArity(u"x#0"_qs).isEmpty());
    // A token with no entries of its own gets the general list, the same object and not merely an
    // equal one.
    EXPECT_EQ(paper->getListByXPath31Token(TyXPath31Token::X_ERROR).get(), paper->getList().get());

    paper->Add(u"fn:abs(#)"_qs, u"one"_qs);
    // A repeated signature adds a second list entry, but both lookups give the later tooltip. Keys
    // are compared as text, so neither another letter case nor "#01" matches.
    paper->Add(u"fn:abs(#)"_qs, u"two"_qs);
    EXPECT_EQ(paper->getList()->getCount(), 2);
    EXPECT_EQ(paper->getTooltipByArity(u"fn:abs#1"_qs), u"two"_qs);
    EXPECT_EQ(paper->getTooltipBySignature(u"fn:abs(#)"_qs), u"two"_qs);
    EXPECT_TRUE(paper->getTooltipByArity(u"FN:ABS#1"_qs).isEmpty());
    EXPECT_TRUE(paper->getTooltipByArity(u"fn:abs#01"_qs).isEmpty());

    paper->Add(u"fn:f(#)"_qs, u"a"_qs);
    // Both signatures reduce to the arity key "fn:f#1", where the later tooltip wins, while the
    // signature lookup keeps them apart.
    paper->Add(u"fn:f(#)x"_qs, u"b"_qs);
    EXPECT_EQ(paper->getTooltipByArity(u"fn:f#1"_qs), u"b"_qs);
    EXPECT_EQ(paper->getTooltipBySignature(u"fn:f(#)"_qs), u"a"_qs);

    // An entry added under a token stays out of the general list, which keeps the four made above,
    // and the arity lookup does not find it. The line break before the last part remains when the
    // part in front is null.
    paper->Add(TyXPath31Token::X_Element, u"element(#)"_qs, QString(), u"x"_qs);
    EXPECT_EQ(paper->getTooltipBySignature(u"element(#)"_qs), u"\r\nx"_qs);
    EXPECT_TRUE(paper->getTooltipByArity(u"element#1"_qs).isEmpty());
    EXPECT_EQ(paper->getListByXPath31Token(TyXPath31Token::X_Element)->getCount(), 1);
    EXPECT_EQ(paper->getList()->getCount(), 4);

    // The key is the name before the bracket, "#" and the number of arguments; a null string still
    // yields a key.
    EXPECT_EQ(CyXPath31Paper::ArityKey(u"fn:concat(#, #)"_qs), u"fn:concat#2"_qs);
    EXPECT_EQ(CyXPath31Paper::ArityKey(u"fn:true()"_qs), u"fn:true#0"_qs);
    EXPECT_EQ(CyXPath31Paper::ArityKey(QString()), u"#0"_qs);
}

TEST(XPath31Functions, CataloguesCountsAndKeys) {
    // Exact totals: adding or removing a catalogue entry means changing its number here.
    EXPECT_EQ(XPath31ArrowFunctionPaper()->getList()->getCount(), 437);
    EXPECT_EQ(XPath31FunctionPaper()->getList()->getCount(), 502);
    EXPECT_EQ(XSLT30ArrowFunctionPaper()->getList()->getCount(), 477);
    EXPECT_EQ(XSLT30FunctionPaper()->getList()->getCount(), 560);
    EXPECT_EQ(XSLT30PatternArrowFunctionPaper()->getList()->getCount(), 8);
    EXPECT_EQ(XSLT30PatternFunctionPaper()->getList()->getCount(), 9);

    EXPECT_FALSE(XSLT30FunctionPaper()->getTooltipByArity(u"fn:current#0"_qs).isEmpty());
    EXPECT_FALSE(XSLT30FunctionPaper()->getTooltipByArity(u"current#0"_qs).isEmpty());
    EXPECT_TRUE(XPath31FunctionPaper()->getTooltipByArity(u"fn:current#0"_qs).isEmpty());
    EXPECT_TRUE(XPath31FunctionPaper()->getTooltipByArity(u"current#0"_qs).isEmpty());

    for (const auto &paper :
         {XPath31ArrowFunctionPaper(), XPath31FunctionPaper(), XSLT30ArrowFunctionPaper(), XSLT30FunctionPaper()})
        EXPECT_TRUE(paper->getTooltipByArity(u"fn:concat#4"_qs).isEmpty());
    EXPECT_FALSE(XPath31FunctionPaper()->getTooltipByArity(u"fn:concat#3"_qs).isEmpty());
    EXPECT_FALSE(XPath31FunctionPaper()->getTooltipByArity(u"fn:concat#2"_qs).isEmpty());
    // The arrow catalogue leaves out the argument that "=>" supplies, so a function of three
    // arguments is found there under 2. math:pi takes none, so it has no arrow entry, not even
    // under -1.
    EXPECT_FALSE(XPath31ArrowFunctionPaper()->getTooltipByArity(u"fn:concat#2"_qs).isEmpty());
    EXPECT_TRUE(XPath31ArrowFunctionPaper()->getTooltipByArity(u"fn:concat#3"_qs).isEmpty());
    EXPECT_FALSE(XPath31FunctionPaper()->getTooltipByArity(u"math:pi#0"_qs).isEmpty());
    EXPECT_TRUE(XPath31ArrowFunctionPaper()->getTooltipByArity(u"math:pi#0"_qs).isEmpty());
    EXPECT_TRUE(XPath31ArrowFunctionPaper()->getTooltipByArity(u"math:pi#-1"_qs).isEmpty());

    EXPECT_TRUE(XSLT30PatternFunctionPaper()->getTooltipByArity(u"key#2"_qs).endsWith(u"/TR/xslt-30/#func-key"_qs));
    EXPECT_TRUE(XSLT30FunctionPaper()->getTooltipByArity(u"fn:key#2"_qs).endsWith(u"/TR/xslt-30/#func-key"_qs));
    // The link depends on the catalogue: doc leads to the XSLT text for patterns and to the
    // functions text for expressions.
    EXPECT_TRUE(XSLT30PatternFunctionPaper()->getTooltipByArity(u"doc#1"_qs).endsWith(u"/TR/xslt-30/#func-doc"_qs));
    EXPECT_TRUE(
        XSLT30FunctionPaper()->getTooltipByArity(u"fn:doc#1"_qs).endsWith(u"/TR/xpath-functions-31/#func-doc"_qs));

    const QString abs = XPath31FunctionPaper()->getTooltipByArity(u"abs#1"_qs);
    EXPECT_EQ(abs, u"{http://www.w3.org/2005/xpath-functions}abs($arg as xs:numeric?) as xs:numeric?\r\n"
                   "Returns the absolute value of $arg.\r\n"
                   "https://www.w3.org/TR/xpath-functions-31/#func-abs"_qs);
    EXPECT_EQ(XPath31ArrowFunctionPaper()->getTooltipBySignature(u"fn:abs()"_qs), abs);
    EXPECT_TRUE(XPath31FunctionPaper()->getTooltipByArity(u"math:pi#0"_qs).endsWith(u"#func-math-pi"_qs));
    EXPECT_TRUE(XPath31FunctionPaper()->getTooltipByArity(u"map:merge#2"_qs).endsWith(u"#func-map-merge"_qs));

    const QString analyze = XPath31FunctionPaper()->getTooltipByArity(u"analyze-string#2"_qs);
    EXPECT_EQ(analyze.count(u"{http://www.w3.org/2005/xpath-functions}"_qs), 2);

    // base-uri() comes directly before base-uri(#).
    const auto list = XPath31FunctionPaper()->getList();
    // Stays -1 when the signature is missing; the assertion then stops the test before at + 1 is
    // read.
    int32_t at = -1;
    for (int32_t i = 0; i < list->getCount(); ++i)
        if (list->getItems(i)->getSignature() == u"base-uri()"_qs)
            at = i;
    ASSERT_GE(at, 0);
    EXPECT_EQ(list->getItems(at + 1)->getSignature(), u"base-uri(#)"_qs);
    // The unprefixed names come first.
    EXPECT_FALSE(list->getItems(0)->getSignature().contains(u':'));
}

} // namespace
