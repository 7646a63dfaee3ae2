#pragma once
// Streams over one resource of an open catalogue: reading its data as loaded,
// and writing new data that is queued as its update on Finish.

#include "IO/Streams_y.h"
#include "Localization/ResourcesHandles_y.h"

// The resource's data as loaded; raises when the catalogue has no resource of
// that ID and type.
QByteArray ReadResourceData(const Ref<IyResourcesHandles> &ResourcesHandles, const Ref<IyResourceID> &ResourceID,
                            const Ref<IyResourceID> &ResourceType);

class CyResourceInputStream : public CyObject, public virtual IyInputStream {
public:
    // Raises as ReadResourceData does.
    CyResourceInputStream(const Ref<IyResourcesHandles> &ResourcesHandles, const Ref<IyResourceID> &ResourceID,
                          const Ref<IyResourceID> &ResourceType);
    Int64 Read(void *P, Int64 Count) override { return _Stream->Read(P, Count); }

private:
    Ref<IyInputStream> _Stream;
};

class CyResourceOutputStream : public CyObject, public virtual IyOutputStream, public virtual IyFinishable {
public:
    CyResourceOutputStream(const Ref<IyResourcesHandles> &ResourcesHandles, const Ref<IyResourceID> &ResourceID,
                           const Ref<IyResourceID> &ResourceType);
    // Without Finish the update is queued silently.
    ~CyResourceOutputStream() override;
    void Write(const void *P, Int64 Count) override;
    // Queues the bytes written as the resource's new data.
    void Finish() override;

private:
    Ref<IyResourcesHandles> _ResourcesHandles;
    Ref<IyResourceID> _ResourceID;
    Ref<IyResourceID> _ResourceType;
    QByteArray _Data;
    bool _Finished = false;
    TyFinishAtRelease _Release;
};
