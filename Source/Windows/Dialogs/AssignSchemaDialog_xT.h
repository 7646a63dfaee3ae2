#pragma once
// "New XML File with DTD or Schema": step 1 names the DTD or schema, step 2
// picks the root element, an optional prefix and how much sample content to
// generate, and shows the new document as it will be. On Finish the caller
// loads the template with the wizard's parameters and options.

#include "IO/Parameters_y.h"
#include "IO/URL_y.h"
#include "Text/XMLFormattingOptions_y.h"
#include "Windows/Dialogs/DialogWindow_y.h"
#include "XMLSyntax/XMLSyntaxManager_y.h"
#include "XMLSyntax/XMLSyntax_xI.h"

class QMenu;
class QStackedWidget;
class QTimer;
class TActionManagerW;
class TCheckBoxW;
class TComboBoxW;
class TEditW;
class TLabelW;
class TPushButtonW;
class TxEditor;
class TyModel;

// Loads a template into a wizard's read-only preview editor as an untitled
// document of the program's folder named UntitledName, and shows it from its
// start. A failure to load shows what could be made; an exception passes on.
void LoadTemplatePreview(TxEditor *PreviewEditor, const Ref<IyURL> &TemplateURL, const Ref<IyParameters> &Parameters,
                         bool Check, TyXMLFormattingOptions XMLFormattingOptions, TyXMLLayoutOptions XMLLayoutOptions,
                         const QString &UntitledName, bool UseStartPoint);

class TxAssignSchemaDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TxAssignSchemaDialog(QWidget *Owner = nullptr);

    TActionManagerW *getActionManagerW() const { return _ActionManagerW; }
    void setActionManagerW(TActionManagerW *Value) { _ActionManagerW = Value; }
    TyModel *getServersModel() const { return _ServersModel; }
    void setServersModel(TyModel *Value) { _ServersModel = Value; }

    // Step 1 (0) or step 2 (1).
    int getStep() const;
    bool getNextEnabled() const;
    // Step 2 with a root element that is a qualified name.
    bool getFinishEnabled() const;
    bool getChooseEnabled() const;
    void NextActionExecute();
    void BackActionExecute();
    void FinishActionExecute();

    // Restarts the preview's timer: the preview is rebuilt 500 ms after the
    // last change, and only while the wizard is shown.
    void UpdatePreviewEditor();
    void UpdatePreviewTimerTimer();

    // The results, computed afresh from the controls.
    Ref<IyURL> getTemplateURL() const;
    Ref<IyParameters> getParameters() const;
    TyXMLFormattingOptions getXMLFormattingOptions() const;
    TyXMLLayoutOptions getXMLLayoutOptions() const;
    // The DTD or schema reference as the new document writes it (whole);
    // empty when the document names none.
    QString getSchemaReference() const;
    // The document is to name it relative to itself once it is saved.
    bool getUseRelativePath() const;

    TEditW *getPathOrURLEditW() const { return _PathOrURLEditW; }
    TCheckBoxW *getUseRelativePathCB() const { return _UseRelativePathCB; }
    TComboBoxW *getRootElementCB() const { return _RootElementCB; }
    TEditW *getPrefixEditW() const { return _PrefixEditW; }
    TCheckBoxW *getAddOptionalElementsCB() const { return _AddOptionalElementsCB; }
    TCheckBoxW *getAddFirstElementInAChoiceCB() const { return _AddFirstElementInAChoiceCB; }
    TxEditor *getPreviewEditor() const { return _PreviewEditor; }
    QTimer *getUpdatePreviewTimer() const { return _UpdatePreviewTimer; }
    TyXMLSyntaxManagerSchemaType getSchemaType() const { return _SchemaType; }

    // Step 1 emptied, the focus in the path edit.
    int ShowModal() override;

protected:
    void hideEvent(QHideEvent *Event) override;

private:
    void UpdateGUI();

    TActionManagerW *_ActionManagerW = nullptr;
    TyModel *_ServersModel = nullptr;
    QString _InitialLocalDirStorage;
    QByteArray _InitialFTPOrWebDAVDirStorage;
    // What step 1 found.
    QString _SchemaURL;
    TyXMLSyntaxManagerSchemaType _SchemaType = TyXMLSyntaxManagerSchemaType::smInvalid;
    QString _Namespace;
    bool _HasRootElements = false;

    QStackedWidget *_PageControlW = nullptr;
    TEditW *_PathOrURLEditW = nullptr;
    TPushButtonW *_BrowseButton = nullptr;
    TPushButtonW *_ServersButton = nullptr;
    TPushButtonW *_ChooseButton = nullptr;
    TCheckBoxW *_UseRelativePathCB = nullptr;
    TComboBoxW *_RootElementCB = nullptr;
    TLabelW *_PrefixLabel = nullptr;
    TEditW *_PrefixEditW = nullptr;
    TCheckBoxW *_AddOptionalElementsCB = nullptr;
    TCheckBoxW *_AddFirstElementInAChoiceCB = nullptr;
    TxEditor *_PreviewEditor = nullptr;
    TPushButtonW *_BackButton = nullptr;
    TPushButtonW *_NextOrFinishButton = nullptr;
    QMenu *_ChooseDTDOrSchemaPopupMenu = nullptr;
    QTimer *_UpdatePreviewTimer = nullptr;
};

// The one instance, made at the first call.
TxAssignSchemaDialog *GetAssignSchemaDialog(TActionManagerW *ActionManager, TyModel *ServersModel);

// Values put where they land in a template: a namespace URI in an attribute
// value; a schema location in an attribute value or a DOCTYPE literal,
// where neither a quote nor a markup character may stand.
QString AssignSchemaAttributeValue(const QString &Value);
QString AssignSchemaLocation(const QString &URL);
// The declarations of the grammar's namespaces other than the root's own
// (Namespace, bound to Prefix by the template), xml's and the instance
// namespace's, each after Separator; empty when the grammar gives none.
QString AssignSchemaAssociations(const Ref<IxXMLSyntax> &Grammar, const QString &Prefix, const QString &Namespace,
                                 const QString &Separator);
