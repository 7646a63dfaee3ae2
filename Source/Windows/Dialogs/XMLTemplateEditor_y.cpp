#include "Windows/Dialogs/XMLTemplateEditor_y.h"

#include "Windows/Dialogs/XMLPreviewer_y.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/Editor_xT.h"

TyXMLTemplateEditor::TyXMLTemplateEditor(QWidget *Owner) : TWinControlWrapper(Owner) {
    InitializeWrapper();
    SetImportEditorOptions(getEditor());
    ConnectText();
}

QWidget *TyXMLTemplateEditor::CreateWinControl() {
    TxEditor *editor = NewImportEditor(this);
    editor->OnMoveTo = [this](TxEditor *, const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &,
                              const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &) {
        if (_OnCaretMove)
            _OnCaretMove(this);
    };
    return editor;
}

void TyXMLTemplateEditor::ConnectText() {
    getEditor()->OnText = [this](TxEditor *, const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &,
                                 const Ref<IxMarkupPoint> &) {
        if (_OnTemplateChange)
            _OnTemplateChange(this);
    };
}

TxEditor *TyXMLTemplateEditor::getEditor() { return static_cast<TxEditor *>(getWinControl()); }

QString TyXMLTemplateEditor::getXMLTemplate() { return getEditor()->getFullText(); }

void TyXMLTemplateEditor::setXMLTemplate(const QString &XMLTemplate) {
    TxEditor *editor = getEditor();
    editor->OnText = nullptr;
    // A fresh load: the user cannot undo back into the previous template.
    editor->LoadText(XMLTemplate);
    ConnectText();
    if (_OnNewTemplate)
        _OnNewTemplate(this);
}

void TyXMLTemplateEditor::CopyToClipboard() { getEditor()->Exec(NewEditorCMD<TxEditorCommand::cmdCopyToClipboard>()); }
bool TyXMLTemplateEditor::CanCopyToClipboard() {
    return getEditor()->Query(TxEditorQuery::cmdCanCopyToClipboard).toBool();
}
void TyXMLTemplateEditor::CutToClipboard() { getEditor()->Exec(NewEditorCMD<TxEditorCommand::cmdCutToClipboard>()); }
bool TyXMLTemplateEditor::CanCutToClipboard() {
    return getEditor()->Query(TxEditorQuery::cmdCanCutToClipboard).toBool();
}
void TyXMLTemplateEditor::PasteFromClipboard() {
    getEditor()->Exec(NewEditorCMD<TxEditorCommand::cmdPasteFromClipboard>());
}
bool TyXMLTemplateEditor::CanPasteFromClipboard() {
    return getEditor()->Query(TxEditorQuery::cmdCanPasteFromClipboard).toBool();
}
