/*
 * Fills a data buffer through a cursor, _Builder, that counts the bytes written so far.
 */
#include "IO/DataBuilder_y.h"

#include "Collections/Assert_y.h"

#include <cstring>

// The counts are checked although producers size the data first: a write past
// the room would overrun the block.

CyDataBuilder::CyDataBuilder(const Ref<IyData> &Data, const void *NLP, Int64 NLCount)
    : _Data(Data), _NLP(NLP), _NLCount(NLP ? NLCount : 0) {}

CyDataBuilder::CyDataBuilder(const Ref<IyData> &Data) : _Data(Data) {}

void CyDataBuilder::Skip(Int64 Count) {
    yAssert(Count >= 0 && Count <= getBuilderCount(), __FILE__, __LINE__);
    _Builder += Count;
}

// The cursor itself stays: after 10 bytes written, Trim(2) leaves a count of 8.
void CyDataBuilder::Trim(Int64 Count) { _Data->Trim(_Builder - Count); }

void CyDataBuilder::Write(const void *P, Int64 Count) {
    yAssert(Count >= 0 && Count <= getBuilderCount(), __FILE__, __LINE__);
    // Without a line end WriteLine passes null and 0 here, and null must not reach memcpy.
    if (Count > 0)
        std::memcpy(getBuilderP(), P, size_t(Count));
    _Builder += Count;
}

void CyDataBuilder::WriteLine(const void *P, Int64 Count) {
    Write(P, Count);
    Write(_NLP, _NLCount);
}

void CyDataBuilder::Write(const Ref<IyInputStream> &InputStream) {
    for (;;) {
        // A read may deliver less than asked, so the room is measured anew each round.
        const Int64 n = InputStream->Read(getBuilderP(), getBuilderCount());
        if (n <= 0)
            break;
        _Builder += n;
    }
}
