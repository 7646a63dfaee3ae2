#include "ToolWindows/EditorGroups_y.h"

#include "System/FileNil_xT.h"
#include "Windows/Controls/PageControl_y.h"

CyPageIndex_GLOBAL_::CyPageIndex_GLOBAL_(TPageControlW *PageControlW, const Ref<IyPageIndex_LOCAL_> &PageIndex_LOCAL_)
    : _PageControlW(PageControlW), _PageIndex_LOCAL_(PageIndex_LOCAL_) {}

TPageControlW *CyPageIndex_GLOBAL_::getPageControlW() { return _PageControlW; }

Ref<IyPageIndex_LOCAL_> CyPageIndex_GLOBAL_::getPageIndex_LOCAL_() { return _PageIndex_LOCAL_; }

TPageW *CyPageIndex_GLOBAL_::getPageW() {
    if (!_PageControlW || !_PageIndex_LOCAL_)
        return nullptr;
    int32_t Index = _PageIndex_LOCAL_->getIndex();
    return Index >= 0 && Index < _PageControlW->getPageCount() ? _PageControlW->getPages(Index) : nullptr;
}

namespace {
TyEditorFileMaker &EditorFileMaker() {
    static TyEditorFileMaker Maker;
    return Maker;
}
} // namespace

void SetEditorFileMaker(const TyEditorFileMaker &Maker) { EditorFileMaker() = Maker; }

Ref<IxFile> MakeEditorFile(TPageW *Page) {
    if (Page && EditorFileMaker())
        return EditorFileMaker()(Page);
    return New<TxFileNil>();
}
