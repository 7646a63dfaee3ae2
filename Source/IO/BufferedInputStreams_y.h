#pragma once
// One buffered input stream that reads a list of buffered input streams one
// after the other, in place: its count and position are the sums of theirs.
// The members belong to it: nothing else may read or seek them meanwhile.

#include "Collections/Fast/FastList_y.h"
#include "IO/Streams_y.h"

#include <vector>

class CyBufferedInputStreams : public CyObject, public virtual IyBufferedInputStream {
public:
    explicit CyBufferedInputStreams(const std::vector<Ref<IyBufferedInputStream>> &BufferedInputStreams);

    Int64 Read(void *P, Int64 Count) override;
    Int64 Seek(Int64 Where) override;
    Int64 getCount() override;
    Int64 getCountToGo() override { return getCount() - getWhere(); }
    Int64 getWhere() override;

private:
    // Ends with an empty member, so it is never empty.
    Ref<IyFastObjectList<IyBufferedInputStream>> _BufferedInputStreams;
    Ref<IyBufferedInputStream> _BufferedInputStream;
    int32_t _BufferedInputStreamIndex = 0;
};
