/*
 * Builds the XSLT preferences dialog on top of TxOptionsDialog: a caption and three labelled combo
 * boxes, one for each XSLT version. The constructor only creates the controls; no choices are
 * filled in and none are read here.
 */
#include "Windows/Dialogs/XSLTTransformationOptionsDialog_xT.h"

#include "Collections/ResourceStrings_y.h"

static const ResourceString SXSLTTransformationOptionsCaption("XSLTTransformationOptionsDialog_xT",
                                                              "XSLT Transformation Preferences");
static const ResourceString SXSLTTransformationOptions10("XSLTTransformationOptionsDialog_xT", "XSLT 1.0 Processor:");
static const ResourceString SXSLTTransformationOptions20("XSLTTransformationOptionsDialog_xT", "XSLT 2.0 Processor:");
static const ResourceString SXSLTTransformationOptions30("XSLTTransformationOptionsDialog_xT", "XSLT 3.0 Processor:");

TxXSLTTransformationOptionsDialog::TxXSLTTransformationOptionsDialog(QWidget *Owner) : TxOptionsDialog(Owner) {
    setObjectName(QStringLiteral("XSLTTransformationOptionsDialog"));
    setWindowTitle(SXSLTTransformationOptionsCaption);
    // Box, text and label share one number in each call; mixing them would show a processor under
    // another version's label.
    ComboBoxW1 = NewLabelledComboBox("ComboBoxW1", SXSLTTransformationOptions10, LabelW1);
    ComboBoxW2 = NewLabelledComboBox("ComboBoxW2", SXSLTTransformationOptions20, LabelW2);
    ComboBoxW3 = NewLabelledComboBox("ComboBoxW3", SXSLTTransformationOptions30, LabelW3);
}
