#pragma once
// The grammar of CSS style sheets (category "CSS"); keywords ignore case.

#include "Syntax/Syntax_y.h"

// The process-wide grammar, built on the first call.
Ref<IySyntax> CSSSyntax();
