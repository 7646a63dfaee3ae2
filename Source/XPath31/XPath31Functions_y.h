#pragma once
// The built-in table of the XPath 3.1 functions (fn, array, map, math) and of
// the functions XSLT 3.0 adds, turned into six process-wide catalogues by
// context (XPath, XSLT, XSLT pattern) and call form (call, after "=>").
// Each is made on first use, thread-safely, and only read afterwards.

#include "XPath31/XPath31Paper_y.h"

Ref<IyXPath31Paper> XPath31ArrowFunctionPaper();
Ref<IyXPath31Paper> XPath31FunctionPaper();
Ref<IyXPath31Paper> XSLT30ArrowFunctionPaper();
Ref<IyXPath31Paper> XSLT30FunctionPaper();
Ref<IyXPath31Paper> XSLT30PatternArrowFunctionPaper();
Ref<IyXPath31Paper> XSLT30PatternFunctionPaper();

// The scheme and host of every link into the W3C Recommendations.
extern const char *const W3CBaseURL;
