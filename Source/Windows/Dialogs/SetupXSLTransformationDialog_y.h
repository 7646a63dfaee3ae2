#pragma once
// "Setup XSLT Transformation": the stylesheet, its parameters, the XML input
// and where the output goes. By XML the input is given and the user names
// the stylesheet; by XSLT the stylesheet is given and the user names the
// input. The caller fills the values, shows it and on OK reads them back.

#include "Windows/Dialogs/DialogWindow_y.h"

class TActionManagerW;
class TCheckBoxW;
class TGroupBoxW;
class TLabelW;
class TPathOrURLEditW;
class TPushButtonW;

class TSetupXSLTransformationDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TSetupXSLTransformationDialog(QWidget *Owner = nullptr);

    TActionManagerW *getActionManagerW() const { return _ActionManagerW; }
    void setActionManagerW(TActionManagerW *Value) { _ActionManagerW = Value; }
    bool getByXML() const { return _ByXML; }
    void setByXML(bool Value) { _ByXML = Value; }
    bool getByXSLT() const { return _ByXSLT; }
    void setByXSLT(bool Value) { _ByXSLT = Value; }

    // The document the dialog is shown for: a name in an edit that is
    // neither a path nor a URL of its own ("books.xsl") is taken relative to
    // its folder.
    QString getDocumentURL() const { return _DocumentURL; }
    void setDocumentURL(const QString &Value);

    // The URL of what the edit names: a valid path becomes its URL, a valid
    // URL stays, anything else is the empty text.
    QString getXMLURL() const;
    // A local or network URL is shown as its path.
    void setXMLURL(const QString &Value);
    QString getXSLTURL() const;
    void setXSLTURL(const QString &Value);
    // The parameter data text of the stylesheet's parameters: shown in the
    // read-only grid, changed in the parameters dialog.
    QString getParameters() const;
    void setParameters(const QString &Value);
    class TyXSLTParametersInspector *getXSLTParametersInspector() const {
        return _XSLTParameters;
    }
    // The parameters dialog over the grid's stylesheet and values; on OK
    // the values set there are taken.
    void EditParameters();
    bool getSaveOutput() const;
    void setSaveOutput(bool Value);
    // The edit's text, a relative name made absolute against the document's
    // folder; callers convert it.
    QString getSaveOutputPathOrURL() const;
    void setSaveOutputPathOrURL(const QString &Value);
    bool getOpenOutputInBrowser() const;
    void setOpenOutputInBrowser(bool Value);
    bool getOpenOutputInEditor() const;
    void setOpenOutputInEditor(bool Value);
    bool getOpenOutputInOutputView() const;
    void setOpenOutputInOutputView(bool Value);

    // OK needs a stylesheet file, an input file or none, somewhere to put
    // the output, and a file to save to when saving.
    bool getOKEnabled() const;
    // Why OK is disabled, as the dialog shows it beside the buttons; empty
    // while it is enabled.
    QString getRefusal() const;

    // idOK or idCancel (Collections/Hooks_y.h).
    int ShowModal() override;

protected:
    void keyPressEvent(QKeyEvent *Event) override;

private:
    void UpdateGUI();
    void ReopenParameters();
    // Text made absolute against the document's folder when it is a
    // relative name; otherwise as it is.
    QString Resolved(const QString &Text) const;

    TActionManagerW *_ActionManagerW = nullptr;
    bool _ByXML = false;
    bool _ByXSLT = false;
    QString _DocumentURL;
    TGroupBoxW *_SourceXSLTGroup = nullptr;
    TPathOrURLEditW *_SourceXSLTPathOrURL = nullptr;
    TyXSLTParametersInspector *_XSLTParameters = nullptr;
    QString _ParametersData;
    TGroupBoxW *_SourceXMLGroup = nullptr;
    TPathOrURLEditW *_SourceXMLPathOrURL = nullptr;
    TCheckBoxW *_SaveOutputCB = nullptr;
    TPathOrURLEditW *_SaveOutputPathOrURLEditW = nullptr;
    TCheckBoxW *_OpenOutputInBrowserCB = nullptr;
    TCheckBoxW *_OpenOutputInEditorCB = nullptr;
    TCheckBoxW *_OpenOutputInOutputViewCB = nullptr;
    TPushButtonW *_OKButton = nullptr;
    TLabelW *_Refusal = nullptr;
};
