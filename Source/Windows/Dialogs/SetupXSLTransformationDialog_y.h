#pragma once
// "Setup XSLT Transformation": the stylesheet, its parameters, the XML input
// and where the output goes. By XML the input is given and the user names
// the stylesheet; by XSLT the stylesheet is given and the user names the
// input. The caller fills the values, shows it and on OK reads them back.

#include "Collections/Quintle_y.h"
#include "IO/URL_y.h"
#include "Windows/Dialogs/DialogWindow_y.h"

#include <vector>

class QMenu;
class TActionManagerW;
class TCheckBoxW;
class TGroupBoxW;
class TLabelW;
class TPathOrURLEditW;
class TPushButtonW;
class TxEditor;
class TyModel;

// An open document offered by a "Choose >" button.
class IyEditorItem : public virtual IyObject {
public:
    // The short caption, " - ", and the whole URL as the user reads it.
    virtual QString getCaption() = 0;
    virtual int32_t getImageIndex() = 0;
    virtual Ref<IyURL> getURL() = 0;
};

class CyEditorItem : public CyObject, public virtual IyEditorItem {
public:
    explicit CyEditorItem(TxEditor *Editor) : _Editor(Editor) {}
    QString getCaption() override;
    int32_t getImageIndex() override;
    Ref<IyURL> getURL() override;
    // By caption, case-sensitively; other objects as any object.
    Int64 CompareToObject(const Ref<IyObject> &O) override;

private:
    TxEditor *_Editor;
};

class TSetupXSLTransformationDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TSetupXSLTransformationDialog(QWidget *Owner = nullptr);

    TActionManagerW *getActionManagerW() const { return _ActionManagerW; }
    void setActionManagerW(TActionManagerW *Value) { _ActionManagerW = Value; }
    TyModel *getServersModel() const { return _ServersModel; }
    void setServersModel(TyModel *Value) { _ServersModel = Value; }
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

    // The open documents the two "Choose >" buttons offer, ordered by
    // caption; made again at every showing.
    const std::vector<Ref<IyEditorItem>> &getPossibleRealXMLSources() const { return _PossibleRealXMLSources; }
    const std::vector<Ref<IyEditorItem>> &getPossibleRealXSLTSources() const { return _PossibleRealXSLTSources; }
    // What the buttons do: a local file, a file on a server, an open
    // document into the stylesheet's or the input's edit.
    void BrowseXSLTActionExecute() { Browse(true); }
    void BrowseXMLActionExecute() { Browse(false); }
    void ServersXSLTActionExecute() { Servers(true); }
    void ServersXMLActionExecute() { Servers(false); }
    void ChooseXSLTStylesheetActionExecute() { Choose(true); }
    void ChooseXMLFileActionExecute() { Choose(false); }
    QMenu *getChooseDTDOrSchemaPopupMenu() const { return _ChooseDTDOrSchemaPopupMenu; }

    // idOK or idCancel (Collections/Hooks_y.h).
    int ShowModal() override;
    // The input that is still to be named: the document's edit for a
    // stylesheet, the stylesheet's for a document; none otherwise.
    QWidget *getDefaultFocus() override;

protected:
    void keyPressEvent(QKeyEvent *Event) override;

private:
    void UpdateGUI();
    void ReopenParameters();
    void Browse(bool XSLT);
    void Servers(bool XSLT);
    void Choose(bool XSLT);
    void RebuildCandidates();
    // Text made absolute against the document's folder when it is a
    // relative name; otherwise as it is.
    QString Resolved(const QString &Text) const;

    TActionManagerW *_ActionManagerW = nullptr;
    TyModel *_ServersModel = nullptr;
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
    TGroupBoxW *_ParametersGroup = nullptr;
    TPushButtonW *_EditParametersButton = nullptr;
    TPushButtonW *_ChooseXSLTStylesheetButton = nullptr;
    TPushButtonW *_ChooseXMLFileButton = nullptr;
    QMenu *_ChooseDTDOrSchemaPopupMenu = nullptr;
    QString _InitialLocalDirXMLStorage, _InitialLocalDirXSLTStorage;
    QByteArray _InitialFTPOrWebDAVDirXMLStorage, _InitialFTPOrWebDAVDirXSLTStorage;
    std::vector<Ref<IyEditorItem>> _PossibleRealXMLSources, _PossibleRealXSLTSources;
};
