#pragma once
// The one entry through which the program checks and validates a document:
// the processor the user chose for its file type runs first, then the
// document is validated against every schema its processing instructions
// name (RELAX NG compact, RELAX NG, Schematron, XML Schema). Each failed run
// adds one error list, described with the document's and the schema's names,
// to the caller's cluster. No state: make one per use.

#include "XMLProcessor/XMLErrCluster_y.h"
#include "XMLProcessor/XMLProcessor_y.h"

class IyXMLValidator : public virtual IyObject {
public:
    // True when the check passed; otherwise its list is added as it is.
    virtual bool Check(const Ref<IyXMLInputData> &XMLInputData, const Ref<IyXMLErrCluster> &XMLErrCluster) = 0;
    virtual bool CanCheck(const Ref<IyFiletype> &Filetype) = 0;
    // True when no list was added.
    virtual bool Validate(const Ref<IyXMLInputData> &XMLInputData, const Ref<IyXMLErrCluster> &XMLErrCluster) = 0;
    virtual bool CanValidate(const Ref<IyFiletype> &Filetype) = 0;
    // The file against one schema file of any supported kind.
    virtual bool ValidateAgainstSchema(const Ref<IyURL> &XMLFileURL, const Ref<IyURL> &SchemaURL,
                                       Ref<IyXMLErrs> &XMLErrs) = 0;
};

class CyXMLValidator : public CyObject, public virtual IyXMLValidator {
public:
    bool Check(const Ref<IyXMLInputData> &XMLInputData, const Ref<IyXMLErrCluster> &XMLErrCluster) override;
    bool CanCheck(const Ref<IyFiletype> &Filetype) override;
    bool Validate(const Ref<IyXMLInputData> &XMLInputData, const Ref<IyXMLErrCluster> &XMLErrCluster) override;
    bool CanValidate(const Ref<IyFiletype> &Filetype) override;
    bool ValidateAgainstSchema(const Ref<IyURL> &XMLFileURL, const Ref<IyURL> &SchemaURL,
                               Ref<IyXMLErrs> &XMLErrs) override;
};
