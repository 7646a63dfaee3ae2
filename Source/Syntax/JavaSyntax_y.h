#pragma once
// The grammar of ".java" files (category "Java"); keywords are case-sensitive.

#include "Syntax/Syntax_y.h"

// The process-wide grammar, built on the first call.
Ref<IySyntax> JavaSyntax();
