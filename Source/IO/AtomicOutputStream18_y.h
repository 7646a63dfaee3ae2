#pragma once
// Writes a local file under a temporary name (a GUID in braces, no
// extension) in the target's folder and moves it over the target on Finish:
// the temporary file is synced, renamed over the target and the folder
// synced. The target changes only when every write and Finish succeeded;
// otherwise the temporary file is removed and the target keeps its content.

#include "Collections/Exception_y.h"
#include "IO/Path_y.h"
#include "IO/Streams_y.h"

class CyAtomicOutputStream18 : public CyObject, public virtual IyOutputStream, public virtual IyFinishable {
public:
    explicit CyAtomicOutputStream18(const Ref<IyLocalURL> &LocalURL);
    explicit CyAtomicOutputStream18(const QString &LocalPath);
    // Without Finish: moves into place when released normally, discards the
    // temporary file when released while an exception unwinds.
    ~CyAtomicOutputStream18() override;
    void Write(const void *P, Int64 Count) override;
    void Finish() override;

    QString getTempPath() const { return _TempPath; }

private:
    void Discard();

    QString _Path;
    QString _TempPath;
    int _File = -1;
    bool _Failed = false;
    bool _Finished = false;
};

// Writes all Count bytes to an open file, again after an interrupted call;
// raises the system's error.
void WriteFileFully(int File, const void *P, Int64 Count);
