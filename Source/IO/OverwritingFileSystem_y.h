#pragma once
// A back end that can write a new text over an existing file's bytes: the
// file is not cut to nothing when it is opened, so a file system keeps its
// blocks instead of freeing every one and allocating them again; the stream
// cuts the file to the length written when it is finished, so no byte of a
// longer old text stays behind. Until then the file holds the new text's
// start and the old text's rest: the caller keeps a copy of the old text.

#include "IO/ADS_y.h"
#include "IO/Streams_y.h"
#include "IO/URL_y.h"

class IyOverwritingFileSystem : public virtual IyObject {
public:
    // An existing file only: raises when there is none (nothing is made).
    // The stream starts at the file's first byte.
    virtual Ref<IyOutputStream> OpenOverwritingOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) = 0;
};
