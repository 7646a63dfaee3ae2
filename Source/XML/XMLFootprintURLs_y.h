#pragma once
// The URLs behind a stylesheet footprint's import and include references,
// as the footprint made them when it merged each reference with its base:
// a walk over a tree of stylesheets opens them without taking the texts
// apart again. The footprint's stylesheet view hands them out beside its
// reference texts.

#include "IO/URL_y.h"

#include <vector>

class IyXMLFootprintXSLTReferenceURLs : public virtual IyObject {
public:
    // One per text of getImportHRefs() / getIncludeHRefs(), in that order;
    // null where a text names no valid URL. Fixed once the view is made.
    virtual const std::vector<Ref<IyURL>> &getImportURLs() = 0;
    virtual const std::vector<Ref<IyURL>> &getIncludeURLs() = 0;
};
