#pragma once
// What a processor is for each kind of work, and the base of the XML
// processors.
//
// Every operation reports document problems as values: false and a new error
// list in XMLErrs (in and out), which replaces what the caller passed; true
// leaves XMLErrs untouched. A false result whose list holds only errOk or
// errInfo records means that nothing was validated. Each operation X that an
// engine may lack has a query CanX; calling X where CanX answers false raises
// CyShouldNeverHappenException.

#include "IO/Streams_y.h"
#include "XML/RelaxNCSchemas_y.h"
#include "XML/RelaxNGSchemas_y.h"
#include "XML/XMLInputData_y.h"
#include "XML/XMLModels_y.h"
#include "XML/XMLSchemas_y.h"
#include "XMLProcessor/ProcessorInfo_y.h"
#include "XMLProcessor/XOMProcessor_y.h"
#include "XMLProcessor/XSLTParameters_y.h"

#include <functional>

// Stylesheet transformation and validation.
class IyXSLTProcessor : public virtual IyObject {
public:
    // XMLInputData null: a transformation without source document.
    virtual bool TransformFromXMLInputData(const Ref<IyXMLInputData> &XSLTInputData,
                                           const Ref<IyXSLTParameters> &XSLTParameters,
                                           const Ref<IyXMLInputData> &XMLInputData,
                                           const Ref<IyOutputStream> &OutputStream,
                                           const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList, bool ResultDocumentResolver,
                                           Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErrs> &XSLTMessages) = 0;
    // The result as new input data named OutputURL (nothing is written there).
    virtual bool TransformFromXMLInputData(const Ref<IyXMLInputData> &XSLTInputData,
                                           const Ref<IyXSLTParameters> &XSLTParameters,
                                           const Ref<IyXMLInputData> &XMLInputData, const Ref<IyURL> &OutputURL,
                                           const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList,
                                           Ref<IyXMLInputData> &OutputXMLInputData, Ref<IyXMLErrs> &XMLErrs,
                                           Ref<IyXMLErrs> &XSLTMessages) = 0;
    virtual bool TransformFromXMLInputDataIgnoreWarnings(const Ref<IyXMLInputData> &XSLTInputData,
                                                         const Ref<IyXSLTParameters> &XSLTParameters,
                                                         const Ref<IyXMLInputData> &XMLInputData,
                                                         const Ref<IyOutputStream> &OutputStream,
                                                         const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList,
                                                         bool ResultDocumentResolver, Ref<IyXMLErrs> &XMLErrs,
                                                         Ref<IyXMLErrs> &XSLTMessages) = 0;
    virtual bool TransformFromXMLInputDataIgnoreWarnings(const Ref<IyXMLInputData> &XSLTInputData,
                                                         const Ref<IyXSLTParameters> &XSLTParameters,
                                                         const Ref<IyXMLInputData> &XMLInputData,
                                                         const Ref<IyURL> &OutputURL,
                                                         const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList,
                                                         Ref<IyXMLInputData> &OutputXMLInputData,
                                                         Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErrs> &XSLTMessages) = 0;
    virtual bool TransformFromXMLInputDataIgnoreWarningsFORG0001XTDE0980XPTY0004(
        const Ref<IyXMLInputData> &XSLTInputData, const Ref<IyXSLTParameters> &XSLTParameters,
        const Ref<IyXMLInputData> &XMLInputData, const Ref<IyOutputStream> &OutputStream,
        const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList, bool ResultDocumentResolver, Ref<IyXMLErrs> &XMLErrs,
        Ref<IyXMLErrs> &XSLTMessages) = 0;
    virtual bool TransformFromXMLInputDataIgnoreWarningsFORG0001XTDE0980XPTY0004(
        const Ref<IyXMLInputData> &XSLTInputData, const Ref<IyXSLTParameters> &XSLTParameters,
        const Ref<IyXMLInputData> &XMLInputData, const Ref<IyURL> &OutputURL,
        const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList, Ref<IyXMLInputData> &OutputXMLInputData,
        Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErrs> &XSLTMessages) = 0;
    virtual bool TransformFromXOMInputTree(const Ref<IyXMLInputData> &XSLTInputData,
                                           const Ref<IyXSLTParameters> &XSLTParameters,
                                           const Ref<IyXOMInputTree> &XOMInputTree,
                                           const Ref<IyOutputStream> &OutputStream,
                                           const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList, bool ResultDocumentResolver,
                                           Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErrs> &XSLTMessages) = 0;
    virtual bool TransformFromXOMInputTree(const Ref<IyXMLInputData> &XSLTInputData,
                                           const Ref<IyXSLTParameters> &XSLTParameters,
                                           const Ref<IyXOMInputTree> &XOMInputTree, const Ref<IyURL> &OutputURL,
                                           const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList,
                                           Ref<IyXMLInputData> &OutputXMLInputData, Ref<IyXMLErrs> &XMLErrs,
                                           Ref<IyXMLErrs> &XSLTMessages) = 0;
    // XMLInputDataOK: whether an XML document is at hand for the stylesheet.
    virtual bool Validate(const Ref<IyXMLInputData> &XSLTInputData, const Ref<IyXSLTParameters> &XSLTParameters,
                          bool XMLInputDataOK, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool ValidateIgnoreInitialTemplateDoesNotExistAndWarning(const Ref<IyXMLInputData> &XSLTInputData,
                                                                     const Ref<IyXSLTParameters> &XSLTParameters,
                                                                     bool XMLInputDataOK, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool ValidateIgnoreTermination(const Ref<IyXMLInputData> &XSLTInputData,
                                           const Ref<IyXSLTParameters> &XSLTParameters, bool XMLInputDataOK,
                                           Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool ValidateIgnoreWarnings(const Ref<IyXMLInputData> &XSLTInputData,
                                        const Ref<IyXSLTParameters> &XSLTParameters, bool XMLInputDataOK,
                                        Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidate(const Ref<IyFiletype> &Filetype) = 0;
    virtual bool CanTransform(const Ref<IyFiletype> &Filetype) = 0;
    virtual Ref<IyXOMProcessor> OpenXOMProcessor() = 0;
    virtual Ref<IyProcessorInfo> getProcessorInfo() = 0;
};

// XPath evaluation. An evaluation gives the result list, or null with the
// XPath error in XPathErr or, when the document cannot be read, in XMLErrs.
class IyXPathProcessor : public virtual IyObject {
public:
    virtual Ref<IXMLDOMXPathList> EvaluateFromXMLInputData(const QString &Expression,
                                                           const Ref<IyXMLInputData> &XMLInputData,
                                                           Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErr> &XPathErr) = 0;
    virtual Ref<IXMLDOMXPathList>
    EvaluateFromXMLInputData(const QString &Expression, const Ref<IyXMLInputData> &XMLInputData,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
                             Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErr> &XPathErr) = 0;
    // XMLInputTree: the engine's own document tree.
    virtual Ref<IXMLDOMXPathList>
    EvaluateFromXMLInputTree(const QString &Expression, const Ref<IyObject> &XMLInputTree,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
                             Ref<IyXMLErr> &XPathErr) = 0;
    virtual Ref<IXMLDOMXPathList>
    EvaluateFromXMLInputTree(const QString &Expression, const Ref<IyObject> &XMLInputTree,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
                             const Ref<IyXSLTParameters> &XSLTParameters, Ref<IyXMLErr> &XPathErr) = 0;
    virtual Ref<IXMLDOMXPathList>
    EvaluateFromXOMInputTree(const QString &Expression, const Ref<IyXOMInputTree> &XOMInputTree,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
                             Ref<IyXMLErr> &XPathErr) = 0;
    virtual Ref<IXMLDOMXPathList>
    EvaluateFromXOMInputTree(const QString &Expression, const Ref<IyXOMInputTree> &XOMInputTree,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
                             const Ref<IyXSLTParameters> &XSLTParameters, Ref<IyXMLErr> &XPathErr) = 0;
    // The XPath as written in an attribute with its references decoded;
    // XPathErrAssoc receives the map from adjusted to written offsets.
    virtual QString AdjustXPath(const QString &XPath, Ref<IyFastIntegerAssoc> &XPathErrAssoc) = 0;
    // The error with its positions moved back onto the text as written.
    virtual Ref<IyXMLErr> AdjustXPathErr(const Ref<IyXMLErr> &XPathErr,
                                         const Ref<IyFastIntegerAssoc> &XPathErrAssoc) = 0;
    virtual Ref<IyXOMProcessor> OpenXOMProcessor() = 0;
    virtual Ref<IyProcessorInfo> getProcessorInfo() = 0;
};

// Validation of XProc scripts.
class IyXProcProcessor : public virtual IyObject {
public:
    virtual bool Validate(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidate(const Ref<IyFiletype> &Filetype) = 0;
    virtual Ref<IyProcessorInfo> getProcessorInfo() = 0;
};

// Well-formedness of JSON documents (the JSON support supplies it).
class IyJSONProcessor : public virtual IyObject {
public:
    virtual bool ValidateJSONDocument(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateJSONDocument(const Ref<IyFiletype> &Filetype) = 0;
    virtual Ref<IyProcessorInfo> getProcessorInfo() = 0;
};

// Schematron validation, as the XML processors hand it on.
class IySchematronProcessor : public virtual IyObject {
public:
    virtual bool ValidateXMLAgainstSchematronSchemas(const Ref<IyXMLInputData> &XMLInputData,
                                                     const Ref<IyXMLModelSchematronSchemas> &SchematronSchemas,
                                                     Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateXMLAgainstSchematronSchemas(const Ref<IyXMLModelSchematronSchemas> &SchematronSchemas) = 0;
    virtual bool ValidateSchematronSchema(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateSchematronSchema() = 0;
    virtual Ref<IyProcessorInfo> getProcessorInfo() = 0;
};

// Checking and validating XML documents, schemas, scripts, stylesheets and
// JSON. Schema pools are opaque values valid only with the processor that
// opened them. The _MUST_BE_ONE_ operations take a table of exactly one
// entry. DTDName is the DOCTYPE name when the document has a DTD as well as
// the schemas, else empty.
class IyXMLProcessor : public virtual IyObject {
public:
    virtual bool Check(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanCheck(const Ref<IyFiletype> &Filetype) = 0;
    virtual bool CheckXMLDocument(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanCheckXMLDocument() = 0;
    virtual Ref<IyObject> OpenRelaxNCSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                                const Ref<IyRelaxNCSchemas> &RelaxNCSchemas,
                                                Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual Ref<IyObject> OpenRelaxNGSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                                const Ref<IyRelaxNGSchemas> &RelaxNGSchemas,
                                                Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual Ref<IyObject> OpenXMLSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                            const Ref<IyXMLSchemas> &XMLSchemas, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool Validate(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidate(const Ref<IyFiletype> &Filetype) = 0;
    virtual bool ValidateXMLDocument_POOL_(const Ref<IyXMLInputData> &XMLInputData, bool DTD,
                                           const Ref<IyObject> &RelaxNCSchemaPool,
                                           const Ref<IyObject> &RelaxNGSchemaPool, const Ref<IyObject> &XMLSchemaPool,
                                           Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateXMLDocument_POOL_(bool DTD, const Ref<IyObject> &RelaxNCSchemaPool,
                                              const Ref<IyObject> &RelaxNGSchemaPool,
                                              const Ref<IyObject> &XMLSchemaPool) = 0;
    virtual bool ValidateXMLDocument_NO_POOL_(const Ref<IyXMLInputData> &XMLInputData, bool DTD,
                                              const Ref<IyRelaxNCSchemas> &RelaxNCSchemas,
                                              const Ref<IyRelaxNGSchemas> &RelaxNGSchemas,
                                              const Ref<IyXMLSchemas> &XMLSchemas, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateXMLDocument_NO_POOL_(bool DTD, const Ref<IyRelaxNCSchemas> &RelaxNCSchemas,
                                                 const Ref<IyRelaxNGSchemas> &RelaxNGSchemas,
                                                 const Ref<IyXMLSchemas> &XMLSchemas) = 0;
    virtual bool ValidateXMLDocumentAgainstDTD(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateXMLDocumentAgainstDTD() = 0;
    virtual bool ValidateXMLDocumentAgainstRelaxNCSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                                             const Ref<IyObject> &RelaxNCSchemaPool,
                                                             Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateXMLDocumentAgainstRelaxNCSchemaPool() = 0;
    virtual bool
    ValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_(const Ref<IyXMLInputData> &XMLInputData,
                                                          const Ref<IyRelaxNCSchemas> &RelaxNCSchemas_MUST_BE_ONE_,
                                                          Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_() = 0;
    virtual bool ValidateXMLDocumentAgainstRelaxNGSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                                             const Ref<IyObject> &RelaxNGSchemaPool,
                                                             Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateXMLDocumentAgainstRelaxNGSchemaPool() = 0;
    virtual bool
    ValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(const Ref<IyXMLInputData> &XMLInputData,
                                                          const Ref<IyRelaxNGSchemas> &RelaxNGSchemas_MUST_BE_ONE_,
                                                          Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_() = 0;
    virtual bool ValidateXMLDocumentAgainstSchematronSchemas(const Ref<IyXMLInputData> &XMLInputData,
                                                             const Ref<IyXMLModelSchematronSchemas> &SchematronSchemas,
                                                             Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool
    CanValidateXMLDocumentAgainstSchematronSchemas(const Ref<IyXMLModelSchematronSchemas> &SchematronSchemas) = 0;
    virtual bool ValidateXMLDocumentAgainstXMLSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                                         const Ref<IyObject> &XMLSchemaPool, const QString &DTDName,
                                                         Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateXMLDocumentAgainstXMLSchemaPool() = 0;
    virtual bool ValidateXMLDocumentAgainstXMLSchemas(const Ref<IyXMLInputData> &XMLInputData,
                                                      const Ref<IyXMLSchemas> &XMLSchemas, const QString &DTDName,
                                                      Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateXMLDocumentAgainstXMLSchemas() = 0;
    virtual bool ValidateDTD(const QString &URL, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateDTD() = 0;
    virtual bool ValidateHTML(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateHTML(const Ref<IyFiletype> &Filetype) = 0;
    virtual bool ValidateJSON(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateJSON(const Ref<IyFiletype> &Filetype) = 0;
    virtual bool ValidateRelaxNCSchema(const QString &URL, const QString &TargetNamespace, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateRelaxNCSchema() = 0;
    virtual bool ValidateRelaxNGSchema(const QString &URL, const QString &TargetNamespace, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateRelaxNGSchema() = 0;
    virtual bool ValidateSchematronSchema(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateSchematronSchema() = 0;
    virtual bool ValidateXMLSchema(const QString &URL, const QString &TargetNamespace, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateXMLSchema() = 0;
    virtual bool ValidateXProcScript(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateXProcScript(const Ref<IyFiletype> &Filetype) = 0;
    virtual bool ValidateXSLTStylesheet(const Ref<IyXMLInputData> &XSLTInputData,
                                        const Ref<IyXSLTParameters> &XSLTParameters, bool XMLInputDataOK,
                                        Ref<IyXMLErrs> &XMLErrs) = 0;
    virtual bool CanValidateXSLTStylesheet(const Ref<IyFiletype> &Filetype) = 0;
    virtual Ref<IyProcessorInfo> getProcessorInfo() = 0;
    virtual Ref<IyJSONProcessor> getJSONProcessor() = 0;
    virtual Ref<IySchematronProcessor> getSchematronProcessor() = 0;
    virtual Ref<IyXSLTProcessor> getXSLTProcessor(const Ref<IyFiletype> &Filetype) = 0;
};

// The process-wide JSON processor comes from the JSON support above this
// layer, which installs its accessor at start-up; until then there is none.
void SetJSONProcessorFactory(std::function<Ref<IyJSONProcessor>()> Factory);
// The installed factory's processor; null while none is installed.
Ref<IyJSONProcessor> InstalledJSONProcessor();

// The base of every XML processor: dispatch by file type, namespace kind and
// schema kind onto the engine operations, and the validation of schema files
// themselves through a small fake document. The engine operations stay
// abstract.
class CyXMLProcessor : public CyObject, public virtual IyXMLProcessor {
public:
    bool Check(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) override;
    bool CanCheck(const Ref<IyFiletype> &Filetype) override;
    bool Validate(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidate(const Ref<IyFiletype> &Filetype) override;
    bool ValidateXMLDocumentAgainstSchematronSchemas(const Ref<IyXMLInputData> &XMLInputData,
                                                     const Ref<IyXMLModelSchematronSchemas> &SchematronSchemas,
                                                     Ref<IyXMLErrs> &XMLErrs) override;
    bool
    CanValidateXMLDocumentAgainstSchematronSchemas(const Ref<IyXMLModelSchematronSchemas> &SchematronSchemas) override;
    bool ValidateDTD(const QString &URL, Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateDTD() override { return CanValidateXMLDocumentAgainstDTD(); }
    bool ValidateHTML(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateHTML(const Ref<IyFiletype> &) override { return false; }
    bool ValidateJSON(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateJSON(const Ref<IyFiletype> &Filetype) override;
    bool ValidateRelaxNCSchema(const QString &URL, const QString &TargetNamespace, Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateRelaxNCSchema() override { return CanValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_(); }
    bool ValidateRelaxNGSchema(const QString &URL, const QString &TargetNamespace, Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateRelaxNGSchema() override { return CanValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(); }
    bool ValidateSchematronSchema(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateSchematronSchema() override;
    bool ValidateXMLSchema(const QString &URL, const QString &TargetNamespace, Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateXMLSchema() override { return CanValidateXMLDocumentAgainstXMLSchemas(); }
    bool ValidateXProcScript(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateXProcScript(const Ref<IyFiletype> &Filetype) override;
    bool ValidateXSLTStylesheet(const Ref<IyXMLInputData> &XSLTInputData, const Ref<IyXSLTParameters> &XSLTParameters,
                                bool XMLInputDataOK, Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateXSLTStylesheet(const Ref<IyFiletype> &Filetype) override;
    Ref<IyJSONProcessor> getJSONProcessor() override;
    // The user's Schematron choice.
    Ref<IySchematronProcessor> getSchematronProcessor() override;
    // The user's choice for the stylesheet's version.
    Ref<IyXSLTProcessor> getXSLTProcessor(const Ref<IyFiletype> &Filetype) override;
    // The process-wide XProc processor.
    virtual Ref<IyXProcProcessor> getXProcProcessor();

    // The fake document of ValidateDTD: the DOCTYPE's system literal holds the
    // URL with '"' written as "%22" (DTDURLInFakeDocument), so that any URL
    // text stays one literal.
    static QString DTDURLInFakeDocument(const QString &URL);
    static QByteArray FakeDTDDocument(const QString &URL);

private:
    // XMLErrs becomes the one-error list of the message; false.
    bool Report(const Ref<IyXMLInputData> &XMLInputData, const Ref<IyProcessorInfo> &ProcessorInfo,
                const QString &Format, const TyArgs &Args, TyXMLErrSeverity Severity, Ref<IyXMLErrs> &XMLErrs);
    bool CannotValidate(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs);
    bool ValidateWellFormed(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs);
    // Steps 3 and 4 of a schema file's validation: success, or the errors
    // that do not lie in the fake document.
    static bool FilterFake(bool Valid, Ref<IyXMLErrs> &XMLErrs, const QString &WrittenURL = QString(),
                           const QString &URL = QString());
};

// The errors of a list that do not lie in the fake document (whose URL text
// is exactly PlaceholderFileURL), with the list's description.
class CyXMLProcessorFakeErrFilter : public CyObject, public virtual IyXMLErrs {
public:
    explicit CyXMLProcessorFakeErrFilter(const Ref<IyXMLErrs> &XMLErrs);
    // The same, with errors located at WrittenURL (the form a URL took in
    // the fake document) located at URL again.
    CyXMLProcessorFakeErrFilter(const Ref<IyXMLErrs> &XMLErrs, const QString &WrittenURL, const QString &URL);

    QString getDescription() override { return _Description; }
    void setDescription(const QString &Description) override { _Description = Description; }
    int32_t getCount() override { return _XMLErrs->getCount(); }
    // An index outside the list raises, as with every list.
    Ref<IyXMLErr> getXMLErr(int32_t Index) override { return _XMLErrs->getXMLErr(Index); }

private:
    QString _Description;
    Ref<IyXMLErrs> _XMLErrs;
};
