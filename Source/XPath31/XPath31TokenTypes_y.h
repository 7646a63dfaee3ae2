/*
 * Numbers the roles a consumed token can have and declares the lookup of their names. The values
 * double as indexes into a name table, so the enum, the count and that table change together.
 */
#pragma once
// The role in which the parser consumed a token (colouring, tooltips and
// completion read it from the steps).

#include <QString>

#include <cstdint>

enum class TyXPath31TokenType : uint8_t {
    xtAVT,                     // 0
    xtAxis,                    // 1
    xtBracket,                 // 2
    xtConstructor,             // 3
    xtContextItem,             // 4
    xtError,                   // 5
    xtFunctionCall,            // 6
    xtItemType,                // 7
    xtKeySpecifier,            // 8
    xtKeyword,                 // 9
    xtNameTest,                // 10
    xtNameTestNoScope,         // 11
    xtNumber,                  // 12
    xtOccurrence,              // 13
    xtOperator,                // 14
    xtSchemaAtomicOrUnionType, // 15
    xtSchemaSimpleTypeName,    // 16
    xtSchemaTypeName,          // 17
    xtSlash,                   // 18
    xtString,                  // 19
    xtSymbol,                  // 20
    xtVariable,                // 21
    xtVariableRef,             // 22
};

// One more than the last value, 22 + 1; a new enumerator needs this raised, or its name lookup
// reads past the table.
constexpr int32_t XPath31TokenTypeCount = 23;

QString XPath31TokenTypeName(TyXPath31TokenType TokenType);
