#pragma once
// The grammar symbols a JSON syntax error can expect, and their texts.

#include <QString>

#include <vector>

enum TyJSONNonTerminal { jsonArray, jsonObject, jsonValue };

QString JSONNonTerminalText(TyJSONNonTerminal NonTerminal);
QString JSONNonTerminalsText(const std::vector<TyJSONNonTerminal> &NonTerminals);
