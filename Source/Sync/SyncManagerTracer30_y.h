#pragma once
// The trace hook of validate-as-you-type's manager: documents opened, closed
// and saved under a new URL, starts and stops for an editor and changes of
// its text, each with the document's file type. The program's tracer records
// nothing: every operation returns at once. UI thread only.

#include "XML/Filetype_y.h"

class IySyncManagerTracer30 : public virtual IyObject {
public:
    virtual void OpenEditor(const Ref<IyFiletype> &Filetype) = 0;
    virtual void CloseEditor(const Ref<IyFiletype> &Filetype) = 0;
    virtual void SaveAsEditor(const Ref<IyFiletype> &Filetype) = 0;
    virtual void StartSynchronization(const Ref<IyFiletype> &Filetype) = 0;
    // Filetype is null when the started editor went before the stop.
    virtual void StopSynchronization(const Ref<IyFiletype> &Filetype) = 0;
    virtual void TextChangedEvent(const Ref<IyFiletype> &Filetype) = 0;
};

class CySyncManagerTracer30 : public CyObject, public virtual IySyncManagerTracer30 {
public:
    void OpenEditor(const Ref<IyFiletype> &) override {}
    void CloseEditor(const Ref<IyFiletype> &) override {}
    void SaveAsEditor(const Ref<IyFiletype> &) override {}
    void StartSynchronization(const Ref<IyFiletype> &) override {}
    void StopSynchronization(const Ref<IyFiletype> &) override {}
    void TextChangedEvent(const Ref<IyFiletype> &) override {}
};

// The process-wide tracer, made on first use.
Ref<IySyncManagerTracer30> SyncManagerTracer30();
// Puts another tracer in place (one that records, for instance); null
// restores the silent one.
void SetSyncManagerTracer30(const Ref<IySyncManagerTracer30> &Tracer);
