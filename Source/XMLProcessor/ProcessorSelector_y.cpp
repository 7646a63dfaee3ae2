#include "XMLProcessor/ProcessorSelector_y.h"

#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/XProcProcessor_y.h"

namespace {

enum class TyChoice : uint8_t { chRelaxNC, chRelaxNG, chXMLSchema, chXML };

// The rows of the selection, first match wins.
TyChoice ChoiceOf(const Ref<IyFiletype> &Filetype) {
    const TyFiletypeID id = Filetype->getID();
    const TyFiletypeIDNamespace kind = Filetype->getIDNamespace();
    const bool instance = id == TyFiletypeID::idXML && kind == TyFiletypeIDNamespace::idnXMLFile;
    const TyFiletypeIDSchema schema = Filetype->getIDSchema();
    if (instance && schema == TyFiletypeIDSchema::idsXMLFileDefinedByRelaxNCSchemas)
        return TyChoice::chRelaxNC;
    if (instance && schema == TyFiletypeIDSchema::idsXMLFileDefinedByRelaxNGSchemas)
        return TyChoice::chRelaxNG;
    if (id == TyFiletypeID::idRelaxNCSchema)
        return TyChoice::chRelaxNC;
    if (id == TyFiletypeID::idXML && kind == TyFiletypeIDNamespace::idnRelaxNGSchema)
        return TyChoice::chRelaxNG;
    if (instance && schema == TyFiletypeIDSchema::idsXMLFileDefinedByXMLSchemas)
        return TyChoice::chXMLSchema;
    if (id == TyFiletypeID::idXML && kind == TyFiletypeIDNamespace::idnXMLSchema)
        return TyChoice::chXMLSchema;
    return TyChoice::chXML;
}

bool IsXSLTStylesheet(const Ref<IyFiletype> &Filetype) {
    return Filetype->getID() == TyFiletypeID::idXML &&
           Filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXSLTStylesheet;
}

QString StylesheetVersion(const Ref<IyFiletype> &Filetype) {
    return Filetype->getAsXMLAsXSLTStylesheet()->getVersion();
}

} // namespace

Ref<IyJSONProcessorManager> CyProcessorSelector::GetJSONProcessorManager(const Ref<IyFiletype> &) {
    return JSONProcessorManager();
}

Ref<IyXMLProcessorManager> CyProcessorSelector::GetXMLProcessorManager(const Ref<IyFiletype> &Filetype) {
    switch (ChoiceOf(Filetype)) {
    case TyChoice::chRelaxNC:
        return JingRelaxelaxNCProcessorManager();
    case TyChoice::chRelaxNG:
        return JingRelaxelaxNGProcessorManager();
    case TyChoice::chXMLSchema:
        return XMLSchemaProcessorManager();
    case TyChoice::chXML:
        break;
    }
    return XMLProcessorManager();
}

Ref<IyXPathProcessorManager> CyProcessorSelector::GetXPathProcessorManager(const QString &Version) {
    if (Version == u"XPath 1.0")
        return XPath10ProcessorManager();
    if (Version == u"XPath 2.0")
        return XPath20ProcessorManager();
    if (Version == u"XPath 3.1")
        return XPath31ProcessorManager();
    return nullptr;
}

Ref<IyXProcProcessorManager> CyProcessorSelector::GetXProcProcessorManager(const Ref<IyFiletype> &) {
    return XProcProcessorManager();
}

Ref<IyXSLTProcessorManager> CyProcessorSelector::GetXSLTProcessorManager(const Ref<IyFiletype> &Filetype) {
    const QString version = StylesheetVersion(Filetype);
    if (version == u"1.0")
        return XSLT10ProcessorManager();
    if (version == u"2.0")
        return XSLT20ProcessorManager();
    if (version == u"3.0")
        return XSLT30ProcessorManager();
    return nullptr;
}

Ref<IyXMLProcessor> CyProcessorSelector::GetXMLProcessor_SPECIFIED_BY_USER_(const Ref<IyFiletype> &Filetype) {
    switch (ChoiceOf(Filetype)) {
    case TyChoice::chRelaxNC:
        return GetJingRelaxNCXMLProcessor();
    case TyChoice::chRelaxNG:
        return GetJingRelaxNGXMLProcessor();
    case TyChoice::chXMLSchema:
        return XMLValidationOptions()->getXMLSchemaProcessor();
    case TyChoice::chXML:
        break;
    }
    return XMLValidationOptions()->getXMLProcessor();
}

Ref<IyXMLProcessor>
CyProcessorSelector::GetXMLProcessor_SPECIFIED_BY_USER_NO_JING_LAST_MINUTE_HACK_(const Ref<IyFiletype> &Filetype) {
    return ChoiceOf(Filetype) == TyChoice::chXMLSchema ? XMLValidationOptions()->getXMLSchemaProcessor()
                                                       : XMLValidationOptions()->getXMLProcessor();
}

void CyProcessorSelector::SetXMLProcessor_SPECIFIED_BY_USER_(const Ref<IyFiletype> &Filetype,
                                                             const QString &XMLProcessorName) {
    switch (ChoiceOf(Filetype)) {
    case TyChoice::chRelaxNC:
    case TyChoice::chRelaxNG:
        return;
    case TyChoice::chXMLSchema:
        XMLValidationOptions()->setXMLSchemaProcessorName(XMLProcessorName);
        return;
    case TyChoice::chXML:
        XMLValidationOptions()->setXMLProcessorName(XMLProcessorName);
        return;
    }
}

Ref<IyXMLProcessor> CyProcessorSelector::GetXMLProcessorForXMLFormat_MUST_BE_XERCES_() {
    return New<CyXerces2XMLProcessor>();
}

Ref<IyXMLProcessor> CyProcessorSelector::GetJingRelaxNCXMLProcessor() { return New<CyJingRelaxNC2018XMLProcessor>(); }

Ref<IyXMLProcessor> CyProcessorSelector::GetJingRelaxNGXMLProcessor() { return New<CyJingRelaxNG2018XMLProcessor>(); }

Ref<IyJSONProcessor> CyProcessorSelector::GetJSONProcessor() { return InstalledJSONProcessor(); }

Ref<IyXProcProcessor> CyProcessorSelector::GetXProcProcessor() { return New<CyXProcProcessor>(); }

Ref<IySchematronProcessor> CyProcessorSelector::GetSchematronProcessor() {
    return XMLValidationOptions()->getSchematronProcessor();
}

Ref<IyXPathProcessor> CyProcessorSelector::GetXPathProcessor_SPECIFIED_BY_USER_() {
    return XPathEvaluationOptions()->getXPathProcessor();
}

void CyProcessorSelector::SetXPathProcessor_SPECIFIED_BY_USER_(const QString &XPathProcessorName) {
    const Ref<IyXPathEvaluationOptions> options = XPathEvaluationOptions();
    const QString version = options->getVersionRepaired();
    if (version == u"XPath 1.0")
        options->setXPath10ProcessorName(XPathProcessorName);
    else if (version == u"XPath 2.0")
        options->setXPath20ProcessorName(XPathProcessorName);
    else
        options->setXPath31ProcessorName(XPathProcessorName);
}

QString CyProcessorSelector::GetXPathPrefixDefaultNamespace() {
    return XPathEvaluationOptions()->getPrefixDefaultNamespace();
}

QString CyProcessorSelector::GetXPathPrefixDefaultNamespaceForViewing() {
    return IsXPath10() ? GetXPathPrefixDefaultNamespace() : QString();
}

bool CyProcessorSelector::IsXPath10() { return XPathEvaluationOptions()->getIsVersion10(); }
bool CyProcessorSelector::IsXPath20() { return XPathEvaluationOptions()->getIsVersion20(); }
bool CyProcessorSelector::IsXPath31() { return XPathEvaluationOptions()->getIsVersion31(); }

Ref<IyXSLTProcessor> CyProcessorSelector::GetXSLTProcessor_SPECIFIED_BY_USER_(const Ref<IyFiletype> &Filetype) {
    return IsXSLTStylesheet(Filetype) ? GetXSLTProcessor_SPECIFIED_BY_USER_(StylesheetVersion(Filetype))
                                      : XSLTTransformationOptions()->getXSLT10Processor();
}

void CyProcessorSelector::SetXSLTProcessor_SPECIFIED_BY_USER_(const Ref<IyFiletype> &Filetype,
                                                              const QString &XSLTProcessorName) {
    if (!IsXSLTStylesheet(Filetype))
        throw CyShouldNeverHappenException();
    SetXSLTProcessor_SPECIFIED_BY_USER_(StylesheetVersion(Filetype), XSLTProcessorName);
}

Ref<IyXSLTProcessor> CyProcessorSelector::GetXSLTProcessor_SPECIFIED_BY_USER_(const QString &Version) {
    const Ref<IyXSLTTransformationOptions> options = XSLTTransformationOptions();
    if (Version == u"2.0")
        return options->getXSLT20Processor();
    if (Version == u"3.0")
        return options->getXSLT30Processor();
    return options->getXSLT10Processor();
}

void CyProcessorSelector::SetXSLTProcessor_SPECIFIED_BY_USER_(const QString &Version,
                                                              const QString &XSLTProcessorName) {
    const Ref<IyXSLTTransformationOptions> options = XSLTTransformationOptions();
    if (Version == u"1.0")
        options->setXSLT10ProcessorName(XSLTProcessorName);
    else if (Version == u"2.0")
        options->setXSLT20ProcessorName(XSLTProcessorName);
    else if (Version == u"3.0")
        options->setXSLT30ProcessorName(XSLTProcessorName);
    else
        throw CyShouldNeverHappenException();
}
