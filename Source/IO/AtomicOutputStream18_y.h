#pragma once
// Writes a local file under a temporary name (a GUID in braces, no
// extension) beside the file and moves it over the file on Finish: the
// temporary file is synced, given the file's owner, group (where the process
// may), mode and extended attributes, renamed over the file and the folder
// synced. The file changes
// only when every write and Finish succeeded; otherwise the temporary file is
// removed and the file keeps its content. The temporary file is readable by
// the owner only until it takes the file's place.
//
// A symbolic link is followed (relative links against the link's folder), so
// the file it points to is written and the link stays; a link to nothing
// raises. A file with several hard links is written in place after a backup
// copy, so every link sees the new text; a failure puts the old text back
// from the copy; so is a file that cannot be renamed over because it is
// mounted on its name (EBUSY).

#include "Collections/Exception_y.h"
#include "IO/Path_y.h"
#include "IO/Streams_y.h"
#include "Platform/Shell/LocalFile_y.h"

class CyAtomicOutputStream18 : public CyObject, public virtual IyOutputStream, public virtual IyFinishable {
public:
    explicit CyAtomicOutputStream18(const Ref<IyLocalURL> &LocalURL);
    explicit CyAtomicOutputStream18(const QString &LocalPath);
    // Without Finish: moves into place when released normally, discards the
    // temporary file when released while an exception unwinds.
    ~CyAtomicOutputStream18() override;
    void Write(const void *P, Int64 Count) override;
    void Finish() override;
    // Removes the temporary file; the file stays as it was.
    void Abandon();

    QString getTempPath() const { return _TempPath; }
    // The file written: the path given, or where its links lead.
    QString getTargetPath() const { return _Target; }

    // Where the symbolic links from Path lead (Path itself when it is none);
    // raises when a link points to nothing or the links loop.
    static QString ResolveLinks(const QString &Path);

private:
    void Discard();
    void MoveIntoPlace();
    // Copies the text from the temporary file's descriptor Text into the file.
    void WriteInPlace(int Text);

    QString _Path;
    QString _Target;
    QString _TempPath;
    TyFileHandle _File;
    bool _Exists = false;
    bool _InPlace = false;
    struct stat _TargetStat {};
    bool _Failed = false;
    bool _Finished = false;
};

// Writes all Count bytes to an open file, again after an interrupted call;
// raises the system's error.
void WriteFileFully(int File, const void *P, Int64 Count);
