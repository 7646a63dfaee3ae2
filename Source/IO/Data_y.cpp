#include "IO/Data_y.h"

#include "Collections/Assert_y.h"
#include "IO/Encoding_y.h"

#include <algorithm>
#include <cstring>

// Taken from the encoding table once, on first use (72 with the table's
// largest entry, ISO-2022-JP's 9 bytes). The table makes no data buffers
// while it is built, so the first use cannot come back here.
Int64 DataTailCount() {
    static const Int64 Count = 8 * Encodings()->getEncodingMax();
    return Count;
}

CyData::CyData(Int64 Count)
    : _MemoryFixed(New<CyMemoryFixed>(std::max<Int64>(Count, 0) + DataTailCount())), _P(_MemoryFixed->getP()),
      _Count(std::max<Int64>(Count, 0)), _CreatedCount(_Count) {}

// A count beyond the created size would zero memory past the block.
void CyData::Trim(Int64 Count) {
    yAssert(Count >= 0 && Count <= _CreatedCount, __FILE__, __LINE__);
    _Count = Count;
    std::memset(static_cast<uint8_t *>(_P) + Count, 0, size_t(DataTailCount()));
}
