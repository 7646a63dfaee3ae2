#pragma once
// Snapshots of an editor's text for background work. A snapshot holds the
// document's bytes of one version in one block that any number of readers
// share through streams of their own; the editor keeps one snapshot per
// document version and hands it to every background reader until the text
// changes.

#include "Text/MarkupDocument_xI.h"
#include "XML/XMLInputData_y.h"

#include <atomic>
#include <functional>
#include <mutex>

class IyEditorInMemory : public virtual IyObject {
public:
    virtual Ref<IyXMLInputData> CreateXMLInputData() = 0;
    // The processor tree of the snapshot (an IyXOMInputTree of the Java
    // host), built once; null when none could be built.
    virtual Ref<IyObject> CreateXOMInputTree() = 0;
};

// Builds a processor tree from input data; null when it cannot. The Java
// host installs its own; until then there is no tree.
using TyXOMInputTreeOpener = std::function<Ref<IyObject>(const Ref<IyXMLInputData> &XMLInputData)>;
void SetXOMInputTreeOpener(TyXOMInputTreeOpener Opener);

class CyEditorInMemory : public CyObject, public virtual IyEditorInMemory {
public:
    // Reads the stream to its end.
    CyEditorInMemory(const Ref<IyFiletype> &Filetype, const Ref<IyRewindableInputStream> &RewindableInputStream);

    Ref<IyXMLInputData> CreateXMLInputData() override;
    Ref<IyObject> CreateXOMInputTree() override;

    const QByteArray &getBytes() const { return _P; }

private:
    const Ref<IyFiletype> _Filetype;
    QByteArray _P;
    std::mutex _XOMInputTreeLock;
    Ref<IyObject> _XOMInputTree;
};

class CyEditorInMemoryRewindableInputStream__MAIN_THREAD__ : public CyObject, public virtual IyRewindableInputStream {
public:
    // An assertion failure off the main thread.
    CyEditorInMemoryRewindableInputStream__MAIN_THREAD__(const Ref<IyEditorInMemory> &EditorInMemory, const char *P,
                                                         Int64 Count);
    Int64 Read(void *P, Int64 Count) override;
    void Rewind() override { _Where = 0; }

private:
    const Ref<IyEditorInMemory> _EditorInMemory;
    const char *const _P;
    const Int64 _Count;
    Int64 _Where = 0;
};

class CyEditorInMemoryRewindableInputStream__THREAD_SAFE__ : public CyObject, public virtual IyRewindableInputStream {
public:
    // An assertion failure on the main thread.
    CyEditorInMemoryRewindableInputStream__THREAD_SAFE__(const Ref<IyEditorInMemory> &EditorInMemory, const char *P,
                                                         Int64 Count);
    // Raises when the run of the calling thread has been stopped.
    Int64 Read(void *P, Int64 Count) override;
    void Rewind() override { _Where = 0; }

private:
    const Ref<IyEditorInMemory> _EditorInMemory;
    const char *const _P;
    const Int64 _Count;
    Int64 _Where = 0;
};

// The answer a background reader gets while a writer holds the document: no
// content. It is marked, so that nobody takes it for the document's text.
class IyXMLInputDataEditorBusy : public virtual IyXMLInputData {};

class CyXMLInputDataEditorBusy : public CyXMLInputDataFromAnsiString, public virtual IyXMLInputDataEditorBusy {
public:
    CyXMLInputDataEditorBusy() : CyXMLInputDataFromAnsiString(QByteArray()) {}
};

bool IsXMLInputDataEditorBusy(const Ref<IyXMLInputData> &XMLInputData);

// What an editor gives its snapshot requests: the document and its lock. The
// file type is the document's, read under the lock.
struct TyEditorTextSource {
    Ref<IxMarkupDocument> MarkupDocument;
    Ref<IyLock> Lock;
};

// The snapshot requests of one editor, its cached snapshot and its focus
// lock. Background threads hold only the shared side of the document lock
// while they look at and replace the cache, so the cache has a lock of its
// own.
class TyEditorInMemoryCache {
public:
    // Set while validate-as-you-type synchronises the editor: background
    // requests then stream the live text.
    void setLockFocus(bool Value) { _LockFocus.store(Value); }
    bool getLockFocus() const { return _LockFocus.load(); }

    Ref<IyXMLInputData> CreateXMLInputData(const TyEditorTextSource &Source);
    Ref<IyXMLInputData> CreateXMLInputDataWithoutContent(const TyEditorTextSource &Source);
    Ref<IyObject> CreateXOMInputTree(const TyEditorTextSource &Source);

    // The cached snapshot and its version (-1 with none).
    Ref<IyEditorInMemory> getLockEditorInMemory();
    Int64 getLockEditorInMemoryUniqueID();

private:
    // The snapshot of the current version, taken of Stream when none is
    // cached; the caller holds the document's read lock.
    Ref<IyEditorInMemory> Current(const TyEditorTextSource &Source, bool MainThread);

    std::atomic<bool> _LockFocus{false};
    std::mutex _Lock;
    Ref<IyEditorInMemory> _LockEditorInMemory;
    Int64 _LockEditorInMemoryUniqueID = -1;
};
