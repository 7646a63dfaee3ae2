#pragma once
// "Generate Sample XML": the root element, a prefix and how much sample
// content to make from a DTD or schema, with a preview made by the same
// generator from the same random seed, so that the new document equals the
// last preview. The options live only here: they survive between uses on the
// same schema and are reset for another one.

#include "IO/Parameters_y.h"
#include "IO/URL_y.h"
#include "Text/XMLFormattingOptions_y.h"
#include "Windows/Dialogs/DialogWindow_y.h"
#include "XMLSyntax/XMLFileGenerator_y.h"
#include "XMLSyntax/XMLSyntaxManager_y.h"

#include <cstdint>

class QTimer;
class TActionManagerW;
class TCheckBoxW;
class TComboBoxW;
class TEditW;
class TLabelW;
class TxEditor;
class TyModel;

class TyGenerateSampleXMLDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TyGenerateSampleXMLDialog(QWidget *Owner = nullptr);

    TActionManagerW *getActionManagerW() const { return _ActionManagerW; }
    // The preview's context menu (Copy, Select All) takes its look from it.
    void setActionManagerW(TActionManagerW *Value);
    TyModel *getServersModel() const { return _ServersModel; }
    void setServersModel(TyModel *Value) { _ServersModel = Value; }
    Ref<IyURL> getSchemaURL() const { return _SchemaURL; }
    // The schema's location as the sample names it; empty for none.
    QString getSchemaReference() const;
    // Another schema (or none) resets the options first.
    void setSchemaURL(const Ref<IyURL> &Value);

    // The options' defaults: no prefix, no optional elements or attributes,
    // one repetition, depth 1, the first item of each choice box.
    void ClearOptions();
    // The next generation starts from the seed the last one started from.
    void RepeatRandomSeed();
    // Restarts the preview's timer, except while the dialog fills itself.
    void UpdatePreviewEditor();
    void UpdatePreviewTimerTimer();

    // The generator's options as the controls set them.
    TyXMLFileGeneratorOptions getGeneratorOptions(bool IsPreview) const;
    // The results, computed afresh from the controls. A generator failure
    // is raised to the caller.
    Ref<IyParameters> getParameters(bool IsPreview);
    Ref<IyURL> getTemplateURL() const;
    TyXMLFormattingOptions getXMLFormattingOptions() const;
    TyXMLLayoutOptions getXMLLayoutOptions() const;

    TComboBoxW *getRootElementCB() const { return _RootElementCB; }
    TEditW *getPrefixEditW() const { return _PrefixEditW; }
    TCheckBoxW *getAddOptionalElementsCB() const { return _AddOptionalElementsCB; }
    TEditW *getPreferredNumberOfRepeatingElementsE() const { return _PreferredNumberOfRepeatingElementsE; }
    TComboBoxW *getAddElementInChoiceCB() const { return _AddElementInChoiceCB; }
    TEditW *getMaxRecursionDepthE() const { return _MaxRecursionDepthE; }
    TComboBoxW *getAddElementValuesCB() const { return _AddElementValuesCB; }
    TCheckBoxW *getAddOptionalAttributesCB() const { return _AddOptionalAttributesCB; }
    TComboBoxW *getAddAttributeValuesCB() const { return _AddAttributeValuesCB; }
    TxEditor *getPreviewEditor() const { return _PreviewEditor; }
    QTimer *getUpdatePreviewTimer() const { return _UpdatePreviewTimer; }
    TyXMLSyntaxManagerSchemaType getSchemaType() const { return _SchemaType; }
    QString getNamespace() const { return _Namespace; }

    int ShowModal() override;

protected:
    void hideEvent(QHideEvent *Event) override;

private:
    // Fills the root list, the prefix and the preview for the schema.
    void FormShow();
    void FillChoiceBoxes();

    TActionManagerW *_ActionManagerW = nullptr;
    TyModel *_ServersModel = nullptr;
    Ref<IyURL> _SchemaURL;
    bool _IgnoreUpdatePreviewEditor = false;
    uint64_t _RandSeed = 0;
    QString _SchemaURLText;
    TyXMLSyntaxManagerSchemaType _SchemaType = TyXMLSyntaxManagerSchemaType::smInvalid;
    QString _Namespace;

    TComboBoxW *_RootElementCB = nullptr;
    TLabelW *_PrefixLabel = nullptr;
    TEditW *_PrefixEditW = nullptr;
    TCheckBoxW *_AddOptionalElementsCB = nullptr;
    TEditW *_PreferredNumberOfRepeatingElementsE = nullptr;
    TComboBoxW *_AddElementInChoiceCB = nullptr;
    TEditW *_MaxRecursionDepthE = nullptr;
    TComboBoxW *_AddElementValuesCB = nullptr;
    TCheckBoxW *_AddOptionalAttributesCB = nullptr;
    TComboBoxW *_AddAttributeValuesCB = nullptr;
    TxEditor *_PreviewEditor = nullptr;
    class TxEditorPopupMenuW *_EditorPopupMenuW = nullptr;
    QTimer *_UpdatePreviewTimer = nullptr;
};

// The one instance, made at the first call; the schema is set at every call.
TyGenerateSampleXMLDialog *GetGenerateSampleXMLDialog(TActionManagerW *ActionManager, TyModel *ServersModel,
                                                      const Ref<IyURL> &SchemaURL);
