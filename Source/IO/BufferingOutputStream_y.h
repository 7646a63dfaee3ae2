#pragma once
// Collects small writes into a buffer of 1,048,576 bytes and passes them on
// in whole buffers. A write of half a buffer or more that finds nothing held
// goes straight through, uncopied, in pieces of at most a buffer: a writer
// with buffers of its own pays no second copy.

#include "IO/Streams_y.h"

#include <memory>

class CyBufferingOutputStream : public CyObject, public virtual IyOutputStream, public virtual IyFinishable {
public:
    explicit CyBufferingOutputStream(const Ref<IyOutputStream> &OutputStream);
    ~CyBufferingOutputStream() override;
    void Write(const void *P, Int64 Count) override;
    // Writes the bytes held (a Write of 0 bytes when none), then releases the
    // destination, finishing it when this held the last reference.
    void Finish() override;

    static constexpr Int64 DataSize = 1048576;

private:
    std::unique_ptr<uint8_t[]> _Data;
    Int64 _DataCount = 0;
    Int64 _DataSize = DataSize;
    Ref<IyOutputStream> _OutputStream;
    bool _Finished = false;
    TyFinishAtRelease _Release;
};
