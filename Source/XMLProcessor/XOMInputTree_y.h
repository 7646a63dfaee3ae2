#pragma once
// A document parsed once into an engine's own tree, for repeated XPath and
// XSLT use. The engines (MSXML, the Java host) supply the trees.

#include "XML/Filetype_y.h"

class IyXOMInputTree : public virtual IyObject {
public:
    // The file type of the document the tree was built from.
    virtual Ref<IyFiletype> getFiletype() = 0;
};
