#include "Windows/Dialogs/XPathEvaluationOptionsDialog_xT.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/EditW_y.h"
#include "Controls/LabelW_y.h"
#include "XML/XMLNames_y.h"

#include <QVBoxLayout>

static const ResourceString SXPathEvaluationOptionsCaption("XPathEvaluationOptionsDialog_xT",
                                                           "XPath Evaluation Preferences");
static const ResourceString SXPathEvaluationOptions10("XPathEvaluationOptionsDialog_xT", "XPath 1.0 Processor:");
static const ResourceString SXPathEvaluationOptions20("XPathEvaluationOptionsDialog_xT", "XPath 2.0 Processor:");
static const ResourceString SXPathEvaluationOptions31("XPathEvaluationOptionsDialog_xT", "XPath 3.1 Processor:");
static const ResourceString SXPathEvaluationOptionsVersion("XPathEvaluationOptionsDialog_xT", "XPath:");
static const ResourceString SXPathEvaluationOptionsPrefix("XPathEvaluationOptionsDialog_xT",
                                                          "Prefix for default namespace:");

TxXPathEvaluationOptionsDialog::TxXPathEvaluationOptionsDialog(QWidget *Owner) : TxOptionsDialog(Owner) {
    setObjectName(QStringLiteral("XPathEvaluationOptionsDialog"));
    setWindowTitle(SXPathEvaluationOptionsCaption);
    XPath10ProcessorCB = NewLabelledComboBox("XPath10ProcessorCB", SXPathEvaluationOptions10, XPath10ProcessorLabel);
    XPath20ProcessorCB = NewLabelledComboBox("XPath20ProcessorCB", SXPathEvaluationOptions20, XPath20ProcessorLabel);
    XPath31ProcessorCB = NewLabelledComboBox("XPath31ProcessorCB", SXPathEvaluationOptions31, XPath31ProcessorLabel);
    XPathVersionCB = NewLabelledComboBox("XPathVersionCB", SXPathEvaluationOptionsVersion, XPathVersionLabel);
    PrefixForDefaultNamespace = new TEditW(this);
    PrefixForDefaultNamespace->setObjectName(QStringLiteral("PrefixForDefaultNamespace"));
    PrefixForDefaultNamespace->OnChange = [this](TEditW *) { UpdateActions(); };
    PrefixForDefaultNamespaceLabel = new TLabelW(this);
    PrefixForDefaultNamespaceLabel->setCaptionW(SXPathEvaluationOptionsPrefix);
    PrefixForDefaultNamespaceLabel->setFocusControl(PrefixForDefaultNamespace);
    Body->addWidget(PrefixForDefaultNamespaceLabel);
    Body->addWidget(PrefixForDefaultNamespace);
    // No prefix (the factory setting) leaves the default namespace unnamed;
    // a prefix must be one a query can write before a name.
    OKAction->OnUpdate = [this](TActionW *Sender) {
        const QString Prefix = PrefixForDefaultNamespace->getText();
        Sender->setEnabled(Prefix.isEmpty() || CyXMLNames::IsNCName(Prefix));
    };
}
