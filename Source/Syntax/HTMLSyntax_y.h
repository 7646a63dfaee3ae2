#pragma once
// The grammar of HTML documents (category "HTML"); keywords ignore case.

#include "Syntax/Syntax_y.h"

// The process-wide grammar, built on the first call.
Ref<IySyntax> HTMLSyntax();
