/*
 * Defines the token values that scanner, tokenizer and tooltips share, and the lookups from a
 * token to its name and fixed text. A value is also an array index, so the enumeration, its count
 * and the tables behind the lookups form one unit. One spelling can have several tokens, the ALT
 * forms, which tell its uses apart; which of them applies depends on the surrounding tokens and
 * not on the characters.
 */
#pragma once
// The tokens of XPath 3.1: names, keywords, literals, punctuation and the
// special tokens of the tokenizer. Order and letters are fixed.

#include <QString>

#include <cstdint>

// The values run from 0 without gaps because they index arrays of XPath31TokenCount entries. They
// are also the high part of a step's rule context key, token * XPath31ParserRuleCount + rule, so
// moving an enumerator changes the keys too. The one-byte type leaves room for values up to 255.
enum class TyXPath31Token : uint8_t {
    X_AsteriskColonNCName,      // 0
    X_BracedURILiteralAsterisk, // 1
    // Used for name tests and for type names alike; the step's TyXPath31TokenType tells which, and
    // the tooltips test both together.
    X_EQName,                   // 2
    // The name in a variable reference, without the dollar sign, which is the separate token
    // X_Dollar.
    X_EQName_ALT_1,             // 3
    // A function name after the arrow operator; the tooltips look it up in the catalogue of arrow
    // functions.
    X_EQName_ALT_2,             // 4
    // A function name in an ordinary call.
    X_EQName_ALT_3,             // 5
    X_EQName_ALT_4,             // 6
    X_NCName,                   // 7
    X_NCNameColonAsterisk,      // 8
    X_Ancestor,                 // 9
    X_AncestorOrSelf,           // 10
    X_And,                      // 11
    // The three forms of "array": the constructor array{}, the typed test array($x) on
    // X_Array_ALT_2 and the test for any array, array(*), on X_Array_ALT_3. The map tokens follow
    // the same pattern.
    X_Array_ALT_1,              // 12
    X_Array_ALT_2,              // 13
    X_Array_ALT_3,              // 14
    X_As,                       // 15
    // The node test attribute(), while X_Attribute_ALT_2 is the axis attribute::.
    X_Attribute_ALT_1,          // 16
    X_Attribute_ALT_2,          // 17
    X_Cast,                     // 18
    X_Castable,                 // 19
    X_Child,                    // 20
    X_Comment,                  // 21
    X_Descendant,               // 22
    X_DescendantOrSelf,         // 23
    X_Div,                      // 24
    X_DocumentNode,             // 25
    X_Element,                  // 26
    X_Else,                     // 27
    X_EmptySequence,            // 28
    X_Every,                    // 29
    X_Except,                   // 30
    X_Following,                // 31
    X_FollowingSibling,         // 32
    X_For,                      // 33
    // The value comparison "eq". The general comparison "=" is X_Equal, and the other five
    // comparisons are split in the same way.
    X_FortranEq,                // 34
    X_FortranGe,                // 35
    X_FortranGt,                // 36
    X_FortranLe,                // 37
    X_FortranLt,                // 38
    X_FortranNe,                // 39
    // The inline function, as opposed to the typed test function() as ... on X_Function_ALT_2 and
    // the test function(*) on X_Function_ALT_3.
    X_Function_ALT_1,           // 40
    X_Function_ALT_2,           // 41
    X_Function_ALT_3,           // 42
    X_IDiv,                     // 43
    X_If,                       // 44
    X_In,                       // 45
    X_Instance,                 // 46
    X_Intersect,                // 47
    X_Is,                       // 48
    X_Item,                     // 49
    X_Let,                      // 50
    X_Map_ALT_1,                // 51
    X_Map_ALT_2,                // 52
    X_Map_ALT_3,                // 53
    X_Mod,                      // 54
    X_Namespace,                // 55
    X_NamespaceNode,            // 56
    X_Node,                     // 57
    X_Of,                       // 58
    X_Or,                       // 59
    X_Parent,                   // 60
    X_Preceding,                // 61
    X_PrecedingSibling,         // 62
    X_ProcessingInstruction,    // 63
    X_Return,                   // 64
    X_Satisfies,                // 65
    X_SchemaAttribute,          // 66
    X_SchemaElement,            // 67
    X_Self,                     // 68
    X_Some,                     // 69
    X_Text,                     // 70
    X_Then,                     // 71
    X_To,                       // 72
    X_Treat,                    // 73
    X_Union,                    // 74
    X_IntegerLiteral,           // 75
    X_NumericLiteral,           // 76
    X_StringLiteral,            // 77
    X_Arrow,                    // 78
    X_Asterisk,                 // 79
    X_At,                       // 80
    X_Bang,                     // 81
    X_Colon,                    // 82
    X_ColonColon,               // 83
    X_ColonEqual,               // 84
    X_Comma,                    // 85
    X_Dollar,                   // 86
    X_Dot,                      // 87
    X_DotDot,                   // 88
    X_Equal,                    // 89
    X_Gt,                       // 90
    X_GtEqual,                  // 91
    X_GtGt,                     // 92
    X_Hash,                     // 93
    X_LCurlyBracket,            // 94
    X_LParenthesis,             // 95
    X_LSquareBracket,           // 96
    X_Lt,                       // 97
    X_LtEqual,                  // 98
    X_LtLt,                     // 99
    // Both the subtraction operator and the sign; as with X_Plus, the token type decides.
    X_Minus,                    // 100
    X_NotEqual,                 // 101
    X_Plus,                     // 102
    X_QMark,                    // 103
    X_QMark_ALT_1,              // 104
    X_QMark_ALT_2,              // 105
    X_RCurlyBracket,            // 106
    X_RParenthesis,             // 107
    X_RSquareBracket,           // 108
    X_Slash,                    // 109
    X_SlashSlash,               // 110
    X_VBar,                     // 111
    X_VBarVBar,                 // 112
    X_AVT,                      // 113
    // The token of a default-constructed TyXPath31Step, that is, of a step no token has been put
    // into.
    X_BOF,                      // 114
    // CyXPath31Tokenizer::getIsDone reports true once the current step holds this token.
    X_EOF,                      // 115
    X_ERROR,                    // 116
};

// One more than the last value, X_ERROR with 116. Nothing derives it from the enumeration, so a
// new enumerator needs this number and both tables changed as well.
constexpr int32_t XPath31TokenCount = 117;

// The enumeration name ("X_Comma", "X_EQName_ALT_3").
QString XPath31TokenName(TyXPath31Token Token);
// The text a token always has ("return", ",", "::"); empty for the tokens
// whose text varies (names, wildcards, literals, template text, BOF/EOF/ERROR).
QString XPath31TokenFixedText(TyXPath31Token Token);
// The same text without a copy; it lives as long as the process.
const QString &XPath31TokenFixedTextRef(TyXPath31Token Token);
// All of them, indexed by token, for a caller that asks for many.
const QString *XPath31TokenFixedTexts();
