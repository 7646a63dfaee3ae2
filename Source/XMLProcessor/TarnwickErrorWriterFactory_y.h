#pragma once
// Error writers ("TarnwickErrorWriter"): one per Java call, into which the
// engines, the resolver and the sources report; its toString text is read by
// CyJavaXMLErrs.

#include "XMLProcessor/JavaObject_y.h"

class IyTarnwickErrorWriterFactory : public virtual IyObject {
public:
    virtual Ref<IyJavaObject> CreateJavaTarnwickErrorWriter() = 0;
};

Ref<IyTarnwickErrorWriterFactory> TarnwickErrorWriterFactory();
