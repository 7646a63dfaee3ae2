#pragma once
// Which processor does a job: the manager to list for a file type or a
// language version, the processor the user chose (read anew from the options
// at each call), a fixed processor where there is no choice (Jing for RELAX
// NG, Xerces for formatting, the XProc and JSON processors), and the storing
// of a new choice. No state: every function is static.

#include "XMLProcessor/ProcessorOptions_y.h"

class CyProcessorSelector {
public:
    static Ref<IyJSONProcessorManager> GetJSONProcessorManager(const Ref<IyFiletype> &Filetype);
    static Ref<IyXMLProcessorManager> GetXMLProcessorManager(const Ref<IyFiletype> &Filetype);
    // "XPath 1.0", "XPath 2.0", "XPath 3.1"; null for any other text.
    static Ref<IyXPathProcessorManager> GetXPathProcessorManager(const QString &Version);
    static Ref<IyXProcProcessorManager> GetXProcProcessorManager(const Ref<IyFiletype> &Filetype);
    // By the stylesheet's version "1.0", "2.0", "3.0"; null for any other.
    static Ref<IyXSLTProcessorManager> GetXSLTProcessorManager(const Ref<IyFiletype> &Filetype);

    static Ref<IyXMLProcessor> GetXMLProcessor_SPECIFIED_BY_USER_(const Ref<IyFiletype> &Filetype);
    // As above without Jing: the XML Schema choice for instances defined by
    // XML Schemas and for XML Schema documents, else the XML choice.
    static Ref<IyXMLProcessor>
    GetXMLProcessor_SPECIFIED_BY_USER_NO_JING_LAST_MINUTE_HACK_(const Ref<IyFiletype> &Filetype);
    // Nothing is stored where Jing is fixed.
    static void SetXMLProcessor_SPECIFIED_BY_USER_(const Ref<IyFiletype> &Filetype, const QString &XMLProcessorName);
    static Ref<IyXMLProcessor> GetXMLProcessorForXMLFormat_MUST_BE_XERCES_();
    static Ref<IyXMLProcessor> GetJingRelaxNCXMLProcessor();
    static Ref<IyXMLProcessor> GetJingRelaxNGXMLProcessor();
    // The installed JSON processor (null while the JSON support has none).
    static Ref<IyJSONProcessor> GetJSONProcessor();
    static Ref<IyXProcProcessor> GetXProcProcessor();
    // The user's Schematron choice.
    static Ref<IySchematronProcessor> GetSchematronProcessor();

    static Ref<IyXPathProcessor> GetXPathProcessor_SPECIFIED_BY_USER_();
    // Stores the name for the stored XPath version.
    static void SetXPathProcessor_SPECIFIED_BY_USER_(const QString &XPathProcessorName);
    static QString GetXPathPrefixDefaultNamespace();
    // The prefix that XPath texts shown to the user give to the default
    // namespace: the configured one under XPath 1.0, else empty.
    static QString GetXPathPrefixDefaultNamespaceForViewing();
    static bool IsXPath10();
    static bool IsXPath20();
    static bool IsXPath31();

    // A stylesheet's choice by its version; any other file type: XSLT 1.0.
    static Ref<IyXSLTProcessor> GetXSLTProcessor_SPECIFIED_BY_USER_(const Ref<IyFiletype> &Filetype);
    // Only for a stylesheet; raises for other file types.
    static void SetXSLTProcessor_SPECIFIED_BY_USER_(const Ref<IyFiletype> &Filetype, const QString &XSLTProcessorName);
    // "1.0", "2.0", "3.0"; any other version: the XSLT 1.0 choice.
    static Ref<IyXSLTProcessor> GetXSLTProcessor_SPECIFIED_BY_USER_(const QString &Version);
    // "1.0", "2.0", "3.0"; any other version raises.
    static void SetXSLTProcessor_SPECIFIED_BY_USER_(const QString &Version, const QString &XSLTProcessorName);
};
