#pragma once
// Validate-as-you-type as the editor groups reach it: a document was opened,
// closed or saved under another URL. This least form records nothing yet;
// the runner comes with its own work.

#include "XML/Filetype_y.h"

class IySyncManager30 : public virtual IyObject {
public:
    virtual void OpenEditor(const Ref<IyFiletype> &Filetype) = 0;
    virtual void SaveAsEditor(const Ref<IyFiletype> &Filetype) = 0;
    virtual void CloseEditor(const Ref<IyFiletype> &Filetype) = 0;
};

class CySyncManager30 : public CyObject, public virtual IySyncManager30 {
public:
    void OpenEditor(const Ref<IyFiletype> &) override {}
    void SaveAsEditor(const Ref<IyFiletype> &) override {}
    void CloseEditor(const Ref<IyFiletype> &) override {}
};

// The process-wide validate-as-you-type manager, made on first use.
Ref<IySyncManager30> SyncManager30();
// Tests put a recorder in its place; none gives the default back.
void SetSyncManager30(const Ref<IySyncManager30> &Manager);
