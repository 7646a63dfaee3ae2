#pragma once
// The translated catalogue file (the "resource module") and one open module
// for reading and updating at the same time.
//
// The file is the program's own format, little-endian throughout:
//   "TWRM", version (uint32, 1), resource count (uint32), then per resource
//   its type ID, its ID, its language (uint16) and its data (uint32 byte
//   count and the bytes). An ID is a kind byte (0: number, 1: name) followed
//   by a uint32 number, or by a uint32 length and that many UTF-16 code units.
//
// Updates are queued and written at once, atomically, by Finish; a failed
// write raises there and leaves the file as it was.

#include "IO/Streams_y.h"
#include "Localization/ResourceID_y.h"

#include <QByteArray>

#include <vector>

struct TyResourceEntry {
    Ref<IyResourceID> Type;
    Ref<IyResourceID> ID;
    uint16_t Language = 0;
    QByteArray Data;
};
using TyResourceEntries = std::vector<TyResourceEntry>;

// Raises a clear error naming the file when it cannot be read or is no
// resource module.
TyResourceEntries ReadResourceModule(const QString &Path);
QByteArray EncodeResourceModule(const TyResourceEntries &Entries);
// Replaces the file atomically; raises when it cannot be written.
void WriteResourceModule(const QString &Path, const TyResourceEntries &Entries);

class IyResourcesHandles : public virtual IyFinishable {
public:
    virtual QString getPath() = 0;
    // The resources as the file held them when it was opened.
    virtual const TyResourceEntries &getResources() = 0;
    // The data of the first resource of that type and ID as loaded.
    virtual bool FindResource(const Ref<IyResourceID> &Type, const Ref<IyResourceID> &ID, QByteArray &Data) = 0;
    // Queues new data for the resource of that type and ID in the neutral
    // language (0), replacing it or adding it.
    virtual void UpdateResource(const Ref<IyResourceID> &Type, const Ref<IyResourceID> &ID, const QByteArray &Data) = 0;
};

class CyResourcesHandles : public CyObject, public virtual IyResourcesHandles {
public:
    explicit CyResourcesHandles(const QString &Path);
    // Without Finish the queued updates are written silently.
    ~CyResourcesHandles() override;

    QString getPath() override { return _Path; }
    const TyResourceEntries &getResources() override { return _Loaded; }
    bool FindResource(const Ref<IyResourceID> &Type, const Ref<IyResourceID> &ID, QByteArray &Data) override;
    void UpdateResource(const Ref<IyResourceID> &Type, const Ref<IyResourceID> &ID, const QByteArray &Data) override;
    // Writes every queued update into the file at once; raises on failure.
    void Finish() override;

private:
    QString _Path;
    TyResourceEntries _Loaded;
    TyResourceEntries _Updated;
    bool _Dirty = false;
    bool _Finished = false;
};
