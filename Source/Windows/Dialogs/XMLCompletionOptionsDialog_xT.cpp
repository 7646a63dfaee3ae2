/*
 * Builds the check boxes of the XML completion preferences and greys out those that have no effect
 * while completion is off. The constructor makes the boxes through NewCheckBox and keeps them in
 * public members. UpdateControls then derives the enabled state from XMLCompletionCB alone.
 * Neither method changes a tick, so a box that is disabled and enabled again shows the same choice
 * as before.
 */
#include "Windows/Dialogs/XMLCompletionOptionsDialog_xT.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"

static const ResourceString SXMLCompletionOptionsCaption("XMLCompletionOptionsDialog_xT", "XML Completion Preferences");
// The letter after each ampersand is the box's Alt key. X, C, U, A, E, L, S and T are each used
// once in this dialog, so a new caption needs another letter; the XPath caption has none.
static const ResourceString SXMLCompletionOptionsEnabled("XMLCompletionOptionsDialog_xT", "&XML Completion");
static const ResourceString SXMLCompletionOptionsClosingTag("XMLCompletionOptionsDialog_xT", "Add &closing tag");
static const ResourceString SXMLCompletionOptionsAutoClose("XMLCompletionOptionsDialog_xT",
                                                           "A&uto-close tag when typing '</'");
static const ResourceString SXMLCompletionOptionsAttributes("XMLCompletionOptionsDialog_xT",
                                                            "Add required &attributes");
static const ResourceString SXMLCompletionOptionsElements("XMLCompletionOptionsDialog_xT", "Add required &elements");
static const ResourceString
    SXMLCompletionOptionsLearn("XMLCompletionOptionsDialog_xT",
                               "&Learn XML structure from document when document has no schema");
static const ResourceString SXMLCompletionOptionsXPath("XMLCompletionOptionsDialog_xT", "XPath Completion");
static const ResourceString SXMLCompletionOptionsOutput("XMLCompletionOptionsDialog_xT",
                                                        "X&SLT Completion for (X)HTML (<xsl:output method=\"...\"/>)");
static const ResourceString SXMLCompletionOptionsNamespaces("XMLCompletionOptionsDialog_xT",
                                                            "XSL&T Completion for namespaces other than XSLT");

TxXMLCompletionOptionsDialog::TxXMLCompletionOptionsDialog(QWidget *Owner) : TxOptionsDialog(Owner) {
    setObjectName(QStringLiteral("XMLCompletionOptionsDialog"));
    setWindowTitle(SXMLCompletionOptionsCaption);
    XMLCompletionCB = NewCheckBox("XMLCompletionCB", SXMLCompletionOptionsEnabled);
    AddClosingTagCB = NewCheckBox("AddClosingTagCB", SXMLCompletionOptionsClosingTag);
    AutoCloseTagCB = NewCheckBox("AutoCloseTagCB", SXMLCompletionOptionsAutoClose);
    AddRequiredAttributesCB = NewCheckBox("AddRequiredAttributesCB", SXMLCompletionOptionsAttributes);
    AddRequiredElementsCB = NewCheckBox("AddRequiredElementsCB", SXMLCompletionOptionsElements);
    XPathCompletionCB = NewCheckBox("XPathCompletionCB", SXMLCompletionOptionsXPath);
    XSLTCompletionAddOutputNamespaceCB = NewCheckBox("XSLTCompletionAddOutputNamespaceCB", SXMLCompletionOptionsOutput);
    XSLTCompletionAddDefaultNamespacesCB = NewCheckBox("XSLTCompletionAddDefaultNamespacesCB",
                                                       SXMLCompletionOptionsNamespaces);
    LearnStructureCB = NewCheckBox("LearnStructureCB", SXMLCompletionOptionsLearn);
}

// With XMLCompletionCB unticked, Enabled is false and the boxes in the list go grey together.
// XMLCompletionCB has to stay out of the list, or completion could not be switched on again. A new
// box that depends on completion must be added here, otherwise it stays enabled.
void TxXMLCompletionOptionsDialog::UpdateControls() {
    const bool Enabled = XMLCompletionCB->getChecked();
    for (TCheckBoxW *Box :
         {AddClosingTagCB, AddRequiredAttributesCB, AddRequiredElementsCB, AutoCloseTagCB, XPathCompletionCB,
          XSLTCompletionAddOutputNamespaceCB, XSLTCompletionAddDefaultNamespacesCB})
        Box->setEnabled(Enabled);
}
