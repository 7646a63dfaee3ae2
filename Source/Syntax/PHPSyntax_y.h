#pragma once
// The grammar of ".php" files; it shares the "Java" category. Keywords ignore case.

#include "Syntax/Syntax_y.h"

// The process-wide grammar, built on the first call.
Ref<IySyntax> PHPSyntax();
