#pragma once
// The LL(1) recursive-descent parser of XPath 3.1 expressions, XSLT 3.0
// patterns, sequence and item types and attribute value templates. One parser
// parses one text once; afterwards the steps, the error step and the tokens
// that were acceptable where it stopped can be read.

#include "Collections/Fast/FastList_y.h"
#include "XPath31/XPath31ParserRules_y.h"
#include "XPath31/XPath31Tokenizer_y.h"

#include <concepts>
#include <vector>

class IyXPath31ParserListener : public virtual IyObject {
public:
    virtual void EnterRule(const QString &Rule, int32_t XPath31TokenIndex) = 0;
    virtual void LeaveRule(const QString &Rule, int32_t XPath31TokenIndex) = 0;
    virtual void Match(PyXPath31Step PreviousPreviousStep, PyXPath31Step PreviousStep, PyXPath31Step Step) = 0;
};

// A listener whose answers depend on some rules only says which, and the
// parser tells it of no other rule (it still sees every match and "Parse").
// A listener without this hears every rule.
class IyXPath31ParserListenerFilter : public virtual IyObject {
public:
    virtual bool HearsRule(TyXPath31ParserRule Rule) = 0;
};

// A listener that also takes rules as values: the parser then tells it of
// rules in this form, which spares looking their names up.
// The parser tells such a listener of no match: leaving a rule, it gives the
// index just after the last consumed token (the token's index plus the length
// of its text) instead. The whole parse is the rule xprERROR.
class IyXPath31ParserRuleListener : public virtual IyObject {
public:
    // The rules it hears now, a bit per rule. The set may change during a
    // parse, though it never gains the operator rules from OrExpr to
    // SimpleMapExpr; a rule entered while not heard is not told when it is
    // left, one entered while heard is.
    virtual const uint64_t *getHeardRules() = 0;
    virtual void EnterRuleValue(TyXPath31ParserRule Rule, int32_t XPath31TokenIndex) = 0;
    virtual void LeaveRuleValue(TyXPath31ParserRule Rule, int32_t XPath31TokenIndex, int32_t MatchTailIndex) = 0;
};

class IyXPath31ParserExpectedTokens : public virtual IyObject {
public:
    virtual void Expect(const std::vector<TyXPath31Token> &XPath31Tokens) = 0;
    virtual bool Find(TyXPath31Token XPath31Token) = 0;
    virtual bool Find(TyXPath31Token XPath31Token, int32_t &Where) = 0;
    virtual int32_t getCount() = 0;
    virtual TyXPath31Token getXPath31Tokens(int32_t Index) = 0;
};

class IyXPath31ParserExpectedTokenTypes : public virtual IyObject {
public:
    virtual void Expect(const std::vector<TyXPath31Token> &XPath31Tokens,
                        const std::vector<TyXPath31TokenType> &XPath31TokenTypes) = 0;
    virtual bool Find(TyXPath31Token XPath31Token, TyXPath31TokenType XPath31TokenType) = 0;
};

// A set of (token, token type) pairs that a part of the grammar can begin
// with, kept as bit masks so that declaring and testing cost little.
struct TyXPath31FirstSet {
    uint64_t Bits[2] = {0, 0};
    uint32_t Types[XPath31TokenCount] = {};
    bool Has(TyXPath31Token Token) const { return (Bits[int(Token) >> 6] >> (int(Token) & 63)) & 1; }
    int32_t Count() const;
};

// The sorted token set: a bit per token, read in ascending token order.
class CyXPath31ParserExpectedTokens final : public CyObject, public virtual IyXPath31ParserExpectedTokens {
public:
    void Expect(const std::vector<TyXPath31Token> &XPath31Tokens) override;
    bool Find(TyXPath31Token XPath31Token) override;
    bool Find(TyXPath31Token XPath31Token, int32_t &Where) override;
    int32_t getCount() override;
    TyXPath31Token getXPath31Tokens(int32_t Index) override;

    void ExpectSet(const TyXPath31FirstSet &Set) {
        _Bits[0] |= Set.Bits[0];
        _Bits[1] |= Set.Bits[1];
    }
    void ExpectOne(TyXPath31Token Token) { _Bits[int(Token) >> 6] |= uint64_t(1) << (int(Token) & 63); }
    void Clear() { _Bits[0] = _Bits[1] = 0; }

private:
    uint64_t _Bits[2] = {0, 0};
};

// The 117 by 23 matrix, one 32-bit row of type bits per token. Whole FIRST
// sets are declared by reference and read when asked, so declaring one costs
// no more than remembering it.
class CyXPath31ParserExpectedTokenTypes final : public CyObject, public virtual IyXPath31ParserExpectedTokenTypes {
public:
    void Expect(const std::vector<TyXPath31Token> &XPath31Tokens,
                const std::vector<TyXPath31TokenType> &XPath31TokenTypes) override;
    bool Find(TyXPath31Token XPath31Token, TyXPath31TokenType XPath31TokenType) override;

    // Set must live as long as this object (the parser's sets are constants).
    void ExpectSet(const TyXPath31FirstSet &Set) {
        if (_SetCount == MaxSets)
            Flatten();
        _Sets[_SetCount++] = &Set;
    }
    void ExpectOne(TyXPath31Token Token, TyXPath31TokenType Type) {
        _Rows[int(Token)] |= uint32_t(1) << int(Type);
        _Used[int(Token) >> 6] |= uint64_t(1) << (int(Token) & 63);
    }
    void Clear();

private:
    static constexpr int MaxSets = 48;
    void Flatten();

    uint32_t _Rows[XPath31TokenCount] = {};
    uint64_t _Used[2] = {0, 0};
    const TyXPath31FirstSet *_Sets[MaxSets];
    int _SetCount = 0;
};

class CyXPath31ParserListeners : public CyObject,
                                 public virtual IyXPath31ParserListener,
                                 public virtual IyXPath31ParserListenerFilter {
public:
    explicit CyXPath31ParserListeners(const std::vector<Ref<IyXPath31ParserListener>> &Listeners);

    void EnterRule(const QString &Rule, int32_t XPath31TokenIndex) override;
    void LeaveRule(const QString &Rule, int32_t XPath31TokenIndex) override;
    void Match(PyXPath31Step PreviousPreviousStep, PyXPath31Step PreviousStep, PyXPath31Step Step) override;
    // A rule that any of the listeners hears (a listener without a filter
    // hears all). Each listener is then told only of the rules it hears.
    bool HearsRule(TyXPath31ParserRule Rule) override;
    int32_t getCount() { return Listeners->getCount(); }

private:
    bool Hears(int32_t Listener, TyXPath31ParserRule Rule) const;

    Ref<IyFastObjectList<IyXPath31ParserListener>> Listeners;
    // Each listener's filter, or null for one that hears every rule; the
    // listeners themselves hold them.
    std::vector<IyXPath31ParserListenerFilter *> _Filters;
};

class IyXPath31Parser : public virtual IyObject {
public:
    virtual void Parse() = 0;
    virtual PyXPath31Step getPreviousPreviousXPath31Step() = 0;
    virtual PyXPath31Step getPreviousXPath31Step() = 0;
    virtual PyXPath31Step getCurrentXPath31Step() = 0;
    virtual TyXPath31Token getPreviousXPath31Token() = 0;
    virtual int32_t getPreviousXPath31TokenIndex() = 0;
    virtual QString getPreviousXPath31TokenText() = 0;
    virtual TyXPath31Token getCurrentXPath31Token() = 0;
    virtual int32_t getCurrentXPath31TokenIndex() = 0;
    virtual QString getCurrentXPath31TokenText() = 0;
    virtual Ref<IyXPath31ParserExpectedTokens> getXPath31ExpectedTokens() = 0;
    virtual Ref<IyXPath31ParserExpectedTokenTypes> getXPath31ExpectedTokenTypes() = 0;
    virtual TyXPath31Steps getXPath31Steps() = 0;
    virtual TyXPath31Step getXPath31ErrorStep() = 0;
    virtual TyXPath31Step getXPath31LastStepBeforeError() = 0;
};

// Deeper nesting than this raises a syntax error instead of exhausting the
// stack (brackets, predicates, arguments, nested if/for/let, types).
constexpr int32_t XPath31MaxNesting = 256;

// The rules a whole text is parsed by (Parse refuses every other rule with a
// QuintleException, the inner rules being reached only from these).
bool IsXPath31EntryRule(TyXPath31ParserRule Rule);
// The message of that refusal.
QString XPath31NoEntryRuleMessage();
// The message of a text that ends where the expression needs more.
QString XPath31UnexpectedEndMessage();

class CyXPath31Parser final : public CyObject, public virtual IyXPath31Parser {
public:
    // FromXML: the text is an XML attribute value or element text as typed, in
    // which "&lt;", "&quot;" and the like stand for their characters.
    CyXPath31Parser(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule,
                    const Ref<IyXPath31ParserListener> &Listener, bool FromXML = false);
    // The same with a listener whose type shows it takes rules as values: it
    // is known as one without asking the object (a cast across its virtual
    // bases costs as much as parsing a few tokens).
    template <class TyListener>
    requires std::derived_from<TyListener, IyXPath31ParserListener> &&
        std::derived_from<TyListener, IyXPath31ParserRuleListener>
        CyXPath31Parser(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule, const Ref<TyListener> &Listener,
                        bool FromXML = false)
        : CyXPath31Parser(XPath31, XPath31ParserRule, Ref<IyXPath31ParserListener>(Listener), Listener.get(), FromXML) {
    }

    void Parse() override;
    PyXPath31Step getPreviousPreviousXPath31Step() override { return XPath31Tokenizer->getPreviousPreviousStep(); }
    PyXPath31Step getPreviousXPath31Step() override { return XPath31Tokenizer->getPreviousStep(); }
    PyXPath31Step getCurrentXPath31Step() override { return XPath31Tokenizer->getCurrentStep(); }
    TyXPath31Token getPreviousXPath31Token() override { return getPreviousXPath31Step()->XPath31Token; }
    int32_t getPreviousXPath31TokenIndex() override { return getPreviousXPath31Step()->XPath31TokenIndex; }
    QString getPreviousXPath31TokenText() override { return getPreviousXPath31Step()->getXPath31TokenText(); }
    TyXPath31Token getCurrentXPath31Token() override { return getCurrentXPath31Step()->XPath31Token; }
    int32_t getCurrentXPath31TokenIndex() override { return getCurrentXPath31Step()->XPath31TokenIndex; }
    QString getCurrentXPath31TokenText() override { return getCurrentXPath31Step()->getXPath31TokenText(); }
    Ref<IyXPath31ParserExpectedTokens> getXPath31ExpectedTokens() override {
        FlushExpected();
        return XPath31ExpectedTokens;
    }
    Ref<IyXPath31ParserExpectedTokenTypes> getXPath31ExpectedTokenTypes() override {
        FlushExpected();
        return XPath31ExpectedTokenTypes;
    }
    TyXPath31Steps getXPath31Steps() override { return XPath31Tokenizer->getXPath31Steps(); }
    TyXPath31Step getXPath31ErrorStep() override;
    TyXPath31Step getXPath31LastStepBeforeError() override;
    // The 1-based token indexes of the union operators of the outermost
    // expression that stand outside the right operand of a comparison or a
    // range: a parse of "." followed by the text from any of them goes on
    // exactly as the parse of the whole text went on after it, so a long text
    // can be parsed again from one instead of from its head.
    const std::vector<int32_t> &getOuterUnionIndexes() const { return _OuterUnionIndexes; }
    // Whether the text ended where such a union operator could have stood.
    bool getEndsInOuterUnion() const { return _EndsInOuterUnion > 0; }

protected:
    // Declared with every rule the parser passes through, so kept inline.
    [[gnu::always_inline]] void Expect(const TyXPath31FirstSet &Set) { Declare(reinterpret_cast<uintptr_t>(&Set)); }
    [[gnu::always_inline]] void Expect(TyXPath31Token Token, TyXPath31TokenType Type) {
        Declare((uintptr_t(Token) << 9) | (uintptr_t(Type) << 1) | 1);
    }
    void Match(TyXPath31Token ExpectedXPath31Token, TyXPath31TokenType ExpectedXPath31TokenType,
               TyXPath31ParserRule Rule);
    [[noreturn]] void ERROR();

    // One operation per grammar rule.
    void ParamList();
    void Param();
    void FunctionBody();
    void EnclosedExpr();
    void Expr();
    void ExprSingle();
    void ForExpr();
    void SimpleForClause();
    void SimpleForBinding();
    void LetExpr();
    void SimpleLetClause();
    void SimpleLetBinding();
    void QuantifiedExpr();
    void IfExpr();
    void OrExpr();
    void AndExpr();
    void ComparisonExpr();
    void StringConcatExpr();
    void RangeExpr();
    void AdditiveExpr();
    void MultiplicativeExpr();
    void UnionExpr();
    void IntersectExceptExpr();
    void InstanceofExpr();
    void TreatExpr();
    void CastableExpr();
    void CastExpr();
    void ArrowExpr();
    void UnaryExpr();
    void ValueExpr();
    void GeneralComp();
    void ValueComp();
    void NodeComp();
    void SimpleMapExpr();
    void PathExpr();
    void RelativePathExpr();
    void StepExpr();
    void AxisStep();
    void ForwardStep();
    void ForwardAxis();
    void AbbrevForwardStep();
    void ReverseStep();
    void ReverseAxis();
    void AbbrevReverseStep();
    void NodeTest();
    void NameTest();
    void Wildcard();
    void PostfixExpr();
    void ArgumentList();
    void PredicateList();
    void Predicate();
    void Lookup();
    void KeySpecifier();
    void ArrowFunctionSpecifier();
    void PrimaryExpr();
    void Literal();
    void VarRef();
    void VarName();
    void ParenthesizedExpr();
    void ContextItemExpr();
    void FunctionCall();
    void Argument();
    void ArgumentPlaceholder();
    void FunctionItemExpr();
    void NamedFunctionRef();
    void InlineFunctionExpr();
    void MapConstructor();
    void MapConstructorEntry();
    void MapKeyExpr();
    void MapValueExpr();
    void ArrayConstructor();
    void SquareArrayConstructor();
    void CurlyArrayConstructor();
    void UnaryLookup();
    void SingleType();
    void TypeDeclaration();
    void SequenceType();
    void OccurrenceIndicator();
    void ItemType();
    void AtomicOrUnionType();
    void KindTest();
    void AnyKindTest();
    void DocumentTest();
    void TextTest();
    void CommentTest();
    void NamespaceNodeTest();
    void PITest();
    void AttributeTest();
    void AttribNameOrWildcard();
    void SchemaAttributeTest();
    void AttributeDeclaration();
    void ElementTest();
    void ElementNameOrWildcard();
    void SchemaElementTest();
    void ElementDeclaration();
    void AttributeName();
    void ElementName();
    void SimpleTypeName();
    void TypeName();
    void FunctionTest();
    void AnyFunctionTest();
    void TypedFunctionTest();
    void MapTest();
    void AnyMapTest();
    void TypedMapTest();
    void ArrayTest();
    void AnyArrayTest();
    void TypedArrayTest();
    void ParenthesizedItemType();
    void Pattern30();
    void PredicatePattern();
    void UnionExprP();
    void IntersectExceptExprP();
    void PathExprP();
    void RootedPath();
    void FunctionCallP();
    void OuterFunctionName();
    void ArgumentListP();
    void ArgumentP();
    void RelativePathExprP();
    void StepExprP();
    void PostfixExprP();
    void ParenthesizedExprP();
    void AxisStepP();
    void ForwardStepP();
    void ForwardAxisP();
    void AVT();

private:
    // RuleListener: the listener as a rule listener when its type says so,
    // else null and the listener is asked.
    CyXPath31Parser(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule,
                    const Ref<IyXPath31ParserListener> &Listener, IyXPath31ParserRuleListener *RuleListener,
                    bool FromXML);

    [[gnu::always_inline]] TyXPath31Token Current() { return _Current->XPath31Token; }
    [[gnu::always_inline]] bool Is(TyXPath31Token Token) { return Current() == Token; }
    [[gnu::always_inline]] bool In(const TyXPath31FirstSet &Set) { return Set.Has(Current()); }
    // A terminal of a production: declared, then matched.
    [[gnu::always_inline]] void Term(TyXPath31Token Token, TyXPath31TokenType Type, TyXPath31ParserRule Rule) {
        Expect(Token, Type);
        Match(Token, Type, Rule);
    }
    // Whether the listener was told of entering the rule, which its leaving
    // then follows.
    [[gnu::always_inline]] bool Enter(TyXPath31ParserRule Rule) {
        const bool heard = Heard(Rule);
        if (heard)
            NotifyEnter(Rule);
        return heard;
    }
    [[gnu::always_inline]] void Leave(TyXPath31ParserRule Rule, bool Heard) {
        if (Heard)
            NotifyLeave(Rule);
    }
    void NotifyEnter(TyXPath31ParserRule Rule);
    void NotifyLeave(TyXPath31ParserRule Rule);
    [[gnu::always_inline]] bool EnterNested(TyXPath31ParserRule Rule) {
        // Every recursion of the grammar passes through ExprSingle, ItemType
        // or UnionExprP; the outermost one is level 0.
        if (++_Nesting > XPath31MaxNesting + 1)
            NestedTooDeeply();
        return Enter(Rule);
    }
    [[gnu::always_inline]] void LeaveNested(TyXPath31ParserRule Rule, bool Heard) {
        Leave(Rule, Heard);
        --_Nesting;
    }
    [[noreturn]] static void NestedTooDeeply();
    // Caller has checked _NotifyMatches.
    void NotifyMatch();
    int32_t FindErrorStep();
    // Most declarations are never read (only those after the last consumed
    // token are), so they are only noted, and put into the two sets when the
    // sets are asked for or the notes run out.
    [[gnu::always_inline]] void Declare(uintptr_t Declaration) {
        if (_DeclaredCount == MaxDeclared)
            FlushExpected();
        _Declared[_DeclaredCount++] = Declaration;
    }
    void FlushExpected();
    void ForgetExpected();
    // The rules from OrExpr in to SimpleMapExpr in one operation, levels
    // Outer (0 = OrExpr) and inward, for a listener that hears none of them.
    // Each level declares, matches and recurses exactly as its rule's own
    // operation would.
    void OperatorChain(int Outer);

    [[gnu::always_inline]] bool Heard(TyXPath31ParserRule Rule) const {
        return (_HeardRules[int(Rule) >> 6] >> (int(Rule) & 63)) & 1;
    }

    // Null when no listener was given: notifying nobody is skipped.
    Ref<IyXPath31ParserListener> Listener;
    // The listener's rule-value form, if it has one; the listener holds it.
    IyXPath31ParserRuleListener *_RuleListener = nullptr;
    bool _Notify;
    // No listener hears a rule of the operator chain (see OperatorChain).
    bool _Chain = true;
    // The rules the listener hears, a bit per rule (none without a listener).
    uint64_t _Heard[2] = {0, 0};
    // _Heard, or the rule-value listener's own set, which may grow.
    const uint64_t *_HeardRules = _Heard;
    // The listener is told of every match.
    bool _NotifyMatches = false;
    const struct TyXPath31Firsts *_F;
    int32_t XPath31ErrorStep = -1;
    // Made when first filled; they hold the declarations noted before the
    // last flush, _Declared those after it.
    Ref<CyXPath31ParserExpectedTokens> XPath31ExpectedTokens;
    Ref<CyXPath31ParserExpectedTokenTypes> XPath31ExpectedTokenTypes;
    bool _Flushed = false;
    // A FIRST set by address (sets are aligned, so the low bit is 0), or a
    // single token and type as (token << 9) | (type << 1) | 1.
    static constexpr int MaxDeclared = 128;
    int32_t _DeclaredCount = 0;
    uintptr_t _Declared[MaxDeclared];
    TyXPath31ParserRule XPath31ParserRule;
    Ref<CyXPath31Tokenizer> XPath31Tokenizer;
    int32_t _Nesting = 0;
    // Right operands of a comparison or a range being parsed: neither
    // operator may follow again, so a union operator inside one is no place
    // to begin again.
    int32_t _RightOperands = 0;
    std::vector<int32_t> _OuterUnionIndexes;
    // Unknown (-1) until a union loop first meets the end.
    int8_t _EndsInOuterUnion = -1;
    // The tokenizer's current step, taken again after every consumed token.
    PyXPath31Step _Current;
};
