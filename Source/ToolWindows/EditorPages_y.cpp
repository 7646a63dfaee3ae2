#include "ToolWindows/EditorPages_y.h"

#include "Controls/PageControl_y.h"
#include "System/Command_xI.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/EditorToolWindow_y.h"
#include "Windows/Editor/Editor_xT.h"

namespace {

TyEditorPages *&Registered() {
    static TyEditorPages *Pages = nullptr;
    return Pages;
}

} // namespace

TyEditorPages *EditorPages() {
    if (Registered())
        return Registered();
    static TyEditorPages Active(nullptr);
    return Active.getWindow() ? &Active : nullptr;
}

void SetEditorPages(TyEditorPages *Pages) { Registered() = Pages; }

TyEditorPages::TyEditorPages() : _Own(new TyEditorToolWindow()), _Window(_Own.get()) {}

TyEditorPages::TyEditorPages(TyEditorToolWindow *Window) : _Window(Window) {}

TyEditorPages::~TyEditorPages() {
    if (Registered() == this)
        Registered() = nullptr;
}

TyEditorToolWindow *TyEditorPages::getWindow() {
    if (_Own || _Window)
        return _Window;
    return EditorGroups()->getActiveEditorToolWindow();
}

TyEditorOptions TyEditorPages::NewEditorOptions() {
    // The editor preferences as the command layer keeps them; before it
    // exists, a margin with line numbers.
    if (FilesAssigned())
        return Files()->getEditorOptions();
    TyEditorOptions Options;
    Options.MarginOptions = {TxMarginOption::moMarginVisible, TxMarginOption::moLineNumbers};
    return Options;
}

TxEditor *TyEditorPages::NewEditor() {
    const TyEditorOptions Options = NewEditorOptions();
    auto *Editor = new TxEditor();
    Editor->setHighlightingOptions({TxHighlightingOption::hoHighlightText});
    Editor->setEditorOptions(Options);
    return Editor;
}

TxEditor *TyEditorPages::OpenEditor(const Ref<IyURL> &URL, QString &Error,
                                    const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    TyEditorToolWindow *Window = getWindow();
    if (!Window || !URL)
        return nullptr;
    if (!Window->LoadURL(New<CyPageIndex_LOCAL_>(-1), URL, NewEditorOptions(), Error, ErrorHandler))
        return nullptr;
    return Window->getActiveEditor();
}

void TyEditorPages::AddEditor(TxEditor *Editor) {
    TyEditorToolWindow *Window = getWindow();
    if (!Window) {
        delete Editor;
        return;
    }
    const TyEditorOptions Options = NewEditorOptions();
    auto *Page = new TPageW();
    Page->setVisible_(false);
    Editor->setParent(Page);
    Page->setPageControl(Window->PageControlW);
    Editor->setAlign(TAlign::alClient);
    Window->FinishPage(Page, Editor, New<CyPageIndex_LOCAL_>(-1), Options, true);
}

int32_t TyEditorPages::getEditorCount() {
    TyEditorToolWindow *Window = getWindow();
    int32_t Count = 0;
    for (int32_t i = 0; Window && i < Window->PageControlW->getPageCount(); ++i)
        if (Window->getEditorOnPage(Window->PageControlW->getPages(i)))
            ++Count;
    return Count;
}

TxEditor *TyEditorPages::getEditors(int32_t Index) {
    TyEditorToolWindow *Window = getWindow();
    for (int32_t i = 0; Window && i < Window->PageControlW->getPageCount(); ++i)
        if (TxEditor *Editor = Window->getEditorOnPage(Window->PageControlW->getPages(i)); Editor && Index-- == 0)
            return Editor;
    return nullptr;
}

TPageW *TyEditorPages::getActivePage() {
    TyEditorToolWindow *Window = getWindow();
    return Window ? Window->PageControlW->getActivePage() : nullptr;
}
