#pragma once
// The three one-line escapes; declared with their dispatcher in E2U_y.h.

#include "Text/E2U_y.h"
