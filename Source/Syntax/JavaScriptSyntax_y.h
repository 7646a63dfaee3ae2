#pragma once
// The grammar of JavaScript files (category "JavaScript"); keywords are case-sensitive.

#include "Syntax/Syntax_y.h"

// The process-wide grammar, built on the first call.
Ref<IySyntax> JavaScriptSyntax();
