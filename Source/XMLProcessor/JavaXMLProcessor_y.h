#pragma once
// XML processors that check and validate in the JVM: Xerces (well-formedness,
// DTD, XML Schema 1.0) and Jing (RELAX NG in XML and compact syntax). Each
// operation makes the call's bridge objects afresh, calls one method of its
// own Java processor object and turns the error writer's text into the
// error list; any text, warnings alone included, makes it return false. A
// Java throwable that escapes the call (OutOfMemoryError and
// StackOverflowError included) becomes one errFatal error and false; the
// program goes on.

#include "XMLProcessor/JavaObject_y.h"
#include "XMLProcessor/Java_y.h"
#include "XMLProcessor/XMLProcessor_y.h"

#include <functional>
#include <memory>

class TyJavaEngine;

class CyJavaXMLProcessor : public CyXMLProcessor {
public:
    bool CheckXMLDocument(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) override;
    Ref<IyObject> OpenRelaxNCSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                        const Ref<IyRelaxNCSchemas> &RelaxNCSchemas, Ref<IyXMLErrs> &XMLErrs) override;
    Ref<IyObject> OpenRelaxNGSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                        const Ref<IyRelaxNGSchemas> &RelaxNGSchemas, Ref<IyXMLErrs> &XMLErrs) override;
    Ref<IyObject> OpenXMLSchemaPool(const Ref<IyXMLInputData> &XMLInputData, const Ref<IyXMLSchemas> &XMLSchemas,
                                    Ref<IyXMLErrs> &XMLErrs) override;
    bool ValidateXMLDocument_POOL_(const Ref<IyXMLInputData> &XMLInputData, bool DTD,
                                   const Ref<IyObject> &RelaxNCSchemaPool, const Ref<IyObject> &RelaxNGSchemaPool,
                                   const Ref<IyObject> &XMLSchemaPool, Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateXMLDocument_POOL_(bool, const Ref<IyObject> &, const Ref<IyObject> &,
                                      const Ref<IyObject> &) override;
    // A RELAX NC or RELAX NG list must hold exactly one schema; another count
    // raises before any Java call.
    bool ValidateXMLDocument_NO_POOL_(const Ref<IyXMLInputData> &XMLInputData, bool DTD,
                                      const Ref<IyRelaxNCSchemas> &RelaxNCSchemas,
                                      const Ref<IyRelaxNGSchemas> &RelaxNGSchemas, const Ref<IyXMLSchemas> &XMLSchemas,
                                      Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateXMLDocument_NO_POOL_(bool, const Ref<IyRelaxNCSchemas> &, const Ref<IyRelaxNGSchemas> &,
                                         const Ref<IyXMLSchemas> &) override;
    bool ValidateXMLDocumentAgainstDTD(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) override;
    bool ValidateXMLDocumentAgainstRelaxNCSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                                     const Ref<IyObject> &RelaxNCSchemaPool,
                                                     Ref<IyXMLErrs> &XMLErrs) override;
    bool ValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_(const Ref<IyXMLInputData> &XMLInputData,
                                                               const Ref<IyRelaxNCSchemas> &RelaxNCSchemas_MUST_BE_ONE_,
                                                               Ref<IyXMLErrs> &XMLErrs) override;
    bool ValidateXMLDocumentAgainstRelaxNGSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                                     const Ref<IyObject> &RelaxNGSchemaPool,
                                                     Ref<IyXMLErrs> &XMLErrs) override;
    bool ValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(const Ref<IyXMLInputData> &XMLInputData,
                                                               const Ref<IyRelaxNGSchemas> &RelaxNGSchemas_MUST_BE_ONE_,
                                                               Ref<IyXMLErrs> &XMLErrs) override;
    // DTDName is not passed on.
    bool ValidateXMLDocumentAgainstXMLSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                                 const Ref<IyObject> &XMLSchemaPool, const QString &DTDName,
                                                 Ref<IyXMLErrs> &XMLErrs) override;
    bool ValidateXMLDocumentAgainstXMLSchemas(const Ref<IyXMLInputData> &XMLInputData,
                                              const Ref<IyXMLSchemas> &XMLSchemas, const QString &DTDName,
                                              Ref<IyXMLErrs> &XMLErrs) override;
    Ref<IyProcessorInfo> getProcessorInfo() override { return _ProcessorInfo; }

protected:
    // Name: the engine's name; its version comes from the engine's jar.
    CyJavaXMLProcessor(const Ref<IyJavaObject> &JavaXMLProcessor, const QString &Name);
    // The engine's Java object made at its first call or at the first ask for
    // its version: the processor can be listed, chosen and named before the
    // VM is made.
    CyJavaXMLProcessor(std::function<Ref<IyJavaObject>()> MakeJavaXMLProcessor, const QString &Name);

private:
    // Runs one Java call; the writer's text (or the throwable that escaped)
    // becomes XMLErrs. True when nothing was reported.
    bool Run(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs,
             const std::function<void(const Ref<IyJavaObject> &ErrorWriter)> &Call);
    Ref<IyObject> OpenPool(const char *Method, const char *Signature, const Ref<IyXMLInputData> &XMLInputData,
                           const Ref<IyJavaObject> &Schemas, Ref<IyXMLErrs> &XMLErrs);

    Ref<IyJavaObject> JavaXMLProcessor();

    std::shared_ptr<TyJavaEngine> _Engine;
    Ref<IyProcessorInfo> _ProcessorInfo;
};

class CyXerces2XMLProcessor : public CyJavaXMLProcessor {
public:
    CyXerces2XMLProcessor();
    bool CanCheckXMLDocument() override { return true; }
    bool CanValidateXMLDocumentAgainstDTD() override { return true; }
    bool CanValidateXMLDocumentAgainstRelaxNCSchemaPool() override { return false; }
    bool CanValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_() override { return false; }
    bool CanValidateXMLDocumentAgainstRelaxNGSchemaPool() override { return false; }
    bool CanValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_() override { return false; }
    bool CanValidateXMLDocumentAgainstXMLSchemaPool() override { return true; }
    bool CanValidateXMLDocumentAgainstXMLSchemas() override { return true; }
};

class CyJingRelaxNG2018XMLProcessor : public CyJavaXMLProcessor {
public:
    CyJingRelaxNG2018XMLProcessor();
    bool CanCheckXMLDocument() override { return true; }
    bool CanValidateXMLDocumentAgainstDTD() override { return false; }
    bool CanValidateXMLDocumentAgainstRelaxNCSchemaPool() override { return false; }
    bool CanValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_() override { return false; }
    bool CanValidateXMLDocumentAgainstRelaxNGSchemaPool() override { return true; }
    bool CanValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_() override { return true; }
    bool CanValidateXMLDocumentAgainstXMLSchemaPool() override { return false; }
    bool CanValidateXMLDocumentAgainstXMLSchemas() override { return false; }
};

class CyJingRelaxNC2018XMLProcessor : public CyJavaXMLProcessor {
public:
    CyJingRelaxNC2018XMLProcessor();
    bool CanCheckXMLDocument() override { return true; }
    bool CanValidateXMLDocumentAgainstDTD() override { return false; }
    bool CanValidateXMLDocumentAgainstRelaxNCSchemaPool() override { return true; }
    bool CanValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_() override { return true; }
    bool CanValidateXMLDocumentAgainstRelaxNGSchemaPool() override { return false; }
    bool CanValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_() override { return false; }
    bool CanValidateXMLDocumentAgainstXMLSchemaPool() override { return false; }
    bool CanValidateXMLDocumentAgainstXMLSchemas() override { return false; }
};

// The information of a Java processor object: Name, and the name with
// version as the engine's jar gives it.
Ref<IyProcessorInfo> JavaProcessorInfo(const Ref<IyJavaObject> &JavaProcessor, const QString &Name);
// What the error writer of one Java call received; null when it is empty.
Ref<IyXMLErrs> JavaErrorWriterXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyJavaObject> &ErrorWriter,
                                      bool ReasonRaw);
// A Java throwable that escaped a call (a stack overflow, no memory) as one
// errFatal error at the input's URL.
Ref<IyXMLErrs> JavaExceptionXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLInputData> &XMLInputData,
                                    const CyJavaException &Exception);

// Starts the JVM with its bridge factories (from the module list, once per
// process) and ends it.
void InitializeJavaProcessorHost();
// The same, the JVM made on first use (see InitializeJavaOnFirstUse).
void InitializeJavaProcessorHostOnFirstUse();
void FinalizeJavaProcessorHost();
