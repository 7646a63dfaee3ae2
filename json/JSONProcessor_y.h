#pragma once
// The JSON well-formedness processor. It reads the document through the JSON
// scanner, so for now it finds lexical faults only.

#include "XMLProcessor/XMLProcessor_y.h"

class CyJSONProcessor : public CyObject, public virtual IyJSONProcessor {
public:
    // True when the document reads; otherwise false with its one error.
    bool ValidateJSONDocument(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) override;
    bool CanValidateJSONDocument(const Ref<IyFiletype> &Filetype) override;
    // "JSON Processor" for the name and the name with version.
    Ref<IyProcessorInfo> getProcessorInfo() override;
};

// The process-wide JSON processor, made on first use.
Ref<IyJSONProcessor> JSONProcessor();
