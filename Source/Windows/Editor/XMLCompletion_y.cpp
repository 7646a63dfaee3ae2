#include "Windows/Editor/XMLCompletion_y.h"

#include <mutex>

namespace {
// Installed once at start-up, read on the UI thread.
std::mutex TestsLock;
CyXMLCodeCompletionHelper::TyTest &WithinAttributeValue() {
    static CyXMLCodeCompletionHelper::TyTest Test;
    return Test;
}
CyXMLCodeCompletionHelper::TyTest &WithinElementOpenOrEntity() {
    static CyXMLCodeCompletionHelper::TyTest Test;
    return Test;
}
bool Ask(const CyXMLCodeCompletionHelper::TyTest &Slot, TxEditor *Editor) {
    CyXMLCodeCompletionHelper::TyTest test;
    {
        std::lock_guard<std::mutex> lock(TestsLock);
        test = Slot;
    }
    return test ? test(Editor) : false;
}
} // namespace

bool CyXMLCodeCompletionHelper::CursorIsWithinAttributeValue(TxEditor *Editor) {
    return Ask(WithinAttributeValue(), Editor);
}

bool CyXMLCodeCompletionHelper::CursorIsWithinElementOpenOrEntity(TxEditor *Editor) {
    return Ask(WithinElementOpenOrEntity(), Editor);
}

void CyXMLCodeCompletionHelper::SetCursorIsWithinAttributeValue(const TyTest &Test) {
    std::lock_guard<std::mutex> lock(TestsLock);
    WithinAttributeValue() = Test;
}

void CyXMLCodeCompletionHelper::SetCursorIsWithinElementOpenOrEntity(const TyTest &Test) {
    std::lock_guard<std::mutex> lock(TestsLock);
    WithinElementOpenOrEntity() = Test;
}
