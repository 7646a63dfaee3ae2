#pragma once
// See E2U_y.h.

#include "Text/E2U_y.h"
