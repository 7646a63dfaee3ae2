#include "Windows/Dialogs/XMLPreviewer_y.h"

#include "System/Command_xI.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/Editor_xT.h"

void SetImportEditorOptions(TxEditor *Editor) {
    using C = TxXMLCompletionOption;
    Editor->setHighlightingOptions({TxHighlightingOption::hoHighlightText});
    Editor->setIndentationOptions({TxIndentationOption::ioAutoDetect, TxIndentationOption::ioIndentOnEnter,
                                   TxIndentationOption::ioSmartIndentOnEnter});
    Editor->setMarginOptions(
        {TxMarginOption::moIndentGuides, TxMarginOption::moLineNumbers, TxMarginOption::moMarginVisible});
    Editor->setTextOptions({TxTextOption::toBlockUndoRedo, TxTextOption::toFolding});
    Editor->setXMLCompletionOptions({C::coXMLCompletionEnabled, C::coAddClosingTag, C::coAutoCloseTag,
                                     C::coAddMandatoryAttributes, C::coAddMandatoryElements, C::coXPathCompletion,
                                     C::coXSLTCompletionAddDefaultNamespaces, C::coXSLTCompletionAddOutputNamespace});
}

TxEditor *NewImportEditor(QWidget *Owner) {
    auto *editor = new TxEditor(Owner);
    editor->setBorderStyle(TBorderStyle::bsNone);
    editor->setPreloadSyntax(false);
    return editor;
}

void SetPreviewIndentation(TxEditor *Editor, bool IndentUsingSpaces, int32_t IndentWidth) {
    TyEditorOptions options;
    options.IndentUsingSpaces = IndentUsingSpaces;
    options.IndentWidth = IndentWidth;
    Editor->setEditorOptions(options, {TyEditorOption::eoIndentUsingSpaces, TyEditorOption::eoIndentWidth});
}

void IndentPreviewAsTheDocuments(TxEditor *Editor) {
    if (const Ref<IxFiles> files = Files())
        SetPreviewIndentation(Editor, files->getIndentUsingSpaces(), files->getIndentWidth());
}

TyXMLPreviewer::TyXMLPreviewer(QWidget *Owner) : TWinControlWrapper(Owner) {
    InitializeWrapper();
    setColorGroup(TyColorGroup::colGroupB);
    SetImportEditorOptions(getEditor());
}

QWidget *TyXMLPreviewer::CreateWinControl() {
    TxEditor *editor = NewImportEditor(this);
    editor->setIsReadOnly(true);
    return editor;
}

TxEditor *TyXMLPreviewer::getEditor() { return static_cast<TxEditor *>(getWinControl()); }

void TyXMLPreviewer::Preview(const QString &XML) {
    TxEditor *editor = getEditor();
    editor->setIsReadOnly(false);
    editor->LoadText(XML);
    editor->setIsReadOnly(true);
}

void TyXMLPreviewer::CopyToClipboard() { getEditor()->Exec(NewEditorCMD<TxEditorCommand::cmdCopyToClipboard>()); }

bool TyXMLPreviewer::CanCopyToClipboard() { return getEditor()->Query(TxEditorQuery::cmdCanCopyToClipboard).toBool(); }

bool TyXMLPreviewer::getIndentUsingSpaces() { return getEditor()->getIndentUsingSpaces(); }
void TyXMLPreviewer::setIndentUsingSpaces(bool IndentUsingSpaces) {
    getEditor()->setIndentUsingSpaces(IndentUsingSpaces);
}
int32_t TyXMLPreviewer::getIndentWidth() { return getEditor()->getIndentWidth(); }
void TyXMLPreviewer::setIndentWidth(int32_t IndentWidth) { getEditor()->setIndentWidth(IndentWidth); }
