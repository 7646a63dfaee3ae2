#pragma once
// The XML processor on the DOM layer over libxml2 (the MSXML 6 processor):
// well-formedness, DTD validation, and XML Schema validation against a
// schema collection (the schema pool). No RELAX NG and none of the combined
// pool operations.

#include "XML/MSXMLFactory_y.h"
#include "XMLProcessor/XMLProcessor_y.h"

class CyMS6XMLProcessor : public CyXMLProcessor {
public:
    CyMS6XMLProcessor();

    bool CheckXMLDocument(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) override;
    bool CanCheckXMLDocument() override { return true; }
    bool ValidateXMLDocumentAgainstDTD(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateXMLDocumentAgainstDTD() override { return true; }
    // A schema collection of the schemas with a URL, in order; the first
    // that cannot be opened or added ends it with null and its error.
    Ref<IyObject> OpenXMLSchemaPool(const Ref<IyXMLInputData> &XMLInputData, const Ref<IyXMLSchemas> &XMLSchemas,
                                    Ref<IyXMLErrs> &XMLErrs) override;
    bool ValidateXMLDocumentAgainstXMLSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                                 const Ref<IyObject> &XMLSchemaPool, const QString &DTDName,
                                                 Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateXMLDocumentAgainstXMLSchemaPool() override { return true; }
    bool ValidateXMLDocumentAgainstXMLSchemas(const Ref<IyXMLInputData> &XMLInputData,
                                              const Ref<IyXMLSchemas> &XMLSchemas, const QString &DTDName,
                                              Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateXMLDocumentAgainstXMLSchemas() override { return true; }

    // Not offered here: the operations raise CyShouldNeverHappenException,
    // the queries answer false.
    Ref<IyObject> OpenRelaxNCSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                        const Ref<IyRelaxNCSchemas> &RelaxNCSchemas, Ref<IyXMLErrs> &XMLErrs) override;
    Ref<IyObject> OpenRelaxNGSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                        const Ref<IyRelaxNGSchemas> &RelaxNGSchemas, Ref<IyXMLErrs> &XMLErrs) override;
    bool ValidateXMLDocumentAgainstRelaxNCSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                                     const Ref<IyObject> &RelaxNCSchemaPool,
                                                     Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateXMLDocumentAgainstRelaxNCSchemaPool() override { return false; }
    bool ValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_(const Ref<IyXMLInputData> &XMLInputData,
                                                               const Ref<IyRelaxNCSchemas> &RelaxNCSchemas_MUST_BE_ONE_,
                                                               Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_() override { return false; }
    bool ValidateXMLDocumentAgainstRelaxNGSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                                     const Ref<IyObject> &RelaxNGSchemaPool,
                                                     Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateXMLDocumentAgainstRelaxNGSchemaPool() override { return false; }
    bool ValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(const Ref<IyXMLInputData> &XMLInputData,
                                                               const Ref<IyRelaxNGSchemas> &RelaxNGSchemas_MUST_BE_ONE_,
                                                               Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_() override { return false; }
    bool ValidateXMLDocument_POOL_(const Ref<IyXMLInputData> &XMLInputData, bool DTD,
                                   const Ref<IyObject> &RelaxNCSchemaPool, const Ref<IyObject> &RelaxNGSchemaPool,
                                   const Ref<IyObject> &XMLSchemaPool, Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateXMLDocument_POOL_(bool, const Ref<IyObject> &, const Ref<IyObject> &,
                                      const Ref<IyObject> &) override {
        return false;
    }
    bool ValidateXMLDocument_NO_POOL_(const Ref<IyXMLInputData> &XMLInputData, bool DTD,
                                      const Ref<IyRelaxNCSchemas> &RelaxNCSchemas,
                                      const Ref<IyRelaxNGSchemas> &RelaxNGSchemas, const Ref<IyXMLSchemas> &XMLSchemas,
                                      Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateXMLDocument_NO_POOL_(bool, const Ref<IyRelaxNCSchemas> &, const Ref<IyRelaxNGSchemas> &,
                                         const Ref<IyXMLSchemas> &) override {
        return false;
    }

    Ref<IyProcessorInfo> getProcessorInfo() override;

    // The error of a document whose node lies in NamespaceURI, which the
    // pool lists without a schema: null when no node of the document is in
    // it. The URI is compared as a value, never pasted into the XPath.
    Ref<IyXMLError> NamespaceWithoutSchemaError(const QString &URL, const Ref<IyDOMDocument> &Document,
                                                const QString &NamespaceURI);

private:
    // A new document with the given settings loaded from the input data;
    // false with XMLErrs when it does not load.
    bool Report(const Ref<IyDOMDocument> &Document, const QString &URL, Ref<IyXMLErrs> &XMLErrs);
    Ref<IyMSXMLFactory> _MSXMLFactory;
};

// The tokenizer that places schema errors (the XPath 3.1 one), installed
// into the XML layer at start-up and taken out at the end.
void InstallXPathTokenizeHook();
void UninstallXPathTokenizeHook();
