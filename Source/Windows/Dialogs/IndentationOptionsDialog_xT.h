#pragma once
// Indentation preferences, with a read-only preview document that is
// indented anew whenever the width or the choice of spaces or a tab changes.

#include "Windows/Dialogs/OptionsDialog_xT.h"

class QSlider;
class TRadioButtonW;
class TxEditor;

class TxIndentationOptionsDialog : public TxOptionsDialog {
    Q_OBJECT
public:
    explicit TxIndentationOptionsDialog(QWidget *Owner = nullptr);
    // Loads the preview, clears UpdateActiveDocumentCB and indents the
    // preview as the controls say, then runs the dialog.
    int ShowModal() override;
    // Indents the preview with the controls' choice and names the width in
    // the spaces button. A preview that cannot be formatted stays as it is.
    void UpdatePreview();
    void HelpActionExecute();

    TxEditor *XMLEditor = nullptr;
    QSlider *IndentWidthTB = nullptr;
    TRadioButtonW *IndentUsingSpacesRB = nullptr;
    TRadioButtonW *IndentUsingTabsRB = nullptr;
    TCheckBoxW *AutoDetectCB = nullptr;
    TCheckBoxW *IndentOnEnterCB = nullptr;
    TCheckBoxW *SmartIndentOnEnterCB = nullptr;
    TCheckBoxW *UpdateActiveDocumentCB = nullptr;
    TPushButtonW *HelpButton = nullptr;
    TActionW *HelpAction = nullptr;
    // The sample document shown; the program's own by default.
    QString PreviewURL;
};
