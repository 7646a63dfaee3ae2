#include "Windows/Dialogs/XMLValidationOptionsDialog_xT.h"

#include "Collections/ResourceStrings_y.h"

static const ResourceString SXMLValidationOptionsCaption("XMLValidationOptionsDialog_xT", "XML Validation Preferences");
static const ResourceString SXMLValidationOptionsXML("XMLValidationOptionsDialog_xT", "XML Processor:");
static const ResourceString SXMLValidationOptionsSchema("XMLValidationOptionsDialog_xT", "XML Schema Processor:");
static const ResourceString SXMLValidationOptionsSchematron("XMLValidationOptionsDialog_xT", "Schematron Processor:");

TxXMLValidationOptionsDialog::TxXMLValidationOptionsDialog(QWidget *Owner) : TxOptionsDialog(Owner) {
    setObjectName(QStringLiteral("XMLValidationOptionsDialog"));
    setWindowTitle(SXMLValidationOptionsCaption);
    XMLProcessorComboBox = NewLabelledComboBox("XMLProcessorComboBox", SXMLValidationOptionsXML, XMLProcessorLabel);
    XMLSchemaProcessorComboBox = NewLabelledComboBox("XMLSchemaProcessorComboBox", SXMLValidationOptionsSchema,
                                                     XMLSchemaProcessorLabel);
    SchematronComboBox = NewLabelledComboBox("SchematronComboBox", SXMLValidationOptionsSchematron, SchematronLabel);
}
