#pragma once
// The RELAX NG schema lists for Java, as TarnwickXMLSchemasFactory_y tells.

#include "XML/RelaxNGSchemas_y.h"
#include "XMLProcessor/TarnwickXMLSchemasFactory_y.h"

class IyTarnwickRelaxNGSchemasFactory : public virtual IyObject {
public:
    // Null for a null list.
    virtual Ref<IyJavaObject> CreateJavaTarnwickRelaxNGSchemas(const Ref<IyRelaxNGSchemas> &RelaxNGSchemas) = 0;
};

Ref<IyTarnwickRelaxNGSchemasFactory> TarnwickRelaxNGSchemasFactory();
