#pragma once
// Schematron validation as a chain of XSLT transformations on Saxon-HE: the
// schema is compiled into a stylesheet (in one step, or in three: include,
// expand abstract patterns, compile), the stylesheet runs on the document,
// and its SVRL report becomes error records placed on the nodes it names.
// The stylesheets are the program's own, in the frameworks folder under the
// program's web host.
//
// Kinds differ only in their fields: "ISO Schematron" compiles in three
// steps and hands schemas with query binding "xslt3" or of the 2025 edition
// to the shared "SchXSLT" processor, which compiles in one step; the
// validation-only processor checks schemas and schema parts (a root other
// than schema) with the three steps.

#include "XMLProcessor/XMLProcessor_y.h"

class CySchematronProcessor : public CyObject, public virtual IySchematronProcessor {
public:
    bool ValidateXMLAgainstSchematronSchemas(const Ref<IyXMLInputData> &XMLInputData,
                                             const Ref<IyXMLModelSchematronSchemas> &SchematronSchemas,
                                             Ref<IyXMLErrs> &XMLErrs) override;
    // A non-empty list.
    bool CanValidateXMLAgainstSchematronSchemas(const Ref<IyXMLModelSchematronSchemas> &SchematronSchemas) override;
    // Against the XML Schema of Schematron, then a trial compile and run.
    bool ValidateSchematronSchema(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateSchematronSchema() override;
    Ref<IyProcessorInfo> getProcessorInfo() override { return _ProcessorInfo; }

    // Compiles and runs every schema in order. Trace places errors of a run
    // back on the schema's lines. True when every schema ran and reported
    // nothing; otherwise false with the records of every schema that ran
    // and the failure's errors last.
    virtual bool RunXSLTransformations(const Ref<IyXMLInputData> &XMLInputData,
                                       const Ref<IyXMLModelSchematronSchemas> &SchematronSchemas, bool Trace,
                                       Ref<IyXMLErrs> &XMLErrs);
    // The stylesheet of a step, opened through the redirector.
    virtual Ref<IyXMLInputData> CreateXMLInputDataForXSLT(const Ref<IyFiletype> &Filetype);
    virtual Ref<IyXMLInputData> CreateXMLInputDataForXSLT1(const Ref<IyFiletype> &Filetype);
    virtual Ref<IyXMLInputData> CreateXMLInputDataForXSLT2(const Ref<IyFiletype> &Filetype);
    virtual Ref<IyXMLInputData> CreateXMLInputDataForXSLT3(const Ref<IyFiletype> &Filetype);
    // "processor" (the handling processor's name as a string literal) and
    // "version" ("1.0", "2.0" for xslt2, "3.0" for xslt3).
    virtual Ref<IyXSLTParameters> CreateXSLTParametersForXSLT3(const Ref<IyFiletype> &Filetype);
    // The errors of an include step that stopped with XSLTMessage: a message
    // of seven "-----" segments names reason, documentation, identity, file
    // and node; the file is opened only when it is one the include step read
    // (the schema or a file its includes reach).
    virtual Ref<IyXMLErrs> ConvertXSLTMessageToXMLErrs(const Ref<IyURL> &SchematronSchemaURL,
                                                       const Ref<IyXMLErr> &XMLErr, const QString &XSLTMessage);
    virtual Ref<IyProcessorInfo> getProcessorInfoByFiletype(const Ref<IyFiletype> &Filetype);
    // Null where the processor has no stylesheet for the step.
    virtual Ref<IyURL> getXSLT(const Ref<IyFiletype> &Filetype);
    virtual Ref<IyURL> getXSLT1(const Ref<IyFiletype> &Filetype);
    virtual Ref<IyURL> getXSLT2(const Ref<IyFiletype> &Filetype);
    virtual Ref<IyURL> getXSLT3(const Ref<IyFiletype> &Filetype);

    // The stylesheets' folder under the program's web host, and the URL
    // (local copy when the frameworks folder has one) of one of them.
    static QString StylesheetWebURL(const QString &Name);
    static Ref<IyURL> StylesheetURL(const QString &Name);

protected:
    struct TySteps {
        QString Include, Expand, Compile;
    };
    CySchematronProcessor(const Ref<IyProcessorInfo> &ProcessorInfo, bool Schematron2025Supported,
                          bool SchematronPartSupported, const QString &XSLT, const TySteps &XSLT1,
                          const TySteps &XSLT2);

private:
    // The shared SchXSLT processor when this one hands the schema over.
    bool HandsOver(const Ref<IyFiletype> &Filetype);
    bool IsXSLT2Group(const Ref<IyFiletype> &Filetype);
    Ref<IyURL> Step(const Ref<IyFiletype> &Filetype, QString TySteps::*Step);
    // The records of one SVRL report, appended to Records.
    bool ReadReport(const Ref<IyXMLInputData> &XMLInputData, const Ref<IyXMLInputData> &Report,
                    const Ref<IyProcessorInfo> &ProcessorInfo, std::vector<Ref<IyXMLErr>> &Records,
                    Ref<IyXMLErrs> &XMLErrs);

    const Ref<IyProcessorInfo> _ProcessorInfo;
    const bool _Schematron2025Supported;
    const bool _SchematronPartSupported;
    const Ref<IyXSLTProcessor> _XSLTProcessor;
    const QString _XSLT;
    const TySteps _XSLT_1;
    const TySteps _XSLT_2;
};

class CyISOSchematronProcessor : public CySchematronProcessor {
public:
    CyISOSchematronProcessor();
};

class CySchXSLT2SchematronProcessor : public CySchematronProcessor {
public:
    CySchXSLT2SchematronProcessor();
};

// Checks schemas only; never offered to the user.
class CyValidationOnlySchematronProcessor : public CySchematronProcessor {
public:
    explicit CyValidationOnlySchematronProcessor(const Ref<IyProcessorInfo> &ProcessorInfo);
};

// The shared SchXSLT processor, made once on first use.
Ref<CySchematronProcessor> SchXSLT2SchematronProcessor();
