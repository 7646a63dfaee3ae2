#pragma once
// A blob over a file written by someone else and opened for reading: its
// content is the file's bytes at construction, and each input stream reads
// them at its own place from the one handle (pread), whatever later happens
// to the file's name. No byte is copied in.

#include "IO/Blob_y.h"

#include <memory>

class TyFileHandle;

class CyBlobByOpenFile : public CyObject, public virtual IyBlob {
public:
    // Takes over the handle.
    explicit CyBlobByOpenFile(TyFileHandle File);

    Ref<IyBufferedInputStream> CreateBufferedInputStream() override;
    Ref<IyInputStream> CreateInputStream() override;
    Ref<IyRewindableInputStream> CreateRewindableInputStream() override;
    // Never called: the content is the file's. Ends the program.
    Ref<IyOutputStream> CreateOutputStream() override;

private:
    std::shared_ptr<const TyFileHandle> _File;
    Int64 _Count = 0;
};
