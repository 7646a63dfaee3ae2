#include "IO/MaxSizeBufferedInputStream_y.h"

#include <algorithm>

// The block grows by doubling up to the limit instead of being taken whole,
// so a generous limit over a short source costs little.
QByteArray ReadMaxSizeSnapshot(const Ref<IyInputStream> &InputStream, Int64 MaxByteCount) {
    const Int64 max = std::max<Int64>(MaxByteCount, 0);
    QByteArray block;
    Int64 held = 0;
    while (held < max) {
        if (held == block.size())
            block.resize(qsizetype(std::min<Int64>(max, std::max<Int64>(65536, 2 * held))));
        const Int64 n = InputStream->Read(block.data() + held, Int64(block.size()) - held);
        if (n <= 0)
            break;
        held += n;
    }
    block.truncate(qsizetype(held));
    return block;
}

CyMaxSizeBufferedInputStream::CyMaxSizeBufferedInputStream(const Ref<IyInputStream> &InputStream, Int64 MaxByteCount)
    : _P(ReadMaxSizeSnapshot(InputStream, MaxByteCount)),
      _BufferedInputStream(New<CyMemoryInputStream2>(_P.constData(), Int64(_P.size()))) {}
