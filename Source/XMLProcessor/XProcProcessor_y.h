#pragma once
// Validation of XProc scripts. No pipeline runs: a script of version "3.0" is
// validated against the XML Schema of XProc 3.0 on the program's web host
// (its shipped copy in the frameworks folder when there is one), any other
// version is only checked for well-formedness. Xerces does both, whatever the
// user chose for XML, so the errors carry its processor information.

#include "XMLProcessor/XMLProcessor_y.h"

class CyXProcProcessor : public CyObject, public virtual IyXProcProcessor {
public:
    bool Validate(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) override;
    // An XML document in the XProc namespace.
    bool CanValidate(const Ref<IyFiletype> &Filetype) override;
    Ref<IyProcessorInfo> getProcessorInfo() override;

    // The URL of the XProc 3.0 XML Schema: the shipped copy, else the web.
    static QString XProc30SchemaURL();
};

// The process-wide instance, made once on first use (from any thread).
Ref<IyXProcProcessor> XProcProcessor();
