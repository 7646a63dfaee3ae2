#pragma once
// The bracket that closes the first one opened in a text: how far the
// argument list of a function name, a kind test's parentheses or a
// constructor's braces reach.

#include "XPath31/XPath31Tokens_y.h"

#include <QString>

// Closing is X_RCurlyBracket, X_RParenthesis or X_RSquareBracket. Answers the
// 1-based index of the closing bracket's last character, or the text's length
// when it is missing or the text stops scanning.
int32_t FindXPath31MatchingBracket(const QString &XPath31, TyXPath31Token Closing);
