#pragma once
// The token of an XPath 3.1 text under a caret offset: what lies left of it,
// the part of it up to the caret, the whole of it, and the whole of it with
// its continuation. Errors and completion mark tokens with it.

#include "XPath31/XPath31ParserRules_y.h"

#include <QString>

// CaretOffset counts characters from 0. A caret inside a token, or at its
// first character, names that token; between tokens (white space, the end)
// there is none: the three token texts are empty and Left is the text up to
// the caret. A text the scanner rejects is split as far as it scans.
// Rule xprAVT reads the text as an attribute value template.
void SplitXPath31AtCaret(const QString &XPath31, int32_t CaretOffset, TyXPath31ParserRule XPath31ParserRule,
                         QString &Left, QString &TokenToCaret, QString &Token, QString &TokenWithContinuation);
