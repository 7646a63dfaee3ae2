/*
 * Checks a text against the XPath 3.1 grammar by recursive descent and reports what it meets to a
 * listener; it builds no tree. Parse starts at one of six entry rules, and from there each rule is
 * a method that looks at the current token, calls the methods of its parts and takes tokens
 * through Match, which throws on a mismatch. Before a decision a rule declares the tokens it could
 * take; these pile up until the next match, so after an error they tell what was possible there.
 * The decisions read FIRST sets that are made once and shared by the parsers. Operators have two
 * routes that take the same tokens: one method per level, or OperatorChain when no listener hears
 * those rules.
 */
#include "XPath31/XPath31Parser_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"

#include <bit>

namespace {
// Match and ERROR choose this text when the current token has no characters.
const ResourceString SUnexpectedEnd("XPath31Parser_y", "Unexpected end.");
const ResourceString SUnexpected("XPath31Parser_y", "Unexpected \"%s\".");
const ResourceString SExpectedFound("XPath31Parser_y", "Expected \"%s\", found \"%s\".");
const ResourceString SExpected("XPath31Parser_y", "Expected \"%s\".");
const ResourceString SNoEntryRule("XPath31Parser_y", "This expression cannot be checked on its own.");
const ResourceString SNestedTooDeeply("XPath31Parser_y", "The expression is nested too deeply.");

using enum TyXPath31Token;
using enum TyXPath31TokenType;
using enum TyXPath31ParserRule;
using TyFirstSet = TyXPath31FirstSet;

// A token alone is not enough for a declaration, because its type depends on the place: X_Asterisk
// is declared as xtOperator, xtNameTest, xtKeySpecifier and xtOccurrence, among others.
struct TyPair {
    TyXPath31Token Token;
    TyXPath31TokenType Type;
};

// Builds a set from single pairs and from finished sets. Tokens go into two 64-bit words and types
// into one 32-bit row per token, so token numbers must stay below 128 and type numbers below 32.
// Token 70 sets bit 6 of Bits[1]; with a type numbered 3 it also sets the value 8 in Types[70].
TyFirstSet Make(std::initializer_list<TyPair> Pairs, std::initializer_list<const TyFirstSet *> Sets = {}) {
    TyFirstSet s;
    for (const TyPair &p : Pairs) {
        s.Bits[int(p.Token) >> 6] |= uint64_t(1) << (int(p.Token) & 63);
        s.Types[int(p.Token)] |= uint32_t(1) << int(p.Type);
    }
    // The type rows are merged as well, so a token that two sets hold with different types keeps
    // both.
    for (const TyFirstSet *o : Sets) {
        s.Bits[0] |= o->Bits[0];
        s.Bits[1] |= o->Bits[1];
        for (int i = 0; i < XPath31TokenCount; ++i)
            s.Types[i] |= o->Types[i];
    }
    return s;
}

// The FIRST sets the decisions use, each token with the type it is declared
// with. Made once, thread-safely, on the first parse.
} // namespace

// Members are initialised in the order they stand here, and many take the address of earlier ones.
// A set must therefore come after each set it includes, or it would copy one that is not built
// yet. When a rule learns to start with a new token, the change belongs in the lowest set
// concerned, from where it spreads: a token added to Wildcard reaches NameTest, NodeTest, the step
// sets, PathExpr and ExprSingle.
struct TyXPath31Firsts {
    // Tokens with _ALT_ in their names separate the roles one spelling can have, and they arrive
    // from the tokenizer already chosen. X_EQName_ALT_3 begins a function call and X_EQName_ALT_4
    // a named function reference, while plain X_EQName, a name test, is not in this set. That is
    // why one token is enough for the decisions in the rules below.
    TyFirstSet Primary = Make({{X_NumericLiteral, xtNumber},
                               {X_StringLiteral, xtString},
                               {X_Dollar, xtVariableRef},
                               {X_LParenthesis, xtBracket},
                               {X_Dot, xtContextItem},
                               {X_EQName_ALT_3, xtFunctionCall},
                               {X_EQName_ALT_4, xtConstructor},
                               {X_Function_ALT_1, xtConstructor},
                               {X_Map_ALT_1, xtConstructor},
                               {X_LSquareBracket, xtBracket},
                               {X_Array_ALT_1, xtConstructor},
                               {X_QMark, xtOperator}});
    TyFirstSet KindTest = Make({{X_DocumentNode, xtItemType},
                                {X_Element, xtItemType},
                                {X_Attribute_ALT_1, xtItemType},
                                {X_SchemaElement, xtItemType},
                                {X_SchemaAttribute, xtItemType},
                                {X_ProcessingInstruction, xtItemType},
                                {X_Comment, xtItemType},
                                {X_Text, xtItemType},
                                {X_NamespaceNode, xtItemType},
                                {X_Node, xtItemType}});
    TyFirstSet Wildcard = Make({{X_Asterisk, xtNameTest},
                                {X_NCNameColonAsterisk, xtNameTest},
                                {X_AsteriskColonNCName, xtNameTest},
                                {X_BracedURILiteralAsterisk, xtNameTest}});
    TyFirstSet NameTest = Make({{X_EQName, xtNameTest}}, {&Wildcard});
    TyFirstSet NodeTest = Make({}, {&KindTest, &NameTest});
    TyFirstSet AbbrevForwardStep = Make({{X_At, xtAxis}}, {&NodeTest});
    TyFirstSet ForwardAxis = Make({{X_Child, xtAxis},
                                   {X_Descendant, xtAxis},
                                   {X_Attribute_ALT_2, xtAxis},
                                   {X_Self, xtAxis},
                                   {X_DescendantOrSelf, xtAxis},
                                   {X_FollowingSibling, xtAxis},
                                   {X_Following, xtAxis},
                                   {X_Namespace, xtAxis}});
    TyFirstSet ForwardStep = Make({}, {&ForwardAxis, &AbbrevForwardStep});
    TyFirstSet ReverseAxis = Make({{X_Parent, xtAxis},
                                   {X_Ancestor, xtAxis},
                                   {X_PrecedingSibling, xtAxis},
                                   {X_Preceding, xtAxis},
                                   {X_AncestorOrSelf, xtAxis}});
    TyFirstSet ReverseStep = Make({{X_DotDot, xtAxis}}, {&ReverseAxis});
    TyFirstSet AxisStep = Make({}, {&ReverseStep, &ForwardStep});
    TyFirstSet StepExpr = Make({}, {&Primary, &AxisStep});
    TyFirstSet Slashes = Make({{X_Slash, xtSlash}, {X_SlashSlash, xtSlash}});
    TyFirstSet PathExpr = Make({}, {&Slashes, &StepExpr});
    // The same two tokens as in AdditiveOps, with another type: before an operand they are signs,
    // after one they are operators.
    TyFirstSet Signs = Make({{X_Minus, xtNumber}, {X_Plus, xtNumber}});
    TyFirstSet UnaryExpr = Make({}, {&Signs, &PathExpr});
    TyFirstSet ExprSingle = Make(
        {{X_For, xtKeyword}, {X_Let, xtKeyword}, {X_Some, xtKeyword}, {X_Every, xtKeyword}, {X_If, xtKeyword}},
        {&UnaryExpr});
    TyFirstSet Quantifiers = Make({{X_Some, xtKeyword}, {X_Every, xtKeyword}});
    // X_QMark_ALT_1 is the argument placeholder, a different token from X_QMark, which begins a
    // unary lookup and is already in ExprSingle. The arguments in f(?) and f(?name) therefore part
    // on their first token.
    TyFirstSet Argument = Make({{X_QMark_ALT_1, xtFunctionCall}}, {&ExprSingle});
    TyFirstSet ValueComp = Make({{X_FortranEq, xtOperator},
                                 {X_FortranNe, xtOperator},
                                 {X_FortranLt, xtOperator},
                                 {X_FortranLe, xtOperator},
                                 {X_FortranGt, xtOperator},
                                 {X_FortranGe, xtOperator}});
    TyFirstSet GeneralComp = Make({{X_Equal, xtOperator},
                                   {X_NotEqual, xtOperator},
                                   {X_Lt, xtOperator},
                                   {X_LtEqual, xtOperator},
                                   {X_Gt, xtOperator},
                                   {X_GtEqual, xtOperator}});
    TyFirstSet NodeComp = Make({{X_Is, xtOperator}, {X_LtLt, xtOperator}, {X_GtGt, xtOperator}});
    TyFirstSet Comparison = Make({}, {&ValueComp, &GeneralComp, &NodeComp});
    TyFirstSet AdditiveOps = Make({{X_Plus, xtOperator}, {X_Minus, xtOperator}});
    TyFirstSet MultiplicativeOps = Make(
        {{X_Asterisk, xtOperator}, {X_Div, xtOperator}, {X_IDiv, xtOperator}, {X_Mod, xtOperator}});
    TyFirstSet UnionOps = Make({{X_Union, xtOperator}, {X_VBar, xtOperator}});
    TyFirstSet IntersectOps = Make({{X_Intersect, xtOperator}, {X_Except, xtOperator}});
    TyFirstSet Postfix = Make(
        {{X_LSquareBracket, xtOperator}, {X_LParenthesis, xtFunctionCall}, {X_QMark, xtOperator}});
    TyFirstSet KeySpecifier = Make({{X_NCName, xtKeySpecifier},
                                    {X_IntegerLiteral, xtKeySpecifier},
                                    {X_Asterisk, xtKeySpecifier},
                                    {X_LParenthesis, xtBracket}});
    TyFirstSet ArrowFunctionSpecifier = Make(
        {{X_EQName_ALT_2, xtFunctionCall}, {X_Dollar, xtVariableRef}, {X_LParenthesis, xtBracket}});
    TyFirstSet Literal = Make({{X_NumericLiteral, xtNumber}, {X_StringLiteral, xtString}});
    TyFirstSet FunctionItem = Make({{X_EQName_ALT_4, xtConstructor}, {X_Function_ALT_1, xtConstructor}});
    TyFirstSet ArrayConstructor = Make({{X_LSquareBracket, xtBracket}, {X_Array_ALT_1, xtConstructor}});
    TyFirstSet ItemType = Make({{X_Item, xtItemType},
                                {X_Function_ALT_2, xtItemType},
                                {X_Function_ALT_3, xtItemType},
                                {X_Map_ALT_2, xtItemType},
                                {X_Map_ALT_3, xtItemType},
                                {X_Array_ALT_2, xtItemType},
                                {X_Array_ALT_3, xtItemType},
                                {X_EQName, xtSchemaAtomicOrUnionType},
                                {X_LParenthesis, xtBracket}},
                               {&KindTest});
    TyFirstSet SequenceType = Make({{X_EmptySequence, xtItemType}}, {&ItemType});
    TyFirstSet Occurrence = Make({{X_QMark, xtOccurrence}, {X_Asterisk, xtOccurrence}, {X_Plus, xtOccurrence}});
    TyFirstSet NameOrWildcard = Make({{X_EQName, xtNameTestNoScope}, {X_Asterisk, xtNameTestNoScope}});
    TyFirstSet DocumentTestElement = Make({{X_Element, xtItemType}, {X_SchemaElement, xtItemType}});
    TyFirstSet PITarget = Make({{X_NCName, xtItemType}, {X_StringLiteral, xtItemType}});
    TyFirstSet FunctionTest = Make({{X_Function_ALT_3, xtItemType}, {X_Function_ALT_2, xtItemType}});
    TyFirstSet MapTest = Make({{X_Map_ALT_3, xtItemType}, {X_Map_ALT_2, xtItemType}});
    TyFirstSet ArrayTest = Make({{X_Array_ALT_3, xtItemType}, {X_Array_ALT_2, xtItemType}});
    // ForwardAxis without X_FollowingSibling and X_Following, so a pattern step that begins with
    // one of these two is refused.
    TyFirstSet ForwardAxisP = Make({{X_Child, xtAxis},
                                    {X_Descendant, xtAxis},
                                    {X_Attribute_ALT_2, xtAxis},
                                    {X_Self, xtAxis},
                                    {X_DescendantOrSelf, xtAxis},
                                    {X_Namespace, xtAxis}});
    TyFirstSet AxisStepP = Make({}, {&ForwardAxisP, &AbbrevForwardStep});
    TyFirstSet RelativePathExprP = Make({{X_LParenthesis, xtConstructor}}, {&AxisStepP});
    TyFirstSet RootedPath = Make({{X_Dollar, xtVariableRef}, {X_EQName_ALT_3, xtFunctionCall}});
    // Intersections and single paths in patterns begin with the same tokens as a union, so
    // PathExprP declares this set too.
    TyFirstSet UnionExprP = Make({}, {&RootedPath, &Slashes, &RelativePathExprP});
    TyFirstSet Pattern30 = Make({{X_Dot, xtContextItem}}, {&UnionExprP});
    TyFirstSet ArgumentP = Make({{X_Dollar, xtVariableRef}, {X_NumericLiteral, xtNumber}, {X_StringLiteral, xtString}});
    TyFirstSet AVTPart = Make({{X_AVT, xtAVT}, {X_LCurlyBracket, xtAVT}});
    // What the operator rules declare after an operand when none of them
    // goes on, from the innermost out to the rule at each level (OrExpr = 0,
    // AndExpr = 1, ... IntersectExceptExpr = 8, the single operators = 9).
    TyFirstSet ChainFrom[10];

    // Filled from the innermost level out, each level being the one inside it plus its own
    // operators. A token found in ChainFrom[n] can thus be taken by level n or by a tighter one.
    // X_Plus, for example, is in levels 0 to 5 and not in 6, so an operand read at level 6 ends
    // before a plus.
    TyXPath31Firsts() {
        ChainFrom[9] = Make({{X_Arrow, xtOperator},
                             {X_Cast, xtOperator},
                             {X_Castable, xtOperator},
                             {X_Treat, xtOperator},
                             {X_Instance, xtOperator}});
        ChainFrom[8] = Make({}, {&ChainFrom[9], &IntersectOps});
        ChainFrom[7] = Make({}, {&ChainFrom[8], &UnionOps});
        ChainFrom[6] = Make({}, {&ChainFrom[7], &MultiplicativeOps});
        ChainFrom[5] = Make({}, {&ChainFrom[6], &AdditiveOps});
        ChainFrom[4] = Make({{X_To, xtOperator}}, {&ChainFrom[5]});
        ChainFrom[3] = Make({{X_VBarVBar, xtOperator}}, {&ChainFrom[4]});
        ChainFrom[2] = Make({}, {&ChainFrom[3], &Comparison});
        ChainFrom[1] = Make({{X_And, xtOperator}}, {&ChainFrom[2]});
        ChainFrom[0] = Make({{X_Or, xtOperator}}, {&ChainFrom[1]});
    }
};

namespace {
// Never deleted, because others keep plain addresses into it: each parser in _F, and
// CyXPath31ParserExpectedTokenTypes for the sets it has not yet flattened.
const TyXPath31Firsts &Firsts() {
    static const TyXPath31Firsts *const Made = new TyXPath31Firsts;
    return *Made;
}

// The name listeners hear for the whole parse.
const QString &ParseName() {
    // This is no rule name, so XPath31ParserRuleOfName gives xprERROR for it, and
    // CyXPath31ParserListeners then passes it on without asking the filters.
    static const QString *const Made = new QString(QStringLiteral("Parse"));
    return *Made;
}

} // namespace

// ---------------------------------------------------------------------------

int32_t TyXPath31FirstSet::Count() const { return std::popcount(Bits[0]) + std::popcount(Bits[1]); }

void CyXPath31ParserExpectedTokens::Expect(const std::vector<TyXPath31Token> &XPath31Tokens) {
    for (TyXPath31Token t : XPath31Tokens)
        ExpectOne(t);
}

bool CyXPath31ParserExpectedTokens::Find(TyXPath31Token XPath31Token) {
    return (_Bits[int(XPath31Token) >> 6] >> (int(XPath31Token) & 63)) & 1;
}

// Gives a position as well as the answer, counted in token order. With tokens 3 and 70 in the set,
// 70 gets Where 1 and true; 10 is missing and gets Where 1 and false, the slot it would take.
bool CyXPath31ParserExpectedTokens::Find(TyXPath31Token XPath31Token, int32_t &Where) {
    // The slot is the number of smaller tokens in the set, found or not.
    const int t = int(XPath31Token);
    if (t < 64) {
        Where = std::popcount(_Bits[0] & ((uint64_t(1) << t) - 1));
    } else {
        // The tokens of the first word are all smaller than t, so they count in full; the mask
        // keeps the bits below t in the second word. For t = 64 the mask is 0 and the first word
        // alone counts.
        Where = std::popcount(_Bits[0]) + std::popcount(_Bits[1] & ((uint64_t(1) << (t - 64)) - 1));
    }
    return Find(XPath31Token);
}

int32_t CyXPath31ParserExpectedTokens::getCount() { return std::popcount(_Bits[0]) + std::popcount(_Bits[1]); }

// Returns the token at a position in ascending order, the same order in which Find counts Where.
// With tokens 3 and 70, index 0 gives 3 and index 1 gives 70. No list is stored: each call walks
// the set bits from the lowest.
TyXPath31Token CyXPath31ParserExpectedTokens::getXPath31Tokens(int32_t Index) {
    for (int w = 0; w < 2; ++w) {
        uint64_t bits = _Bits[w];
        while (bits) {
            const int bit = std::countr_zero(bits);
            if (Index-- == 0)
                return TyXPath31Token(w * 64 + bit);
            // Clears the lowest set bit, so the loop runs once per token in the set and not once
            // per bit.
            bits &= bits - 1;
        }
    }
    // The caller keeps to 0..Count-1.
    return X_ERROR;
}

void CyXPath31ParserExpectedTokenTypes::Expect(const std::vector<TyXPath31Token> &XPath31Tokens,
                                               const std::vector<TyXPath31TokenType> &XPath31TokenTypes) {
    // An entry of the longer list that has no partner in the shorter one is ignored.
    const size_t n = std::min(XPath31Tokens.size(), XPath31TokenTypes.size());
    for (size_t i = 0; i < n; ++i)
        ExpectOne(XPath31Tokens[i], XPath31TokenTypes[i]);
}

// Answers from _Rows and also from the sets that are remembered by address, so it works before and
// after Flatten. One token can have several types at the same time: after an item type, X_Asterisk
// is declared as xtOccurrence and then, by the operator rules, as xtOperator.
bool CyXPath31ParserExpectedTokenTypes::Find(TyXPath31Token XPath31Token, TyXPath31TokenType XPath31TokenType) {
    uint32_t row = _Rows[int(XPath31Token)];
    for (int i = 0; i < _SetCount; ++i)
        row |= _Sets[i]->Types[int(XPath31Token)];
    return (row >> int(XPath31TokenType)) & 1;
}

// Copies the remembered sets into _Rows and lets go of their addresses; Find gives the same
// answers as before. _Used notes the tokens whose rows are touched, since Clear resets just those
// rows.
void CyXPath31ParserExpectedTokenTypes::Flatten() {
    for (int i = 0; i < _SetCount; ++i) {
        const TyXPath31FirstSet &set = *_Sets[i];
        for (int w = 0; w < 2; ++w) {
            uint64_t bits = set.Bits[w];
            _Used[w] |= bits;
            while (bits) {
                const int t = w * 64 + std::countr_zero(bits);
                _Rows[t] |= set.Types[t];
                bits &= bits - 1;
            }
        }
    }
    _SetCount = 0;
}

// Walks _Used instead of the whole table. Code that writes to _Rows has to set the token's bit in
// _Used as well, or its types would survive into the next round of expectations.
void CyXPath31ParserExpectedTokenTypes::Clear() {
    _SetCount = 0;
    for (int w = 0; w < 2; ++w) {
        uint64_t bits = _Used[w];
        while (bits) {
            _Rows[w * 64 + std::countr_zero(bits)] = 0;
            bits &= bits - 1;
        }
        _Used[w] = 0;
    }
}

// _Filters runs parallel to Listeners: entry i is the filter side of listener i, or null when it
// has none. The filter pointers own nothing; they rely on the references in Listeners to keep the
// objects alive, so both lists have to change together.
CyXPath31ParserListeners::CyXPath31ParserListeners(const std::vector<Ref<IyXPath31ParserListener>> &Listeners)
    : Listeners(New<CyFastObjectList<IyXPath31ParserListener>>()) {
    for (const auto &l : Listeners) {
        this->Listeners->InsertAtEnd(l);
        _Filters.push_back(dynamic_cast<IyXPath31ParserListenerFilter *>(l.get()));
    }
}

bool CyXPath31ParserListeners::Hears(int32_t Listener, TyXPath31ParserRule Rule) const {
    // Names that are no rule ("Parse") reach everybody.
    return !_Filters[size_t(Listener)] || Rule == xprERROR || _Filters[size_t(Listener)]->HearsRule(Rule);
}

// True as soon as one member wants the rule. The parser's constructor puts this question to a
// filter for each rule, so a rule that no member wants need not be reported to the group at all.
// With no listeners the answer is false, even for xprERROR.
bool CyXPath31ParserListeners::HearsRule(TyXPath31ParserRule Rule) {
    for (int32_t i = 0; i < int32_t(_Filters.size()); ++i)
        if (Hears(i, Rule))
            return true;
    return false;
}

// The name is turned back into its rule once, before the loop. For names that come from the parser
// this is a look at their address, so filtering costs no text comparison.
void CyXPath31ParserListeners::EnterRule(const QString &Rule, int32_t XPath31TokenIndex) {
    const TyXPath31ParserRule rule = XPath31ParserRuleOfName(Rule);
    const int32_t n = Listeners->getCount();
    for (int32_t i = 0; i < n; ++i)
        if (Hears(i, rule))
            Listeners->getItems(i)->EnterRule(Rule, XPath31TokenIndex);
}

// Makes the same test as EnterRule, so a listener gets matching enters and leaves as long as its
// filter gives the same answer both times.
void CyXPath31ParserListeners::LeaveRule(const QString &Rule, int32_t XPath31TokenIndex) {
    const TyXPath31ParserRule rule = XPath31ParserRuleOfName(Rule);
    const int32_t n = Listeners->getCount();
    for (int32_t i = 0; i < n; ++i)
        if (Hears(i, rule))
            Listeners->getItems(i)->LeaveRule(Rule, XPath31TokenIndex);
}

// A match carries no rule, so the filters do not apply and each listener gets it.
void CyXPath31ParserListeners::Match(PyXPath31Step PreviousPreviousStep, PyXPath31Step PreviousStep,
                                     PyXPath31Step Step) {
    const int32_t n = Listeners->getCount();
    for (int32_t i = 0; i < n; ++i)
        Listeners->getItems(i)->Match(PreviousPreviousStep, PreviousStep, Step);
}

// ---------------------------------------------------------------------------

namespace {
// The rules that OperatorChain runs as one.
constexpr TyXPath31ParserRule ChainRules[] = {
    xprOrExpr,           xprAndExpr,
    xprComparisonExpr,   xprGeneralComp,
    xprValueComp,        xprNodeComp,
    xprStringConcatExpr, xprRangeExpr,
    xprAdditiveExpr,     xprMultiplicativeExpr,
    xprUnionExpr,        xprIntersectExceptExpr,
    xprInstanceofExpr,   xprTreatExpr,
    xprCastableExpr,     xprCastExpr,
    xprArrowExpr,        xprUnaryExpr,
    xprValueExpr,        xprSimpleMapExpr,
};
} // namespace

// Finds out whether the listener can take rule values instead of names and passes that side of the
// same object on. It stays null when there is no listener or when the listener takes names.
CyXPath31Parser::CyXPath31Parser(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule,
                                 const Ref<IyXPath31ParserListener> &Listener, bool FromXML)
    : CyXPath31Parser(XPath31, XPath31ParserRule, Listener,
                      Listener ? dynamic_cast<IyXPath31ParserRuleListener *>(Listener.get()) : nullptr, FromXML) {}

// Settles what stays fixed during the parse: whom to notify, of which rules, and by which route
// the operators run. The rule is not checked here; a value that is no entry rule fails in Parse.
CyXPath31Parser::CyXPath31Parser(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule,
                                 const Ref<IyXPath31ParserListener> &Listener,
                                 IyXPath31ParserRuleListener *RuleListener, bool FromXML)
    : Listener(Listener), _RuleListener(RuleListener), _Notify(bool(Listener)), _F(&Firsts()),
      XPath31ParserRule(XPath31ParserRule),
      XPath31Tokenizer(New<CyXPath31Tokenizer>(XPath31, XPath31ParserRule == xprAVT, FromXML)),
      _Current(XPath31Tokenizer->getCurrentStep()) {
    // Without a listener the choices below do not arise, and _Chain keeps its initial value.
    if (!Listener)
        return;
    // A rule listener states its rules itself and hears values. _NotifyMatches is set in the other
    // branch, so matches go to listeners that take names.
    if (_RuleListener) {
        _HeardRules = _RuleListener->getHeardRules();
    } else {
        _NotifyMatches = true;
        auto *filter = dynamic_cast<IyXPath31ParserListenerFilter *>(Listener.get());
        // Asked once per rule, before the parse. A filter must know its answers by the time the
        // parser is made; if they change later, _Heard does not follow.
        for (int r = 0; r < XPath31ParserRuleCount; ++r)
            if (!filter || filter->HearsRule(TyXPath31ParserRule(r)))
                _Heard[r >> 6] |= uint64_t(1) << (r & 63);
    }
    // OperatorChain reports none of the rules it covers. If the listener hears even one of them,
    // the parser has to take the single methods from OrExpr down to SimpleMapExpr, which enter and
    // leave each level.
    for (TyXPath31ParserRule r : ChainRules)
        if (Heard(r))
            _Chain = false;
}

// Has to agree with the switch in Parse, whose default branch runs AVT: a rule allowed here
// without a case there would be read as an attribute value template. A caller can ask this first
// to avoid the exception.
bool IsXPath31EntryRule(TyXPath31ParserRule Rule) {
    switch (Rule) {
    case xprExpr:
    case xprSequenceType:
    case xprItemType:
    case xprPattern30:
    case xprUnionExprP:
    case xprAVT:
        return true;
    default:
        return false;
    }
}

// The same text that Parse throws, for code that tests IsXPath31EntryRule itself and reports the
// failure.
QString XPath31NoEntryRuleMessage() { return SNoEntryRule.get(); }
QString XPath31UnexpectedEndMessage() { return SUnexpectedEnd.get(); }

// Runs one entry rule between the start token and the end token. The closing Match is what turns
// leftover text into an error, because a rule just returns when it meets a token it has no use
// for. When something throws, the rules still open are not left, so a listener can see enters
// without their leaves.
void CyXPath31Parser::Parse() {
    const TyXPath31ParserRule rule = XPath31ParserRule;
    // A text and rule come from outside (a caller's table, a settings file):
    // an inner rule is an error of the text's check, not of the program.
    if (!IsXPath31EntryRule(rule))
        throw QuintleException(SNoEntryRule.get());
    // Sent before the start token is taken, so the index is that of the very first step; the
    // matching leave is sent after X_EOF.
    if (_Notify)
        NotifyEnter(xprERROR);
    Match(X_BOF, xtError, rule);
    switch (rule) {
    case xprExpr:
        Expr();
        break;
    case xprSequenceType:
        SequenceType();
        break;
    case xprItemType:
        ItemType();
        break;
    case xprPattern30:
        Pattern30();
        break;
    case xprUnionExprP:
        UnionExprP();
        break;
    default:
        AVT();
        break;
    }
    Match(X_EOF, xtError, rule);
    if (_Notify)
        NotifyLeave(xprERROR);
}

// Takes the current token if it is the expected one and throws otherwise. If the expected token
// has a fixed spelling, the message names it, together with the text found instead if there is
// any. Without a fixed spelling the message can give just the text found, or say that the input
// ended. The type is not tested here but handed to the tokenizer.
void CyXPath31Parser::Match(TyXPath31Token ExpectedXPath31Token, TyXPath31TokenType ExpectedXPath31TokenType,
                            TyXPath31ParserRule Rule) {
    const TyXPath31Step *current = _Current;
    if (current->XPath31Token != ExpectedXPath31Token) {
        const QString fixed = XPath31TokenFixedText(ExpectedXPath31Token);
        const QString text = current->getXPath31TokenText();
        if (fixed.isEmpty()) {
            if (text.isEmpty())
                throw QuintleException(SUnexpectedEnd.get());
            throw QuintleException(yString::Format(SUnexpected, {text}));
        }
        if (text.isEmpty())
            throw QuintleException(yString::Format(SExpected, {fixed}));
        throw QuintleException(yString::Format(SExpectedFound, {fixed, text}));
    }
    // Once a token is taken, what was declared before it is out of date. X_EOF is the exception:
    // after a complete parse the declarations stay and tell what could have followed the last
    // token.
    if (ExpectedXPath31Token != X_EOF) {
        _DeclaredCount = 0;
        // These declarations have already been copied into the two result sets, so emptying the
        // list is not enough.
        if (_Flushed)
            ForgetExpected();
    }
    // Tested here: most parses tell no listener of matches, and every
    // consumed token passes this point.
    auto step = TyScopeGuard([this] {
        // Next moves the tokenizer to another step, so _Current has to be fetched again before a
        // rule or a listener looks at it.
        _Current = XPath31Tokenizer->getCurrentStep();
        if (_NotifyMatches)
            NotifyMatch();
    });
    // The type tells the tokenizer in which role the token was taken. The second argument packs
    // token and rule into one number: divided by the rule count it gives the token, and the
    // remainder is the rule.
    XPath31Tokenizer->Next(ExpectedXPath31TokenType, int(ExpectedXPath31Token) * XPath31ParserRuleCount + int(Rule));
    step.Done();
}

// Turns the compact list in _Declared into the two sets that readers get. Rules just append to the
// list, so a declaration that is dropped by the next Match before anyone asked costs little. Calls
// can be repeated: the list is emptied here, and later declarations add to the same sets until a
// token is matched.
void CyXPath31Parser::FlushExpected() {
    if (!XPath31ExpectedTokens) {
        XPath31ExpectedTokens = New<CyXPath31ParserExpectedTokens>();
        XPath31ExpectedTokenTypes = New<CyXPath31ParserExpectedTokenTypes>();
    }
    for (int32_t i = 0; i < _DeclaredCount; ++i) {
        const uintptr_t d = _Declared[i];
        // Entries have two forms, told apart by the lowest bit. The address of a set is even
        // because of its alignment; a single token is stored as token << 9 | type << 1 | 1. Token
        // 3 with type 2 is 1541: shifted by 9 it gives 3, and shifted by 1 and masked with 0xFF it
        // gives 2.
        if (d & 1) {
            const auto token = TyXPath31Token(d >> 9);
            XPath31ExpectedTokens->ExpectOne(token);
            XPath31ExpectedTokenTypes->ExpectOne(token, TyXPath31TokenType((d >> 1) & 0xFF));
        } else {
            const auto &set = *reinterpret_cast<const TyFirstSet *>(d);
            XPath31ExpectedTokens->ExpectSet(set);
            XPath31ExpectedTokenTypes->ExpectSet(set);
        }
    }
    _DeclaredCount = 0;
    _Flushed = true;
}

// Needs both sets to exist. Match calls it while _Flushed is set, and FlushExpected creates the
// sets before it sets that flag.
void CyXPath31Parser::ForgetExpected() {
    // Fresh sets, unless nobody else holds the current ones: then emptying
    // them in place is the same to every reader.
    if (XPath31ExpectedTokens->getRefCount() > 1)
        XPath31ExpectedTokens = New<CyXPath31ParserExpectedTokens>();
    else
        XPath31ExpectedTokens->Clear();
    if (XPath31ExpectedTokenTypes->getRefCount() > 1)
        XPath31ExpectedTokenTypes = New<CyXPath31ParserExpectedTokenTypes>();
    else
        XPath31ExpectedTokenTypes->Clear();
    _Flushed = false;
}

// Called when the tokenizer has already moved on, so the token just taken is the previous step and
// its two forerunners lie one place further back than their parameter names say.
void CyXPath31Parser::NotifyMatch() {
    Listener->Match(XPath31Tokenizer->getPreviousPreviousPreviousStep(), XPath31Tokenizer->getPreviousPreviousStep(),
                    XPath31Tokenizer->getPreviousStep());
}

// Reports the current token without naming an expected one, for places where several would fit. It
// throws on both paths, and the rules rely on that: after a call to it they have no return or
// break.
void CyXPath31Parser::ERROR() {
    const QString text = _Current->getXPath31TokenText();
    if (text.isEmpty())
        throw QuintleException(SUnexpectedEnd.get());
    throw QuintleException(yString::Format(SUnexpected, {text}));
}

namespace {
// A rule's name as listeners hear it; the whole parse is "Parse" (xprERROR).
const QString &ListenerName(TyXPath31ParserRule Rule) {
    return Rule == xprERROR ? ParseName() : XPath31ParserRuleNameRef(Rule);
}
} // namespace

// The index is that of the token about to be read. For a rule that ends up taking no token, such
// as an empty PredicateList, it belongs to whatever follows.
void CyXPath31Parser::NotifyEnter(TyXPath31ParserRule Rule) {
    if (_RuleListener)
        _RuleListener->EnterRuleValue(Rule, _Current->XPath31TokenIndex);
    else
        Listener->EnterRule(ListenerName(Rule), _Current->XPath31TokenIndex);
}

// A rule listener also gets the end of the last token taken: one at index 4 with 3 characters
// gives 7. The index of _Current can lie further on, since blanks may stand before the next token.
void CyXPath31Parser::NotifyLeave(TyXPath31ParserRule Rule) {
    if (_RuleListener) {
        const TyXPath31Step *last = XPath31Tokenizer->getPreviousStep();
        _RuleListener->LeaveRuleValue(Rule, _Current->XPath31TokenIndex,
                                      last->XPath31TokenIndex + last->getXPath31TokenTextLength());
    } else
        Listener->LeaveRule(ListenerName(Rule), _Current->XPath31TokenIndex);
}

void CyXPath31Parser::NestedTooDeeply() { throw QuintleException(SNestedTooDeeply.get()); }

// Finds the first step of type xtError from index 3 on, or settles for the last step when there is
// none. The result is kept, so the first call belongs after the parse has ended or failed: steps
// added later are not looked at.
int32_t CyXPath31Parser::FindErrorStep() {
    if (XPath31ErrorStep < 0) {
        const TyXPath31Steps steps = XPath31Tokenizer->getXPath31Steps();
        const int32_t n = steps.Length();
        int32_t i = 3;
        while (i < n - 1 && steps[i].XPath31TokenType != xtError)
            ++i;
        XPath31ErrorStep = i;
    }
    return XPath31ErrorStep;
}

// The copies handed out keep their texts: they may outlive the parser.
TyXPath31Step CyXPath31Parser::getXPath31ErrorStep() {
    TyXPath31Step step = XPath31Tokenizer->getXPath31Steps()[FindErrorStep()];
    step.KeepText();
    return step;
}

TyXPath31Step CyXPath31Parser::getXPath31LastStepBeforeError() {
    // The search starts at 3, so this index is at least 2.
    TyXPath31Step step = XPath31Tokenizer->getXPath31Steps()[FindErrorStep() - 1];
    step.KeepText();
    return step;
}

// ---------------------------------------------------------------------------
// Expressions and operators.

void CyXPath31Parser::Expr() {
    // Here the comma is an operator. Rules that use it as a separator, such as ArgumentList, call
    // ExprSingle for their parts instead: in f(1, 2) the comma ends the first argument, while in
    // f((1, 2)) it joins a sequence.
    const bool heard = Enter(xprExpr);
    ExprSingle();
    for (;;) {
        // Declared before the test and so also in the last round, when the loop ends. That keeps
        // the comma among the expected tokens after each complete expression; the loops of the
        // other rules follow the same pattern.
        Expect(X_Comma, xtOperator);
        if (!Is(X_Comma))
            break;
        Match(X_Comma, xtOperator, xprExpr);
        ExprSingle();
    }
    Leave(xprExpr, heard);
}

// Parentheses, predicates, arguments and enclosed expressions all come back to this rule. It
// therefore counts the nesting, as ItemType and UnionExprP do: each cycle of calls among the rules
// passes through one of these three. A new rule that could call itself without them would escape
// the count.
void CyXPath31Parser::ExprSingle() {
    const bool heard = EnterNested(xprExprSingle);
    Expect(_F->ExprSingle);
    switch (Current()) {
    case X_For:
        ForExpr();
        break;
    case X_Let:
        LetExpr();
        break;
    case X_Some:
    case X_Every:
        QuantifiedExpr();
        break;
    case X_If:
        IfExpr();
        break;
    default:
        // The declaration above covers the five keywords and the operand together, so a wrong
        // first token is reported with the whole choice on record.
        if (!In(_F->UnaryExpr))
            ERROR();
        // Level 0 is that of OrExpr, the loosest operator, so both calls cover the same range of
        // operators.
        if (_Chain)
            OperatorChain(0);
        else
            OrExpr();
        break;
    }
    LeaveNested(xprExprSingle, heard);
}

void CyXPath31Parser::ForExpr() {
    const bool heard = Enter(xprForExpr);
    SimpleForClause();
    Term(X_Return, xtKeyword, xprForExpr);
    ExprSingle();
    Leave(xprForExpr, heard);
}

// Several bindings share one clause and one return. "for $a in 1 to 2, $b in 3 return $a" is a
// single xprForExpr with two xprSimpleForBinding, not a loop inside a loop.
void CyXPath31Parser::SimpleForClause() {
    const bool heard = Enter(xprSimpleForClause);
    Term(X_For, xtKeyword, xprSimpleForClause);
    SimpleForBinding();
    for (;;) {
        Expect(X_Comma, xtSymbol);
        if (!Is(X_Comma))
            break;
        Match(X_Comma, xtSymbol, xprSimpleForClause);
        SimpleForBinding();
    }
    Leave(xprSimpleForClause, heard);
}

void CyXPath31Parser::SimpleForBinding() {
    const bool heard = Enter(xprSimpleForBinding);
    Term(X_Dollar, xtVariable, xprSimpleForBinding);
    VarName();
    Term(X_In, xtKeyword, xprSimpleForBinding);
    // ExprSingle and not Expr, so that a comma after the value starts the next binding.
    ExprSingle();
    Leave(xprSimpleForBinding, heard);
}

void CyXPath31Parser::LetExpr() {
    const bool heard = Enter(xprLetExpr);
    SimpleLetClause();
    Term(X_Return, xtKeyword, xprLetExpr);
    ExprSingle();
    Leave(xprLetExpr, heard);
}

void CyXPath31Parser::SimpleLetClause() {
    const bool heard = Enter(xprSimpleLetClause);
    Term(X_Let, xtKeyword, xprSimpleLetClause);
    SimpleLetBinding();
    for (;;) {
        Expect(X_Comma, xtSymbol);
        if (!Is(X_Comma))
            break;
        Match(X_Comma, xtSymbol, xprSimpleLetClause);
        SimpleLetBinding();
    }
    Leave(xprSimpleLetClause, heard);
}

void CyXPath31Parser::SimpleLetBinding() {
    const bool heard = Enter(xprSimpleLetBinding);
    Term(X_Dollar, xtVariable, xprSimpleLetBinding);
    VarName();
    Term(X_ColonEqual, xtSymbol, xprSimpleLetBinding);
    ExprSingle();
    Leave(xprSimpleLetBinding, heard);
}

// One method serves some and every; which of them it was can be seen from the matched token alone.
// The bindings have no rule of their own here, so a listener hears xprVarName and xprExprSingle
// directly below xprQuantifiedExpr.
void CyXPath31Parser::QuantifiedExpr() {
    const bool heard = Enter(xprQuantifiedExpr);
    Expect(_F->Quantifiers);
    if (!In(_F->Quantifiers))
        ERROR();
    Match(Current(), xtKeyword, xprQuantifiedExpr);
    Term(X_Dollar, xtVariable, xprQuantifiedExpr);
    VarName();
    Term(X_In, xtKeyword, xprQuantifiedExpr);
    ExprSingle();
    for (;;) {
        Expect(X_Comma, xtSymbol);
        if (!Is(X_Comma))
            break;
        Match(X_Comma, xtSymbol, xprQuantifiedExpr);
        Term(X_Dollar, xtVariable, xprQuantifiedExpr);
        VarName();
        Term(X_In, xtKeyword, xprQuantifiedExpr);
        ExprSingle();
    }
    Term(X_Satisfies, xtKeyword, xprQuantifiedExpr);
    ExprSingle();
    Leave(xprQuantifiedExpr, heard);
}

// The condition can be a full Expr because the parentheses bound it. The branches are ExprSingle:
// in "if (a) then b else c, d" the comma ends the whole if. The else branch is required.
void CyXPath31Parser::IfExpr() {
    const bool heard = Enter(xprIfExpr);
    Term(X_If, xtKeyword, xprIfExpr);
    Term(X_LParenthesis, xtBracket, xprIfExpr);
    Expr();
    Term(X_RParenthesis, xtBracket, xprIfExpr);
    Term(X_Then, xtKeyword, xprIfExpr);
    ExprSingle();
    Term(X_Else, xtKeyword, xprIfExpr);
    ExprSingle();
    Leave(xprIfExpr, heard);
}

// From here to SimpleMapExpr each method stands for one level of precedence: it calls the next
// tighter level for its operands and then looks for its own operators. This route runs when _Chain
// is false, so a change to a level has to be made in OperatorChain too.
void CyXPath31Parser::OrExpr() {
    const bool heard = Enter(xprOrExpr);
    AndExpr();
    for (;;) {
        Expect(X_Or, xtOperator);
        if (!Is(X_Or))
            break;
        Match(X_Or, xtOperator, xprOrExpr);
        AndExpr();
    }
    Leave(xprOrExpr, heard);
}

void CyXPath31Parser::AndExpr() {
    const bool heard = Enter(xprAndExpr);
    ComparisonExpr();
    for (;;) {
        Expect(X_And, xtOperator);
        if (!Is(X_And))
            break;
        Match(X_And, xtOperator, xprAndExpr);
        ComparisonExpr();
    }
    Leave(xprAndExpr, heard);
}

// A comparison does not repeat, hence an if and no loop. In "a = b = c" the second sign is left to
// the callers, none of which takes it, and the next Match throws.
void CyXPath31Parser::ComparisonExpr() {
    const bool heard = Enter(xprComparisonExpr);
    StringConcatExpr();
    Expect(_F->Comparison);
    if (In(_F->Comparison)) {
        if (In(_F->ValueComp))
            ValueComp();
        else if (In(_F->GeneralComp))
            GeneralComp();
        else
            NodeComp();
        // Marks the right side, where a union does not count as an outer one. In "a = b | c" the
        // bar is not recorded, in "a | b = c" it is.
        ++_RightOperands;
        StringConcatExpr();
        --_RightOperands;
    }
    Leave(xprComparisonExpr, heard);
}

// Runs the operator levels in one method. Outer is the loosest level this call may take, from 0
// for "or" to 9 for the single operators; after an operator of level n the right operand is read
// with n + 1, so the calls end at 9. In "a + b * c" the plus calls OperatorChain(6), which reads
// b, may still take the asterisk and reads c with level 7. The product is complete before the loop
// for plus looks again.
void CyXPath31Parser::OperatorChain(int Outer) {
    // UnaryExpr, ValueExpr and SimpleMapExpr: the operand.
    for (;;) {
        Expect(_F->Signs);
        if (!In(_F->Signs))
            break;
        Match(Current(), xtNumber, xprUnaryExpr);
    }
    PathExpr();
    for (;;) {
        Expect(X_Bang, xtOperator);
        if (!Is(X_Bang))
            break;
        Match(X_Bang, xtOperator, xprSimpleMapExpr);
        PathExpr();
    }
    // Shortcut for an operand that no operator of these levels follows: one look at the set
    // replaces the tests of each level from 9 out to Outer.
    if (!In(_F->ChainFrom[Outer])) {
        // No level goes on: each declares what it would have taken, and the
        // union loop notes the end.
        Expect(_F->ChainFrom[Outer]);
        // The note belongs to a call that includes the union loop, so levels 8 and 9 leave it to
        // their caller. In "a | b" the b is read at level 8, and the loop around it then notes the
        // end. The first one to see X_EOF decides, as the value is written while it is negative.
        if (Outer <= 7 && _EndsInOuterUnion < 0 && Is(X_EOF))
            _EndsInOuterUnion = _Nesting == 1 && _RightOperands == 0;
        return;
    }
    // ArrowExpr.
    for (;;) {
        Expect(X_Arrow, xtOperator);
        if (!Is(X_Arrow))
            break;
        Match(X_Arrow, xtOperator, xprArrowExpr);
        ArrowFunctionSpecifier();
        ArgumentList();
    }
    // CastExpr, CastableExpr, TreatExpr, InstanceofExpr.
    Expect(X_Cast, xtOperator);
    // The four type operators stand in the order in which they bind, and each is tested once. "a
    // cast as T castable as U" is taken; with the two swapped, the cast would be left over and
    // fail at a later Match.
    if (Is(X_Cast)) {
        Match(X_Cast, xtOperator, xprCastExpr);
        Term(X_As, xtOperator, xprCastExpr);
        SingleType();
    }
    Expect(X_Castable, xtOperator);
    if (Is(X_Castable)) {
        Match(X_Castable, xtOperator, xprCastableExpr);
        Term(X_As, xtOperator, xprCastableExpr);
        SingleType();
    }
    Expect(X_Treat, xtOperator);
    if (Is(X_Treat)) {
        Match(X_Treat, xtOperator, xprTreatExpr);
        Term(X_As, xtOperator, xprTreatExpr);
        SequenceType();
    }
    Expect(X_Instance, xtOperator);
    if (Is(X_Instance)) {
        Match(X_Instance, xtOperator, xprInstanceofExpr);
        Term(X_Of, xtOperator, xprInstanceofExpr);
        SequenceType();
    }
    if (Outer > 8)
        return;
    // IntersectExceptExpr.
    for (;;) {
        Expect(_F->IntersectOps);
        if (!In(_F->IntersectOps))
            break;
        Match(Current(), xtOperator, xprIntersectExceptExpr);
        OperatorChain(9);
    }
    if (Outer > 7)
        return;
    // UnionExpr.
    for (;;) {
        Expect(_F->UnionOps);
        // A union counts as outer when it stands in the outermost expression and not in the right
        // operand of a comparison or a range. Both numbers are read anew in each round, before the
        // operator is taken.
        const bool outer = _Nesting == 1 && _RightOperands == 0;
        if (!In(_F->UnionOps)) {
            if (_EndsInOuterUnion < 0 && Is(X_EOF))
                _EndsInOuterUnion = outer;
            break;
        }
        if (outer)
            _OuterUnionIndexes.push_back(_Current->XPath31TokenIndex);
        Match(Current(), xtOperator, xprUnionExpr);
        OperatorChain(8);
    }
    // Stops before operators looser than Outer, which belong to the caller. In "a * b | c * d" the
    // call for the right side of the first asterisk has Outer 7: it takes b | c and returns here,
    // and the caller's loop takes the second asterisk.
    if (Outer > 6)
        return;
    // MultiplicativeExpr.
    for (;;) {
        Expect(_F->MultiplicativeOps);
        if (!In(_F->MultiplicativeOps))
            break;
        Match(Current(), xtOperator, xprMultiplicativeExpr);
        OperatorChain(7);
    }
    if (Outer > 5)
        return;
    // AdditiveExpr.
    for (;;) {
        Expect(_F->AdditiveOps);
        if (!In(_F->AdditiveOps))
            break;
        Match(Current(), xtOperator, xprAdditiveExpr);
        OperatorChain(6);
    }
    if (Outer > 4)
        return;
    // RangeExpr.
    Expect(X_To, xtOperator);
    // A range does not repeat, like a comparison, and its right operand is marked in the same way:
    // the bar in "1 to a | b" is not an outer one.
    if (Is(X_To)) {
        Match(X_To, xtOperator, xprRangeExpr);
        ++_RightOperands;
        OperatorChain(5);
        --_RightOperands;
    }
    if (Outer > 3)
        return;
    // StringConcatExpr.
    for (;;) {
        Expect(X_VBarVBar, xtOperator);
        if (!Is(X_VBarVBar))
            break;
        Match(X_VBarVBar, xtOperator, xprStringConcatExpr);
        OperatorChain(4);
    }
    if (Outer > 2)
        return;
    // ComparisonExpr with GeneralComp, ValueComp and NodeComp, whose own
    // declarations lie within the comparison's.
    Expect(_F->Comparison);
    if (In(_F->Comparison)) {
        // No method of GeneralComp, ValueComp or NodeComp runs on this route, so the rule passed
        // with the token is what tells the kind. The arguments are evaluated before the call,
        // while Current() is still the operator.
        Match(Current(), xtOperator,
              In(_F->ValueComp)     ? xprValueComp
              : In(_F->GeneralComp) ? xprGeneralComp
                                    : xprNodeComp);
        ++_RightOperands;
        OperatorChain(3);
        --_RightOperands;
    }
    if (Outer > 1)
        return;
    // AndExpr.
    for (;;) {
        Expect(X_And, xtOperator);
        if (!Is(X_And))
            break;
        Match(X_And, xtOperator, xprAndExpr);
        OperatorChain(2);
    }
    if (Outer > 0)
        return;
    // OrExpr.
    for (;;) {
        Expect(X_Or, xtOperator);
        if (!Is(X_Or))
            break;
        Match(X_Or, xtOperator, xprOrExpr);
        OperatorChain(1);
    }
}

// ComparisonExpr has tested the token before it calls this method, so the check does not fail on
// that path. ValueComp and NodeComp are built the same way.
void CyXPath31Parser::GeneralComp() {
    const bool heard = Enter(xprGeneralComp);
    Expect(_F->GeneralComp);
    if (!In(_F->GeneralComp))
        ERROR();
    Match(Current(), xtOperator, xprGeneralComp);
    Leave(xprGeneralComp, heard);
}

void CyXPath31Parser::ValueComp() {
    const bool heard = Enter(xprValueComp);
    Expect(_F->ValueComp);
    if (!In(_F->ValueComp))
        ERROR();
    Match(Current(), xtOperator, xprValueComp);
    Leave(xprValueComp, heard);
}

void CyXPath31Parser::NodeComp() {
    const bool heard = Enter(xprNodeComp);
    Expect(_F->NodeComp);
    if (!In(_F->NodeComp))
        ERROR();
    Match(Current(), xtOperator, xprNodeComp);
    Leave(xprNodeComp, heard);
}

void CyXPath31Parser::StringConcatExpr() {
    const bool heard = Enter(xprStringConcatExpr);
    RangeExpr();
    for (;;) {
        Expect(X_VBarVBar, xtOperator);
        if (!Is(X_VBarVBar))
            break;
        Match(X_VBarVBar, xtOperator, xprStringConcatExpr);
        RangeExpr();
    }
    Leave(xprStringConcatExpr, heard);
}

void CyXPath31Parser::RangeExpr() {
    const bool heard = Enter(xprRangeExpr);
    AdditiveExpr();
    Expect(X_To, xtOperator);
    if (Is(X_To)) {
        Match(X_To, xtOperator, xprRangeExpr);
        ++_RightOperands;
        AdditiveExpr();
        --_RightOperands;
    }
    Leave(xprRangeExpr, heard);
}

// Plus and minus share one level: "a - b + c" is read in two rounds of the same loop, in the order
// of the text.
void CyXPath31Parser::AdditiveExpr() {
    const bool heard = Enter(xprAdditiveExpr);
    MultiplicativeExpr();
    for (;;) {
        Expect(_F->AdditiveOps);
        if (!In(_F->AdditiveOps))
            break;
        Match(Current(), xtOperator, xprAdditiveExpr);
        MultiplicativeExpr();
    }
    Leave(xprAdditiveExpr, heard);
}

void CyXPath31Parser::MultiplicativeExpr() {
    const bool heard = Enter(xprMultiplicativeExpr);
    UnionExpr();
    for (;;) {
        Expect(_F->MultiplicativeOps);
        if (!In(_F->MultiplicativeOps))
            break;
        Match(Current(), xtOperator, xprMultiplicativeExpr);
        UnionExpr();
    }
    Leave(xprMultiplicativeExpr, heard);
}

// Keeps the same record of outer unions as OperatorChain. Both have to write the same values,
// since it depends on the listener which of them runs.
void CyXPath31Parser::UnionExpr() {
    const bool heard = Enter(xprUnionExpr);
    IntersectExceptExpr();
    for (;;) {
        Expect(_F->UnionOps);
        // The innermost loop that could take a union operator is the first
        // to see the end.
        const bool outer = _Nesting == 1 && _RightOperands == 0;
        if (!In(_F->UnionOps)) {
            if (_EndsInOuterUnion < 0 && Is(X_EOF))
                _EndsInOuterUnion = outer;
            break;
        }
        // The index has to be taken before Match, while _Current is still the operator.
        if (outer)
            _OuterUnionIndexes.push_back(_Current->XPath31TokenIndex);
        Match(Current(), xtOperator, xprUnionExpr);
        IntersectExceptExpr();
    }
    Leave(xprUnionExpr, heard);
}

void CyXPath31Parser::IntersectExceptExpr() {
    const bool heard = Enter(xprIntersectExceptExpr);
    InstanceofExpr();
    for (;;) {
        Expect(_F->IntersectOps);
        if (!In(_F->IntersectOps))
            break;
        Match(Current(), xtOperator, xprIntersectExceptExpr);
        InstanceofExpr();
    }
    Leave(xprIntersectExceptExpr, heard);
}

// This method and the three inside it, down to CastExpr, each test their keyword once. Cast and
// castable take a SingleType, which allows one optional question mark; treat and instance take a
// full SequenceType.
void CyXPath31Parser::InstanceofExpr() {
    const bool heard = Enter(xprInstanceofExpr);
    TreatExpr();
    Expect(X_Instance, xtOperator);
    if (Is(X_Instance)) {
        Match(X_Instance, xtOperator, xprInstanceofExpr);
        Term(X_Of, xtOperator, xprInstanceofExpr);
        SequenceType();
    }
    Leave(xprInstanceofExpr, heard);
}

void CyXPath31Parser::TreatExpr() {
    const bool heard = Enter(xprTreatExpr);
    CastableExpr();
    Expect(X_Treat, xtOperator);
    if (Is(X_Treat)) {
        Match(X_Treat, xtOperator, xprTreatExpr);
        Term(X_As, xtOperator, xprTreatExpr);
        SequenceType();
    }
    Leave(xprTreatExpr, heard);
}

void CyXPath31Parser::CastableExpr() {
    const bool heard = Enter(xprCastableExpr);
    CastExpr();
    Expect(X_Castable, xtOperator);
    if (Is(X_Castable)) {
        Match(X_Castable, xtOperator, xprCastableExpr);
        Term(X_As, xtOperator, xprCastableExpr);
        SingleType();
    }
    Leave(xprCastableExpr, heard);
}

void CyXPath31Parser::CastExpr() {
    const bool heard = Enter(xprCastExpr);
    ArrowExpr();
    Expect(X_Cast, xtOperator);
    if (Is(X_Cast)) {
        Match(X_Cast, xtOperator, xprCastExpr);
        Term(X_As, xtOperator, xprCastExpr);
        SingleType();
    }
    Leave(xprCastExpr, heard);
}

// The argument list after an arrow is required even if it is empty, and arrows can follow one
// another: "a => f() => g(1)" takes two rounds.
void CyXPath31Parser::ArrowExpr() {
    const bool heard = Enter(xprArrowExpr);
    UnaryExpr();
    for (;;) {
        Expect(X_Arrow, xtOperator);
        if (!Is(X_Arrow))
            break;
        Match(X_Arrow, xtOperator, xprArrowExpr);
        ArrowFunctionSpecifier();
        ArgumentList();
    }
    Leave(xprArrowExpr, heard);
}

// Any number of signs may come first. They enclose the map operator, because ValueExpr is read
// after them: in "-a ! b" the minus covers a ! b.
void CyXPath31Parser::UnaryExpr() {
    const bool heard = Enter(xprUnaryExpr);
    for (;;) {
        Expect(_F->Signs);
        if (!In(_F->Signs))
            break;
        Match(Current(), xtNumber, xprUnaryExpr);
    }
    ValueExpr();
    Leave(xprUnaryExpr, heard);
}

void CyXPath31Parser::ValueExpr() {
    const bool heard = Enter(xprValueExpr);
    SimpleMapExpr();
    Leave(xprValueExpr, heard);
}

// The tightest of the operators: both sides are paths, and its loop runs before any other operator
// is looked for.
void CyXPath31Parser::SimpleMapExpr() {
    const bool heard = Enter(xprSimpleMapExpr);
    PathExpr();
    for (;;) {
        Expect(X_Bang, xtOperator);
        if (!Is(X_Bang))
            break;
        Match(X_Bang, xtOperator, xprSimpleMapExpr);
        PathExpr();
    }
    Leave(xprSimpleMapExpr, heard);
}

// ---------------------------------------------------------------------------
// Paths and steps.

void CyXPath31Parser::PathExpr() {
    // A lone slash is a complete path, so the step after it is optional; after a double slash a
    // step is required. A token that can begin a step is taken as one, so an X_Asterisk behind the
    // leading slash is a wildcard and not a product.
    const bool heard = Enter(xprPathExpr);
    Expect(_F->PathExpr);
    if (Is(X_Slash)) {
        Match(X_Slash, xtSlash, xprPathExpr);
        Expect(_F->StepExpr);
        if (In(_F->StepExpr))
            RelativePathExpr();
    } else if (Is(X_SlashSlash)) {
        Match(X_SlashSlash, xtSlash, xprPathExpr);
        RelativePathExpr();
    } else if (In(_F->StepExpr)) {
        RelativePathExpr();
    } else
        ERROR();
    Leave(xprPathExpr, heard);
}

// One loop takes both separators. A path that ends in a slash fails in StepExpr, which needs a
// token that begins a step; just the leading slash in PathExpr may stand alone.
void CyXPath31Parser::RelativePathExpr() {
    const bool heard = Enter(xprRelativePathExpr);
    StepExpr();
    for (;;) {
        Expect(_F->Slashes);
        if (!In(_F->Slashes))
            break;
        Match(Current(), xtSlash, xprRelativePathExpr);
        StepExpr();
    }
    Leave(xprRelativePathExpr, heard);
}

// Primary and AxisStep have no token in common, so the order of the two tests does not matter.
// Names part by their token: X_EQName_ALT_3 goes to a function call, X_EQName to a name test.
void CyXPath31Parser::StepExpr() {
    const bool heard = Enter(xprStepExpr);
    Expect(_F->StepExpr);
    if (In(_F->Primary))
        PostfixExpr();
    else if (In(_F->AxisStep))
        AxisStep();
    else
        ERROR();
    Leave(xprStepExpr, heard);
}

// PredicateList runs even when no bracket follows, so a listener hears an xprPredicateList for
// each axis step, possibly without tokens.
void CyXPath31Parser::AxisStep() {
    const bool heard = Enter(xprAxisStep);
    Expect(_F->AxisStep);
    if (In(_F->ReverseStep))
        ReverseStep();
    else if (In(_F->ForwardStep))
        ForwardStep();
    else
        ERROR();
    PredicateList();
    Leave(xprAxisStep, heard);
}

// An axis must be followed by a node test. The short form includes steps without any sign, because
// AbbrevForwardStep treats the @ as optional: a plain name such as para is read there.
void CyXPath31Parser::ForwardStep() {
    const bool heard = Enter(xprForwardStep);
    Expect(_F->ForwardStep);
    if (In(_F->ForwardAxis)) {
        ForwardAxis();
        NodeTest();
    } else if (In(_F->AbbrevForwardStep))
        AbbrevForwardStep();
    else
        ERROR();
    Leave(xprForwardStep, heard);
}

void CyXPath31Parser::ForwardAxis() {
    const bool heard = Enter(xprForwardAxis);
    Expect(_F->ForwardAxis);
    if (!In(_F->ForwardAxis))
        ERROR();
    Match(Current(), xtAxis, xprForwardAxis);
    Term(X_ColonColon, xtAxis, xprForwardAxis);
    Leave(xprForwardAxis, heard);
}

void CyXPath31Parser::AbbrevForwardStep() {
    const bool heard = Enter(xprAbbrevForwardStep);
    Expect(X_At, xtAxis);
    if (Is(X_At))
        Match(X_At, xtAxis, xprAbbrevForwardStep);
    NodeTest();
    Leave(xprAbbrevForwardStep, heard);
}

// The two dots are complete without a node test, unlike a reverse axis. Predicates may follow
// both, as AxisStep reads them after this rule.
void CyXPath31Parser::ReverseStep() {
    const bool heard = Enter(xprReverseStep);
    Expect(_F->ReverseStep);
    if (In(_F->ReverseAxis)) {
        ReverseAxis();
        NodeTest();
    } else if (Is(X_DotDot))
        AbbrevReverseStep();
    else
        ERROR();
    Leave(xprReverseStep, heard);
}

void CyXPath31Parser::ReverseAxis() {
    const bool heard = Enter(xprReverseAxis);
    Expect(_F->ReverseAxis);
    if (!In(_F->ReverseAxis))
        ERROR();
    Match(Current(), xtAxis, xprReverseAxis);
    Term(X_ColonColon, xtAxis, xprReverseAxis);
    Leave(xprReverseAxis, heard);
}

void CyXPath31Parser::AbbrevReverseStep() {
    const bool heard = Enter(xprAbbrevReverseStep);
    Term(X_DotDot, xtAxis, xprAbbrevReverseStep);
    Leave(xprAbbrevReverseStep, heard);
}

// Kind tests and names begin with different tokens, so the token the tokenizer chose settles
// whether a word is a test or a name.
void CyXPath31Parser::NodeTest() {
    const bool heard = Enter(xprNodeTest);
    Expect(_F->NodeTest);
    if (In(_F->KindTest))
        KindTest();
    else if (In(_F->NameTest))
        NameTest();
    else
        ERROR();
    Leave(xprNodeTest, heard);
}

void CyXPath31Parser::NameTest() {
    const bool heard = Enter(xprNameTest);
    Expect(_F->NameTest);
    if (Is(X_EQName))
        Match(X_EQName, xtNameTest, xprNameTest);
    else if (In(_F->Wildcard))
        Wildcard();
    else
        ERROR();
    Leave(xprNameTest, heard);
}

// The forms with a prefix or a namespace arrive as one token each, so nothing is put together
// here.
void CyXPath31Parser::Wildcard() {
    const bool heard = Enter(xprWildcard);
    Expect(_F->Wildcard);
    if (!In(_F->Wildcard))
        ERROR();
    Match(Current(), xtNameTest, xprWildcard);
    Leave(xprWildcard, heard);
}

void CyXPath31Parser::PredicateList() {
    const bool heard = Enter(xprPredicateList);
    for (;;) {
        Expect(X_LSquareBracket, xtOperator);
        if (!Is(X_LSquareBracket))
            break;
        Predicate();
    }
    Leave(xprPredicateList, heard);
}

// The contents are a full Expr, so the grammar accepts "a[1, 2]", while an empty pair of brackets
// fails in ExprSingle.
void CyXPath31Parser::Predicate() {
    const bool heard = Enter(xprPredicate);
    Term(X_LSquareBracket, xtOperator, xprPredicate);
    Expr();
    Term(X_RSquareBracket, xtOperator, xprPredicate);
    Leave(xprPredicate, heard);
}

// ---------------------------------------------------------------------------
// Primaries and postfixes.

void CyXPath31Parser::PostfixExpr() {
    // Predicates, calls and lookups may follow a primary in any order, as in "$m?key[1](2)". The
    // bracket goes straight to Predicate, so no xprPredicateList is heard here, unlike in
    // AxisStep.
    const bool heard = Enter(xprPostfixExpr);
    PrimaryExpr();
    for (;;) {
        Expect(_F->Postfix);
        if (Is(X_LSquareBracket))
            Predicate();
        else if (Is(X_LParenthesis))
            ArgumentList();
        else if (Is(X_QMark))
            Lookup();
        else
            break;
    }
    Leave(xprPostfixExpr, heard);
}

// Serves named calls, calls on a value and arrow calls. The list may be empty, but after a comma
// another argument is required.
void CyXPath31Parser::ArgumentList() {
    const bool heard = Enter(xprArgumentList);
    Term(X_LParenthesis, xtFunctionCall, xprArgumentList);
    Expect(_F->Argument);
    if (In(_F->Argument)) {
        Argument();
        for (;;) {
            Expect(X_Comma, xtSymbol);
            if (!Is(X_Comma))
                break;
            Match(X_Comma, xtSymbol, xprArgumentList);
            Argument();
        }
    }
    Term(X_RParenthesis, xtFunctionCall, xprArgumentList);
    Leave(xprArgumentList, heard);
}

void CyXPath31Parser::Argument() {
    const bool heard = Enter(xprArgument);
    Expect(_F->Argument);
    if (Is(X_QMark_ALT_1))
        ArgumentPlaceholder();
    else if (In(_F->ExprSingle))
        ExprSingle();
    else
        ERROR();
    Leave(xprArgument, heard);
}

void CyXPath31Parser::ArgumentPlaceholder() {
    const bool heard = Enter(xprArgumentPlaceholder);
    Term(X_QMark_ALT_1, xtFunctionCall, xprArgumentPlaceholder);
    Leave(xprArgumentPlaceholder, heard);
}

// Takes the same tokens as UnaryLookup in another place: this one follows a value, the other
// begins an expression and is reached from PrimaryExpr. The rule a listener hears is what tells
// them apart.
void CyXPath31Parser::Lookup() {
    const bool heard = Enter(xprLookup);
    Term(X_QMark, xtOperator, xprLookup);
    KeySpecifier();
    Leave(xprLookup, heard);
}

void CyXPath31Parser::UnaryLookup() {
    const bool heard = Enter(xprUnaryLookup);
    Term(X_QMark, xtOperator, xprUnaryLookup);
    KeySpecifier();
    Leave(xprUnaryLookup, heard);
}

// A name or a number is taken as the key itself and not as an expression. A computed key needs
// parentheses, as in "?(1 + 1)".
void CyXPath31Parser::KeySpecifier() {
    const bool heard = Enter(xprKeySpecifier);
    Expect(_F->KeySpecifier);
    switch (Current()) {
    case X_NCName:
    case X_IntegerLiteral:
    case X_Asterisk:
        Match(Current(), xtKeySpecifier, xprKeySpecifier);
        break;
    case X_LParenthesis:
        ParenthesizedExpr();
        break;
    default:
        ERROR();
    }
    Leave(xprKeySpecifier, heard);
}

// Reads the target of an arrow and leaves its arguments to the caller. A name comes with a token
// of its own, X_EQName_ALT_2, so FunctionCall, which wants X_EQName_ALT_3, cannot be used for it.
void CyXPath31Parser::ArrowFunctionSpecifier() {
    const bool heard = Enter(xprArrowFunctionSpecifier);
    Expect(_F->ArrowFunctionSpecifier);
    switch (Current()) {
    case X_EQName_ALT_2:
        Match(X_EQName_ALT_2, xtFunctionCall, xprArrowFunctionSpecifier);
        break;
    case X_Dollar:
        VarRef();
        break;
    case X_LParenthesis:
        ParenthesizedExpr();
        break;
    default:
        ERROR();
    }
    Leave(xprArrowFunctionSpecifier, heard);
}

// The cases and the set Primary list the same tokens and have to be changed together. A token
// added to the set alone would get through StepExpr and then fail in the default branch.
void CyXPath31Parser::PrimaryExpr() {
    const bool heard = Enter(xprPrimaryExpr);
    Expect(_F->Primary);
    switch (Current()) {
    case X_NumericLiteral:
    case X_StringLiteral:
        Literal();
        break;
    case X_Dollar:
        VarRef();
        break;
    case X_LParenthesis:
        ParenthesizedExpr();
        break;
    case X_Dot:
        ContextItemExpr();
        break;
    case X_EQName_ALT_3:
        FunctionCall();
        break;
    case X_EQName_ALT_4:
    case X_Function_ALT_1:
        FunctionItemExpr();
        break;
    case X_Map_ALT_1:
        MapConstructor();
        break;
    case X_LSquareBracket:
    case X_Array_ALT_1:
        ArrayConstructor();
        break;
    case X_QMark:
        UnaryLookup();
        break;
    default:
        ERROR();
    }
    Leave(xprPrimaryExpr, heard);
}

void CyXPath31Parser::Literal() {
    const bool heard = Enter(xprLiteral);
    Expect(_F->Literal);
    if (Is(X_NumericLiteral))
        Match(X_NumericLiteral, xtNumber, xprLiteral);
    else if (Is(X_StringLiteral))
        Match(X_StringLiteral, xtString, xprLiteral);
    else
        ERROR();
    Leave(xprLiteral, heard);
}

// The use of a variable is typed xtVariableRef, its declaration xtVariable, as in VarName and
// Param. The name token is X_EQName_ALT_1 in both, so the type makes the difference.
void CyXPath31Parser::VarRef() {
    const bool heard = Enter(xprVarRef);
    Term(X_Dollar, xtVariableRef, xprVarRef);
    Term(X_EQName_ALT_1, xtVariableRef, xprVarRef);
    Leave(xprVarRef, heard);
}

// Takes the name alone; the dollar sign has been matched by the binding rule that calls this.
void CyXPath31Parser::VarName() {
    const bool heard = Enter(xprVarName);
    Term(X_EQName_ALT_1, xtVariable, xprVarName);
    Leave(xprVarName, heard);
}

// An empty pair of parentheses is the empty sequence, so the expression inside is optional.
void CyXPath31Parser::ParenthesizedExpr() {
    const bool heard = Enter(xprParenthesizedExpr);
    Term(X_LParenthesis, xtBracket, xprParenthesizedExpr);
    Expect(_F->ExprSingle);
    if (In(_F->ExprSingle))
        Expr();
    Term(X_RParenthesis, xtBracket, xprParenthesizedExpr);
    Leave(xprParenthesizedExpr, heard);
}

void CyXPath31Parser::ContextItemExpr() {
    const bool heard = Enter(xprContextItemExpr);
    Term(X_Dot, xtContextItem, xprContextItemExpr);
    Leave(xprContextItemExpr, heard);
}

void CyXPath31Parser::FunctionCall() {
    const bool heard = Enter(xprFunctionCall);
    Term(X_EQName_ALT_3, xtFunctionCall, xprFunctionCall);
    ArgumentList();
    Leave(xprFunctionCall, heard);
}

void CyXPath31Parser::FunctionItemExpr() {
    const bool heard = Enter(xprFunctionItemExpr);
    Expect(_F->FunctionItem);
    if (Is(X_EQName_ALT_4))
        NamedFunctionRef();
    else if (Is(X_Function_ALT_1))
        InlineFunctionExpr();
    else
        ERROR();
    Leave(xprFunctionItemExpr, heard);
}

// The part after the hash sign has to be an X_IntegerLiteral, as in fn:abs#1; it is typed as a
// number, the rest as a constructor.
void CyXPath31Parser::NamedFunctionRef() {
    const bool heard = Enter(xprNamedFunctionRef);
    Term(X_EQName_ALT_4, xtConstructor, xprNamedFunctionRef);
    Term(X_Hash, xtConstructor, xprNamedFunctionRef);
    Term(X_IntegerLiteral, xtNumber, xprNamedFunctionRef);
    Leave(xprNamedFunctionRef, heard);
}

// The result type is matched here with its own "as", while the type of a parameter goes through
// TypeDeclaration. A listener that looks for declared types has to watch both.
void CyXPath31Parser::InlineFunctionExpr() {
    const bool heard = Enter(xprInlineFunctionExpr);
    Term(X_Function_ALT_1, xtConstructor, xprInlineFunctionExpr);
    Term(X_LParenthesis, xtConstructor, xprInlineFunctionExpr);
    // Looks ahead for the dollar sign of a first parameter, because ParamList needs at least one.
    Expect(X_Dollar, xtVariable);
    if (Is(X_Dollar))
        ParamList();
    Term(X_RParenthesis, xtConstructor, xprInlineFunctionExpr);
    Expect(X_As, xtKeyword);
    if (Is(X_As)) {
        Match(X_As, xtKeyword, xprInlineFunctionExpr);
        SequenceType();
    }
    FunctionBody();
    Leave(xprInlineFunctionExpr, heard);
}

void CyXPath31Parser::ParamList() {
    const bool heard = Enter(xprParamList);
    Param();
    for (;;) {
        Expect(X_Comma, xtSymbol);
        if (!Is(X_Comma))
            break;
        Match(X_Comma, xtSymbol, xprParamList);
        Param();
    }
    Leave(xprParamList, heard);
}

// Matches the name itself and not through VarName, so a listener hears no xprVarName for
// parameters. The type is optional.
void CyXPath31Parser::Param() {
    const bool heard = Enter(xprParam);
    Term(X_Dollar, xtVariable, xprParam);
    Term(X_EQName_ALT_1, xtVariable, xprParam);
    Expect(X_As, xtKeyword);
    if (Is(X_As))
        TypeDeclaration();
    Leave(xprParam, heard);
}

void CyXPath31Parser::FunctionBody() {
    const bool heard = Enter(xprFunctionBody);
    EnclosedExpr();
    Leave(xprFunctionBody, heard);
}

// Used for function bodies and for arrays in curly brackets. The brackets may be empty; otherwise
// they hold a full Expr, commas included.
void CyXPath31Parser::EnclosedExpr() {
    const bool heard = Enter(xprEnclosedExpr);
    Term(X_LCurlyBracket, xtConstructor, xprEnclosedExpr);
    Expect(_F->ExprSingle);
    if (In(_F->ExprSingle))
        Expr();
    Term(X_RCurlyBracket, xtConstructor, xprEnclosedExpr);
    Leave(xprEnclosedExpr, heard);
}

// The map may be empty, but a comma must be followed by another entry, so a trailing comma is an
// error.
void CyXPath31Parser::MapConstructor() {
    const bool heard = Enter(xprMapConstructor);
    Term(X_Map_ALT_1, xtConstructor, xprMapConstructor);
    Term(X_LCurlyBracket, xtConstructor, xprMapConstructor);
    Expect(_F->ExprSingle);
    if (In(_F->ExprSingle)) {
        MapConstructorEntry();
        for (;;) {
            Expect(X_Comma, xtSymbol);
            if (!Is(X_Comma))
                break;
            Match(X_Comma, xtSymbol, xprMapConstructor);
            MapConstructorEntry();
        }
    }
    Term(X_RCurlyBracket, xtConstructor, xprMapConstructor);
    Leave(xprMapConstructor, heard);
}

// Key and value are ExprSingle, so a comma ends the entry. The key ends at the colon because no
// operator rule takes X_Colon.
void CyXPath31Parser::MapConstructorEntry() {
    const bool heard = Enter(xprMapConstructorEntry);
    MapKeyExpr();
    Term(X_Colon, xtSymbol, xprMapConstructorEntry);
    MapValueExpr();
    Leave(xprMapConstructorEntry, heard);
}

void CyXPath31Parser::MapKeyExpr() {
    const bool heard = Enter(xprMapKeyExpr);
    ExprSingle();
    Leave(xprMapKeyExpr, heard);
}

void CyXPath31Parser::MapValueExpr() {
    const bool heard = Enter(xprMapValueExpr);
    ExprSingle();
    Leave(xprMapValueExpr, heard);
}

// The two forms read their contents differently: in [1, 2] the comma separates members, each an
// ExprSingle, while in array { 1, 2 } it is the operator of a single Expr.
void CyXPath31Parser::ArrayConstructor() {
    const bool heard = Enter(xprArrayConstructor);
    Expect(_F->ArrayConstructor);
    if (Is(X_LSquareBracket))
        SquareArrayConstructor();
    else if (Is(X_Array_ALT_1))
        CurlyArrayConstructor();
    else
        ERROR();
    Leave(xprArrayConstructor, heard);
}

void CyXPath31Parser::SquareArrayConstructor() {
    const bool heard = Enter(xprSquareArrayConstructor);
    Term(X_LSquareBracket, xtBracket, xprSquareArrayConstructor);
    Expect(_F->ExprSingle);
    if (In(_F->ExprSingle)) {
        ExprSingle();
        for (;;) {
            Expect(X_Comma, xtSymbol);
            if (!Is(X_Comma))
                break;
            Match(X_Comma, xtSymbol, xprSquareArrayConstructor);
            ExprSingle();
        }
    }
    Term(X_RSquareBracket, xtBracket, xprSquareArrayConstructor);
    Leave(xprSquareArrayConstructor, heard);
}

void CyXPath31Parser::CurlyArrayConstructor() {
    const bool heard = Enter(xprCurlyArrayConstructor);
    Term(X_Array_ALT_1, xtConstructor, xprCurlyArrayConstructor);
    EnclosedExpr();
    Leave(xprCurlyArrayConstructor, heard);
}

// ---------------------------------------------------------------------------
// Types and kind tests.

void CyXPath31Parser::SequenceType() {
    // empty-sequence() is complete by itself: no occurrence sign is looked for after it.
    const bool heard = Enter(xprSequenceType);
    Expect(_F->SequenceType);
    if (Is(X_EmptySequence)) {
        Match(X_EmptySequence, xtItemType, xprSequenceType);
        Term(X_LParenthesis, xtItemType, xprSequenceType);
        Term(X_RParenthesis, xtItemType, xprSequenceType);
    } else if (In(_F->ItemType)) {
        ItemType();
        // Tried before the operator rules get to see the token, so the type wins it: after "a
        // treat as T" an X_Plus is taken as occurrence sign, and a number behind it is left over.
        Expect(_F->Occurrence);
        if (In(_F->Occurrence))
            OccurrenceIndicator();
    } else
        ERROR();
    Leave(xprSequenceType, heard);
}

void CyXPath31Parser::OccurrenceIndicator() {
    const bool heard = Enter(xprOccurrenceIndicator);
    Expect(_F->Occurrence);
    if (!In(_F->Occurrence))
        ERROR();
    Match(Current(), xtOccurrence, xprOccurrenceIndicator);
    Leave(xprOccurrenceIndicator, heard);
}

// Types nest through this rule, by parentheses or by the parts of function, map and array tests,
// so it counts the depth. It can also be an entry rule, and then no occurrence sign is accepted,
// since that belongs to SequenceType.
void CyXPath31Parser::ItemType() {
    const bool heard = EnterNested(xprItemType);
    Expect(_F->ItemType);
    switch (Current()) {
    case X_Item:
        Match(X_Item, xtItemType, xprItemType);
        Term(X_LParenthesis, xtItemType, xprItemType);
        Term(X_RParenthesis, xtItemType, xprItemType);
        break;
    case X_Function_ALT_2:
    case X_Function_ALT_3:
        FunctionTest();
        break;
    case X_Map_ALT_2:
    case X_Map_ALT_3:
        MapTest();
        break;
    case X_Array_ALT_2:
    case X_Array_ALT_3:
        ArrayTest();
        break;
    case X_EQName:
        AtomicOrUnionType();
        break;
    case X_LParenthesis:
        ParenthesizedItemType();
        break;
    default:
        // The tokens of KindTest are declared as part of ItemType but have no cases here, so they
        // are tested as a set.
        if (!In(_F->KindTest))
            ERROR();
        KindTest();
        break;
    }
    LeaveNested(xprItemType, heard);
}

// The same X_EQName gets another type from each rule that reads a type name:
// xtSchemaAtomicOrUnionType here, xtSchemaSimpleTypeName in SimpleTypeName and xtSchemaTypeName in
// TypeName.
void CyXPath31Parser::AtomicOrUnionType() {
    const bool heard = Enter(xprAtomicOrUnionType);
    Term(X_EQName, xtSchemaAtomicOrUnionType, xprAtomicOrUnionType);
    Leave(xprAtomicOrUnionType, heard);
}

void CyXPath31Parser::ParenthesizedItemType() {
    const bool heard = Enter(xprParenthesizedItemType);
    Term(X_LParenthesis, xtBracket, xprParenthesizedItemType);
    ItemType();
    Term(X_RParenthesis, xtBracket, xprParenthesizedItemType);
    Leave(xprParenthesizedItemType, heard);
}

// The optional question mark has its own token, X_QMark_ALT_2, and so is not taken for X_QMark,
// the lookup operator.
void CyXPath31Parser::SingleType() {
    const bool heard = Enter(xprSingleType);
    SimpleTypeName();
    Expect(X_QMark_ALT_2, xtSchemaSimpleTypeName);
    if (Is(X_QMark_ALT_2))
        Match(X_QMark_ALT_2, xtSchemaSimpleTypeName, xprSingleType);
    Leave(xprSingleType, heard);
}

void CyXPath31Parser::SimpleTypeName() {
    const bool heard = Enter(xprSimpleTypeName);
    Term(X_EQName, xtSchemaSimpleTypeName, xprSimpleTypeName);
    Leave(xprSimpleTypeName, heard);
}

void CyXPath31Parser::TypeDeclaration() {
    const bool heard = Enter(xprTypeDeclaration);
    Term(X_As, xtKeyword, xprTypeDeclaration);
    SequenceType();
    Leave(xprTypeDeclaration, heard);
}

// NodeTest and ItemType decide by the set KindTest and then call this, so the cases and the set
// have to list the same tokens.
void CyXPath31Parser::KindTest() {
    const bool heard = Enter(xprKindTest);
    Expect(_F->KindTest);
    switch (Current()) {
    case X_DocumentNode:
        DocumentTest();
        break;
    case X_Element:
        ElementTest();
        break;
    case X_Attribute_ALT_1:
        AttributeTest();
        break;
    case X_SchemaElement:
        SchemaElementTest();
        break;
    case X_SchemaAttribute:
        SchemaAttributeTest();
        break;
    case X_ProcessingInstruction:
        PITest();
        break;
    case X_Comment:
        CommentTest();
        break;
    case X_Text:
        TextTest();
        break;
    case X_NamespaceNode:
        NamespaceNodeTest();
        break;
    case X_Node:
        AnyKindTest();
        break;
    default:
        ERROR();
    }
    Leave(xprKindTest, heard);
}

void CyXPath31Parser::AnyKindTest() {
    const bool heard = Enter(xprAnyKindTest);
    Term(X_Node, xtItemType, xprAnyKindTest);
    Term(X_LParenthesis, xtItemType, xprAnyKindTest);
    Term(X_RParenthesis, xtItemType, xprAnyKindTest);
    Leave(xprAnyKindTest, heard);
}

// The inner test is optional and can be an element or a schema element test. Another token is not
// refused here but left to the Term for the closing parenthesis.
void CyXPath31Parser::DocumentTest() {
    const bool heard = Enter(xprDocumentTest);
    Term(X_DocumentNode, xtItemType, xprDocumentTest);
    Term(X_LParenthesis, xtItemType, xprDocumentTest);
    Expect(_F->DocumentTestElement);
    if (Is(X_Element))
        ElementTest();
    else if (Is(X_SchemaElement))
        SchemaElementTest();
    Term(X_RParenthesis, xtItemType, xprDocumentTest);
    Leave(xprDocumentTest, heard);
}

void CyXPath31Parser::TextTest() {
    const bool heard = Enter(xprTextTest);
    Term(X_Text, xtItemType, xprTextTest);
    Term(X_LParenthesis, xtItemType, xprTextTest);
    Term(X_RParenthesis, xtItemType, xprTextTest);
    Leave(xprTextTest, heard);
}

void CyXPath31Parser::CommentTest() {
    const bool heard = Enter(xprCommentTest);
    Term(X_Comment, xtItemType, xprCommentTest);
    Term(X_LParenthesis, xtItemType, xprCommentTest);
    Term(X_RParenthesis, xtItemType, xprCommentTest);
    Leave(xprCommentTest, heard);
}

void CyXPath31Parser::NamespaceNodeTest() {
    const bool heard = Enter(xprNamespaceNodeTest);
    Term(X_NamespaceNode, xtItemType, xprNamespaceNodeTest);
    Term(X_LParenthesis, xtItemType, xprNamespaceNodeTest);
    Term(X_RParenthesis, xtItemType, xprNamespaceNodeTest);
    Leave(xprNamespaceNodeTest, heard);
}

// The target is optional and may be a name or a string; both are typed xtItemType, the string too.
void CyXPath31Parser::PITest() {
    const bool heard = Enter(xprPITest);
    Term(X_ProcessingInstruction, xtItemType, xprPITest);
    Term(X_LParenthesis, xtItemType, xprPITest);
    Expect(_F->PITarget);
    if (In(_F->PITarget))
        Match(Current(), xtItemType, xprPITest);
    Term(X_RParenthesis, xtItemType, xprPITest);
    Leave(xprPITest, heard);
}

// A type is looked for once a name or an asterisk has been read: attribute(*, T) fits, a type
// alone does not. Empty parentheses are accepted.
void CyXPath31Parser::AttributeTest() {
    const bool heard = Enter(xprAttributeTest);
    Term(X_Attribute_ALT_1, xtItemType, xprAttributeTest);
    Term(X_LParenthesis, xtItemType, xprAttributeTest);
    Expect(_F->NameOrWildcard);
    if (In(_F->NameOrWildcard)) {
        AttribNameOrWildcard();
        Expect(X_Comma, xtSymbol);
        if (Is(X_Comma)) {
            Match(X_Comma, xtSymbol, xprAttributeTest);
            TypeName();
        }
    }
    Term(X_RParenthesis, xtItemType, xprAttributeTest);
    Leave(xprAttributeTest, heard);
}

void CyXPath31Parser::AttribNameOrWildcard() {
    const bool heard = Enter(xprAttribNameOrWildcard);
    Expect(_F->NameOrWildcard);
    if (Is(X_EQName))
        AttributeName();
    else if (Is(X_Asterisk))
        Match(X_Asterisk, xtNameTestNoScope, xprAttribNameOrWildcard);
    else
        ERROR();
    Leave(xprAttribNameOrWildcard, heard);
}

// Needs a name, unlike AttributeTest: neither an asterisk nor empty parentheses fit, and no type
// may follow. SchemaElementTest is equally strict.
void CyXPath31Parser::SchemaAttributeTest() {
    const bool heard = Enter(xprSchemaAttributeTest);
    Term(X_SchemaAttribute, xtItemType, xprSchemaAttributeTest);
    Term(X_LParenthesis, xtItemType, xprSchemaAttributeTest);
    AttributeDeclaration();
    Term(X_RParenthesis, xtItemType, xprSchemaAttributeTest);
    Leave(xprSchemaAttributeTest, heard);
}

void CyXPath31Parser::AttributeDeclaration() {
    const bool heard = Enter(xprAttributeDeclaration);
    AttributeName();
    Leave(xprAttributeDeclaration, heard);
}

// Built like AttributeTest with one addition: a question mark may follow the type, as in
// element(a, T?). Without a type it is not looked for.
void CyXPath31Parser::ElementTest() {
    const bool heard = Enter(xprElementTest);
    Term(X_Element, xtItemType, xprElementTest);
    Term(X_LParenthesis, xtItemType, xprElementTest);
    Expect(_F->NameOrWildcard);
    if (In(_F->NameOrWildcard)) {
        ElementNameOrWildcard();
        Expect(X_Comma, xtSymbol);
        if (Is(X_Comma)) {
            Match(X_Comma, xtSymbol, xprElementTest);
            TypeName();
            Expect(X_QMark, xtSchemaTypeName);
            if (Is(X_QMark))
                Match(X_QMark, xtSchemaTypeName, xprElementTest);
        }
    }
    Term(X_RParenthesis, xtItemType, xprElementTest);
    Leave(xprElementTest, heard);
}

void CyXPath31Parser::ElementNameOrWildcard() {
    const bool heard = Enter(xprElementNameOrWildcard);
    Expect(_F->NameOrWildcard);
    if (Is(X_EQName))
        ElementName();
    else if (Is(X_Asterisk))
        Match(X_Asterisk, xtNameTestNoScope, xprElementNameOrWildcard);
    else
        ERROR();
    Leave(xprElementNameOrWildcard, heard);
}

void CyXPath31Parser::SchemaElementTest() {
    const bool heard = Enter(xprSchemaElementTest);
    Term(X_SchemaElement, xtItemType, xprSchemaElementTest);
    Term(X_LParenthesis, xtItemType, xprSchemaElementTest);
    ElementDeclaration();
    Term(X_RParenthesis, xtItemType, xprSchemaElementTest);
    Leave(xprSchemaElementTest, heard);
}

void CyXPath31Parser::ElementDeclaration() {
    const bool heard = Enter(xprElementDeclaration);
    ElementName();
    Leave(xprElementDeclaration, heard);
}

void CyXPath31Parser::AttributeName() {
    const bool heard = Enter(xprAttributeName);
    Term(X_EQName, xtNameTestNoScope, xprAttributeName);
    Leave(xprAttributeName, heard);
}

void CyXPath31Parser::ElementName() {
    const bool heard = Enter(xprElementName);
    Term(X_EQName, xtNameTestNoScope, xprElementName);
    Leave(xprElementName, heard);
}

void CyXPath31Parser::TypeName() {
    const bool heard = Enter(xprTypeName);
    Term(X_EQName, xtSchemaTypeName, xprTypeName);
    Leave(xprTypeName, heard);
}

// The token decides: X_Function_ALT_3 stands for function(*), X_Function_ALT_2 for the form with
// types. X_Function_ALT_1 begins an inline function and is no type. Maps and arrays number their
// three tokens the same way.
void CyXPath31Parser::FunctionTest() {
    const bool heard = Enter(xprFunctionTest);
    Expect(_F->FunctionTest);
    if (Is(X_Function_ALT_3))
        AnyFunctionTest();
    else if (Is(X_Function_ALT_2))
        TypedFunctionTest();
    else
        ERROR();
    Leave(xprFunctionTest, heard);
}

void CyXPath31Parser::AnyFunctionTest() {
    const bool heard = Enter(xprAnyFunctionTest);
    Term(X_Function_ALT_3, xtItemType, xprAnyFunctionTest);
    Term(X_LParenthesis, xtItemType, xprAnyFunctionTest);
    Term(X_Asterisk, xtItemType, xprAnyFunctionTest);
    Term(X_RParenthesis, xtItemType, xprAnyFunctionTest);
    Leave(xprAnyFunctionTest, heard);
}

// The result type is required even when there are no parameters, as in "function() as T". An
// inline function, by contrast, may leave it out.
void CyXPath31Parser::TypedFunctionTest() {
    const bool heard = Enter(xprTypedFunctionTest);
    Term(X_Function_ALT_2, xtItemType, xprTypedFunctionTest);
    Term(X_LParenthesis, xtItemType, xprTypedFunctionTest);
    Expect(_F->SequenceType);
    if (In(_F->SequenceType)) {
        SequenceType();
        for (;;) {
            Expect(X_Comma, xtSymbol);
            if (!Is(X_Comma))
                break;
            Match(X_Comma, xtSymbol, xprTypedFunctionTest);
            SequenceType();
        }
    }
    Term(X_RParenthesis, xtItemType, xprTypedFunctionTest);
    Term(X_As, xtKeyword, xprTypedFunctionTest);
    SequenceType();
    Leave(xprTypedFunctionTest, heard);
}

void CyXPath31Parser::MapTest() {
    const bool heard = Enter(xprMapTest);
    Expect(_F->MapTest);
    if (Is(X_Map_ALT_3))
        AnyMapTest();
    else if (Is(X_Map_ALT_2))
        TypedMapTest();
    else
        ERROR();
    Leave(xprMapTest, heard);
}

void CyXPath31Parser::AnyMapTest() {
    const bool heard = Enter(xprAnyMapTest);
    Term(X_Map_ALT_3, xtItemType, xprAnyMapTest);
    Term(X_LParenthesis, xtItemType, xprAnyMapTest);
    Term(X_Asterisk, xtItemType, xprAnyMapTest);
    Term(X_RParenthesis, xtItemType, xprAnyMapTest);
    Leave(xprAnyMapTest, heard);
}

// The key is a bare type name without an occurrence sign, the value a full SequenceType:
// map(xs:string, item()*).
void CyXPath31Parser::TypedMapTest() {
    const bool heard = Enter(xprTypedMapTest);
    Term(X_Map_ALT_2, xtItemType, xprTypedMapTest);
    Term(X_LParenthesis, xtItemType, xprTypedMapTest);
    AtomicOrUnionType();
    Term(X_Comma, xtSymbol, xprTypedMapTest);
    SequenceType();
    Term(X_RParenthesis, xtItemType, xprTypedMapTest);
    Leave(xprTypedMapTest, heard);
}

void CyXPath31Parser::ArrayTest() {
    const bool heard = Enter(xprArrayTest);
    Expect(_F->ArrayTest);
    if (Is(X_Array_ALT_3))
        AnyArrayTest();
    else if (Is(X_Array_ALT_2))
        TypedArrayTest();
    else
        ERROR();
    Leave(xprArrayTest, heard);
}

void CyXPath31Parser::AnyArrayTest() {
    const bool heard = Enter(xprAnyArrayTest);
    Term(X_Array_ALT_3, xtItemType, xprAnyArrayTest);
    Term(X_LParenthesis, xtItemType, xprAnyArrayTest);
    Term(X_Asterisk, xtItemType, xprAnyArrayTest);
    Term(X_RParenthesis, xtItemType, xprAnyArrayTest);
    Leave(xprAnyArrayTest, heard);
}

// Takes one type and no list, so a comma after it is an error.
void CyXPath31Parser::TypedArrayTest() {
    const bool heard = Enter(xprTypedArrayTest);
    Term(X_Array_ALT_2, xtItemType, xprTypedArrayTest);
    Term(X_LParenthesis, xtItemType, xprTypedArrayTest);
    SequenceType();
    Term(X_RParenthesis, xtItemType, xprTypedArrayTest);
    Leave(xprTypedArrayTest, heard);
}

// ---------------------------------------------------------------------------
// XSLT 3.0 patterns and attribute value templates.

void CyXPath31Parser::Pattern30() {
    // A pattern is either a dot with predicates or a union of paths. The two FIRST sets do not
    // overlap, as UnionExprP holds no X_Dot.
    const bool heard = Enter(xprPattern30);
    Expect(_F->Pattern30);
    if (Is(X_Dot))
        PredicatePattern();
    else if (In(_F->UnionExprP))
        UnionExprP();
    else
        ERROR();
    Leave(xprPattern30, heard);
}

// Just predicates may follow the dot. A slash after it is left over and fails at the closing Match
// in Parse.
void CyXPath31Parser::PredicatePattern() {
    const bool heard = Enter(xprPredicatePattern);
    Term(X_Dot, xtContextItem, xprPredicatePattern);
    PredicateList();
    Leave(xprPredicatePattern, heard);
}

// Reached from Parse, from Pattern30 and from patterns in parentheses, hence the depth counting.
// Unlike UnionExpr it records nothing in _OuterUnionIndexes or _EndsInOuterUnion.
void CyXPath31Parser::UnionExprP() {
    const bool heard = EnterNested(xprUnionExprP);
    IntersectExceptExprP();
    for (;;) {
        Expect(_F->UnionOps);
        if (!In(_F->UnionOps))
            break;
        Match(Current(), xtOperator, xprUnionExprP);
        IntersectExceptExprP();
    }
    LeaveNested(xprUnionExprP, heard);
}

void CyXPath31Parser::IntersectExceptExprP() {
    const bool heard = Enter(xprIntersectExceptExprP);
    PathExprP();
    for (;;) {
        Expect(_F->IntersectOps);
        if (!In(_F->IntersectOps))
            break;
        Match(Current(), xtOperator, xprIntersectExceptExprP);
        PathExprP();
    }
    Leave(xprIntersectExceptExprP, heard);
}

// Follows PathExpr for the slashes: a single one may stand alone, a double one needs a step. In
// addition the path can start at a variable or a function call, which RootedPath reads.
void CyXPath31Parser::PathExprP() {
    const bool heard = Enter(xprPathExprP);
    Expect(_F->UnionExprP);
    if (In(_F->RootedPath)) {
        RootedPath();
    } else if (Is(X_Slash)) {
        Match(X_Slash, xtSlash, xprPathExprP);
        Expect(_F->RelativePathExprP);
        if (In(_F->RelativePathExprP))
            RelativePathExprP();
    } else if (Is(X_SlashSlash)) {
        Match(X_SlashSlash, xtSlash, xprPathExprP);
        RelativePathExprP();
    } else if (In(_F->RelativePathExprP)) {
        RelativePathExprP();
    } else
        ERROR();
    Leave(xprPathExprP, heard);
}

// The predicates apply to the variable or call, and the path after them is optional. A plain
// element name does not come here, as it arrives as X_EQName and not as X_EQName_ALT_3.
void CyXPath31Parser::RootedPath() {
    const bool heard = Enter(xprRootedPath);
    Expect(_F->RootedPath);
    if (Is(X_Dollar))
        VarRef();
    else if (Is(X_EQName_ALT_3))
        FunctionCallP();
    else
        ERROR();
    PredicateList();
    Expect(_F->Slashes);
    if (In(_F->Slashes)) {
        Match(Current(), xtSlash, xprRootedPath);
        RelativePathExprP();
    }
    Leave(xprRootedPath, heard);
}

// The name is a rule of its own, unlike in FunctionCall, so a listener hears it apart from the
// arguments.
void CyXPath31Parser::FunctionCallP() {
    const bool heard = Enter(xprFunctionCallP);
    OuterFunctionName();
    ArgumentListP();
    Leave(xprFunctionCallP, heard);
}

void CyXPath31Parser::OuterFunctionName() {
    const bool heard = Enter(xprOuterFunctionName);
    Term(X_EQName_ALT_3, xtFunctionCall, xprOuterFunctionName);
    Leave(xprOuterFunctionName, heard);
}

// Has the form of ArgumentList with stricter contents: variables and literals, no other
// expressions and no placeholder. The parentheses are typed xtConstructor here and xtFunctionCall
// there.
void CyXPath31Parser::ArgumentListP() {
    const bool heard = Enter(xprArgumentListP);
    Term(X_LParenthesis, xtConstructor, xprArgumentListP);
    Expect(_F->ArgumentP);
    if (In(_F->ArgumentP)) {
        ArgumentP();
        for (;;) {
            Expect(X_Comma, xtSymbol);
            if (!Is(X_Comma))
                break;
            Match(X_Comma, xtSymbol, xprArgumentListP);
            ArgumentP();
        }
    }
    Term(X_RParenthesis, xtConstructor, xprArgumentListP);
    Leave(xprArgumentListP, heard);
}

void CyXPath31Parser::ArgumentP() {
    const bool heard = Enter(xprArgumentP);
    Expect(_F->ArgumentP);
    if (Is(X_Dollar))
        VarRef();
    else if (Is(X_NumericLiteral) || Is(X_StringLiteral))
        Literal();
    else
        ERROR();
    Leave(xprArgumentP, heard);
}

void CyXPath31Parser::RelativePathExprP() {
    const bool heard = Enter(xprRelativePathExprP);
    StepExprP();
    for (;;) {
        Expect(_F->Slashes);
        if (!In(_F->Slashes))
            break;
        Match(Current(), xtSlash, xprRelativePathExprP);
        StepExprP();
    }
    Leave(xprRelativePathExprP, heard);
}

// A relative path begins with its first step, so the set declared is that of RelativePathExprP. It
// holds no reverse axes, so ".." and "parent::" do not fit in a pattern step.
void CyXPath31Parser::StepExprP() {
    const bool heard = Enter(xprStepExprP);
    Expect(_F->RelativePathExprP);
    if (Is(X_LParenthesis))
        PostfixExprP();
    else if (In(_F->AxisStepP))
        AxisStepP();
    else
        ERROR();
    Leave(xprStepExprP, heard);
}

void CyXPath31Parser::PostfixExprP() {
    const bool heard = Enter(xprPostfixExprP);
    ParenthesizedExprP();
    PredicateList();
    Leave(xprPostfixExprP, heard);
}

// Leads back to UnionExprP and is the one way in which pattern rules nest in each other.
// Predicates nest through Expr instead.
void CyXPath31Parser::ParenthesizedExprP() {
    const bool heard = Enter(xprParenthesizedExprP);
    Term(X_LParenthesis, xtConstructor, xprParenthesizedExprP);
    UnionExprP();
    Term(X_RParenthesis, xtConstructor, xprParenthesizedExprP);
    Leave(xprParenthesizedExprP, heard);
}

void CyXPath31Parser::AxisStepP() {
    const bool heard = Enter(xprAxisStepP);
    ForwardStepP();
    PredicateList();
    Leave(xprAxisStepP, heard);
}

// Shares AbbrevForwardStep and NodeTest with expressions; the difference lies in the smaller set
// of axes.
void CyXPath31Parser::ForwardStepP() {
    const bool heard = Enter(xprForwardStepP);
    Expect(_F->AxisStepP);
    if (In(_F->ForwardAxisP)) {
        ForwardAxisP();
        NodeTest();
    } else if (In(_F->AbbrevForwardStep))
        AbbrevForwardStep();
    else
        ERROR();
    Leave(xprForwardStepP, heard);
}

void CyXPath31Parser::ForwardAxisP() {
    const bool heard = Enter(xprForwardAxisP);
    Expect(_F->ForwardAxisP);
    if (!In(_F->ForwardAxisP))
        ERROR();
    Match(Current(), xtAxis, xprForwardAxisP);
    Term(X_ColonColon, xtAxis, xprForwardAxisP);
    Leave(xprForwardAxisP, heard);
}

void CyXPath31Parser::AVT() {
    // Takes X_AVT tokens and expressions in curly brackets in any order, possibly none at all. The
    // loop ends at the first token that is neither, and Match(X_EOF) in Parse decides whether the
    // text may end there.
    const bool heard = Enter(xprAVT);
    for (;;) {
        Expect(_F->AVTPart);
        if (Is(X_AVT)) {
            Match(X_AVT, xtAVT, xprAVT);
        } else if (Is(X_LCurlyBracket)) {
            Match(X_LCurlyBracket, xtAVT, xprAVT);
            // Empty brackets are accepted. Brackets inside the expression, such as those of a map,
            // are matched by their own rules within Expr, so the X_RCurlyBracket below is the one
            // that closes this part.
            Expect(_F->ExprSingle);
            if (In(_F->ExprSingle))
                Expr();
            Term(X_RCurlyBracket, xtAVT, xprAVT);
        } else
            break;
    }
    Leave(xprAVT, heard);
}
