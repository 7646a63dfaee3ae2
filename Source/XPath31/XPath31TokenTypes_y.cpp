/*
 * Turns a token type into its name by using the enumerator's value as an index into a table, with
 * no range check.
 */
#include "XPath31/XPath31TokenTypes_y.h"

namespace {
// Must follow the enum's order; an entry left out at the end would be a null pointer.
const char *const TypeNames[XPath31TokenTypeCount] = {
    "xtAVT",
    "xtAxis",
    "xtBracket",
    "xtConstructor",
    "xtContextItem",
    "xtError",
    "xtFunctionCall",
    "xtItemType",
    "xtKeySpecifier",
    "xtKeyword",
    "xtNameTest",
    "xtNameTestNoScope",
    "xtNumber",
    "xtOccurrence",
    "xtOperator",
    "xtSchemaAtomicOrUnionType",
    "xtSchemaSimpleTypeName",
    "xtSchemaTypeName",
    "xtSlash",
    "xtString",
    "xtSymbol",
    "xtVariable",
    "xtVariableRef",
};
} // namespace

QString XPath31TokenTypeName(TyXPath31TokenType TokenType) {
    return QString::fromLatin1(TypeNames[int32_t(TokenType)]);
}
