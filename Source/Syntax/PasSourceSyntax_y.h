#pragma once
// The grammar of ".pas" and ".dpr" files; it shares the "Java" category and has
// no keywords (every word is a plain token).

#include "Syntax/Syntax_y.h"

// The process-wide grammar, built on the first call.
Ref<IySyntax> PasSourceSyntax();
