#pragma once
// The editor of an import template. Loading a template (setXMLTemplate)
// raises OnNewTemplate only; the user's edits raise OnTemplateChange, caret
// moves OnCaretMove.

#include "Controls/WinControl_y.h"

#include <functional>

class TxEditor;
class IxMarkupPoint;

using TyXMLTemplateEditorEvent = std::function<void(QObject *Sender)>;

class TyXMLTemplateEditor : public TWinControlWrapper {
    Q_OBJECT
public:
    explicit TyXMLTemplateEditor(QWidget *Owner = nullptr);

    virtual void CopyToClipboard();
    virtual bool CanCopyToClipboard();
    virtual void CutToClipboard();
    virtual bool CanCutToClipboard();
    virtual void PasteFromClipboard();
    virtual bool CanPasteFromClipboard();
    virtual TxEditor *getEditor();
    virtual QString getXMLTemplate();
    // Loads the text with a fresh undo history; raises OnNewTemplate, not
    // OnTemplateChange.
    virtual void setXMLTemplate(const QString &XMLTemplate);

    TyXMLTemplateEditorEvent getOnCaretMove() const { return _OnCaretMove; }
    void setOnCaretMove(const TyXMLTemplateEditorEvent &Value) { _OnCaretMove = Value; }
    TyXMLTemplateEditorEvent getOnNewTemplate() const { return _OnNewTemplate; }
    void setOnNewTemplate(const TyXMLTemplateEditorEvent &Value) { _OnNewTemplate = Value; }
    TyXMLTemplateEditorEvent getOnTemplateChange() const { return _OnTemplateChange; }
    void setOnTemplateChange(const TyXMLTemplateEditorEvent &Value) { _OnTemplateChange = Value; }

protected:
    QWidget *CreateWinControl() override;

private:
    void ConnectText();
    TyXMLTemplateEditorEvent _OnCaretMove;
    TyXMLTemplateEditorEvent _OnNewTemplate;
    TyXMLTemplateEditorEvent _OnTemplateChange;
};
