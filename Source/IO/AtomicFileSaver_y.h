#pragma once
// Backup-then-write saving of a local file: the existing target is copied to
// a dated backup beside it ("a.xml.BACKUP.2024-3-7.9-5-2-41.xml") and synced,
// the target is written in place over its old bytes through a buffering
// stream and then cut to the new length, and the backup is deleted once
// everything was written and synced. When writing fails the target gets its old
// content back from the backup, the backup stays, the user is told where it
// is, and the raised error names it too.

#include "Collections/DateTime_y.h"
#include "Collections/Exception_y.h"
#include "IO/ADS_y.h"
#include "IO/Path_y.h"
#include "IO/Streams_y.h"

#include <functional>

class IyAtomicFileSaver__OBSOLETE__ : public virtual IyObject {
public:
    virtual Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL) = 0;
    virtual Ref<IyOutputStream> OpenOutputStream(const QString &LocalPath) = 0;
    // For any back end of the file-system registry: the backup, the target
    // (written in place, with the store's streams), its restoration and the
    // backup's removal all go through the registry, so the save is traced
    // and its folder notified. An existing file of a back end that renames
    // on its server (IyRenamingFileSystem) is not written in place: the text
    // goes to a new file beside it, which replaces it once whole (in one
    // rename where the server can, else the old file becomes the dated
    // backup for that moment), so a save cut off half-way leaves the file as
    // it was.
    virtual Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) = 0;
};

class CyAtomicFileSaver__OBSOLETE__ : public CyObject, public virtual IyAtomicFileSaver__OBSOLETE__ {
public:
    Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL) override;
    Ref<IyOutputStream> OpenOutputStream(const QString &LocalPath) override;
    Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) override;
};

Ref<IyAtomicFileSaver__OBSOLETE__> AtomicFileSaver();

// What the savers' streams share: the text goes to _OutputStream; a failed
// write marks it incomplete; a stream released without Finish completes as
// its destructor asks, as failed while an exception unwinds.
class CySaverOutputStream : public CyObject, public virtual IyOutputStream, public virtual IyFinishable {
public:
    void Write(const void *P, Int64 Count) override;

protected:
    // For a saver's destructor: runs Complete unless the stream was finished;
    // raises nothing.
    void CompleteOnRelease(const std::function<void()> &Complete) noexcept;

    Ref<IyOutputStream> _OutputStream;
    bool _Success = true;
    bool _Finished = false;
};

class CyAtomicFileSaver__OBSOLETE__OutputStream : public CySaverOutputStream {
public:
    // Display: the target as the user knows it (the display form of its URL).
    // Raises "Cannot create backup:\r\n%s" when the copy fails, and the
    // error of opening the target (after removing the backup).
    CyAtomicFileSaver__OBSOLETE__OutputStream(const QString &LocalPath, const QString &Display);
    ~CyAtomicFileSaver__OBSOLETE__OutputStream() override;
    void Finish() override;

    // The backup's path; empty when the target did not exist.
    QString getBackupPath() const { return _BackupPath; }
    static QString BackupPathFor(const QString &LocalPath, const TySystemTime &Time);

private:
    void Complete(bool Raise);

    QString _ActualPath;
    QString _Display;
    QString _BackupPath;
};
