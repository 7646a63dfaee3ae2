#pragma once
// The token of an XPath 3.1 text under a caret offset: what lies left of it,
// the part of it up to the caret, the whole of it, and the whole of it with
// its continuation. Errors and completion mark tokens with it. Pure: safe on
// any thread.

#include "XPath31/XPath31ParserRules_y.h"

#include <QString>

// CaretOffset counts characters from 0. Left: the text before the token
// under the caret (before the caret when none is). Right: the token up to the
// caret, the typed prefix. RightGroup: the token's own extent, wider than the
// scanner's token for "@name", "$name", "prefix:", "axis::" and "cast as".
// RightNonGroup: the token with its continuation (an argument list, a kind
// test's or constructor's brackets, an axis's name test, a whole for, let,
// some, every or if expression): what a chosen item replaces. The last three
// are empty when no token holds the caret; all start where Left ends.
void SplitXPath31AtCaret(const QString &XPath31, int32_t CaretOffset, TyXPath31ParserRule XPath31ParserRule,
                         QString &Left, QString &Right, QString &RightGroup, QString &RightNonGroup);
