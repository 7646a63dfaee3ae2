/*
 * Takes the snapshot first, then opens a memory stream over its bytes, which are not copied again.
 */
#include "IO/MaxSizeRewindableInputStream_y.h"

CyMaxSizeRewindableInputStream::CyMaxSizeRewindableInputStream(const Ref<IyInputStream> &InputStream,
                                                               Int64 MaxByteCount)
    : _P(ReadMaxSizeSnapshot(InputStream, MaxByteCount)),
      _RewindableInputStream(New<CyMemoryInputStream2>(_P.constData(), Int64(_P.size()))) {}
