#include "ToolWindows/EditorPages_y.h"

#include "System/Command_xI.h"
#include "Windows/Editor/Editor_xT.h"

#include <QPointer>

namespace {

QPointer<TyEditorPages> &Registered() {
    static QPointer<TyEditorPages> pages;
    return pages;
}

}  // namespace

TyEditorPages *EditorPages() { return Registered().data(); }
void SetEditorPages(TyEditorPages *Pages) { Registered() = Pages; }

TyEditorPages::TyEditorPages(QWidget *Owner) : TPageControlW(Owner) {}

TyEditorPages::~TyEditorPages() {
    if (Registered() == this)
        Registered() = nullptr;
}

TxEditor *TyEditorPages::NewEditor() {
    auto *editor = new TxEditor();
    editor->setMarginOptions({TxMarginOption::moMarginVisible, TxMarginOption::moLineNumbers});
    editor->setHighlightingOptions({TxHighlightingOption::hoHighlightText});
    // Ctrl shows and opens hyperlinks in every page, as it did before the
    // option was honoured; the editor preferences will decide it once read.
    editor->setTextOptions(editor->getTextOptions() + TxTextOption::toHyperlinkDetection);
    // New editors take soft wrap from the command layer's text options.
    if (const Ref<IxFiles> files = Files(); files && files->getTextOptions().contains(TxTextOption::toTextWrap))
        editor->setTextOptions(editor->getTextOptions() + TxTextOption::toTextWrap);
    return editor;
}

TxEditor *TyEditorPages::OpenEditor(const Ref<IyURL> &URL, QString &Error,
                                    const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    TxEditor *editor = NewEditor();
    if (!editor->LoadURL(URL, Error, ErrorHandler)) {
        delete editor;
        return nullptr;
    }
    AddEditor(editor);
    return editor;
}

void TyEditorPages::AddEditor(TxEditor *Editor) {
    auto *page = new TPageW(this);
    page->setCaptionW(Editor->getCaptionShortUSER());
    Editor->setParent(page);
    Editor->setAlign(TAlign::alClient);
    Editor->show();
    setActivePage(page);
    Editor->setFocus(Qt::OtherFocusReason);
}

int32_t TyEditorPages::getEditorCount() {
    int32_t count = 0;
    for (int32_t i = 0; i < getPageCount(); ++i)
        if (getPages(i)->findChild<TxEditor *>())
            ++count;
    return count;
}

TxEditor *TyEditorPages::getEditors(int32_t Index) {
    for (int32_t i = 0; i < getPageCount(); ++i)
        if (TxEditor *editor = getPages(i)->findChild<TxEditor *>(); editor && Index-- == 0)
            return editor;
    return nullptr;
}
