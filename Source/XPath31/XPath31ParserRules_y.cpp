/*
 * Maps each grammar rule to its name and back. Names() builds, on first use, one buffer that holds
 * the names end to end, with a string view and a start mark for each of them; the two name getters
 * hand out those views. XPath31ParserRuleOfName first looks at where a name's characters lie and
 * compares texts when that gives no answer. The tables do not change once built, so callers share
 * them.
 */
#include "XPath31/XPath31ParserRules_y.h"

#include <cstring>
#include <vector>

namespace {
// Indexed by the value of TyXPath31ParserRule, so the order has to follow the enumeration: entry
// 4, "Expr", belongs to xprExpr. A missing entry would still compile and leave a null pointer at
// the end.
const char *const RuleNames[XPath31ParserRuleCount] = {
    "ParamList",
    "Param",
    "FunctionBody",
    "EnclosedExpr",
    "Expr",
    "ExprSingle",
    "ForExpr",
    "SimpleForClause",
    "SimpleForBinding",
    "LetExpr",
    "SimpleLetClause",
    "SimpleLetBinding",
    "QuantifiedExpr",
    "IfExpr",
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
    "GeneralComp",
    "ValueComp",
    "NodeComp",
    "SimpleMapExpr",
    "PathExpr",
    "RelativePathExpr",
    "StepExpr",
    "AxisStep",
    "ForwardStep",
    "ForwardAxis",
    "AbbrevForwardStep",
    "ReverseStep",
    "ReverseAxis",
    "AbbrevReverseStep",
    "NodeTest",
    "NameTest",
    "Wildcard",
    "PostfixExpr",
    "ArgumentList",
    "PredicateList",
    "Predicate",
    "Lookup",
    "KeySpecifier",
    "ArrowFunctionSpecifier",
    "PrimaryExpr",
    "Literal",
    "VarRef",
    "VarName",
    "ParenthesizedExpr",
    "ContextItemExpr",
    "FunctionCall",
    "Argument",
    "ArgumentPlaceholder",
    "FunctionItemExpr",
    "NamedFunctionRef",
    "InlineFunctionExpr",
    "MapConstructor",
    "MapConstructorEntry",
    "MapKeyExpr",
    "MapValueExpr",
    "ArrayConstructor",
    "SquareArrayConstructor",
    "CurlyArrayConstructor",
    "UnaryLookup",
    "SingleType",
    "TypeDeclaration",
    "SequenceType",
    "OccurrenceIndicator",
    "ItemType",
    "AtomicOrUnionType",
    "KindTest",
    "AnyKindTest",
    "DocumentTest",
    "TextTest",
    "CommentTest",
    "NamespaceNodeTest",
    "PITest",
    "AttributeTest",
    "AttribNameOrWildcard",
    "SchemaAttributeTest",
    "AttributeDeclaration",
    "ElementTest",
    "ElementNameOrWildcard",
    "SchemaElementTest",
    "ElementDeclaration",
    "AttributeName",
    "ElementName",
    "SimpleTypeName",
    "TypeName",
    "FunctionTest",
    "AnyFunctionTest",
    "TypedFunctionTest",
    "MapTest",
    "AnyMapTest",
    "TypedMapTest",
    "ArrayTest",
    "AnyArrayTest",
    "TypedArrayTest",
    "ParenthesizedItemType",
    "Pattern30",
    "PredicatePattern",
    "UnionExprP",
    "IntersectExceptExprP",
    "PathExprP",
    "RootedPath",
    "FunctionCallP",
    "OuterFunctionName",
    "ArgumentListP",
    "ArgumentP",
    "RelativePathExprP",
    "StepExprP",
    "PostfixExprP",
    "ParenthesizedExprP",
    "AxisStepP",
    "ForwardStepP",
    "ForwardAxisP",
    "AVT",
    "ERROR",
};
} // namespace

namespace {
// Made once: the parser passes these names with every rule it enters. All
// names lie in one buffer, so a name handed out here is told by where its
// characters are, without comparing them.
struct TyRuleNames {
    QString Buffer;
    // Views without characters of their own: they point into Buffer, which must not change once
    // they exist.
    QString Names[XPath31ParserRuleCount];
    // For each character of the buffer: the rule whose name starts there, or
    // xprERROR's value plus one.
    std::vector<uint8_t> RuleAt;
};

// 128, one above the highest rule value, still fits a uint8_t.
constexpr uint8_t NoRule = uint8_t(XPath31ParserRuleCount);

const TyRuleNames &Names() {
    // Made on the first call, which C++ guards against concurrent callers, and never deleted, so
    // the views stay valid until the process ends.
    static const TyRuleNames *const Made = [] {
        auto *n = new TyRuleNames;
        qsizetype offsets[XPath31ParserRuleCount];
        // Offsets and not pointers, because appending can move the buffer; the views are taken in
        // the second loop, when it no longer grows. ParamList starts at 0, Param at 9,
        // FunctionBody at 14.
        for (int32_t i = 0; i < XPath31ParserRuleCount; ++i) {
            offsets[i] = n->Buffer.size();
            n->Buffer += QLatin1String(RuleNames[i]);
        }
        n->RuleAt.assign(size_t(n->Buffer.size()), NoRule);
        for (int32_t i = 0; i < XPath31ParserRuleCount; ++i) {
            const qsizetype length = qsizetype(std::strlen(RuleNames[i]));
            n->Names[i] = QString::fromRawData(n->Buffer.constData() + offsets[i], length);
            n->RuleAt[size_t(offsets[i])] = uint8_t(i);
        }
        return n;
    }();
    return *Made;
}
} // namespace

// The copy still points at the shared characters, so XPath31ParserRuleOfName can know it by
// address.
QString XPath31ParserRuleName(TyXPath31ParserRule Rule) { return Names().Names[int32_t(Rule)]; }

const QString &XPath31ParserRuleNameRef(TyXPath31ParserRule Rule) { return Names().Names[int32_t(Rule)]; }

TyXPath31ParserRule XPath31ParserRuleOfName(const QString &Name) {
    const TyRuleNames &n = Names();
    const auto start = reinterpret_cast<uintptr_t>(n.Buffer.constData());
    const auto at = reinterpret_cast<uintptr_t>(Name.constData());
    if (at >= start && at < start + uintptr_t(n.Buffer.size()) * sizeof(QChar)) {
        const uint8_t rule = n.RuleAt[(at - start) / sizeof(QChar)];
        // The length tells a whole name from a slice of one. The first five characters of
        // "ParamList" start at offset 0 but are shorter than that name, so they go on to the
        // comparison and give xprParam.
        if (rule != NoRule && n.Names[rule].size() == Name.size())
            return TyXPath31ParserRule(rule);
    }
    // A name made elsewhere: compared.
    for (int32_t i = 0; i < XPath31ParserRuleCount; ++i)
        if (n.Names[i] == Name)
            return TyXPath31ParserRule(i);
    return TyXPath31ParserRule::xprERROR;
}
