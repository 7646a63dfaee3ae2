#pragma once
// The output ports of the standard XProc 3 steps, by step name (the local
// name, as "xslt"), read once from the step libraries that the program keeps
// in its Frameworks folder. XML completion offers them for the port of a
// connection to a named step. Names are compared exactly; an unknown step,
// and a step declared without outputs, give one shared empty set. A library
// that is missing or cannot be read adds nothing.

#include "Collections/Fast/FastDictionary_y.h"
#include "Collections/Fast/FastMap_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XMLProcessor/XMLProcessor_y.h"

class IyXProc30Ports : public virtual IyObject {
public:
    // Sorted ordinally, without duplicates; callers only read it.
    virtual Ref<IyFastStringDictionary> Find(const QString &StepName) = 0;
};

class CyXProc30Ports : public CyObject, public virtual IyXProc30Ports {
public:
    // Reads the eight libraries with XPathProcessor.
    explicit CyXProc30Ports(const Ref<IyXPathProcessor> &XPathProcessor);
    Ref<IyFastStringDictionary> Find(const QString &StepName) override;

private:
    Ref<IyFastStringDictionary> _Empty;
    Ref<IyFastObjectMap<IyFastStringDictionary>> _Map;
    Ref<IyXMLPrefixMappings> _XMLPrefixMappings;
    Ref<IyXPathProcessor> _XPathProcessor;

    // URL: the library's path below the folder of the XProc site's copy.
    void AddLibrary(const QString &URL);
};

// The process-wide table, made on first use; released at program end.
Ref<IyXProc30Ports> XProc30Ports();
