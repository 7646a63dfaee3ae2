// The editor's text for background work: FIFOs of the live text, and input
// data and processor trees from the snapshot cache.
#include "Windows/Editor/EditorInMemory_y.h"
#include "Windows/Editor/Editor_xT.h"

#include <mutex>

namespace {
// The cache is made on first use, which may be on any thread.
std::mutex &CacheCreation() {
    static std::mutex m;
    return m;
}

std::shared_ptr<TyEditorInMemoryCache> CacheOf(std::shared_ptr<TyEditorInMemoryCache> &Cache) {
    std::lock_guard<std::mutex> guard(CacheCreation());
    if (!Cache)
        Cache = std::make_shared<TyEditorInMemoryCache>();
    return Cache;
}
} // namespace

Ref<IyFIFO> TxEditor::CreateFIFOForceNL(const QString &NL) {
    const Ref<IxTextListRD> lines = _MarkupDocument->getTextList();
    return lines->getFIFOUTF16LE(false, NL, 1, lines->getCount());
}

Ref<IyXMLInputData> TxEditor::CreateXMLInputData() {
    return CacheOf(_EditorInMemoryCache)->CreateXMLInputData(TyEditorTextSource{_MarkupDocument, _Lock});
}

Ref<IyXMLInputData> TxEditor::CreateXMLInputDataWithoutContent() {
    return CacheOf(_EditorInMemoryCache)->CreateXMLInputDataWithoutContent(TyEditorTextSource{_MarkupDocument, _Lock});
}

Ref<IyObject> TxEditor::CreateXOMInputTree() {
    return CacheOf(_EditorInMemoryCache)->CreateXOMInputTree(TyEditorTextSource{_MarkupDocument, _Lock});
}

void TxEditor::EnterLockFocus() {
    _LockFocus = true;
    CacheOf(_EditorInMemoryCache)->setLockFocus(true);
}

void TxEditor::LeaveLockFocus() {
    _LockFocus = false;
    CacheOf(_EditorInMemoryCache)->setLockFocus(false);
}
