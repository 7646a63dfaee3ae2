// The parser: messages, error steps and the expected sets for every entry
// rule; listener notifications; the nesting limit; prefixes of valid texts.
#include "XPath31TestSupport.h"

#include "Support/TestPaths.h"
#include "XPath31/XPath31TokenizerFollowers_y.h"

#include <QFile>

#include <thread>

using enum TyXPath31Token;
using enum TyXPath31TokenType;
using enum TyXPath31ParserRule;

namespace {

// Runs texts through the parser and tokenizer and compares what they leave behind: verdict,
// message, error step, expected tokens, recorded steps and listener events. Many tests are tables
// whose rows go through ParseText, which returns an outcome holding the parser, so that its steps
// and sets can be read afterwards. Others drive the tokenizer by hand with Next, where the caller
// supplies the rule context of the step it leaves. Later tests parse a text in two ways and
// compare the results as strings, or check that steps still held survive further parses, since a
// thread reuses its step array.
TEST(XPath31Vocabulary, OrdinalsAndNames) {
    // The numbers matter beyond this test: follower keys are computed from token and rule
    // ordinals, and expected tokens are listed in ordinal order. A token or rule inserted in the
    // middle shifts those after it.
    EXPECT_EQ(int(X_BOF), 114);
    EXPECT_EQ(int(X_EOF), 115);
    EXPECT_EQ(int(X_ERROR), 116);
    EXPECT_EQ(int(xprERROR), 127);
    EXPECT_EQ(int(xprPattern30), 109);
    EXPECT_EQ(int(xprAVT), 126);
    EXPECT_EQ(int(xtError), 5);
    EXPECT_EQ(int(xtVariableRef), 22);
    EXPECT_EQ(XPath31ParserRuleName(xprExpr), u"Expr"_qs);
    EXPECT_EQ(XPath31ParserRuleName(xprUnionExprP), u"UnionExprP"_qs);
    EXPECT_EQ(XPath31ParserRuleName(xprAVT), u"AVT"_qs);
    EXPECT_EQ(XPath31ParserRuleName(xprERROR), u"ERROR"_qs);
    EXPECT_EQ(XPath31TokenName(X_EQName_ALT_3), u"X_EQName_ALT_3"_qs);
    EXPECT_EQ(XPath31TokenFixedText(X_FortranEq), u"eq"_qs);
    // A numbered alternative has the plain spelling as its text, here "attribute". A name can be
    // spelled in many ways, so X_EQName has no fixed text.
    EXPECT_EQ(XPath31TokenFixedText(X_Attribute_ALT_2), u"attribute"_qs);
    EXPECT_EQ(XPath31TokenFixedText(X_QMark_ALT_2), u"?"_qs);
    EXPECT_TRUE(XPath31TokenFixedText(X_EQName).isEmpty());
}

// One parse and what it must leave. In Expected, 0 is a real count, which "empty-sequence()" has,
// so -1 is the mark for no check; in ErrorText a null pointer plays that part, and an empty string
// is still compared.
struct TyRuleCase {
    TyXPath31ParserRule Rule;
    const char16_t *Text;
    bool Ok;
    const char *Message;       // when not Ok
    int Expected;              // count of expected tokens after the parse, -1 to skip
    const char16_t *ErrorText; // text of the error step, nullptr to skip
};

TEST(XPath31Parser, MessagesErrorStepsAndExpectedSets) {
    // Valid texts have expected sets too, since the set tells what could come next at the end:
    // after "1" there are 41 such tokens. "1 eq 2 eq 3" stops at the second "eq" because
    // comparisons do not chain. The checks are of syntax alone, so "1()" passes. A "?" after the
    // type name is accepted in "element(a, t?)" but refused in "attribute(*, t?)".
    const std::vector<TyRuleCase> cases = {
        {xprExpr, u"", false, "Unexpected end.", 51, u""},
        {xprExpr, u"(1", false, "Expected \")\".", 42, u""},
        {xprExpr, u"1", true, "", 41, u""},
        {xprExpr, u"1 +", false, "Unexpected end.", 46, u""},
        {xprExpr, u"/", true, "", 77, u""},
        {xprExpr, u"1 2", false, "Unexpected \"2\".", -1, u"2"},
        {xprExpr, u"1 eq 2 eq 3", false, "Unexpected \"eq\".", 26, u"eq"},
        {xprExpr, u"1 to 2 to 3", false, "Unexpected \"to\".", 40, u"to"},
        {xprExpr, u"--1", true, "", -1, nullptr},
        {xprExpr, u"if (1) then 2", false, "Expected \"else\".", 41, nullptr},
        {xprExpr, u"for $x in 1 return", false, "Unexpected end.", 51, nullptr},
        {xprExpr, u"1 instance of xs:int + 2", false, "Unexpected \"2\".", -1, u"2"},
        {xprExpr, u"1 => f()", true, "", -1, nullptr},
        {xprExpr, u"let $a := 1, $b := 2 return $a", true, "", -1, nullptr},
        {xprExpr, u"1, 2", true, "", -1, nullptr},
        {xprExpr, u"/*", true, "", -1, nullptr},
        {xprExpr, u"//", false, "Unexpected end.", 42, nullptr},
        {xprExpr, u"child::", false, "Unexpected end.", 15, nullptr},
        {xprExpr, u"@", false, "Unexpected end.", 15, nullptr},
        {xprExpr, u"a[", false, "Unexpected end.", 51, nullptr},
        {xprExpr, u"a[1", false, "Expected \"]\".", 42, nullptr},
        {xprExpr, u"..", true, "", -1, nullptr},
        {xprExpr, u"a", true, "", 39, nullptr},
        {xprExpr, u"parent::node()", true, "", -1, nullptr},
        {xprExpr, u"f(?)", true, "", -1, nullptr},
        {xprExpr, u"f(", false, "Expected \")\".", 53, nullptr},
        {xprExpr, u"map{", false, "Expected \"}\".", 52, nullptr},
        {xprExpr, u"map{1", false, "Expected \":\".", -1, nullptr},
        {xprExpr, u"[]", true, "", -1, nullptr},
        {xprExpr, u"array{}", true, "", -1, nullptr},
        {xprExpr, u"()", true, "", -1, nullptr},
        {xprExpr, u"?*", true, "", -1, nullptr},
        {xprExpr, u"1?a", true, "", -1, nullptr},
        {xprExpr, u"a?b", false, "Unexpected \"?\".", -1, u"?"},
        {xprExpr, u"fn:count#1", true, "", -1, nullptr},
        {xprExpr, u"function() as xs:int {$x}", true, "", -1, nullptr},
        {xprExpr, u"1()", true, "", -1, nullptr},
        {xprExpr, u"$", false, "Unexpected end.", 1, nullptr},
        {xprExpr, u"div div div", true, "", -1, nullptr},
        {xprExpr, u"a + 'b", false, "Unterminated string.", 0, nullptr},
        {xprExpr, u"foo::a", false, "Unexpected \"foo\".", -1, u"foo"},
        {xprExpr, u"$a castable as xs:int?", true, "", -1, nullptr},
        {xprExpr, u"1 + )", false, "Unexpected \")\".", -1, u")"},
        {xprSequenceType, u"", false, "Unexpected end.", 20, nullptr},
        {xprSequenceType, u"xs:int", true, "", 3, nullptr},
        {xprSequenceType, u"empty-sequence()", true, "", 0, nullptr},
        {xprSequenceType, u"empty-sequence()?", false, "Unexpected \"?\".", 0, nullptr},
        {xprSequenceType, u"item()*", true, "", -1, nullptr},
        {xprSequenceType, u"element(a, t?)", true, "", 3, nullptr},
        {xprSequenceType, u"function(a)", false, "Expected \"as\".", 1, nullptr},
        {xprSequenceType, u"(node())?", true, "", -1, nullptr},
        {xprItemType, u"(node())?", false, "Unexpected \"?\".", -1, nullptr},
        {xprItemType, u"", false, "Unexpected end.", 19, nullptr},
        {xprItemType, u"xs:int*", false, "Unexpected \"*\".", -1, nullptr},
        {xprItemType, u"document-node(schema-element(a))", true, "", -1, nullptr},
        {xprItemType, u"processing-instruction('a')", true, "", -1, nullptr},
        {xprItemType, u"attribute(*, t)", true, "", -1, nullptr},
        {xprItemType, u"attribute(*, t?)", false, "Expected \")\", found \"?\".", -1, nullptr},
        {xprItemType, u"map(*)", true, "", -1, nullptr},
        {xprItemType, u"map(xs:string, item()*)", true, "", -1, nullptr},
        {xprItemType, u"array(xs:int)", true, "", -1, nullptr},
        {xprItemType, u"function(*)", true, "", -1, nullptr},
        {xprPattern30, u"", false, "Unexpected end.", 28, nullptr},
        {xprPattern30, u".", true, "", 1, nullptr},
        {xprPattern30, u".[1]", true, "", -1, nullptr},
        {xprPattern30, u"/", true, "", 27, nullptr},
        {xprPattern30, u"//", false, "Unexpected end.", -1, nullptr},
        {xprPattern30, u"/ /", false, "Unexpected \"/\".", -1, nullptr},
        {xprPattern30, u"$v/a", true, "", -1, nullptr},
        {xprPattern30, u"key('a', 'b')//c", true, "", -1, nullptr},
        {xprPattern30, u"f(1 + 2)", false, "Expected \")\", found \"+\".", 2, nullptr},
        {xprPattern30, u"child::a | @b", true, "", -1, nullptr},
        {xprPattern30, u"following::a", false, "Unexpected \"following\".", 28, nullptr},
        {xprPattern30, u"..", false, "Unexpected \"..\".", 28, nullptr},
        {xprPattern30, u"(a | b)[1]", true, "", -1, nullptr},
        {xprPattern30, u"a/(b | c)", true, "", -1, nullptr},
        {xprUnionExprP, u".", false, "Unexpected \".\".", -1, nullptr},
        {xprUnionExprP, u"", false, "Unexpected end.", 27, nullptr},
        {xprAVT, u"", true, "", 2, nullptr},
        {xprAVT, u"a{1}b", true, "", -1, nullptr},
        {xprAVT, u"{}", true, "", -1, nullptr},
        {xprAVT, u"{", false, "Expected \"}\".", 52, nullptr},
        {xprAVT, u"a{$x", false, "Expected \"}\".", -1, nullptr},
    };
    for (const TyRuleCase &c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        const TyParseOutcome o = ParseText(text, c.Rule);
        const std::string where = S(XPath31ParserRuleName(c.Rule)) + ": " + S(text);
        // The parser's message is printed with the verdict, so a text that fails unexpectedly
        // shows why.
        EXPECT_EQ(o.Ok, c.Ok) << where << " -> " << S(o.Message);
        if (!c.Ok) {
            EXPECT_EQ(S(o.Message), std::string(c.Message)) << where;
        }
        if (c.Expected >= 0) {
            EXPECT_EQ(o.ExpectedCount(), c.Expected) << where;
        }
        if (c.ErrorText) {
            EXPECT_EQ(o.Parser->getXPath31ErrorStep().getXPath31TokenText(), QString::fromUtf16(c.ErrorText)) << where;
        }
    }
}

TEST(XPath31Parser, ExpectedPairsCarryTheirTypes) {
    {
        const TyParseOutcome o = ParseText(u"/"_qs);
        EXPECT_EQ(o.ExpectedCount(), 77);
        // A token is counted once, but a pair is counted per token and type. After "/" the
        // asterisk can be a name test or an operator, which makes 78 pairs from 77 tokens.
        EXPECT_EQ(o.ExpectedPairCount(), 78);
        EXPECT_TRUE(o.Parser->getXPath31ExpectedTokenTypes()->Find(X_Asterisk, xtNameTest));
        EXPECT_TRUE(o.Parser->getXPath31ExpectedTokenTypes()->Find(X_Asterisk, xtOperator));
    }
    {
        const TyParseOutcome o = ParseText(QString());
        const auto types = o.Parser->getXPath31ExpectedTokenTypes();
        // A minus gets its type from its position: at the start of an expression it is a sign,
        // typed xtNumber, while after "(1" below it is an operator.
        EXPECT_TRUE(types->Find(X_Minus, xtNumber));
        EXPECT_FALSE(types->Find(X_Minus, xtOperator));
        EXPECT_TRUE(types->Find(X_For, xtKeyword));
        // Ascending order, whatever the order of the declarations.
        const auto tokens = o.Expected();
        EXPECT_TRUE(std::is_sorted(tokens.begin(), tokens.end()));
        const TyXPath31Step error = o.Parser->getXPath31ErrorStep();
        // Nothing was read, so the parse stops on the end marker itself.
        EXPECT_EQ(error.XPath31Token, X_EOF);
    }
    {
        const TyParseOutcome o = ParseText(u"(1"_qs);
        const auto types = o.Parser->getXPath31ExpectedTokenTypes();
        EXPECT_TRUE(types->Find(X_RParenthesis, xtBracket));
        // An opening bracket is possible after a number because the grammar lets a call follow a
        // primary expression, as in "1()".
        EXPECT_TRUE(types->Find(X_LParenthesis, xtFunctionCall));
        EXPECT_TRUE(types->Find(X_Minus, xtOperator));
        EXPECT_FALSE(types->Find(X_Minus, xtNumber));
    }
    {
        const TyParseOutcome o = ParseText(u"1"_qs);
        // After "1" the text may end, yet X_EOF is not listed among the expected tokens. On
        // success the error step is the end marker, and the step before it is the last token read.
        EXPECT_FALSE(o.Parser->getXPath31ExpectedTokens()->Find(X_EOF));
        EXPECT_EQ(o.Parser->getXPath31ErrorStep().XPath31Token, X_EOF);
        EXPECT_EQ(o.Parser->getXPath31LastStepBeforeError().getXPath31TokenText(), u"1"_qs);
    }
}

TEST(XPath31Parser, ExpectedTokensSetIsSortedAndDuplicateFree) {
    auto set = New<CyXPath31ParserExpectedTokens>();
    // Four tokens with X_Union given twice leave three, in ordinal order and not in the order
    // given.
    set->Expect({X_Union, X_Comma, X_Union, X_Ancestor});
    EXPECT_EQ(set->getCount(), 3);
    EXPECT_EQ(set->getXPath31Tokens(0), X_Ancestor);
    EXPECT_EQ(set->getXPath31Tokens(1), X_Union);
    EXPECT_EQ(set->getXPath31Tokens(2), X_Comma);
    int32_t where = -1;
    // Find reports a place even when it fails: 3 here, one past the last entry, which is not a
    // valid index.
    EXPECT_FALSE(set->Find(X_Dollar, where));
    EXPECT_EQ(where, 3);
    EXPECT_TRUE(set->Find(X_Union, where));
    EXPECT_EQ(where, 1);
}

// Records what the parser tells its listener.
class CyRecorder : public CyObject, public virtual IyXPath31ParserListener {
public:
    // One string per call: "+Expr@1" for entering a rule with its index, "-Expr" for leaving it,
    // and "m:" with the rule context for a match.
    std::vector<std::string> Events;
    // Copies, so that they can be inspected after the parse without the pointers that Match
    // received.
    std::vector<TyXPath31Step> Matched;
    void EnterRule(const QString &Rule, int32_t Index) override {
        Events.push_back(std::string("+").append(S(Rule)).append("@").append(std::to_string(Index)));
    }
    // Appended, not "literal" + string: GCC 12's Release build warns falsely
    // about the insert that form inlines.
    void LeaveRule(const QString &Rule, int32_t) override { Events.push_back(std::string("-").append(S(Rule))); }
    // Of the three steps passed, the last is the one recorded: for the text "1" it is the begin
    // marker, the number and the end marker in turn.
    void Match(PyXPath31Step, PyXPath31Step, PyXPath31Step Step) override {
        Events.push_back(std::string("m:").append(S(Step->getRuleContext())));
        Matched.push_back(*Step);
    }
};

TEST(XPath31Parser, ListenerSeesTheTwentyFiveRulesOfANumber) {
    auto recorder = New<CyRecorder>();
    ParseText(u"1"_qs, xprExpr, recorder);
    // In nesting order. A number passes through the whole chain of operator rules down to Literal,
    // so moving a rule within the grammar shows here.
    const std::vector<std::string> rules = {"Expr",
                                            "ExprSingle",
                                            "OrExpr",
                                            "AndExpr",
                                            "ComparisonExpr",
                                            "StringConcatExpr",
                                            "RangeExpr",
                                            "AdditiveExpr",
                                            "MultiplicativeExpr",
                                            "UnionExpr",
                                            "IntersectExceptExpr",
                                            "InstanceofExpr",
                                            "TreatExpr",
                                            "CastableExpr",
                                            "CastExpr",
                                            "ArrowExpr",
                                            "UnaryExpr",
                                            "ValueExpr",
                                            "SimpleMapExpr",
                                            "PathExpr",
                                            "RelativePathExpr",
                                            "StepExpr",
                                            "PostfixExpr",
                                            "PrimaryExpr",
                                            "Literal"};
    // The finished list has 55 entries: these two, 25 rules entered, the number, 25 rules left and
    // the closing two. The begin marker is matched before Expr is entered and the end marker after
    // Expr is left, both inside Parse.
    std::vector<std::string> expected = {"+Parse@1", "m:X_BOF[Expr]"};
    for (const auto &r : rules)
        expected.push_back("+" + r + "@1");
    expected.push_back("m:X_NumericLiteral[Literal]");
    // The innermost rule is left first, so the names run backwards.
    for (auto it = rules.rbegin(); it != rules.rend(); ++it)
        expected.push_back("-" + *it);
    expected.push_back("m:X_EOF[Expr]");
    expected.push_back("-Parse");
    EXPECT_EQ(recorder->Events, expected);
    // Matched[0] is the begin marker, so the number is at 1.
    EXPECT_EQ(recorder->Matched[1].XPath31TokenType, xtNumber);
}

TEST(XPath31Parser, ListenerListCallsEachInOrder) {
    auto first = New<CyRecorder>(), second = New<CyRecorder>();
    std::vector<std::string> order;
    class CyOrder : public CyObject, public virtual IyXPath31ParserListener {
    public:
        // Keeps a reference to the caller's vector, which both listeners share, so the vector must
        // live longer than they do.
        CyOrder(std::vector<std::string> &Order, std::string Name) : _Order(Order), _Name(std::move(Name)) {}
        void EnterRule(const QString &, int32_t) override { _Order.push_back(_Name); }
        void LeaveRule(const QString &, int32_t) override {}
        void Match(PyXPath31Step, PyXPath31Step, PyXPath31Step) override {}

    private:
        std::vector<std::string> &_Order;
        std::string _Name;
    };
    auto list = New<CyXPath31ParserListeners>(
        std::vector<Ref<IyXPath31ParserListener>>{New<CyOrder>(order, "a"), New<CyOrder>(order, "b")});
    ParseText(u"."_qs, xprExpr, list);
    // Guards the indexes read below. Two rule entries heard by two listeners already make four
    // names, and "a" again at 2 shows that both hear one event before the next is told.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], "a");
    EXPECT_EQ(order[1], "b");
    EXPECT_EQ(order[2], "a");
}

TEST(XPath31Parser, RuleContextsAndTokenTypes) {
    struct TyCase {
        TyXPath31ParserRule Rule;
        const char16_t *Text;
        // Counts from the start of the array, where the begin marker is at 2. The first token of
        // the text is therefore at 3, and in "1, 2" the comma is at 4.
        int Step; // index into the steps
        TyXPath31Token Token;
        const char *Context;
        TyXPath31TokenType Type;
    };
    // One character can have several types: the comma is an operator in a sequence and a symbol
    // between let bindings, and "*" is a name test, a key specifier or an occurrence mark,
    // depending on the rule that took it.
    const std::vector<TyCase> cases = {
        {xprExpr, u"1, 2", 4, X_Comma, "X_Comma[Expr]", xtOperator},
        {xprExpr, u"let $a := 1, $b := 2 return $a", 8, X_Comma, "X_Comma[SimpleLetClause]", xtSymbol},
        {xprExpr, u"--1", 3, X_Minus, "X_Minus[UnaryExpr]", xtNumber},
        {xprExpr, u"/*", 4, X_Asterisk, "X_Asterisk[Wildcard]", xtNameTest},
        {xprExpr, u"f(?)", 5, X_QMark_ALT_1, "X_QMark_ALT_1[ArgumentPlaceholder]", xtFunctionCall},
        {xprExpr, u"?*", 4, X_Asterisk, "X_Asterisk[KeySpecifier]", xtKeySpecifier},
        {xprExpr, u"function() as xs:int {1}", 6, X_As, "X_As[InlineFunctionExpr]", xtKeyword},
        {xprExpr, u"parent::node()", 4, X_ColonColon, "X_ColonColon[ReverseAxis]", xtAxis},
        {xprExpr, u"parent::node()", 5, X_Node, "X_Node[AnyKindTest]", xtItemType},
        {xprExpr, u"$a", 4, X_EQName_ALT_1, "X_EQName_ALT_1[VarRef]", xtVariableRef},
        {xprExpr, u"1 cast as xs:int?", 7, X_QMark_ALT_2, "X_QMark_ALT_2[SingleType]", xtSchemaSimpleTypeName},
        {xprSequenceType, u"item()*", 6, X_Asterisk, "X_Asterisk[OccurrenceIndicator]", xtOccurrence},
        {xprSequenceType, u"element(a, t?)", 5, X_EQName, "X_EQName[ElementName]", xtNameTestNoScope},
        {xprSequenceType, u"element(a, t?)", 8, X_QMark, "X_QMark[ElementTest]", xtSchemaTypeName},
        {xprAVT, u"a{1}", 3, X_AVT, "X_AVT[AVT]", xtAVT},
        {xprExpr, u"1", 2, X_BOF, "X_BOF[Expr]", xtError},
    };
    for (const TyCase &c : cases) {
        const TyParseOutcome o = ParseText(QString::fromUtf16(c.Text), c.Rule);
        const TyXPath31Steps steps = o.Parser->getXPath31Steps();
        const std::string where = S(QString::fromUtf16(c.Text));
        EXPECT_TRUE(o.Ok) << where << ": " << S(o.Message);
        // Ends the test before a step past the end is read.
        ASSERT_LT(c.Step, steps.Length()) << where;
        EXPECT_EQ(steps[c.Step].XPath31Token, c.Token) << where;
        EXPECT_EQ(S(steps[c.Step].getRuleContext()), c.Context) << where;
        EXPECT_EQ(steps[c.Step].XPath31TokenType, c.Type) << where;
    }
}

TEST(XPath31Tokenizer, NamesBecomeKeywordsByContext) {
    struct TyCase {
        const char16_t *Text;
        std::vector<TyXPath31Token> Tokens;
    };
    // A word changes its token with its neighbours: in "div div div" the middle one is the
    // operator and the outer two are names. Names have alternatives by role: ALT_1 after "$",
    // ALT_2 after "=>", ALT_3 before the bracket of a call and ALT_4 before "#". A prefix rules
    // the keyword out, so "fn:if" is a plain name.
    const std::vector<TyCase> cases = {
        {u"div div div", {X_EQName, X_Div, X_EQName}},
        {u"count(a)", {X_EQName_ALT_3, X_LParenthesis, X_EQName, X_RParenthesis}},
        {u"a/count(b)", {X_EQName, X_Slash, X_EQName_ALT_3, X_LParenthesis, X_EQName, X_RParenthesis}},
        {u"if (1) then 2 else 3",
         {X_If, X_LParenthesis, X_NumericLiteral, X_RParenthesis, X_Then, X_NumericLiteral, X_Else, X_NumericLiteral}},
        {u"child::a", {X_Child, X_ColonColon, X_EQName}},
        {u"attribute::a", {X_Attribute_ALT_2, X_ColonColon, X_EQName}},
        {u"attribute(a)", {X_Attribute_ALT_1, X_LParenthesis, X_EQName, X_RParenthesis}},
        {u"for $x in 1 return $x",
         {X_For, X_Dollar, X_EQName_ALT_1, X_In, X_NumericLiteral, X_Return, X_Dollar, X_EQName_ALT_1}},
        {u"x => f()", {X_EQName, X_Arrow, X_EQName_ALT_2, X_LParenthesis, X_RParenthesis}},
        {u"f(?, 1)", {X_EQName_ALT_3, X_LParenthesis, X_QMark_ALT_1, X_Comma, X_NumericLiteral, X_RParenthesis}},
        {u"$a castable as xs:int?", {X_Dollar, X_EQName_ALT_1, X_Castable, X_As, X_EQName, X_QMark_ALT_2}},
        {u"$m?key", {X_Dollar, X_EQName_ALT_1, X_QMark, X_NCName}},
        {u". instance of map(*)", {X_Dot, X_Instance, X_Of, X_Map_ALT_3, X_LParenthesis, X_Asterisk, X_RParenthesis}},
        {u"map{}", {X_Map_ALT_1, X_LCurlyBracket, X_RCurlyBracket}},
        {u"function($x) {1}",
         {X_Function_ALT_1, X_LParenthesis, X_Dollar, X_EQName_ALT_1, X_RParenthesis, X_LCurlyBracket, X_NumericLiteral,
          X_RCurlyBracket}},
        {u". instance of function(*)",
         {X_Dot, X_Instance, X_Of, X_Function_ALT_3, X_LParenthesis, X_Asterisk, X_RParenthesis}},
        {u". instance of function() as item()",
         {X_Dot, X_Instance, X_Of, X_Function_ALT_2, X_LParenthesis, X_RParenthesis, X_As, X_Item, X_LParenthesis,
          X_RParenthesis}},
        {u"fn:count#1", {X_EQName_ALT_4, X_Hash, X_IntegerLiteral}},
        {u"fn:if", {X_EQName}},
        // Keywords that share their length and first letter with others, and
        // names that differ from a keyword in one letter.
        {u"some $x in a satisfies (self::b, c idiv d, e gt f, g le h, i is j, then, iff)",
         {X_Some,       X_Dollar, X_EQName_ALT_1, X_In,     X_EQName,    X_Satisfies, X_LParenthesis, X_Self,
          X_ColonColon, X_EQName, X_Comma,        X_EQName, X_IDiv,      X_EQName,    X_Comma,        X_EQName,
          X_FortranGt,  X_EQName, X_Comma,        X_EQName, X_FortranLe, X_EQName,    X_Comma,        X_EQName,
          X_Is,         X_EQName, X_Comma,        X_EQName, X_Comma,     X_EQName,    X_RParenthesis}},
    };
    for (const TyCase &c : cases) {
        const TyParseOutcome o = ParseText(QString::fromUtf16(c.Text));
        EXPECT_TRUE(o.Ok) << S(QString::fromUtf16(c.Text)) << ": " << S(o.Message);
        // The lists hold neither the begin nor the end marker, so StepTokens must leave both out.
        EXPECT_EQ(StepTokens(o.Parser->getXPath31Steps()), c.Tokens) << S(QString::fromUtf16(c.Text));
    }
    {
        // No axis is called foo, so the first token, at index 3, is an error step and not a name.
        const TyParseOutcome o = ParseText(u"foo::a"_qs);
        EXPECT_EQ(o.Parser->getXPath31Steps()[3].XPath31Token, X_ERROR);
    }
}

// An unprefixed reserved name may be neither called nor referenced with "#", in expressions or, as
// the "switch" row shows, in patterns. It remains a valid element name, as in "a/typeswitch", and
// a prefix or a Q{} qualifier lifts the ban. The whole name is compared, so "switches(1)" and
// "maps#1" parse.
TEST(XPath31Parser, ReservedNamesNameNoFunctionUnlessPrefixed) {
    struct TyCase {
        TyXPath31ParserRule Rule;
        const char16_t *Text;
        const char *Refused; // the name the parse stops at; empty when the text parses
    };
    // With two reserved names in one text the parse stops at the first: "f(empty-sequence#0,
    // text#0)" must name empty-sequence.
    const std::vector<TyCase> cases = {
        {xprExpr, u"switch()", "switch"},
        {xprExpr, u"1 + typeswitch(1)", "typeswitch"},
        {xprExpr, u"map#0", "map"},
        {xprExpr, u"attribute#0", "attribute"},
        {xprExpr, u"a/element#1", "element"},
        {xprExpr, u"f(empty-sequence#0, text#0)", "empty-sequence"},
        {xprExpr, u"if#3", "if"},
        {xprPattern30, u"switch('a')", "switch"},
        {xprExpr, u"fn:switch()", ""},
        {xprExpr, u"Q{}switch(1)", ""},
        {xprExpr, u"local:map#0", ""},
        {xprExpr, u"Q{urn:x}attribute#1", ""},
        {xprExpr, u"switch", ""},
        {xprExpr, u"a/typeswitch", ""},
        {xprExpr, u"switches(1)", ""},
        {xprExpr, u"maps#1", ""},
        {xprExpr, u"attribute(a)", ""},
        {xprExpr, u"map{}", ""},
    };
    for (const TyCase &c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        const TyParseOutcome o = ParseText(text, c.Rule);
        const std::string refused = c.Refused;
        if (refused.empty()) {
            EXPECT_TRUE(o.Ok) << S(text) << ": " << S(o.Message);
            continue;
        }
        EXPECT_FALSE(o.Ok) << S(text);
        // The message is searched for the name with its quotes and full stop, since the words
        // before it are not fixed here. The opening and closing quotes keep a longer name from
        // matching.
        EXPECT_NE(S(o.Message).find("\"" + refused + "\"."), std::string::npos) << S(o.Message);
        // The error step is the name itself, so its range marks the name.
        const TyXPath31Step error = o.Parser->getXPath31ErrorStep();
        EXPECT_EQ(error.XPath31Token, X_ERROR) << S(text);
        EXPECT_EQ(S(error.getXPath31TokenText()), refused) << S(text);
    }
}

TEST(XPath31Parser, EntityReferencesOnlyInTextWrittenAsXML) {
    struct TyCase {
        const char16_t *Text;
        // PlainOk is the verdict when "&" has no special meaning, XMLOk the one when references
        // stand for their characters.
        bool PlainOk, XMLOk;
    };
    // Read as XML, a quoted &quot; amounts to three quote marks: the second and third form an
    // escaped quote, and the string does not end. Read plainly, it is a string of six characters.
    // The reverse holds for "1 &lt;&lt; 2", where a plain "&" starts no token.
    const std::vector<TyCase> cases = {
        {u"\"&quot;\"", true, false},   {u"'&lt;' || \"x\"", true, true},
        {u"\"&#34;\"", true, false},    {u"a &lt; b and c &gt;= d or &quot;x&quot; = &apos;y&apos;", false, true},
        {u"1 &lt;&lt; 2", false, true}, {u"1 < 2", true, true},
    };
    for (const TyCase &c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        const TyParseOutcome plain = ParseText(text);
        EXPECT_EQ(plain.Ok, c.PlainOk) << S(text) << ": " << S(plain.Message);
        const TyParseOutcome xml = ParseText(text, xprExpr, nullptr, true);
        EXPECT_EQ(xml.Ok, c.XMLOk) << S(text) << ": " << S(xml.Message);
    }
    // The string's text is the literal as written.
    const TyParseOutcome o = ParseText(u"\"&quot;\""_qs);
    EXPECT_EQ(o.Parser->getXPath31Steps()[3].getXPath31TokenText(), u"\"&quot;\""_qs);
}

TEST(XPath31Tokenizer, FollowerSets) {
    // Exact sizes, so a context added to a set or dropped from it must be counted here too.
    EXPECT_EQ(NamedFunctionRefFollowers()->getCount(), 58);
    EXPECT_EQ(FunctionCallFollowers()->getCount(), 65);
    EXPECT_EQ(EQNameFollowers()->getCount(), 96);
    EXPECT_EQ(TypedFunctionTestFollowers()->getCount(), 12);
    EXPECT_EQ(NCNameFollowers()->getCount(), 3);
    // A pattern may begin with a function call but not with a named function reference, so the
    // begin marker of Pattern30 is in one set and not in the other.
    EXPECT_TRUE(FunctionCallFollowers()->Find(u"X_BOF[Pattern30]"_qs));
    EXPECT_FALSE(NamedFunctionRefFollowers()->Find(u"X_BOF[Pattern30]"_qs));
    // The keyed form agrees with the texts for every token and rule.
    const std::pair<TyXPath31FollowerSet, Ref<IyFastStringDictionary>> sets[] = {
        {TyXPath31FollowerSet::NamedFunctionRef, NamedFunctionRefFollowers()},
        {TyXPath31FollowerSet::FunctionCall, FunctionCallFollowers()},
        {TyXPath31FollowerSet::EQName, EQNameFollowers()},
        {TyXPath31FollowerSet::TypedFunctionTest, TypedFunctionTestFollowers()},
        {TyXPath31FollowerSet::NCName, NCNameFollowers()}};
    for (const auto &[set, texts] : sets) {
        int members = 0;
        // Tries the full product of tokens and rules, whether or not the grammar can produce the
        // pair. The key is token * XPath31ParserRuleCount + rule, so X_BOF[Pattern30] has 114 *
        // XPath31ParserRuleCount + 109, and no two pairs share a key.
        for (int t = 0; t < XPath31TokenCount; ++t)
            for (int r = 0; r < XPath31ParserRuleCount; ++r) {
                const QString context = XPath31TokenName(TyXPath31Token(t)) + u'[' +
                                        XPath31ParserRuleName(TyXPath31ParserRule(r)) + u']';
                const int32_t key = t * XPath31ParserRuleCount + r;
                ASSERT_EQ(XPath31RuleContextKey(context), key) << S(context);
                ASSERT_EQ(XPath31RuleContextText(key), context);
                const bool keyed = IsXPath31Follower(set, key);
                EXPECT_EQ(keyed, texts->Find(context)) << S(context);
                members += keyed;
            }
        // The loop looks up the contexts it can build itself. A dictionary text that matches no
        // token and rule would go unseen there; it shows here as a difference in the counts.
        EXPECT_EQ(members, texts->getCount());
    }
    // An empty text, missing brackets, an unknown rule, an unclosed bracket and an unknown token
    // yield -1, which cannot be a real key because keys start at 0.
    for (const QString &none : {u""_qs, u"Parse"_qs, u"X_Comma[NoRule]"_qs, u"X_Comma[Expr"_qs, u"X_None[Expr]"_qs})
        EXPECT_EQ(XPath31RuleContextKey(none), -1) << S(none);
    EXPECT_TRUE(XPath31RuleContextText(-1).isEmpty());
}

TEST(XPath31Tokenizer, WithoutRuleContextsNoRefinement) {
    // Walks the text while withholding the rule contexts that a parser would supply. The first
    // Next leaves the begin marker, and the loop ends before the end marker is collected.
    auto walk = [](const QString &Text) {
        auto t = New<CyXPath31Tokenizer>(Text, false);
        std::vector<TyXPath31Token> tokens;
        t->Next(QString(), xtError);
        while (!t->getIsDone()) {
            tokens.push_back(t->getCurrentStep()->XPath31Token);
            t->Next(QString(), xtError);
        }
        return tokens;
    };
    EXPECT_EQ(walk(u"a and b"_qs), (std::vector{X_EQName, X_And, X_EQName}));
    // In a parse "count" becomes X_EQName_ALT_3, as the table of names above shows; without a
    // context it stays X_EQName. The "and" in the line above becomes a keyword all the same.
    EXPECT_EQ(walk(u"count(a)"_qs), (std::vector{X_EQName, X_LParenthesis, X_EQName, X_RParenthesis}));
    auto empty = New<CyXPath31Tokenizer>(QString(), false);
    // A new tokenizer stands on the begin marker with two steps of lookahead filled, and for an
    // empty text both are the end marker. One Next then makes it done.
    EXPECT_EQ(empty->getCurrentStep()->XPath31Token, X_BOF);
    EXPECT_EQ(empty->getNextStep()->XPath31Token, X_EOF);
    EXPECT_EQ(empty->getNextNextStep()->XPath31Token, X_EOF);
    empty->Next(QString(), xtError);
    EXPECT_TRUE(empty->getIsDone());
}

// The steps the parser hands out by value keep their texts when the parser,
// its steps and the text are gone (and another parse has taken the array).
TEST(XPath31Parser, StepsHandedOutKeepTheirTextsAfterTheParser) {
    // Declared outside the block so that they outlive the parser and the text.
    TyXPath31Step error, before;
    {
        const QString text = QString::fromLatin1("a + + ]");
        const Ref<CyXPath31Parser> parser = New<CyXPath31Parser>(text, xprExpr, nullptr);
        EXPECT_THROW(parser->Parse(), QuintleException);
        // The second "+" is read as a sign, and "]" cannot start the operand it needs. So "]" is
        // the error step and that sign is the step before it.
        error = parser->getXPath31ErrorStep();
        before = parser->getXPath31LastStepBeforeError();
    }
    ParseText(QString::fromLatin1("x - y - z"));
    EXPECT_EQ(S(error.getXPath31TokenText()), "]");
    EXPECT_EQ(error.getXPath31TokenTextLength(), 1);
    EXPECT_EQ(S(before.getXPath31TokenText()), "+");
}

TEST(XPath31Tokenizer, ScannerErrorAheadDoesNotStopTheTokenBefore) {
    auto t = New<CyXPath31Tokenizer>(u"a + 'b"_qs, false);
    // Next labels the step being left and then moves on: the begin marker gets the context given
    // here and "a" becomes current. The lookahead covers two steps, so the unterminated string
    // already stands behind "+".
    t->Next(u"X_BOF[Expr]"_qs, xtError);
    EXPECT_EQ(S(t->getPreviousStep()->getRuleContext()), "X_BOF[Expr]");
    EXPECT_EQ(t->getCurrentStep()->XPath31Token, X_EQName);
    // The error step's text is the scanner's message, not the characters.
    const PyXPath31Step error = t->getNextNextStep();
    EXPECT_EQ(error->XPath31Token, X_ERROR);
    EXPECT_EQ(S(error->getXPath31TokenText()), "Unterminated string.");
    EXPECT_EQ(error->getXPath31TokenTextLength(), error->getXPath31TokenText().size());
    EXPECT_EQ(error->getXPath31TokenTextView(), error->getXPath31TokenText());
    // This moves onto "+" without complaint. The call after it would make the error step current,
    // and that is when the exception comes.
    t->Next(u"X_EQName[NameTest]"_qs, xtNameTest);
    EXPECT_THROW(t->Next(u"X_Plus[AdditiveExpr]"_qs, xtOperator), QuintleException);
}

TEST(XPath31Parser, NestingDeeperThanTheLimitIsASyntaxError) {
    // nested(2) gives "((1))".
    const auto nested = [](int Depth) { return QString(u'(').repeated(Depth) + u'1' + QString(u')').repeated(Depth); };
    // Both sides of the boundary: the limit itself is still allowed, and one bracket more is
    // refused.
    EXPECT_TRUE(ParseText(nested(XPath31MaxNesting)).Ok);
    const TyParseOutcome deep = ParseText(nested(XPath31MaxNesting + 1));
    EXPECT_FALSE(deep.Ok);
    EXPECT_EQ(S(deep.Message), "The expression is nested too deeply.");
    // Types and patterns nest too.
    EXPECT_FALSE(ParseText(QString(u"array("_qs).repeated(1000), xprSequenceType).Ok);
    EXPECT_FALSE(ParseText(QString(u"("_qs).repeated(1000), xprPattern30).Ok);
    // A hundred thousand brackets on a worker thread fail cleanly.
    QString message;
    std::thread worker([&] { message = ParseText(QString(u'(').repeated(100000)).Message; });
    // The worker writes message through a reference, so it may be read only after the join. A
    // std::thread destroyed without a join would also end the program.
    worker.join();
    EXPECT_EQ(S(message), "The expression is nested too deeply.");
}

TEST(XPath31Parser, EveryPrefixOfEveryValidTextParsesOrFailsWithAMessage) {
    QFile file(TestDataPath("/XPath31/valid.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 20);
    for (const QString &line : lines) {
        if (line.startsWith(u'#'))
            continue;
        // A line is a rule name, optionally followed by "/XML", then a tab and the text.
        // "Expr/XML" before the tab gives the rule Expr and fromXML true, after chop(4) has taken
        // the suffix off.
        const int tab = line.indexOf(u'\t');
        QString ruleName = line.left(tab);
        const bool fromXML = ruleName.endsWith(u"/XML"_qs);
        if (fromXML)
            ruleName.chop(4);
        const QString text = line.mid(tab + 1);
        TyXPath31ParserRule rule = xprExpr;
        // Finds the rule by comparing names; Expr stays in place when none matches.
        for (int r = 0; r < XPath31ParserRuleCount; ++r)
            if (XPath31ParserRuleName(TyXPath31ParserRule(r)) == ruleName)
                rule = TyXPath31ParserRule(r);
        const TyParseOutcome whole = ParseText(text, rule, nullptr, fromXML);
        EXPECT_TRUE(whole.Ok) << S(line) << ": " << S(whole.Message);
        // Starts with the empty prefix and stops short of the full text, which was parsed just
        // above. A cut can fall inside a string, a name or a reference. A refusal must bring a
        // message, and asking for the error step must work either way.
        for (int n = 0; n < text.size(); ++n) {
            const TyParseOutcome o = ParseText(text.left(n), rule, nullptr, fromXML);
            EXPECT_TRUE(o.Ok || !o.Message.isEmpty()) << S(text.left(n));
            (void)o.Parser->getXPath31ErrorStep();
        }
    }
}

// Everything a parse leaves behind, as text, to compare two parses.
QString Outcome(const TyParseOutcome &O) {
    // The message stands in for the verdict, so two failures with different wording differ.
    QString r = O.Ok ? u"ok"_qs : O.Message;
    const TyXPath31Steps steps = O.Parser->getXPath31Steps();
    // Token, index, type, text and rule context of a step go in together, so a difference in one
    // of them makes the strings unequal.
    for (int32_t i = 0; i < steps.Length(); ++i)
        r += QString::asprintf("|%d %d %d ", int(steps[i].XPath31Token), steps[i].XPath31TokenIndex,
                               int(steps[i].XPath31TokenType)) +
             steps[i].getXPath31TokenText() + u' ' + steps[i].getRuleContext();
    for (TyXPath31Token t : O.Expected())
        r += QString::asprintf(" e%d", int(t));
    r += QString::asprintf(" pairs %d err %d", O.ExpectedPairCount(),
                           O.Parser->getXPath31ErrorStep().XPath31TokenIndex);
    // Where the outer unions stand, and whether the text ends in one, belongs to the result as
    // much as the steps do.
    for (int32_t i : O.Parser->getOuterUnionIndexes())
        r += QString::asprintf(" u%d", i);
    return r + (O.Parser->getEndsInOuterUnion() ? u" end"_qs : u""_qs);
}

// Hears every rule, so the parser runs each operator rule on its own.
class CyHearsAll : public CyObject, public virtual IyXPath31ParserListener {
public:
    void EnterRule(const QString &, int32_t) override {}
    void LeaveRule(const QString &, int32_t) override {}
    void Match(PyXPath31Step, PyXPath31Step, PyXPath31Step) override {}
};

// Without a listener for them, the operator rules run as one operation: the
// steps, messages, expected sets and union places must be the same.
TEST(XPath31Parser, OperatorRulesRunAsOneLeaveWhatEachRuleLeaves) {
    // Together these use the operator levels from "or" to "!", singly and chained. Some, such as
    // "1 to 2 to 3", are refused, and there the message and the expected set must agree too.
    QStringList texts = {
        u"1 or 2 and 3 or 4"_qs,
        u"a = b"_qs,
        u"a eq b is c"_qs,
        u"a << b >> c"_qs,
        u"1 to 2 to 3"_qs,
        u"a || b || c"_qs,
        u"1 + 2 - 3 * 4 div 5 idiv 6 mod 7"_qs,
        u"a | b union c intersect d except e"_qs,
        u"$x instance of xs:int+ treat as item()*"_qs,
        u"$x castable as xs:int? cast as xs:int"_qs,
        u"$x cast as xs:int castable as xs:int"_qs,
        u"$x => f() => $g(1) => (h#1)()"_qs,
        u"-+-1 ! string() ! ."_qs,
        u"a = b | c, 1 to 2 | 3"_qs,
        u"(a | b) | c[1 | 2] | d"_qs,
        u"if (a) then b | c else d | e"_qs,
        u"a[. = 1] | b"_qs,
    };
    QFile file(TestDataPath("/XPath31/valid.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The tab in the prefix keeps "Expr/XML" rows out, whose texts need the XML reading not asked
    // for here. mid(5) drops the four letters and the tab.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        if (line.startsWith(u"Expr\t"_qs))
            texts.push_back(line.mid(5));
    // Unlike the prefix test above, n includes the full length, so the whole text is compared as
    // well. Shorter prefixes break off inside operators, as "1 o" does.
    for (const QString &text : texts)
        for (int n = 0; n <= text.size(); ++n) {
            const QString part = text.left(n);
            // The left parse has no listener and may combine the operator rules; the right one has
            // to announce them singly. Equal strings mean the shortcut left no trace.
            EXPECT_EQ(Outcome(ParseText(part)), Outcome(ParseText(part, xprExpr, New<CyHearsAll>()))) << S(part);
        }
}

// A finished parse's step array serves the thread's next parse unless
// somebody still holds it.
TEST(XPath31Tokenizer, StepArraysServeTheNextParseOnlyWhenNobodyHoldsThem) {
    const QStringList texts = {u"concat(substring($s, 1, 2), 'x') | //a[@b = 'c']/d"_qs,
                               u"1"_qs,
                               u"a +"_qs,
                               u""_qs,
                               u"'unterminated"_qs,
                               u"f(1, 2)[3] | //b"_qs};
    for (const QString &text : texts) {
        QString fresh;
        {
            // While the steps held here occupy one array, the parse below has to work in another,
            // which gives the result to compare with.
            const TyParseOutcome holder = ParseText(u"x"_qs);
            const TyXPath31Steps held = holder.Parser->getXPath31Steps();
            fresh = Outcome(ParseText(text));
        }
        // Leaves an array with many steps behind for reuse. The parse after it must not show
        // remains of them, such as a context or type that it did not set itself.
        ParseText(u"a longer text whose steps are left behind + 1 + 2 + 3"_qs);
        EXPECT_EQ(Outcome(ParseText(text)), fresh) << S(text);
    }
    // Lives longer than the outcome, so in the end this is what still holds the steps of "a + b".
    TyXPath31Steps held;
    {
        const TyParseOutcome o = ParseText(u"a + b"_qs);
        held = o.Parser->getXPath31Steps();
    }
    // Had the array been reused in spite of its holder, these parses would have replaced its steps
    // with those of "zz * yy - xx".
    for (int i = 0; i < 3; ++i)
        ParseText(u"zz * yy - xx"_qs);
    EXPECT_EQ(held.getText(), u"a + b"_qs);
    EXPECT_EQ(StepTokens(held), (std::vector{X_EQName, X_Plus, X_EQName}));
    // Index 5 is the third token of the text, counted from the begin marker at 2.
    EXPECT_EQ(held[5].getXPath31TokenText(), u"b"_qs);
}

} // namespace

// The union operators a long text may be parsed again from: those of the
// outermost expression, outside the right operand of a comparison or range
// (neither operator may follow there again) and outside "for", "let",
// "some", "every" and "if", whose parts a "|" does not end.
TEST(XPath31Parser, OuterUnionOperatorsArePlacesToParseAgainFrom) {
    struct TyCase {
        const char *Text;
        std::vector<int32_t> Heads; // 0-based
        bool EndsInOuterUnion;
    };
    // In "a | b union c" the operators stand at 2 and 6. In "a | b = c | d" the first is kept,
    // while the second lies in the right operand of "=" and is dropped, so the text does not end
    // in an outer union either. Brackets close a comparison off: "(a = b) | c" keeps its "|" at 8.
    // After a comma a new operand begins, so "a, b | c" has a place at 5.
    const TyCase cases[] = {
        {"a | b union c", {2, 6}, true},
        {"(a | b) | c", {8}, true},
        {"a, b | c", {5}, true},
        {"a = b | c", {}, false},
        {"a | b = c | d", {2}, false},
        {"1 to 2 | 3", {}, false},
        {"(a = b) | c", {8}, true},
        {"for $x in a | b return c | d", {}, false},
        {"if (p) then a | b else c | d", {}, false},
        {"some $x in a | b satisfies c", {}, false},
        {"a[b | c] | d", {9}, true},
        {"-a | b", {3}, true},
        {"a instance of element() | b", {24}, true},
    };
    for (const TyCase &c : cases) {
        const QString text = QString::fromLatin1(c.Text);
        const Ref<CyXPath31Parser> parser = New<CyXPath31Parser>(text, TyXPath31ParserRule::xprExpr, nullptr);
        ASSERT_NO_THROW(parser->Parse()) << c.Text;
        std::vector<int32_t> heads;
        // The parser counts characters from 1, the table from 0.
        for (const int32_t index : parser->getOuterUnionIndexes())
            heads.push_back(index - 1);
        EXPECT_EQ(heads, c.Heads) << c.Text;
        EXPECT_EQ(parser->getEndsInOuterUnion(), c.EndsInOuterUnion) << c.Text;
    }
}
