#pragma once
// The RELAX NG compact-syntax schema lists for Java, as TarnwickXMLSchemasFactory_y tells.

#include "XML/RelaxNCSchemas_y.h"
#include "XMLProcessor/TarnwickXMLSchemasFactory_y.h"

class IyTarnwickRelaxNCSchemasFactory : public virtual IyObject {
public:
    // Null for a null list.
    virtual Ref<IyJavaObject> CreateJavaTarnwickRelaxNCSchemas(const Ref<IyRelaxNCSchemas> &RelaxNCSchemas) = 0;
};

Ref<IyTarnwickRelaxNCSchemasFactory> TarnwickRelaxNCSchemasFactory();
