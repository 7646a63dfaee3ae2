/*
 * Decides, from the token just consumed and the rule that consumed it, which role a following name
 * may play. Lists of context texts are joined into five string sets, and these are turned once
 * into bit sets indexed by a number made of token and rule, so a test while parsing is one bit
 * read. The same number converts to and from a text such as "X_Comma[Expr]". Every table is built
 * on first use, then neither changed nor freed.
 */
#include "XPath31/XPath31TokenizerFollowers_y.h"

#include "XPath31/XPath31ParserRules_y.h"
#include "XPath31/XPath31Tokens_y.h"

#include <QHash>

#include <bitset>

namespace {
// Contexts after which an operand begins, so a name there is a name even if it spells an operator:
// in "div div div" the first follows X_BOF[Expr] and the third X_Div[MultiplicativeExpr], both
// listed, while the second follows an operand and becomes the operator. Three of the five sets
// start from this list.
const char *const Core[] = {
    "X_And[AndExpr]",
    "X_Asterisk[MultiplicativeExpr]",
    "X_BOF[Expr]",
    "X_Bang[SimpleMapExpr]",
    "X_ColonEqual[SimpleLetBinding]",
    "X_Colon[MapConstructorEntry]",
    "X_Comma[ArgumentList]",
    "X_Comma[Expr]",
    "X_Comma[MapConstructor]",
    "X_Comma[SquareArrayConstructor]",
    "X_Div[MultiplicativeExpr]",
    "X_Else[IfExpr]",
    "X_Equal[GeneralComp]",
    "X_Except[IntersectExceptExpr]",
    "X_FortranEq[ValueComp]",
    "X_FortranGe[ValueComp]",
    "X_FortranGt[ValueComp]",
    "X_FortranLe[ValueComp]",
    "X_FortranLt[ValueComp]",
    "X_FortranNe[ValueComp]",
    "X_GtEqual[GeneralComp]",
    "X_GtGt[NodeComp]",
    "X_Gt[GeneralComp]",
    "X_IDiv[MultiplicativeExpr]",
    "X_In[QuantifiedExpr]",
    "X_In[SimpleForBinding]",
    "X_Intersect[IntersectExceptExpr]",
    "X_Is[NodeComp]",
    "X_LCurlyBracket[AVT]",
    "X_LCurlyBracket[EnclosedExpr]",
    "X_LCurlyBracket[MapConstructor]",
    "X_LParenthesis[ArgumentList]",
    "X_LParenthesis[IfExpr]",
    "X_LParenthesis[ParenthesizedExpr]",
    "X_LSquareBracket[Predicate]",
    "X_LSquareBracket[SquareArrayConstructor]",
    "X_LtEqual[GeneralComp]",
    "X_LtLt[NodeComp]",
    "X_Lt[GeneralComp]",
    "X_Minus[AdditiveExpr]",
    "X_Minus[UnaryExpr]",
    "X_Mod[MultiplicativeExpr]",
    "X_NotEqual[GeneralComp]",
    "X_Or[OrExpr]",
    "X_Plus[AdditiveExpr]",
    "X_Plus[UnaryExpr]",
    "X_Return[ForExpr]",
    "X_Return[LetExpr]",
    "X_Satisfies[QuantifiedExpr]",
    "X_SlashSlash[PathExpr]",
    "X_SlashSlash[RelativePathExpr]",
    "X_Slash[PathExpr]",
    "X_Slash[RelativePathExpr]",
    "X_Then[IfExpr]",
    "X_To[RangeExpr]",
    "X_Union[UnionExpr]",
    "X_VBarVBar[StringConcatExpr]",
    "X_VBar[UnionExpr]",
};
// Contexts where a name before "(" is a call but a name before "#" is no function reference. Each
// also stands in EQNameExtra, so that a plain name is accepted there too.
const char *const FunctionCallExtra[] = {
    "X_BOF[Pattern30]",
    "X_BOF[UnionExprP]",
    "X_Except[IntersectExceptExprP]",
    "X_Intersect[IntersectExceptExprP]",
    "X_LParenthesis[ParenthesizedExprP]",
    "X_Union[UnionExprP]",
    "X_VBar[UnionExprP]",
};
// Mostly places for names of types and nodes, as after "as", "of", "@" and "::", where a name
// before "(" is not taken as a function call.
const char *const EQNameExtra[] = {
    "X_As[CastExpr]",
    "X_As[CastableExpr]",
    "X_As[InlineFunctionExpr]",
    "X_As[TreatExpr]",
    "X_As[TypeDeclaration]",
    "X_As[TypedFunctionTest]",
    "X_At[AbbrevForwardStep]",
    "X_BOF[ItemType]",
    "X_BOF[Pattern30]",
    "X_BOF[SequenceType]",
    "X_BOF[UnionExprP]",
    "X_ColonColon[ForwardAxisP]",
    "X_ColonColon[ForwardAxis]",
    "X_ColonColon[ReverseAxis]",
    "X_Comma[AttributeTest]",
    "X_Comma[ElementTest]",
    "X_Comma[TypedFunctionTest]",
    "X_Comma[TypedMapTest]",
    "X_Except[IntersectExceptExprP]",
    "X_Intersect[IntersectExceptExprP]",
    "X_LParenthesis[AttributeTest]",
    "X_LParenthesis[ElementTest]",
    "X_LParenthesis[ParenthesizedExprP]",
    "X_LParenthesis[ParenthesizedItemType]",
    "X_LParenthesis[SchemaAttributeTest]",
    "X_LParenthesis[SchemaElementTest]",
    "X_LParenthesis[TypedArrayTest]",
    "X_LParenthesis[TypedFunctionTest]",
    "X_LParenthesis[TypedMapTest]",
    "X_Of[InstanceofExpr]",
    "X_SlashSlash[PathExprP]",
    "X_SlashSlash[RelativePathExprP]",
    "X_SlashSlash[RootedPath]",
    "X_Slash[PathExprP]",
    "X_Slash[RelativePathExprP]",
    "X_Slash[RootedPath]",
    "X_Union[UnionExprP]",
    "X_VBar[UnionExprP]",
};
// Contexts that expect an item type. "function(" is a typed function test after
// X_Of[InstanceofExpr], but an inline function after a context missing here, such as
// X_Comma[ArgumentList].
const char *const TypedFunctionTest[] = {
    "X_As[InlineFunctionExpr]",
    "X_As[TreatExpr]",
    "X_As[TypeDeclaration]",
    "X_As[TypedFunctionTest]",
    "X_BOF[ItemType]",
    "X_BOF[SequenceType]",
    "X_Comma[TypedFunctionTest]",
    "X_Comma[TypedMapTest]",
    "X_LParenthesis[ParenthesizedItemType]",
    "X_LParenthesis[TypedArrayTest]",
    "X_LParenthesis[TypedFunctionTest]",
    "X_Of[InstanceofExpr]",
};
// After these an NCName stays a name, so the key in "?div" does not become the operator.
const char *const NCName[] = {
    "X_LParenthesis[PITest]",
    "X_QMark[Lookup]",
    "X_QMark[UnaryLookup]",
};

struct TyFollowers {
    Ref<IyFastStringDictionary> NamedFunctionRef, FunctionCall, EQName, TypedFunctionTest, NCName;
};

template <std::size_t N> void Add(const Ref<IyFastStringDictionary> &Set, const char *const (&Items)[N]) {
    for (const char *item : Items)
        Set->Insert(QString::fromLatin1(item));
}

const TyFollowers &Followers() {
    // Kept for the life of the process: tokenizers on any thread read them
    // until the very end, so they are never released by a static destructor.
    static const TyFollowers *const Made = [] {
        auto *f = new TyFollowers;
        f->NamedFunctionRef = New<CyFastStringDictionary>();
        Add(f->NamedFunctionRef, Core);
        f->FunctionCall = New<CyFastStringDictionary>();
        Add(f->FunctionCall, Core);
        Add(f->FunctionCall, FunctionCallExtra);
        f->EQName = New<CyFastStringDictionary>();
        Add(f->EQName, Core);
        Add(f->EQName, EQNameExtra);
        f->TypedFunctionTest = New<CyFastStringDictionary>();
        Add(f->TypedFunctionTest, TypedFunctionTest);
        f->NCName = New<CyFastStringDictionary>();
        Add(f->NCName, NCName);
        return f;
    }();
    return *Made;
}
} // namespace

// Hands out the shared set itself, as the four getters below do. Callers must not insert into it:
// other threads read it without a lock, and the bit sets, filled once, would not see the addition.
Ref<IyFastStringDictionary> NamedFunctionRefFollowers() { return Followers().NamedFunctionRef; }
Ref<IyFastStringDictionary> FunctionCallFollowers() { return Followers().FunctionCall; }
Ref<IyFastStringDictionary> EQNameFollowers() { return Followers().EQName; }
Ref<IyFastStringDictionary> TypedFunctionTestFollowers() { return Followers().TypedFunctionTest; }
Ref<IyFastStringDictionary> NCNameFollowers() { return Followers().NCName; }

namespace {
// One number for each pair of token and rule: with 128 rules, token 3 and rule 5 give 3 * 128 + 5
// = 389.
constexpr int32_t KeyCount = XPath31TokenCount * XPath31ParserRuleCount;

// Indexed by the value of TyXPath31FollowerSet, so the sets must be filled in that enum's order.
struct TyFollowerBits {
    std::bitset<KeyCount> Sets[5];
};

// The token and rule names by their texts, to read a context's key.
struct TyContextNames {
    QHash<QString, int32_t> Tokens, Rules;
};

const TyContextNames &ContextNames() {
    static const TyContextNames *const Made = [] {
        auto *names = new TyContextNames;
        for (int32_t t = 0; t < XPath31TokenCount; ++t)
            names->Tokens.insert(XPath31TokenName(TyXPath31Token(t)), t);
        for (int32_t r = 0; r < XPath31ParserRuleCount; ++r)
            names->Rules.insert(XPath31ParserRuleName(TyXPath31ParserRule(r)), r);
        return names;
    }();
    return *Made;
}

const TyFollowerBits &FollowerBits() {
    static const TyFollowerBits *const Made = [] {
        auto *bits = new TyFollowerBits;
        const Ref<IyFastStringDictionary> sets[5] = {NamedFunctionRefFollowers(), FunctionCallFollowers(),
                                                     EQNameFollowers(), TypedFunctionTestFollowers(),
                                                     NCNameFollowers()};
        for (int s = 0; s < 5; ++s)
            for (int32_t i = 0; i < sets[s]->getCount(); ++i) {
                const int32_t key = XPath31RuleContextKey(sets[s]->getValues(i));
                // A text that names no known token and rule is dropped without notice; a misspelt
                // list entry would stay in the string set but never match here.
                if (key >= 0)
                    bits->Sets[s].set(size_t(key));
            }
        return bits;
    }();
    return *Made;
}

// The texts of all keys, made when one is first asked for (parsing asks for
// none).
struct TyContextTexts {
    QString Texts[KeyCount];
};

const TyContextTexts &ContextTexts() {
    static const TyContextTexts *const Made = [] {
        auto *c = new TyContextTexts;
        for (int32_t t = 0; t < XPath31TokenCount; ++t) {
            const QString token = XPath31TokenName(TyXPath31Token(t)) + u'[';
            // Must use the formula and the spelling that XPath31RuleContextKey reads, so that a
            // key's text gives the same key back.
            for (int32_t r = 0; r < XPath31ParserRuleCount; ++r)
                c->Texts[t * XPath31ParserRuleCount + r] = token + XPath31ParserRuleName(TyXPath31ParserRule(r)) + u']';
        }
        return c;
    }();
    return *Made;
}
} // namespace

bool IsXPath31Follower(TyXPath31FollowerSet Set, int32_t ContextKey) {
    // The range test comes first because bitset::test throws beyond its size; -1, the key of no
    // context, is in no set.
    return ContextKey >= 0 && ContextKey < KeyCount && FollowerBits().Sets[int(Set)].test(size_t(ContextKey));
}

int32_t XPath31RuleContextKey(const QString &RuleContext) {
    const qsizetype open = RuleContext.indexOf(u'[');
    if (open < 0 || !RuleContext.endsWith(u']'))
        return -1;
    const TyContextNames &names = ContextNames();
    const int32_t t = names.Tokens.value(RuleContext.left(open), -1);
    // "X_Comma[Expr]" has 13 characters and its bracket at 7: left(7) gives "X_Comma" and mid(8,
    // 4) gives "Expr".
    const int32_t r = names.Rules.value(RuleContext.mid(open + 1, RuleContext.size() - open - 2), -1);
    return t >= 0 && r >= 0 ? t * XPath31ParserRuleCount + r : -1;
}

const QString &XPath31RuleContextText(int32_t ContextKey) {
    // Gives the returned reference something lasting to bind to when the key is out of range.
    static const QString None;
    return ContextKey >= 0 && ContextKey < KeyCount ? ContextTexts().Texts[ContextKey] : None;
}
