#pragma once
// Process-wide IDs that are never given twice in a run: 1, 2, 3, ...

#include <cstdint>

int64_t CreateGlobalUniqueID();
