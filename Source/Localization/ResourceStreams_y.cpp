/*
 * Moves the bytes of one resource between a catalogue and the stream interfaces. Reading fetches
 * the whole data at construction, so a missing resource raises there and updates queued later do
 * not show. Writing gathers bytes in memory, and Finish hands them over as one update, which
 * reaches the file only when the catalogue itself is finished or released.
 */
#include "Localization/ResourceStreams_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/MemoryStreams_y.h"

namespace {
const ResourceString SMissing("ResourceStreams_y", "The translation catalogue \"%s\" has no resource %s of type %s.");
} // namespace

QByteArray ReadResourceData(const Ref<IyResourcesHandles> &ResourcesHandles, const Ref<IyResourceID> &ResourceID,
                            const Ref<IyResourceID> &ResourceType) {
    QByteArray data;
    // FindResource takes the type first, this function the ID; both have the same C++ type, so the
    // compiler accepts a swap.
    if (!ResourcesHandles->FindResource(ResourceType, ResourceID, data))
        throw QuintleException(SMissing.get(),
                               {ResourcesHandles->getPath(), ResourceID->getName(), ResourceType->getName()});
    return data;
}

CyResourceInputStream::CyResourceInputStream(const Ref<IyResourcesHandles> &ResourcesHandles,
                                             const Ref<IyResourceID> &ResourceID, const Ref<IyResourceID> &ResourceType)
    : _Stream(New<CyMemoryInputStream>(ReadResourceData(ResourcesHandles, ResourceID, ResourceType))) {}

CyResourceOutputStream::CyResourceOutputStream(const Ref<IyResourcesHandles> &ResourcesHandles,
                                               const Ref<IyResourceID> &ResourceID,
                                               const Ref<IyResourceID> &ResourceType)
    : _ResourcesHandles(ResourcesHandles), _ResourceID(ResourceID), _ResourceType(ResourceType) {}

CyResourceOutputStream::~CyResourceOutputStream() {
    _Release.Release([this] { Finish(); });
}

void CyResourceOutputStream::Write(const void *P, Int64 Count) {
    if (Count > 0)
        _Data.append(static_cast<const char *>(P), qsizetype(Count));
}

void CyResourceOutputStream::Finish() {
    if (_Finished)
        return;
    // Set before the update, so a later call, such as the destructor's, cannot queue the data
    // twice.
    _Finished = true;
    _ResourcesHandles->UpdateResource(_ResourceType, _ResourceID, _Data);
}
