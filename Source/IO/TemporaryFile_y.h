#pragma once
// A file with an unpredictable name in the temporary folder that lives
// exactly as long as the object naming it: made empty (mode 0600) at
// construction, deleted when the last reference goes. Its bytes are read and
// written through new streams; the object keeps none. On Linux a stream still
// open when the file is deleted keeps reading the unlinked file.

#include "IO/Path_y.h"
#include "IO/Streams_y.h"
#include "IO/URL_y.h"

#include <QString>

class IyTemporaryFile : public virtual IyObject {
public:
    virtual Ref<IyBufferedInputStream> OpenBufferedInputStream() = 0;
    virtual Ref<IyInputStream> OpenInputStream() = 0;
    virtual Ref<IyRewindableInputStream> OpenRewindableInputStream() = 0;
    // Writes the file from its start; the file holds exactly the bytes written.
    virtual Ref<IyOutputStream> OpenOutputStream() = 0;
    // The full local path and the same file as a "file:///" URL.
    virtual Ref<IyPath> getPath() = 0;
    virtual Ref<IyURL> getURL() = 0;
};

class CyTemporaryFile : public CyObject, public virtual IyTemporaryFile {
public:
    // Makes a new empty file; raises QuintleException when the temporary
    // folder cannot hold one.
    CyTemporaryFile();
    // Takes over an existing file: creates nothing, deletes it when released.
    explicit CyTemporaryFile(const QString &Path);
    ~CyTemporaryFile() override;

    Ref<IyBufferedInputStream> OpenBufferedInputStream() override;
    Ref<IyInputStream> OpenInputStream() override;
    Ref<IyRewindableInputStream> OpenRewindableInputStream() override;
    Ref<IyOutputStream> OpenOutputStream() override;
    Ref<IyPath> getPath() override;
    Ref<IyURL> getURL() override;

private:
    const QString _PathText;
    // Made on first use, so that a folder name the URL rules reject does not
    // keep the file from working.
    Ref<IyPath> _Path;
    Ref<IyURL> _URL;
};

// The folder for temporary files: $TMPDIR when it names a folder, else /tmp.
QString TemporaryFolder();

// Whole-count reads of an open file handle, retried after interruptions and
// partial transfers; failures raise QuintleException with the system's
// message. Fewer bytes come back only at the end of file. (Writes:
// WriteFileFully in IO/AtomicOutputStream18_y.h.)
Int64 ReadFileHandle(int File, void *P, Int64 Count);
