/*
 * Turns the grammar symbols of syntax errors into message text, one at a time or as a joined list;
 * the text for a value is composed from those of the other two symbols and five tokens.
 */
#include "json/JSONNonTerminals_y.h"

#include "Collections/Quintle_y.h"
#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "json/JSONTokens_y.h"

static const ResourceString SJSONArray("JSONNonTerminals_y", "array");
static const ResourceString SJSONObject("JSONNonTerminals_y", "object");
static const ResourceString SJSONValue("JSONNonTerminals_y", "value (%s, %s, %s, %s, %s, %s or %s)");

QString JSONNonTerminalText(TyJSONNonTerminal NonTerminal) {
    switch (NonTerminal) {
    case jsonArray:
        return SJSONArray;
    case jsonObject:
        return SJSONObject;
    case jsonValue:
        // The seven texts fill SJSONValue's placeholders in order, so neither list can change
        // without the other.
        return yString::Format(SJSONValue,
                               {JSONNonTerminalText(jsonArray), JSONNonTerminalText(jsonObject),
                                JSONTokenText(jsonNumber), JSONTokenText(jsonString), JSONTokenText(jsonLiteralTrue),
                                JSONTokenText(jsonLiteralFalse), JSONTokenText(jsonLiteralNull)});
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    throw CyShouldNeverHappenException();
}

QString JSONNonTerminalsText(const std::vector<TyJSONNonTerminal> &NonTerminals) {
    std::vector<QString> texts;
    texts.reserve(NonTerminals.size());
    for (const TyJSONNonTerminal n : NonTerminals)
        texts.push_back(JSONNonTerminalText(n));
    return JSONJoinTexts(texts);
}
