#include "IO/MemoryFixed_y.h"

#include <algorithm>
#include <cstdlib>

CyMemoryFixed::CyMemoryFixed(Int64 Count) : _P(nullptr), _Count(std::max<Int64>(Count, 0)) {
    _P = std::malloc(size_t(std::max<Int64>(_Count, 1)));
    if (!_P) FatalOutOfMemory();
}

CyMemoryFixed::~CyMemoryFixed() { std::free(_P); }
