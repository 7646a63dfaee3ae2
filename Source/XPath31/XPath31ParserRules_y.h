/*
 * Numbers the grammar rules from 0 to 127 and declares the conversions between a rule and its
 * name. The parser passes a value on when it enters, leaves or matches within a rule; listeners
 * that work with text get the name and can turn it back into the value. The values serve as array
 * indexes, as bit numbers and as one part of a combined key, so they must stay without gaps.
 */
#pragma once
// The grammar rules of XPath 3.1 with the XSLT 3.0 pattern rules, the
// template rule and a value for "no rule". Other units index arrays by these
// values and build texts from their names: keep order and letters.

#include <QString>

#include <cstdint>

// The 128 values fill two 64-bit words exactly: the parser notes a heard rule r in bit r & 63 of
// word r >> 6, so rule 70 is bit 6 of word 1. A rule added in the middle shifts the later ones,
// and the table of names has to shift with them.
enum class TyXPath31ParserRule : uint8_t {
    xprParamList,              // 0
    xprParam,                  // 1
    xprFunctionBody,           // 2
    xprEnclosedExpr,           // 3
    // One of six values that Parse accepts as a start, with xprSequenceType, xprItemType,
    // xprPattern30, xprUnionExprP and xprAVT; it throws for the others.
    xprExpr,                   // 4
    xprExprSingle,             // 5
    xprForExpr,                // 6
    xprSimpleForClause,        // 7
    xprSimpleForBinding,       // 8
    xprLetExpr,                // 9
    xprSimpleLetClause,        // 10
    xprSimpleLetBinding,       // 11
    xprQuantifiedExpr,         // 12
    xprIfExpr,                 // 13
    xprOrExpr,                 // 14
    xprAndExpr,                // 15
    xprComparisonExpr,         // 16
    xprStringConcatExpr,       // 17
    xprRangeExpr,              // 18
    xprAdditiveExpr,           // 19
    xprMultiplicativeExpr,     // 20
    xprUnionExpr,              // 21
    xprIntersectExceptExpr,    // 22
    xprInstanceofExpr,         // 23
    xprTreatExpr,              // 24
    xprCastableExpr,           // 25
    xprCastExpr,               // 26
    xprArrowExpr,              // 27
    xprUnaryExpr,              // 28
    xprValueExpr,              // 29
    xprGeneralComp,            // 30
    xprValueComp,              // 31
    xprNodeComp,               // 32
    xprSimpleMapExpr,          // 33
    xprPathExpr,               // 34
    xprRelativePathExpr,       // 35
    xprStepExpr,               // 36
    xprAxisStep,               // 37
    xprForwardStep,            // 38
    xprForwardAxis,            // 39
    xprAbbrevForwardStep,      // 40
    xprReverseStep,            // 41
    xprReverseAxis,            // 42
    xprAbbrevReverseStep,      // 43
    xprNodeTest,               // 44
    xprNameTest,               // 45
    xprWildcard,               // 46
    xprPostfixExpr,            // 47
    xprArgumentList,           // 48
    xprPredicateList,          // 49
    xprPredicate,              // 50
    xprLookup,                 // 51
    xprKeySpecifier,           // 52
    xprArrowFunctionSpecifier, // 53
    xprPrimaryExpr,            // 54
    xprLiteral,                // 55
    xprVarRef,                 // 56
    xprVarName,                // 57
    xprParenthesizedExpr,      // 58
    xprContextItemExpr,        // 59
    xprFunctionCall,           // 60
    xprArgument,               // 61
    xprArgumentPlaceholder,    // 62
    xprFunctionItemExpr,       // 63
    xprNamedFunctionRef,       // 64
    xprInlineFunctionExpr,     // 65
    xprMapConstructor,         // 66
    xprMapConstructorEntry,    // 67
    xprMapKeyExpr,             // 68
    xprMapValueExpr,           // 69
    xprArrayConstructor,       // 70
    xprSquareArrayConstructor, // 71
    xprCurlyArrayConstructor,  // 72
    xprUnaryLookup,            // 73
    xprSingleType,             // 74
    xprTypeDeclaration,        // 75
    xprSequenceType,           // 76
    xprOccurrenceIndicator,    // 77
    xprItemType,               // 78
    xprAtomicOrUnionType,      // 79
    xprKindTest,               // 80
    xprAnyKindTest,            // 81
    xprDocumentTest,           // 82
    xprTextTest,               // 83
    xprCommentTest,            // 84
    xprNamespaceNodeTest,      // 85
    xprPITest,                 // 86
    xprAttributeTest,          // 87
    xprAttribNameOrWildcard,   // 88
    xprSchemaAttributeTest,    // 89
    xprAttributeDeclaration,   // 90
    xprElementTest,            // 91
    xprElementNameOrWildcard,  // 92
    xprSchemaElementTest,      // 93
    xprElementDeclaration,     // 94
    xprAttributeName,          // 95
    xprElementName,            // 96
    xprSimpleTypeName,         // 97
    xprTypeName,               // 98
    xprFunctionTest,           // 99
    xprAnyFunctionTest,        // 100
    xprTypedFunctionTest,      // 101
    xprMapTest,                // 102
    xprAnyMapTest,             // 103
    xprTypedMapTest,           // 104
    xprArrayTest,              // 105
    xprAnyArrayTest,           // 106
    xprTypedArrayTest,         // 107
    xprParenthesizedItemType,  // 108
    // From here to xprForwardAxisP come the rules for patterns. A rule ending in P is the
    // pattern's own form of an expression rule, and both can occur in one parse, since predicates
    // in patterns hold full expressions.
    xprPattern30,              // 109
    xprPredicatePattern,       // 110
    xprUnionExprP,             // 111
    xprIntersectExceptExprP,   // 112
    xprPathExprP,              // 113
    xprRootedPath,             // 114
    xprFunctionCallP,          // 115
    xprOuterFunctionName,      // 116
    xprArgumentListP,          // 117
    xprArgumentP,              // 118
    xprRelativePathExprP,      // 119
    xprStepExprP,              // 120
    xprPostfixExprP,           // 121
    xprParenthesizedExprP,     // 122
    xprAxisStepP,              // 123
    xprForwardStepP,           // 124
    xprForwardAxisP,           // 125
    xprAVT,                    // 126
    // Serves twice: as the answer for a name that is no rule, and as the parser's value for the
    // parse as a whole. It has to stay last, so that the count is its value plus one.
    xprERROR,                  // 127
};

// The parser also multiplies by it: token number times 128 plus rule gives one integer per pair,
// so token 5 in rule 4 gives 644. If the count were below the number of rules, two pairs could
// share a key.
constexpr int32_t XPath31ParserRuleCount = 128;

// The enumeration name without its "xpr" prefix ("Expr", "AVT", "ERROR").
QString XPath31ParserRuleName(TyXPath31ParserRule Rule);
// The same name, kept for the life of the process.
const QString &XPath31ParserRuleNameRef(TyXPath31ParserRule Rule);
// The rule a name names: xprERROR for a name that is none ("Parse"). A name
// this unit handed out is known without comparing its characters.
TyXPath31ParserRule XPath31ParserRuleOfName(const QString &Name);
