#pragma once
// The JSON well-formedness processor: JSON has no schema here, so checking
// and validating a JSON document both mean parsing it. The first decoding or
// syntax error comes back as the one error of a new list.

#include "XMLProcessor/XMLProcessor_y.h"

class CyJSONProcessor : public CyObject, public virtual IyJSONProcessor {
public:
    CyJSONProcessor();
    // True when the document is well-formed JSON, XMLErrs untouched;
    // otherwise false with its one error. Never raises for a bad document.
    bool ValidateJSONDocument(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) override;
    // From the URL's extension alone; the content is not looked at.
    bool CanValidateJSONDocument(const Ref<IyFiletype> &Filetype) override;
    // "JSON Processor" for the name and the name with version.
    Ref<IyProcessorInfo> getProcessorInfo() override { return _ProcessorInfo; }

private:
    Ref<IyProcessorInfo> _ProcessorInfo;
};

// The process-wide JSON processor, made once on first use (any thread).
Ref<IyJSONProcessor> JSONProcessor();
